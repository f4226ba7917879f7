// The statement of the stock level report: the fragments the options choose, in the order the
// report reads the columns. Ids, the warehouse and the day go in as plain numbers, the price variant
// as "Netto" or "Brutto"; the host's filter and order of the stock browse through PRZYGOTUJFILTR.
#include <string>
#include <type_traits>
#include <variant>

#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "stock/stanmagazynu_rap.h"

namespace kv {

namespace {

// A stored text as the report reads it: a flag from its whole number, a number with atof.
std::uint8_t Bajt(std::string_view w) {
  // The copy gives atoi a terminated string, which a string_view does not promise. Blank text and
  // text that does not begin with a number give 0.
  const std::string t(sulrun::Trimmed(w));
  return t.empty() ? 0 : static_cast<std::uint8_t>(std::atoi(t.c_str()));
}
double Liczba(std::string_view w) {
  const std::string t(sulrun::Trimmed(w));
  return t.empty() ? 0 : std::atof(t.c_str());
}
bool Pusty(std::string_view t) { return sulrun::Trimmed(t).empty(); }

}  // namespace

// Ties each stored key to the field it fills; the field's type decides how the text is converted.
// The keys must stay spelled as they are saved, odd spellings included, or saved variants no
// longer reach their fields. The list is built on the first call and shared afterwards.
const std::vector<KluczStanu>& KluczeStanu() {
  using O = OpcjeStanu;
  static const std::vector<KluczStanu> klucze = {
      {"Co_drukowac", &O::CO_DRUKOWAC},
      {"Drukuj_stan_magazynu", &O::DRUKUJ_STAN_MAGAZYNU},
      {"Pomijaj_stany_zerowe", &O::POMIJAJ_STANY_ZEROWE},
      {"Pomijaj_art_zablokowane", &O::POMIJAJ_ART_ZABLOKOWANE},
      {"Stan_na_dzien", &O::STAN_NA_DZIEN},
      {"Data_stanu", &O::DATA_STANU},
      {"Wariant_cen", &O::WARIANT_CEN},
      {"Drukuj_cene_sprzedazy", &O::DRUKUJ_CENE_SPRZEDAZY},
      {"Drukuj_symbol_waluty", &O::DRUKUJ_SYMBOL_WALUTY},
      {"Id_ceny", &O::ID_CENY},
      {"Zapytaj_O_Cene", &O::ZAPYTAJ_O_CENE},
      {"Drujuj_ceny_kontrahenta", &O::DRUJUJ_CENY_KONTRAHENTA},
      {"Id_Kontrahenta", &O::ID_KONTRAHENTA},
      {"Zapytaj_O_Kontrahenta", &O::ZAPYTAJ_O_KONTRAHENTA},
      {"Drukuj_cene_promocyjna", &O::DRUKUJ_CENE_PROMOCYJNA},
      {"Drukuj_ceny_zakupu", &O::DRUKUJ_CENY_ZAKUPU},
      {"Drukuj_marze", &O::DRUKUJ_MARZE},
      {"Drukuj_stawki_vat", &O::DRUKUJ_STAWKI_VAT},
      {"Drukuj_nr_kat", &O::DRUKUJ_NR_KAT},
      {"Drukuj_nr_handl", &O::DRUKUJ_NR_HANDL},
      {"Drukuj_pkwiu", &O::DRUKUJ_PKWIU},
      {"Drukuj_swwku", &O::DRUKUJ_SWWKU},
      {"Grupuj_kategorie", &O::GRUPUJ_KATEGORIE},
      {"Drukuj_wartosc_zakupu_R", &O::DRUKUJ_WARTOSC_ZAKUPU_R},
      {"Rozbijaj_na_dostawy", &O::ROZBIJAJ_NA_DOSTAWY},
      {"Drukuj_wartosc_zakupu_E", &O::DRUKUJ_WARTOSC_ZAKUPU_E},
      {"Drukuj_wartosc_sprzedazy", &O::DRUKUJ_WARTOSC_SPRZEDAZY},
      {"Drukuj_kod_kreskowy", &O::DRUKUJ_KOD_KRESKOWY},
      {"Jednostki", &O::JEDNOSTKI},
      {"Drukuj_plu", &O::DRUKUJ_PLU},
      {"Waga", &O::DRUKUJ_WAGE},
      {"DrukujNazweCD", &O::DRUKUJNAZWECD},
      {"DrukujDateObowiazywania", &O::DRUKUJDATEOBOWIAZYWANIA},
  };
  return klucze;
}

OpcjeStanu CzytajOpcjeStanu() {
  OpcjeStanu o;
  for (const KluczStanu& k : KluczeStanu()) {
    const std::string tekst = sulrun::WARTOSCPARAMETRU(k.klucz);
    // Only an empty text keeps the default. A text of blanks goes on and sets a flag or number to
    // 0.
    if (tekst.empty()) continue;  // the report's default
    // Calls the lambda with the member pointer the key holds, and the branch for its type is
    // picked at compile time. A whole number goes through double and loses its fraction, so "12.9"
    // gives 12; other types take the text unchanged.
    std::visit(
        [&](auto pole) {
          auto& p = o.*pole;
          using T = std::remove_reference_t<decltype(p)>;
          if constexpr (std::is_same_v<T, std::uint8_t>) p = Bajt(tekst);
          else if constexpr (std::is_same_v<T, std::int32_t>) p = static_cast<std::int32_t>(Liczba(tekst));
          else if constexpr (std::is_same_v<T, double>) p = Liczba(tekst);
          else p = tekst;
        },
        k.pole);
  }
  return o;
}

// The select list has 22 columns whatever the options are: a part switched off puts constants in
// its place, so the report can read by position. A new branch must give as many columns as the
// ones beside it.
std::string ZapytanieStanu(const OpcjeStanu& o, const KontekstZapytaniaStanu& k) {
  const std::string V = o.Netto() ? "Netto" : "Brutto";
  const std::string D = std::to_string(o.DATA_STANU);
  const std::string W = RealToText(k.magazyn);
  // The history's value columns carry a suffix for gross only, unlike the price columns, which
  // name both kinds.
  const std::string S = o.Netto() ? "" : "_Brutto";
  const std::string K = RealToText(k.kontrahent), G = RealToText(k.grupaKontrahenta);

  // Where and order. In the stock browse's context the host's filter; a blank filter keeps to the
  // warehouse of the run and a blank order takes the report's own, so that the statement holds.
  std::string where, order;
  std::string warunki;  // the conditions after the where clause, each beginning with " and "
  // Both branches must leave a where clause, because every later condition is appended with " and
  // ".
  if (k.kontekst == "STAN_MAG") {
    if (!Pusty(k.filtr)) where = " where " + sulrun::PRZYGOTUJFILTR(k.filtr, "ART:", "", "a.", "");
    else where = " where a.id_magazynu=" + W;
    // The first character is not part of the condition and is cut off; a text of one character or
    // none adds nothing.
    const std::string dodatkowy = k.filtrSql.size() > 1 ? k.filtrSql.substr(1) : std::string();
    if (!Pusty(dodatkowy)) warunki += " and " + dodatkowy;
    order = Pusty(k.porzadek) ? std::string(" a.id_magazynu,a.nazwa")
                              : " " + sulrun::PRZYGOTUJFILTR(k.porzadek, "ART:", "", "a.", "");
  } else {
    where = " where a.id_magazynu=" + W;
    order = " a.id_magazynu,a.nazwa";
  }

  // A zero price and an empty currency hold the two places when the sale price is off.
  std::string cenaJoin, cenaKolumny = ",0,''";
  if (o.DRUKUJ_CENE_SPRZEDAZY == 1) {
    // An inner join, so an article without a row for the chosen price is left out of the report.
    cenaJoin = " inner join cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = a.id_artykulu and ca.id_ceny = " +
               RealToText(o.ID_CENY) + ")";
    // The promotion counts on its first and last day: for days 100 to 110, day 110 takes the
    // promotional price and day 111 the regular one. The promotional price comes with an empty
    // currency.
    if (o.DRUKUJ_CENE_PROMOCYJNA == 1)
      cenaKolumny = ",case when a.promocja_od<=" + D + " and a.promocja_do>=" + D + " then " +
                    (o.Netto() ? "a.cena_promocji_n" : "a.cena_promocji_b") + " else ca.cena_" + V + " end," +
                    " case when a.promocja_od<=" + D + " and a.promocja_do>=" + D + " then '' else ca.sym_wal end";
    else
      cenaKolumny = ",ca.cena_" + V + ",ca.sym_wal";
  }

  std::string kontrahentKolumny = ",0,''";
  if (o.DRUJUJ_CENY_KONTRAHENTA == 1)
    kontrahentKolumny = ",dbo.KT_Func_PobierzCenaKontrahenta (a.id_artykulu," + K + "," + G + ",a.id_kategorii,'" + V +
                        "'),dbo.KT_Func_PobierzWaluteCenyKontrahenta (a.id_artykulu," + K + "," + G +
                        ",a.id_kategorii,0)";

  std::string stanKolumny, historia;
  // All three branches give a quantity and a value and join their subquery as h. For a stock on a
  // day both are summed from the history up to and including that day; an article without history
  // gets nulls from the outer join.
  if (!o.StanAktualny()) {
    stanKolumny = " ,h.stan_na_dzien, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,sum(wartosc_na_dzien" + S +
               ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with (nolock) where id_magazynu=" + W +
               " and DATA <= " + D + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  } else if (o.DRUKUJ_WARTOSC_ZAKUPU_R == 1 && k.prawoCenZakupu) {
    // The quantity is the article's current one; the history is summed over all days, and only
    // when the value is printed and the user may see it.
    stanKolumny = " ,a.stan, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien" + S +
               ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where id_magazynu=" + W +
               " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  } else {
    // No value is needed, so zeros stand in under the same alias and column name.
    stanKolumny = " ,a.stan, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with (nolock) where id_magazynu=" +
               W + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  }

  std::string katKolumna = ",0", katTabela, katWarunek, katPorzadek;
  // 1 groups by the plain category, 2 by the tree, where the name is indented by one blank per
  // level and sorted by the tree code. The category's order goes before the usual order, which
  // keeps each group together. An article without a matching category drops out through the
  // condition.
  if (o.GRUPUJ_KATEGORIE == 1) {
    katKolumna = ", kat.nazwa";
    katTabela = ", kategoria_artykulu kat";
    katWarunek = " and kat.id_kategorii = a.id_kategorii";
    katPorzadek = " kat.nazwa,";
  } else if (o.GRUPUJ_KATEGORIE == 2) {
    katKolumna = ",replicate(' ',kat.poziom)+kat.nazwa";
    katTabela = ", kategoria_artykulu_tree kat";
    katWarunek = " and kat.id_kategorii_tree = a.id_kategorii_tree";
    katPorzadek = " kat.kod_tree,";
  }

  // An offer keeps services, and also articles with no stock even when zero stocks are to be
  // skipped. In the other case a null stock on a day fails the <> 0 test too, so articles without
  // history are skipped along with the zeros.
  if (o.CO_DRUKOWAC.clip() != "Oferta handlowa") {
    warunki += " and a.rodzaj <>'Usługa'";
    if (o.POMIJAJ_STANY_ZEROWE == 1) warunki += o.StanAktualny() ? " and a.stan<>0" : " and h.stan_na_dzien<>0";
  }
  if (o.POMIJAJ_ART_ZABLOKOWANE == 1) warunki += " and A.zablokowany=0";
  warunki += katWarunek;

  // The article's basic unit by default; 1 takes the sales unit and 2 the purchase unit, each
  // falling back to the basic one when it is null or 0.
  std::string jednostka = " on (j.id_jednostki = a.id_jednostki )";
  if (o.JEDNOSTKI == 1)
    jednostka = " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then a.id_jednostki else "
                "a.id_jednostki_sprz end) ";
  else if (o.JEDNOSTKI == 2)
    jednostka = " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then a.id_jednostki else "
                "a.id_jednostki_zak end) ";

  std::string nazwa = "a.nazwa", indeks = "a.indeks_katalogowy";
  // With contractor prices the name and catalogue index also come from the database functions for
  // that contractor and group, in the same two columns.
  if (o.DRUJUJ_CENY_KONTRAHENTA == 1) {
    nazwa = "dbo.KT_Func_PobierzNazweArtykuluIndywidualna (a.id_artykulu," + K + "," + G + ",0)";
    indeks = "dbo.KT_Func_PobierzIndeksArtykuluIndywidualny (a.id_artykulu," + K + "," + G + ",0)";
  }

  // The category table follows a comma and must come after the joins: a join written behind it
  // would bind to that table first and its condition could not see a. A unit factor that is null
  // or 0 is read as 1.
  return "select  " + nazwa + " ," + indeks + " ,a.indeks_handlowy" + " ,a.pkwiu" + " ,a.cena_zakupu_" + V +
         " ,a.vat_sprzedazy" + stanKolumny + " ,j.skrot" + cenaKolumny + kontrahentKolumny + katKolumna + " ,a.swwku" +
         " ,a.kod_kreskowy" + " ,a.nazwa2 " + " ,case isnull(j.przelicznik,0) when 0 then 1 else j.przelicznik end " +
         " ,a.id_artykulu,a.plu " + " ,a.jed_wagi,a.waga" +
         " from artykul a with (nolock) left outer join jednostka j with (nolock) " + jednostka + cenaJoin + historia +
         katTabela + where + warunki + " order by " + katPorzadek + order;
}

}  // namespace kv
