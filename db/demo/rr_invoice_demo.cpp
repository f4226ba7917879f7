// The demo RR invoices (db/demo/rr_invoice_demo.h lists them): purchases of produce from flat-rate
// farmers in June 2024 (two around 1 January 2013), each with its warehouse receipt PZ, the farmers
// with their identity documents and bank accounts, and the variant "Standardowy" of report 45.
// Everything is written value by value with fixed ids; an invoice's number continues its month's
// series of "FR" documents; the refund of a position is 7 % of its net value.
#include "db/demo/rr_invoice_demo.h"

#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoRRInvoices() {
  static const std::vector<DemoDocumentInfo> invoices = {
      {kRRPesel, 45, "rolnik z samym numerem PESEL, dowód osobisty z organem i datą wydania", {}, "Standardowy"},
      {kRRNipDlugiDowod, 45, "rolnik z samym NIP, wiersz dokumentu tożsamości dłuższy niż 50 znaków"},
      {kRRNipPesel, 45, "rolnik z NIP i PESEL, dokument bez daty wydania"},
      {kRR2012, 45, "wystawiona 31 grudnia 2012: bez opisu rodzaju faktury"},
      {kRR2013, 45, "wystawiona 1 stycznia 2013: z opisem rodzaju faktury"},
      {kRRJedenDzien, 45, "termin płatności dzień po dacie zakupu"},
      {kRRPrzedplata, 45, "przedpłata"},
      {kRRGotowka, 45, "zapłacona gotówką w dniu wystawienia"},
      {kRRZPz, 45, "faktura z jej dokumentem PZ"},
      {kRRPzFaktury, 45, "ta sama faktura wydrukowana z listy dokumentów magazynowych (jej PZ)",
       "--set PRL:KONTEKST=KT_WZ"},
      {kRRPzBezFaktury, 45, "PZ bez dokumentu handlowego: odmowa wydruku", "--set PRL:KONTEKST=KT_WZ"},
      {kRRWalutowy, 45, "zakup w euro: rachunek rolnika z symbolem waluty"},
      {kRRRabaty, 45, "ceny netto, rabaty -10 i -5, ilość 1234,5678, klasy i opis pozycji"},
      {kRRBrutto, 45, "te same pozycje w cenach brutto"},
      {kRRGrupowane, 45, "grupowanie identycznych pozycji: jedna z sumą ilości"},
      {kRRCenniki, 45, "nazwy i indeksy z cennika zakupu rolnika i jego grupy (DrukujIndKontr \"Tak\")"},
      {kRR60Pozycji, 45, "60 pozycji na kilku stronach"},
      {kRRPrzedFunduszami, 45, "wystawiona 30 czerwca 2009: bez potrąceń na fundusze promocji"},
      {kRRJedenFundusz, 45, "wystawiona 1 lipca 2009: potrącenie na jeden fundusz i oświadczenie nabywcy"},
      {kRRDwaFundusze, 45, "potrącenia na dwa fundusze promocji, rolnik z NIP"},
      {kRROpakowania, 45, "opakowania zwrotne: przyjęto 10, wydano 4 po 0,50"},
      {kRRZaliczki, 45, "zapłacona w całości, w tym zaliczki: pozostało \"zero zł\""},
      {kRRCzesciowo, 45, "zapłacona częściowo: pozostało do zapłaty"},
      {kRRSekcjeKoncowe, 45,
       "sekcje końcowe: pola dodatkowe, uwagi, kody egzemplarzy, numery zamówień, należności rolnika, specyfikacja "
       "ilościowa",
       {}, "Z sekcjami końcowymi"},
      {kRRWalutowy, 45, "zakup w euro z wariantem sekcji końcowych: bez listy należności", {}, "Z sekcjami końcowymi"},
  };
  return invoices;
}

namespace {

using db::Param;

std::string Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
Decimal D(const char* tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }

struct Rolnik {
  long long id;
  const char* nazwa;
  const char* nip;    // nine digits (the check digit computed), "" none
  const char* pesel;  // ten digits (the check digit computed), "" none
  const char* ulica;
  const char* kod;
  const char* miejscowosc;
  const char* rodzajDowodu;
  const char* numerDowodu;
  const char* organ;
  DayNumber dataWydania;
  const char* numerRachunku;  // 24 digits: the sort code and the number (the check digits computed)
  const char* walutaRachunku;
};

constexpr long long kR = 4500000;
const Rolnik kRolnicy[] = {
    {kR + 1, "Jan Kowalczyk, Gospodarstwo Rolne", "", "6804151234", "Sokołowo 14", "62-306", "Sokołowo",
     "dowód osobisty", "ABC 123456", "Wójt Gminy Kołaczkowo", DateToDay(2019, 5, 14),
     "109010140000071219812874", ""},
    {kR + 2, "Gospodarstwo Sadownicze Maria Nowakowska", "789123456", "", "ul. Sadowa 3", "62-310", "Pyzdry",
     "dowód osobisty", "AXD 482915 (wtórnik)", "Burmistrz Miasta i Gminy Pyzdry",
     DateToDay(2021, 9, 2), "114020040000300201355387", ""},
    {kR + 3, "Stanisław Wieczorek", "667182930", "5911030456", "Bieganowo 7", "62-300", "Września", "paszport",
     "EM 0458123", "Wojewoda Wielkopolski", 0, "105010251000002343756489", ""},
    {kR + 4, "Zbigniew Maj, Ferma Drobiu", "", "7102280987", "Nowa Wieś Królewska 22", "62-300", "Września",
     "dowód osobisty", "AYZ 774410", "Prezydent Miasta Gniezna", DateToDay(2016, 3, 30),
     "102029710000690200157712", "EUR"},
};

struct Pozycja {
  long long artykul;
  const char* ilosc;
  const char* cena;  // net
  const char* rabat = "0.00";
  const char* rabat2 = "0.00";
  const char* opis = "";
  const char* klasa = "";  // nr_paczki: the produce's class
};

struct Dokument {
  long long id;
  long long rolnik;
  DayNumber wystawiono;
  DayNumber zakupiono;
  int dniTerminu;  // from the issue date
  const char* forma;
  const char* zaplacono;
  std::vector<Pozycja> pozycje;
  const char* miejsce = "Września";
  bool walutowy = false;
  bool brutto = false;   // priced gross
  bool grupuj = false;   // identical positions print once
  const char* kodZwrotu = "7";  // the flat-rate refund's code: 7 %, 6 % before 2014
  const char* zaliczki = "0.00";  // advances settled, within what was paid
  // Returnable crates (article kArt + 5 at 0,50): received from and issued to the farmer.
  const char* skrzynekPrzyjeto = nullptr;
  const char* skrzynekWydano = "0";
  const char* uwagi = "";
  const char* odebral = "";
};

constexpr long long kArt = 4500000;

class RRDemo {
 public:
  explicit RRDemo(DemoContext& d) : d_(d), c_(d.connection) {}

  void run() {
    Artykuly();
    Rolnicy();
    Wariant();
    const DayNumber cze = DateToDay(2024, 6, 1);
    const std::vector<Dokument> dokumenty = {
        {4500001, kR + 1, cze + 2, cze + 2, 14, "przelew 14 dni", "0", {{kArt + 1, "12.5", "920.00"}, {kArt + 3, "800", "1.35"}}},
        {4500002, kR + 2, cze + 4, cze + 3, 7, "przelew 7 dni", "0", {{kArt + 2, "1450", "2.10"}}},
        {4500003, kR + 3, cze + 5, cze + 5, 14, "przelew 14 dni", "0", {{kArt + 3, "2300", "1.20"}}},
        {4500004, kR + 1, DateToDay(2012, 12, 31), DateToDay(2012, 12, 31), 14, "przelew 14 dni", "0",
         {{kArt + 1, "8", "810.00"}}},
        {4500005, kR + 1, DateToDay(2013, 1, 1), DateToDay(2013, 1, 1), 14, "przelew 14 dni", "0", {{kArt + 1, "6", "815.00"}}},
        {4500006, kR + 2, cze + 10, cze + 10, 1, "przelew 1 dzień", "0", {{kArt + 2, "600", "2.25"}}},
        {4500007, kR + 3, cze + 11, cze + 11, 0, "przedpłata", "2760.60", {{kArt + 3, "2000", "1.29"}}},
        {4500008, kR + 1, cze + 12, cze + 12, 0, "gotówka", "1155.60", {{kArt + 3, "900", "1.20"}}},
        {4500009, kR + 2, cze + 14, cze + 13, 14, "przelew 14 dni", "0", {{kArt + 2, "980", "2.15"}, {kArt + 1, "3", "930.00"}}},
        {4500011, kR + 1, cze + 15, cze + 15, 14, "przelew 14 dni", "0", {{kArt + 1, "1", "900.00"}}, ""},
        {4500012, 1, cze + 15, cze + 15, 14, "gotówka", "0", {{kArt + 3, "100", "1.20"}}},
        {4500013, kR + 4, cze + 17, cze + 17, 14, "przelew 14 dni", "0", {{kArt + 1, "4", "215.00"}}, "Września", true},
    };
    for (const Dokument& dok : dokumenty) Zapisz(dok);
    // The positions: discounts, long and fractional quantities, classes, gross prices, grouping,
    // the price lists' names, many pages.
    Dokument rabaty{4500014, kR + 2, cze + 18, cze + 18, 14, "przelew 14 dni", "0",
                    {{kArt + 2, "1234.5678", "2.10", "-10.00", "-5.00", "", "kl. I"},
                     {kArt + 4, "250", "3.40", "0.00", "-5.00", "Odmiana Nantejska,\r\nmyta, w workach 25 kg", "kl. II"},
                     {kArt + 3, "0.75", "1.20"}}};
    Zapisz(rabaty);
    Dokument brutto = rabaty;
    brutto.id = 4500015;
    brutto.brutto = true;
    Zapisz(brutto);
    Dokument grupowane{4500016, kR + 3, cze + 19, cze + 19, 14, "przelew 14 dni", "0",
                       {{kArt + 3, "500", "1.20"}, {kArt + 2, "300", "2.10"}, {kArt + 3, "250", "1.20"}}};
    grupowane.grupuj = true;
    Zapisz(grupowane);
    Zapisz({4500017, kR + 1, cze + 20, cze + 20, 14, "przelew 14 dni", "0",
            {{kArt + 1, "2", "910.00"}, {kArt + 3, "400", "1.20"}, {kArt + 2, "100", "2.10"}}});
    Dokument wiele{4500018, kR + 2, cze + 21, cze + 21, 14, "przelew 14 dni", "0", {}};
    for (int i = 0; i < 60; ++i) {
      static const char* ilosci[] = {"1.5", "120", "85.5", "40", "310.25"};
      static const char* ceny[] = {"910.00", "2.15", "1.20", "3.40"};
      wiele.pozycje.push_back({kArt + 1 + i % 4, ilosci[i % 5], ceny[i % 4], "0.00", "0.00", "", i % 3 ? "" : "kl. I"});
    }
    Zapisz(wiele);
    CennikiZakupu();
    // Around the start of the deductions for the promotion funds (1 July 2009), the refund then 6 %.
    Fundusze();
    const DayNumber lip = DateToDay(2009, 7, 1);
    Dokument przed{4500019, kR + 1, lip - 1, lip - 1, 14, "przelew 14 dni", "0", {{kArt + 1, "5", "610.00"}}};
    przed.kodZwrotu = "6";
    Zapisz(przed);
    Dokument jeden{4500020, kR + 1, lip, lip, 14, "przelew 14 dni", "0", {{kArt + 1, "5", "610.00"}}};
    jeden.kodZwrotu = "6";
    Zapisz(jeden);
    Dokument dwa{4500021, kR + 2, lip, lip, 14, "przelew 14 dni", "0",
                 {{kArt + 1, "3", "615.00"}, {kArt + 2, "1200", "1.15"}, {kArt + 4, "80", "1.90"}}};
    dwa.kodZwrotu = "6";
    Zapisz(dwa);
    for (const Dokument* d : {&przed, &jeden, &dwa}) Potracenia(*d);
    // Returnable packaging and payments.
    Dokument skrzynki{4500022, kR + 1, cze + 22, cze + 22, 14, "przelew 14 dni", "0", {{kArt + 2, "500", "2.10"}}};
    skrzynki.skrzynekPrzyjeto = "10";
    skrzynki.skrzynekWydano = "4";
    Zapisz(skrzynki);
    Dokument zaliczki{4500023, kR + 3, cze + 22, cze + 22, 0, "gotówka", "1284.00", {{kArt + 3, "1000", "1.20"}}};
    zaliczki.zaliczki = "500.00";
    Zapisz(zaliczki);
    Zapisz({4500024, kR + 3, cze + 23, cze + 23, 14, "przelew 14 dni", "1000.00", {{kArt + 3, "1000", "1.20"}}});
    SekcjeKoncowe(cze);
    // A receipt of produce that no trade document was issued for (yet).
    Pz(kRRPzBezFaktury, 0, kR + 3, cze + 18, D("1380.00"), D("1476.60"));
  }

 private:
  long long Typ(const std::string& tabela, const std::string& sygnatura) {
    return DocumentTypeId(c_, tabela, sygnatura);
  }

  void Artykuly() {
    // The flat-rate refund's rate, beside the VAT rates (once, whichever step writes it first).
    for (const char* st : {"6", "7"})
      c_.execute(std::string("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select '") + st + "', '" + st +
                 ".00', 'Zryczałtowany zwrot podatku " + st + "%', 1 where not exists (select 1 from STAWKA_VAT where "
                 "KOD_VAT = '" + st + "')");
    // The produce in the category of small goods of warehouse 1 (every article has a category).
    long long kategoria = 0;
    {
      auto rs = c_.query("select ID_KATEGORII from KATEGORIA_ARTYKULU where NAZWA = 'Drobne' and ID_MAGAZYNU = 1");
      if (rs->next()) kategoria = std::stoll(rs->text(0));
    }
    Rows art(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "PKWIU",
                             "RODZAJ", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO"});
    art.add({kArt + 1, 1, kategoria, "Pszenica konsumpcyjna", "RR-PSZ-01", "PSZ01", "01.11.12.0", "T", "5", "7", "920.00", "984.40"});
    art.add({kArt + 2, 1, kategoria, "Jabłka deserowe Szampion", "RR-JAB-02", "JAB02", "01.24.10.0", "T", "5", "7", "2.10", "2.25"});
    art.add({kArt + 3, 1, kategoria, "Ziemniaki jadalne późne", "RR-ZIE-03", "ZIE03", "01.13.51.0", "T", "5", "7", "1.20", "1.28"});
    art.add({kArt + 5, 1, kategoria, "Skrzynka drewniana zwrotna", "RR-SKR-05", "SKR05", "", "O", "5", "7", "0.50", "0.50"});
    art.add({kArt + 4, 1, kategoria, "Marchew jadalna", "RR-MAR-04", "MAR04", "00.00.00-00.00", "T", "5", "7", "3.40", "3.64"});
    c_.execute("update ARTYKUL set NAZWA2 = 'z uprawy ekologicznej' where ID_ARTYKULU = " + std::to_string(kArt + 4));
  }

  // The agri-food promotion funds; the grain's and the fruit and vegetables' are deducted for.
  static long long FunduszArtykulu(long long artykul) { return artykul == kArt + 1 ? 1 : 2; }
  void Fundusze() {
    Rows f(c_, "FUNDUSZ_PROMOCJI_ART_ROLNYCH", {"ID_FPROM", "NAZWA"});
    f.add({1LL, "Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych"});
    f.add({2LL, "Fundusz Promocji Owoców i Warzyw"});
    f.add({3LL, "Fundusz Promocji Mleka"});
  }
  // What a document deducts for each fund its goods belong to: 0.1 % of their net value, as the
  // purchase writes it (also on 30 June 2009, which the printout leaves out by its date).
  void Potracenia(const Dokument& dok) {
    std::map<long long, Decimal> netto;
    for (const auto& p : dok.pozycje) netto[FunduszArtykulu(p.artykul)] += (D(p.ilosc) * D(p.cena)).rounded(2);
    Rows r(c_, "INTER_DOKH_FUNDUSZ_RR", {"ID_DOKUMENTU_HANDLOWEGO", "ID_FPROM", "WARTOSC_ODNIESIENIA", "WARTOSC_POTRACENIA"});
    for (const auto& [fundusz, wartosc] : netto)
      r.add({static_cast<long long>(dok.id), fundusz, Kwota(wartosc), Kwota((wartosc / Decimal(1000)).rounded(2))});
  }

  // The purchase price lists of farmer kR + 1 and his price group: the wheat's name and index from
  // his own, the potatoes' from the group's (beside a sales entry of the group, never printed).
  void CennikiZakupu() {
    const long long grupa = 4500001;
    c_.execute("update KONTRAHENT set ID_GRUPY = " + std::to_string(grupa) + " where ID_KONTRAHENTA = " +
               std::to_string(kR + 1));
    Rows ck(c_, "CENNIK_KONTRAHENTA", {"ID_CENNIKA", "ID_ARTYKULU", "ID_KONTRAHENTA", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    ck.add({kR + 1, kArt + 1, kR + 1, 1, "Pszenica ozima rolnika", "ROL-PSZ", "910.00"});
    Rows ci(c_, "CENNIK_INDYWIDUALNY", {"ID_CENNIKA", "ID_ARTYKULU", "ID_GRUPY", "SPRZEDAZ_ZAKUP", "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    ci.add({kR + 1, kArt + 3, grupa, 1, "Ziemniaki grupy skupu", "GRP-ZIE", "1.20"});
    ci.add({kR + 2, kArt + 3, grupa, 0, "Ziemniaki w sprzedaży", "SPR-ZIE", "1.60"});
    ci.add({kR + 3, kArt + 5, grupa, 1, "Skrzynka skupu", "GRP-SKR", "0.50"});
    ci.add({kR + 4, kArt + 5, grupa, 0, "Skrzynka w sprzedaży", "SPR-SKR", "0.60"});
  }

  // A fixed NIP or PESEL given its check digit, an account its check digits.
  static std::string ZCyfraKontrolna(const std::string& cyfry, std::initializer_list<int> wagi, bool nip) {
    int suma = 0, i = 0;
    for (int w : wagi) suma += (cyfry[static_cast<std::size_t>(i++)] - '0') * w;
    const int kontrolna = nip ? suma % 11 : (10 - suma % 10) % 10;
    return cyfry + static_cast<char>('0' + kontrolna);
  }
  static std::string Nip(const char* dziewiec) {
    return *dziewiec ? ZCyfraKontrolna(dziewiec, {6, 5, 7, 2, 3, 4, 5, 6, 7}, true) : std::string();
  }
  static std::string Pesel(const char* dziesiec) {
    return *dziesiec ? ZCyfraKontrolna(dziesiec, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}, false) : std::string();
  }

  void Rolnicy() {
    Rows kon(c_, "KONTRAHENT",
             {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
              "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO", "ID_RACHUNKU",
              "KOD_KONTRAHENTA", "DOSTAWCA", "ODBIORCA", "KTORY_MAIL_DO_RAPORTOW", "RODZAJ_DOKUMENTU_TOZSAMOSCI",
              "NR_DOKUMENTU_TOZSAMOSCI", "ORGAN_WYDAJACY", "DATA_WYDANIA_DOKUMENTU"});
    Rows konta(c_, "RACHUNEK_KONTRAHENTA",
               {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
    int i = 0;
    for (const Rolnik& r : kRolnicy) {
      const std::string bban = r.numerRachunku;
      konta.add({r.id, r.id, static_cast<long long>(i % 5 + 1), AccountCheckDigits(bban), bban, "PL",
                 std::string(r.walutaRachunku)});
      kon.add({r.id, 1, std::string(r.nazwa), r.nazwa, Nip(r.nip), Pesel(r.pesel), 0, 0, 0, "PL", r.kod,
               r.miejscowosc, r.ulica, "wielkopolskie", r.id, 45100 + ++i, 1, 0, 0, r.rodzajDowodu, r.numerDowodu,
               r.organ, static_cast<long long>(r.dataWydania)});
    }
  }

  // "Standardowy", and "Z sekcjami końcowymi" with every closing section: the additional fields
  // after the positions, the instance codes, both order numbers, the farmer's receivables, the
  // quantities.
  void Wariant() {
    Rows war(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    war.add({static_cast<long long>(kRRWariantStandardowy), 45, "Standardowy", 1});
    war.add({static_cast<long long>(kRRWariantSekcjeKoncowe), 45, "Z sekcjami końcowymi", 1});
    Rows klucze(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    const std::vector<std::pair<const char*, const char*>> standardowy = {
        {"DrukujDM", "1"}, {"DrukujNaleznosci", "0"}, {"DrukujIKat", "1"}, {"DrukujPKW_SWW", "0"},
        {"DrukujPracownika", "1"}, {"NapisKopiaOrg", "0"}, {"DrukujSpecZamKli", "0"}, {"DrukujSpecIlosci", "0"},
        {"ZmianaSprzedawcyOdb", "0"}, {"DrukujIdKlienta", "0"}, {"DrukujKodyEgz", "0"},
        {"Sortowanie", "wg porządku dodawania"}, {"KolumnaBold", "0"}, {"PolaDodatkowe", "0000000000"},
        {"PrzedPoPozycjach", "0"}, {"DrukujOpisPozycji", "0"}, {"MarginesGorny", ""}};
    const std::map<std::string, const char*> sekcje = {{"DrukujNaleznosci", "1"}, {"DrukujSpecZamKli", "3"},
                                                       {"DrukujSpecIlosci", "1"}, {"DrukujKodyEgz", "1"},
                                                       {"PolaDodatkowe", "1001000000"}, {"PrzedPoPozycjach", "1"}};
    for (auto [klucz, wartosc] : standardowy) {
      klucze.add({static_cast<long long>(kRRWariantStandardowy), klucz, wartosc});
      const auto inna = sekcje.find(klucz);
      klucze.add({static_cast<long long>(kRRWariantSekcjeKoncowe), klucz, inna == sekcje.end() ? wartosc : inna->second});
    }
  }

  // The purchase that prints every closing section (variant "Z sekcjami końcowymi"): its additional
  // fields, remarks and receiver, the instance codes of its big bags and sacks, the orders to the
  // farmer it settles, crates, and two unpaid sales to the same farmer (seed and fertiliser) as his
  // open receivables beside his own purchases, which are payables and never listed.
  void SekcjeKoncowe(DayNumber cze) {
    Dokument dok{static_cast<long long>(kRRSekcjeKoncowe), kR + 1, cze + 24, cze + 24, 14, "przelew 14 dni", "0",
                 {{kArt + 1, "4", "905.00"}, {kArt + 3, "1500", "1.15"}}};
    dok.skrzynekPrzyjeto = "8";
    dok.skrzynekWydano = "2";
    dok.uwagi = "Towar przyjęty do magazynu zbożowego nr 2.\r\nWilgotność ziarna 14,2 %, zanieczyszczenia 1,1 %.";
    dok.odebral = "Jan Kowalczyk";
    Zapisz(dok);
    const long long pszenica = pozycjeDokumentu_[0], ziemniaki = pozycjeDokumentu_[1];
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "ID_POZYCJI_ZAMOWIENIA", "KOD_EGZEMPLARZA"});
    long long kod = 4500001;
    for (const char* k : {"BB-24-0187", "BB-24-0188", "BB-24-0189", "BB-24-0190"}) kody.add({kod++, pszenica, 0, k});
    kody.add({kod++, ziemniaki, 0, "WOR-0457/24"});
    // The orders to the farmer, one per article: the own number and the farmer's.
    Rows zam(c_, "ZAMOWIENIE", {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP", "NUMER",
                                "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI", "WARTOSC_NETTO", "WARTOSC_BRUTTO"});
    zam.add({kR + 1, 1, 1, kR + 1, 2, 2, "ZD 12/06/2024", "ROL/14/2024", cze + 11, cze + 24, "3620.00", "3873.40"});
    zam.add({kR + 2, 1, 1, kR + 1, 2, 2, "ZD 15/06/2024", "ROL/15/2024", cze + 14, cze + 24, "1725.00", "1845.75"});
    Rows pz(c_, "POZYCJA_ZAMOWIENIA", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "JEDNOSTKA", "ZAMOWIONO",
                                       "ZREALIZOWANO", "CENA_NETTO", "CENA_BRUTTO"});
    pz.add({kR + 1, kR + 1, kArt + 1, 2, "t", "4.0000", "4.0000", "905.00", "968.35"});
    pz.add({kR + 2, kR + 2, kArt + 3, 2, "kg", "1500.0000", "1500.0000", "1.15", "1.23"});
    for (const auto& [pozycja, zamowienia] : {std::pair{pszenica, kR + 1}, std::pair{ziemniaki, kR + 2}})
      c_.execute("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM = " + std::to_string(zamowienia) +
                 " where ID_POZ_DOK_MAG = " + std::to_string(pozycja));
    Rows pola(c_, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
    pola.add({"Dokument_handlowy", static_cast<long long>(kRRSekcjeKoncowe), 1, "UK/2024/RR/07"});
    pola.add({"Dokument_handlowy", static_cast<long long>(kRRSekcjeKoncowe), 4, "Skup w Sokołowie"});
    // The farmer's open receivables: sales of seed and fertiliser, unpaid, each with its settlement.
    struct Sprzedaz {
      long long id;
      DayNumber dzien;
      int dni;
      const char *netto, *brutto;
    };
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA", "TYP_PLATNIKA",
             "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY",
             "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "TRYBREJESTRACJI", "DOK_HANDLOWY",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE", "RAZEM_ZAPLACONO",
             "ID_DOK_ORYGINALNEGO", "POZOSTALO", "ROZLICZONY"});
    Rows roz(c_, "ROZRACHUNEK", {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
                                 "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL",
                                 "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    const DayNumber maj = DateToDay(2024, 5, 1);
    for (const Sprzedaz& s : {Sprzedaz{static_cast<long long>(kRRNaleznoscSiew), maj + 9, 14, "1500.00", "1620.00"},
                              Sprzedaz{static_cast<long long>(kRRNaleznoscNawozy), cze + 4, 30, "2400.00", "2952.00"}}) {
      const std::string numer = NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", "FV", s.dzien);
      const DayNumber termin = static_cast<DayNumber>(s.dzien + s.dni);
      dh.add({s.id, 1, 1, Typ("TYP_DOKUMENTU_HANDLOWEGO", "FV"), kR + 1, kR + 1, "k", 2, 1, numer, kRolnicy[0].nazwa, "s",
              s.dzien, s.dzien, termin, "Września", "przelew " + std::to_string(s.dni) + " dni", PaymentSign("s"), 0, 1,
              "Netto", s.netto, s.brutto, s.brutto, "0.00", s.id, s.brutto, 0});
      roz.add({s.id, 1, "h", s.id, "N", numer, s.dzien, termin, "k", kR + 1, s.brutto, "0.00", "przelew", 1, 2, 0});
    }
  }

  // The receipt of the goods of a document (`dokument` 0: none), its number the id's last digits.
  void Pz(double id, double dokument, long long rolnik, DayNumber dzien, const Decimal& netto, const Decimal& brutto) {
    AddDemoReceipt(c_, static_cast<long long>(id), static_cast<long long>(dokument), rolnik, dzien, "PZ/RR",
                   static_cast<long long>(id) - 4500100, Kwota(netto), Kwota(brutto));
  }

  // A document with its receipt and positions. A position's value is its quantity times its net
  // price; the document's refund is that of its rate's sum (7 %, rounded once), as its VAT table
  // computes it; a purchase in euro is valued in złoty at the document's rate.
  void Zapisz(const Dokument& dok) {
    const Decimal kurs = dok.walutowy ? D("4.2950") : Decimal(1);
    const Decimal st = D(dok.kodZwrotu), zBrutto = Decimal(1) + st / Decimal(100);
    // The document's values: the sums of its positions' values priced as the printout prices them,
    // the refund that of the sum (7 %, rounded once), a gross sum split by the refund's share.
    auto wartosci = [&](bool wal) {
      Decimal suma;
      for (const auto& p : dok.pozycje) suma += Wartosc(p, wal ? Decimal(1) : kurs, dok.brutto, zBrutto);
      const Decimal zwrot = dok.brutto ? (suma * st / (st + Decimal(100))).rounded(2) : (suma * st / Decimal(100)).rounded(2);
      return dok.brutto ? std::pair{suma - zwrot, suma} : std::pair{suma, suma + zwrot};
    };
    // The crates count in the document's totals at their value (code "zw"), not in the refund.
    const Decimal skrzynki =
        dok.skrzynekPrzyjeto ? ((D(dok.skrzynekPrzyjeto) - D(dok.skrzynekWydano)) * D("0.50")).rounded(2) : Decimal(0);
    auto [netto, brutto] = wartosci(false);
    auto [nettoWal, bruttoWal] = wartosci(true);
    if (dok.walutowy) {  // złoty from the currency net at the document's rate, as its VAT table has them
      netto = (nettoWal * kurs).rounded(2);
      brutto = netto + (netto * st / Decimal(100)).rounded(2);
    }
    netto += skrzynki;
    brutto += skrzynki;
    nettoWal += skrzynki;
    bruttoWal += skrzynki;
    const long long id = static_cast<long long>(dok.id);
    const long long pz = id + 100;
    // The month's series of RR invoices continued (another step may have begun it).
    const std::string numer = NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", "FR", dok.wystawiono);
    const std::string nazwa = dok.rolnik == 1 ? std::string("Sprzedaż detaliczna")
                                              : std::string(kRolnicy[dok.rolnik - kR - 1].nazwa);
    const DayNumber termin = static_cast<DayNumber>(dok.wystawiono + dok.dniTerminu);
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT",
             "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
             "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "ZALICZKI_POBRANE", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL",
             "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG", "ID_RACHUNKU_FIRMY", "GRUPOWANIE", "MP", "ROZLICZONY",
             "ID_RACHUNKU_KONTRAHENTA", "UWAGI", "ODEBRAL", "POZOSTALO"});
    const Decimal zaplacono = D(dok.zaplacono);
    dh.add({id, 1, 1, Typ("TYP_DOKUMENTU_HANDLOWEGO", "FR"), dok.rolnik, dok.rolnik, "k", 2, 1, numer, nazwa, "z",
            dok.wystawiono, dok.zakupiono, termin, std::string(dok.miejsce), dok.forma,
            PaymentSign("z"), 0, 1, dok.walutowy ? 1 : 0, dok.walutowy ? "EUR" : "",
            kurs.toString(8), dok.walutowy ? dok.wystawiono - 1 : 0, dok.brutto ? "Brutto" : "Netto", Kwota(netto), Kwota(brutto),
            Kwota(nettoWal), Kwota(bruttoWal), Kwota(zaplacono), "0.00", dok.zaliczki, Kwota(brutto), Kwota(bruttoWal), id,
            0, 1, dok.grupuj ? 1 : 0, 0, zaplacono == brutto ? 1 : 0, dok.rolnik == 1 ? 0LL : dok.rolnik,
            std::string(dok.uwagi), std::string(dok.odebral), Kwota(brutto - zaplacono)});
    Pz(static_cast<double>(pz), dok.id, dok.rolnik, dok.zakupiono, netto, brutto);
    // No settlement: the printout reads what was paid from the header, and the settlements' reports
    // have demo settlements of their own (two of these invoices are of 2012 and 2013, long before them).
    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "TRYBREJESTRACJI", "OPIS",
              "NR_PACZKI", "OPAKOWANIA_PRZYJETO", "OPAKOWANIA_WYDANO"});
    long long lp = 1;
    pozycjeDokumentu_.clear();
    for (const auto& p : dok.pozycje) {
      const Decimal cena = D(p.cena);
      const Decimal cenaPln = dok.walutowy ? (cena * kurs).rounded(2) : cena;
      auto wartosciPozycji = [&](const Decimal& k) {
        const Decimal w = Wartosc(p, k, dok.brutto, zBrutto);
        const Decimal zwrot = dok.brutto ? (w * st / (st + Decimal(100))).rounded(2) : (w * st / Decimal(100)).rounded(2);
        return dok.brutto ? std::pair{w - zwrot, w} : std::pair{w, w + zwrot};
      };
      const auto [w, b] = wartosciPozycji(kurs);
      const auto [wWal, bWal] = wartosciPozycji(Decimal(1));
      const long long posId = pozycja_++;
      pozycjeDokumentu_.push_back(posId);
      pos.add({posId, pz, id, p.artykul, lp++, "R", "T", p.artykul == kArt + 1 ? "t" : "kg", "1.000000",
               D(p.ilosc).toString(6), dok.kodZwrotu, Kwota(cenaPln), Kwota((cenaPln * zBrutto).rounded(2)), Kwota(cena),
               Kwota((cena * zBrutto).rounded(2)), p.rabat, p.rabat2, Kwota(w), Kwota(b), Kwota(wWal), Kwota(bWal),
               dok.zakupiono, posId, 0, std::string(p.opis), std::string(p.klasa), "0", "0"});
    }
    if (dok.skrzynekPrzyjeto) {
      const Decimal ilosc = D(dok.skrzynekPrzyjeto) - D(dok.skrzynekWydano);
      const Decimal w = (ilosc * D("0.50")).rounded(2);
      const long long posId = pozycja_++;
      pos.add({posId, pz, id, kArt + 5, lp++, "R", "O", "szt", "1.000000", ilosc.toString(6), "zw", "0.50", "0.50", "0.50",
               "0.50", "0.00", "0.00", Kwota(w), Kwota(w), Kwota(w), Kwota(w), dok.zakupiono, posId, 0, "", "",
               D(dok.skrzynekPrzyjeto).toString(4), D(dok.skrzynekWydano).toString(4)});
    }
  }

  // A position's value by the price basis: the quantity to 4 decimals times the price with both
  // discounts applied (rounded once), `kurs` the rate of a price in euro.
  static Decimal Wartosc(const Pozycja& p, const Decimal& kurs, bool brutto, const Decimal& zBrutto) {
    Decimal cena = (D(p.cena) * kurs).rounded(2);
    if (brutto) cena = (cena * zBrutto).rounded(2);
    const Decimal mnoznik = (Decimal(1) + D(p.rabat) / Decimal(100)) * (Decimal(1) + D(p.rabat2) / Decimal(100));
    return ((mnoznik * cena).rounded(2) * D(p.ilosc).rounded(4)).rounded(2);
  }

  DemoContext& d_;
  db::Connection& c_;
  long long pozycja_ = 4500001;
  std::vector<long long> pozycjeDokumentu_;  // the goods positions of the last document written
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("zakup: faktury VAT RR pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::RRDemo(d).run(); });
