// `kolvantera window`: a window procedure run by its name, as a host calls it, with what a person
// does in its windows from the command line.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs window procedures by name through the `window` command, with typed text and presses given
// as arguments. Results come back as NAME=VALUE lines, which Line picks out, and as rows of the
// shared demo database, which Sql reads through a separate run of the program. What a test sees
// after a save has therefore gone through the database file. In the variant editors a confirmed
// window gives GLOBALRESPONSE 1 and exit code 0, a cancelled one 2 and 1.
class HostWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<kvtest::TempDir>();
    const auto made = kvtest::RunProgram(kvtest::HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Db() { return dir_->file("demo.db").string(); }
  static kvtest::ProgramResult Window(std::vector<std::string> args) {
    args.insert(args.begin(), "window");
    args.push_back("--db");
    args.push_back(Db());
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  // Gives back the printed text as it is, so a single value carries its line end and is compared
  // with "1\n", not "1".
  static std::string Sql(const std::string& statement) {
    return kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--db", Db(), statement}).out;
  }
  // The value of NAME=VALUE in the command's output.
  static std::string Line(const std::string& out, const std::string& name) {
    // Takes the first place where the name is followed by "=". For "wynik=Z logo\n" at 0 the line
    // ends at 12, so 12 - 0 - 5 - 1 = 6 characters are taken from position 6. Without a line end
    // the length is huge and substr stops at the end of the text. A missing name gives "(brak)",
    // which then shows in the failed comparison.
    const auto at = out.find(name + "=");
    if (at == std::string::npos) return "(brak)";
    const auto end = out.find('\n', at);
    return out.substr(at + name.size() + 1, end - at - name.size() - 1);
  }
  static std::unique_ptr<kvtest::TempDir> dir_;
};
std::unique_ptr<kvtest::TempDir> HostWindow::dir_;

TEST_F(HostWindow, AnEditorSavesANewVariantAndOpensItAgain) {
  // Steps run in the order given, so the name and the box are set before the confirming press. A
  // press may name a control by its caption.
  const auto saved = Window({"KPKW_War", "110", "--type", "?NAZWAWARIANTU=Z logo", "--press", "Drukuj logo firmy",
                             "--press", "Zatwierdź"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(Line(saved.out, "GLOBALRESPONSE"), "1");
  EXPECT_EQ(Line(saved.out, "wynik"), "Z logo");
  // The editor hands the new variant's id back in its second argument; 0 would mean that none was
  // stored, and the queries below need a real one.
  const std::string id = Line(saved.out, "argument 2");
  ASSERT_NE(id, "0");
  EXPECT_EQ(Sql("select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" + id + " and KLUCZ='DrukujLogo'"), "1\n");

  // Opened again by its id: its name and options are there; F10 saves it, Esc cancels.
  const auto again = Window({"KPKW_War", "110", "--variant", id, "--press", "Drukuj logo firmy", "--press", "F10"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Line(again.out, "wynik"), "Z logo");
  EXPECT_EQ(Line(again.out, "argument 2"), id);
  EXPECT_EQ(Sql("select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" + id + " and KLUCZ='DrukujLogo'"), "0\n");
  const auto cancelled = Window({"KPKW_War", "110", "--variant", id, "--press", "Esc"});
  EXPECT_EQ(cancelled.exitCode, 1);
  EXPECT_EQ(Line(cancelled.out, "GLOBALRESPONSE"), "2");
}

TEST_F(HostWindow, ARefusedNameKeepsTheEditorOpenUntilItIsClosed) {
  // Without a name the variant services refuse it: the editor stays open, waits, and is closed.
  const auto r = Window({"KPKW_War", "110", "--press", "Zatwierdź", "--show", "GLO:ID_UZYTKOWNIKA"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Komunikat: Proszę podać nazwę wariantu!"), std::string::npos) << r.out;
  EXPECT_EQ(Line(r.out, "GLOBALRESPONSE"), "2");
  EXPECT_EQ(Line(r.out, "argument 2"), "0");
  EXPECT_EQ(Line(r.out, "GLO:ID_UZYTKOWNIKA"), "1");
}

TEST_F(HostWindow, OtherWindowsThroughTheirRegisteredProcedure) {
  const std::string png = dir_->file("pdfkonfig.png").string();
  const auto shown = Window({"PDFKONFIG", "--screenshot", png});
  EXPECT_EQ(shown.exitCode, 1) << shown.err;  // closed by its close box: not confirmed
  EXPECT_EQ(Line(shown.out, "wynik"), "0");
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());

  // The launch window: "Do PDF" writes the voucher into the folder of --set, the window closes.
  fs::create_directories(dir_->file("pdf"));
  const auto pdf = Window({"EXECRAP", "111", "3", "--press", "?BUTTON7:2", "--set",
                           "GLO:LASTUSERPATH=" + dir_->file("pdf").string()});
  EXPECT_EQ(Line(pdf.out, "GLOBALRESPONSE"), "2") << pdf.err;  // the window itself was closed
  // A default directory_iterator is the end, so the distance is the number of entries: exactly one
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_->file("pdf")), fs::directory_iterator{}), 1);

  // The save dialog a folder that is gone asks for is answered by --save-as.
  const std::string file = dir_->file("dowod.pdf").string();
  const auto saved = Window({"EXECRAP", "111", "3", "--press", "?BUTTON7:2", "--set",
                             "GLO:LASTUSERPATH=" + dir_->file("brak").string(), "--save-as", file, "--answer",
                             "Czy zapamiętać=Nie"});
  EXPECT_TRUE(fs::exists(file)) << saved.err;
  // This window asks for no file, so --save-as is left over; that fails the run, and the message
  // repeats the option with its value.
  const auto unused = Window({"PDFKONFIG", "--press", "Zatwierdź", "--save-as", file});
  EXPECT_EQ(unused.exitCode, 1);
  EXPECT_NE(unused.err.find("--save-as " + file), std::string::npos) << unused.err;
}

TEST_F(HostWindow, TheSalesEditorsSaveAndReloadEveryKey) {
  // One editor with the rows stored beforehand, the steps done in its window and the rows expected
  // afterwards. The fixed ids keep the rows of the three editors apart.
  struct Case {
    const char* editor;
    const char* report;
    const char* id;
    std::vector<std::pair<std::string, std::string>> keys;  // a few of each kind of control
    std::vector<std::string> steps;
    std::vector<std::pair<std::string, std::string>> after;
  } cases[] = {
      {"FakturaVAT_War", "23", "9001",
       {{"DrukujIKat", "2"}, {"UkryjRabat", "1"}, {"Sortowanie", "wg nazwy"}, {"KolumnaBold", "3"},
        {"ZaliczkaZadatek", "2"}, {"MarginesGorny", "12"}, {"DrukujFakturaDlaRachunku", "1"}, {"OdstepSprzNab", "7"}},
       {"--press", "Ukryj kolumnę rabat", "--type", "?PAR:DRUKUJPKW_SWW=Kod CN", "--press", "2) Inne, ustawienia wydruku ",
        "--type", "?PAR:SORTOWANIE=wg indeksu handlowego", "--type", "?LISTABOLD=Kod kreskowy", "--press", "Zatwierdź"},
       {{"DrukujIKat", "2"}, {"UkryjRabat", "0"}, {"DrukujPKW_SWW", "2"}, {"Sortowanie", "wg indeksu handlowego"},
        {"KolumnaBold", "4"}, {"ZaliczkaZadatek", "2"}, {"MarginesGorny", "12"}, {"DrukujFakturaDlaRachunku", "1"},
        {"OdstepSprzNab", "7"}}},
      {"FakturaVATKor_War", "14", "9002",
       {{"PozPrzedKorekta", "2"}, {"UkryjNrKorygowane", "3"}, {"DrukujTylkoPozKor", "1"}, {"ZaliczkaZadatek", "1"}},
       {"--press", "2) Inne, ustawienia wydruku", "--type", "?PAR:POZPOKOREKCIE=drukuj tylko skorygowane", "--press",
        "F10"},
       {{"PozPrzedKorekta", "2"}, {"UkryjNrKorygowane", "3"}, {"DrukujTylkoPozKor", "1"}, {"ZaliczkaZadatek", "1"},
        {"PozPoKorekcie", "1"}}},
      {"Paragon_War", "5", "9003", {{"DrukujVAT", "1"}, {"DrukujIndeks", "2"}},
       {"--press", "Drukuj dane nabywcy", "--press", "Zatwierdź"},
       {{"DrukujVAT", "1"}, {"DrukujIndeks", "2"}, {"DrukujNabywce", "1"}}},
  };
  // In the first case the press turns UkryjRabat from 1 to 0, choosing "Kod kreskowy" moves
  // KolumnaBold from 3 to 4, and DrukujPKW_SWW, which had no row, gets 2. MarginesGorny is not
  // touched and must still be 12.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    // The variant is inserted by SQL, not saved by an editor, so loading is tested on rows the
    // editor did not write itself. Its name must come back as the result.
    Sql(std::string("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA, ID_UZYTKOWNIKA) values (") + c.id + "," +
        c.report + ",'Pełny " + c.report + "',1)");
    for (const auto& [k, v] : c.keys)
      Sql(std::string("insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (") + c.id + ",'" + k + "','" + v + "')");
    std::vector<std::string> args = {c.editor, c.report, "--variant", c.id};
    args.insert(args.end(), c.steps.begin(), c.steps.end());
    const auto r = Window(args);
    // Stops at the first editor that does not save, since its rows would tell nothing; the trace
    // above names it.
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(Line(r.out, "wynik"), std::string("Pełny ") + c.report);
    EXPECT_EQ(Line(r.out, "argument 2"), c.id);
    // Goes through untouched keys as well as edited ones, so a save that drops or resets a
    // neighbouring key is caught.
    for (const auto& [k, v] : c.after)
      EXPECT_EQ(Sql(std::string("select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=") + c.id + " and KLUCZ='" + k + "'"),
                v + "\n")
          << k;
  }
}

TEST_F(HostWindow, WrongUsageAndUnknownNames) {
  // Code 2 is for a command that cannot be carried out as written: an unknown name, a missing or
  // malformed argument. Code 1 is for a window that opened but whose steps could not all be done.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"Nieistniejace_War"}, 2, "Nie ma okna ani procedury „Nieistniejace_War”."},
      {{}, 2, "podaj nazwę okna"},
      {{"KPKW_War"}, 2, "przyjmuje numer raportu"},
      {{"KPKW_War", "110", "--type", "?NAZWAWARIANTU"}, 2, "oczekiwano KONTROLKA=TEKST"},
      {{"KPKW_War", "110", "--show", "GLO:NIE_MA_TAKIEJ"}, 2, "nie ma zmiennej"},
      {{"PDFKONFIG", "1"}, 2, "przyjmuje 0 argumentów"},
      {{"EXECRAP", "sto"}, 2, "„sto” nie jest liczbą"},
      {{"KPKW_War", "110", "--press", "Zapisz"}, 1, "nie ma kontrolki, napisu ani klawisza „Zapisz”"},
      {{"KPKW_War", "110", "--press", "Esc", "--press", "Zatwierdź"}, 1, "nie wykonano: krok „Zatwierdź”"},
  };
  // In the last case Esc closes the window, so the step "Zatwierdź" has nothing left to act on and
  // is reported as not done.
  for (const auto& c : cases) {
    const auto r = Window(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
