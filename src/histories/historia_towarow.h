#pragma once
// The receipts and issues histories of goods, one family: the summaries PrzychodySumaryczne_Rap
// and RozchodySumaryczne_Rap (reports 6/18 and 7/19 through their launchers), and the detailed
// histories and the delivery state that read the same variant. What the family shares lives here:
//
//   OpcjeHistorii, CzytajOpcjeHistorii()  the variant's keys, in the family's order
//   ZadajPytaniaHistorii(o)               the run-time questions (group, contractor, price kind)
//   RodzajHistorii                        receipts or issues: the texts and rules that differ
//   UstalWarunkiHistorii(...)             the launch context: its filter, marks, order, warehouse,
//                                         and the access filter of the warehouse-documents slot
//   FiltrKontrahentaHistorii(...)         the contractor filter's tables and condition
//   ZapytanieZestawienia(...)             the one query builder of both summaries
//
// docs/stock.md ("Receipts and issues histories") tells how a run goes and what each key does.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"

namespace kv {

// Receipts (goods in, reports 6 and 18) or issues (goods out, reports 7 and 19).
enum class KierunekHistorii { Przychody, Rozchody };

// The variant's keys of the family, read in this order; a missing key reads as 0 or ''.
struct OpcjeHistorii {
  std::uint8_t Szczegoly = 0;         // 0 detailed history, 1 one line per article, 2 per category
  std::uint8_t GrupujWKategorie = 0;  // 1 article lines under their categories
  std::uint8_t GrupujCenami = 0;      // read and normalised; no effect
  std::uint8_t BruttoNetto = 0;       // 1 gross, any other net
  std::uint8_t ZakupSprzedaz = 0;     // 0 purchase, 1 sale price kind IdCeny, 2 actual prices (issues)
  std::uint8_t ZapytajOKontrahenta = 0;
  std::int32_t ZapytajOGrupe = 0;
  std::uint8_t Dostawca = 0;          // 0 all, 1 a contractor, 2 a classification, 3 a price group
  double IdKontrahenta = 0;
  double IdGrupy = 0;
  double IdCeny = 0;
  std::uint8_t ZapytajOCene = 0;
  std::int32_t IdKategorii = 0;       // above 0: only this category's articles
  std::uint8_t Fakturowane = 0;       // not 0: only invoiced positions
  String<5> Syg1, Syg2, Syg3, Syg4;   // read; the summaries apply no signature condition
  std::uint8_t PomijajRezerwacje = 0; // the delivery state report's

  bool Brutto() const { return BruttoNetto == 1; }
  bool WycenaZakupu() const { return ZakupSprzedaz == 0; }
  // Szczegoly other than 1: no price grouping; Szczegoly 2 always by category.
  void Normalizuj();
};
OpcjeHistorii CzytajOpcjeHistorii();
// The key `Szczegoly` of the loaded variant as the launchers read it (0 for absent or empty).
double SzczegolyWariantu();

// The run-time questions in the family's order: the classification or price group (ZapytajOGrupe
// 1 with Dostawca 2 or 3), the contractor (ZapytajOKontrahenta 1), the price kind (ZapytajOCene).
// Each answer replaces its id for this run only; false when one was not confirmed.
bool ZadajPytaniaHistorii(OpcjeHistorii& o);

// The texts and rules in which receipts and issues differ.
struct RodzajHistorii {
  KierunekHistorii kierunek;
  std::string_view procedura;          // "PrzychodySumaryczne_Rap"
  std::string_view tytul;              // "Historia przychodów towarów": GLO:SUBJECT, the job name
  std::string_view brakZaznaczonych;   // the warning of KT_ZEST_DM without marked documents
  std::string_view kontrahentOpis;     // "Dostawca:" or "Odbiorca:"
  std::size_t filtrSqlDo;              // FILTRSQL is cut to this many characters
  bool zawszeMagazyn;                  // the article list always limited to the report's warehouse
};
extern const RodzajHistorii kHistoriaPrzychodow;
extern const RodzajHistorii kHistoriaRozchodow;
const RodzajHistorii& Rodzaj(KierunekHistorii k);

// What the launch context gives the statement.
struct WarunkiHistorii {
  std::string filtrKontekstu;      // " and a.id_magazynu=1", " and (...)" of the host's filter
  std::string zaznaczoneDokumenty; // the marked-documents condition of KT_ZEST_DM
  std::string listaPorzadku;       // " art.nazwa" ...; never blank
  std::string warunekDostepu;      // the access filter (" and r.id_dok_magazynowego in (...)")
  std::string asortyment;          // the issues' "Asortyment:" text
  double magazyn = 0;              // the report's warehouse
  std::int32_t uzytkownik = 0;     // GLO:ID_UZYTKOWNIKA
};
enum class WynikKontekstu { Dobrze, BrakZaznaczonych, BladFiltru };
// The form of a history's statement the launch context writes for: the aliases it names and the
// few rules in which the summaries and the detailed histories differ.
struct PostacWarunkow {
  std::string_view pozycje;        // the positions ("r." of the summaries, "h." of the detailed)
  std::string_view porzadek;       // the article in the order list ("art.", "a.", "A.")
  std::string_view filtr;          // the article in the host's filter ("a.", "A.")
  std::string_view dokumentHisMag; // KT_HisMag: what "A." becomes ("DM.", "H.")
  bool numerDokumentu;             // KT_HisMag: "H.NUMER" becomes "H.NUMERDM"
  bool opisDokumentow;             // issues in KT_ZEST_DM: "Asortyment:" names the marked documents
  bool szczegolowa;                // FILTRSQL cut at 999 for both kinds; "with (nolock)" throughout
};
extern const PostacWarunkow kWarunkiZestawienia;
// The detailed histories of receipts and of issues.
const PostacWarunkow& WarunkiSzczegolowe(KierunekHistorii k);
// The launch context (PRL:KONTEKST, trailing blanks ignored) with the host's filter, SQL filter,
// order, key field and id; `magazyn` the report's warehouse at start. A filter the host cannot have
// meant (PRZYGOTUJFILTR refused it and warned) gives BladFiltru.
struct WejscieKontekstu {
  std::string kontekst, filtr, filtrSql, porzadek, param;
  double idLong = 0;
  double magazyn = 0;
  std::int32_t uzytkownik = 0;
  std::int32_t zaznaczoneDokumenty = 0;  // ILEZAZNACZONYCH(1)
  std::int32_t zaznaczoneArtykuly = 0;   // ILEZAZNACZONYCH(10)
  std::string slotDostepu;               // FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE
};
WynikKontekstu UstalWarunkiHistorii(const RodzajHistorii& rodzaj, const WejscieKontekstu& we, WarunkiHistorii& w,
                                    const PostacWarunkow& postac = kWarunkiZestawienia);
// The launch context's input from the session (PRL, GLO, the marks, the access slot).
WejscieKontekstu WejscieZSesji();

// The host's SQL filter as the histories take it: the leading "+" dropped, cut to `dlugosc`
// characters, upper case outside string literals; in context KT_HisMag the alias references "A."
// become `dokument` ("DM." or "H.") and then that alias's "ID_KATEGORII" goes back to "A.", and
// with `numerDokumentu` its "NUMER" becomes "NUMERDM" (whole references only, never inside a
// literal or a longer name: "H.NUMERDH" stays as it is).
std::string FiltrSqlHistorii(std::string_view filtrSql, std::size_t dlugosc, bool hisMag,
                             std::string_view dokument = "DM.", bool numerDokumentu = false);

// The one query builder of both summaries: the statement of one row per article (receipts:
// index, name, quantity, remaining, unit, category, value or price; issues: index, name,
// quantity, unit, category, value or price, PKWiU). Ids and days go in as whole numbers. Empty for
// a valuation the kind does not know (issues: ZakupSprzedaz outside 0-2), which the report refuses
// before it gets here.
std::string ZapytanieZestawienia(const RodzajHistorii& rodzaj, const OpcjeHistorii& o, const WarunkiHistorii& w,
                                 std::int32_t dzienOd, std::int32_t dzienDo);
// Whether the kind knows the valuation.
bool ZnanaWycena(const RodzajHistorii& rodzaj, const OpcjeHistorii& o);
// The refusal of an unknown valuation: "Nieznany sposób wyceny w wariancie wydruku (ZakupSprzedaz = 3)."
std::string NieznanaWycena(const OpcjeHistorii& o);

// The contractor-filter tables and condition (Dostawca 1-3; both empty for 0).
struct FiltrKontrahenta {
  std::string tabele, warunek;
};
FiltrKontrahenta FiltrKontrahentaHistorii(const RodzajHistorii& rodzaj, const OpcjeHistorii& o);

}  // namespace kv
