// The pro forma invoice (203) and the customer order confirmation (205) printed from the demo
// database through the ZD dispatcher: the lines' statement, a line's arithmetic, the company account
// chosen, the traces of the demo orders (titles, price bases, parties' tax lines, the printing
// currency, stored totals, an order without lines, the variants), plain text and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "frame/dispatchers.h"
#include "kelda/tables.h"
#include "orders/faktura_proforma.h"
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
using namespace productdb;

class ProForma : public kvtest::WydrukZamowieniaTest {
 protected:
  void SetUp() override {
    WydrukZamowieniaTest::SetUp();
    GLO.ID_KONTA_MAGAZYNU = 0;
    GLO.ID_KONTA_BANKOWEGO = 0;
    Wariant({});
  }
  // The pro forma's usual keys and `klucze` over them.
  static void Wariant(const Klucze& klucze) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : Klucze{{"Indeks", "1"}, {"Sortowanie", "1"}, {"Uwagi", "1"}, {"DrukujSposobZaplaty", "1"},
                                     {"DrukujTerminPlatnosci", "1"}})
      sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  static std::string Wartosc(const std::string& kolumna, double id) {
    return Przytnij(Value("select " + kolumna + " from ZAMOWIENIE where ID_ZAMOWIENIA = " +
                          std::to_string(static_cast<long long>(id))));
  }
  // Report `raport` (203 or 205) for the order `id`: its GLOBALRESPONSE.
  int Drukuj(long raport, double id) { return DrukujNumer(raport, Numer(id)); }
};

TEST(ProFormaStatement, TheLinesStatement) {
  const std::string kolumny =
      ", pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO, pz.NARZUT, pz.CENA_BRUTTO,pz.CENA_Z_RABATEM,pz.VAT,"
      "pz.id_pozycji_zamowienia, ";
  EXPECT_EQ(zamowienia::ZapytanieLiniiProFormy(false, 0, 1, "", 5700001, 1),
            "select pz.nazwa,a.PKWIU" + kolumny +
                "pz.indeks_katalogowy,a.NAZWA2,a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a  "
                "where a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.ID_ZAMOWIENIA=5700001 order by pz.id_pozycji_zamowienia asc");
  EXPECT_EQ(zamowienia::ZapytanieLiniiProFormy(true, 1, 2, "_wal", 12, 2),
            "select pz.nazwa_indywidualna,a.SWWKU, pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO_wal, pz.NARZUT, "
            "pz.CENA_BRUTTO_wal,pz.CENA_Z_RABATEM_wal,pz.VAT,pz.id_pozycji_zamowienia, pz.indeks_handlowy,a.NAZWA2,"
            "a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO_wal from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a  where "
            "a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.ID_ZAMOWIENIA=12 order by pz.nazwa_indywidualna asc,"
            "pz.id_pozycji_zamowienia asc");
  // The individual index only with "Indeks" 1.
  EXPECT_NE(zamowienia::ZapytanieLiniiProFormy(true, 2, 1, "", 1, 1).find(" pz.indeks_indywidualny,"), std::string::npos);
  EXPECT_NE(zamowienia::ZapytanieLiniiProFormy(false, 2, 0, "", 1, 1).find(" pz.indeks_handlowy,"), std::string::npos);
  struct Przypadek {
    std::uint8_t sortowanie;
    bool indywidualne;
    std::string porzadek;
  };
  for (const auto& p : std::vector<Przypadek>{
           {1, false, "pz.id_pozycji_zamowienia asc"},
           {2, false, "pz.nazwa asc,pz.id_pozycji_zamowienia asc"},
           {2, true, "pz.nazwa_indywidualna asc,pz.id_pozycji_zamowienia asc"},
           {3, false, "pz.INDEKS_KATALOGOWY asc,pz.id_pozycji_zamowienia asc"},
           {3, true, "pz.INDEKS_INDYWIDUALNY asc,pz.id_pozycji_zamowienia asc"},
           {4, true, "pz.INDEKS_HANDLOWY asc,pz.id_pozycji_zamowienia asc"},
           // A variant saved without "Sortowanie", or one out of range: as added, never an empty order.
           {0, false, "pz.id_pozycji_zamowienia asc"},
           {5, true, "pz.id_pozycji_zamowienia asc"},
       }) {
    SCOPED_TRACE(std::to_string(p.sortowanie));
    EXPECT_EQ(zamowienia::PorzadekLiniiProFormy(p.sortowanie, p.indywidualne), p.porzadek);
  }
}

TEST_F(ProForma, ALinesArithmeticAndTheAccountChosen) {
  struct Linia {
    bool odNetto;
    const char *ilosc, *cena, *vat, *netto, *podatek, *brutto;
  };
  for (const auto& l : std::vector<Linia>{
           {true, "3", "10.335", "23", "31.01", "7.13", "38.14"},     // 31.005 rounds up
           {true, "1.5", "0.01", "23", "0.02", "0.00", "0.02"},       // 0.015 rounds up
           {false, "3", "10.335", "23", "25.21", "5.80", "31.01"},    // gross 31.005 rounds up
           {false, "2", "108.00", "8", "200.00", "16.00", "216.00"},
           {true, "100", "3.99", "zw", "399.00", "0.00", "399.00"},
       }) {
    SCOPED_TRACE(std::string(l.ilosc) + " x " + l.cena);
    const Decimal c = *Decimal::Parse(l.cena);
    const auto w = zamowienia::ObliczLinie(l.odNetto, *Decimal::Parse(l.ilosc), c, c, l.vat);
    EXPECT_EQ(w.netto, *Decimal::Parse(l.netto));
    EXPECT_EQ(w.vat, *Decimal::Parse(l.podatek));
    EXPECT_EQ(w.brutto, *Decimal::Parse(l.brutto));
  }
  struct Konto {
    const char* naZamowieniu;
    double magazynu, biezace, domyslne, wybrane;
  };
  for (const auto& k : std::vector<Konto>{{"7", 2, 3, 1, 7},
                                          {"0", 2, 3, 1, 2},
                                          {"", 0, 3, 1, 3},
                                          {"abc", 0, 0, 1, 1},
                                          {" 0 ", -1, 0, 4, 4}}) {
    SCOPED_TRACE(k.naZamowieniu);
    EXPECT_EQ(zamowienia::RachunekProFormy(k.naZamowieniu, k.magazynu, k.biezace, k.domyslne), k.wybrane);
  }
  EXPECT_EQ(zamowienia::DoZaplaty(*Decimal::Parse("12345.6"), "zł"), "DO ZAPŁATY: 12 345,60 zł");
  EXPECT_EQ(zamowienia::DoZaplaty(*Decimal::Parse("-3.005"), "EUR"), "DO ZAPŁATY: -3,01 EUR");
}

TEST_F(ProForma, APriceBasisOfGrossWithTheOrdersOwnAccount) {
  automation::Script script;
  ASSERT_EQ(Drukuj(203, kZamowienieBrutto), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  const std::string numer = Numer(kZamowienieBrutto);
  EXPECT_EQ(Jeden("NAGFAKTURY"), "Faktura PRO Forma wg zam. nr " + numer);
  EXPECT_EQ(Jeden("CENANETTO_STR"), "Cena brutto");
  EXPECT_EQ(Jeden("CENAJEDNNETTO_STR"), "brutto");
  EXPECT_EQ(Jeden("DOWYSTAWIENIA_STR"), "do wystawienia faktury");
  EXPECT_TRUE(Teksty("TERMIN_STR").empty());
  EXPECT_TRUE(Teksty("KOPIA_STR").empty());
  // The order's own account (no symbol text) in a bank without SWIFT; SWIFT not asked for.
  EXPECT_EQ(Jeden("LOC:RACHUNEK_FIRMY"), "94 9075 0007 0000 1234 5678 9012");
  EXPECT_EQ(Jeden("BAN:NAZWA"), "Bank Spółdzielczy w Środzie Wielkopolskiej");
  EXPECT_TRUE(Teksty("BAN:SWIFT").empty());
  EXPECT_EQ(Jeden("SPOSOBZAPLATY"), "Sposób zapłaty: przelew");
  EXPECT_EQ(Jeden("ZAMOWIL"), "Zamówił: Marta Zielińska");
  EXPECT_EQ(Jeden("FIR_NIP").rfind("NIP: ", 0), 0u);
  EXPECT_EQ(Jeden("KON:NIP").rfind("NIP: ", 0), 0u);
  // The symbols: PKWiU, the blank one, PKWiU; the gross prices, values from them.
  // The blank symbol prints nothing.
  EXPECT_EQ(Teksty("SYMBOLPKWIU"), (std::vector<std::string>{"27.32.13.0", "27.12.22.0"}));
  EXPECT_EQ(Teksty("ILOSC"), (std::vector<std::string>{"50", "1", "24"}));
  const auto brutto = Teksty("BRUTTO"), netto = Teksty("NETTO"), vat = Teksty("VATKWOTA");
  ASSERT_EQ(brutto.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Kwota(brutto[i]) - Kwota(netto[i]), Kwota(vat[i]));
  EXPECT_EQ(Kwota(brutto[1]), Kwota(Teksty("CENANETTO")[1]));  // one piece at its gross price
  // The gross total line; the VAT line and the amount due from the stored totals.
  EXPECT_TRUE(Teksty("SUMA_NETTO").empty());
  EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO:2")), Kwota(Wartosc("WARTOSC_BRUTTO", kZamowienieBrutto)));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO")), Kwota(Wartosc("WARTOSC_BRUTTO", kZamowienieBrutto)));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATNETTO")), Kwota(Wartosc("WARTOSC_NETTO", kZamowienieBrutto)));
  EXPECT_TRUE(Ma("DO ZAPŁATY: "));
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: " + Jeden("SUMA_VATBRUTTO") + " zł");
  EXPECT_EQ(Jeden("BRUTTOSLOWNIE").rfind("Słownie: ", 0), 0u);
  EXPECT_NE(Jeden("BRUTTOSLOWNIE").find("złot"), std::string::npos);
  EXPECT_EQ(Jeden("ZAMV:UWAGI"), "Płatność przed wydaniem towaru.");
  // The index line under each position.
  EXPECT_EQ(Teksty("INDEKSKATALOGOWY").back(), "ZO-5703");
}

TEST_F(ProForma, TheConfirmationsTitle) {
  automation::Script script;
  ASSERT_EQ(Drukuj(205, kZamowienieTrzyPozycje), 1);
  EXPECT_EQ(Jeden("NAGFAKTURY"), "Potwierdzenie zamówienia klienta nr ZAK/2024/0112");
  EXPECT_EQ(Jeden("TERMIN_STR"), "Termin realizacji (dostawy):");
  EXPECT_EQ(Jeden("ZAMV:DATA_REALIZACJI"), "19.02.2024");
  EXPECT_TRUE(Teksty("DOWYSTAWIENIA_STR").empty());
  // Net prices: the net total line; the company's default account with its symbol text.
  EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota(Wartosc("WARTOSC_NETTO", kZamowienieTrzyPozycje)));
  EXPECT_EQ(Jeden("LOC:RACHUNEK_FIRMY").rfind("PKO ", 0), 0u);
  // A buyer not paying VAT, an order without a client's number: the order's own number.
  ASSERT_EQ(Drukuj(205, kZamowienieBezVAT), 1);
  EXPECT_EQ(Jeden("NAGFAKTURY"), "Potwierdzenie zamówienia klienta nr " + Numer(kZamowienieBezVAT));
  EXPECT_EQ(Jeden("KON:NIP").rfind("PESEL:", 0), 0u);
  EXPECT_GT(Jeden("KON:NIP").size(), 6u);
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ProForma, StoredTotalsAndAnOrderWithoutLines) {
  automation::Script script;
  ASSERT_EQ(Drukuj(203, kZamowienieInneSumy), 1);
  EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota("280,00"));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATNETTO")), Kwota("280,00"));
  EXPECT_EQ(Kwota(Jeden("SUMA_VAT_VAT")), Kwota("64,40"));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO")), Kwota("344,40"));
  EXPECT_NE(Suma(Teksty("NETTO")), Kwota("280,00"));
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 344,40 zł");
  EXPECT_EQ(Jeden("BRUTTOSLOWNIE"), "Słownie: trzysta czterdzieści cztery złote 40/100");
  // No lines: the header, the column header, the totals and the amount due; no payment form, so
  // neither the form nor the term.
  ASSERT_EQ(Drukuj(203, kZamowienieBezPozycji), 1);
  EXPECT_EQ(Jeden("LP_STR"), "Lp");
  EXPECT_TRUE(Teksty("TOWAR").empty());
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 307,50 zł");
  EXPECT_TRUE(Teksty("SPOSOBZAPLATY").empty());
  EXPECT_TRUE(Teksty("TERMINPLATNOSCI").empty());
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ProForma, AForeignCurrencyOrderToAnEUBuyer) {
  for (const std::string waluta : {"EUR", "PLN"}) {
    SCOPED_TRACE(waluta);
    automation::Script script;
    script.AnswerMessage("W jakiej walucie", waluta);
    ASSERT_EQ(Drukuj(203, kZamowienieEURUE), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("KON:NIP").rfind("VAT UE: ", 0), 0u);
    EXPECT_EQ(Jeden("FIR_NIP").rfind("VAT UE: PL", 0), 0u);
    const bool eur = waluta == "EUR";
    EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota(Wartosc(eur ? "WARTOSC_NETTO_WAL" : "WARTOSC_NETTO", kZamowienieEURUE)));
    EXPECT_EQ(Teksty("S_WAL"), eur ? std::vector<std::string>{"EUR"} : std::vector<std::string>{});
    EXPECT_EQ(Teksty("S_WAL:4").size(), eur ? 1u : 0u);
    const std::string doZaplaty = Jeden("DOZAPLATYSTR");
    EXPECT_EQ(doZaplaty.substr(doZaplaty.rfind(' ') + 1), eur ? "EUR" : "zł");
    EXPECT_NE(Jeden("BRUTTOSLOWNIE").find(eur ? "euro" : "złot"), std::string::npos);
    // The EUR account of the order, with its symbol text.
    EXPECT_EQ(Jeden("LOC:RACHUNEK_FIRMY").rfind("EUR ", 0), 0u);
  }
  // Unanswered: no pages, exit 1.
  automation::Script script;
  EXPECT_NE(Drukuj(203, kZamowienieEURUE), 1);
  EXPECT_TRUE(wydruki.empty());
}

TEST_F(ProForma, TheVariantsDocumentAndSWWWithoutDiscount) {
  Wariant({{"DrukujDokZamiastFakt", "1"}, {"UkryjPodsumVat", "1"}, {"KontoSwift", "1"}, {"DrukujNrZamKlienta", "1"},
           {"DrukujIdKlienta", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(203, kZamowienieTrzyPozycje), 1);
  const std::string numer = Numer(kZamowienieTrzyPozycje);
  EXPECT_EQ(Jeden("NAGFAKTURY"), "Dokument PRO Forma wg zam. nr " + numer);
  EXPECT_EQ(Jeden("DOWYSTAWIENIA_STR"), "do wystawienia dokumentu");
  EXPECT_EQ(Jeden("NABYWCA_STR"), "Nabywca (nr klienta 2) (nr zam. klienta ZAK/2024/0112)");
  EXPECT_TRUE(Teksty("SUMA_VAT_VAT").empty());
  const auto x = Elementy("XXXXXXX_STR");
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(Jeden("SUMA_VATBRUTTO").empty(), false);
  EXPECT_TRUE(Ma("DO ZAPŁATY: "));
  EXPECT_EQ(Jeden("SWIFT_STR"), "SWIFT");
  EXPECT_EQ(Jeden("BAN:SWIFT"), "BPOMPLPG");

  // 205 with the SWW/KU column and without the discount columns: names at 35 characters, the
  // symbol, quantity and unit columns moved right by the freed width.
  Wariant({{"DrukujPKW_SWW", "1"}, {"UkryjKolumneRabatu", "1"}, {"Opis_pozycji", "1"}});
  ASSERT_EQ(Drukuj(205, kZamowienieTrzyPozycje), 1);
  EXPECT_EQ(Jeden("PKWIU_STR"), "SWW/KU");
  EXPECT_TRUE(Teksty("NARZUT").empty());
  EXPECT_TRUE(Teksty("CENANETTOBR").empty());
  EXPECT_EQ(Teksty("SYMBOLPKWIU"), (std::vector<std::string>{"7312-21", "2712"}));
  EXPECT_EQ(Elementy("ILOSC")[0].x - Elementy("TOWAR")[0].x, 2960 - 270 + 960);
  EXPECT_EQ(Teksty("TOWAR")[1], "Rozdzielnica natynkowa modułowa");
  EXPECT_TRUE(Ma("Cięte na odcinki po 25 m, bębny"));
  EXPECT_TRUE(script.Failures().empty());
  // No symbol column at all with the discount columns gone: 45 characters.
  Wariant({{"DrukujPKW_SWW", "2"}, {"UkryjKolumneRabatu", "1"}});
  ASSERT_EQ(Drukuj(203, kZamowienieTrzyPozycje), 1);
  EXPECT_TRUE(Teksty("SYMBOLPKWIU").empty());
  EXPECT_EQ(Teksty("TOWAR")[1], "Rozdzielnica natynkowa modułowa 3x12 IP 65 z");
}

TEST_F(ProForma, LongQuantitiesAndTheCopyCodes) {
  automation::Script script;
  ASSERT_EQ(Drukuj(203, kZamowienieDlugaIlosc), 1);
  const auto ilosc = Elementy("ILOSC"), jedn = Elementy("JEDN");
  ASSERT_EQ(ilosc.size(), 4u);
  EXPECT_EQ(ilosc[0].tekst.find("1250,1255") != std::string::npos, true);
  for (std::size_t i : {0u, 1u, 3u}) {
    SCOPED_TRACE(ilosc[i].tekst);
    EXPECT_EQ(ilosc[i].rozmiar, 6);
    EXPECT_EQ(ilosc[i].y - jedn[i].y, 15);
  }
  EXPECT_EQ(ilosc[2].rozmiar, 8);
  EXPECT_EQ(ilosc[2].y, jedn[2].y);
  // The copy codes: the heading once, before the first line with codes.
  Wariant({{"DrukujKodyEgz", "1"}});
  ASSERT_EQ(Drukuj(203, kZamowienieDwanascie), 1);
  EXPECT_EQ(Jeden("ZAMOWIENIA_STR"), "Specyfikacja zamówionych egzemplarzy");
  EXPECT_EQ(Teksty("KOL:NAZWART").size(), 3u);
  ASSERT_EQ(Drukuj(203, kZamowienieBrutto), 1);
  EXPECT_TRUE(Teksty("ZAMOWIENIA_STR").empty());
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ProForma, WhatItRefuses) {
  // No order of that number here, an empty number.
  for (const std::string numer : {std::string("ZO 99/02/2024"), std::string()}) {
    automation::Script script;
    EXPECT_NE(DrukujNumer(203, numer), 1);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.back(), "Brak danych do wydruku.");
  }
  // A lines statement that fails: the warning with the database's text, no pages.
  Db().executeNative("alter table ARTYKUL rename column SWWKU to SWWKU_X");
  Wariant({{"DrukujPKW_SWW", "1"}});
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(203, kZamowienieTrzyPozycje), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.front().rfind("Wystąpił błąd podczas przygotownia raportu!\nProszę spróbować ponownie wykonać ten raport.\n", 0), 0u)
        << k.front();
    EXPECT_NE(k.front().find("SWWKU"), std::string::npos);
  }
  Db().executeNative("alter table ARTYKUL rename column SWWKU_X to SWWKU");
  // An account id that names no account: account and bank empty, the run goes on.
  GLO.ID_KONTA_MAGAZYNU = 999999;
  Wariant({{"KontoSwift", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(203, kZamowienieTrzyPozycje), 1);
  EXPECT_TRUE(Teksty("LOC:RACHUNEK_FIRMY").empty());
  EXPECT_TRUE(Teksty("BAN:NAZWA").empty());
  EXPECT_TRUE(Teksty("BAN:SWIFT").empty());
  EXPECT_EQ(Jeden("SWIFT_STR"), "SWIFT");
  GLO.ID_KONTA_MAGAZYNU = 0;
}

TEST_F(ProForma, PlainText) {
  std::string wydruk;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    wydruk = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  const int wynik = Drukuj(203, kZamowienieTrzyPozycje);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  ASSERT_EQ(wynik, 1);
  EXPECT_FALSE(wydruk.empty());
  const std::string tekst = tarvix::CollectedPlainText();
  EXPECT_NE(tekst.find("Faktura PRO Forma wg zam. nr " + Numer(kZamowienieTrzyPozycje)), std::string::npos);
  EXPECT_NE(tekst.find(" Narzut"), std::string::npos);
  EXPECT_NE(tekst.find("Nazwa towaru lub usługi"), std::string::npos);
  EXPECT_NE(tekst.find("DO ZAPŁATY: "), std::string::npos);
  EXPECT_NE(tekst.find("Przewód YDY 3x2,5"), std::string::npos);
  // The band table: the second value and the flags the library takes.
  const auto naglowek = zamowienia::OpcjeTekstoweProFormy("NAGLOWEKFIRMY", false);
  EXPECT_EQ(naglowek.wartosc, 140);
  EXPECT_EQ(zamowienia::OpcjeTekstoweProFormy("BARDZODUZYTEKST", false).flagi[1], 1);
  EXPECT_EQ(zamowienia::OpcjeTekstoweProFormy("BARDZODUZYTEKST", true).flagi[1], 0);
  EXPECT_EQ(zamowienia::OpcjeTekstoweProFormy("PODPISY", true).flagi[0], 3);
}

}  // namespace
}  // namespace kv
