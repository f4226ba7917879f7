// The frame's opening of the lists and analyses: a report that opens through the frame gets the
// footer line with the program's version and the day, and the company's name, before its opening
// bands print; its title is the procedure's name when its layout has none.
#include <gtest/gtest.h>

#include <string>

#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/report_layout.h"
#include "shared/run_data.h"
#include "support/demo_database.h"

namespace kv {
namespace {

// The report line gives no title, and NFIRMY and STOPKA carry no text of their own, so whatever
// the test finds in those two strings was put there by the frame.
constexpr const char* kUklad =
    "report LISTA$REPORT at=(500,500,7000,10000)\n"
    "  detail NAGLOWEKRAPORTUP height=400\n"
    "    string NFIRMY at=(0,0,5000,200)\n"
    "  detail POZYCJA height=200\n"
    "    text WIERSZ \"wiersz\" at=(0,0,2000,200)\n"
    "  footer STOPKASTRONY at=(500,10600,7000,300)\n"
    "    string STOPKA at=(0,0,7000,200)\n";

class Lista : public RamaRaportu {
 public:
  // The base constructor runs before the members of Lista exist, so the description passed to it
  // has to be static.
  explicit Lista(bool otwarcie)
      : RamaRaportu(otwarcie ? kZOtwarciem : kBezOtwarcia, 0, 0, report::ReportLayout::Parse(kUklad, "lista.kvl")) {}

 protected:
  // Answers 0 on the first call and 33 on every later one, so the report has a single row. The
  // counter is never reset, so each run needs a new Lista.
  int CzytajWidok() override { return przeczytane_++ == 0 ? 0 : 33; }
  void PrzetworzRekord() override { Drukuj("POZYCJA"); }
  void UkladRaportu() override { Drukuj("NAGLOWEKRAPORTUP"); }

 private:
  static constexpr OpisRaportu kZOtwarciem{"Lista_Rap", "", "LISTA$REPORT", "", "MAGAZYN", 25, false, false, false, true};
  // Differs from kZOtwarciem only after "MAGAZYN": the values left out here take their defaults.
  static constexpr OpisRaportu kBezOtwarcia{"Lista_Rap", "", "LISTA$REPORT", "", "MAGAZYN"};
  int przeczytane_ = 0;
};

class OtwarcieRamy : public kvtest::DemoDatabase {};

TEST_F(OtwarcieRamy, FooterLineCompanyNameAndTitle) {
  SetClock(ClockOnDay(DateToDay(2024, 6, 30)));
  // The footer shows the digits after the decimal point, split up: 1.5123 is expected as 5.12.3.
  kelda::GLO.WERSJABAZY = *Decimal::Parse("1.5123");
  kelda::GLO.ID_FIRMY = 1;
  std::string slad, tytul;
  // Catches the finished pages as text in place of printing them. The lambda holds slad and tytul
  // by reference, so it must be unset before they go out of scope.
  report::SetPrintSpooler([&](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
    slad = report::TextTrace(p);
    tytul = job.title;
    return true;
  });
  for (const bool otwarcie : {true, false}) {
    SCOPED_TRACE(otwarcie);
    slad.clear();
    automation::Script script;
    Lista(otwarcie).Uruchom();
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_EQ(tytul, "Lista_Rap");
    if (otwarcie) {
      EXPECT_NE(slad.find("\"Wydrukowano z programu Orvane dla Windows (wersja 5.12.3) dnia 30.06.2024\""),
                std::string::npos)
          << slad;
      EXPECT_NE(slad.find("\"Wolt-Pol\""), std::string::npos) << slad;
    } else {
      EXPECT_EQ(slad.find("Wydrukowano"), std::string::npos) << slad;
      EXPECT_EQ(slad.find("Wolt-Pol"), std::string::npos) << slad;
    }
  }
  report::SetPrintSpooler(nullptr);
  SetClock(nullptr);
}

}  // namespace
}  // namespace kv
