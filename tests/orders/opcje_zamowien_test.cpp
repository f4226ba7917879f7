// The order printouts' options: the loader as a table of cases (report number × what the variant
// holds), the flags, the numbers that keep the record, and each thread's own records.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frame/dispatchers.h"
#include "frame/report_registry.h"
#include "orders/opcje_zamowien.h"
#include "platform/sulrun/variants.h"
#include "shared/opcje_zamowien.h"

namespace kv {
namespace {

using Klucze = std::vector<std::pair<std::string, std::string>>;

// Makes the given keys the whole content of the current variant. Forgetting comes first, or keys
// of an earlier case would still be read; an empty list stands for a variant that was never saved.
void Wariant(const Klucze& klucze) {
  sulrun::ForgetVariant();
  for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
}

// The fields a case looks at, as text.
std::string Opis(const OpcjeZamowien& o) {
  // std::to_string writes the small integer fields as numbers, where appending them directly could
  // add a raw character. The text must match the expected strings of the table exactly, spaces and
  // order included.
  return "CENY=" + std::to_string(o.CENY) + " SUMA=" + std::to_string(o.SUMA) + " BRUTTO=" + std::to_string(o.BRUTTO) +
         " UWAGI=" + std::to_string(o.UWAGI) + " SORTOWANIE=" + std::to_string(o.SORTOWANIE) +
         " LOKALIZACJA=" + std::to_string(o.LOKALIZACJA) + " SKLEJAJNAZIND=" + std::to_string(o.SKLEJAJNAZIND) +
         " BOLD_NAZWA=" + std::to_string(o.BOLD_NAZWA) + " ODGORY=" + std::to_string(o.ODGORY) + " POLA=" +
         o.POLADODATKOWE.str();
}

// The cases run one after another on the same thread's record, so they also show that a load
// clears what the previous one left: the 206 case ends with BOLD_NAZWA=1 and ODGORY=5, and the 203
// case after it expects both to be 0.
TEST(OpcjeZamowien, TheLoaderByNumberAndVariant) {
  struct Przypadek {
    const char* nazwa;
    long numer;
    Klucze klucze;
    std::string oczekiwane;
  };
  // Defaults depend on whether keys are stored, not on their values: seven keys saved as "0" still
  // keep them away, and SORTOWANIE is then 0 instead of 1. Values are also narrowed: 258 is 256 +
  // 2, so a BYTE keeps 2, while ODGORY holds -40; "101000000011" has twelve characters and keeps
  // the first ten, "1010000000".
  const std::vector<Przypadek> przypadki = {
      {"201 never saved", 201, {}, "CENY=1 SUMA=1 BRUTTO=1 UWAGI=1 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"202 never saved", 202, {}, "CENY=1 SUMA=1 BRUTTO=0 UWAGI=1 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"204 never saved", 204, {}, "CENY=1 SUMA=1 BRUTTO=1 UWAGI=1 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"207 never saved", 207, {}, "CENY=1 SUMA=1 BRUTTO=1 UWAGI=1 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA="},
      {"203 never saved", 203, {}, "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"205 never saved", 205, {}, "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"206 never saved", 206, {}, "CENY=0 SUMA=1 BRUTTO=0 UWAGI=0 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA="},
      {"one test key saved: no defaults", 201, {{"Sortowanie", "3"}},
       "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=3 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"all seven 0: no defaults, no sort", 201,
       {{"Ceny", "0"}, {"Indeks", "0"}, {"Podsumowanie", "0"}, {"KolumnaBold", "0"}, {"IndeksBold", "0"},
        {"RodzajeCen", "0"}, {"Sortowanie", "0"}},
       "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"blank PolaDodatkowe", 201, {{"Ceny", "1"}, {"PolaDodatkowe", "   "}},
       "CENY=1 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"PolaDodatkowe cut to ten", 201, {{"Ceny", "1"}, {"PolaDodatkowe", "101000000011"}},
       "CENY=1 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=1010000000"},
      {"a flag-0 key stays 0", 202, {{"Ceny", "1"}, {"Lokalizacja", "1"}},
       "CENY=1 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"the same key for 201", 201, {{"Ceny", "1"}, {"Lokalizacja", "1"}},
       "CENY=1 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=1 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
      {"a BYTE keeps its low eight bits, no number reads 0", 201, {{"KolumnaBold", "258"}, {"Ceny", "tak"}, {"OdGory", "-40"}},
       "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=2 ODGORY=-40 POLA=0000000000"},
      {"206 reads the summary, bold column and margins only", 206,
       {{"Podsumowanie", "0"}, {"KolumnaBold", "1"}, {"OdGory", "5"}, {"Ceny", "1"}, {"Sortowanie", "4"}},
       "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=1 ODGORY=5 POLA="},
      {"203 reads SklejajNazInd no editor offers", 203, {{"SklejajNazInd", "1"}, {"Indeks", "2"}},
       "CENY=0 SUMA=0 BRUTTO=0 UWAGI=0 SORTOWANIE=0 LOKALIZACJA=0 SKLEJAJNAZIND=1 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wariant(p.klucze);
    zamowienia::WczytajOpcjeZamowien(p.numer);
    EXPECT_EQ(Opis(OpcjeWydrukuZamowien), p.oczekiwane);
    // The load also publishes the number's flags, which must be the same whatever the variant
    // holds.
    EXPECT_EQ(DostepneOpcjeZamowien, zamowienia::FlagiNumeru(p.numer));
  }
  sulrun::ForgetVariant();
}

TEST(OpcjeZamowien, TheTableAndTheFlags) {
  const auto& tabela = zamowienia::TabelaOpcjiZamowien();
  // This is fatal because the checks below index the table at fixed positions.
  ASSERT_EQ(tabela.size(), 38u);
  EXPECT_EQ(tabela.front().pole, "CENY");
  EXPECT_EQ(tabela.back().klucz, "DrukujWage");
  // POLADODATKOWE and PRZEDPOPOZYCJACH share KG:ANALIZUJPOLA; every other field has its own flag.
  EXPECT_EQ(zamowienia::FlagiOpcjiZamowien()[tabela[14].flaga].nazwa, "KG:ANALIZUJPOLA");
  EXPECT_EQ(tabela[14].flaga, tabela[15].flaga);
  // Since fields 14 and 15 share a flag, each later field's flag number is one behind its
  // position: field 16 has flag 15, and the last field, 37, has flag 36.
  for (std::size_t i = 16; i < tabela.size(); ++i) EXPECT_EQ(tabela[i].flaga, i - 1) << tabela[i].pole;

  Wariant({});
  zamowienia::WczytajOpcjeZamowien(201);
  // The variant is empty here, so these answers come from the report number alone. They explain
  // the table's Lokalizacja cases: the same stored "1" is read for 201 and stays 0 for 202.
  EXPECT_EQ(zamowienia::Dostepna("KG:LOKALIZACJA"), 1);
  EXPECT_EQ(zamowienia::Dostepna("KG:DRUKUJZAMAWIAJACEGO"), 0);
  EXPECT_EQ(zamowienia::Dostepna("KG:FAKTURA"), 0);
  zamowienia::WczytajOpcjeZamowien(202);
  EXPECT_EQ(zamowienia::Dostepna("KG:LOKALIZACJA"), 0);
  EXPECT_EQ(zamowienia::Dostepna("KG:DRUKUJZAMAWIAJACEGO"), 1);
  sulrun::ForgetVariant();
}

TEST(OpcjeZamowien, FromTwoHundredEightTheRecordIsKept) {
  for (long numer : {208L, 209L, 300L}) {
    SCOPED_TRACE(numer);
    Wariant({{"Ceny", "1"}, {"Lokalizacja", "1"}});
    zamowienia::WczytajOpcjeZamowien(201);
    // The keys are removed before the second load, so the values found afterwards can only be
    // those kept from the load for 201.
    Wariant({});
    zamowienia::WczytajOpcjeZamowien(numer);
    EXPECT_EQ(OpcjeWydrukuZamowien.CENY, 1);
    // This is the telling field: its default for 201 is 0, so a 1 cannot come from defaults,
    // whereas CENY would be 1 either way.
    EXPECT_EQ(OpcjeWydrukuZamowien.LOKALIZACJA, 1);
    // The flags are not kept with the record; these numbers leave them all cleared.
    EXPECT_EQ(DostepneOpcjeZamowien, FlagiZamowien{});
  }
  sulrun::ForgetVariant();
}

// The dispatcher loads the options before every ZD number and then sets FAKTURA and SUMA of this
// record; the numbers it runs nothing for (not built here) still load.
TEST(OpcjeZamowien, TheDispatcherLoadsThenSetsItsOwn) {
  // Fatal, because the next line dereferences the result.
  ASSERT_TRUE(ZnajdzProcedure("WczytajOpcjeZamowien"));
  EXPECT_EQ(ZnajdzProcedure("WczytajOpcjeZamowien")->ksztalt, KsztaltProcedury::PodgladNumerId);
  // One stored key is enough to hold the defaults back, so SORTOWANIE is expected to be 0 after
  // 205. The stored 0 also matters for 206, where the summary is checked.
  Wariant({{"Podsumowanie", "0"}});
  {
    // Empty lambdas take the place of the two printing procedures, so the calls below exercise
    // only the load and the fields set around it. The inner block limits how long the replacements
    // live.
    ZastepstwoProcedury pf("FakturaPROForma_Rap", KsztaltProcedury::Podglad, [](const ArgumentyRaportu&) {});
    ZastepstwoProcedury lz("Lista_zamowien_rap", KsztaltProcedury::Podglad, [](const ArgumentyRaportu&) {});
    EXECZDRAP(205, 0, 0);
    EXPECT_EQ(OpcjeWydrukuZamowien.FAKTURA, 2);
    EXPECT_EQ(OpcjeWydrukuZamowien.SORTOWANIE, 0);
    EXECZDRAP(206, 0, 0);
    // Running 206 straight after 205 shows that the 2 set for 205 does not carry over.
    EXPECT_EQ(OpcjeWydrukuZamowien.FAKTURA, 0);
    // The variant holds Podsumowanie 0, so a 1 here must have been set by the dispatcher after the
    // load.
    EXPECT_EQ(OpcjeWydrukuZamowien.SUMA, 1);
  }
  sulrun::ForgetVariant();
}

// A run on another thread (a group run) loads its own records: the host thread's stay as they were.
TEST(OpcjeZamowien, EachThreadHasItsOwnRecords) {
  // These values are chosen to differ from what the other thread loads: sort 2 and summary 0 here,
  // 1 and 1 there. A shared record would show the other thread's numbers at the end.
  Wariant({{"Ceny", "1"}, {"Sortowanie", "2"}});
  zamowienia::WczytajOpcjeZamowien(201);
  std::string innego;
  std::thread t([&] {
    Wariant({});
    zamowienia::WczytajOpcjeZamowien(202);
    // The text has to be built inside the thread, as the same name read after the join refers to
    // the host thread's record. The join also makes it valid to read innego, which the lambda
    // fills by reference.
    innego = Opis(OpcjeWydrukuZamowien);
    sulrun::ForgetVariant();
  });
  t.join();
  EXPECT_EQ(innego, "CENY=1 SUMA=1 BRUTTO=0 UWAGI=1 SORTOWANIE=1 LOKALIZACJA=0 SKLEJAJNAZIND=0 BOLD_NAZWA=0 ODGORY=0 POLA=0000000000");
  EXPECT_EQ(OpcjeWydrukuZamowien.SORTOWANIE, 2);
  EXPECT_EQ(OpcjeWydrukuZamowien.SUMA, 0);
  // The flags are per thread too: 202 does not offer this one, so a shared set would give 0.
  EXPECT_EQ(zamowienia::Dostepna("KG:LOKALIZACJA"), 1);
  sulrun::ForgetVariant();
}

}  // namespace
}  // namespace kv
