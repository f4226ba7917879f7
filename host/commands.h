#pragma once
// Commands of the `kolvantera` program. Each command lives in its own cmd_<name>.cpp and registers
// itself with KV_HOST_COMMAND; main() finds it by its name (one or two words: "db init").
//
// Exit codes: 0 done, 1 the job failed (the reason on standard error, in Polish), 2 wrong usage,
// 3 a report printed its document but could not lock it (`kolvantera run`).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvhost {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNotLocked = 3;

struct Command {
  std::string name;     // "demo", "db init", "sql"
  std::string summary;  // one line for the command list
  std::string usage;    // full help text
  std::function<int(std::vector<std::string>& args)> run;
};

bool RegisterCommand(Command command);
const std::vector<Command>& Commands();

// Arguments after the command name. Options may come in any order: `--name value` or `--name=value`.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  // Takes `--name VALUE` (or --name=VALUE) out of the arguments; all occurrences for `takeAll`.
  // An empty value counts as none; `take` of an option given twice marks it repeated.
  std::optional<std::string> take(const std::string& name);
  std::vector<std::string> takeAll(const std::string& name);
  // Takes every `--name VALUE` of any of `names` in the order they stand: (name, value) pairs.
  std::vector<std::pair<std::string, std::string>> takeInOrder(const std::vector<std::string>& names);
  // Takes a flag `--name` out of the arguments.
  bool flag(const std::string& name);
  // What is left: positional arguments; an unknown option left over is a usage error.
  const std::vector<std::string>& rest() const { return args_; }
  // The first leftover argument that starts with "--", or "" (for "nieznana opcja" errors).
  std::string unknownOption() const;
  // Set when an option that needs a value came without one (or with an empty one).
  const std::string& missingValue() const { return missing_; }
  // What is wrong with the options taken, for a usage error ("opcja --pdf wymaga wartości", "opcja
  // --document podana więcej niż raz"), or "".
  std::string misuse() const;

 private:
  std::vector<std::string> args_;
  std::string missing_;
  std::string repeated_;
};

// Prints "kolvantera: <message>" on standard error and returns `code`.
int Fail(const std::string& message, int code = kExitFailed);
int UsageError(const Command& command, const std::string& message);

// The database file: --db, else $KOLVANTERA_DB, else <XDG data folder>/kolvantera/kolvantera.db.
std::string DatabasePath(Args& args);
std::string DefaultDatabasePath();

}  // namespace kvhost

#define KV_HOST_CONCAT2(a, b) a##b
#define KV_HOST_CONCAT(a, b) KV_HOST_CONCAT2(a, b)
#define KV_HOST_COMMAND(...) \
  static const bool KV_HOST_CONCAT(kv_host_command_, __LINE__) = ::kvhost::RegisterCommand(__VA_ARGS__)
