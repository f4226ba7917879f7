// The RR invoice (report 45): its copy captions, the order of its positions, the farmer's lines,
// the header of every demo RR invoice, the refusals, the launch from a warehouse receipt, the fast
// and plain-text modes and the top margin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/rr_invoice_demo.h"
#include "invoices/faktura_szczegolna.h"
#include "invoices/fakturavat_rr.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "sales/faktury_testowe.h"
#include "sales/napisy_kopii.h"
#include "sales/strony_z_napisem.h"

namespace kv {
namespace {

using namespace productdb;

constexpr const char* kDzis = "30.06.2024";
const std::string kStaly = "oryginał | kopia | duplikat";
const std::string kDupOryg = "DUPLIKAT ORYGINAŁU - wystawiono dnia 30.06.2024";
const std::string kDupKopii = "   DUPLIKAT KOPII - wystawiono dnia 30.06.2024";
const std::string kDup = "DUPLIKAT - wystawiono dnia 30.06.2024";

using faktury_testowe::NapisStrony;

// The caption every sheet of a run carries: the first copy's (as often as the printer makes it),
// then each further copy's, every page of a copy alike.
std::vector<std::string> Arkusze(const NapisyKopii& n, std::int32_t kopie) {
  std::vector<std::string> arkusze(static_cast<std::size_t>(kopie), n.pierwszy.str());
  DrukujNapisyKopii(faktury_testowe::StronyZNapisem(n.pierwszy.str(), 5000), n, [&](const report::PageQueue& kopia) {
    const std::string napis = NapisStrony(kopia.pages().front());
    for (const auto& strona : kopia.pages()) EXPECT_EQ(NapisStrony(strona), napis);
    arkusze.push_back(napis);
    return true;
  });
  return arkusze;
}

TEST(NapisyKopiiRR, CaptionsSheetsAndStamps) {
  struct Przypadek {
    const char* nazwa;
    std::uint8_t o, k, d;
    std::int32_t ilosc, napisKopiaOrg;
    std::vector<std::string> arkusze;  // the caption of each sheet printed
  };
  const std::string O = "ORYGINAŁ", K = "KOPIA";
  const Przypadek przypadki[] = {
      {"oryginał i kopia, 2", 1, 1, 0, 2, 0, {O, K, K}},
      {"oryginał i kopia, 1", 1, 1, 0, 1, 0, {O, K}},
      {"oryginał i kopia, 6", 1, 1, 0, 6, 0, {O, K, K, K, K, K}},
      {"sama kopia, 1", 0, 1, 0, 1, 0, {K}},
      {"sama kopia, 4", 0, 1, 0, 4, 0, {K, K, K, K}},
      {"sam oryginał, 3", 1, 0, 0, 3, 0, {O}},
      {"wszystkie trzy, 1", 1, 1, 1, 1, 0, {kDupOryg, kDupKopii}},
      {"wszystkie trzy, 3", 1, 1, 1, 3, 0, {kDupOryg, kDupKopii, "DUPLIKAT KOPII - wystawiono dnia 30.06.2024",
                                            "DUPLIKAT KOPII - wystawiono dnia 30.06.2024"}},
      {"oryginał z duplikatem, 2", 1, 0, 1, 2, 0, {kDupOryg}},
      {"sam duplikat, 3", 0, 0, 1, 3, 0, {kDup, kDup, kDup}},
      {"nic, 2", 0, 0, 0, 2, 0, {"", ""}},
      // The fixed caption: further copies still counted, one sheet each, the caption kept.
      {"stały, oryginał i kopia, 2", 1, 1, 0, 2, 1, {kStaly, kStaly}},
      {"stały, sama kopia, 5", 0, 1, 0, 5, 1, {kStaly, kStaly, kStaly, kStaly, kStaly}},
      {"stały, sam oryginał, 3", 1, 0, 0, 3, 1, {kStaly}},
      {"stały, nic, 3", 0, 0, 0, 3, 1, {kStaly, kStaly, kStaly}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    UstawieniaKopii u{p.o, p.k, p.d, p.ilosc, p.napisKopiaOrg, 70, true};
    std::int32_t kopie = 0;
    const NapisyKopii n = ObliczNapisyKopii(u, kDzis, kopie);
    std::vector<std::string> arkusze = Arkusze(n, kopie);
    for (auto& a : arkusze) a = faktury_testowe::Przytnij(a);
    std::vector<std::string> oczekiwane = p.arkusze;
    for (auto& a : oczekiwane) a = faktury_testowe::Przytnij(a);
    EXPECT_EQ(arkusze, oczekiwane);
  }
}

TEST(NapisyKopiiRR, ACaptionIsCutToThePrintoutsWidth) {
  std::int32_t kopie = 0;
  // A date text far longer than a day's: the duplicate caption keeps its 70 characters, 50 in the
  // VAT invoice.
  const std::string dlugi(60, 'x');
  UstawieniaKopii rr{1, 0, 1, 1, 0, 70, true};
  EXPECT_EQ(ObliczNapisyKopii(rr, dlugi, kopie).pierwszy.length(), 70u);
  UstawieniaKopii vat{1, 0, 1, 1, 0};
  EXPECT_EQ(ObliczNapisyKopii(vat, dlugi, kopie).pierwszy.length(), 50u);
}

TEST(FakturaRR, SortClauseForEachOrder) {
  struct Przypadek {
    const char* sortowanie;
    bool nazwyKontrahenta, grupowanie;
    std::string klauzula;
  };
  const std::string poNazwieKontr =
      " order by case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
      "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end,id_poz_dok_mag";
  const std::string poIndeksieKontr =
      " order by case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then "
      "a.INDEKS_KATALOGOWY else ci.indeks end end,id_poz_dok_mag";
  const Przypadek przypadki[] = {
      {"wg porządku dodawania", false, false, " order by id_poz_dok_mag"},
      {"wg porządku dodawania", true, false, " order by id_poz_dok_mag"},
      {"wg nazwy", false, false, " order by a.nazwa,id_poz_dok_mag"},
      {"wg nazwy", true, false, poNazwieKontr},
      {"wg indeksu katalogowego", false, false, " order by a.indeks_katalogowy,id_poz_dok_mag"},
      {"wg indeksu katalogowego", true, false, poIndeksieKontr},
      {"wg indeksu handlowego", false, false, " order by a.indeks_handlowy,id_poz_dok_mag"},
      {"wg indeksu handlowego", true, false, " order by a.indeks_handlowy,id_poz_dok_mag"},
      {"wg kodu kreskowego", false, false, " order by id_poz_dok_mag"},
      {"", true, false, " order by id_poz_dok_mag"},
      {"WG NAZWY", false, false, " order by id_poz_dok_mag"},  // the texts match exactly
      // Grouped positions have no order of adding: by name, as the information says.
      {"wg porządku dodawania", false, true, " order by a.nazwa,id_poz_dok_mag"},
      {"wg porządku dodawania", true, true, poNazwieKontr},
      {"wg indeksu handlowego", false, true, " order by a.indeks_handlowy,id_poz_dok_mag"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.sortowanie) + (p.nazwyKontrahenta ? " Tak" : " Nie") + (p.grupowanie ? " grup." : ""));
    EXPECT_EQ(KlauzulaSortowania(p.sortowanie, p.nazwyKontrahenta, p.grupowanie), p.klauzula);
  }
}

TEST(FakturaRR, FarmersLinesTaxIdsPaymentTermAndPaidBox) {
  const std::int32_t d = DateToDay(2024, 6, 3);
  struct Dowod {
    const char *k, *n, *a;
    std::int32_t data;
    LinieDowodu l;
  };
  const Dowod dowody[] = {
      {"dowód osobisty", "ABC 123456", "Wójt Gminy", d,
       {"Dokument tożsamości: dowód osobisty ABC 123456", "Data wydania:     03.06.2024", "Organ wydający: Wójt Gminy"}},
      {"dowód osobisty", "AXD 482915 (wtórnik)", "", d,
       {"dowód osobisty: AXD 482915 (wtórnik)", "Data wydania:     03.06.2024", ""}},
      {"paszport", "EM 1", "Wojewoda", 0, {"Dokument tożsamości: paszport EM 1", "Organ wydający: Wojewoda", ""}},
      {"", "EM 1", "", 0, {"Dokument tożsamości: EM 1", "", ""}},
      {"  ", "", "", 0, {"", "", ""}},
  };
  for (const auto& x : dowody) {
    SCOPED_TRACE(std::string(x.k) + "|" + x.n);
    const LinieDowodu l = LinieDowoduTozsamosci(x.k, x.n, x.a, x.data);
    EXPECT_EQ(l.dowod, x.l.dowod);
    EXPECT_EQ(l.dataWydania, x.l.dataWydania);
    EXPECT_EQ(l.wydanyPrzez, x.l.wydanyPrzez);
  }

  EXPECT_EQ(NipPesel("7891234564", "").napis, "NIP:");
  EXPECT_EQ(NipPesel("", "68041512348").napis, "PESEL:");
  EXPECT_EQ(NipPesel("789 ", "680").numer, "789 / 680");
  EXPECT_EQ(NipPesel("789", "680").napis, "NIP/PESEL:");
  EXPECT_EQ(NipPesel(" ", "").napis, "");

  EXPECT_EQ(TerminPlatnosciOdDaty(d + 1, d), "Termin: 1 dzień upływa 04.06.2024");
  EXPECT_EQ(TerminPlatnosciOdDaty(d + 2, d), "Termin: 2 dni upływa 05.06.2024");
  EXPECT_EQ(TerminPlatnosciOdDaty(d, d), "Termin: 0 dni upływa 03.06.2024");
  EXPECT_EQ(TerminPlatnosciOdDaty(d - 3, d), "Termin: 0 dni upływa 31.05.2024");  // never a negative count

  EXPECT_EQ(NapisZaplacono("gotówka", d, d, false), "Zapłacono gotówką");
  EXPECT_EQ(NapisZaplacono("gotówka", d, d, true), "Zapłacono gotówką");
  EXPECT_EQ(NapisZaplacono("gotówka", d + 7, d, false), "");
  EXPECT_EQ(NapisZaplacono("gotówka", d + 7, d, true), "        Zapłacono");
  EXPECT_EQ(NapisZaplacono("przelew 14 dni", d + 14, d, true), "        Zapłacono");
  EXPECT_EQ(NapisZaplacono("przelew 14 dni", d + 14, d, false), "");
  EXPECT_EQ(NapisZaplacono("przedpłata", d, d, false), "        Zapłacono");
}

class FakturaRRDruk : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(45, "Standardowy");
  }
  void TearDown() override {
    kelda::GLO.DRUKUJTEKSTOWO = 0;
    kelda::GLO.EMAILRAPORT = 0;
    kelda::PRL.KONTEKST = "";
    WydrukSprzedazy::TearDown();
  }
  int DrukujRR(double id) { return Drukuj(id, 45); }
};

TEST_F(FakturaRRDruk, HeaderOfEveryDemoInvoice) {
  struct Oczekiwane {
    double id;
    std::string napisNip, nip, dowod, data, organ, termin;
    bool opis;
  };
  const Oczekiwane oczekiwane[] = {
      {kRRPesel, "PESEL:", "68041512348", "Dokument tożsamości: dowód osobisty ABC 123456",
       "Data wydania:     14.05.2019", "Organ wydający: Wójt Gminy Kołaczkowo", "Termin: 14 dni upływa 17.06.2024", true},
      {kRRNipDlugiDowod, "NIP:", "7891234564", "dowód osobisty: AXD 482915 (wtórnik)", "Data wydania:     02.09.2021",
       "Organ wydający: Burmistrz Miasta i Gminy Pyzdry", "Termin: 8 dni upływa 12.06.2024", true},
      {kRRNipPesel, "NIP/PESEL:", "6671829303 / 59110304564", "Dokument tożsamości: paszport EM 0458123",
       "Organ wydający: Wojewoda Wielkopolski", "", "Termin: 14 dni upływa 20.06.2024", true},
      {kRR2012, "PESEL:", "68041512348", "Dokument tożsamości: dowód osobisty ABC 123456", "Data wydania:     14.05.2019",
       "Organ wydający: Wójt Gminy Kołaczkowo", "Termin: 14 dni upływa 14.01.2013", false},
      {kRR2013, "PESEL:", "68041512348", "Dokument tożsamości: dowód osobisty ABC 123456", "Data wydania:     14.05.2019",
       "Organ wydający: Wójt Gminy Kołaczkowo", "Termin: 14 dni upływa 15.01.2013", true},
      {kRRJedenDzien, "NIP:", "7891234564", "dowód osobisty: AXD 482915 (wtórnik)", "Data wydania:     02.09.2021",
       "Organ wydający: Burmistrz Miasta i Gminy Pyzdry", "Termin: 1 dzień upływa 12.06.2024", true},
  };
  for (const auto& o : oczekiwane) {
    SCOPED_TRACE(static_cast<long long>(o.id));
    automation::Script script;
    ASSERT_EQ(DrukujRR(o.id), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura VAT RR nr " + Numer(o.id));
    EXPECT_EQ(Jeden("D0"), "ORYGINAŁ");
    EXPECT_EQ(Jeden("STRINGSPRZEDAWCA"), "Sprzedawca - rolnik ryczałtowy");
    EXPECT_EQ(Jeden("STRINGNABYWCA"), "Nabywca");
    EXPECT_EQ(Jeden("NIPPESEL_STR"), o.napisNip);
    EXPECT_EQ(Jeden("NIP_PESEL"), o.nip);
    EXPECT_EQ(Jeden("DOWOD_TOZSAMOSCI"), o.dowod);
    EXPECT_EQ(Jeden("DATA_WYDANIA_DOKUMENTU:2"), o.data);
    EXPECT_EQ(Teksty("WYDANY_PRZEZ"), o.organ.empty() ? std::vector<std::string>{} : std::vector<std::string>{o.organ});
    EXPECT_EQ(Jeden("TERMINPLATNOSCI"), o.termin);
    EXPECT_EQ(Teksty("OPISTYPU"),
              o.opis ? std::vector<std::string>{"Zakup od rolnika ryczałtowego"} : std::vector<std::string>{});
    EXPECT_EQ(Jeden("REGON_STR"), "REGON:");
    EXPECT_EQ(Teksty("WYDANOG").size(), 1u);  // "Standardowy" lists the receipt
    EXPECT_EQ(Jeden("NAZWA_STR"), "Nazwa towaru lub usługi");
    EXPECT_EQ(Jeden("OPISLINII"), "Indeks katalogowy");
    EXPECT_EQ(Jeden("CPCSPGOFPGSTR"), "1");
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), Numer(o.id));
  }
}

TEST_F(FakturaRRDruk, CurrencyAccountAndClientNumber) {
  Wariant({{"DrukujIdKlienta", "1"}, {"DrukujDM", "0"}});
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRWalutowy), 1);
  EXPECT_EQ(Jeden("RACHKON:NUMER_RACHUNKU").rfind("EUR ", 0), 0u) << Jeden("RACHKON:NUMER_RACHUNKU");
  EXPECT_EQ(Jeden("STRINGSPRZEDAWCA"), "Sprzedawca - rolnik ryczałtowy (nr klienta 4500004 nr FK 45104)");
  EXPECT_TRUE(Teksty("WYDANOG").empty());
  EXPECT_TRUE(Teksty("STRINGDOKMAG").empty());
}

TEST_F(FakturaRRDruk, RefusalsShowTheirTextAndLockNothing) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  Db().execute("update DOKUMENT_HANDLOWY set GRUPOWANIE = 1 where ID_DOKUMENTU_HANDLOWEGO = " +
               std::to_string(static_cast<long long>(kRRNipPesel)));
  struct Odmowa {
    double id;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::string kontekst, tekst;
  };
  const Odmowa odmowy[] = {
      {kRRBezMiejsca, {}, "", "Brak miejsca wystawienia faktury!"},
      {kRRDetaliczny, {}, "", "Prosze wypełnić dane kontrahenta!"},
      {kRRNipPesel, {{"DrukujKodyEgz", "1"}}, "",
       "Włączono opcję grupowania pozycji.|Nie jest możliwe drukowanie specyfikacji egzemplarzowej!"},
      {kRRNipPesel, {{"Sortowanie", "wg indeksu katalogowego"}, {"DrukujIKat", "2"}}, "",
       "Włączono opcję grupowania i braku indeksu katalogowego. Nie można drukować pozycji posortowanych po indeksie "
       "katalogowym!"},
      {kRRNipPesel, {{"Sortowanie", "wg indeksu handlowego"}, {"DrukujIKat", "1"}}, "",
       "Włączono opcję grupowania i braku indeksu handlowego. Nie można drukować pozycji posortowanych po indeksie "
       "handlowym!"},
      {kRRPzBezFaktury, {}, "KT_WZ", "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"},
      {999, {}, "", "Brak danych do wydruku."},
  };
  for (const std::uint8_t email : {0, 1}) {
    for (const auto& o : odmowy) {
      SCOPED_TRACE(o.tekst + (email ? " (e-mail)" : ""));
      WariantDemo(45, "Standardowy", o.klucze);
      kelda::GLO.EMAILRAPORT = email;
      kelda::PRL.KONTEKST = o.kontekst;
      automation::Script script;
      EXPECT_EQ(DrukujRR(o.id), 2);
      EXPECT_TRUE(wydruki.empty());
      const auto k = Komunikaty(script);
      ASSERT_FALSE(k.empty());
      std::string tekst = o.tekst;  // "|" breaks the line
      for (auto& c : tekst)
        if (c == '|') c = '\n';
      EXPECT_EQ(k.back(), tekst);
      EXPECT_EQ(Value("select count(*) from DOKUMENT_HANDLOWY where DOK_ZABLOKOWANY = 1 and ID_DOKUMENTU_HANDLOWEGO "
                      "between 4500001 and 4500099"),
                "0");
    }
  }
  // A grouped document sorted by the order of adding is told it prints by name and prints.
  WariantDemo(45, "Standardowy");
  kelda::GLO.EMAILRAPORT = 0;
  kelda::PRL.KONTEKST = "";
  {
    automation::Script script;
    EXPECT_EQ(DrukujRR(kRRNipPesel), 1);
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NE(k[0].find("posortowane wg nazwy"), std::string::npos);
  }
  Db().execute("update DOKUMENT_HANDLOWY set GRUPOWANIE = 0 where ID_DOKUMENTU_HANDLOWEGO = " +
               std::to_string(static_cast<long long>(kRRNipPesel)));
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

TEST_F(FakturaRRDruk, LaunchedFromItsWarehouseReceiptLocksTheInvoice) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  kelda::PRL.KONTEKST = "KT_WZ";
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRPzFaktury), 1);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura VAT RR nr " + Numer(kRRZPz));
  EXPECT_NE(Jeden("WYDANOG").find(" z dnia 14.06.2024, "), std::string::npos) << Jeden("WYDANOG");
  EXPECT_EQ(Zablokowany(kRRZPz), "1");
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

TEST_F(FakturaRRDruk, FurtherCopiesCarryTheirCaptions) {
  kelda::GLO.DRUKUJKOPIE = 1;
  kelda::GLO.ILOSCKOPII = 2;
  automation::Script script;
  ASSERT_EQ(DrukujRR(kRRPesel), 1);
  std::vector<std::string> napisy;
  for (const auto& w : wydruki) {
    const auto l = Linie("D0", w);
    napisy.push_back(l.empty() ? "" : faktury_testowe::Przytnij(l[0].tekst));
  }
  EXPECT_EQ(napisy, (std::vector<std::string>{"ORYGINAŁ", "KOPIA", "KOPIA"}));
  kelda::GLO.DRUKUJKOPIE = 0;
  kelda::GLO.ILOSCKOPII = 1;
}

TEST_F(FakturaRRDruk, FastModeDrawsRulesAndKeepsTheFooterRules) {
  kelda::GLO.DRUKUJTEKSTOWO = 1;
  for (const std::uint8_t grafika : {0, 1}) {
    SCOPED_TRACE(int(grafika));
    SZYBKIZGRAFIKA = grafika;
    automation::Script script;
    ASSERT_EQ(DrukujRR(kRRPesel), 1);
    EXPECT_EQ(slad.find("ramka "), std::string::npos);  // no boxes
    EXPECT_EQ(Teksty("LINE3:1").size(), 0u);
    EXPECT_TRUE(Ma("linia 394,"));  // the boxes' rules
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), Numer(kRRPesel));
    EXPECT_EQ(Teksty("STRONA_STR").size(), grafika ? 1u : 0u);
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura VAT RR nr " + Numer(kRRPesel));
  }
  SZYBKIZGRAFIKA = 0;
}

TEST_F(FakturaRRDruk, PlainTextCaptionsAndLineWidths) {
  kelda::GLO.DRUKUJTEKSTOWO = 2;
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  automation::Script script;
  EXPECT_EQ(DrukujRR(kRRPesel), 1);
  tarvix::SetRawPrinter(nullptr);
  const auto& linie = tarvix::CollectedText();
  bool szeroka = false, waska = false;
  std::string wszystko;
  for (const auto& l : linie) {
    szeroka = szeroka || l.width == 140;
    waska = waska || l.width == 100;
    wszystko += l.text + "\n";
  }
  EXPECT_TRUE(szeroka);  // the header bands
  EXPECT_TRUE(waska);    // the warehouse documents and the column captions
  EXPECT_NE(wszystko.find("Symbol"), std::string::npos) << wszystko;
  EXPECT_NE(wszystko.find("Faktura VAT RR nr"), std::string::npos);
  EXPECT_FALSE(tekst.empty());
}

TEST_F(FakturaRRDruk, TopMarginOfTheVariantOrThePresentTop) {
  struct Przypadek {
    const char* margines;
    int y;  // the first band's top, thousandths of an inch
  };
  for (const auto& p : {Przypadek{"20", 787}, Przypadek{"", 394}, Przypadek{"abc", 0}}) {
    SCOPED_TRACE(p.margines);
    WariantDemo(45, "Standardowy", {{"MarginesGorny", p.margines}});
    automation::Script script;
    ASSERT_EQ(DrukujRR(kRRPesel), 1);
    EXPECT_NE(slad.find("pasmo NAGLOWEKFIRMY y=" + std::to_string(p.y) + "\n"), std::string::npos) << slad.substr(0, 200);
  }
}

}  // namespace
}  // namespace kv
