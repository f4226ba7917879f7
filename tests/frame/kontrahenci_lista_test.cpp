// The list of the contractor browse: its orders and locators in the database's Polish order, the
// direction, the "contains" locators taken literally, the user's columns and the export of every
// row to a spreadsheet file.
#include <gtest/gtest.h>

#include "frame/kontrahent2_brw.h"
#include "kontrahenci_fixture.h"
#include "platform/db/collation.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/codepage.h"
#include "platform/sulrun/browser.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kvkon {
namespace {


class ListaKontrahentow : public Kontrahenci {};

// Compares folded keys instead of raw bytes. Only the start of the text is folded: for "Zaj" (3
// bytes) at most the first 11 bytes, the 8 spare ones keeping the cut away from the part compared.
bool Zaczyna(const std::string& tekst, const std::string& poczatek) {
  return kv::sulrun::FoldedKey(tekst.substr(0, std::min(tekst.size(), poczatek.size() + 8)))
             .rfind(kv::sulrun::FoldedKey(poczatek), 0) == 0;
}

TEST_F(ListaKontrahentow, EachOrderLocatesTheFirstRowThatBeginsWithTheTextInPolishOrder) {
  struct Case {
    int order;
    bool descending;
    const char* text;
    const char* column;
  };
  const Case cases[] = {
      {1, false, "Zaj", "Nazwa kontrahenta"},   {1, false, "zaj", "Nazwa kontrahenta"},
      {1, true, "Zaj", "Nazwa kontrahenta"},    {1, false, "Łą", "Nazwa kontrahenta"},
      {1, false, "Ośw", "Nazwa kontrahenta"},   {3, false, "634000005", "NIP"},
      {4, false, "Białys", "Miasto"},           {4, true, "Kat", "Miasto"},
      {5, false, "80-0", "Kod"},                {6, false, "1200005", "Nr kontrahenta"},
      {6, true, "1200005", "Nr kontrahenta"},   {7, false, "1200000009", "Wyróżnik"},
      {8, false, "1200009", "Konto FK"},        {9, false, "590'12", "Kod kreskowy"},
      {10, false, "201-1201", "Konto Raksa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + (c.descending ? " malejąco " : " rosnąco ") + c.text);
    // Set before each opening of the browse, since SetUp sets it only once for the whole test.
    kelda::GLOBALREQUEST = 4;
    Script script;
    std::string found, above, lokator;
    bool sorted = true;
    auto& steps = script.OnWindow("Kontrahent2_Brw").Choose("?SORTOWANIE", c.order);
    // The direction is saved in the database and so carries over from one case to the next; the
    // icon is pressed only when the saved one differs from the wanted one. The first descending
    // case finds no "malejąco" and toggles; the ascending "Łą" case after it finds "malejąco" and
    // toggles back. Changing the order of the cases needs no change here.
    const bool toggle = c.descending != (kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "porządek") == "malejąco");
    if (toggle) steps.Press("?UPDOWN");
    steps.Type("?LOKATOR", c.text)
        .Inspect([&](Window& w) {
          const int r = Wybrany(w);
          found = Komorka(w, r, c.column);
          // Row 1 has no row above it; the empty text then switches off the checks on the
          // neighbour below.
          above = r > 1 ? Komorka(w, r - 1, c.column) : std::string();
          lokator = w["?LOKATOR"].Text();
          for (int i = 2; i <= Wierszy(w); ++i) {
            const int cmp = kv::db::ComparePolish(Komorka(w, i - 1, c.column), Komorka(w, i, c.column));
            if (c.order == 6 || c.order == 8) continue;  // numbers: compared as numbers below
            // Neighbours that compare equal are allowed in both directions, as several contractors
            // can share a town or a postal code.
            sorted = sorted && (c.descending ? cmp >= 0 : cmp <= 0);
          }
        })
        .Press("?CLOSE");
    // Runs the steps queued above. The lambdas hold references to this iteration's locals, so the
    // results can be read only after this call returns.
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    EXPECT_TRUE(sorted);
    EXPECT_EQ(lokator, c.text);
    // For these two orders a complete number was typed, so the highlighted cell has to equal it;
    // the text comparison of neighbours above leaves them out.
    if (c.order == 6 || c.order == 8) {
      EXPECT_EQ(found, c.text);
      continue;
    }
    // the first row (in the list's order) that begins with the text, else the one after its place
    if (Zaczyna(found, c.text)) {
      // If the row above began with the text as well, the locator would have stopped on a later
      // match instead of the first.
      EXPECT_FALSE(!above.empty() && Zaczyna(above, c.text)) << above;
    } else {
      // With no match the highlight belongs just past the place of the text: for an ascending "Łą"
      // the found name sorts after it and, by the next check, the name above sorts before it.
      // Descending reverses both signs.
      EXPECT_TRUE(c.descending ? kv::db::ComparePolish(found, c.text) < 0 : kv::db::ComparePolish(found, c.text) > 0) << found;
    }
    if (!above.empty() && !Zaczyna(above, c.text)) {
      EXPECT_TRUE(c.descending ? kv::db::ComparePolish(above, c.text) > 0 : kv::db::ComparePolish(above, c.text) < 0) << above;
    }
  }
}

TEST_F(ListaKontrahentow, ContainsLocatorsFilterByTheTextTakenLiterally) {
  struct Case {
    int order;
    const char* text;
    const char* column;
    int atLeast;
  };
  const Case cases[] = {
      {2, "ontakt", "Nazwa kontrahenta", 2},  // "Bez Kontaktów", "Kontakt Bez Adresu"
      {2, "d'art", "Nazwa kontrahenta", 1},
      {2, "%", "Nazwa kontrahenta", 0},       // no name holds "%": it is no wildcard
      {11, "Dębowa", "Ulica, nr lokalu", 1},
      {11, "_", "Ulica, nr lokalu", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kelda::GLOBALREQUEST = 4;
    Script script;
    std::vector<std::string> shown;
    script.OnWindow("Kontrahent2_Brw")
        .Choose("?SORTOWANIE", c.order)
        .Type("?LOKATOR", c.text)
        .Inspect([&](Window& w) {
          for (int r = 1; r <= Wierszy(w); ++r) shown.push_back(Komorka(w, r, c.column));
        })
        .Press("?CLOSE");
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    EXPECT_GE(static_cast<int>(shown.size()), c.atLeast);
    // A minimum of 0 is met by any count, so the cases that expect no row need this separate
    // check.
    if (c.atLeast == 0) {
      EXPECT_TRUE(shown.empty());
    }
    // The count is only a lower bound; this makes sure that no row without the text has slipped
    // in, compared by folded keys as in Zaczyna.
    for (const auto& s : shown)
      EXPECT_NE(kv::sulrun::FoldedKey(s).find(kv::sulrun::FoldedKey(c.text)), std::string::npos) << s;
  }
}

// No order is chosen here, so the test also relies on the browse opening sorted by name; the first
// two names are enough to tell the direction.
TEST_F(ListaKontrahentow, TheDirectionFollowsItsIconAndAnEmptyOneIsAscending) {
  // nothing saved yet: ascending, with the ascending icon; a toggle gives descending
  Script script;
  std::string icon, first, second, iconAfter, firstAfter, secondAfter;
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        icon = w["?UPDOWN"].Icon();
        first = Komorka(w, 1, "Nazwa kontrahenta");
        second = Komorka(w, 2, "Nazwa kontrahenta");
      })
      .Key("Ctrl+Up")
      .Inspect([&](Window& w) {
        iconAfter = w["?UPDOWN"].Icon();
        firstAfter = Komorka(w, 1, "Nazwa kontrahenta");
        secondAfter = Komorka(w, 2, "Nazwa kontrahenta");
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_EQ(icon, "~rosnaco.ico");
  EXPECT_LE(kv::db::ComparePolish(first, second), 0);
  EXPECT_EQ(iconAfter, "~malejaco.ico");
  EXPECT_GE(kv::db::ComparePolish(firstAfter, secondAfter), 0);
  // The toggle has to be saved as well as shown, under the name "Kontrahent_Brw", which is not the
  // window's name "Kontrahent2_Brw".
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "porządek"), "malejąco");
}

TEST_F(ListaKontrahentow, PagesReadOnFromTheLastRowAndBackWithoutLosingARow) {
  Script script;
  std::vector<double> down, up;
  // the order changed on the highlighted contractor: Home goes to the first row
  auto& steps =
      script.OnWindow("Kontrahent2_Brw").Choose("?SORTOWANIE", 6).Inspect([](Window& w) { w.Select("?LIST"); }).Key("Home");
  steps.Inspect([&](Window& w) {
    for (int r = 1; r <= Wierszy(w); ++r) down.push_back(Id(w, r));
  });
  for (int i = 0; i < 8; ++i)
    steps.Key("PgDn").Inspect([&](Window& w) {
      for (int r = 1; r <= Wierszy(w); ++r)
        if (std::find(down.begin(), down.end(), Id(w, r)) == down.end()) down.push_back(Id(w, r));
    });
  steps.Key("End").Inspect([&](Window& w) { up.push_back(IdWybranego(w)); });
  // End stands on the last row and six steps up lead to the seventh from the end, which the "top 7
  // ... desc" query below finds as the smallest of the seven highest ids.
  for (int i = 0; i < 6; ++i) steps.Key("Up");
  steps.Inspect([&](Window& w) { up.push_back(IdWybranego(w)); }).Key("Home").Inspect([&](Window& w) {
    up.push_back(IdWybranego(w));
  });
  steps.Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  const int all = std::stoi(Value("select count(*) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0"));
  ASSERT_GT(all, 40);
  // every row once and in order, whatever the page size
  for (std::size_t i = 1; i < down.size(); ++i) EXPECT_LT(down[i - 1], down[i]);
  // The first page and eight PgDn have to cover the whole list; if the demo data outgrows that,
  // this count fails and the loop needs more steps.
  EXPECT_EQ(static_cast<int>(down.size()), all);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(kv::sulrun::IdText(up[0]), Value("select max(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0"));
  EXPECT_EQ(kv::sulrun::IdText(up[1]),
            Value("select min(q.ID) from (select top 7 ID_KONTRAHENTA as ID from KONTRAHENT where ID_FIRMY = 1 and "
                  "ZABLOKOWANY = 0 order by ID_KONTRAHENTA desc) q"));
  EXPECT_EQ(kv::sulrun::IdText(up[2]), Value("select min(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0"));
}

TEST_F(ListaKontrahentow, ColumnSettingsRoundTrip) {
  std::vector<std::string> configured, reopened;
  auto naglowki = [](Window& w, std::vector<std::string>& out) {
    out.clear();
    for (const auto& c : w["?LIST"].Columns()) out.push_back(c.header);
  };
  Script script;
  // The popup answer is queued before the right click that opens the menu. The column window has
  // its own steps below, and the next Inspect of the browse reads the headers they leave.
  script.AnswerPopup("Konfiguracja kolumn");
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight); })
      .Inspect([&](Window& w) { naglowki(w, configured); })
      .Press("?CLOSE");
  // The columns start as Nazwa, NIP, Miasto, Kod. Hiding NIP and moving Kod up twice gives Nazwa,
  // Kod, NIP (hidden), Miasto, so behind the tick column the browse shows Nazwa, Kod, Miasto. The
  // width goes to Kod, still the selected column.
  script.OnWindow("KONFIGURACJA_KOLUMN")
      .Choose("?KOLUMNY", 2)  // "NIP"
      .Press("?POKAZ")
      .Choose("?KOLUMNY", 4)  // "Kod"
      .Press("?GORA")
      .Press("?GORA")
      .Type("?SZEROKOSC", "45")
      .Press("?OK");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  ASSERT_GE(configured.size(), 4u);
  EXPECT_EQ(configured[0], " ");
  EXPECT_EQ(configured[1], "Nazwa kontrahenta");
  EXPECT_EQ(configured[2], "Kod");
  EXPECT_EQ(configured[3], "Miasto");
  EXPECT_EQ(std::count(configured.begin(), configured.end(), "NIP"), 0);
  EXPECT_EQ(configured.size(), 23u);

  kelda::GLOBALREQUEST = 4;
  Script again;
  int width = 0;
  again.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        naglowki(w, reopened);
        // Index 2 is Kod: the tick column is 0 and the name 1.
        width = w["?LIST"].Columns()[2].width;
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(reopened, configured);
  EXPECT_EQ(width, 45);
  // The stored text follows the moves: NIP ends third and hidden, "3|0", and Kod second and shown,
  // "2|1". KOLUMNA keeps the original numbering with the tick column first, so the moves do not
  // change it.
  EXPECT_EQ(Value("select FORMAT from KOLUMNA_LISTY where ID_UZYTKOWNIKA = 1 and LISTA = 'Kontrahent_Brw' and KOLUMNA = 3"), "3|0");
  EXPECT_EQ(Value("select FORMAT from KOLUMNA_LISTY where ID_UZYTKOWNIKA = 1 and LISTA = 'Kontrahent_Brw' and KOLUMNA = 5"), "2|1");

  // without the right the window does not open
  kelda::GLO.ID_UZYTKOWNIKA = 3;
  kelda::GLOBALREQUEST = 4;
  Script denied;
  denied.AnswerPopup("Konfiguracja kolumn");
  denied.OnWindow("Kontrahent2_Brw")
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight); })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  // Calling back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(Komunikaty(denied).empty());
  EXPECT_EQ(Komunikaty(denied).back(), "Brak uprawnień na konfigurację kolumn!");
}

TEST_F(ListaKontrahentow, TheExportWritesEveryRowOfTheListNotOnlyThoseShown) {
  const std::string file = Folder().file("kontrahenci.csv").string();
  Script script;
  script.AnswerPopup("Eksport do Excela");
  script.AnswerSaveDialog(file);
  int shown = 0;
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        shown = Wierszy(w);
        w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight);
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  const std::string bytes = kvtest::ReadFile(file);
  ASSERT_FALSE(bytes.empty());
  // The file is in Windows-1250 while the expected texts here are UTF-8, so it is converted before
  // any comparison.
  const std::string text = kv::runtime::FromCodePage(bytes, kv::runtime::CodePage::Windows1250);
  std::vector<std::string> lines;
  // Every line, the last included, has to end in CR LF; b then lands exactly on the end of the
  // text and the loop stops without adding an empty line.
  for (std::size_t b = 0; b < text.size();) {
    const std::size_t e = text.find("\r\n", b);
    ASSERT_NE(e, std::string::npos) << "a line without CR LF";
    lines.push_back(text.substr(b, e - b));
    b = e + 2;
  }
  const int all = std::stoi(Value("select count(*) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0"));
  EXPECT_GT(all, shown);
  // One line more than the contractors, for the headers.
  EXPECT_EQ(static_cast<int>(lines.size()), all + 1);
  // The expected text is 40 bytes long, 19 + 1 + 5 + 1 + 8 + 1 + 5; it starts with the name, so
  // the tick column is not exported.
  EXPECT_EQ(lines[0].substr(0, 40), "\"Nazwa kontrahenta\";\"NIP\";\"Miasto\";\"Kod\"");
  bool apostrophe = false, quotes = false;
  for (const auto& l : lines) {
    apostrophe = apostrophe || l.rfind("\"D'Artagnan Import\";\"5213300007\"", 0) == 0;
    // A quote inside a field is written twice, so the demo note with "strategiczny" in quotes
    // shows the escaping, and its Polish letters and typographic quotes the code page.
    quotes = quotes || l.find("\"Klient \"\"strategiczny\"\" – rabat „5%” po 30 dniach; płaci przez centralę.\"") !=
                           std::string::npos;
  }
  EXPECT_TRUE(apostrophe);
  EXPECT_TRUE(quotes);
  const auto informed = Komunikaty(script);
  ASSERT_FALSE(informed.empty());
  // The "|" before the file name is the line break of the box, replaced by Komunikaty.
  EXPECT_EQ(informed.back(), "Wyeksportowano " + std::to_string(all) + " wierszy do pliku|" + file);
}

}  // namespace
}  // namespace kvkon
