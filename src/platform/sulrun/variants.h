#pragma once
// Variants: named sets of a report's parameters, stored in the product's database (WARIANT and
// its values in WARIANT_PARAMETR), read and written by key as text.
//
// Each thread holds one loaded variant: INICJUJWARIANT loads it, WARTOSCPARAMETRU reads from it,
// ZAPISZWARTOSCPARAMETRU changes it in memory, ZAPISZWARIANT stores it. Keys compare without
// regard to letter case and trailing blanks, as the database compares them; a key and a value
// come back exactly as they were written (Polish letters, inner and trailing blanks included).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv::sulrun {

// Loads variant `variantId` of report `reportNumber` as the thread's current set. Variant 0 (a new
// one), a variant that does not exist or belongs to another report give an empty set.
void INICJUJWARIANT(double reportNumber, double variantId);

// The text of `key` in the current set; '' when the set has no such key.
std::string WARTOSCPARAMETRU(std::string_view key);

// The whole number `key` holds in the current set (its text without trailing blanks, the
// fraction dropped), as a report reads a numeric key of its variant; 0 when the set has no such
// key or its text is not a number.
std::int32_t LiczbaParametru(std::string_view key);

// Sets `key` in the current set; kept in memory until ZAPISZWARIANT stores the set.
void ZAPISZWARTOSCPARAMETRU(std::string_view key, std::string_view value);

// Stores the current set as variant `variantId` of report `reportNumber` under `editedName`
// (`openedName` is the name the editor opened it with) and gives the stored variant's id: a new
// id for variant 0 (or for one that no longer exists), else `variantId`. Gives 0 and stores nothing
// after a warning saying why: the user may not edit the report's variants, the name is empty, or
// another variant of the report already has that name (letter case not counting); also 0 with a
// warning when the database refuses (error 90).
double ZAPISZWARIANT(double reportNumber, double variantId, std::string_view editedName, std::string_view openedName);

// Sets `key` in the current set and stores it in the loaded variant at once (nothing is stored
// for a set that belongs to no stored variant, or when the user may not edit the report's variants).
void ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, std::string_view value);

// Drops the thread's current set (as before any INICJUJWARIANT).
void ForgetVariant();

// For tests: called with each key and value ZAPISZWARTOSCPARAMETRU sets on the calling thread, in
// the order they are set (the order an editor writes its keys in); an empty function stops it.
using ParameterWriteObserver = std::function<void(std::string_view key, std::string_view value)>;
void SetParameterWriteObserver(ParameterWriteObserver observer);

// The report and variant of the thread's current set (0 and 0 before any INICJUJWARIANT).
double CurrentVariantReport();
double CurrentVariantId();

}  // namespace kv::sulrun
