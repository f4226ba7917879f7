/*
 * Runs file, printer, popup and font dialogs against a Script that holds the answers, so no person
 * is needed. Answers are queued first; each dialog call then takes a matching one, changes the
 * caller's variables only when something was chosen, and leaves an entry in the script's log. A
 * dialog without an answer returns as if cancelled but records a failure. Two of the helpers
 * behind the dialogs, the menu parser and the filter conversion, are also checked directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/automation.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/report/printer.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using automation::Script;
using automation::Shown;

// An answer matches by a part of the title, so "Zapisz" serves "Zapisz jako ...". Answers for the
// same title are used in the order queued: the first call gets the path, the second the
// cancellation. Several chosen files come back as the folder followed by the names, separated by
// bars.
TEST(Dialogs, FileDialogsAnsweredCancelledOrFailing) {
  Script script;
  script.AnswerFileDialog("Zapisz", "/home/anna/Faktura 1.pdf")
      .CancelFileDialog("Zapisz")
      .AnswerFileDialog("załącznika", "/home/anna|a.pdf|b.pdf");
  std::string file = "/tmp/propozycja.pdf";
  EXPECT_TRUE(FILEDIALOG("Zapisz jako ...", file, "PDF|*.pdf", FILEDIALOG_SAVE));
  EXPECT_EQ(file, "/home/anna/Faktura 1.pdf");
  EXPECT_FALSE(FILEDIALOG("Zapisz jako ...", file, "PDF|*.pdf", FILEDIALOG_SAVE));
  EXPECT_EQ(file, "/home/anna/Faktura 1.pdf");  // unchanged when cancelled
  std::string files;
  EXPECT_TRUE(FILEDIALOG("Wybierz plik załącznika", files, "Wszystkie pliki|*.*", FILEDIALOG_MULTI));
  EXPECT_EQ(files, "/home/anna|a.pdf|b.pdf");
  EXPECT_TRUE(script.Failures().empty());

  // The earlier answers are used up and none names this title, so the call fails and the message
  // quotes the title.
  EXPECT_FALSE(FILEDIALOG("Otwórz", file));
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_EQ(script.Failures()[0], "Okno wyboru pliku „Otwórz” bez odpowiedzi w skrypcie");

  // The log holds the unanswered dialog too. A cancelled one counts as answered with an empty
  // answer, which tells it apart from one nobody answered.
  auto log = script.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, Shown::Kind::FileDialog);
  EXPECT_EQ(log[0].title, "Zapisz jako ...");
  EXPECT_EQ(log[0].text, "PDF|*.pdf");
  EXPECT_EQ(log[0].answer, "/home/anna/Faktura 1.pdf");
  EXPECT_TRUE(log[1].answered);
  EXPECT_EQ(log[1].answer, "");
  EXPECT_FALSE(log[3].answered);
}

// The answer for the next save dialog goes to no open-file or folder dialog; a file that exists is
// asked about, and "Nie" cancels the dialog.
TEST(Dialogs, SaveDialogAnswerAsAPersonChoosingTheFile) {
  // Real files are needed because the question about replacing depends on whether the path exists.
  kvtest::TempDir dir;
  const std::string istniejacy = dir.file("istnieje.pdf").string(), nowy = dir.file("nowy.pdf").string();
  kvtest::WriteFile(istniejacy, "%PDF");
  struct Case {
    std::string file;
    const char* replace;  // the answer to the question, nullptr: none asked
    bool chosen;
  };
  for (const auto& c : std::vector<Case>{{nowy, nullptr, true}, {istniejacy, "Tak", true}, {istniejacy, "Nie", false}}) {
    SCOPED_TRACE(c.file + (c.replace ? c.replace : ""));
    Script script;
    script.AnswerSaveDialog(c.file).As("zapis");
    // Queued only where the question is expected, as an answer nobody asked for would be left over
    // at the check of unused ones.
    if (c.replace) script.AnswerMessage("już istnieje", c.replace);
    std::string open = "/tmp/a.txt";
    EXPECT_FALSE(FILEDIALOG("Otwórz plik", open, "Tekst|*.txt"));
    // The folder flag outweighs the save flag, so this dialog must not take the save answer
    // either.
    EXPECT_FALSE(FILEDIALOG("Wybierz katalog", open, {}, FILEDIALOG_SAVE | FILEDIALOG_DIRECTORY));
    const auto unused = script.Unused();
    EXPECT_NE(std::find(unused.begin(), unused.end(), "zapis"), unused.end());
    std::string file = "/tmp/propozycja.pdf";
    EXPECT_EQ(FILEDIALOG("Eksport do pliku", file, "PDF|*.pdf", FILEDIALOG_SAVE), c.chosen);
    EXPECT_EQ(file, c.chosen ? c.file : "/tmp/propozycja.pdf");
    // The answer is spent even when "Nie" turns the file down; it is not kept for a later dialog.
    EXPECT_TRUE(script.Unused().empty());
    ASSERT_EQ(script.Failures().size(), 2u);  // the open and the folder dialog, unanswered
  }
  // The question nobody answered fails the run and nothing is replaced.
  Script script;
  script.AnswerSaveDialog(istniejacy);
  std::string file;
  // The failure quotes the question about the existing file, not the dialog, since the dialog
  // itself did have its answer.
  EXPECT_FALSE(FILEDIALOG("Zapisz jako ...", file, "PDF|*.pdf", FILEDIALOG_SAVE));
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Failures()[0].find("już istnieje"), std::string::npos) << script.Failures()[0];
}

// One answer, one cancellation and then nothing, in that order. Both the cancelled and the
// unanswered dialog return false, but only the last adds a failure.
TEST(Dialogs, PrinterDialogSetsTheThreadsPrinter) {
  auto names = report::PrinterNames();
  // A machine without printers still gets a name to answer with, so the test does not depend on
  // what is installed.
  const std::string printer = names.empty() ? "Biuro_2_pietro" : names.front();
  // The printer settings live outside the script, so they get known values first; otherwise an
  // earlier choice could pass for the answer.
  report::CurrentPrinter().device = "";
  report::CurrentPrinter().copies = 1;
  Script script;
  script.AnswerPrinterDialog(printer, 3).CancelPrinterDialog();
  EXPECT_TRUE(PRINTERDIALOG("Wybierz Drukarkę"));
  EXPECT_EQ(report::CurrentPrinter().device, printer);
  EXPECT_EQ(report::CurrentPrinter().copies, 3);
  EXPECT_FALSE(PRINTERDIALOG("Wybierz Drukarkę"));
  EXPECT_EQ(report::CurrentPrinter().device, printer);
  EXPECT_FALSE(PRINTERDIALOG("Wybierz Drukarkę"));  // nothing left to answer it
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_EQ(script.Failures()[0], "Okno wyboru drukarki „Wybierz Drukarkę” bez odpowiedzi w skrypcie");
  EXPECT_EQ(script.Log()[0].kind, Shown::Kind::PrinterDialog);
}

TEST(Dialogs, PopupMenus) {
  // In a menu text "&" marks the shortcut letter, "~" a disabled item, "-" a separator, braces a
  // submenu with its caption first, and "+" a checked item.
  const char* menu = "&Nowy|~&Usuń|-|{Widok|Lista|+Drzewo}|Właściwości";
  Script script;
  script.AnswerPopup("drzewo").AnswerPopup("Właściwości").CancelPopup().AnswerPopup("Usuń");
  // Only items that can stand for a choice are numbered: Nowy 1, Usuń 2, Lista 3, Drzewo 4,
  // Właściwości 5. The separator and the caption Widok get no number. The answer "drzewo" matches
  // in spite of its small letter.
  EXPECT_EQ(POPUP(menu), 4);
  EXPECT_EQ(POPUP(menu), 5);
  EXPECT_EQ(POPUP(menu), 0);
  EXPECT_TRUE(script.Failures().empty());
  // A disabled item keeps its number but refuses the answer, so the result is 0 as for a cancelled
  // menu, with a failure added.
  EXPECT_EQ(POPUP(menu), 0);  // a disabled item cannot be chosen
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Failures()[0].find("„Usuń”"), std::string::npos);
  EXPECT_EQ(script.Log()[0].buttons, (std::vector<std::string>{"Nowy", "Usuń", "Lista", "Drzewo", "Właściwości"}));

  // The parser returns seven entries in reading order, separator and submenu caption included, so
  // an index here differs from an item's number: Drzewo is entry 5 with number 4.
  auto items = runtime::ParseMenu(menu);
  ASSERT_EQ(items.size(), 7u);
  EXPECT_TRUE(items[1].disabled);
  EXPECT_TRUE(items[2].separator);
  EXPECT_TRUE(items[3].submenu);
  EXPECT_EQ(items[4].level, 1);
  EXPECT_TRUE(items[5].checked);
  EXPECT_EQ(items[5].number, 4);
  EXPECT_EQ(items[6].level, 0);
}

// The font dialog answered with a family and a size, with a family alone (the size proposed
// stays), cancelled, taken by a step of whichever window waits that names its title, and failing
// when nothing answers it; nothing changes unless a font was chosen.
TEST(Dialogs, FontDialogGivesTheFamilyAndTheSize) {
  Script script;
  // The blanks around "Tahoma" are dropped, and with no size given the 12 set by the first call
  // stays.
  script.AnswerFontDialog("Arial", 12).AnswerFontDialog(" Tahoma ").CancelFontDialog();
  // This step is used by the fourth dialog, after the three answers above. Its text holds the
  // family and the size separated by a comma.
  script.AnyWindow().TypeAny("czcionką", "Times New Roman,9");
  std::string family = "Courier New";
  std::int32_t size = 10;
  EXPECT_TRUE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(family, "Arial");
  EXPECT_EQ(size, 12);
  EXPECT_TRUE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(family, "Tahoma");
  EXPECT_EQ(size, 12);
  EXPECT_FALSE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(family, "Tahoma");
  EXPECT_TRUE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(family, "Times New Roman");
  EXPECT_EQ(size, 9);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_TRUE(script.Unused().empty());

  EXPECT_FALSE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_EQ(script.Failures()[0], "Okno wyboru czcionki „Wybierz plik z czcionką” bez odpowiedzi w skrypcie");
  EXPECT_EQ(family, "Times New Roman");
  const auto log = script.Log();
  // Four answered dialogs and the failed one. The first entry shows the proposed font as its text
  // and the chosen one as its answer.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].kind, Shown::Kind::FontDialog);
  EXPECT_EQ(log[0].text, "Courier New, 10");
  EXPECT_EQ(log[0].answer, "Arial|12");
}

// The text alternates descriptions and patterns. Each pair becomes one Qt filter with its patterns
// in parentheses, semicolons between patterns turn into blanks, and ";;" joins the filters.
TEST(Dialogs, FiltersInQtsForm) {
  EXPECT_EQ(runtime::QtFilter("PDF|*.pdf"), "PDF (*.pdf)");
  EXPECT_EQ(runtime::QtFilter("Arkusze|*.xls;*.xlsx|Wszystkie pliki|*.*"), "Arkusze (*.xls *.xlsx);;Wszystkie pliki (*.*)");
  EXPECT_EQ(runtime::QtFilter(""), "");
}

}  // namespace
}  // namespace kv
