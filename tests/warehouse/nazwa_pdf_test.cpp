// The PDF name a run sets reaches its own output step: another run that sets the library-wide
// NAZWARAPORTUPDF meanwhile (a printout of group printing on its thread) does not rename this run's
// file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/report_layout.h"
#include "platform/sulrun/config.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

const char* kUklad = R"(report TEST$REPORT "Raport testowy" paper=(4000,3000) at=(200,200,3600,2400)
  detail WIERSZ height=1000
    string NAZWA at=(0,0,2000,200)
)";

class RaportZNazwa : public RamaRaportu {
 public:
  explicit RaportZNazwa(std::string obca)
      : RamaRaportu(OpisRaportu{"RaportZNazwa_Rap", "", "TEST$REPORT", "", "TABELA_TESTOWA", 1}, 0, 0,
                    report::ReportLayout::Parse(kUklad, "test.kvl")),
        obca_(std::move(obca)) {
    Raport.bind("NAZWA", nazwa_);
  }

 protected:
  int CzytajWidok() override { return wiersz_++ == 0 ? 0 : 33; }
  void PrzetworzRekord() override {
    nazwa_ = "Wiersz";
    UstawNazwePdf("WZ 12/05/2024");
    Drukuj("WIERSZ");
  }
  // What another run does between this run's naming and its output step.
  void KoniecDanych() override {
    if (!obca_.empty()) NAZWARAPORTUPDF = obca_;
  }

 private:
  std::string obca_;
  std::string nazwa_;
  int wiersz_ = 0;
};

class NazwaPdf : public kvtest::DemoDatabase {};

TEST_F(NazwaPdf, TheRunsOwnNameNamesItsFile) {
  kvtest::TempDir dir;
  sulrun::USTAWPARAMKONF("u", "PdfKatalog", dir.path().string());
  sulrun::USTAWPARAMKONF("u", "pdfkonfplik", "0");
  sulrun::USTAWPARAMKONF("u", "pdfkonfprzegl", "0");
  for (const std::string obca : {"", "Faktura FV 7_06_2024"}) {
    SCOPED_TRACE(obca);
    PDFG.Wyczysc();
    PDFG.REPORT_PDF = 1;
    PDFG.GENERATE = 1;
    PDFG.SAVEAS = 1;
    automation::Script script;
    RaportZNazwa(obca).Uruchom();
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("WZ_12_05_2024.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Faktura_FV_7_06_2024.pdf")));
    std::filesystem::remove(dir.file("WZ_12_05_2024.pdf"));
  }
  PDFG.Wyczysc();
}

}  // namespace
}  // namespace kv
