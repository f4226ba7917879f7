/*
 * Checks how the module starts and stops, with the sibling libraries and the table attachment
 * replaced by callbacks that write down each call. Nagrywajace builds those callbacks over a
 * Zapis, a PodmianaUslugModulu puts them in place for its own lifetime, and the tests then compare
 * the record left by KOLVANTERA_INIT and KOLVANTERA_KILL with a fixed order. The Zapis must be
 * declared before the substitute, because the callbacks refer to it for as long as they are
 * installed. A new substitute also gives a fresh once-only state, which is why INIT works again in
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/lifecycle.h"
#include "platform/classes/error_class.h"
#include "platform/classes/ini_class.h"
#include "platform/classes/tooltip_class.h"
#include "platform/kelda/globals.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

// Records every call of the sibling entries and every table the error manager is attached to.
struct Zapis {
  // An entry reads like "KELDA:INIT(E,null)": the library, the call, and for each manager whether
  // a pointer or null arrived.
  std::vector<std::string> wywolania;
  std::vector<std::string> tabele;
  std::vector<classes::ErrorClass*> dolaczone;
};

UslugiModulu Nagrywajace(Zapis& z) {
  UslugiModulu u;
  for (const auto& b : BibliotekiSiostrzane()) {
    // The name is copied into both lambdas, since this local is gone by the time they run. The
    // Zapis is held by reference.
    std::string nazwa(b.nazwa);
    u.biblioteki.push_back({b.nazwa,
                            [&z, nazwa](classes::ErrorClass* e, classes::INIClass* i) {
                              z.wywolania.push_back(nazwa + ":INIT(" + (e ? "E" : "null") + "," + (i ? "I" : "null") + ")");
                            },
                            [&z, nazwa] { z.wywolania.push_back(nazwa + ":KILL"); }});
  }
  u.dolaczBledy = [&z](std::string_view tabela, classes::ErrorClass* e) {
    z.tabele.emplace_back(tabela);
    z.dolaczone.push_back(e);
  };
  return u;
}

// Kept apart from the module's own list on purpose: the recorders are built from that list, so
// only a separate copy can reveal a changed order.
const std::vector<std::string> kKolejnosc = {"KELDA",  "SULRUN",  "SLFPRN", "DIRVAK", "SLSCAN", "BORMESTA",
                                             "TARVIX", "SLDCOLL", "SLECR",  "SULDEF", "MEVADON"};

std::vector<std::string> Oczekiwane(const std::string& wywolanie) {
  std::vector<std::string> w;
  for (const auto& n : kKolejnosc) w.push_back(n + wywolanie);
  return w;
}

TEST(Lifecycle, SiblingsInTheirOrderAndTheTablesInTheirs) {
  // The sizes are asserted before anything is indexed, so a shortened list stops the test instead
  // of being read past its end.
  ASSERT_EQ(BibliotekiSiostrzane().size(), kKolejnosc.size());
  for (std::size_t i = 0; i < kKolejnosc.size(); ++i) EXPECT_EQ(BibliotekiSiostrzane()[i].nazwa, kKolejnosc[i]);
  ASSERT_EQ(TabeleImportowane().size(), 82u);
  EXPECT_EQ(TabeleImportowane().front(), "MIEJSCE_DOSTAWY");
  EXPECT_EQ(TabeleImportowane()[2], "DOKUMENT_HANDLOWY_RAP");
  EXPECT_EQ(TabeleImportowane()[65], "DOKUMENT_FINANSOWY");
  EXPECT_EQ(TabeleImportowane().back(), "KONTRAHENT1");
}

TEST(Lifecycle, InitTakesTheHostsManagersOnceAndStartsTheSiblingsInOrder) {
  Zapis z;
  PodmianaUslugModulu p(Nagrywajace(z));
  // The module has managers of its own before INIT, so the comparisons below show a replacement
  // and not a first assignment.
  ASSERT_NE(ActiveErrorClass(), nullptr);
  ASSERT_NE(ActiveIniClass(), nullptr);

  classes::ErrorClass bledyHosta;
  classes::INIClass iniHosta;
  KOLVANTERA_INIT(&bledyHosta, &iniHosta);
  EXPECT_EQ(ActiveErrorClass(), &bledyHosta);
  EXPECT_EQ(ActiveIniClass(), &iniHosta);
  EXPECT_EQ(z.wywolania, Oczekiwane(":INIT(E,I)"));
  EXPECT_EQ(std::vector<std::string>(TabeleImportowane().begin(), TabeleImportowane().end()), z.tabele);
  for (auto* e : z.dolaczone) EXPECT_EQ(e, &bledyHosta);

  // A second INIT with other managers changes nothing and starts nobody twice.
  classes::ErrorClass inne;
  KOLVANTERA_INIT(&inne, nullptr);
  EXPECT_EQ(ActiveErrorClass(), &bledyHosta);
  EXPECT_EQ(z.wywolania.size(), kKolejnosc.size());

  // KILL stops them in the same order, once; the managers stay as they are.
  z.wywolania.clear();
  KOLVANTERA_KILL();
  KOLVANTERA_KILL();
  EXPECT_EQ(z.wywolania, Oczekiwane(":KILL"));
  EXPECT_EQ(ActiveErrorClass(), &bledyHosta);
  // INIT after KILL does nothing: INIT done stays set while the module is loaded.
  KOLVANTERA_INIT(&inne, &iniHosta);
  EXPECT_EQ(z.wywolania.size(), kKolejnosc.size());
  EXPECT_EQ(ActiveErrorClass(), &bledyHosta);
}

TEST(Lifecycle, NullManagersAreNotTakenButPassedOnAsTheyAre) {
  struct Case {
    bool errors, ini;
    std::string call;
  };
  for (auto c : {Case{false, true, ":INIT(null,I)"}, Case{false, false, ":INIT(null,null)"},
                 Case{true, false, ":INIT(E,null)"}}) {
    Zapis z;
    PodmianaUslugModulu p(Nagrywajace(z));
    // The module's own managers are noted before INIT. With a null argument they must still be in
    // use afterwards, while the siblings receive the null itself.
    classes::ErrorClass* wlasne = ActiveErrorClass();
    classes::INIClass* wlasnyIni = ActiveIniClass();
    classes::ErrorClass bledyHosta;
    classes::INIClass iniHosta;
    KOLVANTERA_INIT(c.errors ? &bledyHosta : nullptr, c.ini ? &iniHosta : nullptr);
    EXPECT_EQ(ActiveErrorClass(), c.errors ? &bledyHosta : wlasne) << c.call;
    EXPECT_EQ(ActiveIniClass(), c.ini ? &iniHosta : wlasnyIni) << c.call;
    EXPECT_EQ(z.wywolania, Oczekiwane(c.call));
    // The error manager attached to the file managers is the one in use.
    ASSERT_EQ(z.dolaczone.size(), 82u);
    EXPECT_EQ(z.dolaczone.front(), ActiveErrorClass());
    KOLVANTERA_KILL();
  }
}

TEST(Lifecycle, TheTwoGuardsAreIndependent) {
  Zapis z;
  PodmianaUslugModulu p(Nagrywajace(z));
  // KILL before INIT still shuts the siblings down; INIT then still starts them.
  KOLVANTERA_KILL();
  EXPECT_EQ(z.wywolania, Oczekiwane(":KILL"));
  z.wywolania.clear();
  KOLVANTERA_INIT(nullptr, nullptr);
  EXPECT_EQ(z.wywolania, Oczekiwane(":INIT(null,null)"));
  // Neither runs again while the module is loaded.
  z.wywolania.clear();
  KOLVANTERA_KILL();
  KOLVANTERA_INIT(nullptr, nullptr);
  EXPECT_TRUE(z.wywolania.empty());
}

TEST(Lifecycle, StartUpMakesTheSharedTooltip) {
  // Set before the substitute is made, because the tooltip takes its type at start-up; a later
  // change would not show in it.
  kelda::GLO.TOOLTIPTYPE = 2;
  Zapis z;
  PodmianaUslugModulu p(Nagrywajace(z));
  EXPECT_EQ(XTOOLTIP().Title(), "Informacja");
  EXPECT_EQ(XTOOLTIP().TooltipType(), 2);
  kelda::GLO.TOOLTIPTYPE = 0;
}

TEST(Lifecycle, OwnIniManagerUsesTheFileNamedByTheGlobal) {
  kvtest::TempDir dir;
  const std::string plik = dir.file("orvane.ini").string();
  kelda::GLO.PATH_INI = plik;
  {
    Zapis z;
    PodmianaUslugModulu p(Nagrywajace(z));
    // A window opened before INIT keeps its position in that file.
    ASSERT_NE(ActiveIniClass(), nullptr);
    EXPECT_EQ(ActiveIniClass()->FileName(), plik);
    ActiveIniClass()->UpdatePlacement("ExecRap", {10, 20, 300, 200, false});
  }
  kelda::GLO.PATH_INI = "";
  // The block above has ended the substitute, so a second manager reads the position back from the
  // file and not from memory. Width is the third value written, 300.
  classes::INIClass czytelnik;
  czytelnik.Init(plik);
  auto miejsce = czytelnik.FetchPlacement("ExecRap");
  ASSERT_TRUE(miejsce.has_value());
  EXPECT_EQ(miejsce->width, 300);
}

}  // namespace
}  // namespace kv
