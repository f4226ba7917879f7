// The sales VAT register (report 10 through the register choice) as its trace shows it, on the demo
// documents of the VAT registers (January to March 2024, the variants of report 10): the lines of
// each document, their rate cells, margins and continuation lines, the payment-form lines and the
// totals against INTER_DOK_VAT_V, the band sets of each FormyPlatnosci, the launch from a host list,
// and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "db/demo/vat_register_demo.h"
#include "frame/dispatchers.h"
#include "frame/host_session.h"
#include "frame/report_registry.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"
#include "support/slad.h"
#include "registers/slad_rejestru.h"

namespace kv {
namespace {

using kelda::GLO;

const DayNumber k1Stycznia = DateToDay(2024, 1, 1), k31Marca = DateToDay(2024, 3, 31);
constexpr double kWybraneStawki = 2400101, kTylkoPodsumowanie = 2400102, kPionowo = 2400103,
                 kZaznaczeni = 2400104;

using Pasmo = kvtest::PasmoRejestru;
Decimal Kwota(const std::string& t) { return kvtest::KwotaRejestru(t); }

std::vector<Pasmo> Pasma(const std::string& slad) { return kvtest::PasmaRejestru(slad); }

class RejestrSprzedazy : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.MP = 0;
    GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Orvane";
    Okres(k1Stycznia, k31Marca);
    kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
    kelda::SetGlobal("PRL:FILTR", "");
    kelda::SetGlobal("PRL:FILTRSQL", "");
    kelda::SetGlobal("PRL:ORDER", "");
    // The contractors of "Zaznaczeni kontrahenci", marked as the launch window leaves them.
    std::vector<double> zaznaczeni;
    for (std::string_view ids = productdb::kDemoVatMarkedContractors; !ids.empty();) {
      const auto przecinek = ids.find(',');
      zaznaczeni.push_back(std::stod(std::string(ids.substr(0, przecinek))));
      ids = przecinek == std::string_view::npos ? std::string_view() : ids.substr(przecinek + 1);
    }
    ASSERT_EQ(UstawZaznaczone(120, zaznaczeni), "");
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 4 / 10} + std::chrono::hours{9}; });
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      slad = report::TextTrace(p);
      tytul = job.title;
      ++wydrukow;
      return true;
    });
  }
  void TearDown() override {
    report::SetPrintSpooler(nullptr);
    SetClock({});
    DemoDatabase::TearDown();
  }
  static void Okres(DayNumber od, DayNumber doDnia) {
    GLO.DATA_OD = od;
    GLO.DATA_DO = doDnia;
    GLO.ZAKRESOPIS = "01.01.2024 - 31.03.2024";
  }
  // Loads a variant of report 10 with keys changed, as the launch window leaves it.
  static void Wariant(double id, const std::vector<std::pair<std::string, std::string>>& klucze = {}) {
    sulrun::INICJUJWARIANT(10, id);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Prints report 10 as the dispatcher runs it; GLOBALRESPONSE after the run.
  int Drukuj() {
    slad.clear();
    wydrukow = 0;
    EXECKTRAP(10, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  static std::vector<Pasmo> Nazwane(const std::vector<Pasmo>& p, const std::string& nazwa) {
    return kvtest::PasmaONazwie(p, nazwa);
  }
  static std::vector<std::string> Komunikaty(const automation::Script& script) {
    std::vector<std::string> out;
    for (const auto& s : script.Log())
      if (s.kind == automation::Shown::Kind::Message) out.push_back(s.text);
    return out;
  }
  // The documents of the marked contractors.
  static std::string Dokumenty() {
    return "select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a where a.ID_KONTRAHENTA in (" +
           std::string(productdb::kDemoVatMarkedContractors) + ")";
  }
  static Decimal Suma(const std::string& kolumna, const std::string& reszta) {
    return Decimal::Parse(Value("select sum(" + kolumna + ") " + reszta)).value_or(Decimal(-1)).rounded(2);
  }
  std::string slad, tytul;
  int wydrukow = 0;
};

// The marked contractors of the demo in the first quarter: one line per document (the entries of
// 2400003's two warehouse documents with their two VAT dates make one line), the rate cells adding
// up to the line's net and VAT, the totals to INTER_DOK_VAT_V's, the payment forms in the order they
// first appear.
TEST_F(RejestrSprzedazy, TheQuarterOfTheMarkedContractorsAddsUpToTheVatEntries) {
  Wariant(kZaznaczeni);
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  ASSERT_EQ(wydrukow, 1);
  EXPECT_EQ(tytul, "Rejestr sprzedaży VAT");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr sprzedaży VAT");
  const auto pasma = Pasma(slad);
  ASSERT_GE(pasma.size(), 3u);
  EXPECT_EQ(pasma[0].nazwa, "NAGLOWEKRAPORTUA");
  EXPECT_EQ(pasma[0]["DATAWYDRUKU"], "10.04.2024");
  EXPECT_EQ(pasma[1]["OPISPROMPT"], "Firma:\nMagazyn:\nZakres dat VAT:\nKontrahent:\nUWAGA:");
  EXPECT_NE(pasma[1]["OPISWARTOSC"].find("Wszystkie magazyny\n01.01.2024 - 31.03.2024\nZaznaczeni kontrahenci (9)"),
            std::string::npos);
  // The codes of the entries, the highest rate first, each with its column.
  const std::vector<std::string> podpisy = pasma[2].bezEtykiety;
  const std::vector<std::string> kody = {"23", "8", "5", "0", "NP", "oo"};
  for (std::size_t i = 0; i < kody.size(); ++i) {
    ASSERT_GT(podpisy.size(), 2 * i + 1);
    EXPECT_EQ(podpisy[2 * i], "Stawka " + kody[i]);
    EXPECT_EQ(podpisy[2 * i + 1], "VAT " + kody[i]);
  }

  const auto linie = Nazwane(pasma, "POZYCJAA");
  // Every document of the VAT registers' demo, and the two sales under reverse charge of the
  // reverse-charge demo's buyer in the quarter.
  ASSERT_EQ(linie.size(), productdb::DemoVatRegisterDocuments().size() + 2);
  Decimal netto, vat, brutto;
  std::map<std::string, Pasmo> wgNumeru;
  for (std::size_t i = 0; i < linie.size(); ++i) {
    const Pasmo& l = linie[i];
    EXPECT_EQ(kvtest::Przytnij(l["LP"]), std::to_string(i + 1));
    Decimal sumaN, sumaV;
    for (std::size_t k = 1; k <= kody.size(); ++k) {
      sumaN += Kwota(l["RAP:NETTOA[" + std::to_string(k) + "]"]);
      sumaV += Kwota(l["RAP:VATA[" + std::to_string(k) + "]"]);
    }
    EXPECT_EQ(sumaN, Kwota(l["RAP:WARTOSCNETTO"])) << l["RAP:NUMERDOWODU"];
    EXPECT_EQ(sumaV, Kwota(l["RAP:WARTOSCVAT"])) << l["RAP:NUMERDOWODU"];
    EXPECT_EQ(Kwota(l["RAP:WARTOSCNETTO"]) + Kwota(l["RAP:WARTOSCVAT"]), Kwota(l["RAP:WARTOSCBRUTTO"]));
    netto += Kwota(l["RAP:WARTOSCNETTO"]);
    vat += Kwota(l["RAP:WARTOSCVAT"]);
    brutto += Kwota(l["RAP:WARTOSCBRUTTO"]);
    wgNumeru[l["RAP:NUMERDOWODU"]] = l;
  }
  const std::string wpisy = "from INTER_DOK_VAT_V iv where iv.SPRZEDAZ = 1 and iv.DATA_VAT between " +
                            std::to_string(k1Stycznia) + " and " + std::to_string(k31Marca) +
                            " and iv.ID_DOKUMENTU_HANDLOWEGO in (" + Dokumenty() + ")";
  EXPECT_EQ(netto, Suma("iv.NETTO", wpisy));
  EXPECT_EQ(vat, Suma("iv.VAT", wpisy));
  const auto razem = Nazwane(pasma, "PODSUMOWANIEA");
  ASSERT_EQ(razem.size(), 1u);
  EXPECT_EQ(Kwota(razem[0]["S_NETTO"]), netto);
  EXPECT_EQ(Kwota(razem[0]["S_VAT"]), vat);
  EXPECT_EQ(Kwota(razem[0]["S_BRUTTO"]), brutto);
  EXPECT_EQ(Kwota(razem[0]["S_NETTOA[1]"]),
            Suma("iv.NETTO", wpisy + " and iv.KOD_VAT = '23'"));

  // FormyPlatnosci 1: a line per payment form, in the order of their first lines, adding up to the
  // totals.
  const auto formy = Nazwane(pasma, "PODSUMOWANIEB");
  std::vector<std::string> nazwy;
  Decimal nettoForm;
  for (const auto& f : formy) {
    nazwy.push_back(f["QS_FORMA"]);
    nettoForm += Kwota(f["QS_NETTO"]);
  }
  EXPECT_EQ(nazwy, (std::vector<std::string>{"karta płatnicza", "gotówka", "przelew 30 dni", "przelew 7 dni",
                                             "przelew 14 dni"}));
  EXPECT_EQ(nettoForm, netto);
  EXPECT_TRUE(script.Failures().empty());
}

// Lines of the demo's documents of each kind, found by the text of their name.
TEST_F(RejestrSprzedazy, EachKindOfDocumentMakesItsLine) {
  Wariant(kZaznaczeni);
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto pasma = Pasma(slad);
  auto linia = [&](const std::string& nazwa) -> std::vector<Pasmo> {
    // The line and its continuation lines.
    std::vector<Pasmo> out;
    for (std::size_t i = 0; i < pasma.size(); ++i)
      if (pasma[i].nazwa == "POZYCJAA" && pasma[i]["RAP:NAZWAKON"].find(nazwa) != std::string::npos) {
        out.push_back(pasma[i]);
        for (std::size_t j = i + 1; j < pasma.size() && pasma[j].nazwa == "POZYCJAACD"; ++j) out.push_back(pasma[j]);
        return out;
      }
    return out;
  };
  // Two warehouse documents with VAT dates of 5 and 12 February: one line, the last VAT date; the
  // hyphen as the 43rd character ends the first line.
  const auto dwieDaty = linia("Wiśniewska-");
  ASSERT_FALSE(dwieDaty.empty());
  EXPECT_EQ(dwieDaty[0]["RAP:DATASTR"], "05.02.24 / 12.02.24");
  EXPECT_EQ(dwieDaty[0]["RAP:NAZWAKON"], "7792233449 Pracownia Projektowa Wiśniewska-");
  EXPECT_EQ(dwieDaty[0]["RAP:ADRESKONTRAHENTA"], "Nowakowska os. Bolesława Chrobrego 7,");
  ASSERT_EQ(dwieDaty.size(), 2u);
  EXPECT_EQ(dwieDaty[1]["RAP:ADRESKONTRAHENTACD"], "60-687 Poznań");
  EXPECT_EQ(Kwota(dwieDaty[0]["RAP:NETTOA[1]"]), *Decimal::Parse("622.50"));  // 504.00 + 118.50, both WZ
  EXPECT_EQ(Kwota(dwieDaty[0]["RAP:NETTOA[2]"]), *Decimal::Parse("600.00"));

  // Three lines of name and address: the third on a continuation line.
  const auto dlugi = linia("Przedsiębiorstwo Handlowo-");
  ASSERT_GE(dlugi.size(), 2u);
  EXPECT_FALSE(dlugi[1]["RAP:ADRESKONTRAHENTACD"].empty());

  // A buyer that is no VAT payer: the PESEL heads the name; the receipt number on its own line.
  const auto paragon = linia("85061204567 Anna Zielińska");
  ASSERT_EQ(paragon.size(), 2u);
  EXPECT_EQ(paragon[0]["RAP:NUMERDOWODU"].substr(0, 2), "PR");
  EXPECT_EQ(paragon[1]["NR_DOWODUCD"], "PAR 118/2024");
  EXPECT_EQ(paragon[1]["RAP:ADRESKONTRAHENTACD"], "");

  // The payer of another buyer's invoice names the line.
  EXPECT_FALSE(linia("5270001124 Instal-Serwis").empty());

  // Margins: the margin invoice on its gross base, the final invoice of the advance on its own VAT
  // table, the advance invoice none, the services without purchase value none.
  auto przezNumer = [&](const std::string& poczatek) {
    for (const auto& b : pasma)
      if (b.nazwa == "POZYCJAA" && b["RAP:NUMERDOWODU"].rfind(poczatek, 0) == 0) return b;
    return Pasmo{};
  };
  const Pasmo marza = przezNumer("FVM");
  EXPECT_EQ(kvtest::Przytnij(marza["RAP:MARZA"]), "23,47");  // (3 540 - 2 709) / 3 540
  EXPECT_EQ(kvtest::Przytnij(marza["RAP:KOSZTNETTO"]), "2 709,00");
  const Pasmo zaliczka = przezNumer("FZAL");
  EXPECT_EQ(kvtest::Przytnij(zaliczka["RAP:MARZA"]), "0,00");
  EXPECT_EQ(kvtest::Przytnij(zaliczka["RAP:KOSZTNETTO"]), "0,00");
  const auto koncowa = linia("7891112246 Spółdzielnia");
  bool znaleziona = false;
  for (const auto& b : pasma)
    if (b.nazwa == "POZYCJAA" && kvtest::Przytnij(b["RAP:WARTOSCNETTO"]) == "8 000,00") {
      EXPECT_EQ(kvtest::Przytnij(b["RAP:MARZA"]), "28,00");  // (12 000 - 8 640) / 12 000
      EXPECT_EQ(kvtest::Przytnij(b["RAP:KOSZTNETTO"]), "8 640,00");
      znaleziona = true;
    }
  EXPECT_TRUE(znaleziona);
  bool uslugi = false;
  for (const auto& b : pasma)
    if (b.nazwa == "POZYCJAA" && kvtest::Przytnij(b["RAP:WARTOSCNETTO"]) == "3 480,00") {
      EXPECT_EQ(kvtest::Przytnij(b["RAP:MARZA"]), "0,00");
      EXPECT_EQ(kvtest::Przytnij(b["RAP:KOSZTNETTO"]), "0,00");
      EXPECT_EQ(kvtest::Przytnij(b["RAP:NETTOA[5]"]), "1 200,00");  // the "NP" position
      uslugi = true;
    }
  EXPECT_TRUE(uslugi);
  (void)koncowa;
}

// Which bands print for each FormyPlatnosci, and the summary's layout without the document columns.
TEST_F(RejestrSprzedazy, TheBandsOfEachPaymentFormSummary) {
  struct Przypadek {
    const char* formy;
    bool linie, formyPlatnosci;
  };
  for (const auto& p : std::vector<Przypadek>{{"0", true, false}, {"1", true, true}, {"2", false, true}, {"3", false, false}}) {
    SCOPED_TRACE(p.formy);
    Wariant(kZaznaczeni, {{"FormyPlatnosci", p.formy}});
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const auto pasma = Pasma(slad);
    EXPECT_EQ(Nazwane(pasma, "POZYCJAA").empty(), !p.linie);
    EXPECT_EQ(Nazwane(pasma, "PODSUMOWANIEB").size(), p.formyPlatnosci ? 5u : 0u);
    ASSERT_EQ(Nazwane(pasma, "PODSUMOWANIEA").size(), 1u);
    EXPECT_EQ(pasma[pasma.size() - 2].nazwa, "PODSUMOWANIEA");  // the page footer follows
  }
  Wariant(kTylkoPodsumowanie, {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto naglowek = Nazwane(Pasma(slad), "NAGLOWEKA");
  ASSERT_EQ(naglowek.size(), 1u);
  EXPECT_EQ(naglowek[0]["NAPISNAZWY"], "XXXXXXXXXX");
  EXPECT_EQ(naglowek[0]["NAPISLP"], "");  // hidden
}

// "Wybrane stawki" ("23, 8,5"): three columns in that order, the blanks dropped; the other codes'
// amounts only in the document's net, VAT and gross, after the warning.
TEST_F(RejestrSprzedazy, ChosenRatesAndTheWarningOfOtherCodes) {
  Wariant(kWybraneStawki, {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const auto pasma = Pasma(slad);
  const auto naglowek = Nazwane(pasma, "NAGLOWEKA");
  ASSERT_EQ(naglowek.size(), 1u);
  EXPECT_EQ(naglowek[0].bezEtykiety,
            (std::vector<std::string>{"Stawka 23", "VAT 23", "Stawka 8", "VAT 8", "Stawka 5", "VAT 5", "Marża [ % ]",
                                      "Koszt włas."}));
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Na rejestrze istnieją dokumenty,\nktórych stawki VAT na "
                                                          "pozycjach są\ninne niż wybrane w wariancie wydruku!"}));
  const auto razem = Nazwane(pasma, "PODSUMOWANIEA");
  ASSERT_EQ(razem.size(), 1u);
  EXPECT_GT(Kwota(razem[0]["S_NETTO"]),
            Kwota(razem[0]["S_NETTOA[1]"]) + Kwota(razem[0]["S_NETTOA[2]"]) + Kwota(razem[0]["S_NETTOA[3]"]));
}

// Portrait: the page 8 250 wide; every rate still has its column.
TEST_F(RejestrSprzedazy, PortraitKeepsEveryColumn) {
  Wariant(kPionowo, {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_NE(slad.find("Stawka oo"), std::string::npos);
  EXPECT_EQ(slad.find("Marża [ % ]"), std::string::npos);  // NieDrukujMarzy
  EXPECT_NE(slad.find("Koszt włas."), std::string::npos);
}

// From a host's document list: the list's filter within the current company, its VAT-date range
// in the header; an empty filter never prints another company's documents.
TEST_F(RejestrSprzedazy, FromAHostListWithItsFilter) {
  Wariant(kZaznaczeni);
  kelda::SetGlobal("PRL:KONTEKST", "KT_FV_S");
  kelda::SetGlobal("PRL:FILTR", "DOKH:DATA_WYSTAWIENIA >= " + std::to_string(k1Stycznia) +
                                    " AND DOKH:DATA_WYSTAWIENIA <= " + std::to_string(DateToDay(2024, 1, 31)));
  kelda::SetGlobal("PRL:FILTRSQL", " a.ID_DOKUMENTU_HANDLOWEGO in (select ID_DOKUMENTU_HANDLOWEGO from INTER_DOK_VAT_V "
                                   "with (nolock) where DATA_VAT between " +
                                       std::to_string(k1Stycznia) + " and " + std::to_string(DateToDay(2024, 1, 31)) +
                                       ")");
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  const auto pasma = Pasma(slad);
  EXPECT_EQ(Nazwane(pasma, "POZYCJAA").size(), 5u);  // 08.01, 09.01, 15.01 (two) and 22.01
  EXPECT_NE(pasma[1]["OPISPROMPT"].find("Zakres dat wyst.:\nZakres dat VAT:"), std::string::npos);
  EXPECT_NE(pasma[1]["OPISWARTOSC"].find("(01.01.2024 - 31.01.2024)"), std::string::npos);
  bool glowne = false;
  for (const auto& s : Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER"))
    glowne = glowne || s.find(" and a.id_firmy=1 and a.DATA_WYSTAWIENIA >= ") != std::string::npos;
  EXPECT_TRUE(glowne);
}

// The refusals: each with its text, nothing printed, the run not completed.
TEST_F(RejestrSprzedazy, RefusalsEndTheRunNotCompleted) {
  struct Przypadek {
    const char* co;
    DayNumber od, doDnia;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::string komunikat;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"bez okresu", 0, 0, {}, "Przed drukowaniem Rejestru sprzedaży proszę wybrać zakres dat."},
           {"przełom 2013 i 2014", DateToDay(2013, 12, 1), DateToDay(2014, 1, 31), {},
            "Rejestru sprzedaży nie można drukować w okresie na przełomie roku 2013 i 2014."},
           {"odwrócony okres", DateToDay(2024, 3, 1), DateToDay(2024, 2, 1), {},
            "Początek okresu jest późniejszy niż jego koniec. Proszę poprawić zakres dat."},
           {"puste stawki", k1Stycznia, k31Marca, {{"StawkiVat", "2"}, {"Stawki", " "}},
            "Proszę wpisać stawki VAT w wariancie wydruku!"},
       }) {
    SCOPED_TRACE(p.co);
    Okres(p.od, p.doDnia);
    Wariant(kZaznaczeni, p.klucze);
    kelda::GLOBALRESPONSE = 1;
    automation::Script script;
    EXPECT_EQ(Drukuj(), 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{p.komunikat});
  }
}

// The choice calls each register by name, with the preview flag: the cash-method register for
// GLO:MP 1, the register until 2013 for a period ending before 2014.
TEST_F(RejestrSprzedazy, TheChoiceCallsTheRegisterByName) {
  std::vector<std::string> wywolane;
  ZastepstwoProcedury mp("RejestrSprzedazyMP_Rap", KsztaltProcedury::Podglad,
                         [&](const ArgumentyRaportu& a) { wywolane.push_back("MP " + std::to_string(a.podglad)); });
  ZastepstwoProcedury r2013("RejestrSprzedazyNONMP2013_Rap", KsztaltProcedury::Podglad,
                            [&](const ArgumentyRaportu& a) { wywolane.push_back("2013 " + std::to_string(a.podglad)); });
  GLO.MP = 1;
  Drukuj();
  GLO.MP = 0;
  Okres(DateToDay(2013, 1, 1), DateToDay(2013, 12, 31));
  Drukuj();
  EXPECT_EQ(wywolane, (std::vector<std::string>{"MP 0", "2013 0"}));
}

}  // namespace
}  // namespace kv
