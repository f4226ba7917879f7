#pragma once
// Functions that translated statements call on SQLite, for what SQLite has no function of its
// own or has one that behaves otherwise (all named kv_*):
//
//   kv_text(x, scale, length, flags) x as text the way the product's server converts it: whole
//                                    numbers without a point, DECIMAL with its scale; a text cut
//                                    to `length` characters (-1: no limit), blank-padded with the
//                                    flag kTextPad; a number too long for `length` is "*" (a
//                                    whole number into CHAR or VARCHAR) or an error (a decimal, a
//                                    REAL, or NCHAR/NVARCHAR: the flag kTextNational)
//   kv_substring(x, start, length)   SUBSTRING by characters; a start below 1 takes fewer
//   kv_int(x, type), kv_decimal(x, p, s), kv_float(x)
//                                    CAST to INT/BIGINT/SMALLINT/TINYINT, DECIMAL(p,s) and FLOAT:
//                                    a text that is no number of the type, and a value out of
//                                    the type's range, are errors
//   kv_bitxor(a, b)                  the server's a ^ b
//   kv_datetime(x [, style])         a datetime "YYYY-MM-DD HH:MM:SS.mmm" from a day count since
//                                    1900-01-01 (fractions are the time of day) or from text
//   kv_datetext(x, style)            a datetime as text in a CONVERT style (0, 100-105, 108,
//                                    110-112, 120, 121, 126, 20, 21, 23)
//   kv_datepart(part, x), kv_dateadd(part, n, x), kv_datediff(part, a, b), kv_getdate()
//   kv_round(x, n [, cut])           rounding half away from zero on the decimal digits; cut ≠ 0
//                                    cuts instead; whole numbers stay whole
//   kv_left, kv_right, kv_replicate, kv_charindex, kv_replace, kv_upper, kv_lower, kv_like
//                                    by characters, case-insensitive where the server's collation
//                                    is (charindex, replace, like)
#include <string>
#include <string_view>

struct sqlite3;

namespace kv::db {

// The flags of kv_text.
inline constexpr int kTextPad = 1;
inline constexpr int kTextNational = 2;

// Registers the functions, and the module kv_keyed_view (keyed_view.h), on a handle; false when
// SQLite refused one.
bool RegisterTranslationFunctions(sqlite3* db);

// LIKE as the server's collation matches: % and _ over characters, [abc], [a-z], [^…], an
// escape character, letter case ignored (Polish letters too), trailing blanks of the value ignored.
bool LikeMatch(std::string_view value, std::string_view pattern, int escape = -1);

// A datetime in the canonical form "YYYY-MM-DD HH:MM:SS.mmm" from text of the forms the server
// reads (ISO, "YYYYMMDD", "DD-MM-YYYY", "DD.MM.YYYY", "DD/MM/YYYY", with an optional time);
// "" when it is not a date.
std::string ParseDatetime(std::string_view text, int style = -1);

}  // namespace kv::db
