// The detailed receipts and issues histories PrzychodySumaryczneSzczeg_Rap (module kolva062) and
// RozchodySumaryczneSzczeg_Rap (module kolva063): one report class, the kind's differences as data
// (PostacSzczegolowa). The driving view has one record (the session's warehouse for receipts, the
// company for issues); at it the report prints the title and the captions, runs the statement once
// and prints one line per position under its article and group, with the summaries.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "histories/historia_szczegolowa.h"
#include "histories/raport_historii.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

// What sets the detailed histories apart, besides RodzajHistorii and the query builder.
struct PostacSzczegolowa {
  OpisRaportu opis;
  WidokHistorii widok;
  std::string_view tytul;                   // GLO:SUBJECT, the job name, NAZWARAPORTUPDF
  bool pozostalo;                           // receipts: what is left of the delivery and its value
  bool magazynOpisuZParametru;              // receipts: "Magazyn:" names PRL:ID_LONG for PARAM ID_MAGAZYNU
  std::vector<const char*> ukryteBezPrawa;  // hidden without "ArtykCenOZ" (purchase valuation)
};

// The names come in four sets, the line's own and those with AS_, KS_ and S_, matching the
// prefixes the constructor binds. A new price or value control needs its name here for each level.
const PostacSzczegolowa kPrzychody{
    {"PrzychodySumaryczneSzczeg_Rap", "kolva062", "KOLVA062$REPORT", "KOLVA062$PROGRESSWINDOW", "MAGAZYN"},
    kWidokMagazynu,
    "Historia przychodów towarów",
    true,
    true,
    {"CENAPOZYCJI", "WARTOSCBYLO", "WARTOSCPOZOSTALO", "AS_CENA", "AS_WARTOSC_BYLO", "AS_WARTOSC_POZOSTALO", "KS_CENA",
     "KS_WARTOSC_BYLO", "KS_WARTOSC_POZOSTALO", "S_CENA", "S_WARTOSC_BYLO", "S_WARTOSC_POZOSTALO"}};

const PostacSzczegolowa kRozchody{
    {"RozchodySumaryczneSzczeg_Rap", "kolva063", "KOLVA063$REPORT", "KOLVA063$PROGRESSWINDOW", "FIRMA"},
    kWidokFirmy,
    "Historia rozchodów towarów",
    false,
    false,
    {"CENAPOZYCJI", "WARTOSCBYLO", "AS_CENA", "AS_WARTOSC_BYLO", "KS_CENA", "KS_WARTOSC_BYLO", "S_CENA",
     "S_WARTOSC_BYLO"}};

constexpr const char* kPolaZacienione[] = {"BOXNAGLOWEK", "BOXPODSUMOWANIEARTYKULU", "BOXPODSUMOWANIE"};

// Text that does not parse, an empty column included, counts as 0, so such a column does not stop
// the run.
Decimal Liczba(std::string_view t) { return Decimal::Parse(sulrun::Trimmed(t)).value_or(Decimal()); }

// The sums of an article, a group or the report, with their average price.
struct Sumy {
  Dec<15, 4> ilosc, pozostalo;
  Dec<15, 2> cena, wartoscBylo, wartoscPozostalo;
  // The price is left out because averages do not add up. Srednia() has to follow before these
  // sums are printed.
  void Dodaj(const Sumy& s) {
    ilosc += s.ilosc.value();
    pozostalo += s.pozostalo.value();
    wartoscBylo += s.wartoscBylo.value();
    wartoscPozostalo += s.wartoscPozostalo.value();
  }
  // The summed value over the summed quantity, 0 without a quantity above 0.
  void Srednia() {
    // Example: 100.00 over a quantity of 3 gives 33.33. The guard also covers a negative sum, as
    // when corrections outweigh the rest, and then the price is 0.
    cena = ilosc.value() > Decimal(0) ? (wartoscBylo.value() / ilosc.value()).rounded(2) : Decimal();
  }
};

// PoczatekRaportu builds the statement, PrzetworzRekord runs it and hands each row to Wiersz,
// which keeps the running sums and prints the bands. The bindings capture this object, so it must
// stay in place while the report uses them.
class HistoriaSzczegolowa : public RaportHistorii {
 public:
  // The lambdas read the members when they are called, so a method must set a value before it
  // prints the band that shows it.
  HistoriaSzczegolowa(const RodzajHistorii& rodzaj, const PostacSzczegolowa& postac, std::uint8_t podglad)
      : RaportHistorii(rodzaj, postac.opis, postac.widok, podglad), postac_(postac) {
    auto& r = Raport;
    PowiazOpis();
    r.bind("NAZWAKAT", NAZWAKAT);
    r.bind("NAZWAKAT:2", NAZWAKAT);
    r.bind("NAZWAART", NAZWAART);
    r.bind("IDXKATALOGOWY", IDXKATALOGOWY);
    r.bind("NRDM", NRDM);
    r.bind("DATADM", [this] { return Value(dataDm_); });
    r.bind("NAZWAKONTR", NAZWAKONTR);
    r.bind("NRDH", NRDH);
    // Day 0 stands for no date and is shown as empty text.
    r.bind("DATADH", [this] { return dataDh_ == 0 ? Value(std::string()) : Value(dataDh_); });
    r.bind("ILOSCTXT", ILOSCTXT);
    r.bind("POZOSTALOTXT", POZOSTALOTXT);
    r.bind("JEDN", JEDN);
    r.bind("CENAPOZYCJI", [this] { return Value(cena_.value()); });
    r.bind("WARTOSCBYLO", [this] { return Value(wiersz_.wartoscBylo.value()); });
    r.bind("WARTOSCPOZOSTALO", [this] { return Value(wiersz_.wartoscPozostalo.value()); });
    r.bind("POPART", POPART);
    r.bind("POPKATEGORIA", POPKATEGORIA);
    const std::pair<const char*, Sumy*> sumy[] = {{"AS_", &artykul_}, {"KS_", &grupa_}, {"S_", &razem_}};
    for (const auto& [p, s] : sumy) {
      const std::string k(p);
      // The lambdas copy this pointer: p, s and k end with each pass of the loop, while the sums
      // live as long as the object.
      Sumy* z = s;
      r.bind(k + "ILOSC", [z] { return Value(z->ilosc.value()); });
      r.bind(k + "POZOSTALO", [z] { return Value(z->pozostalo.value()); });
      r.bind(k + "CENA", [z] { return Value(z->cena.value()); });
      r.bind(k + "WARTOSC_BYLO", [z] { return Value(z->wartoscBylo.value()); });
      r.bind(k + "WARTOSC_POZOSTALO", [z] { return Value(z->wartoscPozostalo.value()); });
    }
  }

 protected:
  // The statement is built last, so that it takes the options, conditions and days as the steps
  // above leave them.
  void PoczatekRaportu() override {
    const WejscieKontekstu we =
        PoczatekHistorii([](OpcjeHistorii& o) { o.GrupujWKategorie = GrupowanieSzczegolowe(o); },
                         WarunkiSzczegolowe(rodzaj_.kierunek));
    OpisHistorii opis{.magazyn = w_.magazyn, .grupowanieKontrahentow = true};
    // Only the warehouse named in the description changes here, not the one in w_. Issues do not
    // need this, since UstalWarunkiHistorii already puts the id into their w.magazyn under the
    // same parameter. The cast drops any fraction of the id.
    if (postac_.magazynOpisuZParametru && we.kontekst != "STAN_MAG" && we.kontekst != "KT_ZEST_DM" &&
        sulrun::AsciiUpper(we.param) == "ID_MAGAZYNU")
      opis.magazyn = static_cast<double>(static_cast<long long>(we.idLong));
    OpisHistoriiRaportu(opis);
    UstalOkresIStopke();
    zapytanie_ = ZapytanieHistoriiSzczegolowej(rodzaj_, o_, w_, dzienOd_, dzienDo_);
  }

  void UsunTla() override {
    for (const char* b : kPolaZacienione) Raport.control(b).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    // Prices and values go together at every level, because a value left beside its quantity would
    // still give the price.
    if (!prawoCen_)
      for (const char* c : postac_.ukryteBezPrawa) Raport.control(c).hide();
    // Under grouping 2 the contractor is the group, so the captions trade places and the
    // contractor caption of the lines reads as the category.
    if (o_.GrupujWKategorie == 2) {
      Raport.control("NAPISKONTRAHENT").setText("Kategoria");
      Raport.control("NAPISPODSUMOWANIEKAT").setText("PODSUMOWANIE KONTRAHENTA:");
      Raport.control("NAPISKATEGORIA").setText("KONTRAHENT:");
      // The article header names its group, the contractor.
      Raport.control("NAPISKATEGORIA:2").setText("Kontrahent");
    }
    if (sulrun::Trimmed(Raport.title()).empty()) Raport.setTitle(std::string(postac_.opis.procedura));
  }

  // The title and captions are printed before the statement runs, so a history without rows still
  // shows them, but no summaries.
  void PrzetworzRekord() override {
    Drukuj("NAGLOWEKRAPORTUL");
    Drukuj("NAGLOWEK");
    sulrun::EXECSQL(zapytanie_);
    if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduZapytania());
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) Wiersz(vax.record());
    // The loop stops at any code but 0, and only this one is the normal end of the rows. Any other
    // means the reading broke off, and sums of part of the rows must not pass for the whole.
    if (odczyt != kErrRecordNotAvailable) PrzerwijBledem(TekstBleduZapytania());
    sulrun::CLOSESQL();
    // Wiersz closes an article or group only when the next one opens, so the last of each is still
    // open here. They close from the inside out: article, group, report.
    if (wierszy_ > 0) {
      razem_.Srednia();
      Drukuj("PODSUMOWANIEARTYKULU");
      if (o_.GrupujWKategorie != 0) Drukuj("PODSUMOWANIEKATEGORII");
      Drukuj("PODSUMOWANIE");
    }
  }

  // ObsluzWynikRaportu names the PDF file after NAZWARAPORTUPDF, so this has to be set before the
  // output step.
  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = std::string(postac_.tytul);
    NAZWARAPORTUPDF = std::string(postac_.tytul);
    Raport.setTitle(std::string(postac_.tytul));
  }

 private:
  // Handles one row, read by column position: P1 to P10 mean the same for both kinds, while from
  // P11 on receipts and issues differ. A change in the order of the statement's columns must be
  // followed here. Rows have to arrive sorted by group and article, since each is compared with
  // the previous one only.
  template <class Rekord>
  void Wiersz(const Rekord& r) {
    PokazPostep();
    ++wierszy_;
    const bool przychody = postac_.pozostalo;
    const std::string grupa(r.P1.clip());
    const std::string nazwa(r.P2.clip()), indeks(r.P3.clip());
    NRDM = std::string(r.P4.clip());
    dataDm_ = Liczba(r.P5.str()).toInt();
    NAZWAKONTR = std::string(r.P6.clip());
    NRDH = std::string(r.P7.clip());
    dataDh_ = Liczba(r.P8.str()).toInt();
    const Decimal ilosc = Liczba(r.P9.str());
    const Decimal ilosc2 = Liczba(r.P10.str());
    Sumy s;
    if (przychody) {
      JEDN = std::string(r.P13.clip());
      const Decimal pozostalo = Liczba(r.P15.str());
      const Decimal cena = Liczba(r.P16.str());
      // Under purchase valuation the value comes ready in P17. Otherwise it is price times
      // quantity, so 2.50 times 3 gives 7.50.
      const Decimal wartosc = o_.WycenaZakupu() ? Liczba(r.P17.str()).rounded(2) : (cena * ilosc).rounded(2);
      ILOSCTXT = TekstLiczby(ilosc);
      POZOSTALOTXT = TekstLiczby(pozostalo);
      // The sums take the second quantity, while the line shows and values the first.
      s.ilosc = ilosc2;
      s.pozostalo = pozostalo;
      s.wartoscBylo = wartosc;
      s.wartoscPozostalo = WartoscPozostalaPrzychodu(ilosc, pozostalo, cena, wartosc, Liczba(r.P18.str()));
      cena_ = cena;
    } else {
      JEDN = std::string(r.P11.clip());
      // A row with 2 in P12 shows no quantity and adds 0 to the sums, yet its value still counts.
      // With a value of 10.00 it adds 0 to ilosc and 10.00 to wartoscBylo.
      const bool odwrocenie = Liczba(r.P12.str()) == Decimal(2);
      const Decimal kolumna = Liczba(r.P13.str());
      Decimal cena, wartosc;
      // P13 holds the value under purchase valuation and the price otherwise, and the other of the
      // two is derived. A value of 10.00 over a quantity of 4 gives 2.50, and a zero quantity
      // gives price 0 instead of a division by zero.
      if (o_.WycenaZakupu()) {
        wartosc = kolumna.rounded(2);
        cena = ilosc.isZero() ? Decimal() : (wartosc / ilosc).rounded(2);
      } else {
        cena = kolumna;
        wartosc = (cena * ilosc).rounded(2);
      }
      ILOSCTXT = odwrocenie ? std::string() : TekstLiczby(ilosc);
      s.ilosc = odwrocenie ? Decimal() : ilosc2;
      s.wartoscBylo = wartosc;
      cena_ = cena;
    }
    wiersz_ = s;

    // The article block: its catalogue number and name (two articles without a number stay two),
    // and under grouping 2 its contractor. The first row always opens an article and a group.
    const std::string kontrahent = o_.GrupujWKategorie == 2 ? grupa : std::string();
    if (wierszy_ == 1 || indeks != poprzedniIndeks_ || nazwa != poprzedniaNazwa_ || kontrahent != poprzedniKontrahent_) {
      // Must come before the assignments below, while artykul_ and POPART still describe the
      // finished article.
      if (wierszy_ > 1) Drukuj("PODSUMOWANIEARTYKULU");
      poprzedniIndeks_ = indeks;
      poprzedniaNazwa_ = nazwa;
      poprzedniKontrahent_ = kontrahent;
      // The sums start from this row instead of zero, so the row must not be added again in this
      // branch.
      artykul_ = s;
      artykul_.Srednia();
      // An article without a catalogue number is named by its name in the summary.
      POPART = indeks.empty() ? nazwa : indeks;
      if (o_.GrupujWKategorie != 0) {
        // Under grouping 2 the contractor is part of the article test above, so a new contractor
        // reaches this check even when the article stays the same.
        if (wierszy_ == 1 || grupa != poprzedniaGrupa_) {
          if (wierszy_ > 1) {
            POPKATEGORIA = poprzedniaGrupa_;
            Drukuj("PODSUMOWANIEKATEGORII");
          }
          poprzedniaGrupa_ = grupa;
          // Replaced only after the old group's summary has been printed from it.
          grupa_ = s;
          NAZWAKAT = grupa;
          Drukuj("NAGLOWEKKATEGORII");
        } else {
          grupa_.Dodaj(s);
        }
        // Renewed with each row, so the average is ready whenever the group closes.
        grupa_.Srednia();
        POPKATEGORIA = grupa;
      }
      NAZWAART = nazwa;
      IDXKATALOGOWY = indeks;
      Drukuj("NAGLOWEKARTYKULU");
    } else {
      artykul_.Dodaj(s);
      artykul_.Srednia();
      if (o_.GrupujWKategorie != 0) {
        grupa_.Dodaj(s);
        grupa_.Srednia();
      }
    }
    // Its average is worked out once, in PrzetworzRekord, because the report's sums are printed
    // only there.
    razem_.Dodaj(s);
    Drukuj("POZYCJA");
  }

  // A quantity as a plain number, without a picture: "8", "-2", "2.5".
  static std::string TekstLiczby(const Decimal& d) { return RealToText(d.toDouble()); }

  // A reference, not a copy: the object passed in must outlive the report, as the two constants
  // above do.
  const PostacSzczegolowa& postac_;
  std::string zapytanie_;
  long long wierszy_ = 0;
  // The keys of the previous row, kept at full length. The change tests use these and not the
  // fixed-length fields below.
  std::string poprzedniIndeks_, poprzedniaNazwa_, poprzedniKontrahent_, poprzedniaGrupa_;
  Sumy wiersz_, artykul_, grupa_, razem_;
  Dec<15, 2> cena_;
  long long dataDm_ = 0, dataDh_ = 0;

  String<50> NAZWAKAT, NAZWAART, POPART, POPKATEGORIA, NAZWAKONTR;
  String<30> IDXKATALOGOWY;
  String<20> NRDM, NRDH;
  String<13> ILOSCTXT, POZOSTALOTXT;
  String<10> JEDN;
};

}  // namespace

void PrzychodySumaryczneSzczeg_Rap(std::uint8_t podglad) {
  HistoriaSzczegolowa(kHistoriaPrzychodow, kPrzychody, podglad).Uruchom();
}
KV_PROCEDURA_RAPORTU(PrzychodySumaryczneSzczeg_Rap);

void RozchodySumaryczneSzczeg_Rap(std::uint8_t podglad) {
  HistoriaSzczegolowa(kHistoriaRozchodow, kRozchody, podglad).Uruchom();
}
KV_PROCEDURA_RAPORTU(RozchodySumaryczneSzczeg_Rap);

}  // namespace kv
