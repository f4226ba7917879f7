// The demo documents of the receipts and issues histories: warehouse documents of warehouse 1
// with fixed ids (db/demo/historie_demo.h) from January to June 2024 that show what the summaries
// count, and the variants of reports 6, 18, 7 and 19. Runs after the stock step (its name sorts
// after "zgodność stanów magazynowych") and before the stock-taking documents, so it writes the links of its issues to their deliveries
// (HIST_MAG_POM_POZ), their purchase values (HIST_MAG_POM) and its articles' stocks itself.
//
//   4700101 PZ  15.01  net document, invoiced: DN15 10 × 25,00; PEX 20 × 12,50; a service
//   4700102 PZ  10.02  gross document, not invoiced: the article without a price 30 × 12,30;
//                      the gross article 5 × 24,60 less 10 %
//   4700103 PZ  05.03  registration mode 1 (left out): DN15 4 × 26,00
//   4700104 PZk 20.03  quantity of 4700101's DN15 restated: 8 (invoiced)
//   4700105 PZk 02.04  price of 4700101's PEX restated: 11,90 (invoiced)
//   4700106 PZk 15.04  3 of 4700102's first position given back to the supplier
//   4700111 WZ  06.05  net, invoiced: DN15 5 × 40,00; PEX 6 × 20,00; a service
//   4700112 WZ  20.05  gross, not invoiced: the article without a price 10 (no HIST_MAG_POM row);
//                      the gross article 2
//   4700113 WZk 03.06  2 of 4700111's DN15 given back by the customer (invoiced)
//   4700114 WZk 10.06  price of 4700112's first position restated (quantity kept)
//   4700115 WZk 14.06  quantity of 4700111's PEX restated: 8 (invoiced)
//   4700121 MP  20.02  from the customer: two seals without a catalogue number, two elbows sharing one
//   4700122 PZ  10.03  the first elbow from the supplier (invoiced): its second contractor
//   4700123 MW  05.04  all of the first seal, 12 of the first elbow (from the MP delivery)
//   4700124 WZ  10.07  after the period: 5 of the second elbow
//
// The marks: warehouse documents 4700101, 4700104 and 4700111 of user 1 (code 1), article 4700011
// of user 2 (code 10), so that user 1's runs are not limited by the marked articles. The
// contractors are the generated demo's: the first supplier and the first customer that have both a
// classification and a price group (the variants name them).
#include "db/demo/historie_demo.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoHistoryVariant>& DemoHistoryVariants() {
  static const std::vector<DemoHistoryVariant> variants = [] {
    std::vector<DemoHistoryVariant> v;
    for (int raport : {6, 18, 7, 19}) {
      const bool rozchody = raport == 7 || raport == 19;
      v.push_back({double(raport), HistoryVariantId(raport, 1), "Pozycje asortymentowe",
                   "jedna linia na artykuł, w kategoriach, wycena zakupu netto"});
      v.push_back({double(raport), HistoryVariantId(raport, 2), "Kategorie", "jedna linia na kategorię"});
      v.push_back({double(raport), HistoryVariantId(raport, 3), "Sprzedaż brutto",
                   "wycena ceną sprzedaży „Detaliczna” brutto"});
      if (rozchody)
        v.push_back({double(raport), HistoryVariantId(raport, 4), "Ceny rzeczywiste",
                     "wycena cenami pozycji rozchodu, tylko fakturowane"});
      v.push_back({double(raport), HistoryVariantId(raport, 5), rozchody ? "Wybrany odbiorca" : "Wybrany dostawca",
                   "dokumenty jednego kontrahenta"});
      v.push_back({double(raport), HistoryVariantId(raport, 6), "Klasyfikacja",
                   "kontrahenci jednej klasyfikacji"});
      v.push_back({double(raport), HistoryVariantId(raport, 7), "Grupa cenowa z pytaniem",
                   "grupa cenowa kontrahentów wybierana przed wydrukiem"});
      v.push_back({double(raport), HistoryVariantId(raport, 8), "Szczegółowa", "historia szczegółowa (Szczegoly 0)"});
      v.push_back({double(raport), HistoryVariantId(raport, 9), "Po kontrahentach",
                   "historia szczegółowa, artykuły w grupach kontrahentów"});
      v.push_back({double(raport), HistoryVariantId(raport, 10), rozchody ? "Sygnatury WZ i WZk" : "Sygnatury PZ i PZk",
                   "historia szczegółowa, tylko dokumenty dwóch sygnatur"});
      v.push_back({double(raport), HistoryVariantId(raport, 11), "Sprzedaż",
                   "historia szczegółowa, wycena ceną sprzedaży „Detaliczna” netto"});
      if (rozchody)
        v.push_back({double(raport), HistoryVariantId(raport, 12), "Szczegółowa, ceny rzeczywiste",
                     "historia szczegółowa, wycena cenami pozycji rozchodu"});
    }
    return v;
  }();
  return variants;
}

namespace {

using db::Param;

struct Poz {
  long long id;
  long long artykul;
  const char* rodzaj;         // P or R
  const char* rodzajArtykulu;  // T or U
  const char* ilosc;
  const char* netto;   // unit price before the discount
  const char* brutto;
  const char* rabat;
  const char* wartoscNetto;   // the position's value (a correction's: the change)
  const char* wartoscBrutto;
  long long korygowana;  // 0: none
  long long handlowy;    // the invoice the position is on (0: not invoiced)
};

struct Dok {
  long long id;
  const char* sygnatura;
  DayNumber data;
  bool dostawca;  // the supplier (else the customer)
  const char* bruttoNetto;
  long long tryb;
  long long korygowany;
  std::vector<Poz> pozycje;
};

constexpr long long kFaktura = 4700901;    // the invoices of the demo documents (not in the database)
constexpr long long kFakturaWZ = 4700911;

class Historie {
 public:
  explicit Historie(DemoContext& d) : d_(d), c_(d.connection) {}

  void Uruchom() {
    Kontrahenci();
    Artykuly();
    Dokumenty();
    Zaznaczone();
    Warianty();
  }

 private:
  long long Liczba(const std::string& sql) {
    auto rs = c_.queryNative(sql, {});
    return rs->next() && !rs->isNull(0) ? static_cast<long long>(std::stod(rs->text(0))) : 0;
  }

  void Kontrahenci() {
    const char* warunek = " and ifnull(ID_KLASYFIKACJI, 0) <> 0 and ifnull(ID_GRUPY, 0) <> 0 and ID_KONTRAHENTA > 1";
    dostawca_ = Liczba(std::string("select ifnull(min(ID_KONTRAHENTA), 0) from KONTRAHENT where 1=1") + warunek);
    odbiorca_ = Liczba(std::string("select ifnull(min(ID_KONTRAHENTA), 0) from KONTRAHENT where ID_KONTRAHENTA > ") +
                       std::to_string(dostawca_) + warunek + " and ID_KLASYFIKACJI <> (select ID_KLASYFIKACJI from "
                       "KONTRAHENT where ID_KONTRAHENTA = " + std::to_string(dostawca_) + ")");
    if (odbiorca_ == 0) odbiorca_ = dostawca_;
    klasyfikacjaOdbiorcy_ =
        Liczba("select ID_KLASYFIKACJI from KONTRAHENT where ID_KONTRAHENTA = " + std::to_string(odbiorca_));
    klasyfikacjaDostawcy_ =
        Liczba("select ID_KLASYFIKACJI from KONTRAHENT where ID_KONTRAHENTA = " + std::to_string(dostawca_));
  }

  void Artykuly() {
    Rows kat(c_, "KATEGORIA_ARTYKULU", {"ID_KATEGORII", "ID_MAGAZYNU", "NAZWA"});
    kat.add({kHistKategoriaPusta, 1LL, ""});
    kat.add({kHistKategoria, 1LL, "Armatura grzewcza"});
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "PKWIU", "RODZAJ",
              "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "STAN",
              "ZAREZERWOWANO", "ZABLOKOWANY", "ID_KATEGORII_TREE"});
    Rows jed(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows ceny(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    struct A {
      long long id, kategoria;
      const char *nazwa, *indeks, *pkwiu, *rodzaj, *jednostka, *zakupN, *zakupB, *stan;
      bool cena1;
      const char *cenaN, *cenaB;
    };
    // The stocks are what the documents below leave.
    const std::vector<A> artykuly = {
        {kHistArtykulNazwa26, kHistKategoria, "Zawór kulowy mosiężny DN15", "ZK-DN15-MS-01", "28.14.13.0", "Towar",
         "szt.", "25.00", "30.75", "9", true, "40.00", "49.20"},
        {kHistArtykulNazwa27, kHistKategoria, "Złączka zaciskowa PEX 16 mm", "GT-M30-BIALA-2", "22.21.29.0", "Towar",
         "szt.", "11.90", "14.64", "12", true, "20.00", "24.60"},
        {kHistArtykulBezCeny, kHistKategoriaPusta, "Taśma izolacyjna PCV", "TI-PCV-19", "22.29.21.0", "Towar", "rol.",
         "10.00", "12.30", "17", false, "15.00", "18.45"},
        {kHistUsluga, kHistKategoria, "Montaż instalacji grzewczej", "US-MONT", "43.22.12.0", "Usługa", "usł.",
         "100.00", "123.00", "0", true, "150.00", "184.50"},
        {kHistArtykulBrutto, kHistKategoriaPusta, "Grzejnik łazienkowy 50x80", "GL-5080", "25.21.11.0", "Towar",
         "szt.", "18.00", "22.14", "3", true, "30.00", "36.90"},
        // The detailed histories' articles: two without a catalogue number next to each other by
        // name, two sharing one.
        {kHistUszczelkaFibrowa, kHistKategoria, "Uszczelka fibrowa 1/2 cala", "", "22.19.73.0", "Towar", "szt.", "1.20",
         "1.48", "0", true, "2.50", "3.08"},
        {kHistUszczelkaGumowa, kHistKategoria, "Uszczelka gumowa 3/4 cala", "", "22.19.73.0", "Towar", "szt.", "1.50",
         "1.85", "40", true, "2.90", "3.57"},
        {kHistKolano, kHistKategoria, "Kolano PP 20 mm", "KOL-PP-20", "22.21.29.0", "Towar", "szt.", "3.10", "3.81",
         "28", true, "5.00", "6.15"},
        {kHistKolano45, kHistKategoria, "Kolano PP 20 mm 45 stopni", "KOL-PP-20", "22.21.29.0", "Towar", "szt.",
         "3.40", "4.18", "15", true, "5.50", "6.77"},
    };
    // Every article stands in a category of the tree's last level, as the generated ones do.
    const long long drzewo = Liczba("select ifnull(min(ID_KATEGORII_TREE), 0) from KATEGORIA_WIELOPOZIOMOWA where POZIOM = 3");
    for (const A& a : artykuly) {
      const long long jednostka = a.id * 10;
      art.add({a.id, 1LL, a.kategoria, a.nazwa, a.indeks, a.pkwiu, a.rodzaj, "23", "23", jednostka, a.zakupN, a.zakupB,
               a.stan, "0", 0LL, drzewo});
      jed.add({jednostka, a.id, a.jednostka, "1"});
      if (a.cena1) ceny.add({a.id, 1LL, a.cenaN, a.cenaB, "", "1"});
      ceny.add({a.id, 2LL, a.cenaN, a.cenaB, "", "1"});
    }
  }

  void Dokumenty() {
    auto dzien = [](int m, int d) { return DateToDay(2024, m, d); };
    const long long a26 = kHistArtykulNazwa26, a27 = kHistArtykulNazwa27, bez = kHistArtykulBezCeny,
                    usl = kHistUsluga, bru = kHistArtykulBrutto;
    const std::vector<Dok> dokumenty = {
        {kHistPZ, "PZ", dzien(1, 15), true, "Netto", 0, 0,
         {{470010101, a26, "P", "T", "10", "25.00", "30.75", "0", "250.00", "307.50", 0, kFaktura},
          {470010102, a27, "P", "T", "20", "12.50", "15.38", "0", "250.00", "307.50", 0, kFaktura},
          {470010103, usl, "P", "U", "1", "100.00", "123.00", "0", "100.00", "123.00", 0, kFaktura}}},
        {kHistPZ + 1, "PZ", dzien(2, 10), true, "Brutto", 0, 0,
         {{470010201, bez, "P", "T", "30", "10.00", "12.30", "0", "300.00", "369.00", 0, 0},
          {470010202, bru, "P", "T", "5", "20.00", "24.60", "-10", "90.00", "110.70", 0, 0}}},
        {kHistPZ + 2, "PZ", dzien(3, 5), false, "Netto", 1, 0,
         {{470010301, a26, "P", "T", "4", "26.00", "31.98", "0", "104.00", "127.92", 0, 0}}},
        {kHistPZ + 3, "PZk", dzien(3, 20), true, "Netto", 0, kHistPZ,
         {{470010401, a26, "P", "T", "8", "25.00", "30.75", "0", "-50.00", "-61.50", 470010101, kFaktura}}},
        {kHistPZ + 4, "PZk", dzien(4, 2), true, "Netto", 0, kHistPZ,
         {{470010501, a27, "P", "T", "20", "11.90", "14.64", "0", "-12.00", "-14.76", 470010102, kFaktura}}},
        {kHistPZ + 5, "PZk", dzien(4, 15), true, "Brutto", 0, kHistPZ + 1,
         {{470010601, bez, "R", "T", "3", "10.00", "12.30", "0", "-30.00", "-36.90", 470010201, 0}}},
        {kHistWZ, "WZ", dzien(5, 6), false, "Netto", 0, 0,
         {{470011101, a26, "R", "T", "5", "40.00", "49.20", "0", "200.00", "246.00", 0, kFakturaWZ},
          {470011102, a27, "R", "T", "6", "20.00", "24.60", "0", "120.00", "147.60", 0, kFakturaWZ},
          {470011103, usl, "R", "U", "2", "150.00", "184.50", "0", "300.00", "369.00", 0, kFakturaWZ}}},
        {kHistWZ + 1, "WZ", dzien(5, 20), false, "Brutto", 0, 0,
         {{470011201, bez, "R", "T", "10", "15.00", "18.45", "0", "150.00", "184.50", 0, 0},
          {470011202, bru, "R", "T", "2", "30.00", "36.90", "0", "60.00", "73.80", 0, 0}}},
        {kHistWZ + 2, "WZk", dzien(6, 3), false, "Netto", 0, kHistWZ,
         {{470011301, a26, "P", "T", "2", "40.00", "49.20", "0", "-80.00", "-98.40", 470011101, kFakturaWZ}}},
        {kHistWZ + 3, "WZk", dzien(6, 10), false, "Brutto", 0, kHistWZ + 1,
         {{470011401, bez, "R", "T", "10", "14.00", "17.22", "0", "-10.00", "-12.30", 470011201, 0}}},
        {kHistWZ + 4, "WZk", dzien(6, 14), false, "Netto", 0, kHistWZ,
         {{470011501, a27, "R", "T", "8", "20.00", "24.60", "0", "40.00", "49.20", 470011102, kFakturaWZ}}},
        // The detailed histories' documents: a shift between warehouses in (MP, from the customer's
        // side: a second contractor of the articles) and out (MW), a receipt of one of them from
        // the supplier, and an issue after the period.
        {kHistMP, "MP", dzien(2, 20), false, "Netto", 0, 0,
         {{470012101, kHistUszczelkaFibrowa, "P", "T", "50", "1.20", "1.48", "0", "60.00", "73.80", 0, 0},
          {470012102, kHistUszczelkaGumowa, "P", "T", "40", "1.50", "1.85", "0", "60.00", "73.80", 0, 0},
          {470012103, kHistKolano, "P", "T", "30", "3.00", "3.69", "0", "90.00", "110.70", 0, 0},
          {470012104, kHistKolano45, "P", "T", "20", "3.40", "4.18", "0", "68.00", "83.64", 0, 0}}},
        {kHistMP + 1, "PZ", dzien(3, 10), true, "Netto", 0, 0,
         {{470012201, kHistKolano, "P", "T", "10", "3.10", "3.81", "0", "31.00", "38.13", 0, kFaktura}}},
        {kHistMP + 2, "MW", dzien(4, 5), false, "Netto", 0, 0,
         {{470012301, kHistUszczelkaFibrowa, "R", "T", "50", "1.20", "1.48", "0", "60.00", "73.80", 0, 0},
          {470012302, kHistKolano, "R", "T", "12", "3.00", "3.69", "0", "36.00", "44.28", 0, 0}}},
        {kHistMP + 3, "WZ", dzien(7, 10), false, "Netto", 0, 0,
         {{470012401, kHistKolano45, "R", "T", "5", "5.50", "6.77", "0", "27.50", "33.83", 0, 0}}},
    };
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT",
             "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "TRYBREJESTRACJI",
             "DOK_KOREKTY"});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "RABAT",
              "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ",
              "POZ_KOREKTY", "TRYBREJESTRACJI"});
    for (const Dok& d : dokumenty) {
      const std::string sygnatura = d.sygnatura;
      const bool przychod = sygnatura == "PZ" || sygnatura == "WZk" || sygnatura == "MP";
      const long long kontrahent = d.dostawca ? dostawca_ : odbiorca_;
      dm.add({d.id, 1LL, 1LL, DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", sygnatura), kontrahent, 2LL, 0LL,
              d.korygowany, d.korygowany != 0 ? d.korygowany : d.id,
              NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", sygnatura, d.data), static_cast<long long>(d.data),
              static_cast<long long>(d.data), przychod ? 1LL : 0LL, przychod ? 0LL : 1LL, d.bruttoNetto, "0.00",
              "0.00", d.tryb, d.korygowany != 0 ? 1LL : 0LL});
      long long lp = 0;
      for (const Poz& p : d.pozycje) {
        poz.add({p.id, d.id, p.handlowy, p.artykul, ++lp, p.rodzaj, p.rodzajArtykulu,
                 p.rodzajArtykulu == std::string("U") ? "usł." : "szt.", "1.000000", p.ilosc, "23", p.netto, p.brutto,
                 p.rabat, "0", p.wartoscNetto, p.wartoscBrutto, static_cast<long long>(d.data),
                 p.korygowana != 0 ? p.korygowana : p.id, p.korygowana, p.korygowana != 0 ? 1LL : 0LL, d.tryb});
      }
    }
    // The purchase values of the issue positions (none for 470011201 nor for the price
    // correction, which keeps the quantity) and their deliveries.
    Rows hmp(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    hmp.add({470011101LL, "125.00", "153.75"});
    hmp.add({470011102LL, "71.40", "87.82"});
    hmp.add({470011202LL, "36.00", "44.28"});
    hmp.add({470011301LL, "-50.00", "-61.50"});
    hmp.add({470011501LL, "23.80", "29.27"});
    Rows hmpp(c_, "HIST_MAG_POM_POZ",
              {"ID_HIST_POZ", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU", "CENA_ZAKUPU_BRUTTO",
               "PRZELICZNIK", "KOD_VAT", "BRUTTO_NETTO", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    long long h = 47000001;
    hmpp.add({h++, 470011101LL, 470010101LL, "5", "25.00", "30.75", "1", "23", "Netto", "125.00", "153.75"});
    hmpp.add({h++, 470011102LL, 470010102LL, "6", "11.90", "14.64", "1", "23", "Netto", "71.40", "87.82"});
    hmpp.add({h++, 470011201LL, 470010201LL, "10", "10.00", "12.30", "1", "23", "Brutto", "100.00", "123.00"});
    hmpp.add({h++, 470011202LL, 470010202LL, "2", "18.00", "22.14", "1", "23", "Brutto", "36.00", "44.28"});
    hmpp.add({h++, 470011301LL, 470010101LL, "-2", "25.00", "30.75", "1", "23", "Netto", "-50.00", "-61.50"});
    hmpp.add({h++, 470011501LL, 470010102LL, "2", "11.90", "14.64", "1", "23", "Netto", "23.80", "29.27"});
    for (const auto& [rozchod, przychod, ilosc, cena, cenaB, wartosc, wartoscB] :
         std::vector<std::tuple<long long, long long, const char*, const char*, const char*, const char*, const char*>>{
             {470012301, 470012101, "50", "1.20", "1.48", "60.00", "73.80"},
             {470012302, 470012103, "12", "3.00", "3.69", "36.00", "44.28"},
             {470012401, 470012104, "5", "3.40", "4.18", "17.00", "20.91"}}) {
      hmp.add({rozchod, wartosc, wartoscB});
      hmpp.add({h++, rozchod, przychod, ilosc, cena, cenaB, "1", "23", "Netto", wartosc, wartoscB});
    }
  }

  void Zaznaczone() {
    Rows z(c_, "ZAZNACZONE", {"ID_AUTO", "ID", "UZYCIE", "ID_SESJI"});
    long long id = 47000001;
    for (long long d : {kHistPZ, kHistPZ + 3, kHistWZ}) z.add({id++, d, 1LL, 1LL});
    z.add({id++, kHistArtykulNazwa26, 10LL, 2LL});
  }

  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, std::string>>;
    for (const DemoHistoryVariant& s : DemoHistoryVariants()) {
      const int raport = static_cast<int>(s.raport);
      const bool rozchody = raport == 7 || raport == 19;
      const long long kontrahent = rozchody ? odbiorca_ : dostawca_;
      const long long klasyfikacja = rozchody ? klasyfikacjaOdbiorcy_ : klasyfikacjaDostawcy_;
      const int n = static_cast<int>(s.wariant - HistoryVariantId(raport, 0));
      Klucze k;
      switch (n) {
        case 1: k = {{"Szczegoly", "1"}, {"GrupujWKategorie", "1"}}; break;
        case 2: k = {{"Szczegoly", "2"}}; break;
        case 3: k = {{"Szczegoly", "1"}, {"ZakupSprzedaz", "1"}, {"BruttoNetto", "1"}, {"IdCeny", "1"}}; break;
        case 4: k = {{"Szczegoly", "1"}, {"ZakupSprzedaz", "2"}, {"Fakturowane", "1"}}; break;
        case 5: k = {{"Szczegoly", "1"}, {"Dostawca", "1"}, {"IdKontrahenta", std::to_string(kontrahent)}}; break;
        case 6: k = {{"Szczegoly", "1"}, {"Dostawca", "2"}, {"IdGrupy", std::to_string(klasyfikacja)}}; break;
        case 7: k = {{"Szczegoly", "1"}, {"Dostawca", "3"}, {"ZapytajOGrupe", "1"}}; break;
        case 9: k = {{"Szczegoly", "0"}, {"GrupujWKategorie", "2"}}; break;
        case 10: k = {{"Szczegoly", "0"}, {"Syg1", rozchody ? "WZ" : "PZ"}, {"Syg3", rozchody ? "WZk" : "PZk"}}; break;
        case 11: k = {{"Szczegoly", "0"}, {"ZakupSprzedaz", "1"}, {"IdCeny", "1"}}; break;
        case 12: k = {{"Szczegoly", "0"}, {"ZakupSprzedaz", "2"}}; break;
        default: k = {{"Szczegoly", "0"}}; break;
      }
      w.add({s.wariant, s.raport, s.nazwa, 1LL});
      for (const auto& [klucz, wartosc] : k) v.add({s.wariant, klucz, wartosc});
    }
  }

  DemoContext& d_;
  db::Connection& c_;
  long long dostawca_ = 0, odbiorca_ = 0, klasyfikacjaDostawcy_ = 0, klasyfikacjaOdbiorcy_ = 0;
};

}  // namespace

// After the stock step and before the stock-taking documents, which count its articles too.
KV_DEMO_STEP("zgodność stanów magazynowych, historie przychodów i rozchodów", [](DemoContext& d) { Historie(d).Uruchom(); });

}  // namespace kv::productdb
