/*
 * Checks that a report procedure can be found by name and called through one common argument
 * struct, and that a report number maps to its family. The registry is shared by the whole test
 * program, so the tests use names of their own and count calls in a global that is reset before
 * each counted call.
 */
#include <gtest/gtest.h>

#include "frame/report_registry.h"
#include "shared/report_numbers.h"

namespace kv {
namespace {

int g_calls = 0;
ArgumentyRaportu g_last;
void TestowyRaport(std::uint8_t podglad, std::uint8_t a, std::uint8_t b, double id) {
  ++g_calls;
  // The fifth field has no matching parameter here, so it is stored as 0: the 3 passed in the
  // first test does not arrive.
  g_last = ArgumentyRaportu{podglad, a, b, id, 0};
}
KV_PROCEDURA_RAPORTU(TestowyRaport);

// Its signature differs from TestowyRaport's, so a wrongly replaced entry would show in ksztalt.
void InnyRaport(std::uint8_t) {}

TEST(ReportRegistry, ProceduresRegisterThemselvesByName) {
  auto p = ZnajdzProcedure("testowyraport");  // letter case does not matter
  ASSERT_TRUE(p);
  EXPECT_EQ(p->nazwa, "TestowyRaport");
  EXPECT_EQ(p->ksztalt, KsztaltProcedury::PodgladBajtyId);
  g_calls = 0;
  p->wywolaj(ArgumentyRaportu{1, 0, 1, 42, 3});
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_last.podglad, 1);
  EXPECT_EQ(g_last.bajt2, 1);
  EXPECT_EQ(g_last.id, 42);
  // A second procedure under a taken name is refused; the first stays.
  EXPECT_FALSE(RejestrujProcedure("TESTOWYRAPORT", &InnyRaport));
  EXPECT_EQ(ZnajdzProcedure("TestowyRaport")->ksztalt, KsztaltProcedury::PodgladBajtyId);
  EXPECT_FALSE(ZnajdzProcedure("NieMaTakiego_Rap"));
}

TEST(ReportRegistry, StandInServesANameWhileItLives) {
  // Declared outside the block because both lambdas hold it by reference and it is read after they
  // are gone.
  int called = 0;
  {
    ZastepstwoProcedury z("Zastepczy_Rap", KsztaltProcedury::Podglad, [&](const ArgumentyRaportu&) { ++called; });
    ASSERT_TRUE(ZnajdzProcedure("Zastepczy_Rap"));
    ZnajdzProcedure("Zastepczy_Rap")->wywolaj({});
    ZastepstwoProcedury w("TestowyRaport", KsztaltProcedury::PodgladBajtyId, [&](const ArgumentyRaportu&) { ++called; });
    ZnajdzProcedure("TestowyRaport")->wywolaj({});
  }
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(ZnajdzProcedure("Zastepczy_Rap"));
  g_calls = 0;
  ZnajdzProcedure("TestowyRaport")->wywolaj({});
  EXPECT_EQ(g_calls, 1);  // the built one is back
}

TEST(ReportNumbers, FamiliesByRangeBoundsIncluded) {
  struct Case {
    double number;
    RodzinaRaportu family;
  };
  // 490 to 500 is a second VN range; 110.5 lies between 101 and 200 yet has no family, being
  // fractional.
  for (auto c : {Case{0, RodzinaRaportu::Brak}, Case{1, RodzinaRaportu::KT}, Case{100, RodzinaRaportu::KT},
                 Case{101, RodzinaRaportu::VN}, Case{200, RodzinaRaportu::VN}, Case{201, RodzinaRaportu::ZD},
                 Case{300, RodzinaRaportu::ZD}, Case{301, RodzinaRaportu::SL}, Case{400, RodzinaRaportu::SL},
                 Case{401, RodzinaRaportu::Brak}, Case{489, RodzinaRaportu::Brak}, Case{490, RodzinaRaportu::VN},
                 Case{500, RodzinaRaportu::VN}, Case{501, RodzinaRaportu::Brak}, Case{110.5, RodzinaRaportu::Brak},
                 Case{-5, RodzinaRaportu::Brak}})
    EXPECT_EQ(RodzinaNumeru(c.number), c.family) << c.number;
  EXPECT_EQ(PrefiksRodziny(RodzinaRaportu::ZD), "ZD");
}

}  // namespace
}  // namespace kv
