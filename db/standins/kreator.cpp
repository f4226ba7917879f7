// Stand-ins of the product database's functions that the statement designer's SQL calls
// (db/README.md lists what each gives): a contractor's own names, indexes and prices of articles
// (its own price list first, then its group's), the prices of a price kind, the symbol of a unit
// and the full name of a multi-level category (of a category or of an article's).
#include <string>
#include <vector>

#include "db/standins/values.h"
#include "platform/db/standins.h"
#include "platform/runtime/utf8.h"

namespace kv::productdb {
namespace {

using db::ScalarFunction;
using db::SqlValue;
using db::StandInContext;

// The sale price list rows of an article that speak for a contractor: its own row first, then the
// row of its group. `column` is the price list's column to give.
std::string OwnOrGroup(const char* column, const char* otherwise) {
  return std::string("select coalesce(nullif((select k.") + column +
         " from CENNIK_KONTRAHENTA k where k.ID_ARTYKULU = :id_artykulu and k.ID_KONTRAHENTA = :id_kontrahenta "
         "and k.SPRZEDAZ_ZAKUP = :sprzedaz_zakup), ''), nullif((select g." +
         column +
         " from CENNIK_INDYWIDUALNY g where g.ID_ARTYKULU = :id_artykulu and g.ID_GRUPY = :id_grupy and :id_grupy <> 0 "
         "and g.SPRZEDAZ_ZAKUP = :sprzedaz_zakup), ''), (select " +
         otherwise + " from ARTYKUL a where a.ID_ARTYKULU = :id_artykulu))";
}

// The article's name for a contractor: its own price list's name, else its group's, else the
// article's name. The last argument: 0 sale, 1 purchase price lists.
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzNazweArtykuluIndywidualna",
    .parameters = {"id_artykulu", "id_kontrahenta", "id_grupy", "sprzedaz_zakup"},
    .returns = "VARCHAR(40)",
    .sql = OwnOrGroup("NAZWA_ARTYKULU", "a.NAZWA")});

// The article's catalogue number for a contractor, the same way (else the article's own).
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzIndeksArtykuluIndywidualny",
    .parameters = {"id_artykulu", "id_kontrahenta", "id_grupy", "sprzedaz_zakup"},
    .returns = "VARCHAR(20)",
    .sql = OwnOrGroup("INDEKS", "a.INDEKS_KATALOGOWY")});

// Where a contractor's price of an article comes from: 1 its own price list, 2 its group's, 0 the
// article's default sale price.
constexpr const char* kContractorPriceSource =
    "case when exists (select 1 from CENNIK_KONTRAHENTA k where k.ID_ARTYKULU = :id_artykulu and "
    "k.ID_KONTRAHENTA = :id_kontrahenta and k.SPRZEDAZ_ZAKUP = 0) then 1 "
    "when :id_grupy <> 0 and exists (select 1 from CENNIK_INDYWIDUALNY g where g.ID_ARTYKULU = :id_artykulu and "
    "g.ID_GRUPY = :id_grupy and g.SPRZEDAZ_ZAKUP = 0) then 2 else 0 end";

// A contractor's sale price of an article, 'Netto' or 'Brutto' (gross: net at the article's VAT
// rate, rounded to grosze): its own price list's, else its group's, else the default sale price.
// Price lists are kept in złoty. The category is taken as the callers pass it and changes nothing
// (the demo has no prices per category).
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzCenaKontrahenta",
    .parameters = {"id_artykulu", "id_kontrahenta", "id_grupy", "id_kategorii", "rodzaj"},
    .returns = "DECIMAL(15,2)",
    .sql = std::string("select case when z.zrodlo = 0 and upper(:rodzaj) = 'BRUTTO' then z.brutto_dom "
                       "when upper(:rodzaj) = 'BRUTTO' then round(z.netto * (100 + ifnull(s.STAWKA, 0)) / 100.0, 2) "
                       "else z.netto end from (select ") +
           kContractorPriceSource +
           " zrodlo, coalesce((select k.CENA_NETTO from CENNIK_KONTRAHENTA k where k.ID_ARTYKULU = :id_artykulu and "
           "k.ID_KONTRAHENTA = :id_kontrahenta and k.SPRZEDAZ_ZAKUP = 0), (select g.CENA_NETTO from CENNIK_INDYWIDUALNY g "
           "where g.ID_ARTYKULU = :id_artykulu and g.ID_GRUPY = :id_grupy and :id_grupy <> 0 and g.SPRZEDAZ_ZAKUP = 0), "
           "c.CENA_NETTO) netto, c.CENA_BRUTTO brutto_dom, a.VAT_SPRZEDAZY vat from ARTYKUL a left join CENA_ARTYKULU c "
           "on c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM where a.ID_ARTYKULU = :id_artykulu) z "
           "left join STAWKA_VAT s on s.KOD_VAT = z.vat"});

// The currency of that price: złoty for a price list's price, else the default price's currency.
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzWaluteCenyKontrahenta",
    .parameters = {"id_artykulu", "id_kontrahenta", "id_grupy", "id_kategorii", "opcja"},
    .returns = "VARCHAR(3)",
    .sql = std::string("select case when ") + kContractorPriceSource +
           " <> 0 then 'PLN' else coalesce(nullif((select c.SYM_WAL from ARTYKUL a join CENA_ARTYKULU c on "
           "c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM where a.ID_ARTYKULU = :id_artykulu), ''), 'PLN') end"});

// The article's sale price of a price kind (CENA), 'Netto' or 'Brutto', in the price's own
// currency; null when the article has no price of that kind.
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzCeneSprzedazy",
    .parameters = {"id_artykulu", "id_ceny", "rodzaj"},
    .returns = "DECIMAL(15,2)",
    .sql = "select case when upper(:rodzaj) = 'BRUTTO' then c.CENA_BRUTTO else c.CENA_NETTO end from CENA_ARTYKULU c "
           "where c.ID_ARTYKULU = :id_artykulu and c.ID_CENY = :id_ceny"});

// The currency of that price (złoty when none is stored); null without a price of that kind.
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_PobierzWaluteCenySprzedazy",
    .parameters = {"id_artykulu", "id_ceny"},
    .returns = "VARCHAR(3)",
    .sql = "select case when ifnull(c.SYM_WAL, '') = '' then 'PLN' else c.SYM_WAL end from CENA_ARTYKULU c "
           "where c.ID_ARTYKULU = :id_artykulu and c.ID_CENY = :id_ceny"});

// The symbol of a unit ("szt.", "m").
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajSkrotJednostki",
    .parameters = {"id_jednostki"},
    .returns = "VARCHAR(10)",
    .sql = "select SKROT from JEDNOSTKA where ID_JEDNOSTKI = :id_jednostki"});

// The full name of a multi-level category: the names from the top of the tree down to it, joined
// by " / ", cut to `width` characters (0 or less: not cut); '' for no category.
std::string FullCategoryName(StandInContext& db, long long id, long long width) {
  std::vector<std::string> names;
  // A tree deeper than this is a loop in the data, not a tree.
  for (int level = 0; id != 0 && level < 64; ++level) {
    // One statement a level: the name and the parent together.
    const db::Table row =
        db.select("select NAZWA, ID_NADRZEDNEJ from KATEGORIA_WIELOPOZIOMOWA where ID_KATEGORII_TREE = ?", {id});
    if (row.rows.empty() || std::holds_alternative<std::nullptr_t>(row.rows.front()[0])) break;
    names.insert(names.begin(), Text(row.rows.front()[0]));
    id = Whole(row.rows.front()[1]);
  }
  std::string full;
  for (const auto& n : names) full += (full.empty() ? "" : " / ") + n;
  if (width <= 0) return full;
  return std::string(utf8::Left(full, static_cast<std::size_t>(width)));
}

// Of a tree category.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajNazweDrzewiastaKatTree",
    .parameters = {"id_kategorii_tree", "dlugosc"},
    .returns = "VARCHAR(200)",
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) -> SqlValue {
      return FullCategoryName(db, Whole(a[0]), Whole(a[1]));
    }});

// Of an article's tree category (ARTYKUL.ID_KATEGORII_TREE); '' for an article without one.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajNazweDrzewiastaArt",
    .parameters = {"id_artykulu", "dlugosc"},
    .returns = "VARCHAR(200)",
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) -> SqlValue {
      const long long kategoria =
          Whole(db.value("select ID_KATEGORII_TREE from ARTYKUL where ID_ARTYKULU = ?", {a[0]}));
      return FullCategoryName(db, kategoria, Whole(a[1]));
    }});

}  // namespace
}  // namespace kv::productdb
