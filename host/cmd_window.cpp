// kolvantera window: runs a window procedure of the library by its name, as a host calls it: a
// variant editor by its registered name, any other window procedure through the window registry.
// What a person does in the windows comes from the command line, one sequence for whichever window
// waits.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmd_run.h"
#include "commands.h"
#include "db/productdb.h"
#include "designer/zapis_zestawienia.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "frame/variant_dispatch.h"
#include "frame/window_procedures.h"
#include "platform/db/connection.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/value.h"
#include "shared/run_data.h"

namespace kvhost {
namespace {

// Declared ahead of its definition because the reference runs in a circle: the command object
// holds WindowCommand, WindowCommand reports errors through Usage, and Usage needs the command
// object for its help text.
const Command& Window();

// The value a --show names: a global or group field ("GLO:ILOSCKOPII"), else a field of a record
// buffer of the calling thread ("KON:ID_KONTRAHENTA": the row a browse left there).
std::optional<std::string> ShownValue(const std::string& name) {
  // Globals are tried first, so a global wins over a record field of the same spelling.
  // "KON:ID_KONTRAHENTA" found among no globals is split at its first colon into the table prefix
  // "KON" and the field "ID_KONTRAHENTA". A name without a colon can only be a global.
  if (auto v = kv::kelda::GetGlobal(name)) return v;
  const auto colon = name.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const kv::kelda::TableDef* table = kv::kelda::FindTableByPrefix(name.substr(0, colon));
  if (!table) return std::nullopt;
  const int field = table->findField(name.substr(colon + 1));
  if (field < 0) return std::nullopt;
  return table->fields[field].get(table->buffer()).toText();
}

int Usage(const std::string& message) { return UsageError(Window(), message); }

struct WindowRequest {
  std::string database;
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> steps;  // ("--press", what) or ("--type", "CONTROL=TEXT")
  std::string screenshot;
  std::vector<std::string> shows;
  std::optional<double> document;  // a saved designer statement loaded before the call
  kv::SesjaHosta session;
  HostAnswers answers;
};

// The call of the window: a variant editor or a registered window procedure.
struct Target {
  const kv::VariantEditor* editor = nullptr;
  std::shared_ptr<const kv::ProceduraOkna> procedure;
};

// Opens the database, sets up the session, queues the scripted actions, makes the call and then
// prints what came out. WindowCommand has checked the request beforehand, so the number of
// arguments, the steps and the shown names are not checked again here.
int RunWindow(const WindowRequest& request, const Target& target) {
  std::string dbError;
  std::shared_ptr<kv::db::Connection> connection = kv::productdb::OpenDatabase(request.database, dbError);
  if (!connection) return Fail(dbError);
  kv::db::SetDefaultConnection(connection);
  // Clears the default connection on each way out of the function, the early returns included. It
  // is declared after the connection pointer, so it is destroyed first and the default is gone
  // before this function lets go of its own reference.
  struct CloseAtEnd {
    ~CloseAtEnd() { kv::db::SetDefaultConnection(nullptr); }
  } closeAtEnd;
  // A window that edits a loaded statement: it is the thread's before the session is set, so that
  // --set QU1:... changes the loaded options.
  if (request.document)
    if (std::string e = kv::OtworzZestawienie(*request.document); !e.empty()) return Fail(e);
  // A session that cannot be set comes from the options given, so it ends with the usage code 2,
  // while a database or statement that cannot be opened ends with 1.
  if (std::string e = kv::UstawSesjeHosta(request.session); !e.empty()) return Fail(e, kExitUsage);
  kv::kelda::GLO.WATEKAPP = kv::THREAD();
  kv::KOLVANTERA_INIT(nullptr, nullptr);

  // What the person does: one sequence for whichever window waits, then the picture of the window
  // then waiting, and every window still waiting closed by its close box.
  const bool scripted = !request.steps.empty() || !request.screenshot.empty() || !kv::runtime::HasDisplay();
  // Declared outside the condition because the script must live through the call and is asked
  // about failures and unused steps afterwards. It stays null when a person works the windows.
  std::unique_ptr<kv::automation::Script> script;
  if (scripted) {
    script = std::make_unique<kv::automation::Script>();
    ScriptAnswers(*script, request.answers);
    auto& steps = script->AnyWindow();
    for (const auto& [option, value] : request.steps) {
      if (option == "--press") {
        steps.PressAny(value);
      } else {
        // Only the first equals sign divides, so "?NAZWAWARIANTU=a=b" types "a=b" into
        // ?NAZWAWARIANTU. WindowCommand has made sure the sign is there and is not the first
        // character; the text after it may be empty, which clears nothing by itself but is passed
        // on as "".
        const auto eq = value.find('=');
        steps.TypeAny(value.substr(0, eq), value.substr(eq + 1));
      }
    }
    if (!request.screenshot.empty()) steps.SavePng(request.screenshot);
    // Queued after the steps and the picture, so the screenshot shows a window before it is
    // closed.
    script->CloseWaitingWindows();
  }

  kv::WywolanieOkna call;
  call.argumenty = request.arguments;
  if (target.editor) {
    // The fallback 0 is not reached: WindowCommand lets an editor through only with one argument
    // that parses as a number.
    const double report = ParseNumber(request.arguments[0]).value_or(0);
    // Without --variant the editor gets 0, which stands for a new variant.
    double variant = request.session.variant.value_or(0);
    const std::string stored = kv::WariantDoEdycji(variant);
    // An editor is called directly and not through wywolaj, so its result and its changed argument
    // are entered into the call by hand, and the printing below can treat both kinds of target
    // alike.
    call.maWynik = true;
    call.wynik = (*target.editor)(report, variant, stored);
    // Read after the editor has returned, so that the printed number is the one it left in the
    // variable. It is labelled 2 because the variant is the editor's second argument, after the
    // report.
    call.poAdresie.emplace_back(2, kv::RealToText(variant));
  } else if (std::string problem = target.procedure->wywolaj(call); !problem.empty()) {
    return Usage(problem);
  }
  // The threads the windows started end before the command reads what came out.
  kv::runtime::WaitForStartedThreads();
  // Kept in a local because it is needed twice: for the output and, at the very end, for the exit
  // code.
  const int response = kv::kelda::GLOBALRESPONSE;
  kv::PDFG.Wyczysc();

  for (const auto& s : kv::automation::Log())
    if (s.kind == kv::automation::Shown::Kind::Message) std::cout << "Komunikat: " << s.text << "\n";
  std::cout << "GLOBALRESPONSE=" << response << "\n";
  if (call.maWynik) std::cout << "wynik=" << call.wynik << "\n";
  for (const auto& [number, value] : call.poAdresie) std::cout << "argument " << number << "=" << value << "\n";
  for (const auto& name : request.shows) std::cout << name << "=" << ShownValue(name).value_or("") << "\n";
  if (!request.screenshot.empty()) {
    std::error_code ec;
    // The overload with an error code does not throw, so a path that cannot be examined only
    // leaves this line out.
    if (std::filesystem::exists(request.screenshot, ec)) std::cout << "Zapisano obraz okna " << request.screenshot << ".\n";
  }

  // The checks of the script come after the printing, so messages, response and shown values reach
  // standard output even when the command then fails. The first problem found decides the message:
  // a failure, then an unused answer, then a step not carried out.
  if (script) {
    if (auto failures = script->Failures(); !failures.empty()) {
      // Recognised by the wording of the failure: a text containing "bez odpowiedzi" gets the hint
      // about --answer. Changing that wording in the script would silently drop the hint.
      const bool question = failures.front().find("bez odpowiedzi") != std::string::npos;
      return Fail(failures.front() + (question ? "\n(odpowiedź podaje opcja --answer TEKST=PRZYCISK)" : ""));
    }
    if (std::string unused = UnusedAnswers(*script, request.answers); !unused.empty()) return Fail(unused);
    // Only entries starting with "krok " or "obraz okna " count as failures here; other unused
    // entries are passed over.
    for (const auto& u : script->Unused())
      if (u.rfind("krok ", 0) == 0 || u.rfind("obraz okna ", 0) == 0)
        return Fail("nie wykonano: " + u + " (żadne okno już nie czekało)");
  }
  return response == 1 ? kExitOk : kExitFailed;
}

int WindowCommand(std::vector<std::string>& words) {
  // Each take removes its option from this copy of the words. What is left must be the window name
  // and its arguments, so the checks for unknown options and for the name have to come after all
  // the takes.
  Args args(words);
  WindowRequest request;
  request.database = DatabasePath(args);
  // Both options are taken in one pass because their relative order is the order of the person's
  // actions.
  request.steps = args.takeInOrder({"--press", "--type"});
  auto screenshot = args.take("--screenshot");
  request.shows = args.takeAll("--show");
  if (auto document = args.take("--document")) {
    request.document = ParseNumber(*document);
    if (!request.document || *request.document <= 0)
      return Usage("--document: „" + *document + "” nie jest identyfikatorem zestawienia");
  }
  std::string problem;
  if (!ParseSessionOptions(args, request.session, request.answers, problem)) return Usage(problem);
  // Asked after ParseSessionOptions, so that options without a value or given twice are reported
  // for the session options too.
  if (auto m = args.misuse(); !m.empty()) return Usage(m);
  if (auto unknown = args.unknownOption(); !unknown.empty()) return Usage("nieznana opcja „" + unknown + "”");
  if (args.rest().empty()) return Usage("podaj nazwę okna albo procedury");
  for (const auto& [option, value] : request.steps)
    if (option == "--type" && (value.find('=') == std::string::npos || value.find('=') == 0))
      return Usage("--type: oczekiwano KONTROLKA=TEKST, jest „" + value + "”");
  // Resolved once before the database is opened, so a mistyped name is refused before any window
  // runs.
  for (const auto& name : request.shows)
    if (!ShownValue(name)) return Usage("--show: nie ma zmiennej ani pola „" + name + "”");
  request.name = args.rest()[0];
  request.arguments.assign(args.rest().begin() + 1, args.rest().end());
  request.screenshot = screenshot.value_or("");

  Target target;
  target.editor = kv::FindVariantEditor(request.name);
  if (!target.editor) target.procedure = kv::ZnajdzProcedureOkna(request.name);
  if (!target.editor && !target.procedure) return Fail("Nie ma okna ani procedury „" + request.name + "”.", kExitUsage);
  if (target.editor) {
    if (request.arguments.size() != 1 || !ParseNumber(request.arguments[0]))
      return Usage("edytor wariantu " + request.name + " przyjmuje numer raportu (wariant: --variant ID)");
  } else if (request.arguments.size() > target.procedure->liczbaArgumentow) {
    return Usage(target.procedure->nazwa + " przyjmuje " + std::to_string(target.procedure->liczbaArgumentow) +
                 " argumentów, podano " + std::to_string(request.arguments.size()));
  }
  // A person (or the script) answers the windows: no silent run.
  request.session.silent = false;
  return RunWindow(request, target);
}

const Command& Window() {
  // A local static is built at the first call, so the registration during program start and later
  // error messages can both use it, whatever the order of initialisation.
  static const Command command{
      "window", "uruchamia okno albo procedurę okna biblioteki po nazwie (np. edytor wariantu)",
      "Użycie: kolvantera window NAZWA [ARGUMENT ...] [--variant ID] [--document ID] [--press KONTROLKA ...]\n"
      "                         [--type KONTROLKA=TEKST ...] [--screenshot PLIK] [--show NAZWA ...]\n"
      "                         [--db PLIK] [--user ID] [--company ID] [--warehouse ID]\n"
      "                         [--from RRRR-MM-DD] [--to RRRR-MM-DD] [--today RRRR-MM-DD]\n"
      "                         [--set NAZWA=WARTOŚĆ ...]\n"
      "                         [--mark UŻYCIE:ID[,ID...] ...] [--answer TEKST=PRZYCISK ...]\n"
      "                         [--save-as PLIK]\n\n"
      "Wywołuje procedurę okna NAZWA tak, jak robi to program główny: edytor wariantu po jego nazwie\n"
      "(np. FakturaVAT_War), inne okna po nazwie procedury (np. EXECRAP, PDFKONFIG). ARGUMENTY są\n"
      "argumentami procedury w jej kolejności; edytor wariantu przyjmuje numer raportu, a wariant\n"
      "podaje --variant ID (bez niego: nowy wariant):\n\n"
      "    kolvantera window FakturaVAT_War 1 --variant 5 --press Zatwierdź\n\n"
      "  --press KONTROLKA  etykieta kontrolki, napis przycisku, pola wyboru, przycisku opcji albo\n"
      "                     zakładki (np. Zatwierdź), pozycja menu albo klawisz (F11, Space, Delete, KP+)\n"
      "  --type KONTROLKA=TEKST  wpisuje TEKST do pola, wybiera pozycję listy rozwijanej albo\n"
      "                     przesuwa wyróżnienie listy na wiersz z TEKSTEM\n"
      "                     (np. --type ?NAZWAWARIANTU=Mój, --type ?PAR:DRUKUJIKAT=Drukuj indeks handlowy)\n"
      "  --screenshot PLIK  po ostatnim kroku zapisuje czekające okno jako obraz PNG\n"
      "  --show NAZWA       po zakończeniu wypisuje wartość zmiennej albo pola bufora rekordu\n"
      "                     (np. --show GLO:ILOSCKOPII, --show KON:ID_KONTRAHENTA)\n"
      "  --document ID      przed wywołaniem wczytuje zapisane zestawienie kreatora ID (bufor RAPORT,\n"
      "                     definicja QU1 i Q1), np. kolvantera window EdycjaPola 1 --document 1005\n"
      "  --set GLOBALREQUEST=4  wywołanie w trybie wyboru\n" +
          std::string(kSessionOptionsHelp) +
          "\n"
          "Kroki --press i --type są jednym ciągiem: każdy wykonuje okno, które czeka na użytkownika, gdy\n"
          "przychodzi jego kolej (na dowolnym wątku). Po ostatnim kroku każde czekające okno zamyka się\n"
          "przyciskiem zamknięcia. Bez kroków i bez --screenshot okno czeka na użytkownika (wymaga ekranu).\n"
          "Polecenie czeka na wątki uruchomione przez okna, po czym wypisuje pokazane komunikaty\n"
          "(Komunikat: ...), GLOBALRESPONSE=N, wynik=... (wynik procedury), argument K=... (argumenty\n"
          "przekazane przez adres, np. identyfikator zapisanego wariantu) i NAZWA=WARTOŚĆ dla --show.\n"
          "Kończy się kodem 0, gdy GLOBALRESPONSE wynosi 1 i żadne pytanie nie zostało bez odpowiedzi;\n"
          "w przeciwnym razie kodem 1; kodem 2 przy błędnym użyciu albo nieznanej nazwie.",
      WindowCommand};
  return command;
}

// Expands to a static constant whose initialiser registers a copy of the command, so the command
// is in the list before main looks for it.
KV_HOST_COMMAND(Window());

}  // namespace
}  // namespace kvhost
