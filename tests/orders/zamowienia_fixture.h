#pragma once
// What the tests of the one-order printouts share: the demo database with its demo orders, the
// session's globals as a run from the host leaves them, a variant forgotten before and after, and a
// ZD report run for an order's number.
#include <cstdint>
#include <string>

#include "db/demo/zamowienia_demo.h"
#include "frame/dispatchers.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/variants.h"
#include "support/printout_test.h"

namespace kvtest {

class WydrukZamowieniaTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    kv::kelda::GLO.ILOSCKOPII = 1;
    kv::kelda::GLO.ID_MAGAZYNU = 1;
    kv::kelda::PRL.KONTEKST = "";
    kv::kelda::ZAMV = kv::kelda::ZAMOWIENIE_V{};
    kv::sulrun::ForgetVariant();
  }
  void TearDown() override {
    kv::sulrun::ForgetVariant();
    kv::kelda::GLO.ID_MAGAZYNU = 1;
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    kv::kelda::PRL.ID_STRING = "";
    PrintoutTest::TearDown();
  }
  static std::string Numer(double id) { return kv::productdb::DemoOrderNumber(Db(), id); }
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  // ZD report `raport` for the order `numer`: its GLOBALRESPONSE.
  int DrukujNumer(long raport, const std::string& numer, std::uint8_t podglad = 0) {
    Wyczysc();
    kv::kelda::PRL.ID_STRING = numer;
    kv::EXECZDRAP(raport, 0, podglad);
    return kv::kelda::GLOBALRESPONSE;
  }
};

}  // namespace kvtest
