#include "warehouse/opcje_wz.h"

#include <string_view>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/variants.h"

namespace kv {

namespace {

std::int32_t Liczba(std::string_view klucz) { return sulrun::LiczbaParametru(klucz); }

// A BYTE key: the low byte of the number, as the declared field keeps it.
std::uint8_t Bajt(std::string_view klucz) { return static_cast<std::uint8_t>(Liczba(klucz)); }

std::string Tekst(std::string_view klucz, std::size_t znakow) {
  return std::string(utf8::Left(sulrun::WARTOSCPARAMETRU(klucz), znakow));
}

// A margin in millimetres: the layout's own 10 mm when the variant does not hold the key.
std::int32_t Margines(std::string_view klucz) {
  return utf8::Clip(sulrun::WARTOSCPARAMETRU(klucz)).empty() ? 10 : Liczba(klucz);
}

}  // namespace

OpcjeWZ WczytajOpcjeWZ() {
  OpcjeWZ o;
  o.Wycena = Bajt("Wycena");
  o.Po_Pozycjach = Bajt("Po_Pozycjach");
  o.IdCeny = static_cast<double>(Liczba("IdCeny"));
  o.DrukujOpisWyceny = Bajt("DrukujOpisWyceny");
  o.Lokalizacja = Bajt("Lokalizacja");
  o.DrukujSpecZamKli = Bajt("DrukujSpecZamKli");
  o.DrukujSpecIlosci = Bajt("DrukujSpecIlosci");
  o.DrukujIndeks = Bajt("DrukujIndeks");
  o.DrukujPracownika = Bajt("DrukujPracownika");
  o.DrukujIdKlienta = Bajt("DrukujIdKlienta");
  o.Identw2Linii = Bajt("Identw2Linii");
  o.Sortowanie = Tekst("Sortowanie", 30);
  o.DrukujKodyEgz = Bajt("DrukujKodyEgz");
  o.PolaDodatkowe = Tekst("PolaDodatkowe", 10);
  o.PrzedPoPozycjach = Bajt("PrzedPoPozycjach");
  o.DrukujGodzine = Bajt("DrukujGodzine");
  o.DrukujWage = Bajt("DrukujWage");
  o.DrukujPKW_SWW = Bajt("DrukujPKW_SWW");
  o.DrukujUwagi = Bajt("DrukujUwagi");
  o.NrSeriiDataWaznosci = Bajt("NrSeriiDataWaznosci");
  o.PozycjeRozdzielajLinia = Bajt("PozycjeRozdzielajLinia");
  o.DrukujWydano = Bajt("DrukujWydano");
  o.Jednostki = Bajt("Jednostki");
  o.DrukujVat = Bajt("DrukujVat");
  o.DlugoscNazwyTxt = Liczba("DlugoscNazwyTxt");
  o.DrukujOpisPozycji = Bajt("DrukujOpisPozycji");
  o.NieDrukujNazwyCD = Bajt("NieDrukujNazwyCD");
  o.MarginesGorny = Margines("Margines górny");
  o.MarginesBoczny = Margines("Margines boczny");
  o.Logo = Tekst("Logo", 50);
  o.DrukujMiejsceDostawy = Bajt("DrukujMiejsceDostawy");
  o.DrukujKodKreskowy = Bajt("DrukujKodKreskowy");
  o.BezPodsumowaniaWydano = Bajt("BezPodsumowaniaWydano");
  o.GrupujIdentycznePozycje = Bajt("GrupujIdentycznePozycje");
  return o;
}

}  // namespace kv
