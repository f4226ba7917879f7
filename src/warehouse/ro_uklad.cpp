// The layout of the packaging settlement (KOLVA144$REPORT of module kolva144) while the report runs:
// the set-up when the report opens (fast mode's page, the time, the footer, the price columns, the
// MW header, the identifier and symbol captions, the identifier under the name) and the plain-text
// captions. Columns are found by the column lines of the caption band (LINE1:1 .. LINE1:11,
// layouts/kolva144.kvl lists them) and moved with every control that stands in them.
#include <string>

#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"
#include "warehouse/dokument_ro.h"

namespace kv {

using namespace kelda;
using magazyn::Id;

namespace {

// Without prices: the middle columns move right by 2,600, the name's controls widen by as much, and
// the table's frames come in by 200.
constexpr std::string_view kPolaNazwy[] = {"NAZWA_STR", "PUSTE_LOPIS", "TOWAR", "LINIAOPISU", "RAZEM_STR"};
constexpr int kBezCenPrzesuniecie = 2600;
constexpr int kBezCenZwezenie = 200;
// The MW header: what moves up when the related document's caption, the address and the
// contractor's number go.
constexpr int kMwPrzesuniecie = 626;
constexpr int kMwWysokoscNazwy = 208;
// The identifier caption's place under the name caption, with the identifier under the name.
constexpr int kIndeksPodNazwa = 208;

}  // namespace

// The report opening, once, at the first document.
void DokumentRO::UkladRaportu() {
  report::CurrentPrinter().fontOption = 3;  // device fonts substituted
  mw_ = DOKMRAP.ID_MAGAZYNU_DOCELOWEGO > 0;
  if (mw_) magazynDocelowy_ = MagazynDocelowy(DOKMRAP.ID_MAGAZYNU_DOCELOWEGO, /*wskazowki*/ false);
  if (GLO.DRUKUJTEKSTOWO == 1) magazyn::ObszarNaGorze(Raport, "STOPKA");
  if (opcje_.DrukujGodzine == 1) {
    Raport.control("GODZINA_STR").unhide();
    Raport.control("GODZINA").unhide();
  }
  UkryjPolaStopki();

  if (opcje_.Wycena == 3)
    KolumnyBezCen(Krawedz(8), kPolaNazwy, magazyn::kRamkiTabeli, kBezCenPrzesuniecie, kBezCenZwezenie);
  else
    UkryjCenyBezPrawa(opcje_.Wycena);
  if (utf8::Clip(TYPDM.RODZAJ.str()) == "Sprzedaż usług") UkryjKontrolki({"MAGAZYN_STR", "MAG_OPIS"});
  if (mw_)
    NaglowekPrzeniesienia({"DODOKUMENTU_STR", "ADRESODBIORCY", "KON:KOD_POCZTOWY", "KON:MIEJSCOWOSC", "IDKLIENTASTRING"},
                          kMwWysokoscNazwy, kMwPrzesuniecie);

  static constexpr const char* kIndeksy[] = {"Nr katalogowy", "Nr handlowy", "Kod kreskowy"};
  static constexpr const char* kSymbole[] = {"sww/ku", "pkwiu", "kod cn"};
  Raport.control("NAGLOWEKINDEKSU").setText(kIndeksy[std::min<int>(opcje_.DrukujIndeks, 2)]);
  Raport.control("NAGLOWEKSYMBOLU").setText(kSymbole[std::min<int>(opcje_.DrukujPKW_SWW, 2)]);
  if (opcje_.DrukujIndeks >= 2) magazyn::RozmiarCzcionki(Raport.control("VAX2:P8"), 7);
  // The name starts at the identifier's place and keeps the rest of its column (2,600 wide, the
  // whole widened column without prices).
  if (opcje_.Identw2Linii == 1) IdentyfikatorPodNazwa(Krawedz(3), kIndeksPodNazwa, /*szerokoscTekstowo*/ true);

  // The percentage counts the documents read besides the positions printed.
  RekordowDoPrzetworzenia += static_cast<std::int32_t>(widok_.Dokumentow());
  yJednostki_ = Raport.control("VAX2:P2").y();
  ySum_ = Raport.control("RAZEM_STR").y();
  if (Raport.title().empty()) Raport.setTitle("RO_Rap");
}

// The captions as the plain-text library lays them out in fixed-width characters.
void DokumentRO::NapisyTekstowe() {
  Raport.control("SYMBOL").setText("        Symbol");
  Raport.control("PRZYJETO_STR").setText("Przyjęto");
  Raport.control("WYDANO_STR").setText("  Wydano");
  if (opcje_.Wycena == 3) NapisNazwyBezCen(opcje_.Identw2Linii == 1);
}

}  // namespace kv
