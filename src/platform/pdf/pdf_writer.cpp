#include "platform/pdf/pdf_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_painter.h"

namespace kv::pdf {

namespace {
std::string& ErrorText() {
  thread_local std::string text;
  return text;
}

QPageLayout LayoutInPoints(int w, int h) {
  if (w > h)
    return QPageLayout(QPageSize(QSizeF(h, w), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Landscape, QMarginsF());
  return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF());
}
}  // namespace

namespace {
// What the PDF writer writes, handed on to the file whole: a file device takes a large block in
// part when the disk fills or the process's limit of file sizes is reached, and says so only when
// asked for the rest. Any write that does not go in whole fails the document.
class WholeWrites : public QIODevice {
 public:
  explicit WholeWrites(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly); }
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    qint64 done = 0;
    while (done < size && !failed_) {
      const qint64 n = target_.write(data + done, size - done);
      if (n <= 0) failed_ = true;
      else done += n;
    }
    return failed_ ? -1 : done;
  }

 private:
  QIODevice& target_;
  bool failed_ = false;
};
}  // namespace

int PointsOf(int thousandths) { return static_cast<int>(static_cast<long long>(thousandths) * 72 / 1000); }

const std::string& LastPdfError() { return ErrorText(); }

struct WPDFCONTROL::State {
  std::string title;
  std::string file;
  std::unique_ptr<QSaveFile> out;  // the file takes the document only when it is complete
  std::unique_ptr<QFile> device;   // a device or pipe (/dev/stdout): written as it goes
  std::unique_ptr<WholeWrites> whole;  // between the writer and the file
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  const report::PageQueue* pages = nullptr;
  std::unique_ptr<report::PagePainter> pagePainter;
  int pagesStarted = 0;
  bool failed = false;
};

WPDFCONTROL::WPDFCONTROL() : s_(std::make_unique<State>()) { report::EnsureGuiApplication(); }

WPDFCONTROL::~WPDFCONTROL() {
  if (s_->painter.isActive()) s_->painter.end();
  s_->writer.reset();
  s_->whole.reset();
  if (s_->out) s_->out->cancelWriting();  // a document never finished leaves the file as it was
}

void WPDFCONTROL::SetTitle(const std::string& title) { s_->title = title; }

bool WPDFCONTROL::BeginDoc(const std::string& file) {
  s_->file = file;
  if (!report::EnsureGuiApplication()) {
    ErrorText() = report::kNoGuiText;
    s_->failed = true;
    return false;
  }
  const QFileInfo info(QString::fromStdString(file));
  if (info.exists() && !info.isFile() && !info.isDir()) {
    // A device is written itself: a file put in its place would replace the device.
    s_->device = std::make_unique<QFile>(QString::fromStdString(file));
    if (!s_->device->open(QIODevice::WriteOnly)) {
      ErrorText() = "Nie można zapisać pliku PDF „" + file + "”: " + s_->device->errorString().toStdString();
      s_->failed = true;
      return false;
    }
  } else {
    s_->out = std::make_unique<QSaveFile>(QString::fromStdString(file));
    s_->out->setDirectWriteFallback(true);  // a folder that takes no new files: write the file itself
    if (!s_->out->open(QIODevice::WriteOnly)) {
      ErrorText() = "Nie można zapisać pliku PDF „" + file + "”: " + s_->out->errorString().toStdString();
      s_->failed = true;
      return false;
    }
  }
  s_->whole = std::make_unique<WholeWrites>(s_->device ? static_cast<QIODevice&>(*s_->device)
                                                       : static_cast<QIODevice&>(*s_->out));
  s_->writer = std::make_unique<QPdfWriter>(s_->whole.get());
  s_->writer->setTitle(QString::fromStdString(s_->title));
  s_->writer->setCreator(QStringLiteral("Kolvantera"));
  s_->writer->setResolution(1200);
  s_->pagesStarted = 0;
  return true;
}

bool WPDFCONTROL::StartPage(int widthPoints, int heightPoints) {
  if (!s_->writer || s_->failed) return false;
  s_->writer->setPageLayout(LayoutInPoints(std::max(1, widthPoints), std::max(1, heightPoints)));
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

void WPDFCONTROL::DrawPage(const report::PageQueue& pages, std::size_t index) {
  if (!s_->painter.isActive()) return;
  if (s_->pages != &pages) {
    s_->pages = &pages;
    s_->pagePainter = std::make_unique<report::PagePainter>(pages);
  }
  s_->pagePainter->paint(s_->painter, index);
}

void WPDFCONTROL::EndPage() {}

bool WPDFCONTROL::EndDoc() {
  bool ok = !s_->failed && s_->pagesStarted > 0;
  if (s_->painter.isActive()) ok = s_->painter.end() && ok;
  s_->writer.reset();
  // Every write of the document is checked, not only the last step.
  ok = ok && s_->whole && !s_->whole->failed();
  s_->whole.reset();
  if (s_->out) {
    ok = ok && s_->out->error() == QFileDevice::NoError;
    if (ok) {
      ok = s_->out->commit();
    } else {
      s_->out->cancelWriting();
    }
    s_->out.reset();
  }
  if (s_->device) {
    ok = ok && s_->device->flush() && s_->device->error() == QFileDevice::NoError;
    s_->device->close();
    s_->device.reset();
  }
  if (!ok && ErrorText().empty()) ErrorText() = "Nie udało się zapisać pliku PDF „" + s_->file + "”.";
  return ok;
}

bool WritePdf(const report::PageQueue& pages, const std::string& file) {
  ErrorText().clear();
  if (pages.empty()) {
    ErrorText() = "Brak stron: nie utworzono pliku PDF.";
    return false;
  }
  const int w = PointsOf(pages.page(0).width), h = PointsOf(pages.page(0).height);
  WPDFCONTROL pdf;
  pdf.SetTitle(pages.title());
  if (!pdf.BeginDoc(file)) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!pdf.StartPage(w, h)) break;
    pdf.DrawPage(pages, i);
    pdf.EndPage();
  }
  return pdf.EndDoc();
}

}  // namespace kv::pdf
