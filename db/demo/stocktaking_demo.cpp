// The demo stock-taking documents of the stock-taking printouts (reports 121, 122, 123). Runs after
// the stock step (its name sorts after "zgodność stanów magazynowych"), so that the book stock of
// a day is what the movements give:
//   - REM 4545001 of 28 June 2024 over every goods article of warehouse 1 (10,000 positions at
//     --scale 150000), the stock before the book stock of the day, the count finding shortages and
//     surpluses; two positions counted in a unit of their own ("opak." of 2.5, "kpl." of 0), two
//     articles of the step found in the count only: one named with 40 + 40 characters, one whose
//     default price is 1.2345 EUR at 4.0;
//   - RT 4545002 (a part of warehouse 1, 29 March 2024), BT 4545003 (1 April 2024), REM 4545004 of
//     warehouse 2;
//   - the opening balance BO 4400101 as a stock-taking document: stock before 0, after the balance;
//   - the restricted user without RemPodgladStanuPrzed and BilPodgladStanuPrzed; the saved order of
//     the stock-taking browse ("wg nazwy" for user 1, "wg indeksu katalogowego" for user 2);
//   - the variants of reports 121-123.
#include "db/demo/stocktaking_demo.h"

#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Fills the demo database with stock-taking documents, their positions, user settings and report
// variants, and lists the documents and variants for callers. The two list functions return fixed
// tables built once. The variant list is also the source from which the step writes its variant
// rows, so list and database agree. A single object runs the whole step over one connection:
// document types and extra articles come first, because the documents look them up, and the units
// chosen with the articles are kept in a map for the full count. The sheet document comes after
// the generated ones, as its articles would otherwise be counted in them.
const std::vector<DemoStocktakingDocument>& DemoStocktakingDocuments() {
  static const std::vector<DemoStocktakingDocument> d = {
      {kSpisRemanent, "remanent magazynu 1 (REM), wszystkie towary: niedobory, nadwyżki, jednostki 2,5 i 0, cena w EUR"},
      {kSpisCzesciowy, "remanent częściowy magazynu 1 (RT) z 29.03.2024"},
      {kSpisBilansowy, "bilans magazynu 1 (BT) z 1.04.2024"},
      {kSpisMagazynu2, "remanent magazynu 2 (REM): --warehouse 2"},
      {kSpisBilansOtwarcia, "bilans otwarcia magazynu 1 (BO) z 1.01.2024: stan przed 0"},
      {kSpisArkusza, "remanent magazynu 1 (REM) do arkusza bez cen: dwie dostawy, dwie jednostki, jedna nazwa"},
  };
  return d;
}

// Warianty() writes one WARIANT row for each entry here and finds its settings by `nazwa` alone.
// Entries of different reports that share a name therefore share settings, and a new name needs an
// entry in `klucze` too.
const std::vector<DemoStocktakingVariant>& DemoStocktakingVariants() {
  static const std::vector<DemoStocktakingVariant> v = {
      {121, 4545121, "Netto zakupu", "ceny zakupu netto"},
      {121, 4545122, "Brutto sprzedaży", "cena domyślna brutto razy przelicznik jednostki, dalszy ciąg nazwy, indeks katalogowy"},
      {121, 4545123, "Kody kreskowe, zmienione stany", "pozycje ze zmienionym stanem, kod kreskowy pod nazwą"},
      {122, 4545124, "Netto zakupu", "ceny zakupu netto"},
      {122, 4545125, "Brutto sprzedaży", "cena domyślna brutto razy przelicznik jednostki, dalszy ciąg nazwy, indeks katalogowy"},
      {122, 4545126, "Kody kreskowe, zmienione stany", "pozycje ze zmienionym stanem, kod kreskowy pod nazwą"},
      {123, 4545127, "Netto zakupu", "stan przed, ceny zakupu netto, bez identyfikatora"},
      {123, 4545128, "Brutto sprzedaży", "cena domyślna brutto razy przelicznik jednostki, indeks katalogowy"},
      {123, 4545129, "Kody kreskowe, zmienione stany", "pozycje ze zmienionym stanem, kolumna kodów kreskowych"},
      {123, 4545130, "Stan po", "stan spisany i jego wartość, indeks handlowy"},
      {123, 4545131, "Stany wyzerowane", "stan po i stan przed jako 0 (arkusz do spisu ręcznego): „Słownie: zero złotych”"},
      {123, kWariantBezCenPrzed, "Bez cen – stany przed", "arkusz spisowy bez cen: stany przed zsumowane po nazwie i jednostce"},
      {123, kWariantBezCenPoKody, "Bez cen – stany po, kody kreskowe", "arkusz spisowy bez cen: stany po, kolumna kodów kreskowych"},
      {123, kWariantSpisNetto, "Spis z natury", "ten sam raport z cenami netto: spis z natury pozycja po pozycji"},
  };
  return v;
}

namespace {

using db::Param;

// Text that doesn't parse counts as zero instead of stopping the step.
Decimal D(const std::string& text) { return Decimal::Parse(text).value_or(Decimal()); }

// Holds references to the context and its connection, so both must outlive the object. The methods
// are meant to be run once and in the order of Uruchom(), since later ones read rows and the unit
// map that earlier ones left.
class SpisyZNatury {
 public:
  explicit SpisyZNatury(DemoContext& d) : d_(d), c_(d.connection) {}

  void Uruchom() {
    // The types must exist before the first Dokument(), which looks up its type id by signature.
    Typy();
    // Must come before the documents: it adds the two articles found only by the count and fills
    // jednostki_, which Dokument() reads.
    Artykuly();
    const DayNumber czerwiec = DateToDay(2024, 6, 28), marzec = DateToDay(2024, 3, 29), kwiecien = DateToDay(2024, 4, 1);
    // The fifth argument thins the articles out: 0 takes all of them, 4 every fourth, 5 every
    // fifth.
    Dokument(kSpisRemanent, 1, "REM", czerwiec, 0, "Remanent roczny magazynu głównego.");
    Dokument(kSpisCzesciowy, 1, "RT", marzec, 4, "Remanent częściowy: co czwarty towar.");
    Dokument(kSpisBilansowy, 1, "BT", kwiecien, 5, "Bilans magazynu po zamknięciu kwartału.");
    Dokument(kSpisMagazynu2, 2, "REM", czerwiec, 0, "Remanent magazynu 2.");
    BilansOtwarcia();
    // Has to follow the Dokument() calls. Its five articles are goods of warehouse 1, so a
    // document generated later would select them as well and change its positions and totals.
    Arkusz(czerwiec);
    Prawa();
    Warianty();
  }

 private:
  // Reads the first column of the first row as a whole number. No row and a null both give 0,
  // which callers use as "not found".
  long long Liczba(const std::string& sql, const std::vector<Param>& p = {}) {
    auto rs = c_.queryNative(sql, p);
    return rs->next() && !rs->isNull(0) ? std::stoll(rs->text(0)) : 0;
  }

  // Adds just the types that are not there yet, so types left by an earlier step keep their ids.
  // Both PRZYCHOD and ROZCHOD are 0, as in the headers of the documents written here.
  void Typy() {
    for (const auto& [sygnatura, nazwa] : {std::pair{"REM", "Remanent"}, std::pair{"RT", "Remanent częściowy"},
                                           std::pair{"BT", "Bilans"}}) {
      if (DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", sygnatura) != 0) continue;
      // The highest id is read again for each missing type, because the type added in the pass
      // before may have raised it.
      const long long typ = Liczba("select ifnull(max(ID_TYPU), 0) + 1 from TYP_DOKUMENTU_MAGAZYNOWEGO");
      Rows t(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "RODZAJ", "PRZYCHOD", "ROZCHOD"});
      t.add({typ, 1LL, sygnatura, nazwa, "Remanent", 0LL, 0LL});
    }
  }

  // The step's articles `od`..`do` in the categories (and the category tree) of a goods article of the
  // warehouse, as every article.
  void DoKategoriiWzoru(double od, double doId) {
    // The pattern is the lowest-numbered goods article of warehouse 1 that has a category tree.
    // The upper bound on the id keeps articles numbered from 4545000 up from serving as their own
    // pattern.
    const long long wzor = Liczba(
        "select min(ID_ARTYKULU) from ARTYKUL where ID_MAGAZYNU = 1 and RODZAJ <> 'Usługa' and ID_KATEGORII_TREE <> 0 "
        "and ID_ARTYKULU < 4545000");
    // Each article in the closed range is overwritten, so the first id must not exceed the last,
    // and no unrelated article may have an id between them.
    c_.execute("update ARTYKUL set ID_KATEGORII = (select w.ID_KATEGORII from ARTYKUL w where w.ID_ARTYKULU = ?), "
               "ID_KATEGORII_TREE = (select w.ID_KATEGORII_TREE from ARTYKUL w where w.ID_ARTYKULU = ?) "
               "where ID_ARTYKULU between ? and ?",
               {wzor, wzor, static_cast<long long>(od), static_cast<long long>(doId)});
  }

  // Two articles of warehouse 1 that only the count finds, and the units of two positions.
  void Artykuly() {
    // The lowest price id whose name contains EUR, or 0 when there is none. The uses below then
    // fall back to price 1.
    const long long euro = Liczba("select ifnull(min(ID_CENY), 0) from CENA where NAZWA like '%EUR%'");
    // A unit with ID_ARTYKULU 0 belongs to no single article; units made for one article carry
    // that article's id, as the two added further down do.
    const long long jednostka = Liczba("select ifnull(min(ID_JEDNOSTKI), 0) from JEDNOSTKA where ID_ARTYKULU = 0 and SKROT = 'szt.'");
    Rows a(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
                           "KOD_KRESKOWY", "PLU", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
                           "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_CENY_DOM"});
    a.add({static_cast<long long>(kArtykulDlugaNazwa), 1LL, "Szafa sterownicza stalowa wisząca IP66 1",
           "200x1600x400 mm, drzwi pełne, płyta montaż", "SZ-IP66-1600", "H-SZ1600", "5901234123457", 4101LL, "Towar",
           "23", "23", jednostka, "1249.0000", "1536.2700", 1LL});
    a.add({static_cast<long long>(kArtykulCenaWEuro), 1LL, "Czujnik ruchu PIR 360° natynkowy", "", "PIR-360-N", "H-PIR360",
           "", 4102LL, "Towar", "23", "23", jednostka, "38.5000", "47.3600", euro != 0 ? euro : 1LL});
    // Works by updating existing rows, so it comes after both articles have been added.
    DoKategoriiWzoru(kArtykulDlugaNazwa, kArtykulCenaWEuro);
    // ID_CENY here has to match the ID_CENY_DOM given to the article above, hence the same
    // fallback to 1 for the EUR price. At a rate of 4.0 the net price of 1.2345 EUR comes to
    // 4.9380 PLN.
    Rows cena(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    cena.add({static_cast<long long>(kArtykulDlugaNazwa), 1LL, "1690.0000", "2078.7000", "PLN", "1.00000000"});
    cena.add({static_cast<long long>(kArtykulCenaWEuro), euro != 0 ? euro : 1LL, "1.2345", "1.5184", "EUR", "4.00000000"});
    Rows j(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    // The two lowest-numbered goods articles of warehouse 1 get the special units. The second
    // query starts above the first id, so the two can't be the same article.
    const long long pierwszy = Liczba("select min(ID_ARTYKULU) from ARTYKUL where ID_MAGAZYNU = 1 and RODZAJ <> 'Usługa'");
    const long long drugi = Liczba(
        "select min(ID_ARTYKULU) from ARTYKUL where ID_MAGAZYNU = 1 and RODZAJ <> 'Usługa' and ID_ARTYKULU > ?", {pierwszy});
    j.add({static_cast<long long>(kJednostkaOpakowanie), pierwszy, "opak.", "2.500000"});
    j.add({static_cast<long long>(kJednostkaBezPrzelicznika), drugi, "kpl.", "0.000000"});
    // Dokument() looks the units up here by article id; the JEDNOSTKA rows alone would not put
    // them on a position.
    jednostki_[pierwszy] = static_cast<long long>(kJednostkaOpakowanie);
    jednostki_[drugi] = static_cast<long long>(kJednostkaBezPrzelicznika);
  }

  // A stock-taking document over the goods articles of a warehouse (every `co`-th, 0 all) with the
  // book stock of its day and a count: most as booked, some short, some over.
  void Dokument(double id, long long magazyn, const std::string& rodzaj, DayNumber dzien, int co,
                const std::string& uwagi) {
    // The header needs the type id, so `rodzaj` must be a signature that Typy() ensured or that
    // was there before.
    const long long typ = DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", rodzaj);
    // The stream is keyed by the document id, for example "spis 4545001", so each document draws
    // its own sequence of differences.
    Random r = d_.random.fork("spis " + std::to_string(static_cast<long long>(id)));
    Rows poz(c_, "REM_ARTYKUL", {"ID_DOK_MAGAZYNOWEGO", "ID_ARTYKULU", "STAN", "STAN_PO", "CENA_ZAKUPU_NETTO",
                                 "CENA_ZAKUPU_BRUTTO", "ID_JEDNOSTKI"});
    // Book stock is the sum of the daily changes up to and including the day, and 0 for an article
    // with no history. The order by id matters: it decides which article gets which draw and which
    // ones are the every `co`-th.
    auto rs = c_.queryNative(
        "select a.ID_ARTYKULU, round(ifnull((select sum(h.STAN_NA_DZIEN) from HISTORIA_MAGAZYNU_NA_DZIEN h where "
        "h.ID_ARTYKULU = a.ID_ARTYKULU and h.DATA <= ?), 0), 4), a.CENA_ZAKUPU_NETTO, a.CENA_ZAKUPU_BRUTTO "
        "from ARTYKUL a where a.ID_MAGAZYNU = ? and a.RODZAJ <> 'Usługa' order by a.ID_ARTYKULU",
        {static_cast<long long>(dzien), magazyn});
    Decimal netto, brutto;
    long long n = 0;
    while (rs->next()) {
      const long long artykul = std::stoll(rs->text(0));
      // The two articles added by Artykuly() follow rules of their own: they appear in the full
      // count only, are not thinned out and get a fixed count.
      const bool wlasny = artykul == static_cast<long long>(kArtykulDlugaNazwa) ||
                          artykul == static_cast<long long>(kArtykulCenaWEuro);
      if (wlasny && (id != kSpisRemanent)) continue;
      // The counter starts at 0, so with `co` 4 the articles at 0, 4, 8 and so on are kept. The
      // step's own articles don't advance it.
      if (co > 0 && !wlasny && (n++ % co) != 0) continue;
      Decimal stan = D(rs->text(1)), po = stan;
      const int los = static_cast<int>(r.between(1, 100));
      // The count starts equal to the book stock and is changed by the draw of 1 to 100. Up to 15
      // is a shortage: 1 to 5 pieces if more than 5 are booked, otherwise 1. From 16 to 27 is a
      // surplus of 1 to 6. A draw up to 15 with nothing booked can't be short, so it falls through
      // to the surplus. Above 27 the count stays as booked.
      if (wlasny) po = Decimal(artykul == static_cast<long long>(kArtykulDlugaNazwa) ? 2 : 12);
      else if (los <= 15 && stan > Decimal()) po = stan - Decimal(r.between(1, stan > Decimal(5) ? 5 : 1));
      else if (los <= 27) po = stan + Decimal(r.between(1, 6));
      // A shortage of one piece can go below zero when less than one is booked: 0.5 less 1 would
      // give -0.5, which becomes 0.
      if (po < Decimal()) po = Decimal();
      const auto jed = jednostki_.find(artykul);
      // Only the full count uses the special units. In the other documents the same articles get
      // 0, no unit of their own.
      const long long jednostka = id == kSpisRemanent && jed != jednostki_.end() ? jed->second : 0;
      // Replaces whatever the draw gave, so that this position reliably shows a difference. Stocks
      // are in the base unit, and 5 / 2.5 makes 2 packs.
      if (jednostka == static_cast<long long>(kJednostkaOpakowanie)) po = stan + Decimal(5);  // two packs more
      poz.add({static_cast<long long>(id), artykul, stan.toString(4), po.toString(4), rs->text(2), rs->text(3), jednostka});
      // Values come from the counted stock, not the booked one, and are rounded per position
      // before adding, so the header equals the sum of the rounded lines. The 12 motion sensors at
      // 38.5000 net and 47.3600 gross add 462.00 and 568.32.
      netto += (po * D(rs->text(2))).rounded(2);
      brutto += (po * D(rs->text(3))).rounded(2);
    }
    // The header is written last because its totals are known only after the loop. The document
    // names itself as its original.
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY", {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_PRACOWNIKA",
                                         "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
                                         "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "UWAGI", "RODZAJ_DOKUMENTU"});
    dok.add({static_cast<long long>(id), 1LL, magazyn, typ, 2LL, static_cast<long long>(id),
             NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", rodzaj, dzien), static_cast<long long>(dzien),
             static_cast<long long>(dzien), 0LL, 0LL, "Netto", netto.toString(2), brutto.toString(2), uwagi, rodzaj});
  }

  // The opening balance of warehouse 1 counted from nothing: its positions with a stock before of 0.
  void BilansOtwarcia() {
    // The document itself comes from an earlier step. Only its kind changes here; its number, date
    // and totals stay as they were.
    c_.execute("update DOKUMENT_MAGAZYNOWY set RODZAJ_DOKUMENTU = 'BO' where ID_DOK_MAGAZYNOWEGO = ?",
               {static_cast<long long>(kSpisBilansOtwarcia)});
    // Grouping by article turns several lines into one position: lines of 3 and 4 pieces give a
    // count of 7, at the highest net and gross price among them. If the document has no lines,
    // nothing is inserted.
    c_.execute("insert into REM_ARTYKUL (ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU, STAN, STAN_PO, CENA_ZAKUPU_NETTO, "
               "CENA_ZAKUPU_BRUTTO, ID_JEDNOSTKI) select p.ID_DOK_MAGAZYNOWEGO, p.ID_ARTYKULU, 0, sum(p.ILOSC), "
               "max(p.CENA_NETTO), max(p.CENA_BRUTTO), 0 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
               "where p.ID_DOK_MAGAZYNOWEGO = ? group by p.ID_DOK_MAGAZYNOWEGO, p.ID_ARTYKULU",
               {static_cast<long long>(kSpisBilansOtwarcia)});
  }

  // The REM of the sheet without prices: positions an article's delivery and unit tell apart.
  void Arkusz(DayNumber dzien) {
    const long long szt = Liczba("select ifnull(min(ID_JEDNOSTKI), 0) from JEDNOSTKA where ID_ARTYKULU = 0 and SKROT = 'szt.'");
    Rows a(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
                           "KOD_KRESKOWY", "PLU", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
                           "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_CENY_DOM"});
    // Fills in what the sheet's articles have in common, including the price of 10.0000 net and
    // 12.3000 gross that the positions below repeat. The trade index is the catalogue index with
    // "H-" in front.
    const auto art = [&](double id, const char* nazwa, const char* nazwa2, const char* indeks, const char* kod,
                         long long plu) {
      a.add({static_cast<long long>(id), 1LL, nazwa, nazwa2, indeks, std::string("H-") + indeks, kod, plu, "Towar",
             "23", "23", szt, "10.0000", "12.3000", 1LL});
    };
    art(kArtykulDwieDostawy, "Kabel YDY 3x1,5", "450/750 V, krążek 100 m", "YDY-3X15", "5901234500011", 4103);
    art(kArtykulDwieJednostki, "Taśma izolacyjna PCV", "czarna 19 mm", "TI-19-CZ", "5901234500028", 4104);
    art(kArtykulTaSamaNazwa1, "Żarówka LED E27", "9 W", "LED-E27-9C", "5901234500035", 4105);
    art(kArtykulTaSamaNazwa2, "Żarówka LED E27", "9 W", "LED-E27-9N", "5901234500042", 4106);
    art(kArtykulArkuszDlugi, "Rozdzielnica modułowa natynkowa 3x18 mod", "IP65 z drzwiami transparentnymi szar",
        "RN-3X18-IP65", "5901234500059", 4107);
    // The ids of the five articles must stay within these two bounds, or some would be left
    // without the pattern's categories.
    DoKategoriiWzoru(kArtykulDwieDostawy, kArtykulArkuszDlugi);
    Rows j(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    j.add({static_cast<long long>(kJednostkaKarton), static_cast<long long>(kArtykulDwieJednostki), "karton", "10.000000"});
    // Stocks in the article's base unit: the karton position's 20 pieces are 2 kartons.
    struct P {
      // One position of the sheet. `dostawa` 0 stands for no delivery and `jednostka` 0 for no
      // unit of its own; `stan` is the stock before the count, `po` the stock after.
      double artykul;
      long long dostawa, jednostka;
      const char *stan, *po;
    };
    // Each case has a sum to check by name and unit. The cable's two deliveries give 3 + 4 = 7
    // before and 3 + 5 = 8 after. The two bulbs with one name give 5 + 6 = 11 before and 5 + 4 = 9
    // after. The tape stays on two lines, as its units differ: 10 to 8 pieces, and 20 to 30
    // pieces, or 2 to 3 kartons.
    const P pozycje[] = {
        {kArtykulDwieDostawy, 4545301, 0, "3.0000", "3.0000"},
        {kArtykulDwieDostawy, 4545302, 0, "4.0000", "5.0000"},
        {kArtykulDwieJednostki, 4545303, 0, "10.0000", "8.0000"},
        {kArtykulDwieJednostki, 4545304, static_cast<long long>(kJednostkaKarton), "20.0000", "30.0000"},
        {kArtykulTaSamaNazwa1, 4545305, 0, "5.0000", "5.0000"},
        {kArtykulTaSamaNazwa2, 4545306, 0, "6.0000", "4.0000"},
        {kArtykulArkuszDlugi, 0, 0, "1.0000", "1.0000"},
    };
    Rows poz(c_, "REM_ARTYKUL", {"ID_DOK_MAGAZYNOWEGO", "ID_ARTYKULU", "ID_POZ_DOSTAWY", "STAN", "STAN_PO",
                                 "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_JEDNOSTKI"});
    for (const P& p : pozycje)
      poz.add({static_cast<long long>(kSpisArkusza), static_cast<long long>(p.artykul), p.dostawa, p.stan, p.po,
               "10.0000", "12.3000", p.jednostka});
    const long long typ = DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", "REM");
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY", {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_PRACOWNIKA",
                                         "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
                                         "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "UWAGI", "RODZAJ_DOKUMENTU"});
    // The totals are written out by hand and must follow the table above. The counts add up to 3 +
    // 5 + 8 + 30 + 5 + 4 + 1 = 56, which makes 560.00 at 10.00 net and 688.80 at 12.30 gross.
    dok.add({static_cast<long long>(kSpisArkusza), 1LL, 1LL, typ, 2LL, static_cast<long long>(kSpisArkusza),
             NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", "REM", dzien), static_cast<long long>(dzien),
             static_cast<long long>(dzien), 0LL, 0LL, "Netto", "560.00", "688.80", "Remanent do arkusza spisowego.", "REM"});
  }

  // Writes the two rights with DOZWOLONE 0 for the restricted user and the saved sort orders. Each
  // part is skipped when the context lacks the users for it: a restricted id of 0, or fewer than
  // two user ids.
  void Prawa() {
    Rows named(c_, "UPRAWNIENIE_UZYTKOWNIKA", {"NAZWA", "ID_UZYTKOWNIKA", "ID_GRUPY", "ID_OBIEKTU", "DOZWOLONE"});
    if (d_.restrictedUserId != 0)
      for (const char* prawo : {"RemPodgladStanuPrzed", "BilPodgladStanuPrzed"})
        named.add({prawo, d_.restrictedUserId, 0LL, 0LL, 0LL});
    Rows okna(c_, "PARAMETR_OKNA", {"ID_UZYTKOWNIKA", "OKNO", "KLUCZ", "WARTOSC"});
    if (d_.userIds.size() >= 2) {
      okna.add({d_.userIds[0], "Artykul_Remanentu_Brw", "sortowanie", "wg nazwy"});
      okna.add({d_.userIds[1], "Artykul_Remanentu_Brw", "sortowanie", "wg indeksu katalogowego"});
    }
  }

  // Writes a row for each listed variant and one parameter row for each of its settings, all
  // variants belonging to user 1.
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    // Keyed by the variant's name, which must match the list above character for character,
    // including the long dash in "Bez cen –". Settings that a variant doesn't name get no row.
    const std::map<std::string, Klucze> klucze = {
        {"Netto zakupu", {{"Ceny", "netto"}, {"ZakupuSprzedazy", "zakupu"}, {"Identyfikator", "brak"}}},
        {"Brutto sprzedaży",
         {{"Ceny", "brutto"}, {"ZakupuSprzedazy", "sprzedaży"}, {"Identyfikator", "indeks katalogowy"},
          {"DrukujNazweCd", "1"}}},
        {"Kody kreskowe, zmienione stany",
         {{"Ceny", "netto"}, {"ZakupuSprzedazy", "zakupu"}, {"Identyfikator", "kod kreskowy"}, {"StanyPoRozne", "1"}}},
        {"Stan po",
         {{"Ceny", "netto"}, {"ZakupuSprzedazy", "zakupu"}, {"Identyfikator", "indeks handlowy"}, {"StanPrzedPo", "1"}}},
        {"Bez cen – stany przed", {{"Ceny", "bezcen"}, {"Identyfikator", "brak"}}},
        {"Bez cen – stany po, kody kreskowe",
         {{"Ceny", "bezcen"}, {"Identyfikator", "kod kreskowy"}, {"StanPrzedPo", "1"}, {"DrukujNazweCd", "1"}}},
        {"Spis z natury", {{"Ceny", "netto"}, {"ZakupuSprzedazy", "zakupu"}, {"Identyfikator", "brak"}}},
        {"Stany wyzerowane",
         {{"Ceny", "netto"}, {"ZakupuSprzedazy", "zakupu"}, {"Identyfikator", "plu"}, {"StanPrzedPo", "1"},
          {"ZerujStanPrzed", "1"}}},
    };
    for (const DemoStocktakingVariant& s : DemoStocktakingVariants()) {
      w.add({s.wariant, s.raport, s.nazwa, 1LL});
      // `at` throws when a listed name has no settings here, so a forgotten entry stops the step
      // instead of leaving a variant without parameters.
      for (const auto& [k, wartosc] : klucze.at(s.nazwa)) v.add({s.wariant, k, wartosc});
    }
  }

  DemoContext& d_;
  db::Connection& c_;
  std::map<long long, long long> jednostki_;  // article: the unit of its REM position
};

}  // namespace

// The name begins with the stock step's name and then goes on, which is what sorts it later;
// changing it can move the step ahead of the movements it sums. Each run makes a new object, so
// the unit map starts empty.
KV_DEMO_STEP("zgodność stanów magazynowych: spisy z natury", [](DemoContext& d) { SpisyZNatury(d).Uruchom(); });

}  // namespace kv::productdb
