// The cash voucher printed from the demo database, as its trace shows it.
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cashbank/kpkw_rap.h"
#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/demo_database.h"

namespace kv {
namespace {

using kelda::GLO;

// The demo's cash documents (scale 20): 3 KP of a private person in PLN, 14 KW and 15 IY of
// employees, 20 KP of a company in EUR.
constexpr double kKP = 3, kKW = 14, kIY = 15, kKPEuro = 20;

// A graphic print ends in the spooler set here, which copies the page queue, its text trace and
// the job's title into the members; the helpers then read those copies. Plain text and PDF runs do
// not pass through it, so for them `wydrukow` stays unchanged.
class CashVoucher : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.WAL_BAZOWA = "PLN";
    GLO.EMAILADRESS = "";
    // The callback holds `this`, so TearDown has to take it out again before the fixture is gone.
    // Returning true reports the job as printed, and the voucher's run can complete.
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      slad = report::TextTrace(p);
      strony = p;
      tytul = job.title;
      ++wydrukow;
      return true;
    });
  }
  void TearDown() override {
    report::SetPrintSpooler(nullptr);
    sulrun::ForgetVariant();
    DemoDatabase::TearDown();
  }
  // The variant's keys for the next run, as the launch window loads them.
  void Wariant(std::vector<std::pair<std::string, std::string>> klucze) {
    // The earlier keys go first: otherwise a key set by one case would still hold in the next case
    // that does not name it.
    sulrun::ForgetVariant();
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Returns 1 for a completed run and 2 for one that ended without output. Only the trace is
  // cleared beforehand, so `strony`, `tytul` and `wydrukow` still describe earlier prints when a
  // run prints nothing; tests that count prints set `wydrukow` to 0 themselves.
  int Drukuj(double id, double numer = 111) {
    slad.clear();
    EXECVNRAP(numer, id, 0);
    return kelda::GLOBALRESPONSE;
  }
  bool Ma(const std::string& tekst) const { return slad.find(tekst) != std::string::npos; }
  // The trace's lines of one control, texts only.
  std::vector<std::string> Teksty(const std::string& etykieta) const {
    // Gives the texts in the order of the trace, one for each matching line, and an empty vector
    // when the control was not printed.
    std::vector<std::string> out;
    std::size_t b = 0;
    for (std::size_t e; (e = slad.find('\n', b)) != std::string::npos; b = e + 1) {
      std::string l = slad.substr(b, e - b);
      // The blank after the name makes it match whole: without it POZ_OPIS would also collect the
      // lines of POZ_OPIS_CD.
      if (l.find("tekst " + etykieta + " ") == std::string::npos) continue;
      auto q = l.find('"');
      // The text runs from the first quote to the last one on the line, so quotes inside it are
      // kept.
      out.push_back(l.substr(q + 1, l.rfind('"') - q - 1));
    }
    return out;
  }

  // The width in pixels of the picture printed as IMAGE1, 0 when none.
  int SzerokoscLogo() const {
    // For a picture, `item.text` is the key under which the queue holds the image, and the width
    // tells which picture was used. The first IMAGE1 found on any page decides.
    for (const auto& strona : strony.pages())
      for (const auto& item : strona.items)
        if (item.kind == report::ItemKind::Image && strony.label(item.label) == "IMAGE1")
          return strony.image(item.text).width();
    return 0;
  }

  std::string slad, tytul;
  report::PageQueue strony;
  int wydrukow = 0;
};

TEST_F(CashVoucher, ReceiptOfAPrivatePerson) {
  automation::Script script;
  EXPECT_EQ(Drukuj(kKP), 1);
  // The company's two header texts: the court registration starts a line of its own.
  const auto naglowek = Teksty("NAGLOWEKFIRMOWY");
  // An ASSERT, because the lines below index the vector and a shorter header would be read past
  // its end.
  ASSERT_GE(naglowek.size(), 3u);
  EXPECT_EQ(naglowek[0], "Hurtownia Elektryczna Wolt-Pol Sp. z o.o.");
  EXPECT_EQ(naglowek[1], "ul. Przemysłowa 12, 62-300 Września");
  EXPECT_EQ(naglowek[2].rfind("Sąd Rejonowy Poznań-Nowe Miasto i Wilda", 0), 0u) << naglowek[2];
  EXPECT_EQ(Teksty("NAPIS_ZM"), std::vector<std::string>{"DOWÓD WPŁATY"});
  EXPECT_EQ(Teksty("OPIS_NAGLOWKA"), std::vector<std::string>{"  [Wpłacający]   Dnia: 28.01.2024  Kasa:KG"});
  EXPECT_EQ(Teksty("DOKF:NUMER"), std::vector<std::string>{"KP 1/01/2024"});
  EXPECT_EQ(Teksty("NAZWA_PLATNIK"), (std::vector<std::string>{"Zofia Jankowska", "00-638 Warszawa", "ul. Słoneczna 66"}));
  EXPECT_EQ(Teksty("KOLUMNA_PLATNIK"), (std::vector<std::string>{"Kwota wpłacana", "Waluta (PLN)"}));
  // The amount is padded on the left to 20 characters: 12 blanks before the 8 of "4 085,74". The
  // positions' amounts keep the same width, with 15 blanks before "12,50".
  EXPECT_EQ(Teksty("KWOTA"), std::vector<std::string>{"            4 085,74"});
  EXPECT_EQ(Teksty("SLOWNIE_TEKST"), std::vector<std::string>{"Słownie: cztery tysiące osiemdziesiąt pięć złotych 74/100"});
  EXPECT_EQ(Teksty("DOKF:TYTULEM"), std::vector<std::string>{"Zapłata za FV 3/01/2024"});
  EXPECT_EQ(Teksty("PRZYJAL"), std::vector<std::string>{"przyjął"});
  EXPECT_EQ(Teksty("WPLACIL"), std::vector<std::string>{"wpłacił"});
  EXPECT_TRUE(Teksty("GLO:WYDRUKOWANOZPROGRAMU").empty());  // hidden when the report opens
  EXPECT_TRUE(Teksty("POZ_OPIS").empty());
  EXPECT_EQ(tytul, "DOWÓD WPŁATY KP 1/01/2024");
  // The voucher names the PDF after its title with "/" as "_"; the output step then puts "_" for blanks.
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "DOWÓD_WPŁATY_KP_1_01_2024");
  EXPECT_EQ(GLO.SUBJECT.clip(), "KP 1/01/2024");
  EXPECT_EQ(GLO.NUMERSTOPKI.clip(), "KP 1/01/2024");
  // Only searched for, not compared whole, so the field may hold more than this one address.
  EXPECT_NE(GLO.EMAILADRESS.clip().find("klient6@example.pl"), std::string::npos);
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(CashVoucher, ALongCompanyHeaderAndTitlePrintWhole) {
  // Registration, capital and bank accounts make a header well beyond one short text; a payment
  // title may list many invoices.
  struct Case {
    std::string tabela, kolumna, klucz, etykieta;
  };
  for (const auto& c : {Case{"FIRMA", "NAGLOWEK2", "ID_FIRMY=1", "NAGLOWEKFIRMOWY"},
                        Case{"DOKUMENT_FINANSOWY", "TYTULEM", "ID_DOKUMENTU_FINANSOWEGO=3", "DOKF:TYTULEM"}}) {
    // The old value is kept and written back right after the print, before the checks, so the
    // second case prints with the company's usual header.
    const std::string bylo = Value("select " + c.kolumna + " from " + c.tabela + " where " + c.klucz);
    std::string dlugi;
    // Eight pieces of 57 characters and the closing 13 make 469, past the 400 asserted below. The
    // end marker can appear only if nothing was cut off, and since the text may be spread over
    // several printed lines, it is enough that one of them holds it.
    for (int i = 1; i <= 8; ++i) dlugi += "Rachunek bankowy nr " + std::to_string(i) + ": 12 1020 3040 0000 0000 0000 000" + std::to_string(i) + "; ";
    dlugi += "KONIEC TEKSTU";
    ASSERT_GT(dlugi.size(), 400u);
    Db().execute("update " + c.tabela + " set " + c.kolumna + "='" + dlugi + "' where " + c.klucz);
    EXPECT_EQ(Drukuj(kKP), 1);
    Db().execute("update " + c.tabela + " set " + c.kolumna + "='" + bylo + "' where " + c.klucz);
    bool caly = false;
    for (const auto& l : Teksty(c.etykieta)) caly = caly || l.find("KONIEC TEKSTU") != std::string::npos;
    EXPECT_TRUE(caly) << c.kolumna << "\n" << slad;
  }
}

TEST_F(CashVoucher, PayoutsToEmployees) {
  struct Case {
    double id;
    std::string naglowek;
    std::string nazwa;
  };
  for (const auto& c : {Case{kKW, "  [Dla]   Dnia: 25.02.2024  Kasa:KG", "Adam Nowicki"},
                        Case{kIY, "  [Dla]   Dnia: 03.05.2024  ", "Żaneta Sikora"}}) {
    automation::Script script;
    // Both fields are filled as an earlier printout would leave them. The checks at the end of the
    // loop then show that the run empties them, not merely that they were empty from the start.
    GLO.EMAILADRESS = "ktos@example.pl";
    ADRESYDW = "kopia@example.pl";
    EXPECT_EQ(Drukuj(c.id), 1);
    EXPECT_EQ(Teksty("NAPIS_ZM"), std::vector<std::string>{"DOWÓD WYPŁATY"});
    ASSERT_EQ(Teksty("OPIS_NAGLOWKA").size(), 1u);
    // The first 16 characters are "  [Dla]   Dnia: ", so the comparison covers the fixed words and
    // stops before the date. The cash desk is checked on the next line: the KW names it, the IY
    // does not.
    EXPECT_EQ(Teksty("OPIS_NAGLOWKA")[0].substr(0, 16), c.naglowek.substr(0, 16));
    EXPECT_EQ(Teksty("OPIS_NAGLOWKA")[0].find("Kasa:") != std::string::npos, c.id == kKW);
    ASSERT_EQ(Teksty("NAZWA_PLATNIK").size(), 3u);
    EXPECT_EQ(Teksty("NAZWA_PLATNIK")[0], c.nazwa);
    EXPECT_EQ(Teksty("KOLUMNA_PLATNIK")[0], "Kwota wypłacana");
    EXPECT_EQ(Teksty("PRZYJAL"), std::vector<std::string>{"wypłacił"});
    EXPECT_EQ(Teksty("WPLACIL"), std::vector<std::string>{"otrzymał"});
    // An employee is no contractor: no contractor's address receives the voucher, nor the copy
    // addresses of an earlier printout.
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
    EXPECT_EQ(ADRESYDW.clip(), "");
  }
  // The employee's address valid on the document's date.
  Drukuj(kKW);
  EXPECT_EQ(Teksty("NAZWA_PLATNIK"), (std::vector<std::string>{"Adam Nowicki", "58-378 Świdnica", "ul. Długa 45"}));
}

TEST_F(CashVoucher, ForeignCurrencyDocument) {
  struct Case {
    std::string drukujWWalucie;
    std::string odpowiedz;  // "" no question
    std::string waluta, kwota, slownie;
  };
  // With DrukujWWalucie at 0 the person is asked and the answer decides: the same document prints
  // 4 618,80 in PLN or 1 072,17 in EUR. With 1 it prints in EUR without a question. "złot" is only
  // the stem of the word, so it matches whichever ending the amount calls for.
  for (const auto& c : {Case{"0", "PLN", "Waluta (PLN)", "4 618,80", "złot"},
                        Case{"0", "EUR", "Waluta (EUR)", "1 072,17", "euro"},
                        Case{"1", "", "Waluta (EUR)", "1 072,17", "euro"}}) {
    automation::Script script;
    if (!c.odpowiedz.empty()) script.AnswerMessage("W jakiej walucie drukować dokument?", c.odpowiedz);
    Wariant({{"DrukujWWalucie", c.drukujWWalucie}});
    EXPECT_EQ(Drukuj(kKPEuro), 1);
    auto log = script.Log();
    // Looks only at the first thing shown, so the question has to come before anything else the
    // run shows. In the third case the first entry, if there is one, must not be a message.
    const bool zapytano = !log.empty() && log[0].kind == automation::Shown::Kind::Message;
    EXPECT_EQ(zapytano, !c.odpowiedz.empty()) << c.waluta;
    if (zapytano) {
      EXPECT_EQ(log[0].title, "ORVANE: Pytanie");
      EXPECT_EQ(log[0].buttons, (std::vector<std::string>{"PLN", "EUR"}));
    }
    ASSERT_EQ(Teksty("KOLUMNA_PLATNIK").size(), 2u);
    EXPECT_EQ(Teksty("KOLUMNA_PLATNIK")[1], c.waluta);
    ASSERT_EQ(Teksty("KWOTA").size(), 1u);
    EXPECT_NE(Teksty("KWOTA")[0].find(c.kwota), std::string::npos) << Teksty("KWOTA")[0];
    ASSERT_EQ(Teksty("SLOWNIE_TEKST").size(), 1u);
    EXPECT_NE(Teksty("SLOWNIE_TEKST")[0].find(c.slownie), std::string::npos) << Teksty("SLOWNIE_TEKST")[0];
    // A company prints its NIP.
    EXPECT_EQ(Teksty("NAZWA_PLATNIK").back(), "NIP: 1917346897");
    EXPECT_TRUE(script.Failures().empty());
  }
}

TEST_F(CashVoucher, PositionsWrapAtTheirWidth) {
  const std::string opis = "Rozliczenie za dostawy materiałów elektrycznych do magazynu centralnego\r\n"
                           "w Poznaniu na podstawie zamówienia nr 15/2024 oraz protokołu odbioru częściowego";
  // Document 3 already has one position from the demo, the invoice for 4 085,74. This adds a
  // second one, without a settlement (0), whose own description is printed.
  Db().execute("insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, OPISPOZYCJI, KWOTA, "
               "KWOTA_WAL) values (9001, 3, 0, '" + opis + "', 12.5, 0)");
  {
    automation::Script script;
    Wariant({{"DrukujPozycjeKPKW", "1"}});
    EXPECT_EQ(Drukuj(kKP), 1);
    EXPECT_EQ(Teksty("OPIS_NAGLOWKA"), (std::vector<std::string>{"  [Wpłacający]   Dnia: 28.01.2024  Kasa:KG",
                                                                 "Pozycje dokumentu"}));
    EXPECT_EQ(Teksty("DOKF:NUMER").size(), 1u);  // the positions' header has no number
    auto pozycje = Teksty("POZ_OPIS");
    ASSERT_EQ(pozycje.size(), 2u);
    EXPECT_EQ(pozycje[0], "FV 3/01/2024 z dnia 2024-01-28");
    auto dalsze = Teksty("POZ_OPIS_CD");
    ASSERT_GE(dalsze.size(), 2u);
    // The first line comes from POZ_OPIS and the rest from POZ_OPIS_CD. Joining them with one
    // blank undoes the wrapping, so the search below finds its words even if a line ends between
    // them.
    std::string calosc = pozycje[1];
    // The width is counted in characters. Polish letters take two bytes in UTF-8, so size() could
    // exceed 70 for a line that fits.
    EXPECT_LE(utf8::Length(pozycje[1]), 70u);
    for (const auto& d : dalsze) {
      EXPECT_LE(utf8::Length(d), 70u);
      calosc += " " + d;
    }
    EXPECT_NE(calosc.find("centralnegow Poznaniu"), std::string::npos);  // the line break is removed
    // Traced at 70: the first line ends with "magazynu" at 59, as "centralnegow" would bring it to
    // 72. The second reaches 61 with "oraz", and "protokołu" would make it 71, so that word starts
    // the third line and the two never stand together.
    for (const auto& d : dalsze) EXPECT_EQ(d.find("oraz protoko"), std::string::npos) << d;
    EXPECT_EQ(Teksty("POZ_KWOTA"), (std::vector<std::string>{"            4 085,74", "               12,50"}));
  }
  // Plain text wraps at 59 characters.
  automation::Script script;
  std::string tekst;
  // The callback writes into the local `tekst` by reference, so it has to be removed before the
  // test returns.
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  Wariant({{"DrukujPozycjeKPKW", "1"}});
  EXPECT_EQ(Drukuj(kKP), 1);
  // The switch is global, so it goes back to 0 at once: a later print would otherwise go to the
  // line printer and leave the trace empty.
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  EXPECT_NE(tekst.find("Pozycje dokumentu"), std::string::npos);
  EXPECT_NE(tekst.find("FV 3/01/2024 z dnia 2024-01-28"), std::string::npos);
  // At 59 the second line stops after "15/2024" at 56, because "oraz" would bring it to 61; "oraz
  // protokołu" therefore opens the third line. The searched text ends before the "ł", so it does
  // not depend on how the printer's bytes encode Polish letters.
  EXPECT_NE(tekst.find("oraz protoko"), std::string::npos);  // "oraz" begins a line at 59, ends one at 70
}

TEST_F(CashVoucher, SignaturesAndTheEmployee) {
  struct Case {
    std::string pracownik, bezPodpisow;
    bool podpisy;
    bool pracownikWidoczny;
  };
  // BezPodpisow wins over DrukujPracownika: with both at 1 the employee's data disappear together
  // with WYSTAWIL and ZATWIERDZIL. PRZYJAL is printed in all three cases.
  for (const auto& c : {Case{"1", "0", true, true}, Case{"1", "1", false, false}, Case{"0", "0", true, false}}) {
    automation::Script script;
    Wariant({{"DrukujPracownika", c.pracownik}, {"BezPodpisow", c.bezPodpisow}});
    EXPECT_EQ(Drukuj(kKP), 1);
    EXPECT_EQ(!Teksty("WYSTAWIL").empty(), c.podpisy);
    EXPECT_EQ(!Teksty("ZATWIERDZIL").empty(), c.podpisy);
    EXPECT_EQ(!Teksty("PRZYJAL").empty(), true);
    const auto pracownik = Teksty("DANEPRACOWNIKA");
    // A control printed with an empty text counts as not visible, just like one that is missing
    // from the trace.
    EXPECT_EQ(!pracownik.empty() && !pracownik[0].empty(), c.pracownikWidoczny)
        << c.pracownik << "/" << c.bezPodpisow;
  }
}

TEST_F(CashVoucher, LogoAndAdditionalFields) {
  kvtest::TempDir dir;
  const std::string logo = dir.file("logo.png").string();
  // The file's picture is 300 pixels wide and the stored one 520, so the printed width alone shows
  // which of the two was taken.
  QImage obraz(300, 120, QImage::Format_RGB32);
  obraz.fill(Qt::darkBlue);
  ASSERT_TRUE(obraz.save(QString::fromStdString(logo)));
  Db().execute("update FIRMA set LOGO_PLIK = '" + logo + "' where ID_FIRMY = 1");
  // Fields of positions the demo's own fields leave free.
  Db().execute("insert into POLE_DODATKOWE_DEFINICJA (TABELA, POZYCJA, NAZWA, AKTYWNY) values "
               "('Dokument_finansowy', 5, 'Numer wpłaty', 1), ('Dokument_finansowy', 6, 'Wpłacający', 1)");
  Db().execute("insert into POLE_DODATKOWE_WARTOSC (TABELA, ID_OBIEKTU, POZYCJA, WARTOSC) values "
               "('Dokument_finansowy', 3, 5, 'PK/2024/17'), ('Dokument_finansowy', 3, 6, 'Jan Kowal')");
  // The definitions as read at the session's start: the ones just added are read again.
  kelda::KOL_KLASYFIKATOROW().clear();
  struct Case {
    std::string logo, pola;
    bool obrazek;
    std::vector<std::string> dodatkowe;
  };
  // Each character of PolaDodatkowe switches the field at that position: "0000100000" has its 1 in
  // the fifth place and prints field 5, "0000010000" prints field 6. With no field switched on,
  // the whole POLADODATKOWE band is left out.
  for (const auto& c : {Case{"1", "0000100000", true, {"Numer wpłaty: PK/2024/17"}},
                        Case{"0", "0000010000", false, {"Wpłacający: Jan Kowal"}}, Case{"0", "0000000000", false, {}}}) {
    automation::Script script;
    Wariant({{"DrukujLogo", c.logo}, {"PolaDodatkowe", c.pola}});
    EXPECT_EQ(Drukuj(kKP), 1);
    EXPECT_EQ(Ma("obraz IMAGE1"), c.obrazek) << c.logo;
    // The picture stored with the company comes before the file: the demo's logo, 520 pixels wide.
    EXPECT_EQ(SzerokoscLogo(), c.obrazek ? 520 : 0) << c.logo;
    for (const auto& d : c.dodatkowe) EXPECT_TRUE(Ma("\"" + d + "\"")) << d;
    EXPECT_EQ(Ma("pasmo POLADODATKOWE"), !c.dodatkowe.empty()) << c.pola;
  }
  // Without a stored picture the file's.
  auto stary = Db().queryNative("select hex(LOGO_OBRAZ) from FIRMA where ID_FIRMY = 1");
  ASSERT_TRUE(stary->next());
  // Kept as hex digits, so the picture can be put back below as an x'...' literal. The query is
  // released before the row is changed.
  const std::string przedtem = stary->text(0);
  stary.reset();
  Db().executeNative("update FIRMA set LOGO_OBRAZ = x'' where ID_FIRMY = 1");
  Wariant({{"DrukujLogo", "1"}});
  EXPECT_EQ(Drukuj(kKP), 1);
  EXPECT_EQ(SzerokoscLogo(), 300);
  Db().executeNative("update FIRMA set LOGO_PLIK = '', LOGO_OBRAZ = x'" + przedtem + "' where ID_FIRMY = 1");
}

// The demo's further vouchers (db/demo/cash_voucher_demo.cpp): internal receipts without the cash
// desk in the header, an office paying in and paid out, and the demo's variant printing the first
// and the fourth of its extra fields, the third no longer in use.
TEST_F(CashVoucher, TheDemosInternalReceiptsOfficesAndExtraFields) {
  // A `wariant` of 0 means a run without a variant. `dodatkowe` are the extra fields that must
  // appear in the trace and `bez` those that must not.
  struct Case {
    double id, wariant;
    std::string naglowek, nazwa;
    std::vector<std::string> dodatkowe, bez;
  };
  const Case cases[] = {
      {1110001, 0, "  [Wpłacający]   Dnia: 03.06.2024",
       "Przedsiębiorstwo Handlowo-Usługowe „Orzeł” Barbara Bąk s.c.", {}, {}},
      {1110002, 0, "  [Wpłacający]   Dnia: 04.06.2024", "Piotr Zieliński", {}, {}},
      {1110003, 0, "  [Wpłacający]   Dnia: 05.06.2024  Kasa:KG", "Urząd Skarbowy Poznań-Wilda", {}, {}},
      {1110004, 0, "  [Dla]   Dnia: 06.06.2024  Kasa:KG", "Zakład Ubezpieczeń Społecznych Oddział w Poznaniu", {}, {}},
      {1110001, 1110001, "  [Wpłacający]   Dnia: 03.06.2024",
       "Przedsiębiorstwo Handlowo-Usługowe „Orzeł” Barbara Bąk s.c.",
       {"Numer pokwitowania: PK/2024/117", "Projekt: Hala nr 2"},
       {"Kasjer: Anna Lis", "Dawny numer kasy: K-01"}},
  };
  kelda::KOL_KLASYFIKATOROW().clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(RealToText(c.id) + " " + RealToText(c.wariant));
    automation::Script script;
    // The fifth case prints the same document as the first, so the only difference between them is
    // the variant loaded here; forgetting it first keeps each case on its own keys.
    sulrun::ForgetVariant();
    if (c.wariant != 0) sulrun::INICJUJWARIANT(111, c.wariant);
    // An address left from an earlier printout, which the run has to clear for the employee and
    // the offices. Document 1110001 belongs to a contractor and is exempt from that check.
    GLO.EMAILADRESS = "poprzedni@example.pl";
    EXPECT_EQ(Drukuj(c.id), 1);
    EXPECT_EQ(Teksty("OPIS_NAGLOWKA")[0], c.naglowek);
    ASSERT_FALSE(Teksty("NAZWA_PLATNIK").empty());
    EXPECT_EQ(Teksty("NAZWA_PLATNIK")[0], c.nazwa);
    for (const auto& d : c.dodatkowe) EXPECT_TRUE(Ma("\"" + d + "\"")) << d;
    for (const auto& d : c.bez) EXPECT_FALSE(Ma("\"" + d + "\"")) << d;
    // Only a contractor gets the voucher by mail.
    if (c.id != 1110001) {
      EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
    }
    EXPECT_TRUE(script.Failures().empty());
  }
}

TEST_F(CashVoucher, ReportTenPrintsTheSameAndAMissingDocumentPrintsNothing) {
  automation::Script script;
  EXPECT_EQ(Drukuj(kKP, 110), 1);
  EXPECT_EQ(Teksty("NAPIS_ZM"), std::vector<std::string>{"DOWÓD WPŁATY"});
  // The successful print above has raised the counter, so it starts again from 0 before the
  // document that does not exist.
  wydrukow = 0;
  EXPECT_EQ(Drukuj(999999), 2);
  EXPECT_EQ(wydrukow, 0);
  auto log = script.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text, "Brak danych do wydruku.");
}

TEST_F(CashVoucher, ADocumentOutsideTheCashDeskIsRefusedAndStaysUnlocked) {
  // Returns a subselect as text to be placed inside a larger statement, not an id.
  const auto idTypu = [](const std::string& sygnatura) {
    return "(select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA='" + sygnatura + "')";
  };
  const auto dokument = [&](const std::string& sygnatura, const std::string& ktory) {
    return std::stod(Value("select " + ktory + "(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY where ID_TYPU=" +
                           idTypu(sygnatura)));
  };
  const double wplataBankowa = dokument("BP", "min"), wyplataBankowa = dokument("BW", "min");
  // A third document whose type is gone: its signature is unknown.
  const double bezTypu = dokument("BW", "max");
  const std::string typBezTypu = Value("select ID_TYPU from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" +
                                       RealToText(bezTypu));
  // No type is expected under 9999, so a lookup of the signature finds nothing. The real type was
  // read beforehand and is written back at the end.
  Db().execute("update DOKUMENT_FINANSOWY set ID_TYPU=9999 where ID_DOKUMENTU_FINANSOWEGO=" + RealToText(bezTypu));
  // With this setting a completed print locks its document. It has to be on here, or the missing
  // update statement below would prove nothing about the refusal.
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  for (double id : {wplataBankowa, wyplataBankowa, bezTypu}) {
    automation::Script script;
    const std::string numer =
        Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" + RealToText(id));
    wydrukow = 0;
    Sent();
    EXPECT_EQ(Drukuj(id, 110), 2) << numer;
    EXPECT_EQ(Drukuj(id, 111), 2) << numer;
    EXPECT_EQ(wydrukow, 0) << numer;
    EXPECT_TRUE(Sent("update dokument_finansowy").empty()) << numer;
    // Each of the two runs says why, once.
    std::vector<std::string> komunikaty;
    // The two runs share one script, so its log holds the messages of both. Comparing the whole
    // list with two copies of the reason catches a missing message as well as a repeated one.
    for (const auto& s : script.Log())
      if (s.kind == automation::Shown::Kind::Message) komunikaty.push_back(s.text);
    const std::string powod = "Dokument " + numer +
                              " nie jest dokumentem kasowym (KP, KW, IW, IY).\nNie można go wydrukować jako dowodu "
                              "wpłaty ani wypłaty.";
    EXPECT_EQ(komunikaty, std::vector<std::string>(2, powod));
  }
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "");
  Db().execute("update DOKUMENT_FINANSOWY set ID_TYPU=" + typBezTypu + " where ID_DOKUMENTU_FINANSOWEGO=" +
               RealToText(bezTypu));
}

TEST_F(CashVoucher, PdfRunEndsAfterTheOutputStepAndCompletesOnlyWithItsFile) {
  kvtest::TempDir dir;
  struct Case {
    bool folder;           // the user's PDF folder exists (else the save dialog is asked)
    bool dialogCancelled;  // the person cancels the save dialog
    int wynik;
  };
  // In the first case the folder exists, the file is written there and the run returns 1. In the
  // second the folder is missing, the save dialog is cancelled, and the run returns 2 without a
  // file.
  for (auto c : {Case{true, false, 1}, Case{false, true, 2}}) {
    automation::Script script;
    if (c.dialogCancelled) script.CancelFileDialog();
    sulrun::USTAWPARAMKONF("u", "PdfKatalog", c.folder ? dir.path().string() : (dir.path() / "nie_ma").string());
    GLO.LASTUSERPATH = "";
    // SetUp does not clear PDFG, so it is cleared before the flags are set and again right after
    // the run; flags left standing would turn the next prints into file runs.
    PDFG.Wyczysc();
    PDFG.REPORT_PDF = 1;
    PDFG.GENERATE = 1;
    PDFG.SAVEAS = 1;
    wydrukow = 0;
    EXPECT_EQ(Drukuj(kKP), c.wynik);
    PDFG.Wyczysc();
    EXPECT_EQ(wydrukow, 0);  // a file run neither prints nor previews
    const auto plik = dir.file("DOWÓD_WPŁATY_KP_1_01_2024.pdf");
    EXPECT_EQ(std::filesystem::exists(plik), c.wynik == 1);
    // Both cases look in the same folder, so the first one's file has to go before the second
    // checks that none exists. Removing a file that is not there is no error.
    std::filesystem::remove(plik);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  }
  sulrun::USTAWPARAMKONF("u", "PdfKatalog", "");
}

TEST_F(CashVoucher, PlainTextPrintsTheVoucherOnTheLinePrinter) {
  automation::Script script;
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  // The value 2 sends the voucher to the raw printer set above, and the spooler's counter staying
  // at 0 shows that no graphic print was made beside it.
  GLO.DRUKUJTEKSTOWO = 2;
  EXPECT_EQ(Drukuj(kKP), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  EXPECT_EQ(wydrukow, 0);
  EXPECT_NE(tekst.find("KP 1/01/2024"), std::string::npos);
  EXPECT_NE(tekst.find("Zofia Jankowska"), std::string::npos);
  EXPECT_NE(tekst.find("4 085,74"), std::string::npos);
}

}  // namespace
}  // namespace kv
