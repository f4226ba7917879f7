#pragma once
// RO_Rap's report class: the packaging settlement (RO) on the warehouse printouts' report class,
// with the layout KOLVA144$REPORT of module kolva144. Its code is split by what it prints: the run,
// the selection and the header of each document (ro_rap.cpp), the layout set-up (ro_uklad.cpp), and
// the positions, the summary and the sections after them (ro_pozycje.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "warehouse/opcje_wz.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_ro.h"

namespace kv {

class DokumentRO : public magazyn::WydrukWydania {
 public:
  DokumentRO(std::uint8_t podglad, double id);

 protected:
  // The run (ro_rap.cpp).
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  // The layout (ro_uklad.cpp).
  void UkladRaportu() override;

 private:
  // --- The header.
  void NaglowekDokumentu();
  void Platnosc();

  // --- The layout.
  void NapisyTekstowe();

  // --- The positions, the summary and the sections (ro_pozycje.cpp).
  void JednaPozycja() override;
  void Jednostki();
  void Opakowania();
  void WartosciPozycji();
  void NrSeriiDateWaznosci(std::vector<magazyn::LiniaPozycji>& linie);
  void Podsumowanie();
  void Zakonczenie();

  // --- State of the run.
  OpcjeWydania opcje_;
  KluczeZapytaniaRO klucze_;
  CzesciWycenyRO wycena_;
  std::int32_t szerokoscNazwy_ = 24;
  std::string magazynDocelowy_;   // "Magazyn docelowy: ..." of a document with a target warehouse
  bool mw_ = false;
  int yJednostki_ = 0, ySum_ = 0;
  Decimal sumaWydano_, sumaPrzyjeto_, sumaNetto_, sumaBrutto_;

  // What is computed from a position row.
  Decimal cenaNetto_, cenaBrutto_, ilosc_, przelicznik_, rabat_, rabat2_, wartoscNetto_, wartoscBrutto_;
  std::string kodVat_;

  // --- Values of the packaging settlement's own controls.
  String<20> PRZYJETO, WYDANO, SUMA_PRZYJETO;
  String<30> NR_DOK_MAG, FORMA_DOK_MAG;
  std::int32_t TERMIN_DOK_MAG = 0;  // a day number; 0 prints nothing
};

}  // namespace kv
