/*
 * Writes stored report pages to PDF by painting them with a `QPainter` on a `QPdfWriter`, whose
 * output goes to a `QSaveFile`. The painter starts with the first page and stays active until
 * `EndDoc`, which closes painter, writer and file in that order. A failed step sets `failed`; from
 * then on no page is started and `EndDoc` discards the output.
 */
#include "platform/pdf/qt_pdf_writer.h"

#include "platform/pdf/pdf_writer.h"

#include <QSaveFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_painter.h"

namespace kv::pdf {

namespace {
std::string& ErrorText() { return PdfErrorText(); }

// Qt wants the size of the upright sheet and turns it for landscape, so a wide page passes its
// sides swapped: 842 by 595 becomes a sheet of 595 by 842, turned.
QPageLayout LayoutInPoints(int w, int h) {
  if (w > h)
    return QPageLayout(QPageSize(QSizeF(h, w), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Landscape, QMarginsF());
  return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF());
}

}  // namespace

struct QtPdfDocument::State {
  std::string title;
  std::string file;
  std::unique_ptr<QSaveFile> out;  // the file takes the document only when it is complete
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  const report::PageQueue* pages = nullptr;
  std::unique_ptr<report::PagePainter> pagePainter;
  int pagesStarted = 0;
  bool failed = false;
};

QtPdfDocument::QtPdfDocument() : s_(std::make_unique<State>()) { report::EnsureGuiApplication(); }

QtPdfDocument::~QtPdfDocument() {
  // The painter must stop before the writer it paints on is destroyed with the rest of the state.
  if (s_->painter.isActive()) s_->painter.end();
  if (s_->out) s_->out->cancelWriting();  // a document never finished leaves the file as it was
}

void QtPdfDocument::SetTitle(const std::string& title) { s_->title = title; }

bool QtPdfDocument::BeginDoc(const std::string& file) {
  s_->file = file;
  if (!report::EnsureGuiApplication()) {
    ErrorText() = report::kNoGuiText;
    s_->failed = true;
    return false;
  }
  s_->out = std::make_unique<QSaveFile>(QString::fromStdString(file));
  s_->out->setDirectWriteFallback(true);  // a folder that takes no new files: write the file itself
  if (!s_->out->open(QIODevice::WriteOnly)) {
    ErrorText() = "Nie można zapisać pliku PDF „" + file + "”: " + s_->out->errorString().toStdString();
    s_->failed = true;
    return false;
  }
  s_->writer = std::make_unique<QPdfWriter>(s_->out.get());
  s_->writer->setTitle(QString::fromStdString(s_->title));
  s_->writer->setCreator(QStringLiteral("Kolvantera"));
  s_->writer->setResolution(1200);
  s_->pagesStarted = 0;
  return true;
}

bool QtPdfDocument::StartPage(int widthPoints, int heightPoints) {
  if (!s_->writer || s_->failed) return false;
  // The layout is set before the page begins, because it applies to the page started next. Sides
  // below one point are raised to 1.
  s_->writer->setPageLayout(LayoutInPoints(std::max(1, widthPoints), std::max(1, heightPoints)));
  // Beginning to paint opens the first page by itself; calling `newPage` for it too would leave an
  // empty page in front.
  if (s_->pagesStarted == 0) {
    if (!s_->painter.begin(s_->writer.get())) {
      ErrorText() = "Nie można zapisać pliku PDF „" + s_->file + "”.";
      s_->failed = true;
      return false;
    }
  } else if (!s_->writer->newPage()) {
    s_->failed = true;
    return false;
  }
  ++s_->pagesStarted;
  return true;
}

void QtPdfDocument::DrawPage(const report::PageQueue& pages, std::size_t index) {
  if (!s_->painter.isActive()) return;
  // The page painter is tied to one queue and is kept while the same queue is drawn; another queue
  // gets a new one.
  if (s_->pages != &pages) {
    s_->pages = &pages;
    s_->pagePainter = std::make_unique<report::PagePainter>(pages);
  }
  s_->pagePainter->paint(s_->painter, index);
}

bool QtPdfDocument::EndDoc() {
  bool ok = !s_->failed && s_->pagesStarted > 0;
  // `end` stands first in the condition so that the painter is closed even when the document has
  // already failed.
  if (s_->painter.isActive()) ok = s_->painter.end() && ok;
  // The writer goes before the file is committed, since it writes to that file and must not
  // outlive it.
  s_->writer.reset();
  if (s_->out) {
    if (ok) {
      ok = s_->out->commit();
    } else {
      s_->out->cancelWriting();
    }
    s_->out.reset();
  }
  // A more exact reason set by an earlier step is left in place.
  if (!ok && ErrorText().empty()) ErrorText() = "Nie udało się zapisać pliku PDF „" + s_->file + "”.";
  return ok;
}

bool WritePdfWithQt(const report::PageQueue& pages, const std::string& file) {
  ErrorText().clear();
  if (pages.empty()) {
    ErrorText() = "Brak stron: nie utworzono pliku PDF.";
    return false;
  }
  const int w = PointsOf(pages.pageWidth(0)), h = PointsOf(pages.pageHeight(0));
  QtPdfDocument pdf;
  pdf.SetTitle(pages.title());
  if (!pdf.BeginDoc(file)) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A page that cannot be started has set `failed`, so `EndDoc` below returns false and the file
    // is not replaced.
    if (!pdf.StartPage(w, h)) break;
    pdf.DrawPage(pages, i);
  }
  return pdf.EndDoc();
}

}  // namespace kv::pdf
