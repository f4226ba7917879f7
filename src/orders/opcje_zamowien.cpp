/*
 * Holds the order printouts' options in two static tables, one row per option and one per
 * availability flag, and fills the calling thread's option record from its current variant. An
 * option's row carries a flag index, and the same index selects the row of the flag table and the
 * place in DostepneOpcjeZamowien. A load turns the report number into flags first, then walks the
 * option table and reads just the keys whose flag is set, and last fills in defaults if the
 * variant holds none of seven probe keys. Dostepna and OpcjaDostepna answer from the flags the
 * last load left on the thread, so they mean something only after it.
 */
#include "orders/opcje_zamowien.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "frame/report_registry.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/variants.h"

namespace kv::zamowienia {

namespace {

using O = OpcjeZamowien;
constexpr TypOpcji B = TypOpcji::Bajt;

// The flags in the order of the record's fields.
enum Flaga : std::size_t {
  // Each value is a position in the flag table and in DostepneOpcjeZamowien, so a flag added or
  // moved here must be added or moved at the same place in FlagiOpcjiZamowien.
  fCENY, fINDEKS, fSUMA, fBOLD_NAZWA, fBOLD_INDEKS, fBRUTTO, fFAKTURA, fSYMBOL, fKODKRESKOWY, fUWAGI, fOPIS_POZYCJI,
  fIDKLIENTA, fSORTOWANIE, fDRUKUJKODYEGZ, fANALIZUJPOLA, fPOZYCJEROZDZIELAJLINIA, fSKLEJAJNAZIND, fDRUKUJPRACOWNIKA,
  fNIEDRUKUJNAZWYCD, fKONTOSWIFT, fUKRYJKOLUMNERABATU, fDRUKUJZAMAWIAJACEGO, fDRUKUJNRZAMKLIENTA, fDRUKUJNUMEROFERTY,
  fODGORY, fODLEWEJ, fDRUKUJMIEJSCEDOSTAWY, fLOKALIZACJA, fDRUKUJNAZWYORYG, fDRUKUJDOKZAMIASTFAKT, fUKRYJPODSUMVAT,
  fUKRYJTERMIN, fDRUKUJSPECILOSCI, fDRUKUJKODKRESKOWY, fDRUKUJSPOSOBZAPLATY, fDRUKUJTERMINPLATNOSCI, fDRUKUJWAGE,
};
// Catches a count that differs from the flag array's size, but not two flags swapped.
static_assert(fDRUKUJWAGE + 1 == kFlagOpcjiZamowien);

// Fills a byte option's row: of the three member pointers the one matching `typ` is set and the
// others stay null, since the loader dereferences the one its `typ` names.
OpcjaZamowien Bajt(std::string_view pole, std::string_view klucz, std::size_t flaga, std::uint8_t O::*p) {
  return {pole, B, klucz, flaga, p, nullptr, nullptr};
}

}  // namespace

const std::vector<OpcjaZamowien>& TabelaOpcjiZamowien() {
  // POLADODATKOWE and PRZEDPOPOZYCJACH share the flag fANALIZUJPOLA, which is why there is one row
  // more than there are flags. The rows are built at the first call and live to the end of the
  // program, so references to them stay valid.
  static const std::vector<OpcjaZamowien> tabela = {
      Bajt("CENY", "Ceny", fCENY, &O::CENY),
      Bajt("INDEKS", "Indeks", fINDEKS, &O::INDEKS),
      Bajt("SUMA", "Podsumowanie", fSUMA, &O::SUMA),
      Bajt("BOLD_NAZWA", "KolumnaBold", fBOLD_NAZWA, &O::BOLD_NAZWA),
      Bajt("BOLD_INDEKS", "IndeksBold", fBOLD_INDEKS, &O::BOLD_INDEKS),
      Bajt("BRUTTO", "RodzajeCen", fBRUTTO, &O::BRUTTO),
      Bajt("FAKTURA", "", fFAKTURA, &O::FAKTURA),
      Bajt("SYMBOL", "DrukujPKW_SWW", fSYMBOL, &O::SYMBOL),
      Bajt("KODKRESKOWY", "KodKreskowy", fKODKRESKOWY, &O::KODKRESKOWY),
      Bajt("UWAGI", "Uwagi", fUWAGI, &O::UWAGI),
      Bajt("OPIS_POZYCJI", "Opis_pozycji", fOPIS_POZYCJI, &O::OPIS_POZYCJI),
      Bajt("IDKLIENTA", "DrukujIdKlienta", fIDKLIENTA, &O::IDKLIENTA),
      Bajt("SORTOWANIE", "Sortowanie", fSORTOWANIE, &O::SORTOWANIE),
      Bajt("DRUKUJKODYEGZ", "DrukujKodyEgz", fDRUKUJKODYEGZ, &O::DRUKUJKODYEGZ),
      {"POLADODATKOWE", TypOpcji::Tekst, "PolaDodatkowe", fANALIZUJPOLA, nullptr, nullptr, &O::POLADODATKOWE},
      Bajt("PRZEDPOPOZYCJACH", "PrzedPoPozycjach", fANALIZUJPOLA, &O::PRZEDPOPOZYCJACH),
      Bajt("POZYCJEROZDZIELAJLINIA", "PozycjeRozdzielajLinia", fPOZYCJEROZDZIELAJLINIA, &O::POZYCJEROZDZIELAJLINIA),
      Bajt("SKLEJAJNAZIND", "SklejajNazInd", fSKLEJAJNAZIND, &O::SKLEJAJNAZIND),
      Bajt("DRUKUJPRACOWNIKA", "DrukujPracownika", fDRUKUJPRACOWNIKA, &O::DRUKUJPRACOWNIKA),
      Bajt("NIEDRUKUJNAZWYCD", "NieDrukujNazwyCD", fNIEDRUKUJNAZWYCD, &O::NIEDRUKUJNAZWYCD),
      Bajt("KONTOSWIFT", "KontoSwift", fKONTOSWIFT, &O::KONTOSWIFT),
      Bajt("UKRYJKOLUMNERABATU", "UkryjKolumneRabatu", fUKRYJKOLUMNERABATU, &O::UKRYJKOLUMNERABATU),
      Bajt("DRUKUJZAMAWIAJACEGO", "DrukujZamaw", fDRUKUJZAMAWIAJACEGO, &O::DRUKUJZAMAWIAJACEGO),
      Bajt("DRUKUJNRZAMKLIENTA", "DrukujNrZamKlienta", fDRUKUJNRZAMKLIENTA, &O::DRUKUJNRZAMKLIENTA),
      Bajt("DRUKUJNUMEROFERTY", "DrukujNumerOferty", fDRUKUJNUMEROFERTY, &O::DRUKUJNUMEROFERTY),
      {"ODGORY", TypOpcji::Dlugi, "OdGory", fODGORY, nullptr, &O::ODGORY, nullptr},
      {"ODLEWEJ", TypOpcji::Dlugi, "OdLewej", fODLEWEJ, nullptr, &O::ODLEWEJ, nullptr},
      Bajt("DRUKUJMIEJSCEDOSTAWY", "DrukujMiejsceDostawy", fDRUKUJMIEJSCEDOSTAWY, &O::DRUKUJMIEJSCEDOSTAWY),
      Bajt("LOKALIZACJA", "Lokalizacja", fLOKALIZACJA, &O::LOKALIZACJA),
      Bajt("DRUKUJNAZWYORYG", "DrukujNazwyOryg", fDRUKUJNAZWYORYG, &O::DRUKUJNAZWYORYG),
      Bajt("DRUKUJDOKZAMIASTFAKT", "DrukujDokZamiastFakt", fDRUKUJDOKZAMIASTFAKT, &O::DRUKUJDOKZAMIASTFAKT),
      Bajt("UKRYJPODSUMVAT", "UkryjPodsumVat", fUKRYJPODSUMVAT, &O::UKRYJPODSUMVAT),
      Bajt("UKRYJTERMIN", "UkryjTermin", fUKRYJTERMIN, &O::UKRYJTERMIN),
      Bajt("DRUKUJSPECILOSCI", "DrukujSpecIlosci", fDRUKUJSPECILOSCI, &O::DRUKUJSPECILOSCI),
      Bajt("DRUKUJKODKRESKOWY", "DrukujKodKreskowy", fDRUKUJKODKRESKOWY, &O::DRUKUJKODKRESKOWY),
      Bajt("DRUKUJSPOSOBZAPLATY", "DrukujSposobZaplaty", fDRUKUJSPOSOBZAPLATY, &O::DRUKUJSPOSOBZAPLATY),
      Bajt("DRUKUJTERMINPLATNOSCI", "DrukujTerminPlatnosci", fDRUKUJTERMINPLATNOSCI, &O::DRUKUJTERMINPLATNOSCI),
      Bajt("DRUKUJWAGE", "DrukujWage", fDRUKUJWAGE, &O::DRUKUJWAGE),
  };
  return tabela;
}

// Matched to the enum by position alone; the names serve the lookup in Dostepna. Each `numery`
// needs its full seven places, because FlagiNumeru indexes it without checking the length.
const std::array<FlagaOpcji, kFlagOpcjiZamowien>& FlagiOpcjiZamowien() {
  //                                                         201..207
  static const std::array<FlagaOpcji, kFlagOpcjiZamowien> flagi = {{
      {"KG:CENY", "xx-x--x"},
      {"KG:INDEKS", "xxxxx-x"},
      {"KG:SUMA", "xx-x-xx"},
      {"KG:BOLD_NAZWA", "xxxxxxx"},
      {"KG:BOLD_INDEKS", "xxxxx-x"},
      {"KG:BRUTTO", "xx-x--x"},
      {"KG:FAKTURA", "-------"},
      {"KG:SYMBOL", "--x-x--"},
      {"KG:KODKRESKOWY", "xxxxx-x"},
      {"KG:UWAGI", "xxxxx-x"},
      {"KG:OPIS_POZYCJI", "xxxxx-x"},
      {"KG:IDKLIENTA", "xxxxx-x"},
      {"KG:SORTOWANIE", "xxxxx-x"},
      {"KG:DRUKUJKODYEGZ", "xxxxx-x"},
      {"KG:ANALIZUJPOLA", "xxxxx--"},
      {"KG:POZYCJEROZDZIELAJLINIA", "xx-x--x"},
      {"KG:SKLEJAJNAZIND", "xxxxx-x"},
      {"KG:DRUKUJPRACOWNIKA", "xxxxx-x"},
      {"KG:NIEDRUKUJNAZWYCD", "xxxxx--"},
      {"KG:KONTOSWIFT", "--x----"},
      {"KG:UKRYJKOLUMNERABATU", "x-xxx--"},
      {"KG:DRUKUJZAMAWIAJACEGO", "-x-----"},
      {"KG:DRUKUJNRZAMKLIENTA", "--x----"},
      {"KG:DRUKUJNUMEROFERTY", "---x---"},
      {"KG:ODGORY", "xxxxxxx"},
      {"KG:ODLEWEJ", "xxxxxxx"},
      {"KG:DRUKUJMIEJSCEDOSTAWY", "xxxxx-x"},
      {"KG:LOKALIZACJA", "x------"},
      {"KG:DRUKUJNAZWYORYG", "-x-----"},
      {"KG:DRUKUJDOKZAMIASTFAKT", "--x----"},
      {"KG:UKRYJPODSUMVAT", "--x-x--"},
      {"KG:UKRYJTERMIN", "-x-----"},
      {"KG:DRUKUJSPECILOSCI", "x------"},
      {"KG:DRUKUJKODKRESKOWY", "xxxxx--"},
      {"KG:DRUKUJSPOSOBZAPLATY", "xxx-x--"},
      {"KG:DRUKUJTERMINPLATNOSCI", "xxx-x--"},
      {"KG:DRUKUJWAGE", "x------"},
  }};
  return flagi;
}

// The name must match exactly, prefix included: "KG:CENY" is found, "CENY" gives 0 just like a
// flag that is not set.
std::uint8_t Dostepna(std::string_view flaga) {
  const auto& f = FlagiOpcjiZamowien();
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i].nazwa == flaga) return DostepneOpcjeZamowien[i];
  return 0;
}

const OpcjaZamowien& OpcjaPola(std::string_view pole) {
  for (const auto& o : TabelaOpcjiZamowien())
    if (o.pole == pole) return o;
  throw std::out_of_range("Nie ma opcji wydruku zamówień " + std::string(pole) + ".");
}

bool OpcjaDostepna(const OpcjaZamowien& opcja) { return DostepneOpcjeZamowien[opcja.flaga] == 1; }

FlagiZamowien FlagiNumeru(long numer) {
  FlagiZamowien d{};
  // The range check must come before the indexing: numer - 201 is the place in a seven-character
  // text. For 204 the place is 3, so "xx-x--x" gives 1; for 206 it is 5 and gives 0.
  if (numer < 201 || numer > 207) return d;
  const auto& f = FlagiOpcjiZamowien();
  for (std::size_t i = 0; i < f.size(); ++i) d[i] = f[i].numery[static_cast<std::size_t>(numer - 201)] == 'x' ? 1 : 0;
  return d;
}

void WczytajOpcjeZamowien(long numer) {
  // Set before the early return, so that a number from 208 on still drops the flags of the
  // previous report.
  DostepneOpcjeZamowien = FlagiNumeru(numer);
  if (numer >= 208) return;
  OpcjeZamowien& o = OpcjeWydrukuZamowien;
  // The reset also clears FAKTURA, which has no key to be read from, so a caller must set it after
  // this load, not before. Options not available to the number keep their reset value.
  o = OpcjeZamowien{};
  for (const auto& p : TabelaOpcjiZamowien()) {
    if (DostepneOpcjeZamowien[p.flaga] != 1 || p.klucz.empty()) continue;
    switch (p.typ) {
      case TypOpcji::Bajt:
        // Only the low eight bits remain: 257 becomes 1, 256 becomes 0 and -1 becomes 255.
        o.*p.bajt = static_cast<std::uint8_t>(static_cast<std::uint32_t>(sulrun::LiczbaParametru(p.klucz)) & 0xFF);
        break;
      case TypOpcji::Dlugi: o.*p.dlugi = sulrun::LiczbaParametru(p.klucz); break;
      case TypOpcji::Tekst: {
        const std::string tekst(utf8::Clip(sulrun::WARTOSCPARAMETRU(p.klucz)));
        o.*p.tekst = tekst.empty() ? std::string("0000000000") : tekst;
        break;
      }
    }
  }
  // The seven keys are read whatever the number's flags say, so a value under "Ceny" marks the
  // variant as saved even for 206, which has no CENY flag. A stored "0" counts as a value too:
  // such a variant keeps SORTOWANIE 0 instead of getting the default 1.
  std::string proba;
  for (auto k : {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold", "RodzajeCen", "Sortowanie"})
    proba += sulrun::WARTOSCPARAMETRU(k);
  if (!utf8::Clip(proba).empty()) return;
  // A variant never saved with these options: the defaults of the number.
  o.SORTOWANIE = 1;
  // 203, 205 and numbers below 201 fall to the default branch and get nothing beyond SORTOWANIE 1.
  switch (numer) {
    case 201:
    case 204:
    case 207: o.CENY = o.SUMA = o.BRUTTO = o.UWAGI = 1; break;
    case 202:
      o.CENY = o.SUMA = o.UWAGI = 1;
      o.BRUTTO = 0;
      break;
    case 206: o.SUMA = 1; break;
    default: break;
  }
}

}  // namespace kv::zamowienia

namespace kv {

void WczytajOpcjeZamowien(std::uint8_t, double numer, double) {
  // A number that is no whole number (or far out of range) belongs to no order report: its flags
  // are cleared and the options kept, as for the numbers from 208.
  long n = 0;
  // The bounds are tested before the cast because converting a double outside the range of long is
  // undefined. 203.0 gives 203; 203.5 and NaN give 1000, which the loader treats as any number
  // from 208.
  if (std::isfinite(numer) && numer > -1e9 && numer < 1e9 && numer == std::floor(numer)) n = static_cast<long>(numer);
  else n = 1000;
  zamowienia::WczytajOpcjeZamowien(n);
}
KV_PROCEDURA_RAPORTU(WczytajOpcjeZamowien);

}  // namespace kv
