// The positions query of the packaging settlement as it is sent, for a table of the variant's keys,
// and every combination run on the demo database: the groups it gives and an ORDER BY the grouped
// query can order by (a grouped expression or an aggregate).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"
#include "support/demo_database.h"
#include "warehouse/wydruk_magazynowy_test.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_ro.h"

namespace kv {
namespace {

const std::string N(magazyn::kNazwaIndywidualna), K(magazyn::kIndeksIndywidualny);

KluczeZapytaniaRO Klucze(std::uint8_t wycena, bool indywidualne = false, std::string sortowanie = {}) {
  KluczeZapytaniaRO k;
  k.Wycena = wycena;
  k.IdCeny = 2;
  k.indywidualne = indywidualne;
  k.sortowanie = std::move(sortowanie);
  return k;
}

// The statement's parts around " group by " and " order by ".
struct Czesci {
  std::string select, grupa, porzadek;
};
Czesci Podziel(const std::string& sql) {
  const auto g = sql.find(" group by "), o = sql.find(" order by ");
  return {sql.substr(0, g), sql.substr(g + 10, o - g - 10), sql.substr(o + 10)};
}

TEST(ZapytaniePozycjiRO, SalePricesSortedByTheSummedQuantity) {
  EXPECT_EQ(ZapytaniePozycjiRO(Klucze(0), 5400001, 55, 4),
            "select a.nazwa, p.jednostka, p.kod_vat, p.cena_netto, p.cena_brutto,sum(p.ilosc), p.przelicznik, "
            "a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,"
            "min(p.id_poz_dok_mag),0,0,0,0,0,0,a.jed_wagi,a.waga,a.swwku, p.data_waznosci, p.nr_serii,'Netto' "
            ",a.id_jednostki,a.id_jednostki_sprz ,sum(p.opakowania_wydano),sum(p.opakowania_przyjeto) from artykul a "
            "INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu)  where "
            "p.id_dok_magazynowego = 5400001 group by a.nazwa, p.jednostka, p.kod_vat, p.cena_netto, p.cena_brutto, "
            "p.przelicznik, a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,"
            "a.lokalizacja,a.jed_wagi,a.waga,a.swwku, p.data_waznosci, p.nr_serii ,a.id_jednostki,a.id_jednostki_sprz "
            "order by sum(p.ilosc) desc");
}

TEST(ZapytaniePozycjiRO, CataloguePricesWithIndividualNames) {
  KluczeZapytaniaRO k = Klucze(2, true, "wg nazwy");
  k.DrukujIndeks = 2;
  k.DrukujPKW_SWW = 1;
  EXPECT_EQ(ZapytaniePozycjiRO(k, 7, 55, 4),
            "select " + N + ", p.jednostka, p.kod_vat,  ca.cena_netto, ca.cena_brutto,sum(p.ilosc), p.przelicznik, "
            "a.KOD_KRESKOWY, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,"
            "min(p.id_poz_dok_mag),0,0,0,0,0,0,a.jed_wagi,a.waga,a.pkwiu, p.data_waznosci, p.nr_serii,'Netto' "
            ",a.id_jednostki,a.id_jednostki_sprz ,sum(p.opakowania_wydano),sum(p.opakowania_przyjeto) from "
            "pozycja_dokumentu_magazynowego p INNER JOIN      artykul a ON (p.id_artykulu = a.id_artykulu) LEFT OUTER "
            "JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 4 and ci.SPRZEDAZ_ZAKUP=0 "
            ") LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 55 and "
            "ck.SPRZEDAZ_ZAKUP=0 ) LEFT OUTER JOIN CENA_ARTYKULU ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=2) "
            "where p.id_dok_magazynowego = 7 group by " +
                N + ", p.jednostka, p.kod_vat,  ca.cena_netto, ca.cena_brutto, p.przelicznik, a.KOD_KRESKOWY, "
                    "p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,a.jed_wagi,"
                    "a.waga,a.pkwiu, p.data_waznosci, p.nr_serii ,a.id_jednostki,a.id_jednostki_sprz order by " +
                N);
}

// The pieces of each pricing basis: the price columns in the select list and the GROUP BY, the
// join, the delivery and side columns, the packaging sums, and its text.
TEST(ZapytaniePozycjiRO, PiecesOfThePricingBasis) {
  struct Przypadek {
    std::uint8_t wycena, poPozycjach;
    std::string ceny, grupowane, zlaczenie, dostawy, strona, opis;
  };
  const Przypadek przypadki[] = {
      {0, 0, "p.cena_netto, p.cena_brutto,", "p.cena_netto, p.cena_brutto,", "", ",0,0,0,0,0,0", ",'Netto'",
       "Ceny rzeczywiste sprzedaży"},
      {2, 0, " ca.cena_netto, ca.cena_brutto,", " ca.cena_netto, ca.cena_brutto,",
       " LEFT OUTER JOIN CENA_ARTYKULU ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=2)", ",0,0,0,0,0,0",
       ",'Netto'", "Ceny sprzedaży z kartoteki"},
      {3, 0, "0,0,", "", "", ",0,0,0,0,0,0", ",'Netto'", "Wydruk bez cen"},
      {9, 0, "0,0,", "", "", ",0,0,0,0,0,0", ",'Netto'", "Wydruk bez cen"},  // no editor writes it
      // The purchase value of a group is the sum of its positions' values.
      {1, 0, " sum(pv.wartosc_zakupu), sum(pv.wartosc_zakupu_brutto),", "",
       " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)", ",0,0,0,0,0,0", ",'Netto'",
       "Ceny rzeczywiste zakupu"},
      {1, 1, "0,0,", "", " inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ",
       ",sum(h.ilosc),h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych", ",h.brutto_netto",
       "Ceny rzeczywiste zakupu"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.wycena) + "/" + std::to_string(p.poPozycjach));
    KluczeZapytaniaRO k = Klucze(p.wycena);
    k.Po_Pozycjach = p.poPozycjach;
    const CzesciWycenyRO c = CzesciWycenyRozliczenia(k);
    EXPECT_EQ(c.kolumnyCen, p.ceny);
    EXPECT_EQ(c.kolumnyCenGrupowane, p.grupowane);
    EXPECT_EQ(c.zlaczenie, p.zlaczenie);
    EXPECT_EQ(c.kolumnyDostaw, p.dostawy);
    EXPECT_EQ(c.kolumnaStrony, p.strona);
    EXPECT_EQ(c.opisWyceny, p.opis);
    EXPECT_EQ(c.dostawy, p.wycena == 1 && p.poPozycjach == 1);
    const Czesci sql = Podziel(ZapytaniePozycjiRO(k, 1, 0, 0));
    EXPECT_NE(sql.select.find(p.ceny + "sum(p.ilosc), "), std::string::npos) << sql.select;
    EXPECT_NE(sql.select.find("min(p.id_poz_dok_mag)" + p.dostawy + ",a.jed_wagi"), std::string::npos) << sql.select;
    // The delivery's own columns are grouped, its quantity summed; the price columns only when grouped.
    EXPECT_EQ(sql.grupa.find("h.ilosc"), std::string::npos) << sql.grupa;
    EXPECT_EQ(sql.grupa.find("h.id_poz_przych") != std::string::npos, c.dostawy) << sql.grupa;
    EXPECT_EQ(sql.grupa.find("cena_netto") != std::string::npos, !p.grupowane.empty()) << sql.grupa;
    EXPECT_EQ(sql.grupa.find("wartosc_zakupu"), std::string::npos) << sql.grupa;
    // The packaging of a position split into deliveries is shared among them, never counted twice.
    EXPECT_EQ(sql.select.find("p.opakowania_wydano*h.ilosc/p.ilosc") != std::string::npos, c.dostawy) << sql.select;
  }
}

// The ORDER BY of each sort text, with and without the individual price lists, for each printed
// identifier: a grouped expression, or the smallest value of a column the query does not group.
TEST(ZapytaniePozycjiRO, EverySortOrdersTheGroupedRows) {
  struct Sort {
    std::string tekst;
    std::uint8_t indeks;
    bool indywidualne;
    std::string porzadek;
  };
  const Sort sorty[] = {
      {"", 0, false, "sum(p.ilosc) desc"},
      {"wg porządku dodawania", 1, true, "sum(p.ilosc) desc"},
      {"wg koloru", 0, false, "sum(p.ilosc) desc"},  // a text of no sort: the default
      {"wg kodu kreskowego", 2, false, "sum(p.ilosc) desc"},  // no sort by bar code
      {"wg nazwy", 0, false, "a.nazwa"},
      {"wg nazwy", 0, true, N},
      {"wg indeksu katalogowego", 0, false, "a.indeks_katalogowy"},
      {"wg indeksu katalogowego", 0, true, K},
      {"wg indeksu katalogowego", 1, false, "min(a.indeks_katalogowy)"},
      {"wg indeksu katalogowego", 2, true, "min(a.indeks_katalogowy)"},
      {"wg indeksu handlowego", 1, false, "a.indeks_handlowy"},
      {"wg indeksu handlowego", 1, true, "a.indeks_handlowy"},
      {"wg indeksu handlowego", 0, false, "min(a.indeks_handlowy)"},
      {"wg indeksu handlowego", 2, true, "min(a.indeks_handlowy)"},
      {"wg lokalizacji", 0, true, "a.lokalizacja"},
  };
  for (const auto& s : sorty) {
    SCOPED_TRACE(s.tekst + " " + std::to_string(s.indeks) + (s.indywidualne ? " indywidualne" : ""));
    KluczeZapytaniaRO k = Klucze(0, s.indywidualne, s.tekst);
    k.DrukujIndeks = s.indeks;
    const Czesci sql = Podziel(ZapytaniePozycjiRO(k, 1, 0, 0));
    EXPECT_EQ(sql.porzadek, s.porzadek);
    // The term is an aggregate or one of the grouped expressions (letter case aside).
    if (s.porzadek.rfind("sum(", 0) == 0 || s.porzadek.rfind("min(", 0) == 0) continue;
    auto male = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    const std::string grupa = "," + male(sql.grupa) + ",", termin = male(s.porzadek) + ",";
    bool zgrupowany = false;
    for (auto i = grupa.find(termin); i != std::string::npos; i = grupa.find(termin, i + 1))
      zgrupowany = zgrupowany || grupa[i - 1] == ',' || grupa[i - 1] == ' ';
    EXPECT_TRUE(zgrupowany) << sql.grupa;
  }
}

TEST(ZapytaniePozycjiRO, IdentifierAndSymbolColumns) {
  const std::pair<std::uint8_t, std::string> identyfikatory[] = {
      {0, "p.przelicznik, a.indeks_katalogowy, p.rodzaj_artykulu"},
      {1, "p.przelicznik, a.INDEKS_HANDLOWY, p.rodzaj_artykulu"},
      {2, "p.przelicznik, a.KOD_KRESKOWY, p.rodzaj_artykulu"}};
  const std::pair<std::uint8_t, std::string> symbole[] = {
      {0, "a.waga,a.swwku, p.data"}, {1, "a.waga,a.pkwiu, p.data"}, {2, "a.waga,a.KOD_cn, p.data"}};
  for (const auto& [indeks, fragment] : identyfikatory) {
    KluczeZapytaniaRO k = Klucze(0);
    k.DrukujIndeks = indeks;
    const Czesci sql = Podziel(ZapytaniePozycjiRO(k, 1, 0, 0));
    EXPECT_NE(sql.select.find(fragment), std::string::npos) << int(indeks);
    EXPECT_NE(sql.grupa.find(fragment), std::string::npos) << int(indeks);
  }
  for (const auto& [symbol, fragment] : symbole) {
    KluczeZapytaniaRO k = Klucze(0);
    k.DrukujPKW_SWW = symbol;
    const Czesci sql = Podziel(ZapytaniePozycjiRO(k, 1, 0, 0));
    EXPECT_NE(sql.select.find(fragment), std::string::npos) << int(symbol);
    EXPECT_NE(sql.grupa.find(fragment), std::string::npos) << int(symbol);
  }
  // With the individual price lists the catalogue index is the contractors' own.
  KluczeZapytaniaRO k = Klucze(0, true);
  EXPECT_NE(ZapytaniePozycjiRO(k, 1, 0, 0).find("p.przelicznik, " + K + ", p.rodzaj_artykulu"), std::string::npos);
}

// Every combination of the keys runs on the database and gives the rows of the demo settlement:
// seven positions of which two agree in every grouped column.
class ZapytanieRONaBazie : public kvtest::DemoDatabase {};

TEST_F(ZapytanieRONaBazie, EveryCombinationRuns) {
  const char* sorty[] = {"", "wg nazwy", "wg indeksu katalogowego", "wg indeksu handlowego", "wg lokalizacji"};
  for (std::uint8_t wycena : {0, 1, 2, 3})
    for (bool indywidualne : {false, true})
      for (std::uint8_t indeks : {0, 1, 2})
        for (std::uint8_t symbol : {0, 2})
          for (const char* sort : sorty) {
            KluczeZapytaniaRO k = Klucze(wycena, indywidualne, sort);
            k.DrukujIndeks = indeks;
            k.DrukujPKW_SWW = symbol;
            const std::string sql = ZapytaniePozycjiRO(k, 5400001, 1, 1);
            const int wierszy = kvtest::WierszeZapytania(sql);
            EXPECT_EQ(wierszy, 6) << sql;
          }
  // Split into receipt deliveries: the boxes issued from two deliveries give a row for each, sharing
  // their packaging between them by their quantities (the positions without deliveries give none).
  Db().execute("insert into HIST_MAG_POM_POZ (ID_HIST_POZ, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU, "
               "CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO) select 5400000 + n, 5400008, 5400900 + n, q, 14, "
               "17.22, 1, '23', 'Netto' from (select 1 n, 12 q union all select 2, 8) x");
  KluczeZapytaniaRO k = Klucze(1);
  k.Po_Pozycjach = 1;
  sulrun::ESQL2(ZapytaniePozycjiRO(k, 5400001, 1, 1));
  Db().execute("delete from HIST_MAG_POM_POZ where ID_HIST_POZ in (5400001, 5400002)");
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  auto& vax2 = kelda::ResultFileOf(kelda::ResultFileId::VAX2);
  std::vector<std::string> wydano;
  while (vax2.Next() == 0) wydano.push_back(Decimal::Parse(vax2.Field(31)->clip()).value_or(Decimal(-1)).normalized().toString());
  sulrun::CLOSESQL2();
  std::sort(wydano.begin(), wydano.end());
  EXPECT_EQ(wydano, (std::vector<std::string>{"12", "8"}));
}

}  // namespace
}  // namespace kv
