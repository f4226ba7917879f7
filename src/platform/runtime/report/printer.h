#pragma once
// Printers: the thread's printer settings (the runtime's PRINTER), print jobs of page queues, and the
// printer renderer over Qt print support (CUPS).
//
// Every print goes through one spooler. The default sends the pages to the CUPS printer named by
// the job (the system's default printer for an empty name); tests and scripted hosts put a recording
// spooler in its place, so no test needs a printer.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/report/page_queue.h"

class QPrinter;

namespace kv::report {

// Printer properties a report procedure can ask the driver about.
enum class PrinterProperty {
  Copies,     // the driver makes copies itself
  Collate,    // ... and collates them
  Duplex,
  Color,
};

// The printer of the calling thread: what the next report opens with.
struct PrinterSettings {
  std::string device;  // CUPS printer name; "" is the system's default printer
  int copies = 1;
  bool collate = false;
  bool draft = false;  // draft print quality where the printer offers it
  int paperBin = 0;    // paper source as the layouts number them (8: tractor feed); 0 the default
  int fontOption = 0;  // how the driver treats outline fonts; kept as set (fonts are always embedded
                       // as outlines here)
};
PrinterSettings& CurrentPrinter();

// Printers known to CUPS, and the default one ("" when there is none).
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();
// Whether the printer (the default for "") exists and its driver offers the property.
bool PrinterSupports(const std::string& device, PrinterProperty property);
// The printer's resolution in dots per inch (600 when the printer is unknown).
int PrinterResolution(const std::string& device);

struct PrintJob {
  std::string device;
  std::string title;
  int copies = 1;
  bool collate = false;
  bool draft = false;
  int paperBin = 0;
};

// Gives true when the pages were handed to the printer; on false, `error` says why (in Polish).
using PrintSpooler = std::function<bool(const PageQueue& pages, const PrintJob& job, std::string& error)>;
// Puts a spooler in place of the printers (an empty one restores them).
void SetPrintSpooler(PrintSpooler spooler);
// Prints through the spooler; false when the pages were not printed, and LastPrintError says why.
// The caller tells the person (the report frame shows it as a warning).
bool SpoolPages(const PageQueue& pages, const PrintJob& job);
// Why the calling thread's last print failed, in Polish; "" after a print that succeeded.
const std::string& LastPrintError();

// The printer renderer: paints the pages on a Qt printer set up for the job (device, copies,
// collation, draft, page size of each page). Copies the device cannot make are laid out as pages.
bool PrintOnPrinter(QPrinter& printer, const PageQueue& pages, const PrintJob& job, std::string& error);

}  // namespace kv::report
