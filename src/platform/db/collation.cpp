/*
 * Compares and folds text through ICU, and hands the same comparison to SQLite through
 * CollateCallback. ComparePolish trims both texts, asks the shared collator, and falls back to
 * comparing bytes when there is none or it reports an error. FoldCase works without the collator
 * and gives the text back unfolded when a conversion fails.
 */
#include "platform/db/collation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

namespace kv::db {
namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator for the process: ucol_strcoll* are safe to call from several threads at once on
// a collator that is no longer changed.
const UCollator* PolishCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("pl", &status);
    if (U_FAILURE(status)) {
      // ICU functions do nothing when handed a failed status, so it is cleared before the root
      // collator is tried in place of the Polish one.
      status = U_ZERO_ERROR;
      c = ucol_open("", &status);
    }
    if (c) {
      // Secondary strength: letters and their accents count, letter case does not.
      ucol_setStrength(c, UCOL_SECONDARY);
    }
    return std::unique_ptr<UCollator, CollatorCloser>(U_SUCCESS(status) ? c : nullptr);
  }();
  return collator.get();
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  // Only spaces go, not tabs: "ab  " compares equal to "ab", and a text of blanks equals an empty
  // one.
  return s.substr(0, n);
}

int CollateCallback(void*, int lenA, const void* a, int lenB, const void* b) {
  return ComparePolish(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lenA)),
                       std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lenB)));
}

}  // namespace

int ComparePolish(std::string_view a, std::string_view b) {
  a = WithoutTrailingBlanks(a);
  b = WithoutTrailingBlanks(b);
  const UCollator* c = PolishCollator();
  if (c) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                          static_cast<int32_t>(b.size()), &status);
    if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  }
  int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string FoldCase(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // UTF-16 needs at most one unit for each UTF-8 byte, so this size holds the text and its
  // terminator.
  std::vector<UChar> wide(text.size() + 1);
  int32_t wideLen = 0;
  u_strFromUTF8Lenient(wide.data(), static_cast<int32_t>(wide.size()), &wideLen, text.data(),
                       static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::string(text);
  // Full case folding can lengthen text, to at most three units for one: ß becomes ss.
  std::vector<UChar> folded(static_cast<std::size_t>(wideLen) * 3 + 1);
  int32_t foldedLen = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), wide.data(), wideLen,
                                    U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return std::string(text);
  // A UTF-16 unit takes at most three bytes in UTF-8; the surplus is cut off below.
  std::string out(static_cast<std::size_t>(foldedLen) * 3 + 1, '\0');
  int32_t outLen = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLen, folded.data(), foldedLen, &status);
  if (U_FAILURE(status)) return std::string(text);
  out.resize(static_cast<std::size_t>(outLen));
  return out;
}

bool RegisterPolishCollation(sqlite3* db) {
  return sqlite3_create_collation_v2(db, kPolishCollation, SQLITE_UTF8, nullptr, CollateCallback, nullptr) ==
         SQLITE_OK;
}

}  // namespace kv::db
