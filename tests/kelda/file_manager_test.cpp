// File managers on the demo database: fetch by key, reading in key order both ways, nearest at or
// before, writing, the error codes and the error manager.
#include "demo_database.h"

#include <thread>

namespace kv::kelda {
namespace {

using FileManagers = DemoDatabase;

TEST_F(FileManagers, FetchByKeyFillsTheBufferAndAMissingRowLeavesItAsItWas) {
  auto& k = Access<KONTRAHENT>();
  ASSERT_EQ(k.Open(), 0);
  KON.ID_KONTRAHENTA = 2;
  ASSERT_EQ(k.Fetch(PK_KONTRAHENT), 0);
  EXPECT_EQ(KON.NAZWA_PELNA.str(), Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 2"));
  EXPECT_EQ(ERRORCODE(), 0);
  KON.ID_KONTRAHENTA = 99999;
  EXPECT_EQ(k.Fetch(PK_KONTRAHENT), kErrRecordNotFound);
  EXPECT_EQ(ERRORCODE(), kErrRecordNotFound);
  EXPECT_EQ(KON.NAZWA_PELNA.str(), Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 2"));
  EXPECT_TRUE(errors.errors().empty()) << "no row is an answer, not a fault";
  // a key of another table is refused
  EXPECT_EQ(k.Fetch(PK_FIRMA), kErrBadRecordDeclaration);
  EXPECT_NE(ERROR().find("PK_FIRMA"), std::string::npos);
}

TEST_F(FileManagers, ClosedFileAnswers37AndKeepsTheBuffer) {
  KON.ID_KONTRAHENTA = 2;
  KON.NAZWA = "bez zmian";
  EXPECT_EQ(Access<KONTRAHENT>().Fetch(PK_KONTRAHENT), kErrFileNotOpen);
  EXPECT_EQ(KON.NAZWA.str(), "bez zmian");
  EXPECT_EQ(ERRORFILE(), "KONTRAHENT");
  ASSERT_EQ(errors.errors().size(), 1u);
  EXPECT_EQ(errors.errors()[0].code, kErrFileNotOpen);
  // Open counts: the file closes with the last Close
  auto& k = Access<KONTRAHENT>();
  k.Open();
  k.Open();
  k.Close();
  EXPECT_TRUE(k.IsOpen());
  k.Close();
  EXPECT_FALSE(k.IsOpen());
  EXPECT_EQ(k.Close(), kErrFileNotOpen);
}

TEST_F(FileManagers, ReadsInPolishOrderOfATextKeyBothWays) {
  auto& k = Access<KONTRAHENT>();
  ASSERT_EQ(k.Open(), 0);
  for (const char* name : {"Łódź", "Lublin", "łowicz", "Zabrze", "Żory", "Ostrów", "Ósemka", "zamość"}) {
    k.Clear();
    KON.ID_FIRMY = 77;
    KON.NAZWA = name;
    ASSERT_EQ(k.Insert(), 0) << name;
  }
  KON.ID_FIRMY = 77;
  KON.NAZWA = "";
  ASSERT_EQ(k.SetAt(KONTRAHENT_IDFIRMY_NAZWA), 0);
  std::vector<std::string> seen;
  while (k.Next() == 0 && KON.ID_FIRMY == 77) seen.push_back(KON.NAZWA.str());
  EXPECT_EQ(seen, (std::vector<std::string>{"Lublin", "łowicz", "Łódź", "Ostrów", "Ósemka", "Zabrze", "zamość", "Żory"}));
  EXPECT_EQ(ERRORCODE(), kErrRecordNotAvailable);  // company 77 is the last: the end of the file
  // from the end, Previous gives the last row again, then the ones before it
  ASSERT_EQ(k.Previous(), 0);
  EXPECT_EQ(KON.NAZWA.str(), "Żory");
  ASSERT_EQ(k.Previous(), 0);
  EXPECT_EQ(KON.NAZWA.str(), "zamość");
  // after a row, the other direction gives the row after it
  ASSERT_EQ(k.Next(), 0);
  EXPECT_EQ(KON.NAZWA.str(), "Żory");
  EXPECT_EQ(k.Next(), kErrRecordNotAvailable);
  EXPECT_EQ(k.Next(), kErrRecordNotAvailable);
  EXPECT_EQ(KON.NAZWA.str(), "Żory") << "the buffer stays as it was at the end";
  // Set: the whole order from its end
  ASSERT_EQ(k.Set(KONTRAHENT_IDFIRMY_NAZWA), 0);
  ASSERT_EQ(k.Previous(), 0);
  EXPECT_EQ(KON.NAZWA.str(), "Żory");
  ASSERT_EQ(k.Set(PK_KONTRAHENT), 0);
  ASSERT_EQ(k.Next(), 0);
  EXPECT_EQ(KON.ID_KONTRAHENTA, 1);
}

TEST_F(FileManagers, NearestAddressAtOrBeforeADate) {
  auto& a = Access<ADRESY_FIRMY>();
  ASSERT_EQ(a.Open(), 0);
  struct Case {
    DayNumber day;
    const char* town;
    const char* kind;
  };
  const Case cases[] = {
      {DateToDay(2020, 6, 1), "Gutowo Wielkie", "S"},
      {DateToDay(2023, 4, 1), "Września", "S"},  // valid from that very day
      {DateToDay(2023, 3, 31), "Gutowo Wielkie", "S"},
      {DateToDay(2024, 12, 1), "Września", "S"},
      // before the first seat: the row before is of another kind, which the caller tells apart
      {DateToDay(2014, 1, 1), "Poznań", "K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DayToIso(c.day));
    a.Clear();
    ADRFIR.ID_FIRMY = 1;
    ADRFIR.RODZAJ = "S";
    ADRFIR.DATA_OD = c.day;
    ASSERT_EQ(a.SetAt(ADRSYFIR_IDFIR_DATA), 0);
    ASSERT_EQ(a.Previous(), 0);
    EXPECT_EQ(ADRFIR.MIEJSCOWOSC.str(), c.town);
    EXPECT_EQ(ADRFIR.RODZAJ.str(), c.kind);
    if (std::string(c.kind) == "S") {
      EXPECT_LE(ADRFIR.DATA_OD, c.day);
    }
  }
  // the address valid from 1 September 2024 is found after its day
  ADRFIR.ID_FIRMY = 1;
  ADRFIR.RODZAJ = "S";
  ADRFIR.DATA_OD = DateToDay(2024, 9, 1);
  a.SetAt(ADRSYFIR_IDFIR_DATA);
  ASSERT_EQ(a.Previous(), 0);
  EXPECT_EQ(ADRFIR.ULICA.str(), "ul. Kaliska");
}

TEST_F(FileManagers, PositionsOfADocumentInKeyOrderOfAView) {
  std::string doc = Value("select max(ID_DOK_HANDLOWEGO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO");
  auto& p = Access<POZYCJA_KOREKTY>();
  ASSERT_EQ(p.Open(), 0);
  p.Clear();
  POZKOR.ID_DOK_HANDLOWEGO = std::stod(doc);
  ASSERT_EQ(p.SetAt(POZDOKMAG_IDDOKH_IHANDL), 0);
  std::vector<double> positions;
  while (p.Next() == 0 && RealToText(POZKOR.ID_DOK_HANDLOWEGO) == doc) positions.push_back(POZKOR.ID_POZ_DOK_MAG);
  std::vector<double> expected;
  auto rs = connection->query("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " + doc +
                              " order by ID_POZ_DOK_MAG");
  while (rs->next()) expected.push_back(std::stod(rs->text(0)));
  EXPECT_EQ(positions, expected);
  EXPECT_FALSE(positions.empty());
  EXPECT_FALSE(POZKOR.NAZWA.empty());
}

TEST_F(FileManagers, InsertUpdateDeleteAndDuplicateKeys) {
  auto& w = Access<WARIANT>();
  ASSERT_EQ(w.Open(), 0);
  w.Clear();
  WAR.ID_RAPORTU = 1;
  WAR.NAZWA = "Mój wariant";
  ASSERT_EQ(w.Insert(), 0);
  double id = WAR.ID_WARIANTU;
  EXPECT_GT(id, 0) << "numbered by the database";
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU = " + RealToText(id)), "Mój wariant");

  WAR.NAZWA = "Zmieniony";
  ASSERT_EQ(w.Update(), 0);
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU = " + RealToText(id)), "Zmieniony");

  // the alternate key is unique: the same name again for the report is a duplicate (40)
  w.Clear();
  WAR.ID_RAPORTU = 1;
  WAR.NAZWA = "zmieniony  ";
  EXPECT_EQ(w.Insert(), kErrDuplicateKey);
  EXPECT_EQ(errors.errors().back().code, kErrDuplicateKey);

  WAR.ID_WARIANTU = id;
  ASSERT_EQ(w.Fetch(PK_WARIANT), 0);
  ASSERT_EQ(w.Delete(), 0);
  EXPECT_EQ(Value("select count(*) from WARIANT where ID_WARIANTU = " + RealToText(id)), "0");
  EXPECT_EQ(w.Update(), kErrRecordNotAvailable) << "no current row after the delete";

  // the record of a key fetched by its alternate key
  WAR.ID_RAPORTU = 1;
  WAR.NAZWA = "standardowy";
  ASSERT_EQ(w.Fetch(AK_WARIANT_IDRAP_NAZW_WARIANT), 0);
  EXPECT_EQ(WAR.NAZWA.str(), "Standardowy");
  // a view is read only
  auto& v = Access<DOKUMENT_HANDLOWY_RAP>();
  ASSERT_EQ(v.Open(), 0);
  EXPECT_EQ(v.Insert(), kErrAccessDenied);
}

TEST_F(FileManagers, LongTextIsCutToTheFieldsCapacity) {
  auto& k = Access<KONTRAHENT>();
  ASSERT_EQ(k.Open(), 0);
  std::string longName(30, 'x');
  longName += "ąęółżźćńś ĄĘÓŁŻŹĆŃŚ 123456789";  // 59 characters
  k.Clear();
  KON.NAZWA = longName;
  EXPECT_EQ(utf8::Length(KON.NAZWA.str()), 50u);
  EXPECT_EQ(KON.NAZWA.str(), std::string(utf8::Left(longName, 50)));
  // a longer value in the database is cut when it is read
  connection->execute("update KONTRAHENT set NAZWA = ? where ID_KONTRAHENTA = 2", {longName});
  KON.ID_KONTRAHENTA = 2;
  ASSERT_EQ(k.Fetch(PK_KONTRAHENT), 0);
  EXPECT_EQ(KON.NAZWA.str(), std::string(utf8::Left(longName, 50)));
}

TEST_F(FileManagers, DriverErrorsAre90WithTheDriversText) {
  connection->executeNative("drop view PROGRAM_LOJAL_V");
  EXPECT_EQ(Access<PROGRAM_LOJAL_V>().Open(), kErrDriver);
  EXPECT_NE(FILEERROR().find("PROGRAM_LOJAL_V"), std::string::npos) << FILEERROR();
  EXPECT_EQ(ERRORFILE(), "PROGRAM_LOJAL_V");
  EXPECT_FALSE(Access<PROGRAM_LOJAL_V>().IsOpen());
  ASSERT_FALSE(errors.errors().empty());
  EXPECT_EQ(errors.errors().back().code, kErrDriver);
  // no connection: a driver error too, with a clear text
  db::SetDefaultConnection(nullptr);
  EXPECT_EQ(Access<FIRMA>().Open(), kErrDriver);
  EXPECT_NE(FILEERROR().find("Brak połączenia"), std::string::npos);
  EXPECT_EQ(Access<FIRMA>().Records(), -1);
}

TEST_F(FileManagers, EachThreadHasItsOwnBuffersAndFiles) {
  ASSERT_EQ(Access<KONTRAHENT>().Open(), 0);
  KON.ID_KONTRAHENTA = 2;
  ASSERT_EQ(Access<KONTRAHENT>().Fetch(PK_KONTRAHENT), 0);
  std::string mine = KON.NAZWA.str();
  std::string theirs;
  int closed = -1, fetched = -1;
  std::thread other([&] {
    closed = Access<KONTRAHENT>().IsOpen() ? 1 : 0;  // its own file manager: not open yet
    Access<KONTRAHENT>().Open();
    KON.ID_KONTRAHENTA = 3;
    fetched = Access<KONTRAHENT>().Fetch(PK_KONTRAHENT);
    theirs = KON.NAZWA.str();
    KELDA_KILL();
  });
  other.join();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(fetched, 0);
  EXPECT_EQ(theirs, Value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = 3"));
  EXPECT_EQ(KON.NAZWA.str(), mine);
  EXPECT_EQ(KON.ID_KONTRAHENTA, 2);
}

TEST_F(FileManagers, RecordsCountsTheTable) {
  EXPECT_EQ(Access<RAPORT>().Records(), std::stoll(Value("select count(*) from RAPORT")));
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(FileManagers, FieldsAndGlobalsByName) {
  EXPECT_EQ(SetField("KON:NAZWA", kv::Value("Firma")), "");
  EXPECT_EQ(KON.NAZWA.str(), "Firma");
  EXPECT_EQ(GetField("kon:nazwa")->toText(), "Firma");
  EXPECT_NE(SetField("KON:ID_FIRMY", kv::Value("abc")).find("nie jest liczbą"), std::string::npos);
  EXPECT_NE(SetField("KON:NIEMA", kv::Value(1)), "");
}

TEST_F(FileManagers, KillClosesTheThreadsFilesAndDetachesTheErrorManager) {
  ASSERT_EQ(Access<RAPORT>().Open(), 0);
  KELDA_KILL();
  EXPECT_FALSE(Access<RAPORT>().IsOpen());
  EXPECT_EQ(Access<RAPORT>().Fetch(PK_RAPORT), kErrFileNotOpen);
  EXPECT_TRUE(errors.errors().empty());
}

}  // namespace
}  // namespace kv::kelda
