#pragma once
// The stock level report and trade offer StanMagazynu_Rap (reports 21 and 131; layout
// KOLVA036$REPORT of module kolva036): the stock of one warehouse article by article, now or on a
// day, or as a trade offer, with the columns the variant asks for laid out at run time
// (UstawUkladStanu), category groups with their totals and the open deliveries under each article.
// docs/stock.md tells how a run goes.
//
// What the tests reach: the options of a run (OpcjeStanu, read from the loaded variant), the
// statement they give (ZapytanieStanu) and the column layout (UkladStanu) on any report layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/report.h"

namespace kv {

// The report procedure: `id` matters only in the launch context KT_AnalArtykulu (an article, whose
// warehouse is listed).
void StanMagazynu_Rap(std::uint8_t podglad, double id);

// The variant's options, one field per key (the key in upper case), with the report's defaults.
struct OpcjeStanu {
  String<20> CO_DRUKOWAC;
  std::uint8_t DRUKUJ_STAN_MAGAZYNU = 1;
  std::uint8_t POMIJAJ_STANY_ZEROWE = 0;
  std::uint8_t POMIJAJ_ART_ZABLOKOWANE = 0;
  String<20> STAN_NA_DZIEN{"Aktualny"};
  std::int32_t DATA_STANU = 0;
  String<10> WARIANT_CEN{"Netto"};
  std::uint8_t DRUKUJ_CENE_SPRZEDAZY = 0;
  std::uint8_t DRUKUJ_SYMBOL_WALUTY = 0;
  double ID_CENY = 0;
  std::uint8_t ZAPYTAJ_O_CENE = 0;
  std::uint8_t DRUJUJ_CENY_KONTRAHENTA = 0;
  double ID_KONTRAHENTA = 0;
  std::uint8_t ZAPYTAJ_O_KONTRAHENTA = 0;
  std::uint8_t DRUKUJ_CENE_PROMOCYJNA = 0;
  std::uint8_t DRUKUJ_WARTOSC_ZAKUPU_R = 0;
  std::uint8_t ROZBIJAJ_NA_DOSTAWY = 0;
  std::uint8_t DRUKUJ_WARTOSC_ZAKUPU_E = 0;
  std::uint8_t DRUKUJ_WARTOSC_SPRZEDAZY = 0;
  std::uint8_t DRUKUJ_CENY_ZAKUPU = 1;
  std::uint8_t DRUKUJ_MARZE = 0;
  std::uint8_t DRUKUJ_STAWKI_VAT = 0;
  std::uint8_t DRUKUJ_NR_KAT = 0;
  std::uint8_t DRUKUJ_NR_HANDL = 0;
  std::uint8_t DRUKUJ_PKWIU = 0;
  std::uint8_t DRUKUJ_SWWKU = 0;
  std::uint8_t DRUKUJ_PLU = 0;
  std::uint8_t DRUKUJ_KOD_KRESKOWY = 0;
  std::uint8_t GRUPUJ_KATEGORIE = 0;
  std::uint8_t JEDNOSTKI = 0;
  std::uint8_t DRUKUJ_WAGE = 0;
  std::uint8_t DRUKUJNAZWECD = 0;
  std::uint8_t DRUKUJDATEOBOWIAZYWANIA = 0;

  bool Oferta() const { return CO_DRUKOWAC.clip() == "Oferta handlowa"; }
  bool StanAktualny() const { return STAN_NA_DZIEN.clip() == "Aktualny"; }
  bool Netto() const { return WARIANT_CEN.clip() == "Netto"; }
};
// The options of the loaded variant (WARTOSCPARAMETRU), the four defaults applied: a key stored
// as '' keeps the value OpcjeStanu starts with.
OpcjeStanu CzytajOpcjeStanu();

// The 33 keys of a variant of report 21, each with its field, in the order the variant editor
// StanMagazynu_War writes them; the report reads the same keys.
struct KluczStanu {
  std::string_view klucz;
  std::variant<std::uint8_t OpcjeStanu::*, std::int32_t OpcjeStanu::*, double OpcjeStanu::*,
               String<20> OpcjeStanu::*, String<10> OpcjeStanu::*>
      pole;
};
const std::vector<KluczStanu>& KluczeStanu();

// What the statement needs besides the options.
struct KontekstZapytaniaStanu {
  double magazyn = 0;          // W
  double kontrahent = 0;       // K: KON:ID_KONTRAHENTA, 0 without a contractor
  double grupaKontrahenta = 0; // G: KON:ID_GRUPY
  bool prawoCenZakupu = false; // the right "ArtykCenOZ" in the warehouse
  std::string kontekst;        // PRL:KONTEKST
  std::string filtr;           // PRL:FILTR
  std::string filtrSql;        // PRL:FILTRSQL (its first character is dropped)
  std::string porzadek;        // PRL:ORDER
};
// The statement of the articles, column by column as the report reads them (1 name ... 22 weight
// per unit).
std::string ZapytanieStanu(const OpcjeStanu& o, const KontekstZapytaniaStanu& k);

// The column layout of the report (UstawUkladStanu's columns): the captions in NAGLOWEK2, the
// values in POZYCJA, POZYCJACD and POZYCJAD and their lines, created from control 1001 on, the
// totals moved under their columns, the rules as wide as the layout, the offer's title and hidden
// value totals, LINEPOZYCJI, and landscape above 7,500.
class UkladStanu {
 public:
  UkladStanu(report::Report& raport, const OpcjeStanu& opcje, bool prawoCenZakupu)
      : r_(raport), o_(opcje), prawo_(prawoCenZakupu) {}
  void Uloz();
  int Szerokosc() const { return xNaglowka_; }
  // The plain-text page width value: 100, 150 after the landscape switch.
  int SzerokoscTekstu() const { return szerokoscTekstu_; }
  bool Poziomo() const { return poziomo_; }

  static constexpr int kPoczatekKolumn = 365;
  static constexpr int kGranicaPionowa = 7500;

 private:
  void InicjujKolumny(int x, int gora, int wysokosc, int wysokoscLinii, std::string_view pasmoLinii,
                      std::string_view pasmoNaglowka);
  report::ControlRef DodajKolumneTekstowa(int rozmiar, std::string_view wartosc, int szerokosc, std::string_view pasmo,
                                          bool doPrawej, int czcionka, std::string_view obrazek);
  report::ControlRef DodajKolumneLiczbowa(std::string_view wartosc, int szerokosc, std::string_view pasmo,
                                          std::string_view obrazek);
  void DodajNaglowekKolumny(int szerokosc, std::string_view napis);
  report::Position Miejsce(int dx, int szerokosc) const;

  report::Report& r_;
  const OpcjeStanu& o_;
  bool prawo_;
  int xNaglowka_ = 0, goraNaglowka_ = 0, wysokoscNaglowka_ = 0;
  int xLinii_ = 0, wysokoscLinii_ = 0;
  std::string pasmoLinii_, pasmoNaglowka_;
  int numer_ = 1000;
  int szerokoscTekstu_ = 100;
  bool poziomo_ = false;
};

// The name and its continuation on one line when both together are shorter than 53 characters
// (the continuation then becomes '').
void PolaczNazwe(std::string& nazwa, std::string& nazwaCd);
// A quantity as the report writes it: a plain number with its first "." as ",".
std::string IloscTekstem(const Decimal& ilosc);

}  // namespace kv
