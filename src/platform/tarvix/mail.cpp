/*
 * Composes MIME messages and sends them by SMTP through libcurl. The entry points that take plain
 * strings fill a message, the settings and password are read, the message is composed in full in
 * memory, and only then is the server contacted; a bad address or unreadable attachment therefore
 * stops it before any connection. Failures travel as Polish texts, and the string entry points
 * keep the latest one per thread for the caller to fetch. While sending, a libcurl callback
 * follows the dialogue so that a refused recipient can be named.
 */
#include "platform/tarvix/mail.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QMimeDatabase>
#include <QString>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "platform/runtime/utf8.h"
#include "platform/shell/settings.h"

namespace kv::tarvix {
namespace {

// Written by SULMAIL and SENDEMAIL, and emptied by them on success. Being per thread, it does not
// mix the errors of sends running side by side.
thread_local std::string t_lastError;

// The result is a view into the argument, so it must not outlive the text it came from.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) { return "„" + std::string(s) + "”"; }

bool IsAscii(std::string_view s) {
  // The bytes are read as unsigned, since a signed char would be negative above 0x7F and never
  // reach 0x80.
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Control characters never reach a header: a CR or LF there would start a header of its own.
std::string HeaderSafe(std::string_view s) {
  std::string r;
  // One blank replaces one character, so the length stays the same and words around a line break
  // do not run together.
  for (char c : s) r += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  return r;
}

std::string Base64(std::string_view bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// RFC 2047 encoded words of at most 75 characters, joined by folding white space.
std::string EncodedWords(std::string_view text) {
  std::string s = HeaderSafe(text);
  // Pure ASCII needs no encoding and stays readable in the header.
  if (IsAscii(s)) return s;
  std::string out;
  std::size_t pos = 0;
  while (pos < s.size()) {
    // 45 bytes become 60 Base64 characters; with the 12 characters of the wrapper a word has 72,
    // under the limit of 75. A multiple of 3 also avoids padding in full words.
    std::size_t len = std::min<std::size_t>(45, s.size() - pos);
    // never cut a character in half
    while (len > 0 && pos + len < s.size() && (static_cast<unsigned char>(s[pos + len]) & 0xC0) == 0x80) --len;
    // Reached when the bytes are all continuation bytes, which is not valid UTF-8. Cutting at the
    // full length then keeps the loop moving forward.
    if (len == 0) len = std::min<std::size_t>(45, s.size() - pos);
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(std::string_view(s).substr(pos, len)) + "?=";
    pos += len;
  }
  return out;
}

// "Name <addr>" with the name encoded when needed; a bare address as it is.
std::string HeaderAddress(std::string_view recipient) {
  std::string_view r = Trim(recipient);
  auto lt = r.rfind('<');
  // Without a name in front of the bracket there is nothing to quote, so the bare address is
  // enough.
  if (lt == std::string_view::npos || lt == 0) return BareAddress(r);
  std::string name(Trim(r.substr(0, lt)));
  // Quotes around the name are taken off first, since the ASCII branch puts its own around it and
  // escapes the ones inside.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string encoded;
  if (IsAscii(name)) {
    encoded = "\"";
    for (char c : HeaderSafe(name)) {
      if (c == '"' || c == '\\') encoded += '\\';
      encoded += c;
    }
    encoded += "\"";
  } else {
    // An encoded word must not stand inside quotes, so this branch adds none.
    encoded = EncodedWords(name);
  }
  return encoded + " <" + BareAddress(r) + ">";
}

std::string Lines76(const std::string& text) {
  std::string out;
  // Each line, the last one too, ends in CRLF, so the boundary that follows starts on a line of
  // its own. Empty input gives no lines.
  for (std::size_t i = 0; i < text.size(); i += 76) out += text.substr(i, 76) + "\r\n";
  return out;
}

// Quoted-printable (RFC 2045) of UTF-8 text whose lines end in CRLF.
std::string QuotedPrintable(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  std::size_t lineLen = 0;
  auto put = [&](std::string_view piece) {
    // A line holds at most 75 characters, so the "=" of a soft break still fits within the limit
    // of 76. A piece is moved whole, and an escape such as "=C5" is never split.
    if (lineLen + piece.size() > 75) {
      out += "=\r\n";
      lineLen = 0;
    }
    out += piece;
    lineLen += piece.size();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // a blank or tab before the line end is encoded, so that no gateway strips it
      if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) {
        const char last = out.back();
        // The blank already written is taken back, with its count, and written again as "=20" or
        // "=09". This can push the line over the limit, so it goes through put as well.
        out.pop_back();
        --lineLen;
        char enc[4] = {'=', hex[static_cast<unsigned char>(last) >> 4], hex[static_cast<unsigned char>(last) & 15], 0};
        put(enc);
      }
      out += "\r\n";
      lineLen = 0;
      // Skips the LF of the pair, which was written together with the CR.
      ++i;
      continue;
    }
    // "=" is left out because it introduces an escape and must itself become "=3D".
    if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
      char one[2] = {static_cast<char>(c), 0};
      put(one);
    } else {
      char enc[4] = {'=', hex[c >> 4], hex[c & 15], 0};
      put(enc);
    }
  }
  return out;
}

std::string CrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // CRLF, a lone CR and a lone LF each become one CRLF. QuotedPrintable relies on this, as it
    // would encode a lone CR or LF as a character instead of ending the line.
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RandomHex(int bytes) {
  // One generator per thread needs no lock, and it is seeded once, on the thread's first call.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < bytes; ++i) {
    const auto v = static_cast<unsigned>(rng() & 0xff);
    s += hex[v >> 4];
    s += hex[v & 15];
  }
  return s;
}

// RFC 5322 date in local time, with English names whatever the locale.
std::string MailDate() {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC; here it becomes minutes.
  long off = local.tm_gmtoff / 60;
  char sign = off < 0 ? '-' : '+';
  // The sign is split off so that hours and minutes are both positive: -12600 seconds are -210
  // minutes, written as "-0330".
  if (off < 0) off = -off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday],
                local.tm_mday, months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, sign, off / 60, off % 60);
  return buf;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string* bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  // Testing bad() and not the output stream lets an empty file count as read, with empty contents.
  if (in.bad()) return false;
  *bytes = s.str();
  return true;
}

std::string AttachmentHeaders(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::string mime =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension)
          .name()
          .toStdString();
  std::string h = "Content-Type: " + (mime.empty() ? std::string("application/octet-stream") : mime);
  std::string disposition = "Content-Disposition: attachment;";
  if (IsAscii(name) && name.find('"') == std::string::npos) {
    h += "; name=\"" + HeaderSafe(name) + "\"";
    disposition += " filename=\"" + HeaderSafe(name) + "\"";
  } else {
    h += "; name=\"" + EncodedWords(name) + "\"";
    // The name's UTF-8 bytes are percent-encoded, as filename* requires: "ł" becomes "%C5%82".
    const QByteArray pct = QByteArray::fromStdString(name).toPercentEncoding();
    disposition += " filename*=UTF-8''" + pct.toStdString();
  }
  // Ends after the last header line; the caller adds the empty line that separates the headers
  // from the data.
  return h + "\r\n" + disposition + "\r\nContent-Transfer-Encoding: base64\r\n";
}

bool IsLoopback(std::string_view host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Shared by all threads, so that libcurl's global setup runs once in the process.
std::once_flag g_curlInit;

// What the server answered, collected from libcurl's exchange log: only the server's replies and
// the RCPT commands are looked at (the login exchange is skipped, it carries the credentials).
struct Exchange {
  // The recipient of the RCPT command still awaiting its reply; empty after any other command.
  std::string lastRecipient;
  // The first refusal is kept and later ones do not replace it.
  std::string refusedRecipient;
  std::string refusal;
  std::string lastReply;
};

int OnExchange(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  // The data has no terminating zero, so its length must come from size.
  std::string_view text(data, size);
  if (type == CURLINFO_HEADER_OUT) {
    if (text.size() > 8 && (text.substr(0, 8) == "RCPT TO:" || text.substr(0, 8) == "rcpt to:")) {
      std::string_view a = Trim(text.substr(8));
      if (!a.empty() && a.front() == '<') a.remove_prefix(1);
      // Reduces "RCPT TO:<address>" to the address; parameters after the bracket are dropped.
      if (auto gt = a.find('>'); gt != std::string_view::npos) a = a.substr(0, gt);
      ex->lastRecipient = std::string(a);
    } else {
      // Without this, a refusal of a later command would be blamed on the last recipient.
      ex->lastRecipient.clear();
    }
  } else if (type == CURLINFO_HEADER_IN) {
    std::string reply(Trim(text));
    ex->lastReply = reply;
    // SMTP replies starting with 4 are temporary refusals and those with 5 permanent ones; both
    // count here.
    if (!ex->lastRecipient.empty() && !reply.empty() && (reply[0] == '4' || reply[0] == '5') &&
        ex->refusedRecipient.empty()) {
      ex->refusedRecipient = ex->lastRecipient;
      ex->refusal = reply;
    }
  }
  // libcurl expects 0 from this callback.
  return 0;
}

// The read position in the composed message. The text is not owned and must live until the
// transfer has ended.
struct Upload {
  const std::string* text;
  std::size_t pos = 0;
};

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* up = static_cast<Upload*>(user);
  // Hands over at most what the buffer holds. Once pos reaches the end, n is 0, which tells
  // libcurl that the upload is complete.
  const std::size_t n = std::min(size * count, up->text->size() - up->pos);
  std::memcpy(buffer, up->text->data() + up->pos, n);
  up->pos += n;
  return n;
}

MailResult Failure(std::string text) {
  MailResult r;
  r.error = std::move(text);
  return r;
}

}  // namespace

std::vector<std::string> SplitAddresses(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool inQuotes = false, inAngle = false;
  for (char c : text) {
    if (c == '"') inQuotes = !inQuotes;
    if (c == '<') inAngle = true;
    if (c == '>') inAngle = false;
    // A separator inside quotes or angle brackets belongs to the entry, so a quoted name with a
    // comma stays in one piece. Entries are not checked here; ComposeMessage does that.
    if ((c == ';' || c == ',') && !inQuotes && !inAngle) {
      if (!Trim(current).empty()) out.emplace_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!Trim(current).empty()) out.emplace_back(Trim(current));
  return out;
}

// Serves both as extractor and as validity check: an empty result means that the recipient is not
// usable. ComposeMessage tests it before an address goes into a header.
std::string BareAddress(std::string_view recipient) {
  std::string_view r = Trim(recipient);
  // The last "<" counts, so one inside the display name does no harm; a bracket without its
  // closing partner makes the entry invalid.
  if (auto lt = r.rfind('<'); lt != std::string_view::npos) {
    auto gt = r.find('>', lt);
    if (gt == std::string_view::npos) return {};
    r = Trim(r.substr(lt + 1, gt - lt - 1));
  }
  const auto at = r.find('@');
  // Exactly one "@" is accepted, with at least one character on either side.
  if (at == std::string_view::npos || at == 0 || at + 1 >= r.size() || r.find('@', at + 1) != std::string_view::npos)
    return {};
  // Blanks, control characters and the characters that structure an address list are refused.
  // Bytes from 0x80 up pass, as they are read unsigned.
  for (unsigned char c : r)
    if (c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == ',' || c == ';') return {};
  return std::string(r);
}

// Returns the settings even when they are incomplete; the first thing wrong is described in
// problem, if the caller passed one, and an empty text there means none was found.
MailSettings ReadMailSettings(std::string* problem) {
  MailSettings s;
  s.server = shell::Setting("poczta", "serwer");
  const std::string tls = shell::Setting("poczta", "tls", "starttls");
  if (tls == "ssl") s.tls = MailTls::Ssl;
  else if (tls == "brak") s.tls = MailTls::None;
  else s.tls = MailTls::StartTls;
  // A missing or non-numeric port gives 0, which SendMail replaces by the usual port for the
  // encryption mode.
  s.port = std::atoi(shell::Setting("poczta", "port", "0").c_str());
  s.sender = shell::Setting("poczta", "nadawca");
  s.user = shell::Setting("poczta", "uzytkownik");
  s.caFile = shell::Setting("poczta", "ca");
  // Zero, negative or non-numeric limits leave the default of MailSettings in place.
  if (int t = std::atoi(shell::Setting("poczta", "limit_czasu", "60").c_str()); t > 0) s.timeoutSeconds = t;
  if (problem) {
    problem->clear();
    // An unknown mode was already mapped to STARTTLS above, so it is reported from the raw text.
    if (tls != "starttls" && tls != "ssl" && tls != "brak")
      *problem = "Nieznany sposób szyfrowania poczty „" + tls + "” (ustawienie [poczta] tls: starttls, ssl albo brak).";
    else if (s.server.empty())
      *problem = "Nie ustawiono serwera poczty (ustawienie [poczta] serwer).";
    else if (BareAddress(s.sender).empty())
      *problem = "Nie ustawiono poprawnego adresu nadawcy poczty (ustawienie [poczta] nadawca).";
  }
  return s;
}

// Returns the complete message, or an empty string with error set. A given message ID or date is
// used as it stands, and an empty one is generated.
std::string ComposeMessage(const MailMessage& message, std::string_view sender, std::string* error,
                           std::string_view messageId, std::string_view date) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return std::string();
  };
  std::vector<std::string> to, cc;
  for (const auto& r : message.to) {
    if (BareAddress(r).empty()) return fail("Niepoprawny adres odbiorcy " + Quoted(r) + ".");
    to.push_back(HeaderAddress(r));
  }
  for (const auto& r : message.cc) {
    if (BareAddress(r).empty()) return fail("Niepoprawny adres odbiorcy kopii " + Quoted(r) + ".");
    cc.push_back(HeaderAddress(r));
  }
  // Copies alone are enough; the message is refused when both lists are empty.
  if (to.empty() && cc.empty()) return fail("Nie podano adresata wiadomości.");
  const std::string from = BareAddress(sender);
  if (from.empty()) return fail("Niepoprawny adres nadawcy " + Quoted(sender) + ".");

  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (const auto& file : message.attachments) {
    std::string bytes;
    std::error_code ec;
    // The error_code overload does not throw, so a missing or inaccessible path ends in a message
    // for the user.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("Nie znaleziono załącznika " + Quoted(file.string()) + ".");
    if (!ReadWholeFile(file, &bytes)) return fail("Nie można odczytać załącznika " + Quoted(file.string()) + ".");
    files.emplace_back(file, std::move(bytes));
  }

  std::string m;
  auto joinList = [](const std::vector<std::string>& list) {
    std::string s;
    // A folded list: the blank after CRLF marks the next line as part of the same header.
    for (const auto& a : list) s += (s.empty() ? "" : ",\r\n ") + a;
    return s;
  };
  m += "From: " + HeaderAddress(sender) + "\r\n";
  if (!to.empty()) m += "To: " + joinList(to) + "\r\n";
  if (!cc.empty()) m += "Cc: " + joinList(cc) + "\r\n";
  m += "Subject: " + EncodedWords(message.subject) + "\r\n";
  m += "Date: " + (date.empty() ? MailDate() : std::string(date)) + "\r\n";
  m += "Message-ID: <" +
       (messageId.empty() ? RandomHex(12) + "." + std::to_string(std::time(nullptr)) + "@" + from.substr(from.find('@') + 1)
                          : std::string(messageId)) +
       ">\r\n";
  if (!message.objectKind.empty())
    m += "X-Orvane-Obiekt: " + HeaderSafe(message.objectKind) + " " + std::to_string(message.objectId) + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  // Begins with its own headers and an empty line, so it fits in two places: directly after the
  // message headers, or as the first part of a multipart message.
  const std::string textPart = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                               QuotedPrintable(CrLf(message.body)) + "\r\n";
  if (files.empty()) return m + textPart;
  // "=_" cannot occur in the encoded parts: quoted-printable writes "=" before hex digits or a
  // line end, and Base64 has no "_". The boundary therefore never matches a line of the contents.
  const std::string boundary = "=_kolvantera_" + RandomHex(12);
  m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  m += "This is a multi-part message in MIME format.\r\n";
  m += "--" + boundary + "\r\n" + textPart;
  for (const auto& [file, bytes] : files)
    m += "--" + boundary + "\r\n" + AttachmentHeaders(file) + "\r\n" + Lines76(Base64(bytes));
  // The two closing hyphens mark the end of the last part.
  m += "--" + boundary + "--\r\n";
  return m;
}

MailResult SendMail(const MailMessage& message, const MailSettings& settings, std::string_view password) {
  if (settings.server.empty()) return Failure("Nie ustawiono serwera poczty (ustawienie [poczta] serwer).");
  // Checked before anything is composed or opened, as a login without encryption would put the
  // password on the wire in plain text.
  if (settings.tls == MailTls::None && !settings.user.empty() && !IsLoopback(settings.server))
    return Failure("Poczta bez szyfrowania (ustawienie [poczta] tls = brak) nie może logować się do serwera " +
                   Quoted(settings.server) + ": hasło nie zostanie wysłane otwartym tekstem.");
  std::string error;
  const std::string text = ComposeMessage(message, settings.sender, &error);
  // A composed message is never empty, so empty text is a reliable sign of failure.
  if (text.empty()) return Failure(error);

  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return Failure("Nie można przygotować wysyłki poczty.");
  const int port = settings.port > 0 ? settings.port
                                     : settings.tls == MailTls::Ssl ? 465 : settings.tls == MailTls::None ? 25 : 587;
  std::string host = settings.server;
  // An IPv6 address needs brackets, or its colons would be confused with the one before the port:
  // "::1" becomes "[::1]".
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  const std::string url = std::string(settings.tls == MailTls::Ssl ? "smtps://" : "smtp://") + host + ":" +
                          std::to_string(port);
  curl_slist* rcpt = nullptr;
  for (const auto* list : {&message.to, &message.cc})
    for (const auto& r : *list) rcpt = curl_slist_append(rcpt, BareAddress(r).c_str());
  const std::string from = BareAddress(settings.sender);
  const std::string user = settings.user;
  // A string_view need not end in a zero byte, which the C interface below requires.
  const std::string pass(password);
  Upload up{&text};
  Exchange ex;
  char curlError[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());
  // Unlike string options, this list is not copied, so it is freed only after the transfer and the
  // handle are done.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
  curl_easy_setopt(curl, CURLOPT_READDATA, &up);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(settings.timeoutSeconds));
  // Without verbose mode libcurl would not call OnExchange at all.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // only to our own exchange reader, never printed
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnExchange);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &ex);
  // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going on
  // unencrypted; that failure is reported below as CURLE_USE_SSL_FAILED.
  curl_easy_setopt(curl, CURLOPT_USE_SSL,
                   settings.tls == MailTls::None ? static_cast<long>(CURLUSESSL_NONE) : static_cast<long>(CURLUSESSL_ALL));
  if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
  if (!user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.c_str());
  }
  const CURLcode rc = curl_easy_perform(curl);
  long response = 0;
  // Must come before the cleanup, which destroys the handle holding the code.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
  curl_easy_cleanup(curl);
  curl_slist_free_all(rcpt);

  if (rc == CURLE_OK) return MailResult{true, {}};
  const std::string where = Quoted(settings.server + ":" + std::to_string(port));
  // Causes that libcurl names clearly come first; what remains is explained from the recorded
  // dialogue, starting with a refused recipient, since its reply says more than a general error
  // code.
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return Failure("Nie znaleziono serwera poczty " + Quoted(settings.server) + ".");
    case CURLE_COULDNT_CONNECT:
      return Failure("Nie można połączyć się z serwerem poczty " + where + ".");
    case CURLE_OPERATION_TIMEDOUT:
      return Failure("Serwer poczty " + where + " nie odpowiedział w wyznaczonym czasie.");
    case CURLE_LOGIN_DENIED:
      return Failure("Serwer poczty odrzucił logowanie użytkownika " + Quoted(user) + ".");
    case CURLE_USE_SSL_FAILED:
      return Failure("Serwer poczty " + where +
                     " nie oferuje połączenia szyfrowanego (STARTTLS); wiadomość nie została wysłana.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return Failure("Nie można potwierdzić certyfikatu serwera poczty " + where + ": " + curlError);
    case CURLE_SSL_CONNECT_ERROR:
      return Failure("Nie można nawiązać połączenia szyfrowanego z serwerem poczty " + where + ": " + curlError);
    default:
      break;
  }
  if (!ex.refusedRecipient.empty())
    return Failure("Serwer poczty odrzucił adresata " + Quoted(ex.refusedRecipient) + " (" + ex.refusal +
                   "); wiadomość nie została wysłana.");
  std::string reply = ex.lastReply.empty() ? std::string(curlError) : ex.lastReply;
  // Replies from 400 up are refusals by the server; below that the transfer broke for another
  // reason, and libcurl's own text is used.
  if (response >= 400)
    return Failure("Serwer poczty odrzucił wiadomość (" + reply + ").");
  return Failure("Nie udało się wysłać wiadomości: " + std::string(curlError[0] ? curlError : curl_easy_strerror(rc)) +
                 ".");
}

MailResult SendMail(const MailMessage& message) {
  std::string problem;
  MailSettings settings = ReadMailSettings(&problem);
  if (!problem.empty()) return Failure(problem);
  std::string password;
  // Without a user name there is no login, so the secret store is not asked.
  if (!settings.user.empty()) {
    std::string why;
    auto secret = shell::SecretSetting("poczta", "haslo", &why);
    // A secret that could not be read, with a reason given, stops the sending. If it is absent
    // without a reason, the password stays empty.
    if (!secret && !why.empty()) return Failure(why);
    if (secret) password = *secret;
  }
  return SendMail(message, settings, password);
}

// The reference stays tied to the calling thread's text, which the next send through SULMAIL or
// SENDEMAIL changes; copy it to keep it. Calling SendMail directly does not update it.
const std::string& LastMailError() { return t_lastError; }

std::uint8_t SULMAIL(std::uint8_t /*groupRun*/, std::string_view to, std::string_view cc, std::string_view subject,
                     std::string_view body, std::string_view attachments, std::string_view objectKind,
                     std::int32_t objectId) {
  MailMessage m;
  m.to = SplitAddresses(to);
  m.cc = SplitAddresses(cc);
  m.subject = std::string(utf8::Clip(subject));
  m.body = std::string(utf8::Clip(body));
  std::string_view rest = Trim(attachments);
  std::error_code ec;
  // The whole text is tried as one path before it is split at semicolons. Clearing rest then keeps
  // the loop below from adding its pieces.
  if (!rest.empty() && std::filesystem::is_regular_file(std::string(rest), ec)) {
    m.attachments.emplace_back(std::string(rest));  // one file whose name holds a ";"
    rest = {};
  }
  while (!rest.empty()) {
    auto semi = rest.find(';');
    // Without a semicolon substr takes everything that is left. "a.pdf; b.pdf;" gives two files,
    // as empty pieces are skipped.
    std::string_view one = Trim(rest.substr(0, semi));
    if (!one.empty()) m.attachments.emplace_back(std::string(one));
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  m.objectKind = std::string(Trim(objectKind));
  m.objectId = objectId;
  MailResult r = SendMail(m);
  t_lastError = r.sent ? std::string() : r.error;
  return r.sent ? 1 : 0;
}

std::uint8_t SENDEMAIL(std::string_view to, std::string_view subject, std::string_view text, std::string_view attachment) {
  MailMessage m;
  m.to = SplitAddresses(to);
  m.subject = std::string(utf8::Clip(subject));
  m.body = std::string(text);
  // Taken as a single path and never split at semicolons, unlike the list in SULMAIL.
  if (!Trim(attachment).empty()) m.attachments.emplace_back(std::string(Trim(attachment)));
  MailResult r = SendMail(m);
  t_lastError = r.sent ? std::string() : r.error;
  return r.sent ? 1 : 0;
}

}  // namespace kv::tarvix
