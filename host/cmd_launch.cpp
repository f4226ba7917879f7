// kolvantera launch: opens the launch window "Drukuj" of a report, as a host does with EXECRAP.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmd_run.h"
#include "commands.h"
#include "db/productdb.h"
#include "frame/execrap.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/value.h"
#include "shared/report_numbers.h"
#include "shared/run_data.h"

namespace kvhost {
namespace {

// Parses the command line into one request, runs the report window against the chosen database and
// turns what happened there into an exit code. LaunchCommand checks the words and fills a
// LaunchRequest; LaunchWindow then opens the connection, sets the host session, initialises the
// library and calls EXECRAP, in that order. When there are steps to play or no display, an
// automation script prepared before EXECRAP drives the window, and its log is examined afterwards.
// The command's description, help text and handler sit in a static object that the usage errors
// also refer to, hence this declaration ahead of its definition.
const Command& Launch();

int Usage(const std::string& message) { return UsageError(Launch(), message); }

// Filled by LaunchCommand and read without changes by LaunchWindow. A document of 0 means that no
// --document was given, and an empty screenshot means that no image is wanted.
struct LaunchRequest {
  std::string database;
  double report = 0;
  double document = 0;
  bool config = false;
  std::string screenshot;               // the opened window as PNG, then it closes
  std::vector<std::string> presses;     // controls pressed when the window opens
  kv::SesjaHosta session;
  HostAnswers answers;
};

// Expects a request that LaunchCommand has already checked. Returns early with a failure code at
// the first problem, and kExitOk once the window has closed and the checks after it have passed.
int LaunchWindow(const LaunchRequest& request) {
  std::string dbError;
  std::shared_ptr<kv::db::Connection> connection = kv::productdb::OpenDatabase(request.database, dbError);
  if (!connection) return Fail(dbError);
  kv::db::SetDefaultConnection(connection);
  // The destructor clears the process-wide default connection on every return below. Being
  // declared after the local connection pointer, it is destroyed first, so the default is reset
  // before that pointer is released.
  struct CloseAtEnd {
    ~CloseAtEnd() { kv::db::SetDefaultConnection(nullptr); }
  } closeAtEnd;
  // A session that can't be set is reported with the usage exit code, because its values come from
  // the command-line options. It stops here, before the library is initialised.
  if (std::string e = kv::UstawSesjeHosta(request.session); !e.empty()) return Fail(e, kExitUsage);
  kv::kelda::GLO.WATEKAPP = kv::THREAD();
  kv::KOLVANTERA_INIT(nullptr, nullptr);

  // A scripted launch: what the person would do in the window, and the answers to questions.
  const bool scripted = !request.screenshot.empty() || !request.presses.empty();
  // Stays null when a person works the window on a display; the script checks after EXECRAP are
  // then skipped. It has to outlive EXECRAP, since its log and failures are read afterwards.
  std::unique_ptr<kv::automation::Script> script;
  if (scripted || !kv::runtime::HasDisplay()) {
    script = std::make_unique<kv::automation::Script>();
    ScriptAnswers(*script, request.answers);
    // Steps are queued in a fixed order: image, presses as given, close. With --screenshot a.png
    // --press ?BUTTON7:2 the queue is SavePng, Press ?BUTTON7:2, Press ?CLOSE, so the image shows
    // the window before any button is pressed. Without the final ?CLOSE no step would end the
    // window.
    auto& steps = script->OnWindow("ExecRap");
    if (!request.screenshot.empty()) steps.SavePng(request.screenshot);
    for (const auto& label : request.presses) steps.Press(label);
    steps.Press("?CLOSE");
  }

  // A launch context the host sets (--set PRL:KONTEKST=KT_WZk) is kept by the window, as a host that
  // launches from a list of other documents keeps it.
  bool keepContext = false;
  // rfind with position 0 tests the prefix alone: PRL:KONTEKST=KT_WZk matches, while the same text
  // further inside a setting doesn't. One match among the settings is enough.
  for (const auto& set : request.session.sets) keepContext = keepContext || set.rfind("PRL:KONTEKST=", 0) == 0;
  kv::EXECRAP(request.report, request.document, request.config ? 1 : 0, keepContext ? 1 : 0);
  kv::PDFG.Wyczysc();
  int tasks = 0;
  // Each comparison adds 1 or 0. The total only decides whether the line below is printed, so
  // several task events still give one line.
  for (const auto& e : kv::runtime::TakeThreadEvents()) tasks += e.code == kv::kCrmTaskEvent;
  if (tasks > 0)
    std::cout << "Zgłoszono zadanie CRM: " << kv::kelda::GENCRM.TYTUL.str() << " („" << kv::kelda::GENCRM.RAPORT.str()
              << "”).\n";
  if (script) {
    // Messages are printed before the failure checks, so the user sees what the window said even
    // when the command then fails.
    for (const auto& s : script->Log())
      if (s.kind == kv::automation::Shown::Kind::Message) std::cout << "Komunikat: " << s.text << "\n";
    // Only the first failure is reported, with a hint about --answer.
    if (auto failures = script->Failures(); !failures.empty())
      return Fail(failures.front() + "\n(odpowiedź podaje opcja --answer TEKST=PRZYCISK)");
    // An answer that was given but never needed also ends in failure, although the window has
    // already run by then.
    if (std::string unused = UnusedAnswers(*script, request.answers); !unused.empty()) return Fail(unused);
  }
  if (!request.screenshot.empty()) {
    // The error_code overload keeps exists from throwing; a path that can't be examined counts as
    // an image that wasn't saved.
    std::error_code ec;
    if (!std::filesystem::exists(request.screenshot, ec)) return Fail("nie zapisano obrazu okna " + request.screenshot);
    std::cout << "Zapisano obraz okna " << request.screenshot << ".\n";
  }
  return kExitOk;
}

// Checks everything that can be checked from the words alone before LaunchWindow touches the
// database. The known options are read first, then misuse and unknown options are reported, and
// what remains must be exactly one word, the report number.
int LaunchCommand(std::vector<std::string>& words) {
  Args args(words);
  LaunchRequest request;
  request.database = DatabasePath(args);
  auto document = args.take("--document");
  request.config = args.flag("--config");
  auto screenshot = args.take("--screenshot");
  request.presses = args.takeAll("--press");
  std::string problem;
  if (!ParseSessionOptions(args, request.session, request.answers, problem)) return Usage(problem);
  if (auto m = args.misuse(); !m.empty()) return Usage(m);
  if (auto unknown = args.unknownOption(); !unknown.empty()) return Usage("nieznana opcja „" + unknown + "”");
  // With a count other than 1, the list is either empty or has at least two words, so rest()[1]
  // exists whenever it is used and names the first surplus word.
  if (args.rest().size() != 1)
    return Usage(args.rest().empty() ? "podaj numer raportu" : "nieoczekiwany argument „" + args.rest()[1] + "”");
  std::optional<double> number = ParseNumber(args.rest()[0]);
  // The report must be above 0, while the document below may be 0, which equals leaving --document
  // out.
  if (!number || *number <= 0) return Usage("„" + args.rest()[0] + "” nie jest numerem raportu");
  request.report = *number;
  if (document) {
    auto id = ParseNumber(*document);
    if (!id || *id < 0) return Usage("--document: „" + *document + "” nie jest identyfikatorem dokumentu");
    request.document = *id;
  }
  request.screenshot = screenshot.value_or("");
  // Refused here, before the database is opened, because with no display and no scripted steps
  // nobody could work the window.
  if (request.screenshot.empty() && request.presses.empty() && !kv::runtime::HasDisplay())
    return Fail("okno „Drukuj” wymaga ekranu (zmienna DISPLAY); bez ekranu podaj --screenshot PLIK albo --press KONTROLKA");
  // Set after ParseSessionOptions, so this number replaces whatever the session held and matches
  // the one passed to EXECRAP.
  request.session.report = request.report;
  // A person (or the script) answers the window: no silent run.
  request.session.silent = false;
  return LaunchWindow(request);
}

const Command& Launch() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid and the use at namespace scope below gets a finished object.
  static const Command command{
      "launch", "otwiera okno „Drukuj” raportu o podanym numerze (EXECRAP)",
      "Użycie: kolvantera launch RAPORT [--document ID] [--config] [--screenshot PLIK]\n"
      "                         [--press KONTROLKA ...] [--db PLIK] [--user ID] [--company ID]\n"
      "                         [--warehouse ID] [--from RRRR-MM-DD] [--to RRRR-MM-DD]\n"
      "                         [--today RRRR-MM-DD] [--variant ID] [--set NAZWA=WARTOŚĆ ...]\n"
      "                         [--mark UŻYCIE:ID[,ID...] ...] [--answer TEKST=PRZYCISK ...]\n"
      "                         [--save-as PLIK]\n\n"
      "Otwiera okno „Drukuj” raportu RAPORT tak, jak robi to program główny, dla dokumentu --document.\n"
      "RAPORT może być identyfikatorem zestawienia kreatora: „Do PDF” zapisuje jego wydruk, a\n"
      "zestawienie do pliku pyta o plik (--save-as PLIK).\n\n"
      "  --config           tryb konfiguracji: tylko ustawienia wydruku, bez wykonania raportu\n"
      "  --screenshot PLIK  zapisuje otwarte okno jako obraz PNG i je zamyka\n"
      "  --press KONTROLKA  naciska przycisk okna po jego otwarciu (np. --press ?BUTTON7:2 „Do PDF”,\n"
      "                     ?BUTTON7 „Wyślij jako e-mail”, ?LOC_ZALACZNIK archiwum, ?BUTTON6 „Podgląd”,\n"
      "                     ?BUTTON4 „Drukuj”); potem okno się zamyka\n"
      "  --today RRRR-MM-DD dzień, który biblioteka przyjmuje za dzisiejszy; godzina pozostaje rzeczywista\n"
      "  --save-as PLIK     plik wybrany w najbliższym oknie zapisu pliku (np. „Do PDF”, gdy katalog\n"
      "                     plików PDF nie istnieje); gdy okno zapisu się nie pojawi, kod 1\n"
      "  --user, --company, --warehouse, --from, --to, --variant, --set, --mark, --answer\n"
      "                     jak w „kolvantera run”; kontekst uruchomienia --set PRL:KONTEKST=...\n"
      "                     okno zachowuje (np. KT_WZk: korekta faktury z jej korekty wydania)\n\n"
      "Bez --screenshot i --press okno czeka na użytkownika (wymaga ekranu). Kończy się kodem 0, gdy\n"
      "okno zostało zamknięte bez pytań pozostawionych bez odpowiedzi.",
      LaunchCommand};
  return command;
}

KV_HOST_COMMAND(Launch());

}  // namespace
}  // namespace kvhost
