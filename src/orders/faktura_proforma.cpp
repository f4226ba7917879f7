/*
 * Prints one order as a pro forma invoice or, when FAKTURA is 2, as a confirmation of the client's
 * order. The free functions build the lines' statement, count a line's amounts, choose the company
 * account and give the bands' plain-text options; the report class calls them from the steps of
 * its base class. The account is read first, then the header and the lines print from the single
 * record, and the footer adds the totals. The header must come before the lines, because it
 * settles the currency suffix of the price columns, the column layout and the first line number.
 */
#include "orders/faktura_proforma.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "orders/wydruk_zamowienia.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/words.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"

namespace kv::zamowienia {

using namespace kelda;
using wydruk::LinieTekstu;
using wydruk::Liczba;
using wydruk::TekstIlosci;

namespace {

std::string Id(double id) { return RealToText(id); }

constexpr OpisRaportu kOpis{"FakturaPROForma_Rap", "kolva094", "P1$REPORT", "P1$PROGRESSWINDOW", "ZAMOWIENIE_V",
                            25, /*tekstowy*/ true, /*trybCichy*/ true};

// The bands the lines' columns are moved in, and the columns' places (kolva094's head comment).
const std::vector<std::string_view> kPasmaLinii = {"NAGLOWEKPOZYCJI", "POZYCJE"};
// A control belongs to a range by its left edge, with the start included and the end excluded. One
// at 3800 is therefore a discount column and not the unit. The symbol column is 550 wide and the
// two discount columns 960 together.
constexpr int kSymbolOd = 2400, kSymbolDo = 2950, kJednostkaDo = 3800, kRabatOd = 3800, kRabatDo = 4760;

// One line of the lines' statement.
struct Linia {
  // Here nazwa is the name on the order, possibly the individual one, and nazwaArtykulu the
  // article's own; DrukujLinie compares the two. The index is the one chosen by the INDEKS option.
  std::string nazwa, symbol, jednostka, vat, indeks, nazwa2, nazwaArtykulu;
  Decimal ilosc, cenaNetto, narzut, cenaBrutto, cenaZRabatem, cenaZRabatemBrutto;
  double id = 0;
};

}  // namespace

// The position id ends every order, so lines with equal names or indexes keep the sequence in
// which they were added.
std::string PorzadekLiniiProFormy(std::uint8_t sortowanie, bool indywidualne) {
  switch (sortowanie) {
    case 2:
      return indywidualne ? "pz.nazwa_indywidualna asc,pz.id_pozycji_zamowienia asc" : "pz.nazwa asc,pz.id_pozycji_zamowienia asc";
    case 3:
      return indywidualne ? "pz.INDEKS_INDYWIDUALNY asc,pz.id_pozycji_zamowienia asc"
                          : "pz.INDEKS_KATALOGOWY asc,pz.id_pozycji_zamowienia asc";
    case 4: return "pz.INDEKS_HANDLOWY asc,pz.id_pozycji_zamowienia asc";
    // 1, and a variant saved without "Sortowanie" (0) or with a value out of range: as added,
    // never an empty order that fails the statement.
    default: return "pz.id_pozycji_zamowienia asc";
  }
}

// Linie reads the 14 columns by number, so a change in their order or count must be made in both
// places. The inner join returns only positions whose article exists in ARTYKUL.
std::string ZapytanieLiniiProFormy(bool indywidualne, std::uint8_t symbol, std::uint8_t indeks, std::string_view sufiks,
                                   double idZamowienia, std::uint8_t sortowanie) {
  const std::string s(sufiks);
  // A column is chosen even when INDEKS is 0 and no index prints under the line, because the index
  // also goes to the copy-code list.
  const std::string kolumnaIndeksu =
      indeks == 1 ? (indywidualne ? "pz.indeks_indywidualny" : "pz.indeks_katalogowy") : "pz.indeks_handlowy";
  // The suffix is joined to the four price columns only: "_wal" turns CENA_NETTO into
  // CENA_NETTO_wal, while the quantity and NARZUT keep their names. The symbol comes from SWWKU
  // for 2 as well, though its column is then hidden.
  return "select " + std::string(indywidualne ? "pz.nazwa_indywidualna" : "pz.nazwa") + "," +
         (symbol == 0 ? "a.PKWIU" : "a.SWWKU") + ", pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO" + s +
         ", pz.NARZUT, pz.CENA_BRUTTO" + s + "," + "pz.CENA_Z_RABATEM" + s + ",pz.VAT,pz.id_pozycji_zamowienia, " +
         kolumnaIndeksu + ",a.NAZWA2,a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO" + s + " from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a " +
         " where a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.ID_ZAMOWIENIA=" + Id(idZamowienia) + " order by " +
         PorzadekLiniiProFormy(sortowanie, indywidualne);
}

// The side the prices are agreed in is rounded first and the other is derived from it; VAT is the
// difference, so net plus VAT equals gross to the grosz. From net, 3 × 10.33 gives 30.99; at a
// rate of 23% the gross is 38.12 and the VAT 7.13.
WartosciLinii ObliczLinie(bool odNetto, const Decimal& ilosc, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                          std::string_view kodVat) {
  WartosciLinii w;
  if (odNetto) {
    w.netto = (ilosc * cenaNetto).rounded(2);
    w.brutto = sulrun::OBLICZBRUTTO(w.netto, kodVat).rounded(2);
  } else {
    w.brutto = (ilosc * cenaBrutto).rounded(2);
    w.netto = sulrun::OBLICZNETTO(w.brutto, kodVat).rounded(2);
  }
  w.vat = w.brutto - w.netto;
  return w;
}

// The first usable account wins: the order's own, the warehouse's, the bank account setting, then
// the default. With "0" on the order, 0 for the warehouse and 7 for the bank account, the result
// is 7 whatever the default is.
double RachunekProFormy(std::string_view naZamowieniu, double kontoMagazynu, double kontoBankowe, double domyslne) {
  const double wlasne = static_cast<double>(Liczba(naZamowieniu).toInt());
  if (wlasne > 0) return wlasne;
  if (kontoMagazynu > 0) return kontoMagazynu;
  if (kontoBankowe != 0) return kontoBankowe;
  return domyslne;
}

PasmoTekstoweProFormy OpcjeTekstoweProFormy(std::string_view pasmo, bool poLiniach) {
  struct Wpis {
    std::string_view pasmo;
    int przedLiniami;  // -1 both, 0 before the lines only, 1 after only
    PasmoTekstoweProFormy opcje;
  };
  static const Wpis kTabela[] = {
      {"FIRMA", -1, {100, {1, 1, 0, 0}}},
      {"BARDZODUZYTEKST", 0, {100, {1, 1, 0, 0}}},  // the delivery address
      {"POLADODATKOWE", 0, {100, {1, 1, 0, 0}}},
      {"NAGLOWEKFIRMY", -1, {140, {0, 1, 0, 0}}},
      {"NAGLOWEKPOZYCJI", -1, {100, {1, 0, 1, 0}}},
      {"POZYCJE", -1, {100, {0, 0, 1, 0}}},
      {"SEKCJAIKAT", -1, {100, {0, 0, 1, 0}}},
      {"PODSUMOWANIE", -1, {100, {0, 0, 1, 0}}},
      {"PODSUMOWANIEBRUTTO", -1, {100, {0, 0, 1, 0}}},
      {"PODSUMOWANIEVAT", -1, {100, {0, 0, 1, 0}}},
      {"DOZAPLATY", -1, {100, {1, 0, 0, 0}}},
      {"POLADODATKOWE", 1, {100, {1, 0, 0, 0}}},
      {"ZAMOWIENIA", -1, {100, {1, 0, 0, 0}}},
      {"KODY_EGZEMPLARZOWE", -1, {100, {1, 0, 0, 0}}},
      {"BARDZODUZYTEKST", 1, {100, {1, 0, 0, 0}}},  // the copy codes
      {"UWAGI", -1, {140, {3, 0, 0, 0}}},
      {"PODPISY", -1, {140, {3, 0, 0, 0}}},
  };
  // The first matching row wins. POLADODATKOWE and BARDZODUZYTEKST print on both sides of the
  // lines, so each has two rows: before the lines POLADODATKOWE gets the flags 1,1,0,0, after them
  // 1,0,0,0. A band that is not in the table gets default options.
  for (const Wpis& w : kTabela)
    if (w.pasmo == pasmo && (w.przedLiniami < 0 || w.przedLiniami == (poLiniach ? 1 : 0))) return w.opcje;
  return {};
}

// The formatted number is trimmed on both sides, so exactly one blank separates it from the
// caption and from the currency.
std::string DoZaplaty(const Decimal& brutto, std::string_view waluta) {
  const std::string kwota(utf8::Clip(sulrun::Trimmed(FormatPicture(Value(brutto.rounded(2)), "@n-16_`2"))));
  return "DO ZAPŁATY: " + kwota + " " + std::string(waluta);
}

namespace {

// One object serves one run: poLiniach_ and sufiks_ are set along the way and not put back.
class FakturaProForma : public WydrukZamowienia {
 public:
  // The layout's controls are tied here to fields that are still empty. A band shows what its
  // fields hold when it prints, so each later step fills them before calling DrukujPasmo.
  explicit FakturaProForma(std::uint8_t podglad) : WydrukZamowienia(kOpis, podglad) {
    auto& r = Raport;
    r.bind("NAGFAKTURY", NAGZAMOWIENIA);
    r.bind("ADRESSPRZEDAWCY", ADRESSPRZEDAWCY);
    r.bind("ADRESNABYWCY", ADRESNABYWCY);
    r.bind("ADRFIR:MIEJSCOWOSC", MIEJSCOWOSC_FIRMY);
    r.bind("KON:MIEJSCOWOSC", MIEJSCOWOSC_NABYWCY);
    r.bind("FIR_NIP", FIR_NIP);
    // The company and bank values are read through functions from the shared record buffers,
    // clipped at the moment they are needed. Those buffers must still hold the right records while
    // bands print.
    r.bind("FIR:NAZWA_PELNA", [] { return Value(FIR.NAZWA_PELNA.clip()); });
    r.bind("BAN:NAZWA", [] { return Value(BAN.NAZWA.clip()); });
    r.bind("BAN:SWIFT", [] { return Value(BAN.SWIFT.clip()); });
    r.bind("LOC:RACHUNEK_FIRMY", RACHUNEKFIRMY_);
    r.bind("SPOSOBZAPLATY", SPOSOBZAPLATY);
    r.bind("TERMINPLATNOSCI", TERMINPLATNOSCI);
    r.bind("ZAMOWIL", ZAMOWIL);
    r.bind("S_WAL", S_WAL);
    r.bind("TOWAR", TOWAR);
    r.bind("SYMBOLPKWIU", SYMBOLPKWIU);
    r.bind("ILOSC", ILOSC);
    r.bind("CENANETTOBR", CENANETTOBR);
    r.bind("NARZUT", NARZUT_LINII);
    r.bind("CENANETTO", CENANETTO);
    r.bind("NETTO", NETTO);
    r.bind("VATSTAWKA", VATSTAWKA);
    r.bind("VATKWOTA", VATKWOTA);
    r.bind("BRUTTO", BRUTTO);
    r.bind("INDEKSKATALOGOWY", INDEKSKATALOGOWY);
    r.bind("SUMA_VATNETTO", SUMA_VATNETTO);
    r.bind("SUMA_VAT_VAT", SUMA_VAT_VAT);
    r.bind("SUMA_VATBRUTTO", SUMA_VATBRUTTO);
    r.bind("DOZAPLATYSTR", DOZAPLATYSTR);
    r.bind("BRUTTOSLOWNIE", BRUTTOSLOWNIE);
    r.bind("PUSTE_LP", PUSTE_LP);
    r.bind("PUSTE_LOPIS", PUSTE_LOPIS);
    r.bind("PUSTE_PKWIU", PUSTE_PKWIU);
    r.bind("PUSTE_WAL", PUSTE_WAL);
    r.bind("PUSTE_ST", PUSTE_ST);
  }

 protected:
  // The width in characters follows the columns that Kolumny removes: 25 with all columns, 35
  // without either the symbol or the discount, 45 without both. Change the two methods together,
  // or the wrapped names will no longer fit their column.
  std::int32_t SzerokoscNazwy() const override {
    std::int32_t s = opcje_.SYMBOL == 2 ? 35 : 25;
    if (opcje_.UKRYJKOLUMNERABATU == 1) s += 10;
    return s;
  }

  std::string Tytul() const override {
    // A confirmation quotes the client's own order number and falls back on the number of the
    // order here when the client gave none. The choice between "Dokument" and "Faktura" does not
    // affect it.
    if (opcje_.FAKTURA == 2) {
      const std::string klienta = ZAMV.NR_ZAMOWIENIA_KLIENTA.clip();
      return "Potwierdzenie zamówienia klienta nr " + (klienta.empty() ? ZAMV.NUMER.clip() : klienta);
    }
    return std::string(opcje_.DRUKUJDOKZAMIASTFAKT == 1 ? "Dokument" : "Faktura") + " PRO Forma wg zam. nr " +
           std::string(utf8::Clip(NUMER_ZAM));
  }

  OpcjeTekstowe OpcjePasma(std::string_view pasmo) const override {
    // The plain-text library takes the empty lines before (the first flag) and the table row (the
    // third); the second and fourth flags have no meaning in it.
    const PasmoTekstoweProFormy p = OpcjeTekstoweProFormy(pasmo, poLiniach_);
    return {p.wartosc, p.flagi[0], p.flagi[2]};
  }

  // The three extra tables open after those of the base class and close before them.
  void OtworzPliki() override {
    WydrukZamowienia::OtworzPliki();
    for (auto* f : {&Access<RACHUNEK_FIRMY>(), &Access<BANKI>(), &Access<ADRESY_FIRMY>()}) f->Open();
  }
  void ZamknijPliki() override {
    for (auto* f : {&Access<RACHUNEK_FIRMY>(), &Access<BANKI>(), &Access<ADRESY_FIRMY>()}) f->Close();
    WydrukZamowienia::ZamknijPliki();
  }

  std::int32_t LiczbaRekordow() override { return idZamowienia_ == 0 ? 0 : 1; }

  void PrzygotujDane() override {
    WydrukZamowienia::PrzygotujDane();
    // The account is read before any band prints. Without an order there is no record to take it
    // from, so the step is skipped.
    if (idZamowienia_ != 0) RachunekFirmy();
  }

  bool UstawWidok() override {
    // The order itself drives the run: one record, none for a number of no order here.
    widok_.emplace("ZAMOWIENIE_V");
    widok_->SetOrder(ZAMOWIENIE_V_IDMAGAZYNU_NUMER);
    // The number is matched within the current warehouse, so the same number used in another
    // warehouse is not taken.
    widok_->SetFilter("ZAMV:ID_MAGAZYNU = GLO:ID_MAGAZYNU AND (ZAMV:NUMER=NUMER_ZAM)");
    return true;
  }

  void PrzetworzRekord() override {
    // Only the first record prints the document; a further one that passed the filter would be
    // ignored.
    if (naglowek_) return;
    naglowek_ = true;
    NaglowekDokumentu();
    Linie();
  }

  void UsunTla() override {
    for (auto k : {"BOX1", "BOX1:2", "BOX1:4", "BOX5", "BOX11:6:1"}) Raport.control(k).setFill(report::kNoColor);
  }

  void NaglowekDokumentu() override {
    UstawTytul();
    UkladNaglowka();
    Strony();
    // Must precede both the bands and the lines: it sets the currency symbol and the suffix with
    // which Linie builds its statement.
    Waluta();
    DrukujPasmo("FIRMA");
    DrukujPasmo("NAGLOWEKFIRMY");
    MiejsceDostawy(false);
    KOL.clear();
    PolaDodatkowePrzedPozycjami();
    if (TrybTekstowyRaportu()) {
      // The leading blanks move these captions to the right, over their columns in the text
      // printout.
      for (auto [k, t] : {std::pair{"SYMBOL_STR", "        Symbol"}, {"ILOSC_STR", "    Ilość"},
                          {"WARTOSC_STR", "    Wartość"}, {"KWOTA_STR", "     Kwota"}, {"WARTOSCB_STR", "    Wartość"}})
        Raport.control(k).setText(t);
    }
    DrukujPasmo("NAGLOWEKPOZYCJI");
    // DrukujLinie raises the number only after a line has printed, so the first line shows 1.
    LP = 1;
  }

  void UkladNaglowka() override {
    // A copy count of 0 or less still prints one copy.
    Raport.setCopies(static_cast<int>(GLO.ILOSCKOPII > 0 ? GLO.ILOSCKOPII : 1));
    Marginesy();
    UstawLogoFirmy();
    KodKreskowyZamowienia();
    Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
    // The employee is shown only when the option asks for it and the order names one.
    Raport.control("SPORZADZIL").setHidden(!(opcje_.DRUKUJPRACOWNIKA == 1 && ZAMV.ID_PRACOWNIKA > 0));
    // The values 1 to 3 select the number, the name or the symbol; others leave the columns plain.
    // With 2, DrukujLinie also prints the continuation rows of the name in bold.
    if (opcje_.BOLD_NAZWA >= 1 && opcje_.BOLD_NAZWA <= 3)
      Pogrub(opcje_.BOLD_NAZWA == 1 ? "LP" : opcje_.BOLD_NAZWA == 2 ? "TOWAR" : "SYMBOLPKWIU");
    if (opcje_.SYMBOL == 1) Raport.control("PKWIU_STR").setText("SWW/KU");
    Raport.control("KOPIA_STR").hide();
    // A confirmation shows the completion date in place of the caption about issuing the invoice.
    if (opcje_.FAKTURA == 2) {
      Raport.control("TERMIN_STR").setHidden(false);
      Raport.control("ZAMV:DATA_REALIZACJI").setHidden(false);
      Raport.control("DOWYSTAWIENIA_STR").hide();
    }
    if (opcje_.DRUKUJDOKZAMIASTFAKT == 1) Raport.control("DOWYSTAWIENIA_STR").setText("do wystawienia dokumentu");
    // The payment form and term with a payment form only.
    if (!ZAMV.FORMA_PLATNOSCI.clip().empty()) {
      if (opcje_.DRUKUJSPOSOBZAPLATY == 1) SPOSOBZAPLATY = "Sposób zapłaty: " + ZAMV.FORMA_PLATNOSCI.clip();
      if (opcje_.DRUKUJTERMINPLATNOSCI == 1) TERMINPLATNOSCI = TerminPlatnosci();
    }
    if (!ZAMV.OSOBA_KONTAKTOWA.clip().empty()) ZAMOWIL = "Zamówił: " + ZAMV.OSOBA_KONTAKTOWA.clip();
    if (opcje_.UWAGI == 0) Raport.control("ZAMV:UWAGI").hide();
    std::string nabywca = "Nabywca";
    if (opcje_.IDKLIENTA == 1) nabywca += " (nr klienta " + Id(ZAMV.ID_KONTRAHENTA) + ")";
    if (opcje_.DRUKUJNRZAMKLIENTA == 1) nabywca += " (nr zam. klienta " + ZAMV.NR_ZAMOWIENIA_KLIENTA.clip() + ")";
    Raport.control("NABYWCA_STR").setText(nabywca);
    if (opcje_.KONTOSWIFT == 1) {
      Raport.control("SWIFT_STR").setHidden(false);
      Raport.control("BAN:SWIFT").setHidden(false);
    }
    // These captions must agree with DrukujLinie, which puts gross prices in the same columns for
    // this price kind.
    if (ZAMV.RODZAJ_CEN.clip() == "Brutto") {
      Raport.control("CENANETTO_STR").setText("Cena brutto");
      Raport.control("CENAJEDNNETTO_STR").setText("brutto");
    }
    Kolumny();
  }

  // Removes the unwanted columns and gives their room to the name, in the heading and in the lines
  // alike, so that the two stay aligned.
  void Kolumny() override {
    auto wPasmach = [this](int od, int do_, const std::function<void(report::ControlRef)>& f) {
      for (auto p : kPasmaLinii)
        for (auto c : Raport.band(p).controls())
          if (c.x() >= od && c.x() < do_) f(c);
    };
    auto poszerz = [this](std::initializer_list<const char*> kontrolki, int o) {
      for (auto k : kontrolki) {
        auto c = Raport.control(k);
        c.setWidth(c.width() + o);
      }
    };
    zwolnione_ = 0;
    if (opcje_.UKRYJKOLUMNERABATU == 1) {
      zwolnione_ = kRabatDo - kRabatOd;  // "Narzut" and "Cena netto"
      // Hiding has to come before the move below. Moved by 960, the unit controls land between
      // 3800 and 4760, and hiding that range afterwards would remove them too.
      wPasmach(kRabatOd, kRabatDo, [](report::ControlRef c) { c.hide(); });
      // The symbol goes from 2400 to 3360 and the unit follows it, which leaves one free strip
      // beside the name for widening it.
      wPasmach(kSymbolOd, kJednostkaDo, [this](report::ControlRef c) { c.setX(c.x() + zwolnione_); });
      poszerz({"NAZWA_STR", "PUSTE_LOPIS", "TOWAR"}, zwolnione_);
    } else if (TrybTekstowyRaportu()) {
      Raport.control("NARZUT_STR").setText(" Narzut");
    }
    if (opcje_.SYMBOL == 2) {
      // The symbol column where it stands now (moved right with the discount columns gone).
      const int od = kSymbolOd + zwolnione_;
      zwolnione_ = kSymbolDo - kSymbolOd;
      wPasmach(od, od + zwolnione_, [](report::ControlRef c) { c.hide(); });
      poszerz({"NAZWA_STR", "PUSTE_LOPIS", "PUSTE_LOPIS:2", "TOWAR", "INDEKSKATALOGOWY"}, zwolnione_);
    }
  }

  // The seller, the buyer and their tax lines.
  void Strony() {
    ADRESSPRZEDAWCY = PODAJADRESFIRMY(ZAMV.DATA);
    CzytajKontrahenta();
    ADRESNABYWCY = KON.ULICA_LOKAL.clip();
    MIEJSCOWOSC_NABYWCY = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
    // An address without a post office uses the town's name in its place.
    const std::string poczta = ADRFIR.POCZTA.clip().empty() ? ADRFIR.MIEJSCOWOSC.clip() : ADRFIR.POCZTA.clip();
    // When the seller's address line is empty, the street and the house number are added after the
    // town, so they are still printed.
    MIEJSCOWOSC_FIRMY = ADRFIR.KOD_POCZTOWY.clip() + " " + poczta +
                        (ADRESSPRZEDAWCY.clip().empty() ? " " + ADRFIR.ULICA.clip() + " " + ADRFIR.NR_DOMU.clip()
                                                        : std::string());
    // The EU form of the tax number needs both a foreign-currency order and an EU contractor, and
    // the same test decides the seller's number. A buyer who is no VAT payer is identified by
    // PESEL regardless of it.
    const bool ue = ZAMV.WALUTOWE == 1 && KON.KONTRAHENTUE == 1;
    if (KON.PLATNIK_VAT == 0) NIP = "PESEL:" + KON.PESEL.clip();
    else if (ue) NIP = "VAT UE: " + sulrun::NIPUE(KON.NIP.clip(), KON.SYM_KRAJU.clip(), 1);
    else NIP = "NIP: " + sulrun::NIPUE(KON.NIP.clip(), KON.SYM_KRAJU.clip(), 0);
    FIR_NIP = ue ? "VAT UE: " + sulrun::NIPUE(FIR.NIP.clip(), ADRFIR.SYM_KRAJU.clip(), 1)
                 : "NIP: " + sulrun::NIPUE(FIR.NIP.clip(), ADRFIR.SYM_KRAJU.clip(), 0);
    NAZWA_KONTRAHENTA = KON.NAZWA_PELNA.clip();
  }

  // The company account and its bank; one that names no account or bank prints them empty.
  void RachunekFirmy() {
    const double konto = RachunekProFormy(ZAMV.ID_RACHUNKU_FIRMY.clip(), GLO.ID_KONTA_MAGAZYNU, GLO.ID_KONTA_BANKOWEGO,
                                          FIR.ID_RACHUNKU_DOM);
    // The key goes into the record before the fetch, which looks the account up by it.
    RACHFIR.ID_RACHUNKU = konto;
    // An account of 0 is not looked up at all. Clearing both buffers on failure keeps the data of
    // a previously read account or bank off the printout.
    if (konto == 0 || Access<RACHUNEK_FIRMY>().Fetch(PK_RACHUNEK_FIRMY) != 0) {
      Access<RACHUNEK_FIRMY>().Clear();
      Access<BANKI>().Clear();
    } else {
      BAN.ID_BANKU = RACHFIR.ID_BANKU;
      if (Access<BANKI>().Fetch(PK_BANKI) != 0) Access<BANKI>().Clear();
    }
    // An empty account number is not passed on for formatting, so the field stays empty.
    RACHUNEKFIRMY_ = RACHFIR.NUMER_RACHUNKU.clip().empty()
                         ? std::string()
                         : PodajRachunekBankowy(RACHFIR.NUMER_RACHUNKU.clip(), RACHFIR.LK.clip(), 0, 1,
                                                static_cast<std::int32_t>(ZAMV.ID_KONTRAHENTA),
                                                static_cast<std::int32_t>(RACHFIR.ID_RACHUNKU));
    if (!RACHFIR.SYMBOL.clip().empty())
      RACHUNEKFIRMY_ = RACHFIR.SYMBOL.clip() + " " + std::string(utf8::Clip(RACHUNEKFIRMY_));
  }

  void Waluta() {
    // In the base currency sufiks_ and S_WAL keep their empty start values, so the prices come
    // from the columns without a suffix. tekstWaluty_ is set in both cases because the amount due
    // names its currency either way.
    if (WalutaObca()) {
      sufiks_ = "_wal";
      S_WAL = waluta_;
      tekstWaluty_ = waluta_;
    } else {
      // The base currency by its symbol; the złoty as "zł".
      tekstWaluty_ = walutaBazowa_ == "PLN" ? std::string("zł") : walutaBazowa_;
    }
  }

  void Linie() {
    auto& plik = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL(ZapytanieLiniiProFormy(indywidualne_, opcje_.SYMBOL, opcje_.INDEKS, sufiks_, idZamowienia_,
                                           opcje_.SORTOWANIE));
    if (ERRORCODE() != 0) {
      // The error text is taken before the statement is closed, so that closing cannot replace it.
      const std::string blad = TekstOstatniegoBledu();
      sulrun::CLOSESQL();
      PrzerwijBledem("Wystąpił błąd podczas przygotownia raportu!|Proszę spróbować ponownie wykonać ten raport." +
                     (blad.empty() ? std::string() : "|" + blad));
    }
    // The rows are taken whole first: the amounts' VAT rates and the positions' reads use the
    // database while the lines print.
    std::vector<Linia> linie;
    while (plik.Next() == 0) {
      // A column missing from the result is read as an empty text, which spares the conversions
      // below a null pointer.
      auto tekst = [&plik](int n) {
        const auto* p = plik.Field(n);
        return p ? p->clip() : std::string();
      };
      Linia l;
      l.nazwa = tekst(1);
      l.symbol = tekst(2);
      l.ilosc = Liczba(tekst(3)).rounded(4);
      l.jednostka = tekst(4);
      l.cenaNetto = Liczba(tekst(5));
      l.narzut = Liczba(tekst(6));
      l.cenaBrutto = Liczba(tekst(7));
      l.cenaZRabatem = Liczba(tekst(8));
      l.vat = tekst(9);
      l.id = Liczba(tekst(10)).toDouble();
      l.indeks = tekst(11);
      l.nazwa2 = tekst(12);
      l.nazwaArtykulu = tekst(13);
      l.cenaZRabatemBrutto = Liczba(tekst(14));
      linie.push_back(std::move(l));
    }
    sulrun::CLOSESQL();
    for (const Linia& l : linie) DrukujLinie(l);
  }

  void DrukujLinie(const Linia& l) {
    const bool odNetto = ZAMV.RODZAJ_CEN.clip() == "Netto";
    // The discounted prices are counted, not the list prices. Both are passed, and the price kind
    // decides which one multiplies the quantity.
    const WartosciLinii w = ObliczLinie(odNetto, l.ilosc, l.cenaZRabatem, l.cenaZRabatemBrutto, l.vat);
    NETTO = w.netto;
    BRUTTO = w.brutto;
    VATKWOTA = w.vat;
    const bool cenyBrutto = ZAMV.RODZAJ_CEN.clip() == "Brutto";
    // The first price column shows the price before the discount or markup and the second the one
    // after it, both net or both gross according to the order.
    CENANETTOBR = cenyBrutto ? l.cenaBrutto : l.cenaNetto;
    CENANETTO = cenyBrutto ? l.cenaZRabatemBrutto : l.cenaZRabatem;
    NARZUT_LINII = l.narzut;
    VATSTAWKA = l.vat;
    JEDN = l.jednostka;
    // The all-zero symbol stands for no classification and prints as blank.
    SYMBOLPKWIU = l.symbol == "00.00.00-00.00" ? std::string() : l.symbol;
    ILOSC = TekstIlosci(l.ilosc);

    // The article's second name is added only when the order uses the article's own name; a name
    // changed on the order or an individual one stands alone. With NIEDRUKUJNAZWYCD set, the
    // comparison is made with an empty text, so a named position gets no second name.
    const std::string artykul = opcje_.NIEDRUKUJNAZWYCD == 1 ? std::string() : l.nazwaArtykulu;
    const std::string nazwa(utf8::Clip(artykul == l.nazwa ? l.nazwa + " " + l.nazwa2 : l.nazwa));
    // Only the first piece fits in the main row. The others print below it through SEKCJAIKAT,
    // after the amounts.
    const auto czesci = LinieTekstu(nazwa, szerokosc_);
    TOWAR = czesci.empty() ? std::string() : czesci.front();

    // A long quantity text in a smaller font, a little lower, so that it keeps to its column.
    if (!TrybTekstowyRaportu()) {
      auto ilosc = Raport.control("ILOSC");
      report::FontSpec f = ilosc.font();
      // A text of 8 characters is printed in size 6 and 15 units lower, one of 7 in size 8. Both
      // settings are made for every line, since the control keeps what the previous line gave it.
      const bool dluga = utf8::Length(utf8::Clip(ILOSC.str())) >= 8;
      f.size = dluga ? 6 : 8;
      ilosc.setFont(f);
      ilosc.setY(Raport.control("JEDN").y() + (dluga ? 15 : 0));
    }
    // The position is noted for the copy codes of the footer with its full name and index,
    // whatever the line itself shows.
    DodajEgzemplarz(l.id, l.nazwa, l.indeks);
    DrukujPasmo("POZYCJE");

    auto wiersz = Raport.control("INDEKSKATALOGOWY");
    // The usual font is kept because name pieces, index and description share this one control.
    // Each row starts from it, so bold does not pass to the next row, and it is put back after the
    // index.
    const report::FontSpec zwykla = wiersz.font();
    auto drukuj = [&](const std::string& t, bool pogrubiony) {
      INDEKSKATALOGOWY = t;
      report::FontSpec f = zwykla;
      if (pogrubiony) f.weight = report::kFontBold;
      wiersz.setFont(f);
      DrukujPasmo("SEKCJAIKAT");
    };
    // Starts at 1, as piece 0 has already printed in the main row.
    for (std::size_t i = 1; i < czesci.size(); ++i) drukuj(czesci[i], opcje_.BOLD_NAZWA == 2);
    if (opcje_.INDEKS != 0)
      for (const auto& t : LinieTekstu(l.indeks, 30)) drukuj(t, opcje_.BOLD_INDEKS == 1);
    wiersz.setFont(zwykla);

    // The position's record for its description (read by key only when the description prints).
    if (opcje_.OPIS_POZYCJI == 1) {
      POZZV.ID_ZAMOWIENIA = idZamowienia_;
      POZZV.ID_POZYCJI_ZAMOWIENIA = l.id;
      // A failed read clears the record; otherwise the description of the previous position could
      // print under this one.
      if (Access<POZYCJA_ZAMOWIENIA_V>().Fetch(POZYCJA_V_ID) != 0) Access<POZYCJA_ZAMOWIENIA_V>().Clear();
    }
    if (opcje_.OPIS_POZYCJI == 1 && !POZZV.OPIS.clip().empty()) {
      // In the graphic form the row reaches as far as the name column while the description prints.
      const int szerokosc = wiersz.width();
      // The row is only ever widened: a name column narrower than the row leaves its width alone.
      // The former width returns after the description, so the index rows of the next line are not
      // affected.
      if (!TrybTekstowyRaportu()) wiersz.setWidth(std::max(szerokosc, Raport.control("TOWAR").width()));
      for (const auto& t : LinieTekstu(POZZV.OPIS.clip(), szerokosc_)) drukuj(t, false);
      wiersz.setWidth(szerokosc);
    }
    ++LP;
  }

  void StopkaZamowienia() override {
    // Set before the first band of the footer, because from here on the bands that also print
    // above the lines take their other plain-text options.
    poLiniach_ = true;
    Sumy();
    SUMA_VATBRUTTO = SUMA_BRUTTO.value();
    // The gross total is filled in before this band, while the net and VAT totals are first needed
    // by PODSUMOWANIEVAT.
    DrukujPasmo(ZAMV.RODZAJ_CEN.clip() == "Netto" ? "PODSUMOWANIE" : "PODSUMOWANIEBRUTTO");
    SUMA_VATNETTO = SUMA_NETTO.value();
    // VAT is again the difference of the two totals, so the three printed sums always agree.
    SUMA_VAT_VAT = SUMA_VATBRUTTO.value() - SUMA_NETTO.value();
    // The figures use the printed currency text, such as "zł", while the words below receive
    // S_WAL, which is set only for a foreign currency.
    DOZAPLATYSTR = DoZaplaty(SUMA_VATBRUTTO.value(), tekstWaluty_);
    BRUTTOSLOWNIE = "Słownie:" + sulrun::SLOWNIE(SUMA_VATBRUTTO.value(), S_WAL.clip());
    if (opcje_.UKRYJPODSUMVAT == 1) {
      auto vat = Raport.control("SUMA_VAT_VAT");
      vat.hide();
      // The replacement text takes the position of the hidden VAT total, so it stands under the
      // right column.
      auto x = Raport.control("XXXXXXX_STR");
      x.setX(vat.x());
      x.setHidden(false);
    }
    DrukujPasmo("PODSUMOWANIEVAT");
    DrukujPasmo("DOZAPLATY");
    // The extra fields print here only when the option places them after the positions.
    if (opcje_.PRZEDPOPOZYCJACH == 1) DrukujPolaDodatkowe(opcje_.POLADODATKOWE.str());
    if (opcje_.DRUKUJKODYEGZ == 1) {
      // With no index to show, the name moves left into the place of the index column.
      if (opcje_.INDEKS == 0) {
        Raport.control("KOL:INDEKS").hide();
        Raport.control("KOL:NAZWART").setX(Raport.control("KOL:INDEKS").x());
      }
      DrukujKodyEgzemplarzowe("id_POZYCJI_zamowienia", [this] { DrukujPasmo("ZAMOWIENIA"); });
    }
    if (!ZAMV.UWAGI.clip().empty()) DrukujPasmo("UWAGI");
    DrukujPasmo("PODPISY");
  }

 private:
  // Tells OpcjePasma on which side of the lines a band is being printed.
  bool poLiniach_ = false;
  // The room freed by the latest column removal, in layout units. Kolumny starts it at 0 and uses
  // the first value to find where the symbol column now stands.
  int zwolnione_ = 0;
  // The suffix is either empty or "_wal", and goes straight into the statement's column names.
  std::string sufiks_, tekstWaluty_ = "zł";
  String<100> ADRESSPRZEDAWCY, ADRESNABYWCY, MIEJSCOWOSC_FIRMY, MIEJSCOWOSC_NABYWCY, RACHUNEKFIRMY_, ZAMOWIL, TOWAR,
      INDEKSKATALOGOWY;
  String<40> FIR_NIP;
  String<50> SPOSOBZAPLATY, DOZAPLATYSTR;
  String<60> TERMINPLATNOSCI;
  String<200> BRUTTOSLOWNIE;
  String<3> S_WAL;
  String<15> SYMBOLPKWIU;
  String<12> ILOSC;
  String<2> VATSTAWKA;
  // The PUSTE_ fields hold blanks to their full length, 30 for PUSTE_LOPIS, so that they show
  // empty cells of a set width.
  String<3> PUSTE_LP{"   "};
  String<30> PUSTE_LOPIS{std::string(30, ' ')};
  String<8> PUSTE_PKWIU{"        "};
  String<6> PUSTE_WAL{"      "};
  String<2> PUSTE_ST{"  "};
  Dec<15, 2> CENANETTOBR, CENANETTO, NETTO, VATKWOTA, BRUTTO, SUMA_VATNETTO, SUMA_VAT_VAT, SUMA_VATBRUTTO;
  Dec<9, 2> NARZUT_LINII;
};

}  // namespace

}  // namespace kv::zamowienia

namespace kv {

// The report object lives until Uruchom returns, so the fields bound to the layout stay valid for
// the whole run.
void FakturaPROForma_Rap(std::uint8_t podglad) { zamowienia::FakturaProForma(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(FakturaPROForma_Rap);

}  // namespace kv
