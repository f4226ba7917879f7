#pragma once
// Group printing: one operation on every document the user marked in a list of the host (rows of
// `zaznaczone` of one object-type code): print each, send each by e-mail, save each as a PDF file,
// or store each in the e-document archive.
//
//   WYDRUKGRUPOWY(code)             asks which operation, sets the group mode and starts the run on
//                                   a thread of its own; returns at once (1 started, 0 cancelled)
//   WYDRUKGRUPOWY_SRC(code, op)     the run: the window "ORVANE: Proszę czekać ..." with the
//                                   progress, one marked row every fifth tick of its timer, in the
//                                   order of marking; the final message; for a PDF run the folder
//   POBIERZMAILTEXT()               the window "Treść wiadomości": the text of the group's e-mails
//
// Each row runs the report of its object type and kind (a warehouse document by the kind of its
// type, a trade or financial document by its signature, an order by its direction, a settlement by
// its type and balance) silently through the launch window (EXECRAP) or through the report choice
// with the document kind's default printout (WYBIERZ_RAPORT). The operation reaches the reports
// through TRYBGRUPOWY and GLO:GRUPOWYAUTODRUK only. The final message counts the documents done, those
// without a printout for their kind (or whose report is not in this version) and those whose run
// did not complete; an e-mail run stops at the first message not sent and says which and why.
//
// The host's thread keeps working meanwhile; one group run at a time. The e-mail text is asked on the
// host's thread before the run starts, where a person can see the window (the run's own windows,
// on its thread, are not shown on the desktop).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

std::uint8_t WYDRUKGRUPOWY(std::int32_t code);
void WYDRUKGRUPOWY_SRC(std::string_view code, std::string_view operation);
std::uint8_t POBIERZMAILTEXT();

// Whether a group run is under way; waiting for its end (on the application's thread the
// application's events go on meanwhile); asking it to stop as the person would, by closing its
// window (the stop question follows). False when none runs.
bool TrwaWydrukGrupowy();
void CzekajNaWydrukGrupowy();
bool PrzerwijWydrukGrupowy();

// What the last group run that ended came to.
struct WynikWydrukuGrupowego {
  long wszystkie = 0;    // marked rows counted at the start
  long obsluzone = 0;    // rows handled
  long wykonane = 0;     // documents whose printout was done
  long bezWydruku = 0;   // no printout for their kind (or not in this version), other object types
  long niewykonane = 0;  // their run did not complete, or was refused
  bool przerwany = false;  // the person stopped the run
  bool bladPoczty = false; // an e-mail run stopped at a message not sent
  std::string komunikat;   // the final message, lines separated by "|"
};
WynikWydrukuGrupowego OstatniWydrukGrupowy();

}  // namespace kv
