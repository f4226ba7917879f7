#pragma once
// FakturaKorygujacaVAT_Rap's report class: the corrective invoice of one trade document, on the
// report frame with the layout KOLVA035$REPORT of module kolva035, sharing with the VAT invoice what
// both print alike (WydrukFaktury). Its code is split by what it prints: the run, the header, the
// value of the correction and the closing sections (fakturakorygujacavat_rap.cpp), the layout
// routine (fakturakorygujacavat_uklad.cpp) and the positions before and after the correction with
// their totals and the advance lists (fakturakorygujacavat_pozycje.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kelda/kelda.h"
#include "platform/sulrun/classifiers.h"
#include "sales/opcje_faktury.h"
#include "sales/wydruk_faktury.h"

namespace kv {

// The kinds of correction, as the printout recognises them.
struct RodzajKorekty {
  bool zbiorcza = false;        // ID_KOREKTY_ZBIORCZEJ above 0
  bool zwrotParagonu = false;   // the correction's type is "PRk"
  bool schematZaliczek = false; // the first document of the chain has an advance origin
  bool korektaZaliczkowej = false;  // and this one corrects an advance invoice (the link above 0)
  bool korektaKoncowej = false;     // and this one corrects a final invoice (the link 0)
  bool rachunek = false;        // the corrected document is a bill ("RZ")
};

class FakturaKorygujacaVAT : public WydrukFaktury {
 public:
  FakturaKorygujacaVAT(std::uint8_t podglad, double id);

 protected:
  // The run (fakturakorygujacavat_rap.cpp).
  void PoczatekRaportu() override;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  bool UstawWidok() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  // The layout (fakturakorygujacavat_uklad.cpp).
  void UsunTla() override;

 private:
  // --- The run and the header.
  void DaneLancucha();
  void DokumentyKorygowane();
  void Waluta();
  void Rachunek();
  void Tytul();
  void NaglowekKorekty();
  void WartoscKorekty();
  void DoZaplaty();
  void LinieKursow();
  void Zakonczenie();
  // A statement of a required part: its failure ends the run with the database's error.
  void Zapytanie(const std::string& sql);
  // The first row's columns of a statement (empty texts without a row).
  std::vector<std::string> Wiersz(const std::string& sql, int kolumn);

  // --- The layout.
  void UstawUkladFaktury() override;
  void UkladPrzedNaglowkiem();
  void UkryjKolumnyVat();  // a bill's correction: gross values only

  // --- The positions (fakturakorygujacavat_pozycje.cpp).
  void Pozycje();
  std::string ZapytaniePozycji(bool poKorekcie) const;
  void JednaPozycja(bool poKorekcie, bool drukuj);
  void SumyPrzed();
  void SumyPo();
  void SumyZeSchematuZaliczek();
  void SumyZWiersza(const std::string& sql, bool roznica);
  void DrukujSumy(const std::string& napis);
  void KodyBloku(bool poKorekcie);
  void ZestawienieFakturZaliczkowych();
  void ZwrotCzesciNaleznosci();
  void TabelaVatZaliczek();
  // The rate lines of the statement just run (rate, net, VAT, and the VAT in zł as a fourth column
  // when `vatZCzwartej`) and their "OGÓŁEM".
  void WierszeVat(bool vatZCzwartej);
  // A list of the advance chain's parts: its caption, one row each, the total.
  struct WierszNaleznosci {
    std::string tresc, dokFin;
    Decimal kwota;
  };
  void DrukujNaleznosci(const std::string& naglowek, const std::vector<WierszNaleznosci>& wiersze);
  std::string TekstDokumentuFinansowego(kelda::ResultFile& vax) const;

  // --- State of the run.
  double id_korekty = 0;
  OpcjeFaktury opcje_;
  RodzajKorekty rodzaj_;
  double idKorygowanego_ = 0, idOryginalnego_ = 0, idKorektyZbiorczej_ = 0, idFzalOrg_ = 0, idRozrachunku_ = 0;
  std::string sygnatura_;             // the correction's own type
  std::string sygnaturaKorygowanego_; // the corrected document's type
  std::string prefiksSortowania_;
  std::string sufiks_;                // "_WAL" for the currency's value columns
  std::string waluta_ = "zł";         // the currency text
  std::uint8_t walutowy_ = 0;         // the currency flag after the currency question
  bool vatWPln_ = false;
  bool ukryjWiersze_ = false;         // the rows before an advance invoice's correction are not printed
  bool pierwszyZKorygowanym_ = false; // the corrected document is the first of the chain
  Decimal kurs_;
  std::int32_t dataKursu_ = 0;
  std::string tytul_;
  std::string DOTYCZYTXT;
  sulrun::AdditionalValues polaDodatkowe_;
  // The totals of a block and of the advance scheme's rows.
  Decimal sumaNetto_, sumaVat_, sumaBrutto_, sumaVatWaluty_;
  Decimal nettoWierszy_;              // net of the printed rows

  // One position's columns.
  struct Pozycja {
    std::string nazwa, opis, jednostka, kodVat, indeks, nazwa2, symbol, dataWaznosci, nrSerii, certyfikat;
    Decimal ilosc, cenaNetto, cenaBrutto, rabat, netto, brutto, nettoPln, bruttoPln, przelicznikVat;
    double idPozycji = 0;
  };
  Pozycja poz_;

  // --- Values the layout's own controls show.
  String<100> NUMERRACHUNKU;
  String<100> NAZWABANKU;
  String<19> NUMERSWIFT;
  String<120> KOREKTA_STR;
  String<80> RAZEMTXT;
  Dec<15, 2> OGOLEM_NETTO, OGOLEM_VAT, OGOLEM_BRUTTO;
};

}  // namespace kv
