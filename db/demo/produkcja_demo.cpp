// The demo production orders (db/demo/produkcja_demo.h): written value by value with fixed ids, no
// random numbers. The components' stocks are chosen so that the analysis shows every case: enough
// stock (no shortage), too little (a shortage), negative available stock (the whole need and the
// deficit), one component needed by two positions, and a service that is never listed.
#include "db/demo/produkcja_demo.h"

#include <string>

#include "db/demo/demo.h"
#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoProductionOrder>& DemoProductionOrders() {
  static const std::vector<DemoProductionOrder> orders = {
      {kZlecenieMontazu, 1,
       "montaż dla zamówienia odbiorcy: opisy 20, 33 i 100 znaków, druga nazwa, wariant bez nazwy, pozycja bez "
       "wariantu, pozycja zamknięta, jednostka „kpl.” po 2 szt., kod kreskowy, pola dodatkowe"},
      {kZlecenieKlienta, 1,
       "montaż dla kontrahenta bez zamówienia (bez sekcji kontrahenta): przelicznik 0, partia wariantu 0, "
       "pozycja bez statusu"},
      {kZlecenieDemontazu, 1, "demontaż: „Do demont.” i „Zdemontow.”; cyfry, z których nie powstaje kod EAN-13"},
      {kZlecenieZamkniete, 1, "montaż zamknięty: w analizie go nie ma"},
      {kZlecenieKrakow, 2, "montaż w magazynie KR"},
  };
  return orders;
}

namespace {

using db::Param;

constexpr long long kB = 6900000;

DayNumber Marzec(int dzien) { return DateToDay(2024, 3, dzien); }

struct Artykul {
  long long n;          // kB + n
  long long magazyn;
  const char* nazwa;
  const char* nazwa2;
  const char* jednostka;
  const char* rodzaj;   // "Produkt", "Materiał", "Usługa"
  const char* stan;
  const char* zarezerwowano;
  const char* cena;     // net purchase price
};

// Products 1-4, components 11-17.
const Artykul kArtykuly[] = {
    {1, 1, "Szafa rozdzielcza SR-12", "z listwą zaciskową", "szt.", "Produkt", "0", "0", "0"},
    {2, 1, "Zestaw oświetleniowy LED 4x18 W", "", "szt.", "Produkt", "0", "0", "0"},
    {3, 1, "Przedłużacz bębnowy 25 m", "IP44 z wyłącznikiem termicznym", "szt.", "Produkt", "0", "0", "0"},
    {4, 2, "Skrzynka budowlana SB-4", "", "szt.", "Produkt", "0", "0", "0"},
    {11, 1, "Obudowa stalowa 600x400", "", "szt.", "Materiał", "40", "0", "185.00"},
    {12, 1, "Wyłącznik różnicowoprądowy 25 A", "", "szt.", "Materiał", "25", "5", "14.60"},
    {13, 1, "Listwa zaciskowa 16-torowa szara", "", "szt.", "Materiał", "2", "5", "9.80"},
    {14, 1, "Przewód H07RN-F 3x1,5", "", "m", "Materiał", "120", "0", "3.95"},
    {15, 1, "Usługa montażu szafy SR-12", "", "usł.", "Usługa", "0", "0", "250.00"},
    {16, 1, "Oprawa LED 18 W", "", "szt.", "Materiał", "9", "0", "42.50"},
    {17, 1, "Bęben stalowy z korbą", "", "szt.", "Materiał", "3", "0", "61.00"},
    {18, 2, "Gniazdo IP44 z klapką", "", "szt.", "Materiał", "10", "0", "12.30"},
};

// A position of a demo order.
struct Pozycja {
  long long artykul;      // n of the product
  long long wariant;      // kB + 100 + n of its variant, 0 none
  const char* jednostka;
  const char* doProdukcji;
  const char* przelicznik;
  const char* wyprodukowano;
  const char* opis;
  const char* status;     // nullptr: NULL
};

class ProdukcjaDemo {
 public:
  explicit ProdukcjaDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    Artykuly();
    Receptury();
    Zlecenia();
    PolaDodatkowe();
    Warianty();
  }

 private:
  db::Connection& c_;

  // The first column of the first row as a number (0 when there is none).
  long long Liczba(const std::string& sql, const std::vector<Param>& parametry) {
    auto rs = c_.queryNative(sql, parametry);
    return rs->next() && !rs->text(0).empty() ? std::stoll(rs->text(0)) : 0;
  }

  // In the main demo's categories of warehouse 1 (the designer's step gives them their place in the
  // category tree; the stock step their opening balance): products among the apparatus, materials
  // among the fittings, the service among the services.
  void Artykuly() {
    Rows art(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "NAZWA_ORYG",
                             "INDEKS_KATALOGOWY", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI",
                             "CENA_ZAKUPU_NETTO", "STAN", "ZAREZERWOWANO", "ILOSC_EDYTOWANA", "ID_ARTYKULU_PROD"});
    Rows jed(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    for (const Artykul& a : kArtykuly) {
      const long long id = kB + a.n;
      const std::string rodzaj = a.rodzaj;
      const bool produkt = rodzaj == "Produkt";
      const char* kategoria = produkt ? "Aparatura" : rodzaj == "Usługa" ? "Usługi" : "Osprzęt";
      jed.add({id, id, a.jednostka, "1.000000"});
      art.add({id, a.magazyn, Kategoria(kategoria), a.nazwa, a.nazwa2, a.nazwa, "PR-" + std::to_string(6900 + a.n),
               rodzaj, "23", "23", id, a.cena, a.stan, a.zarezerwowano, "0.0000", produkt ? Param(id) : Param(0LL)});
    }
  }

  long long Kategoria(const char* nazwa) {
    auto rs = c_.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = ?",
                             {std::string(nazwa)});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }

  // The variants of the products and their bills of materials (quantities per batch).
  void Receptury() {
    Rows war(c_, "PRODUKT_WARIANT", {"ID_WARIANTU", "ID_ARTYKULU", "NAZWA", "ILOSC_PROD"});
    war.add({kB + 101, kB + 1, "standard", "1.0000"});
    war.add({kB + 102, kB + 2, "", "2.0000"});            // a variant without a name, batch of 2
    war.add({kB + 103, kB + 1, "wersja IP65", "0.0000"});  // a batch of 0
    war.add({kB + 104, kB + 3, "25 m", "1.0000"});
    war.add({kB + 105, kB + 4, "SB-4", "1.0000"});
    Rows def(c_, "DEFINICJA_PRODUKTU", {"ID_DEFINICJI", "ID_ARTYKULU", "ID_WARIANTU", "ID_SKLADNIKA", "ILOSC"});
    long long id = kB + 201;
    auto skladnik = [&](long long produkt, long long wariant, long long n, const char* ilosc) {
      def.add({id++, kB + produkt, kB + wariant, kB + n, ilosc});
    };
    skladnik(1, 101, 11, "1.0000");   // the cabinet: a housing, 6 breakers, 2 strips, 3 m of cable, the service
    skladnik(1, 101, 12, "6.0000");
    skladnik(1, 101, 13, "2.0000");
    skladnik(1, 101, 14, "3.0000");
    skladnik(1, 101, 15, "1.0000");
    skladnik(2, 102, 16, "8.0000");   // a batch of 2 sets: 8 lights and 10 m of cable
    skladnik(2, 102, 14, "10.0000");
    skladnik(1, 103, 11, "1.0000");   // IP65, batch 0: no need can be computed
    skladnik(3, 104, 17, "1.0000");   // the cable reel: a drum and 25 m of cable
    skladnik(3, 104, 14, "25.0000");
    skladnik(4, 105, 18, "4.0000");
  }

  void Zlecenia() {
    // The first customer order of the main demo and its customer.
    long long zamowienie = 0, kontrahent = 2;
    auto rs = c_.query("select ID_ZAMOWIENIA, ID_KONTRAHENTA from ZAMOWIENIE where TYP = 1 order by ID_ZAMOWIENIA");
    if (rs->next()) {
      zamowienie = std::stoll(rs->text(0));
      kontrahent = std::stoll(rs->text(1));
    }
    rs.reset();
    Rows z(c_, "ZLECENIE_PRODUKCYJNE", {"ID_ZLECENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_ZAMOWIENIA", "NUMER",
                                        "DATA", "RODZAJ_ZLECENIA", "STATUS", "KOD_KRESKOWY", "UWAGI"});
    z.add({static_cast<long long>(kZlecenieMontazu), 1, 1, kontrahent, zamowienie, "ZP 1/03/2024", Marzec(4), "Montaż", "",
           "590690000001", "Montaż na hali B, odbiór przez klienta w piątek.\r\nSprawdzić komplet kluczy."});
    z.add({static_cast<long long>(kZlecenieKlienta), 1, 1, kontrahent, 0LL, "ZP 2/03/2024", Marzec(11), "Montaż", Param(),
           "", ""});
    z.add({static_cast<long long>(kZlecenieDemontazu), 1, 1, 0LL, 0LL, "ZP 3/03/2024", Marzec(15), "Demontaż", "", "12'3",
           "Zestawy zwrócone z ekspozycji."});
    z.add({static_cast<long long>(kZlecenieZamkniete), 1, 1, 0LL, 0LL, "ZP 4/03/2024", Marzec(18), "Montaż", "Z", "", ""});
    z.add({static_cast<long long>(kZlecenieKrakow), 1, 2, 0LL, 0LL, "ZP 1/03/2024/KR", Marzec(20), "Montaż", "", "", ""});

    Rows p(c_, "POZYCJE_ZLECENIA", {"ID_POZYCJI", "ID_ZLECENIA", "ID_ARTYKULU", "ID_WARIANTU", "JEDNOSTKA", "DO_PRODUKCJI",
                                    "PRZELICZNIK", "WYPRODUKOWANO", "OPIS", "STATUS"});
    long long id = kB + 1;
    auto pozycja = [&](double zlecenie, const Pozycja& x) {
      p.add({id++, static_cast<long long>(zlecenie), kB + x.artykul, x.wariant ? Param(kB + x.wariant) : Param(0LL),
             x.jednostka, x.doProdukcji, x.przelicznik, x.wyprodukowano, x.opis, x.status ? Param(x.status) : Param()});
    };
    pozycja(kZlecenieMontazu, {1, 101, "szt.", "4.0000", "1.000000", "1.0000", "Drzwi z zamkiem 3 mm", ""});
    pozycja(kZlecenieMontazu, {2, 102, "kpl.", "6.0000", "2.000000", "0.0000", "Oprawy w kolorze RAL 9016, na hak", ""});
    pozycja(kZlecenieMontazu,
            {3, 0, "szt.", "2.0000", "1.000000", "0.0000",
             "Bęben z przewodem 25 m, cztery gniazda z klapkami, wyłącznik termiczny; etykieta z datą i partią AB.",
             ""});
    pozycja(kZlecenieMontazu, {1, 101, "szt.", "1.0000", "1.000000", "1.0000", "Egzemplarz wzorcowy", "Z"});
    pozycja(kZlecenieKlienta, {1, 103, "szt.", "2.0000", "0.000000", "0.0000", "", ""});
    pozycja(kZlecenieKlienta, {3, 104, "szt.", "3.0000", "0.000000", "0.0000", "", nullptr});
    pozycja(kZlecenieDemontazu, {2, 102, "kpl.", "2.0000", "2.000000", "1.0000", "Po ekspozycji", ""});
    pozycja(kZlecenieZamkniete, {1, 101, "szt.", "1.0000", "1.000000", "1.0000", "", ""});
    pozycja(kZlecenieKrakow, {4, 105, "szt.", "5.0000", "1.000000", "0.0000", "", ""});
  }

  void PolaDodatkowe() {
    Rows d(c_, "POLE_DODATKOWE_DEFINICJA", {"TABELA", "POZYCJA", "NAZWA", "AKTYWNY"});
    d.add({"Zlecenie_produkcyjne", 1, "Linia montażowa", 1});
    d.add({"Zlecenie_produkcyjne", 2, "Brygadzista", 1});
    d.add({"Zlecenie_produkcyjne", 3, "Numer projektu", 1});
    Rows v(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    v.add({"Zlecenie_produkcyjne", static_cast<long long>(kZlecenieMontazu), 1, "Linia 2 (hala B)"});
    v.add({"Zlecenie_produkcyjne", static_cast<long long>(kZlecenieMontazu), 2, "Tomasz Wieczorek"});
    v.add({"Zlecenie_produkcyjne", static_cast<long long>(kZlecenieMontazu), 3, "PRJ-2024-031"});
  }

  // "Standardowy" (never saved: nothing chosen) for every user, and "Pełny".
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    w.add({static_cast<long long>(kWariantZleceniaStandard), 26, "Standardowy", 0});
    w.add({static_cast<long long>(kWariantZleceniaPelny), 26, "Pełny", 0});
    v.add({static_cast<long long>(kWariantZleceniaPelny), "PolaDodatkowe", "1100000000"});
    v.add({static_cast<long long>(kWariantZleceniaPelny), "Wariant", "1"});
    v.add({static_cast<long long>(kWariantZleceniaPelny), "PozycjeRozdzielajLinia", "1"});
    Rows u(c_, "INTER_RAPORT_UZYTKOWNIK",
           {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
    for (long long uzytkownik : {1, 2, 3})
      u.add({uzytkownik, 26, 1, "<Drukarka domyślna>", 0, 0, static_cast<long long>(kWariantZleceniaStandard)});
  }
};

}  // namespace

}  // namespace kv::productdb

KV_DEMO_STEP("produkcja: zlecenia pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::ProdukcjaDemo(d).run(); });
