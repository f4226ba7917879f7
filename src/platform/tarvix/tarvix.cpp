/*
 * Collects the lines of a plain-text report and delivers them to a printer, a file or a mail. A
 * run begins with INICJUJRAPORTTXT, which empties the thread's buffer; ANALIZUJRAPORTTXT or
 * AddBand and LINIARAPORTUTXT then append to it, and DRUKUJRAPORTTXT renders and sends the result
 * without clearing it. The buffer, the last error and the last file are thread-local, so
 * collecting and output must happen on one thread. Only the raw printer hook is shared between
 * threads under a mutex.
 */
#include "platform/tarvix/tarvix.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <QStandardPaths>

#include <mutex>

#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/report/units.h"
#include "platform/runtime/utf8.h"
#include "platform/shell/settings.h"
#include "platform/tarvix/mail.h"

namespace kv::tarvix {
namespace {

shell::ComponentState g_state;

struct TextRun {
  std::vector<TextLine> lines;
  // Width of the latest band, kept apart from the lines because a band may lay out to no lines and
  // the separator still has to follow its width.
  int lastWidth = 100;
};
thread_local TextRun t_run;
thread_local std::string t_error;
// Changes only when mode 3 succeeds; neither a new run nor a failed output resets it.
thread_local std::filesystem::path t_file;

// Guards g_rawPrinter, which, unlike the run state above, is seen by all threads.
std::mutex g_hookMutex;
RawPrinter g_rawPrinter;

// Stores the reason in t_error and returns the failure value in one step; Refuse does the same for
// functions that answer 0 or 1.
bool Fail(std::string text) {
  t_error = std::move(text);
  return false;
}

std::uint8_t Refuse(std::string text) {
  t_error = std::move(text);
  return 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Writes `bytes` to a new file (never over an existing one: O_EXCL) of the given mode.
bool WriteNewFile(const std::filesystem::path& file, const std::string& bytes, mode_t mode) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // write may accept fewer bytes than asked, so the loop continues from `done` until the whole
  // text is out or a call makes no progress.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // close stands first in the condition so that it runs even after a short write; it can also
  // report a write error that came late.
  const bool ok = ::close(fd) == 0 && done == bytes.size();
  // Reached only when this call created the file, so a file that already had the name is not
  // removed.
  if (!ok) ::unlink(file.c_str());
  return ok;
}

// Takes the first non-empty of the setting, the documents folder and the home folder. Existence is
// not checked here but in WriteTextFile.
std::filesystem::path TextFolder() {
  std::string folder = shell::Setting("tekst", "katalog");
  if (folder.empty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  if (folder.empty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
  return folder;
}

// Writes the collected text as a new file in `folder`; empty path on failure (t_error set).
// `mode`: 0644 for the user's files, 0600 for a file that only carries a mail through the shared
// temporary folder (nobody else on the machine reads the printout).
std::filesystem::path WriteTextFile(const std::filesystem::path& folder, std::string_view subject, mode_t mode = 0644) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Fail("Katalog „" + folder.string() + "” na pliki tekstowe nie istnieje (ustawienie [tekst] katalog).");
    return {};
  }
  const std::string bytes = RenderText(t_run.lines, TextCodePage(), TextTarget::File);
  // UniqueFile only proposes a name. If another process creates that file first, the exclusive
  // open fails and the next attempt picks the following free number; five failures, for instance
  // on a full disk, end in an error.
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::filesystem::path file = UniqueFile(folder, SafeFileName(subject), ".txt");
    if (WriteNewFile(file, bytes, mode)) return file;
  }
  Fail("Nie można zapisać pliku tekstowego w katalogu „" + folder.string() + "”.");
  return {};
}

bool CupsPrint(const std::string& device, const std::string& title, const std::string& bytes, std::string& error) {
  std::string dest = device;
  if (dest.empty() || dest == "<Drukarka domyślna>") {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The name is copied into `dest` before cupsFreeDests releases the list that owns it.
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, dests)) dest = d->name;
    cupsFreeDests(n, dests);
    if (dest.empty()) {
      error = "Nie wskazano drukarki, a w systemie nie ma drukarki domyślnej.";
      return false;
    }
  }
  cups_option_t* options = nullptr;
  // The "raw" option makes CUPS pass the bytes on unfiltered, so the ESC codes from RenderText
  // reach the device unchanged.
  int count = cupsAddOption("raw", "true", 0, &options);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job == 0) {
    error = "Drukarka „" + dest + "” nie przyjęła wydruku: " + cupsLastErrorString();
    return false;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.c_str()) != IPP_STATUS_OK) {
    // The error text is built before the cancel call, because that call is a CUPS request too and
    // would replace the last error.
    error = "Wydruk na drukarce „" + dest + "” nie powiódł się: " + cupsLastErrorString();
    // The job already exists at this point; cancelling it keeps an incomplete document from
    // staying in the queue.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.c_str(), job, 0);
    return false;
  }
  return true;
}

}  // namespace

void TARVIX_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void TARVIX_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

std::uint8_t INICJUJRAPORTTXT() {
  t_run = TextRun{};
  t_error.clear();
  return 0;
}

namespace {

// Converts a layout measure to thousandths when the report uses millimetres; in other units the
// value passes through unchanged.
int Thousandths(const report::Report& r, int v) {
  return r.units() == report::Units::Millimetres ? report::MillimetresToThousandths(v) : v;
}

TextAlign AlignOf(report::Align a) {
  switch (a) {
    case report::Align::Center: return TextAlign::Center;
    case report::Align::Right: return TextAlign::Right;
    case report::Align::Left: break;
  }
  return TextAlign::Left;
}

// Shared by both ANALIZUJRAPORTTXT overloads, which differ only in how they look up the band. It
// turns the laid-out controls into TextItems and hands them to AddBand; a missing band adds
// nothing and leaves the last width alone.
void Announce(report::Report* r, const report::BandRef& band, std::int32_t lineWidth, std::int32_t bandWidth,
              std::optional<std::uint8_t> first, std::optional<std::uint8_t> second) {
  if (!r || !band) return;
  const report::Report::LaidBand laid = r->layOut(band);
  TextBand text;
  text.width = bandWidth > 0 ? Thousandths(*r, bandWidth) : laid.width;
  for (const auto& c : laid.controls) {
    TextItem item;
    item.x = c.at.x;
    item.y = c.at.y;
    item.width = c.at.width;
    item.height = c.at.height;
    if (c.kind == report::ControlKind::Text) {
      item.text = c.control.text();
      item.align = AlignOf(c.control.alignment());
    } else if (c.kind == report::ControlKind::Line && c.at.height * 10 <= c.at.width) {
      item.horizontalLine = true;
    } else {
      continue;
    }
    text.items.push_back(std::move(item));
  }
  AddBand(text, lineWidth, first, second);
}

}  // namespace

void ANALIZUJRAPORTTXT(std::int32_t band, std::int32_t lineWidth, std::int32_t bandWidth,
                       std::optional<std::uint8_t> first, std::optional<std::uint8_t> second) {
  report::Report* r = report::CurrentReport();
  if (r) Announce(r, r->band(band), lineWidth, bandWidth, first, second);
}

void ANALIZUJRAPORTTXT(std::string_view band, std::int32_t lineWidth, std::int32_t bandWidth,
                       std::optional<std::uint8_t> first, std::optional<std::uint8_t> second) {
  report::Report* r = report::CurrentReport();
  if (r) Announce(r, r->band(band), lineWidth, bandWidth, first, second);
}

void AddBand(const TextBand& band, int lineWidth, std::optional<std::uint8_t> first, std::optional<std::uint8_t> second) {
  // A width below 1 becomes 100 before layout, since LayOutBand would otherwise place no text and
  // LINIARAPORTUTXT needs a positive count.
  if (lineWidth < 1) lineWidth = 100;
  // Each line keeps its band's width so that RenderText can choose the pitch later. `second` turns
  // the table layout on only when it is exactly 1; absent, 0 or 2 leaves it off.
  for (auto& line : LayOutBand(band, lineWidth, first.value_or(0), second.value_or(0) == 1))
    t_run.lines.push_back({std::move(line), lineWidth});
  t_run.lastWidth = lineWidth;
}

void LINIARAPORTUTXT() {
  t_run.lines.push_back({std::string(static_cast<std::size_t>(t_run.lastWidth), '-'), t_run.lastWidth});
}

const std::vector<TextLine>& CollectedText() { return t_run.lines; }

std::string CollectedPlainText() {
  std::string s;
  for (const auto& l : t_run.lines) s += l.text + "\n";
  return s;
}

std::string RenderText(const std::vector<TextLine>& lines, CodePage page, TextTarget target) {
  const bool codes = target == TextTarget::Printer && shell::Setting("tekst", "sterowanie", "escp") != "brak";
  std::string out;
  if (codes) out += "\x1b@";
  // -1 matches no pitch, so the first line always writes its code. With widths 80, 100 and 132,
  // codes go out before the first and third lines only, as 80 and 100 share pitch 0.
  int pitch = -1;
  for (const auto& l : lines) {
    if (codes) {
      const int wanted = l.width <= 100 ? 0 : l.width <= 140 ? 1 : 2;
      if (wanted != pitch) {
        out += wanted == 0 ? "\x1bM\x12" : wanted == 1 ? "\x1bP\x0f" : "\x1bM\x0f";
        pitch = wanted;
      }
    }
    out += EncodeText(l.text, page);
    out += "\r\n";
  }
  if (codes) out += "\x0c";
  return out;
}

std::uint8_t DRUKUJRAPORTTXT(std::string_view subject, std::optional<std::uint8_t> mode, std::string_view address,
                             std::string_view, std::string_view) {
  t_error.clear();
  // The title may end up empty: the print job is then called "Raport", the file "raport", and the
  // mail keeps an empty subject.
  const std::string title(Trim(utf8::Clip(subject)));
  if (t_run.lines.empty()) return Refuse("Brak tekstu do wydruku.");
  switch (mode.value_or(0)) {
    case kTextPrint: {
      const std::string device = report::CurrentPrinter().device;
      std::string error;
      if (!PrintRaw(device, title.empty() ? "Raport" : title, RenderText(t_run.lines, TextCodePage(), TextTarget::Printer),
                    error))
        return Refuse(error);
      return 1;
    }
    case kTextFile: {
      const std::filesystem::path file = WriteTextFile(TextFolder(), title);
      if (file.empty()) return 0;
      t_file = file;
      return 1;
    }
    case kTextMail: {
      // Checked before any folder is made, so a missing address leaves nothing to tidy up.
      if (SplitAddresses(address).empty()) return Refuse("Nie podano adresu, na który wysłać wydruk.");
      // The attachment is named after the title, so it is written to a folder of its own: files of the same
      // name in the temporary folder (left by other programs or other runs) never change what the recipient sees.
      std::error_code ec;
      std::string pattern = (std::filesystem::temp_directory_path(ec) / "kolvantera-poczta-XXXXXX").string();
      // mkdtemp writes the generated name into `pattern`, so the path is built from it only
      // afterwards.
      if (!mkdtemp(pattern.data())) return Refuse("Nie można utworzyć katalogu tymczasowego na załącznik wydruku.");
      const std::filesystem::path carrier(pattern);
      const std::filesystem::path file = WriteTextFile(carrier, title, 0600);
      if (file.empty()) {
        std::filesystem::remove_all(carrier, ec);
        return 0;
      }
      const std::uint8_t sent = SULMAIL(1, address, "", title, "W załączniku wydruk „" + title + "”.", file.string());
      // Removal waits until SULMAIL has returned, because the attachment is read from this folder,
      // and it happens whether or not the mail went out.
      std::filesystem::remove_all(carrier, ec);
      if (!sent) return Refuse(LastMailError());
      return 1;
    }
    // An omitted mode counts as 0 and therefore lands here as well.
    default:
      return Refuse("Nieznany sposób wydania tekstu raportu (" + std::to_string(mode.value_or(0)) + ").");
  }
}

const std::string& LastTextError() { return t_error; }
const std::filesystem::path& LastTextFile() { return t_file; }

void SetRawPrinter(RawPrinter printer) {
  std::lock_guard lock(g_hookMutex);
  g_rawPrinter = std::move(printer);
}

bool PrintRaw(const std::string& device, const std::string& title, const std::string& bytes, std::string& error) {
  RawPrinter printer;
  {
    std::lock_guard lock(g_hookMutex);
    // The hook is copied under the lock and called after its release, so a slow print does not
    // block other threads and a hook may itself call SetRawPrinter. An empty hook means CupsPrint.
    printer = g_rawPrinter;
  }
  return printer ? printer(device, title, bytes, error) : CupsPrint(device, title, bytes, error);
}

std::string SafeFileName(std::string_view subject) {
  std::string name;
  for (char c : Trim(subject)) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through, which keeps Polish letters in UTF-8 whole. "../Faktura 1/2"
    // first becomes ".._Faktura 1_2", and stripping the leading dots leaves "_Faktura 1_2".
    const bool bad = u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                     c == '<' || c == '>' || c == '|';
    name += bad ? '_' : c;
  }
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  // Cut by characters rather than bytes, so a multi-byte letter is not split.
  name = std::string(utf8::Left(name, 100));
  return name.empty() ? "raport" : name;
}

std::filesystem::path UniqueFile(const std::filesystem::path& folder, const std::string& name, const std::string& extension) {
  std::error_code ec;
  std::filesystem::path file = folder / (name + extension);
  // With an error code passed, exists answers false when the check itself fails, so the loop ends
  // and the later open reports the problem.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (name + " (" + std::to_string(n) + ")" + extension);
  return file;
}

}  // namespace kv::tarvix
