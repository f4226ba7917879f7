#pragma once
// The report frame's display strings: the texts of the progress window and of the frame's
// questions and messages. An installation may change them in section "DISPLAY STRINGS 2.0" of the
// report-template kit's INI file "CPCSRPTS.INI"; every key missing there (or a missing file) keeps
// its default. They are loaded at the start of every report run and stay loaded in the library.
//
// A "|" in a text starts a new line of a message box; "&" marks a button's access key; a list of
// button captions is separated by "|".
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// The 28 keys, in the order they are read.
enum class TekstRaportu : int {
  ProgWinTitlePrvw,
  ProgWinTitlePrnt,
  ProgWinPctText,
  ProgWinRecText,
  ProgWinUsrText,
  PrinterDlgTitle,
  AskPrvwDialogTitle,
  AskPrvwDialogText,
  CancelAreYouSureTitle,
  CancelAreYouSureText,
  CancelPrvwPartialTitle,
  CancelPrvwPartialText,
  NoDfltPrtrTitle,
  NoDfltPrtrText,
  NothingToPrvwTitle,
  NothingToPrvwText,
  NothingToPrntTitle,
  NothingToPrntText,
  AsciiOutTitle,
  AsciiOutMasks,
  DynLblErrTitle,
  DynLblErrText1,
  DynLblErrText2,
  ButtonYesNoCancel,
  ButtonYesNo,
  ButtonYes,
  ButtonYesNoIgnore,
  ButtonOk,
};
inline constexpr std::size_t kLiczbaTekstowRaportu = 28;

// The section of the INI file.
inline constexpr std::string_view kSekcjaTekstowRaportu = "DISPLAY STRINGS 2.0";

struct OpisTekstuRaportu {
  std::string_view klucz;      // the INI key, as the enum names it
  std::string_view domyslny;   // the built-in default ("" for the three the caller gives)
  std::size_t szerokosc;       // characters kept
};
const OpisTekstuRaportu& OpisTekstu(TekstRaportu t);

// A copy of the loaded display strings (the defaults before the first load).
class TekstyRaportu {
 public:
  const std::string& operator[](TekstRaportu t) const { return teksty_[static_cast<std::size_t>(t)]; }
  std::string& operator[](TekstRaportu t) { return teksty_[static_cast<std::size_t>(t)]; }

 private:
  std::array<std::string, kLiczbaTekstowRaportu> teksty_;
};
TekstyRaportu BiezaceTekstyRaportu();
std::string TekstRaportuBiezacy(TekstRaportu t);

// Loads the 28 display strings from section "DISPLAY STRINGS 2.0" of `plikIni` ("WIN.INI" when it
// is blank; a path written with "\" is found as well), each cut to its width; the three defaults
// given are those of ProgWinUsrText, AskPrvwDialogTitle and AskPrvwDialogText.
void WczytajTekstyRaportu(std::string_view plikIni, std::string_view domyslnyTekstUzytkownika,
                          std::string_view domyslnyTytulPytania, std::string_view domyslnyTekstPytania);

}  // namespace kv
