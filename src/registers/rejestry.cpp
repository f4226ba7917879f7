#include "registers/rejestry.h"

#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"

namespace kv::rejestry {

using kelda::GLO;

void KopiujOkresRaportu() {
  GLO.DATA_OD_LOC = GLO.DATA_OD.get();
  GLO.DATA_DO_LOC = GLO.DATA_DO.get();
  GLO.ZAKRES_LOC = GLO.ZAKRES.get();
  GLO.ZAKRESOPIS_LOC = GLO.ZAKRESOPIS.str();
  GLO.ZAKRESPOS_LOC = GLO.ZAKRESPOS.get();
}

OkresRaportu OkresLokalny() { return {GLO.DATA_OD_LOC.get(), GLO.DATA_DO_LOC.get()}; }

std::string SprawdzOkres(const OkresRaportu& okres) {
  if (!okres.bezKonca() && okres.poczatek > okres.koniec) return std::string(kOkresOdwrotny);
  return {};
}

std::optional<Decimal> KwotaZTekstu(std::string_view tekst, int cyfry, int miejsca) {
  const std::optional<Decimal> liczba = Decimal::Parse(utf8::Clip(tekst));
  if (!liczba) return std::nullopt;
  const Decimal kwota = liczba->rounded(miejsca);
  // The largest amount the field holds: 10^(cyfry - miejsca) less one unit of its last place.
  Decimal granica(1);
  for (int i = 0; i < cyfry - miejsca; ++i) granica *= Decimal(10);
  if (Abs(kwota) >= granica) return std::nullopt;
  return kwota;
}

}  // namespace kv::rejestry
