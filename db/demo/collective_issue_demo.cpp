// The demo marked sets of the collective issue summary (db/demo/collective_issue_demo.h):
// sales invoices of July 2024 with one issue document each, sharing the warehouse demo's articles
// (one article at one price on several invoices, the same article at another price, a gross-priced
// invoice with a common article), an advance invoice's issue document, an invoice whose issue
// document is a correction, a receipt the issues took their goods from (one delivery without a
// factor), the purchase value of every issue position, and the variants of report 47. Everything is
// written value by value with fixed ids; the contractors are those of the generated demo.
#include "db/demo/collective_issue_demo.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoMarkedSet>& DemoCollectiveIssues() {
  static const std::vector<DemoMarkedSet> sets = {
      {"4:4700101,4700102,4700103,4700104,5400101", "KT_FV_S", 0,
       "cztery faktury i faktura opakowań: jedna cena w jednym wierszu, druga cena osobno, faktura brutto osobno, "
       "zaliczka pominięta, zwrot opakowań z minusem"},
      {"4:4700101,4700102,4700103,4700104,5400101", "KT_FV_S", kWariantZbiorczyWszystko,
       "to samo ze specyfikacjami: zamówienia, ilości, wagi (kg i g), pracownik, godzina"},
      {"4:4700101,4700102", "KT_FV_S", kWariantZbiorczyDostawy, "w cenach zakupu dostaw (przelicznik dostawy 0: cena 0)"},
      {"1:4700001,4700002,4700003", "KT_WZ", 0, "trzy dokumenty WZ z listy dokumentów magazynowych"},
      {"1:4700001,4700002,4700003", "KT_WZ", kWariantZbiorczyBezCen, "to samo bez cen, identyfikator pod nazwą"},
      {"4:4700105", "KT_FV_S", 0, "faktura z korektą WZ: odmowa", true},
      {"1:4700006", "KT_WZ", 0, "dokument przyjęcia: odmowa", true},
      {"4:4700101", "KT_FV_Z", 0, "lista faktur zakupu: odmowa", true},
  };
  return sets;
}

const std::vector<DemoMarkedSet>& DemoCollectiveReceipts() {
  static const std::vector<DemoMarkedSet> sets = {
      {"4:4700106,4700107,3900101", "KT_FV_Z", 0,
       "trzy faktury zakupu: lista faktur, wartości z pozycji faktur, PZ w magazynach MG i KR"},
      {"4:4700106,4700107,3900101", "KT_FV_Z", kWariantPrzychoduZbiorczego,
       "to samo wg nazwy ze specyfikacją VAT, zamówieniami, ilościami i egzemplarzami"},
      {"4:4700106,4700107", "KT_FV_S", 0, "lista faktur sprzedaży: odmowa", true},
      {"4:4700101", "KT_FV_Z", 0, "faktura bez pozycji przychodowej: odmowa", true},
  };
  return sets;
}

namespace {

using db::Param;

constexpr long long kA = 4700000;
constexpr long long kArt = 3800000;  // the warehouse demo's articles

Decimal D(std::string_view tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
Param Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
DayNumber Lipiec(int dzien) { return DateToDay(2024, 7, dzien); }

struct Pozycja {
  int artykul;          // the warehouse demo's article n (3800000 + n)
  const char* jednostka;
  const char* ilosc;
  const char* cena;     // net price (the gross at 23 %)
  const char* rodzaj = "R";
  long long dostawa = 0;  // the receipt position it took its goods from
  const char* przelicznik = "1.000000";
};

struct Dokument {
  long long id = 0;           // warehouse document
  long long handlowy = 0;     // its invoice (0 none)
  DayNumber data = 0;
  const char* strona = "Netto";
  int tryb = 0;               // 3: an advance invoice's
  int korekta = 0;
  const char* sygnatura = "WZ";
  std::vector<Pozycja> pozycje;
};

class CollectiveIssueDemo {
 public:
  explicit CollectiveIssueDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    auto rs = c_.query("select count(*) from ARTYKUL where ID_ARTYKULU in (3800001, 3800002, 3800004)");
    if (!rs->next() || rs->text(0) != "3") return;  // a database without the warehouse demo's articles
    rs = c_.query(
        "select ID_KONTRAHENTA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
        "SYM_KRAJU = 'PL' and CZY_FIRMA = 1 and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) firmy_.push_back(std::stoll(rs->text(0)));
    rs.reset();
    if (firmy_.size() < 26) return;
    Dokumenty();
    Warianty();
  }

 private:
  db::Connection& c_;
  std::vector<long long> firmy_;
  long long nastepnaPozycja_ = kA + 1;
  long long nastepnePowiazanie_ = kA + 1;

  // The n-th contractor of the step (the list taken round again in a small database).
  long long K(int n) const { return firmy_[static_cast<std::size_t>(20 + n) % firmy_.size()]; }

  void Dokumenty() {
    // The receipt the issues took their goods from: sockets at 5,60 less 10 %, cable without a
    // factor (its delivery price is then 0).
    Dokument pz{.id = kA + 6, .data = Lipiec(3), .sygnatura = "PZ"};
    pz.pozycje = {{2, "szt.", "200", "5.60", "P"}, {1, "m", "1000", "2.05", "P", 0, "0.000000"}};
    Zapisz(pz, "-10");
    const long long gniazda = kA + 1, przewod = kA + 2;

    Dokument a{.id = kA + 1, .handlowy = kA + 101, .data = Lipiec(10)};
    a.pozycje = {{2, "szt.", "10", "8.40", "R", gniazda}, {1, "m", "100", "2.95", "R", przewod}, {4, "szt.", "20", "7.90"}};
    Dokument b{.id = kA + 2, .handlowy = kA + 102, .data = Lipiec(12)};
    b.pozycje = {{2, "szt.", "5", "8.40", "R", gniazda}, {2, "szt.", "3", "7.50", "R", gniazda}, {1, "m", "50", "2.95", "R", przewod}};
    Dokument c{.id = kA + 3, .handlowy = kA + 103, .data = Lipiec(14), .strona = "Brutto"};
    c.pozycje = {{2, "szt.", "4", "8.40"}, {6, "szt.", "2", "64.00"}};
    Dokument zal{.id = kA + 4, .handlowy = kA + 104, .data = Lipiec(15), .tryb = 3};
    zal.pozycje = {{6, "szt.", "7", "64.00"}};
    Dokument kor{.id = kA + 5, .handlowy = kA + 105, .data = Lipiec(17), .korekta = 1, .sygnatura = "WZk"};
    kor.pozycje = {{2, "szt.", "1", "8.40"}};
    for (const Dokument* d : {&a, &b, &c, &zal, &kor}) {
      const VatTable t = Zapisz(*d, "0");
      Faktura(*d, K(static_cast<int>(d->id - kA)), t.net, t.gross);
    }

    // The collective receipt's two purchase invoices, each received into warehouse 1: one
    // article on both at two prices, one invoice with 5 % off.
    Dokument z1{.id = kA + 7, .handlowy = kA + 106, .data = Lipiec(4), .sygnatura = "PZ"};
    z1.pozycje = {{2, "szt.", "50", "5.60", "P"}, {4, "szt.", "30", "5.10", "P"}};
    Dokument z2{.id = kA + 8, .handlowy = kA + 107, .data = Lipiec(5), .sygnatura = "PZ"};
    z2.pozycje = {{2, "szt.", "20", "5.75", "P"}, {6, "szt.", "10", "41.90", "P"}, {1, "m", "500", "2.05", "P"}};
    for (auto [d, rabat] : {std::pair{&z1, "0"}, std::pair{&z2, "-5"}}) {
      const VatTable t = Zapisz(*d, rabat);
      Faktura(*d, K(static_cast<int>(d->id - kA)), t.net, t.gross, "FZ", "z");
    }
  }

  // Writes a warehouse document with its positions, their purchase values and delivery links; its
  // totals are those of its VAT table, and so are its invoice's.
  VatTable Zapisz(const Dokument& d, const char* rabat) {
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "POZ_KOREKTY",
              "TRYBREJESTRACJI"});
    Rows hist(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    Rows tt(c_, "TABELA_POWIAZAN_POZYCJI", {"ID_POWIAZANIA", "ID_POZ_DOK_ROZCH", "ID_POZ_DOK_PRZYCH", "ILOSC"});
    std::vector<VatPosition> vat;
    long long lp = 0;
    const Decimal f = Decimal(1) + D(rabat) / Decimal(100);
    for (const Pozycja& p : d.pozycje) {
      const Decimal cenaB = (D(p.cena) * D("1.23")).rounded(2);
      const Decimal n = (D(p.cena) * f).rounded(2) * D(p.ilosc);
      const Decimal b = (n * D("1.23")).rounded(2);
      const long long pid = nastepnaPozycja_++;
      poz.add({pid, d.id, d.handlowy, kArt + p.artykul, ++lp, p.rodzaj, "T", "", p.jednostka, p.przelicznik,
               D(p.ilosc).toString(6), "23", Kwota(D(p.cena)), Kwota(cenaB), rabat, "0", Kwota(n), Kwota(b),
               static_cast<long long>(d.data), pid, d.korekta, d.tryb});
      if (std::string_view(p.rodzaj) == "R") {
        const Decimal zakup = (D(p.cena) * D("0.68") * D(p.ilosc)).rounded(2);
        hist.add({pid, Kwota(zakup), Kwota(zakup * D("1.23"))});
      }
      if (p.dostawa > 0) tt.add({nastepnePowiazanie_++, pid, p.dostawa, D(p.ilosc).toString(6)});
      vat.push_back({"23", n, b, {}, {}});
    }
    const VatTable t = VatTableOf(vat, std::string_view(d.strona) == "Brutto", {});
    const bool rozchod = std::string_view(d.sygnatura) != "PZ";
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY",
             {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
              "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
              "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "TRYBREJESTRACJI", "DOK_KOREKTY"});
    dok.add({d.id, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", d.sygnatura),
             d.handlowy > 0 ? K(static_cast<int>(d.id - kA)) : K(0), 2, d.handlowy, d.id,
             NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", d.sygnatura, d.data), static_cast<long long>(d.data),
             static_cast<long long>(d.data), rozchod ? 0 : 1, rozchod ? 1 : 0, d.strona, Kwota(t.net), Kwota(t.gross),
             d.tryb, d.korekta});
    return t;
  }

  void Faktura(const Dokument& d, long long kontrahent, const Decimal& netto, const Decimal& brutto,
               const char* typ = "FV", const char* rodzaj = "s") {
    std::string nazwa;
    auto rs = c_.queryNative("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {kontrahent});
    if (rs->next()) nazwa = rs->text(0);
    rs.reset();
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
             "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "DOK_HANDLOWY", "OBLICZANIE_WG_CEN",
             "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE", "ID_DOK_ORYGINALNEGO", "TRYBREJESTRACJI"});
    dh.add({d.handlowy, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", typ), kontrahent, kontrahent, "k", 2, 1,
            NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", typ, d.data), nazwa, rodzaj, static_cast<long long>(d.data),
            static_cast<long long>(d.data), static_cast<long long>(d.data + 14), "przelew 14 dni", PaymentSign(rodzaj), 1, d.strona,
            Kwota(netto), Kwota(brutto), Kwota(brutto), d.handlowy, d.tryb});
  }

  // The variants of report 47; the administrator prints with the first.
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, const char*>>;
    const std::vector<std::tuple<double, const char*, Klucze>> warianty = {
        {kWariantZbiorczyWszystko,
         "Wszystkie specyfikacje",
         {{"Wycena", "0"}, {"DrukujOpisWyceny", "1"}, {"Lokalizacja", "1"}, {"DrukujSpecZamKli", "3"},
          {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"}, {"DrukujPracownika", "1"}, {"DrukujGodzine", "1"},
          {"PozycjeRozdzielajLinia", "1"}, {"Sortowanie", "wg nazwy"}}},
        {kWariantZbiorczyDostawy, "Ceny zakupu dostaw", {{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"DrukujOpisWyceny", "1"}}},
        {kWariantZbiorczyBezCen, "Bez cen", {{"Wycena", "3"}, {"Identw2Linii", "1"}, {"DrukujWage", "2"}}},
    };
    for (const auto& [id, nazwa, klucze] : warianty) {
      w.add({id, 47, nazwa, 0});
      for (auto [k, x] : klucze) v.add({id, k, x});
    }
    w.add({kWariantPrzychoduZbiorczego, 58, "Wszystkie sekcje", 0});
    for (auto [k, x] : Klucze{{"Wycena", "0"}, {"DrukujOpisWyceny", "1"}, {"DrukujVat", "1"}, {"DrukujSpecZamKli", "3"},
                              {"DrukujSpecIlosci", "1"}, {"DrukujKodyEgz", "1"}, {"DrukujPracownika", "1"},
                              {"DrukujGodzine", "1"}, {"DrukujNrSerii", "1"}, {"PozycjeRozdzielajLinia", "1"},
                              {"Sortowanie", "wg nazwy"}})
      v.add({kWariantPrzychoduZbiorczego, k, x});
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("magazyn: rozchód zbiorczy", [](kv::productdb::DemoContext& d) { kv::productdb::CollectiveIssueDemo(d).run(); });
