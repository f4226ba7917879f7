// The retail receipt printed through the KT dispatcher (report 5): the demo receipts, the values of
// a position, the names on one, two or three lines, the VAT rows, the receipt's number given once,
// the documents it refuses and its options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/sales_demo.h"
#include "faktury_testowe.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"

namespace kv {
namespace {

using namespace faktury_testowe;
using kelda::GLO;
using Teksty_ = std::vector<std::string>;

constexpr double kParagon = 5;

// A document of the test with its positions, inserted straight into the database.
struct Pozycja {
  std::string artykul = "1", rodzaj = "R", jednostka = "szt.", przelicznik = "1", ilosc = "1", kod = "23",
              cena = "10.00", rabat = "0", rabat2 = "0", netto = "8.13", brutto = "10.00";
};
struct Dokument {
  double id = 0;
  std::string typ = "3", rodzaj = "s", numer = "PR 90/06/2024", paragon = "PR 90/06/2024", ceny = "Brutto",
              tryb = "0", kontrahent = "1", netto = "8.13", brutto = "10.00", zatwierdzenie = "0", wartosc = "0";
  std::vector<Pozycja> pozycje{Pozycja{}};
};

class Paragon : public WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    Wariant({{"DrukujNabywce", "1"}});
  }
  static void Wstaw(const Dokument& d) {
    const std::string id = std::to_string(static_cast<long long>(d.id));
    Db().execute("delete from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    Db().execute("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " + id);
    Db().execute("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, ID_KONTRAHENTA, "
                 "ID_PLATNIKA, NUMER, NUMER_PARAGONU, TYP_DOKUMENTU, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, TRYBREJESTRACJI, "
                 "OBLICZANIE_WG_CEN, WARTOSC_NETTO, WARTOSC_BRUTTO, FORMA_PLATNOSCI, ZATWIERDZENIE, "
                 "WARTOSC_ZATWIERDZENIA) values (" +
                 id + ",1,1," + d.typ + "," + d.kontrahent + "," + d.kontrahent + ",'" + d.numer + "','" + d.paragon +
                 "','" + d.rodzaj + "',81600,81600," + d.tryb + ",'" + d.ceny + "'," + d.netto + "," + d.brutto +
                 ",'gotówka'," + d.zatwierdzenie + "," + d.wartosc + ")");
    long long n = 0;
    for (const auto& p : d.pozycje) {
      ++n;
      Db().execute("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_DOK_HANDLOWEGO, "
                   "ID_ARTYKULU, LP, RODZAJ_POZYCJI, RODZAJ_ARTYKULU, JEDNOSTKA, PRZELICZNIK, ILOSC, KOD_VAT, CENA_NETTO, "
                   "CENA_BRUTTO, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO) values (" +
                   std::to_string(static_cast<long long>(d.id) * 10 + n) + ",0," + id + "," + p.artykul + "," +
                   std::to_string(n) + ",'" + p.rodzaj + "','T','" + p.jednostka + "'," + p.przelicznik + "," + p.ilosc +
                   ",'" + p.kod + "',0," + p.cena + "," + p.rabat + "," + p.rabat2 + "," + p.netto + "," + p.brutto + ")");
    }
  }
  // An article of the test with a name and its continuation of the lengths a case needs.
  static std::string Artykul(long long id, const std::string& nazwa, const std::string& dalej, const std::string& indeks) {
    Db().execute("delete from ARTYKUL where ID_ARTYKULU = " + std::to_string(id));
    Db().execute("insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU, NAZWA, NAZWA2, INDEKS_KATALOGOWY, INDEKS_HANDLOWY, "
                 "RODZAJ, VAT_SPRZEDAZY) values (" +
                 std::to_string(id) + ",1,'" + nazwa + "','" + dalej + "','" + indeks + "','H-" + indeks + "','Towar','23')");
    return std::to_string(id);
  }
};

// Every demo receipt prints: its title, its positions and the totals row.
TEST_F(Paragon, TheDemoReceipts) {
  struct Oczekiwane {
    std::vector<std::string> nazwy, ilosci, wartosci;
    std::string brutto;
  };
  for (const auto& r : productdb::DemoReceipts()) {
    SCOPED_TRACE(r.what);
    automation::Script script;
    script.AnswerMessage("trybie netto", "Tak");
    ASSERT_EQ(Drukuj(r.id, kParagon), 1) << (script.Failures().empty() ? "" : script.Failures()[0]);
    const std::string numer =
        Value("select case when NUMER_PARAGONU <> '' then NUMER_PARAGONU else NUMER end from DOKUMENT_HANDLOWY "
              "where ID_DOKUMENTU_HANDLOWEGO = " + std::to_string(static_cast<long long>(r.id)));
    EXPECT_EQ(Jeden("NUMERPARAGONU"), "Paragon nr " + numer);
    EXPECT_EQ(Jeden("SUMA_VAT_BRUTTO"), Przytnij(Jeden("SUMA_VAT_BRUTTO")));
    EXPECT_EQ(Suma(Teksty("WARTOSC")), Kwota(Jeden("SUMA_VAT_BRUTTO")));
    EXPECT_EQ(Jeden("WYDRUKOWANO").rfind("Wydrukowano z programu Orvane dla Windows (wersja ", 0), 0u);
    EXPECT_EQ(NAZWARAPORTUPDF.clip().find('/'), std::string::npos);
    EXPECT_EQ(GLO.SUBJECT.clip(), "Paragon nr " + numer);
  }
}

TEST_F(Paragon, WhatTheDemoReceiptsShow) {
  automation::Script script;
  // Returnable packaging: the VAT rows leave it out, so they are the totals less the packaging.
  ASSERT_EQ(Drukuj(1000201, kParagon), 1);
  EXPECT_EQ(Teksty("NAZWAART").back(), "Bęben drewniany");
  EXPECT_EQ(Teksty("VAT").back(), "--");
  EXPECT_EQ(Kwota(Jeden("SUMA_VAT_BRUTTO")) - Suma(Teksty("VAT_BRUTTO")), Kwota(Teksty("WARTOSC").back()));
  // The retail buyer: its name stays, its tax id and the captions go.
  ASSERT_EQ(Drukuj(1000202, kParagon), 1);
  EXPECT_EQ(Teksty("KON:NAZWA_PELNA"), Teksty_{"Sprzedaż detaliczna"});
  EXPECT_TRUE(Teksty("KON:NIP").empty());
  EXPECT_TRUE(Teksty("STRINGN").empty());
  // A private buyer: "PESEL" and the number in the tax id's place.
  ASSERT_EQ(Drukuj(1000203, kParagon), 1);
  EXPECT_EQ(Jeden("STRINGNIP"), "PESEL");
  EXPECT_EQ(Jeden("KON:NIP"), "58052193247");
  // Packs of two with two percentages: -10 % and -5 % are -14,5 %.
  ASSERT_EQ(Drukuj(1000206, kParagon), 1);
  EXPECT_EQ(Teksty("ILOSC_STR")[0], "3");
  EXPECT_EQ(Teksty("CENA_BRUTTO")[0], "38,48");
  EXPECT_EQ(Teksty("WARTOSC")[0], "115,44");
  // A name of 71 characters: on two lines.
  ASSERT_EQ(Drukuj(1000207, kParagon), 1);
  EXPECT_EQ(Jeden("NAZWAART"), "Grzejnik olejowy z termostatem");
  EXPECT_EQ(Jeden("NAZWAARTEXT"), "z regulacją mocy 2500 W, 11 żeber, biały");
  EXPECT_TRUE(script.Failures().empty());
}

// The values of a position: the quantity in the position's unit and its sign, the two percentages,
// the gross price, value and VAT.
TEST_F(Paragon, ThePositionsValues) {
  struct Przypadek {
    const char* nazwa;
    std::string rodzajDokumentu;
    Pozycja p;
    std::string ilosc, cena, wartosc, vat;
  } przypadki[] = {
      {"factor 0: the quantity as stored", "s", {.przelicznik = "0", .ilosc = "3", .cena = "12.30"}, "3", "12,30", "36,90", "6,90"},
      {"factor 2: a quantity of 3 is 1,5", "s", {.przelicznik = "2", .ilosc = "3", .cena = "12.30"}, "1,5", "12,30", "18,45", "3,45"},
      {"23 % and 0 %: 23 %", "s", {.cena = "10.00", .rabat = "23"}, "1", "12,30", "12,30", "2,30"},
      {"23 % and -10 %: 10,7 %", "s", {.cena = "10.00", .rabat = "23", .rabat2 = "-10"}, "1", "11,07", "11,07", "2,07"},
      {"a receipt-side position of a sale: negative", "s", {.rodzaj = "P", .ilosc = "2", .cena = "10.00"}, "-2", "10,00", "-20,00", "-3,74"},
      {"an issue-side position of a purchase: negative", "z", {.rodzaj = "R", .ilosc = "2", .cena = "10.00"}, "-2", "10,00", "-20,00", "-3,74"},
      {"a code of 8 %", "s", {.kod = "8", .cena = "10.80"}, "1", "10,80", "10,80", "0,80"},
  };
  double id = 9100001;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    Dokument d;
    d.id = id++;
    d.rodzaj = c.rodzajDokumentu;
    d.pozycje = {c.p};
    Wstaw(d);
    automation::Script script;
    ASSERT_EQ(Drukuj(d.id, kParagon), 1);
    EXPECT_EQ(Jeden("ILOSC_STR"), c.ilosc);
    EXPECT_EQ(Jeden("CENA_BRUTTO"), c.cena);
    EXPECT_EQ(Jeden("WARTOSC"), c.wartosc);
    EXPECT_EQ(Jeden("WART_VAT"), c.vat);
  }
}

// A name, its continuation and the index on one line up to 60 characters, else on two, and the index
// on a third when the second would be longer than 60.
TEST_F(Paragon, NamesOnOneTwoOrThreeLines) {
  const std::string n39(39, 'n'), c15(15, 'c'), c16(16, 'c'), n30(30, 'n'), c40(40, 'c');
  const std::string i20 = "INDEKS-KATALOGOWY-03";
  struct Przypadek {
    const char* nazwa;
    std::string artykul, indeks;
    Teksty_ linie;
  } przypadki[] = {
      {"exactly 60 with the index", Artykul(990001, n39, c15, "IX-1"), "1", {n39 + " " + c15 + "/IX-1"}},
      {"61: two lines", Artykul(990002, n39, c16, "IX-2"), "1", {n39, c16 + "/IX-2"}},
      {"the index on a third line", Artykul(990003, n30, c40, i20), "1", {n30, c40, i20}},
      {"no index", Artykul(990004, n30, c40, i20), "0", {n30, c40}},
  };
  double id = 9100101;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    Wariant({{"DrukujNabywce", "1"}, {"DrukujIndeks", c.indeks}});
    Dokument d;
    d.id = id++;
    d.pozycje = {Pozycja{.artykul = c.artykul}};
    Wstaw(d);
    automation::Script script;
    ASSERT_EQ(Drukuj(d.id, kParagon), 1);
    Teksty_ linie = Teksty("NAZWAART");
    for (const auto& t : Teksty("NAZWAARTEXT")) linie.push_back(t);
    EXPECT_EQ(linie, c.linie);
    EXPECT_EQ(Jeden("STRING9"), c.indeks == "1" ? "Nazwa artykułu/indeks katalogowy" : "Nazwa artykułu");
  }
}

// An invoice printed as a receipt gets its receipt number from the database, once: the very
// printout that numbered it shows it, and so does the next one. A receipt gets no call at all.
TEST_F(Paragon, TheReceiptNumberIsGivenOnceAndPrintedAtOnce) {
  Dokument fv;
  fv.id = 9100201;
  fv.typ = "1";
  fv.numer = "FV 90/06/2024";
  fv.paragon = "";
  Wstaw(fv);
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj(fv.id, kParagon, /*podglad*/ 0), 1);
  EXPECT_EQ(Sent("call ZD_NadajNumerParagonu").size(), 1u);
  const std::string nadany = Value("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 9100201");
  ASSERT_EQ(nadany.rfind("PA ", 0), 0u);
  EXPECT_EQ(Jeden("NUMERPARAGONU"), "Paragon nr " + nadany);
  ASSERT_EQ(Drukuj(fv.id, kParagon), 1);
  EXPECT_EQ(Jeden("NUMERPARAGONU"), "Paragon nr " + nadany);
  EXPECT_EQ(Value("select NUMER_PARAGONU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 9100201"), nadany);

  Dokument pr;
  pr.id = 9100202;
  pr.paragon = "";
  Wstaw(pr);
  Sent();
  ASSERT_EQ(Drukuj(pr.id, kParagon), 1);
  EXPECT_TRUE(Sent("call ZD_NadajNumerParagonu").empty());
  EXPECT_EQ(Jeden("NUMERPARAGONU"), "Paragon nr PR 90/06/2024");  // no receipt number: the document's own

  // A numbering the database refuses: its error is shown and the run ends as not completed.
  Dokument zly = fv;
  zly.id = 9100203;
  Wstaw(zly);
  Db().executeNative("create trigger kv_test_nadaj before update of NUMER_PARAGONU on DOKUMENT_HANDLOWY "
                     "when new.ID_DOKUMENTU_HANDLOWEGO = 9100203 begin select raise(abort, 'numeracja zablokowana'); end");
  automation::Script odmowa;
  EXPECT_EQ(Drukuj(zly.id, kParagon), 2);
  Db().executeNative("drop trigger kv_test_nadaj");
  const auto komunikaty = Komunikaty(odmowa);
  ASSERT_EQ(komunikaty.size(), 1u);
  EXPECT_NE(komunikaty[0].find("numeracja zablokowana"), std::string::npos) << komunikaty[0];
  EXPECT_TRUE(wydruki.empty());
}

// Documents the receipt refuses: a warning, nothing printed; the approval mark counts only with its
// value above 0; a net-priced document prints only when the person says so.
TEST_F(Paragon, RefusedDocumentsAndTheNetPricingQuestion) {
  struct Przypadek {
    const char* nazwa;
    std::string tryb, zatwierdzenie, wartosc, ceny, odpowiedz;
    int wynik;
    std::string komunikat;
  } przypadki[] = {
      {"not registered", "1", "0", "0", "Brutto", "", 2, "Nie można drukować paragonu do dokumentu nierejestrowanego!"},
      {"not a turnover document", "2", "0", "0", "Brutto", "", 2, "Nie można drukować paragonu do dokumentu nieobrotowego!"},
      {"an advance invoice", "3", "0", "0", "Brutto", "", 2, "Nie można drukować paragonu do faktury zaliczkowej!"},
      {"not approved", "0", "1", "5", "Brutto", "", 2, "Nie można drukować paragonu, który nie został zatwierdzony!"},
      {"the mark without a value", "0", "1", "0", "Brutto", "", 1, ""},
      {"a value without the mark", "0", "0", "5", "Brutto", "", 1, ""},
      {"net, not printed", "0", "0", "0", "Netto", "Nie", 2, "Dokument wystawiony jest w trybie netto"},
      {"net, printed", "0", "0", "0", "Netto", "Tak", 1, "Dokument wystawiony jest w trybie netto"},
  };
  double id = 9100301;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    Dokument d;
    d.id = id++;
    d.tryb = c.tryb;
    d.zatwierdzenie = c.zatwierdzenie;
    d.wartosc = c.wartosc;
    d.ceny = c.ceny;
    Wstaw(d);
    automation::Script script;
    if (!c.odpowiedz.empty()) script.AnswerMessage("trybie netto", c.odpowiedz);
    EXPECT_EQ(Drukuj(d.id, kParagon), c.wynik);
    EXPECT_TRUE(script.Failures().empty());
    const auto komunikaty = Komunikaty(script);
    if (c.komunikat.empty()) {
      EXPECT_TRUE(komunikaty.empty());
    } else {
      ASSERT_EQ(komunikaty.size(), 1u);
      EXPECT_EQ(komunikaty[0].rfind(c.komunikat, 0), 0u) << komunikaty[0];
    }
    EXPECT_EQ(wydruki.empty(), c.wynik != 1);
  }
  // A document that does not exist prints nothing and says so.
  automation::Script script;
  EXPECT_EQ(Drukuj(9199999, kParagon), 2);
  EXPECT_EQ(Komunikaty(script), Teksty_{"Brak danych do wydruku."});
}

// The three options: the VAT rows, the index after the name, the buyer's data.
TEST_F(Paragon, TheOptions) {
  struct Przypadek {
    std::vector<std::pair<std::string, std::string>> klucze;
    std::size_t wierszyVat;
    std::string nazwa, kolumna;
    bool nabywca;
  } przypadki[] = {
      {{}, 1, "Przewód YDY", "Nazwa artykułu", false},
      {{{"DrukujVAT", "1"}, {"DrukujNabywce", "1"}}, 0, "Przewód YDY", "Nazwa artykułu", true},
      {{{"DrukujIndeks", "1"}, {"DrukujNabywce", "1"}}, 1, "Przewód YDY/EL-00001", "Nazwa artykułu/indeks katalogowy", true},
      {{{"DrukujIndeks", "2"}}, 1, "Przewód YDY/H100007", "Nazwa artykułu/indeks handlowy", false},
      {{{"DrukujIndeks", "tak"}}, 1, "Przewód YDY", "Nazwa artykułu", false},  // no number: 0
  };
  Dokument d;
  d.id = 9100401;
  d.kontrahent = "2";
  Wstaw(d);
  for (const auto& c : przypadki) {
    Wariant(c.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(d.id, kParagon), 1);
    EXPECT_EQ(Teksty("VAT_STAWKA").size(), c.wierszyVat);
    EXPECT_EQ(Teksty("SUMA_VAT_BRUTTO").size(), 1u);  // the totals row prints either way
    EXPECT_EQ(Jeden("NAZWAART"), c.nazwa);
    EXPECT_EQ(Jeden("STRING9"), c.kolumna);
    EXPECT_EQ(Teksty("KON:NIP").size(), c.nabywca ? 1u : 0u);
    EXPECT_EQ(Teksty("FIR:NIP").size(), 1u);  // the seller prints either way
  }
}

TEST_F(Paragon, PlainTextAnnouncesEveryBandButTheLine) {
  GLO.DRUKUJTEKSTOWO = 2;
  tarvix::SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
  automation::Script script;
  EXPECT_EQ(Drukuj(1000203, kParagon), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  const std::string plain = tarvix::CollectedPlainText();
  EXPECT_NE(plain.find("Paragon nr "), std::string::npos);
  EXPECT_NE(plain.find("Forma płatności:"), std::string::npos);
  EXPECT_NE(plain.find("Hurtownia Elektryczna Wolt-Pol"), std::string::npos);  // the header, printed in plain text
  EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace kv
