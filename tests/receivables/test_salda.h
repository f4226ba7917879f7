#pragma once
// What the trace tests of the balances (reports 104 and 107) share: the demo database in the
// statements menu's context on 30.06.2024 with the base currency PLN, and a run of a report with a
// variant of given keys as the dispatcher runs it.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/variants.h"
#include "receivables/slad_salda.h"
#include "support/printout_test.h"

namespace kvtest {

// The keys of a balance variant in the editor's order (the period, the zero rule, blank zeros, the
// side, the currency), each as its text.
inline std::vector<std::pair<const char*, std::string>> KluczeSalda(std::string czyZakresDat, std::string zakres,
                                                                     kv::DayNumber od, kv::DayNumber doDnia,
                                                                     int bezZerowych, int zeraSpacje, int strona,
                                                                     std::string walutowe) {
  return {{"CzyZakresDat", std::move(czyZakresDat)},
          {"ZakresDat", std::move(zakres)},
          {"ZakresDatOd", std::to_string(od)},
          {"ZakresDatDo", std::to_string(doDnia)},
          {"PominPozycjeZerowe", std::to_string(bezZerowych)},
          {"ZamienZeraNaSpacje", std::to_string(zeraSpacje)},
          {"OdbiorcaDostawca", std::to_string(strona)},
          {"SaldoWalutowe", std::move(walutowe)}};
}

class TestSalda : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    using kv::kelda::GLO;
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.WAL_BAZOWA = "PLN";
    GLO.WERSJABAZY = *kv::Decimal::Parse("9.1234");
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ZAKRESOPIS = "";
    GLO.DATA_OD = 0;
    GLO.DATA_DO = 0;
    kv::kelda::PRL.KONTEKST = "ZEST_FIN";
    kv::kelda::PRL.FILTR = "";
    kv::kelda::PRL.FILTRSQL = "";
    kv::kelda::FILTRYDOSTEPU.ROZRACHUNKI = "";
    kv::sulrun::ODZNACZALLSQL(5);
    kv::SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 30} + std::chrono::hours{10}; });
  }
  void TearDown() override {
    kv::SetClock({});
    kv::sulrun::ODZNACZALLSQL(5);
    kv::sulrun::USTAWPARAMKONF("u", "DrukujTlo", "");
    kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
    kv::kelda::PRL.KONTEKST = "";
    PrintoutTest::TearDown();
  }
  // Runs report `raport` with a variant of these keys through EXECVNRAP; GLOBALRESPONSE. The
  // trace is read into `saldo`, the layout's title into `tytul`.
  int DrukujRaport(int raport, const std::vector<std::pair<const char*, std::string>>& klucze) {
    kv::sulrun::INICJUJWARIANT(raport, 0);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    Wyczysc();
    kv::kelda::GLO.EMAILADRESS = "przed wydrukiem";
    kv::kelda::GLO.SUBJECT = "przed wydrukiem";
    kv::EXECVNRAP(raport, 0, 0);
    saldo = CzytajSaldo(slad);
    tytul = strony.title();
    return kv::kelda::GLOBALRESPONSE;
  }
  Saldo saldo;
  std::string tytul;
};

}  // namespace kvtest
