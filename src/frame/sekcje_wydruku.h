#pragma once
// What the document printouts print alike after their positions, and the small routines of text
// and numbers they share: the warehouse printouts (warehouse/wydruk_magazynowy.h) and the order
// printouts (orders/wydruk_zamowienia.h) stand on it.
//
//   TekstIlosci, Liczba, LinieTekstu   a quantity as text with a decimal comma, a number of a text
//                                      column, a text in the lines of a width (PODZIELLINIE)
//   SpecyfikacjaWagowa                 the weight queue WQ with its totals in g, dkg, kg and t and
//                                      the total's text ("Waga razem: 3,7 t 19,7 kg  4910 g")
//   SekcjeDokumentu                    the values the closing sections show, bound into the
//                                      printout's report once, and the sections: the quantity
//                                      summary, the weight summary, the item copy
//                                      codes, the extra fields and the long text
//
// The values belong to the run: a printout on the group-printing thread and one on the host's
// never share them. Each band goes through the printout's own DrukujPasmoSekcji, which announces it
// to the plain-text library with the options of the printout's table.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/report.h"
#include "platform/sulrun/classifiers.h"

namespace kv::wydruk {

// --- Text and numbers.

// A quantity printed as text: the number's plain text (no trailing zeros) with a decimal comma.
std::string TekstIlosci(const Decimal& ilosc);
// A decimal of a text column (0 for an empty text or one that is no number).
Decimal Liczba(std::string_view tekst);
// The pieces of `tekst` wrapped at `szerokosc` characters (PODZIELLINIE), in order; none for an
// empty text.
std::vector<std::string> LinieTekstu(std::string_view tekst, std::int32_t szerokosc);

// --- The weight summary.

struct WagaPozycji {
  std::int32_t LP_W = 0;
  String<20> NUMER_W;
  String<40> NAZWA_W;
  Dec<13, 3> WAGA;
  String<5> JED_W;
  Dec<15, 2> CENA_W;  // the collective issue's key: the net price
};

class SpecyfikacjaWagowa {
 public:
  void Wyczysc();
  // One row's weight: `jednostkaWagi` "g", "dkg", "kg" or "t" (clipped, letter case counting) adds
  // it to that total, any other unit to none. `scalaj`: an entry of the same identifier, name, unit
  // and price takes the weight instead of a new entry (the collective issue).
  void Dodaj(std::int32_t lp, std::string_view numer, std::string_view nazwa, const Decimal& waga,
             std::string_view jednostkaWagi, const Decimal& cena = Decimal(), bool scalaj = false);
  const std::vector<WagaPozycji>& Wpisy() const { return wpisy_; }
  // The total's text: `poczatek` + ("x t") + " " + ("x kg") + " " + ("x dkg") + " " + ("x g"), a
  // part only for a total above 0 (its blank stays), the totals not converted into one another.
  std::string Opis(std::string_view poczatek) const;
  Decimal g, dkg, kg, t;

 private:
  std::vector<WagaPozycji> wpisy_;
};

// --- The closing sections.

// What a band of a section is, for the printouts whose plain-text options tell them apart.
enum class PasmoSekcji {
  Zwykle,
  SamaSumaWagi,  // SPECWAGAPODSUMOWANIE when only the weight total prints
};

class SekcjeDokumentu {
 public:
  SekcjeDokumentu(const SekcjeDokumentu&) = delete;
  SekcjeDokumentu& operator=(const SekcjeDokumentu&) = delete;

 protected:
  // Binds the values below into `raport` under the names the layouts give them (LP, LP:1, DUZYTEKST,
  // KOL:INDEKS, KOL:NAZWART, WQ:..., OPISWAGI, JEDN, ILOSC2, SPEC_SUMA_ILOSCI).
  explicit SekcjeDokumentu(report::Report& raport);
  virtual ~SekcjeDokumentu() = default;

  // Prints a band of a section the printout's way.
  virtual void DrukujPasmoSekcji(std::string_view pasmo, PasmoSekcji rodzaj) = 0;
  // Before a section's title (`pasma`: the title's bands and the first entry's): a printout that
  // keeps a title with its first row starts the next page here when they would not fit.
  virtual void TytulSekcji(std::initializer_list<std::string_view> pasma) { (void)pasma; }

  // A section's statement into VAX2; a driver error is shown as a warning and the section skipped
  // (false).
  bool ZapytanieSekcji(std::string_view sql);

  // The quantity per unit of measure of `sql` (unit, quantity): rows with an empty unit are
  // skipped; before the first other one `przedNaglowkiem` runs and SPECILOSCNAGLOWEK prints; each
  // row prints SPECILOSCPOZYCJE (the quantity rounded to `miejsca` places when given) and adds to
  // the total of SPECILOSCPODSUMOWANIE. A failing statement is shown and the section left out.
  void DrukujSpecyfikacjeIlosciowa(std::string_view sql, std::optional<int> miejsca = std::nullopt,
                                   const std::function<void()>& przedNaglowkiem = {});
  // The weight list (`drukujWage` 1) and the total (1 and 2) of WQ, the total's text after
  // `poczatekOpisu`.
  void DrukujSpecyfikacjeWagowa(std::uint8_t drukujWage, std::string_view poczatekOpisu);
  // The codes of the single items of each KOL entry (by the column of KOD_EGZEMPLARZA that holds
  // the position, "id_POZYCJI_dok_mag"), joined by ",  ": KODY_EGZEMPLARZOWE with the entry's
  // ordinal in LP:1, then the codes in BARDZODUZYTEKST; `tytul` runs before the first entry with
  // codes. An entry whose statement fails is shown and prints nothing; one without codes nothing.
  void DrukujKodyEgzemplarzowe(std::string_view kolumnaPozycji, const std::function<void()>& tytul);
  // The codes the statement `sql` gives (one column), clipped and joined by ",  "; nullopt when
  // the statement failed (shown as a warning).
  std::optional<std::string> KodyEgzemplarzy(std::string_view sql);
  // The object's extra fields of `tabela` ("Dokument_magazynowy", by its key column), and the band
  // POLADODATKOWE printed with those the selection chooses when it has any.
  void WczytajPolaDodatkowe(std::string_view tabela, std::string_view kolumna, double id);
  void DrukujPolaDodatkowe(std::string_view wybor);
  // The long text in BARDZODUZYTEKST (the delivery address, copy codes, lists).
  void DrukujDuzyTekst(std::string tekst);
  // A printed position in the queue KOL of the copy codes.
  void DodajEgzemplarz(double idPozycji, std::string_view nazwa, std::string_view indeks);

  // --- What the common bands show.
  struct Egzemplarz {
    double idPozycji = 0;
    String<100> NAZWART;
    String<100> INDEKS;
  };
  std::vector<Egzemplarz> KOL;
  Egzemplarz biezacyEgzemplarz_;
  SpecyfikacjaWagowa WQ;
  WagaPozycji biezacaWaga_;
  std::string DUZYTEKST;
  std::int32_t LP = 0;      // the row counter; also LP:1, the copy code's ordinal
  String<12> JEDN;
  String<20> ILOSC2;        // the quantity text of a unit (of a position too, as ILOSC2:2)
  String<20> SPEC_SUMA_ILOSCI;
  String<100> OPISWAGI;
  sulrun::AdditionalValues polaDodatkowe_;
  std::string tabelaPolDodatkowych_;

 private:
  report::Report& raport_;
};

}  // namespace kv::wydruk
