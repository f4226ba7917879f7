/*
 * Takes the session's period into a private copy, reads it back and checks its order;
 * KopiujOkresRaportu must run before OkresLokalny, which reads only the copy.
 */
#include "registers/rejestry.h"

#include "platform/kelda/globals.h"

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
  // Without the bezKonca test an open period such as 100 to 0 would count as reversed; equal days
  // pass.
  if (!okres.bezKonca() && okres.poczatek > okres.koniec) return std::string(kOkresOdwrotny);
  return {};
}

}  // namespace kv::rejestry
