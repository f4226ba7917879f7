// The stock-taking printouts (reports 121, 122, 123): the price of a position, the view's filter and
// order, the host's condition, the name as it wraps; and the three printouts of the demo
// stock-taking documents as `kolvantera run` prints them: stocks, differences, totals, captions,
// the rights to the stock before and to purchase prices, identifiers, the words of the total.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/stocktaking_demo.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "stock/spis_z_natury.h"
#include "stock/host_stock.h"
#include "support/slad.h"
#include "support/temp_dir.h"

namespace {

using kv::Decimal;
using kvtest::HostProgram;
using kvtest::RunProgram;

// Checks the stock-taking printouts on two levels. The plain tests call the price, filter, order
// and name functions directly with small tables of cases. The HostSpis tests run the host program
// for a report, document and variant, then read fields and bands from the trace it returns, often
// against figures queried with Sql from the same database. D ties the two together: it turns a
// printed or queried number into a Decimal, so that amounts are compared by value and not by their
// formatting.
Decimal D(std::string t) {
  // Printed amounts group digits with blanks and use a decimal comma: "1 234,56" becomes "1234.56"
  // before parsing.
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  std::replace(t.begin(), t.end(), ',', '.');
  // Text that does not parse becomes an unlikely amount, so a comparison fails visibly instead of
  // passing as zero.
  return Decimal::Parse(t).value_or(Decimal(-999999));
}

TEST(SpisZNatury, PriceOfAPosition) {
  struct Przypadek {
    const char* ceny;
    const char* zakupuSprzedazy;
    const char* waluta;
    const char* przelicznik;
    bool prawo;
    const char* cena;
  };
  // The order of rounding shows in the figures. In EUR, 1.2345 x 4.0 = 4.938 gives 4.94, and times
  // 2.5 gives 12.35. In the base currency 1.2345 x 2.5 = 3.08625 gives 3.09; rounding to 1.23
  // first would give 3.075 and so 3.08.
  const Przypadek przypadki[] = {
      {"netto", "zakupu", "", "2.5", true, "10.12"},          // purchase net, no converter
      {"brutto", "zakupu", "", "2.5", true, "12.45"},         // purchase gross
      {"netto", "zakupu", "", "1", false, "0.00"},            // without ArtykCenOZ
      {"brutto", "zakupu", "", "1", false, "0.00"},
      {"netto", "sprzedaży", "EUR", "1", false, "4.94"},      // 1.2345 at 4.0, the right is no matter
      {"netto", "sprzedaży", "EUR", "2.5", true, "12.35"},    // 4.94 x 2.5
      {"brutto", "sprzedaży", "EUR", "1", true, "6.07"},      // 1.5184 x 4
      {"netto", "sprzedazy", "EUR", "2.5", true, "4.94"},     // another text: no converter
      {"netto", "sprzedaży", "EUR", "0", true, "4.94"},       // a converter of 0 counts as 1
      {"netto", "sprzedaży", "", "2.5", true, "3.09"},        // base currency: 1.2345 x 2.5
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.ceny) + " " + p.zakupuSprzedazy + " " + p.waluta + " " + p.przelicznik);
    kv::OpcjeSpisu o;
    o.Ceny = p.ceny;
    o.ZakupuSprzedazy = p.zakupuSprzedazy;
    kv::CenyPozycjiSpisu c;
    // Four different prices with four decimals, so that a result shows both which price was taken
    // and that it was rounded to two places.
    c.zakupuNetto = D("10.1234");
    c.zakupuBrutto = D("12.4518");
    c.sprzedazyNetto = D("1.2345");
    c.sprzedazyBrutto = D("1.5184");
    c.symbolWaluty = p.waluta;
    // A row without a currency symbol gets a rate of 1, so the rate cannot change its price.
    c.kurs = D(*p.waluta ? "4.0" : "1");
    c.przelicznik = D(p.przelicznik);
    c.prawoCenZakupu = p.prawo;
    EXPECT_EQ(kv::CenaPozycjiSpisu(o, c), D(p.cena));
  }
  // An empty Decimal is zero; the converter becomes 1 so that stocks can be divided by it.
  EXPECT_EQ(kv::PrzelicznikSpisu(Decimal()), Decimal(1));
  EXPECT_EQ(kv::PrzelicznikSpisu(D("2.5")), D("2.5"));
}

TEST(SpisZNatury, FilterOrderAndHostCondition) {
  kv::OpcjeSpisu o;
  // Default options add no stock condition, and an empty host condition leaves no trailing "and".
  EXPECT_EQ(kv::FiltrPozycjiSpisu(o, ""), "REMAV:ID_DOK_MAGAZYNOWEGO = idr");
  // StanyPo0 3 asks for both stocks other than zero and StanyPoRozne 2 for a stock after above the
  // stock before; the host's condition comes last.
  o.StanyPo0 = 3;
  o.StanyPoRozne = 2;
  EXPECT_EQ(kv::FiltrPozycjiSpisu(o, "SQL(B.PLU > 0)"),
            "REMAV:ID_DOK_MAGAZYNOWEGO = idr and  (REMAV:STAN<>0 AND REMAV:STAN_PO<>0) and  REMAV:STAN_PO>REMAV:STAN "
            "and SQL(B.PLU > 0)");
  // A long host condition is held whole.
  const std::string dlugi = "SQL(" + std::string(600, ' ') + "B.PLU > 0)";
  // Only the length is compared: 36 characters of the document condition with its " and " plus the
  // 614 of the long text, 650 in all. Any cut would make it shorter.
  EXPECT_EQ(kv::FiltrPozycjiSpisu(kv::OpcjeSpisu{}, dlugi).size(), std::string("REMAV:ID_DOK_MAGAZYNOWEGO = idr and ").size() + dlugi.size());

  // The context KT_REM switches the host's condition off, even when there is one.
  EXPECT_EQ(kv::WarunekHostaSpisu("KT_REM", "+ART:PLU > 0"), "");
  EXPECT_EQ(kv::WarunekHostaSpisu("", ""), "");
  // The condition arrives in the program's own field notation and leaves as SQL: wrapped in
  // "SQL(", the ART: prefix turned into the alias B and the leading plus sign gone. The checks
  // look at these parts, not at the whole text.
  const std::string w = kv::WarunekHostaSpisu("", "+ART:PLU > 0");
  EXPECT_EQ(w.rfind("SQL(", 0), 0u) << w;
  EXPECT_NE(w.find("B.PLU"), std::string::npos) << w;
  EXPECT_EQ(w.find('+'), std::string::npos) << w;

  struct Porzadek {
    const char* zapisany;
    const char* klucz;
  };
  // The stored text picks the key. Both name orders share one key, while an unknown or empty text
  // gives an empty key and no error.
  for (const Porzadek& p : {Porzadek{"wg porządku wpisywania", "PK_REM_ARTYKUL"}, Porzadek{"wg nazwy", "ARTYKUL_IDMAG_NAZWA2"},
                            Porzadek{"wg nazwy (intuicja)", "ARTYKUL_IDMAG_NAZWA2"},
                            Porzadek{"wg indeksu katalogowego", "ARTYKUL_IDMAG_IKATAL2"},
                            Porzadek{"wg indeksu handlowego", "ARTYKUL_IDMAG_IHANDL2"}, Porzadek{"wg kodu", ""},
                            Porzadek{"", ""}})
    EXPECT_EQ(kv::PorzadekPozycjiSpisu(p.zapisany).klucz, p.klucz) << p.zapisany;

  EXPECT_EQ(kv::OpisSpisu(0), "Wydruk uwzględnia wszystkie pozycje");
  EXPECT_EQ(kv::OpisSpisu(3), "Wydruk uwzględnia pozycje ze zmniejszonymi stanami");
  // Values outside the known range give an empty caption, as an unknown identifier does below.
  EXPECT_EQ(kv::OpisSpisu(7), "");
  EXPECT_EQ(kv::NapisIdentyfikatora("plu"), "Plu");
  EXPECT_EQ(kv::NapisIdentyfikatora("ean"), "");
}

TEST(SpisZNatury, NameWithItsSecondNameIsCutAt80) {
  // The 40 letters, one separating blank and 39 of the second name make 80, so exactly one "b" is
  // lost.
  const std::string n(40, 'a'), n2(40, 'b');
  EXPECT_EQ(kv::NazwaDoSpisu(n, n2, false), n);
  const std::string razem = kv::NazwaDoSpisu(n, n2, true);
  EXPECT_EQ(razem, n + " " + std::string(39, 'b'));
  // A second name of blanks counts as none: not even the separator is added.
  EXPECT_EQ(kv::NazwaDoSpisu(n, "  ", true), n);
}

// --- The printouts of the demo documents.

class HostSpis : public kvtest::HostRaportuMagazynowego {
 protected:
  // Reads a field that must be printed exactly once. A wrong count is reported without stopping
  // the test, and the empty string keeps front() from being called on an empty list.
  static std::string Jeden(const std::string& slad, const std::string& etykieta) {
    const auto t = Teksty(slad, etykieta);
    EXPECT_EQ(t.size(), 1u) << etykieta;
    return t.empty() ? std::string() : t.front();
  }
  // Goes through an integer, because std::to_string of a double would add ".000000" to the id on
  // the command line and in the SQL.
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  static std::string Remanent() { return Id(kv::productdb::kSpisRemanent); }
};

TEST_F(HostSpis, EveryListedDocumentPrintsInTheThreePrintouts) {
  // The demo listing is run once; the loops below look in its output for a run command for each
  // pair of report and document.
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  for (const auto& d : kv::productdb::DemoStocktakingDocuments()) {
    const std::string numer = Sql("select numer from dokument_magazynowy where id_dok_magazynowego=" + Id(d.id));
    const std::string pozycji = Sql("select count(*) from rem_artykul where id_dok_magazynowego=" + Id(d.id));
    for (const char* raport : {"121", "122", "123"}) {
      SCOPED_TRACE(std::string(raport) + " " + Id(d.id));
      // Each report takes a variant of its own, so the number has to follow the report.
      std::vector<std::string> args{raport, "--document", Id(d.id), "--variant",
                                    std::string(raport) == "121" ? "4545121" : std::string(raport) == "122" ? "4545124" : "4545127"};
      // This document belongs to warehouse 2 and is run with that warehouse given explicitly.
      if (d.id == kv::productdb::kSpisMagazynu2) args.insert(args.end(), {"--warehouse", "2"});
      EXPECT_NE(demo.out.find("kolvantera run " + std::string(raport) + " --document " + Id(d.id)), std::string::npos);
      std::string bledy;
      const std::string slad = Uruchom(args, &bledy);
      ASSERT_FALSE(slad.empty()) << bledy;
      const std::string tytul = std::string(raport) == "121"   ? "Wydruk inwentaryzacyjny nr "
                                : std::string(raport) == "122" ? "Raport inwentaryzacyjny nr "
                                                               : "Spis z natury nr ";
      EXPECT_EQ(Jeden(slad, "REM_NUMER"), tytul + numer);
      // One POZYCJE band for each row of rem_artykul: these variants leave no position out.
      EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJE")), pozycji);
      EXPECT_EQ(Pasma(slad, "NAGLOWEKPOZYCJI"), 1);  // the captions on the first page only
    }
  }
}

TEST_F(HostSpis, TheCountResultAddsUp) {
  std::string bledy;
  const std::string slad = Uruchom({"122", "--document", Remanent(), "--variant", "4545124"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  const Decimal przed = D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_PRZED")), po = D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_PO"));
  const Decimal roznica = D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_ROZNICA"));
  const Decimal niedobory = D(Jeden(slad, "RAP:NIEDOBORY")), nadwyzki = D(Jeden(slad, "RAP:NADWYZKI"));
  // Holds exactly, with no tolerance, because the difference is taken between the two printed
  // totals.
  EXPECT_EQ(roznica, po - przed);
  EXPECT_LT(niedobory, Decimal());
  EXPECT_GT(nadwyzki, Decimal());
  // Each position's difference is rounded to a grosz: the two agree within a grosz a position.
  const Decimal pozycji = D(Sql("select count(*) from rem_artykul where id_dok_magazynowego=" + Remanent()));
  // Shortages are negative, so adding them to the surpluses gives the net difference. What remains
  // is rounding alone; for ten positions up to 0.10 is accepted.
  Decimal rozjazd = niedobory + nadwyzki - roznica;
  if (rozjazd < Decimal()) rozjazd = Decimal() - rozjazd;
  EXPECT_LE(rozjazd, pozycji * D("0.01"));
  // The totals are the sums of the printed values.
  Decimal suma;
  // Adds the rounded values as printed, so a total computed from unrounded ones would show up
  // here.
  for (const auto& w : Teksty(slad, "TEMP_WARTOSC_PRZED")) suma += D(w);
  EXPECT_EQ(suma, przed);
  // The position counted in "opak." of 2.5 and the one in "kpl." of 0 (counted as 1).
  const std::string artykul = Sql("select id_artykulu from rem_artykul where id_jednostki=" +
                                  Id(kv::productdb::kJednostkaOpakowanie));
  const Decimal stan = D(Sql("select stan from rem_artykul where id_artykulu=" + artykul + " and id_dok_magazynowego=" +
                             Remanent()));
  // Both flags start as false, so a position missing from the printout fails the test just as a
  // wrong stock does.
  bool opakowanie = false, komplet = false;
  for (auto& w : Wiersze(slad, "POZYCJE")) {
    // The database keeps the stock in the basic unit and the printout divides it by the converter,
    // to four places: 7 pieces in packs of 2.5 print as 2.8.
    if (w["REMAV:JEDNOSTKA"] == "opak." && D(w["REMAV:STAN"]) == (stan / D("2.5")).rounded(4)) opakowanie = true;
    if (w["REMAV:JEDNOSTKA"] == "kpl.")
      komplet = D(w["REMAV:STAN"]) == D(Sql("select r.stan from rem_artykul r where r.id_jednostki=" +
                                             Id(kv::productdb::kJednostkaBezPrzelicznika)));
  }
  EXPECT_TRUE(opakowanie);
  EXPECT_TRUE(komplet);
}

TEST_F(HostSpis, WithoutTheRightToTheStockBeforeNothingGivesItAway) {
  // No variant is passed for these runs, so the right must hold without any help from a stored
  // choice.
  struct Przypadek {
    const char* raport;
    double dokument;
  };
  for (const auto& p : {Przypadek{"122", kv::productdb::kSpisRemanent}, Przypadek{"122", kv::productdb::kSpisBilansOtwarcia},
                        Przypadek{"121", kv::productdb::kSpisRemanent}}) {
    SCOPED_TRACE(std::string(p.raport) + " " + Id(p.dokument));
    std::string bledy;
    const std::string slad = Uruchom({p.raport, "--document", Id(p.dokument), "--user", "3"}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    // The differences, shortages and surpluses must be missing too: with the stock after in sight,
    // any of them would let the reader work out the stock before.
    for (const char* pole : {"REMAV:STAN", "TEMP_STAN_ROZNICA", "TEMP_WARTOSC_PRZED", "RAP:WARTOSCMAGAZYNU_PRZED",
                             "RAP:WARTOSCMAGAZYNU_ROZNICA", "RAP:NIEDOBORY", "RAP:NADWYZKI", "RAP:WARTOSCMAGAZYNU"})
      EXPECT_TRUE(Teksty(slad, pole).empty()) << pole;
    // For 122 the stock after and its value must still be there, which shows that the printout was
    // restricted and not just empty.
    if (std::string(p.raport) == "122") {
      EXPECT_FALSE(Teksty(slad, "REMAV:STAN_PO").empty());
      EXPECT_EQ(Teksty(slad, "RAP:WARTOSCMAGAZYNU_PO").size(), 1u);
    }
  }
  // The administrator sees the opening balance's stock before: 0.
  const std::string slad = Uruchom({"122", "--document", Id(kv::productdb::kSpisBilansOtwarcia), "--variant", "4545124"});
  ASSERT_FALSE(slad.empty());
  for (const auto& s : Teksty(slad, "REMAV:STAN")) EXPECT_EQ(D(s), Decimal()) << s;
  // With nothing in stock before, the whole value after is surplus: a value after of 150.00 means
  // surpluses of 150.00.
  EXPECT_EQ(D(Jeden(slad, "RAP:NADWYZKI")), D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_PO")));
}

TEST_F(HostSpis, WithoutPurchasePricesInWarehouse2ThePricesAreZero) {
  std::string bledy;
  const std::string slad =
      Uruchom({"122", "--document", Id(kv::productdb::kSpisMagazynu2), "--warehouse", "2", "--user", "3", "--variant",
               "4545124"},
              &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  const auto ceny = Teksty(slad, "CENA_ZAKUPU");
  // Without this check an empty list would let the loop below pass with no price compared.
  ASSERT_FALSE(ceny.empty());
  for (const auto& c : ceny) EXPECT_EQ(D(c), Decimal()) << c;
  // Zero prices must reach the total as well, or the sum would reveal what the column hides.
  EXPECT_EQ(D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_PO")), Decimal());
}

TEST_F(HostSpis, IdentifiersCaptionsAndWraps) {
  // "Kody kreskowe, zmienione stany": only the changed positions, a barcode line under each name
  // (an empty barcode too).
  std::string bledy;
  std::string slad = Uruchom({"122", "--document", Remanent(), "--variant", "4545126"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  // The SQL counts the positions whose stock changed, the same choice that the variant makes.
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJE")),
            Sql("select count(*) from rem_artykul where stan_po<>stan and id_dok_magazynowego=" + Remanent()));
  EXPECT_EQ(Jeden(slad, "NAPISIDENTYFIKATOR"), "Kod kreskowy");
  EXPECT_EQ(Jeden(slad, "OPIS"), "Wydruk uwzględnia pozycje ze zmienionymi stanami");
  EXPECT_NE(slad.find("\"Czujnik ruchu PIR 360°\""), std::string::npos);
  // The article without a barcode: its name in two lines, then its (empty) barcode line.
  int wiersze = -1;
  for (const auto& linia : kvtest::WierszeSladu(slad)) {
    if (linia.find("pasmo POZYCJE ") != std::string::npos) {
      if (wiersze >= 0) break;
    } else if (linia.find("pasmo POZYCJE2 ") != std::string::npos) {
      if (wiersze >= 0) ++wiersze;
    } else if (linia.find("\"Czujnik ruchu PIR 360°\"") != std::string::npos) {
      wiersze = 0;
    }
  }
  EXPECT_EQ(wiersze, 2);
  // Every name piece fits the wrap width of 24.
  for (const auto& t : Teksty(slad, "TOWAR")) EXPECT_LE(kv::utf8::Length(t), 24u) << t;

  // "Brutto sprzedaży": the gross caption, the name with its second name cut at 80 and wrapped at
  // 24, the sale price 1.5184 EUR at 4.0.
  slad = Uruchom({"122", "--document", Remanent(), "--variant", "4545125"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Jeden(slad, "NAPISCENA"), "Cena brutto");
  EXPECT_EQ(Jeden(slad, "NAPISIDENTYFIKATOR"), "Indeks katalogowy");
  // The quotation marks belong to the search: they match a complete printed text, so the wrap must
  // have broken the name exactly there.
  EXPECT_NE(slad.find("\"Szafa sterownicza\""), std::string::npos);
  EXPECT_NE(slad.find("\"SZ-IP66-1600\""), std::string::npos);
  const auto ceny = Teksty(slad, "CENA_ZAKUPU");
  // Looked for as printed, with a decimal comma: 1.5184 x 4.0 = 6.0736, which rounds to 6,07.
  EXPECT_NE(std::find(ceny.begin(), ceny.end(), "6,07"), ceny.end());

  // The count list with the barcode column, and without an identifier: the name takes its width.
  slad = Uruchom({"123", "--document", Remanent(), "--variant", "4545129"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Jeden(slad, "NAPISIDENTYFIKATOR"), "Kod kreskowy");
  // Length counts characters, not bytes; Polish letters take two bytes in UTF-8 and would make a
  // name that fits look too long.
  for (const auto& t : Teksty(slad, "NAZWA_TOWARU")) EXPECT_LE(kv::utf8::Length(t), 32u) << t;
  slad = Uruchom({"123", "--document", Remanent(), "--variant", "4545127"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_TRUE(Teksty(slad, "NAPISIDENTYFIKATOR").empty());
  EXPECT_TRUE(Teksty(slad, "IDENTYFIKATOR_WARTOSC").empty());
  // Staying within 54 would also hold for names still wrapped at 32. At least one longer piece
  // proves that the name really took over the wider column.
  bool dluzsza = false;
  for (const auto& t : Teksty(slad, "NAZWA_TOWARU")) {
    EXPECT_LE(kv::utf8::Length(t), 54u) << t;
    dluzsza = dluzsza || kv::utf8::Length(t) > 32;
  }
  EXPECT_TRUE(dluzsza);
  const std::string slownie = Jeden(slad, "SLOWNIE_TEXT");
  // rfind with position 0 tests the beginning of the text only.
  EXPECT_EQ(slownie.rfind("Słownie: ", 0), 0u) << slownie;
  EXPECT_EQ(Jeden(slad, "RAP:LP:2"), Sql("select count(*) from rem_artykul where id_dok_magazynowego=" + Remanent()));
}

TEST_F(HostSpis, TheCountListOfTheStockAfterAndItsZeroTotalInWords) {
  std::string bledy;
  std::string slad = Uruchom({"123", "--document", Remanent(), "--variant", "4545130"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Jeden(slad, "NAPISSTAN"), "Stan po");
  EXPECT_EQ(Jeden(slad, "NAPISWARTOSC"), "Wartość po");
  EXPECT_EQ(Jeden(slad, "NAPISIDENTYFIKATOR"), "Indeks handlowy");
  // L_STAN is added up over all positions; the query below repeats the conversion independently of
  // the printing code.
  Decimal suma;
  for (const auto& s : Teksty(slad, "L_STAN")) suma += D(s);
  // The unit is the position's own, or the article's when the position has none, and a missing or
  // zero converter leaves the stock as it is. Rounding to four places comes before the sum, since
  // the printout rounds each position separately.
  EXPECT_EQ(suma, D(Sql("select sum(case when j.przelicznik is null or j.przelicznik = 0 then r.stan_po else "
                        "round(r.stan_po / j.przelicznik, 4) end) from rem_artykul r join artykul a on "
                        "a.id_artykulu = r.id_artykulu left join jednostka j on j.id_jednostki = case when "
                        "r.id_jednostki <> 0 then r.id_jednostki else a.id_jednostki end where "
                        "r.id_dok_magazynowego=" + Remanent())));
  // Both stocks as 0: zeros in the column, a zero total in words.
  slad = Uruchom({"123", "--document", Remanent(), "--variant", "4545131"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  for (const auto& s : Teksty(slad, "L_STAN")) EXPECT_EQ(D(s), Decimal()) << s;
  EXPECT_EQ(Jeden(slad, "NAPISIDENTYFIKATOR"), "Plu");
  EXPECT_EQ(D(Jeden(slad, "RAP:WARTOSCMAGAZYNU_PO")), Decimal());
  // A zero total is still written out in words; the text is left out only in the restricted
  // printout checked below.
  EXPECT_EQ(Jeden(slad, "SLOWNIE_TEXT"), "Słownie: zero złotych 00/100");
  // The restricted user's count list of the stock before: no stock, no value, no words.
  slad = Uruchom({"123", "--document", Remanent(), "--variant", "4545127", "--user", "3"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  // The fields must be absent, not zero: a printed 0 could be taken for a real stock.
  EXPECT_TRUE(Teksty(slad, "L_STAN").empty());
  EXPECT_TRUE(Teksty(slad, "SLOWNIE_TEXT").empty());
}

TEST_F(HostSpis, TheSavedOrderOrdersThePositions) {
  std::string bledy;
  // User 1 lists by name, user 2 by catalogue index.
  for (const auto& [uzytkownik, pole] : {std::pair{"1", "nazwa"}, std::pair{"2", "indeks_katalogowy"}}) {
    // Document and variant are the same for both users, so a different order can come only from
    // what is saved for the user.
    const std::string slad = Uruchom({"123", "--document", Id(kv::productdb::kSpisCzesciowy), "--variant", "4545128",
                                      "--user", uzytkownik},
                                     &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    // The name order is read from the name column, the index order from the identifier column, so
    // each is judged by the text it sorts on.
    const auto wg = Teksty(slad, std::string(pole) == "nazwa" ? "NAZWA_TOWARU" : "IDENTYFIKATOR_WARTOSC");
    // id_artykulu settles equal names or indexes, which keeps the expected first row the same from
    // run to run.
    const std::string pierwszy = Sql("select top 1 a." + std::string(pole) +
                                     " from rem_artykul r join artykul a on a.id_artykulu=r.id_artykulu where "
                                     "r.id_dok_magazynowego=" + Id(kv::productdb::kSpisCzesciowy) +
                                     // A blank text is not in the trace: the first one printed.
                                     " and a." + pole + " <> '' order by a." + pole +
                                     ", a.id_artykulu");
    ASSERT_FALSE(wg.empty());
    // The column holds the first 32 characters of a long text, so the database value is cut before
    // comparing.
    EXPECT_EQ(wg.front(), kvtest::Przytnij(pierwszy.substr(0, 32))) << uzytkownik;
  }
}

TEST_F(HostSpis, BadInput) {
  int kod = 0;
  std::string bledy;
  // An unknown document must give no trace at all, exit code 1 and a message for the user.
  EXPECT_TRUE(Uruchom({"122", "--document", "99999999"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("Brak danych do wydruku."), std::string::npos) << bledy;
  // The host's condition limits the positions, unless the list of stock-taking documents launched it.
  const std::string zPlu = Sql("select count(*) from rem_artykul r join artykul a on a.id_artykulu=r.id_artykulu where "
                               "a.plu > 0 and r.id_dok_magazynowego=" + Remanent());
  std::string slad = Uruchom({"122", "--document", Remanent(), "--set", "PRL:FILTRSQL=+ART:PLU > 0"}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  // The printout is compared with a count made directly on a.plu > 0, so the condition must have
  // been translated and applied.
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJE")), zPlu);
  // The same condition with the context KT_REM: it is ignored, and all the document's positions
  // are printed.
  slad = Uruchom({"122", "--document", Remanent(), "--set", "PRL:FILTRSQL=+ART:PLU > 0", "--set", "PRL:KONTEKST=KT_REM"},
                 &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJE")),
            Sql("select count(*) from rem_artykul where id_dok_magazynowego=" + Remanent()));
  // A condition that does not translate ends the run, printing nothing of another document.
  EXPECT_TRUE(Uruchom({"122", "--document", Remanent(), "--set", "PRL:FILTRSQL=+ART:NIEMA_POLA > 0"}, &bledy, &kod).empty());
  // The run must fail instead of dropping the condition, which would print positions the host
  // meant to leave out.
  EXPECT_EQ(kod, 1);
}

}  // namespace

namespace {

// Plain text: the count result announces the company header twice (first 140 characters wide),
// the counting sheet once; the name caption moves right by 20 blanks.
TEST_F(HostSpis, PlainTextAnnouncements) {
  const std::string bilans = Id(kv::productdb::kSpisBilansowy);
  // The number beside each report is how many times the company name is expected in its text file.
  for (const auto& [raport, naglowkow] : {std::pair{"122", 2}, std::pair{"121", 1}}) {
    SCOPED_TRACE(raport);
    const auto txt = dir_->file(std::string("tekst") + raport + ".txt");
    // Calls the program directly because the result is the saved text file, not a trace.
    const auto r = RunProgram(HostProgram(), {"run", raport, "--db", db_, "--document", bilans, "--variant",
                                              std::string(raport) == "122" ? "4545124" : "4545121", "--set",
                                              "GLO:DRUKUJTEKSTOWO=2", "--save-as", txt.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Binary mode keeps the bytes as written, with no conversion of line ends.
    std::ifstream in(txt, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string tekst = s.str();
    const std::string firma = Sql("select nazwa from firma where id_firmy=1");
    int n = 0;
    // Counts the occurrences by resuming the search one character after each hit.
    for (std::size_t p = tekst.find(firma); p != std::string::npos; p = tekst.find(firma, p + 1)) ++n;
    EXPECT_EQ(n, naglowkow);
    // Both titles, "Wydruk inwentaryzacyjny nr" and "Raport inwentaryzacyjny nr", contain this
    // piece, so one check serves both reports.
    EXPECT_NE(tekst.find("inwentaryzacyjny nr BT"), std::string::npos);
  }
}

}  // namespace
