/*
 * Turns the print options of an issue document into the text of one SQL select; nothing is
 * executed here. The options are first reduced to a set of keys, the pricing basis then picks the
 * matching fragments, and the last function joins them around a fixed column order. Each pricing
 * variant supplies the same number of columns, with constants where it has no data, so later
 * columns keep their places. The fragments carry their own commas and spaces, and a column that is
 * selected plainly must also appear in the grouping.
 */
#include "warehouse/zapytanie_wz.h"

#include "warehouse/opcje_wz.h"
#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::Id;

// The two flags come from the caller, not from the options. All values are copied, so the keys
// stay valid after the options are gone.
KluczeZapytaniaWZ KluczeZapytaniaWZ::Z(const OpcjeWydania& o, bool indywidualne, bool grupowanie) {
  KluczeZapytaniaWZ k;
  k.Wycena = o.Wycena;
  k.Po_Pozycjach = o.Po_Pozycjach;
  k.IdCeny = o.IdCeny;
  k.DrukujIndeks = o.DrukujIndeks;
  k.DrukujPKW_SWW = o.DrukujPKW_SWW;
  k.DrukujWydano = o.DrukujWydano;
  k.grupowanie = grupowanie;
  k.indywidualne = indywidualne;
  k.sortowanie = o.Sortowanie;
  return k;
}

CzesciWycenyWZ CzesciWyceny(const KluczeZapytaniaWZ& k) {
  CzesciWycenyWZ c;
  switch (k.Wycena) {
    case 0:
      c.kolumnyCen = c.kolumnyCenGrupowane = "p.cena_netto, p.cena_brutto,";
      c.opisWyceny = "Ceny rzeczywiste sprzedaży";
      break;
    case 1:
      c.opisWyceny = "Ceny rzeczywiste zakupu";
      // One row per delivery: a position of 10 taken from receipts of 3 and 7 gives two rows, with
      // h.ilosc 3 and 7. The inner join drops a position that has no delivery row.
      if (k.Po_Pozycjach == 1) {
        c.kolumnyCen = "0,0,";
        c.kolumnyDostaw = ",h.ilosc,h.cena_zakupu,h.cena_zakupu_brutto,h.przelicznik,h.kod_vat,h.id_poz_przych";
        c.zlaczenieDostaw = " inner JOIN hist_mag_pom_poz h  on (h.id_poz_rozch = p.ID_POZ_DOK_MAG) ";
        c.kolumnaStrony = ",h.brutto_netto";
        c.dostawy = true;
      } else {
        // These values are grouped, not summed, so positions with different purchase values stay
        // in separate rows even when grouping is on.
        c.kolumnyCen = c.kolumnyCenGrupowane = " pv.wartosc_zakupu, pv.wartosc_zakupu_brutto,";
        c.zlaczenieCen = " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)";
      }
      break;
    case 2:
      c.kolumnyCen = c.kolumnyCenGrupowane = " ca.cena_netto, ca.cena_brutto,";
      c.zlaczenieCen = " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=" +
                       Id(k.IdCeny) + ")";
      c.opisWyceny = "Ceny sprzedaży z kartoteki";
      break;
    default:  // 3, and a value no editor writes: no prices, rather than a statement without its columns
      c.kolumnyCen = "0,0,";
      c.opisWyceny = "Wydruk bez cen";
      break;
  }
  // With stock 10, 3 reserved and 2 being edited, key 5 gives 8 and any other key gives 5.
  const std::string stan = k.DrukujWydano == 5 ? "a.stan-a.ilosc_edytowana" : "a.stan-a.zarezerwowano-a.ilosc_edytowana";
  c.kolumnaStanu = k.grupowanie ? ",sum(" + stan + ")" : "," + stan;
  return c;
}

// The fallback term is compared literally in ZapytaniePozycjiWZ to detect ordering by position, so
// both texts must change together.
std::string PorzadekPozycjiWZ(const KluczeZapytaniaWZ& k) {
  return magazyn::TerminSortowania(k.sortowanie, magazyn::kSortowanieWydania, "p.id_poz_dok_mag", k.indywidualne);
}

std::string ZapytaniePozycjiWZ(const KluczeZapytaniaWZ& k, double idDokumentu, double idKontrahenta, double idGrupy) {
  const CzesciWycenyWZ c = CzesciWyceny(k);
  const std::string nazwa = k.indywidualne ? std::string(magazyn::kNazwaIndywidualna) : std::string("a.nazwa");
  // Prices from the price list go with the article's own VAT code; the other bases keep the code
  // stored in the position.
  const std::string vat = k.Wycena == 2 ? "a.vat_sprzedazy," : "p.kod_vat, ";
  const std::string identyfikator = magazyn::TerminIdentyfikatora(k.DrukujIndeks, k.indywidualne);
  std::string klasyfikacja, klasyfikacjaGrupy;
  switch (k.DrukujPKW_SWW) {
    case 0: klasyfikacja = "a.swwku"; break;
    case 1: klasyfikacja = "a.pkwiu"; break;
    case 2: klasyfikacja = "a.KOD_cn"; break;
    case 3: klasyfikacja = "a.plu"; break;
    default: klasyfikacja = "''"; break;
  }
  // The default case is a constant, which SQL Server does not accept as a grouping term, so only
  // the real columns are added.
  if (k.DrukujPKW_SWW <= 3) klasyfikacjaGrupy = "," + klasyfikacja;

  std::string sql = "select " + nazwa + ", p.jednostka, " + vat + c.kolumnyCen +
                    (k.grupowanie ? "sum(p.ilosc)," : "p.ilosc,") + "p.przelicznik, " + identyfikator +
                    "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," + "p.rabat2," +
                    "a.lokalizacja," + (k.grupowanie ? "0" : "p.id_poz_dok_mag") + c.kolumnyDostaw +
                    ",a.jed_wagi,a.waga," + klasyfikacja + "," + " p.data_waznosci, p.nr_serii" + c.kolumnaStrony +
                    " ,a.id_jednostki,a.id_jednostki_sprz" + c.kolumnaStanu + " ,p.czb_marza";
  sql += magazyn::ZrodloPozycji(k.indywidualne, idGrupy, idKontrahenta, /*zakup*/ false, /*wskazowki*/ true);
  sql += c.zlaczenieCen + c.zlaczenieDostaw + " where p.id_dok_magazynowego = " + Id(idDokumentu);
  std::string porzadek = PorzadekPozycjiWZ(k);
  if (k.grupowanie) {
    // The delivery and side fragments are grouped only when they name columns of h; otherwise they
    // hold constants. The stock is missing here because the grouped select sums it.
    sql += " group by " + nazwa + ", p.jednostka, " + vat + c.kolumnyCenGrupowane + "p.przelicznik, " + identyfikator +
           "p.rodzaj_artykulu, " + "p.rabat," + "a.nazwa2," + "p.opis," + "p.rodzaj_pozycji," + "p.rabat2," +
           "a.lokalizacja" + (c.dostawy ? c.kolumnyDostaw : std::string()) + ",a.jed_wagi,a.waga" + klasyfikacjaGrupy +
           ",p.data_waznosci, p.nr_serii" + (c.dostawy ? c.kolumnaStrony : std::string()) +
           ",a.id_jednostki,a.id_jednostki_sprz,p.czb_marza ";
    // The grouped rows have no position id to be ordered by: they are ordered by name.
    if (porzadek == "p.id_poz_dok_mag") porzadek = " " + nazwa + " ";
  }
  return sql + " order by " + porzadek;
}

}  // namespace kv
