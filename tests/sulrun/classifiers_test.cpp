/*
 * Tests the additional fields of records along their whole way: values are read from the database
 * into an array, put on a report band as labelled texts, or turned into a condition that selects
 * records. Position n of a field is element n - 1 of the array. The field definitions sit in a
 * global queue that is filled on first use, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo_database.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/report.h"
#include "platform/sulrun/classifiers.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;

// The band POLADODATKOWE has no controls of its own; the ones counted in the report test are added
// while it runs.
const char* kReport = R"(report P paper=(4000,3000) at=(200,200,3600,2600)
  detail POLADODATKOWE height=100
  detail POZYCJA height=200
    text "pozycja" at=(0,0,1000,200)
)";

class AdditionalFields : public DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // Without this, definitions loaded by an earlier test would hide whether the first use loads
    // them.
    kelda::KOL_KLASYFIKATOROW().clear();
  }
};

TEST_F(AdditionalFields, DefinitionsAndValuesOfADocument) {
  AdditionalValues values{};
  EXPECT_EQ(KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", 1, values), 1);
  EXPECT_EQ(values[0].str(), "UM/2024/101");
  EXPECT_FALSE(values[1].empty());
  EXPECT_TRUE(values[2].empty());
  ASSERT_FALSE(kelda::KOL_KLASYFIKATOROW().empty());  // loaded on first use
  bool handlowy = false;
  for (const auto& k : kelda::KOL_KLASYFIKATOROW()) handlowy = handlowy || k.TABELA.str() == "Dokument_handlowy";
  EXPECT_TRUE(handlowy);

  // An object without values clears what the array held; object 0 keeps it.
  EXPECT_EQ(KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", 2, values), 0);
  EXPECT_TRUE(values[0].empty());
  values[3] = "z filtra";
  // Object 0 reads no values, so a text typed into a filter window survives the call, and the
  // result is still 1.
  EXPECT_EQ(KLASYFIKATORY_INITUSE("Kontrahent", "id_kontrahenta", 0, values), 1);
  EXPECT_EQ(values[3].str(), "z filtra");
}

TEST_F(AdditionalFields, ChosenActiveFieldsGoOnTheBand) {
  AdditionalValues values{};
  values[0] = "UM/1";
  values[1] = "Anna Kowalska";
  values[2] = "pole nieaktywne";
  values[3] = "";

  report::PageQueue pages;
  report::Report rep(report::ReportLayout::Parse(kReport, "p.kvl"));
  rep.open();
  rep.setPreview(pages);
  report::BandRef band = rep.band("POLADODATKOWE");
  // The mask has one character for each position, and "1" chooses it. Four are chosen here, but
  // the third field is not active and the fourth value is empty, so two texts are printed. The
  // result 0 means that the band has something to print.
  EXPECT_EQ(KLASYFIKATORY_RAPORT("Dokument_handlowy", values, band, "1111000000"), 0);
  ASSERT_TRUE(rep.print(band));
  rep.endPage();
  std::string trace = report::TextTrace(pages);
  EXPECT_NE(trace.find("Numer umowy: UM/1"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Osoba kontaktowa: Anna Kowalska"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("pole nieaktywne"), std::string::npos) << trace;  // position 3 is not active

  // The next document: one field, the controls used again, nothing of the first one left.
  EXPECT_EQ(KLASYFIKATORY_RAPORT("Dokument_handlowy", values, band, "0100000000"), 0);
  int shown = 0;
  for (const auto& c : band.controls())
    if (!c.hidden()) ++shown;
  EXPECT_EQ(shown, 1);
  // Nothing chosen, or only blank values: the band is not to be printed.
  EXPECT_EQ(KLASYFIKATORY_RAPORT("Dokument_handlowy", values, band, "0001000000"), 1);
  EXPECT_EQ(KLASYFIKATORY_RAPORT("Dokument_handlowy", values, band, "          "), 1);
  rep.close();
}

TEST_F(AdditionalFields, FilterConditionFindsTheContractors) {
  AdditionalValues values{};
  EXPECT_EQ(KLASYFIKATORY_UTWORZSQL("Kontrahent", values), "");
  // Part of a value is enough: "Wielkopol" must find the records that hold "Wielkopolska".
  values[1] = "Wielkopol";
  std::string condition = KLASYFIKATORY_UTWORZSQL("Kontrahent", values);
  // The condition names the alias A, so the caller's query has to use it for the table, as the
  // next one does.
  EXPECT_NE(condition.find("A.ID_KONTRAHENTA in"), std::string::npos) << condition;
  std::string found = Value("select count(*) from KONTRAHENT A where " + condition);
  std::string expected = Value(
      "select count(*) from POLE_DODATKOWE_WARTOSC where TABELA = 'Kontrahent' and POZYCJA = 2 and "
      "WARTOSC = 'Wielkopolska'");
  EXPECT_EQ(found, expected);
  // Two counts of zero would also be equal, so this makes sure that something was found.
  EXPECT_NE(found, "0");
  // If the apostrophe ended the text, "or 1=1" would select every contractor; taken as a value, it
  // matches none.
  values[1] = "x' or 1=1 --";
  EXPECT_EQ(Value("select count(*) from KONTRAHENT A where " + KLASYFIKATORY_UTWORZSQL("Kontrahent", values)), "0");
  EXPECT_EQ(KLASYFIKATORY_UTWORZSQL("Nieznana", values), "");
}

}  // namespace
}  // namespace kv::sulrun
