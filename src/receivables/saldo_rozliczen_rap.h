#pragma once
// The balances of settlements of report 104 (the chooser and its four members) and of report 107
// with the transactions (the chooser and its two members).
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

// Report 107: the member with the transactions that the loaded variant names ("SaldoWalutowe" 0
// base currency, else per currency) with the preview flag.
void WybierzSaldoRozliczenSzczegol(std::uint8_t podglad);
// Each contractor's balances with its transactions of the period, in the base currency (layout
// P143); "OdbiorcaDostawca" 1 the sales side, 2 the purchase side, else both.
void Saldo_rozliczen_Szczegol_kontrahent_Rap(std::uint8_t podglad);
// The same a section per currency, with the recapitulation in the base currency and a table of
// the balances per currency (layout P130).
void SaldoWal_rozliczen_Szczegol_kontrahent_Rap(std::uint8_t podglad);

}  // namespace kv
