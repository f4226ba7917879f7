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

std::string Klucz(std::string_view k) { return std::string(sulrun::Trimmed(sulrun::WARTOSCPARAMETRU(k))); }
double Liczba(std::string_view k) {
  const std::string t = Klucz(k);
  return t.empty() ? 0 : std::atof(t.c_str());
}
std::uint8_t Bajt(std::string_view k) { return static_cast<std::uint8_t>(static_cast<long long>(Liczba(k)) & 0xFF); }
std::int32_t Dlugi(std::string_view k) { return static_cast<std::int32_t>(Liczba(k)); }

bool ZnakNazwy(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

}  // namespace

const RodzajHistorii kHistoriaPrzychodow{KierunekHistorii::Przychody,
                                         "PrzychodySumaryczne_Rap",
                                         "Historia przychodów towarów",
                                         "Proszę zaznaczyć dokumenty przychodowe!",
                                         " art.nazwa",
                                         "Dostawca:",
                                         999,
                                         false};
const RodzajHistorii kHistoriaRozchodow{KierunekHistorii::Rozchody,
                                        "RozchodySumaryczne_Rap",
                                        "Historia rozchodów towarów",
                                        "Proszę zaznaczyć dokumenty rozchodowe!",
                                        " art.nazwa,art.id_artykulu",
                                        "Odbiorca:",
                                        1999,
                                        true};

const RodzajHistorii& Rodzaj(KierunekHistorii k) {
  return k == KierunekHistorii::Przychody ? kHistoriaPrzychodow : kHistoriaRozchodow;
}

void OpcjeHistorii::Normalizuj() {
  if (Szczegoly != 1) {
    GrupujCenami = 0;
    GrupujWKategorie = Szczegoly == 2 ? 1 : 0;
  }
}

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
  o.Syg1 = sulrun::WARTOSCPARAMETRU("Syg1");
  o.Syg2 = sulrun::WARTOSCPARAMETRU("Syg2");
  o.Syg3 = sulrun::WARTOSCPARAMETRU("Syg3");
  o.Syg4 = sulrun::WARTOSCPARAMETRU("Syg4");
  o.PomijajRezerwacje = Bajt("PomijajRezerwacje");
  return o;
}

double SzczegolyWariantu() { return Liczba("Szczegoly"); }

bool ZadajPytaniaHistorii(OpcjeHistorii& o) {
  if (o.ZapytajOGrupe == 1 && (o.Dostawca == 2 || o.Dostawca == 3)) {
    GLOBALREQUEST = 4;
    const std::string firma = RealToText(GLO.ID_FIRMY);
    if (o.Dostawca == 2) {
      dirvak::TYP_KONTRAHENTA_BRW(firma);
      if (GLOBALRESPONSE != 1) return false;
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
  if (o.ZapytajOCene != 0) {
    GLOBALREQUEST = 4;
    bormesta::CENA_BRW();
    if (GLOBALRESPONSE != 1) return false;
    o.IdCeny = CEN.ID_CENY;
  }
  return true;
}

std::string FiltrSqlHistorii(std::string_view filtrSql, std::size_t dlugosc, bool hisMag) {
  std::string t(filtrSql);
  if (!t.empty() && t.front() == '+') t.erase(t.begin());
  if (t.size() > dlugosc) t.resize(dlugosc);
  // Upper case and the alias rewriting act outside string literals only; an alias reference is
  // whole when no name character stands before it.
  std::string wynik;
  wynik.reserve(t.size() + 16);
  bool literal = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\'') {
      literal = !literal;
      wynik += c;
      continue;
    }
    if (literal) {
      wynik += c;
      continue;
    }
    const bool poczatekNazwy = wynik.empty() || !ZnakNazwy(wynik.back());
    if (hisMag && poczatekNazwy && (c == 'a' || c == 'A') && i + 1 < t.size() && t[i + 1] == '.') {
      // "A.ID_KATEGORII" stays on the article; any other "A." goes to the document.
      std::string reszta = sulrun::AsciiUpper(t.substr(i + 2, 12));
      const bool kategoria =
          reszta == "ID_KATEGORII" && (i + 14 >= t.size() || !ZnakNazwy(t[i + 14]));
      wynik += kategoria ? "A." : "DM.";
      ++i;
      continue;
    }
    wynik += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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
  we.zaznaczoneDokumenty = sulrun::ILEZAZNACZONYCH(1);
  we.zaznaczoneArtykuly = sulrun::ILEZAZNACZONYCH(10);
  we.slotDostepu = std::string(sulrun::Trimmed(FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE.str()));
  return we;
}

WynikKontekstu UstalWarunkiHistorii(const RodzajHistorii& rodzaj, const WejscieKontekstu& we, WarunkiHistorii& w) {
  const bool rozchody = rodzaj.kierunek == KierunekHistorii::Rozchody;
  w = WarunkiHistorii{};
  w.magazyn = we.magazyn;
  w.uzytkownik = we.uzytkownik;
  if (we.kontekst == "STAN_MAG") {
    w.filtrKontekstu = " and a.id_magazynu=" + RealToText(we.magazyn);
    w.listaPorzadku = std::string(rodzaj.porzadekStanMag);
  } else if (we.kontekst == "KT_ZEST_DM") {
    if (we.zaznaczoneDokumenty < 1) return WynikKontekstu::BrakZaznaczonych;
    w.zaznaczoneDokumenty = std::string(" and (r.id_dok_magazynowego in (select id from zaznaczone") +
                            (rozchody ? " with (nolock)" : "") +
                            " where uzycie=1 and id_sesji=" + std::to_string(we.uzytkownik) + "))";
    w.listaPorzadku = " art.nazwa";
    if (rozchody) w.asortyment = "Zaznaczone dokumenty magazynowe";
  } else {
    if (rozchody) {
      if (sulrun::AsciiUpper(we.param) == "ID_MAGAZYNU") w.magazyn = static_cast<double>(static_cast<long long>(we.idLong));
      if (we.zaznaczoneArtykuly > 0) {
        // The line says the marked articles are printed: they are.
        w.asortyment = "Zaznaczone asortymenty";
        w.filtrKontekstu = " and (r.id_artykulu in (select id from zaznaczone with (nolock) where uzycie=10 and "
                           "id_sesji=" + std::to_string(we.uzytkownik) + "))";
      }
    }
    if (!sulrun::Trimmed(we.filtr).empty()) {
      const std::string f = sulrun::PRZYGOTUJFILTR(we.filtr, "ART:", "", "a.", "");
      if (f == sulrun::kRefusedFilter) return WynikKontekstu::BladFiltru;
      if (!sulrun::Trimmed(f).empty()) w.filtrKontekstu += " and " + f;
    }
    if (!we.filtrSql.empty()) {
      const std::string s = FiltrSqlHistorii(we.filtrSql, rodzaj.filtrSqlDo, we.kontekst == "KT_HisMag");
      if (!sulrun::Trimmed(s).empty()) w.filtrKontekstu += " and " + s;
    }
    if (!sulrun::Trimmed(we.porzadek).empty()) {
      const std::string p = sulrun::PRZYGOTUJFILTR(we.porzadek, "ART:", "", "art.", "");
      if (p == sulrun::kRefusedFilter) return WynikKontekstu::BladFiltru;
      w.listaPorzadku = p;
    }
    if (sulrun::Trimmed(w.listaPorzadku).empty()) w.listaPorzadku = " art.nazwa";
  }
  if (!we.slotDostepu.empty())
    w.warunekDostepu = std::string(" and r.id_dok_magazynowego in (select a.id_dok_magazynowego from "
                                   "dokument_magazynowy a ") +
                       (rozchody ? "with (nolock) " : "") + "where " + we.slotDostepu + ")";
  return WynikKontekstu::Dobrze;
}

}  // namespace kv
