// The query builder of the detailed receipts and issues histories: the statement's pieces in their
// order, a table of valuation × grouping × context × signatures run on the demo database against
// plain counts over the position views, the host's SQL filter and the launch contexts as the
// detailed histories take them, and the value left of a receipt line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "histories/historia_szczegolowa.h"
#include "histories/historia_towarow.h"
#include "stock/historie_na_bazie.h"

namespace {

using kv::Decimal;
using kv::OpcjeHistorii;
using kv::WarunkiHistorii;
using kv::WejscieKontekstu;
using kv::WynikKontekstu;

// Checks the text that ZapytanieHistoriiSzczegolowej builds and, on the demo database, the rows
// that text gives. Each fixture test resolves a launch context through Warunki, in the detailed
// form for the kind's direction, and hands the result to the builder with the options and a day
// range. The tests of signatures, host filter, launch contexts and remaining value call their
// functions directly and need no database, so they are plain TESTs. Warunki hides the base
// function of the same name, which is why it calls the base by its class name.
class HistoriaSzczegolowa : public kvtest::HistorieNaBazie {
 protected:
  static WarunkiHistorii Warunki(const kv::RodzajHistorii& rodzaj, WejscieKontekstu we = {}) {
    return HistorieNaBazie::Warunki(rodzaj, we, kv::WarunkiSzczegolowe(rodzaj.kierunek));
  }
};

TEST_F(HistoriaSzczegolowa, TheReceiptsStatementIsThePiecesInTheirOrder) {
  OpcjeHistorii o;
  o.Dostawca = 1;
  o.IdKontrahenta = 7;
  o.IdKategorii = 3;
  o.Fakturowane = 1;
  // Only the second signature slot is filled, so the list must come out as ('PZ') with no gaps for
  // the blank slots.
  o.Syg2 = "PZ";
  WejscieKontekstu we;
  // For receipts this context is what adds a.id_magazynu=1; the first row of the table test below
  // runs without it and counts every warehouse.
  we.kontekst = "STAN_MAG";
  const std::string q = kv::ZapytanieHistoriiSzczegolowej(kv::kHistoriaPrzychodow, o,
                                                         Warunki(kv::kHistoriaPrzychodow, we), 81453, 81634);
  // The whole text is compared, double spaces included, so a change of spacing or a swap of two
  // conditions fails here even when the database would return the same rows.
  EXPECT_EQ(q,
            "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,  h.nazwa_kontrahenta,  "
            "h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  h.pozostalo,  h.pozostalo2,  j.skrot,  h.korekta,  "
            "ff.pozostalo ilosc_koncowa, h.cena_netto,  ps.WartoscNetto ,ff.cena_netto cena_koncowa  from ARTYKUL a "
            "with (nolock)  inner join KATEGORIA_ARTYKULU k  with (nolock) on (a.id_kategorii = k.id_kategorii)   "
            "inner join JEDNOSTKA j with (nolock) on (a.id_jednostki = j.id_jednostki)  inner join HISTORIA_PRZYCHODOW "
            "h with (nolock) on (a.id_artykulu = h.id_artykulu)  inner join WIDOK_POZYCJASTANU PS with (nolock) on "
            "(PS.IDPOZYCJI = h.id_poz_dok_mag)  outer apply dbo.VN_Func_PozostaloZDostawy(h.id_poz_dok_mag,"
            "h.id_ost_korekty) ff where  h.data_pozycji between 81453 and 81634 and a.id_kategorii=3 and "
            "h.id_dokumentu_handlowego is not null and h.sygnatura in ('PZ') and h.ID_KONTRAHENTA=7 and "
            "a.id_magazynu=1 order by k.nazwa,  a.nazwa , h.data_pozycji , h.ID_POZ_DOK_MAG");
}

TEST_F(HistoriaSzczegolowa, TheIssuesStatementJoinsThePurchaseValuesAsAnOuterJoin) {
  OpcjeHistorii o;
  // Grouping 2 swaps two columns: the contractor's name leads the select list and the order, and
  // k.nazwa takes the place the contractor has in the receipts statement above.
  o.GrupujWKategorie = 2;
  o.BruttoNetto = 1;
  // The same option reads differently by direction: receipts test h.id_dokumentu_handlowego,
  // issues test h.numerdh.
  o.Fakturowane = 1;
  o.IdKategorii = 4;
  const std::string q =
      kv::ZapytanieHistoriiSzczegolowej(kv::kHistoriaRozchodow, o, Warunki(kv::kHistoriaRozchodow), 81453, 99999);
  // Each fragment is searched for on its own, so this proves that the pieces are present, not
  // their order relative to each other. The a.id_magazynu=1 condition appears although no context
  // was given: issues are limited to the warehouse here, unlike receipts.
  for (const char* kawalek :
       {"select   h.nazwa_kontrahenta,  a.nazwa,", "  h.data_pozycji,  k.nazwa,  h.numerdh,",
        "  j.skrot,  h.korekta, case when h.KOREKTA = 0        then isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)      when "
        "h.KOREKTA = 2        then 0      else isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)      end wartosc ,a.pkwiu from",
        "HISTORIA_ROZCHODOW h with (nolock)  LEFT OUTER JOIN HIST_MAG_POM hp with (nolock) ON (h.ID_POW_KOREKTY = "
        "hp.ID_POZ) where a.id_magazynu=1 and a.id_artykulu = h.id_artykulu and h.data_pozycji between 81453 and "
        "99999 and a.id_kategorii=4 and h.numerdh is not null order by h.nazwa_kontrahenta,  a.nazwa , h.data_pozycji"})
    EXPECT_NE(q.find(kawalek), std::string::npos) << kawalek << "\n" << q;
  // Valuations 0 to 2 are run for issues in the next test; 3 is outside them and must give an
  // empty string instead of a partial statement.
  o.ZakupSprzedaz = 3;
  EXPECT_EQ(kv::ZapytanieHistoriiSzczegolowej(kv::kHistoriaRozchodow, o, Warunki(kv::kHistoriaRozchodow), 1, 2), "");
}

// Each combination runs on the demo database and gives one row per position that the plain query
// over the position view finds.
TEST_F(HistoriaSzczegolowa, EveryCombinationRunsAndListsThePositionsOfTheView) {
  struct Przypadek {
    const kv::RodzajHistorii* rodzaj;
    int zakupSprzedaz, brutto, grupuj;
    const char* kontekst;
    const char* syg1;
    const char* syg3;
    // It has to restate by hand what the options and the context of the same row imply, or the two
    // counts drift apart.
    std::string warunek;  // of the plain count
  };
  const std::string mag = " and a.ID_MAGAZYNU = 1";
  // Receipts carry the warehouse condition only in the STAN_MAG rows, issues in all of theirs. The
  // issues row with valuation 1 also drops KOREKTA 2, the corrections that keep the quantity.
  const std::vector<Przypadek> przypadki = {
      {&kv::kHistoriaPrzychodow, 0, 0, 0, "", "", "", ""},
      {&kv::kHistoriaPrzychodow, 0, 1, 2, "STAN_MAG", "", "", mag},
      {&kv::kHistoriaPrzychodow, 1, 0, 1, "", "PZ", "PZk", " and h.SYGNATURA in ('PZ', 'PZk')"},
      {&kv::kHistoriaPrzychodow, 1, 1, 2, "STAN_MAG", "", "MP", mag + " and h.SYGNATURA = 'MP'"},
      {&kv::kHistoriaRozchodow, 0, 0, 1, "", "", "", mag},
      {&kv::kHistoriaRozchodow, 0, 1, 2, "STAN_MAG", "WZ", "", mag + " and h.SYGNATURA = 'WZ'"},
      {&kv::kHistoriaRozchodow, 1, 0, 0, "", "", "", mag + " and h.KOREKTA <> 2"},
      {&kv::kHistoriaRozchodow, 2, 1, 2, "", "WZk", "MW", mag + " and h.SYGNATURA in ('WZk', 'MW')"},
  };
  for (const Przypadek& p : przypadki) {
    OpcjeHistorii o;
    o.ZakupSprzedaz = static_cast<std::uint8_t>(p.zakupSprzedaz);
    o.BruttoNetto = static_cast<std::uint8_t>(p.brutto);
    o.GrupujWKategorie = static_cast<std::uint8_t>(p.grupuj);
    o.IdCeny = 1;
    o.Syg1 = p.syg1;
    o.Syg3 = p.syg3;
    WejscieKontekstu we;
    we.kontekst = p.kontekst;
    // Comparing addresses is enough, because the rows store pointers to the two constants
    // themselves.
    const bool przychody = p.rodzaj == &kv::kHistoriaPrzychodow;
    const std::string q = kv::ZapytanieHistoriiSzczegolowej(*p.rodzaj, o, Warunki(*p.rodzaj, we), 81453, 81634);
    SCOPED_TRACE(q);
    // The article, category and unit are inner joined as in the statement, so a position lacking
    // one of them is missing from both counts. What remains to differ is a value join that drops
    // or repeats a position.
    const std::string plain = std::string("select count(*) from ") +
                              (przychody ? "HISTORIA_PRZYCHODOW" : "HISTORIA_ROZCHODOW") +
                              " h join ARTYKUL a on a.ID_ARTYKULU = h.ID_ARTYKULU join KATEGORIA_ARTYKULU k on "
                              "k.ID_KATEGORII = a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
                              "where h.DATA_POZYCJI between 81453 and 81634" + p.warunek;
    EXPECT_EQ(std::to_string(Wiersze(q)), Value(plain));
    // Without this, a combination that matches nothing would pass as 0 equal to 0.
    EXPECT_GT(Wiersze(q), 0);
  }
}

// The slot number sets the order, not the order of assignment: Syg1 is filled after Syg3 and still
// comes first.
TEST(HistoriaSzczegolowaWarunki, SignaturesKeepTheirOrderAndTheirApostrophesDoubled) {
  OpcjeHistorii o;
  EXPECT_EQ(kv::WarunekSygnatur(o), "");
  o.Syg3 = "PZk";
  EXPECT_EQ(kv::WarunekSygnatur(o), " and h.sygnatura in ('PZk')");
  o.Syg1 = "P'Z";
  o.Syg4 = "MP";
  EXPECT_EQ(kv::WarunekSygnatur(o), " and h.sygnatura in ('P''Z','PZk','MP')");
}

TEST(HistoriaSzczegolowaWarunki, TheHostsSqlFilterGoesToThePositionsOnWholeReferences) {
  struct Przypadek {
    const char* filtr;
    const char* wynik;
  };
  // The leading plus goes and the text is upper-cased, except inside quotes, where 'x' stays as it
  // is. Both a.numer and h.numer become H.NUMERDM, a.data becomes H.DATA and h.id_kategorii
  // becomes A.ID_KATEGORII. A plain text replacement would break ha.numer, h.numerx and h.numerdh,
  // which merely contain a shorter reference.
  for (const Przypadek& p : {
           Przypadek{"+a.numer like 'A.%'", "H.NUMERDM LIKE 'A.%'"},
           Przypadek{"+h.numerdh is not null and h.numer='x'", "H.NUMERDH IS NOT NULL AND H.NUMERDM='x'"},
           Przypadek{"+a.id_kategorii=5 and h.id_kategorii=6 and a.data>3",
                     "A.ID_KATEGORII=5 AND A.ID_KATEGORII=6 AND H.DATA>3"},
           Przypadek{"+ha.numer=1 and h.numerx=2", "HA.NUMER=1 AND H.NUMERX=2"},
       })
    EXPECT_EQ(kv::FiltrSqlHistorii(p.filtr, 999, true, "H.", true), p.wynik) << p.filtr;
  // Outside KT_HisMag: upper case only.
  EXPECT_EQ(kv::FiltrSqlHistorii("+a.numer=1", 999, false, "H.", true), "A.NUMER=1");
}

TEST(HistoriaSzczegolowaWarunki, TheLaunchContextsNameThePositionsAndTheArticle) {
  WejscieKontekstu we;
  we.magazyn = 2;
  we.uzytkownik = 4;
  // One object takes the result of every call below, so the checks also show that a later call
  // replaces the values they read, such as the warehouse going from 3 back to 2.
  WarunkiHistorii w;
  const auto& przychody = kv::WarunkiSzczegolowe(kv::KierunekHistorii::Przychody);
  const auto& rozchody = kv::WarunkiSzczegolowe(kv::KierunekHistorii::Rozchody);
  we.kontekst = "KT_ZEST_DM";
  // In this context nothing marked is a refusal, not an empty condition that would let every
  // document through.
  EXPECT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w, rozchody), WynikKontekstu::BrakZaznaczonych);
  we.zaznaczoneDokumenty = 1;
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w, rozchody), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.zaznaczoneDokumenty,
            " and (h.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=4))");
  EXPECT_EQ(w.listaPorzadku, " a.nazwa");
  EXPECT_EQ(w.asortyment, "");
  we.kontekst = "STAN_MAG";
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w, rozchody), WynikKontekstu::Dobrze);
  // Issues add the article's id after the name in this context; receipts, just below, keep the
  // name alone.
  EXPECT_EQ(w.listaPorzadku, " a.nazwa,a.id_artykulu");
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaPrzychodow, we, w, przychody), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.listaPorzadku, " a.nazwa");
  // Another context: no host sort falls back to the name; the launched warehouse and the marked
  // articles of the issues; the access slot.
  we.kontekst = "KT_HisMag";
  // The launched warehouse counts for issues only: they get 3 from idLong, while receipts with the
  // same input keep 2 from magazyn.
  we.param = "ID_MAGAZYNU";
  we.idLong = 3;
  // Marked articles are read under uzycie=10, marked documents under uzycie=1, so the two kinds of
  // marks do not mix. Receipts ignore this flag, and their filter holds the host's condition
  // alone.
  we.zaznaczoneArtykuly = 1;
  we.filtrSql = "+a.numer='1'";
  we.slotDostepu = "a.id_magazynu in (1,2)";
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w, rozchody), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.magazyn, 3);
  EXPECT_EQ(w.asortyment, "Zaznaczone asortymenty");
  EXPECT_EQ(w.filtrKontekstu,
            " and (h.id_artykulu in (select id from zaznaczone with (nolock) where uzycie=10 and id_sesji=4)) and "
            "H.NUMERDM='1'");
  EXPECT_EQ(w.listaPorzadku, " a.nazwa");
  // The slot's text speaks of alias a, so it is placed in a subquery where a is the warehouse
  // document and not the article of the outer statement.
  EXPECT_EQ(w.warunekDostepu,
            " and h.id_dok_magazynowego in (select a.id_dok_magazynowego from dokument_magazynowy a with (nolock)  "
            "where a.id_magazynu in (1,2))");
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaPrzychodow, we, w, przychody), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.magazyn, 2);
  EXPECT_EQ(w.filtrKontekstu, " and H.NUMERDM='1'");
}

TEST(HistoriaSzczegolowaWarunki, TheValueLeftOfAReceiptLine) {
  struct Przypadek {
    // The order is that of the function's arguments, with the expected result last.
    const char *ilosc, *pozostalo, *cena, *wartosc, *koncowa, *wynik;
  };
  // With a positive remainder the delivery's final price decides: 5 × 24.5 = 122.50, and 10 × 24 =
  // 240.00 even though the line's own value is 250. With -3 of -3 the own value -30.01 is kept
  // instead of the product -30.00, and with -1 of -3 the line price gives -10.00. The row with 0
  // of 0 shows that equality alone must not select the own value, or -12 would be returned.
  for (const Przypadek& p : {
           // Something left: at the delivery's final price, also when nothing went.
           Przypadek{"10", "5", "25", "250", "24.5", "122.50"},
           Przypadek{"10", "10", "25", "250", "24", "240.00"},
           // Nothing left of the delivery.
           Przypadek{"10", "0", "25", "250", "25", "0.00"},
           // A correction that keeps the quantity: its delivery's line values what is left.
           Przypadek{"0", "0", "0", "-12", "0", "0.00"},
           // Equal and below 0: the position's own value; otherwise the price.
           Przypadek{"-3", "-3", "10", "-30.01", "0", "-30.01"},
           Przypadek{"-3", "-1", "10", "-30", "0", "-10.00"},
       }) {
    auto d = [](const char* t) { return Decimal::Parse(t).value(); };
    EXPECT_EQ(kv::WartoscPozostalaPrzychodu(d(p.ilosc), d(p.pozostalo), d(p.cena), d(p.wartosc), d(p.koncowa)),
              d(p.wynik))
        << p.ilosc << " " << p.pozostalo;
  }
}

}  // namespace
