#pragma once
// Running one report as a host does, shared by `kolvantera run` and the commands that show a report
// (`kolvantera demo`).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/host_session.h"

namespace kv::automation {
class Script;
}

namespace kvhost {

// What the person would answer in a session's run: the buttons of its questions (--answer) and the
// file of its next save dialog (--save-as).
struct HostAnswers {
  std::vector<std::pair<std::string, std::string>> questions;  // (part of a question, button)
  std::string saveAs;                                          // an absolute path, "" none
  // The period the date-range window ("Zakres dat") is answered with: --from and --to, "" none.
  std::string rangeFrom, rangeTo;
};

// The texts of the message boxes the session showed, one after another ("" none).
std::string ShownTexts();

// Registers the answers on the run's script.
void ScriptAnswers(kv::automation::Script& script, const HostAnswers& answers);
// Why the run failed for an answer no question took (a --save-as whose save dialog never came), or "".
std::string UnusedAnswers(const kv::automation::Script& script, const HostAnswers& answers);

struct RunRequest {
  std::string database;
  double report = 0;
  double document = 0;
  std::string pdf;      // the pages into this PDF file instead of a printer
  std::string trace;    // the pages' text trace into this file
  std::string printer;  // print on this printer
  std::string text;     // a plain-text run (GLO:DRUKUJTEKSTOWO 2): the text into this file in place of the line printer
  bool preview = false;
  bool designer = false;  // `report` is no report number: a saved designer statement's id
  kv::SesjaHosta session;
  HostAnswers answers;
};

// What a run wrote of the files it was asked for.
struct RunOutputs {
  bool pdf = false;
  bool trace = false;
  bool text = false;
  bool file = false;  // a designer statement's export file (--save-as)
};

// Runs the report; kExitOk when it completed, kExitNotLocked when it completed but its document
// could not be locked, else an exit code; the reason (the texts the run showed) in `error`. Every
// file of the request is checked before the run (nothing prints when one cannot be written) and
// when it is written.
int RunReport(const RunRequest& request, std::string& error);
int RunReport(const RunRequest& request, std::string& error, RunOutputs& written);

// Prints the cash voucher of the database's first KP document to a PDF beside the database and tells
// where (the report `kolvantera demo` shows); kExitOk, or kExitFailed with the reason on standard
// error.
int ShowDemoReport(const std::string& database);

// A number as the command line gives it, in decimal digits ("111", "12.5"); nullopt for anything
// else (a sign, an exponent, "0x10").
std::optional<double> ParseNumber(const std::string& text);

class Args;
// Takes the options of a host's session out of `args` (--user, --company, --warehouse, --from,
// --to, --today, --variant, --set, --mark, --answer, --save-as) into `session` and `answers`; false
// with `problem` for a value that is wrong. Every command that runs library code for a session takes
// its options here.
bool ParseSessionOptions(Args& args, kv::SesjaHosta& session, HostAnswers& answers, std::string& problem);

// The lines of the session options in a command's --help.
extern const char* const kSessionOptionsHelp;

}  // namespace kvhost
