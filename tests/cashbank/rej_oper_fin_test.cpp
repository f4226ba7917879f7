// The register of financial operations (report 114) through the VN dispatcher on the demo database:
// the selection of the period register and of the list register as built, the period copied from
// the session, the marked documents, the access condition and its note, the columns by direction,
// titles continued on DET11, the difference under the larger side, failures, and the name of the
// report's catalogue row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cashbank/pasma.h"
#include "cashbank/rej_oper_fin_rap.h"
#include "db/demo/cash_report_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Pasmo;

constexpr long long kRaportTestowy = 1149901;  // the id of RAPORT_KAS_BANK of the documents a test adds
constexpr long long kTypInny = 1149901;       // a document type of a direction letter of no column

class Rejestr : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.ILOSCKOPII = 1;
    GLO.EMAILRAPORT = 0;
    PDFG.Wyczysc();
    // The demo's marked financial documents wait aside: each test marks its own.
    auto rs = Db().query("select ID, ID_SESJI from ZAZNACZONE where UZYCIE = 3 order by ID_AUTO");
    while (rs->next()) zaznaczoneDemo_.emplace_back(rs->text(0), rs->text(1));
    Db().execute("delete from ZAZNACZONE where UZYCIE = 3");
  }
  void TearDown() override {
    PRL.FILTR = "";
    PRL.ORDER = "";
    PRL.FILTRSQL = "";
    PRL.KONTEKST = "";
    GLO.ZAKRESPOS = 0;
    kelda::FILTRYDOSTEPU.DOKUMENTY_FINANSOWE = "";
    Db().execute("delete from ZAZNACZONE where UZYCIE = 3");
    for (const auto& [id, sesja] : zaznaczoneDemo_)
      Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (" + id + ", 3, " + sesja + ")");
    Db().execute("delete from DOKUMENT_FINANSOWY where ID_RAP = " + std::to_string(kRaportTestowy));
    Db().execute("delete from TYP_DOKUMENTU_FINANSOWEGO where ID_TYPU = " + std::to_string(kTypInny));
    PrintoutTest::TearDown();
  }

  int Okres(std::int32_t zakresPos, DayNumber od, DayNumber do_) {
    PRL.KONTEKST = "REJ_DOK";
    GLO.ZAKRESPOS = zakresPos;
    GLO.DATA_OD = od;
    GLO.DATA_DO = do_;
    return Uruchom();
  }
  int Lista(const std::string& filtr, const std::string& porzadek = "", const std::string& filtrSql = "") {
    PRL.KONTEKST = "VN_DokFin";
    PRL.FILTR = filtr;
    PRL.ORDER = porzadek;
    PRL.FILTRSQL = filtrSql;
    return Uruchom();
  }
  int Uruchom() {
    Wyczysc();
    EXECVNRAP(114, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  std::vector<Pasmo> Pasma(const std::string& nazwa) const { return kvtest::PasmaSladu(slad, nazwa); }
  std::vector<std::string> Identyfikatory() const {
    std::vector<std::string> out;
    for (const auto& p : Pasma("DET1")) out.push_back(p["ID_DOK"]);
    return out;
  }
  std::vector<std::string> Kolumna(const std::string& sql) const {
    std::vector<std::string> out;
    auto rs = Db().query(sql);
    while (rs->next()) out.push_back(rs->text(0));
    return out;
  }
  std::vector<std::pair<std::string, std::string>> zaznaczoneDemo_;

  // A document of the test's own report, of the type of `sygnatura`.
  void Dokument(long long id, const std::string& sygnatura, const std::string& kwota, const std::string& tytul) {
    const std::string typ =
        sygnatura == "XX" ? std::to_string(kTypInny)
                          : Value("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA = '" + sygnatura + "'");
    Db().execute("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, "
                 "TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, ID_RAP, TYTULEM, TRYBREJESTRACJI) values (" +
                 std::to_string(id) + ", 1, " + typ + ", 'T " + std::to_string(id) + "', " +
                 std::to_string(DateToDay(2024, 6, 20)) + ", 'p', 1150001, " + kwota + ", 0, '', " +
                 std::to_string(kRaportTestowy) + ", '" + tytul + "', 0)");
  }
};

// The selection as built: the period register by ZAKRESPOS, the list register by its filter,
// order, extra condition and marks, the access condition in both.
TEST_F(Rejestr, TheSelectionAsBuilt) {
  struct Case {
    finanse::WejscieRejestru we;
    std::string warunek, porzadek;
  };
  auto okres = [](std::int32_t pos, DayNumber od, DayNumber do_) {
    finanse::WejscieRejestru we;
    we.okresowy = true;
    we.firma = 1;
    we.zakresPos = pos;
    we.od = od;
    we.do_ = do_;
    return we;
  };
  auto lista = [](std::string filtr, std::string porzadek, std::string sql, long long zaznaczonych) {
    finanse::WejscieRejestru we;
    we.filtr = filtr;
    we.porzadek = porzadek;
    we.filtrSql = sql;
    we.uzytkownik = 7;
    we.zaznaczonych = zaznaczonych;
    return we;
  };
  auto zDostepem = [](finanse::WejscieRejestru we) {
    we.dostep = "a.KWOTA > 10";
    return we;
  };
  const std::string dostep =
      " and A.id_dokumentu_finansowego in (select a.id_dokumentu_finansowego from dokument_finansowy a where "
      "a.KWOTA > 10)";
  const Case cases[] = {
      {okres(0, 45000, 45030), "A.ID_FIRMY=1 and TRYBREJESTRACJI=0", "A.data, A.numer"},
      {okres(1, 45000, 45030), "A.ID_FIRMY=1 and TRYBREJESTRACJI=0", "A.data, A.numer"},
      {okres(2, 45000, 45030), "A.ID_FIRMY=1 and TRYBREJESTRACJI=0 and A.DATA between 45000 and 45030",
       "A.data, A.numer"},
      {okres(2, 0, 0), "A.ID_FIRMY=1 and TRYBREJESTRACJI=0 and A.DATA between 0 and 99999", "A.data, A.numer"},
      {zDostepem(okres(0, 0, 0)), "A.ID_FIRMY=1 and TRYBREJESTRACJI=0" + dostep, "A.data, A.numer"},
      {lista("DOKF:ID_FIRMY = 1", "DOKF:DATA", "", 0), "A.ID_FIRMY = 1", "A.DATA"},
      {lista("DOKF:ID_FIRMY = 1 and TYPDF1:KIERUNEK = 'w'", "-DOKF:NUMER", "", 0),
       "A.ID_FIRMY = 1 and C.KIERUNEK = 'w'", "A.NUMER desc"},
      {lista("DOKF:ID_FIRMY = 1", "", "+", 0), "A.ID_FIRMY = 1", "A.data, A.numer"},
      {lista("DOKF:ID_FIRMY = 1", "", "+A.KWOTA > 5", 0), "A.ID_FIRMY = 1 and (A.KWOTA > 5)", "A.data, A.numer"},
      {lista("", "", "", 2), "A.id_dokumentu_finansowego in (select id from zaznaczone where uzycie=3 and id_sesji=7)",
       "A.data, A.numer"},
      {lista("", "", "", 0), "", "A.data, A.numer"},
      {zDostepem(lista("DOKF:ID_FIRMY = 1", "", "", 0)), "A.ID_FIRMY = 1" + dostep, "A.data, A.numer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warunek);
    const auto w = finanse::WarunekRejestruOperacji(c.we);
    EXPECT_FALSE(w.blad);
    EXPECT_EQ(w.warunek, c.warunek);
    EXPECT_EQ(w.porzadek, c.porzadek);
  }
  finanse::WarunekRejestru w{"A.ID_FIRMY=1", "A.data, A.numer"};
  EXPECT_EQ(finanse::ZapytanieRejestruOperacji(w),
            "select A.tytulem,A.data,A.kwota,A.kwota,C.kierunek,A.typ_platnika,A.id_platnika,A.numer,"
            "A.id_dokumentu_finansowego from dokument_finansowy_v A, typ_dokumentu_finansowego C where "
            "A.id_typu=C.id_typu and A.ID_FIRMY=1 order by A.data, A.numer");
  EXPECT_EQ(finanse::LicznikRejestruOperacji({"", "A.data"}),
            "select count(1) from dokument_finansowy_v A, typ_dokumentu_finansowego C where A.id_typu=C.id_typu");
}

// The period register: the period chosen for this run (a stale copy of an earlier run replaced),
// every document of it registered in full, by day and number, with sums matching them.
TEST_F(Rejestr, ThePeriodRegister) {
  GLO.DATA_OD_LOC = DateToDay(2024, 1, 1);
  GLO.DATA_DO_LOC = DateToDay(2024, 1, 31);
  ASSERT_EQ(Okres(2, DateToDay(2024, 3, 1), DateToDay(2024, 3, 31)), 1);
  const std::string marzec = " from DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU "
                             "where d.ID_FIRMY = 1 and d.TRYBREJESTRACJI = 0 and d.DATA between " +
                             std::to_string(DateToDay(2024, 3, 1)) + " and " + std::to_string(DateToDay(2024, 3, 31));
  EXPECT_EQ(Identyfikatory(),
            Kolumna("select d.ID_DOKUMENTU_FINANSOWEGO" + marzec + " order by d.DATA, d.NUMER"));
  const auto suma = Pasma("DET2");
  ASSERT_EQ(suma.size(), 1u);
  const Decimal wplaty = Kwota(Value("select coalesce(sum(d.KWOTA), 0)" + marzec + " and t.KIERUNEK = 'w'"));
  const Decimal wyplaty = Kwota(Value("select coalesce(sum(d.KWOTA), 0)" + marzec + " and t.KIERUNEK = 'y'"));
  EXPECT_EQ(Kwota(suma[0]["SUMA_WPLAT"]), wplaty);
  EXPECT_EQ(Kwota(suma[0]["SUMA_WYPLAT"]), wyplaty);
  EXPECT_EQ(Kwota(suma[0]["ROZNICA"]), wplaty > wyplaty ? wplaty - wyplaty : wyplaty - wplaty);
  const auto ids = Identyfikatory();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), std::to_string(productdb::kDokumentRoboczyMarzec)), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), std::to_string(productdb::kDokumentPlnMarzec)), 1);
  EXPECT_EQ(GLO.DATA_OD_LOC.get(), DateToDay(2024, 3, 1));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Rejestr operacji finansowych");

  // ZAKRESPOS 1: every document of the company registered in full, of any date.
  ASSERT_EQ(Okres(1, DateToDay(2024, 3, 1), DateToDay(2024, 3, 31)), 1);
  EXPECT_EQ(std::to_string(Pasma("DET1").size()),
            Value("select count(*) from DOKUMENT_FINANSOWY where ID_FIRMY = 1 and TRYBREJESTRACJI = 0"));
}

// The list register: the list's filter and order, narrowed to the marked documents when there are
// any; marks of documents that no longer exist give the header and zero sums.
TEST_F(Rejestr, TheListRegisterAndItsMarks) {
  ASSERT_EQ(Lista("DOKF:ID_RAP = 3", "-DOKF:DATA"), 1);
  EXPECT_EQ(Identyfikatory(), Kolumna("select ID_DOKUMENTU_FINANSOWEGO from DOKUMENT_FINANSOWY where ID_RAP = 3 "
                                      "order by DATA desc, ID_DOKUMENTU_FINANSOWEGO"));
  Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (1150034, 3, 1), (1150031, 3, 1), (1150001, 3, 2)");
  ASSERT_EQ(Lista("DOKF:ID_FIRMY = 1", "DOKF:DATA"), 1);
  EXPECT_EQ(Identyfikatory(), (std::vector<std::string>{"1150031", "1150034"}));
  Db().execute("delete from ZAZNACZONE where UZYCIE = 3");
  Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (999999999, 3, 1)");
  ASSERT_EQ(Lista("DOKF:ID_FIRMY = 1", "DOKF:DATA"), 1);
  EXPECT_TRUE(Pasma("DET1").empty());
  ASSERT_EQ(Pasma("DET2").size(), 1u);
  EXPECT_EQ(Kwota(Pasma("DET2")[0]["SUMA_WPLAT"]), Decimal());
  EXPECT_EQ(Pasma("INFORMACJATAB").size(), 1u);
}

// The columns by direction, the titles in pieces of 23, and "Saldo końcowe:" under the larger side
// (under the payments when the receipts do not exceed them).
TEST_F(Rejestr, ColumnsTitlesAndTheDifference) {
  Db().execute("insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, KIERUNEK) values (" +
               std::to_string(kTypInny) + ", 1, 'XX', 'Inny', 'z')");
  Dokument(1149901, "KP", "1000.00", "Wpłata za towar FV 3/24 i za transport");
  Dokument(1149902, "KW", "1250.00", "");
  Dokument(1149903, "K", "300.00", "Kompensata");
  Dokument(1149904, "XX", "40.00", "Inny kierunek");
  ASSERT_EQ(Lista("DOKF:ID_RAP = " + std::to_string(kRaportTestowy), "DOKF:ID_DOKUMENTU_FINANSOWEGO"), 1);
  const auto linie = Pasma("DET1");
  ASSERT_EQ(linie.size(), 4u);
  struct Kolumny {
    const char* wplata;
    const char* wyplata;
  };
  const Kolumny kolumny[] = {{"1000", "0"}, {"0", "1250"}, {"0", "0"}, {"40", "40"}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Kwota(linie[i]["VAX:P3"]), Decimal::Parse(kolumny[i].wplata).value());
    EXPECT_EQ(Kwota(linie[i]["VAX:P4"]), Decimal::Parse(kolumny[i].wyplata).value());
  }
  EXPECT_EQ(linie[0]["LINIAOPISU"], "Wpłata za towar FV 3/24");
  ASSERT_EQ(Pasma("DET11").size(), 1u);  // the first title's second piece; the empty one prints once
  EXPECT_EQ(Pasma("DET11")[0]["LINIAOPISU:2"], "i za transport");
  EXPECT_EQ(Kwota(Pasma("DET2")[0]["SUMA_WPLAT"]), Decimal(1000));
  EXPECT_EQ(Kwota(Pasma("DET2")[0]["SUMA_WYPLAT"]), Decimal(1250));

  // The place of the difference, against the sums' columns.
  struct Case {
    const char* wplata;
    const char* wyplata;
    bool podWyplatami;
  };
  const Case cases[] = {{"1000.00", "1250.00", true}, {"1250.00", "1000.00", false}, {"1000.00", "1000.00", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wplata) + " / " + c.wyplata);
    Db().execute("delete from DOKUMENT_FINANSOWY where ID_RAP = " + std::to_string(kRaportTestowy));
    Dokument(1149901, "KP", c.wplata, "");
    Dokument(1149902, "KW", c.wyplata, "");
    ASSERT_EQ(Lista("DOKF:ID_RAP = " + std::to_string(kRaportTestowy)), 1);
    const auto roznica = Elementy("ROZNICA");
    ASSERT_EQ(roznica.size(), 1u);
    const auto pod = Elementy(c.podWyplatami ? "SUMA_WYPLAT" : "SUMA_WPLAT");
    ASSERT_EQ(pod.size(), 1u);
    EXPECT_EQ(roznica[0].x + roznica[0].w, pod[0].x + pod[0].w);  // right-aligned in the same column
  }
}

// The access condition limits the documents and the note says so; a refused filter or a statement
// the database refuses ends the run; the name comes from the report's catalogue row.
TEST_F(Rejestr, AccessFailuresAndTheName) {
  kelda::FILTRYDOSTEPU.DOKUMENTY_FINANSOWE = "a.KWOTA > 1000";
  ASSERT_EQ(Lista("DOKF:ID_FIRMY = 1", "DOKF:DATA"), 1);
  EXPECT_EQ(Pasma("INFORMACJANAGLOWKOWA")[0]["UWAGI"],
            "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");
  EXPECT_EQ(std::to_string(Pasma("DET1").size()),
            Value("select count(*) from DOKUMENT_FINANSOWY where ID_FIRMY = 1 and KWOTA > 1000"));
  kelda::FILTRYDOSTEPU.DOKUMENTY_FINANSOWE = "";
  ASSERT_EQ(Lista("DOKF:ID_FIRMY = 1", "DOKF:DATA"), 1);
  EXPECT_EQ(Pasma("INFORMACJANAGLOWKOWA")[0]["UWAGI"], "");

  for (auto [filtr, porzadek, sql] : {std::tuple{"DOKF:ID_FIRMY = 1; drop table RAPORT", "", ""},
                                      std::tuple{"DOKF:ID_FIRMY = 1", "DOKF:NIE_MA_POLA", ""},
                                      std::tuple{"DOKF:ID_FIRMY = 1", "", "+A.NIE_MA_KOLUMNY = 1"}}) {
    SCOPED_TRACE(std::string(filtr) + porzadek + sql);
    automation::Script script;
    EXPECT_EQ(Lista(filtr, porzadek, sql), 2);
    EXPECT_TRUE(strony.empty());
    EXPECT_FALSE(Komunikaty(script).empty());
  }

  Db().execute("update RAPORT set NAZWA = 'Rejestr operacji finansowych 2/2024' where ID_RAPORTU = 114");
  ASSERT_EQ(Lista("DOKF:ID_RAP = 3"), 1);
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Rejestr_operacji_finansowych_2_2024");
  EXPECT_EQ(strony.title(), "Rejestr operacji finansowych 2/2024");
  Db().execute("update RAPORT set NAZWA = 'Rejestr operacji finansowych' where ID_RAPORTU = 114");
}

}  // namespace
}  // namespace kv
