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
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

// Starts `program` with `args` without waiting for it (it outlives the call and is never a zombie).
// `folder`: the working folder (empty: the current one). A missing program gives the error
// "Nie znaleziono programu „…”."
StartResult StartProgram(std::string_view program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder = {});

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

// Test seam: while set, Open and StartProgram hand their program and argument vector to `starter`
// instead of starting anything (an empty `starter` restores the real start).
using Starter = std::function<StartResult(const std::string& program, const std::vector<std::string>& args)>;
void SetStarterForTests(Starter starter);

}  // namespace kv::shell
