// The report frame's paths, driven as a person would drive them: through the automation of the
// progress window and of the message boxes, on a small report over a list of rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "platform/db/connection.h"
#include "platform/runtime/decimal.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/window.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "platform/sulrun/config.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using kelda::GLO;

// Two rows a page: 2400 of report area, rows of 1000.
const char* kUklad = R"(report TEST$REPORT "Raport testowy" paper=(4000,3000) at=(200,200,3600,2400)
  detail WIERSZ height=1000
    string NAZWA at=(0,0,2000,200)
  detail KONIEC height=300
    text "Koniec raportu" at=(0,0,2000,200)
  footer STOPKA at=(200,2700,3600,200)
    text "Strona" at=(0,0,600,200)
    text CPCSPGOFPGSTR "?PP?" at=(1000,0,300,200)
)";

// The defaults describe a clean graphic run of five rows. A test names just the fields it changes,
// and -1 in a row field means that the event does not happen.
struct Ustawienia {
  int wierszy = 5;
  int rekordowNaTakt = 1;
  bool tekstowy = false;
  bool cichy = false;
  bool bladFiltra = false;
  int bladOdczytuPrzy = -1;     // read error instead of this row (0-based)
  bool bladSqlNaPoczatku = false;
  bool odmowa = false;          // the report refuses at its start
  std::string katalogPodczas;   // the report moves the working folder there while it runs
  int licznik = -1;             // the count the percentage is measured against (-1: the rows)
  bool roboczy = false;         // prints in draft mode
  int wyjatekPrzy = -1;         // this row (1-based) lets an exception out of its processing
  int wyjatek = 0;              // which: 0 a decimal out of range, 1 a database error, 2 not a std::exception
};

// The frame drives this report through the overridden hooks: the start, then the view, then a read
// and a processing step for each row. CzytajWidok() moves to the next row and fills nazwa_, and
// PrzetworzRekord() prints it, so the two share i_ and nazwa_.
class TestowyRaport : public RamaRaportu {
 public:
  // Static because it is called to build the base class, before this object exists.
  static constexpr OpisRaportu Opis(bool tekstowy, bool cichy, int naTakt, bool roboczy) {
    return OpisRaportu{"TestowyRaport_Rap", "", "TEST$REPORT", "", "TABELA_TESTOWA", naTakt, tekstowy, cichy, roboczy};
  }
  // The base is initialised before the members, so it reads the settings from u while they are
  // still there; the move into u_ comes after.
  TestowyRaport(std::uint8_t podglad, Ustawienia u)
      : RamaRaportu(Opis(u.tekstowy, u.cichy, u.rekordowNaTakt, u.roboczy), podglad, 0,
                    report::ReportLayout::Parse(kUklad, "test.kvl")),
        u_(std::move(u)) {
    // Bound once, while the value changes with each row: nazwa_ has to be set before Drukuj() for
    // the right text to be printed.
    Raport.bind("NAZWA", nazwa_);
  }
  // Holds "poczatek" and then one entry for each processed row, so its size is the number of rows
  // plus one. The tests use it to see how far a run got.
  std::vector<std::string> zdarzenia;
  using RamaRaportu::Raport;

 protected:
  void PoczatekRaportu() override {
    zdarzenia.push_back("poczatek");
    if (u_.odmowa) ZakonczRaport();
    if (u_.bladSqlNaPoczatku) {
      // SetDriverError() only plants the error; the check after it is what reports it and ends the
      // run.
      SetDriverError("42S02", "Invalid object name 'brak_tabeli'.");
      SprawdzBlad();
    }
  }
  // A count of 0 is passed on as it is; only a negative one falls back to the number of rows.
  std::int32_t LiczbaRekordow() override { return u_.licznik >= 0 ? u_.licznik : u_.wierszy; }
  bool UstawWidok() override {
    if (!u_.bladFiltra) return true;
    SetError(kErrInvalidFilter, "Invalid filter");
    return false;
  }
  // Returns 0 for a row, kErrRecordNotAvailable at the end of the data and another code for a
  // failure. The failure is tested before i_ grows: with bladOdczytuPrzy at 2, rows 1 and 2 are
  // delivered and the third read fails.
  int CzytajWidok() override {
    if (i_ == u_.bladOdczytuPrzy) {
      SetError(kErrBadRecordDeclaration, "Bad Record Declaration");
      return kErrBadRecordDeclaration;
    }
    if (i_ >= u_.wierszy) return kErrRecordNotAvailable;
    nazwa_ = "Wiersz " + std::to_string(++i_);
    return 0;
  }
  void PrzetworzRekord() override {
    if (!u_.katalogPodczas.empty()) std::filesystem::current_path(u_.katalogPodczas);
    // Noted before anything can throw, so the row that fails is in the list too.
    zdarzenia.push_back(nazwa_);
    if (i_ == u_.wyjatekPrzy) {
      if (u_.wyjatek == 0) {
        // Twenty nines multiplied three times give a number of sixty digits.
        const Decimal duza = *Decimal::Parse("99999999999999999999");
        Dec<31, 2> iloczyn = duza * duza * duza;  // beyond what a decimal holds
        nazwa_ = iloczyn.toString();
      }
      if (u_.wyjatek == 1) throw db::DbError("42000", "Incorrect syntax near 'form'.");
      if (u_.wyjatek == 2) throw 7;
    }
    Drukuj("WIERSZ", 100, 0, 1);
    // The closing text comes with the last row, so a run cancelled earlier does not have it. It
    // needs 300 of the height: after six rows the third page holds 2000 and 300, which still fits
    // in 2400, so no further page is made.
    if (i_ == u_.wierszy) Drukuj("KONIEC", 100, 1);
  }
  void KoniecDanych() override { GLO.SUBJECT = "Raport testowy"; }

 private:
  Ustawienia u_;
  std::string nazwa_;
  int i_ = 0;
};

// A print spooler that keeps what it was given.
struct Drukarka {
  // The copies are kept twice, once from the job and once from the page queue, because collation
  // is checked against both.
  struct Zadanie {
    int stron = 0;
    int kopie = 0;
    int kopieKolejki = 0;
    bool roboczy = false;
    std::string slad;
  };
  std::vector<Zadanie> zadania;
  Drukarka() {
    // The spooler keeps a pointer to this object, so a Drukarka must stay where it was made, and
    // its destructor has to take the spooler out again. Returning true reports the print as done.
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      zadania.push_back({static_cast<int>(p.size()), job.copies, p.copies(), job.draft, report::TextTrace(p)});
      return true;
    });
  }
  ~Drukarka() { report::SetPrintSpooler(nullptr); }
};

class ReportFrame : public ::testing::Test {
 protected:
  // The report reads these globals, and they outlive a test, so each test starts from known
  // values.
  void SetUp() override {
    GLO.ILOSCKOPII = 1;
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.EXECRAPTRYBCICHY = 0;
    GLO.GRUPOWYAUTODRUK = 0;
    GLO.CUINSTANCE = "";
    PDFG.Wyczysc();
    // Notes the page count of each queue that reaches the preview. The observer points to this
    // fixture, so TearDown() must remove it.
    UstawObserwatoraStron([this](const report::PageQueue& p) { obejrzane.push_back(static_cast<int>(p.size())); });
  }
  void TearDown() override { UstawObserwatoraStron(nullptr); }

  // The report lives only inside this call, so its events are copied out before it is destroyed.
  // The response is 1 when the run completed and 2 when it did not.
  int Uruchom(std::uint8_t podglad, Ustawienia u = {}) {
    TestowyRaport r(podglad, std::move(u));
    r.Uruchom();
    zdarzenia = r.zdarzenia;
    return kelda::GLOBALRESPONSE;
  }
  // Gives each message as "title: text", in the order shown. Tests that loop expect the messages
  // of one round, so each round makes its own Script.
  std::vector<std::string> Komunikaty() const {
    std::vector<std::string> k;
    for (const auto& s : automation::Log())
      if (s.kind == automation::Shown::Kind::Message) k.push_back(s.title + ": " + s.text);
    return k;
  }
  // Finds the progress window once it has closed. The entry is copied into okno_, so the pointer
  // stays good until the next call; null means that no such window was closed.
  const automation::Shown* OknoPostepu() const {
    for (const auto& s : automation::Log())
      if (s.kind == automation::Shown::Kind::WindowClosed && s.procedure == "TestowyRaport_Rap") {
        okno_ = s;
        return &okno_;
      }
    return nullptr;
  }

  Drukarka drukarka;
  std::vector<int> obejrzane;
  std::vector<std::string> zdarzenia;
  mutable automation::Shown okno_;
};

TEST_F(ReportFrame, PrintRunPrintsEveryPageAndCompletes) {
  automation::Script script;
  EXPECT_EQ(Uruchom(0, {.wierszy = 5, .rekordowNaTakt = 2}), 1);
  ASSERT_EQ(drukarka.zadania.size(), 1u);
  // Five rows at two a page fill two pages and start a third.
  EXPECT_EQ(drukarka.zadania[0].stron, 3);
  EXPECT_NE(drukarka.zadania[0].slad.find("\"3\""), std::string::npos);  // "?PP?" became the page count
  EXPECT_NE(drukarka.zadania[0].slad.find("Koniec raportu"), std::string::npos);
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"poczatek", "Wiersz 1", "Wiersz 2", "Wiersz 3", "Wiersz 4", "Wiersz 5"}));
  auto* okno = OknoPostepu();
  ASSERT_NE(okno, nullptr);
  EXPECT_EQ(okno->title, "Drukowanie raportu");
  ASSERT_NE(okno->Control("PROGRESS:PCTTEXT"), nullptr);
  EXPECT_EQ(okno->Control("PROGRESS:PCTTEXT")->text, "100% ukończono");
  EXPECT_TRUE(Komunikaty().empty());
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
}

TEST_F(ReportFrame, ThePercentageFollowsTheCount) {
  struct Case {
    int wierszy, licznik;
    std::string procent;
  };
  // The count is only an estimate. With 0 there is nothing to divide by and the text stays at 0%;
  // four rows against 2 would be 200% and stop at 100%; four against 8 give 50%. The number is
  // padded to three places.
  for (const auto& c : {Case{4, 0, "  0% ukończono"}, Case{4, 2, "100% ukończono"}, Case{4, 8, " 50% ukończono"}}) {
    automation::Script script;
    EXPECT_EQ(Uruchom(0, {.wierszy = c.wierszy, .licznik = c.licznik}), 1);
    ASSERT_NE(OknoPostepu(), nullptr);
    EXPECT_EQ(OknoPostepu()->Control("PROGRESS:PCTTEXT")->text, c.procent) << c.licznik;
  }
}

TEST_F(ReportFrame, NoRecordSaysSoAndDoesNotComplete) {
  struct Case {
    std::uint8_t podglad;
    std::string komunikat;
    std::string tytul;
  };
  // Preview 1 and print 0 differ in the words and the window title, but both end with 2 and leave
  // nothing for the printer or the preview.
  for (const auto& c : {Case{1, "NOTE...: Brak danych do podglądu.", "Generowanie raportu"},
                        Case{0, "NOTE...: Brak danych do wydruku.", "Drukowanie raportu"}}) {
    automation::Script script;
    EXPECT_EQ(Uruchom(c.podglad, {.wierszy = 0}), 2);
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{c.komunikat});
    ASSERT_NE(OknoPostepu(), nullptr);
    EXPECT_EQ(OknoPostepu()->title, c.tytul);
  }
  EXPECT_TRUE(drukarka.zadania.empty());
  EXPECT_TRUE(obejrzane.empty());
}

TEST_F(ReportFrame, CancelInAPrintRun) {
  struct Case {
    std::string odpowiedz;
    int wynik;
    int stron;
    std::size_t wierszy;
  };
  // "Tak": the pages made so far are printed, the run did not complete; "Nie": it goes on.
  for (const auto& c : {Case{"Tak", 2, 3, 6}, Case{"Nie", 1, 3, 7}}) {
    automation::Script script;
    // At one record a tick, five rows are processed before the press. With "Tak" that makes six
    // events and pages of 2, 2 and 1 rows; with "Nie" the sixth row follows, giving seven events
    // and still three pages.
    script.OnWindow("TestowyRaport_Rap").Ticks(5).Press("PROGRESS:CANCEL");
    script.AnswerMessage("Czy na pewno chcesz anulować raport?", c.odpowiedz);
    // The printer belongs to the fixture and lives through all rounds, so the jobs of the previous
    // round are removed.
    drukarka.zadania.clear();
    EXPECT_EQ(Uruchom(0, {.wierszy = 6}), c.wynik) << c.odpowiedz;
    ASSERT_EQ(drukarka.zadania.size(), 1u) << c.odpowiedz;
    EXPECT_EQ(drukarka.zadania[0].stron, c.stron) << c.odpowiedz;
    EXPECT_EQ(zdarzenia.size(), c.wierszy) << c.odpowiedz;
    EXPECT_TRUE(script.Failures().empty());
    auto k = Komunikaty();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], "Pytanie: Czy na pewno chcesz anulować raport?");
  }
}

TEST_F(ReportFrame, EscAsksTheCancelQuestion) {
  automation::Script script;
  script.OnWindow("TestowyRaport_Rap").Ticks(2).Key("Esc");
  script.AnswerMessage("Czy na pewno", "Tak");
  EXPECT_EQ(Uruchom(0, {.wierszy = 6}), 2);
  EXPECT_EQ(Komunikaty(), std::vector<std::string>{"Pytanie: Czy na pewno chcesz anulować raport?"});
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ReportFrame, CancelInAPreviewRunOffersThePagesMadeSoFar) {
  struct Case {
    std::string odpowiedz;
    std::vector<int> obejrzane;  // pages that reached the preview
    std::size_t wierszy;
  };
  // Nine rows with a cancel after five. "Tak" shows the three pages made so far, "Nie" shows none,
  // and "Ignoruj" goes on to the end: ten events and five pages. The response is 2 even then,
  // because the preview is closed without printing.
  for (const auto& c : {Case{"Tak", {3}, 6}, Case{"Nie", {}, 6}, Case{"Ignoruj", {5}, 10}}) {
    automation::Script script;
    script.OnWindow("TestowyRaport_Rap").Ticks(5).Press("PROGRESS:CANCEL");
    script.AnswerMessage("Czy na pewno", "Tak");
    script.AnswerMessage("Report Cancellation Requested!||Preview Report generated so far?", c.odpowiedz);
    // With "Nie" no preview opens, so a step for it would wait for a window that never comes.
    if (c.odpowiedz != "Nie") script.OnWindow("PodgladWydruku").Press("?ZAMKNIJ");
    obejrzane.clear();
    EXPECT_EQ(Uruchom(1, {.wierszy = 9, .rekordowNaTakt = 1}), 2) << c.odpowiedz;
    EXPECT_EQ(obejrzane, c.obejrzane) << c.odpowiedz;
    EXPECT_EQ(zdarzenia.size(), c.wierszy) << c.odpowiedz;
    auto k = Komunikaty();
    ASSERT_EQ(k.size(), 2u) << c.odpowiedz;
    // Each "|" in the text given to the message box is shown as a line break, so the two of them
    // appear here as an empty line.
    EXPECT_EQ(k[1], "Pytanie: Report Cancellation Requested!\n\nPreview Report generated so far?");
    EXPECT_TRUE(script.Failures().empty()) << c.odpowiedz;
  }
  EXPECT_TRUE(drukarka.zadania.empty());  // a preview closed without printing prints nothing
}

TEST_F(ReportFrame, PrintingFromThePreviewCompletesTheRun) {
  struct Case {
    std::string przycisk;
    int wynik;
    std::size_t wydrukow;
  };
  for (const auto& c : {Case{"?DRUKUJ", 1, 1}, Case{"?ZAMKNIJ", 2, 0}}) {
    automation::Script script;
    script.OnWindow("PodgladWydruku").Press(c.przycisk);
    // Set again in each round, to check that the number of copies also reaches a job started from
    // the preview.
    GLO.ILOSCKOPII = 2;
    drukarka.zadania.clear();
    EXPECT_EQ(Uruchom(1, {.wierszy = 3}), c.wynik) << c.przycisk;
    ASSERT_EQ(drukarka.zadania.size(), c.wydrukow) << c.przycisk;
    if (c.wydrukow) {
      EXPECT_EQ(drukarka.zadania[0].stron, 2);
      EXPECT_EQ(drukarka.zadania[0].kopie, 2);
    }
    // The pages go to the preview in both cases; the button decides only whether they are printed
    // as well.
    EXPECT_EQ(obejrzane, std::vector<int>{2});
    obejrzane.clear();
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  }
}

TEST_F(ReportFrame, CancelBeforeAnyPageAsksNoPartialPreview) {
  automation::Script script;
  // No ticks are waited for, so the cancel arrives before a row has been processed. Without a page
  // there is nothing to offer, and the second question is left out.
  script.OnWindow("TestowyRaport_Rap").Press("PROGRESS:CANCEL");
  script.AnswerMessage("Czy na pewno", "Tak");
  EXPECT_EQ(Uruchom(1, {.wierszy = 9}), 2);
  EXPECT_EQ(Komunikaty(), std::vector<std::string>{"Pytanie: Czy na pewno chcesz anulować raport?"});
  EXPECT_TRUE(obejrzane.empty());
}

TEST_F(ReportFrame, ViewAndReadErrorsEndTheRunWithoutOutput) {
  struct Case {
    Ustawienia u;
    std::string komunikat;
    std::size_t wierszy;
  };
  for (auto& c : std::vector<Case>{
           {{.wierszy = 4, .bladFiltra = true},
            "View Open Error: Error: (Invalid filter (801)) attempting to open the current VIEW. Filter and Range "
            "Limits ignored.",
            1},
           {{.wierszy = 4, .bladOdczytuPrzy = 2},
            "Record Retrieval Error: Error: (Bad Record Declaration (47)) attempting to access a record from the "
            "TABELA_TESTOWA file.  Returning to previous window.",
            3},
           {{.wierszy = 4, .bladOdczytuPrzy = 0},
            "Record Retrieval Error: Error: (Bad Record Declaration (47)) attempting to access a record from the "
            "TABELA_TESTOWA file.  Returning to previous window.",
            1}}) {
    // Print and preview must fail alike, with one message and the same number of processed rows.
    for (std::uint8_t podglad : {0, 1}) {
      automation::Script script;
      EXPECT_EQ(Uruchom(podglad, c.u), 2);
      EXPECT_EQ(Komunikaty(), std::vector<std::string>{c.komunikat});
      EXPECT_EQ(zdarzenia.size(), c.wierszy);
      EXPECT_TRUE(BiezacyPrzebiegRaportu().blad);
      // The flag outlives the run, so it is cleared here; otherwise the next round could pass on
      // the value left by this one.
      BiezacyPrzebiegRaportu() = {};
    }
  }
  // Holds even for the case that had two rows processed before the failure. A cancelled print run
  // keeps its pages, a failed one drops them.
  EXPECT_TRUE(drukarka.zadania.empty());
  EXPECT_TRUE(obejrzane.empty());
}

TEST_F(ReportFrame, FailedStatementEndsTheRunAndTheHostGoesOn) {
  automation::Script script;
  EXPECT_EQ(Uruchom(0, {.bladSqlNaPoczatku = true}), 2);
  auto k = Komunikaty();
  ASSERT_EQ(k.size(), 1u);
  EXPECT_NE(k[0].find("Invalid object name 'brak_tabeli'. (42S02)"), std::string::npos);
  EXPECT_TRUE(BiezacyPrzebiegRaportu().blad);
  BiezacyPrzebiegRaportu() = {};
  EXPECT_EQ(zdarzenia, std::vector<std::string>{"poczatek"});
  EXPECT_EQ(OknoPostepu(), nullptr);  // the run ended before its window
}

TEST_F(ReportFrame, AnExceptionOfTheReportsCodeEndsTheRunAndTheNextRunIsClean) {
  struct Case {
    int wyjatek;
    std::string komunikat;
  };
  for (const auto& c : {Case{0, "Wartość liczbowa przekracza dopuszczalny zakres."},
                        Case{1, "Błąd bazy danych: Incorrect syntax near 'form'. (42000)"},
                        Case{2, "Nieznany błąd wewnętrzny."}}) {
    for (std::uint8_t podglad : {0, 1}) {
      automation::Script script;
      // Two records a tick put the failing second row in the middle of a tick, after a row that
      // was processed normally.
      EXPECT_EQ(Uruchom(podglad, {.wierszy = 4, .rekordowNaTakt = 2, .wyjatekPrzy = 2, .wyjatek = c.wyjatek}), 2);
      EXPECT_EQ(Komunikaty(), std::vector<std::string>{"ORVANE: Ostrzeżenie: Wydruk TestowyRaport_Rap został "
                                                       "przerwany z powodu błędu:\n" + c.komunikat});
      EXPECT_EQ(zdarzenia, (std::vector<std::string>{"poczatek", "Wiersz 1", "Wiersz 2"}));
      // Left set here, unlike in the tests above, so that the run at the end starts with the flag
      // of a failed one and has to clear it by itself.
      EXPECT_TRUE(BiezacyPrzebiegRaportu().blad);
      ASSERT_NE(OknoPostepu(), nullptr);  // closed on the way out
      EXPECT_TRUE(script.Failures().empty());
    }
  }
  EXPECT_TRUE(drukarka.zadania.empty());
  EXPECT_TRUE(obejrzane.empty());
  // The error of that run is not the next one's: a report run straight after it on this thread
  // prints and completes.
  automation::Script script;
  EXPECT_EQ(Uruchom(0, {.wierszy = 2}), 1);
  EXPECT_EQ(drukarka.zadania.size(), 1u);
  EXPECT_FALSE(BiezacyPrzebiegRaportu().blad);
}

TEST_F(ReportFrame, RefusalAtTheStartLeavesThroughTheSingleExit) {
  automation::Script script;
  EXPECT_EQ(Uruchom(0, {.odmowa = true}), 2);
  EXPECT_TRUE(Komunikaty().empty());
  EXPECT_EQ(OknoPostepu(), nullptr);
  EXPECT_TRUE(drukarka.zadania.empty());
  // A refusal shares the response 2 with a failure; the flag and the missing message are what tell
  // them apart.
  EXPECT_FALSE(BiezacyPrzebiegRaportu().blad);
}

TEST_F(ReportFrame, CopiesWithAndWithoutCollation) {
  struct Case {
    bool collate;
    int kopieKolejki;
  };
  for (auto c : {Case{false, 3}, Case{true, 3}}) {
    automation::Script script;
    GLO.ILOSCKOPII = 3;
    drukarka.zadania.clear();
    // Built here and not through Uruchom(), because collation must be set before the run and the
    // copies are read from the report after it.
    TestowyRaport r(0, {.wierszy = 3});
    r.Raport.setCollate(c.collate);
    r.Uruchom();
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    ASSERT_EQ(drukarka.zadania.size(), 1u);
    EXPECT_EQ(drukarka.zadania[0].kopieKolejki, c.kopieKolejki);
    EXPECT_EQ(drukarka.zadania[0].kopie, 3);
    // With collation the report itself makes one copy; the queue makes the others.
    EXPECT_EQ(r.Raport.copies(), c.collate ? 1 : 3);
  }
}

TEST_F(ReportFrame, DraftModeReachesThePrintJob) {
  for (bool roboczy : {true, false}) {
    automation::Script script;
    drukarka.zadania.clear();
    // The current printer is shared by both rounds. It is reset so that the draft flag of the job
    // can only come from the report's own description.
    report::CurrentPrinter().draft = false;
    EXPECT_EQ(Uruchom(0, {.wierszy = 1, .roboczy = roboczy}), 1);
    ASSERT_EQ(drukarka.zadania.size(), 1u);
    EXPECT_EQ(drukarka.zadania[0].roboczy, roboczy);
  }
}

TEST_F(ReportFrame, PlainTextGoesToTheLinePrinter) {
  automation::Script script;
  std::vector<std::string> wydruki;
  // The callback refers to a local vector, so it is taken out again before the test ends.
  tarvix::SetRawPrinter([&](const std::string&, const std::string& title, const std::string& bytes, std::string&) {
    wydruki.push_back(title + "|" + bytes);
    return true;
  });
  // Plain text needs both this global and a report described as textual.
  GLO.DRUKUJTEKSTOWO = 2;
  EXPECT_EQ(Uruchom(0, {.wierszy = 3, .tekstowy = true}), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  ASSERT_EQ(wydruki.size(), 1u);
  // A position of 0 means that the print begins with the title.
  EXPECT_EQ(wydruki[0].rfind("Raport testowy|", 0), 0u);
  EXPECT_NE(wydruki[0].find("Wiersz 1"), std::string::npos);
  EXPECT_NE(wydruki[0].find("Wiersz 3"), std::string::npos);
  EXPECT_TRUE(drukarka.zadania.empty());  // no graphic print
}

TEST_F(ReportFrame, PlainTextPreviewShowsTheTextInTheViewer) {
  struct Case {
    std::string przycisk;
    int wynik;
    std::size_t wydrukow;
  };
  for (const auto& c : {Case{"?DRUKUJ", 1, 1}, Case{"?ZAMKNIJ", 2, 0}}) {
    automation::Script script;
    // A textual report is previewed in its own viewer window, not in "PodgladWydruku", and only
    // printing from there completes the run.
    script.OnWindow("TekstRaportu").Press(c.przycisk);
    std::vector<std::string> wydruki;
    tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
      wydruki.push_back(bytes);
      return true;
    });
    GLO.DRUKUJTEKSTOWO = 2;
    EXPECT_EQ(Uruchom(1, {.wierszy = 3, .tekstowy = true}), c.wynik) << c.przycisk;
    GLO.DRUKUJTEKSTOWO = 0;
    tarvix::SetRawPrinter(nullptr);
    EXPECT_EQ(wydruki.size(), c.wydrukow) << c.przycisk;
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  }
  EXPECT_TRUE(drukarka.zadania.empty());
}

// A silent run shows no progress window and builds none; any other run shows it.
TEST_F(ReportFrame, SilentRunsHideTheProgressWindow) {
  struct Case {
    bool cichy;
    int okien;  // windows the run opened
    bool ukryte;
  };
  for (auto c : {Case{true, 0, true}, Case{false, 1, false}}) {
    automation::Script script;
    int okien = 0;
    // Starts as the opposite of what is expected, so a step that was never played cannot pass for
    // a right answer.
    bool ukryte = !c.ukryte;
    script.OnWindow("TestowyRaport_Rap").Inspect([&](runtime::Window& w) {
      ++okien;
      ukryte = w.Hidden();
    });
    // The global is on in both rounds and only the description differs: a report not described as
    // silent shows its window all the same.
    GLO.EXECRAPTRYBCICHY = 1;
    EXPECT_EQ(Uruchom(0, {.wierszy = 2, .cichy = c.cichy}), 1);
    GLO.EXECRAPTRYBCICHY = 0;
    EXPECT_EQ(okien, c.okien);
    if (okien) EXPECT_EQ(ukryte, c.ukryte);
  }
}

TEST_F(ReportFrame, TheWorkingFolderIsRestored) {
  kvtest::TempDir start, inny;
  const auto poprzedni = std::filesystem::current_path();
  std::filesystem::current_path(start.path());
  GLO.CUINSTANCE = start.path().string();
  automation::Script script;
  EXPECT_EQ(Uruchom(0, {.wierszy = 2, .katalogPodczas = inny.path().string()}), 1);
  EXPECT_EQ(std::filesystem::current_path(), start.path());
  // The process goes back to its former folder while the temporary one still exists.
  std::filesystem::current_path(poprzedni);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The printer check when printing from the preview follows the user's "KierWydruku".
class PrinterChoice : public kvtest::DemoDatabase {};

TEST_F(PrinterChoice, FromThePreview) {
  Drukarka drukarka;
  struct Case {
    std::string kierunek;
    int dialog;  // 0 none, 1 cancelled, 2 the report's printer, 3 another printer
    int wynik;
    std::size_t wydrukow;
    std::int32_t zmieniono;
  };
  // An empty setting prints without a dialog. With the list, a cancelled dialog prints nothing,
  // the same printer prints, and another printer prints nothing but sets ZMIENIONODRUKARKE to 1
  // and answers 2.
  for (const auto& c : {Case{"", 0, 1, 1, 0}, Case{"Wybraną z listy", 1, 2, 0, 0}, Case{"Wybraną z listy", 2, 1, 1, 0},
                        Case{"Wybraną z listy", 3, 2, 0, 1}}) {
    automation::Script script;
    sulrun::USTAWPARAMKONF("u", "KierWydruku", c.kierunek);
    script.OnWindow("PodgladWydruku").Press("?DRUKUJ");
    if (c.dialog == 1) script.CancelPrinterDialog();
    if (c.dialog == 2) script.AnswerPrinterDialog(report::CurrentPrinter().device);
    if (c.dialog == 3) {
      auto nazwy = report::PrinterNames();
      // Takes an installed printer other than the current one. On a machine without a second
      // printer this made-up name stands, which differs as well.
      std::string inna = "Inna drukarka";
      for (const auto& n : nazwy)
        if (n != report::CurrentPrinter().device) inna = n;
      script.AnswerPrinterDialog(inna);
    }
    ZMIENIONODRUKARKE = 0;
    drukarka.zadania.clear();
    TestowyRaport r(1, {.wierszy = 2});
    r.Uruchom();
    EXPECT_EQ(kelda::GLOBALRESPONSE, c.wynik) << c.kierunek << " " << c.dialog;
    EXPECT_EQ(drukarka.zadania.size(), c.wydrukow) << c.kierunek << " " << c.dialog;
    EXPECT_EQ(ZMIENIONODRUKARKE, c.zmieniono);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    // Forgets the printer picked in this round, so that the next one does not start with it.
    report::CurrentPrinter().device = "";
  }
  // The setting is stored and would outlast the loop, so it is emptied again.
  sulrun::USTAWPARAMKONF("u", "KierWydruku", "");
  ZMIENIONODRUKARKE = 0;
}

}  // namespace
}  // namespace kv
