// The reverse-charge turnover statement (report 217) as its trace shows it: on the demo documents
// of the demo database, and on results of the procedure given row by row where a case needs rows
// the demo does not have (services first, amounts in grosze, names of 250 characters, a failing
// procedure, an amount that is no number).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/demo/reverse_charge_demo.h"
#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/db/standins.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/text.h"
#include "registers/wykazodwrotneobciazenie_rap.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "registers/slad_wykazu.h"

namespace kv {
namespace {

using kelda::GLO;
using kvtest::CzytajWykaz;
using kvtest::Kwota;
using kvtest::Przytnij;
using kvtest::SekcjaWykazu;
using kvtest::WierszWykazu;
using kvtest::Wykaz;

// Days of the periods of the tests.
const DayNumber k1Stycznia2024 = DateToDay(2024, 1, 1), k30Czerwca2024 = DateToDay(2024, 6, 30);

// --- The procedure's result given row by row for one test.

using Wiersze = std::vector<std::vector<std::string>>;  // name, NIP, amount, section

class ZastepczaProcedura {
 public:
  using Cialo = std::function<std::vector<db::Table>(db::StandInContext&, const std::vector<db::SqlValue>&)>;
  explicit ZastepczaProcedura(Cialo cialo) : dawna_(db::StandIns().procedure("VN_GenerujObrotOdwrotny")) {
    db::StandIns().add(db::Procedure{.name = "VN_GenerujObrotOdwrotny",
                                     .parameters = {"id_firmy", "pierwszy_dzien", "ostatni_dzien"},
                                     .native = std::move(cialo)});
  }
  explicit ZastepczaProcedura(const Wiersze& wiersze)
      : ZastepczaProcedura([wiersze](db::StandInContext&, const std::vector<db::SqlValue>&) {
          db::Table t;
          t.columns = {"NAZWA", "NIP", "WARTOSC_NETTO", "RODZAJ"};
          for (const auto& w : wiersze) t.rows.push_back({w[0], w[1], w[2], w[3]});
          return std::vector<db::Table>{t};
        }) {}
  ~ZastepczaProcedura() { db::StandIns().add(*dawna_); }

 private:
  std::shared_ptr<const db::Procedure> dawna_;
};

class WykazOdwrotneObciazenie : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.WERSJABAZY = *Decimal::Parse("9.1234");
    GLO.EMAILADRESS = "ktoś@example.pl";
    Okres(k1Stycznia2024, k30Czerwca2024, "01.01.2024 - 30.06.2024");
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 7 / 15} + std::chrono::hours{10}; });
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      slad = report::TextTrace(p);
      tytul = job.title;
      ++wydrukow;
      return true;
    });
    UstawObserwatoraStron([this](const report::PageQueue&) { ++obejrzanych; });
  }
  void TearDown() override {
    UstawObserwatoraStron(nullptr);
    report::SetPrintSpooler(nullptr);
    SetClock({});
    sulrun::USTAWPARAMKONF("u", "DrukujTlo", "");
    DemoDatabase::TearDown();
  }
  static void Okres(DayNumber od, DayNumber doDnia, const std::string& opis = {}) {
    GLO.DATA_OD = od;
    GLO.DATA_DO = doDnia;
    GLO.ZAKRESOPIS = opis;
  }
  // Prints the statement as the dispatcher runs it; GLOBALRESPONSE after the run.
  int Drukuj() {
    slad.clear();
    GLO.SUBJECT = "przed wydrukiem";
    EXECZDRAP(217, 0, 0);
    return kelda::GLOBALRESPONSE;
  }
  // The rows of the demo's procedure for a period, as `kolvantera sql` gives them.
  Wiersze Procedura(DayNumber od, DayNumber doDnia) {
    Wiersze out;
    auto rs = Db().query("call VN_GenerujObrotOdwrotny(1, " + std::to_string(od) + ", " + std::to_string(doDnia) + ")");
    while (rs->next()) out.push_back({rs->text(0), rs->text(1), rs->text(2), rs->text(3)});
    return out;
  }
  std::vector<std::string> Komunikaty(const automation::Script& script) {
    std::vector<std::string> out;
    for (const auto& s : script.Log())
      if (s.kind == automation::Shown::Kind::Message) out.push_back(s.text);
    return out;
  }

  std::string slad, tytul;
  int wydrukow = 0, obejrzanych = 0;
};

const std::string kStalbud = "Przedsiębiorstwo Budowlano-Montażowe STALBUD Sp. z o.o.";
const std::string kMiedzianka = "Skup Złomu i Metali Kolorowych „Miedzianka” Jan Wróbel";
const std::string kElektromont =
    "Spółdzielnia Pracy Instalatorów Elektrycznych i Teletechnicznych „Elektromont-Wielkopolska” im. Michała "
    "Doliwo-Dobrowolskiego, Oddział Montażu Rozdzielnic i Stacji Transformatorowych w Gnieźnie";

TEST_F(WykazOdwrotneObciazenie, TheFirstHalfOf2024InTwoSectionsEachWithItsSubtotal) {
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(script.Failures());
  Wykaz w = CzytajWykaz(slad);
  EXPECT_EQ(w.pola["TYTUL"], "Informacja podsumowująca odwrotne obciążenie w obrocie krajowym");
  EXPECT_EQ(w.pola["DATAWYDRUKU"], "15.07.2024");
  EXPECT_EQ(w.pola["GLO:ZAKRESOPIS"], "01.01.2024 - 30.06.2024");
  EXPECT_EQ(w.pola["NFIRMY"], Value("select NAZWA from FIRMA where ID_FIRMY = 1"));
  EXPECT_EQ(w.pola["FIR:NIP"], Value("select NIP from FIRMA where ID_FIRMY = 1"));
  EXPECT_EQ(w.pola["STOPKA"], "Wydrukowano z programu Orvane dla Windows (wersja 1.23.4) dnia 15.07.2024");
  EXPECT_EQ(w.pola["NAPISPODSUMOWANIA"], "PODSUMOWANIE");

  ASSERT_EQ(w.sekcje.size(), 2u);
  EXPECT_EQ(w.sekcje[0].naglowek, kNaglowekTowarow);
  EXPECT_EQ(w.sekcje[1].naglowek, kNaglowekUslug);
  struct Oczekiwany {
    std::string lp, nazwa, nip, kwota;
  };
  const std::vector<std::vector<Oczekiwany>> oczekiwane = {
      {{"1", kStalbud, "7842105631", "10 965,00"}, {"2", kMiedzianka, "6312650490", "9 555,00"}},
      {{"1", "ELMONT Instalacje Sp. j.", "5252377818", "1 050,00"},
       {"2", kStalbud, "7842105631", "15 200,00"},
       {"3", kElektromont, "7792451086", "24 480,00"}}};
  for (std::size_t s = 0; s < 2; ++s) {
    ASSERT_EQ(w.sekcje[s].wiersze.size(), oczekiwane[s].size()) << s;
    for (std::size_t i = 0; i < oczekiwane[s].size(); ++i) {
      const WierszWykazu& r = w.sekcje[s].wiersze[i];
      EXPECT_EQ(Przytnij(r.lp), oczekiwane[s][i].lp);
      EXPECT_EQ(r.nazwa, oczekiwane[s][i].nazwa);
      EXPECT_EQ(r.nip, oczekiwane[s][i].nip);
      EXPECT_EQ(Przytnij(r.kwota), oczekiwane[s][i].kwota);
    }
  }
  // Each subtotal is its own section's, no grand total follows.
  EXPECT_EQ(Przytnij(w.sekcje[0].suma), "20 520,00");
  EXPECT_EQ(Przytnij(w.sekcje[1].suma), "40 730,00");
  EXPECT_EQ(w.pasma.back(), "PODSUMOWANIE");
  // The long name: its first row holds the number and the amount, its remainder a continuation line.
  const WierszWykazu& dluga = w.sekcje[1].wiersze[2];
  ASSERT_EQ(dluga.czesci.size(), 2u);
  for (const auto& c : dluga.czesci) EXPECT_LE(utf8::Length(c), 100u) << c;

  EXPECT_EQ(tytul, "Odwrotne obciążenie");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Wykaz obrotu odwrotnego obciążenia");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  EXPECT_EQ(GLO.DATA_OD_LOC.get(), k1Stycznia2024);
  EXPECT_EQ(GLO.DATA_DO_LOC.get(), k30Czerwca2024);
  EXPECT_EQ(GLO.ZAKRESOPIS_LOC.clip(), "01.01.2024 - 30.06.2024");
  EXPECT_TRUE(script.Failures().empty());
}

// The report prints the procedure's rows: for every period, the call it sent, each row of the
// procedure under its section and each subtotal the sum of its rows' amounts, to the grosz.
TEST_F(WykazOdwrotneObciazenie, RowsAndSubtotalsAreTheProceduresForEveryPeriod) {
  struct Przypadek {
    const char* co;
    DayNumber od, doDnia;
    std::string wywolanie;  // the call as sent
    std::vector<std::string> naglowki;
  };
  const std::string t = kNaglowekTowarow, u = kNaglowekUslug;
  const Przypadek przypadki[] = {
      {"pierwsze półrocze 2024", k1Stycznia2024, k30Czerwca2024, "call VN_GenerujObrotOdwrotny(1,81453,81634)", {t, u}},
      {"bez końca okresu: cała historia", DateToDay(2024, 3, 1), 0, "call VN_GenerujObrotOdwrotny(1,0,99999)", {t, u}},
      {"styczeń i luty: same towary", k1Stycznia2024, DateToDay(2024, 2, 29), "call VN_GenerujObrotOdwrotny(1,81453,81512)",
       {t}},
      {"kwiecień: same usługi", DateToDay(2024, 4, 1), DateToDay(2024, 4, 30),
       "call VN_GenerujObrotOdwrotny(1,81544,81573)", {u}},
      {"koniec maja: sama korekta", DateToDay(2024, 5, 20), DateToDay(2024, 5, 31),
       "call VN_GenerujObrotOdwrotny(1,81593,81604)", {t}},
      {"2025: nic", DateToDay(2025, 1, 1), DateToDay(2025, 12, 31), "call VN_GenerujObrotOdwrotny(1,81819,82183)", {t}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    automation::Script script;
    Okres(p.od, p.doDnia);
    Sent();
    ASSERT_EQ(Drukuj(), 1);
    EXPECT_EQ(Sent("call"), std::vector<std::string>{p.wywolanie});
    const Wykaz w = CzytajWykaz(slad);
    ASSERT_EQ(w.sekcje.size(), p.naglowki.size());
    const Wiersze procedura = p.doDnia == 0 ? Procedura(0, 99999) : Procedura(p.od, p.doDnia);
    std::size_t n = 0;
    for (std::size_t s = 0; s < w.sekcje.size(); ++s) {
      const SekcjaWykazu& sekcja = w.sekcje[s];
      EXPECT_EQ(sekcja.naglowek, p.naglowki[s]);
      Decimal suma;
      for (std::size_t i = 0; i < sekcja.wiersze.size(); ++i, ++n) {
        const WierszWykazu& r = sekcja.wiersze[i];
        ASSERT_LT(n, procedura.size());
        EXPECT_EQ(Przytnij(r.lp), std::to_string(i + 1));
        EXPECT_EQ(r.nazwa, procedura[n][0]);
        EXPECT_EQ(r.nip, procedura[n][1]);
        EXPECT_EQ(Kwota(r.kwota), Kwota(procedura[n][2]));
        EXPECT_EQ(sekcja.naglowek, procedura[n][3] == "U" ? u : t);
        suma += Kwota(r.kwota);
      }
      EXPECT_EQ(Kwota(sekcja.suma), suma);
    }
    EXPECT_EQ(n, procedura.size());
  }
}

TEST_F(WykazOdwrotneObciazenie, NoRowsPrintTheHeaderTheGoodsHeadingAndASubtotalOfZero) {
  automation::Script script;
  Okres(DateToDay(2025, 1, 1), DateToDay(2025, 6, 30));
  ASSERT_EQ(Drukuj(), 1);
  const Wykaz w = CzytajWykaz(slad);
  EXPECT_EQ(w.pasma, (std::vector<std::string>{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "PODSUMOWANIE"}));
  ASSERT_EQ(w.sekcje.size(), 1u);
  EXPECT_EQ(w.sekcje[0].naglowek, kNaglowekTowarow);
  EXPECT_EQ(Przytnij(w.sekcje[0].suma), "0,00");
}

// Each section is headed by its own character, so a result that begins with services (or has only
// services) is not printed under the goods heading.
TEST_F(WykazOdwrotneObciazenie, EachSectionIsHeadedByItsOwnCharacter) {
  struct Przypadek {
    const char* co;
    std::vector<std::pair<std::string, std::string>> wiersze;  // section character, amount
    std::vector<std::string> naglowki;
    std::vector<std::string> sumy;
  };
  const std::string t = kNaglowekTowarow, u = kNaglowekUslug;
  const Przypadek przypadki[] = {
      {"towary i usługi", {{"T", "1.00"}, {"T", "2.00"}, {"U", "4.00"}}, {t, u}, {"3,00", "4,00"}},
      {"same usługi", {{"U", "1.00"}, {"U", "2.00"}}, {u}, {"3,00"}},
      {"same towary", {{"T", "1.00"}}, {t}, {"1,00"}},
      {"usługi przed towarami", {{"U", "1.00"}, {"T", "2.00"}}, {u, t}, {"1,00", "2,00"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    Wiersze wiersze;
    for (std::size_t i = 0; i < p.wiersze.size(); ++i)
      wiersze.push_back({"Nabywca " + std::to_string(i + 1), "1234563218", p.wiersze[i].second, p.wiersze[i].first});
    ZastepczaProcedura procedura(wiersze);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const Wykaz w = CzytajWykaz(slad);
    ASSERT_EQ(w.sekcje.size(), p.naglowki.size());
    for (std::size_t s = 0; s < p.naglowki.size(); ++s) {
      EXPECT_EQ(w.sekcje[s].naglowek, p.naglowki[s]);
      EXPECT_EQ(Przytnij(w.sekcje[s].wiersze.front().lp), "1");  // the numbering starts again
      EXPECT_EQ(Przytnij(w.sekcje[s].suma), p.sumy[s]);
    }
  }
}

// Amounts are decimals from the result's texts: sums that floating point would miss by a grosz,
// negative corrections and the largest amounts a section may hold.
TEST_F(WykazOdwrotneObciazenie, SubtotalsAddUpToTheGrosz) {
  struct Przypadek {
    const char* co;
    std::vector<std::string> kwoty;
    std::string suma;
  };
  const Przypadek przypadki[] = {
      {"grosze", {"0.10", "0.20", "0.70", "1234567.89", "0.01"}, "1 234 568,90"},
      {"korekta ujemna", {"1000.00", "-1000.01"}, "-0,01"},
      {"trzy miejsca po przecinku", {"0.005", "0.005"}, "0,02"},
      {"przecinek dziesiętny", {"12,50", "-2,25"}, "10,25"},
      {"pusta kwota to 0", {"", "5.00"}, "5,00"},
      {"duże kwoty", {"49999999.99", "49999999.99"}, "99 999 999,98"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    Wiersze wiersze;
    for (const auto& k : p.kwoty) wiersze.push_back({"Nabywca", "1234563218", k, "T"});
    ZastepczaProcedura procedura(wiersze);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const Wykaz w = CzytajWykaz(slad);
    ASSERT_EQ(w.sekcje.size(), 1u);
    EXPECT_EQ(Przytnij(w.sekcje[0].suma), p.suma);
  }
}

// A buyer's name is printed in pieces of at most 100 characters: the row holds the first, each
// continuation line the next. Numbering and the subtotal count the buyer once; the pieces together
// are the whole name, no character lost or doubled.
TEST_F(WykazOdwrotneObciazenie, ALongNameContinuesOnItsOwnLines) {
  std::string slowa, litery;
  while (utf8::Length(slowa) < 250) slowa += "Zakład Ślusarsko-Mechaniczny Żuraw i Wspólnicy ";
  slowa = std::string(utf8::Left(slowa, 250));
  for (int i = 0; i < 250; ++i) litery += static_cast<char>('a' + i % 26);
  struct Przypadek {
    const char* co;
    std::string nazwa;
    const char* sklej;  // what stands between two pieces in the name
  };
  for (const auto& p : {Przypadek{"słowa", slowa, " "}, Przypadek{"jedno słowo", litery, ""}}) {
    SCOPED_TRACE(p.co);
    ZastepczaProcedura procedura(Wiersze{{"Krótka", "1234563218", "1.00", "T"}, {p.nazwa, "7792451086", "2.00", "T"},
                                         {"Po długiej", "5252377818", "4.00", "T"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const Wykaz w = CzytajWykaz(slad);
    ASSERT_EQ(w.sekcje.size(), 1u);
    const auto& wiersze = w.sekcje[0].wiersze;
    ASSERT_EQ(wiersze.size(), 3u);
    EXPECT_EQ(Przytnij(wiersze[2].lp), "3");
    EXPECT_EQ(Przytnij(w.sekcje[0].suma), "7,00");
    const WierszWykazu& dluga = wiersze[1];
    ASSERT_EQ(dluga.czesci.size(), 3u);
    std::string razem;
    for (const auto& c : dluga.czesci) {
      EXPECT_LE(utf8::Length(c), 100u);
      razem += (razem.empty() ? "" : p.sklej) + c;
    }
    EXPECT_EQ(razem, std::string(utf8::Clip(p.nazwa)));
    EXPECT_EQ(Przytnij(dluga.lp), "2");
    EXPECT_EQ(Przytnij(dluga.kwota), "2,00");
    // The continuation lines follow their row, before the next buyer.
    EXPECT_EQ(std::vector<std::string>(w.pasma.begin() + 3, w.pasma.end() - 1),
              (std::vector<std::string>{"POZYCJA", "POZYCJA", "POZYCJA1", "POZYCJA1", "POZYCJA"}));
  }
}

TEST_F(WykazOdwrotneObciazenie, TheDemoBuyerWithTheLongNamePrintsItWhole) {
  ASSERT_EQ(Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 2170002"), kElektromont);
  EXPECT_GT(utf8::Length(kElektromont), 150u);
  std::int32_t pozycja = 1;
  std::vector<std::string> czesci{sulrun::PODZIELLINIE(kElektromont, pozycja, 100)};
  while (pozycja > 0) {
    ++pozycja;
    czesci.push_back(sulrun::PODZIELLINIE(kElektromont, pozycja, 100));
  }
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1);
  const Wykaz w = CzytajWykaz(slad);
  ASSERT_EQ(w.sekcje.size(), 2u);
  EXPECT_EQ(w.sekcje[1].wiersze.at(2).czesci, czesci);
}

// Backgrounds: the heading and subtotal boxes keep their fill only when the user prints backgrounds.
TEST_F(WykazOdwrotneObciazenie, DrukujTloKeepsTheFillOfTheBoxes) {
  for (const auto& [wartosc, wypelnienie] : std::vector<std::pair<std::string, std::string>>{
           {"Tak", "#E3E3E3"}, {"Nie", ""}, {"", ""}}) {
    SCOPED_TRACE(wartosc);
    sulrun::USTAWPARAMKONF("u", "DrukujTlo", wartosc);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const Wykaz w = CzytajWykaz(slad);
    EXPECT_EQ(w.wypelnienia.at("RAMKANAGLOWKA"), wypelnienie);
    EXPECT_EQ(w.wypelnienia.at("RAMKAPODSUMOWANIA"), wypelnienie);
  }
}

// Runs that cannot print the statement end with a message and as not completed: no pages, no output
// step (the subject is not set), nothing offered but the warning.
TEST_F(WykazOdwrotneObciazenie, ARunThatCannotPrintEndsNotCompletedWithItsReason) {
  struct Przypadek {
    const char* co;
    std::function<void()> przygotuj;
    std::string komunikat;
    bool wywolanie;  // the procedure was called
  };
  std::unique_ptr<ZastepczaProcedura> procedura;
  const Przypadek przypadki[] = {
      {"procedura zgłasza błąd",
       [&] {
         procedura = std::make_unique<ZastepczaProcedura>(
             [](db::StandInContext&, const std::vector<db::SqlValue>&) -> std::vector<db::Table> {
               throw db::DbError("50000", "Brak uprawnień do dokumentów handlowych firmy.");
             });
       },
       "Brak uprawnień do dokumentów handlowych firmy.", true},
      {"kwota nie jest liczbą",
       [&] {
         procedura = std::make_unique<ZastepczaProcedura>(
             Wiersze{{"Dobry", "1234563218", "1.00", "T"}, {"Zły Nabywca", "5252377818", "12,3x", "T"}});
       },
       "Błąd odczytu danych wydruku:\nWartość netto „12,3x” nabywcy „Zły Nabywca” nie jest kwotą.", true},
      {"kwota za duża dla pola",
       [&] {
         procedura = std::make_unique<ZastepczaProcedura>(Wiersze{{"Nabywca", "1234563218", "12345678901234.00", "T"}});
       },
       "Błąd odczytu danych wydruku:\nWartość netto „12345678901234.00” nabywcy „Nabywca” nie jest kwotą.", true},
      {"początek po końcu", [&] { Okres(DateToDay(2024, 7, 1), DateToDay(2024, 6, 30)); },
       "Początek okresu jest późniejszy niż jego koniec. Proszę poprawić zakres dat.", false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    Okres(k1Stycznia2024, k30Czerwca2024);
    p.przygotuj();
    automation::Script script;
    wydrukow = obejrzanych = 0;
    Sent();
    EXPECT_EQ(Drukuj(), 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_EQ(obejrzanych, 0);
    EXPECT_EQ(GLO.SUBJECT.clip(), "przed wydrukiem");
    const auto komunikaty = Komunikaty(script);
    ASSERT_EQ(komunikaty.size(), 1u) << ::testing::PrintToString(komunikaty);
    EXPECT_NE(komunikaty[0].find(p.komunikat), std::string::npos) << komunikaty[0];
    EXPECT_EQ(Sent("call").size(), p.wywolanie ? 1u : 0u);
    EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
    procedura.reset();
  }
}

}  // namespace
}  // namespace kv
