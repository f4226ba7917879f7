// The statements of the collective receipt (zapytanie_pz_zbiorcze.h).
#include "warehouse/zapytanie_pz_zbiorcze.h"

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

// Contexts are compared as exact text. The three returned fragments share one subselect, so the
// positions, the progress count and the document list cover the same marks.
std::optional<ZaznaczonePZZbiorczego> ZaznaczonePrzychoduZbiorczego(std::string_view kontekst, double idUzytkownika) {
  if (kontekst != "KT_FV_Z" && kontekst != "ZD_FVRR_Z" && kontekst != "KT_FV_Z_WNT" && kontekst != "KT_ZEST_DH")
    return std::nullopt;
  // The leading space lets this follow a column name directly. Each statement reads the marks when
  // it runs, so they must stay unchanged between statements whose results are to agree.
  const std::string zbior = " in (select id from zaznaczone where uzycie=4 and id_sesji=" + magazyn::Id(idUzytkownika) + ")";
  return ZaznaczonePZZbiorczego{"p.ID_DOK_HANDLOWEGO" + zbior, "A.ID_DOK_HANDLOWEGO" + zbior, zbior};
}

std::string ZapytanieTestuPrzychodu(const ZaznaczonePZZbiorczego& z) {
  return "Select sum(p.ilosc) from pozycja_dokumentu_magazynowego p where p.Rodzaj_Pozycji='P' and " + z.warunekPozycji;
}

std::string ZapytanieListyDokumentow(const ZaznaczonePZZbiorczego& z) {
  return "select a.NUMER, a.DATA_WYSTAWIENIA  from dokument_handlowy a with (nolock) where a.id_dokumentu_handlowego" +
         z.sufiks;
}

// The join yields a row per position; distinct reduces these to one per warehouse.
std::string ZapytanieMagazynowPZZbiorczego(const ZaznaczonePZZbiorczego& z) {
  return "select distinct d.id_magazynu,0 from pozycja_dokumentu_magazynowego p inner join dokument_magazynowy d on "
         "(p.id_dok_magazynowego=d.id_dok_magazynowego) where p.Rodzaj_Pozycji='P' and " +
         z.warunekPozycji;
}

// Equal minimum and maximum mean that the invoices name one supplier. The left join keeps invoices
// without a contractor row, with group 0.
std::string ZapytanieDostawcow(const ZaznaczonePZZbiorczego& z) {
  return "select min(d.id_kontrahenta),max(d.id_kontrahenta),max(isnull(k.id_grupy,0)) from dokument_handlowy d left "
         "outer join kontrahent k on (k.id_kontrahenta=d.id_kontrahenta) where d.id_dokumentu_handlowego" +
         z.sufiks;
}

// Nothing is summed here: two invoices with the same code give separate rows.
std::string ZapytanieVatPZZbiorczego(const ZaznaczonePZZbiorczego& z) {
  return "select kod_vat,netto,vat from inter_dokh_vat_v where id_dokumentu_handlowego" + z.sufiks;
}

}  // namespace kv
