// The receipt document printed from the demo database through the KT dispatcher: the traces of the
// demo receipts, the price bases, the variant's columns and sections, the receipt corrections
// printed as returns and as the receipt after corrections, the issue corrections against their
// corrected positions and by delivery, the receipts of one invoice, the check of the printed
// positions, failing statements, bad input, the lock after a completed print, fast and plain-text
// modes, and the PDF read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/automation.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Przytnij;

constexpr double kTrzyStawki = 3900001, kMP = 3900002, kImport = 3900003, kOdlozony = 3900004, kBezKontrahenta = 3900005,
                 kKorygowany = 3900006, kKorektaCeny = 3900007, kKorektaIlosci = 3900008, kKorektaWZ = 3900010,
                 kPrzyjecieMG = 3900013, kPrzyjecieKR = 3900014, kPrzyjecieRR = 3900015, kTysiac = 3900016;
constexpr double kFakturaZakupu = 3900101, kKorektaFaktury = 3900103, kFakturaRR = 3900104;

const std::string kOdmowaZwrotu =
    "Nie można wydrukować dokumentu zwrotu ponieważ żadna pozycja dokumentu nie wpływa na zmniejszenie stanu "
    "magazynu! (np. wystąpiła tylko korekta ceny/rabatu)";

class WydrukPZ : public kvtest::WydrukMagazynowyTest {
 protected:
  void SetUp() override {
    WydrukMagazynowyTest::SetUp();
    Wariant({});
  }
  void TearDown() override {
    GLO.ID_UZYTKOWNIKA = 1;
    WydrukMagazynowyTest::TearDown();
  }
  // The variant's keys for the next run: those of the demo's "Standardowy", and `klucze` over them.
  static void Wariant(const Klucze& klucze) {
    UstawWariant({{"Sortowanie", "wg porządku dodawania"}, {"DrukujUwagi", "1"}, {"DrukujPracownika", "1"},
                  {"PozycjeRozdzielajLinia", "1"}, {"Margines górny", "10"}, {"Margines boczny", "10"},
                  {"PolaDodatkowe", "1100000000"}, {"DrukujOpisWyceny", "1"}, {"Wycena", "0"}},
                 klucze);
  }
  // Report `numer` for `id` in the launch context `kontekst`.
  int Drukuj(double id, double numer = 4, const std::string& kontekst = {}) {
    PRL.KONTEKST = kontekst;
    const int wynik = Uruchom(numer, id);
    PRL.KONTEKST = "";
    return wynik;
  }
  static std::string Tytul(const std::string& rodzaj, double id) { return "DOKUMENT " + rodzaj + " nr " + Numer(id); }
  bool Zawiera(const std::string& etykieta, const std::string& tekst) const {
    const auto t = Teksty(etykieta);
    return std::find(t.begin(), t.end(), tekst) != t.end();
  }
  static void Odblokuj() { WydrukMagazynowyTest::Odblokuj(3900000); }
};

TEST_F(WydrukPZ, ThreeRatesDiscountsAndPacks) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("PRZYJĘCIA", kTrzyStawki));
  EXPECT_EQ(Jeden("DATADOKUMENTU"), "Data: 03.06.2024");
  EXPECT_TRUE(Teksty("DATAVAT").empty());
  EXPECT_TRUE(Teksty("GODZINA").empty());
  EXPECT_EQ(Jeden("DOSTAWCA_STR"), "Dostawca:");
  EXPECT_EQ(Jeden("PRZYJECIE_STR"), "Przyjęcie do magazynu:");
  EXPECT_EQ(Jeden("MAG_OPIS"), "MG ( Magazyn główny )");
  EXPECT_EQ(Jeden("NRFAKTURY_STR"), "Nr faktury:");
  EXPECT_EQ(Jeden("DOKHRAP:NUMER"), NumerHandlowego(3900105));
  EXPECT_EQ(Jeden("DOKHRAP:NUMER_PARAGONU"), "FS/2024/06/0117");
  EXPECT_EQ(Jeden("DOKMRAP:UWAGI"), "Dostawa do magazynu głównego; towar sprawdzony przy przyjęciu.");
  EXPECT_FALSE(Teksty("KON:NAZWA_PELNA").empty());
  EXPECT_TRUE(Ma("Numer rejestracyjny pojazdu: PO 7731M"));
  // The positions: prices less their discounts, the panels in packs of four.
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Teksty("VAX:P2"), (std::vector<std::string>{"m", "kart.", "szt.", "szt.", "szt.", "usł."}));
  EXPECT_EQ(Teksty("ILOSC2"), (std::vector<std::string>{"100", "10", "3", "25", "10", "1"}));
  EXPECT_EQ(Teksty("VAX:P3"), (std::vector<std::string>{"23", "23", "23", "23", "5", "8"}));
  EXPECT_EQ(Teksty("CENA_NETTO")[0], "18,03");   // 18.40 less 2 %
  EXPECT_EQ(Teksty("CENA_NETTO")[1], "324,90");  // a pack of four at 90.00, less 5 % and 5 %: 9.75 %
  EXPECT_EQ(Teksty("WAR_NETTO")[1], "3249,00");
  EXPECT_TRUE(Zawiera("LINIAOPISU", "barwa neutralna 4000 K, z"));
  // The totals are the document's, and the sums of the rows.
  EXPECT_EQ(Jeden("DOKMRAP:WARTOSC_NETTO"), "6707,00");
  EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("DOKMRAP:WARTOSC_NETTO")));
  EXPECT_EQ(Suma(Teksty("WAR_BRUTTO")), Kwota(Jeden("DOKMRAP:WARTOSC_BRUTTO")));
  EXPECT_EQ(Jeden("CSUMA_ILOSCI"), "149");
  EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny rzeczywiste zakupu");
  EXPECT_EQ(Jeden("DANEPRACOWNIKA"), "Katarzyna Wiśniewska");
  EXPECT_EQ(Jeden("PRZYJAL_STR"), "Przyjął");
  EXPECT_EQ(Jeden("DOKMRAP:NUMER"), Numer(kTrzyStawki));
  EXPECT_EQ(GLO.SUBJECT.clip(), Tytul("PRZYJĘCIA", kTrzyStawki));
}

// Every section and line of the variant "Wszystkie sekcje".
TEST_F(WydrukPZ, EverySectionAndLine) {
  Wariant({{"Lokalizacja", "1"}, {"DrukujSpecZamKli", "3"}, {"DrukujSpecIlosci", "1"}, {"DrukujIdKlienta", "1"},
           {"DrukujKodyEgz", "1"}, {"DrukujGodzine", "1"}, {"DrukujNrSerii", "1"}, {"DrukujDateWaznosci", "1"},
           {"DrukujVat", "1"}, {"DrukujOpisPozycji", "1"}, {"DrukujStan", "1"}, {"DrukujKodKreskowy", "1"},
           {"DrukujDateVAT", "1"}, {"Logo", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Jeden("DATAVAT"), "Data VAT: 02.06.2024");
  EXPECT_EQ(Jeden("GODZINA").rfind("Data i godzina wydruku: ", 0), 0u);
  EXPECT_EQ(Jeden("IDKLIENTASTRING").rfind("Nr kontrahenta: ", 0), 0u);
  EXPECT_TRUE(Ma("kod EAN13 KODKRESKOWY"));
  EXPECT_TRUE(Ma("obraz IMAGE1"));
  EXPECT_EQ(Jeden("STAN_STR"), "Stan");
  // The stock on the first line under each position (the service has a line for it alone): the
  // demo's opening balance plus receipts less issues.
  EXPECT_EQ(Teksty("STAN2"), (std::vector<std::string>{"4942", "161", "4", "5179", "12", "0"}));
  EXPECT_EQ(Teksty("OPIS_NRSER_DATWAZ"), (std::vector<std::string>{"Nr serii", "Nr serii", "Data ważności"}));
  for (const char* linia : {"Bęben 100 m, plomba dostawcy", "nr 45118", "R11-P1", "CM300-2406", "SIL-240517", "31.12.2025"})
    EXPECT_TRUE(Zawiera("LINIAOPISU", linia)) << linia;
  // VAT per rate, from the highest, adding up to the document.
  EXPECT_EQ(Teksty("VAT_STAWKA"), (std::vector<std::string>{"23", "8", "5"}));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATNETTO")), Kwota(Jeden("DOKMRAP:WARTOSC_NETTO")));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO")), Kwota(Jeden("DOKMRAP:WARTOSC_BRUTTO")));
  EXPECT_EQ(Suma(Teksty("VAT_BRUTTO")), Kwota(Jeden("SUMA_VATBRUTTO")));
  // The purchase orders, the quantities per unit, the copy codes received.
  EXPECT_TRUE(Zawiera("LINIAOPISU:2", "Numery zamówień rozliczanych dokumentem:"));
  EXPECT_TRUE(Zawiera("LINIAOPISU:2", "Specyfikacja przyjętych egzemplarzy"));
  EXPECT_TRUE(Ma("POTW/0612/2024"));
  EXPECT_EQ(Teksty("JEDN"), (std::vector<std::string>{"kart.", "m", "szt.", "usł."}));
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "149");
  EXPECT_EQ(Jeden("KOL:INDEKS"), "PZ-2003");
  EXPECT_EQ(Jeden("LP:1"), "3");
  EXPECT_EQ(Jeden("DUZYTEKST"), "CM300-24-0612,  CM300-24-0613,  CM300-24-0614");
}

// The price bases: the document's purchase prices, the catalogue's retail price, the sale prices
// kept on the receipt, none (also for a value no editor writes).
TEST_F(WydrukPZ, PriceBases) {
  struct Przypadek {
    const char* nazwa;
    Klucze klucze;
    std::string cena0, cena1, opis;
    bool sumyWierszy;
  };
  const Przypadek przypadki[] = {
      {"ceny zakupu", {}, "18,03", "324,90", "Ceny rzeczywiste zakupu", false},
      // The catalogue's price of a piece, for a pack of four.
      {"kartoteka", {{"Wycena", "1"}, {"IdCeny", "1"}}, "24,90", "516,00", "Ceny sprzedaży z kartoteki", true},
      {"ceny z dokumentu", {{"Wycena", "2"}}, "24,90", "516,00", "Ceny sprzdaży z dokumentu", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wariant(p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Teksty("CENA_NETTO")[0], p.cena0);
    EXPECT_EQ(Teksty("CENA_NETTO")[1], p.cena1);
    EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: " + p.opis);
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("DOKMRAP:WARTOSC_NETTO")));
    if (p.sumyWierszy) EXPECT_NE(Jeden("DOKMRAP:WARTOSC_NETTO"), "6707,00");
  }
  for (const char* wycena : {"3", "7"}) {
    SCOPED_TRACE(wycena);
    Wariant({{"Wycena", wycena}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    for (const char* pole : {"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "VAX:P3", "DOKMRAP:WARTOSC_NETTO",
                             "DOKMRAP:WARTOSC_BRUTTO", "STAWKA_STR", "CENAN_STR", "WARTOSCB_STR"})
      EXPECT_TRUE(Teksty(pole).empty()) << pole;
    EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Bez cen");
    EXPECT_EQ(Teksty("ILOSC2").size(), 6u);
    // The table ends at the line closing the quantity column.
    EXPECT_EQ(Elementy("BOX1")[0].w, 4400);
    EXPECT_EQ(Elementy("BOX11:6")[0].w, 4400);
    for (const auto& e : Elementy("LINEPOZYCJI")) EXPECT_EQ(e.w, 4400);
  }
}

// A user without the right to purchase prices of the document's warehouse sees no prices, values
// or totals; quantities print.
TEST_F(WydrukPZ, PurchasePricesNeedTheRightOfTheWarehouse) {
  for (const auto& [id, widoczne] : std::vector<std::pair<double, bool>>{{kPrzyjecieMG, true}, {kPrzyjecieKR, false}}) {
    SCOPED_TRACE(id);
    GLO.ID_UZYTKOWNIKA = 3;
    automation::Script script;
    ASSERT_EQ(Drukuj(id), 1);
    EXPECT_EQ(!Teksty("CENA_NETTO").empty(), widoczne);
    EXPECT_EQ(!Teksty("WAR_BRUTTO").empty(), widoczne);
    EXPECT_EQ(!Teksty("DOKMRAP:WARTOSC_NETTO").empty(), widoczne);
    EXPECT_EQ(Teksty("ILOSC2").size(), 2u);
  }
}

// The variant's columns: the identifier under the name or none, no symbol column; the name takes
// their places, and its lines their characters.
TEST_F(WydrukPZ, ColumnsOfTheVariant) {
  struct Przypadek {
    const char* nazwa;
    Klucze klucze;
    int xNazwy, szerokoscNazwy;
    bool identyfikator, symbol;
    std::string naglowekIndeksu;
  };
  const Przypadek przypadki[] = {
      // The caption's place, the name's text 22 from the column's line (the text's inset of 32 and
      // right end 28 before the next line).
      {"zwykły", {}, 918, 1840, true, true, "Nr katalogowy"},
      {"kod kreskowy", {{"DrukujIndeks", "2"}}, 918, 1840, true, true, "Kod kreskowy"},
      {"bez symbolu", {{"DrukujPKW_SWW", "4"}}, 918, 2390, true, false, "Nr katalogowy"},
      // Without the identifier the name's caption and text start at 208, 2600 wide (its text inset 32).
      {"bez identyfikatora", {{"DrukujIndeks", "3"}}, 208, 2568, false, true, ""},
      {"bez obu", {{"DrukujIndeks", "3"}, {"DrukujPKW_SWW", "4"}}, 208, 3118, false, false, ""},
      {"indeks i kod pod nazwą", {{"DrukujIndeks", "4"}}, 208, 2568, false, true, "Nr katalogowy + kod kreskowy"},
      {"handlowy i katalogowy pod nazwą", {{"DrukujIndeks", "5"}}, 208, 2568, false, true, "Nr handlowy + katalogowy"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wariant(p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    const auto naglowek = Elementy("NAZWA_STR");
    ASSERT_EQ(naglowek.size(), 1u);
    EXPECT_EQ(naglowek[0].x, 394 + p.xNazwy);
    EXPECT_EQ(Elementy("TOWAR")[0].w, p.szerokoscNazwy);
    EXPECT_EQ(!Teksty("VAX:P8").empty(), p.identyfikator);
    EXPECT_EQ(!Teksty("VAX:P19").empty(), p.symbol);
    EXPECT_EQ(Teksty("NAGLOWEKINDEKSU"), p.naglowekIndeksu.empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{p.naglowekIndeksu});
    for (const auto& e : Elementy("WAR_BRUTTO")) EXPECT_LE(e.x + e.w, 394 + 7480);
  }
  // Without both columns the name's lines hold 52 characters: the second name on one line.
  Wariant({{"DrukujIndeks", "3"}, {"DrukujPKW_SWW", "4"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(Zawiera("LINIAOPISU", "barwa neutralna 4000 K, z zasilaczem"));
  EXPECT_EQ(Teksty("TOWAR")[3], "Silikon uszczelniający 280 ml");
  // The identifier under the name, on a line of its own; a bar code's identifier prints smaller.
  Wariant({{"DrukujIndeks", "4"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(Zawiera("LINIAOPISU", "PZ-2001 5903900000017"));
  EXPECT_EQ(Elementy("NAGLOWEKINDEKSU")[0].y - Elementy("NAZWA_STR")[0].y, 208 - 60);
  Wariant({{"DrukujIndeks", "2"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(Elementy("VAX:P8")[0].rozmiar, 7);
}

// An internal receipt: the target warehouse in the supplier's place, no invoice or address lines,
// the lines below moved up.
TEST_F(WydrukPZ, InternalReceipt) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kMP, 53), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("PRZYJĘCIA", kMP));
  EXPECT_EQ(Jeden("KON:NAZWA_PELNA"), "Magazyn docelowy: MG ( Magazyn główny )");
  EXPECT_EQ(Jeden("MAG_OPIS"), "KR ( Magazyn Kraków )");
  for (const char* pole : {"NRFAKTURY_STR", "DOKHRAP:NUMER", "ADRESODBIORCY", "KON:MIEJSCOWOSC", "KON:KOD_POCZTOWY",
                           "IDKLIENTASTRING"})
    EXPECT_TRUE(Teksty(pole).empty()) << pole;
  EXPECT_EQ(Elementy("MAG_OPIS")[0].y - Elementy("NAGLOWEKDOKUMENTU")[0].y, 2060 - 520 - 626);
  EXPECT_EQ(Elementy("DOKMRAP:UWAGI")[0].y - Elementy("NAGLOWEKDOKUMENTU")[0].y, 2430 - 520 - 626);
}

// What each document's own header says: a customs document, a deferred receipt, no contractor (not
// the one of the document printed before), an RR invoice's receipt.
TEST_F(WydrukPZ, HeadersOfTheirOwn) {
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(kImport), 1);
    EXPECT_EQ(Jeden("NRFAKTURY_STR"), "Nr sadu:");
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), "PL301000-24-00456");
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(kOdlozony), 1);
    EXPECT_EQ(Jeden("MAG_OPIS"), "MG ( Magazyn główny ) - odłożone w czasie");
    EXPECT_EQ(Jeden("NRFAKTURY_STR"), "Nr faktury:");
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    ASSERT_EQ(Drukuj(kBezKontrahenta), 1);
    EXPECT_TRUE(Teksty("KON:NAZWA_PELNA").empty());
    EXPECT_TRUE(Teksty("ADRESODBIORCY").empty());
    EXPECT_TRUE(Teksty("KON:MIEJSCOWOSC").empty());
    EXPECT_EQ(Teksty("ILOSC2"), (std::vector<std::string>{"30", "20"}));
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(kFakturaRR, 4, "ZD_FVRR_Z"), 1);
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("PRZYJĘCIA", kPrzyjecieRR));
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), NumerHandlowego(kFakturaRR));
    EXPECT_EQ(Jeden("TOWAR"), "Drewno kominkowe bukowe");
  }
}

// A purchase invoice received into two warehouses: each receipt prints whole from a page of its own,
// with its own dates, warehouse, totals, VAT table, copy codes and footer; the price right follows
// each receipt's warehouse, and the lock takes both.
TEST_F(WydrukPZ, TwoReceiptsOfOneInvoice) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  Wariant({{"DrukujVat", "1"}, {"DrukujKodyEgz", "1"}, {"DrukujDateVAT", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kFakturaZakupu, 4, "KT_FV_Z"), 1);
  const auto tytuly = Elementy("NAGLOWEKDOKUMENTU");
  ASSERT_EQ(tytuly.size(), 2u);
  const double przyjecia[] = {kPrzyjecieMG, kPrzyjecieKR};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Przytnij(tytuly[i].tekst), Tytul("PRZYJĘCIA", przyjecia[i]));
    EXPECT_EQ(tytuly[i].strona, static_cast<int>(i) + 1);
    EXPECT_EQ(Kwota(Teksty("DOKMRAP:WARTOSC_NETTO")[i]),
              Kwota(Value("select WARTOSC_NETTO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + Id(przyjecia[i]))));
    EXPECT_EQ(Kwota(Teksty("SUMA_VATBRUTTO")[i]), Kwota(Teksty("DOKMRAP:WARTOSC_BRUTTO")[i]));
    EXPECT_EQ(Elementy("DOKMRAP:NUMER")[i].tekst.find(Numer(przyjecia[i])) != std::string::npos, true);
    EXPECT_EQ(Zablokowany(przyjecia[i]), "1");
  }
  EXPECT_EQ(Teksty("DATADOKUMENTU"), (std::vector<std::string>{"Data: 20.06.2024", "Data: 21.06.2024"}));
  EXPECT_EQ(Teksty("DATAVAT"), (std::vector<std::string>{"Data VAT: 19.06.2024", "Data VAT: 21.06.2024"}));
  EXPECT_EQ(Teksty("MAG_OPIS"), (std::vector<std::string>{"MG ( Magazyn główny )", "KR ( Magazyn Kraków )"}));
  EXPECT_EQ(Teksty("KOL:INDEKS"), (std::vector<std::string>{"PZ-2010", "PZ-2012"}));
  EXPECT_EQ(Elementy("KOL:INDEKS")[1].strona, 2);
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");

  // The warehouse user sees the prices of the first receipt only.
  GLO.ID_UZYTKOWNIKA = 3;
  ASSERT_EQ(Drukuj(kFakturaZakupu, 4, "KT_FV_Z"), 1);
  ASSERT_FALSE(Elementy("CENA_NETTO").empty());
  for (const auto& e : Elementy("CENA_NETTO")) EXPECT_EQ(e.strona, 1);
  EXPECT_EQ(Teksty("DOKMRAP:WARTOSC_NETTO").size(), 1u);
  EXPECT_EQ(Teksty("ILOSC2").size(), 4u);
}

// A receipt correction of prices only printed as a return is refused before anything opens; printed
// as the receipt after corrections it names the corrected receipt and its corrections so far.
TEST_F(WydrukPZ, PriceCorrectionAsAReturnAndAsTheReceiptAfterCorrections) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  for (double numer : {4, 16}) {
    SCOPED_TRACE(numer);
    automation::Script script;
    Sent();
    EXPECT_EQ(Drukuj(kKorektaCeny, numer, "KT_PZk"), 2);
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], kOdmowaZwrotu);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(strony.empty());
    EXPECT_EQ(Zablokowany(kKorektaCeny), "0");
    EXPECT_EQ(Sent("Select sum(ilosc)"),
              std::vector<std::string>{"Select sum(ilosc) from pozycja_dokumentu_magazynowego where Rodzaj_Pozycji='R' "
                                       "and Id_Dok_Magazynowego=3900007"});
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
  Wariant({{"DrukujSpecIlosci", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kKorektaCeny, 57, "KT_PZk"), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"),
            "DOKUMENT PRZYJĘCIA nr " + Numer(kKorygowany) + " (" + Numer(kKorektaCeny) + ")");
  EXPECT_EQ(Jeden("DUZYTEKST"),
            "Wydruk dotyczy dokumentu przyjęcia " + Numer(kKorygowany) + " po korektach: " + Numer(kKorektaCeny));
  EXPECT_EQ(Jeden("ILOSC2"), "200");
  EXPECT_EQ(Jeden("CENA_NETTO"), "2,95");
  EXPECT_EQ(Jeden("DOKMRAP:WARTOSC_NETTO"), "590,00");  // the rows' sums, not the correction's change
  EXPECT_EQ(Teksty("JEDN"), std::vector<std::string>{"m"});
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "200");
  EXPECT_EQ(Jeden("DOSTAWCA_STR"), "Dostawca:");
  // The later correction lists both.
  ASSERT_EQ(Drukuj(kKorektaIlosci, 57, "KT_PZk"), 1);
  EXPECT_EQ(Jeden("DUZYTEKST"), "Wydruk dotyczy dokumentu przyjęcia " + Numer(kKorygowany) + " po korektach: " +
                                    Numer(kKorektaCeny) + ", " + Numer(kKorektaIlosci));
}

// A quantity correction printed as a return to the supplier: the issue's captions, the goods taken
// out only, positive quantities and amounts.
TEST_F(WydrukPZ, ReturnToTheSupplier) {
  Wariant({{"DrukujSpecIlosci", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kKorektaIlosci, 16, "KT_PZk"), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("ZWROTU", kKorektaIlosci));
  EXPECT_EQ(Jeden("DOSTAWCA_STR"), "Odbiorca:");
  EXPECT_EQ(Jeden("PRZYJECIE_STR"), "Wydanie towaru z magazynu:");
  EXPECT_EQ(Jeden("PRZYJAL_STR"), "Wydał");
  EXPECT_TRUE(Teksty("DUZYTEKST").empty());
  EXPECT_EQ(Teksty("ILOSC2"), (std::vector<std::string>{"100", "40"}));
  EXPECT_EQ(Teksty("WAR_NETTO"), (std::vector<std::string>{"42,00", "38,00"}));
  EXPECT_EQ(Jeden("DOKMRAP:WARTOSC_NETTO"), "80,00");
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "140");
  const auto pozycje = Sent("select a.nazwa");
  ASSERT_EQ(pozycje.size(), 1u);
  EXPECT_NE(pozycje[0].find("where p.id_dok_magazynowego = 3900008 and p.RODZAJ_POZYCJI='R'  order by"), std::string::npos);
}

// An issue correction: what the customer gave back, against the positions it corrects (a position
// only repriced prints nothing and its number is skipped) or by the deliveries the goods went back
// to; from the issue correction or from the sales invoice's correction.
TEST_F(WydrukPZ, GoodsGivenBackOnAnIssueCorrection) {
  struct Przypadek {
    const char* nazwa;
    double id;
    const char* kontekst;
    const char* ceny;
    std::vector<std::string> lp, ilosci, cenyNetto;
    std::string zwrot;
  };
  const std::string zwrotWZ = "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and RodzajPozycji='R' "
                              "and IdDokumentuMagazynowego=3900010";
  const std::string zwrotFaktury = "Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and "
                                   "RodzajPozycji='R' and IdDokumentuHandlowego=3900103";
  const Przypadek przypadki[] = {
      {"WZk w cenach pozycji", kKorektaWZ, "KT_WZk", "s", {"1", "3"}, {"20", "1"}, {"24,90", "289,00"}, zwrotWZ},
      {"WZk w cenach dostaw", kKorektaWZ, "KT_WZk", "z", {"1", "2", "3"}, {"15", "5", "1"}, {"17,90", "18,03", "210,00"},
       zwrotWZ},
      {"FVk w cenach pozycji", kKorektaFaktury, "KT_FVk_S", "s", {"1"}, {"20"}, {"4,60"}, zwrotFaktury},
      {"FVk w cenach dostaw", kKorektaFaktury, "KT_FVk_S", "z", {"1"}, {"20"}, {"3,10"}, zwrotFaktury},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wariant({{"WJakichCenach", p.ceny}});
    automation::Script script;
    Sent();
    ASSERT_EQ(Drukuj(p.id, 2, p.kontekst), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Teksty("LP"), p.lp);
    // The deliveries of one position come in no order of their own.
    auto ilosci = Teksty("ILOSC2"), ceny = Teksty("CENA_NETTO");
    std::sort(ilosci.begin(), ilosci.end());
    std::sort(ceny.begin(), ceny.end());
    auto oczekiwaneIlosci = p.ilosci, oczekiwaneCeny = p.cenyNetto;
    std::sort(oczekiwaneIlosci.begin(), oczekiwaneIlosci.end());
    std::sort(oczekiwaneCeny.begin(), oczekiwaneCeny.end());
    EXPECT_EQ(ilosci, oczekiwaneIlosci);
    EXPECT_EQ(ceny, oczekiwaneCeny);
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("DOKMRAP:WARTOSC_NETTO")));
    const auto wyslane = Sent();
    auto zaczyna = [&](const std::string& poczatek) {
      std::vector<std::string> out;
      for (const auto& w : wyslane)
        if (w.rfind(poczatek, 0) == 0) out.push_back(w);
      return out;
    };
    EXPECT_EQ(zaczyna("Select sum(ilosc)"), std::vector<std::string>{p.zwrot});
    // Against the corrected positions: one look-up a position; by delivery none.
    EXPECT_EQ(zaczyna("select cena_netto,cena_brutto,ilosc,przelicznik,rabat,rabat2 from pozycja_dokumentu_magazynowego "
                      "where id_poz_dok_mag=")
                  .size(),
              std::string(p.ceny) == "s" ? std::size_t(p.id == kKorektaWZ ? 3 : 2) : 0u);
  }
  automation::Script script;
  Wariant({});
  ASSERT_EQ(Drukuj(kKorektaWZ, 2, "KT_WZk"), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("ZWROTU", kKorektaWZ));
  ASSERT_EQ(Drukuj(kKorektaFaktury, 2, "KT_FVk_S"), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "DOKUMENT PRZYJĘCIA nr " + Numer(3900011) + " (" + Numer(3900012) + ")");
}

// A receipt whose printed positions differ from its positions (here one whose article is gone) prints
// nothing and is not locked.
TEST_F(WydrukPZ, PrintedPositionsMustBeTheDocuments) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  const std::string pozycja = "ID_DOK_MAGAZYNOWEGO = 3900001 and LP = 5";
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_ARTYKULU = 3999999 where " + pozycja);
  automation::Script script;
  const int wynik = Drukuj(kTrzyStawki);
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_ARTYKULU = 3900005 where " + pozycja);
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
  EXPECT_EQ(wynik, 2);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Wydrukowano inną ilość pozycji niż posiada dokument "
                                                         "magazynowy.\nProszę ponowić wydruk lub skontaktować się z "
                                                         "administratorem."});
  EXPECT_TRUE(wydruki.empty());
  EXPECT_TRUE(strony.empty());
  EXPECT_EQ(Zablokowany(kTrzyStawki), "0");
  EXPECT_EQ(Sent("select count(*) from pozycja_dokumentu_magazynowego p with (nolock)"),
            std::vector<std::string>{"select count(*) from pozycja_dokumentu_magazynowego p with (nolock) where "
                                     "p.id_dok_magazynowego=3900001"});
}

// 1,200 positions: over pages each with its column captions, the ordinals from the thousandth on
// smaller, the totals the sums of all rows.
TEST_F(WydrukPZ, TwelveHundredPositions) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTysiac), 1);
  const auto lp = Elementy("LP");
  ASSERT_EQ(lp.size(), 1200u);
  MniejszeNumeryOdTysiecznego();
  EXPECT_EQ(Przytnij(lp.back().tekst), "1200");
  EXPECT_GT(strony.size(), 20u);
  EXPECT_EQ(Elementy("NAZWA_STR").size(), strony.size());
  EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("DOKMRAP:WARTOSC_NETTO")));
  for (const auto& e : Elementy("PP?")) EXPECT_EQ(Przytnij(e.tekst), std::to_string(strony.size()));
}

// Quantities of more than eight characters print smaller and lower, on every such row and in the
// summary; a converter of 0 leaves the quantity undivided.
TEST_F(WydrukPZ, LongQuantitiesAndAConverterOfZero) {
  const std::string pozycja = "ID_DOK_MAGAZYNOWEGO = 3900001 and LP = 2";
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 0 where " + pozycja);
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC = 12345.6789 where ID_DOK_MAGAZYNOWEGO = 3900001 and LP = 6");
  automation::Script script;
  const int wynik = Drukuj(kTrzyStawki);
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 4 where " + pozycja);
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC = 1 where ID_DOK_MAGAZYNOWEGO = 3900001 and LP = 6");
  ASSERT_EQ(wynik, 1);
  EXPECT_EQ(Teksty("ILOSC2")[1], "40");
  const auto ilosci = Elementy("ILOSC2"), jednostki = Elementy("VAX:P2");
  EXPECT_EQ(Przytnij(ilosci[5].tekst), "12345,6789");
  EXPECT_EQ(ilosci[5].rozmiar, 6);
  EXPECT_EQ(ilosci[5].y - jednostki[5].y, 15);
  EXPECT_EQ(ilosci[4].rozmiar, 8);
  EXPECT_EQ(ilosci[4].y, jednostki[4].y);
  EXPECT_EQ(Elementy("CSUMA_ILOSCI")[0].rozmiar, 6);
}

// A statement the printout needs that fails ends the run with the database's error shown: nothing is
// printed or locked, and the next run is as before.
TEST_F(WydrukPZ, FailedStatementsEndTheRun) {
  PrzerwaneBledemZapytania(Wariant, [&] { return Drukuj(kTrzyStawki); }, kTrzyStawki);
}

// Bad input: an id of no document, an invoice without receipts, a context the printout does not
// know (as KT_PZ), an apostrophe in the bar-code text (doubled in the statement).
TEST_F(WydrukPZ, BadInput) {
  struct Przypadek {
    const char* nazwa;
    double id;
    const char* kontekst;
    int wynik;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {
      {"brak dokumentu", 987654321, "", 2, "Brak danych do wydruku."},
      {"faktura bez przyjęć", 987654321, "KT_FV_Z", 2, "Brak danych do wydruku."},
      {"nieznany kontekst", kTrzyStawki, "KT_Nieznany", 1, ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    automation::Script script;
    EXPECT_EQ(Drukuj(p.id, 4, p.kontekst), p.wynik);
    const auto k = Komunikaty(script);
    if (p.komunikat.empty()) {
      EXPECT_TRUE(k.empty());
      EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), Tytul("PRZYJĘCIA", kTrzyStawki));
    } else {
      ASSERT_FALSE(k.empty());
      EXPECT_NE(k.front().find(p.komunikat), std::string::npos) << k.front();
      EXPECT_TRUE(wydruki.empty());
    }
  }
  Db().execute("update DOKUMENT_MAGAZYNOWY set KOD_KRESKOWY = 'PZ''39/1' where ID_DOK_MAGAZYNOWEGO = 3900001");
  Wariant({{"DrukujKodKreskowy", "1"}});
  automation::Script script;
  Sent();
  const int wynik = Drukuj(kTrzyStawki);
  Db().execute("update DOKUMENT_MAGAZYNOWY set KOD_KRESKOWY = '590390000001' where ID_DOK_MAGAZYNOWEGO = 3900001");
  EXPECT_EQ(wynik, 1);
  EXPECT_EQ(Sent("select dbo.ZD_Func_Ascii2EAN13("), std::vector<std::string>{"select dbo.ZD_Func_Ascii2EAN13('PZ''39/1')"});
}

// The lock after a completed print of reports 4, 16 and 53 (not 57); none after a refusal.
TEST_F(WydrukPZ, LockAfterACompletedPrint) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  struct Przypadek {
    double id, numer;
    const char* kontekst;
    bool blokuje;
  };
  const Przypadek przypadki[] = {{kTrzyStawki, 4, "", true},
                                 {kMP, 53, "", true},
                                 {kKorektaIlosci, 16, "KT_PZk", true},
                                 {kKorektaCeny, 57, "KT_PZk", false},
                                 {kKorektaCeny, 16, "KT_PZk", false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.numer) + " " + Id(p.id));
    Odblokuj();
    automation::Script script;
    Drukuj(p.id, p.numer, p.kontekst);
    EXPECT_EQ(Zablokowany(p.id), p.blokuje ? "1" : "0");
  }
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
}

TEST_F(WydrukPZ, FastModeDrawsLinesInsteadOfBoxes) {
  GLO.DRUKUJTEKSTOWO = 1;
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_FALSE(Ma("ramka BOX"));
  EXPECT_FALSE(Ma("linia LINE1:1 "));  // no vertical lines
  EXPECT_TRUE(Ma("linia 394,"));       // the boxes' edges as lines of their own
  EXPECT_TRUE(Teksty("REPORTPAGENO").empty());
  EXPECT_EQ(Jeden("DOKMRAP:WARTOSC_NETTO"), "6707,00");
}

TEST_F(WydrukPZ, PlainTextGoesToTheLinePrinter) {
  Wariant({{"Lokalizacja", "1"}, {"DrukujKodKreskowy", "1"}, {"DrukujVat", "1"}});
  const std::string plain = TekstDrukarkiWierszowej([&] { return Drukuj(kTrzyStawki); });
  ASSERT_FALSE(plain.empty());
  for (const std::string& s : {Tytul("PRZYJĘCIA", kTrzyStawki), std::string("Kabel YKY 5x10 mm²"),
                               std::string("Lok:R11-P1"), std::string("590390000001"), std::string("Specyfikacja")})
    EXPECT_NE(plain.find(s), std::string::npos) << s << "\n" << plain;
  // The captions laid out in fixed-width characters: the name's right-aligned in its 28.
  EXPECT_EQ(Elementy("NAZWA_STR")[0].tekst, std::string(28 - 14, ' ') + "Nazwa artykułu");
  EXPECT_EQ(Elementy("SYMBOL")[0].tekst, "        Symbol");
  EXPECT_EQ(Elementy("ILOSC_STR")[0].tekst, "      Ilość");
}

TEST_F(WydrukPZ, PdfReadBackAndItsName) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const std::string tekst = TekstPdf();
  for (const std::string& s : {Tytul("PRZYJĘCIA", kTrzyStawki), std::string("Dostawca:"),
                               std::string("Przyjęcie do magazynu:"), std::string("Panel LED 60x60 40 W"),
                               std::string("6707,00"), std::string("Przyjął"), std::string("Strona")})
    EXPECT_NE(tekst.find(s), std::string::npos) << s << "\n" << tekst;

  // A file run names its PDF after the title, "/" and blanks as "_".
  PlikNazwanyTytulem([&] { return Drukuj(kTrzyStawki); }, Tytul("PRZYJĘCIA", kTrzyStawki));
}

}  // namespace
}  // namespace kv
