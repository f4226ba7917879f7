// The demo customer orders (db/demo/zamowienia_demo.h lists them): orders of February 2024 that show
// what the customer order printout prints, with the articles, contact, delivery place, copy codes,
// extra fields and variants they need. Everything is written value by value with fixed ids (no
// random numbers); the contractors are those of the generated demo. A position's values are those
// the positions' view computes (quantity × price × (100 + discount) / 100, rounded to 0.01), and an
// order's stored totals are the sums of its positions' values.
#include "db/demo/zamowienia_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/demo/vat_table.h"
#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Fills the demo database with a fixed set of customer and supplier orders, and holds the lists
// that describe these orders, their print variants and further prints. The demo step registered at
// the end runs one object that inserts articles, contacts, orders, extra fields and variants, in
// that order, over one connection. Each order goes through a single writer that prices its
// positions from the article table, sums them and stores the positions and then the order. The IDs
// of written positions collect in a shared vector, from whose end copy codes are attached right
// after an order is written. Variant names are looked up in the lists by ID, so a list and the
// code that inserts the variants must change together.
const std::vector<DemoOrder>& DemoOrders() {
  static const std::vector<DemoOrder> orders = {
      {kZamowienieTrzyPozycje, 1,
       "3 pozycje: nazwy jedno- i trzywierszowa, oba indeksy, opis, kody kreskowe, lokalizacja, wagi w kg, dkg i g, "
       "osoba kontaktowa, sposób i termin zapłaty, numer przesyłki, numer klienta, uwagi, kod kreskowy zamówienia"},
      {kZamowienieDwanascie, 1,
       "12 pozycji: kontakt domyślny, kody egzemplarzy trzech pozycji, trzy pola dodatkowe, jednostki „szt.”, "
       "„kg” i pusta, waga w t i w „KG”"},
      {kZamowienieDwiescie, 1, "200 pozycji na kilku stronach"},
      {kZamowienieEUR, 1, "w EUR: pytanie o walutę wydruku", "walucie=EUR"},
      {kZamowienieApostrof, 1, "apostrof w numerze zamówienia"},
      {kZamowienieKR, 2, "magazyn KR: ten sam numer co zamówienie z magazynu MG, inne pozycje"},
      {kZamowienieBrutto, 1,
       "pro forma brutto: ceny brutto, PKWiU, SWW/KU i symbol 00.00.00-00.00, własny rachunek zamówienia (bank bez SWIFT)"},
      {kZamowienieEURUE, 1, "pro forma EUR UE: w EUR dla nabywcy z UE (VAT UE), rachunek EUR ze SWIFT", "walucie=EUR"},
      {kZamowienieBezVAT, 1, "nabywca bez VAT: osoba prywatna z numerem PESEL"},
      {kZamowienieBezPozycji, 1, "bez pozycji: nagłówek, sumy zamówienia i kwota do zapłaty"},
      {kZamowienieInneSumy, 1, "inne sumy: zapisane sumy zamówienia różne od sumy pozycji"},
      {kZamowienieDlugaIlosc, 1, "długa ilość: ilości o 8 i więcej znakach w kolejnych pozycjach"},
      {kZamowienieDoDostawcy, 1,
       "do dostawcy: w PLN, osoba kontaktowa na zamówieniu, domyślny kontakt dostawcy z telefonem i faksem, uwagi", {},
       "202"},
      {kZamowienieDoDostawcyEUR, 1, "do dostawcy EUR: ceny w EUR z czterema miejscami po przecinku", "walucie=EUR",
       "202"},
      {kZamowienieNazwyOryginalne, 1, "nazwy oryginalne: nazwy oryginalne artykułów do 200 znaków", {}, "202"},
      {kZamowienieRealizacja, 1,
       "realizacja: zamówienie zrealizowane w części, pięć kodów egzemplarzy jednej pozycji (dwa dostarczone), "
       "wszystkie dostarczone innej, opis z podziałem wierszy",
       {}, "207"},
  };
  return orders;
}

// Warianty takes the stored names from here, and for the supplier, offer and specification
// variants the report number too. An ID that Warianty inserts therefore needs an entry here. The
// entries that name an order are those of reports 202, 204 and 207.
const std::vector<DemoOrderVariant>& DemoOrderVariants() {
  // Built on the first call and kept until the program ends, so references and pointers to its
  // elements, such as the one Warianty keeps while it writes a variant, stay valid.
  static const std::vector<DemoOrderVariant> variants = {
      {kWariantZamBezCen, 201, "Bez cen", "bez cen i wartości: szersza nazwa"},
      {kWariantZamBezRabatu, 201, "Bez rabatu", "bez kolumn „Cena bez rabatu” i „Narzut / Rabat %”"},
      {kWariantZamPelny, 201, "Pełny",
       "wszystkie sekcje: indeksy, kody, lokalizacja, opisy, egzemplarze, pola dodatkowe, ilości, wagi, adres dostawy"},
      {kWariantProFormaDokument, 203, "Dokument",
       "„Dokument PRO Forma”, „do wystawienia dokumentu”, suma VAT ukryta (XXXXXXX), SWIFT, numer zamówienia klienta"},
      {kWariantPotwierdzenieSWW, 205, "SWW bez rabatu", "kolumna SWW/KU, bez kolumn ceny bez rabatu i narzutu"},
      {kWariantDostawcyZamawiajacy, 202, "Dane zamawiającego", "dane zamawiającego (firmy) pod dostawcą",
       kZamowienieDoDostawcy},
      {kWariantDostawcyOryginalne, 202, "Nazwy oryginalne", "nazwy oryginalne, kody kreskowe i opisy pozycji",
       kZamowienieNazwyOryginalne},
      {kWariantOfertyZNumerem, 204, "Z numerem", "„Oferta handlowa nr …”", kZamowienieTrzyPozycje},
      {kWariantRealizacjiEgzemplarze, 207, "Egzemplarze",
       "kody egzemplarzy dostarczone i pozostałe do dostarczenia, zrealizowana ilość pogrubiona", kZamowienieRealizacja},
  };
  return variants;
}

// Warianty inserts a WARIANT row for each entry, with its report and name. Only
// kWariantRejestruZamowien also gets parameter rows, so a new entry is stored with nothing but its
// name until keys are added there.
const std::vector<DemoOrderEditorVariant>& DemoOrderEditorVariants() {
  static const std::vector<DemoOrderEditorVariant> variants = {
      {kWariantRejestruZamowien, 206, "Kontrahent pogrubiony", "kolumna „Kontrahent” pogrubiona, marginesy 10 i 5 mm"},
      {kWariantStanowZamowien, 208, "Stany", "bez opcji: zapisuje się tylko nazwa"},
  };
  return variants;
}

// Pairs of a report and an order that is already in DemoOrders, so one order can be printed by
// several reports without being written twice. The optional last text is an answer for the print,
// as in the order list.
const std::vector<DemoOrderPrint>& DemoOrderPrints() {
  static const std::vector<DemoOrderPrint> prints = {
      {"205", kZamowienieTrzyPozycje, "potwierdzenie: tytuł z numerem zamówienia klienta"},
      {"205", kZamowienieBezVAT, "potwierdzenie: tytuł z numerem zamówienia, bez numeru klienta"},
      {"204", kZamowienieTrzyPozycje, "oferta handlowa dla odbiorcy zamówienia"},
      {"204", kZamowienieDwiescie, "długa oferta: nagłówek kolumn na początku każdej strony"},
      {"207", kZamowienieDwiescie, "specyfikacja realizacji na wielu stronach"},
      {"207", kZamowienieEUR, "specyfikacja realizacji w walucie bazowej", "walucie=Bazowej"},
  };
  return prints;
}

// Order numbers are drawn while the step runs and are not constants, so they are read back by the
// fixed ID. An order that is not in the database gives an empty string.
std::string DemoOrderNumber(db::Connection& connection, double id) {
  auto rs = connection.queryNative("select NUMER from ZAMOWIENIE where ID_ZAMOWIENIA = ?", {static_cast<long long>(id)});
  return rs->next() ? rs->text(0) : std::string();
}

namespace {

using db::Param;

// Base of this step's fixed IDs. Articles, contacts, the delivery place, positions, copy codes and
// the bank each count from kB + 1 in their own table, so the same number in two tables does not
// link the rows.
constexpr long long kB = 5700000;

// Text that does not parse becomes the default Decimal, the same value the sums start from, so a
// mistyped literal in the tables below raises no error and shows up only as a wrong amount.
Decimal D(std::string_view tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
// Amounts are bound as text with exactly two decimals, and prices below with four, so no binary
// floating point comes between the computed value and the stored one.
Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
Param Cena(const Decimal& d) { return d.rounded(4).toString(4); }
// February 2024 has 29 days, so dzien runs from 1 to 29.
DayNumber Luty(int dzien) { return DateToDay(2024, 2, dzien); }

// An entry of the article table, from which both the ARTYKUL rows and the prices of the order
// positions are taken. Numbers are kept as decimal text and parsed with D where they are used.
struct Artykul {
  long long id;
  const char* nazwa;
  // Continues nazwa where the name is split over two columns: article 2 breaks between "IP" and
  // "65".
  const char* nazwa2;
  // An empty unit also makes Artykuly store the article as a service ("Usługa") instead of goods
  // ("Towar").
  const char* jednostka;
  // Stored as both the sales and the purchase code, and turned into a percentage by DemoVatRate
  // when a gross price is computed.
  const char* vat;
  const char* cena;  // net
  const char* jedWagi;
  // Given in jedWagi, not in one common unit: "420" with "dkg" is 4.2 kg. It is stored with three
  // decimals.
  const char* waga;
  const char* lokalizacja;
  bool kod;          // with a bar code
  const char* kategoria;  // of the main demo's categories of warehouse 1
};

// 1-3 the three-position order, 4-15 the twelve positions, 16 the article of the long order.
const Artykul kArtykuly[] = {
    {kB + 1, "Przewód YDY 3x2,5", "", "m", "23", "4.20", "kg", "0.125", "R02-P1", true, "Przewody i kable"},
    {kB + 2, "Rozdzielnica natynkowa modułowa 3x12 IP", "65 z drzwiczkami transparentnymi i szyną", "szt.", "23",
     "189.00", "dkg", "420", "R05-P3", true, "Aparatura"},
    {kB + 3, "Wyłącznik nadprądowy B16 1P 6 kA", "", "szt.", "23", "14.60", "g", "120", "", true, "Aparatura"},
    {kB + 4, "Gniazdo podwójne z uziemieniem i klapką", "", "szt.", "23", "18.90", "kg", "0.2", "", true, "Osprzęt"},
    {kB + 5, "Kabel energetyczny YKY 5x16", "", "kg", "23", "31.50", "kg", "1", "", false, "Przewody i kable"},
    {kB + 6, "Usługa montażu rozdzielnicy", "", "", "8", "250.00", "", "0", "", false, "Usługi"},
    {kB + 7, "Transformator separacyjny 230/24 V", "", "szt.", "23", "412.00", "KG", "6.4", "", true, "Aparatura"},
    {kB + 8, "Szafa sterownicza stalowa 1800x800", "", "szt.", "23", "2890.00", "t", "0.145", "", true, "Aparatura"},
    {kB + 9, "Stycznik modułowy 25 A 2Z", "", "szt.", "23", "96.40", "kg", "0.13", "", true, "Aparatura"},
    {kB + 10, "Listwa zaciskowa 12-torowa", "", "szt.", "23", "9.80", "kg", "0.05", "", true, "Osprzęt"},
    {kB + 11, "Taśma izolacyjna 19 mm niebieska", "", "szt.", "23", "3.40", "g", "25", "", true, "Drobne"},
    {kB + 12, "Korytko kablowe 100x60", "", "m", "23", "22.70", "kg", "1.1", "", true, "Osprzęt"},
    {kB + 13, "Opaski zaciskowe 200 mm", "", "opak.", "23", "11.90", "g", "200", "", true, "Drobne"},
    {kB + 14, "Czujnik ruchu natynkowy 180°", "", "szt.", "23", "64.00", "kg", "0.15", "", true, "Oświetlenie"},
    {kB + 15, "Lampa awaryjna LED 3 h", "", "szt.", "23", "148.00", "kg", "0.6", "", true, "Oświetlenie"},
    {kB + 16, "Złączka instalacyjna 3x4 mm²", "", "szt.", "23", "1.15", "g", "8", "", true, "Drobne"},
};

// Looks up by place, not by ID, and does not check the range. n must be 1 to 16, and entry n of
// the table must keep the ID kB + n, or positions would be priced from one article and linked to
// another.
const Artykul& Art(long long n) { return kArtykuly[n - 1]; }

// A position of a demo order.
struct Pozycja {
  // The short number that Art takes; the stored ID_ARTYKULU is kB plus this number.
  long long artykul;  // 1 .. 16
  // Stored with four decimals, so "1250.1255" is kept whole.
  const char* ilosc;
  // Applied as (100 + narzut) / 100, so "-5" multiplies the value by 0.95. The stored unit prices
  // stay without it; only the values in the order's totals include it.
  const char* narzut;  // percent, negative for a discount
  const char* opis = "";
  const char* jednostka = nullptr;  // the article's unit when not given
  // The quantity already delivered, in the same unit as ilosc. It is only stored and does not
  // change the position's value or the order's totals.
  const char* zrealizowano = "0";
};

// Writes the whole step in one run. The ID counters and the list of written positions live in the
// object, so the order in which the orders are written decides which ID each position gets.
class ZamowieniaDemo {
 public:
  explicit ZamowieniaDemo(DemoContext& d) : c_(d.connection) {}

  // Articles come before orders because ProFormy and Dostawcy update article rows by ID, and an
  // UPDATE that matches no row changes nothing and reports nothing. Contacts come first as well,
  // since the three-position order refers to them.
  void run() {
    Artykuly();
    Kontakty();
    Zamowienia();
    PolaDodatkowe();
    Warianty();
  }

 private:
  db::Connection& c_;
  // Runs on through all the orders: the first order takes 5700001 to 5700003, the twelve-position
  // order 5700004 to 5700015 and the long one 5700016 to 5700215. A position added to an early
  // order shifts the IDs of all later ones.
  long long nastepnaPozycja_ = kB + 1;
  long long nastepnyKod_ = kB + 1;

  // Inserts one row for each table entry. NAZWA_ORYG starts as a copy of the name; Dostawcy later
  // replaces it for articles 7 to 9.
  void Artykuly() {
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "NAZWA_ORYG", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
              "KOD_KRESKOWY", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "JED_WAGI", "WAGA", "LOKALIZACJA"});
    for (const Artykul& a : kArtykuly) {
      const long long n = a.id - kB;
      // Category IDs are not fixed here, so the category is found by its name within warehouse 1.
      // A name that is not found gives category 0, and the article is still inserted.
      auto rs = c_.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = ?",
                               {std::string(a.kategoria)});
      const long long kategoria = rs->next() ? std::stoll(rs->text(0)) : 0;
      // Lets go of the result set before the insert below uses the same connection.
      rs.reset();
      // For article 3 this gives the catalogue index ZO-5703, the trade index H57.109 (100 + 3 ×
      // 3) and a bar code built from 590570000003. Articles with kod false get an empty bar code.
      art.add({a.id, 1, kategoria, a.nazwa, a.nazwa2, a.nazwa, "ZO-" + std::to_string(5700 + n), "H57." + std::to_string(100 + n * 3),
               a.kod ? Ean13(590570000000LL + n) : std::string(), std::string(a.jednostka).empty() ? "Usługa" : "Towar",
               a.vat, a.vat, a.jedWagi, D(a.waga).toString(3), a.lokalizacja});
    }
  }

  void Kontakty() {
    Rows k(c_, "KONTAKT", {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "TYTUL", "STANOWISKO", "TEL", "TEL_KOM",
                           "FAX", "E_MAIL", "DOMYSLNY"});
    // The contact and the delivery place below both belong to contractor 2, the buyer of the
    // three-position order. Neither is marked as default, so that order has to name them by their
    // ID, kB + 1.
    k.add({kB + 1, 2, "Marta", "Zielińska", "", "Zaopatrzenie", "61 424 18 90", "602 114 578", "61 424 18 91",
           "zaopatrzenie@orzel-slesin.pl", 0});
    Rows m(c_, "MIEJSCE_DOSTAWY",
           {"ID_MIEJSCA_DOSTAWY", "ID_KONTRAHENTA", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "SYM_KRAJU",
            "DOMYSLNE"});
    m.add({kB + 1, 2, "Magazyn budowy — hala B", "62-550", "Ślesin", "ul. Przemysłowa 4", "PL", 0});
  }

  // One order with its positions; the totals are the sums of the positions' values.
  struct Zamowienie {
    // A double like the document constants in the header; Zapisz casts it to a whole number before
    // it is stored.
    double id;
    long long magazyn;
    long long kontrahent;
    std::string numer;
    DayNumber data;
    std::vector<Pozycja> pozycje;
    // Null means an order in PLN. Any rate makes the order an EUR one: SYM_WAL, WALUTOWE and the
    // currency prices and totals all follow from this one field.
    const char* kurs = nullptr;  // EUR: PLN for 1 EUR
    long long typ = 1;           // 1 from a customer, 2 to a supplier
    // rachunek holds an account ID as text; empty means that the order names no account of its
    // own.
    std::string nrKlienta, uwagi, kod, osoba, forma, przewoznik, przesylka, rodzajCen = "Netto", rachunek;
    // Zero means not given, for the contact and the delivery place as well as for the days to pay.
    long long kontakt = 0, miejsce = 0, dni = 0;
  };

  // Writes the positions, then the order with their sums. For the three-position order the net
  // values are 100 × 4.20 × 0.95 = 399.00, 2 × 189.00 = 378.00 and 12 × 14.60 × 0.90 = 157.68,
  // together 934.68. The two optional texts replace the PLN totals. zam and poz must have been
  // opened with the column order used below.
  void Zapisz(const Zamowienie& z, Rows& zam, Rows& poz, const char* innaSumaNetto = nullptr, const char* innaSumaBrutto = nullptr) {
    Decimal netto, brutto, nettoWal, bruttoWal;
    for (const Pozycja& p : z.pozycje) {
      const Artykul& a = Art(p.artykul);
      const Decimal stawka = DemoVatRate(a.vat);
      // The gross price is rounded to four decimals before any value is computed from it, because
      // CENA_BRUTTO is stored that way and the view recomputes the value from the stored price.
      // 14.60 at 23% gives 17.9580.
      const Decimal cena = D(a.cena), cenaB = (cena * (Decimal(100) + stawka) / Decimal(100)).rounded(4);
      const Decimal ilosc = D(p.ilosc), narzut = D(p.narzut);
      // Rounds once, after quantity, price and percentage are combined. The totals add these
      // rounded values, so they agree with a sum over the printed lines.
      auto wartosc = [&](const Decimal& c) { return (ilosc * c * (Decimal(100) + narzut) / Decimal(100)).rounded(2); };
      Decimal cenaWal, cenaBWal;
      // Each currency price is rounded before it is multiplied: 412.00 / 4.3215 gives 95.3373, and
      // four pieces give 381.35 EUR. The PLN totals are still built from the PLN prices, not
      // converted back. Without a rate the currency prices and totals stay zero.
      if (z.kurs) {
        cenaWal = (cena / D(z.kurs)).rounded(4);
        cenaBWal = (cenaB / D(z.kurs)).rounded(4);
        nettoWal += wartosc(cenaWal);
        bruttoWal += wartosc(cenaBWal);
      }
      netto += wartosc(cena);
      brutto += wartosc(cenaB);
      const long long pid = nastepnaPozycja_++;
      // The values follow the column list in Zamowienia by place. ZAMOWIONO and ZAREZERWOWANO both
      // take the full quantity, also for a partly realised position, and DO_REZERWACJI is zero. A
      // position without its own unit takes the article's.
      poz.add({pid, static_cast<long long>(z.id), a.id, 1, 0, p.jednostka ? p.jednostka : a.jednostka, ilosc.toString(4), D(p.zrealizowano).toString(4),
               ilosc.toString(4), "0.0000", Cena(cena), Cena(cenaB), narzut.toString(2), a.vat, p.opis, Cena(cenaWal),
               Cena(cenaBWal)});
      pozycje_.push_back(pid);
    }
    // "inne sumy": totals stored otherwise than the positions add up to.
    if (innaSumaNetto) netto = D(innaSumaNetto);
    // The replacements come after the loop and touch only the PLN totals; the positions keep their
    // computed prices.
    if (innaSumaBrutto) brutto = D(innaSumaBrutto);
    // The order row comes after its positions because its totals are known only now. The
    // realisation date is 14 days after the order date, so the order of 5 February is due on the
    // 19th.
    zam.add({static_cast<long long>(z.id), 1, z.magazyn, z.kontrahent, 2, z.typ, z.numer, z.nrKlienta, static_cast<long long>(z.data),
             static_cast<long long>(z.data + 14), Kwota(netto), Kwota(brutto), Kwota(nettoWal), Kwota(bruttoWal),
             z.kurs ? "EUR" : "PLN", "0.00", 0, z.uwagi, 0, 0, z.kurs ? 1 : 0, z.kod, z.kontakt, z.osoba, z.forma, z.dni,
             z.przewoznik, z.przesylka, z.miejsce, z.rodzajCen, z.rachunek});
  }

  // IDs of all positions written so far, over all orders. Callers count back from the end, so Kody
  // must be called before the next Zapisz adds more.
  std::vector<long long> pozycje_;

  // `ile` codes of an order position, the first `dostarczone` of them delivered (a warehouse
  // position of their own from 5700901, which no demo warehouse document uses).
  void Kody(long long pozycja, const std::string& przedrostek, int ile, int dostarczone = 0) {
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "ID_POZYCJI_ZAMOWIENIA", "KOD_EGZEMPLARZA"});
    for (int i = 1; i <= ile; ++i) {
      // Code IDs run on over all calls, while the number in the code text restarts at 240201 on
      // each call, so the prefix is what tells the codes of two positions apart.
      const long long id = nastepnyKod_++;
      // A delivered code gets a warehouse position derived from its own ID, which keeps these
      // unique: code 5700911 points to position 5701811 minus 900, that is 5700911 is stored as kB
      // + 900 + 911 only when the code's offset is 911. An undelivered code stores 0.
      kody.add({id, i <= dostarczone ? kB + 900 + (id - kB) : 0LL, pozycja, przedrostek + std::to_string(240200 + i)});
    }
  }

  void Zamowienia() {
    // Opened once and shared by every order, including those of ProFormy and Dostawcy. Zapisz
    // fills the columns by place, so a column added here needs its value at the same place there.
    Rows zam(c_, "ZAMOWIENIE",
             {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP", "NUMER",
              "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "SYM_WAL", "ZALICZKA", "INTERNETOWE", "UWAGI",
              "DOK_ZABLOKOWANY", "STAN_PRZETWARZANIA", "WALUTOWE", "KOD_KRESKOWY", "ID_KONTAKTU", "OSOBA_KONTAKTOWA",
              "FORMA_PLATNOSCI", "DNI_PLATNOSCI", "PRZEWOZNIK", "NUMER_PRZESYLKI", "ID_MIEJSCA_DOSTAWY", "RODZAJ_CEN",
              "ID_RACHUNKU_FIRMY"});
    Rows poz(c_, "POZYCJA_ZAMOWIENIA",
             {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "TRYBREJESTRACJI", "JEDNOSTKA",
              "ZAMOWIONO", "ZREALIZOWANO", "ZAREZERWOWANO", "DO_REZERWACJI", "CENA_NETTO", "CENA_BRUTTO", "NARZUT",
              "KOD_VAT", "OPIS", "CENA_NETTO_WAL", "CENA_BRUTTO_WAL"});
    // Passed on to ProFormy and Dostawcy, which are templates because a lambda has a type of its
    // own. It captures this object for its connection.
    auto numer = [&](int dzien) { return NextDocumentNumber(c_, "ZAMOWIENIE", "ZO", Luty(dzien)); };

    Zamowienie trzy{kZamowienieTrzyPozycje, 1, 2, numer(5), Luty(5),
                    {{1, "100", "-5", "Cięte na odcinki po 25 m, bębny zwrotne."}, {2, "2", "0"}, {3, "12", "-10"}}};
    trzy.nrKlienta = "ZAK/2024/0112";
    trzy.uwagi = "Dostawa do hali B, rozładunek od strony rampy. Prosimy o awizację dzień wcześniej.";
    // This number lies apart from the articles' bar codes, which are built from 590570000001
    // upwards, so an order's code cannot be taken for an article's.
    trzy.kod = Ean13(590570099001LL);
    trzy.kontakt = kB + 1;
    trzy.osoba = "Marta Zielińska";
    trzy.forma = "przelew";
    trzy.dni = 14;
    trzy.przewoznik = "DPD Polska";
    trzy.przesylka = "0000 4521 7788 PL";
    trzy.miejsce = kB + 1;
    Zapisz(trzy, zam, poz);
    // Must be read straight after Zapisz: the last ID is then that of the third position, 12
    // circuit breakers, of which four get copy codes.
    const long long wylacznik = pozycje_.back();
    Kody(wylacznik, "B16-", 4);

    // No contact is set, so ID_KONTAKTU is stored as 0. Position 3 is the service with an empty
    // unit and the 8% rate; all the others are at 23%.
    Zamowienie dwanascie{kZamowienieDwanascie, 1, 3, numer(8), Luty(8),
                         {{4, "40", "-8"},
                          {5, "125.5", "0"},
                          {6, "1", "0"},
                          {7, "2", "-3"},
                          {8, "1", "-12"},
                          {9, "6", "0"},
                          {10, "30", "-5"},
                          {11, "50", "0"},
                          {12, "48", "-7"},
                          {13, "10", "0"},
                          {14, "8", "-4"},
                          {15, "12", "0"}}};
    dwanascie.forma = "gotówka";
    dwanascie.uwagi = "Odbiór własny.";
    Zapisz(dwanascie, zam, poz);
    // Index of this order's first position; the 12 must equal the number of positions above.
    // Offsets 3, 4 and 9 are then articles 7, 8 and 13, with quantities 2, 1 and 10 and with 2, 1
    // and 3 codes.
    const std::size_t pierwsza = pozycje_.size() - 12;
    Kody(pozycje_[pierwsza + 3], "TR-", 2);
    Kody(pozycje_[pierwsza + 4], "SZ-", 1);
    Kody(pozycje_[pierwsza + 9], "OP-", 3);

    Zamowienie dwiescie{kZamowienieDwiescie, 1, 4, numer(12), Luty(12), {}};
    // Cycles of 13 articles, 3 quantities and 4 discounts vary the lines without random numbers. i
    // = 0 gives article 4, quantity 10 at -5%; i = 1 gives article 5, quantity 2.5 with no
    // discount. The article number stays within 4 to 16.
    for (int i = 0; i < 200; ++i)
      dwiescie.pozycje.push_back({4 + i % 13, i % 3 == 0 ? "10" : i % 3 == 1 ? "2.5" : "1", i % 4 == 0 ? "-5" : "0"});
    dwiescie.forma = "przelew";
    dwiescie.dni = 30;
    Zapisz(dwiescie, zam, poz);

    Zamowienie eur{kZamowienieEUR, 1, 8, numer(15), Luty(15), {{7, "4", "0"}, {8, "1", "-5"}, {14, "20", "-2"}}};
    eur.kurs = "4.3215";
    eur.forma = "przelew";
    eur.dni = 21;
    eur.nrKlienta = "PO-2024-0087";
    Zapisz(eur, zam, poz);

    // The suffix puts an apostrophe into the number, so whatever builds a query, a title or a file
    // name from it meets that character.
    Zamowienie apostrof{kZamowienieApostrof, 1, 7, numer(19) + " O'Neill", Luty(19), {{9, "3", "0"}, {10, "20", "0"}}};
    Zapisz(apostrof, zam, poz);

    // A Kraków order under the number of the first one (the numbers run per warehouse).
    Zamowienie kr{kZamowienieKR, 2, 3, trzy.numer, Luty(20), {{14, "5", "0"}, {15, "3", "0"}}};
    kr.uwagi = "Zamówienie magazynu KR.";
    Zapisz(kr, zam, poz);

    // These two calls also write orders, so swapping them would change the position IDs of
    // everything they add.
    ProFormy(zam, poz, numer);
    Dostawcy(zam, poz, numer);
  }

  // The supplier orders (202): their supplier with its default contact and a contact person, an
  // order in euro, articles with long original names; the partly realised order (207).
  template <class F>
  void Dostawcy(Rows& zam, Rows& poz, F numer) {
    // IDs up to 8 are left out because the customer orders use contractors from that range; the
    // supplier stays a separate one. Contractor 9 is used if none matches.
    const long long dostawca = Kontrahent("DOSTAWCA = 1 and ID_KONTRAHENTA > 8", 9);
    // Clears the supplier's earlier default first, so that the contact added next is the only
    // default one.
    c_.execute("update KONTAKT set DOMYSLNY = 0 where ID_KONTRAHENTA = ?", {dostawca});
    Rows k(c_, "KONTAKT", {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "TYTUL", "STANOWISKO", "TEL", "TEL_KOM",
                           "FAX", "E_MAIL", "DOMYSLNY"});
    k.add({static_cast<long long>(kKontaktDostawcy), dostawca, "Biuro", "handlowe", "", "Sprzedaż", "58 320 41 10",
           "", "58 320 41 11", "", 1});
    // Not the default: it reaches the printout only through the order that names it, which lets
    // the contact on the order be told from the supplier's default one.
    k.add({static_cast<long long>(kKontaktZamowieniaDostawcy), dostawca, "Paweł", "Kurek", "", "Handlowiec",
           "58 320 41 25", "601 250 310", "", "", 0});
    // Original names as the makers give them, the longest of 200 characters.
    const std::string dluga =
        "Safety isolating transformer 230 V AC / 24 V AC, 400 VA, single-phase, IP 20, DIN rail or panel mounting, "
        "with thermal fuse and primary taps 220/230/240 V, screw terminals, conforming to EN 61558-2-6.";
    // Replaces the copy of the name that Artykuly stored. Supplier orders with articles 10, 12 or
    // 15 still show an original name equal to the ordinary one.
    c_.execute("update ARTYKUL set NAZWA_ORYG = ? where ID_ARTYKULU = ?", {dluga, kB + 7});
    c_.execute("update ARTYKUL set NAZWA_ORYG = ? where ID_ARTYKULU = ?",
               {std::string("Steel control cabinet 1800x800x400 mm, IP 55, RAL 7035"), kB + 8});
    c_.execute("update ARTYKUL set NAZWA_ORYG = ? where ID_ARTYKULU = ?",
               {std::string("Modular contactor 25 A 2NO 230 V AC"), kB + 9});

    Zamowienie dost{kZamowienieDoDostawcy, 1, dostawca, numer(9), Luty(9),
                    {{7, "4", "-5"}, {9, "20", "0"}, {10, "100", "-8"}, {12, "60", "0"}}};
    // Marks a supplier order. Prices still come from the same article table, so only the type and
    // the contractor set it apart from a customer order.
    dost.typ = 2;
    dost.kontakt = static_cast<long long>(kKontaktZamowieniaDostawcy);
    dost.osoba = "Paweł Kurek";
    dost.forma = "przelew";
    dost.dni = 21;
    dost.uwagi = "Prosimy o potwierdzenie terminu dostawy. Faktura na adres siedziby.";
    dost.kod = Ean13(590570099013LL);
    Zapisz(dost, zam, poz);

    Zamowienie eur{kZamowienieDoDostawcyEUR, 1, dostawca, numer(13), Luty(13),
                   {{7, "3", "0"}, {8, "1", "-2"}, {15, "16", "0"}}};
    eur.typ = 2;
    eur.kurs = "4.3215";
    eur.forma = "przelew";
    eur.dni = 30;
    Zapisz(eur, zam, poz);

    // Its three positions are exactly the articles whose original names were replaced above; the
    // first also has a description, so both texts meet on one line.
    Zamowienie oryg{kZamowienieNazwyOryginalne, 1, dostawca, numer(14), Luty(14),
                    {{7, "2", "0", "Wersja z bezpiecznikiem termicznym."}, {8, "1", "0"}, {9, "10", "-3"}}};
    oryg.typ = 2;
    oryg.forma = "przelew";
    oryg.dni = 14;
    Zapisz(oryg, zam, poz);

    // A customer order, so typ keeps its default 1. It covers the stages of delivery: 2 of 5, all
    // 3 of 3, 25.5 of 40 and none of 8. The line breaks in the first description are part of the
    // stored text.
    Zamowienie real{kZamowienieRealizacja, 1, 2, numer(16), Luty(16),
                    {{7, "5", "0", "Montaż w rozdzielni RG-2.\r\nOdbiór po próbach\r\nz protokołem.", nullptr, "2"},
                     {9, "3", "0", "", nullptr, "3"},
                     {12, "40", "-5", "", nullptr, "25.5"},
                     {14, "8", "0"}}};
    real.nrKlienta = "ZAK/2024/0140";
    real.forma = "przelew";
    real.dni = 14;
    real.uwagi = "Dostawy częściowe do końca miesiąca.";
    Zapisz(real, zam, poz);
    const std::size_t pierwsza = pozycje_.size() - 4;
    // The delivered codes match the realised quantities above: 2 of 5 here and 3 of 3 on the next
    // line. Change both together, or the copy codes contradict ZREALIZOWANO.
    Kody(pozycje_[pierwsza], "TS-", 5, 2);
    Kody(pozycje_[pierwsza + 1], "ST-", 3, 3);
  }

  // The contractor of the generated demo that a condition picks (the first), else `zastepczy`.
  long long Kontrahent(const char* warunek, long long zastepczy) {
    // min over no rows still returns one row, holding NULL, so the fallback depends on the text
    // being empty and not just on the row being absent. warunek is joined into the SQL as it is,
    // so it has to be a complete condition written in the code.
    auto rs = c_.query(std::string("select min(ID_KONTRAHENTA) from KONTRAHENT where ") + warunek);
    const std::string id = rs->next() ? rs->text(0) : std::string();
    return id.empty() ? zastepczy : std::stoll(id);
  }

  // The orders of the pro forma and the order confirmation: the price basis, the accounts, the
  // buyers' tax lines, an order without lines, stored totals of their own, long quantity texts.
  template <class F>
  void ProFormy(Rows& zam, Rows& poz, F numer) {
    // PKWiU and SWW/KU of the first three articles; the distribution board's symbol is the blank one.
    const char* symbole[][2] = {{"27.32.13.0", "7312-21"}, {"00.00.00-00.00", "00.00.00-00.00"}, {"27.12.22.0", "2712"}};
    // Writes the symbols to articles 1 to 3, the ones the gross pro forma uses. As they are stored
    // on the article, every other order with these articles shows them too.
    for (int i = 0; i < 3; ++i)
      c_.execute("update ARTYKUL set PKWIU = ?, SWWKU = ? where ID_ARTYKULU = ?",
                    {std::string(symbole[i][0]), std::string(symbole[i][1]), kB + 1 + i});
    Rows bank(c_, "BANKI", {"ID_BANKU", "NAZWA", "SWIFT", "NUMER_BANKU"});
    // The SWIFT is left empty on purpose of the case shown: an order account whose bank has none.
    bank.add({kB + 1, "Bank Spółdzielczy w Środzie Wielkopolskiej", "", "90750007"});
    Rows konto(c_, "RACHUNEK_FIRMY", {"ID_RACHUNKU", "ID_FIRMY", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS",
                                      "SYM_WALUTY", "SYM_KRAJU", "NUMER_RACHUNKU2", "SYMBOL"});
    konto.add({static_cast<long long>(kRachunekZamowienia), 1, kB + 1, "94", "907500070000123456789012", "PL", "PLN", "PL", "", ""});

    Zamowienie brutto{kZamowienieBrutto, 1, 2, numer(21), Luty(21), {{1, "50", "-5"}, {2, "1", "0"}, {3, "24", "-10"}}};
    // Changes only the stored price basis. Zapisz computes and stores net and gross prices in the
    // same way for both bases.
    brutto.rodzajCen = "Brutto";
    brutto.rachunek = std::to_string(static_cast<long long>(kRachunekZamowienia));
    brutto.forma = "przelew";
    brutto.dni = 7;
    brutto.osoba = "Marta Zielińska";
    brutto.nrKlienta = "ZAK/2024/0131";
    brutto.uwagi = "Płatność przed wydaniem towaru.";
    Zapisz(brutto, zam, poz);

    Zamowienie ue{kZamowienieEURUE, 1, Kontrahent("KONTRAHENTUE = 1", 8), numer(22), Luty(22),
                  {{7, "2", "0"}, {14, "10", "-3"}}};
    ue.kurs = "4.3215";
    // The only account this step adds is kRachunekZamowienia, so account 2 has to be in the
    // database already.
    ue.rachunek = "2";
    ue.forma = "przelew";
    ue.dni = 30;
    Zapisz(ue, zam, poz);

    // In SQL a NULL PESEL fails the comparison just as an empty one does, so only a contractor
    // with a number is picked; otherwise contractor 7 is used.
    Zamowienie bezVat{kZamowienieBezVAT, 1, Kontrahent("PLATNIK_VAT = 0 and PESEL <> ''", 7), numer(23), Luty(23),
                      {{4, "3", "0"}, {11, "5", "0"}}};
    bezVat.forma = "gotówka";
    Zapisz(bezVat, zam, poz);

    Zamowienie pusta{kZamowienieBezPozycji, 1, 3, numer(26), Luty(26), {}};
    pusta.forma = "";
    // With no positions the computed sums are zero, so the totals are given here: 250.00 net and
    // 307.50 gross, which is 23% more.
    Zapisz(pusta, zam, poz, "250.00", "307.50");

    Zamowienie inne{kZamowienieInneSumy, 1, 2, numer(27), Luty(27), {{9, "2", "0"}, {10, "10", "0"}}};
    inne.forma = "przelew";
    inne.dni = 14;
    // The positions add up to 2 × 96.40 + 10 × 9.80 = 290.80 net, while 280.00 is stored, so a
    // printout shows which of the two sums it uses.
    Zapisz(inne, zam, poz, "280.00", "344.40");

    // The third quantity, 12, is short on purpose of contrast: long texts stand both before and
    // after it.
    Zamowienie dluga{kZamowienieDlugaIlosc, 1, 3, numer(28), Luty(28),
                     {{5, "1250.1255", "0"}, {12, "3480.375", "-2"}, {16, "12", "0"}, {13, "10000.25", "0"}}};
    dluga.forma = "przelew";
    dluga.dni = 14;
    Zapisz(dluga, zam, poz);
  }

  // Three extra fields of the orders; the twelve-position order has them filled in.
  void PolaDodatkowe() {
    Rows d(c_, "POLE_DODATKOWE_DEFINICJA", {"TABELA", "POZYCJA", "NAZWA", "AKTYWNY"});
    d.add({"Zamowienie", 1, "Numer projektu", 1});
    d.add({"Zamowienie", 2, "Osoba odbierająca", 1});
    d.add({"Zamowienie", 3, "Rampa", 1});
    // Position 4 was removed from the definitions; 6 is no longer in use; 11 has no place in a
    // variant's ten marks.
    d.add({"Zamowienie", 5, "Nr umowy ramowej", 1});
    // The zero makes the definition inactive while its row stays in the table.
    d.add({"Zamowienie", 6, "Kod akcji (nieużywane)", 0});
    d.add({"Zamowienie", 11, "Uwagi dla magazynu", 1});
    // Only fields 1 to 3 get values, and only for one order. Fields 5 and 11 are active but empty,
    // and the other orders have no values at all.
    Rows v(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    v.add({"Zamowienie", static_cast<long long>(kZamowienieDwanascie), 1, "PRJ-2024-017"});
    v.add({"Zamowienie", static_cast<long long>(kZamowienieDwanascie), 2, "Adam Kozłowski"});
    v.add({"Zamowienie", static_cast<long long>(kZamowienieDwanascie), 3, "3"});
  }

  // Inserts variants in groups that differ in how their keys are built: the usual keys with
  // replacements, the pro forma keys with additions, or a bare name. ID_UZYTKOWNIKA is 0 in every
  // variant row; the choice of each user goes to INTER_RAPORT_UZYTKOWNIK.
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    // Base keys for the variants of reports 201, 202, 204 and 207. PolaDodatkowe has one mark for
    // each of the field positions 1 to 10, so "1110000000" turns on fields 1, 2 and 3, the ones
    // that have values.
    const Klucze zwykle = {{"Ceny", "1"},       {"Indeks", "1"},          {"Podsumowanie", "1"},
                           {"KolumnaBold", "0"}, {"IndeksBold", "0"},      {"RodzajeCen", "1"},
                           {"Sortowanie", "1"},  {"Uwagi", "1"},           {"DrukujPracownika", "1"},
                           {"PolaDodatkowe", "1110000000"}, {"DrukujSposobZaplaty", "1"}, {"DrukujTerminPlatnosci", "1"}};
    const struct {
      double id;
      Klucze klucze;
    } warianty[] = {
        {kWariantZamBezCen, {{"Ceny", "0"}}},
        {kWariantZamBezRabatu, {{"UkryjKolumneRabatu", "1"}}},
        {kWariantZamPelny,
         {{"KodKreskowy", "1"}, {"Lokalizacja", "1"}, {"Opis_pozycji", "1"}, {"DrukujIdKlienta", "1"},
          {"DrukujKodyEgz", "1"}, {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"}, {"DrukujMiejsceDostawy", "1"},
          {"DrukujKodKreskowy", "1"}, {"PozycjeRozdzielajLinia", "1"}, {"IndeksBold", "1"}, {"KolumnaBold", "2"}}},
    };
    // Every user prints report 201 with its "Standardowy" (never saved: the defaults), whatever
    // variant comes first by name.
    auto rs = c_.query("select ID_WARIANTU from WARIANT where ID_RAPORTU = 201 and NAZWA = 'Standardowy'");
    // Without a "Standardowy" variant for report 201 no user rows are written for it, and the step
    // goes on.
    if (rs->next()) {
      const long long standard = std::stoll(rs->text(0));
      rs.reset();
      Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
             {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
      for (long long uzytkownik : {1, 2, 3}) u.add({uzytkownik, 201, 1, "<Drukarka domyślna>", 0, 0, standard});
    }
    for (const auto& x : warianty) {
      std::string nazwa;
      // The IDs are whole numbers from the same constants, so comparing doubles for equality is
      // exact. An ID with no entry in the list would be stored with an empty name.
      for (const auto& d : DemoOrderVariants())
        if (d.id == x.id) nazwa = std::string(d.name);
      w.add({static_cast<long long>(x.id), 201, nazwa, 0});
      for (auto [k, wartosc] : zwykle) {
        bool nadpisany = false;
        // Turning one side into a string compares the text; two const char pointers would compare
        // addresses.
        for (auto [k2, w2] : x.klucze) nadpisany = nadpisany || std::string(k2) == k;
        // A key with its own value is skipped here and written once by the loop below. "Bez cen"
        // thus gets 11 usual keys and its own Ceny = 0, and "Pełny" gets 10 usual and 12 own keys.
        if (!nadpisany) v.add({static_cast<long long>(x.id), k, wartosc});
      }
      for (auto [k, wartosc] : x.klucze) v.add({static_cast<long long>(x.id), k, wartosc});
    }
    // The pro forma's and the confirmation's: saved variants with the keys they print with.
    const Klucze proForma = {{"Indeks", "1"}, {"Sortowanie", "1"}, {"Uwagi", "1"}, {"DrukujPracownika", "1"},
                             {"DrukujSposobZaplaty", "1"}, {"DrukujTerminPlatnosci", "1"}, {"PolaDodatkowe", "1110000000"}};
    const struct {
      double id;
      long long raport;
      Klucze klucze;
    } wariantyProFormy[] = {
        {kWariantProFormaDokument, 203,
         {{"DrukujDokZamiastFakt", "1"}, {"UkryjPodsumVat", "1"}, {"KontoSwift", "1"}, {"DrukujNrZamKlienta", "1"},
          {"DrukujIdKlienta", "1"}}},
        {kWariantPotwierdzenieSWW, 205, {{"DrukujPKW_SWW", "1"}, {"UkryjKolumneRabatu", "1"}, {"Opis_pozycji", "1"}}},
    };
    Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
           {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
    // Unlike the standard variants of 202, 204 and 207 further down, these two are stored with
    // their keys, and users 1 to 3 are pointed at them.
    for (auto [id, raport] : {std::pair{kWariantProFormaStandard, 203LL}, {kWariantPotwierdzenieStandard, 205LL}}) {
      w.add({static_cast<long long>(id), raport, "Standardowy", 0});
      for (auto [k, wartosc] : proForma) v.add({static_cast<long long>(id), k, wartosc});
      for (long long uzytkownik : {1, 2, 3})
        u.add({uzytkownik, raport, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(id)});
    }
    for (const auto& x : wariantyProFormy) {
      std::string nazwa;
      for (const auto& d : DemoOrderVariants())
        if (d.id == x.id) nazwa = std::string(d.name);
      w.add({static_cast<long long>(x.id), x.raport, nazwa, 0});
      for (auto [k, wartosc] : proForma) v.add({static_cast<long long>(x.id), k, wartosc});
      for (auto [k, wartosc] : x.klucze) v.add({static_cast<long long>(x.id), k, wartosc});
    }
    // The supplier order, the offer and the specification: every user's "Standardowy" (never saved),
    // and the variants with the usual keys and their own.
    for (auto [id, raport] : {std::pair{kWariantDostawcyStandard, 202LL}, {kWariantOfertyStandard, 204LL},
                              {kWariantRealizacjiStandard, 207LL}}) {
      // No parameter rows follow, so these variants exist by name only.
      w.add({static_cast<long long>(id), raport, "Standardowy", 0});
      for (long long uzytkownik : {1, 2, 3})
        u.add({uzytkownik, raport, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(id)});
    }
    const struct {
      double id;
      Klucze klucze;
    } wariantyRodziny[] = {
        {kWariantDostawcyZamawiajacy, {{"DrukujZamaw", "1"}}},
        {kWariantDostawcyOryginalne, {{"DrukujNazwyOryg", "1"}, {"KodKreskowy", "1"}, {"Opis_pozycji", "1"}}},
        {kWariantOfertyZNumerem, {{"DrukujNumerOferty", "1"}}},
        {kWariantRealizacjiEgzemplarze, {{"DrukujKodyEgz", "1"}, {"KolumnaBold", "4"}, {"Opis_pozycji", "1"}}},
    };
    // The register's and the states' variants of their editor.
    for (const auto& x : DemoOrderEditorVariants())
      w.add({static_cast<long long>(x.id), static_cast<long long>(x.report), std::string(x.name), 0});
    // The top and left values 10 and 5 are the margins that the variant's description in
    // DemoOrderEditorVariants gives; keep the two in step.
    for (auto [k, wartosc] : Klucze{{"Podsumowanie", "1"}, {"KolumnaBold", "4"}, {"OdGory", "10"}, {"OdLewej", "5"}})
      v.add({static_cast<long long>(kWariantRejestruZamowien), k, wartosc});
    for (const auto& x : wariantyRodziny) {
      // The report number comes from this entry as well as the name, and it is used without a
      // test, so every ID in wariantyRodziny must be in DemoOrderVariants.
      const DemoOrderVariant* opis = nullptr;
      for (const auto& d : DemoOrderVariants())
        if (d.id == x.id) opis = &d;
      w.add({static_cast<long long>(x.id), static_cast<long long>(opis->report), std::string(opis->name), 0});
      for (auto [k, wartosc] : zwykle) {
        // Same merge as for report 201: for kWariantRealizacjiEgzemplarze the usual KolumnaBold =
        // 0 is left out and its own 4 is stored.
        bool nadpisany = false;
        for (auto [k2, w2] : x.klucze) nadpisany = nadpisany || std::string(k2) == k;
        if (!nadpisany) v.add({static_cast<long long>(x.id), k, wartosc});
      }
      for (auto [k, wartosc] : x.klucze) v.add({static_cast<long long>(x.id), k, wartosc});
    }
  }
};

}  // namespace

}  // namespace kv::productdb

// Each run creates a new object, so the ID counters start again from kB + 1 and the same rows get
// the same IDs.
KV_DEMO_STEP("zamówienia: zamówienia pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::ZamowieniaDemo(d).run(); });
