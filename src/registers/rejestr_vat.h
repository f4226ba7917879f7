#pragma once
// The VAT register family (RejestrVAT): what the sales and purchase registers from 2014, the
// cash-method registers and the registers until 2013 share, so that each of them adds only what is
// its own (docs/registers.md, "The register family").
//
//   conventions    the sides of a trade document and the test of an unset flag, the same in every
//                  register and export
//   OpcjeRejestru  the variant's keys (PAR), read by the list of keys a register reads
//   LiniaRejestru  one printed line (RAP), with 20 rate cells
//   KolejkaFormPlatnosci  the sums per payment form (QS), SumujFormyPlatnosci
//   ListaStawek    the rate columns: up to 20 codes of up to 4 characters, their widths, the quoted
//                  list of the codes for SQL
//   WarunkiRejestru  the SQL fragments of a run: contractor, warehouse, document, selection, kind,
//                  order; the host list's filter and order; the access filter
//   texts          PodzielNazweIAdres (the description block: frame/printout_helpers.h), the VAT-date range of a
//                  list's filter, the footer line
//   RejestrVAT     the report class: a RaportFirmy (the one record of FIRMA); the `_LOC` copies
//                  of the period, the right to purchase prices as an option, the run-time browses,
//                  the company, the header description, the rate list and its widths with the count
//                  and rate check from one aggregate statement, UtworzKolumnyStawek, the layout's
//                  changes by the options, the document lines with their completion and the end of
//                  data by FormyPlatnosci, the plain-text options of every band
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "platform/kelda/result_file.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "registers/rejestry.h"

namespace kv::rejestry {

// --- Conventions of every register and export.

// The sales side of a trade document over `alias`: "a.TYP_DOKUMENTU in ('s','ks')" (a correction of
// a sale is 'ks'); the purchase side 'z' and 'kz'.
std::string StronaSprzedazy(std::string_view alias = "a");
std::string StronaZakupu(std::string_view alias = "a");
// A flag or reference that is not set: "isnull(x,0)=0". The embedded database stores 0 where the
// product's server leaves NULL, so a test for NULL alone would select other rows there.
std::string Nieustawione(std::string_view kolumna);
// The launch context of the menu of document registers; any other is a list of the host.
inline constexpr std::string_view kKontekstRejestrow = "REJ_DOK";
// The day an open end of the period stands for.
inline constexpr DayNumber kOtwartyKoniec = 99999;
// The contractors the user marked (object-type code of zaznaczone).
inline constexpr std::int32_t kZaznaczeniKontrahenci = 120;

// --- The variant's keys.

struct OpcjeRejestru {
  std::uint8_t ZAPYTAJOKONTRAHENTA = 0;
  std::uint8_t ZAPYTAJOGRUPE = 0;
  std::uint8_t DOSTAWCA = 0;       // 0 all, 1 one or the marked ones, 2 a classification, 3 a price group
  double IDKONTRAHENTA = 0;        // -1: the marked contractors
  double IDGRUPY = 0;
  std::uint8_t MAGAZYNY = 0;       // 0 the current warehouse, 1 all, 2 the chosen one
  double IDMAGAZYNU = 0;
  std::uint8_t ZAPYTAJOMAGAZYN = 0;
  std::uint8_t KOREKTY = 0;        // 1: without corrections
  std::uint8_t DOKUMENTYFISKALIZOWANE = 0;  // 1: without fiscalised documents
  std::uint8_t NIEDRUKUJMARZY = 0;
  std::uint8_t NIEDRUKUJKOSZTU = 0;
  std::uint8_t DRUKUJFORMEPLATNOSCI = 0;
  std::uint8_t FORMYPLATNOSCI = 0; // 0 lines, 1 lines and forms, 2 forms only, 3 the totals only
  std::uint8_t STAWKIVAT = 0;      // 0 the codes on the documents, 1 all active, 2 those of STAWKI
  CString<50> STAWKI;
  std::uint8_t ORIENTACJA = 0;     // 1 portrait
  std::uint8_t MARZAZAMIASTKOSZTU = 0;
  std::uint8_t TRYBWEWNETRZNE = 0;
  std::uint8_t PLATNIKKONTRAHENT = 0;  // 1: the contractor's data instead of the payer's
  std::uint8_t SORTOWANIE = 0;     // 0 as the list (the VAT date), 1 number, 2 issue date, 3 VAT date and
                                   // number, 4 VAT date and issue date
  std::uint8_t GRUPOWANIEPOTYPIE = 0;
};

// The keys of the sales registers and of the purchase registers, in the order they are read; the
// cash-method registers read fewer (no MarzaZamiastKosztu, PlatnikKontrahent, Sortowanie,
// GrupowaniePoTypie; the purchase one no FormyPlatnosci).
extern const std::vector<std::string_view> kKluczeSprzedazy;
extern const std::vector<std::string_view> kKluczeZakupu;
extern const std::vector<std::string_view> kKluczeSprzedazyMP;
extern const std::vector<std::string_view> kKluczeZakupuMP;
// The sales register until 2013 reads 20 keys in its own order (no Sortowanie, GrupowaniePoTypie);
// the purchase register until 2013 the 15 of kKluczeZakupu.
extern const std::vector<std::string_view> kKluczeSprzedazy2013;
// Reads the listed keys of the loaded variant (WARTOSCPARAMETRU) into `par`: numbers from their
// texts (an absent key is 0), `Stawki` as typed. Keys of no field are refused (false).
bool CzytajOpcje(OpcjeRejestru& par, std::span<const std::string_view> klucze);

// --- One line of the register.

inline constexpr int kStawek = 20;  // rate columns a line holds

struct LiniaRejestru {
  String<30> NUMERDOWODU;
  DayNumber DATADOWODU = 0;
  DayNumber DATAWPLYWU = 0;
  DayNumber DATAROZLICZENIA = 0;
  String<30> DATASTR;
  String<20> NUMERDOKPRZYJECIA;
  CString<301> NAZWAKONKOPIA;
  CString<1001> ADRESKONTRAHENTAKOPIA;
  CString<201> NAZWAKON;
  CString<101> NAZWAKONCD;
  CString<201> ADRESKONTRAHENTA;
  CString<201> ADRESKONTRAHENTACD;
  String<20> NIP;
  Dec<17, 2> WARTOSCBRUTTO;
  Dec<15, 2> WARTOSCVAT;
  Dec<17, 2> WARTOSCNETTO;
  std::array<Dec<17, 2>, kStawek> NETTOA{};
  std::array<Dec<15, 2>, kStawek> VATA{};
  Dec<15, 2> KOSZTNETTO;
  Dec<15, 2> MARZA;
  String<2> MP;
  CString<51> FORMA_PLATNOSCI;

  void Wyczysc() { *this = LiniaRejestru{}; }
};

// --- The payment-form queue.

struct FormaPlatnosci {
  CString<51> QS_FORMA;
  Dec<17, 2> QS_NETTO;
  Dec<15, 2> QS_NETTO1;   // the net sales base (the base of the margin)
  Dec<15, 2> QS_VAT;
  Dec<17, 2> QS_BRUTTO;
  Dec<15, 2> QS_BRUTTO1;  // the gross sales base (summed, never printed)
  std::array<Dec<17, 2>, kStawek> QS_NA{};
  std::array<Dec<15, 2>, kStawek> QS_VA{};
  Dec<15, 2> QS_K;
  Dec<15, 2> QS_M;
};

// The margin in per cent of `marza` on `baza`: marza / baza * 100, 0 for a base of 0.
Decimal ProcentMarzy(const Decimal& marza, const Decimal& baza);

class KolejkaFormPlatnosci {
 public:
  // SumujFormyPlatnosci: adds a completed line to the entry of its payment form (a new entry at the
  // end for a form not seen yet), with the line's sales bases; then the form's margin: QS_K with
  // `marzaZamiastKosztu`, else QS_NETTO1 - QS_K, in per cent of QS_NETTO1 (0 while QS_NETTO1 is 0,
  // and with `bezKosztuZero` while QS_K is 0).
  void Sumuj(const LiniaRejestru& linia, const Decimal& bazaNetto, const Decimal& bazaBrutto, bool marzaZamiastKosztu,
             bool bezKosztuZero = true);
  const std::vector<FormaPlatnosci>& Wpisy() const { return wpisy_; }
  void Wyczysc() { wpisy_.clear(); }

 private:
  std::vector<FormaPlatnosci> wpisy_;
};

// --- The rate columns.

class ListaStawek {
 public:
  static constexpr int kNajwiecej = kStawek;
  static constexpr int kDlugoscKodu = 4;
  static constexpr int kNajwezsza = 10;  // characters of a column at least

  // The codes of a `Stawki` text: cut at every comma, the blanks around each piece dropped (a blank
  // typed after a comma is no part of a code); an empty piece (two commas) is dropped, and
  // `pominiete` (when given) tells that one was.
  static std::vector<std::string> KodyZTekstu(std::string_view stawki, bool* pominiete = nullptr);

  // Adds a code cut to 4 characters; past 20 codes it is not added (false). Either way the list is
  // no longer the one asked for (Niepelna).
  bool Dodaj(std::string_view kod);
  // A code was cut or left out: the person is told, as of codes without a column.
  bool Niepelna() const { return niepelna_; }
  void UstawNiepelna() { niepelna_ = true; }
  int Liczba() const { return static_cast<int>(kody_.size()); }
  bool Pusta() const { return kody_.empty(); }
  const std::string& Kod(int i) const { return kody_[static_cast<std::size_t>(i)]; }
  int Szerokosc(int i) const { return szerokosci_[static_cast<std::size_t>(i)]; }
  // The width in characters from the text of the column's summed net ("1234567.89" is 10): its
  // length, at least 10.
  void UstawSzerokosc(int i, std::string_view dlugoscSumy);
  // The column of a row's code (0-based) among all codes of the list, compared as the database
  // compares codes (letter case and trailing blanks aside); -1 for a code of no column.
  int Kolumna(std::string_view kod) const;
  // The codes as SQL text literals joined by "," (every apostrophe doubled): "'23','8'".
  std::string Cytowane() const;

 private:
  std::vector<std::string> kody_;
  std::vector<int> szerokosci_;
  bool niepelna_ = false;
};

// The picture of a rate column's amounts for its width in characters: the width and a position
// more, and a position for every blank between thousands of the widest number the width holds, so
// that the column's sum itself always fits ("@n-13_`2" for 10).
std::string ObrazekKolumny(int szerokosc);
// The picture of an amount with at least `pozycji` positions, widened so that `kwota` fits.
std::string ObrazekKwoty(int pozycji, const Decimal& kwota);

// --- The SQL fragments of a run.

// Each fragment but `bazowy` is empty or begins with " and ".
struct WarunkiRejestru {
  std::string bazowy;       // the registration modes
  std::string kontrahenta;  // Dostawca
  std::string magazynu;     // Magazyny
  std::string dokumentu;    // KOREKTY, DokumentyFiskalizowane
  std::string selekcji;     // the company, the period and the access filter, or the list's filter
  std::string rodzaju;      // TrybWewnetrzne
  std::string porzadek;     // the ORDER BY list

  // The condition list C: every fragment in that order, joined without separators.
  std::string Lista() const { return bazowy + kontrahenta + magazynu + dokumentu + selekcji + rodzaju; }
};

// The contractor condition of `Dostawca`, always over the document's contractor column
// (a.ID_KONTRAHENTA); classifications and price groups over the joined contractor `kon`.
std::string WarunekKontrahenta(const OpcjeRejestru& par, double uzytkownik);
// The warehouse condition of `Magazyny`; Magazyny 0 takes the current warehouse into IDMAGAZYNU.
std::string WarunekMagazynu(OpcjeRejestru& par, double biezacyMagazyn);
// " and isnull(a.DOK_KOREKTY,0)=0" for KOREKTY 1, then " and isnull(a.FISKALNY_OK,0) = 0" for
// DokumentyFiskalizowane 1.
std::string WarunekDokumentu(const OpcjeRejestru& par);
// The document kinds of `TrybWewnetrzne`: 0 the sales and the purchases under reverse charge, 1 the
// sales, 2 the purchases under reverse charge, 3 the sales under reverse charge; '' for any other.
std::string WarunekRodzaju(std::uint8_t trybWewnetrzne);
// The trade-document access filter of the user (FILTRYDOSTEPU), '' when blank.
std::string FiltrDostepu();
// Whether the run was launched from the menu of document registers.
bool ZRejestruDokumentow();

// The host list's filter as a condition over alias a: PRL:FILTR through PRZYGOTUJFILTR (prefix
// "DOKH:"), then PRL:FILTRSQL without its first character when that is not blank, each after
// " and " (the extra condition in parentheses, so that an OR in it cannot reach past it). `blad`
// holds the reason when the filter could not be translated (the person has been told).
struct FiltrListy {
  std::string warunek;
  std::string blad;
};
FiltrListy FiltrListyHosta();
// The host list's order through PRZYGOTUJFILTR (prefix "DOKH:", alias "A."), '' for none.
std::string PorzadekListy();
// The ORDER BY list of the registers that list documents by their issue: from the menu (or a host
// list without an order) the issue date and the document; a host list's own order
// (`porzadekListy`) followed by the document, so that a document's rows stay together.
std::string PorzadekWgWystawienia(bool zRejestruDokumentow, std::string_view porzadekListy);
// The registration modes a sales register leaves out: from the menu of document registers 1, 2, 10
// and 4, from a host list 1 and 10.
std::string WarunekBazowySprzedazy(bool zRejestruDokumentow);

// --- Texts.

// The name and address text split into lines of 43 characters (or `szerokosc`; the whole text when
// shorter): a line that would end inside a word is cut back after its last blank or its last
// hyphen that follows a letter, whichever stands later; each line without blanks around. Every
// line is kept.
inline constexpr std::size_t kSzerokoscNazwy = 43;
std::vector<std::string> PodzielNazweIAdres(std::string_view nazwa, std::string_view adres,
                                            std::size_t szerokosc = kSzerokoscNazwy);
// The VAT-date range a list's filter limits the documents to: the two day numbers after "in (select
// ID_DOKUMENTU_HANDLOWEGO from INTER_DOK_VAT_V ... where DATA_VAT between", whatever the spacing
// and letter case; nullopt when there is none or no two numbers can be read.
struct ZakresDat {
  DayNumber od = 0;
  DayNumber do_ = 0;
};
std::optional<ZakresDat> ZakresDatVatZFiltra(std::string_view selekcja);
// The footer line of a register: the default footer text (the launch window's, else the program's
// own line of today) and " NIP firmy " + the company's NIP when the text does not hold it yet. The
// host's global keeps its text: the NIP goes into this run's footer only.
std::string TekstStopkiRejestru(std::string_view domyslny, std::string_view nip);
// A day as "d5." prints it: "15.01.24"; '' for 0.
std::string DataKrotka(DayNumber dzien);

// --- The report class of the family.

// What a register of the family is besides its code.
struct OpisRejestru {
  OpisRaportu raport;
  std::string_view tytul;                      // "Rejestr sprzedaży VAT": title, subject, PDF name
  const std::vector<std::string_view>* klucze; // the variant keys it reads
  std::int32_t slotZaznaczonych = 10120;       // the marked contractors saved with the variant
  bool wymagaCenZakupu = false;                // refuses a user without the right ArtykCenOZ
  int pierwszaKolumna = 6200;                  // the created columns: left edge of the first
  int szerokoscKolumny = 760;                  // and the width of each
  int dolPozycji = 146;                        // the y of a line's second row
  int wysokoscPozycji = 292;                   // the height of a line's created rules
  bool kolumnaMarzy = true;                    // the margin and own-cost column follows them
  bool pasmaForm = true;                       // the layout has POZYCJAACD and PODSUMOWANIEB
  int przesunieciePionowe = 3500;              // what the portrait page moves left and takes off
  std::size_t szerokoscNazwy = kSzerokoscNazwy;  // characters of a line of the name and address
  std::string_view temat = {};                 // GLO:SUBJECT at the end ('' : the title)
  bool sumujWStawce = true;                    // a code's rows of a document add up in its cell (the
                                               // entries by warehouse document); false: a row's
                                               // amounts are stored there (one row per code)
  bool odczytyZNolock = true;                  // the name look-ups carry the lock hint
  bool marzaBezKosztuZero = true;              // a margin over no purchase value is 0 (else the
                                               // whole net's per cent)
  std::string_view brakStawek = "Proszę wpisać stawki VAT w wariancie wydruku!";
  std::string_view inneStawki =
      "Na rejestrze istnieją dokumenty,|których stawki VAT na pozycjach są|inne niż wybrane w wariancie wydruku!";
};

// The contractor of a register line: the data valid on the line's date (VN_Func_AdresKontrahenta),
// or, when that look-up has no row, the line's own columns 5 to 9 with the main statement's VAT-payer
// flag (zDaty false). The name holds no line breaks.
struct KontrahentRejestru {
  std::string nazwa, nip, kod, ulica, miasto, pesel;
  bool platnikVat = true;  // the VAT-payer flag valid on the date
  bool zDaty = false;
  // "street, postcode town", or "postcode town" without a street.
  std::string Adres() const;
  // The NIP, or the PESEL of a contractor who is no VAT payer by `platnik`, a blank, and the name;
  // without a number the name alone.
  std::string NazwaZNumerem(bool platnik) const;
};

// The sums of one rate code that the aggregate statement of a register gives.
struct SumaStawki {
  std::string kod;
  std::int32_t zapisow = 0;   // the entries
  std::string dlugosc;        // the length of the text of its summed net
  bool znana = false;         // a code of stawka_vat
};

class RejestrVAT : public RaportFirmy {
 public:
  RejestrVAT(const OpisRejestru& opis, std::uint8_t podglad);

 protected:
  // --- What a register gives.

  // The SQL fragments of the run (WarunkiRejestru), after the run-time choices.
  virtual void UstawWarunki() = 0;
  // The aggregate statement: one row per VAT code of the entries the register prints, with its
  // code, the count of entries, the length of its summed net as text, 1 when stawka_vat knows it
  // (its count), ordered by rate (highest first) and code.
  virtual std::string ZapytanieSumStawek() const = 0;
  // The header description's items; the default gives those of the registers from 2014.
  virtual void OpiszNaglowek();
  // The period's items of the header (step 3 of the description).
  virtual void OpiszOkres();
  // The period as the registers of the cash method and until 2013 name it: "Zakres dat:" and the
  // session's text of the period.
  void OpiszZakresDat();

  // --- The frame's steps, shared.
  void PoczatekRaportu() override;
  void PrzygotujDane() override;
  std::int32_t LiczbaRekordow() override { return liczbaZapisow_; }
  void ZamknijPliki() override;
  void UsunTla() override;
  void KoniecDanych() override;

  // --- The family's routines.

  // A statement run into VAX (VAX2 with `drugi`); a failure ends the run with the database's text.
  void Wykonaj(const std::string& sql, bool drugi = false);
  // FUNCSQL that ends the run on a failure.
  std::string Wartosc(const std::string& sql);
  // An amount of a result column; a text that is no amount ends the run naming the document.
  Decimal Kwota(std::string_view tekst, std::string_view dokument);
  // Prints a band with its plain-text options (the table of the family).
  void DrukujPasmo(std::string_view pasmo);

  // UtworzKolumnyStawek: the rate columns from the description's first x with its width, and
  // after them the margin and own-cost column of the options (sales registers), in the bands
  // NAGLOWEKA, POZYCJAA, POZYCJAACD, PODSUMOWANIEB and PODSUMOWANIEA; the frames and the long lines
  // grow by the created columns.
  void UtworzKolumnyStawek();
  // Orientacja 1: the portrait page.
  void UkladPionowy();
  // The page footer as one line of 177, its controls at its top; hidden on tractor paper (bin 8)
  // and in fast print without graphics.
  void StopkaJednowierszowa();
  // DrukujFormePlatnosci other than 1: the line's payment form hidden, its caption hidden (five
  // blanks in plain text).
  void UkryjFormePlatnosci(std::string_view napis);
  // FormyPlatnosci above 1: the caption band and the summary bands move 1500 to the left ...
  void PrzesunPodsumowania();
  // ... and lose the captions of the document columns; their boxes start at the name column.
  void UkladPodsumowania();
  // Fast print: the body without its top offset.
  void BezMarginesuGornego();
  // Fast print: Courier new 6 (14 stays 14), no vertical lines, boxes as grey lines.
  void TrybSzybkiRejestru();
  // The text of a caption control changed (plain-text captions).
  void Napis(std::string_view etykieta, std::string_view tekst);

  // The selection fragment: from the menu of document registers the company, `warunekOkresu` and the
  // access filter; from a host list the company and the list's filter (one that cannot be
  // translated ends the run, the person told why).
  void UstawSelekcje(const std::string& warunekOkresu);
  // The conditions of a purchase register (defined beside the purchase register): the purchase
  // side in registration mode 0, the variant's contractor, warehouse and document conditions, the
  // selection with `warunekOkresu`, and the purchase order.
  void UstawWarunkiZakupu(const std::string& warunekOkresu);
  // One row of a purchase register's main statement (defined beside the purchase register; columns
  // 1 id, 2 number, 3 the contractor's date, 4 receipt, 10 gross, 11 net, 12-14 code, its net and
  // VAT, 15 settlement, 16 MP, 17 payment form, 18 payer, 19 its VAT-payer flag): the payer valid on
  // the date of column 3 (a row without a payer: the row's own columns), NIP or PESEL by the flag
  // valid on that date (`platnikZDaty`) or by column 19, the document's own amounts, the code into
  // its rate column, the dates (DATASTR is the register's), the name and address split.
  void WierszZakupu(const kelda::ResultRecord& r, bool platnikZDaty);
  // The layout of a purchase register (defined beside the purchase register): the plain-text
  // captions, the payment-form cell, the created columns, portrait.
  void UkladZakupu();
  // The register's title as the PDF name and the report's title (every mode).
  void TytulRejestru();
  // The whole body: the header bands, the main statement's rows one by one through `wiersz`, the
  // last document completed, the payment-form and totals lines. A failed statement or read ends
  // the run not completed.
  void DrukujRejestr(const std::string& sql, const std::function<void(const kelda::ResultRecord&)>& wiersz);
  // At a row of a document other than the last row's: the previous one completed, the rate cells
  // cleared (true). False for a further row of the same document.
  bool NowyDokument(double dokument);
  // A row's net and VAT into the rate column of its code (none for a code of no column).
  void DodajDoStawki(std::string_view kod, const Decimal& netto, const Decimal& vat);
  // The contractor `id` as valid on `dzien` (one look-up per contractor and day); without a row the
  // columns P5 to P9 of the main statement's row `r`, with `platnikVat` as that statement read it.
  const KontrahentRejestru& DaneKontrahenta(double id, DayNumber dzien, const kelda::ResultRecord& r,
                                            bool platnikVat);

  // The header bands, then the line record cleared, LP 1.
  void DrukujNaglowki();
  // A completed document: its payment form's entry, the totals, its line (FormyPlatnosci below 2)
  // with its continuation lines; at a change of document the line is cleared and LP grows.
  void ZakonczDokument(bool zmiana);
  // End of data by FormyPlatnosci: the payment-form lines and the totals line.
  void DrukujPodsumowania();
  // The name and address of the line split by PodzielNazweIAdres into RAP:NAZWAKON,
  // RAP:ADRESKONTRAHENTA and RAP:ADRESKONTRAHENTACD.
  void PodzielLinie(std::string_view nazwa, std::string_view adres);
  // LP in 7 points from the 1000th line and in 6 from the 10,000th (ZakonczDokument, right before
  // the line prints, so that the last line of a register counts too).
  void RozmiarLp();

  // What a register adds to the completion of a document (the sales bases and margins).
  virtual void SumujDodatkowe() {}
  // The sales registers' completion: the own-cost total and the sales bases' sums, and the margin
  // total in per cent of the summed net bases: the margin amounts (MarzaZamiastKosztu) or the bases
  // less the cost, 0 over no base (and, by the description, over no cost).
  void SumujMarze();
  // A name look-up as the register sends it (without the lock hint when the description says so).
  std::string Odczyt(std::string_view sql) const;
  // The margin column's totals and picture before the totals print.
  virtual void PrzedPodsumowaniem() {}

  const OpisRejestru& OpisRej() const { return opisRej_; }
  bool Tekstowy() const { return TrybTekstowyRaportu(); }

  // --- The run's state.
  OpcjeRejestru PAR;
  WarunkiRejestru warunki;
  ListaStawek stawki;
  std::vector<SumaStawki> sumyStawek;
  LiniaRejestru RAP;
  KolejkaFormPlatnosci QS;
  FormaPlatnosci biezacaForma;    // the queue entry PODSUMOWANIEB prints
  std::vector<std::string> linieNazwy;
  std::string NR_DOWODUCD;
  Decimal bazaNetto, bazaBrutto;  // the document's net and gross sales base (the base of the margin)
  Decimal sumaZakupu;             // the document's purchase value
  std::int32_t LP = 0;
  Dec<17, 2> S_NETTO, S_BRUTTO;
  Dec<15, 2> S_VAT;
  std::array<Dec<17, 2>, kStawek> S_NETTOA{};
  std::array<Dec<15, 2>, kStawek> S_VATA{};
  Dec<15, 2> S_KOSZTNETTO, S_MARZA;
  Decimal sumaBazyNetto, sumaBazyBrutto;  // the sales bases of the completed documents
  std::string OPISPROMPT, OPISWARTOSC;
  std::string NIPFIRMY, LINIAFIRMY, MAGAZYNTEKST;
  std::string STOPKA;
  std::int32_t DATAWYDRUKU = 0;
  OkresRaportu okres;
  DayNumber koniecOkresu = 0;   // the end of the period, 99999 for an open end
  std::int32_t liczbaZapisow_ = 0;

 private:
  void PrawoCenZakupu();
  void WyboryWTrakcie();
  void Firma();
  void Stopka();
  void ListaIKolumny();
  void KolumnaMarzy(int x);
  void PoszerzRamki(int o);

  OpisRejestru opisRej_;
  bool kosztUtworzony_ = false;  // the own-cost cells exist
  double poprzedniDokument_ = 0;
  // The contractors looked up, by id and day (emptied past kKontrahentowWPamieci entries, so
  // that a register of any size keeps a bounded number).
  static constexpr std::size_t kKontrahentowWPamieci = 4096;
  std::map<std::pair<double, DayNumber>, KontrahentRejestru> kontrahenci_;
  KontrahentRejestru kontrahent_;
};

}  // namespace kv::rejestry
