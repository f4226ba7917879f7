/*
 * Keeps one library-wide set of report texts, built from a fixed table of keys, defaults and
 * widths and replaced as a whole at each load. WczytajTekstyRaportu looks up every key in the INI
 * file, collects the values in a local set and moves it in under a mutex, while the two reading
 * functions copy out under the same mutex. Until the first load, readers get the table's defaults.
 */
#include "frame/display_strings.h"

#include <mutex>

#include "platform/runtime/profile.h"
#include "platform/runtime/utf8.h"
#include "shared/local_path.h"

namespace kv {

namespace {

// Indexed by the enum's numeric value, so rows must stay in enum order: a swapped pair would give
// a text the wrong key, default and width without any compile error.
constexpr std::array<OpisTekstuRaportu, kLiczbaTekstowRaportu> kOpisy = {{
    {"ProgWinTitlePrvw", "Generowanie raportu", 63},
    {"ProgWinTitlePrnt", "Drukowanie raportu", 63},
    {"ProgWinPctText", "% ukończono", 63},
    {"ProgWinRecText", "Znaleziono rekordów", 63},
    {"ProgWinUsrText", "", 63},
    {"PrinterDlgTitle", "Report Destination", 63},
    {"AskPrvwDialogTitle", "", 63},
    {"AskPrvwDialogText", "", 63},
    {"CancelAreYouSureTitle", "Pytanie", 63},
    {"CancelAreYouSureText", "Czy na pewno chcesz anulować raport?", 63},
    {"CancelPrvwPartialTitle", "Pytanie", 63},
    {"CancelPrvwPartialText", "Report Cancellation Requested!||Preview Report generated so far?", 127},
    {"NoDfltPrtrTitle", "Ostrzeżenie", 63},
    {"NoDfltPrtrText",
     "Ostrzeżenie:  Nie znaleziono domyślnej drukarki!||Printing may not occur correctly (or at all)|without a "
     "Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with "
     "report anyway?",
     254},
    {"NothingToPrvwTitle", "NOTE...", 63},
    {"NothingToPrvwText", "Brak danych do podglądu.", 63},
    {"NothingToPrntTitle", "NOTE...", 63},
    {"NothingToPrntText", "Brak danych do wydruku.", 63},
    {"AsciiOutTitle", "Save to what Filename?", 63},
    {"AsciiOutMasks", "Text|*.TXT|All Files|*.*", 63},
    {"DynLblErrTitle", "Problem!", 63},
    {"DynLblErrText1", "Sorry!||", 63},
    {"DynLblErrText2", "||Does not support paper type:", 63},
    {"ButtonYesNoCancel", "&Tak|&Nie|&Anuluj", 63},
    {"ButtonYesNo", "&Tak|&Nie", 63},
    {"ButtonYes", "&Tak", 63},
    {"ButtonYesNoIgnore", "&Tak|&Nie|&Ignoruj", 63},
    {"ButtonOk", "&Ok", 63},
}};

TekstyRaportu Domyslne() {
  TekstyRaportu t;
  for (std::size_t i = 0; i < kLiczbaTekstowRaportu; ++i)
    t[static_cast<TekstRaportu>(i)] = std::string(kOpisy[i].domyslny);
  return t;
}

// Library-wide: a report on the group-printing thread and one on the host's thread load the same
// values; the lock keeps each reader's copy whole.
std::mutex& Blokada() {
  static std::mutex m;
  return m;
}
// Filled with the defaults on first use. The reference may be used only while Blokada is held,
// which is why the readers return copies.
TekstyRaportu& Teksty() {
  static TekstyRaportu t = Domyslne();
  return t;
}

}  // namespace

const OpisTekstuRaportu& OpisTekstu(TekstRaportu t) { return kOpisy[static_cast<std::size_t>(t)]; }

TekstyRaportu BiezaceTekstyRaportu() {
  std::lock_guard lock(Blokada());
  return Teksty();
}

std::string TekstRaportuBiezacy(TekstRaportu t) {
  std::lock_guard lock(Blokada());
  return Teksty()[t];
}

void WczytajTekstyRaportu(std::string_view plikIni, std::string_view domyslnyTekstUzytkownika,
                          std::string_view domyslnyTytulPytania, std::string_view domyslnyTekstPytania) {
  std::string plik(utf8::Clip(plikIni));
  if (plik.empty()) plik = "WIN.INI";
  plik = SciezkaLokalna(plik);

  // Built outside the lock, so file reading blocks no reader and a half-filled set is never
  // visible.
  TekstyRaportu nowe;
  for (std::size_t i = 0; i < kLiczbaTekstowRaportu; ++i) {
    const auto t = static_cast<TekstRaportu>(i);
    std::string_view domyslny = kOpisy[i].domyslny;
    if (t == TekstRaportu::ProgWinUsrText) domyslny = domyslnyTekstUzytkownika;
    if (t == TekstRaportu::AskPrvwDialogTitle) domyslny = domyslnyTytulPytania;
    if (t == TekstRaportu::AskPrvwDialogText) domyslny = domyslnyTekstPytania;
    auto wartosc = runtime::ReadProfileKey(plik, kSekcjaTekstowRaportu, kOpisy[i].klucz);
    // A value found in the file wins over the default, and both are cut to the width.
    // CancelPrvwPartialText needs more than the usual 63: its default has 64 characters, so 63
    // would drop the final question mark.
    nowe[t] = std::string(utf8::Left(wartosc ? *wartosc : std::string(domyslny), kOpisy[i].szerokosc));
  }
  std::lock_guard lock(Blokada());
  Teksty() = std::move(nowe);
}

}  // namespace kv
