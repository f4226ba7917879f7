// The price-change protocol (report 190): the position statement for each price condition, and the
// demo price changes as `kolvantera run` prints them: one line per article (the two articles of one
// name apart by their index), one line per price kind when every kind prints, the amounts on the
// article line for one kind, gross captions, identifier lines, totals that are the rows' sums; the
// editor's interlocks and key order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/demo/plynnosc_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/report/printer.h"
#include "shared/run_data.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/window.h"
#include "stock/host_stock.h"
#include "stock/przecena.h"
#include "support/demo_database.h"
#include "support/variant_editor_test.h"

namespace {

using kv::Decimal;
namespace p = kv::productdb;

// Ids are held as doubles, and std::to_string on a double would give "5600101.000000", which
// matches neither a command argument nor an id in SQL. The cast drops any fraction first.
std::string Id(double v) { return std::to_string(static_cast<long long>(v)); }
// Turns a printed amount back into a number: spaces go and a comma becomes a point, so "1 234,50"
// is parsed as "1234.50". Text that does not parse counts as zero and raises no failure here.
Decimal D(const std::string& t) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += c == ',' ? '.' : c;
  return kv::Decimal::Parse(s).value_or(Decimal());
}

// Compares whole statement texts without running them, so spaces and commas count too: `poczatek`
// ends with a space that stands before the comma opening `kolumna`.
TEST(Przecena, StatementForThePriceCondition) {
  const std::string poczatek =
      "select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,p.sym_wal,a.indeks_katalogowy ";
  const std::string z = " from przecena_poz_v p, artykul a, jednostka j where p.id_przeceny=5600101 and "
                        "p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki";
  // These keys follow the chosen sort key, so articles sharing a name stay apart and the price
  // kinds of one article stay together. Sorting by index therefore names p.indeks_katalogowy
  // twice.
  const std::string koniec = ", p.indeks_katalogowy, p.id_artykulu, p.id_ceny";
  struct Przypadek {
    const char* sortowanie;
    int domyslna;
    // 0 means that no kind is chosen; any other id must appear in the statement as plain digits,
    // 31000001 and not 3.1e+07.
    double idCeny;
    const char* identyfikator;
    std::string kolumna, warunek, porzadek;
  };
  // A chosen kind goes before the default flag: flag 1 with id 2 filters on p.id_ceny=2, while
  // flag 1 with id 0 filters on the article's own id_ceny_dom. Without an identifier the column is
  // the literal '', which keeps the number of columns the same.
  const Przypadek przypadki[] = {
      {"nazwa", 0, 0, "brak", ",''", "", "p.nazwa"},                               // every kind
      {"nazwa", 1, 0, "kod kreskowy", ",a.kod_kreskowy", " and p.id_ceny=a.id_ceny_dom", "p.nazwa"},
      {"indeks katalogowy", 1, 2, "plu", ",a.plu", " and p.id_ceny=2", "p.indeks_katalogowy"},  // the kind wins
      {"kod", 0, 31000001, "ean", ",''", " and p.id_ceny=31000001", "p.nazwa"},  // other values: name, none
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.sortowanie) + " " + c.identyfikator);
    kv::OpcjePrzeceny o;
    o.Sortowanie = c.sortowanie;
    o.Domyslna = static_cast<std::uint8_t>(c.domyslna);
    o.Id_ceny = c.idCeny;
    o.Identyfikator = c.identyfikator;
    EXPECT_EQ(kv::ZapytaniePrzeceny(o, 5600101), poczatek + c.kolumna + z + c.warunek + " order by " + c.porzadek + koniec);
  }
}

class HostPrzecena : public kvtest::HostRaportuMagazynowego {
 protected:
  // Returns the trace of one protocol. A failed run is recorded with the program's messages, but
  // the caller goes on with an empty trace, because a fatal ASSERT cannot be used in a function
  // that returns a value.
  static std::string Protokol(double id, double wariant, std::string* bledy = nullptr) {
    std::string b;
    const std::string slad = Uruchom({"190", "--document", Id(id), "--variant", Id(wariant)}, &b);
    EXPECT_FALSE(slad.empty()) << b;
    if (bledy) *bledy = b;
    return slad;
  }
  // Reads the first line of the result as an int; text that is not a number makes std::stoi throw,
  // which ends the test as failed.
  static int Liczba(const std::string& sql) { return std::stoi(Sql(sql)); }
};

TEST_F(HostPrzecena, EveryKindUnderItsArticleAndTotalsThatAddUp) {
  const std::string slad = Protokol(p::kPrzecena, p::kWariantPrzecenyNetto);
  const std::string numer = Sql("select NUMER from PRZECENA where ID_PRZECENY=" + Id(p::kPrzecena));
  EXPECT_EQ(Teksty(slad, "NAGLOWEK"), std::vector<std::string>{"Protokół przeceny nr: " + numer});
  // 40 articles, each of its kinds on a line of its own; RAP:LP counts articles.
  const auto artykuly = Wiersze(slad, "POZYCJE");
  // Fatal, because back() and [0] below need a list that is not empty.
  ASSERT_EQ(artykuly.size(), 40u);
  EXPECT_EQ(artykuly.back().at("RAP:LP"), "40");
  // Wiersze stores only labels that have a text line in the band, so a count of 0 means the
  // control did not print there, not that it printed empty.
  EXPECT_EQ(artykuly[0].count("S_CENA1"), 0u) << "no amounts on the article line";
  // The band name is matched with a space after it, so "POZYCJE" above did not pick up these
  // "POZYCJE2" bands.
  const auto rodzaje = Wiersze(slad, "POZYCJE2");
  EXPECT_EQ(static_cast<int>(rodzaje.size()), Liczba("select count(*) from PRZECENA_POZ where ID_PRZECENY=" + Id(p::kPrzecena)));
  std::set<std::string> nazwyCen;
  // The sums are built from the printed, already rounded texts and must equal the printed totals
  // exactly: three rows of 0,33 need a total of 0,99, not 1,00.
  Decimal przed, po, roznica;
  for (const auto& r : rodzaje) {
    nazwyCen.insert(r.at("GR:CENA"));
    przed += D(r.at("GR:S_WARTOSC"));
    po += D(r.at("GR:N_WARTOSC"));
    roznica += D(r.at("GR:ROZNICA"));
    // The difference is new value minus old, so a fall from 100,00 to 80,00 prints as -20,00.
    EXPECT_EQ(D(r.at("GR:ROZNICA")), D(r.at("GR:N_WARTOSC")) - D(r.at("GR:S_WARTOSC")));
  }
  // The set folds repeated names, so this fails both when a kind is missing and when an unexpected
  // one prints.
  EXPECT_EQ(nazwyCen, (std::set<std::string>{"Detaliczna", "Hurtowa", "Eksportowa (EUR)"}));
  const auto razem = Wiersze(slad, "POZYCJE3");
  ASSERT_EQ(razem.size(), 1u);
  EXPECT_EQ(D(razem[0].at("GS:W_N_PRZED")), przed);
  EXPECT_EQ(D(razem[0].at("GS:W_N_PO")), po);
  EXPECT_EQ(D(razem[0].at("GS:W_ROZNICY")), roznica);
  EXPECT_EQ(Pasma(slad, "PODSUMOWANIE"), 1);
  // The two articles of one name are two article lines; the one without stock has values of 0.
  int zarowki = 0;
  // Adds 1 for a matching name. Grouping the lines by name alone would merge the two articles and
  // leave 1.
  for (const auto& a : artykuly) zarowki += a.at("GR:ART") == "Żarówka LED E27";
  EXPECT_EQ(zarowki, 2);
  EXPECT_EQ(Teksty(slad, "NAPISIDENTYFIKATOR"), std::vector<std::string>{"Brak identyfikatora"});
  // The identifier band stays out when the variant asks for no identifier; the index variant in a
  // later test prints it once per article.
  EXPECT_EQ(Pasma(slad, "POZYCJE1"), 0);
  EXPECT_EQ(Teksty(slad, "CENYPRZED_STR"), std::vector<std::string>{"Ceny netto"});
}

TEST_F(HostPrzecena, OneKindOnTheArticleLineInGross) {
  const std::string slad = Protokol(p::kPrzecena, p::kWariantPrzecenyBrutto);
  EXPECT_EQ(Teksty(slad, "CENYPRZED_STR"), std::vector<std::string>{"Ceny brutto"});
  EXPECT_EQ(Teksty(slad, "CENYPO_STR"), std::vector<std::string>{"Ceny brutto"});
  EXPECT_EQ(Teksty(slad, "WARTOSCPRZED_STR"), std::vector<std::string>{"Wartość brutto"});
  EXPECT_EQ(Teksty(slad, "WARTOSCPO_STR"), std::vector<std::string>{"Wartość brutto"});
  EXPECT_EQ(Teksty(slad, "ROZNICA2_STR"), std::vector<std::string>{"brutto magazynu"});
  EXPECT_EQ(Pasma(slad, "POZYCJE2"), 0);
  const auto artykuly = Wiersze(slad, "POZYCJE");
  // With one kind printed, an article line stands for one PRZECENA_POZ row of kind 2, so the two
  // counts must agree.
  EXPECT_EQ(static_cast<int>(artykuly.size()),
            Liczba("select count(*) from PRZECENA_POZ where ID_CENY=2 and ID_PRZECENY=" + Id(p::kPrzecena)));
  // The gross prices of the wholesale kind, on the article line.
  const std::string brutto = Sql("select S_CB from PRZECENA_POZ p join ARTYKUL a on a.ID_ARTYKULU=p.ID_ARTYKULU "
                                 "where p.ID_CENY=2 and p.ID_PRZECENY=" + Id(p::kPrzecena) +
                                 " order by a.NAZWA, a.INDEKS_KATALOGOWY, a.ID_ARTYKULU");
  EXPECT_EQ(D(artykuly[0].at("S_CENA1")), D(brutto));
  Decimal przed;
  for (const auto& a : artykuly) przed += D(a.at("S_WARTOSC1"));
  // The same total label that carried net values in the previous test carries the gross sum here.
  EXPECT_EQ(D(Wiersze(slad, "POZYCJE3")[0].at("GS:W_N_PRZED")), przed);
}

TEST_F(HostPrzecena, DefaultPriceAndIdentifierLines) {
  std::string slad = Protokol(p::kPrzecena, p::kWariantPrzecenyDomyslna);
  // The default kind is looked up per article through ID_CENY_DOM, so the printed lines may belong
  // to different price kinds.
  EXPECT_EQ(static_cast<int>(Wiersze(slad, "POZYCJE").size()),
            Liczba("select count(*) from PRZECENA_POZ p join ARTYKUL a on a.ID_ARTYKULU=p.ID_ARTYKULU "
                   "where p.ID_CENY=a.ID_CENY_DOM and p.ID_PRZECENY=" + Id(p::kPrzecena)));
  slad = Protokol(p::kPrzecena, p::kWariantPrzecenyIndeks);
  EXPECT_EQ(Teksty(slad, "NAPISIDENTYFIKATOR"), std::vector<std::string>{"Kod kreskowy"});
  const auto artykuly = Wiersze(slad, "POZYCJE");
  ASSERT_EQ(artykuly.size(), 40u);
  EXPECT_EQ(Pasma(slad, "POZYCJE1"), 40);
  // One known bar code is enough to show that IDENT carries the code itself and not just the
  // caption.
  const auto kody = Teksty(slad, "IDENT");
  EXPECT_NE(std::find(kody.begin(), kody.end(), "5901234500035"), kody.end());
  // An id of no price change.
  std::string bledy;
  // Starts at 0 so that the 1 expected below can only come from the finished run.
  int kod = 0;
  EXPECT_TRUE(Uruchom({"190", "--document", "987654"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("Brak danych do wydruku."), std::string::npos) << bledy;
}

// The protocol names its own subject and PDF file and no recipient, whatever the run before it set.
class PrzecenaWProcesie : public kvtest::DemoDatabase {};

// Runs the report inside the test process, because the globals must be filled beforehand and read
// afterwards, which a separate host process would not allow.
TEST_F(PrzecenaWProcesie, SubjectPdfNameAndNoRecipient) {
  kv::automation::Script script;
  // Stands in for printing: it ignores the pages and returns true. It is process-wide, so it is
  // taken out again right after the report.
  kv::report::SetPrintSpooler([](const kv::report::PageQueue&, const kv::report::PrintJob&, std::string&) { return true; });
  // The subject and the address below are leftovers of another document; the protocol has to
  // replace the first and empty the second.
  kv::kelda::GLO.SUBJECT = "Faktura VAT nr FV 1/06/2024";
  kv::kelda::GLO.EMAILADRESS = "biuro@example.com";
  kv::sulrun::INICJUJWARIANT(190, p::kWariantPrzecenyNetto);
  kv::EXECVNRAP(190, p::kPrzecena, 0);
  kv::report::SetPrintSpooler(nullptr);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(kv::kelda::GLO.SUBJECT.clip(), "Protokół przeceny nr: PRZ 1/06/2024");
  // Spaces and slashes become underscores while the colon and Polish letters stay: "PRZ 1/06/2024"
  // ends as "PRZ_1_06_2024".
  EXPECT_EQ(kv::NAZWARAPORTUPDF.clip(), "Protokół_przeceny_nr:_PRZ_1_06_2024");
  EXPECT_TRUE(kv::kelda::GLO.EMAILADRESS.clip().empty());
}

class PrzecenaWar : public kvtest::VariantEditorTest {};

TEST_F(PrzecenaWar, DefaultPriceAndChosenKindExcludeEachOther) {
  // Stores only three of the five keys; Sortowanie and Identyfikator are left out, so the values
  // saved for them at the end are the editor's defaults.
  const double id = Zapisz(190, "Hurtowa", {{"Ceny", "brutto"}, {"Id_ceny", "2"}, {"Domyslna", "0"}});
  kv::automation::Script script;
  std::string cenaPrzed, cenaPo, domyslnaPo;
  // The steps are queued before the window exists and play in this order once VN_WARIANTY opens
  // it. The lambdas hold references, so the strings must outlive that call.
  script.OnWindow("Przecena_War")
      .Inspect([&](kv::runtime::Window& w) { cenaPrzed = w["?NAZ"].GetValue().toText(); })
      .Check("?PAR:DOMYSLNA")
      .Inspect([&](kv::runtime::Window& w) { cenaPo = w["?NAZ"].GetValue().toText(); })
      .Choose("?NAZ", "Hurtowa")
      .Inspect([&](kv::runtime::Window& w) { domyslnaPo = w["?PAR:DOMYSLNA"].GetValue().toText(); })
      .Press("?BUTTON2");
  // VN_WARIANTY can change the id it is given, so it gets a modifiable copy of the const one.
  double v = id;
  // The views are copied into strings because they need not outlive the callback. The observer
  // captures `this` and is global, so it is removed before the test ends.
  kv::sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view val) {
    zapisy.emplace_back(std::string(k), std::string(val));
  });
  kv::VN_WARIANTY(190, v, "Hurtowa");
  kv::sulrun::SetParameterWriteObserver(nullptr);
  // Comes first and is fatal: if a step failed, the captured values below would say nothing about
  // the editor.
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // The control's value is the id of the kind, although a kind is chosen by its name.
  EXPECT_EQ(cenaPrzed, "2");
  EXPECT_EQ(cenaPo, "") << "ticking the default price clears the chosen kind";
  EXPECT_EQ(domyslnaPo, "0") << "choosing a kind unticks the default price";
  // The sequence matters as well as the values: the keys are written in the editor's own order,
  // not in that of the stored variant.
  EXPECT_EQ(zapisy, (Zapisy{{"Ceny", "brutto"}, {"Sortowanie", "nazwa"}, {"Domyslna", "0"}, {"Id_ceny", "2"},
                            {"Identyfikator", "brak"}}));
}

TEST_F(PrzecenaWar, TheClearButtonAndAnEmptyVariant) {
  kv::automation::Script script;
  std::map<std::string, std::string> pokazane;
  // The first step reads the controls before anything is typed, so it sees the defaults of a new
  // variant.
  script.OnWindow("Przecena_War")
      .Inspect([&](kv::runtime::Window& w) {
        for (const char* c : {"?PAR:CENY", "?PAR:SORTOWANIE", "?PAR:DOMYSLNA", "?PAR:IDENTYFIKATOR", "?NAZ"})
          pokazane[c] = w[c].GetValue().toText();
      })
      .Type("?NAZWAWARIANTU", "Domyślna")
      .Choose("?NAZ", "Detaliczna")
      .Press("?WYCZYSC")
      .Check("?PAR:DOMYSLNA")
      .Press("?BUTTON2");
  // Id 0 with an empty name opens a new variant; saving puts the new id into this variable, hence
  // the check that it is above 0.
  double id = 0;
  zapisy.clear();
  kv::sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view val) {
    zapisy.emplace_back(std::string(k), std::string(val));
  });
  kv::VN_WARIANTY(190, id, "");
  kv::sulrun::SetParameterWriteObserver(nullptr);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(pokazane, (std::map<std::string, std::string>{{"?PAR:CENY", "netto"},
                                                          {"?PAR:SORTOWANIE", "nazwa"},
                                                          {"?PAR:DOMYSLNA", "0"},
                                                          {"?PAR:IDENTYFIKATOR", "brak"},
                                                          {"?NAZ", ""}}));
  EXPECT_GT(id, 0);
  // The empty kind is written as "0", not as an empty text, and the "Detaliczna" chosen earlier
  // leaves no trace in the saved keys.
  EXPECT_EQ(zapisy, (Zapisy{{"Ceny", "netto"}, {"Sortowanie", "nazwa"}, {"Domyslna", "1"}, {"Id_ceny", "0"},
                            {"Identyfikator", "brak"}}));
}

}  // namespace
