// The settings file of the outside components, code pages of plain text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/shell/settings.h"
#include "platform/tarvix/codepage.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

// Gives each test a settings file in its own temporary folder. The file does not exist at first: a
// test writes it directly or lets SetSetting create it. The two variables are unset because the
// environment wins over the file.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("KOLVANTERA_INI", file_.string());
    env_.unset("KOLVANTERA_POCZTA_SERWER");
    env_.unset("KOLVANTERA_POCZTA_HASLO");
  }
  kvtest::TempDir dir_;
  // Members are initialized in the order they are declared, so dir_ must stay above file_, which
  // is built from it.
  std::filesystem::path file_ = dir_.file("ustawienia.ini");
  kvtest::ScopedEnv env_;
};

TEST_F(SettingsTest, ReadsTheFileAndTheEnvironmentWins) {
  // Covers the reading rules: section and key ignore case, blanks around a bare value are dropped,
  // and quotes keep the blanks inside them.
  kvtest::WriteFile(file_,
                    "# ustawienia\n[Poczta]\nSerwer = smtp.firma.pl \nnadawca=\"  z blankami  \"\n"
                    "[tekst]\nstrona_kodowa=Windows-1250\n");
  EXPECT_EQ(shell::SettingsPath(), file_);
  EXPECT_EQ(shell::Setting("poczta", "serwer"), "smtp.firma.pl");
  EXPECT_EQ(shell::Setting("POCZTA", "NADAWCA"), "  z blankami  ");
  // The third argument is returned for a missing key; without it the answer is an empty string.
  EXPECT_EQ(shell::Setting("poczta", "port", "587"), "587");
  EXPECT_EQ(shell::Setting("brak", "klucza"), "");
  env_.set("KOLVANTERA_POCZTA_SERWER", "inny.serwer.pl");
  EXPECT_EQ(shell::Setting("poczta", "serwer"), "inny.serwer.pl");
  // The name is the prefix, section and key in upper case joined by underscores, with the blank in
  // the key turned into one as well.
  EXPECT_EQ(shell::SettingEnvironmentName("drukarki_sesji", "HP LaserJet"), "KOLVANTERA_DRUKARKI_SESJI_HP_LASERJET");
}

TEST_F(SettingsTest, WritingKeepsEverythingElse) {
  kvtest::WriteFile(file_, "# komentarz\n[poczta]\nserwer = a\n; drugi komentarz\n\n[pomoc]\nkatalog = /pomoc\n");
  std::string error;
  ASSERT_TRUE(shell::SetSetting("poczta", "port", "465", &error)) << error;
  ASSERT_TRUE(shell::SetSetting("poczta", "serwer", "b", &error)) << error;
  ASSERT_TRUE(shell::SetSetting("nowa", "klucz", " z blankiem", &error)) << error;
  // A changed line is rewritten in place as key=value, while the untouched "katalog = /pomoc"
  // keeps its spacing. The new port goes right after the last entry of its section, ahead of the
  // comment. A new section is added at the end, and a value with a leading blank gets quotes so
  // that it reads back whole.
  EXPECT_EQ(kvtest::ReadFile(file_),
            "# komentarz\n[poczta]\nserwer=b\nport=465\n; drugi komentarz\n\n[pomoc]\nkatalog = /pomoc\n"
            "\n[nowa]\nklucz=\" z blankiem\"\n");
  EXPECT_EQ(shell::Setting("nowa", "klucz"), " z blankiem");
  // Writing an empty value makes the key read as missing, so the default applies again.
  ASSERT_TRUE(shell::SetSetting("poczta", "serwer", "", &error)) << error;
  EXPECT_EQ(shell::Setting("poczta", "serwer", "brak"), "brak");
  EXPECT_EQ(shell::Setting("pomoc", "katalog"), "/pomoc");
  // An entry takes one line, so a value with a line break is refused instead of spilling into the
  // next entry.
  EXPECT_FALSE(shell::SetSetting("poczta", "haslo", "a\nb", &error));
}

TEST_F(SettingsTest, NewFileAndFolderArePrivate) {
  // Neither the folder nor the file exists yet, so SetSetting has to create both.
  env_.set("KOLVANTERA_INI", (dir_.path() / "nowy" / "k.ini").string());
  ASSERT_TRUE(shell::SetSetting("poczta", "haslo", "x"));
  struct stat st {};
  ASSERT_EQ(::stat((dir_.path() / "nowy").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((dir_.path() / "nowy" / "k.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(shell::SecretSetting("poczta", "haslo").value_or(""), "x");
}

TEST_F(SettingsTest, SecretsOnlyFromAPrivateFile) {
  ASSERT_TRUE(shell::SetSetting("poczta", "haslo", "tajne"));
  std::string problem;
  EXPECT_EQ(shell::SecretSetting("poczta", "haslo", &problem).value_or(""), "tajne");
  // Any right for the group or for others is enough to refuse the secret: 0640 lets the group
  // read, 0604 everyone else. The message names the remedy but must not contain the secret.
  for (mode_t mode : {0640, 0604, 0660}) {
    ::chmod(file_.c_str(), mode);
    // Cleared so that a message from the previous mode can't satisfy the check below.
    problem.clear();
    EXPECT_FALSE(shell::SecretSetting("poczta", "haslo", &problem).has_value()) << std::oct << mode;
    EXPECT_NE(problem.find("chmod 600"), std::string::npos);
    EXPECT_EQ(problem.find("tajne"), std::string::npos);
  }
  // The file still has mode 0660 here, yet the value from the environment is accepted: the file's
  // rights matter only for what is read from it.
  env_.set("KOLVANTERA_POCZTA_HASLO", "ze-srodowiska");
  EXPECT_EQ(shell::SecretSetting("poczta", "haslo").value_or(""), "ze-srodowiska");
  env_.unset("KOLVANTERA_POCZTA_HASLO");
  problem.clear();
  // A missing key gives no value and no message, even though the file is still open to the group.
  EXPECT_FALSE(shell::SecretSetting("poczta", "brak", &problem).has_value());
  EXPECT_EQ(problem, "");
}

TEST(YesNo, Words) {
  for (const char* yes : {"Tak", "tak", " TAK ", "1", "true", "yes"}) EXPECT_TRUE(shell::IsYes(yes)) << yes;
  // Whole words count, so "t" and "takk" are not a yes, and whatever is not recognized means no.
  for (const char* no : {"Nie", "", "0", "t", "takk"}) EXPECT_FALSE(shell::IsYes(no)) << no;
}

TEST(CodePages, PolishLetters) {
  using tarvix::CodePage;
  struct Letter {
    const char* utf8;
    unsigned char cp852;
    unsigned char cp1250;
  };
  // The pages reuse each other's codes: 0xA5 is "ą" in CP852 but "Ą" in Windows-1250. A mixed-up
  // page would therefore print a wrong letter without any error.
  const std::vector<Letter> letters = {
      {"ą", 0xA5, 0xB9}, {"ć", 0x86, 0xE6}, {"ę", 0xA9, 0xEA}, {"ł", 0x88, 0xB3}, {"ń", 0xE4, 0xF1},
      {"ó", 0xA2, 0xF3}, {"ś", 0x98, 0x9C}, {"ź", 0xAB, 0x9F}, {"ż", 0xBE, 0xBF}, {"Ą", 0xA4, 0xA5},
      {"Ć", 0x8F, 0xC6}, {"Ę", 0xA8, 0xCA}, {"Ł", 0x9D, 0xA3}, {"Ń", 0xE3, 0xD1}, {"Ó", 0xE0, 0xD3},
      {"Ś", 0x97, 0x8C}, {"Ź", 0x8D, 0x8F}, {"Ż", 0xBD, 0xAF}};
  for (const auto& l : letters) {
    EXPECT_EQ(tarvix::EncodeText(l.utf8, CodePage::Cp852), std::string(1, static_cast<char>(l.cp852))) << l.utf8;
    EXPECT_EQ(tarvix::EncodeText(l.utf8, CodePage::Windows1250), std::string(1, static_cast<char>(l.cp1250))) << l.utf8;
    EXPECT_EQ(tarvix::DecodeText(std::string(1, static_cast<char>(l.cp852)), CodePage::Cp852), l.utf8);
    EXPECT_EQ(tarvix::DecodeText(std::string(1, static_cast<char>(l.cp1250)), CodePage::Windows1250), l.utf8);
  }
  EXPECT_EQ(tarvix::EncodeText("Faktura 12/2024\r\n", CodePage::Cp852), "Faktura 12/2024\r\n");
  EXPECT_EQ(tarvix::EncodeText("Łódź", CodePage::Utf8), "Łódź");
  EXPECT_EQ(tarvix::EncodeText("ąŁ", CodePage::Mazovia), "\x86\x9C");
}

TEST(CodePages, CharactersThePrinterLacksGetPlainForms) {
  using tarvix::CodePage;
  // One character may become several, as the euro sign does with "EUR", and one without a plain
  // form becomes "?". Windows-1250 has a euro sign of its own, but the result is the same on both
  // pages.
  for (CodePage page : {CodePage::Cp852, CodePage::Windows1250})
    EXPECT_EQ(tarvix::DecodeText(tarvix::EncodeText("„cytat” – 10 € … a\u00A0b 中", page), page),
              "\"cytat\" - 10 EUR ... a b ?")
        << tarvix::CodePageName(page);
}

TEST(CodePages, SettingChoosesThePage) {
  kvtest::ScopedEnv env;
  env.unset("KOLVANTERA_TEKST_STRONA_KODOWA");
  kvtest::TempDir dir;
  env.set("KOLVANTERA_INI", dir.file("k.ini").string());
  // Neither the variable nor the file exists yet, so this is the built-in default. An unknown name
  // such as "cokolwiek" falls back to it too.
  EXPECT_EQ(tarvix::TextCodePage(), tarvix::CodePage::Cp852);
  for (auto [name, page] : std::vector<std::pair<const char*, tarvix::CodePage>>{
           {"Windows-1250", tarvix::CodePage::Windows1250},
           {"cp1250", tarvix::CodePage::Windows1250},
           {"utf-8", tarvix::CodePage::Utf8},
           {"Mazovia", tarvix::CodePage::Mazovia},
           {"CP852", tarvix::CodePage::Cp852},
           {"cokolwiek", tarvix::CodePage::Cp852}}) {
    env.set("KOLVANTERA_TEKST_STRONA_KODOWA", name);
    EXPECT_EQ(tarvix::TextCodePage(), page) << name;
  }
}

}  // namespace
}  // namespace kv
