/*
 * Turns runtime errors and exceptions into the texts of the report frame's warnings and shows
 * them. A numbered warning takes one path: the last error is read as text, the caption and text
 * are chosen by id, and a message box shows them. The last error is read at the moment of the
 * warning, so call it before another operation replaces that error. Exceptions take a second path,
 * which rethrows the one being handled to learn its type.
 */
#include "frame/warnings.h"

#include <new>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"

namespace kv {

std::string TekstOstatniegoBledu() {
  if (ERRORCODE() == kErrDriver)
    return std::string(utf8::Clip(FILEERROR())) + " (" + std::string(utf8::Clip(FILEERRORCODE())) + ")";
  return std::string(utf8::Clip(ERROR())) + " (" + std::to_string(ERRORCODE()) + ")";
}

TrescOstrzezenia TrescOstrzezeniaStandardowego(std::int32_t id, std::string_view tekstBledu, std::string_view tabela) {
  const std::string blad(tekstBledu);
  if (id == kOstrzezenieRekordu)
    return {"Record Retrieval Error", "Error: (" + blad + ") attempting to access a " + "record from the " +
                                          std::string(utf8::Clip(tabela)) + " file.  Returning to " +
                                          "previous window."};
  if (id == kOstrzezenieWidoku)
    return {"View Open Error",
            "Error: (" + blad + ") attempting to open the " + "current VIEW. Filter and Range Limits ignored."};
  return {};
}

std::int32_t OstrzezenieStandardowe(std::int32_t id, std::string_view tekst1, std::string_view /*tekst2*/) {
  auto tresc = TrescOstrzezeniaStandardowego(id, TekstOstatniegoBledu(), tekst1);
  // An id other than 35 or 36 comes back with an empty caption: no box opens and the caller gets
  // 0.
  if (tresc.tytul.empty()) return 0;
  MESSAGE(tresc.tekst, tresc.tytul, MessageIcon::Information, BUTTON::OK, BUTTON::OK);
  return 1;
}

void OstrzezenieRekordu(std::int32_t id, std::string_view tabela) { OstrzezenieStandardowe(id, tabela, ""); }

void OstrzezenieWidoku(std::int32_t id) { OstrzezenieStandardowe(id, "", ""); }

std::string TekstBiezacegoWyjatku() {
  try {
    // With no exception being handled, this bare throw calls std::terminate, and the catch clauses
    // below cannot stop it. The overflow and memory clauses must stay above std::exception, their
    // base, or it would take them first.
    throw;
  } catch (const db::DbError& e) {
    std::string tekst = "Błąd bazy danych: " + std::string(utf8::Clip(e.what()));
    if (!e.driverCode().empty()) tekst += " (" + e.driverCode() + ")";
    return tekst;
  } catch (const std::overflow_error&) {
    return "Wartość liczbowa przekracza dopuszczalny zakres.";
  } catch (const std::bad_alloc&) {
    return "Zabrakło pamięci.";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Nieznany błąd wewnętrzny.";
  }
}

void OstrzezeniePrzerwania(std::string_view procedura) noexcept {
  try {
    // Building the text can itself throw, for example when memory is short, so it stays inside the
    // try of this noexcept function.
    sulrun::MSG_OSTRZEZENIE("Wydruk " + std::string(procedura) + " został przerwany z powodu błędu:|" +
                            TekstBiezacegoWyjatku());
  } catch (...) {
    // Nothing more can be said; the run has ended as not completed all the same.
  }
}

}  // namespace kv
