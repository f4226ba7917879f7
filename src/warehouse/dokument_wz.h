#pragma once
// WZ_Rap's report class: the issue document (WZ, MW and their corrections) on the warehouse
// printouts' report class, with the layout KOLVA038$REPORT of module kolva038. Its code is split by
// what it prints: the run, the selection and the header of each document (wz_rap.cpp), the layout
// set-up (wz_uklad.cpp), the positions and the summary (wz_pozycje.cpp), and the sections after them
// (wz_zakonczenie.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "warehouse/opcje_wz.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_wz.h"

namespace kv {

class DokumentWZ : public magazyn::WydrukWydania {
 public:
  DokumentWZ(std::uint8_t podglad, double id);

 protected:
  // The run (wz_rap.cpp).
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  // The layout (wz_uklad.cpp).
  void UkladRaportu() override;

 private:
  // --- The run and the header.
  void WyborDokumentow();
  [[noreturn]] void Odmowa(std::string_view tekst);  // a warning; the run ends cancelled
  void NaglowekDokumentu();
  void FakturyZaliczkowe();

  // --- The layout.
  void KolumnyCen();
  void KolumnaKlasyfikacji();
  void KolumnaIdentyfikatora();
  void KolumnaWydano();
  void NaglowekMW();
  void NapisyTekstowe();

  // --- The positions (wz_pozycje.cpp).
  void JednaPozycja() override;
  void Jednostki();
  void Czcionki();
  void WartosciPozycji();
  void NrSeriiDateWaznosci(std::vector<magazyn::LiniaPozycji>& linie);
  void Podsumowanie();

  // --- After the positions (wz_zakonczenie.cpp).
  void Zakonczenie();

  // --- State of the run.
  OpcjeWZ opcje_;
  KluczeZapytaniaWZ klucze_;
  CzesciWycenyWZ wycena_;
  bool indywidualne_ = false;     // names and indexes from the contractors' price lists
  std::int32_t szerokoscNazwy_ = 22;
  std::string magazynDocelowy_;   // "Magazyn docelowy: ..." of an MW transfer
  bool mw_ = false;
  std::string numerKorygowanego_;  // the number of the document a correction corrects
  bool maleSumy_ = false;         // the summary's quantity sums moved to size 6
  int yJednostki_ = 0, ySumIlosci_ = 0;
  Decimal sumaIlosci_, sumaStanu_, sumaNetto_, sumaBrutto_;

  // What is computed from a position row.
  Decimal cenaNetto_, cenaBrutto_, ilosc_, przelicznik_, rabat_, rabat2_, wartoscNetto_,
      wartoscBrutto_;
  std::string kodVat_, strona_;
  std::optional<Decimal> przelicznikSprz_;  // the sale unit's factor, once found

  // --- Values of the issue document's own controls (the common ones are the toolkit's).
  String<100> ADRESODBIORCYCD;
  String<30> KODKRESKOWY;
  String<10> WYDANO;
  String<20> CSUMA_ILOSCI;
};

}  // namespace kv
