// The stand-in VN_GenerujObrotOdwrotny on the demo database: which documents count for a period,
// one row per buyer and section, goods before services, buyers by name, corrections negative.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "support/demo_database.h"

namespace kv {
namespace {

using Wiersze = std::vector<std::vector<std::string>>;  // name, NIP, net, section

// Nothing is written through this fixture's helper; the suite reads the demo rows, and the one
// test that updates a document puts the flag back itself.
class ObrotOdwrotny : public kvtest::DemoDatabase {
 protected:
  // Both days are inclusive day numbers, so passing the same day twice asks for that single day.
  // The company goes through long long because std::to_string on a double would put "1.000000"
  // into the call.
  static Wiersze Wywolaj(double firma, DayNumber od, DayNumber doDnia) {
    // Rows stay in the order the call returns them and amounts stay as text, so a comparison
    // checks sorting and the two decimals as well as the values.
    Wiersze out;
    auto rs = Db().query("call VN_GenerujObrotOdwrotny(" + std::to_string(static_cast<long long>(firma)) + ", " +
                         std::to_string(od) + ", " + std::to_string(doDnia) + ")");
    while (rs->next()) out.push_back({rs->text(0), rs->text(1), rs->text(2), rs->text(3)});
    return out;
  }
};

const std::string kStalbud = "Przedsiębiorstwo Budowlano-Montażowe STALBUD Sp. z o.o.";
const std::string kMiedzianka = "Skup Złomu i Metali Kolorowych „Miedzianka” Jan Wróbel";
const std::string kElmont = "ELMONT Instalacje Sp. j.";  // no full name: the short one
// Sorts after STALBUD by its full name, which begins with "Spółdzielnia"; the short name inside
// the quotes plays no part in the order.
const std::string kElektromont =
    "Spółdzielnia Pracy Instalatorów Elektrycznych i Teletechnicznych „Elektromont-Wielkopolska” im. Michała "
    "Doliwo-Dobrowolskiego, Oddział Montażu Rozdzielnic i Stacji Transformatorowych w Gnieźnie";
const std::string kZec = "Zakład Energetyki Cieplnej w Koninie Sp. z o.o.";

TEST_F(ObrotOdwrotny, RowsPerBuyerAndSectionOfThePeriod) {
  struct Przypadek {
    const char* co;
    double firma;
    DayNumber od, doDnia;
    Wiersze wiersze;
  };
  // The periods cross-check one another: STALBUD's goods are 10965.00 in the first half of 2024
  // and 2025.00 in 2023, which makes 12990.00 for the whole history. Miedzianka's 9555.00 already
  // has the -540.00 of 27 May taken off.
  const Przypadek przypadki[] = {
      {"pierwsze półrocze 2024: korekta odjęta, nabywca w obu sekcjach",
       1,
       DateToDay(2024, 1, 1),
       DateToDay(2024, 6, 30),
       {{kStalbud, "7842105631", "10965.00", "T"},
        {kMiedzianka, "6312650490", "9555.00", "T"},
        {kElmont, "5252377818", "1050.00", "U"},
        {kStalbud, "7842105631", "15200.00", "U"},
        {kElektromont, "7792451086", "24480.00", "U"}}},
      {"cała historia",
       1,
       0,
       99999,
       {{kStalbud, "7842105631", "12990.00", "T"},
        {kMiedzianka, "6312650490", "9555.00", "T"},
        {kElmont, "5252377818", "1050.00", "U"},
        {kStalbud, "7842105631", "15200.00", "U"},
        {kElektromont, "7792451086", "24480.00", "U"},
        {kZec, "9710435522", "3600.00", "U"}}},
      {"sama korekta", 1, DateToDay(2024, 5, 27), DateToDay(2024, 5, 27), {{kMiedzianka, "6312650490", "-540.00", "T"}}},
      {"rok 2023",
       1,
       DateToDay(2023, 1, 1),
       DateToDay(2023, 12, 31),
       {{kStalbud, "7842105631", "2025.00", "T"}, {kZec, "9710435522", "3600.00", "U"}}},
      {"dzień przed pierwszym dokumentem", 1, DateToDay(2024, 1, 14), DateToDay(2024, 1, 14), {}},
      // Company 2 (the cash-method registers' demo) has a sale of its own under reverse charge.
      {"inna firma", 2, 0, 99999, {{"Energo-Serwis S.A.", "8943000124", "2500.00", "T"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    // EXPECT rather than ASSERT lets the remaining periods run after a mismatch, with the trace
    // naming the failing one.
    EXPECT_EQ(Wywolaj(p.firma, p.od, p.doDnia), p.wiersze);
  }
}

// Only sales documents under reverse charge count: a purchase marked so changes nothing.
TEST_F(ObrotOdwrotny, APurchaseUnderReverseChargeDoesNotCount) {
  const Wiersze przed = Wywolaj(1, 0, 99999);
  const std::string zakup = Value("select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 'z'");
  // min() yields a row even when no purchase matches, so an empty id must stop the test before it
  // reaches the update.
  ASSERT_FALSE(zakup.empty());
  Db().execute("update DOKUMENT_HANDLOWY set ODWROTNY = 1 where ID_DOKUMENTU_HANDLOWEGO = " + zakup);
  // A mismatch here must not end the test, because the line after it still has to restore the
  // flag.
  EXPECT_EQ(Wywolaj(1, 0, 99999), przed);
  Db().execute("update DOKUMENT_HANDLOWY set ODWROTNY = 0 where ID_DOKUMENTU_HANDLOWEGO = " + zakup);
}

}  // namespace
}  // namespace kv
