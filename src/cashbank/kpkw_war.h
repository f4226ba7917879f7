#pragma once
// The variant editor of the cash voucher (report numbers 110 and 111): whether the voucher prints
// the document's positions, a foreign-currency document in its own currency, the company logo,
// the employee as the person authorised to issue it, and the signature boxes, and which
// additional fields of "Dokument_finansowy" it prints.
#include <string>
#include <string_view>

namespace kv {

std::string KPKW_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
