// The statement wizard: the fifteen templates' definitions (golden data), their statements run on the
// demo database, the window's pages and buttons, the name checks, the rights and the entry
// KREATORZESTAWIEN with the designer after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/kreator_demo.h"
#include "designer/kreator_zestawien.h"
#include "designer/lista_zestawienia.h"
#include "designer/wykonanie_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "druk_zestawien.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using automation::Script;
using kelda::GLO;
using kelda::GLOBALRESPONSE;
using runtime::Window;

// These tests take the statement wizard from its template fills up to the whole program. The first
// ones call WypelnijSzablon directly and compare the definitions or run their SQL. The window
// tests queue their steps on a Script, then call KREATORZESTAWIENOKNO or KREATORZESTAWIEN, and
// afterwards check GLOBALRESPONSE, the messages and the rows saved; the steps have to be queued
// before the call, which runs the window to its end. User, warehouse and the definition in QU1 and
// Q1 are global state that the fixture and the tests set. The last test starts the program as a
// separate process on the same database file.
constexpr double kAdmin = 1, kKsiegowa = 2, kMagazynier = 3;

// The definition as text: the options that are not empty or 0, then one line per field.
std::string Opis(const OpcjeZestawienia& o, const PolaZestawienia& pola) {
  // The options are read through the table description and not by name, so an option added to the
  // group QU1 appears in the golden data by itself. If the group is not found, the pointer stays
  // null and the line holds just its "QU1:".
  const kelda::GroupDef* grupa = nullptr;
  for (int g = 0; g < kelda::kGroupCount; ++g)
    if (std::string(kelda::Groups()[g].prefix) == "QU1") grupa = &kelda::Groups()[g];
  std::string t = "QU1:";
  for (int f = 0; grupa && f < grupa->fieldCount; ++f) {
    std::string v = grupa->fields[f].get(&o).toText();
    // Options at their empty value are left out, so the golden data shows what a template sets.
    if (v.empty() || v == "0") continue;
    // Line ends inside a value are written out as visible characters, because the golden data is
    // compared line by line and an option must not break its line. The replacement holds no real
    // line end, so searching on from the same place comes to an end.
    for (std::size_t p = 0; (p = v.find("\r\n", p)) != std::string::npos;) v.replace(p, 2, "\\r\\n");
    t += std::string(" ") + grupa->fields[f].name + "=" + v;
  }
  t += "\n";
  for (const auto& p : pola)
    t += p.TABELA.clip() + " | " + p.KOD.clip() + " | " + p.NAZWAPOLA.clip() + " | szer. " +
         std::to_string(p.SZEROKOSCKOLUMNY) + " | sort. " + std::to_string(p.SORTOWANIE) + " | suma " +
         std::to_string(p.TOTAL) + " | " + p.TYPDANYCH.clip() + " | wyr. " + std::to_string(p.WYROWNANIE) + "\n";
  return t;
}

// A fixed starting point for the wizard: the administrator in warehouse 1 of company 1, with an
// empty RAP record. Tests that need fewer rights change the user and warehouse after SetUp.
class Kreator : public kvtest::DrukZestawien {
 protected:
  void SetUp() override {
    DrukZestawien::SetUp();
    GLO.ID_UZYTKOWNIKA = kAdmin;
    GLO.ID_MAGAZYNU = 1;
    GLO.ID_FIRMY = 1;
    // Cleared so that an ID_RAPORTU found here after a save comes from that save and not from an
    // earlier test.
    kelda::RAP = kelda::RAPORT{};
  }
  // User and warehouse go back to the defaults because some tests switch them, and the loaded list
  // is emptied before the base class clears the definition and the database.
  void TearDown() override {
    GLO.ID_UZYTKOWNIKA = kAdmin;
    GLO.ID_MAGAZYNU = 1;
    LIS.Free();
    DrukZestawien::TearDown();
  }
  // The name goes into the SQL text as it is, so a caller must double its apostrophes first.
  static std::string Ile(const std::string& nazwa) {
    return Value("select count(*) from RAPORT where NAZWA = '" + nazwa + "'");
  }
  // The count comes back as text; tests compare it before and after to show that nothing was
  // saved.
  static std::string Raporty() { return Value("select count(*) from RAPORT"); }
  // The number of access rows a saved statement should have, one for each group of company 1.
  static std::string Grupy() { return Value("select count(*) from GRUPAUZYTKOWNIKOW where ID_FIRMY = 1"); }
  static bool Widoczna(Window& w, int strona) { return w["?STRONA" + std::to_string(strona)].Visible(); }
};

// --- The templates' definitions.

TEST_F(Kreator, TemplatesByStructureAndList) {
  EXPECT_EQ(SzablonKreatora(0, 0), 0);
  EXPECT_EQ(SzablonKreatora(4, 12), 4);   // a structure radio: its own template, the list's forgotten
  EXPECT_EQ(SzablonKreatora(5, 0), 5);    // "Inne szablony" without a line
  EXPECT_EQ(SzablonKreatora(5, 12), 12);
  // Templates are numbered from 0, so 14 is the last of the fifteen, and the first number past the
  // end gives an empty title.
  EXPECT_EQ(TytulSzablonu(14), "Analiza sprzedaży z wyszczególnieniem pozycji dostaw");
  EXPECT_EQ(TytulSzablonu(15), "");
  for (const char* kod : {"poz.ZyskNetto", "poz.MarzaNaPozycji", "poz.NarzutNaPozycji", "poz.WartoscZakupuNetto",
                          "poz.WartoscZakupuBrutto"})
    EXPECT_TRUE(PoleCenZakupu("Pozycja dokumentu", kod)) << kod;
  EXPECT_TRUE(PoleCenZakupu("Artykuł", "art.CenaNettoZakupu"));
  EXPECT_TRUE(PoleCenZakupu("Pozycja dostawy", "pd.WartoscBrutto"));
  EXPECT_FALSE(PoleCenZakupu("Pozycja dokumentu", "pd.CenaNetto"));  // the group counts too
  EXPECT_FALSE(PoleCenZakupu("Pozycja dokumentu", "poz.CenaNetto"));
}

// Every template for every range, with and without the purchase prices, as golden data
// (tests/designer/kreator_szablony.txt). KOLVANTERA_WZORZEC=PLIK writes what the fills give.
TEST_F(Kreator, EveryFillMatchesItsGoldenData) {
  std::string wynik;
  for (int s = 0; s < kLiczbaSzablonow; ++s)
    for (std::uint8_t zakres : {0, 1, 2})
      for (bool ceny : {true, false}) {
        // The global definition is filled again and again, 15 templates × 3 ranges × 2 rights = 90
        // times, so a value that one fill left behind for the next would show up as a difference.
        const WynikSzablonu w = WypelnijSzablon(Db(), s, zakres, ceny, QU1, Q1);
        wynik += "## szablon " + std::to_string(s) + ", zakres " + std::to_string(zakres) +
                 (ceny ? ", ceny zakupu" : ", bez cen zakupu") + "\n" + Opis(QU1, Q1);
        // The message about fields left out is part of the golden data too, so a change in the
        // fields or in their order is noticed.
        if (!w.pominiete.empty()) wynik += KomunikatPominietych(w.pominiete) + "\n";
        wynik += "\n";
      }
  // Written before the comparison, so the new text is there even when the test then fails on a
  // difference.
  if (const char* plik = std::getenv("KOLVANTERA_WZORZEC")) std::ofstream(plik, std::ios::binary) << wynik;
  std::ifstream f(std::string(KV_SOURCE_DIR) + "/tests/designer/kreator_szablony.txt", std::ios::binary);
  ASSERT_TRUE(f) << "brak wzorca";
  std::stringstream wzorzec;
  wzorzec << f.rdbuf();
  // Line by line, so that a difference names its place.
  std::istringstream a(wzorzec.str()), b(wynik);
  std::string la, lb, naglowek;
  int nr = 0;
  while (true) {
    // Both lines are read in every round, and the two flags tell which text has ended.
    const bool ja = static_cast<bool>(std::getline(a, la)), jb = static_cast<bool>(std::getline(b, lb));
    ++nr;
    if (!ja && !jb) break;
    // The last heading seen in the new text goes into the failure message, to name the template
    // and range of the differing line.
    if (jb && lb.rfind("## ", 0) == 0) naglowek = lb;
    // A text that ends early counts as "<koniec>", so a missing or an extra tail fails as well.
    // The assertion leaves the test at the first difference.
    ASSERT_EQ(ja ? la : "<koniec>", jb ? lb : "<koniec>") << "wiersz " << nr << " (" << naglowek << ")";
  }
}

TEST_F(Kreator, RangeTwoPutsTheWarehouseFirstAndTheRightOnlyRemovesPurchaseFields) {
  for (int s = 0; s < kLiczbaSzablonow; ++s) {
    SCOPED_TRACE(s);
    // Range 1 with purchase prices is the base that the other two fills are measured against.
    PolaZestawienia bazowe;
    OpcjeZestawienia o;
    WypelnijSzablon(Db(), s, 1, true, o, bazowe);
    PolaZestawienia magazyny;
    WypelnijSzablon(Db(), s, 2, true, o, magazyny);
    // Stops the test on a wrong count, because the loop below reads one place beyond the length of
    // the base.
    ASSERT_EQ(magazyny.Records(), bazowe.Records() + 1);
    EXPECT_EQ(magazyny.At(1).KOD.clip(), "mag.Nazwa");
    // `o` was last filled for range 2, so these are the options of the fill over all warehouses:
    // grouped by the first field.
    EXPECT_EQ(o.GRUPUJ1, 1);
    EXPECT_EQ(o.FILTR0, 2);
    // The warehouse moves the rest down by one: field 1 of the base is field 2 here, and the order
    // stays.
    for (std::size_t i = 1; i <= bazowe.Records(); ++i) EXPECT_EQ(magazyny.At(i + 1).KOD.clip(), bazowe.At(i).KOD.clip());

    PolaZestawienia bezCen;
    const WynikSzablonu w = WypelnijSzablon(Db(), s, 1, false, o, bezCen);
    std::size_t zakupowe = 0;
    // The check gives true or false, added as 1 or 0, so the sum is the number of purchase fields
    // in the base.
    for (const auto& p : bazowe) zakupowe += PoleCenZakupu(p.TABELA.clip(), p.KOD.clip());
    EXPECT_EQ(bezCen.Records(), bazowe.Records() - zakupowe);
    for (const auto& p : bezCen) EXPECT_FALSE(PoleCenZakupu(p.TABELA.clip(), p.KOD.clip())) << p.KOD.clip();
    // The list of fields left out is empty exactly when the template has no purchase field.
    EXPECT_EQ(w.pominiete.empty(), zakupowe == 0);
  }
  // A field the catalogue lacks is left out, without a word.
  Db().begin();
  // The catalogue entry is deleted inside a transaction that is rolled back before the checks, so
  // a failing check cannot leave the database short of it.
  Db().execute("delete from POLEKREATORA where KOD = 'art.PLU'");
  PolaZestawienia pola;
  OpcjeZestawienia o;
  const WynikSzablonu w = WypelnijSzablon(Db(), 0, 1, true, o, pola);
  Db().rollback();
  EXPECT_EQ(pola.Records(), 8u);
  // `pominiete` names fields withheld for want of the right; a field missing from the catalogue is
  // not among them.
  EXPECT_TRUE(w.pominiete.empty());
  EXPECT_EQ(KomunikatPominietych({"Cena zakupu netto", "Zysk netto"}),
            "Pominięto pola wymagające uprawnienia do cen zakupu: Cena zakupu netto, Zysk netto.");
}

// Every template's statement, for every range, is valid SQL that gives rows on the demo database
// (its first half of 2024).
TEST_F(Kreator, EveryTemplatesStatementRunsOnTheDemoDatabase) {
  // The contractor is borrowed from a demo statement that has one stored, so that no id has to be
  // written into the test.
  const std::string kontrahent = Value(
      "select p.ID1 from PARAMETRY_RAPORTU p join RAPORT r on r.ID_RAPORTU = p.ID_RAPORTU where r.NAZWA = 'Ceny "
      "indywidualne kontrahenta'");
  ASSERT_NE(kontrahent, "0");
  for (int s = 0; s < kLiczbaSzablonow; ++s)
    for (std::uint8_t zakres : {0, 1, 2}) {
      SCOPED_TRACE("szablon " + std::to_string(s) + ", zakres " + std::to_string(zakres));
      // The fill goes into the globals because GENERATEQUERY and ZALADUJLISTE take no arguments.
      WypelnijSzablon(Db(), s, zakres, true, QU1, Q1);
      // Templates that ask for a contractor before the run get one here, since no window is there
      // to ask.
      if (QU1.ZAPYTAJID1 == 1) QU1.ID1 = std::stod(kontrahent);  // the contractor asked before the run
      const std::string sql = GENERATEQUERY();
      ASSERT_FALSE(sql.empty()) << PowodBrakuZapytania();
      ZALADUJLISTE();
      EXPECT_EQ(LIS.Blad(), "") << sql;
      // Valid SQL is not enough: a wrong join or condition could run without an error and find
      // nothing, so each statement must give rows.
      EXPECT_GT(LIS.Records(), 0u) << sql;
    }
}

// --- The window.

TEST_F(Kreator, PagesOneAtATimeWithTheirButtons) {
  const std::string przed = Raporty();
  Script script;
  // One line per step: the visible pages, then whether back, next and the template list can be
  // used.
  std::vector<std::string> stany;
  auto stan = [&](Window& w) {
    std::string s;
    // The numbers of all visible pages are joined, so two pages shown together would give "12" and
    // fail the comparison.
    for (int i = 1; i <= 4; ++i) s += Widoczna(w, i) ? std::to_string(i) : "";
    s += w["?WSTECZ"].Disabled() ? " -wstecz" : " +wstecz";
    s += w["?DALEJ"].Disabled() ? " -dalej" : " +dalej";
    s += w["?SZQ"].Disabled() ? " -lista" : " +lista";
    stany.push_back(s);
  };
  // The steps go from page 1 to 2, choose "Inne szablony", which enables the list, go on to page
  // 4, where next is disabled, and back through 3 to 1. The list stays enabled on the way back,
  // because the structure chosen is still the same.
  script.OnWindow("KreatorZestawienOkno")
      .Inspect([&](Window& w) {
        EXPECT_EQ(w.Title(), "Kreator zestawień");
        EXPECT_EQ(w["?POWITANIE"].Text(), "Witamy w kreatorze zestawień asortymentowych !");
        EXPECT_FALSE(w["?OBRAZ"].Hidden());
        EXPECT_TRUE(w["?POKAZEDYTOR"].Checked());
        ASSERT_EQ(w["?SZQ"].Rows().size(), 10u);
        EXPECT_EQ(w["?SZQ"].Rows()[9].cells[0].text,
                  "Ranking pozycji asortymentowych ze względu na wysokość obrotów (w kategoriach)");
        stan(w);
      })
      .Press("?DALEJ").Inspect(stan)
      .PressAny("Inne szablony").Inspect(stan)
      .Press("?DALEJ").Press("?DALEJ").Inspect(stan)
      .Press("?WSTECZ").Inspect(stan)
      .Press("?WSTECZ").Press("?WSTECZ").Inspect(stan)
      .Press("?REZYGNUJ");
  KREATORZESTAWIENOKNO();
  // The text after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  // 2 means that the window was given up; a save leaves 1.
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(stany, (std::vector<std::string>{"1 -wstecz +dalej -lista", "2 +wstecz +dalej -lista",
                                             "2 +wstecz +dalej +lista", "4 +wstecz -dalej +lista",
                                             "3 +wstecz +dalej +lista", "1 -wstecz +dalej +lista"}));
  EXPECT_EQ(Raporty(), przed);  // given up: nothing saved
}

TEST_F(Kreator, TerminalHidesThePicture) {
  Db().execute("insert into POZYCJAKONFIG (ID_NAGLOWKA, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values (1, 1, "
               "'TerminalGrafika', 'Tak')");
  Script script;
  // Starts as false, so the test also fails if the window never opens and the step does not run.
  bool ukryty = false;
  script.OnWindow("KreatorZestawienOkno").Inspect([&](Window& w) { ukryty = w["?OBRAZ"].Hidden(); }).Press("?REZYGNUJ");
  KREATORZESTAWIENOKNO();
  // The setting is deleted before the check, so a failure does not leave it in the database.
  Db().execute("delete from POZYCJAKONFIG where KLUCZ = 'TerminalGrafika'");
  EXPECT_TRUE(ukryty);
}

// Which template "Zatwierdź" saves after the person's choices of structure and list line.
TEST_F(Kreator, TheChosenTemplateIsSaved) {
  struct Przypadek {
    std::string nazwa;
    std::vector<std::string> kroki;  // presses; "=text" chooses the list's line
    // The heading stored with the statement, which shows the template chosen; the name typed by
    // the person is kept apart from it.
    std::string tytul;
  } przypadki[] = {
      {"Kreator bez wyboru", {}, "Lista towarów i usług"},
      {"Kreator rozchodowe", {"?DALEJ", "Zestawienie rozchodowe"}, "Zestawienie rozchodowe"},
      {"Kreator inne bez wiersza", {"?DALEJ", "Inne szablony"}, "Analiza sprzedaży"},
      {"Kreator stan", {"?DALEJ", "Inne szablony", "=Aktualny stan magazynu"}, "Stan magazynu"},
      // a line, then another structure: the line forgotten, even when "Inne szablony" comes back
      {"Kreator zapomniany", {"?DALEJ", "Inne szablony", "=Aktualny stan magazynu", "Ofertę handlową ogólną"},
       "Oferta handlowa"},
      {"Kreator zapomniany 2",
       {"?DALEJ", "Inne szablony", "=Aktualny stan magazynu", "Zestawienie przychodowe", "Inne szablony"},
       "Analiza sprzedaży"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Script script;
    // A reference to the steps of one window, so that the loop below can add to them before the
    // window is opened.
    auto& okno = script.OnWindow("KreatorZestawienOkno");
    okno.Type("?NAZWARAPORTU", p.nazwa).Type("?OPIS", "Opis: " + p.nazwa);
    for (const std::string& k : p.kroki) {
      // "=Aktualny stan magazynu" chooses the line without its "="; a step without the sign is
      // pressed as a button or radio.
      if (k[0] == '=') okno.Choose("?SZQ", k.substr(1));
      else okno.PressAny(k);
    }
    // "Zatwierdź" works from any page used here: the first case presses it on page 1, the others
    // on page 2.
    okno.Press("?ZATWIERDZ");
    // The function returns 1 while the box for opening the designer stays checked, as it is at the
    // start.
    EXPECT_EQ(KREATORZESTAWIENOKNO(), 1);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = '" + p.nazwa + "'");
    ASSERT_FALSE(id.empty());
    // The saved record is left in RAP, so a caller can go on with the new statement.
    EXPECT_EQ(kelda::RAP.ID_RAPORTU, std::stod(id));
    EXPECT_EQ(Value("select NAGLOWEKRAPORTU from PARAMETRY_RAPORTU where ID_RAPORTU = " + id), p.tytul);
    // No case chooses a range of articles, so the starting value 0 is saved.
    EXPECT_EQ(Value("select FILTR0 from PARAMETRY_RAPORTU where ID_RAPORTU = " + id), "0");
    EXPECT_EQ(Value("select OPIS from RAPORT where ID_RAPORTU = " + id), "Opis: " + p.nazwa);
    EXPECT_EQ(Value("select CRYSTAL from RAPORT where ID_RAPORTU = " + id), "3");
    // The access rows: written by the wizard alone, one per group of the company.
    EXPECT_EQ(Value("select count(*) from DOSTEPDORAPORTOW where RODZAJ_DOSTEPU = 1 and ID_RAPORTU = " + id), Grupy());
  }
}

TEST_F(Kreator, TheRangeOfArticlesIsSaved) {
  Script script;
  script.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Kreator wszystkie magazyny")
      .Press("?DALEJ")
      .Press("?DALEJ")
      .PressAny("Drukuj artykuły ze wszystkich magazynów")
      .Press("?DALEJ")
      .Check("?POKAZEDYTOR", false)
      .Press("?ZATWIERDZ");
  // 0 because the designer's box was cleared; GLOBALRESPONSE still says that the statement was
  // saved.
  EXPECT_EQ(KREATORZESTAWIENOKNO(), 0);
  EXPECT_EQ(GLOBALRESPONSE, 1);
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Kreator wszystkie magazyny'");
  // The choice of all warehouses is range 2 of the fills: grouped by the first field, with the
  // warehouse's name in front.
  EXPECT_EQ(Value("select FILTR0 from PARAMETRY_RAPORTU where ID_RAPORTU = " + id), "2");
  EXPECT_EQ(Value("select GRUPUJ1 from PARAMETRY_RAPORTU where ID_RAPORTU = " + id), "1");
  EXPECT_EQ(Value("select KOD from DEFINICJA_POLA_KREATORA where POZYCJA = 1 and ID_RAPORTU = " + id), "mag.Nazwa");
}

// The name: given, free (letter case and trailing blanks not counting), checked when it is changed
// and on "Zatwierdź", the focus back on it; what the person entered stays.
TEST_F(Kreator, NameChecks) {
  const std::string przed = Raporty();
  Script script;
  // Holds 1 or 0 for each check made inside the window, where a failure would be harder to place.
  std::vector<int> fokus;
  std::string nazwaPo;
  // Three warnings are expected: the empty name on "Zatwierdź", the taken name as soon as it is
  // entered, and the same name again on "Zatwierdź" from page 3, which also brings page 1 back.
  script.OnWindow("KreatorZestawienOkno")
      .Press("?ZATWIERDZ")  // empty
      .Inspect([&](Window& w) { fokus.push_back(w.Focus() == w.Number("?NAZWARAPORTU")); })
      .Type("?NAZWARAPORTU", "ARTYKUŁY bieżącego MAGAZYNU   ")  // taken: told at once
      .Press("?DALEJ")
      .Press("?DALEJ")
      .Press("?ZATWIERDZ")  // taken: told again, back on page 1
      .Inspect([&](Window& w) {
        fokus.push_back(w.Focus() == w.Number("?NAZWARAPORTU"));
        fokus.push_back(Widoczna(w, 1));
        nazwaPo = w["?NAZWARAPORTU"].Text();
      })
      .Press("?REZYGNUJ");
  KREATORZESTAWIENOKNO();
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{
                                    "Proszę wprowadzić nazwę raportu!",
                                    "Raport o podanej nazwie już istnieje!\nProszę zmienić nazwę raportu.",
                                    "Raport o podanej nazwie już istnieje!\nProszę zmienić nazwę raportu."}));
  EXPECT_EQ(fokus, (std::vector<int>{1, 1, 1}));
  // The trailing blanks are gone but the letter case stays as typed, though neither counts when
  // names are compared.
  EXPECT_EQ(nazwaPo, "ARTYKUŁY bieżącego MAGAZYNU");
  EXPECT_EQ(Raporty(), przed);

  // A taken name typed and "Zatwierdź" clicked at once: refused, the warning shown once.
  Script odrazu;
  // Typing and the first press together give one warning and the second press gives another, two
  // in all. A check on both the change and the button without regard to each other would show
  // three.
  odrazu.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Artykuły bieżącego magazynu")
      .Press("?ZATWIERDZ")
      .Press("?ZATWIERDZ")  // and again later: told again
      .Press("?REZYGNUJ");
  KREATORZESTAWIENOKNO();
  EXPECT_TRUE(odrazu.Failures().empty()) << odrazu.Failures().front();
  EXPECT_EQ(Komunikaty(odrazu), (std::vector<std::string>{
                                    "Raport o podanej nazwie już istnieje!\nProszę zmienić nazwę raportu.",
                                    "Raport o podanej nazwie już istnieje!\nProszę zmienić nazwę raportu."}));
  EXPECT_EQ(Raporty(), przed);
}

TEST_F(Kreator, NamesWithApostrophesAndLongNames) {
  // As long as the stored name may be, so anything added after it is cut off when the statement is
  // saved.
  const std::string dlugie(50, 'K');
  struct Przypadek {
    std::string wpisana, zapisana;
  } przypadki[] = {
      {"Kreator: ceny pani O'Hary", "Kreator: ceny pani O'Hary"},
      {dlugie + "0123456789", dlugie},  // 60 characters: the first 50 stored
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.wpisana);
    Script script;
    script.OnWindow("KreatorZestawienOkno").Type("?NAZWARAPORTU", p.wpisana).Press("?ZATWIERDZ");
    KREATORZESTAWIENOKNO();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_TRUE(Komunikaty(script).empty()) << Komunikaty(script).front();
    std::string nazwa = p.zapisana;
    // Apostrophes are doubled for the SQL text, O'Hary becoming O''Hary. The step of 2 passes
    // both, otherwise the loop would find the second one and never end.
    for (std::size_t i = 0; (i = nazwa.find('\'', i)) != std::string::npos; i += 2) nazwa.insert(i, "'");
    EXPECT_EQ(Ile(nazwa), "1");
  }
  // The same first 50 characters: the window's check passes, the save refuses and the window
  // stays with what was entered; another name then saves the template's fields once.
  const std::string przed = Raporty();
  Script script;
  std::string nazwaPo;
  // The typed name is longer than 50 characters and differs from the stored one, so the window
  // finds it free; cut to 50 it is the same, and the save turns it down.
  script.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", dlugie + "inny koniec")
      .Press("?DALEJ")
      .PressAny("Zestawienie rozchodowe")
      .Press("?ZATWIERDZ")
      .Inspect([&](Window& w) { nazwaPo = w["?NAZWARAPORTU"].Text(); })
      .Type("?NAZWARAPORTU", "Kreator po zmianie nazwy")
      .Press("?ZATWIERDZ");
  KREATORZESTAWIENOKNO();
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(GLOBALRESPONSE, 1);
  // The wording differs from the window's own warning, which shows that this refusal came from the
  // save.
  EXPECT_EQ(Komunikaty(script),
            std::vector<std::string>{"Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"});
  EXPECT_EQ(nazwaPo, dlugie + "inny koniec");
  // One more statement after two attempts: the refused one left no row behind.
  EXPECT_EQ(std::stoi(Raporty()), std::stoi(przed) + 1);
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Kreator po zmianie nazwy'");
  // The template has 14 fields; fields kept from the refused attempt would make the number larger.
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id), "14");
}

// Without the purchase prices (the warehouse clerk in warehouse 2): the fields left out are named,
// the ranking by profit is refused and the window stays.
TEST_F(Kreator, WithoutPurchasePrices) {
  // User and warehouse are changed together, as the right is looked at for this clerk in warehouse
  // 2.
  GLO.ID_UZYTKOWNIKA = kMagazynier;
  GLO.ID_MAGAZYNU = 2;
  Script script;
  script.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Kreator bez cen zakupu")
      .Press("?DALEJ")
      .PressAny("Zestawienie rozchodowe")
      .Press("?ZATWIERDZ");
  KREATORZESTAWIENOKNO();
  EXPECT_EQ(GLOBALRESPONSE, 1);
  // The missing right does not stop the save: the person is told which fields are left out, and
  // the rest is stored.
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Pominięto pola wymagające uprawnienia do cen zakupu: "
                                                         "Wartość zakupu netto, Marża %, Narzut %, Zysk netto."});
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Kreator bez cen zakupu'");
  // The full template has 14 fields, and the four named in the message are missing: 14 − 4 = 10.
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id), "10");

  const std::string przed = Raporty();
  Script ranking;
  // Set by a step that follows the refused "Zatwierdź", so it turns true only if the window is
  // still open then.
  bool otwarte = false;
  ranking.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Kreator ranking zysku")
      .Press("?DALEJ")
      .PressAny("Inne szablony")
      .Choose("?SZQ", "Ranking pozycji asortymentowych ze względu na wysokość zysku")
      .Press("?ZATWIERDZ")
      .Inspect([&](Window&) { otwarte = true; })
      .Press("?REZYGNUJ");
  KREATORZESTAWIENOKNO();
  EXPECT_TRUE(otwarte);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(Komunikaty(ranking), std::vector<std::string>{"Ranking według zysku wymaga uprawnienia do cen zakupu."});
  EXPECT_EQ(Raporty(), przed);
}

// --- The entry KREATORZESTAWIEN.

TEST_F(Kreator, EntryWithoutTheRightTouchesNothing) {
  GLO.ID_UZYTKOWNIKA = kKsiegowa;  // the accounting group has no statement designer
  // A definition is opened first, so that there is something the refused entry could spoil.
  ASSERT_EQ(OtworzZestawienie(Id("Zestawienie magazynowe z licznikami")), "");
  // The text of the whole definition serves as a snapshot, compared again after the call.
  const std::string przed = Opis(QU1, Q1);
  Script script;
  KREATORZESTAWIEN();
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Brak uprawnień do kreatora zestawień!"});
  // No window may open at all: the right is checked before the wizard appears.
  for (const auto& s : script.Log()) EXPECT_NE(s.kind, automation::Shown::Kind::WindowOpened);
  EXPECT_EQ(Opis(QU1, Q1), przed);
  EXPECT_EQ(GLOBALRESPONSE, 2);
}

TEST_F(Kreator, EntryShowsItsMessageAfterTheDesignerAndNotWhenGivenUp) {
  // On into the designer, left there with "Rezygnuj": the statement stays, with its access rows.
  ASSERT_EQ(OtworzZestawienie(Id("Zestawienie magazynowe z licznikami")), "");
  Script script;
  // Counts the fields the designer finds when it opens. Another statement was opened above, so the
  // number tells whether the wizard's definition has replaced it.
  std::size_t polaWProjektancie = 0;
  script.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Kreator z projektantem")
      .Press("?DALEJ")
      .PressAny("Ofertę handlową ogólną")
      .Press("?ZATWIERDZ");
  // Steps for the second window are queued now as well, because the entry opens the designer by
  // itself once the wizard has saved.
  script.OnWindow("Analizator").Inspect([&](Window&) { polaWProjektancie = Q1.Records(); }).Press("?REZYGNUJ");
  KREATORZESTAWIEN();
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(polaWProjektancie, 5u);  // the wizard's definition, not the one the thread held
  EXPECT_EQ(Komunikaty(script),
            std::vector<std::string>{"Raport został pomyślnie utworzony i jest dostępny pod klawiszem [Wydruki]"});
  // Leaving the designer with "Rezygnuj" does not turn the answer into 2: the statement was saved
  // before the designer opened.
  EXPECT_EQ(GLOBALRESPONSE, 1);
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Kreator z projektantem'");
  EXPECT_EQ(Value("select count(*) from DOSTEPDORAPORTOW where ID_RAPORTU = " + id), Grupy());

  // Without the designer: the message all the same.
  Script bez;
  // The box starts checked, so one press on page 4 clears it and the designer is skipped.
  bez.OnWindow("KreatorZestawienOkno")
      .Type("?NAZWARAPORTU", "Kreator bez projektanta")
      .Press("?DALEJ").Press("?DALEJ").Press("?DALEJ")
      .Press("?POKAZEDYTOR")
      .Press("?ZATWIERDZ");
  KREATORZESTAWIEN();
  EXPECT_TRUE(bez.Failures().empty()) << bez.Failures().front();
  EXPECT_EQ(Komunikaty(bez),
            std::vector<std::string>{"Raport został pomyślnie utworzony i jest dostępny pod klawiszem [Wydruki]"});
  // The log would name the designer's window if it had been opened.
  for (const auto& s : bez.Log()) EXPECT_NE(s.procedure, "Analizator");

  // Given up: silence, nothing saved.
  const std::string przed = Raporty();
  Script rezygnacja;
  rezygnacja.OnWindow("KreatorZestawienOkno").Type("?NAZWARAPORTU", "Kreator porzucony").Press("?DALEJ").Press("?REZYGNUJ");
  KREATORZESTAWIEN();
  EXPECT_TRUE(Komunikaty(rezygnacja).empty());
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(Raporty(), przed);
}

// --- The demo's statements of the fifteen templates: saved as the wizard saves them, each printed
// with its title; the offer for a contractor asks for one first.

TEST_F(Kreator, TheDemoStatementsOfTheTemplatesPrintTheirTitles) {
  const auto& z = productdb::WizardDemoStatements();
  // Guards the index below, since the demo statements are matched with the templates by position.
  ASSERT_EQ(z.size(), static_cast<std::size_t>(kLiczbaSzablonow));
  for (int s = 0; s < kLiczbaSzablonow; ++s) {
    SCOPED_TRACE(std::string(z[static_cast<std::size_t>(s)].name));
    const int id = Id(z[static_cast<std::size_t>(s)].name);
    EXPECT_EQ(Value("select count(*) from DOSTEPDORAPORTOW where ID_RAPORTU = " + std::to_string(id)), Grupy());
    OpcjeZestawienia o;
    PolaZestawienia pola;
    // The expected number of fields comes from a fresh fill of the same template for range 1, so
    // no counts have to be kept here.
    WypelnijSzablon(Db(), s, 1, true, o, pola);
    EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + std::to_string(id)),
              std::to_string(pola.Records()));
    Script script;
    // The trace and the counter are filled by the fixture's print spooler; they are cleared so
    // that a page of the previous statement cannot pass for this one.
    slad.clear();
    wydrukow = 0;
    WYKONAJRAPORTKREATORA(id, 0, nullptr);
    // Template 2 asks for its contractor first. The Script has no answer to that window, so the
    // question is recorded as a failure and nothing is printed.
    if (s == 2) {
      EXPECT_EQ(wydrukow, 0);
      ASSERT_FALSE(script.Failures().empty());
      EXPECT_NE(script.Failures().front().find("Wprowadź dane"), std::string::npos) << script.Failures().front();
      continue;
    }
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    ASSERT_EQ(wydrukow, 1);
    // The title is looked for with its quotes, so it has to stand in the trace as a whole text and
    // not as part of a longer one.
    EXPECT_NE(slad.find("\"" + std::string(TytulSzablonu(s)) + "\""), std::string::npos) << slad.substr(0, 2000);
  }
}

// --- Through the program: the window by its name, the statement printed by its id.

TEST_F(Kreator, ThroughTheProgram) {
  // The steps come as arguments, and the new process does not see the globals set in this one. The
  // two meet in the database file, where the queries below find what the program saved.
  auto okno = kvtest::RunProgram(kvtest::HostProgram(),
                                 {"window", "KREATORZESTAWIENOKNO", "--db", File(), "--type",
                                  "?NAZWARAPORTU=Szablon z programu", "--press", "?DALEJ", "--press", "Inne szablony",
                                  "--type", "?SZQ=Analiza sprzedaży z rozbiciem na dostawy", "--press", "?ZATWIERDZ"});
  EXPECT_NE(okno.out.find("GLOBALRESPONSE=1"), std::string::npos) << okno.out << okno.err;
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Szablon z programu'");
  ASSERT_FALSE(id.empty());
  kvtest::TempDir dir;
  const std::string pdf = (dir.path() / "szablon.pdf").string();
  // The period is given as arguments, because the dates the fixture puts into GLO do not reach the
  // other process.
  auto run = kvtest::RunProgram(kvtest::HostProgram(),
                                {"run", id, "--db", File(), "--from", "2024-01-01", "--to", "2024-06-30", "--pdf", pdf});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(pdf));

  // The offer for a contractor asks for its contractor first.
  okno = kvtest::RunProgram(kvtest::HostProgram(),
                            {"window", "KREATORZESTAWIENOKNO", "--db", File(), "--type", "?NAZWARAPORTU=Oferta z programu",
                             "--press", "?DALEJ", "--press", "Ofertę handlową dla konkretnego kontrahenta", "--press",
                             "?ZATWIERDZ"});
  const std::string oferta = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Oferta z programu'");
  // Another file name, so the PDF of the first run is left alone.
  run = kvtest::RunProgram(kvtest::HostProgram(), {"run", oferta, "--db", File(), "--pdf", pdf + "2"});
  // The program has nobody to choose a contractor, so the run ends with code 1 and names the
  // window that waited.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Wprowadź dane"), std::string::npos) << run.err;

  // The ranking by profit refused for the clerk in warehouse 2.
  okno = kvtest::RunProgram(kvtest::HostProgram(),
                            {"window", "KREATORZESTAWIENOKNO", "--db", File(), "--user", "3", "--warehouse", "2",
                             "--type", "?NAZWARAPORTU=Ranking z programu", "--press", "?DALEJ", "--press",
                             "Inne szablony", "--type", "?SZQ=wysokość zysku", "--press", "?ZATWIERDZ"});
  // User 3 in warehouse 2 is the session of WithoutPurchasePrices, so the same refusal is
  // expected, here printed on the program's output.
  EXPECT_NE(okno.out.find("Komunikat: Ranking według zysku wymaga uprawnienia do cen zakupu."), std::string::npos)
      << okno.out << okno.err;
  // The refusal has to leave nothing in the database either.
  EXPECT_EQ(Value("select count(*) from RAPORT where NAZWA = 'Ranking z programu'"), "0");
}

}  // namespace
}  // namespace kv
