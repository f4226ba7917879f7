// The title lines of the VAT invoice, by the document's kind, currency, dates and flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "sales/tytul_faktury.h"

namespace kv {
namespace {

// Checks the heading, the kind caption and the intra-Community note that UstalTytulFaktury derives
// from a document's signature, date and flags. Dane builds a plain record; the first test alters
// copies of it, stores each with its expected texts and runs them all in one loop at the end. The
// lookup of captions is passed in as a lambda with fixed answers, so an expected "(kind)" or
// "(kind2013)" shows which function was asked.
struct Przypadek {
  const char* nazwa;
  DaneTytuluFaktury d;
  std::string naglowek;
  std::string opisTypu;
};

// The number ends in two spaces and the expected headings do not, so each case also requires
// trimming.
DaneTytuluFaktury Dane(std::string sygnatura, DayNumber data) {
  DaneTytuluFaktury d;
  d.sygnatura = std::move(sygnatura);
  d.numer = "FV 7/06/2024  ";
  d.dataWystawienia = data;
  return d;
}

TEST(TytulFaktury, HeadingAndKindCaption) {
  // The days lie on both sides of two borders: "VAT" leaves the heading from 1 January 2013, and
  // "Faktura wewnętrzna" becomes "Dokument wewnętrzny" from 1 January 2014.
  const DayNumber d2012 = DateToDay(2012, 12, 31), d2013 = DateToDay(2013, 1, 1);
  const DayNumber d2013k = DateToDay(2013, 12, 31), d2014 = DateToDay(2014, 1, 1);
  std::vector<Przypadek> p;
  p.push_back({"faktura VAT 2012", Dane("FV", d2012), "Faktura VAT nr FV 7/06/2024", ""});
  p.push_back({"faktura od 2013", Dane("FV", d2013), "Faktura nr FV 7/06/2024", "(kind2013)"});
  {
    // push_back copies d, so a later change does not touch cases already stored, but flags set
    // here stay on for the rest of the block.
    auto d = Dane("FV", d2012);
    d.wewnetrzny = true;
    p.push_back({"wewnętrzna 2012", d, "Faktura wewnętrzna VAT nr FV 7/06/2024", ""});
    d.dataWystawienia = d2013k;
    p.push_back({"wewnętrzna 31.12.2013", d, "Faktura wewnętrzna nr FV 7/06/2024", "(kind2013)"});
    d.dataWystawienia = d2014;
    p.push_back({"wewnętrzna 1.01.2014", d, "Dokument wewnętrzny nr FV 7/06/2024", "(kind2013)"});
  }
  {
    auto d = Dane("FUE", d2012);
    p.push_back({"WE", d, "Faktura VAT WE nr FV 7/06/2024", "(kind)"});
    d.dopisekWDT = 1;
    d.walutowy = true;
    p.push_back({"WDT w walucie", d, "Faktura VAT WDT nr FV 7/06/2024", ""});
  }
  {
    auto d = Dane("FV", d2012);
    d.walutowy = true;
    p.push_back({"walutowa", d, "Faktura VAT walutowa nr FV 7/06/2024", ""});
    // walutowy is still set: the domestic flag takes "walutowa" out of the heading and puts a
    // caption in its place.
    d.krajowyWWalucie = true;
    p.push_back({"krajowa w walucie", d, "Faktura VAT nr FV 7/06/2024", "(krajowa wystawiona w walucie)"});
  }
  {
    auto d = Dane("FV", d2012);
    d.metodaKasowa = true;
    p.push_back({"podzielona płatność 2012", d, "Faktura VAT-MP nr FV 7/06/2024", ""});
    // The flag stays on, yet from 2013 the heading has no "-MP".
    d.dataWystawienia = d2013;
    p.push_back({"podzielona płatność od 2013", d, "Faktura nr FV 7/06/2024", "(kind2013)"});
  }
  {
    auto d = Dane("PR", d2012);
    d.numerPowiazany = "PA 3/06/2024";
    p.push_back({"do paragonu", d, "Faktura VAT nr FV 7/06/2024", "(do paragonu nr PA 3/06/2024)"});
  }
  {
    auto d = Dane("FUE", d2013);
    d.trybRachunku = true;
    p.push_back({"rachunek", d, "Rachunek nr FV 7/06/2024", "(kind2013)"});
    // trybRachunku is still true; the value 1 here turns "Rachunek" back into "Faktura".
    d.drukujFaktureDlaRachunku = 1;
    p.push_back({"rachunek jako faktura", d, "Faktura nr FV 7/06/2024", "(kind2013)"});
  }
  {
    auto d = Dane("FV", d2012);
    d.idLancuchaZaliczek = 10;
    d.trybRejestracji = 3;
    p.push_back({"zaliczkowa", d, "Faktura VAT nr FV 7/06/2024", "(zaliczkowa)"});
    d.zaliczkaZadatek = 1;
    p.push_back({"zadatkowa", d, "Faktura VAT nr FV 7/06/2024", "(zadatkowa)"});
    // The chain id is still 10, so mode 0 gives the final invoice, and the 2013 date joins both
    // texts in one pair of brackets.
    d.trybRejestracji = 0;
    d.zaliczkaZadatek = 0;
    d.dataWystawienia = d2013;
    p.push_back({"końcowa", d, "Faktura nr FV 7/06/2024", "(zaliczkowa końcowa, kind2013)"});
    // The value 2 drops the advance wording although the chain id is set.
    d.zaliczkaZadatek = 2;
    p.push_back({"bez oznaczenia", d, "Faktura nr FV 7/06/2024", "(kind2013)"});
  }
  for (const auto& c : p) {
    SCOPED_TRACE(c.nazwa);
    std::vector<std::string> pytania;
    // The answer for 2013 has trailing spaces, which must be gone inside the brackets.
    const TytulFaktury t = UstalTytulFaktury(c.d, [&](const char* f) {
      pytania.emplace_back(f);
      return std::string(f) == "VN_Func_UstalOpisFaktury2013" ? "kind2013  " : "kind";
    });
    EXPECT_EQ(t.naglowek, c.naglowek);
    EXPECT_EQ(t.opisTypu, c.opisTypu);
  }
}

TEST(TytulFaktury, SimplifiedIntraCommunityNote) {
  auto d = Dane("FUE", DateToDay(2024, 6, 1));
  d.uproszczonaWE = true;
  // An empty answer must give an empty caption, not "()".
  const TytulFaktury t = UstalTytulFaktury(d, [](const char*) { return std::string(); });
  EXPECT_EQ(t.notaWE, "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu");
  EXPECT_EQ(t.naglowek, "Faktura WE nr FV 7/06/2024");
  EXPECT_EQ(t.opisTypu, "");
  // The flag alone is not enough: with the signature FV there is no note.
  d.sygnatura = "FV";
  EXPECT_EQ(UstalTytulFaktury(d, [](const char*) { return std::string(); }).notaWE, "");
}

}  // namespace
}  // namespace kv
