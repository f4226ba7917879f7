// The body of the WNT invoice (reports 48 and 65): the positions' statements as sent, a position's
// and a cost's values, and the traces of the demo invoices: the VAT table adding up to the amount
// due in figures and words, the rate line, the tax points, the lines under the positions, the costs,
// the weights, the closing sections, and the statements whose failure ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/wnt_invoice_demo.h"
#include "invoices/fakturawnt.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/words.h"
#include "sales/faktury_testowe.h"

namespace kv {
namespace {

using namespace productdb;
using faktury_testowe::Kwota;

bool Zawiera(const std::string& tekst, const std::string& czesc) { return tekst.find(czesc) != std::string::npos; }

TEST(FakturaWNTPozycje, StatementAsSent) {
  ParametryPozycjiWNT p;
  p.idDokumentu = 4800016;
  p.walutowy = true;
  p.drukujIKat = 1;
  p.drukujPKW_SWW = 2;
  p.sortowanie = "wg porządku dodawania";
  EXPECT_EQ(ZapytaniePozycjiWNT(p),
            "select a.NAZWA, a.kod_cn, round(pf.ILOSC,4), p.JEDNOSTKA,pf.cena_netto_wal,pf.cena_brutto_wal, pf.RABAT, "
            "p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, 0,p.ID_POZ_DOK_MAG, p.data_waznosci, p.nr_serii, "
            "p.rodzaj_pozycji, pf.wartosc_netto_wal,pf.wartosc_brutto_wal,pf.wartosc_netto,pf.wartosc_brutto,"
            "pf.data_vat,pf.rodzaj_artykulu,pf.przelicznik_wal_vat,a.jed_wagi,a.waga,pf.przelicznik from  "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, pozycja_faktury_v pf, ARTYKUL a where  p.ID_ARTYKULU=a.ID_ARTYKULU and "
            "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.ID_DOK_HANDLOWEGO=4800016 order by p.id_poz_dok_mag");
  p.grupowanie = true;
  p.nazwyKontrahenta = true;
  p.idKontrahenta = 4800001;
  p.idGrupy = 7;
  p.walutowy = false;
  p.drukujPKW_SWW = 0;
  p.sortowanie = "wg lokalizacji";
  const std::string n = faktura::kNazwaKontrahenta, i = faktura::kIndeksKontrahenta;
  EXPECT_EQ(ZapytaniePozycjiWNT(p),
            "select " + n + ", a.PKWIU, sum(round(pf.ILOSC,4)), p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, pf.RABAT, "
            "p.KOD_VAT, " + i + ", a.NAZWA2, p.OPIS, 0,0, p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, "
            "sum(pf.wartosc_netto_wal),sum(pf.wartosc_brutto_wal),sum(pf.wartosc_netto),sum(pf.wartosc_brutto),"
            "pf.data_vat,pf.rodzaj_artykulu,pf.przelicznik_wal_vat,a.jed_wagi,a.waga,pf.przelicznik from  "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON "
            "(ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 7 and ci.sprzedaz_zakup=1) LEFT OUTER JOIN "
            "CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 4800001 and "
            "ck.sprzedaz_zakup=1)  where  p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
            "p.ID_DOK_HANDLOWEGO=4800016 group by " + n + ", a.PKWIU, p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
            "pf.RABAT, p.KOD_VAT, " + i + ", a.NAZWA2, p.OPIS, p.data_waznosci, p.nr_serii, p.rodzaj_pozycji," + i +
            ",a.indeks_handlowy,pf.data_vat,pf.rodzaj_artykulu,pf.przelicznik_wal_vat,a.jed_wagi,a.waga,"
            "pf.przelicznik,a.lokalizacja order by a.lokalizacja");
}

TEST(FakturaWNTPozycje, SymbolIndexGroupingAndOrderOfTheStatement) {
  struct Przypadek {
    int symbol, indeks;
    bool grupowanie, kontrahent;
    int nieDrukujNazwyCD;
    const char* sortowanie;
    std::vector<std::string> ma, nieMa;
  };
  const std::string n = faktura::kNazwaKontrahenta, i = faktura::kIndeksKontrahenta;
  const std::string kId = "p.id_poz_dok_mag ";  // the id anywhere but in the join ("p.id_poz_dok_mag=")
  const Przypadek przypadki[] = {
      {0, 0, false, false, 0, "wg nazwy", {" a.PKWIU,", "a.INDEKS_KATALOGOWY,", " order by a.nazwa,a.NAZWA2,p.id_poz_dok_mag"}, {"group by"}},
      {1, 2, false, false, 1, "wg nazwy", {" a.SWWKU,", "a.INDEKS_HANDLOWY,", " order by a.nazwa,p.id_poz_dok_mag"}, {",a.NAZWA2"}},
      {3, 3, false, false, 0, "wg indeksu handlowego", {" a.kod_cn,", "a.KOD_KRESKOWY,", " order by a.indeks_handlowy,p.id_poz_dok_mag"}, {}},
      {2, 1, false, true, 0, "wg indeksu katalogowego", {" order by " + i + ",p.id_poz_dok_mag", "ck.sprzedaz_zakup=1"}, {}},
      {2, 2, false, true, 0, "wg nazwy", {" order by " + n + ",a.NAZWA2,p.id_poz_dok_mag"}, {}},
      {2, 1, false, false, 0, "wg lokalizacji", {" order by a.lokalizacja,p.id_poz_dok_mag"}, {"group by"}},
      // Grouped: no position id anywhere, the order of adding by name.
      {2, 1, true, false, 0, "wg porządku dodawania", {", 0,0,", " order by a.nazwa,a.NAZWA2"}, {kId}},
      {2, 1, true, false, 1, "wg porządku dodawania", {" order by a.nazwa"}, {kId, "order by a.nazwa,"}},
      {2, 1, true, false, 0, "wg indeksu katalogowego", {" order by a.indeks_katalogowy"}, {kId}},
      {2, 1, true, false, 0, "wg lokalizacji", {",a.lokalizacja order by a.lokalizacja"}, {kId}},
      // The editor's barcode order is the order of adding; grouped, by name (never the id it lacks).
      {2, 1, false, false, 0, "wg kodu kreskowego", {" order by p.id_poz_dok_mag"}, {"kod_kreskowy"}},
      {2, 1, true, false, 0, "wg kodu kreskowego", {" order by a.nazwa,a.NAZWA2"}, {kId, "kod_kreskowy"}},
      {2, 1, true, true, 0, "", {" order by " + n + ",a.NAZWA2"}, {kId}},
  };
  for (const auto& c : przypadki) {
    ParametryPozycjiWNT p;
    p.idDokumentu = 1;
    p.drukujPKW_SWW = c.symbol;
    p.drukujIKat = c.indeks;
    p.grupowanie = c.grupowanie;
    p.nazwyKontrahenta = c.kontrahent;
    p.nieDrukujNazwyCD = c.nieDrukujNazwyCD;
    p.sortowanie = c.sortowanie;
    const std::string sql = ZapytaniePozycjiWNT(p);
    SCOPED_TRACE(sql);
    for (const auto& m : c.ma) EXPECT_TRUE(Zawiera(sql, m)) << m;
    for (const auto& m : c.nieMa) EXPECT_FALSE(Zawiera(sql, m)) << m;
    EXPECT_EQ(Zawiera(sql, " group by "), c.grupowanie);
    EXPECT_EQ(Zawiera(sql, ",p.ID_POZ_DOK_MAG") || Zawiera(sql, "p.id_poz_dok_mag ") ||
                  sql.ends_with("p.id_poz_dok_mag"),
              !c.grupowanie);
    EXPECT_EQ(Zawiera(sql, "sum(pf.wartosc_netto_wal)"), c.grupowanie);
  }
}

class FakturaWNTCialo : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(48, "Standardowy");
  }
  void TearDown() override {
    sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
    WydrukSprzedazy::TearDown();
  }
  int DrukujWNT(double id, int raport = 48) { return Drukuj(id, raport); }
};

// A position's and a cost's values (the VAT rates of the database give the other pricing).
TEST_F(FakturaWNTCialo, RowValues) {
  struct Przypadek {
    const char* nazwa;
    DaneWierszaWNT d;
    bool wgNetto, walutowy;
    WierszWNT w;
  };
  auto D = [](const char* t) { return Decimal::Parse(t).value(); };
  const Przypadek przypadki[] = {
      // A markup rounded to 0.0001; the net in the currency; the other-pricing price gross.
      {"narzut", {D("3"), D("0.0833"), D("0.1025"), D("3"), D("0.26"), D("1.12"), D("1.38"), "23"}, true, true,
       {D("3"), D("0.0833"), D("0.0858"), D("0.1056"), D("0.26"), D("0.26"), D("1.38"), D("0.1056"), "brutto"}},
      // A return: the quantity negative; the net of a PLN "FZUE" from the PLN column.
      {"zwrot", {D("4"), D("12.50"), D("15.38"), D("0"), D("0"), D("-50.00"), D("-61.50"), "23", true}, true, false,
       {D("-4"), D("12.50"), D("12.50"), D("15.38"), D("-50.00"), D("-11.50"), D("-61.50"), D("15.38"), "brutto"}},
      // Gross pricing: the price before the markup is the gross one, the other-pricing one net.
      {"brutto", {D("2"), D("100"), D("123"), D("-10"), D("180"), D("774.90"), D("953.13"), "23"}, false, true,
       {D("2"), D("123"), D("110.7"), D("110.7"), D("180"), D("178.23"), D("953.13"), D("90"), "netto"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const WierszWNT w = ObliczWierszWNT(p.d, p.wgNetto, p.walutowy);
    EXPECT_EQ(w.ilosc, p.w.ilosc);
    EXPECT_EQ(w.cenaPrzedNarzutem, p.w.cenaPrzedNarzutem);
    EXPECT_EQ(w.cenaNetto, p.w.cenaNetto);
    EXPECT_EQ(w.cenaBruttoPoNarzucie, p.w.cenaBruttoPoNarzucie);
    EXPECT_EQ(w.netto, p.w.netto);
    EXPECT_EQ(w.vatPln, p.w.vatPln);
    EXPECT_EQ(w.bruttoPln, p.w.bruttoPln);
    EXPECT_EQ(w.cenaNB, p.w.cenaNB);
    EXPECT_EQ(w.opisCenyNB, p.w.opisCenyNB);
  }
}

TEST_F(FakturaWNTCialo, CostValuesInPln) {
  auto D = [](const char* t) { return Decimal::Parse(t).value(); };
  struct Przypadek {
    const char* nazwa;
    bool wgNetto, wPln;
    KosztWNT k;
  };
  // A cost of 180,00 net, 221,40 gross at 4,3108.
  const Przypadek przypadki[] = {
      {"netto", true, false, {D("775.94"), D("178.47"), D("954.41")}},
      {"brutto", false, false, {D("775.94"), D("178.47"), D("954.41")}},
      {"w PLN", true, true, {D("180"), D("41.40"), D("221.40")}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const KosztWNT k = ObliczKosztWNT(D("180"), D("221.40"), "23", D("4.3108"), p.wgNetto, p.wPln);
    EXPECT_EQ(k.nettoPln, p.k.nettoPln);
    EXPECT_EQ(k.vatPln, p.k.vatPln);
    EXPECT_EQ(k.bruttoPln, p.k.bruttoPln);
  }
}

// Every demo invoice: the VAT rows add up to "OGÓŁEM (PLN)", which is the amount due in figures and
// words; a currency invoice shows its rate.
TEST_F(FakturaWNTCialo, VatTableIsTheAmountDueOfEveryDemoInvoice) {
  for (const auto& d : DemoWNTInvoices()) {
    if (!d.options.empty()) continue;
    SCOPED_TRACE(static_cast<long long>(d.id));
    WariantDemo(d.report, d.variant.empty() ? "Standardowy" : std::string(d.variant));
    ASSERT_EQ(DrukujWNT(d.id, d.report), 1);
    const auto brutto = Teksty("VAT_BRUTTO");
    ASSERT_FALSE(brutto.empty());
    const Decimal razem = Kwota(Jeden("SUMA_VATBRUTTO"));
    EXPECT_EQ(Suma(brutto), razem);
    EXPECT_EQ(Suma(Teksty("VAT_VAT")), Kwota(Jeden("SUMA_VAT_VAT")));
    EXPECT_EQ(Jeden("STRING70"), "OGÓŁEM (PLN)");
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: " + faktura::Kwota(razem) + " PLN");
    EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE"), faktury_testowe::Przytnij("Słownie:" + sulrun::SLOWNIE(razem, "")));
    // The document's own totals are its VAT table's.
    EXPECT_EQ(Kwota(Value("select WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                          std::to_string(static_cast<long long>(d.id)))),
              razem);
    const bool walutowy = Value("select DOK_WAL from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                                std::to_string(static_cast<long long>(d.id))) == "1";
    const auto kurs = Teksty("OPISKURSU");
    if (walutowy) {
      ASSERT_EQ(kurs.size(), 1u);
      EXPECT_EQ(kurs[0].rfind("Wg kursu EUR z banku ", 0), 0u) << kurs[0];
    } else {
      EXPECT_TRUE(kurs.empty() || kurs[0].empty());
    }
  }
}

TEST_F(FakturaWNTCialo, RateLineTaxPointsAndTheirSource) {
  // One tax point with DrukujMomenty 2: no specification, the rate line with rate and day.
  ASSERT_EQ(DrukujWNT(kWnt2012), 1);
  EXPECT_TRUE(Teksty("MOMENT_OPIS").empty());
  EXPECT_EQ(Jeden("OPISKURSU"), "Wg kursu EUR z banku NBP 4,088200 z dnia 30.12.2012");
  ASSERT_EQ(DrukujWNT(kWnt2014Ebc), 1);
  EXPECT_EQ(Jeden("OPISKURSU"), "Wg kursu EUR z banku ECB 4,127600 z dnia 09.06.2014");
  // Two tax points: the specification with the rate of each, the caption without the rate; the
  // service's line under it.
  ASSERT_EQ(DrukujWNT(kWntDwaMomenty), 1);
  EXPECT_EQ(Teksty("MOMENT_OPIS"), (std::vector<std::string>{"29.01.2014 wg kursu 4,1845 z dnia 02.02.2014",
                                                              "31.01.2014 wg kursu 4,1845 z dnia 02.02.2014"}));
  EXPECT_EQ(Jeden("OPISKURSU"), "Wg kursu EUR z banku NBP");
  // Each tax point's VAT from its own sums: a grosz from the table's at most per row.
  const Decimal roznica = Suma(Teksty("MOMENT_BRUTTO")) - Kwota(Jeden("SUMA_VATBRUTTO"));
  EXPECT_LE(roznica < Decimal(0) ? -roznica : roznica, Decimal::Parse("0.02").value());
  EXPECT_EQ(Suma(Teksty("MOMENT_NETTO")), Suma(Teksty("VAT_NETTO")));  // both in the currency
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_NE(std::find(linie.begin(), linie.end(), "Data wykon. usługi:31.01.2014"), linie.end());
  EXPECT_NE(std::find(linie.begin(), linie.end(), "Data dostawy:29.01.2014"), linie.end());
  // Without the delivery dates a currency invoice still shows its rate.
  WariantDemo(48, "Standardowy", {{"NieDrukujDatyDostawy", "1"}, {"DrukujMomenty", "1"}});
  ASSERT_EQ(DrukujWNT(kWntDwaMomenty), 1);
  EXPECT_TRUE(Teksty("MOMENT_OPIS").empty());
  EXPECT_EQ(Jeden("OPISKURSU"), "Wg kursu EUR z banku NBP 4,184500 z dnia 02.02.2014");
  for (const auto& l : Teksty("LINIAOPISU")) EXPECT_EQ(l.find("Data "), std::string::npos) << l;
}

// The invoice of every section under the positions, with the variant "Ze specyfikacjami".
TEST_F(FakturaWNTCialo, LinesUnderPositionsCostsWeightsAndClosingSections) {
  WariantDemo(48, "Ze specyfikacjami");
  ASSERT_EQ(DrukujWNT(kWntSpecyfikacje), 1);
  // By location; the return negative; the costs numbered after the positions, the cost without VAT
  // effect left out.
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Teksty("ILOSC"), (std::vector<std::string>{"2500", "-4", "2", "40", "12,5", "1", "1"}));
  EXPECT_EQ(Teksty("SYMBOLPKWIU")[0], "7318 15 88");
  EXPECT_EQ(Jeden("STRINGKOSZTOWY"), "Inne składniki podstawy opodatkowania");
  EXPECT_FALSE(Ma("Ubezpieczenie"));
  EXPECT_TRUE(Ma("Transport z Monachium"));
  EXPECT_EQ(Teksty("CENANETTO")[2], "1 406,0000");  // 1480,00 less 5 %
  // The other-pricing price once for each position, never for a cost.
  EXPECT_EQ(Teksty("CENANB").size(), 6u);
  EXPECT_EQ(Teksty("OPISCENANB"), std::vector<std::string>(6, "brutto"));
  const auto linie = Teksty("LINIAOPISU");
  for (const char* l : {"06.07.2025 S-2024/118", "01.06.2026 L-0624-33", "KT-88412"})
    EXPECT_NE(std::find(linie.begin(), linie.end(), faktury_testowe::Przytnij(std::string(l))), linie.end()) << l;
  // The rows add up: positions and the cost in the totals row and in the VAT table.
  EXPECT_EQ(Suma(Teksty("NETTO")), Kwota(Jeden("SUMA_NETTO")));
  EXPECT_EQ(Suma(Teksty("NETTO")), Suma(Teksty("VAT_NETTO")));
  // Weights: a row per position, a unit counted in no total.
  EXPECT_EQ(Teksty("WQ:WAGA:2").size(), 6u);
  EXPECT_EQ(Jeden("OPISWAGI:2"), "Waga razem: 1.85 t 49.3 kg 52830 g");
  // The tax point of the costs is the document's.
  EXPECT_EQ(Suma(Teksty("MOMENT_NETTO")), Suma(Teksty("VAT_NETTO")));
  // Instance codes, pricing line, order numbers, quantities.
  EXPECT_TRUE(Ma("SP-8841,  SP-8842"));
  EXPECT_TRUE(Ma("KS2-240611-01"));
  EXPECT_TRUE(Ma("Dokument wyceniono w cenach: Netto"));
  EXPECT_TRUE(Ma("ZD 21/05/2024   MM-A-2024-0611"));
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "2559,5");
}

TEST_F(FakturaWNTCialo, CostsInPlnAndNetPricedCosts) {
  // Costs stated in PLN: as stated, no totals row, in the VAT table's PLN.
  ASSERT_EQ(DrukujWNT(kWntDlugaNazwa), 1);
  EXPECT_EQ(Teksty("BRUTTO_PLN"), (std::vector<std::string>{"23 322,33", "799,50", "147,60"}));
  EXPECT_TRUE(Teksty("SUMA_NETTO").empty());
  EXPECT_TRUE(Teksty("SUMA_BRUTTO").empty());
  EXPECT_TRUE(Teksty("STRING61").empty());
  EXPECT_EQ(Jeden("STRINGKOSZTOWY"), "Inne składniki podstawy opodatkowania (wartości w PLN)");
  EXPECT_EQ(Jeden("SUMA_VATNETTO"), "19 731,24");  // 4 410,00 EUR at 4,2996 and 770,00 PLN
  // A PLN invoice's costs at its own values, in the totals row.
  ASSERT_EQ(DrukujWNT(kWntPlnWewn), 1);
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Jeden("SUMA_NETTO"), "6 975,00");
  EXPECT_EQ(Jeden("SUMA_VATNETTO"), "6 975,00");
  EXPECT_EQ(Jeden("SUMA_VATBRUTTO"), "8 579,25");
}

TEST_F(FakturaWNTCialo, SixtyPositionsOverPagesUnderTheirCaption) {
  ASSERT_EQ(DrukujWNT(kWnt60Pozycji), 1);
  EXPECT_EQ(Teksty("LP").size(), 60u);
  EXPECT_GT(Teksty("STRING26").size(), 1u);  // the caption repeated on the next page
  EXPECT_EQ(Suma(Teksty("NETTO")), Kwota(Jeden("SUMA_NETTO")));
  EXPECT_EQ(Suma(Teksty("NETTO")), Suma(Teksty("VAT_NETTO")));
}

TEST_F(FakturaWNTCialo, SuppliersOwnNamesFromThePurchasePriceList) {
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Tak");
  WariantDemo(48, "Ze specyfikacjami");
  const int wynik = DrukujWNT(kWntSpecyfikacje);
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Nie");
  ASSERT_EQ(wynik, 1);
  EXPECT_TRUE(Ma("Schneckengetriebe SW-80"));
  EXPECT_TRUE(Ma("MM-SG-80"));
  EXPECT_TRUE(Ma("Sechskantschraube"));
  EXPECT_FALSE(Ma("Przekładnia"));
}

// The positions, the costs and the VAT table make the amount due: a failing statement ends the run,
// nothing printed, nothing locked; the host prints the invoice again once it is mended.
TEST_F(FakturaWNTCialo, AFailingStatementOfTheAmountsEndsTheRun) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  const std::string widokPozycji = Value("select sql from sqlite_master where type = 'view' and name = 'POZYCJA_FAKTURY_V'");
  const std::string widokVat = Value("select sql from sqlite_master where type = 'view' and name = 'INTER_DOKH_VAT_V'");
  ASSERT_FALSE(widokPozycji.empty());
  ASSERT_FALSE(widokVat.empty());
  struct Przypadek {
    const char* nazwa;
    double id;
    std::string psuj, napraw;
  };
  const Przypadek przypadki[] = {
      {"pozycje", kWntPlnWewn, "drop view POZYCJA_FAKTURY_V", widokPozycji},
      {"koszty", kWntPlnWewn, "alter table KOSZT_DOK_HANDL rename column BEZ_WPLYWU_NA_VAT to BEZ_WPLYWU_ODLOZONE",
       "alter table KOSZT_DOK_HANDL rename column BEZ_WPLYWU_ODLOZONE to BEZ_WPLYWU_NA_VAT"},
      {"tabela VAT", kWnt2013, "drop view INTER_DOKH_VAT_V", widokVat},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_HANDLOWEGO = " +
                 std::to_string(static_cast<long long>(p.id)));
    automation::Script script;
    Db().executeNative(p.psuj);
    const int wynik = DrukujWNT(p.id);
    Db().executeNative(p.napraw);
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
    EXPECT_EQ(Zablokowany(p.id), "0");
    EXPECT_EQ(DrukujWNT(p.id), 1);
    EXPECT_EQ(Zablokowany(p.id), "1");
  }
}

}  // namespace
}  // namespace kv
