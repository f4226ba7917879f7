#pragma once
// WZ_ZbiorczeRap's report class: the collective issue specification over the documents the user
// marked (trade documents or warehouse issue documents), on the issue family's report class with
// the layout KOLVA122$REPORT of module kolva122. Its one record is the session's company; the
// positions of all marked documents print as one table, summed per article and price.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_wz_zbiorcze.h"

namespace kv {

// The 16 keys of the collective issue, in the order it reads them.
struct OpcjeWZZbiorczego {
  std::uint8_t Wycena = 0;          // 0 sale prices, 1 purchase values, 2 catalogue price, 3 none
  std::uint8_t Po_Pozycjach = 0;    // with Wycena 1: the receipt deliveries' prices
  double IdCeny = 0;
  std::uint8_t DrukujOpisWyceny = 0;
  std::uint8_t Lokalizacja = 0;
  std::uint8_t DrukujSpecZamKli = 0;  // 0 none, 1 the customers', 2 own, 3+ both
  std::uint8_t DrukujSpecIlosci = 0;
  std::uint8_t DrukujIndeks = 0;    // 0 catalogue index, 1 trade index, 2 bar code
  std::uint8_t DrukujPracownika = 0;
  std::uint8_t DrukujIdKlienta = 0;  // read; no effect
  std::uint8_t Identw2Linii = 0;
  std::string Sortowanie;           // 30 characters; '' is "wg porządku dodawania"
  std::uint8_t DrukujGodzine = 0;
  std::uint8_t DrukujWage = 0;      // 0 none, 1 rows and total, 2+ total only
  std::uint8_t NieDrukujNazwyCD = 0;
  std::uint8_t PozycjeRozdzielajLinia = 0;
};
OpcjeWZZbiorczego WczytajOpcjeWZZbiorczego();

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
  bool PrawoDoCen();
  void NapisyTekstowe();
  void Podsumowanie();
  void Zakonczenie();

  OpcjeWZZbiorczego opcje_;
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
