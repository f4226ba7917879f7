#pragma once
// What the special invoices (the RR invoice and its correction, the intra-Community invoice and its
// correction, the VAT margin invoice and its correction) share on top of the sales invoices' base:
// their report opening `UstawUkladFaktury` (copies, draft mode, fast mode, the top margin in
// millimetres, the shaded boxes, the logo, the page footer of a tractor feed or a fast print without
// graphics), their fast-mode layout, the trade document of the launch context "KT_WZ", the sort
// clause of their positions, the payment term, the pre-print procedure and the end of the run.
//
// Each printout describes its layout once and fills in its own run:
//
//   FakturaVAT_RR(std::uint8_t podglad, double id)
//       : WydrukFakturySzczegolnej(kOpis, podglad, id, {.polaZTlem = {...}, .stopka = "STOPKA", ...}) {}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sulrun/classifiers.h"
#include "sales/opcje_faktury.h"
#include "sales/tryb_szybki.h"
#include "sales/wydruk_faktury.h"

namespace kv {

// The controls of a special invoice's layout that its report opening and fast mode work on.
struct UkladFakturySzczegolnej {
  std::vector<std::string> polaZTlem;       // the shaded boxes, without fill unless DrukujTlo is "Tak"
  std::string stopka;                       // the page footer's band
  std::vector<std::string> stopkaUkrywana;  // the footer's rule, program line, page number, "/", page count
                                            // and "Strona": hidden on a tractor feed (paper bin 8) or in a
                                            // fast print without graphics
  std::string numerWStopce;                 // the document number of the footer: it stays
  int wysokoscStopki = 177;                 // the footer's height then, its controls at its top
  UstawieniaTrybuSzybkiego trybSzybki;      // the fast-mode layout
  std::string napisSymbolu = "PKWIU_STR";   // the symbol column's caption "PKWiU" ("SWW/KU", "Kod CN")
  // The warehouse documents read "with (nolock)" (the launch context's and the linked ones); a
  // failing statement of the linked ones shows its error and leaves their lines out (else it ends
  // the run).
  bool zNolock = false;
};

// The clause that orders the positions of a special invoice by the variant's `Sortowanie` ("wg
// porządku dodawania", "wg nazwy", "wg indeksu katalogowego", "wg indeksu handlowego"; anything else
// is the order of adding), with the contractor's own names and indexes when `nazwyKontrahenta`
// (DrukujIndKontr "Tak"). Grouped positions (`grupowanie`) have no order of adding: they are sorted
// by name, as the printout tells the user.
std::string KlauzulaSortowania(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie);

// "Termin: 1 dzień upływa 15.06.2024", "Termin: 14 dni upływa 28.06.2024": the days from `od` to the
// due date `termin` (never fewer than 0).
std::string TerminPlatnosciOdDaty(std::int32_t termin, std::int32_t od);

// The statement of a contractor's other open receivables: the trade documents he is the payer of
// whose remainder (POZOSTALO) is a receivable, by their due date, document `id` left out.
std::string ZapytanieNaleznosciKontrahenta(double idKontrahenta, double id);

class WydrukFakturySzczegolnej : public WydrukFaktury {
 public:
  WydrukFakturySzczegolnej(const OpisRaportu& opis, std::uint8_t podglad, double id, UkladFakturySzczegolnej uklad);

 protected:
  // The tables every special invoice reads (the frame closes them); the document's id bound for the
  // view's filter, which yields the one document.
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  bool UstawWidok() override;

  // The report opening, once, at the first document; `UkladWlasny` adds the printout's own work.
  void UstawUkladFaktury() override;
  virtual void UkladWlasny() {}
  void UsunTla() override;
  // The fast-mode layout, once a run (before the first header prints); `przesunSymbol` false
  // leaves the symbol cell where it is (SWW/KU).
  void UkladSzybki(bool przesunSymbol = true);

  // The trade document of the launch context: in "KT_WZ" `id` names a warehouse document and the
  // trade document it was issued for is printed (and locked); a warehouse document issued for none
  // is refused and the run ends with nothing opened. The id printed goes to the frame.
  double UstalIdDokumentuHandlowego(double id);

  // The pre-print procedure KT_Faktura_Pre of the document: a new number, when it gives one, goes
  // to `numer`; its error is shown and ends the run, not completed.
  void PrzedWydrukiem(double id, CString<31>& numer);

  // The report's title and the PDF's base name ("/" written "_") from the title of the document.
  void TytulWydruku(const std::string& tytul);
  // The place of issue (DOKHRAP:MIEJSCE): with MiejscWystMag "Tak" (scope "s") the document's
  // warehouse's, else the system's MiejWystFak/Rach.
  void MiejsceWystawieniaZKonfiguracji();

  // The view's document read on: its type's signature (sygnatura_), the trade document's own
  // record and the contractor's.
  void CzytajDokument();
  // The contractor's account chosen on the document, else his default one, and its bank
  // (NUMER_RACHUNKU: the currency symbol of the account first for a currency document). An account
  // that cannot be read leaves the fields empty; a bank that cannot be read too, with its database
  // error shown when `ostrzezenieBanku`.
  void RachunekBankowy(bool ostrzezenieBanku);
  // The bands after the header up to the positions' column captions: the additional fields before
  // the positions, the issuer's name, the linked warehouse documents, the column captions.
  void PasmaNaglowka(const OpcjeFaktury& o, double id);

  // --- The closing sections the special invoices print alike.
  // The additional fields after the positions (`PrzedPoPozycjach` 1), when the selection shows any.
  void PolaDodatkowePoPozycjach(const OpcjeFaktury& o);
  // The instance codes of the printed positions (`DrukujKodyEgz` 1) under "Specyfikacja sprzedanych
  // egzemplarzy"; a position whose codes cannot be read is shown with its error and left without
  // them, the list goes on.
  void KodyEgzemplarzoweFaktury(const OpcjeFaktury& o);
  // The quantity per unit of measure of document `id`, returnable packaging included (a unit
  // factor of 0 leaves the quantity undivided).
  void SpecyfikacjaIlosciFaktury(double id);

  // The e-mail recipients of the document's contractor and payer, the subject its title.
  void KoniecDanych() override;

  const UkladFakturySzczegolnej& Uklad() const { return uklad_; }

  double id_dok_handl = 0;  // the trade document printed (in "KT_WZ" found from the warehouse's)
  std::string sygnatura_;
  sulrun::AdditionalValues polaDodatkowe_;
  String<101> NUMER_RACHUNKU;
  std::string WYDANOG;

 private:
  UkladFakturySzczegolnej uklad_;
  bool szybkiGotowy_ = false;
  std::string tytul_;
};

}  // namespace kv
