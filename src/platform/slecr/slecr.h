#pragma once
// The cash-register library. The report library only starts and stops it: while started, it holds
// the cash registers configured for this workstation, each checked at start-up:
//   [kasy]
//   Kasa 1 = /dev/ttyUSB0
// The sales-buffer reports read what the registers sent from the database; nothing here talks to a
// register.
#include <string>
#include <vector>

#include "platform/shell/component.h"

namespace kv::slecr {

struct CashRegister {
  std::string name;
  std::string device;
  bool available = false;  // the device was there and writable at start-up
};

void SLECR_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void SLECR_KILL();
bool Running();
// The registers found by the last SLECR_INIT (empty once stopped).
std::vector<CashRegister> Registers();

}  // namespace kv::slecr
