// Fiscal printer, session printers, scanner queue, cash registers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/runtime/automation.h"
#include "platform/runtime/events.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "platform/shell/settings.h"
#include "platform/sldcoll/sldcoll.h"
#include "platform/slecr/slecr.h"
#include "platform/slfprn/slfprn.h"
#include "platform/slscan/slscan.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

// Checks the device modules through settings and plain files, without any hardware. The fixture
// points the program at an empty settings file in a temporary directory, and each test writes the
// sections it needs before calling the module, which reads them on use. Fiscal prints go to a log
// file, and cash registers are ordinary paths. Scanned codes pass through a queue owned by one
// registered thread. That registration and the announcer are global, so the tests set them first.
class DevicesTest : public ::testing::Test {
 protected:
  // Environment variables of the machine running the tests could otherwise supply a printer or a
  // client name and change the results.
  void SetUp() override {
    env_.set("KOLVANTERA_INI", dir_.file("k.ini").string());
    for (const char* v : {"KOLVANTERA_FISKALNA_URZADZENIE", "KOLVANTERA_FISKALNA_FAKTURY", "KOLVANTERA_KLIENT",
                          "SSH_CONNECTION"})
      env_.unset(v);
  }
  // ASSERT needs a function returning void, and a failure here leaves only this helper, not the
  // test that called it.
  static void Set(const std::string& section, const std::string& key, const std::string& value) {
    ASSERT_TRUE(shell::SetSetting(section, key, value));
  }
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};

TEST_F(DevicesTest, NoFiscalPrinterByDefault) {
  EXPECT_FALSE(slfprn::ConfiguredDevice().present);
  EXPECT_EQ(slfprn::ISINVOICEFPRN(), 0);
  std::string error;
  // The document is empty too, yet the error speaks of the missing printer: the device is checked
  // before the contents.
  EXPECT_FALSE(slfprn::PrintFiscal({}, &error));
  EXPECT_NE(error.find("Nie skonfigurowano drukarki fiskalnej"), std::string::npos);
}

// Two conditions must hold together: a usable device and the setting that sends invoices to it.
TEST_F(DevicesTest, InvoicesGoToTheFiscalPrinterOnlyWhenAskedFor) {
  Set("fiskalna", "urzadzenie", "plik:" + dir_.file("fiskalna.log").string());
  EXPECT_TRUE(slfprn::ConfiguredDevice().present);
  EXPECT_EQ(slfprn::ISINVOICEFPRN(), 0);
  Set("fiskalna", "faktury", "Tak");
  EXPECT_EQ(slfprn::ISINVOICEFPRN(), 1);
  Set("fiskalna", "urzadzenie", "/dev/ttyS0");
  // The invoice setting is still "Tak"; the unsupported device alone turns the answer back to 0.
  EXPECT_EQ(slfprn::ISINVOICEFPRN(), 0);
  EXPECT_NE(slfprn::ConfiguredDevice().problem.find("Nieobsługiwana drukarka fiskalna"), std::string::npos);
}

// Tax is taken out of gross values for each rate: 49,20 x 23/123 = 9,20 and 16,20 x 5/105 = 0,77,
// together 9,97. The total is 49,20 + 16,20 + 100,00 = 165,40.
TEST_F(DevicesTest, FiscalDeviceRecordsWhatWouldBePrinted) {
  const auto log = dir_.file("fiskalna.log");
  Set("fiskalna", "urzadzenie", "plik:" + log.string());
  slfprn::FiscalDocument receipt;
  receipt.kind = slfprn::FiscalKind::Receipt;
  receipt.documentId = 41;
  receipt.number = "PAR 7/2024";
  receipt.payment = "gotówka";
  receipt.lines = {{"Młotek stalowy", Decimal(2), "szt.", *Decimal::Parse("24.60"), *Decimal::Parse("49.20"), "23"},
                   {"Chleb żytni", *Decimal::Parse("1.5"), "kg", *Decimal::Parse("10.80"), *Decimal::Parse("16.20"), "5"},
                   {"Usługa zwolniona", Decimal(1), "usł.", Decimal(100), Decimal(100), "zw"}};
  std::string error;
  ASSERT_TRUE(slfprn::PrintFiscal(receipt, &error)) << error;
  const std::string text = kvtest::ReadFile(log);
  for (const char* expected : {"PARAGON FISKALNY\n", "Dokument: PAR 7/2024 (id 41)\n", "1. Młotek stalowy\n",
                               "   2 szt. x 24,60", "49,20 A\n", "   1,5 kg x 10,80", "16,20 C\n", "100,00 E\n",
                               "Sprzedaż opodatkowana A 23%", "PTU A                               9,20\n",
                               "PTU C                               0,77\n", "SUMA PTU                            9,97\n",
                               "SUMA PLN                          165,40\n", "Płatność: gotówka"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The exempt line counts towards the total but has no tax line of its own.
  EXPECT_EQ(text.find("PTU E"), std::string::npos);

  slfprn::FiscalDocument invoice = receipt;
  invoice.kind = slfprn::FiscalKind::Invoice;
  // The same lines that passed as a receipt are refused as an invoice until the buyer is filled
  // in.
  EXPECT_FALSE(slfprn::PrintFiscal(invoice, &error));
  EXPECT_NE(error.find("wymaga nabywcy"), std::string::npos);
  invoice.buyerNip = "5260250274";
  invoice.buyerName = "Hurtownia Łukasz";
  ASSERT_TRUE(slfprn::PrintFiscal(invoice, &error)) << error;
  const std::string both = kvtest::ReadFile(log);
  EXPECT_EQ(both.substr(0, text.size()), text);  // the first print stays in the record
  // Searched from the end of the first print, so the receipt cannot satisfy these checks.
  EXPECT_NE(both.find("FAKTURA FISKALNA\n", text.size()), std::string::npos);
  EXPECT_NE(both.find("NIP nabywcy: 5260250274\n", text.size()), std::string::npos);
}

// A refused document must leave the file untouched, so all its lines have to be checked before the
// first one is written.
TEST_F(DevicesTest, FiscalPrintRefusals) {
  Set("fiskalna", "urzadzenie", "plik:" + dir_.file("f.log").string());
  struct Case {
    const char* what;
    slfprn::FiscalLine line;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"unknown rate", {"X", Decimal(1), "szt.", Decimal(1), Decimal(1), "17"}, "stawkę VAT „17”"},
      {"negative", {"X", Decimal(1), "szt.", Decimal(-1), Decimal(-1), "23"}, "ujemną wartość"},
  };
  for (const auto& c : cases) {
    slfprn::FiscalDocument d;
    d.lines = {c.line};
    std::string error;
    EXPECT_FALSE(slfprn::PrintFiscal(d, &error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    // The same text is kept for callers that pass no error string, as the call with nullptr below
    // does.
    EXPECT_EQ(slfprn::LastFiscalError(), error);
  }
  slfprn::FiscalDocument empty;
  EXPECT_FALSE(slfprn::PrintFiscal(empty, nullptr));
  EXPECT_EQ(kvtest::ReadFile(dir_.file("f.log")), "");  // nothing half printed
  // The directory does not exist, so the file cannot be opened: a correct document then fails on
  // the device, not on its contents.
  Set("fiskalna", "urzadzenie", "plik:" + dir_.file("brak/katalogu/f.log").string());
  slfprn::FiscalDocument ok;
  ok.lines = {{"X", Decimal(1), "szt.", Decimal(1), Decimal(1), "23"}};
  std::string error;
  EXPECT_FALSE(slfprn::PrintFiscal(ok, &error));
  EXPECT_NE(error.find("nie odpowiada"), std::string::npos);
}

// The percent sign and the case of letters make no difference. A code without a letter gives '?',
// which is not an error by itself.
TEST(VatLetters, Table) {
  for (auto [code, letter] : std::vector<std::pair<const char*, char>>{
           {"23", 'A'}, {"23%", 'A'}, {"8", 'B'}, {"5", 'C'}, {"0", 'D'}, {"zw", 'E'}, {"ZW", 'E'}, {"np", '?'}, {"", '?'}})
    EXPECT_EQ(slfprn::VatLetter(code), letter) << code;
}

// The name is looked up first under the client and the printer, then under the printer alone, and
// otherwise comes back unchanged.
TEST_F(DevicesTest, SessionPrinters) {
  Set("drukarki_sesji", "HP LaserJet", "Biuro-HP");
  Set("drukarki_sesji", "10.0.0.7/HP LaserJet", "Magazyn-HP");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION("HP LaserJet"), "Biuro-HP");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION("Canon"), "Canon");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION("<Drukarka domyślna>"), "<Drukarka domyślna>");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION(""), "");
  // The client is the first field of this variable.
  env_.set("SSH_CONNECTION", "10.0.0.7 51234 10.0.0.1 22");
  EXPECT_EQ(sldcoll::SessionClient(), "10.0.0.7");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION("HP LaserJet"), "Magazyn-HP");
  // This variable takes precedence over the SSH one. The client it names has no entry of its own,
  // so the general entry applies again.
  env_.set("KOLVANTERA_KLIENT", "10.0.0.8");
  EXPECT_EQ(sldcoll::GETPRINTNAMEINSESSION("HP LaserJet"), "Biuro-HP");
}

// Codes wait in order of arrival for the one registered thread, and thread 0 means that nobody is
// waiting. A delivery is accepted only when there is a receiver and something is left after
// trimming.
TEST_F(DevicesTest, ScannedCodesGoToTheRegisteredThread) {
  std::vector<std::int32_t> announced;
  slscan::SetAnnouncer([&](std::int32_t t) { announced.push_back(t); });
  slscan::SETTHREADBARCODE(0);
  EXPECT_FALSE(slscan::DeliverBarcode("5901234123457"));  // nobody asked
  slscan::SETTHREADBARCODE(3);
  EXPECT_TRUE(slscan::DeliverBarcode(" 5901234123457\r\n"));
  EXPECT_TRUE(slscan::DeliverBarcode("KOD'Z\"ZNAKAMI"));
  EXPECT_FALSE(slscan::DeliverBarcode("  "));
  // One announcement for each accepted code; the blank one and the one before registration made
  // none.
  EXPECT_EQ(announced, (std::vector<std::int32_t>{3, 3}));
  CString<30> code = "poprzedni";
  ASSERT_EQ(slscan::GETBARCODE(code), 1);
  EXPECT_EQ(code.str(), "5901234123457");
  ASSERT_EQ(slscan::GETBARCODE(code), 1);
  EXPECT_EQ(code.str(), "KOD'Z\"ZNAKAMI");
  // An empty queue answers 0 and leaves the caller's buffer as it was.
  EXPECT_EQ(slscan::GETBARCODE(code), 0);
  EXPECT_EQ(code.str(), "KOD'Z\"ZNAKAMI");
  // a code longer than the buffer is cut to it
  slscan::DeliverBarcode(std::string(40, '7'));
  ASSERT_EQ(slscan::GETBARCODE(code), 1);
  // CString<30> keeps 29 characters, as one place is taken by the terminator.
  EXPECT_EQ(code.str(), std::string(29, '7'));
  // another window takes over: what was waiting for the first is not handed to it
  slscan::DeliverBarcode("111");
  slscan::SETTHREADBARCODE(5);
  EXPECT_EQ(slscan::GETBARCODE(code), 0);
  slscan::SLSCAN_KILL();
  EXPECT_EQ(slscan::RegisteredThread(), 0);
  // The announcer holds a reference to the local vector above, so it must be removed before the
  // test returns.
  slscan::SetAnnouncer({});
}

TEST_F(DevicesTest, EntryWindowDeliversCodesToTheWaitingWindow) {
  // Drops events left over from earlier tests, as they are counted below.
  runtime::TakeThreadEvents();
  slscan::SETTHREADBARCODE(THREAD());
  automation::Script script;
  std::string last;
  script.OnWindow("SKANER")
      .Type("?KOD", "5900000000145")
      .Press("?PRZEKAZ")
      .Type("?KOD", "  ")
      .Press("?PRZEKAZ")
      .Type("?KOD", "5901234000048")
      .Press("?PRZEKAZ")
      .Inspect([&](runtime::Window& w) { last = w["?OSTATNI"].Text(); })
      .Press("?ZAMKNIJ");
  // The result is the number of codes passed on: three were entered, but the blank one does not
  // count.
  EXPECT_EQ(slscan::SCANNER_WINDOW(), 2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(last, "Przekazano: 5901234000048");
  // the first user event for each code, to the registered thread once the entry window has gone
  auto events = runtime::TakeThreadEvents();
  // The events only say that a code is waiting; the codes themselves are fetched from the queue
  // below.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].code, EVENT::User);
  CString<30> code;
  ASSERT_EQ(slscan::GETBARCODE(code), 1);
  EXPECT_EQ(code.str(), "5900000000145");
  ASSERT_EQ(slscan::GETBARCODE(code), 1);
  EXPECT_EQ(code.str(), "5901234000048");
  EXPECT_EQ(slscan::GETBARCODE(code), 0);
  // nobody waiting: the window does not open
  slscan::SETTHREADBARCODE(0);
  EXPECT_EQ(slscan::SCANNER_WINDOW(), 0);
  EXPECT_NE(script.Log().back().text.find("Żadne okno nie oczekuje"), std::string::npos);
}

// A register counts as available when its path can be used at start. One that cannot be reached
// stays on the list, marked as unavailable, and stopping the module empties the list.
TEST_F(DevicesTest, CashRegistersAreCheckedAtStart) {
  kvtest::WriteFile(dir_.file("kasa1"), "");
  Set("kasy", "Kasa 1", dir_.file("kasa1").string());
  Set("kasy", "Kasa Sklep 2", dir_.file("nie-ma/kasa2").string());
  slecr::SLECR_INIT(nullptr, nullptr);
  EXPECT_TRUE(slecr::Running());
  auto registers = slecr::Registers();
  ASSERT_EQ(registers.size(), 2u);
  EXPECT_EQ(registers[0].name, "Kasa 1");
  EXPECT_TRUE(registers[0].available);
  EXPECT_EQ(registers[1].name, "Kasa Sklep 2");
  EXPECT_FALSE(registers[1].available);
  slecr::SLECR_KILL();
  EXPECT_FALSE(slecr::Running());
  EXPECT_TRUE(slecr::Registers().empty());
}

}  // namespace
}  // namespace kv
