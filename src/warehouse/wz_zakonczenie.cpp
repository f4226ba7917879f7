// After the positions of an issue document: the VAT summary, the order numbers, the quantity
// and weight summaries, the item copy codes, the extra fields printed after the positions and
// the signatures.
#include <string>

#include "warehouse/dokument_wz.h"

namespace kv {

void DokumentWZ::Zakonczenie() {
  DrukujZakonczenie(opcje_, opcje_.DrukujVat == 1, "", opcje_.DrukujWage, "Waga razem: ",
                    "Specyfikacja wydanych egzemplarzy");
}

}  // namespace kv
