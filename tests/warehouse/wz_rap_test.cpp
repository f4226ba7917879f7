// The issue document printed from the demo database through the KT dispatcher: the text traces of
// the demo warehouse documents, the pricing bases, the variant's columns and sections, fast and
// plain-text modes, the documents refused in each launch context, failing statements, the lock after
// a completed print, and the PDF read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/demo/warehouse_demo.h"
#include "frame/dispatchers.h"
#include "frame/output_step.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;

constexpr double kTrzyStawki = 3800001, kCenyZakupu = 3800002, kMW = 3800003, kKorygowany = 3800004,
                 kKorekta1 = 3800005, kKorekta2 = 3800006, kTrzyWZ1 = 3800007, kTrzyWZ2 = 3800008, kTrzyWZ3 = 3800009,
                 kSerwisNiezafakturowany = 3800011, kWZZaliczki = 3800012, kWZKoncowej = 3800013, kDlugaIlosc = 3800014,
                 kUslugi = 3800015, kSzescdziesiat = 3800016;
constexpr double kFakturaTrzechWZ = 3800103, kFakturaZaliczkowa = 3800106, kZlecenie = 3800201;

using kvtest::Przytnij;

class DokumentWZ : public kvtest::WydrukMagazynowyTest {
 protected:
  // The keys of the demo's "Standardowy".
  DokumentWZ()
      : WydrukMagazynowyTest({{"Sortowanie", "wg porządku dodawania"}, {"DrukujUwagi", "1"}, {"DrukujPracownika", "1"},
                              {"PozycjeRozdzielajLinia", "1"}, {"Margines górny", "10"}, {"Margines boczny", "10"},
                              {"PolaDodatkowe", "1100000000"}, {"Wycena", "0"}, {"DrukujWydano", "1"}}) {}
  int Drukuj(double id, double numer = 3, std::uint8_t podglad = 0) { return Uruchom(numer, id, podglad); }
  static void Odblokuj() { WydrukMagazynowyTest::Odblokuj(3800000); }
};

TEST_F(DokumentWZ, ThreeVatRatesDiscountsAndASaleUnit) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "DOKUMENT WYDANIA nr " + Numer(kTrzyStawki));
  EXPECT_EQ(Jeden("DOKMRAP:DATA"), "27.05.2024");
  EXPECT_EQ(Jeden("MAG_OPIS"), "MG ( Magazyn główny )");
  EXPECT_EQ(Jeden("DOKHRAP:NUMER"), NumerHandlowego(3800101));
  EXPECT_EQ(Jeden("DOKMRAP:UWAGI"), "Towar wydano na budowę hali magazynowej; dostawa transportem własnym.");
  EXPECT_FALSE(Teksty("KON:NAZWA_PELNA").empty());
  EXPECT_EQ(Jeden("ADRESODBIORCY").substr(0, 3), "ul.");
  // The positions: the discounted prices, a pack of ten in its own unit, values of price × quantity.
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(Teksty("TOWAR")[0], "Przewód YDYp 3x1,5");
  EXPECT_EQ(Teksty("VAX2:P2")[1], "opak.");
  EXPECT_EQ(Teksty("ILOSC2:2"), (std::vector<std::string>{"150", "3", "2", "40", "12", "2", "6", "20"}));
  EXPECT_EQ(Teksty("CENA_NETTO")[0], "2,80");  // 2.95 less 5 %
  EXPECT_EQ(Teksty("CENA_NETTO")[1], "71,82");  // 84.00 less 10 % and 5 %: 14.5 %
  EXPECT_EQ(Teksty("WAR_NETTO")[1], "215,46");
  EXPECT_EQ(Teksty("VAX2:P3"), (std::vector<std::string>{"23", "23", "23", "23", "8", "5", "23", "23"}));
  // The name continues under the position, the name continuation too.
  EXPECT_NE(std::find(Teksty("LINIAOPISU").begin(), Teksty("LINIAOPISU").end(), "z uziemieniem, białe"),
            Teksty("LINIAOPISU").end());
  // Totals: the document's, and they are the sums of the rows.
  EXPECT_EQ(Jeden("NETTO"), "6150,46");
  EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
  EXPECT_EQ(Suma(Teksty("WAR_BRUTTO")), Kwota(Jeden("BRUTTO")));
  EXPECT_EQ(Jeden("CSUMA_ILOSCI"), "235");
  EXPECT_EQ(Jeden("DANEPRACOWNIKA"), "Katarzyna Wiśniewska");
  EXPECT_EQ(Jeden("DOKMRAP:ODEBRAL"), "Paweł Nowicki");
  EXPECT_EQ(Jeden("DOKMRAP:NUMER"), Numer(kTrzyStawki));
  EXPECT_EQ(Jeden("PP?"), "1");
  // The extra fields of the document, after the header.
  EXPECT_TRUE(Ma("Numer rejestracyjny pojazdu: PO 4521K"));
  EXPECT_TRUE(Ma("Kierowca: Tomasz Wiśniewski"));
  EXPECT_EQ(GLO.SUBJECT.clip(), "DOKUMENT WYDANIA nr " + Numer(kTrzyStawki));
}

// Every section of the variant "Wszystkie sekcje": VAT, order numbers, quantity and weight
// summaries, copy codes, batches, the delivery address and the bar code.
TEST_F(DokumentWZ, EverySection) {
  Wariant({{"DrukujVat", "1"}, {"DrukujSpecZamKli", "3"}, {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"},
           {"DrukujKodyEgz", "1"}, {"NrSeriiDataWaznosci", "1"}, {"Lokalizacja", "1"}, {"DrukujOpisPozycji", "1"},
           {"DrukujMiejsceDostawy", "1"}, {"DrukujKodKreskowy", "1"}, {"DrukujWydano", "3"}, {"DrukujIdKlienta", "1"},
           {"DrukujOpisWyceny", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(script.Failures().empty());
  // The VAT summary: one line per rate, from the highest, adding up to the document.
  EXPECT_EQ(Teksty("VAT_STAWKA"), (std::vector<std::string>{"23", "8", "5"}));
  EXPECT_EQ(Suma(Teksty("VAT_NETTO")), Kwota(Jeden("SUMA_VATNETTO")));
  EXPECT_EQ(Suma(Teksty("VAT_BRUTTO")), Kwota(Jeden("SUMA_VATBRUTTO")));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATNETTO")), Kwota(Jeden("NETTO")));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO")), Kwota(Jeden("BRUTTO")));
  // The discount column: -10 and -5 give -14,50.
  EXPECT_EQ(Teksty("WYDANO_STR")[0], "Rabat");
  EXPECT_EQ(Teksty("WYDANO")[0], "-5,00");
  EXPECT_EQ(Teksty("WYDANO")[1], "-14,50");
  // Order numbers, the customer's beside the order's own.
  const auto linie = Teksty("LINIAOPISU:2");
  EXPECT_NE(std::find(linie.begin(), linie.end(), "Numery zamówień rozliczanych dokumentem:"), linie.end());
  EXPECT_TRUE(std::any_of(linie.begin(), linie.end(), [](const std::string& l) { return l.find("ZAK/2024/0457") != std::string::npos; }));
  // Quantities per unit of measure, in the positions' own units.
  EXPECT_EQ(Teksty("JEDN"), (std::vector<std::string>{"godz.", "m", "opak.", "szt."}));
  EXPECT_EQ(Jeden("SPEC_SUMA_ILOSCI"), "235");
  // Weights in g, kg and t, each unit its own total.
  EXPECT_EQ(Teksty("WQ:WAGA").size(), 8u);
  EXPECT_EQ(Jeden("OPISWAGI"), "Waga razem: 3,7 t 19,7 kg  4910 g");
  // Copy codes of the circuit breakers, after their ordinal and identifier.
  EXPECT_EQ(Jeden("KOL:INDEKS"), "WM-1008");
  EXPECT_TRUE(Ma("SN-B16-240121,  SN-B16-240122,  SN-B16-240123"));
  EXPECT_EQ(Jeden("LP:1"), "7");
  // The batches of the tape's two deliveries, with their quantities and expiry dates.
  EXPECT_TRUE(Ma("\"S:T19-2311\""));
  EXPECT_TRUE(Ma("\"D:30.11.2026\""));
  EXPECT_EQ(Teksty("DOSTAWA_ILOSC"), (std::vector<std::string>{"100", "50", "2", "6", "12", "8"}));
  // The location, the description, the delivery address and the bar code.
  EXPECT_EQ(Teksty("LINIALOKALIZACJI")[0], "R01-P2");
  EXPECT_TRUE(Ma("\"Dostawa na budowę hali\""));
  EXPECT_TRUE(Ma("\"Miejsce dostawy:\""));
  EXPECT_TRUE(Ma("\"ul. Logistyczna 7\""));
  EXPECT_TRUE(Ma("kod EAN13 KODKRESKOWY"));
  EXPECT_TRUE(Ma("\"5903800000018\""));
  EXPECT_EQ(Jeden("IDKLIENTASTRING").substr(0, 16), "Nr kontrahenta: ");
  EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny rzeczywiste sprzedaży");
}

TEST_F(DokumentWZ, InvoiceWithThreeIssueDocuments) {
  PRL.KONTEKST = "KT_FV_S";
  Wariant({{"DrukujVat", "1"}, {"DrukujWage", "2"}, {"DrukujKodyEgz", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kFakturaTrzechWZ), 1);
  // Three whole documents in the order of their ids, each from a page of its own.
  const auto tytuly = Elementy("NAGLOWEKDOKUMENTU");
  ASSERT_EQ(tytuly.size(), 3u);
  const double wz[] = {kTrzyWZ1, kTrzyWZ2, kTrzyWZ3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Przytnij(tytuly[static_cast<std::size_t>(i)].tekst), "DOKUMENT WYDANIA nr " + Numer(wz[i]));
    EXPECT_EQ(tytuly[static_cast<std::size_t>(i)].strona, i + 1);
    // Each one's totals are its own.
    EXPECT_EQ(Kwota(Teksty("NETTO")[static_cast<std::size_t>(i)]),
              Kwota(Value("select WARTOSC_NETTO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                          std::to_string(static_cast<long long>(wz[i])))));
    EXPECT_EQ(Kwota(Teksty("SUMA_VATBRUTTO")[static_cast<std::size_t>(i)]), Kwota(Teksty("BRUTTO")[static_cast<std::size_t>(i)]));
    // The page's footer names the document the page holds, not the one that follows.
    const auto stopki = Elementy("DOKMRAP:NUMER");
    ASSERT_EQ(stopki.size(), 3u);
    EXPECT_EQ(stopki[static_cast<std::size_t>(i)].strona, i + 1);
    EXPECT_EQ(Przytnij(stopki[static_cast<std::size_t>(i)].tekst), Numer(wz[i]));
  }
  // Weights and copy codes of each document, not the run's.
  EXPECT_EQ(Teksty("OPISWAGI"), (std::vector<std::string>{"Waga razem:  9 kg  565 g", "Waga razem: 1,85 t 6,25 kg", "Waga razem:  3,25 kg  1500 g"}));
  EXPECT_EQ(Teksty("KOL:INDEKS"), (std::vector<std::string>{"WM-1008", "WM-1009"}));
  EXPECT_EQ(Elementy("KOL:INDEKS")[1].strona, 3);
}

TEST_F(DokumentWZ, TransferWithoutAContractor) {
  automation::Script script;
  script.AnswerMessage("Czy kontynuować?", "Tak");  // valued at purchase prices, printed at its own
  ASSERT_EQ(Drukuj(kMW), 1);
  EXPECT_EQ(Jeden("KON:NAZWA_PELNA"), "Magazyn docelowy: KR ( Magazyn Kraków )");
  EXPECT_TRUE(Teksty("ADRESODBIORCY").empty());
  EXPECT_TRUE(Teksty("NRFAKTURY_STR").empty());
  EXPECT_TRUE(Teksty("DOKHRAP:NUMER").empty());
  // The warehouse and the remarks move up where the invoice and address lines were.
  const auto magazyn = Elementy("MAG_OPIS");
  ASSERT_EQ(magazyn.size(), 1u);
  const auto naglowek = Elementy("NAGLOWEKDOKUMENTU");
  EXPECT_EQ(magazyn[0].y - naglowek[0].y, 1900 - 380 - 526);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "DOKUMENT WYDANIA nr " + Numer(kMW));
}

// A correction names the document it corrects and its corrections so far; its subject names the
// corrected document, its PDF keeps its own title.
TEST_F(DokumentWZ, CorrectionListsTheChain) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kKorekta2), 1);
  EXPECT_EQ(Jeden("DUZYTEKST"), "Wydruk dotyczy dokumentu wydania " + Numer(kKorygowany) + " po korektach: " +
                                    Numer(kKorekta1) + ", " + Numer(kKorekta2));
  EXPECT_EQ(Jeden("ILOSC2:2"), "-20");
  EXPECT_EQ(Jeden("WAR_NETTO"), "-59,00");
  EXPECT_EQ(Jeden("NETTO"), "59,00");  // the sums of its rows, printed as amounts
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "DOKUMENT WYDANIA nr " + Numer(kKorekta2));
  EXPECT_EQ(GLO.SUBJECT.clip(), "DOKUMENT WYDANIA nr " + Numer(kKorygowany) + " (" + Numer(kKorekta2) + ")");
  std::string nazwa = "DOKUMENT WYDANIA nr " + Numer(kKorekta2);
  std::replace(nazwa.begin(), nazwa.end(), '/', '_');
  std::replace(nazwa.begin(), nazwa.end(), ' ', '_');
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), nazwa);
  // The first correction lists itself only.
  ASSERT_EQ(Drukuj(kKorekta1), 1);
  EXPECT_EQ(Jeden("DUZYTEKST"), "Wydruk dotyczy dokumentu wydania " + Numer(kKorygowany) + " po korektach: " + Numer(kKorekta1));
}

// The advance invoices a final invoice settles: three to a line under their title, then a blank
// line.
TEST_F(DokumentWZ, AdvanceInvoicesOfTheFinalInvoice) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kWZKoncowej), 1);
  std::vector<std::string> zaliczki;
  for (double id = 3800107; id <= 3800110; ++id) {
    const std::string data = Value("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                                   std::to_string(static_cast<long long>(id)));
    zaliczki.push_back(NumerHandlowego(id) + " z dnia " + DayToIso(static_cast<DayNumber>(std::stol(data))));
  }
  const auto linie = Elementy("LINIAOPISU:2");
  std::vector<std::string> teksty;
  for (const auto& l : linie) teksty.push_back(l.tekst);
  const auto tytul = std::find(teksty.begin(), teksty.end(), "Dokument wystawiony do faktur zaliczkowych:");
  ASSERT_NE(tytul, teksty.end());
  ASSERT_GE(teksty.end() - tytul, 3);
  EXPECT_EQ(*(tytul + 1), " " + zaliczki[0] + ", " + zaliczki[1] + ", " + zaliczki[2]);
  EXPECT_EQ(*(tytul + 2), " " + zaliczki[3]);
  // The blank line after the list: a ZAMOWIENIA band without text, just before the table.
  const auto pasmo = slad.find("pasmo NAGLOWEKSTRONY");
  const auto ostatnia = slad.rfind("pasmo ZAMOWIENIA", pasmo);
  ASSERT_NE(ostatnia, std::string::npos);
  EXPECT_EQ(slad.substr(ostatnia, pasmo - ostatnia).find("tekst LINIAOPISU:2"), std::string::npos);
}

// A quantity of nine characters prints smaller and lower, on every such row; the next short one
// is back at size 8 on the unit's line; the summary's sums print smaller once.
TEST_F(DokumentWZ, LongQuantitiesPrintSmaller) {
  Wariant({{"DrukujWydano", "2"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kDlugaIlosc), 1);
  const auto ilosci = Elementy("ILOSC2:2");
  const auto jednostki = Elementy("VAX2:P2");
  ASSERT_EQ(ilosci.size(), 3u);
  ASSERT_EQ(jednostki.size(), 3u);
  const double rozmiary[] = {6, 6, 8};
  const int przesuniecia[] = {15, 15, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ilosci[i].rozmiar, rozmiary[i]);
    EXPECT_EQ(ilosci[i].y - jednostki[i].y, przesuniecia[i]);
    EXPECT_EQ(Elementy("WYDANO")[i].rozmiar, rozmiary[i]);
  }
  EXPECT_EQ(Przytnij(ilosci[0].tekst), "12345,678");
  EXPECT_EQ(Elementy("CSUMA_ILOSCI")[0].rozmiar, 6);
  EXPECT_EQ(Jeden("CSUMA_ILOSCI"), "35827,467");
  EXPECT_EQ(Jeden("SUMA_WYDANO"), "35827,467");
}

TEST_F(DokumentWZ, SaleOfServicesShowsNoWarehouse) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kUslugi), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Sprzedaż usług nr " + Numer(kUslugi));
  EXPECT_TRUE(Teksty("MAG_OPIS").empty());
  EXPECT_TRUE(Teksty("MAGAZYN_STR").empty());
}

TEST_F(DokumentWZ, SixtyPositionsOverSeveralPages) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kSzescdziesiat), 1);
  ASSERT_GE(strony.size(), 2u);
  EXPECT_EQ(Teksty("LP").size(), 60u);
  EXPECT_EQ(Teksty("LP").back(), "60");
  // Every page has the column captions over its rows, and every position stays with its lines.
  EXPECT_EQ(Elementy("NAZWA_STR").size(), strony.size());
  EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
  for (const auto& e : Elementy("PP?")) EXPECT_EQ(e.tekst, std::to_string(strony.size()));
}

// The pricing bases: purchase values, split into the deliveries; the catalogue price; no prices.
TEST_F(DokumentWZ, PricingBases) {
  {
    SCOPED_TRACE("dostawy");
    Wariant({{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"NrSeriiDataWaznosci", "1"}, {"DrukujOpisWyceny", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    // The cable from its two deliveries at their own prices; the service has none.
    EXPECT_EQ(Teksty("LP").size(), 9u);
    EXPECT_EQ(Teksty("ILOSC2:2")[0], "100");
    EXPECT_EQ(Teksty("ILOSC2:2")[1], "50");
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "2,05");
    EXPECT_EQ(Teksty("CENA_NETTO")[1], "2,10");
    EXPECT_EQ(Teksty("WAR_NETTO")[1], "105,00");
    EXPECT_TRUE(Ma("\"S:P/2024/118 D:\""));
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
    EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny rzeczywiste zakupu");
  }
  {
    SCOPED_TRACE("wartość zakupu");
    Wariant({{"Wycena", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Teksty("LP").size(), 8u);
    EXPECT_EQ(Teksty("VAX2:P3")[0], "--");
    EXPECT_EQ(Teksty("WAR_NETTO")[0], "310,00");  // 100 at 2.05 and 50 at 2.10
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "2,07");
    EXPECT_EQ(Teksty("WAR_NETTO")[4], "0,00");    // the service has no purchase value
    EXPECT_EQ(Suma(Teksty("WAR_NETTO")), Kwota(Jeden("NETTO")));
  }
  {
    SCOPED_TRACE("kartoteka");
    Wariant({{"Wycena", "2"}, {"IdCeny", "2"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "2,66");   // the wholesale price: 90 % of 2.95
    EXPECT_EQ(Teksty("CENA_NETTO")[1], "75,60");  // per pack of ten
    EXPECT_EQ(Teksty("WAR_NETTO")[1], "226,80");  // no discount at catalogue prices
    EXPECT_EQ(Teksty("VAX2:P3")[5], "5");         // the article's rate
  }
  {
    SCOPED_TRACE("bez cen");
    Wariant({{"Wycena", "3"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    for (const char* pole : {"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO", "VAX2:P3",
                             "CENAN_STR", "STAWKA_STR"})
      EXPECT_TRUE(Teksty(pole).empty()) << pole;
    // The middle columns move right by 2600, the name widens by as much, the table narrows by 380.
    EXPECT_EQ(Elementy("ILOSC2:2")[0].x, 394 + 3490 + 2600);
    EXPECT_EQ(Elementy("TOWAR")[0].w, 1350 + 2600);
    EXPECT_EQ(Elementy("BOX1")[0].w, 7100);
    EXPECT_EQ(Teksty("TOWAR")[1], "Gniazdo podtynkowe pojedyncze");  // names of 50 characters a line
  }
}

// Bad input that prints anyway: a price kind the article has no price of, a bar-code text that is no
// EAN-13 code (its apostrophe doubled in the statement), a logo that cannot be read.
TEST_F(DokumentWZ, BadInputPrintsWithoutIt) {
  {
    Wariant({{"Wycena", "2"}, {"IdCeny", "99"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    for (const auto& c : Teksty("CENA_NETTO")) EXPECT_EQ(c, "0,00");
    EXPECT_EQ(Jeden("NETTO"), "0,00");
  }
  {
    Db().execute("update DOKUMENT_MAGAZYNOWY set KOD_KRESKOWY = 'WZ''38/1' where ID_DOK_MAGAZYNOWEGO = 3800001");
    Wariant({{"DrukujKodKreskowy", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    Db().execute("update DOKUMENT_MAGAZYNOWY set KOD_KRESKOWY = '590380000001' where ID_DOK_MAGAZYNOWEGO = 3800001");
    EXPECT_FALSE(Ma("KODKRESKOWY"));
    const auto sent = Sent("select dbo.ZD_Func_Ascii2EAN13(");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "select dbo.ZD_Func_Ascii2EAN13('WZ''38/1')");
  }
  {
    // a logo file that is not there, with no stored picture
    kvtest::TempDir dir;
    auto stary = Db().queryNative("select hex(LOGO_OBRAZ) from FIRMA where ID_FIRMY = 1");
    ASSERT_TRUE(stary->next());
    const std::string przedtem = stary->text(0);
    stary.reset();
    Db().executeNative("update FIRMA set LOGO_OBRAZ = x'', LOGO_PLIK = '" + dir.file("brak.png").string() +
                       "' where ID_FIRMY = 1");
    Wariant({{"Logo", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    Db().executeNative("update FIRMA set LOGO_PLIK = '', LOGO_OBRAZ = x'" + przedtem + "' where ID_FIRMY = 1");
    EXPECT_FALSE(Ma("obraz IMAGE1"));
    EXPECT_EQ(Jeden("NETTO"), "6150,46");
  }
}

// The price columns of a document valued at purchase prices are hidden from a user who may not see
// purchase prices in its warehouse.
TEST_F(DokumentWZ, PurchasePricesNeedTheRight) {
  Db().execute("update DOKUMENT_MAGAZYNOWY set ID_MAGAZYNU = 2 where ID_DOK_MAGAZYNOWEGO = 3800002");
  for (const auto& [uzytkownik, widoczne] : std::vector<std::pair<double, bool>>{{1, true}, {3, false}}) {
    SCOPED_TRACE(uzytkownik);
    GLO.ID_UZYTKOWNIKA = uzytkownik;
    Wariant({{"Wycena", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kCenyZakupu), 1);
    EXPECT_EQ(Teksty("CENA_NETTO").empty(), !widoczne);
    EXPECT_EQ(Teksty("NETTO").empty(), !widoczne);
    EXPECT_EQ(Teksty("ILOSC2:2"), (std::vector<std::string>{"80", "2"}));
  }
  GLO.ID_UZYTKOWNIKA = 1;
  Db().execute("update DOKUMENT_MAGAZYNOWY set ID_MAGAZYNU = 1 where ID_DOK_MAGAZYNOWEGO = 3800002");
}

// The variant's columns: the identifier on a line of its own, no classification, no second column.
TEST_F(DokumentWZ, ColumnsOfTheVariant) {
  struct Przypadek {
    const char* nazwa;
    std::vector<std::pair<std::string, std::string>> klucze;
    int xTowaru;          // on the page
    int szerokoscTowaru;
    int xIlosci;
    bool identyfikator, symbol, wydano;
  };
  const Przypadek przypadki[] = {
      // The name's text keeps its inset of 32 from the column's line.
      {"zwykły", {}, 394 + 1140, 1350, 394 + 3490, true, true, true},
      {"identyfikator pod nazwą", {{"Identw2Linii", "1"}}, 394 + 240, 2268, 394 + 3490, false, true, true},
      {"bez identyfikatora", {{"DrukujIndeks", "3"}}, 394 + 240, 2268, 394 + 3490, false, true, true},
      {"bez symbolu", {{"DrukujPKW_SWW", "4"}}, 394 + 1140, 1950, 394 + 3490, true, false, true},
      {"bez kolumny wydano", {{"DrukujWydano", "0"}}, 394 + 1140, 1810, 394 + 3950, true, true, false},
      {"wszystko naraz", {{"Identw2Linii", "1"}, {"DrukujPKW_SWW", "4"}, {"DrukujWydano", "0"}}, 394 + 240, 3328,
       394 + 3950, false, false, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wariant(p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Elementy("TOWAR")[0].x, p.xTowaru);
    EXPECT_EQ(Elementy("TOWAR")[0].w, p.szerokoscTowaru);
    EXPECT_EQ(Elementy("ILOSC2:2")[0].x, p.xIlosci);
    EXPECT_EQ(!Teksty("VAX2:P8").empty(), p.identyfikator);
    EXPECT_EQ(!Teksty("VAX2:P25").empty(), p.symbol);
    EXPECT_EQ(!Teksty("WYDANO_STR").empty(), p.wydano);
    // Nothing of the table lies beyond its frame.
    for (const auto& e : Elementy("WAR_BRUTTO")) EXPECT_LE(e.x + e.w, 394 + 7480);
  }
  // The identifier on its own line under the name.
  Wariant({{"Identw2Linii", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_NE(std::find(Teksty("LINIAOPISU").begin(), Teksty("LINIAOPISU").end(), "WM-1001"), Teksty("LINIAOPISU").end());
  EXPECT_EQ(Jeden("NAGLOWEKINDEKSU"), "Nr katalogowy");
}

// Units of measure: the base unit, the sale unit; a stock column and its sum.
TEST_F(DokumentWZ, UnitsAndStock) {
  {
    Wariant({{"Jednostki", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Teksty("VAX2:P2")[1], "szt.");
    EXPECT_EQ(Teksty("ILOSC2:2")[1], "30");
    EXPECT_EQ(Teksty("CENA_NETTO")[1], "7,18");  // 84.00 a pack is 8.40 a piece, less 14.5 %
  }
  {
    Wariant({{"Jednostki", "2"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyWZ1), 1);
    EXPECT_EQ(Teksty("VAX2:P2")[0], "krążek");  // 100 m of conduit in coils of 50 m
    EXPECT_EQ(Teksty("ILOSC2:2")[0], "2");
    EXPECT_EQ(Teksty("CENA_NETTO")[0], "80,00");
  }
  {
    // Available stock 2.5 and 35 of the breakers and the tape (the conduit has none left; the stocks
    // are the demo's opening balance plus receipts less issues).
    Db().execute("update ARTYKUL set ZAREZERWOWANO = STAN where ID_ARTYKULU = 3800007");
    Wariant({{"DrukujWydano", "4"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyWZ1), 1);
    Db().execute("update ARTYKUL set ZAREZERWOWANO = 0 where ID_ARTYKULU = 3800007");
    EXPECT_EQ(Teksty("WYDANO_STR"), std::vector<std::string>{"Dostęp."});
    EXPECT_EQ(Teksty("WYDANO"), (std::vector<std::string>{"0", "35", "2,5"}));
    EXPECT_EQ(Jeden("SUMA_WYDANO"), "37,5");
  }
}

// Identical positions grouped into one row; the grouped rows in the order of their names.
TEST_F(DokumentWZ, GroupingAndSortOrders) {
  Wariant({{"GrupujIdentycznePozycje", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kSzescdziesiat), 1);
  const auto nazwy = Teksty("TOWAR");
  EXPECT_LT(nazwy.size(), 60u);
  // In the database's order: letter case does not count.
  EXPECT_TRUE(std::is_sorted(nazwy.begin(), nazwy.end(), [](const std::string& a, const std::string& b) {
    auto male = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    return male(a) < male(b);
  }));
  EXPECT_EQ(Suma(Teksty("ILOSC2:2")), Kwota(Value("select sum(ILOSC) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                                                   "ID_DOK_MAGAZYNOWEGO = 3800016")));
  // Sorted by name, and by a text the printout does not know (the order of adding).
  Wariant({{"Sortowanie", "wg nazwy"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(Teksty("VAX2:P8").front(), "WM-1002");  // "Gniazdo ..."
  Wariant({{"Sortowanie", "wg koloru"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(Teksty("LP").size(), 8u);
  EXPECT_EQ(Teksty("VAX2:P8").front(), "WM-1001");
}

// What each launch context refuses: a warning, nothing printed, nothing locked.
TEST_F(DokumentWZ, RefusalsByContext) {
  struct Przypadek {
    const char* nazwa;
    std::string kontekst;
    double id;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::string przed, po;
    std::string komunikat;
    std::string odpowiedz = {};
  };
  const Przypadek przypadki[] = {
      {"zlecenie bez wydania", "VN_SerwisZlecenie", 999999, {}, "", "",
       "Wybrany dokument zlecenia serwisowego nie jest powiązany z żadnym niezafakturowanym dokumentem magazynowym!"},
      {"faktura zaliczkowa", "KT_FV_S", kFakturaZaliczkowa, {}, "", "", "Do faktury zaliczkowej nie można drukować dokumentu WZ!"},
      {"wydanie do zaliczkowej", "", kWZZaliczki, {}, "", "",
       "Nie można wydrukować dokumentu magazynowego do faktury zaliczkowej!"},
      {"grupowanie po katalogowym", "", kTrzyStawki,
       {{"GrupujIdentycznePozycje", "1"}, {"Sortowanie", "wg indeksu katalogowego"}, {"DrukujIndeks", "1"}}, "", "",
       "Włączono opcję grupowania i braku indeksu katalogowego. Nie można drukować pozycji posortowanych po indeksie "
       "katalogowym!"},
      {"grupowanie po handlowym", "", kTrzyStawki, {{"GrupujIdentycznePozycje", "1"}, {"Sortowanie", "wg indeksu handlowego"}},
       "", "", "Włączono opcję grupowania i braku indeksu handlowego. Nie można drukować pozycji posortowanych po indeksie handlowym!"},
      {"grupowanie po kodzie", "", kTrzyStawki, {{"GrupujIdentycznePozycje", "1"}, {"Sortowanie", "wg kodu kreskowego"}},
       "", "", "Włączono opcję grupowania i braku kodu kreskowegoo. Nie można drukować pozycji posortowanych po kodzie kreskowym!"},
      {"nieznany kontrahent", "", kTrzyStawki, {},
       "update DOKUMENT_MAGAZYNOWY set ID_KONTRAHENTA = 999999 where ID_DOK_MAGAZYNOWEGO = 3800001",
       "update DOKUMENT_MAGAZYNOWY set ID_KONTRAHENTA = (select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where "
       "ID_DOKUMENTU_HANDLOWEGO = 3800101) where ID_DOK_MAGAZYNOWEGO = 3800001",
       "Nie znaleziono kontrahenta!"},
      {"ceny zakupu bez zgody", "", kCenyZakupu, {}, "", "", "Dokument wyceniany jest w cenach zakupu", "Nie"},
      {"brak dokumentu", "", 999999, {}, "", "", "Brak danych do wydruku."},
      {"faktura bez dokumentów", "KT_FV_S", 999999, {}, "", "", "Brak danych do wydruku."},
  };
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    if (!p.przed.empty()) Db().execute(p.przed);
    Wariant(p.klucze);
    PRL.KONTEKST = p.kontekst;
    automation::Script script;
    if (!p.odpowiedz.empty()) script.AnswerMessage("Czy kontynuować?", p.odpowiedz);
    EXPECT_EQ(Drukuj(p.id), 2);
    if (!p.po.empty()) Db().execute(p.po);
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.front().find(p.komunikat), std::string::npos) << k.front();
    EXPECT_TRUE(wydruki.empty());
    EXPECT_EQ(Value("select count(*) from DOKUMENT_MAGAZYNOWY where DOK_ZABLOKOWANY = 1 and ID_DOK_MAGAZYNOWEGO > 3800000"),
              "0");
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
}

// A service order prints its warehouse document not yet invoiced; the lock takes that document.
TEST_F(DokumentWZ, ServiceOrderPrintsItsDocumentNotYetInvoiced) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  PRL.KONTEKST = "VN_SerwisZlecenie";
  automation::Script script;
  ASSERT_EQ(Drukuj(kZlecenie), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "DOKUMENT WYDANIA nr " + Numer(kSerwisNiezafakturowany));
  EXPECT_EQ(Teksty("TOWAR")[0], "Rozdzielnica natynkowa");
  EXPECT_EQ(Zablokowany(kSerwisNiezafakturowany), "1");
  EXPECT_EQ(Zablokowany(3800010), "0");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
}

// The lock after a completed print, of reports 3 and 15 (not 56), of every document of an invoice;
// none after a cancel.
TEST_F(DokumentWZ, LockAfterACompletedPrintOnly) {
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
  Odblokuj();
  {
    automation::Script script;
    script.OnWindow("WZ_Rap").Press("PROGRESS:CANCEL");
    script.AnswerMessage("anulować", "Tak");
    EXPECT_EQ(Drukuj(kTrzyStawki), 2);
    EXPECT_EQ(Zablokowany(kTrzyStawki), "0");
  }
  for (const auto& [numer, blokuje] : std::vector<std::pair<double, bool>>{{56, false}, {15, true}, {3, true}}) {
    SCOPED_TRACE(numer);
    Odblokuj();
    automation::Script script;
    EXPECT_EQ(Drukuj(kTrzyStawki, numer), 1);
    EXPECT_EQ(Zablokowany(kTrzyStawki), blokuje ? "1" : "0");
  }
  Odblokuj();
  PRL.KONTEKST = "KT_FV_S";
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(kFakturaTrzechWZ), 1);
  }
  PRL.KONTEKST = "";
  for (double id : {kTrzyWZ1, kTrzyWZ2, kTrzyWZ3}) EXPECT_EQ(Zablokowany(id), "1");
  EXPECT_EQ(Zablokowany(kTrzyStawki), "0");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
}

// A statement the printout needs that fails ends the run with the database's error shown: nothing
// is printed or locked, and the next run is as before.
TEST_F(DokumentWZ, FailedStatementsEndTheRun) {
  PrzerwaneBledemZapytania([this](const Klucze& k) { Wariant(k); }, [&] { return Drukuj(kTrzyStawki); }, kTrzyStawki);
}

TEST_F(DokumentWZ, FastModeDrawsLinesInsteadOfBoxes) {
  GLO.DRUKUJTEKSTOWO = 1;
  SZYBKIZGRAFIKA = 0;
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_FALSE(Ma("ramka BOX"));
  EXPECT_FALSE(Ma("linia LINE2:1 "));     // no vertical lines
  EXPECT_TRUE(Ma("linia 394,"));          // the boxes' edges as lines of their own
  EXPECT_TRUE(Teksty("REPORTPAGENO").empty());  // no page footer without graphics
  EXPECT_EQ(Jeden("NETTO"), "6150,46");
  GLO.DRUKUJTEKSTOWO = 0;
}

TEST_F(DokumentWZ, PlainTextGoesToTheLinePrinter) {
  Wariant({{"DrukujPKW_SWW", "4"}, {"DrukujVat", "1"}, {"DrukujWage", "2"}});
  const std::string plain = TekstDrukarkiWierszowej([&] { return Drukuj(kTrzyStawki); });
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(plain.find("DOKUMENT WYDANIA nr " + Numer(kTrzyStawki)), std::string::npos);
  EXPECT_NE(plain.find("Waga razem: 3,7 t 19,7 kg  4910 g"), std::string::npos);
  // Names of 21 + 8 + 8 characters without the classification column; the name caption
  // right-aligned in the name column's 26 characters.
  EXPECT_EQ(Elementy("NAZWA_STR")[0].tekst, std::string(26 - 14, ' ') + "Nazwa artykułu");
  EXPECT_EQ(Przytnij(Elementy("WYDANO_STR")[0].tekst), "Wydano");
  EXPECT_EQ(Elementy("WYDANO_STR")[0].tekst.size(), 8u);
  // The name keeps to its column: nothing of it is lost.
  EXPECT_NE(plain.find("pojedyncze"), std::string::npos) << plain;
  EXPECT_NE(plain.find("z uziemieniem, białe"), std::string::npos) << plain;
}

TEST_F(DokumentWZ, PdfReadBack) {
  Wariant({{"DrukujVat", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const std::string tekst = TekstPdf();
  for (const std::string& s : {"DOKUMENT WYDANIA nr " + Numer(kTrzyStawki), std::string("Odbiorca:"),
                               std::string("Wydanie towaru z magazynu:"), std::string("Przewód YDYp 3x1,5"),
                               std::string("Specyfikacja VAT"), std::string("6150,46"), std::string("Odebrał"),
                               std::string("Strona")})
    EXPECT_NE(tekst.find(s), std::string::npos) << s << "\n" << tekst;
}

// A file run names its PDF after the document's title.
TEST_F(DokumentWZ, FileRunNamesThePdfAfterTheTitle) {
  PlikNazwanyTytulem([&] { return Drukuj(kTrzyStawki); }, "DOKUMENT WYDANIA nr " + Numer(kTrzyStawki));
}

}  // namespace
}  // namespace kv
