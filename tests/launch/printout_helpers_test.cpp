// The printout helpers: texts of company and contractor data, bank accounts and payment terms.
#include <gtest/gtest.h>

#include "frame/printout_helpers.h"

#include "demo_fixture.h"
#include "kelda/tables.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/kelda/globals.h"

namespace {

// Spaces at both ends are cut and each apostrophe is doubled without regard to its neighbours:
// "''" becomes four, not taken as a pair that is already escaped. A text that went through once
// must therefore not be passed again.
TEST(PodwojApostrofy, DoublesEveryApostropheOfTheTrimmedText) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"  bez apostrofów  ", "bez apostrofów"},
      {"O'Brien", "O''Brien"},
      {"''", "''''"},
      {"koniec'", "koniec''"},
      {"'a' i 'b'", "''a'' i ''b''"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kv::PodwojApostrofy(c.text), c.expected) << c.text;
}

// After 1999 letters the first doubled pair takes characters 2000 and 2001, so a limit of 2000
// would leave half a pair and break the SQL literal. All 2004 characters are expected back.
TEST(PodwojApostrofy, ALongStatementIsNeverCutInsideAnApostrophePair) {
  std::string text = std::string(1999, 'x') + "'y'";
  const std::string doubled = kv::PodwojApostrofy(text);
  EXPECT_EQ(doubled, std::string(1999, 'x') + "''y''");
}

// Spaces and hyphens are removed first, then the text is split into two characters and six groups
// of four. The six separators are written even when groups are missing: an empty account gives six
// spaces, and "6110901014" uses two separators and ends with the other four.
TEST(GroupAccountNumber, TwoDigitsThenGroupsOfFour) {
  struct Case {
    const char* account;
    const char* expected;
  };
  const Case cases[] = {
      {"61109010140000071219812874", "61 1090 1014 0000 0712 1981 2874"},
      {"61 1090-1014 0000-0712 1981 2874", "61 1090 1014 0000 0712 1981 2874"},
      {"", "      "},
      {"6110901014", "61 1090 1014    "},
      // A longer account keeps its tail as a further group.
      {"MT84MALT011000012345MTLCAST001S", "MT 84MA LT01 1000 0123 45MT LCAS T001 S"},
  };
  for (const auto& c : cases) EXPECT_EQ(kv::GroupAccountNumber(c.account), c.expected) << c.account;
}

}  // namespace

namespace {

using kvlaunch::DemoFixture;

// Tests of functions that depend on stored settings. Each test changes the settings it needs, case
// by case, and the teardown puts them back.
class PrintoutHelpers : public DemoFixture {
 protected:
  // Runs even after a failed assertion, so a test that stops halfway does not leave its settings
  // to the next one. The base class comes last, after the settings have been written.
  void TearDown() override {
    Config("s", "TermPlatOdDaty", "Wystawienia");
    Config("s", "IBAN", "Nie");
    Config("s", "NagDokMag", "Nie");
    DemoFixture::TearDown();
  }
};

// The days are the due date less the date counted from: 24 May less 10 May is 14 from the issue,
// less 12 May is 12 from the sale. One day takes the singular "dzień", and a due date in the past
// shows 0 days with its true date. A due date equal to the issue date gives the date alone.
TEST_F(PrintoutHelpers, PaymentTermCountsFromTheIssueOrTheSaleDate) {
  const kv::DayNumber may10 = kv::DateToDay(2024, 5, 10);
  const kv::DayNumber may24 = kv::DateToDay(2024, 5, 24);
  const kv::DayNumber may12 = kv::DateToDay(2024, 5, 12);
  struct Case {
    const char* countFrom;
    // A sale date of 0 means that there is none; the term then counts from the issue date even if
    // the setting asks for the sale date.
    kv::DayNumber issue, sale, due;
    // The exact lower-case "przedpłata", with or without spaces behind it, gives no text when due
    // on the day of issue. "Przedpłata" with a capital letter is treated like other forms.
    const char* form;
    const char* expected;
  };
  const Case cases[] = {
      {"Wystawienia", may10, may12, may24, "przelew", "Termin: 14 dni upływa 24.05.2024"},
      {"Sprzedaży", may10, may12, may24, "przelew", "Termin: 12 dni upływa 24.05.2024"},
      {"Sprzedaży", may10, 0, may24, "przelew", "Termin: 14 dni upływa 24.05.2024"},
      {"Wystawienia", may10, 0, may10, "przedpłata", ""},
      {"Wystawienia", may10, 0, may10, "przedpłata   ", ""},
      {"Wystawienia", may10, 0, may10, "Przedpłata", "Termin: 10.05.2024"},
      {"Wystawienia", may10, 0, may10, "gotówka", "Termin: 10.05.2024"},
      {"Wystawienia", may10, 0, may10 + 1, "przelew", "Termin: 1 dzień upływa 11.05.2024"},
      {"Wystawienia", may10, 0, may10 - 3, "przelew", "Termin: 0 dni upływa 07.05.2024"},
  };
  for (const auto& c : cases) {
    Config("s", "TermPlatOdDaty", c.countFrom);
    EXPECT_EQ(kv::PodajTerminPlatnosci(c.issue, c.sale, c.due, c.form), c.expected) << c.countFrom << " " << c.form;
  }
}

TEST_F(PrintoutHelpers, BankAccountInPlainOrIbanFormOrAsTheContractorsVirtualAccount) {
  // Company account 1 is an ordinary one, account 4 gives every contractor a virtual account.
  const std::string virtualAccount = Value("select dbo.VN_Func_RachunekWirtualnyKontr(5,4)");
  // A complete account has 26 digits. Another length would make the grouped expectation below
  // meaningless, so the test stops here.
  ASSERT_EQ(virtualAccount.size(), 26u);
  struct Case {
    const char* iban;
    // With follow at 0 the flag ibanForm decides instead of the setting: one row gets the check
    // digits 05 although none were given and the setting says "Nie".
    std::uint8_t ibanForm, follow;
    // Contractor 5 gets the virtual number with account 4 but the plain one with account 1, so the
    // contractor alone does not decide.
    std::int32_t contractor, account;
    const char* number;
    // Check digits, put in front of the number. The first case has 61 here and 24 digits in the
    // number, together the full 26.
    const char* digits;
    std::string expected;
  };
  const Case cases[] = {
      {"Nie", 0, 1, 0, 0, "1090 1014-0000 0712-1981 2874", "61", "61 1090 1014 0000 0712 1981 2874"},
      {"Tak", 0, 1, 0, 0, "285265571742905103815728", "05", "05 2852 6557 1742 9051 0381 5728"},
      // A number that cannot be converted keeps its check digits.
      {"Tak", 0, 1, 0, 0, "12345", "99", "99 1234 5    "},
      {"Nie", 1, 0, 0, 0, "285265571742905103815728", "", "05 2852 6557 1742 9051 0381 5728"},
      {"Nie", 0, 1, 5, 4, "285265573385513926647947", "11", kv::GroupAccountNumber(virtualAccount)},
      {"Nie", 0, 1, 5, 1, "285265571742905103815728", "05", "05 2852 6557 1742 9051 0381 5728"},
      {"Nie", 0, 1, 0, 0, "", "", "      "},
  };
  for (const auto& c : cases) {
    Config("s", "IBAN", c.iban);
    EXPECT_EQ(kv::PodajRachunekBankowy(c.number, c.digits, c.ibanForm, c.follow, c.contractor, c.account), c.expected)
        << c.number;
  }
}

TEST_F(PrintoutHelpers, HeaderOfTheWarehouseOrOfTheCompany) {
  // Warehouse 2 gets a header with spaces at its end, to show when they are cut; warehouse 3 has
  // an empty one, so the company's text must step in.
  Run("update MAGAZYN set NAGLOWEK='Magazyn Kraków  ' where ID_MAGAZYNU=2;"
      "update MAGAZYN set NAGLOWEK='' where ID_MAGAZYNU=3");
  struct Case {
    const char* key;
    double warehouse;
    const char* secondText;
    const char* expected;
    // The default spares the rows from repeating it; just the last row gives its own, one that
    // already ends with a line break.
    const char* firstText = "Firma Sp. z o.o.   ";
  };
  // The warehouse header is used if the setting is "Tak", a warehouse is given and its header is
  // not empty; otherwise the company's first text is. Joined with a second text, it loses the
  // spaces at its end. Alone, the warehouse header keeps them, while the company text is trimmed.
  const Case cases[] = {
      {"Tak", 2, "KRS 0000123456  ", "Magazyn Kraków\r\nKRS 0000123456"},
      {"Tak", 2, "", "Magazyn Kraków  "},
      {"Tak", 3, "KRS 0000123456", "Firma Sp. z o.o.\r\nKRS 0000123456"},
      {"Tak", 0, "KRS 0000123456", "Firma Sp. z o.o.\r\nKRS 0000123456"},
      {"Nie", 2, "KRS 0000123456", "Firma Sp. z o.o.\r\nKRS 0000123456"},
      {"Nie", 2, "", "Firma Sp. z o.o."},
      // a first text that ends its own line gets no second line break
      {"Nie", 0, "KRS 0000123456", "Firma Sp. z o.o.\r\nKRS 0000123456", "Firma Sp. z o.o.\r\n"},
  };
  for (const auto& c : cases) {
    Config("s", "NagDokMag", c.key);
    kv::kelda::FIR.NAGLOWEK1 = c.firstText;
    kv::kelda::FIR.NAGLOWEK2 = c.secondText;
    // An old value in the output shows that the function replaces the text and does not append to
    // it.
    std::string header = "stary";
    kv::PODAJNAGLOWEKMAGAZYNU(c.warehouse, header);
    EXPECT_EQ(header, c.expected) << c.key << " " << c.warehouse;
  }
  kv::kelda::FIR.NAGLOWEK1 = "";
  kv::kelda::FIR.NAGLOWEK2 = "";
  std::string header = "stary";
  // With both company texts empty the output is still written, as an empty text, so the caller's
  // old value does not remain.
  kv::PODAJNAGLOWEKMAGAZYNU(0, header);
  EXPECT_EQ(header, "");
  std::string cut;
  kv::kelda::FIR.NAGLOWEK1 = "Firma";
  // The third argument limits the length of the result: "Firma" cut to 3 gives "Fir".
  kv::PODAJNAGLOWEKMAGAZYNU(0, cut, 3);
  EXPECT_EQ(cut, "Fir");
}

TEST_F(PrintoutHelpers, PostalLineOfTheAddressInTheBuffer) {
  // A reference to the global address buffer, which PODAJADRESFIRMY2 reads because it takes no
  // arguments.
  auto& a = kv::kelda::ADRFIR;
  a.KOD_POCZTOWY = "62-300";
  a.MIEJSCOWOSC = "Gutowo Wielkie";
  a.POCZTA = "Września";
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "62-300 Września");
  // Without a post office the town takes its place after the postal code.
  a.POCZTA = "";
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "62-300 Gutowo Wielkie");
}

}  // namespace

namespace {

using kvlaunch::DemoFixture;
using kv::automation::Script;

// Tests of the company's address on a given day. They rely on the seat addresses of the demo data,
// on a company 7 added for the suite and on a default address set anew for each test.
class CompanyAddress : public DemoFixture {
 protected:
  static void SetUpTestSuite() {
    // The base class has to prepare the database before the rows of company 7 can be inserted.
    // This runs once for the suite, so the tests share these rows.
    DemoFixture::SetUpTestSuite();
    // Company 7: a village address without telephone, then a town address with nothing to call.
    Run("insert into ADRESY_FIRMY (ID_FIRMY, RODZAJ, DATA_OD, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA, ULICA, NR_DOMU, "
        "NR_LOKALU, TELEFON, FAX) values "
        "(7, 'S', " + std::to_string(kv::DateToDay(2024, 1, 1)) + ", 'Borówiec', '62-023', 'Kórnik', 'Leśna', '2', '', '', '61 111 22 33'),"
        "(7, 'S', " + std::to_string(kv::DateToDay(2024, 2, 1)) + ", 'Poznań', '61-001', 'Poznań', '', '', '4', '', '')");
  }
  void SetUp() override {
    DemoFixture::SetUp();
    // The fallback when no seat address is valid on the day. Another test overwrites it with 0 and
    // 999, so it is set before each one.
    kv::kelda::FIR.ID_ADRESU_DOM = 2;
  }
  // The address line and the messages shown on the way.
  static std::pair<std::string, std::vector<std::string>> Address(kv::DayNumber day, std::uint8_t full = 0) {
    // Created before the call so that it catches the warnings shown during it.
    Script script;
    const std::string text = kv::PODAJADRESFIRMY(day, full);
    std::vector<std::string> shown;
    for (const auto& s : script.Log()) shown.push_back(s.text);
    return {text, shown};
  }
};

TEST_F(CompanyAddress, TheSeatAddressValidOnTheDocumentDate) {
  using V = std::vector<std::string>;
  struct Case {
    kv::DayNumber day;
    // At 1 the postal code is put in front of the line: "62-300 Gutowo Wielkie ul. Polna 7".
    std::uint8_t full;
    std::string line, postal;
  };
  // The dates sit on both sides of each change: 31 March 2023 still has the old address and 1
  // April the new one, and likewise 31 August and 1 September 2024. An error of one day would swap
  // the expected lines.
  const Case cases[] = {
      // A village address whose post office is another town names the village first.
      {kv::DateToDay(2023, 3, 31), 0, "Gutowo Wielkie ul. Polna 7", "62-300 Września"},
      {kv::DateToDay(2023, 3, 31), 1, "62-300 Gutowo Wielkie ul. Polna 7", "62-300 Września"},
      // Post office and town alike: the street line alone.
      {kv::DateToDay(2023, 4, 1), 0, "ul. Przemysłowa 12/3", "62-300 Września"},
      {kv::DateToDay(2024, 8, 31), 0, "ul. Przemysłowa 12/3", "62-300 Września"},
      {kv::DateToDay(2024, 9, 1), 0, "ul. Kaliska 40", "62-300 Września"},
      // Before the first seat address: the default address, not the correspondence one.
      {kv::DateToDay(2010, 1, 1), 0, "ul. Przemysłowa 12/3", "62-300 Września"},
  };
  for (const auto& c : cases) {
    auto [line, shown] = Address(c.day, c.full);
    EXPECT_EQ(line, c.line) << kv::DayToIso(c.day);
    EXPECT_EQ(shown, V{}) << kv::DayToIso(c.day);
    // Has to follow the call for the same day: it takes no date and reads the address which that
    // call left in the buffer.
    EXPECT_EQ(kv::PODAJADRESFIRMY2(), c.postal) << kv::DayToIso(c.day);
  }
}

TEST_F(CompanyAddress, NoAddressWarnsAndGivesNothing) {
  using V = std::vector<std::string>;
  // In 2010 no seat address is valid yet, so the default is needed. With 0 there is none, which
  // gives one warning; 999 points to a missing row, which gives a further warning before it.
  kv::kelda::FIR.ID_ADRESU_DOM = 0;
  EXPECT_EQ(Address(kv::DateToDay(2010, 1, 1)), std::make_pair(std::string(), V{"Nie znaleziono adresu dla firmy!"}));
  kv::kelda::FIR.ID_ADRESU_DOM = 999;
  EXPECT_EQ(Address(kv::DateToDay(2010, 1, 1)),
            std::make_pair(std::string(), V{"Proszę określić domyślny adres dla firmy!", "Nie znaleziono adresu dla firmy!"}));
  Script script;
  EXPECT_EQ(kv::PODAJTELFAKSFIRMY(kv::DateToDay(2010, 1, 1)), "");
  ASSERT_FALSE(script.Log().empty());
  // The last message is compared, as a warning about the default address may come before it.
  EXPECT_EQ(script.Log().back().text, "Nie znaleziono danych adresowych dla firmy!");
}

TEST_F(CompanyAddress, TelephoneAndFax) {
  struct Case {
    double company;
    kv::DayNumber day;
    const char* expected;
  };
  // A missing fax leaves the separator " / " after the telephone, while a missing telephone leaves
  // nothing before the fax. Company 7 changes address on 1 February 2024, so two dates a month
  // apart reach its two rows, the second without any number.
  const Case cases[] = {
      {1, kv::DateToDay(2023, 5, 1), "Tel.: 61 437 50 00 / Fax: 61 437 50 01"},
      {1, kv::DateToDay(2024, 9, 1), "Tel.: 61 437 60 00 / "},
      {7, kv::DateToDay(2024, 1, 15), "Fax: 61 111 22 33"},
      {7, kv::DateToDay(2024, 2, 15), ""},
  };
  for (const auto& c : cases) {
    kv::kelda::GLO.ID_FIRMY = c.company;
    EXPECT_EQ(kv::PODAJTELFAKSFIRMY(c.day), c.expected) << c.company << " " << kv::DayToIso(c.day);
  }
  kv::kelda::GLO.ID_FIRMY = 7;
  // The post office Kórnik differs from the village, so the village is named; in the next address
  // both are Poznań, and with no street or house number just the flat remains.
  EXPECT_EQ(kv::PODAJADRESFIRMY(kv::DateToDay(2024, 1, 15)), "Borówiec Leśna 2");
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "62-023 Kórnik");
  EXPECT_EQ(kv::PODAJADRESFIRMY(kv::DateToDay(2024, 2, 15)), "lok. 4");
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "61-001 Poznań");
}

class ContractorData : public DemoFixture {};

// On success the call returns 0, fills the contractor buffer and also sets the contractor number
// in GENCRM, without a message. The expected texts are read from the database, so they follow the
// demo data.
TEST_F(ContractorData, TheContractorWithItsNameAndAddressOnTheDate) {
  Script script;
  ASSERT_EQ(kv::PobierzDaneKontrahenta(kv::DateToDay(2024, 5, 10), 2), 0);
  EXPECT_EQ(kv::kelda::KON.NAZWA_PELNA, Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA=2"));
  EXPECT_EQ(kv::kelda::KON.ULICA_LOKAL, Value("select ULICA_LOKAL from KONTRAHENT where ID_KONTRAHENTA=2"));
  EXPECT_EQ(kv::kelda::GENCRM.ID_KONTRAHENTA.get(), 2);
  EXPECT_TRUE(script.Log().empty());
}

TEST_F(ContractorData, AnEmptyNameBecomesTheTaxIdOrThePesel) {
  // Emptying the name in the database forces the replacement: contractor 3 is then expected to
  // show the tax id and contractor 6 the PESEL.
  Run("update KONTRAHENT set NAZWA_PELNA='' where ID_KONTRAHENTA in (3, 6)");
  ASSERT_EQ(kv::PobierzDaneKontrahenta(kv::DateToDay(2024, 5, 10), 3), 0);
  EXPECT_EQ(kv::kelda::KON.NAZWA_PELNA, Value("select NIP from KONTRAHENT where ID_KONTRAHENTA=3"));
  ASSERT_EQ(kv::PobierzDaneKontrahenta(kv::DateToDay(2024, 5, 10), 6), 0);
  EXPECT_EQ(kv::kelda::KON.NAZWA_PELNA, Value("select PESEL from KONTRAHENT where ID_KONTRAHENTA=6"));
}

// Number 0 means that no contractor was chosen and counts as success: it returns 0, shows nothing
// and leaves the buffer alone. A number that is not found returns 1 with a single warning.
TEST_F(ContractorData, MissingContractorWarnsAndNoIdChangesNothing) {
  Script script;
  // A marker text: had the call with number 0 cleared or loaded the buffer, it would be gone.
  kv::kelda::KON.NAZWA_PELNA = "bez zmian";
  EXPECT_EQ(kv::PobierzDaneKontrahenta(kv::DateToDay(2024, 5, 10), 0), 0);
  EXPECT_EQ(kv::kelda::KON.NAZWA_PELNA, "bez zmian");
  EXPECT_TRUE(script.Log().empty());
  EXPECT_EQ(kv::PobierzDaneKontrahenta(kv::DateToDay(2024, 5, 10), 987654), 1);
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].text, "Nie znaleziono kontrahenta!");
}

}  // namespace
