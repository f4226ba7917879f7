// What the stock-taking printouts share: their keys, the filter and order of the positions, the
// price of a position, the document's header, the right to the stock before and the name as it
// wraps.
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/kelda/kelda.h"
#include "stock/spis_z_natury.h"

namespace kv {

namespace {

// Reads the options of the stock-taking printouts and turns them into conditions, filters, prices,
// captions and names. CzytajOpcjeSpisu comes first, since its OpcjeSpisu feeds the condition and
// price functions. CzytajNaglowekSpisu queries through the shared VAX result file and leaves a
// failure in the runtime's error status for the caller to check. The kind it returns is what
// PrawoStanuPrzed needs to choose the right to ask for.
std::uint8_t Flaga(std::string_view klucz) {
  return static_cast<std::uint8_t>(Value(sulrun::WARTOSCPARAMETRU(klucz)).toInt());
}

template <std::size_t N>
void Tekst(String<N>& pole, std::string_view klucz) {
  const std::string w = sulrun::WARTOSCPARAMETRU(klucz);
  // Only text with something besides blanks replaces the field, which is how the defaults of
  // OpcjeSpisu survive an empty key.
  if (!sulrun::Trimmed(w).empty()) pole = w;
}

// Text that is no number, the empty one included, counts as 0.
Decimal Liczba(std::string_view t) { return Decimal::Parse(sulrun::Trimmed(t)).value_or(Decimal()); }

}  // namespace

OpcjeSpisu CzytajOpcjeSpisu(bool zeStanemPrzedPo) {
  OpcjeSpisu o;
  Tekst(o.Ceny, "Ceny");
  Tekst(o.ZakupuSprzedazy, "ZakupuSprzedazy");
  Tekst(o.Identyfikator, "Identyfikator");
  o.StanyPo0 = Flaga("StanyPo0");
  o.StanyPoRozne = Flaga("StanyPoRozne");
  o.ZerujStanPrzed = Flaga("ZerujStanPrzed");
  o.DrukujNazweCd = Flaga("DrukujNazweCd");
  // Without the flag StanPrzedPo stays 0 even if the variant holds the key.
  if (zeStanemPrzedPo) o.StanPrzedPo = Flaga("StanPrzedPo");
  return o;
}

// The codes are those of the second switch in WarunekStanowSpisu; a new one has to be added in
// both places.
std::string OpisSpisu(std::uint8_t stanyPoRozne) {
  switch (stanyPoRozne) {
    case 0: return "Wydruk uwzględnia wszystkie pozycje";
    case 1: return "Wydruk uwzględnia pozycje ze zmienionymi stanami";
    case 2: return "Wydruk uwzględnia pozycje ze zwiększonymi stanami";
    case 3: return "Wydruk uwzględnia pozycje ze zmniejszonymi stanami";
    default: return "";
  }
}

std::string WarunekHostaSpisu(std::string_view kontekst, std::string_view filtrSql) {
  std::string filtr(sulrun::Trimmed(filtrSql));
  if (filtr.empty() || sulrun::Trimmed(kontekst) == "KT_REM") return "";
  if (filtr.front() == '+') filtr = std::string(sulrun::Trimmed(filtr.substr(1)));
  // Checked again because a filter of a lone "+" is empty once the mark is dropped.
  if (filtr.empty()) return "";
  // The condition is written over the article browse's fields (ART:) and goes to the database
  // over the view's article table, alias B.
  const std::string warunek = sulrun::PRZYGOTUJFILTR(filtr, "ART:", "", "B.", "");
  // A failed translation is not reported here; PoczatekRaportu of the printouts looks at the error
  // status after the call.
  if (sulrun::Trimmed(warunek).empty()) return "";
  return "SQL(" + warunek + ")";
}

// Every piece begins with " and ", so the result can only follow a condition already written. The
// two switches are independent and may both add a piece: 1 and 3 give " and  (STAN<>0) and
// STAN_PO<STAN" for stocks of those names.
std::string WarunekStanowSpisu(const OpcjeSpisu& o, std::string_view stan, std::string_view stanPo) {
  const std::string s(stan), p(stanPo);
  std::string f;
  switch (o.StanyPo0) {
    case 1: f += " and  (" + s + "<>0)"; break;
    case 2: f += " and  (" + p + "<>0)"; break;
    case 3: f += " and  (" + s + "<>0 AND " + p + "<>0)"; break;
    // The parentheses keep the OR from loosening the document condition that stands before it.
    case 4: f += " and  (" + s + "<>0 OR " + p + "<>0)"; break;
    default: break;
  }
  switch (o.StanyPoRozne) {
    case 1: f += " and  " + p + "<>" + s; break;
    case 2: f += " and  " + p + ">" + s; break;
    case 3: f += " and  " + p + "<" + s; break;
    default: break;
  }
  return f;
}

std::string FiltrPozycjiSpisu(const OpcjeSpisu& o, std::string_view warunekHosta) {
  // Here idr is a name inside the filter text, not a value, so the caller must bind it before the
  // view is used.
  std::string f = "REMAV:ID_DOK_MAGAZYNOWEGO = idr" + WarunekStanowSpisu(o, "REMAV:STAN", "REMAV:STAN_PO");
  if (!warunekHosta.empty()) f += " and " + std::string(warunekHosta);
  return f;
}

PorzadekSpisu PorzadekPozycjiSpisu(std::string_view zapisany) {
  const std::string z(sulrun::Trimmed(zapisany));
  if (z == "wg porządku wpisywania") return {"PK_REM_ARTYKUL", "+REMAV:ID_ARTYKULU"};
  if (z == "wg nazwy" || z == "wg nazwy (intuicja)") return {"ARTYKUL_IDMAG_NAZWA2", "+ART:ID_MAGAZYNU,+ART:NAZWA"};
  if (z == "wg indeksu katalogowego") return {"ARTYKUL_IDMAG_IKATAL2", "+ART:ID_MAGAZYNU,+ART:INDEKS_KATALOGOWY"};
  if (z == "wg indeksu handlowego") return {"ARTYKUL_IDMAG_IHANDL2", "+ART:ID_MAGAZYNU,+ART:INDEKS_HANDLOWY"};
  // UstawWidok sets no order when pola is empty.
  return {};
}

Decimal PrzelicznikSpisu(const Decimal& przelicznik) { return przelicznik.isZero() ? Decimal(1) : przelicznik; }

Decimal CenaPozycjiSpisu(const OpcjeSpisu& o, const CenyPozycjiSpisu& c) {
  Decimal cena;
  if (o.CenyZakupu()) {
    // Without the right the price stays 0, and so do the values counted from it.
    if (c.prawoCenZakupu) cena = o.Brutto() ? c.zakupuBrutto : c.zakupuNetto;
  } else {
    cena = o.Brutto() ? c.sprzedazyBrutto : c.sprzedazyNetto;
    // Each step is rounded before the next. A price of 0.33 at a rate of 4.25 gives 1.40, and a
    // converter of 12 makes that 16.80; rounding once at the end would give 16.83.
    if (!sulrun::Trimmed(c.symbolWaluty).empty()) cena = (cena * c.kurs).rounded(2);
    if (o.ZakupuSprzedazy.clip() == "sprzedaży") cena = (cena * PrzelicznikSpisu(c.przelicznik)).rounded(2);
  }
  return cena.rounded(2);
}

// The four values are also listed in KolumnaIdentyfikatoraArkusza and Identyfikator, so a new one
// concerns all three.
std::string NapisIdentyfikatora(std::string_view identyfikator) {
  const std::string_view i = sulrun::Trimmed(identyfikator);
  if (i == "indeks katalogowy") return "Indeks katalogowy";
  if (i == "indeks handlowy") return "Indeks handlowy";
  if (i == "kod kreskowy") return "Kod kreskowy";
  if (i == "plu") return "Plu";
  return "";
}

NaglowekSpisu CzytajNaglowekSpisu(double idDokumentu, bool nolock) {
  const std::string hint = nolock ? " with (nolock)" : "";
  // The order of the columns fixes what P1 to P5 mean below.
  sulrun::EXECSQL("select m.nazwa,d.data,m.symbol,d.numer,d.rodzaj_dokumentu from magazyn m" + hint +
                  ",dokument_magazynowy d" + hint +
                  " where d.id_magazynu=m.id_magazynu and d.id_dok_magazynowego=" + RealToText(idDokumentu));
  NaglowekSpisu n;
  // The error is left standing for the caller's SprawdzBlad, and znaleziony stays false.
  if (ERRORCODE() != 0) return n;
  auto& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  const int odczyt = vax.Next();
  if (odczyt == kErrRecordNotAvailable) ClearError();  // no such document: nothing to print, no error
  if (odczyt == 0) {
    const auto& r = vax.record();
    n.znaleziony = true;
    // The cut at 50 matches the length of the NAZWA_MAGAZYNU field in the printouts.
    n.nazwaMagazynu = std::string(utf8::Left(r.P3.clip() + " (" + r.P1.clip() + ")", 50));
    n.data = static_cast<std::int32_t>(Liczba(r.P2.str()).toInt());
    n.numer = r.P4.clip();
    n.rodzaj = std::string(utf8::Left(r.P5.clip(), 4));
  }
  // Closed only after the fields are copied into n, because r refers to the shared record.
  sulrun::CLOSESQL();
  return n;
}

bool PrawoStanuPrzed(std::string_view rodzaj, double magazyn) {
  const std::string_view r = sulrun::Trimmed(rodzaj);
  const auto m = static_cast<std::int32_t>(magazyn);
  if (r == "RT" || r == "REM") return sulrun::POBIERZUPRAWNIENIE("RemPodgladStanuPrzed", m) != 0;
  if (r == "BT" || r == "BO") return sulrun::POBIERZUPRAWNIENIE("BilPodgladStanuPrzed", m) != 0;
  // Other kinds need no right; that includes the empty kind of a document that was not found.
  return true;
}

std::string NazwaDoSpisu(std::string_view nazwa, std::string_view nazwa2, bool zNazwaCd) {
  std::string n(sulrun::Trimmed(nazwa));
  // A blank second name adds nothing, not even the separating blank.
  if (zNazwaCd && !sulrun::Trimmed(nazwa2).empty()) n = std::string(utf8::Left(n + " " + std::string(sulrun::Trimmed(nazwa2)), 80));
  return n;
}

}  // namespace kv
