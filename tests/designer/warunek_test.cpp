// Conditions the user types stay conditions: what is accepted and what is refused, the reason the
// definition gives no statement, and the purchase prices without the right to them.
#include <gtest/gtest.h>

#include <string>

#include "definicja_testowa.h"
#include "designer/warunek_wpisany.h"
#include "designer/zapytanie_zestawienia.h"

namespace kv {
namespace {

// Checks condition text typed by a user, first through the two functions that judge a text alone,
// then through a whole definition. PowodOdrzuceniaWarunku gives the reason for a refusal, or an
// empty text when the condition is accepted; NazywaCenyZakupu tells whether the text names
// purchase prices. The later tests put such texts into a field's condition or the manual filter
// and read the outcome from zapytanie(), where the reason also says in which of the two places the
// text stood. Every case there builds its own Definicja, so no condition carries over to the next.
TEST(WarunekWpisany, ConditionsAreAcceptedAndStatementsRefused) {
  struct Przypadek {
    const char* tekst;
    const char* powod;  // "" accepted
  } przypadki[] = {
      {"= 5", ""},
      {" like 'Przew%'", ""},
      {"= 'O''Brien; -- /* nic */'", ""},  // inside a literal everything is text
      {" in (select ID from ZAZNACZONE where UZYCIE = 120)", ""},
      {"and (art.Stan > 0 or art.Rodzaj = 'Usługa')", ""},
      {"and exists (select 1 from WIDOK_POZYCJASTANU p where p.IdArtykulu = art.IdArtykulu)", ""},
      {"and [Update] = 1", ""},  // a name in brackets is a name
      {"and art.Nazwa1 = N'Łącznik'", ""},
      {"= 'abc", "niezamknięty apostrof."},
      {"= 'abc'') or 1=1 --", "niezamknięty apostrof."},
      {"and [x = 1", "niezamknięty nawias kwadratowy."},
      {"and \"x = 1", "niezamknięty cudzysłów."},
      {"and (a = 1", "niezamknięty nawias."},
      {"= 1) or (1 = 1", "nawias zamyka nawias, którego warunek nie otworzył."},
      {"; delete from ARTYKUL", "średnik kończy polecenie."},
      {"= 1 -- reszta", "komentarz (--) jest niedozwolony."},
      {"= 1 /* reszta */", "komentarz (/*) jest niedozwolony."},
      {"= {fn user()}", "nawias klamrowy jest niedozwolony."},
      {"= 1 union select NAZWA from UZYTKOWNIK", "słowo „union” jest niedozwolone."},
      {"in (select 1 union all select 2)", "słowo „union” jest niedozwolone."},
      {"= 1 DELETE ARTYKUL", "słowo „DELETE” jest niedozwolone."},
      {"= 1 waitfor delay '0:0:10'", "słowo „waitfor” jest niedozwolone."},
      {"in (select * from openrowset('SQLNCLI', 'x', 'y'))", "słowo „openrowset” jest niedozwolone."},
      {"= 1 exec('x')", "słowo „exec” jest niedozwolone."},
      {"= (select 1 into T)", "słowo „into” jest niedozwolone."},
      {"= dbo.xp_cmdshell('dir')", "wywołanie procedury „xp_cmdshell” jest niedozwolone."},
      {"= [sp_who]", "wywołanie procedury „sp_who” jest niedozwolone."},
      {"= 1 or exists select 1", "„select” może stać tylko w nawiasach (podzapytanie)."},
  };
  // Reasons are compared whole, and a refused word is quoted in the case it was typed: „DELETE”
  // but „union”. Counting parentheses would not be enough: "= 1) or (1 = 1" has one of each, yet
  // its first one closes at depth zero. In "= 'abc'') or 1=1 --" the doubled apostrophe keeps the
  // literal open, so the apostrophe is reported and not the parenthesis or the comment.
  for (const auto& p : przypadki) EXPECT_EQ(PowodOdrzuceniaWarunku(p.tekst), p.powod) << p.tekst;
}

// The qualifier matters as well as the column: CenaNetto counts under pd but not under poz. Letter
// case, brackets and blanks around the dot make no difference.
TEST(WarunekWpisany, PurchasePricesByTheirNames) {
  struct Przypadek {
    const char* tekst;
    bool zakup;
  } przypadki[] = {
      {"and poz.ZyskNetto > 0", true},
      {"and art.cenanettozakupu > 1", true},
      {"and [poz].[WartoscZakupuNetto] > 0", true},
      {"and pd . CenaNetto > 1", true},
      {"and art.Stan in (select ID_ARTYKULU from HIST_MAG_POM_POZ)", true},
      {"and x in (select CENA_ZAKUPU_NETTO from ARTYKUL)", true},
      {"and poz.CenaNetto > 1", false},  // a sale price
      {"and poz.WartoscNetto > 1", false},
      {"and art.Nazwa1 = 'ZyskNetto'", false},  // a text, not a name
  };
  for (const auto& p : przypadki) EXPECT_EQ(NazywaCenyZakupu(p.tekst), p.zakup) << p.tekst;
}

// A definition of one field, the quantity "Ilość".
struct Definicja : testy::Definicja {
  // The base's pole(p) adds the field; the using-declaration below keeps it visible beside the
  // overload without arguments, which would otherwise hide it.
  Definicja() {
    PoleZestawienia p = testy::P("poz.Ilosc", "dec");
    p.NAZWAPOLA = "Ilość";
    pole(p);
  }
  // Fetches the first entry into the queue's buffer and returns that buffer, so a change made
  // through the reference is not in the queue until zapytanie() puts it back.
  PoleZestawienia& pole() {
    q.Get(1);
    return q.Buffer();
  }
  using testy::Definicja::pole;
  ZapytanieZestawienia zapytanie() {
    // Without this the statement would be built from the entry as it was before the test's edits.
    q.Put();
    return testy::Definicja::zapytanie();
  }
};

TEST(WarunekWpisany, ADefinitionWithATypedStatementGivesNoStatementAndTheReason) {
  {
    Definicja d;
    d.pole().FILTR = "= 'abc";
    auto z = d.zapytanie();
    EXPECT_EQ(z.sql, "");
    EXPECT_EQ(z.powod, "Warunek pola „Ilość” nie jest poprawnym warunkiem SQL: niezamknięty apostrof.");
  }
  {
    Definicja d;
    PoleZestawienia& pole = d.pole();
    pole.FILTR = "> 0";
    // FILTR is valid by itself, so the refusal comes from the alternative; the reason names the
    // field but not which of its conditions failed.
    pole.OR2 = "> 0) or (1=1";
    auto z = d.zapytanie();
    EXPECT_EQ(z.powod, "Warunek pola „Ilość” nie jest poprawnym warunkiem SQL: nawias zamyka nawias, którego warunek nie "
                       "otworzył.");
  }
  {
    // an alternative without a condition never reaches the statement
    Definicja d;
    d.pole().OR1 = "; drop table ARTYKUL";
    EXPECT_EQ(d.zapytanie().powod, "");
  }
  {
    Definicja d;
    d.o.FILTR_RECZNY = "; delete from ARTYKUL";
    auto z = d.zapytanie();
    EXPECT_EQ(z.sql, "");
    EXPECT_EQ(z.powod, "Dodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: średnik kończy polecenie.");
  }
  {
    // backquotes are apostrophes before the check
    Definicja d;
    d.o.FILTR_RECZNY = "and art.Nazwa1 = `abc";
    EXPECT_EQ(d.zapytanie().powod, "Dodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: niezamknięty apostrof.");
  }
}

TEST(WarunekWpisany, PurchasePricesInTypedTextNeedTheRight) {
  // Both are captured by reference, so setting prawo between calls changes the answer the next
  // definition gets.
  int pytania = 0;
  bool prawo = false;
  auto z = [&](const char* warunek, const char* filtr) {
    Definicja d;
    d.k.cenyZakupu = [&] {
      ++pytania;
      return prawo;
    };
    d.pole().FILTR = warunek;
    d.o.FILTR_RECZNY = filtr;
    return d.zapytanie();
  };
  EXPECT_EQ(z("> 0", "and poz.ZyskNetto > 0").powod,
            "Dodatkowy filtr ręczny odwołuje się do cen zakupu, do których nie masz uprawnień.");
  // The subquery selects an identifier and no price column, and is still refused.
  EXPECT_EQ(z(" in (select p.IdPozycjiRozchodowej from WIDOK_POZYCJADOSTAWY p)", "").powod,
            "Warunek pola „Ilość” odwołuje się do cen zakupu, do których nie masz uprawnień.");
  // Text that names no purchase price does not ask for the right.
  pytania = 0;
  // The count is reset first because the refused cases above may have raised it.
  EXPECT_EQ(z("> 0", "and art.Stan > 0").powod, "");
  EXPECT_EQ(pytania, 0);
  prawo = true;
  auto dozwolone = z("> 0", "and poz.ZyskNetto > 0");
  EXPECT_EQ(dozwolone.powod, "");
  // The accepted filter must also reach the statement's text, not just pass without a reason.
  EXPECT_NE(dozwolone.sql.find("poz.ZyskNetto > 0"), std::string::npos);
}

}  // namespace
}  // namespace kv
