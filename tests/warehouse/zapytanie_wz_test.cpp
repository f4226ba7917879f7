// The positions query of the issue document as it is sent, for combinations of the variant's keys,
// and the arithmetic of the warehouse printouts' toolkit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/sulrun/sql.h"
#include "platform/runtime/errors.h"
#include "platform/kelda/result_file.h"
#include "support/demo_database.h"
#include "warehouse/wydruk_magazynowy_test.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_wz.h"

namespace kv {
namespace {

// Dereferences the parse result unchecked, so only text that Decimal::Parse accepts may be passed
// in.
Decimal D(const char* t) { return *Decimal::Parse(t); }

// A key without a parameter here keeps the default of KluczeZapytaniaWZ; a test that needs another
// value sets it on the returned copy before it builds the query.
KluczeZapytaniaWZ Klucze(std::uint8_t wycena, std::uint8_t poPozycjach = 0, bool grupowanie = false,
                         bool indywidualne = false) {
  KluczeZapytaniaWZ k;
  k.Wycena = wycena;
  k.Po_Pozycjach = poPozycjach;
  k.grupowanie = grupowanie;
  k.indywidualne = indywidualne;
  // Shows up in the text only as ca.ID_CENY=2, in the join of the catalogue prices (Wycena 2).
  k.IdCeny = 2;
  return k;
}

// Without grouping the quantity is the plain p.ilosc and the position's own id is selected. The
// six zeros after it stand where the delivery split of the next test has its six h columns, so
// both statements give the same number of columns in the same order.
TEST(ZapytaniePozycjiWZ, SalePricesInTheOrderOfAdding) {
  // 55 and 4 leave no trace in this text: they are used only with the individual price lists, as
  // ID_KONTRAHENTA = 55 and ID_GRUPY = 4 in the next test.
  EXPECT_EQ(ZapytaniePozycjiWZ(Klucze(0), 3800001, 55, 4),
            "select a.nazwa, p.jednostka, p.kod_vat, p.cena_netto, p.cena_brutto,p.ilosc,p.przelicznik, "
            "a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,"
            "p.id_poz_dok_mag,0,0,0,0,0,0,a.jed_wagi,a.waga,a.swwku, p.data_waznosci, p.nr_serii,'Netto' "
            ",a.id_jednostki,a.id_jednostki_sprz,a.stan-a.zarezerwowano-a.ilosc_edytowana ,p.czb_marza from artykul a  "
            "with (nolock) INNER JOIN pozycja_dokumentu_magazynowego p  with (nolock) ON (p.id_artykulu = a.id_artykulu)  "
            "where p.id_dok_magazynowego = 3800001 order by p.id_poz_dok_mag");
}

// The two price lists are joined by LEFT OUTER JOIN, so an article without an individual entry
// keeps its row. The deliveries come by an INNER JOIN, so a position without a delivery drops out.
// A group can cover several positions, so the position id becomes 0 and the quantity a sum.
TEST(ZapytaniePozycjiWZ, PurchaseDeliveriesGroupedWithIndividualNames) {
  KluczeZapytaniaWZ k = Klucze(1, 1, true, true);
  // Value 4 selects the constant '' in place of a column, and the GROUP BY then has no term for
  // it.
  k.DrukujPKW_SWW = 4;
  // The stock term expected here does not subtract a.zarezerwowano, unlike the other two full
  // statements.
  k.DrukujWydano = 5;
  k.sortowanie = "wg nazwy";
  // The same two expressions serve in the select list and in the GROUP BY, and the name also in
  // the ORDER BY. SQL accepts a selected or sorted term of a grouped query only if it is grouped
  // or aggregated, so the places must change together.
  const std::string n(magazyn::kNazwaIndywidualna), i(magazyn::kIndeksIndywidualny);
  EXPECT_EQ(ZapytaniePozycjiWZ(k, 3800001, 55, 4),
            "select " + n + ", p.jednostka, p.kod_vat, 0,0,sum(p.ilosc),p.przelicznik, " + i +
                ", p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,0"
                ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych,a.jed_wagi,a.waga,'',"
                " p.data_waznosci, p.nr_serii,h.brutto_netto ,a.id_jednostki,a.id_jednostki_sprz"
                ",sum(a.stan-a.ilosc_edytowana) ,p.czb_marza"
                " from pozycja_dokumentu_magazynowego p with (nolock) INNER JOIN      artykul a  with (nolock) ON "
                "(p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci  with (nolock) ON (ci.ID_ARTYKULU "
                "= a.id_artykulu and ci.ID_GRUPY = 4 and ci.SPRZEDAZ_ZAKUP=0 ) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck  "
                "with (nolock) ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 55 and ck.SPRZEDAZ_ZAKUP=0 ) "
                "inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG)  where p.id_dok_magazynowego = "
                "3800001 group by " +
                n + ", p.jednostka, p.kod_vat, p.przelicznik, " + i +
                ", p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja"
                ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych,a.jed_wagi,a.waga"
                ",p.data_waznosci, p.nr_serii,h.brutto_netto,a.id_jednostki,a.id_jednostki_sprz,p.czb_marza  order by " +
                n);
}

// No sort text is set, which otherwise means the order of p.id_poz_dok_mag. That column is not in
// the GROUP BY, so a grouped query sorts by a.nazwa instead. With catalogue prices the VAT code
// also comes from the article, as a.vat_sprzedazy, and not from the position.
TEST(ZapytaniePozycjiWZ, CataloguePricesGroupedFallBackToTheName) {
  KluczeZapytaniaWZ k = Klucze(2, 0, true);
  k.DrukujIndeks = 1;
  k.DrukujPKW_SWW = 3;
  EXPECT_EQ(ZapytaniePozycjiWZ(k, 7, 0, 0),
            "select a.nazwa, p.jednostka, a.vat_sprzedazy, ca.cena_netto, ca.cena_brutto,sum(p.ilosc),p.przelicznik, "
            "a.INDEKS_HANDLOWY, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,0,0,0,"
            "0,0,0,0,a.jed_wagi,a.waga,a.plu, p.data_waznosci, p.nr_serii,'Netto' ,a.id_jednostki,a.id_jednostki_sprz,"
            "sum(a.stan-a.zarezerwowano-a.ilosc_edytowana) ,p.czb_marza from artykul a  with (nolock) INNER JOIN "
            "pozycja_dokumentu_magazynowego p  with (nolock) ON (p.id_artykulu = a.id_artykulu)  LEFT OUTER JOIN "
            "CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=2) where p.id_dok_magazynowego = 7 "
            "group by a.nazwa, p.jednostka, a.vat_sprzedazy, ca.cena_netto, ca.cena_brutto,p.przelicznik, "
            "a.INDEKS_HANDLOWY, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,"
            "a.jed_wagi,a.waga,a.plu,p.data_waznosci, p.nr_serii,a.id_jednostki,a.id_jednostki_sprz,p.czb_marza  order by "
            " a.nazwa ");
}

// The pieces each pricing basis puts into the query, and its text.
TEST(ZapytaniePozycjiWZ, PiecesOfThePricingBasis) {
  struct Przypadek {
    std::uint8_t wycena, poPozycjach;
    const char* ceny;
    // The price columns for the GROUP BY: the same as ceny, or empty where ceny is the constants
    // 0,0, since there is then no column to group by.
    const char* grupowane;
    // The price join and the delivery join in one text; no row of the table has both.
    const char* zlaczenie;
    const char* opis;
  };
  // Purchase prices depend on the second key: with 0 the values come from HIST_MAG_POM for the
  // whole position, with 1 each delivery brings its own prices in the h columns, so the ordinary
  // price columns are 0,0. Basis 9 stands for an unknown value and must give the same pieces as 3.
  const Przypadek przypadki[] = {
      {0, 0, "p.cena_netto, p.cena_brutto,", "p.cena_netto, p.cena_brutto,", "", "Ceny rzeczywiste sprzedaży"},
      {1, 0, " pv.wartosc_zakupu, pv.wartosc_zakupu_brutto,", " pv.wartosc_zakupu, pv.wartosc_zakupu_brutto,",
       " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)", "Ceny rzeczywiste zakupu"},
      {1, 1, "0,0,", "", " inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ",
       "Ceny rzeczywiste zakupu"},
      {2, 0, " ca.cena_netto, ca.cena_brutto,", " ca.cena_netto, ca.cena_brutto,",
       " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=2)",
       "Ceny sprzedaży z kartoteki"},
      {3, 0, "0,0,", "", "", "Wydruk bez cen"},
      {9, 0, "0,0,", "", "", "Wydruk bez cen"},  // no editor writes it: no prices, not a broken statement
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.wycena) + "/" + std::to_string(p.poPozycjach));
    const CzesciWycenyWZ c = CzesciWyceny(Klucze(p.wycena, p.poPozycjach));
    EXPECT_EQ(c.kolumnyCen, p.ceny);
    EXPECT_EQ(c.kolumnyCenGrupowane, p.grupowane);
    EXPECT_EQ(c.zlaczenieCen + c.zlaczenieDostaw, p.zlaczenie);
    EXPECT_EQ(c.opisWyceny, p.opis);
    const std::string sql = ZapytaniePozycjiWZ(Klucze(p.wycena, p.poPozycjach), 1, 0, 0);
    // The pieces must also land in the right place of the whole statement: the prices directly
    // before the quantity, which is p.ilosc because grouping is off.
    EXPECT_NE(sql.find(std::string(p.ceny) + "p.ilosc,"), std::string::npos) << sql;
  }
}

// The ORDER BY term of each sort text, with and without the individual price lists, and the
// identifier and classification columns.
TEST(ZapytaniePozycjiWZ, SortIdentifierAndClassification) {
  const std::string n(magazyn::kNazwaIndywidualna), i(magazyn::kIndeksIndywidualny);
  // The expected ORDER BY term without and with the individual price lists. Only the name and the
  // catalogue index differ between the two.
  struct Sort {
    const char* tekst;
    std::string zwykle, indywidualne;
  };
  // An empty text and an unknown one both fall back to the order of adding, so a sort text that
  // matches no case still gives a valid statement.
  const Sort sorty[] = {
      {"", "p.id_poz_dok_mag", "p.id_poz_dok_mag"},
      {"wg porządku dodawania", "p.id_poz_dok_mag", "p.id_poz_dok_mag"},
      {"wg nazwy", "a.nazwa", n},
      {"wg indeksu katalogowego", "a.indeks_katalogowy", i},
      {"wg indeksu handlowego", "a.indeks_handlowy", "a.indeks_handlowy"},
      {"wg lokalizacji", "a.lokalizacja", "a.lokalizacja"},
      {"wg kodu kreskowego", "a.kod_kreskowy", "a.kod_kreskowy"},
      {"wg czegoś innego", "p.id_poz_dok_mag", "p.id_poz_dok_mag"},
  };
  for (const auto& s : sorty) {
    SCOPED_TRACE(s.tekst);
    for (bool ind : {false, true}) {
      KluczeZapytaniaWZ k = Klucze(0, 0, false, ind);
      k.sortowanie = s.tekst;
      const std::string sql = ZapytaniePozycjiWZ(k, 1, 0, 0);
      // Compared with the tail of the statement, so nothing may follow the ORDER BY term. The
      // single blank after "by" fits only the ungrouped text; the grouped one has two blanks and a
      // trailing one.
      const std::string koniec = " order by " + (ind ? s.indywidualne : s.zwykle);
      EXPECT_EQ(sql.substr(sql.size() - koniec.size()), koniec);
    }
  }
  // Each fragment includes the neighbouring columns, so the identifier is found at its place in
  // the select list. Values 2 and 3 both give the bar code.
  const std::pair<std::uint8_t, const char*> identyfikatory[] = {
      {0, "p.przelicznik, a.indeks_katalogowy, p.rodzaj_artykulu"},
      {1, "p.przelicznik, a.INDEKS_HANDLOWY, p.rodzaj_artykulu"},
      {2, "p.przelicznik, a.KOD_KRESKOWY, p.rodzaj_artykulu"},
      {3, "p.przelicznik, a.KOD_KRESKOWY, p.rodzaj_artykulu"}};
  for (const auto& [indeks, fragment] : identyfikatory) {
    KluczeZapytaniaWZ k = Klucze(0);
    k.DrukujIndeks = indeks;
    EXPECT_NE(ZapytaniePozycjiWZ(k, 1, 0, 0).find(fragment), std::string::npos) << int(indeks);
  }
  // The blank before p.data ties the fragment to the select list: the GROUP BY writes ",p.data"
  // without it, so a match there cannot hide a wrong column.
  const std::pair<std::uint8_t, const char*> klasyfikacje[] = {
      {0, "a.waga,a.swwku, p.data"}, {1, "a.waga,a.pkwiu, p.data"}, {2, "a.waga,a.KOD_cn, p.data"},
      {3, "a.waga,a.plu, p.data"},   {4, "a.waga,'', p.data"}};
  for (const auto& [symbol, fragment] : klasyfikacje) {
    // Grouping is on because the second half of the loop cuts the statement at its GROUP BY.
    KluczeZapytaniaWZ k = Klucze(0, 0, true);
    k.DrukujPKW_SWW = symbol;
    const std::string sql = ZapytaniePozycjiWZ(k, 1, 0, 0);
    EXPECT_NE(sql.find(fragment), std::string::npos) << int(symbol);
    // In the GROUP BY only a real column.
    const std::string grupa = sql.substr(sql.find(" group by "));
    EXPECT_EQ(grupa.find(",a.swwku") != std::string::npos, symbol == 0) << grupa;
    // With symbol 4 the '' stands in the select list, before the cut; a constant in the GROUP BY
    // would be an error for the database.
    EXPECT_EQ(grupa.find("''") != std::string::npos, false) << grupa;
  }
}

// Every combination the variant editors offer runs on the database and gives the positions.
class ZapytanieNaBazie : public kvtest::DemoDatabase {};

// 4 x 2 x 2 x 2 x 4 x 2 = 256 statements. Running them shows what a comparison of texts cannot,
// such as a selected column that the GROUP BY lacks.
TEST_F(ZapytanieNaBazie, EveryCombinationRuns) {
  for (std::uint8_t wycena : {0, 1, 2, 3})
    for (std::uint8_t poPozycjach : {0, 1})
      for (bool grupowanie : {false, true})
        for (bool indywidualne : {false, true})
          for (std::uint8_t indeks : {0, 1, 2, 3})
            for (std::uint8_t symbol : {0, 4}) {
              KluczeZapytaniaWZ k = Klucze(wycena, poPozycjach, grupowanie, indywidualne);
              k.DrukujIndeks = indeks;
              k.DrukujPKW_SWW = symbol;
              // A grouped query can sort by a.indeks_handlowy only if that column is grouped, and
              // it is DrukujIndeks 1 that puts it there. The name is in the GROUP BY for every
              // identifier.
              k.sortowanie = indeks == 1 ? "wg indeksu handlowego" : "wg nazwy";
              const std::string sql = ZapytaniePozycjiWZ(k, 3800001, 1, 1);
              const int wierszy = kvtest::WierszeZapytania(sql);
              // Eight positions; split into their deliveries, the two cables and tapes are two each
              // and the service is none.
              const int oczekiwane = wycena == 1 && poPozycjach == 1 ? 9 : 8;
              // The split into deliveries drops one position and adds a second row to two others:
              // 8 - 1 + 2 = 9. Grouping does not change the count, so no two rows of this document
              // may fall into one group.
              EXPECT_EQ(wierszy, oczekiwane) << sql;
            }
}

// --- The toolkit's arithmetic.

// The rates of the VAT codes come from the database.
TEST_F(ZapytanieNaBazie, DiscountsPricesAndValues) {
  // Discounts are negative percentages and compound rather than add up: 0.90 x 0.95 = 0.855, which
  // is -14.50 % and not -15 %.
  EXPECT_EQ(magazyn::RabatLaczny(D("-10"), D("-5")), D("-14.50"));
  EXPECT_EQ(magazyn::RabatLaczny(D("-5"), D("0")), D("-5"));
  EXPECT_EQ(magazyn::CzynnikRabatu(D("-10"), D("-5")), D("0.855"));
  struct Przypadek {
    const char* strona;
    const char* netto;
    const char* brutto;
    const char* ilosc;
    // The discount factor as CzynnikRabatu gives it; 1 means no discount.
    const char* f;
    const char* kod;
    // The base of a margin position, 0 for an ordinary one. In the last row the margin is 123.00 -
    // 100.00 = 23.00, its net part 23.00 / 1.23 = 18.70, and the net value 100.00 + 18.70 =
    // 118.70.
    const char* marza;
    const char* wNetto;
    const char* wBrutto;
    const char* cNetto;
    const char* cBrutto;
  };
  // The side named first is the source. Net: 84.00 x 0.855 = 71.82, x 3 = 215.46, and with 23 %
  // VAT 265.02. Gross: 9.90 x 6 = 59.40, and 59.40 / 1.23 = 48.29; the rounded unit price 8.05 x 6
  // would give 48.30, so the value is not built from it.
  const Przypadek przypadki[] = {
      {"Netto", "84.00", "103.32", "3", "0.855", "23", "0", "215.46", "265.02", "71.82", "88.34"},
      {"Brutto", "0", "9.90", "6", "1", "23", "0", "48.29", "59.40", "8.05", "9.90"},
      {"Netto", "2.95", "3.63", "-20", "1", "23", "0", "-59.00", "-72.57", "2.95", "3.63"},
      // A margin position: the VAT of the margin over the base alone.
      {"Brutto", "0", "123.00", "1", "1", "23", "100.00", "118.70", "123.00", "118.70", "123.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.strona) + " " + p.ilosc);
    // The last parameter, true in BothPricesOfTheDocument, is left at its default, so the price of
    // the other side does not count. In the third row the gross value is 59.00 x 1.23 = 72.57,
    // where 3.63 x 20 would be 72.60.
    const auto w = magazyn::Wartosci(p.strona, D(p.netto), D(p.brutto), D(p.ilosc), D(p.f), p.kod, D(p.marza));
    EXPECT_EQ(w.netto, D(p.wNetto));
    EXPECT_EQ(w.brutto, D(p.wBrutto));
    EXPECT_EQ(w.cenaNetto, D(p.cNetto));
    EXPECT_EQ(w.cenaBrutto, D(p.cBrutto));
  }
}

TEST(ToolkitMagazynowy, NoDivisionByZeroFailsAndQuantityTexts) {
  // A zero divisor gives a zero result instead of an error.
  EXPECT_EQ(magazyn::Podziel(D("150"), D("0"), 4), Decimal());
  EXPECT_EQ(magazyn::Podziel(D("30"), D("10"), 4), D("3"));
  // The text has a decimal comma, no trailing zeros, no comma when nothing follows it, and no
  // separator of thousands.
  const std::pair<const char*, const char*> teksty[] = {
      {"12345.678", "12345,678"}, {"2.5000", "2,5"}, {"150.000000", "150"}, {"-14.50", "-14,5"}, {"0", "0"}};
  for (const auto& [liczba, tekst] : teksty) EXPECT_EQ(magazyn::TekstIlosci(D(liczba)), tekst);
  // Breaks at blanks, and a line may fill the width exactly: "elektroinstalacyjna RL" has 22
  // characters. "Rura" stays alone because the next word would make 24.
  EXPECT_EQ(magazyn::LinieTekstu("Rura elektroinstalacyjna RL 20", 22),
            (std::vector<std::string>{"Rura", "elektroinstalacyjna RL", "20"}));
  // Text of blanks alone gives no line at all, not one empty line.
  EXPECT_TRUE(magazyn::LinieTekstu("   ", 22).empty());
}

// A position against its document's direction counts negative, once; a correction as the document
// it corrects.
TEST(ToolkitMagazynowy, QuantityAgainstTheDocumentsDirection) {
  struct Przypadek {
    const char *sygnatura, *rodzaj, *ilosc, *wynik;
  };
  // R is the own direction of WZ and MW, P that of PZ and MP; the opposite letter turns the sign.
  // A quantity that is already negative stays as it is (-4), so calling the function on its own
  // result changes nothing. RW with P keeps its 7: the rule does not cover every signature.
  const Przypadek przypadki[] = {
      {"WZ", "R", "5", "5"},   {"WZ", "P", "5", "-5"},  {"WZk", "P", "5", "-5"}, {"MW", "P", "2", "-2"},
      {"PZ", "P", "5", "5"},   {"PZ", "R", "5", "-5"},  {"PZk", "R", "3", "-3"}, {"MP", "R", "1", "-1"},
      {"WZ", "P", "-4", "-4"}, {"RW", "P", "7", "7"},   {"PZ", "R", "0", "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.sygnatura) + " " + p.rodzaj + " " + p.ilosc);
    EXPECT_EQ(magazyn::IloscWKierunkuDokumentu(p.sygnatura, p.rodzaj, D(p.ilosc)), D(p.wynik));
  }
}

// A document that keeps both prices of its positions takes both values from them, on either side.
TEST(ToolkitMagazynowy, BothPricesOfTheDocument) {
  // The side must not matter once both prices are given, so both passes expect the same four
  // numbers.
  for (const char* strona : {"Netto", "Brutto"}) {
    SCOPED_TRACE(strona);
    // Each side goes its own way: 10.00 x 0.95 = 9.50 and x 3 = 28.50; 12.40 x 0.95 = 11.78 and x
    // 3 = 35.34. Decimal() is the zero margin base.
    const auto w = magazyn::Wartosci(strona, D("10.00"), D("12.40"), D("3"), D("0.95"), "23", Decimal(), true);
    EXPECT_EQ(w.cenaNetto, D("9.50"));
    EXPECT_EQ(w.cenaBrutto, D("11.78"));
    EXPECT_EQ(w.netto, D("28.50"));
    EXPECT_EQ(w.brutto, D("35.34"));  // not 28.50 at 23 %: 35.06
  }
}

TEST(ToolkitMagazynowy, WeightTotalsAndTheirText) {
  magazyn::SpecyfikacjaWagowa w;
  w.Dodaj(1, "WM-1", "Przewód", D("1.5"), "kg");
  EXPECT_EQ(w.Opis("Waga razem: "), "Waga razem:  1,5 kg  ");  // the blanks of the empty parts stay
  // The unit is recognised in spite of its trailing blank.
  w.Dodaj(2, "WM-2", "Słup", D("3.7"), "t ");
  w.Dodaj(3, "WM-3", "Gniazdo", D("1350"), "g");
  w.Dodaj(4, "WM-4", "Usługa", D("2"), "szt.");  // no unit of weight: in no total
  w.Dodaj(5, "WM-5", "Klej", D("25"), "dkg");
  // The parts come from the heaviest unit to the lightest, not in the order of adding, and nothing
  // is converted: 1350 g stays 1350 g.
  EXPECT_EQ(w.Opis("Waga razem: "), "Waga razem: 3,7 t 1,5 kg 25 dkg 1350 g");
  // The entry in "szt." is kept in the list although no total includes it.
  EXPECT_EQ(w.Wpisy().size(), 5u);
  // The collective issue merges entries of one identifier, name, unit and price.
  magazyn::SpecyfikacjaWagowa s;
  // The closing true asks for merging. The first two entries agree in everything compared and
  // become one of 1.5 + 2 = 3.5; the third has another price and stays apart.
  s.Dodaj(1, "WM-1", "Przewód", D("1.5"), "kg", D("2.95"), true);
  s.Dodaj(2, "WM-1", "Przewód", D("2"), "kg", D("2.95"), true);
  s.Dodaj(3, "WM-1", "Przewód", D("1"), "kg", D("3.10"), true);
  ASSERT_EQ(s.Wpisy().size(), 2u);
  EXPECT_EQ(s.Wpisy()[0].WAGA.value(), D("3.5"));
  // The total covers merged and separate entries alike: 1.5 + 2 + 1 = 4.5.
  EXPECT_EQ(s.kg, D("4.5"));
}

}  // namespace
}  // namespace kv
