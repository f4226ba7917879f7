// FakturaVAT_Rap: the VAT invoice of one trade document (report 1) and, in bill mode, its bill
// (report 23). This file holds the run: the document id from the launch context, the options, the
// checks that refuse a document, the parties, the bank account and payment term, the invoice issued
// for a retail receipt, the currency and the titles, and what the run leaves for the output step.
#include "sales/fakturavat_rap.h"

#include <string>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "sales/fakturavat.h"
#include "sales/kontekst_faktury.h"
#include "sales/tytul_faktury.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;


namespace {

using faktura::Id;
using faktura::Kolumna;

// The constructor hands this record to the base class, so its names and mode flags hold for every
// run; being constexpr, it cannot be changed per document.
constexpr OpisRaportu kOpis{"FakturaVAT_Rap", "kolva037", "KOLVA037$REPORT", "KOLVA037$PROGRESSWINDOW",
                            "DOKUMENT_HANDLOWY_RAP", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ false};

// A blank base currency setting counts as PLN, so the comparisons with a document's or an
// account's currency do not run against an empty text.
std::string WalutaBazowa() {
  const std::string w = GLO.WAL_BAZOWA.clip();
  return w.empty() ? std::string("PLN") : w;
}

}  // namespace

// The id goes to the base class and is also kept in id_dok_handl, which the queries and the view
// filter use. The fields are bound here while still unset; later steps such as RachunekIPlatnosc
// and Waluta give them their values.
FakturaVAT::FakturaVAT(std::uint8_t podglad, double id) : WydrukFaktury(kOpis, podglad, id), id_dok_handl(id) {
  auto& r = Raport;
  r.bind("BAN:NAZWA", BAN.NAZWA);
  r.bind("BAN:SWIFT", BAN.SWIFT);
  r.bind("RACHFIR:NUMER_RACHUNKU", NUMER_RACHUNKU);
  r.bind("WYDANOG", WYDANOG);
  r.bind("WALUTA", WALUTA);
  r.bind("DOSTAWA_DATA", DOSTAWA_DATA);
  r.bind("DOSTAWA_ILOSC", DOSTAWA_ILOSC);
  r.bind("OPISCENANB", OPISCENANB);
  r.bind("CENANB", CENANB);
  r.bind("SUMA_NETTO", SUMA_NETTO);
  r.bind("SUMA_BRUTTO", SUMA_BRUTTO);
  r.bind("SUMATOWAROW", SUMATOWAROW);
  r.bind("SUMATOWAROWSLOWNIE", SUMATOWAROWSLOWNIE);
  r.bind("OP_LP", OP_LP);
  r.bind("OP_NAZWA", OP_NAZWA);
  r.bind("OP_WYDANO", OP_WYDANO);
  r.bind("OP_PRZYJETO", OP_PRZYJETO);
  r.bind("OP_CENA", OP_CENA);
  r.bind("OP_WARTOSC", OP_WARTOSC);
  r.bind("OPR_WYDANO", OPR_WYDANO);
  r.bind("OPR_PRZYJETO", OPR_PRZYJETO);
  r.bind("OPR_WARTOSC", OPR_WARTOSC);
  r.bind("STRINGWGKURSU", STRINGWGKURSU);
  r.bind("WPLATA_BIEZACA", WPLATA_BIEZACA);
  r.bind("ZALICZKI", ZALICZKI);
  r.bind("POZOSTALO", POZOSTALO);
  r.bind("POZOSTALO_SLOWNIE", POZOSTALO_SLOWNIE);
}

// --- Start of the run.

void FakturaVAT::PoczatekRaportu() {
  // Read once at the start; the flag later selects the issuing procedure, the price captions, the
  // place of the paid box and the title.
  trybRachunku_ = TRYBRACHUNKU == 1;
  // The document: the one given, or the invoice of the warehouse document or service order the
  // printout was launched from.
  const DokumentFaktury dokument = DokumentFakturyZKontekstu(PRL.KONTEKST.str(), id_dok_handl);
  using Z = DokumentFaktury::Zrodlo;
  // The last four cases carry on without a word. The advance invoice case asks first: answer 2
  // continues, and any other answer sets the reply to 2 and ends the report.
  switch (dokument.zrodlo) {
    case Z::BladZapytania: SprawdzBlad(); break;
    case Z::BrakDlaZlecenia:
      Ostrzezenie("Wybrany dokument zlecenia serwisowego nie jest powiązany z żadnym dokumentem handlowym!");
    case Z::BrakDlaWydania:
      Ostrzezenie("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
    case Z::ZFakturyZaliczkowej:
      if (sulrun::MSG_PYTANIE("Dokument został powiązany z fakturą zaliczkową. Wystawionych faktur zaliczkowych "
                              "dokumentujących łącznie rozliczenie zaliczkami na 100% wartości może być wiele. Z tego "
                              "miejsca można wydrukować tylko pierwszą fakturę zaliczkową. Kontynuować?") != 2) {
        OdpowiedzRaportu = 2;
        ZakonczRaport();
      }
      break;
    case Z::ZeZlecenia:
    case Z::ZWydania:
    case Z::ZKorektyWydania:
    case Z::Podany: break;
  }
  // An id derived from another document must replace the launch id in both places, the member used
  // by the queries here and the copy held by the base class.
  if (dokument.zrodlo != Z::Podany) {
    id_dok_handl = dokument.id;
    UstawIdDokumentu(dokument.id);
  }

  // The settlement id has to be looked up after the document id is final. WartosciNaglowka uses it
  // to decide whether a cash invoice was paid.
  idRozrachunku_ = faktura::Liczba(sulrun::FUNCSQL(
                                       "select id_rozrachunku from rozrachunek_mag_v with (nolock) where id_firmy=" +
                                       Id(GLO.ID_FIRMY) + " and id_nag_dok_m=" + Id(id_dok_handl) + " and typ_dok='h'"))
                       .toDouble();
  SprawdzBlad();
  opcje_ = WczytajOpcjeFaktury();
  // The captions depend on the copy/original and print-time options, so the options have to be
  // loaded first.
  PrzygotujNapisy(opcje_.NapisKopiaOrg, opcje_.DrukujGodzine);
}

// ZamknijPliki closes the same nine files; a file added to one list must be added to the other.
void FakturaVAT::OtworzPliki() {
  for (auto* f : {&Access<FIRMA>(), &Access<ADRESY_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(),
                  &Access<RACHUNEK_FIRMY>(), &Access<BANKI>(), &Access<TYP_DOKUMENTU_HANDLOWEGO>(),
                  &Access<DOKUMENT_HANDLOWY>(), &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>()})
    f->Open();
}

void FakturaVAT::ZamknijPliki() {
  // The two result sets are not in the list of OtworzPliki, so they are closed separately, ahead
  // of the tables.
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  for (auto* f : {&Access<FIRMA>(), &Access<ADRESY_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(),
                  &Access<RACHUNEK_FIRMY>(), &Access<BANKI>(), &Access<TYP_DOKUMENTU_HANDLOWEGO>(),
                  &Access<DOKUMENT_HANDLOWY>(), &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>()})
    f->Close();
}

// The filter in UstawWidok refers to the member by this text, so both spellings must agree. The
// address is bound, not a value, because PoczatekRaportu may replace the id.
void FakturaVAT::PowiazZmienne() { BIND("id_dok_handl", &id_dok_handl); }

bool FakturaVAT::UstawWidok() {
  widok_.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl");
  return true;
}

// --- One record: the document.

void FakturaVAT::PrzetworzRekord() {
  TYPDH.ID_TYPU = DOKHRAP.ID_TYPU;
  // Fetch looks the type up by the key just placed in the record and returns 0 on success. If the
  // type is not found the signature stays empty, and the receipt branches for "PR" are not taken.
  sygnatura_ = Access<TYP_DOKUMENTU_HANDLOWEGO>().Fetch(PK_TYP_DOKUMENTU_HANDLOWEGO) == 0 ? TYPDH.SYGNATURA.clip()
                                                                                         : std::string();
  DOKH.ID_DOKUMENTU_HANDLOWEGO = DOKHRAP.ID_DOKUMENTU_HANDLOWEGO;
  // Clearing after a failed fetch keeps the fields of a previously read document from being taken
  // for this one's.
  if (Access<DOKUMENT_HANDLOWY>().Fetch(PK_DOKUMENT_HANDLOWY) != 0) Access<DOKUMENT_HANDLOWY>().Clear();
  // These are working copies: Waluta may switch the document to the base currency or replace the
  // rate and its date, while the DOKHRAP record keeps the original values.
  walutowy_ = DOKHRAP.DOK_WAL;
  symbolWaluty_ = DOKHRAP.SYM_WAL.clip();
  kurs_ = DOKHRAP.PRZELICZNIK_WAL.value();
  dataKursu_ = DOKHRAP.DATA_KURSU;
  idPlatnika_ = DOKHRAP.ID_PLATNIKA;

  // The order matters. Sprawdzenia refuses a document before anything is issued. FakturaDoParagonu
  // may change the issue date and replaces the number, so it precedes WartosciNaglowka and Tytuly.
  // Tytuly also needs the currency flag as Waluta leaves it.
  Sprawdzenia();
  Strony(sygnatura_);
  RachunekIPlatnosc();
  if (sygnatura_ == "PR") FakturaDoParagonu();
  WartosciNaglowka();
  Waluta();
  Tytuly();

  // The report's title, the PDF name and the header.
  Raport.setTitle(tytul_);
  // A name given for the batch takes precedence over the title. Slashes are replaced because
  // document numbers may contain them and a file name cannot.
  const std::string nazwaPdf = NAZWAPDFZESLOTU.clip().empty() ? tytul_ : NAZWAPDFZESLOTU.clip();
  NAZWARAPORTUPDF = sulrun::REPLACEPROC2(nazwaPdf, "/", "_");
  PODAJNAGLOWEKMAGAZYNU(DOKHRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  GLO.NUMERSTOPKI = DOKHRAP.NUMER.clip();
  // Text mode prints the code as stored, while graphic mode needs it encoded as EAN-13, a step
  // whose error is checked at once.
  if (opcje_.DrukujKodKreskowy == 1) {
    if (TrybTekstowyRaportu()) {
      KODKRESKOWY = DOKHRAP.KOD_KRESKOWY.clip();
    } else {
      KODKRESKOWY = KodKreskowyEAN13(DOKHRAP.KOD_KRESKOWY.str());
      SprawdzBlad();
    }
  }
  Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
  // The layout is settled after the captions and visibility are set and before the first band is
  // printed, since a printed band can no longer be moved.
  UkladPrzedNaglowkiem();
  DrukujPasmo("NAGLOWEKFIRMY", 0, 1, 0, 0, 140);
  DrukujPasmo("DANENAGLOWKOWE", 0, 1, 0, 0, 140);

  Pozycje();
  Zakonczenie();
}

void FakturaVAT::Sprawdzenia() {
  if (DOKHRAP.DOK_WAL == 1) {
    // Counts the lines whose VAT code is not '0'. With codes 0, 0 and 23 the count is 1, so
    // vatWPln_ becomes true and Waluta labels the VAT amounts "(zł)" even though the document is
    // in a foreign currency.
    vatWPln_ = faktura::Liczba(sulrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=" +
                                              Id(id_dok_handl) + " and kod_vat<>'0'")) > Decimal(0);
    SprawdzBlad();
  }
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  if (grupowanie && opcje_.NrSeriiDataWaznosci == 1)
    Ostrzezenie("Włączono opcję grupowania pozycji.|Nie jest możliwe drukowanie numerów serii!");
  // Grouping merges identical items, so details belonging to single lines, such as serial numbers,
  // weights or piece codes, are refused with it. The sort texts must match the option's wording
  // exactly.
  if (grupowanie) {
    const std::string sort = opcje_.Sortowanie.clip();
    // This is only a notice, and the run continues; the checks below use Ostrzezenie instead.
    if (sort == "wg porządku dodawania")
      sulrun::MSG_INFORMACJA("Aby wydrukować dokument wg porządku dodawania, wyłącz opcję|\"Grupuj identyczne pozycje\" "
                             "w oknie edycji dokumentu.|Przy obecnych ustawieniach pozycje na wydruku zostaną posortowane "
                             "wg nazwy.");
    if (opcje_.DrukujWage == 1)
      Ostrzezenie("Włączono opcję grupowania pozycji.|Nie jest możliwe drukowanie specyfikacji wagowej towaru!");
    if (opcje_.DrukujKodyEgz == 1)
      Ostrzezenie("Włączono opcję grupowania pozycji.|Nie jest możliwe drukowanie specyfikacji egzemplarzowej!");
    // With grouping, sorting by an index is accepted only when that same index is printed: 1
    // catalogue, 2 trade, 3 bar code. Sorting by trade index with DrukujIKat = 1 is refused.
    if (sort == "wg indeksu katalogowego" && opcje_.DrukujIKat != 1)
      Ostrzezenie("Włączono opcję grupowania i braku indeksu katalogowego. Nie można drukować pozycji posortowanych po "
                  "indeksie katalogowym!");
    if (sort == "wg indeksu handlowego" && opcje_.DrukujIKat != 2)
      Ostrzezenie("Włączono opcję grupowania i braku indeksu handlowego. Nie można drukować pozycji posortowanych po "
                  "indeksie handlowym!");
    if (sort == "wg kodu kreskowego" && opcje_.DrukujIKat != 3)
      Ostrzezenie("Włączono opcję grupowania i braku kodu kreskowegoo. Nie można drukować pozycji posortowanych po "
                  "kodzie kreskowym!");
  }
  if (DOKHRAP.MIEJSCE.empty()) Ostrzezenie("Brak miejsca wystawienia faktury!");
  // The buyer's data is read as of the issue date; a result of 1 ends the report with reply 2.
  // FakturaDoParagonu later relies on the buyer's name.
  if (PobierzDaneKontrahenta(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  if (sygnatura_ == "PR") {
    // A receipt may be invoiced only while ID_KOREKTY holds its own id; a different id is treated
    // as a correction.
    if (DOKHRAP.ID_KOREKTY != static_cast<std::int32_t>(id_dok_handl))
      Ostrzezenie("Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
    const std::string powiazany = DOKHRAP.NUMER_DOK_POWIAZANEGO.clip();
    // A related number beginning with P does not block the invoice. One beginning with FN, in
    // either case, gets the non-turnover wording, and others the general one. Without the empty
    // test a receipt with no related document would be refused too.
    if (!powiazany.empty() && powiazany[0] != 'P') {
      const bool nieobrotowa = sulrun::AsciiUpper(powiazany.substr(0, 2)) == "FN";
      Ostrzezenie(std::string("Nie można drukować faktury do paragonu, ") +
                  (nieobrotowa ? "dla którego została wystawiona faktura nieobrotowa "
                               : "dla którego został wystawiony dokument ") +
                  powiazany);
    }
  }
}

void FakturaVAT::RachunekIPlatnosc() {
  // The document's own account comes first, then the warehouse account if it is above 0, then the
  // company's. With 0 on the document, 7 for the warehouse and 3 for the company, account 7 is
  // used.
  double konto = DOKHRAP.ID_RACHUNKU_FIRMY;
  if (konto == 0) {
    konto = GLO.ID_KONTA_BANKOWEGO;
    if (GLO.ID_KONTA_MAGAZYNU > 0) konto = GLO.ID_KONTA_MAGAZYNU;
  }
  RACHFIR.ID_RACHUNKU = konto;
  // A missing account leaves a cleared record, so the bank is then looked up with a cleared id and
  // no earlier account's data is printed.
  if (Access<RACHUNEK_FIRMY>().Fetch(PK_RACHUNEK_FIRMY) != 0) Access<RACHUNEK_FIRMY>().Clear();
  BAN.ID_BANKU = RACHFIR.ID_BANKU;
  if (Access<BANKI>().Fetch(PK_BANKI) != 0) Access<BANKI>().Clear();
  NUMER_RACHUNKU = PodajRachunekBankowy(RACHFIR.NUMER_RACHUNKU.clip(), RACHFIR.LK.clip(), 0, 1,
                                        static_cast<std::int32_t>(idPlatnika_), static_cast<std::int32_t>(konto));
  // The second number, when filled in, is placed before the formatted one, separated by a space.
  if (!RACHFIR.NUMER_RACHUNKU2.empty()) NUMER_RACHUNKU = RACHFIR.NUMER_RACHUNKU2.clip() + " " + NUMER_RACHUNKU.clip();
  // Option 1 shows the SWIFT code, 2 shows it only for an account not in the base currency, 3
  // hides all bank details, and other values leave the layout as it is. Under 2 an account with a
  // blank currency differs from the base and shows the code.
  switch (opcje_.KontoSwift) {
    case 1: Pokaz({"SWIFT_STR", "BAN:SWIFT"}); break;
    case 2:
      if (RACHFIR.SYM_WALUTY.clip() != WalutaBazowa()) Pokaz({"SWIFT_STR", "BAN:SWIFT"});
      break;
    case 3: Ukryj({"BANK_STR", "KONTO_STR", "SWIFT_STR", "BAN:NAZWA", "RACHFIR:NUMER_RACHUNKU", "BAN:SWIFT"}); break;
    default: break;
  }
  if (opcje_.UkryjFormePlatnosci == 1)
    Ukryj({"TERMINPLATNOSCI"});
  else
    TERMINPLATNOSCI = PodajTerminPlatnosci(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.DATA_SPRZEDAZY, DOKHRAP.TERMIN_PLAT,
                                           DOKHRAP.FORMA_PLATNOSCI.clip());
}

// A retail receipt printed as an invoice: the invoice (or bill) is issued for it now.
void FakturaVAT::FakturaDoParagonu() {
  if (sulrun::POBIERZUPRAWNIENIE("PrzedrukParagNaFak", static_cast<std::int32_t>(DOKHRAP.ID_MAGAZYNU)) == 0)
    Ostrzezenie("Brak uprawnień na przedrukowanie paragonu na fakturę!");
  if (KON.NAZWA_PELNA.clip() == "Sprzedaż detaliczna" || KON.NAZWA.clip() == "Sprzedaż detaliczna")
    Ostrzezenie("Proszę wybrać innego kontrahenta niż Sprzedaż detaliczna!");
  if (DOKHRAP.DATA_WYSTAWIENIA != TODAY()) {
    // Answer 2 moves the date to today; another answer keeps the receipt's date. Moving the date
    // of a booked document also needs the right to edit booked documents.
    if (sulrun::MSG_PYTANIE("Data wystawienia jest inna niż data dzisiejsza!|W przypadku pozostawienia tej daty faktura "
                            "zostanie wystawiona z datą paragonu.Czy zmienić datę wystawienia paragonu (dokumentu "
                            "pierwotnego) na dzisiejszą?") == 2) {
      if (DOKHRAP.DOK_ZAKSIEGOWANY == 1 && sulrun::POBIERZUPRAWNIENIE("EDokHandlKsieg") == 0)
        Ostrzezenie("Brak uprawnień na edycję dokumentów zaksięgowanych!");
      DOKHRAP.DATA_WYSTAWIENIA = TODAY();
    }
  }
  // Built after the date question, so the procedure receives the date chosen there. The closing
  // bracket is here and the opening one is in the call text below.
  const std::string argumenty = Id(id_dok_handl) + "," + Id(GLO.ID_FIRMY) + "," + Id(GLO.ID_MAGAZYNU) + "," +
                                std::to_string(DOKHRAP.DATA_WYSTAWIENIA) + "," + Id(GLO.ID_UZYTKOWNIKA) + ")";
  sulrun::EXECSQL((trybRachunku_ ? "Call SL_Rachunek_Pre (" : "Call KT_Faktura_Pre (") + argumenty);
  if (ERRORCODE() != 0) Ostrzezenie(FILEERROR().empty() ? ERROR() : FILEERROR());
  auto& vax = ResultFileOf(ResultFileId::VAX);
  // Success means one row with a number in its first column. The column is read only if Next
  // succeeded, and the result set is released before the message is raised.
  if (vax.Next() != 0 || Kolumna(vax, 1).empty()) {
    vax.Release();
    Ostrzezenie(trybRachunku_ ? "Nie udało się wystawić rachunku do paragonu." : "Nie udało się wystawić faktury do paragonu.");
  }
  // The number, place and related number of the new invoice replace the receipt's in memory, so
  // the title, PDF name and footer show the issued document.
  DOKHRAP.NUMER = Kolumna(vax, 1);
  DOKHRAP.MIEJSCE = Kolumna(vax, 2);
  DOKHRAP.NUMER_DOK_POWIAZANEGO = Kolumna(vax, 3);
  vax.Release();
  UstalZapisObrazuEDok();
}

void FakturaVAT::WartosciNaglowka() {
  // Tax points.
  if (DOKHRAP.TRYBREJESTRACJI == 3) {
    iloscMomentow_ = 1;
    opcje_.DrukujMomenty = 0;
    opcje_.NieDrukujDatyDostawy = 0;
  } else {
    iloscMomentow_ = static_cast<std::int32_t>(
        faktura::Liczba(sulrun::FUNCSQL("select dbo.ZD_Func_IleMomentowVAT(" + Id(id_dok_handl) + ")")).toInt());
    SprawdzBlad();
  }
  // Two tax points hide the sale date on a document of 1 January 2014, but not on one of 31
  // December 2013 unless the option asks for it.
  if ((DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2014, 1, 1) && iloscMomentow_ > 1) || opcje_.NieDrukujDatyDostawy == 1)
    Ukryj({"DOKHRAP:DATA_SPRZEDAZY", "DATASPRZ_STR"});

  // Gross prices.
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Brutto" && !trybRachunku_ && DOKHRAP.ID_FZAL_ORG == 0) {
    Napis("CENANETTOBR_STR", "Cena brutto");
    Napis("CENAJEDN2_STR", opcje_.DrukujInfCeneNB == 1 ? "brutto/netto" : "brutto");
  }

  // The paid box.
  const bool gotowka = DOKHRAP.FORMA_PLATNOSCI.clip() == "gotówka";
  // Cash counts as paid on the spot only if the due date equals the issue date. Registration mode
  // 2 needs no further proof; other modes need a settlement row marked 2.
  const bool gotowkaWDniu = gotowka && DOKHRAP.TERMIN_PLAT == DOKHRAP.DATA_WYSTAWIENIA;
  bool zaplaconoGotowka = false;
  if (gotowkaWDniu) {
    if (DOKHRAP.TRYBREJESTRACJI == 2) {
      zaplaconoGotowka = true;
    } else {
      zaplaconoGotowka = faktura::Liczba(sulrun::FUNCSQL("select count(*) from inter_fin_rozrach where id_rozrachunku=" +
                                                         Id(idRozrachunku_) + " and czy_powstaje_rozrachunek=2")) >
                         Decimal(0);
      SprawdzBlad();
    }
  }
  if (zaplaconoGotowka) {
    // The cash case is tested first and keeps the layout's caption. Prepayment, or an amount paid
    // while advances are not printed, replaces it with plain "Zapłacono".
    Pokaz({"BOX10", "ZAPLACONO_STR"});
  } else if (DOKHRAP.FORMA_PLATNOSCI.clip() == "przedpłata" ||
             (opcje_.DrukujZaliczki == 0 && (DOKHRAP.ZAPLACONO.value() > Decimal(0) || DOKHRAP.ZAPLACONO_WAL.value() > Decimal(0)))) {
    Pokaz({"BOX10", "ZAPLACONO_STR"});
    Napis("ZAPLACONO_STR", "        Zapłacono");
    if (trybRachunku_) {
      auto box = Raport.control("BOX10");
      auto napis = Raport.control("ZAPLACONO_STR");
      // The distance is measured before the box moves, so the caption keeps its place inside. With
      // the box at 100, the caption at 110 and the line at 300, they end at 300 and 310.
      const int odstep = napis.x() - box.x();
      box.setX(Raport.control("LINE3:4").x());
      napis.setX(box.x() + odstep);
    }
  }

  // The payer.
  const bool bezPlatnika = DOKHRAP.ID_PLATNIKA == DOKHRAP.ID_KONTRAHENTA || opcje_.UkryjPlatnika == 1;
  Platnik(bezPlatnika, opcje_.ZamienNapisPlatnik, opcje_.DrukujIdKlienta, sygnatura_, "nr kli.");

  // The SWIFT code's own line under the account number.
  WierszSwift("BAN:SWIFT", bezPlatnika);
}

// A foreign document ends in one of four ways: domestic in currency, keeping its symbol with a tax
// rate line; converted to the base currency with a rate line; left in its currency without one; or
// treated as domestic because its currency is the base.
void FakturaVAT::Waluta() {
  bool liniaKursu = false;
  const std::string symbol = symbolWaluty_.clip();
  if (walutowy_ == 1) {
    if (DOKHRAP.KRAJOWA_W_WALUCIE == 1) {
      walutaWydruku_ = symbol;
      liniaKursu = true;
    } else if (symbol != WalutaBazowa()) {
      const bool bazowa = WBazowejWalucie(symbol);
      walutaWydruku_ = symbol;
      if (bazowa) {  // in the base currency, with the rate line
        walutowy_ = 0;
        if (DOKHRAP.TRYBREJESTRACJI == 0) {
          const Decimal kurs = faktura::Liczba(sulrun::FUNCSQL(
              "select top 1 przelicznik_wal_vat from dokument_magazynowy where id_dokumentu_handlowego=" +
              Id(id_dok_handl) + " order by id_dok_magazynowego"));
          SprawdzBlad();
          // Rates 0 and 1 are ignored and the header's rate stays. With 4.30 in the header, a VAT
          // rate of 4.25 on the first warehouse document replaces it, together with that
          // document's rate date; a rate of 1 leaves 4.30.
          if (kurs != Decimal(1) && kurs != Decimal(0)) {
            kurs_ = kurs;
            dataKursu_ = static_cast<std::int32_t>(faktura::Liczba(sulrun::FUNCSQL(
                                                      "select top 1 data_kurs_wal_vat from dokument_magazynowy where "
                                                      "id_dokumentu_handlowego=" +
                                                      Id(id_dok_handl) + " order by id_dok_magazynowego"))
                                                      .toInt());
            SprawdzBlad();
          }
        }
        STRINGWGKURSU = LiniaKursu(symbol, DOKHRAP.ZRODLO_KURSU, kurs_, dataKursu_);
        Pokaz({"STRINGWGKURSU"});
        // Cleared because amounts are now in the base currency; the local symbol and
        // walutaWydruku_ still hold the document's currency.
        symbolWaluty_.clear();
      }
    } else {
      walutowy_ = 0;
      symbolWaluty_.clear();
      walutaWydruku_.clear();
    }
  }
  if (liniaKursu) {
    const std::string kurs = faktura::Kurs(kurs_, 4);
    STRINGWGKURSU = std::string("Kwota podatku") + (DOKHRAP.TRYBREJESTRACJI == 3 ? " pobranej części należności" : "") +
                    " wg kursu " + symbol + " " + kurs + " z dnia " + faktura::Data(dataKursu_);
    opisKursuZaliczki_ = "kwota podatku wg kursu " + symbol + " " + kurs + " z dnia " + faktura::Data(dataKursu_);
    Pokaz({"STRINGWGKURSU"});
  }
  // Must follow the branches above, which may reset the flag. A EUR document with vatWPln_ set
  // gives "EUR", "(zł)" for VAT and "(EUR)"; one converted to the base gives "zł", "(zł)", "(zł)"
  // and an empty walutaObca_.
  WALUTA = walutowy_ == 1 ? symbolWaluty_.clip() : std::string("zł");
  WALUTA_VAT = walutowy_ == 1 && !vatWPln_ ? "(" + symbolWaluty_.clip() + ")" : std::string("(zł)");
  WALUTA_NAW = "(" + WALUTA.clip() + ")";
  walutaObca_ = WALUTA.clip() != "zł" ? WALUTA.clip() : std::string();
}

void FakturaVAT::Tytuly() {
  DaneTytuluFaktury d;
  d.sygnatura = sygnatura_;
  d.numer = DOKHRAP.NUMER.clip();
  d.numerPowiazany = DOKHRAP.NUMER_DOK_POWIAZANEGO.clip();
  d.dataWystawienia = DOKHRAP.DATA_WYSTAWIENIA;
  // Taken after Waluta, so a document converted to the base currency is titled as non-currency,
  // while the next field still comes from the record.
  d.walutowy = walutowy_ == 1;
  d.krajowyWWalucie = DOKHRAP.KRAJOWA_W_WALUCIE == 1;
  d.wewnetrzny = DOKHRAP.WEWNETRZNY == 1;
  d.metodaKasowa = DOKHRAP.MP == 1;
  d.uproszczonaWE = DOKHRAP.UPROSZCZONA_WE == 1;
  d.trybRachunku = trybRachunku_;
  d.drukujFaktureDlaRachunku = opcje_.DrukujFakturaDlaRachunku;
  d.dopisekWDT = opcje_.DopisekWDT;
  d.zaliczkaZadatek = opcje_.ZaliczkaZadatek;
  d.idLancuchaZaliczek = DOKHRAP.ID_FZAL_ORG;
  d.trybRejestracji = DOKHRAP.TRYBREJESTRACJI;
  // The title rules pass in the name of a database function and get its text for this document;
  // the query runs only if they call back, and its error is checked before the text is used.
  const TytulFaktury t = UstalTytulFaktury(d, [&](const char* funkcja) {
    std::string opis = sulrun::FUNCSQL(std::string("select dbo.") + funkcja + "(" + Id(id_dok_handl) + ",'s')");
    SprawdzBlad();
    return opis;
  });
  NAGLOWEKDOKUMENTU = t.naglowek;
  OPISTYPU = t.opisTypu;
  NOTAWE = t.notaWE;
  tytul_ = NAGLOWEKDOKUMENTU.clip();
}

// --- End of the run.

void FakturaVAT::KoniecDanych() {
  // Leaves the recipient and subject in the globals for the output step; the subject is the title
  // set by Tytuly.
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKHRAP.ID_KONTRAHENTA, idPlatnika_);
  GLO.SUBJECT = tytul_;
}

void FakturaVAT_Rap(std::uint8_t podglad, double id) {
  // The image of a receipt's invoice in the e-document archive is asked for this run only: the
  // host's next run, of whatever document, must not store one.
  struct ObrazTegoPrzebiegu {
    // The flags are saved on construction and put back by the destructor, which also runs when an
    // exception leaves the function. The report object is a temporary, so it is gone before they
    // are restored.
    std::uint8_t generuj = PDFG.GENERATE, obraz = PDFG.OBRAZEDOK;
    ~ObrazTegoPrzebiegu() {
      PDFG.GENERATE = generuj;
      PDFG.OBRAZEDOK = obraz;
    }
  } obraz;
  FakturaVAT(podglad, id).Uruchom();
}
KV_PROCEDURA_RAPORTU(FakturaVAT_Rap);

}  // namespace kv
