// The customer order printed from the demo database through the ZD dispatcher: the traces of the
// demo orders, the options' columns and sections, the printing currency, the warehouse of a number,
// a stale order buffer, an order being saved, plain text, the statements sent, what it refuses and
// the lock after a completed print.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "frame/dispatchers.h"
#include "kelda/tables.h"
#include "orders/wydruk_zamowienia.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "orders/zamowienia_fixture.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Przytnij;
using Klucze = std::vector<std::pair<std::string, std::string>>;
using productdb::kZamowienieApostrof;
using productdb::kZamowienieDwanascie;
using productdb::kZamowienieDwiescie;
using productdb::kZamowienieEUR;
using productdb::kZamowienieKR;
using productdb::kZamowienieTrzyPozycje;

class Zamowienie : public kvtest::WydrukZamowieniaTest {
 protected:
  void SetUp() override {
    WydrukZamowieniaTest::SetUp();
    PDFG.Wyczysc();
  }
  // The variant: the keys of the demo's variants, and `klucze` over them ({} alone: never saved).
  static void Wariant(const Klucze& klucze, bool zwykle = false) {
    sulrun::ForgetVariant();
    if (zwykle)
      for (const auto& [k, v] : Klucze{{"Ceny", "1"},
                                       {"Indeks", "1"},
                                       {"Podsumowanie", "1"},
                                       {"KolumnaBold", "0"},
                                       {"IndeksBold", "0"},
                                       {"RodzajeCen", "1"},
                                       {"Sortowanie", "1"},
                                       {"Uwagi", "1"},
                                       {"DrukujPracownika", "1"},
                                       {"PolaDodatkowe", "1110000000"},
                                       {"DrukujSposobZaplaty", "1"},
                                       {"DrukujTerminPlatnosci", "1"}})
        sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Report 201 for the order `numer`: its GLOBALRESPONSE.
  int Drukuj(const std::string& numer, std::uint8_t podglad = 0) { return DrukujNumer(201, numer, podglad); }
  int DrukujZamowienie(double id) { return Drukuj(Numer(id)); }
  static std::string Zablokowane(double id) {
    return Value("select DOK_ZABLOKOWANY from ZAMOWIENIE where ID_ZAMOWIENIA = " + Id(id));
  }
  static std::string Wartosc(const std::string& kolumna, double id) {
    return Value("select " + kolumna + " from ZAMOWIENIE where ID_ZAMOWIENIA = " + Id(id));
  }
  static std::size_t Ile(const std::vector<std::string>& t, const std::string& x) {
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), x));
  }
};

TEST_F(Zamowienie, ThreePositionsWithTheDefaultsOfANeverSavedVariant) {
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  const std::string numer = Numer(kZamowienieTrzyPozycje);
  EXPECT_EQ(Jeden("NAGZAMOWIENIA"), "Zamówienie nr " + numer);
  EXPECT_EQ(Jeden("ZAMV:DATA"), "05.02.2024");
  EXPECT_EQ(Jeden("ZAMV:DATA_REALIZACJI"), "19.02.2024");
  EXPECT_EQ(Jeden("ZAMV:NR_ZAMOWIENIA_KLIENTA"), "ZAK/2024/0112");
  EXPECT_EQ(Jeden("STELFAX"), "Zamówił: Marta Zielińska (Tel.: 61 424 18 90 / Fax: 61 424 18 91)");
  EXPECT_EQ(Jeden("SADRES"), "62-549 Ślesin, ul. Zielona 10");
  EXPECT_EQ(Jeden("CENYPODANO_STR"), "Ceny podano w PLN");
  EXPECT_TRUE(Ma("Numer przesyłki DPD Polska 0000 4521 7788 PL"));
  // The column header once, the positions with their discounted prices.
  EXPECT_EQ(Jeden("LP_STR"), "Lp.");
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Teksty("ILOSC_ZAM"), (std::vector<std::string>{"100", "2", "12"}));
  EXPECT_EQ(Teksty("POZZV:NARZUT"), (std::vector<std::string>{"-5,00", "0,00", "-10,00"}));
  EXPECT_EQ(Teksty("POZZV:CENA_Z_RABATEM")[0], "3,99");
  // Gross prices, no index: a one-line name gets one empty row with the gross values; the
  // three-line name two name rows, the gross values on the first only.
  EXPECT_EQ(Teksty("POZZV_NAZWA")[1], "Rozdzielnica natynkowa modułowa");
  EXPECT_EQ(Teksty("CSINDEKS"), (std::vector<std::string>{"3x12 IP 65 z drzwiczkami", "transparentnymi i szyną"}));
  const auto brutto = Elementy("POZZV:WARTOSC_BRUTTO");
  ASSERT_EQ(brutto.size(), 3u);
  EXPECT_EQ(brutto[1].y, Elementy("CSINDEKS")[0].y);
  EXPECT_EQ(Teksty("CENA_JEDN_BRUTTO").size(), 3u);
  // The totals are the order's own; they equal its positions'.
  EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota(Przytnij(Wartosc("WARTOSC_NETTO", kZamowienieTrzyPozycje))));
  EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_NETTO")), Kwota(Jeden("SUMA_NETTO")));
  EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_BRUTTO")), Kwota(Jeden("SUMA_BRUTTO")));
  EXPECT_EQ(Jeden("ZAMV:UWAGI").substr(0, 19), "Dostawa do hali B, ");
  EXPECT_TRUE(Teksty("SPORZADZIL").empty());
  EXPECT_EQ(GLO.SUBJECT.clip(), "Zamówienie nr " + numer);
  EXPECT_EQ(GLO.NUMERSTOPKI.clip(), numer);
}

// The demo's "Pełny": every section.
TEST_F(Zamowienie, EverySection) {
  Wariant({{"KodKreskowy", "1"}, {"Lokalizacja", "1"}, {"Opis_pozycji", "1"}, {"DrukujIdKlienta", "1"},
           {"DrukujKodyEgz", "1"}, {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"}, {"DrukujMiejsceDostawy", "1"},
           {"DrukujKodKreskowy", "1"}, {"IndeksBold", "1"}, {"KolumnaBold", "2"}},
          true);
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Jeden("KON:NAZWA_PELNA").find("(nr klienta 2)") != std::string::npos, true);
  EXPECT_EQ(Jeden("SINDEKS"), "Numer katalogowy");
  EXPECT_EQ(Jeden("NAPIS_NETTO_BRUTTO"), "netto / brutto");
  EXPECT_FALSE(Jeden("KODKRESKOWY").empty());
  // Index rows after the name rows, the last index row's text into the copy-code entry.
  EXPECT_EQ(Ile(Teksty("CSINDEKS"), "ZO-5701"), 1u);
  const auto kody = Teksty("KOD_KRESKOWY_NAPIS");
  EXPECT_EQ(kody[0], "Kod kreskowy: 5905700000013");
  EXPECT_EQ(kody[1], "Lokalizacja: R02-P1");
  EXPECT_EQ(kody[2], "Cięte na odcinki po 25 m, bębny");
  EXPECT_EQ(Ile(kody, "Lokalizacja: R05-P3"), 1u);
  EXPECT_TRUE(Ma("Miejsce dostawy:"));
  EXPECT_TRUE(Ma("Magazyn budowy — hala B"));
  // Copy codes of the circuit breakers, by their ordinal and index.
  EXPECT_EQ(Jeden("ZAMOWIENIA_STR"), "Specyfikacja zamówionych egzemplarzy");
  EXPECT_EQ(Jeden("LP:1"), "3");
  EXPECT_EQ(Jeden("KOL:INDEKS"), "ZO-5703");
  EXPECT_TRUE(Ma("B16-240201,  B16-240202,  B16-240203,  B16-240204"));
  // Quantities per unit, weights: an empty part keeps its blank.
  EXPECT_EQ(Teksty("JEDN"), (std::vector<std::string>{"m", "szt."}));
  EXPECT_EQ(Jeden("SPEC_SUMA_ILOSCI"), "114");
  EXPECT_EQ(Teksty("WQ:WAGA"), (std::vector<std::string>{"12,500", "840,000", "1440,000"}));
  EXPECT_EQ(Jeden("OPISWAGI"), "Waga razem:  12,5 kg 840 dkg 1440 g");
  EXPECT_EQ(Jeden("SPORZADZIL"), "Sporządził: Katarzyna Wiśniewska");
  EXPECT_FALSE(Teksty("WARUNKIPLATNOSCI").empty());
  EXPECT_EQ(Jeden("WARUNKIPLATNOSCI").rfind("Sposób zapłaty: przelew  Termin", 0), 0u) << Jeden("WARUNKIPLATNOSCI");
}

// Without prices, without the discount columns, and both: the name widens, only the no-prices layout
// applies together.
TEST_F(Zamowienie, ThePriceAndDiscountColumns) {
  struct Przypadek {
    Klucze klucze;
    bool cenaNetto, cenaZRabatem;
    int poszerzenie;
  };
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
  const int zwykla = Elementy("POZZV_NAZWA").at(0).w;
  for (const auto& p : std::vector<Przypadek>{{{{"Ceny", "0"}}, false, false, 2920},
                                              {{{"UkryjKolumneRabatu", "1"}}, false, true, 1400},
                                              {{{"Ceny", "0"}, {"UkryjKolumneRabatu", "1"}}, false, false, 2920}}) {
    SCOPED_TRACE(p.klucze.size());
    Wariant(p.klucze, true);
    ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
    EXPECT_EQ(!Teksty("POZZV:CENA_NETTO").empty(), p.cenaNetto);
    EXPECT_EQ(!Teksty("POZZV:CENA_Z_RABATEM").empty(), p.cenaZRabatem);
    EXPECT_EQ(!Teksty("CENYPODANO_STR").empty(), p.cenaZRabatem);
    EXPECT_EQ(Elementy("POZZV_NAZWA").at(0).w, zwykla + p.poszerzenie);
    // The quantity moved right as much as the name widened.
    EXPECT_EQ(Elementy("ILOSC_ZAM").at(0).x - Elementy("POZZV_NAZWA").at(0).x, 3420 - 340 + p.poszerzenie);
  }
  // Net prices only: no gross row, one-row summary.
  Wariant({{"RodzajeCen", "0"}}, true);
  ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
  EXPECT_EQ(Jeden("NAPIS_NETTO_BRUTTO"), "netto");
  EXPECT_TRUE(Teksty("POZZV:WARTOSC_BRUTTO").empty());
  EXPECT_TRUE(Teksty("SUMA_BRUTTO").empty());
  EXPECT_FALSE(Teksty("SUMA_NETTO").empty());
}

TEST_F(Zamowienie, TwelvePositionsTheDefaultContactExtraFieldsAndUnits) {
  Wariant({{"DrukujSpecIlosci", "1"}, {"DrukujWage", "2"}, {"DrukujKodyEgz", "1"}, {"Podsumowanie", "0"}}, true);
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieDwanascie), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Teksty("LP").size(), 12u);
  // The customer's default contact, without a name of the order's.
  const std::string tel = Przytnij(Value("select TEL from KONTAKT where ID_KONTRAHENTA = 3 and DOMYSLNY = 1"));
  EXPECT_EQ(Jeden("STELFAX").substr(0, 6 + tel.size()), "Tel.: " + tel);
  // The extra fields of the order, before the positions.
  EXPECT_TRUE(Ma("Numer projektu: PRJ-2024-017"));
  EXPECT_TRUE(Ma("Osoba odbierająca: Adam Kozłowski"));
  // A closing line instead of the summary.
  EXPECT_TRUE(Teksty("SUMA_NETTO").empty());
  // Units: the service's empty one is left out of the quantity summary.
  EXPECT_EQ(Teksty("JEDN"), (std::vector<std::string>{"kg", "m", "opak.", "szt."}));
  // Weights: "KG" is no unit of the totals; the total alone with 2.
  EXPECT_TRUE(Teksty("WQ:WAGA").empty());
  EXPECT_EQ(Jeden("OPISWAGI"), "Waga razem: 0,145 t 196,98 kg  3250 g");
  // Copy codes only where stored: three positions.
  EXPECT_EQ(Teksty("KOL:NAZWART").size(), 3u);
}

TEST_F(Zamowienie, ThePrintingCurrency) {
  for (const auto& [przycisk, waluta] : std::vector<std::pair<std::string, std::string>>{{"EUR", "EUR"}, {"PLN", "PLN"}}) {
    SCOPED_TRACE(przycisk);
    automation::Script script;
    script.AnswerMessage("W jakiej walucie", przycisk);
    ASSERT_EQ(DrukujZamowienie(kZamowienieEUR), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("CENYPODANO_STR"), "Ceny podano w " + waluta);
    const std::string kolumna = waluta == "EUR" ? "WARTOSC_NETTO_WAL" : "WARTOSC_NETTO";
    EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota(Przytnij(Wartosc(kolumna, kZamowienieEUR))));
    EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_NETTO")), Kwota(Jeden("SUMA_NETTO")));
  }
  // An order in the base currency asks nothing.
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieTrzyPozycje), 1);
  EXPECT_TRUE(Komunikaty(script).empty());
}

TEST_F(Zamowienie, TheNumberInItsWarehouseAndAStaleBuffer) {
  const std::string numer = Numer(kZamowienieTrzyPozycje);
  ASSERT_EQ(numer, Numer(kZamowienieKR));
  // Warehouse 2: the Kraków order of the same number.
  GLO.ID_MAGAZYNU = 2;
  automation::Script script;
  ASSERT_EQ(Drukuj(numer), 1);
  EXPECT_EQ(Teksty("LP").size(), 2u);
  EXPECT_EQ(Jeden("ZAMV:UWAGI"), "Zamówienie magazynu KR.");
  // The buffer still holds the Kraków order; warehouse 1 asks for its own of that number.
  GLO.ID_MAGAZYNU = 1;
  ASSERT_EQ(Drukuj(numer), 1);
  EXPECT_EQ(Teksty("LP").size(), 3u);
  EXPECT_EQ(Jeden("ZAMV:NR_ZAMOWIENIA_KLIENTA"), "ZAK/2024/0112");
  // A buffer left with another order prints that order's header over nothing.
  ASSERT_EQ(DrukujZamowienie(kZamowienieDwanascie), 1);
  EXPECT_EQ(Jeden("NAGZAMOWIENIA"), "Zamówienie nr " + Numer(kZamowienieDwanascie));
  EXPECT_EQ(Teksty("LP").size(), 12u);
  // An apostrophe in the number still selects its positions.
  ASSERT_EQ(DrukujZamowienie(kZamowienieApostrof), 1);
  EXPECT_EQ(Teksty("LP").size(), 2u);
}

// 200 positions over several pages: a position never leaves its rows on the page before, and the
// column header prints once.
TEST_F(Zamowienie, APositionStaysWithItsRows) {
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieDwiescie), 1);
  EXPECT_EQ(Teksty("LP").size(), 200u);
  EXPECT_EQ(Teksty("LP_STR").size(), 1u);
  ASSERT_GT(strony.size(), 2u);
  const auto lp = Elementy("LP"), brutto = Elementy("POZZV:WARTOSC_BRUTTO");
  ASSERT_EQ(lp.size(), brutto.size());
  for (std::size_t i = 0; i < lp.size(); ++i) EXPECT_EQ(lp[i].strona, brutto[i].strona) << lp[i].tekst;
  EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Suma(Teksty("POZZV:WARTOSC_NETTO")));
}

TEST_F(Zamowienie, AnOrderBeingSavedIsReadAgainThenPrinted) {
  Db().execute("update ZAMOWIENIE set STAN_PRZETWARZANIA = 2 where ID_ZAMOWIENIA = " + Id(kZamowienieTrzyPozycje));
  automation::Script script;
  const int wynik = DrukujZamowienie(kZamowienieTrzyPozycje);
  Db().execute("update ZAMOWIENIE set STAN_PRZETWARZANIA = 0 where ID_ZAMOWIENIA = " + Id(kZamowienieTrzyPozycje));
  EXPECT_EQ(wynik, 1);
  EXPECT_EQ(Teksty("LP").size(), 3u);
}

TEST_F(Zamowienie, NothingToPrintAndTheLock) {
  sulrun::USTAWPARAMKONF("s", "BlokDokZamPoDruk", "Tak");
  Db().execute("update ZAMOWIENIE set DOK_ZABLOKOWANY = 0 where ID_ZAMOWIENIA > 5700000");
  for (const std::string numer : {std::string(), std::string("ZO 999/02/2024"), std::string("x' or '1'='1")}) {
    SCOPED_TRACE(numer);
    automation::Script script;
    EXPECT_EQ(Drukuj(numer), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.back(), "Brak danych do wydruku.");
  }
  EXPECT_EQ(Value("select count(*) from ZAMOWIENIE where DOK_ZABLOKOWANY = 1 and ID_ZAMOWIENIA > 5700000"), "0");
  // A completed print locks the order it printed (found by number; the dispatcher had no id).
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieDwanascie), 1);
  EXPECT_EQ(Zablokowane(kZamowienieDwanascie), "1");
  EXPECT_EQ(Zablokowane(kZamowienieTrzyPozycje), "0");
  sulrun::USTAWPARAMKONF("s", "BlokDokZamPoDruk", "Nie");
  Db().execute("update ZAMOWIENIE set DOK_ZABLOKOWANY = 0 where ID_ZAMOWIENIA > 5700000");
}

TEST_F(Zamowienie, PlainText) {
  Wariant({{"DrukujKodKreskowy", "1"}, {"PozycjeRozdzielajLinia", "1"}, {"DrukujWage", "1"}}, true);
  std::string wydruk;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    wydruk = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  const int wynik = DrukujZamowienie(kZamowienieTrzyPozycje);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  ASSERT_EQ(wynik, 1);
  EXPECT_FALSE(wydruk.empty());
  const std::string tekst = tarvix::CollectedPlainText();
  EXPECT_NE(tekst.find("Zamówienie nr " + Numer(kZamowienieTrzyPozycje)), std::string::npos);
  // The raw bar-code text, the column captions, a separator between positions.
  EXPECT_NE(tekst.find(Przytnij(Wartosc("KOD_KRESKOWY", kZamowienieTrzyPozycje))), std::string::npos);
  EXPECT_NE(tekst.find("Nazwa towaru lub usługi"), std::string::npos);
  EXPECT_NE(tekst.find("----------"), std::string::npos);
  EXPECT_NE(tekst.find("Waga razem:"), std::string::npos);
  EXPECT_NE(tekst.find("Przewód YDY 3x2,5"), std::string::npos);
}

TEST_F(Zamowienie, TheStatementsItSends) {
  EXPECT_EQ(zamowienia::FiltrPozycji("ZO 1/02/2024 O'Neill"),
            "ZAMV:NUMER='ZO 1/02/2024 O''Neill' and POZZV:ID_ZAMOWIENIA=ZAMV:ID_ZAMOWIENIA and "
            "ZAMV:ID_MAGAZYNU=GLO:ID_MAGAZYNU");
  struct Przypadek {
    std::uint8_t sortowanie;
    bool indywidualne;
    std::string porzadek;
  };
  for (const auto& p : std::vector<Przypadek>{
           {1, false, "+POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {2, false, "+POZZV:NAZWA, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {2, true, "+POZZV:NAZWA_INDYWIDUALNA, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {3, false, "+POZZV:INDEKS_KATALOGOWY, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {3, true, "+POZZV:INDEKS_INDYWIDUALNY, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {4, true, "+POZZV:INDEKS_HANDLOWY, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {5, false, "+ART:LOKALIZACJA, +POZZV:ID_POZYCJI_ZAMOWIENIA"},
           {0, false, ""}}) {
    EXPECT_EQ(zamowienia::PorzadekPozycji(p.sortowanie, p.indywidualne), p.porzadek);
  }
  // The order by name prints the positions by name.
  Wariant({{"Sortowanie", "2"}}, true);
  automation::Script script;
  ASSERT_EQ(DrukujZamowienie(kZamowienieDwanascie), 1);
  auto nazwy = Teksty("POZZV_NAZWA");
  EXPECT_TRUE(std::is_sorted(nazwy.begin(), nazwy.end()));
  EXPECT_EQ(zamowienia::TekstKontaktu("", "600 100 200", "22 1"), "Tel kom.: 600 100 200 / Fax: 22 1");
  EXPECT_EQ(zamowienia::TekstKontaktu("", "", ""), "");
  EXPECT_EQ(zamowienia::WarunkiPlatnosci(false, "przelew", true, "Termin: 14 dni"), "  Termin: 14 dni");
}

}  // namespace
}  // namespace kv
