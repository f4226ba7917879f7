#pragma once
// The demo contractors of the contractor browse, its filter and the mail merge: contractors with
// fixed ids 1200001 ... that show every column, colour and choice check of the browse, added by the
// demo step "ramka: kontrahenci pokazowi" (docs/contractors.md).
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoContractor {
  double id;              // ID_KONTRAHENTA
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids.
const std::vector<DemoContractor>& DemoContractors();

inline constexpr double kDemoContractorAllColumns = 1200001;  // every column filled, a payer, contacts
inline constexpr double kDemoContractorPayer = 1200002;
inline constexpr double kDemoContractorApostrophe = 1200003;  // an apostrophe in the name and bar code
inline constexpr double kDemoContractorHeldByAdmin = 1200004;  // SEMAFOR 1
inline constexpr double kDemoContractorHeldByOther = 1200005;  // SEMAFOR 2
inline constexpr double kDemoContractorBlocked = 1200006;      // ZABLOKOWANY 1
inline constexpr double kDemoContractorCreditBlock = 1200007;  // BLOKOWANIE 1
inline constexpr double kDemoContractorOtherAddress = 1200008; // correspondence address differs
inline constexpr double kDemoContractorWarning = 1200009;      // a stored warning
inline constexpr double kDemoContractorEu = 1200010;
inline constexpr double kDemoContractorNoContacts = 1200011;
inline constexpr double kDemoContractorFirstWithout = 1200012;  // its first contact has no address
inline constexpr double kDemoContractorRefused = 1200013;       // an address the test mail server refuses
inline constexpr double kDemoContractorNoMail = 1200014;        // no address, no contacts
// The bar code with an apostrophe of kDemoContractorApostrophe.
inline constexpr std::string_view kDemoApostropheBarcode = "590'1200003";
// The user limited to his list of contractors (SUL_LISTA_OBIEKTOW) and the contractors on it.
inline constexpr double kDemoListUser = 3;

}  // namespace kv::productdb
