/*
 * Checks the round trip of a global group through XML: GRUPADOXML writes the fields of kelda::PRL
 * as text, and XMLDOGRUPY reads such text back into the same fields, returning 1 on success and 0
 * on failure. The group is global state, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/kelda/catalog.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/group_xml.h"

namespace kv::sulrun {
namespace {

class GroupXml : public ::testing::Test {
 protected:
  void SetUp() override { kelda::ResetGlobals(); }
  void TearDown() override { kelda::ResetGlobals(); }
  const kelda::GroupDef& Prl() { return *kelda::FindGroup("PARAMETRYRPORTUG"); }
};

TEST_F(GroupXml, ValuesComeBackExactly) {
  kelda::PRL.FILTR = "KON:NAZWA = 'Zakład <Łódź> & syn' AND KON:ID > 5";
  kelda::PRL.ID_LONG = 123456789012.0;
  kelda::PRL.KONTEKST = "KT_FV_S";
  kelda::PRL.ID_STRING = "  wcięty tekst  ";
  std::string xml = GRUPADOXML(Prl());
  EXPECT_NE(xml.find("<PRL>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("&lt;Łódź&gt; &amp; syn"), std::string::npos) << xml;

  // Clearing the group first proves that the values checked below come from the XML and not from
  // the assignments above.
  kelda::ResetGlobals();
  EXPECT_EQ(XMLDOGRUPY(xml, Prl()), 1);
  EXPECT_EQ(kelda::PRL.FILTR.str(), "KON:NAZWA = 'Zakład <Łódź> & syn' AND KON:ID > 5");
  EXPECT_EQ(static_cast<double>(kelda::PRL.ID_LONG), 123456789012.0);
  EXPECT_EQ(kelda::PRL.KONTEKST.str(), "KT_FV_S");
  EXPECT_EQ(kelda::PRL.ID_STRING.str(), "  wcięty tekst  ");
}

TEST_F(GroupXml, UnknownAndMissingElements) {
  kelda::PRL.KONTEKST = "zostaje";
  EXPECT_EQ(XMLDOGRUPY("<PRL><filtr>A:X = 1</filtr><NIEZNANE>1</NIEZNANE></PRL>", Prl()), 1);
  EXPECT_EQ(kelda::PRL.FILTR.str(), "A:X = 1");  // letter case of the element does not count
  EXPECT_EQ(kelda::PRL.KONTEKST.str(), "zostaje");
}

TEST_F(GroupXml, FaultyTextChangesNothing) {
  kelda::PRL.FILTR = "przed";
  EXPECT_EQ(XMLDOGRUPY("<PRL><FILTR>po</FILTR>", Prl()), 0);  // not closed
  EXPECT_EQ(ERRORCODE(), kErrBadRecordDeclaration);
  EXPECT_EQ(kelda::PRL.FILTR.str(), "przed");
  EXPECT_EQ(XMLDOGRUPY("to nie jest XML", Prl()), 0);
  EXPECT_EQ(kelda::PRL.FILTR.str(), "przed");

  // This text is well formed, so reading begins: FILTR is stored before ID_LONG fails to convert.
  // The call returns 0, yet FILTR keeps "po"; only malformed text leaves the whole group
  // untouched.
  EXPECT_EQ(XMLDOGRUPY("<PRL><FILTR>po</FILTR><ID_LONG>abc</ID_LONG></PRL>", Prl()), 0);
  EXPECT_EQ(kelda::PRL.FILTR.str(), "po");
  EXPECT_EQ(static_cast<double>(kelda::PRL.ID_LONG), 0.0);
  EXPECT_NE(ERROR().find("ID_LONG"), std::string::npos);
}

}  // namespace
}  // namespace kv::sulrun
