// The RR invoice's closing sections (the additional fields after the positions, the remarks, the
// instance codes, the signatures, the order numbers, the farmer's open receivables and the
// quantities) in their order on the demo invoice that has them all, what leaves a section out, and
// a failing statement: the amounts' end the run with nothing printed or locked, an informational
// section's is shown and that section left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/rr_invoice_demo.h"
#include "invoices/faktura_szczegolna.h"
#include "platform/sulrun/config.h"
#include "sales/faktury_testowe.h"

namespace kv {
namespace {

using namespace productdb;

class FakturaRRZakonczenie : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(45, "Z sekcjami końcowymi");
  }
  int DrukujRR(double id) { return Drukuj(id, 45); }
  // Where a text first stands in the trace (the pages in order, each band after the one before).
  std::size_t Miejsce(const std::string& tekst) const { return slad.find(tekst); }
};

TEST(FakturaRRZakonczenieZapytania, ReceivablesStatementAsSent) {
  EXPECT_EQ(ZapytanieNaleznosciKontrahenta(4500001, 4500025),
            "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_plat from dokument_handlowy where "
            "id_platnika = 4500001 and   typ_platnika = 'k' and   pozostalo > 0 and   pozostalo * rodzaj_plat > 0 and   "
            "id_dokumentu_handlowego <> 4500025 order by termin_plat");
}

TEST_F(FakturaRRZakonczenie, EverySectionInItsOrder) {
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRSekcjeKoncowe), 1);
  // The additional fields after the positions, not before them.
  const std::size_t pola = Miejsce("UK/2024/RR/07");
  ASSERT_NE(pola, std::string::npos) << slad;
  EXPECT_GT(pola, Miejsce("DO ZAPŁATY: "));
  EXPECT_NE(Miejsce("Skup w Sokołowie"), std::string::npos);
  // The remarks with their line break, the receiver under the farmer's signature.
  EXPECT_EQ(Teksty("DOKHRAP:UWAGI"), (std::vector<std::string>{"Towar przyjęty do magazynu zbożowego nr 2.",
                                                               "Wilgotność ziarna 14,2 %, zanieczyszczenia 1,1 %."}));
  EXPECT_EQ(Jeden("DOKHRAP:ODEBRAL"), "Jan Kowalczyk");
  EXPECT_EQ(Jeden("PODPISODB2_STR"), "podpis sprzedawcy");
  EXPECT_EQ(Jeden("WYSTAWIL2_STR"), "do wystawienia faktury w imieniu nabywcy");
  // The instance codes of each position with its ordinal, joined by a comma and two blanks.
  EXPECT_EQ(Teksty("LP:1"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Teksty("KOL:INDEKS"), (std::vector<std::string>{"RR-PSZ-01", "RR-ZIE-03"}));
  EXPECT_EQ(Teksty("DUZYTEKST"),
            (std::vector<std::string>{"BB-24-0187,  BB-24-0188,  BB-24-0189,  BB-24-0190", "WOR-0457/24"}));
  // The captions of the instance codes and the order numbers (their empty lines print nothing),
  // then the order numbers: the own and the farmer's, ten blanks before and three between.
  std::vector<std::string> wolne;
  for (auto l : Linie("LINIAOPISU:2", slad)) {
    while (!l.tekst.empty() && l.tekst.back() == ' ') l.tekst.pop_back();
    wolne.push_back(l.tekst);
  }
  const std::vector<std::string> oczekiwane = {"Specyfikacja sprzedanych egzemplarzy",
                                               "Numery zamówień rozliczanych fakturą:",
                                               "          ZD 12/06/2024   ROL/14/2024",
                                               "          ZD 15/06/2024   ROL/15/2024"};
  EXPECT_EQ(wolne, oczekiwane);
  // The farmer's open receivables: the two sales, by their due date, what remains in the total;
  // his purchases are payables and none is listed.
  EXPECT_EQ(Teksty("N_FAKTURA"), (std::vector<std::string>{Numer(kRRNaleznoscSiew), Numer(kRRNaleznoscNawozy)}));
  EXPECT_EQ(Teksty("N_POZOSTALO"), (std::vector<std::string>{"1 620,00", "2 952,00"}));
  EXPECT_EQ(Teksty("N_TERMIN"), (std::vector<std::string>{"24.05.2024", "05.07.2024"}));
  EXPECT_EQ(Jeden("SN_WARTOSC"), "4 572,00");
  // The quantities per unit, the crates among them: 4 t, 1500 kg, 6 crates.
  EXPECT_EQ(Teksty("JEDN:2"), (std::vector<std::string>{"kg", "szt", "t"}));
  EXPECT_EQ(Teksty("ILOSC:2"), (std::vector<std::string>{"1500", "6", "4"}));
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "1510");
  // In the order of the sections.
  const std::vector<std::string> kolejnosc = {"UK/2024/RR/07", "Towar przyjęty", "BB-24-0187", "podpis sprzedawcy",
                                              "ZD 12/06/2024", "Lista pozostałych należności", "Specyfikacja ilościowa"};
  for (std::size_t i = 1; i < kolejnosc.size(); ++i) {
    ASSERT_NE(Miejsce(kolejnosc[i]), std::string::npos) << kolejnosc[i];
    EXPECT_LT(Miejsce(kolejnosc[i - 1]), Miejsce(kolejnosc[i])) << kolejnosc[i - 1] << " / " << kolejnosc[i];
  }
}

TEST_F(FakturaRRZakonczenie, WhatLeavesASectionOut) {
  // A currency document lists no receivables; the other sections stay.
  {
    automation::Script script;
    ASSERT_EQ(DrukujRR(kRRWalutowy), 1);
    EXPECT_TRUE(Teksty("N_FAKTURA").empty());
    EXPECT_FALSE(Ma("Lista pozostałych należności"));
    EXPECT_TRUE(Ma("Specyfikacja ilościowa"));
    EXPECT_TRUE(Teksty("DUZYTEKST").empty());  // no codes, no heading
    EXPECT_FALSE(Ma("Specyfikacja sprzedanych egzemplarzy"));
  }
  // The variant "Standardowy": the signatures only, and the remarks a document has.
  WariantDemo(45, "Standardowy");
  {
    automation::Script script;
    ASSERT_EQ(DrukujRR(kRRSekcjeKoncowe), 1);
    EXPECT_EQ(Jeden("DOKHRAP:ODEBRAL"), "Jan Kowalczyk");
    EXPECT_EQ(Teksty("DOKHRAP:UWAGI").size(), 2u);
    EXPECT_FALSE(Ma("UK/2024/RR/07"));
    EXPECT_FALSE(Ma("Specyfikacja sprzedanych egzemplarzy"));
    EXPECT_FALSE(Ma("Numery zamówień"));
    EXPECT_FALSE(Ma("Lista pozostałych należności"));
    EXPECT_FALSE(Ma("Specyfikacja ilościowa"));
  }
  // The customer's numbers alone; without the index column the name takes its place.
  WariantDemo(45, "Z sekcjami końcowymi", {{"DrukujSpecZamKli", "1"}, {"DrukujIKat", "0"}});
  {
    automation::Script script;
    ASSERT_EQ(DrukujRR(kRRSekcjeKoncowe), 1);
    EXPECT_TRUE(Ma("\"          ROL/14/2024")) << slad;
    EXPECT_FALSE(Ma("ZD 12/06/2024"));
    EXPECT_TRUE(Teksty("KOL:INDEKS").empty());
    EXPECT_EQ(X("KOL:NAZWART"), X("LP:1") + 360);  // where the index stands
  }
}

// The statements that make the amounts end the run: the error shown, nothing printed, nothing
// locked, and the host goes on with the next run as before.
TEST_F(FakturaRRZakonczenie, AFailingStatementOfTheAmountsEndsTheRun) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  struct Przypadek {
    const char* nazwa;
    double id;
    const char *psuj, *napraw;
  };
  const std::string widok = Value("select sql from sqlite_master where type = 'view' and name = "
                                  "'POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V'");
  ASSERT_FALSE(widok.empty());
  const Przypadek przypadki[] = {
      {"tabela zwrotu", kRRSekcjeKoncowe, "alter table STAWKA_VAT rename to STAWKA_VAT_ODLOZONA",
       "alter table STAWKA_VAT_ODLOZONA rename to STAWKA_VAT"},
      {"potrącenia", kRRDwaFundusze, "drop view POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V", widok.c_str()},
      {"opakowania", kRROpakowania, "alter table ARTYKUL rename to ARTYKUL_ODLOZONY",
       "alter table ARTYKUL_ODLOZONY rename to ARTYKUL"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_HANDLOWEGO = " +
                 std::to_string(static_cast<long long>(p.id)));
    automation::Script script;
    Db().executeNative(p.psuj);
    const int wynik = DrukujRR(p.id);
    Db().executeNative(p.napraw);
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
    EXPECT_EQ(Zablokowany(p.id), "0");
    EXPECT_EQ(DrukujRR(p.id), 1);
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// A section that only informs shows the database's error and is left out; the invoice prints.
TEST_F(FakturaRRZakonczenie, AFailingInformationalSectionIsShownAndLeftOut) {
  struct Przypadek {
    const char *nazwa, *psuj, *napraw, *brak;
    std::size_t ostrzezen;
  };
  const Przypadek przypadki[] = {
      // One warning for each position; the list goes on with the next.
      {"kody egzemplarzy", "alter table KOD_EGZEMPLARZA rename to KOD_ODLOZONY",
       "alter table KOD_ODLOZONY rename to KOD_EGZEMPLARZA", "BB-24-0187", 2},
      {"numery zamówień", "alter table ZAMOWIENIE rename to ZAMOWIENIE_ODLOZONE",
       "alter table ZAMOWIENIE_ODLOZONE rename to ZAMOWIENIE", "ZD 12/06/2024", 1},
      {"należności", "alter table DOKUMENT_HANDLOWY rename column POZOSTALO to POZOSTALO_ODLOZONE",
       "alter table DOKUMENT_HANDLOWY rename column POZOSTALO_ODLOZONE to POZOSTALO", "Lista pozostałych należności", 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    automation::Script script;
    Db().executeNative(p.psuj);
    const int wynik = DrukujRR(kRRSekcjeKoncowe);
    Db().executeNative(p.napraw);
    EXPECT_EQ(wynik, 1);
    EXPECT_FALSE(wydruki.empty());
    EXPECT_FALSE(Ma(p.brak));
    EXPECT_EQ(Komunikaty(script).size(), p.ostrzezen);
    // The rest as always.
    EXPECT_EQ(Jeden("DOKHRAP:ODEBRAL"), "Jan Kowalczyk");
    EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "1510");
  }
}

}  // namespace
}  // namespace kv
