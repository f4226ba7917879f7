// The corrective invoice printed through the KT dispatcher (report 14): every demo correction with
// the captions of its kind, both blocks and their totals, the value of the correction adding up to
// the amount due; the dates around 1 January 2013 and 2014; the options; the title kept whole; the
// documents refused; a failed statement; fast and plain-text modes; the lock of the document a
// warehouse correction names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/demo/sales_demo.h"
#include "faktury_testowe.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "sales/tytul_faktury.h"

namespace kv {
namespace {

using namespace faktury_testowe;
using kelda::GLO;
using kelda::PRL;
using Teksty_ = std::vector<std::string>;

constexpr double kKorekta = 14;
constexpr double kIlosci = 1000301, kCenyIRabatu = 1000302, kKorektaKorekty = 1000303, kWEuro = 1000304,
                 kWdt = 1000305, kRachunku = 1000306, kZbiorcza = 1000307, kZaliczkowej = 1000308,
                 kKoncowej = 1000309, kZwrotParagonu = 1000310, kAkcyza = 1000311, kKorektaWydania = 3000301;

std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }

class Korekta : public WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(14, "Standardowy");
  }
  void TearDown() override {
    PRL.KONTEKST = "";
    GLO.DRUKUJTEKSTOWO = 0;
    WydrukSprzedazy::TearDown();
  }
  int Drukuj14(double id) { return Drukuj(id, kKorekta); }
  std::string Kolumna(double id, const std::string& kolumna) {
    return Value("select " + kolumna + " from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(id));
  }
  // The trace's text from the first line holding `od` to the first after it holding `do_`.
  std::string Fragment(const std::string& od, const std::string& do_) const {
    const auto a = slad.find(od);
    if (a == std::string::npos) return {};
    const auto b = slad.find(do_, a);
    return slad.substr(a, b == std::string::npos ? std::string::npos : b - a);
  }
  // The texts of a control inside a part of the trace.
  std::vector<std::string> TekstyW(const std::string& etykieta, const std::string& czesc) const {
    std::vector<std::string> out;
    for (const auto& t : Linie(etykieta, czesc)) out.push_back(Przytnij(t.tekst));
    return out;
  }
};

// Every demo correction prints with the captions of its kind; the value of the correction per rate
// adds up to its total and to the amount due, the totals after less the totals before are the
// correction's own value, and the amount due is what the document asks for.
TEST_F(Korekta, TheDemoCorrections) {
  struct Oczekiwane {
    std::string tytul;           // the start of the title
    Teksty_ naglowki;            // the captions of the blocks, in order
    std::string razemPrzed;      // the totals caption of the block before
    std::string dotyczy = "Dotyczy faktury:";
    std::string waluta = "zł";
  };
  const std::map<double, Oczekiwane> oczekiwane = {
      {kIlosci, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                 "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kCenyIRabatu, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                      "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kKorektaKorekty,
       {"Faktura korygująca nr ",
        {"Przed korektą (tylko pozycje skorygowane)", "Po korekcie (tylko pozycje skorygowane)", "Wartość korekty"},
        "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kWEuro, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                "RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "Dotyczy faktury:", "EUR"}},
      {kWdt, {"Faktura WE korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
              "RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "Dotyczy faktury:", "EUR"}},
      {kRachunku, {"Rachunek korygujący nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                   "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kZbiorcza, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                   "RAZEM WARTOŚĆ PIERWOTNA FAKTUR"}},
      {kZaliczkowej,
       {"Faktura korygująca nr ",
        {"Specyfikacja faktury do zaliczki przed korektą", "Pobrana wcześniej część należności",
         "Specyfikacja faktury do zaliczki po korekcie", "Zwrot części należności", "Wartość korekty"},
        "RAZEM PIERWOTNA WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI"}},
      {kKoncowej, {"Faktura korygująca nr ",
                   {"Przed korektą", "Zestawienie faktur do zaliczek", "Po korekcie", "Wartość korekty"},
                   "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kZwrotParagonu, {"Zwrot do paragonu nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                        "RAZEM WARTOŚĆ PIERWOTNA PARAGONU", "Dotyczy paragonu:"}},
      {kAkcyza, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                 "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
      {kKorektaWydania, {"Faktura korygująca nr ", {"Przed korektą", "Po korekcie", "Wartość korekty"},
                         "RAZEM WARTOŚĆ PIERWOTNA FAKTURY"}},
  };
  for (const auto& k : productdb::DemoCorrections()) {
    SCOPED_TRACE(std::string(k.what));
    ASSERT_TRUE(oczekiwane.count(k.id));
    const Oczekiwane& o = oczekiwane.at(k.id);
    WariantDemo(14, k.variant.empty() ? "Standardowy" : std::string(k.variant));
    const bool zWydania = std::string(k.options).find("KT_WZk") != std::string::npos;
    PRL.KONTEKST = zWydania ? "KT_WZk" : "";
    const double dokument = zWydania ? kIlosci : k.id;
    automation::Script script;
    script.AnswerMessage("W jakiej walucie drukować dokument?", "EUR");
    ASSERT_EQ(Drukuj14(k.id), 1) << (Komunikaty(script).empty() ? "" : Komunikaty(script).back());
    EXPECT_TRUE(script.Failures().empty());

    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), o.tytul + Numer(dokument));
    EXPECT_EQ(Teksty("KOREKTA_STR"), o.naglowki);
    EXPECT_EQ(Jeden("DOTYCZY_STR"), o.dotyczy);
    const auto razem = Teksty("RAZEMTXT");
    ASSERT_EQ(razem.size(), 2u);
    EXPECT_EQ(razem[0], o.razemPrzed);
    EXPECT_EQ(razem[1].find("RAZEM WARTOŚĆ"), 0u);

    // The value of the correction: its rates add up to its total, which is the amount due.
    const Decimal ogolem = Kwota(Jeden("OGOLEM_BRUTTO"));
    EXPECT_EQ(Suma(Teksty("VAT_BRUTTO")), ogolem);
    EXPECT_EQ(Suma(Teksty("VAT_NETTO")), Kwota(Jeden("OGOLEM_NETTO")));
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: " + Jeden("OGOLEM_BRUTTO") + " " + o.waluta);
    EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE").rfind("Słownie: minus ", 0), 0u) << Jeden("DOZAPLATYSLOWNIE");
    const std::string wal = o.waluta == "zł" ? "" : "_WAL";
    if (k.id == kZaliczkowej) {
      // An advance invoice's correction returns part of the advance.
      EXPECT_EQ(ogolem, Kwota(Kolumna(dokument, "RAZEM_ZAPLACONO")));
    } else {
      EXPECT_EQ(ogolem, Kwota(Kolumna(dokument, "WARTOSC_BRUTTO" + wal)));
    }
    // The totals after less the totals before: the correction's own value.
    const auto brutto = Teksty("SUMA_VATBRUTTO");
    ASSERT_EQ(brutto.size(), 2u);
    EXPECT_EQ(Kwota(brutto[1]) - Kwota(brutto[0]), Kwota(Kolumna(dokument, "WARTOSC_BRUTTO" + wal)));
    EXPECT_EQ(GLO.SUBJECT.clip(), o.tytul + Numer(dokument));
  }
}

// What the kinds print beyond their captions: the documents corrected, the receipt's captions, the
// buyer's account for money paid back, the cash box, the rate line of a currency correction.
TEST_F(Korekta, WhatTheKindsShow) {
  automation::Script script;
  script.AnswerMessage("W jakiej walucie drukować dokument?", "EUR");
  // A second correction corrects the invoice and the correction before it.
  ASSERT_EQ(Drukuj14(kCenyIRabatu), 1);
  const std::string dotyczy = Teksty("DOTYCZYTXT")[0];
  EXPECT_EQ(dotyczy.rfind(Numer(1000001) + ", data wystawienia: ", 0), 0u) << dotyczy;
  EXPECT_NE(slad.find("; " + Numer(kIlosci) + ", data"), std::string::npos);
  // Money goes back: the buyer's bank and account.
  EXPECT_NE(Jeden("NAZWABANKU").find("(Bank i rachunek nabywcy)"), std::string::npos);
  // The bill's correction: gross values only, paid back in cash.
  ASSERT_EQ(Drukuj14(kRachunku), 1);
  EXPECT_TRUE(Teksty("VATKWOTA").empty());
  EXPECT_TRUE(Teksty("NETTO").empty());
  EXPECT_EQ(Jeden("ZAPLACONO_STR"), "Zapłacono gotówką");
  // The receipt's return.
  ASSERT_EQ(Drukuj14(kZwrotParagonu), 1);
  EXPECT_EQ(Jeden("DOODBIORU_STR"), "do odbioru zwrotu do paragonu");
  EXPECT_EQ(Jeden("WYSTAWIL_STR"), "zwrot do paragonu wystawił");
  // A collective correction names both invoices.
  ASSERT_EQ(Drukuj14(kZbiorcza), 1);
  const std::string obie = Teksty("DOTYCZYTXT")[0] + " " + (Teksty("DOTYCZYTXT").size() > 1 ? Teksty("DOTYCZYTXT")[1] : "");
  EXPECT_NE(obie.find(Numer(1000251)), std::string::npos) << obie;
  EXPECT_NE(obie.find(Numer(1000252)), std::string::npos) << obie;
  // A currency correction with VAT in złoty: the tax in złoty at the rate of each tax point.
  ASSERT_EQ(Drukuj14(kWEuro), 1);
  EXPECT_EQ(Jeden("KWOTAVAT_STR"), "Kwota VAT (zł)");
  EXPECT_NE(slad.find("zł podatku wg kursu EUR 4,3012 z dnia"), std::string::npos);
  // The intra-Community correction asked for its currency.
  ASSERT_EQ(Drukuj14(kWdt), 1);
  EXPECT_EQ(Teksty("WALUTA_NAW")[0], "(EUR)");
  EXPECT_TRUE(script.Failures().empty());
  // Answered in złoty, it prints in złoty.
  automation::Script zlote;
  zlote.AnswerMessage("W jakiej walucie drukować dokument?", "PLN");
  ASSERT_EQ(Drukuj14(kWdt), 1);
  EXPECT_EQ(Teksty("WALUTA_NAW")[0], "(zł)");
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: " + Jeden("OGOLEM_BRUTTO") + " zł");
}

// The day of issue around 1 January 2013 and 2014: the date caption of the documents corrected,
// " VAT" in the title and its kind caption, and one rate line before 2014 or one per tax point from
// then on.
TEST_F(Korekta, DatesAroundTheTurnsOf2013And2014) {
  struct Przypadek {
    int rok, miesiac, dzien;
    std::string dataSprzedazy, tytul, liniaKursu;
  } przypadki[] = {
      {2012, 12, 31, "data sprzedaży: ", "Faktura VAT korygująca nr ", "Kwota podatku wg kursu EUR 4,3012 z dnia"},
      {2013, 1, 1, "data dostawy/wykonania usługi: ", "Faktura korygująca nr ", "Kwota podatku wg kursu EUR 4,3012 z dnia"},
      {2013, 12, 31, "data dostawy/wykonania usługi: ", "Faktura korygująca nr ",
       "Kwota podatku wg kursu EUR 4,3012 z dnia"},
      {2014, 1, 1, "data dostawy/wykonania usługi: ", "Faktura korygująca nr ", "zł podatku wg kursu EUR 4,3012 z dnia"},
  };
  const std::string dzien = Kolumna(kWEuro, "DATA_WYSTAWIENIA");
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.rok) + "-" + std::to_string(p.miesiac) + "-" + std::to_string(p.dzien));
    Db().execute("update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA = " + std::to_string(DateToDay(p.rok, p.miesiac, p.dzien)) +
                 " where ID_DOKUMENTU_HANDLOWEGO = " + Id(kWEuro));
    automation::Script script;
    ASSERT_EQ(Drukuj14(kWEuro), 1);
    EXPECT_NE(Teksty("DOTYCZYTXT")[0].find(p.dataSprzedazy), std::string::npos) << Teksty("DOTYCZYTXT")[0];
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), p.tytul + Numer(kWEuro));
    EXPECT_NE(slad.find(p.liniaKursu), std::string::npos);
    if (p.rok < 2013) EXPECT_EQ(Jeden("OPISTYPU"), "(krajowa wystawiona w walucie)");
  }
  Db().execute("update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA = " + dzien + " where ID_DOKUMENTU_HANDLOWEGO = " +
               Id(kWEuro));
}

// The title of each kind, and the "VAT" and "-MP" taken out of it from 2013; nothing is cut.
TEST(TytulKorekty, EveryKind) {
  struct Przypadek {
    const char* nazwa;
    DaneTytuluKorekty d;
    std::string naglowek, opis;
  };
  const DayNumber przed = DateToDay(2012, 12, 31), po = DateToDay(2024, 6, 29);
  auto dane = [](std::string sygnatura, DayNumber dzien, auto&& ustaw) {
    DaneTytuluKorekty d;
    d.sygnaturaKorygowanego = std::move(sygnatura);
    d.numer = "FVk 7/06/2024";
    d.dataWystawienia = dzien;
    ustaw(d);
    return d;
  };
  const auto nic = [](DaneTytuluKorekty&) {};
  const Przypadek przypadki[] = {
      {"invoice before 2013", dane("FV", przed, nic), "Faktura VAT korygująca nr FVk 7/06/2024", ""},
      {"invoice", dane("FV", po, nic), "Faktura korygująca nr FVk 7/06/2024", "(opis 2013)"},
      {"internal collective", dane("FW", po, [](auto& d) { d.wewnetrzny = d.zbiorcza = true; }),
       "Faktura wewnętrzna zbiorcza korygująca nr FVk 7/06/2024", "(opis 2013)"},
      {"internal collective before 2013", dane("FW", przed, [](auto& d) { d.wewnetrzny = d.zbiorcza = true; }),
       "Faktura wewnętrzna zbiorcza VAT korygująca nr FVk 7/06/2024", ""},
      {"receipt return", dane("PR", po, [](auto& d) { d.zwrotParagonu = true; }), "Zwrot do paragonu nr FVk 7/06/2024",
       "(opis 2013)"},
      {"receipt return, protocol", dane("PR", po, [](auto& d) { d.zwrotParagonu = d.protokol = true; }),
       "Protokół zwrotu do paragonu nr FVk 7/06/2024", "(opis 2013)"},
      {"currency", dane("FV", przed, [](auto& d) { d.walutowy = true; }), "Faktura walutowa korygująca nr FVk 7/06/2024",
       ""},
      {"domestic in currency", dane("FV", przed, [](auto& d) { d.walutowy = d.krajowyWWalucie = true; }),
       "Faktura VAT korygująca nr FVk 7/06/2024", "(krajowa wystawiona w walucie)"},
      {"bill", dane("RZ", po, nic), "Rachunek korygujący nr FVk 7/06/2024", "(opis 2013)"},
      {"bill as an invoice", dane("RZ", po, [](auto& d) { d.drukujFaktureDlaRachunku = 1; }),
       "Faktura korygująca nr FVk 7/06/2024", "(opis 2013)"},
      {"bill in currency", dane("RZ", przed, [](auto& d) { d.walutowy = true; }),
       "Rachunek walutowy korygujący nr FVk 7/06/2024", ""},
      {"intra-Community", dane("FUE", przed, [](auto& d) { d.walutowy = true; }),
       "Faktura VAT WE korygująca nr FVk 7/06/2024", "(opis WE)"},
      {"intra-Community from 2013", dane("FUE", po, [](auto& d) { d.walutowy = true; }),
       "Faktura WE korygująca nr FVk 7/06/2024", "(opis 2013)"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const TytulFaktury t = UstalTytulKorekty(p.d, [](const char* funkcja) {
      return std::string(funkcja) == "VN_Func_UstalOpisFaktury2013" ? "opis 2013" : "opis WE";
    });
    EXPECT_EQ(t.naglowek, p.naglowek);
    EXPECT_EQ(t.opisTypu, p.opis);
  }
  // A simplified intra-Community correction carries its note; "-MP" leaves the title from 2013.
  auto we = dane("FUE", przed, [](auto& d) { d.walutowy = d.uproszczonaWE = true; });
  EXPECT_NE(UstalTytulKorekty(we, [](const char*) { return ""; }).notaWE.find("art. 135-138"), std::string::npos);
  auto mp = dane("FV", po, [](auto& d) { d.numer = "FVk-MP 3/06/2024"; d.oznaczenieMP = true; });
  EXPECT_EQ(UstalTytulKorekty(mp, [](const char*) { return ""; }).naglowek, "Faktura korygująca nr FVk 3/06/2024");
}

// An internal collective correction's title is longer than fifty characters and prints whole.
TEST_F(Korekta, TheTitleIsNeverCut) {
  Db().execute("update DOKUMENT_HANDLOWY set WEWNETRZNY = 1 where ID_DOKUMENTU_HANDLOWEGO = " + Id(kZbiorcza));
  WariantDemo(14, "Standardowy", {{"DrukujInfoKorZbiorcza", "1"}});
  automation::Script script;
  const int wynik = Drukuj14(kZbiorcza);
  Db().execute("update DOKUMENT_HANDLOWY set WEWNETRZNY = 0 where ID_DOKUMENTU_HANDLOWEGO = " + Id(kZbiorcza));
  ASSERT_EQ(wynik, 1);
  const std::string tytul = "Faktura wewnętrzna zbiorcza korygująca nr " + Numer(kZbiorcza);
  EXPECT_GT(tytul.size(), 50u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), tytul);
  EXPECT_EQ(GLO.SUBJECT.clip(), tytul);
}

// Each option's effect: the text or band it adds or takes away.
TEST_F(Korekta, TheOptions) {
  struct Przypadek {
    const char* nazwa;
    double id;
    std::vector<std::pair<std::string, std::string>> klucze;
    Teksty_ jest, nie;  // texts of the trace present and absent
  } przypadki[] = {
      {"no rows before", kIlosci, {{"PozPrzedKorekta", "2"}}, {"Po korekcie"}, {"Przed korektą", "PIERWOTNA"}},
      {"no number reads 0", kIlosci, {{"PozPrzedKorekta", "dwa"}}, {"\"Przed korektą\""}, {}},
      {"only the changed rows after", kIlosci, {{"PozPoKorekcie", "1"}}, {"Po korekcie (tylko pozycje skorygowane)"}, {}},
      {"no documents corrected", kCenyIRabatu, {{"UkryjNrKorygowane", "2"}}, {}, {"Dotyczy faktury:"}},
      {"the first document only", kCenyIRabatu, {{"UkryjNrKorygowane", "3"}}, {"Dotyczy faktury:"}, {"FVk 1/"}},
      {"the reason", kIlosci, {{"DrukujUwagi", "1"}}, {"Podstawa korekty:", "Zwrot jednej sztuki uszkodzonej oprawy."}, {}},
      {"no reason", kIlosci, {{"DrukujUwagi", "0"}}, {}, {"Podstawa korekty:"}},
      {"no bank", kIlosci, {{"KontoSwift", "3"}}, {}, {"tekst NAZWABANKU", "tekst NUMERRACHUNKU"}},
      {"SWIFT", kIlosci, {{"KontoSwift", "1"}}, {"tekst SWIFT_STR"}, {}},
      {"no signatures", kIlosci, {{"BezPodpisow", "1"}}, {"fakturę korygującą wystawił"}, {"podpis osoby upoważnionej"}},
      {"no issuer", kIlosci, {{"DrukujPracownika", "2"}}, {"podpis osoby upoważnionej"}, {"fakturę korygującą wystawił"}},
      {"no payment term", kIlosci, {{"UkryjFormePlatnosci", "1"}}, {}, {"tekst TERMINPLATNOSCI"}},
      {"bar code", kIlosci, {{"DrukujKodKreskowy", "1"}}, {"kod EAN13 KODKRESKOWY", "\"5900010003013\""}, {}},
      {"the return's protocol", kZwrotParagonu, {{"DrukujProtokol", "1"}}, {"Protokół zwrotu do paragonu nr PRk"}, {}},
      {"deposit instead of advance", kZaliczkowej, {{"ZaliczkaZadatek", "1"}},
       {"Specyfikacja faktury do zadatku przed korektą", "Zwrot części pobranego zadatku"}, {"zaliczki"}},
      {"rows before hidden of an advance correction", kZaliczkowej, {{"PozPrzedKorekta", "2"}},
       {"Specyfikacja faktury do zaliczki\"", "RAZEM WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI\""}, {"przed korektą"}},
      {"excise", kAkcyza, {{"DrukujAkcyze", "1"}}, {"od których pobrano podatek akcyzowy", "115,92"}, {}},
      {"item codes", kAkcyza, {{"DrukujKodyEgz", "1"}},
       {"Specyfikacja egzemplarzowa (przed korektą)", "Specyfikacja egzemplarzowa (po korekcie)", "KW-18/2024/0031"}, {}},
      {"item codes without rows before", kAkcyza, {{"DrukujKodyEgz", "1"}, {"PozPrzedKorekta", "2"}},
       {"Specyfikacja egzemplarzowa (po korekcie)"}, {"Specyfikacja egzemplarzowa (przed korektą)"}},
      {"index in a column line", kIlosci, {{"DrukujIKat", "2"}}, {"Indeks handlowy", "H100007"}, {"EL-00001"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    WariantDemo(14, "Standardowy", p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj14(p.id), 1);
    for (const auto& t : p.jest) EXPECT_TRUE(Ma(t)) << t;
    for (const auto& t : p.nie) EXPECT_FALSE(Ma(t)) << t;
  }
  // Only the changed row after the correction.
  WariantDemo(14, "Standardowy", {{"PozPoKorekcie", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj14(kIlosci), 1);
  EXPECT_EQ(TekstyW("ILOSC", Fragment("Po korekcie (tylko", "\"Wartość korekty\"")), Teksty_{"3"});
}

// The positions of both blocks: the changed row, the rows the correction left as they were, the
// reversal rows never printed, and the quantity's font of the block after.
TEST_F(Korekta, TheBlocksBeforeAndAfter) {
  automation::Script script;
  ASSERT_EQ(Drukuj14(kIlosci), 1);
  const std::string przed = Fragment("\"Przed korektą\"", "\"Po korekcie\"");
  const std::string po = Fragment("\"Po korekcie\"", "\"Wartość korekty\"");
  ASSERT_FALSE(przed.empty());
  ASSERT_FALSE(po.empty());
  // Five positions in each block (the five reversal rows of the correction are left out); one of
  // them changed, 4 to 3 pieces.
  EXPECT_EQ(TekstyW("LP", przed), (Teksty_{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(TekstyW("LP", po), (Teksty_{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(TekstyW("ILOSC", przed)[2], "4");
  EXPECT_EQ(TekstyW("ILOSC", po)[2], "3");
  EXPECT_EQ(TekstyW("ILOSC", przed)[0], TekstyW("ILOSC", po)[0]);
  // The totals of each block are its rows'.
  const auto netto = Teksty("SUMA_VATNETTO");
  ASSERT_EQ(netto.size(), 2u);
  EXPECT_EQ(Suma(TekstyW("NETTO", przed)), Kwota(netto[0]));
  EXPECT_EQ(Suma(TekstyW("NETTO", po)), Kwota(netto[1]));
  EXPECT_NE(slad.find("tekst ILOSC"), std::string::npos);
}

// Documents the printout refuses: a warning, the run not completed, nothing printed or locked.
TEST_F(Korekta, RefusedDocuments) {
  struct Przypadek {
    const char* nazwa;
    std::string kontekst;
    double id;
    std::string komunikat;
  } przypadki[] = {
      {"an invoice corrects nothing", "", 1000001,
       "Dokument nr " + Numer(1000001) + " nie jest korektą.\nNie można go wydrukować jako faktury korygującej."},
      {"a warehouse document without its trade document", "KT_WZk", 999999,
       "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"},
      {"no such document", "", 999999, "Brak danych do wydruku."},
  };
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  Odblokuj();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    PRL.KONTEKST = p.kontekst;
    automation::Script script;
    EXPECT_EQ(Drukuj14(p.id), 2);
    EXPECT_EQ(Komunikaty(script), Teksty_{p.komunikat});
    EXPECT_TRUE(wydruki.empty());
    EXPECT_EQ(Zablokowany(1000001), "0");
  }
  PRL.KONTEKST = "";
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// A statement the printout needs that fails ends the run with the error shown; the host goes on.
TEST_F(Korekta, FailedQueryEndsTheRunWithItsError) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  Odblokuj();
  // The stored VAT table of the correction cannot be read.
  const std::string widok = Value("select sql from sqlite_master where type = 'view' and name = 'INTER_DOKH_VAT'");
  ASSERT_FALSE(widok.empty());
  Db().executeNative("drop view INTER_DOKH_VAT");
  automation::Script script;
  const int wynik = Drukuj14(kIlosci);
  Db().executeNative(widok);
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
  EXPECT_EQ(Zablokowany(kIlosci), "0");
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  EXPECT_EQ(Drukuj14(kIlosci), 1);
}

// Printed from its warehouse correction: the correction it names is printed and locked, not a
// trade document of the warehouse correction's id.
TEST_F(Korekta, TheDocumentAWarehouseCorrectionNamesIsLocked) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  ASSERT_EQ(Value("select count(*) from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(kKorektaWydania)), "0");
  PRL.KONTEKST = "KT_WZk";
  automation::Script script;
  ASSERT_EQ(Drukuj14(kKorektaWydania), 1);
  PRL.KONTEKST = "";
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura korygująca nr " + Numer(kIlosci));
  EXPECT_EQ(Zablokowany(kIlosci), "1");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// Fast mode draws no boxes; plain text goes to the line printer with the same amounts.
TEST_F(Korekta, FastAndPlainText) {
  {
    GLO.DRUKUJTEKSTOWO = 1;
    SZYBKIZGRAFIKA = 0;
    automation::Script script;
    ASSERT_EQ(Drukuj14(kIlosci), 1);
    GLO.DRUKUJTEKSTOWO = 0;
    EXPECT_EQ(slad.find("ramka BOX1 "), std::string::npos);
    EXPECT_EQ(slad.find("linia LINEK3:1 "), std::string::npos);
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: " + Jeden("OGOLEM_BRUTTO") + " zł");
    EXPECT_EQ(Teksty("KOREKTA_STR"), (Teksty_{"Przed korektą", "Po korekcie", "Wartość korekty"}));
  }
  {
    tarvix::SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
    GLO.DRUKUJTEKSTOWO = 2;
    automation::Script script;
    EXPECT_EQ(Drukuj14(kZwrotParagonu), 1);
    GLO.DRUKUJTEKSTOWO = 0;
    tarvix::SetRawPrinter(nullptr);
    const std::string plain = tarvix::CollectedPlainText();
    for (const std::string& t : {"Zwrot do paragonu nr " + Numer(kZwrotParagonu), std::string("Przed korektą"),
                                 std::string("Po korekcie"), std::string("Wartość korekty"),
                                 std::string("DO ZAPŁATY: -14,30 zł")})
      EXPECT_NE(plain.find(t), std::string::npos) << t;
    EXPECT_TRUE(script.Failures().empty());
  }
}

}  // namespace
}  // namespace kv
