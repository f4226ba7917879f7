#pragma once
// The chain of corrections of a trade document, as every corrective printout reads it: a
// correction names the document it changes (ID_DOK_KORYGOWANEGO) and the first invoice of its
// chain (ID_DOK_ORYGINALNEGO). "Dotyczy faktury:" lists the chain's documents before the
// correction: the first invoice and every earlier correction of the chain, in the order they were
// issued, so that a first correction names its invoice and a correction of a correction names both.
//
//   "select b.NUMER, ... from dokument_handlowy b where " + WarunekDokumentowLancucha(pierwszy, ten, true)
//   PrzerwijBledem(TekstNieKorekty(numer));   // a document that corrects nothing
#include <string>
#include <string_view>

namespace kv::faktura {

// The condition on `b` (a dokument_handlowy) of the chain's documents before correction `idKorekty`
// of the chain of first invoice `idPierwszego`; `zNolock` reads the inner table "with (nolock)".
std::string WarunekDokumentowLancucha(double idPierwszego, double idKorekty, bool zNolock);

// Whether a document with these links corrects anything: it names a corrected document other
// than itself.
bool JestKorekta(double idKorygowanego, double idDokumentu);

// "Dokument nr FR 1/06/2024 nie jest korektą.|Nie można go wydrukować jako faktury korygującej."
std::string TekstNieKorekty(std::string_view numer);

}  // namespace kv::faktura
