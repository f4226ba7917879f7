// The output step: the PDF of a run's pages kept, mailed, archived or shown, and the recipients of
// a contractor's printouts.
#include <gtest/gtest.h>

#include <filesystem>

#include <QJsonArray>
#include <QJsonObject>

#include "demo_fixture.h"
#include "platform/sulrun/config.h"
#include "frame/output_step.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/mevadon/mevadon.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/shell/shell.h"
#include "shared/run_data.h"
#include "support/temp_dir.h"

namespace {

using kv::automation::Script;
using kv::kelda::GLO;
using kvlaunch::DemoFixture;
namespace fs = std::filesystem;

class Recipients : public DemoFixture {
 protected:
  // The base class goes first, since the rows below need its database.
  static void SetUpTestSuite() {
    DemoFixture::SetUpTestSuite();
    // The contractors 901 to 905 are named after their KTORY_MAIL_DO_RAPORTOW value, as is 900
    // with its 4. The own address of 900 equals that of its default contact, which tests for a
    // doubled recipient; its contact Pusty has a copy address but no address of its own.
    Run("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, KTORY_MAIL_DO_RAPORTOW, ADRES_EMAIL) values "
        "(900, 1, 'Cztery', 4, 'a@x.pl'), (901, 1, 'Jeden', 1, 'own@x.pl'), (902, 1, 'Trzy', 3, 'own@x.pl'),"
        "(903, 1, 'Zero', 0, 'own@x.pl'), (904, 1, 'Dwa', 2, 'own@x.pl'), (905, 1, 'Pięć', 5, 'own@x.pl');"
        "insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO, E_MAIL, E_MAIL_DW, DOMYSLNY) values "
        "(900, 'B', 'b@x.pl', 'b-dw@x.pl', 0), (900, 'A', 'a@x.pl', 'a-dw@x.pl', 1), (900, 'C', 'c@x.pl', 'c-dw@x.pl', 0),"
        "(900, 'Pusty', '', 'pusty@x.pl', 0),"
        "(901, 'Bez', 'bez@x.pl', '', 0),"
        "(902, 'Dom', 'dom@x.pl', 'dom-dw@x.pl', 1),"
        "(904, 'K1', 'k1@x.pl', '', 0), (904, 'K2', 'k2@x.pl', 'k2-dw@x.pl', 1),"
        "(905, 'K', 'k@x.pl', '', 1)");
  }
};

TEST_F(Recipients, TheContractorsSettingChoosesTheAddresses) {
  struct Case {
    double contractor;
    const char* recipients;
    const char* copies;
  };
  // Setting 0 gives the contractor's own address, 3 adds the default contact, 2 gives the contacts
  // alone, 4 the own address and the contacts; 1 and 5 give nothing. For 900 the contact A is left
  // out with its copy address, as its address is already there, and so is Pusty. Settings 2 and 4
  // end each address with a semicolon, so K1, which has no copy address, leaves a bare semicolon
  // at the start of the copies.
  const Case cases[] = {
      {900, "a@x.pl;b@x.pl;c@x.pl;", "b-dw@x.pl;c-dw@x.pl;"},
      {901, "", ""},
      {902, "own@x.pl;dom@x.pl", "dom-dw@x.pl"},
      {903, "own@x.pl", ""},
      {904, "k1@x.pl;k2@x.pl;", ";k2-dw@x.pl;"},
      {905, "", ""},
      {123456, "", ""},
  };
  for (const auto& c : cases) {
    // Old values are put in before each call to show that they do not survive it, even for a
    // contractor that gets no address.
    GLO.EMAILADRESS = "stary@x.pl";
    kv::ADRESYDW = "stary-dw@x.pl";
    EXPECT_EQ(kv::POBIERZEMAILKONTRAHENTA(c.contractor), c.recipients) << c.contractor;
    EXPECT_EQ(kv::ADRESYDW.str(), c.copies) << c.contractor;
    EXPECT_EQ(GLO.EMAILADRESS.str(), "") << c.contractor;
    // Holds for 123456 as well, a number these rows do not contain: the global follows the
    // argument, not a row found.
    EXPECT_EQ(kv::kelda::GENCRM.ID_KONTRAHENTA.get(), static_cast<std::int32_t>(c.contractor));
  }
}

// A page of a report, as the report engine stores it.
kv::report::PageQueue Pages(int count, const std::string& text = "Dowód wpłaty") {
  kv::report::PageQueue q;
  kv::report::FontSpec font;
  font.family = "Arial";
  font.size = 10;
  for (int i = 0; i < count; ++i) {
    kv::report::Page page;
    page.width = 8268;
    page.height = 11693;
    page.number = i + 1;
    // The page's number ends its text, so a test can look for each page in the finished PDF.
    auto& item = page.addText(kv::report::ItemKind::Text, text + " " + std::to_string(i + 1));
    item.x = 500;
    item.y = 500;
    item.w = 4000;
    item.h = 200;
    item.font = q.fontId(font);
    // item refers into page, so it has to be filled in before the page is moved into the queue.
    q.add(std::move(page));
  }
  return q;
}

std::string PdfText(const std::string& file) {
  // The "-" makes pdftotext write to its standard output, which is what the result carries. The
  // program has to be installed where the tests run.
  kvtest::ProgramResult r = kvtest::RunProgram("pdftotext", {file, "-"});
  return r.out;
}

class OutputStep : public DemoFixture {
 protected:
  // Each test starts with two fresh folders, one for the user's PDFs and one as CUTEMP, so a file
  // shows by its place whether it was kept or just a carrier. The globals are set back here as
  // well, since they outlive a test.
  void SetUp() override {
    DemoFixture::SetUp();
    folder_ = std::make_unique<kvtest::TempDir>();
    temp_ = std::make_unique<kvtest::TempDir>();
    // The folder has to exist, as a missing one brings up the save dialog.
    fs::create_directories(folder_->file("pdf"));
    PdfFolder(folder_->file("pdf").string());
    // Without a rule nothing is archived on the side; the tests on archiving set their own.
    Config("s", "ZapiszObrazEDok", "");
    GLO.CUTEMP = temp_->path().string();
    GLO.LASTUSERPATH = "";
    GLO.GRUPOWYAUTODRUK = 0;
    // The default name of the file: space and slash become underscores, which gives
    // KP_12_2024.pdf.
    kv::NAZWARAPORTUPDF = "KP 12/2024";
    kv::NAZWAPDFZESLOTU = "";
    kv::kelda::RAP.RODZAJ_EDOK = 0;
    kv::kelda::GLOBALRESPONSE = 0;
    // Takes the place of starting programs. Each call is noted as the program and its last
    // argument, which for the viewer is the file, and is answered as a success.
    kv::shell::SetStarterForTests([this](const std::string& program, const std::vector<std::string>& args) {
      started_.push_back(program + " " + (args.empty() ? std::string() : args.back()));
      return kv::shell::StartResult{true, 1, {}};
    });
  }
  void TearDown() override {
    // The starter holds this fixture's address, so it has to be withdrawn before the fixture goes.
    kv::shell::SetStarterForTests({});
    kv::PDFG.Wyczysc();
    GLO.CUTEMP = "";
    DemoFixture::TearDown();
  }
  // The tests call this before each run of the output step. The flags are, in order: PDF run,
  // generate, save, mail, archive.
  static void Mode(int pdf, int generate, int save, int mail, int archive) {
    kv::PDFG.REPORT_PDF = static_cast<std::uint8_t>(pdf);
    kv::PDFG.GENERATE = static_cast<std::uint8_t>(generate);
    kv::PDFG.SAVEAS = static_cast<std::uint8_t>(save);
    kv::PDFG.SENDMAIL = static_cast<std::uint8_t>(mail);
    kv::PDFG.OBRAZEDOK = static_cast<std::uint8_t>(archive);
  }
  std::vector<std::string> FilesIn(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no set order, so they are sorted to be comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<kvtest::TempDir> folder_, temp_;
  std::vector<std::string> started_;
};

TEST_F(OutputStep, APdfRunKeepsTheFileInTheUsersFolderUnderASafeName) {
  Mode(1, 1, 1, 0, 0);
  // A name from this global wins over the report's own name from SetUp.
  kv::NAZWAPDFZESLOTU = "Faktura ../../etc\\x";
  auto pages = Pages(2);
  Script script;
  const std::string file = kv::ObsluzWynikRaportu(0, pages, 0);
  EXPECT_TRUE(script.Failures().empty());
  // Five underscores follow "Faktura": one for the space, one for each "..", one for each slash.
  // The backslash before x becomes one too.
  EXPECT_EQ(file, folder_->file("pdf/Faktura_____etc_x.pdf").string());
  EXPECT_EQ(FilesIn(folder_->file("pdf")), std::vector<std::string>{"Faktura_____etc_x.pdf"});
  // The name kept in the global is changed less than the file's: space and slashes are replaced,
  // dots and backslash stay.
  EXPECT_EQ(kv::NAZWARAPORTUPDF.str(), "Faktura_.._.._etc\\x");
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Dowód wpłaty 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Dowód wpłaty 2"), std::string::npos);
  EXPECT_TRUE(started_.empty());  // no viewer unless asked
}

// A file that cannot be written is told in Polish, with its path and why.
TEST_F(OutputStep, APdfThatCannotBeWrittenSaysWhereAndWhy) {
  // With this setting the save dialog comes up although the user's folder exists, which lets the
  // test choose a path in a folder that was never made.
  Config("u", "pdfkonfplik", "1");
  const std::string chosen = folder_->file("brak/Moja.pdf").string();
  Script script;
  script.AnswerFileDialog("Zapisz jako", chosen);
  script.AnswerMessage("Zmieniono katalog", "Nie");
  script.AnswerMessage("Nie można zapisać pliku PDF", "OK");
  Mode(1, 1, 1, 0, 0);
  auto pages = Pages(1);
  EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), "");
  std::vector<std::string> texts;
  for (const auto& s : script.Log()) texts.push_back(s.text);
  ASSERT_FALSE(texts.empty());
  // The last text of the log is the failure, after the dialog and the question about the folder.
  // It names the chosen path and then the missing folder.
  EXPECT_EQ(texts.back(), "Nie można zapisać pliku PDF „" + chosen + "”: nie ma folderu „" +
                              folder_->file("brak").string() + "”");
}

TEST_F(OutputStep, TheFolderWithOrWithoutItsLastSeparatorGivesTheSamePath) {
  const std::string folder = folder_->file("pdf").string();
  // The backslash counts as a closing separator too, whatever the platform's own one is.
  for (const std::string& written : {folder, folder + "/", folder + "\\"}) {
    Config("u", "PdfKatalog", written);
    Mode(1, 1, 1, 0, 0);
    auto pages = Pages(1);
    Script script;
    EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), folder_->file("pdf/KP_12_2024.pdf").string()) << written;
    EXPECT_TRUE(script.Failures().empty()) << written;
    // A run rewrites this global with the changed name, so it is set again for each spelling to
    // start from the same text.
    kv::NAZWARAPORTUPDF = "KP 12/2024";
  }
}

TEST_F(OutputStep, TheViewerOpensTheSavedFileWhenAskedAndNotInAGroupRun) {
  Config("u", "pdfkonfprzegl", "1");
  Mode(1, 1, 1, 0, 0);
  auto pages = Pages(1);
  const std::string file = kv::ObsluzWynikRaportu(0, pages, 0);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_NE(started_[0].find(file), std::string::npos);
  GLO.GRUPOWYAUTODRUK = 1;
  Mode(1, 1, 1, 0, 0);
  kv::ObsluzWynikRaportu(0, pages, 0);
  // Still the one start from the first run: the group run saved without opening the viewer, though
  // the setting is on.
  EXPECT_EQ(started_.size(), 1u);
}

TEST_F(OutputStep, SaveDialogWhenAskedForOrWhenTheFolderIsMissing) {
  Config("u", "pdfkonfplik", "1");
  const std::string chosen = folder_->file("inny/Moja.pdf").string();
  fs::create_directories(folder_->file("inny"));
  {
    Script script;
    script.AnswerFileDialog("Zapisz jako", chosen);
    // "Tak" makes the folder of the chosen file the new PdfKatalog, which the check below reads
    // back and the next block relies on.
    script.AnswerMessage("Zmieniono katalog do zapisu plików pdf na", "Tak");
    Mode(1, 1, 1, 0, 0);
    auto pages = Pages(1);
    EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), chosen);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(kv::sulrun::POBIERZPARAMKONF("u", "PdfKatalog"), folder_->file("inny").string());
  }
  // In a group run the existing folder is used without asking ...
  {
    Script script;
    GLO.GRUPOWYAUTODRUK = 1;
    Mode(1, 1, 1, 0, 0);
    auto pages = Pages(1);
    // The file goes to the folder taken over above, but under the report's name and not the one
    // typed in the dialog.
    EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), folder_->file("inny/KP_12_2024.pdf").string());
    EXPECT_TRUE(script.Failures().empty());
  }
  // ... but a folder that is gone is asked for also there.
  Config("u", "PdfKatalog", folder_->file("usuniety").string());
  // GRUPOWYAUTODRUK is still 1 from the block above, so this is a group run too. The answer "Nie"
  // leaves the setting at the missing folder.
  Script script;
  script.AnswerFileDialog("Zapisz jako", folder_->file("inny/Druga.pdf").string());
  script.AnswerMessage("Zmieniono katalog", "Nie");
  Mode(1, 1, 1, 0, 0);
  auto pages = Pages(1);
  EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), folder_->file("inny/Druga.pdf").string());
  EXPECT_EQ(kv::sulrun::POBIERZPARAMKONF("u", "PdfKatalog"), folder_->file("usuniety").string());
}

TEST_F(OutputStep, ACancelledSaveDialogMakesNothingAndEndsTheRunNotCompleted) {
  Config("u", "pdfkonfplik", "1");
  Script script;
  script.CancelFileDialog("Zapisz jako");
  Mode(1, 1, 1, 0, 0);
  auto pages = Pages(1);
  EXPECT_EQ(kv::ObsluzWynikRaportu(0, pages, 0), "");
  // SetUp put 0 here, so the 2 comes from the cancelled dialog; the caller learns of it by this
  // global besides the empty result.
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  EXPECT_TRUE(FilesIn(folder_->file("pdf")).empty());
}

TEST_F(OutputStep, AnArchiveRunStoresTheDocumentsImageAndRemovesTheCarrier) {
  kv::kelda::RAP.RODZAJ_EDOK = 4;
  Mode(1, 1, 0, 0, 1);
  // Another printout's file already has the name this run would take in the temporary folder. The
  // run has to step aside to the suffix _2 and leave that file's content alone.
  kvtest::WriteFile(temp_->file("KP_12_2024.pdf"), "plik innego wydruku");
  auto pages = Pages(1);
  const std::string file = kv::ObsluzWynikRaportu(0, pages, 5);
  EXPECT_EQ(file, temp_->file("KP_12_2024_2.pdf").string());
  EXPECT_EQ(kvtest::ReadFile(temp_->file("KP_12_2024.pdf")), "plik innego wydruku");
  // The path is returned although the file is gone by then, so a caller must not open it.
  EXPECT_FALSE(fs::exists(file));
  const auto entries = kv::mevadon::Entries(4, 5);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].image);
  std::string bytes;
  ASSERT_TRUE(kv::mevadon::ReadFile(entries[0].id, bytes));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // A report over a period stores nothing.
  Mode(1, 1, 0, 0, 1);
  // A document number of 0 stands for no single document, so there is nothing to file the image
  // under.
  kv::ObsluzWynikRaportu(0, pages, 0);
  EXPECT_TRUE(kv::mevadon::Entries(4, 0).empty());
}

TEST_F(OutputStep, APrintedTradeDocumentIsArchivedUnderTheConfigurationsRule) {
  struct Case {
    const char* rule;
    const char* lock;
    std::int32_t kind;
    std::uint8_t preview;
    bool archived;
  };
  // Under "Po zablokowaniu" the lock setting decides, and both values that begin with "Tak" count
  // as locking. The last case shows that the lock alone, without a rule, archives nothing.
  const Case cases[] = {
      {"Po wydruku lub wysłaniu mailem", "Nie", 4, 0, true},
      {"Po zablokowaniu", "Tak", 4, 0, true},
      {"Po zablokowaniu", "Tak i wymuszaj duplikat", 4, 0, true},
      {"Po zablokowaniu", "Nie", 4, 0, false},
      {"Po wydruku lub wysłaniu mailem", "Nie", 4, 1, false},  // a preview
      {"Po wydruku lub wysłaniu mailem", "Nie", 1, 0, false},  // a warehouse document
      {"", "Tak", 4, 0, false},
  };
  double document = 100;
  for (const auto& c : cases) {
    Config("s", "ZapiszObrazEDok", c.rule);
    Config("s", "BlokDokHanPoDruk", c.lock);
    kv::kelda::RAP.RODZAJ_EDOK = c.kind;
    // With all flags off this is a plain print, so a PDF is made for the archive's sake alone.
    Mode(0, 0, 0, 0, 0);
    auto pages = Pages(1);
    // Each case gets a number of its own, 101 to 107, so an image stored by one case is not
    // counted in the next.
    ++document;
    const std::string file = kv::ObsluzWynikRaportu(c.preview, pages, document);
    EXPECT_EQ(kv::mevadon::Entries(c.kind, document).size(), c.archived ? 1u : 0u) << c.rule << " / " << c.lock;
    // A path comes back exactly in the archived cases, and the file behind it is already removed.
    EXPECT_EQ(file.empty(), !c.archived);
    if (!file.empty()) {
      EXPECT_FALSE(fs::exists(file));
    }
  }
  EXPECT_TRUE(FilesIn(folder_->file("pdf")).empty());
  // SetUp empties the rule but not BlokDokHanPoDruk, so both are put back here.
  Config("s", "ZapiszObrazEDok", "");
  Config("s", "BlokDokHanPoDruk", "");
}

TEST_F(OutputStep, NoPagesNoFileNoMailNoArchive) {
  kv::kelda::RAP.RODZAJ_EDOK = 4;
  Mode(1, 1, 0, 0, 1);
  kv::report::PageQueue empty;
  Script script;
  // The flags ask for an archived PDF, but without pages the step makes no file, not even a
  // temporary one, and gives no message.
  EXPECT_EQ(kv::ObsluzWynikRaportu(0, empty, 7), "");
  EXPECT_TRUE(kv::mevadon::Entries(4, 7).empty());
  EXPECT_TRUE(FilesIn(temp_->path()).empty());
  // The writer called directly keeps the same rule: it returns 0 and creates nothing.
  EXPECT_EQ(kv::ZapiszStronyDoPdf(empty, temp_->file("x.pdf").string()), 0);
  EXPECT_FALSE(fs::exists(temp_->file("x.pdf")));
}

TEST_F(OutputStep, AMailThatIsNotHandedOverIsToldAndMarked) {
  ::setenv("KOLVANTERA_POCZTA_SERWER", "127.0.0.1", 1);
  ::setenv("KOLVANTERA_POCZTA_PORT", "1", 1);
  ::setenv("KOLVANTERA_POCZTA_TLS", "brak", 1);
  ::setenv("KOLVANTERA_POCZTA_NADAWCA", "biuro@firma.pl", 1);
  GLO.EMAILADRESS = "klient@example.pl";
  GLO.SUBJECT = "KP 12/2024";
  // The mail settings above name a port of the local machine where no mail server is expected, so
  // the handing over fails without leaving the machine.
  Mode(1, 1, 0, 1, 0);
  auto pages = Pages(1);
  Script script;
  const std::string file = kv::ObsluzWynikRaportu(0, pages, 0);
  EXPECT_EQ(kv::BLADMAILA.get(), 1);
  ASSERT_FALSE(script.Log().empty());
  EXPECT_NE(script.Log().back().text.find("Nie udało się wysłać wiadomości."), std::string::npos);
  // The carrier is removed even when the mail failed, so nothing is left to send again from.
  EXPECT_FALSE(fs::exists(file));
  // Environment variables belong to the whole process and would reach later tests.
  for (const char* v : {"KOLVANTERA_POCZTA_SERWER", "KOLVANTERA_POCZTA_PORT", "KOLVANTERA_POCZTA_TLS",
                        "KOLVANTERA_POCZTA_NADAWCA"})
    ::unsetenv(v);
}

}  // namespace

#include "support/local_smtp.h"

namespace {

TEST_F(OutputStep, AnEmailRunMailsThePdfToTheLocalServerAndRemovesIt) {
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  ::setenv("KOLVANTERA_POCZTA_SERWER", "127.0.0.1", 1);
  ::setenv("KOLVANTERA_POCZTA_PORT", std::to_string(server.port()).c_str(), 1);
  ::setenv("KOLVANTERA_POCZTA_TLS", "brak", 1);
  ::setenv("KOLVANTERA_POCZTA_NADAWCA", "biuro@firma.pl", 1);
  // Ties document 1 to contractor 2; the mail's object "KONTRAHENT 2" below is found through the
  // document passed to the run.
  Run("update DOKUMENT_HANDLOWY set ID_KONTRAHENTA=2 where ID_DOKUMENTU_HANDLOWEGO=1");
  Config("s", "ZapiszObrazEDok", "Po wydruku lub wysłaniu mailem");
  kv::kelda::RAP.RODZAJ_EDOK = 4;
  GLO.EMAILADRESS = "klient@example.pl";
  kv::ADRESYDW = "kopia@example.pl";
  GLO.SUBJECT = "Faktura VAT 1/2024";
  kv::TRESCMAILA = "W załączniku faktura.";
  // A ";" of the title would end the attachment's path for the mail layer.
  kv::NAZWARAPORTUPDF = "Faktura VAT 1/2024; zaliczka";
  Mode(1, 1, 0, 1, 0);
  auto pages = Pages(2, "Faktura");
  Script script;
  const std::string file = kv::ObsluzWynikRaportu(0, pages, 1);
  // An empty log means that a successful mailing shows no message at all.
  EXPECT_TRUE(script.Log().empty()) << script.Log()[0].text;
  EXPECT_EQ(kv::BLADMAILA.get(), 0);
  EXPECT_FALSE(fs::exists(file));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  const QJsonObject& m = messages[0];
  EXPECT_EQ(m["subject"].toString().toStdString(), "Faktura VAT 1/2024");
  EXPECT_EQ(m["cc"].toString().toStdString(), "kopia@example.pl");
  EXPECT_EQ(m["object"].toString().toStdString(), "KONTRAHENT 2");
  const auto attachments = m["attachments"].toArray();
  ASSERT_EQ(attachments.size(), 1);
  // The semicolon and the space after it become an underscore each, hence the two before
  // "zaliczka".
  EXPECT_EQ(attachments[0].toObject()["name"].toString().toStdString(), "Faktura_VAT_1_2024__zaliczka.pdf");
  // The server reports attachments as base64, so the data is decoded before its first bytes are
  // compared with the PDF signature.
  const std::string pdf = QByteArray::fromBase64(attachments[0].toObject()["data"].toString().toLatin1()).toStdString();
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The trade document's rule stores the mailed image in the archive too.
  EXPECT_EQ(kv::mevadon::Entries(4, 1).size(), 1u);
  // The rule and the mail texts are emptied again, since SetUp does not touch the two globals.
  Config("s", "ZapiszObrazEDok", "");
  kv::TRESCMAILA = "";
  kv::ADRESYDW = "";
  for (const char* v : {"KOLVANTERA_POCZTA_SERWER", "KOLVANTERA_POCZTA_PORT", "KOLVANTERA_POCZTA_TLS",
                        "KOLVANTERA_POCZTA_NADAWCA"})
    ::unsetenv(v);
}

}  // namespace
