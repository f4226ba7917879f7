// The statement of the stock level report: the fragments the options choose, in the order the
// report reads the columns. Ids, the warehouse and the day go in as plain numbers, the price variant
// as "Netto" or "Brutto"; the host's filter and order of the stock browse through PRZYGOTUJFILTR.
#include <string>

#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "stock/stanmagazynu_rap.h"

namespace kv {

namespace {

std::uint8_t Bajt(std::string_view klucz) {
  const std::string w = sulrun::WARTOSCPARAMETRU(klucz);
  const std::string t(sulrun::Trimmed(w));
  return t.empty() ? 0 : static_cast<std::uint8_t>(std::atoi(t.c_str()));
}
double Liczba(std::string_view klucz) {
  const std::string w = sulrun::WARTOSCPARAMETRU(klucz);
  const std::string t(sulrun::Trimmed(w));
  return t.empty() ? 0 : std::atof(t.c_str());
}
bool Pusty(std::string_view t) { return sulrun::Trimmed(t).empty(); }

}  // namespace

OpcjeStanu CzytajOpcjeStanu() {
  OpcjeStanu o;
  o.CO_DRUKOWAC = sulrun::WARTOSCPARAMETRU("Co_drukowac");
  const std::string stan = sulrun::WARTOSCPARAMETRU("Drukuj_stan_magazynu");
  o.DRUKUJ_STAN_MAGAZYNU = stan.empty() ? 1 : Bajt("Drukuj_stan_magazynu");
  o.POMIJAJ_STANY_ZEROWE = Bajt("Pomijaj_stany_zerowe");
  o.POMIJAJ_ART_ZABLOKOWANE = Bajt("Pomijaj_art_zablokowane");
  const std::string naDzien = sulrun::WARTOSCPARAMETRU("Stan_na_dzien");
  o.STAN_NA_DZIEN = naDzien.empty() ? std::string("Aktualny") : naDzien;
  o.DATA_STANU = static_cast<std::int32_t>(Liczba("Data_stanu"));
  const std::string wariant = sulrun::WARTOSCPARAMETRU("Wariant_cen");
  o.WARIANT_CEN = wariant.empty() ? std::string("Netto") : wariant;
  o.DRUKUJ_CENE_SPRZEDAZY = Bajt("Drukuj_cene_sprzedazy");
  o.DRUKUJ_SYMBOL_WALUTY = Bajt("Drukuj_symbol_waluty");
  o.ID_CENY = Liczba("Id_ceny");
  o.ZAPYTAJ_O_CENE = Bajt("Zapytaj_O_Cene");
  o.DRUJUJ_CENY_KONTRAHENTA = Bajt("Drujuj_ceny_kontrahenta");
  o.ID_KONTRAHENTA = Liczba("Id_Kontrahenta");
  o.ZAPYTAJ_O_KONTRAHENTA = Bajt("Zapytaj_O_Kontrahenta");
  o.DRUKUJ_CENE_PROMOCYJNA = Bajt("Drukuj_cene_promocyjna");
  o.DRUKUJ_WARTOSC_ZAKUPU_R = Bajt("Drukuj_wartosc_zakupu_R");
  o.ROZBIJAJ_NA_DOSTAWY = Bajt("Rozbijaj_na_dostawy");
  o.DRUKUJ_WARTOSC_ZAKUPU_E = Bajt("Drukuj_wartosc_zakupu_E");
  o.DRUKUJ_WARTOSC_SPRZEDAZY = Bajt("Drukuj_wartosc_sprzedazy");
  const std::string zakup = sulrun::WARTOSCPARAMETRU("Drukuj_ceny_zakupu");
  o.DRUKUJ_CENY_ZAKUPU = zakup.empty() ? 1 : Bajt("Drukuj_ceny_zakupu");
  o.DRUKUJ_MARZE = Bajt("Drukuj_marze");
  o.DRUKUJ_STAWKI_VAT = Bajt("Drukuj_stawki_vat");
  o.DRUKUJ_NR_KAT = Bajt("Drukuj_nr_kat");
  o.DRUKUJ_NR_HANDL = Bajt("Drukuj_nr_handl");
  o.DRUKUJ_PKWIU = Bajt("Drukuj_pkwiu");
  o.DRUKUJ_SWWKU = Bajt("Drukuj_swwku");
  o.DRUKUJ_PLU = Bajt("Drukuj_plu");
  o.DRUKUJ_KOD_KRESKOWY = Bajt("Drukuj_kod_kreskowy");
  o.GRUPUJ_KATEGORIE = Bajt("Grupuj_kategorie");
  o.JEDNOSTKI = Bajt("Jednostki");
  o.DRUKUJ_WAGE = Bajt("Waga");
  o.DRUKUJNAZWECD = Bajt("DrukujNazweCD");
  o.DRUKUJDATEOBOWIAZYWANIA = Bajt("DrukujDateObowiazywania");
  return o;
}

std::string ZapytanieStanu(const OpcjeStanu& o, const KontekstZapytaniaStanu& k) {
  const std::string V = o.Netto() ? "Netto" : "Brutto";
  const std::string D = std::to_string(o.DATA_STANU);
  const std::string W = RealToText(k.magazyn);
  const std::string S = o.Netto() ? "" : "_Brutto";
  const std::string K = RealToText(k.kontrahent), G = RealToText(k.grupaKontrahenta);

  // Where and order. In the stock browse's context the host's filter; a blank filter keeps to the
  // warehouse of the run and a blank order takes the report's own, so that the statement holds.
  std::string where, order;
  std::string warunki;  // the conditions after the where clause, each beginning with " and "
  if (k.kontekst == "STAN_MAG") {
    if (!Pusty(k.filtr)) where = " where " + sulrun::PRZYGOTUJFILTR(k.filtr, "ART:", "", "a.", "");
    else where = " where a.id_magazynu=" + W;
    const std::string dodatkowy = k.filtrSql.size() > 1 ? k.filtrSql.substr(1) : std::string();
    if (!Pusty(dodatkowy)) warunki += " and " + dodatkowy;
    order = Pusty(k.porzadek) ? std::string(" a.id_magazynu,a.nazwa")
                              : " " + sulrun::PRZYGOTUJFILTR(k.porzadek, "ART:", "", "a.", "");
  } else {
    where = " where a.id_magazynu=" + W;
    order = " a.id_magazynu,a.nazwa";
  }

  std::string cenaJoin, cenaKolumny = ",0,''";
  if (o.DRUKUJ_CENE_SPRZEDAZY == 1) {
    cenaJoin = " inner join cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = a.id_artykulu and ca.id_ceny = " +
               RealToText(o.ID_CENY) + ")";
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
  if (!o.StanAktualny()) {
    stanKolumny = " ,h.stan_na_dzien, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,sum(wartosc_na_dzien" + S +
               ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with (nolock) where id_magazynu=" + W +
               " and DATA <= " + D + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  } else if (o.DRUKUJ_WARTOSC_ZAKUPU_R == 1 && k.prawoCenZakupu) {
    stanKolumny = " ,a.stan, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien" + S +
               ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where id_magazynu=" + W +
               " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  } else {
    stanKolumny = " ,a.stan, h.wartosc_na_dzien";
    historia = " LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with (nolock) where id_magazynu=" +
               W + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
  }

  std::string katKolumna = ",0", katTabela, katWarunek, katPorzadek;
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

  if (o.CO_DRUKOWAC.clip() != "Oferta handlowa") {
    warunki += " and a.rodzaj <>'Usługa'";
    if (o.POMIJAJ_STANY_ZEROWE == 1) warunki += o.StanAktualny() ? " and a.stan<>0" : " and h.stan_na_dzien<>0";
  }
  if (o.POMIJAJ_ART_ZABLOKOWANE == 1) warunki += " and A.zablokowany=0";
  warunki += katWarunek;

  std::string jednostka = " on (j.id_jednostki = a.id_jednostki )";
  if (o.JEDNOSTKI == 1)
    jednostka = " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then a.id_jednostki else "
                "a.id_jednostki_sprz end) ";
  else if (o.JEDNOSTKI == 2)
    jednostka = " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then a.id_jednostki else "
                "a.id_jednostki_zak end) ";

  std::string nazwa = "a.nazwa", indeks = "a.indeks_katalogowy";
  if (o.DRUJUJ_CENY_KONTRAHENTA == 1) {
    nazwa = "dbo.KT_Func_PobierzNazweArtykuluIndywidualna (a.id_artykulu," + K + "," + G + ",0)";
    indeks = "dbo.KT_Func_PobierzIndeksArtykuluIndywidualny (a.id_artykulu," + K + "," + G + ",0)";
  }

  return "select  " + nazwa + " ," + indeks + " ,a.indeks_handlowy" + " ,a.pkwiu" + " ,a.cena_zakupu_" + V +
         " ,a.vat_sprzedazy" + stanKolumny + " ,j.skrot" + cenaKolumny + kontrahentKolumny + katKolumna + " ,a.swwku" +
         " ,a.kod_kreskowy" + " ,a.nazwa2 " + " ,case isnull(j.przelicznik,0) when 0 then 1 else j.przelicznik end " +
         " ,a.id_artykulu,a.plu " + " ,a.jed_wagi,a.waga" +
         " from artykul a with (nolock) left outer join jednostka j with (nolock) " + jednostka + cenaJoin + historia +
         katTabela + where + warunki + " order by " + katPorzadek + order;
}

}  // namespace kv
