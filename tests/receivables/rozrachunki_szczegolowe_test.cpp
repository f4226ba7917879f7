// The detailed settlement listing (report 105) as its trace shows it, on the demo database: the
// three sections with their payers, settlements and payments, the totals against the printed
// lines and the database, late payments with and without an interest note, payers of one short
// name, a currency, the marks, empty sections and what the database refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/marks.h"
#include "receivables/rama_rozrachunkow.h"
#include "receivables/slad_salda.h"
#include "receivables/test_salda.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Kwota;
using kvtest::Przytnij;
using kvtest::WartoscSql;

// Holds the trimmed texts of one RPT:D4 band. A label missing from the trace leaves its string
// empty, so an on-time payment and a payment without a note compare equal to "".
struct Zaplata {
  std::string numer, data, przet, nota;
  Decimal kwota;
};

// One RPT:D2 band together with the payment bands that follow it. The index in kwoty is the index
// in kKwotyRozrachunku.
struct Rozrachunek {
  std::string numer, termin, dniPo;
  Decimal kwoty[4];  // due, paid, remaining, interest
  std::vector<Zaplata> zaplaty;
};

// A payer is filled from two bands: UNNAMED:2 gives the heading, name, address and account before
// its settlements, and #80 gives podsumowanie and sumy after them.
struct Platnik {
  std::string napis, nazwa, adres, konto, podsumowanie;
  std::vector<Rozrachunek> rozrachunki;
  // These are the printed totals, not computed ones. They share their order with
  // Rozrachunek::kwoty, so SumyZgodne can compare them index by index.
  Decimal sumy[4];  // K_BYLO ... K_ODSETKI
};

struct Sekcja {
  std::string napis;
  std::vector<Platnik> platnicy;
  Decimal sumy[4];  // R_BYLO ... R_ODSETKI
  // Set by the section's last total. The next payer band then starts a new section instead of
  // joining this one.
  bool zamknieta = false;
};

struct Lista {
  // Band names in print order, repeats included. Bands that CzytajListe has no structure for are
  // kept here too, so a test can look for one that must be absent.
  std::vector<std::string> pasma;
  std::vector<Sekcja> sekcje;
  std::map<std::string, std::string> pola;  // the last text of every other label
  // Matches by the beginning of the name; an empty beginning matches every payer. The pointers
  // lead into sekcje, so they are good only until the next Drukuj replaces the list.
  std::vector<const Platnik*> Platnicy(const std::string& poczatek) const {
    std::vector<const Platnik*> p;
    for (const Sekcja& s : sekcje)
      for (const Platnik& k : s.platnicy)
        if (k.nazwa.rfind(poczatek, 0) == 0) p.push_back(&k);
    return p;
  }
};

// The order is due, paid, remaining, interest, the same as in the two tables below. One index i
// therefore means the same amount on a settlement, payer and section line; keep the three tables
// in step.
const char* const kKwotyRozrachunku[] = {"VAX:P6", "VAX:P7", "VAX:P8", "VAX:P10"};
const char* const kSumyPlatnika[] = {"K_BYLO", "K_ZAPLACONO", "K_POZOSTALO", "K_ODSETKI"};
const char* const kSumySekcji[] = {"R_BYLO", "R_ZAPLACONO", "R_POZOSTALO", "R_ODSETKI"};

// Reads the trace as a small state machine: a band line sets pasmo, and the texts after it belong
// to the newest object of that band. It relies on print order, because back() needs a payer before
// its first settlement and a settlement before its first payment.
Lista CzytajListe(const std::string& slad) {
  Lista l;
  std::string pasmo;
  // A section's name and totals are printed only at its end, so the section is created when its
  // first payer needs it. Two payers followed by RPT:D5 give one section with two payers; the next
  // UNNAMED:2 opens the second section.
  const auto sekcja = [&]() -> Sekcja& {
    if (l.sekcje.empty() || l.sekcje.back().zamknieta) l.sekcje.emplace_back();
    return l.sekcje.back();
  };
  for (const std::string& w : kvtest::WierszeSladu(slad)) {
    // The prefix with its two leading blanks is 8 characters long, which is the offset where the
    // band's name is read.
    if (w.rfind("  pasmo ", 0) == 0) {
      pasmo = kvtest::EtykietaSladu(w, 8);
      l.pasma.push_back(pasmo);
      if (pasmo == "UNNAMED:2") sekcja().platnicy.emplace_back();
      if (pasmo == "RPT:D2") sekcja().platnicy.back().rozrachunki.emplace_back();
      if (pasmo == "RPT:D4") sekcja().platnicy.back().rozrachunki.back().zaplaty.emplace_back();
      continue;
    }
    std::string e, t;
    // Trace lines that yield no label and text, such as frames, are passed over without changing
    // the current band.
    if (!kvtest::TekstSladu(w, e, t)) continue;
    if (pasmo == "UNNAMED:2") {
      Platnik& k = sekcja().platnicy.back();
      if (e == "NAPISPLATNIKA") k.napis = t;
      if (e == "NAZWA_Z_TEL") k.nazwa = Przytnij(t);
      // A long name goes on in a second label. It is joined with one blank, and only when it holds
      // something, so a short name gets no trailing blank. The first label must come earlier in
      // the trace, since it assigns while this one appends.
      if (e == "NAZWA_Z_TEL_CD" && !Przytnij(t).empty()) k.nazwa += " " + Przytnij(t);
      if (e == "VAX:P2") k.adres = Przytnij(t);
      if (e == "VAX:P12") k.konto = Przytnij(t);
    } else if (pasmo == "RPT:D2") {
      Rozrachunek& r = sekcja().platnicy.back().rozrachunki.back();
      if (e == "VAX:P3") r.numer = Przytnij(t);
      if (e == "VAX:P5") r.termin = Przytnij(t);
      if (e == "DNI_PO") r.dniPo = Przytnij(t);
      for (int i = 0; i < 4; ++i)
        if (e == kKwotyRozrachunku[i]) r.kwoty[i] = Kwota(t);
    } else if (pasmo == "RPT:D4") {
      Zaplata& z = sekcja().platnicy.back().rozrachunki.back().zaplaty.back();
      if (e == "VAX1:P2") z.numer = Przytnij(t);
      if (e == "VAX1:P1") z.data = Przytnij(t);
      if (e == "VAX1:P3") z.kwota = Kwota(t);
      if (e == "PRZET") z.przet = Przytnij(t);
      if (e == "NOTA") z.nota = Przytnij(t);
    } else if (pasmo == "#80") {
      Platnik& k = sekcja().platnicy.back();
      if (e == "NAZWA_PLATNIKA") k.podsumowanie = Przytnij(t);
      if (e == "NAZWA_PLATNIKA_CD" && !Przytnij(t).empty()) k.podsumowanie += " " + Przytnij(t);
      for (int i = 0; i < 4; ++i)
        if (e == kSumyPlatnika[i]) k.sumy[i] = Kwota(t);
    } else if (pasmo == "RPT:D5") {
      Sekcja& s = sekcja();
      if (e == "NAPISSEKCJI") s.napis = t;
      for (int i = 0; i < 4; ++i)
        if (e == kSumySekcji[i]) s.sumy[i] = Kwota(t);
      // The last total closes the section, so it has to be the last text of RPT:D5. Another text
      // of that band after it would make sekcja() open a new, empty section.
      if (e == kSumySekcji[3]) s.zamknieta = true;
    } else {
      // Texts of the remaining bands, such as titles and the currency, end up here. A label
      // printed again on a later page overwrites the earlier text.
      l.pola[e] = Przytnij(t);
    }
  }
  return l;
}

class RozrachunkiSzczegoloweTest : public kvtest::TestSalda {
 protected:
  // Reads the trace into a fresh list after each run, whatever the result. The tests expect 1 for
  // a printed report and 2 for a refused one.
  int Drukuj() {
    const int wynik = UruchomRaport(105);
    lista = CzytajListe(slad);
    return wynik;
  }
  // Every payer's totals are the sums of its lines, every section's those of its payers, to the
  // grosz; each section closes with its totals.
  void SumyZgodne(const std::string& co) const {
    for (const Sekcja& s : lista.sekcje) {
      EXPECT_TRUE(s.zamknieta) << co << ": " << s.napis;
      Decimal sekcja[4];
      for (const Platnik& k : s.platnicy) {
        // Declared inside the loop so that each payer starts from zero; outside it, the second
        // payer's sum would include the first one's lines.
        Decimal platnik[4];
        for (const Rozrachunek& r : k.rozrachunki)
          for (int i = 0; i < 4; ++i) platnik[i] += r.kwoty[i];
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(k.sumy[i], platnik[i]) << co << ": " << k.nazwa << " " << kSumyPlatnika[i];
          // Adds up the printed payer totals, not the recomputed ones. A wrong payer total is thus
          // reported at its payer, and the section is still checked against what stands above it
          // on paper.
          sekcja[i] += k.sumy[i];
        }
      }
      for (int i = 0; i < 4; ++i) EXPECT_EQ(s.sumy[i], sekcja[i]) << co << ": " << s.napis << " " << kSumySekcji[i];
    }
  }
  Lista lista;
};

// Compares the listing with SQL run on the same database. The tables napisy, podsumowania and
// zlaczenia run in parallel: entry i describes section i, in the order contractors, employees,
// offices.
TEST_F(RozrachunkiSzczegoloweTest, TheStatementsMenuPrintsThreeSectionsWhoseTotalsAreTheDatabases) {
  sulrun::ZAZNACZSQL(5, 1040001);  // marks do not narrow the statements menu's listing
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(utf8::Clip(tytul), "Rozrachunki - raport szczegółowy");
  EXPECT_EQ(lista.pola.at("TYTUL"), "LISTA TRANSAKCJI ROZRACHUNKOWYCH");
  EXPECT_EQ(lista.pola.at("PODTYTUL"), "(z rozbiciem na kontrahentów)");
  EXPECT_EQ(lista.pola.at("GLO:ZAKRESOPIS"), "pełny zakres");
  EXPECT_EQ(std::count(lista.pasma.begin(), lista.pasma.end(), "#-2"), 0) << "no currency band";
  ASSERT_EQ(lista.sekcje.size(), 3u);
  const char* napisy[][2] = {{"Kontrahent:", "Podsumowanie wszystkich kontrahentów"},
                             {"Pracownik:", "Podsumowanie wszystkich pracowników"},
                             {"Urząd:", "Podsumowanie wszystkich urzędów"}};
  const char* podsumowania[] = {"Podsumowanie kontrahenta ", "Podsumowanie pracownika ", "Podsumowanie urzędu "};
  // The payer type belongs to the join condition because the three kinds of payer are numbered
  // independently: without it an employee's settlement could match a contractor of the same
  // number. As an inner join it leaves out settlements whose payer has no row.
  const char* zlaczenia[] = {"rozrachunek_v A join kontrahent k on A.typ_platnika='k' and A.id_platnika=k.id_kontrahenta",
                             "rozrachunek_v A join pracownik p on A.typ_platnika='p' and A.id_platnika=p.id_pracownika",
                             "rozrachunek_v A join urzedy u on A.typ_platnika='u' and A.id_platnika=u.id_urzedu"};
  const std::string warunek = " where A.id_firmy=" + RealToText(GLO.ID_FIRMY) + " and A.rodzaj<>'P'";
  for (std::size_t i = 0; i < 3; ++i) {
    const Sekcja& s = lista.sekcje[i];
    EXPECT_EQ(s.napis, napisy[i][1]);
    ASSERT_FALSE(s.platnicy.empty()) << napisy[i][0];
    std::size_t rozrachunkow = 0;
    for (const Platnik& k : s.platnicy) {
      EXPECT_EQ(k.napis, napisy[i][0]);
      // Cuts off the phone, if there is one, and keeps the first 20 bytes, as a long name may be
      // broken differently in the summary line. The cut may fall inside a Polish letter, which
      // does no harm as the comparison below is by bytes.
      const std::string nazwa = k.nazwa.substr(0, k.nazwa.find(" tel. ")).substr(0, 20);
      EXPECT_EQ(k.podsumowanie.rfind(podsumowania[i] + nazwa, 0), 0u) << k.podsumowanie;
      EXPECT_EQ(k.nazwa.find_first_of("\r\n"), std::string::npos) << k.nazwa;
      EXPECT_FALSE(k.nazwa.empty()) << k.adres;
      rozrachunkow += k.rozrachunki.size();
    }
    EXPECT_EQ(static_cast<long long>(rozrachunkow),
              WartoscSql(std::string("select count(*) from ") + zlaczenia[i] + warunek).toInt());
    // Amounts due, remaining and interest are compared with the database. The paid amounts, index
    // 1, are checked through SumyZgodne and the payment lines further down.
    EXPECT_EQ(s.sumy[0], WartoscSql(std::string("select sum(A.wartosc_brutto) from ") + zlaczenia[i] + warunek));
    EXPECT_EQ(s.sumy[2], WartoscSql(std::string("select sum(A.pozostalo) from ") + zlaczenia[i] + warunek));
    EXPECT_EQ(s.sumy[3], WartoscSql(std::string("select sum(A.suma_odsetek) from ") + zlaczenia[i] + warunek));
  }
  SumyZgodne("ZEST_FIN");
  // No payer prints twice: its block is one.
  std::map<std::string, int> bloki;
  for (const Sekcja& s : lista.sekcje)
    for (const Platnik& k : s.platnicy) ++bloki[s.napis + k.nazwa + k.adres];
  for (const auto& [k, n] : bloki) EXPECT_EQ(n, 1) << k;
  // The payments of each settlement of the receivables' demo (all by financial documents) add up
  // to what it paid: a receivable's as money coming in, a payable's as money going out.
  for (const Sekcja& s : lista.sekcje)
    for (const Platnik& k : s.platnicy)
      for (const Rozrachunek& r : k.rozrachunki) {
        Decimal zaplacono;
        for (const Zaplata& z : r.zaplaty) zaplacono += z.kwota;
        if (r.numer.find("/2023") != std::string::npos || k.nazwa.rfind("ELMAX", 0) == 0) {
          // Either sign passes: a settlement with 300 paid may list payments of 300 coming in or
          // of -300 going out.
          EXPECT_TRUE(zaplacono == r.kwoty[1] || zaplacono == -r.kwoty[1]) << k.nazwa << " " << r.numer;
        }
        if (r.kwoty[2].isZero()) {
          EXPECT_EQ(r.dniPo, "0") << "a settled one is never late: " << r.numer;
        }
      }
  EXPECT_EQ(GLO.SUBJECT.clip(), "Lista transakcji rozrachunkowych (z rozbiciem)");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "") << "no recipient from the statements menu";
}

TEST_F(RozrachunkiSzczegoloweTest, PaymentsShowHowLateTheyCameAndTheirInterestNotes) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // The range of numbers holds the two ELMAX contractors and the shop without a contact, so what
  // is expected below does not depend on the rest of the demo data.
  PRL.FILTR = "ROZ:TYP_PLATNIKA = 'k' AND ROZ:ID_PLATNIKA >= 1050001 AND ROZ:ID_PLATNIKA <= 1050003";
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_EQ(lista.sekcje.size(), 1u) << "the sections without settlements print nothing";
  SumyZgodne("ELMAX");
  // Two contractors of one short name: a block each, under their full names, with their phones.
  const auto elmax = lista.Platnicy("ELMAX");
  ASSERT_EQ(elmax.size(), 2u);
  EXPECT_EQ(elmax[0]->nazwa, "ELMAX Hurtownia Elektryczna Sp. z o.o. tel. 61 852 14 30 601 234 567");
  EXPECT_EQ(elmax[0]->konto, "72 102040270000180212345678");
  EXPECT_EQ(elmax[0]->adres, "60-161 Poznań ul. Grunwaldzka 182");
  EXPECT_EQ(elmax[1]->nazwa, "ELMAX Jan Elmanowski Instalacje Elektryczne tel. 12 266 40 17");
  // Without a full name: the short name; without a contact or an account: nothing after them.
  const auto sklep = lista.Platnicy("Sklep Pod Lampą");
  ASSERT_EQ(sklep.size(), 1u);
  EXPECT_EQ(sklep[0]->nazwa, "Sklep Pod Lampą");
  EXPECT_EQ(sklep[0]->konto, "");

  // One settlement per case. The amount due serves as the key that finds it among the payer's
  // lines, so it has to differ between the settlements of one payer.
  struct Przypadek {
    const char* co;
    const Platnik* platnik;
    Decimal kwota;            // the settlement's amount due
    // For example, 62 days on 30.06.2024 means a due date of 29.04.2024, and 13 days means
    // 17.06.2024. A fully paid settlement shows 0 even if its payment came late.
    const char* dniPo;        // days past due on 30.06.2024 while something remains
    std::vector<std::pair<std::string, std::string>> zaplaty;  // PRZET, NOTA of each payment
  } przypadki[] = {
      {"paid late in full, with a note", elmax[0], Decimal(4000), "0", {{"po term.(20 dni)", "Nota: NO 1/05/2024"}}},
      {"paid on the due date", elmax[0], Decimal(2500), "0", {{"", ""}}},
      {"the interest note itself, not paid", elmax[0], *Decimal::Parse("23.40"), "48", {}},
      {"paid late in part, without a note", elmax[1], Decimal(3200), "62", {{"po term.(21 dni)", ""}}},
      {"paid late in two parts", elmax[1], Decimal(800), "0",
       {{"po term.(7 dni)", ""}, {"po term.(32 dni)", "Nota: NO 2/05/2024"}}},
      {"not paid", sklep[0], Decimal(1500), "13", {}},
  };
  for (const auto& p : przypadki) {
    const auto r = std::find_if(p.platnik->rozrachunki.begin(), p.platnik->rozrachunki.end(),
                                [&](const Rozrachunek& x) { return x.kwoty[0] == p.kwota; });
    // Must stop the test here, because r is dereferenced right after and would otherwise be the
    // end iterator.
    ASSERT_NE(r, p.platnik->rozrachunki.end()) << p.co;
    EXPECT_EQ(r->dniPo, p.dniPo) << p.co;
    // Equal lengths are a precondition of the loop below, which indexes both lists with the same
    // i.
    ASSERT_EQ(r->zaplaty.size(), p.zaplaty.size()) << p.co;
    Decimal zaplacono;
    for (std::size_t i = 0; i < p.zaplaty.size(); ++i) {
      EXPECT_EQ(r->zaplaty[i].przet, p.zaplaty[i].first) << p.co;
      EXPECT_EQ(r->zaplaty[i].nota, p.zaplaty[i].second) << p.co;
      EXPECT_EQ(r->zaplaty[i].numer.rfind("BP ", 0), 0u) << p.co << ": " << r->zaplaty[i].numer;
      zaplacono += r->zaplaty[i].kwota;
    }
    // The payment lines have to add up to the paid column. For the settlement of 800 that means
    // its two late parts together.
    EXPECT_EQ(zaplacono, r->kwoty[1]) << p.co;
  }
}

TEST_F(RozrachunkiSzczegoloweTest, LongAndBrokenNamesAndPayablesPaidOut) {
  PRL.KONTEKST = "VN_Rozrachunki";
  PRL.FILTR = "ROZ:TYP_PLATNIKA = 'k' AND ROZ:ID_PLATNIKA >= 1040001 AND ROZ:ID_PLATNIKA <= 1040003";
  ASSERT_EQ(Drukuj(), 1);
  SumyZgodne("names");
  const auto dluga = lista.Platnicy("Przedsiębiorstwo");
  ASSERT_EQ(dluga.size(), 1u);
  // The two name labels are joined by CzytajListe, so the place name, the phone mark and both
  // numbers are found in one string even though they were printed in two lines.
  EXPECT_NE(dluga[0]->nazwa.find("Ostrów Wielkopolski tel. 62 736 12 00 602 115 870"), std::string::npos)
      << "the whole name in two lines, then the phone: " << dluga[0]->nazwa;
  EXPECT_NE(dluga[0]->podsumowanie.find("Ostrów Wielkopolski"), std::string::npos) << dluga[0]->podsumowanie;
  const auto volt = lista.Platnicy("Hurtownia");
  ASSERT_EQ(volt.size(), 1u);
  EXPECT_EQ(volt[0]->nazwa, "Hurtownia Elektryczna VOLT-MAX Sp. z o.o.");
  // A payable paid by a bank transfer out and a correction refunded in cash: money going out.
  for (const Platnik* k : {volt[0], lista.Platnicy("Zakład")[0]})
    for (const Rozrachunek& r : k->rozrachunki)
      for (const Zaplata& z : r.zaplaty)
        if (z.numer.rfind("BW ", 0) == 0 || z.numer.rfind("KW ", 0) == 0) {
          // The prefix picks out the documents that pay money out. Their amounts are printed below
          // zero, while payments coming in are positive.
          EXPECT_LT(z.kwota, Decimal()) << z.numer;
        }
}

TEST_F(RozrachunkiSzczegoloweTest, ACurrencyMarksAndRefusals) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // The currency is written in lower case and with extra blanks around the sign on purpose: the
  // filter must still be understood and the heading must print EUR.
  PRL.FILTR = "ROZ:SYM_WAL  =  'eur' AND ROZ:ID_PLATNIKA = 1040007";
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(lista.pola.at("WALUTA"), "EUR");
  SumyZgodne("EUR");
  const auto euro = lista.Platnicy("Elektro-Handel");
  ASSERT_EQ(euro.size(), 1u);
  ASSERT_EQ(euro[0]->rozrachunki.size(), 2u);
  EXPECT_EQ(euro[0]->sumy[0], Decimal(3700));
  const Rozrachunek& czesciowo = euro[0]->rozrachunki[0];
  ASSERT_EQ(czesciowo.zaplaty.size(), 1u);
  EXPECT_EQ(czesciowo.zaplaty[0].kwota, Decimal(1500)) << "the payment in euro, as what it paid";
  EXPECT_EQ(czesciowo.kwoty[1], Decimal(1500));

  // Marked settlements only, the marks' contractor as the recipient; marks of settlements that are
  // gone: the header alone.
  PRL.FILTR = "";
  sulrun::ZAZNACZSQL(5, 1040001);
  sulrun::ZAZNACZSQL(5, 1040002);
  GLO.EMAILADRESS = "";
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_EQ(lista.sekcje.size(), 1u);
  ASSERT_EQ(lista.sekcje[0].platnicy.size(), 1u);
  // Both marked settlements belong to one payer, hence one section with one payer and their sum as
  // the total due.
  EXPECT_EQ(lista.sekcje[0].sumy[0], Decimal(20910));
  SumyZgodne("marks");
  // The earlier marks have to go first. Otherwise settlements 1040001 and 1040002 would still
  // print and the list would not be empty.
  sulrun::ODZNACZALLSQL(5);
  sulrun::ZAZNACZSQL(5, 999999999);
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_TRUE(lista.sekcje.empty());
  // The FUT bands are dropped so that back() gives the last band of the content. With no
  // settlements that is the column header.
  lista.pasma.erase(std::remove(lista.pasma.begin(), lista.pasma.end(), "FUT"), lista.pasma.end());
  EXPECT_EQ(lista.pasma.back(), "INFORMACJANAGLOWKOWA");

  PRL.FILTRSQL = "+A.NIE_MA_TAKIEJ_KOLUMNY = 1";
  // Stands before the run so that the message shown during Drukuj is recorded and Komunikaty can
  // return it.
  automation::Script script;
  EXPECT_EQ(Drukuj(), 2);
  EXPECT_TRUE(wydruki.empty());
  const auto komunikaty = Komunikaty(script);
  ASSERT_GE(komunikaty.size(), 1u);
  // Only the beginning is compared, since the text after the colon comes from the database.
  EXPECT_EQ(komunikaty.back().rfind("Błąd odczytu danych wydruku:", 0), 0u) << komunikaty.back();
}

// The payments' view from both sides: a settlement finds what paid it, the paying document's entry
// what it paid, and the statement of a settlement's payments reads them through the indexes.
TEST_F(RozrachunkiSzczegoloweTest, ThePaymentsViewListsEachPaymentFromBothSides) {
  // Each link between a settlement and a financial document gives two rows in the view, one from
  // either side, hence twice the count of the joined table.
  EXPECT_EQ(WartoscSql("select count(*) from rozliczenie_mag_v"),
            WartoscSql("select 2*count(*) from inter_fin_rozrach i join dokument_finansowy f on "
                    "f.id_dokumentu_finansowego=i.id_dokumentu_finansowego"));
  EXPECT_EQ(WartoscSql("select count(*) from rozliczenie_mag_v where id_rozrachunku=1040002"), Decimal(1));
  // The opposite direction: here 1040002 is the linked settlement, and the row's own settlement
  // must be the entry of the financial document, type 'f'.
  EXPECT_EQ(WartoscSql("select count(*) from rozliczenie_mag_v z, rozrachunek_mag_v r where "
                    "z.id_rozrachunku_zwiazek=1040002 and z.id_rozrachunku=r.id_rozrachunku and r.typ_dok='f'"),
            Decimal(1));
  EXPECT_EQ(WartoscSql("select r.kierunek_zaplaty from rozrachunek_mag_v r where r.id_rozrachunku=1040003"), Decimal(-1))
      << "a payable: money going out";
  auto db = db::DefaultConnection();
  // SQLite describes each step of a plan in column 3. "SCAN" there means walking through a whole
  // table or index, while an index lookup reads "SEARCH". The statement is translated first
  // because queryNative gets it in the database's own dialect.
  auto plan = db->queryNative("explain query plan " +
                              db->translate(rozrachunki::ZapytanieZaplatRozrachunku("1040002", false)));
  while (plan->next()) EXPECT_EQ(plan->text(3).find("SCAN"), std::string::npos) << plan->text(3);
}

}  // namespace
}  // namespace kv
