// The entries of the launch window, the variant editors, the delivery settings and the printout
// helpers as a host that speaks C finds and calls them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "demo_fixture.h"
#include "kolvantera.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "support/loaded_library.h"

namespace {

// Loads the library on top of the demo database and looks entries up by their exported names, as a
// C host would. Each test writes out the signature of the entry it calls; a lookup by name cannot
// check it, so a change to an entry's parameters has to be repeated here.
class LaunchCAbi : public kvlaunch::DemoFixture {
 protected:
  // The demo is set up first and the library opened after it. GoogleTest calls TearDown even when
  // the assertion here fails, so Close is also reached after an Open that failed.
  void SetUp() override {
    DemoFixture::SetUp();
    const std::string error = library_.Open();
    // Open gives the error as text, and an empty text means the library is loaded.
    ASSERT_TRUE(error.empty()) << error;
  }
  // Undone in reverse order: the library goes before the demo it was working on.
  void TearDown() override {
    library_.Close();
    DemoFixture::TearDown();
  }
  template <class F>
  F Entry(const char* name) {
    return library_.Entry<F>(name);
  }
  kvtest::LoadedLibrary library_;
};

// Checks only that the names can be found; nothing is called, so a changed signature would pass
// here.
TEST_F(LaunchCAbi, EveryEntryIsExportedUnderItsName) {
  for (const char* name : {"EXECRAP", "EDYCJAWARIANTU", "KT_WARIANTY", "VN_WARIANTY", "ZD_WARIANTY", "DRUKARKADOMYSLNA",
                           "PDFKONFIG", "CRMKONFIG", "POBIERZEMAILKONTRAHENTA", "PODAJADRESFIRMY", "PODAJADRESFIRMY2",
                           "PODAJTELFAKSFIRMY", "PODAJNAGLOWEKMAGAZYNU"})
    EXPECT_NE(library_.Find(name), nullptr) << name;
}

TEST_F(LaunchCAbi, HelpersGiveTheirTextsIntoTheHostsBuffer) {
  auto address = Entry<int (*)(int32_t, unsigned char, char*, size_t)>("PODAJADRESFIRMY");
  auto postal = Entry<int (*)(char*, size_t)>("PODAJADRESFIRMY2");
  auto phones = Entry<int (*)(int32_t, char*, size_t)>("PODAJTELFAKSFIRMY");
  auto mail = Entry<int (*)(double, double, char*, size_t)>("POBIERZEMAILKONTRAHENTA");
  char buffer[200];
  const int32_t day = kv::DateToDay(2024, 5, 10);
  // The result is the length in bytes, not letters: "ł" takes two bytes in UTF-8, and size()
  // counts them the same way.
  EXPECT_EQ(address(day, 0, buffer, sizeof buffer), static_cast<int>(std::string("ul. Przemysłowa 12/3").size()));
  EXPECT_STREQ(buffer, "ul. Przemysłowa 12/3");
  EXPECT_GT(postal(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "62-300 Września");
  // Eight bytes hold seven characters and the closing zero, so the host gets "Tel.: 6". The result
  // is still the whole length, 38, which tells the host that the text was cut.
  char small[8];
  const int whole = phones(day, small, sizeof small);
  EXPECT_EQ(whole, static_cast<int>(std::string("Tel.: 61 437 50 00 / Fax: 61 437 50 01").size()));
  EXPECT_STREQ(small, "Tel.: 6");
  EXPECT_GT(mail(2, 0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, Value("select ADRES_EMAIL from KONTRAHENT where ID_KONTRAHENTA=2").c_str());
}

TEST_F(LaunchCAbi, AVariantEditorNotBuiltAndANumberWithoutAnEditor) {
  auto edit = Entry<int (*)(double, double*, char*, size_t)>("EDYCJAWARIANTU");
  auto kt = Entry<int (*)(double, double*, const char*, char*, size_t)>("KT_WARIANTY");
  kv::automation::Script script;
  // Answers the message that would otherwise wait for a user.
  script.AnswerMessage("nie jest dostępna", "OK");
  // Starts as "x" so that the empty text expected later proves that the entry cleared the buffer.
  char buffer[64] = "x";
  double variant = 5;
  EXPECT_EQ(kt(13, &variant, "Nazwa", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // The same outcome through the general entry, which is given the number 210: result 0 and an
  // empty text.
  EXPECT_EQ(edit(210, &variant, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(LaunchCAbi, GroupPrintingTheChoiceTheMenusAndTheLaunchersAreExported) {
  for (const char* name : {"WYDRUKGRUPOWY", "WYDRUKGRUPOWY_SRC", "POBIERZMAILTEXT", "KOLVANTERA_WAITGROUPRUN",
                           "KOLVANTERA_STOPGROUPRUN", "WYBIERZ_RAPORT", "WYBORRAPORTU", "MIEJSCEWYWOLANIA",
                           "KODKONTEKSTURAPORTU", "ZESTAWIENIA2", "ZESTAWIENIA2_OLD", "KOLVANTERA_SETREPORT",
                           "WYKONAJRAPORTCRYSTALA", "WYKONAJRAPORTCRYSTALACN", "KOLVANTERA_CRYSTALCN_MODE",
                           "WYKONAJRAPORTRS", "WYKONAJRAPORTNELVIX", "FILTRBROWSERA", "ORDERBROWSERA", "FILTRRAPORTU",
                           "KOLVANTERA_SETSKASUJOKNO"})
    EXPECT_NE(library_.Find(name), nullptr) << name;
  char buffer[120];
  auto place = Entry<int (*)(const char*, char*, size_t)>("MIEJSCEWYWOLANIA");
  // The code is given in small letters and is still found.
  EXPECT_GT(place("kt_zest_dh", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "Operacje handlowe/Dokumenty handlowe");
  EXPECT_EQ(Entry<int32_t (*)(const char*)>("KODKONTEKSTURAPORTU")("VN_Crm"), 500);
  auto report = Entry<int (*)(double)>("KOLVANTERA_SETREPORT");
  EXPECT_EQ(report(999999), -1);
  // The report is set first because FILTRRAPORTU takes only the two filters and no report number;
  // an unknown report gives -1.
  ASSERT_EQ(report(1002), 0);
  auto merged = Entry<int (*)(const char*, const char*, char*, size_t)>("FILTRRAPORTU");
  // With an empty first filter the second comes back unchanged, with nothing joined to it.
  EXPECT_GT(merged("", "select 1", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "select 1");
  // The host hears of the statement menu's closing through its callback.
  struct Heard {
    std::string window;
    int calls = 0;
  } heard;
  auto setCallback = Entry<void (*)(void (*)(const char*, void*), void*)>("KOLVANTERA_SETSKASUJOKNO");
  // A lambda without captures can be passed as a C function pointer, so the record to fill travels
  // through the data argument.
  setCallback([](const char* window, void* data) {
    auto* h = static_cast<Heard*>(data);
    h->window = window;
    ++h->calls;
  }, &heard);
  kv::automation::Script script;
  // The steps are prepared before ZESTAWIENIA2 is called, because they act on windows that open
  // during the call.
  script.OnWindow("Zestawienia2").Press("?ZAMKNIJ");
  script.AnswerMessage("Czy chcesz wykonać grupową operację", "Anuluj");
  Entry<void (*)()>("ZESTAWIENIA2")();
  // The callback is removed while heard still exists, so the library keeps no pointer to a local
  // variable.
  setCallback(nullptr, nullptr);
  // The host is told RAPWYDRZEST, not the name Zestawienia2 by which the script finds the window.
  EXPECT_EQ(heard.window, "RAPWYDRZEST");
  EXPECT_EQ(heard.calls, 1);
  // A group run the user cancels: nothing to wait for or stop.
  EXPECT_EQ(Entry<unsigned char (*)(int32_t)>("WYDRUKGRUPOWY")(4), 0);
  Entry<void (*)()>("KOLVANTERA_WAITGROUPRUN")();
  EXPECT_EQ(Entry<unsigned char (*)()>("KOLVANTERA_STOPGROUPRUN")(), 0);
  // The streamed part is evaluated only when the check fails, so [0] is not reached on an empty
  // list.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST_F(LaunchCAbi, TheLaunchWindowOfAReportNotInTheCatalogue) {
  auto execrap = Entry<void (*)(double, double, unsigned char, unsigned char)>("EXECRAP");
  kv::automation::Script script;
  // The entry returns nothing, so the outcome is read from the script's log, where the message
  // shown comes first.
  execrap(399, 0, 0, 0);
  ASSERT_FALSE(script.Log().empty());
  EXPECT_EQ(script.Log()[0].text, "Brak podanego raportu!");
}

}  // namespace
