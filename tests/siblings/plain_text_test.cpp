// Plain-text reports: bands on a character grid, the collected text and where it goes.
#include <gtest/gtest.h>

#include <fstream>

#include "kelda/tables.h"
#include "support/local_smtp.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/shell/settings.h"
#include "platform/tarvix/tarvix.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv::tarvix {
namespace {

// A small band set of an invoice, 7.5 inches wide: a header with two columns of addresses, a
// position row with a long name and a rule under it, and a sum.
TextBand Header() {
  // At 100 characters one column is 7500 / 100 = 75 units, so the second address block at 3750
  // starts in column 50. The addresses stand at 450 and 460 and still share a text line: a small
  // difference in height does not split it.
  return {7500,
          {{0, 0, 7500, 200, TextAlign::Center, "FAKTURA VAT nr FV 12/2024"},
           {0, 300, 1500, 160, TextAlign::Left, "Sprzedawca:"},
           {3750, 300, 1500, 160, TextAlign::Left, "Nabywca:"},
           {0, 450, 3500, 320, TextAlign::Left, "Hurtownia Łukasz Sp. z o.o.\nul. Długa 5, 00-950 Warszawa"},
           {3750, 460, 3500, 160, TextAlign::Left, "Jan Kowalski"},
           {3750, 700, 3500, 160, TextAlign::Left, "   "}}};  // a blank text gives no line
}

// The name's field of 2250 units is 30 columns at width 100 and 42 at width 140. The name has 37
// characters, so it wraps in the first case and fits in the second. The last entry has no text;
// its final flag makes it the rule.
TextBand Position() {
  return {7500,
          {{0, 0, 300, 160, TextAlign::Right, "1"},
           {375, 0, 2250, 160, TextAlign::Left, "Młotek stalowy z trzonkiem drewnianym"},
           {2700, 0, 450, 160, TextAlign::Right, "2"},
           {3225, 0, 375, 160, TextAlign::Left, "szt."},
           {3750, 0, 900, 160, TextAlign::Right, "24,60"},
           {4725, 0, 900, 160, TextAlign::Right, "49,20"},
           {0, 170, 7500, 10, TextAlign::Left, "", true}}};
}

TextBand Sum() { return {7500, {{3000, 0, 1500, 160, TextAlign::Left, "Razem:"}, {4725, 5, 900, 160, TextAlign::Right, "49,20"}}}; }

// After the band come the line width in characters, the number of empty lines put in front, and
// whether the band is a table row, whose long texts wrap inside their own columns instead of
// running on.
TEST(TextLayout, BandsAtWidth100) {
  // The centred title leaves 100 - 25 = 75 blanks, of which 37 go in front because the half is
  // rounded down. Lines are not padded to the full width.
  const std::vector<std::string> header = {
      "",
      "                                     FAKTURA VAT nr FV 12/2024",
      "Sprzedawca:                                       Nabywca:",
      "Hurtownia Łukasz Sp. z o.o.                       Jan Kowalski",
      "ul. Długa 5, 00-950 Warszawa"};
  EXPECT_EQ(LayOutBand(Header(), 100, 1, false), header);
  // Right-aligned texts end at the right edge of their field: the quantity at (2700 + 450) / 75 =
  // 42, the price at 62, the value at 75. The rest of the name starts again in column 5, where its
  // field begins.
  const std::vector<std::string> row = {
      "   1 Młotek stalowy z trzonkiem          2 szt.          24,60        49,20",
      "     drewnianym",
      std::string(100, '-')};
  EXPECT_EQ(LayOutBand(Position(), 100, 0, true), row);
  // free text keeps the name whole and moves what follows to the right
  EXPECT_EQ(LayOutBand(Position(), 100, 0, false)[0],
            "   1 Młotek stalowy z trzonkiem drewnianym 2 szt.        24,60        49,20");
  EXPECT_EQ(LayOutBand(Sum(), 100, 2, true),
            (std::vector<std::string>{"", "", "                                        Razem:                        49,20"}));
}

TEST(TextLayout, BandsAtWidth140) {
  const std::vector<std::string> header = {
      "                                                         FAKTURA VAT nr FV 12/2024",
      "Sprzedawca:                                                           Nabywca:",
      "Hurtownia Łukasz Sp. z o.o.                                           Jan Kowalski",
      "ul. Długa 5, 00-950 Warszawa"};
  EXPECT_EQ(LayOutBand(Header(), 140, 0, false), header);
  // Edges between two columns go to the nearest one: 300 units are 5.6 columns here, so the "1"
  // ends at column 6, and the quantity's edge at 58.8 becomes 59.
  const std::vector<std::string> row = {
      "     1 Młotek stalowy z trzonkiem drewnianym              2 szt.                  24,60             49,20",
      std::string(140, '-')};
  EXPECT_EQ(LayOutBand(Position(), 140, 0, true), row);
}

TEST(TextLayout, EdgeCases) {
  // no visible text: only the empty lines asked for
  EXPECT_EQ(LayOutBand({7500, {{0, 0, 100, 100, TextAlign::Left, " "}}}, 100, 1, false), (std::vector<std::string>{""}));
  // With neither texts nor requested empty lines the result is an empty list, not a list holding
  // one empty line.
  EXPECT_TRUE(LayOutBand({7500, {}}, 100, 0, false).empty());
  // a text passing the right edge is moved left when there is room, else continued below
  EXPECT_EQ(LayOutBand({1000, {{900, 0, 100, 160, TextAlign::Left, "abcdef"}}}, 10, 0, false),
            (std::vector<std::string>{"    abcdef"}));
  // The second text has 9 characters. Even moved back to column 3, behind "ab" and a blank, it
  // would end at 12 of 10 columns, so it stays in column 5 and is cut after the 5 characters that
  // fit.
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 200, 160, TextAlign::Left, "ab"}, {500, 0, 500, 160, TextAlign::Left, "cdefghijk"}}},
                       10, 0, false),
            (std::vector<std::string>{"ab   cdefg", "     hijk"}));
  // what goes on to the next line is broken at a blank, not inside a word
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 1000, 160, TextAlign::Left, "Sąd Rejonowy Poznań"}}}, 10, 0, false),
            (std::vector<std::string>{"Sąd", "Rejonowy", "Poznań"}));
  // "KRS:" fills columns 0 to 3 and the number's field begins at 4, so the number is pushed to 5
  // to keep a blank between them. The next line has no label beside it, goes back to column 4 and
  // has room for the 6 characters of "12 345".
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 300, 160, TextAlign::Left, "KRS:"}, {400, 0, 600, 160, TextAlign::Left, "0000 12 345"}}},
                       10, 0, false),
            (std::vector<std::string>{"KRS: 0000", "    12 345"}));
  // in a table row a word longer than its column is cut into pieces, never lost
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 400, 160, TextAlign::Left, "1234567"}, {500, 0, 500, 160, TextAlign::Right, "x"}}}, 10,
                       0, true),
            (std::vector<std::string>{"1234     x", "567"}));
  // overlapping columns never overwrite each other
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 600, 160, TextAlign::Left, "aaaaaa"}, {300, 0, 600, 160, TextAlign::Left, "bb"}}}, 10,
                       0, true),
            (std::vector<std::string>{"aaaaaa bb"}));
  // without a band width the widest text's right edge is the band's width
  EXPECT_EQ(LayOutBand({0, {{500, 0, 500, 160, TextAlign::Right, "ż"}}}, 10, 0, false), (std::vector<std::string>{"         ż"}));
  // centred and right-aligned texts lose their own padding
  EXPECT_EQ(LayOutBand({1000, {{0, 0, 1000, 160, TextAlign::Center, "  ab  "}}}, 10, 0, false),
            (std::vector<std::string>{"    ab"}));
}

TEST(TextLayout, WrapInsideAColumn) {
  EXPECT_EQ(WrapText("Młotek stalowy z trzonkiem", 10), (std::vector<std::string>{"Młotek", "stalowy z", "trzonkiem"}));
  // A column without width gives no lines at all, so a caller can't count on getting at least one.
  EXPECT_EQ(WrapText("abc", 0), (std::vector<std::string>{}));
}

// Runs the whole path of a text report: bands are laid out into one collection shared by the
// process, and DRUKUJRAPORTTXT sends that collection to a printer, a file or a mail. The
// collection, the raw printer function and the chosen device outlive a test, so set-up starts the
// collection anew and tear-down resets the other two.
class PlainTextRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must come before SetSetting, which writes to the file named here.
    env_.set("KOLVANTERA_INI", dir_.file("k.ini").string());
    // The environment wins over the settings file, so a variable left over from the shell would
    // hide the values these tests write.
    for (const char* v : {"KOLVANTERA_TEKST_STRONA_KODOWA", "KOLVANTERA_TEKST_KATALOG", "KOLVANTERA_TEKST_STEROWANIE"})
      env_.unset(v);
    ASSERT_TRUE(shell::SetSetting("tekst", "katalog", dir_.path().string()));
    // The function gets the finished bytes of a job and answers true when it is accepted. It
    // captures this, so it must not stay installed after the fixture is gone.
    SetRawPrinter([this](const std::string& device, const std::string& title, const std::string& bytes, std::string&) {
      printed_.push_back({device, title, bytes});
      return true;
    });
    EXPECT_EQ(INICJUJRAPORTTXT(), 0);
    // The header gives 5 lines, the row 3, the separator 1 and the sum 3, empty ones included: 12
    // in all. The change from 140 to 100 characters is needed by the printing test, which looks
    // for a change of pitch.
    AddBand(Header(), 140, 1);
    AddBand(Position(), 100, 0, 1);
    LINIARAPORTUTXT();
    AddBand(Sum(), 100, 2, 1);
  }
  // GoogleTest also calls this after a failed ASSERT in the test body, so the captured pointer is
  // dropped in that case too.
  void TearDown() override {
    SetRawPrinter({});
    report::CurrentPrinter().device.clear();
  }
  struct Printed {
    std::string device, title, bytes;
  };
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
  std::vector<Printed> printed_;
};

TEST_F(PlainTextRun, CollectsBandsAndSeparators) {
  const auto& lines = CollectedText();
  ASSERT_EQ(lines.size(), 12u);
  // A collected line keeps the width of its own band, so one report can mix widths.
  EXPECT_EQ(lines[0].width, 140);
  EXPECT_EQ(lines[5].width, 100);
  EXPECT_EQ(lines[8].text, std::string(100, '-'));  // the separator takes the last band's width
  EXPECT_EQ(CollectedPlainText().substr(0, 1), "\n");
  INICJUJRAPORTTXT();
  EXPECT_TRUE(CollectedText().empty());
  LINIARAPORTUTXT();
  EXPECT_EQ(CollectedText()[0].text, std::string(100, '-'));
}

TEST_F(PlainTextRun, PrintsRawTextInThePrintersCodePage) {
  report::CurrentPrinter().device = "Epson-LX350";
  ASSERT_EQ(DRUKUJRAPORTTXT("Faktura FV 12/2024  ", kTextPrint, "jan@odbiorca.pl"), 1) << LastTextError();
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].device, "Epson-LX350");
  EXPECT_EQ(printed_[0].title, "Faktura FV 12/2024");
  // This refers into the first element of printed_. The next job's push_back may move the
  // elements, so b must not be used after the second print below.
  const std::string& b = printed_[0].bytes;
  // ESC @ resets an ESC/P printer, so the pitch left by an earlier job does not carry over.
  EXPECT_EQ(b.substr(0, 2), "\x1b@");
  // ESC P sets 10 characters per inch and SI condenses them to about 17, which brings 140
  // characters to a little over 8 inches.
  EXPECT_EQ(b.substr(2, 4), "\x1bP\x0f\r");  // condensed for the 140-character header, its empty first line
  // DC2 ends condensed print. A hex escape in a literal goes on as long as hex digits follow; it
  // stops here because "o" is none, but a text going on with a letter from a to f would need a
  // split literal.
  EXPECT_NE(b.find("\x1bM\x12   1 M\x88otek"), std::string::npos);  // back to 12 per inch; "ł" in CP852
  EXPECT_NE(b.find("Hurtownia \x9Dukasz"), std::string::npos);     // "Ł"
  EXPECT_EQ(b.back(), '\x0c');
  std::size_t lf = 0, crlf = 0;
  // Counts the line feeds and those with a carriage return in front; both must equal the 12
  // collected lines. The test i > 0 keeps b[i - 1] inside the string.
  for (std::size_t i = 0; i < b.size(); ++i)
    if (b[i] == '\n') ++lf, crlf += i > 0 && b[i - 1] == '\r';
  EXPECT_EQ(lf, 12u);
  EXPECT_EQ(crlf, lf);

  ASSERT_TRUE(shell::SetSetting("tekst", "sterowanie", "brak"));
  ASSERT_TRUE(shell::SetSetting("tekst", "strona_kodowa", "Windows-1250"));
  // The same collection is printed again, so printing does not use it up. Without control codes
  // the job begins with the header's empty line, hence "\r\n" at the very start.
  ASSERT_EQ(DRUKUJRAPORTTXT("Faktura", kTextPrint), 1);
  const std::string& bare = printed_[1].bytes;
  EXPECT_EQ(bare.substr(0, 2), "\r\n");
  EXPECT_EQ(bare.find('\x1b'), std::string::npos);
  EXPECT_NE(bare.find("Hurtownia \xA3ukasz"), std::string::npos);
}

TEST_F(PlainTextRun, FilesAreNeverOverwritten) {
  ASSERT_EQ(DRUKUJRAPORTTXT("Faktura FV 12/2024", kTextFile), 1) << LastTextError();
  // A copy is needed, since the second run below changes what LastTextFile gives.
  const auto first = LastTextFile();
  EXPECT_EQ(first, dir_.file("Faktura FV 12_2024.txt"));
  const std::string bytes = kvtest::ReadFile(first);
  EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
  // A file uses the same code page as the printer, CP852 unless set otherwise, but carries no
  // escape codes.
  EXPECT_NE(bytes.find("Hurtownia \x9Dukasz Sp. z o.o."), std::string::npos);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  ASSERT_EQ(DRUKUJRAPORTTXT("Faktura FV 12/2024", kTextFile), 1);
  EXPECT_EQ(LastTextFile(), dir_.file("Faktura FV 12_2024 (2).txt"));
  EXPECT_EQ(kvtest::ReadFile(first), bytes);
  EXPECT_TRUE(printed_.empty());
}

TEST_F(PlainTextRun, MailsTheTextAsAnAttachment) {
  // a file of the title's name already in the temporary folder changes neither the attachment's name nor that file
  const auto stray = std::filesystem::temp_directory_path() / "Zestawienie sprzedaży.txt";
  // Remembers whether the test made the file itself. One that was there before is neither
  // overwritten here nor removed at the end.
  const bool strayWritten = !std::filesystem::exists(stray);
  if (strayWritten) {
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the mail is made.
    std::ofstream(stray) << "cudzy plik";
  }
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  for (auto [k, v] : std::vector<std::pair<const char*, std::string>>{
           {"serwer", "127.0.0.1"}, {"port", std::to_string(server.port())}, {"tls", "brak"}, {"nadawca", "biuro@firma.pl"}})
    ASSERT_TRUE(shell::SetSetting("poczta", k, v));
  // A variable left set would win over the settings just written and could lead the mail away from
  // the local server.
  for (const char* key : {"SERWER", "PORT", "TLS", "NADAWCA", "UZYTKOWNIK"}) env_.unset(std::string("KOLVANTERA_POCZTA_") + key);
  ASSERT_EQ(DRUKUJRAPORTTXT("Zestawienie sprzedaży", kTextMail, "jan@odbiorca.pl"), 1) << LastTextError();
  auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["subject"].toString().toStdString(), "Zestawienie sprzedaży");
  auto a = messages[0]["attachments"].toArray().at(0).toObject();
  EXPECT_EQ(a["name"].toString().toStdString(), "Zestawienie sprzedaży.txt");
  // The attachment is held as base64 of CP852 bytes, so it takes two decodings before it can be
  // compared with a UTF-8 literal.
  const std::string text = QByteArray::fromBase64(a["data"].toString().toLatin1()).toStdString();
  EXPECT_NE(DecodeText(text, CodePage::Cp852).find("\r\nHurtownia Łukasz Sp. z o.o."), std::string::npos);
  // the stray file of the title's name is left as it was
  if (strayWritten) {
    EXPECT_EQ(kvtest::ReadFile(stray.string()), "cudzy plik");
    std::filesystem::remove(stray);
  }

  EXPECT_EQ(DRUKUJRAPORTTXT("x", kTextMail, ""), 0);
  EXPECT_NE(LastTextError().find("Nie podano adresu"), std::string::npos);
  EXPECT_EQ(DRUKUJRAPORTTXT("x", kTextMail, "odrzuc@odbiorca.pl"), 0);
  EXPECT_NE(LastTextError().find("odrzuc@odbiorca.pl"), std::string::npos);
}

TEST_F(PlainTextRun, RefusalsSayWhy) {
  // Replaces the recording function of set-up. The text it puts into error must come back
  // unchanged from LastTextError.
  SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string& error) {
    error = "Drukarka „X” nie przyjęła wydruku.";
    return false;
  });
  EXPECT_EQ(DRUKUJRAPORTTXT("a", kTextPrint), 0);
  EXPECT_EQ(LastTextError(), "Drukarka „X” nie przyjęła wydruku.");
  // Without a mode the call is refused; no way of output is assumed.
  EXPECT_EQ(DRUKUJRAPORTTXT("a", std::nullopt), 0);
  EXPECT_NE(LastTextError().find("Nieznany sposób"), std::string::npos);
  ASSERT_TRUE(shell::SetSetting("tekst", "katalog", dir_.file("nie-ma").string()));
  EXPECT_EQ(DRUKUJRAPORTTXT("a", kTextFile), 0);
  EXPECT_NE(LastTextError().find("nie istnieje"), std::string::npos);
  // The missing folder is still set, yet the message is about the empty text: that check comes
  // before the one for the folder.
  INICJUJRAPORTTXT();
  EXPECT_EQ(DRUKUJRAPORTTXT("a", kTextFile), 0);
  EXPECT_EQ(LastTextError(), "Brak tekstu do wydruku.");
}

TEST(TextFiles, SafeNames) {
  struct Case {
    const char* subject;
    const char* name;
  };
  // In "../../etc/passwd" the slashes become underscores, giving ".._.._etc_passwd", and the
  // leading dots are dropped. Where blanks and dots are all there is, as in "  ...  ", the name
  // falls back to "raport".
  for (const Case& c : std::vector<Case>{{"Faktura 1/2024", "Faktura 1_2024"},
                                         {"../../etc/passwd", "_.._etc_passwd"},
                                         {"C:\\Windows\\x", "C__Windows_x"},
                                         {"a\r\nb\tc", "a__b_c"},
                                         {"  ...  ", "raport"},
                                         {"", "raport"},
                                         {"Zestawienie: <żółć>?*|\"", "Zestawienie_ _żółć_____"}})
    EXPECT_EQ(SafeFileName(c.subject), c.name) << c.subject;
  std::string many;
  for (int i = 0; i < 300; ++i) many += "ł";
  // The limit counts characters, not bytes: 100 of these letters take 200 bytes in UTF-8.
  EXPECT_EQ(utf8::Length(SafeFileName(many)), 100u);
}

}  // namespace
}  // namespace kv::tarvix

namespace kv::tarvix {
namespace {

// A report printed in plain-text mode: each band is announced before it prints, with the values it
// is about to print.
const char* kInvoice = R"(report FV$REPORT "Faktura" paper=A4 at=(500,1000,7500,9000)
  detail NAGLOWEK height=700
    text TYTUL "FAKTURA VAT" at=(0,0,7500,200) align=center
    string NUMER at=(0,250,7500,160) align=center
    text "Nabywca:" at=(0,450,1500,160)
    string NABYWCA at=(1500,450,6000,160)
    text UKRYTY "tego nie widać" at=(0,600,3000,100)
  detail POZYCJA height=200
    string LP at=(0,0,300,160) picture=@n3 align=right
    string NAZWA at=(375,0,2250,160)
    string WARTOSC at=(4725,0,900,160) picture=@n-10_`2 align=right
    box RAMKA at=(0,0,7500,190)
    line PION at=(360,0,0,190)
  detail RAZEM height=200
    line KRESKA at=(4725,0,900,0)
    text "Razem:" at=(3000,20,1500,160)
    string SUMA at=(4725,20,900,160) picture=@n-10_`2 align=right
)";

TEST(PlainTextReport, BandsOfARunningReport) {
  report::Report rep(report::ReportLayout::Parse(kInvoice, "test.kvl"));
  ASSERT_TRUE(rep.ok()) << rep.error();
  int lp = 0;
  std::string nazwa;
  Decimal wartosc, suma;
  rep.set("NUMER", "FV 12/2024");
  rep.set("NABYWCA", "Jan Kowalski, Łódź");
  // bind ties a control to the variable itself, so the loop below only changes the variables. set
  // hands over a value once.
  rep.bind("LP", lp);
  rep.bind("NAZWA", nazwa);
  rep.bind("WARTOSC", wartosc);
  rep.bind("SUMA", suma);
  report::PageQueue pages;
  ASSERT_TRUE(rep.open());
  rep.setPreview(pages);
  // A hidden control must stay out of the collected text too; shown, it would add a line under the
  // buyer's name.
  rep.control("UKRYTY").hide();

  INICJUJRAPORTTXT();
  ANALIZUJRAPORTTXT("NAGLOWEK", 140, 7500, 1);
  rep.print("NAGLOWEK");
  const std::vector<std::pair<std::string, const char*>> rows = {{"Młotek", "24.60"}, {"Gwoździe 100 szt.", "1234.5"}};
  for (const auto& [name, value] : rows) {
    ++lp;
    nazwa = name;
    wartosc = *Decimal::Parse(value);
    suma += wartosc;
    // A band can be given by number as well as by name. The values are read during this call, so
    // it must follow the assignments above. The last argument marks a table row, as in AddBand.
    ANALIZUJRAPORTTXT(rep.band("POZYCJA").number(), 100, 7500, 0, 1);
    rep.print("POZYCJA");
  }
  // A band width of 0 stands for the report's own 7500 units, which puts "Razem:" at 3000 / 75 =
  // column 40. Measured by the band's right edge of 5625 it would start in column 53.
  ANALIZUJRAPORTTXT("RAZEM", 100, 0, 2);
  rep.print("RAZEM");
  ANALIZUJRAPORTTXT("NIEMA", 100, 7500, 5);  // a band the report does not have adds nothing
  rep.endPage();
  rep.close();
  ANALIZUJRAPORTTXT("RAZEM", 100, 7500, 0);  // no report is open any more

  std::vector<std::string> text;
  for (const auto& l : CollectedText()) text.push_back(l.text);
  // The box and the vertical line of the rows leave no trace in the text, while the horizontal
  // KRESKA becomes 900 / 75 = 12 dashes from column 63. The sum is 24.60 + 1234.50 = 1259.10.
  const std::vector<std::string> expected = {
      "",
      std::string(64, ' ') + "FAKTURA VAT",
      std::string(65, ' ') + "FV 12/2024",
      "Nabywca:" + std::string(20, ' ') + "Jan Kowalski, Łódź",
      "   1 Młotek" + std::string(59, ' ') + "24,60",
      "   2 Gwoździe 100 szt." + std::string(45, ' ') + "1 234,50",
      "",
      "",
      std::string(63, ' ') + "------------",
      std::string(40, ' ') + "Razem:" + std::string(21, ' ') + "1 259,10"};
  // Comparing the whole list also shows that the unknown band did not even add the 5 empty lines
  // asked for with it.
  EXPECT_EQ(text, expected);
  EXPECT_EQ(CollectedText()[1].width, 140);
  EXPECT_EQ(CollectedText()[4].width, 100);
  EXPECT_EQ(pages.size(), 1u);  // the graphic pages are made as well
}

}  // namespace
}  // namespace kv::tarvix


namespace kv::tarvix {
namespace {

// Opens the viewer on a small collected report. The window title and the name of a saved file come
// from the global SUBJECT, which tear-down clears for the tests that follow.
class TextViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("KOLVANTERA_INI", dir_.file("k.ini").string());
    env_.unset("KOLVANTERA_TEKST_KATALOG");
    ASSERT_TRUE(shell::SetSetting("tekst", "katalog", dir_.path().string()));
    kelda::GLO.SUBJECT = "Rejestr VAT 06/2024";
    INICJUJRAPORTTXT();
    AddBand(Header(), 100, 0);
  }
  void TearDown() override { kelda::GLO.SUBJECT = ""; }
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};

TEST_F(TextViewer, PrintFromTheViewer) {
  automation::Script script;
  std::string shown, title;
  // The steps are laid down before the window opens, because VIEWRAPORTTXT returns only when the
  // window is done. Text and title are copied out while it is still there.
  script.OnWindow("VIEWRAPORTTXT").Inspect([&](runtime::Window& w) {
    shown = w["?TEKST"].Text();
    title = w.Title();
  }).Press("?DRUKUJ");
  std::uint8_t mode = 0;
  EXPECT_EQ(VIEWRAPORTTXT(mode), 1);
  EXPECT_EQ(mode, kTextPrint);
  EXPECT_EQ(shown, CollectedPlainText());
  EXPECT_NE(shown.find("FAKTURA VAT nr FV 12/2024"), std::string::npos);
  EXPECT_EQ(title, "Wydruk tekstowy – Rejestr VAT 06/2024");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(TextViewer, ClosingAnswersWhetherAnythingCameOfIt) {
  automation::Script script;
  std::uint8_t mode = 0;
  script.OnWindow("VIEWRAPORTTXT").Press("?ZAMKNIJ");
  EXPECT_EQ(VIEWRAPORTTXT(mode), 2);
  script.OnWindow("VIEWRAPORTTXT").Close();
  EXPECT_EQ(VIEWRAPORTTXT(mode), 2);
  EXPECT_EQ(mode, 0);
  // Saving is done inside the viewer, so mode stays 0 and the result 1 alone tells the caller that
  // something came of it. Leaving by the button or by closing the window gives 2 when nothing was
  // saved.
  script.OnWindow("VIEWRAPORTTXT").Press("?ZAPISZ").Press("?ZAMKNIJ");
  EXPECT_EQ(VIEWRAPORTTXT(mode), 1);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(LastTextFile(), dir_.file("Rejestr VAT 06_2024.txt"));
  EXPECT_TRUE(std::filesystem::exists(LastTextFile()));
  auto log = script.Log();
  bool told = false;
  for (const auto& s : log) told = told || s.text.find("Zapisano tekst raportu w pliku") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_TRUE(script.Failures().empty());
}

TEST(PrinterList, ProductDefaultFirst) {
  automation::Script script;
  std::vector<std::string> first;
  script.OnWindow("DRUKARKA_BRW").Inspect([&](runtime::Window& w) {
    for (const auto& c : w["?LIST"].Rows().at(0).cells) first.push_back(c.text);
  }).Pick("?LIST", "<Drukarka domyślna>");
  kelda::GLO.DRUKARKA = "Biuro-HP";
  // An old name is put in so that the pick can be seen to replace it.
  kelda::DRU.NAZWA = "poprzednia";
  kelda::GLOBALREQUEST = 4;
  EXPECT_EQ(DRUKARKA_BRW(), 1);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(kelda::DRU.NAZWA.str(), "<Drukarka domyślna>");
  EXPECT_EQ(kelda::DRU.DOMYSLNA, 1);
  EXPECT_EQ(first, (std::vector<std::string>{"<Drukarka domyślna>", "Biuro-HP"}));
  script.OnWindow("DRUKARKA_BRW").Press("?CLOSE");
  // The second run is left without a pick: it answers 2 and the record keeps the name chosen in
  // the first.
  kelda::GLOBALREQUEST = 4;
  EXPECT_EQ(DRUKARKA_BRW(), 2);
  EXPECT_EQ(kelda::DRU.NAZWA.str(), "<Drukarka domyślna>");
  kelda::GLO.DRUKARKA = "";
  EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace kv::tarvix
