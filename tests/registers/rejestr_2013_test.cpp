// The sales and purchase VAT registers until 2013 (reports 10 and 9 through the register choice for a
// period ending before 2014) as their traces show them, on the 2013 demo: the documents each period
// takes (an advance invoice by its sale date, the cash-method purchases by their settlement or 91st
// day), the VAT tables in the rate columns, margin documents, lines and totals adding up to the
// grosz, the keys that change the output, the created columns' places, the statements as sent from
// the menu and from a list, and the refusals and bad input; with the family's mends that reach the
// registers from 2014 too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "db/demo/vat_register_2013_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "registers/rejestr_vat.h"
#include "registers/rejestrsprzedazynonmp2013_rap.h"
#include "registers/rejestrzakupunonmp2013_rap.h"
#include "registers/slad_rejestru.h"
#include "registers/rejestr_na_demo.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"
#include "support/slad.h"

namespace kv {
namespace {

using kelda::GLO;
using Pasmo = kvtest::PasmoRejestru;
using Klucze = kvtest::RejestrNaDemo::Klucze;

Decimal K(const char* t) { return Decimal::Parse(t).value_or(Decimal(-1)); }
Decimal Kwota(const std::string& t) { return kvtest::KwotaRejestru(t); }

const DayNumber k1Marca = DateToDay(2013, 3, 1), k31Marca = DateToDay(2013, 3, 31);
const std::string kInneStawki =
    "Na rejestrze istnieją dokumenty,\nktórych stawki VAT na pozycjach są\ninne niż wybrane w wariancie wydruku!";
const std::string kInneStawkiZakupu =
    "Na rejestrze istnieją dokumenty,\nktórych stawki vat na pozycjach są\ninne niż wybrane w wariancie wydruku!";

class Rejestr2013 : public kvtest::RejestrNaDemo {
 protected:
  void SetUp() override {
    RejestrNaDemo::SetUp();
    Sesja(1, 1, std::chrono::sys_days{std::chrono::year{2013} / 4 / 10});
    GLO.MP = 0;
    Okres(k1Marca, k31Marca);
  }
  static void Okres(DayNumber od, DayNumber doDnia) {
    GLO.DATA_OD = od;
    GLO.DATA_DO = doDnia;
    GLO.ZAKRESOPIS = FormatPicture(kv::Value(od), "@d17") + " - " + FormatPicture(kv::Value(doDnia), "@d17");
  }
  std::vector<Pasmo> Pasma() const { return kvtest::PasmaRejestru(slad); }
  std::vector<Pasmo> Pasma(const std::string& nazwa) const { return kvtest::PasmaONazwie(Pasma(), nazwa); }
  std::map<std::string, Pasmo> Linie() const {
    std::map<std::string, Pasmo> out;
    for (const auto& l : Pasma("POZYCJAA")) out[l["RAP:NUMERDOWODU"]] = l;
    return out;
  }
  std::vector<std::string> Kody() const { return kvtest::KodyStawek(Pasma()); }
  // A line's net and VAT cells by code, the cells of 0 left out.
  std::map<std::string, std::pair<Decimal, Decimal>> Komorki(const Pasmo& l) const {
    return kvtest::KomorkiStawek(l, Kody());
  }
  // The documents a register printed, by id, among the demo's named ones.
  std::vector<double> Dokumenty(const std::vector<productdb::DemoVatRegisterDocument>& nazwane) const {
    std::vector<double> out;
    const auto linie = Linie();
    for (const auto& d : nazwane)
      if (linie.count(Numer(d.id))) out.push_back(d.id);
    return out;
  }
};

using KomorkiStawek = std::map<std::string, std::pair<Decimal, Decimal>>;

// March 2013 with the rates of the documents and the payment forms: the documents issued in March
// and the advance invoice sold in it, once each; the VAT tables in the rate columns; the margin
// documents; the receipt number once; the row without a payer; lines, forms and totals add up.
TEST_F(Rejestr2013, TheSalesOfMarch) {
  Wariant(10, {}, 1300101);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
  EXPECT_EQ(Dokumenty(productdb::DemoVat2013Sales()),
            (std::vector<double>{1300001, 1300002, 1300003, 1300004, 1300005, 1300006, 1300008, 1300009, 1300010,
                                 1300011, 1300012}));
  EXPECT_EQ(Pasma("POZYCJAA").size(), 11u) << "each document once";
  EXPECT_EQ(Kody(), (std::vector<std::string>{"23", "8", "5", "0", "NP", "oo", "zw"}));
  const auto linie = Linie();
  const auto& fv = linie.at(Numer(1300001));
  EXPECT_EQ(Komorki(fv), (KomorkiStawek{{"23", {K("500"), K("115")}},
                                  {"8", {K("840"), K("67.20")}},
                                  {"5", {K("186"), K("9.30")}},
                                  {"0", {K("200"), K("0")}}}));
  EXPECT_EQ(Kwota(fv["RAP:WARTOSCNETTO"]), K("1726"));
  EXPECT_EQ(Kwota(fv["RAP:WARTOSCVAT"]), K("191.50"));
  EXPECT_EQ(Kwota(fv["RAP:KOSZTNETTO"]), K("1242.72"));  // 72 % of the goods' net
  EXPECT_EQ(Kwota(fv["RAP:MARZA"]), K("28"));
  EXPECT_EQ(fv["RAP:DATASTR"], "05.03.13 05.03.13");
  EXPECT_EQ(fv["RAP:NAZWAKON"], "7822111226 ELMAR Hurtownia Elektryczna Sp.");
  // The margin invoice: its net and gross the sums of its two VAT rows, its margin on the gross.
  const auto& marza = linie.at(Numer(1300003));
  EXPECT_EQ(Komorki(marza), (KomorkiStawek{{"23", {K("2000"), K("460")}}, {"8", {K("1000"), K("80")}}}));
  EXPECT_EQ(Kwota(marza["RAP:WARTOSCNETTO"]), K("3000"));
  EXPECT_EQ(Kwota(marza["RAP:WARTOSCBRUTTO"]), K("3540"));
  EXPECT_EQ(Kwota(marza["RAP:KOSZTNETTO"]), K("2709"));  // the gross purchase value
  EXPECT_EQ(Kwota(marza["RAP:MARZA"]), K("23.47"));      // (3540 - 2709) / 3540
  EXPECT_EQ(marza["RAP:NAZWAKON"].rfind("76050812346 Tomasz Wilk", 0), 0u);
  // A margin invoice of gross 0 has a margin of 0.
  const auto& zero = linie.at(Numer(1300004));
  EXPECT_EQ(Kwota(zero["RAP:WARTOSCBRUTTO"]), Decimal());
  EXPECT_NE(Kwota(zero["RAP:WARTOSCNETTO"]), Decimal());
  EXPECT_EQ(Kwota(zero["RAP:MARZA"]), Decimal());
  // The advance invoice by its sale date; its final invoice names itself: margin on its own net.
  EXPECT_EQ(linie.at(Numer(1300005))["RAP:DATASTR"], "20.02.13 10.03.13");
  // The receipt number beside the first continuation line of a four-line text, once.
  std::vector<std::string> numery;
  for (const auto& c : Pasma("POZYCJAACD"))
    if (!c["NR_DOWODUCD"].empty()) numery.push_back(c["NR_DOWODUCD"]);
  EXPECT_EQ(numery, (std::vector<std::string>{"PAR 64/2013", "PAR 77/2013"}));
  // A row without a payer: no look-up sent, no other document's name.
  EXPECT_EQ(linie.at(Numer(1300011))["RAP:NAZWAKON"], "");
  for (const auto& s : Sent()) EXPECT_EQ(s.find("VN_Func_AdresKontrahenta(0,"), std::string::npos) << s;
  kvtest::SumySieZgadzaja(slad, false);
  // The payment forms in the order they first appear, adding up to the totals.
  const auto formy = Pasma("PODSUMOWANIEB");
  ASSERT_EQ(formy.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{formy[0]["QS_FORMA"], formy[1]["QS_FORMA"], formy[2]["QS_FORMA"]}),
            (std::vector<std::string>{"przelew 30 dni", "gotówka", "karta płatnicza"}));
  const auto razem = Pasma("PODSUMOWANIEA")[0];
  Decimal netto, brutto, koszt;
  for (const auto& f : formy) {
    netto += Kwota(f["QS_NETTO"]);
    brutto += Kwota(f["QS_BRUTTO"]);
    koszt += Kwota(f["QS_K"]);
  }
  EXPECT_EQ(netto, Kwota(razem["S_NETTO"]));
  EXPECT_EQ(brutto, Kwota(razem["S_BRUTTO"]));
  EXPECT_EQ(koszt, Kwota(razem["S_KOSZTNETTO"]));
  // The margin document's form entry holds its final net (both rows), not its first row's.
  EXPECT_EQ(Kwota(formy[1]["QS_NETTO"]),
            Kwota(marza["RAP:WARTOSCNETTO"]) + Kwota(zero["RAP:WARTOSCNETTO"]) +
                Kwota(linie.at(Numer(1300002))["RAP:WARTOSCNETTO"]) + Kwota(linie.at(Numer(1300009))["RAP:WARTOSCNETTO"]));
  const auto pasma = Pasma();
  EXPECT_EQ(pasma[1]["OPISPROMPT"], "Firma:\nMagazyn:\nZakres dat:\nKontrahent:");
  EXPECT_NE(pasma[1]["OPISWARTOSC"].find("01.03.2013 - 31.03.2013"), std::string::npos);
  EXPECT_NE(slad.find("NIP firmy "), std::string::npos);
  EXPECT_EQ(GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY.clip(), "Wydrukowano z programu Orvane");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr sprzedaży VAT");
}

// February: the invoice issued on 26 February and sold in March is February's; the advance invoice
// issued in February and sold in March is not.
TEST_F(Rejestr2013, AnInvoiceByItsIssueAnAdvanceByItsSale) {
  Okres(DateToDay(2013, 2, 1), DateToDay(2013, 2, 28));
  Wariant(10);
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_EQ(Dokumenty(productdb::DemoVat2013Sales()), std::vector<double>{1300007});
  EXPECT_EQ(Linie().at(Numer(1300007))["RAP:DATASTR"], "26.02.13 04.03.13");
}

// The keys that change the sales register's output, each against the same March.
TEST_F(Rejestr2013, TheKeysOfTheSalesRegister) {
  struct Przypadek {
    const char* co;
    Klucze klucze;
    std::vector<std::string> kody;
    std::size_t linii, form;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"stawki z dokumentów", {}, {"23", "8", "5", "0", "NP", "oo", "zw"}, 11, 0},
           {"wszystkie aktywne stawki", {{"StawkiVat", "1"}}, {}, 11, 0},
           {"wybrane 23, 8", {{"StawkiVat", "2"}, {"Stawki", "23, 8"}}, {"23", "8"}, 11, 0},
           {"linie i formy", {{"FormyPlatnosci", "1"}}, {"23", "8", "5", "0", "NP", "oo", "zw"}, 11, 3},
           {"tylko formy", {{"FormyPlatnosci", "2"}}, {"23", "8", "5", "0", "NP", "oo", "zw"}, 0, 3},
           {"tylko razem", {{"FormyPlatnosci", "3"}}, {"23", "8", "5", "0", "NP", "oo", "zw"}, 0, 0},
           {"tylko sprzedaż", {{"TrybWewnetrzne", "1"}}, {"23", "8", "5", "0", "NP", "zw"}, 10, 0},
           {"tylko zakupy odwrotne", {{"TrybWewnetrzne", "2"}}, {"oo"}, 1, 0},
           {"bez korekt i fiskalnych", {{"KOREKTY", "1"}, {"DokumentyFiskalizowane", "1"}},
            {"23", "8", "5", "0", "NP", "oo", "zw"}, 9, 0},
       }) {
    SCOPED_TRACE(p.co);
    Wariant(10, p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(10), 1) << ::testing::PrintToString(Komunikaty(script));
    if (p.kody.empty())  // every active code of stawka_vat, the highest rate first
      EXPECT_EQ(std::to_string(Kody().size()), Value("select count(*) from stawka_vat where aktywny=1"));
    else
      EXPECT_EQ(Kody(), p.kody);
    EXPECT_EQ(Pasma("POZYCJAA").size(), p.linii);
    EXPECT_EQ(Pasma("PODSUMOWANIEB").size(), p.form);
    ASSERT_EQ(Pasma("PODSUMOWANIEA").size(), 1u);
    const auto naglowek = Pasma("NAGLOWEKA");
    ASSERT_EQ(naglowek.size(), 1u);
    // FormyPlatnosci 2 and 3: the document captions hidden, the caption band 1500 to the left.
    const bool podsumowanie = p.linii == 0;  // FormyPlatnosci 2 and 3
    EXPECT_EQ(naglowek[0]["NAPISNUMER"].empty(), podsumowanie);
    EXPECT_EQ(naglowek[0]["NAPISNAZWY"], podsumowanie ? "XXXXXXXXXX" : "Numer NIP/PESEL, Nazwa płatnika");
    if (p.linii > 0) kvtest::SumySieZgadzaja(slad, false);
  }
}

// PlatnikKontrahent 1: the buyer's caption and data (the invoice without a payer shows its buyer);
// MarzaZamiastKosztu 1: the cost cells hold the margin amounts and the total margin stays a per cent.
TEST_F(Rejestr2013, TheBuyerAndTheMarginAmount) {
  Wariant(10, {{"PlatnikKontrahent", "1"}, {"MarzaZamiastKosztu", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_EQ(Pasma("NAGLOWEKA")[0]["NAPISNAZWY"], "Numer NIP/PESEL, Nazwa nabywcy");
  EXPECT_NE(slad.find("Marża kwot."), std::string::npos);
  const auto linie = Linie();
  EXPECT_EQ(linie.at(Numer(1300011))["RAP:NAZWAKON"].rfind("7822111226 ELMAR", 0), 0u);
  const auto& fv = linie.at(Numer(1300001));
  EXPECT_EQ(Kwota(fv["RAP:KOSZTNETTO"]), K("483.28"));  // 1726 - 1242.72
  const auto& marza = linie.at(Numer(1300003));
  EXPECT_EQ(Kwota(marza["RAP:KOSZTNETTO"]), K("831"));  // gross 3540 - 2709
  // The total margin: the margin amounts over the documents' own nets, in per cent.
  Decimal kwoty;
  for (const auto& [numer, l] : linie) kwoty += Kwota(l["RAP:KOSZTNETTO"]);
  const auto razem = Pasma("PODSUMOWANIEA")[0];
  EXPECT_EQ(Kwota(razem["S_KOSZTNETTO"]), kwoty);
  const Decimal netto = Decimal::Parse(Value(
                            "select sum(WARTOSC_NETTO) from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO between "
                            "1300001 and 1300012 and ID_DOKUMENTU_HANDLOWEGO <> 1300007"))
                            .value();
  EXPECT_EQ(Kwota(razem["S_MARZA"]), (kwoty / netto * Decimal(100)).rounded(2));
  EXPECT_LT(Kwota(razem["S_MARZA"]), Decimal(100));
}

// Portrait, plain text and fast print: the page, the captions with their blanks, the fast print's
// fonts and the rules it leaves.
TEST_F(Rejestr2013, PortraitPlainTextAndFastPrint) {
  Wariant(10, {}, 1300103);
  automation::Script script;
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_NE(slad.find(" 8268x11693"), std::string::npos);
  EXPECT_EQ(Kody(), (std::vector<std::string>{"23", "8"}));
  EXPECT_EQ(Pasma("PODSUMOWANIEB").size(), 3u);
  EXPECT_TRUE(Pasma("POZYCJAA").empty());
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{kInneStawki});
  // The date moves 3500 to the left with the page (150 + 10550 - 3500).
  EXPECT_NE(slad.find("tekst DATAWYDRUKU 7200,"), std::string::npos);

  // Plain text: the captions with their blanks, the rate captions padded to the column's width.
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst += bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  Wariant(10);
  EXPECT_EQ(Drukuj(10), 1);
  tarvix::SetRawPrinter(nullptr);
  EXPECT_EQ(wydrukow, 0) << "no graphic print";
  const std::string zebrany = tarvix::CollectedPlainText();
  for (const char* napis : {"Nazwa płatnika, Numer NIP", "Stawka", "D.sprzed.", "RAZEM"})
    EXPECT_NE(zebrany.find(napis), std::string::npos) << napis << "\n" << zebrany;
  EXPECT_EQ(zebrany.find("F. plat."), std::string::npos);

  GLO.DRUKUJTEKSTOWO = 1;
  Wariant(10);
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_EQ(slad.find("linia LINIAN1 "), std::string::npos) << "vertical rules hidden";
  EXPECT_EQ(slad.find("ramka RAMKANAGLOWKA"), std::string::npos) << "boxes as lines";
  EXPECT_NE(slad.find("linia LINIAPOZYCJI"), std::string::npos);
}

// The created columns: from x 6200 by 760, the margin and cost column after them, the boxes wider
// by the columns; 0, 10, 11 and 20 codes; the margin or the cost off.
TEST_F(Rejestr2013, TheCreatedColumnsGeometry) {
  struct Przypadek {
    const char* co;
    Klucze klucze;
    int kodow;
    bool marza, koszt;
  };
  const std::string dziesiec = "23,8,5,0,zw,NP,oo,a,b,c";
  for (const auto& p : std::vector<Przypadek>{
           {"bez stawek", {{"StawkiVat", "3"}}, 0, true, true},
           {"10 stawek", {{"StawkiVat", "2"}, {"Stawki", dziesiec}}, 10, true, true},
           {"11 stawek, bez marży", {{"StawkiVat", "2"}, {"Stawki", dziesiec + ",d"}, {"NieDrukujMarzy", "1"}}, 11,
            false, true},
           {"20 stawek, bez kosztu",
            {{"StawkiVat", "2"}, {"Stawki", dziesiec + ",d,e,f,g,h,i,j,k,l,m"}, {"NieDrukujKosztu", "1"}}, 20, true,
            false},
           {"bez marży i kosztu", {{"StawkiVat", "2"}, {"Stawki", "23"}, {"NieDrukujMarzy", "1"}, {"NieDrukujKosztu", "1"}},
            1, false, false},
       }) {
    SCOPED_TRACE(p.co);
    Wariant(10, p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(10), 1);
    ASSERT_EQ(static_cast<int>(Kody().size()), p.kodow);
    const int lewy = 150;  // the page's left margin
    // Each caption "Stawka k" at x 6200 + 760 (k - 1), the VAT caption below it.
    for (int s = 0; s < p.kodow; ++s) {
      const std::string x = std::to_string(lewy + 6200 + 760 * s);
      EXPECT_NE(slad.find("    tekst " + x + ","), std::string::npos) << s;
    }
    const int kolumnaMarzy = lewy + 6200 + 760 * p.kodow;
    const bool marzaLubKoszt = p.marza || p.koszt;
    EXPECT_EQ(slad.find("\"Marża [ % ]\"") != std::string::npos, p.marza);
    EXPECT_EQ(slad.find("\"Koszt włas.\"") != std::string::npos, p.koszt);
    if (marzaLubKoszt) {
      const std::string napis = p.marza ? "\"Marża [ % ]\"" : "\"Koszt włas.\"";
      const std::size_t i = slad.find(napis);
      const std::size_t w = slad.rfind("tekst ", i);
      EXPECT_EQ(slad.substr(w + 6, std::to_string(kolumnaMarzy).size()), std::to_string(kolumnaMarzy));
    }
    // The caption box grows by every created column.
    const int szerokosc = 6200 + 760 * (p.kodow + (marzaLubKoszt ? 1 : 0));
    EXPECT_NE(slad.find("ramka RAMKANAGLOWKA 150,"), std::string::npos);
    EXPECT_NE(slad.find(" " + std::to_string(szerokosc) + "x521"), std::string::npos) << szerokosc;
    // Slots past the tenth get their amounts too.
    if (p.kodow >= 11) {
      const auto linie = Linie();
      EXPECT_EQ(Kwota(linie.at(Numer(1300001))["RAP:NETTOA[1]"]), K("500"));
    }
  }
}

// Typed codes and bad rate lists: the first 20 kept, pieces dropped and codes cut with the rate
// warning, an empty list refused, no list at all warning of every entry; in both registers until
// 2013 and in the register from 2014.
TEST_F(Rejestr2013, RateListsAndTheirWarnings) {
  struct Przypadek {
    const char* co;
    int raport;
    Klucze klucze;
    std::vector<std::string> kody;
    std::vector<std::string> komunikaty;
  };
  const std::string dwadziesciaJeden = "23,8,5,0,zw,NP,oo,a,b,c,d,e,f,g,h,i,j,k,l,m,n";
  for (const auto& p : std::vector<Przypadek>{
           {"23, 8: bez innych", 10, {{"StawkiVat", "2"}, {"Stawki", "23, 8"}}, {"23", "8"}, {kInneStawki}},
           {"puste kawałki", 10, {{"StawkiVat", "2"}, {"Stawki", "23,,8,5,0,NP,oo,zw"}},
            {"23", "8", "5", "0", "NP", "oo", "zw"}, {kInneStawki}},
           {"kod ponad 4 znaki", 10, {{"StawkiVat", "2"}, {"Stawki", "23,8,5,0,NP,oo,zwolniona"}},
            {"23", "8", "5", "0", "NP", "oo", "zwol"}, {kInneStawki}},
           {"21 kodów", 10, {{"StawkiVat", "2"}, {"Stawki", dwadziesciaJeden}},
            {"23", "8", "5", "0", "zw", "NP", "oo", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"},
            {kInneStawki}},
           {"StawkiVat 3", 10, {{"StawkiVat", "3"}}, {}, {kInneStawki}},
           {"zakup: StawkiVat 3", 9, {{"StawkiVat", "3"}}, {}, {kInneStawkiZakupu}},
           {"zakup: wszystkie", 9, {}, {"23", "8", "oo", "zw"}, {}},
       }) {
    SCOPED_TRACE(p.co);
    Wariant(p.raport, p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(p.raport), 1);
    EXPECT_EQ(Kody(), p.kody);
    EXPECT_EQ(Komunikaty(script), p.komunikaty);
  }
  // The register from 2014 with no column: every entry is outside the list.
  Okres(DateToDay(2024, 1, 1), DateToDay(2024, 3, 31));
  Wariant(10, {{"StawkiVat", "3"}});
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(10), 1);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{kInneStawki});
  for (const auto& s : Sent()) EXPECT_EQ(s.find("in ()"), std::string::npos) << s;
}

// The refusals: nothing printed, the run not completed.
TEST_F(Rejestr2013, Refusals) {
  struct Przypadek {
    const char* co;
    int raport;
    Klucze klucze;
    std::string komunikat;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"sprzedaż: puste stawki", 10, {{"StawkiVat", "2"}, {"Stawki", " , "}},
            "Proszę wpisać stawki VAT w wariancie wydruku!"},
           {"zakup: puste stawki", 9, {{"StawkiVat", "2"}, {"Stawki", ""}},
            "Proszę wpisać stawki vat w wariancie wydruku!"},
       }) {
    SCOPED_TRACE(p.co);
    Wariant(p.raport, p.klucze);
    automation::Script script;
    kelda::GLOBALRESPONSE = 1;
    EXPECT_EQ(Drukuj(p.raport), 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{p.komunikat});
  }
  // The restricted user in warehouse 2 lacks the right to purchase prices: the purchase register
  // refuses him before it reads anything.
  GLO.ID_UZYTKOWNIKA = 3;
  GLO.ID_MAGAZYNU = 2;
  Wariant(9);
  automation::Script script;
  Sent();
  EXPECT_EQ(Drukuj(9), 2);
  EXPECT_EQ(wydrukow, 0);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Brak uprawnień na oglądanie cen zakupu!"});
  EXPECT_TRUE(Sent("select a.ID_DOKUMENTU_HANDLOWEGO").empty());
  // A list filter the database refuses: its error, nothing printed.
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.ID_MAGAZYNU = 1;
  kelda::SetGlobal("PRL:KONTEKST", "KT_FV_S");
  kelda::SetGlobal("PRL:FILTRSQL", " a.NIE_MA_TAKIEJ_KOLUMNY = 1");
  for (int raport : {10, 9}) {
    SCOPED_TRACE(raport);
    Wariant(raport);
    automation::Script blad;
    EXPECT_EQ(Drukuj(raport), 2);
    EXPECT_EQ(wydrukow, 0);
    ASSERT_EQ(Komunikaty(blad).size(), 1u);
    EXPECT_NE(Komunikaty(blad)[0].find("NIE_MA_TAKIEJ_KOLUMNY"), std::string::npos) << Komunikaty(blad)[0];
  }
}

// The statements as sent: from the menu the registration modes, the company, the period of issue
// (an advance invoice by its sale), the kinds and the order by issue and document; from a list its
// filter and order within the company, the document last; an empty list order falls back.
TEST_F(Rejestr2013, TheSalesStatementsAsSent) {
  const std::string od = std::to_string(k1Marca), doDnia = std::to_string(k31Marca);
  Wariant(10);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(10), 1);
  auto glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" where   a.trybrejestracji<>1 and a.TRYBREJESTRACJI<>2 and a.TRYBREJESTRACJI<>10 and "
                           "a.TRYBREJESTRACJI<>4 and a.ID_MAGAZYNU=1 and a.id_firmy=1 and ((a.TRYBREJESTRACJI<>3 and "
                           "a.DATA_WYSTAWIENIA between " + od + " and " + doDnia +
                           ")  or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY between " + od + " and " + doDnia +
                           ")) and (a.TYP_DOKUMENTU in ('s','ks') or a.TYP_DOKUMENTU in ('z','kz') and a.odwrotny=1) "
                           "order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"),
            std::string::npos)
      << glowne[0];
  EXPECT_NE(glowne[0].find("outer apply dbo.VN_Func_PodajWartoscZakupuDokHan_T(a.ID_DOKUMENTU_HANDLOWEGO,"),
            std::string::npos);

  kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "a.ID_KONTRAHENTA <> 1300003";
  ASSERT_EQ(Drukuj(10), 1);
  glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(od + " and " + doDnia + ")) and a.ID_KONTRAHENTA <> 1300003 and (a.TYP"), std::string::npos);
  EXPECT_EQ(Linie().count(Numer(1300003)), 0u);
  EXPECT_NE(Pasma()[1]["OPISWARTOSC"].find("Raport bazuje jedynie na dokumentach"), std::string::npos);
  kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";

  // From a list: its filter and order within the company, the document after the list's order.
  kelda::SetGlobal("PRL:KONTEKST", "KT_FV_S");
  kelda::SetGlobal("PRL:FILTRSQL", " a.ID_DOKUMENTU_HANDLOWEGO between 1300001 and 1300004");
  kelda::SetGlobal("PRL:ORDER", "DOKH:NUMER");
  ASSERT_EQ(Drukuj(10), 1);
  glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" where   a.TRYBREJESTRACJI<>1 and a.TRYBREJESTRACJI<>10 and a.ID_MAGAZYNU=1 and "
                           "a.id_firmy=1 and (a.ID_DOKUMENTU_HANDLOWEGO between 1300001 and 1300004) and"),
            std::string::npos)
      << glowne[0];
  EXPECT_NE(glowne[0].find(" order by A.NUMER, a.ID_DOKUMENTU_HANDLOWEGO"), std::string::npos) << glowne[0];
  EXPECT_EQ(Pasma("POZYCJAA").size(), 4u);
  kelda::SetGlobal("PRL:ORDER", "");
  ASSERT_EQ(Drukuj(10), 1);
  glowne = Sent("select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER");
  ASSERT_EQ(glowne.size(), 1u);
  EXPECT_NE(glowne[0].find(" order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"), std::string::npos);
}

// Both forms of the main statement by the compatibility level.
TEST(Rejestr2013Zapytanie, BothFormsOfTheMainStatement) {
  using namespace rejestry;
  WarunkiRejestru w{" a.x=1", "", "", "", " and a.id_firmy=1", "", "a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"};
  OpcjeRejestru par;
  const std::string nowa = ZapytanieRejestruSprzedazy2013(w, par, 90);
  EXPECT_NE(nowa.find(" iv.VAT, w.WARTOSC_ZAKUPU_NB, a.forma_platnosci, a.id_platnika, a.marzowy, kon.platnik_vat, "
                      "a.ID_FZAL_OST, a.numer_paragonu "),
            std::string::npos)
      << nowa;
  EXPECT_NE(nowa.find("INNER JOIN  INTER_DOKH_VAT_V iv with (NOLOCK) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
                      "iv.ID_DOKUMENTU_HANDLOWEGO) outer apply dbo.VN_Func_PodajWartoscZakupuDokHan_T("
                      "a.ID_DOKUMENTU_HANDLOWEGO,case when a.marzowy=1 then 'Brutto' else 'Netto' end) W  where   a.x=1"),
            std::string::npos)
      << nowa;
  par.PLATNIKKONTRAHENT = 1;
  const std::string stara = ZapytanieRejestruSprzedazy2013(w, par, 80);
  EXPECT_EQ(stara.find("outer apply"), std::string::npos);
  EXPECT_NE(stara.find("dbo.VN_Func_PodajWartoscZakupuDokHan(a.ID_DOKUMENTU_HANDLOWEGO,case when a.marzowy=1 then "
                       "'Brutto' else 'Netto' end) WARTOSC_ZAKUPU_NB, a.forma_platnosci, a.id_kontrahenta,"),
            std::string::npos);
  EXPECT_NE(stara.find("ON (a.ID_KONTRAHENTA = kon.ID_KONTRAHENTA)"), std::string::npos);
  EXPECT_EQ(WarunekRodzaju2013(3), "");
  EXPECT_EQ(WarunekRodzaju2013(2), WarunekRodzaju(2));
}

// The purchase register's period on dated documents: a document not on the cash method by its
// receipt; a cash-method one by its last settlement, or unsettled in the periods that hold the 91st
// day after its receipt; never one received more than 91 days before the period.
TEST_F(Rejestr2013, ThePurchasePeriodOnDatedDocuments) {
  const auto d = [](int r, int m, int dz) { return DateToDay(r, m, dz); };
  struct Przypadek {
    const char* co;
    int mp;
    DayNumber wplyw;
    int rozliczony;
    DayNumber rozliczenie;
    DayNumber od, doDnia;
    bool jest;
  };
  const DayNumber kwiecien = d(2013, 4, 1), k30Kwietnia = d(2013, 4, 30);
  for (const auto& p : std::vector<Przypadek>{
           {"MP 0 otrzymana 28.02", 0, d(2013, 2, 28), 1, d(2013, 2, 28), k1Marca, k31Marca, false},
           {"MP 0 otrzymana 01.03", 0, d(2013, 3, 1), 0, 0, k1Marca, k31Marca, true},
           {"MP 1 z 20.12.2012, zapłacona 10.03", 1, d(2012, 12, 20), 1, d(2013, 3, 10), k1Marca, k31Marca, true},
           {"MP 1 z 20.11.2012, zapłacona 10.03", 1, d(2012, 11, 20), 1, d(2013, 3, 10), k1Marca, k31Marca, false},
           {"MP 1 z 30.11.2012 (91 dni przed marcem), zapłacona 10.03", 1, d(2012, 11, 30), 1, d(2013, 3, 10), k1Marca,
            k31Marca, true},
           {"MP 1 z 29.11.2012 (92 dni przed marcem), zapłacona 10.03", 1, d(2012, 11, 29), 1, d(2013, 3, 10), k1Marca,
            k31Marca, false},
           {"MP 1 z 20.12.2012, niezapłacona", 1, d(2012, 12, 20), 0, 0, k1Marca, k31Marca, true},
           {"MP 1 z 05.01.2013, niezapłacona (85 dni)", 1, d(2013, 1, 5), 0, 0, k1Marca, k31Marca, false},
           {"MP 1 z 30.12.2012, niezapłacona: 91. dzień 31.03", 1, d(2012, 12, 30), 0, 0, k1Marca, k31Marca, true},
           {"MP 1 z 31.12.2012, niezapłacona: 91. dzień 01.04", 1, d(2012, 12, 31), 0, 0, k1Marca, k31Marca, false},
           {"MP 1 z 31.12.2012, niezapłacona, kwiecień", 1, d(2012, 12, 31), 0, 0, kwiecien, k30Kwietnia, true},
           {"MP 1 z 20.12.2012, niezapłacona, kwiecień: już w marcu", 1, d(2012, 12, 20), 0, 0, kwiecien, k30Kwietnia,
            false},
           {"MP 1 z 20.12.2012, zapłacona 10.03, kwiecień", 1, d(2012, 12, 20), 1, d(2013, 3, 10), kwiecien,
            k30Kwietnia, false},
       }) {
    SCOPED_TRACE(p.co);
    const std::string a = "(select " + std::to_string(p.mp) + " as MP, " + std::to_string(p.wplyw) +
                          " as DATA_WPLYWU, " + std::to_string(p.rozliczony) + " as ROZLICZONY, " +
                          std::to_string(p.rozliczenie) + " as DATA_OST_ROZLICZENIA) a";
    EXPECT_EQ(Value("select count(*) from " + a + " where 1=1" + rejestry::WarunekOkresuZakupu2013(p.od, p.doDnia)),
              p.jest ? "1" : "0");
  }
}

// March 2013 in the purchase register: the documents the period takes, the three dates, the cash
// mark, the supplier who is no VAT payer by PESEL, the lines adding up to the totals and forms.
TEST_F(Rejestr2013, ThePurchasesOfMarch) {
  Wariant(9, {}, 1300111);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(9), 1) << ::testing::PrintToString(Komunikaty(script));
  EXPECT_EQ(Dokumenty(productdb::DemoVat2013Purchases()), (std::vector<double>{1300032, 1300033, 1300035, 1300037}));
  const auto linie = Linie();
  EXPECT_EQ(linie.count(Numer(1300012)), 1u) << "the reverse-charge purchase";
  const auto& mp = linie.at(Numer(1300033));
  EXPECT_EQ(mp["RAP:MP"], "MP");
  EXPECT_EQ(mp["RAP:DATASTR"], "19.12.12 20.12.12 10.03.13");
  EXPECT_EQ(linie.at(Numer(1300035))["RAP:DATASTR"], "19.12.12 20.12.12");  // not settled
  EXPECT_EQ(linie.at(Numer(1300032))["RAP:MP"], "");
  EXPECT_EQ(Komorki(linie.at(Numer(1300032))), (KomorkiStawek{{"23", {K("1740"), K("400.20")}}, {"8", {K("720"), K("57.60")}}}));
  EXPECT_EQ(linie.at(Numer(1300037))["RAP:NAZWAKON"].rfind("68110404570 Piotr Kaczmarek", 0), 0u);
  kvtest::SumySieZgadzaja(slad, true);
  Decimal formy;
  for (const auto& f : Pasma("PODSUMOWANIEB")) formy += Kwota(f["QS_NETTO"]);
  EXPECT_EQ(formy, Kwota(Pasma("PODSUMOWANIEA")[0]["S_NETTO"]));
  EXPECT_EQ(Pasma()[1]["OPISPROMPT"], "Firma:\nMagazyn:\nZakres dat:\nKontrahent:");
  // The name look-ups without the lock hint; the period as the register sends it.
  EXPECT_FALSE(Sent("select NIP from firma where id_firmy=").empty());
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr zakupu VAT");

  // FormyPlatnosci 2: the captions of the document columns stay; portrait with chosen rates.
  Wariant(9, {{"FormyPlatnosci", "2"}});
  ASSERT_EQ(Drukuj(9), 1);
  EXPECT_TRUE(Pasma("POZYCJAA").empty());
  EXPECT_EQ(Pasma("NAGLOWEKA")[0]["NAPISNUMER"], "Numer dokumentu zakupu");
  Wariant(9, {}, 1300112);
  automation::Script pionowo;
  ASSERT_EQ(Drukuj(9), 1);
  EXPECT_NE(slad.find(" 8268x11693"), std::string::npos);
  EXPECT_EQ(Kody(), (std::vector<std::string>{"23", "8"}));
  EXPECT_EQ(Komunikaty(pionowo), std::vector<std::string>{kInneStawkiZakupu});
}

}  // namespace
}  // namespace kv
