// The registers of warehouse and trade documents (reports 12 and 13) on the demo documents: the
// statements each context sends, the list's filter, the warehouse scopes, the rows with their
// values, names and rights, the warnings, an open end, no documents, no warehouse, failing
// statements and the footer line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analyses/filtr_listy.h"
#include "analyses/rejestr_dokumentow.h"
#include "analyses/wykazdokhandl_rap.h"
#include "analyses/wykazdokmag_rap.h"
#include "db/demo/rejestry_dokumentow_demo.h"
#include "frame/dispatchers.h"
#include "frame/printout_helpers.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/variants.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using Lista = std::vector<std::string>;
using Wiersz = std::map<std::string, std::string>;

// Both ends are day numbers, which the expected statements below print as plain integers with
// std::to_string. Reports are limited to this half-year unless a test changes GLO.DATA_OD or
// GLO.DATA_DO.
const DayNumber kOd = DateToDay(2024, 1, 1);
const DayNumber kDo = DateToDay(2024, 6, 30);

// The three globals are written together, so an empty argument clears what an earlier case left
// behind. A case cannot inherit the filter or the order of the one before it.
void Lista_(std::string_view filtr, std::string_view filtrSql, std::string_view porzadek) {
  kelda::SetGlobal("PRL:FILTR", std::string(filtr));
  kelda::SetGlobal("PRL:FILTRSQL", std::string(filtrSql));
  kelda::SetGlobal("PRL:ORDER", std::string(porzadek));
}

// The reports read their launch settings from process-wide globals, so the fixture puts the same
// known state in place before and after each test. A test then changes only what it is about,
// prints through Drukuj and reads the printed elements by label or the statements through Sent().
class RejestryDokumentow : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    Przywroc();
    // The fixed clock, 1 July 2024 at 9:00, is what makes the footer's date predictable: the tests
    // look for "dnia 01.07.2024".
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 7 / 1} + std::chrono::hours{9}; });
  }
  void TearDown() override {
    Przywroc();
    // An empty function takes the fixed clock away again, so that tests outside this fixture do
    // not run on its date.
    SetClock({});
    PrintoutTest::TearDown();
  }
  // Resets the session, the period, the launch context, the list globals and the access slots. It
  // leaves the loaded variant and wariant_ alone, so a test that loops over scopes has to call
  // Wariant itself. ZAKRESOPIS is plain text and does not follow a later change of the dates.
  static void Przywroc() {
    GLO.ID_FIRMY = 1;
    GLO.ID_MAGAZYNU = 1;
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.DATA_OD = kOd;
    GLO.DATA_DO = kDo;
    GLO.ZAKRESOPIS = "01.01.2024 - 30.06.2024";
    kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
    Lista_("", "", "");
    kelda::FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE = "";
    kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";
  }
  // The loaded variant of report 12 with its keys, as the launch window leaves it.
  static void Wariant(std::string_view magazyny = {}, std::string_view idMagazynu = {}) {
    // The variant is loaded afresh before its keys are written, so keys from a previous case do
    // not linger. An empty argument leaves its key unwritten, which is a different state from
    // writing "0"; the case of a variant never saved depends on that.
    sulrun::INICJUJWARIANT(12, 0);
    if (!magazyny.empty()) sulrun::ZAPISZWARTOSCPARAMETRU("Magazyny", magazyny);
    if (!idMagazynu.empty()) sulrun::ZAPISZWARTOSCPARAMETRU("IdMagazynu", idMagazynu);
  }
  // Clears the previous output, runs the report and returns its response: the tests take 1 as
  // completed and 2 as not completed. Report 12 gets the default variant when Magazyny is empty
  // and the test has not said that it loaded one of its own.
  int Drukuj(int raport) {
    Wyczysc();
    if (raport == 12 && sulrun::WARTOSCPARAMETRU("Magazyny").empty() && !wariant_) Wariant();
    EXECKTRAP(raport, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  // The printed rows: the texts of `etykiety` grouped by their line (page and place).
  std::vector<Wiersz> Wiersze(const Lista& etykiety) const {
    // The key is page first, then vertical place, so iterating the map gives the rows in reading
    // order and elements at the same height merge into one row. A label with no element on a line
    // leaves no key there, which is why callers test count() before at() for columns that may be
    // blank.
    std::map<std::pair<int, int>, Wiersz> wg;
    for (const auto& e : etykiety)
      for (const auto& el : Elementy(e)) wg[{el.strona, el.y}][e] = kvtest::Przytnij(el.tekst);
    std::vector<Wiersz> out;
    for (auto& [_, w] : wg) out.push_back(std::move(w));
    return out;
  }
  std::vector<Wiersz> WierszeMag() const {
    return Wiersze({"LP", "DM_NUMER", "DM_DATA", "DH_NUMER", "KON_NAZWA", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSCZAKUPU"});
  }
  // The row of a warehouse document by its number.
  static Wiersz Numer(const std::vector<Wiersz>& w, const std::string& numer, const char* pole = "DM_NUMER") {
    // Returns the first row whose `pole` holds the number, or an empty map when there is none.
    // Absence is tested with empty(); calling at() on a missing row throws and fails the test. For
    // report 13 the callers pass "DH_NUMER", as its rows have no DM_NUMER.
    for (const auto& r : w)
      if (r.count(pole) && r.at(pole) == numer) return r;
    return {};
  }
  static std::string NumerDM(double id) {
    return Value("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + RealToText(id));
  }
  // The sum of the amounts of a statement's rows, in decimals.
  static Decimal SumaSql(const std::string& sql) {
    // An amount that does not parse counts as -999999, so unreadable data spoils the total and the
    // comparison fails, where skipping it could let a wrong sum pass.
    Decimal s;
    auto rs = Db().query(sql);
    while (rs->next()) s += Decimal::Parse(rs->text(0)).value_or(Decimal(-999999));
    return s;
  }
  static std::string NumerDH(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + RealToText(id));
  }
  // Set by a test that has loaded its own variant, since an empty Magazyny alone cannot tell
  // Drukuj so. It stays true to the end of that test; the next test gets a new fixture object and
  // starts from false.
  bool wariant_ = false;
};

// --- The statements as sent.

constexpr const char* kLiczbaMag =
    "select count(*) from dokument_magazynowy_v a       LEFT OUTER JOIN dokument_handlowy dh ON "
    "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT OUTER JOIN kontrahent k ON (a.id_kontrahenta "
    "= k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON (a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER "
    "JOIN WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) where ";
// Only the tail of the main statement is spelled out, up to its "where ". The test appends the
// expected condition and order to it and compares the result with the end of what was sent.
constexpr const char* kGlownaMagKoniec = "group by p.ID_DOK_MAGAZYNOWEGO) w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) where ";

// The statements of a run that begin with `poczatek`.
Lista Zaczynajace(const Lista& wyslane, const std::string& poczatek) {
  // rfind with position 0 can match only at the very start, so this is a prefix test. Blanks
  // count: "select  case" with two blanks is a different prefix from one with a single blank.
  Lista out;
  for (const auto& w : wyslane)
    if (w.rfind(poczatek, 0) == 0) out.push_back(w);
  return out;
}

// Each case sets up one launch, prints, and checks that the count and the main statement carry the
// same condition, with the order in the main one alone. The comparison is exact, blanks included.
TEST_F(RejestryDokumentow, TheWarehouseRegistersStatementsInEveryScopeAndContext) {
  // The leading blank belongs to the expected text. After " a.id_magazynu=1 and " it gives two
  // blanks in a row, just as the statement is sent.
  const std::string okres = " a.data between " + std::to_string(kOd) + " and " + std::to_string(kDo);
  struct Przypadek {
    const char* co;
    const char* kontekst;
    const char* magazyny;
    const char* idMagazynu;
    const char* slot;
    const char* filtr;
    const char* filtrSql;
    const char* porzadek;
    // An empty condition marks a launch that must be refused; the loop then expects response 2 and
    // no count statement.
    std::string warunek;  // after "where ", before the order
    std::string porzadekSql;
  };
  const std::string wFirmy = " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=1) and ";
  const std::string ogon = " and a.trybrejestracji=0 ";
  // The keys Magazyny and IdMagazynu choose the warehouse part. Unwritten keys act like "0", the
  // session's warehouse; "1" takes the company's warehouses; "2" with id 2 gives " a.id_magazynu=2
  // and "; "2" with id 0 gives no warehouse condition, so the text starts at the period. An access
  // slot and a list's additional conditions are put in parentheses, because an "or" inside them
  // would otherwise escape the surrounding "and".
  const std::vector<Przypadek> przypadki = {
      {"3.1 z menu, wariant nigdy nie zapisany", "REJ_DOK", "", "", "", "", "", "", " a.id_magazynu=1 and " + okres + ogon,
       " order by a.data"},
      {"3.2 z menu", "REJ_DOK", "1", "0", "", "", "", "", wFirmy + okres + ogon, " order by a.data"},
      {"3.3 z menu", "REJ_DOK", "2", "2", "", "", "", "", " a.id_magazynu=2 and " + okres + ogon, " order by a.data"},
      {"3.4 z menu", "REJ_DOK", "2", "0", "", "", "", "", okres + ogon, " order by a.data"},
      {"slot z menu", "REJ_DOK", "0", "0", "a.id_kontrahenta <> 5900001 or a.id_kontrahenta=0 ", "", "", "",
       " a.id_magazynu=1 and " + okres + " and (a.id_kontrahenta <> 5900001 or a.id_kontrahenta=0)" + ogon,
       " order by a.data"},
      {"z listy", "DOKMAG", "0", "0", "", "DOKMAG:ID_TYPU = 1", "", "DOKMAG:NUMER",
       " a.id_magazynu=1 and a.ID_TYPU = 1" + ogon, " order by a.NUMER"},
      // The list's own conditions carry its restrictions: no period, no slot.
      {"z listy ze slotem", "DOKMAG", "0", "0", "a.id_kontrahenta <> 5900001", "DOKMAG:ID_TYPU = 1",
       "+a.data > 0 or a.data < 0", "", " a.id_magazynu=1 and a.ID_TYPU = 1 and (a.data > 0 or a.data < 0)" + ogon,
       " order by a.data"},
      {"z listy bez filtra i porządku", "DOKMAG", "0", "0", "", "", "+", "", " a.id_magazynu=1" + ogon,
       " order by a.data"},
      {"3.4 z listy bez filtra", "DOKMAG", "5", "0", "", "", "", "", "", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    // The reset comes first, as it would wipe the context, slot and list values set on the
    // following lines. The variant is loaded for each case because the reset does not touch it.
    Przywroc();
    kelda::SetGlobal("PRL:KONTEKST", p.kontekst);
    kelda::FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE = p.slot;
    Lista_(p.filtr, p.filtrSql, p.porzadek);
    Wariant(p.magazyny, p.idMagazynu);
    wariant_ = true;
    // Takes out the statements sent so far, so that the Sent() after the print holds those of this
    // case alone and the checks for exactly one statement can hold.
    Sent();
    automation::Script script;
    if (p.warunek.empty()) {
      // Only the current warehouse's variant prints from a list.
      EXPECT_EQ(Drukuj(12), 2);
      // The refusal comes before the documents are even counted.
      EXPECT_TRUE(Zaczynajace(Sent(), "select count(*)").empty());
      continue;
    }
    ASSERT_EQ(Drukuj(12), 1) << testing::PrintToString(Komunikaty(script));
    const Lista wyslane = Sent();
    const auto liczba = Zaczynajace(wyslane, "select count(*)");
    ASSERT_EQ(liczba.size(), 1u);
    EXPECT_EQ(liczba[0], kLiczbaMag + p.warunek);
    const auto glowne = Zaczynajace(wyslane, "select a.numer");
    ASSERT_EQ(glowne.size(), 1u);
    EXPECT_EQ(glowne[0].rfind("select a.numer, a.data, a.wartosc_netto, a.wartosc_brutto, k.nazwa, dh.numer, "
                              "dh.data_wystawienia, m.nazwa, w.wartosc_zakupu_netto, w.wartosc_zakupu_brutto, "
                              "a.PRZYCHOD, a.id_magazynu from dokument_magazynowy_v a      LEFT OUTER JOIN",
                              0),
              0u)
        << glowne[0];
    // Lines of kind 'U' add 0 to the purchase value, so a document with goods and a service is
    // valued by its goods.
    EXPECT_NE(glowne[0].find("sum(case when p.RODZAJ_ARTYKULU <> 'U' then w.WARTOSC_ZAKUPU else 0 end) "
                             "WARTOSC_ZAKUPU_NETTO"),
              std::string::npos);
    const std::string koniec = std::string(kGlownaMagKoniec) + p.warunek + p.porzadekSql;
    // Guards the next line: with a statement shorter than the expected ending, the unsigned
    // subtraction would wrap round and substr would throw.
    ASSERT_GE(glowne[0].size(), koniec.size());
    EXPECT_EQ(glowne[0].substr(glowne[0].size() - koniec.size()), koniec);
  }
}

// An open end of the period is day 99999; the scope 3.4 leaves the condition without " and ".
TEST_F(RejestryDokumentow, AnOpenEndAndAnEmptyCondition) {
  // Zero stands for a period without an end. The statement must then read "between" the first day
  // "and 99999", not "and 0", which would find nothing.
  GLO.DATA_DO = 0;
  Wariant();
  wariant_ = true;
  Sent();
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1);
  auto liczba = Zaczynajace(Sent(), "select count(*)");
  ASSERT_EQ(liczba.size(), 1u);
  EXPECT_NE(liczba[0].find(" a.data between " + std::to_string(kOd) + " and 99999 and a.trybrejestracji=0 "),
            std::string::npos);
  // Warunek joins a condition with its tail. When the condition is empty or blank, the tail's
  // leading " and" is dropped, because "where  and ..." is not valid SQL: " and
  // a.trybrejestracji=0 " becomes " a.trybrejestracji=0 ".
  EXPECT_EQ(analizy::Warunek("", " and a.trybrejestracji=0 "), " a.trybrejestracji=0 ");
  EXPECT_EQ(analizy::Warunek("  ", " and a.dok_handlowy = 1 "), " a.dok_handlowy = 1 ");
  EXPECT_EQ(analizy::Warunek(" a.x=1", " and a.dok_handlowy = 1 "), " a.x=1 and a.dok_handlowy = 1 ");
}

TEST_F(RejestryDokumentow, TheWarehouseConditionOfTheVariant) {
  struct P {
    int magazyny;
    double id;
    const char* warunek;
  };
  // The calls below pass 7 as the session's warehouse and 3 as the company, numbers that differ
  // from the ids here, so a mix-up of arguments would show. An id counts only with scope 2: {2, 5}
  // gives " a.id_magazynu=5 and ", while {0, 5} and {1, 5} fit no scope and give an empty
  // condition, as does the scope 3.
  for (const P& p : {P{0, 0, " a.id_magazynu=7 and "},
                     P{1, 0, " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=3) and "},
                     P{2, 5, " a.id_magazynu=5 and "}, P{2, 0, ""}, P{0, 5, ""}, P{1, 5, ""}, P{3, 0, ""}}) {
    SCOPED_TRACE(std::to_string(p.magazyny) + "/" + std::to_string(p.id));
    EXPECT_EQ(analizy::WarunekMagazynuRejestru(static_cast<std::uint8_t>(p.magazyny), p.id, 7, 3), p.warunek);
  }
}

// --- The list's filter, as a table.

TEST_F(RejestryDokumentow, TheListsFilterAndOrder) {
  struct P {
    const char* co;
    const char* filtr;
    const char* sql;
    const char* porzadek;
    const char* warunek;
    const char* wynikPorzadku;
  };
  // The filter's "DOKMAG:" prefix becomes the alias "a.", and the leading "+" of the additional
  // conditions is dropped. A "+" with nothing but blanks behind it adds no condition, not even
  // empty parentheses. In the order, KONTRAHENT turns into the joined name k.nazwa and a leading
  // "-" into "desc", so "DOKMAG:KONTRAHENT,-DOKMAG:NUMER" gives " order by k.nazwa, a.NUMER desc".
  const P przypadki[] = {
      {"wszystko puste", "", "", "", "", " order by a.data"},
      {"sam filtr", "DOKMAG:ID_TYPU = 1", "", "", "a.ID_TYPU = 1", " order by a.data"},
      {"sam dodatkowy", "", "+a.id_firmy=1", "", "(a.id_firmy=1)", " order by a.data"},
      {"sam plus", "DOKMAG:ID_TYPU = 1", "+", "", "a.ID_TYPU = 1", " order by a.data"},
      {"plus i odstępy", "", "+   ", "", "", " order by a.data"},
      {"oba", "DOKMAG:ID_TYPU = 1", "+a.id_firmy=1 or a.id_firmy=2", "DOKMAG:NUMER",
       "a.ID_TYPU = 1 and (a.id_firmy=1 or a.id_firmy=2)", " order by a.NUMER"},
      {"porządek wg kontrahenta", "", "", "DOKMAG:KONTRAHENT,-DOKMAG:NUMER", "", " order by k.nazwa, a.NUMER desc"},
  };
  for (const P& p : przypadki) {
    SCOPED_TRACE(p.co);
    Lista_(p.filtr, p.sql, p.porzadek);
    // The second argument is the order to fall back on when the list supplies none.
    const auto w = analizy::WarunkiZListy("DOKMAG:", " order by a.data");
    EXPECT_TRUE(w.blad.empty()) << w.blad;
    EXPECT_EQ(w.filtr, p.warunek);
    EXPECT_EQ(w.porzadek, p.wynikPorzadku);
  }
  // A filter PRZYGOTUJFILTR refuses: its reason, and the register ends not completed, unprinted.
  Lista_("DOKMAG:NUMER = 'a' -- b", "", "");
  automation::Script script;
  const auto odmowa = analizy::WarunkiZListy("DOKMAG:", " order by a.data");
  EXPECT_FALSE(odmowa.blad.empty());
  // SetUp leaves the context of the menu, so it is switched to the list's before the print; the
  // refused filter then stops the report itself.
  kelda::SetGlobal("PRL:KONTEKST", "DOKMAG");
  EXPECT_EQ(Drukuj(12), 2);
  EXPECT_TRUE(strony.empty());
}

TEST_F(RejestryDokumentow, TheModeExclusionUnlessTheFilterNamesTheMode) {
  const std::string wykluczenie = " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";
  EXPECT_EQ(analizy::WykluczenieTrybow(" a.id_firmy=1"), wykluczenie);
  EXPECT_EQ(analizy::WykluczenieTrybow(""), wykluczenie);
  // The column's name is recognised in upper, lower or mixed case, and its mere presence is
  // enough: even a filter for mode 0 turns the exclusion off.
  for (const char* f : {"a.TRYBREJESTRACJI = 4", "a.TrybRejestracji in (0,1)", "a.trybrejestracji=0"})
    EXPECT_EQ(analizy::WykluczenieTrybow(f), "") << f;
}

// --- The warehouse-document register's rows.

TEST_F(RejestryDokumentow, EveryModeZeroDocumentOfTheWarehouseInThePeriod) {
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1) << testing::PrintToString(Komunikaty(script));
  const auto w = WierszeMag();
  // The expected number is counted on the table itself, with the conditions written out again
  // here, so it does not rest on the report's own statement.
  const std::string n = Value(
      "select count(*) from DOKUMENT_MAGAZYNOWY where ID_MAGAZYNU = 1 and TRYBREJESTRACJI = 0 and DATA between " +
      std::to_string(kOd) + " and " + std::to_string(kDo));
  ASSERT_EQ(std::to_string(w.size()), n);
  // The ordinal runs from 1 to the number of rows, so the last LP equals the count.
  EXPECT_EQ(w.front().at("LP"), "1");
  EXPECT_EQ(w.back().at("LP"), n);
  // The receipt: valued at purchase prices; the issue of goods and a service: the goods alone.
  const auto pz = Numer(w, NumerDM(productdb::kRejPZ));
  EXPECT_EQ(pz.at("WARTOSC_NETTO"), "1 000,00");
  EXPECT_EQ(pz.at("WARTOSCZAKUPU"), "1 000,00");
  EXPECT_EQ(pz.at("KON_NAZWA"), "Hurtownia Kabel");
  const auto wz = Numer(w, NumerDM(productdb::kRejWZ));
  EXPECT_EQ(wz.at("WARTOSC_BRUTTO"), "1 045,50");
  EXPECT_EQ(wz.at("WARTOSCZAKUPU"), "412,50");
  EXPECT_EQ(wz.at("DH_NUMER"), NumerDH(productdb::kRejFVZLinia));
  // A service issue's purchase value is blank; the MW names its target warehouse.
  const auto uslugi = Numer(w, NumerDM(productdb::kRejWZUslugi));
  ASSERT_FALSE(uslugi.empty());
  // A blank value may be printed as an empty element or not at all; both are accepted.
  EXPECT_EQ(uslugi.count("WARTOSCZAKUPU") ? uslugi.at("WARTOSCZAKUPU") : "", "");
  EXPECT_EQ(Numer(w, NumerDM(productdb::kRejMW)).at("KON_NAZWA"), "Magazyn Kraków");
  // Other modes, other warehouses: never.
  for (double id : {productdb::kRejWZTryb1, productdb::kRejPZTryb3, productdb::kRejPZKrakow, productdb::kRejPZFirmy2})
    EXPECT_TRUE(Numer(w, NumerDM(id)).empty()) << NumerDM(id);
  // The totals are those of the documents.
  const std::string okres = " and DATA between " + std::to_string(kOd) + " and " + std::to_string(kDo);
  // The printed total is parsed back to a decimal and compared with the sum over the table, so
  // neither the amount format nor binary rounding enters the comparison.
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_NETTO")),
            SumaSql("select WARTOSC_NETTO from DOKUMENT_MAGAZYNOWY where ID_MAGAZYNU = 1 and TRYBREJESTRACJI = 0" + okres));
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_BRUTTO")),
            SumaSql("select WARTOSC_BRUTTO from DOKUMENT_MAGAZYNOWY where ID_MAGAZYNU = 1 and TRYBREJESTRACJI = 0" + okres));
  // The purchase value is computed by the report's statement, so its total is checked against the
  // printed rows instead of a table column. Rows without a value go in as empty strings.
  Lista zakup;
  for (const auto& r : w) zakup.push_back(r.count("WARTOSCZAKUPU") ? r.at("WARTOSCZAKUPU") : "");
  EXPECT_EQ(Kwota(Jeden("SUMAWARTOSCZAKUPU")), Suma(zakup));
  // The header and the footer.
  EXPECT_EQ(Jeden("NFIRMY"), "Wolt-Pol");
  EXPECT_EQ(Jeden("MAGAZYNOPIS"), "MG  (Magazyn główny)");
  EXPECT_TRUE(Teksty("UWAGI").empty() || Jeden("UWAGI").empty());
  EXPECT_TRUE(Teksty("GLO:FILTR_INFO").empty());
  EXPECT_NE(Teksty("STOPKA").at(0).find(" dnia 01.07.2024"), std::string::npos);
  EXPECT_EQ(GLO.SUBJECT.clip(), "Wykaz dokumentów magazynowych");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
}

TEST_F(RejestryDokumentow, TheWarehouseLineOfEachScope) {
  struct P {
    const char* magazyny;
    const char* id;
    const char* opis;
  };
  // Scope 2 without an id sends no warehouse condition, yet its header names the session's
  // warehouse, the same line as scope 0 prints.
  for (const P& p : {P{"1", "0", "Wszystkie magazyny"}, P{"2", "2", "KR  (Magazyn Kraków)"}, P{"0", "0", "MG  (Magazyn główny)"},
                     P{"2", "0", "MG  (Magazyn główny)"}}) {
    SCOPED_TRACE(p.opis);
    Wariant(p.magazyny, p.id);
    wariant_ = true;
    automation::Script script;
    ASSERT_EQ(Drukuj(12), 1);
    EXPECT_EQ(Jeden("MAGAZYNOPIS"), p.opis);
  }
  // Every warehouse of the company: warehouse 2's documents too, company 2's never.
  Wariant("1", "0");
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1);
  const auto w = WierszeMag();
  EXPECT_FALSE(Numer(w, NumerDM(productdb::kRejPZKrakow)).empty());
  EXPECT_TRUE(Numer(w, NumerDM(productdb::kRejPZFirmy2)).empty());
}

// The right to purchase prices is the right in the row's own warehouse: user 3 has it in warehouse 1
// only.
TEST_F(RejestryDokumentow, PurchaseValuesByTheRightInEachRowsWarehouse) {
  GLO.ID_UZYTKOWNIKA = 3;
  // The scope of the whole company puts rows of both warehouses in one printout, so the right must
  // be looked up row by row; a single lookup for the session would give both the same answer.
  Wariant("1", "0");
  wariant_ = true;
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1);
  auto w = WierszeMag();
  const auto pzKrakow = Numer(w, NumerDM(productdb::kRejPZKrakow));
  // A receipt's own net and gross are purchase prices, so they print as zeros without the right.
  // The issue below keeps its 480,00, a sales value, and loses only its purchase column.
  EXPECT_EQ(pzKrakow.at("WARTOSC_NETTO"), "0,00");
  EXPECT_EQ(pzKrakow.at("WARTOSC_BRUTTO"), "0,00");
  EXPECT_EQ(pzKrakow.count("WARTOSCZAKUPU") ? pzKrakow.at("WARTOSCZAKUPU") : "", "");
  const auto wzKrakow = Numer(w, NumerDM(productdb::kRejWZKrakow));
  EXPECT_EQ(wzKrakow.at("WARTOSC_NETTO"), "480,00");
  EXPECT_EQ(wzKrakow.count("WARTOSCZAKUPU") ? wzKrakow.at("WARTOSCZAKUPU") : "", "");
  EXPECT_EQ(Numer(w, NumerDM(productdb::kRejWZ)).at("WARTOSCZAKUPU"), "412,50");
  EXPECT_EQ(Numer(w, NumerDM(productdb::kRejPZ)).at("WARTOSCZAKUPU"), "1 000,00");

  // In warehouse 2 the purchase columns are hidden and its receipts add 0.
  GLO.ID_MAGAZYNU = 2;
  // The variant must be reloaded by hand: wariant_ is still true, so Drukuj would go on with the
  // company-wide scope from the first print.
  Wariant();
  ASSERT_EQ(Drukuj(12), 1);
  w = WierszeMag();
  EXPECT_TRUE(Teksty("WARTOSCZAKUPU").empty());
  EXPECT_TRUE(Teksty("SUMAWARTOSCZAKUPU").empty());
  EXPECT_EQ(Numer(w, NumerDM(productdb::kRejPZKrakow)).at("WARTOSC_NETTO"), "0,00");
  // The total is the sum of what was printed, so a zeroed receipt adds nothing and its hidden
  // amount cannot be worked out from the summary.
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_NETTO")), Suma(Teksty("WARTOSC_NETTO")));
}

TEST_F(RejestryDokumentow, FromAListExactlyTheListsDocuments) {
  kelda::SetGlobal("PRL:KONTEKST", "DOKMAG");
  // The type's id is read from the receipt itself, so the filter surely covers that document
  // whatever ids the demo data assigns to types.
  Lista_("DOKMAG:ID_TYPU = " + Value("select ID_TYPU from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                                     RealToText(productdb::kRejPZ)),
         "", "-DOKMAG:NUMER");
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1);
  const auto w = WierszeMag();
  // The count has no dates in it, because a launch from a list sends no period; the list's filter,
  // the session's warehouse and mode 0 decide.
  const std::string n = Value(
      "select count(*) from DOKUMENT_MAGAZYNOWY a where a.ID_MAGAZYNU = 1 and a.TRYBREJESTRACJI = 0 and a.ID_TYPU = "
      "(select ID_TYPU from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 5900001)");
  EXPECT_EQ(std::to_string(w.size()), n);
  EXPECT_FALSE(Numer(w, NumerDM(productdb::kRejPZ)).empty());
  EXPECT_TRUE(Numer(w, NumerDM(productdb::kRejWZ)).empty());
  // The filter's notice shows.
  EXPECT_EQ(Jeden("GLO:FILTR_INFO"), "Uwaga! Ustawiono filtry danych w programie.");
}

TEST_F(RejestryDokumentow, AnAccessSlotRestrictsTheRowsAndPrintsTheNote) {
  // The slot shuts out one contractor's documents. The issue belongs to that contractor and
  // disappears; the receipt belongs to another and stays.
  kelda::FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE = "a.id_kontrahenta <> 5900001";
  automation::Script script;
  ASSERT_EQ(Drukuj(12), 1);
  const auto w = WierszeMag();
  EXPECT_TRUE(Numer(w, NumerDM(productdb::kRejWZ)).empty());
  EXPECT_FALSE(Numer(w, NumerDM(productdb::kRejPZ)).empty());
  EXPECT_EQ(Jeden("UWAGI"), "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");
}

TEST_F(RejestryDokumentow, AListLaunchOfAnotherScopeIsRefused) {
  kelda::SetGlobal("PRL:KONTEKST", "DOKMAG");
  for (const auto& [magazyny, slowo] : {std::pair{"1", "Wszystkie"}, std::pair{"2", "Wybrany"}}) {
    // `magazyny` is a plain character pointer here, so it is compared with a std::string; ==
    // between two pointers would compare addresses, not text. Only scope 2 gets a warehouse id.
    Wariant(magazyny, magazyny == std::string("2") ? "2" : "0");
    wariant_ = true;
    automation::Script script;
    EXPECT_EQ(Drukuj(12), 2);
    EXPECT_TRUE(strony.empty());
    // Comparing the whole list also proves that this is the one message shown.
    EXPECT_EQ(Komunikaty(script), (Lista{std::string("Przy włączonym wariancie magazynu \"") + slowo +
                                         "\" nie można z tego miejsca wydrukować raportu.\nProszę wejść w menu "
                                         "Raporty->Zestawienia->Rejestry dokumentów"}));
    // Before the progress window.
    for (const auto& s : script.Log()) EXPECT_NE(s.kind, automation::Shown::Kind::WindowOpened) << s.text;
  }
}

TEST_F(RejestryDokumentow, NoDocumentsNoWarehouseAndAFailingStatement) {
  // No documents: the three opening bands and a summary of zeros, completed.
  GLO.DATA_OD = DateToDay(2019, 1, 1);
  GLO.DATA_DO = DateToDay(2019, 1, 31);
  {
    // Each part has its own block and its own script, so the messages checked at the end come from
    // one print alone.
    automation::Script script;
    ASSERT_EQ(Drukuj(12), 1);
    EXPECT_TRUE(Teksty("DM_NUMER").empty());
    EXPECT_EQ(Jeden("S_WARTOSC_NETTO"), "0,00");
    EXPECT_EQ(Jeden("SUMAWARTOSCZAKUPU"), "0,00");
    EXPECT_EQ(Jeden("TYTUL"), "Rejestr dokumentów magazynowych");
  }
  // No record of the session's warehouse: nothing to print.
  GLO.ID_MAGAZYNU = 999;
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(12), 2);
    EXPECT_TRUE(strony.empty());
  }
  // The session's warehouse must exist again, or the next prints would end with nothing to print
  // before they reached the failing statement.
  GLO.ID_MAGAZYNU = 1;
  // A statement the database refuses: its text, not completed, no pages, for both registers.
  kelda::SetGlobal("PRL:KONTEKST", "LISTA");
  // The unknown column goes in through the list's additional conditions, which both registers put
  // into their statements for this context. That lets one setting fail both.
  Lista_("", "+a.nie_ma_takiej_kolumny = 1", "");
  for (int raport : {12, 13}) {
    SCOPED_TRACE(raport);
    automation::Script script;
    EXPECT_EQ(Drukuj(raport), 2);
    EXPECT_TRUE(strony.empty());
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    // The message opens with a fixed heading and passes on the database's own text, recognised by
    // the name of the column.
    EXPECT_EQ(k[0].rfind("Błąd odczytu danych wydruku:\n", 0), 0u) << k[0];
    EXPECT_NE(k[0].find("nie_ma_takiej_kolumny"), std::string::npos) << k[0];
  }
}

// --- The trade-document register.

TEST_F(RejestryDokumentow, TheTradeRegistersStatements) {
  // This register is bounded by the company and the date of issue, where report 12 is bounded by
  // the warehouse and the document's date.
  const std::string okres = " a.id_firmy=1 and a.data_wystawienia between " + std::to_string(kOd) + " and " +
                            std::to_string(kDo);
  const std::string wykluczenie = " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";
  const std::string liczba = "select count(1)  from dokument_handlowy_v a LEFT OUTER JOIN       kontrahent k ON "
                             "a.id_kontrahenta = k.id_kontrahenta  where ";
  const std::string glowna = "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
                             "a.data_wystawienia, a.wartosc_netto, a.wartosc_brutto, a.numer, a.typ_dokumentu  from "
                             "dokument_handlowy_v a LEFT OUTER JOIN       kontrahent k ON a.id_kontrahenta = "
                             "k.id_kontrahenta  where ";
  struct P {
    const char* co;
    const char* kontekst;
    const char* slot;
    const char* filtr;
    const char* porzadek;
    std::string warunek;
    std::string porzadekSql;
  };
  // The slot applies to the menu launch only: the case "z listy" sets one and expects no trace of
  // it. The filter on TrybRejestracji drops the mode exclusion, and an empty list leaves "
  // a.dok_handlowy = 1 " at the start without its " and".
  const std::vector<P> przypadki = {
      {"z menu", "REJ_DOK", "", "", "", okres + " and a.dok_handlowy = 1 " + wykluczenie, " order by a.data_wystawienia"},
      {"z menu ze slotem", "REJ_DOK", "a.id_kontrahenta <> 5900001", "", "",
       okres + " and (a.id_kontrahenta <> 5900001) and a.dok_handlowy = 1 " + wykluczenie, " order by a.data_wystawienia"},
      {"z listy", "DOKH", "a.id_kontrahenta <> 5900001", "DOKH:TYP_DOKUMENTU = 'z'", "DOKH:KONTRAHENT",
       "a.TYP_DOKUMENTU = 'z' and a.dok_handlowy = 1 " + wykluczenie, " order by k.nazwa"},
      {"z listy z trybem", "DOKH", "", "DOKH:TrybRejestracji = 4", "", "a.TrybRejestracji = 4 and a.dok_handlowy = 1 ",
       " order by a.data_wystawienia"},
      {"z pustej listy", "DOKH", "", "", "", " a.dok_handlowy = 1 " + wykluczenie, " order by a.data_wystawienia"},
  };
  for (const P& p : przypadki) {
    SCOPED_TRACE(p.co);
    Przywroc();
    kelda::SetGlobal("PRL:KONTEKST", p.kontekst);
    kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = p.slot;
    Lista_(p.filtr, "", p.porzadek);
    Sent();
    automation::Script script;
    ASSERT_EQ(Drukuj(13), 1) << testing::PrintToString(Komunikaty(script));
    const Lista wyslane = Sent();
    // Comparing against a list of one element checks the text and, at the same time, that the
    // statement was sent exactly once.
    EXPECT_EQ(Zaczynajace(wyslane, "select count(1)"), (Lista{liczba + p.warunek}));
    EXPECT_EQ(Zaczynajace(wyslane, "select  case"), (Lista{glowna + p.warunek + p.porzadekSql}));
  }
}

TEST_F(RejestryDokumentow, TradeDocumentsNamesWrappedAndModesLeftOut) {
  automation::Script script;
  ASSERT_EQ(Drukuj(13), 1) << testing::PrintToString(Komunikaty(script));
  const auto w = Wiersze({"LP", "DH_NUMER", "KON_NAZWA", "KON_NAZWACD", "WARTOSC_NETTO", "WARTOSC_VAT", "WARTOSC_BRUTTO"});
  // The rows in order: a POZYCJA line, then any POZYCJA1 lines of its name.
  auto wiersz = [&](double id) -> std::pair<Wiersz, Lista> {
    const std::string numer = NumerDH(id);
    for (std::size_t i = 0; i < w.size(); ++i)
      if (w[i].count("DH_NUMER") && w[i].at("DH_NUMER") == numer) {
        Lista dalej;
        for (std::size_t j = i + 1; j < w.size() && !w[j].count("DH_NUMER"); ++j) dalej.push_back(w[j].at("KON_NAZWACD"));
        return {w[i], dalej};
      }
    return {};
  };
  // A line break becomes one blank.
  const auto [zLinia, zLiniaDalej] = wiersz(productdb::kRejFVZLinia);
  EXPECT_EQ(zLinia.at("KON_NAZWA"), "Elektro-Serwis Jan Nowak Usługi Elektryczne");
  EXPECT_TRUE(zLiniaDalej.empty());
  EXPECT_EQ(zLinia.at("WARTOSC_VAT"), "195,50");
  // 70 characters: the rest under the contractor column.
  const auto [dlugi, dlugiDalej] = wiersz(productdb::kRejFVDlugi);
  // The name is broken at a blank, which is dropped: 44 characters on the first line, the blank,
  // and 25 on the second make the 70.
  EXPECT_EQ(dlugi.at("KON_NAZWA"), "Przedsiębiorstwo Produkcyjno-Handlowe Budmax");
  EXPECT_EQ(dlugiDalej, (Lista{"Instalacje Elektryczne SA"}));
  // No full name: the short one; no contractor: listed with an empty name, and counted.
  EXPECT_EQ(wiersz(productdb::kRejFZ).first.at("KON_NAZWA"), "Hurtownia Kabel");
  // The contractor is joined with a left outer join, so a document without one still gives a row.
  const auto bez = wiersz(productdb::kRejPRBezKontrahenta).first;
  ASSERT_FALSE(bez.empty());
  EXPECT_EQ(bez.count("KON_NAZWA") ? bez.at("KON_NAZWA") : "", "");
  // Modes 1, 4 and 10 are left out, mode 3 stays.
  EXPECT_FALSE(wiersz(productdb::kRejFVTryb3).first.empty());
  for (double id : {productdb::kRejFVTryb1, productdb::kRejFVTryb4, productdb::kRejFVTryb10})
    EXPECT_TRUE(wiersz(id).first.empty()) << NumerDH(id);
  // Every document of the company in the period, with the right mode; the totals add up.
  const std::string warunek = " from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and DOK_HANDLOWY = 1 and TRYBREJESTRACJI not in "
                              "(1, 4, 10) and DATA_WYSTAWIENIA between " + std::to_string(kOd) + " and " + std::to_string(kDo);
  EXPECT_EQ(std::to_string(Teksty("DH_NUMER").size()), Value("select count(*)" + warunek));
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_NETTO")), SumaSql("select WARTOSC_NETTO" + warunek));
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_BRUTTO")), SumaSql("select WARTOSC_BRUTTO" + warunek));
  // The VAT total has no column of its own in the statement; it must equal gross less net.
  EXPECT_EQ(Kwota(Jeden("S_WARTOSC_VAT")), Kwota(Jeden("S_WARTOSC_BRUTTO")) - Kwota(Jeden("S_WARTOSC_NETTO")));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Wykaz dokumentów handlowych");
}

TEST_F(RejestryDokumentow, PurchasesZeroedWithoutTheRightAndTheModeFilterOfAList) {
  // User 3 lacks the right to purchase prices in warehouse 2. The purchase prints zeros in net,
  // VAT and gross alike, while the sale keeps its 300,00.
  GLO.ID_UZYTKOWNIKA = 3;
  GLO.ID_MAGAZYNU = 2;
  automation::Script script;
  ASSERT_EQ(Drukuj(13), 1);
  const auto w = Wiersze({"DH_NUMER", "WARTOSC_NETTO", "WARTOSC_VAT", "WARTOSC_BRUTTO"});
  const auto fz = Numer(w, NumerDH(productdb::kRejFZ), "DH_NUMER");
  EXPECT_EQ(fz.at("WARTOSC_NETTO"), "0,00");
  EXPECT_EQ(fz.at("WARTOSC_VAT"), "0,00");
  EXPECT_EQ(fz.at("WARTOSC_BRUTTO"), "0,00");
  EXPECT_EQ(Numer(w, NumerDH(productdb::kRejFVDlugi), "DH_NUMER").at("WARTOSC_NETTO"), "300,00");

  // A list's filter of the mode: the exclusion is off, the list decides.
  Przywroc();
  kelda::SetGlobal("PRL:KONTEKST", "DOKH");
  Lista_("DOKH:TRYBREJESTRACJI = 4", "", "DOKH:KONTRAHENT");
  ASSERT_EQ(Drukuj(13), 1);
  // The expected count names no company and no period, since a launch from a list adds neither.
  EXPECT_EQ(Teksty("DH_NUMER").size(),
            static_cast<std::size_t>(std::stoi(Value("select count(*) from DOKUMENT_HANDLOWY where DOK_HANDLOWY = 1 and "
                                                     "TRYBREJESTRACJI = 4"))));
  EXPECT_FALSE(Numer(Wiersze({"DH_NUMER"}), NumerDH(productdb::kRejFVTryb4), "DH_NUMER").empty());
}

TEST(StopkaRejestrow, TheFooterLineOfEachVersion) {
  const DayNumber dzien = DateToDay(2024, 6, 30);
  struct P {
    const char* wersja;
    const char* tekst;
  };
  // The version is read from the four decimals, split as one digit, two digits and one digit:
  // 1.8420 gives 8.42.0 and 0.0105 gives 0.10.5. The whole part is ignored, so 9.1234 gives 1.23.4
  // and 5123, with no decimals, gives 0.00.0.
  for (const P& p : {P{"1.8420", "8.42.0"}, P{"9.1234", "1.23.4"}, P{"1.5123", "5.12.3"}, P{"5123", "0.00.0"}, P{"0.0105", "0.10.5"}}) {
    SCOPED_TRACE(p.wersja);
    EXPECT_EQ(FooterTextOn(*Decimal::Parse(p.wersja), dzien),
              std::string("Wydrukowano z programu Orvane dla Windows (wersja ") + p.tekst + ") dnia 30.06.2024");
  }
  // A slot of nothing but blanks restricts nothing, so it brings no note; a slot with a condition
  // gives the fixed text, whatever the condition says.
  EXPECT_EQ(UwagaDostepu("  "), "");
  EXPECT_EQ(UwagaDostepu("a.id_magazynu=1"), std::string(kUwagaDostepuDokumentow));
}

}  // namespace
}  // namespace kv
