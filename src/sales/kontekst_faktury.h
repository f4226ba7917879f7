#pragma once
// The trade document that an invoice printout prints when it is launched from another document's
// list: a service order ("VN_SerwisZlecenie") prints the invoice of its cost estimate, a warehouse
// document ("KT_WZ") the invoice it was issued for, or the first advance invoice it is linked to.
// The corrective invoice launched from a warehouse correction ("KT_WZk") prints the corrective
// trade document it was issued for. Any other launch context prints the document whose id it was
// given.
#include <string_view>

namespace kv {

struct DokumentFaktury {
  enum class Zrodlo {
    Podany,            // the id as given
    ZeZlecenia,        // the invoice of a service order
    ZWydania,          // the invoice of a warehouse document
    ZFakturyZaliczkowej,  // the first advance invoice a warehouse document is linked to
    ZKorektyWydania,   // the corrective invoice of a warehouse correction
    BrakDlaZlecenia,   // a service order without an invoice
    BrakDlaWydania,    // a warehouse document (or correction) without a trade document
    BladZapytania,     // a statement failed (the runtime's error status says why)
  };
  double id = 0;
  Zrodlo zrodlo = Zrodlo::Podany;
};

// Looks the trade document up without asking or showing anything.
DokumentFaktury DokumentFakturyZKontekstu(std::string_view kontekst, double id);
// The same for the corrective invoice.
DokumentFaktury DokumentKorektyZKontekstu(std::string_view kontekst, double id);
// The same for the special invoices (RR, margin, intra-Community), which know one launch context:
// "KT_WZ" prints the trade document its warehouse document was issued for (ZWydania), or nothing
// (BrakDlaWydania). `zNolock`: the warehouse document is read "with (nolock)" (the WNT invoice).
DokumentFaktury DokumentFakturySzczegolnejZKontekstu(std::string_view kontekst, double id, bool zNolock = false);

}  // namespace kv
