// The variant editors of the VAT registers under automation: a new variant of each side and the
// keys it writes in their order, the names read again from the ids, the marked contractors saved per
// side and put back when a -1 variant opens, the warehouse browse, the three checks with their box
// and focus, the rate list, and the sales editor's id given back through KT_WARIANTY.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/variants.h"
#include "support/variant_editor_test.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;
using Klucze = std::vector<std::string>;

// The exact keys, in writing order, that saving a purchase variant must produce. The first test
// compares the whole list with the recorded writes, so a key added, dropped or moved in the editor
// fails it. The sales list below is not just longer: there FormyPlatnosci comes before StawkiVat,
// here it comes last.
const Klucze kZakup = {"ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca", "IdKontrahenta", "IdGrupy", "Magazyny",
                       "ZapytajOMagazyn", "IdMagazynu", "KOREKTY", "DrukujFormePlatnosci", "StawkiVat", "Stawki",
                       "Orientacja", "FormyPlatnosci"};
const Klucze kSprzedaz = {"ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca", "IdKontrahenta", "IdGrupy",
                          "Magazyny", "ZapytajOMagazyn", "IdMagazynu", "KOREKTY", "DokumentyFiskalizowane",
                          "NieDrukujMarzy", "NieDrukujKosztu", "DrukujFormePlatnosci", "FormyPlatnosci", "StawkiVat",
                          "Stawki", "Orientacja", "MarzaZamiastKosztu", "TrybWewnetrzne", "PlatnikKontrahent",
                          "Sortowanie", "GrupowaniePoTypie"};

// What differs between the two sides, so that one test body can run over both: the editor's
// window, its report number, the expected keys, the code of its saved marks and the texts of its
// rate example.
struct Strona {
  const char* edytor;
  double raport;
  const Klucze* klucze;
  // The UZYCIE value in ZAZNACZONE under which this side keeps its saved marks, 9120 for report 9
  // and 10120 for report 10. The contractor browse works on a separate set, 120, which both sides
  // share.
  std::int32_t kodZaznaczonych;
  const char* przyklad;
  const char* stawki;
};
const Strona kZakupy{"RejestrZakupu_War", 9, &kZakup, 9120, "Przykład: 22,7,NP,0", "22,7,NP,0"};
const Strona kSprzedaze{"RejestrSprzedazy_War", 10, &kSprzedaz, 10120, "Przykład: 23,7,NP,0", "23,7,NP,0"};

class RejestrVatWar : public kvtest::VariantEditorTest {
 protected:
  // Empties the working set 120 before the base fixture closes down, so marks ticked by one test
  // do not reach the next. The saved sets 9120 and 10120 are not cleared here.
  void TearDown() override {
    sulrun::ODZNACZALLSQL(120);
    VariantEditorTest::TearDown();
  }
  // The ids of a set of marks of the user, in order.
  static std::string Zestaw(std::int32_t kod) {
    // ID_SESJI holds the user's id here. The fixed order lets two sets be compared as plain text:
    // marks 2, 5 and 7 give "2,5,7,", and a set without marks gives an empty string.
    auto rs = Db().query("select ID from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ? order by ID",
                         {static_cast<long long>(kod), kelda::GLO.ID_UZYTKOWNIKA});
    std::string ids;
    while (rs->next()) ids += rs->text(0) + ",";
    return ids;
  }
};

TEST_F(RejestrVatWar, ANewVariantOpensWithEverythingOffAndWritesItsKeysInOrder) {
  for (const Strona& s : {kZakupy, kSprzedaze}) {
    SCOPED_TRACE(s.edytor);
    Script script;
    std::map<std::string, std::string> wartosci;
    std::map<std::string, bool> wlaczone;
    // Starts as false, the failing value, so the test cannot pass if the inspection step does not
    // run.
    bool przykladUkryty = false;
    script.OnWindow(s.edytor)
        .Inspect([&](Window& w) {
          for (const char* c : {"?PAR:DOSTAWCA", "?PAR:MAGAZYNY", "?PAR:FORMYPLATNOSCI", "?PAR:ORIENTACJA",
                                "?PAR:STAWKIVAT", "?PAR:KOREKTY"})
            wartosci[c] = w[c].GetValue().toText();
          for (const char* c : {"?WYBIERZKONTRAHENTA", "?WYBIERZGRUPE", "?WYBIERZMAGAZYN", "?PAR:STAWKI"})
            wlaczone[c] = w[c].Enabled();
          przykladUkryty = !w["?PROMPTSTAWKI"].Visible();
        })
        .Type("?NAZWAWARIANTU", "Nowy rejestr")
        .Press("?BUTTON2");
    // An id of 0 asks for a new variant. Edytuj takes the id by reference and leaves the saved one
    // in it, which the second half of the test then reuses.
    double id = 0;
    EXPECT_EQ(Edytuj(s.raport, id, "").clip(), "Nowy rejestr");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_GT(id, 0) << "the saved id comes back through KT_WARIANTY (the sales side too)";
    for (const auto& [c, v] : wartosci) EXPECT_EQ(v, "0") << c;
    // The warehouse button is enabled even though the warehouse option is still 0; the contractor
    // and group buttons and the rate entry wait for their options.
    EXPECT_EQ(wlaczone, (std::map<std::string, bool>{{"?PAR:STAWKI", false},
                                                      {"?WYBIERZGRUPE", false},
                                                      {"?WYBIERZKONTRAHENTA", false},
                                                      {"?WYBIERZMAGAZYN", true}}));
    EXPECT_TRUE(przykladUkryty);
    Klucze nazwy;
    // Every key of an untouched variant is written as 0, with two exceptions: Stawki is empty
    // text, and on the sales side DrukujFormePlatnosci arrives as "0" followed by 19 blanks, 20
    // characters in all. The purchase side writes that same key as a bare "0".
    for (const auto& [k, v] : zapisy) {
      nazwy.push_back(k);
      if (k == "Stawki") EXPECT_EQ(v, "");
      else if (k == "DrukujFormePlatnosci" && s.raport == 10) EXPECT_EQ(v, "0" + std::string(19, ' '));
      else EXPECT_EQ(v, "0") << k;
    }
    EXPECT_EQ(nazwy, *s.klucze);
    // Saved again from the launch window's id: the same variant, no second one.
    Script znowu;
    znowu.OnWindow(s.edytor).Check("?PAR:KOREKTY").Press("?BUTTON2");
    const double pierwszy = id;
    Edytuj(s.raport, id, "Nowy rejestr");
    ASSERT_TRUE(znowu.Failures().empty()) << znowu.Failures()[0];
    EXPECT_EQ(id, pierwszy);
    // The report number is a double, so it is cast first; to_string on the double itself would
    // give "9.000000". The count of 1 shows that the second save updated the variant instead of
    // adding another of the same name.
    EXPECT_EQ(Value("select count(*) from WARIANT where ID_RAPORTU = " + std::to_string(static_cast<int>(s.raport)) +
                    " and NAZWA = 'Nowy rejestr'"),
              "1");
    EXPECT_EQ(Parametr(s.raport, id, "KOREKTY"), "1");
  }
}

TEST_F(RejestrVatWar, TheNamesAreReadAgainFromTheIds) {
  const std::string kontrahent = Value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = 2");
  struct Przypadek {
    const char* nazwa;
    Zapisy klucze;
    std::map<std::string, std::string> pokazane;
  };
  // Dostawca decides how the ids are read. With 2, IdGrupy 3 is a classification, "Instalatorzy";
  // with 3, IdGrupy 2 is a price group, "Rabat 5%". Each case also expects the names it does not
  // use to be blank, and ids that match no record show blank names without stopping the editor.
  const Przypadek przypadki[] = {
      {"jeden kontrahent i magazyn",
       {{"Dostawca", "1"}, {"IdKontrahenta", "2"}, {"Magazyny", "2"}, {"IdMagazynu", "2"}},
       {{"?NAZWAKONTRAHENTA", kontrahent}, {"?NAZWAMAGAZYNU", "Magazyn Kraków"}, {"?NAZWAGRUPY", ""}}},
      {"klasyfikacja", {{"Dostawca", "2"}, {"IdGrupy", "3"}},
       {{"?NAZWAKONTRAHENTA", ""}, {"?NAZWAMAGAZYNU", ""}, {"?NAZWAGRUPY", "Instalatorzy"}}},
      {"grupa cenowa", {{"Dostawca", "3"}, {"IdGrupy", "2"}},
       {{"?NAZWAKONTRAHENTA", ""}, {"?NAZWAMAGAZYNU", ""}, {"?NAZWAGRUPY", "Rabat 5%"}}},
      {"identyfikatory bez rekordów",
       {{"Dostawca", "1"}, {"IdKontrahenta", "987654"}, {"Magazyny", "2"}, {"IdMagazynu", "987654"}},
       {{"?NAZWAKONTRAHENTA", ""}, {"?NAZWAMAGAZYNU", ""}, {"?NAZWAGRUPY", ""}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    double id = Zapisz(10, p.nazwa, p.klucze);
    Script script;
    std::map<std::string, std::string> pokazane;
    script.OnWindow("RejestrSprzedazy_War")
        .Inspect([&](Window& w) {
          for (const char* c : {"?NAZWAKONTRAHENTA", "?NAZWAMAGAZYNU", "?NAZWAGRUPY"}) pokazane[c] = w[c].Text();
        })
        .Press("?CANCEL");
    Edytuj(10, id, p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(pokazane, p.pokazane);
  }
}

// "Zaznaczeni" with contractors marked in the browse saves -1 and the marks of the side; a -1
// variant of that side opened later puts them back (one set per side, shared by its -1 variants).
TEST_F(RejestrVatWar, MarkedContractorsAreSavedPerSideAndPutBack) {
  for (const Strona& s : {kZakupy, kSprzedaze}) {
    SCOPED_TRACE(s.edytor);
    Script script;
    std::string nazwa;
    // The steps are queued here and run once Edytuj opens the editor. The press on the contractor
    // button opens the browse, whose own steps run before the editor's next one, so the name is
    // read after the choice. The three Space presses must land on three different rows for the
    // count of 3 to hold.
    script.OnWindow(s.edytor)
        .PressAny("?PAR:DOSTAWCA:1")
        .Press("?WYBIERZKONTRAHENTA")
        .Inspect([&](Window& w) { nazwa = w["?NAZWAKONTRAHENTA"].Text(); })
        .Type("?NAZWAWARIANTU", "Zaznaczeni")
        .Press("?BUTTON2");
    // Three contractors ticked with Space, then "Wybierz".
    script.OnWindow("Kontrahent2_Brw").Choose("?LIST", 1).Key("Space").Key("Space").Key("Space").Press("?SELECT");
    double id = 0;
    Edytuj(s.raport, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(nazwa, "Zaznaczeni kontrahenci (3)");
    EXPECT_EQ(Parametr(s.raport, id, "IdKontrahenta"), "-1");
    // The side's saved set must hold the same contractors as the working set the browse left
    // behind.
    EXPECT_EQ(Zestaw(s.kodZaznaczonych), Zestaw(120));

    // Another -1 variant of the side, opened with other marks: the side's set comes back.
    const double inny = Zapisz(s.raport, "Też zaznaczeni", {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
    // Leaves only contractor 7 marked before the variant opens. Three marks afterwards, with 7
    // gone, prove that the saved set replaces the working one and is not merged into it.
    sulrun::ODZNACZALLSQL(120);
    sulrun::ZAZNACZSQL(120, 7);
    Script otwarcie;
    std::string pokazana;
    otwarcie.OnWindow(s.edytor).Inspect([&](Window& w) { pokazana = w["?NAZWAKONTRAHENTA"].Text(); }).Press("?CANCEL");
    double innyId = inny;
    Edytuj(s.raport, innyId, "Też zaznaczeni");
    ASSERT_TRUE(otwarcie.Failures().empty()) << otwarcie.Failures()[0];
    EXPECT_EQ(pokazana, "Zaznaczeni kontrahenci (3)");
    EXPECT_EQ(sulrun::ILEZAZNACZONYCH(120), 3);
    EXPECT_EQ(Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID = 7"), "0");
  }
}

TEST_F(RejestrVatWar, TheWarehouseBrowseChoosesOrChangesNothing) {
  Script script;
  std::string poWyborze, poZamknieciu;
  script.OnWindow("RejestrZakupu_War")
      .PressAny("?PAR:MAGAZYNY:2")
      .Press("?WYBIERZMAGAZYN")
      .Inspect([&](Window& w) { poWyborze = w["?NAZWAMAGAZYNU"].Text(); })
      .Press("?WYBIERZMAGAZYN")
      .Inspect([&](Window& w) { poZamknieciu = w["?NAZWAMAGAZYNU"].Text(); })
      .Type("?NAZWAWARIANTU", "Kraków")
      .Press("?BUTTON2");
  // The two entries for the same window serve its two openings in turn: the first picks a
  // warehouse, the second closes without a choice. The name and the saved id 2 must survive that
  // second visit.
  script.OnWindow("MAGAZYN_BRW").Pick("?LIST", "Magazyn Kraków");
  script.OnWindow("MAGAZYN_BRW").Press("?CLOSE");
  double id = 0;
  Edytuj(9, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(poWyborze, "Magazyn Kraków");
  EXPECT_EQ(poZamknieciu, "Magazyn Kraków");
  EXPECT_EQ(Parametr(9, id, "IdMagazynu"), "2");
}

TEST_F(RejestrVatWar, TheThreeChecksInTheirOrderWithTheButtonThatFixesThem) {
  struct Przypadek {
    std::vector<const char*> nacisnij;
    const char* tekst;
    const char* przycisk;
  };
  // The first two cases lack both a contractor or group and a warehouse, so they show that the
  // contractor side is checked first. The last lacks only the warehouse and reaches the third
  // check.
  const Przypadek przypadki[] = {
      {{"?PAR:DOSTAWCA:1", "?PAR:MAGAZYNY:2"}, "Proszę wybrać kontrahenta.", "?WYBIERZKONTRAHENTA"},
      {{"?PAR:DOSTAWCA:2", "?PAR:MAGAZYNY:2"}, "Proszę wybrać grupę, klasyfikację kontrahenta.", "?WYBIERZGRUPE"},
      {{"?PAR:DOSTAWCA:3"}, "Proszę wybrać grupę, klasyfikację kontrahenta.", "?WYBIERZGRUPE"},
      {{"?PAR:MAGAZYNY:2"}, "Proszę wybrać magazyn.", "?WYBIERZMAGAZYN"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    Script script;
    bool naPrzycisku = false;
    // Held by reference, because the loop and the chain below must add their steps to the script's
    // own entry for the window, not to a copy.
    auto& kroki = script.OnWindow("RejestrSprzedazy_War");
    for (const char* c : p.nacisnij) kroki.PressAny(c);
    kroki.Type("?NAZWAWARIANTU", "Sprawdzany")
        .Press("?BUTTON2")
        .Inspect([&](Window& w) { naPrzycisku = w.Focus() == w.Number(p.przycisk); })
        .Press("?CANCEL");
    script.AnswerMessage("", "OK");
    double id = 0;
    Edytuj(10, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const auto k = Okienka(script);
    // Exactly one box, even where two choices are missing: the first failed check ends the save.
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].text, p.tekst);
    EXPECT_EQ(k[0].title, "ORVANE:Ostrzeżenie");
    EXPECT_TRUE(naPrzycisku);
    EXPECT_TRUE(zapisy.empty());
    // The refused save leaves the editor open, so the response is that of the cancel, 2, where a
    // completed save gives 1.
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  }
  // Asked for at the run: no choice needed.
  Script script;
  // The same warehouse option as in the refused case, but with the question at the run ticked. The
  // save passes without a box and stores IdMagazynu as 0.
  script.OnWindow("RejestrSprzedazy_War")
      .PressAny("?PAR:MAGAZYNY:2")
      .Check("?PAR:ZAPYTAJOMAGAZYN")
      .Type("?NAZWAWARIANTU", "Pytaj o magazyn")
      .Press("?BUTTON2");
  double id = 0;
  Edytuj(10, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(Parametr(10, id, "ZapytajOMagazyn"), "1");
  EXPECT_EQ(Parametr(10, id, "IdMagazynu"), "0");
}

TEST_F(RejestrVatWar, ChosenRatesEnableTheirEntryWithTheSidesExample) {
  for (const Strona& s : {kZakupy, kSprzedaze}) {
    SCOPED_TRACE(s.edytor);
    Script script;
    // Each flag starts at the value that fails its check, so a skipped inspection cannot look like
    // a pass.
    bool wpis = false, przyklad = false, poZmianie = true;
    std::string tekst, podpowiedz, podpowiedzListy;
    script.OnWindow(s.edytor)
        .Choose("?PAR:STAWKIVAT", "wybrane")
        .Inspect([&](Window& w) {
          wpis = w["?PAR:STAWKI"].Enabled();
          przyklad = w["?PROMPTSTAWKI"].Visible();
          tekst = w["?PROMPTSTAWKI"].Text();
          podpowiedz = w["?PAR:STAWKI"].Tip();
          podpowiedzListy = w["?PAR:STAWKIVAT"].Tip();
        })
        .Type("?PAR:STAWKI", "23,8")
        .Choose("?PAR:STAWKIVAT", "wszystkie")
        .Inspect([&](Window& w) { poZmianie = w["?PAR:STAWKI"].Enabled() || w["?PROMPTSTAWKI"].Visible(); })
        .Type("?NAZWAWARIANTU", "Stawki")
        .Press("?BUTTON2");
    double id = 0;
    Edytuj(s.raport, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_TRUE(wpis && przyklad);
    // Going back to "wszystkie" must both disable the entry and hide the example; either one left
    // on makes the flag true.
    EXPECT_FALSE(poZmianie);
    EXPECT_EQ(tekst, s.przyklad);
    EXPECT_EQ(podpowiedz, std::string("Proszę wpisać stawki oddzielone przecinkami np:\r\n") + s.stawki);
    EXPECT_NE(podpowiedzListy.find("Używane na dokumentach: "), std::string::npos);
    // Choosing "wszystkie" by hand stores 1, while a variant whose rate list was never touched
    // stores 0, as the first test shows.
    EXPECT_EQ(Parametr(s.raport, id, "StawkiVat"), "1");
    EXPECT_EQ(Parametr(s.raport, id, "Stawki"), "23,8") << "the text stays";
  }
}

}  // namespace
}  // namespace kv
