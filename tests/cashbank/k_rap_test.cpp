// The compensation note printed from the demo database through the VN dispatcher: the traces of
// the demo notes (both lists, their totals, the remaining amount and its side, the currency), the
// side of a settlement on either sign convention, empty lists, the payer kinds, the heading and the
// PDF name, remarks, plain text, the documents refused and the lock after a completed print.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "db/demo/compensation_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/printout_test.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using kelda::GLO;
using kvtest::Przytnij;

constexpr double kKom1 = 1130001, kKomEuro = 1130002, kKomZero = 1130003, kKomPracownik = 1130004,
                 kKomUwagi = 1130005, kKomRowne = 1130006;

// The fixture notes of a test: ids from 1139001, removed after each test.
constexpr long long kFixtura = 1139001;

Decimal Kwota(const std::string& tekst) {
  std::string t;
  for (char c : tekst)
    if (c != ' ') t += c == ',' ? '.' : c;
  return Decimal::Parse(t).value_or(Decimal(-999999));
}

// One printed text of the trace: its band, control and text.
struct Tekst {
  std::string pasmo, etykieta, tekst;
};

// A list of the note as printed: its caption (when printed), the settlements' numbers, their
// remaining amounts, and the "Razem:" total.
struct Lista {
  std::string podpis;
  bool naglowki = false;
  std::vector<std::string> numery, pozostalo;
  std::string razem;
};

class NotaKompensacyjna : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.ILOSCKOPII = 1;
    GLO.EMAILRAPORT = 0;
    PDFG.Wyczysc();
  }
  void TearDown() override {
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.ID_FIRMY = 1;
    sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "");
    Db().execute("delete from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO >= 1139000 and "
                 "ID_DOKUMENTU_FINANSOWEGO < 1140000");
    Db().execute("delete from ROZRACHUNEK where ID_ROZRACHUNKU >= 1139000 and ID_ROZRACHUNKU < 1140000");
    Db().execute("delete from INTER_FIN_ROZRACH where ID_POZYCJI >= 1139000 and ID_POZYCJI < 1140000");
    Db().execute("update DOKUMENT_FINANSOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_FINANSOWEGO >= 1130000 and "
                 "ID_DOKUMENTU_FINANSOWEGO < 1140000");
    PrintoutTest::TearDown();
  }

  int Drukuj(double id) {
    Wyczysc();
    EXECVNRAP(113, id, 0);
    return kelda::GLOBALRESPONSE;
  }

  // The trace's texts in order, with their bands.
  std::vector<Tekst> Wszystkie() const {
    std::vector<Tekst> out;
    std::string pasmo;
    std::size_t b = 0;
    for (std::size_t e; (e = slad.find('\n', b)) != std::string::npos; b = e + 1) {
      const std::string l = slad.substr(b, e - b);
      if (l.rfind("  pasmo ", 0) == 0) {
        pasmo = l.substr(8, l.find(' ', 8) - 8);
      } else if (l.rfind("    tekst ", 0) == 0) {
        const std::string etykieta = l.substr(10, l.find(' ', 10) - 10);
        const auto q = l.find('"');
        out.push_back({pasmo, etykieta, Przytnij(l.substr(q + 1, l.rfind('"') - q - 1))});
      }
    }
    return out;
  }
  std::vector<std::string> Teksty(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& t : Wszystkie())
      if (t.etykieta == etykieta) out.push_back(t.tekst);
    return out;
  }
  std::string Jeden(const std::string& etykieta) const {
    const auto t = Teksty(etykieta);
    return t.size() == 1 ? t[0] : "(" + std::to_string(t.size()) + " razy)";
  }
  // The lists as printed: a list ends with its "Razem:".
  std::vector<Lista> Listy() const {
    std::vector<Lista> out;
    Lista l;
    for (const auto& t : Wszystkie()) {
      if (t.etykieta == "NAGLOWEK_BREAK") l.podpis = t.tekst;
      if (t.pasmo == "DETTAB") l.naglowki = true;
      if (t.etykieta == "VAX:P1") l.numery.push_back(t.tekst);
      if (t.etykieta == "VAX:P4") l.pozostalo.push_back(t.tekst);
      if (t.etykieta == "TEMP_POZ") {
        l.razem = t.tekst;
        out.push_back(l);
        l = {};
      }
    }
    return out;
  }
  bool Pasmo(const std::string& nazwa) const { return slad.find("  pasmo " + nazwa + " ") != std::string::npos; }
  std::string Zablokowany(double id) {
    return Value("select DOK_ZABLOKOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " + RealToText(id));
  }

  // A fixture note of `payer` with settlements (kind, number, value, remaining after the offset,
  // offset), in the base currency.
  struct Rozrachunek {
    std::string rodzaj, numer, wartosc, pozostalo, kwota;
  };
  double Nota(const std::string& numer, const std::string& typPlatnika, double platnik,
              const std::vector<Rozrachunek>& rozrachunki) {
    const long long id = kFixtura + nastepna_++;
    Db().execute("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, "
                 "TYP_PLATNIKA, ID_PLATNIKA, KWOTA, SYM_WAL, KURS_WAL, KIERUNEK) values (" + std::to_string(id) +
                 ", 1, (select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA = 'K'), '" + numer +
                 "', 81624, '" + typPlatnika + "', " + RealToText(platnik) + ", 0, '', 1, 'k')");
    for (const auto& r : rozrachunki) {
      const std::string roz = std::to_string(kFixtura + nastepnyRozrachunek_++);
      Db().execute("insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, RODZAJ, NUMER, DATA_WYSTAWIENIA, "
                   "TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, WARTOSC_BRUTTO) values (" + roz + ", 1, '', '" +
                   r.rodzaj + "', '" + r.numer + "', 81544, 81574, '" + typPlatnika + "', " + RealToText(platnik) +
                   ", " + r.wartosc + ")");
      Db().execute("insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA, "
                   "K_POZOSTALO) values (" + roz + ", " + std::to_string(id) + ", " + roz + ", " + r.kwota + ", " +
                   r.pozostalo + ")");
    }
    return static_cast<double>(id);
  }

 private:
  long long nastepna_ = 0, nastepnyRozrachunek_ = 0;
};

// Every demo note: its amount, both lists with their totals, the remaining amount and its side.
TEST_F(NotaKompensacyjna, TheDemoNotes) {
  struct Case {
    double id;
    std::string numer, kwota, waluta;
    std::vector<std::string> naleznosci, zobowiazania;
    std::string razemNaleznosci, razemZobowiazan, napis, roznica;
  };
  const std::string naleznosc = "Pozostała do rozliczenia kwota (należność) :";
  const std::string zobowiazanie = "Pozostała do rozliczenia kwota (zobowiązanie) :";
  const Case cases[] = {
      {kKom1, "KOM/1/2024", "5 500,00", "", {"FV 214/11/2023", "FV 38/12/2023", "FV 61/12/2023"},
       {"FS/2024/0117", "FS/2024/0342"}, "1 880,00", "773,00", naleznosc, "1 107,00"},
      {kKomEuro, "KOM/2/2024", "2 100,00", "EUR", {"FV 17/10/2023 EXP", "FV 42/11/2023 EXP"}, {"RE-2024-0512"},
       "1 250,00", "0,00", naleznosc, "1 250,00"},
      // A settlement of value 0 (FV 118/10/2023) is in neither list.
      {kKomZero, "KOM/3/2024", "2 500,00", "", {"FV 102/10/2023"}, {"F/HT/2024/051"}, "1 000,00", "1 200,00",
       zobowiazanie, "-200,00"},
      {kKomPracownik, "KOM/4/2024", "1 236,40", "", {"Zaliczka 12/2024"}, {"Delegacja 7/2024"}, "263,60", "0,00",
       naleznosc, "263,60"},
      {kKomUwagi, "KOM/5/2024", "860,10", "", {"FV 140/12/2023"}, {"KP/24/00981"}, "0,00", "1 157,10", zobowiazanie,
       "-1 157,10"},
      {kKomRowne, "KOM/6/2024", "3 690,00", "", {"FV 150/12/2023"}, {"F/HT/2024/088"}, "1 230,00", "1 230,00",
       naleznosc, "0,00"},
  };
  ASSERT_EQ(productdb::DemoCompensationNotes().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numer);
    automation::Script script;
    ASSERT_EQ(Drukuj(c.id), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("NAGLOWEK"), "Kompensata rozrachunków nr: " + c.numer);
    EXPECT_EQ(Jeden("KWOTA"), c.kwota);
    EXPECT_EQ(Teksty("DOKF:SYM_WAL"), c.waluta.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.waluta});
    const auto listy = Listy();
    ASSERT_EQ(listy.size(), 2u);
    EXPECT_EQ(listy[0].podpis, "Należności");
    EXPECT_EQ(listy[1].podpis, "Zobowiązania");
    EXPECT_EQ(listy[0].numery, c.naleznosci);
    EXPECT_EQ(listy[1].numery, c.zobowiazania);
    EXPECT_EQ(listy[0].razem, c.razemNaleznosci);
    EXPECT_EQ(listy[1].razem, c.razemZobowiazan);
    // Each total is the sum of its printed remaining amounts, the difference theirs.
    for (const auto& l : listy) {
      Decimal suma;
      for (const auto& p : l.pozostalo) suma += Kwota(p);
      EXPECT_EQ(suma, Kwota(l.razem)) << l.podpis;
    }
    EXPECT_EQ(Kwota(c.roznica), Kwota(c.razemNaleznosci) - Kwota(c.razemZobowiazan));
    EXPECT_EQ(Jeden("NAPISPOZOSTALO"), c.napis);
    EXPECT_EQ(Jeden("ROZNICA"), c.roznica);
    EXPECT_EQ(Jeden("DOKF:NUMER"), c.numer);  // the footer
    EXPECT_EQ(Jeden("PROSIMY"), "Prosimy o zgodne księgowanie.");
    EXPECT_EQ(Jeden("PODPIS"), "pieczęć,podpis");
    EXPECT_EQ(Pasmo("DETUWAGI"), c.id == kKomUwagi);
    EXPECT_EQ(GLO.SUBJECT.clip(), "Kompensata rozrachunków nr: " + c.numer);
    EXPECT_EQ(GLO.NUMERSTOPKI.clip(), c.numer);
  }
}

// The amounts of a note in a currency are the currency's, both the offset and the lists; the
// statements name the currency columns.
TEST_F(NotaKompensacyjna, ForeignCurrencyAgainstBaseCurrency) {
  struct Case {
    double id;
    std::vector<std::string> wartosci, kwoty;
    std::string kolumnaWartosci, kolumnaKwoty, kwotaOffsetu;
  };
  for (const auto& c : {Case{kKom1, {"2 460,00", "1 845,00", "3 075,00", "-4 305,00", "-1 968,00"},
                             {"2 460,00", "1 845,00", "1 195,00", "4 305,00", "1 195,00"}, "h.wartosc_brutto)",
                             "sum(i.kwota)", "sum(abs(kwota))"},
                        Case{kKomEuro, {"1 250,00", "2 100,00", "-2 100,00"}, {"1 250,00", "850,00", "2 100,00"},
                             "h.wartosc_brutto_wal)", "sum(i.kwota_wal)", "sum(abs(kwota_wal))"}}) {
    automation::Script script;
    Sent();
    ASSERT_EQ(Drukuj(c.id), 1);
    EXPECT_EQ(Teksty("VAX:P3"), c.wartosci);
    EXPECT_EQ(Teksty("VAX:P7"), c.kwoty);
    std::vector<std::string> listy, kwoty;
    for (const auto& s : Sent()) {
      if (s.rfind("select h.numer", 0) == 0) listy.push_back(s);
      if (s.rfind("select round(", 0) == 0) kwoty.push_back(s);
    }
    ASSERT_EQ(listy.size(), 2u);
    for (const auto& sql : listy) {
      EXPECT_NE(sql.find("case when h.RODZAJ='Z' then -abs(" + c.kolumnaWartosci), std::string::npos) << sql;
      EXPECT_NE(sql.find(c.kolumnaKwoty), std::string::npos) << sql;
    }
    EXPECT_NE(listy[0].find(" end>0"), std::string::npos);
    EXPECT_NE(listy[1].find(" end<0"), std::string::npos);
    ASSERT_EQ(kwoty.size(), 1u);
    EXPECT_NE(kwoty[0].find(c.kwotaOffsetu), std::string::npos) << kwoty[0];
  }
}

// A payable is a liability whether the database keeps it positive (as ROZRACHUNEK_V does) or
// negative; a receivable below zero (a correction of a sale) is one too.
TEST_F(NotaKompensacyjna, TheSideOfASettlementOnEitherSignConvention) {
  const double id = Nota("KOM/90/2024", "k", 1130001,
                         {{"N", "FV 1/T/2023", "500", "100", "400"},
                          {"Z", "FZ 1/T/2024", "300", "0", "300"},
                          {"N", "FVk 1/T/2023", "-100", "0", "100"}});
  std::vector<std::vector<Lista>> wyniki;
  for (const std::string znak : {"", "-"}) {
    SCOPED_TRACE("zobowiązania " + std::string(znak.empty() ? "dodatnie" : "ujemne"));
    Db().execute("update ROZRACHUNEK set WARTOSC_BRUTTO = " + znak + "abs(WARTOSC_BRUTTO) where RODZAJ = 'Z' and "
                 "ID_ROZRACHUNKU >= 1139000");
    automation::Script script;
    ASSERT_EQ(Drukuj(id), 1);
    const auto listy = Listy();
    ASSERT_EQ(listy.size(), 2u);
    EXPECT_EQ(listy[0].numery, std::vector<std::string>{"FV 1/T/2023"});
    EXPECT_EQ(listy[1].numery, (std::vector<std::string>{"FVk 1/T/2023", "FZ 1/T/2024"}));
    EXPECT_EQ(Teksty("VAX:P3"), (std::vector<std::string>{"500,00", "-100,00", "-300,00"}));
    EXPECT_EQ(Jeden("ROZNICA"), "100,00");
  }
}

// A list without rows prints its "Razem:" 0,00, without caption and column heads.
TEST_F(NotaKompensacyjna, EmptyListsPrintTheirTotalOnly) {
  struct Case {
    std::vector<Rozrachunek> rozrachunki;
    std::vector<bool> naglowki;
    std::vector<std::string> razem;
    std::string roznica;
  };
  const Case cases[] = {
      {{{"N", "FV 2/T/2023", "700", "250", "450"}}, {true, false}, {"250,00", "0,00"}, "250,00"},
      {{{"Z", "FZ 2/T/2024", "700", "250", "450"}}, {false, true}, {"0,00", "250,00"}, "-250,00"},
      {{}, {false, false}, {"0,00", "0,00"}, "0,00"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const double id = Nota("KOM/9" + std::to_string(++n) + "/2024", "k", 1130001, c.rozrachunki);
    automation::Script script;
    ASSERT_EQ(Drukuj(id), 1);
    const auto listy = Listy();
    ASSERT_EQ(listy.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(listy[i].naglowki, c.naglowki[i]) << i;
      EXPECT_EQ(listy[i].podpis.empty(), !c.naglowki[i]) << i;
      EXPECT_EQ(listy[i].razem, c.razem[i]) << i;
    }
    EXPECT_EQ(Teksty("RAZEM"), std::vector<std::string>(2, "Razem:"));
    EXPECT_EQ(Jeden("ROZNICA"), c.roznica);
  }
}

// A long list goes on over pages: each page of rows begins with the column heads, and no page ends
// with a caption or column heads without a row under them.
TEST_F(NotaKompensacyjna, ListsOverSeveralPages) {
  std::vector<Rozrachunek> rozrachunki;
  for (int i = 1; i <= 70; ++i) rozrachunki.push_back({i <= 40 ? "N" : "Z", "R " + std::to_string(i), "100", "10", "90"});
  const double id = Nota("KOM/60/2024", "k", 1130001, rozrachunki);
  automation::Script script;
  ASSERT_EQ(Drukuj(id), 1);
  ASSERT_GE(strony.size(), 3u);
  // The bands of each page, in order.
  std::vector<std::vector<std::string>> pasma;
  std::size_t b = 0;
  for (std::size_t e; (e = slad.find('\n', b)) != std::string::npos; b = e + 1) {
    const std::string l = slad.substr(b, e - b);
    if (l.rfind("strona ", 0) == 0) pasma.emplace_back();
    else if (l.rfind("  pasmo ", 0) == 0 && !pasma.empty()) pasma.back().push_back(l.substr(8, l.find(' ', 8) - 8));
  }
  ASSERT_EQ(pasma.size(), strony.size());
  for (std::size_t s = 0; s < pasma.size(); ++s) {
    SCOPED_TRACE(s + 1);
    std::vector<std::string> tresc;
    for (const auto& p : pasma[s])
      if (p != "STOPKA") tresc.push_back(p);
    ASSERT_FALSE(tresc.empty());
    const auto wiersz = std::find(tresc.begin(), tresc.end(), "DETNAL");
    if (wiersz != tresc.end()) EXPECT_EQ(*std::prev(wiersz), "DETTAB");
    EXPECT_NE(tresc.back(), "DETTAB");
    EXPECT_NE(tresc.back(), "DETNAG");
  }
  const auto listy = Listy();
  ASSERT_EQ(listy.size(), 2u);
  EXPECT_EQ(listy[0].numery.size(), 40u);
  EXPECT_EQ(listy[1].numery.size(), 30u);
  EXPECT_EQ(listy[0].razem, "400,00");
  EXPECT_EQ(listy[1].razem, "300,00");
  EXPECT_EQ(Teksty("NAGLOWEK_BREAK"), (std::vector<std::string>{"Należności", "Zobowiązania"}));
}

// The recipient by the payer's kind, and whom the note is mailed to: only a contractor.
TEST_F(NotaKompensacyjna, RecipientAndMailByThePayersKind) {
  struct Case {
    std::string typ;
    double platnik;
    std::vector<std::string> odbiorca;
    std::string mail;
  };
  const Case cases[] = {
      {"k", 1130001, {"Przedsiębiorstwo Instalacyjne INSTAL-BUD Sp. z o.o.", "85-796 Bydgoszcz", "ul. Fordońska 246"},
       "ksiegowosc@instal-bud.example.pl"},
      {"p", 1130001, {"Tomasz Kaczmarek"}, ""},
      {"u", std::stod(Value("select min(ID_URZEDU) from URZEDY")),
       {Value("select NAZWA from URZEDY order by ID_URZEDU"),
        Value("select KOD_POCZTOWY + ' ' + MIEJSCOWOSC from URZEDY order by ID_URZEDU"),
        Value("select ULICA_LOKAL from URZEDY order by ID_URZEDU")},
       ""},
      {"x", 1130001, {}, ""},  // a payer of no kind: the note prints without a recipient
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typ);
    const double id = Nota("KOM/80/2024", c.typ, c.platnik, {{"N", "FV 3/T/2023", "100", "0", "100"}});
    GLO.EMAILADRESS = "ktos@example.pl";
    ADRESYDW = "kopia@example.pl";
    automation::Script script;
    ASSERT_EQ(Drukuj(id), 1);
    EXPECT_EQ(Teksty("NAZWA_PLATNIK"), c.odbiorca);
    EXPECT_EQ(GLO.EMAILADRESS.clip(), c.mail);
    if (c.typ != "k") EXPECT_EQ(ADRESYDW.clip(), "");
    Db().execute("delete from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " + RealToText(id));
  }
  // The issuer: the company, its street and postal line on the note's day, its NIP.
  EXPECT_EQ(Teksty("NAZWA_FIRMY").back(), "NIP:" + Value("select NIP from FIRMA where ID_FIRMY = 1"));
  EXPECT_EQ(Teksty("NAZWA_FIRMY")[Teksty("NAZWA_FIRMY").size() - 2], "62-300 Września");
}

// A long number: the heading, the subject and the PDF name keep it whole; "/" becomes "_".
TEST_F(NotaKompensacyjna, HeadingAndPdfNameKeepTheNumber) {
  struct Case {
    double id;
    std::string numer;
  };
  const double dlugi = Nota("KOM/2024/06/ODDZIAŁ-POZNAŃ/017", "k", 1130001, {});
  for (const auto& c : {Case{kKom1, "KOM/1/2024"}, Case{dlugi, "KOM/2024/06/ODDZIAŁ-POZNAŃ/017"}}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(c.id), 1);
    std::string podkreslony = c.numer;
    for (char& ch : podkreslony)
      if (ch == '/') ch = '_';
    EXPECT_EQ(Jeden("NAGLOWEK"), "Kompensata rozrachunków nr: " + c.numer);
    EXPECT_EQ(GLO.SUBJECT.clip(), "Kompensata rozrachunków nr: " + c.numer);
    EXPECT_EQ(strony.title(), "Kompensata nr " + podkreslony);
    // The output step has put "_" for the blanks of the name it took.
    EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Kompensata_nr_" + podkreslony);
  }
  // A file run writes the file under that name, blanks as "_".
  kvtest::TempDir dir;
  sulrun::USTAWPARAMKONF("u", "PdfKatalog", dir.path().string());
  GLO.LASTUSERPATH = "";
  PDFG.REPORT_PDF = 1;
  PDFG.GENERATE = 1;
  PDFG.SAVEAS = 1;
  automation::Script script;
  EXPECT_EQ(Drukuj(kKom1), 1);
  PDFG.Wyczysc();
  sulrun::USTAWPARAMKONF("u", "PdfKatalog", "");
  EXPECT_TRUE(std::filesystem::exists(dir.file("Kompensata_nr_KOM_1_2024.pdf")));
  EXPECT_TRUE(script.Failures().empty());
}

// Plain text: each band announced with its options: an empty line before the captions, the
// column heads, the remaining amount and the remarks; the rows (a table row each, with its rule) and
// the totals follow directly.
TEST_F(NotaKompensacyjna, PlainTextKeepsTheBandsApart) {
  std::string wydruk;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    wydruk = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  EXPECT_EQ(Drukuj(kKomUwagi), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  EXPECT_TRUE(wydruki.empty());  // no graphic print
  EXPECT_FALSE(wydruk.empty());
  std::vector<std::string> linie;
  const std::string tekst = tarvix::CollectedPlainText();
  std::size_t b = 0;
  for (std::size_t e; (e = tekst.find('\n', b)) != std::string::npos; b = e + 1) linie.push_back(tekst.substr(b, e - b));
  // The line before the first line that begins with `poczatek`.
  const auto przed = [&](const std::string& poczatek) -> std::string {
    for (std::size_t i = 1; i < linie.size(); ++i)
      if (Przytnij(linie[i]).rfind(poczatek, 0) == 0) return Przytnij(linie[i - 1]);
    return "(brak „" + poczatek + "”)";
  };
  for (const char* pusta : {"Należności", "Numer rozrachunku", "Zobowiązania", "Pozostała do rozliczenia kwota",
                            "Uwagi:"})
    EXPECT_EQ(przed(pusta), "") << pusta;
  EXPECT_NE(przed("FV 140/12/2023").find("Numer rozrachunku"), std::string::npos);
  EXPECT_EQ(przed("Razem:"), std::string(100, '-')) << tekst;  // the row's rule, no empty line
  EXPECT_NE(tekst.find("Kompensata rozrachunków nr: KOM/5/2024"), std::string::npos);
  EXPECT_NE(tekst.find("-1 157,10"), std::string::npos);
  EXPECT_NE(tekst.find("Prosimy o potwierdzenie salda"), std::string::npos);
}

// Through the dispatcher with "BlokDokFinPoDruk" "Tak": a completed print locks the note; a
// refusal, a document that is not there, a contractor that is gone and a failing statement print
// nothing and lock nothing, each with its reason.
TEST_F(NotaKompensacyjna, RefusalsAndTheLock) {
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  {
    automation::Script script;
    ASSERT_EQ(Zablokowany(kKom1), "0");
    EXPECT_EQ(Drukuj(kKom1), 1);
    EXPECT_EQ(Zablokowany(kKom1), "1");
  }
  const double bankowy = std::stod(Value("select min(d.ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY d join "
                                         "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'BP'"));
  const std::string numerBankowego =
      Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " + RealToText(bankowy));
  const double bezKontrahenta = Nota("KOM/70/2024", "k", 99999999, {{"N", "FV 4/T/2023", "100", "0", "100"}});
  struct Case {
    std::string co;
    double id;
    std::string komunikat;
  };
  for (const Case& c : {Case{"dokument bankowy", bankowy,
                             "Dokument " + numerBankowego +
                                 " nie jest dokumentem kompensaty (K).\nNie można go wydrukować jako noty kompensacyjnej."},
                        Case{"brak dokumentu", 1129999, "Brak danych do wydruku."},
                        Case{"brak kontrahenta", bezKontrahenta, "Nie znaleziono kontrahenta!"}}) {
    SCOPED_TRACE(c.co);
    automation::Script script;
    Sent();
    EXPECT_EQ(Drukuj(c.id), 2);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(Sent("update dokument_finansowy").empty());
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{c.komunikat});
  }
  // A list statement that fails: its error shown, the note neither printed nor locked.
  auto definicja = Db().queryNative("select sql from sqlite_master where name = 'ROZRACHUNEK_V'");
  ASSERT_TRUE(definicja->next());
  const std::string widok = definicja->text(0);
  definicja.reset();
  Db().executeNative("drop view ROZRACHUNEK_V");
  int wynik;
  std::vector<std::string> komunikaty;
  {
    automation::Script script;
    wynik = Drukuj(kKomRowne);
    komunikaty = Komunikaty(script);
  }
  Db().executeNative(widok);
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  ASSERT_EQ(komunikaty.size(), 1u);
  EXPECT_EQ(komunikaty[0].rfind("Błąd odczytu danych wydruku", 0), 0u) << komunikaty[0];
  EXPECT_EQ(Zablokowany(kKomRowne), "0");
  // Without the company the run ends at once, silently.
  GLO.ID_FIRMY = 999;
  automation::Script script;
  EXPECT_EQ(Drukuj(kKomRowne), 2);
  EXPECT_TRUE(Komunikaty(script).empty());
  EXPECT_EQ(Zablokowany(kKomRowne), "0");
}

}  // namespace
}  // namespace kv
