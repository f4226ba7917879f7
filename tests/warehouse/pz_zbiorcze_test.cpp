// The collective receipt (report 58) printed from the demo database through the KT dispatcher over
// the user's marked purchase invoices: the statements as sent, the list of the invoices (cut at
// 499 characters), the invoice positions' values, the sorts, the identifier under the name, the
// refused contexts and marks, the right to purchase prices in every warehouse received into, and
// failing statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/utf8.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;

// Two purchase invoices received into warehouse 1 and the receipt demo's invoice received into
// warehouses 1 and 2.
constexpr double kFZ1 = 4700106, kFZ2 = 4700107, kFZDwaMagazyny = 3900101, kFVSprzedazy = 4700101;
// Starts with a blank because it is appended straight after a column name. The same text closes
// several of the expected statements, so the set of marks (use 4, session 1) is spelled once.
constexpr const char* kZbior = " in (select id from zaznaczone where uzycie=4 and id_sesji=1)";

// Each test marks invoices with Zaznacz, runs the report with Drukuj and then reads the printed
// fields by name. The user, the context and the marks live in globals and in the database, so they
// outlast a test unless they are put back.
class PrzychodZbiorczy : public kvtest::WydrukMagazynowyTest {
 protected:
  // Runs even when an ASSERT has ended the test early, so the marks of sessions 1 and 3 and the
  // user number are put back here and not in the tests. The base class is torn down last.
  void TearDown() override {
    Zaznacz(4, {});
    Zaznacz(4, {}, 3);
    GLO.ID_UZYTKOWNIKA = 1;
    WydrukMagazynowyTest::TearDown();
  }
  // Sets the context on every call, since it is a global and an earlier call may have left another
  // one. The tests expect 1 for a finished printout and 2 for a refused or failed one.
  int Drukuj(const std::string& kontekst = "KT_FV_Z") {
    PRL.KONTEKST = kontekst;
    return Uruchom(58, 0);
  }
  // The list's lines wrap at blanks: compared without them.
  static std::string BezSpacji(std::string s) {
    // Removes every blank, including those inside the text, so both sides of a comparison have to
    // pass through here.
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  }
  // Joins the printed lines with nothing between them. Where a line was broken can no longer be
  // seen, which is why callers compare through BezSpacji.
  std::string Lista() const {
    std::string t;
    for (const auto& l : Teksty("NR_DOK_HAN")) t += l;
    return t;
  }
  // Gives the first column of the first row only, or an empty string when there is no row. A
  // caller that turns the result into a number needs a row, because std::stoul and std::stoi throw
  // on empty text.
  static std::string Sql(const std::string& sql) {
    auto rs = Db().query(sql);
    return rs->next() ? rs->text(0) : std::string();
  }
};

TEST_F(PrzychodZbiorczy, MarkedInvoicesAsOneReceipt) {
  Zaznacz(4, {kFZ1, kFZ2, kFZDwaMagazyny});
  GLO.EMAILADRESS = "poprzedni@example.pl";  // left by an earlier printout of the session
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_TRUE(script.Failures().empty());
  // Three marked invoices have to end in one printout, not in one for each invoice.
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "PRZYCHÓD ZBIORCZY");
  EXPECT_EQ(GLO.SUBJECT.clip(), "PRZYCHÓD ZBIORCZY");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  EXPECT_TRUE(Teksty("MAG_OPIS").empty());
  // Every invoice with its issue date, parted by "; ".
  const std::string lista = BezSpacji(Lista());
  // Each invoice is looked for on its own, so the order of the list is not fixed here.
  for (double id : {kFZ1, kFZ2, kFZDwaMagazyny})
    EXPECT_NE(lista.find(BezSpacji(NumerHandlowego(id) + ", data wystawienia: ")), std::string::npos) << lista;
  EXPECT_NE(lista.find("04.07.2024;"), std::string::npos) << lista;

  // One table of all received positions; the totals are the invoice positions' values.
  const std::string wszystkie = " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RODZAJ_POZYCJI = 'P' and ID_DOK_HANDLOWEGO in (" +
                                Id(kFZ1) + "," + Id(kFZ2) + "," + Id(kFZDwaMagazyny) + ")";
  EXPECT_EQ(Wiersze("TOWAR").size(), std::stoul(Sql("select count(*)" + wszystkie)));
  // The first check compares the total with the database, the next one with the sum of the printed
  // rows. Together they catch both a wrong source of values and a row missing from the table.
  EXPECT_EQ(Kwota(Jeden("SUM_WAR_NETTO")), Kwota(Sql("select sum(WARTOSC_NETTO)" + wszystkie)));
  EXPECT_EQ(Kwota(Jeden("SUM_WAR_NETTO")), Suma(Wiersze("WAR_NETTO")));
  EXPECT_EQ(Kwota(Jeden("SUM_WAR_BRUTTO")), Suma(Wiersze("WAR_BRUTTO")));
  EXPECT_EQ(Kwota(Jeden("CSUMA_ILOSCI")), Suma(Wiersze("ILOSC2")));
  // No document number in the page footer, no third signature.
  EXPECT_TRUE(Teksty("DOKMRAP:NUMER").empty());
  EXPECT_TRUE(Teksty("ZATWIERDZIL_STR").empty());
}

TEST_F(PrzychodZbiorczy, InvoicePriceValuesComeFromTheInvoicePositions) {
  Zaznacz(4, {kFZ1});
  // The invoice's value of the first position differs from its price times its quantity.
  const std::string pozycja = Sql("select min(ID_POZ_DOK_MAG) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " +
                                  Id(kFZ1));
  // Kept so that the row can be put back after the run.
  const std::string przed = Sql("select WARTOSC_NETTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG = " + pozycja);
  // No whole quantity at the printed price of 5,60 gives 281,13: 50 pieces make 280,00 and 51 make
  // 285,60. The value can therefore only come from the stored field.
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = 281.13 where ID_POZ_DOK_MAG = " + pozycja);
  // The result is kept and asserted only after the row is restored; an ASSERT at this point would
  // leave the changed value in the database.
  const int wynik = Drukuj();
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_NETTO = " + przed + " where ID_POZ_DOK_MAG = " + pozycja);
  ASSERT_EQ(wynik, 1);
  ASSERT_FALSE(Wiersze("WAR_NETTO").empty());
  // Row 0 is the changed position: it has the lowest identifier, and without a chosen sort the
  // rows are ordered by that identifier.
  EXPECT_EQ(Wiersze("WAR_NETTO")[0], "281,13");
  EXPECT_EQ(Wiersze("CENA_NETTO")[0], "5,60");

  // Under the catalogue's prices the value is the price times the quantity, its gross at the code.
  Wariant({{"Wycena", "1"}, {"IdCeny", "1"}});
  ASSERT_EQ(Drukuj(), 1);
  const auto ceny = Wiersze("CENA_NETTO"), ilosci = Wiersze("ILOSC2"), netto = Wiersze("WAR_NETTO");
  ASSERT_EQ(ceny.size(), netto.size());
  // The product is rounded to 2 places before comparing, as the printed value has only two.
  for (std::size_t i = 0; i < ceny.size(); ++i) EXPECT_EQ(Kwota(netto[i]), (Kwota(ceny[i]) * Kwota(ilosci[i])).rounded(2));
  EXPECT_EQ(Kwota(Jeden("SUM_WAR_NETTO")), Suma(netto));
}

TEST_F(PrzychodZbiorczy, StatementsAsSent) {
  Zaznacz(4, {kFZ1, kFZ2});
  struct Przypadek {
    const char* sortowanie;
    const char* kolumna;
  };
  // Only the name and the two index sorts change the order. Sorting by location or by bar code
  // falls back to the position identifier, the same as no sort at all.
  for (const Przypadek& p : std::vector<Przypadek>{{"", "p.id_poz_dok_mag"},
                                                   {"wg nazwy", "a.nazwa"},
                                                   {"wg indeksu katalogowego", "a.indeks_katalogowy"},
                                                   {"wg indeksu handlowego", "a.indeks_handlowy"},
                                                   {"wg lokalizacji", "p.id_poz_dok_mag"},
                                                   {"wg kodu kreskowego", "p.id_poz_dok_mag"}}) {
    SCOPED_TRACE(p.sortowanie);
    Wariant({{"Sortowanie", p.sortowanie}, {"DrukujVat", "1"}, {"DrukujSpecIlosci", "1"}});
    // Called for its effect: what was sent before this run must not be among the statements read
    // after it.
    Sent();
    ASSERT_EQ(Drukuj(), 1);
    const auto wyslane = Sent();
    // Compares whole statements, so letter case and double blanks inside them count.
    auto jest = [&wyslane](const std::string& sql) { return std::find(wyslane.begin(), wyslane.end(), sql) != wyslane.end(); };
    EXPECT_TRUE(jest(std::string("Select sum(p.ilosc) from pozycja_dokumentu_magazynowego p where p.Rodzaj_Pozycji='P' "
                                 "and p.ID_DOK_HANDLOWEGO") + kZbior));
    // Unlike the sum of quantities, this count has no condition on the kind of position.
    EXPECT_TRUE(jest(std::string("select count(1) from pozycja_dokumentu_magazynowego A where A.ID_DOK_HANDLOWEGO") + kZbior));
    EXPECT_TRUE(jest(std::string("select a.NUMER, a.DATA_WYSTAWIENIA  from dokument_handlowy a with (nolock) where "
                                 "a.id_dokumentu_handlowego") + kZbior));
    EXPECT_TRUE(jest(std::string("select kod_vat,netto,vat from inter_dokh_vat_v where id_dokumentu_handlowego") + kZbior));
    // The outer join keeps a position that has no row in pozycja_faktury_v; an inner join would
    // drop it from the receipt.
    const std::string pozycje =
        std::string("select a.nazwa, p.jednostka, p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,p.przelicznik, "
                    "a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,"
                    "p.rabat2,p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,a.swwku,a.lokalizacja,v.wartosc_netto,"
                    "v.wartosc_brutto from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = "
                    "a.id_artykulu)  LEFT OUTER JOIN pozycja_faktury_v v ON (p.id_poz_dok_mag = v.ID_POZ_DOK_MAG)  "
                    "where p.ID_DOK_HANDLOWEGO") +
        kZbior + " order by " + p.kolumna;
    EXPECT_TRUE(jest(pozycje)) << pozycje;
  }
  // The rows of one VAT rate stay one line per invoice.
  EXPECT_EQ(Teksty("VAT_STAWKA").size(), 2u);
}

TEST_F(PrzychodZbiorczy, SuppliersPriceListsOnlyForOneSupplier) {
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Tak");
  // Returns the first statement that starts like a positions query, in its price list form or its
  // plain form, or an empty string if none was sent. It uses EXPECT because a fatal ASSERT cannot
  // stand in a function that returns a value.
  auto pozycje = [this] {
    Sent();
    EXPECT_EQ(Drukuj(), 1);
    for (const auto& w : Sent())
      if (w.rfind("select case when isnull(ck.nazwa_artykulu", 0) == 0 || w.rfind("select a.nazwa", 0) == 0) return w;
    return std::string();
  };
  Zaznacz(4, {kFZ1});
  const std::string dostawca = Sql("select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(kFZ1));
  const std::string jeden = pozycje();
  EXPECT_NE(jeden.find("ck.ID_KONTRAHENTA = " + dostawca + " and ck.SPRZEDAZ_ZAKUP=1"), std::string::npos) << jeden;
  EXPECT_NE(jeden.find("LEFT OUTER JOIN pozycja_faktury_v v"), std::string::npos) << jeden;
  // Invoices of two suppliers: no contractor's price list applies.
  Zaznacz(4, {kFZ1, kFZ2});
  const std::string dwaj = pozycje();
  // Switched off right after the last run that needs it, before the remaining checks.
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Nie");
  EXPECT_EQ(dwaj.rfind("select a.nazwa", 0), 0u) << dwaj;
  EXPECT_EQ(dwaj.find("CENNIK_KONTRAHENTA"), std::string::npos) << dwaj;
}

TEST_F(PrzychodZbiorczy, RefusalsPrintNothing) {
  struct Przypadek {
    const char* kontekst;
    std::vector<double> ids;
    const char* komunikat;
  };
  constexpr const char* kTylkoZakupu = "Wydruk przychodu zbiorczego można wykonać tylko dla faktur zakupu!";
  constexpr const char* kBezPrzychodu =
      "Nie można wydrukować przychodu zbiorczego, ponieważ nie znaleziono pozycji przychodowej!";
  // The first three cases use an invoice that prints under KT_FV_Z, so the context alone refuses
  // them. The last two have the right context but a sales invoice or no marks, and both end in the
  // same message.
  const std::vector<Przypadek> przypadki = {
      {"KT_FV_S", {kFZ1}, kTylkoZakupu},      {"KT_ZEST_DM", {kFZ1}, kTylkoZakupu}, {"", {kFZ1}, kTylkoZakupu},
      {"KT_FV_Z", {kFVSprzedazy}, kBezPrzychodu}, {"KT_FV_Z", {}, kBezPrzychodu},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kontekst) + " " + p.komunikat);
    Zaznacz(4, p.ids);
    Odmowa([&] { return Drukuj(p.kontekst); }, p.komunikat);
  }
  // The other contexts of purchase invoices and of the trade documents list print.
  Zaznacz(4, {kFZ1});
  for (const char* k : {"ZD_FVRR_Z", "KT_FV_Z_WNT", "KT_ZEST_DH"}) {
    SCOPED_TRACE(k);
    automation::Script script;
    EXPECT_EQ(Drukuj(k), 1);
  }
  // Another user's marks are not this user's.
  Zaznacz(4, {});
  Zaznacz(4, {kFZ1}, 3);
  automation::Script script;
  // The invoice is marked in session 3 while the user is still 1, so the run finds nothing to
  // print.
  EXPECT_EQ(Drukuj(), 2);
}

TEST_F(PrzychodZbiorczy, ListOfInvoicesCutAt499Characters) {
  Zaznacz(4, {});
  // Marks every document of type 'z' directly in the table. The marks are cleared first so that
  // none is entered twice.
  Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) select ID_DOKUMENTU_HANDLOWEGO, 4, 1 from DOKUMENT_HANDLOWY "
               "where TYP_DOKUMENTU = 'z'");
  // Sixteen entries are enough to pass the limit: the fixed words take 20 characters and the date
  // 10, so 16 x 30 plus 15 separators of 2 make 510, before any invoice number.
  ASSERT_GT(std::stoi(Sql("select count(*) from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1")), 15);
  ASSERT_EQ(Drukuj(), 1);
  std::string oczekiwane;
  // Has the same set of identifiers and the same lack of an ORDER BY as the report's own
  // statement, because the text left after the cut depends on the order of the rows.
  auto rs = Db().query("select NUMER, DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO in (select ID "
                       "from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1)");
  while (rs->next()) {
    if (!oczekiwane.empty()) oczekiwane += "; ";
    oczekiwane += std::string(utf8::Clip(rs->text(0))) + ", data wystawienia: " +
                  magazyn::TekstDaty(static_cast<std::int32_t>(std::stol(rs->text(1))));
  }
  rs.reset();
  // Without a list longer than the limit the last check would pass with no cut made. The length is
  // counted in characters, not bytes.
  ASSERT_GT(utf8::Length(oczekiwane), 499u);
  // The cut comes before the blanks are removed, since blanks count towards the 499. In the other
  // order the expected text would be too long.
  EXPECT_EQ(BezSpacji(Lista()), BezSpacji(std::string(utf8::Left(oczekiwane, 499))));
}

TEST_F(PrzychodZbiorczy, TradeAndCatalogueIndexUnderTheName) {
  Zaznacz(4, {kFZ1});
  Wariant({{"DrukujIndeks", "5"}, {"DrukujPKW_SWW", "4"}});
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_TRUE(Teksty("VAX:P8").empty());
  EXPECT_TRUE(Teksty("VAX:P19").empty());
  // Sql reads one row, so this is the pair of indexes of the first position only, parted by a
  // blank.
  const std::string indeks =
      Sql("select a.INDEKS_HANDLOWY + ' ' + a.INDEKS_KATALOGOWY from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join ARTYKUL a on "
          "a.ID_ARTYKULU = p.ID_ARTYKULU where p.ID_DOK_HANDLOWEGO = " + Id(kFZ1) + " order by p.ID_POZ_DOK_MAG");
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_NE(std::find(linie.begin(), linie.end(), indeks), linie.end()) << indeks;
}

TEST_F(PrzychodZbiorczy, PurchasePricesHiddenWithoutTheRightForAnyWarehouseReceivedInto) {
  // The clerk (user 3) may see purchase prices in warehouse 1 only.
  GLO.ID_UZYTKOWNIKA = 3;
  // The marks go to session 3 to match the user set above; under session 1 this user would have
  // none.
  Zaznacz(4, {kFZ1, kFZ2}, 3);
  ASSERT_EQ(Drukuj(), 1);
  // Shows that the prices do print for this user, so their absence in the second run comes from
  // the added invoice.
  EXPECT_FALSE(Teksty("CENA_NETTO").empty());
  EXPECT_FALSE(Teksty("SUM_WAR_NETTO").empty());
  // With the invoice received into warehouses 1 and 2 no purchase price shows.
  Zaznacz(4, {kFZ1, kFZ2, kFZDwaMagazyny}, 3);
  ASSERT_EQ(Drukuj(), 1);
  // One warehouse without the right hides the prices of the whole receipt, including those of
  // goods received into warehouse 1.
  for (auto k : {"CENA_NETTO", "CENA_BRUTTO", "WAR_NETTO", "WAR_BRUTTO", "SUM_WAR_NETTO", "SUM_WAR_BRUTTO"})
    EXPECT_TRUE(Teksty(k).empty()) << k;
  // The quantities still print, so the empty price fields do not come from an empty table.
  EXPECT_FALSE(Teksty("ILOSC2").empty());
}

TEST_F(PrzychodZbiorczy, FastAndPlainTextModes) {
  Zaznacz(4, {kFZ1, kFZ2});
  GLO.DRUKUJTEKSTOWO = 1;
  automation::Script script;
  const int szybki = Drukuj();
  // Reset before the ASSERT, which would otherwise leave the mode on for the tests that follow.
  GLO.DRUKUJTEKSTOWO = 0;
  ASSERT_EQ(szybki, 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_FALSE(Ma("ramka BOX"));
  EXPECT_EQ(Kwota(Jeden("SUM_WAR_NETTO")), Suma(Wiersze("WAR_NETTO")));

  Wariant({{"DrukujVat", "1"}});
  const std::string tekst = TekstDrukarkiWierszowej([&] { return Drukuj(); });
  EXPECT_NE(tekst.find("PRZYCHÓD ZBIORCZY"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Dokumenty zakupu:"), std::string::npos);
  // Net and VAT add up to the gross: 1915,30 + 440,52 = 2355,82. The blanks between the amounts
  // are part of the check, so a shifted column fails it.
  EXPECT_NE(tekst.find("RAZEM             1915,30       440,52      2355,82"), std::string::npos);
  EXPECT_NE(tekst.find("Przyjął"), std::string::npos);
}

TEST_F(PrzychodZbiorczy, FailingStatementsEndTheRunWithTheDatabaseError) {
  Zaznacz(4, {kFZ1});
  // The positions statement, and the receipt test (its error is not "no receipt position").
  for (const char* tabela : {"ARTYKUL", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO"}) {
    SCOPED_TRACE(tabela);
    // Renaming the table makes the statements that read it fail while its rows stay intact.
    Db().executeNative(std::string("alter table ") + tabela + " rename to " + tabela + "_ODLOZONA");
    automation::Script script;
    const int wynik = Drukuj();
    // The name is put back before any check, because a failed ASSERT would leave the demo database
    // without the table.
    Db().executeNative(std::string("alter table ") + tabela + "_ODLOZONA rename to " + tabela);
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    // Only the last message is examined, so others may come before it.
    EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
  }
  automation::Script script;
  // A normal run after both failures shows that the tables are back and that nothing of the failed
  // runs blocks the next one.
  EXPECT_EQ(Drukuj(), 1);
}

}  // namespace
}  // namespace kv
