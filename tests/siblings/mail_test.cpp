// Mail over SMTP: real round trips through a server on loopback, read back by an independent reader.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QByteArray>

#include "support/local_smtp.h"
#include "platform/shell/settings.h"
#include "platform/sulrun/sulrun.h"
#include "platform/tarvix/mail.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv::tarvix {
namespace {

using kvtest::LocalSmtpServer;

// Sends real messages to a small SMTP server on loopback and compares what it received with what
// was sent. The fixture gives each test its own settings file; UseServer writes the server's
// address, port and sender there, and a test then changes single settings to bring about the case
// it needs. The send calls return 1 or 0 and leave the reason in LastMailError, so most tests
// check three things: the result, the error text and whether the server got anything. The last two
// tests check message composing and address parsing without a connection.
class MailTest : public ::testing::Test {
 protected:
  // Mail settings can also come from the environment, so values set on the machine running the
  // tests are removed first.
  void SetUp() override {
    env_.set("KOLVANTERA_INI", dir_.file("kolvantera.ini").string());
    for (const char* key : {"SERWER", "PORT", "TLS", "NADAWCA", "UZYTKOWNIK", "HASLO", "CA", "LIMIT_CZASU"})
      env_.unset(std::string("KOLVANTERA_POCZTA_") + key);
  }
  // Points the mail settings at `server`, without TLS (a server on this machine).
  void UseServer(const LocalSmtpServer& server, const std::string& user = {}) {
    // A failure leaves only this helper; the test goes on and fails at its own checks.
    ASSERT_TRUE(server.running()) << server.startError();
    Set("serwer", "127.0.0.1");
    Set("port", std::to_string(server.port()));
    Set("tls", "brak");
    // A display name with Polish letters, so the From header needs encoding while the envelope
    // takes only the address.
    Set("nadawca", "Biuro Firmy Łąka <biuro@firma.pl>");
    // Without a user no login is attempted, which suits a server started without credentials.
    if (!user.empty()) Set("uzytkownik", user);
  }
  // Static, so that the lambdas in the case table further down can call it without capturing the
  // test.
  static void Set(const std::string& key, const std::string& value) {
    std::string error;
    ASSERT_TRUE(shell::SetSetting("poczta", key, value, &error)) << error;
  }

  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};

// One message with all the difficult parts: Polish letters in the subject, sender and file name,
// several recipients and a binary attachment.
TEST_F(MailTest, MessageWithAttachmentArrivesIntact) {
  LocalSmtpServer server;
  UseServer(server);
  std::string pdf = "%PDF-1.4\n";
  // The bytes run from 0 to 255 over and over, so a text conversion or a stop at the first NUL
  // would change the file.
  for (int i = 0; i < 3000; ++i) pdf += static_cast<char>(i % 256);  // NULs and high bytes
  const auto file = dir_.file("Faktura VAT 12 łódź.pdf");
  kvtest::WriteFile(file, pdf);

  ASSERT_EQ(SULMAIL(0, "jan@odbiorca.pl; anna@odbiorca.pl;", "kopia@odbiorca.pl", "Faktura nr 12/2024 – Żółć",
                    "Dzień dobry,\nw załączniku faktura.\nPozdrawiam  \n", file.string(), "KONTRAHENT", 17),
            1)
      << LastMailError();
  EXPECT_EQ(LastMailError(), "");

  auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  const QJsonObject& m = messages[0];
  EXPECT_EQ(m["mail_from"].toString().toStdString(), "biuro@firma.pl");
  QStringList rcpt;
  for (const auto& r : m["rcpt_tos"].toArray()) rcpt << r.toString();
  // The envelope holds the copy recipient as well as the direct ones, and the semicolon after the
  // last address adds no empty recipient.
  EXPECT_EQ(rcpt, (QStringList{"jan@odbiorca.pl", "anna@odbiorca.pl", "kopia@odbiorca.pl"}));
  EXPECT_EQ(m["subject"].toString().toStdString(), "Faktura nr 12/2024 – Żółć");
  EXPECT_EQ(m["from"].toString().toStdString(), "Biuro Firmy Łąka <biuro@firma.pl>");
  EXPECT_EQ(m["cc"].toString().toStdString(), "kopia@odbiorca.pl");
  // Made of the last two arguments, the object's name and its ID.
  EXPECT_EQ(m["object"].toString().toStdString(), "KONTRAHENT 17");
  // The two spaces and the line end at the close of the body must survive, though mail transport
  // makes it easy to lose them.
  EXPECT_EQ(m["text"].toString().toStdString(), "Dzień dobry,\nw załączniku faktura.\nPozdrawiam  \n");
  auto attachments = m["attachments"].toArray();
  ASSERT_EQ(attachments.size(), 1);
  auto a = attachments[0].toObject();
  EXPECT_EQ(a["name"].toString().toStdString(), "Faktura VAT 12 łódź.pdf");
  EXPECT_EQ(a["type"].toString().toStdString(), "application/pdf");
  // Decoded and compared byte for byte, since a matching name and type would not show a damaged
  // file.
  EXPECT_EQ(QByteArray::fromBase64(a["data"].toString().toLatin1()).toStdString(), pdf);
}

TEST_F(MailTest, SeveralAttachmentsSeparatedBySemicolons) {
  LocalSmtpServer server;
  UseServer(server);
  kvtest::WriteFile(dir_.file("a.txt"), "pierwszy");
  kvtest::WriteFile(dir_.file("b.csv"), "x;y\n1;2\n");
  ASSERT_EQ(SULMAIL(1, "jan@odbiorca.pl", "", "Załączniki", "Treść",
                    dir_.file("a.txt").string() + ";" + dir_.file("b.csv").string() + ";"),
            1)
      << LastMailError();
  auto attachments = server.messages().at(0)["attachments"].toArray();
  // The semicolon at the end of the list does not count as a third attachment.
  ASSERT_EQ(attachments.size(), 2);
  EXPECT_EQ(attachments[0].toObject()["name"].toString(), "a.txt");
  EXPECT_EQ(attachments[1].toObject()["name"].toString(), "b.csv");
  EXPECT_EQ(QByteArray::fromBase64(attachments[1].toObject()["data"].toString().toLatin1()).toStdString(), "x;y\n1;2\n");

  // a file whose own name holds a ";" (a printout named after its subject) is one attachment
  kvtest::WriteFile(dir_.file("Faktura 1;2024.pdf"), "%PDF");
  ASSERT_EQ(SULMAIL(1, "jan@odbiorca.pl", "", "Faktura", "Treść", dir_.file("Faktura 1;2024.pdf").string()), 1)
      << LastMailError();
  // The server keeps the messages in order, so the second one is at index 1.
  attachments = server.messages().at(1)["attachments"].toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments[0].toObject()["name"].toString().toStdString(), "Faktura 1;2024.pdf");
}

// One refused recipient stops the whole message, so the accepted one does not get a copy that the
// sender believes was not sent.
TEST_F(MailTest, RefusedRecipientSendsNothingAndSaysWho) {
  LocalSmtpServer server;
  UseServer(server);
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl;odrzuc@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_TRUE(server.messages().empty());
  EXPECT_NE(LastMailError().find("odrzuc@odbiorca.pl"), std::string::npos) << LastMailError();
  // The server's own reply code is passed on in the error text, next to the refused address.
  EXPECT_NE(LastMailError().find("550"), std::string::npos) << LastMailError();
  // the next message goes out again and clears the error (here under the run-time library's name)
  EXPECT_EQ(sulrun::SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 1) << LastMailError();
  EXPECT_EQ(sulrun::LastMailError(), "");
  EXPECT_EQ(server.messages().size(), 1u);
}

// The user name comes from the settings file and the password from the environment, so the
// password need not be stored on disk.
TEST_F(MailTest, LoginWithPasswordFromEnvironment) {
  LocalSmtpServer server("biuro", "tajne hasło 1");
  UseServer(server, "biuro");
  env_.set("KOLVANTERA_POCZTA_HASLO", "tajne hasło 1");
  ASSERT_EQ(SENDEMAIL("jan@odbiorca.pl", "Z logowaniem", "Treść"), 1) << LastMailError();
  EXPECT_EQ(server.messages().at(0)["login"].toString(), "biuro");
}

TEST_F(MailTest, WrongPasswordIsRefusedAndNeverShown) {
  LocalSmtpServer server("biuro", "dobre");
  UseServer(server, "biuro");
  env_.set("KOLVANTERA_POCZTA_HASLO", "zle-haslo-xyz");
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_TRUE(server.messages().empty());
  EXPECT_FALSE(LastMailError().empty());
  // The error text is shown to users, so it must not contain the password that was tried.
  EXPECT_EQ(LastMailError().find("zle-haslo-xyz"), std::string::npos) << LastMailError();
}

// The same stored password works while the file is private and is refused once others may read it.
// Only the file mode changes between the two sends.
TEST_F(MailTest, PasswordInAFileOthersCanReadIsNotUsed) {
  LocalSmtpServer server("biuro", "sekret-42");
  UseServer(server, "biuro");
  Set("haslo", "sekret-42");
  const auto config = dir_.file("kolvantera.ini");
  // The word struct is needed because a function of the same name hides the type.
  struct stat st {};
  ASSERT_EQ(::stat(config.c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type, which st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // written private
  ASSERT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 1) << LastMailError();

  ::chmod(config.c_str(), 0644);
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_NE(LastMailError().find("chmod 600"), std::string::npos) << LastMailError();
  EXPECT_EQ(LastMailError().find("sekret-42"), std::string::npos);
  // Only the message sent before the change of mode arrived.
  EXPECT_EQ(server.messages().size(), 1u);
}

TEST_F(MailTest, StartTlsWithTheServersCertificate) {
  // a certificate of our own for 127.0.0.1, trusted through [poczta] ca
  const auto cert = dir_.file("serwer.pem"), key = dir_.file("klucz.pem");
  // The client connects by IP address, so the certificate has to carry it as an alternative name.
  // The key is written without a passphrase, so the server can load it unattended.
  auto made = kvtest::RunProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(),
                                             "-out", cert.string(), "-days", "2", "-subj", "/CN=127.0.0.1",
                                             "-addext", "subjectAltName=IP:127.0.0.1"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  LocalSmtpServer server("biuro", "hasło przez TLS", cert.string(), key.string());
  UseServer(server, "biuro");
  Set("tls", "starttls");
  env_.set("KOLVANTERA_POCZTA_HASLO", "hasło przez TLS");
  // without trusting the certificate the message does not go
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_NE(LastMailError().find("certyfikatu"), std::string::npos) << LastMailError();
  EXPECT_TRUE(server.messages().empty());
  Set("ca", cert.string());
  ASSERT_EQ(SENDEMAIL("jan@odbiorca.pl", "Przez TLS", "Treść"), 1) << LastMailError();
  auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  // The server reports that the session was encrypted, so a silent fall back to plain text would
  // be noticed here.
  EXPECT_TRUE(messages[0]["tls"].toBool());
  EXPECT_EQ(messages[0]["login"].toString(), "biuro");
}

// This server was started without a certificate and offers no STARTTLS. The client must give up
// and not carry on in plain text.
TEST_F(MailTest, TlsRequiredButNotOfferedSendsNothing) {
  LocalSmtpServer server;
  UseServer(server);
  Set("tls", "starttls");
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_NE(LastMailError().find("STARTTLS"), std::string::npos) << LastMailError();
  EXPECT_TRUE(server.messages().empty());
}

// Plain text with a login is accepted on loopback, as the login test shows, but not for another
// host. Names under .invalid never resolve, so the expected text also shows that the refusal comes
// before any attempt to connect.
TEST_F(MailTest, NoLoginInTheClearToAnotherMachine) {
  Set("serwer", "smtp.example.invalid");
  Set("tls", "brak");
  Set("nadawca", "biuro@firma.pl");
  Set("uzytkownik", "biuro");
  env_.set("KOLVANTERA_POCZTA_HASLO", "x");
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_NE(LastMailError().find("otwartym tekstem"), std::string::npos) << LastMailError();
}

// Each case spoils one thing and expects the message that names it. The server runs throughout, so
// its empty list shows that the problems were found before anything was sent.
TEST_F(MailTest, ProblemsBeforeSendingAreReported) {
  LocalSmtpServer server;
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string to;
    std::string attachment;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"no server", [] { Set("serwer", ""); }, "jan@odbiorca.pl", "", "Nie ustawiono serwera poczty"},
      {"no sender", [] { Set("nadawca", "bez-malpy"); }, "jan@odbiorca.pl", "", "adresu nadawcy"},
      {"bad address", [] {}, "jan kowalski", "", "Niepoprawny adres odbiorcy"},
      {"no recipient", [] {}, " ; ", "", "Nie podano adresata"},
      {"missing attachment", [] {}, "jan@odbiorca.pl", "/nie/ma/takiego.pdf", "Nie znaleziono załącznika"},
      {"unknown tls", [] { Set("tls", "może"); }, "jan@odbiorca.pl", "", "Nieznany sposób szyfrowania"},
  };
  for (const auto& c : cases) {
    // Writes the good settings again before each case, so the server, sender or TLS value spoiled
    // by the previous one does not carry over. It has to run before prepare.
    UseServer(server);
    c.prepare();
    EXPECT_EQ(SULMAIL(0, c.to, "", "Temat", "Treść", c.attachment), 0) << c.what;
    EXPECT_NE(LastMailError().find(c.expected), std::string::npos) << c.what << ": " << LastMailError();
  }
  EXPECT_TRUE(server.messages().empty());
}

// The error must say that the connection failed.
TEST_F(MailTest, UnreachableServerIsAClearError) {
  // a loopback port nobody listens on
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, so the system picks a free one; getsockname then reads which. The
  // socket is closed without ever listening, so a connection to that port is refused.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  Set("serwer", "127.0.0.1");
  // The port is in network byte order in the structure and has to be turned round before it is
  // written as text.
  Set("port", std::to_string(ntohs(addr.sin_port)));
  Set("tls", "brak");
  Set("nadawca", "biuro@firma.pl");
  EXPECT_EQ(SENDEMAIL("jan@odbiorca.pl", "Temat", "Treść"), 0);
  EXPECT_NE(LastMailError().find("Nie można połączyć się z serwerem poczty"), std::string::npos) << LastMailError();
}

// A line break in the subject would start a new header. Each of its two characters becomes a
// space, so the rest stays part of the subject, after two spaces.
TEST(MailCompose, HeadersCannotBeInjected) {
  MailMessage m;
  m.to = {"jan@odbiorca.pl"};
  m.subject = "Temat\r\nBcc: szpieg@zly.pl";
  m.body = "a";
  std::string error;
  // The message ID and the date are passed in, so the text does not depend on the clock.
  const std::string text = ComposeMessage(m, "biuro@firma.pl", &error, "id@firma.pl", "Mon, 01 Jan 2024 10:00:00 +0100");
  ASSERT_FALSE(text.empty()) << error;
  EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
  EXPECT_NE(text.find("Subject: Temat  Bcc: szpieg@zly.pl\r\n"), std::string::npos);
}

TEST(MailCompose, AddressesAreSplitAndChecked) {
  // Both semicolons and commas separate addresses, but not a comma within quotes. Spaces around an
  // address are cut off and empty pieces are dropped.
  EXPECT_EQ(SplitAddresses("a@b.pl; c@d.pl,\"Kowalski, Jan\" <e@f.pl>;;"),
            (std::vector<std::string>{"a@b.pl", "c@d.pl", "\"Kowalski, Jan\" <e@f.pl>"}));
  struct Case {
    const char* in;
    const char* bare;
  };
  // An empty result means the address cannot be used: a missing part on either side of the @, a
  // second @, a line break or an unclosed bracket.
  for (const Case& c : std::vector<Case>{{"jan@x.pl", "jan@x.pl"},
                                         {"  Jan Kowalski <jan@x.pl> ", "jan@x.pl"},
                                         {"jan", ""},
                                         {"@x.pl", ""},
                                         {"jan@", ""},
                                         {"jan@x.pl\r\nBcc: y@z.pl", ""},
                                         {"a@b@c", ""},
                                         {"Jan <jan@x.pl", ""}})
    EXPECT_EQ(BareAddress(c.in), c.bare) << c.in;
}

}  // namespace
}  // namespace kv::tarvix
