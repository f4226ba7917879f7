// The demo WNT invoices (db/demo/wnt_invoice_demo.h lists them): acquisitions of machine parts from
// German, Czech and Austrian suppliers between December 2012 and June 2024, each with its warehouse
// receipt PZ, the suppliers with their EU tax ids and euro accounts, and the variants "Standardowy"
// of reports 48 and 65. Everything is written value by value with fixed ids; a document's number
// continues its month's series of its kind; its totals are those of its VAT table.
#include "db/demo/wnt_invoice_demo.h"

#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Writes a set of purchase and sale documents in euro and złoty, with suppliers, articles,
// receipts, costs and print variants, and lists which of them to print and how. WNTDemo::run first
// stores the articles and suppliers, then passes a table of literal documents one by one to
// Zapisz, which computes the values of each position, has the VAT table total them and writes the
// document, its receipt, positions and costs. Zapisz also records the position ids in pozycje_,
// which Specyfikacje needs afterwards to attach instance codes and orders. Ids are fixed or
// counted up from fixed starts, so the order of the table decides the position and cost ids.
const std::vector<DemoDocumentInfo>& DemoWNTInvoices() {
  static const std::vector<DemoDocumentInfo> invoices = {
      {kWnt2012, 48, "WNT w euro wystawiona 31 grudnia 2012 (dostawca niemiecki)", {}, "Standardowy"},
      {kWnt2013, 48, "WNT w euro z 2013: tytuł bez \"VAT\", data dostawy (dostawca czeski)"},
      {kWnt2014Ebc, 48, "WNT w euro z 2014: \"Dokument Wewnętrzny WNT\", kurs EBC, numer podstawy"},
      {kWntPlnWewn, 48, "WNT w złotych ze znacznikiem faktury wewnętrznej"},
      {kWntPlnBrutto, 65, "WNT w złotych bez znacznika, ceny brutto (raport 65)", {}, "Standardowy"},
      {kWntFzWewn, 48, "faktura zakupu FZ w euro, wewnętrzna: dostawca bez NIP z numerem REGON"},
      {kWntFw, 48, "faktura eksportowa FW w euro"},
      {kWntFue, 48, "faktura WDT FUE w euro"},
      {kWntMp2012, 48, "WNT z mechanizmem podzielonej płatności, 2012: \"-MP\" w tytule"},
      {kWntMp2013, 48, "WNT z mechanizmem podzielonej płatności, 2013: bez \"-MP\""},
      {kWntDwaMomenty, 48, "WNT z 2014 z dwoma momentami podatkowymi: bez daty dostawy"},
      {kWntGotowka, 48, "WNT zapłacona gotówką w dniu wystawienia"},
      {kWntPzGotowki, 48, "ta sama faktura wydrukowana z listy dokumentów magazynowych (jej PZ)",
       "--set PRL:KONTEKST=KT_WZ"},
      {kWntPzBezFaktury, 48, "PZ bez dokumentu handlowego: odmowa wydruku", "--set PRL:KONTEKST=KT_WZ"},
      {kWntPrzedplata, 48, "WNT w przedpłacie"},
      {kWntDlugaNazwa, 48, "dostawca o pięciowierszowej nazwie, koszty w PLN"},
      {kWntBezNip, 48, "dostawca bez NIP i REGON: pusty numer pod napisem"},
      {kWntSpecyfikacje, 48,
       "WNT z narzutem i rabatem, zwrotem, wagami, seriami, kosztami z wpływem i bez wpływu na VAT", {},
       "Ze specyfikacjami"},
      {kWnt60Pozycji, 48, "WNT z 60 pozycjami"},
  };
  return invoices;
}

namespace {

// Text that does not parse becomes zero instead of raising an error, so a mistyped amount in the
// tables below shows up as 0.00 in the database.
Decimal D(const char* tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }
std::string Kwota(const Decimal& d) { return d.rounded(2).toString(2); }

// One row gives both a KONTRAHENT and a RACHUNEK_KONTRAHENTA record, which share the id. An empty
// nip or regon is deliberate data: supplier 3 has only a REGON number and supplier 5 has neither.
struct Dostawca {
  long long id;
  const char* nazwa;
  const char* nazwaPelna;
  const char* nip;  // as the supplier's country writes it, without its symbol
  const char* regon;
  const char* kraj;
  const char* ulica;
  const char* kod;
  const char* miejscowosc;
  const char* numerRachunku;  // 24 digits of a euro account at a Polish bank (check digits computed)
};

// The base of the supplier ids, reused for the price list, the orders and the order positions. The
// articles start from the same value under kArt; the rows do not clash because they are in
// different tables.
constexpr long long kD = 4800000;
// Must stay in id order without gaps: Zapisz finds a supplier at index id - kD - 1, so kD + 4 is
// read from index 3.
const Dostawca kDostawcy[] = {
    {kD + 1, "Müller Maschinenbau", "Müller Maschinenbau GmbH", "811907980", "", "DE", "Industriestraße 12", "80331",
     "München", "124010530000235891234567"},
    {kD + 2, "Strojírny Brno", "Strojírny Brno a.s.", "25512455", "", "CZ", "Hlinky 118", "603 00", "Brno",
     "105010121000009131507362"},
    {kD + 3, "Alpen Holz Handel", "Alpen Holz Handels GmbH", "", "123456785", "AT", "Salzachstraße 40", "5020",
     "Salzburg", "116020020000000298114476"},
    {kD + 4, "EHG Landmaschinen",
     "Europäische Landmaschinenhandelsgesellschaft Ersatzteilvertriebsgesellschaft "
     "Kundendienstleistungsgesellschaft Werkstattausrüstungsgesellschaft mbH & Co. KG Zweigniederlassung Leipzig",
     "141526372", "", "DE", "Messeallee 2", "04356", "Leipzig", "109010430000000145773391"},
    {kD + 5, "Jan Novák", "Jan Novák - řemeslná dílna", "", "", "CZ", "Náměstí Svobody 5", "602 00", "Brno",
     "102010260000110203114477"},
};

// Filled by position in the document table, mostly with just the first three fields. A new field
// belongs at the end with a default, otherwise the existing rows would shift their values into the
// wrong members.
struct Pozycja {
  long long artykul;
  // Always positive, for returns too: the position stores it as it stands with the kind "R", and
  // only the values computed from it turn negative.
  const char* ilosc;
  const char* cena;       // net, or gross for gross pricing; in the document's currency
  DayNumber dataVat = 0;  // its own tax point (0: the document's)
  bool zwrot = false;     // goods given back to the supplier ("R"): negative values
  const char* narzut = "0.00";  // the markup (negative: a discount) in per cent
  const char* jednostka = "szt.";
  DayNumber waznosc = 0;  // the expiry date
  const char* seria = "";
  const char* opis = "";
  // Sets the article kind of the position to "U" instead of "T"; it should agree with RODZAJ of
  // the article, as it does for kArt + 8.
  bool usluga = false;
};

// An additional cost of the document: stated in its currency (in PLN with the document's costs-in-PLN
// flag); `bezWplywu` costs do not add to the tax base.
struct Koszt {
  const char* nazwa;
  const char* ilosc;
  const char* cena;
  bool bezWplywu = false;
};

// Everything Zapisz needs for one document. The flags after the positions are given by position
// too, so a row that sets a late field has to spell out the ones before it.
struct Dokument {
  // The receipt of the document takes this id plus 100, so 4800001 has the receipt 4800101. Keep
  // new ids within that distance, or documents and receipts stop matching in their last digits.
  long long id;
  // Selects the document type and also the direction: "FW" and "FUE" are stored as sales ("s"),
  // the other signatures as purchases ("z").
  const char* sygnatura;
  long long dostawca;
  DayNumber wystawiono;
  DayNumber dostawa;  // the delivery date (0 none)
  int dniTerminu;     // from the issue date
  const char* forma;
  const char* waluta;  // "" PLN
  // Used only when waluta is not empty; a document in PLN is calculated at rate 1 whatever stands
  // here.
  const char* kurs;
  std::vector<Pozycja> pozycje;
  bool wewnetrzny = false;
  bool mp = false;
  bool brutto = false;
  long long zrodloKursu = 0;  // -1 ECB
  const char* podstawa = "";
  bool kosztyWPln = false;
  bool zaplaconoGotowka = false;
  std::vector<Koszt> koszty = {};
};

constexpr long long kArt = 4800000;

// Works on the connection of the step and keeps the running position and cost ids between
// documents, so one instance has to write the whole set.
class WNTDemo {
 public:
  explicit WNTDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    // Articles and suppliers go in first because the price list, documents and orders refer to
    // their ids.
    Artykuly();
    Dostawcy();
    CennikDostawcy();
    Warianty();
    // Day numbers count days, so the June documents are written as offsets from the 1st: cze + 4
    // is 5 June 2024, and the expiry date cze + 400 is 6 July 2025.
    const DayNumber cze = DateToDay(2024, 6, 1);
    const std::vector<Dokument> dokumenty = {
        {4800001, "FZUE", kD + 1, DateToDay(2012, 12, 31), DateToDay(2012, 12, 27), 30, "przelew 30 dni", "EUR",
         "4.0882", {{kArt + 1, "2", "1450.00"}, {kArt + 2, "40", "12.50"}}},
        {4800002, "FZUE", kD + 2, DateToDay(2013, 1, 15), DateToDay(2013, 1, 10), 30, "przelew 30 dni", "EUR", "4.1614",
         {{kArt + 3, "6", "318.00"}}},
        {4800003, "FZUE", kD + 1, DateToDay(2014, 6, 10), DateToDay(2014, 6, 4), 30, "przelew 30 dni", "EUR", "4.1276",
         {{kArt + 1, "1", "1520.00"}, {kArt + 3, "4", "320.00"}}, false, false, false, -1, "RE-2014/0612"},
        {4800004, "FZUE", kD + 2, cze + 4, cze + 2, 14, "przelew 14 dni", "", "1", {{kArt + 2, "120", "54.20"}}, true,
         false, false, 0, "", false, false, {{"Transport", "1", "380.00"}, {"Opłata manipulacyjna", "2", "45.50"}}},
        {4800005, "FZUE", kD + 1, cze + 5, cze + 3, 14, "przelew 14 dni", "", "1", {{kArt + 3, "3", "1660.50"}}, false,
         false, true},
        {4800006, "FZ", kD + 3, cze + 6, 0, 14, "przelew 14 dni", "EUR", "4.3012", {{kArt + 2, "60", "12.80"}}, true},
        {4800007, "FW", kD + 1, cze + 7, 0, 30, "przelew 30 dni", "EUR", "4.3012", {{kArt + 1, "1", "1490.00"}}},
        {4800008, "FUE", kD + 2, cze + 10, 0, 30, "przelew 30 dni", "EUR", "4.2970", {{kArt + 3, "5", "330.00"}}},
        {4800009, "FZUE", kD + 2, DateToDay(2012, 12, 20), DateToDay(2012, 12, 18), 30, "przelew 30 dni", "EUR",
         "4.0960", {{kArt + 2, "25", "12.40"}}, false, true},
        {4800010, "FZUE", kD + 1, DateToDay(2013, 3, 4), DateToDay(2013, 2, 28), 30, "przelew 30 dni", "EUR", "4.1503",
         {{kArt + 1, "1", "1465.00"}}, false, true},
        {4800011, "FZUE", kD + 2, DateToDay(2014, 2, 3), DateToDay(2014, 1, 29), 30, "przelew 30 dni", "EUR", "4.1845",
         {{kArt + 3, "2", "316.00", DateToDay(2014, 1, 29)},
          {kArt + 2, "30", "12.60", DateToDay(2014, 1, 31)},
          {kArt + 8, "1", "85.00", DateToDay(2014, 1, 31), false, "0.00", "usł.", 0, "", "", true}}},
        {4800012, "FZUE", kD + 1, cze + 11, cze + 10, 0, "gotówka", "", "1", {{kArt + 2, "10", "53.90"}}, true, false,
         false, 0, "", false, true},
        {4800013, "FZUE", kD + 2, cze + 12, cze + 11, 0, "przedpłata", "EUR", "4.3105", {{kArt + 3, "2", "325.00"}}},
        {4800014, "FZUE", kD + 4, cze + 16, cze + 13, 30, "przelew 30 dni", "EUR", "4.2996",
         {{kArt + 1, "3", "1470.00"}}, false, false, false, 0, "", true, false,
         {{"Transport krajowy (PLN)", "1", "650.00"}, {"Rozładunek (PLN)", "1", "120.00"}}},
        {4800015, "FZUE", kD + 5, cze + 17, cze + 14, 14, "przelew 14 dni", "EUR", "4.2996",
         {{kArt + 2, "8", "12.90"}}},
        // Every section of the positions: a markup and a discount, a return, weights in g, kg, t and
        // litres, a fractional quantity in kg, expiry dates and serial numbers, descriptions, costs
        // with and without VAT effect.
        {4800016, "FZUE", kD + 1, cze + 19, cze + 18, 30, "przelew 30 dni", "EUR", "4.3108",
         {{kArt + 1, "2", "1480.00", 0, false, "-5.00"},
          {kArt + 4, "2500", "0.0850", 0, false, "0.00", "szt.", cze + 400, "S-2024/118"},
          {kArt + 5, "12.5", "6.40", 0, false, "3.00", "kg", 0, "", "Blacha cięta na wymiar 1250 x 2500 mm, gr. 2 mm"},
          {kArt + 6, "1", "2150.00", 0, false, "0.00", "szt.", 0, "KT-88412"},
          {kArt + 7, "40", "7.35", 0, false, "0.00", "l", cze + 730, "L-0624-33"},
          {kArt + 2, "4", "12.50", 0, true}},
         false, false, false, 0, "", false, false,
         {{"Transport z Monachium", "1", "180.00"}, {"Ubezpieczenie przesyłki", "1", "25.00", true}}},
        // Sixty positions of the five parts (the benchmark's document).
        {4800017, "FZUE", kD + 2, cze + 20, cze + 19, 30, "przelew 30 dni", "EUR", "4.3108", SzescdziesiatPozycji()},
    };
    // A document takes its number while it is being written, so the order of the table decides the
    // numbers of documents of the same kind and month.
    for (const Dokument& dok : dokumenty) Zapisz(dok);
    // Has to follow the loop: it looks up position ids that Zapisz collected and updates position
    // rows that Zapisz inserted.
    Specyfikacje();
    // A receipt of goods that no trade document was issued for (yet).
    Pz(kWntPzBezFaktury, 0, kD + 2, cze + 18, D("2200.00"), D("2706.00"));
  }

 private:
  long long Typ(const std::string& tabela, const std::string& sygnatura) { return DocumentTypeId(c_, tabela, sygnatura); }

  void Artykuly() {
    long long kategoria = 0;
    {
      // The category is looked up by name because its id is not fixed by this step. When there is
      // no such category the articles are stored with 0.
      auto rs = c_.query("select ID_KATEGORII from KATEGORIA_ARTYKULU where NAZWA = 'Drobne' and ID_MAGAZYNU = 1");
      if (rs->next()) kategoria = std::stoll(rs->text(0));
    }
    // The gross purchase prices are the net ones plus 23 %, rounded to the grosz: 54.00 gives
    // 66.42. They are literals, so changing one means recalculating the other.
    Rows art(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
                             "PKWIU", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO"});
    art.add({kArt + 1, 1, kategoria, "Przekładnia ślimakowa SW-80", "WNT-PRZ-80", "PRZ80", "28.15.24.0", "T", "23", "23",
             "6250.00", "7687.50"});
    art.add({kArt + 2, 1, kategoria, "Łożysko kulkowe 6205-2RS", "WNT-LOZ-6205", "LOZ6205", "28.15.10.0", "T", "23", "23",
             "54.00", "66.42"});
    art.add({kArt + 3, 1, kategoria, "Silnik elektryczny 3 kW 1400 obr/min", "WNT-SIL-3K", "SIL3K", "27.11.10.0", "T",
             "23", "23", "1380.00", "1697.40"});
    art.add({kArt + 8, 1, kategoria, "Montaż i uruchomienie napędu", "WNT-USL-MON", "USLMON", "33.12.11.0", "U", "23",
             "23", "350.00", "430.50"});
    // Articles with weights (in g, kg, t and a unit counted in no total), locations and CN codes.
    Rows wag(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
                             "PKWIU", "KOD_CN", "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "CENA_ZAKUPU_NETTO",
                             "CENA_ZAKUPU_BRUTTO", "JED_WAGI", "WAGA", "LOKALIZACJA"});
    wag.add({kArt + 4, 1, kategoria, "Śruba sześciokątna M8x40 ocynk", "WNT-SRU-M8", "SRUM8", "25.94.11.0", "7318 15 88",
             "T", "23", "23", "0.37", "0.46", "g", "21.500", "A-01-03"});
    wag.add({kArt + 5, 1, kategoria, "Blacha stalowa DC01 2 mm", "WNT-BLA-DC01", "BLADC01", "24.10.31.0", "7209 17 90",
             "T", "23", "23", "27.80", "34.19", "kg", "1.000", "C-12-01"});
    wag.add({kArt + 6, 1, kategoria, "Kontener stalowy KS-2", "WNT-KON-KS2", "KONKS2", "25.29.12.0", "7310 10 00", "T",
             "23", "23", "9300.00", "11439.00", "t", "1.850", "Plac B"});
    wag.add({kArt + 7, 1, kategoria, "Olej przekładniowy 80W-90", "WNT-OLE-8090", "OLE8090", "19.20.29.0", "2710 19 87",
             "T", "23", "23", "31.60", "38.87", "l", "1.000", "B-04-02"});
    // Articles 1 to 3 were inserted without weight, location and CN code, and these three updates
    // supply them, so they must run after the inserts. Service kArt + 8 gets none of these.
    c_.execute("update ARTYKUL set KOD_CN = '8483 40 23', LOKALIZACJA = 'A-02-01', JED_WAGI = 'kg', WAGA = 18.400 "
               "where ID_ARTYKULU = " + std::to_string(kArt + 1));
    c_.execute("update ARTYKUL set KOD_CN = '8482 10 10', LOKALIZACJA = 'A-01-07', JED_WAGI = 'g', WAGA = 230.000 "
               "where ID_ARTYKULU = " + std::to_string(kArt + 2));
    c_.execute("update ARTYKUL set KOD_CN = '8501 52 30', LOKALIZACJA = 'B-01-01', JED_WAGI = 'kg', WAGA = 24.000 "
               "where ID_ARTYKULU = " + std::to_string(kArt + 3));
  }

  // The supplier's own names and indexes of his purchase price list (DrukujIndKontr "Tak").
  void CennikDostawcy() {
    Rows ck(c_, "CENNIK_KONTRAHENTA",
            {"ID_CENNIKA", "ID_ARTYKULU", "ID_KONTRAHENTA", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    // The prices repeat those of the same articles in document 4800016, 1480.00 and 0.0850, which
    // comes from this supplier. It is the document where his own names and indexes can be seen
    // beside ours.
    ck.add({kD + 1, kArt + 1, kD + 1, 1, "Schneckengetriebe SW-80", "MM-SG-80", "1480.00"});
    ck.add({kD + 2, kArt + 4, kD + 1, 1, "Sechskantschraube M8x40 verzinkt", "MM-SK-M8", "0.0850"});
  }

  // Articles repeat every 5 positions and quantities every 6, so a pair of article and quantity
  // comes back after 30 and occurs twice in the 60. For i = 7 the article is kArt + 3 at 318.00 (7
  // % 5 = 2) and the quantity is "2" (7 % 6 = 1). The rows may hold plain pointers because they
  // all point to string literals.
  static std::vector<Pozycja> SzescdziesiatPozycji() {
    static const char* const ilosci[] = {"1", "2", "3", "5", "8", "12"};
    std::vector<Pozycja> p;
    for (int i = 0; i < 60; ++i) {
      const long long artykul = kArt + 1 + (i % 5 == 4 ? 4 : i % 5);
      p.push_back({artykul, ilosci[i % 6], i % 5 == 0 ? "1450.00" : i % 5 == 1 ? "12.40" : i % 5 == 2 ? "318.00"
                                                     : i % 5 == 3 ? "0.0850" : "6.40"});
    }
    return p;
  }

  void Dostawcy() {
    Rows kon(c_, "KONTRAHENT",
             {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "CZY_FIRMA", "PLATNIK_VAT",
              "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ID_RACHUNKU", "KOD_KONTRAHENTA",
              "DOSTAWCA", "ODBIORCA", "KTORY_MAIL_DO_RAPORTOW"});
    Rows konta(c_, "RACHUNEK_KONTRAHENTA",
               {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
    int i = 0;
    for (const Dostawca& d : kDostawcy) {
      const std::string bban = d.numerRachunku;
      // The stored number has 24 digits, and the two check digits are computed from it so that the
      // account is valid. The bank id uses i before it is increased in the next statement: the
      // first supplier gets bank 1 and code 48101, the fifth bank 5 and code 48105.
      konta.add({d.id, d.id, static_cast<long long>(i % 5 + 1), AccountCheckDigits(bban), bban, "PL", "EUR"});
      kon.add({d.id, 1, d.nazwa, d.nazwaPelna, d.nip, d.regon, 1, 1, 1, d.kraj, d.kod, d.miejscowosc, d.ulica, d.id,
               48100 + ++i, 1, 0, 0});
    }
  }

  // "Standardowy" of 48 and 65, and "Ze specyfikacjami" of 48: the weights, the tax points, the
  // expiry dates and serial numbers, the descriptions, the other-pricing prices, the instance codes,
  // both order numbers, the quantities and the pricing line, by location.
  void Warianty() {
    Rows war(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    // The variant ids are declared as double for the command's tables, while the id columns take
    // integers, hence the casts here and below.
    war.add({static_cast<long long>(kWntWariant48), 48, "Standardowy", 1});
    war.add({static_cast<long long>(kWntWariant65), 65, "Standardowy", 1});
    war.add({static_cast<long long>(kWntWariantSpecyfikacje), 48, "Ze specyfikacjami", 1});
    // Only the differences from the common list below. An entry takes effect only if its key is
    // also in that list, because the loop walks the list and looks here for a replacement; a key
    // present only here would never be written.
    const std::map<std::string, const char*> specyfikacje = {
        {"DrukujWage", "1"},          {"DrukujMomenty", "1"},     {"NrSeriiDataWaznosci", "1"},
        {"DrukujOpisPozycji", "1"},   {"DrukujInfCeneNB", "1"},   {"DrukujKodyEgz", "1"},
        {"DrukujSpecZamKli", "3"},    {"DrukujSpecIlosci", "1"},  {"DrukujOpisWyceny", "1"},
        {"Sortowanie", "wg lokalizacji"}, {"KolumnaBold", "1"}, {"DrukujPKW_SWW", "2"}};
    Rows klucze(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    for (const double wariant : {kWntWariant48, kWntWariant65, kWntWariantSpecyfikacje})
      for (auto [klucz, wartosc] : std::vector<std::pair<const char*, const char*>>{
               {"DrukujDM", "1"}, {"DrukujIKat", "1"}, {"DrukujPKW_SWW", wariant == kWntWariant48 ? "2" : "0"},
               {"DrukujPracownika", "1"}, {"DrukujSpecZamKli", "0"}, {"DrukujSpecIlosci", "0"}, {"DrukujIdKlienta", "0"},
               {"DrukujKodyEgz", "0"}, {"Sortowanie", "wg porządku dodawania"}, {"KolumnaBold", "0"},
               {"PolaDodatkowe", "0000000000"}, {"PrzedPoPozycjach", "0"}, {"DrukujOpisWyceny", "0"},
               {"DrukujWage", "0"}, {"DrukujInfCeneNB", "0"}, {"DrukujUwagi", "1"}, {"NrSeriiDataWaznosci", "0"},
               {"DrukujOpisPozycji", "0"}, {"NieDrukujNazwyCD", "0"}, {"DrukujMomenty", "2"},
               {"NieDrukujDatyDostawy", "0"}, {"MarginesGorny", ""}}) {
        const auto inna = specyfikacje.find(klucz);
        // The replacement applies to "Ze specyfikacjami" alone. DrukujMomenty, for example, is
        // stored as "1" for that variant and as "2" for both "Standardowy" ones.
        klucze.add({static_cast<long long>(wariant), klucz,
                    wariant == kWntWariantSpecyfikacje && inna != specyfikacje.end() ? inna->second : wartosc});
      }
  }

  // The instance codes of the screws and the container of 4800016, and the two orders to the
  // supplier it settles (the own number and the supplier's).
  void Specyfikacje() {
    // Indexes follow the order of the positions in the document table: poz[0] is the gearbox kArt
    // + 1 and poz[3] the container kArt + 6. Moving a position of that document would attach the
    // codes and orders to other goods. Without the document the list would be empty and the
    // indexing below invalid.
    const auto& poz = pozycje_[static_cast<long long>(kWntSpecyfikacje)];
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "ID_POZYCJI_ZAMOWIENIA", "KOD_EGZEMPLARZA"});
    long long kod = 4800001;
    // The number of codes matches the quantity: one for the single container here, two for the two
    // pieces of poz[0] on the next line.
    for (const char* k : {"KS2-240611-01"}) kody.add({kod++, poz[3], 0, k});
    for (const char* k : {"SP-8841", "SP-8842"}) kody.add({kod++, poz[0], 0, k});
    Rows zam(c_, "ZAMOWIENIE", {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP", "NUMER",
                                "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI", "WARTOSC_NETTO", "WARTOSC_BRUTTO"});
    const DayNumber cze = DateToDay(2024, 6, 1);
    // The order totals follow from the document's price after the 5 % discount: 1480.00 x 0.95 =
    // 1406.00, times 2 is 2812.00 net, and with 23 % VAT 3458.76. The realisation date cze + 18 is
    // the delivery date of the document.
    zam.add({kD + 1, 1, 1, kD + 1, 2, 2, "ZD 21/05/2024", "MM-A-2024-0611", cze - 10, cze + 18, "2812.00", "3458.76"});
    zam.add({kD + 2, 1, 1, kD + 1, 2, 2, "ZD 02/06/2024", "MM-A-2024-0664", cze + 1, cze + 18, "2150.00", "2644.50"});
    Rows pz(c_, "POZYCJA_ZAMOWIENIA", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "JEDNOSTKA",
                                       "ZAMOWIONO", "ZREALIZOWANO", "CENA_NETTO", "CENA_BRUTTO"});
    // Ordered and realised quantities are equal, so both orders appear as completely filled by the
    // document.
    pz.add({kD + 1, kD + 1, kArt + 1, 2, "szt.", "2.0000", "2.0000", "1406.00", "1729.38"});
    pz.add({kD + 2, kD + 2, kArt + 6, 2, "szt.", "1.0000", "1.0000", "2150.00", "2644.50"});
    // Each order has a single position with the order's own id, so one value identifies both. The
    // link is added by an update because the document's positions were written before the orders
    // existed.
    for (const auto& [pozycja, zamowienie] : {std::pair{poz[0], kD + 1}, std::pair{poz[3], kD + 2}})
      c_.execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM = " + std::to_string(zamowienie) +
                 " where ID_POZ_DOK_MAG = " + std::to_string(pozycja));
  }

  // The receipt of the goods of a document (`dokument` 0: none), its number the id's last digits.
  void Pz(double id, double dokument, long long dostawca, DayNumber dzien, const Decimal& netto, const Decimal& brutto) {
    // Subtracting 4800100 leaves the receipt number: 4800101 becomes 1 and 4800117 becomes 17. A
    // receipt without a document needs an id outside those of the written documents, or two
    // receipts would share an id and a number.
    AddDemoReceipt(c_, static_cast<long long>(id), static_cast<long long>(dokument), dostawca, dzien, "PZ/WNT",
                   static_cast<long long>(id) - 4800100, Kwota(netto), Kwota(brutto));
  }

  // A document with its receipt and positions; its totals are those of its VAT table.
  void Zapisz(const Dokument& dok) {
    // The empty currency symbol is what marks a document in PLN; this flag decides below between
    // converted and plain amounts.
    const bool walutowy = *dok.waluta != 0;
    const Decimal kurs = walutowy ? D(dok.kurs) : Decimal(1);
    // One rate for all positions and costs. The code "23" is written separately in the VAT
    // positions and the stored rows, so a second rate would need changes in all of these places.
    const Decimal stawka = Decimal(23);
    struct Wartosci {
      Decimal netto, brutto, nettoWal, bruttoWal, cenaNetto, cenaBrutto, cenaNettoWal, cenaBruttoWal;
    };
    std::vector<Wartosci> wartosci;
    std::vector<VatPosition> vat;
    for (const auto& p : dok.pozycje) {
      Wartosci w;
      // The price after the markup; a return's values are negative.
      const Decimal cena = (D(p.cena) * (Decimal(1) + D(p.narzut) / Decimal(100))).rounded(4);
      // Negating the quantity makes all values of a return negative, which lowers the document's
      // totals: 4 pieces at 12.50 give -50.00 EUR net.
      const Decimal ilosc = p.zwrot ? Decimal(0) - D(p.ilosc) : D(p.ilosc);
      if (dok.brutto) {
        w.cenaBruttoWal = cena;
        w.cenaNettoWal = (cena * Decimal(100) / (Decimal(100) + stawka)).rounded(2);
        w.bruttoWal = (ilosc * cena).rounded(2);
        // With gross pricing the gross value is exact and the net is derived from it: 3 x 1660.50
        // = 4981.50 gross, divided by 1.23 is 4050.00 net.
        w.nettoWal = (w.bruttoWal * Decimal(100) / (Decimal(100) + stawka)).rounded(2);
      } else {
        w.cenaNettoWal = cena;
        w.cenaBruttoWal = (cena * (Decimal(100) + stawka) / Decimal(100)).rounded(2);
        // With net pricing the VAT is added to the already rounded net: 2 x 1406.00 = 2812.00,
        // plus 646.76 VAT, gives 3458.76.
        w.nettoWal = (ilosc * cena).rounded(2);
        w.bruttoWal = w.nettoWal + (w.nettoWal * stawka / Decimal(100)).rounded(2);
      }
      w.netto = (w.nettoWal * kurs).rounded(2);
      // For a currency document the PLN gross is the converted net plus VAT on that rounded net,
      // not the converted gross: 2812.00 EUR at 4.3108 is 12121.97 net and 14910.02 gross. In PLN
      // the gross is kept as calculated, so that a gross price survives unchanged.
      w.brutto = walutowy ? w.netto + (w.netto * stawka / Decimal(100)).rounded(2) : w.bruttoWal;
      // The unit prices stored are those before the markup.
      if (dok.brutto) {
        w.cenaBruttoWal = D(p.cena);
        w.cenaNettoWal = (D(p.cena) * Decimal(100) / (Decimal(100) + stawka)).rounded(4);
      } else {
        w.cenaNettoWal = D(p.cena);
        w.cenaBruttoWal = (D(p.cena) * (Decimal(100) + stawka) / Decimal(100)).rounded(4);
      }
      // The PLN unit price is rounded to the grosz, so very small prices lose precision: 0.0850
      // EUR at 4.3108 becomes 0.37. The position values are not affected, as they are converted
      // from the line's own value.
      w.cenaNetto = (w.cenaNettoWal * kurs).rounded(2);
      w.cenaBrutto = (w.cenaBruttoWal * kurs).rounded(2);
      wartosci.push_back(w);
      vat.push_back(walutowy ? VatPosition{"23", w.netto, w.brutto, w.nettoWal, w.bruttoWal}
                             : VatPosition{"23", w.netto, w.brutto, {}, {}});
    }
    // The costs that add to the tax base count in their rate as the positions do; costs in PLN of a
    // currency document add their net to the rate's PLN net (as INTER_DOKH_VAT_V counts them).
    Decimal kosztyPln;
    for (const Koszt& k : dok.koszty) {
      // A cost without effect on VAT stays out of the totals but is still stored at the end of
      // this method. In 4800016 the transport of 180.00 EUR counts, while the insurance of 25.00
      // does not.
      if (k.bezWplywu) continue;
      const Decimal netto = (D(k.ilosc) * D(k.cena)).rounded(2);
      const Decimal brutto = netto + (netto * stawka / Decimal(100)).rounded(2);
      if (walutowy && dok.kosztyWPln) kosztyPln += netto;
      else if (walutowy) vat.push_back({"23", (netto * kurs).rounded(2), {}, netto, brutto});
      else vat.push_back({"23", netto, brutto, {}, {}});
    }
    // The rate is passed only for a currency document; an empty Decimal goes in for PLN.
    VatTable t = VatTableOf(vat, dok.brutto, walutowy ? kurs : Decimal());
    // PLN costs of a currency document enter after the table is built, since they have no amount
    // in the currency. For 4800014 they are 650.00 + 120.00 = 770.00; a line of 18961.24 net
    // becomes 19731.24, with VAT of 4538.19. The PLN totals are then summed again from the lines,
    // and the currency totals stay as they were. The costs need a line with code "23" to land on,
    // which a document with any position supplies.
    if (!kosztyPln.isZero()) {
      t.net = Decimal();
      t.gross = Decimal();
      for (VatLine& l : t.lines) {
        if (l.code == "23") {
          l.net += kosztyPln;
          l.vat = (l.net * stawka / Decimal(100)).rounded(2);
        }
        t.net += l.net;
        t.gross += l.net + l.vat;
      }
    }
    const long long id = dok.id;
    const long long pz = id + 100;
    const std::string numer = NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", dok.sygnatura, dok.wystawiono);
    const Dostawca& dostawca = kDostawcy[dok.dostawca - kD - 1];
    const DayNumber termin = static_cast<DayNumber>(dok.wystawiono + dok.dniTerminu);
    // Without a delivery date the issue date stands in. This day also dates the receipt and is the
    // tax point of positions that have none of their own, while DATA_DOSTAWY keeps the 0.
    const DayNumber sprzedaz = dok.dostawa > 0 ? dok.dostawa : dok.wystawiono;
    const Decimal zaplacono = dok.zaplaconoGotowka ? t.gross : Decimal();
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT",
             "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU", "ZRODLO_KURSU",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
             "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "ZALICZKI_POBRANE", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL",
             "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG", "ID_RACHUNKU_FIRMY", "GRUPOWANIE", "MP", "WEWNETRZNY", "ROZLICZONY",
             "ID_RACHUNKU_KONTRAHENTA", "DATA_DOSTAWY", "NUMER_PODSTAWY", "KOSZTY_W_PLN"});
    const std::string sygnatura = dok.sygnatura;
    // The values follow the long column list by position. The document is entered as its own
    // original (ID_DOK_ORYGINALNEGO is its id), and the rate of a currency document is dated the
    // day before issue, so one issued on 10.06.2014 carries 9.06.2014.
    dh.add({id, 1, 1, Typ("TYP_DOKUMENTU_HANDLOWEGO", sygnatura), dok.dostawca, dok.dostawca, "k", 2, 1, numer,
            dostawca.nazwaPelna, sygnatura == "FW" || sygnatura == "FUE" ? "s" : "z", dok.wystawiono, sprzedaz, termin,
            "Września", dok.forma, PaymentSign(sygnatura == "FW" || sygnatura == "FUE" ? "s" : "z"), 0, 1, walutowy ? 1 : 0,
            std::string(dok.waluta), kurs.toString(8), walutowy ? dok.wystawiono - 1 : 0, dok.zrodloKursu,
            dok.brutto ? "Brutto" : "Netto", Kwota(t.net), Kwota(t.gross), Kwota(t.netCur), Kwota(t.grossCur),
            Kwota(zaplacono), "0.00", "0.00", Kwota(t.gross), Kwota(t.grossCur), id, 0, 1, 0, dok.mp ? 1 : 0,
            dok.wewnetrzny ? 1 : 0, dok.zaplaconoGotowka ? 1 : 0, 0LL, static_cast<long long>(dok.dostawa),
            std::string(dok.podstawa), dok.kosztyWPln ? 1 : 0});
    // The receipt gets the document's final PLN totals, so it can only be written once the costs
    // have been added in.
    Pz(static_cast<double>(pz), dok.id, dok.dostawca, sprzedaz, t.net, t.gross);
    if (dok.zaplaconoGotowka) Gotowka(dok, numer, t.gross);
    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
               {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
                "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
                "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
                "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "TRYBREJESTRACJI",
                "DATA_WAZNOSCI", "NR_SERII", "OPIS"});
    long long lp = 1;
    // Received goods come in ("P"); goods given back go out ("R").
    auto cena4 = [](const Decimal& d) { return d.toString(4); };
    for (std::size_t i = 0; i < dok.pozycje.size(); ++i) {
      const auto& p = dok.pozycje[i];
      const auto& w = wartosci[i];
      // The id is recorded under the document in the order of the positions, and that order is
      // what Specyfikacje indexes by.
      const long long posId = pozycja_++;
      pozycje_[id].push_back(posId);
      // A position belongs to the receipt and to the document at once, through pz and id. Currency
      // columns hold "0.00" for a PLN document, although the working values equal the PLN ones at
      // rate 1. RABAT takes the markup with its sign, so a 5 % discount is "-5.00", and the unit
      // prices beside it are those before it.
      const std::vector<db::Param> wiersz = {
          posId, pz, id, p.artykul, lp++, p.zwrot ? "R" : "P", p.usluga ? "U" : "T", std::string(p.jednostka),
          "1.000000", D(p.ilosc).toString(6), "23", cena4(w.cenaNetto), cena4(w.cenaBrutto),
          walutowy ? cena4(w.cenaNettoWal) : "0.00", walutowy ? cena4(w.cenaBruttoWal) : "0.00", std::string(p.narzut),
          "0.00", Kwota(w.netto), Kwota(w.brutto), walutowy ? Kwota(w.nettoWal) : "0.00",
          walutowy ? Kwota(w.bruttoWal) : "0.00", static_cast<long long>(p.dataVat > 0 ? p.dataVat : sprzedaz), posId,
          0, static_cast<long long>(p.waznosc), std::string(p.seria), std::string(p.opis)};
      pos.add(wiersz);
    }
    Rows koszty(c_, "KOSZT_DOK_HANDL",
                {"ID_KOSZTU", "ID_DOKUMENTU_HANDLOWEGO", "NAZWA", "ILOSC", "CENA_NETTO", "CENA_BRUTTO", "KOD_VAT",
                 "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BEZ_WPLYWU_NA_VAT"});
    for (const Koszt& k : dok.koszty) {
      const Decimal netto = (D(k.ilosc) * D(k.cena)).rounded(2);
      const Decimal brutto = netto + (netto * stawka / Decimal(100)).rounded(2);
      // Amounts are stored as stated, without conversion: in the document's currency, or in PLN
      // when KOSZTY_W_PLN is set. Two handling fees at 45.50 give 91.00 net and 111.93 gross.
      koszty.add({koszt_++, id, std::string(k.nazwa), D(k.ilosc).toString(4), D(k.cena).toString(4),
                  (D(k.cena) * (Decimal(100) + stawka) / Decimal(100)).rounded(4).toString(4), "23", Kwota(netto),
                  Kwota(brutto), k.bezWplywu ? 1 : 0});
    }
  }

  // The settlement of an invoice paid in cash on the day of issue, and its payment that made no
  // settlement of its own (paid at once: 2).
  void Gotowka(const Dokument& dok, const std::string& numer, const Decimal& brutto) {
    // The settlement and payment ids are fixed, so only one document of the table may be marked as
    // paid in cash. It also has to be in PLN, because the currency columns below are written as
    // empty and "0.00".
    const long long roz = 4800001;
    Rows r(c_, "ROZRACHUNEK",
           {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
            "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
            "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    r.add({roz, 1, "h", dok.id, "Z", numer, dok.wystawiono, dok.wystawiono, "k", dok.dostawca, Kwota(brutto), "0.00",
           "", "1.00000000", dok.forma, 1, 2, 1});
    Rows ifr(c_, "INTER_FIN_ROZRACH",
             {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
              "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    // The whole amount is paid with nothing left over, and the financial document id is 0 because
    // this step writes no financial document for the payment.
    ifr.add({4800001LL, 0LL, roz, "Zapłata gotówką " + numer, Kwota(brutto), "0.00", "0.00", "0.00", 2});
  }

  db::Connection& c_;
  // Counts across all documents, not within one: the two positions of the first document take
  // 4800001 and 4800002, and the second document starts at 4800003.
  long long pozycja_ = 4800001;
  long long koszt_ = 4800001;
  // Filled by Zapisz and read by Specyfikacje; the ids are kept in the order in which the
  // positions were listed.
  std::map<long long, std::vector<long long>> pozycje_;  // the positions of each document
};

}  // namespace
}  // namespace kv::productdb

// The instance lives for this one call, so the counters start again from their fixed values if the
// step is run again.
KV_DEMO_STEP("zakup: faktury WNT pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::WNTDemo(d).run(); });
