#pragma once
// What the benchmarks print: the demo database (made once a run, in a folder of its own, removed
// at the end) and its printouts, printed as `kolvantera run REPORT --document ID --pdf FILE` prints
// them: the host's session, the library's start, the report through its dispatcher, the pages to
// the PDF file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"
#include "shared/run_data.h"

#include "run_times.h"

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
  static DemoPrintouts& Get() {
    static DemoPrintouts demo;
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
    std::string writeError;
    kv::report::SetPrintSpooler([&](const kv::report::PageQueue& pages, const kv::report::PrintJob&, std::string& e) {
      if (kept) *kept = pages;
      if (file.empty() || kv::pdf::WritePdf(pages, file)) return true;
      e = writeError = kv::pdf::LastPdfError();
      return false;
    });
    kv::ExecRaport(report, id, 0);
    const bool done = kv::kelda::GLOBALRESPONSE == 1;
    kv::PDFG.Wyczysc();
    kv::report::SetPrintSpooler(nullptr);
    if (!done) why = writeError.empty() ? "wydruk nie został wykonany" : writeError;
    if (!file.empty()) {
      std::error_code ec;
      std::filesystem::remove(file, ec);  // the next print writes a new file
    }
    return done;
  }

 private:
  DemoPrintouts() {
    folder_ = Scratch() / ("kolvantera-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::string file = (folder_ / "demo.db").string();
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = 20;
    o.overwrite = true;
    if (auto made = kv::productdb::CreateDatabase(file, o); !made.ok) {
      error_ = made.error;
      return;
    }
    connection_ = kv::productdb::OpenDatabase(file, error_);
    if (!connection_) return;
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

// The main() of a benchmark program on the demo printouts: runs the benchmarks asked for, then
// prints the summary from their times.
inline int Main(int argc, char** argv, const std::function<void(const RunTimes&)>& summary) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kv::report::EnsureGuiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!DemoPrintouts::Get().ok()) {
    std::fprintf(stderr, "baza demonstracyjna: %s\n", DemoPrintouts::Get().error().c_str());
    return 1;
  }
  RunTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  summary(times);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kvbench
