#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "support/demo_database.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

namespace kv {
namespace {

using kelda::GLOBALRESPONSE;

// Every procedure a table names, served by a stand-in that records its call as
// "Name(preview, further arguments ...)" and ends with `wynik`.
class Nagrywarka {
 public:
  explicit Nagrywarka(std::uint8_t wynik = 2) {
    for (auto d : {Dyspozytor::KT, Dyspozytor::VN, Dyspozytor::ZD, Dyspozytor::SL})
      for (const auto& w : TabelaDyspozytora(d)) {
        Dodaj(std::string(w.procedura), KsztaltWiersza(w), wynik);
        if (!w.proceduraInaczej.empty()) Dodaj(std::string(w.proceduraInaczej), KsztaltWiersza(w), wynik);
      }
    // Added by hand because EXECZDRAP calls it besides the procedure of the row. Its result 0
    // leaves GLOBALRESPONSE as it was.
    Dodaj("WczytajOpcjeZamowien", KsztaltProcedury::PodgladNumerId, 0);
  }
  // Hands over the calls and empties the list, so each check sees just the calls made since the
  // one before.
  std::vector<std::string> Wez() { return std::exchange(wywolania_, {}); }

 private:
  void Dodaj(const std::string& nazwa, KsztaltProcedury k, std::uint8_t wynik) {
    // Several numbers share a procedure, as 2, 4 and 16 share PZ_Rap. The first row registers it
    // and later ones are skipped.
    if (zastepstwa_.count(nazwa)) return;
    zastepstwa_[nazwa] = std::make_unique<ZastepstwoProcedury>(nazwa, k, [this, nazwa, k, wynik](const ArgumentyRaportu& a) {
      auto n = [](double v) { return RealToText(v); };
      std::string s = nazwa + "(" + std::to_string(a.podglad);
      // Writes just the arguments that belong to the shape. For PodgladBajtyId with preview 1,
      // bytes 0 and 1 and id 77, PZ_Rap becomes "PZ_Rap(1, 0, 1, 77)".
      switch (k) {
        case KsztaltProcedury::Podglad: break;
        case KsztaltProcedury::PodgladId: s += ", " + n(a.id); break;
        case KsztaltProcedury::PodgladBajt: s += ", " + std::to_string(a.bajt1); break;
        case KsztaltProcedury::PodgladBajtyId:
          s += ", " + std::to_string(a.bajt1) + ", " + std::to_string(a.bajt2) + ", " + n(a.id);
          break;
        case KsztaltProcedury::PodgladNumerId: s += ", " + n(a.numer) + ", " + n(a.id); break;
      }
      s += ")";
      // Shared state has to be noted during the call: TRYBRACHUNKU is back at 0 once the
      // dispatcher returns, so a later look would miss it.
      if (TRYBRACHUNKU == 1) s += " rachunek";
      // The order options are noted for printouts and not for their loader, whose record stays the
      // same whatever they hold.
      if (nazwa != "WczytajOpcjeZamowien") {
        if (OpcjeWydrukuZamowien.FAKTURA != 0) s += " FAKTURA=" + std::to_string(OpcjeWydrukuZamowien.FAKTURA);
        if (OpcjeWydrukuZamowien.SUMA != 0) s += " SUMA=1";
      }
      wywolania_.push_back(s);
      // Zero stands for leaving the response alone, not for a response of 0.
      if (wynik) GLOBALRESPONSE = wynik;
    });
  }
  std::map<std::string, std::unique_ptr<ZastepstwoProcedury>> zastepstwa_;
  std::vector<std::string> wywolania_;
};

// Every number that runs something, as the tables of the report families give them.
const std::map<long, std::string> kWywolania = {
    {1, "FakturaVAT_Rap(1, 77)"}, {2, "PZ_Rap(1, 0, 1, 77)"}, {3, "WZ_Rap(1, 0, 1, 77)"},
    {4, "PZ_Rap(1, 0, 1, 77)"}, {5, "Paragon_Rap(1, 77)"}, {6, "PRZYCHODYSUMARYCZNE_PRE(1)"},
    {7, "ROZCHODYSUMARYCZNE_PRE(1)"}, {8, "ZestawienieIloscWartosc_Rap(1)"}, {9, "REJESTRZAKUPU_RAP(1)"},
    {10, "RejestrSprzedazy_Rap(1)"}, {11, "NajlepsiOdbiorcy_Rap(1, 0)"}, {12, "WykazDokMag_Rap(1)"},
    {13, "WykazDokHandl_Rap(1)"}, {14, "FakturaKorygujacaVAT_Rap(1, 77)"}, {15, "WZ_Rap(1, 0, 1, 77)"},
    {16, "PZ_Rap(1, 0, 1, 77)"}, {17, "Wyniki_Rap(1)"}, {18, "PRZYCHODYSUMARYCZNE_PRE(1)"},
    {19, "ROZCHODYSUMARYCZNE_PRE(1)"}, {20, "ZestawienieIloscWartosc_Rap(1)"}, {21, "StanMagazynu_Rap(1, 77)"},
    {22, "ZwrotyDoOdbiorcow(1)"}, {23, "FakturaVAT_Rap(1, 77) rachunek"}, {24, "RejestrDokMagRozch_Rap(1)"},
    {25, "REJESTRDOWIMERA(1)"}, {26, "ZlecenieProdukcyjne_Rap(1, 77)"}, {27, "AnalizaProdukcji_Rap(1, 77)"},
    {34, "REJESTRDORAKSA(1)"}, {36, "REJESTRDORAKSAHURT(1)"}, {45, "FakturaVAT_RR_Rap(1, 77)"},
    {46, "FakturaVAT_RR_korekta_Rap(1, 77)"}, {47, "WZ_ZbiorczeRap(1, 77)"}, {48, "FakturaWNT_Rap(1, 77)"},
    {49, "FakturaKorygujacaWNT_Rap(1, 77)"}, {50, "AnalizaPlynnosci_Rap(1, 77)"}, {52, "NajlepsiOdbiorcy_Rap(1, 1)"},
    {53, "PZ_Rap(1, 0, 1, 77)"}, {54, "RO_Rap(1, 77)"}, {56, "WZ_Rap(1, 1, 0, 77)"}, {57, "PZ_Rap(1, 1, 0, 77)"},
    {58, "PZ_Zbiorcze_Rap(1, 0, 1, 77)"}, {59, "StanDostaw_Rap(1)"}, {60, "WykazFak_RR_Rap(1)"},
    {61, "FakturaVATmarza_Rap(1, 77)"}, {62, "FakturaVATmarzaKor_Rap(1, 77)"}, {65, "FakturaWNT_Rap(1, 77)"},
    {66, "FakturaKorygujacaWNT_Rap(1, 77)"},
    {101, "Nota_Rap(1, 77)"}, {102, "Wezwanie_Rap(1, 77)"}, {103, "Rozrachunki_skrocone_Rap(1)"},
    {104, "WybierzSaldoRozliczen(1)"}, {105, "Rozrachunki_bilansowka_szczeg_Rap(1)"},
    {106, "Rozrachunki_bilansowka_RapOld(1)"}, {107, "WybierzSaldoRozliczenSzczegol(1)"}, {110, "KPKW_Rap(1, 77)"},
    {111, "KPKW_Rap(1, 77)"}, {112, "Przelew_Pre(1, 77)"}, {113, "K_Rap(1, 77)"}, {114, "RejOperFin_Rap(1)"},
    {115, "RaportKasBank_Rap(1, 77)"}, {116, "RaportKasBank_Rap(1, 77)"}, {117, "Przelew_Pre(1, 77)"},
    {118, "ZestawienieKasBank_Rap(1)"}, {121, "Inwentaryzacyjny_Rap(1, 77)"}, {122, "InwentaryzacyjnyPo_Rap(1, 77)"},
    {123, "SpisZNatury_Rap(1, 77)"}, {131, "StanMagazynu_Rap(1, 77)"}, {151, "Aktywnosc_Rap(1)"},
    {152, "Ranking_Rap(1)"}, {153, "Obrot_Pracownika_Rap(1)"}, {154, "ListaKontrahentow_Rap(1)"},
    {155, "crm_listazadan(1)"}, {190, "Przecena_Rap(1, 77)"}, {490, "SerwisZlecenie_Rap(1, 0, 0, 77)"},
    {491, "SerwisZlecenie_Rap(1, 1, 0, 77)"},
    {201, "Zamowienie_od_odbiorcy(1)"}, {202, "Zamowienie_do_dostawcy(1)"}, {203, "FakturaPROForma_Rap(1) FAKTURA=1"},
    {204, "Oferta_imienna_rap(1)"}, {205, "FakturaPROForma_Rap(1) FAKTURA=2"}, {206, "Lista_zamowien_rap(1) SUMA=1"},
    {207, "Specyfikacja_realizacji_rap(1)"}, {208, "Stan_zamowien_dla_asort(1)"}, {209, "Historia_zamowien(1)"},
    {210, "RaportKontroliSystemu_Rap(1, 77)"}, {217, "WykazOdwrotneObciazenie_Rap(1)"},
    {301, "SL_drs_pozycje_Rap1(1, 0)"}, {302, "SL_drs_pozycje_Rap2(1, 77)"}, {303, "SL_drs_pozycje_Rap3(1, 77)"},
    {304, "SL_drs_pozycje_Rap4(1, 77)"}, {310, "RankingTowarow_Pre(1)"},
};

// The id 77 and the preview 1 are fixed here and appear in the texts of kWywolania, so both places
// must change together.
void Wywolaj(Dyspozytor d, double numer) {
  switch (d) {
    case Dyspozytor::KT: EXECKTRAP(numer, 77, 1); break;
    case Dyspozytor::VN: EXECVNRAP(numer, 77, 1); break;
    case Dyspozytor::ZD: EXECZDRAP(numer, 77, 1); break;
    case Dyspozytor::SL: EXECSLRAP(numer, 77, 1); break;
  }
}

TEST(Dispatchers, EveryNumberRunsItsProcedureWithItsArguments) {
  // Collects messages, so that the end of the test can show that no number led to a warning.
  automation::Script script;
  Nagrywarka n;
  struct Rodzina {
    Dyspozytor d;
    std::vector<std::pair<long, long>> zakresy;
  };
  // Both ends of a range belong to it. VN has two, 101 to 200 and 490 to 500.
  for (const auto& r : {Rodzina{Dyspozytor::KT, {{1, 100}}}, Rodzina{Dyspozytor::VN, {{101, 200}, {490, 500}}},
                        Rodzina{Dyspozytor::ZD, {{201, 300}}}, Rodzina{Dyspozytor::SL, {{301, 400}}}}) {
    for (auto [od, doo] : r.zakresy)
      for (long numer = od; numer <= doo; ++numer) {
        OpcjeWydrukuZamowien.FAKTURA = 0;
        OpcjeWydrukuZamowien.SUMA = 0;
        Wywolaj(r.d, static_cast<double>(numer));
        std::vector<std::string> oczekiwane;
        // EXECZDRAP loads the order options first, for every number.
        if (r.d == Dyspozytor::ZD) oczekiwane.push_back("WczytajOpcjeZamowien(1, " + std::to_string(numer) + ", 77)");
        // A number missing from kWywolania must run nothing, so gaps in the ranges are tested too.
        // Number 203 expects the loader with (1, 203, 77) and then "FakturaPROForma_Rap(1)
        // FAKTURA=1".
        if (auto it = kWywolania.find(numer); it != kWywolania.end()) oczekiwane.push_back(it->second);
        EXPECT_EQ(n.Wez(), oczekiwane) << NazwaDyspozytora(r.d) << " " << numer;
      }
  }
  EXPECT_EQ(TRYBRACHUNKU, 0);  // only during report 23
  EXPECT_TRUE(script.Log().empty());
}

TEST(Dispatchers, NumbersOfOtherFamiliesAndFractionsRunNothing) {
  automation::Script script;
  Nagrywarka n;
  // Takes zero, a negative number, a fraction, a number of another family and the neighbours of
  // the 490 to 500 range. The number 110 is valid in itself, but not for this dispatcher.
  for (double numer : {0.0, -1.0, 1.5, 110.0, 401.0, 489.0, 501.0}) EXECKTRAP(numer, 1, 0);
  for (double numer : {1.0, 201.0, 301.0, 110.25, 501.0}) EXECVNRAP(numer, 1, 0);
  // EXECZDRAP is left out of these loops because it loads the order options even for a number it
  // does not know, which would show up in the record.
  for (double numer : {1.0, 110.0, 201.0}) EXECSLRAP(numer, 1, 0);
  EXPECT_EQ(n.Wez(), std::vector<std::string>{});
  // ExecRaport picks the dispatcher by the family.
  for (double numer : {1.0, 111.0, 491.0, 217.0, 304.0, 450.0}) ExecRaport(numer, 5, 0);
  // Six numbers give six records, but not one each: 217 gives two, the loader and the printout,
  // and 450 gives none.
  EXPECT_EQ(n.Wez(), (std::vector<std::string>{"FakturaVAT_Rap(0, 5)", "KPKW_Rap(0, 5)", "SerwisZlecenie_Rap(0, 1, 0, 5)",
                                              "WczytajOpcjeZamowien(0, 217, 5)", "WykazOdwrotneObciazenie_Rap(0)",
                                              "SL_drs_pozycje_Rap4(0, 5)"}));
}

// Number 123 has two procedures, and the variant's "Ceny" chooses between them. "bezcen", with or
// without trailing blanks, picks SpisArkusz_Rap; "zcenami" and an empty value pick
// SpisZNatury_Rap.
TEST(Dispatchers, StockTakingSheetByTheVariantsPrices) {
  Nagrywarka n;
  struct Case {
    std::string ceny;
    std::string wywolanie;
  };
  for (const auto& c : {Case{"bezcen", "SpisArkusz_Rap(0, 4)"}, Case{"bezcen  ", "SpisArkusz_Rap(0, 4)"},
                        Case{"zcenami", "SpisZNatury_Rap(0, 4)"}, Case{"", "SpisZNatury_Rap(0, 4)"}}) {
    // Drops the parameters of the previous case, so that the choice rests on the value written
    // next.
    sulrun::ForgetVariant();
    sulrun::ZAPISZWARTOSCPARAMETRU("Ceny", c.ceny);
    EXECVNRAP(123, 4, 0);
    EXPECT_EQ(n.Wez(), std::vector<std::string>{c.wywolanie}) << "„" << c.ceny << "”";
  }
  // Leaves no "Ceny" behind for tests that run later in the same process.
  sulrun::ForgetVariant();
}

TEST(Dispatchers, ANumberWhoseProcedureIsNotBuiltWarnsAndDoesNotComplete) {
  automation::Script script;
  // Nobody serves "Ranking_Rap" here.
  ASSERT_FALSE(ZnajdzProcedure("Ranking_Rap"));
  // Starts from 1, so that the 2 checked below must have been written by the dispatcher.
  GLOBALRESPONSE = 1;
  EXECVNRAP(152, 3, 1);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  auto log = script.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Raport nr 152 (Ranking_Rap) nie jest dostępny w tej wersji biblioteki wydruków.\nRaport nie "
                         "został wykonany.");
  EXPECT_TRUE(script.Failures().empty());
}

TEST(Dispatchers, AProcedureThatLetsAnExceptionOutEndsAsNotCompleted) {
  struct Case {
    double numer;
    std::string procedura;
    std::function<void()> rzuc;
    std::string komunikat;
  };
  // One case for each way of wording the cause: a numeric overflow has its own text, a database
  // error gives its message with the state in brackets, another standard exception gives its own
  // message, and a thrown value that is no exception object gives a general text.
  const std::vector<Case> cases = {
      {111, "KPKW_Rap", [] { throw std::overflow_error("decimal overflow"); },
       "Wydruk KPKW_Rap został przerwany z powodu błędu:\nWartość liczbowa przekracza dopuszczalny zakres."},
      {23, "FakturaVAT_Rap", [] { throw db::DbError("08S01", "Communication link failure"); },
       "Wydruk FakturaVAT_Rap został przerwany z powodu błędu:\nBłąd bazy danych: Communication link failure (08S01)"},
      {201, "Zamowienie_od_odbiorcy", [] { throw "tekst"; },
       "Wydruk Zamowienie_od_odbiorcy został przerwany z powodu błędu:\nNieznany błąd wewnętrzny."},
      // the order options are loaded before any order printout: without them nothing prints
      {202, "WczytajOpcjeZamowien", [] { throw std::runtime_error("Brak wariantu."); },
       "Wydruk WczytajOpcjeZamowien został przerwany z powodu błędu:\nBrak wariantu."},
  };
  for (const auto& c : cases) {
    automation::Script script;
    Nagrywarka n(1);
    ZastepstwoProcedury z(c.procedura,
                          c.procedura == "WczytajOpcjeZamowien" ? KsztaltProcedury::PodgladNumerId
                                                                : KsztaltWiersza(*WierszRaportu(c.numer)),
                          [&](const ArgumentyRaportu&) {
                            // Reports success before throwing, which shows that the dispatcher
                            // replaces a response already set.
                            GLOBALRESPONSE = 1;
                            c.rzuc();
                          });
    ExecRaport(c.numer, 7, 0);
    EXPECT_EQ(GLOBALRESPONSE, 2) << c.procedura;
    EXPECT_TRUE(BiezacyPrzebiegRaportu().blad);
    // Matters for number 23, which switches TRYBRACHUNKU on for its run: the exception must not
    // leave it on for the next invoice.
    EXPECT_EQ(TRYBRACHUNKU, 0);
    // For 201 the recorder still sees the loader, which ran before the throwing printout. For 202
    // the loader itself throws, so the record is empty and the printout was not reached.
    for (const auto& w : n.Wez())  // no printout ran besides
      EXPECT_EQ(w.rfind("WczytajOpcjeZamowien(", 0), 0u) << c.procedura << ": " << w;
    auto log = script.Log();
    ASSERT_EQ(log.size(), 1u) << c.procedura;
    EXPECT_EQ(log[0].text, c.komunikat);
  }
}

// Adds the demo database, whose Sent() gives the statements that the lock checks compare.
class DispatcherLocks : public kvtest::DemoDatabase {};

TEST_F(DispatcherLocks, LockStatementsAsSent) {
  automation::Script script;
  struct Case {
    double numer;
    std::string klucz, wartosc;
    std::uint8_t wynik;
    std::uint8_t emailRaport;
    std::string kontekst;
    std::string zapytanie;  // "" none
  };
  // Compared as exact text, so spacing counts: this statement has two blanks before "where" and
  // the next one has one. The closing condition keeps an already locked document from being
  // updated again.
  const std::string fin = "update dokument_finansowy with (rowlock) set dok_zablokowany=1  where id_dokumentu_finansowego=7 and dok_zablokowany=0";
  const std::string han = "update dokument_handlowy with (rowlock) set dok_zablokowany=1 where id_dokumentu_handlowego=7 and dok_zablokowany=0";
  // An empty setting counts as yes for trade documents but as no for financial and warehouse ones.
  // Trailing blanks are ignored, and so is text after "Tak" in "Tak i wymuszaj duplikat". For
  // report 3 the context KT_FV_S locks by the trade document's id, and KT_WZ by the warehouse
  // document's own.
  const std::vector<Case> cases = {
      {111, "BlokDokFinPoDruk", "Tak", 1, 0, "", fin},
      {111, "BlokDokFinPoDruk", "Tak  ", 1, 0, "", fin},
      {110, "BlokDokFinPoDruk", "Tak", 1, 0, "", ""},
      {111, "BlokDokFinPoDruk", "Nie", 1, 0, "", ""},
      {111, "BlokDokFinPoDruk", "", 1, 0, "", ""},
      {111, "BlokDokFinPoDruk", "Tak", 2, 0, "", ""},
      // A run that did not complete locks nothing, e-mailed or not (a sent mail completes the run).
      {111, "BlokDokFinPoDruk", "Tak", 2, 1, "", ""},
      {111, "BlokDokFinPoDruk", "Tak", 1, 1, "", fin},
      {1, "BlokDokHanPoDruk", "", 2, 1, "", ""},
      {112, "BlokDokFinPoDruk", "Tak", 1, 0, "", "update dokument_finansowy with (rowlock) set dok_zablokowany=1  where id_dokumentu_finansowego=7 and dok_zablokowany=0"},
      {1, "BlokDokHanPoDruk", "", 1, 0, "", han},
      {1, "BlokDokHanPoDruk", "Nie", 1, 0, "", ""},
      {1, "BlokDokHanPoDruk", "Tak i wymuszaj duplikat", 1, 0, "", han},
      {23, "BlokDokHanPoDruk", "Tak", 1, 0, "", han},
      {2, "BlokDokHanPoDruk", "Tak", 1, 0, "", ""},
      {3, "BlokDokMagPoDruk", "Tak", 1, 0, "KT_FV_S",
       "update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where id_dokumentu_handlowego=7 and dok_zablokowany=0"},
      {3, "BlokDokMagPoDruk", "Tak", 1, 0, "KT_WZ",
       "update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where id_dok_magazynowego=7 and dok_zablokowany=0"},
      {56, "BlokDokMagPoDruk", "Tak", 1, 0, "", ""},
      {3, "BlokDokMagPoDruk", "", 1, 0, "", ""},
      {201, "BlokDokZamPoDruk", "Tak", 1, 0, "",
       "update zamowienie with (rowlock) set dok_zablokowany=1  where id_zamowienia=7 and dok_zablokowany=0"},
      {203, "BlokDokZamPoDruk", "Tak", 1, 0, "", ""},
      {301, "BlokDokHanPoDruk", "Tak", 1, 0, "", ""},
  };
  for (const auto& c : cases) {
    Nagrywarka n(c.wynik);
    // Writes the four settings every time and sets the ones not under test to "Nie", so a lock can
    // come just from the setting the case names.
    for (auto k : {"BlokDokFinPoDruk", "BlokDokHanPoDruk", "BlokDokMagPoDruk", "BlokDokZamPoDruk"})
      sulrun::USTAWPARAMKONF("s", k, k == c.klucz ? c.wartosc : "Nie");
    kelda::GLO.EMAILRAPORT = c.emailRaport;
    kelda::PRL.KONTEKST = c.kontekst;
    // Called for its side effect: it discards the statements sent so far, so those from preparing
    // the case are not taken for the lock.
    Sent();
    ExecRaport(c.numer, 7, 0);
    auto wyslane = Sent("update ");
    std::vector<std::string> oczekiwane;
    if (!c.zapytanie.empty()) oczekiwane.push_back(c.zapytanie);
    // An empty expectation is checked as strictly as a full one: a stray update fails the case.
    EXPECT_EQ(wyslane, oczekiwane) << c.numer << " " << c.klucz << "=„" << c.wartosc << "” wynik " << int(c.wynik);
  }
  // The last case may have left other values in these globals, and later tests read them too.
  kelda::GLO.EMAILRAPORT = 0;
  kelda::PRL.KONTEKST = "";
}

// A lock the database refuses after a completed print: the person is told which document stays
// unlocked and why, the run says so to its host, and the document is not locked.
TEST_F(DispatcherLocks, ALockThatFailsIsToldAndReported) {
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  // Picks a document that is still unlocked, since the lock statement skips one that is locked
  // already and there would be nothing to refuse.
  const std::string id = Value("select min(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY where DOK_ZABLOKOWANY=0");
  const std::string numer = Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" + id);
  ZastepstwoProcedury z("KPKW_Rap", KsztaltProcedury::PodgladId, [](const ArgumentyRaportu&) { GLOBALRESPONSE = 1; });
  {
    // Makes SQLite refuse the lock with a known text, which the expected message repeats. The
    // trigger watches one column, so changing NUMER below still works.
    Db().executeNative(
        "create trigger test_blokada before update of DOK_ZABLOKOWANY on DOKUMENT_FINANSOWY "
        "begin select raise(abort, 'attempt to write a readonly database'); end");
    // Runs at the end of the block even when an ASSERT leaves early, and drops the trigger before
    // the second half of the test needs a lock to succeed. A local class cannot use the function's
    // variables, so it carries copies.
    struct Usun {
      ~Usun() {
        Db().executeNative("drop trigger test_blokada");
        Db().execute("update DOKUMENT_FINANSOWY set NUMER = ? where ID_DOKUMENTU_FINANSOWEGO = " + id, {numer});
      }
      std::string id, numer;
    } usun{id, numer};
    // Named by its number, or by its id when it has none.
    for (const std::string& opis : {numer, "o identyfikatorze " + id}) {
      // The second pass empties the number, so the message falls back to the id. Both passes can
      // use the same document because the refused lock leaves it unlocked.
      if (opis != numer) Db().execute("update DOKUMENT_FINANSOWY set NUMER = '' where ID_DOKUMENTU_FINANSOWEGO = " + id);
      automation::Script script;
      EXECVNRAP(111, std::stod(id), 0);
      EXPECT_EQ(GLOBALRESPONSE, 1);  // printed
      // The bar parts what happened from the reason in the text kept for the host. The message
      // shown to the person has a line break in its place.
      const std::string tekst = "Wydrukowano dokument " + opis +
                                ", ale nie udało się go zablokować:|attempt to write a readonly database";
      EXPECT_EQ(BiezacyPrzebiegRaportu().bladBlokady, tekst);
      auto log = script.Log();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].text, tekst.substr(0, tekst.find('|')) + "\n" + tekst.substr(tekst.find('|') + 1));
      EXPECT_EQ(Value("select DOK_ZABLOKOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" + id), "0");
    }
  }
  // The next run locks, and says nothing of a failure.
  automation::Script script;
  // The same document again, now without the trigger. The error text of the earlier run must be
  // gone, so a new run starts with it empty.
  EXECVNRAP(111, std::stod(id), 0);
  EXPECT_EQ(BiezacyPrzebiegRaportu().bladBlokady, "");
  EXPECT_TRUE(script.Log().empty());
  EXPECT_EQ(Value("select DOK_ZABLOKOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" + id), "1");
  // The setting is stored outside the test's own variables, so it is switched off again.
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Nie");
}

TEST_F(DispatcherLocks, ARunThatEndedOnAnErrorOrWasNotBuiltLocksNothing) {
  automation::Script script;
  // Locking is switched on for the whole test, so an empty list of updates below comes from how
  // the run ended and not from the setting.
  sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  kelda::GLO.EMAILRAPORT = 1;
  {
    ZastepstwoProcedury z("KPKW_Rap", KsztaltProcedury::PodgladId, [](const ArgumentyRaportu&) {
      // The procedure reports its error itself here, through the run's state, and ends normally;
      // the next block covers the one that throws.
      BiezacyPrzebiegRaportu().blad = true;
      GLOBALRESPONSE = 2;
    });
    Sent();
    EXECVNRAP(111, 7, 0);
    EXPECT_TRUE(Sent("update ").empty());
  }
  {
    // Nor does a run whose procedure let an exception out, e-mailed or not.
    ZastepstwoProcedury z("KPKW_Rap", KsztaltProcedury::PodgladId, [](const ArgumentyRaportu&) {
      GLOBALRESPONSE = 1;
      throw std::overflow_error("decimal overflow");
    });
    Sent();
    EXECVNRAP(111, 7, 0);
    EXPECT_TRUE(Sent("update ").empty());
  }
  {
    // A printout that printed another document than the one it was given locks that one.
    ZastepstwoProcedury z("K_Rap", KsztaltProcedury::PodgladId, [](const ArgumentyRaportu&) {
      // The run was started for document 7, but the id in the run's state wins, and the statement
      // below names 12.
      BiezacyPrzebiegRaportu().idDokumentu = 12;
      GLOBALRESPONSE = 1;
    });
    Sent();
    EXECVNRAP(113, 7, 0);
    EXPECT_EQ(Sent("update "), std::vector<std::string>{"update dokument_finansowy with (rowlock) set dok_zablokowany=1  "
                                                        "where id_dokumentu_finansowego=12 and dok_zablokowany=0"});
  }
  // Not built (as a procedure that takes other arguments than the table passes): warned, nothing
  // locked.
  {
    ZastepstwoProcedury z("Przelew_Pre", KsztaltProcedury::Podglad, [](const ArgumentyRaportu&) { GLOBALRESPONSE = 1; });
    Sent();
    EXECVNRAP(112, 7, 0);
    EXPECT_TRUE(Sent("update ").empty());
  }
  kelda::GLO.EMAILRAPORT = 0;
  // The lock really locks: the statement runs on the database.
  ZastepstwoProcedury z("KPKW_Rap", KsztaltProcedury::PodgladId, [](const ArgumentyRaportu&) { GLOBALRESPONSE = 1; });
  const std::string id = Value("select min(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY where DOK_ZABLOKOWANY=0");
  // Stops here when the demo data has no unlocked document, because std::stod throws on an empty
  // text.
  ASSERT_FALSE(id.empty());
  EXECVNRAP(111, std::stod(id), 0);
  // Reads the column back, so that the test rests on the row and not just on the text of the
  // statement.
  EXPECT_EQ(Value("select DOK_ZABLOKOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" + id), "1");
}

}  // namespace
}  // namespace kv
