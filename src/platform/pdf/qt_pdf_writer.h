#pragma once
// Page queues into PDF through Qt's PDF writer: the pages painted by the same painter as the
// preview, PNG files and printers. The library writes its PDF files with its own writer
// (pdf_writer.h); this one is kept as the reference the own writer is compared with, in the tests
// (the pages rendered from both look the same) and in the benchmarks (how much faster it is).
#include <memory>
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace kv::pdf {

// As WritePdf, through Qt; LastPdfError says why it failed.
bool WritePdfWithQt(const report::PageQueue& pages, const std::string& file);

// Qt's writer in the steps of the PDF kit (as WPDFCONTROL): begin, a page of a size, draw a stored
// page, end; LastPdfError says why a step failed.
class QtPdfDocument {
 public:
  QtPdfDocument();
  ~QtPdfDocument();
  QtPdfDocument(const QtPdfDocument&) = delete;
  QtPdfDocument& operator=(const QtPdfDocument&) = delete;
  void SetTitle(const std::string& title);
  bool BeginDoc(const std::string& file);
  bool StartPage(int widthPoints, int heightPoints);
  void DrawPage(const report::PageQueue& pages, std::size_t index);
  bool EndDoc();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace kv::pdf
