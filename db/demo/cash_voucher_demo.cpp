// Demo rows of the cash voucher (reports 110 and 111): the options of its variants, so that the demo
// prints it in its usual forms ("Standardowy", and "Z pozycjami dokumentu" with the positions).
#include <string>
#include <utility>
#include <vector>

#include "db/demo/demo.h"

namespace kv::productdb {
namespace {

void CashVoucherDemo(DemoContext& d) {
  std::vector<std::pair<double, std::string>> variants;
  auto rs = d.connection.query("select ID_WARIANTU, NAZWA from WARIANT where ID_RAPORTU in (110, 111) order by ID_WARIANTU");
  while (rs->next()) variants.emplace_back(std::stod(rs->text(0)), rs->text(1));
  rs.reset();
  Rows values(d.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (const auto& [id, name] : variants) {
    const bool positions = name.find("pozycj") != std::string::npos;
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"DrukujPozycjeKPKW", positions ? "1" : "0"},
             {"DrukujWWalucie", "0"},
             {"DrukujPracownika", "1"},
             {"BezPodpisow", "0"},
             {"DrukujLogo", "1"},
             {"PolaDodatkowe", "1000000000"}})
      values.add({id, key, value});
  }
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("kasa: dowody kasowe", [](kv::productdb::DemoContext& d) { kv::productdb::CashVoucherDemo(d); });
