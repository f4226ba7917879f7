// kolvantera db init: creates the embedded database, optionally with the demo data.
#include <charconv>
#include <iostream>

#include "commands.h"
#include "db/productdb.h"

namespace kvhost {
namespace {

// Builds a new database file from the command line. DbInit describes the command and the macro at
// the end hands it to the host; its handler RunDbInit takes the options out of the words, turns
// down bad values and combinations, and only then passes a filled CreateOptions to CreateDatabase.
// The function is declared ahead because the two need each other: the handler gives the command to
// UsageError, and the command holds the handler.
const Command& DbInit();

// The whole text must be digits: from_chars stops at the first other character, so "12x" leaves
// the pointer short of the end and is refused, as are "", "-1", "+5" and a number too large for
// the type. After a refusal out may still have been written ("12x" leaves 12), so use it only when
// the result is true.
bool ParseNumber(const std::string& text, unsigned long long& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

int RunDbInit(std::vector<std::string>& words) {
  Args args(words);
  kv::productdb::CreateOptions options;
  options.demo = args.flag("--demo");
  options.overwrite = args.flag("--force");
  auto scale = args.take("--scale");
  auto seed = args.take("--seed");
  auto named = args.take("--db");
  if (auto m = args.misuse(); !m.empty()) return UsageError(DbInit(), m);
  if (auto unknown = args.unknownOption(); !unknown.empty()) return UsageError(DbInit(), "nieznana opcja „" + unknown + "”");
  // The file as every other command names it (--db PLIK), or as the one word after the command.
  if (named && !args.rest().empty()) return UsageError(DbInit(), "podaj plik bazy danych raz: --db PLIK albo PLIK");
  if (!named && args.rest().size() != 1) return UsageError(DbInit(), "podaj jeden plik bazy danych");
  if (scale || seed) {
    if (!options.demo) return UsageError(DbInit(), "--scale i --seed dotyczą danych demonstracyjnych (--demo)");
  }
  if (scale) {
    unsigned long long n = 0;
    // The range is checked on the wide value before the cast to int; casting first would turn
    // 4294967297 into 1, which passes.
    if (!ParseNumber(*scale, n) || n < 1 || n > static_cast<unsigned long long>(kv::productdb::kMaxScale))
      return UsageError(DbInit(), "--scale oczekuje liczby od 1 do " + std::to_string(kv::productdb::kMaxScale) +
                                      ", jest „" + *scale + "”");
    options.scale = static_cast<int>(n);
  }
  if (seed) {
    unsigned long long s = 0;
    if (!ParseNumber(*seed, s)) return UsageError(DbInit(), "--seed oczekuje liczby całkowitej, jest „" + *seed + "”");
    options.seed = s;
  }
  // The checks above leave exactly one source of the name, so rest()[0] exists whenever --db was
  // not given.
  const std::string file = named ? *named : args.rest()[0];
  auto outcome = kv::productdb::CreateDatabase(file, options);
  if (!outcome.ok) return Fail(outcome.error);
  std::cout << "Utworzono bazę danych " << file;
  if (options.demo) std::cout << " z danymi demonstracyjnymi (skala " << options.scale << ")";
  std::cout << ".\n";
  return kExitOk;
}

const Command& DbInit() {
  static const Command command{
      "db init", "tworzy bazę danych programu (SQLite), także z danymi demonstracyjnymi",
      "Użycie: kolvantera db init PLIK [--demo] [--scale N] [--seed S] [--force]\n"
      "       kolvantera db init --db PLIK [--demo] [--scale N] [--seed S] [--force]\n\n"
      "Tworzy plik bazy danych z tabelami, widokami i obiektami bazy programu.\n"
      "  --db PLIK    plik bazy danych, jak w innych poleceniach (albo PLIK bez opcji)\n"
      "  --demo       wypełnia bazę danymi demonstracyjnymi\n"
      "  --scale N    liczba dokumentów handlowych danych demonstracyjnych (domyślnie " +
          std::to_string(kv::productdb::kDefaultScale) + ", najwyżej " + std::to_string(kv::productdb::kMaxScale) +
          ")\n"
          "  --seed S     ziarno danych demonstracyjnych: to samo ziarno daje te same dane\n"
          "  --force      zastępuje istniejący plik (dopiero gdy nowa baza jest gotowa; baza używana\n"
          "               przez inny program nie zostanie zastąpiona)\n\n"
          "Istniejący plik nie zostanie nadpisany bez --force.",
      RunDbInit};
  return command;
}

KV_HOST_COMMAND(DbInit());

}  // namespace
}  // namespace kvhost
