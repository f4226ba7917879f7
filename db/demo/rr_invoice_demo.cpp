// The demo RR invoices (db/demo/rr_invoice_demo.h lists them): purchases of produce from flat-rate
// farmers in June 2024 (two around 1 January 2013), each with its warehouse receipt PZ, the farmers
// with their identity documents and bank accounts, and the variant "Standardowy" of report 45.
// Everything is written value by value with fixed ids; an invoice's number continues its month's
// series of "FR" documents; the refund of a position is 7 % of its net value.
#include "db/demo/rr_invoice_demo.h"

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
    // A receipt of produce that no trade document was issued for (yet).
    Pz(kRRPzBezFaktury, 0, kR + 3, cze + 18, D("1380.00"), D("1476.60"));
  }

 private:
  long long Typ(const std::string& tabela, const std::string& sygnatura) {
    return DocumentTypeId(c_, tabela, sygnatura);
  }

  void Artykuly() {
    // The flat-rate refund's rate, beside the VAT rates (once, whichever step writes it first).
    c_.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select '7', '7.00', "
               "'Zryczałtowany zwrot podatku 7%', 1 where not exists (select 1 from STAWKA_VAT where KOD_VAT = '7')");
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

  void Wariant() {
    Rows war(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    war.add({static_cast<long long>(kRRWariantStandardowy), 45, "Standardowy", 1});
    Rows klucze(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    for (auto [klucz, wartosc] : std::vector<std::pair<const char*, const char*>>{
             {"DrukujDM", "1"}, {"DrukujNaleznosci", "0"}, {"DrukujIKat", "1"}, {"DrukujPKW_SWW", "0"},
             {"DrukujPracownika", "1"}, {"NapisKopiaOrg", "0"}, {"DrukujSpecZamKli", "0"}, {"DrukujSpecIlosci", "0"},
             {"ZmianaSprzedawcyOdb", "0"}, {"DrukujIdKlienta", "0"}, {"DrukujKodyEgz", "0"},
             {"Sortowanie", "wg porządku dodawania"}, {"KolumnaBold", "0"}, {"PolaDodatkowe", "0000000000"},
             {"PrzedPoPozycjach", "0"}, {"DrukujOpisPozycji", "0"}, {"MarginesGorny", ""}})
      klucze.add({static_cast<long long>(kRRWariantStandardowy), klucz, wartosc});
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
    Decimal nettoWal;
    for (const auto& p : dok.pozycje) nettoWal += (D(p.ilosc) * D(p.cena)).rounded(2);
    const Decimal zwrotWal = (nettoWal * Decimal(7) / Decimal(100)).rounded(2);
    const Decimal netto = dok.walutowy ? (nettoWal * kurs).rounded(2) : nettoWal;
    const Decimal brutto = netto + (netto * Decimal(7) / Decimal(100)).rounded(2);
    const Decimal bruttoWal = nettoWal + zwrotWal;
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
             "ID_RACHUNKU_KONTRAHENTA"});
    const Decimal zaplacono = D(dok.zaplacono);
    dh.add({id, 1, 1, Typ("TYP_DOKUMENTU_HANDLOWEGO", "FR"), dok.rolnik, dok.rolnik, "k", 2, 1, numer, nazwa, "z",
            dok.wystawiono, dok.zakupiono, termin, std::string(dok.miejsce), dok.forma,
            PaymentSign("z"), 0, 1, dok.walutowy ? 1 : 0, dok.walutowy ? "EUR" : "",
            kurs.toString(8), dok.walutowy ? dok.wystawiono - 1 : 0, "Netto", Kwota(netto), Kwota(brutto),
            Kwota(nettoWal), Kwota(bruttoWal), Kwota(zaplacono), "0.00", "0.00", Kwota(brutto), Kwota(bruttoWal), id,
            0, 1, 0, 0, zaplacono == brutto ? 1 : 0, dok.rolnik == 1 ? 0LL : dok.rolnik});
    Pz(static_cast<double>(pz), dok.id, dok.rolnik, dok.zakupiono, netto, brutto);
    // No settlement: the printout reads what was paid from the header, and the settlements' reports
    // have demo settlements of their own (two of these invoices are of 2012 and 2013, long before them).
    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "TRYBREJESTRACJI"});
    long long lp = 1;
    for (const auto& p : dok.pozycje) {
      const Decimal cena = D(p.cena);
      const Decimal wWal = (D(p.ilosc) * cena).rounded(2);
      const Decimal bWal = wWal + (wWal * Decimal(7) / Decimal(100)).rounded(2);
      const Decimal w = dok.walutowy ? (wWal * kurs).rounded(2) : wWal;
      const Decimal b = w + (w * Decimal(7) / Decimal(100)).rounded(2);
      const Decimal cenaPln = dok.walutowy ? (cena * kurs).rounded(2) : cena;
      const long long posId = pozycja_++;
      pos.add({posId, pz, id, p.artykul, lp++, "R", "T", p.artykul == kArt + 1 ? "t" : "kg", "1.000000",
               D(p.ilosc).toString(6), "7", Kwota(cenaPln), Kwota((cenaPln * D("1.07")).rounded(2)), Kwota(cena),
               Kwota((cena * D("1.07")).rounded(2)), "0.00", "0.00", Kwota(w), Kwota(b), Kwota(wWal), Kwota(bWal),
               dok.zakupiono, posId, 0});
    }
  }

  DemoContext& d_;
  db::Connection& c_;
  long long pozycja_ = 4500001;
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("zakup: faktury VAT RR pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::RRDemo(d).run(); });
