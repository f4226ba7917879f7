// The statements of the collective issue summary (zapytanie_wz_zbiorcze.h).
#include "warehouse/zapytanie_wz_zbiorcze.h"

#include <vector>

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::Id;

namespace {

// The sort texts: the column is both the ORDER BY term and a grouped column; any other text
// (the order of adding included) sorts by name.
const std::vector<magazyn::KolumnaSortowania> kSortowanieZbiorcze = {
    {"wg nazwy", "a.nazwa"},
    {"wg indeksu katalogowego", "a.indeks_katalogowy"},
    {"wg indeksu handlowego", "a.indeks_handlowy"},
};

// Receipt price after two successive discounts, rounded to 2 places after each step. The factors
// add the percentage, so a reduction is negative: 100 with -10 and -5 gives 90, then 85.50. The
// same text goes into the select list and the GROUP BY, where the expressions have to match.
constexpr std::string_view kPrzezDostawy =
    "round(round(s.CENA_NETTO*(s.rabat/100+1),2)*(s.rabat2/100+1),2),round(round(s.CENA_BRUTTO*(s.rabat/100+1),2)*("
    "s.rabat2/100+1),2),s.przelicznik,s.kod_vat";

}  // namespace

// Picks the document family from the context and builds every text for it around one subselect, so
// that the check, the conditions and the number list refer to the same marks.
std::optional<ZaznaczoneWZZbiorczego> ZaznaczoneKontekstu(std::string_view kontekst, double idUzytkownika) {
  const std::string u = Id(idUzytkownika);
  ZaznaczoneWZZbiorczego z;
  if (kontekst == "KT_FV_S" || kontekst == "KT_Paragon_S" || kontekst == "KT_Rachunek_S" || kontekst == "KT_FV_W" ||
      kontekst == "KT_ZEST_DH") {
    const std::string zbior = "(select id from zaznaczone where uzycie=4 and id_sesji=" + u + ")";
    z.handlowe = true;
    z.sprawdzenie = "select 1 from zaznaczone where uzycie=4 and id_sesji=" + u;
    // The second part needs dokument_magazynowy joined as d in any statement that uses this
    // condition. In SQL, a null trybrejestracji also fails the comparison and leaves the row out.
    z.warunekPozycji = "p.ID_DOK_HANDLOWEGO in " + zbior + " and d.trybrejestracji<>3";
    z.warunekKontroli = "A.ID_DOK_HANDLOWEGO in " + zbior;
    z.podtytul = "Wydanie towaru na podstawie zaznaczonych dokumentów handlowych";
    z.zapytanieNumerow = "select numer from dokument_handlowy where id_dokumentu_handlowego in " + zbior;
    z.brakZaznaczen = "Proszę zaznaczyć przynajmniej jeden handlowy dokument rozchodowy!";
    return z;
  }
  // Here the marks hold warehouse document ids, so positions are matched by their own document and
  // not by the trade document.
  if (kontekst == "KT_WZ" || kontekst == "KT_ZEST_DM") {
    const std::string zbior = "(select id from zaznaczone where uzycie=1 and id_sesji=" + u + ")";
    z.handlowe = false;
    z.sprawdzenie = "select 1 from zaznaczone where uzycie=1 and id_sesji=" + u;
    z.warunekPozycji = "p.ID_DOK_MAGAZYNOWEGO in " + zbior;
    z.warunekKontroli = "A.ID_DOK_MAGAZYNOWEGO in " + zbior;
    z.podtytul = "Wydanie towaru na podstawie zaznaczonych dokumentów magazynowych";
    z.zapytanieNumerow = "select numer from dokument_magazynowy where id_dok_magazynowego in " + zbior;
    z.brakZaznaczen = "Proszę zaznaczyć przynajmniej jeden magazynowy dokument rozchodowy!";
    return z;
  }
  return std::nullopt;
}

// The condition is placed between two "and"s, so it must not be empty. The brackets around the
// "or" terms keep each of them limited to the marked documents. The count comes back as one row
// even when nothing matches, with 0.
std::string ZapytanieOdmowyWZZbiorczego(std::string_view warunekKontroli) {
  // Unset flags are 0, not null, in the register: a correction position is one whose flag is set.
  return "select count(*) from pozycja_dokumentu_magazynowego A,dokument_magazynowy d where "
         "a.id_dok_magazynowego=d.id_dok_magazynowego and " +
         std::string(warunekKontroli) +
         " and (A.RODZAJ_POZYCJI='P' and A.RODZAJ_ARTYKULU<>'O' or isnull(A.POZ_KOREKTY,0)<>0 or d.dok_korekty=1)";
}

// The flag is 1 as soon as one document qualifies: flags 0, 0 and 1 in a warehouse give 1. The
// join repeats a document for each of its positions, which does not change a maximum. The
// condition may refer to both p and d.
std::string ZapytanieMagazynowWZZbiorczego(std::string_view warunekPozycji) {
  return "select d.id_magazynu,max(case when isnull(d.id_magazynu_docelowego,0)>0 or d.rodzaj_cen='Z' then 1 else 0 "
         "end) from pozycja_dokumentu_magazynowego p inner join dokument_magazynowy d on "
         "(p.id_dok_magazynowego=d.id_dok_magazynowego) where " +
         std::string(warunekPozycji) + " group by d.id_magazynu";
}

CzesciWycenyWZZbiorczego CzesciWycenyZbiorczej(const KluczeZapytaniaWZZbiorczego& k) {
  CzesciWycenyWZZbiorczego c;
  constexpr std::string_view kPv = " LEFT OUTER JOIN HIST_MAG_POM pv ON (pv.id_poz = p.id_poz_dok_mag)";
  switch (k.Wycena) {
    case 0:
      c.kolumnyCen = c.kolumnyCenGrupowane = "p.cena_netto, p.cena_brutto,";
      c.opisWyceny = "Ceny rzeczywiste sprzedaży";
      break;
    case 1:
      c.opisWyceny = "Ceny rzeczywiste zakupu";
      // Assigned before the branch below, which appends its own joins to it.
      c.zlaczenia = kPv;
      if (k.Po_Pozycjach == 1) {
        c.dostawy = true;
        c.kolumnyCen = " 0, 0,";
        // Left joins keep an issue position that has no linked receipt; its delivery columns are
        // then null. Here p is the issue position and s the receipt position it was taken from.
        c.zlaczenia +=
            " left OUTER JOIN tabela_powiazan_pozycji tt  on (tt.ID_POZ_DOK_ROZCH = p.ID_POZ_DOK_MAG)  left outer join "
            "pozycja_dokumentu_magazynowego s on (tt.ID_POZ_DOK_PRZYCH = s.ID_POZ_DOK_MAG) ";
        // The quantity plus the four columns of kPrzezDostawy make five, as many as the default
        // zeros, so the following columns do not move. The quantity is summed and therefore absent
        // from the grouped fragment.
        c.kolumnyDostaw = ",sum(tt.ilosc)," + std::string(kPrzezDostawy);
        c.kolumnyDostawGrupowane = "," + std::string(kPrzezDostawy);
      } else {
        // Summed over the group, so the grouped fragment stays empty: positions worth 12.50 and
        // 7.50 print as 20.00.
        c.kolumnyCen = " sum(pv.wartosc_zakupu), sum(pv.wartosc_zakupu_brutto),";
      }
      break;
    case 2:
      c.kolumnyCen = c.kolumnyCenGrupowane = " ca.cena_netto, ca.cena_brutto,";
      c.zlaczenia = " LEFT OUTER JOIN CENA_ARTYKULU ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=" +
                    Id(k.IdCeny) + ")";
      c.opisWyceny = "Ceny sprzedaży z kartoteki";
      break;
    // Constants keep the two price columns in place and need no grouping.
    default:
      c.kolumnyCen = "0,0,";
      c.opisWyceny = "Wydruk bez cen";
      break;
  }
  return c;
}

// The fallback is a name, not a position id, because a row here can stand for positions of several
// documents.
std::string KolumnaSortowaniaWZZbiorczego(std::string_view sortowanie) {
  return magazyn::TerminSortowania(sortowanie, kSortowanieZbiorcze, "a.nazwa", false);
}

std::string ZapytaniePozycjiWZZbiorczego(const KluczeZapytaniaWZZbiorczego& k) {
  const CzesciWycenyWZZbiorczego c = CzesciWycenyZbiorczej(k);
  // Without prices the discounts become constants and leave the GROUP BY, so positions differing
  // only in discount merge: 5 pieces at one discount and 7 at another give one row of 12, not two.
  const bool bezCen = k.Wycena == 3;
  const std::string identyfikator = magazyn::TerminIdentyfikatora(k.DrukujIndeks, false);
  // This term is also added to the GROUP BY, since a grouped query can order only by grouped or
  // aggregated terms. Sorting by an index can therefore split articles that share a name.
  const std::string sort = KolumnaSortowaniaWZZbiorczego(k.sortowanie);
  // The condition follows "where" directly, so it must not be empty. Grouping by d.brutto_netto
  // keeps positions of net and gross documents in separate rows. A plain column added to the
  // select list must be added to the GROUP BY too.
  return "select a.nazwa, p.jednostka, p.kod_vat, " + c.kolumnyCen + "sum(p.ilosc), " + "p.przelicznik, " +
         identyfikator + "p.rodzaj_artykulu, " + (bezCen ? "0," : "p.rabat,") + "a.nazwa2," + "p.opis," +
         "p.rodzaj_pozycji," + (bezCen ? "0," : "p.rabat2,") + "a.lokalizacja" + c.kolumnyDostaw +
         ",a.jed_wagi,a.waga," + "d.brutto_netto" + magazyn::ZrodloPozycji(false, 0, 0, false, false) +
         "      INNER JOIN dokument_magazynowy d ON (p.id_dok_magazynowego = d.id_dok_magazynowego)      " +
         c.zlaczenia + " where " + k.warunekPozycji + " group by a.nazwa,p.jednostka,p.kod_vat," +
         c.kolumnyCenGrupowane + "p.przelicznik," + identyfikator + "p.rodzaj_artykulu," + (bezCen ? "" : "p.rabat,") +
         "a.nazwa2,p.opis,p.rodzaj_pozycji," + (bezCen ? "" : "p.rabat2,") + "a.lokalizacja" +
         c.kolumnyDostawGrupowane + ",a.jed_wagi,a.waga" + "," + sort + ",d.brutto_netto" + " order by " + sort;
}

}  // namespace kv
