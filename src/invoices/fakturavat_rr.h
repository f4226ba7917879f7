#pragma once
// FakturaVAT_RR_Rap's report class: the VAT RR invoice of one purchase from a flat-rate farmer, on
// the report frame, with the layout P1$REPORT of module kolva115. The roles are those of a purchase:
// the farmer (the document's contractor) is the seller, in the left box under "Sprzedawca - rolnik
// ryczałtowy", with his identity document; the own company is the buyer, in the right box. The run
// and the header are in fakturavat_rr_rap.cpp; the report opening is that of every special invoice
// (invoices/faktura_szczegolna.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "invoices/faktura_szczegolna.h"
#include "invoices/opakowania_rr.h"
#include "invoices/potracenia_rr.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/sulrun/classifiers.h"
#include "sales/opcje_faktury.h"

namespace kv {

// The farmer's identity-document lines in the seller's box, top to bottom: the document, the date
// of issue, the issuing authority. A document line of more than 50 characters drops its caption
// ("dowód osobisty: ABC123456"); without a date of issue the authority takes the date's line.
struct LinieDowodu {
  std::string dowod, dataWydania, wydanyPrzez;
};
LinieDowodu LinieDowoduTozsamosci(std::string_view rodzaj, std::string_view numer, std::string_view organ,
                                  std::int32_t dataWydania);

// The farmer's tax ids and their caption: "NIP:", "PESEL:", "NIP/PESEL:" (both, "NIP / PESEL"),
// or none.
struct NipPeselRolnika {
  std::string numer, napis;
};
NipPeselRolnika NipPesel(std::string_view nip, std::string_view pesel);

// The caption of the paid box: "Zapłacono gotówką" for cash due on the day of issue,
// "        Zapłacono" for a prepayment or a document paid otherwise (`zaplacono`: in PLN or in the
// currency), '' when the box is hidden.
std::string NapisZaplacono(std::string_view formaPlatnosci, std::int32_t termin, std::int32_t wystawiono,
                           bool zaplacono);

// The statement of an RR invoice's positions, returnable packaging left out: the article's name and
// index or, with `nazwyKontrahenta` (DrukujIndKontr "Tak"), those of the farmer's and his group's
// purchase price lists; the index column by `drukujIKat`; identical positions summed with
// `grupowanie`; `sortowanie` the order clause appended as it stands. A unit factor of 0 leaves the
// quantity undivided.
struct ParametryPozycjiRR {
  double idDokumentu = 0, idKontrahenta = 0, idGrupy = 0;
  bool nazwyKontrahenta = false, grupowanie = false;
  std::int32_t drukujIKat = 0;
  std::string kolumnaCenyNetto = "cena_netto", kolumnaCenyBrutto = "cena_brutto";
  std::string sortowanie;
};
std::string ZapytaniePozycjiRR(const ParametryPozycjiRR& p);

// The statement of the flat-rate refund table: one row per refund rate of the positions (packaging
// left out) with its net and its refund, from the gross sums (`wgNetto` false) or the net sums.
// Each position is valued as its row is: the quantity to 4 decimals times the price with both
// discounts applied, rounded once.
std::string ZapytanieZwrotuRR(double idDokumentu, bool wgNetto, std::string_view kolumnaCeny);

// One row of the positions: the quantity, both discounts, the net and gross prices and the refund
// code; `wgNetto` the document's price basis. The unit net price `cenaNetto` and the value carried
// by the basis are priced as the refund table prices them; the other value follows from it by the
// refund rate.
struct WierszRR {
  Decimal rabat;  // the two discounts combined
  Decimal cenaNetto, netto, brutto;
};
WierszRR ObliczWierszRR(const Decimal& ilosc, const Decimal& rabat1, const Decimal& rabat2, const Decimal& cenaNetto,
                        const Decimal& cenaBrutto, std::string_view kodVat, bool wgNetto);

// The controls of the RR invoice's layout (kolva115) that its report opening and fast mode work
// on; the RR correction's layout (kolva116) names its footer and fast-mode rules alike.
UkladFakturySzczegolnej UkladRR();

// The quantity as the position prints it: 4 decimals at most, its first "." a ",".
std::string IloscRR(const Decimal& ilosc);

class FakturaVAT_RR : public WydrukFakturySzczegolnej {
 public:
  FakturaVAT_RR(std::uint8_t podglad, double id);

  // The controls the printout names by number in its layout.
  static constexpr int kNapisSprzedawcy = 20, kNapisNabywcy = 21, kNapisRegon = 32, kNapisNipPesel = 37,
                       kRamkaPozycji = 53, kNapisSymbol = 56, kNapisIlosc = 57, kNapisWartosc = 60,
                       kNapisZaplacono = 177, kRamkaZaplacono = 179;

 protected:
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;

 private:
  // --- The document (fakturavat_rr_rap.cpp).
  void Sprawdzenia();
  void SprawdzGrupowaniePozycji();
  void Zaplacono();
  void Strony();
  void Tytul();
  void NapisyTekstowe();

  // --- The positions and the refund table (fakturavat_rr_pozycje.cpp).
  void Pozycje();
  void JednaPozycja(kelda::ResultFile& vax);
  void TabelaZwrotu();

  // --- The deductions, the amount due and the closing sections (fakturavat_rr_zakonczenie.cpp).
  void OtworzOswiadczenie();
  void Potracenia();
  void Opakowania();
  void DoZaplaty();
  void Zakonczenie();
  void DrukujOswiadczenie();

  OpcjeFaktury opcje_;
  std::string sortowanie_;  // the order clause of the positions' statement
  // The price columns and the currency text of the positions' statements.
  std::string kolumnaCenyNetto_ = "cena_netto", kolumnaCenyBrutto_ = "cena_brutto", waluta_ = "zł";

  // --- Values the layout's controls show.
  String<60> DOWOD_TOZSAMOSCI;
  String<60> DATA_WYDANIA_DOKUMENTU;
  String<60> WYDANY_PRZEZ;
  String<40> NIP_PESEL;
  String<17> OPISKLASY;
  Dec<15, 2> SUMA_NETTO;
  Dec<15, 2> SUMATOWAROW;
  String<200> SUMATOWAROWSLOWNIE;
  Decimal sumaBrutto_;  // the refund table's gross total, then less the deductions
  Decimal sumaPotracen_;
  OswiadczenieNabywcy oswiadczenie_;
  String<101> NAZWAFUNDUSZURR;
  Dec<15, 2> WARTOSC_POTRACENIARR;
  std::string OSWIADCZENIENABYWCY;
  String<6> WALUTA;
  std::int32_t OP_LP = 0;
  String<51> OP_NAZWA;
  Dec<15, 4> OP_PRZYJETO, OP_WYDANO, OPR_PRZYJETO, OPR_WYDANO;
  Dec<15, 2> OP_CENA, OP_WARTOSC, OPR_WARTOSC;
  Decimal wartoscOpakowan_;  // kept with 4 decimals
  Dec<15, 2> WPLATA_BIEZACA, ZALICZKI_2, POZOSTALO;
  String<200> POZOSTALO_SLOWNIE;
};

}  // namespace kv
