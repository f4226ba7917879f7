// The statement of cash reports and bank statements (report 118) through the VN dispatcher on the
// demo database: the statement as sent for every form of the host's condition, the sections by
// the reports' currency with their own numbering, turnovers and stored balances, the amounts by
// direction and currency, the texts cut to their widths, a failing statement, no rows, a desk of
// no record, and plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashbank/pasma.h"
#include "cashbank/wydruk_finansowy.h"
#include "cashbank/zestawienie_kas_bank_rap.h"
#include "db/demo/cash_report_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Pasmo;

constexpr const char* kKolumny =
    "select d.numer,d.data,d.kwota,d.kwota_wal,d.sym_wal,d.tytulem,d.typ_platnika,d.id_platnika,t.kierunek,"
    "A.saldo_otwarcia,A.saldo_koncowe,A.id_rap,case when isnull(A.sym_wal,'') in ('','PLN') then 'PLN' else "
    "A.sym_wal end from dokument_finansowy d, raport_kas_bank A, typ_dokumentu_finansowego t where "
    "d.id_rap=A.id_rap and d.id_typu=t.id_typu and ";
constexpr const char* kPorzadek =
    " order by case when isnull(A.sym_wal,'') in ('','PLN') then 'PLN' else A.sym_wal end,A.data,A.ID_RAP,d.data,"
    "d.id_dokumentu_finansowego";

class Zestawienie : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.ILOSCKOPII = 1;
    GLO.EMAILRAPORT = 0;
    PDFG.Wyczysc();
  }
  void TearDown() override {
    PRL.FILTR = "";
    PRL.FILTRSQL = "";
    GLO.DRUKUJTEKSTOWO = 0;
    PrintoutTest::TearDown();
  }

  int Drukuj(const std::string& rodzaj, double id, const std::string& filtr, const std::string& filtrSql = "") {
    PRL.ID_STRING = rodzaj;
    PRL.ID_LONG = id;
    PRL.FILTR = filtr;
    PRL.FILTRSQL = filtrSql;
    Wyczysc();
    EXECVNRAP(118, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  std::vector<Pasmo> Pasma(const std::string& nazwa = {}) const { return kvtest::PasmaSladu(slad, nazwa); }
  // The sections: the bands from each currency heading to the next.
  std::vector<std::vector<Pasmo>> Sekcje() const {
    std::vector<std::vector<Pasmo>> out;
    for (const auto& p : Pasma()) {
      if (p.nazwa == "NAGLOWEKWALUTY") out.emplace_back();
      if (!out.empty()) out.back().push_back(p);
    }
    return out;
  }
  static std::vector<Pasmo> Z(const std::vector<Pasmo>& pasma, const std::string& nazwa) {
    std::vector<Pasmo> out;
    for (const auto& p : pasma)
      if (p.nazwa == nazwa) out.push_back(p);
    return out;
  }
  // The line of a document by its number.
  Pasmo Linia(long long id) const {
    const std::string numer = Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " +
                                    std::to_string(id));
    for (const auto& p : Pasma("POZYCJA"))
      if (p["NR_DOK"] == numer) return p;
    return {};
  }
};

// The statement as built for each form of the host's condition.
TEST_F(Zestawienie, TheStatementForEachCondition) {
  struct Case {
    bool kasowy;
    std::string filtr, filtrSql, warunek;
  };
  const Case cases[] = {
      {true, "RAPKB:ID_KASY = 1", "", "A.ID_KASY = 1"},
      {true, "RAPKB:ID_KASY = 1", "A.DATA > 0", "A.ID_KASY = 1 and (A.DATA > 0)"},
      {true, "", "A.DATA > 0", "(A.DATA > 0)"},
      {true, "", "+ A.DATA > 0", "(A.DATA > 0)"},
      {true, "RAPKB:ID_KASY = 1", "+", "A.ID_KASY = 1"},
      {true, "", "", "A.ID_FIRMY=1 and A.ID_KASY=2"},
      {false, "  ", " + ", "A.ID_FIRMY=1 and A.ID_RACHUNKU=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filtr + " / " + c.filtrSql);
    finanse::WejscieZestawienia we;
    we.kasowy = c.kasowy;
    we.id = 2;
    we.filtr = c.filtr;
    we.filtrSql = c.filtrSql;
    we.firma = 1;
    const auto z = finanse::ZapytanieZestawieniaKasBank(we);
    EXPECT_FALSE(z.blad);
    EXPECT_EQ(z.sql, kKolumny + c.warunek + kPorzadek);
  }
  // The base currency goes into the statement quoted.
  finanse::WejscieZestawienia we;
  we.bazowa = "X'Y";
  EXPECT_NE(finanse::ZapytanieZestawieniaKasBank(we).sql.find("in ('','X''Y') then 'X''Y'"), std::string::npos);

  // What a run sends is that statement.
  ASSERT_EQ(Drukuj("k", 1, "RAPKB:ID_KASY = 1", "+A.DATA > 0"), 1);
  const auto wyslane = Sent("select d.numer");
  ASSERT_EQ(wyslane.size(), 1u);
  EXPECT_EQ(wyslane[0], std::string(kKolumny) + "A.ID_KASY = 1 and (A.DATA > 0)" + kPorzadek);
}

// Both desks together: the EUR section first, then PLN (the blank January report among the PLN
// ones), each numbered from 1, with the turnovers of its lines and the balances stored in its
// first and last report that have documents.
TEST_F(Zestawienie, SectionsByTheReportsCurrency) {
  ASSERT_EQ(Drukuj("K", 1, "RAPKB:RODZAJ = 'K'"), 1);
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["NAGLOWEKRAPORTU"], "Rejestr operacji kasowych");
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["KASA"], "Kasa: Kasa główna");
  const auto sekcje = Sekcje();
  ASSERT_EQ(sekcje.size(), 2u);
  const char* waluty[] = {"EUR", "PLN"};
  const char* kasy[] = {"2", "1"};
  for (std::size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(waluty[s]);
    const auto& sekcja = sekcje[s];
    EXPECT_EQ(sekcja[0]["NAPISWALUTY"], std::string("Zestawienie dla waluty:") + waluty[s]);
    const std::string raporty = std::string("from RAPORT_KAS_BANK r where r.RODZAJ = 'K' and r.ID_KASY = ") +
                                kasy[s] + " and exists (select 1 from DOKUMENT_FINANSOWY d where d.ID_RAP = r.ID_RAP)";
    const auto linie = Z(sekcja, "POZYCJA");
    ASSERT_EQ(std::to_string(linie.size()),
              Value("select count(*) from DOKUMENT_FINANSOWY d join RAPORT_KAS_BANK r on r.ID_RAP = d.ID_RAP where "
                    "r.RODZAJ = 'K' and r.ID_KASY = " + std::string(kasy[s])));
    Decimal wplaty, wyplaty;
    for (std::size_t i = 0; i < linie.size(); ++i) {
      EXPECT_EQ(linie[i]["LP"], std::to_string(i + 1));
      wplaty += Kwota(linie[i]["WPLATA"]);
      wyplaty += Kwota(linie[i]["WYPLATA"]);
    }
    const auto razem = Z(sekcja, "DETAIL1");
    ASSERT_EQ(razem.size(), 1u);
    EXPECT_EQ(Kwota(razem[0]["WPLYW"]), wplaty);
    EXPECT_EQ(Kwota(razem[0]["WYPLYW"]), wyplaty);
    EXPECT_EQ(Kwota(razem[0]["SALDO_OTWARCIA"]),
              Kwota(Value("select top 1 r.SALDO_OTWARCIA " + raporty + " order by r.DATA, r.ID_RAP")));
    EXPECT_EQ(Kwota(razem[0]["SALDO_KONCOWE"]),
              Kwota(Value("select top 1 r.SALDO_KONCOWE " + raporty + " order by r.DATA desc, r.ID_RAP desc")));
    EXPECT_EQ(razem[0]["SYM_WAL_PREV"], waluty[s]);
    EXPECT_EQ(Z(sekcja, "ZALACZNIKI")[0]["OPISSTRING"],
              "Razem dokumentów w załączniku : " + std::to_string(linie.size()));
  }
  EXPECT_EQ(Pasma("PODPIS").size(), 1u);
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr operacji kasowych");
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Rejestr_operacji_kasowych");
}

// The amounts of a line: a report and a document in a foreign currency show the currency amount,
// a PLN report (blank or "PLN") shows KWOTA also of a document in EUR or stored with "PLN"; "k"
// shows nothing and counts nowhere.
TEST_F(Zestawienie, LineAmountsByCurrencyAndDirection) {
  ASSERT_EQ(Drukuj("k", 1, "RAPKB:RODZAJ = 'K'"), 1);
  struct Case {
    long long id;
    const char* wplata;
    const char* wyplata;
  };
  const Case cases[] = {
      {1150012, "0", "100.00"},     // the EUR desk's EUR payment: KWOTA_WAL
      {1150011, "1077.50", "0"},    // EUR in the PLN desk: KWOTA
      {productdb::kDokumentPlnMarzec, "480.00", "0"},  // stored with "PLN"
      {1150005, "0", "0"},          // direction "k"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Pasmo linia = Linia(c.id);
    ASSERT_FALSE(linia.nazwa.empty());
    EXPECT_EQ(Kwota(linia["WPLATA"]), Decimal::Parse(c.wplata).value());
    EXPECT_EQ(Kwota(linia["WYPLATA"]), Decimal::Parse(c.wyplata).value());
  }
  // The rule itself, blank and base symbols alike.
  EXPECT_TRUE(finanse::KwotaWWalucie("EUR", "EUR", "PLN"));
  EXPECT_FALSE(finanse::KwotaWWalucie("EUR", "", "PLN"));
  EXPECT_FALSE(finanse::KwotaWWalucie("EUR", "PLN", "PLN"));
  EXPECT_FALSE(finanse::KwotaWWalucie("PLN", "EUR", "PLN"));
  EXPECT_FALSE(finanse::KwotaWWalucie("", "EUR", "PLN"));
}

// The bank statement of a PLN account is one PLN section, its EUR payments in PLN among the lines.
TEST_F(Zestawienie, APlnBankStatementWithEuroPaymentsIsOneSection) {
  ASSERT_EQ(Drukuj("b", 1, "RAPKB:ID_RACHUNKU = 1"), 1);
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["NAGLOWEKRAPORTU"], "Wyciąg operacji bankowych");
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["KASA"].rfind("Konto: ", 0), 0u);
  EXPECT_GT(Pasma("NAGLOWEKRAPORTUP")[0]["KASA"].size(), std::string("Konto: ").size());
  const auto sekcje = Sekcje();
  ASSERT_EQ(sekcje.size(), 1u);
  EXPECT_EQ(sekcje[0][0]["NAPISWALUTY"], "Zestawienie dla waluty:PLN");
  EXPECT_EQ(Kwota(Linia(1150034)["WPLATA"]), Decimal::Parse("2150.00").value());
  EXPECT_EQ(std::to_string(Pasma("POZYCJA").size()),
            Value("select count(*) from DOKUMENT_FINANSOWY d join RAPORT_KAS_BANK r on r.ID_RAP = d.ID_RAP "
                  "where r.ID_RACHUNKU = 1"));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Wyciąg operacji bankowych");
}

// Payer names of every kind, cut at 29 characters; titles cut at 49; no continuation lines.
TEST_F(Zestawienie, TextsCutToTheirWidths) {
  ASSERT_EQ(Drukuj("k", 1, "RAPKB:ID_KASY = 1"), 1);
  const Pasmo dluga = Linia(1150001);
  EXPECT_EQ(dluga["NAZWA_PLATNIKA"], std::string(utf8::Left("Przedsiębiorstwo Handlowe Wielkopolska", 29)));
  const std::string tytul = Value("select TYTULEM from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = 1150001");
  EXPECT_EQ(dluga["OPIS_DOK"], std::string(utf8::Left(tytul, 49)));
  EXPECT_EQ(Linia(1150004)["NAZWA_PLATNIKA"], "Małgorzata Wiśniewska-Kowalcz");  // an employee, cut
  EXPECT_EQ(Linia(1150006)["NAZWA_PLATNIKA"],
            std::string(utf8::Left(Value("select NAZWA from URZEDY where ID_URZEDU = 1"), 29)));
  EXPECT_EQ(Linia(1150008)["NAZWA_PLATNIKA"], "");  // a payer of no record
  EXPECT_EQ(Linia(productdb::kDokumentRoboczyMarzec)["OPIS_DOK"].size() > 0, true);
  EXPECT_EQ(Pasma("POZYCJA2").size(), 0u);
}

// A host condition that is refused or that the database refuses ends the run with its error and
// no register; without any condition the desk of the launch is taken.
TEST_F(Zestawienie, FailuresEndTheRunAndNoConditionTakesTheDesk) {
  struct Case {
    std::string filtr, filtrSql;
  };
  const Case cases[] = {{"RAPKB:ID_KASY = 1; delete from RAPORT_KAS_BANK", ""},
                        {"", "A.NIE_MA_TAKIEJ_KOLUMNY = 1"},
                        {"RAPKB:NIE_MA_POLA = 1", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filtr + c.filtrSql);
    automation::Script script;
    EXPECT_EQ(Drukuj("k", 1, c.filtr, c.filtrSql), 2);
    EXPECT_TRUE(strony.empty());
    EXPECT_FALSE(Komunikaty(script).empty());
  }
  ASSERT_EQ(Drukuj("k", 2, ""), 1);
  const auto sekcje = Sekcje();
  ASSERT_EQ(sekcje.size(), 1u);
  EXPECT_EQ(sekcje[0][0]["NAPISWALUTY"], "Zestawienie dla waluty:EUR");
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["KASA"], "Kasa: Kasa walutowa EUR");
}

// No report selected: the closing with 0 documents and zero balances under no currency. A desk of
// no record: the data layer's warning, "Kasa: " alone, the statement still printed.
TEST_F(Zestawienie, NoRowsAndAMissingDesk) {
  ASSERT_EQ(Drukuj("k", 1, "RAPKB:ID_KASY = 99"), 1);
  EXPECT_EQ(Pasma("POZYCJA").size(), 0u);
  EXPECT_EQ(Pasma("NAGLOWEKWALUTY").size(), 0u);
  ASSERT_EQ(Pasma("ZALACZNIKI").size(), 1u);
  EXPECT_EQ(Pasma("ZALACZNIKI")[0]["OPISSTRING"], "Razem dokumentów w załączniku : 0");
  ASSERT_EQ(Pasma("DETAIL1").size(), 1u);
  EXPECT_EQ(Kwota(Pasma("DETAIL1")[0]["SALDO_KONCOWE"]), Decimal());
  EXPECT_EQ(Pasma("DETAIL1")[0]["SYM_WAL_PREV"], "");
  EXPECT_EQ(Pasma("PODPIS").size(), 1u);

  automation::Script script;
  ASSERT_EQ(Drukuj("k", 99, "RAPKB:ID_KASY = 1"), 1);
  EXPECT_EQ(Komunikaty(script).size(), 1u);
  EXPECT_EQ(Pasma("NAGLOWEKRAPORTUP")[0]["KASA"], "Kasa:");
  EXPECT_FALSE(Pasma("POZYCJA").empty());
}

// Plain text: every band announced prints its text.
TEST_F(Zestawienie, PlainText) {
  tarvix::SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  EXPECT_EQ(Drukuj("k", 1, "RAPKB:ID_KASY = 1"), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  const std::string tekst = tarvix::CollectedPlainText();
  for (const char* t : {"Rejestr operacji kasowych", "Kasa: Kasa główna", "Zestawienie dla waluty:PLN", "Opis operacji",
                        "Razem dokumentów w załączniku : ", "Saldo końcowe:", "pieczęć, podpis"})
    EXPECT_NE(tekst.find(t), std::string::npos) << t << "\n" << tekst;
}

}  // namespace
}  // namespace kv
