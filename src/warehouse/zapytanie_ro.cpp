#include "warehouse/zapytanie_ro.h"

#include "platform/runtime/utf8.h"
#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::Id;

namespace {

// The packaging settlement's sort table: by default the largest summed quantity first; there is no
// sort by bar code.
constexpr std::string_view kDomyslnyPorzadek = "sum(p.ilosc) desc";
const std::vector<magazyn::KolumnaSortowania> kSortowanieRozliczenia = {
    {magazyn::kWgPorzadkuDodawania, kDomyslnyPorzadek},
    {"wg nazwy", "a.nazwa", magazyn::kNazwaIndywidualna},
    {"wg indeksu katalogowego", "a.indeks_katalogowy", magazyn::kIndeksIndywidualny},
    {"wg indeksu handlowego", "a.indeks_handlowy"},
    {"wg lokalizacji", "a.lokalizacja"},
};

std::string Symbol(std::uint8_t drukujPKW_SWW) {
  switch (drukujPKW_SWW) {
    case 0: return "a.swwku";
    case 1: return "a.pkwiu";
    default: return "a.KOD_cn";
  }
}

}  // namespace

CzesciWycenyRO CzesciWycenyRozliczenia(const KluczeZapytaniaRO& k) {
  CzesciWycenyRO c;
  if (k.Wycena == 0) {
    c.kolumnyCen = c.kolumnyCenGrupowane = "p.cena_netto, p.cena_brutto,";
    c.opisWyceny = "Ceny rzeczywiste sprzedaży";
  } else if (k.Wycena == 2) {
    c.kolumnyCen = c.kolumnyCenGrupowane = " ca.cena_netto, ca.cena_brutto,";
    c.zlaczenie = " LEFT OUTER JOIN CENA_ARTYKULU ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=" + Id(k.IdCeny) + ")";
    c.opisWyceny = "Ceny sprzedaży z kartoteki";
  } else if (k.Wycena == 1 && k.Po_Pozycjach != 1) {
    // The purchase value of a group is the sum of its positions' values.
    c.kolumnyCen = " sum(pv.wartosc_zakupu), sum(pv.wartosc_zakupu_brutto),";
    c.zlaczenie = " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)";
    c.opisWyceny = "Ceny rzeczywiste zakupu";
  } else if (k.Wycena == 1) {
    // One row per receipt delivery: the delivery's quantity summed over the group, its prices,
    // factor, VAT code, receipt position and side grouped; the packaging figures of a position are
    // shared among its deliveries by their quantities, so that the rows add up to the document.
    c.kolumnyCen = "0,0,";
    c.kolumnyDostawGrupowane = ",h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych";
    c.kolumnyDostaw = ",sum(h.ilosc)" + c.kolumnyDostawGrupowane;
    c.kolumnaStrony = c.kolumnaStronyGrupowana = ",h.brutto_netto";
    c.zlaczenie = " inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ";
    c.opakowania =
        " ,sum(round(case when p.ilosc=0 then 0 else p.opakowania_wydano*h.ilosc/p.ilosc end,4)),"
        "sum(round(case when p.ilosc=0 then 0 else p.opakowania_przyjeto*h.ilosc/p.ilosc end,4))";
    c.opisWyceny = "Ceny rzeczywiste zakupu";
    c.dostawy = true;
  } else {  // 3, and a value no editor writes: no prices, rather than a statement without its columns
    c.kolumnyCen = "0,0,";
    c.opisWyceny = "Wydruk bez cen";
  }
  return c;
}

std::string PorzadekPozycjiRO(const KluczeZapytaniaRO& k) {
  std::string termin =
      magazyn::TerminSortowania(k.sortowanie, kSortowanieRozliczenia, kDomyslnyPorzadek, k.indywidualne);
  // An index the query does not group (it is not the printed identifier) orders the groups by its
  // smallest value in each.
  if (utf8::Clip(k.sortowanie) == "wg indeksu katalogowego" && k.DrukujIndeks != 0) termin = "min(a.indeks_katalogowy)";
  if (utf8::Clip(k.sortowanie) == "wg indeksu handlowego" && k.DrukujIndeks != 1) termin = "min(a.indeks_handlowy)";
  return termin;
}

std::string ZapytaniePozycjiRO(const KluczeZapytaniaRO& k, double idDokumentu, double idKontrahenta, double idGrupy) {
  const CzesciWycenyRO c = CzesciWycenyRozliczenia(k);
  const std::string nazwa = k.indywidualne ? std::string(magazyn::kNazwaIndywidualna) : std::string("a.nazwa");
  const std::string identyfikator = magazyn::TerminIdentyfikatora(k.DrukujIndeks, k.indywidualne);
  const std::string symbol = Symbol(k.DrukujPKW_SWW);
  std::string sql = "select " + nazwa + ", p.jednostka, p.kod_vat, " + c.kolumnyCen + "sum(p.ilosc), " + "p.przelicznik, " +
                    identyfikator + "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," +
                    "p.rabat2," + "a.lokalizacja," + "min(p.id_poz_dok_mag)" + c.kolumnyDostaw + ",a.jed_wagi,a.waga," +
                    symbol + "," + " p.data_waznosci, p.nr_serii" + c.kolumnaStrony + " ,a.id_jednostki,a.id_jednostki_sprz" +
                    c.opakowania;
  sql += magazyn::ZrodloPozycji(k.indywidualne, idGrupy, idKontrahenta, /*zakup*/ false, /*wskazowki*/ false);
  sql += c.zlaczenie + " where p.id_dok_magazynowego = " + Id(idDokumentu);
  sql += " group by " + nazwa + ", p.jednostka, p.kod_vat, " + c.kolumnyCenGrupowane + " " + "p.przelicznik, " +
         identyfikator + "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," + "p.rabat2," +
         "a.lokalizacja" + c.kolumnyDostawGrupowane + "," + "a.jed_wagi,a.waga," + symbol + "," +
         " p.data_waznosci, p.nr_serii" + c.kolumnaStronyGrupowana + " ,a.id_jednostki,a.id_jednostki_sprz";
  return sql + " order by " + PorzadekPozycjiRO(k);
}

}  // namespace kv
