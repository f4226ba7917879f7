// Window procedures by name: arguments read from texts by the procedure's own signature, results and
// arguments by address given back as texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/window_procedures.h"
#include "platform/runtime/fixed_string.h"

namespace kv {
namespace {

// A procedure of the shapes window procedures have: numbers, a text, and two arguments by address.
String<20> Okno_Testowe(double raport, double& id, std::string_view nazwa, std::uint8_t tryb, std::string& wynik) {
  id = raport * 10 + tryb;
  wynik = std::string(nazwa) + "!";
  return String<20>(std::string("raport ") + std::to_string(static_cast<int>(raport)));
}

void Okno_BezWyniku(std::int32_t) {}

TEST(WindowProcedures, ArgumentsFromTextsAndWhatComesBack) {
  ASSERT_TRUE(RejestrujProcedureOkna("Okno_Testowe", &Okno_Testowe));
  EXPECT_FALSE(RejestrujProcedureOkna("OKNO_TESTOWE", &Okno_Testowe));  // one name, once
  ASSERT_TRUE(RejestrujProcedureOkna("Okno_BezWyniku", &Okno_BezWyniku));
  auto p = ZnajdzProcedureOkna("okno_testowe");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->liczbaArgumentow, 5u);

  struct Case {
    std::vector<std::string> argumenty;
    std::string problem, wynik;
    std::vector<std::pair<int, std::string>> poAdresie;
  } cases[] = {
      {{"14", "0", "Wariant A", "2", ""}, "", "raport 14", {{2, "142"}, {5, "Wariant A!"}}},
      {{"1,5"}, "", "raport 1", {{2, "15"}, {5, "!"}}},  // the rest is 0 and ''
      {{}, "", "raport 0", {{2, "0"}, {5, "!"}}},
      {{"14", "x"}, "argument 2: „x” nie jest liczbą", "", {}},
  };
  for (const auto& c : cases) {
    WywolanieOkna w;
    w.argumenty = c.argumenty;
    EXPECT_EQ(p->wywolaj(w), c.problem);
    EXPECT_EQ(w.maWynik, c.problem.empty());
    EXPECT_EQ(w.wynik, c.wynik);
    EXPECT_EQ(w.poAdresie, c.poAdresie);
  }
  WywolanieOkna bez;
  EXPECT_EQ(ZnajdzProcedureOkna("Okno_BezWyniku")->wywolaj(bez), "");
  EXPECT_FALSE(bez.maWynik);
  EXPECT_TRUE(bez.poAdresie.empty());
}

TEST(WindowProcedures, TheFramesWindowsAreRegistered) {
  for (const char* nazwa : {"EXECRAP", "PDFKONFIG", "CRMKONFIG", "EDYCJAWARIANTU", "KT_WARIANTY"})
    EXPECT_TRUE(ZnajdzProcedureOkna(nazwa)) << nazwa;
  EXPECT_EQ(ZnajdzProcedureOkna("EXECRAP")->liczbaArgumentow, 4u);
  EXPECT_FALSE(ZnajdzProcedureOkna("Nie_Ma_Takiego"));
}

}  // namespace
}  // namespace kv
