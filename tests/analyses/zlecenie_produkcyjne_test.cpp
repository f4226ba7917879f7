// The production order (report 26) printed from the demo database through the KT dispatcher: the
// demo orders' traces (assembly and dismantling, descriptions of 20, 33 and 100 characters, the
// second name, a position without a variant, factor 0, the customer section), the variant's keys,
// tractor-fed paper, plain text, a failing statement and an id of no order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/produkcja_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using Klucze = std::vector<std::pair<std::string, std::string>>;
using Lista = std::vector<std::string>;
using productdb::kZlecenieDemontazu;
using productdb::kZlecenieKlienta;
using productdb::kZlecenieMontazu;

class ZlecenieProdukcyjne : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.ILOSCKOPII = 1;
    GLO.ID_MAGAZYNU = 1;
    GLO.EMAILADRESS = "ostatni@example.pl";
    PDFG.Wyczysc();
    Wariant({});
  }
  void TearDown() override {
    sulrun::ForgetVariant();
    report::CurrentPrinter().paperBin = 0;
    GLO.DRUKUJTEKSTOWO = 0;
    PrintoutTest::TearDown();
  }
  static void Wariant(const Klucze& klucze) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // The continuation lines in order: the text under the name and the description's.
  struct Ciag {
    std::string nazwa, opis;
    bool operator==(const Ciag&) const = default;
  };
  std::vector<Ciag> Ciagi() const {
    std::vector<Ciag> out;
    bool w = false;
    for (const auto& l : kvtest::WierszeSladu(slad)) {
      std::string etykieta, tekst;
      if (l.rfind("  pasmo ", 0) == 0) {
        w = kvtest::EtykietaSladu(l, 8) == "POZYCJA2";
        if (w) out.push_back({});
      } else if (w && kvtest::TekstSladu(l, etykieta, tekst)) {
        if (etykieta == "NAZWA1") out.back().nazwa = kvtest::Przytnij(tekst);
        if (etykieta == "LINIAOPISU1") out.back().opis = kvtest::Przytnij(tekst);
      }
    }
    return out;
  }
  int Drukuj(double id) {
    Wyczysc();
    EXECKTRAP(26, id, 0);
    return kelda::GLOBALRESPONSE;
  }
};

TEST_F(ZlecenieProdukcyjne, AnAssemblyOrderWithEveryKindOfPosition) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kZlecenieMontazu), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("ZLECENIE"), "Zlecenie produkcyjne montażu nr");
  EXPECT_EQ(Jeden("ZLERAP:NUMER"), "ZP 1/03/2024");
  EXPECT_EQ(Jeden("ZLERAP:DATA"), "04.03.2024");
  EXPECT_EQ(Jeden("DOPRODUKCJI"), "Do produkcji");
  EXPECT_EQ(Jeden("WYPRODUKOWANO_STR"), "Wyproduk.");
  EXPECT_EQ(Jeden("MAG1:NAZWA"), "Magazyn główny");
  EXPECT_FALSE(Jeden("KODKRESKOWY").empty());
  // Made for a customer order: the customer and the order's number.
  EXPECT_FALSE(Jeden("KONTRAHENT_NAZWA").empty());
  EXPECT_FALSE(Jeden("ZAMOWIENIE_NR").empty());
  // Every position, the closed one and the one without a variant too; the set of two pieces in
  // its own unit: 6 pieces are 3 sets.
  EXPECT_EQ(Teksty("LP"), (Lista{"1", "2", "3", "4"}));
  EXPECT_EQ(Teksty("ILOSC"), (Lista{"4,0000", "3,0000", "2,0000", "1,0000"}));
  EXPECT_EQ(Teksty("WYPRODUKOWANO"), (Lista{"1,0000", "0,0000", "0,0000", "1,0000"}));
  const Lista opisy = Teksty("LINIAOPISU");
  ASSERT_EQ(opisy.size(), 4u);
  EXPECT_EQ(opisy[0], "Drzwi z zamkiem 3 mm");
  EXPECT_EQ(opisy[1], "Oprawy w kolorze RAL 9016, na hak");  // 33 characters: no continuation
  EXPECT_EQ(utf8::Length(opisy[2]), 33u);
  // The continuation lines: the cabinet's second name alone, the rest of the 100 characters in
  // pieces of at most 33 under the reel's second name (the second name on the first piece only).
  EXPECT_EQ(Ciagi(), (std::vector<Ciag>{{"z listwą zaciskową", ""},
                                         {"IP44 z wyłącznikiem termicznym", "iazda z klapkami, wyłącznik"},
                                         {"", "termiczny; etykieta z datą i"},
                                         {"", "partią AB."},
                                         {"z listwą zaciskową", ""}}));
  const auto nazwy = Teksty("NAZWA1");
  // Nothing of the variant's lines and additional fields without the variant's keys.
  for (const auto& n : nazwy) EXPECT_EQ(n.rfind("W:", 0), std::string::npos) << n;
  EXPECT_FALSE(Ma("Linia montażowa"));
  EXPECT_TRUE(Elementy("LINEROZDZIELAJ").empty());
  EXPECT_EQ(Jeden("PODPISY_STR"), "Pieczęć i podpisy");
  // The title names the run; the recipient of the last printout is not this one's.
  EXPECT_EQ(GLO.SUBJECT.clip(), "Zlecenie produkcyjne montażu nr ZP 1/03/2024");
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Zlecenie_produkcyjne_montażu_nr_ZP_1_03_2024");
  EXPECT_TRUE(GLO.EMAILADRESS.clip().empty());
  EXPECT_EQ(strony.title(), "Zlecenie produkcyjne montażu nr ZP 1/03/2024");
}

TEST_F(ZlecenieProdukcyjne, TheVariantsKeysAddTheFieldsTheVariantLinesAndTheSeparators) {
  Wariant({{"PolaDodatkowe", "1100000000"}, {"Wariant", "1"}, {"PozycjeRozdzielajLinia", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kZlecenieMontazu), 1);
  // "W:" under the positions of a named variant: not under the set's nameless one nor the reel
  // without a variant.
  Lista warianty;
  for (const auto& n : Teksty("NAZWA1"))
    if (n.rfind("W:", 0) == 0) warianty.push_back(n);
  EXPECT_EQ(warianty, (Lista{"W:standard", "W:standard"}));
  EXPECT_EQ(Elementy("LINEROZDZIELAJ").size(), 4u);
  EXPECT_TRUE(Ma("Linia montażowa: Linia 2 (hala B)"));
  EXPECT_TRUE(Ma("Brygadzista: Tomasz Wieczorek"));
  EXPECT_FALSE(Ma("PRJ-2024-031"));  // field 3 is not chosen

  // A selection shorter than ten characters or with other characters: only the fields at a "1".
  for (const char* wybor : {"01", "x1"}) {
    SCOPED_TRACE(wybor);
    Wariant({{"PolaDodatkowe", wybor}});
    ASSERT_EQ(Drukuj(kZlecenieMontazu), 1);
    EXPECT_FALSE(Ma("Linia montażowa"));
    EXPECT_TRUE(Ma("Brygadzista: Tomasz Wieczorek"));
  }
  // Keys that are no number read 0.
  Wariant({{"Wariant", "tak"}, {"PozycjeRozdzielajLinia", "?"}});
  ASSERT_EQ(Drukuj(kZlecenieMontazu), 1);
  EXPECT_TRUE(Elementy("LINEROZDZIELAJ").empty());
  EXPECT_FALSE(Ma("W:standard"));
}

TEST_F(ZlecenieProdukcyjne, TheKindTheCustomerAndTheConversionFactor) {
  automation::Script script;
  // A dismantling: its title and captions; digits that make no EAN-13 print no bar code; no
  // customer at all.
  ASSERT_EQ(Drukuj(kZlecenieDemontazu), 1);
  EXPECT_EQ(Jeden("ZLECENIE"), "Zlecenie produkcyjne demontażu nr");
  EXPECT_EQ(Jeden("DOPRODUKCJI"), "Do demont.");
  EXPECT_EQ(Jeden("WYPRODUKOWANO_STR"), "Zdemontow.");
  EXPECT_TRUE(Teksty("KODKRESKOWY").empty() || Jeden("KODKRESKOWY").empty());
  EXPECT_TRUE(Teksty("KONTRAHENT_NAZWA").empty());
  EXPECT_EQ(GLO.SUBJECT.clip(), "Zlecenie produkcyjne demontażu nr ZP 3/03/2024");
  // An order for a customer without a customer order (link 0): no customer section; factor 0
  // leaves the quantities as they are.
  ASSERT_EQ(Drukuj(kZlecenieKlienta), 1);
  EXPECT_TRUE(Teksty("KONTRAHENT_NAZWA").empty());
  EXPECT_EQ(Teksty("ILOSC"), (Lista{"2,0000", "3,0000"}));
  EXPECT_TRUE(script.Failures().empty());
}

// On tractor-fed paper: no page numbers, the footer line on the last page only.
TEST_F(ZlecenieProdukcyjne, TractorFeedPrintsTheFooterOnTheLastPageOnly) {
  constexpr long long kDlugie = 6900090;
  Db().execute(
      "insert into ZLECENIE_PRODUKCYJNE (ID_ZLECENIA, ID_FIRMY, ID_MAGAZYNU, ID_KONTRAHENTA, ID_ZAMOWIENIA, NUMER, DATA, "
      "RODZAJ_ZLECENIA, STATUS) values (6900090, 1, 1, 0, 0, 'ZP 90/03/2024', 81480, 'Demontaż', '')");
  for (int i = 0; i < 90; ++i)
    Db().execute("insert into POZYCJE_ZLECENIA (ID_POZYCJI, ID_ZLECENIA, ID_ARTYKULU, ID_WARIANTU, JEDNOSTKA, "
                 "DO_PRODUKCJI, PRZELICZNIK, WYPRODUKOWANO, OPIS, STATUS) values (" +
                 std::to_string(6900500 + i) + ", 6900090, 6900002, 6900102, 'szt.', 1, 1, 0, 'Pozycja " +
                 std::to_string(i + 1) + "', '')");
  automation::Script script;
  ASSERT_EQ(Drukuj(kDlugie), 1);
  EXPECT_EQ(Teksty("REPORTPAGENO").size(), strony.size());  // numbered on ordinary paper
  report::CurrentPrinter().paperBin = 8;
  ASSERT_EQ(Drukuj(kDlugie), 1);
  ASSERT_GE(strony.size(), 2u);
  EXPECT_TRUE(Teksty("REPORTPAGENO").empty());
  EXPECT_TRUE(Teksty("PAGEPROMPT").empty());
  const auto stopka = Elementy("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY");
  ASSERT_EQ(stopka.size(), 1u);
  EXPECT_EQ(stopka[0].strona, static_cast<int>(strony.size()));
  EXPECT_EQ(stopka[0].tekst.rfind("Wydrukowano z programu Orvane", 0), 0u);
  Db().execute("delete from POZYCJE_ZLECENIA where ID_ZLECENIA = 6900090");
  Db().execute("delete from ZLECENIE_PRODUKCYJNE where ID_ZLECENIA = 6900090");
}

TEST_F(ZlecenieProdukcyjne, PlainTextPrintsTheDigitsOfTheBarCode) {
  std::string wydruk;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bajty, std::string&) {
    wydruk = bajty;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  const int wynik = Drukuj(kZlecenieMontazu);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  ASSERT_EQ(wynik, 1);
  EXPECT_FALSE(wydruk.empty());
  const std::string tekst = tarvix::CollectedPlainText();
  EXPECT_NE(tekst.find("Zlecenie produkcyjne montażu nr"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("590690000001"), std::string::npos);
  EXPECT_NE(tekst.find("Nr kalalogowy"), std::string::npos);
  EXPECT_NE(tekst.find("Drzwi z zamkiem 3 mm"), std::string::npos);
  EXPECT_NE(tekst.find("Pieczęć i podpisy"), std::string::npos);
  // Each position a row of its own, after the column captions.
  EXPECT_LT(tekst.find("Nr kalalogowy"), tekst.find("Szafa rozdzielcza SR-12"));
}

TEST_F(ZlecenieProdukcyjne, AFailingStatementAndAnIdOfNoOrderPrintNothing) {
  {
    automation::Script script;
    Db().execute("alter table POZYCJE_ZLECENIA rename to POZYCJE_ZLECENIA_X");
    const int wynik = Drukuj(kZlecenieMontazu);
    Db().execute("alter table POZYCJE_ZLECENIA_X rename to POZYCJE_ZLECENIA");
    EXPECT_EQ(wynik, 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Błąd odczytu danych wydruku:"), std::string::npos) << k.back();
  }
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(6900999), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Brak danych do wydruku."), std::string::npos) << k.back();
  }
}

}  // namespace
}  // namespace kv
