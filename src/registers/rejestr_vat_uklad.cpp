// The layout of a VAT register as the options shape it (RejestrVAT, rejestr_vat.h): the rate
// columns and the margin and own-cost column created at run time, the portrait page, the one-line
// page footer, the summary without the document columns, fast print and the plain-text captions.
//
// The layouts' labels the routines take: the caption box RAMKANAGLOWKA and the line LINIANAGLOWKA
// between its rows, the totals box RAMKARAZEM, the payment-form box RAMKAFORMY, the long lines
// LINIAPOZYCJI, LINIAFORMY and LINIARAZEM, the page footer STOPKA with LINIASTOPKI,
// GLO:WYDRUKOWANOZPROGRAMU, NAPISSTRONA, REPORTPAGENUMBER, NAPISZ and CPCSPGOFPGSTR, the print
// date DATAWYDRUKU with NAPISWYDRUKOWANO.
#include <algorithm>
#include <string>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/kelda/globals.h"
#include "registers/rejestr_vat.h"
#include "shared/run_data.h"

namespace kv::rejestry {

using kelda::GLO;

namespace {

// Shared by the created column rules and by the lines that stand in for boxes in
// TrybSzybkiRejestru.
constexpr report::Color kSzary = report::Rgb(165, 165, 165);
// The bands' heights that the created lines span.
// (A line's rows and rules are the register's own: OpisRejestru::dolPozycji, wysokoscPozycji.)
constexpr int kWysokoscNaglowka = 521, kWysokoscKontynuacji = 156, kWysokoscSum = 313;
// Places of the created texts.
constexpr int kGora = 0, kDolSum = 156, kNapisGora = 52, kNapisDol = 313, kWysokosc = 156;
constexpr int kOdstepKwoty = 52;  // amounts end this far left of the column's right edge

report::FontSpec Arial8(bool pogrubiona) {
  report::FontSpec f;
  f.family = "Arial";
  f.size = 8;
  f.weight = pogrubiona ? report::kFontBold : report::kFontNormal;
  f.charset = 238;
  return f;
}

// The rule has zero width, which is what TrybSzybkiRejestru tests to hide it. It starts at the
// band's top, so wysokosc has to cover the band for the rules of stacked bands to join.
void LiniaKolumny(const report::BandRef& pasmo, int x, int wysokosc) {
  pasmo.createLine({x, 0, 0, wysokosc}).setColor(kSzary);
}

void NapisKolumny(const report::BandRef& pasmo, const std::string& tekst, int x, int y, int szerokosc) {
  auto c = pasmo.createText(tekst, {x, y, szerokosc, kWysokosc});
  c.setFont(Arial8(false));
  c.setAlignment(report::Align::Center);
}

// The text is narrower than the column by kOdstepKwoty, which keeps right-aligned digits off the
// rule: at x 6100 with a width of 700 it is 648 wide and ends at 6748, while the rule stands at
// 6800.
void KwotaKolumny(const report::BandRef& pasmo, const std::string& nazwa, const std::string& obrazek, int x, int y,
           int szerokosc, bool pogrubiona) {
  auto c = pasmo.createString(nazwa, obrazek, {x, y, szerokosc - kOdstepKwoty, kWysokosc});
  c.setLabel(nazwa);
  c.setFont(Arial8(pogrubiona));
  c.setAlignment(report::Align::Right);
}

}  // namespace

// A rate's column holds its net amount above its VAT; margin and own cost share one further column
// after the last rate. stawki has to be filled beforehand, since its count, codes and widths
// decide what is created. The boxes are widened once, when the number of columns is known.
void RejestrVAT::UtworzKolumnyStawek() {
  const int w = opisRej_.szerokoscKolumny;
  auto naglowek = Raport.band("NAGLOWEKA"), pozycja = Raport.band("POZYCJAA"), razem = Raport.band("PODSUMOWANIEA");
  // A layout without continuation and payment-form lines (the cash-method purchase register) gets
  // no cells there.
  report::BandRef kontynuacja, formy;
  // Without these bands both references stay as constructed, yet the loop still creates cells
  // through them, so it relies on an unbound BandRef accepting those calls.
  if (opisRej_.pasmaForm) {
    kontynuacja = Raport.band("POZYCJAACD");
    formy = Raport.band("PODSUMOWANIEB");
  }
  for (int s = 0; s < stawki.Liczba(); ++s) {
    const int x = opisRej_.pierwszaKolumna + w * s;
    // The field names count from 1 while stawki counts from 0, so rate 0 prints RAP:NETTOA[1].
    const std::string k = "[" + std::to_string(s + 1) + "]";
    const std::string obrazek = ObrazekKolumny(stawki.Szerokosc(s));
    std::string napis = "Stawka " + stawki.Kod(s);
    // Text printing right-aligns the caption by padding it to the rate's width, counted in
    // characters and not bytes: "Stawka 23" has 9, so a width of 12 puts 3 spaces before it. A
    // caption already that long stays whole.
    if (Tekstowy()) {
      const auto dlugosc = static_cast<int>(utf8::Length(napis));
      if (dlugosc < stawki.Szerokosc(s)) napis = std::string(static_cast<std::size_t>(stawki.Szerokosc(s) - dlugosc), ' ') + napis;
    }
    NapisKolumny(naglowek, napis, x, kNapisGora, w);
    NapisKolumny(naglowek, "VAT " + stawki.Kod(s), x, kNapisDol, w);
    LiniaKolumny(naglowek, x + w, kWysokoscNaglowka);
    KwotaKolumny(pozycja, "RAP:NETTOA" + k, obrazek, x, kGora, w, false);
    KwotaKolumny(pozycja, "RAP:VATA" + k, obrazek, x, opisRej_.dolPozycji, w, false);
    LiniaKolumny(pozycja, x + w, opisRej_.wysokoscPozycji);
    LiniaKolumny(kontynuacja, x + w, kWysokoscKontynuacji);
    KwotaKolumny(formy, "QS_NA" + k, obrazek, x, kGora, w, true);
    KwotaKolumny(formy, "QS_VA" + k, obrazek, x, kDolSum, w, true);
    LiniaKolumny(formy, x + w, kWysokoscSum);
    KwotaKolumny(razem, "S_NETTOA" + k, obrazek, x, kGora, w, true);
    KwotaKolumny(razem, "S_VATA" + k, obrazek, x, kDolSum, w, true);
    LiniaKolumny(razem, x + w, kWysokoscSum);
  }
  int kolumn = stawki.Liczba();
  // One column serves both values, so it is added when at least one is wanted and counted once:
  // three rates and this column at a width of 700 widen the boxes by 2800.
  const bool marza = opisRej_.kolumnaMarzy && PAR.NIEDRUKUJMARZY != 1;
  const bool koszt = opisRej_.kolumnaMarzy && PAR.NIEDRUKUJKOSZTU != 1;
  if (marza || koszt) {
    KolumnaMarzy(opisRej_.pierwszaKolumna + w * kolumn);
    ++kolumn;
  }
  PoszerzRamki(w * kolumn);
}

// Margin takes the upper row and own cost the lower one; without the margin the cost moves up. The
// continuation and payment-form bands are fetched without testing pasmaForm, so kolumnaMarzy
// belongs with a layout that has them.
void RejestrVAT::KolumnaMarzy(int x) {
  const int w = opisRej_.szerokoscKolumny;
  const std::string obrazek = "@n-12_`2";
  auto naglowek = Raport.band("NAGLOWEKA"), pozycja = Raport.band("POZYCJAA"), kontynuacja = Raport.band("POZYCJAACD"),
       formy = Raport.band("PODSUMOWANIEB"), razem = Raport.band("PODSUMOWANIEA");
  const bool marza = PAR.NIEDRUKUJMARZY != 1;
  if (marza) {
    NapisKolumny(naglowek, "Marża [ % ]", x, kNapisGora, w);
    KwotaKolumny(pozycja, "RAP:MARZA", obrazek, x, kGora, w, false);
    LiniaKolumny(pozycja, x + w, opisRej_.wysokoscPozycji);
    LiniaKolumny(kontynuacja, x + w, kWysokoscKontynuacji);
    KwotaKolumny(formy, "QS_M", obrazek, x, kGora, w, true);
    KwotaKolumny(razem, "S_MARZA", obrazek, x, kGora, w, true);
  }
  if (PAR.NIEDRUKUJKOSZTU == 1) return;
  kosztUtworzony_ = true;
  // The same cell serves two meanings: with MARZAZAMIASTKOSZTU at 1 the 2013 register overwrites
  // RAP.KOSZTNETTO with the margin amount, so the caption has to change with it.
  NapisKolumny(naglowek, PAR.MARZAZAMIASTKOSZTU == 1 ? "Marża kwot." : "Koszt włas.", x, marza ? kNapisDol : kNapisGora, w);
  KwotaKolumny(pozycja, "RAP:KOSZTNETTO", obrazek, x, marza ? opisRej_.dolPozycji : kGora, w, false);
  KwotaKolumny(formy, "QS_K", obrazek, x, marza ? kDolSum : kGora, w, true);
  KwotaKolumny(razem, "S_KOSZTNETTO", obrazek, x, marza ? kDolSum : kGora, w, true);
  // With the margin printed, its branch has already drawn the item and continuation rules at this
  // x.
  if (!marza) {
    LiniaKolumny(naglowek, x + w, kWysokoscNaglowka);
    LiniaKolumny(pozycja, x + w, opisRej_.wysokoscPozycji);
    LiniaKolumny(kontynuacja, x + w, kWysokoscKontynuacji);
  }
}

// Left edges stay and right edges move by o. The amount is added to the present width, so a second
// call would widen everything again.
void RejestrVAT::PoszerzRamki(int o) {
  if (o == 0) return;
  for (std::string_view etykieta : {"LINIANAGLOWKA", "RAMKANAGLOWKA", "RAMKARAZEM", "RAMKAFORMY", "LINIAPOZYCJI",
                                    "LINIAFORMY", "LINIARAZEM"}) {
    if (!opisRej_.pasmaForm && (etykieta == "RAMKAFORMY" || etykieta == "LINIAFORMY")) continue;
    auto c = Raport.control(etykieta);
    c.setWidth(c.width() + o);
  }
}

// Narrows the page by przesunieciePionowe: the first group of controls moves left by it, the
// second keeps its left edge and shrinks. The sales registers call BezMarginesuGornego earlier, so
// in text printing the top is already 0 here and the footer lands at 10500.
void RejestrVAT::UkladPionowy() {
  const int kPrzesuniecie = opisRej_.przesunieciePionowe;
  const int lewy = Raport.left(), gora = Raport.top();
  Raport.setLandscape(false);
  Raport.setWidth(Raport.width() - kPrzesuniecie);
  Raport.setHeight(10500);
  for (auto etykieta : {"DATAWYDRUKU", "NAPISWYDRUKOWANO", "NAPISSTRONA", "REPORTPAGENUMBER", "NAPISZ", "CPCSPGOFPGSTR"}) {
    auto c = Raport.control(etykieta);
    c.setX(c.x() - kPrzesuniecie);
  }
  for (auto etykieta : {"OPISWARTOSC", "LINIASTOPKI", "GLO:WYDRUKOWANOZPROGRAMU", "LINIATYTULU"}) {
    auto c = Raport.control(etykieta);
    c.setWidth(c.width() - kPrzesuniecie);
  }
  // The footer comes last because it is placed by the page width and height set above.
  auto stopka = Raport.band("STOPKA");
  stopka.setX(lewy);
  stopka.setWidth(Raport.width());
  stopka.setY(gora + Raport.height());
}

void RejestrVAT::StopkaJednowierszowa() {
  auto stopka = Raport.band("STOPKA");
  stopka.setHeight(177);
  for (const auto& c : stopka.controls()) c.setY(c.kind() == report::ControlKind::Line ? 0 : 15);
  const bool traktor = report::CurrentPrinter().paperBin == 8;
  const bool bezGrafiki = GLO.DRUKUJTEKSTOWO == 1 && SZYBKIZGRAFIKA.get() == 0;
  // Either condition alone is enough. Text printing with SZYBKIZGRAFIKA on keeps these controls
  // here, unless the paper bin is 8.
  if (traktor || bezGrafiki)
    for (auto etykieta : {"LINIASTOPKI", "GLO:WYDRUKOWANOZPROGRAMU", "NAPISSTRONA", "REPORTPAGENUMBER", "NAPISZ",
                          "CPCSPGOFPGSTR"})
      Raport.control(etykieta).hide();
}

void RejestrVAT::UkryjFormePlatnosci(std::string_view napis) {
  if (PAR.DRUKUJFORMEPLATNOSCI == 1) return;
  Raport.control("RAP:FORMA_PLATNOSCI").hide();
  if (Tekstowy()) Napis(napis, "     ");
  else Raport.control(napis).hide();
}

void RejestrVAT::PrzesunPodsumowania() {
  if (PAR.FORMYPLATNOSCI <= 1) return;
  for (auto pasmo : {"NAGLOWEKA", "PODSUMOWANIEA", "PODSUMOWANIEB"}) {
    auto b = Raport.band(pasmo);
    b.setX(b.x() - 1500);
  }
}

void RejestrVAT::UkladPodsumowania() {
  if (PAR.FORMYPLATNOSCI <= 1) return;
  for (auto etykieta : {"NAPISLP", "NAPISNUMER", "NAPISDATY", "NAPISLP2", "LINIAN1", "LINIAN2"})
    Raport.control(etykieta).hide();
  Napis("NAPISNAZWY", "XXXXXXXXXX");
  Napis("NAPISADRES", "XXXXXXXXXX");
  // The boxes and the long lines of the summary bands, which would otherwise run on left of them.
  for (auto etykieta : {"LINIANAGLOWKA", "RAMKANAGLOWKA", "RAMKARAZEM", "RAMKAFORMY", "LINIAFORMY", "LINIARAZEM"}) {
    auto c = Raport.control(etykieta);
    // The right edge is taken before setX changes c.x(), and it stays put: a box at 100 with a
    // width of 6000 ends at 6100 and becomes 4537 wide. Where PrzesunPodsumowania has moved the
    // band 1500 left, the new left edge appears at 63 from the band's old place.
    const int prawa = c.x() + c.width();
    c.setX(1563);
    c.setWidth(prawa - 1563);
  }
}

void RejestrVAT::BezMarginesuGornego() {
  if (GLO.DRUKUJTEKSTOWO != 1) return;
  const int gora = Raport.top();
  Raport.setHeight(Raport.height() - gora);
  auto stopka = Raport.band("STOPKA");
  stopka.setY(stopka.y() - gora);
  Raport.setTop(0);
}

// Has to follow UtworzKolumnyStawek and PoszerzRamki: cells created later would keep Arial, and
// the lines replacing the boxes copy the size a box has at this moment.
void RejestrVAT::TrybSzybkiRejestru() {
  if (GLO.DRUKUJTEKSTOWO != 1) return;
  for (const auto& c : Raport.controls()) {
    report::FontSpec f = c.font();
    f.size = f.size == 14 ? 14 : 6;
    f.family = "Courier new";
    f.weight = report::kFontNormal;
    f.charset = 238;
    c.setFont(f);
    if (c.kind() == report::ControlKind::Line) {
      if (c.width() == 0) c.hide();
    } else if (c.kind() == report::ControlKind::Box) {
      if (!c.hidden()) {
        const auto pasmo = c.band();
        pasmo.createLine({c.x(), c.y(), c.width(), 0}).setColor(kSzary);
        // The caption and totals boxes keep their bottom edge too; other visible boxes are reduced
        // to the top one.
        const std::string etykieta = c.label();
        if (etykieta == "RAMKANAGLOWKA" || etykieta == "RAMKARAZEM")
          pasmo.createLine({c.x(), c.y() + c.height(), c.width(), 0}).setColor(kSzary);
      }
      c.hide();
    }
  }
  // The walk hides lines only at zero width, so the footer's line needs its own call.
  Raport.control("LINIASTOPKI").hide();
}

void RejestrVAT::Napis(std::string_view etykieta, std::string_view tekst) { Raport.control(etykieta).setText(tekst); }

}  // namespace kv::rejestry
