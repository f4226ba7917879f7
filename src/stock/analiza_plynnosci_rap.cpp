// AnalizaPlynnosci_Rap (report 50): a stored liquidity analysis, read through two views of the
// analysis (ANALIZA_PLYNNOSCI_POZ_V, ANALIZA_PLYNNOSCI_POZ_DOST_V). The run is driven by the one
// record of the session's company; the article lines come from one statement on VAX, each
// article's deliveries (with "PozycjeDostaw" 1) from one statement on VAX2 while VAX stays open.
// Layout module analiza_plynnosci (P1$REPORT, P1$PROGRESSWINDOW, the editor's P1$WINDOW).
#include "stock/analiza_plynnosci.h"

#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_registry.h"
#include "frame/sekcje_wydruku.h"
#include "frame/variant_editor.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

namespace kv {

namespace {

// How far the closing rule reaches left when no deliveries print: the number column.
constexpr int kKolumnaLp = 365;

// Splits an order list at its commas outside quotes and parentheses.
std::vector<std::string> PolaListy(std::string_view lista) {
  // Starts with one empty field, so that back() is valid from the first character. An empty list
  // therefore returns one empty field, which PorzadekAnalizyPlynnosci skips as blank.
  std::vector<std::string> pola(1);
  int nawiasy = 0;
  bool cudzyslow = false;
  for (char c : lista) {
    // A doubled quote inside a literal flips the flag twice and leaves it as it was, so the
    // literal goes on. Parentheses within quotes don't change the depth.
    if (c == '\'') cudzyslow = !cudzyslow;
    if (!cudzyslow) {
      if (c == '(') ++nawiasy;
      if (c == ')') --nawiasy;
      // The separating comma is dropped, while a comma inside a call stays in its field:
      // "a.skrot,nvl(a.stan_dostaw,0)" gives the two fields "a.skrot" and "nvl(a.stan_dostaw,0)".
      if (c == ',' && nawiasy == 0) {
        pola.emplace_back();
        continue;
      }
    }
    pola.back() += c;
  }
  return pola;
}

}  // namespace

// The analysis id always opens the condition, so each optional piece can bring its own " and " in
// front. The same text serves the count and the article lines, and both statements must therefore
// name the view "a".
std::string WarunekAnalizyPlynnosci(double idAnalizy, std::string_view filtr, std::string_view filtrSql) {
  std::string warunek = "A.ID_ANALIZY=" + RealToText(idAnalizy);
  const std::string zFiltra = sulrun::PRZYGOTUJFILTR(utf8::Clip(filtr), "ANAP:", "", "A.", "");
  if (!utf8::Clip(zFiltra).empty()) warunek += " and " + zFiltra;
  std::string dodatkowy(utf8::Clip(filtrSql));
  if (!dodatkowy.empty()) dodatkowy.erase(0, 1);
  // Tested again after the first character is gone: a text of "+" alone is now empty and must not
  // leave a dangling " and ".
  if (!utf8::Clip(dodatkowy).empty()) warunek += " and " + dodatkowy;
  return warunek;
}

std::string PorzadekAnalizyPlynnosci(std::string_view order) {
  const std::string lista = sulrun::PRZYGOTUJFILTR(utf8::Clip(order), "ANAP:", "", "A.", "");
  std::string wynik;
  // For example the rewritten list "-A.NAZWA, A.SKROT" gives the fields "-A.NAZWA" and " A.SKROT",
  // and the result is "A.NAZWA DESC, A.SKROT". Splitting comes first because DESC belongs to one
  // field, not to the whole list.
  for (std::string pole : PolaListy(lista)) {
    const std::size_t poczatek = pole.find_first_not_of(' ');
    // A blank field is passed over, so a stray comma can't put an empty term into "order by". If
    // every field is blank the result stays empty and the default order applies.
    if (poczatek == std::string::npos) continue;
    if (pole[poczatek] == '-') {
      pole.erase(poczatek, 1);
      pole = std::string(utf8::Clip(pole)) + " DESC";
    }
    if (!wynik.empty()) wynik += ",";
    wynik += pole;
  }
  return wynik.empty() ? "a.nazwa" : wynik;
}

// The order of the columns is a contract with PrzetworzRekord, which reads them by position as P1
// to P9. The article's id comes last, as P9, and is not printed but handed to Dostawy.
std::string ZapytanieAnalizyPlynnosci(std::string_view warunek, std::string_view porzadek) {
  return "select a.nazwa,a.indeks_katalogowy,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,a.CZAS_SPRZED,       "
         "a.STAN_DOSTAW,a.WARTOSC_DOSTAW,a.id_artykulu from ANALIZA_PLYNNOSCI_POZ_V a where " +
         std::string(warunek) + " order by " + std::string(porzadek);
}

// Dostawy reads these columns as P1 to P8. From the third on they match the article statement; the
// first two are the delivery date and the supplier. The article's id goes in as the text that was
// read, without a conversion to a number.
std::string ZapytanieDostawAnalizy(double idAnalizy, std::string_view idArtykulu) {
  return "select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,a.CZAS_SPRZED,       "
         "a.STAN_DOSTAW,a.WARTOSC_DOSTAW from ANALIZA_PLYNNOSCI_POZ_DOST_V a where  a.id_analizy=" +
         RealToText(idAnalizy) + " and a.id_artykulu=" + std::string(utf8::Clip(idArtykulu)) + " order by a.data_dostawy";
}

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"AnalizaPlynnosci_Rap", "analiza_plynnosci", "P1$REPORT", "P1$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true};

// One line of the analysis: an article's or a delivery's figures.
struct LiniaAnalizy {
  String<50> NAZWA;  // the article's name, or the supplier's (DOSTAWCA)
  String<20> INDEKS_KATALOGOWY;
  std::int32_t DATA_DOSTAWY = 0;
  Dec<15, 4> PRZYCHODY;
  String<10> JM;
  std::int32_t P_SPRZEDAZ = 0;
  std::int32_t CZAS_SPRZEDAZY = 0;
  Dec<15, 4> STAN_DOSTAW;
  Dec<15, 2> WARTOSC_DOSTAW;
};

// The result columns arrive as text; the number is parsed as a decimal first and then cut to an
// integer field.
std::int32_t Calkowita(std::string_view tekst) { return static_cast<std::int32_t>(wydruk::Liczba(tekst).toInt()); }

class AnalizaPlynnosci : public RaportFirmy {
 public:
  // The layout reaches the figures by these names. The names are bound once, and the members
  // behind them are refilled before each section prints, so a section shows whatever GA or GD
  // holds at that moment.
  AnalizaPlynnosci(std::uint8_t podglad, double id) : RaportFirmy(kOpis, podglad, id), id_(id) {
    Raport.bind("REPORTRUNDATE", REPORTRUNDATE);
    Raport.bind("NAZWA_MAGAZYNU", NAZWA_MAGAZYNU);
    Raport.bind("RAP:LP", LP);
    Raport.bind("GA:NAZWA", GA.NAZWA);
    Raport.bind("GA:INDEKS_KATALOGOWY", GA.INDEKS_KATALOGOWY);
    Raport.bind("GA:PRZYCHODY", GA.PRZYCHODY);
    Raport.bind("GA:JM", GA.JM);
    Raport.bind("GA:P_SPRZEDAZ", GA.P_SPRZEDAZ);
    Raport.bind("GA:CZAS_SPRZEDAZY", GA.CZAS_SPRZEDAZY);
    Raport.bind("GA:STAN_DOSTAW", GA.STAN_DOSTAW);
    Raport.bind("GA:WARTOSC_DOSTAW", GA.WARTOSC_DOSTAW);
    // GA and GD share one type, so the supplier stands in the field that holds the article's name
    // in GA.
    Raport.bind("GD:DOSTAWCA", GD.NAZWA);
    Raport.bind("GD:DATA_DOSTAWY", GD.DATA_DOSTAWY);
    Raport.bind("GD:PRZYCHODY", GD.PRZYCHODY);
    Raport.bind("GD:JM", GD.JM);
    Raport.bind("GD:P_SPRZEDAZ", GD.P_SPRZEDAZ);
    Raport.bind("GD:CZAS_SPRZEDAZY", GD.CZAS_SPRZEDAZY);
    Raport.bind("GD:STAN_DOSTAW", GD.STAN_DOSTAW);
    Raport.bind("GD:WARTOSC_DOSTAW", GD.WARTOSC_DOSTAW);
    Raport.bind("S_STAN_DOSTAW", S_STAN_DOSTAW);
    Raport.bind("S_WARTOSC_DOSTAW", S_WARTOSC_DOSTAW);
    Raport.bind("PUSTE_LP", PUSTE_LP);
    Raport.bind("PUSTE_NAZ", PUSTE_NAZ);
    Raport.bind("STOPKATEKST", STOPKATEKST);
    PUSTE_LP = "   ";
    PUSTE_NAZ = "          ";
  }

 protected:
  void PoczatekRaportu() override {
    warunek_ = WarunekAnalizyPlynnosci(id_, PRL.FILTR.str(), PRL.FILTRSQL.str());
    porzadek_ = PorzadekAnalizyPlynnosci(PRL.ORDER.str());
    dostawy_ = VariantNumber(sulrun::WARTOSCPARAMETRU("PozycjeDostaw")) == 1;
    sulrun::EXECSQL("select m.nazwa,m.symbol from magazyn m where m.id_magazynu=" + RealToText(GLO.ID_MAGAZYNU));
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    // P1 is the name and P2 the symbol, printed the other way round: symbol "M1" and name "Sklep"
    // give "M1 (Sklep)". Without a row the field keeps its initial value.
    if (vax.Next() == 0)
      NAZWA_MAGAZYNU = std::string(utf8::Clip(vax.record().P2.str())) + " (" + std::string(utf8::Clip(vax.record().P1.str())) + ")";
    sulrun::CLOSESQL();
    // Counts with the very condition that later selects the lines. CzytajWidok relies on the count
    // to decide whether anything prints, and LiczbaRekordow reports it as the number of records,
    // so the two statements must not drift apart.
    const std::string ile = sulrun::FUNCSQL("select count(*) from analiza_plynnosci_poz_v a where " + warunek_);
    SprawdzBlad();
    pozycji_ = Calkowita(ile);
    REPORTRUNDATE = TODAY();
  }

  std::int32_t LiczbaRekordow() override { return pozycji_; }

  // An analysis without a line (an id of none, or a filter no line meets) prints nothing.
  int CzytajWidok() override { return pozycji_ > 0 ? RaportFirmy::CzytajWidok() : kErrRecordNotAvailable; }

  void UsunTla() override {
    for (auto etykieta : {"BOXNAGLOWKA", "BOXPODSUMOWANIA"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    STOPKATEKST = FooterText(GLO.WERSJABAZY.get());
    if (dostawy_) {
      Raport.control("?LINEDUCH").unhide();
    } else {
      Raport.control("?LINEDUCH").hide();
      auto regula = Raport.control("?LINEDUCH2");
      // Moving left and widening by the same amount keeps the right end in place: x 400 and width
      // 1000 become 35 and 1365, and both end at 1400.
      regula.setX(regula.x() - kKolumnaLp);
      regula.setWidth(regula.width() + kKolumnaLp);
    }
    if (Raport.title().empty()) Raport.setTitle(std::string(kOpis.procedura));
    Drukuj("NAGLOWEKDOKUMENTU", 100, 1);
    Drukuj("NAGLOWEKPOZYCJI", 100, 1, 1);
  }

  // Prints all article lines in one call, since the driving view supplies just the company's
  // record. The condition, the order and the deliveries switch must already be set by
  // PoczatekRaportu.
  void PrzetworzRekord() override {
    sulrun::EXECSQL(ZapytanieAnalizyPlynnosci(warunek_, porzadek_));
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    // Any code but 0 ends the loop; it is kept so that the end of the data can be told from a
    // failed read afterwards.
    while ((odczyt = vax.Next()) == 0) {
      const auto& r = vax.record();
      ++LP;
      GA.NAZWA = r.P1.clip();
      GA.INDEKS_KATALOGOWY = r.P2.clip();
      GA.PRZYCHODY = wydruk::Liczba(r.P3.str());
      GA.JM = r.P4.clip();
      GA.P_SPRZEDAZ = Calkowita(r.P5.str());
      GA.CZAS_SPRZEDAZY = Calkowita(r.P6.str());
      GA.STAN_DOSTAW = wydruk::Liczba(r.P7.str());
      GA.WARTOSC_DOSTAW = wydruk::Liczba(r.P8.str());
      // Summed from the article rows alone. A delivery's stock and value are already part of its
      // article's figures, and adding them in Dostawy would count them twice.
      S_STAN_DOSTAW = S_STAN_DOSTAW.value() + GA.STAN_DOSTAW.value();
      S_WARTOSC_DOSTAW = S_WARTOSC_DOSTAW.value() + GA.WARTOSC_DOSTAW.value();
      PokazPostep();
      Drukuj("POZYCJE", 100, 0, 1);
      // Called after the article's line has printed, so that its deliveries follow under it, and
      // before the next read replaces the record that P9 belongs to.
      if (dostawy_) Dostawy(r.P9.str());
    }
    // Running out of rows is the normal end; other codes go through the error check.
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    sulrun::CLOSESQL();
    Drukuj("PODSUMOWANIE", 100, 0, 1);
  }

  void KoniecDanych() override {
    GLO.SUBJECT = "Analiza płynnosci";
    GLO.EMAILADRESS = "";
    ADRESYDW = "";
  }

 private:
  // The deliveries of one article: a header before the first, a line each; not in the totals.
  void Dostawy(std::string_view idArtykulu) {
    sulrun::ESQL2(ZapytanieDostawAnalizy(id_, idArtykulu));
    SprawdzBlad();
    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    bool pierwsza = true;
    int odczyt;
    while ((odczyt = vax2.Next()) == 0) {
      const auto& d = vax2.record();
      // Waits for a row, so an article without deliveries gets no header. GD is filled only below,
      // so at this point it still holds the delivery printed before.
      if (pierwsza) Drukuj("NAGLOWEKPOZYCJI2", 100, 0, 1);
      pierwsza = false;
      GD.DATA_DOSTAWY = Calkowita(d.P1.str());
      GD.NAZWA = d.P2.clip();
      GD.PRZYCHODY = wydruk::Liczba(d.P3.str());
      GD.JM = d.P4.clip();
      GD.P_SPRZEDAZ = Calkowita(d.P5.str());
      GD.CZAS_SPRZEDAZY = Calkowita(d.P6.str());
      GD.STAN_DOSTAW = wydruk::Liczba(d.P7.str());
      GD.WARTOSC_DOSTAW = wydruk::Liczba(d.P8.str());
      Drukuj("POZYCJE2", 100, 0, 1);
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    // Closed for each article, because the next one opens its own statement on the same result
    // file.
    sulrun::CLOSESQL2();
  }

  double id_ = 0;
  bool dostawy_ = false;
  std::int32_t pozycji_ = 0;
  std::string warunek_, porzadek_;

  // LP numbers the articles; deliveries don't advance it.
  std::int32_t REPORTRUNDATE = 0, LP = 0;
  String<50> NAZWA_MAGAZYNU;
  LiniaAnalizy GA, GD;
  Dec<15, 4> S_STAN_DOSTAW;
  Dec<15, 2> S_WARTOSC_DOSTAW;
  String<3> PUSTE_LP;
  String<10> PUSTE_NAZ;
  String<100> STOPKATEKST;
};

}  // namespace

// The temporary object lives until Uruchom returns, which keeps the members bound to the layout
// alive for the whole run.
void AnalizaPlynnosci_Rap(std::uint8_t podglad, double idAnalizy) { AnalizaPlynnosci(podglad, idAnalizy).Uruchom(); }
KV_PROCEDURA_RAPORTU(AnalizaPlynnosci_Rap);

}  // namespace kv
