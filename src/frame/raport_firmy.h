#pragma once
// A report printed while the one record of the session's company is processed: its driving view is
// FIRMA with the filter "FIR:ID_FIRMY = GLO:ID_FIRMY" (statements and lists of a period, the
// designer's printed statement). The report prints everything at that record (PrzetworzRekord);
// FIR holds the company, as the company's header and logo read it. A report that opens further
// tables overrides OtworzPliki/ZamknijPliki and calls these too.
#include <cstdint>

#include "frame/report_frame.h"
#include "platform/kelda/view.h"

namespace kv {

class RaportFirmy : public RamaRaportu {
 public:
  using RamaRaportu::RamaRaportu;

 protected:
  void OtworzPliki() override;
  void ZamknijPliki() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  std::int32_t LiczbaRekordow() override { return 1; }
  int CzytajWidok() override;
  void ZamknijWidok() override;

 private:
  kelda::View widokFirmy_{"FIRMA"};
};

}  // namespace kv
