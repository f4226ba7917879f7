#pragma once
// REJESTRDORAKSAHURT (report 36): the sales documents of the host's document list as accounting
// entries of the wholesale table (RaksHurtEntryTable), with fixed accounts. docs/exports.md tells
// the run and the table.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/dbf_table.h"

namespace kv {

// The list's filter (PRZYGOTUJFILTR over alias a., the extra condition without its first
// character) and always the company's condition.
std::string FiltrRejestruDoRAKSAHurt(const std::string& filtr, const std::string& filtrSql, double firma);
std::string ZapytanieRejestruDoRAKSAHurt(const std::string& filtr);

struct WynikRejestruDoRAKSAHurt {
  bool zapisano = false;
  runtime::DbfTable::Step krok = runtime::DbfTable::Step::None;
  std::int64_t zapisy = 0;
  std::vector<double> dokumenty;      // exported, to be booked
  std::vector<std::string> pominiete; // numbers of documents left out: no contractor code of 1-9999
  std::vector<std::string> obciete;   // numbers longer than NR_DOWODU, written cut
};

// Writes the table `plik` of the documents of `filtr`; books nothing. A failure: nothing left
// behind (an earlier file kept), `blad` says what failed.
WynikRejestruDoRAKSAHurt ZapiszRejestrDoRAKSAHurt(const std::string& plik, const std::string& filtr,
                                                  std::string& blad);

void REJESTRDORAKSAHURT(std::uint8_t podglad);

}  // namespace kv
