#pragma once
// The liquidity analysis printout (report 50, "Analiza płynności sprzedaży towarów") of a stored
// analysis: one line per article with its receipts, the days to the first sale and of selling, and
// the stock and value left from its deliveries; with the key "PozycjeDostaw" 1 the same figures
// of each delivery under its article; the totals of the article lines.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

void AnalizaPlynnosci_Rap(std::uint8_t podglad, double idAnalizy);
// The variant editor of report 50: its one key "PozycjeDostaw".
std::string AnalizaPlynnosci_War(double reportNumber, double& variantId, std::string_view name);

// The condition of the article lines: the analysis given ("A.ID_ANALIZY=" + id), the host's filter
// over the analysis's fields ("ANAP:" as "A.") and its extra condition (`filtrSql` without its
// first character, the host's "+"), joined with " and ".
std::string WarunekAnalizyPlynnosci(double idAnalizy, std::string_view filtr, std::string_view filtrSql);
// The order of the article lines from the host's order (`order`, "ANAP:" as "A."): a field that
// still carries a leading "-" after the rewriting sorts descending (the "-" dropped, " DESC" at the
// end of that field); an empty order gives the article's name.
std::string PorzadekAnalizyPlynnosci(std::string_view order);
// The statements of the article lines and of one article's deliveries.
std::string ZapytanieAnalizyPlynnosci(std::string_view warunek, std::string_view porzadek);
std::string ZapytanieDostawAnalizy(double idAnalizy, std::string_view idArtykulu);

}  // namespace kv
