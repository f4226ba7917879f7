// Group printing, the report choice, the outside launchers and the statement menus through
// `kolvantera window`, as a scripted host runs them: the files, mails, archive entries, fiscal
// prints and started programs that come of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/local_smtp.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A program that writes each argument it got, one per line, and the database password it found in
// its environment into `out`.
void RecordingProgram(const fs::path& file, const fs::path& out) {
  // The script writes to a .tmp file and renames it last, so whoever waits for `out` to appear
  // never reads half of it. Brackets show where each argument begins and ends, even an empty one
  // or one with spaces; the password line has none, which lets a test tell the two apart.
  kvtest::WriteProgram(file, "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; "
                             "printf 'haslo=%s\\n' \"$KOLVANTERA_HASLO_BAZY\"; } > \"" + out.string() + ".tmp\"\n"
                             "mv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
}

// A launcher may return before the program it started has written its file. The wait is 500 rounds
// of 0.02 s, so at least 10 seconds before it gives up and reads whatever is there.
std::string WaitForFile(const fs::path& file) {
  for (int i = 0; i < 500 && !fs::exists(file); ++i) kvtest::RunProgram("sleep", {"0.02"});
  return kvtest::ReadFile(file);
}

// Each test gets its own demo database and folders. Every Window call is a new process, so one run
// passes things on to the next only through the database, the files and the environment set in
// env_.
class HostGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<kvtest::TempDir>();
    fs::create_directories(dir_->file("pdf"));
    fs::create_directories(dir_->file("prog"));
    const auto made = kvtest::RunProgram(kvtest::HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    env_.set("KOLVANTERA_INI", dir_->file("ustawienia.ini").string());
    env_.set("KOLVANTERA_SYSTEM_OTWIERACZ", "true");  // the PDF folder "opens" at once
  }
  std::string Db() const { return dir_->file("demo.db").string(); }
  // The caller gives the window's name, its arguments and the scripted steps; the database and the
  // two folders are added behind them, so PDF files land in "pdf" and work files in the folder
  // above it.
  kvtest::ProgramResult Window(std::vector<std::string> args) const {
    args.insert(args.begin(), "window");
    for (const std::string& a : {std::string("--db"), Db(), std::string("--set"), "GLO:LASTUSERPATH=" + dir_->file("pdf").string(),
                                 std::string("--set"), "GLO:CUTEMP=" + dir_->path().string()})
      args.push_back(a);
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  // Returns the printed output with its line end, hence "5\n" in the comparisons. The error text
  // is dropped: a failed statement shows up only as a value that does not match.
  std::string Sql(const std::string& statement) const {
    return kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--db", Db(), statement}).out;
  }
  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_->file("pdf"))) names.push_back(e.path().filename().string());
    // A directory listing comes in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<kvtest::TempDir> dir_;
  kvtest::ScopedEnv env_;
};

TEST_F(HostGroup, MarkedInvoicesToPdfToTheArchiveAndByMailUntilARefusedAddress) {
  // The object code stands before the colon, the document ids after it. The order matters for the
  // mail run: 1800008, whose buyer refuses mail, is fourth, so three messages go out before the
  // stop and 1000004 is not tried.
  const std::string marks = "4:1000001,1000002,1000003,1800008,1000004";
  const auto pdf = Window({"WYDRUKGRUPOWY", "4", "--mark", marks, "--answer", "Czy chcesz wykonać=Zapisz PDF"});
  ASSERT_EQ(pdf.exitCode, 0) << pdf.out << pdf.err;
  EXPECT_NE(pdf.out.find("Zakończono grupowy zapis dokumentów.\nZapisano 5 z 5 dokumentów."), std::string::npos) << pdf.out;
  EXPECT_EQ(Pdfs().size(), 5u);

  const auto archive = Window({"WYDRUKGRUPOWY", "4", "--mark", marks, "--answer", "Czy chcesz wykonać=Do eDokumentów"});
  ASSERT_EQ(archive.exitCode, 0) << archive.out << archive.err;
  EXPECT_EQ(Sql("select count(*) from EDOKUMENT where RODZAJ = 4 and OBRAZ = 1"), "5\n");

  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  // Set only now, as the two runs above send no mail. The server has to outlive the run below,
  // which connects to it from another process.
  server.UseForMail(env_, "faktury@wolt-pol.pl");
  const auto mail = Window({"WYDRUKGRUPOWY", "4", "--mark", marks, "--answer", "Czy chcesz wykonać=Wyślij e-mailem",
                            "--type", "?TEKST=Faktura w załączniku.", "--press", "Zatwierdź"});
  EXPECT_NE(mail.out.find("Przerwano grupowe wysyłanie dokumentów.\nNie wysłano: Faktura nr FV 903/06/2024"),
            std::string::npos)
      << mail.out << mail.err;
  EXPECT_NE(mail.out.find("odrzuc.faktury@example.pl"), std::string::npos) << mail.out;
  EXPECT_NE(mail.out.find("Wysłano 3 z 5 dokumentów."), std::string::npos) << mail.out;
  ASSERT_EQ(server.messages().size(), 3u);
  EXPECT_EQ(server.messages()[0]["text"].toString().toStdString(), "Faktura w załączniku.");
}

TEST_F(HostGroup, TheChoiceRunsAReportPrintsOnTheFiscalDeviceAndRefusesAHeldInvoice) {
  // No fiscal device is set yet, so this run only shows that the chosen report leaves one PDF, its
  // name beginning with the report's.
  const auto chosen = Window({"WYBIERZ_RAPORT", "KT_FV_S", "", "1000001", "--type", "?LIST1=Rachunek", "--press", "Wybierz",
                              "--press", "?BUTTON7:2", "--press", "?CLOSE"});
  EXPECT_NE(chosen.out.find("GLOBALRESPONSE=1"), std::string::npos) << chosen.out << chosen.err;
  ASSERT_EQ(Pdfs().size(), 1u);
  EXPECT_EQ(Pdfs()[0].rfind("Rachunek", 0), 0u) << Pdfs()[0];

  // The device is a plain file here, so what would be printed can be read back. Both variables
  // must be set before the host starts, since it gets its environment at that moment.
  env_.set("KOLVANTERA_FISKALNA_URZADZENIE", "plik:" + dir_->file("kasa.log").string());
  env_.set("KOLVANTERA_FISKALNA_FAKTURY", "Tak");
  const auto fiscal = Window({"WYBIERZ_RAPORT", "KT_FV_S", "KT_ZEST_DH", "1800010", "--type", "?LIST1=Faktura VAT",
                              "--press", "Wybierz"});
  EXPECT_EQ(fiscal.exitCode, 0) << fiscal.out << fiscal.err;
  const auto receipt = Window({"WYBIERZ_RAPORT", "KT_Paragon_S", "KT_ZEST_DH", "1800009", "--type", "?LIST1=Paragon",
                               "--press", "Wybierz"});
  EXPECT_EQ(receipt.exitCode, 0) << receipt.out << receipt.err;
  // Read after both runs: the invoice's print must still be there beside the receipt's. The text
  // is kept to compare with after the held invoice.
  const std::string printed = kvtest::ReadFile(dir_->file("kasa.log"));
  EXPECT_NE(printed.find("FAKTURA FISKALNA\nDokument: FV 904/06/2024"), std::string::npos) << printed;
  EXPECT_NE(printed.find("PARAGON FISKALNY\nDokument: PA 902/06/2024"), std::string::npos) << printed;
  EXPECT_EQ(Sql("select FISKALNY_OK from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 1800010"), "1\n");

  const auto held = Window({"WYBIERZ_RAPORT", "KT_FV_S", "KT_ZEST_DH", "1800006", "--type", "?LIST1=Faktura VAT",
                            "--press", "Wybierz"});
  EXPECT_EQ(held.exitCode, 1);
  EXPECT_NE(held.out.find("Komunikat: Dokument został zablokowany przez innego użytkownika"), std::string::npos) << held.out;
  EXPECT_EQ(kvtest::ReadFile(dir_->file("kasa.log")), printed);  // nothing more printed
}

TEST_F(HostGroup, TheLaunchersStartTheirProgramsWithTheirArgumentsAndProfileFiles) {
  const fs::path prog = dir_->file("prog");
  RecordingProgram(prog / "Tesmorin.exe", dir_->file("tesmorin.txt"));
  RecordingProgram(prog / "vitrel", dir_->file("vitrel.txt"));
  env_.set("KOLVANTERA_PROGRAMY_VITREL_EXE", (prog / "vitrel").string());
  // With no document the launcher reads the report's row by the number set.
  const auto rs = Window({"WYKONAJRAPORTRS", "0", "KT_ZEST_DH", "--set", "RAP:ID_RAPORTU=1003", "--set",
                          "GLO:LOCALPATH=" + prog.string(), "--set", "GLO:ZAKRESOPIS=Q2 & Q3"});
  ASSERT_EQ(rs.exitCode, 0) << rs.out << rs.err;
  const std::string tesmorin = WaitForFile(dir_->file("tesmorin.txt"));
  // Three arguments in a fixed order: the server, the report's path, then all parameters joined
  // into one.
  EXPECT_NE(tesmorin.find("[http://raporty.firma.local/ReportServer]\n[/Sprzedaz/ObrotyHandlowcow]\n[&id_firmy=1&"),
            std::string::npos)
      << tesmorin;
  EXPECT_NE(tesmorin.find("&id_obiektu=0&"), std::string::npos) << tesmorin;
  // The range text "Q2 & Q3" has to arrive encoded, as Q2%20%26%20Q3; a bare & would begin a new
  // parameter.
  EXPECT_NE(tesmorin.find("&opis_zakresu=Q2%20%26%20Q3&Filtr=]"), std::string::npos) << tesmorin;
  EXPECT_TRUE(fs::exists(dir_->file("TavroRS.ini")));

  const auto crystal = Window({"WYKONAJRAPORTCRYSTALA", "0", "VN_Kontrahent", "--set", "RAP:ID_RAPORTU=1002", "--set",
                               "GLO:PATH=" + dir_->path().string(), "--set", "GLO:OWNERNAME=srv,orvane,kasia,tajne"});
  ASSERT_EQ(crystal.exitCode, 0) << crystal.out << crystal.err;
  const std::string vitrel = WaitForFile(dir_->file("vitrel.txt"));
  // The closing bracket keeps the search to the arguments, because the haslo= line holds the same
  // word.
  EXPECT_EQ(vitrel.find("tajne]"), std::string::npos) << vitrel;  // not on the command line
  EXPECT_NE(vitrel.find("[srv,orvane,kasia, "), std::string::npos) << vitrel;
  EXPECT_NE(vitrel.find(",1002,0,1,1,"), std::string::npos) << vitrel;
  EXPECT_NE(vitrel.find("haslo=tajne\n"), std::string::npos) << vitrel;  // in its environment
  struct stat st {};
  ASSERT_EQ(::stat(dir_->file("orvane.ini").c_str(), &st), 0);
  // The mask drops the file type bits; 0600 lets only the owner read and write the profile file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(HostGroup, TheStatementMenuKeepsAFavouriteAndRunsAReport) {
  const auto added = Window({"ZESTAWIENIA2", "--type", "?PANEL=Analiza sprzedaży i zysku", "--type",
                             "?LIST1=Najlepsi odbiorcy", "--press", "Dodaj do Moich zestawień", "--press", "Zamknij"});
  ASSERT_EQ(added.exitCode, 0) << added.out << added.err;
  // Asked of the database after the window's process has ended, so the favourite is really stored.
  EXPECT_EQ(Sql("select count(*) from RAPORT_UZYTKOWNIKA where ID_RAPORTU = 11 and ID_UZYTKOWNIKA = 1"), "1\n");
  const auto run = Window({"ZESTAWIENIA2", "--type", "?PANEL=Analiza sprzedaży i zysku", "--type",
                           "?LIST1=Najlepsi odbiorcy", "--press", "Drukuj", "--press", "?CLOSE", "--press", "Zamknij",
                           "--show", "PRL:KONTEKST"});
  EXPECT_NE(run.out.find("PRL:KONTEKST=ANAL_SPRZ"), std::string::npos) << run.out << run.err;
}

}  // namespace
