// The detailed receipts and issues histories as the host program prints them (reports 6, 18, 7
// and 19 with Szczegoly 0): one line per position of the view, the summaries against plain sums,
// the line values of the demo's deliveries, the article and group breaks under both groupings,
// the signatures, the issues' three valuations with their corrections, the rights, the launched
// warehouse, warehouse 0, no rows, a failing statement, bad input and the launch window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/demo/historie_demo.h"
#include "platform/runtime/decimal.h"
#include "stock/host_stock.h"
#include "support/slad.h"

namespace {

using kv::Decimal;
using kvtest::HostProgram;
using kvtest::RunProgram;
namespace demo = kv::productdb;

class HostHistoriaSzczegolowa : public kvtest::HostRaportuMagazynowego {
 protected:
  static std::string Uruchom(std::vector<std::string> args, std::string* bledy = nullptr, int* kod = nullptr) {
    if (std::find(args.begin(), args.end(), "--from") == args.end())
      args.insert(args.end(), {"--from", "2024-01-01", "--to", "2024-06-30"});
    return HostRaportuMagazynowego::Uruchom(std::move(args), bledy, kod);
  }
  static std::string Wariant(int raport, int n) {
    return std::to_string(static_cast<long long>(demo::HistoryVariantId(raport, n)));
  }
  static Decimal Kwota(const std::string& t) {
    std::string s = t;
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    std::replace(s.begin(), s.end(), ',', '.');
    return Decimal::Parse(s).value_or(Decimal(-999999));
  }
  static Decimal Jedna(const std::string& slad, const std::string& etykieta) {
    const auto t = Teksty(slad, etykieta);
    EXPECT_EQ(t.size(), 1u) << etykieta;
    return t.empty() ? Decimal(-999999) : Kwota(t[0]);
  }
  // The lines printed under one article header, each a map of its controls.
  static std::vector<std::map<std::string, std::string>> LinieArtykulu(const std::string& slad,
                                                                       const std::string& nazwa, int ktory = 0) {
    std::vector<std::map<std::string, std::string>> out;
    int naglowek = -1;
    bool w = false;
    std::string pasmo;
    std::map<std::string, std::string> biezacy;
    auto zamknij = [&] {
      if (w && pasmo == "POZYCJA") out.push_back(biezacy);
      biezacy.clear();
    };
    for (const auto& l : kvtest::WierszeSladu(slad)) {
      const auto p = l.find("pasmo ");
      if (p != std::string::npos) {
        zamknij();
        const std::string reszta = l.substr(p + 6);
        pasmo = reszta.substr(0, reszta.find(' '));
        if (pasmo == "PODSUMOWANIEARTYKULU") w = false;
        continue;
      }
      std::string e, t;
      if (!kvtest::TekstSladu(l, e, t)) continue;
      if (pasmo == "NAGLOWEKARTYKULU" && e == "NAZWAART" && kvtest::Przytnij(t) == nazwa) w = ++naglowek == ktory;
      if (pasmo == "POZYCJA") biezacy[e] = kvtest::Przytnij(t);
    }
    zamknij();
    return out;
  }
  // A control's text in a line ('' for a blank one, which the trace leaves out).
  static std::string Pole(const std::map<std::string, std::string>& linia, const std::string& etykieta) {
    const auto i = linia.find(etykieta);
    return i == linia.end() ? std::string() : i->second;
  }
  static int Naglowki(const std::string& slad, const std::string& nazwa) {
    int n = 0;
    for (const auto& z : Wiersze(slad, "NAGLOWEKARTYKULU")) n += z.count("NAZWAART") && z.at("NAZWAART") == nazwa;
    return n;
  }
  static constexpr const char* kOkres = " h.DATA_POZYCJI between 81453 and 81634";
  static constexpr const char* kZlaczenia =
      " h join ARTYKUL a on a.ID_ARTYKULU = h.ID_ARTYKULU join KATEGORIA_ARTYKULU k on k.ID_KATEGORII = "
      "a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where";
};

TEST_F(HostHistoriaSzczegolowa, TheReceiptsHistoryPrintsEveryPositionAndSumsThem) {
  std::string bledy;
  const std::string slad = Uruchom({"6", "--variant", Wariant(6, 8)}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  const std::string z = std::string(" from HISTORIA_PRZYCHODOW") + kZlaczenia + kOkres;
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")), Sql("select count(*)" + z));
  EXPECT_EQ(Jedna(slad, "S_ILOSC"), Kwota(Sql("select round(sum(h.ILOSC2), 4)" + z)));
  EXPECT_EQ(Jedna(slad, "S_POZOSTALO"), Kwota(Sql("select round(sum(h.POZOSTALO), 4)" + z)));
  EXPECT_EQ(Jedna(slad, "S_WARTOSC_BYLO"),
            Kwota(Sql("select round(sum(p.WARTOSCNETTO), 2) from HISTORIA_PRZYCHODOW h join WIDOK_POZYCJASTANU p on "
                      "p.IDPOZYCJI = h.ID_POZ_DOK_MAG join ARTYKUL a on a.ID_ARTYKULU = h.ID_ARTYKULU join "
                      "KATEGORIA_ARTYKULU k on k.ID_KATEGORII = a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = "
                      "a.ID_JEDNOSTKI where" + std::string(kOkres))));
  // The article summaries add up to the closing one, and so do the group summaries.
  for (const char* p : {"AS_", "KS_"}) {
    Decimal suma;
    for (const auto& t : Teksty(slad, std::string(p) + "WARTOSC_POZOSTALO")) suma += Kwota(t);
    EXPECT_EQ(suma, Jedna(slad, "S_WARTOSC_POZOSTALO")) << p;
  }
  EXPECT_EQ(Teksty(slad, "TYTUL"), std::vector<std::string>{"Historia przychodów towarów"});
  EXPECT_NE(slad.find("\"Kategorii asortymentowych\""), std::string::npos);
  // The delivery of DN15, restated to 8 and partly issued: its line at the final price; the
  // correction's line leaves nothing. The price correction of PEX leaves no value either: its
  // delivery's line values what is left at the corrected price.
  const auto dn15 = LinieArtykulu(slad, "Zawór kulowy mosiężny DN15");
  ASSERT_EQ(dn15.size(), 2u);
  EXPECT_EQ(Pole(dn15[0], "ILOSCTXT"), "10");
  EXPECT_EQ(Pole(dn15[0], "POZOSTALOTXT"), "5");
  EXPECT_EQ(Pole(dn15[0], "WARTOSCBYLO"), "250,00");
  EXPECT_EQ(Pole(dn15[0], "WARTOSCPOZOSTALO"), "125,00");
  EXPECT_EQ(Pole(dn15[1], "ILOSCTXT"), "-2");
  EXPECT_EQ(Pole(dn15[1], "WARTOSCBYLO"), "-50,00");
  EXPECT_EQ(Pole(dn15[1], "WARTOSCPOZOSTALO"), "0,00");
  const auto pex = LinieArtykulu(slad, "Złączka zaciskowa PEX 16 mm");
  ASSERT_EQ(pex.size(), 2u);
  EXPECT_EQ(Pole(pex[0], "WARTOSCPOZOSTALO"), "142,80");
  EXPECT_EQ(Pole(pex[1], "ILOSCTXT"), "0");
  EXPECT_EQ(Pole(pex[1], "WARTOSCPOZOSTALO"), "0,00");
  // Fully issued: nothing left.
  const auto fibrowa = LinieArtykulu(slad, "Uszczelka fibrowa 1/2 cala");
  ASSERT_EQ(fibrowa.size(), 1u);
  EXPECT_EQ(Pole(fibrowa[0], "POZOSTALOTXT"), "0");
  EXPECT_EQ(Pole(fibrowa[0], "WARTOSCPOZOSTALO"), "0,00");
  // Two articles without a catalogue number next to each other stay two; so do two sharing one.
  for (const char* a : {"Uszczelka fibrowa 1/2 cala", "Uszczelka gumowa 3/4 cala", "Kolano PP 20 mm",
                        "Kolano PP 20 mm 45 stopni"})
    EXPECT_EQ(Naglowki(slad, a), 1) << a;
  EXPECT_EQ(Pasma(slad, "NAGLOWEKARTYKULU"), Pasma(slad, "PODSUMOWANIEARTYKULU"));
  EXPECT_EQ(Pasma(slad, "NAGLOWEKKATEGORII"), Pasma(slad, "PODSUMOWANIEKATEGORII"));
  EXPECT_EQ(std::to_string(Pasma(slad, "NAGLOWEKKATEGORII")), Sql("select count(distinct k.NAZWA)" + z));
}

TEST_F(HostHistoriaSzczegolowa, ByContractorEachContractorOpensItsBlocks) {
  std::string bledy;
  const std::string slad = Uruchom({"18", "--variant", Wariant(18, 9)}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Teksty(slad, "NAPISKATEGORIA").front(), "KONTRAHENT:");
  EXPECT_EQ(Teksty(slad, "NAPISKONTRAHENT"), std::vector<std::string>{"Kategoria"});
  EXPECT_EQ(Teksty(slad, "NAPISPODSUMOWANIEKAT").front(), "PODSUMOWANIE KONTRAHENTA:");
  EXPECT_EQ(Teksty(slad, "NAPISKATEGORIA:2").front(), "Kontrahent");
  EXPECT_NE(slad.find("\"Nazw kontrahentów\""), std::string::npos);
  // The elbow came from two contractors: two blocks.
  EXPECT_EQ(Naglowki(slad, "Kolano PP 20 mm"), 2);
  const std::string z = std::string(" from HISTORIA_PRZYCHODOW") + kZlaczenia + kOkres;
  EXPECT_EQ(std::to_string(Pasma(slad, "NAGLOWEKKATEGORII")), Sql("select count(distinct h.NAZWA_KONTRAHENTA)" + z));
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")), Sql("select count(*)" + z));
}

TEST_F(HostHistoriaSzczegolowa, SignaturesLimitThePositions) {
  for (const auto& [raport, warunek] :
       {std::pair{6, " from HISTORIA_PRZYCHODOW"}, std::pair{7, " from HISTORIA_ROZCHODOW"}}) {
    std::string bledy;
    const std::string slad = Uruchom({std::to_string(raport), "--variant", Wariant(raport, 10)}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    const std::string syg = raport == 6 ? " and h.SYGNATURA in ('PZ','PZk')" : " and h.SYGNATURA in ('WZ','WZk')";
    const std::string mag = raport == 7 ? " and a.ID_MAGAZYNU = 1" : "";
    EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
              Sql(std::string("select count(*)") + warunek + kZlaczenia + kOkres + syg + mag));
  }
}

TEST_F(HostHistoriaSzczegolowa, TheIssuesHistoryInEachValuation) {
  const std::string z = std::string(" from HISTORIA_ROZCHODOW") + kZlaczenia + kOkres + " and a.ID_MAGAZYNU = 1";
  struct Przypadek {
    int wariant;
    const char* cena;
  };
  for (const Przypadek& p : {Przypadek{8, "Zakupu"}, Przypadek{11, "Sprzedaży (Detaliczna)"},
                             Przypadek{12, "Rzeczywiste"}}) {
    SCOPED_TRACE(p.cena);
    std::string bledy;
    const std::string slad = Uruchom({"7", "--variant", Wariant(7, p.wariant)}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    EXPECT_NE(slad.find(std::string("\"") + p.cena), std::string::npos);
    EXPECT_EQ(Teksty(slad, "TYTUL"), std::vector<std::string>{"Historia rozchodów towarów"});
    // A correction that keeps the quantity counts 0; the sale valuation leaves it out.
    EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
              Sql("select count(*)" + z + (p.wariant == 11 ? " and h.KOREKTA <> 2" : "")));
    EXPECT_EQ(Jedna(slad, "S_ILOSC"), Kwota(Sql("select round(sum(h.ILOSC2), 4)" + z + " and h.KOREKTA <> 2")));
    const auto tasma = LinieArtykulu(slad, "Taśma izolacyjna PCV");
    if (p.wariant == 8) {
      // The issue without a purchase value prints with value 0; the price correction's line has
      // no quantity and no value.
      ASSERT_EQ(tasma.size(), 2u);
      EXPECT_EQ(Pole(tasma[0], "ILOSCTXT"), "10");
      EXPECT_EQ(Pole(tasma[0], "WARTOSCBYLO"), "0,00");
      EXPECT_EQ(Pole(tasma[1], "ILOSCTXT"), "");
      EXPECT_EQ(Pole(tasma[1], "WARTOSCBYLO"), "0,00");
      EXPECT_EQ(Jedna(slad, "S_WARTOSC_BYLO"),
                Kwota(Sql("select round(sum(case when h.KOREKTA = 2 then 0 else isnull(hp.WARTOSC_ZAKUPU, 0) end), 2) "
                          "from HISTORIA_ROZCHODOW h left join HIST_MAG_POM hp on hp.ID_POZ = h.ID_POW_KOREKTY join "
                          "ARTYKUL a on a.ID_ARTYKULU = h.ID_ARTYKULU where" + std::string(kOkres) +
                          " and a.ID_MAGAZYNU = 1")));
    } else if (p.wariant == 11) {
      // Without a price of the kind the position is still listed, at 0.
      ASSERT_EQ(tasma.size(), 1u);
      EXPECT_EQ(Pole(tasma[0], "CENAPOZYCJI"), "0,00");
      const auto dn15 = LinieArtykulu(slad, "Zawór kulowy mosiężny DN15");
      ASSERT_EQ(dn15.size(), 2u);
      EXPECT_EQ(Pole(dn15[0], "CENAPOZYCJI"), "40,00");
      EXPECT_EQ(Pole(dn15[0], "WARTOSCBYLO"), "200,00");
    } else {
      ASSERT_EQ(tasma.size(), 2u);
      EXPECT_EQ(Pole(tasma[0], "CENAPOZYCJI"), "15,00");
      EXPECT_EQ(Pole(tasma[1], "ILOSCTXT"), "");
    }
    // The average of the article: its value over its quantity.
    const auto dn15 = Wiersze(slad, "PODSUMOWANIEARTYKULU");
    for (const auto& s : dn15) {
      if (!s.count("AS_ILOSC") || Kwota(s.at("AS_ILOSC")) <= Decimal(0)) continue;
      EXPECT_EQ(Kwota(s.at("AS_CENA")), (Kwota(s.at("AS_WARTOSC_BYLO")) / Kwota(s.at("AS_ILOSC"))).rounded(2));
    }
  }
}

TEST_F(HostHistoriaSzczegolowa, RightsWarehousesAndEmptyRuns) {
  std::string bledy;
  // Without the right to purchase prices in the report's warehouse: prices and values hidden
  // under purchase valuation, not under sale valuation.
  for (int raport : {6, 7}) {
    const std::string zakup =
        Uruchom({std::to_string(raport), "--variant", Wariant(raport, 8), "--user", "3", "--warehouse", "2"}, &bledy);
    ASSERT_FALSE(zakup.empty()) << bledy;
    EXPECT_EQ(Teksty(zakup, "S_WARTOSC_BYLO"), std::vector<std::string>{});
    EXPECT_EQ(Teksty(zakup, "CENAPOZYCJI"), std::vector<std::string>{});
    const std::string sprzedaz =
        Uruchom({std::to_string(raport), "--variant", Wariant(raport, 11), "--user", "3", "--warehouse", "2"}, &bledy);
    ASSERT_FALSE(sprzedaz.empty()) << bledy;
    EXPECT_EQ(Teksty(sprzedaz, "S_WARTOSC_BYLO").size(), 1u);
  }
  // The launched warehouse of the issues history: its rows, its name, its right.
  const std::string id = Uruchom({"7", "--variant", Wariant(7, 8), "--set", "GLO:ID_MAGAZYNU=0", "--set",
                                  "PRL:PARAM=ID_MAGAZYNU", "--set", "PRL:ID_LONG=1"},
                                 &bledy);
  ASSERT_FALSE(id.empty()) << bledy;
  EXPECT_NE(id.find("Magazyn:"), std::string::npos);
  EXPECT_GT(Pasma(id, "POZYCJA"), 0);
  EXPECT_EQ(Teksty(id, "S_WARTOSC_BYLO").size(), 1u);
  // Warehouse 0: no "Magazyn:" line and no rows: the title and the captions only.
  const std::string zero = Uruchom({"7", "--variant", Wariant(7, 8), "--set", "GLO:ID_MAGAZYNU=0"}, &bledy);
  ASSERT_FALSE(zero.empty()) << bledy;
  EXPECT_EQ(zero.find("Magazyn:"), std::string::npos);
  EXPECT_EQ(Pasma(zero, "POZYCJA"), 0);
  EXPECT_EQ(Pasma(zero, "NAGLOWEK"), 1);
  EXPECT_EQ(Pasma(zero, "PODSUMOWANIE"), 0);
  // No rows in the period.
  const std::string pusto =
      Uruchom({"6", "--variant", Wariant(6, 8), "--from", "2023-01-01", "--to", "2023-01-31"}, &bledy);
  ASSERT_FALSE(pusto.empty()) << bledy;
  EXPECT_EQ(Pasma(pusto, "NAGLOWEKRAPORTUL"), 1);
  EXPECT_EQ(Pasma(pusto, "NAGLOWEK"), 1);
  EXPECT_EQ(Pasma(pusto, "PODSUMOWANIEARTYKULU") + Pasma(pusto, "PODSUMOWANIE"), 0);
}

TEST_F(HostHistoriaSzczegolowa, BadInputEndsTheRunWithItsMessage) {
  std::string bledy;
  int kod = 0;
  for (const auto& [raport, tekst] : {std::pair{"6", "Proszę zaznaczyć dokumenty przychodowe!"},
                                      std::pair{"7", "Proszę zaznaczyć dokumenty rozchodowe!"}}) {
    EXPECT_TRUE(Uruchom({raport, "--variant", Wariant(std::stoi(raport), 8), "--set", "PRL:KONTEKST=KT_ZEST_DM",
                         "--user", "2"},
                        &bledy, &kod)
                    .empty());
    EXPECT_EQ(kod, 1);
    EXPECT_NE(bledy.find(tekst), std::string::npos) << bledy;
  }
  // Marked documents alone.
  const std::string zaznaczone = Uruchom({"6", "--variant", Wariant(6, 8), "--set", "PRL:KONTEKST=KT_ZEST_DM",
                                          "--mark", "1:" + std::to_string(demo::kHistPZ)},
                                         &bledy);
  ASSERT_FALSE(zaznaczone.empty()) << bledy;
  EXPECT_EQ(Pasma(zaznaczone, "POZYCJA"), 2);
  // A host filter that does not translate; a statement the database refuses shows its text, not
  // the statement, and prints nothing.
  EXPECT_TRUE(Uruchom({"7", "--variant", Wariant(7, 8), "--set", "PRL:FILTR=ART:NAZWA = 'x"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
  EXPECT_TRUE(
      Uruchom({"7", "--variant", Wariant(7, 8), "--set", "PRL:FILTRSQL=+a.nie_ma_takiej_kolumny=1"}, &bledy, &kod)
          .empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("no such column: A.NIE_MA_TAKIEJ_KOLUMNY"), std::string::npos) << bledy;
  EXPECT_EQ(bledy.find("HISTORIA_ROZCHODOW"), std::string::npos) << bledy;
}

// The launch window writes the PDF of the variant it offers (the first by name: the summary's
// "Grupa cenowa z pytaniem", whose question is answered); the launchers' choice of the detailed
// history by Szczegoly is ZestawieniaUruchamianie's.
TEST_F(HostHistoriaSzczegolowa, TheLaunchWindowWritesThePdfOfTheVariantItOffers) {
  const auto folder = dir_->file("okno");
  std::filesystem::create_directories(folder);
  std::filesystem::path pdf;
  const auto r = kvtest::LaunchToPdf({"run", "6", "--from", "2024-01-01", "--to", "2024-06-30", "--today",
                                      "2024-06-30", "--answer", "GRUPA_KONTRAHENTA_BRW=Rabat 5%"},
                                     db_, folder, pdf);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(pdf.filename().string(), "Historia_przychodów.pdf");
  EXPECT_NE(kvtest::PdfText(pdf).find("Historia przychodów towarów"), std::string::npos);
}

}  // namespace
