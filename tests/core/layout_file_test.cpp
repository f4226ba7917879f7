/*
 * Checks the parser of indented layout text and the errors it raises. Parse turns the text into a
 * tree of nodes, with indentation deciding the parent, and the tests read arguments, attributes
 * and flags back through the node accessors. Malformed text fails inside Parse, while unsuitable
 * attributes fail only when a caller asks for them.
 */
#include <gtest/gtest.h>

#include "platform/runtime/layout_file.h"

namespace kv::layout {
namespace {

TEST(LayoutFile, ReadsNodesValuesAndNesting) {
  const char* text = R"(# header comment
window PROGRESS "Postęp" size=(200,60) font=("MS Sans Serif",8)   # trailing comment
  progress PROGRESS:THERMOMETER at=(10,10,180,12)
  button PROGRESS:CANCEL default at=(75,45,50,14) text="Anuluj \"teraz\""
    tip text="a # not a comment"
report KOLVA037$REPORT picture=@n-14_`2
)";
  Document d = Parse(text, "test.kvl");
  ASSERT_EQ(d.nodes.size(), 2u);
  const Node& w = *d.nodes[0];
  EXPECT_EQ(w.kind, "window");
  EXPECT_EQ(w.label(), "PROGRESS");
  // args[0] is the name PROGRESS, which label() returns, so the quoted title is the second
  // argument.
  EXPECT_EQ(w.args[1].text, "Postęp");
  EXPECT_TRUE(w.args[1].isText());
  EXPECT_EQ(w.integers("size", 2), (std::vector<long long>{200, 60}));
  EXPECT_EQ(w.attr("font")->value.items[0].text, "MS Sans Serif");
  ASSERT_EQ(w.children.size(), 2u);
  const Node& b = *w.children[1];
  // Lines count from 1 and comment lines count too: the header is 1, the window 2, the progress 3.
  EXPECT_EQ(b.line, 4);
  EXPECT_TRUE(b.hasFlag("default"));
  EXPECT_EQ(b.text("text"), "Anuluj \"teraz\"");
  EXPECT_EQ(b.children[0]->text("text"), "a # not a comment");
  EXPECT_EQ(b.parent, &w);
  EXPECT_EQ(d.nodes[1]->label(), "KOLVA037$REPORT");
  // An unquoted value runs on to the blank, with its punctuation kept as written.
  EXPECT_EQ(d.nodes[1]->text("picture"), "@n-14_`2");
  EXPECT_EQ(d.find("report", "KOLVA037$REPORT"), d.nodes[1].get());
}

TEST(LayoutFile, ErrorsNameFileLineAndLabel) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  } cases[] = {
      {"window W\n  button ?B text=\"open\n", 2, "cudzysłowu"},
      {"window W\n\tbutton ?B\n", 2, "tabulatorem"},
      {"window W size=(1,2\n", 1, "nawiasu"},
      {"window W a=1 loose\n", 1, "bez klucza"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text, "bad.kvl");
      // Reached only when Parse accepted the bad text.
      ADD_FAILURE() << c.text;
    } catch (const LayoutError& e) {
      EXPECT_EQ(e.file(), "bad.kvl");
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // Parse accepts the unknown key and the repeated one; allowOnly then refuses colr because it is
  // not in the list.
  Document d = Parse("window W\n  button ?BUTTON6 colr=red text=x text=y\n", "w.kvl");
  try {
    d.nodes[0]->children[0]->allowOnly({"text", "at"});
    ADD_FAILURE();
  } catch (const LayoutError& e) {
    EXPECT_EQ(e.label(), "?BUTTON6");
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("colr"), std::string::npos);
  }
  try {
    // The value is the word x, so reading it as an integer must fail.
    d.nodes[0]->children[0]->integer("text");
    ADD_FAILURE();
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("liczby"), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::layout
