// The RR invoice's positions and flat-rate refund table: the statements as sent, the arithmetic of
// a row, and the traces of the demo RR invoices (positions and the lines under them in order, the
// net total, the refunds and the gross total adding up to the grosz, grouping, the price lists'
// names, a unit factor of 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/rr_invoice_demo.h"
#include "invoices/fakturavat_rr.h"
#include "platform/sulrun/config.h"
#include "sales/faktury_testowe.h"

namespace kv {
namespace {

using namespace productdb;

// Text that does not parse becomes -999999, an amount no expectation here uses, so a mistyped
// literal shows up as a failed comparison. Two unparsable texts would still compare equal, so keep
// a literal on at least one side of a comparison where that matters.
Decimal D(const char* t) { return Decimal::Parse(t).value_or(Decimal(-999999)); }

// An amount as the trace prints it ("2 222,22").
Decimal Kw(std::string t) {
  // Grouping blanks are dropped and the decimal comma becomes a point: "2 222,22" is parsed as
  // "2222.22". Only the plain space character is dropped; any other character is passed on to the
  // parser.
  std::string s;
  for (char c : t)
    if (c != ' ') s += c == ',' ? '.' : c;
  return Decimal::Parse(s).value_or(Decimal(-999999));
}

bool Zawiera(const std::string& s, const std::string& f) { return s.find(f) != std::string::npos; }

// The first case holds a whole statement, the later ones only the fragments that change with the
// parameters. The index column follows drukujIKat: 1 takes INDEKS_KATALOGOWY, 2 INDEKS_HANDLOWY, 3
// KOD_KRESKOWY. With the price lists on, 1 takes the contractor's index expression instead, while
// 0 stays with the article's INDEKS_KATALOGOWY.
TEST(FakturaRRPozycje, PositionStatementsAsSent) {
  const std::string nazwaCk = faktura::kNazwaKontrahenta;
  struct Przypadek {
    const char* nazwa;
    bool ck, grupowanie;
    std::int32_t drukujIKat;
    // Fragments the statement must contain, and fragments it must not: an ungrouped one has no
    // "group by", and one without the contractor's names never mentions a CENNIK table.
    std::vector<std::string> zawiera, brak;
  };
  // A unit factor of 0 is replaced by 1, so the quantity is left undivided instead of being
  // divided by zero. Grouped statements wrap this same expression in SUM.
  const std::string ilosc = "p.ILOSC/case when p.PRZELICZNIK=0 then 1 else p.PRZELICZNIK end";
  const Przypadek przypadki[] = {
      {"artykuł, bez grupowania", false, false, 1,
       {"select a.NAZWA, a.PKWIU, " + ilosc + ", p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, p.KOD_VAT, "
        "a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, p.RABAT2,p.ID_POZ_DOK_MAG, p.nr_paczki from  "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU<>'O' and "
        "p.ID_DOK_HANDLOWEGO=4500001 order by id_poz_dok_mag"},
       {"group by", "CENNIK"}},
      {"artykuł, grupowanie", false, true, 2,
       {"SUM(" + ilosc + ")", "MIN(p.ID_POZ_DOK_MAG) ID_POZ_DOK_MAG", "a.INDEKS_HANDLOWY,",
        " group by a.NAZWA, a.PKWIU, p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, p.KOD_VAT, a.INDEKS_HANDLOWY, "
        "a.NAZWA2, p.OPIS, p.RABAT2, p.nr_paczki  order by id_poz_dok_mag"},
       {"CENNIK"}},
      {"cenniki, bez grupowania", true, false, 1,
       {"select " + nazwaCk + ", a.PKWIU", std::string(faktura::kIndeksKontrahenta) + ",",
        "ci.ID_GRUPY=4500001 and ci.SPRZEDAZ_ZAKUP=1)", "ck.ID_KONTRAHENTA=4500001 and ck.SPRZEDAZ_ZAKUP=1)",
        "p.RODZAJ_ARTYKULU<>'O'"},
       {"group by"}},
      {"cenniki, grupowanie, kod kreskowy", true, true, 3,
       {"SUM(" + ilosc + ")", " group by " + nazwaCk + ", a.PKWIU, p.JEDNOSTKA", "a.KOD_KRESKOWY, a.NAZWA2, p.OPIS"},
       {}},
      {"cenniki, indeks 0", true, false, 0, {"a.INDEKS_KATALOGOWY, a.NAZWA2"}, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ParametryPozycjiRR r;
    r.idDokumentu = 4500001;
    r.idKontrahenta = 4500001;
    r.idGrupy = 4500001;
    r.nazwyKontrahenta = p.ck;
    r.grupowanie = p.grupowanie;
    r.drukujIKat = p.drukujIKat;
    // The clause is appended as it stands, so it needs its leading blank. In a grouped statement
    // the position id is no longer a grouping column; MIN(p.ID_POZ_DOK_MAG) under the same alias
    // keeps this ordering valid and places a group where its first position stood.
    r.sortowanie = " order by id_poz_dok_mag";
    const std::string sql = ZapytaniePozycjiRR(r);
    for (const auto& f : p.zawiera) EXPECT_TRUE(Zawiera(sql, f)) << f << "\n" << sql;
    for (const auto& f : p.brak) EXPECT_FALSE(Zawiera(sql, f)) << f << "\n" << sql;
  }

  const std::string reszta =
      "ROUND(ILOSC / case when PRZELICZNIK=0 then 1 else PRZELICZNIK end,4) * ROUND(%s * (1 + RABAT / 100) * (1 + RABAT2 / "
      "100),2),2)) ";
  // Net basis: each row is rounded first (quantity to 4 places, discounted price to 2, their
  // product to 2), then the rows are summed by VAT code, and the tax is taken once from that sum.
  // Taxing row by row could differ by a grosz. Packaging, kind 'O', stays out.
  EXPECT_EQ(ZapytanieZwrotuRR(7, true, "cena_netto"),
            " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select KOD_VAT, sum (round(ROUND(ILOSC / "
            "case when PRZELICZNIK=0 then 1 else PRZELICZNIK end,4) * ROUND(cena_netto * (1 + RABAT / 100) * (1 + RABAT2 / "
            "100),2),2)) s_netto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO = 7 and   RODZAJ_ARTYKULU <> "
            "'O' group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT");
  // Gross basis: the rows are summed gross and the tax is taken out of the sum as rate / (rate +
  // 100). At 7 %, a gross of 107.00 gives 7.00 of tax and 100.00 net. The flag and the price
  // column have to agree: true goes with cena_netto, false with cena_brutto.
  EXPECT_EQ(ZapytanieZwrotuRR(7, false, "cena_brutto"),
            " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * v.STAWKA / "
            "(v.STAWKA + 100),2)  from (select KOD_VAT, sum (round(ROUND(ILOSC / case when PRZELICZNIK=0 then 1 else "
            "PRZELICZNIK end,4) * ROUND(cena_brutto * (1 + RABAT / 100) * (1 + RABAT2 / 100),2),2)) s_brutto  from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO = 7 and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, "
            "STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT");
}

// Prints demo documents as form 45 and reads the amounts back from the trace by label. Tests may
// change the print variant or DrukujIndKontr freely: the first is chosen again in SetUp, the
// second reset in TearDown.
class FakturaRRPozycjeDruk : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(45, "Standardowy");
  }
  void TearDown() override {
    // Reset here and not at the end of the tests that switch it on, because a failed ASSERT leaves
    // a test early while TearDown still runs. Otherwise the next test would print names from the
    // price lists.
    sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Nie");
    WydrukSprzedazy::TearDown();
  }
  int DrukujRR(double id) { return Drukuj(id, 45); }
  // Adds up the amounts printed under one label, for comparison with a printed total. A label that
  // was not printed adds nothing, and a text that does not parse adds -999999, which spoils the
  // total visibly.
  Decimal SumaKwot(const std::string& etykieta) const {
    Decimal s;
    for (const auto& t : Teksty(etykieta)) s += Kw(t);
    return s;
  }
};

// Discounts compound rather than add: -10 and -5 leave 0.90 * 0.95 = 0.855, reported as -14.5. On
// the net basis 2.10 * 0.855 rounds to 1.80, times 1234.5678 gives 2222.22 net, and 7 % on top
// gives 2377.78 gross. On the gross basis 2.25 * 0.855 rounds to 1.92, the row is 2370.37 gross,
// and dividing by 1.07 gives 2215.30 net. The same purchase therefore differs by basis.
TEST_F(FakturaRRPozycjeDruk, RowArithmetic) {
  // The refund code 7 of the demo: 7 % of the net.
  struct Przypadek {
    const char* nazwa;
    const char *q, *r1, *r2, *cn, *cb;
    // Chooses which price the row is built from; the other amount is derived through the tax rate.
    // The printed unit price is the discounted net price in both cases.
    bool wgNetto;
    // The combined discount keeps its sign: negative lowers the price, positive raises it. So +5
    // and -5 do not cancel out: 1.05 * 0.95 = 0.9975, which is -0.25.
    const char *rabat, *cena, *netto, *brutto;
  };
  const Przypadek przypadki[] = {
      {"netto, bez rabatu", "12.5", "0", "0", "920.00", "984.40", true, "0", "920.00", "11500.00", "12305.00"},
      {"netto, -10 i -5", "1234.5678", "-10", "-5", "2.10", "2.25", true, "-14.5", "1.80", "2222.22", "2377.78"},
      {"brutto, -10 i -5", "1234.5678", "-10", "-5", "2.10", "2.25", false, "-14.5", "1.80", "2215.30", "2370.37"},
      {"brutto, ułamek", "0.75", "0", "0", "1.20", "1.28", false, "0", "1.20", "0.90", "0.96"},
      {"netto, narzut +5 i rabat -5", "10", "5", "-5", "3.33", "3.56", true, "-0.25", "3.32", "33.20", "35.52"},
      {"ilość do 4 miejsc", "2.00004", "0", "0", "10.00", "10.70", true, "0", "10.00", "20.00", "21.40"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const WierszRR w = ObliczWierszRR(D(p.q), D(p.r1), D(p.r2), D(p.cn), D(p.cb), "7", p.wgNetto);
    EXPECT_EQ(w.rabat, D(p.rabat));
    EXPECT_EQ(w.cenaNetto, D(p.cena));
    EXPECT_EQ(w.netto, D(p.netto));
    EXPECT_EQ(w.brutto, D(p.brutto));
  }
  // Quantities lose their trailing zeros and, unlike amounts, have no blank between the thousands.
  EXPECT_EQ(IloscRR(D("1234.5678")), "1234,5678");
  EXPECT_EQ(IloscRR(D("12.50")), "12,5");
  EXPECT_EQ(IloscRR(D("800")), "800");
}

TEST_F(FakturaRRPozycjeDruk, NetRefundsAndGrossAddUpOnEveryDemoInvoice) {
  for (const double id : {kRRPesel, kRRNipPesel, kRRZPz, kRRWalutowy, kRRRabaty, kRRBrutto, kRRGrupowane, kRR60Pozycji}) {
    SCOPED_TRACE(static_cast<long long>(id));
    automation::Script script;
    ASSERT_EQ(DrukujRR(id), 1);
    // The net and gross totals must appear once each, while the refund column has a row per rate
    // and has to be summed before the two sides can be compared.
    const Decimal netto = Kw(Jeden("SUMA_NETTO")), zwrot = SumaKwot("VAT_VAT"), brutto = Kw(Jeden("SUMA_VATBRUTTO"));
    EXPECT_EQ(netto + zwrot, brutto);
    // The gross total is the document's (a purchase in euro keeps its złoty from the currency net at
    // the document's rate, the table sums the positions' złoty prices).
    if (id != kRRWalutowy)
      EXPECT_EQ(brutto, Decimal::Parse(Value("select WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                                           std::to_string(static_cast<long long>(id))))
                          .value_or(Decimal()));
    // A net amount for each printed name: a position that lost its amount, or an amount without a
    // name, would break the equality.
    const auto wiersze = Teksty("NETTO");
    EXPECT_EQ(wiersze.size(), Teksty("TOWAR").size());
    if (id == kRRBrutto) {
      // A gross-priced row's net may differ from its share of the table's by a grosz.
      const Decimal roznica = SumaKwot("NETTO") - netto;
      // Row nets are rounded one by one, the table's net once from the summed gross. Each rounding
      // moves the result by at most half a grosz, so n rows differ by at most (n + 1) / 2 grosze,
      // which never exceeds the n grosze allowed here. Three rows may differ by 0.03.
      EXPECT_LE(roznica < Decimal(0) ? Decimal(0) - roznica : roznica, Decimal(static_cast<long long>(wiersze.size())) / Decimal(100));
    } else {
      // On the net basis the table sums the very row values that are printed, so no tolerance is
      // needed.
      EXPECT_EQ(SumaKwot("NETTO"), netto);
    }
    EXPECT_EQ(Teksty("VAT_STAWKA"), std::vector<std::string>{"7"});
  }
  // 60 positions over several pages, each once, numbered in order.
  ASSERT_EQ(DrukujRR(kRR60Pozycji), 1);
  // The count catches a position lost or repeated at a page break, the last number catches
  // numbering that starts again on a new page.
  const auto lp = Teksty("LP");
  ASSERT_EQ(lp.size(), 60u);
  EXPECT_EQ(lp.back(), "60");
  EXPECT_GT(strony.pages().size(), 1u);
}

TEST_F(FakturaRRPozycjeDruk, PositionsAndTheirLinesInOrder) {
  // Both switches are on for the description and PKWiU lines expected below. They are not undone
  // here, since SetUp chooses the standard variant again before the next test.
  WariantDemo(45, "Standardowy", {{"DrukujOpisPozycji", "1"}, {"DrukujPKW_SWW", "1"}});
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRRabaty), 1);
  EXPECT_EQ(Teksty("TOWAR"), (std::vector<std::string>{"Jabłka deserowe Szampion", "Marchew jadalna", "Ziemniaki jadalne późne"}));
  EXPECT_EQ(Teksty("ILOSC"), (std::vector<std::string>{"1234,5678", "250", "0,75"}));
  EXPECT_EQ(Teksty("CENANETTO"), (std::vector<std::string>{"1,80", "3,23", "1,20"}));
  EXPECT_EQ(Teksty("NETTO"), (std::vector<std::string>{"2 222,22", "807,50", "0,90"}));
  EXPECT_EQ(Teksty("OPISKLASY"), (std::vector<std::string>{"kl. I", "kl. II"}));
  // The index, the second name, the description with its line break a blank, the PKWiU; none for
  // the "00.00.00-00.00" of the carrots.
  EXPECT_EQ(Teksty("LINIAOPISU"),
            (std::vector<std::string>{"RR-JAB-02", "PKWiU: 01.24.10.0", "z uprawy ekologicznej", "RR-MAR-04",
                                      "Odmiana Nantejska, myta, w workach 25 kg", "RR-ZIE-03", "PKWiU: 01.13.51.0"}));
  // A quantity of more than 7 characters in the small font, a little below the unit's top.
  const auto ilosc = Linie("ILOSC", slad), jedn = Linie("JEDN", slad);
  // The sizes are asserted before indexing, because reading a missing element would be undefined
  // behaviour rather than a test failure.
  ASSERT_EQ(ilosc.size(), 3u);
  ASSERT_EQ(jedn.size(), 3u);
  // "1234,5678" has nine characters and is shifted down by 15; "250" on the next row is short
  // enough to share its unit's top.
  EXPECT_EQ(ilosc[0].y, jedn[0].y + 15);
  EXPECT_EQ(ilosc[1].y, jedn[1].y);
  // The rows give 2 222,22 + 807,50 + 0,90 = 3 030,62. The refund is 7 % of that sum, 212,1434
  // rounded to 212,14, and the gross total adds the two.
  EXPECT_EQ(Jeden("SUMA_NETTO"), "3 030,62");
  EXPECT_EQ(Jeden("VAT_VAT"), "212,14");
  EXPECT_EQ(Jeden("SUMA_VATBRUTTO"), "3 242,76");
}

// Positions merge when they agree in the grouped columns, such as name, unit, prices, discounts
// and description. The amount is worked out from the summed quantity: 300 at 2,10 is 630,00 and
// 750 at 1,20 is 900,00.
TEST_F(FakturaRRPozycjeDruk, GroupedPositionsOnceWithTheSummedQuantity) {
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRGrupowane), 1);
  EXPECT_EQ(Teksty("TOWAR"), (std::vector<std::string>{"Jabłka deserowe Szampion", "Ziemniaki jadalne późne"}));
  EXPECT_EQ(Teksty("ILOSC"), (std::vector<std::string>{"300", "750"}));
  EXPECT_EQ(Teksty("NETTO"), (std::vector<std::string>{"630,00", "900,00"}));
}

TEST_F(FakturaRRPozycjeDruk, PurchasePriceListsNamesWithDrukujIndKontr) {
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Tak");
  automation::Script script;
  // The document has a position for each step of the fallback. The index printed under a position
  // comes from the same source as its name, and the final count shows that joining the price lists
  // does not multiply the rows.
  ASSERT_EQ(DrukujRR(kRRCenniki), 1);
  // The farmer's own entry, the group's purchase entry (never its sales one), the article's own.
  EXPECT_EQ(Teksty("TOWAR"),
            (std::vector<std::string>{"Pszenica ozima rolnika", "Ziemniaki grupy skupu", "Jabłka deserowe Szampion"}));
  EXPECT_EQ(Teksty("LINIAOPISU"), (std::vector<std::string>{"ROL-PSZ", "GRP-ZIE", "RR-JAB-02"}));
  EXPECT_EQ(Teksty("NETTO").size(), 3u);
}

TEST_F(FakturaRRPozycjeDruk, AUnitFactorOfZeroLeavesTheQuantityUndivided) {
  // The id is a double, so it is cast before to_string; otherwise the statement would carry a
  // fractional part. The condition narrows the change to one article of one document.
  const std::string warunek = " where ID_DOK_HANDLOWEGO = " + std::to_string(static_cast<long long>(kRRPesel)) +
                              " and ID_ARTYKULU = 4500003";
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 0" + warunek);
  automation::Script script;
  // The answer is only kept here and asserted after the factor is put back. An ASSERT before that
  // would leave the test early with the shared demo data still changed.
  const int odpowiedz = DrukujRR(kRRPesel);
  Db().execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set PRZELICZNIK = 1" + warunek);
  ASSERT_EQ(odpowiedz, 1);
  EXPECT_EQ(Teksty("ILOSC"), (std::vector<std::string>{"12,5", "800"}));
  // The same totals as with a factor of 1: 12,5 * 920,00 = 11 500,00 plus 1 080,00 for the 800
  // units, then 7 % (880,60) for the gross.
  EXPECT_EQ(Jeden("SUMA_NETTO"), "12 580,00");
  EXPECT_EQ(Jeden("SUMA_VATBRUTTO"), "13 460,60");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

using namespace productdb;

// The declaration is built in order: the constructor writes the heading and both parties, Fundusz
// adds a clause for each deduction, and Podstawa closes the text with the invoice and its date.
// Tekst can be read at any stage, as the first cases do right after construction.
TEST(PotraceniaRR, BuyersDeclarationText) {
  // The carriage return inside the name has to come out as a blank and the blank after the street
  // has to be trimmed, or the parties' data would break the running sentence.
  const StronaOswiadczenia firma{"Wolt-Pol\rSp. z o.o.", "ul. Przemysłowa 12/3 ", "62-300 Września"};
  const StronaOswiadczenia rolnik{"Jan Kowalczyk", "Sokołowo 14", "62-306 Sokołowo"};
  const std::string poczatek =
      "\r\nOŚWIADCZENIE NABYWCY\r\n    Wolt-Pol Sp. z o.o. ul. Przemysłowa 12/3 62-300 Września tj. nabywca oświadcza, że "
      "zgodnie z ustawą o funduszach promocji produktów rolno-spożywczych z dnia 22 maja 2009 (Dz.U.Nr 97 Poz.799 z 2009 "
      "r.) dokonał naliczenia i pobrania od sprzedawcy tj. Jan Kowalczyk zam. Sokołowo 14 62-306 Sokołowo";
  struct Przypadek {
    const char *pesel, *nip, *koniec;
  };
  // PESEL wins when both numbers are given. An empty one or "0" counts as none and the NIP is
  // used, even when it is empty itself, which leaves "NIP" with nothing after it.
  for (const auto& p : {Przypadek{"68041512348", "7891234564", " numer PESEL 68041512348 :"},
                        Przypadek{"", "7891234564", " NIP 7891234564 :"}, Przypadek{"0", "", " NIP  :"}}) {
    SCOPED_TRACE(p.koniec);
    EXPECT_EQ(OswiadczenieNabywcy(firma, rolnik, p.pesel, p.nip).Tekst(), poczatek + p.koniec);
  }
  OswiadczenieNabywcy o(firma, rolnik, "68041512348", "");
  // The arguments are the amount deducted, the fund's name and the net value it was charged on.
  o.Fundusz(Decimal::Parse("1.53").value(), "Fundusz Promocji Owoców i Warzyw", Decimal::Parse("1532").value());
  o.Fundusz(Decimal::Parse("1234.5").value(), "Fundusz Mięsny", Decimal::Parse("1234500").value());
  o.Podstawa("Faktura VAT RR nr FR 1/07/2009", DateToDay(2009, 7, 1));
  // The goods in each clause are named from the fund: "Fundusz Promocji " is cut off and the rest
  // put in lower case, giving "owoców i warzyw". A name without that prefix is kept whole, so
  // "Fundusz Mięsny" becomes "fundusz mięsny".
  EXPECT_EQ(o.Tekst(), poczatek + " numer PESEL 68041512348 :" +
                           "\r\n    -   kwoty 1,53 zł tytułem wpłaty na Fundusz Promocji Owoców i Warzyw należnej od kwoty "
                           "1 532,00 zł \r\n        stanowiącej wartość netto owoców i warzyw," +
                           "\r\n    -   kwoty 1 234,50 zł tytułem wpłaty na Fundusz Mięsny należnej od kwoty 1 234 500,00 zł "
                           "\r\n        stanowiącej wartość netto fundusz mięsny," +
                           "\r\n na podstawie faktury VAT RR nr FR 1/07/2009 z dnia 01.07.2009.");
  EXPECT_EQ(NapisPotracenia(" Fundusz Promocji Mleka "), "Potrącono na Fundusz Promocji Mleka:");
  // The argument is the number of deductions, which decides between the singular and the plural
  // ending.
  EXPECT_EQ(NapisPozostalejKwoty(1), "Kwota należności pozostała po potrąceniu:");
  EXPECT_EQ(NapisPozostalejKwoty(2), "Kwota należności pozostała po potrąceniach:");
}

TEST_F(FakturaRRPozycjeDruk, DeductionsFromJuly2009AndTheBuyersDeclaration) {
  struct Przypadek {
    double id;
    // Parallel lists: a caption and an amount for each deduction, then the remainder as the last
    // pair. Both are empty when nothing was deducted.
    std::vector<std::string> napisy, kwoty;
    std::string brutto, naKoncu;  // the gross total, the declaration's tax id
  };
  const Przypadek przypadki[] = {
      {kRRPrzedFunduszami, {}, {}, "3 233,00", ""},
      {kRRJedenFundusz,
       {"Potrącono na Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych:", "Kwota należności pozostała po potrąceniu:"},
       {"3,05", "3 229,95"},
       "3 233,00",
       "numer PESEL 68041512348"},
      {kRRDwaFundusze,
       {"Potrącono na Fundusz Promocji Owoców i Warzyw:", "Potrącono na Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych:",
        "Kwota należności pozostała po potrąceniach:"},
       {"1,53", "1,85", "3 576,24"},
       "3 579,62",
       "NIP 7891234564"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(static_cast<long long>(p.id));
    automation::Script script;
    ASSERT_EQ(DrukujRR(p.id), 1);
    EXPECT_EQ(Jeden("SUMA_VATBRUTTO"), p.brutto);
    EXPECT_EQ(Teksty("VAT_STAWKA"), std::vector<std::string>{"6"});
    EXPECT_EQ(Teksty("NAZWAFUNDUSZURR"), p.napisy);
    EXPECT_EQ(Teksty("WARTOSC_POTRACENIARR"), p.kwoty);
    // The declaration is traced line by line as it was wrapped. Joining the lines with blanks lets
    // a phrase be found even when it was split between two of them.
    std::string oswiadczenie;
    for (const auto& l : Teksty("OSWIADCZENIENABYWCY")) oswiadczenie += l + " ";
    // An empty tax id stands for an invoice without a declaration. The continue is also needed for
    // the check of the remainder, since kwoty is empty then and back() would be undefined.
    if (p.naKoncu.empty()) {
      EXPECT_TRUE(oswiadczenie.empty()) << oswiadczenie;
      continue;
    }
    EXPECT_TRUE(Zawiera(oswiadczenie, "OŚWIADCZENIE NABYWCY")) << oswiadczenie;
    EXPECT_TRUE(Zawiera(oswiadczenie, p.naKoncu)) << oswiadczenie;
    EXPECT_TRUE(Zawiera(oswiadczenie, "z dnia 01.07.2009.")) << oswiadczenie;
    // The remainder is the gross total less the deductions.
    Decimal potracenia;
    // Stops before the last amount, which is the remainder and not a deduction: 3 579,62 - 1,53 -
    // 1,85 = 3 576,24. Writing i + 1 < size() avoids the wrap-around that size() - 1 gives on an
    // empty list.
    for (std::size_t i = 0; i + 1 < p.kwoty.size(); ++i) potracenia += Kw(p.kwoty[i]);
    EXPECT_EQ(Kw(p.brutto) - potracenia, Kw(p.kwoty.back()));
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

using namespace productdb;

// Packaging is selected with kind 'O', the kind the position and refund statements leave out, so a
// crate is counted in one place only. Its value is (received - issued) * price to the grosz, and
// it turns negative when more was issued: (2 - 5) * 0.333 = -0.999, so -1.00.
TEST(OpakowaniaRR, PackagingStatementValueAndPayment) {
  const std::string sql = ZapytanieOpakowanRR(4500022, 4500001, true, "cena_netto");
  EXPECT_NE(sql.find("ci.ID_GRUPY = 4500001 and ci.SPRZEDAZ_ZAKUP=1)"), std::string::npos) << sql;
  EXPECT_NE(sql.find("p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=4500022"), std::string::npos) << sql;
  EXPECT_EQ(ZapytanieOpakowanRR(7, 0, false, "cena_netto"),
            "select a.NAZWA, a.INDEKS_KATALOGOWY, p.OPAKOWANIA_PRZYJETO/case when p.PRZELICZNIK=0 then 1 else p.PRZELICZNIK "
            "end, p.OPAKOWANIA_WYDANO/case when p.PRZELICZNIK=0 then 1 else p.PRZELICZNIK end, p.cena_netto from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and "
            "p.ID_DOK_HANDLOWEGO=7");
  const auto d = [](const char* t) { return Decimal::Parse(t).value(); };
  EXPECT_EQ(WartoscOpakowania(d("10"), d("4"), d("0.50")), d("3.00"));
  EXPECT_EQ(WartoscOpakowania(d("2"), d("5"), d("0.333")), d("-1.00"));
  struct Przypadek {
    const char *due, *paid, *adv, *wplata, *zal, *poz;
    bool zaplacono;
  };
  // The paid amount includes the advances: 1284 paid with 500 in advance leaves 784 as the current
  // payment. What remains is due less paid, 1284 - 1000 = 284. With nothing paid everything stays
  // 0, the remainder too, and zaplacono is false. The flag means that something was paid, not that
  // the invoice is settled, as the second case shows.
  for (const auto& p : {Przypadek{"1284", "1284", "500", "784", "500", "0", true},
                        Przypadek{"1284", "1000", "0", "1000", "0", "284", true},
                        Przypadek{"1284", "0", "0", "0", "0", "0", false}}) {
    SCOPED_TRACE(p.paid);
    const Platnosc x = ObliczPlatnosc(d(p.due), d(p.paid), d(p.adv));
    EXPECT_EQ(x.wplata, d(p.wplata));
    EXPECT_EQ(x.zaliczki, d(p.zal));
    EXPECT_EQ(x.pozostalo, d(p.poz));
    EXPECT_EQ(x.zaplacono, p.zaplacono);
  }
}

using FakturaRRPlatnosc = FakturaRRPozycjeDruk;

TEST_F(FakturaRRPlatnosc, PackagingAndTheAmountDue) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kRROpakowania, 45), 1);
  EXPECT_EQ(Teksty("TOWAR").size(), 1u);  // the crates are no position
  EXPECT_EQ(Jeden("SUMATOWAROW"), "1 123,50");
  EXPECT_EQ(Jeden("OPAKOWANIA_STR"), "Specyfikacja opakowań zwrotnych");
  EXPECT_EQ(Jeden("OP_NAZWA"), "Skrzynka drewniana zwrotna");
  EXPECT_EQ(Jeden("OP_PRZYJETO"), "10,0000");
  EXPECT_EQ(Jeden("OP_WYDANO"), "4,0000");
  EXPECT_EQ(Jeden("OP_WARTOSC"), "3,00");
  EXPECT_EQ(Jeden("OPR_WARTOSC"), "3,00");
  // The packaging is added to the goods: 1 123,50 + 3,00 = 1 126,50. No payment is recorded, so
  // the line with the remainder is absent rather than showing the full amount.
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 1 126,50 zł");
  EXPECT_NE(Jeden("DOZAPLATYSLOWNIE").find("złotych 50/100"), std::string::npos) << Jeden("DOZAPLATYSLOWNIE");
  EXPECT_TRUE(Teksty("POZOSTALO").empty());

  // The group's purchase entry names the crate, once (its sales entry never doubles the row).
  sulrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Tak");
  // The lookups read the latest print only, which is why one crate name is expected after two
  // prints. Changing the source of the name must leave the amount due as it was.
  ASSERT_EQ(Drukuj(kRROpakowania, 45), 1);
  EXPECT_EQ(Teksty("OP_NAZWA"), std::vector<std::string>{"Skrzynka skupu"});
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 1 126,50 zł");
}

// The amount due is not lowered by payments: it stays at 1 284,00 in both paid cases, and the
// payment lines below explain the rest. Without any payment those lines are missing altogether.
// "Zapłacono gotówką" appears when nothing remains (784,00 + 500,00), but not after a part payment
// of 1 000,00.
TEST_F(FakturaRRPlatnosc, PaymentsAdvancesAndWhatRemains) {
  struct Przypadek {
    double id;
    std::string doZaplaty;
    // Lists rather than single texts, so that an empty one can demand that the line is not printed
    // at all. That differs from a printed "0,00", which the part payment shows for its advances.
    std::vector<std::string> wplata, zaliczki, pozostalo, slownie, zaplacono;
  };
  const Przypadek przypadki[] = {
      {kRRPesel, "DO ZAPŁATY: 13 460,60 zł", {}, {}, {}, {}, {}},
      {kRRDwaFundusze, "DO ZAPŁATY: 3 576,24 zł", {}, {}, {}, {}, {}},
      {kRRZaliczki, "DO ZAPŁATY: 1 284,00 zł", {"784,00"}, {"500,00"}, {"0,00"}, {"zero zł"}, {"Zapłacono gotówką"}},
      {kRRCzesciowo,
       "DO ZAPŁATY: 1 284,00 zł",
       {"1 000,00"},
       {"0,00"},
       {"284,00"},
       {"dwieście osiemdziesiąt cztery złote 00/100"},
       {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(static_cast<long long>(p.id));
    automation::Script script;
    ASSERT_EQ(Drukuj(p.id, 45), 1);
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), p.doZaplaty);
    EXPECT_EQ(Teksty("WPLATA_BIEZACA"), p.wplata);
    EXPECT_EQ(Teksty("ZALICZKI:2"), p.zaliczki);
    EXPECT_EQ(Teksty("POZOSTALO"), p.pozostalo);
    EXPECT_EQ(Teksty("POZOSTALO_SLOWNIE"), p.slownie);
    EXPECT_EQ(Teksty("ZAPLACONO_STR"), p.zaplacono);
    EXPECT_EQ(Jeden("OSWIADSPRZEDAWCY_STR"), "OŚWIADCZENIE SPRZEDAWCY");
  }
}

}  // namespace
}  // namespace kv
