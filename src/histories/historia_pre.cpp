// The history launchers PRZYCHODYSUMARYCZNE_PRE and ROZCHODYSUMARYCZNE_PRE: the summary or the
// detailed history, by the variant's `Szczegoly`, run by name through the registry.
#include "frame/dispatchers.h"
#include "frame/report_registry.h"
#include "histories/historia_towarow.h"
#include "histories/zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/messages.h"

namespace kv {

namespace {

// `numer`: the report number the warning of a procedure that is not built names.
void Uruchom(std::uint8_t podglad, long numer, std::string_view szczegolowa, std::string_view zestawienie) {
  const std::string_view nazwa = SzczegolyWariantu() == 0 ? szczegolowa : zestawienie;
  const auto procedura = ZnajdzProcedure(nazwa);
  if (!procedura || procedura->ksztalt != KsztaltProcedury::Podglad) {
    sulrun::MSG_OSTRZEZENIE(TekstBrakujacejProcedury(numer, nazwa));
    kelda::GLOBALRESPONSE = 2;
    return;
  }
  ArgumentyRaportu a;
  a.podglad = podglad;
  procedura->wywolaj(a);
}

}  // namespace

void PRZYCHODYSUMARYCZNE_PRE(std::uint8_t podglad) {
  Uruchom(podglad, 6, kPrzychodySzczegolowe, "PrzychodySumaryczne_Rap");
}
KV_PROCEDURA_RAPORTU(PRZYCHODYSUMARYCZNE_PRE);

void ROZCHODYSUMARYCZNE_PRE(std::uint8_t podglad) {
  Uruchom(podglad, 7, kRozchodySzczegolowe, "RozchodySumaryczne_Rap");
}
KV_PROCEDURA_RAPORTU(ROZCHODYSUMARYCZNE_PRE);

}  // namespace kv
