#pragma once
// The demo cash vouchers (reports 110 and 111) with fixed ids, added to the demo database by the demo
// step "kasa: dowody kasowe" beside the generated ones.
//
// Fixed ids of the step (all from 1,110,000, so that generated rows never meet them): financial
// documents 1110001-1110099, and in their own tables the private contractor 1110001, the employee
// 1110001 and its address, the position 1110001 and the variant 1110001 of report 111.
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them.
const std::vector<DemoDocumentInfo>& DemoCashVouchers();

// The variant of report 111 that prints two additional fields.
inline constexpr const char* kDowodPolaDodatkowe = "Z polami dodatkowymi";

}  // namespace kv::productdb
