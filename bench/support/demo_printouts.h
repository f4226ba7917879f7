#pragma once
// What the benchmarks print: the demo database (made once a run, in a folder of its own, removed
// at the end) and its printouts, printed as `kolvantera run REPORT --document ID --pdf FILE` prints
// them: the host's session, the library's start, the report through its dispatcher, every print
// job of the run into the PDF file through the host's own spooler (host/print_file.cpp, built into
// the benchmarks).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"
#include "print_file.h"
#include "shared/run_data.h"

#include "demo_database.h"

namespace kvbench {

// The demo invoices the benchmarks print: one page (three VAT rates) and sixty positions.
constexpr double kOnePageInvoice = 1000001, kSixtyPositions = 1000007;

// Where the benchmarks write: a file system in memory when the machine has one, so that the figures
// are the library's work and not the disk's (creating, writing and renaming a file takes
// milliseconds on a busy disk, the same for every writer).
inline std::filesystem::path Scratch() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

class DemoPrintouts {
 public:
  // The printouts' database, made at the first call (`state` skipped with the reason when it cannot
  // be made: ok() is false then).
  static DemoPrintouts& Get(benchmark::State& state) {
    static DemoPrintouts demo;
    if (!demo.connection_) {
      if (demo.error_.empty()) demo.open(state);  // a failure skips the run with its reason
      else state.SkipWithError(demo.error_.c_str());
    }
    return demo;
  }
  ~DemoPrintouts() {
    kv::db::SetDefaultConnection(nullptr);
    connection_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  bool ok() const { return connection_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& folder() const { return folder_; }

  // A file of the folder not written before: every print writes a new file.
  std::string newFile(const std::string& stem) {
    return (folder_ / (stem + "-" + std::to_string(++files_) + ".pdf")).string();
  }

  // Prints document `id` with report `report` as the host does; the pages go to `file` as PDF
  // (none when "") and to `kept` when given. False (with `why`) when the run did not complete.
  bool print(double report, double id, const std::string& file, kv::report::PageQueue* kept, std::string& why) {
    if (!ok()) {
      why = error_;
      return false;
    }
    kv::db::SetDefaultConnection(connection_);
    kv::SesjaHosta session;
    session.report = report;
    if (std::string e = kv::UstawSesjeHosta(session); !e.empty()) {
      why = e;
      return false;
    }
    kv::KOLVANTERA_INIT(nullptr, nullptr);
    kv::automation::Script script;
    std::optional<kvhost::PrintFile> pdf;
    if (!file.empty()) pdf.emplace(file);
    std::string writeError;
    kv::report::SetPrintSpooler([&](const kv::report::PageQueue& pages, const kv::report::PrintJob& job, std::string& e) {
      if (kept && kept->empty()) *kept = pages;  // the first job: the original
      if (!pdf || pdf->Add(pages, job, e)) return true;
      writeError = e;
      return false;
    });
    kv::ExecRaport(report, id, 0);
    bool done = kv::kelda::GLOBALRESPONSE == 1;
    kv::PDFG.Wyczysc();
    kv::report::SetPrintSpooler(nullptr);
    if (std::string e; done && pdf && !pdf->Finish(e)) {
      done = false;
      writeError = e;
    }
    if (!done) why = writeError.empty() ? "wydruk nie został wykonany" : writeError;
    if (!file.empty()) {
      std::error_code ec;
      std::filesystem::remove(file, ec);  // the next print writes a new file
    }
    return done;
  }

 private:
  DemoPrintouts() : folder_(Scratch() / ("kolvantera-bench-" + std::to_string(::getpid()))) {}

  void open(benchmark::State& state) {
    connection_ = OpenDemoDatabase(state, folder_ / "demo.db", 20);
    if (!connection_) {
      error_ = "nie można utworzyć bazy demonstracyjnej";
      return;
    }
    // Printed invoices stay unlocked, so that every run prints the same pages.
    kv::db::SetDefaultConnection(connection_);
    kv::SesjaHosta session;
    kv::UstawSesjeHosta(session);
    kv::sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  }

  std::filesystem::path folder_;
  std::shared_ptr<kv::db::Connection> connection_;
  std::string error_;
  int files_ = 0;
};

}  // namespace kvbench
