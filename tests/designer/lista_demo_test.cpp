// The result list of the demo statements on the demo database: the grand total agrees with the
// database's own sums and every group's subtotal with its rows; a statement that fails or is
// refused leaves the list empty with the reason shown, and then no file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "designer/eksport_zestawienia.h"
#include "designer/lista_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/sulrun/sql.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

class ListaDemo : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    kelda::GLO.DATA_OD = DateToDay(2024, 1, 1);
    kelda::GLO.DATA_DO = DateToDay(2024, 6, 30);
  }
  void TearDown() override {
    WyczyscDefinicje(QU1, Q1);
    LIS.Free();
    kelda::GLO.DATA_OD = 0;
    kelda::GLO.DATA_DO = 0;
    DemoDatabase::TearDown();
  }
  static int Id(std::string_view nazwa) {
    return std::stoi(Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'"));
  }
  static int Kolumna(std::string_view kod) {
    for (std::size_t n = 1; n <= Q1.Records(); ++n)
      if (Q1.At(n).KOD == kod) return static_cast<int>(n);
    return 0;
  }
  static Decimal Liczba(std::string_view t) { return Decimal::Parse(t).value_or(Decimal()); }
};

// "Sprzedaż według kontrahentów (kreator)": groups by category and article. The grand total sums
// the data rows, each article subtotal the rows above it since the last subtotal, each category
// subtotal its article subtotals; the data rows are the statement's rows.
TEST_F(ListaDemo, SubtotalsAddUp) {
  ODCZYTRAPORTU(Id("Sprzedaż według kontrahentów (kreator)"));
  ZALADUJLISTE();
  ASSERT_EQ(ERRORCODE(), 0) << FILEERROR();
  ASSERT_TRUE(LIS.Blad().empty());
  ASSERT_GT(LIS.Records(), 3u);
  const int netto = Kolumna("poz.WartoscNetto"), ilosc = Kolumna("poz.Ilosc"), artykul = Kolumna("art.Nazwa1"),
            kategoria = Kolumna("kat.Nazwa");
  Decimal wArtykule, wKategorii, razem;
  std::map<std::string, int> etykiety;
  for (std::size_t i = 1; i <= LIS.Records(); ++i) {
    const Decimal v = Liczba(LIS.Tekst(i, netto));
    if (LIS.Lp(i) > 0) {
      wArtykule += v;
      razem += v;
      continue;
    }
    if (LIS.Tekst(i, artykul) == "RAZEM Artykuł:") {
      EXPECT_EQ(v, wArtykule) << i;
      wKategorii += v;
      wArtykule = Decimal();
    } else if (LIS.Tekst(i, kategoria) == "RAZEM Kategoria:") {
      EXPECT_EQ(v, wKategorii) << i;
      wKategorii = Decimal();
    }
    ++etykiety[std::string(LIS.Tekst(i, artykul)) + std::string(LIS.Tekst(i, kategoria))];
  }
  const std::size_t ostatni = LIS.Records();
  EXPECT_EQ(LIS.Tekst(ostatni, kategoria), "RAZEM:");
  EXPECT_EQ(Liczba(LIS.Tekst(ostatni, netto)), razem);
  EXPECT_EQ(etykiety["RAZEM:"], 1);
  EXPECT_GT(etykiety["RAZEM Kategoria:"], 1);
  EXPECT_GT(etykiety["RAZEM Artykuł:"], etykiety["RAZEM Kategoria:"]);
  // The data rows are the statement's rows, numbered from 1.
  sulrun::ESQL2ODCZYT(GENERATEQUERY());
  std::int32_t wierszy = 0;
  while (kelda::ResultFileOf(kelda::ResultFileId::VAX2).Next() == 0) ++wierszy;
  sulrun::CLOSESQL2();
  std::int32_t ostatniLp = 0;
  for (std::size_t i = 1; i <= LIS.Records(); ++i) ostatniLp = std::max(ostatniLp, LIS.Lp(i));
  EXPECT_EQ(ostatniLp, wierszy);
  EXPECT_FALSE(LIS.Tekst(ostatni, ilosc).empty());
}

TEST_F(ListaDemo, AStatementThatFailsLeavesTheListEmpty) {
  const struct {
    const char* nazwa;
    std::string filtr, wyrazenie;
    const char* powod;
  } przypadki[] = {
      {"refused by the check", "; delete from ARTYKUL", "",
       "Błąd wykonania zestawienia.\nDodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: średnik kończy polecenie."},
      {"refused by the database", "", "art.NieMaTakiejKolumny", "Błąd wykonania zestawienia.\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ODCZYTRAPORTU(Id("Artykuły bieżącego magazynu"));
    QU1.FILTR_RECZNY = p.filtr;
    if (!p.wyrazenie.empty()) {
      Q1.Get(1);
      Q1.NAZWAPOLA_VIEW = p.wyrazenie;
      Q1.Put();
    }
    LIS.Dopisz(1, {"z poprzedniego zestawienia"});
    automation::Script script;
    ZALADUJLISTE();
    EXPECT_EQ(ERRORCODE(), kErrDriver);
    EXPECT_EQ(LIS.Records(), 0u);
    EXPECT_FALSE(LIS.Blad().empty());
    const auto log = script.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text.rfind(p.powod, 0), 0u) << log[0].text;
    EXPECT_GT(log[0].text.size(), std::string(p.powod).size() - 1);
    // No file, and the run did not complete.
    kvtest::TempDir dir;
    QU1.NAZWAPLIKU = dir.file("wynik.csv").string();
    for (std::uint8_t arkusz : {0, 1}) {
      EXPECT_FALSE(EXPORTDOEXCELA(arkusz).zapisano);
      EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("wynik.csv")));
  }
}

}  // namespace
}  // namespace kv
