#pragma once
// WZ_ZbiorczeRap's report class: the collective issue summary over the documents the user
// marked (trade documents or warehouse issue documents), on the issue family's report class with
// the layout KOLVA122$REPORT of module kolva122. Its one record is the session's company; the
// positions of all marked documents print as one table, summed per article and price.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "warehouse/opcje_wz.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_wz_zbiorcze.h"

namespace kv {

// The collective issue reads the issue family's keys (opcje_wz.h); of them it uses its 16: Wycena,
// Po_Pozycjach, IdCeny, DrukujOpisWyceny, Lokalizacja, DrukujSpecZamKli, DrukujSpecIlosci,
// DrukujIndeks (0-2), DrukujPracownika, DrukujIdKlienta (no effect), Identw2Linii, Sortowanie,
// DrukujGodzine, DrukujWage, NieDrukujNazwyCD, PozycjeRozdzielajLinia; the others have no effect.

class WydanieZbiorcze : public magazyn::WydrukWydania {
 public:
  WydanieZbiorcze(std::uint8_t podglad, double id);

 protected:
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  void UkladRaportu() override;
  void JednaPozycja() override;
  magazyn::OpcjeTekstowe OpcjePasma(std::string_view pasmo, magazyn::Linia uzycie) const override;

 private:
  [[noreturn]] void Odmowa(std::string_view tekst);
  void WyborZaznaczonych();
  void Odmowy();
  void PrawoDoCen();
  void NapisyTekstowe();
  void Podsumowanie();
  void Zakonczenie();

  OpcjeWydania opcje_;
  ZaznaczoneWZZbiorczego zaznaczone_;
  CzesciWycenyWZZbiorczego wycena_;
  std::int32_t szerokoscNazwy_ = 21;
  int yJednostki_ = 0;
  Decimal sumaIlosci_, sumaNetto_, sumaBrutto_;

  String<100> OPISZAZNACZENIA;
  String<1000> NUMERY_DOK_ZAZ;
  String<10> WYDANO_PUSTE;
  String<20> CSUMA_ILOSCI;
  std::int32_t DZIEN = 0;
};

}  // namespace kv
