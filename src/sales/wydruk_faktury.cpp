/*
 * Lays out and prints what several invoice printouts have in common: margins and columns, the
 * parties, the names of positions, the closing sections and the further copies. The constructor
 * ties the report's named controls to members; later methods fill those members and send a band
 * out, so a value has to be set before its band prints. The sections after the positions run their
 * SQL and read the rows from one shared result file, VAX, which is released before the next
 * statement. PrzygotujNapisy must come before PoWydrukuStron, which uses the captions it computed,
 * and NazwaPozycji before KodyEgzemplarzowe, which walks the list of positions it collected.
 */
#include "sales/wydruk_faktury.h"

#include <algorithm>
#include <map>

#include "frame/printout_helpers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/words.h"
#include "platform/tarvix/tarvix.h"
#include "sales/opcje_faktury.h"
#include "sales/polozenie_kontrolek.h"
#include "sales/tryb_szybki.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;
using faktura::Kol;

namespace {

// A blank setting counts as "PLN", so the currency question has a caption for its first button
// even when no base currency is configured.
std::string WalutaBazowa() {
  const std::string w = GLO.WAL_BAZOWA.clip();
  return w.empty() ? std::string("PLN") : w;
}

}  // namespace

// The names on the left must match the labels in the layout, the members on the right are what
// those controls print. A new control needs its binding here as well as a member that outlives the
// run of the report.
WydrukFaktury::WydrukFaktury(const OpisRaportu& opis, std::uint8_t podglad, double id) : RamaRaportu(opis, podglad, id) {
  auto& r = Raport;
  r.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
  r.bind("KODKRESKOWY", KODKRESKOWY);
  r.bind("DOKHRAP:MIEJSCE", DOKHRAP.MIEJSCE);
  r.bind("DOKHRAP:DATA_WYSTAWIENIA", DOKHRAP.DATA_WYSTAWIENIA);
  r.bind("DOKHRAP:DATA_SPRZEDAZY", DOKHRAP.DATA_SPRZEDAZY);
  r.bind("DOKHRAP:FORMA_PLATNOSCI", DOKHRAP.FORMA_PLATNOSCI);
  r.bind("DOKHRAP:UWAGI", DOKHRAP.UWAGI);
  r.bind("DOKHRAP:ODEBRAL", DOKHRAP.ODEBRAL);
  r.bind("DOKHRAP:NUMER", DOKHRAP.NUMER);
  r.bind("GODZINA_STR", GODZINA_STR);
  r.bind("GODZINA", GODZINA);
  r.bind("NAGLOWEKDOKUMENTU", NAGLOWEKDOKUMENTU);
  r.bind("OPISTYPU", OPISTYPU);
  r.bind("D0", D0);
  r.bind("NOTAWE", NOTAWE);
  r.bind("FIR:NAZWA_PELNA", FIR.NAZWA_PELNA);
  r.bind("FIR:NIP", FIR.NIP);
  r.bind("ADRESSPRZEDAWCY", ADRESSPRZEDAWCY);
  r.bind("ADRFIR:MIEJSCOWOSC", ADRFIR.MIEJSCOWOSC);
  r.bind("KON:NAZWA_PELNA", KON.NAZWA_PELNA);
  r.bind("KON:NIP", KON.NIP);
  r.bind("KON:MIEJSCOWOSC", KON.MIEJSCOWOSC);
  r.bind("ADRESNABYWCY", ADRESNABYWCY);
  r.bind("TERMINPLATNOSCI", TERMINPLATNOSCI);
  r.bind("PLATNIK_NAZWA", PLATNIK_NAZWA);
  r.bind("PLATNIK_ADRES", PLATNIK_ADRES);
  r.bind("PLATNIK_MIASTO", PLATNIK_MIASTO);
  r.bind("PLATNIK_NIP", PLATNIK_NIP);
  r.bind("OPISLINII", OPISLINII);
  r.bind("WALUTA_NAW", WALUTA_NAW);
  r.bind("WALUTA_VAT", WALUTA_VAT);
  r.bind("LP", LP);
  r.bind("TOWAR", TOWAR);
  r.bind("SYMBOLPKWIU", SYMBOLPKWIU);
  r.bind("ILOSC", ILOSC);
  r.bind("JEDN", JEDN);
  r.bind("CENANETTOBR", CENANETTOBR);
  r.bind("NARZUT", NARZUT);
  r.bind("CENANETTO", CENANETTO);
  r.bind("NETTO", NETTO);
  r.bind("VATSTAWKA", VATSTAWKA);
  r.bind("VATKWOTA", VATKWOTA);
  r.bind("BRUTTO", BRUTTO);
  r.bind("LINIAOPISU", LINIAOPISU);
  r.bind("VAT_STAWKA", VAT_STAWKA);
  r.bind("VAT_NETTO", VAT_NETTO);
  r.bind("VAT_VAT", VAT_VAT);
  r.bind("VAT_BRUTTO", VAT_BRUTTO);
  r.bind("SUMA_VATNETTO", SUMA_VATNETTO);
  r.bind("SUMA_VAT_VAT", SUMA_VAT_VAT);
  r.bind("SUMA_VATBRUTTO", SUMA_VATBRUTTO);
  r.bind("TRESC_FZAL", TRESC_FZAL);
  r.bind("NRDOKFIN_FZAL", NRDOKFIN_FZAL);
  r.bind("KWOTA_FZAL", KWOTA_FZAL);
  r.bind("RAZEM_FZAL", RAZEM_FZAL);
  r.bind("DOZAPLATYSTR", DOZAPLATYSTR);
  r.bind("DOZAPLATYSLOWNIE", DOZAPLATYSLOWNIE);
  r.bind("DANEPRACOWNIKA", DANEPRACOWNIKA);
  // The KOL, WQ and AQ names are bound to a single "current row" object, not to elements of the
  // lists. A section copies a row into that object before it prints the band; elements of a vector
  // could not be bound, because they move when the vector grows.
  r.bind("KOL:INDEKS", biezacyEgzemplarz_.INDEKS);
  r.bind("KOL:NAZWART", biezacyEgzemplarz_.NAZWART);
  r.bind("DUZYTEKST", DUZYTEKST);
  r.bind("N_FAKTURA", N_FAKTURA);
  r.bind("N_DATA", N_DATA);
  r.bind("N_WARTOSC", N_WARTOSC);
  r.bind("N_POZOSTALO", N_POZOSTALO);
  r.bind("N_TERMIN", N_TERMIN);
  r.bind("N_SYM_WAL", N_SYM_WAL);
  r.bind("SN_WARTOSC", SN_WARTOSC);
  r.bind("SN_SYM_WAL", SN_SYM_WAL);
  r.bind("SPEC_ILOSC_SUMA", SPEC_ILOSC_SUMA);
  r.bind("WQ:LP_W", biezacaWaga_.LP_W);
  r.bind("WQ:NUMER_W", biezacaWaga_.NUMER_W);
  r.bind("WQ:NAZWA_W", biezacaWaga_.NAZWA_W);
  r.bind("WQ:JED_W", biezacaWaga_.JED_W);
  r.bind("WQ:WAGA", biezacaWaga_.WAGA);
  r.bind("OPISWAGI", OPISWAGI);
  r.bind("MOMENT_OPIS", MOMENT_OPIS);
  r.bind("MOMENT_KOD_VAT", MOMENT_KOD_VAT);
  r.bind("MOMENT_NETTO", MOMENT_NETTO);
  r.bind("MOMENT_VAT", MOMENT_VAT);
  r.bind("MOMENT_BRUTTO", MOMENT_BRUTTO);
  r.bind("AQ:LP_A", biezacaAkcyza_.LP_A);
  r.bind("AQ:KODCN_A", biezacaAkcyza_.KODCN_A);
  r.bind("AQ:NAZWA_A", biezacaAkcyza_.NAZWA_A);
  r.bind("AQ:JEDNOSTKA_A", biezacaAkcyza_.JEDNOSTKA_A);
  r.bind("AQ:ILOSC_STR_A", biezacaAkcyza_.ILOSC_STR_A);
  r.bind("AQ:WART_AKCYZY_A", biezacaAkcyza_.WART_AKCYZY_A);
  r.bind("OPISAKCYZY", OPISAKCYZY);
  // Bound to STOPKA and not to the GLO field its label names, because PrzygotujNapisy may put the
  // default text there instead.
  r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
}

void WydrukFaktury::UkladRaportu() {
  // The copies of each page image that the printer makes (the further copies with their own
  // captions print from the page queue afterwards).
  Raport.setCopies(kopieRaportu_);
  // The count is read back from Raport, so the frame's counter and the printer's setting follow
  // what the report holds and not what was asked for.
  KopieRaportu = Raport.copies();
  report::CurrentPrinter().copies = Raport.copies();
  UstawUkladFaktury();
}

void WydrukFaktury::PrzygotujDane() {
  WczytajFirmeSesji();
}

// False when either Open or Set reports an error. After a failed Set the view is still open with
// QUICKSCAN on; ZamknijWidok undoes both.
bool WydrukFaktury::OtworzWidok() {
  if (widok_.Open() != 0) return false;
  widok_.Send("QUICKSCAN=on");
  return widok_.Set() == 0;
}

int WydrukFaktury::CzytajWidok() { return widok_.Next(); }

void WydrukFaktury::ZamknijWidok() {
  // Closing is allowed in any state: a view that never opened is left alone.
  if (!widok_.IsOpen()) return;
  widok_.Send("QUICKSCAN=off");
  widok_.Close();
}

// The answer 2 is stored before ZakonczRaport because nothing after that call runs. Callers can
// rely on not getting control back.
[[noreturn]] void WydrukFaktury::Ostrzezenie(std::string_view tekst) {
  sulrun::MSG_OSTRZEZENIE(tekst);
  OdpowiedzRaportu = 2;
  ZakonczRaport();
}

// Reads the copy options from GLO once and derives from them the captions of the whole run.
// Without `drukujGodzine` 1 both hour fields keep what they held, which is empty unless someone
// filled them.
void WydrukFaktury::PrzygotujNapisy(std::int32_t napisKopiaOrg, std::int32_t drukujGodzine, std::size_t szerokosc,
                                    bool staleZKopiami) {
  iloscKopii_ = GLO.ILOSCKOPII;
  const std::string dzisiaj = faktura::Data(TODAY());
  if (drukujGodzine == 1) {
    GODZINA_STR = "Data i godzina wydruku";
    GODZINA = dzisiaj + " " + FormatPicture(Value(static_cast<long long>(CLOCK())), "@t1");
  }
  napisy_ = ObliczNapisyKopii({static_cast<std::uint8_t>(GLO.DRUKUJORYGINAL), static_cast<std::uint8_t>(GLO.DRUKUJKOPIE),
                               static_cast<std::uint8_t>(GLO.DRUKUJDUPLIKAT), iloscKopii_, napisKopiaOrg, szerokosc,
                               staleZKopiami},
                              dzisiaj, kopieRaportu_);
  D0 = napisy_.pierwszy.str();
  // A footer text made of blanks counts as no text, hence the test on the clipped value.
  STOPKA = GLO.WYDRUKOWANOZPROGRAMU.clip().empty() ? STOPKADOMYSLNA.clip() : GLO.WYDRUKOWANOZPROGRAMU.clip();
}

// The further copies come from the pages already in KolejkaStron, so the document is neither read
// nor laid out again for them.
bool WydrukFaktury::PoWydrukuStron() {
  return DrukujNapisyKopii(KolejkaStron, napisy_, [&](const report::PageQueue& kopia) { return Raport.printPages(kopia); });
}

void WydrukFaktury::DrukujPasmo(std::string_view pasmo, std::int32_t a, std::int32_t b, std::int32_t c,
                                std::int32_t d, std::int32_t szerokosc) {
  // The band's four plain-text flags: empty lines before it, free text, table row, spare. The
  // plain-text library takes the empty lines and whether the band is a table row.
  (void)b;
  (void)d;
  // Done before the band prints, since it may end the page and print the table's caption first.
  // The height is that of the band as it is now, so the row's members must already be filled.
  // Outside the table of positions `wierszeTabeli_` has to be false, or the caption would appear
  // over lines that do not belong to it.
  if (wierszeTabeli_ && (pasmo == "POZYCJE" || pasmo == "SEKCJAIKAT"))
    TabelaNaStronie(Raport.layOut(Raport.band(pasmo)).height);
  Drukuj(pasmo, szerokosc, a, c);
}

// With 300 units left, a row of 400 and a caption of 500 on a page of 10000, the row does not fit
// (400 > 300) and caption plus row do fit on a fresh page (900 <= 10000), so the page ends and the
// caption is printed again. A row of exactly 300 stays where it is.
void WydrukFaktury::TabelaNaStronie(int wysokosc) {
  if (TrybTekstowyRaportu() || wysokosc <= Raport.spaceLeft()) return;
  // Rows taller than a fresh page under the caption break only where they must, band by band.
  if (wysokosc + Raport.layOut(Raport.band("NAGLOWEKPOZYCJI")).height > Raport.height()) return;
  Raport.endPage();
  Drukuj("NAGLOWEKPOZYCJI", 100, 1, 1);
}

// Adds up the heights, each times its count: a heading of 400 once and a row of 200 twice need
// 800, so with 700 left the page ends first. Call it before the first band of the block; bands
// printed earlier are not moved.
void WydrukFaktury::RazemNaStronie(std::initializer_list<std::pair<std::string_view, int>> pasma) {
  if (TrybTekstowyRaportu()) return;
  int wysokosc = 0;
  for (const auto& [pasmo, razy] : pasma) wysokosc += Raport.layOut(Raport.band(pasmo)).height * razy;
  // A block taller than a page is torn wherever it must.
  if (wysokosc > Raport.spaceLeft() && wysokosc <= Raport.height()) Raport.endPage();
}

// --- The layout.

void WydrukFaktury::Ukryj(std::initializer_list<std::string_view> kontrolki) {
  for (auto k : kontrolki) Raport.control(k).hide();
}

void WydrukFaktury::Pokaz(std::initializer_list<std::string_view> kontrolki) {
  for (auto k : kontrolki) Raport.control(k).unhide();
}

void WydrukFaktury::Napis(std::string_view kontrolka, std::string_view tekst) { Raport.control(kontrolka).setText(tekst); }

// The move is relative to the present position, so repeated calls add up; a negative `w` moves to
// the left.
void WydrukFaktury::Przesun(std::initializer_list<std::string_view> kontrolki, std::int32_t w) {
  for (auto k : kontrolki) {
    auto c = Raport.control(k);
    c.setX(c.x() + w);
  }
}

void WydrukFaktury::Poszerz(std::initializer_list<std::string_view> kontrolki, std::int32_t w) {
  for (auto k : kontrolki) {
    auto c = Raport.control(k);
    // Narrowing stops at 0: a control 100 wide with `w` -150 ends at 0 and not at a negative
    // width.
    c.setWidth(std::max(0, c.width() + w));
  }
}

// The order matters: the plain-text part works in the units the report has on entry, then the
// margins in millimetres, and the units are switched back last.
void WydrukFaktury::UstawMarginesy(std::string_view stopka, std::int32_t centrujNumer, std::int32_t marginesBoczny,
                                   std::int32_t odstep, std::int32_t zamiana) {
  auto pasmoStopki = Raport.band(stopka);
  if (GLO.DRUKUJTEKSTOWO == 1) {
    // The old top is kept in a variable because three values depend on it. With a top of 500 and a
    // height of 10000 the height becomes 9000, the footer moves up by 1000 and the top becomes 0.
    const int gora = Raport.top();
    Raport.setHeight(Raport.height() - 2 * gora);
    pasmoStopki.setY(pasmoStopki.y() - 2 * gora);
    Raport.setTop(0);
  }
  if (centrujNumer == 1)
    for (auto k : {"NAGLOWEKDOKUMENTU", "OPISTYPU", "D0", "NOTAWE"}) Raport.control(k).setAlignment(report::Align::Center);

  // Margins in millimetres.
  Raport.setUnits(report::Units::Millimetres);
  std::int32_t gora = 0;
  // The fallback is read after the switch of units, so it is in millimetres like the variant's own
  // margin. In plain-text mode it is the 0 set above.
  if (!MarginesGornyWariantu(gora)) gora = Raport.top();
  Raport.setTop(gora);
  // The height gives up what the top margin takes: 280 with a top of 10 leaves 270.
  Raport.setHeight(Raport.height() - gora);
  Raport.setLeft(marginesBoczny);
  pasmoStopki.setX(Raport.left());
  // The boxes and texts that are moved right are narrowed by the same amount, so their right edge
  // stays: x 100 and width 80 with a gap of 5 become x 105 and width 75, both ending at 180. The
  // tax id controls are moved but keep their width.
  if (odstep > 0 && zamiana == 0) {
    Przesun({"STRINGNABYWCA", "BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC", "NIPK_STR", "KON:NIP",
             "STRINGODBIORCA", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES", "PLATNIK_MIASTO", "NIPP_STR", "PLATNIK_NIP"},
            odstep);
    Poszerz({"BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES",
             "PLATNIK_MIASTO"},
            -odstep);
  }
  // Without this the sizes set later as plain numbers, such as the band height 3188 in Platnik,
  // would be taken as millimetres.
  Raport.setUnits(report::Units::Thousandths);
}

void WydrukFaktury::StopkaTrybuSzybkiego() {
  // Both conditions are needed: plain text printed with graphics keeps its page footer.
  if (GLO.DRUKUJTEKSTOWO == 1 && SZYBKIZGRAFIKA == 0)
    Ukryj({"GLO:WYDRUKOWANOZPROGRAMU", "DOKHRAP:NUMER", "STRONA_STR", "REPORTPAGENUMBER", "CPCSPGOFPGSTR", "LINESTOPKI",
           "STRONA_Z"});
}

void WydrukFaktury::TrybSzybki(std::int32_t drukujPKW_SWW, std::int32_t poszerzenieSymbolu) {
  UkladTrybuSzybkiego(Raport, {.bezLinii = {"BOX1:3", "BOX10"},
                               .zLiniaDolna = {"BOX1:4"},
                               .zachowajCzcionke6 = true,
                               .ukryte = {"LINE28", "LINESTOPKI"},
                               .doZaplaty = "DOZAPLATYSTR",
                               .symbol = drukujPKW_SWW != 1 ? "SYMBOLPKWIU" : "",
                               .poszerzenieSymbolu = poszerzenieSymbolu});
}

// The controls change places, not the data: each stays bound to its own member, so the methods
// that fill seller and buyer need not know about the swap. The boxes BOX1 and BOX1:2 stay where
// they are.
void WydrukFaktury::ZamienSprzedawceZNabywca() {
  for (auto [a, b] : {std::pair{"STRINGSPRZEDAWCA", "STRINGNABYWCA"}, {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
                      {"ADRESSPRZEDAWCY", "ADRESNABYWCY"}, {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
                      {"NIPF_STR", "NIPK_STR"}, {"FIR:NIP", "KON:NIP"}})
    ZamienPolozenieKontrolek(Raport.control(a), Raport.control(b));
}

void WydrukFaktury::RamkiNazw() {
  // The layout's heights are remembered on the first call, 0 meaning "not read yet". Later calls
  // start from them, so the growth does not pile up and a short name brings the box back to its
  // original height.
  if (wysokoscBox1_ == 0) {
    wysokoscBox1_ = Raport.control("BOX1").height();
    wysokoscBox1_2_ = Raport.control("BOX1:2").height();
  }
  // Names of more than three lines: both name boxes grow by 156 units for each line of the longer
  // name beyond the third (a line of the name's font takes 144, so the box keeps what the name
  // pushes down).
  constexpr int kPrzyrostRamkiNaLinie = 156;
  auto sprzedawca = Raport.control("FIR:NAZWA_PELNA");
  auto nabywca = Raport.control("KON:NAZWA_PELNA");
  // A hidden name counts as 0 lines and does not stretch the boxes. The names must already be set,
  // as the lines are counted from the controls.
  const int linie = std::max(sprzedawca.hidden() ? 0 : sprzedawca.lineCount(), nabywca.hidden() ? 0 : nabywca.lineCount());
  // Five lines give (5 - 3) * 156 = 312 units more; three or fewer give 0.
  const int przyrost = linie > 3 ? (linie - 3) * kPrzyrostRamkiNaLinie : 0;
  Raport.control("BOX1").setHeight(wysokoscBox1_ + przyrost);
  Raport.control("BOX1:2").setHeight(wysokoscBox1_2_ + przyrost);
}

std::int32_t WydrukFaktury::UkryjKolumneSymbolu() {
  return UkryjKolumneSymbolu({.ukryte = {"SYMBOL_STR", "PKWIU_STR", "SYMBOLPKWIU", "DOSTAWA_DATA", "LINE3:2", "LINEK3:2",
                                         "LINEI3:2"},
                              .napis = "SYMBOL_STR",
                              .poszerzane = {"NAZWA_STR", "OPISLINII", "TOWAR", "LINIAOPISU"}});
}

// Returns the width gained so that the caller can use it for further moves. The widening is
// relative, so a second call would widen the name again.
std::int32_t WydrukFaktury::UkryjKolumneSymbolu(const KolumnaSymbolu& k) {
  for (const auto& c : k.ukryte) Raport.control(c).hide();
  const std::int32_t w = Raport.control(k.napis).width();
  for (const auto& c : k.poszerzane) {
    auto p = Raport.control(c);
    p.setWidth(p.width() + w);
  }
  return w;
}

// The freed width is that of the two captions: 400 and 600 make 1000, by which the unit, quantity
// and symbol columns move right while the name widens. Controls of a symbol column hidden earlier
// move along, which keeps their place relative to the others.
std::int32_t WydrukFaktury::UkryjKolumnyRabatu() {
  Ukryj({"CENANETTOBR_STR", "BEZRABATU_STR", "WALUTA_NAW", "CENANETTOBR", "NARZUT_STR", "RABAT_STR", "PROCENT_STR",
         "NARZUT", "OPISCENANB", "LINE3:12", "LINE3:14", "LINEK3:12", "LINEK3:14", "LINEI3:12", "LINEI3:14"});
  const std::int32_t w = Raport.control("NARZUT_STR").width() + Raport.control("CENANETTOBR_STR").width();
  PrzesunKolumny(3, w);
  return w;
}

// A group has to list everything that stands in its columns: captions, values, totals below and
// the vertical lines of the heading (LINE3), the rows (LINEK3, LINEI3). A control left out stays
// behind when the column moves. An unknown `ktore` moves nothing.
void WydrukFaktury::PrzesunKolumny(int ktore, std::int32_t w) {
  switch (ktore) {
    case 1:  // the unit price and the net value, and what stands under them
      Przesun({"CENAJEDN_STR", "CENAJEDN2_STR", "WALUTA_NAW:2", "CENANETTO", "CENANB", "WARTOSCN_STR", "WARTOSCN2_STR",
               "WALUTA_NAW:3", "NETTO", "RAZEM_STR", "SUMA_BRUTTO", "VAT_NETTO", "STRING70", "SUMA_VATNETTO", "BOX5",
               "LINE3:4", "LINE3:8", "LINEK3:4", "LINEK3:8", "LINEI3:4", "LINEI3:8", "LINE26", "LINE26:2", "LINE28:2",
               "LINE29"},
              w);
      break;
    case 2:  // the discount and the price before discount
      Przesun({"NARZUT_STR", "RABAT_STR", "PROCENT_STR", "NARZUT", "OPISCENANB", "LINE3:12", "LINEK3:12", "LINEI3:12",
               "CENANETTOBR_STR", "BEZRABATU_STR", "WALUTA_NAW", "CENANETTOBR", "LINE3:14", "LINEK3:14", "LINEI3:14"},
              w);
      break;
    case 3:  // the unit, the quantity and the symbol; the name widens
      Przesun({"JEDN_STR", "JEDN", "ILOSC_STR", "ILOSC", "DOSTAWA_ILOSC", "SYMBOL_STR", "PKWIU_STR", "SYMBOLPKWIU",
               "DOSTAWA_DATA", "LINE3:2", "LINE3:3", "LINE3:6", "LINEK3:2", "LINEK3:3", "LINEK3:6", "LINEI3:2", "LINEI3:3",
               "LINEI3:6"},
              w);
      // The name starts at the same place and grows by the distance the columns moved, so no gap
      // opens between them; a negative `w` narrows it.
      Poszerz({"NAZWA_STR", "OPISLINII", "TOWAR", "LINIAOPISU"}, w);
      break;
    default: break;
  }
}

// --- The header.

void WydrukFaktury::Strony(const std::string& sygnatura) {
  // Rewrites the FIR, KON and ADRFIR fields in place, because the controls are bound to them. It
  // needs freshly read records: a second run on the same ones would put the postal code before the
  // town twice.
  const bool fue = sygnatura == "FUE";
  ADRESSPRZEDAWCY = PODAJADRESFIRMY(DOKHRAP.DATA_SPRZEDAZY);
  FIR.NIP = sulrun::NIPUE(FIR.NIP.clip(), ADRFIR.SYM_KRAJU.clip(), fue ? 1 : 0);
  if (fue) Napis("NIPF_STR", "VAT UE:");
  // The statistical number stands in for a missing tax number, and the caption changes with it so
  // that it names what is printed.
  if (FIR.NIP.empty() && !FIR.REGON.empty()) {
    FIR.NIP = FIR.REGON.clip();
    Napis("NIPF_STR", "Regon:");
  }
  // The buyer, as PobierzDaneKontrahenta left it: name and address valid on the issue date.
  if (KON.PLATNIK_VAT == 1) {
    if (fue) Napis("NIPK_STR", "VAT UE:");
    // The flag is 1 for a foreign-currency document that is not a domestic sale in a currency.
    // DOK_WAL 1 with KRAJOWA_W_WALUCIE 0 gives 1, while 1 with 1 gives 0.
    KON.NIP = sulrun::NIPUE(KON.NIP.clip(), KON.SYM_KRAJU.clip(),
                            DOKHRAP.DOK_WAL == 1 && DOKHRAP.KRAJOWA_W_WALUCIE == 0 ? 1 : 0);
    if (KON.NIP.empty() && !KON.REGON.empty()) {
      KON.NIP = KON.REGON.clip();
      Napis("NIPK_STR", "Regon:");
    }
  } else if (!KON.PESEL.empty()) {
    KON.NIP = KON.PESEL.clip();
    Napis("NIPK_STR", "PESEL:");
  } else {
    KON.NIP.clear();
    Napis("NIPK_STR", "");
  }
  ADRESNABYWCY = KON.ULICA_LOKAL.clip();
  KON.MIEJSCOWOSC = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
  ADRFIR.MIEJSCOWOSC = PODAJADRESFIRMY2();
}

void WydrukFaktury::Platnik(bool bezPlatnika, std::int32_t zamienNapisPlatnik, std::int32_t drukujIdKlienta,
                            const std::string& sygnatura, std::string_view nrKlienta) {
  // Taken before the band is shrunk below, since WierszSwift needs the layout's height. A value of
  // 0 means it has not been read yet.
  if (wysokoscDanych_ == 0) wysokoscDanych_ = Raport.band("DANENAGLOWKOWE").height();
  std::string napisNabywcy = Raport.control("STRINGNABYWCA").text();
  std::string napisPlatnika = Raport.control("STRINGODBIORCA").text();
  if (bezPlatnika) {
    Raport.band("DANENAGLOWKOWE").setHeight(3188);
    Ukryj({"STRINGODBIORCA", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES", "PLATNIK_MIASTO", "NIPP_STR", "PLATNIK_NIP"});
  } else {
    // The payer's data are asked for as of the issue date, like the buyer's.
    sulrun::EXECSQL(" select a.nazwa_pelna,a.ULICA_LOKAL,a.KOD_POCZTOWY,a.MIEJSCOWOSC,a.NIP,a.REGON,a.SYM_KRAJU,"
                    "a.PLATNIK_VAT,a.PESEL  from dbo.VN_Func_AdresKontrahenta(" +
                    Id(DOKHRAP.ID_PLATNIKA) + "," + std::to_string(DOKHRAP.DATA_WYSTAWIENIA) + ") a");
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    // When no row comes back the PLATNIK_ fields keep their contents, and the captions below are
    // still set.
    if (vax.Next() == 0) {
      PLATNIK_NAZWA = Kolumna(vax, 1);
      PLATNIK_ADRES = Kolumna(vax, 2);
      PLATNIK_MIASTO = Kolumna(vax, 3) + " " + Kolumna(vax, 4);
      std::string nip = Kolumna(vax, 5);
      // Any value other than "1" in the VAT payer column makes the PESEL the printed number.
      // Otherwise the order is the one Strony uses for the buyer: tax number first, REGON when it
      // is empty.
      if (Kolumna(vax, 8) != "1") {
        Napis("NIPP_STR", "PESEL:");
        nip = Kolumna(vax, 9);
      } else {
        if (sygnatura == "FUE") Napis("NIPP_STR", "VAT UE:");
        nip = sulrun::NIPUE(nip, Kolumna(vax, 7), DOKHRAP.DOK_WAL == 1 ? 1 : 0);
        if (utf8::Clip(nip).empty() && !Kolumna(vax, 6).empty()) {
          nip = Kolumna(vax, 6);
          Napis("NIPP_STR", "Regon:");
        }
      }
      PLATNIK_NIP = nip;
    }
    vax.Release();
    // With the option at 1 the buyer's part stays "Nabywca"; without it the roles are worded the
    // other way round: that part becomes "Odbiorca" and the payer is the one called
    // "Nabywca/płatnik".
    napisNabywcy = zamienNapisPlatnik == 1 ? "Nabywca" : "Odbiorca";
    napisPlatnika = zamienNapisPlatnik == 1 ? "Odbiorca/Płatnik" : "Nabywca/płatnik";
  }
  if (drukujIdKlienta == 1) {
    // Starts the bracket that both captions share. With `nrKlienta` "nr", id 12 and code 345 the
    // buyer's caption ends in " (nr 12 nr FK 345)".
    const std::string nr = std::string(" (") + std::string(nrKlienta) + " ";
    napisNabywcy += nr + Id(DOKHRAP.ID_KONTRAHENTA) + " nr FK " + std::to_string(KON.KOD_KONTRAHENTA) + ")";
    // The payer's code is queried unless the payer is absent and the same contractor as the buyer;
    // then the buyer's caption already has it and is copied.
    if (!bezPlatnika || DOKHRAP.ID_PLATNIKA != DOKHRAP.ID_KONTRAHENTA) {
      const std::string kod = sulrun::FUNCSQL("select kod_kontrahenta from kontrahent with (nolock) where id_kontrahenta=" +
                                              Id(DOKHRAP.ID_PLATNIKA));
      SprawdzBlad();
      napisPlatnika += nr + Id(DOKHRAP.ID_PLATNIKA) + " nr FK " + kod + ")";
    } else {
      napisPlatnika = napisNabywcy;
    }
  }
  Napis("STRINGNABYWCA", napisNabywcy);
  Napis("STRINGODBIORCA", napisPlatnika);
}

// Call it after Platnik, which records the band's height in `wysokoscDanych_` and may set the band
// to 3188. A hidden label means there is no such line and nothing changes.
void WydrukFaktury::WierszSwift(std::string_view etykietaSwift, bool bezPlatnika) {
  if (Raport.control(etykietaSwift).hidden()) return;
  const int wiersz = Raport.control(etykietaSwift).height();
  // Moving is relative, so the flag allows it once per run. The band's height below is computed
  // from a fixed base instead and may be set repeatedly: without a payer and with a line of 150 it
  // is 3188 + 150 = 3338.
  if (!wierszSwift_) {
    wierszSwift_ = true;
    for (auto k :
         {"STRINGODBIORCA", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES", "PLATNIK_MIASTO", "NIPP_STR", "PLATNIK_NIP"}) {
      auto c = Raport.control(k);
      c.setY(c.y() + wiersz);
    }
  }
  Raport.band("DANENAGLOWKOWE").setHeight((bezPlatnika ? 3188 : wysokoscDanych_) + wiersz);
}

bool WydrukFaktury::WBazowejWalucie(const std::string& symbol) {
  // Button 1 is the base currency and also the default, button 2 the document's own currency, so
  // the result is simply whether the answer was 1.
  const int odpowiedz = MESSAGE("W jakiej walucie drukować dokument?", "ORVANE: Pytanie", MessageIcon::Question,
                                "&" + WalutaBazowa() + "|&" + symbol, 1);
  if (odpowiedz != 1 && odpowiedz != 2) {  // nobody answered: nothing is printed in a guessed currency
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  return odpowiedz == 1;
}

// --- The positions.

std::vector<std::string> WydrukFaktury::LinieNazwy(const std::string& tekst) const {
  std::vector<std::string> linie;
  // The counter goes in as the number of the line wanted and comes back as 0 when no further line
  // follows, which ends the loop. The first line is added before the loop, so even an empty text
  // gives one element and callers may use front().
  std::int32_t licznik = 1;
  linie.push_back(sulrun::PODZIELLINIE(tekst, licznik, szerokoscNazwy_));
  while (licznik != 0) {
    ++licznik;
    linie.push_back(sulrun::PODZIELLINIE(tekst, licznik, szerokoscNazwy_));
  }
  return linie;
}

std::vector<std::string> WydrukFaktury::NazwaPozycji(const std::string& nazwa, std::string& indeks,
                                                     const std::string& nazwa2, double idPozycji,
                                                     std::int32_t sklejajNazInd, std::int32_t nieDrukujNazwyCD) {
  // Kept because the caller's `indeks` is emptied when it is glued to the name, while the list of
  // item instances still needs it.
  const std::string indeksPozycji = indeks;
  std::string pelna = nazwa;
  if (sklejajNazInd == 1) {
    // "Deska" with the second name "dębowa" and index "D1" gives "Deska dębowa/D1"; without a
    // second name, or with `nieDrukujNazwyCD` 1, it gives "Deska/D1".
    pelna = std::string(utf8::Clip(nazwa)) +
            ((utf8::Clip(nazwa2).empty() || nieDrukujNazwyCD == 1) ? "/" : " " + nazwa2 + "/") + indeks;
    indeks.clear();
  }
  std::vector<std::string> linie = LinieNazwy(pelna);
  TOWAR = linie.front();
  EgzemplarzPozycji e;
  e.idPozycji = idPozycji;
  e.NAZWART = pelna;
  e.INDEKS = indeksPozycji;
  // The list keeps the whole name, not just the line in TOWAR. The returned lines include that
  // first one, so a caller printing the rest must skip it.
  KOL.push_back(e);
  return linie;
}

// --- After the positions.

void WydrukFaktury::LiniaWolna(const std::string& tekst, int styl, int pustych) {
  auto linia = Raport.control("LINIAOPISU:2");
  // The control serves all free lines, so its font is saved and put back after printing; otherwise
  // one bold caption would make the following lines bold too. Style 400 means the layout's font as
  // it is.
  const auto zwykla = linia.font();
  if (styl != 400) {
    auto f = zwykla;
    f.setStyle(styl);
    linia.setFont(f);
  }
  LINIAOPISU = tekst;
  DrukujPasmo("ZAMOWIENIA", pustych, 1, 0, 0);
  if (styl != 400) linia.setFont(zwykla);
}

bool WydrukFaktury::ZapytanieSekcji(std::string_view zapytanie) {
  sulrun::EXECSQL(zapytanie);
  if (ERRORCODE() == 0) return true;
  // Error code 90 goes straight to the warning and costs only the section. Any other code is first
  // handed to SprawdzBlad; if that returns, the section is skipped as well.
  if (ERRORCODE() != 90) SprawdzBlad();
  sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? ERROR() : FILEERROR());
  return false;
}

void WydrukFaktury::Akcyza(double idDokumentu, const std::string& naglowek) {
  if (!ZapytanieSekcji("call ZD_AkcyzaSpecyfikacjaDH(" + Id(idDokumentu) + "," +
                       (faktura::NazwyKontrahenta() ? "1" : "0") + ")"))
    return;
  // The rows are gathered before anything prints, so an empty result leaves no heading behind and
  // VAX is free again by the time the bands go out.
  std::vector<AkcyzaPozycji> AQ;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    AkcyzaPozycji a;
    // The number is the size of the list before the row is added, plus one: the first row sees 0
    // and gets 1.
    a.LP_A = static_cast<std::int32_t>(AQ.size()) + 1;
    a.KODCN_A = Kolumna(vax, 2);
    a.NAZWA_A = Kolumna(vax, 3);
    a.JEDNOSTKA_A = Kolumna(vax, 4);
    a.ILOSC_A = Kol(vax, 5);
    a.ILOSC_STR_A = faktura::TekstLiczbyZPrzecinkiem(a.ILOSC_A.value());
    a.WART_AKCYZY_A = Kol(vax, 6);
    AQ.push_back(a);
  }
  vax.Release();
  if (AQ.empty()) return;
  if (!naglowek.empty()) Napis("OPISNAGLOWKAAKCYZY", naglowek);
  DrukujPasmo("SPECAKCYZYNAGLOWEK", 1, 0, 1, 0);
  Decimal suma;
  for (const auto& a : AQ) {
    biezacaAkcyza_ = a;
    DrukujPasmo("SPECAKCYZYPOZYCJE", 0, 0, 1, 0);
    // Adds the amount itself and not its printed text, so the total is exact.
    suma += a.WART_AKCYZY_A.value();
  }
  OPISAKCYZY = "Kwota akcyzy razem:    " + faktura::Kwota(suma);
  DrukujPasmo("SPECAKCYZYPODSUMOWANIE", 0, 0, 1, 0);
}

bool WydrukFaktury::KodyEgzemplarzowe(std::int32_t drukujIKat, const std::string& tytul, int styl, bool dalejPoBledzie) {
  // Without an index the name takes over its place on the line, so no empty space is left before
  // it.
  if (drukujIKat == 0) {
    Raport.control("KOL:INDEKS").hide();
    Raport.control("KOL:NAZWART").setX(Raport.control("KOL:INDEKS").x());
  }
  bool naglowek = false, wszystkie = true;
  std::int32_t lp = 0;
  for (const auto& e : KOL) {
    // Counts all positions, also those without codes, so that the number matches the position's
    // place in the list: if only the third has codes, it prints as 3.
    LP = ++lp;
    if (!ZapytanieSekcji("select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=" + Id(e.idPozycji) +
                         " order by k.kod_egzemplarza")) {
      // Either the whole section stops here, or the failure is remembered for the result and the
      // next position is tried.
      if (!dalejPoBledzie) return false;
      wszystkie = false;
      continue;
    }
    std::string kody;
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0) kody += (kody.empty() ? "" : ",  ") + Kolumna(vax, 1);
    vax.Release();
    if (kody.empty()) continue;
    biezacyEgzemplarz_ = e;
    DUZYTEKST = kody;
    if (!naglowek) {
      naglowek = true;
      // The caption keeps to the first position's codes: both go to the next page when they do
      // not fit together.
      if (!TrybTekstowyRaportu()) {
        // Three lines of ZAMOWIENIA are counted because the caption is printed between two empty
        // ones. The measuring comes after `biezacyEgzemplarz_` and DUZYTEKST are set, since the
        // list of codes can take many lines.
        const int wysokosc = 3 * Raport.layOut(Raport.band("ZAMOWIENIA")).height +
                             Raport.layOut(Raport.band("KODY_EGZEMPLARZOWE")).height +
                             Raport.layOut(Raport.band("BARDZODUZYTEKST")).height;
        if (wysokosc > Raport.spaceLeft() && wysokosc <= Raport.height()) Raport.endPage();
      }
      LiniaWolna("");
      LiniaWolna(tytul, styl);
      LiniaWolna("");
    }
    LP = lp;
    DrukujPasmo("KODY_EGZEMPLARZOWE", 1, 1, 0, 0);
    DrukujPasmo("BARDZODUZYTEKST", 1, 1, 0, 0);
  }
  // True means that no query failed. It says nothing about codes having been found: an empty list
  // gives true as well.
  return wszystkie;
}

void WydrukFaktury::NaglowkiKolumn(std::int32_t drukujPKW_SWW, std::int32_t drukujIKat, std::string_view napisSymbolu) {
  // Options other than 1 and 2 leave the layout's caption. An empty `napisSymbolu` is for layouts
  // without such a control, which must not be addressed.
  if (drukujPKW_SWW == 1 && !napisSymbolu.empty()) Napis(napisSymbolu, "SWW/KU");
  if (drukujPKW_SWW == 2 && !napisSymbolu.empty()) Napis(napisSymbolu, "Kod CN");
  OPISLINII = drukujIKat == 1   ? "Indeks katalogowy"
              : drukujIKat == 2 ? "Indeks handlowy"
              : drukujIKat == 3 ? "Kod kreskowy"
                                : "";
}

void WydrukFaktury::DanePracownika(std::int32_t drukujPracownika) {
  // Cleared first, so an employee that is not found, or an id of 0, prints an empty name and not
  // an earlier one.
  DANEPRACOWNIKA.clear();
  if (drukujPracownika != 1) return;
  PRA.ID_PRACOWNIKA = DOKH.ID_PRACOWNIKA;
  if (DOKH.ID_PRACOWNIKA > 0 && Access<PRACOWNIK>().Fetch(PK_PRACOWNIK) == 0)
    DANEPRACOWNIKA = PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip();
}

void WydrukFaktury::Podpisy(std::int32_t bezPodpisow, std::int32_t drukujPracownika) {
  if (bezPodpisow == 1)
    Ukryj({"DOKHRAP:ODEBRAL", "LINEODB", "LINEDATY", "PODPISODB_STR", "DOODBIORU_STR", "DATAODB_STR"});
  if (drukujPracownika == 2) Ukryj({"DANEPRACOWNIKA", "LINEWYST", "WYSTAWIL_STR"});
  // With both parts hidden the band would be blank, so it is not printed and takes no space. The
  // issuer's name must be in DANEPRACOWNIKA by now.
  if (!(bezPodpisow == 1 && drukujPracownika == 2)) DrukujPasmo("PODPISY", 3, 1, 0, 0);
}

void WydrukFaktury::NumeryZamowien(std::int32_t drukujSpecZamKli, bool zaliczki, double idDokumentu) {
  const std::string kolumny = drukujSpecZamKli == 1   ? "z.nr_zamowienia_klienta"
                              : drukujSpecZamKli == 2 ? "z.numer"
                                                      : "z.numer,z.nr_zamowienia_klienta";
  // Advance invoices refer to the order line through a different column of the warehouse
  // document's position.
  const std::string polaczenie = zaliczki ? "tpz.id_pozycji_zamowienia=pdm.id_poz_zam_zal"
                                          : "tpz.id_pozycji_zamowienia=pdm.id_poz_zam";
  // The inner selects go from this document to its original, from there to all documents with the
  // same original, and on to their warehouse documents. "distinct" leaves an order once even when
  // many positions come from it.
  if (!ZapytanieSekcji("select distinct " + kolumny +
                       " from zamowienie z with (nolock),pozycja_zamowienia tpz with (nolock),pozycja_dokumentu_magazynowego "
                       "pdm with (nolock)where " +
                       polaczenie +
                       " and         z.id_zamowienia=tpz.id_zamowienia and         pdm.id_dok_magazynowego in (select "
                       "id_dok_magazynowego from dokument_magazynowy with (nolock) where ID_DOKUMENTU_HANDLOWEGO    in "
                       "(select ID_DOKUMENTU_HANDLOWEGO from dokument_handlowy with (nolock) where ID_DOK_ORYGINALNEGO in     "
                       "(select ID_DOK_ORYGINALNEGO from dokument_handlowy with (nolock) where ID_DOKUMENTU_HANDLOWEGO =" +
                       Id(idDokumentu) + ")))  order by " + kolumny))
    return;
  bool naglowek = false;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    // Rows without a first number are dropped before the heading is considered, so a result made
    // only of such rows prints nothing.
    if (Kolumna(vax, 1).empty()) continue;
    if (!naglowek) {
      naglowek = true;
      for (int i = 0; i < 3; ++i) LiniaWolna("");
      LiniaWolna("Numery zamówień rozliczanych fakturą: ", GLO.DRUKUJTEKSTOWO == 1 ? 400 : 12988);
    }
    // The second column exists when both numbers were asked for. Lines are printed while VAX is
    // still being read, so nothing called in this loop may run another statement on it.
    LiniaWolna(std::string(10, ' ') + Kolumna(vax, 1) + "   " + Kolumna(vax, 2), 400, 0);
  }
  vax.Release();
}

void WydrukFaktury::ListaNaleznosci(bool pustaLinia) {
  // Amounts in different currencies must not be added together, so the totals are kept by symbol.
  // Rows of 100 PLN, 50 EUR and 20 PLN give EUR 50 and PLN 120, in the order of the symbols.
  std::map<std::string, Decimal> sumy;
  bool pierwszy = true;
  // The caller runs and checks the query; this method reads the result to its end and releases it.
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    if (pierwszy) {
      pierwszy = false;
      if (pustaLinia) LiniaWolna("");
      DrukujPasmo("NAGLOWEKNALEZNOSCI", 1, 0, 1, 0);
    }
    N_FAKTURA = Kolumna(vax, 1);
    N_DATA = faktura::Dzien(vax, 2);
    N_WARTOSC = faktura::Kol(vax, 3);
    N_POZOSTALO = faktura::Kol(vax, 4);
    N_TERMIN = faktura::Dzien(vax, 5);
    // The substitute is the fixed "PLN", not the configured base currency, and it is filled in
    // before the sum so that such rows are added under that symbol.
    N_SYM_WAL = Kolumna(vax, 6).empty() ? std::string("PLN") : Kolumna(vax, 6);
    DrukujPasmo("POZYCJANALEZNOSCI", 0, 0, 1, 0);
    // What is summed is the amount still open, not the value of the invoice.
    sumy[N_SYM_WAL.clip()] += N_POZOSTALO.value();
  }
  vax.Release();
  for (const auto& [waluta, suma] : sumy) {
    SN_WARTOSC = suma;
    SN_SYM_WAL = waluta;
    DrukujPasmo("PODSUMOWANIENALEZNOSCI", 0, 0, 1, 0);
  }
}

void WydrukFaktury::SpecyfikacjaIlosciowa(const std::string& zapytanie) {
  if (!ZapytanieSekcji(zapytanie)) return;
  Decimal suma;
  bool wiersz = false;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    if (Kolumna(vax, 1).empty()) continue;
    if (!wiersz) {
      wiersz = true;
      LiniaWolna("");
      DrukujPasmo("SPECILOSCNAGLOWEK", 1, 0, 1, 0);
    }
    // JEDN and ILOSC are the same members the table of positions prints from, so this section
    // overwrites them and belongs after the table.
    JEDN = Kolumna(vax, 1);
    const Decimal ilosc = faktura::Kol(vax, 2);
    ILOSC = faktura::TekstLiczbyZPrzecinkiem(ilosc);
    DrukujPasmo("SPECILOSCPOZYCJE", 0, 0, 1, 0);
    suma += ilosc;
  }
  vax.Release();
  // With no usable row there was no heading, so the total is left out too.
  if (!wiersz) return;
  SPEC_ILOSC_SUMA = faktura::TekstLiczbyZPrzecinkiem(suma);
  DrukujPasmo("SPECILOSCPODSUMOWANIE", 0, 0, 1, 0);
}

std::string WydrukFaktury::Slownie(const Decimal& kwota, const std::string& waluta) {
  return "Słownie:" + sulrun::SLOWNIE(kwota, waluta);
}

}  // namespace kv
