// Translation of view filters: the SQL and the bound values, and the faults that stop a filter.
#include <gtest/gtest.h>

#include "platform/kelda/kelda.h"
#include "platform/kelda/names.h"

namespace kv::kelda {
namespace {

// A view of KONTRAHENT (A) and KONTRAHENT3 (B).
std::optional<ViewColumn> Fields(std::string_view prefix, std::string_view field, std::string& error) {
  // Three outcomes are told apart by the result and the error together: a column, no column with a
  // message, or no column with the error left alone. The last is for a prefix no table has, and
  // the translator then words the fault itself, as the XYZ case below expects.
  const TableDef* t = nullptr;
  std::string alias;
  if (SameName(prefix, "KON")) t = &TableFor<KONTRAHENT>(), alias = "A";
  if (SameName(prefix, "KON3")) t = &TableFor<KONTRAHENT3>(), alias = "B";
  if (!t) {
    // DOKH is a real prefix outside this view, so it gets its own message; XYZ is found nowhere
    // and leaves the error untouched.
    if (FindTableByPrefix(prefix)) error = "tabela nie należy do widoku";
    return std::nullopt;
  }
  int f = t->findField(field);
  if (f < 0) {
    error = "nie ma pola " + std::string(field);
    return std::nullopt;
  }
  // The name comes from the table definition, not from the filter's spelling, so "kon:id_firmy"
  // still gives A.ID_FIRMY.
  return ViewColumn{alias + "." + t->fields[f].name, t->fields[f].type};
}

// Puts the SQL and its parameters on one line, in binding order, so that a single comparison
// checks both. Quotes inside a text are not doubled: O'Brien shows as 'O'Brien'.
std::string Show(const SqlCondition& c) {
  std::string s = c.sql;
  for (const auto& p : c.params) {
    s += " | ";
    // The branch taken shows which type was bound: a whole number prints as 12, a double with six
    // decimals as 7.500000.
    if (auto* i = std::get_if<long long>(&p)) s += std::to_string(*i);
    else if (auto* d = std::get_if<double>(&p)) s += std::to_string(*d);
    else if (auto* t = std::get_if<std::string>(&p)) s += "'" + *t + "'";
    else s += "null";
  }
  return s;
}

TEST(Filter, TranslatesToSqlWithBoundValues) {
  // Names bound below belong to this scope and go with it, so other tests do not see them.
  BindScope scope;
  double id = 12;
  std::string nazwa = "O'Brien";
  BIND("id_kontr", &id);
  BIND("nazwa", &nazwa);
  GLO.ID_FIRMY = 3;
  struct Case {
    const char* filter;
    const char* sql;
  };
  // Number literals stay in the SQL, while texts, bound names and globals become "?". Negated
  // operators are turned round (~< gives >=), a bare field used as a condition gets "<> 0", and
  // XOR becomes two CASE values whose sum must be 1.
  const Case cases[] = {
      {"", ""},
      {"KON:ID_KONTRAHENTA = id_kontr", "A.ID_KONTRAHENTA = ? | 12"},
      {"kon:id_firmy = GLO:ID_FIRMY", "A.ID_FIRMY = ? | 3"},
      {"KON:NAZWA = nazwa AND KON3:NAZWA <> 'x'", "(A.NAZWA = ? AND B.NAZWA <> ?) | 'O'Brien' | 'x'"},
      {"KON:ZABLOKOWANY", "(A.ZABLOKOWANY) <> 0"},
      {"NOT KON:ZABLOKOWANY AND ~(KON:NIP = '')", "(NOT ((A.ZABLOKOWANY) <> 0) AND NOT ((A.NIP = ?))) | ''"},
      {"KON:LIMIT_KUPIECKI >= 1000.5 OR KON:TERMIN_NALEZNOSCI ~< 14", "(A.LIMIT_KUPIECKI >= 1000.5 OR A.TERMIN_NALEZNOSCI >= 14)"},
      {"KON:TERMIN_NALEZNOSCI =< 7 + 2 * 3", "A.TERMIN_NALEZNOSCI <= (7 + (2 * 3))"},
      {"KON:NAZWA ~= 'A' XOR KON:DOSTAWCA = 1",
       "(CASE WHEN A.NAZWA <> ? THEN 1 ELSE 0 END + CASE WHEN A.DOSTAWCA = 1 THEN 1 ELSE 0 END = 1) | 'A'"},
      {"UPPER(KON:MIEJSCOWOSC) = 'ŁÓDŹ'", "upper(A.MIEJSCOWOSC) = ? | 'ŁÓDŹ'"},
      {"INLIST(KON:SYM_KRAJU, 'DE', 'CZ')", "A.SYM_KRAJU in (?, ?) | 'DE' | 'CZ'"},
      {"INSTRING('sp.', CLIP(KON:NAZWA))", "(charindex(?, rtrim(A.NAZWA))) <> 0 | 'sp.'"},
      {"SQL(A.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120)) AND KON:ID_FIRMY = 1",
       "((A.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120)) AND A.ID_FIRMY = 1)"},
      {"SQL('A.NAZWA like ''X%''')", "(A.NAZWA like 'X%')"},
      {"NULL(KON3:NAZWA)", "B.NAZWA is null"},
      {"KON:NAZWA = 'ta''k'", "A.NAZWA = ? | 'ta'k'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(Show(TranslateFilter(c.filter, Fields)), c.sql);
  }
  // GLO outlives the test, so the firm number is put back for those that follow.
  GLO.ID_FIRMY = 0;
}

TEST(Filter, ValuesAreTakenWhenTranslated) {
  BindScope scope;
  double id = 1;
  BIND("id", &id);
  EXPECT_EQ(Show(TranslateFilter("KON:ID_KONTRAHENTA = id", Fields)), "A.ID_KONTRAHENTA = ? | 1");
  // Only the variable changes and BIND is not called again: the binding keeps the address, and
  // each translation reads the value it finds there. The 1 went out as an integer, 7.5 goes out as
  // a double.
  id = 7.5;
  EXPECT_EQ(Show(TranslateFilter("KON:ID_KONTRAHENTA = id", Fields)), "A.ID_KONTRAHENTA = ? | 7.500000");
}

TEST(Filter, FaultsStopTheFilterAndNameTheirPlace) {
  BindScope scope;
  std::string text = "x";
  BIND("tekst", &text);
  struct Case {
    const char* filter;
    const char* says;
    std::size_t position;
  };
  // Positions count from 1. A type mismatch points at the operator: in "KON:NAZWA = 5" the field
  // takes 1 to 9, so "=" is at 11. An unclosed text points at its opening quote, and a filter that
  // ends too soon at one past its last character, 16 for the 15 characters of "KON:ID_FIRMY = ".
  const Case cases[] = {
      {"KON:NAZWAX = 1", "nie ma pola NAZWAX", 1},
      {"DOKH:NUMER = 'x'", "nie należy do widoku", 1},
      {"XYZ:POLE = 1", "nieznany prefiks „XYZ”", 1},
      {"KON:ID_FIRMY = nieznana", "nieznana nazwa „nieznana”", 16},
      {"KON:NAZWA = 5", "niezgodność typów", 11},
      {"KON:ID_FIRMY = tekst", "niezgodność typów", 14},
      {"KON:NAZWA + 1 = 2", "niezgodność typów", 11},
      {"KON:NAZWA & 'x' = 'y'", "„&”", 11},
      {"(KON:ID_FIRMY = 1) = 1", "warunek użyty jako wartość", 1},
      {"KON:ID_FIRMY = (1", "oczekiwano „)”", 18},
      {"KON:NAZWA = 'abc", "niezamknięty tekst", 13},
      {"KON:ID_FIRMY = 1 KON:NIP", "nieoczekiwane", 18},
      {"KON:ID_FIRMY = ", "kończy się", 16},
      {"FORMAT(KON:NAZWA, 1) = 'x'", "nieznana funkcja „FORMAT”", 1},
      {"UPPER(KON:NAZWA, 2) = 'x'", "przyjmuje 1 argument, podano 2", 1},
      {"KON:ID_FIRMY # 1", "nieznany znak „#”", 14},
      {"SQL(   )", "puste SQL()", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    try {
      TranslateFilter(c.filter, Fields);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "translated";
    } catch (const FilterError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_EQ(e.position(), c.position) << e.what();
    }
  }
}

// A filter nested deeper than statements may be is refused with the place where it got too deep.
TEST(Filter, TooDeepAFilterIsRefused) {
  std::string signs;
  for (int i = 0; i < 3000; ++i) signs += "- ";
  // The places follow from the limit of 256. The brackets start at 16, and the 257th is at 16 +
  // 256 = 272; the signs take two characters each, so the 256th is at 16 + 2 * 255 = 526. A
  // position of 0 means that the place is not checked.
  const std::pair<std::string, std::size_t> cases[] = {
      {"KON:ID_FIRMY = " + std::string(3000, '(') + "1" + std::string(3000, ')'), 272},
      {std::string(3000, '~') + "KON:ZABLOKOWANY", 256},
      {"KON:ID_FIRMY = " + signs + "1", 526},
      {"KON:ID_FIRMY = 1" + [] { std::string s; for (int i = 0; i < 3000; ++i) s += " AND NOT (KON:ID_FIRMY = 1"; return s; }(),
       0},
  };
  for (const auto& [filter, position] : cases) {
    try {
      TranslateFilter(filter, Fields);
      ADD_FAILURE() << "translated " << filter.substr(0, 40);
    } catch (const FilterError& e) {
      EXPECT_NE(std::string(e.what()).find("filtr zagnieżdżony zbyt głęboko (ponad 256 poziomów)"), std::string::npos)
          << e.what();
      if (position) {
        EXPECT_EQ(e.position(), position) << filter.substr(0, 40);
      }
    }
  }
  // A long XOR chain grows with its length, not twice over for every link.
  std::string chain = "KON:ID_FIRMY = 1";
  // With 2000 links the chain is far over 256, yet it must translate: links side by side do not
  // count as nesting.
  for (int i = 0; i < 2000; ++i) chain += " XOR KON:ID_FIRMY = 1";
  EXPECT_LT(TranslateFilter(chain, Fields).sql.size(), chain.size() * 4);
}

TEST(Bind, ScopesHideOuterBindingsUntilTheyEnd) {
  double outer = 1, inner = 2;
  BIND("x", &outer);
  {
    // A new scope starts empty: the outer x cannot be read even before the name is bound again.
    BindScope scope;
    EXPECT_FALSE(BoundValue("x"));
    // Bound as "X" but read and removed as "x": names ignore case.
    BIND("X", &inner);
    EXPECT_EQ(BoundValue("x")->toInt(), 2);
    // Removing the inner binding does not uncover the outer one; that returns only when the scope
    // ends.
    UNBIND("x");
    EXPECT_FALSE(BoundValue("x"));
  }
  EXPECT_EQ(BoundValue("x")->toInt(), 1);
  // This binding was made outside any scope, so it is removed by hand before the local variable it
  // points to disappears.
  UNBIND("x");
}

}  // namespace
}  // namespace kv::kelda
