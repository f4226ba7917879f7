// The balance family's toolkit without a database: the period of a run and its text, the named
// periods, the payer filter's scan and widening, the opening-balance rewrite with its header dates,
// the warehouse of a filter, the name slicer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {
namespace {

// Today is passed to the tested functions as an argument, so the results do not depend on the
// clock. As the last day of June it is also the end of its own month, while the current year,
// running to 31 December, has to be lowered to it. Its day number is 81634, 121 days after the
// 81513 that the filter texts below use for 1 March 2024.
const DayNumber kDzis = DateToDay(2024, 6, 30);

DayNumber D(int y, int m, int d) { return DateToDay(y, m, d); }

ParametrySaldaRozliczen ZWariantu(const char* nazwa, DayNumber od, DayNumber doDnia) {
  ParametrySaldaRozliczen p;
  // With this flag at 1 the name and dates set here decide the period; with 0 the session's period
  // is used instead.
  p.CZY_ZAKRES_DAT = 1;
  p.ZAKRES_DAT = nazwa;
  p.ZAKRES_DAT_OD = od;
  p.ZAKRES_DAT_DO = doDnia;
  return p;
}

// Clears only the flag on its own copy and leaves the name and dates filled in, so a case can show
// that they are ignored.
ParametrySaldaRozliczen BezWlasnegoOkresu(ParametrySaldaRozliczen p) {
  p.CZY_ZAKRES_DAT = 0;
  return p;
}

// Each row runs one variant and one session through UstalOkresSalda and then turns the result into
// text with OpisOkresu. Rows with a variant period leave the session empty, and session rows use
// default parameters, except for the last one, which fills both to show which wins.
TEST(OkresSalda, ThePeriodOfTheVariantOrOfTheSessionAndItsText) {
  struct Przypadek {
    const char* co;
    ParametrySaldaRozliczen par;
    // Holds a text, a start and an end. An end of 0 here means the period is open and becomes
    // today, even for pełny zakres, whereas a variant's pełny zakres keeps its stored 0.
    OkresSesji sesja;
    // A month or quarter takes only the year from the stored start: marzec with a start of
    // 01.07.2015 gives 01.03.2015 to 31.03.2015, and with no start the year is today's. The
    // bieżący and ostatni names ignore the stored pair, which is why those rows pass 1 and 2. An
    // end after today is lowered, so 30.09.2024 becomes 30.06.2024.
    DayNumber od, doDnia;
    // Months and quarters get their year appended, and dowolny zakres shows its dates, or the text
    // in brackets when the session's name carries one. For starsze niż the number is today minus
    // the end: an end of kDzis - 60 reads as 60 dni.
    std::string opis;
  } przypadki[] = {
      {"pełny zakres: the stored dates", ZWariantu("pełny zakres", 0, 0), {}, 0, 0, "pełny zakres"},
      {"marzec of the start's year", ZWariantu("marzec", D(2015, 7, 1), D(2015, 7, 2)), {}, D(2015, 3, 1),
       D(2015, 3, 31), "marzec 2015 roku"},
      {"a month without a start: this year", ZWariantu("luty", 0, 0), {}, D(2024, 2, 1), D(2024, 2, 29),
       "luty 2024 roku"},
      {"a quarter", ZWariantu("4 kwartał", D(2023, 1, 5), 0), {}, D(2023, 10, 1), D(2023, 12, 31),
       "4 kwartał 2023 roku"},
      {"bieżący dzień", ZWariantu("bieżący dzień", 1, 2), {}, kDzis, kDzis, "bieżący dzień"},
      {"ostatni tydzień", ZWariantu("ostatni tydzień", 1, 2), {}, kDzis - 6, kDzis, "ostatni tydzień"},
      {"bieżący miesiąc", ZWariantu("bieżący miesiąc", 1, 2), {}, D(2024, 6, 1), kDzis, "bieżący miesiąc"},
      {"bieżący rok, lowered to today", ZWariantu("bieżący rok", 1, 2), {}, D(2024, 1, 1), kDzis, "bieżący rok"},
      {"starsze niż: the age before the lowering", ZWariantu("starsze niż", 0, kDzis - 60), {}, 0, kDzis - 60,
       "starsze niż 60 dni"},
      {"dowolny zakres without a text: the dates", ZWariantu("dowolny zakres", D(2023, 12, 1), D(2024, 1, 31)), {},
       D(2023, 12, 1), D(2024, 1, 31), "01.12.2023 - 31.01.2024"},
      {"a future end lowered to today", ZWariantu("dowolny zakres", D(2024, 6, 1), D(2024, 9, 30)), {}, D(2024, 6, 1),
       kDzis, "01.06.2024 - 30.06.2024"},
      {"an unknown name keeps the stored dates", ZWariantu("okres płacowy", D(2024, 2, 3), D(2024, 2, 9)), {},
       D(2024, 2, 3), D(2024, 2, 9), "okres płacowy"},
      {"letter case and blanks of a name do not count", ZWariantu("  MARZEC ", D(2022, 1, 1), 0), {}, D(2022, 3, 1),
       D(2022, 3, 31), "MARZEC 2022 roku"},
      {"the session's period", {}, {"01.03.2024 - 31.03.2024", D(2024, 3, 1), D(2024, 3, 31)}, D(2024, 3, 1),
       D(2024, 3, 31), "01.03.2024 - 31.03.2024"},
      {"the session's dowolny zakres with its text", {}, {"dowolny zakres (od 01.03.2024)", D(2024, 3, 1), 0},
       D(2024, 3, 1), kDzis, "od 01.03.2024"},
      {"the session's period without an end runs to today", {}, {"od marca", D(2024, 3, 1), 0}, D(2024, 3, 1), kDzis,
       "od marca"},
      {"the session's name holding starsze niż", {}, {"Starsze niż 90 dni", 0, kDzis - 90}, 0, kDzis - 90,
       "starsze niż 90 dni"},
      {"the variant's period is not its own: the session's", BezWlasnegoOkresu(ZWariantu("marzec", 0, 0)),
       {"pełny zakres", 0, 0}, 0, kDzis, "pełny zakres"},
  };
  for (const auto& p : przypadki) {
    const OkresSalda o = UstalOkresSalda(p.par, p.sesja, kDzis);
    EXPECT_EQ(o.od, p.od) << p.co;
    EXPECT_EQ(o.doDnia, p.doDnia) << p.co;
    EXPECT_EQ(OpisOkresu(o), p.opis) << p.co;
  }
}

TEST(OkresSalda, APeriodEndingBeforeItsStartIsRefused) {
  // The check returns a message for a refused period and an empty text for an accepted one.
  EXPECT_EQ(SprawdzOkresSalda(UstalOkresSalda(ZWariantu("dowolny zakres", D(2024, 3, 2), D(2024, 3, 1)), {}, kDzis)),
            kDataOdPoDacieDo);
  // Equal dates make a valid period of one day; only an end before the start is refused.
  EXPECT_EQ(SprawdzOkresSalda(UstalOkresSalda(ZWariantu("dowolny zakres", D(2024, 3, 1), D(2024, 3, 1)), {}, kDzis)), "");
  // The full range has no dates to compare.
  EXPECT_EQ(SprawdzOkresSalda(UstalOkresSalda(ZWariantu("pełny zakres", 5, 1), {}, kDzis)), "");
}

TEST(OkresSalda, TheNamedPeriodsAndAYearMovedIntoAnother) {
  ASSERT_EQ(NazwyZakresow().size(), 23u);
  EXPECT_EQ(NazwyZakresow().front(), "pełny zakres");
  EXPECT_EQ(NazwyZakresow().back(), "starsze niż");
  // These names have no calendar bounds of their own, so the result is empty, and UstalOkresSalda
  // then keeps the variant's stored dates. An unknown name is treated the same way, not as an
  // error.
  for (const char* n : {"pełny zakres", "dowolny zakres", "starsze niż", "nieznany"})
    EXPECT_FALSE(DatyZakresu(n, 2024, kDzis)) << n;
  EXPECT_EQ(DatyZakresu("grudzień", 2023, kDzis), (Zakres{D(2023, 12, 1), D(2023, 12, 31)}));
  // The quarter ends on 30.09.2024 although today is 30.06.2024: lowering an end to today belongs
  // to UstalOkresSalda, not to this function.
  EXPECT_EQ(DatyZakresu("3 kwartał", 2024, kDzis), (Zakres{D(2024, 7, 1), D(2024, 9, 30)}));
  // 29 February into a common year is the 28th; day 0 stays 0.
  EXPECT_EQ(DzienWRoku(D(2024, 2, 29), 2023), D(2023, 2, 28));
  EXPECT_EQ(DzienWRoku(D(2024, 2, 29), 2028), D(2028, 2, 29));
  EXPECT_EQ(DzienWRoku(D(2016, 2, 10), 2014), D(2014, 2, 10));
  EXPECT_EQ(DzienWRoku(0, 2014), 0);
}

// Conditions on the company, the payer, the issue date and payer type 'k' leave the filter as it
// is; another field of alias A, or another payer type, asks for widening. Names are compared
// whole, so ID_FIRMY2 does not pass as ID_FIRMY, and letter case and blanks around the equals sign
// do not matter.
TEST(FiltrSalda, WhichListFiltersWidenTheBalanceToWholeContractors) {
  struct Przypadek {
    const char* F;
    bool poszerzony;
  } przypadki[] = {
      {"A.ID_FIRMY = 1", false},
      {"A.ID_FIRMY=1 AND A.typ_platnika= 'k'", false},
      {"A.ID_FIRMY = 1 and A.TYP_PLATNIKA = 'K' and a.id_platnika = 7", false},
      {"A.ID_FIRMY = 1 and (A.DATA_WYSTAWIENIA between 81000 AND 81100)", false},
      {"A.ID_FIRMY = 1 and A.TYP_PLATNIKA = 'p'", true},
      {"A.ID_FIRMY = 1 and A.ID_MAGAZYNU = 2", true},
      {"A.ID_FIRMY = 1 and A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=1)", true},
      {"A.ID_FIRMY = 1 and A.ID_FIRMY2 = 3", true},
      // Quoted texts and names ending in "a." are no fields of the alias.
      {"A.ID_FIRMY = 1 and A.ID_PLATNIKA in (select id from x where nazwa = 'Firma A.NUMER')", false},
      {"A.ID_FIRMY = 1 and b.ID_MAGAZYNU = 2 and DATA.X = 1", false},
  };
  for (const auto& p : przypadki) EXPECT_EQ(FiltrWymagaPoszerzenia(p.F), p.poszerzony) << p.F;
}

TEST(FiltrSalda, TheWidenedFilterKeepsContractorsOnly) {
  OkresSalda okres{"marzec", D(2024, 3, 1), D(2024, 3, 31)};
  EXPECT_EQ(FiltrZestawien(1, okres), "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 81513 AND 81543");
  // The list filter moves into a subquery that picks payers, so a payer with one matching row
  // brings in all of its rows for the period. The brackets around it matter because AND binds
  // tighter than or: without them the payer type would restrict only the ID_MAGAZYNU = 2 branch.
  EXPECT_EQ(PoszerzonyFiltr(1, okres, "A.ID_FIRMY = 1 or A.ID_MAGAZYNU = 2"),
            "A.ID_FIRMY=1 AND A.typ_platnika= 'k' AND A.DATA_WYSTAWIENIA between 81513 AND 81543 AND A.ID_PLATNIKA IN "
            "(select distinct id_platnika from rozrachunek_v A where (A.ID_FIRMY = 1 or A.ID_MAGAZYNU = 2) and "
            "A.typ_platnika='k')");
  // Only the name changes and the March dates stay set, which shows that the name alone drops the
  // date condition.
  okres.nazwa = "pełny zakres";
  EXPECT_EQ(FiltrZestawien(1, okres), "A.ID_FIRMY=1 AND A.typ_platnika= 'k'");
}

// An opening balance covers everything up to the day before the period, so between 81513 AND 81543
// becomes between 0 AND 81512. At most two conditions are rewritten, or one under pełny zakres. A
// filter without any gets an empty range from 0 to 0 appended, since otherwise all rows would
// count as opening balance.
TEST(WarunkiSalda, DateConditionsEndTheDayBeforeTheirStartForTheOpeningBalance) {
  struct Przypadek {
    const char* co;
    std::string F;
    bool pelnyZakres;
    std::string otwarcie;
    // The opening date is the later start less one day, never below 0, and the closing date is the
    // earlier end, at most today: starts 81400 and 81500 with ends 81600 and 81700 give 81499 and
    // 81600. Under pełny zakres both conditions still count here, although only the first is
    // rewritten.
    DayNumber dataOtwarcia, dataZamkniecia;
  } przypadki[] = {
      {"no date condition", "A.ID_FIRMY=1", false, "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between 0 AND 0", 0, kDzis},
      {"one", "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between 81513 AND 81543", false,
       "A.ID_FIRMY=1 AND A.DATA_WYSTAWIENIA between 0 AND 81512", 81512, 81543},
      {"a start of 0 stays 0", "A.DATA_WYSTAWIENIA between 0 AND 81543 and A.ID_FIRMY=1", false,
       "A.DATA_WYSTAWIENIA between 0 AND 0 and A.ID_FIRMY=1", 0, 81543},
      {"two: both, the later start and the earlier end",
       "A.ID_FIRMY = 1 and (a.data_wystawienia  BETWEEN  81400 and 81600 and A.DATA_WYSTAWIENIA between 81500 AND 81700)",
       false,
       "A.ID_FIRMY = 1 and (a.data_wystawienia  BETWEEN  0 AND 81399 and A.DATA_WYSTAWIENIA between 0 AND 81499)",
       81499, 81600},
      {"two with pełny zakres: only the first", "A.DATA_WYSTAWIENIA between 81400 AND 81600 AND A.DATA_WYSTAWIENIA between 81500 AND 81700",
       true, "A.DATA_WYSTAWIENIA between 0 AND 81399 AND A.DATA_WYSTAWIENIA between 81500 AND 81700", 81499, 81600},
      {"a third stays", "A.DATA_WYSTAWIENIA between 10 AND 20 and A.DATA_WYSTAWIENIA between 11 AND 21 and "
       "A.DATA_WYSTAWIENIA between 12 AND 22", false,
       "A.DATA_WYSTAWIENIA between 0 AND 9 and A.DATA_WYSTAWIENIA between 0 AND 10 and A.DATA_WYSTAWIENIA between 12 AND 22",
       10, 20},
      {"an end after today: the closing date is today", "A.DATA_WYSTAWIENIA between 81500 AND 99999", false,
       "A.DATA_WYSTAWIENIA between 0 AND 81499", 81499, kDzis},
      {"no condition in a quoted text", "A.NUMER = 'A.DATA_WYSTAWIENIA between 1 AND 2'", false,
       "A.NUMER = 'A.DATA_WYSTAWIENIA between 1 AND 2' AND A.DATA_WYSTAWIENIA between 0 AND 0", 0, kDzis},
  };
  for (const auto& p : przypadki) {
    const WarunkiSalda w = WarunkiZFiltru(p.F, p.pelnyZakres, kDzis);
    // The turnover condition is the caller's filter unchanged; only the opening balance gets the
    // rewritten one.
    EXPECT_EQ(w.obroty, p.F) << p.co;
    EXPECT_EQ(w.bilansOtwarcia, p.otwarcie) << p.co;
    EXPECT_EQ(w.dataOtwarcia, p.dataOtwarcia) << p.co;
    EXPECT_EQ(w.dataZamkniecia, p.dataZamkniecia) << p.co;
  }
}

TEST(WarunkiSalda, TheWarehouseOfAFilterByItsNumber) {
  EXPECT_EQ(MagazynZFiltru("A.ID_FIRMY = 1 and A.ID_MAGAZYNU = 2 and (A.X = 1)"), "2");
  EXPECT_EQ(MagazynZFiltru("a.id_magazynu=13"), "13");
  EXPECT_FALSE(MagazynZFiltru("A.ID_FIRMY = 1"));
  // A list of warehouses does not name a single one, so the result is empty, just as for a filter
  // without a warehouse.
  EXPECT_FALSE(MagazynZFiltru("A.ID_MAGAZYNU in (1, 2)"));
  EXPECT_FALSE(MagazynZFiltru("A.NUMER = 'a.ID_MAGAZYNU=3'"));
}

// The width counts characters, not bytes, so the 18 characters of "Dokładnie dziesięć" fit 18
// although UTF-8 needs more bytes. A blank at a cut opens the next slice and uses up a place: "Sp.
// z o.o." has 10 characters, but with its leading blank it has 11, so at width 10 it splits into
// "Sp. z" and "o.o.".
TEST(ZawinTekst, SlicesEndAtTheLastBlankWithinTheWidthPlusOne) {
  struct Przypadek {
    std::string tekst;
    int szerokosc;
    std::vector<std::string> wycinki;
  } przypadki[] = {
      {"Krótka nazwa", 25, {"Krótka nazwa"}},
      {"Dokładnie dziesięć", 18, {"Dokładnie dziesięć"}},
      // A name of exactly the width followed by a blank is not cut inside.
      {"Abcdefghij klm", 10, {"Abcdefghij", "klm"}},
      {"Hurtownia Elektryczna Wolt-Pol Spółka", 25, {"Hurtownia Elektryczna", "Wolt-Pol Spółka"}},
      // A word longer than the width is cut hard at the width; a slice that starts at the blank a
      // cut ended on holds one character less.
      {"Przedsiębiorstwowielobranżowe Sp. z o.o.", 10, {"Przedsiębi", "orstwowiel", "obranżowe", "Sp. z", "o.o."}},
      {"Ąęółśżźćń ĄĘÓŁŚŻŹĆŃ ąę", 10, {"Ąęółśżźćń", "ĄĘÓŁŚŻŹĆŃ", "ąę"}},
      {"", 25, {""}},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> wycinki;
    std::string w;
    // The first call starts at 0; the returned value is the start of the next slice, and 0 means
    // the text is used up.
    std::int32_t start = ZawinTekst(p.tekst, p.szerokosc, 0, w);
    // An empty name gives a slice with no character to find, and substr with npos would throw, so
    // that case is mapped to an empty text.
    wycinki.push_back(std::string(w.find_first_not_of(' ') == std::string::npos ? "" : w.substr(w.find_first_not_of(' '))));
    // The limit of 20 makes a start that never returns to 0 fail the comparison instead of looping
    // forever.
    for (int i = 0; start != 0 && i < 20; ++i) {
      start = ZawinTekst(p.tekst, p.szerokosc, start, w);
      wycinki.push_back(w.substr(w.find_first_not_of(' ')));
    }
    // Blanks at the ends are layout, so they are removed before comparing with the bare words of
    // the table.
    for (auto& s : wycinki)
      while (!s.empty() && s.back() == ' ') s.pop_back();
    EXPECT_EQ(wycinki, p.wycinki) << p.tekst;
  }
}

TEST(ZawinTekst, NamesAreCleanedOfLineBreaks) {
  // A carriage return with line feed becomes one blank and trailing blanks go, while a lone line
  // feed disappears and joins the words on either side.
  EXPECT_EQ(OczyscNazwe("Hurtownia\r\nVOLT-MAX  "), "Hurtownia VOLT-MAX");
  EXPECT_EQ(OczyscNazwe("Zakład\nSowa"), "ZakładSowa");
}

}  // namespace
}  // namespace kv::salda
