// The family dispatchers: dispatch by table, then the lock of the printed document.
#include "frame/dispatchers.h"

#include "frame/warnings.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "shared/report_numbers.h"
#include "shared/run_data.h"

namespace kv {

using kelda::GLOBALRESPONSE;
using kelda::PRL;

namespace {

bool TenSamTekst(std::string_view a, std::string_view b) { return utf8::Clip(a) == utf8::Clip(b); }

// The contexts in which the document id of a warehouse lock is a trade document's.
bool KontekstDokumentuHandlowego(std::string_view kontekst) {
  static constexpr std::string_view kKonteksty[] = {"KT_FV_S", "KT_Paragon_S", "KT_Rachunek_S", "KT_FV_W",
                                                    "KT_FV_Z", "ZD_FVRR_Z",    "KT_FVk_S"};
  for (auto k : kKonteksty)
    if (utf8::Clip(kontekst) == k) return true;
  return false;
}

void PrzedWywolaniem(const WierszDyspozytora& w) {
  switch (w.akcja) {
    case AkcjaWiersza::TrybRachunku: TRYBRACHUNKU = 1; break;
    case AkcjaWiersza::FakturaProForma: OpcjeWydrukuZamowien.FAKTURA = 1; break;
    case AkcjaWiersza::PotwierdzenieZamowienia: OpcjeWydrukuZamowien.FAKTURA = 2; break;
    case AkcjaWiersza::Suma: OpcjeWydrukuZamowien.SUMA = 1; break;
    case AkcjaWiersza::Brak: break;
  }
}

void PoWywolaniu(const WierszDyspozytora& w) {
  if (w.akcja == AkcjaWiersza::TrybRachunku) TRYBRACHUNKU = 0;
}

// A run that could not complete: it ends as not completed and locks nothing.
void NieUkonczony() {
  BiezacyPrzebiegRaportu().blad = true;
  GLOBALRESPONSE = 2;
}

// Calls the row's procedure; false when it is not built (or cannot take the row's arguments), in
// which case the person has been told and GLOBALRESPONSE is 2.
bool Wywolaj(const WierszDyspozytora& w, long numer, double id, std::uint8_t podglad) {
  const std::string_view nazwa = ProceduraWiersza(w);
  auto procedura = ZnajdzProcedure(nazwa);
  if (!procedura || procedura->ksztalt != KsztaltWiersza(w)) {
    // A group run counts such documents apart and says so once, in its final message.
    if (!WatekWydrukuGrupowego()) sulrun::MSG_OSTRZEZENIE(TekstBrakujacejProcedury(numer, nazwa));
    ++PrzebiegiWatku().niedostepne;
    GLOBALRESPONSE = 2;
    return false;
  }
  ArgumentyRaportu a;
  a.podglad = podglad;
  a.numer = static_cast<double>(numer);
  switch (w.argumenty) {
    case ArgumentyWiersza::Id: a.id = id; break;
    case ArgumentyWiersza::BajtyId:
      a.bajt1 = w.bajt1;
      a.bajt2 = w.bajt2;
      a.id = id;
      break;
    case ArgumentyWiersza::Bajt: a.bajt1 = w.bajt1; break;
    case ArgumentyWiersza::ZeroId: a.id = 0; break;
    case ArgumentyWiersza::Brak: break;
  }
  PrzedWywolaniem(w);
  try {
    procedura->wywolaj(a);
  } catch (...) {
    // A report procedure never lets anything out; should one do, the host still goes on.
    NieUkonczony();
    OstrzezeniePrzerwania(nazwa);
  }
  PoWywolaniu(w);
  return true;
}

// How the person knows the printed document: its number, else its id.
std::string OpisDokumentu(DokumentBlokady dokument, double id, std::string_view kontekst) {
  const std::string n = RealToText(id);
  std::string zapytanie;
  switch (dokument) {
    case DokumentBlokady::Handlowy:
      zapytanie = "select numer from dokument_handlowy where id_dokumentu_handlowego=" + n;
      break;
    case DokumentBlokady::Magazynowy:
      zapytanie = KontekstDokumentuHandlowego(kontekst)
                      ? "select numer from dokument_handlowy where id_dokumentu_handlowego=" + n
                      : "select numer from dokument_magazynowy where id_dok_magazynowego=" + n;
      break;
    case DokumentBlokady::Finansowy:
      zapytanie = "select numer from dokument_finansowy where id_dokumentu_finansowego=" + n;
      break;
    case DokumentBlokady::Zamowienie:
      zapytanie = "select numer from zamowienie where id_zamowienia=" + n;
      break;
  }
  const std::string numer(utf8::Clip(sulrun::FUNCSQL(zapytanie)));
  return numer.empty() ? "o identyfikatorze " + n : numer;
}

// The lock failed after a completed print: the person is told, the run says so to its host, and
// nothing claims the document is locked.
void BlokadaNieudana(DokumentBlokady dokument, double id, const std::string& przyczyna) {
  const std::string opis = OpisDokumentu(dokument, id, PRL.KONTEKST.str());
  const std::string tekst = "Wydrukowano dokument " + opis + ", ale nie udało się go zablokować:|" + przyczyna;
  BiezacyPrzebiegRaportu().bladBlokady = tekst;
  sulrun::MSG_OSTRZEZENIE(tekst);
}

// The thread's count of how its runs ended.
void PoliczPrzebieg() {
  if (GLOBALRESPONSE == 1 && !BiezacyPrzebiegRaportu().blad) ++PrzebiegiWatku().ukonczone;
  else ++PrzebiegiWatku().nieukonczone;
}

void Zablokuj(Dyspozytor d, long numer, double id) {
  // Only a completed run locks; a run that ended on an error, was cancelled or found nothing never
  // does (a run that sent its mail answers 1 as well).
  if (GLOBALRESPONSE != 1 || BiezacyPrzebiegRaportu().blad) return;
  // The document the printout really printed, when it found it through another id.
  const double dokument = BiezacyPrzebiegRaportu().idDokumentu > 0 ? BiezacyPrzebiegRaportu().idDokumentu : id;
  for (const auto& r : RegulyBlokady()) {
    if (r.dyspozytor != d) continue;
    bool naLiscie = false;
    for (long n : r.numery) naLiscie = naLiscie || n == numer;
    if (!naLiscie) continue;
    const std::string wartosc = sulrun::POBIERZPARAMKONF("s", r.klucz);
    const bool blokuj =
        r.warunek == WarunekBlokady::Tak ? TenSamTekst(wartosc, "Tak") : !TenSamTekst(wartosc, "Nie");
    if (!blokuj) continue;
    // The statement gives no rows; a row already locked or missing changes nothing. A statement the
    // database refuses (still busy after its wait, read-only, full) leaves the document unlocked.
    sulrun::EXECSQL(ZapytanieBlokady(r.dokument, dokument, PRL.KONTEKST.str()));
    const int blad = ERRORCODE();
    const std::string przyczyna = blad == kErrDriver ? FILEERROR() : ERROR();
    sulrun::CLOSESQL();
    if (blad != 0) BlokadaNieudana(r.dokument, dokument, przyczyna);
  }
}

void Wykonaj(Dyspozytor d, double numer, double id, std::uint8_t podglad) noexcept {
  try {
    BiezacyPrzebiegRaportu() = PrzebiegRaportu{};
    if (d == Dyspozytor::ZD) {
      // The order options are loaded for every number, also one that then runs nothing.
      if (auto opcje = ZnajdzProcedure("WczytajOpcjeZamowien");
          opcje && opcje->ksztalt == KsztaltProcedury::PodgladNumerId) {
        try {
          opcje->wywolaj(ArgumentyRaportu{podglad, 0, 0, id, numer});
        } catch (...) {
          // The order printouts would print with options of another run.
          NieUkonczony();
          OstrzezeniePrzerwania("WczytajOpcjeZamowien");
          return;
        }
      }
    }
    const WierszDyspozytora* w = WierszNumeru(d, numer);
    if (!w) return;
    const long n = *NumerCalkowity(numer);
    if (!Wywolaj(*w, n, id, podglad)) return;
    PoliczPrzebieg();
    if (d == Dyspozytor::SL) return;
    try {
      Zablokuj(d, n, id);
    } catch (...) {
      // The printout itself is done; only its document stays unlocked.
      BiezacyPrzebiegRaportu().bladBlokady = TekstBiezacegoWyjatku();
      OstrzezeniePrzerwania(NazwaDyspozytora(d));
    }
  } catch (...) {
    NieUkonczony();
    OstrzezeniePrzerwania(NazwaDyspozytora(d));
  }
}

}  // namespace

std::string_view ProceduraWiersza(const WierszDyspozytora& w) {
  if (w.kluczWariantu.empty()) return w.procedura;
  return TenSamTekst(sulrun::WARTOSCPARAMETRU(w.kluczWariantu), w.wartoscWariantu) ? w.procedura
                                                                                     : w.proceduraInaczej;
}

std::string ZapytanieBlokady(DokumentBlokady dokument, double id, std::string_view kontekst) {
  const std::string n = RealToText(id);
  switch (dokument) {
    case DokumentBlokady::Handlowy:
      return "update dokument_handlowy with (rowlock) set dok_zablokowany=1 where id_dokumentu_handlowego=" + n +
             " and dok_zablokowany=0";
    case DokumentBlokady::Magazynowy:
      return std::string("update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where ") +
             (KontekstDokumentuHandlowego(kontekst) ? "id_dokumentu_handlowego" : "id_dok_magazynowego") + "=" + n +
             " and dok_zablokowany=0";
    case DokumentBlokady::Finansowy:
      return "update dokument_finansowy with (rowlock) set dok_zablokowany=1  where id_dokumentu_finansowego=" + n +
             " and dok_zablokowany=0";
    case DokumentBlokady::Zamowienie:
      return "update zamowienie with (rowlock) set dok_zablokowany=1  where id_zamowienia=" + n +
             " and dok_zablokowany=0";
  }
  return {};
}

std::string TekstBrakujacejProcedury(long numer, std::string_view procedura) {
  return "Raport nr " + std::to_string(numer) + " (" + std::string(procedura) +
         ") nie jest dostępny w tej wersji biblioteki wydruków.|Raport nie został wykonany.";
}

void EXECKTRAP(double numer, double id, std::uint8_t podglad) { Wykonaj(Dyspozytor::KT, numer, id, podglad); }
void EXECVNRAP(double numer, double id, std::uint8_t podglad) { Wykonaj(Dyspozytor::VN, numer, id, podglad); }
void EXECZDRAP(double numer, double id, std::uint8_t podglad) { Wykonaj(Dyspozytor::ZD, numer, id, podglad); }
void EXECSLRAP(double numer, double id, std::uint8_t podglad) { Wykonaj(Dyspozytor::SL, numer, id, podglad); }

}  // namespace kv

namespace kv {
void ExecRaport(double numer, double id, std::uint8_t podglad) {
  switch (RodzinaNumeru(numer)) {
    case RodzinaRaportu::KT: EXECKTRAP(numer, id, podglad); break;
    case RodzinaRaportu::VN: EXECVNRAP(numer, id, podglad); break;
    case RodzinaRaportu::ZD: EXECZDRAP(numer, id, podglad); break;
    case RodzinaRaportu::SL: EXECSLRAP(numer, id, podglad); break;
    case RodzinaRaportu::Brak: break;
  }
}

const WierszDyspozytora* WierszRaportu(double numer) {
  switch (RodzinaNumeru(numer)) {
    case RodzinaRaportu::KT: return WierszNumeru(Dyspozytor::KT, numer);
    case RodzinaRaportu::VN: return WierszNumeru(Dyspozytor::VN, numer);
    case RodzinaRaportu::ZD: return WierszNumeru(Dyspozytor::ZD, numer);
    case RodzinaRaportu::SL: return WierszNumeru(Dyspozytor::SL, numer);
    case RodzinaRaportu::Brak: break;
  }
  return nullptr;
}
}  // namespace kv
