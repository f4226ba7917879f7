// kolvantera: the library's own host program.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "commands.h"

namespace kvhost {

namespace {
// The list is a local static because commands register from initialisers in several source files,
// whose order is not fixed. The first caller builds it, so no registration meets an unbuilt
// vector.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

void PrintHelp() {
  std::cout << "kolvantera " << KV_HOST_VERSION
            << " — wydruki i raporty Orvane\n\n"
               "Użycie: kolvantera POLECENIE [OPCJE]\n\nPolecenia:\n";
  for (const auto& c : Commands()) {
    std::string name = c.name;
    // Pads to 14 characters, or to the length plus two for longer names: "db init" (7) fills 14, a
    // name of 13 fills 15, so the summary never touches the name.
    name.resize(std::max<std::size_t>(name.size() + 2, 14), ' ');
    std::cout << "  " << name << c.summary << "\n";
  }
  std::cout << "\n`kolvantera POLECENIE --help` opisuje polecenie.\n"
               "Baza danych: --db PLIK, zmienna KOLVANTERA_DB albo "
            << DefaultDatabasePath() << ".\n";
}
}  // namespace

// Returns a value only so that KV_HOST_COMMAND can call it from the initialiser of a static
// constant.
bool RegisterCommand(Command command) {
  Registry().push_back(std::move(command));
  return true;
}

const std::vector<Command>& Commands() {
  auto& r = Registry();
  // Sorts the shared list itself, and the caller gets a reference to it. A later registration can
  // move the elements, so pointers into it should not be kept across one.
  std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  return r;
}

// No value can mean an absent option or an empty one; misuse tells them apart. For "--db a --db b"
// it returns "b" and marks --db as repeated, so the caller must ask misuse before relying on the
// value.
std::optional<std::string> Args::take(const std::string& name) {
  std::vector<std::string> all = takeAll(name);
  if (all.empty()) return std::nullopt;
  // An option of one value given twice: which one was meant is not for the program to guess.
  if (all.size() > 1 && repeated_.empty()) repeated_ = name;
  return all.back();
}

std::vector<std::string> Args::takeAll(const std::string& name) {
  std::vector<std::string> all;
  // Takes the value as a copy, because the words it comes from are erased right after.
  auto give = [&](std::string value) {
    if (value.empty()) {
      if (missing_.empty()) missing_ = name;  // an empty value is no value
    } else {
      all.push_back(std::move(value));
    }
  };
  // The index moves on only past a word that stays; after an erase the next word already stands at
  // the same index.
  for (std::size_t i = 0; i < args_.size();) {
    const std::string& a = args_[i];
    if (a == name && i + 1 < args_.size()) {
      give(args_[i + 1]);
      args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
    } else if (a == name) {
      if (missing_.empty()) missing_ = name;
      args_.erase(args_.begin() + static_cast<long>(i));
    } else if (a.rfind(name + "=", 0) == 0) {
      // The name is matched together with its equals sign, so --from does not take "--from-x=1".
      // "--db=" gives an empty value and is recorded as missing.
      give(a.substr(name.size() + 1));
      args_.erase(args_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  return all;
}

std::string Args::misuse() const {
  // Only the first missing and the first repeated option are remembered, and a missing value is
  // reported ahead of a repetition.
  if (!missing_.empty()) return "opcja " + missing_ + " wymaga wartości";
  if (!repeated_.empty()) return "opcja " + repeated_ + " podana więcej niż raz";
  return {};
}

// One pass over the words for all names keeps their order: "--press A --type B=C --press D" gives
// three pairs in that order. Repeating an option is allowed here and is not marked.
std::vector<std::pair<std::string, std::string>> Args::takeInOrder(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> all;
  for (std::size_t i = 0; i < args_.size();) {
    const std::string& a = args_[i];
    bool taken = false;
    for (const auto& name : names) {
      if (a == name) {
        if (i + 1 < args_.size() && !args_[i + 1].empty()) {
          all.emplace_back(name, args_[i + 1]);
          args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
        } else {
          if (missing_.empty()) missing_ = name;  // none, or an empty one
          // Removes the option together with an empty value after it. When the option is the last
          // word, as index 2 of 3, min(4, 3) keeps the range inside the vector.
          args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(std::min(i + 2, args_.size())));
        }
        taken = true;
      } else if (a.rfind(name + "=", 0) == 0) {
        if (a.size() > name.size() + 1) all.emplace_back(name, a.substr(name.size() + 1));
        else if (missing_.empty()) missing_ = name;
        args_.erase(args_.begin() + static_cast<long>(i));
        taken = true;
      }
      // Needed after an erase: the reference to the current word now refers to another word or
      // past the end, so it must not be compared with the remaining names.
      if (taken) break;
    }
    if (!taken) ++i;
  }
  return all;
}

bool Args::flag(const std::string& name) {
  bool found = false;
  for (std::size_t i = 0; i < args_.size();) {
    if (args_[i] == name) {
      found = true;
      args_.erase(args_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  return found;
}

std::string Args::unknownOption() const {
  // A bare "--" and words with a single dash are not reported and stay among the positional
  // arguments.
  for (const auto& a : args_)
    if (a.size() > 2 && a.rfind("--", 0) == 0) return a;
  return {};
}

int Fail(const std::string& message, int code) {
  std::cerr << "kolvantera: " << message << "\n";
  return code;
}

int UsageError(const Command& command, const std::string& message) {
  std::cerr << "kolvantera " << command.name << ": " << message << "\n\n" << command.usage << "\n";
  return kExitUsage;
}

std::string DefaultDatabasePath() {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = std::filesystem::path(h) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "kolvantera" / "kolvantera.db").string();
}

std::string DatabasePath(Args& args) {
  // An empty --db falls through to the other sources, but it is recorded in args, so misuse can
  // still report it.
  if (auto db = args.take("--db")) return *db;
  if (const char* e = std::getenv("KOLVANTERA_DB"); e && *e) return e;
  return DefaultDatabasePath();
}

}  // namespace kvhost

int main(int argc, char** argv) {
  using namespace kvhost;
  // Beyond a limit of file sizes a write fails (and says so) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintHelp();
    return words.empty() ? kExitUsage : kExitOk;
  }
  if (words[0] == "--version") {
    std::cout << "kolvantera " << KV_HOST_VERSION << "\n";
    return kExitOk;
  }
  // The longest registered name that the words start with ("db init" before "db").
  const Command* best = nullptr;
  std::size_t bestWords = 0;
  for (const auto& c : Commands()) {
    std::vector<std::string> parts;
    std::size_t b = 0;
    for (std::size_t e; (e = c.name.find(' ', b)) != std::string::npos; b = e + 1) parts.push_back(c.name.substr(b, e - b));
    parts.push_back(c.name.substr(b));
    // Must come before the comparison, which reads as many words as the name has parts.
    if (parts.size() > words.size()) continue;
    if (!std::equal(parts.begin(), parts.end(), words.begin())) continue;
    if (parts.size() > bestWords) {
      best = &c;
      bestWords = parts.size();
    }
  }
  if (!best) return Fail("nieznane polecenie „" + words[0] + "” (kolvantera --help)", kExitUsage);
  std::vector<std::string> rest(words.begin() + static_cast<long>(bestWords), words.end());
  // Help is looked for anywhere after the command name and before the command runs, so it works
  // even beside wrong options.
  for (const auto& a : rest) {
    if (a == "--help" || a == "-h") {
      std::cout << best->usage << "\n";
      return kExitOk;
    }
  }
  try {
    return best->run(rest);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
