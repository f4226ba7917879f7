#pragma once
// A PDF file in place of the printer: every print job of a run goes into the one file, in the order
// the jobs came, each with the copies it asks for (one after the other when collated, else each page
// its copies in a row), as the pages a printer would have received. The invoice's original and its
// copies are three jobs: the file holds the three.
//
//   PrintFile file("faktura.pdf");
//   report::SetPrintSpooler([&](const PageQueue& p, const PrintJob& j, std::string& why) {
//     return file.Add(p, j, why);
//   });
//   ... the run ...
//   if (!file.Finish(why)) ...          // the file is complete only now
//
// The first job opens the file, so a file that cannot be written fails the print as a printer that
// refuses the job; pages are written as they come (a run of many documents keeps no pages).
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"

namespace kvhost {

class PrintFile {
 public:
  explicit PrintFile(std::string path);
  ~PrintFile();
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // Takes one print job: false with `why` (Polish, with the path and the reason the file system
  // shows) when its pages cannot be written.
  bool Add(const kv::report::PageQueue& pages, const kv::report::PrintJob& job, std::string& why);
  // Completes the file; true when no job came (no file is made) or the file holds every page.
  bool Finish(std::string& why);

  std::size_t Jobs() const;
  std::size_t Pages() const;  // pages written, copies counted

 private:
  mutable std::mutex mutex_;
  std::string path_;
  std::unique_ptr<kv::pdf::WPDFCONTROL> pdf_;
  // The pages of the last job, drawn from a copy of its own: the next job's copy is made while this
  // one still lives, so the writer never takes the pages of one job for those of another.
  std::unique_ptr<kv::report::PageQueue> last_;
  std::size_t jobs_ = 0, pages_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace kvhost
