#pragma once
// The contractor filter: the library's group FK (29 settings: kind, VAT status, number, names,
// classification, price group, payer, salesman, address parts, credit limit and payment-term
// ranges, bank account, EU flag, blocking, remarks, additional fields), its window "Filtr
// kontrahentów" (FiltrKontrahenta), the condition it gives over the contractor table under alias A
// (FiltrKontrahentaSQL), and the exports through which a host keeps it between runs as XML
// (USTAWFK, POBIERZFK). The contractor browse applies the condition (kontrahent2_brw.h).
//
// FK is one group for the whole library, shared by the host's threads: every reading and change of
// it as a whole (the window's copy in and out, the XML, the clearing of the browse) takes one lock,
// so no thread sees it half changed. It holds PLATNIKVAT 2 and nothing else once the library is
// loaded.
#include <cstdint>
#include <string>
#include <string_view>

#include "kelda/tables.h"
#include "platform/sulrun/classifiers.h"

namespace kv {

// FK as it is now (a copy taken under the lock), and FK set from a copy / cleared.
kelda::FILTRKONTRAHENTA1 FiltrKontrahentaTeraz();
void UstawFiltrKontrahenta(const kelda::FILTRKONTRAHENTA1& filtr);
// Texts empty, numbers and flags 0 (PLATNIKVAT 0 then counts as "wszyscy").
void WyczyscFiltrKontrahenta();
// FK as at the library's load: PLATNIKVAT 2, everything else empty or 0 (done by the module start-up).
void DomyslnyFiltrKontrahenta();

// The condition of a filter over alias A, its terms in their order joined by " and "; '' when no
// setting is in use. Texts reach it with their apostrophes doubled ("%" and "_" keep their pattern
// meaning); numbers as plain numbers. The whole condition comes back, however long.
std::string WarunekFiltruKontrahentow(const kelda::FILTRKONTRAHENTA1& filtr);
// The same of the current FK.
std::string FiltrKontrahentaSQL();

// The window "Filtr kontrahentów": edits a copy of FK; "Zatwierdź" (F10) puts the copy into FK and
// answers its condition with GLOBALRESPONSE 1; "Zamknij" (Esc) answers '' and leaves FK as it was
// (GLOBALRESPONSE 2).
std::string FiltrKontrahenta();

// Sets FK from the XML text of POBIERZFK. A blank text resets FK (PLATNIKVAT 2, DOST_ODB 0, the
// rest empty). A text that is not such XML (or holds a value that does not fit its setting) leaves
// FK as it was and sets the error status (47, ERROR() says why).
void USTAWFK(std::string_view xml);
// FK as XML text (a cleared group is reset first, as USTAWFK of an empty text does).
std::string POBIERZFK();

// The ten values of the additional fields as TAB_USE keeps them (ten texts of 100 characters,
// blank-padded) and back.
sulrun::AdditionalValues WartosciTabUse(std::string_view tabUse);
std::string TabUse(const sulrun::AdditionalValues& values);

}  // namespace kv
