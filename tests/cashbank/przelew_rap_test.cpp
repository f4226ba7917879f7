// The bank transfer form printed from the demo database through the VN dispatcher (reports 112 and
// 117): the sides by signature and payer kind, the accounts (the virtual one, the words line), the
// names and titles cut to the form's lines, the pre-printed form's digit boxes and stub spacing,
// the margins, the refusals, and the recipients of the mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cashbank/przelew_rap.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/units.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;

// The demo transfers (db/demo/transfer_demo.cpp).
constexpr double kPW = 1120001, kBWTytul140 = 1120002, kBWUrzad = 1120003, kBWPracownik = 1120004, kPO = 1120005,
                 kBPWirt = 1120006, kBP = 1120007, kNazwa42 = 1120008, kNazwa43 = 1120009, kNazwa60 = 1120010,
                 kNazwa99 = 1120011, kNiemiecki = 1120012, kObcyRachunek = 1120013, kBezAdresu = 1120014;
constexpr double kBezAdresuKontrahent = 1120005;  // the contractor of kNazwa99: no address

using Klucze = std::map<std::string, std::string>;

const Klucze kPapier = {{"DrukujNaOryginale", "0"}, {"Margines górny", "10"}, {"Margines boczny", "5"}};
const Klucze kBlankiet = {{"DrukujNaOryginale", "1"}, {"RachunkiwKratkach", "1"}, {"OdstepOdcinkow", "-3"},
                          {"Margines górny", "5"}, {"Margines boczny", "-2"}};

int Mm(double mm) { return report::MillimetresToThousandths(mm); }

// An account as the form groups it: two digits, then groups of four.
std::string Grupy(const std::string& cyfry) {
  std::string out = cyfry.substr(0, 2);
  for (std::size_t i = 2; i < cyfry.size(); i += 4) out += " " + cyfry.substr(i, 4);
  return out;
}

class Przelew : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.EMAILADRESS = "";
  }
  void TearDown() override {
    sulrun::ForgetVariant();
    PRL.ID_STRING = "";
    PrintoutTest::TearDown();
  }
  int Drukuj(double id, const std::string& sygnatura, const Klucze& klucze = kPapier, double raport = 112) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    Wyczysc();
    PRL.ID_STRING = sygnatura;
    EXECVNRAP(raport, id, 0);
    return kelda::GLOBALRESPONSE;
  }
  // The texts of a control on stub 1 or 2 (the band printed first or second), in print order.
  std::vector<std::string> Teksty(const std::string& etykieta, int odcinek = 1) const {
    std::vector<std::string> out;
    int pasmo = 0;
    std::size_t b = 0;
    for (std::size_t e; (e = slad.find('\n', b)) != std::string::npos; b = e + 1) {
      const std::string l = slad.substr(b, e - b);
      if (l.find("pasmo DETAIL") != std::string::npos) ++pasmo;
      if (pasmo != odcinek || l.find("tekst " + etykieta + " ") == std::string::npos) continue;
      const auto q = l.find('"');
      out.push_back(l.substr(q + 1, l.rfind('"') - q - 1));
    }
    return out;
  }
  std::string Tekst(const std::string& etykieta, int odcinek = 1) const {
    const auto t = Teksty(etykieta, odcinek);
    std::string out;
    for (const auto& s : t) out += (out.empty() ? "" : " ") + s;
    return out;
  }
  // The items of the page printed by a control.
  std::vector<report::Item> Elementy(const std::string& etykieta) const {
    std::vector<report::Item> out;
    if (strony.empty()) return out;
    const report::Page p = strony.pages().front();
    for (const auto& it : p.items)
      if (strony.label(it.label) == etykieta) out.push_back(it);
    return out;
  }
  // The one-character controls of the digit boxes: texts of 5 × 5 mm, by their top.
  std::map<int, std::vector<report::Item>> Kratki() const {
    std::map<int, std::vector<report::Item>> out;
    if (strony.empty()) return out;
    const report::Page p = strony.pages().front();
    for (const auto& it : p.items)
      if (it.kind == report::ItemKind::Text && it.w == Mm(5) && it.h == Mm(5)) out[it.y].push_back(it);
    return out;
  }
  static std::string RachunekFirmy(int id) {
    return Grupy(Value("select LK + NUMER_RACHUNKU from RACHUNEK_FIRMY where ID_RACHUNKU = " + std::to_string(id)));
  }
};

TEST_F(Przelew, BothStubsOfATransferToAContractor) {
  automation::Script script;
  GLO.EMAILADRESS = "ktos@example.pl";
  EXPECT_EQ(Drukuj(kPW, "PW"), 1);
  const std::string numer = Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = 1120001");
  EXPECT_EQ(Teksty("STRING1", 1), std::vector<std::string>{"Dowód/pokwitowanie dla odbiorcy"});
  EXPECT_EQ(Teksty("STRING1", 2), std::vector<std::string>{"Dowód/pokwitowanie dla zleceniodawcy"});
  for (int odcinek : {1, 2}) {
    EXPECT_EQ(Tekst("NAZWA_DOBRO", odcinek), "Zakład Elektromontażowy Nowak Sp. z o.o.");
    EXPECT_EQ(Tekst("NAZWA_CIEZAR_BIS", odcinek), "Wolt-Pol");
    EXPECT_EQ(Tekst("KWOTA", odcinek), "12 345,67");
    EXPECT_EQ(Tekst("KWOTA_BIS", odcinek), "12 345,67");
  }
  EXPECT_NE(slad.find("\"P L N\""), std::string::npos);
  EXPECT_NE(slad.find("\"Polecenie przelewu / wpłata gotówkowa\" w górę"), std::string::npos);
  EXPECT_EQ(Tekst("ADRES_DOBRO"), "60-166 Poznań");
  EXPECT_EQ(Tekst("ADRES_DOBRO1"), "ul. Grunwaldzka 104");
  EXPECT_EQ(Tekst("ADRES_CIEZAR"), "62-300 Września");
  EXPECT_EQ(Tekst("ADRES_CIEZAR1"), "ul. Przemysłowa 12/3");
  EXPECT_EQ(Tekst("DOKF:DATA"), "03.06.2024");
  // The title in its two lines: 59 characters, then the rest.
  EXPECT_EQ(Tekst("TYTULEM1"), "Zapłata za faktury FV 118/05/2024 i FV 131/05/2024, dostawa");
  EXPECT_EQ(Tekst("TYTULEM2"), " przewodów.");  // from the 60th character, as it stands
  // The job, the PDF and the mail are named by the document's number.
  EXPECT_EQ(strony.title(), numer);
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "PW_1_06_2024");
  EXPECT_EQ(GLO.SUBJECT.clip(), numer);
  EXPECT_EQ(GLO.NUMERSTOPKI.clip(), numer);
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "ksiegowosc@elektromontaz-nowak.example.pl");
  // On plain paper the form's own drawing prints; a run prints nothing else.
  EXPECT_NE(slad.find("ramka GRAFIKA:"), std::string::npos);
  EXPECT_EQ(strony.size(), 1u);
  EXPECT_TRUE(script.Failures().empty());
}

// Who stands on which side, whose bank and which account, and who gets the mail, by the signature
// the caller gives and the document's payer kind.
TEST_F(Przelew, SidesAccountsAndMailBySignatureAndPayerKind) {
  const std::string wirtualny = Grupy(Value("select dbo.VN_Func_RachunekWirtualnyKontr(1120007, 4)"));
  ASSERT_EQ(wirtualny.size(), 32u);
  const std::string firma = RachunekFirmy(1), rachunekWirt = RachunekFirmy(4);
  const std::string urzad = Grupy(Value("select LK + NUMER_RACHUNKU from RACHUNEK_URZEDU where ID_URZEDU = 1"));
  const std::string pracownik = Grupy(Value("select LK + NUMER_RACHUNKU from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA = 2"));
  struct Case {
    double id;
    std::string sygnatura;
    double raport;
    std::string dobro, bank, numerDobro, ciezar, numerCiezar, email;
  };
  const std::vector<Case> cases = {
      {kPW, "PW", 112, "Zakład Elektromontażowy Nowak Sp. z o.o.", "Bank Wielkopolski S.A.",
       "55 1020 5558 1111 1847 3625 0001", "Wolt-Pol", firma, "ksiegowosc@elektromontaz-nowak.example.pl"},
      // The same document as a received transfer: the company receives, with its own bank.
      {kPW, "BP", 117, "Wolt-Pol", "Bank Pomorski S.A.", firma, "Zakład Elektromontażowy Nowak Sp. z o.o.",
       "55 1020 5558 1111 1847 3625 0001", "ksiegowosc@elektromontaz-nowak.example.pl"},
      {kPO, "PO", 112, "Wolt-Pol", "Bank Pomorski S.A.", firma, "Instalbud Kraków Sp. z o.o.",
       "86 1140 2004 0000 3902 1234 0007", "rozrachunki@instalbud.example.pl"},
      // A contractor paying through the account of virtual accounts pays into its own one...
      {kBPWirt, "BP", 117, "Wolt-Pol", "Bank Pomorski S.A.", wirtualny, "Instalbud Kraków Sp. z o.o.",
       "86 1140 2004 0000 3902 1234 0007", "rozrachunki@instalbud.example.pl"},
      // ... a payment of the company from that account never asks for one.
      {kBPWirt, "BW", 112, "Instalbud Kraków Sp. z o.o.", "Bank Mazowiecki S.A.", "86 1140 2004 0000 3902 1234 0007",
       "Wolt-Pol", rachunekWirt, "rozrachunki@instalbud.example.pl"},
      {kBP, "BP", 117, "Wolt-Pol", "Bank Pomorski S.A.", firma, "Instalbud Kraków Sp. z o.o.",
       "86 1140 2004 0000 3902 1234 0007", "rozrachunki@instalbud.example.pl"},
      // An office and an employee: their own account records; no contractor gets their mail.
      {kBWUrzad, "BW", 112, "Urząd Skarbowy Poznań-Wilda", "Bank Pomorski S.A.", urzad, "Wolt-Pol", firma, ""},
      {kBWPracownik, "BW", 112, "Katarzyna Wiśniewska", "Bank Pomorski S.A.", pracownik, "Wolt-Pol", firma, ""},
      // An account missing from the contractor's accounts: no check digits, no bank.
      {kObcyRachunek, "PW", 112, "Kabel-Serwis Jan Wiśniewski", "", "12 4012 3410 0000 0000 1199 99", "Wolt-Pol", firma,
       "kabel-serwis@example.pl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RealToText(c.id) + " " + c.sygnatura);
    automation::Script script;
    GLO.EMAILADRESS = "poprzedni@example.pl";
    ADRESYDW = "kopia@example.pl";
    ASSERT_EQ(Drukuj(c.id, c.sygnatura, kPapier, c.raport), 1);
    EXPECT_EQ(Tekst("NAZWA_DOBRO"), c.dobro);
    EXPECT_EQ(Tekst("NAZWA_DOBRO_BIS"), c.dobro);
    EXPECT_EQ(Tekst("BANK_DOBRO"), c.bank);
    EXPECT_EQ(Tekst("NUMER_DOBRO"), c.numerDobro);
    EXPECT_EQ(Tekst("NUMER_DOBRO_X"), c.numerDobro);
    EXPECT_EQ(Tekst("NAZWA_CIEZAR"), c.ciezar);
    EXPECT_EQ(Tekst("NUMER_CIEZAR"), c.numerCiezar);
    EXPECT_EQ(Tekst("NUMER_CIEZAR_X"), c.numerCiezar);
    EXPECT_EQ(GLO.EMAILADRESS.clip(), c.email);
    if (c.email.empty()) {
      EXPECT_EQ(ADRESYDW.clip(), "");
    }
  }
}

TEST_F(Przelew, AnEmployeeWithoutAnAddressOnTheDayPrintsBlankLines) {
  automation::Script script;
  EXPECT_EQ(Drukuj(kBezAdresu, "BW"), 1);
  EXPECT_EQ(Tekst("NAZWA_DOBRO"), "Marta Zawadzka");
  EXPECT_EQ(Tekst("ADRES_DOBRO"), "");
  EXPECT_EQ(Tekst("ADRES_DOBRO1"), "");
  EXPECT_EQ(Tekst("ADRES_DOBRO_BIS"), "");
  // Her account record is found all the same.
  EXPECT_EQ(Tekst("BANK_DOBRO"), "Bank Pomorski S.A.");
  // An address starting on the document's day is valid on it.
  Db().execute("update ADRESY_PRACOWNIKA set DATA_OD = (select DATA from DOKUMENT_FINANSOWY where "
               "ID_DOKUMENTU_FINANSOWEGO = 1120014) where ID_ADRESU = 1120001");
  EXPECT_EQ(Drukuj(kBezAdresu, "BW"), 1);
  Db().execute("update ADRESY_PRACOWNIKA set DATA_OD = DATA_OD + 11 where ID_ADRESU = 1120001");
  EXPECT_EQ(Tekst("ADRES_DOBRO"), "62-300 Września");
  EXPECT_EQ(Tekst("ADRES_DOBRO1"), "ul. Słowackiego 9/2");
  EXPECT_TRUE(script.Failures().empty());
}

// The ordering party's line holds the amount in words only for a received transfer.
TEST_F(Przelew, TheAmountInWordsAndTheFillCharacters) {
  struct Case {
    double id;
    std::string sygnatura;
    std::string konto, kwota;
  };
  const std::string slownie = "jeden dwa trzy cztery pięć sześć siedem 89/100";
  for (const auto& c : {Case{kBPWirt, "BP", slownie, "=====1 234 567,89"},
                        Case{kPW, "PW", RachunekFirmy(1), "=====12 345,67"}}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(c.id, c.sygnatura, {{"DrukujKontoZlec", "1"}, {"ZnakiWypelnienia", "1"}}, 117), 1);
    EXPECT_EQ(Tekst("NUMER_CIEZAR"), c.konto) << c.sygnatura;
    EXPECT_EQ(Tekst("NUMER_CIEZAR_X"), c.konto) << c.sygnatura;
    EXPECT_EQ(Tekst("KWOTA"), c.kwota) << c.sygnatura;
    EXPECT_EQ(Tekst("KWOTA_BIS"), c.kwota) << c.sygnatura;
  }
}

// A name longer than the order part's line goes on in its continuation boxes when the address
// lines are blank; the receipt part shows the whole name.
TEST_F(Przelew, NamesSplitOverTheOrderPartsLines) {
  const std::string bylo = Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 1120005");
  auto nazwa = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; s.size() < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
  };
  struct Case {
    std::size_t dlugosc;
    bool ostrzezenie;
    std::size_t lewa, prawa;  // characters in the continuation boxes
  };
  for (const auto& c : {Case{59, false, 0, 0}, Case{60, true, 1, 0}, Case{85, true, 26, 0}, Case{86, true, 26, 1},
                        Case{99, true, 26, 14}, Case{130, true, 26, 14}}) {
    SCOPED_TRACE(c.dlugosc);
    automation::Script script;
    const std::string pelna = nazwa(c.dlugosc);
    Db().execute("update KONTRAHENT set NAZWA_PELNA = '" + pelna + "' where ID_KONTRAHENTA = 1120005");
    ASSERT_EQ(Drukuj(kNazwa99, "PW"), 1);
    const std::string zachowana = pelna.substr(0, 99);
    EXPECT_EQ(Tekst("NAZWA_DOBRO_BIS"), zachowana.substr(0, 59));
    EXPECT_EQ(Tekst("ADRES_DOBRO_BIS"), c.lewa ? zachowana.substr(59, c.lewa) : "");
    EXPECT_EQ(Tekst("ADRES_DOBRO1_BIS"), c.prawa ? zachowana.substr(85, c.prawa) : "");
    // The receipt part: the name as kept, over its lines.
    std::string paragon;
    for (const auto& l : Teksty("NAZWA_DOBRO")) paragon += l;
    EXPECT_EQ(paragon, zachowana);
    const auto komunikaty = Komunikaty(script);
    EXPECT_EQ(komunikaty.size(), c.ostrzezenie ? 1u : 0u);
    if (c.ostrzezenie && !komunikaty.empty()) {
      EXPECT_EQ(komunikaty[0], "Nazwa odbiorcy jest zbyt długa i nie mieści się na wydruku.\nNazwa ulegnie skróceniu!");
    }
  }
  Db().execute("update KONTRAHENT set NAZWA_PELNA = '" + bylo + "' where ID_KONTRAHENTA = 1120005");
  // With an address, the continuation line holds the address; the ordering party is warned about
  // in its own words.
  automation::Script script;
  ASSERT_EQ(Drukuj(kNazwa60, "PO"), 1);
  EXPECT_EQ(Tekst("NAZWA_CIEZAR_BIS"), "Spółdzielnia Pracy Instalatorów Elektryków „Iskra” w Leszni");
  EXPECT_EQ(Tekst("ADRES_CIEZAR_BIS"), "64-100 Leszno");
  EXPECT_EQ(Tekst("ADRES_CIEZAR1_BIS"), "ul. Słowiańska 55");
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{
                                    "Nazwa zlecającego jest zbyt długa i nie mieści się na wydruku.\nNazwa ulegnie "
                                    "skróceniu!"});
}

TEST_F(Przelew, ATitleBeyondBothLinesIsSaidToBeCut) {
  struct Case {
    double id;
    std::size_t drugi;
    bool ostrzezenie;
  };
  for (const auto& c : {Case{kPW, 11, false}, Case{kBWTytul140, 63, true}}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(c.id, c.id == kPW ? "PW" : "BW"), 1);
    EXPECT_EQ(utf8::Length(Tekst("TYTULEM1")), 59u);
    EXPECT_EQ(utf8::Length(Tekst("TYTULEM2")), c.drugi);
    EXPECT_EQ(Komunikaty(script), c.ostrzezenie ? std::vector<std::string>{"Tytuł przelewu jest zbyt długi i nie mieści "
                                                                           "się na wydruku.\nTytuł ulegnie skróceniu!"}
                                                : std::vector<std::string>{});
  }
}

// On the bank's form the names print smaller from 43 characters on either side.
TEST_F(Przelew, OnThePrePrintedFormLongNamesPrintSmaller) {
  for (const auto& [id, rozmiar] : {std::pair{kNazwa42, 8.0}, std::pair{kNazwa43, 6.0}}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(id, "PW", kBlankiet), 1);
    for (const char* pole : {"NAZWA_DOBRO", "NAZWA_CIEZAR"}) {
      const auto e = Elementy(pole);
      ASSERT_FALSE(e.empty()) << pole;
      EXPECT_EQ(strony.font(e[0].font).size, rozmiar) << pole << " " << RealToText(id);
    }
  }
  // On plain paper the size stays.
  automation::Script script;
  ASSERT_EQ(Drukuj(kNazwa43, "PW", kPapier), 1);
  EXPECT_EQ(strony.font(Elementy("NAZWA_CIEZAR")[0].font).size, 8.0);
}

TEST_F(Przelew, ThePrePrintedFormPrintsTheAccountsDigitByDigit) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kPW, "PW", kBlankiet), 1);
  // No drawing of the form, and the fields of the boxed accounts hidden.
  EXPECT_EQ(slad.find("GRAFIKA"), std::string::npos);
  EXPECT_TRUE(Teksty("NUMER_DOBRO_X").empty());
  EXPECT_TRUE(Teksty("NUMER_CIEZAR_X").empty());
  EXPECT_EQ(Tekst("NUMER_DOBRO"), "55 1020 5558 1111 1847 3625 0001");  // the receipt part keeps its text
  const auto kratki = Kratki();
  // Two accounts on each of the two stubs.
  ASSERT_EQ(kratki.size(), 4u);
  const double przesuniecia[] = {0,  4,    9.5,  14,   18.5,  23,  29,   33.5, 38,    42.5, 48.5,  53,  57.5,
                                 62, 68,   72.5, 77,   81.5,  87.5, 92,  96.5, 101,   107,  111.5, 116, 120.5};
  // The area's left edge is -2 mm, the account fields' 68 mm; the first stub starts 5 mm down.
  const int x0 = Mm(-2) + Mm(68);
  const std::vector<int> gory = {Mm(5) + Mm(23), Mm(5) + Mm(40), Mm(5) + Mm(104) - Mm(3) + Mm(23),
                                 Mm(5) + Mm(104) - Mm(3) + Mm(40)};
  std::vector<int> byly;
  for (const auto& [y, znaki] : kratki) byly.push_back(y);
  EXPECT_EQ(byly, gory);
  const std::string cyfry[] = {"55102055581111184736250001", RachunekFirmy(1)};
  int konto = 0;
  const report::Page p = strony.pages().front();
  for (const auto& [y, znaki] : kratki) {
    ASSERT_EQ(znaki.size(), 26u) << y;
    std::string tekst = cyfry[konto++ % 2];
    tekst.erase(std::remove(tekst.begin(), tekst.end(), ' '), tekst.end());
    for (std::size_t i = 0; i < 26; ++i) {
      EXPECT_EQ(znaki[i].x, x0 + Mm(przesuniecia[i])) << y << " " << i;
      EXPECT_EQ(p.textOf(znaki[i]), tekst.substr(i, 1)) << y << " " << i;
      EXPECT_EQ(strony.font(znaki[i].font).family, "Courier New");
      EXPECT_EQ(strony.font(znaki[i].font).charset, 238);
    }
    // Half millimetres land where they are: the third digit 9.5 mm right of the field.
    EXPECT_EQ(znaki[2].x - znaki[0].x, 374);
  }
  // Every control of the second stub is 3 mm higher than the first stub's would be.
  const auto kwoty = Elementy("KWOTA_BIS");
  ASSERT_EQ(kwoty.size(), 2u);
  EXPECT_EQ(kwoty[1].y - kwoty[0].y, Mm(104) - Mm(3));
}

TEST_F(Przelew, AnAccountThatIsNoPolishNumberPrintsAsItsText) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kNiemiecki, "PW", kBlankiet), 1);
  EXPECT_EQ(Tekst("NUMER_DOBRO_X"), "DE 8937 0400 4405 3201 3000");
  // Only the company's account goes into the boxes, on both stubs.
  EXPECT_EQ(Kratki().size(), 2u);
  // The amount in words holds no account: no boxes for it.
  ASSERT_EQ(Drukuj(kBPWirt, "BP", Klucze{{"DrukujNaOryginale", "1"}, {"RachunkiwKratkach", "1"}, {"DrukujKontoZlec", "1"}},
                   117),
            1);
  EXPECT_EQ(Tekst("NUMER_CIEZAR_X"), "jeden dwa trzy cztery pięć sześć siedem 89/100");
  EXPECT_EQ(Kratki().size(), 2u);
}

// The form's place on the page: the margins in millimetres, negative ones kept, a text that is no
// number read as 0; the date left out on request.
TEST_F(Przelew, MarginsDateAndKeysThatAreNoNumbers) {
  struct Case {
    Klucze klucze;
    int x, y;  // of the first stub's caption STRING1, on the page
    bool data;
  };
  for (const auto& c : {Case{kPapier, Mm(5) + Mm(1), Mm(10) + Mm(3), true},
                        Case{{{"Margines górny", "abc"}, {"Margines boczny", "-7"}, {"UkryjDate", "1"}}, Mm(-7) + Mm(1),
                             Mm(3), false}}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(kPW, "PW", c.klucze), 1);
    const auto e = Elementy("STRING1");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].x, c.x);
    EXPECT_EQ(e[0].y, c.y);
    EXPECT_EQ(!Teksty("DOKF:DATA").empty(), c.data);
  }
}

// What a run changes in the layout (boxes, sizes, the shift, the caption) is gone at the next run.
TEST_F(Przelew, EveryRunStartsFromTheLayoutAsDefined) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kNazwa43, "PW", kBlankiet), 1);
  const std::string pierwszy = slad;
  ASSERT_EQ(Drukuj(kNazwa43, "PW", kBlankiet), 1);
  EXPECT_EQ(slad, pierwszy);
  ASSERT_EQ(Drukuj(kNazwa43, "PW", Klucze{{"DrukujNaOryginale", "0"}, {"OdstepOdcinkow", "-3"}}), 1);
  EXPECT_TRUE(Kratki().empty());
  EXPECT_EQ(Teksty("STRING1", 1), std::vector<std::string>{"Dowód/pokwitowanie dla odbiorcy"});
  EXPECT_EQ(strony.font(Elementy("NAZWA_CIEZAR")[0].font).size, 8.0);
  // Without the pre-printed form the spacing does not apply.
  const auto kwoty = Elementy("KWOTA_BIS");
  ASSERT_EQ(kwoty.size(), 2u);
  EXPECT_EQ(kwoty[1].y - kwoty[0].y, Mm(104));
}

// A payer that is no contractor: one gone from the contractors, or of no known kind, leaves its
// side blank and gets no mail; the rest of the form prints. A statement that fails while the payer
// is read ends the run before anything prints, and locks nothing.
TEST_F(Przelew, APayerThatIsNoContractor) {
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  for (const std::string zmiana : {"ID_PLATNIKA = 999999", "TYP_PLATNIKA = 'x'"}) {
    SCOPED_TRACE(zmiana);
    automation::Script script;
    Db().execute("update DOKUMENT_FINANSOWY set " + zmiana + " where ID_DOKUMENTU_FINANSOWEGO = 1120001");
    GLO.EMAILADRESS = "poprzedni@example.pl";
    EXPECT_EQ(Drukuj(kPW, "PW"), 1);
    Db().execute("update DOKUMENT_FINANSOWY set ID_PLATNIKA = 1120001, TYP_PLATNIKA = 'k', DOK_ZABLOKOWANY = 0 "
                 "where ID_DOKUMENTU_FINANSOWEGO = 1120001");
    for (const char* pole : {"NAZWA_DOBRO", "NAZWA_DOBRO_BIS", "ADRES_DOBRO", "BANK_DOBRO", "NUMER_DOBRO", "NUMER_DOBRO_X"})
      EXPECT_EQ(Tekst(pole), "") << pole;
    EXPECT_EQ(Tekst("NAZWA_CIEZAR"), "Wolt-Pol");
    EXPECT_EQ(Tekst("KWOTA"), "12 345,67");
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
    EXPECT_TRUE(Komunikaty(script).empty());
  }
  {
    automation::Script script;
    Db().executeNative("alter table ADRESY_PRACOWNIKA rename to ADRESY_PRACOWNIKA_ODLOZONE");
    Sent();
    const int wynik = Drukuj(kBWPracownik, "BW");
    Db().executeNative("alter table ADRESY_PRACOWNIKA_ODLOZONE rename to ADRESY_PRACOWNIKA");
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(strony.empty());
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(Sent("update dokument_finansowy").empty());
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NE(k[0].find("Błąd odczytu danych wydruku"), std::string::npos) << k[0];
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "");
  automation::Script script;
  EXPECT_EQ(Drukuj(kBWPracownik, "BW"), 1);
  EXPECT_EQ(Tekst("ADRES_DOBRO"), "62-300 Września");
}

// The account as the document holds it, with and without the IBAN form: a number whose check digits
// are wrong, or that is short or holds a letter, prints as it stands, grouped as far as it goes,
// and never goes into the boxes.
TEST_F(Przelew, AccountsThatAreNoValidNumber) {
  const std::string firma = RachunekFirmy(1);
  struct Case {
    std::string numer;  // NUMER_RACHUNKU of a document without the partner's account record
    std::string iban;
    std::string drukowany;
    std::size_t kratki;  // digit box rows on the pre-printed form: the company's on each stub, and this one's
  };
  const std::vector<Case> cases = {
      // No check digits kept: the IBAN form gives them, the plain form prints what there is.
      {"124012341000000000119999", "0", "12 4012 3410 0000 0000 1199 99", 2},
      {"124012341000000000119999", "1", "39 1240 1234 1000 0000 0011 9999", 4},
      // Check digits that do not check: as it stands, in either form.
      {"99102055581111184736250001", "1", "99 1020 5558 1111 1847 3625 0001", 4},
      {"99102055581111184736250001", "0", "99 1020 5558 1111 1847 3625 0001", 4},
      {"12345", "1", "12 345", 2},
      {"PL12 1020 5558", "0", "PL 1210 2055 58", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numer + " IBAN " + c.iban);
    Db().execute("update DOKUMENT_FINANSOWY set NUMER_RACHUNKU = '" + c.numer +
                 "' where ID_DOKUMENTU_FINANSOWEGO = 1120013");
    automation::Script script;
    ASSERT_EQ(Drukuj(kObcyRachunek, "PW", {{"IBAN", c.iban}}), 1);
    EXPECT_EQ(Tekst("NUMER_DOBRO"), c.drukowany);
    EXPECT_EQ(Tekst("NUMER_DOBRO_X"), c.drukowany);
    EXPECT_EQ(Tekst("BANK_DOBRO"), "");
    Klucze blankiet = kBlankiet;
    blankiet["IBAN"] = c.iban;
    ASSERT_EQ(Drukuj(kObcyRachunek, "PW", blankiet), 1);
    EXPECT_EQ(Kratki().size(), c.kratki);
    EXPECT_EQ(Tekst("NUMER_CIEZAR"), firma);
    EXPECT_TRUE(script.Failures().empty());
  }
  Db().execute("update DOKUMENT_FINANSOWY set NUMER_RACHUNKU = '124012341000000000119999' where "
               "ID_DOKUMENTU_FINANSOWEGO = 1120013");
}

// A document without an amount prints nought, in figures and in words.
TEST_F(Przelew, ADocumentWithoutAnAmount) {
  const std::string kwota = Value("select KWOTA from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = 1120007");
  Db().execute("update DOKUMENT_FINANSOWY set KWOTA = 0 where ID_DOKUMENTU_FINANSOWEGO = 1120007");
  automation::Script script;
  ASSERT_EQ(Drukuj(kBP, "BP", {{"DrukujKontoZlec", "1"}, {"ZnakiWypelnienia", "1"}}, 117), 1);
  EXPECT_EQ(Tekst("KWOTA"), "=====0,00");
  EXPECT_EQ(Tekst("KWOTA_BIS"), "=====0,00");
  EXPECT_EQ(Tekst("NUMER_CIEZAR"), "zero 00/100");
  Db().execute("update DOKUMENT_FINANSOWY set KWOTA = " + kwota + " where ID_DOKUMENTU_FINANSOWEGO = 1120007");
}

// Another signature prints nothing and is said, whatever an earlier run left in GLOBALRESPONSE,
// and its document stays unlocked; so does an id of no document.
TEST_F(Przelew, RefusedSignaturesAndMissingDocumentsPrintAndLockNothing) {
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  for (const std::string sygnatura : {"", "KP", "pw", "K"}) {
    SCOPED_TRACE(sygnatura);
    automation::Script script;
    kelda::GLOBALRESPONSE = 1;
    Sent();
    EXPECT_EQ(Drukuj(kPW, sygnatura), 2);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(Sent("update dokument_finansowy").empty());
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Nie można wydrukować polecenia przelewu dla dokumentu o "
                                                           "sygnaturze „" + sygnatura +
                                                           "”.\nPolecenie przelewu drukuje się dla dokumentów PW, BW, "
                                                           "PO i BP."});
  }
  {
    automation::Script script;
    Sent();
    EXPECT_EQ(Drukuj(999999, "PW"), 2);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(Sent("update dokument_finansowy").empty());
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Brak danych do wydruku."});
  }
  // A printed one is locked.
  automation::Script script;
  Sent();
  EXPECT_EQ(Drukuj(kPW, "PW"), 1);
  EXPECT_EQ(Sent("update dokument_finansowy").size(), 1u);
  Db().execute("update DOKUMENT_FINANSOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_FINANSOWEGO = 1120001");
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "");
}

}  // namespace
}  // namespace kv
