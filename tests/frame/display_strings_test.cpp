/*
 * Loads the report texts from an INI file and checks which value wins for each key: the file's,
 * the caller's or the built-in default. WczytajTekstyRaportu fills a set that outlives the call,
 * and BiezaceTekstyRaportu or TekstRaportuBiezacy reads it back, so a test has to load before it
 * reads. The second half raises the standard warnings. They take their wording from an error state
 * set beforehand, and a Script catches the message in place of a user.
 */
#include <gtest/gtest.h>

#include "frame/display_strings.h"
#include "frame/warnings.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

// The folder "brak" is never created, so opening the file fails at the directory already. The
// three texts passed by the caller stand in for keys without a fixed default: the second argument
// comes back as ProgWinUsrText, the third and fourth as the title and text of the preview
// question.
TEST(DisplayStrings, MissingFileGivesEveryDefault) {
  kvtest::TempDir dir;
  WczytajTekstyRaportu((dir.path() / "brak" / "CPCSRPTS.INI").string(), "", "Preview",
                       "Do you wish to PREVIEW this Report?");
  auto t = BiezaceTekstyRaportu();
  EXPECT_EQ(t[TekstRaportu::ProgWinTitlePrvw], "Generowanie raportu");
  EXPECT_EQ(t[TekstRaportu::ProgWinTitlePrnt], "Drukowanie raportu");
  EXPECT_EQ(t[TekstRaportu::ProgWinPctText], "% ukończono");
  EXPECT_EQ(t[TekstRaportu::ProgWinUsrText], "");
  EXPECT_EQ(t[TekstRaportu::AskPrvwDialogTitle], "Preview");
  EXPECT_EQ(t[TekstRaportu::AskPrvwDialogText], "Do you wish to PREVIEW this Report?");
  EXPECT_EQ(t[TekstRaportu::CancelAreYouSureText], "Czy na pewno chcesz anulować raport?");
  EXPECT_EQ(t[TekstRaportu::CancelPrvwPartialText], "Report Cancellation Requested!||Preview Report generated so far?");
  EXPECT_EQ(t[TekstRaportu::NothingToPrvwText], "Brak danych do podglądu.");
  EXPECT_EQ(t[TekstRaportu::NothingToPrntText], "Brak danych do wydruku.");
  EXPECT_EQ(t[TekstRaportu::NothingToPrvwTitle], "NOTE...");
  EXPECT_EQ(t[TekstRaportu::ButtonYesNo], "&Tak|&Nie");
  EXPECT_EQ(t[TekstRaportu::ButtonYesNoIgnore], "&Tak|&Nie|&Ignoruj");
  EXPECT_EQ(t[TekstRaportu::ButtonOk], "&Ok");
  // rfind with position 0 can match only at the start of the string, so this pins the opening of
  // the text and leaves the rest free.
  EXPECT_EQ(t[TekstRaportu::NoDfltPrtrText].rfind("Ostrzeżenie:  Nie znaleziono domyślnej drukarki!||", 0), 0u);
  EXPECT_EQ(OpisTekstu(TekstRaportu::ButtonOk).klucz, "ButtonOk");
}

TEST(DisplayStrings, FileNamedWithBackslashOverridesItsKeysAndCutsToWidth) {
  kvtest::TempDir dir;
  // The product asks for "CPCSRPTS.INI"; the installation holds it in lower case.
  kvtest::WriteFile(dir.file("cpcsrpts.ini"),
                    "[DISPLAY STRINGS 2.0]\n"
                    "ProgWinTitlePrvw=Przygotowanie wydruku\n"
                    "ButtonYesNo=&Dalej|&Stop\n"
                    "ProgWinUsrText=Proszę czekać\n"
                    "CancelPrvwPartialText=" + std::string(200, 'x') + "\n"
                    "ProgWinPctText=" + std::string(70, 'y') + "\n"
                    "[INNA]\nButtonOk=&Nie ten\n");
  // The caller's "domyślny" must lose here, because the file has its own ProgWinUsrText; the
  // caller's text is only a fallback.
  WczytajTekstyRaportu(dir.path().string() + "\\" + "CPCSRPTS.INI", "domyślny", "Preview", "?");
  auto t = BiezaceTekstyRaportu();
  EXPECT_EQ(t[TekstRaportu::ProgWinTitlePrvw], "Przygotowanie wydruku");
  EXPECT_EQ(t[TekstRaportu::ButtonYesNo], "&Dalej|&Stop");
  EXPECT_EQ(t[TekstRaportu::ProgWinUsrText], "Proszę czekać");
  // Each text has its own width: 200 characters are cut to 127 here, and 70 are cut to 63 for the
  // percent text below. The letters are plain ASCII, so the numbers do not tell whether bytes or
  // characters are counted.
  EXPECT_EQ(t[TekstRaportu::CancelPrvwPartialText], std::string(127, 'x'));
  EXPECT_EQ(t[TekstRaportu::ProgWinPctText], std::string(63, 'y'));
  EXPECT_EQ(t[TekstRaportu::ButtonOk], "&Ok");  // another section's key is not ours
  EXPECT_EQ(t[TekstRaportu::ProgWinTitlePrnt], "Drukowanie raportu");

  // The next run loads again: the defaults come back when the file is gone.
  std::filesystem::remove(dir.file("cpcsrpts.ini"));
  // The set still holds the values of the load above. If a load merged into it instead of starting
  // from the defaults, "Przygotowanie wydruku" would survive the removed file.
  WczytajTekstyRaportu(dir.path().string() + "\\CPCSRPTS.INI", "", "Preview", "?");
  EXPECT_EQ(TekstRaportuBiezacy(TekstRaportu::ProgWinTitlePrvw), "Generowanie raportu");
  EXPECT_EQ(TekstRaportuBiezacy(TekstRaportu::ButtonYesNo), "&Tak|&Nie");
}

// A name of nothing but spaces counts as no name and must not stop the load. The expectations hold
// as long as the file such a name leads to does not set these two keys itself.
TEST(DisplayStrings, BlankFileNameReadsTheDefaultProfileName) {
  WczytajTekstyRaportu("   ", "u", "t", "q");
  EXPECT_EQ(TekstRaportuBiezacy(TekstRaportu::ProgWinUsrText), "u");
  EXPECT_EQ(TekstRaportuBiezacy(TekstRaportu::CancelAreYouSureTitle), "Pytanie");
}

// One case per warning and kind of error; driverError selects which error is raised before the
// warning is shown.
struct WarningCase {
  std::int32_t id;
  bool driverError;
  std::string title;
  std::string text;
};

class StandardWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(StandardWarning, ShowsTheTextWithTheLastError) {
  const auto& c = GetParam();
  automation::Script script;
  // Both messages end in blanks on purpose. The warning trims them and appends the code in
  // brackets, so "Bad Record Declaration  " with number 47 becomes "Bad Record Declaration (47)",
  // and a driver error shows its state 08S01 in the same place.
  if (c.driverError)
    SetDriverError("08S01", "Utracono połączenie z serwerem. ", "DOKUMENT_FINANSOWY");
  else
    SetError(kErrBadRecordDeclaration, "Bad Record Declaration  ");
  // The record warning also needs the file's name, whose trailing blanks must not reach the text;
  // the view warning names no file.
  if (c.id == kOstrzezenieRekordu)
    OstrzezenieRekordu(c.id, "DOKUMENT_FINANSOWY  ");
  else
    OstrzezenieWidoku(c.id);
  // The error state outlives the warning, so it is cleared before the assertions: a failed ASSERT
  // leaves the test at once and would pass the error on to the next one.
  ClearError();
  auto log = script.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].title, c.title);
  EXPECT_EQ(log[0].text, c.text);
  EXPECT_EQ(log[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(script.Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Frame, StandardWarning,
    ::testing::Values(
        WarningCase{35, false, "Record Retrieval Error",
                    "Error: (Bad Record Declaration (47)) attempting to access a record from the DOKUMENT_FINANSOWY "
                    "file.  Returning to previous window."},
        WarningCase{35, true, "Record Retrieval Error",
                    "Error: (Utracono połączenie z serwerem. (08S01)) attempting to access a record from the "
                    "DOKUMENT_FINANSOWY file.  Returning to previous window."},
        WarningCase{36, false, "View Open Error",
                    "Error: (Bad Record Declaration (47)) attempting to open the current VIEW. Filter and Range "
                    "Limits ignored."},
        WarningCase{36, true, "View Open Error",
                    "Error: (Utracono połączenie z serwerem. (08S01)) attempting to open the current VIEW. Filter "
                    "and Range Limits ignored."}),
    [](const ::testing::TestParamInfo<WarningCase>& p) {
      // Ids 35 and 36 occur twice each, so the id alone would give duplicate test names, which the
      // framework rejects. The suffix makes them Id35Runtime and Id35Driver.
      return "Id" + std::to_string(p.param.id) + (p.param.driverError ? "Driver" : "Runtime");
    });

TEST(StandardWarningIds, AnUnknownIdShowsNothing) {
  automation::Script script;
  // An id without a standard text returns 0 and opens no message, so a caller gets no sign on the
  // screen.
  EXPECT_EQ(OstrzezenieStandardowe(12, "X", ""), 0);
  EXPECT_TRUE(script.Log().empty());
}

}  // namespace
}  // namespace kv
