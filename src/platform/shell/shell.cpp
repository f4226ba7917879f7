/*
 * Finds, starts and runs outside programs through QProcess, and splits and quotes command lines.
 * Open builds on the splitter for the configured opener and on StartProgram for the launch, while
 * StartProgram and RunProgram both resolve their program through FindProgram. Failures come back
 * as text in the result. The replaceable starter is the state shared between calls, guarded by a
 * mutex, and only StartProgram consults it.
 */
#include "platform/shell/shell.h"

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <mutex>

#include "platform/shell/settings.h"

namespace kv::shell {
namespace {

std::mutex g_starterMutex;
Starter g_starter;

// Returns a copy, so the lock is released before the starter runs and a starter may itself call
// SetStarterForTests.
Starter CurrentStarter() {
  std::lock_guard lock(g_starterMutex);
  return g_starter;
}

QStringList ToQt(const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  return list;
}

std::string Quoted(std::string_view s) { return "„" + std::string(s) + "”"; }

// Directories usually carry the execute bit too, hence the test for a regular file.
bool IsExecutableFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

bool HasScheme(std::string_view target) {
  for (std::string_view scheme : {"http://", "https://", "mailto:", "file://"})
    if (target.size() >= scheme.size() && target.substr(0, scheme.size()) == scheme) return true;
  return false;
}

}  // namespace

void SetStarterForTests(Starter starter) {
  std::lock_guard lock(g_starterMutex);
  g_starter = std::move(starter);
}

// The name serves as both key and fallback, so an unmapped program is looked up as itself. A name
// with '/' never reaches the PATH search; a relative one is taken from the current folder.
std::string FindProgram(std::string_view program) {
  std::string name = Setting("programy", program, program);
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

StartResult StartProgram(std::string_view program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder, const Environment& environment) {
  StartResult r;
  if (program.empty()) {
    r.error = "Nie podano programu do uruchomienia.";
    return r;
  }
  const std::string file = FindProgram(program);
  // Comes before the missing-program check, so a starter is called even for a program that isn't
  // installed and then gets the name as the caller gave it. The folder is neither checked nor
  // passed on.
  if (Starter starter = CurrentStarter()) return starter(file.empty() ? std::string(program) : file, args, environment);
  if (file.empty()) {
    r.error = "Nie znaleziono programu " + Quoted(program) + ".";
    return r;
  }
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    r.error = "Katalog " + Quoted(folder.string()) + " nie istnieje; nie uruchomiono programu " +
              Quoted(program) + ".";
    return r;
  }
  qint64 pid = 0;
  QProcess process;
  process.setProgram(QString::fromStdString(file));
  process.setArguments(ToQt(args));
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  if (!environment.empty()) {
    // An environment set on QProcess replaces the inherited one, so the additions go on top of a
    // full copy. A variable of the same name is overwritten.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) env.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(env);
  }
  if (!process.startDetached(&pid)) {
    r.error = "Nie można uruchomić programu " + Quoted(program) + ".";
    return r;
  }
  r.started = true;
  r.pid = pid;
  return r;
}

// `ran` becomes true only after a normal exit, whatever the exit code: a program that ends with
// code 3 gives ran = true and exitCode = 3. Output is kept after a crash but not after a timeout.
RunResult RunProgram(std::string_view program, const std::vector<std::string>& args, int timeoutMs,
                     const std::filesystem::path& folder) {
  RunResult r;
  const std::string file = FindProgram(program);
  if (file.empty()) {
    r.error = "Nie znaleziono programu " + Quoted(program) + ".";
    return r;
  }
  QProcess p;
  if (!folder.empty()) p.setWorkingDirectory(QString::fromStdString(folder.string()));
  // Error output goes to this process's own stderr, so it never mixes into `output`.
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QString::fromStdString(file), ToQt(args));
  // Starting has its own limit of 10 seconds, which `timeoutMs` doesn't include.
  if (!p.waitForStarted(10000)) {
    r.error = "Nie można uruchomić programu " + Quoted(program) + ".";
    return r;
  }
  // A program that reads standard input sees its end at once instead of waiting until the timeout.
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    // Gives the killed process time to be collected before the QProcess is destroyed.
    p.waitForFinished(5000);
    r.error = "Program " + Quoted(program) + " nie zakończył się w wyznaczonym czasie i został zatrzymany.";
    return r;
  }
  r.output = p.readAllStandardOutput().toStdString();
  if (p.exitStatus() != QProcess::NormalExit) {
    r.error = "Program " + Quoted(program) + " zakończył się awaryjnie.";
    return r;
  }
  r.ran = true;
  r.exitCode = p.exitCode();
  return r;
}

StartResult Open(std::string_view target) {
  StartResult r;
  if (target.empty()) {
    r.error = "Nie podano pliku do otwarcia.";
    return r;
  }
  if (!HasScheme(target)) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(target), ec)) {
      r.error = "Plik lub katalog " + Quoted(target) + " nie istnieje.";
      return r;
    }
  }
  // The setting may carry arguments: "gio open" starts gio with "open" and then the target. The
  // target is added after splitting, so its blanks don't break it up.
  std::vector<std::string> words = SplitCommandLine(Setting("system", "otwieracz", "xdg-open"));
  // A setting of blanks alone splits into no words, and front() needs one.
  if (words.empty()) words.push_back("xdg-open");
  std::string opener = words.front();
  words.erase(words.begin());
  words.emplace_back(target);
  r = StartProgram(opener, words);
  // Recognises the failure by the opening words of StartProgram's message, so the two texts must
  // change together.
  if (!r.started && r.error.rfind("Nie znaleziono programu", 0) == 0)
    r.error = "Nie znaleziono programu " + Quoted(opener) +
              ", którym pulpit otwiera pliki; nie można otworzyć " + Quoted(target) +
              ". Ustaw program w ustawieniu [system] otwieracz.";
  return r;
}

std::string QuoteForCommandLine(std::string_view word) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');  // the backslashes kept, then a literal quote
      out += '"';
    } else {
      out.append(backslashes, '\\');
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes * 2, '\\');  // before the closing quote they would escape it
  out += '"';
  return out;
}

// Quotes group without ending a word, so `Vitrel.exe "a b",1,"c"` gives two words: Vitrel.exe and
// a b,1,c. A quote left open runs to the end of the line.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      // Backslashes are literal unless they come before a quote: 2n+1 of them give n and a quote.
      std::size_t n = 0;
      while (i < line.size() && line[i] == '\\') ++n, ++i;
      if (i < line.size() && line[i] == '"') {
        word.append(n / 2, '\\');
        // Three backslashes and a quote give one backslash and a literal quote; two give one
        // backslash, and the quote then opens or closes a group.
        if (n % 2) {
          word += '"';
        } else {
          --i;  // the quote is handled as a quote
        }
      } else {
        word.append(n, '\\');
        // The inner loop stopped one past the run; stepping back lets the outer increment land on
        // that character.
        --i;
      }
      inWord = true;
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      // Set even when nothing was added, so that "" yields an empty word.
      inWord = true;
      continue;
    }
    if ((c == ' ' || c == '\t') && !quoted) {
      // A run of several blanks ends one word and adds no empty ones.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    word += c;
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace kv::shell
