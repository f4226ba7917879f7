// The demo data of the statement designer (db/demo/kreator_demo.h): the field catalogue, the
// category tree, the articles and documents of both warehouses with the deliveries of every issue,
// the own price lists of a contractor and of its group, a price kind in euro, and the demo
// statements, saved as the designer saves them. Everything is written value by value (no random
// numbers) from the articles and contractors of the main demo data.
#include "db/demo/kreator_demo.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_table.h"
#include "designer/katalog_pol.h"
#include "designer/zapis_zestawienia.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Builds a small trading history and the statements that report on it. The step loads a few
// articles and contractors of the main data, adds articles, prices and price lists, and then posts
// receipts, issues and corrections while it keeps the remaining goods of each receipt in memory.
// From that memory come the delivery rows of each issue and the final stock of the added articles.
// Last it writes the field catalogue and saves the statements, whose columns are looked up in that
// catalogue. The order of the calls in run() is therefore fixed.
const std::vector<DemoStatement>& DemoStatements() {
  // The order matters: Zestawienia() and ZestawieniaWydrukow() take these entries by index, 0 to 6
  // and 7 to 16. An entry inserted in the middle would give the later definitions the wrong names
  // and descriptions, so add new ones at the end.
  static const std::vector<DemoStatement> statements = {
      {"Artykuły bieżącego magazynu", "artykuły magazynu bieżącego: nazwa, numer katalogowy, rodzaj, jednostka, cena, stan",
       false},
      {"Sprzedaż według kontrahentów (kreator)",
       "sprzedaż z dokumentami handlowymi według kategorii i artykułów: kontrahent, ilość, wartości, marża, zysk", true},
      {"Obroty magazynów i kategorii",
       "ruch wszystkich magazynów firmy według magazynu i kategorii wielopoziomowej, także artykuły bez ruchu", true},
      {"Stany i ruch w okresie", "stan i wartość na początek i koniec okresu oraz ich zmiana w okresie", true},
      {"Sprzedaż z dostaw", "sprzedaż z dostawami, z których wydano towar: ilości i wartości zakupu dostaw", true},
      {"Ranking obrotów artykułów", "dziesięć artykułów o największej sprzedaży netto, z ceną średnią i marżą", true},
      {"Ceny indywidualne kontrahenta",
       "nazwy, indeksy i ceny kontrahenta (jego i jego grupy) oraz cena rubryki w euro", false},
      // The printed statements and the statements run into files.
      {"Zestawienie magazynowe z licznikami",
       "wydania obu magazynów według magazynu, kategorii i artykułu, z licznikami, sumami i marżą; magazyn od nowej strony",
       true},
      {"Szeroka lista artykułów", "artykuły magazynu w dziesięciu szerokich kolumnach: wydruk na stronach poziomych", false},
      {"Cennik tablicowy z logo",
       "cennik według kategorii w stylu tablicowym, z logo i nagłówkiem firmy, podpisami w dwóch liniach i tekstami "
       "użytkownika",
       false},
      {"Oferta dla kontrahenta", "nazwy, indeksy i ceny indywidualne kontrahenta wskazanego przed wydrukiem", false},
      {"Ceny w wybranej rubryce", "ceny sprzedaży rubryki cenowej wskazanej przed wydrukiem", false},
      {"Kontrahenci wybierani przed wydrukiem", "sprzedaż kontrahentów zaznaczonych przed wydrukiem", true},
      {"Sprzedaż do arkusza XLS", "sprzedaż według kategorii i artykułów zapisywana do arkusza XLS", true},
      {"Sprzedaż do pliku CSV", "sprzedaż według kategorii i artykułów zapisywana do pliku CSV", true},
      {"Sprzedaż do pliku tekstowego", "sprzedaż według kategorii i artykułów zapisywana do pliku tekstowego", true},
      {"Marża bez sum (błędna definicja)", "marża średnia bez sumowanych wartości netto i zakupu: zestawienie się nie wykona",
       true},
  };
  return statements;
}

namespace {

using db::Param;

// A text that does not parse gives zero instead of an error. This covers an empty price read from
// the database, but a mistyped literal in this code would also become 0 without notice.
Decimal D(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
// These three fix how numbers are stored: amounts with two decimals, prices with four and
// quantities with six, passed as text so that no binary floating point comes in between.
Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
Param Cena(const Decimal& d) { return d.rounded(4).toString(4); }
Param Ilosc(const Decimal& d) { return d.rounded(6).toString(6); }
Decimal Zaokr(const Decimal& d) { return d.rounded(2); }
Decimal Brutto(const Decimal& netto) { return netto + Zaokr(netto * Decimal(23) / Decimal(100)); }

// What the step remembers of an article after Przygotuj() has read it or Artykuly() has written
// it, so that the documents need no further query for its unit, kind or prices.
struct Artykul {
  long long id = 0;
  long long magazyn = 0;
  std::string nazwa, indeks, jednostka, rodzaj;  // RODZAJ as stored: Towar, Produkt, Materiał, Usługa
  Decimal zakup;                                 // net purchase price
  Decimal sprzedaz;                              // net default sale price
};

// One position as written, and what the corrections and deliveries need of it.
struct Pozycja {
  long long id = 0;
  long long artykul = 0;
  // The quantity stays positive in a correction as well; the direction is carried by netto, which
  // is negative when goods are given back.
  Decimal ilosc, cena, netto;
};

struct Dokument {
  // dh stays 0 when the warehouse document has no trade document, as for internal issues,
  // production receipts and transfers.
  long long dm = 0, dh = 0;
  long long magazyn = 0;
  long long kontrahent = 0;
  std::vector<Pozycja> pozycje;
};

// A line of a document to write: the article, the quantity and the net unit price (a sale price
// for an issue, the purchase price for a receipt); for a correction, which position of the
// corrected document it corrects.
struct Linia {
  long long artykul = 0;
  Decimal ilosc, cena;
  // An index into the pozycje of the corrected document, counted from 0, not a position id. It is
  // read without a range check and is ignored outside corrections.
  std::size_t korygowana = 0;
  Decimal zmianaWartosci;  // a correction of the value only (quantity 0): the net change
};

// What is left of a receipt position for later issues, at its purchase price.
struct Partia {
  // The id of the receipt position, which is how a correction finds its delivery again.
  long long pozycja = 0;
  // Goes down with issues and returns to the supplier and up with returns from a customer. A
  // delivery used up stays in the list with 0, because a later return may fill it again.
  Decimal pozostalo, cena;
};

// The deliveries an issue position took: receipt position, quantity, unit price.
struct Pobranie {
  long long przyjecie = 0;
  // Negative for goods that a correction gave back to the delivery.
  Decimal ilosc, cena;
};

// One object serves one run: the id counters and the remaining deliveries start fresh with it. It
// keeps references to the context and its connection, which must outlive it.
class KreatorDemo {
 public:
  explicit KreatorDemo(DemoContext& d) : d_(d), c_(d.connection) {}

  // Przygotuj() comes first because the rest relies on the articles and contractors it loads.
  // Artykuly() has to precede Dokumenty(), which reads units and prices from artykuly_, and
  // Katalog() has to precede both methods that save statements, since a field missing from the
  // catalogue raises an error there.
  void run() {
    if (!Przygotuj()) return;  // a database without the demo's articles and contractors
    Drzewo();
    Artykuly();
    Cenniki();
    Dokumenty();
    Katalog();
    Zestawienia();
    ZestawieniaWydrukow();
  }

 private:
  DemoContext& d_;
  db::Connection& c_;
  // Read with operator[], which creates an empty article for an unknown id. An article therefore
  // has to be entered here before a document uses it, or its positions get an empty kind and unit.
  std::map<long long, Artykul> artykuly_;
  // In ascending order of id. Customers are taken from the front and suppliers from the back.
  std::vector<long long> firmy_;
  long long dostawca_ = 0, dostawca2_ = 0, indywidualny_ = 0, grupa_ = 0;
  // Receipts are appended at the end and issues take from the front, so "oldest" means first
  // posted by this code. Dates are not compared; receipts for one article must be posted in date
  // order.
  std::map<std::pair<long long, long long>, std::deque<Partia>> partie_;  // (warehouse, article)
  std::map<long long, std::vector<Pobranie>> pobrania_;                   // issue position → deliveries
  // Next free ids of warehouse documents, trade documents, positions and delivery rows. They may
  // share a start value because each counts the rows of a different table.
  long long idDm_ = kFirstId, idDh_ = kFirstId, idPoz_ = kFirstId, idHist_ = kFirstId;

  static constexpr long long kRubrykaEuro = kFirstId;  // the price kind in euro
  static constexpr long long kTypRW = kFirstId, kTypPW = kFirstId + 1;

  // The first column of the first row, or an empty text when the query finds nothing.
  std::string Tekst(const std::string& sql, const std::vector<Param>& p = {}) {
    auto rs = c_.query(sql, p);
    return rs->next() ? rs->text(0) : std::string();
  }
  // An empty result counts as 0, which makes it usable for existence checks. Text that does not
  // begin with a number makes std::stoll throw.
  long long Liczba(const std::string& sql, const std::vector<Param>& p = {}) {
    std::string t = Tekst(sql, p);
    return t.empty() ? 0 : std::stoll(t);
  }

  // The main demo's articles and contractors the step builds on.
  bool Przygotuj() {
    // Four articles of warehouse 1. If one is absent the whole step ends here, before it has
    // written anything.
    for (long long id : {1LL, 6LL, 11LL, 15LL}) {
      // The left joins keep an article without a unit or a default price: the unit then becomes
      // "szt." and the price 0. The price joined is that of the article's own default price kind,
      // ID_CENY_DOM.
      auto rs = c_.query(
          "select a.NAZWA, a.INDEKS_KATALOGOWY, isnull(j.SKROT, 'szt.'), a.RODZAJ, a.CENA_ZAKUPU_NETTO, "
          "isnull(c.CENA_NETTO, 0) from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
          "left join CENA_ARTYKULU c on c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM "
          "where a.ID_ARTYKULU = ?",
          {id});
      if (!rs->next()) return false;
      artykuly_[id] = {id, 1, rs->text(0), rs->text(1), rs->text(2), rs->text(3), D(rs->text(4).c_str()),
                       D(rs->text(5).c_str())};
    }
    // Domestic companies that are not blocked and pay for themselves. The last condition matters
    // because Zapisz() writes the contractor as its own payer. The sort order makes the choice of
    // customers and suppliers repeatable.
    auto rs = c_.query(
        "select ID_KONTRAHENTA, ID_GRUPY from KONTRAHENT where ID_KONTRAHENTA > 1 and CZY_FIRMA = 1 and "
        "SYM_KRAJU = 'PL' and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) {
      long long id = std::stoll(rs->text(0)), grupa = rs->text(1).empty() ? 0 : std::stoll(rs->text(1));
      firmy_.push_back(id);
      // The first company that belongs to a price group becomes the one with its own price list,
      // and that group gets the group list, so the two lists meet in one contractor.
      if (!indywidualny_ && grupa > 0) {
        indywidualny_ = id;
        grupa_ = grupa;
      }
    }
    // Releases the result set before the connection is used for the statements that follow.
    rs.reset();
    // Five are needed because the customers are picked from the indexes 0 to 3 and the suppliers
    // are the last two. With exactly five companies the suppliers are the indexes 4 and 3.
    if (firmy_.size() < 5 || !indywidualny_) return false;
    dostawca_ = firmy_.back();
    dostawca2_ = firmy_[firmy_.size() - 2];
    return true;
  }

  // -- the category tree ------------------------------------------------------------------------

  void Drzewo() {
    // A node names its parent by id, 0 for a root. In the table below a parent stands before its
    // children.
    struct Wezel {
      long long id, nadrzedna;
      const char *kod, *nazwa;
    };
    const Wezel drzewo[] = {
        {1, 0, "01", "Instalacje elektryczne"},       {2, 1, "01.01", "Kable i przewody"},
        {3, 2, "01.01.01", "Przewody i kable"},        {4, 1, "01.02", "Osprzęt i aparatura"},
        {5, 4, "01.02.01", "Osprzęt instalacyjny"},    {6, 4, "01.02.02", "Aparatura modułowa"},
        {7, 4, "01.02.03", "Drobne materiały instalacyjne"},
        {8, 0, "02", "Oświetlenie i zasilanie"},      {9, 8, "02.01", "Oświetlenie"},
        {10, 9, "02.01.01", "Oprawy i źródła światła"}, {11, 8, "02.02", "Zasilanie"},
        {12, 11, "02.02.01", "Przedłużacze i listwy"}, {13, 0, "03", "Narzędzia i wydawnictwa"},
        {14, 13, "03.01", "Narzędzia"},                {15, 14, "03.01.01", "Narzędzia elektryka"},
        {16, 13, "03.02", "Wydawnictwa"},              {17, 16, "03.02.01", "Poradniki i katalogi"},
        {18, 0, "04", "Usługi i opakowania"},          {19, 18, "04.01", "Usługi"},
        {20, 19, "04.01.01", "Usługi instalacyjne"},   {21, 18, "04.02", "Opakowania"},
        {22, 21, "04.02.01", "Opakowania zwrotne"},    {23, 0, "05", "Produkcja"},
        {24, 23, "05.01", "Wyroby własne"},            {25, 24, "05.01.01", "Rozdzielnice mieszkaniowe"},
        {26, 23, "05.02", "Materiały do produkcji"},   {27, 26, "05.02.01", "Obudowy i szyny"},
        {28, 26, "05.02.02", "Elementy montażowe"},
    };
    Rows tree(c_, "KATEGORIA_WIELOPOZIOMOWA", {"ID_KATEGORII_TREE", "ID_FIRMY", "ID_NADRZEDNEJ", "KOD_TREE", "NAZWA", "POZIOM"});
    // The level follows from the length of the code, as each level adds two digits and a dot: "01"
    // gives (2+1)/3 = 1, "01.02" gives 2 and "01.02.03" gives 3. A code with parts of another
    // length would break this.
    for (const auto& w : drzewo)
      tree.add({w.id, 1, w.nadrzedna, w.kod, w.nazwa, static_cast<long long>((std::string(w.kod).size() + 1) / 3)});
    // The main demo's articles by their category.
    const std::pair<const char*, long long> kategorie[] = {
        {"Przewody i kable", 3}, {"Osprzęt", 5}, {"Aparatura", 6},      {"Drobne", 7},          {"Oświetlenie", 10},
        {"Przedłużacze", 12},    {"Narzędzia", 15}, {"Wydawnictwa", 17}, {"Usługi", 20}, {"Opakowania zwrotne", 22}};
    // Each flat category of warehouse 1 is tied to a leaf of the tree, that is, to a node of the
    // third level.
    for (const auto& [nazwa, wezel] : kategorie)
      c_.execute("update ARTYKUL set ID_KATEGORII_TREE = ? where ID_KATEGORII in "
                 "(select ID_KATEGORII from KATEGORIA_ARTYKULU where NAZWA = ? and ID_MAGAZYNU = 1)",
                 {wezel, std::string(nazwa)});
  }

  // -- articles ---------------------------------------------------------------------------------

  void Artykuly() {
    Rows kat(c_, "KATEGORIA_ARTYKULU", {"ID_KATEGORII", "ID_MAGAZYNU", "NAZWA"});
    // Category ids of the new rows, named so that the article table below can refer to them. The
    // digit at the end of a name is the warehouse.
    const long long wyroby1 = kFirstId, materialy1 = kFirstId + 1, kable2 = kFirstId + 2, aparatura2 = kFirstId + 3,
                    oswietlenie2 = kFirstId + 4, wyroby2 = kFirstId + 5, materialy2 = kFirstId + 6, uslugi2 = kFirstId + 7;
    kat.add({wyroby1, 1, "Wyroby własne"});
    kat.add({materialy1, 1, "Materiały do produkcji"});
    kat.add({kable2, 2, "Przewody i kable"});
    kat.add({aparatura2, 2, "Aparatura"});
    kat.add({oswietlenie2, 2, "Oświetlenie"});
    kat.add({wyroby2, 2, "Wyroby własne"});
    kat.add({materialy2, 2, "Materiały do produkcji"});
    kat.add({uslugi2, 2, "Usługi"});

    struct Nowy {
      long long id, magazyn, kategoria, wezel;
      std::string nazwa, indeks, rodzaj, jednostka;
      Decimal zakup, sprzedaz;
    };
    // Makes an article of warehouse 2 from a loaded one of warehouse 1. The purchase price is
    // taken over and the sale price raised by 5% and rounded, so 8.00 becomes 8.40.
    auto kopia = [&](long long id, long long z, long long kategoria, long long wezel) {
      const Artykul& a = artykuly_[z];
      // the same catalogue number as in warehouse 1, a little dearer in Kraków
      return Nowy{id, 2, kategoria, wezel, a.nazwa, a.indeks, a.rodzaj, a.jednostka, a.zakup,
                  Zaokr(a.sprzedaz * D("1.05"))};
    };
    // The offsets from kFirstId are used again in Cenniki() and Dokumenty(), for example + 3 for
    // RM-12 and + 9 for ZP-1. Renumbering an article here means changing them there too.
    const std::vector<Nowy> nowe = {
        kopia(kFirstId, 1, kable2, 3),
        kopia(kFirstId + 1, 11, aparatura2, 6),
        kopia(kFirstId + 2, 15, oswietlenie2, 10),
        {kFirstId + 3, 2, wyroby2, 25, "Rozdzielnica mieszkaniowa RM-12", "KR-P0001", "Produkt", "szt.", D("95.00"), D("420.00")},
        {kFirstId + 4, 2, wyroby2, 25, "Rozdzielnica mieszkaniowa RM-24", "KR-P0002", "Produkt", "szt.", D("160.00"), D("690.00")},
        {kFirstId + 5, 2, materialy2, 27, "Obudowa rozdzielnicy 12M", "KR-M0001", "Materiał", "szt.", D("18.00"), D("29.00")},
        {kFirstId + 6, 2, materialy2, 27, "Szyna montażowa TH35", "KR-M0002", "Materiał", "m", D("3.20"), D("5.40")},
        {kFirstId + 7, 2, materialy2, 28, "Zacisk śrubowy 4 mm²", "KR-M0003", "Materiał", "opak.", D("7.50"), D("12.90")},
        {kFirstId + 8, 2, uslugi2, 20, "Montaż rozdzielnicy u klienta", "KR-U0001", "Usługa", "usł.", D("0"), D("250.00")},
        {kFirstId + 9, 1, wyroby1, 25, "Zestaw przyłączeniowy ZP-1", "EL-P0001", "Produkt", "szt.", D("35.00"), D("59.00")},
        {kFirstId + 10, 1, materialy1, 28, "Kołek rozporowy 8 mm", "EL-M0001", "Materiał", "opak.", D("6.00"), D("9.90")},
    };
    Rows art(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "ID_KATEGORII_TREE", "NAZWA", "NAZWA_ORYG",
                             "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
                             "ID_JEDNOSTKI_SPRZ", "ID_JEDNOSTKI_ZAK", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_CENY_DOM",
                             "PLU"});
    Rows jed(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows ceny(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    Rows rubryka(c_, "CENA", {"ID_CENY", "ID_FIRMY", "NAZWA", "BRUTTO", "DOMYSLNA"});
    rubryka.add({kRubrykaEuro, 1, "Eksportowa (EUR)", 0, 0});
    // The rate must agree with the text written to PRZELICZNIK just below; they are two separate
    // literals.
    const Decimal kurs = D("4.2945");
    // Converts a net price in zloty and rounds it before the tax is added, so the gross is based
    // on the stored net. For RM-12, 420.00 / 4.2945 gives 97.80 net and 120.29 gross.
    auto euro = [&](long long id, const Decimal& netto) {
      Decimal e = Zaokr(netto / kurs);
      ceny.add({id, kRubrykaEuro, Cena(e), Cena(Brutto(e)), "EUR", "4.29450000"});
    };
    for (const auto& n : nowe) {
      // Each new article has a unit of its own whose id equals the article id. That is why n.id
      // appears three more times in the article row: for the basic, sale and purchase unit.
      jed.add({n.id, 0, n.jednostka, "1.000000"});
      // ID_CENY_DOM is 1, the price kind that receives the full sale price in the loop below. The
      // PLU numbers run from 9001 to 9011.
      art.add({n.id, n.magazyn, n.kategoria, n.wezel, n.nazwa, n.nazwa, n.indeks, n.indeks, n.rodzaj, "23", "23", n.id, n.id,
               n.id, Cena(n.zakup), Cena(Brutto(n.zakup)), 1, n.id - kFirstId + 9001});
      // Three price kinds as shares of the sale price, each rounded to two decimals before the
      // gross is computed. RM-12 gets 420.00, 378.00 and 357.00.
      for (auto [rodzaj, udzial] : {std::pair{1LL, "1.00"}, std::pair{2LL, "0.90"}, std::pair{3LL, "0.85"}}) {
        Decimal netto = Zaokr(n.sprzedaz * D(udzial));
        ceny.add({n.id, rodzaj, Cena(netto), Cena(Brutto(netto)), "PLN", "1.00000000"});
      }
      // Services get no euro price, so a statement on that price kind also meets articles without
      // one.
      if (n.rodzaj != "Usługa") euro(n.id, n.sprzedaz);
      // Makes the new article known to Dokumenty(), which takes the kind, the unit and some prices
      // from this map.
      artykuly_[n.id] = {n.id, n.magazyn, n.nazwa, n.indeks, n.jednostka, n.rodzaj, n.zakup, n.sprzedaz};
    }
    // The four loaded articles get their euro price from the default sale price read in
    // Przygotuj(); their other prices are left as they are.
    for (long long id : {1LL, 6LL, 11LL, 15LL}) euro(id, artykuly_[id].sprzedaz);
  }

  // -- the own price lists of a contractor and of its group -------------------------------------

  void Cenniki() {
    Rows wlasny(c_, "CENNIK_KONTRAHENTA", {"ID_CENNIKA", "ID_ARTYKULU", "ID_KONTRAHENTA", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU",
                                           "INDEKS", "CENA_NETTO"});
    Rows grupy(c_, "CENNIK_INDYWIDUALNY", {"ID_CENNIKA", "ID_ARTYKULU", "ID_GRUPY", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU",
                                           "INDEKS", "CENA_NETTO"});
    // The number advances only for rows that are written, so a skipped entry leaves no gap.
    long long id = kFirstId;
    // Own names, indexes and prices of the chosen contractor. Article 11 is also in the group list
    // below, at 13.10 against 12.40 here, so the two sources can be told apart in a statement.
    const struct {
      long long artykul;
      const char *nazwa, *indeks, *cena;
    } kontrahenta[] = {{1, "Przewód YDY – cena z umowy ramowej", "UM-YDY-01", "3.20"},
                       {11, "Wyłącznik nadprądowy – umowa ramowa", "UM-WN-16", "12.40"},
                       {kFirstId + 9, "Zestaw ZP-1 – umowa ramowa", "UM-ZP-1", "52.00"}};
    for (const auto& k : kontrahenta) {
      // An entry that already exists for this article and contractor is kept as it is, and no
      // second sale price is added beside it.
      if (Liczba("select count(*) from CENNIK_KONTRAHENTA where ID_ARTYKULU = ? and ID_KONTRAHENTA = ? and SPRZEDAZ_ZAKUP = 0",
                 {k.artykul, indywidualny_}))
        continue;
      wlasny.add({id++, k.artykul, indywidualny_, 0, k.nazwa, k.indeks, Cena(D(k.cena))});
    }
    id = kFirstId;
    // Articles 15 and 6 are in the group list but not in the contractor's own list, so a price
    // that comes from the group alone is covered as well.
    const struct {
      long long artykul;
      const char *nazwa, *indeks, *cena;
    } grupy_[] = {{11, "Wyłącznik nadprądowy (cennik grupy)", "GR-WN", "13.10"},
                  {15, "Żarówka LED (cennik grupy)", "GR-LED", "6.90"},
                  {6, "Gniazdo pojedyncze (cennik grupy)", "GR-GN1", "10.50"}};
    for (const auto& g : grupy_) {
      // The same check as for the contractor's list, here by group.
      if (Liczba("select count(*) from CENNIK_INDYWIDUALNY where ID_ARTYKULU = ? and ID_GRUPY = ? and SPRZEDAZ_ZAKUP = 0",
                 {g.artykul, grupa_}))
        continue;
      grupy.add({id++, g.artykul, grupa_, 0, g.nazwa, g.indeks, Cena(D(g.cena))});
    }
  }

  // -- documents ----------------------------------------------------------------------------------

  std::string NazwaKontrahenta(long long id) {
    // Contractor 0 stands for "none", as in internal documents, and gives an empty name without a
    // query.
    return id ? Tekst("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {id}) : std::string();
  }

  // Writes a warehouse document of `sygnatura` (and, with `handlowy`, its trade document) with its
  // positions. `przychod`: the goods come in. A correction names the documents it corrects.
  Dokument Zapisz(const std::string& sygnatura, const std::string& handlowy, long long magazyn, DayNumber dzien,
                  long long kontrahent, bool przychod, const std::vector<Linia>& linie, const Dokument* korygowany = nullptr,
                  long long docelowy = 0) {
    Dokument dok;
    // The document id is taken at once because the position rows built below already carry it.
    dok.dm = idDm_++;
    dok.magazyn = magazyn;
    dok.kontrahent = kontrahent;
    // The corrected document switches the signs, the links to the originals and the correction
    // flags throughout this method.
    const bool korekta = korygowany != nullptr;
    // a correction moves the goods back: its positions go the other way than the ones it corrects
    const char* rodzaj = przychod ? "P" : "R";
    std::vector<VatPosition> vat;
    std::vector<std::vector<Param>> wiersze;
    int lp = 0;
    for (const auto& l : linie) {
      Pozycja p;
      p.id = idPoz_++;
      p.artykul = l.artykul;
      p.ilosc = l.ilosc;
      p.cena = l.cena;
      // Three cases. An ordinary line is quantity times price. A correction with a quantity takes
      // the negative of that: 10 at 10.20 gives -102.00. A correction with quantity 0 takes the
      // signed change it was given, such as -20.00.
      const Decimal n = korekta ? (l.ilosc.isZero() ? l.zmianaWartosci : -Zaokr(l.ilosc * l.cena)) : Zaokr(l.ilosc * l.cena);
      const Decimal b = Brutto(n);
      p.netto = n;
      // The net and gross of each position feed the document's tax table, so the values stored
      // with the positions and the totals come from the same figures.
      vat.push_back({"23", n, b, {}, {}});
      const Artykul& a = artykuly_[l.artykul];
      // The id of the corrected position, 0 outside corrections. The line's index must lie within
      // the corrected document.
      const long long korygowana = korekta ? korygowany->pozycje[l.korygowana].id : 0;
      // The third value, the trade document id, is a 0 to be filled in later, as that document has
      // no number yet. The article kind is stored by its first letter. The original position is
      // the corrected one in a correction and the position itself otherwise.
      wiersze.push_back({p.id, dok.dm, 0, l.artykul, ++lp, rodzaj, a.rodzaj.substr(0, 1),
                         a.jednostka, "1.000000", Ilosc(l.ilosc), "23", Cena(l.cena), Cena(Brutto(l.cena)), Kwota(n),
                         Kwota(b), dzien, korygowana ? korygowana : p.id, korygowana, korekta ? 1 : 0});
      dok.pozycje.push_back(p);
    }
    // The totals are those of the document's VAT table, as the database computes it.
    const VatTable tabela = VatTableOf(vat, false, {});
    const Decimal& netto = tabela.net;
    const Decimal& brutto = tabela.gross;
    // The trade document is written before the warehouse document and the positions, because both
    // of those store its id. With an empty signature it is skipped and dh stays 0.
    if (!handlowy.empty()) {
      dok.dh = idDh_++;
      // Tells sales from purchases. It decides the document type letters, the receipt date (0 for
      // a sale), the sign of RODZAJ_PLAT and, together with korekta, "ks" or "kz" for corrections.
      const bool sprzedaz = handlowy == "FV" || handlowy == "FVk";
      Rows dh(c_, "DOKUMENT_HANDLOWY",
              {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA", "TYP_PLATNIKA",
               "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY",
               "DATA_OTRZYMANIA", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "DOK_HANDLOWY", "DOK_KOREKTY",
               "PRZELICZNIK_WAL", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE",
               "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "ID_RACHUNKU_FIRMY"});
      // The contractor is written as payer too, and the payment term is 14 days after the document
      // date, in line with the text of the payment form. An ordinary document names itself as its
      // original, a correction names the one it corrects.
      dh.add({dok.dh, 1, magazyn, DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", handlowy), kontrahent, kontrahent, "k", 1,
              NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", handlowy, dzien), NazwaKontrahenta(kontrahent),
              korekta ? (sprzedaz ? "ks" : "kz") : (sprzedaz ? "s" : "z"), dzien, dzien, sprzedaz ? 0 : dzien, dzien + 14,
              magazyn == 2 ? "Kraków" : "Września", "przelew 14 dni", sprzedaz ? 1 : -1, 1, korekta ? 1 : 0, "1.00000000", "Netto",
              Kwota(netto), Kwota(brutto), Kwota(brutto), korekta ? korygowany->dh : 0, korekta ? korygowany->dh : dok.dh, 1});
    }
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO", "ID_TYPU", "ID_KONTRAHENTA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD",
             "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT", "DOK_KOREKTY"});
    // RW and PW are types that Dokumenty() adds itself under fixed ids; the other signatures are
    // looked up in the database.
    const long long typ = sygnatura == "RW"   ? kTypRW
                          : sygnatura == "PW" ? kTypPW
                                              : DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", sygnatura);
    // Unlike the trade document, an ordinary warehouse document stores 0 as its original and does
    // not point to itself. PRZYCHOD and ROZCHOD are set from one flag, so exactly one of them is
    // 1.
    dm.add({dok.dm, 1, magazyn, docelowy, typ, kontrahent, dok.dh, korekta ? korygowany->dm : 0, korekta ? korygowany->dm : 0,
            NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", sygnatura, dzien), dzien, dzien, przychod ? 1 : 0, przychod ? 0 : 1,
            "Netto", Kwota(netto), Kwota(brutto), "1.00000000", korekta ? 1 : 0});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY"});
    // Now that the trade document is known, its id replaces the 0 at index 2, the place of
    // ID_DOK_HANDLOWEGO in the column list above.
    for (auto& w : wiersze) {
      w[2] = dok.dh;
      poz.add(w);
    }
    return dok;
  }

  // Posts goods coming in. Each position then becomes a delivery with its full quantity left,
  // which later issues of the same warehouse and article can draw on.
  Dokument Przyjecie(const std::string& sygnatura, const std::string& handlowy, long long magazyn, DayNumber dzien,
                     long long kontrahent, const std::vector<Linia>& linie) {
    Dokument dok = Zapisz(sygnatura, handlowy, magazyn, dzien, kontrahent, true, linie);
    for (const auto& p : dok.pozycje) partie_[{magazyn, p.artykul}].push_back({p.id, p.ilosc, p.cena});
    return dok;
  }

  // An issue: every position takes its goods from the oldest deliveries left (services have none).
  Dokument Wydanie(const std::string& sygnatura, const std::string& handlowy, long long magazyn, DayNumber dzien,
                   long long kontrahent, const std::vector<Linia>& linie, long long docelowy = 0) {
    // The document is written first, because the delivery rows below refer to the ids of its
    // positions.
    Dokument dok = Zapisz(sygnatura, handlowy, magazyn, dzien, kontrahent, false, linie, nullptr, docelowy);
    for (const auto& p : dok.pozycje) {
      if (artykuly_[p.artykul].rodzaj == "Usługa") continue;
      // Deliveries are kept by warehouse and article, so an issue in one warehouse never draws on
      // goods of the other. The reference is needed, since the loop reduces what is left.
      auto& partie = partie_[{magazyn, p.artykul}];
      // For example, an issue of 650 with deliveries of 500 at 2.40 and 300 at 2.60 takes 500 and
      // 150 and writes two delivery rows, leaving 0 and 150. The quantities posted in Dokumenty()
      // must fit what is left, as the loop ends quietly when the deliveries run out.
      Decimal potrzeba = p.ilosc;
      for (auto& partia : partie) {
        if (potrzeba.isZero()) break;
        // A delivery that is used up stays in the list and is passed over.
        if (partia.pozostalo <= Decimal()) continue;
        // The smaller of what the delivery still has and what the position still needs.
        const Decimal ile = partia.pozostalo < potrzeba ? partia.pozostalo : potrzeba;
        partia.pozostalo -= ile;
        potrzeba -= ile;
        Dostawa(p.id, {partia.pozycja, ile, partia.cena});
      }
    }
    return dok;
  }

  // A correction of an issue: the goods given back return to the deliveries they were taken from,
  // the last taken first.
  Dokument KorektaWydania(const Dokument& wydanie, DayNumber dzien, const std::vector<Linia>& linie) {
    // Written as incoming goods, with the signatures of a correction and the warehouse and
    // contractor of the issue, and linked to it position by position.
    Dokument dok = Zapisz("WZk", "FVk", wydanie.magazyn, dzien, wydanie.kontrahent, true, linie, &wydanie);
    for (std::size_t i = 0; i < dok.pozycje.size(); ++i) {
      // A correction of the value alone has quantity 0, so the loop below does not run and no
      // goods move.
      Decimal zwrot = dok.pozycje[i].ilosc;
      // Looks up what the corrected position took, by that position's id. Dostawa() adds entries
      // under the correction's own id during the loop; inserting into a std::map does not
      // invalidate this reference.
      const auto& pobrane = pobrania_[wydanie.pozycje[linie[i].korygowana].id];
      // Continuing the example of the 650: a return of 50 finds the 150 taken at 2.60 first, so
      // that delivery goes from 150 back to 200 and the 500 at 2.40 are not touched.
      for (auto it = pobrane.rbegin(); it != pobrane.rend() && !zwrot.isZero(); ++it) {
        const Decimal ile = it->ilosc < zwrot ? it->ilosc : zwrot;
        zwrot -= ile;
        // The delivery is searched by receipt position, since its place in the list is not stored
        // with the issue.
        for (auto& partia : partie_[{wydanie.magazyn, dok.pozycje[i].artykul}])
          if (partia.pozycja == it->przyjecie) partia.pozostalo += ile;
        // A delivery row with a negative quantity at the original purchase price: -50 at 2.60 is
        // worth -130.00. Summing the rows of issue and correction therefore gives the cost of what
        // the customer kept.
        Dostawa(dok.pozycje[i].id, {it->przyjecie, -ile, it->cena});
      }
    }
    return dok;
  }

  // A correction of a receipt: the goods given back to the supplier leave the delivery.
  Dokument KorektaPrzyjecia(const Dokument& przyjecie, DayNumber dzien, const std::vector<Linia>& linie) {
    // Written as outgoing goods although it corrects a receipt. It writes no delivery rows, as
    // nothing was sold.
    Dokument dok = Zapisz("PZk", "FZk", przyjecie.magazyn, dzien, przyjecie.kontrahent, false, linie, &przyjecie);
    // The goods leave exactly the delivery named by the corrected position, not the oldest one.
    // That delivery must still hold them: of the 30 switches received in February, 5 are sold by
    // then and 10 go back, which leaves 15.
    for (std::size_t i = 0; i < dok.pozycje.size(); ++i)
      for (auto& partia : partie_[{przyjecie.magazyn, dok.pozycje[i].artykul}])
        if (partia.pozycja == przyjecie.pozycje[linie[i].korygowana].id) partia.pozostalo -= dok.pozycje[i].ilosc;
    return dok;
  }

  // Records one taking twice: in pobrania_, where corrections and KosztJednostkowy() read it, and
  // as a row of the delivery history. rozchod is the position that took the goods or gave them
  // back.
  void Dostawa(long long rozchod, const Pobranie& p) {
    pobrania_[rozchod].push_back(p);
    Rows hist(c_, "HIST_MAG_POM_POZ", {"ID_HIST_POZ", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU",
                                       "CENA_ZAKUPU_BRUTTO", "PRZELICZNIK", "KOD_VAT", "BRUTTO_NETTO", "WARTOSC_ZAKUPU",
                                       "WARTOSC_ZAKUPU_BRUTTO"});
    // The value is rounded before the tax is added: 150 at 2.60 gives 390.00 net and 479.70 gross.
    const Decimal wartosc = Zaokr(p.ilosc * p.cena);
    hist.add({idHist_++, rozchod, p.przyjecie, Ilosc(p.ilosc), Cena(p.cena), Cena(Brutto(p.cena)), "1.000000", "23", "Netto",
              Kwota(wartosc), Kwota(Brutto(wartosc))});
  }

  // The purchase price an issue position's goods cost on average.
  Decimal KosztJednostkowy(long long pozycja, const Decimal& ilosc) {
    // Sums the values rounded per delivery, as they are stored in the history rows, and then
    // divides by the quantity. 10 pieces at 4.90 give 49.00 / 10 = 4.9000.
    Decimal w;
    for (const auto& p : pobrania_[pozycja]) w += Zaokr(p.ilosc * p.cena);
    // Quantity 0 gives a cost of 0 and avoids the division.
    return ilosc.isZero() ? Decimal() : (w / ilosc).rounded(4);
  }

  // Short forms for the document tables below: L makes an ordinary line, K a line of a correction
  // that begins with the index of the corrected position. Both parse their texts at once and keep
  // no pointer to them.
  static Linia L(long long artykul, const char* ilosc, const char* cena) { return {artykul, D(ilosc), D(cena), 0, {}}; }
  static Linia K(std::size_t korygowana, long long artykul, const char* ilosc, const char* cena) {
    return {artykul, D(ilosc), D(cena), korygowana, {}};
  }

  void Dokumenty() {
    // These two types have to be added before the first internal document, which refers to them by
    // their fixed ids.
    Rows typy(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "RODZAJ", "PRZYCHOD", "ROZCHOD"});
    typy.add({kTypRW, 1, "RW", "Rozchód wewnętrzny", "Rozchód", 0, 1});
    typy.add({kTypPW, 1, "PW", "Przyjęcie wewnętrzne", "Przychód", 1, 0});

    const long long przewod = 1, wylacznik = 11, zarowka = 15;
    const long long zestaw = kFirstId + 9, kolek = kFirstId + 10;
    // The names with a 2 are the copies in warehouse 2. They share name and catalogue number with
    // the articles of warehouse 1 but have their own ids and deliveries.
    const long long przewod2 = kFirstId, wylacznik2 = kFirstId + 1, zarowka2 = kFirstId + 2, rm12 = kFirstId + 3,
                    rm24 = kFirstId + 4, obudowa = kFirstId + 5, szyna = kFirstId + 6, zacisk = kFirstId + 7,
                    montaz = kFirstId + 8;
    // klient2 is the contractor with its own price list. The other two step aside to the next
    // company if they would fall on it, so the three are different.
    const long long klient1 = firmy_[0] == indywidualny_ ? firmy_[1] : firmy_[0], klient2 = indywidualny_,
                    klient3 = firmy_[2] == indywidualny_ ? firmy_[3] : firmy_[2];
    // Sale prices of the loaded articles as text, for L and K. They are named strings because
    // c_str() needs an owner that lives through the calls.
    const std::string cena1 = artykuly_[przewod].sprzedaz.toString(2), cena11 = artykuly_[wylacznik].sprzedaz.toString(2),
                      cena15 = artykuly_[zarowka].sprzedaz.toString(2);
    auto dzien = [](int r, int m, int d) { return DateToDay(r, m, d); };

    // Warehouse 1: the stock before the year, a delivery, sales with a return and a later discount,
    // a return to the supplier and goods moved to Kraków.
    Dokument m1 = Przyjecie("PZ", "FZ", 1, dzien(2023, 12, 15), dostawca_,
                            {L(przewod, "500", "2.40"), L(wylacznik, "40", "9.80"), L(zarowka, "100", "4.90"),
                             L(zestaw, "20", "35.00"), L(kolek, "10", "6.00")});
    // A second delivery at higher prices, so that an issue reaching past the first one has two
    // purchase prices.
    Dokument m2 = Przyjecie("PZ", "FZ", 1, dzien(2024, 2, 10), dostawca_,
                            {L(przewod, "300", "2.60"), L(wylacznik, "30", "10.20"), L(zarowka, "60", "5.10")});
    // 650 metres need both deliveries of the cable, 500 and 150. The 25 switches and 50 bulbs fit
    // into the first ones, which leaves 15 and 50 there.
    Dokument m3 = Wydanie("WZ", "FV", 1, dzien(2024, 3, 5), klient1,
                          {L(przewod, "650", cena1.c_str()), L(wylacznik, "25", cena11.c_str()),
                           L(zarowka, "50", cena15.c_str()), L(zestaw, "5", "59.00")});
    // Index 0 is the cable line of the issue. The 50 metres go back to the February delivery,
    // which then holds 200.
    KorektaWydania(m3, dzien(2024, 3, 20), {K(0, przewod, "50", cena1.c_str())});
    // The prices 12.40 and 6.90 are those of the contractor's own list and of its group's list in
    // Cenniki(). The 20 switches take the last 15 of the first delivery and 5 of the second.
    Wydanie("WZ", "FV", 1, dzien(2024, 4, 12), klient2, {L(wylacznik, "20", "12.40"), L(zarowka, "30", "6.90")});
    // Index 1 is the switch line of the February receipt. The price has to be repeated here, since
    // the value of the correction is computed from this line and not from the corrected one.
    KorektaPrzyjecia(m2, dzien(2024, 4, 20), {K(1, wylacznik, "10", "10.20")});
    // moved at what the goods cost
    Dokument mw = Wydanie("MW", "", 1, dzien(2024, 5, 15), 0, {L(zarowka, "10", "4.90")}, 2);
    // The 100 metres come from the February delivery, as the first one is empty; 100 are left
    // after it.
    Dokument m8 = Wydanie("WZ", "FV", 1, dzien(2024, 6, 3), klient1,
                          {L(przewod, "100", cena1.c_str()), L(kolek, "4", "9.90")});
    // A discount given later: the quantity is 0, so the line's value comes from zmianaWartosci,
    // -20.00 net and -24.60 gross, and the stock is unchanged.
    Linia rabat = K(0, przewod, "0", cena1.c_str());
    rabat.zmianaWartosci = D("-20.00");
    KorektaWydania(m8, dzien(2024, 6, 10), {rabat});

    // Warehouse 2: the stock before the year, production of switchboards from materials, sales with
    // a return, the bulbs moved from Września, a return to the supplier.
    Dokument k1 = Przyjecie("PZ", "FZ", 2, dzien(2023, 12, 20), dostawca2_,
                            {L(przewod2, "200", "2.45"), L(wylacznik2, "15", "9.90"), L(obudowa, "30", "18.00"),
                             L(szyna, "100", "3.20"), L(zacisk, "20", "7.50")});
    // Materials for eight switchboards: one housing and two metres of rail for each. The
    // quantities match the six and two boards received on the same day.
    Wydanie("RW", "", 2, dzien(2024, 2, 20), 0, {L(obudowa, "8", "18.00"), L(szyna, "16", "3.20"), L(zacisk, "4", "7.50")});
    // The boards become deliveries at their production cost, so later sales of them have a
    // purchase value like any bought article.
    Przyjecie("PW", "", 2, dzien(2024, 2, 20), 0, {L(rm12, "6", "95.00"), L(rm24, "2", "160.00")});
    // A sale that mixes goods with a service. The assembly line gets a position in the document
    // but no delivery row.
    Dokument k4 = Wydanie("WZ", "FV", 2, dzien(2024, 3, 12), klient2,
                          {L(rm12, "4", "420.00"), L(przewod2, "120", "3.90"), L(montaz, "1", "250.00")});
    // One of the four boards comes back, so 6 - 4 + 1 = 3 remain.
    KorektaWydania(k4, dzien(2024, 3, 28), {K(0, rm12, "1", "420.00")});
    // The transfer issue above took its bulbs from the December delivery at 4.90, so the receiving
    // warehouse books them at 4.9000. The cost is read from the deliveries taken, which is why the
    // issue must be posted before this line.
    const std::string koszt = KosztJednostkowy(mw.pozycje[0].id, mw.pozycje[0].ilosc).toString(4);
    // The receiving side of the transfer, on the same day and without a trade document. It creates
    // a new delivery in warehouse 2, under that warehouse's own article id.
    Przyjecie("MP", "", 2, dzien(2024, 5, 15), 0, {L(zarowka2, "10", koszt.c_str())});
    // Draws on the transferred bulbs, so this sale has to follow the receipt above. Six of ten are
    // sold and four stay.
    Wydanie("WZ", "FV", 2, dzien(2024, 5, 22), klient3,
            {L(zarowka2, "6", "8.10"), L(rm24, "1", "690.00"), L(wylacznik2, "5", "14.90")});
    // Index 4 is the fifth line of the opening receipt, the clamps. 20 were received and 4 used in
    // production, so 11 remain after 5 go back.
    KorektaPrzyjecia(k1, dzien(2024, 6, 5), {K(4, zacisk, "5", "7.50")});

    // The stock of the step's own articles follows their movements.
    for (const auto& [klucz, partie] : partie_) {
      // Articles of the main data keep the stock they already have; this step posts only part of
      // their history. The assembly service has no deliveries and so never appears in this map.
      if (klucz.second < kFirstId) continue;
      // The stock is what is left over all deliveries, including those at 0: for example 22
      // housings, 84 metres of rail and 15 sets ZP-1.
      Decimal stan;
      for (const auto& p : partie) stan += p.pozostalo;
      c_.execute("update ARTYKUL set STAN = ? where ID_ARTYKULU = ?", {stan.rounded(4).toString(4), klucz.second});
    }
  }

  // -- the field catalogue ----------------------------------------------------------------------

  void Katalog() {
    // One field offered by the designer. kod is the key by which the statements below look it up,
    // wyrazenie is the expression stored beside it; the two can differ, as in art.PLU and art.Plu.
    struct Pole {
      const char *kod, *nazwa, *wyrazenie, *typ;
      long long szerokosc;
      const char* maska;
      // Written to PODLEGA_WARUNKOM. The entries leave it out and get 1, except for the full
      // category name, whose expression is a function call and which is entered with 0.
      int warunki = 1;
    };
    // Shared by the columns of one kind, so that amounts look alike across the groups and
    // quantities do too. The percentages carry a mask of their own.
    const char* kwota = "n-14_`2";
    const char* ilosc = "n-14_`3";
    // The group name is part of the lookup key: Pole() below must be given the same text. A
    // field's place in its list becomes its POZYCJA, so moving an entry changes the order stored.
    const std::vector<std::pair<const char*, std::vector<Pole>>> grupy = {
        {"Artykuł",
         {{"art.Nazwa1", "Nazwa artykułu", "art.Nazwa1", "char", 150, "s40"},
          {"art.Nazwa2", "Nazwa artykułu cd.", "art.Nazwa2", "char", 120, "s40"},
          {"art.NrKatalogowy", "Nr katalogowy", "art.NrKatalogowy", "char", 70, "s20"},
          {"art.NrHandlowy", "Nr handlowy", "art.NrHandlowy", "char", 70, "s20"},
          {"art.KodKreskowy", "Kod kreskowy", "art.KodKreskowy", "char", 80, "s20"},
          {"art.PLU", "PLU", "art.Plu", "int", 40, "n-10"},
          {"art.SWWKU", "SWW/KU", "art.Swwku", "char", 50, "s20"},
          {"art.PKWIU", "PKWiU", "art.Pkwiu", "char", 60, "s20"},
          {"art.Rodzaj", "Rodzaj artykułu", "art.Rodzaj", "char", 60, "s20"},
          {"art.VatSprzedazy", "Stawka VAT", "art.VatSprzedazy", "char", 35, "s3"},
          {"art.JednostkaPodstawowa", "Jednostka podstawowa", "art.JednostkaPodstawowa", "char", 40, "s10"},
          {"art.Stan", "Stan", "art.Stan", "dec", 60, ilosc},
          {"art.Zarezerwowano", "Zarezerwowano", "art.Zarezerwowano", "dec", 60, ilosc},
          {"art.CenaNettoZakupu", "Cena zakupu netto", "art.CenaNettoZakupu", "dec", 60, kwota},
          {"art.CenaBruttoZakupu", "Cena zakupu brutto", "art.CenaBruttoZakupu", "dec", 60, kwota},
          {"art.CenaNettoSprzedazyDomyslna", "Cena sprzedaży netto", "art.CenaNettoSprzedazyDomyslna", "dec", 60, kwota},
          {"art.CenaBruttoSprzedazyDomyslna", "Cena sprzedaży brutto", "art.CenaBruttoSprzedazyDomyslna", "dec", 60, kwota},
          {"art.CenaNettoSprzedazyWybrana", "Cena netto rubryki", "art.CenaNettoSprzedazyWybrana", "dec", 60, kwota},
          {"art.CenaBruttoSprzedazyWybrana", "Cena brutto rubryki", "art.CenaBruttoSprzedazyWybrana", "dec", 60, kwota},
          {"art.WalutaWybranejCenySprzedazy", "Waluta ceny rubryki", "art.WalutaWybranejCenySprzedazy", "char", 35, "s3"},
          {"ind.NazwaIndywidualna", "Nazwa indywidualna", "ind.NazwaIndywidualna", "char", 150, "s40"},
          {"ind.NrKatalogowyIndywidualny", "Indeks indywidualny", "ind.NrKatalogowyIndywidualny", "char", 70, "s20"},
          {"ind.CenaNettoSprzedazyIndywidualna", "Cena indywidualna netto", "ind.CenaNettoSprzedazyIndywidualna", "dec", 60,
           kwota},
          {"ind.CenaBruttoSprzedazyIndywidualna", "Cena indywidualna brutto", "ind.CenaBruttoSprzedazyIndywidualna", "dec",
           60, kwota},
          {"art.WalutaIndywidualnejCenySprzedazy", "Waluta ceny indywidualnej", "art.WalutaIndywidualnejCenySprzedazy", "char",
           35, "s3"},
          {"hz1.StanArtykulu", "Stan początkowy", "hz1.StanArtykulu", "dec", 60, ilosc},
          {"hz1.WartoscArtykulu", "Wartość początkowa", "hz1.WartoscArtykulu", "dec", 70, kwota},
          {"hz2.StanArtykulu", "Stan końcowy", "hz2.StanArtykulu", "dec", 60, ilosc},
          {"hz2.WartoscArtykulu", "Wartość końcowa", "hz2.WartoscArtykulu", "dec", 70, kwota},
          {"hz3.StanArtykulu", "Zmiana stanu", "hz3.StanArtykulu", "dec", 60, ilosc},
          {"hz3.WartoscArtykulu", "Zmiana wartości", "hz3.WartoscArtykulu", "dec", 70, kwota}}},
        {"Kategoria asortymentowa", {{"kat.Nazwa", "Nazwa kategorii", "kat.Nazwa", "char", 120, "s50"}}},
        {"Kategoria wielopoziomowa",
         {{"kattree.Nazwa", "Kategoria wielopoziomowa", "kattree.Nazwa", "char", 120, "s50"},
          {"kattree.KodTree", "Kod kategorii wielopoziomowej", "kattree.KodTree", "char", 60, "s30"},
          {"kattree.NazwaPelna", "Pełna nazwa kategorii", "dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree,200)",
           "char", 200, "s200", 0}}},
        {"Dokument handlowy",
         {{"dh.Numer", "Numer dokumentu handlowego", "dh.Numer", "char", 90, "s30"},
          {"dh.DataWystawieniaSys", "Data wystawienia", "dh.DataWystawieniaSys", "data", 60, "d17"},
          {"dh.DataSprzedazySys", "Data sprzedaży", "dh.DataSprzedazySys", "data", 60, "d17"},
          {"dh.Sygnatura", "Rodzaj dokumentu handlowego", "dh.Sygnatura", "char", 40, "s10"},
          {"dh.FormaPlatnosci", "Forma płatności", "dh.FormaPlatnosci", "char", 80, "s50"},
          {"dh.SymWal", "Waluta dokumentu", "dh.SymWal", "char", 35, "s3"}}},
        {"Dokument magazynowy",
         {{"dm.Numer", "Numer dokumentu magazynowego", "dm.Numer", "char", 90, "s30"},
          {"dm.DatawystawieniaSys", "Data dokumentu magazynowego", "dm.DatawystawieniaSys", "data", 60, "d17"},
          {"dm.Sygnatura", "Rodzaj dokumentu magazynowego", "dm.Sygnatura", "char", 40, "s10"}}},
        {"Kontrahent",
         {{"kon.Nazwa", "Nazwa kontrahenta", "kon.Nazwa", "char", 120, "s50"},
          {"kon.NazwaPelna", "Pełna nazwa kontrahenta", "kon.NazwaPelna", "char", 200, "s200"},
          {"kon.NIP", "NIP", "kon.Nip", "char", 60, "s20"},
          {"kon.Miejscowosc", "Miejscowość", "kon.Miejscowosc", "char", 80, "s40"}}},
        {"Pozycja dostawy",
         {{"pd.Ilosc", "Ilość z dostawy", "pd.Ilosc", "dec", 60, ilosc},
          {"pd.CenaNetto", "Cena zakupu netto z dostawy", "pd.CenaNetto", "dec", 60, kwota},
          {"pd.CenaBrutto", "Cena zakupu brutto z dostawy", "pd.CenaBrutto", "dec", 60, kwota},
          {"pd.WartoscNetto", "Wartość zakupu netto z dostawy", "pd.WartoscNetto", "dec", 70, kwota},
          {"pd.WartoscBrutto", "Wartość zakupu brutto z dostawy", "pd.WartoscBrutto", "dec", 70, kwota},
          {"pd.NumerDostawy", "Dokument dostawy", "pd.NumerDostawy", "char", 90, "s30"},
          {"pd.DataDostawy", "Data dostawy", "pd.DataDostawy", "data", 60, "d17"}}},
        {"Pozycja dokumentu",
         {{"poz.Ilosc", "Ilość", "poz.Ilosc", "dec", 60, ilosc},
          {"poz.Jednostka", "J.m.", "poz.Jednostka", "char", 30, "s10"},
          {"poz.CenaNetto", "Cena netto", "poz.CenaNetto", "dec", 60, kwota},
          {"poz.CenaBrutto", "Cena brutto", "poz.CenaBrutto", "dec", 60, kwota},
          {"poz.WartoscNetto", "Wartość netto", "poz.WartoscNetto", "dec", 70, kwota},
          {"poz.WartoscBrutto", "Wartość brutto", "poz.WartoscBrutto", "dec", 70, kwota},
          {"poz.WartoscZakupuNetto", "Wartość zakupu netto", "poz.WartoscZakupuNetto", "dec", 70, kwota},
          {"poz.WartoscZakupuBrutto", "Wartość zakupu brutto", "poz.WartoscZakupuBrutto", "dec", 70, kwota},
          {"poz.ZyskNetto", "Zysk netto", "poz.ZyskNetto", "dec", 70, kwota},
          {"poz.MarzaNaPozycji", "Marża %", "poz.MarzaNaPozycji", "dec", 45, "n-10`2"},
          {"poz.NarzutNaPozycji", "Narzut %", "poz.NarzutNaPozycji", "dec", 45, "n-10`2"},
          {"poz.Pozostalo", "Pozostało", "poz.Pozostalo", "dec", 60, ilosc},
          {"poz.RodzajPozycji", "Rodzaj pozycji", "poz.RodzajPozycji", "char", 30, "s2"},
          {"poz.DataSys", "Data pozycji", "poz.DataSys", "data", 60, "d17"},
          {"poz.KodVat", "Stawka VAT pozycji", "poz.KodVat", "char", 35, "s3"}}},
        {"Magazyn",
         {{"mag.Nazwa", "Nazwa magazynu", "mag.Nazwa", "char", 120, "s50"},
          {"mag.Symbol", "Symbol magazynu", "mag.Symbol", "char", 40, "s10"}}},
    };
    // The places of the user's additional fields: offered only when such a field is in use.
    const std::pair<const char*, const char*> pola[] = {
        {"Artykuł", "art"}, {"Dokument handlowy", "dh"}, {"Dokument magazynowy", "dm"}, {"Kontrahent", "kon"},
        {"Pozycja dokumentu", "pd_poz"}};
    Rows katalog(c_, "POLEKREATORA", {"GRUPA", "KOD", "NAZWAPOLA", "NAZWAPOLA_VIEW", "TYPDANYCH", "SZEROKOSC", "MASKA",
                                      "PODLEGA_WARUNKOM", "POZYCJA"});
    // The position starts again in each group and runs on from the listed fields into the
    // additional ones. The group "Kontrahent" has four listed fields, so kon.POLE1 gets position 5
    // and kon.POLE10 position 14.
    for (const auto& [grupa, lista] : grupy) {
      long long pozycja = 0;
      for (const auto& p : lista)
        katalog.add({grupa, p.kod, p.nazwa, p.wyrazenie, p.typ, p.szerokosc, p.maska, p.warunki, ++pozycja});
      for (const auto& [g, alias] : pola) {
        // Groups without an entry in pola, such as "Magazyn", get no additional fields. The names
        // are compared as text and must be spelled as in grupy.
        if (std::string(g) != grupa) continue;
        for (int n = 1; n <= 10; ++n)
          katalog.add({grupa, std::string(alias) + ".POLE" + std::to_string(n), "Pole dodatkowe " + std::to_string(n),
                       std::string(alias) + ".Pole" + std::to_string(n), "char", 100, "s100", 1, ++pozycja});
      }
    }
  }

  // -- the demo statements ------------------------------------------------------------------------

  PoleZestawienia Pole(const char* grupa, const char* kod, std::uint8_t sortowanie = 0, std::uint8_t total = kBezSumy,
                       const char* nazwa = nullptr) {
    // The field starts as a copy of the catalogue entry and is then adjusted for one statement;
    // the catalogue itself is not changed.
    std::optional<PoleZestawienia> p = PoleKatalogu(c_, grupa, kod);
    // A misspelled group or code stops the step with the name of the code, so no statement is
    // saved with a column missing.
    if (!p) throw db::DbError("DEMO", std::string("dane demonstracyjne: katalog pól nie ma pola „") + kod + "”");
    p->SORTOWANIE = sortowanie;
    p->TOTAL = total;
    // Without a name of its own the column keeps the caption of the catalogue.
    if (nazwa) p->NAZWAPOLA = nazwa;
    // Computed last, because the icon is derived from the finished field, with its sorting and
    // total already set.
    p->IKONA = IkonaPola(*p);
    return *p;
  }

  // Saves a demo statement as the designer saves it, with the access of every group of the company.
  void Zachowaj(const DemoStatement& z, OpcjeZestawienia& o, const std::vector<PoleZestawienia>& pola,
                double istniejacy = 0) {
    // The fields enter the queue in the order of the vector: each is copied into the buffer and
    // then added.
    PolaZestawienia q;
    for (const auto& p : pola) {
      q.Buffer() = p;
      q.Add();
    }
    kelda::RAPORT raport{};
    raport.NAZWA = z.name;
    raport.OPIS = z.what;
    // An id of 0 asks for a new statement, which is also what the flag passed to the save says.
    // Another value saves the definition under that existing id.
    raport.ID_RAPORTU = istniejacy;
    // The heading falls back to the statement's name. o is taken by reference, so the caller's
    // options are changed too.
    if (o.NAGLOWEKRAPORTU.empty()) o.NAGLOWEKRAPORTU = z.name;
    WynikZapisu w = ZapiszZestawienie(c_, raport, o, q, istniejacy == 0, 1);
    // A refused save ends the step with the statement's name and the message of the save.
    if (!w.zapisano) throw db::DbError("DEMO", "dane demonstracyjne: zestawienie „" + std::string(z.name) + "”: " + w.komunikat);
    // Must follow the save: it uses the id that the report record holds afterwards.
    NadajDostepGrupom(c_, raport.ID_RAPORTU, 1);
  }

  // The delivery's document, with the condition that there is one.
  PoleZestawienia Dostawy() {
    PoleZestawienia p = Pole("Pozycja dostawy", "pd.NumerDostawy");
    // Removes rows that have no delivery, for instance the assembly service, for which Wydanie()
    // records none.
    p.FILTR = "<> ''";
    return p;
  }

  // The options of a new definition; the exports write the captions.
  static OpcjeZestawienia Nowe() {
    // Each statement starts from the defaults that NowaDefinicja() sets and then changes what it
    // needs. The field queue is required by that call and dropped here, since the statements bring
    // their own fields.
    OpcjeZestawienia o;
    PolaZestawienia pola;
    NowaDefinicja(o, pola);
    o.EKSPORTUJNAGLOWKI = 1;
    return o;
  }

  void Zestawienia() {
    // The index into this list ties a definition to its name and description, so the blocks below
    // follow the order of DemoStatements().
    const auto& z = DemoStatements();
    const char* art = "Artykuł";
    const char* poz = "Pozycja dokumentu";
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      Zachowaj(z[0], o,
             {Pole(art, "art.Nazwa1"), Pole(art, "art.NrKatalogowy"), Pole(art, "art.Rodzaj"),
              Pole(art, "art.JednostkaPodstawowa"), Pole(art, "art.CenaNettoSprzedazyDomyslna"), Pole(art, "art.Stan")});
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.GRUPUJ2 = 1;
      o.GRUPUJ3 = 1;
      o.FILTR1 = 2;
      o.FILTR4 = 1;
      o.LP4 = 1;
      // Net value and purchase value are both summed so that the margin can be worked out anew for
      // each total; adding up percentages would be meaningless. That is the difference between
      // kSuma and kSumaWskaznika. The last argument saves it under a fixed id, as an existing
      // statement.
      Zachowaj(z[1], o,
             {Pole("Kategoria asortymentowa", "kat.Nazwa"), Pole(art, "art.Nazwa1"), Pole(art, "art.NrKatalogowy"),
              Pole("Kontrahent", "kon.Nazwa", 1, kBezSumy, "Kontrahent"), Pole("Dokument handlowy", "dh.Numer"),
              Pole("Dokument handlowy", "dh.DataWystawieniaSys"), Pole(poz, "poz.Ilosc", 0, kSuma),
              Pole(poz, "poz.WartoscNetto", 0, kSuma), Pole(poz, "poz.WartoscZakupuNetto", 0, kSuma),
              Pole(poz, "poz.MarzaNaPozycji", 0, kSumaWskaznika), Pole(poz, "poz.ZyskNetto", 0, kSuma)},
             kDemoStatementOfTheCatalogue);
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 2;
      o.USUWAJPUSTENAGLOWKI = 0;
      o.GRUPUJ1 = 1;
      o.GRUPUJ2 = 2;
      o.LP1 = 1;
      o.LP2 = 1;
      // Issues and receipts appear together here, so the kind of position (P or R) is a column of
      // its own; without it the direction of a quantity could not be seen.
      Zachowaj(z[2], o,
             {Pole("Magazyn", "mag.Nazwa"), Pole("Kategoria wielopoziomowa", "kattree.Nazwa"), Pole(art, "art.Nazwa1", 1),
              Pole(art, "art.NrKatalogowy"), Pole("Dokument magazynowy", "dm.Numer"),
              Pole("Dokument magazynowy", "dm.DatawystawieniaSys"), Pole(poz, "poz.RodzajPozycji"),
              Pole(poz, "poz.Ilosc", 0, kSuma), Pole(poz, "poz.WartoscNetto", 0, kSuma)});
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.FILTR6 = 0;
      o.LP3 = 1;
      // The lines of a text are separated by \r\n within the one value.
      o.OPISNAGLOWKARAPORTU =
          "Raport przedstawia wartości magazynu w rzeczywistych cenach zakupu.\r\nStan i wartość początkowa oznaczają stan "
          "i wartość magazynu na początek wprowadzonego zakresu dat.\r\nZestawienie nie zawiera usług.";
      // The columns stand in the order opening, change, closing (hz1, hz3, hz2), so each row can
      // be checked from left to right: the first plus the second gives the third.
      Zachowaj(z[3], o,
             {Pole(art, "art.Nazwa1", 1), Pole(art, "art.NrKatalogowy"), Pole(art, "hz1.StanArtykulu", 0, kSuma),
              Pole(art, "hz1.WartoscArtykulu", 0, kSuma), Pole(art, "hz3.StanArtykulu", 0, kSuma),
              Pole(art, "hz3.WartoscArtykulu", 0, kSuma), Pole(art, "hz2.StanArtykulu", 0, kSuma),
              Pole(art, "hz2.WartoscArtykulu", 0, kSuma)});
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 2;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.GRUPUJ3 = 1;
      o.FILTR1 = 2;
      o.FILTR4 = 1;
      // An issue served from two deliveries has a row for each of them in the history, like the
      // 650 metres of cable in Dokumenty(), and this statement shows them with their document and
      // price.
      Zachowaj(z[4], o,
             {Pole(art, "art.Nazwa1"), Pole(art, "art.NrKatalogowy"), Pole("Dokument handlowy", "dh.Numer"),
              Pole("Kontrahent", "kon.Nazwa", 0, kBezSumy, "Kontrahent"), Pole(poz, "poz.Ilosc", 0, kSuma),
              Pole(poz, "poz.WartoscNetto", 0, kSuma), Dostawy(),
              Pole("Pozycja dostawy", "pd.CenaNetto", 0, kBezSumy, "Cena netto z dostawy"),
              Pole(poz, "poz.WartoscZakupuNetto", 0, kSuma, "Wartość netto z dostawy"), Pole(poz, "poz.ZyskNetto", 0, kSuma)});
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.POMINPOZYCJE3 = 1;
      // Together with the sort value 2 on the net value this leaves the ten articles with the
      // largest sales. Changing the sorting would change which ten are kept, not just their order.
      o.TOP = 10;
      o.FILTR1 = 2;
      o.FILTR4 = 1;
      o.LP3 = 1;
      // The average price and the margin are ratios, so the sums they rest on are columns too:
      // quantity and net value for the price, net and purchase value for the margin.
      Zachowaj(z[5], o,
             {Pole(art, "art.Nazwa1"), Pole(art, "art.NrKatalogowy"), Pole(poz, "poz.Ilosc", 0, kSuma),
              Pole(poz, "poz.CenaNetto", 0, kSumaWskaznika), Pole(poz, "poz.WartoscNetto", 2, kSuma),
              Pole(poz, "poz.WartoscZakupuNetto", 0, kSuma), Pole(poz, "poz.MarzaNaPozycji", 0, kSumaWskaznika),
              Pole(poz, "poz.ZyskNetto", 0, kSuma)});
    }
    {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      // ID1 is the contractor whose names, indexes and prices fill the ind. columns, and ID3 the
      // price kind behind the two "Wybrana" columns. Both rows exist only because Przygotuj() and
      // Artykuly() ran before.
      o.ID1 = static_cast<double>(indywidualny_);
      o.ID3 = static_cast<double>(kRubrykaEuro);
      Zachowaj(z[6], o,
             {Pole(art, "art.Nazwa1"), Pole(art, "ind.NazwaIndywidualna", 1), Pole(art, "ind.NrKatalogowyIndywidualny"),
              Pole(art, "art.JednostkaPodstawowa"), Pole(art, "ind.CenaNettoSprzedazyIndywidualna"),
              Pole(art, "ind.CenaBruttoSprzedazyIndywidualna"), Pole(art, "art.WalutaIndywidualnejCenySprzedazy"),
              Pole(art, "art.CenaNettoSprzedazyWybrana"), Pole(art, "art.WalutaWybranejCenySprzedazy")});
    }
  }
  // Takes the field by value and returns the changed copy, so it can be wrapped around Pole()
  // inside a list. The width of the catalogue stays as it is.
  static PoleZestawienia Szerokosc(PoleZestawienia p, std::int32_t szerokosc) {
    p.SZEROKOSCKOLUMNY = szerokosc;
    return p;
  }

  // The printed statements (kind 0) and those run into files (kinds 1-3), saved after the others.
  void ZestawieniaWydrukow() {
    // Continues the same list where Zestawienia() stopped, from index 7 on.
    const auto& z = DemoStatements();
    const char* art = "Artykuł";
    const char* poz = "Pozycja dokumentu";
    {
      // Both warehouses' issues by warehouse, category and article; every counter, restarting
      // under its group; each warehouse on a page of its own.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 2;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.FILTR1 = 2;
      o.GRUPUJ1 = 1;
      o.GRUPUJ2 = 1;
      o.GRUPUJ3 = 1;
      // All four counters run. Those of levels 2 to 4 start again with each group above them;
      // level 1 has no group above it and so no such switch.
      o.LP1 = o.LP2 = o.LP3 = o.LP4 = 1;
      o.ZERUJLP2 = o.ZERUJLP3 = o.ZERUJLP4 = 1;
      o.PAGEGR1 = 1;
      o.ROZMIARNAGLOWKA = 0;
      o.DRUKUJNAGLOWEK = 1;
      // The narrower widths replace those of the catalogue, for example 80 for 90 in the document
      // number, to leave room for the value columns on the page.
      Zachowaj(z[7], o,
               {Pole("Magazyn", "mag.Nazwa"), Pole("Kategoria asortymentowa", "kat.Nazwa"), Pole(art, "art.Nazwa1"),
                Szerokosc(Pole(art, "art.NrKatalogowy"), 60), Szerokosc(Pole("Dokument magazynowy", "dm.Numer", 0, kBezSumy, "Dokument"), 80),
                Szerokosc(Pole(poz, "poz.Ilosc", 0, kSuma), 55), Szerokosc(Pole(poz, "poz.WartoscNetto", 0, kSuma), 65),
                Szerokosc(Pole(poz, "poz.WartoscZakupuNetto", 0, kSuma), 65),
                Pole(poz, "poz.MarzaNaPozycji", 0, kSumaWskaznika)});
    }
    {
      // 540 width units: past the portrait body, on landscape pages.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      Zachowaj(z[8], o,
               {Pole(art, "art.Nazwa1", 1), Pole(art, "art.NrKatalogowy"), Pole(art, "art.KodKreskowy"),
                Pole(art, "art.Rodzaj"), Pole(art, "art.JednostkaPodstawowa", 0, kBezSumy, "Jedn."),
                Pole(art, "art.VatSprzedazy", 0, kBezSumy, "VAT"), Pole(art, "art.CenaNettoSprzedazyDomyslna"),
                Pole(art, "art.CenaBruttoSprzedazyDomyslna"), Pole(art, "art.Stan")});
    }
    {
      // The price list joins a heading and a closing text of two lines each with the tabular
      // style. Its columns come from the articles alone, so it does not depend on any document.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.GRUPUJ2 = 1;
      o.LP4 = 1;
      o.STYLRAPORTU = 1;
      o.DRUKUJNAGLOWEK = 3;
      o.ROZMIARNAGLOWKA = 1;
      o.OPISNAGLOWKARAPORTU = "Ceny obowiązują od 1 lipca 2024 r. do odwołania.\r\nCeny netto nie zawierają podatku VAT.";
      o.OPISZAKONCZENIARAPORT =
          "Zamówienia przyjmuje dział handlowy.\r\nCennik nie stanowi oferty w rozumieniu Kodeksu cywilnego.";
      Zachowaj(z[9], o,
               {Pole("Kategoria asortymentowa", "kat.Nazwa"), Szerokosc(Pole(art, "art.Nazwa1", 1), 130),
                Pole(art, "art.NrKatalogowy"), Pole(art, "art.JednostkaPodstawowa"),
                Pole(art, "art.VatSprzedazy", 0, kBezSumy, "VAT"), Pole(art, "art.CenaNettoSprzedazyDomyslna"),
                Pole(art, "art.CenaBruttoSprzedazyDomyslna")});
    }
    {
      // The contractor asked before every run.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      // The stored contractor is kept beside the switch that asks, so the definition is complete
      // before the question is answered.
      o.ID1 = static_cast<double>(indywidualny_);
      o.ZAPYTAJID1 = 1;
      Zachowaj(z[10], o,
               {Szerokosc(Pole(art, "ind.NazwaIndywidualna", 1), 130), Szerokosc(Pole(art, "art.NrKatalogowy"), 60),
                Pole(art, "ind.NrKatalogowyIndywidualny"), Pole(art, "art.JednostkaPodstawowa"),
                Pole(art, "ind.CenaNettoSprzedazyIndywidualna"), Pole(art, "ind.CenaBruttoSprzedazyIndywidualna")});
    }
    {
      // The price column asked before every run.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      // As with the contractor above, the euro price kind is stored and the question is switched
      // on beside it.
      o.ID3 = static_cast<double>(kRubrykaEuro);
      o.ZAPYTAJID3 = 1;
      Zachowaj(z[11], o,
               {Pole(art, "art.Nazwa1", 1), Pole(art, "art.NrKatalogowy"), Pole(art, "art.JednostkaPodstawowa"),
                Pole(art, "art.CenaNettoSprzedazyWybrana"), Pole(art, "art.CenaBruttoSprzedazyWybrana"),
                Pole(art, "art.WalutaWybranejCenySprzedazy")});
    }
    {
      // The contractors chosen in the contractor browse before every run.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.FILTR1 = 2;
      o.FILTR4 = 1;
      o.WYBORKONTR1 = 1;
      o.LP4 = 1;
      // The contractor column is sorted and the article is an ordinary column, not a group, so the
      // rows of one contractor stand together. The widths are reduced to fit five columns.
      Zachowaj(z[12], o,
               {Szerokosc(Pole("Kontrahent", "kon.Nazwa", 1, kBezSumy, "Kontrahent"), 90),
                Szerokosc(Pole(art, "art.Nazwa1"), 100), Szerokosc(Pole("Dokument handlowy", "dh.Numer"), 75),
                Szerokosc(Pole(poz, "poz.Ilosc", 0, kSuma), 50), Szerokosc(Pole(poz, "poz.WartoscNetto", 0, kSuma), 60)});
    }
    // The same sales to a workbook, a CSV file and a text file; no file name is kept, so the
    // designer names the file after the clock in the user's documents folder.
    const std::uint8_t rodzaje[] = {1, 2, 3};
    // Index i picks both the kind of file and the entry 13 + i, so rodzaje must stay in the order
    // of the names: 1 the XLS workbook, 2 the CSV file, 3 the text file.
    for (std::size_t i = 0; i < 3; ++i) {
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.FILTR1 = 2;
      o.FILTR4 = 1;
      o.GRUPUJ2 = 1;
      o.GRUPUJ3 = 1;
      o.RODZAJRAPORTU = rodzaje[i];
      // The three definitions are the same apart from the kind of file, so their output can be
      // compared column by column.
      Zachowaj(z[13 + i], o,
               {Pole("Kategoria asortymentowa", "kat.Nazwa"), Pole(art, "art.Nazwa1"), Pole(art, "art.NrKatalogowy"),
                Pole("Kontrahent", "kon.Nazwa", 1, kBezSumy, "Kontrahent"), Pole("Dokument handlowy", "dh.Numer"),
                Pole("Dokument handlowy", "dh.DataWystawieniaSys"), Pole(poz, "poz.Ilosc", 0, kSuma),
                Pole(poz, "poz.WartoscNetto", 0, kSuma), Pole(poz, "poz.WartoscBrutto", 0, kSuma)});
    }
    {
      // A margin to be recomputed without the summed net and purchase values it needs: refused by the
      // check before the run.
      OpcjeZestawienia o = Nowe();
      o.FILTR0 = 1;
      o.USUWAJPUSTENAGLOWKI = 1;
      o.FILTR1 = 2;
      o.GRUPUJ3 = 1;
      // The net value is listed without a total and the purchase value is left out. Saving still
      // has to succeed, since Zachowaj() raises an error otherwise; the refusal belongs to the
      // run.
      Zachowaj(z[16], o,
               {Pole(art, "art.Nazwa1"), Pole(poz, "poz.Ilosc", 0, kSuma), Pole(poz, "poz.WartoscNetto"),
                Pole(poz, "poz.MarzaNaPozycji", 0, kSumaWskaznika)});
    }
  }
};

}  // namespace
}  // namespace kv::productdb

// A new object for each run, so the ids begin at kFirstId again and no deliveries are carried over
// from an earlier one.
KV_DEMO_STEP("zestawienia kreatora", [](kv::productdb::DemoContext& d) { kv::productdb::KreatorDemo(d).run(); });
