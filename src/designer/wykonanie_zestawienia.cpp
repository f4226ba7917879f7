/*
 * Takes a saved statement from its id to printed pages or an export file. The definition goes into
 * RAP, QU1 and Q1 first, because the check and the question window work on those shared buffers
 * and not on arguments. The check steers the run: a broken rule ends it, a missing contractor or
 * price column opens the window, and the window confirms only when the same check passes. Steps
 * hand their outcome on in GLOBALRESPONSE, which has to be read before the next call that writes
 * it.
 */
#include "designer/wykonanie_zestawienia.h"

#include <string>
#include <string_view>

#include "designer/definicja_zestawienia.h"
#include "designer/eksport_zestawienia.h"
#include "designer/generacja_raportu.h"
#include "designer/lista_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "frame/kontrahent2_brw.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/value.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"

namespace kv {

namespace {

using namespace kelda;

constexpr std::size_t kDlugoscNazwyPliku = 260;  // QU1:NAZWAPLIKU holds 260 characters

bool Zawiera(std::string_view tekst, std::string_view czesc) { return tekst.find(czesc) != std::string_view::npos; }

// The match is by substring, so a code with "ind." anywhere in it makes the contractor question
// necessary while QU1.ID1 is 0.
bool PoleKontrahenta(const PoleZestawienia& p) { return Zawiera(p.KOD.clip(), "ind."); }
bool PoleWybranejCeny(const PoleZestawienia& p) {
  const std::string kod = p.KOD.clip();
  return kod == "art.CenaNettoSprzedazyWybrana" || kod == "art.CenaBruttoSprzedazyWybrana" ||
         kod == "art.WalutaWybranejCenySprzedazy";
}

// Whether Q1 has a field of `kod` summed.
bool Sumowane(std::string_view kod) {
  // Positions in Q1 start at 1, hence the inclusive bound. The search goes on past a row of the
  // same code that is not summed, so a code placed twice counts when either row is summed.
  for (std::size_t i = 1; i <= Q1.Records(); ++i)
    if (Q1.At(i).KOD.clip() == kod && Q1.At(i).TOTAL > 0) return true;
  return false;
}

// Takes no quiet flag, which is why the messages of broken rules appear even in a quiet check.
std::uint8_t Blad(std::string_view komunikat) {
  sulrun::MSG_INFORMACJA(komunikat);
  return kKontrolaBlad;
}

std::string TekstBledu() {
  const ErrorStatus stan = CurrentError();
  return stan.fileMessage.empty() ? stan.message : stan.fileMessage;
}

// "Wprowadź dane".
class DanePrzedRaportemWindow : public ShellWindow {
 public:
  DanePrzedRaportemWindow()
      : ShellWindow({.procedure = "DanePrzedRaportem", .module = "kolva014", .layout = "DanePrzedRaportem",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        nazwa_(RAP.NAZWA.clip()) {}

 protected:
  void LoadData() override {
    window->Use("?RAP:NAZWA", nazwa_);
    window->Use("?NAZWAKONTRAHENTA", kontrahent_);
    window->Use("?NAZWACENY", cena_);
    CancelControl = window->Number("?REZYGNUJ");
    // Each question is asked alone, so a definition lacking only the price gives kontr false and
    // cena true. Any result but kKontrolaDobra enables the control, a broken rule included.
    const bool kontr = KONTROLAPRZEDGENERACJA(1, 1) != kKontrolaDobra;
    const bool cena = KONTROLAPRZEDGENERACJA(1, 2) != kKontrolaDobra;
    for (const char* e : {"?PROMPTKONTRAHENT", "?KONTRAHENT"}) (*window)[e].SetDisabled(!kontr);
    for (const char* e : {"?PROMPTCENA", "?CENA"}) (*window)[e].SetDisabled(!cena);
    // Focus starts at the first open question, the contractor before the price, or at the confirm
    // button when neither is needed.
    FirstField = window->Number(kontr ? "?KONTRAHENT" : cena ? "?CENA" : "?ZATWIERDZ");
    window->SetFirstField(FirstField);
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    if (pole == window->Number("?KONTRAHENT")) {
      GLOBALREQUEST = 4;
      Kontrahent2_Brw();
      // Only response 1 takes the choice from the KON buffer; after any other the earlier id and
      // name stay.
      if (GLOBALRESPONSE == 1) {
        QU1.ID1 = KON.ID_KONTRAHENTA;
        kontrahent_ = KON.NAZWA.clip();
        window->Display();
        window->Select(window->NextTabStop(pole));
      }
      return classes::Benign;
    }
    if (pole == window->Number("?CENA")) {
      GLOBALREQUEST = 4;
      bormesta::CENA_BRW();
      if (GLOBALRESPONSE == 1) {
        QU1.ID3 = CEN.ID_CENY;
        cena_ = CEN.NAZWA.clip();
        window->Display();
      }
      return classes::Benign;
    }
    if (pole == window->Number("?ZATWIERDZ")) {
      // With the default arguments the check covers both questions and shows its messages. A
      // failure sets no response here, so the window is not completed while an answer is missing.
      if (KONTROLAPRZEDGENERACJA() == kKontrolaDobra) SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  std::string nazwa_;
  std::string kontrahent_;
  std::string cena_;
};

// The end of a run: Q1 and the list freed, the outcome.
void Koniec(std::uint8_t wynik) {
  Q1.Free();
  LIS.Free();
  // Overwrites what the last step left here, so a caller that needs that response must read it
  // first.
  GLOBALRESPONSE = wynik;
}

}  // namespace

bool ZaznaczKontrahenta() {
  const std::string uzytkownik = RealToText(GLO.ID_UZYTKOWNIKA);
  sulrun::EXECSQL("select top 1 id from zaznaczone  with (nolock)  where uzycie=120 and id_sesji=" + uzytkownik);
  if (ERRORCODE() != 0) {
    // The error text is taken before CLOSESQL, so the close cannot change what the user reads.
    sulrun::MSG_OSTRZEZENIE("Nie można odczytać zaznaczonych kontrahentów.|" + TekstBledu());
    sulrun::CLOSESQL();
    return false;
  }
  const bool zaznaczeni = ResultFileOf(ResultFileId::VAX).Next() == 0;
  sulrun::CLOSESQL();
  // Existing marks win: a user with three contractors marked keeps those three, and the one just
  // chosen in the browse is not added.
  if (zaznaczeni) return true;
  sulrun::EXECSQL("insert into zaznaczone (uzycie, id_sesji, id) values (120," + uzytkownik + "," +
                  RealToText(KON.ID_KONTRAHENTA) + ")");
  const bool wstawiono = ERRORCODE() == 0;
  if (!wstawiono) sulrun::MSG_OSTRZEZENIE("Nie można zaznaczyć wybranego kontrahenta.|" + TekstBledu());
  sulrun::CLOSESQL();
  return wstawiono;
}

// Walks the fields once: a broken rule returns at once, while three flags gather what the
// definition uses. The questions follow, contractor before price, so with both missing the result
// is 1. The article rule comes last and shows its message only once the questions asked are
// settled.
std::uint8_t KONTROLAPRZEDGENERACJA(std::uint8_t cichy, std::uint8_t selektor) {
  bool kontrahent = false, cena = false, artykul = false;
  for (std::size_t i = 1; i <= Q1.Records(); ++i) {
    const PoleZestawienia& p = Q1.At(i);
    const std::string kod = p.KOD.clip(), widok = p.NAZWAPOLA_VIEW.clip(), typ = p.TYPDANYCH.clip();
    // The type decides here: a "dm." field of type "dec" passes, while one that is neither "dec"
    // nor "int" ends the check.
    if (QU1.POMINPOZYCJE3 == 1 &&
        (Zawiera(widok, "poz.") || Zawiera(widok, "dm.") || Zawiera(widok, "dh.") || Zawiera(widok, "kon.")) &&
        typ != "dec" && typ != "int")
      return Blad("W przypadku wybrania grupowania artykulów i pomiajania pozycji dokumentów na raporcie mogą "
                  "znajdować się jedynie pola numeryczne (dające się podsumować).");
    // The companion rules below bind only fields with this kind of total; the same field with
    // another TOTAL needs no companions.
    const bool wskaznik = p.TOTAL == kSumaWskaznika;
    if (wskaznik && (kod == "poz.MarzaNaPozycji" || kod == "poz.NarzutNaPozycji") &&
        (!Sumowane("poz.WartoscNetto") || !Sumowane("poz.WartoscZakupuNetto")))
      return Blad("W przypadku wybrania i obliczania marży/narzutu średniego konieczne jest wybranie i sumowanie "
                  "wartości netto i wartości zakupu netto pozycji.");
    if (wskaznik && (kod == "poz.CenaNetto" || kod == "poz.CenaBrutto") && !Sumowane("poz.Ilosc"))
      return Blad("W przypadku wybrania i obliczania średniej ceny netto lub brutto konieczne jest wybranie i "
                  "sumowanie ilości pozycji.");
    if (wskaznik && kod == "poz.CenaNetto" && !Sumowane("poz.WartoscNetto"))
      return Blad("W przypadku wybrania i obliczania średniej ceny netto konieczne jest wybranie i sumowanie "
                  "wartości netto pozycji.");
    if (wskaznik && kod == "poz.CenaBrutto" && !Sumowane("poz.WartoscBrutto"))
      return Blad("W przypadku wybrania i obliczania średniej ceny brutto konieczne jest wybranie i sumowanie "
                  "wartości brutto pozycji.");
    kontrahent = kontrahent || PoleKontrahenta(p);
    cena = cena || PoleWybranejCeny(p);
    artykul = artykul || Zawiera(kod, "art.");
  }
  if ((selektor == 0 || selektor == 1) && kontrahent && QU1.ID1 == 0) {
    if (cichy != 1)
      sulrun::MSG_INFORMACJA("W przypadku wybrania nazw, indeksów lub cen indywidualnych kontrahenta, proszę "
                             "wybrać kontrahenta.");
    return kKontrolaBrakKontrahenta;
  }
  if ((selektor == 0 || selektor == 2) && cena && QU1.ID3 == 0) {
    if (cichy != 1) sulrun::MSG_INFORMACJA("W przypadku wybrania cen sprzedaży, proszę wybrać odpowiednią rubrykę cenową.");
    return kKontrolaBrakCeny;
  }
  // An empty Q1 arrives here with all three flags false and is refused by this rule.
  if (!artykul)
    return Blad("Ponieważ narzędzie służy do generacji zestawień bazujących na pozycjach asortymentowych, konieczne "
                "jest wybranie przynajmniej jednego pola z kartoteki asortymentowej.");
  return kKontrolaDobra;
}

void DANEPRZEDRAPORTEM() {
  DanePrzedRaportemWindow okno;
  GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
}

KV_PROCEDURA_OKNA(DANEPRZEDRAPORTEM);

int RodzajZestawienia(double raport) {
  if (raport <= 0) return -1;
  const std::string id = RealToText(raport);
  const std::string rodzaj =
      sulrun::FUNCSQL("select p.RODZAJRAPORTU from PARAMETRY_RAPORTU p with (nolock) inner join RAPORT r with (nolock) "
                      "on (r.ID_RAPORTU = p.ID_RAPORTU) where r.CRYSTAL = 3 and p.ID_RAPORTU = " + id);
  const bool blad = ERRORCODE() != 0;
  // The outcome was saved above because the status is cleared here, so that a failed lookup leaves
  // no error behind for the caller.
  ClearError();
  if (blad || rodzaj.empty()) return -1;
  return static_cast<int>(Value(rodzaj).toInt());
}

void WYKONAJRAPORTKREATORA(std::int32_t raport, std::uint8_t podglad, runtime::Window* /*wlasciciel*/) {
  GLOBALRESPONSE = 0;
  const std::string nr = std::to_string(raport);
  // 1. The definition, with the ids asked before every run cleared.
  const std::string zapisanych =
      sulrun::FUNCSQL("select count(*) from PARAMETRY_RAPORTU with (nolock) where ID_RAPORTU = " + nr);
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE("Nie można wczytać zestawienia nr " + nr + ".|" + TekstBledu());
    return Koniec(2);
  }
  // Tested here because OtworzZestawienie does not report a missing definition: it would return an
  // empty text and leave no fields in Q1.
  if (Value(zapisanych).toInt() == 0) {
    sulrun::MSG_OSTRZEZENIE("Nie znaleziono definicji zestawienia nr " + nr + ".");
    return Koniec(2);
  }
  if (const std::string powod = OtworzZestawienie(raport); !powod.empty()) {
    sulrun::MSG_OSTRZEZENIE("Zestawienie nr " + nr + ": " + powod);
    return Koniec(2);
  }
  // 2. What the definition needs at run time; a rule broken ends the run after its message.
  const std::uint8_t kontrola = KONTROLAPRZEDGENERACJA(1);
  // The quiet check has already shown the message of a broken rule, so nothing is added here.
  if (kontrola == kKontrolaBlad) return Koniec(2);
  if (kontrola != kKontrolaDobra) {
    DANEPRZEDRAPORTEM();
    if (GLOBALRESPONSE != 1) return Koniec(2);
  }
  // 3. The contractors of the positions, chosen now.
  if (QU1.WYBORKONTR1 == 1) {
    GLOBALREQUEST = 4;
    Kontrahent2_Brw();
    if (GLOBALRESPONSE != 1) return Koniec(2);
    if (!ZaznaczKontrahenta()) return Koniec(2);
    // Set only after the marks are known to be in place; a failed mark has ended the run above.
    QU1.KONTRWYBRANY1 = 1;
  }
  // 4. By the output kind.
  const std::uint8_t rodzaj = QU1.RODZAJRAPORTU;
  if (rodzaj == 0) {
    GeneracjaRaportu(podglad);
    // Read before Koniec overwrites it; every response but 1 becomes 2.
    const std::uint8_t wynik = GLOBALRESPONSE == 1 ? 1 : 2;
    return Koniec(wynik);
  }
  // Must precede the filter choice below, which treats any kind other than 1 and 2 as text.
  if (rodzaj > 3) {
    sulrun::MSG_OSTRZEZENIE("Nieznany rodzaj raportu zestawienia nr " + nr + ".");
    return Koniec(2);
  }
  std::string plik = QU1.NAZWAPLIKU.clip();
  const char* filtr = rodzaj == 1 ? "Pliki XLS|*.xls" : rodzaj == 2 ? "Pliki CSV|*.csv" : "Pliki tekstowe|*.txt";
  if (!FILEDIALOG("Zapisz plik jako", plik, filtr, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME)) return Koniec(2);
  // Tested before the path goes into the fixed field: 260 characters pass, 261 are refused.
  if (plik.size() > kDlugoscNazwyPliku) {
    sulrun::MSG_OSTRZEZENIE("Błąd tworzenia pliku!|Ścieżka „" + plik + "” jest dłuższa niż " +
                            std::to_string(kDlugoscNazwyPliku) + " znaków.");
    return Koniec(2);
  }
  QU1.NAZWAPLIKU = plik;
  ZALADUJLISTE();
  if (!LIS.Blad().empty()) return Koniec(2);
  // Only .xls gets 1; .csv and .txt make the same call with 0.
  if (!EXPORTDOEXCELA(rodzaj == 1 ? 1 : 0).zapisano) return Koniec(2);
  if (podglad == 1) {
    // The desktop opener, with the file as its argument, in a window of its own.
    const shell::StartResult otwarty = shell::Open(plik);
    // A file that cannot be opened is still written, so this warns and the run ends with 1.
    if (!otwarty.started) sulrun::MSG_OSTRZEZENIE("Zapisano plik „" + plik + "”, ale nie można go otworzyć.|" + otwarty.error);
  } else {
    sulrun::MSG_INFORMACJA("Zakończono eksportowanie danych.");
  }
  Koniec(1);
}

}  // namespace kv
