// The stock-taking sheet without prices (report 123 with "Ceny" "bezcen"): the grouped statement as
// sent for the key combinations, and the sheet of the demo document as `kolvantera run` prints it:
// deliveries summed, units apart, one name's articles apart only by their barcodes, the stock by the
// variant and the right, the captions, the summary; the dispatcher's choice by "Ceny".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/stocktaking_demo.h"
#include "platform/runtime/decimal.h"
#include "stock/host_stock.h"
#include "stock/spis_arkusz.h"

namespace {

using kv::Decimal;
using kvtest::HostProgram;
using kvtest::RunProgram;

TEST(SpisArkusz, StatementForTheKeys) {
  const std::string z = " from REM_ARTYKUL_V a inner join artykul r on (a.id_artykulu=r.id_artykulu) where ";
  const std::string grupy = "a.nazwa,a.nazwa2,a.jednostka";
  const std::string wJed = "/(case when a.przelicznik=0 then 1 else a.przelicznik end)";
  struct Przypadek {
    const char* identyfikator;
    int stanPrzedPo, zeruj, stanyPo0, stanyPoRozne;
    bool prawo;
    std::string stan, kolumna, warunek;
  };
  const Przypadek przypadki[] = {
      {"brak", 0, 0, 0, 0, true, "a.stan" + wJed, "", ""},
      {"brak", 0, 0, 0, 0, false, "0", "", ""},  // no right to the stock before
      {"brak", 1, 0, 0, 0, false, "a.stan_po" + wJed, "", ""},
      {"brak", 1, 1, 0, 0, true, "0", "", ""},  // ZerujStanPrzed whatever is chosen
      {"indeks katalogowy", 0, 0, 1, 0, true, "a.stan" + wJed, ",a.indeks_katalogowy", " and  (A.STAN<>0)"},
      {"indeks handlowy", 0, 0, 2, 1, true, "a.stan" + wJed, ",a.indeks_handlowy",
       " and  (A.STAN_PO<>0) and  A.STAN_PO<>A.STAN"},
      {"kod kreskowy", 0, 0, 3, 2, true, "a.stan" + wJed, ",r.kod_kreskowy",
       " and  (A.STAN<>0 AND A.STAN_PO<>0) and  A.STAN_PO>A.STAN"},
      {"plu", 0, 0, 4, 3, true, "a.stan" + wJed, ",r.plu", " and  (A.STAN<>0 OR A.STAN_PO<>0) and  A.STAN_PO<A.STAN"},
      {"ean", 0, 0, 5, 4, true, "a.stan" + wJed, "", ""},  // unknown values: no identifier, no condition
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.identyfikator) + " " + std::to_string(p.stanPrzedPo) + std::to_string(p.zeruj) +
                 std::to_string(p.stanyPo0) + std::to_string(p.stanyPoRozne) + (p.prawo ? " prawo" : ""));
    kv::OpcjeSpisu o;
    o.Identyfikator = p.identyfikator;
    o.StanPrzedPo = static_cast<std::uint8_t>(p.stanPrzedPo);
    o.ZerujStanPrzed = static_cast<std::uint8_t>(p.zeruj);
    o.StanyPo0 = static_cast<std::uint8_t>(p.stanyPo0);
    o.StanyPoRozne = static_cast<std::uint8_t>(p.stanyPoRozne);
    EXPECT_EQ(kv::ZapytanieArkuszaSpisu(o, 4545005, p.prawo),
              "select a.nazwa,a.nazwa2,a.jednostka,sum(" + p.stan + ")" + p.kolumna + z +
                  "a.ID_DOK_MAGAZYNOWEGO = 4545005" + p.warunek + " group by " + grupy + p.kolumna + " order by " +
                  grupy + p.kolumna);
  }
}

class HostArkusz : public kvtest::HostRaportuMagazynowego {
 protected:
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  static Decimal D(std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    std::replace(t.begin(), t.end(), ',', '.');
    return Decimal::Parse(t).value_or(Decimal(-999999));
  }
  struct Linia {
    std::string nazwa, jednostka, identyfikator, stan;
  };
  // The sheet's lines: name (first row), unit, identifier, stock.
  static std::vector<Linia> Linie(const std::string& slad) {
    std::vector<Linia> out;
    for (auto& w : Wiersze(slad, "POZYCJE"))
      out.push_back({w["ART_NAZWA"], w["ART_JEDNOSTKA"], w["ART_WARTOSC"], D(w["ART_STAN_PRZED"]).toString(4)});
    return out;
  }
  static std::string Arkusz(const std::string& wariant, std::vector<std::string> dalej = {}) {
    std::vector<std::string> args{"123", "--document", Id(kv::productdb::kSpisArkusza), "--variant", wariant};
    args.insert(args.end(), dalej.begin(), dalej.end());
    std::string bledy;
    const std::string slad = Uruchom(args, &bledy);
    EXPECT_FALSE(slad.empty()) << bledy;
    return slad;
  }
};

TEST_F(HostArkusz, PositionsAreGroupedByNameSecondNameAndUnit) {
  const std::string przed = Id(kv::productdb::kWariantBezCenPrzed), po = Id(kv::productdb::kWariantBezCenPoKody);
  struct Przypadek {
    std::string wariant;
    std::vector<std::string> dalej;
    std::vector<Linia> linie;
  };
  const std::string dlugi = "Rozdzielnica modułowa natynkowa 3x18 mod";
  const Przypadek przypadki[] = {
      // Stock before, no identifier: the two deliveries summed (3 + 4), the karton's 20 pieces as 2,
      // the two articles of one name in one line (5 + 6).
      {przed,
       {},
       {{"Kabel YDY 3x1,5", "szt.", "", "7.0000"},
        {dlugi, "szt.", "", "1.0000"},
        {"Taśma izolacyjna PCV", "karton", "", "2.0000"},
        {"Taśma izolacyjna PCV", "szt.", "", "10.0000"},
        {"Żarówka LED E27", "szt.", "", "11.0000"}}},
      // Stock after, barcodes: the one name's articles apart; the names wrap at 32 with their second name.
      {po,
       {},
       {{"Kabel YDY 3x1,5 450/750 V,", "szt.", "5901234500011", "8.0000"},
        {"Rozdzielnica modułowa natynkowa", "szt.", "5901234500059", "1.0000"},
        {"Taśma izolacyjna PCV czarna 19", "karton", "5901234500028", "3.0000"},
        {"Taśma izolacyjna PCV czarna 19", "szt.", "5901234500028", "8.0000"},
        {"Żarówka LED E27 9 W", "szt.", "5901234500035", "5.0000"},
        {"Żarówka LED E27 9 W", "szt.", "5901234500042", "4.0000"}}},
      // Without RemPodgladStanuPrzed the stock before prints 0.
      {przed,
       {"--user", "3"},
       {{"Kabel YDY 3x1,5", "szt.", "", "0.0000"},
        {dlugi, "szt.", "", "0.0000"},
        {"Taśma izolacyjna PCV", "karton", "", "0.0000"},
        {"Taśma izolacyjna PCV", "szt.", "", "0.0000"},
        {"Żarówka LED E27", "szt.", "", "0.0000"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wariant + (p.dalej.empty() ? "" : " " + p.dalej.back()));
    const std::string slad = Arkusz(p.wariant, p.dalej);
    const auto linie = Linie(slad);
    ASSERT_EQ(linie.size(), p.linie.size()) << slad;
    for (std::size_t i = 0; i < linie.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(linie[i].nazwa, p.linie[i].nazwa);
      EXPECT_EQ(linie[i].jednostka, p.linie[i].jednostka);
      EXPECT_EQ(linie[i].stan, p.linie[i].stan);
      if (p.wariant == po) EXPECT_EQ(linie[i].identyfikator, p.linie[i].identyfikator);
    }
    const auto koniec = Wiersze(slad, "PODSUMOWANIE");
    ASSERT_EQ(koniec.size(), 1u);
    EXPECT_EQ(koniec[0].at("SLOWNIE_TEXT"), "Arkusz spisowy z pozycjami zgrupowanymi.");
    EXPECT_EQ(koniec[0].at("RAP:LP:2"), std::to_string(p.linie.size()));
  }
}

TEST_F(HostArkusz, CaptionsTitleAndHiddenIdentifier) {
  const std::string numer = Sql("select numer from dokument_magazynowy where id_dok_magazynowego=" +
                                Id(kv::productdb::kSpisArkusza));
  std::string slad = Arkusz(Id(kv::productdb::kWariantBezCenPrzed));
  EXPECT_EQ(Teksty(slad, "REM_NUMER"), std::vector<std::string>{"Arkusz spisowy nr " + numer});
  EXPECT_EQ(Teksty(slad, "NAPISSTAN"), std::vector<std::string>{"Stan przed"});
  EXPECT_TRUE(Teksty(slad, "NAPISIDENTYFIKATOR").empty());  // hidden with "brak"
  EXPECT_TRUE(Teksty(slad, "ART_WARTOSC").empty());
  EXPECT_EQ(Teksty(slad, "NAPISSTANEWID"), std::vector<std::string>{"Stan ewid."});
  // "brak": the name takes the identifier's column and wraps at 54.
  EXPECT_NE(std::find(Teksty(slad, "ART_NAZWA").begin(), Teksty(slad, "ART_NAZWA").end(),
                      "Rozdzielnica modułowa natynkowa 3x18 mod"),
            Teksty(slad, "ART_NAZWA").end());

  slad = Arkusz(Id(kv::productdb::kWariantBezCenPoKody));
  EXPECT_EQ(Teksty(slad, "NAPISSTAN"), std::vector<std::string>{"Stan po"});
  EXPECT_EQ(Teksty(slad, "NAPISIDENTYFIKATOR"), std::vector<std::string>{"Kod kreskowy"});
  // The second row of a wrapped name.
  const auto dalsze = Teksty(slad, "ART_NAZWA2");
  EXPECT_NE(std::find(dalsze.begin(), dalsze.end(), "3x18 mod IP65 z drzwiami"), dalsze.end());

}

TEST_F(HostArkusz, DispatcherChoosesBySheetPrices) {
  // "netto": the count list of the same document, position by position.
  const std::string slad = Arkusz(Id(kv::productdb::kWariantSpisNetto));
  ASSERT_EQ(Teksty(slad, "REM_NUMER").size(), 1u);
  EXPECT_EQ(Teksty(slad, "REM_NUMER")[0].rfind("Spis z natury nr ", 0), 0u);
  EXPECT_EQ(Pasma(slad, "POZYCJE"), 7);
  // An id of no document.
  std::string bledy;
  int kod = 0;
  EXPECT_TRUE(Uruchom({"123", "--document", "987654", "--variant", Id(kv::productdb::kWariantBezCenPrzed)}, &bledy, &kod)
                  .empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("Brak danych do wydruku."), std::string::npos) << bledy;
}

}  // namespace
