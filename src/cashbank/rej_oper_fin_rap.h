#pragma once
// The register of financial operations (report 114): the company's financial documents of a period
// (from the statements menu, REJ_DOK) or what a host list of financial documents shows (its filter
// and order, its marked documents), with the sums of receipts and payments.
#include <cstdint>
#include <string>

#include "platform/runtime/datetime.h"

namespace kv {

// Prints the register for the launch parameters (PRL:KONTEKST, FILTR, ORDER, FILTRSQL) and the
// session's period; 1 shows the preview.
void RejOperFin_Rap(std::uint8_t podglad);

namespace finanse {

// What the register's selection is built from.
struct WejscieRejestru {
  bool okresowy = false;  // launched from the statements menu (REJ_DOK): the period register
  double firma = 0;       // GLO:ID_FIRMY
  std::int32_t zakresPos = 0;  // GLO:ZAKRESPOS: above 1 the period applies
  DayNumber od = 0, do_ = 0;   // the period's days (0: open on that side)
  std::string filtr, porzadek, filtrSql;  // the host list's, prefixes "DOKF:" and "TYPDF1:"
  double uzytkownik = 0;       // GLO:ID_UZYTKOWNIKA, the owner of the marked documents
  long long zaznaczonych = 0;  // the user's marked financial documents (use 3)
  std::string dostep;          // the user's data-access condition over financial documents
};

// The condition over the view's alias "A." and the types' "C." (empty: none) and the order, or
// `blad` when the host's filter or order was refused (the person has been told why).
struct WarunekRejestru {
  std::string warunek, porzadek;
  bool blad = false;
};
WarunekRejestru WarunekRejestruOperacji(const WejscieRejestru& we);

// The register's statement and the count of its rows for a condition and order.
std::string ZapytanieRejestruOperacji(const WarunekRejestru& w);
std::string LicznikRejestruOperacji(const WarunekRejestru& w);

}  // namespace finanse
}  // namespace kv
