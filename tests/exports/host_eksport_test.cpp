// The document export window EKSPORTDOWIMERA through `kolvantera window` on copies of the demo
// database: the file of the first quarter in mode 0 in the documents folder with exactly its
// documents marked booked, a second export finding nothing; the fields of mode 3 on the demo
// documents; the mail with the file attached (read back by the local SMTP server) and a refused mail
// marking nothing; the window's checks and an unwritable folder; "Rezygnuj" storing no settings.
#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/local_smtp.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kvtest::HostProgram;
using kvtest::ReadFile;
using kvtest::RunProgram;

std::string At(const std::string& line, std::size_t pos, std::size_t width) { return line.substr(pos - 1, width); }
std::string Amount(const std::string& s) { return std::string(12 - s.size(), ' ') + s; }

class HostEksport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wzor_ = new kvtest::TempDir;
    const auto demo = RunProgram(HostProgram(), {"demo", "--db", wzor_->file("demo.db").string()});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
  }
  static void TearDownTestSuite() { delete wzor_; }
  void SetUp() override {
    fs::copy_file(wzor_->file("demo.db"), dir_.file("demo.db"));
    fs::create_directories(dir_.file("dokumenty"));
  }

  kvtest::ProgramResult Window(std::vector<std::string> args) {
    args.insert(args.begin(), {"window", "EKSPORTDOWIMERA", "--db", dir_.file("demo.db").string(), "--from",
                               "2024-01-01", "--to", "2024-03-31", "--set",
                               "GLO:CUDOCUMENTS=" + dir_.file("dokumenty").string(), "--answer",
                               "niepotwierdzone WDT=Tak"});
    return RunProgram(HostProgram(), args);
  }
  std::string Sql(const std::string& sql) {
    auto r = RunProgram(HostProgram(), {"sql", "--db", dir_.file("demo.db").string(), sql});
    return r.out.substr(0, r.out.find('\n'));
  }
  std::string Booked() { return Sql("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1"); }
  std::string Numer(long long id) {
    return Sql("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + std::to_string(id));
  }
  // The records of a file by document number, each checked whole.
  std::map<std::string, std::string> Lines(const std::string& bytes) {
    std::map<std::string, std::string> lines;
    EXPECT_EQ(bytes.substr(0, 2), "\r\n");
    EXPECT_EQ((bytes.size() - 3) % 716, 0u);
    for (std::size_t p = 2; p + 716 <= bytes.size(); p += 716) {
      std::string n = bytes.substr(p + 33, 20);
      n.erase(n.find_last_not_of(' ') + 1);
      lines[n] = bytes.substr(p, 714);
    }
    return lines;
  }
  std::string Exported() { return dir_.file("dokumenty/eksp2wim.wpm").string(); }

  static kvtest::TempDir* wzor_;
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};
kvtest::TempDir* HostEksport::wzor_ = nullptr;

TEST_F(HostEksport, FileInTheDocumentsFolderMarksExactlyItsDocuments) {
  const std::string before = Booked();
  const auto r = Window({"--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Zakończono generację pliku wymiany."), std::string::npos) << r.out;
  const std::string bytes = ReadFile(Exported());
  auto lines = Lines(bytes);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::stoll(Booked()) - std::stoll(before), static_cast<long long>(lines.size()));
  for (const auto& [n, l] : lines) EXPECT_EQ(l.substr(510), std::string(714 - 510, ' ')) << n;  // mode 0
  // Kind and country by signature: the confirmed delivery 4, the unconfirmed triangular one 3.
  EXPECT_EQ(At(lines[Numer(2500007)], 505, 6), "040 DE");
  EXPECT_EQ(At(lines[Numer(2500008)], 505, 6), "031 CZ");
  EXPECT_EQ(At(lines[Numer(2500006)], 505, 6), "030 PL");
  EXPECT_EQ(At(lines[Numer(2500006)], 124, 15), "05-800 Pruszk\xF3w");
  EXPECT_EQ(At(lines[Numer(2500004)], 174, 19), "Sprzeda\xBF detaliczna");
  EXPECT_EQ(At(lines[Numer(2500010)], 506, 1), "1");
  EXPECT_EQ(At(lines[Numer(2500010)], 124, 28), "ul. Wi\x9Clana 4, 30-001 Krak\xF3w");
  EXPECT_FALSE(lines.count(Numer(2500018)));  // booked before: left out

  // A second export of the same period finds nothing, and leaves the file as it was.
  const auto again = Window({"--press", "?BUTTON2"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.out.find("Brak dokumentów do eksportu!"), std::string::npos) << again.out;
  EXPECT_EQ(ReadFile(Exported()), bytes);
}

TEST_F(HostEksport, Mode3FieldsOfTheDemoDocuments) {
  const auto r = Window({"--press", "?TRYB_EKSPORTU:3", "--press", "?BLOKADADOKUMENTOW", "--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  auto lines = Lines(ReadFile(Exported()));
  const std::string fv = Numer(2500001), fvk = Numer(2500002), zal = Numer(2500015);
  // The advance invoice (kind 2) and the final invoice of its chain (kind 1, the advance before it).
  EXPECT_EQ(At(lines[zal], 652, 1), "2");
  EXPECT_EQ(At(lines[Numer(2500016)], 652, 21), "1" + zal + std::string(20 - zal.size(), ' '));
  // A correction of a correction: the corrected number, the signature of the chain's start.
  EXPECT_EQ(At(lines[Numer(2500003)], 632, 20), fvk + std::string(20 - fvk.size(), ' '));
  EXPECT_EQ(At(lines[Numer(2500003)], 673, 5), "FV   ");
  EXPECT_EQ(At(lines[Numer(2500003)], 652, 1), "0");
  // The margin invoice of two rates: its values summed over both codes.
  EXPECT_EQ(At(lines[Numer(2500014)], 607, 25), "1" + Amount("954.00") + Amount("800.00"));
  // Rates of mode 1: net and VAT of 23 and 8 of the first invoice; "--" of mode 2; the internal flag.
  EXPECT_EQ(At(lines[fv], 535, 36), Amount("250.00") + Amount("20.00") + Amount("1000.00"));
  EXPECT_EQ(At(lines[Numer(2500013)], 678, 12), Amount("950.00"));
  EXPECT_EQ(At(lines[Numer(2500017)], 690, 1), "1");
  // The private buyer: PESEL, not a VAT payer; a company: a VAT payer.
  const std::string pesel = Sql("select PESEL from KONTRAHENT where ID_KONTRAHENTA=2500004");
  EXPECT_EQ(At(lines[Numer(2500004)], 691, 21), pesel + std::string(20 - pesel.size(), ' ') + "0");
  EXPECT_EQ(At(lines[fv], 711, 1), "1");
  // Unticked: nothing marked.
  EXPECT_EQ(Sql("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1 and ID_DOKUMENTU_HANDLOWEGO "
                "between 2500001 and 2500017"),
            "0");
}

TEST_F(HostEksport, MailWithTheFileAndARefusedMailMarkingNothing) {
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  server.UseForMail(env_, "eksport@wolt-pol.pl");
  const std::string before = Booked();
  auto refused = Window({"--press", "?RODZAJEKSPORTU:1", "--type", "?EMAIL=odrzuc@biuro.pl", "--press", "?BUTTON2"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.out.find("Nie wysłano wiadomości"), std::string::npos) << refused.out;
  EXPECT_EQ(Booked(), before);

  const auto sent = Window({"--press", "?RODZAJEKSPORTU:1", "--type", "?EMAIL=ksiegowa@biuro.pl", "--press", "?BUTTON2"});
  ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["to"].toString().toStdString(), "ksiegowa@biuro.pl");
  EXPECT_EQ(messages[0]["subject"].toString().toStdString().rfind("Eksport dokumentów z Orvanea z dnia ", 0), 0u);
  const auto attachments = messages[0]["attachments"].toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments[0].toObject()["name"].toString().toStdString(), "eksp2wim.wpm");
  const QByteArray data = QByteArray::fromBase64(attachments[0].toObject()["data"].toString().toLatin1());
  EXPECT_EQ(data.toStdString(), ReadFile(Exported()));
  EXPECT_EQ(std::stoll(Booked()) - std::stoll(before), static_cast<long long>(Lines(data.toStdString()).size()));
  // The full name of the file sent is stored as the window's file.
  EXPECT_EQ(Sql("select WARTOSC from POZYCJAKONFIG where KLUCZ='WimerPlik' and ID_UZYTKOWNIKA=0"), Exported());
}

TEST_F(HostEksport, ChecksAndAnUnwritableFolder) {
  struct Przypadek {
    std::vector<std::string> kroki;
    const char* komunikat;
  };
  for (const Przypadek& p : std::vector<Przypadek>{
           {{"--type", "?PLIK=", "--press", "?BUTTON2"}, "Proszę wprowadzić nazwę pliku!"},
           {{"--press", "?RODZAJEKSPORTU:1", "--press", "?BUTTON2"}, "Proszę wprowadzić adresata poczty!"},
           {{"--press", "?RODZAJEKSPORTU:1", "--type", "?EMAIL=a@b.pl", "--type", "?TEMATMAILA=", "--press", "?BUTTON2"},
            "Proszę wprowadzić temat wiadomości!"},
           {{"--type", "?PLIK=/nie/ma/takiego/folderu/x.wpm", "--press", "?BUTTON2"},
            "Wystąpił błąd otwarcia pliku! Sprawdź scieżkę i ponów operację!"}}) {
    const std::string before = Booked();
    const auto r = Window(p.kroki);
    EXPECT_EQ(r.exitCode, 1) << p.komunikat;
    EXPECT_NE(r.out.find(p.komunikat), std::string::npos) << r.out;
    EXPECT_EQ(Booked(), before) << p.komunikat;
  }
  EXPECT_FALSE(fs::exists(Exported()));
  // "Nie" to the question about unconfirmed deliveries: back to the window, nothing written.
  const auto refused = RunProgram(HostProgram(), {"window", "EKSPORTDOWIMERA", "--db", dir_.file("demo.db").string(),
                                                  "--from", "2024-01-01", "--to", "2024-03-31", "--set",
                                                  "GLO:CUDOCUMENTS=" + dir_.file("dokumenty").string(), "--answer",
                                                  "niepotwierdzone WDT=Nie", "--press", "?BUTTON2"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_FALSE(fs::exists(Exported()));
  // "Rezygnuj" stores none of the window's settings.
  const auto cancelled = Window({"--type", "?PLIK=inny.wpm", "--type", "?OP_PARAGON=Paragony", "--press", "?CANCEL"});
  EXPECT_EQ(cancelled.exitCode, 1);
  EXPECT_EQ(Sql("select count(*) from POZYCJAKONFIG where KLUCZ like 'Wimer%'"), "0");
}

}  // namespace
