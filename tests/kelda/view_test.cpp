// Views on the demo database: joins with aliases, key orders, filters with bound names and
// globals, additional SQL conditions, and the SQL they send.
#include <algorithm>

#include "demo_database.h"
#include "platform/db/collation.h"

namespace kv::kelda {
namespace {

using Views = DemoDatabase;

std::string Sent(db::Connection& c, const std::string& part) {
  for (const auto& r : c.recorded())
    if (r.sent.find(part) != std::string::npos) return r.sent;
  return {};
}

TEST_F(Views, TradeDocumentWithItsContractorByABoundId) {
  std::string id = Value("select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where ID_KONTRAHENTA > 1");
  BindScope scope;
  double idDok = std::stod(id);
  BIND("id_dok_handl", &idDok);
  connection->setRecording(true);
  View v("DOKUMENT_HANDLOWY_RAP");
  v.OuterJoin("KONTRAHENT", "KON:ID_KONTRAHENTA = DOKHRAP:ID_KONTRAHENTA");
  v.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl");
  ASSERT_EQ(v.Send("QUICKSCAN=on"), 0);
  ASSERT_EQ(v.Open(), 0) << ERROR();
  ASSERT_EQ(v.Set(), 0);
  ASSERT_EQ(v.Next(), 0) << FILEERROR();
  EXPECT_EQ(RealToText(DOKHRAP.ID_DOKUMENTU_HANDLOWEGO), id);
  EXPECT_EQ(DOKHRAP.NUMER.str(), Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id));
  EXPECT_EQ(KON.NAZWA_PELNA.str(), Value("select k.NAZWA_PELNA from KONTRAHENT k join DOKUMENT_HANDLOWY d on "
                                         "d.ID_KONTRAHENTA = k.ID_KONTRAHENTA where d.ID_DOKUMENTU_HANDLOWEGO = " + id));
  EXPECT_EQ(v.Next(), kErrRecordNotAvailable);
  // the statement: the view as A, the contractor as B, the id bound
  std::string sql = Sent(*connection, "where (A.ID_DOKUMENTU_HANDLOWEGO = ?) order by");
  ASSERT_FALSE(sql.empty());
  EXPECT_NE(sql.find("from DOKUMENT_HANDLOWY_RAP A left outer join KONTRAHENT B on (B.ID_KONTRAHENTA = "
                     "A.ID_KONTRAHENTA) where (A.ID_DOKUMENTU_HANDLOWEGO = ?) order by A.ID_DOKUMENTU_HANDLOWEGO"),
            std::string::npos)
      << sql;
  EXPECT_EQ(v.Sql(), sql);
  bool bound = false;
  for (const auto& r : connection->recorded())
    if (r.sent == sql)
      for (const auto& p : r.params)
        if (auto* i = std::get_if<long long>(&p); i && std::to_string(*i) == id) bound = true;
  EXPECT_TRUE(bound);
  // rebinding takes effect when reading starts again
  idDok = -1;
  ASSERT_EQ(v.Set(), 0);
  EXPECT_EQ(v.Next(), kErrRecordNotAvailable);
}

TEST_F(Views, ContractorsWithTheirPayersAliasAndKeyOrder) {
  GLO.ID_FIRMY = 1;
  View v = View::Of<KONTRAHENT>();
  v.OuterJoin("KONTRAHENT3", "KON3:ID_KONTRAHENTA = KON:ID_PLATNIKA");
  v.SetOrder(KONTRAHENT_IDFIRMY_NAZWA);
  v.SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  ASSERT_EQ(v.Open(), 0) << ERROR();
  int rows = 0, withPayer = 0;
  std::string previous;
  while (v.Next() == 0) {
    ++rows;
    if (KON.ID_PLATNIKA > 0) {
      ++withPayer;
      EXPECT_EQ(KON3.ID_KONTRAHENTA, KON.ID_PLATNIKA);
      EXPECT_FALSE(KON3.NAZWA.empty());
    } else {
      EXPECT_EQ(KON3.ID_KONTRAHENTA, 0) << "no payer: the alias buffer is cleared";
      EXPECT_TRUE(KON3.NAZWA.empty());
    }
    previous = KON.NAZWA.str();
  }
  EXPECT_EQ(ERRORCODE(), kErrRecordNotAvailable);
  EXPECT_EQ(std::to_string(rows), Value("select count(*) from KONTRAHENT where ID_FIRMY = 1"));
  EXPECT_EQ(std::to_string(withPayer), Value("select count(*) from KONTRAHENT where ID_PLATNIKA > 0"));
  EXPECT_EQ(previous, Value("select NAZWA from KONTRAHENT where ID_FIRMY = 1 order by NAZWA desc, ID_KONTRAHENTA desc"));
  EXPECT_EQ(v.Records(), rows);
  // backwards from the end: the same rows in the other order
  ASSERT_EQ(v.Set(), 0);
  ASSERT_EQ(v.Previous(), 0);
  EXPECT_EQ(KON.NAZWA.str(), previous);
}

TEST_F(Views, CompoundFiltersTextOrderAndAdditionalSql) {
  View v("KONTRAHENT");
  v.SetOrder("-KON:MIEJSCOWOSC, +KON:NAZWA");
  v.SetFilter("(KON:ODBIORCA = 1 OR KON:DOSTAWCA = 1) AND NOT KON:ZABLOKOWANY AND KON:ID_KONTRAHENTA > 1");
  v.SetSqlFilter("+ A.ID_KONTRAHENTA in (select id from zaznaczone where uzycie = 120 and id_sesji = 1)");
  ASSERT_EQ(v.Open(), 0) << ERROR();
  std::vector<double> ids;
  while (v.Next() == 0) ids.push_back(KON.ID_KONTRAHENTA);
  std::vector<double> expected;
  auto rs = connection->query(
      "select ID_KONTRAHENTA from KONTRAHENT where (ODBIORCA = 1 or DOSTAWCA = 1) and ZABLOKOWANY = 0 and "
      "ID_KONTRAHENTA > 1 and ID_KONTRAHENTA in (select id from zaznaczone where uzycie = 120 and id_sesji = 1) "
      "order by MIEJSCOWOSC desc, NAZWA, ID_KONTRAHENTA");
  while (rs->next()) expected.push_back(std::stod(rs->text(0)));
  EXPECT_EQ(ids, expected);
  EXPECT_FALSE(ids.empty());
  // without "+" the SQL condition takes the filter's place
  v.SetSqlFilter("A.ID_KONTRAHENTA = 1");
  ASSERT_EQ(v.Set(), 0);
  ASSERT_EQ(v.Next(), 0);
  EXPECT_EQ(KON.NAZWA.str(), "Sprzedaż detaliczna");
}

TEST_F(Views, GlobalsInFilters) {
  GLO.ID_MAGAZYNU = 2;
  View v("MAGAZYN");
  v.SetFilter("MAG:ID_MAGAZYNU = GLO:ID_MAGAZYNU");
  ASSERT_EQ(v.Open(), 0);
  ASSERT_EQ(v.Next(), 0);
  EXPECT_EQ(MAG.NAZWA.str(), "Magazyn Kraków");
  EXPECT_EQ(v.Next(), kErrRecordNotAvailable);
}

TEST_F(Views, TicksOfAUserInTheOrderOfTicking) {
  GLO.ID_UZYTKOWNIKA = 1;
  BindScope scope;
  std::int32_t uzycie = 4;
  BIND("uzycie", &uzycie);
  View v("ZAZNACZONE");
  v.SetOrder(PK_ZAZNACZONE);
  v.SetFilter("ZAZ:UZYCIE = uzycie AND ZAZ:ID_SESJI = GLO:ID_UZYTKOWNIKA");
  ASSERT_EQ(v.Open(), 0) << ERROR();
  std::vector<double> ids;
  while (v.Next() == 0) ids.push_back(ZAZ.ID);
  // The demo's first five ticks, then the others in the order they were ticked.
  ASSERT_GE(ids.size(), 5u);
  EXPECT_EQ(std::vector<double>(ids.begin(), ids.begin() + 5), (std::vector<double>{1, 2, 3, 4, 5}));
  std::vector<double> inOrder;
  auto rs = connection->query("select ID from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1 order by ID_AUTO");
  while (rs->next()) inOrder.push_back(std::stod(rs->text(0)));
  EXPECT_EQ(ids, inOrder);
}

TEST_F(Views, FaultsOfAViewAreErrorsNeverDropped) {
  struct Case {
    const char* table;
    const char* join;
    const char* filter;
    const char* order;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"NIEMA", "", "", "", kErrBadRecordDeclaration, "Nieznana tabela widoku"},
      {"KONTRAHENT", "KRAJE", "", "", kErrInvalidFilter, "Złączenie tabeli KRAJE nie ma warunku"},
      {"KONTRAHENT", "KONTRAHENT", "", "", kErrBadRecordDeclaration, "dwa razy"},
      {"KONTRAHENT", "", "KON:NIEMA = 1", "", kErrInvalidFilter, "nie ma pola NIEMA"},
      {"KONTRAHENT", "", "DOKH:NUMER = 'x'", "", kErrInvalidFilter, "nie należy do widoku"},
      {"KONTRAHENT", "", "KON:NAZWA = 12", "", kErrInvalidFilter, "niezgodność typów"},
      {"KONTRAHENT", "", "KON:ID_FIRMY = niezwiazana", "", kErrInvalidFilter, "nieznana nazwa"},
      {"KONTRAHENT", "", "", "KON:NIEMA", kErrInvalidFilter, "Nieznane pole porządku"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.filter + c.order);
    View v(c.table);
    if (*c.join) v.InnerJoin(c.join, "");
    v.SetFilter(c.filter);
    if (*c.order) v.SetOrder(c.order);
    EXPECT_EQ(v.Open(), c.code);
    EXPECT_EQ(ERRORCODE(), c.code);
    EXPECT_NE(ERROR().find(c.says), std::string::npos) << ERROR();
    EXPECT_FALSE(v.IsOpen());
    EXPECT_EQ(v.Next(), kErrFileNotOpen);
  }
  EXPECT_GE(errors.errors().size(), 7u);  // all but the unknown table, which has no file manager
  // a driver string the driver does not know
  View v("KONTRAHENT");
  EXPECT_EQ(v.Send("BUFFER=10"), kErrBadRecordDeclaration);
  EXPECT_EQ(v.Send(" quickscan = OFF "), 0);
  // an additional condition the database refuses: the driver's error at Open
  v.SetSqlFilter("+ A.NIEMA_KOLUMNY = 1");
  EXPECT_EQ(v.Open(), kErrDriver);
  EXPECT_NE(FILEERROR().find("NIEMA_KOLUMNY"), std::string::npos) << FILEERROR();
}

// Counting the rows of a view while it is read leaves the reading where it was.
TEST_F(Views, RecordsDuringAReadingKeepsItsPlace) {
  View v = View::Of<KONTRAHENT>();
  ASSERT_EQ(v.Open(), 0) << ERROR();
  ASSERT_EQ(v.Set(), 0);
  std::vector<double> ids;
  while (v.Next() == 0) {
    ids.push_back(KON.ID_KONTRAHENTA);
    if (ids.size() == 2) {
      EXPECT_EQ(std::to_string(v.Records()), Value("select count(*) from KONTRAHENT"));
    }
    ASSERT_LE(ids.size(), 1000u) << "the reading started again";
  }
  EXPECT_EQ(std::to_string(ids.size()), Value("select count(*) from KONTRAHENT"));
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no row read twice";
}

// Decimal values bound by name compare as numbers, also with computed values and with the fields of
// an outer-joined table.
TEST_F(Views, BoundDecimalsCompareAsNumbers) {
  BindScope scope;
  Dec<15, 2> kwota = Decimal::Parse("100.50").value();
  BIND("kwota", &kwota);
  std::string expected = Value("select count(*) from DOKUMENT_HANDLOWY where WARTOSC_NETTO > 100.5");
  ASSERT_NE(expected, "0");
  for (const char* filter : {"DOKH:WARTOSC_NETTO > kwota", "DOKH:WARTOSC_NETTO * 1 > kwota", "kwota < DOKH:WARTOSC_NETTO + 0"}) {
    View v = View::Of<DOKUMENT_HANDLOWY>();
    v.SetFilter(filter);
    EXPECT_EQ(std::to_string(v.Records()), expected) << filter;
  }
}

}  // namespace
}  // namespace kv::kelda

namespace kv::kelda {
namespace {

// Reading from a place in the order: the values of the first order parts (a locator), or the
// place of a row read before or held in the buffers, in either direction.
TEST_F(Views, ReadingStartsAtAPlaceInTheOrder) {
  GLO.ID_FIRMY = 1;
  View v("KONTRAHENT");
  v.SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  v.SetOrder("-KON:NAZWA, -KON:ID_KONTRAHENTA");
  ASSERT_EQ(v.Open(), 0) << ERROR();
  // every name at or before "M" in the descending order, from its first
  Position at;
  at.values = {std::string("M")};
  at.inclusive = true;
  ASSERT_EQ(v.SetAt(at), 0);
  ASSERT_EQ(v.Next(), 0) << v.Sql();
  const std::string first = KON.NAZWA.str();
  EXPECT_LT(db::ComparePolish(first, "M"), 0);
  EXPECT_EQ(first, Value("select top 1 NAZWA from KONTRAHENT where ID_FIRMY = 1 and NAZWA <= 'M' order by NAZWA desc, "
                         "ID_KONTRAHENTA desc"));
  const Position place = *v.LastPosition();
  ASSERT_EQ(v.Next(), 0);
  const double second = KON.ID_KONTRAHENTA;
  // back from the second row's place: the first again
  Position back = *v.LastPosition();
  back.inclusive = false;
  ASSERT_EQ(v.SetAt(back), 0);
  ASSERT_EQ(v.Previous(), 0);
  EXPECT_EQ(KON.NAZWA.str(), first);
  // after the first row's place: the second
  ASSERT_EQ(v.SetAt(place), 0);
  ASSERT_EQ(v.Next(), 0);
  EXPECT_EQ(KON.ID_KONTRAHENTA, second);
  // the buffer's row (the second): its own place, inclusive
  std::optional<Position> buffer = v.BufferPosition();
  ASSERT_TRUE(buffer);
  buffer->inclusive = true;
  ASSERT_EQ(v.SetAt(*buffer), 0);
  ASSERT_EQ(v.Next(), 0);
  EXPECT_EQ(KON.ID_KONTRAHENTA, second);
  // the statement of every row: no place, the filter's values bound
  std::vector<db::Param> params;
  const std::string sql = v.Statement(params);
  EXPECT_NE(sql.find("where (A.ID_FIRMY = ?) order by A.NAZWA desc, A.ID_KONTRAHENTA desc"), std::string::npos) << sql;
  ASSERT_EQ(params.size(), 1u);
  v.Close();
}

}  // namespace
}  // namespace kv::kelda
