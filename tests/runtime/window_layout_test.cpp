/*
 * Checks how the text of a window layout becomes a WindowSpec, and how mistakes in it are
 * reported. The text goes through layout::Parse into nodes, and ReadWindowLayout turns a window
 * node into the window's settings and its list of controls. Short texts written here give the
 * error cases, the sample layout gives the full set of settings, and copies of it damaged at
 * random show that nothing but a LayoutError comes out. An error carries the file, the line, the
 * label and a message in Polish.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/window_layout.h"
#include "support/temp_dir.h"

namespace kv::runtime {
namespace {

// Reads the first node of the text, whatever its kind, so that a lone button can be shown to be
// refused as a window. The name given to Parse is the one the errors report.
WindowSpec Read(const std::string& text) {
  layout::Document doc = layout::Parse(text, "proba.kvl");
  return ReadWindowLayout(*doc.nodes.at(0), "proba");
}

TEST(WindowLayout, ErrorsNameTheFileLineAndLabel) {
  const std::string head = "window Okno \"Tytuł\" size=(100,50)\n";
  struct Case {
    std::string body;
    int line;
    const char* label;
    const char* message;
  } cases[] = {
      {"  buton ?B at=(1,1)", 2, "?B", "nieznany rodzaj kontrolki „buton”"},
      {"  button ?B at=(1,1) colr=red", 2, "?B", "nieznany klucz „colr” w „button”"},
      {"  button ?B at=(1,1)\n  entry ?B at=(1,20)", 3, "?B", "etykieta „?B” powtórzona (pierwsza w wierszu 2)"},
      {"  button ?B at=(1,2,3)", 2, "?B", "oczekuje (x,y) albo (x,y,szerokość,wysokość)"},
      {"  box ?X at=(1,1) color=(300,0,0)", 2, "?X", "składowe od 0 do 255"},
      {"  box ?X at=(1,1) fill=zielony", 2, "?X", "oczekiwano np. #FFFFCC"},
      {"  string ?S at=(1,1) font=(\"Arial\",0)", 2, "?S", "wielkość od 1 do 200 punktów"},
      {"  string ?S at=(1,1) font=(\"Arial\",8,gruby)", 2, "?S", "nieznany styl „gruby”"},
      {"  radio ?R at=(1,1)", 2, "?R", "poza grupą opcji"},
      {"  tab \"Zakładka\"", 2, "", "poza arkuszem"},
      {"  sheet ?S at=(1,1)\n    button ?B at=(1,1)", 3, "?B", "mogą być tylko zakładki"},
      {"  sheet ?S at=(1,1)", 2, "?S", "arkusz bez zakładek"},
      {"  button ?B at=(1,1)\n    entry ?E at=(1,1)", 3, "?B", "nie może zawierać innych"},
      {"  button ?B sticky at=(1,1)", 2, "?B", "nieznana cecha „sticky” w „button”"},
      {"  button ?B default default at=(1,1)", 2, "?B", "cecha „default” powtórzona"},
      {"  entry at=(1,1)", 2, "", "kontrolka „entry” bez etykiety"},
      {"  entry ?E at=(1,1) picture=@x12", 2, "?E", "nieznany format „@x12”"},
      {"  button ?B at=(1,1) key=F99", 2, "?B", "nieznany klawisz „F99”"},
      {"  button ?B", 2, "?B", "kontrolka bez położenia"},
      {"  check ?C at=(1,1) values=(1,1)", 2, "?C", "obie wartości pola wyboru są takie same"},
      {"  spin ?S at=(1,1) range=(10,1)", 2, "?S", "zakres od większej do mniejszej"},
      {"  list ?L at=(1,1) columns=((\"A\",szeroka))", 2, "?L", "kolumna"},
      {"  button ?B \"A\" text=\"B\" at=(1,1)", 2, "?B", "tekst podany dwa razy"},
  };
  for (const auto& c : cases) {
    try {
      Read(head + c.body);
      ADD_FAILURE() << "no error for: " << c.body;
    } catch (const layout::LayoutError& e) {
      EXPECT_EQ(e.file(), "proba.kvl") << c.body;
      EXPECT_EQ(e.line(), c.line) << c.body;
      EXPECT_EQ(e.label(), c.label) << c.body;
      // A part of the message is enough, so the words around it may change without breaking the
      // case.
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.body << " -> " << e.what();
    }
  }
  struct WindowCase {
    std::string text;
    const char* message;
  } windows[] = {
      {"window Okno \"T\"", "okno bez rozmiaru"},
      {"window \"T\" size=(10,10)", "okno bez etykiety"},
      {"window Okno size=(10,10) timer=-1", "czasomierz od 0"},
      {"window Okno size=(0,10)", "okno bez rozmiaru"},
      {"window Okno at=(1,1,10,10) size=(10,10)", "nie oba"},
      {"button ?B at=(1,1)", "oczekiwano okna"},
  };
  for (const auto& w : windows) {
    try {
      Read(w.text);
      ADD_FAILURE() << "no error for: " << w.text;
    } catch (const layout::LayoutError& e) {
      EXPECT_NE(e.message().find(w.message), std::string::npos) << w.text << " -> " << e.what();
      EXPECT_EQ(e.line(), 1);
    }
  }
}

TEST(WindowLayout, SampleWindowReadsWhatItSays) {
  WindowSpec w = LoadWindowLayout("sample_window", "SampleWindow");
  EXPECT_EQ(w.title, "Drukowanie próbne");
  EXPECT_EQ(w.file, "sample_window.kvl");
  EXPECT_EQ(w.font, (Font{"MS Sans Serif", 8, 400, false, false, false, 238}));
  EXPECT_TRUE(w.center);
  EXPECT_EQ(w.width, 260);
  // Gives a reference into w.controls, valid while w lives and its list is unchanged. An unknown
  // label throws, which ends the test there instead of handing back a control that does not exist.
  auto find = [&](const std::string& label) -> const ControlSpec& {
    for (const auto& c : w.controls)
      if (c.label == label) return c;
    throw std::runtime_error("no " + label);
  };
  EXPECT_EQ(find("?TYTUL").color, 0x800000);
  // Two digits make up each part of the colour: FF is 255, FF is 255 and CC is 204.
  EXPECT_EQ(Read("window W size=(9,9)\n  box ?B at=(1,1) fill=#FFFFCC color=(255,128,0)").controls[0].fill,
            Rgb(255, 255, 204));
  EXPECT_EQ(find("?TYTUL").font.weight, 700);
  EXPECT_EQ(find("?KWOTA").picture, "@n-14_`2");
  EXPECT_TRUE(find("?DATA").required);
  EXPECT_EQ(find("?PODGLAD").trueValue, "Tak");
  EXPECT_TRUE(find("?TRYB:S").disable);
  EXPECT_EQ(find("?TRYB:T").value, "2");
  // The parent is a position in the list counted from 1, hence the minus one for the index. The
  // radio button's parent is its option group.
  EXPECT_EQ(w.controls[static_cast<std::size_t>(find("?TRYB:T").parent - 1)].label, "?TRYB");
  EXPECT_EQ(find("?KOPIE").rangeHigh, 99);
  EXPECT_EQ(find("?DRUKARKA").from, "<Drukarka domyślna>|PDF|Biuro 2. piętro");
  EXPECT_EQ(find("?WARIANTY").columns,
            (std::vector<ListColumn>{{"Wariant", 150, 'L', ""}, {"Kopie", 40, 'R', ""}}));
  EXPECT_EQ(find("?WARIANTY").icons, (std::vector<std::string>{"~32redchk.ico"}));
  EXPECT_TRUE(find("?POSTEP").hide);
  EXPECT_EQ(find("?LOGO").file, "~32redchk.ico");
  EXPECT_EQ(find("?PODGLADNIJ").key, 120);  // F9
  EXPECT_TRUE(find("?DRUKUJ").isDefault);
  EXPECT_TRUE(find("?ANULUJ").isCancel);

  WindowSpec p = LoadWindowLayout("sample_window", "SampleProgress");
  EXPECT_EQ(p.timer, 1);
  EXPECT_EQ(p.controls[0].kind, ControlKind::Progress);

  // A position without a size takes the kind's usual size.
  WindowSpec small = Read("window W size=(100,50)\n  button ?B \"OK\" at=(10,10)");
  EXPECT_EQ(small.controls[0].width, 50);
  EXPECT_EQ(small.controls[0].height, 14);

  // An unknown window in a good file and a file that is not there are both reported as
  // LayoutError, so a caller has one type to catch.
  EXPECT_THROW(LoadWindowLayout("sample_window", "NieMa"), layout::LayoutError);
  EXPECT_THROW(LoadWindowLayout("nie_ma_pliku", "Okno"), layout::LayoutError);
}

}  // namespace
}  // namespace kv::runtime

namespace kv::runtime {
namespace {

// Layout files are written by people: the sample window damaged in many ways, always in the same
// ways, is read to its end or refused with a LayoutError, never anything else.
TEST(WindowLayout, DamagedFilesGiveOnlyLayoutErrors) {
  const std::string sample = kvtest::ReadFile(std::string(KV_SOURCE_DIR) + "/layouts/sample_window.kvl");
  // The seed is fixed and the numbers are used through "%", so each run damages the sample in the
  // same way. The sequence of mt19937 is set by the standard, while the results of the library's
  // distributions are not.
  std::mt19937 random(12345);
  const std::string alphabet = "()=,\"'`#\n \t?:@0123456789abcdefh-_.~\\";
  int read = 0, refused = 0;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::string text = sample;
    // Makes one to eight edits. A cut at position 0 empties the text, and the loop must then stop,
    // as the next "% text.size()" would divide by zero.
    for (int edits = 1 + static_cast<int>(random() % 8); edits > 0 && !text.empty(); --edits) {
      const std::size_t at = random() % text.size();
      // Four kinds of damage: one character replaced, 1 to 20 erased, one inserted, or the rest
      // cut off. An erase that reaches past the end stops at the end.
      switch (random() % 4) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + random() % 20); break;
        case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        default: text.resize(at); break;
      }
    }
    try {
      layout::Document doc = layout::Parse(text, "proba.kvl");
      // Parsing alone is not enough: each window found is also read, because many mistakes show up
      // only when its keys are given a meaning.
      for (const std::string& label : WindowLabels(doc))
        if (const layout::Node* window = doc.find("window", label)) (void)ReadWindowLayout(*window, "proba");
      ++read;
    } catch (const layout::LayoutError&) {
      ++refused;
    } catch (const std::exception& e) {
      // The damaged text is printed with the error, so the failing input can be turned into a case
      // of its own.
      FAIL() << e.what() << "\n" << text;
    }
  }
  // Both outcomes must occur. With no file read or none refused, the damage would be too heavy or
  // too light to test both ways out.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kv::runtime
