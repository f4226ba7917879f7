// The demo packaging settlements (db/demo/packaging_demo.h lists them): RO documents of May 2024 with
// the returnable packaging received from and issued to contractors, the packaging articles (kind
// "O") with their units, weights and catalogue prices, the settlements that carry their payment
// forms and terms, the issue document one of them settles, an invoice of two of them, and the
// variants of report 54. Everything is written value by value with fixed ids; the contractors are
// those of the generated demo. A position's net value is its price times its quantity, negative
// for packaging taken back (kind "P"); its VAT that of the net.
#include "db/demo/packaging_demo.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoWarehouseDocument>& DemoPackagingDocuments() {
  static const std::vector<DemoWarehouseDocument> documents = {
      {5400001, "", 0, "RO do WZ, przelew 14 dni: dwie pozycje palety w jednym wierszu, zwrot z minusem, 2,5 kg folii"},
      {5400001, "", kWariantRozliczeniaWszystkieSekcje,
       "to samo RO ze wszystkimi sekcjami: ilości, wagi, egzemplarze, lokalizacje, pola dodatkowe"},
      {5400001, "", kWariantRozliczeniaCenyKartoteki, "to samo RO w cenach sprzedaży z kartoteki"},
      {5400001, "", kWariantRozliczeniaBezCen, "to samo RO bez cen"},
      {5400002, "", 0, "RO bez rozrachunku: bez formy płatności i terminu"},
      {5400101, "KT_FV_S", 0, "faktura z dwoma dokumentami RO, gotówka i przelew 30 dni"},
      {5400005, "", 0, "RO z magazynem docelowym (Kraków), bez kontrahenta"},
  };
  return documents;
}

namespace {

using db::Param;

constexpr long long kA = 5400000;

Decimal D(std::string_view tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
DayNumber Maj(int dzien) { return DateToDay(2024, 5, dzien); }

struct Opakowanie {
  long long id;
  const char* nazwa;
  const char* jednostka;
  const char* waga;
  const char* jedWagi;
  const char* lokalizacja;
  const char* cena;   // net sale price of the unit
  const char* zakup;  // net purchase price of the unit
};
const Opakowanie kOpakowania[] = {
    {kA + 1, "Paleta EUR 1200x800", "szt.", "25", "kg", "Plac B", "45.00", "38.00"},
    {kA + 2, "Bęben kablowy drewniany fi 1000", "szt.", "60", "kg", "Plac C", "180.00", "150.00"},
    {kA + 3, "Skrzynka plastikowa E2", "szt.", "1900", "g", "R10-P1", "18.50", "14.00"},
    {kA + 4, "Folia stretch wielokrotnego użytku", "kg", "1", "kg", "R10-P4", "12.40", "9.10"},
    {kA + 5, "Paleta przemysłowa 1200x1000", "szt.", "30", "kg", "Plac B", "52.00", "44.00"},
};
const Opakowanie& Op(int n) { return kOpakowania[n - 1]; }
// The boxes are also counted in sets of five.
constexpr long long kJednostkaKomplet = kA + 101;

struct Pozycja {
  int opakowanie;
  const char* rodzaj;   // "R" issued to the contractor, "P" taken back
  const char* ilosc;
  const char* wydano;
  const char* przyjeto;
  const char* opis = "";
  const char* nrSerii = "";
  DayNumber waznosc = 0;
  std::vector<std::string> kody = {};
};

struct Rozliczenie {
  long long id;
  DayNumber data;
  long long kontrahent = 0;
  long long handlowy = 0;
  long long docelowy = 0;
  long long powiazany = 0;  // the warehouse document it settles
  const char* forma = "";   // the settlement's payment form ('' no settlement)
  int dniTerminu = 0;
  const char* uwagi = "";
  std::vector<Pozycja> pozycje;
  std::string sygnatura = "RO";
};

class PackagingDemo {
 public:
  explicit PackagingDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    auto rs = c_.query(
        "select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
        "SYM_KRAJU = 'PL' and CZY_FIRMA = 1 and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) firmy_.push_back(std::stoll(rs->text(0)));
    rs.reset();
    if (firmy_.size() < 16) return;  // a database without the demo's contractors
    Opakowania();
    Dokumenty();
    Warianty();
  }

 private:
  db::Connection& c_;
  std::vector<long long> firmy_;
  long long nastepnaPozycja_ = kA + 1;
  long long nastepnyKod_ = kA + 1;
  long long nastepnyRozrachunek_ = kA + 1;

  long long K(int n) const { return firmy_[static_cast<std::size_t>(10 + n)]; }

  void Opakowania() {
    long long kategoria = 0;
    auto rs = c_.query("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = 'Opakowania zwrotne'");
    if (rs->next()) kategoria = std::stoll(rs->text(0));
    rs.reset();
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "KOD_KRESKOWY", "PKWIU",
              "SWWKU", "KOD_CN", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI", "ID_JEDNOSTKI_SPRZ",
              "ID_JEDNOSTKI_ZAK", "JED_WAGI", "WAGA", "LOKALIZACJA", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO",
              "ID_CENY_DOM"});
    Rows jedn(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows ceny(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    for (const Opakowanie& o : kOpakowania) {
      const long long n = o.id - kA;
      art.add({o.id, 1, kategoria, o.nazwa, "OP-" + std::to_string(100 + n), "H54" + std::to_string(200 + n * 3),
               "59054000000" + std::to_string(n) + "0", "16.24.11.0", "2415-" + std::to_string(n), "4415 20 20",
               "Opakowanie", "23", "23", o.id, o.id == kA + 3 ? kJednostkaKomplet : o.id, o.id, o.jedWagi, o.waga,
               o.lokalizacja, o.zakup, Kwota(D(o.zakup) * D("1.23")), 1});
      jedn.add({o.id, 0, o.jednostka, "1.000000"});
      // The catalogue prices: retail (1) at the article's price, the others lower.
      for (auto [cena, udzial] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "0.9"}, {3, "0.85"}}) {
        const Decimal netto = (D(o.cena) * D(udzial)).rounded(2);
        ceny.add({o.id, cena, Kwota(netto), Kwota(netto * D("1.23")), "PLN", "1.00000000"});
      }
    }
    jedn.add({kJednostkaKomplet, kA + 3, "kpl.", "5.000000"});
  }

  void Dokumenty() {
    // 1. A settlement of an issue document with a settlement of its own: two positions of one
    // pallet and price (one row), pallets taken back, boxes taken back recorded with a minus, foil
    // in kilograms, a batch of drums, weights in kg and g, copy codes.
    Rozliczenie wz{.id = kA + 11, .data = Maj(20), .kontrahent = K(1), .uwagi = "Palety pod dostawę przewodów."};
    wz.sygnatura = "WZ";
    wz.pozycje = {{1, "R", "15", "15", "0"}};
    Zapisz(wz);
    Rozliczenie ro{.id = kA + 1,
                   .data = Maj(20),
                   .kontrahent = K(1),
                   .powiazany = wz.id,
                   .forma = "przelew 14 dni",
                   .dniTerminu = 14,
                   .uwagi = "Rozliczenie opakowań zwrotnych do wydania towaru."};
    const char* opisPalet = "Palety z certyfikatem IPPC,\r\ndo zwrotu w ciągu 30 dni";
    ro.pozycje = {
        {1, "R", "10", "10", "0", opisPalet, "", 0, {"PAL-EUR-0001", "PAL-EUR-0002"}},
        {1, "R", "5", "5", "0", opisPalet},
        {1, "P", "6", "0", "6"},
        {4, "R", "2.5", "2.5", "0"},
        {3, "P", "3", "0", "-3"},
        {2, "R", "2", "2", "0", "", "BK-2024-017", DateToDay(2027, 12, 31)},
        {3, "R", "20", "20", "0"},
    };
    Zapisz(ro);
    Rows pola(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    pola.add({"Dokument_magazynowy", ro.id, 1, "PO 7731K"});
    pola.add({"Dokument_magazynowy", ro.id, 2, "Marek Zieliński"});

    // 2. Without a settlement: no payment form, no term.
    Rozliczenie bez{.id = kA + 2, .data = Maj(22), .kontrahent = K(2), .uwagi = "Wymiana palet przemysłowych."};
    bez.pozycje = {{5, "R", "4", "4", "0"}, {1, "P", "4", "0", "4"}};
    Zapisz(bez);

    // 3. An invoice of two settlements, paid in cash and by transfer in 30 days (values of whole
    // złoty, so that the VAT of each position adds up to the invoice's VAT to the grosz).
    Rozliczenie r1{.id = kA + 3, .data = Maj(24), .kontrahent = K(3), .handlowy = kA + 101, .forma = "gotówka"};
    r1.pozycje = {{2, "R", "3", "3", "0", "", "BK-2024-021", DateToDay(2028, 3, 31)}};
    Rozliczenie r2{.id = kA + 4,
                   .data = Maj(24),
                   .kontrahent = K(3),
                   .handlowy = kA + 101,
                   .forma = "przelew 30 dni",
                   .dniTerminu = 30};
    r2.pozycje = {{1, "R", "8", "8", "0"}, {3, "P", "4", "0", "4"}};
    Zapisz(r1);
    Zapisz(r2);
    Faktura(kA + 101, K(3), Maj(24), {r1.id, r2.id});

    // 4. Packaging moved to the Kraków warehouse, without a contractor.
    Rozliczenie mw{.id = kA + 5, .data = Maj(27), .docelowy = 2, .uwagi = "Opakowania dla oddziału w Krakowie."};
    mw.pozycje = {{1, "R", "12", "12", "0"}, {3, "R", "30", "30", "0"}};
    Zapisz(mw);
  }

  // Writes a warehouse document with its positions, copy codes, purchase values and settlement.
  void Zapisz(const Rozliczenie& d) {
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "OPAKOWANIA_WYDANO", "OPAKOWANIA_PRZYJETO", "NR_SERII",
              "DATA_WAZNOSCI", "ID_POZ_ORYGINALNEJ"});
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "KOD_EGZEMPLARZA"});
    Rows hist(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    Decimal netto, brutto;
    long long lp = 0;
    for (const Pozycja& p : d.pozycje) {
      const Opakowanie& o = Op(p.opakowanie);
      const Decimal znak = std::string_view(p.rodzaj) == "P" ? Decimal(-1) : Decimal(1);
      const Decimal n = znak * (D(o.cena) * D(p.ilosc)).rounded(2);
      const Decimal b = n + (n * Decimal(23) / Decimal(100)).rounded(2);
      const long long pid = nastepnaPozycja_++;
      poz.add({pid, d.id, d.handlowy, o.id, ++lp, p.rodzaj, "O", p.opis, o.jednostka, "1.000000", D(p.ilosc).toString(6),
               "23", Kwota(D(o.cena)), Kwota(D(o.cena) * D("1.23")), Kwota(n), Kwota(b), static_cast<long long>(d.data),
               D(p.wydano).toString(4), D(p.przyjeto).toString(4), p.nrSerii, static_cast<long long>(p.waznosc), pid});
      for (const auto& kod : p.kody) kody.add({nastepnyKod_++, pid, kod});
      if (znak > Decimal(0)) {
        const Decimal z = (D(o.zakup) * D(p.ilosc)).rounded(2);
        hist.add({pid, Kwota(z), Kwota(z * D("1.23"))});
      }
      netto += n;
      brutto += b;
    }
    const std::string numer = NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", d.sygnatura, d.data);
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY",
             {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO", "ID_TYPU", "ID_KONTRAHENTA",
              "ID_PRACOWNIKA", "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_ORYGINALNEGO", "ID_RO", "NUMER", "DATA", "DATA_VAT",
              "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "UWAGI"});
    const bool rozchod = d.sygnatura == "WZ";
    dok.add({d.id, 1, 1, d.docelowy, DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", d.sygnatura), d.kontrahent, 2,
             d.handlowy, d.id, d.powiazany, numer, static_cast<long long>(d.data), static_cast<long long>(d.data),
             rozchod ? 0 : 1, rozchod ? 1 : 0, "Netto", Kwota(netto), Kwota(brutto), d.uwagi});
    if (*d.forma == '\0') return;
    Rows roz(c_, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ROZLICZONY"});
    roz.add({nastepnyRozrachunek_++, 1, "m", d.id, brutto < Decimal(0) ? "Z" : "N", numer, static_cast<long long>(d.data),
             static_cast<long long>(d.data + d.dniTerminu), "k", d.kontrahent, Kwota(brutto < Decimal(0) ? -brutto : brutto),
             "0", "PLN", "1.00000000", d.forma, 1, 0});
  }

  // The invoice of packaging settlements: its totals are those of its VAT table, from the sums of
  // its settlements' positions.
  void Faktura(long long id, long long kontrahent, DayNumber data, const std::vector<long long>& rozliczenia) {
    std::vector<VatPosition> pozycje;
    for (long long r : rozliczenia) {
      auto rs = c_.queryNative("select KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                               "where ID_DOK_MAGAZYNOWEGO = ?",
                               {r});
      while (rs->next()) pozycje.push_back({rs->text(0), D(rs->text(1)), D(rs->text(2)), {}, {}});
    }
    const VatTable t = VatTableOf(pozycje, false, {});
    std::string nazwa;
    auto rs = c_.queryNative("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {kontrahent});
    if (rs->next()) nazwa = rs->text(0);
    rs.reset();
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
             "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI", "DOK_HANDLOWY",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE", "ID_DOK_ORYGINALNEGO"});
    dh.add({id, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FV"), kontrahent, kontrahent, "k", 2, 1,
            NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", "FV", data), nazwa, "s", static_cast<long long>(data),
            static_cast<long long>(data), static_cast<long long>(data + 30), "przelew 30 dni", PaymentSign("s"),
            "Faktura za opakowania zwrotne.", 1, "Netto", Kwota(t.net), Kwota(t.gross), Kwota(t.gross), id});
  }

  // The variants of report 54; the administrator prints with "Standardowy".
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    const Klucze wspolne = {{"Sortowanie", "wg porządku dodawania"}, {"DrukujUwagi", "1"}, {"DrukujPracownika", "1"},
                            {"PozycjeRozdzielajLinia", "1"}, {"NrSeriiDataWaznosci", "1"}};
    const std::vector<std::tuple<double, const char*, Klucze>> warianty = {
        {kWariantRozliczeniaStandardowy, "Standardowy", {{"Wycena", "0"}}},
        {kWariantRozliczeniaBezCen, "Bez cen", {{"Wycena", "3"}, {"DrukujOpisWyceny", "1"}}},
        {kWariantRozliczeniaCenyKartoteki, "Ceny z kartoteki", {{"Wycena", "2"}, {"IdCeny", "1"}, {"DrukujOpisWyceny", "1"}}},
        {kWariantRozliczeniaWszystkieSekcje,
         "Wszystkie sekcje",
         {{"Wycena", "0"}, {"DrukujOpisWyceny", "1"}, {"Lokalizacja", "1"}, {"DrukujSpecIlosci", "1"},
          {"DrukujIdKlienta", "1"}, {"DrukujKodyEgz", "1"}, {"DrukujWage", "1"}, {"DrukujGodzine", "1"},
          {"PolaDodatkowe", "1100000000"}, {"PrzedPoPozycjach", "1"}}},
    };
    for (const auto& [id, nazwa, klucze] : warianty) {
      w.add({id, 54, nazwa, 0});
      for (auto [k, x] : wspolne) v.add({id, k, x});
      for (auto [k, x] : klucze) v.add({id, k, x});
    }
    Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
           {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
    u.add({1, 54, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(kWariantRozliczeniaStandardowy)});
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("magazyn: rozliczenia opakowań", [](kv::productdb::DemoContext& d) { kv::productdb::PackagingDemo(d).run(); });
