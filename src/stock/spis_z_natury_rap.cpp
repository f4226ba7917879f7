// Inwentaryzacyjny_Rap, InwentaryzacyjnyPo_Rap and SpisZNatury_Rap (reports 121, 122, 123): one
// stock-taking document position by position. The run is the count result's (122); the counting
// sheet (121) and the count list (123) are the rows of RodzajSpisu that set them apart: title,
// header query, header length, keys, what the stock columns show, blank columns, wrap widths, end
// bands and their plain-text options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/words.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "stock/spis_z_natury.h"

namespace kv {

namespace {

using namespace kelda;

// Prints a stock-taking document position by position in three layouts with one run class,
// WydrukSpisu, steered by a constant RodzajSpisu row and a few tests of druk. The options and the
// host's condition are read first, then the header, the right to the stock before and the record
// count, and these settle the filter, the layout and the amounts. PrzetworzRekord turns the
// current records into stocks, price, values and running totals and prints the bands. It then
// reads one record ahead to learn whether the closing bands are due, and CzytajWidok hands that
// result on instead of reading again.
enum class Druk { Arkusz, Wynik, Spis };

// What one printout is, beside the run they share.
struct RodzajSpisu {
  OpisRaportu opis;
  Druk druk;
  const char* tytul;          // the title line before the document's number
  bool nolock;                // the header query with "with (nolock)"
  std::size_t dlugoscNaglowka;  // of the company's header text
  // Each printout uses two of the three widths: the count list picks by whether there is an
  // identifier, the other two by whether the report runs in text mode.
  int zawijanie, zawijanieTekstowe, zawijanieBezIdentyfikatora;
  // What the stock before shows in: hidden without the right to see it, with whatever would give
  // it away (the difference, the shortages, the surpluses).
  std::vector<const char*> ukryteBezStanuPrzed;
  std::int32_t podsumowanie1, podsumowanie2;  // plain-text options of PODSUMOWANIE
  bool koniec;                                // prints KONIEC
};

// The row is static because WydrukSpisu keeps a reference to it, and so are the two below.
const RodzajSpisu& Arkusz() {
  static const RodzajSpisu r{
      {"Inwentaryzacyjny_Rap", "kolva083", "P1$REPORT", "P1$PROGRESSWINDOW", "REM_ARTYKUL_V", 25, true, true},
      Druk::Arkusz, "Wydruk inwentaryzacyjny nr ", false, 4999, 24, 30, 24,
      {"REMAV:STAN", "TEMP_WARTOSC_PRZED", "RAP:WARTOSCMAGAZYNU"}, 0, 1, true};
  return r;
}
// More is hidden here than the stock before itself: a stock after of 12 with a difference of 2
// would tell that it was 10.
const RodzajSpisu& Wynik() {
  static const RodzajSpisu r{
      {"InwentaryzacyjnyPo_Rap", "kolva083", "P13$REPORT", "P13$PROGRESSWINDOW", "REM_ARTYKUL_V", 25, true, true},
      Druk::Wynik, "Raport inwentaryzacyjny nr ", true, 499, 24, 30, 24,
      {"REMAV:STAN", "TEMP_STAN_ROZNICA", "TEMP_WARTOSC_PRZED", "RAP:WARTOSCMAGAZYNU_PRZED",
       "RAP:WARTOSCMAGAZYNU_ROZNICA", "RAP:NIEDOBORY", "RAP:NADWYZKI"},
      0, 1, true};
  return r;
}
// L_STAN and the values hold the stock before unless StanPrzedPo is 1, and in that case
// StanPrzedWidoczny lets them show whatever the right.
const RodzajSpisu& Spis() {
  static const RodzajSpisu r{
      {"SpisZNatury_Rap", "kolva083", "P25$REPORT", "P25$PROGRESSWINDOW", "REM_ARTYKUL_V", 25, true, true},
      Druk::Spis, "Spis z natury nr ", false, 4999, 32, 32, 54,
      {"L_STAN", "TEMP_WARTOSC_PO", "RAP:WARTOSCMAGAZYNU_PO", "SLOWNIE_TEXT"}, 1, 0, false};
  return r;
}

// Reads the article record the view stands on, so it has to be called before the next position is
// read.
std::string Identyfikator(std::string_view rodzaj) {
  const std::string_view r = sulrun::Trimmed(rodzaj);
  if (r == "indeks katalogowy") return ART.INDEKS_KATALOGOWY.clip();
  if (r == "indeks handlowy") return ART.INDEKS_HANDLOWY.clip();
  if (r == "kod kreskowy") return ART.KOD_KRESKOWY.clip();
  if (r == "plu") return std::to_string(ART.PLU);
  return "";
}

class WydrukSpisu : public RamaRaportu {
 public:
  // The row passed in must outlive the object, as r_ is a reference.
  WydrukSpisu(const RodzajSpisu& rodzaj, std::uint8_t podglad, double id)
      : RamaRaportu(rodzaj.opis, podglad, id), r_(rodzaj), idr(id) {
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("REPORTRUNDATE", REPORTRUNDATE);
    Raport.bind("REM_DATA", REM_DATA);
    Raport.bind("REM_NUMER", REM_NUMER);
    Raport.bind("NAZWA_MAGAZYNU", NAZWA_MAGAZYNU);
    Raport.bind("OPIS", OPIS);
    Raport.bind("STOPKATEKST", STOPKATEKST);
    Raport.bind("RAP:LP", LP);
    Raport.bind("TOWAR", TOWAR);
    // One member serves two layout names, as the layouts name the control differently;
    // WARTOSCMAGAZYNU_PRZED below does the same.
    Raport.bind("NAZWA_TOWARU", TOWAR);
    Raport.bind("NAZWA_TOWARU_CD", NAZWA_TOWARU_CD);
    Raport.bind("IDENTYFIKATOR_WARTOSC", IDENTYFIKATOR_WARTOSC);
    Raport.bind("REMAV:STAN", STAN);
    Raport.bind("REMAV:STAN_PO", STAN_PO);
    Raport.bind("L_STAN", L_STAN);
    Raport.bind("TEMP_STAN_ROZNICA", TEMP_STAN_ROZNICA);
    Raport.bind("CENA_ZAKUPU", CENA_ZAKUPU);
    Raport.bind("TEMP_WARTOSC_PRZED", TEMP_WARTOSC_PRZED);
    Raport.bind("TEMP_WARTOSC_PO", TEMP_WARTOSC_PO);
    Raport.bind("RAP:WARTOSCMAGAZYNU", WARTOSCMAGAZYNU_PRZED);
    Raport.bind("RAP:WARTOSCMAGAZYNU_PRZED", WARTOSCMAGAZYNU_PRZED);
    Raport.bind("RAP:WARTOSCMAGAZYNU_PO", WARTOSCMAGAZYNU_PO);
    Raport.bind("RAP:WARTOSCMAGAZYNU_ROZNICA", WARTOSCMAGAZYNU_ROZNICA);
    Raport.bind("RAP:NIEDOBORY", NIEDOBORY);
    Raport.bind("RAP:NADWYZKI", NADWYZKI);
    Raport.bind("SLOWNIE_TEXT", SLOWNIE_TEXT);
    // Bound as a function, so the unit comes from the record current at the time of asking and
    // needs no copy for each position.
    Raport.bind("REMAV:JEDNOSTKA", [] { return Value(REMAV.JEDNOSTKA.clip()); });
    Raport.set("PUSTE_LP", Value(std::string(3, ' ')));
    Raport.set("PUSTE_NAZ", Value(std::string(10, ' ')));
    Raport.set("LP_PUSTY", Value(std::string(3, ' ')));
    Raport.set("STAN_PUS", Value(std::string(8, ' ')));
  }

 protected:
  void PoczatekRaportu() override {
    o_ = CzytajOpcjeSpisu(r_.druk == Druk::Spis);
    OPIS = OpisSpisu(o_.StanyPoRozne);
    // An error left from earlier would otherwise be taken for a fault in the host's condition
    // below.
    ClearError();
    warunekHosta_ = WarunekHostaSpisu(PRL.KONTEKST.clip(), PRL.FILTRSQL.str());
    // The host's condition is checked before anything prints: one that does not translate ends the
    // run with its error.
    if (ERRORCODE() != 0) PrzerwijBledem(std::string(utf8::Clip(ERROR())));
    // With the widths of the rows above, the count list wraps at 54 without an identifier and at
    // 32 with one; the other two wrap at 30 in text mode and at 24 otherwise.
    if (r_.druk == Druk::Spis)
      zawijanie_ = o_.BezIdentyfikatora() ? r_.zawijanieBezIdentyfikatora : r_.zawijanie;
    else
      zawijanie_ = TrybTekstowyRaportu() ? r_.zawijanieTekstowe : r_.zawijanie;
  }

  void OtworzPliki() override {
    for (auto* f : Pliki()) f->Open();
  }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : Pliki()) f->Close();
  }
  // FiltrPozycjiSpisu writes this name into the filter, so the binding has to exist before the
  // view is used.
  void PowiazZmienne() override { BIND("idr", &idr); }

  void PrzygotujDane() override {
    FIR.ID_FIRMY = GLO.ID_FIRMY;
    if (Access<FIRMA>().TryFetch(PK_FIRMA) == 0) {
      std::string naglowek;
      PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, naglowek, r_.dlugoscNaglowka);
      NAGLOWEKFIRMOWY = naglowek;
    }
    const NaglowekSpisu n = CzytajNaglowekSpisu(idr, r_.nolock);
    // Stops on a failed query only; a document that was not found comes through with empty fields.
    SprawdzBlad();
    NAZWA_MAGAZYNU = n.nazwaMagazynu;
    REM_DATA = n.data;
    REM_NUMER = std::string(r_.tytul) + n.numer;
    GLO.SUBJECT = REM_NUMER.str();
    // Kept for two later steps: UkladRaportu hides controls by it, and PrzetworzRekord leaves the
    // stock before at 0.
    prawoStanuPrzed_ = PrawoStanuPrzed(n.rodzaj, GLO.ID_MAGAZYNU);
    // Counts the document's positions without the stock conditions or the host's, so fewer may be
    // printed.
    const std::string ile =
        sulrun::FUNCSQL("select count(*) from REM_ARTYKUL_V where id_dok_magazynowego=" + RealToText(idr));
    SprawdzBlad();
    RekordowDoPrzetworzenia = static_cast<std::int32_t>(Decimal::Parse(sulrun::Trimmed(ile)).value_or(Decimal()).toInt());
  }
  std::int32_t LiczbaRekordow() override { return RekordowDoPrzetworzenia; }

  bool UstawWidok() override {
    REPORTRUNDATE = TODAY();
    // The positions follow the order saved for the stock-taking browse; a saved text that names no
    // known order leaves the view's own.
    const PorzadekSpisu p = PorzadekPozycjiSpisu(sulrun::POBIERZPARAMETROKNA("Artykul_Remanentu_Brw", "sortowanie"));
    if (!p.pola.empty()) widok_.SetOrder(p.pola);
    widok_.SetFilter(FiltrPozycjiSpisu(o_, warunekHosta_));
    return true;
  }
  bool OtworzWidok() override {
    if (widok_.Open() != 0) return false;
    // Switched on between Open and Set, and off again in ZamknijWidok while the view is still
    // open.
    widok_.Send("QUICKSCAN=on");
    return widok_.Set() == 0;
  }
  int CzytajWidok() override {
    // PrzetworzRekord has already moved the view to the next record, so its stored result is
    // returned once and cleared. With three positions, only the first is read by the Next below;
    // the results for the second, the third and the end all come from here. Reading again instead
    // would skip every other position.
    if (nastepny_) {
      const int wynik = *nastepny_;
      nastepny_.reset();
      return wynik;
    }
    return widok_.Next();
  }
  void ZamknijWidok() override {
    // After a failed Open there is neither an option to switch off nor a view to close.
    if (!widok_.IsOpen()) return;
    widok_.Send("QUICKSCAN=off");
    widok_.Close();
  }

  void UsunTla() override {
    for (auto etykieta : {"BOXNAGLOWKA", "BOXPODSUMOWANIA"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  // The report opens: captions, footer, what the right hides; then the header bands.
  void UkladRaportu() override {
    if (TrybTekstowyRaportu()) {
      Raport.control("NAPISNAZWA").setText(std::string(20, ' ') + "Nazwa artykułu");
      if (r_.druk == Druk::Wynik) tarvix::ANALIZUJRAPORTTXT("NAGLOWEKFIRMY", 140, Raport.band("NAGLOWEKFIRMY").width(), 0);
    }
    const std::string napis = NapisIdentyfikatora(o_.Identyfikator.clip());
    if (r_.druk != Druk::Spis) {
      // In these two layouts the identifier has no column of its own but a row under the name, so
      // "brak" only empties the caption and no width changes.
      Raport.control("NAPISIDENTYFIKATOR").setText(napis);
    } else if (o_.BezIdentyfikatora()) {
      // The name takes the identifier's column.
      auto kolumna = Raport.control("NAPISIDENTYFIKATOR");
      // Taken before the column is hidden, then added to the caption and to both name controls so
      // that they stay aligned.
      const int szerokosc = kolumna.width();
      for (auto etykieta : {"NAPISIDENTYFIKATOR", "IDENTYFIKATOR_WARTOSC", "LP_PUSTY:2", "LINIAIDENTYFIKATORANAGLOWKA",
                            "LINIAIDENTYFIKATORAPOZ", "LINIAIDENTYFIKATORAPOZ2"})
        Raport.control(etykieta).hide();
      for (auto etykieta : {"NAPISNAZWA", "NAZWA_TOWARU", "NAZWA_TOWARU_CD"}) {
        auto c = Raport.control(etykieta);
        c.setWidth(c.width() + szerokosc);
      }
    } else if (!napis.empty()) {
      Raport.control("NAPISIDENTYFIKATOR").setText(napis);
    }
    STOPKATEKST = FooterText(GLO.WERSJABAZY.get());
    if (o_.Brutto()) Raport.control("NAPISCENA").setText("Cena brutto");
    if (r_.druk == Druk::Spis && o_.StanPrzedPo == 1) {
      Raport.control("NAPISSTAN").setText("Stan po");
      Raport.control("NAPISWARTOSC").setText("Wartość po");
    }
    // Must come before the bands below are printed, or their captions and columns would already be
    // out.
    if (!StanPrzedWidoczny())
      for (auto etykieta : r_.ukryteBezStanuPrzed) Raport.control(etykieta).hide();

    Drukuj("NAGLOWEKFIRMY", 100, 0);
    Drukuj("NAGLOWEKDOKUMENTU", 100, 1);
    Drukuj("NAGLOWEKPOZYCJI", 100, 1, 1);
  }

  void PrzetworzRekord() override {
    const bool prawoCen = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(GLO.ID_MAGAZYNU)) != 0;
    const Decimal przelicznik = PrzelicznikSpisu(REMAV.PRZELICZNIK.value());
    // Stocks are turned into the position's own unit and kept to 4 places: a stored 30 with a
    // converter of 12 is 2.5. The stock before starts at 0 and keeps that unless a branch below
    // fills it.
    Decimal przed, po = (REMAV.STAN_PO.value() / przelicznik).rounded(4);
    // On the count list ZerujStanPrzed clears the stock after as well, so its one column is 0
    // whichever stock it shows. On the other two it clears only the stock before.
    if (r_.druk == Druk::Spis && o_.ZerujStanPrzed == 1) {
      po = Decimal();
    } else if (o_.ZerujStanPrzed != 1 && prawoStanuPrzed_) {
      // Counted only with the right, so that a stock the user may not see does not enter the
      // values and totals either.
      przed = (REMAV.STAN.value() / przelicznik).rounded(4);
    }
    STAN = przed;
    STAN_PO = po;

    CenyPozycjiSpisu c;
    c.zakupuNetto = REMAV.CENA_ZAKUPU_NETTO.value();
    c.zakupuBrutto = REMAV.CENA_ZAKUPU_BRUTTO.value();
    c.sprzedazyNetto = CENARTV.CENA_NETTO.value();
    c.sprzedazyBrutto = CENARTV.CENA_BRUTTO.value();
    c.symbolWaluty = CENARTV.SYM_WAL.clip();
    c.kurs = CENARTV.PRZELICZNIK.value();
    // Passed as stored, because CenaPozycjiSpisu replaces 0 by 1 itself.
    c.przelicznik = REMAV.PRZELICZNIK.value();
    c.prawoCenZakupu = prawoCen;
    const Decimal cena = CenaPozycjiSpisu(o_, c);
    CENA_ZAKUPU = cena;

    if (r_.druk == Druk::Spis) {
      // The one stock column, its value and the total all follow this choice: 2.5 at a price of
      // 4.20 adds 10.50 to WARTOSCMAGAZYNU_PO.
      L_STAN = o_.StanPrzedPo == 1 ? po : przed;
      TEMP_WARTOSC_PO = (L_STAN.value() * cena).rounded(2);
      WARTOSCMAGAZYNU_PO += TEMP_WARTOSC_PO.value();
    } else {
      TEMP_WARTOSC_PRZED = (przed * cena).rounded(2);
      TEMP_WARTOSC_PO = (po * cena).rounded(2);
      TEMP_STAN_ROZNICA = po - przed;
      // The difference is valued and rounded on its own, so it can be a hundredth off the
      // difference of the two values. At a price of 1.01, stocks of 1.4 and 2.8 are worth 1.41 and
      // 2.83, which are 1.42 apart, while the difference of 1.4 is worth 1.41.
      const Decimal roznica = (TEMP_STAN_ROZNICA.value() * cena).rounded(2);
      if (TEMP_STAN_ROZNICA.value() > Decimal()) NADWYZKI += roznica;
      // Shortages add up as a negative amount: 10 before and 8 after at 5.00 add -10.00.
      if (TEMP_STAN_ROZNICA.value() < Decimal()) NIEDOBORY += roznica;
      WARTOSCMAGAZYNU_PRZED += TEMP_WARTOSC_PRZED.value();
      WARTOSCMAGAZYNU_PO += TEMP_WARTOSC_PO.value();
    }
    ++LP;

    const std::string nazwa = NazwaDoSpisu(REMAV.NAZWA.clip(), REMAV.NAZWA2.clip(), o_.DrukujNazweCd == 1);
    std::int32_t pozycja = 1;
    // The first piece goes in the main row; pozycja, changed by the call, tells whether more
    // pieces follow.
    TOWAR = sulrun::PODZIELLINIE(nazwa, pozycja, zawijanie_);
    if (r_.druk == Druk::Spis) {
      IDENTYFIKATOR_WARTOSC = Identyfikator(o_.Identyfikator.clip());
      Drukuj("POZYCJE", 100, 0, 1);
      while (pozycja > 0) {
        ++pozycja;
        NAZWA_TOWARU_CD = sulrun::PODZIELLINIE(nazwa, pozycja, zawijanie_);
        // A last piece with text is still printed, and the loop then ends by its own condition;
        // only a blank one is dropped here.
        if (pozycja <= 0 && sulrun::Trimmed(NAZWA_TOWARU_CD.str()).empty()) break;
        Drukuj("POZYCJE2", 100, 0, 1);
      }
    } else {
      Drukuj("POZYCJE", 100, 0, 1);
      while (pozycja > 0) {
        ++pozycja;
        // The second row of these layouts has a single text field, so the rest of the name goes
        // through the identifier's member.
        IDENTYFIKATOR_WARTOSC = sulrun::PODZIELLINIE(nazwa, pozycja, zawijanie_);
        if (pozycja <= 0 && sulrun::Trimmed(IDENTYFIKATOR_WARTOSC.str()).empty()) break;
        Drukuj("POZYCJE2", 100, 0, 1);
      }
      if (!o_.BezIdentyfikatora()) {
        // Set only after the name is finished, because the wrapping above overwrites the same
        // member; the identifier thus gets the last row of the position.
        IDENTYFIKATOR_WARTOSC = Identyfikator(o_.Identyfikator.clip());
        Drukuj("POZYCJE2", 100, 0, 1);
      }
    }

    // The end bands follow the last position on its page: the next one is read now.
    nastepny_ = widok_.Next();
    // Only the end of the records prints the closing bands; another error is left in nastepny_ for
    // CzytajWidok to return. The view has moved on by now, so nothing after this point may use the
    // fields of the position just printed.
    if (*nastepny_ == kErrRecordNotAvailable) Zakonczenie();
  }

  void KoniecDanych() override {
    // The printout names no recipient.
    GLO.EMAILADRESS = "";
    ADRESYDW = "";
  }

 private:
  std::vector<FileManager*> Pliki() {
    return {&Access<REM_ARTYKUL_V>(), &Access<ARTYKUL>(), &Access<CENA_ARTYKULU_V>(), &Access<FIRMA>()};
  }
  bool StanPrzedWidoczny() const {
    if (prawoStanuPrzed_) return true;
    // The count list shows the stock after whatever the right says.
    return r_.druk == Druk::Spis && o_.StanPrzedPo == 1;
  }

  void Zakonczenie() {
    // Needs the totals complete, which holds because the last position was added before the read
    // ahead found the end.
    WARTOSCMAGAZYNU_ROZNICA = WARTOSCMAGAZYNU_PO.value() - WARTOSCMAGAZYNU_PRZED.value();
    if (r_.druk == Druk::Spis) SLOWNIE_TEXT = "Słownie:" + sulrun::SLOWNIE(WARTOSCMAGAZYNU_PO.value());
    Drukuj("PODSUMOWANIE", 100, r_.podsumowanie1, r_.podsumowanie2);
    if (r_.koniec) Drukuj("KONIEC", 100, 0, 0);
  }

  const RodzajSpisu& r_;
  double idr = 0;
  OpcjeSpisu o_;
  std::string warunekHosta_;
  int zawijanie_ = 24;
  bool prawoStanuPrzed_ = true;
  // Empty means that nothing has been read ahead, as before the first position.
  std::optional<int> nastepny_;
  kelda::View widok_ = [] {
    kelda::View v("REM_ARTYKUL_V");
    // The inner join leaves out positions without an article. The outer join below keeps those
    // whose article has no default price row.
    v.InnerJoin("ARTYKUL", "ART:ID_ARTYKULU = REMAV:ID_ARTYKULU");
    v.OuterJoin("CENA_ARTYKULU_V", "CENARTV:ID_ARTYKULU = ART:ID_ARTYKULU AND CENARTV:ID_CENY = ART:ID_CENY_DOM");
    return v;
  }();

  std::string NAGLOWEKFIRMOWY;
  std::int32_t REPORTRUNDATE = 0, REM_DATA = 0, LP = 0;
  String<80> REM_NUMER;
  String<50> NAZWA_MAGAZYNU;
  String<200> OPIS;
  String<255> STOPKATEKST, SLOWNIE_TEXT;
  String<60> TOWAR, NAZWA_TOWARU_CD;
  String<30> IDENTYFIKATOR_WARTOSC;
  // Stocks are held to 4 places and amounts to 2, matching the rounding in PrzetworzRekord.
  Dec<15, 4> STAN, STAN_PO, L_STAN, TEMP_STAN_ROZNICA;
  Dec<15, 2> CENA_ZAKUPU, TEMP_WARTOSC_PRZED, TEMP_WARTOSC_PO, WARTOSCMAGAZYNU_PRZED, WARTOSCMAGAZYNU_PO,
      WARTOSCMAGAZYNU_ROZNICA, NIEDOBORY, NADWYZKI;
};

}  // namespace

// The three entry points differ only in the row they pass; the object lives until Uruchom returns.
void Inwentaryzacyjny_Rap(std::uint8_t podglad, double id) { WydrukSpisu(Arkusz(), podglad, id).Uruchom(); }
void InwentaryzacyjnyPo_Rap(std::uint8_t podglad, double id) { WydrukSpisu(Wynik(), podglad, id).Uruchom(); }
void SpisZNatury_Rap(std::uint8_t podglad, double id) { WydrukSpisu(Spis(), podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(Inwentaryzacyjny_Rap);
KV_PROCEDURA_RAPORTU(InwentaryzacyjnyPo_Rap);
KV_PROCEDURA_RAPORTU(SpisZNatury_Rap);

}  // namespace kv
