// Group breaks of the report engine: headers before the first band of a new value, footers at a
// change, at a band after the group and at the end, nested groups, headers printed by hand, and
// the hook that tells the plain-text library about the bands the engine prints by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/report.h"

namespace kv::report {
namespace {

const char* kGroups = R"(report G$REPORT paper=(4000,9000) at=(200,200,3600,8600)
  detail TYTUL height=200
    text "Zestawienie zamówień" at=(0,0,3600,200)
  group ZAMOWIENIE by=NUMER
    groupheader NAGLOWEK_ZAM height=200
      string NUMER at=(0,0,1000,200)
    group ARTYKULY by=ARTYKUL
      groupheader NAGLOWEK_ART height=200
        string ARTYKUL at=(200,0,1000,200)
      detail POZYCJA height=200
        string ILOSC at=(400,0,1000,200)
      groupfooter STOPKA_ART height=200
        text "koniec artykułu" at=(200,0,1000,200)
    detail UWAGA_ZAM height=200
      text "uwaga" at=(0,0,1000,200)
    groupfooter STOPKA_ZAM height=200
      string NUMER:2 at=(0,0,1000,200)
  detail PODSUMOWANIE height=200
    text "Razem" at=(0,0,1000,200)
)";

class GroupBreaks : public ::testing::Test {
 protected:
  GroupBreaks() : rep(ReportLayout::Parse(kGroups, "grupy.kvl")) {
    rep.bind("NUMER", numer);
    rep.bind("ARTYKUL", artykul);
    rep.bind("ILOSC", ilosc);
    rep.open();
    rep.setPreview(pages);
  }
  void Pozycja(const std::string& z, const std::string& a, const std::string& i) {
    numer = z;
    artykul = a;
    ilosc = i;
    ASSERT_TRUE(rep.print("POZYCJA"));
  }
  // The bands of the pages in print order, each with the texts it printed.
  std::vector<std::string> Pasma() {
    rep.endPage();
    std::vector<std::string> out;
    const std::string trace = TextTrace(pages);
    std::size_t b = 0;
    for (std::size_t e; (e = trace.find('\n', b)) != std::string::npos; b = e + 1) {
      const std::string line = trace.substr(b, e - b);
      if (line.rfind("  pasmo ", 0) == 0) {
        out.push_back(line.substr(8, line.find(' ', 8) - 8));
      } else if (line.rfind("    tekst ", 0) == 0 && !out.empty()) {
        const auto q = line.find('"');
        out.back() += " " + line.substr(q + 1, line.size() - q - 2);
      }
    }
    return out;
  }

  PageQueue pages;
  Report rep;
  std::string numer, artykul, ilosc;
};

// A change of the outer group closes the inner one too: both footers, innermost first, then both
// headers; a detail band of the outer group closes the inner group; a band after the groups closes
// them all. Footers show the new record's values.
TEST_F(GroupBreaks, NestedGroupsBreakOnTheirValues) {
  ASSERT_TRUE(rep.print("TYTUL"));
  Pozycja("ZO 1", "kabel", "1");
  Pozycja("ZO 1", "kabel", "2");
  Pozycja("ZO 1", "gniazdo", "3");
  Pozycja("ZO 2", "gniazdo", "4");
  ASSERT_TRUE(rep.print("UWAGA_ZAM"));
  ASSERT_TRUE(rep.print("PODSUMOWANIE"));
  const std::vector<std::string> oczekiwane = {
      "TYTUL Zestawienie zamówień",
      "NAGLOWEK_ZAM ZO 1", "NAGLOWEK_ART kabel", "POZYCJA 1", "POZYCJA 2",
      "STOPKA_ART koniec artykułu", "NAGLOWEK_ART gniazdo", "POZYCJA 3",
      "STOPKA_ART koniec artykułu", "STOPKA_ZAM ZO 2", "NAGLOWEK_ZAM ZO 2", "NAGLOWEK_ART gniazdo", "POZYCJA 4",
      "STOPKA_ART koniec artykułu", "UWAGA_ZAM uwaga", "STOPKA_ZAM ZO 2", "PODSUMOWANIE Razem"};
  EXPECT_EQ(Pasma(), oczekiwane);
}

// The end of the data closes what is open; closing the report does it when nobody did; a second
// close changes nothing.
TEST_F(GroupBreaks, TheEndClosesTheOpenGroups) {
  Pozycja("ZO 1", "kabel", "1");
  rep.closeGroups();
  rep.closeGroups();
  EXPECT_EQ(Pasma(), (std::vector<std::string>{"NAGLOWEK_ZAM ZO 1", "NAGLOWEK_ART kabel", "POZYCJA 1",
                                               "STOPKA_ART koniec artykułu", "STOPKA_ZAM ZO 1"}));
  // The next value opens its groups again.
  Pozycja("ZO 1", "kabel", "5");
  rep.close();
  EXPECT_EQ(Pasma().size(), 10u);
}

// A header printed by hand prints where it is called (a column header repeated on a new page) and
// changes no group: the band after it opens nothing again. The hook hears of the bands the engine
// prints by itself only; breakFor makes the breaks before the band is printed.
TEST_F(GroupBreaks, HeadersByHandAndTheHook) {
  std::vector<std::string> ogloszone;
  rep.setGroupBandHook([&](const BandRef& b) { ogloszone.push_back(b.label()); });
  Pozycja("ZO 1", "kabel", "1");
  ASSERT_TRUE(rep.print("NAGLOWEK_ART"));
  Pozycja("ZO 1", "kabel", "2");
  numer = "ZO 2";
  rep.breakFor(rep.band("POZYCJA"));
  EXPECT_EQ(ogloszone, (std::vector<std::string>{"NAGLOWEK_ZAM", "NAGLOWEK_ART", "STOPKA_ART", "STOPKA_ZAM",
                                                 "NAGLOWEK_ZAM", "NAGLOWEK_ART"}));
  ilosc = "3";
  ASSERT_TRUE(rep.print("POZYCJA"));
  EXPECT_EQ(ogloszone.size(), 6u) << "the breaks were made already";
  EXPECT_EQ(Pasma(), (std::vector<std::string>{"NAGLOWEK_ZAM ZO 1", "NAGLOWEK_ART kabel", "POZYCJA 1",
                                               "NAGLOWEK_ART kabel", "POZYCJA 2", "STOPKA_ART koniec artykułu",
                                               "STOPKA_ZAM ZO 2", "NAGLOWEK_ZAM ZO 2", "NAGLOWEK_ART kabel",
                                               "POZYCJA 3"}));
}

// A group whose variable nobody bound breaks never (its value is always empty) and is reported.
TEST(GroupBreakVariable, AnUnboundVariableIsReported) {
  Report rep(ReportLayout::Parse("report R\n  group G by=BRAK\n    groupheader H height=100\n"
                                 "    detail D height=100\n",
                                 "r.kvl"));
  PageQueue pages;
  rep.open();
  rep.setPreview(pages);
  ASSERT_TRUE(rep.print("D"));
  ASSERT_TRUE(rep.print("D"));
  rep.endPage();
  const std::string trace = TextTrace(pages);
  EXPECT_EQ(trace.find("pasmo H"), trace.rfind("pasmo H"));
  ASSERT_FALSE(rep.problems().empty());
  EXPECT_NE(rep.problems().front().find("nieznana zmienna „BRAK”"), std::string::npos);
}

}  // namespace
}  // namespace kv::report
