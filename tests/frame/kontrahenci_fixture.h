#pragma once
// The tests of the contractor browse, its filter and the mail merge: each test on its own copy of
// one demo database (made once per test program, with the demo contractors of
// db/demo/kontrahenci_demo.h), so that what a test deletes, ticks or moves no other test sees; the
// library's INI file in a folder of the test; what a test reads of the browse's list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "db/demo/kontrahenci_demo.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "support/temp_dir.h"

namespace kvkon {

using kv::automation::Script;
using kv::runtime::Window;
using namespace kv::productdb;
namespace kelda = kv::kelda;

class Kontrahenci : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  kv::db::Connection& Db() { return *db_; }
  // The first column of the first row of a statement (in the product's dialect).
  std::string Value(const std::string& sql);
  // A statement straight on the database (SQLite), untranslated.
  void Run(const std::string& sql);
  // The statements sent since the last call that start with `prefix`.
  std::vector<std::string> Sent(const std::string& prefix = {});
  const kvtest::TempDir& Folder() const { return *dir_; }

  // The list of the browse as it shows: the cell of a column (by its header) of a row (from 1), the
  // highlighted row, the contractor id of a row.
  static kv::runtime::ListCell Pole(const kv::runtime::Window& w, int row, std::string_view naglowek);
  static std::string Komorka(const kv::runtime::Window& w, int row, std::string_view naglowek);
  static int Wybrany(const kv::runtime::Window& w);
  static double Id(const kv::runtime::Window& w, int row);
  static double IdWybranego(const kv::runtime::Window& w) { return Id(w, Wybrany(w)); }
  static int Wierszy(const kv::runtime::Window& w);
  // Steps that highlight a contractor through the "numer" order's locator (its id), with every
  // contractor listed (the node "wszystkie" of the classifications).
  static kv::automation::WindowSteps& NaKontrahenta(kv::automation::WindowSteps& steps, double id);

  // What a script showed: the texts of its boxes ("|" for a line break) and its failures.
  static std::vector<std::string> Komunikaty(const kv::automation::Script& s);
  static std::string Bledy(const kv::automation::Script& s);

 private:
  static std::unique_ptr<kvtest::TempDir> dir_;
  static std::string wzor_;  // the demo database every test copies
  std::shared_ptr<kv::db::Connection> db_;
};

}  // namespace kvkon
