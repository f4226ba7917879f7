// The demo receipt documents (db/demo/warehouse_receipt_demo.h lists them): receipts of June 2024 that show
// what the receipt document printout prints, with the articles, orders, copy codes, extra fields,
// deliveries, invoices and variants they need. Everything is written value by value with fixed ids
// (no random numbers); the contractors are those of the generated demo. Values follow the
// printout's arithmetic: a position's net value is its discounted price times its quantity in its
// own unit, its VAT that of the net; a document's totals are those of its VAT table.
//
// Corrections are written as the product keeps them: a position of the other kind than the one it
// corrects moves goods back (a return to the supplier: an issue position "R" of the quantity
// returned), a position of the same kind restates it (its quantity and prices after the
// correction); the values of both are the change. An issue correction's goods given back return to
// the deliveries they were taken from (HIST_MAG_POM_POZ rows of negative quantities).
#include "db/demo/warehouse_receipt_demo.h"

#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoWarehouseReceipt>& DemoWarehouseReceipts() {
  static const std::vector<DemoWarehouseReceipt> documents = {
      {4, 3900001, "", 0, "PZ do faktury zakupu: trzy stawki VAT, rabaty, opakowania zbiorcze, usługa transportu"},
      {4, 3900001, "", kWariantPZWszystkieSekcje,
       "ten sam PZ ze wszystkimi sekcjami: nr serii, daty ważności, stan, VAT, zamówienia, ilości, egzemplarze"},
      {4, 3900001, "", kWariantPZBezCen, "ten sam PZ bez cen"},
      {4, 3900001, "", kWariantPZCenyKartoteki, "ten sam PZ w cenach sprzedaży z kartoteki"},
      {4, 3900001, "", kWariantPZCenySprzedazy, "ten sam PZ w cenach sprzedaży zapisanych na dokumencie"},
      {4, 3900001, "", kWariantPZIdentyfikatorPodNazwa, "ten sam PZ: indeks i kod kreskowy pod nazwą, bez symbolu"},
      {53, 3900002, "", 0, "MP: przyjęcie międzymagazynowe do Krakowa, bez kontrahenta"},
      {4, 3900003, "", 0, "PZ importu z dokumentem SAD"},
      {4, 3900004, "", 0, "PZ odłożony w czasie"},
      {4, 3900005, "", 0, "PZ bez kontrahenta"},
      {4, 3900006, "", 0, "PZ, który korygują dwie korekty"},
      {16, 3900007, "KT_PZk", 0, "korekta ceny jako zwrot: odmowa wydruku", true},
      {57, 3900007, "KT_PZk", 0, "przyjęcie po korekcie ceny"},
      {16, 3900008, "KT_PZk", 0, "zwrot do dostawcy: korekta ilości"},
      {2, 3900010, "KT_WZk", 0, "zwrot od odbiorcy: korekta WZ w cenach pozycji korygowanych"},
      {2, 3900010, "KT_WZk", kWariantWZkDostawy, "ta sama korekta WZ w cenach zakupu dostaw"},
      {2, 3900103, "KT_FVk_S", 0, "korekta faktury sprzedaży z jej korektą WZ"},
      {2, 3900103, "KT_FVk_S", kWariantWZkDostawy, "ta sama korekta faktury w cenach zakupu dostaw"},
      {4, 3900101, "KT_FV_Z", 0, "faktura zakupu z dwoma PZ w magazynach MG i KR"},
      {4, 3900104, "ZD_FVRR_Z", 0, "PZ faktury VAT RR"},
      {4, 3900016, "", 0, "PZ z 1200 pozycjami"},
  };
  return documents;
}

namespace {

using db::Param;

Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
Decimal D(std::string_view tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
Decimal Zaokr(const Decimal& d) { return d.rounded(2); }
Decimal Brutto(const Decimal& netto, const std::string& kod) { return netto + Zaokr(netto * DemoVatRate(kod) / Decimal(100)); }
DayNumber Czerwiec(int dzien) { return DateToDay(2024, 6, dzien); }

constexpr long long kB = 3900000;  // articles 3900001 ...

struct Artykul {
  long long id;
  long long magazyn;
  const char* nazwa;
  const char* nazwa2;
  const char* jednostka;
  const char* vat;
  const char* rodzaj;  // T goods, U service
  const char* zakup;   // net purchase price of the base unit
  const char* cena;    // net sale price of the base unit
  const char* lokalizacja;
  const char* stan;
};
const Artykul kArtykuly[] = {
    {kB + 1, 1, "Kabel YKY 5x10 mm²", "", "m", "23", "T", "18.40", "24.90", "R11-P1", "735"},
    {kB + 2, 1, "Panel LED 60x60 40 W", "barwa neutralna 4000 K, z zasilaczem", "szt.", "23", "T", "90.00", "129.00",
     "R12-P3", "48"},
    {kB + 3, 1, "Miernik cęgowy CM-300", "", "szt.", "23", "T", "210.00", "289.00", "S01-P1", "4"},
    {kB + 4, 1, "Silikon uszczelniający 280 ml", "", "szt.", "23", "T", "14.20", "21.50", "R05-P2", "66"},
    {kB + 5, 1, "Poradnik elektryka 2024", "", "szt.", "5", "T", "52.00", "69.00", "R09-P2", "12"},
    {kB + 6, 1, "Transport dostawy", "", "usł.", "8", "U", "150.00", "0", "", "0"},
    {kB + 7, 1, "Rura osłonowa RHDPE 40", "", "m", "23", "T", "3.10", "4.60", "P02", "1680"},
    {kB + 8, 1, "Złączka skrętna 2,5 mm²", "", "szt.", "23", "T", "0.42", "0.79", "R03-P4", "6400"},
    {kB + 9, 1, "Puszka instalacyjna p/t 60", "", "szt.", "23", "T", "0.95", "1.70", "R03-P5", "2260"},
    {kB + 10, 1, "Wyłącznik różnicowoprądowy 40/0,03 A", "", "szt.", "23", "T", "98.00", "139.00", "R04-P1", "15"},
    {kB + 11, 2, "Kabel YKY 5x10 mm²", "", "m", "23", "T", "18.40", "24.90", "K01", "150"},
    {kB + 12, 2, "Panel LED 60x60 40 W", "barwa neutralna 4000 K, z zasilaczem", "szt.", "23", "T", "90.00", "129.00",
     "K02", "10"},
    {kB + 13, 1, "Drewno kominkowe bukowe sezonowane", "", "mp", "zw", "T", "210.00", "290.00", "plac B", "18"},
};
// The articles' categories among those of the main demo's warehouse 1 (the statement designer's
// tree takes its articles by them), in the order above.
const char* const kKategorie[] = {"Przewody i kable", "Oświetlenie", "Narzędzia", "Drobne",  "Wydawnictwa",
                                  "Usługi",           "Osprzęt",     "Drobne",    "Osprzęt", "Aparatura",
                                  "Przewody i kable", "Oświetlenie", "Drobne"};
static_assert(std::size(kKategorie) == std::size(kArtykuly));
// The panels' pack of four.
constexpr long long kJednostkaKarton = kB + 101;

const Artykul& Art(int n) { return kArtykuly[n - 1]; }

// A receipt delivery an issue position took its goods from (or gave them back to): the receipt, the
// position's place in it, the quantity (negative given back).
struct Dostawa {
  long long dokument;
  int lp;
  const char* ilosc;
};

struct Pozycja {
  int artykul;
  std::string ilosc;              // in the base unit
  const char* cena = nullptr;     // net price of the base unit ('': the article's purchase price)
  const char* rabat = "0";
  const char* rabat2 = "0";
  bool karton = false;            // in packs of four: the position's unit
  const char* nrSerii = "";
  DayNumber waznosc = 0;
  std::string opis;
  std::vector<std::string> kody;  // copy codes
  long long pozycjaZamowienia = 0;
  const char* rodzaj = nullptr;   // the kind ('': the document's direction)
  int korygowana = 0;             // the corrected position: its place (1 ...) in the chain's first document
  std::vector<Dostawa> dostawy;   // of an issue position
};

struct Dokument {
  long long id;
  std::string sygnatura;  // PZ, PZk, MP, WZ, WZk
  DayNumber data;
  long long kontrahent = 0;
  long long magazyn = 1;
  long long docelowy = 0;
  long long handlowy = 0;
  long long korygowany = 0, oryginal = 0;
  int tryb = 0;
  long long celny = 0;
  DayNumber dataVat = 0;  // 0: the document's date
  std::string uwagi, kodKreskowy, odebral;
  std::vector<Pozycja> pozycje;
};

class ReceiptDemo {
 public:
  explicit ReceiptDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    auto rs = c_.query(
        "select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
        "SYM_KRAJU = 'PL' and CZY_FIRMA = 1 and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) firmy_.push_back(std::stoll(rs->text(0)));
    rs = c_.query("select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
                  "CZY_FIRMA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    if (rs->next()) rolnik_ = std::stoll(rs->text(0));
    rs.reset();
    if (firmy_.size() < 18 || rolnik_ == 0) return;  // a database without the demo's contractors
    c_.execute("update TYP_DOKUMENTU_MAGAZYNOWEGO set NUMER_TYPU = 1 where SYGNATURA in ('WZ', 'WZk', 'MW', 'PZ', "
               "'PZk', 'MP')");
    for (auto* t : {"PZ", "PZk", "MP", "WZ", "WZk"}) typy_[t] = DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", t);
    Artykuly();
    Zamowienia();
    Dokumenty();
    Warianty();
    Numeruj();
  }

 private:
  db::Connection& c_;
  std::vector<long long> firmy_;
  long long rolnik_ = 0;
  std::map<std::string, long long> typy_;
  long long nastepnaPozycja_ = kB + 1;
  long long nastepnaDostawa_ = kB + 1;
  long long nastepnyKod_ = kB + 1;
  // Each position written: its id, quantity, net price and kind, by its document and place.
  struct Zapisana {
    long long id;
    Decimal ilosc, cena, netto;
    std::string rodzaj;
  };
  std::map<long long, std::vector<Zapisana>> pozycje_;

  long long K(int n) const { return firmy_[static_cast<std::size_t>(11 + n)]; }  // past the other steps' ones

  long long Kategoria(const char* nazwa) {
    auto rs = c_.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = ?",
                             {std::string(nazwa)});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }

  void Artykuly() {
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "NAZWA_ORYG", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
              "KOD_KRESKOWY", "PKWIU", "SWWKU", "KOD_CN", "PLU", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
              "ID_JEDNOSTKI_SPRZ", "ID_JEDNOSTKI_ZAK", "LOKALIZACJA", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO",
              "ID_CENY_DOM", "STAN"});
    Rows jedn(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows ceny(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    for (const Artykul& a : kArtykuly) {
      const bool usluga = std::string(a.rodzaj) == "U";
      const long long n = a.id - kB;
      art.add({a.id, a.magazyn, Kategoria(kKategorie[n - 1]), a.nazwa, a.nazwa2, std::string(a.nazwa) + (*a.nazwa2 ? " " : "") + a.nazwa2,
               "PZ-" + std::to_string(2000 + n), "H39" + std::to_string(100 + n * 3),
               usluga ? std::string() : Ean13(590390000000LL + n), usluga ? "49.41.19.0" : "27.32.14.0",
               usluga ? "" : "3614-" + std::to_string(n), usluga ? "" : "8544 49 95", 39000 + n,
               usluga ? "Usługa" : "Towar", a.vat, a.vat, a.id, a.id, a.id, a.lokalizacja, a.zakup,
               Kwota(Brutto(D(a.zakup), a.vat)), 1, a.stan});
      jedn.add({a.id, 0, a.jednostka, "1.000000"});
      // The catalogue prices: retail (1) at the article's price, wholesale (2) lower.
      for (auto [cena, udzial] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "0.9"}}) {
        const Decimal netto = Zaokr(D(a.cena) * D(udzial));
        ceny.add({a.id, cena, Kwota(netto), Kwota(Brutto(netto, a.vat)), "PLN", "1.00000000"});
      }
    }
    jedn.add({kJednostkaKarton, kB + 2, "kart.", "4.000000"});
  }

  // The purchase orders the three-rate receipt settles.
  void Zamowienia() {
    Rows z(c_, "ZAMOWIENIE", {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP",
                              "NUMER", "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI"});
    Rows p(c_, "POZYCJA_ZAMOWIENIA", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "JEDNOSTKA",
                                      "ZAMOWIONO", "ZREALIZOWANO", "CENA_NETTO", "KOD_VAT"});
    Rows t(c_, "TABELA_POWIAZAN_ZAMOWIEN", {"ID_ZAMOWIENIA", "ID_POZYCJI_ZAMOWIENIA"});
    const struct {
      long long id;
      const char* potwierdzenie;
      int artykul;
      const char* ilosc;
    } zamowienia[] = {{kB + 1, "POTW/0612/2024", 1, "100"}, {kB + 2, "POTW/0619/2024", 2, "40"}};
    for (const auto& x : zamowienia) {
      z.add({x.id, 1, 1, K(1), 2, 2, NextDocumentNumber(c_, "ZAMOWIENIE", "ZD", Czerwiec(1)), x.potwierdzenie,
             Czerwiec(1), Czerwiec(3)});
      p.add({x.id, x.id, Art(x.artykul).id, 2, Art(x.artykul).jednostka, x.ilosc, x.ilosc, Art(x.artykul).zakup,
             Art(x.artykul).vat});
      t.add({x.id, x.id});
    }
  }

  void Dokumenty() {
    const long long fz = DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FZ");
    const long long fv = DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FV");
    const long long fvk = DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FVk");
    const long long fr = DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FR");

    // 1. Three VAT rates, discounts, packs of four, serial numbers, expiry dates, copy codes, a
    // description, order numbers, extra fields and a bar code; the sale prices kept on the receipt.
    Dokument a{.id = kB + 1, .sygnatura = "PZ", .data = Czerwiec(3), .kontrahent = K(1), .handlowy = kB + 105};
    a.dataVat = Czerwiec(2);
    a.uwagi = "Dostawa do magazynu głównego; towar sprawdzony przy przyjęciu.";
    a.kodKreskowy = "590390000001";
    a.pozycje = {
        {.artykul = 1, .ilosc = "100", .rabat = "-2", .opis = "Bęben 100 m, plomba dostawcy nr 45118",
         .pozycjaZamowienia = kB + 1},
        {.artykul = 2, .ilosc = "40", .rabat = "-5", .rabat2 = "-5", .karton = true, .pozycjaZamowienia = kB + 2},
        {.artykul = 3, .ilosc = "3", .nrSerii = "CM300-2406",
         .kody = {"CM300-24-0612", "CM300-24-0613", "CM300-24-0614"}},
        {.artykul = 4, .ilosc = "25", .nrSerii = "SIL-240517", .waznosc = DateToDay(2025, 12, 31)},
        {.artykul = 5, .ilosc = "10"},
        {.artykul = 6, .ilosc = "1"},
    };
    Zapisz(a);
    Handlowy(kB + 105, fz, "z", K(1), a.data, "FS/2024/06/0117", "Dostawa kabli i opraw.", {a.id});
    PolaDodatkowe(a.id, "PO 7731M", "Marek Zieliński");

    // 2. An internal receipt in Kraków of goods from the main warehouse.
    Dokument m{.id = kB + 2, .sygnatura = "MP", .data = Czerwiec(5), .kontrahent = 0};
    m.magazyn = 2;
    m.docelowy = 1;
    m.uwagi = "Przesunięcie z magazynu głównego.";
    m.pozycje = {{.artykul = 11, .ilosc = "50"}, {.artykul = 12, .ilosc = "4"}};
    Zapisz(m);

    // 3. An import with its customs document; its cable is the issue's second delivery.
    Dokument s{.id = kB + 3, .sygnatura = "PZ", .data = Czerwiec(4), .kontrahent = K(2), .handlowy = kB + 106};
    s.celny = kB + 201;
    s.uwagi = "Import z Niemiec, odprawa w Świecku.";
    s.pozycje = {{.artykul = 1, .ilosc = "200", .cena = "17.90"}, {.artykul = 10, .ilosc = "10"}};
    Zapisz(s);
    Handlowy(kB + 106, fz, "z", K(2), s.data, "RE-2024-11873", "Import kabli i aparatury.", {s.id},
             "PL301000-24-00456");

    // 4. Deferred in time.
    Dokument o{.id = kB + 4, .sygnatura = "PZ", .data = Czerwiec(6), .kontrahent = K(3)};
    o.tryb = 10;
    o.uwagi = "Faktura dostawcy przyjdzie w lipcu.";
    o.pozycje = {{.artykul = 9, .ilosc = "400"}, {.artykul = 8, .ilosc = "1000"}};
    Zapisz(o);

    // 5. Without a contractor.
    Dokument b{.id = kB + 5, .sygnatura = "PZ", .data = Czerwiec(7), .kontrahent = 0};
    b.uwagi = "Nadwyżka ujawniona przy inwentaryzacji.";
    b.pozycje = {{.artykul = 7, .ilosc = "30"}, {.artykul = 9, .ilosc = "20"}};
    Zapisz(b);

    // 6. A receipt, a correction of a price and a correction of quantities (a return).
    Dokument p{.id = kB + 6, .sygnatura = "PZ", .data = Czerwiec(10), .kontrahent = K(4)};
    p.pozycje = {{.artykul = 7, .ilosc = "200"}, {.artykul = 8, .ilosc = "500"}, {.artykul = 9, .ilosc = "300"}};
    Zapisz(p);
    Dokument k1{.id = kB + 7, .sygnatura = "PZk", .data = Czerwiec(12), .kontrahent = K(4)};
    k1.korygowany = k1.oryginal = p.id;
    k1.uwagi = "Obniżka ceny rury po reklamacji.";
    k1.pozycje = {{.artykul = 7, .ilosc = "200", .cena = "2.95", .rodzaj = "P", .korygowana = 1}};
    Zapisz(k1);
    Dokument k2{.id = kB + 8, .sygnatura = "PZk", .data = Czerwiec(17), .kontrahent = K(4)};
    k2.korygowany = k1.id;
    k2.oryginal = p.id;
    k2.uwagi = "Zwrot uszkodzonych złączek i puszek.";
    k2.pozycje = {{.artykul = 8, .ilosc = "100", .rodzaj = "R", .korygowana = 2},
                  {.artykul = 9, .ilosc = "40", .rodzaj = "R", .korygowana = 3}};
    Zapisz(k2);

    // 7. An issue and its correction: goods given back (to both deliveries of the cable) and a
    // price lowered on a position whose quantity stays.
    Dokument w{.id = kB + 9, .sygnatura = "WZ", .data = Czerwiec(18), .kontrahent = K(5)};
    w.pozycje = {{.artykul = 1, .ilosc = "60", .cena = "24.90", .dostawy = {{kB + 1, 1, "40"}, {kB + 3, 1, "20"}}},
                 {.artykul = 10, .ilosc = "5", .cena = "139.00", .dostawy = {{kB + 3, 2, "5"}}},
                 {.artykul = 3, .ilosc = "2", .cena = "289.00", .dostawy = {{kB + 1, 3, "2"}}}};
    Zapisz(w);
    Dokument wk{.id = kB + 10, .sygnatura = "WZk", .data = Czerwiec(24), .kontrahent = K(5)};
    wk.korygowany = wk.oryginal = w.id;
    wk.uwagi = "Zwrot części kabla i miernika, obniżka ceny wyłączników.";
    wk.pozycje = {{.artykul = 1, .ilosc = "40", .cena = "24.90", .rodzaj = "R", .korygowana = 1,
                   .dostawy = {{kB + 3, 1, "-15"}, {kB + 1, 1, "-5"}}},
                  {.artykul = 10, .ilosc = "5", .cena = "129.00", .rodzaj = "R", .korygowana = 2},
                  {.artykul = 3, .ilosc = "1", .cena = "289.00", .rodzaj = "R", .korygowana = 3,
                   .dostawy = {{kB + 1, 3, "-1"}}}};
    Zapisz(wk);

    // 8. A sales invoice with its issue, and its correction with the issue's correction.
    Dokument sw{.id = kB + 11, .sygnatura = "WZ", .data = Czerwiec(19), .kontrahent = K(6), .handlowy = kB + 102};
    sw.pozycje = {{.artykul = 7, .ilosc = "100", .cena = "4.60", .dostawy = {{kB + 6, 1, "100"}}},
                  {.artykul = 4, .ilosc = "6", .cena = "21.50", .dostawy = {{kB + 1, 4, "6"}}}};
    Zapisz(sw);
    Handlowy(kB + 102, fv, "s", K(6), sw.data, "", "Sprzedaż rur i silikonu.", {sw.id});
    Dokument swk{.id = kB + 12, .sygnatura = "WZk", .data = Czerwiec(26), .kontrahent = K(6), .handlowy = kB + 103};
    swk.korygowany = swk.oryginal = sw.id;
    swk.uwagi = "Zwrot 20 m rury; obniżka ceny silikonu.";
    swk.pozycje = {{.artykul = 7, .ilosc = "80", .cena = "4.60", .rodzaj = "R", .korygowana = 1,
                    .dostawy = {{kB + 6, 1, "-20"}}},
                   {.artykul = 4, .ilosc = "6", .cena = "19.50", .rodzaj = "R", .korygowana = 2}};
    Zapisz(swk);
    Handlowy(kB + 103, fvk, "ks", K(6), swk.data, "", "Korekta: zwrot rury i obniżka ceny silikonu.", {swk.id}, "", kB + 102);

    // 9. A purchase invoice received into two warehouses.
    Dokument f1{.id = kB + 13, .sygnatura = "PZ", .data = Czerwiec(20), .kontrahent = K(7), .handlowy = kB + 101};
    f1.dataVat = Czerwiec(19);
    f1.pozycje = {{.artykul = 8, .ilosc = "1000", .cena = "0.40"},
                  {.artykul = 10, .ilosc = "4", .kody = {"RCD-40-7781", "RCD-40-7782", "RCD-40-7783", "RCD-40-7784"}}};
    Zapisz(f1);
    Dokument f2{.id = kB + 14, .sygnatura = "PZ", .data = Czerwiec(21), .kontrahent = K(7), .handlowy = kB + 101};
    f2.magazyn = 2;
    f2.pozycje = {{.artykul = 11, .ilosc = "100"},
                  {.artykul = 12, .ilosc = "6", .nrSerii = "LED-2406-K", .kody = {"LED60-88120", "LED60-88121"}}};
    Zapisz(f2);
    Handlowy(kB + 101, fz, "z", K(7), f1.data, "FA/06/2024/3318", "Dostawa dla dwóch magazynów.", {f1.id, f2.id});

    // 10. The receipt of an RR invoice: firewood from a farmer.
    Dokument r{.id = kB + 15, .sygnatura = "PZ", .data = Czerwiec(14), .kontrahent = rolnik_, .handlowy = kB + 104};
    r.uwagi = "Skup od rolnika ryczałtowego.";
    r.pozycje = {{.artykul = 13, .ilosc = "12"}};
    Zapisz(r);
    Handlowy(kB + 104, fr, "z", rolnik_, r.data, "", "Skup drewna kominkowego.", {r.id});

    // 11. A receipt of 1,200 positions.
    Dokument d{.id = kB + 16, .sygnatura = "PZ", .data = Czerwiec(27), .kontrahent = K(3)};
    d.uwagi = "Dostawa zbiorcza drobnego osprzętu.";
    const std::pair<int, const char*> towary[] = {{7, "3.00"}, {8, "1.00"}, {9, "1.00"}, {1, "18.00"}, {4, "14.00"}};
    for (int i = 0; i < 1200; ++i)
      d.pozycje.push_back({.artykul = towary[i % 5].first, .ilosc = std::to_string(1 + (i * 7) % 40), .cena = towary[i % 5].second});
    Zapisz(d);
  }

  // Writes a warehouse document with its positions, copy codes and deliveries; its totals are its VAT
  // table's.
  void Zapisz(const Dokument& d) {
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "DATA_WAZNOSCI", "NR_SERII", "ID_POZ_ZAM",
              "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY", "CZB_MARZA", "CN_SPRZ_PZ", "CB_SPRZ_PZ"});
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "KOD_EGZEMPLARZA"});
    const bool przychod = d.sygnatura == "PZ" || d.sygnatura == "PZk" || d.sygnatura == "MP";
    const bool korekta = d.korygowany != 0;
    std::vector<VatPosition> vat;
    long long lp = 0;
    for (const Pozycja& p : d.pozycje) {
      const Artykul& a = Art(p.artykul);
      const std::string rodzaj = p.rodzaj ? p.rodzaj : przychod ? "P" : "R";
      const Decimal przelicznik = p.karton ? Decimal(4) : Decimal(1);
      const Decimal ilosc = D(p.ilosc);
      const Decimal cena = Zaokr((p.cena ? D(p.cena) : D(a.zakup)) * przelicznik);
      const Decimal f = Decimal(1) + (D(p.rabat) + D(p.rabat2) + D(p.rabat) * D(p.rabat2) / Decimal(100)).rounded(2) /
                                         Decimal(100);
      Decimal netto = Zaokr(Zaokr(cena * f) * (ilosc / przelicznik));
      const Zapisana* korygowana =
          p.korygowana ? &pozycje_[d.oryginal][static_cast<std::size_t>(p.korygowana - 1)] : nullptr;
      // A correction's values are its change: a position restating the corrected one its difference,
      // one of the other kind the goods moved back.
      if (korygowana) netto = rodzaj == korygowana->rodzaj ? netto - korygowana->netto : -netto;
      const Decimal brutto = Brutto(netto, a.vat);
      const long long pid = nastepnaPozycja_++;
      const Decimal sprzedaz = Zaokr(D(a.cena) * przelicznik);
      poz.add({pid, d.id, d.handlowy, a.id, ++lp, rodzaj, a.rodzaj, p.opis, p.karton ? "kart." : a.jednostka,
               przelicznik.toString(6), ilosc.toString(6), a.vat, Kwota(cena), Kwota(Brutto(cena, a.vat)), p.rabat,
               p.rabat2, Kwota(netto), Kwota(brutto), static_cast<long long>(d.dataVat ? d.dataVat : d.data),
               static_cast<long long>(p.waznosc), p.nrSerii, p.pozycjaZamowienia, korygowana ? korygowana->id : pid,
               korygowana ? korygowana->id : 0LL, korekta ? 1 : 0, "0.0000", przychod ? Kwota(sprzedaz) : Param("0.00"),
               przychod ? Kwota(Brutto(sprzedaz, a.vat)) : Param("0.00")});
      pozycje_[d.id].push_back({pid, ilosc, cena, netto, rodzaj});
      vat.push_back({a.vat, netto, brutto, {}, {}});
      for (const auto& kod : p.kody) kody.add({nastepnyKod_++, pid, kod});
      if (!p.dostawy.empty()) Dostawy(pid, a, p.dostawy);
    }
    const VatTable tabela = VatTableOf(vat, false, {});
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY",
             {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO", "ID_TYPU", "ID_KONTRAHENTA",
              "ID_PRACOWNIKA", "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA",
              "DATA_VAT", "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "TRYBREJESTRACJI",
              "DOK_KOREKTY", "RODZAJ_CEN", "ODEBRAL", "UWAGI", "KOD_KRESKOWY", "ID_DOK_CELNEGO"});
    // Goods into the warehouse: receipts, and the goods given back on an issue correction.
    const bool doMagazynu = d.sygnatura == "PZ" || d.sygnatura == "MP" || d.sygnatura == "WZk";
    dok.add({d.id, 1, d.magazyn, d.docelowy, typy_[d.sygnatura], d.kontrahent, 2, d.handlowy, d.korygowany,
             d.oryginal ? d.oryginal : d.id, "", d.data, d.dataVat ? d.dataVat : d.data, doMagazynu ? 1 : 0,
             doMagazynu ? 0 : 1, "Netto", Kwota(tabela.net), Kwota(tabela.gross), d.tryb, korekta ? 1 : 0, "", d.odebral,
             d.uwagi, d.kodKreskowy, d.celny});
  }

  // The receipt deliveries of an issue position, and its purchase value.
  void Dostawy(long long pozycja, const Artykul& a, const std::vector<Dostawa>& dostawy) {
    Rows hist(c_, "HIST_MAG_POM_POZ",
              {"ID_HIST_POZ", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU", "CENA_ZAKUPU_BRUTTO",
               "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO", "PRZELICZNIK", "KOD_VAT", "BRUTTO_NETTO", "NR_SERII",
               "DATA_WAZNOSCI"});
    Rows wartosc(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    Decimal netto, brutto;
    for (const Dostawa& d : dostawy) {
      const Zapisana& przyjecie = pozycje_[d.dokument][static_cast<std::size_t>(d.lp - 1)];
      // The purchase price of the delivery's base unit, its discount included.
      const Decimal cena = Zaokr(przyjecie.netto / przyjecie.ilosc);
      const Decimal ilosc = D(d.ilosc);
      const Decimal n = Zaokr(cena * ilosc), b = Brutto(n, a.vat);
      hist.add({nastepnaDostawa_++, pozycja, przyjecie.id, ilosc.toString(6), Kwota(cena), Kwota(Brutto(cena, a.vat)),
                Kwota(n), Kwota(b), "1.000000", a.vat, "Netto", "", 0});
      netto += n;
      brutto += b;
    }
    wartosc.add({pozycja, Kwota(netto), Kwota(brutto)});
  }

  // A trade document of warehouse documents: its totals are those of its VAT table; `numer` its own
  // number ('': numbered with the others), `podstawa` the supplier's number of it.
  void Handlowy(long long id, long long typ, const char* rodzaj, long long kontrahent, DayNumber data,
                const std::string& podstawa, const std::string& uwagi, const std::vector<long long>& magazynowe,
                const std::string& numer = {}, long long korygowany = 0) {
    std::vector<VatPosition> pozycje;
    for (long long m : magazynowe) {
      auto rs = c_.queryNative("select KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                               "ID_DOK_MAGAZYNOWEGO = ?",
                               {m});
      while (rs->next()) pozycje.push_back({rs->text(0), D(rs->text(1)), D(rs->text(2)), {}, {}});
    }
    const VatTable t = VatTableOf(pozycje, false, {});
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA", "TYP_PLATNIKA",
             "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "NUMER_PARAGONU", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
             "DATA_SPRZEDAZY", "DATA_OTRZYMANIA", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI",
             "DOK_HANDLOWY", "DOK_KOREKTY", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE",
             "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "ID_RACHUNKU_FIRMY"});
    dh.add({id, 1, 1, typ, kontrahent, kontrahent, "k", 2, 1, numer, podstawa, rodzaj, static_cast<long long>(data),
            static_cast<long long>(data), static_cast<long long>(data), static_cast<long long>(data + 14), "Września",
            "przelew 14 dni", PaymentSign(rodzaj), uwagi, 1, korygowany ? 1 : 0, "Netto", Kwota(t.net), Kwota(t.gross), Kwota(t.gross),
            korygowany, korygowany ? korygowany : id, 1});
  }

  void PolaDodatkowe(long long dokument, const std::string& pojazd, const std::string& kierowca) {
    Rows v(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    v.add({"Dokument_magazynowy", dokument, 1, pojazd});
    v.add({"Dokument_magazynowy", dokument, 2, kierowca});
  }

  // The documents' numbers, in the order of their dates, continuing each kind's series of the month;
  // a document with a number of its own (the customs document) keeps it.
  void Numeruj() {
    for (const auto& [tabela, klucz, data, typy] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO", "DATA", "TYP_DOKUMENTU_MAGAZYNOWEGO"},
             {"DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", "DATA_WYSTAWIENIA", "TYP_DOKUMENTU_HANDLOWEGO"}}) {
      std::vector<std::tuple<long long, long long, std::string>> dokumenty;
      auto rs = c_.queryNative("select x." + klucz + ", x." + data + ", (select y.SYGNATURA from " + typy +
                               " y where y.ID_TYPU = x.ID_TYPU) from " + tabela + " x where x." + klucz + " between " +
                               std::to_string(kB) + " and " + std::to_string(kB + 199) +
                               " and ifnull(x.NUMER, '') = '' order by x." + data + ", x." + klucz);
      while (rs->next()) dokumenty.emplace_back(std::stoll(rs->text(0)), std::stoll(rs->text(1)), rs->text(2));
      rs.reset();
      for (const auto& [id, dzien, rodzaj] : dokumenty)
        c_.execute("update " + tabela + " set NUMER = ? where " + klucz + " = ?",
                   {NextDocumentNumber(c_, tabela, rodzaj, static_cast<DayNumber>(dzien)), id});
    }
  }

  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    const Klucze wspolne = {{"Sortowanie", "wg porządku dodawania"}, {"DrukujUwagi", "1"},  {"DrukujPracownika", "1"},
                            {"PozycjeRozdzielajLinia", "1"},          {"Margines górny", "10"}, {"Margines boczny", "10"},
                            {"PolaDodatkowe", "1100000000"},          {"DrukujOpisWyceny", "1"}};
    auto dodaj = [&](double wariant, const Klucze& klucze) {
      for (auto [k, x] : wspolne) v.add({wariant, k, x});
      for (auto [k, x] : klucze) v.add({wariant, k, x});
    };
    // Every user prints reports 4 and 2 with their "Standardowy" (the catalogue's, of report 4),
    // whatever variant comes first by name.
    Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
           {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
    auto domyslny = [&](long long raport, double wariant) {
      for (long long uzytkownik : {1, 2, 3})
        u.add({uzytkownik, raport, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(wariant)});
    };
    auto rs = c_.query("select ID_WARIANTU from WARIANT where ID_RAPORTU = 4 and NAZWA = 'Standardowy'");
    if (rs->next()) {
      const double standard = std::stod(rs->text(0));
      rs.reset();
      dodaj(standard, {{"Wycena", "0"}});
      domyslny(4, standard);
    }
    rs.reset();
    domyslny(2, kWariantWZkStandardowy);
    const struct {
      double id;
      int raport;
      const char* nazwa;
      Klucze klucze;
    } warianty[] = {
        {kWariantPZWszystkieSekcje, 4, "Wszystkie sekcje",
         {{"Wycena", "0"}, {"Lokalizacja", "1"}, {"DrukujSpecZamKli", "3"}, {"DrukujSpecIlosci", "1"},
          {"DrukujIdKlienta", "1"}, {"DrukujKodyEgz", "1"}, {"DrukujGodzine", "1"}, {"DrukujNrSerii", "1"},
          {"DrukujDateWaznosci", "1"}, {"DrukujVat", "1"}, {"DrukujOpisPozycji", "1"}, {"DrukujStan", "1"},
          {"DrukujKodKreskowy", "1"}, {"DrukujDateVAT", "1"}, {"Logo", "1"}}},
        {kWariantPZBezCen, 4, "Bez cen", {{"Wycena", "3"}, {"DrukujNrSerii", "1"}, {"DrukujDateWaznosci", "1"}}},
        {kWariantPZCenyKartoteki, 4, "Ceny sprzedaży z kartoteki", {{"Wycena", "1"}, {"IdCeny", "1"}, {"DrukujVat", "1"}}},
        {kWariantPZCenySprzedazy, 4, "Ceny sprzedaży z dokumentu", {{"Wycena", "2"}}},
        {kWariantPZIdentyfikatorPodNazwa, 4, "Indeks i kod pod nazwą",
         {{"Wycena", "0"}, {"DrukujIndeks", "4"}, {"DrukujPKW_SWW", "4"}, {"DrukujNrSerii", "1"}}},
        {kWariantPZkStandardowy, 16, "Standardowy", {{"Wycena", "0"}, {"DrukujSpecIlosci", "1"}, {"DrukujVat", "1"}}},
        {kWariantPoKorektachStandardowy, 57, "Standardowy", {{"Wycena", "0"}, {"DrukujSpecIlosci", "1"}}},
        {kWariantWZkStandardowy, 2, "Standardowy", {{"Wycena", "0"}, {"WJakichCenach", "s"}}},
        {kWariantWZkDostawy, 2, "Ceny zakupu dostaw", {{"Wycena", "0"}, {"WJakichCenach", "z"}}},
        {kWariantMPStandardowy, 53, "Standardowy", {{"Wycena", "0"}, {"DrukujStan", "1"}}},
    };
    for (const auto& x : warianty) {
      w.add({x.id, x.raport, x.nazwa, 0});
      dodaj(x.id, x.klucze);
    }
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("magazyn: dokumenty przyjęcia pokazowe",
             [](kv::productdb::DemoContext& d) { kv::productdb::ReceiptDemo(d).run(); });
