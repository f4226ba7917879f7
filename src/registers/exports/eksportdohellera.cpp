// EksportDoHellera: the factoring export window (module kolva074).
//
// Opening: client 49, today's operation date, the next delivery numbers of both series for its
// year, the folder from the settings file (section "Vardelix", key "KatalogGeneracjiPolecen"). A
// change of the operation date (typed, or chosen in the calendar) reads both numbers again for the
// new date. "Generuj pliki": an empty folder is refused; the folder goes to the settings file; the
// files of the marked documents are written (GenerujPlikiFaktoringu) and the closing message
// shown, after which the window closes. A run stopped by an error or by "Nie" to the question
// about an existing file says why (nothing for "Nie") and the window stays.
#include <cstdint>
#include <string>

#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/profile.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/calendar.h"
#include "platform/sulrun/messages.h"
#include "registers/exports/plik_faktoringu.h"

namespace kv {

namespace {

using kelda::GLO;

constexpr const char* kSekcja = "Vardelix";
constexpr const char* kKlucz = "KatalogGeneracjiPolecen";

std::string Obciete(const std::string& s) { return std::string(utf8::Clip(s)); }

class EksportDoHelleraWindow : public ShellWindow {
 public:
  EksportDoHelleraWindow()
      : ShellWindow({.procedure = "EksportDoHellera", .module = "kolva074", .layout = "EksportDoHellera",
                     .helpTopic = ""}) {}

 protected:
  void LoadData() override {
    DATAOPERACJI = TODAY();
    CzytajNumery();
    KATALOG = GETINI(kSekcja, kKlucz, "");
    window->Use("?NRWHELLERZE", NRWHELLERZE);
    window->Use("?DATAOPERACJI", DATAOPERACJI);
    window->Use("?NRDORECZENIAPLUS", NRDORECZENIAPLUS);
    window->Use("?NRDORECZENIAMINUS", NRDORECZENIAMINUS);
    window->Use("?KATALOG", KATALOG);
    CancelControl = window->Number("?ZAMKNIJ");
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    if (pole == window->Number("?DATAOPERACJI")) {
      window->Update();
      ZmianaDaty();
    } else if (pole == window->Number("?KALENDARZ")) {
      window->Update();
      const runtime::Control& b = (*window)["?KALENDARZ"];
      DATAOPERACJI =
          sulrun::KALENDARZ(window->X() + b.X() + b.Width(), window->Y() + b.Y() + b.Height() + 15, DATAOPERACJI);
      ZmianaDaty();
    } else if (pole == window->Number("?WYBIERZKATALOG")) {
      window->Update();
      if (FILEDIALOG("Wybierz katalog, gdzie zostaną zapisane pliki", KATALOG, "", FILEDIALOG_DIRECTORY))
        window->Display();
    } else if (pole == window->Number("?GENERUJ")) {
      window->Update();
      Generuj();
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  // The next delivery numbers of the operation date's year, over what was typed.
  void CzytajNumery() {
    const NumeryDoreczen n = NastepneNumeryDoreczen(GLO.ID_FIRMY, DayToDate(DATAOPERACJI).year);
    NRDORECZENIAPLUS = n.plus;
    NRDORECZENIAMINUS = n.minus;
    czytanaData_ = DATAOPERACJI;
  }

  void ZmianaDaty() {
    if (DATAOPERACJI != czytanaData_) CzytajNumery();
    window->Display();
  }

  void Generuj() {
    if (Obciete(KATALOG).empty()) {
      sulrun::MSG_OSTRZEZENIE("Proszę wprowadzić katalog generacji plików!");
      window->Select("?KATALOG");
      return;
    }
    PUTINI(kSekcja, kKlucz, Obciete(KATALOG));
    ZlecenieFaktoringu z;
    z.katalog = Obciete(KATALOG);
    z.klient = NRWHELLERZE;
    z.dataOperacji = DATAOPERACJI;
    z.nrPlus = NRDORECZENIAPLUS;
    z.nrMinus = NRDORECZENIAMINUS;
    z.uzytkownik = GLO.ID_UZYTKOWNIKA;
    z.firma = GLO.ID_FIRMY;
    const WynikFaktoringu w = GenerujPlikiFaktoringu(z);
    if (!w.zakonczono) {
      if (!w.komunikat.empty()) sulrun::MSG_OSTRZEZENIE(w.komunikat);
      return;
    }
    NRDORECZENIAPLUS = w.nrPlus;
    NRDORECZENIAMINUS = w.nrMinus;
    sulrun::MSG_INFORMACJA(w.komunikat);
    SetResponse(classes::RequestCompleted);
  }

  std::int32_t NRWHELLERZE = kDomyslnyKlientFaktoringu, NRDORECZENIAPLUS = 1, NRDORECZENIAMINUS = 1;
  DayNumber DATAOPERACJI = 0, czytanaData_ = 0;
  std::string KATALOG;
};

}  // namespace

void EKSPORTDOHELLERA() {
  EksportDoHelleraWindow w;
  const int odpowiedz = w.Run();
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(odpowiedz == classes::RequestCompleted ? 1 : 2);
}

KV_PROCEDURA_OKNA(EKSPORTDOHELLERA);

}  // namespace kv
