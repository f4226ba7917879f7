// The one query builder of the receipts and issues summaries. Both statements are one select of
// one row per article over an inner select that sums the positions of A1_POZYCJA (r) paired with
// the positions they correct (pk), each correction counting as its change. What differs between
// the two kinds is data: the texts of PostacZestawienia (select list, table list, trailing
// conditions and outer tables) and the valuation's five parts (Wycena: the value column, the value
// sum, a join after the position table, the position-kind condition and an outer join).
#include <string>

#include "histories/historia_towarow.h"
#include "platform/runtime/value.h"

namespace kv {

namespace {

// The value of a receipt position, corrections less the corrected position, at purchase prices.
constexpr const char* kWartoscBrutto =
    "case when r.POZ_KOREKTY is null   then case when dm.brutto_netto='Netto' then "
    "dbo.KT_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2), r.KOD_VAT)  else "
    "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_BRUTTO_RAP,2) end  else case when dm.brutto_netto='Netto' then "
    "dbo.KT_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2), r.KOD_VAT) -  "
    "dbo.KT_Func_ObliczBrutto(ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2), pk.KOD_VAT) else "
    "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) *  r.CENA_BRUTTO_RAP,2) - ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * "
    "pk.CENA_BRUTTO_RAP,2) end end ";
// The net twin of kWartoscBrutto: a document kept in net prices is summed directly, another one is
// valued gross and converted with the position's VAT code. The quantity is rounded to 4 places
// before the price is applied and the value to 2 after it. With ILOSC 10, PRZELICZNIK 3 and a net
// price of 2.50 that is 3.3333 * 2.50 = 8.33. If it corrects a position of 12 at the same price, 4
// * 2.50 = 10.00 is taken off and the correction counts -1.67.
constexpr const char* kWartoscNetto =
    "case when r.POZ_KOREKTY is null  then case when dm.brutto_netto='Netto' then ROUND(round(r.ILOSC / "
    "r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) else  dbo.KT_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_BRUTTO_RAP,2),r.kod_vat) end   else case when dm.brutto_netto='Netto' then ROUND(round(r.ILOSC / "
    "r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) - ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2) else "
    "dbo.KT_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_BRUTTO_RAP,2),r.kod_vat)-dbo.KT_Func_ObliczNetto(ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * "
    "pk.CENA_BRUTTO_RAP,2),pk.kod_vat) end end ";

// The purchase value of issued goods as HIST_MAG_POM holds it (`kolumna` net or gross).
std::string SumaZakupuRozchodu(const std::string& kolumna) {
  // The join to HIST_MAG_POM is an outer one, so a position without a row there has a null value;
  // `isnull` makes it 0.
  const std::string h = "isnull(hp." + kolumna + ",0)";
  // An 'R' correction that changes the quantity takes the value from `hp` as it stands, with
  // nothing of `pk` subtracted; one that keeps the quantity counts 0. A 'P' position counts 0 in
  // each branch, so it can bring an article into the list but not change its value.
  return ", sum(case when r.RODZAJ_POZYCJI = 'R'            then case when r.POZ_KOREKTY is null                        "
         "then " + h + "                      when r.ILOSC - pk.ILOSC = 0                        then 0                 "
         "     else " + h + "                      end          when r.RODZAJ_POZYCJI = 'P'            then case when "
         "r.POZ_KOREKTY is null                        then 0                      when r.CENA_NETTO_R <> "
         "pk.CENA_NETTO_R or r.CENA_BRUTTO_R <> pk.CENA_BRUTTO_R                        then 0                       "
         "else                        0                      end          end) wartosc";
}

// The join refers to `art`, so its text has to follow directly after the article table in the
// outer select. Being an outer join, it keeps an article that has no price of this kind, with a
// null price.
std::string ZlaczenieCeny(const OpcjeHistorii& o) {
  return " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = art.ID_ARTYKULU and ca.ID_CENY = " +
         RealToText(o.IdCeny) + ")";
}

// The valuation's five parts.
struct Wycena {
  // A part that a valuation doesn't need stays empty, which lets the builder append the parts
  // without testing them.
  std::string kolumna, suma, zlaczenie, warunekRodzaju, zlaczenieZewnetrzne;
};

std::string KolumnaCeny(const OpcjeHistorii& o) { return o.Brutto() ? "cena_brutto" : "cena_netto"; }

// At purchase prices the value is summed in the inner select and the outer one reads it by the
// alias `wartosc_bylo`, so the two names must agree. Otherwise there is no sum: the column is the
// article's price from the outer join.
bool WycenaPrzychodow(const OpcjeHistorii& o, Wycena& w) {
  if (o.WycenaZakupu()) {
    w.kolumna = "s.wartosc_bylo";
    w.suma = std::string(",  sum((") + (o.Brutto() ? kWartoscBrutto : kWartoscNetto) + ")) wartosc_bylo ";
  } else {
    w.kolumna = "ca." + KolumnaCeny(o);
    // A correction that keeps the quantity is left out here because its quantity change is 0. The
    // purchase branch has no such condition, since a correction of the price alone still changes
    // the value summed there.
    w.warunekRodzaju = "  and     not (r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)";
    w.zlaczenieZewnetrzne = ZlaczenieCeny(o);
  }
  // No receipts valuation is refused, so ZnanaWycena can fail only for issues.
  return true;
}

// Fills the parts for ZakupSprzedaz 0, 1 and 2. Another value gives false and leaves `w` empty,
// which ZnanaWycena and ZapytanieZestawienia both turn into a refusal.
bool WycenaRozchodow(const OpcjeHistorii& o, Wycena& w) {
  const std::string c = o.Brutto() ? "CENA_BRUTTO_R" : "CENA_NETTO_R";
  switch (o.ZakupSprzedaz) {
    case 0:
      w.kolumna = "s.wartosc";
      w.suma = SumaZakupuRozchodu(o.Brutto() ? "WARTOSC_ZAKUPU_BRUTTO" : "WARTOSC_ZAKUPU");
      w.zlaczenie = " LEFT OUTER JOIN HIST_MAG_POM hp with (nolock) ON (r.ID_POW_KOREKTY = hp.ID_POZ)";
      // SQL binds `and` tighter than `or`, so 'P' positions pass only as corrections with an
      // unchanged quantity, while 'R' positions pass freely. The outer brackets keep the `or` from
      // cancelling the conditions joined before it. The second part drops corrections that change
      // neither price nor quantity.
      w.warunekRodzaju =
          " and (r.RODZAJ_POZYCJI = 'R' or r.RODZAJ_POZYCJI = 'P' and r.POZ_KOREKTY is not null and r.ILOSC = pk.ILOSC) "
          "and     not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R and pk.CENA_BRUTTO_R = "
          "r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)";
      return true;
    case 1:
      w.kolumna = "ca." + KolumnaCeny(o);
      w.warunekRodzaju = " and r.RODZAJ_POZYCJI = 'R' and     not (r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)";
      w.zlaczenieZewnetrzne = ZlaczenieCeny(o);
      return true;
    case 2:
      w.kolumna = "s.wartosc";
      // Corrections count as their change. A price going from 5 to 4 on a quantity of 10 gives 10
      // * (4 - 5) = -10; a quantity going from 10 to 8 at price 5 gives 5 * (8 - 10) = -10. The
      // case has no `else`, because the condition below removes corrections that change nothing.
      w.suma = ", sum(case when r.POZ_KOREKTY is null             then r.ILOSC * r." + c +
               "           when r.CENA_NETTO_R <> pk.CENA_NETTO_R or r.CENA_BRUTTO_R <> pk.CENA_BRUTTO_R"
               "             then r.ILOSC * (r." + c + " - pk." + c + ")"
               "           when r.ILOSC - pk.ILOSC <> 0"
               "             then r." + c + " * (r.ILOSC - pk.ILOSC)"
               "           end) wartosc";
      w.warunekRodzaju =
          " and r.RODZAJ_POZYCJI = 'R' and     not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R "
          "and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)";
      return true;
    default:
      return false;
  }
}

bool WycenaHistorii(const RodzajHistorii& rodzaj, const OpcjeHistorii& o, Wycena& w) {
  return rodzaj.kierunek == KierunekHistorii::Przychody ? WycenaPrzychodow(o, w) : WycenaRozchodow(o, w);
}

// The texts of a kind's statement around the shared parts.
struct PostacZestawienia {
  // The select list up to the value column, and after it up to the inner select's value sum.
  std::string (*lista)(const std::string& kolumna);
  // Follows the comma that ends `lista` and must not end with one itself, as the value sum brings
  // its own.
  const char* sumyIlosci;
  // The table list: before the contractor tables, between them and the join, after the join.
  std::string (*tabele)(const std::string& kontrahenci, const std::string& zlaczenie);
  const char* zlaczenieArtykulu;  // the last line of the join conditions
  // The conditions after the context's: before the date range, and the outer tables and the
  // warehouse condition after the group-by.
  const char* przedOkresem;
  std::string (*zewnetrzne)(const std::string& zlaczenieZewnetrzne, const WarunkiHistorii& w);
};

const PostacZestawienia kPostacPrzychodow{
    [](const std::string& kolumna) {
      // The text opens the inner select's bracket, which ZapytanieZestawienia closes after the
      // group-by. `kolumna` is an outer expression, so it may name only `s`, `ca` and the other
      // outer tables.
      return "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, " + kolumna +
             " from (select  r.ID_ARTYKULU id_art, ";
    },
    " sum(case when r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc,  "
    "sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          else "
    "r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo",
    [](const std::string& kontrahenci, const std::string&) {
      // The contractor tables stand last here and so bring a leading comma. The join argument is
      // ignored, which loses nothing: WycenaPrzychodow never sets `zlaczenie`.
      return "  from    A1_POZYCJA pk with (nolock) ,  A1_POZYCJA r with (nolock) ,  DOKUMENT_MAGAZYNOWY DM with "
             "(nolock) ,   artykul a with (nolock) " + kontrahenci;
    },
    "  and     r.ID_ARTYKULU = a.ID_ARTYKULU ",
    "  and     r.RODZAJ_POZYCJI = 'P'  and     r.TRYBREJESTRACJI = 0  and     r.RODZAJ_ARTYKULU <>'U'",
    [](const std::string& zlaczenieZewnetrzne, const WarunkiHistorii&) {
      // With a price join `artykul art` is moved to the end of the list, because a join's ON
      // condition can't see tables separated from it by a comma. Both forms end inside the where
      // clause, so that more conditions can follow.
      return zlaczenieZewnetrzne.empty()
                 ? std::string(" artykul art, jednostka j, kategoria_artykulu k where art.ID_ARTYKULU = s.id_art")
                 : " jednostka j, kategoria_artykulu k, artykul art" + zlaczenieZewnetrzne +
                       " where art.ID_ARTYKULU = s.id_art";
    }};

const PostacZestawienia kPostacRozchodow{
    [](const std::string& kolumna) {
      return "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, " + kolumna +
             " ,art.pkwiu  from  (select  r.ID_ARTYKULU id_art,";
    },
    "  sum(case when r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc",
    [](const std::string& kontrahenci, const std::string& zlaczenie) {
      // `r` must be the last table before the join, whose ON condition refers to it. The
      // contractor tables sit in the middle and therefore end with a comma.
      return "  from    A1_POZYCJA pk with (nolock)," + kontrahenci +
             "  artykul a with (nolock),  DOKUMENT_MAGAZYNOWY DM with (nolock) ,   A1_POZYCJA r with (nolock)" +
             zlaczenie;
    },
    "  and     a.ID_ARTYKULU = r.ID_ARTYKULU ",
    "  and     r.TRYBREJESTRACJI = 0",
    [](const std::string& zlaczenieZewnetrzne, const WarunkiHistorii& w) {
      // Unlike the receipts, the issues limit the articles to the report's warehouse here, in the
      // outer select.
      return " jednostka j with (nolock), kategoria_artykulu k with (nolock),artykul art with (nolock) " +
             zlaczenieZewnetrzne + " where art.id_magazynu=" + RealToText(w.magazyn) +
             " and art.ID_ARTYKULU = s.id_art";
    }};

const PostacZestawienia& Postac(const RodzajHistorii& rodzaj) {
  return rodzaj.kierunek == KierunekHistorii::Przychody ? kPostacPrzychodow : kPostacRozchodow;
}

}  // namespace

// Builds the valuation and throws it away, so the check and the query share one switch and can't
// disagree about which values are known.
bool ZnanaWycena(const RodzajHistorii& rodzaj, const OpcjeHistorii& o) {
  Wycena w;
  return WycenaHistorii(rodzaj, o, w);
}

std::string NieznanaWycena(const OpcjeHistorii& o) {
  return "Nieznany sposób wyceny w wariancie wydruku (ZakupSprzedaz = " + std::to_string(o.ZakupSprzedaz) + ").";
}

// Tables and condition belong together: `d` or `kon` listed without the condition would multiply
// the rows. `d` is the document of the position `r` itself, while `DM` in the main statement is
// the document of `pk`. With Dostawca 0, or another value outside 1 to 3, both texts stay empty
// and contractors aren't limited.
FiltrKontrahenta FiltrKontrahentaHistorii(const RodzajHistorii& rodzaj, const OpcjeHistorii& o) {
  const bool rozchody = rodzaj.kierunek == KierunekHistorii::Rozchody;
  FiltrKontrahenta f;
  const std::string dokument = " and r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=";
  switch (o.Dostawca) {
    case 1:
      // The comma's side follows the place where each kind's `tabele` inserts the text: before
      // other tables for issues, after them for receipts.
      f.tabele = rozchody ? " DOKUMENT_MAGAZYNOWY d," : ", DOKUMENT_MAGAZYNOWY d";
      f.warunek = dokument + RealToText(o.IdKontrahenta);
      break;
    case 2:
    case 3:
      f.tabele = rozchody ? " DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon," : ", DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon";
      // Cases 2 and 3 go through the contractor's record and differ only in the column compared
      // with IdGrupy.
      f.warunek = dokument + "kon.ID_KONTRAHENTA and kon." + (o.Dostawca == 2 ? "ID_KLASYFIKACJI=" : "ID_GRUPY=") +
                  RealToText(o.IdGrupy);
      break;
    default:
      break;
  }
  return f;
}

std::string ZapytanieZestawienia(const RodzajHistorii& rodzaj, const OpcjeHistorii& o, const WarunkiHistorii& w,
                                 std::int32_t dzienOd, std::int32_t dzienDo) {
  Wycena v;
  // An unknown valuation gives an empty string, not a statement, so the caller has to check first
  // with ZnanaWycena.
  if (!WycenaHistorii(rodzaj, o, v)) return {};
  const PostacZestawienia& p = Postac(rodzaj);
  const FiltrKontrahenta kontrahent = FiltrKontrahentaHistorii(rodzaj, o);
  // A blank before every condition: the conditions are joined one after another.
  std::string warunki;
  // 0 or a negative category means no limit.
  if (o.IdKategorii > 0) warunki += " and a.id_kategorii=" + std::to_string(o.IdKategorii);
  if (o.Fakturowane != 0)
    warunki += rodzaj.kierunek == KierunekHistorii::Przychody ? " and r.id_dok_handlowego is not null"
                                                              : " and (r.zafakturowany=1)";
  warunki += kontrahent.warunek + w.filtrKontekstu + w.warunekDostepu;

  std::string q = p.lista(v.kolumna);
  q += p.sumyIlosci;
  q += v.suma;
  q += p.tabele(kontrahent.tabele, v.zlaczenie);
  // This is an inner join, so an uncorrected position also needs an ID_POZ_KORYGOWANEJ that finds
  // a `pk` row, or it drops out of the sums. `DM` hangs on `pk`, so the net or gross basis used in
  // the receipts' values comes from the corrected position's document.
  q += "  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   and     DM.ID_DOK_MAGAZYNOWEGO=pk.ID_DOK_MAGAZYNOWEGO ";
  q += p.zlaczenieArtykulu;
  q += warunki;
  q += p.przedOkresem;
  // `between` includes both ends, so equal days select that one day.
  q += "  and     r.DATA between " + std::to_string(dzienOd) + " and " + std::to_string(dzienDo);
  q += v.warunekRodzaju;
  q += w.zaznaczoneDokumenty;
  // Grouping by the article alone gives one row per article; everything else in the inner list has
  // to be an aggregate.
  q += "  group by r.ID_ARTYKULU) s,";
  q += p.zewnetrzne(v.zlaczenieZewnetrzne, w);
  // Starts with `and`, relying on `zewnetrzne` having already opened the where clause.
  q += " and   art.ID_KATEGORII = k.ID_KATEGORII and   art.ID_JEDNOSTKI = j.ID_JEDNOSTKI";
  // `listaPorzadku` must not be empty, or the statement would end in a bare `order by` or a comma.
  // Value 1 puts the category name first, which keeps the articles of a category together.
  q += o.GrupujWKategorie == 1 ? " order by k.NAZWA, " + w.listaPorzadku : " order by " + w.listaPorzadku;
  return q;
}

}  // namespace kv
