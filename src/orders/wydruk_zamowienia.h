#pragma once
// WydrukZamowienia: the report class of the printouts of one order (the customer order, and the
// supplier order, the named offer, the realisation summary and the pro forma on it). The
// shape, told once here:
//
//   start      the order number from PRL:ID_STRING (30 characters, bound as NUMER_ZAM with
//              GLO:ID_MAGAZYNU), the order read by warehouse and number (the order buffer by its id
//              only when it holds that number and warehouse) and again while it is being saved, the
//              currency question for an order kept in a foreign currency, "Sporządził: ", the company
//              and the warehouse's header text, the progress total of the order's positions
//   the view   POZYCJA_ZAMOWIENIA_V (a) with ARTYKUL (b) and ZAMOWIENIE_V, by SORTOWANIE 1-5 (the
//              contractor's own names and indexes with "DrukujIndKontr"), filtered by the number
//              with its apostrophes doubled, read with the quick scan
//   header     once, at the first position: NaglowekDokumentu and the layout's set-up (UkladNaglowka),
//              each piece a member of the family may replace (parties, contact, bar code, margins,
//              logo, columns, captions, payment terms, shipment and delivery place, extra fields)
//   position   Pozycja for every position: the currency's prices, the name and index rows, the
//              weight and copy-code queues, the bar code, location and description rows
//   footer     StopkaZamowienia once after the last position: the order's own totals or a closing
//              line, the copy codes, the extra fields after the positions, the quantity and weight
//              summaries, the signatures
//
// In plain text (GLO:DRUKUJTEKSTOWO 2) every band is announced to the plain-text library with the
// options of the family's table (OpcjePasma) before it prints. The run's queues (KOL, WQ), the long
// text and the options it prints with are its own: a group run on its thread and a run on the host's
// never share them.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_frame.h"
#include "frame/sekcje_wydruku.h"
#include "platform/kelda/view.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "shared/opcje_zamowien.h"

namespace kv::zamowienia {

// The plain-text options of a band: line width, empty lines before (-1 omitted), table row (1).
struct OpcjeTekstowe {
  std::int32_t szerokosc = 100;
  std::int32_t opcja1 = -1;
  std::int32_t opcja2 = -1;
};
// The family's table (bands of the customer order's layout and the closing sections).
OpcjeTekstowe OpcjeTekstoweZamowienia(std::string_view pasmo);

// The view's order of `sortowanie` (1-5; other: none, the key's order), with the contractors' own
// names and indexes for 2 and 3 when `indywidualne`.
std::string PorzadekPozycji(std::uint8_t sortowanie, bool indywidualne);
// The view's filter for the order `numer` (its apostrophes doubled) in the current warehouse.
std::string FiltrPozycji(std::string_view numer);
// The contact text of a contact's phones: "Tel.: ..." (else "Tel kom.: ..."), " / " and "Fax: ...".
std::string TekstKontaktu(std::string_view tel, std::string_view telKom, std::string_view fax);
// The payment line: "Sposób zapłaty: " + the form (with `sposob`), two blanks, the term (`termin`).
std::string WarunkiPlatnosci(bool sposob, std::string_view forma, bool termin, std::string_view tekstTerminu);

class WydrukZamowienia : public RamaRaportu, protected wydruk::SekcjeDokumentu {
 public:
  WydrukZamowienia(const OpisRaportu& opis, std::uint8_t podglad);

 protected:
  // --- The frame's steps.
  void PoczatekRaportu() override;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  void PrzygotujDane() override;
  std::int32_t LiczbaRekordow() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;
  void PrzetworzRekord() override;
  void UsunTla() override;
  void KoniecDanych() override;
  void DrukujPasmoGrupy(const report::BandRef& pasmo) override;
  void DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) override;

  // --- The pieces a member of the family replaces.
  // The name-splitting width of this printout (34/33, 54/50 without the discount columns, +20
  // without prices).
  virtual std::int32_t SzerokoscNazwy() const;
  // The title: "Zamówienie nr " + the number.
  virtual std::string Tytul() const;
  // The header step (once, at the first position).
  virtual void NaglowekDokumentu();
  // The layout's set-up in the header step: margins, background, the signature, PESEL, logo, bold
  // column, columns, captions.
  virtual void UkladNaglowka();
  virtual void Kolumny();
  // The removal of the price columns (everything from the price before the discount on) or,
  // without the discount columns, of those: the name's controls `nazwy` widen and the quantity and
  // unit move right by `bezCen` (without prices) or by the discount columns' width; the freed width.
  int UsunKolumnyCen(int bezCen, std::initializer_list<std::string_view> nazwy);
  // `f` for every control of the positions' table (its header and rows) whose left edge is in
  // [od, do_).
  void WKolumnach(int od, int do_, const std::function<void(report::ControlRef)>& f);
  // One position.
  virtual void Pozycja();
  // After the last position.
  virtual void StopkaZamowienia();
  // The plain-text options of a band.
  virtual OpcjeTekstowe OpcjePasma(std::string_view pasmo) const { return OpcjeTekstoweZamowienia(pasmo); }

  // --- Routines of the steps.
  void DrukujPasmo(std::string_view pasmo);
  // The order by warehouse and number (the buffer by its id only when it holds them), read again
  // while its processing state is 1-3 (five times at most, then the run goes on); false: no such
  // order in the warehouse.
  bool CzytajZamowienie();
  // The printing currency: the order's own only when it is kept in one and the person chooses it.
  void WalutaWydruku();
  // The order's totals read again (never summed from the positions), in the printing currency.
  void Sumy();
  // The code rows of the position under its name: `napis` + the article's bar code (KODKRESKOWY),
  // the rows `srodek`, the description's lines at the name width (OPIS_POZYCJI).
  std::vector<std::string> LinieKodu(std::string_view napis, std::vector<std::string> srodek) const;
  // The long text in bold Arial, narrowed by 100 and moved right by 65 (the shipment line, the
  // delivery address), the field put back afterwards.
  void DrukujWyroznionyTekst(std::string tekst, bool pogrubiony);
  // The title (Tytul) in NAGZAMOWIENIA, as the job's title and, "/" as "_", the PDF's base name.
  void UstawTytul();
  // The customer valid on the order's date in KON; one that cannot be read ends the run (no pages,
  // response 2).
  void CzytajKontrahenta();
  // KODKRESKOWY with "DrukujKodKreskowy": the order's bar code as EAN-13 (its digits in plain text).
  void KodKreskowyZamowienia();
  // The payment term from the order's date and days.
  std::string TerminPlatnosci() const;
  // The delivery place's text (VN_Func_PodajAdresDostawy(id, 2)); '' when empty or failing (shown).
  std::string AdresDostawy();
  // The variant's "OdGory" and "OdLewej" (above 0) move the report and its page footer STOPKA.
  void Marginesy();
  // The contractor's contact, "Zamówił: ..." with the order's contact person.
  virtual std::string Kontakt();
  // After NAGLOWEK_DOKUMENTU in the header step: the shipment line "Numer przesyłki ...".
  virtual void PoNaglowkuDokumentu();
  // The phone text (TekstKontaktu) of the first contact of KONTAKT `warunek` picks; '' when none
  // or failing (shown).
  std::string TelefonyKontaktu(std::string_view warunek);
  // SADRES, the contractor's name with " (nr klienta ...)" (IDKLIENTA) and NIP or, for a contractor
  // who pays no VAT, the PESEL, from KON.
  void DaneKontrahenta();
  // The extra fields of "Zamowienie" read, and printed now when they go before the positions.
  void PolaDodatkowePrzedPozycjami();
  // A control in bold (weight 700).
  void Pogrub(std::string_view kontrolka);
  // What every member sets up alike in the layout: the copies, the margins (with `marginesy`), on
  // the tractor feed the page footer's numbering hidden (or, with `bezNaglowkaStrony`, the page
  // header PAGE_HEADER), "Sporządził: " shown when it is printed, "PESEL:" for a contractor who
  // pays no VAT, the logo (with `logoZPliku` only from the company's logo file).
  void UkladDokumentu(bool marginesy, bool bezNaglowkaStrony, bool logoZPliku);
  // WARUNKIPLATNOSCI: the payment form and term of an order with a payment form.
  void UstawWarunkiPlatnosci();
  // DRUKUJMIEJSCEDOSTAWY 1: the delivery place in BARDZODUZYTEKST, `wyroznione` in bold Arial,
  // narrowed (DrukujWyroznionyTekst), else in the layout's font.
  void MiejsceDostawy(bool wyroznione);
  // The text on the first button of the currency question ("&" before it).
  virtual std::string PrzyciskWalutyBazowej() const { return walutaBazowa_; }

  // --- Pieces of the position step the members share.
  // The printing currency's prices and values of the position (CENA_NETTO ... WARTOSC_BRUTTO), its
  // markup, the ordered quantity's text and the gross unit price after the discount.
  void CenyPozycji();
  // The article's continuation name for the position's name `nazwa`. `tylkoZIndywidualna` false
  // (the customer order): only the article's own name keeps it; true (the supplier order, the
  // offer, the specification): dropped only when "DrukujIndKontr" gave a name other than the
  // article's.
  std::string NazwaCd(std::string_view nazwa, bool tylkoZIndywidualna) const;
  // The name text: `nazwa`, " " + `nazwa2` (not with `bezCd`), with SKLEJAJNAZIND "/" + the
  // catalogue (INDEKS 1) or trade (INDEKS 2) index; at most 120 characters.
  std::string TekstNazwy(std::string_view nazwa, std::string_view nazwa2, bool bezCd, std::string_view katalogowy,
                         std::string_view handlowy) const;
  // The rows of POZYCJE_INDEKS of a position: the name's further lines (bold with BOLD_NAZWA 2),
  // with INDEKS and without SKLEJAJNAZIND the lines of `indeks` at `szerokosc` (bold with
  // BOLD_INDEKS 1; an empty index one empty row when `pustyIndeks`), and with gross prices at
  // least one (empty) row.
  struct WierszIndeksu {
    std::string tekst;
    bool pogrubiony = false;
    bool indeks = false;  // a row of the index
  };
  std::vector<WierszIndeksu> WierszeIndeksu(const std::vector<std::string>& linieNazwy, std::string_view indeks,
                                            std::int32_t szerokosc, bool pustyIndeks) const;
  // Without gross prices (BRUTTO 0): the gross fields, "Wartość brutto", its total and frame BOX4
  // hidden, "RAZEM" on the summary's first row, the summary one row high.
  void BezBrutto();
  // The gross fields of a row of POZYCJE_INDEKS: with gross prices on the first row only (the
  // price before the discount not without the discount columns, none without prices).
  void PolaBrutto(bool pierwszy);
  // A position of `wierszy` further rows and `kodow` code rows that does not fit on what is left of
  // the page starts the next one (one taller than a page breaks where it must).
  void PozycjaRazem(int wierszy, int kodow);
  // Prints the rows in POZYCJE_INDEKS (CSINDEKS, bold as the row says) through `drukuj`, with
  // `polaBrutto`(first row) before each to show or hide the gross fields.
  void DrukujWierszeIndeksu(const std::vector<WierszIndeksu>& wiersze, const std::function<void(bool)>& polaBrutto,
                            const std::function<void(std::string_view)>& drukuj);
  // The order's totals from the ZAMV buffer as it is, in the printing currency.
  void SumyZamowienia();
  // The copy codes in the footer (DRUKUJKODYEGZ 1): the family's one pass under the title band
  // ZAMOWIENIA.
  virtual void KodyEgzemplarzowe();
  // Without INDEKS the copy codes' name takes the place of the hidden index.
  void UkladKodowEgzemplarzy();
  bool WalutaObca() const { return waluta_ != walutaBazowa_; }

  // --- The run's state.
  OpcjeZamowien opcje_;          // the options this run prints with (the thread's, taken at the start)
  std::string numer_;            // the order number, 30 characters
  std::string NUMER_ZAM;         // bound for the view
  double idZamowienia_ = 0;
  std::string walutaBazowa_, waluta_;
  bool indywidualne_ = false;    // "DrukujIndKontr" "Tak"
  std::int32_t szerokosc_ = 34;  // the name-splitting width
  std::int32_t lp_ = 1;
  bool naglowek_ = false;        // the header step ran
  bool sumyWPozycji_ = false;
  bool ponownyOdczyt_ = true;    // the order read again while it is being saved    // the totals were taken in the position step (no re-read)
  std::string_view pracownik_ = "pracownik";  // the employee table as the statement names it
  bool stopka_ = false;          // the footer ran
  std::int32_t pozycji_ = 0;     // the progress total
  std::optional<kelda::View> widok_;

  // --- What the layout's own controls show.
  std::string NAGLOWEKFIRMOWY;
  String<100> NAGZAMOWIENIA;
  String<30> KODKRESKOWY;
  String<200> NAZWA_KONTRAHENTA;   // KON:NAZWA_PELNA
  String<100> SADRES;
  String<40> NIP;                  // KON:NIP, or the PESEL
  String<200> STELFAX;
  String<200> WARUNKIPLATNOSCI;
  String<100> SPORZADZIL;
  String<40> SINDEKS;
  String<120> POZZV_NAZWA;
  String<15> ILOSC_ZAM;
  String<60> CSINDEKS;
  String<50> KOD_KRESKOWY_NAPIS;
  String<20> NAPIS_NETTO_BRUTTO;
  String<255> STOPKA;
  Dec<15, 4> CENA_NETTO, CENA_BRUTTO, CENA_Z_RABATEM;
  Dec<9, 2> NARZUT;
  Dec<15, 2> WARTOSC_NETTO, WARTOSC_BRUTTO, CENA_JEDN_BRUTTO, SUMA_NETTO, SUMA_BRUTTO;
};

}  // namespace kv::zamowienia
