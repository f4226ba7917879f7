#pragma once
// The balances of settlements of report 104: the chooser and its four members.
#include <cstdint>

namespace kv {

// Report 104: runs the member the loaded variant names ("OdbiorcaDostawca" 0 both sides, else one
// side; "SaldoWalutowe" 0 base currency, else per currency) with the preview flag.
void WybierzSaldoRozliczen(std::uint8_t podglad);

// Contractors on both sides with the net balance, then employees and tax offices; base currency
// (layout P77).
void Saldo_rozliczen_kontrahent_Rap(std::uint8_t podglad);
// Customers ("OdbiorcaDostawca" other than 2) or suppliers (2), then employees and tax offices;
// base currency (layout P90).
void Saldo_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t podglad);
// Contractors on both sides, one section per currency (layout P104).
void SaldoWal_rozliczen_kontrahent_Rap(std::uint8_t podglad);
// Customers or suppliers, one section per currency (layout P117).
void SaldoWal_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t podglad);

}  // namespace kv
