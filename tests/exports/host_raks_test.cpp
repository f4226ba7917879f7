// `kolvantera run 34` and `run 36` on the demo database: the tables written where --save-as says,
// the file-name windows and the cash and bank browses answered from the command line, exactly the
// exported documents booked, nothing booked when the target cannot be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/raks_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::ReadFile;
using kvtest::RunProgram;

std::uint32_t Count(const std::string& b) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[4]) | static_cast<unsigned char>(b[5]) << 8 |
                                    static_cast<unsigned char>(b[6]) << 16 | static_cast<unsigned char>(b[7]) << 24);
}

class HostRaks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new kvtest::TempDir;
    pristine_ = dir_->file("demo.db").string();
    const auto demo = RunProgram(HostProgram(), {"demo", "--db", pristine_});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    demoOut_ = demo.out;
  }
  // Every test books on a copy of its own.
  void SetUp() override {
    db_ = dir_->file(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db").string();
    std::filesystem::copy_file(pristine_, db_, std::filesystem::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() { delete dir_; }
  std::string Sql(const std::string& q) {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db_, q});
    return r.out.substr(0, r.out.find('\n'));
  }
  kvtest::ProgramResult Run34(const std::string& plik) {
    return RunProgram(HostProgram(), {"run", "34", "--db", db_, "--variant", "3400001", "--save-as", plik, "--from",
                                      "2024-03-01", "--to", "2024-03-31", "--answer", "KASA_BRW=KG", "--answer",
                                      "RACHUNKI_FIRMY_BRW=PKO"});
  }
  static kvtest::TempDir* dir_;
  static std::string pristine_, demoOut_;
  std::string db_;
};
kvtest::TempDir* HostRaks::dir_ = nullptr;
std::string HostRaks::pristine_, HostRaks::demoOut_;

TEST_F(HostRaks, Report34WritesTheTableAndBooksItsDocuments) {
  EXPECT_NE(demoOut_.find("kolvantera run 34 --variant 3400001"), std::string::npos) << demoOut_;
  const std::string plik = dir_->file("r.dbf").string();
  const auto r = Run34(plik);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string b = ReadFile(plik);
  ASSERT_GT(b.size(), 1442u);
  EXPECT_EQ(b.size(), 1441u + 747u * Count(b) + 1);
  EXPECT_NE(b.find("201-00012"), std::string::npos);
  EXPECT_NE(b.find("100-KG"), std::string::npos);  // the cash desk's code in the cash template
  // Booked: the exported trade and financial documents; the KP without settlements stays as it was.
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400002"), "1");
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=3400101"), "1");
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=3400105"), "0");
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400010"), "0");
}

TEST_F(HostRaks, NothingBookedWhenTheTargetCannotBeWritten) {
  const auto r = Run34((dir_->path() / "brak" / "r.dbf").string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE((r.out + r.err).find("Nie zapisano pliku wymiany"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(Sql("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1 and ID_DOKUMENTU_HANDLOWEGO "
                "between 3400001 and 3400099"),
            "0");
  EXPECT_EQ(Sql("select count(*) from DOKUMENT_FINANSOWY where DOK_ZAKSIEGOWANY=1 and ID_DOKUMENTU_FINANSOWEGO "
                "between 3400101 and 3400199"),
            "0");
}

TEST_F(HostRaks, Report36FromTheListFilter) {
  const std::string plik = dir_->file("h.dbf").string();
  const auto r = RunProgram(HostProgram(), {"run", "36", "--db", db_, "--save-as", plik, "--set",
                                            "PRL:FILTRSQL= a.ID_DOKUMENTU_HANDLOWEGO between 3400001 and 3400099"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string b = ReadFile(plik);
  ASSERT_GT(b.size(), 1026u);
  EXPECT_EQ(b.size(), 1025u + 599u * Count(b) + 1);
  EXPECT_EQ(b.substr(1025 + 1 + 3 + 12, 6), "#0001 ");
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400007"), "1");
  // FK codes 12000 and 0 fit no receivable: left out, unbooked.
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400008"), "0");
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400009"), "0");
  // Purchases are no part of the wholesale table.
  EXPECT_EQ(Sql("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=3400004"), "0");
}

}  // namespace
