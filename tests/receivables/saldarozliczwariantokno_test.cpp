// The variant editor of the balances (SaldaRozliczWariantOkno) under automation: what it shows
// when it opens, the period presets with the year, the days and the calendar, the period of the
// program, the refused end before the start, and the keys it saves.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "receivables/saldarozliczwariantokno.h"
#include "support/demo_database.h"

namespace kv {
namespace {

using automation::Script;
using kelda::GLO;
using runtime::Window;

// What the period controls show.
struct Okres {
  // Texts exactly as shown in the controls. An open bound or a missing year is an empty string, as
  // with "pełny zakres".
  std::string zakres, od, doDnia, rok;
  // The defaults here and below describe the usual state, with no days box and the controls
  // enabled, so an expected value may leave out its last three fields.
  bool dni = false;        // the days box shown
  std::string ileDni;      // its value when shown
  bool wlaczony = true;    // the period controls enabled
  friend bool operator==(const Okres&, const Okres&) = default;
};

// GoogleTest finds this overload by the argument's type and prints a failed comparison as readable
// fields instead of raw bytes.
void PrintTo(const Okres& o, std::ostream* os) {
  *os << "{" << o.zakres << ", " << o.od << ", " << o.doDnia << ", rok " << o.rok << ", dni " << o.dni << " "
      << o.ileDni << ", " << (o.wlaczony ? "włączony" : "wyłączony") << "}";
}

// Choice counts from 1 and the entries from 0, hence the subtraction. The days text is read only
// while the box is visible, so a value left in a hidden box cannot spoil a comparison.
Okres Pokazany(Window& w) {
  return {w["?_ZAKRES"].Entries().at(w["?_ZAKRES"].Choice() - 1), w["?_DATA_OD"].Text(), w["?_DATA_DO"].Text(),
          w["?_ROK"].Text(), w["?_DNI"].Visible(), w["?_DNI"].Visible() ? w["?_DNI"].Text() : "",
          w["?_ZAKRES"].Enabled()};
}

class SaldaWariant : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // A fixed clock makes the relative presets predictable: 60 days before 30.06.2024 is
    // 01.05.2024, and "bieżący rok" is 2024.
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 30} + std::chrono::hours{10}; });
    // The program's own period, March 2024, is what the window shows while the variant has no
    // period of its own.
    GLO.ZAKRESOPIS = "01.03.2024 - 31.03.2024";
    GLO.DATA_OD = DateToDay(2024, 3, 1);
    GLO.DATA_DO = DateToDay(2024, 3, 31);
  }
  void TearDown() override {
    // The fixed time is taken away before the base class tears down, so that it does not outlive
    // the test.
    SetClock({});
    DemoDatabase::TearDown();
  }
  // A variant of report 104 stored straight through the run-time library.
  static double Zapisany(const std::string& nazwa, const std::map<std::string, std::string>& klucze) {
    // Number 0 starts a new variant. The values are then set one by one and stored together by
    // ZAPISZWARIANT, whose result is the number that the tests open afterwards.
    sulrun::INICJUJWARIANT(104, 0);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return sulrun::ZAPISZWARIANT(104, 0, nazwa, "");
  }
  // Loads the variant back through the library and reads eight named keys, so a test can compare
  // the stored state as one map. Loading makes this variant the current one, so call it after the
  // window has closed.
  static std::map<std::string, std::string> Klucze(double id) {
    sulrun::INICJUJWARIANT(104, id);
    std::map<std::string, std::string> out;
    for (const char* k : {"CzyZakresDat", "ZakresDat", "ZakresDatOd", "ZakresDatDo", "PominPozycjeZerowe",
                          "ZamienZeraNaSpacje", "OdbiorcaDostawca", "SaldoWalutowe"})
      out[k] = sulrun::WARTOSCPARAMETRU(k);
    return out;
  }
};

TEST_F(SaldaWariant, ANewVariantShowsTheProgramsPeriodDisabledAndSavesItsKeysAsLoaded) {
  Script script;
  Okres okres;
  int strona = 0, waluta = 0;
  bool zaznaczone = true;
  // The steps are only queued here. They run inside the SaldaRozliczWariantOkno call below, so the
  // captured locals have their values only after it returns.
  script.OnWindow("SaldaRozliczWariantOkno")
      .Inspect([&](Window& w) {
        okres = Pokazany(w);
        strona = w["?PAR:ODBIORCADOSTAWCA"].Choice();
        waluta = w["?PAR:SALDOWALUTOWE"].Choice();
        zaznaczone = w["?PAR:CZY_ZAKRES_DAT"].Checked() || w["?PAR:CZY_POZYCJE"].Checked() ||
                     w["?PAR:DRUKUJWSZ"].Checked();
      })
      .Type("?NAZWAWARIANTU", "Nowy")
      .Press("?BUTTON2");
  double id = 0;
  EXPECT_EQ(SaldaRozliczWariantOkno(104, id, ""), "Nowy");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  // The period comes from GLO and is shown as "dowolny zakres", disabled, although March has a
  // preset of its own.
  EXPECT_EQ(okres, (Okres{"dowolny zakres", "01.03.2024", "31.03.2024", "2024", false, "", false}));
  EXPECT_EQ(strona, 1);  // "Odbiorcy i Dostawcy"
  EXPECT_EQ(waluta, 1);  // "saldo w walucie bazowej"
  EXPECT_FALSE(zaznaczone);
  ASSERT_GT(id, 0);
  // The dates on display belong to the program, so the variant stores "0" and an empty range
  // rather than March. The lists count from 1 on screen and from 0 in the keys: choice 1 is saved
  // as "0".
  EXPECT_EQ(Klucze(id), (std::map<std::string, std::string>{{"CzyZakresDat", "0"},
                                                            {"ZakresDat", ""},
                                                            {"ZakresDatOd", "0"},
                                                            {"ZakresDatDo", "0"},
                                                            {"PominPozycjeZerowe", "0"},
                                                            {"ZamienZeraNaSpacje", "0"},
                                                            {"OdbiorcaDostawca", "0"},
                                                            {"SaldoWalutowe", "0"}}));
}

// Runs all steps in a single open window, so each expected period also depends on the steps before
// it. Inserting or moving a step changes what the later ones start from.
TEST_F(SaldaWariant, PresetsYearDaysAndTypedDatesFillThePeriod) {
  // Each step of a person, then what the period controls show.
  struct Krok {
    const char* co;
    // Gets the window's step queue, so one entry can chain several actions, for example typing two
    // dates and then a year.
    std::function<void(automation::WindowSteps&)> krok;
    Okres okres;
  };
  // The ends of "starsze niż" counted back from the fixed 30.06.2024 by 60 and by 90 days.
  const std::string dzis60 = "01.05.2024", dzis90 = "01.04.2024";
  // For example, the February step starts with the end at 20.03.2014. Typing 29.02.2024 puts the
  // start after the end for a moment, and the year 2023 then moves both, giving 28.02.2023 and
  // 20.03.2023. The order of the dates is checked only on saving, so this passes.
  const std::vector<Krok> kroki = {
      {"the variant's own period", [](auto& s) { s.Check("?PAR:CZY_ZAKRES_DAT"); },
       {"dowolny zakres", "01.03.2024", "31.03.2024", "2024"}},
      {"marzec with the year of the start", [](auto& s) { s.Choose("?_ZAKRES", "marzec"); },
       {"marzec", "01.03.2024", "31.03.2024", "2024"}},
      {"a year moves both dates", [](auto& s) { s.Type("?_ROK", "2015"); }, {"marzec", "01.03.2015", "31.03.2015", "2015"}},
      {"marzec again: of the year box", [](auto& s) { s.Choose("?_ZAKRES", "luty").Choose("?_ZAKRES", "marzec"); },
       {"marzec", "01.03.2015", "31.03.2015", "2015"}},
      {"a quarter", [](auto& s) { s.Choose("?_ZAKRES", "4 kwartał"); }, {"4 kwartał", "01.10.2015", "31.12.2015", "2015"}},
      {"starsze niż", [](auto& s) { s.Choose("?_ZAKRES", "starsze niż"); },
       {"starsze niż", "", dzis60, "", true, "60"}},
      {"the days move the end", [](auto& s) { s.Type("?_DNI", "90"); }, {"starsze niż", "", dzis90, "", true, "90"}},
      {"bieżący rok", [](auto& s) { s.Choose("?_ZAKRES", "bieżący rok"); },
       {"bieżący rok", "01.01.2024", "31.12.2024", "2024"}},
      {"a typed start: dowolny zakres, the end kept", [](auto& s) { s.Type("?_DATA_OD", "15.02.2024"); },
       {"dowolny zakres", "15.02.2024", "31.12.2024", "2024"}},
      {"a year keeps month and day",
       [](auto& s) { s.Type("?_DATA_OD", "10.02.2016").Type("?_DATA_DO", "20.03.2016").Type("?_ROK", "2014"); },
       {"dowolny zakres", "10.02.2014", "20.03.2014", "2014"}},
      {"29 February into a common year",
       [](auto& s) { s.Type("?_DATA_OD", "29.02.2024").Type("?_ROK", "2023"); },
       {"dowolny zakres", "28.02.2023", "20.03.2023", "2023"}},
      {"bieżący dzień", [](auto& s) { s.Choose("?_ZAKRES", "bieżący dzień"); },
       {"bieżący dzień", "30.06.2024", "30.06.2024", "2024"}},
      {"ostatni tydzień", [](auto& s) { s.Choose("?_ZAKRES", "ostatni tydzień"); },
       {"ostatni tydzień", "24.06.2024", "30.06.2024", "2024"}},
      {"pełny zakres", [](auto& s) { s.Choose("?_ZAKRES", "pełny zakres"); }, {"pełny zakres", "", "", ""}},
      {"dowolny zakres from nothing: today", [](auto& s) { s.Choose("?_ZAKRES", "dowolny zakres"); },
       {"dowolny zakres", "30.06.2024", "30.06.2024", "2024"}},
      {"the variant's own period cleared", [](auto& s) { s.Check("?PAR:CZY_ZAKRES_DAT", false); },
       {"dowolny zakres", "30.06.2024", "30.06.2024", "2024", false, "", false}},
      {"and ticked again", [](auto& s) { s.Check("?PAR:CZY_ZAKRES_DAT").Choose("?_ZAKRES", "pełny zakres"); },
       {"pełny zakres", "", "", ""}},
  };
  Script script;
  auto& okno = script.OnWindow("SaldaRozliczWariantOkno");
  // Sized in advance because the queued Inspect steps write into its elements by index later,
  // while the window runs.
  std::vector<Okres> pokazane(kroki.size());
  for (std::size_t i = 0; i < kroki.size(); ++i) {
    kroki[i].krok(okno);
    // The index is captured by value: the step runs after this loop has ended, when a reference to
    // i would be dangling.
    okno.Inspect([&pokazane, i](Window& w) { pokazane[i] = Pokazany(w); });
  }
  okno.Type("?NAZWAWARIANTU", "Okresy").Press("?BUTTON2");
  double id = 0;
  SaldaRozliczWariantOkno(104, id, "");
  // Checked before the periods, because a failed step would leave later entries of pokazane at
  // their defaults and bury the real cause.
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  for (std::size_t i = 0; i < kroki.size(); ++i) EXPECT_EQ(pokazane[i], kroki[i].okres) << kroki[i].co;
  const auto klucze = Klucze(id);
  EXPECT_EQ(klucze.at("CzyZakresDat"), "1");
  // What is stored is the state after the last step. A full range has no bounds, so both dates are
  // saved as "0".
  EXPECT_EQ(klucze.at("ZakresDat"), "pełny zakres");
  EXPECT_EQ(klucze.at("ZakresDatOd"), "0");
  EXPECT_EQ(klucze.at("ZakresDatDo"), "0");
}

TEST_F(SaldaWariant, ACalendarDayMakesThePeriodItsOwn) {
  // A stored first quarter, whose end 31.03.2024 decides the month in which the calendar opens.
  const double id = Zapisany("Kwartał", {{"CzyZakresDat", "1"}, {"ZakresDat", "1 kwartał"},
                                        {"ZakresDatOd", std::to_string(DateToDay(2024, 1, 1))},
                                        {"ZakresDatDo", std::to_string(DateToDay(2024, 3, 31))}});
  Script script;
  Okres okres;
  // The calendar opens on the end's month; its day 15 is the new end.
  script.OnWindow("SaldaRozliczWariantOkno")
      .Press("?KALENDARZDO")
      .Inspect([&](Window& w) { okres = Pokazany(w); })
      .Press("?BUTTON2");
  // The calendar is a window of its own and gets its own steps. They run while the editor waits
  // inside its ?KALENDARZDO press.
  script.OnWindow("KALENDARZ").PressAny("15");
  // The editor takes the number by reference and may change it, so it gets a copy and id still
  // names the variant to read back.
  double variant = id;
  SaldaRozliczWariantOkno(104, variant, "Kwartał");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(okres, (Okres{"dowolny zakres", "01.01.2024", "15.03.2024", "2024"}));
  EXPECT_EQ(Klucze(id).at("ZakresDatDo"), std::to_string(DateToDay(2024, 3, 15)));
  // The chosen day no longer fits "1 kwartał", so the name of the range has to change along with
  // the date.
  EXPECT_EQ(Klucze(id).at("ZakresDat"), "dowolny zakres");
}

TEST_F(SaldaWariant, AnEndBeforeTheStartIsRefusedAndNothingIsSaved) {
  // Serves twice, as the state stored before the window opens and as the state expected after it.
  // Any key written in spite of the refusal would show up as a difference.
  const std::map<std::string, std::string> zapisane = {
      {"CzyZakresDat", "1"},       {"ZakresDat", "marzec"},        {"ZakresDatOd", std::to_string(DateToDay(2024, 3, 1))},
      {"ZakresDatDo", std::to_string(DateToDay(2024, 3, 31))},     {"PominPozycjeZerowe", "1"},
      {"ZamienZeraNaSpacje", "0"}, {"OdbiorcaDostawca", "2"},      {"SaldoWalutowe", "1"}};
  const double id = Zapisany("Marzec", zapisane);
  Script script;
  // Starts as false, so the test also fails if the Inspect step is never reached.
  bool otwarte = false;
  script.OnWindow("SaldaRozliczWariantOkno")
      .Type("?_DATA_OD", "10.04.2024")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { otwarte = w.IsOpen(); })
      .Press("?CANCEL");
  double variant = id;
  SaldaRozliczWariantOkno(104, variant, "Marzec");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(otwarte);
  // The window was left by ?CANCEL, which answers 2; a confirmed one answers 1.
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  bool ostrzezenie = false;
  for (const auto& s : script.Log())
    ostrzezenie = ostrzezenie || (s.kind == automation::Shown::Kind::Message &&
                                  s.text == "Data od nie może być większa od daty do!");
  EXPECT_TRUE(ostrzezenie);
  EXPECT_EQ(Klucze(id), zapisane);
}

TEST_F(SaldaWariant, WithoutItsOwnPeriodTheVariantKeepsThePeriodKeysItHad) {
  // The stored end 01.05.2024 lies 60 days before the fixed today, which is the number expected in
  // the days box below.
  const std::map<std::string, std::string> zapisane = {
      {"CzyZakresDat", "1"},       {"ZakresDat", "starsze niż"},  {"ZakresDatOd", "0"},
      {"ZakresDatDo", std::to_string(DateToDay(2024, 5, 1))},     {"PominPozycjeZerowe", "0"},
      {"ZamienZeraNaSpacje", "1"}, {"OdbiorcaDostawca", "1"},     {"SaldoWalutowe", "0"}};
  const double id = Zapisany("Starsze", zapisane);
  {
    // Opened and confirmed at once: every key as it was.
    Script script;
    Okres okres;
    script.OnWindow("SaldaRozliczWariantOkno").Inspect([&](Window& w) { okres = Pokazany(w); }).Press("?BUTTON2");
    double variant = id;
    SaldaRozliczWariantOkno(104, variant, "Starsze");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(okres, (Okres{"starsze niż", "", "01.05.2024", "", true, "60"}));
    EXPECT_EQ(Klucze(id), zapisane);
  }
  {
    // The program's period is shown, disabled; the stored period keys stay.
    Script script;
    Okres okres;
    script.OnWindow("SaldaRozliczWariantOkno")
        .Check("?PAR:CZY_ZAKRES_DAT", false)
        .Inspect([&](Window& w) { okres = Pokazany(w); })
        .Check("?PAR:DRUKUJWSZ", false)
        .Press("?BUTTON2");
    double variant = id;
    SaldaRozliczWariantOkno(104, variant, "Starsze");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_FALSE(okres.wlaczony);
    // Two keys change, the flag of the own period and the blank zeros. ZakresDat and ZakresDatDo
    // must keep their old values even though the window was showing the program's period.
    auto oczekiwane = zapisane;
    oczekiwane["CzyZakresDat"] = "0";
    oczekiwane["ZamienZeraNaSpacje"] = "0";
    EXPECT_EQ(Klucze(id), oczekiwane);
  }
}

TEST_F(SaldaWariant, ARefusedNameKeepsTheWindowOnTheName) {
  Script script;
  // The two start from different values, so the comparison below cannot pass unless the Inspect
  // step has filled them.
  int fokus = 0, nazwa = -1;
  script.OnWindow("SaldaRozliczWariantOkno")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) {
        fokus = w.Focus();
        nazwa = w.Number("?NAZWAWARIANTU");
      })
      .Press("?CANCEL");
  double id = 0;
  SaldaRozliczWariantOkno(104, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(fokus, nazwa);
  // No variant was created, so the number passed by reference is still the 0 of a new one.
  EXPECT_EQ(id, 0);
}

TEST_F(SaldaWariant, TheDispatcherOpensItForBothReports) {
  for (double raport : {104.0, 107.0}) {
    // A new script for each report keeps the logs apart. The window found below was therefore
    // opened in this pass and not in the previous one.
    Script script;
    script.OnWindow("SaldaRozliczWariantOkno").Press("?CANCEL");
    double id = 0;
    EDYCJAWARIANTU(raport, id);
    EXPECT_TRUE(script.Failures().empty()) << raport;
    bool otwarte = false;
    for (const auto& s : script.Log()) otwarte = otwarte || s.procedure == "SaldaRozliczWariantOkno";
    EXPECT_TRUE(otwarte) << raport;
  }
}

}  // namespace
}  // namespace kv
