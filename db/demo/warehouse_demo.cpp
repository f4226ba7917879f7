// The demo warehouse documents (db/demo/warehouse_demo.h lists them): issue documents of May 2024 that
// show what the issue document printout prints, with the articles, receipt, deliveries, orders, copy
// codes, extra fields, delivery place, invoices, advance invoices and service order they need, and the
// variants of report 3. Everything is written value by value with fixed ids (no random numbers); the
// contractors are those of the generated demo. Values follow the printout's arithmetic: a position's
// net value is its discounted price times its quantity in its own unit, its VAT that of the net.
#include "db/demo/warehouse_demo.h"

#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its literal ids are those WarehouseDemo derives from kA: 3800001 is kA + 1, the
// invoice 3800103 is kA + 103, the service order 3800201 is kA + 201. An id changed in Dokumenty
// or Serwis has to be changed here as well. Document 3800001 stands here five times, each time
// with another variant.
const std::vector<DemoWarehouseDocument>& DemoWarehouseDocuments() {
  static const std::vector<DemoWarehouseDocument> documents = {
      {3800001, "", 0, "WZ do faktury: trzy stawki VAT, rabaty, jednostka sprzedaży, wagi w g, kg i t"},
      {3800001, "", kWariantWszystkieSekcje,
       "ten sam WZ ze wszystkimi sekcjami: VAT, zamówienia, ilości, wagi, egzemplarze, partie, dostawa, kod"},
      {3800001, "", kWariantCenyZakupu, "ten sam WZ w cenach zakupu, z rozbiciem na dostawy i ich partiami"},
      {3800001, "", kWariantCenyKartoteki, "ten sam WZ w cenach sprzedaży z kartoteki"},
      {3800001, "", kWariantBezCen, "ten sam WZ bez cen"},
      {3800002, "", kWariantCenyZakupu, "WZ wyceniony w cenach zakupu"},
      {3800003, "", 0, "MW do magazynu w Krakowie, bez kontrahenta, w cenach zakupu", "Czy kontynuować=Tak"},
      {3800006, "", 0, "druga korekta WZ: lista korekt dokumentu korygowanego"},
      {3800103, "KT_FV_S", 0, "faktura z trzema dokumentami WZ"},
      {3800201, "VN_SerwisZlecenie", 0, "zlecenie serwisowe: jego jeszcze niezafakturowany WZ"},
      {3800012, "", 0, "WZ faktury zaliczkowej: odmowa wydruku", {}, true},
      {3800013, "", 0, "WZ faktury końcowej rozliczającej cztery faktury zaliczkowe"},
      {3800014, "", 0, "ilość 12345,678 przy przeliczniku 1"},
      {3800015, "", 0, "sprzedaż usług"},
      {3800016, "", 0, "WZ z 60 pozycjami na kilku stronach"},
  };
  return documents;
}

namespace {

using db::Param;

// Rounds to the grosz and passes the amount as text with two decimals, so 2.5 is written as 2.50.
Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
// Text that does not parse becomes zero without an error, so a typing mistake in the tables below
// shows up as a zero price or quantity and not as a failure.
Decimal D(std::string_view tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
Decimal Zaokr(const Decimal& d) { return d.rounded(2); }
// The rates for position values. They have to agree with DemoVatRate, which Handlowy uses through
// VatTableOf, or an invoice's totals would part from its positions.
Decimal Stawka(const std::string& kod) { return kod == "23" ? 23 : kod == "8" ? 8 : kod == "5" ? 5 : 0; }
DayNumber Maj(int dzien) { return DateToDay(2024, 5, dzien); }

// One row of the article catalogue. Weight, stock and reservation go to the database exactly as
// they stand here; prices are parsed with D first, because gross and catalogue prices are
// calculated from them.
struct Artykul {
  long long id;
  const char* nazwa;
  const char* nazwa2;
  const char* jednostka;
  const char* vat;
  // More than a label: for U, Zapisz writes no deliveries and no purchase value, and Artykuly
  // leaves the bar code empty.
  const char* rodzaj;  // T goods, U service
  const char* waga;
  const char* jedWagi;
  const char* lokalizacja;
  const char* cena;     // net sale price of the base unit
  const char* zakup;    // net purchase price of the base unit
  const char* stan;
  const char* zarezerwowano;
  const char* edytowana;
};

constexpr long long kA = 3800000;  // articles 3800001 ...
// The order matters: Art(n) takes row n - 1 and kKategorie runs in parallel, so row n must carry
// the id kA + n. A new article goes at the end together with its category; one inserted in the
// middle would shift the numbers that kPartie and the positions use.
const Artykul kArtykuly[] = {
    {kA + 1, "Przewód YDYp 3x1,5", "", "m", "23", "T", "0.120", "kg", "R01-P2", "2.95", "2.05", "1850", "120", "0"},
    {kA + 2, "Gniazdo podtynkowe pojedyncze", "z uziemieniem, białe", "szt.", "23", "T", "45", "g", "R03-P1", "8.40",
     "5.60", "640", "0", "0"},
    {kA + 3, "Słup energetyczny wirowany E-10,5", "", "szt.", "23", "T", "1.850", "t", "plac A", "1890.00", "1420.00",
     "14", "2", "0"},
    {kA + 4, "Żarówka LED E27 10 W ciepła", "", "szt.", "23", "T", "60", "g", "R05-P3", "7.90", "4.85", "900", "50", "0"},
    {kA + 5, "Montaż instalacji elektrycznej", "", "godz.", "8", "U", "0", "", "", "95.00", "0", "0", "0", "0"},
    {kA + 6, "Poradnik instalatora elektryka", "", "szt.", "5", "T", "0.850", "kg", "R09-P1", "64.00", "48.00", "35", "0",
     "0"},
    {kA + 7, "Rura elektroinstalacyjna RL 20", "", "m", "23", "T", "0.090", "kg", "R02-P4", "1.60", "1.02", "2400", "0",
     "0"},
    {kA + 8, "Wyłącznik nadprądowy B16 1P", "", "szt.", "23", "T", "110", "g", "R04-P2", "14.50", "9.80", "4.5", "2",
     "0"},
    {kA + 9, "Rozdzielnica natynkowa 24 moduły", "z szyną PE i N, IP40", "szt.", "23", "T", "2.400", "kg", "R07-P1",
     "189.00", "131.00", "22", "3", "1"},
    {kA + 10, "Taśma izolacyjna 19 mm czarna", "", "szt.", "23", "T", "25", "g", "R05-P1", "3.20", "1.90", "3.25", "1",
     "1"},
    {kA + 11, "Przewód miedziany DY 2,5 w zwojach", "", "m", "23", "T", "0.025", "kg", "R01-P5", "1.15", "0.78", "60000",
     "0", "0"},
    {kA + 12, "Przegląd i pomiary instalacji", "", "usł.", "23", "U", "0", "", "", "450.00", "0", "0", "0", "0"},
    {kA + 13, "Transport na budowę", "", "usł.", "23", "U", "0", "", "", "180.00", "0", "0", "0", "0"},
    {kA + 14, "Zaliczka na poczet dostawy", "", "usł.", "23", "U", "0", "", "", "0", "0", "0", "0", "0"},
};
// The articles' categories among those of the main demo's warehouse 1, in the order above.
const char* const kKategorie[] = {"Przewody i kable", "Osprzęt", "Osprzęt", "Oświetlenie", "Usługi", "Wydawnictwa", "Drobne",
                                  "Aparatura", "Aparatura", "Drobne", "Przewody i kable", "Usługi", "Usługi", "Usługi"};
// Catches a missing or surplus category, but not two entries in the wrong order.
static_assert(std::size(kKategorie) == std::size(kArtykuly));
// Sale units of their own: gniazda in packs of ten, rura in coils of fifty metres.
constexpr long long kJednostkaOpak = kA + 101, kJednostkaKrazek = kA + 102;

// Article numbers count from 1 and are not checked, so n has to lie between 1 and 14.
const Artykul& Art(int n) { return kArtykuly[n - 1]; }

// A delivery of the receipt an issue position was taken from: the receipt position, the quantity.
struct Dostawa {
  int partia;  // the receipt's position (1 ...), kPartie below
  // In the article's base unit, like the position's own quantity. The text is not owned: it is a
  // literal or, for a default delivery, the position's ilosc, which has to outlive it.
  const char* ilosc;
};

struct Partia {
  int artykul;
  const char* ilosc;
  const char* cena;       // purchase net price of the base unit
  const char* nrSerii;
  DayNumber waznosc;
};
// The order within one article counts too: a position without deliveries of its own takes the
// first row with its article, so article 1 comes from batch 1 at 2.05 and not from batch 2 at
// 2.10. An article of the kind T needs a row here, or its positions get no default delivery.
const Partia kPartie[] = {
    {1, "1000", "2.05", "P/2024/118", 0},
    {1, "1000", "2.10", "P/2024/131", 0},
    {10, "60", "1.90", "T19-2311", DateToDay(2026, 11, 30)},
    {10, "60", "1.95", "T19-2402", DateToDay(2027, 2, 28)},
    {8, "40", "9.80", "WB16-2404", 0},
    {2, "200", "5.60", "", 0},
    {3, "6", "1420.00", "SŁ-24-07", 0},
    {4, "300", "4.85", "", 0},
    {6, "20", "48.00", "", 0},
    {7, "1000", "1.02", "", 0},
    {9, "10", "131.00", "", 0},
    {11, "60000", "0.78", "", 0},
};

// A position as a document describes it; Zapisz works out its price, values and deliveries.
// Members left out keep defaults that suit an ordinary issue: the article's own price, no
// discount, the base unit, the kind R.
struct Pozycja {
  int artykul;
  // Stays in the base unit even for packs: 30 sockets with opakowanie set are three packs.
  std::string ilosc;        // in the base unit
  // Null takes the article's price. A price given here is for the position's unit, so with packs
  // it is that of the whole pack: 84.00 for ten pieces at 8.40.
  const char* cena = nullptr;  // net price of the position's unit ('': the article's, times the factor)
  // Discounts are percentages with a minus sign: -5 takes five percent off, while a positive value
  // would raise the price.
  const char* rabat = "0";
  const char* rabat2 = "0";
  std::string opis;
  // The quantities should add up to the position's, as 100 and 50 do for 150; nothing checks this.
  std::vector<Dostawa> dostawy;  // none: one delivery of the article's first receipt position
  long long pozycjaZamowienia = 0;
  std::vector<std::string> kody;  // item copy codes
  bool opakowanie = false;  // in packs (gniazda) or coils (rura): the position's unit is the sale unit
  // P marks goods given back: Zapisz makes the position's values negative, while ilosc is still
  // given as a positive number.
  const char* rodzajPozycji = "R";
  // Counted in the document named by oryginal, even when korygowany is an earlier correction; 0
  // means that nothing is corrected.
  long long korygowana = 0;     // the position a correction corrects (1-based in the corrected document)
};

// A warehouse document before it is written. Its totals are not kept here, since Zapisz adds them
// up from the positions.
struct Dokument {
  long long id;
  std::string sygnatura;  // WZ, WZk, MW, WZU
  DayNumber data;
  long long kontrahent = 0;
  // Zapisz copies this invoice id to each position and Handlowy finds the positions by it, so it
  // is set before the invoice itself exists.
  long long handlowy = 0;
  long long docelowy = 0;
  // Only written to RODZAJ_CEN. It changes no price, so a document valued at purchase prices has
  // to give them in its positions too.
  std::string rodzajCen;
  std::string uwagi, odebral, kodKreskowy;
  long long miejsceDostawy = 0;
  long long korygowany = 0, oryginal = 0;
  std::vector<Pozycja> pozycje;
};

// Writes the whole demo in one pass. The parts depend on one another: the receipt gives the
// position ids that the issue positions' deliveries refer to, the invoices add up issue positions
// already written, and the service order reads such positions back. The members carry what later
// parts need: the contractors found, the type ids, the next free ids and the ids of written
// positions. An object is meant for one run, since its counters are not set back.
class WarehouseDemo {
 public:
  explicit WarehouseDemo(DemoContext& d) : d_(d), c_(d.connection) {}

  void run() {
    // Ordered by id, so that K(n) gives the same contractor each time on the same data. Those with
    // another payer are left out, which fits DokumentHandlowy: it writes the contractor as its own
    // payer.
    auto rs = c_.query(
        "select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
        "SYM_KRAJU = 'PL' and CZY_FIRMA = 1 and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) firmy_.push_back(std::stoll(rs->text(0)));
    rs.reset();
    // K(4) reaches index 9, so ten contractors are the least that will do. The return comes before
    // the first write and leaves the database as it was.
    if (firmy_.size() < 10) return;  // a database without the demo's contractors
    c_.execute("update TYP_DOKUMENTU_MAGAZYNOWEGO set NUMER_TYPU = 1 where SYGNATURA in ('WZ', 'WZk', 'MW', 'PZ', "
               "'PZk', 'MP')");
    // Przyjecie and Zapisz take the type ids from this map by code. A document of a new kind needs
    // its code in this list, or typy_ would hand out 0 for it.
    for (auto* t : {"WZ", "WZk", "MW", "WZU", "PZ"}) typy_[t] = TypeId(t);
    Artykuly();
    // Has to come before Dokumenty, because it fills pozycjePartii_, which Zapisz reads for each
    // delivery.
    Przyjecie();
    Zamowienia();
    Dokumenty();
    // Reads the positions of documents kA + 10 and kA + 11, so both have to be written by then.
    Serwis();
    Warianty();
    // Comes after the parts that write documents, because one written later would keep its empty
    // number.
    Numeruj();
    // Every order position's order, for the printouts' order numbers.
    c_.execute("insert into TABELA_POWIAZAN_ZAMOWIEN (ID_ZAMOWIENIA, ID_POZYCJI_ZAMOWIENIA) select p.ID_ZAMOWIENIA, "
               "p.ID_POZYCJI_ZAMOWIENIA from POZYCJA_ZAMOWIENIA p where not exists (select 1 from "
               "TABELA_POWIAZAN_ZAMOWIEN t where t.ID_POZYCJI_ZAMOWIENIA = p.ID_POZYCJI_ZAMOWIENIA)");
  }

 private:
  DemoContext& d_;
  db::Connection& c_;
  std::vector<long long> firmy_;
  std::map<std::string, long long> typy_;
  // One counter for receipt, issue and advance positions, as all three go to
  // POZYCJA_DOKUMENTU_MAGAZYNOWEGO. The receipt comes first and takes kA + 1 to kA + 12.
  long long nastepnaPozycja_ = kA + 1;
  long long nastepnaDostawa_ = kA + 1;
  long long nastepnyKod_ = kA + 1;
  // Filled by Zapisz. A correction looks up here the position it corrects, so the original has to
  // be written first.
  std::map<long long, std::vector<long long>> pozycjeDokumentu_;  // warehouse document: its position ids
  // Runs parallel to kPartie: index 0 holds the position id of batch 1.
  std::vector<long long> pozycjePartii_;                          // the receipt's position of each batch

  // K(1) is the seventh contractor found and K(4) the tenth, the last one that the check in run
  // covers. A larger n needs a higher limit there.
  long long K(int n) const { return firmy_[static_cast<std::size_t>(5 + n)]; }  // past the demo invoices' ones

  long long TypeId(const std::string& sygnatura) {
    auto rs = c_.queryNative("select ID_TYPU from TYP_DOKUMENTU_MAGAZYNOWEGO where SYGNATURA = ?", {sygnatura});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }
  long long TypHandlowy(const std::string& sygnatura) {
    auto rs = c_.queryNative("select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = ?", {sygnatura});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }
  // The invoice stores the contractor's name as text of its own, read at the time of writing; a
  // contractor not found gives an empty name.
  std::string Nazwa(long long kontrahent) {
    auto rs = c_.queryNative("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {kontrahent});
    return rs->next() ? rs->text(0) : std::string();
  }

  // Searches only warehouse 1, the one the articles are written to. A category that is not there
  // gives 0, and the article is still written.
  long long Kategoria(const char* nazwa) {
    auto rs = c_.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = ?",
                             {std::string(nazwa)});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }

  // Writes each article with its base unit and three catalogue prices, then the two sale units.
  // The codes are formed from n, the article's number, and so differ between articles: number 1
  // gets WM-1001, H38107 and the PLU 38001.
  void Artykuly() {
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "NAZWA_ORYG", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
              "KOD_KRESKOWY", "PKWIU", "SWWKU", "KOD_CN", "PLU", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
              "ID_JEDNOSTKI_SPRZ", "ID_JEDNOSTKI_ZAK", "JED_WAGI", "WAGA", "LOKALIZACJA", "CENA_ZAKUPU_NETTO",
              "CENA_ZAKUPU_BRUTTO", "ID_CENY_DOM", "STAN", "ZAREZERWOWANO", "ILOSC_EDYTOWANA"});
    Rows jedn(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows ceny(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    for (const Artykul& a : kArtykuly) {
      const bool usluga = std::string(a.rodzaj) == "U";
      const long long n = a.id - kA;
      const Decimal stawka = Stawka(a.vat);
      // The sale unit is the base unit, whose id equals the article's, except for the sockets and
      // the conduit. Their units are the two rows added after the loop.
      const long long sprzedaz = a.id == kA + 2 ? kJednostkaOpak : a.id == kA + 7 ? kJednostkaKrazek : a.id;
      // NAZWA_ORYG joins both names, with a space only if there is a second one. The gross
      // purchase price is rounded from the net one: 2.05 at 23 % is 2.5215, written as 2.52.
      art.add({a.id, 1, Kategoria(kKategorie[n - 1]), a.nazwa, a.nazwa2, std::string(a.nazwa) + (*a.nazwa2 ? " " : "") + a.nazwa2,
               "WM-" + std::to_string(1000 + n), "H38" + std::to_string(100 + n * 7),
               usluga ? std::string() : Ean13(590380000000LL + n), usluga ? "43.21.10.0" : "27.32.13.0",
               usluga ? "" : "3613-" + std::to_string(n), usluga ? "" : "8544 49 93", 38000 + n,
               usluga ? "Usługa" : "Towar", a.vat, a.vat, a.id, sprzedaz, a.id, a.jedWagi, a.waga, a.lokalizacja, a.zakup,
               Kwota(Zaokr(D(a.zakup) * (Decimal(100) + stawka) / Decimal(100))), 1, a.stan, a.zarezerwowano,
               a.edytowana});
      jedn.add({a.id, 0, a.jednostka, "1.000000"});
      // The catalogue prices: retail (1) at the article's price, the others lower.
      for (auto [cena, udzial] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "0.9"}, {3, "0.85"}}) {
        // Rounded before the gross is taken from it, so the gross belongs to the net price that is
        // stored: 2.95 * 0.9 = 2.655 becomes 2.66, and 2.66 * 1.23 = 3.2718 becomes 3.27.
        const Decimal netto = Zaokr(D(a.cena) * D(udzial));
        ceny.add({a.id, cena, Kwota(netto), Kwota(Zaokr(netto * (Decimal(100) + stawka) / Decimal(100))), "PLN",
                  "1.00000000"});
      }
    }
    // The factors 10 and 50 stand again in Zapisz and must be the same there, or a position's
    // factor would contradict its unit.
    jedn.add({kJednostkaOpak, kA + 2, "opak.", "10.000000"});
    jedn.add({kJednostkaKrazek, kA + 7, "krążek", "50.000000"});
  }

  // The receipt the goods came from: one position per delivery batch, with their batch numbers and
  // expiry dates.
  void Przyjecie() {
    // Lies above the issue documents kA + 1 to kA + 16, which share the table, and within the
    // range that Numeruj gives numbers to.
    const long long id = kA + 20;
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY",
             {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "NUMER",
              "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "ID_DOK_ORYGINALNEGO", "RODZAJ_CEN", "UWAGI"});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI", "RODZAJ_ARTYKULU",
              "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "WARTOSC_NETTO",
              "WARTOSC_BRUTTO", "DATA_VAT", "DATA_WAZNOSCI", "NR_SERII", "ID_POZ_ORYGINALNEJ"});
    Decimal netto, brutto;
    long long lp = 0;
    for (const Partia& p : kPartie) {
      const Artykul& a = Art(p.artykul);
      // The gross value comes from the net value and not from the gross unit price: 1000 m at 2.05
      // are 2050.00 net and 2521.50 gross, while 1000 times the rounded 2.52 would be 2520.00.
      const Decimal n = Zaokr(D(p.cena) * D(p.ilosc));
      const Decimal b = n + Zaokr(n * Stawka(a.vat) / Decimal(100));
      const long long pid = nastepnaPozycja_++;
      poz.add({pid, id, a.id, ++lp, "P", a.rodzaj, a.jednostka, "1.000000", D(p.ilosc).toString(6), a.vat, p.cena,
               Kwota(Zaokr(D(p.cena) * (Decimal(100) + Stawka(a.vat)) / Decimal(100))), Kwota(n), Kwota(b), Maj(2),
               static_cast<long long>(p.waznosc), p.nrSerii, pid});
      pozycjePartii_.push_back(pid);
      netto += n;
      brutto += b;
    }
    // Written after the positions because its totals are known only now. The receipt corrects
    // nothing, so it names itself as the original.
    dok.add({id, 1, 1, typy_["PZ"], K(4), 2, "", Maj(2), Maj(2), 1,
             0, "Netto", Kwota(netto), Kwota(brutto), id, "Z", "Dostawa do magazynu głównego."});
  }

  // Two orders of the contractor of document 1, with one position each. The position ids kA + 1
  // and kA + 2 are the ones document 1 gives in pozycjaZamowienia, and the quantities match its
  // first two positions: 150 m, and three packs for 30 pieces.
  void Zamowienia() {
    Rows z(c_, "ZAMOWIENIE", {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP",
                              "NUMER", "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI"});
    Rows p(c_, "POZYCJA_ZAMOWIENIA", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "JEDNOSTKA",
                                      "ZAMOWIONO", "ZREALIZOWANO", "CENA_NETTO", "KOD_VAT"});
    z.add({kA + 1, 1, 1, K(1), 2, 1, NextDocumentNumber(c_, "ZAMOWIENIE", "ZO", Maj(20)), "ZAK/2024/0457", Maj(20),
           Maj(27)});
    z.add({kA + 2, 1, 1, K(1), 2, 1, NextDocumentNumber(c_, "ZAMOWIENIE", "ZO", Maj(21)), "ZAK/2024/0461", Maj(21),
           Maj(27)});
    p.add({kA + 1, kA + 1, kA + 1, 1, "m", "150", "150", "2.95", "23"});
    p.add({kA + 2, kA + 2, kA + 2, 1, "opak.", "3", "3", "84.00", "23"});
  }

  // The issue documents, their trade documents, deliveries and copy codes.
  void Dokumenty() {
    // Each invoiced group below keeps one order: Nowy, the positions, Zapisz, then Handlowy, which
    // adds up what Zapisz has written. If the type FV is missing, fv is 0 and the invoices are
    // written with that.
    const long long fv = TypHandlowy("FV");
    // 1. Three VAT rates, discounts, a sale unit, weights in g, kg and t, batches, copy codes,
    // locations, a description, order numbers, extra fields, a delivery place and a bar code.
    Dokument a = Nowy(kA + 1, "WZ", Maj(27), K(1), kA + 101);
    a.uwagi = "Towar wydano na budowę hali magazynowej; dostawa transportem własnym.";
    a.odebral = "Paweł Nowicki";
    a.kodKreskowy = "590380000001";
    // The row with this id is written by MiejsceDostawy below.
    a.miejsceDostawy = kA + 1;
    // Explicit deliveries split a position over two batches: the cable comes from two purchase
    // prices, the tape from batches with different expiry dates. The breaker has one copy code for
    // each of its six pieces.
    a.pozycje = {
        {.artykul = 1, .ilosc = "150", .rabat = "-5", .opis = "Dostawa na budowę hali przy ul. Logistycznej 7",
         .dostawy = {{1, "100"}, {2, "50"}}, .pozycjaZamowienia = kA + 1},
        {.artykul = 2, .ilosc = "30", .cena = "84.00", .rabat = "-10", .rabat2 = "-5", .pozycjaZamowienia = kA + 2,
         .opakowanie = true},
        {.artykul = 3, .ilosc = "2"},
        {.artykul = 4, .ilosc = "40"},
        {.artykul = 5, .ilosc = "12"},
        {.artykul = 6, .ilosc = "2"},
        {.artykul = 8, .ilosc = "6",
         .kody = {"SN-B16-240121", "SN-B16-240122", "SN-B16-240123", "SN-B16-240124", "SN-B16-240125", "SN-B16-240126"}},
        {.artykul = 10, .ilosc = "20", .dostawy = {{3, "12"}, {4, "8"}}},
    };
    Zapisz(a);
    // Adds up the positions stored under this invoice id. The net sums are 4882.46 at 23 %,
    // 1140.00 at 8 % and 128.00 at 5 %, which makes 6150.46 net and 7371.03 gross.
    Handlowy(kA + 101, fv, K(1), a.data, 0, 0, 0, "Faktura do wydania towaru na budowę.", {a.id});
    MiejsceDostawy(K(1));
    PolaDodatkowe(a.id, "PO 4521K", "Tomasz Wiśniewski");

    // 2. Valued at purchase prices: an issue of materials to the company's own site.
    Dokument z = Nowy(kA + 2, "WZ", Maj(28), K(2));
    // The mark alone chooses no prices, so the positions give them: 2.05 and 131.00 are those of
    // batches 1 and 11, from which the default deliveries are taken. The document's net value thus
    // equals its purchase value, 426.00.
    z.rodzajCen = "Z";
    z.uwagi = "Wydanie materiałów na budowę w cenach zakupu.";
    z.pozycje = {{.artykul = 1, .ilosc = "80", .cena = "2.05"}, {.artykul = 9, .ilosc = "2", .cena = "131.00"}};
    Zapisz(z);

    // 3. An MW transfer to the Kraków warehouse, without a contractor.
    Dokument m = Nowy(kA + 3, "MW", Maj(24), 0);
    m.docelowy = 2;
    m.rodzajCen = "Z";
    m.uwagi = "Uzupełnienie stanu oddziału w Krakowie.";
    m.pozycje = {{.artykul = 7, .ilosc = "200", .cena = "1.02"}, {.artykul = 4, .ilosc = "50", .cena = "4.85"}};
    Zapisz(m);

    // 4. A WZ and its two corrections: the goods taken back are positions of the kind "P".
    Dokument o = Nowy(kA + 4, "WZ", Maj(10), K(3));
    o.pozycje = {{.artykul = 1, .ilosc = "200"}, {.artykul = 8, .ilosc = "10"}, {.artykul = 4, .ilosc = "30"}};
    Zapisz(o);
    Dokument k1 = Nowy(kA + 5, "WZk", Maj(15), K(3));
    k1.korygowany = o.id;
    k1.oryginal = o.id;
    k1.uwagi = "Zwrot wadliwych wyłączników.";
    // The second position of kA + 4 is the ten breakers. Two of them come back at 14.50, so this
    // document's net value is -29.00.
    k1.pozycje = {{.artykul = 8, .ilosc = "2", .rodzajPozycji = "P", .korygowana = 2}};
    Zapisz(k1);
    Dokument k2 = Nowy(kA + 6, "WZk", Maj(22), K(3));
    // The second correction follows the first in the chain but still names kA + 4 as the original.
    // Its korygowana = 1 is looked up there and so finds the cable, not the breakers of the first
    // correction.
    k2.korygowany = k1.id;
    k2.oryginal = o.id;
    k2.uwagi = "Zwrot niewykorzystanego przewodu.";
    k2.pozycje = {{.artykul = 1, .ilosc = "20", .rodzajPozycji = "P", .korygowana = 1}};
    Zapisz(k2);

    // 5. One invoice, three issue documents.
    Dokument t1 = Nowy(kA + 7, "WZ", Maj(20), K(1), kA + 103), t2 = Nowy(kA + 8, "WZ", Maj(20), K(1), kA + 103),
             t3 = Nowy(kA + 9, "WZ", Maj(20), K(1), kA + 103);
    t1.pozycje = {{.artykul = 7, .ilosc = "100"}, {.artykul = 10, .ilosc = "5", .dostawy = {{3, "5"}}},
                  {.artykul = 8, .ilosc = "4", .kody = {"SN-B16-240201", "SN-B16-240202", "SN-B16-240203", "SN-B16-240204"}}};
    t2.pozycje = {{.artykul = 3, .ilosc = "1"}, {.artykul = 11, .ilosc = "250"}};
    t3.pozycje = {{.artykul = 2, .ilosc = "20"}, {.artykul = 4, .ilosc = "10"}, {.artykul = 6, .ilosc = "1"},
                  {.artykul = 9, .ilosc = "1", .kody = {"RN24-0098"}}};
    t3.uwagi = "Pozostała część zamówienia.";
    // All three have to be written before the single Handlowy call, which sums their positions
    // into one VAT table.
    for (Dokument* t : {&t1, &t2, &t3}) Zapisz(*t);
    Handlowy(kA + 103, fv, K(1), Maj(20), 0, 0, 0, "Towar wydano z trzech stanowisk magazynu.", {t1.id, t2.id, t3.id});

    // 6. The two issue documents of a service order: one invoiced, one not yet (Serwis below).
    Dokument s1 = Nowy(kA + 10, "WZ", Maj(14), K(2), kA + 104);
    s1.pozycje = {{.artykul = 8, .ilosc = "2"}, {.artykul = 5, .ilosc = "3"}};
    Zapisz(s1);
    Handlowy(kA + 104, fv, K(2), Maj(14), 0, 0, 0, "Naprawa rozdzielnicy - etap pierwszy.", {s1.id});
    // Has no invoice id, unlike kA + 10. Serwis relies on this split and names an invoice for the
    // first document only.
    Dokument s2 = Nowy(kA + 11, "WZ", Maj(23), K(2));
    s2.uwagi = "Materiały do naprawy rozdzielnicy.";
    s2.pozycje = {{.artykul = 9, .ilosc = "1"}, {.artykul = 1, .ilosc = "25"}};
    Zapisz(s2);

    // 7. The issue document of an advance invoice (which has none to print).
    Dokument z1 = Nowy(kA + 12, "WZ", Maj(16), K(3), kA + 106);
    z1.pozycje = {{.artykul = 9, .ilosc = "2"}};
    Zapisz(z1);
    // This advance invoice is a chain of its own, so it is both the first and the last document of
    // it.
    Handlowy(kA + 106, fv, K(3), Maj(16), 3, kA + 106, kA + 106, "Zaliczka na rozdzielnice.", {z1.id});

    // 8. The final invoice of four advance invoices: its issue document lists them.
    const char* zaliczki[] = {"1000.00", "1500.00", "2000.00", "500.00"};
    // Writes kA + 107 to kA + 110, a week apart on 3, 10, 17 and 24 May. They name kA + 107 as the
    // first of the chain and kA + 111 as the last, although that invoice is written only below.
    for (int i = 0; i < 4; ++i) Zaliczka(kA + 107 + i, fv, K(4), Maj(3 + 7 * i), D(zaliczki[i]), kA + 107, kA + 111);
    Dokument kf = Nowy(kA + 13, "WZ", Maj(29), K(4), kA + 111);
    kf.pozycje = {{.artykul = 3, .ilosc = "1"}, {.artykul = 1, .ilosc = "300"}, {.artykul = 9, .ilosc = "1"}};
    Zapisz(kf);
    Handlowy(kA + 111, fv, K(4), Maj(29), 0, kA + 107, kA + 111, "Rozliczenie czterech zaliczek.", {kf.id});

    // 9. Long quantities: two rows of nine characters, then a short one.
    Dokument q = Nowy(kA + 14, "WZ", Maj(28), K(2));
    // Three decimals in the quantity still end in a value of two: 12345.678 m at 1.15 are
    // 14197.5297, written as 14197.53.
    q.pozycje = {{.artykul = 11, .ilosc = "12345.678"}, {.artykul = 11, .ilosc = "23456.789"}, {.artykul = 10, .ilosc = "25"}};
    Zapisz(q);

    // 10. A sale of services.
    Dokument u = Nowy(kA + 15, "WZU", Maj(29), K(3));
    u.uwagi = "Prace wykonane w obiekcie klienta.";
    // These are services throughout, so Zapisz writes no deliveries and no purchase values for
    // this document.
    u.pozycje = {{.artykul = 12, .ilosc = "1"}, {.artykul = 13, .ilosc = "1"}, {.artykul = 5, .ilosc = "6"}};
    Zapisz(u);

    // 11. Sixty positions over several pages.
    Dokument s = Nowy(kA + 16, "WZ", Maj(31), K(1));
    s.uwagi = "Wyposażenie hali magazynowej - dostawa zbiorcza.";
    const int towary[] = {1, 2, 4, 6, 7, 8, 9, 10, 11, 5, 13};
    // The quantities are calculated and thus the same on every run: i = 0 gives 1 + 0 + 10 = 11, i
    // = 1 gives 8, i = 3 gives 1 + 9 + 10 = 20. Every fourth position has no discount, the others
    // 3 %.
    for (int i = 0; i < 60; ++i)
      s.pozycje.push_back({.artykul = towary[i % 11], .ilosc = std::to_string(1 + (i * 7) % 12 + (i % 3 == 0 ? 10 : 0)),
                           .rabat = i % 4 == 3 ? "0" : "-3"});
    Zapisz(s);
  }

  // Only fills in the members that identify a document. Nothing reaches the database before
  // Zapisz, so the caller can still set the rest.
  static Dokument Nowy(long long id, std::string sygnatura, DayNumber data, long long kontrahent,
                       long long handlowy = 0) {
    Dokument d;
    d.id = id;
    d.sygnatura = std::move(sygnatura);
    d.data = data;
    d.kontrahent = kontrahent;
    d.handlowy = handlowy;
    return d;
  }

  // Writes a warehouse document with its positions, their deliveries and copy codes.
  void Zapisz(const Dokument& d) {
    // Goes through the positions once, writing each with its copy codes and deliveries, and writes
    // the document itself last, when its totals are known.
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY",
             {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO", "ID_TYPU", "ID_KONTRAHENTA",
              "ID_PRACOWNIKA", "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA",
              "DATA_VAT", "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DOK_KOREKTY",
              "RODZAJ_CEN", "ODEBRAL", "UWAGI", "KOD_KRESKOWY", "ID_MIEJSCA_DOSTAWY"});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "ID_POZ_ZAM", "ID_POZ_ORYGINALNEJ",
              "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY", "CZB_MARZA"});
    Rows hist(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    Rows dost(c_, "HIST_MAG_POM_POZ",
              {"ID_HIST_POZ", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU", "CENA_ZAKUPU_BRUTTO",
               "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO", "PRZELICZNIK", "KOD_VAT", "BRUTTO_NETTO", "NR_SERII",
               "DATA_WAZNOSCI"});
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "KOD_EGZEMPLARZA"});
    const bool korekta = d.sygnatura == "WZk";
    Decimal netto, brutto;
    long long lp = 0;
    for (const Pozycja& p : d.pozycje) {
      const Artykul& a = Art(p.artykul);
      const Decimal stawka = Stawka(a.vat);
      // Only the sockets and the conduit have packs. Another article with opakowanie set would be
      // given the conduit's factor and unit.
      const Decimal przelicznik = p.opakowanie ? Decimal(p.artykul == 2 ? 10 : 50) : Decimal(1);
      const Decimal ilosc = D(p.ilosc);
      const Decimal cena = p.cena ? D(p.cena) : Zaokr(D(a.cena) * przelicznik);
      // The two discounts apply one after the other: -10 and -5 give -15 + 0.5 = -14.5 percent, so
      // f is 0.855. With a single discount the product is zero and only the sum counts.
      const Decimal f = Decimal(1) + (D(p.rabat) + D(p.rabat2) + D(p.rabat) * D(p.rabat2) / Decimal(100)).rounded(2) /
                                         Decimal(100);
      const Decimal znak = std::string(p.rodzajPozycji) == "P" ? Decimal(-1) : Decimal(1);
      // Rounds twice, first the discounted unit price and then the value. A pack at 84.00 * 0.855
      // = 71.82, times 30 / 10 packs, makes 215.46. For the cable 2.95 * 0.95 = 2.8025 becomes
      // 2.80 first, so 150 m are 420.00 and not 420.38.
      const Decimal n = znak * Zaokr(Zaokr(cena * f) * (ilosc / przelicznik));
      // The VAT takes the sign of n, so the two returned breakers give -29.00 and -6.67, together
      // -35.67.
      const Decimal b = n + Zaokr(n * stawka / Decimal(100));
      const long long pid = nastepnaPozycja_++;
      // The original has to be written already, and the number has to lie within its positions,
      // since neither is checked.
      const long long korygowana =
          p.korygowana ? pozycjeDokumentu_[d.oryginal][static_cast<std::size_t>(p.korygowana - 1)] : 0;
      // The quantity is written in the base unit and without a sign, beside the factor of the
      // position's unit; only the values carry the sign. A position that corrects nothing is
      // entered as its own original.
      poz.add({pid, d.id, d.handlowy, a.id, ++lp, p.rodzajPozycji, a.rodzaj, p.opis,
               p.opakowanie ? (p.artykul == 2 ? "opak." : "krążek") : a.jednostka, przelicznik.toString(6),
               ilosc.toString(6), a.vat, Kwota(cena), Kwota(Zaokr(cena * (Decimal(100) + stawka) / Decimal(100))), p.rabat,
               p.rabat2, Kwota(n), Kwota(b), static_cast<long long>(d.data), p.pozycjaZamowienia, korygowana ? korygowana : pid,
               korygowana, korekta ? 1 : 0, "0.0000"});
      pozycjeDokumentu_[d.id].push_back(pid);
      // Services count towards the totals too, so this has to stand before the jump that skips
      // their deliveries.
      netto += n;
      brutto += b;
      for (const auto& kod : p.kody) kody.add({nastepnyKod_++, pid, kod});
      if (std::string(a.rodzaj) == "U") continue;  // services leave no stock to be taken from receipts
      // The receipt deliveries the goods came from, and their purchase value.
      std::vector<Dostawa> dostawy = p.dostawy;
      // Takes the whole quantity from the first batch with this article. If there is none, the
      // list stays empty and no delivery is written.
      if (dostawy.empty())
        for (std::size_t i = 0; i < std::size(kPartie); ++i)
          if (kPartie[i].artykul == p.artykul) {
            // Batches are numbered from 1, hence the + 1. The pointer borrows the text of p.ilosc,
            // which lives in the document for the whole call.
            dostawy.push_back({static_cast<int>(i) + 1, p.ilosc.c_str()});
            break;
          }
      Decimal zakupNetto, zakupBrutto;
      for (const Dostawa& dv : dostawy) {
        const Partia& pr = kPartie[dv.partia - 1];
        const Decimal iloscDostawy = znak * D(dv.ilosc);  // goods given back: against the same delivery
        const Decimal zn = znak * Zaokr(D(pr.cena) * iloscDostawy);
        const Decimal zb = zn + Zaokr(zn * stawka / Decimal(100));
        // The delivery refers to the receipt position by its database id, and price, batch number
        // and expiry date come from the batch, not from the article.
        dost.add({nastepnaDostawa_++, pid, pozycjePartii_[static_cast<std::size_t>(dv.partia - 1)], iloscDostawy.toString(6),
                  pr.cena, Kwota(Zaokr(D(pr.cena) * (Decimal(100) + stawka) / Decimal(100))), Kwota(zn), Kwota(zb),
                  "1.000000", a.vat, "Netto", pr.nrSerii, static_cast<long long>(pr.waznosc)});
        zakupNetto += zn;
        zakupBrutto += zb;
      }
      // One row for each goods position, with the sum of its deliveries: 205.00 and 105.00 for the
      // cable of document 1, so 310.00 net.
      hist.add({pid, Kwota(zakupNetto), Kwota(zakupBrutto)});
    }
    // Corrections count as issues as well: WZk gets ROZCHOD 1, and the goods given back appear as
    // negative values.
    const bool rozchod = d.sygnatura != "PZ";
    // A document without an original names itself, as its positions do. The number stays empty
    // until Numeruj.
    dok.add({d.id, 1, 1, d.docelowy, typy_[d.sygnatura], d.kontrahent, 2, d.handlowy, d.korygowany,
             d.oryginal ? d.oryginal : d.id, "", d.data,
             d.data, rozchod ? 0 : 1, rozchod ? 1 : 0, "Netto", Kwota(netto), Kwota(brutto), korekta ? 1 : 0, d.rodzajCen,
             d.odebral, d.uwagi, d.kodKreskowy, d.miejsceDostawy});
  }

  // The documents' numbers, in the order of their dates, continuing each kind's series of the month.
  void Numeruj() {
    // The two tables differ in their column names and in where the series code comes from: a
    // lookup by ID_TYPU for warehouse documents, the fixed FV for invoices. These texts become
    // part of the SQL, so rodzaj has to use the alias x of the query below.
    struct Numerowany {
      std::string tabela, klucz, data, rodzaj;
    };
    for (const Numerowany& t : {Numerowany{"DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO", "DATA",
                                           "(select SYGNATURA from TYP_DOKUMENTU_MAGAZYNOWEGO y where y.ID_TYPU = x.ID_TYPU)"},
                                Numerowany{"DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", "DATA_WYSTAWIENIA", "'FV'"}}) {
      std::vector<std::tuple<long long, long long, std::string>> dokumenty;
      // The range covers the receipt, the issue documents and the invoices; the service order kA +
      // 201 lies outside it and gets its number in Serwis. Within one day the id decides, as for
      // the three issue documents of 20 May.
      auto rs = c_.queryNative("select x." + t.klucz + ", x." + t.data + ", " + t.rodzaj + " from " + t.tabela + " x where x." +
                               t.klucz + " between " + std::to_string(kA) + " and " + std::to_string(kA + 199) +
                               " order by x." + t.data + ", x." + t.klucz);
      while (rs->next()) dokumenty.emplace_back(std::stoll(rs->text(0)), std::stoll(rs->text(1)), rs->text(2));
      rs.reset();
      // One document at a time: each number is stored before the next is asked for, so that the
      // series can move on.
      for (const auto& [id, data, rodzaj] : dokumenty)
        c_.execute("update " + t.tabela + " set NUMER = ? where " + t.klucz + " = ?",
                   {NextDocumentNumber(c_, t.tabela, rodzaj, static_cast<DayNumber>(data)), id});
    }
  }

  // A sales invoice of issue documents: its totals are those of its VAT table, each rate from the
  // sums of its positions (the positions keep their own values).
  void Handlowy(long long id, long long typ, long long kontrahent, DayNumber data, int tryb, long long lancuch,
                long long ostatnia, const std::string& uwagi, const std::vector<long long>& wydania) {
    // Reads the positions back by both ids, the issue document's and the invoice's. Zapisz must
    // have been given this same invoice id, otherwise no position is found and the VAT table has
    // no lines.
    std::vector<VatPosition> pozycje;
    for (long long w : wydania) {
      auto rs = c_.queryNative("select KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                               "where ID_DOK_MAGAZYNOWEGO = ? and ID_DOK_HANDLOWEGO = ?",
                               {w, id});
      while (rs->next()) pozycje.push_back({rs->text(0), D(rs->text(1).c_str()), D(rs->text(2).c_str()), {}, {}});
    }
    const VatTable tabela = VatTableOf(pozycje, false, {});
    DokumentHandlowy(id, typ, kontrahent, data, tryb, lancuch, ostatnia, uwagi, false, tabela.net, tabela.gross);
  }

  // An advance invoice of the chain `lancuch`: one position of the advance received (gross
  // `brutto`), priced gross, so that its VAT table keeps the gross paid.
  void Zaliczka(long long id, long long typ, long long kontrahent, DayNumber data, const Decimal& brutto, long long lancuch,
                long long ostatnia) {
    const Artykul& a = Art(14);
    // Works from the gross down: 1000.00 * 23 / 123 gives VAT 186.99, and the net takes the rest,
    // 813.01. The 23 and 123 are tied to the VAT code of article 14 and have to change with it.
    // VatTableOf applies the same rule to gross prices, so position and invoice agree.
    const Decimal vat = Zaokr(brutto * Decimal(23) / Decimal(123));
    const Decimal netto = brutto - vat;
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "TRYBREJESTRACJI"});
    const long long pid = nastepnaPozycja_++;
    // No warehouse document stands behind an advance, hence the 0; the position belongs to its
    // invoice through ID_DOK_HANDLOWEGO alone.
    poz.add({pid, 0, id, a.id, 1, "R", a.rodzaj, a.jednostka, "1.000000", "1.000000", a.vat, Kwota(netto), Kwota(brutto),
             Kwota(netto), Kwota(brutto), static_cast<long long>(data), 3});
    const VatTable tabela = VatTableOf({{a.vat, netto, brutto, {}, {}}}, true, {});
    DokumentHandlowy(id, typ, kontrahent, data, 3, lancuch, ostatnia, "Zaliczka na poczet dostawy słupów.", true,
                     tabela.net, tabela.gross);
  }

  // The common end of Handlowy and Zaliczka: writes the invoice from totals already worked out and
  // calculates none itself. lancuch and ostatnia are 0 outside an advance chain, and wgBrutto has
  // to match the way the totals were computed.
  void DokumentHandlowy(long long id, long long typ, long long kontrahent, DayNumber data, int tryb, long long lancuch,
                        long long ostatnia, const std::string& uwagi, bool wgBrutto, const Decimal& netto,
                        const Decimal& brutto) {
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA", "TYP_PLATNIKA",
             "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
             "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI", "TRYBREJESTRACJI",
             "DOK_HANDLOWY", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE",
             "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG", "ID_FZAL_OST", "ID_RACHUNKU_FIRMY"});
    // Payment falls due 14 days after the issue, so on 10 June for the invoice of 27 May.
    dh.add({id, 1, 1, typ, kontrahent, kontrahent, "k", 2, 1, "",
            Nazwa(kontrahent), "s", static_cast<long long>(data), static_cast<long long>(data),
            static_cast<long long>(data + 14), "Września", "przelew 14 dni", PaymentSign("s"), uwagi, tryb, 1,
            wgBrutto ? "Brutto" : "Netto", Kwota(netto),
            Kwota(brutto), Kwota(brutto), id, lancuch, ostatnia, 1});
  }

  // Writes one place under the fixed id kA + 1, so it can be called only for the contractor of
  // document 1, which refers to that id.
  void MiejsceDostawy(long long kontrahent) {
    Rows m(c_, "MIEJSCE_DOSTAWY",
           {"ID_MIEJSCA_DOSTAWY", "ID_KONTRAHENTA", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "SYM_KRAJU"});
    m.add({kA + 1, kontrahent, "Budowa hali magazynowej", "62-300", "Września", "ul. Logistyczna 7", "PL"});
  }

  // A value is tied to its document by table name and id, and POZYCJA tells the fields apart: 1
  // for the vehicle, 2 for the driver.
  void PolaDodatkowe(long long dokument, const std::string& pojazd, const std::string& kierowca) {
    Rows v(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    v.add({"Dokument_magazynowy", dokument, 1, pojazd});
    v.add({"Dokument_magazynowy", dokument, 2, kierowca});
  }

  // The service order of documents 6: its cost estimate names both issue documents, the first invoiced.
  void Serwis() {
    // Above the range of Numeruj, so the order takes its number right here.
    const long long id = kA + 201;
    Rows z(c_, "SERWIS_ZLECENIE", {"ID_SERWIS_ZLECENIE", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_UZYTKOWNIKA",
                                   "NUMER", "DATA_ZLECENIA", "DATA_PRZYJECIA", "OPIS_USTERKI"});
    z.add({id, 1, 1, K(2), 1, NextDocumentNumber(c_, "SERWIS_ZLECENIE", "ZS", Maj(13)), Maj(13), Maj(13),
           "Przegrzewanie się rozdzielnicy głównej."});
    Rows k(c_, "SERWIS_POZYCJA_KOSZTORYSU",
           {"ID_POZYCJI_KOSZTORYSU", "ID_SERWIS_ZLECENIE", "ID_ARTYKULU", "JEDNOSTKA", "ILOSC", "CENA_NETTO", "KOD_VAT",
            "ID_DOK_MAGAZYNOWEGO", "ID_POZ_DOK_MAG", "ID_DOK_HANDLOWEGO", "FAKTUROWANA"});
    // The estimate's positions start from the order's own id and run on over both documents:
    // 3800201 and 3800202 for the first, 3800203 and 3800204 for the second.
    long long n = id;
    for (long long wz : {kA + 10, kA + 11}) {
      // Has to agree with Dokumenty, where kA + 10 was written under invoice kA + 104 and kA + 11
      // under none.
      const bool faktura = wz == kA + 10;
      auto rs = c_.queryNative("select p.ID_POZ_DOK_MAG, p.ID_ARTYKULU, p.JEDNOSTKA, p.ILOSC, p.CENA_NETTO, p.KOD_VAT from "
                               "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_MAGAZYNOWEGO = ? order by p.LP",
                               {wz});
      while (rs->next())
        k.add({n++, id, std::stoll(rs->text(1)), rs->text(2), rs->text(3), rs->text(4), rs->text(5), wz,
               std::stoll(rs->text(0)), faktura ? kA + 104 : 0LL, faktura ? 1 : 0});
    }
  }

  // Gives parameters to the existing standard variant and adds four variants. A variant is a row
  // in WARIANT with key and value rows under the same id; dodaj writes only the latter, so a new
  // one needs both calls.
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    // Goes to each variant that dodaj fills. A key in this list must not stand in a variant's own
    // list too, as dodaj would write it twice and replace nothing.
    const Klucze wspolne = {{"Sortowanie", "wg porządku dodawania"},
                            {"DrukujUwagi", "1"},
                            {"DrukujPracownika", "1"},
                            {"PozycjeRozdzielajLinia", "1"},
                            {"Margines górny", "10"},
                            {"Margines boczny", "10"},
                            {"PolaDodatkowe", "1100000000"}};
    auto dodaj = [&](double wariant, const Klucze& klucze) {
      for (auto [k, x] : wspolne) v.add({wariant, k, x});
      for (auto [k, x] : klucze) v.add({wariant, k, x});
    };
    // The catalogue's "Standardowy": positions at their sale prices with an empty "Wydano" column.
    auto rs = c_.query("select ID_WARIANTU from WARIANT where ID_RAPORTU = 3 and NAZWA = 'Standardowy'");
    // The variant's id is not set by this step, so it is found by name. Without it, its parameters
    // and the administrator's choice are left out, and the other variants still follow.
    if (rs->next()) {
      const double standard = std::stod(rs->text(0));
      rs.reset();
      dodaj(standard, {{"Wycena", "0"}, {"DrukujWydano", "1"}});
      // The administrator prints the issue document with it (the report's first by name is another).
      Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
             {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
      u.add({1, 3, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(standard)});
    }
    rs.reset();
    // Wycena sets the prices and is what mainly separates the variants: 3 for none, 1 for purchase
    // prices, 2 for catalogue prices, and 0 for the sale prices of the standard variant and of the
    // one with all sections.
    w.add({kWariantBezCen, 3, "Bez cen", 0});
    dodaj(kWariantBezCen, {{"Wycena", "3"}, {"DrukujWydano", "1"}, {"DrukujOpisWyceny", "1"}});
    w.add({kWariantCenyZakupu, 3, "Ceny zakupu z dostawami", 0});
    dodaj(kWariantCenyZakupu, {{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"NrSeriiDataWaznosci", "1"},
                               {"DrukujOpisWyceny", "1"}, {"DrukujWydano", "0"}});
    w.add({kWariantCenyKartoteki, 3, "Ceny z kartoteki", 0});
    dodaj(kWariantCenyKartoteki, {{"Wycena", "2"}, {"IdCeny", "1"}, {"DrukujOpisWyceny", "1"}, {"DrukujVat", "1"},
                                  {"DrukujWydano", "2"}});
    w.add({kWariantWszystkieSekcje, 3, "Wszystkie sekcje", 0});
    dodaj(kWariantWszystkieSekcje,
          {{"Wycena", "0"}, {"DrukujOpisWyceny", "1"}, {"Lokalizacja", "1"}, {"DrukujSpecZamKli", "3"},
           {"DrukujSpecIlosci", "1"}, {"DrukujIdKlienta", "1"}, {"DrukujKodyEgz", "1"}, {"DrukujWage", "1"},
           {"NrSeriiDataWaznosci", "1"}, {"DrukujWydano", "3"}, {"DrukujVat", "1"}, {"DrukujOpisPozycji", "1"},
           {"DrukujMiejsceDostawy", "1"}, {"DrukujKodKreskowy", "1"}, {"Logo", "1"}});
  }
};

}  // namespace
}  // namespace kv::productdb

// Registers the step under its name. The object lives for one call, so the id counters and lists
// start afresh whenever the step runs.
KV_DEMO_STEP("magazyn: dokumenty pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::WarehouseDemo(d).run(); });
