#pragma once
// The plain-text report library: in plain-text mode a report announces each band just before it
// prints it; the band's visible texts are laid out on a character grid (text_layout.h) and collected,
// per thread, into the run's text. At the end of the run the text is shown in the text viewer,
// printed as raw text on a line printer, written to a text file or mailed.
//
// Output (DRUKUJRAPORTTXT's mode):
//   1  printed: raw text to the thread's printer (the report's) through CUPS (no printer driver in between), in
//      the code page of [tekst] strona_kodowa, with the line printer's pitch codes (below)
//   2  mailed: written to a text file in the temporary folder, sent to the address as an
//      attachment with the subject, and removed
//   3  filed: written to a text file in [tekst] katalog (default: the user's documents folder),
//      named after the subject; an existing file is never overwritten
// Lines end in CR LF. With [tekst] sterowanie = "escp" (the default) a print starts with ESC @ and
// each line is preceded by the pitch its width needs when that changes: up to 100 characters
// 12 characters per inch (ESC M, DC2), up to 140 condensed pica, 17 per inch (ESC P, SI), wider
// condensed elite, 20 per inch (ESC M, SI); the print ends with a form feed. "brak" sends the bare
// text. Files never carry control codes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/component.h"
#include "platform/tarvix/codepage.h"
#include "platform/tarvix/text_layout.h"

namespace kv::tarvix {

void TARVIX_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void TARVIX_KILL();
bool Running();

// One collected line and the line width of the band it came from.
struct TextLine {
  std::string text;
  int width = 100;
};

// Starts the plain-text run of the calling thread (the text collected so far is dropped). Answers 0:
// the run goes on.
std::uint8_t INICJUJRAPORTTXT();

// Announces a band of the thread's current report (by its number or label) just before it prints:
// its visible texts as they would print now are laid out on a grid `lineWidth` characters wide and
// added to the run's text. `bandWidth`: the band's width in the layout, in the report's units (0 or
// less: the band's own width). `first`/`second`: the band options of text_layout.h. Without a
// current report, or for a band it does not have, nothing is added.
void ANALIZUJRAPORTTXT(std::int32_t band, std::int32_t lineWidth, std::int32_t bandWidth,
                       std::optional<std::uint8_t> first = std::nullopt,
                       std::optional<std::uint8_t> second = std::nullopt);
void ANALIZUJRAPORTTXT(std::string_view band, std::int32_t lineWidth, std::int32_t bandWidth,
                       std::optional<std::uint8_t> first = std::nullopt,
                       std::optional<std::uint8_t> second = std::nullopt);

// Adds a band given by its texts. `first`/`second`: the band options of text_layout.h.
void AddBand(const TextBand& band, int lineWidth, std::optional<std::uint8_t> first = std::nullopt,
             std::optional<std::uint8_t> second = std::nullopt);

// Adds a separator line of '-' as wide as the last band announced (100 before any).
void LINIARAPORTUTXT();

// The text collected on the calling thread so far.
const std::vector<TextLine>& CollectedText();
// The collected text as one UTF-8 text, lines ended by "\n" (what the viewer shows).
std::string CollectedPlainText();

// The bytes of the collected text for a printer or a file.
enum class TextTarget { Printer, File };
std::string RenderText(const std::vector<TextLine>& lines, CodePage page, TextTarget target);

// DRUKUJRAPORTTXT's modes.
inline constexpr std::uint8_t kTextPrint = 1;
inline constexpr std::uint8_t kTextMail = 2;
inline constexpr std::uint8_t kTextFile = 3;

// Sends the collected text out by `mode` (see above). `subject` names the print job and the file
// and is the mail's subject; `address` the mail's recipients (mode 2 only). Answers 1 when done,
// 0 otherwise (LastTextError says why). An empty text sends nothing.
std::uint8_t DRUKUJRAPORTTXT(std::string_view subject, std::optional<std::uint8_t> mode = std::nullopt,
                             std::string_view address = {}, std::string_view unused1 = {},
                             std::string_view unused2 = {});

// The text viewer: shows the collected text. "Drukuj" sets `mode` to 1 (the run then prints the
// text) and answers 1; "Zapisz" writes the text file (mode 3's file, named after GLO:SUBJECT) and
// says where; closing answers 1 when the text was saved, else 2 (nothing came of the run).
std::uint8_t VIEWRAPORTTXT(std::uint8_t& mode);

// The printer list: "<Drukarka domyślna>" (the product's default printer GLO:DRUKARKA) and the
// system's printers, with the selection protocol (GLOBALREQUEST 4; GLOBALRESPONSE 1 and the chosen
// printer's name in DRU:NAZWA, DRU:DOMYSLNA 1 for the product's default printer).
std::uint8_t DRUKARKA_BRW();
inline constexpr const char* kDefaultPrinter = "<Drukarka domyślna>";

// Why the calling thread's last output failed ('' after a success), and the file it wrote last.
const std::string& LastTextError();
const std::filesystem::path& LastTextFile();

// Raw bytes to a CUPS printer ("" or "<Drukarka domyślna>": the default printer). Tests and
// scripted hosts put a recording printer in place with SetRawPrinter.
using RawPrinter = std::function<bool(const std::string& device, const std::string& title,
                                      const std::string& bytes, std::string& error)>;
void SetRawPrinter(RawPrinter printer);
bool PrintRaw(const std::string& device, const std::string& title, const std::string& bytes, std::string& error);

// A file name made of `subject` that stays inside its folder: path separators, "..", control and
// reserved characters replaced by "_", at most 100 characters; "raport" when nothing is left.
std::string SafeFileName(std::string_view subject);
// `folder`/`name`+`extension`, or with " (2)", " (3)" ... before the extension when taken.
std::filesystem::path UniqueFile(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& extension);

}  // namespace kv::tarvix
