/*
 * Creates one demo database as a template and gives each test a fresh copy of it, opened as the
 * library's default connection with the global state reset. Suite set-up makes the template and
 * starts the library module; per-test set-up copies, opens and resets; tear-down detaches the
 * default connection before its own reference is dropped. The other methods read the open
 * database, its log of sent statements, the "?LIST" control of a window or the log of a script.
 */
#include "kontrahenci_fixture.h"

#include <filesystem>

#include "db/productdb.h"
#include "frame/filtrkontrahenta.h"
#include "frame/kontrahent2_brw.h"
#include "frame/lifecycle.h"
#include "platform/kelda/contractor_tree.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/variants.h"

namespace kvkon {

std::unique_ptr<kvtest::TempDir> Kontrahenci::dir_;
std::string Kontrahenci::wzor_;

void Kontrahenci::SetUpTestSuite() {
  // dir_ and wzor_ are static and TearDownTestSuite leaves them set, so a second suite built on
  // this class skips the creation and copies the same template.
  if (!dir_) {
    dir_ = std::make_unique<kvtest::TempDir>();
    wzor_ = dir_->file("demo.db").string();
    kv::productdb::CreateOptions options;
    options.demo = true;
    options.scale = 20;
    const kv::productdb::Outcome made = kv::productdb::CreateDatabase(wzor_, options);
    ASSERT_TRUE(made.ok) << made.error;
  }
  // The module is stopped before the INI path changes and started after it, so that start-up runs
  // with the path in this folder.
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = dir_->file("okna.ini").string();
  kv::InicjujModul();
}

void Kontrahenci::TearDownTestSuite() {
  kv::db::SetDefaultConnection(nullptr);
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = "";
}

void Kontrahenci::SetUp() {
  ASSERT_FALSE(wzor_.empty());
  const std::string kopia = dir_->file("test.db").string();
  std::error_code ec;
  // Overwriting replaces the previous test's test.db, with its ticks, deletions and saved window
  // settings.
  std::filesystem::copy_file(wzor_, kopia, std::filesystem::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << ec.message();
  std::string error;
  db_ = kv::productdb::OpenDatabase(kopia, error);
  ASSERT_TRUE(db_) << error;
  kv::db::SetDefaultConnection(db_);
  namespace kelda = kv::kelda;
  kelda::GLO.ID_UZYTKOWNIKA = 1;
  kelda::GLO.ID_FIRMY = 1;
  kelda::GLO.ID_MAGAZYNU = 1;
  kelda::GLO.KONTEKST = "";
  kelda::GLO.KONTRAHENT_RESPONSE = "";
  kelda::GLOBALREQUEST = 4;
  kelda::GLOBALRESPONSE = 0;
  kelda::KON.ID_KONTRAHENTA = 0;
  kv::sulrun::ForgetVariant();
  kv::DomyslnyFiltrKontrahenta();
  kelda::KONTR_DRZEWKO_LOADED = 0;
  kv::KK().Update([](auto& e) { e.clear(); });
  kv::KG().Update([](auto& e) { e.clear(); });
  kv::ClearError();
  // Recording goes on last, so that a test's log starts with its own statements.
  db_->setRecording(true);
}

void Kontrahenci::TearDown() {
  kv::db::SetDefaultConnection(nullptr);
  db_.reset();
}

// No row gives an empty string, on which a caller's std::stoi would throw.
std::string Kontrahenci::Value(const std::string& sql) {
  auto rs = db_->query(sql);
  return rs->next() ? rs->text(0) : std::string();
}

void Kontrahenci::Run(const std::string& sql) { db_->executeNative(sql); }

std::vector<std::string> Kontrahenci::Sent(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& s : db_->recorded())
    if (s.sent.rfind(prefix, 0) == 0) out.push_back(s.sent);
  // The whole log is cleared, including statements that did not match the prefix, so a second call
  // with another prefix cannot find them.
  db_->clearRecorded();
  return out;
}

namespace {
int Kolumna(const kv::runtime::Window& w, std::string_view naglowek) {
  const auto& kolumny = w.Find("?LIST")->Columns();
  for (std::size_t i = 0; i < kolumny.size(); ++i)
    if (kolumny[i].header == naglowek) return static_cast<int>(i);
  return -1;
}
}  // namespace

kv::runtime::ListCell Kontrahenci::Pole(const kv::runtime::Window& w, int row, std::string_view naglowek) {
  const kv::runtime::Control* l = w.Find("?LIST");
  const int k = Kolumna(w, naglowek);
  // Rows count from 1 and columns from 0; an unknown header or a row out of range gives a default
  // cell instead of an error.
  if (!l || k < 0 || row < 1 || row > static_cast<int>(l->Rows().size())) return {};
  const auto& cells = l->Rows()[static_cast<std::size_t>(row - 1)].cells;
  return k < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(k)] : kv::runtime::ListCell{};
}

std::string Kontrahenci::Komorka(const kv::runtime::Window& w, int row, std::string_view naglowek) {
  return Pole(w, row, naglowek).text;
}

int Kontrahenci::Wybrany(const kv::runtime::Window& w) { return w.Find("?LIST")->Choice(); }

// The id is parsed from the text shown under "Nr kontrahenta", so that column has to be in the
// list.
double Kontrahenci::Id(const kv::runtime::Window& w, int row) {
  return kv::sulrun::IdValue(Komorka(w, row, "Nr kontrahenta"));
}

int Kontrahenci::Wierszy(const kv::runtime::Window& w) { return static_cast<int>(w.Find("?LIST")->Rows().size()); }

kv::automation::WindowSteps& Kontrahenci::NaKontrahenta(kv::automation::WindowSteps& steps, double id) {
  // The order is chosen before typing because the locator text is an id, which only fits order 6.
  return steps.Choose("?SHEET1", 2)  // "Klasyfikacje": the node "wszystkie" lists every contractor
      .Pick("?LIST2", 1)
      .Choose("?SORTOWANIE", 6)       // "numer"
      .Type("?LOKATOR", kv::sulrun::IdText(id));
}

std::vector<std::string> Kontrahenci::Komunikaty(const kv::automation::Script& s) {
  std::vector<std::string> out;
  for (const auto& m : s.Log())
    if (m.kind == kv::automation::Shown::Kind::Message) {
      std::string t = m.text;
      for (char& c : t)
        if (c == '\n') c = '|';
      out.push_back(t);
    }
  return out;
}

std::string Kontrahenci::Bledy(const kv::automation::Script& s) {
  std::string out;
  for (const auto& f : s.Failures()) out += f + "\n";
  return out;
}

}  // namespace kvkon
