// The receipts and issues summaries as the host program prints them (reports 6, 18, 7 and 19):
// every listed demo variant, the grand totals against plain sums over the positions, the demo
// articles' lines as the corrections leave them, one line per category, the marked documents, the
// restricted user, the questions, an end day of 0, no rows, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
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

class HostHistorie : public kvtest::HostRaportuMagazynowego {
 protected:
  // Runs a report, over the first half of 2024 unless the arguments name a period.
  static std::string Uruchom(std::vector<std::string> args, std::string* bledy = nullptr, int* kod = nullptr) {
    if (std::find(args.begin(), args.end(), "--from") == args.end())
      args.insert(args.end(), {"--from", "2024-01-01", "--to", "2024-06-30"});
    return HostRaportuMagazynowego::Uruchom(std::move(args), bledy, kod);
  }
  static Decimal Kwota(const std::string& t) { return Decimal::Parse(t).value_or(Decimal(-999999)); }
  static Decimal Jedna(const std::string& slad, const std::string& etykieta) {
    const auto t = Teksty(slad, etykieta);
    EXPECT_EQ(t.size(), 1u) << etykieta;
    return t.empty() ? Decimal(-999999) : Kwota(t[0]);
  }
  // The values of one article's line: the texts of POZYCJA's controls after its name.
  static std::vector<std::string> Linia(const std::string& slad, const std::string& nazwa) {
    std::vector<std::string> out;
    bool w = false;
    for (const auto& l : kvtest::WierszeSladu(slad)) {
      if (l.find("pasmo ") != std::string::npos) {
        if (w) break;
        continue;
      }
      std::string e, t;
      if (!kvtest::TekstSladu(l, e, t)) continue;
      if (e == "NAZWA" && kvtest::Przytnij(t) == nazwa) w = true;
      if (w) out.push_back(e + "=" + kvtest::Przytnij(t));
    }
    return out;
  }
  static std::string Wariant(int raport, int n) {
    return std::to_string(static_cast<long long>(demo::HistoryVariantId(raport, n)));
  }

};

// The plain sums over the positions: each position paired with the one it corrects, a correction
// counting its change.
constexpr const char* kPary =
    " from A1_POZYCJA r join A1_POZYCJA pk on pk.ID_POZ_DOK_MAG = r.ID_POZ_KORYGOWANEJ"
    " join DOKUMENT_MAGAZYNOWY dm on dm.ID_DOK_MAGAZYNOWEGO = pk.ID_DOK_MAGAZYNOWEGO"
    " join ARTYKUL a on a.ID_ARTYKULU = r.ID_ARTYKULU join KATEGORIA_ARTYKULU k on k.ID_KATEGORII = a.ID_KATEGORII"
    " join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where r.TRYBREJESTRACJI = 0"
    " and r.DATA between 81453 and 81634";

TEST_F(HostHistorie, EveryListedVariantPrints) {
  const auto lista = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(lista.exitCode, 0) << lista.err;
  for (const auto& w : demo::DemoHistoryVariants()) {
    const std::string raport = std::to_string(static_cast<long long>(w.raport));
    const std::string wariant = std::to_string(static_cast<long long>(w.wariant));
    SCOPED_TRACE(raport + " " + w.nazwa);
    EXPECT_NE(lista.out.find("kolvantera run " + raport + " --variant " + wariant), std::string::npos);
    std::vector<std::string> args = {raport, "--variant", wariant};
    if (std::string(w.nazwa) == "Grupa cenowa z pytaniem")
      args.insert(args.end(), {"--answer", "GRUPA_KONTRAHENTA_BRW=Rabat 5%"});
    std::string bledy;
    int kod = 0;
    const std::string slad = Uruchom(args, &bledy, &kod);
    ASSERT_FALSE(slad.empty()) << kod << " " << bledy;
    const bool rozchody = w.raport == 7 || w.raport == 19;
    EXPECT_EQ(Teksty(slad, "TYTUL"),
              std::vector<std::string>{rozchody ? "Historia rozchodów towarów" : "Historia przychodów towarów"});
    EXPECT_EQ(Pasma(slad, std::string(w.nazwa) == "Kategorie" ? "PODSUMOWANIEKATEGORII2" : "PODSUMOWANIE"), 1);
  }
}

TEST_F(HostHistorie, TheReceiptsTotalsAreThePlainSumsOfThePositions) {
  std::string bledy;
  const std::string slad = Uruchom({"6", "--variant", Wariant(6, 1)}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  const std::string warunek = std::string(kPary) + " and r.RODZAJ_POZYCJI = 'P' and r.RODZAJ_ARTYKULU <> 'U'";
  EXPECT_EQ(Jedna(slad, "S_ILOSC"),
            Kwota(Sql("select round(sum(case when r.POZ_KOREKTY is null then r.ILOSC else r.ILOSC - pk.ILOSC end), 4)" +
                      warunek)));
  EXPECT_EQ(Jedna(slad, "S_POZOSTALO"),
            Kwota(Sql("select round(sum(case when r.POZ_KOREKTY is null then r.ILOSC - r.WYDANO else r.ILOSC - "
                      "r.WYDANO - pk.ILOSC + pk.WYDANO end), 4)" + warunek)));
  // Net values: a gross document's value turned net at its rate, a correction less the corrected.
  const std::string netto =
      "round(case when dm.BRUTTO_NETTO = 'Netto' then round(round(x.ILOSC / x.PRZELICZNIK, 4) * x.CENA_NETTO_RAP, 2) "
      "else dbo.KT_Func_ObliczNetto(round(round(x.ILOSC / x.PRZELICZNIK, 4) * x.CENA_BRUTTO_RAP, 2), x.KOD_VAT) end, 2)";
  auto z = [&](const char* alias) {
    std::string t = netto;
    for (std::size_t p; (p = t.find("x.")) != std::string::npos;) t.replace(p, 2, std::string(alias) + ".");
    return t;
  };
  EXPECT_EQ(Jedna(slad, "S_WARTOSC_BYLO"),
            Kwota(Sql("select sum(case when r.POZ_KOREKTY is null then " + z("r") + " else " + z("r") + " - " + z("pk") +
                      " end)" + warunek)));
  // One line per article that had receipts, and the lines of the demo articles as their
  // corrections leave them.
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
            Sql("select count(distinct r.ID_ARTYKULU)" + warunek));
  EXPECT_EQ(Linia(slad, "Zawór kulowy mosiężny DN15"),
            (std::vector<std::string>{"NAZWA=Zawór kulowy mosiężny DN15", "ILOSC=8,0000", "POZOSTALO=5,0000",
                                      "JEDN=szt.", "CENAPOZYCJI=25,00", "WARTOSCBYLO=200,00",
                                      "WARTOSCPOZOSTALO=125,00"}));
  EXPECT_EQ(Linia(slad, "Taśma izolacyjna PCV"),
            (std::vector<std::string>{"NAZWA=Taśma izolacyjna PCV", "ILOSC=27,0000", "POZOSTALO=17,0000",
                                      "JEDN=rol.", "CENAPOZYCJI=10,00", "WARTOSCBYLO=270,00",
                                      "WARTOSCPOZOSTALO=170,00"}));
  // 26 characters stay on one line, 27 wrap; 13 characters of the catalogue number stay, 14 wrap.
  EXPECT_EQ(Linia(slad, "Złączka zaciskowa PEX 16").size(), 7u);
  EXPECT_NE(slad.find("\"mm\""), std::string::npos);
  EXPECT_NE(slad.find("\"GT-M30-BIALA-\""), std::string::npos);
  EXPECT_NE(slad.find("\"ZK-DN15-MS-01\""), std::string::npos);
  // The blank category opens its group like any other: header and summary.
  EXPECT_EQ(Pasma(slad, "NAGLOWEKKATEGORII"), Pasma(slad, "PODSUMOWANIEKATEGORII"));
  EXPECT_EQ(std::to_string(Pasma(slad, "NAGLOWEKKATEGORII")), Sql("select count(distinct k.NAZWA)" + warunek));
}

TEST_F(HostHistorie, TheIssuesSummaryCountsItsWarehouseInEachValuation) {
  const std::string warunek = std::string(kPary) + " and a.ID_MAGAZYNU = 1";
  const std::string ilosc = "select round(sum(case when r.POZ_KOREKTY is null then r.ILOSC else r.ILOSC - pk.ILOSC end), 4)";
  struct Przypadek {
    int wariant;
    const char* cena;
  };
  for (const Przypadek& p : {Przypadek{1, "Zakupu"}, Przypadek{3, "Sprzedaży (Detaliczna)"}, Przypadek{4, "Rzeczywiste"}}) {
    SCOPED_TRACE(p.cena);
    std::string bledy;
    const std::string slad = Uruchom({"7", "--variant", Wariant(7, p.wariant)}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    EXPECT_NE(slad.find(std::string("\"") + p.cena), std::string::npos);
    if (p.wariant == 1) {
      EXPECT_EQ(Jedna(slad, "S_ILOSC"),
                Kwota(Sql(ilosc + warunek +
                          " and (r.RODZAJ_POZYCJI = 'R' or r.RODZAJ_POZYCJI = 'P' and r.POZ_KOREKTY is not null and "
                          "r.ILOSC = pk.ILOSC) and not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R "
                          "and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)")));
    }
    if (p.wariant == 4) {
      // Only invoiced positions, at the positions' own prices.
      EXPECT_EQ(Linia(slad, "Zawór kulowy mosiężny DN15"),
                (std::vector<std::string>{"NAZWA=Zawór kulowy mosiężny DN15", "PKWIU=28.14.13.0", "ILOSC=3,0000",
                                          "JEDN=szt.", "CENAPOZYCJI=40,00", "WARTOSCBYLO=120,00"}));
      EXPECT_EQ(Linia(slad, "Taśma izolacyjna PCV"), std::vector<std::string>{});
    }
    if (p.wariant == 1) {
      // The purchase values of HIST_MAG_POM; the issue without a row counts 0.
      EXPECT_EQ(Linia(slad, "Złączka zaciskowa PEX 16"),
                (std::vector<std::string>{"NAZWA=Złączka zaciskowa PEX 16", "PKWIU=22.21.29.0", "ILOSC=8,0000",
                                          "JEDN=szt.", "CENAPOZYCJI=11,90", "WARTOSCBYLO=95,20"}));
      EXPECT_EQ(Linia(slad, "Taśma izolacyjna PCV"),
                (std::vector<std::string>{"NAZWA=Taśma izolacyjna PCV", "PKWIU=22.29.21.0", "ILOSC=10,0000",
                                          "JEDN=rol.", "CENAPOZYCJI=0,00", "WARTOSCBYLO=0,00"}));
    }
    if (p.wariant == 3) {
      // Without a price of the kind the article is still listed.
      EXPECT_EQ(Linia(slad, "Taśma izolacyjna PCV").size(), 6u);
    }
  }
}

TEST_F(HostHistorie, TheCategoryFormPrintsOneLinePerCategory) {
  for (int raport : {6, 7}) {
    std::string bledy;
    const std::string slad = Uruchom({std::to_string(raport), "--variant", Wariant(raport, 2)}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    EXPECT_EQ(Pasma(slad, "POZYCJA"), 0);
    EXPECT_EQ(Pasma(slad, "NAGLOWEKKATEGORII:2"), 1);
    const std::string rodzaj = raport == 6 ? " and r.RODZAJ_POZYCJI = 'P' and r.RODZAJ_ARTYKULU <> 'U'"
                                           : " and a.ID_MAGAZYNU = 1 and r.RODZAJ_POZYCJI = 'R'";
    EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJAKATEGORII")),
              Sql(std::string("select count(distinct k.NAZWA)") + kPary + rodzaj));
    EXPECT_NE(slad.find("\"Kategorie asortymentowe\""), std::string::npos);
  }
}

TEST_F(HostHistorie, MarkedDocumentsCountAloneAndNoMarksAreRefused) {
  std::string bledy;
  const std::string slad = Uruchom({"6", "--variant", Wariant(6, 1), "--set", "PRL:KONTEKST=KT_ZEST_DM", "--mark",
                                    "1:" + std::to_string(demo::kHistPZ) + "," + std::to_string(demo::kHistPZ + 3)},
                                   &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Pasma(slad, "POZYCJA"), 2);
  EXPECT_EQ(Jedna(slad, "S_ILOSC"), Kwota("28"));
  EXPECT_EQ(Jedna(slad, "S_WARTOSC_BYLO"), Kwota("450"));

  for (const auto& [raport, tekst] : {std::pair{"6", "Proszę zaznaczyć dokumenty przychodowe!"},
                                      std::pair{"7", "Proszę zaznaczyć dokumenty rozchodowe!"}}) {
    int kod = 0;
    // User 2 marked no warehouse documents.
    EXPECT_TRUE(Uruchom({raport, "--variant", Wariant(std::stoi(raport), 1), "--set", "PRL:KONTEKST=KT_ZEST_DM",
                         "--user", "2"},
                        &bledy, &kod)
                    .empty());
    EXPECT_EQ(kod, 1);
    EXPECT_NE(bledy.find(tekst), std::string::npos) << bledy;
  }
}

TEST_F(HostHistorie, TheRestrictedUserSeesNoPurchaseValuesButSalePrices) {
  std::string bledy;
  const std::string zakup = Uruchom({"7", "--variant", Wariant(7, 1), "--user", "3", "--warehouse", "2"}, &bledy);
  ASSERT_FALSE(zakup.empty()) << bledy;
  EXPECT_EQ(Teksty(zakup, "S_WARTOSC_BYLO"), std::vector<std::string>{});
  EXPECT_EQ(Teksty(zakup, "CENAPOZYCJI"), std::vector<std::string>{});
  EXPECT_EQ(Teksty(zakup, "S_ILOSC").size(), 1u);
  const std::string sprzedaz = Uruchom({"7", "--variant", Wariant(7, 3), "--user", "3", "--warehouse", "2"}, &bledy);
  ASSERT_FALSE(sprzedaz.empty()) << bledy;
  EXPECT_EQ(Teksty(sprzedaz, "S_WARTOSC_BYLO").size(), 1u);
  // The receipts summary hides the same under purchase valuation.
  const std::string przychody = Uruchom({"6", "--variant", Wariant(6, 1), "--user", "3", "--warehouse", "2"}, &bledy);
  ASSERT_FALSE(przychody.empty()) << bledy;
  EXPECT_EQ(Teksty(przychody, "S_WARTOSC_POZOSTALO"), std::vector<std::string>{});
  EXPECT_EQ(Teksty(przychody, "S_POZOSTALO"), std::vector<std::string>{});
}

TEST_F(HostHistorie, QuestionsNoRowsAndTheOpenEnd) {
  std::string bledy;
  int kod = 0;
  // A question not confirmed: nothing printed, no message.
  EXPECT_TRUE(Uruchom({"6", "--variant", Wariant(6, 7), "--answer", "GRUPA_KONTRAHENTA_BRW=Zamknij"}, &bledy, &kod)
                  .empty());
  EXPECT_EQ(kod, 1);
  // No rows: the title, the captions and a zero summary.
  const std::string pusto =
      Uruchom({"6", "--variant", Wariant(6, 1), "--from", "2023-01-01", "--to", "2023-01-31"}, &bledy);
  ASSERT_FALSE(pusto.empty()) << bledy;
  EXPECT_EQ(Pasma(pusto, "NAGLOWEK"), 1);
  EXPECT_EQ(Pasma(pusto, "NAGLOWEKKATEGORII"), 0);
  EXPECT_EQ(Jedna(pusto, "S_ILOSC"), Kwota("0"));
  // An end day of 0 reads to day 99999: everything from the start on.
  const std::string otwarte = Uruchom({"6", "--variant", Wariant(6, 1), "--from", "2024-01-01", "--set",
                                       "GLO:DATA_DO=0"},
                                      &bledy);
  const std::string polrocze = Uruchom({"6", "--variant", Wariant(6, 1), "--from", "2024-01-01", "--to", "2099-12-31"},
                                       &bledy);
  ASSERT_FALSE(otwarte.empty()) << bledy;
  EXPECT_EQ(Teksty(otwarte, "S_ILOSC"), Teksty(polrocze, "S_ILOSC"));
  // Warehouse 0 in the issues summary: no "Magazyn:" line and no rows.
  const std::string zero = Uruchom({"7", "--variant", Wariant(7, 1), "--set", "GLO:ID_MAGAZYNU=0"}, &bledy);
  ASSERT_FALSE(zero.empty()) << bledy;
  EXPECT_EQ(zero.find("Magazyn:"), std::string::npos);
  EXPECT_EQ(Pasma(zero, "POZYCJA"), 0);
  // A host filter that does not translate.
  EXPECT_TRUE(Uruchom({"7", "--variant", Wariant(7, 1), "--set", "PRL:FILTR=ART:NAZWA = 'x"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
}

}  // namespace
