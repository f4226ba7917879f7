// The one query builder of the detailed receipts and issues histories: one select of a row per
// position of HISTORIA_PRZYCHODOW or HISTORIA_ROZCHODOW (h) with its article (a), category (k) and
// unit (j). The kinds differ in data: the select list's tail and tables (receipts: what is left of
// the delivery, WIDOK_POZYCJASTANU's value, VN_Func_PozostaloZDostawy; issues: the value or price
// and the PKWiU code, the report's warehouse), the valuation's pieces, the order's tail.
#include <string>

#include "frame/printout_helpers.h"
#include "histories/historia_szczegolowa.h"
#include "platform/runtime/value.h"

namespace kv {

namespace {

// The valuation's pieces: the select list's price or value expression, a join after the
// position view and a condition.
struct WycenaSzczegolowa {
  std::string wyrazenie, zlaczenie, warunek;
};

std::string KolumnaCeny(const OpcjeHistorii& o) { return o.Brutto() ? "cena_brutto" : "cena_netto"; }

std::string ZlaczenieCeny(const OpcjeHistorii& o) {
  return " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = h.ID_ARTYKULU and ca.ID_CENY = " +
         RealToText(o.IdCeny) + ")";
}

// Receipts: the price, "," and WIDOK_POZYCJASTANU's value, the final price of what is left.
bool WycenaPrzychodow(const OpcjeHistorii& o, WycenaSzczegolowa& v) {
  const std::string c = KolumnaCeny(o);
  const std::string wartosc = o.Brutto() ? "WartoscBrutto" : "WartoscNetto";
  if (o.WycenaZakupu()) {
    v.wyrazenie = " h." + c + ",  ps." + wartosc + " ,ff." + c + " cena_koncowa ";
  } else {
    v.wyrazenie = " ca." + c + ",  ps." + wartosc + " ,ca." + c + " cena_koncowa ";
    v.zlaczenie = ZlaczenieCeny(o);
  }
  return true;
}

// Issues: the purchase value of HIST_MAG_POM (a correction that keeps the quantity counts 0), the
// sale price kind (such a correction left out), or the positions' own prices. HIST_MAG_POM is an
// outer join: an issue without its purchase value prints with value 0.
bool WycenaRozchodow(const OpcjeHistorii& o, WycenaSzczegolowa& v) {
  switch (o.ZakupSprzedaz) {
    case 0: {
      const std::string hp = o.Brutto() ? "isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)" : "isnull(hp.WARTOSC_ZAKUPU,0)";
      v.wyrazenie = " case when h.KOREKTA = 0        then " + hp + "      when h.KOREKTA = 2        then 0      else " +
                    hp + "      end wartosc";
      v.zlaczenie = " LEFT OUTER JOIN HIST_MAG_POM hp with (nolock) ON (h.ID_POW_KOREKTY = hp.ID_POZ)";
      return true;
    }
    case 1:
      v.wyrazenie = " ca." + KolumnaCeny(o);
      v.zlaczenie = ZlaczenieCeny(o);
      v.warunek = " and h.korekta <> 2";
      return true;
    case 2:
      v.wyrazenie = " h." + KolumnaCeny(o);
      return true;
    default:
      return false;
  }
}

std::string WarunekKontrahenta(const OpcjeHistorii& o) {
  switch (o.Dostawca) {
    case 1: return " and h.ID_KONTRAHENTA=" + RealToText(o.IdKontrahenta);
    case 2: return " and h.ID_KLASYFIKACJI_KONTR=" + RealToText(o.IdGrupy);
    case 3: return " and h.ID_GRUPY_KONTR=" + RealToText(o.IdGrupy);
    default: return {};
  }
}

}  // namespace

std::uint8_t GrupowanieSzczegolowe(const OpcjeHistorii& o) { return o.GrupujWKategorie == 0 ? 1 : o.GrupujWKategorie; }

std::string WarunekSygnatur(const OpcjeHistorii& o) {
  std::string lista;
  for (const auto* s : {&o.Syg1, &o.Syg2, &o.Syg3, &o.Syg4}) {
    const std::string t = s->clip();
    if (t.empty()) continue;
    if (!lista.empty()) lista += ",";
    lista += "'" + PodwojApostrofy(t) + "'";
  }
  return lista.empty() ? std::string() : " and h.sygnatura in (" + lista + ")";
}

std::string ZapytanieHistoriiSzczegolowej(const RodzajHistorii& rodzaj, const OpcjeHistorii& o,
                                          const WarunkiHistorii& w, std::int32_t dzienOd, std::int32_t dzienDo) {
  const bool przychody = rodzaj.kierunek == KierunekHistorii::Przychody;
  WycenaSzczegolowa v;
  if (!(przychody ? WycenaPrzychodow(o, v) : WycenaRozchodow(o, v))) return {};
  const std::uint8_t g = GrupowanieSzczegolowe(o);
  const char* pierwsza = g == 1 ? "  k.nazwa," : "  h.nazwa_kontrahenta,";
  const char* druga = g == 1 ? "  h.nazwa_kontrahenta," : "  k.nazwa,";

  std::string q = "select ";
  q += pierwsza;
  q += "  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,";
  q += druga;
  q += "  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,";
  if (przychody) {
    q += "  h.pozostalo,  h.pozostalo2,  j.skrot,  h.korekta,  ff.pozostalo ilosc_koncowa,";
    q += v.wyrazenie;
    q += " from ARTYKUL a with (nolock) "
         " inner join KATEGORIA_ARTYKULU k  with (nolock) on (a.id_kategorii = k.id_kategorii)  "
         " inner join JEDNOSTKA j with (nolock) on (a.id_jednostki = j.id_jednostki) "
         " inner join HISTORIA_PRZYCHODOW h with (nolock) on (a.id_artykulu = h.id_artykulu) "
         " inner join WIDOK_POZYCJASTANU PS with (nolock) on (PS.IDPOZYCJI = h.id_poz_dok_mag) "
         " outer apply dbo.VN_Func_PozostaloZDostawy(h.id_poz_dok_mag,h.id_ost_korekty) ff";
    q += v.zlaczenie;
    q += " where  h.data_pozycji between " + std::to_string(dzienOd) + " and " + std::to_string(dzienDo);
  } else {
    q += "  j.skrot,  h.korekta,";
    q += v.wyrazenie;
    q += " ,a.pkwiu";
    q += " from ARTYKUL a with (nolock) inner join KATEGORIA_ARTYKULU k with (nolock) on (a.id_kategorii = "
         "k.id_kategorii)  inner join JEDNOSTKA j with (nolock) on (a.ID_JEDNOSTKI=j.ID_JEDNOSTKI), HISTORIA_ROZCHODOW "
         "h with (nolock) ";
    q += v.zlaczenie;
    q += " where a.id_magazynu=" + RealToText(w.magazyn) +
         " and a.id_artykulu = h.id_artykulu and h.data_pozycji between " + std::to_string(dzienOd) + " and " +
         std::to_string(dzienDo);
  }
  // A blank before every condition: they are joined one after another.
  if (o.IdKategorii > 0) q += " and a.id_kategorii=" + std::to_string(o.IdKategorii);
  if (o.Fakturowane != 0) q += przychody ? " and h.id_dokumentu_handlowego is not null" : " and h.numerdh is not null";
  q += WarunekSygnatur(o);
  if (przychody) {
    q += WarunekKontrahenta(o) + w.filtrKontekstu + w.zaznaczoneDokumenty + w.warunekDostepu;
  } else {
    q += w.zaznaczoneDokumenty + w.warunekDostepu + v.warunek + WarunekKontrahenta(o) + w.filtrKontekstu;
  }
  const std::string koniec = przychody ? " , h.data_pozycji , h.ID_POZ_DOK_MAG" : " , h.data_pozycji";
  if (g == 1) q += " order by k.nazwa, " + w.listaPorzadku + koniec;
  else if (g == 2) q += " order by h.nazwa_kontrahenta, " + w.listaPorzadku + koniec;
  else q += " order by " + w.listaPorzadku + "," + koniec.substr(2);
  return q;
}

Decimal WartoscPozostalaPrzychodu(const Decimal& ilosc, const Decimal& pozostalo, const Decimal& cena,
                                  const Decimal& wartosc, const Decimal& cenaKoncowa) {
  if (pozostalo > Decimal(0)) return (cenaKoncowa * pozostalo).rounded(2);
  if (pozostalo == ilosc && !ilosc.isZero()) return wartosc.rounded(2);
  return (cena * pozostalo).rounded(2);
}

}  // namespace kv
