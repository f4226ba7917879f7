// The stand-ins of the database's own functions and procedures, called as the library calls them,
// on the demo data.
#include <gtest/gtest.h>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/schema.h"

namespace kv::productdb {
namespace {

// Each test gets a newly generated demo database, so procedures that change rows cannot disturb
// other tests. The schema has to exist before the generator inserts into it, and the size and seed
// are fixed.
class StandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    db = db::OpenSqlite(":memory:", true);
    CreateSchema(*db);
    GenerateDemo(*db, 150, 11);
  }
  // Gives the first column of the first row. The marker for a missing row keeps "no row" apart
  // from a row holding an empty text, which several tests expect.
  std::string Value(const std::string& sql) {
    auto rs = db->query(sql);
    return rs->next() ? rs->text(0) : std::string("(brak wiersza)");
  }
  // The id of the first trade document of a kind.
  std::string First(const char* signature) {
    // min() yields a row even when no document matches, so an absent kind does not return the
    // "(brak wiersza)" marker of Value; the FUE test checks for an empty id instead.
    return Value(std::string("select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
                             "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") +
                 signature + "'");
  }
  std::unique_ptr<db::Connection> db;
};

TEST_F(StandIns, ScalarFunctions) {
  std::string fv = First("FV");
  struct Case {
    std::string sql, expected;
  };
  // In 590123412345 the digits at odd places sum to 17 and those at even places to 22; 17 + 3 × 22
  // = 83, so the check digit is 7. Twelve digits get it appended, thirteen are returned only if it
  // fits, and a wrong digit or a letter gives an empty text.
  const Case cases[] = {
      {"select dbo.ZD_Func_Ascii2EAN13('590123412345')", "5901234123457"},
      {"select dbo.ZD_Func_Ascii2EAN13('5901234123457')", "5901234123457"},
      {"select dbo.ZD_Func_Ascii2EAN13('5901234123458')", ""},
      {"select dbo.ZD_Func_Ascii2EAN13('59012341234x')", ""},
      {"select dbo.ZD_Func_CzyZaznaczony(4, 1, 1)", "1"},
      {"select dbo.ZD_Func_CzyZaznaczony(4, 2, 1)", "0"},
      {"select dbo.ZD_Func_IleMomentowVAT(" + fv + ")",
       Value("select count(distinct DATA_VAT) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " + fv)},
      {"select dbo.VN_Func_RachunekWirtualnyKontr(5, 1)", ""},
      {"select dbo.VN_Func_UstalOpisFaktury2013(" + fv + ", 's')", ""},
      {"select dbo.ZD_Func_CzyDHzZamInternetowego(" + fv + ")", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.sql), c.expected) << c.sql;
  // The account comes without its country code, which is why "PL" is put in front before the
  // check. Contractor 5 appears in it padded with zeros to fifteen digits.
  std::string virtualAccount = Value("select dbo.VN_Func_RachunekWirtualnyKontr(5, 4)");
  EXPECT_TRUE(IsValidIban("PL" + virtualAccount)) << virtualAccount;
  EXPECT_NE(virtualAccount.find("000000000000005"), std::string::npos);
  std::string fue = First("FUE");
  // The id is spliced into the next call, so the test must stop here if the demo data holds no
  // such document.
  ASSERT_NE(fue, "");
  EXPECT_EQ(Value("select dbo.VN_Func_UstalOpisFaktury(" + fue + ", 's')"), "Wewnątrzwspólnotowa dostawa towarów");
}

TEST_F(StandIns, TableFunctions) {
  EXPECT_EQ(Value("select nazwa_pelna from dbo.VN_Func_AdresKontrahenta(2, 80000) a"),
            Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 2"));
  std::string fv = First("FV");
  // The invoice may be split over several rows, yet their gross amounts must add up to the
  // document's own. Both sides are compared as text, so the number of decimal places has to agree
  // too.
  EXPECT_EQ(Value("select sum(BRUTTO) from dbo.VN_Func_PodajMomentyFaktury(" + fv + ")"),
            Value("select WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv));
  auto rs = db->query("select * from dbo.VN_Func_PodajMomentyFaktury(" + fv + ")");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->columnCount(), 11);
  // a position with a serial number gives it with its expiry date
  std::string pos = Value("select min(ID_POZ_DOK_MAG) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where NR_SERII <> ''");
  EXPECT_EQ(Value("select count(*) from dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (" + pos + ",0)"), "1");
}

TEST_F(StandIns, InvoiceOfAReceiptIsIssuedOnce) {
  std::string pr = First("PR");
  // Runs the same call each time and returns the whole row, so the second result can be compared
  // with the first in full.
  auto call = [&] {
    auto rs = db->query("Call KT_Faktura_Pre (" + pr + ",1,1,81000,1)");
    EXPECT_TRUE(rs->next());
    return rs->row();
  };
  auto first = call();
  ASSERT_EQ(first.size(), 3u);
  // rfind with position 0 can match only at the start, so this tests the prefix of the number.
  EXPECT_EQ(first[0].rfind("FV ", 0), 0u) << first[0];
  EXPECT_EQ(first[2], Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + pr));
  // A second call must hand back the invoice already issued, not a new number; the receipt then
  // carries that number as its linked document.
  EXPECT_EQ(call(), first);
  EXPECT_EQ(Value("select NUMER_DOK_POWIAZANEGO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + pr), first[0]);
  // A document that is no receipt (an invoice, an RR invoice printed after it) keeps its number.
  const std::string fv = First("FV");
  // Read before the call, so that the check afterwards can show the invoice's own number was left
  // alone.
  const std::string number = Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv);
  auto rs = db->query("call KT_Faktura_Pre(" + fv + ",1,1,81000,1)");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->row()[0], "");
  EXPECT_EQ(Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv), number);
  EXPECT_EQ(Value("select NUMER_DOK_POWIAZANEGO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv), "");
}

TEST_F(StandIns, ReceiptNumberIsGivenOnlyWhenMissing) {
  std::string fv = First("FV");
  // The first call fills the empty number; the second, on the same document, must find it filled
  // and leave it, as the comparison with the remembered text shows.
  db->execute("call ZD_NadajNumerParagonu(" + fv + ")");
  std::string number = Value("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv);
  EXPECT_EQ(number.rfind("PA 1/", 0), 0u) << number;
  db->execute("call ZD_NadajNumerParagonu(" + fv + ")");
  EXPECT_EQ(Value("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + fv), number);
}

TEST_F(StandIns, ContractorLocksDeletionAndMoves) {
  // A contractor made for this test has no documents that would block its deletion, and the
  // contact row shows that dependent rows go with it.
  db->execute("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (9000, 1, 'Bez dokumentów')");
  db->execute("insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO) values (9000, 'Nowak')");
  // The lock is the user's number written into SEMAFOR: user 1 takes it, so user 2 is refused
  // while user 1 may still delete.
  db->execute("call VNW_KartotekaSemaforPoloz('kontrahent',9000,1)");
  EXPECT_EQ(Value("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA = 9000"), "1");
  try {
    // A try block is used instead of EXPECT_THROW because the message is checked too; ADD_FAILURE
    // catches the case where nothing is thrown.
    db->execute("call VNW_KartotekaZapisSkasuj('kontrahent',9000,2)");
    ADD_FAILURE() << "held by another user";
  } catch (const db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Lock"), std::string::npos) << e.what();
  }
  db->execute("call VNW_KartotekaZapisSkasuj('kontrahent',9000,1)");
  EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_KONTRAHENTA = 9000"), "0");
  EXPECT_EQ(Value("select count(*) from KONTAKT where ID_KONTRAHENTA = 9000"), "0");
  // a contractor with documents stays
  std::string withDocuments = Value("select min(ID_KONTRAHENTA) from DOKUMENT_HANDLOWY where ID_KONTRAHENTA > 1");
  EXPECT_THROW(db->execute("call VNW_KartotekaZapisSkasuj('kontrahent'," + withDocuments + ",1)"), db::DbError);

  // usage 120 moves every contractor the user ticked (2, 3, 4 for the administrator)
  db->execute("call VN_ZmienGrupeCenowa(1,2,4,1,120)");
  // Only contractor 2 is named in the call, so a count of 3 shows that 3 and 4 were moved along
  // with it.
  EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_GRUPY = 4 and ID_KONTRAHENTA in (2, 3, 4)"), "3");
  db->execute("call VN_ZmienKlasyfikacje(1,5,2,1,0)");
  EXPECT_EQ(Value("select ID_KLASYFIKACJI from KONTRAHENT where ID_KONTRAHENTA = 5"), "2");
  // Classification 99 must be refused with an error instead of being stored on the contractor.
  EXPECT_THROW(db->execute("call VN_ZmienKlasyfikacje(1,5,99,1,0)"), db::DbError);

  // The two blanks after "call" are part of the test: the call must be recognised with them.
  db->execute("call  VN_ZapiszDoLogu(1,0,1,5,'KONTRAHENT',2,'Nazwa-123',3)");
  EXPECT_EQ(Value("select IDENTYFIKATOR_OPISOWY from AKTYWNOSC_UZYTKOWNIKA where ID_ZAPISU = 5"), "Nazwa-123");
}

TEST_F(StandIns, AnalyticsFilterIsStoredAndReplaced) {
  // Inside the SQL literal each doubled quote stands for one, so the filter reads a.nazwa = 'X'.
  // The second call has the same report and kind and must overwrite it.
  db->execute("call pr_bi_zapisz_filtr_aplikacji_prg(12,3,'a.id_firmy = 1 and a.nazwa = ''X''')");
  db->execute("call pr_bi_zapisz_filtr_aplikacji_prg(12,3,'a.id_firmy = 2')");
  EXPECT_EQ(Value("select FILTR from FILTR_APLIKACJI where ID_RAPORTU = 12 and RODZAJ = 3"), "a.id_firmy = 2");
}

TEST_F(StandIns, DiscountOfADocumentIsNegative) {
  std::string doc = Value("select min(ID_DOK_HANDLOWEGO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RABAT < 0");
  auto rs = db->query("call VN_PodajKwoteRabatuDokHandlowego(" + doc + ",0,'Brutto')");
  ASSERT_TRUE(rs->next());
  // Converted to a number because text would not compare by value; zero fails as well, since the
  // document was chosen for having a discounted position.
  EXPECT_LT(std::stod(rs->text(0)), 0.0);
}

}  // namespace
}  // namespace kv::productdb
