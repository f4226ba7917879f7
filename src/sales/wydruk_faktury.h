#pragma once
// What the VAT invoice (FakturaVAT_Rap) and the corrective invoice (FakturaKorygujacaVAT_Rap)
// print alike, on layouts whose shared controls have the same labels: the report opening (margins,
// the gap between seller and buyer, the swap of the two, fast and plain-text modes), the columns of
// the table of positions hidden and moved, the parties with their tax ids, the payer, the SWIFT
// line, the currency question, the copy captions, the name of a position in lines, and the closing
// sections (excise, item instances, signatures, order numbers, free lines); with the special
// invoices the quantity text, the weight specification and the tax-point rows.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/report_frame.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "sales/napisy_kopii.h"
#include "sales/wspolne_sprzedazy.h"

namespace kv {

// The symbol column of a layout's positions: `ukryte` hidden with it, `poszerzane` wider by the
// width of the column's caption `napis` (once: the name takes the column's place and no more).
struct KolumnaSymbolu {
  std::vector<std::string> ukryte;
  std::string napis;
  std::vector<std::string> poszerzane;
};

class WydrukFaktury : public RamaRaportu {
 public:
  WydrukFaktury(const OpisRaportu& opis, std::uint8_t podglad, double id);

 protected:
  // The further copies with their own captions, from the pages of the first.
  bool PoWydrukuStron() override;

  // The layout when the report opens: the printer's copies of each page, then the printout's own.
  void UkladRaportu() override;
  virtual void UstawUkladFaktury() = 0;

  // --- The one document: the company, and the view of the trade document, filtered by the
  // subclass's `UstawWidok` on its bound id.
  void PrzygotujDane() override;
  std::int32_t LiczbaRekordow() override { return 1; }
  bool OtworzWidok() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;
  kelda::View widok_{"DOKUMENT_HANDLOWY_RAP"};

  // --- The run.
  [[noreturn]] void Ostrzezenie(std::string_view tekst);  // a warning; the run ends cancelled
  // The copy captions of the run (the first one in D0) and the printer's copies of each page, the
  // hour of printing and the footer's program line.
  // `szerokosc` and `staleZKopiami`: the printout's caption width and how it treats the fixed
  // caption (napisy_kopii.h).
  void PrzygotujNapisy(std::int32_t napisKopiaOrg, std::int32_t drukujGodzine, std::size_t szerokosc = 50,
                       bool staleZKopiami = false);
  // Prints a band, announced to the plain-text library with its four flags; a row of the positions'
  // table that starts a new page repeats the table's caption above it.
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
  void Ukryj(std::initializer_list<std::string_view> kontrolki);
  void Pokaz(std::initializer_list<std::string_view> kontrolki);
  void Napis(std::string_view kontrolka, std::string_view tekst);
  void Przesun(std::initializer_list<std::string_view> kontrolki, std::int32_t w);
  void Poszerz(std::initializer_list<std::string_view> kontrolki, std::int32_t w);
  // The report's place on the page: in fast mode the height and the page footer less twice the top
  // and the top 0; the title lines centred; the margins in millimetres (the top one the variant's
  // when it has one, else the layout's); the buyer's part right of the gap (not with the swap);
  // `stopka` the page footer's band.
  void UstawMarginesy(std::string_view stopka, std::int32_t centrujNumer, std::int32_t marginesBoczny,
                      std::int32_t odstep, std::int32_t zamiana);
  // The page footer's controls, hidden in fast mode without graphics.
  void StopkaTrybuSzybkiego();
  // Fast mode: small plain fonts, lines instead of boxes, no vertical lines; the symbol cell moves
  // and widens by `poszerzenieSymbolu` unless the symbol is SWW/KU.
  void TrybSzybki(std::int32_t drukujPKW_SWW, std::int32_t poszerzenieSymbolu);
  // The seller's and the buyer's parts swap places.
  void ZamienSprzedawceZNabywca();
  // Names of more than three lines: both name boxes grow by the lines of the longer one.
  void RamkiNazw();
  // The symbol column hidden (the name column takes its width); the discount and
  // price-before-discount columns hidden (the columns left of them move right); the moves of a
  // group of columns by `w`.
  std::int32_t UkryjKolumneSymbolu();
  // The same on another layout (KolumnaSymbolu).
  std::int32_t UkryjKolumneSymbolu(const KolumnaSymbolu& k);
  std::int32_t UkryjKolumnyRabatu();
  void PrzesunKolumny(int ktore, std::int32_t w);

  // --- The header.
  // The seller with its address and tax id, the buyer (as PobierzDaneKontrahenta left it) with its
  // NIP, REGON or PESEL; `sygnatura` the document type's ("FUE": EU tax ids).
  void Strony(const std::string& sygnatura);
  // The payer part: removed when there is none (`bezPlatnika`), else the payer's name, address and
  // tax id, the captions of buyer and payer, with the contractors' numbers under DrukujIdKlienta
  // (`nrKlienta` the words before the buyer's id).
  void Platnik(bool bezPlatnika, std::int32_t zamienNapisPlatnik, std::int32_t drukujIdKlienta,
               const std::string& sygnatura, std::string_view nrKlienta);
  // The SWIFT code's own line under the account number: the payer's part moves down by it and the
  // header band grows by it.
  void WierszSwift(std::string_view etykietaSwift, bool bezPlatnika);
  // "W jakiej walucie drukować dokument?": true for the base currency; a question nobody answers
  // ends the run cancelled.
  bool WBazowejWalucie(const std::string& symbol);

  // --- The positions.
  // A text in lines of the name's width (PODZIELLINIE).
  std::vector<std::string> LinieNazwy(const std::string& tekst) const;
  // A position's name in its lines (the first in TOWAR), glued to its index and second name with
  // `sklejajNazInd` 1 (the index is then emptied); the position joins the queue of item instances.
  std::vector<std::string> NazwaPozycji(const std::string& nazwa, std::string& indeks, const std::string& nazwa2,
                                        double idPozycji, std::int32_t sklejajNazInd, std::int32_t nieDrukujNazwyCD);

  // --- After the positions.
  // A free line in the band ZAMOWIENIA; `styl` its font style for this line, `pustych` the empty
  // lines before it in plain text.
  void LiniaWolna(const std::string& tekst, int styl = 400, int pustych = 1);
  // A section's query that failed with a driver error: the error is shown and the section skipped.
  bool ZapytanieSekcji(std::string_view zapytanie);
  // The excise summary of the document (`naglowek` replaces the caption when not empty).
  void Akcyza(double idDokumentu, const std::string& naglowek);
  // The item-instance codes of the positions in KOL under the caption `tytul` in font style `styl`;
  // false when a query failed. A failed query stops the section there, or with `dalejPoBledzie`
  // leaves that position without codes and goes on with the next.
  bool KodyEgzemplarzowe(std::int32_t drukujIKat, const std::string& tytul, int styl, bool dalejPoBledzie = false);
  // The signatures: the receiver's and the issuer's parts, each hidden by its option.
  // The captions of the table's symbol column ("SWW/KU", "Kod CN") and of the index line under the
  // name.
  void NaglowkiKolumn(std::int32_t drukujPKW_SWW, std::int32_t drukujIKat, std::string_view napisSymbolu = "PKWIU_STR");
  // The issuer's name under the signatures (DANEPRACOWNIKA) with `drukujPracownika` 1.
  void DanePracownika(std::int32_t drukujPracownika);
  void Podpisy(std::int32_t bezPodpisow, std::int32_t drukujPracownika);
  // The numbers of the orders behind the positions of every document of the chain of `idDokumentu`:
  // the customer's (1), the own (2), both (3); `zaliczki` the order lines of advances.
  void NumeryZamowien(std::int32_t drukujSpecZamKli, bool zaliczki, double idDokumentu);
  // The open receivables the statement just run reads (number, issue date, gross, what remains, due
  // date and, when it has a sixth column, the currency): NAGLOWEKNALEZNOSCI before the first (after
  // an empty line with `pustaLinia`), POZYCJANALEZNOSCI for each, then PODSUMOWANIENALEZNOSCI with
  // what remains, one per currency ("PLN" when the statement names none).
  void ListaNaleznosci(bool pustaLinia);
  // The quantity per unit of measure of `zapytanie` (unit, quantity; a row without a unit left
  // out): an empty line and SPECILOSCNAGLOWEK before the first, SPECILOSCPOZYCJE for each and
  // SPECILOSCPODSUMOWANIE with their total. A driver error is shown and the section left out.
  void SpecyfikacjaIlosciowa(const std::string& zapytanie);
  // "Słownie:" and the amount in words.
  static std::string Slownie(const Decimal& kwota, const std::string& waluta);

  // --- The sections the VAT invoice and the special invoices share (sekcje_faktury.cpp).
  // The quantity of a row as it prints (4 decimals at most, a decimal comma): a text of 8 characters
  // or more in size 6, a little below the unit's line; a shorter one (and any in plain text) in size
  // 8 on it (`rozmiarSredni`: 6 and 7 characters in size 7, as the VAT invoice prints them).
  void IloscPozycji(const Decimal& ilosc, bool rozmiarSredni = false);
  // A line under a position and its font weight.
  struct LiniaPodPozycja {
    std::string tekst;
    int waga = 400;
  };
  // KolumnaBold 1: the Lp column in bold; 2: the name and the lines under it.
  void PogrubienieKolumn(std::int32_t kolumnaBold);
  // The first lines under a position: the further lines of its name (`linieNazwy` from NazwaPozycji)
  // and of its second name (with `drugaNazwa`) in the name's weight, then with `drukujIKat` not 0
  // the index ("  " and the index), bold with KolumnaBold 3 for the catalogue or trade index and 4
  // for the bar code.
  std::vector<LiniaPodPozycja> LiniePodNazwa(const std::vector<std::string>& linieNazwy, const std::string& nazwa2,
                                             bool drugaNazwa, const std::string& indeks, std::int32_t kolumnaBold,
                                             std::int32_t drukujIKat);
  // A position's description in lines of the name's width: the full one of its record (`idPozycji`
  // above 0; a record that cannot be read keeps `opis`), its line breaks made blanks.
  std::vector<std::string> LinieOpisuPozycji(double idPozycji, std::string opis);
  // POZYCJE and the lines under it in SEKCJAIKAT, kept on one page under the table's caption;
  // `poPierwszejLinii` runs after the first line. The name's weight stays for the next position
  // with KolumnaBold 2, the others' does not.
  void DrukujPozycjeZLiniami(const std::vector<LiniaPodPozycja>& linie, std::int32_t kolumnaBold,
                             const std::function<void()>& poPierwszejLinii = nullptr);
  // A position's row of the weight specification: the quantity times the unit weight times the unit
  // factor, 3 decimals (a factor of 0 or no article: weight 0), added to the total of its unit when
  // that is "g", "dkg", "kg" or "t" (another unit has a row and no total).
  void DodajWage(std::int32_t lp, const std::string& indeks, const std::string& nazwa, const std::string& jednostka,
                 const Decimal& ilosc, const Decimal& wagaJednostki, const Decimal& przelicznik);
  // The weight specification (`drukujWage` 1: the rows under SPECWAGANAGLOWEK) and "Waga razem: "
  // with the totals above 0 (`drukujWage` 1 and 2).
  void SpecyfikacjaWagowa(std::int32_t drukujWage);
  // "Wg kursu EUR z banku NBP" ("ECB" for the rate source -1).
  static std::string OpisKursuBanku(std::string_view waluta, std::int32_t zrodloKursu);
  // The same with the rate to 6 places and its day: "Wg kursu EUR z banku NBP 4,088200 z dnia 30.12.2012".
  static std::string LiniaKursu(std::string_view waluta, std::int32_t zrodloKursu, const Decimal& kurs,
                                std::int32_t dataKursu);
  // The rows of the tax-point specification from the result of VN_Func_PodajMomentyFaktury just run
  // (date, rate date, rate, currency, code, net, VAT, gross, and the three in the currency): the date
  // with " wg kursu " and the rate to 4 places " z dnia " its date for a foreign currency, the
  // amounts in PLN or in the currency by `nettoWZlotych` and `vatWZlotych` (the gross follows the
  // net when `bruttoZNetto`, else the VAT); one SPECMOMENTPOZYCJE each.
  void WierszeMomentow(kelda::ResultFile& vax, bool nettoWZlotych, bool vatWZlotych, bool bruttoZNetto);

  // --- State of the run.
  NapisyKopii napisy_;
  std::int32_t kopieRaportu_ = 1;
  std::int32_t iloscKopii_ = 1;
  std::int32_t szerokoscNazwy_ = 26;
  bool wierszeTabeli_ = false;    // printing the rows of the positions' table
  bool wierszSwift_ = false;      // the payer's part moved down under the SWIFT code's line
  std::int32_t wysokoscBox1_ = 0, wysokoscBox1_2_ = 0;  // the name boxes' heights in the layout
  std::int32_t wysokoscDanych_ = 0;  // the header band's height in the layout

  // The positions whose item-instance codes print after them.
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
  // The weight rows filled with the positions and printed after them, and the totals by unit.
  struct WagaPozycji {
    std::int32_t LP_W = 0;
    String<20> NUMER_W;
    String<40> NAZWA_W;
    Dec<15, 3> WAGA;
    String<5> JED_W;
  };
  std::vector<WagaPozycji> WQ;
  WagaPozycji biezacaWaga_;
  Decimal wagaG_, wagaDkg_, wagaKg_, wagaT_;

  // --- Values of the controls both layouts have.
  std::string NAGLOWEKFIRMOWY;
  String<20> KODKRESKOWY;
  String<30> GODZINA_STR;
  String<20> GODZINA;
  String<100> NAGLOWEKDOKUMENTU;
  String<100> OPISTYPU;
  String<70> D0;
  String<150> NOTAWE;
  String<100> ADRESSPRZEDAWCY;
  String<100> ADRESNABYWCY;
  String<60> TERMINPLATNOSCI;
  String<200> PLATNIK_NAZWA;
  String<100> PLATNIK_ADRES;
  String<50> PLATNIK_MIASTO;
  String<20> PLATNIK_NIP;
  String<20> WALUTA_NAW;
  String<20> WALUTA_VAT;
  String<40> OPISLINII;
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
  String<2> VAT_STAWKA;
  Dec<15, 2> VAT_NETTO, VAT_VAT, VAT_BRUTTO;
  Dec<15, 2> SUMA_VATNETTO;
  String<20> SUMA_VAT_VAT, SUMA_VATBRUTTO;
  String<51> TRESC_FZAL;
  String<41> NRDOKFIN_FZAL;
  Dec<15, 2> KWOTA_FZAL, RAZEM_FZAL;
  String<50> DOZAPLATYSTR;
  String<200> DOZAPLATYSLOWNIE;
  String<50> DANEPRACOWNIKA;
  std::string DUZYTEKST;
  String<101> OPISAKCYZY;
  String<255> STOPKA;
  String<30> N_FAKTURA;
  std::int32_t N_DATA = 0, N_TERMIN = 0;
  Dec<15, 2> N_WARTOSC, N_POZOSTALO, SN_WARTOSC;
  String<5> N_SYM_WAL, SN_SYM_WAL;
  String<20> SPEC_ILOSC_SUMA;
  String<100> OPISWAGI;
  String<60> MOMENT_OPIS;
  String<3> MOMENT_KOD_VAT;
  Dec<15, 2> MOMENT_NETTO, MOMENT_VAT, MOMENT_BRUTTO;
};

}  // namespace kv
