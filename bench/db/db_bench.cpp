// The cost of translation: per statement, and a translated keyed select beside the same select
// written by hand for SQLite, run side by side on one connection. The ratio of the two is printed
// and must stay within 1.1.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/translator.h"

namespace {

using kv::db::Column;

// The schema the translator asks about, held in memory.
class FixedSchema : public kv::db::tsql::Schema {
 public:
  const std::vector<Column>* columns(std::string_view object) override {
    static const std::vector<Column> kontrahent = {{"id_kontrahenta", "INTEGER"}, {"nazwa", "VARCHAR(60)"},
                                                   {"nip", "VARCHAR(13)"}, {"e_mail", "VARCHAR(60)"}};
    static const std::vector<Column> pozycja = {{"kod_vat", "VARCHAR(3)"}, {"wartosc_netto", "DECIMAL(15,2)"},
                                                {"ilosc", "DECIMAL(15,4)"}, {"przelicznik", "DECIMAL(15,4)"}};
    if (object == "kontrahent" || object == "KONTRAHENT") return &kontrahent;
    if (object == "POZYCJA_FAKTURY_V" || object == "pozycja_dokumentu_magazynowego") return &pozycja;
    return nullptr;
  }
  std::string functionType(std::string_view) override { return {}; }
};

const char* const kStatements[] = {
    "select top 1 id_wariantu from wariant with (nolock)  where id_raportu=5 order by id_raportu,nazwa",
    "select e_mail,e_mail_dw from kontakt with (nolock) where  id_kontrahenta=5 and isnull(e_mail,'')<>'' order by "
    "id_kontaktu ",
    " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select pf.KOD_VAT, sum "
    "(pf.wartosc_netto) s_netto  from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO = 12 and   pf.RODZAJ_ARTYKULU "
    "<> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc",
    "select numer+' z dnia '+convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),120) from "
    "dokument_handlowy dh where dh.id_fzal_org=5 order by dh.id_dokumentu_handlowego asc",
    "select k.nazwa, a.miasto from kontrahent k outer apply dbo.VN_Func_AdresKontrahenta(k.id_kontrahenta, 80000) a "
    "where k.id_kontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=3) order by k.nazwa",
};

void BM_Translate(benchmark::State& state) {
  FixedSchema schema;
  const char* sql = kStatements[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(kv::db::tsql::Translate(sql, schema));
  state.SetLabel(std::string(sql).substr(0, 60));
}
BENCHMARK(BM_Translate)->DenseRange(0, 4);

// What a statement that differs from an earlier one only in its literals costs: lexing it and
// filling the earlier translation.
void BM_FillTemplate(benchmark::State& state) {
  FixedSchema schema;
  const char* sql = kStatements[state.range(0)];
  auto tokens = kv::db::tsql::Tokenize(sql);
  auto tpl = kv::db::tsql::TranslateToTemplate(sql, tokens, schema);
  for (auto _ : state) {
    auto again = kv::db::tsql::Tokenize(sql);
    benchmark::DoNotOptimize(kv::db::tsql::ShapeKey(again));
    benchmark::DoNotOptimize(kv::db::tsql::Fill(tpl, again));
  }
  state.SetLabel(std::string(sql).substr(0, 60));
}
BENCHMARK(BM_FillTemplate)->DenseRange(0, 4);

constexpr int kRows = 100000;

std::unique_ptr<kv::db::Connection> Database() {
  auto c = kv::db::OpenSqlite(":memory:", true);
  c->executeNative(
      "create table kontrahent(id_kontrahenta integer primary key, nazwa varchar(60) collate PL, "
      "nip varchar(13) collate PL, e_mail varchar(60) collate PL)");
  c->begin();
  for (int i = 1; i <= kRows; ++i)
    c->execute("insert into kontrahent values (?, ?, ?, ?)",
               {kv::db::Param(static_cast<long long>(i)), kv::db::Param("Kontrahent " + std::to_string(i)),
                kv::db::Param(std::to_string(5260000000LL + i)), kv::db::Param(nullptr)});
  c->commit();
  return c;
}

kv::db::Connection& Shared() {
  static auto c = Database();
  return *c;
}

std::string Translated(long long id) {
  return "select nazwa,nip from kontrahent with (nolock) where id_kontrahenta=" + std::to_string(id);
}
std::string ByHand(long long id) {
  return "SELECT nazwa, nip FROM kontrahent WHERE id_kontrahenta = " + std::to_string(id);
}

// `vary`: a different id each time (new statement texts, as the library splices ids in), or the
// same statement again and again.
void Keyed(benchmark::State& state, bool translated, bool vary) {
  auto& c = Shared();
  long long id = 4242;
  for (auto _ : state) {
    if (vary) id = id % kRows + 1;
    auto rs = translated ? c.query(Translated(id)) : c.queryNative(ByHand(id));
    rs->next();
    benchmark::DoNotOptimize(rs->text(0));
  }
}

void BM_KeyedSelectTranslated(benchmark::State& s) { Keyed(s, true, s.range(0) != 0); }
void BM_KeyedSelectByHand(benchmark::State& s) { Keyed(s, false, s.range(0) != 0); }
BENCHMARK(BM_KeyedSelectTranslated)->Arg(0)->Arg(1);
BENCHMARK(BM_KeyedSelectByHand)->Arg(0)->Arg(1);

// A select with an IN list of N ids, translated and run: the cost per value stays flat from 1,000
// to 40,000 values (the time per item is the figure to read).
void BM_InList(benchmark::State& state) {
  auto& c = Shared();
  std::string sql = "select count(*) from kontrahent where id_kontrahenta in (";
  for (long long i = 0; i < state.range(0); ++i) sql += (i ? "," : "") + std::to_string(i * 7 % kRows + 1);
  sql += ")";
  long long round = 0;
  for (auto _ : state) {
    // A new text each time, as the library splices its ids in.
    auto rs = c.query(sql + " and id_kontrahenta <> " + std::to_string(++round));
    rs->next();
    benchmark::DoNotOptimize(rs->text(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InList)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// CPU seconds of this thread (other work on the machine does not count).
double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per call of `a` and of `b`: the best of rounds that take turns, so that both meet the
// same conditions.
std::pair<double, double> Seconds(const std::function<void(long long)>& a, const std::function<void(long long)>& b) {
  double bestA = 1e9, bestB = 1e9;
  constexpr int kCalls = 20000;
  for (int round = 0; round < 9; ++round) {
    for (int which = 0; which < 2; ++which) {
      const auto& f = which == 0 ? a : b;
      double start = CpuNow();
      for (int i = 0; i < kCalls; ++i) f(round * kCalls + i);
      double s = (CpuNow() - start) / kCalls;
      (which == 0 ? bestA : bestB) = std::min(which == 0 ? bestA : bestB, s);
    }
  }
  return {bestA, bestB};
}

void PrintRatios() {
  auto& c = Shared();
  for (bool vary : {false, true}) {
    auto run = [&](bool translated) {
      return [&c, translated, vary](long long i) {
        long long id = vary ? i % kRows + 1 : 4242;
        auto rs = translated ? c.query(Translated(id)) : c.queryNative(ByHand(id));
        rs->next();
      };
    };
    auto [translated, byHand] = Seconds(run(true), run(false));
    double ratio = translated / byHand;
    std::printf("keyed select, %s: translated %.2f µs, by hand %.2f µs, ratio %.3f (%s 1.1)\n",
                vary ? "a new id each time" : "the same statement", translated * 1e6, byHand * 1e6, ratio,
                ratio <= 1.1 ? "within" : "OVER");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
