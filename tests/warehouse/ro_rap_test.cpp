// The packaging settlement printed from the demo database through the KT dispatcher (report 54):
// the text traces of the demo settlements, grouping, the packaging figures, sort orders, the
// settlements of one invoice, the pricing bases, units, the variant's columns, the MW header, bad
// input and failing statements, fast and plain-text modes, and the PDF read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/packaging_demo.h"
#include "frame/output_step.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Klucze;
using kvtest::Przytnij;

// The demo: the settlement of an issue document, one without a settlement, the invoice of two, one
// to another warehouse; the positions of the first (two pallets of one price, pallets and boxes
// taken back, foil, drums, boxes issued).
constexpr double kRozliczenie = 5400001, kBezRozrachunku = 5400002, kGotowka = 5400003, kPrzelew = 5400004,
                 kDoKrakowa = 5400005, kWydanie = 5400011, kFaktura = 5400101;
constexpr double kPaleta10 = 5400002, kPaleta5 = 5400003, kFolia = 5400005, kSkrzynki20 = 5400008;

class DokumentRO : public kvtest::WydrukMagazynowyTest {
 protected:
  // The keys of the demo's "Standardowy".
  DokumentRO()
      : WydrukMagazynowyTest({{"Sortowanie", "wg porządku dodawania"}, {"DrukujUwagi", "1"}, {"DrukujPracownika", "1"},
                              {"PozycjeRozdzielajLinia", "1"}, {"NrSeriiDataWaznosci", "1"}, {"Wycena", "0"}}) {}
  int Drukuj(double id, std::uint8_t podglad = 0) { return Uruchom(54, id, podglad); }
  std::string Pole(const std::string& tabela, const std::string& pole, const std::string& klucz, double id) {
    return Value("select " + pole + " from " + tabela + " where " + klucz + " = " + Id(id));
  }
  // Sets a position's column for the length of a scope.
  struct Zmiana {
    DokumentRO& t;
    std::string tabela, pole, klucz, przedtem;
    double id;
    Zmiana(DokumentRO& test, std::string tab, std::string p, std::string k, double i, const std::string& wartosc)
        : t(test), tabela(std::move(tab)), pole(std::move(p)), klucz(std::move(k)), id(i) {
      przedtem = t.Pole(tabela, pole, klucz, id);
      Db().execute("update " + tabela + " set " + pole + " = " + wartosc + " where " + klucz + " = " + Id(id));
    }
    ~Zmiana() { Db().execute("update " + tabela + " set " + pole + " = ? where " + klucz + " = " + Id(id), {przedtem}); }
  };
  Zmiana Pozycja(double id, const std::string& pole, const std::string& wartosc) {
    return Zmiana(*this, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO", pole, "ID_POZ_DOK_MAG", id, wartosc);
  }
  Zmiana Dokument(double id, const std::string& pole, const std::string& wartosc) {
    return Zmiana(*this, "DOKUMENT_MAGAZYNOWY", pole, "ID_DOK_MAGAZYNOWEGO", id, wartosc);
  }
};

TEST_F(DokumentRO, SettlementOfAnIssueDocument) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kRozliczenie), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "ROZLICZENIE OPAKOWAŃ nr " + Numer(kRozliczenie));
  EXPECT_EQ(Jeden("DOKMRAP:DATA"), "20.05.2024");
  EXPECT_EQ(Jeden("NR_DOK_MAG"), Numer(kWydanie));
  EXPECT_EQ(Jeden("FORMA_DOK_MAG"), "przelew 14 dni");
  EXPECT_EQ(Jeden("TERMIN_DOK_MAG"), "03.06.2024");
  EXPECT_EQ(Jeden("MAG_OPIS"), "MG ( Magazyn główny )");
  EXPECT_EQ(Jeden("DOKMRAP:UWAGI"), "Rozliczenie opakowań zwrotnych do wydania towaru.");
  const std::string kontrahent = Pole("DOKUMENT_MAGAZYNOWY", "ID_KONTRAHENTA", "ID_DOK_MAGAZYNOWEGO", kRozliczenie);
  EXPECT_EQ(Jeden("KON:KOD_POCZTOWY"), Value("select KOD_POCZTOWY from KONTRAHENT where ID_KONTRAHENTA = " + kontrahent));
  EXPECT_EQ(Jeden("KON:MIEJSCOWOSC"), Value("select MIEJSCOWOSC from KONTRAHENT where ID_KONTRAHENTA = " + kontrahent));
  EXPECT_TRUE(Teksty("GODZINA").empty());
  EXPECT_TRUE(Teksty("GODZINA_STR").empty());
  EXPECT_TRUE(Teksty("IDKLIENTASTRING").empty());
  // Seven positions in six rows, the largest summed quantity first; each side of the packaging as
  // stored, the boxes taken back with their minus, the foil in kilograms with a decimal comma.
  EXPECT_EQ(Teksty("TOWAR"), (std::vector<std::string>{"Skrzynka plastikowa E2", "Paleta EUR 1200x800", "Paleta EUR 1200x800",
                                                       "Skrzynka plastikowa E2", "Folia stretch", "Bęben kablowy drewniany"}));
  EXPECT_EQ(Wiersze("WYDANO"), (std::vector<std::string>{"20", "15", "", "", "2,5", "2"}));
  EXPECT_EQ(Wiersze("PRZYJETO"), (std::vector<std::string>{"", "", "6", "-3", "", ""}));
  EXPECT_EQ(Teksty("WAR_NETTO"), (std::vector<std::string>{"370,00", "675,00", "-270,00", "-55,50", "31,00", "360,00"}));
  EXPECT_EQ(Jeden("SUMA_WYDANO"), "39,5");
  EXPECT_EQ(Jeden("SUMA_PRZYJETO"), "3");
  EXPECT_EQ(Suma(Teksty("PRZYJETO")), Kwota(Jeden("SUMA_PRZYJETO")));
  EXPECT_EQ(Suma(Teksty("WYDANO")), Kwota(Jeden("SUMA_WYDANO")));
  EXPECT_EQ(Kwota(Jeden("SUMA_PRZYJETO")), Kwota(Value("select sum(OPAKOWANIA_PRZYJETO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                                                          "where ID_DOK_MAGAZYNOWEGO = " + Id(kRozliczenie))));
  EXPECT_EQ(Kwota(Jeden("SUMA_WYDANO")), Kwota(Value("select sum(OPAKOWANIA_WYDANO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                                                        "where ID_DOK_MAGAZYNOWEGO = " + Id(kRozliczenie))));
  // The totals: the document's, and the sums of the rows.
  EXPECT_EQ(Jeden("NETTO"), "1110,50");
  EXPECT_EQ(Jeden("BRUTTO"), "1365,91");
  EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
  EXPECT_EQ(Suma(Teksty("WAR_BRUTTO")), Kwota(Jeden("BRUTTO")));
  // The pallets' description with its line break as a blank, the drums' batch.
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_NE(std::find(linie.begin(), linie.end(), "IPPC, do zwrotu w ciągu"), linie.end());
  EXPECT_NE(std::find(linie.begin(), linie.end(), "S: BK-2024-017"), linie.end());
  EXPECT_EQ(Teksty("DOSTAWA_DATA"), std::vector<std::string>{"31.12.2027"});
  EXPECT_EQ(Teksty("DOSTAWA_ILOSC"), std::vector<std::string>{"2"});
  EXPECT_EQ(Jeden("DANEPRACOWNIKA"), "Katarzyna Wiśniewska");
  EXPECT_EQ(GLO.SUBJECT.clip(), "ROZLICZENIE OPAKOWAŃ nr " + Numer(kRozliczenie));
  // The PDF's name: the title, "/" as "_".
  std::string nazwa = "ROZLICZENIE OPAKOWAŃ nr " + Numer(kRozliczenie);
  std::replace(nazwa.begin(), nazwa.end(), '/', '_');
  std::replace(nazwa.begin(), nazwa.end(), ' ', '_');
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), nazwa);
}

// Every section of the variant "Wszystkie sekcje": quantities, weights ("Razem: "), copy codes,
// locations, the contractor's number, the time, the extra fields after the positions.
TEST_F(DokumentRO, EverySection) {
  Wariant({{"DrukujOpisWyceny", "1"}, {"Lokalizacja", "1"}, {"DrukujSpecIlosci", "1"}, {"DrukujIdKlienta", "1"},
           {"DrukujKodyEgz", "1"}, {"DrukujWage", "1"}, {"DrukujGodzine", "1"}, {"PolaDodatkowe", "1100000000"},
           {"PrzedPoPozycjach", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kRozliczenie), 1);
  EXPECT_EQ(Jeden("GODZINA_STR"), "Godzina");
  EXPECT_EQ(Jeden("IDKLIENTASTRING").substr(0, 16), "Nr kontrahenta: ");
  EXPECT_EQ(Teksty("LINIALOKALIZACJI")[0], "R10-P1");
  EXPECT_EQ(Teksty("JEDN"), (std::vector<std::string>{"kg", "szt."}));
  EXPECT_EQ(Jeden("SPEC_SUMA_ILOSCI"), "48,5");
  EXPECT_EQ(Teksty("WQ:WAGA").size(), 6u);
  EXPECT_EQ(Jeden("OPISWAGI"), "Razem:  647,5 kg  43700 g");
  EXPECT_EQ(Jeden("KOL:INDEKS"), "OP-101");
  EXPECT_TRUE(Ma("PAL-EUR-0001,  PAL-EUR-0002"));
  EXPECT_TRUE(Ma("Kierowca: Marek Zieliński"));
  EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny rzeczywiste sprzedaży");
  // The extra fields come after the summaries, before the signatures.
  EXPECT_LT(slad.find("Specyfikacja wagowa"), slad.find("Kierowca: Marek Zieliński"));
  EXPECT_LT(slad.find("Kierowca: Marek Zieliński"), slad.find("pasmo PODPISY"));
  // The weights print only with their list: no total-only form.
  Wariant({{"DrukujWage", "2"}});
  ASSERT_EQ(Drukuj(kRozliczenie), 1);
  EXPECT_TRUE(Teksty("OPISWAGI").empty());
}

// Positions that agree in every grouped column print as one row with summed figures; the row's
// description, batches and copy codes are those of its first position. Positions that differ in
// any of those columns print apart.
TEST_F(DokumentRO, GroupingOfIdenticalPositions) {
  Db().execute("insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) values (5400099, " +
               Id(kPaleta5) + ", 'PAL-EUR-0099')");
  Wariant({{"DrukujKodyEgz", "1"}});
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
  }
  Db().execute("delete from KOD_EGZEMPLARZA where ID_KODU = 5400099");
  EXPECT_EQ(Teksty("LP").size(), 6u);
  EXPECT_EQ(Teksty("WYDANO")[1], "15");
  EXPECT_EQ(Teksty("WAR_NETTO")[1], "675,00");
  EXPECT_TRUE(Ma("PAL-EUR-0001,  PAL-EUR-0002"));
  EXPECT_FALSE(Ma("PAL-EUR-0099"));
  const auto partie = Sent("select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (");
  EXPECT_NE(std::find(partie.begin(), partie.end(),
                      "select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (" + Id(kPaleta10) + ",0)"),
            partie.end());
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_EQ(std::count(linie.begin(), linie.end(), "Palety z certyfikatem"), 1);

  struct Przypadek {
    const char* pole;
    const char* wartosc;
  };
  const Przypadek rozne[] = {{"CENA_NETTO", "46"},  {"RABAT", "-5"},          {"RABAT2", "-2"},   {"OPIS", "'inne'"},
                             {"KOD_VAT", "'8'"},    {"JEDNOSTKA", "'kpl.'"},  {"PRZELICZNIK", "2"},
                             {"NR_SERII", "'X1'"}, {"DATA_WAZNOSCI", "739000"}, {"RODZAJ_POZYCJI", "'P'"}};
  for (const auto& p : rozne) {
    SCOPED_TRACE(p.pole);
    const auto zmiana = Pozycja(kPaleta5, p.pole, p.wartosc);
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Teksty("LP").size(), 7u);
  }
}

// A packaging figure prints with its sign and a decimal comma, empty for 0; one of 9 characters or
// more prints in the small form (size 6, 15 below the unit's line), both of its row's; the sums
// follow the rows.
TEST_F(DokumentRO, PackagingFiguresAsPrinted) {
  struct Przypadek {
    const char* wydano;
    const char* przyjeto;
    std::string tekstWydano, tekstPrzyjeto;
    double rozmiar;
    int nizej;
  };
  const Przypadek przypadki[] = {
      {"0", "0", "", "", 8, 0},
      {"2.5", "0", "2,5", "", 8, 0},
      {"0", "-1.25", "", "-1,25", 8, 0},
      {"1.5", "0.75", "1,5", "0,75", 8, 0},
      {"12345.678", "0", "12345,678", "", 6, 15},
      {"1", "-1234.5678", "1", "-1234,5678", 6, 15},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.wydano) + "/" + p.przyjeto);
    const auto w = Pozycja(kFolia, "OPAKOWANIA_WYDANO", p.wydano);
    const auto r = Pozycja(kFolia, "OPAKOWANIA_PRZYJETO", p.przyjeto);
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    const auto towary = Teksty("TOWAR");
    const auto i = static_cast<std::size_t>(std::find(towary.begin(), towary.end(), "Folia stretch") - towary.begin());
    ASSERT_LT(i, towary.size());
    EXPECT_EQ(Wiersze("WYDANO")[i], p.tekstWydano);
    EXPECT_EQ(Wiersze("PRZYJETO")[i], p.tekstPrzyjeto);
    for (const char* pole : {"WYDANO", "PRZYJETO"}) {
      SCOPED_TRACE(pole);
      const auto e = WWierszach(pole)[i];
      if (e.tekst.empty()) continue;
      EXPECT_EQ(e.rozmiar, p.rozmiar);
      EXPECT_EQ(e.y - WWierszach("VAX2:P2")[i].y, p.nizej);
    }
    // The next row is back in the layout's form.
    EXPECT_EQ(WWierszach("WYDANO")[i + 1].rozmiar, 8);
    EXPECT_EQ(Suma(Teksty("WYDANO")), Kwota(Jeden("SUMA_WYDANO")));
    EXPECT_EQ(Suma(Teksty("PRZYJETO")), Kwota(Jeden("SUMA_PRZYJETO")));
    // The two sums measured together, by the longer.
    const bool dlugie = std::max(utf8::Length(Jeden("SUMA_WYDANO")), utf8::Length(Jeden("SUMA_PRZYJETO"))) >= 9;
    EXPECT_EQ(Elementy("SUMA_WYDANO")[0].rozmiar, dlugie ? 6 : 8);
  }
}

// The sort orders: the summed quantity by default and for a text of no sort, by name, and by an
// index that the rows do not print (ordered by its smallest value in each group).
TEST_F(DokumentRO, SortOrders) {
  struct Przypadek {
    const char* sortowanie;
    Klucze klucze;
    std::vector<std::string> pierwsze;  // the first three rows' names
  };
  const std::vector<std::string> domyslny = {"Skrzynka plastikowa E2", "Paleta EUR 1200x800", "Paleta EUR 1200x800"};
  const Przypadek przypadki[] = {
      {"", {}, domyslny},
      {"wg koloru", {}, domyslny},
      {"wg nazwy", {}, {"Bęben kablowy drewniany", "Folia stretch", "Paleta EUR 1200x800"}},
      {"wg indeksu katalogowego", {}, {"Paleta EUR 1200x800", "Paleta EUR 1200x800", "Bęben kablowy drewniany"}},
      {"wg indeksu handlowego", {{"DrukujIndeks", "0"}}, {"Paleta EUR 1200x800", "Paleta EUR 1200x800", "Bęben kablowy drewniany"}},
      {"wg indeksu katalogowego", {{"DrukujIndeks", "2"}}, {"Paleta EUR 1200x800", "Paleta EUR 1200x800", "Bęben kablowy drewniany"}},
      {"wg lokalizacji", {}, {"Paleta EUR 1200x800", "Paleta EUR 1200x800", "Bęben kablowy drewniany"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.sortowanie);
    Klucze k = p.klucze;
    k.push_back({"Sortowanie", p.sortowanie});
    Wariant(k);
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    const auto towary = Teksty("TOWAR");
    ASSERT_EQ(towary.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(towary.begin(), towary.begin() + 3), p.pierwsze);
  }
}

// Launched from an invoice: both settlements print, each whole from a page of its own with its own
// payment form, term, rows and totals.
TEST_F(DokumentRO, InvoiceWithTwoSettlements) {
  PRL.KONTEKST = "KT_FV_S";
  automation::Script script;
  ASSERT_EQ(Drukuj(kFaktura), 1);
  const auto tytuly = Elementy("NAGLOWEKDOKUMENTU");
  ASSERT_EQ(tytuly.size(), 2u);
  const double ro[] = {kGotowka, kPrzelew};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Przytnij(tytuly[i].tekst), "ROZLICZENIE OPAKOWAŃ nr " + Numer(ro[i]));
    EXPECT_EQ(tytuly[i].strona, static_cast<int>(i) + 1);
    EXPECT_EQ(Kwota(Teksty("NETTO")[i]), Kwota(Pole("DOKUMENT_MAGAZYNOWY", "WARTOSC_NETTO", "ID_DOK_MAGAZYNOWEGO", ro[i])));
  }
  EXPECT_EQ(Teksty("FORMA_DOK_MAG"), (std::vector<std::string>{"gotówka", "przelew 30 dni"}));
  EXPECT_EQ(Teksty("TERMIN_DOK_MAG"), (std::vector<std::string>{"24.05.2024", "23.06.2024"}));
  EXPECT_EQ(Teksty("SUMA_WYDANO"), (std::vector<std::string>{"3", "8"}));
  ASSERT_EQ(Elementy("SUMA_PRZYJETO").size(), 1u);  // none received on the first
  EXPECT_EQ(Jeden("SUMA_PRZYJETO"), "4");
  EXPECT_EQ(Elementy("SUMA_PRZYJETO")[0].strona, 2);
  // The payment form is read for each warehouse document, not for the invoice the run was given.
  const auto wyslane = Sent();
  std::vector<std::string> platnosci, liczba;
  for (const auto& w : wyslane) {
    if (w.rfind("select forma_platnosci", 0) == 0) platnosci.push_back(w);
    if (w.rfind("select count(1) from pozycja_dokumentu_magazynowego A where ", 0) == 0) liczba.push_back(w);
  }
  ASSERT_EQ(platnosci.size(), 2u);
  EXPECT_NE(platnosci[0].find("id_nag_dok_m=" + Id(kGotowka)), std::string::npos) << platnosci[0];
  EXPECT_NE(platnosci[1].find("id_nag_dok_m=" + Id(kPrzelew)), std::string::npos) << platnosci[1];
  // The progress counts the positions of the invoice.
  EXPECT_EQ(liczba, std::vector<std::string>{"select count(1) from pozycja_dokumentu_magazynowego A where "
                                             "A.ID_DOK_HANDLOWEGO=" + Id(kFaktura)});
}

TEST_F(DokumentRO, WithoutASettlementOrRelatedDocument) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kBezRozrachunku), 1);
  for (const char* pole : {"FORMA_DOK_MAG", "TERMIN_DOK_MAG", "NR_DOK_MAG"}) EXPECT_TRUE(Teksty(pole).empty()) << pole;
  EXPECT_EQ(Jeden("DODOKUMENTU_STR"), "Do dokumentu");
  EXPECT_EQ(Jeden("FORMA_STR"), "Forma płatności");
  // A related id of no document leaves the number empty.
  const auto z = Dokument(kBezRozrachunku, "ID_RO", "987654");
  ASSERT_EQ(Drukuj(kBezRozrachunku), 1);
  EXPECT_TRUE(Teksty("NR_DOK_MAG").empty());
  EXPECT_EQ(Sent("select numer from dokument_magazynowy where id_dok_magazynowego=987654").size(), 1u);
}

// The pricing bases: the document's own totals at sale prices (even when the rows sum to another
// amount), the catalogue price, purchase values, no prices at all.
TEST_F(DokumentRO, PricingBasesAndTotals) {
  {
    SCOPED_TRACE("ceny sprzedaży");
    const auto z = Dokument(kRozliczenie, "WARTOSC_NETTO", "1111.11");
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Jeden("NETTO"), "1111,11");
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota("1110,50"));
  }
  {
    SCOPED_TRACE("kartoteka");
    Wariant({{"Wycena", "2"}, {"IdCeny", "2"}, {"DrukujOpisWyceny", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "16,65");  // 90 % of 18.50
    EXPECT_EQ(Teksty("WAR_NETTO")[0], "333,00");
    EXPECT_EQ(Teksty("WAR_NETTO")[2], "-243,00");  // pallets taken back at 40.50
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
    EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny sprzedaży z kartoteki");
    EXPECT_FALSE(Sent("select a.nazwa").empty());
    for (const auto& s : Sent("select a.nazwa")) EXPECT_NE(s.find(" CENA_ARTYKULU ca "), std::string::npos) << s;
  }
  {
    SCOPED_TRACE("wartości zakupu");
    Wariant({{"Wycena", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Teksty("WAR_NETTO")[1], "570,00");  // the two pallet positions: 15 at 38.00
    EXPECT_EQ(Teksty("CENA_NETTO")[1], "38,00");
    EXPECT_EQ(Teksty("VAX2:P3")[1], "--");
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
  }
  {
    SCOPED_TRACE("bez cen");
    Wariant({{"Wycena", "3"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    for (const char* pole : {"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO", "NETTO_STR",
                             "CENAN_STR", "PLN_STR", "DOSTAWA_ILOSC"})
      EXPECT_TRUE(Teksty(pole).empty()) << pole;
    // The middle columns move right by 2600, the name widens by as much, the table narrows by 200;
    // the packaging stays.
    EXPECT_EQ(Elementy("WYDANO")[0].x, 394 + 4054 + 2600);
    EXPECT_EQ(Elementy("VAX2:P3")[0].x, 394 + 4540 + 2600);
    EXPECT_EQ(Elementy("TOWAR")[0].w, 1650 + 2600);
    EXPECT_EQ(Elementy("BOX1")[0].w, 7280);
    EXPECT_EQ(Elementy("BOX11:6")[0].w, 7280);
    EXPECT_EQ(Jeden("SUMA_WYDANO"), "39,5");
    for (const auto& e : Elementy("VAX2:P3")) EXPECT_LE(e.x + e.w, 394 + 7280);
    EXPECT_EQ(Teksty("TOWAR")[4], "Folia stretch wielokrotnego użytku");  // names of 50 characters a line
  }
}

// Units: the boxes in their sale unit of five; no factor of 0 fails: the converted figure is 0.
TEST_F(DokumentRO, UnitsAndZeroFactors) {
  {
    Wariant({{"Jednostki", "2"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Teksty("VAX2:P2")[0], "kpl.");
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "92,50");
    EXPECT_EQ(Teksty("WAR_NETTO")[0], "370,00");
    EXPECT_EQ(Wiersze("WYDANO")[0], "20");  // the packaging is counted as stored
  }
  struct Przypadek {
    const char* nazwa;
    std::string jednostki;
    bool przelicznikPozycji;  // else the sale unit's factor is 0
  };
  const Przypadek zera[] = {{"jednostka podstawowa", "1", true}, {"jednostka sprzedaży", "2", true},
                            {"przelicznik sprzedaży", "2", false}};
  for (const auto& p : zera) {
    SCOPED_TRACE(p.nazwa);
    auto z = p.przelicznikPozycji ? Pozycja(kSkrzynki20, "PRZELICZNIK", "0")
                                  : Zmiana(*this, "JEDNOSTKA", "PRZELICZNIK", "ID_JEDNOSTKI", 5400101, "0");
    Wariant({{"Jednostki", p.jednostki}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "0,00");
    EXPECT_EQ(Teksty("WAR_NETTO")[0], "0,00");
    EXPECT_EQ(Teksty("WAR_NETTO")[1], "675,00");  // the other rows as they were
  }
}

// The variant's columns and captions: the identifier and symbol captions, the identifier under the
// name, the remarks left out.
TEST_F(DokumentRO, ColumnsAndCaptionsOfTheVariant) {
  struct Przypadek {
    std::string indeks, symbol;
    std::string naglowekIndeksu, naglowekSymbolu, pierwszy;
    double rozmiar;
  };
  const Przypadek przypadki[] = {{"0", "0", "Nr katalogowy", "sww/ku", "OP-103", 8},
                                 {"1", "1", "Nr handlowy", "pkwiu", "H54209", 8},
                                 {"2", "2", "Kod kreskowy", "kod cn", "5905400000030", 7}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.indeks);
    Wariant({{"DrukujIndeks", p.indeks}, {"DrukujPKW_SWW", p.symbol}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kRozliczenie), 1);
    EXPECT_EQ(Jeden("NAGLOWEKINDEKSU"), p.naglowekIndeksu);
    EXPECT_EQ(Jeden("NAGLOWEKSYMBOLU"), p.naglowekSymbolu);
    EXPECT_EQ(Teksty("VAX2:P8")[0], p.pierwszy);
    EXPECT_EQ(Elementy("VAX2:P8")[0].rozmiar, p.rozmiar);
  }
  Wariant({{"Identw2Linii", "1"}, {"DrukujUwagi", "0"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kRozliczenie), 1);
  EXPECT_TRUE(Teksty("VAX2:P8").empty());
  // The name starts at the identifier's place, 2600 wide with its inset of 32.
  EXPECT_EQ(Elementy("TOWAR")[0].x, 394 + 208 + 32);
  EXPECT_EQ(Elementy("TOWAR")[0].w, 2600 - 32);
  EXPECT_EQ(Elementy("NAGLOWEKINDEKSU")[0].y - Elementy("BOX1")[0].y, 208);
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_NE(std::find(linie.begin(), linie.end(), "OP-103"), linie.end());
  EXPECT_EQ(Teksty("TOWAR")[4], "Folia stretch wielokrotnego użytku");  // 40 characters a line
  EXPECT_TRUE(Teksty("DOKMRAP:UWAGI").empty());
  EXPECT_TRUE(Teksty("STRINGUWAGI").empty());
}

// A settlement with a target warehouse: the warehouse in the recipient's place, no related
// document's caption, address or contractor's number, the rest of the header moved up.
TEST_F(DokumentRO, TransferHeader) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kDoKrakowa), 1);
  EXPECT_EQ(Jeden("KON:NAZWA_PELNA"), "Magazyn docelowy: KR ( Magazyn Kraków )");
  for (const char* pole : {"DODOKUMENTU_STR", "ADRESODBIORCY", "KON:KOD_POCZTOWY", "KON:MIEJSCOWOSC", "IDKLIENTASTRING"})
    EXPECT_TRUE(Teksty(pole).empty()) << pole;
  EXPECT_EQ(Jeden("FORMA_STR"), "Forma płatności");
  const auto naglowek = Elementy("NAGLOWEKDOKUMENTU")[0];
  EXPECT_EQ(Elementy("MAG_OPIS")[0].y - naglowek.y, 1960 - 380 - 626);
  EXPECT_EQ(Elementy("DOKMRAP:UWAGI")[0].y - naglowek.y, 2160 - 380 - 626);
  EXPECT_EQ(Elementy("FORMA_STR")[0].y - naglowek.y, 970 - 380);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "ROZLICZENIE OPAKOWAŃ nr " + Numer(kDoKrakowa));
}

// Bad input: an id of no document, a contractor that cannot be loaded, a failing positions query:
// a message, nothing printed, not completed; and no lock after a completed print.
TEST_F(DokumentRO, BadInputAndFailures) {
  struct Przypadek {
    const char* nazwa;
    double id;
    std::uint8_t podglad;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {{"brak dokumentu", 987654321, 0, "Brak danych do wydruku."},
                                 {"brak dokumentu w podglądzie", 987654321, 1, "Brak danych do podglądu."}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    automation::Script script;
    EXPECT_EQ(Drukuj(p.id, p.podglad), 2);
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.front().find(p.komunikat), std::string::npos) << k.front();
    EXPECT_TRUE(wydruki.empty());
  }
  {
    SCOPED_TRACE("kontrahent");
    const auto z = Dokument(kRozliczenie, "ID_KONTRAHENTA", "999999");
    automation::Script script;
    EXPECT_EQ(Drukuj(kRozliczenie), 2);
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.front().find("Nie znaleziono kontrahenta!"), std::string::npos) << k.front();
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(strony.empty());
  }
  {
    SCOPED_TRACE("zapytanie pozycji");
    Db().executeNative("alter table ARTYKUL rename to ARTYKUL_ODLOZONA");
    automation::Script script;
    const int wynik = Drukuj(kRozliczenie);
    Db().executeNative("alter table ARTYKUL_ODLOZONA rename to ARTYKUL");
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
  }
  // A completed print locks nothing, whatever the configuration says.
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(kRozliczenie), 1);
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
  EXPECT_EQ(Pole("DOKUMENT_MAGAZYNOWY", "DOK_ZABLOKOWANY", "ID_DOK_MAGAZYNOWEGO", kRozliczenie), "0");
}

// Fast mode: the page from its top, lines instead of boxes, Arial in the mapped sizes, the same for
// every document of a run.
TEST_F(DokumentRO, FastMode) {
  GLO.DRUKUJTEKSTOWO = 1;
  PRL.KONTEKST = "KT_FV_S";
  automation::Script script;
  ASSERT_EQ(Drukuj(kFaktura), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  EXPECT_FALSE(Ma("ramka BOX"));
  EXPECT_FALSE(Ma("linia LINE2:1 "));
  EXPECT_TRUE(Teksty("REPORTPAGENO").empty());
  EXPECT_EQ(Elementy("NAGLOWEKFIRMOWY")[0].y, 0);
  const auto tytuly = Elementy("NAGLOWEKDOKUMENTU");
  ASSERT_EQ(tytuly.size(), 2u);
  for (const auto& t : tytuly) EXPECT_EQ(t.rozmiar, 8);  // 14 maps to 8
  for (const auto& e : Elementy("CENAN_STR")) EXPECT_EQ(e.rozmiar, 7);  // 6 maps to 7
  EXPECT_EQ(Teksty("NETTO").size(), 2u);
}

TEST_F(DokumentRO, PlainTextGoesToTheLinePrinter) {
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  Wariant({{"Wycena", "3"}, {"DrukujWage", "1"}});
  automation::Script script;
  EXPECT_EQ(Drukuj(kRozliczenie), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  EXPECT_TRUE(script.Failures().empty());
  const std::string plain = tarvix::CollectedPlainText();
  EXPECT_FALSE(tekst.empty());
  EXPECT_NE(plain.find("ROZLICZENIE OPAKOWAŃ nr " + Numer(kRozliczenie)), std::string::npos) << plain;
  EXPECT_NE(plain.find("Razem:  647,5 kg  43700 g"), std::string::npos) << plain;
  EXPECT_EQ(Elementy("SYMBOL")[0].tekst, "        Symbol");
  EXPECT_EQ(Elementy("WYDANO_STR")[0].tekst, "  Wydano");
  EXPECT_EQ(Elementy("PRZYJETO_STR")[0].tekst, "Przyjęto");
  EXPECT_EQ(Elementy("NAZWA_STR")[0].tekst, std::string(25, ' ') + "Nazwa artykułu/usługi");
  EXPECT_EQ(Przytnij(Elementy("NAGLOWEKINDEKSU")[0].tekst), "Nr katalogowy");
  EXPECT_EQ(Elementy("NAGLOWEKINDEKSU")[0].tekst.substr(0, 9), std::string(9, ' '));
  EXPECT_NE(plain.find("wielokrotnego użytku"), std::string::npos) << plain;
}

TEST_F(DokumentRO, PdfReadBack) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kRozliczenie), 1);
  const std::string tekst = TekstPdf();
  for (const std::string& s : {"ROZLICZENIE OPAKOWAŃ nr " + Numer(kRozliczenie), std::string("Do dokumentu"),
                               std::string("Forma płatności"), std::string("przelew 14 dni"), std::string("Przyjęto"),
                               std::string("Wydano"), std::string("1110,50"), std::string("Wystawił")})
    EXPECT_NE(tekst.find(s), std::string::npos) << s << "\n" << tekst;
}

}  // namespace
}  // namespace kv
