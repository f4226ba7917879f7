#pragma once
// The operating system as the library uses it: starting outside programs and opening files and
// folders with the desktop's own programs.
//
// Programs are always started with an argument vector: every argument reaches the program as it is,
// blanks, quotes and shell characters included; no shell ever reads a command line.
//
// Settings ([section] key of the settings file, see settings.h):
//   [system] otwieracz   the desktop opener for files, folders and addresses (default "xdg-open")
//   [programy] <name>    the program to start for a program name the library knows by its
//                        product name ("Vitrel.exe" = /opt/orvane/bin/vitrel); without a key the
//                        name itself is looked for on PATH
#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::shell {

struct StartResult {
  bool started = false;
  long long pid = 0;
  std::string error;  // Polish, when not started
};

struct RunResult {
  bool ran = false;    // the program was started and ended on its own
  int exitCode = -1;
  std::string output;  // standard output
  std::string error;   // Polish, when it could not be started or did not end
};

// The program file for `program`: the [programy] mapping applied, then a name without "/" looked
// for on PATH, a path taken as it is. Empty when there is no such executable file.
std::string FindProgram(std::string_view program);

// Variables added to a started program's environment (name, value), beside what it inherits: the
// way to hand a program a secret, which a command line would show to every user of the machine.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts `program` with `args` without waiting for it (it outlives the call and is never a zombie).
// `folder`: the working folder (empty: the current one). A missing program gives the error
// "Nie znaleziono programu „…”."
StartResult StartProgram(std::string_view program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder = {}, const Environment& environment = {});

// Starts `program` and waits until it ends, at most `timeoutMs` (then it is stopped).
RunResult RunProgram(std::string_view program, const std::vector<std::string>& args,
                     int timeoutMs = 60000, const std::filesystem::path& folder = {});

// Opens a file, folder or address (http:, https:, mailto:, file:) with the desktop opener, as a
// double click would. A file or folder that does not exist is an error, and nothing is started.
StartResult Open(std::string_view target);

// Splits a command line written the way the product writes them (`Vitrel.exe "a b",1,"c"`) into
// words: blanks separate words, double quotes group, a backslash before a quote makes it literal,
// two quotes inside a quoted part give one quote. Commas are kept inside words.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A word written for such a command line: in double quotes, with what SplitCommandLine reads
// specially escaped, so that splitting gives the word back as it is (blanks, quotes, backslashes).
std::string QuoteForCommandLine(std::string_view word);

// Test seam: while set, Open and StartProgram hand their program and argument vector (and, to a
// starter that takes three arguments, the variables added to the environment) to `starter` instead
// of starting anything (an empty `starter` restores the real start).
class Starter {
 public:
  using Function = std::function<StartResult(const std::string& program, const std::vector<std::string>& args,
                                             const Environment& environment)>;
  Starter() = default;
  template <class F>
    requires std::invocable<F&, const std::string&, const std::vector<std::string>&>
  Starter(F f)  // NOLINT(google-explicit-constructor)
      : f_([f = std::move(f)](const std::string& p, const std::vector<std::string>& a, const Environment&) mutable {
          return f(p, a);
        }) {}
  template <class F>
    requires std::invocable<F&, const std::string&, const std::vector<std::string>&, const Environment&>
  Starter(F f) : f_(std::move(f)) {}  // NOLINT(google-explicit-constructor)
  explicit operator bool() const { return static_cast<bool>(f_); }
  StartResult operator()(const std::string& program, const std::vector<std::string>& args,
                         const Environment& environment) const {
    return f_(program, args, environment);
  }

 private:
  Function f_;
};
void SetStarterForTests(Starter starter);

}  // namespace kv::shell
