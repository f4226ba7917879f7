// The WNT invoice (reports 48 and 65): its title and description, the parties' tax ids, the sale
// date and the paid box, the header of every demo WNT invoice, the refusals, the launch from a
// warehouse receipt, the hidden symbol column, the name boxes, the fast and plain-text modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/demo/wnt_invoice_demo.h"
#include "invoices/fakturawnt.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "sales/faktury_testowe.h"

namespace kv {
namespace {

using namespace productdb;

// UstalTytulWNT takes the document's facts and a callback that supplies the description, so no
// database is needed. The rows pair the signature and flags with days on both sides of the two
// changes of wording: a currency FZUE is "Faktura VAT Wewnętrzna WNT" on 31.12.2012, "Faktura
// Wewnętrzna WNT" on 1.1.2013 and "Dokument Wewnętrzny WNT" on 1.1.2014.
TEST(FakturaWNT, TitleAndDescriptionBySignatureCurrencyFlagsAndDay) {
  const DayNumber d2012 = DateToDay(2012, 12, 31), d2013 = DateToDay(2013, 1, 1), d2014 = DateToDay(2014, 1, 1);
  struct Przypadek {
    const char* sygnatura;
    bool walutowy, wewnetrzny, mp;
    DayNumber dzien;
    std::string naglowek, funkcja;
  };
  // The day alone picks the description function: the first name for the 2012 rows, the second
  // from 1.1.2013 on, whatever the signature or flags.
  const std::string f12 = "VN_Func_UstalOpisFaktury", f13 = "VN_Func_UstalOpisFaktury2013";
  // A currency FZUE is titled as internal even without the internal flag, while in PLN the flag
  // decides. "MP" reaches the title in the 2012 rows and is dropped from 2013. FW and FUE keep
  // their own titles with the flag set.
  const Przypadek przypadki[] = {
      {"FZUE", true, false, false, d2012, "Faktura VAT Wewnętrzna WNT nr X 1", f12},
      {"FZUE", true, false, false, d2013, "Faktura Wewnętrzna WNT nr X 1", f13},
      {"FZUE", true, true, false, d2014, "Dokument Wewnętrzny WNT nr X 1", f13},
      {"FZUE", true, false, true, d2012, "Faktura VAT Wewnętrzna WNT-MP nr X 1", f12},
      {"FZUE", true, false, true, d2013, "Faktura Wewnętrzna WNT nr X 1", f13},
      {"FZUE", true, false, true, d2014, "Dokument Wewnętrzny WNT nr X 1", f13},
      {"FZUE", false, true, false, d2012, "Faktura VAT Wewnętrzna nr X 1", f12},
      {"FZUE", false, true, false, d2013, "Faktura Wewnętrzna nr X 1", f13},
      {"FZUE", false, true, false, d2014, "Dokument Wewnętrzny nr X 1", f13},
      {"FZUE", false, false, false, d2012, "Faktura VAT nr X 1", f12},
      {"FZUE", false, false, false, d2014, "Faktura nr X 1", f13},
      {"FZUE", false, false, true, d2012, "Faktura VAT-MP nr X 1", f12},
      {"FZ", true, true, false, d2012, "Faktura VAT Wewnętrzna nr X 1", f12},
      {"FZ", true, true, false, d2014, "Dokument Wewnętrzny nr X 1", f13},
      {"FZ", true, false, false, d2013, "Faktura nr X 1", f13},
      {"FW", true, false, false, d2012, "Faktura VAT eksportowa nr X 1", f12},
      {"FW", true, true, false, d2014, "Faktura eksportowa nr X 1", f13},
      {"FUE", true, false, false, d2012, "Faktura VAT WE nr X 1", f12},
      {"FUE", false, true, false, d2014, "Faktura WE nr X 1", f13},
      {"FV", true, false, false, d2012, "nr X 1", f12},  // a currency document of another kind: no title
      {"FV", false, false, false, d2012, "Faktura VAT nr X 1", f12},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.sygnatura) + (p.walutowy ? " wal." : " PLN") + (p.wewnetrzny ? " wewn." : "") +
                 (p.mp ? " MP " : " ") + std::to_string(p.dzien));
    // The callback stores the name it is asked for, so the test sees which function was chosen as
    // well as what was done with its answer.
    std::string zapytana;
    const TytulWNT t = UstalTytulWNT({p.sygnatura, "X 1", p.dzien, p.walutowy, p.wewnetrzny, p.mp, ""},
                                     [&](const char* f) {
                                       zapytana = f;
                                       return std::string("opis");
                                     });
    EXPECT_EQ(t.naglowek, p.naglowek);
    EXPECT_EQ(zapytana, p.funkcja);
    EXPECT_EQ(t.opisTypu, "opis");
  }
  // The base document's number comes in with spaces around it and the description with one at its
  // end. The comparison is exact: three spaces before "Nr podstawy:" and none after the number.
  const TytulWNT z = UstalTytulWNT({"FZUE", "X 1", d2014, true, false, false, " RE-1 "}, [](const char*) {
    return std::string("Wewnątrzwspólnotowe nabycie towarów ");
  });
  EXPECT_EQ(z.opisTypu, "Wewnątrzwspólnotowe nabycie towarów   Nr podstawy: RE-1");
}

// Three small rules tested without a printout: which tax id a party shows and under what caption,
// whether the sale date is printed, and what the paid box says.
TEST(FakturaWNT, TaxIdsSaleDateAndPaidBox) {
  struct Przypadek {
    const char *nip, *kraj;
    bool ue;
    const char* regon;
    NumerPodatkowy n;
  };
  // As an EU id the number loses its spaces and dashes and gets the country code once: "CZ
  // 255-124-55" gives CZ25512455, not CZCZ25512455. Otherwise it stays as typed, dashes included.
  // The Regon steps in when the tax id is empty, for EU and other parties alike, and is ignored
  // when there is a tax id.
  const Przypadek przypadki[] = {
      {"811907980", "DE", true, "", {"DE811907980", "VAT UE:"}},
      {"CZ 255-124-55", "CZ", true, "", {"CZ25512455", "VAT UE:"}},
      {"5038447392", "PL", true, "300000000", {"PL5038447392", "VAT UE:"}},
      {"503-844-73-92", "PL", false, "300000000", {"503-844-73-92", "NIP:"}},
      {"", "AT", false, "123456785", {"123456785", "Regon:"}},
      {"", "AT", true, "123456785", {"123456785", "Regon:"}},
      {"  ", "CZ", true, "", {"", "VAT UE:"}},  // neither: the caption stays, the id empty
      {"", "CZ", false, "", {"", "NIP:"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.nip) + "|" + p.kraj + "|" + p.regon);
    // The last argument is the caption for a number that is not printed as an EU one; "VAT UE:"
    // and "Regon:" come from the function itself.
    const NumerPodatkowy n = NumerPodatkowyStrony(p.nip, p.kraj, p.ue, p.regon, "NIP:");
    EXPECT_EQ(n.numer, p.n.numer);
    EXPECT_EQ(n.napis, p.n.napis);
  }

  // The last day of 2013 and the first of 2014. With a second argument of 2 the date is still
  // printed on the former and no longer on the latter; 0 and 1 keep it in 2014. A third argument
  // of 1 hides it even in 2013.
  const DayNumber d2013 = DateToDay(2013, 12, 31), d2014 = DateToDay(2014, 1, 1);
  EXPECT_TRUE(DrukujDateSprzedazy(d2013, 2, 0));
  EXPECT_TRUE(DrukujDateSprzedazy(d2014, 1, 0));
  EXPECT_TRUE(DrukujDateSprzedazy(d2014, 0, 0));
  EXPECT_FALSE(DrukujDateSprzedazy(d2014, 2, 0));
  EXPECT_FALSE(DrukujDateSprzedazy(d2013, 1, 1));

  // Cash needs both the two days equal and the last argument true; three days apart gives an empty
  // text. A prepayment is captioned whatever the days and the flag, with eight leading spaces that
  // belong to the text. A transfer gives nothing even when both cash conditions hold.
  EXPECT_EQ(NapisZaplaconoWNT("gotówka", d2014, d2014, true), "Zapłacono gotówką");
  EXPECT_EQ(NapisZaplaconoWNT("gotówka", d2014, d2014, false), "");  // not paid in cash yet
  EXPECT_EQ(NapisZaplaconoWNT("gotówka", d2014 + 3, d2014, true), "");
  EXPECT_EQ(NapisZaplaconoWNT("przedpłata", d2014 + 3, d2014, false), "        Zapłacono");
  EXPECT_EQ(NapisZaplaconoWNT("przelew 14 dni", d2014, d2014, true), "");
}

// Fixture for tests that print a demo invoice and then read the trace of the printout in slad.
// Each test starts from the "Standardowy" variant of report 48 and may set another before
// printing.
class FakturaWNTDruk : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(48, "Standardowy");
  }
  // These print modes are globals that outlive a test. gtest calls TearDown after a failed ASSERT
  // too, so a test stopped halfway doesn't leave the next one printing in text mode or in a
  // warehouse context.
  void TearDown() override {
    kelda::GLO.DRUKUJTEKSTOWO = 0;
    kelda::GLO.EMAILRAPORT = 0;
    kelda::PRL.KONTEKST = "";
    SZYBKIZGRAFIKA = 0;
    WydrukSprzedazy::TearDown();
  }
  // The result is 1 for a printed invoice and 2 for a refused or failed run. Report 65 has to be
  // asked for.
  int DrukujWNT(double id, int raport = 48) { return Drukuj(id, raport); }
  // The place and size of a box on the first page: x, y, w, h (-1 when it is not there).
  std::vector<int> Ramka(const std::string& etykieta) const {
    // The space after the label keeps "BOX1" from matching "BOX1:2". The first match in the trace
    // is taken.
    const auto p = slad.find("ramka " + etykieta + " ");
    if (p == std::string::npos) return {-1, -1, -1, -1};
    std::vector<int> r(4);
    // The numbers start after "ramka " (6 characters), the label and one space, hence 7 plus the
    // label's length: 11 characters on for "BOX1".
    std::sscanf(slad.c_str() + p + 7 + etykieta.size(), "%d,%d %dx%d", &r[0], &r[1], &r[2], &r[3]);
    return r;
  }
  // The width of the first line traced under the label, or -1 when the label was not printed, so
  // that a missing field can't pass for a width.
  int Szerokosc(const std::string& etykieta) const {
    const auto l = Linie(etykieta, slad);
    return l.empty() ? -1 : l[0].w;
  }
};

TEST_F(FakturaWNTDruk, HeaderOfEveryDemoInvoice) {
  struct Oczekiwane {
    double id;
    int raport;
    // The title is given up to "nr "; the number is added from the document. An empty nipDostawcy
    // means that the id must not be printed at all, an empty napisDaty that both the date and its
    // caption are missing.
    std::string tytul, opis, napisFirmy, nipFirmy, napisDostawcy, nipDostawcy, napisDaty, data, waluta, zaplacono;
  };
  const std::string wnt = "Wewnątrzwspólnotowe nabycie towarów", dd = "Data dostawy/wykonania usługi";
  const Oczekiwane oczekiwane[] = {
      {kWnt2012, 48, "Faktura VAT Wewnętrzna WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "DE811907980",
       "Data sprzedaży", "27.12.2012", "(EUR)", ""},
      {kWnt2013, 48, "Faktura Wewnętrzna WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "CZ25512455", dd,
       "10.01.2013", "(EUR)", ""},
      {kWnt2014Ebc, 48, "Dokument Wewnętrzny WNT nr ", wnt + "   Nr podstawy: RE-2014/0612", "VAT UE:", "PL5038447392",
       "VAT UE:", "DE811907980", dd, "04.06.2014", "(EUR)", ""},
      {kWntPlnWewn, 48, "Dokument Wewnętrzny nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "CZ25512455", dd,
       "03.06.2024", "(PLN)", ""},
      {kWntPlnBrutto, 65, "Faktura nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "DE811907980", dd, "04.06.2024",
       "(PLN)", ""},
      {kWntFzWewn, 48, "Dokument Wewnętrzny nr ", "Faktura wewnętrzna", "NIP: ", "5038447392", "Regon:", "123456785", dd,
       "07.06.2024", "(EUR)", ""},
      {kWntFw, 48, "Faktura eksportowa nr ", "Eksport towarów", "NIP: ", "5038447392", "NIP:", "811907980", dd,
       "08.06.2024", "(EUR)", ""},
      {kWntFue, 48, "Faktura WE nr ", "Wewnątrzwspólnotowa dostawa towarów", "NIP: ", "5038447392", "NIP:", "25512455",
       dd, "11.06.2024", "(EUR)", ""},
      {kWntMp2012, 48, "Faktura VAT Wewnętrzna WNT-MP nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "CZ25512455",
       "Data sprzedaży", "18.12.2012", "(EUR)", ""},
      {kWntMp2013, 48, "Faktura Wewnętrzna WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "DE811907980", dd,
       "28.02.2013", "(EUR)", ""},
      {kWntDwaMomenty, 48, "Dokument Wewnętrzny WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "CZ25512455", "",
       "", "(EUR)", ""},
      {kWntGotowka, 48, "Dokument Wewnętrzny nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "DE811907980", dd,
       "11.06.2024", "(PLN)", "Zapłacono gotówką"},
      {kWntPrzedplata, 48, "Dokument Wewnętrzny WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "CZ25512455", dd,
       "12.06.2024", "(EUR)", "Zapłacono"},
      {kWntBezNip, 48, "Dokument Wewnętrzny WNT nr ", wnt, "VAT UE:", "PL5038447392", "VAT UE:", "", dd, "15.06.2024",
       "(EUR)", ""},
  };
  for (const auto& o : oczekiwane) {
    SCOPED_TRACE(static_cast<long long>(o.id));
    // Set again for each row, because the variant belongs to a report and the rows mix 48 and 65.
    WariantDemo(o.raport, "Standardowy");
    automation::Script script;
    ASSERT_EQ(DrukujWNT(o.id, o.raport), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), o.tytul + Numer(o.id));
    EXPECT_EQ(Jeden("OPISTYPU"), o.opis);
    // The captions are the same for all kinds, exports included: our company is the buyer and the
    // contractor the seller.
    EXPECT_EQ(Jeden("STRING7"), "Nabywca/podatnik");
    EXPECT_EQ(Jeden("STRING7:2"), "Sprzedawca");
    // The company's "NIP: " ends with a space in the table, so it is cut before it is compared
    // with the trace; the supplier's captions have none.
    EXPECT_EQ(Jeden("STRING125"), faktury_testowe::Przytnij(o.napisFirmy));
    EXPECT_EQ(Jeden("FIR:NIP"), o.nipFirmy);
    EXPECT_EQ(Jeden("STRING126"), o.napisDostawcy);
    // Compared as a list, so that "not printed" differs from "printed empty". For kWntBezNip the
    // caption "VAT UE:" stays while the id is absent.
    EXPECT_EQ(Teksty("KON:NIP"), o.nipDostawcy.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{o.nipDostawcy});
    // The invoice with two tax points is the row without a sale date.
    if (o.napisDaty.empty()) {
      EXPECT_TRUE(Teksty("STRING123").empty());
      EXPECT_TRUE(Teksty("LOC:DATASPRZEDAZY").empty());
    } else {
      EXPECT_EQ(Jeden("STRING123"), o.napisDaty);
      EXPECT_EQ(Jeden("LOC:DATASPRZEDAZY"), o.data);
    }
    EXPECT_EQ(Teksty("WALUTA_NAW"), std::vector<std::string>{o.waluta});
    EXPECT_EQ(Jeden("DOKHRAP:MIEJSCE"), "Września");
    EXPECT_EQ(Teksty("WYDANOG").size(), 1u);  // "Standardowy" lists the receipt
    // The report decides the symbol column's caption, not the document.
    EXPECT_EQ(Jeden("STRING28"), o.raport == 48 ? "Kod CN" : "PKWiU");
    EXPECT_EQ(Jeden("OPISLINII"), "Indeks katalogowy");
    // kWntPlnBrutto is the row priced gross; both lines of the price caption must follow the
    // pricing.
    EXPECT_EQ(Jeden("STRING31"), o.id == kWntPlnBrutto ? "Cena brutto" : "Cena netto");
    EXPECT_EQ(Jeden("STRING36"), o.id == kWntPlnBrutto ? "brutto" : "netto");
    EXPECT_EQ(kelda::GLO.NUMERSTOPKI.clip(), Numer(o.id));
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), Numer(o.id));
    // With position 0 rfind tells whether the text starts with the prefix. For PLN rows the prefix
    // is empty and matches any account, so the check bears on the EUR rows.
    EXPECT_NE(Jeden("RACHKON:NUMER_RACHUNKU").rfind(o.waluta == "(EUR)" ? "EUR " : "", 0), std::string::npos);
  }
}

TEST_F(FakturaWNTDruk, ClientNumberPlaceOfIssueAndNoWarehouseDocuments) {
  Wariant({{"DrukujIdKlienta", "1"}, {"DrukujDM", "0"}});
  sulrun::USTAWPARAMKONF("s", "MiejscWystMag", "Tak");
  Db().execute("update MAGAZYN set MIEJSCE_WYSTAWIENIA = 'Gniezno' where ID_MAGAZYNU = 1");
  // The other warehouses get a different town, so a place taken from the wrong warehouse shows up
  // as "Poznań".
  Db().execute("update MAGAZYN set MIEJSCE_WYSTAWIENIA = 'Poznań' where ID_MAGAZYNU <> 1");
  // The user works in another warehouse: the document's warehouse names the place.
  kelda::GLO.ID_MAGAZYNU = 2;
  automation::Script script;
  ASSERT_EQ(DrukujWNT(kWntDlugaNazwa), 1);
  EXPECT_EQ(Jeden("STRING7:2"), "Sprzedawca (nr klienta 4800004 nr FK 48104)");
  EXPECT_EQ(Jeden("DOKHRAP:MIEJSCE"), "Gniezno");
  // DrukujDM 0 removes the list of warehouse documents together with its caption.
  EXPECT_TRUE(Teksty("WYDANOG").empty());
  EXPECT_TRUE(Teksty("STRING43").empty());
  // The subject is the full title with the number, the same text that heads the invoice.
  EXPECT_EQ(kelda::GLO.SUBJECT.clip(), "Dokument Wewnętrzny WNT nr " + Numer(kWntDlugaNazwa));
  // The TearDown above doesn't reset these two, so the test puts them back itself.
  sulrun::USTAWPARAMKONF("s", "MiejscWystMag", "Nie");
  kelda::GLO.ID_MAGAZYNU = 1;
}

TEST_F(FakturaWNTDruk, RefusalsShowTheirTextAndLockNothing) {
  // An empty setting locks the invoice after printing, as the launch test below shows. With "Nie"
  // the check that a refusal locks nothing would prove nothing.
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  // The grouping refusals and the accepted grouped print further down depend on this flag.
  Db().execute("update DOKUMENT_HANDLOWY set GRUPOWANIE = 1 where ID_DOKUMENTU_HANDLOWEGO = 4800002");
  struct Odmowa {
    double id;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::string kontekst, tekst;
  };
  // Grouped positions can be sorted by an index only when that index is the one printed:
  // DrukujIKat 2 prints the trade index and so excludes the catalogue order, and 1 the reverse.
  // The last two cases fail on the document itself: a receipt without an invoice, and an id that
  // doesn't exist.
  const Odmowa odmowy[] = {
      {kWnt2013, {{"NrSeriiDataWaznosci", "1"}}, "", "Przy opcji grupowania pozycji jednocześnie nie można drukować numerów serii!"},
      {kWnt2013, {{"DrukujWage", "1"}}, "", "Przy opcji grupowania pozycji nie można drukować specyfikacji wagowej towaru!"},
      {kWnt2013, {{"DrukujKodyEgz", "1"}}, "", "Przy opcji grupowania pozycji nie można drukować specyfikacji egzemplarzowej!"},
      {kWnt2013, {{"Sortowanie", "wg indeksu katalogowego"}, {"DrukujIKat", "2"}}, "",
       "Przy opcji grupowania i braku wyboru indeksu katalogowego nie można drukować pozycji posortowanych po indeksie "
       "katalogowym!"},
      {kWnt2013, {{"Sortowanie", "wg indeksu handlowego"}, {"DrukujIKat", "1"}}, "",
       "Przy opcji grupowania i braku wyboru indeksu handlowego nie można drukować pozycji posortowanych po indeksie "
       "handlowym!"},
      {kWntPzBezFaktury, {}, "KT_WZ", "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"},
      {999, {}, "", "Brak danych do wydruku."},
  };
  for (const auto& o : odmowy) {
    SCOPED_TRACE(o.tekst);
    WariantDemo(48, "Standardowy", o.klucze);
    // Set in each pass, so "KT_WZ" from the receipt's case doesn't carry over to the next. In that
    // context the id is a warehouse document's.
    kelda::PRL.KONTEKST = o.kontekst;
    automation::Script script;
    EXPECT_EQ(DrukujWNT(o.id), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    // The refusal must be the last message shown; others may come before it.
    EXPECT_EQ(k.back(), o.tekst);
    // Counted over the whole range of demo ids, so a lock put on a wrong invoice is caught too.
    EXPECT_EQ(Value("select count(*) from DOKUMENT_HANDLOWY where DOK_ZABLOKOWANY = 1 and ID_DOKUMENTU_HANDLOWEGO "
                    "between 4800001 and 4800099"),
              "0");
  }
  // Grouped positions: the total weight alone is accepted; the order of adding is told it prints
  // by name, and prints.
  WariantDemo(48, "Standardowy", {{"DrukujWage", "2"}});
  kelda::PRL.KONTEKST = "";
  {
    automation::Script script;
    EXPECT_EQ(DrukujWNT(kWnt2013), 1);
    const auto k = Komunikaty(script);
    // Exactly one message: the notice about the order, and no refusal.
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], "Przy opcji grupowania pozycji nie można drukować wg porządku dodawania. Pozycje na wydruku "
                    "zostaną posortowane wg nazwy.");
  }
  Db().execute("update DOKUMENT_HANDLOWY set GRUPOWANIE = 0 where ID_DOKUMENTU_HANDLOWEGO = 4800002");
  // A receipt with a correction is refused; the other kinds pass that check.
  Db().execute("update DOKUMENT_HANDLOWY set ID_TYPU = (select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = "
               "'PR') where ID_DOKUMENTU_HANDLOWEGO = 4800007");
  // Document 4800015 becomes the correction of 4800007, which has just been turned into a receipt.
  // The same invoice prints normally in the header test, so the refusal comes from these changes.
  Db().execute("update DOKUMENT_HANDLOWY set ID_DOK_KORYGOWANEGO = 4800007, DOK_KOREKTY = 1 where "
               "ID_DOKUMENTU_HANDLOWEGO = 4800015");
  WariantDemo(48, "Standardowy");
  {
    automation::Script script;
    EXPECT_EQ(DrukujWNT(kWntFw), 2);
    ASSERT_FALSE(Komunikaty(script).empty());
    EXPECT_EQ(Komunikaty(script).back(), "Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
  }
  // The type, the correction link and the locks go back to their former state.
  Db().execute("update DOKUMENT_HANDLOWY set ID_TYPU = (select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = "
               "'FW') where ID_DOKUMENTU_HANDLOWEGO = 4800007");
  Db().execute("update DOKUMENT_HANDLOWY set ID_DOK_KORYGOWANEGO = 0, DOK_KOREKTY = 0 where ID_DOKUMENTU_HANDLOWEGO = "
               "4800015");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// The id passed is the receipt's; the context "KT_WZ" makes the run find the linked invoice. The
// title and the lock must both be that invoice's.
TEST_F(FakturaWNTDruk, LaunchedFromItsWarehouseReceiptPrintsAndLocksTheInvoice) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  kelda::PRL.KONTEKST = "KT_WZ";
  automation::Script script;
  ASSERT_EQ(DrukujWNT(kWntPzGotowki), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Dokument Wewnętrzny nr " + Numer(kWntGotowka));
  EXPECT_NE(Jeden("WYDANOG").find(" z dnia 11.06.2024, "), std::string::npos) << Jeden("WYDANOG");
  EXPECT_EQ(Zablokowany(kWntGotowka), "1");
  // One lock in the whole range: the linked invoice and no other.
  EXPECT_EQ(Value("select count(*) from DOKUMENT_HANDLOWY where DOK_ZABLOKOWANY = 1 and ID_DOKUMENTU_HANDLOWEGO "
                  "between 4800001 and 4800099"),
            "1");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

TEST_F(FakturaWNTDruk, HiddenSymbolColumnWidensTheNameOnce) {
  struct Przypadek {
    const char* pkw;
    bool symbol;
  };
  // Values 0 and 1 keep the symbol column, 3 hides it. Without it the name grows from 1900 to
  // 2540, that is by 640; widening it twice would give 3180 and run over the quantity.
  for (const auto& p : {Przypadek{"0", true}, Przypadek{"1", true}, Przypadek{"3", false}}) {
    SCOPED_TRACE(p.pkw);
    WariantDemo(48, "Standardowy", {{"DrukujPKW_SWW", p.pkw}});
    automation::Script script;
    ASSERT_EQ(DrukujWNT(kWnt2014Ebc), 1);
    EXPECT_EQ(Teksty("STRING27").size(), p.symbol ? 1u : 0u);
    EXPECT_EQ(Teksty("STRING28").size(), p.symbol ? 1u : 0u);
    EXPECT_EQ(Jeden("STRING26"), "Nazwa towaru lub usługi");
    const auto nazwa = Linie("STRING26", slad)[0];
    const auto ilosc = Linie("STRING29", slad)[0];
    // The name takes the symbol's place and reaches the quantity, never over it.
    EXPECT_EQ(nazwa.w, p.symbol ? 1900 : 2540);
    // The right edge of the name must meet the left edge of the next column: the symbol when
    // shown, the quantity when not.
    EXPECT_EQ(nazwa.x + nazwa.w, p.symbol ? X("STRING27") : ilosc.x);
    // The index line under the name has to widen along with its caption.
    EXPECT_EQ(Szerokosc("OPISLINII"), p.symbol ? 1900 : 2540);
    EXPECT_EQ(Ma("linia LINE3:19 "), p.symbol);  // the line left of the symbol column
  }
  // The trace is still that of the last pass, with the column hidden. Jeden answers "(0 razy)" for
  // a field that was not printed.
  EXPECT_EQ(Jeden("STRING28"), "(0 razy)");
}

// Both boxes keep one height, set by the longer name. Three lines fit without growth and each
// further line adds 156: 16 words make four lines, so 1080 becomes 1236.
TEST_F(FakturaWNTDruk, NameBoxesGrowByTheLongerName) {
  struct Przypadek {
    const char* nazwa;
    const char *firma, *dostawca;
    int przyrost;
  };
  // Four words of "Abcdefgh " fill a line of the boxes.
  const auto slowa = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "Abcdefgh ";
    return s;
  };
  // The cases below keep pointers into these strings, so the strings must live as long as the
  // table.
  const std::string dwie = slowa(8), trzy = slowa(12), cztery = slowa(16), piec = slowa(22);
  const Przypadek przypadki[] = {
      {"3/3", trzy.c_str(), trzy.c_str(), 0},
      {"5/2", piec.c_str(), dwie.c_str(), 2 * 156},
      {"4/4", cztery.c_str(), cztery.c_str(), 156},
  };
  int wysokosc = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Db().execute("update FIRMA set NAZWA_PELNA = '" + std::string(p.firma) + "' where ID_FIRMY = 1");
    Db().execute("update KONTRAHENT set NAZWA_PELNA = '" + std::string(p.dostawca) + "' where ID_KONTRAHENTA = 4800001");
    automation::Script script;
    ASSERT_EQ(DrukujWNT(kWnt2014Ebc), 1);
    const auto b1 = Ramka("BOX1"), b2 = Ramka("BOX1:2");
    // The case without growth gives the height the others are measured against, so it has to stay
    // first.
    if (p.przyrost == 0) wysokosc = b1[3];
    EXPECT_EQ(b1[3], wysokosc + p.przyrost);
    EXPECT_EQ(b2[3], wysokosc + p.przyrost);
  }
  EXPECT_EQ(wysokosc, 1080);
}

// Fast mode is run without and with graphics. The boxes are replaced by rules in both, the footer
// text STRING81 needs graphics, and the title and number are printed either way.
TEST_F(FakturaWNTDruk, FastModeDrawsRulesAndHidesTheFooterWithoutGraphics) {
  kelda::GLO.DRUKUJTEKSTOWO = 1;
  for (const std::uint8_t grafika : {0, 1}) {
    SCOPED_TRACE(int(grafika));
    SZYBKIZGRAFIKA = grafika;
    automation::Script script;
    ASSERT_EQ(DrukujWNT(kWnt2014Ebc), 1);
    EXPECT_EQ(Ramka("BOX1")[0], -1);  // the shaded boxes are rules now
    EXPECT_EQ(Ramka("BOX1:4")[0], -1);
    EXPECT_GE(Ramka("BOX1:3")[0], 0);  // the payment box stays a box
    EXPECT_EQ(Teksty("STRING81").size(), grafika ? 1u : 0u);
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), Numer(kWnt2014Ebc));
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Dokument Wewnętrzny WNT nr " + Numer(kWnt2014Ebc));
  }
}

TEST_F(FakturaWNTDruk, PlainTextCaptionsAndLineWidths) {
  kelda::GLO.DRUKUJTEKSTOWO = 2;
  std::string tekst;
  // Stands in for the printer: it keeps the bytes in tekst and reports success.
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  automation::Script script;
  // EXPECT rather than ASSERT: an early return would skip the reset below and leave the printer
  // callback holding a reference to the dead local tekst.
  EXPECT_EQ(DrukujWNT(kWntPlnBrutto, 65), 1);
  tarvix::SetRawPrinter(nullptr);
  bool szeroka = false, waska = false;
  std::string wszystko;
  for (const auto& l : tarvix::CollectedText()) {
    // The text has to mix both widths, 140 and 100 characters; one match of each is enough.
    szeroka = szeroka || l.width == 140;
    waska = waska || l.width == 100;
    wszystko += l.text + "\n";
  }
  EXPECT_TRUE(szeroka);
  EXPECT_TRUE(waska);
  // The plain-text captions (cut to their columns at 100 characters a line): "Narzut" for "Narz.",
  // the net price's caption even for gross pricing.
  EXPECT_NE(wszystko.find("Narzu"), std::string::npos) << wszystko;
  EXPECT_EQ(wszystko.find("Narz."), std::string::npos) << wszystko;
  // "Narzut" doesn't fit its column and breaks after five letters: "Narzu" stands in this line and
  // the "t" in the next, between "netto" and "jedn.".
  EXPECT_NE(wszystko.find("Cena   Narzu  Cena"), std::string::npos) << wszystko;
  EXPECT_NE(wszystko.find("netto    t    jedn."), std::string::npos) << wszystko;
  EXPECT_NE(wszystko.find("Faktura nr"), std::string::npos);
  // The collected lines show what was composed; this shows that bytes were also handed to the
  // printer.
  EXPECT_FALSE(tekst.empty());
}

}  // namespace
}  // namespace kv
