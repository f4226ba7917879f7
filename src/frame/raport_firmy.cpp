/*
 * Drives the report through one view of FIRMA, filtered before it opens; Set is tried only after
 * Open returned 0, and closing checks IsOpen, so it also suits a view that never opened.
 */
#include "frame/raport_firmy.h"

#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"

namespace kv {

void RaportFirmy::OtworzPliki() { kelda::Access<kelda::FIRMA>().Open(); }
void RaportFirmy::ZamknijPliki() { kelda::Access<kelda::FIRMA>().Close(); }

bool RaportFirmy::UstawWidok() {
  widokFirmy_.SetFilter("FIR:ID_FIRMY = GLO:ID_FIRMY");
  return true;
}

bool RaportFirmy::OtworzWidok() { return widokFirmy_.Open() == 0 && widokFirmy_.Set() == 0; }

int RaportFirmy::CzytajWidok() { return widokFirmy_.Next(); }

void RaportFirmy::ZamknijWidok() {
  if (widokFirmy_.IsOpen()) widokFirmy_.Close();
}

}  // namespace kv
