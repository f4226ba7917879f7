// StanMagazynu_Rap: the stock level report and trade offer (reports 21 and 131). The driving view
// is the one record of the session's company; when it is read the report opens (UstawUkladStanu:
// letterhead, footer, columns, title, landscape) and the whole report prints while it is processed:
// the title, the description of the run, the captions, one line per article of the statement with
// its continuation and open deliveries, category headings and totals, the report's total.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "frame/kontrahent2_brw.h"
#include "platform/bormesta/bormesta.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"
#include "stock/stanmagazynu_rap.h"

namespace kv {

// The joining space counts toward the limit: a name of 40 characters and a continuation of 11 give
// 52 and are joined, while a continuation of 12 gives 53 and leaves both strings as they came,
// untrimmed.
void PolaczNazwe(std::string& nazwa, std::string& nazwaCd) {
  const std::string n(sulrun::Trimmed(nazwa)), cd(sulrun::Trimmed(nazwaCd));
  if (cd.empty()) return;
  const std::string razem = n + " " + cd;
  if (utf8::Length(razem) < 53) {
    nazwa = razem;
    nazwaCd.clear();
  }
}

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"StanMagazynu_Rap", "kolva036", "KOLVA036$REPORT", "KOLVA036$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// A number as plain text: no grouping, no trailing zeros of the fraction.
std::string Zwykla(const Decimal& d) {
  std::string t = d.toString();
  // The test for a point protects the zeros of whole numbers: "100" stays "100", "12.500" becomes
  // "12.5", and "3.000" loses its zeros and then the point left at the end.
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  return t;
}

// Text that cannot be parsed becomes a default Decimal without an error. A caller that must tell a
// missing value from a number has to look at the text first, as PoczatekRaportu does with the
// article's warehouse.
Decimal Liczba(std::string_view tekst) {
  return Decimal::Parse(sulrun::Trimmed(tekst)).value_or(Decimal());
}

// For the general driver error the detail is in FILEERROR; for other codes ERROR already has the
// message.
std::string TekstBleduBazy() {
  return std::string(utf8::Clip(ERRORCODE() == kErrDriver ? FILEERROR() : ERROR()));
}

std::string Obetnij(std::string_view t, std::size_t n) { return std::string(utf8::Left(t, n)); }

}  // namespace

std::string IloscTekstem(const Decimal& ilosc) {
  std::string t = Zwykla(ilosc);
  // "12.5000" arrives here as "12.5" and leaves as "12,5"; a whole number has no point and passes
  // unchanged.
  if (const auto p = t.find('.'); p != std::string::npos) t[p] = ',';
  return t;
}

namespace {

// The hooks hand their results on through members: PoczatekRaportu settles the options, warehouse,
// right, contractor and delivery day, PrzygotujDane builds the statement from them, UkladRaportu
// sets the layout and text width, and PrzetworzRekord prints with all of it. They depend on
// running in that order.
class StanMagazynu : public RaportFirmy {
 public:
  // The lambdas capture this and read l_ and d_ when the report asks for a value, so a line must
  // be filled in completely before its band is printed, and the object must stay alive and in
  // place for the whole run.
  StanMagazynu(std::uint8_t podglad, double id) : RaportFirmy(kOpis, podglad, 0), id_(id) {
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("MAG:NAZWA", NAZWAMAGAZYNU);
    Raport.bind("REPORTRUNDATE", [] { return Value(static_cast<long long>(TODAY())); });
    Raport.bind("OPISPROMPT", [this] { return Value(Obetnij(OPISPROMPT, 200)); });
    Raport.bind("OPISWARTOSC", [this] { return Value(Obetnij(OPISWARTOSC, 200)); });
    Raport.bind("LP", LP);
    for (auto pusty : {"LPCD", "LPD", "LP_PUSTE", "LP_PUSTE:2", "PUSTE"}) Raport.set(pusty, Value(" "));
    Raport.bind("NAZWAKATEGORII", NAZWAKATEGORII);
    Raport.bind("SK_WARTOSCZAKUPUE", SK_WARTOSCZAKUPUE);
    Raport.bind("SK_WARTOSCZAKUPUR", SK_WARTOSCZAKUPUR);
    Raport.bind("SK_WARTOSCSPRZEDAZY", SK_WARTOSCSPRZEDAZY);
    Raport.bind("SK_ILOSCTXT", SK_ILOSCTXT);
    Raport.bind("S_WARTOSCZAKUPUE", S_WARTOSCZAKUPUE);
    Raport.bind("S_WARTOSCZAKUPUR", S_WARTOSCZAKUPUR);
    Raport.bind("S_WARTOSCSPRZEDAZY", S_WARTOSCSPRZEDAZY);
    Raport.bind("S_ILOSCTXT", S_ILOSCTXT);
    Raport.bind("STOPKATEKST", STOPKATEKST);
    // The line values of an article.
    Raport.bind("NAZWA", [this] { return Value(l_.nazwa); });
    Raport.bind("NAZWACD", [this] { return Value(l_.nazwaCd); });
    Raport.bind("NR_KAT", [this] { return Value(l_.indeksKatalogowy); });
    Raport.bind("NR_HANDL", [this] { return Value(l_.indeksHandlowy); });
    Raport.bind("PKWIU", [this] { return Value(l_.pkwiu); });
    Raport.bind("SWWKU", [this] { return Value(l_.swwku); });
    Raport.bind("PLU", [this] { return Value(l_.plu); });
    Raport.bind("KOD_KRESKOWY", [this] { return Value(l_.kodKreskowy); });
    Raport.bind("STANTXT", [this] { return Value(l_.stanTekst); });
    Raport.bind("JM", [this] { return Value(l_.jednostka); });
    Raport.bind("WAGATXT", [this] { return Value(l_.wagaTekst); });
    Raport.bind("VAT", [this] { return Value(l_.vat); });
    Raport.bind("CENA_ZAKUPU", [this] { return Value(l_.cenaZakupu); });
    Raport.bind("WARTOSC_ZAKUPU_R", [this] { return Value(l_.wartoscZakupuR); });
    Raport.bind("WARTOSC_ZAKUPU_E", [this] { return Value(l_.wartoscZakupuE); });
    Raport.bind("CENA_SPRZEDAZY", [this] { return Value(l_.cenaSprzedazy); });
    Raport.bind("WALUTA", [this] { return Value(l_.waluta); });
    Raport.bind("WARTOSC_SPRZEDAZY", [this] { return Value(l_.wartoscSprzedazy); });
    Raport.bind("MARZA", [this] { return Value(l_.marza); });
    Raport.bind("CENA_KONTRAHENTA", [this] { return Value(l_.cenaKontrahenta); });
    Raport.bind("WALUTA_KONTRAHENTA", [this] { return Value(l_.walutaKontrahenta); });
    Raport.bind("MARZA_KONTRAHENTA", [this] { return Value(l_.marzaKontrahenta); });
    // The values of a delivery line.
    Raport.bind("D_OPIS", [this] { return Value(d_.opis); });
    Raport.bind("D_ILOSCTXT", [this] { return Value(d_.iloscTekst); });
    Raport.bind("D_CENA", [this] { return Value(d_.cena); });
    Raport.bind("D_WARTOSC", [this] { return Value(d_.wartosc); });
  }

 protected:
  void PoczatekRaportu() override {
    // The warehouse of the run.
    magazyn_ = GLO.ID_MAGAZYNU;
    if (PRL.KONTEKST.clip() == "KT_AnalArtykulu") {
      const std::string w =
          sulrun::FUNCSQL("select id_magazynu from artykul where id_artykulu=" + RealToText(id_));
      // Checked before the test for an empty result, so that a failed query is not reported as an
      // article that does not exist.
      SprawdzBlad();
      if (sulrun::Trimmed(w).empty())
        PrzerwijBledem("Nie znaleziono artykułu o identyfikatorze " + RealToText(id_) + ".");
      magazyn_ = Liczba(w).toDouble();
    }
    // The right is held per warehouse, so it is read only after the launch context has had its
    // chance to replace the session's warehouse.
    prawo_ = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(magazyn_)) != 0;

    Dopisz("Firma:", sulrun::FUNCSQL("select nazwa from firma with (nolock) where id_firmy=" + RealToText(GLO.ID_FIRMY)));
    SprawdzBlad();
    o_ = CzytajOpcjeStanu();
    // The price variant is described only when the run prints some price or is going to ask for a
    // price kind.
    if (o_.DRUKUJ_CENY_ZAKUPU == 1 || o_.DRUJUJ_CENY_KONTRAHENTA == 1 || o_.DRUKUJ_CENE_SPRZEDAZY == 1 ||
        o_.ZAPYTAJ_O_CENE == 1)
      Dopisz("Wariant cen:", o_.WARIANT_CEN.clip());

    // The contractor of the contractor prices. Without one, K and G are 0, never what the record
    // buffer holds from an earlier run.
    Access<KONTRAHENT>().Clear();
    if (o_.ZAPYTAJ_O_KONTRAHENTA == 1) {
      // The request is set before the browse is called, and any response other than 1 ends the
      // run, because the lines below take the chosen record straight from KON.
      GLOBALREQUEST = 4;
      Kontrahent2_Brw();
      if (GLOBALRESPONSE != 1) ZakonczRaport();
      // Written back into the options, so that the tests on ID_KONTRAHENTA below treat a
      // contractor picked now like one stored in the variant.
      o_.ID_KONTRAHENTA = KON.ID_KONTRAHENTA;
    } else if (o_.ID_KONTRAHENTA != 0) {
      Access<KONTRAHENT>().Open();
      KON.ID_KONTRAHENTA = o_.ID_KONTRAHENTA;
      // The result is kept in a variable so that the file is closed before a missing contractor
      // stops the run.
      const bool jest = Access<KONTRAHENT>().TryFetch(PK_KONTRAHENT) == 0;
      Access<KONTRAHENT>().Close();
      if (!jest) PrzerwijBledem("Błąd odczytu kontrahenta!");
    }
    kontrahent_ = o_.ID_KONTRAHENTA != 0 ? static_cast<double>(KON.ID_KONTRAHENTA) : 0;
    grupa_ = o_.ID_KONTRAHENTA != 0 ? static_cast<double>(KON.ID_GRUPY) : 0;

    // The price kind of the sale price.
    if (o_.ZAPYTAJ_O_CENE == 1) {
      GLOBALREQUEST = 4;
      bormesta::CENA_BRW();
      if (GLOBALRESPONSE != 1) ZakonczRaport();
      // The choice goes into the options because PrzygotujDane builds the statement from them
      // later.
      o_.ID_CENY = CEN.ID_CENY;
      Dopisz("Cena sprzedaży:", CEN.NAZWA.clip());
    } else if (o_.ID_CENY != 0) {
      Dopisz("Cena sprzedaży:",
             sulrun::FUNCSQL("select nazwa from cena with (nolock) where id_ceny=" + RealToText(o_.ID_CENY)));
      SprawdzBlad();
    } else if (o_.DRUKUJ_CENE_SPRZEDAZY == 1) {
      // The inner join on the price kind would print an empty list as if the warehouse were empty.
      PrzerwijBledem("Proszę wybrać rodzaj ceny sprzedaży w wariancie wydruku.");
    }
    if (o_.DRUKUJ_CENE_PROMOCYJNA == 1) Dopisz("Cena promocyjna:", "Promocja");
    if (o_.ID_KONTRAHENTA != 0) Dopisz("Cena dla kontrahenta:", KON.NAZWA.clip());
    if (o_.GRUPUJ_KATEGORIE == 1) Dopisz("Grupowanie wg:", "Kategorii asortymentowych");
    if (o_.GRUPUJ_KATEGORIE == 2) Dopisz("Grupowanie wg:", "Kategorii wielopoziomowych");
    if (o_.CO_DRUKOWAC.clip() == "Stan magazynu") {
      if (!o_.StanAktualny()) {
        Dopisz("Stan na dzień:", FormatPicture(Value(static_cast<long long>(o_.DATA_STANU)), "@d17"));
      } else {
        Dopisz("Stan na dzień:", "Stan aktualny");
        // From here on the options hold a real day for a current stock. The offer branch below
        // leaves DATA_STANU as its validity date, which is why dzienDostaw_ tests StanAktualny
        // again instead of copying the date.
        o_.DATA_STANU = TODAY();
      }
    } else if (o_.DRUKUJDATEOBOWIAZYWANIA == 1 && o_.DATA_STANU >= 1) {
      Dopisz("Obowiązuje do dnia:", FormatPicture(Value(static_cast<long long>(o_.DATA_STANU)), "@d17"));
    }
    // The deliveries of a current stock are those of today, in the offer too.
    dzienDostaw_ = o_.StanAktualny() ? TODAY() : o_.DATA_STANU;
  }

  void PrzygotujDane() override {
    KontekstZapytaniaStanu k;
    k.magazyn = magazyn_;
    k.kontrahent = kontrahent_;
    k.grupaKontrahenta = grupa_;
    k.prawoCenZakupu = prawo_;
    k.kontekst = PRL.KONTEKST.clip();
    k.filtr = PRL.FILTR.clip();
    k.filtrSql = PRL.FILTRSQL.clip();
    k.porzadek = PRL.ORDER.clip();
    // Only the text is built here; PrzetworzRekord executes it.
    zapytanie_ = ZapytanieStanu(o_, k);
    // Counts every article of the warehouse without the run's filter, so it is an upper estimate:
    // a filter that keeps 200 of 1,000 articles still gives 1,000 here.
    const std::string ile =
        sulrun::FUNCSQL("select count(1) from artykul a with (nolock) where a.id_magazynu=" + RealToText(magazyn_));
    SprawdzBlad();
    RekordowDoPrzetworzenia = static_cast<std::int32_t>(Liczba(ile).toDouble());
  }

  // PrzetworzRekord closes its query only after a complete read, so both result files are closed
  // here too, ahead of the base class's own.
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    ResultFileOf(ResultFileId::VAX2).Close();
    RaportFirmy::ZamknijPliki();
  }

  void UsunTla() override {
    for (auto etykieta : {"BOX2", "BOX3", "BOX3:2"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  // UstawUkladStanu: the report opens.
  void UkladRaportu() override {
    if (!sulrun::Trimmed(FIR.LOGO_PLIK.clip()).empty()) UstawLogoFirmy();
    auto stopka = Raport.band("STOPKA");
    stopka.setHeight(177);
    for (auto& c : stopka.controls()) c.setY(0);
    STOPKATEKST = FooterTextOn(GLO.WERSJABAZY.get(), TODAY());

    UkladStanu uklad(Raport, o_, prawo_);
    uklad.Uloz();
    // Every Drukuj call passes this width, so it has to be taken from the finished layout before
    // the first band, the letterhead below, is printed.
    szerokosc_ = uklad.SzerokoscTekstu();
    // Whether the page is landscape is known only after Uloz, so the footer is prepared first and
    // taken away again here, controls and height both.
    if (uklad.Poziomo()) {
      for (auto& c : stopka.controls()) c.hide();
      stopka.setHeight(0);
    }

    // The warehouse's name for the title; a warehouse of no record leaves it blank and the run goes on.
    NAZWAMAGAZYNU = sulrun::FUNCSQL("select nazwa from magazyn with (nolock) where id_magazynu=" + RealToText(magazyn_));
    std::string naglowek;
    // The limit of 5000 matches the size of NAGLOWEKFIRMOWY, which receives the text; change the
    // two together.
    PODAJNAGLOWEKMAGAZYNU(magazyn_, naglowek, 5000);
    NAGLOWEKFIRMOWY = naglowek;
    if (!sulrun::Trimmed(naglowek).empty()) Drukuj("NAGLOWEKFIRMY", szerokosc_, 1);
  }

  // Runs for the single company record and prints the whole list inside that one call. The article
  // query is read row by row, and Wiersz does the printing and summing for each row.
  void PrzetworzRekord() override {
    Drukuj("NAGLOWEK", szerokosc_, 1);
    Drukuj("OPISRAPORTU", szerokosc_, 1);
    Drukuj("NAGLOWEK2", szerokosc_, 1, 1);
    LP = 0;
    sulrun::EXECSQL(zapytanie_);
    if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduBazy());
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      PokazPostep();
      ++LP;
      Wiersz(vax.record());
    }
    // Running out of records is the one normal way to leave the loop. Any other code means the
    // read broke off, and the run stops rather than print totals of a partial list.
    if (odczyt != kErrRecordNotAvailable) PrzerwijBledem(TekstBleduBazy());
    sulrun::CLOSESQL();
    // Wiersz prints a category's total when the next category begins; the last category has no
    // successor, so its total is printed here.
    if (o_.GRUPUJ_KATEGORIE != 0) {
      SK_ILOSCTXT = IloscTekstem(skIlosc_.value());
      Drukuj("PODSUMOWANIEKATEGORII", szerokosc_, 0, 1);
    }
    S_ILOSCTXT = IloscTekstem(sIlosc_.value());
    Drukuj("PODSUMOWANIE", szerokosc_, 0, 1);
  }

  void KoniecDanych() override {
    GLO.SUBJECT = "Stan magazynu (oferta handlowa)";
    // The report names no recipient: a stock list must not go to the contractor of an earlier run.
    GLO.EMAILADRESS = "";
    ADRESYDW = "";
  }

 private:
  // One article as printed. Stock is expressed in the unit given by przelicznik and prices are per
  // that unit, while waga stays as the statement delivers it.
  struct Linia {
    std::string nazwa, indeksKatalogowy, indeksHandlowy, pkwiu, vat, jednostka, waluta, walutaKontrahenta, kategoria,
        swwku, kodKreskowy, nazwaCd, plu, jedWagi, stanTekst, wagaTekst;
    Decimal cenaZakupu, stan, wartoscZakupuR, cenaSprzedazy, cenaKontrahenta, przelicznik, waga, wartoscZakupuE,
        wartoscSprzedazy, marza, marzaKontrahenta;
    double id = 0;
  };
  struct LiniaDostawy {
    std::string opis, iloscTekst;
    Decimal cena, wartosc;
  };

  // Caption and value are added in the same call, so the two texts keep matching entries.
  void Dopisz(std::string_view napis, std::string_view wartosc) {
    DopiszOpisPrompt(OPISPROMPT, napis);
    DopiszOpisWartosc(OPISWARTOSC, sulrun::Trimmed(wartosc));
  }

  // Turns one row into l_, handles a change of category, adds the row to the totals and only then
  // prints it. The bands read l_ and the total fields, so this order decides what appears on
  // paper.
  template <class Rekord>
  void Wiersz(const Rekord& r) {
    Linia& l = l_;
    // Clears the previous article through the reference, so values set only under an option, such
    // as the margins, are zero rather than left over.
    l = Linia{};
    l.nazwa = r.P1.clip();
    l.indeksKatalogowy = r.P2.clip();
    l.indeksHandlowy = r.P3.clip();
    l.pkwiu = r.P4.clip();
    l.przelicznik = Liczba(r.P18.str());
    // A missing or zero factor counts as 1, which keeps the division of the stock below defined.
    if (l.przelicznik.isZero()) l.przelicznik = Decimal(1);
    // Prices are multiplied by the factor and the stock is divided by it: with a factor of 12, a
    // price of 2.50 becomes 30.00 and a stock of 30 becomes 2.5.
    l.cenaZakupu = (Liczba(r.P5.str()) * l.przelicznik).rounded(2);
    l.vat = r.P6.clip();
    const Decimal stanPodstawowy = Liczba(r.P7.str());
    l.stan = (stanPodstawowy / l.przelicznik).rounded(4);
    // This value comes from the statement, not from price times stock, and is dropped when the
    // stock rounds to zero at four places.
    l.wartoscZakupuR = l.stan.isZero() ? Decimal() : Liczba(r.P8.str()).rounded(2);
    l.jednostka = r.P9.clip();
    l.cenaSprzedazy = (Liczba(r.P10.str()) * l.przelicznik).rounded(2);
    l.waluta = r.P11.clip();
    l.cenaKontrahenta = (Liczba(r.P12.str()) * l.przelicznik).rounded(2);
    l.walutaKontrahenta = r.P13.clip();
    l.kategoria = r.P14.clip();
    l.swwku = r.P15.clip();
    l.kodKreskowy = r.P16.clip();
    l.nazwaCd = r.P17.clip();
    l.id = Liczba(r.P19.str()).toDouble();
    l.plu = r.P20.clip();
    l.jedWagi = r.P21.clip();
    l.waga = Liczba(r.P22.str());
    l.stanTekst = IloscTekstem(l.stan);
    // Multiplying by the factor undoes the division in l.stan: 0.5 per unit, a stock of 2.5 and a
    // factor of 12 give 15. Number and weight unit then share ten characters.
    const Decimal waga = (l.waga * l.stan * l.przelicznik).rounded(2);
    l.wagaTekst = Obetnij(Zwykla(waga) + " " + l.jedWagi, 10);

    if (o_.DRUKUJNAZWECD == 1) PolaczNazwe(l.nazwa, l.nazwaCd);
    if (o_.DRUKUJ_MARZE == 1) {
      // The margin is a percentage of the selling price, not of the purchase price: buying at 80
      // and selling at 100 gives 20. A zero price gives 0 instead of a division by zero.
      auto marza = [&](const Decimal& cena) {
        return cena.isZero() ? Decimal() : (cena - l.cenaZakupu) / cena * Decimal(100);
      };
      l.marza = marza(l.cenaSprzedazy);
      l.marzaKontrahenta = marza(l.cenaKontrahenta);
    }
    l.wartoscZakupuE = l.stan * l.cenaZakupu;
    l.wartoscSprzedazy = l.stan * l.cenaSprzedazy;

    if (o_.GRUPUJ_KATEGORIE != 0) {
      std::string kategoria = l.kategoria;
      if (o_.GRUPUJ_KATEGORIE == 2) {
        // Uses the second query channel because the article query on VAX is still being read. No
        // row gives a blank category.
        sulrun::ESQL2("select dbo.VN_Func_PodajNazweDrzewiastaArt(" + RealToText(l.id) + ",0)");
        auto& vax2 = ResultFileOf(ResultFileId::VAX2);
        kategoria = vax2.Next() == 0 ? vax2.record().P1.clip() : std::string();
        sulrun::CLOSESQL2();
      }
      // Only the previous row's category is compared, so the rows must arrive sorted by category;
      // otherwise a category would get several headings and partial totals.
      if (kategoria != poprzedniaKategoria_) {
        if (!poprzedniaKategoria_.empty()) {
          SK_ILOSCTXT = IloscTekstem(skIlosc_.value());
          Drukuj("PODSUMOWANIEKATEGORII", szerokosc_, 0, 1);
          SK_WARTOSCZAKUPUE = Decimal();
          SK_WARTOSCZAKUPUR = Decimal();
          SK_WARTOSCSPRZEDAZY = Decimal();
          skIlosc_ = Decimal();
        }
        poprzedniaKategoria_ = kategoria;
        NAZWAKATEGORII = kategoria;
        Drukuj("NAGLOWEKKATEGORII", szerokosc_, 0, 0);
      }
      // Added after the change of category is handled, so the first article of a new category
      // counts in its own group and not in the total just printed.
      SK_WARTOSCZAKUPUE += l.wartoscZakupuE;
      SK_WARTOSCZAKUPUR += l.wartoscZakupuR;
      SK_WARTOSCSPRZEDAZY += l.wartoscSprzedazy;
      skIlosc_ += l.stan;
    }
    S_WARTOSCZAKUPUE += l.wartoscZakupuE;
    S_WARTOSCZAKUPUR += l.wartoscZakupuR;
    S_WARTOSCSPRZEDAZY += l.wartoscSprzedazy;
    sIlosc_ += l.stan;

    Drukuj("POZYCJA", szerokosc_, 0, 1);
    // The continuation is still filled here only when PolaczNazwe found the joined name too long
    // for one line.
    if (o_.DRUKUJNAZWECD == 1 && !sulrun::Trimmed(l.nazwaCd).empty()) Drukuj("POZYCJACD", szerokosc_, 0, 1);
    if (o_.ROZBIJAJ_NA_DOSTAWY == 1) RozbijNaDostawy();
  }

  // The open deliveries of the current article on the day of the stock.
  void RozbijNaDostawy() {
    struct Dostawa {
      std::string nr, nrOstKor;
      double idOstKorekty = 0;
      Decimal ilosc, wydano, cena;
    };
    // The deliveries are collected first and printed after the query is closed, so no band is
    // printed while VAX2 is open.
    std::vector<Dostawa> kolejka;
    sulrun::ESQL2("select * from dbo.VN_Func_RozchodyDostaw(" + RealToText(l_.id) + "," + std::to_string(dzienDostaw_) +
                  ")");
    if (ERRORCODE() != 0) {
      // The article keeps its line; the run goes on with the next one.
      sulrun::MSG_OSTRZEZENIE(TekstBleduBazy());
      return;
    }
    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    while (vax2.Next() == 0) {
      const auto& r = vax2.record();
      // Rows with a nonzero second column are left out; a blank one reads as zero and keeps the
      // row.
      if (!Liczba(r.P2.str()).isZero()) continue;
      Dostawa d;
      d.nr = Obetnij(r.P4.clip() + " z dnia:" +
                         FormatPicture(Value(static_cast<long long>(Liczba(r.P6.str()).toDouble())), "@d17"),
                     39);
      d.nrOstKor = Obetnij(r.P5.clip(), 39);
      d.idOstKorekty = Liczba(r.P3.str()).toDouble();
      d.wydano = Liczba(r.P8.str()).rounded(4);
      // What remains of the delivery: 10 received less 4 issued leaves 6.
      d.ilosc = (Liczba(r.P7.str()).rounded(4) - d.wydano).rounded(4);
      // Any price variant other than "Netto" takes the other price column.
      d.cena = Liczba(o_.Netto() ? r.P10.str() : r.P11.str()).rounded(2);
      kolejka.push_back(d);
    }
    sulrun::CLOSESQL2();
    for (const Dostawa& d : kolejka) {
      // Shown in the article's unit like the stock: 6 left with a factor of 12 prints as "0,5".
      d_.iloscTekst = Obetnij(IloscTekstem((d.ilosc / l_.przelicznik).rounded(4)), 14);
      // Both parts can be 39 characters long, so with the "(kor." wrapping the text could reach
      // 84; the end is cut at 60.
      d_.opis = Obetnij(d.nr + (d.nrOstKor.empty() ? std::string() : "(kor." + d.nrOstKor + ")"), 60);
      d_.cena = d.cena;
      // Uses the quantity before the division by the factor: 6 at 2.50 gives 15.00.
      d_.wartosc = (d.cena * d.ilosc).rounded(2);
      Drukuj("POZYCJAD", szerokosc_, 0, 1);
    }
  }

  double id_ = 0;
  double magazyn_ = 0;
  bool prawo_ = false;
  double kontrahent_ = 0, grupa_ = 0;
  DayNumber dzienDostaw_ = 0;
  OpcjeStanu o_;
  std::string zapytanie_;
  std::int32_t szerokosc_ = 100;
  // Category of the last row handled, empty until the first named category; Wiersz detects a
  // change of group by it.
  std::string poprzedniaKategoria_;
  Linia l_;
  LiniaDostawy d_;

  // Both texts grow with each Dopisz, but the report shows only their first 200 characters.
  std::string OPISPROMPT, OPISWARTOSC;
  String<5000> NAGLOWEKFIRMOWY;
  String<50> NAZWAMAGAZYNU;
  String<255> STOPKATEKST;
  std::int32_t LP = 0;
  String<200> NAZWAKATEGORII;
  Dec<15, 2> SK_WARTOSCZAKUPUE, SK_WARTOSCZAKUPUR, SK_WARTOSCSPRZEDAZY;
  // Quantities are summed to four places as numbers and copied into the text field just before a
  // total is printed, because the band shows them with a decimal comma.
  Dec<15, 4> skIlosc_;
  String<14> SK_ILOSCTXT;
  Dec<15, 2> S_WARTOSCZAKUPUE, S_WARTOSCZAKUPUR, S_WARTOSCSPRZEDAZY;
  Dec<15, 4> sIlosc_;
  String<14> S_ILOSCTXT;
};

}  // namespace

// The temporary object lives until Uruchom returns, which keeps the bindings made in its
// constructor valid for the whole run.
void StanMagazynu_Rap(std::uint8_t podglad, double id) { StanMagazynu(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(StanMagazynu_Rap);

}  // namespace kv
