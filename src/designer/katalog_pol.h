#pragma once
// The field catalogue of the designer (POLEKREATORA): the fields it offers, group by group
// ("Kartoteka"), each with its caption, SQL expression, data type, width, mask and whether it may
// take conditions (docs/designer.md lists the groups and codes).
#include <optional>
#include <string_view>

#include "designer/definicja_zestawienia.h"
#include "platform/db/connection.h"

namespace kv {

// The groups of the catalogue, in the order the field choice offers them.
inline constexpr std::string_view kGrupyKatalogu[] = {
    "Artykuł",          "Kategoria asortymentowa", "Kategoria wielopoziomowa", "Dokument handlowy", "Dokument magazynowy",
    "Kontrahent",       "Pozycja dostawy",         "Pozycja dokumentu",        "Magazyn"};

// A field of the catalogue as an entry of Q1: caption, expression, type, width, mask and
// conditions from the catalogue, the group as TABELA, the code as KOD, numbers and dates aligned
// right; no sort, no total, no conditions. nullopt when the catalogue has no such field. Throws
// db::DbError.
std::optional<PoleZestawienia> PoleKatalogu(db::Connection& c, std::string_view grupa, std::string_view kod);

// The alignment of a field of the type: right for numbers and dates, else left.
std::uint8_t WyrownanieTypu(std::string_view typ);

}  // namespace kv
