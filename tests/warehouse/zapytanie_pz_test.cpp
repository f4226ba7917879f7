// What the receipt document printout sends: the documents of each launch context (view filter,
// progress count, condition on the positions, return test), the pieces of the price bases, the
// positions query as it is sent for the variant's keys, and every combination run on the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"
#include "warehouse/opcje_pz.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_pz.h"

namespace kv {
namespace {

TEST(DokumentyKontekstuPZ, EveryContextAndReceiptFlag) {
  // The same trade document is named by two columns: ID_DOKUMENTU_HANDLOWEGO in the filter of the
  // documents and ID_DOK_HANDLOWEGO in the condition on positions. The two are not
  // interchangeable.
  const std::string poMagazynowym = "A.ID_DOK_MAGAZYNOWEGO=77", poHandlowym = "A.ID_DOKUMENTU_HANDLOWEGO=77",
                    pozycjeHandlowego = "A.ID_DOK_HANDLOWEGO=77", rozchody = " and p.RODZAJ_POZYCJI='R' ";
  // A receipt correction sums its returned quantity from the positions table; the issue and sale
  // corrections below sum it from the view, by warehouse or trade document, and only over
  // correcting positions.
  const std::string zwrotPrzyjecia =
      "Select sum(ilosc) from pozycja_dokumentu_magazynowego where Rodzaj_Pozycji='R' and Id_Dok_Magazynowego=77";
  const std::string zwrotWydania = "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and "
                                   "RodzajPozycji='R' and IdDokumentuMagazynowego=77";
  const std::string zwrotSprzedazy = "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and "
                                     "RodzajPozycji='R' and IdDokumentuHandlowego=77";
  struct Przypadek {
    const char* kontekst;
    bool poKorektach;
    std::string filtr, liczba, pozycje, zwrot;
  };
  // KT_PZk stands here twice to show what the flag does: when true, the correction prints like a
  // plain receipt; when false, only its positions of kind 'R' are taken and a return test is
  // added.
  const Przypadek przypadki[] = {
      {"KT_FV_Z", false, poHandlowym, pozycjeHandlowego, "", ""},
      {"ZD_FVRR_Z", true, poHandlowym, pozycjeHandlowego, "", ""},
      {"KT_PZ", false, poMagazynowym, poMagazynowym, "", ""},
      {"KT_PZk", true, poMagazynowym, poMagazynowym, "", ""},
      {"KT_PZk", false, poMagazynowym, poMagazynowym, rozchody, zwrotPrzyjecia},
      {"KT_WZk", false, poMagazynowym, poMagazynowym, rozchody, zwrotWydania},
      {"KT_FVk_S", false, poHandlowym, pozycjeHandlowego, rozchody, zwrotSprzedazy},
      {"KT_WZ", false, poMagazynowym, poMagazynowym, "", ""},  // any other context: as KT_PZ
      {"", true, poMagazynowym, poMagazynowym, "", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kontekst) + (p.poKorektach ? " 1" : " 0"));
    const WyborDokumentowPZ d = DokumentyKontekstu(KontekstWydrukuPZ(p.kontekst), p.poKorektach, 77);
    EXPECT_EQ(d.filtrWidoku, p.filtr);
    EXPECT_EQ(d.warunekLiczby, p.liczba);
    EXPECT_EQ(d.warunekPozycji, p.pozycje);
    EXPECT_EQ(d.testZwrotu, p.zwrot);
  }
  // An id in SQL is a whole number, never in exponent form.
  EXPECT_EQ(DokumentyKontekstu(KontekstPZ::Przyjecie, false, 3900016).filtrWidoku, "A.ID_DOK_MAGAZYNOWEGO=3900016");
}

TEST(CzesciWycenyPZ, FourBasesAndTheDeliveriesOfACorrection) {
  struct Przypadek {
    std::uint8_t wycena;
    bool dostawy;
    std::string kolumny, zlaczenie, opis;
  };
  // Unit prices are worked out from the value of the delivery, for example 14 for 3 pieces gives
  // 4.67. The "case" gives 0 for a delivery of no quantity instead of dividing by zero. The
  // quantity column is the delivery's too, not the position's.
  const std::string dostaw =
      "h.kod_vat,case when h.ilosc=0 then 0 else round(h.wartosc_zakupu/h.ilosc,2) end,case when h.ilosc=0 then 0 "
      "else round(h.wartosc_zakupu_brutto/h.ilosc,2) end,h.ilosc,";
  // The VAT rate comes from the article for the two sale bases, 1 and 2, and from the position for
  // 0 and 3. Only basis 1 needs a join, and its blanks count, as the pieces are compared exactly.
  const Przypadek przypadki[] = {
      {0, false, "p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,", "", "Ceny rzeczywiste zakupu"},
      {1, false, " a.vat_sprzedazy,ca.cena_netto, ca.cena_brutto,p.ilosc,",
       " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=2)",
       "Ceny sprzedaży z kartoteki"},
      {2, false, "a.vat_sprzedazy,p.cn_sprz_pz, p.cb_sprz_pz,p.ilosc,", "", "Ceny sprzdaży z dokumentu"},
      {3, false, "p.kod_vat,0,0,p.ilosc,", "", "Bez cen"},
      // The deliveries an issue correction gave back keep the basis' caption.
      {1, true, dostaw, "inner join  HIST_MAG_POM_POZ h on (p.id_poz_dok_mag=h.id_poz_rozch)", "Ceny sprzedaży z kartoteki"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.wycena) + (p.dostawy ? " z" : ""));
    // Price list 2 is passed in each case, but it may show up only in the join of basis 1.
    const WycenaPZ w = CzesciWycenyPZ(p.wycena, 2, p.dostawy);
    EXPECT_EQ(w.kolumny, p.kolumny);
    EXPECT_EQ(w.zlaczenie, p.zlaczenie);
    EXPECT_EQ(w.opis, p.opis);
    EXPECT_EQ(w.dostawy, p.dostawy);
  }
}

// A query with basis 0 and no sort, which gives the order by position id. Tests that need another
// basis or sort overwrite the fields before they call Sql.
ZapytaniePozycjiPZ Zapytanie(std::uint8_t indeks, std::uint8_t symbol, bool indywidualne, std::string warunek = {}) {
  ZapytaniePozycjiPZ z;
  z.wycena = CzesciWycenyPZ(0, 0, false);
  z.DrukujIndeks = indeks;
  z.DrukujPKW_SWW = symbol;
  z.indywidualne = indywidualne;
  z.sortowanie = "";
  z.warunekPozycji = std::move(warunek);
  return z;
}

TEST(ZapytaniePozycjiPZ, AsSentInBothForms) {
  // The last two arguments, 55 and 4, leave no trace in this form; they are used only with
  // individual price lists.
  EXPECT_EQ(Zapytanie(0, 0, false).Sql(3900001, false, 55, 4),
            "select a.nazwa, p.jednostka, p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,p.przelicznik, "
            "a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,"
            "p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,a.swwku,a.lokalizacja,p.czb_marza,a.stan from artykul a "
            "INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu)  where "
            "p.id_dok_magazynowego = 3900001 order by p.id_poz_dok_mag");
  // The expected text is built from the shared constants, so this test fixes where the two
  // expressions stand, not what they say.
  const std::string n(magazyn::kNazwaIndywidualna), i(magazyn::kIndeksIndywidualny);
  ZapytaniePozycjiPZ z = Zapytanie(0, 4, true);
  z.sortowanie = "wg nazwy";
  // Here 55 is the contractor and 4 the group of the price list joins. Both joins are outer, so an
  // article without an individual entry keeps its row. The sort by name still uses a.nazwa,
  // although the printed name is the individual one.
  EXPECT_EQ(z.Sql(3900001, true, 55, 4),
            "select " + n + ", p.jednostka, p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,p.przelicznik, " + i +
                ", p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,"
                "p.data_waznosci,p.id_poz_korygowanej,'',a.lokalizacja,p.czb_marza,a.stan from "
                "pozycja_dokumentu_magazynowego p INNER JOIN      artykul a ON (p.id_artykulu = a.id_artykulu) LEFT "
                "OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 4 and "
                "ci.SPRZEDAZ_ZAKUP=1 ) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
                "ck.ID_KONTRAHENTA = 55 and ck.SPRZEDAZ_ZAKUP=1 ) where p.id_dok_magazynowego = 3900001 and "
                "p.poz_korekty=1 order by a.nazwa");
}

TEST(ZapytaniePozycjiPZ, IdentifierSymbolAndTheCorrectionsTail) {
  const std::string i(magazyn::kIndeksIndywidualny);
  struct Identyfikator {
    std::uint8_t indeks;
    bool indywidualne;
    std::string kolumna;
  };
  // Each fragment includes the neighbouring columns, so it pins the place of the identifier as
  // well as its text. The individual index replaces only the catalogue index, alone or within a
  // pair (0, 4, 5); the trade index of 1 stays as it is.
  const Identyfikator identyfikatory[] = {
      {0, false, "p.przelicznik, a.indeks_katalogowy, p.rodzaj"},
      {1, false, "p.przelicznik, a.INDEKS_HANDLOWY, p.rodzaj"},
      {2, false, "p.przelicznik, a.KOD_KRESKOWY, p.rodzaj"},
      {3, false, "p.przelicznik, '',p.rodzaj"},
      {4, false, "p.przelicznik, a.indeks_katalogowy+' '+a.kod_kreskowy,p.rodzaj"},
      {5, false, "p.przelicznik, a.indeks_handlowy+' '+a.indeks_katalogowy,p.rodzaj"},
      {0, true, "p.przelicznik, " + i + ", p.rodzaj"},
      {1, true, "p.przelicznik, a.INDEKS_HANDLOWY, p.rodzaj"},
      {4, true, "p.przelicznik, " + i + "+' '+a.kod_kreskowy,p.rodzaj"},
      {5, true, "p.przelicznik, a.indeks_handlowy+' '+" + i + ",p.rodzaj"},
  };
  for (const auto& x : identyfikatory)
    EXPECT_NE(Zapytanie(x.indeks, 0, x.indywidualne).Sql(1, false, 0, 0).find(x.kolumna), std::string::npos)
        << int(x.indeks) << " " << x.indywidualne;
  // Value 4 sends an empty text in place of a symbol, so the number of columns and the place of
  // those after it do not change.
  const std::pair<std::uint8_t, const char*> symbole[] = {{0, "korygowanej,a.swwku,a.lok"}, {1, "korygowanej,a.pkwiu,a.lok"},
                                                          {2, "korygowanej,a.KOD_cn,a.lok"}, {3, "korygowanej,a.plu,a.lok"},
                                                          {4, "korygowanej,'',a.lok"}};
  for (const auto& [symbol, kolumna] : symbole)
    EXPECT_NE(Zapytanie(0, symbol, false).Sql(1, false, 0, 0).find(kolumna), std::string::npos) << int(symbol);
  // A correction's own positions only, unless the context chooses positions of a kind.
  struct Koniec {
    bool korekta;
    std::string warunek, koniec;
  };
  // The context's condition replaces "p.poz_korekty=1" and is not added to it. It ends with a
  // blank of its own, hence the two blanks before "order by".
  const Koniec konce[] = {
      {false, "", "= 7 order by p.id_poz_dok_mag"},
      {true, "", "= 7 and p.poz_korekty=1 order by p.id_poz_dok_mag"},
      {true, " and p.RODZAJ_POZYCJI='R' ", "= 7 and p.RODZAJ_POZYCJI='R'  order by p.id_poz_dok_mag"},
  };
  for (const auto& k : konce) {
    const std::string sql = Zapytanie(0, 0, false, k.warunek).Sql(7, k.korekta, 0, 0);
    // Compares the end of the statement only. The statement must be the longer text: sizes are
    // unsigned, so a shorter one would wrap the difference and make substr throw.
    EXPECT_EQ(sql.substr(sql.size() - k.koniec.size()), k.koniec) << sql;
  }
}

// A price basis no editor writes prints as "Bez cen"; an empty WJakichCenach is "s"; DrukujIndeks 4
// and 5 put the identifier under the name.
TEST(OpcjePZ, WhatTheStartMakesOfTheKeys) {
  struct Przypadek {
    std::vector<std::pair<std::string, std::string>> klucze;
    std::uint8_t wycena, identw2Linii;
    std::string wJakichCenach, sortowanie;
  };
  // Read by columns: basis 7 becomes 3 while 2 is kept; "z" is kept while "x" becomes "s";
  // identifiers 4 and 5 set the second line without its key, while 3 with the key at 0 does not.
  const Przypadek przypadki[] = {
      {{}, 0, 0, "s", "wg porządku dodawania"},
      {{{"Wycena", "7"}, {"WJakichCenach", "z"}, {"DrukujIndeks", "4"}, {"Sortowanie", "wg nazwy"}}, 3, 1, "z", "wg nazwy"},
      {{{"Wycena", "2"}, {"WJakichCenach", "x"}, {"DrukujIndeks", "5"}}, 2, 1, "s", "wg porządku dodawania"},
      {{{"DrukujIndeks", "3"}, {"Identw2Linii", "0"}}, 0, 0, "s", "wg porządku dodawania"},
  };
  for (const auto& p : przypadki) {
    // Keys stay in the variant until forgotten. Without this the last case, which names no Wycena,
    // would still see the 2 of the case before it.
    sulrun::ForgetVariant();
    for (const auto& [k, v] : p.klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    const OpcjePZ o = WczytajOpcjePZ();
    EXPECT_EQ(o.Wycena, p.wycena);
    EXPECT_EQ(o.Identw2Linii, p.identw2Linii);
    EXPECT_EQ(o.WJakichCenach, p.wJakichCenach);
    EXPECT_EQ(o.Sortowanie, p.sortowanie);
    // A margin the variant does not hold is the layout's own.
    EXPECT_EQ(o.MarginesGorny, 10);
  }
  sulrun::ForgetVariant();
}

// Every combination of the keys runs on the database, and the deliveries of a correction do not
// fail on a delivery of no quantity.
class ZapytaniePZNaBazie : public kvtest::DemoDatabase {
 protected:
  // Runs one statement and counts its rows by reading until Next gives something other than 0. It
  // uses EXPECT because ASSERT cannot stand in a function that returns a value; a failing
  // statement is reported with its text.
  int Wierszy(const std::string& sql) {
    sulrun::EXECSQL(sql);
    EXPECT_EQ(ERRORCODE(), 0) << sql << "\n" << ERROR();
    auto& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
    int n = 0;
    while (vax.Next() == 0) ++n;
    // Closed within the same call, so each statement of the long loop starts with no result left
    // open.
    sulrun::CLOSESQL();
    return n;
  }
};

TEST_F(ZapytaniePZNaBazie, EveryCombinationRuns) {
  // 4 × 2 × 6 × 5 = 240 statements. The count stays at six throughout because the joins of prices
  // and individual lists are outer: a missing entry leaves a column empty but does not drop the
  // position.
  for (std::uint8_t wycena : {0, 1, 2, 3})
    for (bool indywidualne : {false, true})
      for (std::uint8_t indeks : {0, 1, 2, 3, 4, 5})
        for (std::uint8_t symbol : {0, 1, 2, 3, 4}) {
          ZapytaniePozycjiPZ z = Zapytanie(indeks, symbol, indywidualne);
          z.wycena = CzesciWycenyPZ(wycena, 1, false);
          z.sortowanie = indeks == 1 ? "wg indeksu handlowego" : "wg lokalizacji";
          // The three-rate receipt's six positions.
          EXPECT_EQ(Wierszy(z.Sql(3900001, false, 1, 1)), 6);
        }
  // The issue correction at the purchase values of its deliveries: one row per delivery given back
  // (two of the cable, one of the meter; the lowered price gave nothing back).
  ZapytaniePozycjiPZ z = Zapytanie(0, 0, false, " and p.RODZAJ_POZYCJI='R' ");
  // With the deliveries switched on, the inner join gives a row for each delivery of a position
  // and none for a position without deliveries.
  z.wycena = CzesciWycenyPZ(0, 0, true);
  EXPECT_EQ(Wierszy(z.Sql(3900010, true, 0, 0)), 3);
  const std::string dostawy = "ID_POZ_ROZCH in (select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                              "ID_DOK_MAGAZYNOWEGO = 3900010)";
  // Keeps the quantities as the texts the database gave, so they go back unchanged by any
  // conversion.
  std::vector<std::pair<std::string, std::string>> ilosci;
  auto rs = Db().queryNative("select ID_HIST_POZ, ILOSC from HIST_MAG_POM_POZ where " + dostawy);
  while (rs->next()) ilosci.emplace_back(rs->text(0), rs->text(1));
  // Closes the result set before the same rows are updated.
  rs.reset();
  // Sets every delivery of the correction to zero, the case the price columns guard against; the
  // query must still give its three rows without an error.
  Db().executeNative("update HIST_MAG_POM_POZ set ILOSC = 0 where " + dostawy);
  EXPECT_EQ(Wierszy(z.Sql(3900010, true, 0, 0)), 3);
  // Each row is restored by its own key, since after the update they all hold the same 0.
  for (const auto& [id, ilosc] : ilosci)
    Db().executeNative("update HIST_MAG_POM_POZ set ILOSC = " + ilosc + " where ID_HIST_POZ = " + id);
}

}  // namespace
}  // namespace kv
