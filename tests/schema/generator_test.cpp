// The generator of record types refuses faulty definitions with the file, the line and the reason.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Runs tools/kvtgen.py with python3 on small definitions and checks its exit code, its messages
// and the C++ text it writes. Generate stores the definition as t.kvt in the test's own folder and
// directs the output to "out" beside it, where the tests of accepted definitions look for
// fragments of the generated files.
kvtest::ProgramResult Generate(const kvtest::TempDir& dir, const std::string& definition) {
  kvtest::WriteFile(dir.file("t.kvt"), definition);
  return kvtest::RunProgram("python3", {std::string(KV_SOURCE_DIR) + "/tools/kvtgen.py", "--out",
                                        dir.file("out").string(), dir.file("t.kvt").string()});
}

TEST(Generator, FaultyDefinitionsAreRefusedNamingTheLine) {
  struct Case {
    const char* definition;
    // A fragment of the expected message, searched for in the error output, so the wording around
    // it may change freely.
    const char* says;
  };
  const Case cases[] = {
      {"table T prefix=TT\n  A REAL\n", "nie ma klucza głównego"},
      {"table T\n  A REAL\n  key PK_T primary A\n", "brak prefiksu"},
      {"table T prefix=TT\n  A NUMBER\n  key PK_T primary A\n", "wiersz 2: nieznany typ „NUMBER”"},
      {"table T prefix=TT\n  A STRING\n  key PK_T primary A\n", "wymaga długości"},
      {"table T prefix=TT\n  A REAL\n  key PK_T primary B\n", "nie ma pola B"},
      {"table T prefix=TT\n  A CSTRING(10) auto\n  key PK_T primary A\n", "„auto” tylko dla pola REAL albo LONG"},
      {"table T prefix=TT\n  A REAL\n  A LONG\n  key PK_T primary A\n", "pole A powtórzone"},
      {"table T prefix=TT\n  A REAL\n  key PK_T primary A\ntable U prefix=TT\n  A REAL\n  key PK_U primary A\n",
       "prefiks TT ma już"},
      {"table T prefix=TT\n  A REAL\n  key K primary A\ntable U prefix=UU\n  A REAL\n  key K primary A\n",
       "klucz K zdefiniowano już"},
      {"view V prefix=VV\n  A REAL\n", "nie ma bloku sql"},
      {"alias A of NIC prefix=AA\n", "nie ma tabeli NIC"},
      {"extend NIC\n  A REAL\n", "extend: nie ma tabeli"},
      {"tabela T prefix=TT\n", "nieznany rodzaj definicji"},
      {"table T prefix=TT \"opis\n", "niezamknięty tekst"},
      {"table T prefix=TT\n  A REAL\n  B BLOB\n  key PK_T primary A\n  key T_B B\n", "pole BLOB B nie może"},
      {"table T prefix=TT\n  A BLOB(10)\n  key PK_T primary A\n", "typ BLOB nie ma długości"},
      {"group G prefix=GG\n  B BLOB\n", "pole BLOB B tylko w tabeli albo widoku"},
  };
  // The folder is shared by all cases; each run overwrites t.kvt, so no definition carries over to
  // the next.
  kvtest::TempDir dir;
  for (const auto& c : cases) {
    auto r = Generate(dir, c.definition);
    EXPECT_EQ(r.exitCode, 1) << c.definition;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Checked apart from the reason, so every refusal must name the file and a line, even where
    // the fragment holds only the reason.
    EXPECT_NE(r.err.find("t.kvt, wiersz"), std::string::npos) << r.err;
  }
}

TEST(Generator, ExtendAddsFieldsAndKeysOfAnotherFile) {
  kvtest::TempDir dir;
  // The extend block stands in the same t.kvt, after the table it extends.
  auto r = Generate(dir,
                    "table T prefix=TT\n  A REAL auto\n  key PK_T primary A\n"
                    "extend T\n  B CSTRING(21)  \"dodane\"\n  key T_B B\n");
  // A failed run must stop the test here, as the header read next would not be there to judge.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string header = kvtest::ReadFile(dir.file("out/kelda/tables.h"));
  // The length in the definition is carried over as it is: CSTRING(21) becomes CString<21>.
  EXPECT_NE(header.find("kv::CString<21> B;"), std::string::npos);
  EXPECT_NE(header.find("inline constexpr Key T_B{"), std::string::npos);
  // The prefix becomes the name of the table's record variable, one for each thread.
  EXPECT_NE(header.find("extern thread_local T TT;"), std::string::npos);
}

// A BLOB field holds the bytes of a picture: a column of its own, a byte string in the record.
TEST(Generator, BlobFieldsAreByteStrings) {
  kvtest::TempDir dir;
  auto r = Generate(dir, "table T prefix=TT\n  A REAL auto\n  OBRAZ BLOB \"obraz\"\n  key PK_T primary A\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The quoted description ends up as the comment behind the field.
  EXPECT_NE(kvtest::ReadFile(dir.file("out/kelda/tables.h")).find("Blob OBRAZ;  // obraz"), std::string::npos);
  // The column's type must also reach the generated tables.cpp, not just the record in the header.
  EXPECT_NE(kvtest::ReadFile(dir.file("out/kelda/tables.cpp")).find("FieldType::Blob"), std::string::npos);
}

}  // namespace
