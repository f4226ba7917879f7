// The shared part of the receipts and issues histories: the variant's keys, the run-time
// questions, the launch context with the host's filter, and the access filter.
#include "histories/historia_towarow.h"

#include <cctype>
#include <cstdlib>

#include "frame/kontrahent2_brw.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"

namespace kv {

using namespace kelda;

namespace {

// Reads the options of a goods history from the loaded variant, asks for those left to the user,
// and turns the launch context into pieces of SQL. CzytajOpcjeHistorii fills the options, and
// ZadajPytaniaHistorii may then replace some ids. WejscieZSesji copies the session's state, from
// which UstalWarunkiHistorii writes the conditions and the order list, passing the host's SQL
// filter through FiltrSqlHistorii. The conditions open with " and ", so they can only follow an
// existing condition. What differs between receipts, issues and the forms of the statement is held
// in constant tables.
std::string Klucz(std::string_view k) { return std::string(sulrun::Trimmed(sulrun::WARTOSCPARAMETRU(k))); }
// Text that does not start with a number reads as 0, the same as a missing key.
double Liczba(std::string_view k) {
  const std::string t = Klucz(k);
  return t.empty() ? 0 : std::atof(t.c_str());
}
// Drops the fraction and keeps the low eight bits: 257 reads as 1 and -1 as 255.
std::uint8_t Bajt(std::string_view k) { return static_cast<std::uint8_t>(static_cast<long long>(Liczba(k)) & 0xFF); }
std::int32_t Dlugi(std::string_view k) { return static_cast<std::int32_t>(Liczba(k)); }

// Bytes above 127 count as part of a name, so a name with national letters is not split.
bool ZnakNazwy(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

}  // namespace

// The values are positional, so a new field in RodzajHistorii needs its value at the same place
// here and in kHistoriaRozchodow.
const RodzajHistorii kHistoriaPrzychodow{KierunekHistorii::Przychody,
                                         "PrzychodySumaryczne_Rap",
                                         "Historia przychodów towarów",
                                         "Proszę zaznaczyć dokumenty przychodowe!",
                                         "Dostawca:",
                                         999,
                                         false};
const RodzajHistorii kHistoriaRozchodow{KierunekHistorii::Rozchody,
                                        "RozchodySumaryczne_Rap",
                                        "Historia rozchodów towarów",
                                        "Proszę zaznaczyć dokumenty rozchodowe!",
                                        "Odbiorca:",
                                        1999,
                                        true};

// The default form of UstalWarunkiHistorii. The aliases must match those in the statement the
// conditions are put into, and each carries its dot.
const PostacWarunkow kWarunkiZestawienia{"r.", "art.", "a.", "DM.", false, true, false};
namespace {
// The two detailed forms differ only in the case of the article's alias, which shows in the
// translated host filter and sort.
const PostacWarunkow kWarunkiPrzychodow{"h.", "a.", "a.", "H.", true, false, true};
const PostacWarunkow kWarunkiRozchodow{"h.", "A.", "A.", "H.", true, false, true};
}  // namespace
const PostacWarunkow& WarunkiSzczegolowe(KierunekHistorii k) {
  return k == KierunekHistorii::Przychody ? kWarunkiPrzychodow : kWarunkiRozchodow;
}

const RodzajHistorii& Rodzaj(KierunekHistorii k) {
  return k == KierunekHistorii::Przychody ? kHistoriaPrzychodow : kHistoriaRozchodow;
}

// Only Szczegoly 1 keeps the variant's own grouping: 2 forces GrupujWKategorie to 1, and any other
// value sets it to 0. Code that needs the grouping of a detailed history has to read it before
// this call.
void OpcjeHistorii::Normalizuj() {
  if (Szczegoly != 1) {
    GrupujCenami = 0;
    GrupujWKategorie = Szczegoly == 2 ? 1 : 0;
  }
}

// Returns the keys as read; Normalizuj() is left to the caller.
OpcjeHistorii CzytajOpcjeHistorii() {
  OpcjeHistorii o;
  o.Szczegoly = Bajt("Szczegoly");
  o.GrupujWKategorie = Bajt("GrupujWKategorie");
  o.GrupujCenami = Bajt("GrupujCenami");
  o.BruttoNetto = Bajt("BruttoNetto");
  o.ZakupSprzedaz = Bajt("ZakupSprzedaz");
  o.ZapytajOKontrahenta = Bajt("ZapytajOKontrahenta");
  o.ZapytajOGrupe = Dlugi("ZapytajOGrupe");
  o.Dostawca = Bajt("Dostawca");
  o.IdKontrahenta = Liczba("IdKontrahenta");
  o.IdGrupy = Liczba("IdGrupy");
  o.IdCeny = Liczba("IdCeny");
  o.ZapytajOCene = Bajt("ZapytajOCene");
  o.IdKategorii = Dlugi("IdKategorii");
  o.Fakturowane = Bajt("Fakturowane");
  // The signatures are taken without the trimming that Klucz gives the other keys.
  o.Syg1 = sulrun::WARTOSCPARAMETRU("Syg1");
  o.Syg2 = sulrun::WARTOSCPARAMETRU("Syg2");
  o.Syg3 = sulrun::WARTOSCPARAMETRU("Syg3");
  o.Syg4 = sulrun::WARTOSCPARAMETRU("Syg4");
  o.PomijajRezerwacje = Bajt("PomijajRezerwacje");
  return o;
}

// Kept as a double and not narrowed to a byte, so 256 does not turn into 0 here as it does in the
// options.
double SzczegolyWariantu() { return Liczba("Szczegoly"); }

// Each list leaves its choice in a record buffer, which is read only after GLOBALRESPONSE confirms
// it. When a later question is refused, the earlier answers stay in o.
bool ZadajPytaniaHistorii(OpcjeHistorii& o) {
  if (o.ZapytajOGrupe == 1 && (o.Dostawca == 2 || o.Dostawca == 3)) {
    // Set again before each list, since a list called earlier may have changed it.
    GLOBALREQUEST = 4;
    const std::string firma = RealToText(GLO.ID_FIRMY);
    if (o.Dostawca == 2) {
      dirvak::TYP_KONTRAHENTA_BRW(firma);
      if (GLOBALRESPONSE != 1) return false;
      // Both kinds of group share IdGrupy, and Dostawca tells which one the id belongs to.
      o.IdGrupy = KLASKON.ID_KLASYFIKACJI;
    } else {
      bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY);
      if (GLOBALRESPONSE != 1) return false;
      o.IdGrupy = GRUPKON.ID_GRUPY;
    }
  }
  if (o.ZapytajOKontrahenta == 1) {
    GLOBALREQUEST = 4;
    Kontrahent2_Brw();
    if (GLOBALRESPONSE != 1) return false;
    o.IdKontrahenta = KON.ID_KONTRAHENTA;
  }
  // Any value but 0 asks here, while the questions above ask only on 1.
  if (o.ZapytajOCene != 0) {
    GLOBALREQUEST = 4;
    bormesta::CENA_BRW();
    if (GLOBALRESPONSE != 1) return false;
    o.IdCeny = CEN.ID_CENY;
  }
  return true;
}

std::string FiltrSqlHistorii(std::string_view filtrSql, std::size_t dlugosc, bool hisMag, std::string_view dokument,
                             bool numerDokumentu) {
  std::string t(filtrSql);
  // Dropped before the cut, so the plus sign does not use up one of the allowed characters.
  if (!t.empty() && t.front() == '+') t.erase(t.begin());
  if (t.size() > dlugosc) t.resize(dlugosc);
  // The document's alias without its dot ("DM", "H").
  const std::string alias = sulrun::AsciiUpper(dokument.substr(0, dokument.size() - (dokument.ends_with('.') ? 1 : 0)));
  // Upper case and the alias rewriting act outside string literals only, on whole names: a name
  // followed by "." and a column is a reference "ALIAS.COLUMN".
  std::string wynik;
  wynik.reserve(t.size() + 16);
  // A doubled apostrophe flips this twice, so the text after it still counts as inside the
  // literal.
  bool literal = false;
  std::size_t i = 0;
  // Returns the position just past the name that starts at od.
  auto nazwa = [&](std::size_t od) {
    std::size_t k = od;
    while (k < t.size() && ZnakNazwy(t[k])) ++k;
    return k;
  };
  while (i < t.size()) {
    const char c = t[i];
    if (c == '\'') {
      literal = !literal;
      wynik += c;
      ++i;
      continue;
    }
    // Inside a literal each byte is copied as it is, and outside one this passes blanks, operators
    // and brackets.
    if (literal || !ZnakNazwy(c)) {
      wynik += literal ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      ++i;
      continue;
    }
    const std::size_t koniec = nazwa(i);
    std::string slowo = sulrun::AsciiUpper(t.substr(i, koniec - i));
    // Without a dot and a further name character the word is only put in upper case. A number such
    // as 1.5 passes as a reference too, but comes out unchanged.
    if (!hisMag || koniec >= t.size() || t[koniec] != '.' || koniec + 1 >= t.size() || !ZnakNazwy(t[koniec + 1])) {
      wynik += slowo;
      i = koniec;
      continue;
    }
    const std::size_t koniecKolumny = nazwa(koniec + 1);
    std::string kolumna = sulrun::AsciiUpper(t.substr(koniec + 1, koniecKolumny - koniec - 1));
    // The alias is replaced first, so the column rules below also apply to references that had it
    // already. With "DM.", a.data becomes DM.DATA, while a.id_kategorii goes to DM and back to
    // A.ID_KATEGORII. With "H." and numerDokumentu, a.numer becomes H.NUMERDM.
    if (slowo == "A") slowo = alias;
    if (slowo == alias) {
      if (kolumna == "ID_KATEGORII") slowo = "A";
      else if (numerDokumentu && kolumna == "NUMER") kolumna = "NUMERDM";
    }
    wynik += slowo + "." + kolumna;
    i = koniecKolumny;
  }
  return wynik;
}

WejscieKontekstu WejscieZSesji() {
  WejscieKontekstu we;
  we.kontekst = std::string(sulrun::Trimmed(PRL.KONTEKST.clip()));
  we.filtr = PRL.FILTR.clip();
  we.filtrSql = PRL.FILTRSQL.clip();
  we.porzadek = PRL.ORDER.clip();
  we.param = std::string(sulrun::Trimmed(PRL.PARAM.clip()));
  we.idLong = PRL.ID_LONG;
  we.magazyn = static_cast<double>(static_cast<long long>(GLO.ID_MAGAZYNU));
  we.uzytkownik = static_cast<std::int32_t>(GLO.ID_UZYTKOWNIKA);
  // The arguments 1 and 10 match uzycie=1 and uzycie=10 in the conditions of UstalWarunkiHistorii,
  // so change them together.
  we.zaznaczoneDokumenty = sulrun::ILEZAZNACZONYCH(1);
  we.zaznaczoneArtykuly = sulrun::ILEZAZNACZONYCH(10);
  we.slotDostepu = std::string(sulrun::Trimmed(FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE.str()));
  return we;
}

// STAN_MAG and KT_ZEST_DM set their own condition and order and ignore the host's filters and
// sort; any other context uses them. On a result other than Dobrze, w is only partly filled and
// lacks the access condition, so it must not be used.
WynikKontekstu UstalWarunkiHistorii(const RodzajHistorii& rodzaj, const WejscieKontekstu& we, WarunkiHistorii& w,
                                    const PostacWarunkow& postac) {
  const bool rozchody = rodzaj.kierunek == KierunekHistorii::Rozchody;
  const std::string poz(postac.pozycje);
  const std::string art(postac.porzadek);
  const std::string nolock = rozchody || postac.szczegolowa ? " with (nolock)" : "";
  w = WarunkiHistorii{};
  w.magazyn = we.magazyn;
  w.uzytkownik = we.uzytkownik;
  // The order of STAN_MAG, KT_ZEST_DM and of no host sort names the article in lower case.
  std::string artykul = art;
  for (char& c : artykul) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string nazwa = " " + artykul + "nazwa";
  if (we.kontekst == "STAN_MAG") {
    w.filtrKontekstu = " and a.id_magazynu=" + RealToText(we.magazyn);
    // Issues also sort by id, which keeps the rows of two articles with the same name apart.
    w.listaPorzadku = nazwa + (rozchody ? "," + artykul + "id_artykulu" : "");
  } else if (we.kontekst == "KT_ZEST_DM") {
    // Returns before the condition is written, since one over an empty set of marks would select
    // nothing.
    if (we.zaznaczoneDokumenty < 1) return WynikKontekstu::BrakZaznaczonych;
    // The marks are looked up by the user's number in id_sesji.
    w.zaznaczoneDokumenty = " and (" + poz + "id_dok_magazynowego in (select id from zaznaczone" +
                            (rozchody && !postac.szczegolowa ? " with (nolock)" : "") +
                            " where uzycie=1 and id_sesji=" + std::to_string(we.uzytkownik) + "))";
    w.listaPorzadku = nazwa;
    if (rozchody && postac.opisDokumentow) w.asortyment = "Zaznaczone dokumenty magazynowe";
  } else {
    if (rozchody) {
      // Only issues move the report's warehouse here; for receipts the detailed report uses the id
      // in its description alone.
      if (sulrun::AsciiUpper(we.param) == "ID_MAGAZYNU") w.magazyn = static_cast<double>(static_cast<long long>(we.idLong));
      if (we.zaznaczoneArtykuly > 0) {
        // The line says the marked articles are printed: they are.
        w.asortyment = "Zaznaczone asortymenty";
        w.filtrKontekstu = " and (" + poz + "id_artykulu in (select id from zaznaczone with (nolock) where uzycie=10 and "
                           "id_sesji=" + std::to_string(we.uzytkownik) + "))";
      }
    }
    // The host's filter is appended, not assigned, so it narrows the marked articles and does not
    // replace them.
    if (!sulrun::Trimmed(we.filtr).empty()) {
      const std::string f = sulrun::PRZYGOTUJFILTR(we.filtr, "ART:", "", postac.filtr, "");
      // Tested before the text is used, because the refusal comes back as a string and would
      // otherwise end up in the statement.
      if (f == sulrun::kRefusedFilter) return WynikKontekstu::BladFiltru;
      if (!sulrun::Trimmed(f).empty()) w.filtrKontekstu += " and " + f;
    }
    if (!we.filtrSql.empty()) {
      const std::string s = FiltrSqlHistorii(we.filtrSql, postac.szczegolowa ? 999 : rodzaj.filtrSqlDo,
                                             we.kontekst == "KT_HisMag", postac.dokumentHisMag, postac.numerDokumentu);
      if (!sulrun::Trimmed(s).empty()) w.filtrKontekstu += " and " + s;
    }
    if (!sulrun::Trimmed(we.porzadek).empty()) {
      // The sort goes through the same translation as the filter, but becomes a plain list without
      // a leading " and ".
      const std::string p = sulrun::PRZYGOTUJFILTR(we.porzadek, "ART:", "", postac.porzadek, "");
      if (p == sulrun::kRefusedFilter) return WynikKontekstu::BladFiltru;
      w.listaPorzadku = p;
    }
    // No sort from the host: by name, so that the order clause stays valid.
    if (sulrun::Trimmed(w.listaPorzadku).empty()) w.listaPorzadku = nazwa;
  }
  // Applies in every context, after the branches above. Inside the subquery a is the warehouse
  // document, not the article, and the slot's text is placed in that scope. An empty slot adds no
  // condition.
  if (!we.slotDostepu.empty())
    w.warunekDostepu = " and " + poz + "id_dok_magazynowego in (select a.id_dok_magazynowego from dokument_magazynowy a" +
                       nolock + (postac.szczegolowa ? "  " : " ") + "where " + we.slotDostepu + ")";
  return WynikKontekstu::Dobrze;
}

}  // namespace kv
