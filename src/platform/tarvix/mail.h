#pragma once
// E-mail of the library: one message with attachments sent over SMTP (libcurl), with TLS.
//
// Settings ([poczta] in the settings file, or KOLVANTERA_POCZTA_<KEY> in the environment; see
// platform/shell/settings.h):
//   serwer       the SMTP server (required)
//   port         default 587 with "starttls", 465 with "ssl", 25 with "brak"
//   tls          "starttls" (default: the connection must be upgraded to TLS), "ssl" (TLS from the
//                first byte), "brak" (no TLS: only for a server on this machine)
//   nadawca      the sender, "biuro@firma.pl" or "Firma Sp. z o.o. <biuro@firma.pl>" (required)
//   uzytkownik   the login name; without it no login is made
//   haslo        the password: from KOLVANTERA_POCZTA_HASLO or from a settings file that only its
//                owner can read; it is never written to a log, a message or an error text
//   ca           a file of CA certificates for the server's certificate (default: the system's)
//   limit_czasu  seconds for the whole exchange (default 60)
//
// A message counts as sent only when the server accepted it (the answer to the message data);
// a refused recipient refuses the whole message, and nothing is sent to the others.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::tarvix {

enum class MailTls { StartTls, Ssl, None };

struct MailSettings {
  std::string server;
  int port = 0;  // 0: the default for `tls`
  MailTls tls = MailTls::StartTls;
  std::string sender;  // as written in the settings, may carry a display name
  std::string user;
  std::string caFile;
  int timeoutSeconds = 60;
};

struct MailMessage {
  std::vector<std::string> to;  // addresses, with or without a display name
  std::vector<std::string> cc;
  std::string subject;
  std::string body;  // UTF-8 text; line ends as they come
  std::vector<std::filesystem::path> attachments;
  std::string objectKind;  // "KONTRAHENT", "KONTAKT" ... or empty
  long long objectId = 0;
};

struct MailResult {
  bool sent = false;
  std::string error;  // Polish, when not sent; never holds the password
};

// The settings of [poczta]; a problem with them (no server, no sender, a password that may not be
// used) is given in `problem`.
MailSettings ReadMailSettings(std::string* problem = nullptr);

// Splits a recipient text ("a@b.pl; c@d.pl,Jan <e@f.pl>;") into single recipients.
std::vector<std::string> SplitAddresses(std::string_view text);
// The bare address of a recipient ("Jan Kowalski <jan@x.pl>" -> "jan@x.pl"); empty when it is not a
// plausible address (no "@", blanks, control characters or angle brackets inside).
std::string BareAddress(std::string_view recipient);

// The whole message as sent (headers and MIME body, CRLF line ends). `messageId` and `date` may be
// given for a reproducible text; empty ones are made up.
std::string ComposeMessage(const MailMessage& message, std::string_view sender, std::string* error,
                           std::string_view messageId = {}, std::string_view date = {});

// Sends with explicit settings and password (empty: no login).
MailResult SendMail(const MailMessage& message, const MailSettings& settings, std::string_view password);
// Sends with the settings of [poczta].
MailResult SendMail(const MailMessage& message);

// The text of the last failure of SULMAIL / SENDEMAIL on the calling thread ('' after a success).
const std::string& LastMailError();

// The plain-text library's mail: one message with the attachments `attachments` (several paths
// separated by ";"; a text that names an existing file is that one file, ";" in its name or not).
// `groupRun` 1: an unattended run (group printing, mail merge); 0: a person
// started it. The message goes out at once in both cases; no window is shown and no message box:
// the caller reports a failure (LastMailError). Answers 1 when the server accepted the message.
std::uint8_t SULMAIL(std::uint8_t groupRun, std::string_view to, std::string_view cc, std::string_view subject,
                     std::string_view body, std::string_view attachments, std::string_view objectKind = {},
                     std::int32_t objectId = 0);

// The run-time library's mail: recipient(s), subject, text and one attachment (may be empty).
// Answers 1 when the server accepted the message.
std::uint8_t SENDEMAIL(std::string_view to, std::string_view subject, std::string_view text,
                       std::string_view attachment = {});

}  // namespace kv::tarvix
