#pragma once
// The demo company's logo: a small PNG picture drawn here (the same bytes every time), stored with
// the company (FIRMA.LOGO_OBRAZ) so that the demo printouts show a logo.
#include <string>

namespace kv::productdb {

// 520 x 120 pixels at 300 dots per inch (44 x 10.2 mm; printed at 5208/6667 of that): a yellow
// bolt on a navy square and the company's name.
std::string DemoCompanyLogo();

}  // namespace kv::productdb
