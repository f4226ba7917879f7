// The demo documents of the registers of warehouse and trade documents
// (db/demo/rejestry_dokumentow_demo.h), written value by value with fixed ids, no random numbers.
#include "db/demo/rejestry_dokumentow_demo.h"

#include <string>
#include <utility>

#include "db/demo/demo.h"
#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// The list is built on the first call and lives until the program ends, so callers may keep the
// returned reference. The members are string_views over literals, which stay valid just as long; a
// view over a temporary string would dangle.
const std::vector<DemoRegisterCommand>& DemoDocumentRegisterCommands() {
  // Ids are spelled out inside the texts: 5900301 is kWariantRejestruWszystkie and 5900001 the
  // contractor Elektro-Serwis, so changing either id means changing these strings too. A --set
  // value with spaces in it stands in inner quotes to remain one argument.
  static const std::vector<DemoRegisterCommand> commands = {
      {"12 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-06-30",
       "rejestr dokumentów magazynowych MG z menu: dokumenty trybu 0 okresu, MW do magazynu KR, usługi bez wartości "
       "zakupu"},
      {"12 --set PRL:KONTEKST=REJ_DOK --warehouse 2 --user 3 --from 2024-01-01 --to 2024-06-30",
       "magazyn KR, użytkownik bez prawa do cen zakupu w KR: kolumna wartości zakupu ukryta, przyjęcia z zerami"},
      {"12 --set \"PRL:FILTR=DOKMAG:ID_TYPU = 1\" --set PRL:ORDER=DOKMAG:NUMER",
       "z listy dokumentów: dokładnie dokumenty listy (przyjęcia PZ) w jej porządku"},
      {"12 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-06-30 "
       "--set \"FILTRYDOSTEPU:DOKUMENTY_MAGAZYNOWE=a.id_kontrahenta <> 5900001\"",
       "z ograniczeniem dostępu: uwaga w nagłówku, bez dokumentów kontrahenta Elektro-Serwis"},
      {"12 --set PRL:KONTEKST=REJ_DOK --variant 5900301 --from 2024-01-01 --to 2024-06-30",
       "wariant „Wszystkie magazyny”: dokumenty MG i KR firmy, bez magazynu firmy 2"},
      {"12 --set PRL:KONTEKST=REJ_DOK --variant 5900301 --user 3 --from 2024-01-01 --to 2024-06-30",
       "wszystkie magazyny, użytkownik z prawem do cen zakupu tylko w MG: wartości zakupu dokumentów KR zerowe"},
      {"12 --variant 5900301 --set \"PRL:FILTR=DOKMAG:ID_TYPU = 1\"",
       "z listy z wariantem wszystkich magazynów: odmowa (Proszę wejść w menu Raporty->Zestawienia->Rejestry dokumentów)"},
      {"13 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-06-30",
       "rejestr dokumentów handlowych firmy: nazwa z podziałem wiersza, nazwa 70 znaków w dwóch wierszach, "
       "paragon bez kontrahenta, tryby 1, 4 i 10 pominięte"},
      {"13 --set PRL:KONTEKST=REJ_DOK --warehouse 2 --user 3 --from 2024-01-01 --to 2024-06-30",
       "użytkownik bez prawa do cen zakupu w KR: zakupy z zerami"},
      {"13 --set \"PRL:FILTR=DOKH:TRYBREJESTRACJI = 4\" --set PRL:ORDER=DOKH:KONTRAHENT",
       "z listy: filtr trybu rejestracji wyłącza pomijanie trybów, porządek wg kontrahenta"},
  };
  return commands;
}

namespace {

using db::Param;

// Month comes first, and the year is fixed at 2024: Dzien(2, 10) is 10 February 2024. Both
// arguments are plain ints, so swapped ones still compile.
DayNumber Dzien(int miesiac, int dzien) { return DateToDay(2024, miesiac, dzien); }

// An empty pelna stands for "no full name", and Handlowe then falls back to nazwa. The pointer
// itself must not be null, because Handlowe dereferences it to test for the empty text.
struct Kontrahent {
  long long id, firma;
  const char* nazwa;
  const char* pelna;
};

// The full name of 5900002 has 70 characters: it wraps in the trade-document register at 50.
const Kontrahent kKontrahenci[] = {
    {5900001, 1, "Elektro-Serwis", "Elektro-Serwis Jan Nowak\r\nUsługi Elektryczne"},
    {5900002, 1, "Budmax", "Przedsiębiorstwo Produkcyjno-Handlowe Budmax Instalacje Elektryczne SA"},
    {5900003, 1, "Hurtownia Kabel", ""},
    {5900004, 2, "Iskra-Bud", "Iskra-Bud Spółka Jawna"},
};

// One line of a warehouse document. Amounts are decimal text and go to the database as written,
// with no arithmetic on the way, so net and gross must be kept consistent by hand.
struct Pozycja {
  // Must be unique across all documents, not just within one: it is the key of the position, its
  // own "original position" and the ID_POZ that ties the purchase value to it.
  long long id;
  long long artykul;  // 5900001 goods, 5900002 a service
  const char* rodzaj; // the position's kind: 'R' issue, 'P' receipt
  const char* netto;
  const char* brutto;
  const char* zakupNetto;   // HIST_MAG_POM, nullptr none
  const char* zakupBrutto;
};

// Links that do not apply are 0, not null: docelowy is set for the MW alone, kontrahent is 0
// there, and handlowy is 0 for a document without a trade document.
struct DokumentMagazynowy {
  long long id, firma, magazyn, docelowy;
  const char* sygnatura;
  long long kontrahent, handlowy;
  DayNumber data;
  bool przychod;
  const char* netto;
  const char* brutto;
  int tryb;
  // The receipts leave this empty, so they get a header row with totals and no position rows.
  std::vector<Pozycja> pozycje;
};

// There is no company or warehouse here, because Handlowe writes 1 for both on every row. A
// kontrahent of 0 matches no entry of kKontrahenci and leaves the printed name empty.
struct DokumentHandlowy {
  long long id;
  const char* sygnatura;
  const char* rodzaj;  // 's', 'z'
  long long kontrahent;
  DayNumber data;
  const char* netto;
  const char* brutto;
  int tryb;
};

// Writes the rows table by table through the one connection it refers to. Its parts share no other
// state: they are tied by the fixed ids repeated in the data.
class RejestryDokumentowDemo {
 public:
  explicit RejestryDokumentowDemo(DemoContext& d) : c_(d.connection) {}

  // Contractors and articles come before the documents that name them, and trade documents before
  // warehouse documents: WZ 5900002, for instance, carries the id of trade document 5900101.
  void run() {
    Kontrahenci();
    Artykuly();
    Handlowe();
    Magazynowe();
    Warianty();
  }

 private:
  db::Connection& c_;

  void Kontrahenci() {
    // Rows are positional: the values in each add must follow the order of this column list, here
    // and in the other methods.
    Rows kon(c_, "KONTRAHENT", {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "CZY_FIRMA", "PLATNIK_VAT",
                                "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "DOSTAWCA", "ODBIORCA"});
    for (const Kontrahent& k : kKontrahenci)
      kon.add({k.id, k.firma, k.nazwa, k.pelna, 1, 1, "PL", "62-300", "Września", "ul. Kolejowa 3", 1, 1});
  }

  // The good among the apparatus, the service among the services (the category tree follows them).
  void Artykuly() {
    Rows art(c_, "ARTYKUL", {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "INDEKS_KATALOGOWY", "RODZAJ",
                             "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI", "CENA_ZAKUPU_NETTO", "STAN", "ZAREZERWOWANO"});
    // Article and unit point at each other, ID_JEDNOSTKI one way and ID_ARTYKULU the other. This
    // works without reading back any key because both ids are fixed in advance and equal.
    Rows jed(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    jed.add({5900001LL, 5900001LL, "szt.", "1.000000"});
    jed.add({5900002LL, 5900002LL, "usł.", "1.000000"});
    art.add({5900001LL, 1LL, Kategoria("Aparatura"), "Rozdzielnica modułowa RN-12", "RN-12", "Towar", "23", "23",
             5900001LL, "120.00", "0", "0"});
    art.add({5900002LL, 1LL, Kategoria("Usługi"), "Montaż rozdzielnicy", "USL-RN", "Usługa", "23", "23", 5900002LL,
             "0.00", "0", "0"});
  }

  // Looks the category up by its exact name within warehouse 1; this step does not create
  // categories, so they must already be there. An unknown name gives 0, and the article is still
  // added with that 0 as its category.
  long long Kategoria(const char* nazwa) {
    auto rs = c_.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where ID_MAGAZYNU = 1 and NAZWA = ?",
                             {std::string(nazwa)});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }

  void Handlowe() {
    // Gross is net plus 23%, worked out beforehand: 850.00 gives 1045.50. The rows of modes 1, 3,
    // 4 and 10 differ from the others in tryb so that the register's choice by mode can be seen.
    const DokumentHandlowy dokumenty[] = {
        {5900101, "FV", "s", 5900001, Dzien(2, 10), "850.00", "1045.50", 0},
        {5900102, "FV", "s", 5900002, Dzien(3, 5), "300.00", "369.00", 0},
        {5900103, "FZ", "z", 5900003, Dzien(1, 15), "1000.00", "1230.00", 0},
        {5900104, "PR", "s", 0, Dzien(4, 2), "100.00", "123.00", 0},
        {5900105, "FV", "s", 5900001, Dzien(4, 10), "210.00", "258.30", 1},
        {5900106, "FV", "s", 5900003, Dzien(5, 5), "90.00", "110.70", 3},
        {5900107, "FV", "s", 5900002, Dzien(5, 15), "70.00", "86.10", 4},
        {5900108, "FV", "s", 5900001, Dzien(6, 20), "40.00", "49.20", 10},
    };
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "DOK_HANDLOWY",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE", "ID_DOK_ORYGINALNEGO",
             "TRYBREJESTRACJI"});
    for (const DokumentHandlowy& d : dokumenty) {
      // The document stores its own copy of the name: the full one if there is one, otherwise the
      // short one. Contractor 5900003 has an empty full name and yields "Hurtownia Kabel";
      // contractor 0 leaves the text empty.
      std::string nazwa;
      for (const Kontrahent& k : kKontrahenci)
        if (k.id == d.kontrahent) nazwa = *k.pelna ? k.pelna : k.nazwa;
      // The due date is a day number plus 14, so it crosses month ends correctly: 20 June gives 4
      // July. The whole gross value is written as still due, and each document names itself as its
      // original.
      dh.add({d.id, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", d.sygnatura), d.kontrahent, d.kontrahent, "k", 2,
              1, NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", d.sygnatura, d.data), nazwa, d.rodzaj,
              static_cast<long long>(d.data), static_cast<long long>(d.data), static_cast<long long>(d.data + 14),
              "przelew 14 dni", PaymentSign(d.rodzaj), 1, "Netto", d.netto, d.brutto, d.brutto, d.id, d.tryb});
    }
  }

  void Magazynowe() {
    // Where a document has positions, its totals must equal their sum, which nothing here
    // computes. WZ 5900002: 600.00 + 250.00 = 850.00 net and 738.00 + 307.50 = 1045.50 gross, the
    // same as its trade document 5900101. Purchase values are rounded to the grosz: 412.50 with
    // 23% is 507.375, written 507.38.
    const DokumentMagazynowy dokumenty[] = {
        {5900001, 1, 1, 0, "PZ", 5900003, 5900103, Dzien(1, 15), true, "1000.00", "1230.00", 0, {}},
        {5900002, 1, 1, 0, "WZ", 5900001, 5900101, Dzien(2, 10), false, "850.00", "1045.50", 0,
         {{5900001, 5900001, "R", "600.00", "738.00", "412.50", "507.38"},
          {5900002, 5900002, "R", "250.00", "307.50", "50.00", "61.50"}}},
        {5900003, 1, 1, 0, "WZ", 5900002, 5900102, Dzien(3, 5), false, "300.00", "369.00", 0,
         {{5900003, 5900002, "R", "300.00", "369.00", nullptr, nullptr}}},
        {5900004, 1, 1, 2, "MW", 0, 0, Dzien(4, 8), false, "240.00", "295.20", 0,
         {{5900004, 5900001, "R", "240.00", "295.20", "240.00", "295.20"}}},
        {5900005, 1, 2, 0, "PZ", 5900003, 0, Dzien(4, 20), true, "450.00", "553.50", 0, {}},
        {5900006, 1, 2, 0, "WZ", 5900001, 0, Dzien(5, 14), false, "480.00", "590.40", 0,
         {{5900006, 5900001, "R", "480.00", "590.40", "320.00", "393.60"}}},
        {5900007, 1, 1, 0, "WZ", 5900002, 0, Dzien(5, 20), false, "130.00", "159.90", 1,
         {{5900007, 5900001, "R", "130.00", "159.90", "90.00", "110.70"}}},
        {5900008, 1, 1, 0, "PZ", 5900003, 0, Dzien(6, 3), true, "75.00", "92.25", 3, {}},
        {5900009, 2, 27, 0, "PZ", 5900004, 0, Dzien(3, 12), true, "700.00", "861.00", 0, {}},
        {5900010, 2, 27, 0, "WZ", 5900004, 0, Dzien(3, 25), false, "260.00", "319.80", 0,
         {{5900010, 5900001, "R", "260.00", "319.80", "150.00", "184.50"}}},
    };
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO", "ID_TYPU", "ID_KONTRAHENTA",
             "ID_PRACOWNIKA", "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD",
             "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "TRYBREJESTRACJI", "DOK_KOREKTY"});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "RABAT",
              "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "POZ_KOREKTY",
              "TRYBREJESTRACJI"});
    Rows hmp(c_, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    for (const DokumentMagazynowy& d : dokumenty) {
      // PRZYCHOD and ROZCHOD are always opposite, both taken from the single flag. The document's
      // own id as the original, with DOK_KOREKTY 0, marks it as no correction.
      dm.add({d.id, d.firma, d.magazyn, d.docelowy, DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", d.sygnatura),
              d.kontrahent, 2, d.handlowy, d.id, NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", d.sygnatura, d.data),
              static_cast<long long>(d.data), static_cast<long long>(d.data), d.przychod ? 1 : 0, d.przychod ? 0 : 1,
              "Netto", d.netto, d.brutto, d.tryb, 0});
      // Line numbers restart for each document; the increment comes before use, so the first
      // position is 1.
      long long lp = 0;
      for (const Pozycja& p : d.pozycje) {
        // The service is recognised by its id alone. Another service article would need adding to
        // this test, or its positions would be written as goods in "szt.".
        const bool usluga = p.artykul == 5900002;
        // The positions stand outside the trade documents' VAT entries: the registers of this demo
        // read the documents' own values.
        poz.add({p.id, d.id, 0LL, p.artykul, ++lp, p.rodzaj, usluga ? "U" : "T", usluga ? "usł." : "szt.",
                 "1.000000", "1", "23", p.netto, p.brutto, "0", "0", p.netto, p.brutto, static_cast<long long>(d.data),
                 p.id, 0, d.tryb});
        // Without a purchase value no row is written at all, rather than a row of zeros; position
        // 5900003, the service on the services-only issue, is that case. zakupBrutto is not
        // tested, so it must be set whenever zakupNetto is.
        if (p.zakupNetto) hmp.add({p.id, p.zakupNetto, p.zakupBrutto});
      }
    }
  }

  // The variants of report 12 (first by name: "Aktualny magazyn", what a run without a variant takes).
  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    // The ids are declared as double; the casts lose nothing, since they are whole numbers far
    // below 2^53.
    w.add({static_cast<long long>(kWariantRejestruAktualny), 12LL, "Aktualny magazyn", 1LL});
    w.add({static_cast<long long>(kWariantRejestruWszystkie), 12LL, "Wszystkie magazyny", 1LL});
    w.add({static_cast<long long>(kWariantRejestruKrakow), 12LL, "Magazyn KR", 1LL});
    // Each entry is a variant id with its "Magazyny" and "IdMagazynu" values. Mode 0 is the
    // current warehouse, 1 all of them and 2 a chosen one; just the last uses the warehouse id,
    // here 2 for KR, and the others carry 0.
    const std::pair<double, std::pair<const char*, const char*>> klucze[] = {
        {kWariantRejestruAktualny, {"0", "0"}}, {kWariantRejestruWszystkie, {"1", "0"}}, {kWariantRejestruKrakow, {"2", "2"}}};
    // Every variant gets both keys as separate rows, including the "0" where no warehouse is
    // chosen.
    for (const auto& [id, k] : klucze) {
      v.add({static_cast<long long>(id), "Magazyny", k.first});
      v.add({static_cast<long long>(id), "IdMagazynu", k.second});
    }
  }
};

}  // namespace

}  // namespace kv::productdb

// The object is a temporary that lives until run returns, so the connection reference it holds
// need not outlast the step's context.
KV_DEMO_STEP("analizy: rejestry dokumentów",
             [](kv::productdb::DemoContext& d) { kv::productdb::RejestryDokumentowDemo(d).run(); });
