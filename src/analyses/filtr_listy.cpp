/*
 * Turns the host's list filter, extra SQL condition and sort order, read from the shared PRL
 * group, into SQL text; a failed translation stops the work and leaves its message in blad, to be
 * checked before the other fields.
 */
#include "analyses/filtr_listy.h"

#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/text.h"

namespace kv::analizy {

using kelda::PRL;

WarunkiListy WarunkiZListy(std::string_view prefiks, std::string_view porzadekDomyslny) {
  WarunkiListy w;
  const std::string filtr = PRL.FILTR.clip();
  if (!sulrun::Trimmed(filtr).empty()) {
    const std::string warunek = sulrun::PRZYGOTUJFILTR(filtr, prefiks, "", "a.", "");
    if (ERRORCODE() != 0) {
      w.blad = ERROR();
      return w;
    }
    w.filtr = std::string(sulrun::Trimmed(warunek));
  }
  // The host's own SQL goes in as written, in parentheses: an "or" in it cannot reach past it.
  const std::string dodatkowy = PRL.FILTRSQL.clip();
  const std::string_view reszta = sulrun::Trimmed(utf8::Sub(dodatkowy, 1));
  if (!reszta.empty()) w.filtr = Polacz(w.filtr, "(" + std::string(reszta) + ")");

  const std::string porzadek = PRL.ORDER.clip();
  std::string klucze;
  if (!sulrun::Trimmed(porzadek).empty()) {
    klucze = std::string(sulrun::Trimmed(sulrun::PRZYGOTUJFILTR(porzadek, prefiks, "", "a.", "")));
    if (ERRORCODE() != 0) {
      // The filter is already set here, so a filled w.filtr is no sign of success.
      w.blad = ERROR();
      return w;
    }
  }
  // The default goes in unchanged and must bring its own "order by"; a host key a.KONTRAHENT gives
  // " order by k.nazwa", so the statement needs an alias k.
  w.porzadek = klucze.empty() ? std::string(porzadekDomyslny)
                              : sulrun::REPLACEPROC2(" order by " + klucze, "a.KONTRAHENT", "k.nazwa");
  return w;
}

// A blank side leaves no stray "and"; no parentheses are added, so a part with "or" must arrive
// wrapped.
std::string Polacz(std::string_view filtr, std::string_view dalszy) {
  const std::string_view a = sulrun::Trimmed(filtr), b = sulrun::Trimmed(dalszy);
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  return std::string(a) + " and " + std::string(b);
}

}  // namespace kv::analizy
