// The factoring files: the letter replacement, the amount forms and currency codes, the data record
// and the trailer at their offsets, what does not fit a record; then runs on the demo database:
// the four files of the marked demo documents equal byte for byte to the files the golden script
// (tests/exports/factoring_golden.py) builds from the record layout, the series inserted and then
// updated per year, an empty marked set, the currency the company has no code for, an empty and a
// "PLN" symbol in one file, "Nie" to the overwrite question, a number below the series, and a
// failed write leaving no file and the series as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db/demo/factoring_demo.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/utf8.h"
#include "registers/exports/plik_faktoringu.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kv::Decimal;

Decimal D(const char* t) { return Decimal::Parse(t).value(); }

TEST(Faktoring, PolishLettersReplacedEverythingElseKept) {
  const std::string polskie = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  EXPECT_EQ(kv::ELIMINACJAPOLSKICHLITER(polskie), "acelnoszzACELNOSZZ");
  // Other letters of the code page, quotes, digits, blanks and control characters stay as they are.
  for (const std::string t : {"Hauptstraße 12", "„Wisła” – Kraków\r\n", "Novák é ü ö", "  ", "", "abc 123 ,.;"}) {
    const std::string r = kv::ELIMINACJAPOLSKICHLITER(t);
    EXPECT_EQ(kv::utf8::Length(r), kv::utf8::Length(t)) << t;
    for (const char* zostaje : {"ß", "„", "”", "–", "á", "é", "ü", "ö", "\r\n"})
      if (t.find(zostaje) != std::string::npos) EXPECT_NE(r.find(zostaje), std::string::npos) << t;
  }
  EXPECT_EQ(kv::ELIMINACJAPOLSKICHLITER("„Wisła” – Kraków"), "„Wisla” – Krakow");
}

TEST(Faktoring, AmountFormsAndCurrencyCodes) {
  struct Kwota {
    const char* wartosc;
    bool ujemny;
    const char* pole;
  };
  for (const Kwota& k : std::vector<Kwota>{{"1234.5", false, "000000001234,50"},
                                           {"0", false, "000000000000,00"},
                                           {"-1234.5", true, "-00000001234,50"},
                                           {"-0.01", true, "-00000000000,01"},
                                           {"999999999999.99", false, "999999999999,99"},
                                           {"-99999999999.99", true, "-99999999999,99"},
                                           {"1000000000000.00", false, ""},
                                           {"-100000000000.00", true, ""}})
    EXPECT_EQ(kv::PoleKwotyFaktoringu(D(k.wartosc), k.ujemny), k.pole) << k.wartosc;
  struct Kod {
    const char* symbol;
    int kod;
  };
  for (const Kod& k : std::vector<Kod>{{"PLN", 0}, {"", 0}, {"PLN ", 0}, {"USD", 1}, {"SEK", 2}, {"CZK", 5},
                                       {"GBP", 9}, {"HUF", 11}, {"DKK", 17}, {"NOK", 20}, {"EUR", 36}})
    EXPECT_EQ(kv::KodWalutyFaktoringu(k.symbol), k.kod) << k.symbol;
  for (const char* s : {"CHF", "eur", "JPY"}) EXPECT_FALSE(kv::KodWalutyFaktoringu(s)) << s;
  EXPECT_EQ(kv::NazwaPlikuFaktoringu("/srv/heller/ ", 49, false, 7), "/srv/heller/049f007.txt");
  EXPECT_EQ(kv::NazwaPlikuFaktoringu("/srv/heller", 5, true, 123), "/srv/heller/005k123.txt");
}

kv::DokumentFaktoringu Dokument() {
  kv::DokumentFaktoringu d;
  d.id = 3300001;
  d.platnik = 3300001;
  d.numer = "FV 12/10/2025/ŁÓDŹ";
  d.dataWystawienia = kv::DateToDay(2025, 10, 6);
  d.kwota = D("1234.5");
  d.dniTerminu = 14;
  d.nazwa = "Przedsiębiorstwo Handlowo-Usługowe „Żółty Młyn”\r\nŁucja Ćwik";
  d.ulica = "ul. Źródlana 12/4";
  d.kodPocztowy = "90-001 ";
  d.miejscowosc = "Łódź";
  return d;
}

TEST(Faktoring, DataRecordAndTrailerAtTheirOffsets) {
  std::string blad;
  const std::string rec = kv::RekordFaktoringu(Dokument(), 49, false, 36, blad);
  ASSERT_EQ(rec.size(), kv::kRekordFaktoringu) << blad;
  std::string wzor(274, ' ');
  auto pole = [&](std::size_t o, const std::string& t) { wzor.replace(o, t.size(), t); };
  pole(0, "REC");
  pole(4, "001");
  pole(8, "049");
  pole(11, "K");
  pole(13, "003300001");
  // The number is cut at 10 characters and keeps its letters (in the code page).
  pole(22, "FV 12/10/2");
  pole(33, "061025");
  pole(39, "000000001234,50");
  pole(55, "000");
  pole(59, "014");
  pole(63, "036");
  // The name: its line break a blank, the letters replaced, then cut at 40 (the „ is one byte).
  pole(66, "Przedsiebiorstwo Handlowo-Uslugowe \x84Zolt");
  pole(106, "ul. Zrodlana 12/4");
  pole(146, "90-001 Lodz");
  pole(187, "00000");
  pole(193, "000000");
  pole(272, "\r\n");
  EXPECT_EQ(rec, wzor);

  kv::DokumentFaktoringu k = Dokument();
  k.kwota = D("-61.5");
  k.dniTerminu = 1200;  // a negative file has no due days
  const std::string gut = kv::RekordFaktoringu(k, 49, true, 0, blad);
  ASSERT_EQ(gut.size(), 274u) << blad;
  EXPECT_EQ(gut.substr(0, 3), "GUT");
  EXPECT_EQ(gut.substr(39, 15), "-00000000061,50");
  EXPECT_EQ(gut.substr(59, 3), "506");
  EXPECT_EQ(gut.substr(63, 3), "000");

  const std::string end = kv::StopkaFaktoringu(49, true, D("-261.5"), 2);
  std::string wzorEnd(274, ' ');
  wzorEnd.replace(0, 3, "END");
  wzorEnd.replace(4, 3, "001");
  wzorEnd.replace(8, 3, "049");
  wzorEnd.replace(39, 15, "-00000000261,50");
  wzorEnd.replace(187, 5, "00002");
  wzorEnd.replace(272, 2, "\r\n");
  EXPECT_EQ(end, wzorEnd);
  EXPECT_EQ(kv::StopkaFaktoringu(49, false, D("1"), 100000), "");
}

TEST(Faktoring, WhatDoesNotFitLeavesTheDocumentOut) {
  struct Przypadek {
    const char* co;
    void (*zmien)(kv::DokumentFaktoringu&);
    bool ujemny;
    const char* blad;
  };
  for (const Przypadek& p : std::vector<Przypadek>{
           {"płatnik", [](kv::DokumentFaktoringu& d) { d.platnik = 1000000000; }, false, "9 cyfrach"},
           {"kwota", [](kv::DokumentFaktoringu& d) { d.kwota = D("1000000000000"); }, false, "15 znakach"},
           {"termin 1000", [](kv::DokumentFaktoringu& d) { d.dniTerminu = 1000; }, false, "0-999"},
           {"termin ujemny", [](kv::DokumentFaktoringu& d) { d.dniTerminu = -1; }, false, "0-999"}}) {
    kv::DokumentFaktoringu d = Dokument();
    p.zmien(d);
    std::string blad;
    EXPECT_EQ(kv::RekordFaktoringu(d, 49, p.ujemny, 0, blad), "") << p.co;
    EXPECT_NE(blad.find(p.blad), std::string::npos) << blad;
    EXPECT_NE(blad.find("3300001"), std::string::npos) << blad;
  }
  kv::DokumentFaktoringu d = Dokument();
  d.platnik = 999999999;
  d.dniTerminu = 999;
  std::string blad;
  EXPECT_EQ(kv::RekordFaktoringu(d, 49, false, 0, blad).size(), 274u) << blad;
}

class FaktoringRun : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    Db().execute("delete from NUMERACJA where RODZAJ in (101, 102)");
    Db().execute("delete from ZAZNACZONE where UZYCIE = 4");
    katalog_ = dir_.file("heller").string();
    fs::create_directories(katalog_);
  }
  void Zaznacz(const std::vector<double>& ids) {
    for (double id : ids)
      Db().execute("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (4, 1, ?)", {static_cast<long long>(id)});
  }
  void ZaznaczDemo() {
    std::vector<double> ids;
    for (const auto& d : kv::productdb::DemoFactoringDocuments()) ids.push_back(d.id);
    Zaznacz(ids);
  }
  kv::ZlecenieFaktoringu Zlecenie(int plus = 1, int minus = 1, kv::DayNumber data = kv::DateToDay(2025, 11, 3)) {
    kv::ZlecenieFaktoringu z;
    z.katalog = katalog_;
    z.dataOperacji = data;
    z.nrPlus = plus;
    z.nrMinus = minus;
    z.uzytkownik = 1;
    z.firma = 1;
    z.zastapic = [this](const std::string& p) {
      pytania_.push_back(p);
      return zastap_;
    };
    return z;
  }
  std::string Seria(int rodzaj, int rok) {
    return Value("select NUMER from NUMERACJA where ID_FIRMY = 1 and ID_MAGAZYNU = 0 and PODRODZAJ = 0 and RODZAJ = " +
                 std::to_string(rodzaj) + " and ROK = " + std::to_string(rok));
  }
  std::set<std::string> Pliki() const {
    std::set<std::string> p;
    for (const auto& e : fs::directory_iterator(katalog_)) p.insert(e.path().filename().string());
    return p;
  }
  // The golden files of the demo documents into `folder`.
  void Wzory(const std::string& folder, int plus, int minus) {
    fs::create_directories(folder);
    const auto r = kvtest::RunProgram(kvtest::PythonProgram(),
                                      {std::string(KV_SOURCE_DIR) + "/tests/exports/factoring_golden.py", "build",
                                       folder, "49", std::to_string(plus), std::to_string(minus)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  kvtest::TempDir dir_;
  std::string katalog_;
  std::vector<std::string> pytania_;
  bool zastap_ = true;
};

TEST_F(FaktoringRun, DemoDocumentsGiveTheGoldenFilesAndTheSeries) {
  ZaznaczDemo();
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie(1, 1));
  ASSERT_TRUE(w.zakonczono) << w.komunikat;
  // PLN (the empty symbol and "PLN" together) first, then EUR; CHF has no code.
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049f001.txt", "049f002.txt", "049k001.txt", "049k002.txt"}));
  const std::string wzory = dir_.file("wzory").string();
  Wzory(wzory, 1, 1);
  for (const std::string p : {"049f001.txt", "049f002.txt", "049k001.txt", "049k002.txt"})
    EXPECT_EQ(kvtest::ReadFile(katalog_ + "/" + p), kvtest::ReadFile(wzory + "/" + p)) << p;
  const std::string k = katalog_;
  EXPECT_EQ(w.komunikat, "Zakończono generację plików.|Wygenerowano następujące pliki:||" + k +
                             "/049f001.txt - Dokumenty dodatnie dla waluty PLN  |" + k +
                             "/049k001.txt - Dokumenty ujemne dla waluty PLN  |" + k +
                             "/049f002.txt - Dokumenty dodatnie dla waluty EUR  |" + k +
                             "/049k002.txt - Dokumenty ujemne dla waluty EUR  |"
                             "|Pominięto dokumenty w walutach bez kodu w Handlowym-Hellerze: CHF."
                             "|Pominięto dokumenty:|Dokument FV 3/10/2025 (id 3300003): termin płatności 1200 dni "
                             "nie mieści się w 3 cyfrach (0-999).");
  EXPECT_EQ(w.nrPlus, 3);
  EXPECT_EQ(w.nrMinus, 3);
  // The shared file-name text holds the last file written.
  EXPECT_EQ(kv::NAZWAPLIKUEKSPORTU.str(), k + "/049k002.txt");
  // Stored as the last used, a row per series of the operation date's year.
  EXPECT_EQ(Seria(101, 2025), "2");
  EXPECT_EQ(Seria(102, 2025), "2");
  EXPECT_EQ(kv::NastepneNumeryDoreczen(1, 2025).plus, 3);
  EXPECT_EQ(kv::NastepneNumeryDoreczen(1, 2026).plus, 1);
  EXPECT_TRUE(pytania_.empty());

  // The next run takes the next numbers and updates the rows; another year has series of its own.
  const auto n = kv::NastepneNumeryDoreczen(1, 2025);
  const kv::WynikFaktoringu drugi = GenerujPlikiFaktoringu(Zlecenie(n.plus, n.minus));
  ASSERT_TRUE(drugi.zakonczono) << drugi.komunikat;
  EXPECT_EQ(Seria(101, 2025), "4");
  EXPECT_EQ(Seria(102, 2025), "4");
  EXPECT_TRUE(fs::exists(katalog_ + "/049f004.txt"));
  EXPECT_EQ(Value("select count(*) from NUMERACJA where RODZAJ in (101, 102)"), "2");
  const kv::WynikFaktoringu rok = GenerujPlikiFaktoringu(Zlecenie(1, 1, kv::DateToDay(2026, 1, 2)));
  ASSERT_TRUE(rok.zakonczono) << rok.komunikat;
  EXPECT_FALSE(pytania_.empty());  // 049f001.txt was there from the first run
  EXPECT_EQ(Seria(101, 2026), "2");
  EXPECT_EQ(Seria(101, 2025), "4");
}

TEST_F(FaktoringRun, NothingMarkedGivesTheHeadingAlone) {
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 101, 2025, 0, 7)");
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie(8, 1));
  ASSERT_TRUE(w.zakonczono) << w.komunikat;
  EXPECT_EQ(w.komunikat, "Zakończono generację plików.|Wygenerowano następujące pliki:||");
  EXPECT_TRUE(Pliki().empty());
  EXPECT_EQ(Seria(101, 2025), "7");
  EXPECT_EQ(Seria(102, 2025), "");
}

TEST_F(FaktoringRun, PaymentSignZeroInNoFilePayablesNegative) {
  // The document of sign 0 alone, and a purchase of the base demo (sign -1, a payable) beside it.
  const std::string zakup = Value("select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 'z' "
                                  "and WARTOSC_BRUTTO > 0 and DOK_WAL = 0");
  ASSERT_FALSE(zakup.empty());
  EXPECT_EQ(Value("select RODZAJ_PLAT from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + zakup), "-1");
  Zaznacz({3300010, std::stod(zakup)});
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie());
  ASSERT_TRUE(w.zakonczono) << w.komunikat;
  // The purchase is a negative document: GUT, the amount gross times the sign.
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049k001.txt"}));
  const std::string b = kvtest::ReadFile(katalog_ + "/049k001.txt");
  ASSERT_EQ(b.size(), 2 * 274u);
  EXPECT_EQ(b.substr(0, 3), "GUT");
  EXPECT_EQ(b.substr(274 + 187, 5), "00001");
  EXPECT_EQ(b[39], '-');
}

TEST_F(FaktoringRun, OverwriteRefusedKeepsEverything) {
  ZaznaczDemo();
  fs::create_directories(katalog_);
  kvtest::WriteFile(katalog_ + "/049k001.txt", "wcześniejsza dostawa");
  zastap_ = false;
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie());
  EXPECT_FALSE(w.zakonczono);
  EXPECT_EQ(w.komunikat, "");
  EXPECT_EQ(pytania_, std::vector<std::string>{katalog_ + "/049k001.txt"});
  // Nothing replaced, no file of this run kept (049f001 was written before the question), no series.
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049k001.txt"}));
  EXPECT_EQ(kvtest::ReadFile(katalog_ + "/049k001.txt"), "wcześniejsza dostawa");
  EXPECT_EQ(Value("select count(*) from NUMERACJA where RODZAJ in (101, 102)"), "0");
  EXPECT_EQ(w.nrPlus, 1);
}

TEST_F(FaktoringRun, NumberBelowTheSeriesKeepsTheSeries) {
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 101, 2025, 0, 9)");
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 102, 2025, 0, 1)");
  ZaznaczDemo();
  // Delivery 3 sent again: its files are written, the positive series stays at 9, the negative grows.
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie(3, 4));
  ASSERT_TRUE(w.zakonczono) << w.komunikat;
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049f003.txt", "049f004.txt", "049k004.txt", "049k005.txt"}));
  EXPECT_EQ(Seria(101, 2025), "9");
  EXPECT_EQ(Seria(102, 2025), "5");
}

TEST_F(FaktoringRun, FailedWriteLeavesNoFileAndTheSeries) {
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 101, 2025, 0, 4)");
  ZaznaczDemo();
  kvtest::WriteFile(katalog_ + "/049f005.txt", "poprzednia");
  kv::ZlecenieFaktoringu z = Zlecenie(5, 1);
  int rekordy = 0;
  z.przedZapisem = [&](const std::string& plik) {
    return ++rekordy == 4 ? "brak miejsca na dysku (" + plik + ")" : std::string();
  };
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(z);
  EXPECT_FALSE(w.zakonczono);
  EXPECT_NE(w.komunikat.find("brak miejsca na dysku"), std::string::npos) << w.komunikat;
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049f005.txt"}));
  EXPECT_EQ(kvtest::ReadFile(katalog_ + "/049f005.txt"), "poprzednia");
  EXPECT_EQ(Seria(101, 2025), "4");
  EXPECT_EQ(Seria(102, 2025), "");

  // A client or a delivery number of more than three digits writes nothing.
  const kv::WynikFaktoringu klient = [&] {
    kv::ZlecenieFaktoringu k = Zlecenie();
    k.klient = 1000;
    return GenerujPlikiFaktoringu(k);
  }();
  EXPECT_FALSE(klient.zakonczono);
  EXPECT_NE(klient.komunikat.find("najwyżej trzy cyfry"), std::string::npos) << klient.komunikat;
  const kv::WynikFaktoringu numer = GenerujPlikiFaktoringu(Zlecenie(999, 1));
  EXPECT_FALSE(numer.zakonczono);
  EXPECT_NE(numer.komunikat.find("Numer doręczenia 1000"), std::string::npos) << numer.komunikat;
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049f005.txt"}));

  // A folder that does not exist: the file's error, nothing stored.
  kv::ZlecenieFaktoringu brak = Zlecenie();
  brak.katalog = dir_.file("nie/ma").string();
  const kv::WynikFaktoringu b = GenerujPlikiFaktoringu(brak);
  EXPECT_FALSE(b.zakonczono);
  EXPECT_NE(b.komunikat.find("Wystąpił błąd otwarcia pliku"), std::string::npos) << b.komunikat;
  EXPECT_EQ(Seria(101, 2025), "4");
}

TEST_F(FaktoringRun, UnknownSymbolIsNamedNotWritten) {
  // A symbol the company has no code for, an apostrophe in it: left out by name, the rest written.
  Db().execute("update DOKUMENT_HANDLOWY set SYM_WAL = 'X''Y' where ID_DOKUMENTU_HANDLOWEGO = 3300009");
  Zaznacz({3300009, 3300002});
  const kv::WynikFaktoringu w = GenerujPlikiFaktoringu(Zlecenie());
  Db().execute("update DOKUMENT_HANDLOWY set SYM_WAL = 'CHF' where ID_DOKUMENTU_HANDLOWEGO = 3300009");
  ASSERT_TRUE(w.zakonczono) << w.komunikat;
  EXPECT_NE(w.komunikat.find("Handlowym-Hellerze: X'Y."), std::string::npos) << w.komunikat;
  EXPECT_EQ(Pliki(), (std::set<std::string>{"049f001.txt"}));
}

// The window: the numbers of today's year at opening; a day chosen in the calendar of another year
// reads that year's series over a number typed; the calendar cancelled keeps the date; the window
// closed with "Zamknij" writes nothing and answers 2.
TEST_F(FaktoringRun, WindowReadsTheSeriesOfTheDateChosen) {
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 101, 2025, 0, 6)");
  Db().execute("insert into NUMERACJA (ID_FIRMY, ID_MAGAZYNU, RODZAJ, ROK, PODRODZAJ, NUMER) values (1, 0, 102, 2026, 0, 2)");
  kv::SetClock(kv::ClockOnDay(kv::DateToDay(2025, 11, 3)));
  struct Pokazane {
    std::string klient, data, plus, minus;
  };
  std::vector<Pokazane> pokazane;
  auto pokaz = [&](kv::runtime::Window& w) {
    pokazane.push_back({w["?NRWHELLERZE"].Text(), w["?DATAOPERACJI"].Text(), w["?NRDORECZENIAPLUS"].Text(),
                        w["?NRDORECZENIAMINUS"].Text()});
  };
  kv::automation::Script script;
  script.OnWindow("EksportDoHellera")
      .Inspect(pokaz)
      .Type("?NRDORECZENIAPLUS", "12")
      .Press("?KALENDARZ")
      .Inspect(pokaz)
      .Press("?KALENDARZ")
      .Inspect(pokaz)
      .Press("?ZAMKNIJ");
  script.OnWindow("KALENDARZ").Type("?DATA", "02.01.2026").PressAny("Wybierz");
  script.OnWindow("KALENDARZ").PressAny("Anuluj");
  kv::EKSPORTDOHELLERA();
  kv::SetClock({});
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  ASSERT_EQ(pokazane.size(), 3u);
  EXPECT_EQ(pokazane[0].klient, "049");
  EXPECT_EQ(pokazane[0].data, "03.11.2025");
  EXPECT_EQ(pokazane[0].plus, "007");
  EXPECT_EQ(pokazane[0].minus, "001");
  EXPECT_EQ(pokazane[1].data, "02.01.2026");
  EXPECT_EQ(pokazane[1].plus, "001");
  EXPECT_EQ(pokazane[1].minus, "003");
  EXPECT_EQ(pokazane[2].data, "02.01.2026");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  EXPECT_TRUE(Pliki().empty());
}

}  // namespace
