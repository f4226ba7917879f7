// The field choice's model on the demo catalogue: which fields a group offers (the right to
// purchase prices, the user's classifier fields in the placeholders' places, fields already chosen,
// captions and masks cut), the actions with their limits, and the definition it gives back. Every
// test runs in a transaction rolled back at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designer/katalog_pol.h"
#include "designer/wybor_pol.h"
#include "definicja_testowa.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"
#include "support/demo_database.h"

namespace kv {
namespace {

class WyborPolTest : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    Db().begin();
  }
  void TearDown() override {
    Db().rollback();
    DemoDatabase::TearDown();
  }

  static PoleKlasyfikatora K(const char* grupa, const char* kod, const char* nazwa, const char* maska,
                             const char* typ) {
    PoleKlasyfikatora k;
    k.TABELA = grupa;
    k.KOD = kod;
    k.NAZWA = nazwa;
    k.MASKA = maska;
    k.TYP_DANYCH = typ;
    return k;
  }
  // A queue of the entries given.
  template <class E>
  static Queue<E> Kolejka(const std::vector<E>& wpisy) {
    Queue<E> q;
    for (const auto& e : wpisy) {
      q.Buffer() = e;
      q.Add();
    }
    return q;
  }
  // The available field of that caption, or nullptr.
  static const PoleZestawienia* Dostepne(const WyborPol& w, std::string_view nazwa) {
    for (const auto& p : w.Dostepne())
      if (p.NAZWAPOLA.clip() == nazwa) return &p;
    return nullptr;
  }
  static std::vector<std::string> Nazwy(const PolaZestawienia& pola) {
    std::vector<std::string> out;
    for (const auto& p : pola) out.push_back(p.NAZWAPOLA.clip());
    return out;
  }
  static PoleZestawienia Katalogu(const char* grupa, const char* kod) {
    auto p = PoleKatalogu(Db(), grupa, kod);
    EXPECT_TRUE(p) << kod;
    return p.value_or(PoleZestawienia{});
  }
};

// What a group offers, case by case: the field asked about is there (with its expression, type,
// mask and alignment) or not.
TEST_F(WyborPolTest, WhatAGroupOffers) {
  const auto producent = K("Artykuł", "ART.POLE1", "Producent", "s40", "tekst");
  const auto gwarancja = K("Artykuł", "ART.POLE2", "Okres gwarancji", "n4", "liczba całkowita");
  const auto partia = K("Pozycja dokumentu magazynowego", "PD_POZ.POLE1", "Partia", "s20", "tekst");
  const auto waga = K("Pozycja dokumentu magazynowego", "PD_POZ.POLE2", "Waga", "n-12`3", "liczba");
  const auto ziemia = K("Pozycja dokumentu magazynowego", "PD_POZ.POLE3", "Data ważności", "d17", "data");
  // Looked up under the catalogue's own group name, a position's field is not found.
  const auto zlaGrupa = K("Pozycja dokumentu", "PD_POZ.POLE4", "Zła grupa", "s10", "tekst");
  struct Case {
    const char* co;
    const char* grupa;
    bool cenyZakupu;
    std::vector<PoleKlasyfikatora> klasyfikatory;
    std::vector<PoleZestawienia> wybrane;
    const char* nazwa;
    bool jest;
    const char *wyrazenie = "", *typ = "", *maska = "";
    std::uint8_t wyrownanie = 0;
  };
  const PoleZestawienia nazwaKontrahenta = Katalogu("Kontrahent", "kon.Nazwa");
  const std::vector<Case> cases = {
      {"purchase price with the right", "Artykuł", true, {}, {}, "Cena zakupu netto", true, "art.CenaNettoZakupu", "dec",
       "n-14_`2", 2},
      {"purchase price without the right", "Artykuł", false, {}, {}, "Cena zakupu brutto", false},
      {"a sale price without the right", "Artykuł", false, {}, {}, "Cena sprzedaży netto", true,
       "art.CenaNettoSprzedazyDomyslna", "dec", "n-14_`2", 2},
      {"a placeholder without a field", "Artykuł", true, {producent}, {}, "Pole dodatkowe 2", false},
      {"a placeholder with a field", "Artykuł", true, {producent}, {}, "Producent", true, "art.Pole1", "tekst", "s40", 0},
      {"a whole number", "Artykuł", true, {gwarancja}, {}, "Okres gwarancji", true, "art.Pole2", "int", "n4", 2},
      {"a position's field", "Pozycja dokumentu", true, {partia}, {}, "Partia", true, "pd_poz.Partia", "tekst", "s20", 0},
      {"a position's number", "Pozycja dokumentu", true, {waga}, {}, "Waga", true, "pd_poz.Waga", "dec", "n-12`3", 2},
      {"a name that is no plain column", "Pozycja dokumentu", true, {ziemia}, {}, "Data ważności", true,
       "pd_poz.[Data ważności]", "data", "d17", 2},
      {"a position's field under the catalogue's group", "Pozycja dokumentu", true, {zlaGrupa}, {}, "Zła grupa", false},
      {"a field of a group not selected", "Artykuł", true, {partia}, {}, "Partia", false},
      {"no classifiers: no placeholders", "Kontrahent", true, {}, {}, "Pole dodatkowe 1", false},
      {"chosen in this group", "Kontrahent", true, {}, {nazwaKontrahenta}, "Nazwa kontrahenta", false},
      {"chosen in another group", "Artykuł", true, {}, {nazwaKontrahenta}, "Nazwa artykułu", true, "art.Nazwa1", "char",
       "s40", 0},
      {"chosen by its expression", "Kontrahent", true, {},
       {testy::P("inny", "char", "kon.Nip  ")}, "NIP", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.co);
    WyborPol w(Db(), c.cenyZakupu, Kolejka(c.klasyfikatory));
    w.Wczytaj(Kolejka(c.wybrane));
    w.WybierzGrupe(c.grupa);
    const PoleZestawienia* p = Dostepne(w, c.nazwa);
    ASSERT_EQ(p != nullptr, c.jest);
    if (!p) continue;
    EXPECT_EQ(p->NAZWAPOLA_VIEW.clip(), c.wyrazenie);
    EXPECT_EQ(p->TYPDANYCH.clip(), c.typ);
    EXPECT_EQ(p->MASKA.clip(), c.maska);
    EXPECT_EQ(p->WYROWNANIE, c.wyrownanie);
    EXPECT_EQ(p->TABELA.clip(), c.grupa);
  }
}

// Captions come cut to 49 characters and masks to 19, and the list is in the Polish order of its
// captions, whatever the catalogue's order.
TEST_F(WyborPolTest, CaptionsAndMasksCutAndSortedInPolishOrder) {
  const std::string dluga(60, 'x');
  Db().execute("delete from POLEKREATORA where GRUPA = 'Magazyn'");
  struct Wiersz {
    std::string kod, nazwa, maska;
  };
  const std::vector<Wiersz> wiersze = {
      {"mag.A", "Dach", "s10"}, {"mag.B", "Ćma", "s10"}, {"mag.C", "Cuma", "s10"},
      {"mag.D", "Żuraw " + dluga, "n-19_`2~ złotych polskich~"}};
  long long pozycja = 0;
  for (const auto& w : wiersze)
    Db().execute(
        "insert into POLEKREATORA (GRUPA, KOD, NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, SZEROKOSC, MASKA, "
        "PODLEGA_WARUNKOM, POZYCJA) values ('Magazyn', ?, ?, ?, 'char', 10, ?, 1, ?)",
        {w.kod, w.nazwa, w.kod, w.maska, ++pozycja});
  WyborPol w(Db(), true, {});
  w.WybierzGrupe("Magazyn");
  const std::string cut = "Żuraw " + std::string(43, 'x');
  EXPECT_EQ(Nazwy(w.Dostepne()), (std::vector<std::string>{"Cuma", "Ćma", "Dach", cut}));
  EXPECT_EQ(w.Dostepne().At(4).MASKA.clip(), "n-19_`2~ złotych po");
}

// The active classifier fields of the groups the designer knows, with their codes, in order; none
// when they cannot be read.
TEST_F(WyborPolTest, ClassifierFieldsOfTheDatabase) {
  PolaKlasyfikatorow k = WczytajPolaKlasyfikatorow();
  std::vector<std::string> kody;
  for (const auto& p : k) kody.push_back(p.TABELA.clip() + " " + p.KOD.clip() + " " + p.NAZWA.clip());
  EXPECT_EQ(kody, (std::vector<std::string>{
                      "Artykuł ART.POLE1 Producent",
                      "Artykuł ART.POLE2 Okres gwarancji (miesiące)",
                      "Dokument handlowy DH.POLE1 Numer umowy",
                      "Dokument handlowy DH.POLE2 Osoba kontaktowa",
                      "Dokument handlowy DH.POLE4 Miejsce dostawy",
                      "Dokument magazynowy DM.POLE1 Numer rejestracyjny pojazdu",
                      "Dokument magazynowy DM.POLE2 Kierowca",
                      "Kontrahent KON.POLE1 Opiekun handlowy",
                      "Kontrahent KON.POLE2 Region",
                      "Pozycja dokumentu magazynowego PD_POZ.POLE1 Partia",
                      "Pozycja dokumentu magazynowego PD_POZ.POLE2 Waga",
                  }));
  Db().execute("drop table KLASYFIKATOR_POLE");
  EXPECT_EQ(WczytajPolaKlasyfikatorow().Records(), 0u);
  // The catalogue is still offered, without its placeholders.
  WyborPol w(Db(), true, {});
  w.WybierzGrupe("Artykuł");
  EXPECT_TRUE(Dostepne(w, "Nazwa artykułu"));
  EXPECT_FALSE(Dostepne(w, "Pole dodatkowe 1"));
}

// Adding takes the field off the available list with nothing of its own; removing offers it again
// in its group only; adding all of a group appends its fields in the order shown.
TEST_F(WyborPolTest, AddAndRemove) {
  WyborPol w(Db(), true, WczytajPolaKlasyfikatorow());
  w.WybierzGrupe("Kontrahent");
  const std::size_t kontrahenta = w.Dostepne().Records();
  ASSERT_GT(kontrahenta, 2u);
  ASSERT_TRUE(Dostepne(w, "Region"));
  const std::string pierwszy = w.Dostepne().At(1).NAZWAPOLA.clip();
  EXPECT_EQ(w.Dodaj(1), "");
  ASSERT_EQ(w.Wybrane().Records(), 1u);
  const PoleZestawienia& p = w.Wybrane().At(1);
  EXPECT_EQ(p.NAZWAPOLA.clip(), pierwszy);
  EXPECT_EQ(p.TABELA.clip(), "Kontrahent");
  EXPECT_EQ(p.SORTOWANIE, 0);
  EXPECT_EQ(p.TOTAL, 0);
  EXPECT_TRUE(p.FILTR.empty());
  EXPECT_TRUE(p.FONT_NAZWA.empty());
  EXPECT_EQ(p.FONT_ROZMIAR, 0);
  EXPECT_EQ(w.Dostepne().Records(), kontrahenta - 1);
  EXPECT_FALSE(Dostepne(w, pierwszy));
  EXPECT_EQ(w.Dodaj(99), "");  // no such entry: nothing
  EXPECT_EQ(w.Wybrane().Records(), 1u);

  // Removed while another group is shown: offered again when its own group is chosen.
  w.WybierzGrupe("Dokument magazynowy");
  ASSERT_EQ(w.DodajWszystkie(), "");
  EXPECT_EQ(w.Dostepne().Records(), 0u);
  EXPECT_EQ(Nazwy(w.Wybrane()),
            (std::vector<std::string>{pierwszy, "Data dokumentu magazynowego", "Kierowca", "Numer dokumentu magazynowego",
                                      "Numer rejestracyjny pojazdu", "Rodzaj dokumentu magazynowego"}));
  EXPECT_EQ(w.Wybrane().At(2).WYROWNANIE, 2);  // a date
  EXPECT_EQ(w.Wybrane().At(3).WYROWNANIE, 0);
  w.Usun(1);
  EXPECT_EQ(w.Wybrane().Records(), 5u);
  EXPECT_EQ(w.Dostepne().Records(), 0u);
  w.WybierzGrupe("Kontrahent");
  EXPECT_EQ(w.Dostepne().Records(), kontrahenta);
  w.Usun(7);  // no such entry
  EXPECT_EQ(w.Wybrane().Records(), 5u);
  w.UsunWszystkie();
  EXPECT_EQ(w.Wybrane().Records(), 0u);
  EXPECT_EQ(w.Dostepne().Records(), kontrahenta);
}

// The moves and where they stop.
TEST_F(WyborPolTest, MovesUpAndDown) {
  struct Case {
    bool wGore;
    std::size_t z, na;
    std::vector<std::string> kolejnosc;
  };
  const std::vector<Case> cases = {
      {true, 2, 1, {"b", "a", "c"}}, {true, 1, 1, {"a", "b", "c"}}, {true, 3, 2, {"a", "c", "b"}},
      {false, 1, 2, {"b", "a", "c"}}, {false, 3, 3, {"a", "b", "c"}}, {false, 2, 3, {"a", "c", "b"}},
      {true, 0, 0, {"a", "b", "c"}}, {false, 9, 9, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.wGore ? "up from " : "down from ") + std::to_string(c.z));
    WyborPol w(Db(), true, {});
    w.Wczytaj(Kolejka(std::vector{testy::P("a"), testy::P("b"), testy::P("c")}));
    EXPECT_EQ(c.wGore ? w.WGore(c.z) : w.WDol(c.z), c.na);
    EXPECT_EQ(Nazwy(w.Wybrane()), c.kolejnosc);
  }
}

// A statement holds 50 fields: adding stops there with the reason, adding all stops at the 50th.
TEST_F(WyborPolTest, FiftyFieldsAtMost) {
  PolaZestawienia pola;
  for (int i = 1; i <= 48; ++i) {
    pola.Buffer() = testy::P("x.Pole" + std::to_string(i));
    pola.Add();
  }
  WyborPol w(Db(), true, {});
  w.Wczytaj(pola);
  w.WybierzGrupe("Dokument magazynowy");
  ASSERT_EQ(w.Dostepne().Records(), 3u);
  EXPECT_EQ(w.DodajWszystkie(), std::string(kZaDuzoPol));
  EXPECT_EQ(w.Wybrane().Records(), 50u);
  EXPECT_EQ(w.Dostepne().Records(), 1u);
  EXPECT_EQ(w.Dodaj(1), "Zestawienie może mieć najwyżej 50 pól.");
  EXPECT_EQ(w.Wybrane().Records(), 50u);
  EXPECT_EQ(w.Dostepne().Records(), 1u);
  w.Usun(50);
  EXPECT_EQ(w.Dodaj(1), "");
  EXPECT_EQ(w.Wybrane().Records(), 50u);
}

// Confirmed without a change the definition's fields come back as they were, each with its own
// font, in places 1..n; a newly added field has no font.
TEST_F(WyborPolTest, ConfirmingGivesTheFieldsBackWithTheirFonts) {
  PoleZestawienia a = Katalogu("Artykuł", "art.Nazwa1");
  a.SORTOWANIE = 2;
  a.FILTR = " like  'A%'";
  a.OR1 = "= 'B'";
  a.NAZWAPOLA = "Towar";
  a.SZEROKOSCKOLUMNY = 99;
  a.FONT_NAZWA = "Tahoma";
  a.FONT_ROZMIAR = 9;
  PoleZestawienia b = Katalogu("Pozycja dokumentu", "poz.MarzaNaPozycji");
  b.TOTAL = kSumaWskaznika;
  b.MASKA = "n-8`1";
  PoleZestawienia c = Katalogu("Magazyn", "mag.Nazwa");
  c.FONT_NAZWA = "Arial";
  c.FONT_ROZMIAR = 12;
  PolaZestawienia q1 = Kolejka(std::vector{a, b, c});
  WyborPol w(Db(), true, {});
  w.Wczytaj(q1);
  PolaZestawienia wynik;
  w.Zatwierdz(wynik);
  ASSERT_EQ(wynik.Records(), 3u);
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    PoleZestawienia oczekiwane = q1.At(i);
    oczekiwane.KOLEJNOSC = static_cast<std::int32_t>(i);
    oczekiwane.IKONA = IkonaPola(oczekiwane);
    const PoleZestawienia& p = wynik.At(i);
    EXPECT_EQ(p.NAZWAPOLA, oczekiwane.NAZWAPOLA);
    EXPECT_EQ(p.NAZWAPOLA_VIEW, oczekiwane.NAZWAPOLA_VIEW);
    EXPECT_EQ(p.KOD, oczekiwane.KOD);
    EXPECT_EQ(p.TABELA, oczekiwane.TABELA);
    EXPECT_EQ(p.SZEROKOSCKOLUMNY, oczekiwane.SZEROKOSCKOLUMNY);
    EXPECT_EQ(p.MASKA, oczekiwane.MASKA);
    EXPECT_EQ(p.SORTOWANIE, oczekiwane.SORTOWANIE);
    EXPECT_EQ(p.TOTAL, oczekiwane.TOTAL);
    EXPECT_EQ(p.FILTR, oczekiwane.FILTR);
    EXPECT_EQ(p.OR1, oczekiwane.OR1);
    EXPECT_EQ(p.OR2, oczekiwane.OR2);
    EXPECT_EQ(p.PODLEGA_WARUNKOM, oczekiwane.PODLEGA_WARUNKOM);
    EXPECT_EQ(p.WYROWNANIE, oczekiwane.WYROWNANIE);
    EXPECT_EQ(p.FONT_NAZWA, oczekiwane.FONT_NAZWA);
    EXPECT_EQ(p.FONT_ROZMIAR, oczekiwane.FONT_ROZMIAR);
    EXPECT_EQ(p.KOLEJNOSC, oczekiwane.KOLEJNOSC);
    EXPECT_EQ(p.IKONA, oczekiwane.IKONA);
  }
  // Moved and with a new field: each keeps its own font, the new one has none.
  w.WGore(3);
  w.WybierzGrupe("Kontrahent");
  w.Dodaj(1);
  w.Zatwierdz(wynik);
  ASSERT_EQ(wynik.Records(), 4u);
  EXPECT_EQ(wynik.At(2).FONT_NAZWA.clip(), "Arial");
  EXPECT_EQ(wynik.At(3).FONT_NAZWA.clip(), "");
  EXPECT_EQ(wynik.At(1).FONT_NAZWA.clip(), "Tahoma");
  EXPECT_EQ(wynik.At(4).FONT_NAZWA.clip(), "");
  EXPECT_EQ(wynik.At(4).FONT_ROZMIAR, 0);
  EXPECT_EQ(wynik.At(4).KOLEJNOSC, 4);
}

// A classifier field chosen in the field choice gives its values in the statement's rows.
TEST_F(WyborPolTest, AChosenClassifierFieldRuns) {
  WyborPol w(Db(), true, WczytajPolaKlasyfikatorow());
  w.WybierzGrupe("Artykuł");
  for (const char* nazwa : {"Nazwa artykułu", "Producent"}) {
    const auto& d = w.Dostepne();
    const auto it = std::find_if(d.begin(), d.end(), [&](const PoleZestawienia& p) { return p.NAZWAPOLA.clip() == nazwa; });
    ASSERT_NE(it, d.end()) << nazwa;
    ASSERT_EQ(w.Dodaj(static_cast<std::size_t>(it - d.begin()) + 1), "");
  }
  w.WybierzGrupe("Pozycja dokumentu");
  for (const char* nazwa : {"Partia", "Waga"}) {
    const auto& d = w.Dostepne();
    const auto it = std::find_if(d.begin(), d.end(), [&](const PoleZestawienia& p) { return p.NAZWAPOLA.clip() == nazwa; });
    ASSERT_NE(it, d.end()) << nazwa;
    ASSERT_EQ(w.Dodaj(static_cast<std::size_t>(it - d.begin()) + 1), "");
  }
  testy::Definicja def;
  def.o.USUWAJPUSTENAGLOWKI = 1;
  w.Zatwierdz(def.q);
  const std::string sql = def.sql();
  ASSERT_NE(sql.find("pd_poz.Partia"), std::string::npos) << sql;
  sulrun::ESQL2ODCZYT(sql);
  ASSERT_EQ(ERRORCODE(), 0) << FILEERROR() << "\n" << sql;
  auto& vax2 = kelda::ResultFileOf(kelda::ResultFileId::VAX2);
  int wiersze = 0, zPartia = 0, zProducentem = 0;
  while (vax2.Next() == 0) {
    ++wiersze;
    zProducentem += !vax2.Field(2)->clip().empty();
    zPartia += vax2.Field(3)->clip().rfind("P/2024/", 0) == 0;
  }
  sulrun::CLOSESQL2();
  EXPECT_GT(wiersze, 0);
  EXPECT_GT(zPartia, 0);
  EXPECT_GT(zProducentem, 0);
}

}  // namespace
}  // namespace kv
