// The column layout of the stock level report: every column but "L p." is created when the report
// opens, from the options, so that the page holds exactly the columns the variant asks for.
#include <string>

#include "stock/stanmagazynu_rap.h"

namespace kv {

namespace {

using report::Position;

// Pictures: text N; number N (14 wide, blanks between thousands, two decimals after a comma);
// number S the same with a leading minus; number M 8 wide like S.
constexpr std::string_view kLiczbaN = "@n14_`2";
constexpr std::string_view kLiczbaS = "@n-14_`2";
constexpr std::string_view kLiczbaM = "@n-8_`2";
// Gives a text picture of n characters, so Tekst(30) is "@s30".
std::string Tekst(int n) { return "@s" + std::to_string(n); }

}  // namespace

// Call this before a column is added: the other methods take their place, line height and bands
// from what is set here. Header and lines start at the same x and later move by the same widths,
// which keeps captions above their values.
void UkladStanu::InicjujKolumny(int x, int gora, int wysokosc, int wysokoscLinii, std::string_view pasmoLinii,
                                std::string_view pasmoNaglowka) {
  xNaglowka_ = x;
  xLinii_ = x;
  goraNaglowka_ = gora;
  wysokoscNaglowka_ = wysokosc;
  wysokoscLinii_ = wysokoscLinii;
  pasmoLinii_ = pasmoLinii;
  pasmoNaglowka_ = pasmoNaglowka;
}

// Places a cell at the current left edge without moving it, so cells for the same column can be
// put in several bands one after another. DodajNaglowekKolumny() then closes the column and moves
// on. The cell keeps 50 free on both sides: a 1200 wide column at x holds a control from x + 50,
// 1100 wide.
report::ControlRef UkladStanu::DodajKolumneTekstowa(int rozmiar, std::string_view wartosc, int szerokosc,
                                                    std::string_view pasmo, bool doPrawej, int czcionka,
                                                    std::string_view obrazek) {
  (void)rozmiar;  // the picture holds the value's size
  auto c = r_.band(pasmo).createString(wartosc, obrazek, Position{xLinii_ + 50, 0, szerokosc - 100, wysokoscLinii_},
                                       ++numer_);
  if (doPrawej) c.setAlignment(report::Align::Right);
  report::FontSpec f = c.font();
  // A size of 0 keeps the size the new control came with.
  if (czcionka > 0) f.size = czcionka;
  // The width itself marks the name column: in Uloz() the name, its second line and the delivery
  // description are 2800 wide and nothing else is. Change that width there and here together, or
  // those cells lose their font.
  if (szerokosc == 2800) {
    f.family = "Courier New";
    f.charset = 238;
  }
  c.setFont(f);
  return c;
}

// Like the text cell it leaves the left edge where it is, but it keeps free space on the left
// only: in a 900 wide column the control is 850 wide and ends at the column's right border.
report::ControlRef UkladStanu::DodajKolumneLiczbowa(std::string_view wartosc, int szerokosc, std::string_view pasmo,
                                                    std::string_view obrazek) {
  auto c = r_.band(pasmo).createString(wartosc, obrazek, Position{xLinii_ + 50, 0, szerokosc - 50, wysokoscLinii_},
                                       ++numer_);
  c.setAlignment(report::Align::Right);
  return c;
}

// Closes a column: draws its right border, writes the caption, brings the matching totals under it
// and moves both left edges by the width. Call it once per column, after all its cells; a cell
// added later would land in the next column.
void UkladStanu::DodajNaglowekKolumny(int szerokosc, std::string_view napis) {
  r_.band(pasmoNaglowka_).createLine(Position{xNaglowka_ + szerokosc, goraNaglowka_, 0, wysokoscNaglowka_}, ++numer_);
  if (!napis.empty()) {
    auto c = r_.band(pasmoNaglowka_)
                 .createText(napis, Position{xNaglowka_ + 50, goraNaglowka_ + 50, szerokosc - 100, 156}, ++numer_);
    c.setAlignment(report::Align::Center);
    report::FontSpec f = c.font();
    f.weight = report::kFontBold;
    c.setFont(f);
  }
  // Moves a total of the layout under this column and shows it. It uses the left edge of the
  // column being closed, so it has to run before the edges move on.
  auto pokaz = [&](std::string_view suma) {
    auto c = r_.control(suma);
    c.setX(xNaglowka_ + 50);
    c.setWidth(szerokosc - 100);
    c.unhide();
  };
  // The caption is the key that finds the totals. A caption reworded in Uloz() but not here would
  // leave its totals unmoved and not unhidden.
  if (napis == "Stan") pokaz("SK_ILOSCTXT"), pokaz("S_ILOSCTXT");
  if (napis == "Rzecz.war.zak.") pokaz("SK_WARTOSCZAKUPUR"), pokaz("S_WARTOSCZAKUPUR");
  if (napis == "Kart.wart.zak.") pokaz("SK_WARTOSCZAKUPUE"), pokaz("S_WARTOSCZAKUPUE");
  if (napis == "Wart.sprzed.") pokaz("SK_WARTOSCSPRZEDAZY"), pokaz("S_WARTOSCSPRZEDAZY");
  // The same border goes into the optional bands too, so the vertical rules run on through second
  // names and deliveries.
  const Position linia{xLinii_ + szerokosc, 0, 0, wysokoscLinii_};
  r_.band(pasmoLinii_).createLine(linia, ++numer_);
  if (o_.DRUKUJNAZWECD == 1) r_.band("POZYCJACD").createLine(linia, ++numer_);
  if (o_.ROZBIJAJ_NA_DOSTAWY == 1) r_.band("POZYCJAD").createLine(linia, ++numer_);
  xNaglowka_ += szerokosc;
  xLinii_ += szerokosc;
}

// Builds the columns from left to right in the order of the calls, then fits the rest of the
// layout to the width reached. The options count as on only when they equal 1.
void UkladStanu::Uloz() {
  const bool dostawy = o_.ROZBIJAJ_NA_DOSTAWY == 1;
  const bool cd = o_.DRUKUJNAZWECD == 1;
  InicjujKolumny(kPoczatekKolumn, 0, 260, 156, "POZYCJA", "NAGLOWEK2");

  // A column of text with blanks under it in the delivery line.
  auto tekstowa = [&](std::uint8_t warunek, std::string_view napis, int szerokosc, std::string_view wartosc, int n,
                      int czcionka) {
    if (warunek != 1) return;
    DodajKolumneTekstowa(n, wartosc, szerokosc, "POZYCJA", false, czcionka, Tekst(n));
    if (dostawy) DodajKolumneTekstowa(1, "PUSTE", szerokosc, "POZYCJAD", false, czcionka, Tekst(1));
    DodajNaglowekKolumny(szerokosc, napis);
  };

  tekstowa(o_.DRUKUJ_NR_KAT, "Nr katalogowy", 1200, "NR_KAT", 30, 7);
  tekstowa(o_.DRUKUJ_NR_HANDL, "Nr handlowy", 1200, "NR_HANDL", 30, 7);

  // The name has no option, and neither has the unit below, so the narrowest layout is these two:
  // 2800 + 469 = 3269 past kPoczatekKolumn.
  DodajKolumneTekstowa(100, "NAZWA", 2800, "POZYCJA", false, 0, Tekst(100));
  if (cd) DodajKolumneTekstowa(100, "NAZWACD", 2800, "POZYCJACD", false, 0, Tekst(100));
  if (dostawy) DodajKolumneTekstowa(100, "D_OPIS", 2800, "POZYCJAD", false, 0, Tekst(100));
  DodajNaglowekKolumny(2800, cd ? "Nazwa artykułu / nazwa cd." : "Nazwa artykułu");

  tekstowa(o_.DRUKUJ_PKWIU, "PKWiU", 900, "PKWIU", 20, 6);
  tekstowa(o_.DRUKUJ_SWWKU, "SWW/KU", 900, "SWWKU", 20, 6);
  tekstowa(o_.DRUKUJ_PLU, "PLU", 900, "PLU", 20, 6);
  tekstowa(o_.DRUKUJ_KOD_KRESKOWY, "Kod kreskowy", 900, "KOD_KRESKOWY", 20, 6);

  if (o_.DRUKUJ_STAN_MAGAZYNU == 1) {
    DodajKolumneTekstowa(15, "STANTXT", 833, "POZYCJA", true, 0, Tekst(15));
    if (dostawy) DodajKolumneTekstowa(15, "D_ILOSCTXT", 833, "POZYCJAD", true, 0, Tekst(15));
    DodajNaglowekKolumny(833, "Stan");
  }
  DodajKolumneTekstowa(15, "JM", 469, "POZYCJA", false, 0, Tekst(15));
  if (dostawy) DodajKolumneTekstowa(1, "PUSTE", 469, "POZYCJAD", false, 0, Tekst(1));
  DodajNaglowekKolumny(469, "j.m.");
  if (o_.DRUKUJ_WAGE == 1) {
    DodajKolumneTekstowa(10, "WAGATXT", 500, "POZYCJA", true, 0, Tekst(10));
    if (dostawy) DodajKolumneTekstowa(1, "PUSTE", 500, "POZYCJAD", true, 0, Tekst(1));
    DodajNaglowekKolumny(500, "Waga");
  }
  tekstowa(o_.DRUKUJ_STAWKI_VAT, "VAT", 300, "VAT", 5, 0);

  // Purchase prices need the option and the right. With deliveries the price differs by delivery,
  // so it stands in the delivery line and the item line stays blank; without them the item shows
  // the card price.
  if (o_.DRUKUJ_CENY_ZAKUPU == 1 && prawo_) {
    if (dostawy) {
      DodajKolumneTekstowa(8, "PUSTE", 900, "POZYCJA", false, 0, Tekst(8));
      DodajKolumneLiczbowa("D_CENA", 900, "POZYCJAD", kLiczbaN);
    } else {
      DodajKolumneLiczbowa("CENA_ZAKUPU", 900, "POZYCJA", kLiczbaN);
    }
    DodajNaglowekKolumny(900, dostawy ? "Rzecz.c.zak." : "Kart.c.zak.");
  }
  if (o_.DRUKUJ_WARTOSC_ZAKUPU_R == 1 && prawo_) {
    DodajKolumneLiczbowa("WARTOSC_ZAKUPU_R", 900, "POZYCJA", kLiczbaS);
    if (dostawy) DodajKolumneLiczbowa("D_WARTOSC", 900, "POZYCJAD", kLiczbaS);
    DodajNaglowekKolumny(900, "Rzecz.war.zak.");
  }
  if (o_.DRUKUJ_WARTOSC_ZAKUPU_E == 1 && prawo_) {
    DodajKolumneLiczbowa("WARTOSC_ZAKUPU_E", 900, "POZYCJA", kLiczbaS);
    DodajNaglowekKolumny(900, "Kart.wart.zak.");
  }
  const bool cenaSprzedazy = o_.DRUKUJ_CENE_SPRZEDAZY == 1 || o_.DRUKUJ_CENE_PROMOCYJNA == 1;
  if (cenaSprzedazy) {
    DodajKolumneLiczbowa("CENA_SPRZEDAZY", 781, "POZYCJA", kLiczbaN);
    DodajNaglowekKolumny(781, o_.DRUKUJ_CENE_PROMOCYJNA == 1 ? "Cena promoc." : "Cena sprzed.");
    // Nested in the price column, so a currency symbol does not appear without the price it
    // belongs to.
    if (o_.DRUKUJ_SYMBOL_WALUTY == 1) {
      DodajKolumneTekstowa(3, "WALUTA", 304, "POZYCJA", false, 0, Tekst(3));
      if (dostawy) DodajKolumneTekstowa(1, "PUSTE", 304, "POZYCJAD", false, 0, Tekst(1));
      DodajNaglowekKolumny(304, "Wal");
    }
  }
  if (o_.DRUKUJ_WARTOSC_SPRZEDAZY == 1) {
    DodajKolumneLiczbowa("WARTOSC_SPRZEDAZY", 900, "POZYCJA", kLiczbaN);
    DodajNaglowekKolumny(900, "Wart.sprzed.");
  }
  // A margin beside the sale price tells the card purchase price: it needs the right too.
  if (o_.DRUKUJ_MARZE == 1 && prawo_) {
    DodajKolumneLiczbowa("MARZA", 500, "POZYCJA", kLiczbaM);
    DodajNaglowekKolumny(500, "Marża");
  }
  if (o_.DRUJUJ_CENY_KONTRAHENTA == 1) {
    DodajKolumneLiczbowa("CENA_KONTRAHENTA", 781, "POZYCJA", kLiczbaN);
    DodajNaglowekKolumny(781, "Cena kontr.");
    if (o_.DRUKUJ_SYMBOL_WALUTY == 1) {
      DodajKolumneTekstowa(3, "WALUTA_KONTRAHENTA", 304, "POZYCJA", false, 0, Tekst(3));
      if (dostawy) DodajKolumneTekstowa(1, "PUSTE", 304, "POZYCJAD", false, 0, Tekst(1));
      DodajNaglowekKolumny(304, "Wal");
    }
    if (o_.DRUKUJ_MARZE == 1 && prawo_) {
      DodajKolumneLiczbowa("MARZA_KONTRAHENTA", 500, "POZYCJA", kLiczbaM);
      DodajNaglowekKolumny(500, "Marża");
    }
  }

  // The rules and boxes as wide as the layout.
  for (auto etykieta : {"LINE7", "BOX2", "BOX3", "LINE6", "BOX3:2"}) r_.control(etykieta).setWidth(xNaglowka_);

  // Has to follow the columns: closing a value column unhides its totals, and an offer must hide
  // them again. The quantity totals are not in the list and stay as the stock column left them.
  if (o_.Oferta()) {
    r_.control("STRING5").setText("Oferta handlowa");
    for (auto etykieta : {"STRING27", "SK_WARTOSCZAKUPUR", "SK_WARTOSCZAKUPUE", "SK_WARTOSCSPRZEDAZY",
                          "S_WARTOSCZAKUPUR", "S_WARTOSCZAKUPUE", "S_WARTOSCSPRZEDAZY"})
      r_.control(etykieta).hide();
  }

  auto linia = r_.control("LINEPOZYCJI");
  if (dostawy) {
    linia.setWidth(xNaglowka_);
    linia.unhide();
  } else {
    linia.hide();
  }

  // Known only now, when all columns are placed. xNaglowka_ is the right border of the last
  // column, counted from the start position: both catalogue numbers, the name and the unit reach
  // 1200 + 1200 + 2800 + 469 = 5669 past kPoczatekKolumn. Past the limit the page turns and the
  // detail bands widen with it; a width equal to the limit stays upright.
  if (xNaglowka_ > kGranicaPionowa) {
    szerokoscTekstu_ = 150;
    poziomo_ = true;
    r_.setLandscape(true);
    r_.setWidth(11000);
    r_.setHeight(7500);
    for (auto& b : r_.bands())
      if (b.kind() == report::BandKind::Detail) b.setWidth(11000);
  }
}

}  // namespace kv
