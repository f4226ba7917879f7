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

#include "frame/report_frame.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/sulrun/classifiers.h"
#include "sales/napisy_kopii.h"
#include "sales/opcje_faktury.h"
#include "sales/wspolne_sprzedazy.h"

namespace kv {


class FakturaVAT : public RamaRaportu {
 public:
  FakturaVAT(std::uint8_t podglad, double id);

 protected:
  // The run (fakturavat_rap.cpp).
  void PoczatekRaportu() override;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  void PowiazZmienne() override;
  void PrzygotujDane() override;
  std::int32_t LiczbaRekordow() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;
  bool PoWydrukuStron() override;
  // The layout (fakturavat_uklad.cpp).
  void UkladRaportu() override;
  void UsunTla() override;

 private:
  // --- The run and the header.
  void Sprawdzenia();
  void Strony();
  void RachunekIPlatnosc();
  void FakturaDoParagonu();
  void WartosciNaglowka();
  void Waluta();
  void Tytuly();
  [[noreturn]] void Ostrzezenie(std::string_view tekst);  // a warning; the run ends cancelled
  void DrukujPasmo(std::string_view pasmo, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                   std::int32_t szerokosc = 100);
  // Starts a new page when the bands (each as often as given) do not fit on what is left of this
  // one, so that a table is not torn from its heading or its total; nothing in plain-text mode.
  void RazemNaStronie(std::initializer_list<std::pair<std::string_view, int>> pasma);
  // Rows of the positions' table `wysokosc` high that do not fit on what is left of this page start
  // the next one under the repeated caption of the table (rows taller than a page are torn wherever
  // they must); nothing in plain-text mode.
  void TabelaNaStronie(int wysokosc);

  // --- The layout.
  void UstawUkladFaktury();
  void UkladPrzedNaglowkiem();
  void TrybSzybki();
  std::int32_t UkryjKolumneSymbolu();
  std::int32_t UkryjKolumnyRabatu();
  void PrzesunKolumny(int ktore, std::int32_t w);
  void Przesun(std::initializer_list<std::string_view> kontrolki, std::int32_t w);
  void Poszerz(std::initializer_list<std::string_view> kontrolki, std::int32_t w);
  void Ukryj(std::initializer_list<std::string_view> kontrolki);
  void Pokaz(std::initializer_list<std::string_view> kontrolki);
  void Napis(std::string_view kontrolka, std::string_view tekst);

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
  void SpecyfikacjaWagowa();
  void Akcyza();
  void KodyEgzemplarzowe();
  void OpisyCen();
  void Podpisy();
  void NumeryZamowien();
  void SpecyfikacjaIlosciowa();
  void Naleznosci();
  void DrukujPunktyLojalnosciowe();
  // A free line in the band ZAMOWIENIA; `styl` its font style for this line, `pustych` the empty lines
  // before it in plain text.
  void LiniaWolna(const std::string& tekst, int styl = 400, int pustych = 1);
  // A section's query that failed with a driver error: the error is shown and the section skipped.
  bool ZapytanieSekcji(std::string_view zapytanie);

  // --- State of the run.
  double id_dok_handl = 0;
  kelda::View widok_{"DOKUMENT_HANDLOWY_RAP"};
  OpcjeFaktury opcje_;
  NapisyKopii napisy_;
  std::int32_t kopieRaportu_ = 1;
  std::int32_t iloscKopii_ = 1;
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
  std::int32_t szerokoscNazwy_ = 26;
  String<7> cenyKGO_;             // the pricing text of the waste-management cost
  bool wierszeTabeli_ = false;    // printing the rows of the positions' table
  bool ukladGotowy_ = false;      // the record loop's layout changes done once
  bool szybkiGotowy_ = false;
  std::int32_t wysokoscBox1_ = 0, wysokoscBox1_2_ = 0;
  bool wierszSwift_ = false;      // the payer's part moved down under the SWIFT code's line
  std::int32_t wysokoscDanych_ = 0;  // the header band's height in the layout
  Decimal sumaDokumentu_;         // gross of every VAT line of the run
  int liniiVat_ = 0;              // the lines of the VAT table printed
  std::set<std::string> kodyVat_;  // the VAT codes of the positions printed
  std::uint8_t opakowania_ = 0;   // 1: the document has returnable packaging
  bool tabelaPodzielonaSprawdzona_ = false;
  bool tabelaPodzielona_ = false;
  Decimal kosztKGO_;              // waste-management total
  Decimal wagaG_, wagaDkg_, wagaKg_, wagaT_;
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
  std::int32_t licznikNazwy_ = 0;
  bool notaCeny_ = false;  // the price note printed under this position

  // Queues filled with the positions and printed after them.
  struct WagaPozycji {
    std::int32_t LP_W = 0;
    String<20> NUMER_W;
    String<40> NAZWA_W;
    Dec<15, 3> WAGA;
    String<5> JED_W;
  };
  std::vector<WagaPozycji> WQ;
  WagaPozycji biezacaWaga_;
  struct EgzemplarzPozycji {
    double idPozycji = 0;
    String<101> NAZWART;
    String<101> INDEKS;
  };
  std::vector<EgzemplarzPozycji> KOL;
  EgzemplarzPozycji biezacyEgzemplarz_;
  struct AkcyzaPozycji {
    std::int32_t LP_A = 0;
    String<21> KODCN_A;
    String<41> NAZWA_A;
    String<5> JEDNOSTKA_A;
    Dec<15, 3> ILOSC_A;
    String<20> ILOSC_STR_A;
    Dec<15, 2> WART_AKCYZY_A;
  };
  AkcyzaPozycji biezacaAkcyza_;

  // --- Values the layout's controls show.
  std::string NAGLOWEKFIRMOWY;
  String<20> KODKRESKOWY;
  String<30> GODZINA_STR;
  String<20> GODZINA;
  String<50> NAGLOWEKDOKUMENTU;
  String<100> OPISTYPU;
  String<70> D0;
  String<150> NOTAWE;
  String<100> ADRESSPRZEDAWCY;
  String<100> ADRESNABYWCY;
  String<60> TERMINPLATNOSCI;
  String<100> NUMER_RACHUNKU;
  String<200> PLATNIK_NAZWA;
  String<100> PLATNIK_ADRES;
  String<50> PLATNIK_MIASTO;
  String<20> PLATNIK_NIP;
  String<20> WALUTA_NAW;
  String<20> WALUTA_VAT;
  String<4> WALUTA;
  String<40> OPISLINII;
  std::string WYDANOG;
  std::int32_t LP = 1;
  String<120> TOWAR;
  String<20> SYMBOLPKWIU;
  String<20> ILOSC;
  String<10> JEDN;
  Dec<15, 4> CENANETTOBR;
  Dec<9, 2> NARZUT;
  Dec<15, 2> CENANETTO;
  Dec<15, 2> NETTO;
  String<3> VATSTAWKA;
  String<20> VATKWOTA;
  String<20> BRUTTO;
  String<120> LINIAOPISU;
  String<20> DOSTAWA_DATA;
  String<20> DOSTAWA_ILOSC;
  String<8> OPISCENANB;
  Dec<15, 2> CENANB;
  Dec<15, 2> SUMA_NETTO;
  Dec<15, 2> SUMA_BRUTTO;
  String<2> VAT_STAWKA;
  Dec<15, 2> VAT_NETTO, VAT_VAT, VAT_BRUTTO;
  Dec<15, 2> SUMA_VATNETTO;
  String<20> SUMA_VAT_VAT, SUMA_VATBRUTTO;
  String<51> TRESC_FZAL;
  String<41> NRDOKFIN_FZAL;
  Dec<15, 2> KWOTA_FZAL, RAZEM_FZAL;
  Dec<15, 2> SUMATOWAROW;
  String<200> SUMATOWAROWSLOWNIE;
  std::int32_t OP_LP = 0;
  String<50> OP_NAZWA;
  Dec<15, 4> OP_WYDANO, OP_PRZYJETO, OPR_WYDANO, OPR_PRZYJETO;
  Dec<15, 2> OP_CENA, OP_WARTOSC, OPR_WARTOSC;
  String<163> STRINGWGKURSU;
  String<50> DOZAPLATYSTR;
  String<200> DOZAPLATYSLOWNIE;
  Dec<15, 2> WPLATA_BIEZACA, ZALICZKI, POZOSTALO;
  String<200> POZOSTALO_SLOWNIE;
  String<50> DANEPRACOWNIKA;
  String<30> N_FAKTURA;
  std::int32_t N_DATA = 0, N_TERMIN = 0;
  Dec<15, 2> N_WARTOSC, N_POZOSTALO, SN_WARTOSC;
  String<5> N_SYM_WAL, SN_SYM_WAL;
  String<20> SPEC_ILOSC_SUMA;
  std::string DUZYTEKST;
  String<100> OPISWAGI;
  String<101> OPISAKCYZY;
  String<60> MOMENT_OPIS;
  String<3> MOMENT_KOD_VAT;
  Dec<15, 2> MOMENT_NETTO, MOMENT_VAT, MOMENT_BRUTTO;
  String<255> STOPKA;
};

}  // namespace kv
