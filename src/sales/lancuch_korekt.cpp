// The chain of corrections of a trade document (lancuch_korekt.h).
#include "sales/lancuch_korekt.h"

#include "platform/runtime/utf8.h"
#include "sales/wspolne_sprzedazy.h"

namespace kv::faktura {

// The outer parentheses make the id limit apply to both alternatives. With invoice 100, correction
// 120 of 100 and correction 130 of 120, printing 130 selects 100 and 120, provided that 100 and
// 120 both carry 100 as id_dok_oryginalnego, because the inner test reads the corrected document.
std::string WarunekDokumentowLancucha(double idPierwszego, double idKorekty, bool zNolock) {
  const std::string pierwszy = Id(idPierwszego);
  return "(b.id_dokumentu_handlowego=" + pierwszy + " or exists (select 1 from dokument_handlowy a" +
         (zNolock ? " with (nolock)" : "") +
         " where a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=" + pierwszy +
         ")) and b.id_dokumentu_handlowego < " + Id(idKorekty);
}

// Links (100, 120) give true; (0, 120) and (120, 120) give false.
bool JestKorekta(double idKorygowanego, double idDokumentu) { return idKorygowanego > 0 && idKorygowanego != idDokumentu; }

std::string TekstNieKorekty(std::string_view numer) {
  return "Dokument nr " + std::string(utf8::Clip(numer)) +
         " nie jest korektą.|Nie można go wydrukować jako faktury korygującej.";
}

}  // namespace kv::faktura
