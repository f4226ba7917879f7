#pragma once
// What the tests of the warehouse document printouts share: a run through the KT dispatcher from a
// clean session (graphic mode, one copy, no context, no file run), the variant of the next run (the
// printout's usual keys with the test's over them), and the documents' numbers and locks.
#include <string>
#include <utility>
#include <vector>

#include "frame/dispatchers.h"
#include "frame/output_step.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kvtest {

class WydrukMagazynowyTest : public PrintoutTest {
 protected:
  using Klucze = std::vector<std::pair<std::string, std::string>>;

  void SetUp() override {
    PrintoutTest::SetUp();
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    kv::kelda::GLO.ILOSCKOPII = 1;
    kv::kelda::GLO.EMAILRAPORT = 0;
    kv::SZYBKIZGRAFIKA = 0;
    kv::kelda::PRL.KONTEKST = "";
    kv::PDFG.Wyczysc();
  }
  void TearDown() override {
    kv::sulrun::ForgetVariant();
    kv::kelda::PRL.KONTEKST = "";
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    PrintoutTest::TearDown();
  }
  // The variant of the next run: `zwykle`, and `klucze` over them.
  static void UstawWariant(const Klucze& zwykle, const Klucze& klucze) {
    kv::sulrun::ForgetVariant();
    for (const auto& [k, v] : zwykle) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Report `numer` of the KT dispatcher for `id`; its GLOBALRESPONSE.
  int Uruchom(double numer, double id, std::uint8_t podglad = 0) {
    Wyczysc();
    kv::EXECKTRAP(numer, id, podglad);
    return kv::kelda::GLOBALRESPONSE;
  }
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  static std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + Id(id));
  }
  static std::string NumerHandlowego(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(id));
  }
  static std::string Zablokowany(double id) {
    return Value("select DOK_ZABLOKOWANY from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + Id(id));
  }
  // The warehouse documents of ids above `od` unlocked.
  static void Odblokuj(double od) {
    Db().execute("update DOKUMENT_MAGAZYNOWY set DOK_ZABLOKOWANY = 0 where ID_DOK_MAGAZYNOWEGO > " + Id(od));
  }
};

}  // namespace kvtest
