// RejestrSprzedazy_Rap and REJESTRZAKUPU_RAP: the choice of the VAT register for the session's period
// (wybor_rejestru.h). They open no window and read no variant: the register they call does the work.
// Reports 10 and 9 (KT).
#include "registers/wybor_rejestru.h"

#include <string>

#include "frame/dispatchers.h"
#include "frame/report_registry.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/messages.h"
#include "registers/rejestry.h"
#include "shared/run_data.h"

namespace kv {

namespace rejestry {

// The tests run in a fixed order: the later ones rely on a period that is neither empty nor
// reversed. The caller reads an empty result as a refusal, so each refusing branch sets the
// warning first.
std::string_view RejestrOkresu(StronaRejestru strona, std::int32_t od, std::int32_t do_, std::uint8_t mp,
                               std::string_view& ostrzezenie) {
  const bool sprzedaz = strona == StronaRejestru::Sprzedaz;
  ostrzezenie = {};
  if (od == 0 && do_ == 0) {
    ostrzezenie = sprzedaz ? "Przed drukowaniem Rejestru sprzedaży proszę wybrać zakres dat."
                           : "Przed drukowaniem Rejestru zakupu proszę wybrać zakres dat.";
    return {};
  }
  // An end of 0 means an open end, so it is exempt here; otherwise 77900 to 0 would count as
  // reversed.
  if (do_ != 0 && od > do_) {
    ostrzezenie = kOkresOdwrotny;
    return {};
  }
  // A missing start counts as 0, so 0 to 77900 is refused as well, while 77801 to 77900 passes.
  if (od < kPoczatek2014 && do_ >= kPoczatek2014) {
    ostrzezenie = sprzedaz ? "Rejestru sprzedaży nie można drukować w okresie na przełomie roku 2013 i 2014."
                           : "Rejestru zakupu nie można drukować w okresie na przełomie roku 2013 i 2014.";
    return {};
  }
  // Tested before the year split, so a cash-method company gets the same procedure on either side
  // of the cutover.
  if (mp == 1) return sprzedaz ? "RejestrSprzedazyMP_Rap" : "RejestrZakupuMP_Rap";
  // Without do_ > 0 an open end (0) would fall below 77801 and select the 2013 register; an end of
  // 77800 does belong here.
  if (do_ > 0 && do_ < kPoczatek2014) return sprzedaz ? "RejestrSprzedazyNONMP2013_Rap" : "RejestrZakupuNONMP2013_Rap";
  return sprzedaz ? "RejestrSprzedazyNONMP_Rap" : "RejestrZakupuNONMP_Rap";
}

namespace {

using kelda::GLO;
using kelda::GLOBALRESPONSE;

void Wybierz(StronaRejestru strona, long numer, std::uint8_t podglad) {
  std::string_view ostrzezenie;
  const std::string_view nazwa = RejestrOkresu(strona, GLO.DATA_OD, GLO.DATA_DO, GLO.MP, ostrzezenie);
  if (nazwa.empty()) {
    sulrun::MSG_OSTRZEZENIE(ostrzezenie);
    GLOBALRESPONSE = 2;
    return;
  }
  auto procedura = ZnajdzProcedure(nazwa);
  // The register is found by name at run time, and its shape must be Podglad because only the
  // preview flag and report number are filled in below.
  if (!procedura || procedura->ksztalt != KsztaltProcedury::Podglad) {
    // In a group-print thread the message is skipped, but the response is still set to 2.
    if (!WatekWydrukuGrupowego()) sulrun::MSG_OSTRZEZENIE(TekstBrakujacejProcedury(numer, nazwa));
    GLOBALRESPONSE = 2;
    return;
  }
  ArgumentyRaportu a;
  a.podglad = podglad;
  a.numer = static_cast<double>(numer);
  procedura->wywolaj(a);
}

}  // namespace
}  // namespace rejestry

void RejestrSprzedazy_Rap(std::uint8_t podglad) { rejestry::Wybierz(rejestry::StronaRejestru::Sprzedaz, 10, podglad); }
void REJESTRZAKUPU_RAP(std::uint8_t podglad) { rejestry::Wybierz(rejestry::StronaRejestru::Zakup, 9, podglad); }
KV_PROCEDURA_RAPORTU(RejestrSprzedazy_Rap);
KV_PROCEDURA_RAPORTU(REJESTRZAKUPU_RAP);

}  // namespace kv
