// The production order analysis (report 27) on the demo orders: the statement for the three
// selections, the rows with their needs, stocks and shortages, the position and order footers of
// two orders of two positions each, a batch and a factor of 0, the orders it leaves out, prices
// without the right to see them, a failing statement, and the export for hosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/analizaprodukcji_rap.h"
#include "db/demo/produkcja_demo.h"
#include "frame/dispatchers.h"
#include "kolvantera.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/marks.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using Lista = std::vector<std::string>;
using productdb::kZlecenieDemontazu;
using productdb::kZlecenieKlienta;
using productdb::kZlecenieKrakow;
using productdb::kZlecenieMontazu;
using productdb::kZlecenieZamkniete;

constexpr int kUzycieZlecen = 49;

class AnalizaProdukcji : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.ID_MAGAZYNU = 1;
    GLO.ID_UZYTKOWNIKA = 1;
    sulrun::ODZNACZALLSQL(kUzycieZlecen);
  }
  void TearDown() override {
    sulrun::ODZNACZALLSQL(kUzycieZlecen);
    GLO.ID_MAGAZYNU = 1;
    GLO.ID_UZYTKOWNIKA = 1;
    PrintoutTest::TearDown();
  }
  int Drukuj(double id = 0) {
    Wyczysc();
    EXECKTRAP(27, id, 0);
    return kelda::GLOBALRESPONSE;
  }
  // The detail and group bands in the order printed.
  std::vector<std::string> Pasma() const {
    std::vector<std::string> out;
    for (const auto& l : kvtest::WierszeSladu(slad))
      if (l.rfind("  pasmo ", 0) == 0) {
        const std::string p = kvtest::EtykietaSladu(l, 8);
        if (p != "STOPKA") out.push_back(p);
      }
    return out;
  }
};

TEST_F(AnalizaProdukcji, TheStatementForEachSelection) {
  const std::string jedno = ZapytanieAnalizyProdukcji(1, " and z.id_zlecenia=6900001", "");
  EXPECT_NE(jedno.find(" where z.id_magazynu=1 and z.RODZAJ_ZLECENIA = 'Montaż' and z.id_zlecenia=6900001   and "
                       "isnull(z.STATUS,'')<>'Z' and p.do_produkcji>0   and isnull(p.STATUS,'')<>'Z' and "
                       "s.rodzaj<>'Usługa' order by z.NUMER, p.ID_POZYCJI, s.nazwa, d.ID_DEFINICJI"),
            std::string::npos)
      << jedno;
  EXPECT_NE(jedno.find("w.id_wariantu=d.id_wariantu) INNER JOIN ARTYKUL s ON"), std::string::npos);
  // Neither a factor nor a batch of 0 divides by zero.
  EXPECT_NE(jedno.find("case when p.przelicznik=0 then p.DO_PRODUKCJI else round(p.DO_PRODUKCJI/p.przelicznik,4) end"),
            std::string::npos);
  EXPECT_NE(jedno.find("p.DO_PRODUKCJI * d.ILOSC / nullif(w.ILOSC_PROD,0)"), std::string::npos);

  // What a run sends: the marked orders join in before the components.
  sulrun::ZAZNACZSQL(kUzycieZlecen, kZlecenieKlienta);
  Sent();
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto wyslane = Sent("select z.NUMER");
  ASSERT_EQ(wyslane.size(), 1u);
  EXPECT_NE(wyslane[0].find("INNER JOIN        ZAZNACZONE zaz ON z.ID_ZLECENIA = zaz.ID and zaz.UZYCIE=49 and "
                            "zaz.ID_SESJI = 1 INNER JOIN ARTYKUL s ON"),
            std::string::npos)
      << wyslane[0];
}

// Two orders of two positions each: every footer shows its group's values at its last row.
TEST_F(AnalizaProdukcji, EveryOpenAssemblyOrderWithItsFooters) {
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Teksty("Z_NUMER"), (Lista{"ZP 1/03/2024", "ZP 2/03/2024"}));
  EXPECT_EQ(Teksty("A_NAZWA"), (Lista{"Szafa rozdzielcza SR-12", "Zestaw oświetleniowy LED 4x18 W",
                                       "Szafa rozdzielcza SR-12", "Przedłużacz bębnowy 25 m"}));
  EXPECT_EQ(Teksty("P_ILOSC"), (Lista{"4,0000", "3,0000", "2,0000", "3,0000"}));
  // The components, by name within each position; the service never; the warehouse's symbol.
  EXPECT_EQ(Teksty("S_NAZWA"),
            (Lista{"Listwa zaciskowa 16-torowa szara (MG)", "Obudowa stalowa 600x400 (MG)", "Przewód H07RN-F 3x1,5 (MG)",
                    "Wyłącznik różnicowoprądowy 25 A (MG)", "Oprawa LED 18 W (MG)", "Przewód H07RN-F 3x1,5 (MG)",
                    "Obudowa stalowa 600x400 (MG)", "Bęben stalowy z korbą (MG)", "Przewód H07RN-F 3x1,5 (MG)"}));
  // The need of the batch of 0 prints empty.
  EXPECT_EQ(Teksty("ILOSC_POTRZEBNA"),
            (Lista{"8,0000", "4,0000", "12,0000", "24,0000", "24,0000", "30,0000", "3,0000", "75,0000"}));
  EXPECT_EQ(Teksty("ILOSC_DOSTEPNA"), (Lista{"-3,0000", "40,0000", "120,0000", "20,0000", "9,0000", "120,0000",
                                              "40,0000", "3,0000", "120,0000"}));
  // Short: the whole need and the deficit of a negative stock; blank with enough stock; the cable
  // of two positions compared each time with its whole stock.
  Lista braki;
  for (const auto& t : Teksty("ILOSC_BRAKUJACA"))
    if (!t.empty()) braki.push_back(t);
  EXPECT_EQ(braki, (Lista{"11,0000", "4,0000", "15,0000"}));
  EXPECT_EQ(Teksty("WARTOSC"), (Lista{"1 216,20", "1 138,50", "0,00", "479,25"}));
  EXPECT_EQ(Teksty("WARTOSCZLECEN"), (Lista{"2 354,70", "2 833,95"}));
  // The running total equals the positions' values.
  EXPECT_EQ(Suma(Teksty("WARTOSC")), Kwota("2 833,95"));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Analiza produkcji");
  const auto pasma = Pasma();
  ASSERT_GE(pasma.size(), 3u);
  EXPECT_EQ(pasma[0], "NAGLOWEK");
  EXPECT_EQ(pasma[1], "NAGLOWEK2");
  EXPECT_EQ(pasma[2], "NAGLOWEKZLECENIA");
  EXPECT_EQ(pasma.back(), "PODSUMOWANIE");
}

TEST_F(AnalizaProdukcji, OneOrderTheMarkedOnesAndTheOrdersLeftOut) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kZlecenieMontazu), 1);
  EXPECT_EQ(Teksty("Z_NUMER"), (Lista{"ZP 1/03/2024"}));
  EXPECT_EQ(Teksty("WARTOSCZLECEN"), (Lista{"2 354,70"}));

  sulrun::ZAZNACZSQL(kUzycieZlecen, kZlecenieKlienta);
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(Teksty("Z_NUMER"), (Lista{"ZP 2/03/2024"}));
  EXPECT_EQ(Teksty("WARTOSCZLECEN"), (Lista{"479,25"}));
  sulrun::ODZNACZALLSQL(kUzycieZlecen);

  // A dismantling, a closed order and one of another warehouse: the two header bands, completed.
  for (double id : {kZlecenieDemontazu, kZlecenieZamkniete, kZlecenieKrakow}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(Drukuj(id), 1);
    EXPECT_EQ(Pasma(), (std::vector<std::string>{"NAGLOWEK", "NAGLOWEK2"}));
  }
}

TEST_F(AnalizaProdukcji, WithoutTheRightToPurchasePricesEveryValueIsZero) {
  // The clerk may not see purchase prices in warehouse 2.
  GLO.ID_UZYTKOWNIKA = 3;
  GLO.ID_MAGAZYNU = 2;
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(Teksty("Z_NUMER"), (Lista{"ZP 1/03/2024/KR"}));
  EXPECT_EQ(Teksty("S_CENA_ZAKUPU_NETTO"), (Lista{"0,00"}));
  EXPECT_EQ(Teksty("WARTOSC"), (Lista{"0,00"}));
  EXPECT_EQ(Teksty("WARTOSCZLECEN"), (Lista{"0,00"}));
  // The administrator sees them.
  GLO.ID_UZYTKOWNIKA = 1;
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(Teksty("WARTOSCZLECEN"), (Lista{"246,00"}));
}

TEST_F(AnalizaProdukcji, AFailingStatementEndsTheRunNotCompleted) {
  automation::Script script;
  Db().execute("alter table DEFINICJA_PRODUKTU rename to DEFINICJA_PRODUKTU_X");
  const int wynik = Drukuj();
  Db().execute("alter table DEFINICJA_PRODUKTU_X rename to DEFINICJA_PRODUKTU");
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  EXPECT_NE(k.back().find("Błąd odczytu danych wydruku:"), std::string::npos) << k.back();
}

TEST_F(AnalizaProdukcji, TheExportRunsTheAnalysisForAHost) {
  Wyczysc();
  automation::Script script;
  ANALIZAPRODUKCJI_RAP(kZlecenieKlienta, 0);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(Teksty("Z_NUMER"), (Lista{"ZP 2/03/2024"}));
}

}  // namespace
}  // namespace kv
