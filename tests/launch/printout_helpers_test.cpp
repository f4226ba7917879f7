// The printout helpers: texts of company and contractor data, bank accounts and payment terms.
#include <gtest/gtest.h>

#include "frame/printout_helpers.h"

#include "demo_fixture.h"
#include "kelda/tables.h"
#include "platform/runtime/datetime.h"

namespace {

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

TEST(PodwojApostrofy, ALongStatementIsNeverCutInsideAnApostrophePair) {
  std::string text = std::string(1999, 'x') + "'y'";
  const std::string doubled = kv::PodwojApostrofy(text);
  EXPECT_EQ(doubled, std::string(1999, 'x') + "''y''");
}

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

class PrintoutHelpers : public DemoFixture {
 protected:
  void TearDown() override {
    Config("s", "TermPlatOdDaty", "Wystawienia");
    Config("s", "IBAN", "Nie");
    Config("s", "NagDokMag", "Nie");
    DemoFixture::TearDown();
  }
};

TEST_F(PrintoutHelpers, PaymentTermCountsFromTheIssueOrTheSaleDate) {
  const kv::DayNumber may10 = kv::DateToDay(2024, 5, 10);
  const kv::DayNumber may24 = kv::DateToDay(2024, 5, 24);
  const kv::DayNumber may12 = kv::DateToDay(2024, 5, 12);
  struct Case {
    const char* countFrom;
    kv::DayNumber issue, sale, due;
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
  ASSERT_EQ(virtualAccount.size(), 26u);
  struct Case {
    const char* iban;
    std::uint8_t ibanForm, follow;
    std::int32_t contractor, account;
    const char* number;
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
  kv::kelda::FIR.NAGLOWEK1 = "Firma Sp. z o.o.   ";
  kv::kelda::FIR.NAGLOWEK2 = "KRS 0000123456  ";
  Run("update MAGAZYN set NAGLOWEK='Magazyn Kraków  ' where ID_MAGAZYNU=2;"
      "update MAGAZYN set NAGLOWEK='' where ID_MAGAZYNU=3");
  struct Case {
    const char* key;
    double warehouse;
    const char* secondText;
    const char* expected;
  };
  const Case cases[] = {
      {"Tak", 2, "KRS 0000123456  ", "Magazyn Kraków\r\nKRS 0000123456"},
      {"Tak", 2, "", "Magazyn Kraków  "},
      {"Tak", 3, "KRS 0000123456", "Firma Sp. z o.o.KRS 0000123456"},
      {"Tak", 0, "KRS 0000123456", "Firma Sp. z o.o.KRS 0000123456"},
      {"Nie", 2, "KRS 0000123456", "Firma Sp. z o.o.KRS 0000123456"},
  };
  for (const auto& c : cases) {
    Config("s", "NagDokMag", c.key);
    kv::kelda::FIR.NAGLOWEK2 = c.secondText;
    std::string header = "stary";
    kv::PODAJNAGLOWEKMAGAZYNU(c.warehouse, header);
    EXPECT_EQ(header, c.expected) << c.key << " " << c.warehouse;
  }
  kv::kelda::FIR.NAGLOWEK1 = "";
  kv::kelda::FIR.NAGLOWEK2 = "";
  std::string header = "stary";
  kv::PODAJNAGLOWEKMAGAZYNU(0, header);
  EXPECT_EQ(header, "");
  std::string cut;
  kv::kelda::FIR.NAGLOWEK1 = "Firma";
  kv::PODAJNAGLOWEKMAGAZYNU(0, cut, 3);
  EXPECT_EQ(cut, "Fir");
}

TEST_F(PrintoutHelpers, PostalLineOfTheAddressInTheBuffer) {
  auto& a = kv::kelda::ADRFIR;
  a.KOD_POCZTOWY = "62-300";
  a.MIEJSCOWOSC = "Gutowo Wielkie";
  a.POCZTA = "Września";
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "62-300 Września");
  a.POCZTA = "";
  EXPECT_EQ(kv::PODAJADRESFIRMY2(), "62-300 Gutowo Wielkie");
}

}  // namespace
