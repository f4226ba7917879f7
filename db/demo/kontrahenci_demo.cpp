// The demo contractors of the contractor browse (docs/contractors.md): fixed ids 1200001 ... of the
// demo company, none of them named by a document (each may be deleted), written value by value.
// They show every column of the list (the ten additional columns, the distinguisher, the accounts
// of the FK and RAKS books, bar codes, a payer, remarks with quotes), every row colour (held by the
// administrator, held by another user, blocked, credit-blocked), a correspondence address that
// differs, a stored warning, suppliers, recipients, an EU contractor, classifications and price
// groups, contacts with and without e-mail and a default one, contractors without contacts; and the
// warehouse user (3) limited to his list of contractors.
#include "db/demo/kontrahenci_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"

namespace kv::productdb {

// Supplies a fixed set of contractors twice: as a catalogue of ids with Polish descriptions for
// callers, and as rows that the registered demo step writes to the database. The step walks
// kKontrahenci and kKontakty in table order and derives a few columns (account code, payment text,
// warning flag) from the values beside them. Then it writes a bank account, additional field
// values and one user's access list, which name contractors by the same ids. The catalogue and the
// table are not linked by code, so a contractor added or renumbered must be changed in both.
const std::vector<DemoContractor>& DemoContractors() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. The descriptions are views of string literals and need no owner.
  static const std::vector<DemoContractor> contractors = {
      {kDemoContractorAllColumns, "wszystkie kolumny listy, płatnik, trzy kontakty (jeden bez adresu), uwagi z cudzysłowami"},
      {kDemoContractorPayer, "płatnik kontrahenta 1200001, kontakt domyślny"},
      {kDemoContractorApostrophe, "apostrof w nazwie i w kodzie kreskowym 590'1200003, dostawca"},
      {kDemoContractorHeldByAdmin, "edytowany przez użytkownika 1 (kolor czerwony)"},
      {kDemoContractorHeldByOther, "edytowany przez użytkownika 2 (kolor niebieski)"},
      {kDemoContractorBlocked, "obrót zablokowany (ZABLOKOWANY 1, szary, ukryty przy otwarciu)"},
      {kDemoContractorCreditBlock, "blokada kredytu (BLOKOWANIE 1, szary)"},
      {kDemoContractorOtherAddress, "adres korespondencyjny: to samo miasto, inny kod pocztowy"},
      {kDemoContractorWarning, "zapisane ostrzeżenie"},
      {kDemoContractorEu, "kontrahent UE (Niemcy), dostawca"},
      {kDemoContractorNoContacts, "bez osób kontaktowych, z własnym adresem e-mail"},
      {kDemoContractorFirstWithout, "pierwszy kontakt bez adresu e-mail, drugi z adresem"},
      {kDemoContractorRefused, "adres e-mail, który testowy serwer poczty odrzuca"},
      {kDemoContractorNoMail, "bez adresu e-mail i bez kontaktów"},
  };
  return contractors;
}

namespace {

using db::Param;

// One row of kKontrahenci. The initialisers are positional, so a field inserted here shifts the
// values of each row after it; the step below maps the fields to columns by name.
struct Kontrahent {
  long long id;
  const char* nazwa;
  const char* nazwaPelna;
  const char* nip;
  const char* kraj;
  const char* kod;
  const char* miasto;
  const char* ulica;
  // The three correspondence fields stay empty when there is no separate address. 1200008 is the
  // row that fills them, with the same city and another postal code.
  const char* kodKor;
  const char* miastoKor;
  const char* ulicaKor;
  const char* email;
  // A platnik of 0 means that no other contractor pays. 1200001 names 1200002, which has to exist
  // as a row of the same table.
  long long klasyfikacja, grupa, platnik;
  const char* kodKreskowy;
  const char* wyroznik;
  // Flags stored as 0 or 1. ue also decides two other columns in the step: a contractor with ue 1
  // is written with PLATNIK_VAT 0 and an empty WOJEWODZTWO.
  int dostawca, odbiorca, ue, zablokowany, blokowanie;
  // The number of the user who holds the record for editing, 0 when nobody does: 1200004 is held
  // by user 1 and 1200005 by user 2.
  double semafor;
  // Also the source of POKAZUJ_OSTRZEZENIE: an empty text writes 0 there and any other text writes
  // 1, so the flag and the text cannot disagree.
  const char* ostrzezenie;
  const char* uwagi;
  int termin;
  const char* limit;
};

// The bar code of 1200003 must stay equal to kDemoApostropheBarcode in the header, which repeats
// it as a separate literal.
const Kontrahent kKontrahenci[] = {
    {1200001, "Hurtownia Pod Dębem Sp. z o.o.", "Hurtownia Artykułów Elektrycznych „Pod Dębem” Sp. z o.o.", "7781012348",
     "PL", "61-001", "Poznań", "ul. Dębowa 12/4", "", "", "", "biuro@poddebem.example.pl", 1, 2, 1200002, "5901200000015",
     "1200000001", 1, 1, 0, 0, 0, 0, "",
     "Klient \"strategiczny\" – rabat „5%” po 30 dniach; płaci przez centralę.", 30, "50000.00"},
    {1200002, "Centrala Płatności Sp. z o.o.", "Centrala Płatności Grupy Dębowej Sp. z o.o.", "7781054329", "PL",
     "61-002", "Poznań", "ul. Główna 1", "", "", "", "centrala@poddebem.example.pl", 1, 2, 0, "5901200000022",
     "1200000002", 0, 1, 0, 0, 0, 0, "", "", 14, "100000.00"},
    {1200003, "D'Artagnan Import", "D'Artagnan Import – Hurt Oświetlenia", "5213300007", "PL", "00-950", "Warszawa",
     "ul. Muszkieterów 3", "", "", "", "import@dartagnan.example.pl", 4, 1, 0, "590'1200003", "1200000003", 1, 0, 0, 0,
     0, 0, "", "Dostawca lamp; nazwa z apostrofem.", 21, "0.00"},
    {1200004, "Zajęty Admin Sp. j.", "Zajęty Admin Sp. j.", "6340000019", "PL", "40-001", "Katowice", "ul. Mariacka 5",
     "", "", "", "biuro@zajetyadmin.example.pl", 2, 1, 0, "5901200000046", "1200000004", 0, 1, 0, 0, 0, 1, "", "", 14,
     "0.00"},
    {1200005, "Zajęty Księgowa s.c.", "Zajęty Księgowa s.c. Anna i Jan Kowal", "6340000025", "PL", "40-002",
     "Katowice", "ul. Stawowa 8", "", "", "", "biuro@zajetyksiegowa.example.pl", 2, 1, 0, "5901200000053", "1200000005",
     0, 1, 0, 0, 0, 2, "", "", 14, "0.00"},
    {1200006, "Zablokowany Handel Sp. z o.o.", "Zablokowany Handel Sp. z o.o.", "6340000031", "PL", "31-001", "Kraków",
     "ul. Floriańska 9", "", "", "", "biuro@zablokowany.example.pl", 3, 1, 0, "5901200000060", "1200000006", 0, 1, 0, 1,
     0, 0, "", "Obrót zablokowany do wyjaśnienia sald.", 7, "0.00"},
    {1200007, "Blokada Kredytu S.A.", "Blokada Kredytu S.A.", "6340000048", "PL", "31-002", "Kraków",
     "ul. Grodzka 14", "", "", "", "biuro@blokadakredytu.example.pl", 3, 3, 0, "5901200000077", "1200000007", 0, 1, 0,
     0, 1, 0, "", "Przekroczony limit kupiecki.", 7, "20000.00"},
    {1200008, "Korespondencja Inna S.A.", "Korespondencja Inna S.A.", "6340000054", "PL", "80-001", "Gdańsk",
     "ul. Długa 1", "80-958", "Gdańsk", "skr. pocztowa 75", "biuro@korespondencja.example.pl", 5, 1, 0,
     "5901200000084", "1200000008", 0, 1, 0, 0, 0, 0, "", "", 30, "0.00"},
    {1200009, "Ostrzeżenie Sp. z o.o.", "Ostrzeżenie Sp. z o.o.", "6340000060", "PL", "50-001", "Wrocław",
     "ul. Ruska 2", "", "", "", "biuro@ostrzezenie.example.pl", 1, 4, 0, "5901200000091", "1200000009", 0, 1, 0, 0, 0,
     0, "Kontrahent zalega z płatnościami powyżej 60 dni – sprzedaż tylko za gotówkę.", "", 7, "0.00"},
    {1200010, "Baumarkt Müller GmbH", "Baumarkt Müller GmbH Elektrogroßhandel", "DE123456789", "DE", "10115", "Berlin",
     "Invalidenstraße 7", "", "", "", "einkauf@mueller.example.de", 4, 1, 0, "4001200000104", "1200000010", 1, 1, 1, 0,
     0, 0, "", "Dostawy wewnątrzwspólnotowe.", 30, "0.00"},
    {1200011, "Bez Kontaktów Sp. z o.o.", "Bez Kontaktów Sp. z o.o.", "6340000077", "PL", "90-001", "Łódź",
     "ul. Piotrkowska 100", "", "", "", "biuro@bezkontaktow.example.pl", 2, 1, 0, "5901200000114", "1200000011", 0, 1,
     0, 0, 0, 0, "", "", 14, "0.00"},
    {1200012, "Kontakt Bez Adresu s.c.", "Kontakt Bez Adresu s.c.", "6340000083", "PL", "70-001", "Szczecin",
     "ul. Wały Chrobrego 1", "", "", "", "sklep@kontaktbezadresu.example.pl", 2, 1, 0, "5901200000121", "1200000012",
     0, 1, 0, 0, 0, 0, "", "", 14, "0.00"},
    {1200013, "Odrzucany Adres Sp. z o.o.", "Odrzucany Adres Sp. z o.o.", "6340000002", "PL", "20-001", "Lublin",
     "ul. Krakowskie Przedmieście 5", "", "", "", "odrzuc.zamowienia@example.pl", 2, 1, 0, "5901200000138",
     "1200000013", 0, 1, 0, 0, 0, 0, "", "", 14, "0.00"},
    {1200014, "Bez Poczty Kowalczyk", "Zakład Elektryczny Bez Poczty Jan Kowalczyk", "6340000108", "PL", "15-001",
     "Białystok", "ul. Lipowa 4", "", "", "", "", 2, 1, 0, "5901200000145", "1200000014", 0, 1, 0, 0, 0, 0, "", "", 14,
     "0.00"},
};

// The contact ids are the contractor's id times ten plus a running number: the second contact of
// 1200012 is 12000122. This leaves room for nine contacts per contractor before the ids run into
// those of the next one.
struct Kontakt {
  long long id, kontrahent;
  const char *imie, *nazwisko, *tytul, *stanowisko, *email;
  int domyslny;
};

// The default contact need not be the first one or have an address: for 1200001 it is the second
// contact, for 1200012 it is the one without an e-mail, while the second contact has one.
const Kontakt kKontakty[] = {
    {12000011, 1200001, "Adam", "Zieliński", "Pan", "Kierownik zakupów", "a.zielinski@poddebem.example.pl", 0},
    {12000012, 1200001, "Barbara", "Adamska", "Pani", "Księgowa", "b.adamska@poddebem.example.pl", 1},
    {12000013, 1200001, "Celina", "Nowak", "Pani", "Magazynier", "", 0},
    {12000021, 1200002, "Dariusz", "Wróbel", "Pan", "Dyrektor finansowy", "d.wrobel@poddebem.example.pl", 1},
    {12000031, 1200003, "Ewa", "Kamińska", "Pani", "Właściciel", "e.kaminska@dartagnan.example.pl", 1},
    {12000121, 1200012, "Aleksy", "Bąk", "Pan", "Sprzedawca", "", 1},
    {12000122, 1200012, "Zofia", "Wiśniewska", "Pani", "Kierownik sklepu", "z.wisniewska@kontaktbezadresu.example.pl", 0},
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("ramka: kontrahenci pokazowi", [](kv::productdb::DemoContext& d) {
  using namespace kv::productdb;
  // The column names here and the values in kon.add below are matched by position. A new column
  // has to be put at the same place in both lists.
  Rows kon(d.connection, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
            "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO", "KOD_POCZTOWY_KOR",
            "MIEJSCOWOSC_KOR", "ULICA_LOKAL_KOR", "ADRES_EMAIL", "ID_KLASYFIKACJI", "ID_GRUPY", "ID_PLATNIKA",
            "ID_HANDLOWCA", "KOD_KONTRAHENTA", "KOD_KRESKOWY", "RAKS_KOD_KONTRAHENTA", "WYROZNIK", "DOSTAWCA", "ODBIORCA",
            "KONTRAHENTUE", "ZABLOKOWANY", "BLOKOWANIE", "POKAZUJ_OSTRZEZENIE", "OSTRZEZENIE", "SEMAFOR", "FLAGA_STANU",
            "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "TERMIN_ZOBOWIAZAN", "LIMIT_KUPIECKI", "POLE1", "POLE2", "POLE3",
            "POLE4", "POLE5", "POLE6", "POLE7", "POLE8", "POLE9", "POLE10", "UWAGI"});
  for (const Kontrahent& k : kKontrahenci) {
    // The constant is a double and the id an integer; the comparison is exact, because whole
    // numbers of this size have an exact double value.
    const bool wszystkie = k.id == kDemoContractorAllColumns;
    // Text of additional column n. Contractor 1200001 gets a text in each of the ten, for example
    // "Pole 3 kontrahenta 1200001"; the others get "Region" with their city in the first and an
    // empty text in the rest.
    auto pole = [&](int n) -> std::string {
      if (wszystkie) return "Pole " + std::to_string(n) + " kontrahenta 1200001";
      return n == 1 ? std::string("Region ") + k.miasto : std::string();
    };
    // The running number, 1 to 14. The account code pads it to two digits, so 1200003 gets
    // "201-1203" and 1200014 gets "201-1214"; from 100 on the code would grow by a digit.
    const long long numer = k.id - 1200000;
    kon.add({k.id, 1, k.nazwa, k.nazwaPelna, k.nip, 1, k.ue ? 0 : 1, 1, k.kraj, k.kod, k.miasto, k.ulica,
             k.ue ? "" : "wielkopolskie", k.kodKor, k.miastoKor, k.ulicaKor, k.email, k.klasyfikacja, k.grupa, k.platnik,
             wszystkie ? 1LL : 0LL, 1200000 + numer, k.kodKreskowy, "201-12" + std::string(numer < 10 ? "0" : "") + std::to_string(numer),
             k.wyroznik, k.dostawca, k.odbiorca, k.ue, k.zablokowany, k.blokowanie, std::string(k.ostrzezenie).empty() ? 0 : 1,
             k.ostrzezenie, k.semafor, 0, "przelew " + std::to_string(k.termin) + " dni", k.termin, 30, k.limit,
             pole(1), pole(2), pole(3), pole(4), pole(5), pole(6), pole(7), pole(8), pole(9), pole(10), k.uwagi});
  }
  Rows kontakty(d.connection, "KONTAKT",
                {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "TYTUL", "STANOWISKO", "E_MAIL", "DOMYSLNY"});
  for (const Kontakt& k : kKontakty)
    kontakty.add({k.id, k.kontrahent, k.imie, k.nazwisko, k.tytul, k.stanowisko, k.email, k.domyslny});
  Rows rachunki(d.connection, "RACHUNEK_KONTRAHENTA",
                {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
  // The account number is stored in parts: PREFIKS, LK and the 24 digits of NUMER_RACHUNKU, joined
  // in that order, make an IBAN of 28 characters.
  rachunki.add({12000011, 1200001, 1, "61", "109010140000071219812874", "PL", "PLN"});
  Rows pola(d.connection, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
  // POZYCJA tells which additional field the value belongs to. 1200001 has values at positions 1
  // and 2, 1200003 at position 2 alone, so a contractor with a gap is covered too.
  pola.add({"Kontrahent", 1200001, 1, "Anna Kowalska"});
  pola.add({"Kontrahent", 1200001, 2, "Wielkopolska"});
  pola.add({"Kontrahent", 1200003, 2, "Mazowsze"});
  // the warehouse user sees only the contractors of his list
  Rows uprawnienia(d.connection, "UPRAWNIENIE_UZYTKOWNIKA", {"NAZWA", "ID_UZYTKOWNIKA", "ID_GRUPY", "ID_OBIEKTU", "DOZWOLONE"});
  // A row with object 0 and DOZWOLONE 0: the permission is denied in general, and the contractors
  // that remain visible come from the list written next.
  uprawnienia.add({"OKontr", kDemoListUser, 0, 0, 0});
  Rows lista(d.connection, "SUL_LISTA_OBIEKTOW", {"ID_SESJI", "RODZAJ", "ID_OBIEKTU", "NAZWA"});
  // Five contractors pass this test: 1200001, 1200002, 1200003, 1200010 and 1200011. The user's
  // number goes into ID_SESJI, and the payer 1200002 is on the list together with the contractor
  // it pays for.
  for (const Kontrahent& k : kKontrahenci)
    if (k.id <= 1200003 || k.id == kDemoContractorEu || k.id == kDemoContractorNoContacts) lista.add({kDemoListUser, 120, k.id, k.nazwa});
});
