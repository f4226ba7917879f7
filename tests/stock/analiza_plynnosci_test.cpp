// The liquidity analysis (report 50): the condition always naming the analysis, the host's order
// with its descending fields, and the demo analyses as `kolvantera run` prints them: one numbered
// line per article of that analysis, its deliveries in date order under it, totals of the article
// lines only, the closing rule; an id of no analysis; the variant editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/plynnosc_demo.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/window.h"
#include "stock/analiza_plynnosci.h"
#include "stock/host_stock.h"
#include "support/variant_editor_test.h"

namespace {

using kv::Decimal;
namespace p = kv::productdb;

// Goes through an integer because std::to_string on a double adds decimals: 5600001 would become
// "5600001.000000" and match neither the SQL nor the arguments.
std::string Id(double v) { return std::to_string(static_cast<long long>(v)); }
// Text that is not a number counts as zero, so a blank figure adds nothing to a sum.
Decimal D(const std::string& t) { return kv::Decimal::Parse(t).value_or(Decimal()); }

TEST(AnalizaPlynnosci, TheConditionAlwaysNamesTheAnalysis) {
  struct Przypadek {
    const char* filtr;
    const char* filtrSql;
    std::string warunek;
  };
  // The id condition always comes first. The leading plus of the SQL filter is dropped and the
  // rest joined with "and"; a plus with nothing after it adds no condition. In the host's filter
  // the ANAP: prefix becomes the alias A.
  const Przypadek przypadki[] = {
      {"", "", "A.ID_ANALIZY=5600001"},
      {"", "+", "A.ID_ANALIZY=5600001"},
      {"", "+a.CZAS_SPRZED > 10", "A.ID_ANALIZY=5600001 and a.CZAS_SPRZED > 10"},
      // A filter over several analyses still prints this one's lines only.
      {"ANAP:ID_ANALIZY >= 0", "", "A.ID_ANALIZY=5600001 and A.ID_ANALIZY >= 0"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.filtr) + "|" + c.filtrSql);
    EXPECT_EQ(kv::WarunekAnalizyPlynnosci(5600001, c.filtr, c.filtrSql), c.warunek);
  }
}

TEST(AnalizaPlynnosci, OrderWithDescendingFields) {
  struct Przypadek {
    const char* order;
    std::string porzadek;
  };
  // A minus before a field turns into desc for that field alone, so the second case sorts receipts
  // upwards and selling time downwards. With no order given, lines go by name.
  const Przypadek przypadki[] = {
      {"", "a.nazwa"},
      {"ANAP:SUMA_PRZYCHODOW", "A.SUMA_PRZYCHODOW"},
      {"ANAP:SUMA_PRZYCHODOW,-ANAP:CZAS_SPRZED", "A.SUMA_PRZYCHODOW, A.CZAS_SPRZED desc"},
      {"-ANAP:SUMA_PRZYCHODOW,-ANAP:CZAS_SPRZED", "A.SUMA_PRZYCHODOW desc, A.CZAS_SPRZED desc"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(kv::PorzadekAnalizyPlynnosci(c.order), c.porzadek);
  }
}

TEST(AnalizaPlynnosci, Statements) {
  // The id is passed with a trailing blank, which must not reach the statement. The text is
  // compared character by character, including the run of blanks within the column list.
  EXPECT_EQ(kv::ZapytanieDostawAnalizy(5600001, "4400007 "),
            "select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,a.CZAS_SPRZED,       "
            "a.STAN_DOSTAW,a.WARTOSC_DOSTAW from ANALIZA_PLYNNOSCI_POZ_DOST_V a where  a.id_analizy=5600001 and "
            "a.id_artykulu=4400007 order by a.data_dostawy");
}

class HostAnaliza : public kvtest::HostRaportuMagazynowego {
 protected:
  // Runs report 50 for one analysis and variant and returns the printed trace; dalej adds further
  // arguments. An empty trace fails the test with the program's error text, but the caller still
  // goes on.
  static std::string Analiza(double id, double wariant, std::vector<std::string> dalej = {}) {
    std::vector<std::string> args = {"50", "--document", Id(id), "--variant", Id(wariant)};
    args.insert(args.end(), dalej.begin(), dalej.end());
    std::string bledy;
    const std::string slad = Uruchom(args, &bledy);
    EXPECT_FALSE(slad.empty()) << bledy;
    return slad;
  }
};

TEST_F(HostAnaliza, ArticleLinesWithTheirDeliveriesAndTotals) {
  const std::string slad = Analiza(p::kAnalizaPlynnosci, p::kWariantAnalizyZDostawami);
  const auto linie = Wiersze(slad, "POZYCJE");
  // Expected counts are read from the database and not written down, so the test holds when the
  // demo data grows.
  const int artykulow = std::stoi(Sql("select count(*) from ANALIZA_PLYNNOSCI_POZ where ID_ANALIZY=" + Id(p::kAnalizaPlynnosci)));
  ASSERT_EQ(static_cast<int>(linie.size()), artykulow);
  Decimal stan, wartosc;
  for (std::size_t i = 0; i < linie.size(); ++i) {
    EXPECT_EQ(linie[i].at("RAP:LP"), std::to_string(i + 1));
    // The sums are built from the printed lines, so they check that the totals agree with what the
    // reader of the report can add up.
    stan += D(linie[i].at("GA:STAN_DOSTAW"));
    wartosc += D(linie[i].at("GA:WARTOSC_DOSTAW"));
  }
  // A delivery header under every article with deliveries, one line per delivery of the analysis.
  const int zDostawami = std::stoi(Sql("select count(distinct ID_ARTYKULU) from ANALIZA_PLYNNOSCI_POZ_DOST where ID_ANALIZY=" +
                                       Id(p::kAnalizaPlynnosci)));
  const int dostaw = std::stoi(Sql("select count(*) from ANALIZA_PLYNNOSCI_POZ_DOST where ID_ANALIZY=" + Id(p::kAnalizaPlynnosci)));
  // Both bounds matter: with no deliveries, or with deliveries under every article, the header
  // count below would not show that headers depend on deliveries.
  EXPECT_GT(zDostawami, 0);
  EXPECT_LT(zDostawami, artykulow) << "the demo has an article without deliveries";
  EXPECT_EQ(Pasma(slad, "NAGLOWEKPOZYCJI2"), zDostawami);
  EXPECT_EQ(Pasma(slad, "POZYCJE2"), dostaw);
  // The totals are those of the article lines (a delivery's figures are part of its article's).
  const auto razem = Wiersze(slad, "PODSUMOWANIE");
  ASSERT_EQ(razem.size(), 1u);
  EXPECT_EQ(D(razem[0].at("S_STAN_DOSTAW")), stan);
  EXPECT_EQ(D(razem[0].at("S_WARTOSC_DOSTAW")), wartosc);
  EXPECT_EQ(Teksty(slad, "NAZWA_MAGAZYNU"), std::vector<std::string>{"MG (Magazyn główny)"});
}

TEST_F(HostAnaliza, DeliveriesInDateOrderUnderTheirArticle) {
  const std::string slad = Analiza(p::kAnalizaPlynnosci, p::kWariantAnalizyZDostawami);
  // In print order: the dates of one article's deliveries never fall.
  std::string ostatniaData;
  bool wArtykule = false;
  for (const auto& w : kvtest::WierszeSladu(slad)) {
    // The blank after POZYCJE keeps the band POZYCJE2, the deliveries themselves, from matching.
    // Every article line clears the last date, as order holds only within one article.
    if (w.find("pasmo POZYCJE ") != std::string::npos) ostatniaData.clear(), wArtykule = true;
    std::string e, t;
    if (wArtykule && kvtest::TekstSladu(w, e, t) && e == "GD:DATA_DOSTAWY") {
      const std::string data = kvtest::Przytnij(t);
      // Rearranges day, month and year so that comparing text compares dates: 05.03.2024 becomes
      // 20240305. The first delivery passes against the empty string, and equal dates are allowed.
      const std::string iso = data.substr(6, 4) + data.substr(3, 2) + data.substr(0, 2);
      EXPECT_LE(ostatniaData, iso);
      ostatniaData = iso;
    }
  }
}

TEST_F(HostAnaliza, WithoutDeliveriesTheClosingRuleReachesTheLeftEdge) {
  const std::string z = Analiza(p::kAnalizaPlynnosci, p::kWariantAnalizyZDostawami);
  const std::string bez = Analiza(p::kAnalizaPlynnosci, p::kWariantAnalizyBezDostaw);
  EXPECT_EQ(Pasma(bez, "POZYCJE2"), 0);
  EXPECT_EQ(Pasma(bez, "NAGLOWEKPOZYCJI2"), 0);
  // Leaving out deliveries may only remove their bands: the number of article lines and the totals
  // must be the same in both variants.
  EXPECT_EQ(Pasma(bez, "POZYCJE"), Pasma(z, "POZYCJE"));
  EXPECT_EQ(Wiersze(bez, "PODSUMOWANIE"), Wiersze(z, "PODSUMOWANIE"));
  // The report area starts at 400: the rule starts at the name column (365) or at the table's edge.
  EXPECT_NE(z.find("linia LINEDUCH2 765,"), std::string::npos);
  // The blank after the name matters, since LINEDUCH is also the start of LINEDUCH2. This second
  // rule is drawn only when deliveries are printed.
  EXPECT_NE(z.find("linia LINEDUCH "), std::string::npos);
  EXPECT_NE(bez.find("linia LINEDUCH2 400,"), std::string::npos);
  EXPECT_NE(bez.find(" 10890x0"), std::string::npos);
  EXPECT_EQ(bez.find("linia LINEDUCH "), std::string::npos);
}

TEST_F(HostAnaliza, TheHostsOrderNumbersTheLinesInFallingReceipts) {
  const std::string slad = Analiza(p::kAnalizaPlynnosci, p::kWariantAnalizyBezDostaw, {"--set", "PRL:ORDER=-ANAP:SUMA_PRZYCHODOW"});
  const auto linie = Wiersze(slad, "POZYCJE");
  // The loop compares neighbours, so with fewer than two lines it would pass without checking
  // anything.
  ASSERT_GT(linie.size(), 2u);
  for (std::size_t i = 1; i < linie.size(); ++i) EXPECT_GE(D(linie[i - 1].at("GA:PRZYCHODY")), D(linie[i].at("GA:PRZYCHODY")));
  EXPECT_EQ(linie[0].at("RAP:LP"), "1");
}

TEST_F(HostAnaliza, EachAnalysisPrintsItsOwnLines) {
  // The filter matches every analysis, yet only the lines of the requested one may be printed.
  const std::string marzec = Analiza(p::kAnalizaPlynnosciMarzec, p::kWariantAnalizyZDostawami,
                                     {"--set", "PRL:FILTR=ANAP:ID_ANALIZY >= 0"});
  EXPECT_EQ(Pasma(marzec, "POZYCJE2"),
            std::stoi(Sql("select count(*) from ANALIZA_PLYNNOSCI_POZ_DOST where ID_ANALIZY=" + Id(p::kAnalizaPlynnosciMarzec))));
  EXPECT_EQ(Pasma(marzec, "POZYCJE"),
            std::stoi(Sql("select count(*) from ANALIZA_PLYNNOSCI_POZ where ID_ANALIZY=" + Id(p::kAnalizaPlynnosciMarzec))));
  std::string bledy;
  int kod = 0;
  // An id of no analysis prints nothing at all, not an empty report: no trace, exit code 1 and a
  // message.
  EXPECT_TRUE(Uruchom({"50", "--document", "987654"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("Brak danych do wydruku."), std::string::npos) << bledy;
}

class AnalizaPlynnosciWar : public kvtest::VariantEditorTest {};

TEST_F(AnalizaPlynnosciWar, LoadsAndSavesItsKey) {
  kv::automation::Script script;
  // Starts as true so that the false expected later proves two things: the inspection ran, and the
  // box was clear before it was ticked.
  bool zaznaczone = true;
  script.OnWindow("AnalizaPlynnosci_War")
      .Inspect([&](kv::runtime::Window& w) { zaznaczone = w["?PAR:POZYCJEDOSTAW"].GetValue().toText() == "1"; })
      .Type("?NAZWAWARIANTU", "Moja analiza")
      .Check("?PAR:POZYCJEDOSTAW")
      .Press("?BUTTON2");
  double id = 0;
  // The window's steps are queued before this call. The id goes in as 0 for a new variant and
  // comes back holding the id it was saved under.
  Edytuj(50, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_FALSE(zaznaczone);
  EXPECT_GT(id, 0);
  // The ticked box is the only setting stored under a key; the variant's name is not among them.
  EXPECT_EQ(zapisy, (Zapisy{{"PozycjeDostaw", "1"}}));
}

}  // namespace
