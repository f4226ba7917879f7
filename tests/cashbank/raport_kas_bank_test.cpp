// The cash report and bank statement printed from the demo database through the VN dispatcher: the
// traces of the demo reports (heading, one line per document, the stored balances, the marker
// column, the currency listing and "Stan kasy"), the amounts by direction and currency, payers of
// every kind with continuation lines, full names, the access condition, a blank base currency,
// plain text, and a report with no documents.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/demo/cash_report_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "cashbank/pasma.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kvtest::Pasmo;

class RaportKasowy : public kvtest::PrintoutTest {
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
    GLO.WAL_BAZOWA = "PLN";
    kelda::FILTRYDOSTEPU.DOKUMENTY_FINANSOWE = "";
    sulrun::ForgetVariant();
    PrintoutTest::TearDown();
  }

  int Drukuj(double id, double numer = 115, std::string pelne = "0") {
    sulrun::ForgetVariant();
    sulrun::ZAPISZWARTOSCPARAMETRU("NazwaPelna", pelne);
    Wyczysc();
    EXECVNRAP(numer, id, 0);
    return kelda::GLOBALRESPONSE;
  }

  // The bands in print order with their texts.
  std::vector<Pasmo> Pasma() const { return kvtest::PasmaSladu(slad); }
  std::vector<Pasmo> Pasma(const std::string& nazwa) const { return kvtest::PasmaSladu(slad, nazwa); }
  // The line of a document by its number, with the continuation lines after it.
  std::vector<Pasmo> Dokument(const std::string& numer) const {
    std::vector<Pasmo> out;
    for (const auto& p : Pasma()) {
      if (p.nazwa == "POZYCJA") {
        if (!out.empty()) break;
        if (p["DOKF:NUMER"] == numer) out.push_back(p);
      } else if (p.nazwa == "POZYCJA2" && !out.empty()) {
        out.push_back(p);
      } else if (!out.empty() && p.nazwa != "NAGLOWEKTABELI") {
        break;
      }
    }
    return out;
  }
  std::string Numer(long long id) {
    return Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " + std::to_string(id));
  }
  std::string Liczba(const std::string& sql) { return Value(sql); }
};

// Every demo report: its heading, one line per document, the count, the stored balances, and
// what only a cash report with currency parts prints.
TEST_F(RaportKasowy, TheDemoReports) {
  struct Case {
    double id, numer;
    std::string naglowek, linia, nazwaWydruku;
    bool znacznik;                       // the marker column is there
    std::vector<std::string> wykaz;      // the currencies of the listing
    std::vector<std::string> stanKasy;   // the currencies of "Stan kasy"
  };
  const Case cases[] = {
      {productdb::kRaportKasowyCzerwiec, 115, "RAPORT KASOWY OD DNIA 01.06.2024 DO DNIA 30.06.2024",
       "Kasa: Kasa główna PLN", "RAPORT KASOWY", true, {"EUR", "USD"}, {"PLN", "EUR", "GBP", "USD"}},
      {productdb::kRaportKasowyMaj, 115, "RAPORT KASOWY OD DNIA 01.05.2024 DO DNIA 31.05.2024",
       "Kasa: Kasa główna PLN", "RAPORT KASOWY", true, {}, {"PLN", "EUR"}},
      {productdb::kRaportKasowyKwiecien, 115, "RAPORT KASOWY OD DNIA 01.04.2024 DO DNIA 30.04.2024",
       "Kasa: Kasa główna PLN", "RAPORT KASOWY", true, {}, {}},
      {productdb::kRaportEuroLuty, 115, "RAPORT KASOWY OD DNIA 01.02.2024 DO DNIA 29.02.2024",
       "Kasa: Kasa walutowa EUR EUR", "RAPORT KASOWY", true, {}, {}},
      // The number does not decide: 116 prints a cash report as one, 115 a statement as one.
      {productdb::kRaportKasowyMaj, 116, "RAPORT KASOWY OD DNIA 01.05.2024 DO DNIA 31.05.2024",
       "Kasa: Kasa główna PLN", "RAPORT KASOWY", true, {}, {"PLN", "EUR"}},
      {productdb::kWyciagCzerwiec, 116, "WYCIĄG OPERACJI BANKOWYCH OD DNIA 01.06.2024 DO DNIA 30.06.2024",
       "Konto: ", "WYCIĄG OPERACJI BANKOWYCH", false, {}, {}},
      {productdb::kWyciagCzerwiec, 115, "WYCIĄG OPERACJI BANKOWYCH OD DNIA 01.06.2024 DO DNIA 30.06.2024",
       "Konto: ", "WYCIĄG OPERACJI BANKOWYCH", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RealToText(c.id) + " " + RealToText(c.numer));
    automation::Script script;
    ASSERT_EQ(Drukuj(c.id, c.numer), 1);
    EXPECT_TRUE(script.Failures().empty());
    const std::string idr = RealToText(c.id);
    EXPECT_EQ(Jeden("NAGLOWEKRAPORTU"), c.naglowek);
    EXPECT_EQ(Jeden("KASA").rfind(c.linia, 0), 0u) << Jeden("KASA");
    EXPECT_EQ(Teksty("NAZWAWYDRUKU").front(), c.nazwaWydruku);
    const std::string numer = Liczba("select NUMER from RAPORT_KAS_BANK where ID_RAP = " + idr);
    EXPECT_EQ(Jeden("RAPKB:NUMER"), numer);
    // One line per document of the report, in its day order.
    const auto linie = Pasma("POZYCJA");
    const std::string dokumentow =
        Liczba("select count(*) from DOKUMENT_FINANSOWY where ID_RAP = " + idr);
    EXPECT_EQ(std::to_string(linie.size()), dokumentow);
    EXPECT_EQ(Jeden("OPISSTRING"), "Razem dokumentów w załączniku : " + dokumentow);
    EXPECT_EQ(linie.front()["DOKF:NUMER"],
              Liczba("select top 1 NUMER from DOKUMENT_FINANSOWY where ID_RAP = " + idr +
                     " order by DATA, ID_DOKUMENTU_FINANSOWEGO"));
    // The stored balances as stored.
    EXPECT_EQ(Kwota(Jeden("RAPKB:SALDO_KONCOWE")),
              Kwota(Liczba("select SALDO_KONCOWE from RAPORT_KAS_BANK where ID_RAP = " + idr)));
    EXPECT_EQ(Kwota(Jeden("RAPKB:WPLYW")), Kwota(Liczba("select WPLYW from RAPORT_KAS_BANK where ID_RAP = " + idr)));
    EXPECT_EQ(!Teksty("KOL_W").empty(), c.znacznik);
    if (!c.znacznik) EXPECT_TRUE(Teksty("ZNACZNIKWALUTA").empty());
    EXPECT_EQ(Teksty("CSYMBOLWALUTY"), c.wykaz);
    EXPECT_EQ(Teksty("CSYMBOLWALUTY:2"), c.stanKasy);
    EXPECT_EQ(Pasma("PODSUMAWALUTA").size(), c.stanKasy.empty() ? 0u : 1u);
    EXPECT_EQ(Jeden("NAPISPODPIS"), "pieczęć, podpis");
    const std::string tytul = (c.znacznik ? "Raport kasowy " : "Wyciąg bankowy ") + numer;
    EXPECT_EQ(GLO.SUBJECT.clip(), tytul);
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
    std::string pdf = tytul;
    for (char& z : pdf)
      if (z == '/' || z == ' ') z = '_';
    EXPECT_EQ(NAZWARAPORTUPDF.clip(), pdf);
  }
}

// The June cash report: a foreign document shows its PLN amount with "w" and is listed with its
// own amount; "Stan kasy" ends every row at opening + receipts - payments, the PLN row with the
// base documents only, a "k" document in no sum.
TEST_F(RaportKasowy, TheCurrencySectionOfTheJuneReport) {
  ASSERT_EQ(Drukuj(productdb::kRaportKasowyCzerwiec), 1);
  const auto eur = Dokument(Numer(1150001));
  ASSERT_FALSE(eur.empty());
  EXPECT_EQ(eur[0]["WPLATA"], "2 150,00");
  EXPECT_EQ(eur[0]["WYPLATA"], "0,00");
  EXPECT_EQ(eur[0]["ZNACZNIKWALUTA"], "w");
  const auto k = Dokument(Numer(1150005));
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k[0]["WPLATA"], "0,00");
  EXPECT_EQ(k[0]["WYPLATA"], "0,00");
  EXPECT_EQ(k[0]["ZNACZNIKWALUTA"], "");

  const auto wykaz = Pasma("POZYCJAWALUTA");
  ASSERT_EQ(wykaz.size(), 4u);
  EXPECT_EQ(wykaz[0]["Q_NUMER"], Numer(1150001));
  EXPECT_EQ(wykaz[0]["LPW"], "1");
  EXPECT_EQ(wykaz[0]["Q_WPLATA"], "500,00");
  EXPECT_EQ(wykaz[0]["Q_KURS"], "4,3000");
  EXPECT_EQ(wykaz[1]["Q_WYPLATA"], "200,00");
  EXPECT_EQ(wykaz[2]["Q_NUMER"], Numer(1150003));
  EXPECT_EQ(wykaz[2]["LPW"], "1");  // numbered again in each currency
  EXPECT_EQ(wykaz[3]["LPW"], "2");

  // The PLN row's turnovers: the lines without the marker.
  Decimal wplaty, wyplaty;
  for (const auto& l : Pasma("POZYCJA")) {
    if (l["ZNACZNIKWALUTA"] == "w") continue;
    wplaty += Kwota(l["WPLATA"]);
    wyplaty += Kwota(l["WYPLATA"]);
  }
  const auto stan = Pasma("POZYCJASUMAW");
  ASSERT_EQ(stan.size(), 4u);
  EXPECT_EQ(Kwota(stan[0]["NOBROTYWPLATA"]), wplaty);
  EXPECT_EQ(Kwota(stan[0]["NOBROTYWYPLATA"]), wyplaty);
  struct Wiersz {
    std::string waluta, poczatkowy, wplata, wyplata, koncowy;
  };
  const Wiersz waluty[] = {{"EUR", "1 200,00", "500,00", "200,00", "1 500,00"},
                           {"GBP", "0,00", "0,00", "0,00", "0,00"},
                           {"USD", "300,00", "100,00", "50,00", "350,00"}};
  for (std::size_t i = 0; i < std::size(waluty); ++i) {
    SCOPED_TRACE(waluty[i].waluta);
    EXPECT_EQ(stan[i + 1]["CSYMBOLWALUTY:2"], waluty[i].waluta);
    EXPECT_EQ(stan[i + 1]["NSTANPOCZATKOWY"], waluty[i].poczatkowy);
    EXPECT_EQ(stan[i + 1]["NOBROTYWPLATA"], waluty[i].wplata);
    EXPECT_EQ(stan[i + 1]["NOBROTYWYPLATA"], waluty[i].wyplata);
    EXPECT_EQ(stan[i + 1]["NSTANKONCOWY"], waluty[i].koncowy);
  }
  for (const auto& w : stan)
    EXPECT_EQ(Kwota(w["NSTANKONCOWY"]),
              Kwota(w["NSTANPOCZATKOWY"]) + Kwota(w["NOBROTYWPLATA"]) - Kwota(w["NOBROTYWYPLATA"]))
        << w["CSYMBOLWALUTY:2"];
  // The column of receipts adds up to the stored turnover.
  Decimal kolumna;
  for (const auto& l : Pasma("POZYCJA")) kolumna += Kwota(l["WPLATA"]);
  EXPECT_EQ(kolumna, Kwota(Jeden("RAPKB:WPLYW")));
}

// A report kept in EUR shows its EUR documents in euro; a PLN report its foreign ones in PLN.
TEST_F(RaportKasowy, AReportInEuroShowsTheEuroAmounts) {
  ASSERT_EQ(Drukuj(productdb::kRaportEuroLuty), 1);
  const auto l = Dokument(Numer(1150012));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0]["WYPLATA"], "100,00");
  EXPECT_EQ(l[0]["ZNACZNIKWALUTA"], "w");
  ASSERT_EQ(Drukuj(productdb::kRaportKasowyKwiecien), 1);
  const auto kw = Dokument(Numer(1150011));
  ASSERT_FALSE(kw.empty());
  EXPECT_EQ(kw[0]["WPLATA"], "1 077,50");
  EXPECT_EQ(kw[0]["ZNACZNIKWALUTA"], "w");
}

// Payers of every kind, the continuation lines as many as the longer text needs, a payer of no
// record blank, and full names by the variant.
TEST_F(RaportKasowy, PayersAndContinuationLines) {
  struct Case {
    long long dokument;
    std::string pelne;
    std::vector<std::string> platnik, opis;  // the first piece, then the continuation pieces
  };
  const std::vector<std::string> dlugiTytul = {"Zapłata za fakturę FV", "118/05/2024 za dostawę",
                                               "opraw oświetleniowych", "LED wraz z montażem i", "uruchomieniem",
                                               "instalacji w hali nr 2"};
  const Case cases[] = {
      {1150001, "0", {"Przedsiębiorstwo", "Handlowe Wielkopolska", "", "", "", ""}, dlugiTytul},
      {1150001, "1",
       {"Przedsiębiorstwo", "Handlowo-Usługowe", "Wielkopolska Hurtownia", "Materiałów", "Elektrycznych i",
        "Oświetlenia Spółka", "Jawna"},
       {dlugiTytul[0], dlugiTytul[1], dlugiTytul[2], dlugiTytul[3], dlugiTytul[4], dlugiTytul[5], ""}},
      // An empty full name prints the short one.
      {1150002, "1", {"Hurtownia Tęcza"}, {"Zwrot zaliczki w euro"}},
      {1150004, "0", {"Małgorzata", "Wiśniewska-Kowalczyk", ""}, {"Zaliczka na delegację", "do Berlina w dolarach", "amerykańskich"}},
      {1150006, "0", {"Urząd Skarbowy", "Poznań-Wilda"}, {"Zwrot nadpłaty podatku", "VAT"}},
      // The contractor is gone: blank, never the previous line's payer.
      {1150008, "0", {"", ""}, {"Wpłata kontrahenta", "usuniętego z kartoteki"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dokument) + " " + c.pelne);
    ASSERT_EQ(Drukuj(productdb::kRaportKasowyCzerwiec, 115, c.pelne), 1);
    const auto linie = Dokument(Numer(c.dokument));
    ASSERT_EQ(linie.size(), c.platnik.size());
    std::vector<std::string> platnik, opis;
    for (std::size_t i = 0; i < linie.size(); ++i) {
      platnik.push_back(linie[i][i == 0 ? "NAZWA_PLATNIKA" : "NAZWA_CD"]);
      opis.push_back(linie[i][i == 0 ? "OPIS" : "OPIS_CD"]);
    }
    EXPECT_EQ(platnik, c.platnik);
    EXPECT_EQ(opis, c.opis);
  }
}

// With the user's access condition the lines are the ones it lets through, and the note says so.
TEST_F(RaportKasowy, TheAccessConditionLimitsTheLines) {
  ASSERT_EQ(Drukuj(productdb::kRaportKasowyCzerwiec), 1);
  EXPECT_TRUE(Teksty("UWAGI").empty() || Jeden("UWAGI").empty());
  kelda::FILTRYDOSTEPU.DOKUMENTY_FINANSOWE = "a.KWOTA > 1000";
  ASSERT_EQ(Drukuj(productdb::kRaportKasowyCzerwiec), 1);
  EXPECT_EQ(Jeden("UWAGI"),
            "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");
  const auto linie = Pasma("POZYCJA");
  EXPECT_EQ(std::to_string(linie.size()),
            Liczba("select count(*) from DOKUMENT_FINANSOWY where ID_RAP = 6 and KWOTA > 1000"));
  for (const auto& l : linie) EXPECT_GT(Kwota(l["WPLATA"]) + Kwota(l["WYPLATA"]), Decimal(1000)) << l["DOKF:NUMER"];
}

// A blank base currency is PLN, for the base row and its opening in the parts.
TEST_F(RaportKasowy, ABlankBaseCurrencyIsPln) {
  GLO.WAL_BAZOWA = "";
  ASSERT_EQ(Drukuj(productdb::kRaportKasowyMaj), 1);
  const auto stan = Pasma("POZYCJASUMAW");
  ASSERT_EQ(stan.size(), 2u);
  EXPECT_EQ(stan[0]["CSYMBOLWALUTY:2"], "PLN");
  EXPECT_EQ(Kwota(stan[0]["NSTANPOCZATKOWY"]),
            Kwota(Liczba("select SALDO_OTWARCIA from RAP_WAL_KAS_BANK where ID_RAP = 5 and SYM_WAL = 'PLN'")));
  EXPECT_EQ(stan[1]["CSYMBOLWALUTY:2"], "EUR");
}

// A report with no documents, and an id of no report, print nothing.
TEST_F(RaportKasowy, NoDocumentsNothingPrinted) {
  Db().execute("insert into RAPORT_KAS_BANK (ID_RAP, ID_FIRMY, RODZAJ, ID_KASY, NUMER, SYM_WAL) values "
               "(1159001, 1, 'K', 1, 'RK 9/2024', 'PLN')");
  for (double id : {1159001.0, 987654.0}) {
    SCOPED_TRACE(RealToText(id));
    automation::Script script;
    Drukuj(id);
    EXPECT_NE(kelda::GLOBALRESPONSE, 1);
    EXPECT_TRUE(strony.empty());
    EXPECT_EQ(Komunikaty(script).size(), 1u);
  }
  Db().execute("delete from RAPORT_KAS_BANK where ID_RAP = 1159001");
}

// Plain text: the captions lined up with their columns, the currency symbols of a report.
TEST_F(RaportKasowy, PlainTextAdjustments) {
  tarvix::SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  EXPECT_EQ(Drukuj(productdb::kRaportKasowyCzerwiec), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  const std::string tekst = tarvix::CollectedPlainText();
  EXPECT_NE(tekst.find("      Data"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Opis operacji"), std::string::npos);
  EXPECT_NE(tekst.find("Transakcje walutowe -"), std::string::npos);
  EXPECT_NE(tekst.find("Razem dokumentów w załączniku : "), std::string::npos);
}

}  // namespace
}  // namespace kv
