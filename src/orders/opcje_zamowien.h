#pragma once
// The order printouts' options as one table: each field of OpcjeWydrukuZamowien
// (shared/opcje_zamowien.h) with its type, its variant key and its availability flag, and the report
// numbers (201 customer order ... 207 realisation summary) it belongs to. The loader, the order
// printouts' variant editors and the tests read this table.
//
// WczytajOpcjeZamowien(number) runs before every ZD report (the ZD dispatcher calls it):
//   1. the flags of the number are set (none outside 201-207);
//   2. from 208 on that is all: the option record keeps what it held;
//   3. otherwise the record is cleared and every option whose flag is set reads its key (the text's
//      whole number; a BYTE keeps the low eight bits; an empty text or one that is no number gives
//      0; "PolaDodatkowe" ten characters, "0000000000" when blank);
//   4. a variant whose seven keys "Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold",
//      "RodzajeCen" and "Sortowanie" are all empty has never been saved: SORTOWANIE 1, and for 201,
//      204, 207 CENY, SUMA, BRUTTO, UWAGI 1; for 202 the same with BRUTTO 0; for 206 SUMA 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/opcje_zamowien.h"

namespace kv::zamowienia {

enum class TypOpcji { Bajt, Dlugi, Tekst };

struct OpcjaZamowien {
  std::string_view pole;   // "CENY"
  TypOpcji typ;
  std::string_view klucz;  // "Ceny" ('' FAKTURA: set by the dispatcher)
  std::size_t flaga;       // its flag in DostepneOpcjeZamowien
  std::uint8_t OpcjeZamowien::*bajt = nullptr;
  std::int32_t OpcjeZamowien::*dlugi = nullptr;
  String<10> OpcjeZamowien::*tekst = nullptr;
};

// The 38 fields in the record's order.
const std::vector<OpcjaZamowien>& TabelaOpcjiZamowien();

// The 37 flags: name ("KG:CENY") and the report numbers 201-207 it is set for ('x' in the place of
// the number).
struct FlagaOpcji {
  std::string_view nazwa;
  std::string_view numery;  // seven places, 201 first
};
const std::array<FlagaOpcji, kFlagOpcjiZamowien>& FlagiOpcjiZamowien();
// The flag of that name ("KG:ANALIZUJPOLA") in the calling thread's DostepneOpcjeZamowien, 0 for a
// name there is none of.
std::uint8_t Dostepna(std::string_view flaga);

// The field of that name ("CENY") of the table; a name the table does not hold is a fault of the
// caller's code (std::out_of_range).
const OpcjaZamowien& OpcjaPola(std::string_view pole);
// Whether the option belongs to the report the calling thread's flags were set for.
bool OpcjaDostepna(const OpcjaZamowien& opcja);

// The flags of `numer` (0 for a number outside 201-207).
FlagiZamowien FlagiNumeru(long numer);

// The loader on the calling thread's records, from its current variant.
void WczytajOpcjeZamowien(long numer);

}  // namespace kv::zamowienia

namespace kv {
// The ZD dispatcher's loader by its registered name: (preview, report number, document id); the
// preview flag and the id are not read.
void WczytajOpcjeZamowien(std::uint8_t podglad, double numer, double id);
}  // namespace kv
