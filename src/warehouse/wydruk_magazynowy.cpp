/*
 * Shared groundwork of the warehouse document printouts: it turns variant keys into options and
 * SQL pieces, computes prices and values, reshapes the layout, and drives a run over a view of
 * documents. For each document the header data is set, DrukujPozycje copies every query row into
 * w_.P and calls JednaPozycja, and DrukujZakonczenie prints the sections after the positions.
 * Figures reach the page through members bound to layout names, so a member must be assigned
 * before the band that shows it is printed. Two result buffers are shared by all queries: VAX2
 * stays open over the position loop, so the lookups made for a row use VAX.
 */
#include "warehouse/wydruk_magazynowy.h"

#include <algorithm>
#include <array>

#include "frame/printout_helpers.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/units.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"

namespace kv::magazyn {

using namespace kelda;

// --- Variant keys.

std::int32_t KluczLiczba(std::string_view klucz) { return sulrun::LiczbaParametru(klucz); }

// The cast keeps the low eight bits only, so a stored 256 reads as 0 and -1 as 255; use
// KluczLiczba for a key that can leave the range 0 to 255.
std::uint8_t KluczBajt(std::string_view klucz) { return static_cast<std::uint8_t>(KluczLiczba(klucz)); }

// The value is cut to the first znakow characters, a longer one losing its end silently.
std::string KluczTekst(std::string_view klucz, std::size_t znakow) {
  return std::string(utf8::Left(sulrun::WARTOSCPARAMETRU(klucz), znakow));
}

// A blank key means a margin of 10, while a stored 0 is kept as 0; that is why the text is tested
// before the number is read.
std::int32_t KluczMarginesu(std::string_view klucz) {
  return utf8::Clip(sulrun::WARTOSCPARAMETRU(klucz)).empty() ? 10 : KluczLiczba(klucz);
}

// Fills the options the document printouts have in common from the variant in use. Fields not
// named here, such as Jednostki, DrukujWage and NrSeriiDataWaznosci, keep what they held, so a
// printout that uses them has to load them itself. The strings must match the saved key names
// exactly, including the space and the Polish letter in the margin keys.
void WczytajOpcjeDokumentu(OpcjeDokumentu& o) {
  o.Wycena = KluczBajt("Wycena");
  o.IdCeny = static_cast<double>(KluczLiczba("IdCeny"));
  o.DrukujOpisWyceny = KluczBajt("DrukujOpisWyceny");
  o.Lokalizacja = KluczBajt("Lokalizacja");
  o.DrukujSpecZamKli = KluczBajt("DrukujSpecZamKli");
  o.DrukujSpecIlosci = KluczBajt("DrukujSpecIlosci");
  o.DrukujIndeks = KluczBajt("DrukujIndeks");
  o.DrukujPracownika = KluczBajt("DrukujPracownika");
  o.DrukujIdKlienta = KluczBajt("DrukujIdKlienta");
  o.Identw2Linii = KluczBajt("Identw2Linii");
  o.Sortowanie = KluczTekst("Sortowanie", 30);
  o.DrukujKodyEgz = KluczBajt("DrukujKodyEgz");
  o.PolaDodatkowe = KluczTekst("PolaDodatkowe", 10);
  o.PrzedPoPozycjach = KluczBajt("PrzedPoPozycjach");
  o.DrukujGodzine = KluczBajt("DrukujGodzine");
  o.DrukujPKW_SWW = KluczBajt("DrukujPKW_SWW");
  o.DrukujUwagi = KluczBajt("DrukujUwagi");
  o.PozycjeRozdzielajLinia = KluczBajt("PozycjeRozdzielajLinia");
  o.DlugoscNazwyTxt = KluczLiczba("DlugoscNazwyTxt");
  o.DrukujOpisPozycji = KluczBajt("DrukujOpisPozycji");
  o.NieDrukujNazwyCD = KluczBajt("NieDrukujNazwyCD");
  o.MarginesGorny = KluczMarginesu("Margines górny");
  o.MarginesBoczny = KluczMarginesu("Margines boczny");
  o.Logo = KluczTekst("Logo", 50);
  o.DrukujKodKreskowy = KluczBajt("DrukujKodKreskowy");
}

// The first column is the text stored in the variant, the second the SQL term, the optional third
// the term used when individual price lists are joined. The order of the rows matters:
// SortowaniePrzychoduZbiorczego takes the leading four, so new rows belong at the end.
const std::vector<KolumnaSortowania> kSortowanieWydania = {
    {kWgPorzadkuDodawania, "p.id_poz_dok_mag"},
    {"wg nazwy", "a.nazwa", kNazwaIndywidualna},
    {"wg indeksu katalogowego", "a.indeks_katalogowy", kIndeksIndywidualny},
    {"wg indeksu handlowego", "a.indeks_handlowy"},
    {"wg lokalizacji", "a.lokalizacja"},
    {"wg kodu kreskowego", "a.kod_kreskowy"},
};

// Leaves out the orders by location and by bar code. The span points into the table above and
// needs at least four rows there; it must not be asked for while another unit's static objects are
// still being constructed.
std::span<const KolumnaSortowania> SortowaniePrzychoduZbiorczego() {
  return std::span<const KolumnaSortowania>(kSortowanieWydania).first(4);
}

// The stored text is only compared with the table and never copied into the SQL. A blank one
// counts as the order of adding, and a text the table lacks gives the caller's inaczej. With
// indywidualne, "wg nazwy" gives the individual name term, but "wg lokalizacji" still gives
// a.lokalizacja because its row has no third column.
std::string TerminSortowania(std::string_view sortowanie, std::span<const KolumnaSortowania> tabela,
                             std::string_view inaczej, bool indywidualne) {
  std::string_view tekst = utf8::Clip(sortowanie);
  if (tekst.empty()) tekst = kWgPorzadkuDodawania;
  for (const auto& w : tabela)
    if (w.sortowanie == tekst)
      return std::string(indywidualne && !w.kolumnaIndywidualna.empty() ? w.kolumnaIndywidualna : w.kolumna);
  return std::string(inaczej);
}

std::string Id(double id) { return RealToText(id); }

// The rest of the query depends on the aliases set here: a for the article, p for the position,
// and ci and ck only in the individual form, so terms naming those two need indywidualne true. The
// two ids are ignored in the plain form. The price lists are left joins, so an article without an
// individual entry keeps its row.
std::string ZrodloPozycji(bool indywidualne, double idGrupy, double idKontrahenta, bool zakup, bool wskazowki,
                          std::string_view dolaczone) {
  const std::string w = wskazowki ? "  with (nolock)" : "";
  if (!indywidualne)
    return " from artykul a" + w + " INNER JOIN pozycja_dokumentu_magazynowego p" + w +
           " ON (p.id_artykulu = a.id_artykulu) " + std::string(dolaczone);
  // In this form dolaczone stands before the join of artykul, so its ON conditions can refer to p
  // but not to a; in the plain form it comes last and can refer to both.
  const std::string strona = zakup ? "1" : "0";
  return std::string(" from pozycja_dokumentu_magazynowego p") + (wskazowki ? " with (nolock)" : "") +
         (dolaczone.empty() ? std::string() : " " + std::string(utf8::Clip(dolaczone))) +
         " INNER JOIN      artykul a" + w + " ON (p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci" +
         w + " ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " + Id(idGrupy) + " and ci.SPRZEDAZ_ZAKUP=" +
         strona + " ) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck" + w +
         " ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = " + Id(idKontrahenta) +
         " and ck.SPRZEDAZ_ZAKUP=" + strona + " )";
}

// The comma at the end belongs to the term, so another column must follow it in the select list.
// Values of 2 and more all mean the bar code, and only the catalogue index has an individual
// variant.
std::string TerminIdentyfikatora(std::uint8_t drukujIndeks, bool indywidualne) {
  switch (drukujIndeks) {
    case 0: return indywidualne ? std::string(kIndeksIndywidualny) + ", " : "a.indeks_katalogowy, ";
    case 1: return "a.INDEKS_HANDLOWY, ";
    default: return "a.KOD_KRESKOWY, ";
  }
}

// The comparison is exact, so the caller clips trailing blanks first. The answer decides whether
// the run's id is taken as a trade document or as a warehouse document.
bool KontekstDokumentuHandlowego(std::string_view k) {
  return k == "KT_FV_S" || k == "KT_Paragon_S" || k == "KT_Rachunek_S" || k == "KT_FV_W";
}

// --- Arithmetic.

Decimal RabatLaczny(const Decimal& a, const Decimal& b) { return (a + b + a * b / Decimal(100)).rounded(2); }

// Discounts are negative percentages here, and the second applies to what the first leaves. For
// -10 and -5 the joint rate is -10 - 5 + 0.5 = -14.5, so the factor is 0.855; two zeros give 1.
Decimal CzynnikRabatu(const Decimal& a, const Decimal& b) { return Decimal(1) + RabatLaczny(a, b) / Decimal(100); }

// A zero divisor gives 0 instead of an error, so a row with no quantity shows a unit price of 0.
// Otherwise 10 / 3 to 2 places is 3.33.
Decimal Podziel(const Decimal& x, const Decimal& y, int miejsca) {
  if (y.isZero()) return Decimal();
  return (x / y).rounded(miejsca);
}

// OBLICZNETTO takes the margin base as optional: a base of zero is passed as absent, not as a base
// of 0.
std::optional<Decimal> PodstawaMarzy(const Decimal& czbMarza) {
  if (czbMarza.isZero()) return std::nullopt;
  return czbMarza;
}

// The unit price is rounded before it is multiplied, so the row agrees with the price printed on
// it: 1.99 with factor 0.9 is 1.791, rounded to 1.79, and 100 pieces make 179.00, not 179.10. The
// document's side is multiplied out and the other side comes from it through the VAT code.
WartosciPozycji Wartosci(std::string_view stronaDokumentu, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                         const Decimal& ilosc, const Decimal& f, std::string_view kodVat, const Decimal& podstawaMarzy,
                         bool obieCeny) {
  WartosciPozycji w;
  // With both prices given, each side is multiplied out from its own price; the VAT code, the
  // margin base and the document's side play no part.
  if (obieCeny) {
    w.cenaNetto = (f * cenaNetto).rounded(2);
    w.cenaBrutto = (f * cenaBrutto).rounded(2);
    w.netto = (w.cenaNetto * ilosc).rounded(2);
    w.brutto = (w.cenaBrutto * ilosc).rounded(2);
  } else if (utf8::Clip(stronaDokumentu) == "Brutto") {
    w.cenaBrutto = (f * cenaBrutto).rounded(2);
    w.brutto = (w.cenaBrutto * ilosc).rounded(2);
    // The row's net comes from the row's gross, with the margin base scaled to the quantity, and
    // the unit net from the unit gross with the base of one piece. The two are rounded separately,
    // so unit net times quantity can differ from the row's net by small change.
    w.netto = sulrun::OBLICZNETTO(w.brutto, kodVat, PodstawaMarzy((podstawaMarzy * ilosc).rounded(2))).rounded(2);
    w.cenaNetto = sulrun::OBLICZNETTO(w.cenaBrutto, kodVat, PodstawaMarzy(podstawaMarzy)).rounded(2);
  } else {
    w.cenaNetto = (f * cenaNetto).rounded(2);
    w.netto = (w.cenaNetto * ilosc).rounded(2);
    w.brutto = sulrun::OBLICZBRUTTO(w.netto, kodVat).rounded(2);
    w.cenaBrutto = sulrun::OBLICZBRUTTO(w.cenaNetto, kodVat).rounded(2);
  }
  return w;
}

// Unlike Wartosci, this applies no discount and returns both prices exactly as given, without
// rounding. Only the values are computed: the side named by strona from its price, the other from
// that value by VAT.
WartosciPozycji WartosciDostawy(std::string_view strona, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                                const Decimal& ilosc, std::string_view kodVat, const Decimal& podstawaMarzy) {
  WartosciPozycji w{.cenaNetto = cenaNetto, .cenaBrutto = cenaBrutto};
  if (utf8::Clip(strona) == "Brutto") {
    w.brutto = (cenaBrutto * ilosc).rounded(2);
    w.netto = sulrun::OBLICZNETTO(w.brutto, kodVat, PodstawaMarzy((podstawaMarzy * ilosc).rounded(2))).rounded(2);
  } else {
    w.netto = (cenaNetto * ilosc).rounded(2);
    w.brutto = sulrun::OBLICZBRUTTO(w.netto, kodVat).rounded(2);
  }
  return w;
}

std::string TekstDaty(std::int32_t dzien) { return FormatPicture(Value(static_cast<long long>(dzien)), "@d17"); }

// Turns a quantity negative when the position runs against its document: kind "P" on WZ or MW,
// kind "R" on PZ or MP. Only the first two characters of the signature count, and case matters. A
// quantity of 5 of kind "P" on a WZ becomes -5.
Decimal IloscWKierunkuDokumentu(std::string_view sygnatura, std::string_view rodzajPozycji, const Decimal& ilosc) {
  const std::string rodzaj(utf8::Left(utf8::Clip(sygnatura), 2));
  const std::string_view kierunek = utf8::Clip(rodzajPozycji);
  const bool przeciwny = ((rodzaj == "WZ" || rodzaj == "MW") && kierunek == "P") ||
                         ((rodzaj == "PZ" || rodzaj == "MP") && kierunek == "R");
  // A quantity that is already negative is left as it is, so applying the function to its own
  // result does not turn the sign back.
  if (!przeciwny || ilosc < Decimal(0)) return ilosc;
  return -ilosc;
}

// --- Layout.

void TrybSzybki(report::Report& raport, bool czcionkiArial) {
  // The list of controls is fetched before the loop because the loop itself adds lines to the
  // bands. Those lines are numbered from 90001 upwards, each with a number of its own.
  const auto kontrolki = raport.controls();
  int numer = 90001;
  for (const auto& c : kontrolki) {
    report::FontSpec f = c.font();
    if (czcionkiArial && c.kind() == report::ControlKind::Text) {
      // Sizes map as 6 to 7, 10 to 10, 17 to 16 and any other to 8; the size of 16 also selects
      // Courier new. Without czcionkiArial, and for controls that are not plain text, only size 17
      // is changed.
      const double rozmiar = f.size == 6 ? 7 : f.size == 10 ? 10 : f.size == 17 ? 16 : 8;
      f.family = rozmiar == 16 ? "Courier new" : "Arial";
      f.size = rozmiar;
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    } else if (f.size == 17) {
      f.family = "Courier new";
      f.size = 16;
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    }
    switch (c.kind()) {
      case report::ControlKind::Line:
        // Lines of width 0, the vertical ones, disappear. Any line with a width becomes visible,
        // even one hidden earlier, so a line that is to stay hidden must be hidden after this
        // call, as RO_Rap does with LINEPOZYCJI.
        c.hide();
        if (c.width() != 0) c.unhide();
        break;
      case report::ControlKind::Box: {
        // A visible box is replaced by a line along its top edge, and BOX1 gets one along its
        // bottom edge too. BOX7 and boxes already hidden leave no line behind.
        if (!c.hidden() && utf8::Clip(c.label()) != "BOX7") {
          const auto pasmo = c.band();
          pasmo.createLine({c.x(), c.y(), c.width(), 0}, numer++);
          if (c.label() == "BOX1") pasmo.createLine({c.x(), c.y() + c.height(), c.width(), 0}, numer++);
        }
        c.hide();
        break;
      }
      default: break;
    }
  }
  // This has to follow the loop, which would show the line again if it has a width.
  raport.control("LINE16").hide();
}

// A control belongs to the range by its left edge alone, from od inclusive to do_ exclusive. One
// that starts further left and reaches into the range is not touched.
void ZakresKolumn::Ukryj(int od, int do_) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() >= od && c.x() < do_) c.hide();
}

// The range is tested against current positions, so a later call sees what an earlier one moved.
// Hide or measure first, then move.
void ZakresKolumn::Przesun(int od, int do_, int o) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() >= od && c.x() < do_) c.setX(c.x() + o);
}

// Moves only what starts exactly at x, meaning the line on an edge; pass the edge as it stood
// before any shift.
void ZakresKolumn::PrzesunKrawedz(int x, int o) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() == x) c.setX(c.x() + o);
}

void RozmiarCzcionki(report::ControlRef c, double rozmiar) {
  report::FontSpec f = c.font();
  if (f.size == rozmiar) return;
  f.size = rozmiar;
  c.setFont(f);
}

// The position is set from the caller's y and not from where the control stands now. Being called
// for every row, a relative move would let the figures creep 15 units at each switch to the small
// form.
void FormaLiczb(report::Report& raport, std::initializer_list<std::string_view> pola, bool mala, int y) {
  for (auto k : pola) {
    auto c = raport.control(k);
    RozmiarCzcionki(c, mala ? 6 : 8);
    c.setY(mala ? y + 15 : y);
  }
}

// The margins come in millimetres, so the report is switched to them for the assignments and back
// to thousandths, in which the other layout distances are given. The footer's y is raised by the
// top margin relative to its present place, so a second call would push it down again.
void UstawMarginesy(report::Report& raport, std::int32_t gorny, std::int32_t boczny, std::string_view stopka) {
  raport.setUnits(report::Units::Millimetres);
  raport.setLeft(boczny);
  raport.setTop(gorny);
  if (!stopka.empty()) {
    auto s = raport.band(stopka);
    s.setX(boczny);
    s.setY(s.y() + gorny);
  }
  raport.setUnits(report::Units::Thousandths);
}

// Takes two fifths of the top margin off the page area and lifts the footer by the same amount: a
// top of 1000 gives 400. The margin is read before it is set to 0, so a repeated call computes 0
// and changes nothing.
void ObszarNaGorze(report::Report& raport, std::string_view stopka) {
  const int o = raport.top() * 4 / 10;
  raport.setHeight(raport.height() - o);
  auto s = raport.band(stopka);
  s.setY(s.y() - o);
  raport.setTop(0);
}

void UsunTlaDokumentu(report::Report& raport) {
  for (auto k : {"BOX1", "BOX11:6", "BOX6:5", "BOX6:6", "BOX11:6:1"}) raport.control(k).setFill(report::kNoColor);
}

// --- The driving view.

void WidokDokumentow::Ustaw(std::string_view filtrSql) {
  // These are outer joins so that a document without a contractor, an employee or a trade document
  // still comes up. The contractor's details are loaded separately for each document by
  // WczytajKontrahenta.
  widok_.OuterJoin("TYP_DOKUMENTU_MAGAZYNOWEGO", "TYPDM:ID_TYPU = DOKMRAP:ID_TYPU");
  widok_.OuterJoin("PRACOWNIK", "PRA:ID_PRACOWNIKA = DOKMRAP:ID_PRACOWNIKA");
  widok_.OuterJoin("DOKUMENT_HANDLOWY_RAP", "DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = DOKMRAP:ID_DOKUMENTU_HANDLOWEGO");
  widok_.OuterJoin("MAGAZYN", "MAG:ID_MAGAZYNU = DOKMRAP:ID_MAGAZYNU");
  widok_.OuterJoin("KONTRAHENT", "KON:ID_KONTRAHENTA = DOKMRAP:ID_KONTRAHENTA");
  widok_.SetOrder(DOKMRAP_ID);
  // The condition is raw SQL written with the alias A for the document table, as
  // FiltrDokumentuHandlowego and FiltrDokumentuMagazynowego build it.
  widok_.SetSqlFilter(filtrSql);
}

// False can mean that the view failed to open or that it opened and could not be positioned. In
// the second case it is still open, so Zamknij has to be called after a failure as well.
bool WidokDokumentow::Otworz() {
  if (widok_.Open() != 0) return false;
  widok_.Send("QUICKSCAN=on");
  return widok_.Set() == 0;
}

// The check for an open view makes the call harmless after a failed Otworz or a second time.
void WidokDokumentow::Zamknij() {
  if (!widok_.IsOpen()) return;
  widok_.Send("QUICKSCAN=off");
  widok_.Close();
}

// A negative record count becomes 0, since the result is added to the progress total and must not
// lower it.
long long WidokDokumentow::Dokumentow() { return std::max<long long>(0, widok_.Records()); }

namespace {
// The tables a document printout reads, of the calling thread.
std::array<FileManager*, 6> PlikiWydruku() {
  // One list serves both opening and closing, so a table added here is opened and closed in step.
  return {&Access<FIRMA>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<MAGAZYN>(),
          &Access<TYP_DOKUMENTU_MAGAZYNOWEGO>(), &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>()};
}
}  // namespace

void WidokDokumentow::OtworzPliki() {
  for (auto* f : PlikiWydruku()) f->Open();
}

void WidokDokumentow::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  for (auto* f : PlikiWydruku()) f->Close();
}

// The condition must use the alias A, and funkcja is the whole aggregate: "count(1)" with
// "A.ID_DOK_MAGAZYNOWEGO=7" counts the positions of document 7.
std::string WidokDokumentow::ZapytanieLiczbyPozycji(std::string_view warunek, std::string_view funkcja) {
  return "select " + std::string(funkcja) + " from pozycja_dokumentu_magazynowego A where " + std::string(warunek);
}

// --- The report class.

WydrukMagazynowy::WydrukMagazynowy(const OpisRaportu& opis, std::uint8_t podglad, double id)
    : RamaRaportu(opis, podglad, id), SekcjeDokumentu(Raport) {
  auto& r = Raport;
  r.bind("LINIAOPISU", LINIAOPISU);
  r.bind("VAT_STAWKA", VAT_STAWKA);
  r.bind("VAT_NETTO", VAT_NETTO);
  r.bind("VAT_VAT", VAT_VAT);
  r.bind("VAT_BRUTTO", VAT_BRUTTO);
  r.bind("SUMA_VATNETTO", SUMA_VATNETTO);
  r.bind("SUMA_VAT_VAT", SUMA_VAT_VAT);
  r.bind("SUMA_VATBRUTTO", SUMA_VATBRUTTO);
}

// Translates the section printer's kinds of band into this class's. Only the lone weight total
// needs a kind of its own, because OpcjePasma gives that band another plain-text option.
void WydrukMagazynowy::DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) {
  DrukujPasmo(pasmo, rodzaj == wydruk::PasmoSekcji::SamaSumaWagi ? Linia::SumaWagi : Linia::Zwykla);
}

void WydrukMagazynowy::UkryjKontrolki(std::initializer_list<std::string_view> kontrolki) {
  for (auto k : kontrolki) Raport.control(k).hide();
}

// A negative o narrows the controls; the width stops at 0 instead of going below it.
void WydrukMagazynowy::PoszerzKontrolki(std::initializer_list<std::string_view> kontrolki, int o) {
  for (auto k : kontrolki) {
    auto c = Raport.control(k);
    c.setWidth(std::max(0, c.width() + o));
  }
}

// Read the condition the other way round: the fields are hidden when the paper bin is 8, or when
// plain text is printed with SZYBKIZGRAFIKA at 0. In any other case the footer is left alone.
void WydrukMagazynowy::UkryjPolaStopki(bool numerDokumentu) {
  if (report::CurrentPrinter().paperBin != 8 && (GLO.DRUKUJTEKSTOWO != 1 || SZYBKIZGRAFIKA != 0)) return;
  UkryjKontrolki({"LINE16", "GLO:WYDRUKOWANOZPROGRAMU", "PAGEPROMPT", "REPORTPAGENO", "STRING3", "PP?"});
  if (numerDokumentu) Raport.control("DOKMRAP:NUMER").hide();
}

// An id of 0 is a document without a contractor: the record is cleared so that the previous
// document's contractor does not print, and the call succeeds. Otherwise only the result 1 of
// PobierzDaneKontrahenta counts as a failure.
bool WydrukMagazynowy::WczytajKontrahenta(std::int32_t data, double idKontrahenta) {
  if (idKontrahenta == 0) {
    Access<KONTRAHENT>().Clear();
    return true;
  }
  return PobierzDaneKontrahenta(data, idKontrahenta) != 1;
}

// Plain text cannot show a bar code font, so there the number itself is returned, not its encoded
// form.
std::string WydrukMagazynowy::KodKreskowyDokumentu(std::string_view tekst) {
  if (TrybTekstowyRaportu()) return std::string(utf8::Clip(tekst));
  std::string kod = KodKreskowyEAN13(tekst);
  SprawdzBlad();
  return kod;
}

std::string WydrukMagazynowy::MagazynDocelowy(double idMagazynu, bool wskazowki) {
  std::string opis = sulrun::FUNCSQL(std::string("select symbol+' ( '+nazwa+' )' from magazyn ") +
                                     (wskazowki ? "with (nolock) " : "") + "where id_magazynu = " + Id(idMagazynu));
  SprawdzBlad();
  return "Magazyn docelowy: " + opis;
}

std::string WydrukMagazynowy::OpisMagazynu() { return MAG.SYMBOL.clip() + " ( " + MAG.NAZWA.clip() + " )"; }

std::string WydrukMagazynowy::TekstStopki() {
  return GLO.WYDRUKOWANOZPROGRAMU.clip().empty() ? STOPKADOMYSLNA.clip() : GLO.WYDRUKOWANOZPROGRAMU.clip();
}

// The isnull around the first name is needed because joining text with NULL in SQL gives NULL,
// which would lose the surname too. Without a session employee the result is empty and no query
// runs.
std::string WydrukMagazynowy::PracownikSesji() {
  if (GLO.ID_PRACOWNIKA <= 0) return {};
  const std::string nazwa(utf8::Left(
      utf8::Clip(sulrun::FUNCSQL("select NAZWISKO+' '+isnull(IMIE_1,'') from pracownik where id_pracownika=" +
                                 Id(GLO.ID_PRACOWNIKA))),
      50));
  SprawdzBlad();
  return nazwa;
}

// The query gives a warehouse id in its first column and "1" in the second where purchase prices
// are used. One warehouse without the right is enough to clear prawo, and cenyZakupu is raised
// only by warehouses lacking it. The pair has the form the UkryjCenyBezPrawa with three arguments
// takes.
WydrukMagazynowy::PrawoMagazynow WydrukMagazynowy::PrawoDoCenMagazynow(const std::string& sql) {
  sulrun::ESQL2(sql);
  SprawdzBlad();
  PrawoMagazynow p;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    if (sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(Liczba(VAX2.P1.clip()).toInt())) != 0)
      continue;
    p.prawo = false;
    if (VAX2.P2.clip() == "1") p.cenyZakupu = true;
  }
  sulrun::CLOSESQL2();
  return p;
}

// --- A position's lookups.

std::string WydrukMagazynowy::OpisPozycji(double idPozycji) {
  if (idPozycji <= 0) return {};
  // The key field has to be set before Fetch, which looks the record up by it. This overwrites the
  // shared POZDM buffer, so anything needed from it must be taken out beforehand.
  POZDM.ID_POZ_DOK_MAG = idPozycji;
  if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) != 0) return {};
  return POZDM.OPIS.clip();
}

// The caller passes the issue position or the receipt position and 0 for the other. The columns
// are batch number, expiry day and quantity. It reads through VAX, which lets it run inside the
// position loop while VAX2 is open; it must not be called while another VAX result is being read.
std::vector<Partia> WydrukMagazynowy::PartiePozycji(double idRozchodu, double idPrzychodu) {
  sulrun::EXECSQL("select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (" + Id(idRozchodu) + "," +
                  Id(idPrzychodu) + ")");
  SprawdzBlad();
  std::vector<Partia> partie;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0)
    partie.push_back({VAX.P1.clip(), static_cast<std::int32_t>(Liczba(VAX.P2.clip()).toInt()), Liczba(VAX.P3.clip())});
  sulrun::CLOSESQL();
  return partie;
}

// --- After the positions.

void WydrukMagazynowy::DrukujZakonczenie(const OpcjeDokumentu& o, bool drukujVat, std::string_view rodzajIlosci,
                                         std::uint8_t drukujWage, std::string_view opisWagi, std::string_view tytulKodow) {
  const std::string id = Id(DOKMRAP.ID_DOK_MAGAZYNOWEGO);
  SekcjeZakonczenia s;
  // An empty vat query is how the other overload learns that no VAT summary is wanted.
  if (drukujVat)
    s.vat = "select * from dbo.VN_Func_PodajTabVatuMag(" + id + ",'" + PodwojApostrofy(DOKMRAP.BRUTTO_NETTO.str()) + "')";
  // The aliases have to fit the queries these conditions go into: pdm in ZapytanieNumerowZamowien
  // and p in ZapytanieSpecyfikacjiIlosciowej, both called without their document join.
  s.warunekZamowien = "      pdm.id_dok_magazynowego=" + id;
  // rodzajIlosci is appended as it stands, so it must start with its own "and".
  s.warunekIlosci =
      "p.id_dok_magazynowego=" + id + (rodzajIlosci.empty() ? std::string() : " " + std::string(rodzajIlosci));
  DrukujZakonczenie(o, s, drukujWage, opisWagi, tytulKodow);
}

// The sections print in this fixed order and each depends on its own option, except the
// signatures, which close every document. DrukujSpecZamKli is also the choice of columns for the
// order numbers, not just a switch.
void WydrukMagazynowy::DrukujZakonczenie(const OpcjeDokumentu& o, const SekcjeZakonczenia& s, std::uint8_t drukujWage,
                                         std::string_view opisWagi, std::string_view tytulKodow) {
  if (!s.vat.empty()) DrukujSpecyfikacjeVat(s.vat);
  if (o.DrukujSpecZamKli >= 1) DrukujNumeryZamowien(ZapytanieNumerowZamowien(o.DrukujSpecZamKli, s.warunekZamowien));
  if (o.DrukujSpecIlosci == 1) DrukujSpecyfikacjeIlosciowa(ZapytanieSpecyfikacjiIlosciowej(s.warunekIlosci));
  DrukujSpecyfikacjeWagowa(drukujWage, opisWagi);
  if (o.DrukujKodyEgz == 1) DrukujKodyEgzemplarzowe(tytulKodow);
  // The fields print here for the value 1 and in the header for 0. They come from what
  // PolaDodatkoweNaglowka loaded for this document, so that call must have been made.
  if (o.PrzedPoPozycjach == 1) DrukujPolaDodatkowe(o.PolaDodatkowe);
  DrukujPasmo("PODPISY");
}

// --- The single document printouts.

WydrukDokumentow::WydrukDokumentow(const OpisRaportu& opis, std::uint8_t podglad, double id)
    : WydrukMagazynowy(opis, podglad, id), id_dokumentu(id) {
  // Some layout names look like table fields but are bound to members: KON:NAZWA_PELNA prints
  // NAZWA_ODBIORCY, the GLO footer field prints STOPKA and DOKMRAP:NUMER prints NUMER. Changing
  // the record alone does not change the page.
  auto& r = Raport;
  r.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
  r.bind("GODZINA", GODZINA);
  r.bind("NAGLOWEKDOKUMENTU", NAGLOWEKDOKUMENTU);
  r.bind("KON:NAZWA_PELNA", NAZWA_ODBIORCY);
  r.bind("ADRESODBIORCY", ADRESODBIORCY);
  r.bind("MAG_OPIS", MAG_OPIS);
  r.bind("IDKLIENTASTRING", IDKLIENTASTRING);
  r.bind("OPISWYCENY", OPISWYCENY);
  r.bind("DANEPRACOWNIKA", DANEPRACOWNIKA);
  r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
  r.bind("DOKMRAP:NUMER", NUMER);
}

void WydrukDokumentow::OtworzPliki() { WidokDokumentow::OtworzPliki(); }

void WydrukDokumentow::ZamknijPliki() { WidokDokumentow::ZamknijPliki(); }

void WydrukDokumentow::PowiazZmienne() { BIND("id_dokumentu", &id_dokumentu); }

void WydrukDokumentow::PrzygotujDane() {
  WczytajFirmeSesji();
}

// Both the filter and the aggregate must be set before this runs. The count is kept because
// DrukujWierszPozycji uses it to recognise the last row.
std::int32_t WydrukDokumentow::LiczbaRekordow() {
  liczbaPozycji_ = static_cast<std::int32_t>(
      Liczba(sulrun::FUNCSQL(WidokDokumentow::ZapytanieLiczbyPozycji(filtrLiczby_, funkcjaLiczby_))).toInt());
  SprawdzBlad();
  return liczbaPozycji_;
}

// With jednaFirma_ the run is driven by the session company's record instead of by a list of
// documents. The opening, reading and closing methods branch on the same flag, so it must not
// change once the view is set up.
bool WydrukDokumentow::UstawWidok() {
  if (jednaFirma_)
    widokFirmy_.SetFilter("FIR:ID_FIRMY = GLO:ID_FIRMY");
  else
    widok_.Ustaw(filtrWidoku_);
  return true;
}

bool WydrukDokumentow::OtworzWidok() {
  if (jednaFirma_) return widokFirmy_.Open() == 0 && widokFirmy_.Set() == 0;
  return widok_.Otworz();
}

int WydrukDokumentow::CzytajWidok() { return jednaFirma_ ? widokFirmy_.Next() : widok_.Czytaj(); }

void WydrukDokumentow::ZamknijWidok() {
  if (!jednaFirma_)
    widok_.Zamknij();
  else if (widokFirmy_.IsOpen())
    widokFirmy_.Close();
}

// --- The documents of the run.

void WydrukDokumentow::FiltrDokumentuHandlowego(double id) {
  // The same trade document id is called ID_DOKUMENTU_HANDLOWEGO in the document view and
  // ID_DOK_HANDLOWEGO in the positions table, hence two strings for one condition.
  filtrWidoku_ = "A.ID_DOKUMENTU_HANDLOWEGO=" + Id(id);
  filtrLiczby_ = "A.ID_DOK_HANDLOWEGO=" + Id(id);
}

// Here the column has the same name in both places, so one string filters the view and the count.
void WydrukDokumentow::FiltrDokumentuMagazynowego(double id) { filtrWidoku_ = filtrLiczby_ = "A.ID_DOK_MAGAZYNOWEGO=" + Id(id); }

// --- Each document.

void WydrukDokumentow::NowyDokument() {
  // The page is ended ahead of the second and later documents, so the first does not leave an
  // empty page. NUMER changes only afterwards, so the page being closed still carries its own
  // document's number.
  if (dokumentow_++ > 0) Raport.endPage();
  NUMER = DOKMRAP.NUMER.clip();
}

// A contractor that fails to load ends the whole run and not just this document; the response is
// set to 2 before the end is requested.
void WydrukDokumentow::KontrahentDokumentu() {
  if (!WczytajKontrahenta(DOKMRAP.DATA, DOKMRAP.ID_KONTRAHENTA)) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
}

// The title keeps its slashes, but the PDF name cannot hold them: "WZ 12/A" becomes "WZ 12_A".
void WydrukDokumentow::TytulDokumentu(std::string_view tytul) {
  const std::string t(utf8::Clip(tytul));
  Raport.setTitle(t);
  UstawNazwePdf(sulrun::REPLACEPROC2(t, "/", "_"));
}

// The header code calls this for every document, but the layout is converted once. A second
// conversion would show again the lines hidden since the first.
void WydrukDokumentow::TrybSzybkiRaz(bool czcionkiArial) {
  if (GLO.DRUKUJTEKSTOWO != 1 || szybkiGotowy_) return;
  szybkiGotowy_ = true;
  TrybSzybki(Raport, czcionkiArial);
}

// The fields are loaded even when they are not printed here, because DrukujZakonczenie prints them
// later without loading them again.
void WydrukDokumentow::PolaDodatkoweNaglowka(bool poPozycjach, std::string_view wybor) {
  WczytajPolaDodatkowe(DOKMRAP.ID_DOK_MAGAZYNOWEGO);
  if (!poPozycjach) DrukujPolaDodatkowe(wybor);
}

// --- The issue family's layouts.

WydrukWydania::WydrukWydania(const OpisRaportu& opis, std::uint8_t podglad, double id)
    : WydrukDokumentow(opis, podglad, id) {
  // The VAX2 names are bound to members, not to the result buffer. What prints is therefore the
  // value after conversion, such as a P2 replaced by PrzeliczJednostki, and it stays put whatever
  // the buffer does.
  auto& r = Raport;
  r.bind("DOKMRAP:DATA", [] { return Value(static_cast<long long>(DOKMRAP.DATA)); });
  r.bind("DOKMRAP:UWAGI", [] { return Value(DOKMRAP.UWAGI.str()); });
  r.bind("TOWAR", TOWAR);
  r.bind("VAX2:P8", P8);
  r.bind("VAX2:P25", P25);
  r.bind("VAX2:P2", P2);
  r.bind("VAX2:P3", P3);
  r.bind("CENA_NETTO", CENA_NETTO);
  r.bind("CENA_BRUTTO", CENA_BRUTTO);
  r.bind("WAR_NETTO", WAR_NETTO);
  r.bind("WAR_BRUTTO", WAR_BRUTTO);
  r.bind("NETTO", NETTO);
  r.bind("BRUTTO", BRUTTO);
  r.bind("SUMA_WYDANO", SUMA_WYDANO);
  r.bind("DOSTAWA_DATA", DOSTAWA_DATA);
  r.bind("DOSTAWA_ILOSC", DOSTAWA_ILOSC);
  r.bind("LINIALOKALIZACJI", LINIALOKALIZACJI);
}

void WydrukWydania::PrzygotujDane() {
  WydrukDokumentow::PrzygotujDane();
  STOPKA = TekstStopki();
}

void WydrukWydania::UsunTla() { UsunTlaDokumentu(Raport); }

// Takes the address from the contractor record, so KontrahentDokumentu must have run for this
// document first.
void WydrukWydania::DaneNaglowka(bool idKlienta, bool uwagi) {
  ADRESODBIORCY = KON.ULICA_LOKAL.clip();
  IDKLIENTASTRING = idKlienta ? "Nr kontrahenta: " + Id(DOKMRAP.ID_KONTRAHENTA) : std::string();
  MAG_OPIS = OpisMagazynu();
  PODAJNAGLOWEKMAGAZYNU(DOKMRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  GLO.NUMERSTOPKI = DOKMRAP.NUMER.clip();
  if (!uwagi) {
    // The layout reads the remarks straight from the record, so they are suppressed by emptying
    // the field in memory.
    DOKMRAP.UWAGI = "";
    Raport.control("STRINGUWAGI").setText("");
  }
}

// Besides printing the column captions, this starts the per-document state afresh. Without it the
// second document of a run would continue the numbering and repeat the weights and copy codes of
// the first.
void WydrukWydania::NaglowekTabeli() {
  DrukujPasmo("NAGLOWEKSTRONY");
  LP = 0;
  WQ.Wyczysc();
  KOL.clear();
}

// --- Layout.

ZakresKolumn WydrukWydania::Tabela(bool zLokalizacja) {
  std::vector<std::string> pasma = {"NAGLOWEKSTRONY", "POZYCJE", "POZYCJA2", "PODSUMOWANIE"};
  // POZYCJA3 carries the location line. Leaving it out lets a column be hidden in the table while
  // the location stays visible.
  if (zLokalizacja) pasma.push_back("POZYCJA3");
  return ZakresKolumn(Raport, std::move(pasma));
}

// Returns where the column line stands now, so after a shift the same number gives another x. Take
// the edges you need before moving anything.
int WydrukWydania::Krawedz(int n) { return Raport.control("LINE1:" + std::to_string(n)).x(); }

// At valuation 0 the prices are purchase prices when the document is an MW, or a WZ whose kind of
// prices is "Z"; only then does the right to the warehouse's prices matter for that valuation.
void WydrukWydania::UkryjCenyBezPrawa(std::uint8_t wycena) {
  const bool prawo = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(DOKMRAP.ID_MAGAZYNU)) != 0;
  const std::string sygnatura(utf8::Left(utf8::Clip(DOKMRAP.SYGNATURA.str()), 2));
  const bool cenyZakupu = sygnatura == "MW" || (sygnatura == "WZ" && utf8::Clip(DOKMRAP.RODZAJ_CEN.str()) == "Z");
  UkryjCenyBezPrawa(wycena, prawo, cenyZakupu);
}

// Figures are hidden only without the right, and then at valuation 1 or at 0 with purchase prices.
// The columns and their captions stay, with empty cells.
void WydrukWydania::UkryjCenyBezPrawa(std::uint8_t wycena, bool prawo, bool cenyZakupu) {
  if (!prawo && ((wycena == 0 && cenyZakupu) || wycena == 1))
    UkryjKontrolki({"CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO"});
}

// Drops the price columns and spreads the rest over their space. The right edge is measured before
// the frames are narrowed, because the hiding and the last step both need the old edge.
void WydrukWydania::KolumnyBezCen(int pierwszaCen, std::span<const std::string_view> nazwy,
                                     std::span<const std::string_view> ramki, int przesuniecie, int zwezenie) {
  const int prawa = Raport.control("BOX1").x() + Raport.control("BOX1").width();
  const auto tabela = Tabela();
  tabela.Ukryj(pierwszaCen, prawa);
  // The shift must come after the hiding: columns moved right can land beyond pierwszaCen and
  // would otherwise be hidden as prices. The names then widen by the same distance to fill the
  // gap.
  tabela.Przesun(Krawedz(3), pierwszaCen, przesuniecie);
  for (auto k : nazwy) PoszerzKontrolki({k}, przesuniecie);
  for (auto k : ramki) PoszerzKontrolki({k}, -zwezenie);
  tabela.PrzesunKrawedz(prawa, -zwezenie);
}

void WydrukWydania::IdentyfikatorPodNazwa(int prawa, int yIndeksu, bool szerokoscTekstowo) {
  const int lewa = Krawedz(1);
  // The column's controls and its right-hand line go; the left-hand line becomes the name's.
  Tabela(/*zLokalizacja*/ false).Ukryj(lewa + 1, Krawedz(2) + 1);
  // Measured before the loop moves TOWAR: it is the gap between the column line and the name, kept
  // as an indent once the control itself starts on the line.
  const int wciecie = Raport.control("TOWAR").x() - Krawedz(2);
  const bool tekstowy = TrybTekstowyRaportu();
  for (std::string_view k : {"NAZWA_STR", "NAGLOWEKINDEKSU", "TOWAR", "LINIAOPISU"}) {
    auto c = Raport.control(k);
    c.setX(lewa);
    if (!tekstowy || szerokoscTekstowo) c.setWidth(prawa - lewa);
    if (k == "TOWAR" || k == "LINIAOPISU") c.setAlignment(report::Align::Left, wciecie);
  }
  // The caption stood in the column hidden above, so it has to be shown again in its new place
  // under the name caption.
  auto indeks = Raport.control("NAGLOWEKINDEKSU");
  indeks.setY(yIndeksu);
  indeks.unhide();
  if (tekstowy) {
    Raport.control("LOKALIZACJA_STR").hide();
    Raport.control("LINIALOKALIZACJI").setX(lewa);
  }
}

// The related fields go and what stood below them moves up by one common distance, with the frame
// and the band shortened to match so that no gap remains. The moves are relative, so this may run
// only once for a report.
void WydrukWydania::NaglowekPrzeniesienia(std::initializer_list<std::string_view> ukryte, int wysokoscNazwy,
                                             int przesuniecie) {
  UkryjKontrolki(ukryte);
  Raport.control("KON:NAZWA_PELNA").setHeight(wysokoscNazwy);
  for (auto k : {"MAGAZYN_STR", "MAG_OPIS", "STRINGUWAGI", "DOKMRAP:UWAGI"}) {
    auto c = Raport.control(k);
    c.setY(c.y() - przesuniecie);
  }
  auto ramka = Raport.control("BOX7");  // the recipient's frame closes under the warehouse's name
  ramka.setHeight(ramka.height() - przesuniecie);
  auto pasmo = Raport.band("NAGLOWEK");
  pasmo.setHeight(pasmo.height() - przesuniecie);
  Raport.setTitle("Dokument MW");
}

void WydrukWydania::NapisNazwyBezCen(bool identw2Linii) {
  auto nazwa = Raport.control("NAZWA_STR");
  if (identw2Linii) {
    nazwa.setText("                             Nazwa artykułu/usługi");
    return;
  }
  // This runs again for each document, while the nine blanks are added to the caption's present
  // text. Without the flag the caption would drift right by nine characters per document.
  if (!indeksTekstowy_) {
    indeksTekstowy_ = true;
    auto indeks = Raport.control("NAGLOWEKINDEKSU");
    indeks.setText(std::string(9, ' ') + indeks.text());
  }
  nazwa.setText("                         Nazwa artykułu/usługi");
}

// --- The positions.

void WydrukWydania::DrukujPozycje(std::string_view sql) {
  // VAX2 remains open until the last row, so nothing that JednaPozycja calls may start another
  // ESQL2 query.
  sulrun::ESQL2(sql);
  SprawdzBlad();
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    // The row is copied out before it is worked on. A column the query lacks becomes an empty
    // string, so no value of the previous row is left behind.
    for (int i = 1; i <= 32; ++i) {
      const auto* pole = vax2.Field(i);
      w_.P[i] = pole ? pole->clip() : std::string();
    }
    JednaPozycja();
    PokazPostep();
  }
  sulrun::CLOSESQL2();
}

// P2 must already hold the position's unit, because only modes 1 and 2 replace it. The quantity
// arrives in the base unit and the factor says how many base units the position's unit holds.
// Prices are adjusted only under the valuations named in each case and otherwise pass unchanged.
void WydrukWydania::PrzeliczJednostki(const SposobJednostek& s, double idBazowej, double idSprzedazy,
                                         JednostkaWiersza& w) {
  const Decimal& p = w.przelicznik;
  auto ceny = [&w](auto f) {
    w.cenaNetto = f(w.cenaNetto);
    w.cenaBrutto = f(w.cenaBrutto);
  };
  switch (s.jednostki) {
    case 0:
      // Back to the position's unit: 24 with factor 12 is 2, and a delivery price of 1.50 per base
      // unit becomes 18.00. A zero factor leaves the quantity as it is.
      if (!p.isZero()) w.ilosc = (w.ilosc / p).rounded(4);
      if (s.dostawy || s.wycena == 2) ceny([&](const Decimal& c) { return (c * p).rounded(2); });
      break;
    case 1:
      // The quantity already is in base units, so only the sale price changes: 18.00 for a unit of
      // 12 is 1.50.
      if (s.wycena == 0) ceny([&](const Decimal& c) { return Podziel(c, p, 2); });
      P2 = sulrun::FUNCSQL((s.wskazowki ? "select skrot from jednostka  with (nolock)  where id_jednostki="
                                        : "select skrot from jednostka where id_jednostki=") +
                           Id(idBazowej));
      SprawdzBlad();
      break;
    case 2: {
      sulrun::EXECSQL((s.wskazowki ? "select skrot,przelicznik from jednostka with (nolock) where id_jednostki="
                                   : "select skrot,przelicznik from jednostka where id_jednostki=") +
                      Id(idSprzedazy));
      SprawdzBlad();
      // When no unit is found, the row keeps its quantity, prices and unit symbol.
      if (ResultFileOf(ResultFileId::VAX).Next() == 0) {
        P2 = VAX.P1.clip();
        const Decimal sp = Liczba(VAX.P2.clip());
        w.przelicznikSprz = sp;
        // With 24 pieces, a position factor of 12 and a sale factor of 6, both ways give 4: (24 /
        // 12) * 2, or 24 / 6. The ratio is rounded to 4 places here.
        if (!p.isZero())
          w.ilosc = s.przezStosunek ? ((w.ilosc / p) * Podziel(p, sp, 4)).rounded(4) : Podziel(w.ilosc, sp, 4);
        // The price by the ratio is 18.00 / 2 = 9.00, the same as 1.50 * 6. The ratio is rounded
        // to 2 places first, so with factors 1 and 3 a price of 10 becomes 10 / 0.33 = 30.30 this
        // way and 30.00 the other way.
        if (s.wycena == 0 && s.przezStosunek)
          ceny([&](const Decimal& c) { return Podziel(c, Podziel(p, sp, 2), 2); });
        else if (s.wycena == 0)
          ceny([&](const Decimal& c) { return (Podziel(c, p, 15) * sp).rounded(2); });
        else if (s.dostawy)
          ceny([&](const Decimal& c) { return (sp * c).rounded(4); });
        else if (s.wycena == 2)
          ceny([&](const Decimal& c) { return (sp * c).rounded(2); });
      }
      sulrun::CLOSESQL();
      break;
    }
    default: break;
  }
}

// The first line of the wrapped name goes into TOWAR for the main band and the remaining lines are
// returned in printing order. The caller may append more before handing them to
// DrukujWierszPozycji.
std::vector<LiniaPozycji> WydrukWydania::NazwaILinie(std::int32_t szerokosc, const LinieWiersza& l) {
  const auto& P = w_.P;
  const std::vector<std::string> nazwa = LinieTekstu(P[1], szerokosc);
  TOWAR = nazwa.empty() ? std::string() : nazwa.front();
  P8 = P[8];
  P25 = P[25];
  const double idPozycji = Liczba(P[16]).toDouble();
  // Registers the position for the copy codes printed after the table, so this must be called once
  // per printed row.
  DodajEgzemplarz(idPozycji, P[1], P[8]);
  std::vector<LiniaPozycji> linie;
  for (std::size_t i = 1; i < nazwa.size(); ++i) linie.push_back({nazwa[i]});
  for (auto& n : LinieTekstu(l.nazwa2, szerokosc)) linie.push_back({std::move(n)});
  if (l.identyfikator) linie.push_back({P[8]});
  // The description: the position's whole text (the query gives a short one).
  if (l.opis && !P[12].empty()) {
    std::string opis = OpisPozycji(idPozycji);
    // The breaks are replaced before wrapping so that the text fills whole lines instead of
    // starting a new one at each break.
    if (l.opisWJednejLinii) opis = sulrun::REPLACEPROC2(opis, "\r\n", " ");
    for (auto& n : LinieTekstu(opis, szerokosc)) linie.push_back({std::move(n)});
  }
  // The true in third place marks a location line, which DrukujWierszPozycji prints in the band
  // POZYCJA3.
  if (l.lokalizacja && !P[15].empty()) linie.push_back({l.lokalizacjaZPrzedrostkiem ? "Lok:" + P[15] : P[15], {}, true});
  return linie;
}

void WydrukWydania::DrukujWierszPozycji(const std::vector<LiniaPozycji>& linie, bool separator) {
  // The height of the row and of all its lines is added up first, so that a page break falls
  // before the whole position and not inside it.
  int wysokosc = Raport.band("POZYCJE").height();
  for (const auto& l : linie) wysokosc += Raport.band(l.lokalizacja ? "POZYCJA3" : "POZYCJA2").height();
  WierszTabeli(wysokosc, "NAGLOWEKSTRONY");
  DrukujPasmo("POZYCJE");
  for (const auto& l : linie) {
    if (l.lokalizacja) {
      LINIALOKALIZACJI = l.tekst;
      DrukujPasmo("POZYCJA3");
      continue;
    }
    LINIAOPISU = l.tekst;
    DOSTAWA_ILOSC = l.ilosc;
    DOSTAWA_DATA = l.data;
    DrukujPasmo("POZYCJA2");
  }
  // These members are bound for the whole report; cleared here, the last line's text cannot show
  // up in a later band that contains them.
  LINIAOPISU = "";
  DOSTAWA_ILOSC = "";
  DOSTAWA_DATA = "";
  // Only plain text needs a drawn separator. It follows each row but the last: with a count of 3,
  // rows 1 and 2 get one.
  if (TrybTekstowyRaportu() && separator && LP < liczbaPozycji_) tarvix::LINIARAPORTUTXT();
}

// --- Plain text.

OpcjeTekstowe WydrukMagazynowy::OpcjePasma(std::string_view pasmo, Linia uzycie) const {
  // The answer is the width and two options for the plain-text library. Most bands have fixed
  // ones; this band and the weight total also depend on what they are used for. A new band falls
  // through to the last return unless it is listed.
  if (pasmo == "ZAMOWIENIA") {
    switch (uzycie) {
      case Linia::Zaliczki:
      case Linia::Kody:
      case Linia::PrzedVat: return {100, 0, -1};
      default: return {100, 1, -1};
    }
  }
  if (pasmo == "SPECWAGAPODSUMOWANIE") return uzycie == Linia::SumaWagi ? OpcjeTekstowe{100, 0, 0} : OpcjeTekstowe{100, 0, 1};
  if (pasmo == "NAGLOWEKSTRONY" || pasmo == "NAGLOWEKVAT" || pasmo == "SPECILOSCNAGLOWEK" || pasmo == "SPECWAGANAGLOWEK")
    return {100, 1, 1};
  if (pasmo == "POZYCJE" || pasmo == "POZYCJA2" || pasmo == "POZYCJA3" || pasmo == "PODSUMOWANIE" || pasmo == "SEKCJAVAT" ||
      pasmo == "PODSUMOWANIEVAT" || pasmo == "SPECILOSCPOZYCJE" || pasmo == "SPECILOSCPODSUMOWANIE" ||
      pasmo == "SPECWAGAPOZYCJE")
    return {100, 0, 1};
  if (pasmo == "PODPISY") return {100, 0, -1};
  // NAGLOWEKFIRMY, NAGLOWEK, POLADODATKOWE, BARDZODUZYTEKST, KODY_EGZEMPLARZOWE.
  return {100, 1, -1};
}

void WydrukMagazynowy::DrukujPasmo(std::string_view pasmo, Linia uzycie) {
  if (uzycie == Linia::ZaliczkiOstatnia) {  // printed without being announced to the plain-text library
    Raport.print(pasmo);
    return;
  }
  const OpcjeTekstowe o = OpcjePasma(pasmo, uzycie);
  Drukuj(pasmo, o.szerokosc, o.opcja1, o.opcja2);
}

// Every free line shares one control, so the style is set for this line and put back after
// printing; otherwise all later lines would keep it. The text is cleared for the same reason.
void WydrukMagazynowy::LiniaWolna(std::string_view tekst, Linia uzycie, int styl) {
  auto linia = Raport.control("LINIAOPISU:2");
  report::FontSpec f = linia.font();
  const int zwykly = f.style();
  LINIAOPISU = tekst;
  if (styl != zwykly) {
    f.setStyle(styl);
    linia.setFont(f);
  }
  DrukujPasmo("ZAMOWIENIA", uzycie);
  if (styl != zwykly) {
    f.setStyle(zwykly);
    linia.setFont(f);
  }
  LINIAOPISU = "";
}

void WydrukMagazynowy::DrukujLinie(std::string_view tekst, std::int32_t szerokosc, std::string_view pasmo) {
  for (const auto& linia : LinieTekstu(tekst, szerokosc)) {
    LINIAOPISU = linia;
    DrukujPasmo(pasmo);
  }
  LINIAOPISU = "";
}

// Starts a new page with repeated captions when the row does not fit in the space left. Plain text
// has no such breaks.
void WydrukMagazynowy::WierszTabeli(int wysokosc, std::string_view naglowek) {
  if (TrybTekstowyRaportu() || wysokosc <= Raport.spaceLeft()) return;
  // A row too tall for a fresh page under its captions is printed where it stands, since a break
  // would not help: with a page of 9000 and captions of 500, a row of 8800 needs 9300.
  if (wysokosc + Raport.band(naglowek).height() > Raport.height()) return;
  Raport.endPage();
  DrukujPasmo(naglowek);
}

// Keeps a section's title together with its first row. A band printed several times is listed as
// many times, since each mention adds its height.
void WydrukMagazynowy::TytulZPierwszymWierszem(std::initializer_list<std::string_view> pasma) {
  int wysokosc = 0;
  for (auto p : pasma) wysokosc += Raport.band(p).height();
  if (TrybTekstowyRaportu() || wysokosc <= Raport.spaceLeft() || wysokosc > Raport.height()) return;
  Raport.endPage();
}

namespace {
std::string Kolumna(ResultFileId plik, int n) {
  const auto* pole = ResultFileOf(plik).Field(n);
  return pole ? pole->clip() : std::string();
}
}  // namespace

// The captions are printed before the query runs, so a document with no VAT rows still gets
// captions and a summary of zeros.
void WydrukMagazynowy::DrukujSpecyfikacjeVat(const std::string& sql) {
  LiniaWolna("", Linia::PrzedVat);
  DrukujPasmo("NAGLOWEKVAT");
  SUMA_VATNETTO = Decimal();
  SUMA_VAT_VAT = Decimal();
  SUMA_VATBRUTTO = Decimal();
  sulrun::EXECSQL(sql);
  // Without its VAT lines the summary would not add up to the document: the run ends.
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    VAT_STAWKA = Kolumna(ResultFileId::VAX, 1);
    VAT_NETTO = Liczba(Kolumna(ResultFileId::VAX, 2));
    VAT_VAT = Liczba(Kolumna(ResultFileId::VAX, 3));
    // The gross is the sum of the two columns read, so net plus VAT equals gross in each line and
    // in the totals.
    VAT_BRUTTO = VAT_NETTO.value() + VAT_VAT.value();
    DrukujPasmo("SEKCJAVAT");
    SUMA_VATNETTO += VAT_NETTO.value();
    SUMA_VAT_VAT += VAT_VAT.value();
    SUMA_VATBRUTTO += VAT_BRUTTO.value();
  }
  sulrun::CLOSESQL();
  DrukujPasmo("PODSUMOWANIEVAT");
}

// Value 1 lists the customer's order number, 2 the order's own and any other value both. The lists
// of columns and of sort terms go in parallel because SELECT DISTINCT may be ordered only by
// selected columns. An empty second column keeps the result two wide for DrukujNumeryZamowien.
std::string WydrukMagazynowy::ZapytanieNumerowZamowien(std::uint8_t kolumny, std::string_view warunekPozycji,
                                                       bool zDokumentem) {
  const std::string lista = kolumny == 1 ? "z.nr_zamowienia_klienta,''" : kolumny == 2 ? "z.numer,''"
                                                                                      : "z.numer,z.nr_zamowienia_klienta";
  const std::string porzadek = kolumny == 1 ? "z.nr_zamowienia_klienta" : kolumny == 2 ? "z.numer"
                                                                                      : "z.numer,z.nr_zamowienia_klienta";
  // The condition must use the alias of the chosen form: p and d with the document join, pdm
  // without it.
  return "select distinct " + lista + " " +
         (zDokumentem ? std::string("from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego p "
                                    "inner join dokument_magazynowy d on (p.id_dok_magazynowego=d.id_dok_magazynowego) "
                                    "where tpz.id_pozycji_zamowienia=p.id_poz_zam and ")
                      : std::string("from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm "
                                    "where tpz.id_pozycji_zamowienia=pdm.id_poz_zam and ")) +
         "        z.id_zamowienia=tpz.id_zamowienia and   " +
         std::string(warunekPozycji) + " order by " + porzadek;
}

void WydrukMagazynowy::DrukujNumeryZamowien(std::string_view sql) {
  if (!ZapytanieSekcji(sql)) return;
  bool tytul = false;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    const std::string pierwsza = Kolumna(ResultFileId::VAX2, 1);
    // A row with a blank first column is skipped, and the title waits for the first row that
    // prints, so orders without numbers leave no lone title.
    if (pierwsza.empty()) continue;
    if (!tytul) {
      tytul = true;
      // The five bands are the three blank lines, the title and the first number.
      TytulZPierwszymWierszem({"ZAMOWIENIA", "ZAMOWIENIA", "ZAMOWIENIA", "ZAMOWIENIA", "ZAMOWIENIA"});
      for (int i = 0; i < 3; ++i) LiniaWolna("", Linia::Zamowienia);
      LiniaWolna("Numery zamówień rozliczanych dokumentem: ", Linia::Zamowienia, 12988);
    }
    LiniaWolna(std::string(10, ' ') + pierwsza + "   " + Kolumna(ResultFileId::VAX2, 2), Linia::Zamowienia);
  }
  sulrun::CLOSESQL2();
}

// A factor of 0 counts as 1 so that the server does not divide by zero. Each position is rounded
// to 4 places before it is added: three positions of 10 with factor 3 give 9.9999, not 10. The
// condition uses the alias p.
std::string WydrukMagazynowy::ZapytanieSpecyfikacjiIlosciowej(std::string_view warunekPozycji, bool zDokumentem) {
  return std::string("select p.jednostka,sum(round(p.ilosc/case when p.przelicznik=0 then 1 else p.przelicznik end,4)) "
                     "from pozycja_dokumentu_magazynowego p") +
         (zDokumentem ? " inner join dokument_magazynowy d on (p.id_dok_magazynowego=d.id_dok_magazynowego)where "
                      : "                  where ") +
         std::string(warunekPozycji) + " " + "group by p.jednostka ";
}

void WydrukMagazynowy::DrukujSpecyfikacjeIlosciowa(std::string_view sql) {
  SekcjeDokumentu::DrukujSpecyfikacjeIlosciowa(sql, std::nullopt, [this] {
    TytulZPierwszymWierszem({"ZAMOWIENIA", "SPECILOSCNAGLOWEK", "SPECILOSCPOZYCJE"});
    LiniaWolna("", Linia::PrzedIlosciowa);
  });
}

// The function passed in keeps the blank lines, the title and the start of the first code on one
// page; the codes are those gathered by DodajEgzemplarz.
void WydrukMagazynowy::DrukujKodyEgzemplarzowe(std::string_view tytul) {
  SekcjeDokumentu::DrukujKodyEgzemplarzowe("id_POZYCJI_dok_mag", [&] {
    TytulZPierwszymWierszem({"ZAMOWIENIA", "ZAMOWIENIA", "ZAMOWIENIA", "KODY_EGZEMPLARZOWE", "BARDZODUZYTEKST"});
    LiniaWolna("", Linia::KodyPierwsza);
    LiniaWolna(tytul, Linia::Kody, 12988);
    LiniaWolna("", Linia::Kody);
  });
}

// Lists the corrections of the original up to and including the document printed. With original 10
// and corrections 12, 15 and 20, printing 15 names 12 and 15.
void WydrukMagazynowy::DrukujListeKorekt(std::string_view rodzaj, std::string_view numerOryginalu, double idOryginalu,
                                         double idDokumentu) {
  std::string tekst = "Wydruk dotyczy dokumentu " + std::string(rodzaj) + " " + std::string(utf8::Clip(numerOryginalu)) +
                      " po korektach:";
  sulrun::ESQL2("select dm.numer from dokument_magazynowy dm where dm.id_dok_oryginalnego= " + Id(idOryginalu) +
                " and dm.id_dok_magazynowego<=" + Id(idDokumentu) + " and dm.id_dok_magazynowego<> " + Id(idOryginalu) +
                " order by dm.id_dok_magazynowego");
  // A failed query does not end the run here, as SprawdzBlad would elsewhere: the user gets a
  // warning and the text is emptied, so that no incomplete list is printed.
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
    tekst.clear();
  } else {
    bool pierwsza = true;
    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    while (vax2.Next() == 0) {
      tekst += (pierwsza ? " " : ", ") + Kolumna(ResultFileId::VAX2, 1);
      pierwsza = false;
    }
  }
  sulrun::CLOSESQL2();
  DrukujDuzyTekst(tekst);
}

void WydrukMagazynowy::WczytajPolaDodatkowe(double idDokumentu) {
  SekcjeDokumentu::WczytajPolaDodatkowe("Dokument_magazynowy", "id_dok_magazynowego", idDokumentu);
}


}  // namespace kv::magazyn
