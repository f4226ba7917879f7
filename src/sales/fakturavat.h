#pragma once
// FakturaVAT_Rap's report class: the VAT invoice (and, in bill mode, the bill) of one trade
// document, on the report frame, with the layout KOLVA037$REPORT of module kolva037. Its code is
// split by what it prints: the run and the header (fakturavat_rap.cpp), the layout routines
// (fakturavat_uklad.cpp), the positions (fakturavat_pozycje.cpp), the VAT table and the archive
// decision (fakturavat_tabela_vat.cpp) and the sections after the positions
// (fakturavat_zakonczenie.cpp).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/sulrun/classifiers.h"
#include "sales/napisy_kopii.h"
#include "sales/opcje_faktury.h"
#include "sales/wspolne_sprzedazy.h"
#include "sales/wydruk_faktury.h"

namespace kv {


class FakturaVAT : public WydrukFaktury {
 public:
  FakturaVAT(std::uint8_t podglad, double id);

 protected:
  // The run (fakturavat_rap.cpp).
  void PoczatekRaportu() override;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  bool UstawWidok() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  // The layout (fakturavat_uklad.cpp).
  void UsunTla() override;

 private:
  // --- The run and the header.
  void Sprawdzenia();
  void RachunekIPlatnosc();
  void FakturaDoParagonu();
  void WartosciNaglowka();
  void Waluta();
  void Tytuly();

  // --- The layout.
  void UstawUkladFaktury() override;
  void UkladPrzedNaglowkiem();

  // --- The positions.
  void Pozycje();
  std::string ZapytaniePozycji() const;
  void JednaPozycja();
  void LiniaPodPozycja();
  // The texts of the serial numbers and expiry dates of a position.
  std::vector<std::string> NrSeriiDateWaznosci(double idPozycji, const std::string& dataWaznosci,
                                               const std::string& nrSerii, const Decimal& ilosc);

  // --- The VAT table and the archive decision.
  void DrukujTabeleVat(std::string_view tryb);
  void UstalZapisObrazuEDok();

  // --- After the positions.
  void Zakonczenie();
  void DrukujKursyIMomenty();
  void DrukujRozliczenieZaliczek();
  void PodsumowanieVatZaliczek(const std::string& zapytanie, bool wczesniejsze);
  void Opakowania();
  void DoZaplaty();
  void DokumentyFinansowe();
  void KwotaRabatu();
  void OpisyCen();
  void Naleznosci();
  void DrukujPunktyLojalnosciowe();

  // --- State of the run.
  double id_dok_handl = 0;
  OpcjeFaktury opcje_;
  bool trybRachunku_ = false;
  double idRozrachunku_ = 0;
  std::int32_t iloscMomentow_ = 1;
  std::string sygnatura_;
  String<3> walutaWydruku_;       // the print currency
  String<4> symbolWaluty_;        // the document's currency after the currency question ('' base)
  std::uint8_t walutowy_ = 0;     // the currency flag after the currency question
  bool vatWPln_ = false;          // VAT of a currency document kept in PLN
  Decimal kurs_ = 1;              // exchange rate of the document's VAT
  std::int32_t dataKursu_ = 0;
  String<201> opisKursuZaliczki_;  // the rate text of the advance heading
  std::string walutaObca_;        // the foreign currency's symbol when the document prints in it
  std::string platnikNip_;
  String<7> cenyKGO_;             // the pricing text of the waste-management cost
  bool ukladGotowy_ = false;      // the record loop's layout changes done once
  bool szybkiGotowy_ = false;
  Decimal sumaDokumentu_;         // gross of every VAT line of the run
  int liniiVat_ = 0;              // the lines of the VAT table printed
  std::set<std::string> kodyVat_;  // the VAT codes of the positions printed
  std::uint8_t opakowania_ = 0;   // 1: the document has returnable packaging
  bool tabelaPodzielonaSprawdzona_ = false;
  bool tabelaPodzielona_ = false;
  Decimal kosztKGO_;              // waste-management total
  std::int32_t wydrukowanychPozycji_ = 0;
  std::string tytul_;
  double idPlatnika_ = 0;
  sulrun::AdditionalValues polaDodatkowe_;

  // One position's working values (the columns of its row and what is computed from them).
  struct Pozycja {
    std::string nazwa, opis, indeks, nazwa2, symbol, dataWaznosci, nrSerii, certyfikat, jednostkaWagi, dataVat,
        rodzaj;
    Decimal ilosc, cenaNettoBr, cenaBruttoBr, rabat, wartoscNetto, wartoscBrutto, wagaJednostki, przelicznik,
        przelicznikVat;
    std::string kodVat, jednostka;
    double idPozycji = 0;
  };
  Pozycja poz_;
  bool notaCeny_ = false;  // the price note printed under this position

  // --- Values the layout's controls show.
  String<100> NUMER_RACHUNKU;
  String<4> WALUTA;
  std::string WYDANOG;
  String<20> DOSTAWA_DATA;
  String<20> DOSTAWA_ILOSC;
  String<8> OPISCENANB;
  Dec<15, 2> CENANB;
  Dec<15, 2> SUMA_NETTO;
  Dec<15, 2> SUMA_BRUTTO;
  Dec<15, 2> SUMATOWAROW;
  String<200> SUMATOWAROWSLOWNIE;
  std::int32_t OP_LP = 0;
  String<50> OP_NAZWA;
  Dec<15, 4> OP_WYDANO, OP_PRZYJETO, OPR_WYDANO, OPR_PRZYJETO;
  Dec<15, 2> OP_CENA, OP_WARTOSC, OPR_WARTOSC;
  String<163> STRINGWGKURSU;
  Dec<15, 2> WPLATA_BIEZACA, ZALICZKI, POZOSTALO;
  String<200> POZOSTALO_SLOWNIE;
};

}  // namespace kv
