// The RR correction (report 46): its titles and lines, its copy captions, the statements it sends,
// the traces of the demo corrections (the chain's corrected documents, the account by the sign of
// the amount to pay, the VAT table summing to "OGÓŁEM", the balance of the deductions, the amount
// due in figures and in words), the tax ids of an intra-Community type, the refusals, fast and
// plain-text modes and the failing statement that ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/demo/rr_correction_demo.h"
#include "db/demo/rr_invoice_demo.h"
#include "invoices/fakturavat_rr_korekta.h"
#include "invoices/korekta_szczegolna.h"
#include "invoices/potracenia_rr.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "sales/faktury_testowe.h"

namespace kv {
namespace {

using namespace productdb;

// An amount as the trace prints it ("-1 243,57").
Decimal Kw(const std::string& t) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += c == ',' ? '.' : c;
  return Decimal::Parse(s).value_or(Decimal(-999999));
}

TEST(KorektaRR, TitlesIdentityAndBalanceLines) {
  struct Tytul {
    bool mp;
    std::int32_t wystawiono;
    bool tekstowy;
    const char* tytul;
  };
  const Tytul tytuly[] = {
      {false, DateToDay(2024, 6, 20), false, "Faktura VAT RR korygująca nr FRk 1/06/2024"},
      {false, DateToDay(2024, 6, 20), true, "Faktura VAT RR korygujĄca nr FRk 1/06/2024"},
      {true, DateToDay(2012, 12, 31), false, "Faktura VAT RR-MP korygująca nr FRk 1/06/2024"},
      {true, DateToDay(2012, 12, 31), true, "Faktura VAT RR-MP korygujĄca nr FRk 1/06/2024"},
      {true, DateToDay(2013, 1, 1), false, "Faktura VAT RR korygująca nr FRk 1/06/2024"},
  };
  for (const auto& t : tytuly) EXPECT_EQ(TytulKorektyRR("FRk 1/06/2024 ", t.mp, t.wystawiono, t.tekstowy), t.tytul);

  EXPECT_EQ(DowodTozsamosciKorektyRR("dowód osobisty", "ABC 123456", "Wójt Gminy"),
            "dowód osobisty nr ABC 123456 wydany przez");
  EXPECT_EQ(DowodTozsamosciKorektyRR("paszport", "EM 1", ""), "paszport nr EM 1");
  EXPECT_EQ(DowodTozsamosciKorektyRR("dowód osobisty", " ", ""), "dowód osobisty");

  EXPECT_EQ(LiniaSaldaPotracen(" Fundusz Promocji Mleka ", Decimal::Parse("-1234.5").value()),
            "Saldo potrąceń na Fundusz Promocji Mleka: -1 234,50 zł");
  EXPECT_EQ(LiniaLacznejKorektyPotracen(Decimal::Parse("0.61").value()), "Łączna korekta kwot potrąceń: 0,61 zł");
}

class KorektaRRDruk : public faktury_testowe::WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    WariantDemo(46, "Standardowy");
    kelda::GLO.ID_KONTA_BANKOWEGO = 1;
  }
  void TearDown() override {
    kelda::GLO.DRUKUJTEKSTOWO = 0;
    kelda::GLO.ID_KONTA_BANKOWEGO = 0;
    WydrukSprzedazy::TearDown();
  }
  int DrukujKorekte(double id) { return Drukuj(id, 46); }
  // The lines of the free-line band in order (blank ones left out).
  std::vector<std::string> LinieWolne() const {
    std::vector<std::string> out;
    for (auto& t : Teksty("LINIAOPISU:2"))
      if (!t.empty()) out.push_back(t);
    return out;
  }
};

TEST_F(KorektaRRDruk, TheStatementsAsSent) {
  Sent();
  ASSERT_EQ(DrukujKorekte(kRRKorektaKorekty), 1);
  const auto wyslane = Sent();
  auto jest = [&](const std::string& s) {
    for (const auto& w : wyslane)
      if (w == s) return true;
    return false;
  };
  const std::vector<std::string> oczekiwane = {
      "select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 4600002",
      "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy b where "
      "(b.id_dokumentu_handlowego=4500021 or exists (select 1 from dokument_handlowy a where "
      "a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=4500021)) and "
      "b.id_dokumentu_handlowego < 4600002 order by b.id_dokumentu_handlowego",
      // A positive amount to pay and no account chosen: the farmer's default account.
      "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r INNER JOIN banki b on "
      "(b.id_banku = r.id_banku) where r.id_rachunku in (select id_rachunku from kontrahent where "
      "id_kontrahenta=4500002)",
      "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO = 4600002",
      "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where "
      "id_dokumentu_handlowego=4600002 order by nazwa asc",
  };
  for (const auto& s : oczekiwane) EXPECT_TRUE(jest(s)) << s;

  // Below 0 to pay: the company's account of the session, or the one chosen on the document.
  EXPECT_EQ(ZapytanieRachunkuKorekty(true, 3, 4500002),
            "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_firmy r INNER JOIN banki b on "
            "(b.id_banku = r.id_banku) where r.id_rachunku = 3");
  EXPECT_EQ(ZapytanieRachunkuKorekty(false, 7, 4500002),
            "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r INNER JOIN banki b on "
            "(b.id_banku = r.id_banku) where r.id_rachunku=7");
}

// Every demo correction: its title and description, the documents it corrects, the account by the
// sign of the amount to pay, the VAT table adding up, the balance and the amount due.
TEST_F(KorektaRRDruk, EveryDemoCorrection) {
  struct Oczekiwane {
    double id;
    std::string tytul, opis;
    std::vector<double> korygowane;
    std::string bank;  // the suffix of the bank's line
    std::vector<std::string> saldo;  // the balance lines
    std::string doZaplaty;
  };
  const std::string firmy = " (Bank i rachunek nabywcy)", rolnika = " (Bank i rachunek sprzedawcy)";
  const Oczekiwane oczekiwane[] = {
      {kRRKorektaIlosci, "Faktura VAT RR korygująca nr ", "", {kRRDwaFundusze}, firmy,
       {"Saldo potrąceń na Fundusz Promocji Owoców i Warzyw: -0,23 zł", "Łączna korekta kwot potrąceń: -0,23 zł"},
       "DO ZAPŁATY: -243,57 zł"},
      {kRRKorektaKorekty, "Faktura VAT RR korygująca nr ", "", {kRRDwaFundusze, kRRKorektaIlosci}, rolnika,
       {"Saldo potrąceń na Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych: 0,61 zł",
        "Łączna korekta kwot potrąceń: 0,61 zł"},
       "DO ZAPŁATY: 651,29 zł"},
      {kRRKorektaMP2012, "Faktura VAT RR-MP korygująca nr ", "", {kRR2012}, firmy, {}, "DO ZAPŁATY: -866,70 zł"},
      {kRRKorektaMP2013, "Faktura VAT RR korygująca nr ", "Zakup od rolnika ryczałtowego", {kRR2013}, firmy, {},
       "DO ZAPŁATY: -96,30 zł"},
      // Issued before the deductions began: none, although the database holds their change.
      {kRRKorektaPrzedFunduszami, "Faktura VAT RR korygująca nr ", "", {kRRPrzedFunduszami}, firmy, {},
       "DO ZAPŁATY: -646,60 zł"},
      // In euro: the amounts are the PLN columns, in złoty.
      {kRRKorektaWalutowa, "Faktura VAT RR korygująca nr ", "Zakup od rolnika ryczałtowego", {kRRWalutowy}, firmy, {},
       "DO ZAPŁATY: -988,07 zł"},
  };
  for (const auto& o : oczekiwane) {
    SCOPED_TRACE(static_cast<long long>(o.id));
    automation::Script script;
    ASSERT_EQ(DrukujKorekte(o.id), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), o.tytul + Numer(o.id));
    EXPECT_EQ(Teksty("OPISTYPU"), o.opis.empty() ? std::vector<std::string>{} : std::vector<std::string>{o.opis});
    EXPECT_EQ(Jeden("D0"), "ORYGINAŁ");

    // "Dotyczy faktury:": the invoice and every earlier correction, a line each.
    std::vector<std::string> dotyczy;
    for (double k : o.korygowane) {
      const std::string data = Value("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                                     std::to_string(static_cast<long long>(k)));
      const std::string zakup = Value("select DATA_SPRZEDAZY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                                      std::to_string(static_cast<long long>(k)));
      dotyczy.push_back(Numer(k) + ", data wystawienia: " + faktura::Data(std::stoi(data)) +
                        ", data zakupu: " + faktura::Data(std::stoi(zakup)));
    }
    EXPECT_EQ(Teksty("DOTYCZYTXT"), dotyczy);
    EXPECT_EQ(Teksty("DOKHRAP:UWAGI").size(), 1u);

    const std::string bank = Jeden("NAZWABANKU");
    EXPECT_EQ(bank.substr(bank.size() - o.bank.size()), o.bank) << bank;
    EXPECT_FALSE(Jeden("NUMERRACHUNKU").empty());

    // The VAT table: the rows add up to "OGÓŁEM", each row's gross its net plus its VAT.
    const auto netto = Teksty("VAT_NETTO"), vat = Teksty("VAT_VAT"), brutto = Teksty("VAT_BRUTTO");
    ASSERT_EQ(netto.size(), 1u);
    EXPECT_EQ(Kw(brutto[0]), Kw(netto[0]) + Kw(vat[0]));
    EXPECT_EQ(Kw(Jeden("SUMA_VATNETTO")), Kw(netto[0]));
    EXPECT_EQ(Kw(Jeden("SUMA_VAT_VAT")), Kw(vat[0]));
    EXPECT_EQ(Kw(Jeden("SUMA_VATBRUTTO")), Kw(brutto[0]));

    // The balance, and the amount due: the gross less the balance, in złoty words.
    EXPECT_EQ(LinieWolne(), o.saldo);
    Decimal saldo;
    if (!o.saldo.empty()) {
      const std::string l = o.saldo.back();
      saldo = Kw(l.substr(l.find(": ") + 2, l.size() - l.find(": ") - 5));
    }
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), o.doZaplaty);
    const std::string kwota = o.doZaplaty.substr(std::string("DO ZAPŁATY: ").size());
    EXPECT_EQ(Kw(kwota.substr(0, kwota.size() - 3)), Kw(brutto[0]) - saldo);
    const std::string slownie = Jeden("DOZAPLATYSLOWNIE");
    EXPECT_EQ(slownie.rfind("Słownie:", 0), 0u);
    EXPECT_NE(slownie.find("zł"), std::string::npos) << slownie;
    EXPECT_EQ(slownie.find("euro"), std::string::npos) << slownie;
    EXPECT_EQ(Kw(kwota.substr(0, kwota.size() - 3)) < Decimal(0), slownie.find("minus") != std::string::npos);
    // No positions yet, and no declaration without a deduction of theirs.
    EXPECT_TRUE(Teksty("OSWIADCZENIENABYWCY").empty());
    EXPECT_EQ(Jeden("STRING7"), "Sprzedawca - rolnik ryczałtowy");
    EXPECT_EQ(Jeden("DANEPRACOWNIKA").empty(), false);
  }
}

TEST_F(KorektaRRDruk, ClientNumbersFollowTheFarmersCaption) {
  WariantDemo(46, "Standardowy", {{"DrukujIdKlienta", "1"}});
  automation::Script script;
  ASSERT_EQ(DrukujKorekte(kRRKorektaWalutowa), 1);
  EXPECT_EQ(Jeden("STRING7"), "Sprzedawca - rolnik ryczałtowy (nr klienta 4500004 nr FK 45104)");
  EXPECT_EQ(Jeden("STRING7:2"), "Nabywca");
}

TEST_F(KorektaRRDruk, IntraCommunityTypeGivesEuTaxIdsOfBothParties) {
  const std::string id = std::to_string(static_cast<long long>(kRRKorektaIlosci));
  const std::string typ = Value("select ID_TYPU from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
  Db().execute("update DOKUMENT_HANDLOWY set ID_TYPU = (select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = "
               "'FZUE') where ID_DOKUMENTU_HANDLOWEGO = " + id);
  automation::Script script;
  const int wynik = DrukujKorekte(kRRKorektaIlosci);
  Db().execute("update DOKUMENT_HANDLOWY set ID_TYPU = " + typ + " where ID_DOKUMENTU_HANDLOWEGO = " + id);
  ASSERT_EQ(wynik, 1);
  EXPECT_EQ(Jeden("STRING125"), "VAT UE:");
  EXPECT_EQ(Jeden("STRING126"), "VAT UE:");
  EXPECT_EQ(Jeden("FIR:NIP").rfind("PL", 0), 0u) << Jeden("FIR:NIP");
  EXPECT_EQ(Jeden("NIP_PESEL").rfind("PL", 0), 0u) << Jeden("NIP_PESEL");
}

TEST_F(KorektaRRDruk, RefusalsPrintNothingAndLockNothing) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  struct Odmowa {
    double id;
    std::string tekst;
  };
  const Odmowa odmowy[] = {
      {kRRDwaFundusze, "Dokument nr " + Numer(kRRDwaFundusze) +
                           " nie jest korektą.\nNie można go wydrukować jako faktury korygującej."},
      {999, "Brak danych do wydruku."},
  };
  for (const auto& o : odmowy) {
    SCOPED_TRACE(o.tekst);
    automation::Script script;
    EXPECT_EQ(DrukujKorekte(o.id), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.back(), o.tekst);
    EXPECT_EQ(Zablokowany(kRRDwaFundusze), "0");
  }
  // A printed correction is locked by the dispatcher, as every printed document.
  automation::Script script;
  EXPECT_EQ(DrukujKorekte(kRRKorektaIlosci), 1);
  EXPECT_EQ(Zablokowany(kRRKorektaIlosci), "1");
  Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_HANDLOWEGO between 4600001 and 4600099");
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// The copy captions of the sales form: with the fixed caption the printer makes the copies of one
// print; otherwise each further copy is a print of its own with its caption.
TEST_F(KorektaRRDruk, CopyCaptionsAndCopies) {
  struct Przypadek {
    const char* nazwa;
    std::int32_t o, k, d, ilosc, napisKopiaOrg;
    std::vector<std::string> wydruki;  // the caption of each print
    std::vector<int> kopie;            // the printer's copies of each
  };
  const std::string O = "ORYGINAŁ", K = "KOPIA", S = "oryginał | kopia | duplikat";
  const Przypadek przypadki[] = {
      {"oryginał i kopia, 1", 1, 1, 0, 1, 0, {O, K}, {1, 1}},
      {"oryginał i kopia, 2", 1, 1, 0, 2, 0, {O, K, K}, {1, 1, 1}},
      {"sam oryginał, 3", 1, 0, 0, 3, 0, {O}, {1}},
      {"sam duplikat", 0, 0, 1, 1, 0, {"DUPLIKAT - wystawiono dnia " + faktura::Data(TODAY())}, {1}},
      {"nic, 2", 0, 0, 0, 2, 0, {""}, {2}},
      {"stały, oryginał i kopia, 2", 1, 1, 0, 2, 1, {S}, {2}},
      {"stały, nic, 3", 0, 0, 0, 3, 1, {S}, {3}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    WariantDemo(46, "Standardowy", {{"NapisKopiaOrg", std::to_string(p.napisKopiaOrg)}});
    kelda::GLO.DRUKUJORYGINAL = static_cast<std::uint8_t>(p.o);
    kelda::GLO.DRUKUJKOPIE = static_cast<std::uint8_t>(p.k);
    kelda::GLO.DRUKUJDUPLIKAT = static_cast<std::uint8_t>(p.d);
    kelda::GLO.ILOSCKOPII = p.ilosc;
    automation::Script script;
    ASSERT_EQ(DrukujKorekte(kRRKorektaKorekty), 1);
    std::vector<std::string> napisy;
    for (const auto& w : wydruki) {
      const auto l = Linie("D0", w);
      napisy.push_back(l.empty() ? "" : faktury_testowe::Przytnij(l[0].tekst));
    }
    EXPECT_EQ(napisy, p.wydruki);
    EXPECT_EQ(kopieWydrukow, p.kopie);
  }
  faktury_testowe::UstawSesjeWydruku();
}

TEST_F(KorektaRRDruk, FastModeDrawsRulesAndPlainTextTitle) {
  kelda::GLO.DRUKUJTEKSTOWO = 1;
  for (const std::uint8_t grafika : {0, 1}) {
    SCOPED_TRACE(int(grafika));
    SZYBKIZGRAFIKA = grafika;
    automation::Script script;
    ASSERT_EQ(DrukujKorekte(kRRKorektaIlosci), 1);
    EXPECT_EQ(slad.find("ramka "), std::string::npos);  // no boxes
    EXPECT_EQ(Teksty("STRONA_STR").size(), grafika ? 1u : 0u);
    EXPECT_EQ(Jeden("DOKHRAP:NUMER"), Numer(kRRKorektaIlosci));
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: -243,57 zł");
  }
  SZYBKIZGRAFIKA = 0;

  kelda::GLO.DRUKUJTEKSTOWO = 2;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
  automation::Script script;
  EXPECT_EQ(DrukujKorekte(kRRKorektaIlosci), 1);
  tarvix::SetRawPrinter(nullptr);
  std::string wszystko;
  bool szeroka = false;
  for (const auto& l : tarvix::CollectedText()) {
    wszystko += l.text + "\n";
    szeroka = szeroka || l.width == 140;
  }
  EXPECT_TRUE(szeroka);
  EXPECT_NE(wszystko.find("Faktura VAT RR korygujĄca nr " + Numer(kRRKorektaIlosci)), std::string::npos) << wszystko;
  EXPECT_NE(wszystko.find("Saldo potrąceń na Fundusz Promocji Owoców i Warzyw"), std::string::npos) << wszystko;
}

// The balance makes the amount due: a statement of it that fails ends the run, nothing printed.
TEST_F(KorektaRRDruk, AFailingBalanceStatementEndsTheRun) {
  const std::string widok = "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V";
  std::string definicja;
  {
    auto rs = Db().queryNative("select sql from sqlite_master where type = 'view' and name = ?", {widok});
    ASSERT_TRUE(rs->next());
    definicja = rs->text(0);
  }
  Db().executeNative("drop view " + widok);
  automation::Script script;
  const int wynik = DrukujKorekte(kRRKorektaIlosci);
  Db().executeNative(definicja);
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  EXPECT_FALSE(Komunikaty(script).empty());
}

}  // namespace
}  // namespace kv
