#pragma once
// WydrukStronicowany: the members of the order printout family whose column header comes again at
// the top of every page: the named offer (report 204) and the realisation specification (207).
// On the family's shape (orders/wydruk_zamowienia.h) it adds, once for both:
//
//   page accounting  RachunekStrony (orders/rachunek_strony.h): the report area's height taken at
//                    the header step, FIRMA and NAGLOWEK_DOKUMENTU counted with their text's lines,
//                    every row of the position step placed through it; a page counted full closes
//                    with PODSUMOWANIE_STRONY and the next starts with POZYCJE_ZAMOWIENIA_HEADER
//   header step      the title, the contractor, its address and number, the layout (copies, the
//                    page header hidden on the tractor feed, PESEL, logo, the bold column, the
//                    columns, the captions, the product line of the page header, "Ceny podano w"),
//                    the delivery address in the layout's font, LINEPOZYCJI, the job's title when
//                    the layout has none
//   position step    the name with the article's continuation (dropped only with another
//                    individual name), its first line in the position's row, the order's totals
//                    taken without reading the order again, the further rows, the copy-code entry
//                    (its index: the text of the last further row), "  Kod kreskowy " and the
//                    description rows
//
// What differs between the two members is told by the virtual pieces below.
#include <cstdint>
#include <string>
#include <string_view>

#include "orders/rachunek_strony.h"
#include "orders/wydruk_zamowienia.h"

namespace kv::zamowienia {

class WydrukStronicowany : public WydrukZamowienia {
 public:
  WydrukStronicowany(const OpisRaportu& opis, std::uint8_t podglad);

 protected:
  void UkladRaportu() override;
  void NaglowekDokumentu() override;
  void UkladNaglowka() override;
  void Pozycja() override;

  // --- What the members give.
  // The title into NAGZAMOWIENIA (and where it goes besides).
  virtual void TytulNaglowka() = 0;
  // The contractor read in the header step (the specification reads it before the view).
  virtual void KontrahentNaglowka() { CzytajKontrahenta(); }
  // The margins "OdGory" and "OdLewej" are applied.
  virtual bool ZMarginesami() const { return true; }
  // The logo only from the company's logo file, its height counted on the page.
  virtual bool LogoZPliku() const { return true; }
  // The control printed in bold for BOLD_NAZWA (1 Lp., 2 the name ...); '' none.
  virtual std::string_view KolumnaPogrubiona(std::uint8_t kolumna) const = 0;
  // The widths of the index rows and of the description rows, and the description as printed.
  virtual std::int32_t SzerokoscIndeksu() const { return szerokosc_; }
  virtual std::int32_t SzerokoscOpisu() const = 0;
  virtual std::string OpisPozycji() const;
  // The name without the article's continuation (NIEDRUKUJNAZWYCD).
  virtual bool BezNazwyCd() const { return opcje_.NIEDRUKUJNAZWYCD == 1; }
  // The name the copy-code entry takes: the position's name, or the first line printed.
  virtual std::string NazwaEgzemplarza(std::string_view nazwa, std::string_view pierwszaLinia) const {
    (void)pierwszaLinia;
    return std::string(nazwa);
  }
  // The print job's title when the layout gives none.
  virtual std::string_view TytulZadania() const = 0;
  // After the prices of a position were taken (the specification's realised quantity).
  virtual void DanePozycji() {}
  // What the member's own layout needs set at the header step.
  virtual void UkladCzlonka() {}
  // The extra fields before the positions (the offer's, counted on the page).
  virtual void PolaPrzedPozycjami() {}

  // --- The page accounting.
  // A band of the header step, its height (and `dodatkowo`) counted.
  void DrukujLiczac(std::string_view pasmo, int dodatkowo = 0);
  // A row of the position step placed through the page accounting; the position's first row with
  // the number of the position's rows and their height (`wierszyPozycji` 0: a further row).
  void DrukujWiersz(std::string_view pasmo, int wierszyPozycji = 0, int wysokoscPozycji = 0);
  // The page counted full: its closing line, the page's end, the column header again.
  void ZamknijStrone();

  RachunekStrony rachunek_;
  std::string PRODUKT;  // the product line of the page header
};

}  // namespace kv::zamowienia
