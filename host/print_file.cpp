/*
 * Expands each print job into its copies and draws them at once into a PDF writer that the first
 * job creates, with one mutex guarding the writer, the counters and the stored error. Once writing
 * fails, that error answers each later Add and Finish. Finish belongs after the last Add, since it
 * ends the document and drops the writer.
 */
#include "print_file.h"

#include <utility>

#include "frame/output_step.h"

namespace kvhost {

PrintFile::PrintFile(std::string path) : path_(std::move(path)) {}

PrintFile::~PrintFile() = default;  // a file never finished stays as it was

bool PrintFile::Add(const kv::report::PageQueue& pages, const kv::report::PrintJob& job, std::string& why) {
  std::lock_guard lock(mutex_);
  if (failed_) {
    why = error_;
    return false;
  }
  // Refused without setting failed_, so later jobs can still be written.
  if (pages.empty()) {
    why = "Brak stron do wydruku.";
    return false;
  }
  if (!pdf_) {
    pdf_ = std::make_unique<kv::pdf::WPDFCONTROL>();
    pdf_->SetTitle(job.title.empty() ? pages.title() : job.title);
    if (!pdf_->BeginDoc(path_)) {
      failed_ = true;
      error_ = why = kv::TekstBleduPdf(path_);
      pdf_.reset();
      return false;
    }
  }
  // The copies laid out as a printer gives them: the whole job again (collated) or each page again.
  auto copy = std::make_unique<kv::report::PageQueue>(pages);
  copy->setCopies(job.copies);
  copy->setCollate(job.collate);
  // Two copies of pages 1 2 3 become 1 2 3 1 2 3 when collated, else 1 1 2 2 3 3.
  copy->expandCopies();
  for (std::size_t i = 0; i < copy->size(); ++i) {
    if (!pdf_->StartPage(kv::pdf::PointsOf(copy->pageWidth(i)), kv::pdf::PointsOf(copy->pageHeight(i)))) {
      failed_ = true;
      error_ = why = kv::TekstBleduPdf(path_);
      return false;
    }
    pdf_->DrawPage(*copy, i);
    pdf_->EndPage();
    ++pages_;
  }
  last_ = std::move(copy);
  ++jobs_;
  return true;
}

bool PrintFile::Finish(std::string& why) {
  std::lock_guard lock(mutex_);
  if (failed_) {
    why = error_;
    return false;
  }
  if (!pdf_) return true;
  const bool ok = pdf_->EndDoc();
  pdf_.reset();
  last_.reset();
  if (!ok) {
    failed_ = true;
    error_ = why = kv::TekstBleduPdf(path_);
  }
  return ok;
}

std::size_t PrintFile::Jobs() const {
  std::lock_guard lock(mutex_);
  return jobs_;
}

std::size_t PrintFile::Pages() const {
  std::lock_guard lock(mutex_);
  return pages_;
}

}  // namespace kvhost
