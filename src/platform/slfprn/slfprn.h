#pragma once
// The fiscal-printer library: receipts and invoices printed on the fiscal printer of the
// workstation.
//
// Settings:
//   [fiskalna] urzadzenie   the fiscal printer: empty or "brak" (the default: none), or
//                           "plik:<path>", a device that records in a text file what the printer
//                           would print (for trials, training and tests)
//   [fiskalna] faktury      "Tak": invoices go to the fiscal printer as well (default "Nie")
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/shell/component.h"

namespace kv::slfprn {

void SLFPRN_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void SLFPRN_KILL();
bool Running();

// The device of the setting: none, or the file that records the prints.
struct FiscalDevice {
  bool present = false;
  std::filesystem::path file;  // for a recording device
  std::string problem;         // Polish, when the setting names something this library cannot drive
};
FiscalDevice ConfiguredDevice();

// 1 when invoices go to the fiscal printer: a device is configured and [fiskalna] faktury is "Tak".
std::uint8_t ISINVOICEFPRN();

// One sold line as the fiscal printer prints it: gross amounts, the VAT code of the product's
// tables ("23", "8", "5", "0", "zw").
struct FiscalLine {
  std::string name;
  Decimal quantity;
  std::string unit;
  Decimal unitPrice;  // gross
  Decimal value;      // gross, quantity × price after discounts
  std::string vatCode;
};

enum class FiscalKind { Receipt, Invoice };

struct FiscalDocument {
  FiscalKind kind = FiscalKind::Receipt;
  long long documentId = 0;
  std::string number;
  std::string buyerName;  // invoices (required)
  std::string buyerNip;   // printed when given (a private person has none)
  std::string payment;    // "gotówka", "karta" ...
  std::vector<FiscalLine> lines;
};

// The fiscal printers' letter of a VAT code: A 23 %, B 8 %, C 5 %, D 0 %, E exempt ("zw"); '?' for
// a code without a letter.
char VatLetter(const std::string& vatCode);

// Prints the document on the configured device. On failure gives false and a Polish reason.
bool PrintFiscal(const FiscalDocument& document, std::string* error);

// Prints the trade document `documentId` (an invoice, or a receipt) from the database on the fiscal
// printer: its positions (article name or description, quantity, unit, gross price and value, VAT
// code), the buyer's name and NIP (the invoice's), the payment; marks it fiscalised (FISKALNY_OK 1).
// `mode` is 0 in every call of the library and changes nothing. Answers 1 when printed.
// XPRINTFISCALINVOICE warns the person when the invoice could not be printed (the caller then
// prints it on paper); XPRINTFISCALBILL answers 0 without a word when no fiscal printer is set up
// (the receipt then goes to paper) and warns only when a set-up printer failed.
std::int32_t XPRINTFISCALINVOICE(std::int32_t mode, std::int32_t documentId);
std::int32_t XPRINTFISCALBILL(std::int32_t mode, std::int32_t documentId);

// The document as the fiscal printer prints it, read from the database; false with `error`.
bool ReadFiscalDocument(double documentId, FiscalKind kind, FiscalDocument& document, std::string* error);

// The reason of the last failed fiscal print on the calling thread ('' after a success).
const std::string& LastFiscalError();

}  // namespace kv::slfprn
