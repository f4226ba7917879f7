// A view read by its key (kv_keyed_view): the view's rows whatever the statement asks, and for a
// statement that gives the key (also through a join) only the key's rows computed.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/db/connection.h"
#include "platform/db/standins.h"

namespace kv::db {
namespace {

// How many groups the computing view has computed: its select calls this for every group.
std::atomic<long long> gGrup = 0;

const bool kLicznik = StandIns().define(ScalarFunction{
    .name = "T_Func_LiczGrupe", .parameters = {"x"}, .returns = "", .native = [](StandInContext&, const std::vector<SqlValue>& a) {
      ++gGrup;
      return a[0];
    }});

std::vector<std::string> Rows(Connection& c, std::string_view sql) {
  std::vector<std::string> out;
  auto rs = c.queryNative(sql);
  while (rs->next()) {
    std::string line;
    for (int i = 0; i < rs->columnCount(); ++i) line += (i ? "|" : "") + rs->text(i);
    out.push_back(line);
  }
  return out;
}

class KeyedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c = OpenSqlite(":memory:", true);
    // Documents 1..200, each with positions at two codes; the computing view groups them and adds
    // a second arm, as the VAT entries do.
    c->executeNative(
        "create table dok(id real primary key, typ varchar(3) collate PL);"
        "create table poz(id integer primary key, id_dok real, kod varchar(3) collate PL, netto decimal(15,2));"
        "create index poz_dok on poz(id_dok);"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
        "insert into dok select i, case when i % 2 = 0 then 's' else 'z' end from n;"
        "insert into poz(id_dok, kod, netto) select id, '23', id * 1.5 from dok;"
        "insert into poz(id_dok, kod, netto) select id, '8', id from dok;"
        "insert into poz(id_dok, kod, netto) select id, '8', 0.25 from dok where id % 3 = 0;"
        "create view zapisy_wyliczenie as "
        "  select p.id_dok, p.kod, T_Func_LiczGrupe(sum(p.netto)) as netto, d.typ from poz p "
        "  join dok d on d.id = p.id_dok group by p.id_dok, p.kod "
        "  union all select d.id, '--', 0, d.typ from dok d where d.id = 7;"
        "create virtual table zapisy_wg_klucza using kv_keyed_view(zapisy_wyliczenie, id_dok);"
        "create view zapisy as select id_dok, kod, netto, typ from zapisy_wg_klucza;");
  }

  long long Grupy(std::string_view sql, std::vector<std::string>* rows = nullptr) {
    gGrup = 0;
    auto r = Rows(*c, sql);
    if (rows) *rows = r;
    return gGrup;
  }

  std::unique_ptr<Connection> c;
};

TEST_F(KeyedViewTest, GivesTheViewsRowsWhateverTheStatementAsks) {
  const char* pary[][2] = {
      {"select * from zapisy order by id_dok, kod", "select * from zapisy_wyliczenie order by id_dok, kod"},
      {"select * from zapisy where id_dok = 7 order by kod", "select * from zapisy_wyliczenie where id_dok = 7 order by kod"},
      {"select * from zapisy where id_dok in (3, 4, 999) order by id_dok, kod",
       "select * from zapisy_wyliczenie where id_dok in (3, 4, 999) order by id_dok, kod"},
      {"select d.id, z.kod, z.netto from dok d join zapisy z on z.id_dok = d.id where d.id between 10 and 20 "
       "order by 1, 2",
       "select d.id, z.kod, z.netto from dok d join zapisy_wyliczenie z on z.id_dok = d.id where d.id between 10 "
       "and 20 order by 1, 2"},
      {"select d.id, z.kod from dok d left join zapisy z on z.id_dok = d.id and z.kod = '--' where d.id < 9 order by 1",
       "select d.id, z.kod from dok d left join zapisy_wyliczenie z on z.id_dok = d.id and z.kod = '--' where d.id < 9 "
       "order by 1"},
      {"select kod, count(1), sum(netto) from zapisy z join dok d on d.id = z.id_dok where d.typ = 'Z' group by kod",
       "select kod, count(1), sum(netto) from zapisy_wyliczenie z join dok d on d.id = z.id_dok where d.typ = 'Z' "
       "group by kod"},
  };
  for (const auto& p : pary) {
    const auto oczekiwane = Rows(*c, p[1]);
    EXPECT_FALSE(oczekiwane.empty()) << p[1];
    EXPECT_EQ(Rows(*c, p[0]), oczekiwane) << p[0];
  }
  // The values as the view gives them; a text column compares as PL (letter case ignored).
  EXPECT_EQ(Rows(*c, "select netto from zapisy where id_dok = 2 and kod = '8'"), std::vector<std::string>{"2"});
  EXPECT_EQ(Rows(*c, "select count(*) from zapisy where typ = 'S'"), std::vector<std::string>{"200"});
}

TEST_F(KeyedViewTest, AJoinByTheKeyComputesOnlyTheKeysGroups) {
  std::vector<std::string> rows;
  EXPECT_EQ(Grupy("select * from zapisy_wyliczenie z join dok d on d.id = z.id_dok where d.id between 10 and 12",
                  &rows),
            400);  // the plain view: every group of the table
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(Grupy("select * from zapisy z join dok d on d.id = z.id_dok where d.id between 10 and 12", &rows), 6);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(Grupy("select * from zapisy where id_dok = 9"), 2);
  EXPECT_EQ(Grupy("select * from zapisy"), 400);  // no key: the whole view
  // A second cursor of the same table while the first is open (a self-join).
  EXPECT_EQ(Rows(*c, "select count(*) from zapisy a join zapisy b on b.id_dok = a.id_dok + 1 where a.id_dok < 5"),
            std::vector<std::string>{"16"});
}

TEST_F(KeyedViewTest, RefusesAViewWithoutTheKeyAndReportsTheViewsErrors) {
  auto blad = [&](std::string_view sql) -> std::string {
    try {
      Rows(*c, sql);
    } catch (const DbError& e) {
      return e.what();
    }
    return "<no error>";
  };
  auto bladTworzenia = [&](std::string_view sql) -> std::string {
    try {
      c->executeNative(sql);
    } catch (const DbError& e) {
      return e.what();
    }
    return "<no error>";
  };
  EXPECT_NE(bladTworzenia("create virtual table x using kv_keyed_view(zapisy_wyliczenie, brak)").find("brak"), std::string::npos);
  EXPECT_NE(bladTworzenia("create virtual table y using kv_keyed_view(nie_ma_widoku, id)").find("nie_ma_widoku"),
            std::string::npos);
  // The computing view fails while it is read: the statement fails with its error.
  c->executeNative("drop view zapisy; drop table zapisy_wg_klucza; drop view zapisy_wyliczenie;"
                   "create view zapisy_wyliczenie as select id_dok, abs(-9223372036854775807 - id) as zle from poz;"
                   "create virtual table zapisy_wg_klucza using kv_keyed_view(zapisy_wyliczenie, id_dok);");
  EXPECT_NE(blad("select * from zapisy_wg_klucza where id_dok = 1").find("overflow"), std::string::npos);
}

}  // namespace
}  // namespace kv::db
