// The schema made from the definitions: every table and view exists with the columns its record
// has, text compares as the product's server compares it, keys become indexes.
#include <gtest/gtest.h>

#include <set>

#include "db/schema.h"
#include "platform/db/connection.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/names.h"

namespace kv::productdb {
namespace {

// Gives every test its own in-memory database with the schema and no rows, so a test may count
// rows or expect ids from 1 without cleaning up after another.
class Schema : public ::testing::Test {
 protected:
  void SetUp() override {
    db = db::OpenSqlite(":memory:", true);
    CreateSchema(*db);
  }
  std::unique_ptr<db::Connection> db;
};

// Returns one column of all rows as text, in the order the query yields them; no rows give an
// empty vector. A comparison of several values therefore needs an "order by" in the query.
std::vector<std::string> Column(db::Connection& c, const std::string& sql, int column = 0) {
  std::vector<std::string> out;
  auto rs = c.query(sql);
  while (rs->next()) out.push_back(rs->text(column));
  return out;
}

TEST_F(Schema, EveryTableAndViewHasTheColumnsOfItsRecord) {
  for (int i = 0; i < kelda::kTableCount; ++i) {
    const kelda::TableDef& t = kelda::Tables()[i];
    // An alias gets no table of its own (CreateStatements returns "" for KONTRAHENT3 below), so
    // selecting from its name would fail.
    if (t.kind == kelda::TableKind::Alias) continue;
    SCOPED_TRACE(t.name);
    std::vector<std::string> columns;
    // The false condition returns no rows but still reports the column names, which is all that is
    // needed here.
    auto rs = db->query(std::string("select * from ") + t.name + " where 1 = 0");
    for (int c = 0; c < rs->columnCount(); ++c) columns.push_back(kelda::UpperName(rs->columnName(c)));
    std::vector<std::string> fields;
    for (int f = 0; f < t.fieldCount; ++f) fields.push_back(t.fields[f].name);
    // Comparing vectors checks the order as well as the names: a column added, missing or moved
    // against the record's fields fails.
    EXPECT_EQ(columns, fields);
  }
}

TEST_F(Schema, KeysBecomeIndexesAndAliasesNoTables) {
  std::set<std::string> indexes;
  for (const auto& n : Column(*db, "select name from sqlite_master where type = 'index'")) indexes.insert(kelda::UpperName(n));
  for (const char* key : {"KONTRAHENT_IDFIRMY_NAZWA", "ADRSYFIR_IDFIR_DATA", "AK_WARIANT_IDRAP_NAZW_WARIANT",
                          "CENA_IDFIR_IDCENY", "ZAZNACZONE_UZYCIE_SESJA_ID"})
    EXPECT_TRUE(indexes.count(key)) << key;
  // The query does not filter by type, so a view or an index of that name would fail this as well
  // as a table.
  EXPECT_TRUE(Column(*db, "select name from sqlite_master where name = 'KONTRAHENT3'").empty());
}

TEST_F(Schema, TextComparesWithoutCaseAndTrailingBlanksInPolishOrder) {
  // The names differ in case and in Polish letters so that the order tells the rules apart. Ó is a
  // letter after O, not an accented O: "Ostrów" precedes "Ósemka" although "se" sorts before "st",
  // and "łowicz" precedes "Łódź" although d sorts before w. Case decides nothing here, so "Zabrze"
  // comes before "zamość".
  for (const char* name : {"Łódź", "Lublin", "łowicz", "Zabrze", "Żory", "Ostrów", "Ósemka", "zamość"})
    db->execute("insert into KONTRAHENT (ID_FIRMY, NAZWA) values (1, ?)", {std::string(name)});
  EXPECT_EQ(Column(*db, "select count(*) from KONTRAHENT where NAZWA = 'ŁÓDŹ   '"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(*db, "select NAZWA from KONTRAHENT order by NAZWA", 0),
            (std::vector<std::string>{"Lublin", "łowicz", "Łódź", "Ostrów", "Ósemka", "Zabrze", "zamość", "Żory"}));
}

TEST_F(Schema, SingleNumericPrimaryKeyIsNumberedByTheDatabase) {
  // ID_WARIANTU is left out on purpose: the database fills it in, 1 and 2 in an empty table. The
  // name 'A' is met again below as 'a ', which the unique key must treat as equal, since it
  // compares text without case and trailing blanks.
  db->execute("insert into WARIANT (ID_RAPORTU, NAZWA) values (1, 'A')");
  db->execute("insert into WARIANT (ID_RAPORTU, NAZWA) values (1, 'B')");
  EXPECT_EQ(Column(*db, "select ID_WARIANTU from WARIANT order by ID_WARIANTU"), (std::vector<std::string>{"1", "2"}));
  // the alternate key is unique: the same name twice for one report is refused
  EXPECT_THROW(db->execute("insert into WARIANT (ID_RAPORTU, NAZWA) values (1, 'a ')"), db::DbError);
  // a composite primary key refuses a second row of the same values
  db->execute("insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, ID_RAPORTU) values (1, 5)");
  EXPECT_THROW(db->execute("insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, ID_RAPORTU) values (1, 5)"),
               db::DbError);
}

// Omitted columns must read as blank values of their type. The amount comes back as "0.0000", with
// the four places of its DECIMAL(15,4), while the flag is a plain "0".
TEST_F(Schema, ColumnsOmittedOnInsertAreZeroOrEmpty) {
  db->execute("insert into KONTRAHENT (NAZWA) values ('X')");
  EXPECT_EQ(Column(*db, "select ZABLOKOWANY, NIP, LIMIT_KUPIECKI from KONTRAHENT")[0], "0");
  EXPECT_EQ(Column(*db, "select NIP from KONTRAHENT")[0], "");
  EXPECT_EQ(Column(*db, "select LIMIT_KUPIECKI from KONTRAHENT")[0], "0.0000");
}

TEST(SchemaText, EveryImportedTableHasADefinition) {
  // the tables and views whose file managers the library's start-up attaches its error manager to
  const char* imported[] = {"MIEJSCE_DOSTAWY", "SUL_LISTA_OBIEKTOW", "DOKUMENT_HANDLOWY_RAP", "PRZECENA", "KOSZT_DOK_HANDL", "ANALIZA_PLYNNOSCI_POZ", "OPIS_DOK_POZ_FIN", "DRUKARKA", "CENA_ARTYKULU_V", "FORMA_PLATNOSCI", "FORMULA_RAPORTU", "DEFINICJA_POLA_KREATORA", "DOKUMENT_MAGAZYNOWY_RAP", "PARAMETRY_RAPORTU", "POLEKREATORA", "VAX2", "ROZRACHUNEK", "ZAMOWIENIA_ARTYKULU_V", "ZLECENIE_PRODUKCYJNE", "KOREKTA_DOK_HANDL_V", "ECR", "REM_ARTYKUL", "PRACOWNIK", "NUMERACJA", "TABELA_ODSETEK", "RACHUNEK_PRACOWNIKA", "RACHUNEK_KONTRAHENTA", "VAX", "RACHUNEK_FIRMY", "KASY_FIRMY", "KLASYFIKACJA_KONTRAHENTA", "TYP_DOKUMENTU_HANDLOWEGO", "NAGLOWEKKONFIG", "INTER_RAPORT_UZYTKOWNIK", "RAPORT", "INTER_RAPORTMENU", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO_V", "RAPORT_KAS_BANK", "ADRESY_FIRMY", "TYP_DOKUMENTU_MAGAZYNOWEGO", "INTERMAGAZYNGRUPA", "KONTAKT", "WOJEWODZTWO", "DOKUMENT_HANDLOWY", "FIRMA", "INTER_FIN_ROZRACH", "ARTYKUL", "KATEGORIA_ARTYKULU", "UZYTKOWNIK", "WALUTY", "MAGAZYN", "CENA", "POZYCJAKONFIG", "REM_ARTYKUL_V", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ZAMOWIENIE_V", "INTERFIRMAPOZYCJA", "GRUPA_KONTRAHENTA", "ADRESY_PRACOWNIKA", "WARIANT", "SERWIS_URZADZENIE", "SERWIS_ZLECENIE_V", "SERWIS_POZYCJA_KOSZTORYSU_V", "KONTRAHENT", "BANKI", "DOKUMENT_FINANSOWY", "TYP_DOKUMENTU_FINANSOWEGO", "DOKUMENT_MAGAZYNOWY", "URZEDY", "UZYTKOWNIKGRUPY", "RACHUNEK_URZEDU", "GRUPAUZYTKOWNIKOW", "KRAJE", "TAVRO_DZIENNIK_KONTROLI", "POZYCJA_ZAMOWIENIA_V", "ZLECENIE_PRODUKCYJNE_RAP", "POZYCJA_KOREKTY", "VAX1", "KONTRAHENT3", "DOKUMENT_MAGAZYNOWY_RAP_OLD", "MAGAZYN1", "KONTRAHENT1"};
  // A name may be defined in either of two places, as a table or as a result file; one hit is
  // enough, and a failure prints the name that has neither.
  for (const char* name : imported)
    EXPECT_TRUE(kelda::FindTable(name) || kelda::FindResultFile(name)) << name;
}

TEST(SchemaText, ColumnTypesOfTheDeclaredTypes) {
  const kelda::TableDef& k = kelda::TableFor<kelda::KONTRAHENT>();
  // findField gives an index into the fields, so the names passed here must be ones the definition
  // holds.
  auto type = [&](const char* f) { return ColumnType(k.fields[k.findField(f)]); };
  EXPECT_EQ(type("NAZWA"), "VARCHAR(50) COLLATE PL");  // CSTRING(51) holds 50 characters
  EXPECT_EQ(type("LIMIT_KUPIECKI"), "DECIMAL(15,4)");
  EXPECT_EQ(type("ZABLOKOWANY"), "TINYINT");
  EXPECT_EQ(type("KOD_KONTRAHENTA"), "INTEGER");
  // The type follows the field's declaration and not its name: this ID_ column is REAL while other
  // keys are INTEGER.
  EXPECT_EQ(type("ID_PLATNIKA"), "REAL");
  // SQLite numbers rows by itself only for a column declared exactly INTEGER PRIMARY KEY; another
  // integer type name would leave omitted ids unfilled.
  EXPECT_NE(CreateStatements(k).find("ID_KONTRAHENTA INTEGER PRIMARY KEY"), std::string::npos);
  EXPECT_EQ(CreateStatements(kelda::TableFor<kelda::KONTRAHENT3>()), "");
  const kelda::TableDef& f = kelda::TableFor<kelda::FIRMA>();
  EXPECT_EQ(ColumnType(f.fields[f.findField("LOGO_OBRAZ")]), "BLOB");
  EXPECT_NE(CreateStatements(f).find("LOGO_OBRAZ BLOB DEFAULT x''"), std::string::npos);
}

}  // namespace
}  // namespace kv::productdb
