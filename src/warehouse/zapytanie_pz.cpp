/*
 * Builds SQL text for printing receipt documents and executes none of it. The launch context's
 * text becomes a KontekstPZ, which a constant table turns into filters ending in the document id.
 * ZapytaniePozycji bundles the price basis, the variant's options and the context's position
 * condition into one object, and its Sql or SqlZbiorczy then produces the statement. Both start
 * from the same Kolumny list, so the result columns keep their numbers whichever options are set.
 */
#include "warehouse/zapytanie_pz.h"

#include "platform/runtime/utf8.h"
#include "warehouse/opcje_pz.h"
#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::Id;

namespace {

// Which receipt flag a row of the context table takes.
enum class Znacznik { Dowolny, Zero, Jeden };

// One row of the context table. The filters hold everything up to the equals sign and get the id
// appended in DokumentyKontekstu; warunekPozycji is used as it stands, and an empty testZwrotu
// means no return test.
struct WierszKontekstu {
  KontekstPZ kontekst;
  Znacznik znacznik;
  std::string_view filtrWidoku, warunekLiczby, warunekPozycji, testZwrotu;
};

constexpr std::string_view kPoMagazynowym = "A.ID_DOK_MAGAZYNOWEGO=";
// The same invoice id needs two spellings: this column name serves the view's filter, the next one
// the progress count over positions.
constexpr std::string_view kPoHandlowym = "A.ID_DOKUMENTU_HANDLOWEGO=";
constexpr std::string_view kPozycjeHandlowego = "A.ID_DOK_HANDLOWEGO=";
// The leading space matters, because the text is glued straight onto a document id in the WHERE
// clause.
constexpr std::string_view kRozchody = " and p.RODZAJ_POZYCJI='R' ";

// The documents of each launch context, in the order they are looked up.
constexpr WierszKontekstu kKonteksty[] = {
    {KontekstPZ::FakturaZakupu, Znacznik::Dowolny, kPoHandlowym, kPozycjeHandlowego, "", ""},
    {KontekstPZ::Przyjecie, Znacznik::Dowolny, kPoMagazynowym, kPoMagazynowym, "", ""},
    {KontekstPZ::KorektaPrzyjecia, Znacznik::Jeden, kPoMagazynowym, kPoMagazynowym, "", ""},
    {KontekstPZ::KorektaPrzyjecia, Znacznik::Zero, kPoMagazynowym, kPoMagazynowym, kRozchody,
     "Select sum(ilosc) from pozycja_dokumentu_magazynowego where Rodzaj_Pozycji='R' and Id_Dok_Magazynowego="},
    {KontekstPZ::KorektaWydania, Znacznik::Dowolny, kPoMagazynowym, kPoMagazynowym, kRozchody,
     "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and RodzajPozycji='R' and "
     "IdDokumentuMagazynowego="},
    {KontekstPZ::KorektaSprzedazy, Znacznik::Dowolny, kPoHandlowym, kPozycjeHandlowego, kRozchody,
     "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and RodzajPozycji='R' and "
     "IdDokumentuHandlowego="},
};

}  // namespace

// The comparison is exact after clipping; KT_PZ, an empty text and any unknown context all end as
// Przyjecie.
KontekstPZ KontekstWydrukuPZ(std::string_view kontekst) {
  const std::string_view k = utf8::Clip(kontekst);
  if (k == "KT_FV_Z" || k == "ZD_FVRR_Z") return KontekstPZ::FakturaZakupu;
  if (k == "KT_PZk") return KontekstPZ::KorektaPrzyjecia;
  if (k == "KT_WZk") return KontekstPZ::KorektaWydania;
  if (k == "KT_FVk_S") return KontekstPZ::KorektaSprzedazy;
  return KontekstPZ::Przyjecie;
}

// Takes the first table row that fits both the context and the flag. KorektaPrzyjecia with
// poKorektach false and id 15 skips the Jeden row and takes the Zero one: the filter ends in
// "=15", only 'R' positions are read and the return test is set. With poKorektach true neither the
// position condition nor the test applies.
WyborDokumentowPZ DokumentyKontekstu(KontekstPZ kontekst, bool poKorektach, double id) {
  for (const auto& w : kKonteksty) {
    if (w.kontekst != kontekst) continue;
    if (w.znacznik == Znacznik::Jeden && !poKorektach) continue;
    if (w.znacznik == Znacznik::Zero && poKorektach) continue;
    const std::string n = Id(id);
    WyborDokumentowPZ d;
    d.filtrWidoku = std::string(w.filtrWidoku) + n;
    d.warunekLiczby = std::string(w.warunekLiczby) + n;
    d.warunekPozycji = std::string(w.warunekPozycji);
    if (!w.testZwrotu.empty()) d.testZwrotu = std::string(w.testZwrotu) + n;
    return d;
  }
  // Przyjecie has a row that accepts either flag, so this call goes one level deep at most.
  return DokumentyKontekstu(KontekstPZ::Przyjecie, poKorektach, id);
}

// Every branch yields four columns in the order VAT code, net, gross, quantity, with a trailing
// comma, since Kolumny appends the next column directly. "Bez cen" therefore selects zeros instead
// of dropping the price columns.
WycenaPZ CzesciWycenyPZ(std::uint8_t wycena, double idCeny, bool dostawyKorekty) {
  WycenaPZ w;
  switch (wycena) {
    case 0:
      w.kolumny = "p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,";
      w.opis = "Ceny rzeczywiste zakupu";
      break;
    case 1:
      w.kolumny = " a.vat_sprzedazy,ca.cena_netto, ca.cena_brutto,p.ilosc,";
      w.zlaczenie = " LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=" + Id(idCeny) + ")";
      w.opis = "Ceny sprzedaży z kartoteki";
      break;
    case 2:
      w.kolumny = "a.vat_sprzedazy,p.cn_sprz_pz, p.cb_sprz_pz,p.ilosc,";
      w.opis = "Ceny sprzdaży z dokumentu";
      break;
    default:
      w.kolumny = "p.kod_vat,0,0,p.ilosc,";
      w.opis = "Bez cen";
      break;
  }
  // Replaces the columns and the join chosen above but keeps the caption. A delivery worth 100 for
  // 3 units gives the unit price 33.33.
  if (dostawyKorekty) {
    // The unit purchase values of the deliveries; a delivery of no quantity has none (no division
    // by 0 fails the statement).
    w.kolumny =
        "h.kod_vat,case when h.ilosc=0 then 0 else round(h.wartosc_zakupu/h.ilosc,2) end,case when h.ilosc=0 then 0 "
        "else round(h.wartosc_zakupu_brutto/h.ilosc,2) end,h.ilosc,";
    // An inner join: a position drawn from three deliveries comes back as three rows, and one
    // without a delivery row drops out.
    w.zlaczenie = "inner join  HIST_MAG_POM_POZ h on (p.id_poz_dok_mag=h.id_poz_rozch)";
    w.dostawy = true;
  }
  return w;
}

// Delivery values need both an issue correction context and the option for them. The id does not
// affect the result, as the position condition carries none.
ZapytaniePozycjiPZ ZapytaniePozycji(const OpcjePZ& o, KontekstPZ kontekst, bool poKorektach, double id,
                                     bool indywidualne) {
  ZapytaniePozycjiPZ z;
  z.wycena = CzesciWycenyPZ(o.Wycena, o.IdCeny, KorektaWydaniaPZ(kontekst) && o.cenyZakupuDostaw());
  z.DrukujIndeks = o.DrukujIndeks;
  z.DrukujPKW_SWW = o.DrukujPKW_SWW;
  z.indywidualne = indywidualne;
  z.sortowanie = o.Sortowanie;
  z.warunekPozycji = DokumentyKontekstu(kontekst, poKorektach, id).warunekPozycji;
  return z;
}

// P3 to P6 come from the price basis, P8 is the index and P19 the symbol. Each switch must add
// exactly one column, which is why "print nothing" selects '' instead of leaving the column out;
// otherwise every later P number would shift.
std::string ZapytaniePozycjiPZ::Kolumny() const {
  const std::string indeks = indywidualne ? std::string(magazyn::kIndeksIndywidualny) : std::string("a.indeks_katalogowy");
  std::string sql = indywidualne ? "select " + std::string(magazyn::kNazwaIndywidualna) + ", p.jednostka, "
                                 : std::string("select a.nazwa, p.jednostka, ");
  sql += wycena.kolumny;
  sql += "p.przelicznik, ";
  switch (DrukujIndeks) {
    case 1: sql += "a.INDEKS_HANDLOWY, "; break;
    case 2: sql += "a.KOD_KRESKOWY, "; break;
    case 3: sql += "'',"; break;
    case 4: sql += indeks + "+' '+a.kod_kreskowy,"; break;
    case 5: sql += "a.indeks_handlowy+' '+" + indeks + ","; break;
    default: sql += indeks + ", "; break;
  }
  sql += "p.rodzaj_artykulu, ";
  sql += "p.rabat,";
  sql += "a.nazwa2,";
  sql += "p.opis,";
  sql += "p.rodzaj_pozycji,";
  sql += "p.id_poz_dok_mag,";
  sql += "p.rabat2,";
  sql += "p.nr_serii,";
  sql += "p.data_waznosci,";
  sql += "p.id_poz_korygowanej,";
  switch (DrukujPKW_SWW) {
    case 0: sql += "a.swwku"; break;
    case 1: sql += "a.pkwiu"; break;
    case 2: sql += "a.KOD_cn"; break;
    case 3: sql += "a.plu"; break;
    default: sql += "''"; break;
  }
  return sql;
}

// Adds P20 to P22: location, czb_marza and stan.
std::string ZapytaniePozycjiPZ::Sql(double idDokumentu, bool korekta, double idKontrahenta, double idGrupy) const {
  std::string sql = Kolumny();
  sql += ",a.lokalizacja,p.czb_marza,a.stan";
  sql += magazyn::ZrodloPozycji(indywidualne, idGrupy, idKontrahenta, /*zakup*/ true, /*wskazowki*/ false);
  sql += wycena.zlaczenie;
  sql += " where p.id_dok_magazynowego = " + Id(idDokumentu) + warunekPozycji;
  // A correction whose context sets no position condition, such as one printed as Przyjecie, is
  // limited to its correction positions here.
  if (korekta && warunekPozycji.empty()) sql += " and p.poz_korekty=1";
  return sql + " order by " +
         magazyn::TerminSortowania(sortowanie, magazyn::kSortowanieWydania, "p.id_poz_dok_mag", /*indywidualne*/ false);
}

// P21 and P22 are invoice values here, unlike in Sql. The warunek forms the whole WHERE clause, so
// it must not be empty; the object's own warunekPozycji is not applied.
std::string ZapytaniePozycjiPZ::SqlZbiorczy(std::string_view warunek, double idKontrahenta, double idGrupy) const {
  // A received position that no invoice position holds (a receipt not invoiced yet) is listed too,
  // at its own values: the receipt test counts it.
  std::string sql = Kolumny() + ",a.lokalizacja,v.wartosc_netto,v.wartosc_brutto";
  // A position matched by several rows of pozycja_faktury_v is listed once for each of them.
  sql += magazyn::ZrodloPozycji(indywidualne, idGrupy, idKontrahenta, /*zakup*/ true, /*wskazowki*/ false,
                                " LEFT OUTER JOIN pozycja_faktury_v v ON (p.id_poz_dok_mag = v.ID_POZ_DOK_MAG) ");
  sql += wycena.zlaczenie;
  return sql + " where " + std::string(warunek) + " order by " +
         magazyn::TerminSortowania(sortowanie, magazyn::SortowaniePrzychoduZbiorczego(), "p.id_poz_dok_mag",
                                   /*indywidualne*/ false);
}

// The alias p is required, because warunekPozycji refers to it. With nolock the count can include
// rows not yet committed.
std::string ZapytanieLiczbyPozycjiPZ(double idDokumentu, std::string_view warunekPozycji) {
  return "select count(*) from pozycja_dokumentu_magazynowego p with (nolock) where p.id_dok_magazynowego=" +
         Id(idDokumentu) + std::string(warunekPozycji);
}

// Reads the original price, quantity, factor and both discounts by position id, the kind of id
// that Kolumny returns as P18.
std::string ZapytaniePozycjiKorygowanej(double idPozycji) {
  return "select cena_netto,cena_brutto,ilosc,przelicznik,rabat,rabat2 from pozycja_dokumentu_magazynowego where "
         "id_poz_dok_mag=" +
         Id(idPozycji);
}

}  // namespace kv
