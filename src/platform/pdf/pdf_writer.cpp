/*
 * Carries stored report pages into a PDF file, either in one call or step by step, and keeps the
 * reason of a failure for the calling thread. The stepwise class checks the order of calls itself:
 * a page needs a begun document, drawing needs an open page, and starting a page or ending the
 * document closes the page still open. When `BaselinePaths` holds, both ways hand the work to the
 * Qt writer.
 */
#include "platform/pdf/pdf_writer.h"

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/qt_pdf_writer.h"
#include "platform/runtime/report/baseline.h"

namespace kv::pdf {

// The product is taken in 64 bits so that a large length cannot overflow: 8268 thousandths give
// 595296 / 1000, which is 595 points.
int PointsOf(int thousandths) { return static_cast<int>(static_cast<long long>(thousandths) * 72 / 1000); }

std::string& PdfErrorText() {
  // One text for each thread, so writers on different threads do not overwrite each other's
  // reason.
  thread_local std::string text;
  return text;
}

const std::string& LastPdfError() { return PdfErrorText(); }

struct WPDFCONTROL::State {
  PdfDocument document;
  std::unique_ptr<QtPdfDocument> qt;  // the earlier path (baseline.h), chosen when the document begins
  report::Page page;
  std::string title;
  bool begun = false;
  bool pageOpen = false;
  int pages = 0;
};

WPDFCONTROL::WPDFCONTROL() : s_(std::make_unique<State>()) {}
WPDFCONTROL::~WPDFCONTROL() = default;

void WPDFCONTROL::SetTitle(const std::string& title) {
  s_->title = title;
  s_->document.setTitle(title);
}

bool WPDFCONTROL::BeginDoc(const std::string& file) {
  // Clearing first keeps the reason of an earlier document from being reported for this one.
  PdfErrorText().clear();
  if (report::BaselinePaths()) {
    s_->qt = std::make_unique<QtPdfDocument>();
    s_->qt->SetTitle(s_->title);
    s_->begun = s_->qt->BeginDoc(file);
    return s_->begun;
  }
  s_->begun = s_->document.begin(file);
  if (!s_->begun) PdfErrorText() = s_->document.error();
  return s_->begun;
}

bool WPDFCONTROL::StartPage(int widthPoints, int heightPoints) {
  if (!s_->begun) return false;
  if (s_->pageOpen) EndPage();
  s_->pageOpen = s_->qt ? s_->qt->StartPage(widthPoints, heightPoints) : s_->document.startPage(widthPoints, heightPoints);
  if (s_->pageOpen) ++s_->pages;
  return s_->pageOpen;
}

void WPDFCONTROL::DrawPage(const report::PageQueue& pages, std::size_t index) {
  if (!s_->pageOpen || index >= pages.size()) return;
  if (s_->qt) {
    s_->qt->DrawPage(pages, index);
    return;
  }
  // The same `Page` object is filled again for each page drawn.
  pages.read(index, s_->page);
  s_->document.draw(pages, s_->page);
}

void WPDFCONTROL::EndPage() {
  if (!s_->pageOpen) return;
  // The Qt writer has no step for ending a page; there only the flag changes.
  if (!s_->qt) s_->document.endPage();
  s_->pageOpen = false;
}

bool WPDFCONTROL::EndDoc() {
  if (!s_->begun) {
    // A reason left by a failed begin is kept; the general text serves only when there is none.
    if (PdfErrorText().empty()) PdfErrorText() = "Nie udało się zapisać pliku PDF.";
    return false;
  }
  EndPage();
  s_->begun = false;
  if (s_->qt) return s_->qt->EndDoc();
  const bool ok = s_->document.end();
  if (!ok) PdfErrorText() = s_->document.error();
  return ok;
}

bool WritePdf(const report::PageQueue& pages, const std::string& file) {
  if (report::BaselinePaths()) return WritePdfWithQt(pages, file);
  PdfErrorText().clear();
  if (pages.empty()) {
    PdfErrorText() = "Brak stron: nie utworzono pliku PDF.";
    return false;
  }
  const int w = PointsOf(pages.pageWidth(0)), h = PointsOf(pages.pageHeight(0));
  PdfDocument pdf;
  pdf.setTitle(pages.title());
  if (!pdf.begin(file)) {
    PdfErrorText() = pdf.error();
    return false;
  }
  report::Page page;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!pdf.startPage(w, h)) break;
    pages.read(i, page);
    pdf.draw(pages, page);
    pdf.endPage();
  }
  if (!pdf.end()) {
    PdfErrorText() = pdf.error();
    return false;
  }
  return true;
}

}  // namespace kv::pdf
