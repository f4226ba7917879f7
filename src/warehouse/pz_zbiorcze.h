#pragma once
// PZ_Zbiorcze_Rap's report class: the collective receipt over the purchase invoices the user
// marked, on the receipt document's class (dokument_pz.h) with the layout KOLVA154$REPORT of module
// kolva154 ("Dokument PZ"). Its one record is the session's company; the positions of all marked
// invoices print as one table with one header, one summary, one VAT table and one signature block.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"
#include "warehouse/dokument_pz.h"
#include "warehouse/zapytanie_pz_zbiorcze.h"

namespace kv {

// The collective receipt reads the receipt document's keys (opcje_pz.h) but DrukujStan,
// DrukujKodKreskowy and DrukujDateVAT; DrukujIdKlienta, DrukujUwagi, PolaDodatkowe,
// PrzedPoPozycjach and WJakichCenach have no effect.
class PrzychodZbiorczy : public DokumentPZ {
 public:
  explicit PrzychodZbiorczy(std::uint8_t podglad);

 protected:
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  void UkladRaportu() override;
  bool IloscWiersza() override;
  void WartosciWiersza() override;

 private:
  void TestPrzychodu();
  bool JedenDostawca();
  void NaglowekZbiorczy();
  void PodsumowanieZbiorcze();

  ZaznaczonePZZbiorczego zaznaczone_;
  double dostawca_ = 0, grupaDostawcy_ = 0;  // of the price lists: the one supplier of all marked invoices

  String<500> NR_DOK_HAN;
  std::int32_t DZIEN = 0;
};

}  // namespace kv
