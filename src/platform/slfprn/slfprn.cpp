/*
 * Turns a trade document into the text of a fiscal print and appends that text to the configured
 * recording file. The two X entry points go through PrintFromDatabase, which reads the document,
 * prints it and then marks it in the database, stopping at the first step before the mark that
 * fails. The device setting is looked up again for each print, so no device state is kept between
 * calls. Reasons for failure travel up in an error string, and the last one is kept per thread for
 * LastFiscalError.
 */
#include "platform/slfprn/slfprn.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <mutex>

#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"
#include "platform/shell/settings.h"

namespace kv::slfprn {
namespace {

shell::ComponentState g_state;
std::mutex g_deviceMutex;  // one print at a time, as on a real printer
thread_local std::string t_lastError;

// Money with a decimal comma; unlike Quantity it asks for two places.
std::string Amount(const Decimal& d) {
  std::string s = d.toString(2);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string Quantity(const Decimal& d) {
  std::string s = d.normalized(0).toString();
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// D and E both give 0, so their tax comes out as zero; PrintFiscal tells them apart by the letter.
int VatRate(char letter) {
  switch (letter) {
    case 'A': return 23;
    case 'B': return 8;
    case 'C': return 5;
    default: return 0;
  }
}

std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a local struct, so threads printing at the same time do not share the static
  // buffer of localtime.
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

std::string Line(char c = '-') { return std::string(40, c) + "\n"; }

// Left text and right text on one 40-character line (the text cut when both do not fit).
std::string Row(std::string_view left, std::string_view right) {
  // One column is kept for the gap between the texts. For "SUMA PLN" and "12,50" the room is 40 -
  // 6 = 34 and the padding 40 - 8 - 5 = 27. The caps at 40 keep the unsigned subtractions from
  // wrapping when the right text is too long; the left text then vanishes and the row runs over.
  const std::size_t room = 40 - std::min<std::size_t>(40, utf8::Length(right) + 1);
  std::string l(utf8::Left(left, room));
  const std::size_t pad = 40 - utf8::Length(l) - std::min<std::size_t>(40, utf8::Length(right));
  return l + std::string(pad, ' ') + std::string(right) + "\n";
}

}  // namespace

void SLFPRN_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void SLFPRN_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

// Three outcomes: neither present nor problem means no printer, present comes with a file, and
// problem means the setting was not understood. A bare "plik:" without a path ends up in the last
// group.
FiscalDevice ConfiguredDevice() {
  FiscalDevice d;
  const std::string setting = shell::Setting("fiskalna", "urzadzenie");
  if (setting.empty() || setting == "brak") return d;
  if (setting.rfind("plik:", 0) == 0 && setting.size() > 5) {
    d.present = true;
    d.file = setting.substr(5);
    return d;
  }
  d.problem = "Nieobsługiwana drukarka fiskalna „" + setting +
              "” (ustawienie [fiskalna] urzadzenie: brak albo plik:ŚCIEŻKA).";
  return d;
}

// A setting that ConfiguredDevice rejects counts as no device, so invoices answer 0 then too.
std::uint8_t ISINVOICEFPRN() {
  return ConfiguredDevice().present && shell::IsYes(shell::Setting("fiskalna", "faktury", "Nie")) ? 1 : 0;
}

char VatLetter(const std::string& vatCode) {
  std::string c;
  // Blanks and percent signs go and ASCII capitals become small, so "23 %" is looked up as "23"
  // and "ZW" as "zw".
  for (char ch : vatCode)
    if (ch != ' ' && ch != '%') c += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  if (c == "23" || c == "22") return 'A';
  if (c == "8" || c == "7") return 'B';
  if (c == "5") return 'C';
  if (c == "0") return 'D';
  if (c == "zw") return 'E';
  return '?';
}

// The whole text is put together before the file is opened, so a document refused for one of its
// lines leaves nothing in the file.
bool PrintFiscal(const FiscalDocument& document, std::string* error) {
  // Keeps the reason for LastFiscalError as well as for the caller, who may pass a null error.
  auto fail = [error](std::string text) {
    t_lastError = text;
    if (error) *error = std::move(text);
    return false;
  };
  const FiscalDevice device = ConfiguredDevice();
  if (!device.problem.empty()) return fail(device.problem);
  if (!device.present) return fail("Nie skonfigurowano drukarki fiskalnej (ustawienie [fiskalna] urzadzenie).");
  if (document.lines.empty()) return fail("Dokument nie ma pozycji do fiskalizacji.");
  if (document.kind == FiscalKind::Invoice && document.buyerName.empty())
    return fail("Faktura fiskalna wymaga nabywcy.");

  // Gross sums by VAT letter. The map is ordered by key, so the summary runs from A to E whatever
  // the order of the lines.
  std::map<char, Decimal> gross;
  std::string text = Line('=');
  text += document.kind == FiscalKind::Invoice ? "FAKTURA FISKALNA\n" : "PARAGON FISKALNY\n";
  text += "Dokument: " + document.number + " (id " + std::to_string(document.documentId) + ")\n";
  text += "Data: " + Now() + "\n";
  if (!document.buyerName.empty()) text += "Nabywca: " + document.buyerName + "\n";
  if (!document.buyerNip.empty()) text += "NIP nabywcy: " + document.buyerNip + "\n";
  text += Line();
  int n = 0;
  for (const auto& l : document.lines) {
    const char letter = VatLetter(l.vatCode);
    if (letter == '?') return fail("Pozycja „" + l.name + "” ma stawkę VAT „" + l.vatCode + "”, której drukarka fiskalna nie zna.");
    if (l.value.isNegative()) return fail("Pozycja „" + l.name + "” ma ujemną wartość.");
    text += std::to_string(++n) + ". " + l.name + "\n";
    text += Row("   " + Quantity(l.quantity) + " " + l.unit + " x " + Amount(l.unitPrice), Amount(l.value) + " " + letter);
    gross[letter] += l.value;
  }
  text += Line();
  Decimal total, vat;
  for (const auto& [letter, sum] : gross) {
    const int rate = VatRate(letter);
    // The tax contained in a gross sum: 123,00 at 23 % gives 123 * 23 / 123 = 23,00. It is rounded
    // once for the sum of a rate, not line by line, so the PTU rows add up exactly to SUMA PTU.
    const Decimal tax = (sum * Decimal(rate) / Decimal(100 + rate)).rounded(2);
    const std::string label = letter == 'E' ? "Sprzedaż zwolniona E" : std::string("Sprzedaż opodatkowana ") + letter + " " +
                                                                           std::to_string(rate) + "%";
    text += Row(label, Amount(sum));
    if (letter != 'E') text += Row(std::string("PTU ") + letter, Amount(tax));
    total += sum;
    vat += tax;
  }
  text += Row("SUMA PTU", Amount(vat));
  text += Row("SUMA PLN", Amount(total));
  if (!document.payment.empty()) text += Row("Płatność: " + document.payment, Amount(total));
  text += Line('=');

  // Held from open to close, so the texts of two threads cannot mix in the file.
  std::lock_guard lock(g_deviceMutex);
  const int fd = ::open(device.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return fail("Drukarka fiskalna „" + device.file.string() + "” nie odpowiada.");
  std::size_t done = 0;
  // write may take just a part of the text, so the loop goes on from where it stopped. A result of
  // 0 or less ends it, and the short count then makes the print fail.
  while (done < text.size()) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  const bool written = done == text.size();
  // Closed even after a short write, so the descriptor is not leaked; close itself can report a
  // late write error.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return fail("Drukarka fiskalna „" + device.file.string() + "” przerwała wydruk.");
  t_lastError.clear();
  return true;
}

const std::string& LastFiscalError() { return t_lastError; }

// Fills document after all the checks have passed, so on failure the caller's object is unchanged.
// The reason goes to error alone; the X functions copy it to t_lastError.
bool ReadFiscalDocument(double documentId, FiscalKind kind, FiscalDocument& document, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  struct Read {
    bool found = false;
    std::string number, buyer, nip, payment, kind;
    bool foreign = false;
    std::vector<FiscalLine> lines;
  };
  // A text that does not parse as a number counts as 0.
  const auto dec = [](const std::string& t) { return Decimal::Parse(t).value_or(Decimal(0)); };
  Read r;
  const bool ok = sulrun::Guarded(false, [&](db::Connection& c) {
    auto h = c.query("select d.NUMER, d.NUMER_PARAGONU, d.KONTRAHENT, isnull(k.NIP, ''), d.FORMA_PLATNOSCI, "
                     "d.TYP_DOKUMENTU, d.DOK_WAL from DOKUMENT_HANDLOWY d left join KONTRAHENT k on "
                     "k.ID_KONTRAHENTA = d.ID_KONTRAHENTA where d.ID_DOKUMENTU_HANDLOWEGO = ?",
                     {documentId});
    // A missing document is not a database error: the answer is true with found still false, which
    // leads to a message of its own below.
    if (!h->next()) return true;
    r.found = true;
    r.number = std::string(sulrun::Trimmed(h->text(0)));
    // A document without a number of its own goes by its receipt number.
    if (r.number.empty()) r.number = std::string(sulrun::Trimmed(h->text(1)));
    r.buyer = std::string(sulrun::Trimmed(h->text(2)));
    r.nip = std::string(sulrun::Trimmed(h->text(3)));
    r.payment = std::string(sulrun::Trimmed(h->text(4)));
    r.kind = std::string(sulrun::Trimmed(h->text(5)));
    r.foreign = h->text(6) == "1";
    auto p = c.query("select isnull(a.NAZWA, ''), p.OPIS, p.ILOSC, p.JEDNOSTKA, p.CENA_BRUTTO, p.WARTOSC_BRUTTO, p.KOD_VAT "
                     "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
                     "where p.ID_DOK_HANDLOWEGO = ? order by p.LP, p.ID_POZ_DOK_MAG",
                     {documentId});
    while (p->next()) {
      FiscalLine l;
      l.name = std::string(sulrun::Trimmed(p->text(0)));
      if (l.name.empty()) l.name = std::string(sulrun::Trimmed(p->text(1)));
      l.quantity = dec(p->text(2));
      l.unit = std::string(sulrun::Trimmed(p->text(3)));
      l.value = dec(p->text(5));
      // Worked out from the value so that the printed price includes discounts: 3 pieces worth
      // 10,00 give 3,33. With a zero quantity the division is impossible and the stored price is
      // taken.
      l.unitPrice = l.quantity.isZero() ? dec(p->text(4)) : (l.value / l.quantity).rounded(2);
      l.vatCode = std::string(sulrun::Trimmed(p->text(6)));
      r.lines.push_back(std::move(l));
    }
    return true;
  });
  if (!ok) return fail("Błąd bazy danych: " + kv::FILEERROR());
  if (!r.found) return fail("Nie ma dokumentu " + RealToText(documentId) + ".");
  if (r.foreign) return fail("Dokumentu w walucie obcej nie drukuje się na drukarce fiskalnej.");
  if (r.kind != "s") return fail("Na drukarce fiskalnej drukuje się tylko dokumenty sprzedaży.");
  document = FiscalDocument{};
  document.kind = kind;
  document.documentId = static_cast<long long>(documentId);
  document.number = r.number;
  // A receipt carries no buyer even when the database names one.
  document.buyerName = kind == FiscalKind::Invoice ? r.buyer : std::string();
  document.buyerNip = kind == FiscalKind::Invoice ? r.nip : std::string();
  document.payment = r.payment;
  document.lines = std::move(r.lines);
  return true;
}

namespace {

bool PrintFromDatabase(std::int32_t documentId, FiscalKind kind, std::string& error) {
  FiscalDocument d;
  if (!ReadFiscalDocument(documentId, kind, d, &error)) return false;
  // Comes before the update, so a document whose print failed is not marked as fiscalised.
  if (!PrintFiscal(d, &error)) return false;
  // printed: the document is fiscalised (a failure to mark it is told, the print stands)
  const bool marked = sulrun::Guarded(false, [&](db::Connection& c) {
    c.execute("update DOKUMENT_HANDLOWY set FISKALNY_OK = 1 where ID_DOKUMENTU_HANDLOWEGO = ?",
              {static_cast<double>(documentId)});
    return true;
  });
  if (!marked)
    sulrun::MSG_OSTRZEZENIE("Dokument wydrukowano na drukarce fiskalnej, ale nie oznaczono go jako zafiskalizowanego.|" +
                            kv::FILEERROR());
  return true;
}

}  // namespace

std::int32_t XPRINTFISCALINVOICE(std::int32_t /*mode*/, std::int32_t documentId) {
  std::string error;
  if (PrintFromDatabase(documentId, FiscalKind::Invoice, error)) return 1;
  // A failure while reading has not passed through PrintFiscal, so the reason is recorded here.
  t_lastError = error;
  sulrun::MSG_OSTRZEZENIE("Faktura nie została wydrukowana na drukarce fiskalnej.|" + error);
  return 0;
}

std::int32_t XPRINTFISCALBILL(std::int32_t /*mode*/, std::int32_t documentId) {
  const FiscalDevice device = ConfiguredDevice();
  // Only the plain lack of a printer is silent. A setting with a problem goes on, so PrintFiscal
  // refuses it and the person is warned.
  if (!device.present && device.problem.empty()) {
    t_lastError = "Nie skonfigurowano drukarki fiskalnej (ustawienie [fiskalna] urzadzenie).";
    return 0;
  }
  std::string error;
  if (PrintFromDatabase(documentId, FiscalKind::Receipt, error)) return 1;
  t_lastError = error;
  sulrun::MSG_OSTRZEZENIE("Paragon nie został wydrukowany na drukarce fiskalnej.|" + error);
  return 0;
}

}  // namespace kv::slfprn
