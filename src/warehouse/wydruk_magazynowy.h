#pragma once
// What the warehouse document printouts share: the issue document (WZ_Rap), the receipt document,
// the packaging settlement and the collective issue and receipt build on it and add only what is
// their own.
//
//   variant keys   numbers, bytes, texts and margins as the printouts read them, and the keys the
//                  document printouts share (OpcjeDokumentu)
//   SQL pieces     the individual name and index expressions of the contractors' price lists, the
//                  ORDER BY term of a sort text by a printout's own table, the identifier column
//   documents      the launch contexts of a trade document
//   arithmetic     the combined discount and its factor, net and gross values and prices by the
//                  document's calculation side, the sign of a position against its document's
//                  direction, units of measure and date texts (the quantity texts and the weight
//                  queue WQ are the document printouts' shared ones, frame/sekcje_wydruku.h)
//   TrybSzybki     the fast-mode pass over a report's controls
//   ZakresKolumn   hiding, moving and widening the columns of a table by their horizontal place
//   WidokDokumentow  the driving view of the document printouts (DOKUMENT_MAGAZYNOWY_RAP with its
//                  type, employee, trade document, warehouse and contractor) and the tables beside it
//   WydrukMagazynowy  the report class under every warehouse printout, on the document printouts'
//                  closing sections (frame/sekcje_wydruku.h: the copy-code queue KOL, the long text
//                  DUZYTEKST, the quantity and weight summaries, copy codes, extra fields) with
//                  their own free lines, the header's common
//                  texts (contractor, warehouse, target warehouse, bar code, footer), a position's
//                  description and batches, the free lines of ZAMOWIENIA, and the closing sections
//                  (VAT summary, order numbers, quantity and weight summaries, copy
//                  codes, extra fields, the list of corrections, and all of them after a document's
//                  positions in their order), each band announced to the plain-text library with the
//                  options of the printout's table
//   WydrukDokumentow  the report class of the printouts of single documents over that view (the
//                  issue, receipt and packaging documents): the documents of the run by what the id
//                  is, the progress count, each document's page, contractor, title and extra fields,
//                  and the header values their layouts share
//   WydrukWydania  the report class of the issue family's layouts (the issue document and the
//                  packaging settlement): their header and table values, the layout's column
//                  helpers, and the rows of the positions query with the lines under each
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
#include "platform/kelda/kelda.h"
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

// The keys the document printouts (issue, receipt, packaging settlement) share; each printout reads
// its own further keys and gives the price basis `Wycena` its own meaning.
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
// The issue document's table (the receipt printouts use the same without individual terms; the
// collective receipt its first four rows, kSortowaniePrzychoduZbiorczego).
extern const std::vector<KolumnaSortowania> kSortowanieWydania;
std::span<const KolumnaSortowania> SortowaniePrzychoduZbiorczego();

// The ORDER BY term of `sortowanie` (compared as a whole text; '' counts as "wg porządku
// dodawania"); `inaczej` for a text of no row.
std::string TerminSortowania(std::string_view sortowanie, std::span<const KolumnaSortowania> tabela,
                             std::string_view inaczej, bool indywidualne);

// An id as SQL takes it: a whole number, never in exponent form.
std::string Id(double id);

// The FROM clause of a positions query (p, a): with the contractors' price lists (`indywidualne`)
// the positions joined to their articles and the price lists of the contractor's group `idGrupy`
// and of the contractor `idKontrahenta` on the side `zakup` (SPRZEDAZ_ZAKUP 1, else 0); otherwise the
// articles joined to their positions. `wskazowki`: every table read "with (nolock)".
// `dolaczone`: a join of the positions p that the query needs, placed right after their table.
std::string ZrodloPozycji(bool indywidualne, double idGrupy, double idKontrahenta, bool zakup, bool wskazowki,
                          std::string_view dolaczone = {});

// The identifier column of a positions query by DrukujIndeks, followed by ", ": 0 the catalogue
// index (the individual index expression with the contractors' price lists), 1 the trade index,
// 2 and more the bar code.
std::string TerminIdentyfikatora(std::uint8_t drukujIndeks, bool indywidualne);

// --- Documents.

// The launch contexts in which the id is a trade document: every warehouse document of it prints.
bool KontekstDokumentuHandlowego(std::string_view kontekst);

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
// Net and gross value of a row of one receipt delivery, at the delivery's own purchase prices on
// its own calculation side `strona` (the prices are returned as given).
WartosciPozycji WartosciDostawy(std::string_view strona, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                                const Decimal& ilosc, std::string_view kodVat, const Decimal& podstawaMarzy = Decimal());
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

// The table's frames in the issue family's layouts: what grows or shrinks with the table's width.
inline constexpr std::string_view kRamkiTabeli[] = {"BOX1", "BOX11:6", "LINEPOZYCJI", "LINE4:1", "LINE4:2"};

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

// A control's font size (nothing changes when it has that size).
void RozmiarCzcionki(report::ControlRef c, double rozmiar);
// Figures too long for their column (a quantity text of 9 characters or more) print smaller:
// `pola` in size 6, 15 units below `y` (the line of the unit field); otherwise in size 8 on it.
void FormaLiczb(report::Report& raport, std::initializer_list<std::string_view> pola, bool mala, int y);

// Fast mode prints from the top of the page: the detail area loses 0.4 of its distance from the
// top, the page footer `stopka` comes up by as much, and the detail area starts at the top.
void ObszarNaGorze(report::Report& raport, std::string_view stopka);

// The report's detail area at (boczny, gorny) millimetres on the page; the page footer `stopka` at
// the side margin and moved down by the top margin ('' the footer stays where the layout has it).
void UstawMarginesy(report::Report& raport, std::int32_t gorny, std::int32_t boczny, std::string_view stopka);

// The shaded boxes of the document layouts lose their fill (the user does not print backgrounds):
// the column captions BOX1, the summary BOX11:6, the quantity summary's BOX6:5 and BOX6:6 and
// the copy codes' BOX11:6:1.
void UsunTlaDokumentu(report::Report& raport);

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
  // total: "select " + funkcja + " from pozycja_dokumentu_magazynowego A where " + condition.
  static std::string ZapytanieLiczbyPozycji(std::string_view warunek, std::string_view funkcja = "count(*)");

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
  PrzedIlosciowa,    // the blank line before the quantity summary
  ZaliczkiPierwsza,  // the first blank line of the advance-invoice list
  Zaliczki,          // the advance-invoice title and entries
  ZaliczkiOstatnia,  // the blank line after the advance-invoice list (not announced)
  KodyPierwsza,      // the first blank line of the copy-code title
  Kody,              // the copy-code title and the blank line after it
  PrzedVat,          // the blank line before the VAT summary
  SumaWagi,          // SPECWAGAPODSUMOWANIE when only the weight total prints
};

// --- The report class under the warehouse printouts.

// A batch of a position: its number, expiry day and quantity, as the database gives them.
struct Partia {
  std::string numer;
  std::int32_t data = 0;
  Decimal ilosc;
};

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
  // A section's title that would stand alone at the foot of a page (`pasma`: the title's bands and
  // the first entry's) starts the next page. Nothing in plain-text mode.
  void TytulZPierwszymWierszem(std::initializer_list<std::string_view> pasma);

  // The VAT summary: a blank line, NAGLOWEKVAT, one SEKCJAVAT per row of `sql` (VAT code, net,
  // VAT: of a warehouse document "select * from dbo.VN_Func_PodajTabVatuMag(id,'mode')", one per
  // rate; of a collective printout one per document and rate), PODSUMOWANIEVAT. A failing
  // statement ends the run not completed with the database's text.
  void DrukujSpecyfikacjeVat(const std::string& sql);
  // The order numbers settled by the document (`kolumny` 1: the customers' numbers, 2: the orders'
  // own, 3 and more: both), of the positions the condition `warunekPozycji` selects (over pdm; with
  // `zDokumentem` over p joined to its warehouse document d, as the collective printouts' conditions
  // name them).
  static std::string ZapytanieNumerowZamowien(std::uint8_t kolumny, std::string_view warunekPozycji,
                                              bool zDokumentem = false);
  void DrukujNumeryZamowien(std::string_view sql);
  // The quantity per unit of measure of the positions the condition selects (over p); a factor 0
  // leaves the quantity undivided. `zDokumentem`: p joined to its warehouse document d.
  static std::string ZapytanieSpecyfikacjiIlosciowej(std::string_view warunekPozycji, bool zDokumentem = false);
  void DrukujSpecyfikacjeIlosciowa(std::string_view sql);
  // The codes of the single items of each KOL entry, under `tytul` ("Specyfikacja wydanych
  // egzemplarzy").
  void DrukujKodyEgzemplarzowe(std::string_view tytul);
  // "Wydruk dotyczy dokumentu <rodzaj> <number> po korektach: <numbers>" in BARDZODUZYTEKST: the
  // corrections of the document `idOryginalu` up to `idDokumentu`.
  void DrukujListeKorekt(std::string_view rodzaj, std::string_view numerOryginalu, double idOryginalu,
                         double idDokumentu);
  // The document's extra fields of "Dokument_magazynowy" (DrukujPolaDodatkowe prints them).
  void WczytajPolaDodatkowe(double idDokumentu);

  // The sections' bands go through DrukujPasmo; a section's title is kept with its first row.
  void DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) override;
  void TytulSekcji(std::initializer_list<std::string_view> pasma) override { TytulZPierwszymWierszem(pasma); }

  // --- The header's common texts and the layout's common changes.
  void UkryjKontrolki(std::initializer_list<std::string_view> kontrolki);
  // Widens (narrows, for a negative `o`) each control by `o`, never below 0.
  void PoszerzKontrolki(std::initializer_list<std::string_view> kontrolki, int o);
  // The page footer's fields (all but the page-of-pages text) are hidden on tractor-feed paper
  // (paper bin 8) and in fast mode without graphics; `numerDokumentu`: the footer has the
  // document's number (a collective printout's may have none).
  void UkryjPolaStopki(bool numerDokumentu = true);
  // The document's contractor valid on its date, in KON; a document without one (id 0) clears KON,
  // so that it shows none rather than the previous document's. False when the contractor could not
  // be loaded (the loader has said why).
  bool WczytajKontrahenta(std::int32_t data, double idKontrahenta);
  // The document's bar code: its text in plain-text mode, else what the EAN-13 font draws of it
  // (ZD_Func_Ascii2EAN13, the text's apostrophes doubled); a failing statement ends the run.
  std::string KodKreskowyDokumentu(std::string_view tekst);
  // "Magazyn docelowy: " + the warehouse's symbol and name, of an internal transfer (`wskazowki`:
  // the lookup reads "with (nolock)"); a failing statement ends the run.
  std::string MagazynDocelowy(double idMagazynu, bool wskazowki = true);
  // The warehouse of the MAG buffer: "symbol ( name )".
  static std::string OpisMagazynu();
  // The page footer's program line: the session's, else the product's default.
  static std::string TekstStopki();
  // The session's employee GLO:ID_PRACOWNIKA as "surname first-name" (50 characters; '' for none),
  // for a collective printout, which loads no document's employee; a failing statement ends the run.
  std::string PracownikSesji();
  // Whether the user holds the right ArtykCenOZ for every warehouse the statement `sql` lists (its
  // first column; its second "1" where the warehouse's documents are valued at purchase prices).
  // A failing statement ends the run.
  struct PrawoMagazynow {
    bool prawo = true;       // the right in every warehouse
    bool cenyZakupu = false;  // a warehouse without it holds documents valued at purchase prices
  };
  PrawoMagazynow PrawoDoCenMagazynow(const std::string& sql);

  // --- A position's lookups.
  // The whole description of a position ('' when there is none).
  std::string OpisPozycji(double idPozycji);
  // The batches of an issue position (`idRozchodu`, the receipt position 0), or of one receipt
  // delivery (`idRozchodu` 0), from dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch. A failing
  // statement ends the run.
  std::vector<Partia> PartiePozycji(double idRozchodu, double idPrzychodu);

  // The sections after the positions of the document in DOKMRAP, in their order and as `o` asks for
  // them: the VAT summary (`drukujVat`), the order numbers, the quantity summary of the
  // positions the condition `rodzajIlosci` selects (" and p.rodzaj_pozycji='R'"; '' all), the weight
  // summary (`drukujWage`, its total after `opisWagi`), the copy codes under `tytulKodow`, the
  // extra fields after the positions, and the signatures.
  void DrukujZakonczenie(const OpcjeDokumentu& o, bool drukujVat, std::string_view rodzajIlosci, std::uint8_t drukujWage,
                         std::string_view opisWagi, std::string_view tytulKodow);
  // The same sections of the documents the three statements select: the VAT lines ('' none), the
  // order numbers (their condition over pdm) and the quantity summary (its condition over p).
  struct SekcjeZakonczenia {
    std::string vat;
    std::string warunekZamowien;
    std::string warunekIlosci;
  };
  void DrukujZakonczenie(const OpcjeDokumentu& o, const SekcjeZakonczenia& s, std::uint8_t drukujWage,
                         std::string_view opisWagi, std::string_view tytulKodow);

  // --- What the warehouse's own bands show (the sections' values are SekcjeDokumentu's: KOL, WQ,
  // DUZYTEKST, LP, JEDN, ILOSC2, SPEC_SUMA_ILOSCI, OPISWAGI).
  String<200> LINIAOPISU;   // also LINIAOPISU:2 of ZAMOWIENIA
  String<2> VAT_STAWKA;
  Dec<15, 2> VAT_NETTO, VAT_VAT, VAT_BRUTTO, SUMA_VATNETTO, SUMA_VAT_VAT, SUMA_VATBRUTTO;
};

// --- The report class of the single document printouts.

// A printout of the warehouse documents that DOKUMENT_MAGAZYNOWY_RAP gives (issue, receipt,
// packaging settlement): the view filtered by `filtrWidoku_` (set before the view opens), its
// tables, the progress total of the positions `filtrLiczby_` selects (counted by `funkcjaLiczby_`),
// and the id, bound for the view as "id_dokumentu".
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

  // --- The documents of the run: every warehouse document of trade document `id`, or the one
  // warehouse document `id`.
  void FiltrDokumentuHandlowego(double id);
  void FiltrDokumentuMagazynowego(double id);

  // --- Each document.
  // Each further document of the run starts a page of its own; the page that ends shows the number
  // of the document it holds (`NUMER`, the footer's DOKMRAP:NUMER, taken here).
  void NowyDokument();
  // The contractor valid on the document's date (WczytajKontrahenta); one that cannot be loaded
  // ends the run (its warning shown).
  void KontrahentDokumentu();
  // The report's title and the PDF name of the run ("/" as "_").
  void TytulDokumentu(std::string_view tytul);
  // Fast mode (GLO:DRUKUJTEKSTOWO 1) reshapes the layout once in a run.
  void TrybSzybkiRaz(bool czcionkiArial);
  // The extra fields loaded, and printed now unless `poPozycjach`.
  void PolaDodatkoweNaglowka(bool poPozycjach, std::string_view wybor);

  // A collective printout over the marked documents: the run's one record is the session's company
  // (FIRMA with "FIR:ID_FIRMY = GLO:ID_FIRMY"), and everything prints at it; set before the view
  // opens.
  void JedenPrzebiegFirmy() { jednaFirma_ = true; }

  double id_dokumentu = 0;
  std::string filtrWidoku_, filtrLiczby_;
  std::string_view funkcjaLiczby_ = "count(*)";
  std::int32_t liczbaPozycji_ = 0;  // the progress total
  WidokDokumentow widok_;

  // The header's values the document layouts share.
  std::string NAGLOWEKFIRMOWY;
  String<60> GODZINA;
  String<100> NAGLOWEKDOKUMENTU;
  String<200> NAZWA_ODBIORCY;  // KON:NAZWA_PELNA, or the target warehouse of an internal transfer
  String<100> ADRESODBIORCY;
  String<100> MAG_OPIS;
  String<50> IDKLIENTASTRING;
  String<100> OPISWYCENY;
  String<50> DANEPRACOWNIKA;
  String<255> STOPKA;
  String<30> NUMER;  // the page footer's document number

 private:
  int dokumentow_ = 0;  // documents printed so far in the run
  bool szybkiGotowy_ = false;
  bool jednaFirma_ = false;
  kelda::View widokFirmy_{"FIRMA"};
};

// --- The report class of the issue family's layouts.

// A row's quantity and unit prices on their way to the variant's unit of measure, with the
// position's factor to the base unit and, once found, the factor of the article's sale unit.
struct JednostkaWiersza {
  Decimal ilosc, cenaNetto, cenaBrutto, przelicznik;
  std::optional<Decimal> przelicznikSprz;
};
// How a printout converts: `jednostki` 0 the position's unit, 1 the article's base unit, 2 its sale
// unit; the prices by the pricing basis `wycena` (`dostawy`: split into receipt deliveries);
// `przezStosunek`: to the sale unit through the ratio of the two factors (the packaging
// settlement), else by the sale unit's factor; `wskazowki`: the lookups read "with (nolock)".
struct SposobJednostek {
  std::uint8_t jednostki = 0, wycena = 0;
  bool dostawy = false;
  bool przezStosunek = false;
  bool wskazowki = true;
};

// A line under a position: in POZYCJA2 (with a batch's expiry date and quantity), or the location
// in POZYCJA3.
struct LiniaPozycji {
  std::string tekst;
  std::string ilosc;
  bool lokalizacja = false;
  std::string data = {};
};

// The issue document and the packaging settlement (layouts of one family): the values of their
// header and table, their column helpers, and their position rows.
class WydrukWydania : public WydrukDokumentow {
 public:
  WydrukWydania(const OpisRaportu& opis, std::uint8_t podglad, double id);

 protected:
  void PrzygotujDane() override;
  // The five shaded boxes lose their fill.
  void UsunTla() override;

  // --- Each document.
  // The header's texts every printout of the family fills alike: the street, the contractor's
  // number (`idKlienta`), the warehouse, the company header, the footer's number; the remarks and
  // their caption emptied without `uwagi`.
  void DaneNaglowka(bool idKlienta, bool uwagi);
  // The column captions; the row counter, the weights and the copy codes start again.
  void NaglowekTabeli();

  // --- Layout.
  // The table's bands, and the x of a column line of the caption band (LINE1:n).
  ZakresKolumn Tabela(bool zLokalizacja = true);
  int Krawedz(int n);
  // The price and value fields hidden from a user without the right ArtykCenOZ for the document's
  // warehouse: under purchase values, and at sale prices of an MW or of a WZ valued at purchase
  // prices.
  void UkryjCenyBezPrawa(std::uint8_t wycena);
  // The same for a printout of several documents: `prawo` the user holds the right for every
  // warehouse printed, `cenyZakupu` any document printed is an MW or a WZ valued at purchase prices.
  void UkryjCenyBezPrawa(std::uint8_t wycena, bool prawo, bool cenyZakupu);
  // A printout without prices: the table's controls from the first price column `pierwszaCen` to
  // the table's right edge go; the columns from the name's right-hand line up to it move right by
  // `przesuniecie` and the name's controls `nazwy` widen by as much; the table's frames `ramki` and
  // the lines of its right edge come in by `zwezenie`.
  void KolumnyBezCen(int pierwszaCen, std::span<const std::string_view> nazwy, std::span<const std::string_view> ramki,
                     int przesuniecie, int zwezenie);
  // The identifier on a line of its own under the name: the identifier column goes with its
  // right-hand line (its left-hand line becomes the name's); the name's caption, the identifier's
  // caption (at `yIndeksu` of the caption band), TOWAR and LINIAOPISU start at the column's place,
  // up to `prawa` (in plain text with `szerokoscTekstowo` only); in plain text the location's
  // caption goes and its text starts there too.
  void IdentyfikatorPodNazwa(int prawa, int yIndeksu, bool szerokoscTekstowo);
  // The header of an MW transfer: `ukryte` hidden, the recipient's name field `wysokoscNazwy`
  // high, the warehouse line and the remarks `przesuniecie` higher with the recipient's frame and
  // the header band as much lower; the report titled "Dokument MW".
  void NaglowekPrzeniesienia(std::initializer_list<std::string_view> ukryte, int wysokoscNazwy, int przesuniecie);
  // The plain-text name caption of a printout without prices (the identifier caption gets its
  // blanks once in a run).
  void NapisNazwyBezCen(bool identw2Linii);

  // --- The positions.
  // The positions statement into VAX2: every row (in w_.P) to JednaPozycja(), the progress counted.
  // A failing statement ends the run with the database's text: a document without its positions
  // would be wrong.
  void DrukujPozycje(std::string_view sql);
  virtual void JednaPozycja() {}
  // The row's quantity and prices in the variant's unit of measure, and its unit (P2) by the base
  // unit `idBazowej` or the sale unit `idSprzedazy`. No factor of 0 divides: the quantity is then
  // left as it is (the position's factor) or 0, a price 0. Without the sale unit the row keeps its
  // own unit, quantity and prices.
  void PrzeliczJednostki(const SposobJednostek& s, double idBazowej, double idSprzedazy, JednostkaWiersza& w);
  // The row's name of the width `szerokosc` (its first piece in TOWAR), identifier and symbol
  // (P8, P25), its KOL entry, and the lines under it: the name's further pieces, the second name
  // `nazwa2`, and as `l` asks the identifier, the description of the row's position (P16, when the
  // row has one, P12) and the location (P15, when the row has one; "Lok:" before it in plain text
  // with the identifier under the name).
  struct LinieWiersza {
    std::string_view nazwa2;
    bool identyfikator = false;
    bool opis = false;
    bool opisWJednejLinii = false;  // the description's line breaks as blanks
    bool lokalizacja = false;
    bool lokalizacjaZPrzedrostkiem = false;
  };
  std::vector<LiniaPozycji> NazwaILinie(std::int32_t szerokosc, const LinieWiersza& l);
  // A position row with the lines under it, kept on one page (the column captions repeated on the
  // next); in plain text with `separator` a separator line after every row but the run's last.
  void DrukujWierszPozycji(const std::vector<LiniaPozycji>& linie, bool separator);

  // The table's values of the family's layouts.
  String<50> TOWAR;
  String<20> P8, P25, P3;
  String<10> P2;
  Dec<15, 4> CENA_NETTO, CENA_BRUTTO;
  Dec<15, 2> WAR_NETTO, WAR_BRUTTO, NETTO, BRUTTO;
  String<20> SUMA_WYDANO;
  String<20> DOSTAWA_DATA;
  String<20> DOSTAWA_ILOSC;
  String<40> LINIALOKALIZACJI;

  // One row of the positions query.
  struct Wiersz {
    std::string P[33];  // P[1] .. P[32]
  };
  Wiersz w_;

 private:
  bool indeksTekstowy_ = false;  // the plain-text identifier caption got its blanks
};

}  // namespace kv::magazyn
