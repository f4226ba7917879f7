// The spreadsheet writer: workbooks read back by an independent reader (python3-xlrd and a small
// reader of the records it leaves out), the compound file at its three sizes, the string table
// across CONTINUE records, the date numbers, the arguments it refuses, and a file it cannot write.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/xlswrite/excelwrite.h"
#include "support/temp_dir.h"
#include "support/xls_read.h"

namespace {

using kv::xlswrite::EXCELWRITE;
namespace fs = std::filesystem;

// The calls of the designer's export, in its order, over a few cells.
void WriteSample(EXCELWRITE& x, const fs::path& file) {
  // Construct comes first, then CreateXLSFile; before the file is created WriteValue refuses, as
  // RefusesWhatTheSheetCannotHold shows.
  x.Construct();
  ASSERT_TRUE(x.CreateXLSFile(file.string())) << x.Error();
  x.PrintGridLines(0);
  // Codes 38 to 41 are the four margins, read back as left, right, top and bottom; 37 is refused.
  EXPECT_TRUE(x.SetMargin(40, 1.5));
  EXPECT_TRUE(x.SetMargin(38, 1.5));
  EXPECT_TRUE(x.SetMargin(39, 1.5));
  EXPECT_TRUE(x.SetMargin(41, 1.5));
  EXPECT_TRUE(x.InsertPageBreak(10));
  EXPECT_TRUE(x.InsertPageBreak(20));
  EXPECT_TRUE(x.SetDefaultRowHeight(14));
  // The order of the calls counts, since a cell refers to its font by position. As read back,
  // style 1 is bold, 5 bold and underlined, 3 bold and italic. There is room for four fonts.
  EXPECT_TRUE(x.SetFont("MS Sans Serif", 10, 0));
  EXPECT_TRUE(x.SetFont("MS Sans Serif", 10, 1));
  EXPECT_TRUE(x.SetFont("MS Sans Serif", 10, 5));
  EXPECT_TRUE(x.SetFont("MS Sans Serif", 16, 3));
  x.SetHeader("Arkusz eksportu");
  x.WriteFormats();
  // The column comes before the row: 2, 1 is the second cell of the first row. The third argument
  // sets the alignment, 1 for left and 3 for right, and the last one the number format.
  EXPECT_TRUE(x.WriteValue(6, 64, 1, 0, 1, 1, "Nazwa artykułu", 1));
  EXPECT_TRUE(x.WriteValue(6, 64, 1, 0, 2, 1, "Wartość netto", 1));
  EXPECT_TRUE(x.WriteValue(6, 64, 1, 0, 3, 1, "Data", 1));
  EXPECT_TRUE(x.WriteValue(2, 0, 1, 0, 1, 2, "Żarówka LED „ciepła” – źródło światła", 1));
  // The format changes only the display: the cell shows two decimals, yet 1234.5678 is stored and
  // read back in full.
  EXPECT_TRUE(x.WriteValue(1, 0, 3, 0, 2, 2, 1234.5678, 3));
  // A date is stored as a plain number; format 13, dd.mm.yyyy, is what makes the reader report a
  // date.
  EXPECT_TRUE(x.WriteValue(1, 0, 3, 0, 3, 2, x.ExcelDate(kv::DateToDay(2024, 3, 15), 0), 13));
  // An empty text is still a cell, with kind "text" and its alignment, unlike the cell at row 3,
  // column 1, which is not written and reads as "empty".
  EXPECT_TRUE(x.WriteValue(2, 0, 3, 0, 3, 3, "", 1));
  EXPECT_TRUE(x.WriteValue(1, 0, 3, 0, 2, 3, -7, 1));
  x.SetFooter("Wykonano z programu Orvane dla Windows.");
  x.ProtectSpreadsheet(0);
}

TEST(ExcelWrite, AWorkbookReadsBackAsWritten) {
  kvtest::TempDir dir;
  const fs::path file = dir.file("eksport.xls");
  EXCELWRITE x;
  WriteSample(x, file);
  // The workbook reaches its target only here, so the reader must not be called earlier.
  ASSERT_TRUE(x.CloseXLSFile()) << x.Error();

  const kvtest::XlsWorkbook w = kvtest::ReadXls(file);
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.json["sheets"].toArray()[0].toString().toStdString(), "Arkusz1");
  // Mode 0 is the 1900 date system, the one ExcelDate counts in.
  EXPECT_EQ(w.json["datemode"].toInt(), 0);
  EXPECT_EQ(w.json["nrows"].toInt(), 3);
  EXPECT_EQ(w.json["ncols"].toInt(), 3);

  // kind, text, bold, alignment, format of each cell
  struct Case {
    // Row and column count from 1, as in WriteValue, but here the row comes first.
    int row, column;
    const char *kind, *text;
    bool bold;
    const char *align, *format;
  } cases[] = {
      {1, 1, "text", "Nazwa artykułu", true, "left", "General"},
      {1, 2, "text", "Wartość netto", true, "left", "General"},
      {2, 1, "text", "Żarówka LED „ciepła” – źródło światła", false, "left", "General"},
      {2, 2, "number", "1234.5678", false, "right", "0.00"},
      {2, 3, "date", "2024-03-15", false, "right", "dd.mm.yyyy"},
      {3, 2, "number", "-7", false, "right", "General"},
      {3, 3, "text", "", false, "right", "General"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    const QJsonObject cell = w.Cell(c.row, c.column);
    EXPECT_EQ(cell["t"].toString().toStdString(), c.kind);
    EXPECT_EQ(w.Text(c.row, c.column), c.text);
    EXPECT_EQ(cell["bold"].toBool(), c.bold);
    EXPECT_EQ(cell["align"].toString().toStdString(), c.align);
    EXPECT_EQ(cell["format"].toString().toStdString(), c.format);
  }
  EXPECT_EQ(w.Cell(3, 1)["t"].toString().toStdString(), "empty");

  // The four fonts as set, in their order; the captions' font is the second.
  const QJsonArray fonts = w.json["fonts"].toArray();
  // Stops the test on a wrong count, because the loop below indexes four fonts.
  ASSERT_EQ(fonts.size(), 4);
  const struct {
    double size;
    bool bold, italic;
    int underline;
  } expected[] = {{10, false, false, 0}, {10, true, false, 0}, {10, true, false, 1}, {16, true, true, 0}};
  for (int i = 0; i < 4; ++i) {
    const QJsonObject f = fonts[i].toObject();
    EXPECT_EQ(f["name"].toString().toStdString(), "MS Sans Serif");
    EXPECT_EQ(f["size"].toDouble(), expected[i].size);
    EXPECT_EQ(f["bold"].toBool(), expected[i].bold);
    EXPECT_EQ(f["italic"].toBool(), expected[i].italic);
    EXPECT_EQ(f["underline"].toInt(), expected[i].underline);
    EXPECT_EQ(f["charset"].toInt(), 238);
  }
  // The index counts from 0, so 1 is the second SetFont call.
  EXPECT_EQ(w.Cell(1, 1)["font"].toInt(), 1);

  // The print settings.
  EXPECT_EQ(w.json["page_breaks"].toArray(), (QJsonArray{10, 20}));
  // The file keeps row heights in twentieths of a point: 14 x 20 = 280.
  EXPECT_EQ(w.json["default_row_height"].toInt(), 280);
  const QJsonObject r = w.Records();
  EXPECT_EQ(r["header"].toString().toStdString(), "Arkusz eksportu");
  EXPECT_EQ(r["footer"].toString().toStdString(), "Wykonano z programu Orvane dla Windows.");
  for (const char* m : {"left", "right", "top", "bottom"}) EXPECT_EQ(r["margins"].toObject()[m].toDouble(), 1.5) << m;
  EXPECT_EQ(r["print_grid"].toInt(), 0);
  // Protection that is off leaves no record at all, whereas grid lines that are off are read back
  // as 0.
  EXPECT_FALSE(r.contains("protect"));
  EXPECT_EQ(r["setup"].toObject()["paper"].toInt(), 9);
}

// The counterpart of the sample: the same two switches set to 1 must both be found in the file.
TEST(ExcelWrite, GridLinesAndProtectionWhenAskedFor) {
  kvtest::TempDir dir;
  EXCELWRITE x;
  x.Construct();
  ASSERT_TRUE(x.CreateXLSFile(dir.file("a.xls").string()));
  x.PrintGridLines(1);
  x.ProtectSpreadsheet(1);
  EXPECT_TRUE(x.SetColumnWidth(1, 2, 30));
  EXPECT_TRUE(x.SetRowHeight(2, 30));
  // Column 1, row 2, so it is read back as Text(2, 1), and the first row stays empty.
  EXPECT_TRUE(x.WriteValue(2, 0, 0, 64, 1, 2, "edytowalna", 1));
  ASSERT_TRUE(x.CloseXLSFile()) << x.Error();
  const kvtest::XlsWorkbook w = kvtest::ReadXls(dir.file("a.xls"));
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.Records()["print_grid"].toInt(), 1);
  EXPECT_EQ(w.Records()["protect"].toInt(), 1);
  EXPECT_EQ(w.Text(2, 1), "edytowalna");
  EXPECT_EQ(w.Cell(1, 1)["t"].toString().toStdString(), "empty");
}

// Distinct texts longer than one record, wide and narrow, go into the string table over CONTINUE
// records; a text split between two records reads back whole.
TEST(ExcelWrite, SharedStringsAcrossContinueRecords) {
  kvtest::TempDir dir;
  EXCELWRITE x;
  x.Construct();
  ASSERT_TRUE(x.CreateXLSFile(dir.file("s.xls").string()));
  std::vector<std::string> texts;
  // Odd numbers give wide texts with Polish letters, even ones narrow texts. The number in front
  // keeps them distinct, and the length grows by 37 bytes each time, from 2000 to at least 3443,
  // so the record ends fall at different places within the texts.
  for (int i = 0; i < 40; ++i) {
    std::string t = std::to_string(i) + (i % 2 ? " zażółć gęślą jaźń " : " plain latin text ");
    while (t.size() < 2000 + static_cast<std::size_t>(i) * 37) t += i % 2 ? "ąęłńóśźż " : "abcdefgh ";
    // Longer than the 8,224 bytes of a record, so this text has to be split wherever it starts.
    if (i == 7) t = std::string(9000, 'x');  // longer than a record
    texts.push_back(t);
  }
  texts.push_back("");
  // The emoji takes two UTF-16 units, so the length in units differs from the number of
  // characters.
  texts.push_back("emoji 😀 poza podstawową płaszczyzną");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(x.WriteValue(2, 0, 1, 0, 1, static_cast<std::uint32_t>(i + 1), texts[i], 1));
    // One text in every row of the second column: repeated use must lead back to the same string.
    ASSERT_TRUE(x.WriteValue(2, 0, 1, 0, 2, static_cast<std::uint32_t>(i + 1), texts[0], 1));  // used again
  }
  ASSERT_TRUE(x.CloseXLSFile()) << x.Error();
  const kvtest::XlsWorkbook w = kvtest::ReadXls(dir.file("s.xls"));
  ASSERT_TRUE(w.ok()) << w.error;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(w.Text(static_cast<int>(i + 1), 1), texts[i]) << i;
    EXPECT_EQ(w.Text(static_cast<int>(i + 1), 2), texts[0]) << i;
  }
  // 8,224 bytes is the most data a record of this format may hold.
  EXPECT_LE(w.Records()["max_record"].toInt(), 8224);
  // The narrow texts and the 9,000 letters alone come to over 63,000 bytes, nearly eight full
  // records.
  EXPECT_GT(w.Records()["continue_records"].toInt(), 5);
}

// The compound file: a workbook under 4,096 bytes goes into the mini stream, a larger one into
// sectors of its own, one of more than 109 allocation sectors (about 7 MB) lists the further ones.
TEST(ExcelWrite, CompoundFileOfEverySize) {
  // The length is in bytes and each "ł" takes two, so 8000 bytes are about 4,000 characters,
  // stored as some 8,000 bytes of UTF-16. A thousand such texts make about 8 MB.
  const struct {
    const char* name;
    int texts;
    std::size_t length;
  } cases[] = {{"mini", 1, 10}, {"sectors", 40, 300}, {"long allocation list", 1000, 8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kvtest::TempDir dir;
    const fs::path file = dir.file("c.xls");
    EXCELWRITE x;
    x.Construct();
    ASSERT_TRUE(x.CreateXLSFile(file.string()));
    for (int i = 0; i < c.texts; ++i) {
      std::string t = "wiersz " + std::to_string(i) + " ";
      while (t.size() < c.length) t += "ł";
      ASSERT_TRUE(x.WriteValue(2, 0, 1, 0, 1, static_cast<std::uint32_t>(i + 1), t, 1));
      // Multiples of 1.25 are exact in binary, so the number read back can be compared without a
      // tolerance.
      ASSERT_TRUE(x.WriteValue(1, 0, 3, 0, 2, static_cast<std::uint32_t>(i + 1), i * 1.25, 1));
    }
    ASSERT_TRUE(x.CloseXLSFile()) << x.Error();
    const auto size = fs::file_size(file);
    // A compound file consists of whole 512-byte sectors, its header included.
    EXPECT_EQ(size % 512, 0u);
    const kvtest::XlsWorkbook w = kvtest::ReadXls(file);
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.json["nrows"].toInt(), c.texts);
    const int last = c.texts;
    // Only the start is compared, since padding follows it. Row 40 holds number 39: "wiersz " is 7
    // characters and "39" two, so 9 are taken.
    EXPECT_EQ(w.Text(last, 1).substr(0, 7 + std::to_string(last - 1).size()), "wiersz " + std::to_string(last - 1));
    EXPECT_EQ(w.Cell(last, 2)["v"].toDouble(), (last - 1) * 1.25);
    if (std::string(c.name) == "mini") {
      EXPECT_LT(size, 8192u);
    }
    if (std::string(c.name) == "long allocation list") {
      // An allocation sector lists 128 sectors of 512 bytes, so 109 of them cover 7,143,424 bytes;
      // a file above 7 MiB needs more than the header can list.
      EXPECT_GT(size, 7u * 1024 * 1024);
    }
  }
}

// The 1900 system counts a 29 February 1900 that never was: 28 February is 59, 1 March is 61, and
// no real day has 60. The time is a fraction of the day, so noon adds 0.5. The conversion needs
// neither Construct nor a file.
TEST(ExcelWrite, DateNumbersOfTheNineteenHundredSystem) {
  EXCELWRITE x;
  const struct {
    int year, month, day;
    kv::TimeNumber time;
    double number;
  } cases[] = {
      {1900, 1, 1, 0, 1},    {1900, 2, 28, 0, 59},   {1900, 3, 1, 0, 61},
      {2024, 3, 15, 0, 45366}, {2024, 3, 15, kv::MakeTime(12, 0, 0), 45366.5}, {1899, 12, 31, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(x.ExcelDate(kv::DateToDay(c.year, c.month, c.day), c.time), c.number)
        << c.year << "-" << c.month << "-" << c.day;
  // An empty date gives 0, not a negative number.
  EXPECT_EQ(x.ExcelDate(0, 0), 0);
}

TEST(ExcelWrite, RefusesWhatTheSheetCannotHold) {
  kvtest::TempDir dir;
  EXCELWRITE x;
  x.Construct();
  // Without a created file both writing and closing are refused.
  EXPECT_FALSE(x.WriteValue(2, 0, 1, 0, 1, 1, "bez pliku", 1));
  EXPECT_FALSE(x.CloseXLSFile());
  ASSERT_TRUE(x.CreateXLSFile(dir.file("r.xls").string()));
  // Columns run from 1 to 256 and rows from 1 to 65536. The table takes both corners and one step
  // past each limit, and also kind 3, which is refused at a valid position.
  const struct {
    std::int32_t kind;
    std::uint16_t column;
    std::uint32_t row;
    bool ok;
  } cells[] = {{2, 1, 1, true},        {2, 256, 65536, true}, {2, 0, 1, false}, {2, 257, 1, false},
               {2, 1, 0, false},       {2, 1, 65537, false},  {3, 1, 2, false}, {1, 2, 2, true}};
  for (const auto& c : cells) {
    EXPECT_EQ(x.WriteValue(c.kind, 0, 0, 0, c.column, c.row, 1, 1), c.ok) << c.kind << " " << c.column << " " << c.row;
    if (!c.ok) {
      EXPECT_FALSE(x.Error().empty());
    }
  }
  EXPECT_FALSE(x.SetMargin(37, 1));
  EXPECT_FALSE(x.SetMargin(38, -1));
  EXPECT_FALSE(x.InsertPageBreak(0));
  EXPECT_FALSE(x.SetDefaultRowHeight(0));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(x.SetFont("Arial", 10, i));
  // The fifth font is refused although it equals the first: equal fonts are not merged, each call
  // takes a place.
  EXPECT_FALSE(x.SetFont("Arial", 10, 0));
  // The refused calls must not spoil the workbook: it still closes and reads back.
  ASSERT_TRUE(x.CloseXLSFile()) << x.Error();
  const kvtest::XlsWorkbook w = kvtest::ReadXls(dir.file("r.xls"));
  ASSERT_TRUE(w.ok()) << w.error;
  // Only three cells were written, but the one at column 256, row 65536 stretches the sheet to its
  // full size.
  EXPECT_EQ(w.json["nrows"].toInt(), 65536);
  EXPECT_EQ(w.json["ncols"].toInt(), 256);
}

// Only a complete workbook takes the target's place: a target that cannot be written, one another
// program holds and a disk that fills up leave the previous file as it was, and no other file.
TEST(ExcelWrite, AFileThatCannotBeWrittenLeavesTheOldOne) {
  kvtest::TempDir dir;
  const fs::path file = dir.file("stary.xls");
  kvtest::WriteFile(file, "poprzedni plik");
  EXCELWRITE x;
  x.Construct();

  // A missing folder and a target that is itself a folder are refused at creation, before any cell
  // is written. The same object can be used again after each refusal.
  EXPECT_FALSE(x.CreateXLSFile((dir.path() / "brak" / "a.xls").string()));
  EXPECT_NE(x.Error().find("nie istnieje"), std::string::npos) << x.Error();
  EXPECT_FALSE(x.CreateXLSFile(dir.path().string()));
  EXPECT_NE(x.Error().find("jest folderem"), std::string::npos) << x.Error();

  {
    const int held = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so this lock stands in the way of the writer's
    // own descriptor even within one process. Closing the descriptor releases it, and the next
    // CreateXLSFile succeeds.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(x.CreateXLSFile(file.string()));
    EXPECT_NE(x.Error().find("używany przez inny program"), std::string::npos) << x.Error();
    ::close(held);
  }

  // A limit of the file size stands for a full disk.
  ASSERT_TRUE(x.CreateXLSFile(file.string())) << x.Error();
  // Enough cells to take the workbook past the 16 KB limit. They are written before the limit is
  // set, so it can strike only in CloseXLSFile.
  for (std::uint32_t r = 1; r <= 2000; ++r) ASSERT_TRUE(x.WriteValue(2, 0, 1, 0, 1, r, "tekst " + std::to_string(r), 1));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the write beyond the limit fails with
  // an error the writer can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again without privileges.
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the signal handler are restored, so that a
  // failed check cannot leave them in force for later tests.
  const bool closed = x.CloseXLSFile();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(closed);
  EXPECT_NE(x.Error().find("Nie można zapisać"), std::string::npos) << x.Error();

  EXPECT_EQ(kvtest::ReadFile(file), "poprzedni plik");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // The old file must be the only entry, so the writer has to remove whatever it wrote on the way.
  EXPECT_EQ(names, std::vector<std::string>{"stary.xls"});
}

}  // namespace
