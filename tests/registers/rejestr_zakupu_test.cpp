// The purchase VAT register (report 9 through the register choice) as its trace shows it, on the
// demo purchases of the VAT registers: the right to purchase prices, the cash-method documents each
// in the register of one period, the lines against the documents and INTER_DOK_VAT_V, the dated
// contractor data, the rate columns, the bands, the launch from a host list, the statements as sent
// and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/demo/vat_register_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "registers/rejestrzakupunonmp_rap.h"
#include "registers/slad_rejestru.h"
#include "support/demo_database.h"
#include "support/slad.h"

namespace kv {
namespace {

using kelda::GLO;
using Pasmo = kvtest::PasmoRejestru;

const DayNumber k1Stycznia = DateToDay(2024, 1, 1), k31Marca = DateToDay(2024, 3, 31);
constexpr double kZaznaczeniDostawcy = 2400111, kWybraneStawki = 2400112;

Decimal Kwota(const std::string& t) { return kvtest::KwotaRejestru(t); }

// A quarter of the register: its first and last day.
struct Okres {
  const char* nazwa;
  DayNumber od, doDnia;
};
const Okres kIV2023{"IV 2023", DateToDay(2023, 10, 1), DateToDay(2023, 12, 31)};
const Okres kI2024{"I 2024", k1Stycznia, k31Marca};
const Okres kII2024{"II 2024", DateToDay(2024, 4, 1), DateToDay(2024, 6, 30)};

class RejestrZakupu : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.MP = 0;
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ID_MAGAZYNU = 1;
    GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Orvane";
    UstawOkres(kI2024);
    // The demo's set of marked suppliers (9120), which an editor's test may have saved anew.
    sulrun::EXECSQL("delete from ZAZNACZONE where UZYCIE = 9120 and ID_SESJI = 1");
    sulrun::CLOSESQL();
    sulrun::EXECSQL("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select 9120, 1, ID_KONTRAHENTA from KONTRAHENT "
                    "where ID_KONTRAHENTA in (" + std::string(productdb::kDemoVatMarkedSuppliers) + ")");
    sulrun::CLOSESQL();
    kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
    kelda::SetGlobal("PRL:FILTR", "");
    kelda::SetGlobal("PRL:FILTRSQL", "");
    kelda::SetGlobal("PRL:ORDER", "");
    kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 4 / 10} + std::chrono::hours{9}; });
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      slad = report::TextTrace(p);
      tytul = job.title;
      strony = p;
      ++wydrukow;
      return true;
    });
  }
  void TearDown() override {
    report::SetPrintSpooler(nullptr);
    SetClock({});
    kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ID_MAGAZYNU = 1;
    DemoDatabase::TearDown();
  }
  static void UstawOkres(const Okres& o) {
    GLO.DATA_OD = o.od;
    GLO.DATA_DO = o.doDnia;
    GLO.ZAKRESOPIS = o.nazwa;
  }
  // Loads a variant of report 9 (0: none) with keys changed, as the launch window leaves it.
  static void Wariant(double id, const std::vector<std::pair<std::string, std::string>>& klucze = {}) {
    sulrun::INICJUJWARIANT(9, id);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Every supplier and warehouse.
  static void Wszystkie(const std::vector<std::pair<std::string, std::string>>& klucze = {}) {
    Wariant(0, klucze);
    sulrun::ZAPISZWARTOSCPARAMETRU("Magazyny", "1");
  }
  // Prints report 9 as the dispatcher runs it; GLOBALRESPONSE after the run.
  int Drukuj() {
    slad.clear();
    wydrukow = 0;
    EXECKTRAP(9, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  static std::vector<std::string> Komunikaty(const automation::Script& script) {
    std::vector<std::string> out;
    for (const auto& s : script.Log())
      if (s.kind == automation::Shown::Kind::Message) out.push_back(s.text);
    return out;
  }
  static std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + RealToText(id));
  }
  // The printed lines by document number.
  std::map<std::string, Pasmo> Linie() const {
    std::map<std::string, Pasmo> out;
    for (const auto& l : kvtest::PasmaONazwie(kvtest::PasmaRejestru(slad), "POZYCJAA")) out[l["RAP:NUMERDOWODU"]] = l;
    return out;
  }
  std::string slad, tytul;
  report::PageQueue strony;
  int wydrukow = 0;
};

// The right to purchase prices is asked for the current warehouse: user 3 has it in warehouse 1
// only.
TEST_F(RejestrZakupu, TheRightToPurchasePricesInTheCurrentWarehouse) {
  GLO.ID_UZYTKOWNIKA = 3;
  struct Przypadek {
    double magazyn;
    int odpowiedz, wydrukow;
    std::vector<std::string> komunikaty;
  };
  for (const auto& p : std::vector<Przypadek>{{2, 2, 0, {"Brak uprawnień na oglądanie cen zakupu!"}}, {1, 1, 1, {}}}) {
    SCOPED_TRACE(p.magazyn);
    GLO.ID_MAGAZYNU = p.magazyn;
    Wszystkie();
    automation::Script script;
    slad.clear();
    wydrukow = 0;
    kelda::GLOBALRESPONSE = 0;
    RejestrZakupuNONMP_Rap(0);
    EXPECT_EQ(kelda::GLOBALRESPONSE, p.odpowiedz);
    EXPECT_EQ(wydrukow, p.wydrukow);
    EXPECT_EQ(Komunikaty(script), p.komunikaty);
  }
}

// The period condition of the menu's launch over one document: a document not on the cash method by
// its VAT date; a cash-method one by its settlement within 90 days of its inflow, otherwise in the
// period that holds its 91st day, settled later or not.
TEST_F(RejestrZakupu, TheCashMethodDocumentEntersOnePeriod) {
  const auto d = [](int r, int m, int dz) { return DateToDay(r, m, dz); };
  struct Przypadek {
    const char* co;
    int mp;
    DayNumber wplyw, rozliczenie;  // 0: unsettled
    DayNumber vat;
    DayNumber od, doDnia;
    bool wchodzi;
  };
  const DayNumber I = k1Stycznia, III = k31Marca;
  for (const auto& p : std::vector<Przypadek>{
           {"zwykły, data VAT w okresie", 0, d(2023, 12, 20), 0, d(2024, 1, 5), I, III, true},
           {"zwykły, data VAT przed okresem", 0, d(2024, 1, 5), 0, d(2023, 12, 20), I, III, false},
           {"zapłacony w okresie", 1, d(2024, 1, 10), d(2024, 2, 20), d(2024, 1, 10), I, III, true},
           {"zapłacony przed okresem", 1, d(2023, 11, 15), d(2023, 12, 15), d(2023, 11, 15), I, III, false},
           {"zapłacony po okresie", 1, d(2024, 2, 10), d(2024, 4, 10), d(2024, 2, 10), I, III, false},
           {"zapłacony 90. dnia", 1, d(2023, 11, 1), d(2024, 1, 30), d(2023, 11, 1), I, III, true},
           {"zapłacony 91. dnia: w okresie 91. dnia", 1, d(2023, 10, 31), d(2024, 1, 30), d(2023, 10, 31), I, III, true},
           {"zapłacony po 90 dniach, 91. dzień wcześniej", 1, d(2023, 9, 1), d(2024, 2, 20), d(2023, 9, 1), I, III, false},
           {"zapłacony po 90 dniach, 91. dzień w okresie", 1, d(2023, 10, 20), d(2024, 3, 5), d(2023, 10, 20), I, III, true},
           {"zapłacony po 90 dniach, w okresie 91. dnia", 1, d(2023, 10, 20), d(2024, 3, 5), d(2023, 10, 20),
            d(2023, 10, 1), d(2023, 12, 31), false},
           {"niezapłacony, 91 dni przed końcem", 1, d(2023, 12, 31), 0, d(2023, 12, 31), I, III, true},
           {"niezapłacony, 90 dni przed końcem", 1, d(2024, 1, 1), 0, d(2024, 1, 1), I, III, false},
           {"niezapłacony od września", 1, d(2023, 9, 12), 0, d(2023, 9, 12), I, III, false},
           {"niezapłacony od września, jego okres", 1, d(2023, 9, 12), 0, d(2023, 9, 12), d(2023, 10, 1),
            d(2023, 12, 31), true},
           {"otwarty koniec, niezapłacony", 1, d(2024, 1, 1), 0, d(2024, 1, 1), I, rejestry::kOtwartyKoniec, true},
           {"otwarty koniec, 91. dzień przed początkiem", 1, d(2023, 9, 12), 0, d(2023, 9, 12), I,
            rejestry::kOtwartyKoniec, false},
       }) {
    SCOPED_TRACE(p.co);
    const std::string sql = "select count(1) from (select " + std::to_string(p.mp) + " as MP, " +
                            std::to_string(p.rozliczenie ? 1 : 0) + " as ROZLICZONY, " + std::to_string(p.wplyw) +
                            " as DATA_WPLYWU, " + std::to_string(p.rozliczenie) + " as DATA_OST_ROZLICZENIA) a, (select " +
                            std::to_string(p.vat) + " as DATA_VAT) iv where 1=1" +
                            rejestry::WarunekOkresuZakupu(p.od, p.doDnia);
    EXPECT_EQ(sulrun::FUNCSQL(sql), p.wchodzi ? "1" : "0") << sql;
  }
}

// Each cash-method demo purchase prints in the register of one quarter only.
TEST_F(RejestrZakupu, EachCashMethodDemoPurchaseInOneQuarter) {
  const std::map<double, std::string> oczekiwane = {{2400041, "I 2024"},  {2400042, "IV 2023"}, {2400043, "II 2024"},
                                                    {2400044, "I 2024"},  {2400045, "I 2024"},  {2400046, "II 2024"},
                                                    {2400047, "IV 2023"}};
  std::map<double, std::vector<std::string>> wydrukowane;
  for (const Okres& o : {kIV2023, kI2024, kII2024}) {
    SCOPED_TRACE(o.nazwa);
    UstawOkres(o);
    Wszystkie();
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
    const auto linie = Linie();
    for (const auto& [id, okres] : oczekiwane)
      if (const auto l = linie.find(Numer(id)); l != linie.end()) {
        wydrukowane[id].push_back(o.nazwa);
        EXPECT_EQ(l->second["RAP:MP"], "MP");
      }
  }
  for (const auto& [id, okres] : oczekiwane) EXPECT_EQ(wydrukowane[id], std::vector<std::string>{okres}) << id;
}

// The quarter: one line per document with the document's own net and gross, the cells holding its
// purchase entries; the totals add up to the lines and the entries of INTER_DOK_VAT_V.
TEST_F(RejestrZakupu, TheQuarterAddsUpToTheDocumentsAndTheirEntries) {
  // The document's own totals differ from its entries by a grosz: the line prints the document's.
  Db().execute("update DOKUMENT_HANDLOWY set WARTOSC_NETTO = WARTOSC_NETTO + 0.01 where ID_DOKUMENTU_HANDLOWEGO = 2400032");
  struct Przywroc {
    ~Przywroc() {
      Db().execute(
          "update DOKUMENT_HANDLOWY set WARTOSC_NETTO = WARTOSC_NETTO - 0.01 where ID_DOKUMENTU_HANDLOWEGO = 2400032");
    }
  } przywroc;
  Wszystkie();
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  EXPECT_EQ(tytul, "Rejestr zakupu VAT");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr zakupu VAT");
  const auto pasma = kvtest::PasmaRejestru(slad);
  ASSERT_GE(pasma.size(), 3u);
  EXPECT_EQ(pasma[1]["OPISPROMPT"], "Firma:\nMagazyn:\nZakres dat VAT:\nKontrahent:");
  EXPECT_EQ(pasma[2]["NAPISDATY"], "D. VAT / D.wpływu / D.rozlicz.");
  EXPECT_EQ(pasma[2]["NAPISFORMY"], "");  // DrukujFormePlatnosci 0
  // The rate columns: the codes of the purchase entries, the highest rate first.
  std::vector<std::string> kody;
  for (std::size_t i = 0; i < pasma[2].bezEtykiety.size(); i += 2) kody.push_back(pasma[2].bezEtykiety[i].substr(7));
  ASSERT_GE(kody.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{kody[0], kody[1], kody[2]}), (std::vector<std::string>{"23", "8", "5"}));

  const auto wszystkie = kvtest::PasmaONazwie(pasma, "POZYCJAA");
  std::set<std::string> numery;
  Decimal netto, brutto;
  std::vector<Decimal> naStawki(kody.size());
  for (std::size_t i = 0; i < wszystkie.size(); ++i) {
    const Pasmo& l = wszystkie[i];
    EXPECT_EQ(kvtest::Przytnij(l["LP"]), std::to_string(i + 1));
    EXPECT_TRUE(numery.insert(l["RAP:NUMERDOWODU"]).second) << "one line per document";
    EXPECT_EQ(l["RAP:FORMA_PLATNOSCI"], "");  // hidden
    netto += Kwota(l["RAP:WARTOSCNETTO"]);
    brutto += Kwota(l["RAP:WARTOSCBRUTTO"]);
    EXPECT_EQ(Kwota(l["RAP:WARTOSCVAT"]), Kwota(l["RAP:WARTOSCBRUTTO"]) - Kwota(l["RAP:WARTOSCNETTO"]));
    for (std::size_t k = 0; k < kody.size(); ++k) naStawki[k] += Kwota(l["RAP:NETTOA[" + std::to_string(k + 1) + "]"]);
  }
  // The documents the quarter holds: those not on the cash method with a purchase entry of the
  // quarter, and the cash-method ones of the quarter.
  const std::string od = std::to_string(k1Stycznia), doDnia = std::to_string(k31Marca);
  const std::string ids =
      "select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a where a.ID_FIRMY = 1 and a.TRYBREJESTRACJI = 0 and "
      "a.TYP_DOKUMENTU in ('z','kz') and ((a.MP = 0 and exists (select 1 from INTER_DOK_VAT_V v where v.ZAKUP = 1 and "
      "v.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO and v.DATA_VAT between " + od + " and " + doDnia +
      ")) or a.ID_DOKUMENTU_HANDLOWEGO in (2400041, 2400044, 2400045))";
  std::set<std::string> oczekiwane;
  for (auto rs = Db().query("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO in (" + ids + ")");
       rs->next();)
    oczekiwane.insert(rs->text(0));
  EXPECT_EQ(numery, oczekiwane);
  const std::string dokumenty = " from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO in (" + ids + ")";
  EXPECT_EQ(netto, Decimal::Parse(Value("select sum(WARTOSC_NETTO)" + dokumenty)).value_or(Decimal()).rounded(2));
  EXPECT_EQ(brutto, Decimal::Parse(Value("select sum(WARTOSC_BRUTTO)" + dokumenty)).value_or(Decimal()).rounded(2));
  const auto razem = kvtest::PasmaONazwie(pasma, "PODSUMOWANIEA");
  ASSERT_EQ(razem.size(), 1u);
  EXPECT_EQ(Kwota(razem[0]["S_NETTO"]), netto);
  EXPECT_EQ(Kwota(razem[0]["S_BRUTTO"]), brutto);
  for (std::size_t k = 0; k < kody.size(); ++k) {
    SCOPED_TRACE(kody[k]);
    EXPECT_EQ(Kwota(razem[0]["S_NETTOA[" + std::to_string(k + 1) + "]"]), naStawki[k]);
    const std::string wpisy = Value("select sum(iv.NETTO) from INTER_DOK_VAT_V iv join DOKUMENT_HANDLOWY a on "
                                    "a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO where iv.ZAKUP = 1 and "
                                    "a.ID_DOKUMENTU_HANDLOWEGO in (" + ids + ") and iv.KOD_VAT = '" + kody[k] + "'");
    EXPECT_EQ(naStawki[k], Decimal::Parse(wpisy).value_or(Decimal()).rounded(2));
  }

  // The three-rate purchase: the cells hold its entries, its own net (a grosz more) and gross stand.
  const auto linie = Linie();
  const auto trzy = linie.find(Numer(2400032));
  ASSERT_NE(trzy, linie.end());
  const Pasmo& l = trzy->second;
  EXPECT_EQ(Kwota(l["RAP:NETTOA[1]"]), Decimal::Parse("884.00").value());  // 40 x 22,10
  EXPECT_EQ(Kwota(l["RAP:VATA[1]"]), Decimal::Parse("203.32").value());
  EXPECT_EQ(Kwota(l["RAP:NETTOA[2]"]), Decimal::Parse("690.00").value());
  EXPECT_EQ(Kwota(l["RAP:NETTOA[3]"]), Decimal::Parse("237.00").value());
  EXPECT_EQ(Kwota(l["RAP:WARTOSCNETTO"]), Decimal::Parse("1811.01").value());
  EXPECT_EQ(Kwota(l["RAP:WARTOSCBRUTTO"]), Decimal::Parse("2081.37").value());
  EXPECT_EQ(Kwota(l["RAP:WARTOSCVAT"]), Decimal::Parse("270.36").value());
  EXPECT_EQ(l["RAP:DATASTR"], "24.01.24/24.01.24/24.01.24");  // VAT, receipt, settlement
  EXPECT_EQ(l["RAP:MP"], "");
  // The VAT, receipt and (no) settlement dates of a purchase received two days after its issue.
  EXPECT_EQ(linie.at(Numer(2400031))["RAP:DATASTR"], "10.01.24/12.01.24/");
  // The footer's NIP is this run's; the host's text stays.
  EXPECT_NE(slad.find("Wydrukowano z programu Orvane NIP firmy "), std::string::npos);
  EXPECT_EQ(GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY.clip(), "Wydrukowano z programu Orvane");
}

// The NIP or PESEL and the name are the supplier's as valid on the receipt date.
TEST_F(RejestrZakupu, TheSuppliersDataValidOnTheReceiptDate) {
  Wszystkie();
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto linie = Linie();
  struct Przypadek {
    double dokument;
    const char* nazwa;
  };
  for (const auto& p : std::vector<Przypadek>{
           {2400035, "80111503454 Marek Lis Przewóz Osób i Rzeczy ul. Kolejowa 8, 62-200 Gniezno"},  // exempt then
           {2400036, "7891234564 Usługi Transportowe Marek Lis ul. Kolejowa 8, 62-200 Gniezno"},    // a VAT payer
           {2400037, "72030512345 Jan Kowalczyk Gutowo Małe 14, 62-300 Września"},                   // no VAT payer
       }) {
    SCOPED_TRACE(p.dokument);
    const auto l = linie.find(Numer(p.dokument));
    ASSERT_NE(l, linie.end());
    EXPECT_EQ(l->second["RAP:NAZWAKON"] + " " + l->second["RAP:ADRESKONTRAHENTA"], p.nazwa);
  }
}

// Chosen rates: "23, 8" gives two columns (the blank after the comma dropped) and the warning of
// the other codes; an eleventh column gets its amounts; the portrait page.
TEST_F(RejestrZakupu, ChosenRatesTheEleventhColumnAndPortrait) {
  {
    Wariant(kWybraneStawki);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const auto pasma = kvtest::PasmaRejestru(slad);
    const auto naglowek = kvtest::PasmaONazwie(pasma, "NAGLOWEKA");
    ASSERT_EQ(naglowek.size(), 1u);
    EXPECT_EQ(naglowek[0].bezEtykiety, (std::vector<std::string>{"Stawka 23", "VAT 23", "Stawka 8", "VAT 8"}));
    EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Na rejestrze istnieją dokumenty,\nktórych stawki vat na "
                                                            "pozycjach są\ninne niż wybrane w wariancie wydruku!"}));
    EXPECT_EQ(Kwota(Linie().at(Numer(2400031))["RAP:NETTOA[2]"]), Decimal::Parse("720.00").value());
    EXPECT_NE(slad.find("strona 1/"), std::string::npos);
    EXPECT_NE(slad.find(" 8268x11693"), std::string::npos);  // portrait
  }
  Wszystkie({{"StawkiVat", "2"}, {"Stawki", "a,b,c,d,e,f,g,h,i,j,23"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const Pasmo l = Linie().at(Numer(2400031));
  EXPECT_EQ(Kwota(l["RAP:NETTOA[11]"]), Decimal::Parse("1740.00").value());  // 120 x 14,50
  EXPECT_EQ(Kwota(l["RAP:VATA[11]"]), Decimal::Parse("400.20").value());
  EXPECT_EQ(Kwota(l["RAP:NETTOA[1]"]), Decimal());
}

// "Zaznaczeni dostawcy": the suppliers whose marks the variant keeps under 9120, with the payment
// form column and the payment-form lines.
TEST_F(RejestrZakupu, TheMarkedSuppliersOfTheVariant) {
  sulrun::EXECSQL("delete from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1");
  sulrun::CLOSESQL();
  Wariant(kZaznaczeniDostawcy);
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto pasma = kvtest::PasmaRejestru(slad);
  EXPECT_NE(pasma[1]["OPISWARTOSC"].find("Zaznaczeni kontrahenci (3)"), std::string::npos);
  const std::string dostawcy = "select NUMER from DOKUMENT_HANDLOWY where ID_KONTRAHENTA in (" +
                               std::string(productdb::kDemoVatMarkedSuppliers) + ") and NUMER = '";
  const auto linie = Linie();
  ASSERT_FALSE(linie.empty());
  for (const auto& [numer, l] : linie) EXPECT_EQ(Value(dostawcy + numer + "'"), numer);
  EXPECT_EQ(linie.at(Numer(2400031))["RAP:FORMA_PLATNOSCI"], "przelew 14 dni");
  const auto formy = kvtest::PasmaONazwie(pasma, "PODSUMOWANIEB");
  ASSERT_EQ(formy.size(), 2u);
  EXPECT_EQ(formy[0]["QS_FORMA"], "przelew 14 dni");
  EXPECT_EQ(formy[1]["QS_FORMA"], "gotówka");
  EXPECT_EQ(Kwota(formy[0]["QS_NETTO"]) + Kwota(formy[1]["QS_NETTO"]),
            Kwota(kvtest::PasmaONazwie(pasma, "PODSUMOWANIEA")[0]["S_NETTO"]));
  EXPECT_NE(pasma[2]["NAPISFORMY"], "");
}

// Which bands print for each FormyPlatnosci; the document captions stay in every one.
TEST_F(RejestrZakupu, TheBandsOfEachPaymentFormSummary) {
  struct Przypadek {
    const char* formy;
    bool linie, formyPlatnosci;
  };
  for (const auto& p : std::vector<Przypadek>{{"0", true, false}, {"1", true, true}, {"2", false, true}, {"3", false, false}}) {
    SCOPED_TRACE(p.formy);
    Wariant(kZaznaczeniDostawcy, {{"FormyPlatnosci", p.formy}});
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const auto pasma = kvtest::PasmaRejestru(slad);
    EXPECT_EQ(kvtest::PasmaONazwie(pasma, "POZYCJAA").empty(), !p.linie);
    EXPECT_EQ(kvtest::PasmaONazwie(pasma, "PODSUMOWANIEB").size(), p.formyPlatnosci ? 2u : 0u);
    ASSERT_EQ(kvtest::PasmaONazwie(pasma, "PODSUMOWANIEA").size(), 1u);
    EXPECT_EQ(pasma[2]["NAPISNUMER"], "Numer dokumentu zakupu");
    if (std::string(p.formy) == "3") {
      ASSERT_GE(pasma.size(), 4u);
      EXPECT_EQ((std::vector<std::string>{pasma[0].nazwa, pasma[1].nazwa, pasma[2].nazwa, pasma[3].nazwa}),
                (std::vector<std::string>{"NAGLOWEKRAPORTUA", "INFORMACJANAGLOWKOWAA", "NAGLOWEKA", "PODSUMOWANIEA"}));
    }
  }
}

// The statements as sent: from the menu with the period, the cash-method rule and the access filter;
// from a host list with its filter, its order and the company, without the access filter; the
// header's two date items of a list whose filter limits the VAT dates.
TEST_F(RejestrZakupu, TheStatementsAsSentFromTheMenuAndFromAList) {
  kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "a.ID_MAGAZYNU in (1,2)";
  Wszystkie();
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  const std::string od = std::to_string(k1Stycznia), doDnia = std::to_string(k31Marca);
  const std::string warunki =
      " where  a.TYP_DOKUMENTU in ('z','kz') and   a.TRYBREJESTRACJI = 0 and a.id_firmy=1 and ((isnull(a.MP,0)=0 and "
      "iv.DATA_VAT between " + od + " and " + doDnia + ")   or (a.MP=1 and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA - "
      "a.DATA_WPLYWU <= 90 and a.DATA_OST_ROZLICZENIA between " + od + " and " + doDnia + ")   or (a.MP=1 and not "
      "(a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA - a.DATA_WPLYWU <= 90) and a.DATA_WPLYWU + 91 between " + od +
      " and " + doDnia + ")) and a.ID_MAGAZYNU in (1,2)";
  auto glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_OTRZYMANIA");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" INNER JOIN      INTER_DOK_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
                           "iv.ID_DOKUMENTU_HANDLOWEGO and iv.ZAKUP=1)" + warunki +
                           " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"),
            std::string::npos)
      << glowne[0];
  EXPECT_NE(kvtest::PasmaRejestru(slad)[1]["OPISPROMPT"].find("UWAGA:"), std::string::npos);

  kelda::SetGlobal("PRL:KONTEKST", "KT_FZ");
  kelda::SetGlobal("PRL:FILTR", "DOKH:ID_KONTRAHENTA = 2400021");
  kelda::SetGlobal("PRL:ORDER", "DOKH:NUMER");
  kelda::SetGlobal("PRL:FILTRSQL", " a.ID_DOKUMENTU_HANDLOWEGO in (select ID_DOKUMENTU_HANDLOWEGO from INTER_DOK_VAT_V "
                                   "with (nolock) where DATA_VAT between " + od + " and " +
                                       std::to_string(DateToDay(2024, 1, 31)) + ")");
  Wszystkie();
  Sent();
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_OTRZYMANIA");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" where  a.TYP_DOKUMENTU in ('z','kz') and   a.TRYBREJESTRACJI = 0 and a.id_firmy=1 and "
                           "a.ID_KONTRAHENTA = 2400021 and (a.ID_DOKUMENTU_HANDLOWEGO in (select"),
            std::string::npos)
      << glowne[0];
  EXPECT_EQ(glowne[0].find("a.ID_MAGAZYNU in (1,2)"), std::string::npos);
  EXPECT_NE(glowne[0].find(" order by A.NUMER, a.ID_DOKUMENTU_HANDLOWEGO"), std::string::npos) << glowne[0];
  const auto pasma = kvtest::PasmaRejestru(slad);
  EXPECT_NE(pasma[1]["OPISPROMPT"].find("Zakres dat wyst.:\nZakres dat VAT:\nKontrahent:"), std::string::npos);
  EXPECT_NE(pasma[1]["OPISWARTOSC"].find("(01.01.2024 - 31.01.2024)"), std::string::npos);
  const auto linie = Linie();
  EXPECT_EQ(linie.size(), 2u);  // 10.01 and 24.01
  EXPECT_TRUE(linie.count(Numer(2400031)) && linie.count(Numer(2400032)));
}

// The line number prints in 7 points from the 1,000th line.
TEST_F(RejestrZakupu, TheLineNumberSmallerFromTheThousandthLine) {
  const std::string dzien = std::to_string(DateToDay(2024, 2, 1));
  struct Usun {
    ~Usun() {
      Db().execute("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO between 980000001 and 980001000");
      Db().execute("delete from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO between 980000001 and 980001000");
    }
  } usun;
  std::string dokumenty, pozycje;
  for (int i = 1; i <= 1000; ++i) {
    const std::string n = std::to_string(i);
    dokumenty += std::string(i > 1 ? "," : "") + "(" + std::to_string(980000000 + i) + ", 1, 1, 2400021, 2400021, 'FZ T/" +
                 n + "', 'z', " + dzien + ", " + dzien + ", " + dzien + ", 'Netto', 10, 12.30, 'gotówka')";
    pozycje += std::string(i > 1 ? "," : "") + "(" + std::to_string(980000000 + i) + ", 0, " +
               std::to_string(980000000 + i) + ", '23', 1, 10, 12.30, " + dzien + ")";
  }
  Db().execute("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_KONTRAHENTA, "
               "ID_PLATNIKA, NUMER, TYP_DOKUMENTU, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, DATA_OTRZYMANIA, OBLICZANIE_WG_CEN, "
               "WARTOSC_NETTO, WARTOSC_BRUTTO, FORMA_PLATNOSCI) values " + dokumenty);
  Db().execute("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_DOK_HANDLOWEGO, "
               "KOD_VAT, ILOSC, WARTOSC_NETTO, WARTOSC_BRUTTO, DATA_VAT) values " + pozycje);
  kelda::SetGlobal("PRL:KONTEKST", "KT_FZ");
  kelda::SetGlobal("PRL:FILTRSQL", " a.ID_DOKUMENTU_HANDLOWEGO between 980000001 and 980001000");
  Wszystkie();
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  std::map<std::string, int> rozmiary;
  for (const report::Page& p : strony.pages())
    for (const report::Item& i : p.items)
      if (i.label && strony.label(i.label) == "LP") rozmiary[kvtest::Przytnij(std::string(p.textOf(i)))] = strony.font(i.font).size;
  ASSERT_EQ(rozmiary.size(), 1000u);
  EXPECT_EQ(rozmiary["999"], 8);
  EXPECT_EQ(rozmiary["1 000"], 7);  // "@n5_": a blank between thousands
}

// The refusals and bad input: each with its text, nothing printed (or nothing selected).
TEST_F(RejestrZakupu, RefusalsAndBadInput) {
  struct Przypadek {
    const char* co;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::string filtrSql;
    std::string komunikat;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"puste stawki", {{"StawkiVat", "2"}, {"Stawki", " "}}, "", "Proszę wpisać stawki vat w wariancie wydruku!"},
           {"odrzucony filtr listy", {}, " a.NIE_MA_TAKIEJ_KOLUMNY = 1", ""},
       }) {
    SCOPED_TRACE(p.co);
    if (!p.filtrSql.empty()) {
      kelda::SetGlobal("PRL:KONTEKST", "KT_FZ");
      kelda::SetGlobal("PRL:FILTRSQL", p.filtrSql);
    }
    Wszystkie(p.klucze);
    kelda::GLOBALRESPONSE = 1;
    automation::Script script;
    EXPECT_EQ(Drukuj(), 2);
    EXPECT_EQ(wydrukow, 0);
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    if (!p.komunikat.empty()) EXPECT_EQ(k[0], p.komunikat);
    else EXPECT_NE(k[0].find("NIE_MA_TAKIEJ_KOLUMNY"), std::string::npos) << k[0];
  }
  // A classification of no record: an empty header value, no documents.
  kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
  kelda::SetGlobal("PRL:FILTRSQL", "");
  Wszystkie({{"Dostawca", "2"}, {"IdGrupy", "987654"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto pasma = kvtest::PasmaRejestru(slad);
  EXPECT_TRUE(kvtest::PasmaONazwie(pasma, "POZYCJAA").empty());
  EXPECT_NE(pasma[1]["OPISPROMPT"].find("Kontrahent:"), std::string::npos);
  EXPECT_EQ(pasma[1]["OPISWARTOSC"].find("Klasyfikacja"), std::string::npos);
  EXPECT_EQ(Kwota(kvtest::PasmaONazwie(pasma, "PODSUMOWANIEA")[0]["S_NETTO"]), Decimal());
}

}  // namespace
}  // namespace kv
