// Zamowienie_od_odbiorcy: one customer order, "Zamówienie nr ...": the company header, the customer
// with its contact, the dates and payment terms, one block per position, the order's own totals, and
// on request the copy codes, the extra fields, the quantity and weight summaries, the remarks
// and the signatures. The family's shape (orders/wydruk_zamowienia.h) as it stands, with the layout
// P1$REPORT of module kolva096.
#include "orders/zamowienie_od_odbiorcy.h"

#include "frame/report_registry.h"
#include "orders/wydruk_zamowienia.h"

namespace kv {

namespace {

constexpr OpisRaportu kOpis{"Zamowienie_od_odbiorcy", "kolva096", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "POZYCJA_ZAMOWIENIA_V", 25, /*tekstowy*/ true, /*trybCichy*/ true};

}  // namespace

void Zamowienie_od_odbiorcy(std::uint8_t podglad) { zamowienia::WydrukZamowienia(kOpis, podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Zamowienie_od_odbiorcy);

}  // namespace kv
