// The delivery settings windows PDFKONFIG and CRMKONFIG.
#include <gtest/gtest.h>

#include "demo_fixture.h"
#include "frame/delivery_settings.h"
#include "frame/report_run.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/config.h"
#include "shared/run_data.h"
#include "window_fixture.h"

namespace {

using kv::automation::Script;
using kv::runtime::Window;

// The tests start from known keys, play the user's steps on the window, and read the keys back
// through the configuration, so they check what was stored and not just what the window showed.
class DeliverySettings : public kvlaunch::DemoWindowsFixture {
 protected:
  static std::string Key(const char* key) { return kv::sulrun::POBIERZPARAMKONF("u", key); }
};

TEST_F(DeliverySettings, PdfSettingsOpenFromTheKeysAndAreWrittenOnConfirmation) {
  // An empty key has to open as an unticked box, and "1" as a ticked one.
  Config("u", "pdfkonfplik", "");
  Config("u", "pdfkonfprzegl", "1");
  Script script;
  bool askTicked = true, viewerTicked = false;
  std::string title;
  // Steps run in the order given: Inspect comes first and sees the boxes as they opened, before
  // the script changes them.
  script.OnWindow("PdfKonfig")
      .Inspect([&](Window& w) {
        askTicked = w["?PYTAJ_O_PLIK"].Checked();
        viewerTicked = w["?URUCHOM_DOM_PRZEGLADARKE"].Checked();
        title = w.Title();
      })
      .Check("?PYTAJ_O_PLIK")
      .Check("?URUCHOM_DOM_PRZEGLADARKE", false)
      .Press("?OK");
  // 1 means confirmed with OK; the next test expects 0 for leaving the window without it.
  EXPECT_EQ(kv::PDFKONFIG(), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(title, "Konfiguracja zapisu do pliku pdf");
  EXPECT_FALSE(askTicked);
  EXPECT_TRUE(viewerTicked);
  EXPECT_EQ(Key("pdfkonfplik"), "1");
  EXPECT_EQ(Key("pdfkonfprzegl"), "0");
}

TEST_F(DeliverySettings, CancelWritesNothing) {
  Config("u", "pdfkonfplik", "0");
  Script script;
  // The box is ticked before the window is left, so a key still at "0" shows that the change was
  // dropped. Esc must do the same as the button.
  script.OnWindow("PdfKonfig").Check("?PYTAJ_O_PLIK").Press("?CANCELBUTTON");
  EXPECT_EQ(kv::PDFKONFIG(), 0);
  EXPECT_EQ(Key("pdfkonfplik"), "0");
  Script escape;
  escape.OnWindow("PdfKonfig").Check("?PYTAJ_O_PLIK").Key("Esc");
  EXPECT_EQ(kv::PDFKONFIG(), 0);
  EXPECT_EQ(Key("pdfkonfplik"), "0");
}

TEST_F(DeliverySettings, CrmSettingsEditAndWriteTheBoxesOfTheirMode) {
  struct Case {
    std::uint8_t mode;
    bool mailEnabled, smsEnabled;
    const char *mail, *print, *sms;
  };
  // Mode 0 writes the mail and printout keys, mode 1 only the SMS key. In modes 2 and 7 all three
  // boxes are ticked and confirmed, yet the keys stay "0".
  const Case cases[] = {
      {0, true, false, "1", "1", "0"},
      {1, false, true, "0", "0", "1"},
      {2, true, true, "0", "0", "0"},  // all three editable, nothing written
      {7, true, true, "0", "0", "0"},
  };
  for (const auto& c : cases) {
    // Each case starts from "0"; otherwise the "1" written in mode 0 would still be there in the
    // later ones.
    Config("u", "crmkonfgenmail", "0");
    Config("u", "crmkonfgenwydruk", "0");
    Config("u", "crmkonfgensms", "0");
    Script script;
    bool mailEnabled = false, smsEnabled = false;
    // The steps are kept by reference so that the ticks for this mode can be added before the
    // final OK.
    auto& steps = script.OnWindow("CrmKonfig").Inspect([&](Window& w) {
      mailEnabled = w["?GENERUJ_CRM_PO_MAILU"].Enabled();
      smsEnabled = w["?GENERUJ_CRM_PO_SMS"].Enabled();
    });
    // The printout box is ticked along with the mail box; its own enabled state is not checked.
    if (c.mailEnabled) steps.Check("?GENERUJ_CRM_PO_MAILU").Check("?GENERUJ_CRM_PO_WYDRUKU");
    if (c.smsEnabled) steps.Check("?GENERUJ_CRM_PO_SMS");
    steps.Press("?OK");
    EXPECT_EQ(kv::CRMKONFIG(c.mode), 1);
    EXPECT_TRUE(script.Failures().empty()) << int(c.mode) << ": " << script.Failures()[0];
    EXPECT_EQ(mailEnabled, c.mailEnabled) << int(c.mode);
    EXPECT_EQ(smsEnabled, c.smsEnabled) << int(c.mode);
    EXPECT_EQ(Key("crmkonfgenmail"), c.mail) << int(c.mode);
    EXPECT_EQ(Key("crmkonfgenwydruk"), c.print) << int(c.mode);
    EXPECT_EQ(Key("crmkonfgensms"), c.sms) << int(c.mode);
  }
}

TEST_F(DeliverySettings, BothCrmBoxesUntickedMeanNoTask) {
  // Both start at "1", so the unticked boxes have to be written as well, not just the ticked ones.
  Config("u", "crmkonfgenmail", "1");
  Config("u", "crmkonfgenwydruk", "1");
  Script script;
  script.OnWindow("CrmKonfig")
      .Check("?GENERUJ_CRM_PO_MAILU", false)
      .Check("?GENERUJ_CRM_PO_WYDRUKU", false)
      .Press("?OK");
  kv::CRMKONFIG(0);
  // CRMKONFIG stores the keys, and this call then turns them into TRYBCRM; with both off the mode
  // is 4.
  kv::CzytajTrybCrm();
  EXPECT_EQ(kv::TRYBCRM.get(), 4);
  // TRYBCRM outlives the test, so it is set back to 0.
  kv::TRYBCRM = 0;
}

}  // namespace
