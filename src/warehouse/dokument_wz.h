#pragma once
// WZ_Rap's report class: the issue document (WZ, MW and their corrections) on the warehouse
// printouts' report class, with the layout KOLVA038$REPORT of module kolva038. Its code is split by
// what it prints: the run, the selection and the header of each document (wz_rap.cpp), the layout
// set-up (wz_uklad.cpp), the positions and the summary (wz_pozycje.cpp), and the sections after them
// (wz_zakonczenie.cpp).
#include <cstdint>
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

class DokumentWZ : public magazyn::WydrukDokumentow {
 public:
  DokumentWZ(std::uint8_t podglad, double id);

 protected:
  // The run (wz_rap.cpp).
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  // The layout (wz_uklad.cpp).
  void UkladRaportu() override;
  void UsunTla() override;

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
  // The table's bands, and the x of a column line of the caption band (LINE1:n).
  magazyn::ZakresKolumn Tabela(bool zLokalizacja = true);
  int Krawedz(int n);

  // --- The positions (wz_pozycje.cpp).
  // A line under a position: in POZYCJA2 (with the batch's quantity), or the location in POZYCJA3.
  struct LiniaPozycji {
    std::string tekst;
    std::string ilosc;
    bool lokalizacja = false;
  };
  void Pozycje();
  void JednaPozycja();
  void Jednostki();
  void Czcionki();
  void WartosciPozycji();
  void NrSeriiDateWaznosci(std::vector<LiniaPozycji>& linie);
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
  std::string tytul_;
  std::string numerKorygowanego_;  // the number of the document a correction corrects
  int dokumentow_ = 0;            // documents printed so far in the run
  bool szybkiGotowy_ = false;
  bool indeksTekstowy_ = false;   // the plain-text identifier caption got its blanks
  bool maleSumy_ = false;         // the summary's quantity sums moved to size 6
  int yJednostki_ = 0, ySumIlosci_ = 0;
  Decimal sumaIlosci_, sumaStanu_, sumaNetto_, sumaBrutto_;

  // One position row of the query and what is computed from it.
  struct Wiersz {
    std::string P[33];  // P[1] .. P[32]
  };
  Wiersz w_;
  Decimal cenaNetto_, cenaBrutto_, ilosc_, przelicznik_, przelicznikSprz_, rabat_, rabat2_, wartoscNetto_,
      wartoscBrutto_;
  std::string kodVat_, strona_;
  bool przelicznikSprzZnany_ = false;

  // --- Values the layout's controls show.
  std::string NAGLOWEKFIRMOWY;
  String<60> GODZINA;
  String<100> NAGLOWEKDOKUMENTU;
  String<200> NAZWA_ODBIORCY;  // KON:NAZWA_PELNA, or the target warehouse of an MW
  String<100> ADRESODBIORCY, ADRESODBIORCYCD;
  String<30> KODKRESKOWY;
  String<100> MAG_OPIS;
  String<50> IDKLIENTASTRING;
  String<50> TOWAR;
  String<20> P8, P25, P3;
  String<10> P2;
  String<10> WYDANO;
  Dec<15, 4> CENA_NETTO, CENA_BRUTTO;
  Dec<15, 2> WAR_NETTO, WAR_BRUTTO, NETTO, BRUTTO;
  String<20> CSUMA_ILOSCI, SUMA_WYDANO;
  String<20> DOSTAWA_DATA;
  String<20> DOSTAWA_ILOSC;
  String<40> LINIALOKALIZACJI;
  String<100> OPISWYCENY;
  String<50> DANEPRACOWNIKA;
  String<255> STOPKA;
};

}  // namespace kv
