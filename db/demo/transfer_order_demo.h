#pragma once
// The demo transfer orders (the window "Polecenie przelewu", POLECENIEPRZELEWU): open settlements
// of contractors that the window turns into bank documents, added by the demo step "kasa: polecenia
// przelewu", with a default title of PW documents and standard titles of the company.
//
// Fixed ids of the step (from 1,520,000, so that generated rows never meet them): settlements
// 1520001-1520099, their contractors and the contractors' accounts 1520001-1520099, the earlier
// payment of the partly paid receivable (financial document and its INTER_FIN_ROZRACH row
// 1520001), the standard titles 1520001-1520099.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoTransferOrder {
  double settlement;      // ID_ROZRACHUNKU, the window's first argument
  std::string_view what;  // what it shows, in Polish
  std::string_view steps; // the steps of its command ("--press ?BUTTON2 --press ?BUTTON7:2")
};

// In the order `kolvantera demo` lists them under "Polecenia przelewu pokazowe".
const std::vector<DemoTransferOrder>& DemoTransferOrders();

}  // namespace kv::productdb
