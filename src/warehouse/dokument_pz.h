#pragma once
// PZ_Rap's report class: the receipt document (PZ, MP, receipt corrections and returns) on the
// warehouse printouts' report class, with the layout P1$REPORT of module kolva039 ("Dokument PZ").
// Its code is split by what it prints: the run, the documents of the launch context, the return
// test and the header of each document (pz_rap.cpp), the layout set-up and what of it follows each
// document (pz_uklad.cpp), and the positions, the lines under them, the summary and the sections
// after them (pz_pozycje.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "warehouse/opcje_pz.h"
#include "warehouse/wydruk_magazynowy.h"
#include "warehouse/zapytanie_pz.h"

namespace kv {

class DokumentPZ : public magazyn::WydrukDokumentow {
 public:
  DokumentPZ(std::uint8_t podglad, std::uint8_t znacznikPrzyjecia, double id);

 protected:
  // A printout on the receipt's layout family (the collective receipt, pz_zbiorcze.h): its own
  // report; `zbiorczy` rows keep the layout's fonts and pictures and put the captions of serial
  // numbers and expiry dates into the text only with the identifier under the name.
  DokumentPZ(const OpisRaportu& opis, std::uint8_t podglad, double id, bool zbiorczy);

  // The run (pz_rap.cpp).
  void PoczatekRaportu() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  magazyn::OpcjeTekstowe OpcjePasma(std::string_view pasmo, magazyn::Linia uzycie) const override;
  // The layout (pz_uklad.cpp).
  void UkladRaportu() override;
  void UsunTla() override;

  // --- The run and the header.
  void TestZwrotu();
  [[noreturn]] void Odmowa(std::string_view tekst);  // a warning; the run ends cancelled, nothing printed
  void NaglowekDokumentu();
  std::string Tytul() const;
  // The price basis and the positions statement's pieces, the name width, the footer.
  void CzesciZapytania(bool indywidualne);
  // Before the header prints: the title, fast mode, the plain-text captions, the separator line.
  void UkladNaglowka();
  // After it: the column captions; the row counter, the totals and the copy codes start again.
  void PoczatekTabeli();

  // --- The layout: once, and what follows each document.
  void UkladTabeli();
  void CenyZakupu(bool prawo);
  void ZapamietajUklad();
  void UkladDokumentu();
  void PrzyjecieWewnetrzne(bool wewnetrzne);
  void KolumnaIdentyfikatora();
  void KolumnaSymbolu();
  void BezCen();
  void NapisyTekstowe();
  magazyn::ZakresKolumn Tabela();

  // --- The positions (pz_pozycje.cpp).
  struct LiniaDalsza {
    std::string opis;   // OPIS_NRSER_DATWAZ
    std::string tekst;  // LINIAOPISU
  };
  // The rows of the positions statement `sql`, each through JednaPozycja().
  void Pozycje(const std::string& sql);
  void JednaPozycja();
  // The row's quantity in its position's unit (and the catalogue's prices in it): a receipt's by its
  // document and launch context; false for a row that prints nothing.
  virtual bool IloscWiersza();
  void IloscWJednostce();
  // The row's values (wartoscNetto_, wartoscBrutto_) with what they add to the totals.
  virtual void WartosciWiersza();
  void Korygowana();
  void Czcionki();
  void WartosciPozycji();
  std::vector<LiniaDalsza> LinieDalsze();
  void SprawdzLiczbePozycji();
  void Podsumowanie();
  bool SumujWartosci() const;

  void Zakonczenie();

  // --- State of the run.
  bool zbiorczy_ = false;
  std::string_view polaSum_[2] = {"DOKMRAP:WARTOSC_NETTO", "DOKMRAP:WARTOSC_BRUTTO"};  // the summary's totals
  bool poKorektach_ = false;  // report 57: a correction as the receipt after its corrections
  OpcjePZ opcje_;
  KontekstPZ kontekst_ = KontekstPZ::Przyjecie;
  WyborDokumentowPZ wybor_;
  ZapytaniePozycjiPZ zapytanie_;
  bool indywidualne_ = false;
  std::int32_t szerokoscNazwy_ = 28;
  std::string tytul_;
  std::string numerKorygowanego_;
  double kontrahent_ = 0;  // of the document printed last (its mail)
  bool cenyZeZnakiem_ = false, duzeCeny_ = false;

  // The places of the header the internal receipt's arrangement changes, as the layout has them.
  struct Miejsce {
    std::string_view etykieta;
    int y;
  };
  std::vector<Miejsce> miejscaNaglowka_;
  int wysokoscNaglowka_ = 0, wysokoscNazwy_ = 0, wysokoscRamki_ = 0;
  int yJednostki_ = 0, yRazem_ = 0;

  // Totals of the document.
  Decimal sumaIlosci_, sumaNetto_, sumaBrutto_;

  // One position row (P1 .. P22) and what is computed from it.
  std::string P[23];
  Decimal cenaNetto_, cenaBrutto_, ilosc_, przelicznik_, rabat_, rabat2_, czynnik_, wartoscNetto_, wartoscBrutto_;

  // --- Values of the receipt's own controls (the header's common ones are the toolkit's; its
  // KON:NAZWA_PELNA shows the target warehouse of an internal receipt).
  String<30> DATADOKUMENTU, DATAVAT;
  String<30> KODKRESKOWY;
  String<1000> UWAGI;
  String<60> TOWAR;
  String<100> P8;
  String<30> P19;
  String<10> P2;
  String<3> P3;
  Dec<15, 2> CENA_NETTO, CENA_BRUTTO, WAR_NETTO, WAR_BRUTTO, WARTOSC_NETTO, WARTOSC_BRUTTO;
  String<20> CSUMA_ILOSCI;
  String<20> OPIS_NRSER_DATWAZ;
  String<20> STAN2;
};

}  // namespace kv
