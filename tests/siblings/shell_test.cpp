// Starting programs with argument vectors, the desktop opener, help topics.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/help/help.h"
#include "platform/shell/settings.h"
#include "platform/shell/shell.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

// A program that writes each argument it got, one per line, into the file named by $ARGS_OUT.
std::filesystem::path WriteArgsProgram(const kvtest::TempDir& dir, const std::string& name = "pokaz argumenty") {
  // The default name holds a blank, so the tests that use it also check that the program's own
  // path is not split.
  const auto file = dir.file(name);
  // The script writes under a .tmp name and renames it when done, so $ARGS_OUT exists only once it
  // is complete. WaitForFile polls for existence and could otherwise read half a list. The
  // brackets keep empty and blank arguments visible: "" is written as [] and two blanks as [  ].
  kvtest::WriteFile(file, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$ARGS_OUT.tmp\"\n"
                          "mv \"$ARGS_OUT.tmp\" \"$ARGS_OUT\"\n");
  ::chmod(file.c_str(), 0755);
  return file;
}

// Needed after StartProgram, which returns while the program may still be running. It polls up to
// 1000 times at 20 ms, about 20 seconds, then reads the file whether or not it appeared, so the
// caller's comparison is what fails on a timeout.
std::string WaitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return kvtest::ReadFile(file);
}

// Gives each test its own folder, settings file and argument file. Members are destroyed in
// reverse order, so env_ goes before the folder its variables point into; keep dir_ declared
// first.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("KOLVANTERA_INI", dir_.file("k.ini").string());
    env_.set("ARGS_OUT", dir_.file("args.txt").string());
    // Cleared so that an opener or help folder set in the surrounding environment cannot influence
    // tests that choose theirs through SetSetting.
    env_.unset("KOLVANTERA_SYSTEM_OTWIERACZ");
    env_.unset("KOLVANTERA_POMOC_KATALOG");
  }
  // Starters installed by the tests capture test locals or the fixture by reference. One left in
  // place would be called with dangling references by the next test.
  void TearDown() override { shell::SetStarterForTests({}); }
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};

// Each word is harmed by a different mistake: a shell would expand $HOME or run `ls`, joining by
// blanks would lose "" and "  ", and careless quoting would change the lone quote or the leading
// double backslash.
const std::vector<std::string> kAwkwardArgs = {
    "zwykły", "z blankami w środku", "\"w cudzysłowie\"", "it's", "pół\"cudzysłowu", "$HOME", "`ls`",
    "; rm -rf /tmp/nic", "a|b&c>d", "", "  ", "\\\\serwer\\udział", "--opcja=wartość z blankiem"};

// Mirrors the printf in WriteArgsProgram: {"a", ""} gives "[a]\n[]\n".
std::string Expected(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += "[" + a + "]\n";
  return s;
}

TEST_F(ShellTest, ArgumentsReachTheProgramExactly) {
  const auto program = WriteArgsProgram(dir_);
  // RunProgram returns after the program has ended, so args.txt can be read at once, without
  // WaitForFile.
  shell::RunResult r = shell::RunProgram(program.string(), kAwkwardArgs);
  ASSERT_TRUE(r.ran) << r.error;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(kvtest::ReadFile(dir_.file("args.txt")), Expected(kAwkwardArgs));
}

TEST_F(ShellTest, StartedProgramRunsOnItsOwn) {
  const auto program = WriteArgsProgram(dir_);
  shell::StartResult r = shell::StartProgram(program.string(), kAwkwardArgs, dir_.path());
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_GT(r.pid, 0);
  EXPECT_EQ(WaitForFile(dir_.file("args.txt")), Expected(kAwkwardArgs));
}

TEST_F(ShellTest, ProgramNamesMapThroughTheSettings) {
  const auto program = WriteArgsProgram(dir_);
  ASSERT_TRUE(shell::SetSetting("programy", "Vitrel.exe", program.string()));
  EXPECT_EQ(shell::FindProgram("Vitrel.exe"), program.string());
  // All blanks of this line stand inside quotes, so it is one word. The quotes go, the two blanks
  // after the name stay, and the backslashes stay because none of them precedes a quote.
  const auto args = shell::SplitCommandLine(R"("Właściciel  ",12,0,"C:\Orvane dane\baza",7)");
  shell::RunResult r = shell::RunProgram("Vitrel.exe", args);
  ASSERT_TRUE(r.ran) << r.error;
  EXPECT_EQ(kvtest::ReadFile(dir_.file("args.txt")), "[Właściciel  ,12,0,C:\\Orvane dane\\baza,7]\n");
}

TEST_F(ShellTest, MissingProgramIsAClearError) {
  // One bare name and one absolute path: both ways of naming a program must fail with the same
  // text, from StartProgram and RunProgram alike.
  for (const char* missing : {"program-ktorego-nie-ma-xyz", "/nie/ma/takiego/programu"}) {
    shell::StartResult s = shell::StartProgram(missing, {"a"});
    EXPECT_FALSE(s.started);
    EXPECT_EQ(s.error, std::string("Nie znaleziono programu „") + missing + "”.");
    shell::RunResult r = shell::RunProgram(missing, {});
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(r.error, s.error);
  }
  // a file that is not executable is not a program either
  kvtest::WriteFile(dir_.file("dane.txt"), "x");
  EXPECT_FALSE(shell::StartProgram(dir_.file("dane.txt").string(), {}).started);
  EXPECT_FALSE(shell::StartProgram("", {}).started);
  // The program itself can be started here; the start fails because the folder given as the third
  // argument does not exist.
  EXPECT_FALSE(shell::StartProgram(WriteArgsProgram(dir_).string(), {}, dir_.file("nie-ma")).started);
}

TEST_F(ShellTest, FailingAndHangingProgramsAreReported) {
  const auto fails = dir_.file("blad");
  kvtest::WriteFile(fails, "#!/bin/sh\necho wynik\nexit 3\n");
  ::chmod(fails.c_str(), 0755);
  // A non-zero exit still counts as having run: ran stays true, the 3 arrives in exitCode, and
  // what was printed before the exit is kept in output.
  shell::RunResult r = shell::RunProgram(fails.string(), {});
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, "wynik\n");
  const auto hangs = dir_.file("wisi");
  // With exec, sleep takes over the shell's own process, so there is one process to end and no
  // child left behind holding the output open.
  kvtest::WriteFile(hangs, "#!/bin/sh\nexec sleep 60\n");
  ::chmod(hangs.c_str(), 0755);
  // The limit of 200 runs out long before the 60 seconds of sleep. A program cut off this way
  // reports ran as false, unlike the one above that failed by itself.
  r = shell::RunProgram(hangs.string(), {}, 200);
  EXPECT_FALSE(r.ran);
  EXPECT_NE(r.error.find("nie zakończył się"), std::string::npos);
}

TEST(CommandLine, SplitsAsTheProductWritesThem) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // The rules in turn: quotes may open and close within a word; a doubled quote inside quotes is
  // one quote; \" is a literal quote. Backslashes are special only before a quote, so a\\\"b
  // becomes a\"b while c\\d keeps both. Outer blanks are dropped, "" is an empty word, and an
  // empty line has no words.
  const std::vector<Case> cases = {
      {"Vitrel.exe \"Owner\",12,0", {"Vitrel.exe", "Owner,12,0"}},
      {R"("C:\Program Files\x.exe" "a b" c)", {"C:\\Program Files\\x.exe", "a b", "c"}},
      {R"(a "say ""hi""" b)", {"a", "say \"hi\"", "b"}},
      {R"(a \"b\" c)", {"a", "\"b\"", "c"}},
      {R"(a\\\"b c\\d)", {"a\\\"b", "c\\\\d"}},
      {"  xdg-open   ", {"xdg-open"}},
      {"a \"\" b", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::SplitCommandLine(c.line), c.words) << c.line;
}

// QuoteForCommandLine has to be the inverse of SplitCommandLine for every awkward word, alone and
// between neighbours. The last neighbour, dalej\, ends in a backslash, which would turn a closing
// quote into a literal one if it were not doubled.
TEST(CommandLine, AQuotedWordSplitsBackAsItWas) {
  for (const std::string& word : kAwkwardArgs) {
    const std::string line = shell::QuoteForCommandLine(word);
    EXPECT_EQ(shell::SplitCommandLine(line), std::vector<std::string>{word}) << line;
    // Beside other words, as a launcher writes its command line.
    EXPECT_EQ(shell::SplitCommandLine("program " + line + " " + shell::QuoteForCommandLine("dalej\\")),
              (std::vector<std::string>{"program", word, "dalej\\"}))
        << line;
  }
}

TEST_F(ShellTest, AStartedProgramFindsTheVariablesItWasGiven) {
  const auto program = dir_.file("srodowisko");
  kvtest::WriteFile(program, "#!/bin/sh\nprintf '%s|%s' \"$KOLVANTERA_HASLO_BAZY\" \"$ARGS_OUT\" > \"$ARGS_OUT.tmp\"\n"
                             "mv \"$ARGS_OUT.tmp\" \"$ARGS_OUT\"\n");
  ::chmod(program.c_str(), 0755);
  // The fourth argument adds to the inherited environment and does not replace it: the script
  // still needs ARGS_OUT from the fixture to know where to write.
  const shell::StartResult r =
      shell::StartProgram(program.string(), {}, {}, {{"KOLVANTERA_HASLO_BAZY", "tajne hasło; $x"}});
  ASSERT_TRUE(r.started) << r.error;
  // The variable given, and what the program inherits besides.
  EXPECT_EQ(WaitForFile(dir_.file("args.txt")), "tajne hasło; $x|" + dir_.file("args.txt").string());
  // A starter of the tests that takes three arguments sees them; one that takes two still works.
  shell::Environment seen;
  // Installed only after the real start above, because from here on StartProgram calls this
  // function and no process is created.
  shell::SetStarterForTests([&](const std::string&, const std::vector<std::string>&, const shell::Environment& e) {
    seen = e;
    return shell::StartResult{true, 1, {}};
  });
  EXPECT_TRUE(shell::StartProgram(program.string(), {"a"}, {}, {{"A", "1"}}).started);
  EXPECT_EQ(seen, (shell::Environment{{"A", "1"}}));
}

TEST_F(ShellTest, OpenUsesTheDesktopOpener) {
  const auto opener = WriteArgsProgram(dir_, "otwieracz");
  // The setting holds a command line, not just a path: it is split into the program and its own
  // arguments, and the target is appended last. The quotes keep the opener's path one word even if
  // the temporary folder has a blank in it.
  ASSERT_TRUE(shell::SetSetting("system", "otwieracz", "\"" + opener.string() + "\" --nowe-okno"));
  kvtest::WriteFile(dir_.file("raport 1.pdf"), "%PDF");
  shell::StartResult r = shell::Open(dir_.file("raport 1.pdf").string());
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(WaitForFile(dir_.file("args.txt")), "[--nowe-okno]\n[" + dir_.file("raport 1.pdf").string() + "]\n");
}

TEST_F(ShellTest, OpenRefusesWhatIsNotThere) {
  // Records what reaches the starter, so a refusal can be told from a start that failed: a refused
  // target leaves no entry.
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  shell::SetStarterForTests([&](const std::string& p, const std::vector<std::string>& a) {
    started.emplace_back(p, a);
    return shell::StartResult{true, 1, {}};
  });
  shell::StartResult r = shell::Open(dir_.file("nie ma.pdf").string());
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.error.find("nie istnieje"), std::string::npos);
  EXPECT_FALSE(shell::Open("").started);
  EXPECT_TRUE(started.empty());
  // addresses go to the opener as they are; a folder opens too
  EXPECT_TRUE(shell::Open("https://example.com/a b").started);
  EXPECT_TRUE(shell::Open(dir_.path().string()).started);
  // Asserted, since the next lines index the list. Exactly two entries also show that the address
  // with a blank was handed on once, as a single argument.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].second, (std::vector<std::string>{"https://example.com/a b"}));
  EXPECT_EQ(started[1].second, (std::vector<std::string>{dir_.path().string()}));
}

TEST_F(ShellTest, MissingOpenerSaysWhatToSet) {
  ASSERT_TRUE(shell::SetSetting("system", "otwieracz", "otwieracz-ktorego-nie-ma"));
  // The target exists, so the error can only come from the opener; it must name the section and
  // key the user has to change.
  shell::StartResult r = shell::Open(dir_.path().string());
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.error.find("[system] otwieracz"), std::string::npos) << r.error;
}

// Adds a help folder next to a velpom.chm that is never created: the pages are looked up in the
// folder named like the help file. Starts are recorded in opened_, so no browser is opened.
class HelpTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(dir_.path() / "velpom");
    kvtest::WriteFile(dir_.path() / "velpom" / "obs_dru.htm", "<html>Drukowanie</html>");
    kvtest::WriteFile(dir_.path() / "velpom" / "index.htm", "<html>Spis</html>");
    // Lies one level above the help folder and does exist, so the escaping topics are refused for
    // their path and not because the file is missing.
    kvtest::WriteFile(dir_.file("tajne.htm"), "x");
    shell::SetStarterForTests([this](const std::string& p, const std::vector<std::string>& a) {
      // Keeps the last argument, which is the address; back() relies on the opener being given at
      // least one.
      opened_.push_back(a.back());
      (void)p;
      return shell::StartResult{true, 1, {}};
    });
  }
  std::string helpFile() const { return (dir_.path() / "velpom.chm").string(); }
  std::vector<std::string> opened_;
};

TEST_F(HelpTest, TopicOpensInTheBrowser) {
  help::tagHTMLHelp h;
  h.Init(helpFile(), 123);
  h.SetTopic("obs_dru.htm");
  help::HelpResult r = h.Show();
  ASSERT_TRUE(r.shown) << r.error;
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], "file://" + (dir_.path() / "velpom" / "obs_dru.htm").string());
  // An empty topic falls back to index.htm, and after Kill the same object shows nothing more.
  h.SetTopic("");
  ASSERT_TRUE(h.Show().shown);
  EXPECT_EQ(opened_.back(), "file://" + (dir_.path() / "velpom" / "index.htm").string());
  h.Kill();
  EXPECT_FALSE(h.Show().shown);
}

TEST_F(HelpTest, FolderFromTheSettingAndWindowsPaths) {
  std::string address;
  const std::string windowsName = "C:\\Orvane\\velpom.chm";
  // Only the name is converted: backslashes become slashes and the extension goes. The folder need
  // not exist for this.
  EXPECT_EQ(help::HelpFolder(windowsName), std::filesystem::path("C:/Orvane/velpom"));
  ASSERT_TRUE(shell::SetSetting("pomoc", "katalog", (dir_.path() / "velpom").string()));
  // The folder from the setting wins over the one derived from the Windows name. The part from #
  // on is set aside while the file is looked up and put back at the end of the address.
  help::HelpResult r = help::TopicAddress(windowsName, "obs_dru.htm#pdf", &address);
  ASSERT_TRUE(r.shown) << r.error;
  EXPECT_EQ(address, "file://" + (dir_.path() / "velpom" / "obs_dru.htm").string() + "#pdf");
}

TEST_F(HelpTest, MissingOrEscapingTopicsAreRefused) {
  // A page that is missing, a step up to an existing file, an absolute path, and a climb hidden
  // behind a folder: a/../../tajne.htm resolves to ../tajne.htm.
  for (const char* topic : {"kar_kon.htm", "../tajne.htm", "/etc/passwd", "a/../../tajne.htm"}) {
    help::HelpResult r = help::ShowTopic(helpFile(), topic);
    EXPECT_FALSE(r.shown) << topic;
    EXPECT_FALSE(r.error.empty()) << topic;
  }
  EXPECT_NE(help::ShowTopic(helpFile(), "kar_kon.htm").error.find("Nie znaleziono tematu pomocy „kar_kon.htm”"),
            std::string::npos);
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace kv
