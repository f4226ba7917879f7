#pragma once
// FakturaVAT_RR_korekta_Rap's report class: the correction of a VAT RR invoice (or of an earlier
// correction of one), on the report frame with the layout P1$REPORT of module kolva116. The roles
// are the RR invoice's: the farmer is the seller (left), the company the buyer (right). The run,
// the header, the VAT table of the correction, the balance of the deductions, the amount due and
// the closing sections are in fakturavat_rr_korekta_rap.cpp; what every correction of the family
// does is in korekta_szczegolna.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "invoices/korekta_szczegolna.h"
#include "invoices/potracenia_rr.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "sales/opcje_faktury.h"

namespace kv {

// The title of an RR correction: "Faktura VAT RR korygująca nr …", for an RR-MP document issued
// before 1 January 2013 "Faktura VAT RR-MP korygująca nr …"; `tekstowy` writes "korygujĄca", as
// the plain-text printer's code page has it.
std::string TytulKorektyRR(std::string_view numer, bool mp, std::int32_t wystawiono, bool tekstowy);

// The farmer's identity document line: the kind + " nr " + number + " wydany przez" (each part
// only when it has a text); the authority itself prints on the line under it.
std::string DowodTozsamosciKorektyRR(std::string_view rodzaj, std::string_view numer, std::string_view organ);

// One line of the balance of deductions: "Saldo potrąceń na Fundusz Promocji Mleka: -1,25 zł".
std::string LiniaSaldaPotracen(std::string_view fundusz, const Decimal& saldo);
// "Łączna korekta kwot potrąceń: -1,25 zł".
std::string LiniaLacznejKorektyPotracen(const Decimal& saldo);

class FakturaVAT_RR_korekta : public WydrukKorektySzczegolnej {
 public:
  FakturaVAT_RR_korekta(std::uint8_t podglad, double id);

 protected:
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void UkladWlasny() override;
  // The two blocks of positions: printed by the positions' part of the correction (before and
  // after the correction, their totals, deductions and instance codes); until it is there, the
  // correction prints its header, the VAT table, the balance and the amount due without them.
  void BlokiPozycji() override {}

 private:
  void Strony();
  void Waluta();
  void Tytul();
  void NapisyTekstowe();
  void Naglowek();
  void SaldoPotracen();
  void DrukujOswiadczenie();
  void Zakonczenie();

  OpcjeFaktury opcje_;
  std::string slowoKorekty_;          // "korygująca" ("korygujĄca" in plain text)
  std::string sufiksCeny_;            // "_WAL" for the unit prices of a currency document
  std::string waluta_ = "zł";         // the amounts' currency word: the PLN columns, "zł"
  bool potracenia_ = false;           // a deduction total of the run is not 0
  Decimal saldo_;                     // the balance of the deductions
  OswiadczenieNabywcy oswiadczenie_;

  // --- Values the layout's controls show.
  String<60> DOWOD_TOZSAMOSCI;
  String<60> WYDANY_PRZEZ;
  String<40> NIP_PESEL;
  String<20> WALUTA_NAW_CEN;          // the controls WALUTA_NAW:2 and WALUTA_NAW:3
  String<1001> NAZWAFUNDUSZURR;
  Dec<11, 2> WARTOSC_POTRACENIARR;
  std::string OSWIADCZENIENABYWCY;
  String<40> OPIS_LINII;
};

}  // namespace kv
