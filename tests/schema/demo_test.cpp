// The demo data: deterministic, consistent (totals, settlements, check digits) and complete enough
// for the reports (every report number of the dispatch tables in the catalogue).
#include <gtest/gtest.h>

#include <cctype>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/demo/logo.h"
#include "db/productdb.h"
#include "db/schema.h"
#include "platform/kelda/catalog.h"
#include "platform/runtime/image_file.h"

namespace kv::productdb {
namespace {

std::unique_ptr<db::Connection> Demo(int scale, std::uint64_t seed) {
  auto c = db::OpenSqlite(":memory:", true);
  CreateSchema(*c);
  GenerateDemo(*c, scale, seed);
  return c;
}

// Every row of every table, in the order of all its columns, as text.
std::string Dump(db::Connection& c) {
  std::string out;
  for (int i = 0; i < kelda::kTableCount; ++i) {
    const kelda::TableDef& t = kelda::Tables()[i];
    if (t.kind != kelda::TableKind::Table) continue;
    out += std::string("# ") + t.name + "\n";
    std::string order;
    for (int f = 1; f <= t.fieldCount; ++f) order += (f > 1 ? ", " : "") + std::to_string(f);
    auto rs = c.query(std::string("select * from ") + t.name + " order by " + order);
    while (rs->next()) {
      for (int col = 0; col < rs->columnCount(); ++col) out += (col ? "|" : "") + rs->text(col);
      out += "\n";
    }
  }
  return out;
}

std::string Value(db::Connection& c, const std::string& sql) {
  auto rs = c.query(sql);
  return rs->next() ? rs->text(0) : std::string();
}

class DemoData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db_ = Demo(300, kDefaultSeed).release(); }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  db::Connection& db() { return *db_; }
  static db::Connection* db_;
};
db::Connection* DemoData::db_ = nullptr;

TEST(DemoDeterminism, SameSeedGivesTheSameContentAnotherSeedOther) {
  auto a = Demo(80, 42), b = Demo(80, 42), other = Demo(80, 43);
  std::string da = Dump(*a);
  EXPECT_EQ(da, Dump(*b));
  EXPECT_NE(da, Dump(*other));
  EXPECT_GT(da.size(), 10000u);
}

TEST_F(DemoData, TradeDocumentTotalsAgreeWithTheirPositionsAndVatTables) {
  // the generated documents, beside the demo invoices of fixed ids
  EXPECT_EQ(Value(db(), "select count(*) from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO < 1000000"), "300");
  // The side a document is priced on is the sum of its positions (and of its additional costs that
  // add to the tax base): the net of a document in złoty priced net, the gross of one priced gross
  // (the other side follows from the VAT of each rate).
  EXPECT_EQ(Value(db(),
                  "select count(*) from DOKUMENT_HANDLOWY d where d.DOK_WAL = 0 and ((d.OBLICZANIE_WG_CEN = 'Netto' "
                  "and abs(d.WARTOSC_NETTO - (select sum(p.WARTOSC_NETTO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                  "where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO) - isnull((select sum(k.WARTOSC_NETTO) from "
                  "KOSZT_DOK_HANDL k where k.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
                  "k.BEZ_WPLYWU_NA_VAT = 0), 0)) > 0.001) or (d.OBLICZANIE_WG_CEN = 'Brutto' "
                  "and abs(d.WARTOSC_BRUTTO - (select sum(p.WARTOSC_BRUTTO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                  "where p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO) - isnull((select sum(k.WARTOSC_BRUTTO) from "
                  "KOSZT_DOK_HANDL k where k.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and "
                  "k.BEZ_WPLYWU_NA_VAT = 0), 0)) > 0.001))"),
            "0");
  // the VAT table of a document adds up to its totals
  EXPECT_EQ(Value(db(),
                  "select count(*) from DOKUMENT_HANDLOWY d where abs(d.WARTOSC_BRUTTO - (select sum(v.NETTO + v.VAT) "
                  "from INTER_DOKH_VAT_V v where v.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)) > 0.001"),
            "0");
}

TEST_F(DemoData, KindsOfDocumentsTheReportsNeedArePresent) {
  for (const char* sig : {"FV", "PR", "RZ", "FVk", "FZ"})
    EXPECT_NE(Value(db(), std::string("select count(*) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t "
                                       "on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") + sig + "'"),
              "0")
        << sig;
  for (const char* sig : {"KP", "KW", "BP", "BW"})
    EXPECT_NE(Value(db(), std::string("select count(*) from DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t "
                                       "on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") + sig + "'"),
              "0")
        << sig;
  for (const char* vat : {"23", "8", "5", "zw"})
    EXPECT_NE(Value(db(), std::string("select count(*) from ARTYKUL where VAT_SPRZEDAZY = '") + vat + "'"), "0") << vat;
  // a correction points at the invoice it corrects, and its value is negative (but for the demo RR
  // correction that adds goods, 4600002)
  EXPECT_EQ(Value(db(), "select count(*) from DOKUMENT_HANDLOWY where DOK_KOREKTY = 1 and (ID_DOK_KORYGOWANEGO = 0 "
                        "or (WARTOSC_BRUTTO >= 0 and ID_DOKUMENTU_HANDLOWEGO <> 4600002))"),
            "0");
  // every warehouse document of a trade document belongs to one that exists (moves between
  // warehouses, packaging settlements and production have none)
  EXPECT_EQ(Value(db(), "select count(*) from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO <> 0 and "
                        "ID_DOKUMENTU_HANDLOWEGO not in (select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY)"),
            "0");
  // payments never exceed what a settlement asks for
  EXPECT_EQ(Value(db(), "select count(*) from ROZRACHUNEK_V where WARTOSC_BRUTTO >= 0 and POZOSTALO < 0"), "0");
}

TEST_F(DemoData, IdentifiersCarryValidCheckDigits) {
  auto rs = db().query("select NIP from KONTRAHENT where SYM_KRAJU = 'PL' and NIP <> '' union all select NIP from FIRMA");
  int n = 0;
  while (rs->next()) {
    EXPECT_TRUE(IsValidNip(rs->text(0))) << rs->text(0);
    ++n;
  }
  EXPECT_GT(n, 20);
  auto pesel = db().query("select PESEL from KONTRAHENT where PESEL <> '' union all select PESEL from PRACOWNIK");
  while (pesel->next()) EXPECT_TRUE(IsValidPesel(pesel->text(0))) << pesel->text(0);
  for (const char* table : {"RACHUNEK_FIRMY", "RACHUNEK_KONTRAHENTA", "RACHUNEK_PRACOWNIKA"}) {
    auto acc = db().query(std::string("select LK, NUMER_RACHUNKU from ") + table);
    while (acc->next()) {
      const std::string number = acc->text(1);
      // A foreign account is kept whole, its country and check digits in front.
      if (number.size() > 4 && std::isalpha(static_cast<unsigned char>(number[0])))
        EXPECT_EQ(AccountCheckDigits(number.substr(4), number.substr(0, 2)), number.substr(2, 2)) << table << " " << number;
      else
        EXPECT_TRUE(IsValidIban("PL" + acc->text(0) + number)) << table << " " << number;
    }
  }
}

TEST_F(DemoData, CompanyAddressesAreValidFromDates) {
  // the seat on a day is the last address of kind S at or before it: the move of 1 April 2023
  auto seat = [&](int y, int m, int d) {
    return Value(db(), "select MIEJSCOWOSC from ADRESY_FIRMY where ID_FIRMY = 1 and RODZAJ = 'S' and DATA_OD <= " +
                           std::to_string(DateToDay(y, m, d)) + " order by DATA_OD desc");
  };
  EXPECT_EQ(seat(2020, 6, 1), "Gutowo Wielkie");
  EXPECT_EQ(seat(2023, 4, 1), "Września");
  EXPECT_EQ(seat(2014, 1, 1), "");
}

// The company's logo is a picture stored with the company, as bytes the printouts can show.
TEST_F(DemoData, CompanyLogoIsAStoredPicture) {
  auto rs = db().queryNative("select LOGO_OBRAZ, typeof(LOGO_OBRAZ), LOGO_PLIK from FIRMA where ID_FIRMY = 1");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), DemoCompanyLogo());
  EXPECT_EQ(rs->text(1), "blob");
  EXPECT_EQ(rs->text(2), "");
  EXPECT_TRUE(runtime::DecodesAsImage(rs->text(0)));
  EXPECT_EQ(rs->text(0).substr(1, 3), "PNG");
  EXPECT_FALSE(runtime::DecodesAsImage("PNG, ale nie obraz"));
}

TEST_F(DemoData, CatalogueHoldsEveryReportOfTheDispatchTables) {
  const int numbers[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
                         19,  20,  21,  22,  23,  24,  25,  26,  27,  34,  36,  45,  46,  47,  48,  49,  50,  52,
                         53,  54,  56,  57,  58,  59,  60,  61,  62,  65,  66,  101, 102, 103, 104, 105, 106, 107,
                         110, 111, 112, 113, 114, 115, 116, 117, 118, 121, 122, 123, 131, 151, 152, 153, 154, 155,
                         190, 490, 491, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 217, 301, 302, 303, 304,
                         310};
  for (int n : numbers)
    EXPECT_NE(Value(db(), "select NAZWA from RAPORT where ID_RAPORTU = " + std::to_string(n)), "") << n;
  // the places of call and the variants name reports of the catalogue
  EXPECT_EQ(Value(db(), "select count(*) from INTER_RAPORTMENU where ID_RAPORTU not in (select ID_RAPORTU from RAPORT)"), "0");
  EXPECT_EQ(Value(db(), "select count(*) from WARIANT where ID_RAPORTU not in (select ID_RAPORTU from RAPORT where WARIANTY = 1)"),
            "0");
}

TEST(DemoSteps, AStepOfAnotherComponentRunsWithItsOwnRandomGenerator) {
  // The step stays registered for the rest of the process: it only records what it saw.
  static int runs = 0, scale = 0;
  static std::uint64_t first = 0;
  static std::size_t users = 0;
  static long long contractors = 0;
  RegisterDemoStep("test: krok", [](DemoContext& d) {
    ++runs;
    first = d.random.next();
    scale = d.scale;
    users = d.userIds.size();
    contractors = d.contractorCount;
    d.connection.execute("insert into DRUKARKA (NAZWA) values ('Drukarka z kroku')");
  });
  auto a = Demo(30, 5);
  std::uint64_t seen = first;
  auto b = Demo(30, 5);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(first, seen);
  EXPECT_EQ(scale, 30);
  EXPECT_EQ(users, 3u);
  EXPECT_GT(contractors, 0);
  EXPECT_EQ(Value(*b, "select count(*) from DRUKARKA where NAZWA = 'Drukarka z kroku'"), "1");
}

}  // namespace
}  // namespace kv::productdb
