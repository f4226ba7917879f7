// The result list: rows of a statement given in turn become LIS with the subtotal rows of the
// groups and the grand total, as a table of cases (groups, emptied group fields, ratios, labels,
// an outer group closing the inner ones), and the list keeps every text at its length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "designer/lista_zestawienia.h"
#include "designer/podsumowania_zestawienia.h"
#include "platform/runtime/utf8.h"

namespace kv {
namespace {

// A field: code, catalogue group, type, total.
struct Pole {
  // The tabela text ties fields to a grouping level: when a row repeats the group's key, the
  // columns sharing that group's tabela are emptied together. The typ "char" marks the columns
  // that may carry a RAZEM label; with none of them the total row has numbers only.
  const char *kod, *tabela, *typ;
  std::uint8_t total = kBezSumy;
};

// One case: the grouping flags and fields make the definition, wiersze goes in, and lista is what
// must come out, compared row by row.
struct Przypadek {
  const char* nazwa;
  // The levels from the outermost in: warehouse, category, article. A 2 in grupuj2 groups by the
  // category tree instead of the plain category. A flag whose key field is not among pola makes no
  // group.
  std::uint8_t grupuj1, grupuj2, grupuj3;
  std::vector<Pole> pola;
  // Each row has one text for each entry of pola, in the same order.
  std::vector<std::vector<std::string>> wiersze;  // the statement's rows
  // Subtotal and total rows have LP 0, and an emptied column before the last filled one keeps its
  // separator: "2|||Beta" is row 2 with P1 and P2 empty.
  std::vector<std::string> lista;                 // LIS: "LP|P1|P2|..." (trailing empty columns left out)
};

const Pole kMagazyn{"mag.Nazwa", "Magazyn", "char"};
const Pole kKategoria{"kat.Nazwa", "Kategoria asortymentowa", "char"};
const Pole kArtykul{"art.Nazwa1", "Artykuł", "char"};
// Shares its tabela with kArtykul, so both are emptied on the later rows of one article.
const Pole kIndeks{"art.NrKatalogowy", "Artykuł", "char"};
const Pole kKontrahent{"kon.Nazwa", "Kontrahent", "char"};
const Pole kIlosc{"poz.Ilosc", "Pozycja dokumentu", "dec", kSuma};
const Pole kNetto{"poz.WartoscNetto", "Pozycja dokumentu", "dec", kSuma};
const Pole kZakup{"poz.WartoscZakupuNetto", "Pozycja dokumentu", "dec", kSuma};
const Pole kBrutto{"poz.WartoscBrutto", "Pozycja dokumentu", "dec", kSuma};
// The total of this column is worked out again from the level's sums, not added up: margins 20 and
// 50 give 42.5, not 70.
const Pole kMarza{"poz.MarzaNaPozycji", "Pozycja dokumentu", "dec", kSumaWskaznika};

std::string Wiersz(const ListaZestawienia& l, std::size_t i) {
  std::string out = std::to_string(l.Lp(i));
  // Stays 0 when every column is empty, and the row is then its LP alone.
  int ostatnia = 0;
  for (int n = 1; n <= kKolumnyListy; ++n)
    if (!l.Tekst(i, n).empty()) ostatnia = n;
  for (int n = 1; n <= ostatnia; ++n) out += "|" + std::string(l.Tekst(i, n));
  return out;
}

// Builds a new definition and a new list on each call, so a case cannot see the fields or sums of
// the one before.
std::vector<std::string> Lista(const Przypadek& p) {
  OpcjeZestawienia o;
  PolaZestawienia q;
  NowaDefinicja(o, q);
  o.GRUPUJ1 = p.grupuj1;
  o.GRUPUJ2 = p.grupuj2;
  o.GRUPUJ3 = p.grupuj3;
  for (const Pole& f : p.pola) {
    // The buffer is cleared before each field, so that nothing set for the previous one is added
    // again with the next.
    q.Buffer() = PoleZestawienia{};
    q.KOD = f.kod;
    q.TABELA = f.tabela;
    q.TYPDANYCH = f.typ;
    q.TOTAL = f.total;
    q.Add();
  }
  ListaZestawienia lista;
  std::size_t i = 0;
  // The list pulls its rows: each call hands over the next one, and false ends the statement,
  // which is when the open groups and the grand total are closed.
  WypelnijListe(lista, o, q, [&](std::vector<std::string>& w) {
    if (i == p.wiersze.size()) return false;
    w = p.wiersze[i++];
    return true;
  });
  std::vector<std::string> out;
  for (std::size_t n = 1; n <= lista.Records(); ++n) out.push_back(Wiersz(lista, n));
  return out;
}

// Levels close from the inside out: article, category, warehouse, then the grand total. A change
// of an outer key closes the inner levels too, even if their own keys stay the same.
TEST(ListaZestawienia, RowsBecomeTheListWithItsSubtotals) {
  // The ratios by hand: margin (400 - 230) / 400 = 42.5%, mark-up (100 - 70) / 70 = 42.8571%,
  // average prices 100 / 4 = 25 and 123 / 4 = 30.75. The warehouse area is added only on the
  // group's first row, so 100, 100 and 50 total 150. A text that is no number, like "abc", adds
  // nothing.
  const std::vector<Przypadek> przypadki = {
      {"no summed column: data rows only, a group's fields on its first row",
       0, 0, 1, {kArtykul, kIndeks, kKontrahent},
       {{"Kabel", "K1", "Alfa"}, {"Kabel", "K1", "Beta"}, {"Wtyk", "W1", "Alfa"}},
       {"1|Kabel|K1|Alfa", "2|||Beta", "3|Wtyk|W1|Alfa"}},
      {"one row and three levels: every subtotal and the total carry its values",
       1, 1, 1, {kMagazyn, kKategoria, kArtykul, kIlosc},
       {{"Centrala", "Kable", "Kabel", "2.5"}},
       {"1|Centrala|Kable|Kabel|2.5", "0|||RAZEM Artykuł:|2.5", "0||RAZEM Kategoria:||2.5",
        "0|RAZEM Magazyn:|||2.5", "0|RAZEM:|||2.5"}},
      {"another article in the same warehouse and category: one article subtotal between",
       1, 1, 1, {kMagazyn, kKategoria, kArtykul, kIlosc},
       {{"Centrala", "Kable", "Kabel", "2"}, {"Centrala", "Kable", "Przewód", "3"}},
       {"1|Centrala|Kable|Kabel|2", "0|||RAZEM Artykuł:|2", "2|||Przewód|3", "0|||RAZEM Artykuł:|3",
        "0||RAZEM Kategoria:||5", "0|RAZEM Magazyn:|||5", "0|RAZEM:|||5"}},
      {"a new warehouse closes its category even when the category's name is the same",
       1, 1, 0, {kMagazyn, kKategoria, kIlosc},
       {{"A", "X", "1"}, {"A", "X", "2"}, {"B", "X", "4"}},
       {"1|A|X|1", "2|||2", "0||RAZEM Kategoria:|3", "0|RAZEM Magazyn:||3", "3|B|X|4", "0||RAZEM Kategoria:|4",
        "0|RAZEM Magazyn:||4", "0|RAZEM:||7"}},
      {"a summed field of the warehouse counts once a warehouse",
       1, 0, 0, {kMagazyn, {"mag.Powierzchnia", "Magazyn", "dec", kSuma}, kIlosc},
       {{"A", "100", "1"}, {"A", "100", "2"}, {"B", "50", "4"}},
       {"1|A|100|1", "2|||2", "0|RAZEM Magazyn:|100|3", "3|B|50|4", "0|RAZEM Magazyn:|50|4", "0|RAZEM:|150|7"}},
      {"the margin from the level's sums, 0 where the net value is 0",
       0, 0, 1, {kArtykul, kNetto, kZakup, kMarza},
       {{"Kabel", "100", "80", "20"}, {"Kabel", "300", "150", "50"}, {"Wtyk", "0", "0", "0"}},
       {"1|Kabel|100|80|20", "2||300|150|50", "0|RAZEM Artykuł:|400|230|42.5", "3|Wtyk|0|0|0",
        "0|RAZEM Artykuł:|0|0|0", "0|RAZEM:|400|230|42.5"}},
      {"the mark-up and the average net and gross prices",
       0, 0, 0,
       {kArtykul, kIlosc, kNetto, kZakup, kBrutto, {"poz.NarzutNaPozycji", "Pozycja dokumentu", "dec", kSumaWskaznika},
        {"poz.CenaNetto", "Pozycja dokumentu", "dec", kSumaWskaznika},
        {"poz.CenaBrutto", "Pozycja dokumentu", "dec", kSumaWskaznika}},
       {{"Kabel", "3", "90", "60", "110.7", "50", "30", "36.9"}, {"Wtyk", "1", "10", "10", "12.3", "0", "10", "12.3"}},
       {"1|Kabel|3|90|60|110.7|50|30|36.9", "2|Wtyk|1|10|10|12.3|0|10|12.3", "0|RAZEM:|4|100|70|123|42.8571|25|30.75"}},
      {"sources of a ratio are summed for it even when not shown summed; a missing source leaves it empty",
       0, 0, 0,
       {kArtykul, {"poz.WartoscNetto", "Pozycja dokumentu", "dec"}, {"poz.WartoscZakupuNetto", "Pozycja dokumentu", "dec"},
        kMarza, {"poz.CenaNetto", "Pozycja dokumentu", "dec", kSumaWskaznika}},
       {{"Kabel", "100", "75", "25", "10"}},
       {"1|Kabel|100|75|25|10", "0|RAZEM:|||25"}},
      {"no column of type char: the total has no label",
       0, 0, 0, {kIlosc, kNetto},
       {{"1", "10.5"}, {"2", "abc"}},
       {"1|1|10.5", "2|2|abc", "0|3|10.5"}},
      {"a group whose key is not a column is not a group",
       1, 0, 1, {kArtykul, kIlosc},
       {{"Kabel", "1"}, {"Kabel", "2"}},
       {"1|Kabel|1", "2||2", "0|RAZEM Artykuł:|3", "0|RAZEM:|3"}},
      {"the first row starts every group, an empty key too",
       1, 0, 0, {kMagazyn, {"mag.Symbol", "Magazyn", "char"}, kIlosc},
       {{"", "M1", "1"}, {"", "M1", "2"}},
       {"1||M1|1", "2|||2", "0|RAZEM Magazyn:||3", "0|RAZEM:||3"}},
      {"the category of the tree empties its own fields",
       0, 2, 0,
       {{"kattree.Nazwa", "Kategoria wielopoziomowa", "char"}, {"kattree.KodTree", "Kategoria wielopoziomowa", "char"},
        kIlosc},
       {{"Kable", "01", "1"}, {"Kable", "01", "2"}},
       {"1|Kable|01|1", "2|||2", "0|RAZEM Kategoria:||3", "0|RAZEM:||3"}},
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(Lista(p), p.lista) << p.nazwa;

  // Sums of every column, past the twentieth: the quantity in column 30.
  Przypadek szeroki{"", 0, 0, 0, {kArtykul}, {}, {}};
  // Fills columns 2 to 29, which puts the quantity in column 30.
  for (int n = 2; n < 30; ++n) szeroki.pola.push_back({"art.Pole", "Artykuł", "char"});
  szeroki.pola.push_back(kIlosc);
  for (const char* w : {"2.25", "0.75"}) {
    szeroki.wiersze.push_back(std::vector<std::string>(30));
    szeroki.wiersze.back()[0] = "Kabel";
    szeroki.wiersze.back()[29] = w;
  }
  // One separator for each of the 28 empty columns; the "|" before the number belongs to column
  // 30.
  const std::string puste(28, '|');
  EXPECT_EQ(Lista(szeroki), (std::vector<std::string>{"1|Kabel" + puste + "|2.25", "2|Kabel" + puste + "|0.75",
                                                       "0|RAZEM:" + puste + "|3"}));
}

// Texts are kept at their length, at most 499 characters, and read back as they were.
TEST(ListaZestawienia, KeepsTextsAtTheirLength) {
  ListaZestawienia l;
  // Each "żółw " is 5 characters but 8 bytes, so the loop ends at 750 characters. A cut at 499
  // bytes would split a letter, which tells a limit in characters from one in bytes.
  std::string dluga;
  while (dluga.size() < 1200) dluga += "żółw ";
  l.Dopisz(1, {"Kabel", "", "zażółć\r\ngęślą \"jaźń\"", dluga});
  // A row given no texts still counts as a row, and its columns read as empty.
  l.Dopisz(2, {});
  // The other way to add a row: fill LP and the columns of the buffer, then Add. Column 50 is the
  // last one.
  l.LP = 3;
  l.Kolumna(50) = "ostatnia";
  l.Add();
  ASSERT_EQ(l.Records(), 3u);
  EXPECT_EQ(l.Tekst(1, 1), "Kabel");
  EXPECT_EQ(l.Tekst(1, 2), "");
  EXPECT_EQ(l.Tekst(1, 3), "zażółć\r\ngęślą \"jaźń\"");
  EXPECT_EQ(utf8::Length(l.Tekst(1, 4)), 499u);
  EXPECT_EQ(l.Tekst(1, 4), utf8::Left(dluga, 499));
  EXPECT_EQ(l.Tekst(2, 1), "");
  EXPECT_EQ(l.Tekst(3, 50), "ostatnia");
  // Get brings row 1 back into the buffer, replacing what was set there for row 3; past the last
  // row it returns false.
  ASSERT_TRUE(l.Get(1));
  EXPECT_EQ(l.LP, 1);
  EXPECT_EQ(l.Kolumna(3).str(), "zażółć\r\ngęślą \"jaźń\"");
  EXPECT_TRUE(l.Kolumna(5).empty());
  EXPECT_FALSE(l.Get(4));
  // The memory of a row is its texts and a little more, not 50 fields of 500 bytes.
  ListaZestawienia duza;
  for (int i = 0; i < 20000; ++i)
    duza.Dopisz(i + 1, {"Rozdzielnica natynkowa biały", "EL-00051", "Budmax Sp. k.", "FV 22/03/2024", "81543", "7",
                        "567.98", "448.7", "21", "119.28"});
  // The ten texts of a row take 88 bytes in UTF-8, while 50 fields of 500 would take 25,000, far
  // beyond this bound.
  EXPECT_LT(duza.BajtyPamieci(), 2 * duza.BajtyTekstow());
  duza.Free();
  EXPECT_EQ(duza.Records(), 0u);
  // Free must give the memory back as well as drop the rows.
  EXPECT_EQ(duza.BajtyPamieci(), 0u);
}

}  // namespace
}  // namespace kv
