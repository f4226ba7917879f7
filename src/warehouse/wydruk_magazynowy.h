#pragma once
// What the warehouse document printouts share: the issue document (WZ_Rap), the receipt document,
// the packaging settlement and the collective issue and receipt build on it and add only what is
// their own.
//
//   variant keys   numbers, bytes, texts and margins as the printouts read them, and the keys the
//                  document printouts share (OpcjeDokumentu)
//   SQL pieces     the individual name and index expressions of the contractors' price lists, the
//                  ORDER BY term of a sort text by a printout's own table
//   arithmetic     the combined discount and its factor, net and gross values and prices by the
//                  document's calculation side, the sign of a position against its document's
//                  direction, units of measure and date texts (the quantity texts and the weight
//                  queue WQ are the document printouts' shared ones, frame/sekcje_wydruku.h)
//   WidokDokumentow  the driving view of the document printouts (DOKUMENT_MAGAZYNOWY_RAP with its
//                  type, employee, trade document, warehouse and contractor) and the tables beside it
//   TrybSzybki     the fast-mode pass over a report's controls
//   ZakresKolumn   hiding, moving and widening the columns of a table by their horizontal place
//   WydrukDokumentow  the report class of the printouts of single documents over that view (the
//                  issue and receipt documents): the view, its tables, the progress count
//   WydrukMagazynowy  the report class under every warehouse printout: the closing sections of the
//                  document printouts (frame/sekcje_wydruku.h: quantity and weight specifications,
//                  copy codes, extra fields, the long text) with their own free lines, the header's
//                  common texts (contractor, warehouse, target warehouse, bar code, footer), the free
//                  lines of ZAMOWIENIA, the VAT specification, the order numbers, the list of
//                  corrections, and all of them after a document's positions in their order, each
//                  band announced to the plain-text library with the options of the printout's table
//
// The queue KOL and the text DUZYTEKST belong to the run: a printout on the group-printing thread
// and one on the host's thread never share them.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_frame.h"
#include "frame/sekcje_wydruku.h"
#include "platform/kelda/view.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/sulrun/classifiers.h"

namespace kv::magazyn {

// --- Variant keys, as the printouts read them (a key the variant does not hold reads as 0 or '').

// A whole-number key.
std::int32_t KluczLiczba(std::string_view klucz);
// A BYTE key: the low byte of the number, as the declared field keeps it.
std::uint8_t KluczBajt(std::string_view klucz);
// A text key of at most `znakow` characters.
std::string KluczTekst(std::string_view klucz, std::size_t znakow);
// A margin in millimetres (may be negative): the layout's own 10 mm when the variant does not hold
// the key.
std::int32_t KluczMarginesu(std::string_view klucz);

// The keys the document printouts (issue, receipt) share; each printout reads its own further keys
// and gives the price basis `Wycena` its own meaning.
struct OpcjeDokumentu {
  std::uint8_t Wycena = 0;            // the price basis; 3: no prices
  double IdCeny = 0;                  // the catalogue's price kind of the basis that reads it
  std::uint8_t DrukujOpisWyceny = 0;  // "Wydrukowano w cenach: ..." in the signatures
  std::uint8_t Lokalizacja = 0;       // a line with the article's location
  std::uint8_t DrukujSpecZamKli = 0;  // order numbers: 0 none, 1 the customers', 2 the orders' own, 3+ both
  std::uint8_t DrukujSpecIlosci = 0;  // the quantity per unit
  std::uint8_t DrukujIndeks = 0;      // identifier column: 0 catalogue index, 1 trade index, 2 bar code, 3 none
  std::uint8_t DrukujPracownika = 0;
  std::uint8_t DrukujIdKlienta = 0;   // "Nr kontrahenta: ..."
  std::uint8_t Identw2Linii = 0;      // the identifier on a line of its own under the name
  std::string Sortowanie;             // 30 characters; empty: "wg porządku dodawania"
  std::uint8_t DrukujKodyEgz = 0;     // the copy codes of the single items
  std::string PolaDodatkowe;          // 10 characters: which extra fields
  std::uint8_t PrzedPoPozycjach = 0;  // the extra fields: 0 before the positions, 1 after them
  std::uint8_t DrukujGodzine = 0;     // "Data i godzina wydruku: ..."
  std::uint8_t DrukujPKW_SWW = 0;     // symbol column: 0 sww/ku, 1 pkwiu, 2 kod cn, 3 kod plu, 4 none
  std::uint8_t DrukujUwagi = 0;       // 0: no remarks
  std::uint8_t PozycjeRozdzielajLinia = 0;  // a line between positions
  std::int32_t DlugoscNazwyTxt = 0;   // plain text: characters of a name line (low byte); 0: the printout's own
  std::uint8_t DrukujOpisPozycji = 0;  // lines with the position's description
  std::uint8_t NieDrukujNazwyCD = 0;  // 1: no second name
  std::int32_t MarginesGorny = 10;    // millimetres; 10 when the variant has no such key
  std::int32_t MarginesBoczny = 10;   // millimetres (may be negative); 10 when absent
  std::string Logo;                   // 50 characters; not empty: the company's logo
  std::uint8_t DrukujKodKreskowy = 0;  // the document's bar code
};
// The shared keys of the loaded variant into `o`.
void WczytajOpcjeDokumentu(OpcjeDokumentu& o);

// --- SQL pieces.

// The contractor's own name of the article, else its group's, else the article's name.
inline constexpr std::string_view kNazwaIndywidualna =
    "case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
    "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end";
// The contractor's own index of the article, else its group's, else the catalogue index.
inline constexpr std::string_view kIndeksIndywidualny =
    "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then "
    "a.INDEKS_KATALOGOWY else ci.indeks end end";

inline constexpr std::string_view kWgPorzadkuDodawania = "wg porządku dodawania";

// One row of a printout's sort table: the sort text, its ORDER BY term, and the term that takes
// its place with the individual price lists ('' the same).
struct KolumnaSortowania {
  std::string_view sortowanie;
  std::string_view kolumna;
  std::string_view kolumnaIndywidualna = {};
};
// The issue document's table (the receipt printouts use the same without individual terms).
extern const std::vector<KolumnaSortowania> kSortowanieWydania;

// The ORDER BY term of `sortowanie` (compared as a whole text; '' counts as "wg porządku
// dodawania"); `inaczej` for a text of no row.
std::string TerminSortowania(std::string_view sortowanie, std::span<const KolumnaSortowania> tabela,
                             std::string_view inaczej, bool indywidualne);

// An id as SQL takes it: a whole number, never in exponent form.
std::string Id(double id);

// --- Arithmetic of a position.

// The two discounts of a position combined: round(a + b + a × b / 100, 0.01).
Decimal RabatLaczny(const Decimal& a, const Decimal& b);
// The factor a price is multiplied by: 1 + the combined discount / 100.
Decimal CzynnikRabatu(const Decimal& a, const Decimal& b);
// x / y rounded to `miejsca`; 0 when y is 0 (no division by a factor of 0 fails).
Decimal Podziel(const Decimal& x, const Decimal& y, int miejsca);

// Net and gross value of a position from its (discount-free) unit prices, by the document's side
// ("Brutto": the gross value from the gross price, the net from it at the VAT code; otherwise the
// reverse), with the discount factor `f`. `podstawaMarzy` is the position's margin base per unit
// (czb_marza; 0 outside the margin scheme), which the VAT of a margin position is counted from.
// `obieCeny` (a document that keeps both prices of its positions): both values and both prices from
// the position's own prices by the same formula, none converted at the VAT code.
struct WartosciPozycji {
  Decimal netto, brutto;            // values
  Decimal cenaNetto, cenaBrutto;    // unit prices after the discount
};
WartosciPozycji Wartosci(std::string_view stronaDokumentu, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                         const Decimal& ilosc, const Decimal& f, std::string_view kodVat,
                         const Decimal& podstawaMarzy = Decimal(), bool obieCeny = false);
// The margin base passed to the net/gross conversion: none for 0.
std::optional<Decimal> PodstawaMarzy(const Decimal& czbMarza);

// The document printouts' shared texts, numbers and weight queue (frame/sekcje_wydruku.h).
using wydruk::LinieTekstu;
using wydruk::Liczba;
using wydruk::SpecyfikacjaWagowa;
using wydruk::TekstIlosci;
using wydruk::WagaPozycji;
// A day number as the printouts show a date (@d17).
std::string TekstDaty(std::int32_t dzien);

// The quantity of a position as its document counts it: negative for a position that moves goods
// against the document's direction (taken back into the warehouse on an issue, WZ or MW; given out
// on a receipt, PZ or MP). A correction counts as the document it corrects (a WZk as a WZ: the
// signature's first two letters). A quantity that already carries its minus stays negative.
Decimal IloscWKierunkuDokumentu(std::string_view sygnatura, std::string_view rodzajPozycji, const Decimal& ilosc);


// --- Layout.

// A control's font size (nothing changes when it has that size).
void RozmiarCzcionki(report::ControlRef c, double rozmiar);

// The shaded boxes of the document layouts lose their fill (the user does not print backgrounds):
// the column captions BOX1, the summary BOX11:6, the quantity specification's BOX6:5 and BOX6:6 and
// the copy codes' BOX11:6:1.
void UsunTlaDokumentu(report::Report& raport);

// The fast-mode pass over every control that exists when it starts, in number order: a control in
// size 17 takes "Courier new" 16 (with `czcionkiArial`: every control takes Arial in a size mapped
// from its own, 6 to 7, 10 stays, 17 to 16 in Courier new, others 8); vertical lines go; a visible
// box other than BOX7 leaves a horizontal line at its top (BOX1 also at its bottom), numbered from
// 90,001 in its band; boxes are hidden; the page footer's LINE16 is hidden.
void TrybSzybki(report::Report& raport, bool czcionkiArial = false);

// The controls of a table's bands by their horizontal place [od, do) (thousandths of an inch).
class ZakresKolumn {
 public:
  ZakresKolumn(report::Report& raport, std::vector<std::string> pasma) : raport_(raport), pasma_(std::move(pasma)) {}
  // Hides every control that starts in [od, do) (a column with its left edge's lines: the column
  // left of it widens into its place; to hide its right edge instead, start the range one unit in).
  void Ukryj(int od, int do_) const;
  // Moves every control that starts in [od, do) right by `o`.
  void Przesun(int od, int do_, int o) const;
  // Every control that starts exactly at `x` (the lines of a column's edge) moves by `o`.
  void PrzesunKrawedz(int x, int o) const;

 private:
  report::Report& raport_;
  std::vector<std::string> pasma_;
};

// The report's detail area at (boczny, gorny) millimetres on the page; the page footer `stopka` at
// the side margin and moved down by the top margin.
void UstawMarginesy(report::Report& raport, std::int32_t gorny, std::int32_t boczny, std::string_view stopka);

// --- The driving view of the document printouts.

// DOKUMENT_MAGAZYNOWY_RAP (one row per warehouse document) with TYP_DOKUMENTU_MAGAZYNOWEGO,
// PRACOWNIK, DOKUMENT_HANDLOWY_RAP, MAGAZYN and KONTRAHENT joined in this order, in the order of its
// key, filtered by an SQL condition over its main table A, read with the driver's quick scan.
class WidokDokumentow {
 public:
  void Ustaw(std::string_view filtrSql);
  // False when it could not be opened or started (the runtime's error status says why).
  bool Otworz();
  int Czytaj() { return widok_.Next(); }
  void Zamknij();
  // The documents the filter lets through (0 when they cannot be counted).
  long long Dokumentow();

  // The tables the printouts read beside the view: company, contractor, employee, warehouse,
  // document type, position (for its whole description), and the result files.
  static void OtworzPliki();
  static void ZamknijPliki();
  // The positions of the documents a condition over the positions (alias A) selects, the progress
  // total: "select count(*) from pozycja_dokumentu_magazynowego A where " + condition.
  static std::string ZapytanieLiczbyPozycji(std::string_view warunek);

 private:
  kelda::View widok_{"DOKUMENT_MAGAZYNOWY_RAP"};
};

// --- Plain-text options of a band.

struct OpcjeTekstowe {
  std::int32_t szerokosc = 100;  // the line width
  std::int32_t opcja1 = -1;      // -1: omitted
  std::int32_t opcja2 = -1;
};

// What a free line of the band ZAMOWIENIA is, for the plain-text options of the printouts that
// give it different ones by its use.
enum class Linia {
  Zwykla,            // any other band
  Zamowienia,        // the order numbers: the three blank lines, the title and the numbers
  PrzedIlosciowa,    // the blank line before the quantity specification
  ZaliczkiPierwsza,  // the first blank line of the advance-invoice list
  Zaliczki,          // the advance-invoice title and entries
  ZaliczkiOstatnia,  // the blank line after the advance-invoice list (not announced)
  KodyPierwsza,      // the first blank line of the copy-code title
  Kody,              // the copy-code title and the blank line after it
  PrzedVat,          // the blank line before the VAT specification
  SumaWagi,          // SPECWAGAPODSUMOWANIE when only the weight total prints
};

// --- The report class under the warehouse printouts.

class WydrukMagazynowy : public RamaRaportu, protected wydruk::SekcjeDokumentu {
 public:
  WydrukMagazynowy(const OpisRaportu& opis, std::uint8_t podglad, double id);

 protected:
  // The plain-text options of a band (the issue document's table; printouts with other options
  // give their own). `uzycie` tells the free lines of ZAMOWIENIA apart.
  virtual OpcjeTekstowe OpcjePasma(std::string_view pasmo, Linia uzycie) const;
  // Prints a band with its plain-text options.
  void DrukujPasmo(std::string_view pasmo, Linia uzycie = Linia::Zwykla);
  // A free line of ZAMOWIENIA: `tekst` in the style `styl` (400 normal; 12988 bold italic
  // underlined), the style back to normal afterwards.
  void LiniaWolna(std::string_view tekst, Linia uzycie, int styl = 400);
  // The pieces of `tekst` wrapped at `szerokosc` characters, each printed as `pasmo` with the piece
  // in LINIAOPISU.
  void DrukujLinie(std::string_view tekst, std::int32_t szerokosc, std::string_view pasmo);
  // A row of the table `wysokosc` high (a position with the lines under it) that does not fit on what
  // is left of the page starts the next page under the repeated column captions `naglowek`, so that
  // a position is never torn from its lines; a row taller than a page breaks where it must. Nothing in
  // plain-text mode.
  void WierszTabeli(int wysokosc, std::string_view naglowek);

  // --- The header's common texts and the layout's common changes.
  void UkryjKontrolki(std::initializer_list<std::string_view> kontrolki);
  // Widens (narrows, for a negative `o`) each control by `o`, never below 0.
  void PoszerzKontrolki(std::initializer_list<std::string_view> kontrolki, int o);
  // The page footer's fields (all but the page-of-pages text) are hidden on tractor-feed paper
  // (paper bin 8) and in fast mode without graphics.
  void UkryjPolaStopki();
  // The document's contractor valid on its date, in KON; a document without one (id 0) clears KON,
  // so that it shows none rather than the previous document's. False when the contractor could not
  // be loaded (the loader has said why).
  bool WczytajKontrahenta(std::int32_t data, double idKontrahenta);
  // The document's bar code: its text in plain-text mode, else what the EAN-13 font draws of it
  // (ZD_Func_Ascii2EAN13, the text's apostrophes doubled); a failing statement ends the run.
  std::string KodKreskowyDokumentu(std::string_view tekst);
  // "Magazyn docelowy: " + the warehouse's symbol and name, of an internal transfer; a failing
  // statement ends the run.
  std::string MagazynDocelowy(double idMagazynu);
  // The warehouse of the MAG buffer: "symbol ( name )".
  static std::string OpisMagazynu();
  // The page footer's program line: the session's, else the product's default.
  static std::string TekstStopki();

  // The VAT specification of a warehouse document: a blank line, NAGLOWEKVAT, one SEKCJAVAT per
  // rate of "select * from dbo.VN_Func_PodajTabVatuMag(id,'mode')", PODSUMOWANIEVAT. A failing
  // statement ends the run not completed with the database's text.
  void DrukujSpecyfikacjeVat(double idDokumentu, std::string_view trybObliczania);
  // The order numbers settled by the document (`kolumny` 1: the customers' numbers, 2: the orders'
  // own, 3 and more: both), of the positions the condition `warunekPozycji` selects (over pdm).
  static std::string ZapytanieNumerowZamowien(std::uint8_t kolumny, std::string_view warunekPozycji);
  void DrukujNumeryZamowien(std::string_view sql);
  // The quantity per unit of measure of the positions the condition selects (over p); a factor 0
  // leaves the quantity undivided. The specification prints after a blank free line.
  static std::string ZapytanieSpecyfikacjiIlosciowej(std::string_view warunekPozycji);
  void DrukujSpecyfikacjeIlosciowa(std::string_view sql);
  // The codes of the single items of each KOL entry, under `tytul` ("Specyfikacja wydanych
  // egzemplarzy") in free lines.
  void DrukujKodyEgzemplarzowe(std::string_view tytul);
  // "Wydruk dotyczy dokumentu <rodzaj> <number> po korektach: <numbers>" in BARDZODUZYTEKST: the
  // corrections of the document `idOryginalu` up to `idDokumentu`.
  void DrukujListeKorekt(std::string_view rodzaj, std::string_view numerOryginalu, double idOryginalu,
                         double idDokumentu);
  // The document's extra fields of "Dokument_magazynowy" (DrukujPolaDodatkowe prints them).
  void WczytajPolaDodatkowe(double idDokumentu);

  // The sections' bands go through DrukujPasmo.
  void DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) override;

  // The sections after the positions of the document in DOKMRAP, in their order and as `o` asks for
  // them: the VAT specification (`drukujVat`), the order numbers, the quantity specification of the
  // positions the condition `rodzajIlosci` selects (" and p.rodzaj_pozycji='R'"; '' all), the weight
  // specification (`drukujWage`, its total after `opisWagi`), the copy codes under `tytulKodow`, the
  // extra fields after the positions, and the signatures.
  void DrukujZakonczenie(const OpcjeDokumentu& o, bool drukujVat, std::string_view rodzajIlosci, std::uint8_t drukujWage,
                         std::string_view opisWagi, std::string_view tytulKodow);

  // --- What the warehouse's own bands show (the sections' values are SekcjeDokumentu's).
  String<200> LINIAOPISU;   // also LINIAOPISU:2 of ZAMOWIENIA
  String<2> VAT_STAWKA;
  Dec<15, 2> VAT_NETTO, VAT_VAT, VAT_BRUTTO, SUMA_VATNETTO, SUMA_VAT_VAT, SUMA_VATBRUTTO;
};

// --- The report class of the single document printouts.

// A printout of the warehouse documents that DOKUMENT_MAGAZYNOWY_RAP gives (issue, receipt): the
// view filtered by `filtrWidoku_` (set before the view opens), its tables, the progress total of the
// positions `filtrLiczby_` selects, and the id, bound for the view as "id_dokumentu".
class WydrukDokumentow : public WydrukMagazynowy {
 public:
  WydrukDokumentow(const OpisRaportu& opis, std::uint8_t podglad, double id);

 protected:
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  void PrzygotujDane() override;
  std::int32_t LiczbaRekordow() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;

  double id_dokumentu = 0;
  std::string filtrWidoku_, filtrLiczby_;
  std::int32_t liczbaPozycji_ = 0;  // the progress total
  WidokDokumentow widok_;
};

}  // namespace kv::magazyn
