// The VAT table of a trade document (INTER_DOKH_VAT_V) computes each rate's VAT from the sums of
// the rate's positions, never from the positions' own VAT: documents whose positions' VAT summed
// differs from the rule, and every document of a large demo database, its totals included.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "db/demo/demo.h"
#include "db/productdb.h"
#include "db/schema.h"
#include "platform/db/connection.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {
namespace {

Decimal D(const std::string& text) { return Decimal::Parse(text).value_or(Decimal(-999999)); }
// An amount as text with two places, to compare and to show.
std::string A(const std::string& text) { return D(text).rounded(2).toString(2); }
std::string A(const Decimal& d) { return d.rounded(2).toString(2); }

std::string Value(db::Connection& c, const std::string& sql) {
  auto rs = c.query(sql);
  return rs->next() ? rs->text(0) : std::string();
}

struct Position {
  const char* code;
  const char *net, *gross, *netCur, *grossCur;
};
struct Line {
  const char* code;
  const char *net, *vat, *netCur, *vatCur;
};

class VatTable : public ::testing::Test {
 protected:
  void SetUp() override {
    db = db::OpenSqlite(":memory:", true);
    CreateSchema(*db);
    for (const auto& [code, rate] : std::vector<std::pair<const char*, const char*>>{
             {"23", "23"}, {"8", "8"}, {"5", "5"}, {"0", "0"}, {"zw", "0"}, {"--", "0"}})
      db->execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values (?, ?, ?, 1)",
                  {std::string(code), std::string(rate), std::string(code)});
  }
  // A document priced "Netto" or "Brutto", in PLN (rate of exchange "") or in EUR at that rate.
  void Document(long long id, const char* pricing, const char* exchange, const std::vector<Position>& positions) {
    const std::string rate = *exchange ? exchange : "0";
    db->execute("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, OBLICZANIE_WG_CEN, DOK_WAL, SYM_WAL, "
                "PRZELICZNIK_WAL) values (?, ?, ?, ?, ?)",
                {id, std::string(pricing), *exchange ? 1LL : 0LL, std::string(*exchange ? "EUR" : ""), rate});
    for (const auto& p : positions)
      db->execute("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_DOK_HANDLOWEGO, KOD_VAT, WARTOSC_NETTO, "
                  "WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL) values (?, ?, ?, ?, ?, ?)",
                  {id, std::string(p.code), std::string(p.net), std::string(p.gross), std::string(p.netCur),
                   std::string(p.grossCur)});
  }
  std::unique_ptr<db::Connection> db;
};

TEST_F(VatTable, EachRateFromTheSumsOfItsPositions) {
  struct Case {
    const char* what;
    const char* pricing;
    const char* exchange;
    std::vector<Position> positions;
    std::vector<Line> lines;  // from the highest rate
  };
  const std::vector<Case> cases = {
      // Three positions of 0,10 with 0,02 VAT each: 0,06 summed, 0,30 × 23 % = 0,069 by the rule.
      {"netto",
       "Netto",
       "",
       {{"23", "0.10", "0.12", "0", "0"}, {"23", "0.10", "0.12", "0", "0"}, {"23", "0.10", "0.12", "0", "0"},
        {"5", "0.50", "0.53", "0", "0"}},
       {{"23", "0.30", "0.07", "0.00", "0.00"}, {"5", "0.50", "0.03", "0.00", "0.00"}}},  // 0,025: half away from 0
      // Gross 1,00 holds 0,19 VAT: 0,57 summed, 3,00 × 23 / 123 = 0,561 by the rule; 2,00 × 8 / 108 = 0,148.
      {"brutto",
       "Brutto",
       "",
       {{"23", "0.81", "1.00", "0", "0"}, {"23", "0.81", "1.00", "0", "0"}, {"23", "0.81", "1.00", "0", "0"},
        {"8", "0.93", "1.00", "0", "0"}, {"8", "0.93", "1.00", "0", "0"}, {"zw", "4.00", "4.00", "0", "0"}},
       {{"23", "2.44", "0.56", "0.00", "0.00"}, {"8", "1.85", "0.15", "0.00", "0.00"},
        {"zw", "4.00", "0.00", "0.00", "0.00"}}},
      // In euro: the currency columns by the rule in the currency; the złoty from the currency net at
      // the document's rate, 0,30 × 4,3012 = 1,29 and 1,29 × 23 % = 0,2967.
      {"euro",
       "Netto",
       "4.3012",
       {{"23", "0.43", "0.52", "0.10", "0.12"}, {"23", "0.43", "0.52", "0.10", "0.12"},
        {"23", "0.43", "0.52", "0.10", "0.12"}, {"0", "10.00", "10.00", "2.32", "2.32"}},
       {{"23", "1.29", "0.30", "0.30", "0.07"}, {"0", "9.98", "0.00", "2.32", "0.00"}}},
      // A correction gives back: the same rule, half away from zero below zero too.
      {"korekta",
       "Netto",
       "",
       {{"5", "-0.50", "-0.53", "0", "0"}, {"23", "-0.10", "-0.12", "0", "0"}, {"23", "-0.10", "-0.12", "0", "0"}},
       {{"23", "-0.20", "-0.05", "0.00", "0.00"}, {"5", "-0.50", "-0.03", "0.00", "0.00"}}},
  };
  long long id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document(id, c.pricing, c.exchange, c.positions);
    auto rs = db->query("select v.KOD_VAT, v.NETTO, v.VAT, v.NETTO_WAL, v.VAT_WAL from INTER_DOKH_VAT_V v join "
                        "STAWKA_VAT s on s.KOD_VAT = v.KOD_VAT where v.ID_DOKUMENTU_HANDLOWEGO = " +
                        std::to_string(id) + " order by s.STAWKA desc, v.KOD_VAT");
    std::size_t n = 0;
    while (rs->next()) {
      ASSERT_LT(n, c.lines.size());
      const Line& l = c.lines[n++];
      EXPECT_EQ(rs->text(0), l.code);
      EXPECT_EQ(A(rs->text(1)), A(l.net)) << l.code;
      EXPECT_EQ(A(rs->text(2)), A(l.vat)) << l.code;
      EXPECT_EQ(A(rs->text(3)), A(l.netCur)) << l.code;
      EXPECT_EQ(A(rs->text(4)), A(l.vatCur)) << l.code;
    }
    EXPECT_EQ(n, c.lines.size());
    ++id;
  }
}

// Every rate line of every document of the demo database obeys the rule, and each document's own
// totals, its receivable and its warehouse document agree with its VAT table to the grosz.
TEST(DemoVatTables, EveryRateLineObeysTheRuleAndTheTotalsAgree) {
  auto c = db::OpenSqlite(":memory:", true);
  CreateSchema(*c);
  GenerateDemo(*c, 2000, kDefaultSeed);
  const Decimal hundred(100);
  // The sums of each rate's positions and additional costs with VAT effect (in the document's
  // currency; those stated in PLN of a currency document apart), and what the rule makes of them.
  std::map<std::pair<std::string, std::string>, std::tuple<Decimal, Decimal, Decimal, Decimal>> expected;
  auto sums = c->query(
      "select p.ID_DOK_HANDLOWEGO, p.KOD_VAT, isnull(s.STAWKA, 0), d.OBLICZANIE_WG_CEN, d.DOK_WAL, d.PRZELICZNIK_WAL, "
      "sum(p.WARTOSC_NETTO), sum(p.WARTOSC_BRUTTO), sum(p.WARTOSC_NETTO_WAL), sum(p.WARTOSC_BRUTTO_WAL), sum(p.W_PLN) "
      "from (select ID_DOK_HANDLOWEGO, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, "
      "0 as W_PLN from POZYCJA_DOKUMENTU_MAGAZYNOWEGO union all select k.ID_DOKUMENTU_HANDLOWEGO, k.KOD_VAT, "
      "k.WARTOSC_NETTO, k.WARTOSC_BRUTTO, case when e.KOSZTY_W_PLN = 1 or e.DOK_WAL <> 1 then 0 else k.WARTOSC_NETTO end, "
      "case when e.KOSZTY_W_PLN = 1 or e.DOK_WAL <> 1 then 0 else k.WARTOSC_BRUTTO end, "
      "case when e.KOSZTY_W_PLN = 1 and e.DOK_WAL = 1 then k.WARTOSC_NETTO else 0 end from KOSZT_DOK_HANDL k "
      "join DOKUMENT_HANDLOWY e on e.ID_DOKUMENTU_HANDLOWEGO = k.ID_DOKUMENTU_HANDLOWEGO where k.BEZ_WPLYWU_NA_VAT = 0) p "
      "join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO "
      "left join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT group by p.ID_DOK_HANDLOWEGO, p.KOD_VAT");
  std::size_t currencyLines = 0, grossLines = 0;
  while (sums->next()) {
    const Decimal rate = D(sums->text(2));
    const bool net = sums->text(3) == "Netto";
    const Decimal exchange = sums->text(4) == "1" ? D(sums->text(5)) : Decimal(0);
    auto split = [&](const Decimal& n, const Decimal& g) {
      const Decimal vat = net ? (n.rounded(2) * rate / hundred).rounded(2)
                              : (g.rounded(2) * rate / (hundred + rate)).rounded(2);
      return std::make_pair(net ? n.rounded(2) : g.rounded(2) - vat, vat);
    };
    auto [netPln, vatPln] = split(D(sums->text(6)), D(sums->text(7)));
    const auto [netCur, vatCur] = split(D(sums->text(8)), D(sums->text(9)));
    if (exchange > Decimal(0)) {
      netPln = (netCur * exchange).rounded(2) + D(sums->text(10));
      vatPln = (netPln * rate / hundred).rounded(2);
      ++currencyLines;
    }
    grossLines += net ? 0 : 1;
    expected[{sums->text(0), sums->text(1)}] = {netPln, vatPln, netCur, vatCur};
  }
  EXPECT_GT(currencyLines, 10u);
  EXPECT_GT(grossLines, 100u);
  auto lines = c->query("select ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL from INTER_DOKH_VAT_V");
  std::size_t seen = 0;
  while (lines->next()) {
    const auto key = std::make_pair(lines->text(0), lines->text(1));
    ASSERT_TRUE(expected.count(key)) << key.first << " " << key.second;
    const auto& [n, v, nc, vc] = expected[key];
    EXPECT_EQ(A(lines->text(2)), A(n)) << key.first << " " << key.second;
    EXPECT_EQ(A(lines->text(3)), A(v)) << key.first << " " << key.second;
    EXPECT_EQ(A(lines->text(4)), A(nc)) << key.first << " " << key.second;
    EXPECT_EQ(A(lines->text(5)), A(vc)) << key.first << " " << key.second;
    ++seen;
  }
  EXPECT_EQ(seen, expected.size());

  // The document's totals are its VAT table's, to the grosz.
  EXPECT_EQ(Value(*c,
                  "select count(*) from DOKUMENT_HANDLOWY d join (select ID_DOKUMENTU_HANDLOWEGO, sum(NETTO) n, "
                  "sum(NETTO + VAT) b, sum(NETTO_WAL) nw, sum(NETTO_WAL + VAT_WAL) bw from INTER_DOKH_VAT_V group by "
                  "ID_DOKUMENTU_HANDLOWEGO) t on t.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
                  "where abs(d.WARTOSC_NETTO - t.n) > 0.001 or abs(d.WARTOSC_BRUTTO - t.b) > 0.001 "
                  "or abs(d.WARTOSC_NETTO_WAL - t.nw) > 0.001 or abs(d.WARTOSC_BRUTTO_WAL - t.bw) > 0.001 "
                  "or abs(d.BRUTTO_NALEZNE - t.b) > 0.001 or abs(d.BRUTTO_NALEZNE_WAL - t.bw) > 0.001"),
            "0");
  // What its warehouse documents hold (one, or together the several it invoices or a collective
  // correction corrects), and the receivable (but those of an advance chain, which settle the advance and the rest).
  EXPECT_EQ(Value(*c,
                  "select count(*) from DOKUMENT_HANDLOWY d join (select ID_DOKUMENTU_HANDLOWEGO, sum(WARTOSC_NETTO) n, "
                  "sum(WARTOSC_BRUTTO) b from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO > 0 group by "
                  "ID_DOKUMENTU_HANDLOWEGO) m on m.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
                  "where abs(m.n - d.WARTOSC_NETTO) > 0.001 or abs(m.b - d.WARTOSC_BRUTTO) > 0.001"),
            "0");
  EXPECT_EQ(Value(*c,
                  "select count(*) from DOKUMENT_HANDLOWY d join ROZRACHUNEK r on r.TYP_DOK = 'h' and r.ID_DOKUMENTU = "
                  "d.ID_DOKUMENTU_HANDLOWEGO where d.ID_FZAL_ORG = 0 and (abs(r.WARTOSC_BRUTTO - d.WARTOSC_BRUTTO) > 0.001 "
                  "or abs(r.WARTOSC_BRUTTO_WAL - d.WARTOSC_BRUTTO_WAL) > 0.001)"),
            "0");
  // A receipt paid in cash on the spot is paid its gross.
  EXPECT_EQ(Value(*c,
                  "select count(*) from DOKUMENT_HANDLOWY d where d.ROZLICZONY = 1 and "
                  "abs(d.RAZEM_ZAPLACONO - d.WARTOSC_BRUTTO) > 0.001 and d.ID_FZAL_ORG = 0"),
            "0");
}

}  // namespace
}  // namespace kv::productdb
