// The cash-method VAT registers (reports 10 and 9 through the register choice with GLO:MP 1) as their
// traces show them, on the demo of company 2 on the cash method: the period's shares of the stand-ins
// in the rate cells, the 180-day rule on its boundary days, the rules before 2013, the lines that
// add up to the totals, the kinds of documents, the summary band sets, the 11th rate column, the
// portrait page, the access filter, the list launch, the right and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/demo/cash_method_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "registers/rejestr_mp.h"
#include "registers/slad_rejestru.h"
#include "registers/rejestr_na_demo.h"
#include "support/slad.h"

namespace kv {
namespace {

using kelda::GLO;
using Pasmo = kvtest::PasmoRejestru;

Decimal K(const char* t) { return Decimal::Parse(t).value_or(Decimal(-1)); }
Decimal Kwota(const std::string& t) { return kvtest::KwotaRejestru(t); }

struct Okres {
  DayNumber od, doDnia;
};
const Okres kMarzec{DateToDay(2024, 3, 1), DateToDay(2024, 3, 31)};
const Okres kLuty{DateToDay(2024, 2, 1), DateToDay(2024, 2, 29)};
const Okres kGrudzien2012{DateToDay(2012, 12, 1), DateToDay(2012, 12, 31)};

// The period's part of one code, as the register computes it from the shares.
TEST(KwotySprzedazyWOkresie, TheSharesTheRestAndThe180thDay) {
  const auto d = [](int r, int m, int dz) { return DateToDay(r, m, dz); };
  const DayNumber od = kMarzec.od, doDnia = kMarzec.doDnia;
  struct Przypadek {
    const char* co;
    const char* a1;
    const char* a2;
    DayNumber sprzedaz, ostatnie;
    bool rozliczony, czynny;
    DayNumber od, doDnia;
    const char* netto;
    const char* vat;
  };
  // The code's net 100.01 and VAT 23.00 of each case.
  for (const auto& p : std::vector<Przypadek>{
           {"połowa w okresie, nierozliczony", "0.5", "0", d(2024, 2, 5), d(2024, 3, 12), false, true, od, doDnia,
            "50.01", "11.50"},
           {"połowa przed i połowa w okresie: reszta, części sumują się", "0.5", "0.5", d(2024, 2, 5), d(2024, 3, 12),
            true, true, od, doDnia, "50.00", "11.50"},
           {"nic w okresie", "0", "1", d(2024, 1, 10), d(2024, 1, 25), true, true, od, doDnia, "0", "0"},
           {"nieczynny, 180. dzień pierwszego dnia okresu", "0", "0", d(2023, 9, 3), 0, false, false, od, doDnia,
            "100.01", "23.00"},
           {"nieczynny, 180. dzień ostatniego dnia okresu", "0", "0", d(2023, 10, 3), 0, false, false, od, doDnia,
            "100.01", "23.00"},
           {"nieczynny, 180. dzień dzień po okresie: tylko zapłacone", "0.2", "0", d(2023, 10, 4), 0, false, false, od,
            doDnia, "20.00", "4.60"},
           {"nieczynny, 30% przed okresem, 180. dzień w okresie", "0", "0.3", d(2023, 9, 20), 0, false, false, od,
            doDnia, "70.01", "16.10"},
           {"nieczynny, 180. dzień przed okresem: całość zadeklarowana wtedy", "0.5", "0.5", d(2023, 8, 1),
            d(2024, 3, 10), true, false, od, doDnia, "0", "0"},
           {"czynny, 180. dzień bez znaczenia", "0", "0", d(2023, 9, 3), 0, false, true, od, doDnia, "0", "0"},
           {"przed 2013: ponad 90 dni od sprzedaży, reszta", "0", "0.25", d(2012, 9, 12), 0, false, true,
            kGrudzien2012.od, kGrudzien2012.doDnia, "75.01", "17.25"},
           {"przed 2013: 90 dni, tylko zapłacone", "0.4", "0", d(2012, 10, 2), 0, false, true, kGrudzien2012.od,
            kGrudzien2012.doDnia, "40.00", "9.20"},
           {"przed 2013: rozliczony w okresie, reszta", "0.33", "0.67", d(2012, 11, 5), d(2012, 12, 10), true, true,
            kGrudzien2012.od, kGrudzien2012.doDnia, "33.00", "7.59"},
           {"otwarty koniec, nieczynny", "0", "0", d(2023, 9, 3), 0, false, false, od, rejestry::kOtwartyKoniec,
            "100.01", "23.00"},
       }) {
    SCOPED_TRACE(p.co);
    rejestry::UdzialSprzedazy u{K("100.01"), K("23.00"), K(p.a1), K(p.a2), p.sprzedaz, p.ostatnie, p.rozliczony,
                                p.czynny};
    const auto k = rejestry::KwotySprzedazyWOkresie(u, p.od, p.doDnia);
    EXPECT_EQ(k.netto, K(p.netto));
    EXPECT_EQ(k.vat, K(p.vat));
  }
}

class RejestrMP : public kvtest::RejestrNaDemo {
 protected:
  void SetUp() override {
    RejestrNaDemo::SetUp();
    Sesja(productdb::kDemoCashCompany, productdb::kDemoCashWarehouse,
          std::chrono::sys_days{std::chrono::year{2024} / 4 / 10});
    GLO.MP = 1;
    UstawOkres(kMarzec);
  }
  static void UstawOkres(const Okres& o) {
    GLO.DATA_OD = o.od;
    GLO.DATA_DO = o.doDnia;
    GLO.ZAKRESOPIS = "okres";
  }
  std::map<std::string, Pasmo> Linie() const {
    std::map<std::string, Pasmo> out;
    for (const auto& l : kvtest::PasmaONazwie(kvtest::PasmaRejestru(slad), "POZYCJAA")) out[l["RAP:NUMERDOWODU"]] = l;
    return out;
  }
  // The rate codes of the columns, in order.
  std::vector<std::string> Kody() const { return kvtest::KodyStawek(kvtest::PasmaRejestru(slad)); }
  // A line's net and VAT cells by code (the codes given).
  std::map<std::string, std::pair<Decimal, Decimal>> KomorkiLinii(const Pasmo& l) const {
    return kvtest::KomorkiStawek(l, Kody());
  }
  // Every line's VAT is the sum of its VAT cells, and the totals the sums of the lines.
  void LinieSumujaSie() const { kvtest::SumySieZgadzaja(slad, true); }
};

// The stand-ins the registers read: the shares of a document's gross paid within and before the
// period, the part of an amount in a period (the parts of all periods add up), the purchase value.
TEST_F(RejestrMP, TheStandInsOfTheShares) {
  const std::string luty = std::to_string(kLuty.od) + "," + std::to_string(kLuty.doDnia);
  const std::string marzec = std::to_string(kMarzec.od) + "," + std::to_string(kMarzec.doDnia);
  const auto udzialy = [](const std::string& okres, double id) {
    const std::string z = " from dbo.KT_Func_WartoscProporcjiRejestruVAT_2013a(2," + okres +
                          ") f where f.id_dokumentu_handlowego = " + RealToText(id);
    if (Value("select count(*)" + z) == "0") return std::pair{Decimal(-1), Decimal(-1)};
    return std::pair{K(Value("select f.a1" + z).c_str()), K(Value("select f.a2" + z).c_str())};
  };
  EXPECT_EQ(udzialy(luty, 2700001), std::pair(K("0.5"), Decimal()));
  EXPECT_EQ(udzialy(marzec, 2700001), std::pair(K("0.5"), K("0.5")));
  EXPECT_EQ(udzialy(marzec, 2700005), std::pair(Decimal(), K("0.3")));
  EXPECT_EQ(udzialy(marzec, 2700003), std::pair(Decimal(-1), Decimal(-1)));  // no payments: no row
  EXPECT_EQ(Value("select count(*) from dbo.KT_Func_WartoscProporcjiRejestruVAT_2013a(1," + marzec +
                  ") where id_dokumentu_handlowego = 2700001"),
            "0");  // another company's
  const auto czesc = [](const std::string& okres, const char* kwota) {
    return Value("select dbo.KT_Func_WartoscProporcjiRejestruVAT_2013(a.ID_DOKUMENTU_HANDLOWEGO," + okres + ", " + kwota +
                 ", a.WARTOSC_BRUTTO, a.DATA_OST_ROZLICZENIA, a.ROZLICZONY, a.DATA_SPRZEDAZY, 1) from DOKUMENT_HANDLOWY a "
                 "where a.ID_DOKUMENTU_HANDLOWEGO = 2700031");
  };
  // Half of 207.01 is 103.505: 103.51 in February, the rest 103.50 in March.
  EXPECT_EQ(Decimal::Parse(czesc(luty, "207.01")), K("103.51"));
  EXPECT_EQ(Decimal::Parse(czesc(marzec, "207.01")), K("103.50"));
  EXPECT_EQ(Decimal::Parse(Value("select dbo.KT_Func_WartoscProporcjiRejestruVAT_2013(2700031," + marzec +
                                 ", 50, 0, 0, 0, 0, 1)")),
            Decimal());  // gross 0
  EXPECT_EQ(Decimal::Parse(Value("select WARTOSC_ZAKUPU_NB from dbo.VN_Func_PodajWartoscZakupuDokHan_T(2700001, 'Netto')")),
            K("1155.00"));
}

// March 2024: every named sale with its period's part per rate; the lines add up to the totals.
TEST_F(RejestrMP, TheSalesOfMarchWithTheirPeriodParts) {
  Wariant(10);
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto linie = Linie();
  using Komorki = std::map<std::string, std::pair<Decimal, Decimal>>;
  const std::vector<std::pair<double, Komorki>> oczekiwane = {
      {2700001, {{"23", {K("600"), K("138")}}, {"8", {K("225"), K("18")}}}},
      {2700003, {{"23", {K("300"), K("69")}}, {"8", {K("120"), K("9.60")}}}},
      {2700004, {{"23", {K("640"), K("147.20")}}}},
      {2700005, {{"23", {K("350"), K("80.50")}}}},
      {2700006, {{"5", {K("210"), K("10.50")}}}},
      {2700007, {{"23", {K("-200"), K("-46")}}}},
      {2700008, {{"23", {K("-100"), K("-23")}}, {"8", {K("100"), K("8")}}}},
      {2700009, {{"oo", {K("2500"), K("0")}}}},
      {2700010, {{"5", {K("400"), K("20")}}, {"8", {K("100"), K("8")}}, {"zw", {K("150"), K("0")}}}},
      {2700034, {{"oo", {K("3100"), K("0")}}}},  // a reverse-charge purchase: its VAT is the buyer's
  };
  for (const auto& [id, komorki] : oczekiwane) {
    SCOPED_TRACE(id);
    const auto l = linie.find(Numer(id));
    ASSERT_NE(l, linie.end());
    EXPECT_EQ(KomorkiLinii(l->second), komorki);
  }
  EXPECT_EQ(linie.count(Numer(2700002)), 0u) << "paid in full in January";
  // The rate-change correction: net 0, its VAT printed.
  const auto& korekta = linie.at(Numer(2700008));
  EXPECT_EQ(Kwota(korekta["RAP:WARTOSCNETTO"]), Decimal());
  EXPECT_EQ(Kwota(korekta["RAP:WARTOSCVAT"]), K("-15"));
  // The buyer who is no VAT payer by PESEL, the three-line name on a continuation line.
  EXPECT_EQ(linie.at(Numer(2700003))["RAP:NAZWAKON"].rfind("79041512344 Katarzyna Wrona", 0), 0u);
  EXPECT_EQ(linie.at(Numer(2700001))["RAP:DATASTR"], "05.02.24 05.02.24");
  const auto ciagi = kvtest::PasmaONazwie(kvtest::PasmaRejestru(slad), "POZYCJAACD");
  EXPECT_FALSE(ciagi.empty());
  for (const auto& c : ciagi) EXPECT_LE(utf8::Length(c["RAP:ADRESKONTRAHENTACD"]), 45u);
  LinieSumujaSie();
  const auto pasma = kvtest::PasmaRejestru(slad);
  EXPECT_EQ(pasma[1]["OPISPROMPT"], "Firma:\nMagazyn:\nZakres dat:\nKontrahent:");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr sprzedaży");

  // February: half of the two-rate invoice, 30 % of the one paid in part; the 180th day of 1 March
  // is not February's.
  UstawOkres(kLuty);
  Wariant(10);
  ASSERT_EQ(Drukuj(10), 1);
  const auto luty = Linie();
  EXPECT_EQ(KomorkiLinii(luty.at(Numer(2700001))),
            (Komorki{{"23", {K("600"), K("138")}}, {"8", {K("225"), K("18")}}}));
  EXPECT_EQ(KomorkiLinii(luty.at(Numer(2700005))), (Komorki{{"23", {K("150"), K("34.50")}}}));
  EXPECT_EQ(luty.count(Numer(2700006)), 0u);
  LinieSumujaSie();
}

// December 2012, by the rules before 2013: the settled one left out, the unsettled one of September
// whole, the part paid, the advance invoice by its sale date.
TEST_F(RejestrMP, DecemberOf2012) {
  UstawOkres(kGrudzien2012);
  Wariant(10);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto linie = Linie();
  using Komorki = std::map<std::string, std::pair<Decimal, Decimal>>;
  EXPECT_EQ(linie.count(Numer(2700011)), 0u);
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700012))), (Komorki{{"23", {K("450"), K("103.50")}}, {"8", {K("90"), K("7.20")}}}));
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700013))), (Komorki{{"23", {K("400"), K("92")}}}));
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700014))), (Komorki{{"23", {K("2000"), K("460")}}}));
  EXPECT_EQ(linie.size(), 3u);
  LinieSumujaSie();
  // One select, no settlement joined, no 180-day rule.
  const auto glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_EQ(glowne[0].find("vat_czynny"), std::string::npos);
  EXPECT_EQ(glowne[0].find("ROZRACHUNEK_MAG_V"), std::string::npos);

  // The purchases settled within December 2012, whole.
  Wariant(9);
  ASSERT_EQ(Drukuj(9), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto zakupy = Linie();
  ASSERT_EQ(zakupy.size(), 1u);
  EXPECT_EQ(KomorkiLinii(zakupy.at(Numer(2700033))), (Komorki{{"23", {K("620"), K("142.60")}}}));
}

// TrybWewnetrzne picks the kinds: 0 sales and reverse-charge purchases, 1 sales, 2 reverse-charge
// purchases, 3 the sales under reverse charge (the editor's fourth choice), each as sent.
TEST_F(RejestrMP, TheKindsOfDocumentsByTrybWewnetrzne) {
  struct Przypadek {
    const char* tryb;
    const char* warunek;
    bool sprzedaz, zakupOdwrotny, sprzedazOdwrotna;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"0", " and (a.TYP_DOKUMENTU in ('s','ks') or a.TYP_DOKUMENTU in ('z','kz') and a.odwrotny=1)", true, true,
            true},
           {"1", " and (a.TYP_DOKUMENTU in ('s','ks'))", true, false, true},
           {"2", " and (a.TYP_DOKUMENTU in ('z','kz') and a.odwrotny=1)", false, true, false},
           {"3", " and (a.TYP_DOKUMENTU in ('s','ks') and a.odwrotny=1)", false, false, true},
       }) {
    SCOPED_TRACE(p.tryb);
    Wariant(10, {{"TrybWewnetrzne", p.tryb}});
    automation::Script script;
    Sent();
    ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
    const auto glowne = Sent("select distinct a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER");
    ASSERT_EQ(glowne.size(), 1u);
    EXPECT_NE(glowne[0].find(std::string(p.warunek) + " and (r.id_rozrachunku in ( select ID_ROZRACHUNKU from "
                                                      "ROZLICZENIE_MAG_V roz where roz.DATA_ROZLICZENIA between " +
                             std::to_string(kMarzec.od) + " and " + std::to_string(kMarzec.doDnia) +
                             ")  or (kon.vat_czynny=0 and (a.DATA_SPRZEDAZY+180) between " +
                             std::to_string(kMarzec.od) + " and " + std::to_string(kMarzec.doDnia) + ")) order by"),
              std::string::npos)
        << glowne[0];
    const auto linie = Linie();
    EXPECT_EQ(linie.count(Numer(2700001)) == 1, p.sprzedaz);
    EXPECT_EQ(linie.count(Numer(2700034)) == 1, p.zakupOdwrotny);
    EXPECT_EQ(linie.count(Numer(2700009)) == 1, p.sprzedazOdwrotna);
  }
}

// FormyPlatnosci: 1 the lines, the forms and the totals; 2 the forms and the totals without lines,
// the document captions hidden; 3 the totals alone. The forms add up to the totals.
TEST_F(RejestrMP, ThePaymentFormBands) {
  struct Przypadek {
    const char* formy;
    bool linie, formyPasma;
  };
  for (const auto& p : std::vector<Przypadek>{{"1", true, true}, {"2", false, true}, {"3", false, false}}) {
    SCOPED_TRACE(p.formy);
    Wariant(10, {{"FormyPlatnosci", p.formy}, {"DrukujFormePlatnosci", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
    const auto pasma = kvtest::PasmaRejestru(slad);
    EXPECT_EQ(kvtest::PasmaONazwie(pasma, "POZYCJAA").empty(), !p.linie);
    const auto formy = kvtest::PasmaONazwie(pasma, "PODSUMOWANIEB");
    EXPECT_EQ(formy.empty(), !p.formyPasma);
    const auto razem = kvtest::PasmaONazwie(pasma, "PODSUMOWANIEA");
    ASSERT_EQ(razem.size(), 1u);
    if (p.formyPasma) {
      std::set<std::string> nazwy;
      Decimal vat;
      for (const auto& f : formy) {
        nazwy.insert(f["QS_FORMA"]);
        vat += Kwota(f["QS_VAT"]);
      }
      EXPECT_EQ(nazwy, (std::set<std::string>{"gotówka", "karta płatnicza", "przelew 14 dni"}));
      EXPECT_EQ(vat, Kwota(razem[0]["S_VAT"]));
    }
    const auto naglowek = kvtest::PasmaONazwie(pasma, "NAGLOWEKA");
    ASSERT_EQ(naglowek.size(), 1u);
    EXPECT_EQ(naglowek[0]["NAPISNAZWY"], std::string(p.formy) == "1" ? "Nazwa płatnika, Numer NIP" : "XXXXXXXXXX");
  }
}

// Rate columns: the 11th code gets its amounts (every one of the 20 is matched); typed codes lose
// their blanks; no codes send no check with an empty list; an empty list typed is refused.
TEST_F(RejestrMP, TheRateColumns) {
  Wariant(10, {{"StawkiVat", "2"}, {"Stawki", "a,b,c,d,e,f,g,h,i, 8, 23"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  EXPECT_EQ(Kody(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "8", "23"}));
  const auto l = Linie().at(Numer(2700001));
  EXPECT_EQ(Kwota(l["RAP:NETTOA[11]"]), K("600"));
  EXPECT_EQ(Kwota(l["RAP:VATA[10]"]), K("18"));
  EXPECT_EQ(Kwota(l["RAP:WARTOSCVAT"]), K("156"));
  const auto komunikaty = Komunikaty(script);
  EXPECT_NE(std::find(komunikaty.begin(), komunikaty.end(),
                      "Na rejestrze istnieją dokumenty,\nktórych stawki VAT na pozycjach są\ninne niż wybrane w wariancie "
                      "wydruku!"),
            komunikaty.end())
      << ::testing::PrintToString(komunikaty);

  Wariant(10, {{"StawkiVat", "3"}});
  Sent();
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_TRUE(Kody().empty());
  for (const auto& s : Sent()) EXPECT_EQ(s.find("not in ()"), std::string::npos) << s;

  for (auto [raport, tekst] : {std::pair{10, "Proszę wpisać stawki VAT w wariancie wydruku!"},
                               std::pair{9, "Proszę wpisać stawki vat w wariancie wydruku!"}}) {
    Wariant(raport, {{"StawkiVat", "2"}, {"Stawki", " "}});
    automation::Script pusty;
    EXPECT_EQ(Drukuj(raport), 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_EQ(Komunikaty(pusty), std::vector<std::string>{tekst});
  }
}

// The access filter reaches a document that enters by the 180-day rule as one that enters by a
// payment; the portrait page moves the date 3450 to the left.
TEST_F(RejestrMP, TheAccessFilterAndThePortraitPage) {
  kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "a.ID_KONTRAHENTA <> 2700004";
  Wariant(10);
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  auto linie = Linie();
  EXPECT_EQ(linie.count(Numer(2700004)), 0u);  // 180th day, buyer filtered out
  EXPECT_EQ(linie.count(Numer(2700006)), 0u);
  EXPECT_EQ(linie.count(Numer(2700003)), 1u);
  EXPECT_NE(kvtest::PasmaRejestru(slad)[1]["OPISPROMPT"].find("UWAGA:"), std::string::npos);
  kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";

  Wariant(10, {{"Orientacja", "1"}});
  ASSERT_EQ(Drukuj(10), 1);
  ASSERT_FALSE(strony.empty());
  EXPECT_LT(strony.page(0).width, strony.page(0).height);
  EXPECT_NE(slad.find("tekst NAPISWYDRUKOWANO 6300,"), std::string::npos);  // 9600 - 3450 + 150
  LinieSumujaSie();
}

// The cash-method purchase register of March: the part paid in the period per rate, a document
// issued in it and unpaid printed with zeros, a January one paid in March whole; the lines add up.
TEST_F(RejestrMP, ThePurchasesOfMarch) {
  Wariant(9);
  automation::Script script;
  ASSERT_EQ(Drukuj(9), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto linie = Linie();
  using Komorki = std::map<std::string, std::pair<Decimal, Decimal>>;
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700031))), (Komorki{{"23", {K("450"), K("103.50")}}, {"8", {K("125"), K("10")}}}));
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700036))), (Komorki{{"8", {K("530"), K("42.40")}}}));
  EXPECT_EQ(KomorkiLinii(linie.at(Numer(2700032))), Komorki{});
  EXPECT_EQ(Kwota(linie.at(Numer(2700032))["RAP:WARTOSCNETTO"]), K("380"));
  EXPECT_EQ(linie.count(Numer(2700035)), 0u);  // January's
  EXPECT_EQ(linie.at(Numer(2700031))["RAP:NAZWAKON"], "7773012345 Hurtownia Elektryczna Lumen Sp. z o.o.");
  EXPECT_EQ(linie.at(Numer(2700031))["RAP:DATASTR"], "01.02.24 14.03.24");
  const auto pasma = kvtest::PasmaRejestru(slad);
  EXPECT_TRUE(kvtest::PasmaONazwie(pasma, "POZYCJAACD").empty());
  EXPECT_TRUE(kvtest::PasmaONazwie(pasma, "PODSUMOWANIEB").empty());
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr zakupu VAT");
  LinieSumujaSie();
}

// The purchase register refuses a user without the right to purchase prices in the current
// warehouse (user 3 has it in warehouse 1 only).
TEST_F(RejestrMP, ThePurchaseRegisterNeedsTheRight) {
  GLO.ID_UZYTKOWNIKA = 3;
  Wariant(9);
  automation::Script script;
  EXPECT_EQ(Drukuj(9), 2);
  EXPECT_EQ(wydrukow, 0);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Brak uprawnień na oglądanie cen zakupu!"});
}

// Launched from a host list: the purchases of the list's filter within the company, no period
// condition (the period decides the amounts); an empty filter lists the company's purchases. The
// sales register keeps its payment fragment and takes the list's filter.
TEST_F(RejestrMP, TheListLaunch) {
  kelda::SetGlobal("PRL:KONTEKST", "KT_FZ");
  Wariant(9);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(9), 1) << ::testing::PrintToString(Komunikaty(script));
  auto glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_OTRZYMANIA");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" where  a.TYP_DOKUMENTU in ('z','kz') and   a.TRYBREJESTRACJI = 0 and a.ID_MAGAZYNU=27 "
                           "and a.id_firmy=2 order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"),
            std::string::npos)
      << glowne[0].substr(glowne[0].find(" where "));
  auto linie = Linie();
  EXPECT_EQ(linie.count(Numer(2700035)), 1u);  // January's, with nothing in March
  EXPECT_EQ(linie.count(Numer(2700033)), 1u);  // 2012's
  EXPECT_EQ(std::stoll(Value("select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 2 and TYP_DOKUMENTU = 'z'")),
            static_cast<long long>(linie.size()));

  kelda::SetGlobal("PRL:FILTR", "DOKH:ID_KONTRAHENTA = 2700022");
  Wariant(9);
  ASSERT_EQ(Drukuj(9), 1) << ::testing::PrintToString(Komunikaty(script));
  for (const auto& [numer, l] : Linie()) EXPECT_EQ(l["RAP:NAZWAKON"].find("Złomex"), 11u) << numer;

  kelda::SetGlobal("PRL:KONTEKST", "KT_FV");
  kelda::SetGlobal("PRL:FILTR", "DOKH:ID_KONTRAHENTA = 2700005");
  Wariant(10);
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  linie = Linie();
  EXPECT_EQ(linie.count(Numer(2700009)), 1u);
  EXPECT_EQ(linie.count(Numer(2700001)), 0u);
  for (const auto& [numer, l] : linie) EXPECT_NE(l["RAP:NAZWAKON"].find("Energo-Serwis"), std::string::npos) << numer;
}

}  // namespace
}  // namespace kv
