// kolvantera run: runs one report procedure through its family dispatcher, as a host does.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmd_run.h"
#include "commands.h"
#include "print_file.h"
#include "db/productdb.h"
#include "designer/wykonanie_zestawienia.h"
#include "frame/dispatchers.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "frame/output_step.h"
#include "frame/report_frame.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/value.h"
#include "platform/tarvix/codepage.h"
#include "platform/tarvix/tarvix.h"
#include "shared/report_numbers.h"
#include "shared/run_data.h"

namespace kvhost {
namespace {

const Command& Run();

int Usage(const std::string& message) { return UsageError(Run(), message); }

}  // namespace

std::string ShownTexts() {
  std::string out;
  for (const auto& s : kv::automation::Log()) {
    if (s.kind != kv::automation::Shown::Kind::Message) continue;
    if (!out.empty()) out += "\n";
    out += s.text;
  }
  return out;
}

std::optional<double> ParseNumber(const std::string& text) {
  // Decimal digits only, as a person writes a number: no sign, exponent or hexadecimal ("0x10").
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::size_t point = text.find('.');
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  if (point == 0 || point + 1 == text.size()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

int RunReport(const RunRequest& request, std::string& error) {
  RunOutputs ignored;
  return RunReport(request, error, ignored);
}

int RunReport(const RunRequest& request, std::string& error, RunOutputs& written) {
  written = {};
  // Every file the run is to write can be written, before anything prints (or locks its document).
  for (const std::string* file : {&request.pdf, &request.trace, &request.text}) {
    if (file->empty()) continue;
    if (std::string why = kv::WhyNotWritable(*file); !why.empty()) {
      error = "nie można zapisać pliku „" + *file + "”: " + why;
      return kExitFailed;
    }
  }
  // The database: the host's own connection for the library.
  std::string dbError;
  std::shared_ptr<kv::db::Connection> connection = kv::productdb::OpenDatabase(request.database, dbError);
  if (!connection) {
    error = dbError;
    return kExitFailed;
  }
  kv::db::SetDefaultConnection(connection);
  struct CloseAtEnd {
    ~CloseAtEnd() { kv::db::SetDefaultConnection(nullptr); }
  } closeAtEnd;

  // As a host does before a launch: the session, the globals and groups, the marked rows.
  if (std::string e = kv::UstawSesjeHosta(request.session); !e.empty()) {
    error = e;
    return kExitUsage;
  }
  kv::KOLVANTERA_INIT(nullptr, nullptr);

  // Answers the person would give, and where the pages go.
  kv::automation::Script script;
  ScriptAnswers(script, request.answers);

  // Where the pages go: a PDF file or a trace in place of the printer, or the printer named. Every
  // file is checked when it is written; the trace's failure is told after the run.
  if (!request.printer.empty()) kv::report::CurrentPrinter().device = request.printer;
  std::string traceError;
  if (!request.trace.empty()) {
    kv::UstawObserwatoraStron([&](const kv::report::PageQueue& pages) {
      if (std::string why = kv::WriteWholeFile(request.trace, kv::report::TextTrace(pages)); !why.empty())
        traceError = "Nie zapisano przebiegu wydruku „" + request.trace + "”: " + why;
      else
        written.trace = true;
    });
  }
  // Every print job goes into the one PDF file, in order, with its copies.
  std::optional<PrintFile> file;
  if (!request.pdf.empty()) file.emplace(request.pdf);
  if (request.printer.empty() && !request.preview) {
    kv::report::SetPrintSpooler([&](const kv::report::PageQueue& pages, const kv::report::PrintJob& job,
                                    std::string& why) { return !file || file->Add(pages, job, why); });
  }
  // A plain-text run writes its text where the line printer would take it: the text as a file
  // holds it (CR LF, the code page of [tekst] strona_kodowa, no printer codes).
  if (!request.text.empty()) {
    kv::tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string&, std::string& why) {
      const std::string bytes = kv::tarvix::RenderText(kv::tarvix::CollectedText(), kv::tarvix::TextCodePage(),
                                                       kv::tarvix::TextTarget::File);
      why = kv::WriteWholeFile(request.text, bytes);
      written.text = why.empty();
      return why.empty();
    });
  }
  struct RestoreAtEnd {
    ~RestoreAtEnd() {
      kv::report::SetPrintSpooler(nullptr);
      kv::UstawObserwatoraStron(nullptr);
      kv::tarvix::SetRawPrinter(nullptr);
    }
  } restoreAtEnd;

  if (request.designer) {
    // A saved designer statement, as the launch window runs a catalogue row of kind 3: printed
    // (kind 0) or written to the file of its save dialog (kinds 1-3, --save-as).
    const int kind = kv::RodzajZestawienia(request.report);
    const std::string id = kv::RealToText(request.report);
    if (kind < 0) {
      error = "„" + id + "” nie jest numerem raportu (1-400, 490-500) ani identyfikatorem zestawienia kreatora";
      return kExitUsage;
    }
    const bool pages = !request.pdf.empty() || !request.trace.empty() || !request.printer.empty();
    if (kind == 0 && !pages && !request.preview) {
      error = "zestawienie nr " + id + " jest wydrukiem: podaj --pdf PLIK, --preview, --print DRUKARKA albo --trace PLIK";
      return kExitUsage;
    }
    if (kind >= 1 && kind <= 3 && pages) {
      error = "zestawienie nr " + id + " zapisuje plik (" + (kind == 1 ? "XLS" : kind == 2 ? "CSV" : "tekstowy") +
              "): podaj --save-as PLIK zamiast --pdf, --print i --trace";
      return kExitUsage;
    }
    kv::WYKONAJRAPORTKREATORA(static_cast<std::int32_t>(request.report), request.preview ? 1 : 0, nullptr);
    if (kind >= 1 && kind <= 3 && kv::kelda::GLOBALRESPONSE == 1) written.file = true;
  } else {
    kv::ExecRaport(request.report, request.document, request.preview ? 1 : 0);
  }
  const auto response = kv::kelda::GLOBALRESPONSE;
  const std::string lockError = kv::BiezacyPrzebiegRaportu().bladBlokady;
  kv::PDFG.Wyczysc();
  // A question nobody answered: the run went on without the person's decision, so its pages are
  // not what was asked for. The file is abandoned (a file of that name stays as it was).
  auto failures = script.Failures();
  if (!failures.empty()) file.reset();
  // The file is complete only now; a job it refused during the run failed that run already.
  if (std::string why; file && !file->Finish(why)) {
    if (response == 1) {
      error = why;
      return kExitFailed;
    }
  } else if (file && file->Jobs() > 0) {
    written.pdf = true;
  }
  if (!failures.empty()) {
    // A save dialog is answered by --save-as, any other question by --answer.
    const bool plik = failures.front().find("wyboru pliku") != std::string::npos;
    error = failures.front() + (plik ? "\n(plik podaje opcja --save-as PLIK)" : "\n(odpowiedź podaje opcja --answer TEKST=PRZYCISK)");
    return kExitFailed;
  }
  if (!traceError.empty()) {
    error = traceError;
    return kExitFailed;
  }
  // A save dialog the session answered in advance that never came.
  const std::string unused = UnusedAnswers(script, request.answers);
  if (response == 1 && unused.empty() && !lockError.empty()) {
    // Printed, but its document is not locked: a result of its own for the host.
    error = lockError;
    std::replace(error.begin(), error.end(), '|', '\n');
    return kExitNotLocked;
  }
  if (response == 1) {
    error = unused;
    return unused.empty() ? kExitOk : kExitFailed;
  }
  error = ShownTexts();
  if (error.empty() && !request.designer && !kv::WierszRaportu(request.report))
    error = "Numer " + kv::RealToText(request.report) + " nie odpowiada żadnemu raportowi biblioteki wydruków.";
  if (error.empty()) error = "Raport nr " + kv::RealToText(request.report) + " nie został wykonany.";
  if (!unused.empty()) error += "\n" + unused;
  return kExitFailed;
}

int ShowDemoReport(const std::string& database) {
  std::string id, numer;
  {
    std::string error;
    auto c = kv::productdb::OpenDatabase(database, error);
    if (!c) return Fail(error);
    auto rs = c->query("select top 1 d.ID_DOKUMENTU_FINANSOWEGO, d.NUMER from DOKUMENT_FINANSOWY d join "
                       "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'KP' and d.SYM_WAL = '' "
                       "order by d.DATA, d.ID_DOKUMENTU_FINANSOWEGO");
    if (!rs->next()) return kExitOk;  // no cash voucher to show
    id = rs->text(0);
    numer = rs->text(1);
  }
  RunRequest request;
  request.database = database;
  request.report = 111;
  request.document = ParseNumber(id).value_or(0);
  request.pdf = (std::filesystem::path(database).parent_path() / "dowod_kasowy.pdf").string();
  request.session.report = request.report;  // with the user's variant, as the launch window prints it
  std::string error;
  if (int code = RunReport(request, error); code != kExitOk) return Fail("wydruk dowodu kasowego: " + error, code);
  std::cout << "\nWydruk dowodu kasowego " << numer << " (raport nr 111): " << request.pdf << "\n"
            << "  kolvantera run 111 --document " << id << " --pdf PLIK\n";
  return kExitOk;
}

// The windows that ask for a file by name (?PLIK, confirmed by ?BUTTON2), which --save-as answers.
constexpr const char* kFileNameWindows[] = {"RejestrDoRAKSA_Pre", "RejestrDoRAKSA_PreHURT"};

void ScriptAnswers(kv::automation::Script& script, const HostAnswers& answers) {
  for (const auto& [part, button] : answers.questions) script.AnswerMessage(part, button).Always();
  // A browse named by its procedure or title (KASA_BRW=KG): the row showing the text chosen, or
  // "Zamknij" leaving it.
  for (const auto& [part, button] : answers.questions) {
    auto& steps = script.OnWindow(part);
    if (button == "Zamknij") steps.Press("?CLOSE");
    else steps.Pick("?LIST", button);
  }
  if (!answers.saveAs.empty()) {
    script.AnswerSaveDialog(answers.saveAs).As("--save-as " + answers.saveAs);
    // The file-name windows of the exports take the file as typed and confirm it.
    for (const char* okno : kFileNameWindows) script.OnWindow(okno).Type("?PLIK", answers.saveAs).Press("?BUTTON2");
  }
  // The date-range window takes the session's period; without one it waits, unanswered.
  if (!answers.rangeFrom.empty() || !answers.rangeTo.empty()) {
    auto& steps = script.OnWindow("PYTAJOZAKRESDAT");
    for (const auto& [label, day] : {std::pair{"?DATAOD", answers.rangeFrom}, std::pair{"?DATADO", answers.rangeTo}})
      if (!day.empty()) steps.Type(label, kv::FormatPicture(kv::Value(kv::IsoToDay(day)), "@d17"));
    steps.Press("?OK");
    script.Always();
  }
}

std::string UnusedAnswers(const kv::automation::Script& script, const HostAnswers& answers) {
  if (answers.saveAs.empty()) return {};
  const auto unused = script.Unused();
  for (const char* okno : kFileNameWindows)
    if (std::find(unused.begin(), unused.end(), std::string("kroki okna „") + okno + "”") == unused.end()) return {};
  for (const auto& u : unused)
    if (u == "--save-as " + answers.saveAs)
      return "opcja --save-as " + answers.saveAs + " nie została użyta: żadne okno nie zapytało, gdzie zapisać plik";
  return {};
}

const char* const kSessionOptionsHelp =
    "  --user, --company, --warehouse   użytkownik, firma i magazyn (domyślnie 1)\n"
    "  --from, --to       okres raportu (RRRR-MM-DD)\n"
    "  --today RRRR-MM-DD dzień, który biblioteka przyjmuje za dzisiejszy (data wydruku, okresy,\n"
    "                     dni po terminie, odsetki); godzina pozostaje rzeczywista\n"
    "  --variant ID       wariant raportu (domyślnie wariant użytkownika albo pierwszy)\n"
    "  --set NAZWA=WARTOŚĆ  zmienna globalna GLO:... albo parametr uruchomienia PRL:...\n"
    "                     (np. --set GLO:ID_MAGAZYNU=2 --set PRL:KONTEKST=KT_FV_S)\n"
    "  --mark UŻYCIE:ID,...  rekordy zaznaczone przez użytkownika (np. --mark 3:12,15)\n"
    "  --answer TEKST=PRZYCISK  odpowiedź na pytanie zawierające TEKST (np. --answer walucie=EUR);\n"
    "                     okno przeglądania o nazwie lub tytule TEKST: wiersz pokazujący PRZYCISK,\n"
    "                     „Wybierz” (np. --answer KASA_BRW=KG), PRZYCISK „Zamknij” je zamyka\n"
    "  --save-as PLIK     odpowiedź na najbliższe okno „Zapisz jako” albo okno nazwy pliku\n"
    "                     eksportu (raporty 34 i 36): plik PLIK; na pytanie\n"
    "                     o zastąpienie istniejącego pliku odpowiada --answer (np. --answer\n"
    "                     \"już istnieje=Tak\"); gdy okno zapisu się nie pojawi, kod 1; w przebiegu\n"
    "                     tekstowym (--set GLO:DRUKUJTEKSTOWO=2) bez --pdf, --print i --trace: tekst\n"
    "                     wydruku do pliku PLIK w miejsce drukarki wierszowej (CR LF, strona kodowa\n"
    "                     z [tekst] strona_kodowa)\n";

bool ParseSessionOptions(Args& args, kv::SesjaHosta& s, HostAnswers& answers, std::string& problem) {
  auto user = args.take("--user");
  auto company = args.take("--company");
  auto warehouse = args.take("--warehouse");
  auto from = args.take("--from");
  auto to = args.take("--to");
  auto variant = args.take("--variant");
  auto sets = args.takeAll("--set");
  auto marks = args.takeAll("--mark");
  auto given = args.takeAll("--answer");
  auto today = args.take("--today");
  auto saveAs = args.take("--save-as");
  if (user) s.sets.push_back("GLO:ID_UZYTKOWNIKA=" + *user);
  if (company) s.sets.push_back("GLO:ID_FIRMY=" + *company);
  if (warehouse) s.sets.push_back("GLO:ID_MAGAZYNU=" + *warehouse);
  if (from) s.from = answers.rangeFrom = *from;
  if (to) s.to = answers.rangeTo = *to;
  if (variant) {
    auto v = ParseNumber(*variant);
    if (!v) {
      problem = "--variant: „" + *variant + "” nie jest identyfikatorem wariantu";
      return false;
    }
    s.variant = *v;
  }
  for (auto& x : sets) s.sets.push_back(x);
  s.marks = marks;
  for (const auto& a : given) {
    auto eq = a.rfind('=');
    if (eq == std::string::npos || eq + 1 == a.size()) {
      problem = "--answer: oczekiwano TEKST=PRZYCISK, jest „" + a + "”";
      return false;
    }
    answers.questions.emplace_back(a.substr(0, eq), a.substr(eq + 1));
  }
  if (today) {
    if (kv::IsoToDay(*today) <= 0) {
      problem = "--today: „" + *today + "” nie jest datą (RRRR-MM-DD)";
      return false;
    }
    s.today = *today;
  }
  if (saveAs) {
    if (saveAs->empty()) {
      problem = "--save-as: podaj plik";
      return false;
    }
    // The path as a person choosing the file in the dialog gives it: whole.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(*saveAs, ec);
    answers.saveAs = ec ? *saveAs : file.string();
  }
  return true;
}

namespace {

int RunCommand(std::vector<std::string>& words) {
  Args args(words);
  RunRequest request;
  request.database = DatabasePath(args);
  auto document = args.take("--document");
  auto pdf = args.take("--pdf");
  auto trace = args.take("--trace");
  auto printer = args.take("--print");
  bool preview = args.flag("--preview");
  std::string problem;
  if (!ParseSessionOptions(args, request.session, request.answers, problem)) return Usage(problem);
  if (auto m = args.misuse(); !m.empty()) return Usage(m);
  if (auto unknown = args.unknownOption(); !unknown.empty()) return Usage("nieznana opcja „" + unknown + "”");
  if (args.rest().size() != 1) return Usage(args.rest().empty() ? "podaj numer raportu" : "nieoczekiwany argument „" + args.rest()[1] + "”");

  std::optional<double> number = ParseNumber(args.rest()[0]);
  if (!number || *number <= 0 || *number != std::floor(*number))
    return Usage("„" + args.rest()[0] + "” nie jest numerem raportu (1-400, 490-500)");
  request.report = *number;
  // Another number may be a saved designer statement (checked against the database).
  request.designer = kv::RodzinaNumeru(*number) == kv::RodzinaRaportu::Brak;
  if (document) {
    auto id = ParseNumber(*document);
    if (!id) return Usage("--document: „" + *document + "” nie jest identyfikatorem dokumentu (liczba dziesiętna)");
    request.document = *id;
  }
  int outputs = (pdf ? 1 : 0) + (printer ? 1 : 0) + (preview ? 1 : 0);
  if (outputs > 1) return Usage("wybierz jedno z --pdf, --preview i --print");
  // A plain-text run with --save-as writes its text to that file: no other output is needed.
  bool tekstowy = false;
  for (const auto& x : request.session.sets) tekstowy = tekstowy || x == "GLO:DRUKUJTEKSTOWO=2";
  if (tekstowy && !request.designer && !request.answers.saveAs.empty() && outputs == 0 && !trace) {
    request.text = request.answers.saveAs;
    request.answers.saveAs.clear();
  }
  // A report that writes a file (an export) asks where: --save-as is its output.
  if (outputs == 0 && !trace && !request.designer && request.text.empty() && request.answers.saveAs.empty())
    return Usage("podaj --pdf PLIK, --preview, --print DRUKARKA, --trace PLIK albo --save-as PLIK");
  if (preview && !kv::runtime::HasDisplay()) return Fail("--preview wymaga ekranu (zmienna DISPLAY)");
  request.pdf = pdf.value_or("");
  request.trace = trace.value_or("");
  request.printer = printer.value_or("");
  request.preview = preview;

  request.session.report = request.report;
  request.session.silent = !preview;
  std::string error;
  RunOutputs written;
  int code = RunReport(request, error, written);
  // Only what was written is said to be.
  if (written.pdf) std::cout << "Zapisano " << request.pdf << ".\n";
  if (written.trace) std::cout << "Zapisano przebieg wydruku " << request.trace << ".\n";
  if (written.file) std::cout << "Zapisano " << request.answers.saveAs << ".\n";
  if (written.text) std::cout << "Zapisano " << request.text << ".\n";
  if (!request.text.empty() && !written.text && code == kExitOk)
    return Fail("tekst wydruku nie został zapisany do „" + request.text + "”", kExitFailed);
  if (code != kExitOk) return Fail(error, code);
  return kExitOk;
}

const Command& Run() {
  static const Command command{
      "run", "wykonuje raport o podanym numerze (PDF, podgląd, drukarka)",
      "Użycie: kolvantera run RAPORT [--document ID] [--pdf PLIK | --preview | --print DRUKARKA]\n"
      "                      [--trace PLIK] [--db PLIK] [--user ID] [--company ID] [--warehouse ID]\n"
      "                      [--from RRRR-MM-DD] [--to RRRR-MM-DD] [--today RRRR-MM-DD] [--variant ID]\n"
      "                      [--set NAZWA=WARTOŚĆ ...] [--mark UŻYCIE:ID[,ID...] ...]\n"
      "                      [--answer TEKST=PRZYCISK ...] [--save-as PLIK]\n\n"
      "Wykonuje raport o numerze RAPORT tak, jak robi to program główny: przez dyspozytor rodziny\n"
      "raportu, z dokumentem --document (identyfikator drukowanego dokumentu).\n"
      "RAPORT może być też identyfikatorem zapisanego zestawienia kreatora (np. 1011): wydruk\n"
      "zestawienia idzie do --pdf, --trace, --print albo --preview, a zestawienie zapisywane do\n"
      "pliku XLS, CSV lub tekstowego odpowiada na okno „Zapisz plik jako” plikiem --save-as PLIK.\n\n"
      "  --pdf PLIK         strony wydruku do pliku PDF (w miejsce drukarki): wszystkie wydruki\n"
      "                     przebiegu z ich kopiami, po kolei, w jednym pliku\n"
      "  --print DRUKARKA   wydruk na drukarce\n"
      "  --preview          podgląd wydruku w oknie\n"
      "  --trace PLIK       przebieg wydruku jako tekst (sekcje i teksty stron)\n"
      "  Eksport do pliku (np. raport nr 25, plik wymiany z księgą podatkową) zapisuje plik wskazany\n"
      "  przez --save-as; okno „Zakres dat” takiego raportu przyjmuje okres z --from i --to.\n" +
          std::string(kSessionOptionsHelp) +
          "\n"
          "Kończy się kodem 0, gdy raport został wykonany; kodem 3, gdy wydrukował dokument, ale nie\n"
          "udało się go potem zablokować (baza zajęta, tylko do odczytu, pełna); kodem 2 przy błędnym\n"
          "użyciu; w przeciwnym razie kodem 1. Przy kodach 1 i 3 na standardowe wyjście błędów trafia\n"
          "treść komunikatu, który pokazał raport. Każdy plik jest sprawdzany przy zapisie; napis\n"
          "„Zapisano …” pojawia się tylko dla pliku, który naprawdę zapisano.",
      RunCommand};
  return command;
}

KV_HOST_COMMAND(Run());

}  // namespace
}  // namespace kvhost
