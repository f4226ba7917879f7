/*
 * Turns a launch context and an id into the id of the document to print. Each public function
 * compares the clipped context with the names it knows, and without a match returns the id
 * unchanged and runs no query. After a match, ERRORCODE is tested following each query and before
 * its result is used, so that a failed statement isn't reported as a missing document.
 */
#include "sales/kontekst_faktury.h"

#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"

namespace kv {

namespace {

double Id(const std::string& tekst) { return Value(std::string(utf8::Clip(tekst))).toDouble(); }

// The trade document a warehouse document was issued for (0 none).
double DokumentHandlowyMagazynowego(double id, bool zNolock = false) {
  // The hint has to stand between the table name and the where clause, hence the text assembled in
  // three parts with their own spaces.
  return Id(sulrun::FUNCSQL(std::string("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY") +
                            (zNolock ? " with (nolock)" : "") + " where ID_DOK_MAGAZYNOWEGO=" + RealToText(id)));
}

}  // namespace

DokumentFaktury DokumentFakturyZKontekstu(std::string_view kontekst, double id) {
  using Z = DokumentFaktury::Zrodlo;
  const std::string_view k = utf8::Clip(kontekst);
  const std::string liczba = RealToText(id);
  if (k == "VN_SerwisZlecenie") {
    const double faktura = Id(sulrun::FUNCSQL(
        "select top 1 ID_DOK_HANDLOWEGO from SERWIS_POZYCJA_KOSZTORYSU_V where ID_SERWIS_ZLECENIE=" + liczba +
        " and ID_POZ_DOK_MAG>0"));
    if (ERRORCODE() != 0) return {0, Z::BladZapytania};
    return faktura > 0 ? DokumentFaktury{faktura, Z::ZeZlecenia} : DokumentFaktury{0, Z::BrakDlaZlecenia};
  }
  if (k == "KT_WZ") {
    double faktura = DokumentHandlowyMagazynowego(id);
    if (ERRORCODE() != 0) return {0, Z::BladZapytania};
    if (faktura > 0) return {faktura, Z::ZWydania};
    // Reached only when the direct link isn't positive. If that link is 0 and ID_FZAL_ORG is 812,
    // the result is 812 with ZFakturyZaliczkowej; if both are 0, it is 0 with BrakDlaWydania.
    faktura = Id(sulrun::FUNCSQL("select ID_FZAL_ORG from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=" + liczba));
    if (ERRORCODE() != 0) return {0, Z::BladZapytania};
    return faktura > 0 ? DokumentFaktury{faktura, Z::ZFakturyZaliczkowej} : DokumentFaktury{0, Z::BrakDlaWydania};
  }
  return {id, Z::Podany};
}

DokumentFaktury DokumentKorektyZKontekstu(std::string_view kontekst, double id) {
  using Z = DokumentFaktury::Zrodlo;
  // The comparison is exact, so "KT_WZ" without the final k counts as an unknown context here.
  if (utf8::Clip(kontekst) != "KT_WZk") return {id, Z::Podany};
  const double korekta = DokumentHandlowyMagazynowego(id);
  if (ERRORCODE() != 0) return {0, Z::BladZapytania};
  return korekta > 0 ? DokumentFaktury{korekta, Z::ZKorektyWydania} : DokumentFaktury{0, Z::BrakDlaWydania};
}

DokumentFaktury DokumentFakturySzczegolnejZKontekstu(std::string_view kontekst, double id, bool zNolock) {
  using Z = DokumentFaktury::Zrodlo;
  if (utf8::Clip(kontekst) != "KT_WZ") return {id, Z::Podany};
  const double faktura = DokumentHandlowyMagazynowego(id, zNolock);
  if (ERRORCODE() != 0) return {0, Z::BladZapytania};
  // Unlike DokumentFakturyZKontekstu, this doesn't fall back to the advance invoice.
  return faktura > 0 ? DokumentFaktury{faktura, Z::ZWydania} : DokumentFaktury{0, Z::BrakDlaWydania};
}

}  // namespace kv
