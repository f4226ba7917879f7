#pragma once
// The demo cash reports and bank statements (reports 115 and 116): the monthly reports of the demo
// (RAPORT_KAS_BANK, ids 1-18: the PLN desk 1-6, the EUR desk 7-12, the bank account 13-18, one a
// month from January) with what the generated documents do not show, added by the demo step
// "kasa: raporty kasowe": currency parts (RAP_WAL_KAS_BANK) of the PLN desk's May and June reports,
// documents in EUR and USD in its June and April reports, documents of direction "k" in a cash
// report and a bank statement, payers of every kind with long names and titles, a payer id of no
// record, a contractor without a full name, and the variants "Pełne nazwy" of 115 and 116; for the
// statement of reports (118) and the register of financial operations (114) the January report of
// the PLN desk of a blank currency, documents stored with "PLN", one with TRYBREJESTRACJI 1, titles
// of 23, 24 and over 100 characters, and a payment in EUR in the PLN bank statement of March.
//
// Fixed ids of the step (from 1,150,000, so that generated rows never meet them): financial
// documents 1150001-1150099, contractors 1150001-1150099, the employee 1150001 and the variants
// 1150001 (115) and 1150002 (116) "Pełne nazwy" and 1150003 "Standardowy" of 116, each user's
// default variant the standard one. The stored balances of the reports take the added documents in.
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them; the id is the report's (ID_RAP).
const std::vector<DemoDocumentInfo>& DemoCashReports();

// The variant of 115 and of 116 that prints the contractors' full names.
inline constexpr const char* kRaportPelneNazwy = "Pełne nazwy";

// The demo's monthly reports the step adds to.
inline constexpr double kRaportKasowyCzerwiec = 6, kRaportKasowyMaj = 5, kRaportKasowyKwiecien = 4;
inline constexpr double kRaportEuroLuty = 8, kWyciagCzerwiec = 18;
// The statement of reports (118) and the register of financial operations (114): the PLN desk's
// January report of a blank currency, March documents stored with "PLN" and one not registered in
// full (TRYBREJESTRACJI 1), a payment in EUR in the March bank statement.
inline constexpr double kRaportKasowyStyczen = 1, kRaportKasowyMarzec = 3, kWyciagMarzec = 15;
inline constexpr long long kDokumentPlnMarzec = 1150031, kDokumentRoboczyMarzec = 1150033;

}  // namespace kv::productdb
