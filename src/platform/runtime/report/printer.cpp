/*
 * Sends a page queue to a printer and answers questions about printers. SpoolPages is the entry
 * for a job: it calls the spooler set by SetPrintSpooler or, when there is none, DefaultSpooler,
 * which finds the device and passes a QPrinter to PrintOnPrinter. Failures travel back as false
 * with an error text, which SpoolPages stores for LastPrintError. That text and the current
 * settings are kept per thread, while the spooler is shared by all threads under a lock.
 */
#include "platform/runtime/report/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <mutex>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_painter.h"

namespace kv::report {

namespace {

std::mutex gSpoolerLock;
PrintSpooler gSpooler;

// Job options of the CUPS print engine: a list of option names and values.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// An empty name means the system's default printer. Callers must test isNull, which covers both an
// unknown name and a missing GUI application.
QPrinterInfo Find(const std::string& device) {
  if (!EnsureGuiApplication()) return QPrinterInfo();
  return device.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(device));
}

QPageLayout LayoutOf(const PageQueue& pages, std::size_t index) {
  const double w = pages.pageWidth(index) / 1000.0, h = pages.pageHeight(index) / 1000.0;
  // A wide page is described by its upright size plus the landscape flag: 11000 x 8500 becomes 8.5
  // x 11 inches, landscape. A square page counts as portrait.
  if (w > h)
    return QPageLayout(QPageSize(QSizeF(h, w), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       QPageLayout::Landscape, QMarginsF());
  return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF());
}

bool DefaultSpooler(const PageQueue& pages, const PrintJob& job, std::string& error) {
  if (!EnsureGuiApplication()) {
    error = kNoGuiText;
    return false;
  }
  QPrinterInfo info = Find(job.device);
  if (info.isNull()) {
    error = job.device.empty() ? "W systemie nie ma drukarki domyślnej."
                               : "Nie znaleziono drukarki „" + job.device + "”.";
    return false;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  return PrintOnPrinter(printer, pages, job, error);
}

std::string& LastPrintErrorText() {
  // One text per thread, so LastPrintError must be called on the thread that ran SpoolPages.
  thread_local std::string text;
  return text;
}

}  // namespace

const std::string& LastPrintError() { return LastPrintErrorText(); }

PrinterSettings& CurrentPrinter() {
  thread_local PrinterSettings settings;
  return settings;
}

std::vector<std::string> PrinterNames() {
  std::vector<std::string> out;
  if (!EnsureGuiApplication()) return out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  return out;
}

std::string DefaultPrinterName() {
  if (!EnsureGuiApplication()) return {};
  return QPrinterInfo::defaultPrinterName().toStdString();
}

bool PrinterSupports(const std::string& device, PrinterProperty property) {
  QPrinterInfo info = Find(device);
  if (info.isNull()) return false;
  switch (property) {
    case PrinterProperty::Copies:
    case PrinterProperty::Collate: {
      QPrinter printer(info);
      return printer.supportsMultipleCopies();
    }
    case PrinterProperty::Duplex:
      // A single supported mode leaves nothing to choose between, so it does not count as duplex
      // support.
      return info.supportedDuplexModes().size() > 1;
    case PrinterProperty::Color:
      return info.supportedColorModes().contains(QPrinter::Color);
  }
  return false;
}

int PrinterResolution(const std::string& device) {
  QPrinterInfo info = Find(device);
  // 600 is the answer both for a printer that is not found and for one that reports no usable
  // resolution.
  if (info.isNull()) return 600;
  QPrinter printer(info, QPrinter::HighResolution);
  return printer.resolution() > 0 ? printer.resolution() : 600;
}

void SetPrintSpooler(PrintSpooler spooler) {
  std::lock_guard lock(gSpoolerLock);
  gSpooler = std::move(spooler);
}

bool SpoolPages(const PageQueue& pages, const PrintJob& job) {
  PrintSpooler spooler;
  {
    // The spooler is copied under the lock and called after its release, so a long job does not
    // block SetPrintSpooler and a spooler may itself call it.
    std::lock_guard lock(gSpoolerLock);
    spooler = gSpooler;
  }
  std::string error;
  bool ok = false;
  // An exception from the spooler becomes an ordinary failure: ok stays false and its message
  // becomes the error text. A success clears the text of the previous job.
  try {
    ok = spooler ? spooler(pages, job, error) : DefaultSpooler(pages, job, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // The caller tells the person (once: not also on the console).
  LastPrintErrorText() = ok ? std::string() : "Nie wydrukowano „" + job.title + "”: " + (error.empty() ? "błąd drukarki." : error);
  return ok;
}

bool PrintOnPrinter(QPrinter& printer, const PageQueue& pages, const PrintJob& job, std::string& error) {
  if (!EnsureGuiApplication()) {
    error = kNoGuiText;
    return false;
  }
  if (pages.empty()) {
    error = "Brak stron do wydruku.";
    return false;
  }
  printer.setDocName(QString::fromStdString(job.title));
  printer.setCreator(QStringLiteral("Kolvantera"));
  // Puts the origin at the corner of the paper instead of the printable area, so page positions
  // are measured from the paper's edge.
  printer.setFullPage(true);
  const int copies = std::max(1, job.copies);
  // Copies are made either by the device or by the loops below, not by both. For 3 copies a
  // capable device gets a count of 3 and one round; otherwise the count is 1 and there are 3
  // rounds.
  const bool deviceCopies = copies > 1 && printer.supportsMultipleCopies();
  printer.setCopyCount(deviceCopies ? copies : 1);
  printer.setCollateCopies(job.collate);
  // The option is meant for the native print engine, so output to a PDF file skips it.
  if (job.draft && printer.outputFormat() == QPrinter::NativeFormat)
    printer.printEngine()->setProperty(kCupsOptions, QStringList{QStringLiteral("print-quality"), QStringLiteral("3")});
  // The order of pages when the device cannot make the copies.
  std::vector<std::size_t> order;
  const int rounds = deviceCopies ? 1 : copies;
  // Two pages in three rounds give 0 1 0 1 0 1 when collated and 0 0 0 1 1 1 when not.
  if (job.collate || rounds == 1) {
    for (int c = 0; c < rounds; ++c)
      for (std::size_t i = 0; i < pages.size(); ++i) order.push_back(i);
  } else {
    for (std::size_t i = 0; i < pages.size(); ++i)
      for (int c = 0; c < rounds; ++c) order.push_back(i);
  }
  // The first page's layout has to be in place before the painter begins. order is not empty here,
  // since an empty queue has returned and there is at least one round.
  printer.setPageLayout(LayoutOf(pages, order.front()));
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "Nie można rozpocząć wydruku na drukarce „" + printer.printerName().toStdString() + "”.";
    return false;
  }
  PagePainter pagePainter(pages);
  for (std::size_t n = 0; n < order.size(); ++n) {
    // begin has already opened the first page, so newPage is called from the second on. A changed
    // size is set before newPage because it takes effect with the page that call starts.
    if (n > 0) {
      const std::size_t page = order[n], prev = order[n - 1];
      if (pages.pageWidth(prev) != pages.pageWidth(page) || pages.pageHeight(prev) != pages.pageHeight(page))
        printer.setPageLayout(LayoutOf(pages, page));
      if (!printer.newPage()) {
        error = "Drukarka nie przyjęła strony " + std::to_string(n + 1) + ".";
        painter.end();
        return false;
      }
    }
    pagePainter.paint(painter, order[n]);
  }
  // Ending the painter completes the job, so a failure here fails the whole print even though each
  // page was painted.
  if (!painter.end()) {
    error = "Drukarka nie przyjęła wydruku.";
    return false;
  }
  return true;
}

}  // namespace kv::report
