/*
 * Prints one order as a document, from reading its record to the signatures. The run's options and
 * number are taken first, the order is read into the global ZAMV buffer, and a joined view then
 * delivers its positions. The first position triggers the document header, and the end of the view
 * triggers the footer. Values travel to the page through member fields bound in the constructor,
 * so a field must be set before its band prints. An idZamowienia_ of 0 marks a run without an
 * order, and derived printouts replace single steps through virtual methods.
 */
#include "orders/wydruk_zamowienia.h"

#include <algorithm>
#include <string>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"

namespace kv::zamowienia {

using namespace kelda;
using wydruk::LinieTekstu;
using wydruk::Liczba;
using wydruk::TekstIlosci;

namespace {

std::string Id(double id) { return RealToText(id); }

// The bands the position table's columns are moved in.
const std::vector<std::string_view> kPasmaTabeli = {"POZYCJE_ZAMOWIENIA_HEADER", "POZYCJE_ZAMOWIENIA", "POZYCJE_INDEKS"};

}  // namespace

// The three numbers are the text width and two options for the plain-text output; DrukujPasmoGrupy
// turns an option of -1 into an argument not given.
OpcjeTekstowe OpcjeTekstoweZamowienia(std::string_view pasmo) {
  // Headers, the summary and the signatures: free text after an empty line; the table's rows stay in
  // their columns.
  if (pasmo == "POZYCJE_ZAMOWIENIA_HEADER" || pasmo == "SPECILOSCNAGLOWEK" || pasmo == "SPECWAGANAGLOWEK" ||
      pasmo == "PODSUMOWANIE_RAPORTU")
    return {100, 1, 1};
  if (pasmo == "POZYCJE_ZAMOWIENIA" || pasmo == "POZYCJE_INDEKS" || pasmo == "KOD_KRESKOWY" ||
      pasmo == "KODY_EGZEMPLARZOWE" || pasmo == "SPECILOSCPOZYCJE" || pasmo == "SPECILOSCPODSUMOWANIE" ||
      pasmo == "SPECWAGAPOZYCJE")
    return {100, 0, 1};
  if (pasmo == "LINIA_KONCOWA" || pasmo == "SPECWAGAPODSUMOWANIE") return {100, 0, -1};
  // FIRMA, NAGLOWEK_DOKUMENTU, BARDZODUZYTEKST, POLADODATKOWE, ZAMOWIENIA, PODPISY.
  return {100, 1, -1};
}

// The position id closes each sort expression to break ties, so two positions with the same name
// keep a fixed order. Individual names and indexes change just the cases 2 and 3.
std::string PorzadekPozycji(std::uint8_t sortowanie, bool indywidualne) {
  switch (sortowanie) {
    case 1: return "+POZZV:ID_POZYCJI_ZAMOWIENIA";
    case 2:
      return indywidualne ? "+POZZV:NAZWA_INDYWIDUALNA, +POZZV:ID_POZYCJI_ZAMOWIENIA"
                          : "+POZZV:NAZWA, +POZZV:ID_POZYCJI_ZAMOWIENIA";
    case 3:
      return indywidualne ? "+POZZV:INDEKS_INDYWIDUALNY, +POZZV:ID_POZYCJI_ZAMOWIENIA"
                          : "+POZZV:INDEKS_KATALOGOWY, +POZZV:ID_POZYCJI_ZAMOWIENIA";
    case 4: return "+POZZV:INDEKS_HANDLOWY, +POZZV:ID_POZYCJI_ZAMOWIENIA";
    case 5: return "+ART:LOKALIZACJA, +POZZV:ID_POZYCJI_ZAMOWIENIA";
    // The empty text tells UstawWidok to sort by the view's key instead of an expression.
    default: return {};
  }
}

// Doubling the apostrophes keeps a number such as A'1 inside its quotes as A''1. The warehouse is
// part of the condition because CzytajZamowienie also looks the number up within one warehouse.
std::string FiltrPozycji(std::string_view numer) {
  return "ZAMV:NUMER='" + PodwojApostrofy(numer) +
         "' and POZZV:ID_ZAMOWIENIA=ZAMV:ID_ZAMOWIENIA and ZAMV:ID_MAGAZYNU=GLO:ID_MAGAZYNU";
}

// The mobile number is a substitute used when there is no landline, while the fax is added to
// either. No landline, mobile 600 and fax 22 give "Tel kom.: 600 / Fax: 22"; three blanks give an
// empty text, which Kontakt relies on to leave out its brackets.
std::string TekstKontaktu(std::string_view tel, std::string_view telKom, std::string_view fax) {
  const std::string t(utf8::Clip(tel)), k(utf8::Clip(telKom)), f(utf8::Clip(fax));
  std::string tekst;
  if (!t.empty()) tekst = "Tel.: " + t;
  else if (!k.empty()) tekst = "Tel kom.: " + k;
  if (!f.empty()) tekst += (tekst.empty() ? "" : " / ") + std::string("Fax: ") + f;
  return tekst;
}

std::string WarunkiPlatnosci(bool sposob, std::string_view forma, bool termin, std::string_view tekstTerminu) {
  const std::string czesc1 = sposob ? "Sposób zapłaty: " + std::string(utf8::Clip(forma)) : std::string();
  const std::string czesc2 = termin ? std::string(utf8::Clip(tekstTerminu)) : std::string();
  // The two blanks stand between the parts even when one is missing, so a due date alone starts
  // with them. Clipping the first part again removes the blank after the colon when the payment
  // form is empty.
  return std::string(utf8::Clip(czesc1)) + "  " + czesc2;
}

// --- The report class.

WydrukZamowienia::WydrukZamowienia(const OpisRaportu& opis, std::uint8_t podglad)
    : RamaRaportu(opis, podglad, 0), SekcjeDokumentu(Raport) {
  // The fields are bound while still empty and get their values in later steps. The lambdas at the
  // end read POZZV and ZAMV at the moment of printing instead, so they follow whatever record the
  // buffers then hold.
  auto& r = Raport;
  r.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
  r.bind("NAGZAMOWIENIA", NAGZAMOWIENIA);
  r.bind("KODKRESKOWY", KODKRESKOWY);
  // Bound to a field and not to the record, because DaneKontrahenta may add the client number to
  // the name.
  r.bind("KON:NAZWA_PELNA", NAZWA_KONTRAHENTA);
  r.bind("SADRES", SADRES);
  r.bind("KON:NIP", NIP);
  r.bind("STELFAX", STELFAX);
  r.bind("WARUNKIPLATNOSCI", WARUNKIPLATNOSCI);
  r.bind("SPORZADZIL", SPORZADZIL);
  r.bind("SINDEKS", SINDEKS);
  r.bind("POZZV_NAZWA", POZZV_NAZWA);
  r.bind("ILOSC_ZAM", ILOSC_ZAM);
  r.bind("CSINDEKS", CSINDEKS);
  r.bind("KOD_KRESKOWY_NAPIS", KOD_KRESKOWY_NAPIS);
  r.bind("NAPIS_NETTO_BRUTTO", NAPIS_NETTO_BRUTTO);
  r.bind("NAPIS_NETTO_BRUTTO2", NAPIS_NETTO_BRUTTO);
  r.bind("NAPIS_NETTO_BRUTTO3", NAPIS_NETTO_BRUTTO);
  r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
  // The price controls keep the record's names but show member fields, which lets CenyPozycji
  // choose between base and foreign currency.
  r.bind("POZZV:CENA_NETTO", CENA_NETTO);
  r.bind("POZZV:CENA_BRUTTO", CENA_BRUTTO);
  r.bind("POZZV:CENA_Z_RABATEM", CENA_Z_RABATEM);
  r.bind("POZZV:NARZUT", NARZUT);
  r.bind("POZZV:WARTOSC_NETTO", WARTOSC_NETTO);
  r.bind("POZZV:WARTOSC_BRUTTO", WARTOSC_BRUTTO);
  r.bind("CENA_JEDN_BRUTTO", CENA_JEDN_BRUTTO);
  r.bind("SUMA_NETTO", SUMA_NETTO);
  r.bind("SUMA_BRUTTO", SUMA_BRUTTO);
  r.bind("POZZV:ID_ZAMOWIENIA", [] { return Value(POZZV.ID_ZAMOWIENIA); });
  r.bind("POZZV:JEDNOSTKA", [] { return Value(POZZV.JEDNOSTKA.clip()); });
  r.bind("ZAMV:DATA", [] { return Value(static_cast<long long>(ZAMV.DATA)); });
  r.bind("ZAMV:DATA_REALIZACJI", [] { return Value(static_cast<long long>(ZAMV.DATA_REALIZACJI)); });
  r.bind("ZAMV:NR_ZAMOWIENIA_KLIENTA", [] { return Value(ZAMV.NR_ZAMOWIENIA_KLIENTA.clip()); });
  r.bind("ZAMV:UWAGI", [] { return Value(ZAMV.UWAGI.clip()); });
  r.bind("ZAMV:NUMER", [] { return Value(ZAMV.NUMER.clip()); });
}

// Gives the number of characters at which names are wrapped. In graphic mode that is 34, or 54
// with the discount column hidden, and a further 20 when prices are off.
std::int32_t WydrukZamowienia::SzerokoscNazwy() const {
  const bool tekst = TrybTekstowyRaportu();
  std::int32_t s = tekst ? 33 : 34;
  if (opcje_.UKRYJKOLUMNERABATU == 1) s = tekst ? 50 : 54;
  if (opcje_.CENY == 0) s += 20;
  return s;
}

std::string WydrukZamowienia::Tytul() const { return "Zamówienie nr " + ZAMV.NUMER.clip(); }

void WydrukZamowienia::DrukujPasmo(std::string_view pasmo) {
  const OpcjeTekstowe o = OpcjePasma(pasmo);
  Drukuj(pasmo, o.szerokosc, o.opcja1, o.opcja2);
}

void WydrukZamowienia::DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji) { DrukujPasmo(pasmo); }

void WydrukZamowienia::DrukujPasmoGrupy(const report::BandRef& pasmo) {
  const OpcjeTekstowe o = OpcjePasma(pasmo.label());
  // The test comes before the conversion because -1 as an unsigned byte would arrive as 255.
  tarvix::ANALIZUJRAPORTTXT(pasmo.label(), o.szerokosc, pasmo.width(),
                            o.opcja1 >= 0 ? std::optional<std::uint8_t>(o.opcja1) : std::nullopt,
                            o.opcja2 >= 0 ? std::optional<std::uint8_t>(o.opcja2) : std::nullopt);
}

// --- Start of the run.

void WydrukZamowienia::PoczatekRaportu() {
  // The run prints with the options the dispatcher loaded on this thread; a record no loader filled
  // prints prices, the summary and the gross values.
  opcje_ = OpcjeWydrukuZamowien;
  if (opcje_.Pusty()) {
    opcje_.CENY = opcje_.SUMA = opcje_.BRUTTO = 1;
  }
  // Cut to 30 characters and clipped, because CzytajZamowienie compares it for equality with the
  // clipped number of the record.
  numer_ = std::string(utf8::Left(utf8::Clip(PRL.ID_STRING.str()), 30));
  NUMER_ZAM = numer_;
  // Depends on opcje_, so it follows the loading of the options; an override that changes a width
  // option after this call must compute it again.
  szerokosc_ = SzerokoscNazwy();
  // An unset base currency counts as PLN. The printout starts in the base currency, and
  // WalutaWydruku may replace it.
  walutaBazowa_ = GLO.WAL_BAZOWA.clip().empty() ? std::string("PLN") : GLO.WAL_BAZOWA.clip();
  waluta_ = walutaBazowa_;
  indywidualne_ = sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
  STOPKA = GLO.WYDRUKOWANOZPROGRAMU.clip().empty() ? STOPKADOMYSLNA.clip() : GLO.WYDRUKOWANOZPROGRAMU.clip();
}

void WydrukZamowienia::PrzygotujDane() {
  // No order of that number in the warehouse (an empty number too): nothing to print, nothing locked.
  if (numer_.empty() || !CzytajZamowienie()) {
    // Clearing the buffer keeps an order left by an earlier run out of the bound fields. With the
    // id at 0, LiczbaRekordow returns 0 and UstawWidok sets a filter that matches nothing.
    ZAMV = ZAMOWIENIE_V{};
    idZamowienia_ = 0;
    return;
  }
  // Kept apart from ZAMV because the view joins the same table and fills that buffer while
  // reading; Sumy later restores the id from here.
  idZamowienia_ = ZAMV.ID_ZAMOWIENIA;
  // The dispatcher locks the order this run printed, which it knows by number only.
  UstawIdDokumentu(idZamowienia_);
  WalutaWydruku();

  if (opcje_.DRUKUJPRACOWNIKA == 1 && ZAMV.ID_PRACOWNIKA > 0) {
    // A part of the name that is not filled in leaves the other: isnull on each.
    const std::string kto = sulrun::FUNCSQL(
        "select isnull(imie_1,'')+' '+isnull(nazwisko,'') from " + std::string(pracownik_) +
        " where id_pracownika=" + Id(ZAMV.ID_PRACOWNIKA));
    // A failed query warns and the printout goes on, since the name of the person is not essential
    // to the document.
    if (ERRORCODE() != 0) sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
    SPORZADZIL = "Sporządził: " + std::string(utf8::Clip(kto));
  }
  WczytajFirmeSesji();
  PODAJNAGLOWEKMAGAZYNU(ZAMV.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
}

bool WydrukZamowienia::CzytajZamowienie() {
  auto& plik = Access<ZAMOWIENIE_V>();
  int blad = 0;
  // A buffer that an earlier run left holds another order: it is taken by its id only when it holds
  // the number and warehouse asked for (a group run fills it so).
  if (ZAMV.ID_ZAMOWIENIA != 0 && ZAMV.NUMER.clip() == numer_ && ZAMV.ID_MAGAZYNU == GLO.ID_MAGAZYNU) {
    blad = plik.Fetch(PK_ZAMOWIENIE);
  } else {
    // The record is emptied before the two key fields are filled, so nothing from another order
    // remains if the fetch finds none.
    ZAMV = ZAMOWIENIE_V{};
    ZAMV.ID_MAGAZYNU = GLO.ID_MAGAZYNU;
    ZAMV.NUMER = numer_;
    blad = plik.Fetch(ZAMOWIENIE_V_IDMAGAZYNU_NUMER);
  }
  // Number and warehouse are compared again even after a successful fetch: a read by id returns
  // the current record, which may have been renumbered or moved since the buffer was filled.
  if (blad != 0 || ZAMV.NUMER.clip() != numer_ || ZAMV.ID_MAGAZYNU != GLO.ID_MAGAZYNU) return false;
  // An order the host's order window is saving is read again, five times at most; then the run goes
  // on whatever the state (the window may hold the order while the person prints).
  for (int i = 0; ponownyOdczyt_ && i < 5 && ZAMV.STAN_PRZETWARZANIA >= 1 && ZAMV.STAN_PRZETWARZANIA <= 3; ++i)
    if (plik.Fetch(PK_ZAMOWIENIE) != 0) return false;
  return true;
}

void WydrukZamowienia::WalutaWydruku() {
  // Orders not marked as foreign currency ask no question and stay in the base currency.
  if (ZAMV.WALUTOWE != 1) return;
  const std::string kod = ZAMV.SYM_WAL.clip();
  const int odpowiedz = MESSAGE("W jakiej walucie drukować dokument?", "ORVANE: Pytanie", MessageIcon::Question,
                                "&" + PrzyciskWalutyBazowej() + "|&" + kod, 1);
  // Button 2 carries the order's currency. With an empty symbol the base currency stays, so "Ceny
  // podano w" is not left without a currency.
  if (odpowiedz == 2 && !kod.empty()) waluta_ = kod;
}

void WydrukZamowienia::OtworzPliki() {
  for (auto* f : {&Access<POZYCJA_ZAMOWIENIA_V>(), &Access<ARTYKUL>(), &Access<FIRMA>(), &Access<KONTRAHENT>(),
                  &Access<ZAMOWIENIE_V>()})
    f->Open();
}

void WydrukZamowienia::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  for (auto* f : {&Access<POZYCJA_ZAMOWIENIA_V>(), &Access<ARTYKUL>(), &Access<FIRMA>(), &Access<KONTRAHENT>(),
                  &Access<ZAMOWIENIE_V>()})
    f->Close();
}

void WydrukZamowienia::PowiazZmienne() { BIND("NUMER_ZAM", &NUMER_ZAM); }

std::int32_t WydrukZamowienia::LiczbaRekordow() {
  // The order's own positions, not the whole positions table.
  if (idZamowienia_ == 0) return 0;
  pozycji_ = static_cast<std::int32_t>(
      Liczba(sulrun::FUNCSQL("select count(*) from pozycja_zamowienia where id_zamowienia=" + Id(idZamowienia_))).toInt());
  // A failed count becomes 0 instead of whatever number the unusable answer would convert to.
  if (ERRORCODE() != 0) pozycji_ = 0;
  return pozycji_;
}

bool WydrukZamowienia::UstawWidok() {
  widok_.emplace("POZYCJA_ZAMOWIENIA_V");
  // The outer join keeps positions whose article no longer exists. The order is joined inside
  // because the filter compares its number and warehouse.
  widok_->OuterJoin("ARTYKUL", "ART:ID_ARTYKULU = POZZV:ID_ARTYKULU");
  widok_->InnerJoin("ZAMOWIENIE_V", "ZAMV:ID_ZAMOWIENIA = POZZV:ID_ZAMOWIENIA");
  const std::string porzadek = PorzadekPozycji(opcje_.SORTOWANIE, indywidualne_);
  if (porzadek.empty()) widok_->SetOrder(POZYCJA_V_ID);
  else widok_->SetOrder(porzadek);
  // No order found: a filter no position passes (the number of no order in any warehouse).
  widok_->SetFilter(idZamowienia_ == 0 ? std::string("POZZV:ID_ZAMOWIENIA = -1") : FiltrPozycji(numer_));
  return true;
}

bool WydrukZamowienia::OtworzWidok() {
  if (widok_->Open() != 0) return false;
  widok_->Send("QUICKSCAN=on");
  return widok_->Set() == 0;
}

int WydrukZamowienia::CzytajWidok() {
  const int blad = widok_->Next();
  // At the end of the view the order's footer runs, once, after at least one position.
  if (blad == kErrRecordNotAvailable && naglowek_ && !stopka_) {
    // Set before the footer prints, so another read past the end cannot print it twice. The error
    // is still returned below, which lets the caller see the end of the data.
    stopka_ = true;
    StopkaZamowienia();
  }
  return blad;
}

void WydrukZamowienia::ZamknijWidok() {
  // Makes the call harmless when the view was never built or did not open.
  if (!widok_ || !widok_->IsOpen()) return;
  widok_->Send("QUICKSCAN=off");
  widok_->Close();
}

void WydrukZamowienia::PrzetworzRekord() {
  // The header waits for the first position, so an order without positions prints neither header
  // nor footer: naglowek_ stays false and CzytajWidok skips the footer.
  if (!naglowek_) {
    naglowek_ = true;
    NaglowekDokumentu();
  }
  Pozycja();
}

void WydrukZamowienia::UsunTla() {
  for (auto k : {"BOX3", "BOX2", "BOX4", "BOX11:6:1"}) Raport.control(k).setFill(report::kNoColor);
}

// --- The header step.

std::string WydrukZamowienia::TelefonyKontaktu(std::string_view warunek) {
  std::string tekst;
  sulrun::EXECSQL("select top 1 TEL, TEL_KOM, FAX from KONTAKT where " + std::string(warunek));
  if (ERRORCODE() == 0) {
    // The result columns arrive by position, P1 the phone, P2 the mobile and P3 the fax, so the
    // select list and these arguments must keep the same order.
    if (ResultFileOf(ResultFileId::VAX).Next() == 0) tekst = TekstKontaktu(VAX.P1.clip(), VAX.P2.clip(), VAX.P3.clip());
  } else {
    sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
  }
  // Reached after an error and after an empty result as well, so the statement is closed before
  // the next query.
  sulrun::CLOSESQL();
  return tekst;
}

std::string WydrukZamowienia::Kontakt() {
  // The contact chosen on the order comes first; without one the contractor's default contact is
  // used.
  const std::string tekst = TelefonyKontaktu(
      ZAMV.ID_KONTAKTU > 0 ? "ID_KONTAKTU = " + Id(ZAMV.ID_KONTAKTU)
                           : "ID_KONTRAHENTA = " + Id(ZAMV.ID_KONTRAHENTA) + " and DOMYSLNY = 1 ");
  const std::string osoba = ZAMV.OSOBA_KONTAKTOWA.clip();
  if (osoba.empty()) return tekst;
  // With a person and a phone the text reads "Zamówił: X (Tel.: 22)"; without a phone the brackets
  // go, and without a person the method has already returned the phone text alone.
  return "Zamówił: " + osoba + (tekst.empty() ? std::string() : " (" + tekst + ")");
}

void WydrukZamowienia::UstawTytul() {
  const std::string tytul = Tytul();
  NAGZAMOWIENIA = tytul;
  Raport.setTitle(tytul);
  // The slash is replaced because it would separate folders in a file name: 15/3 becomes 15_3. The
  // printed title keeps it.
  UstawNazwePdf(sulrun::REPLACEPROC2(tytul, "/", "_"));
}

void WydrukZamowienia::CzytajKontrahenta() {
  // The customer as valid on the order's date; one that cannot be read ends the run without pages.
  if (PobierzDaneKontrahenta(ZAMV.DATA, ZAMV.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    BiezacyPrzebiegRaportu().blad = true;
    ZakonczRaport();
  }
}

void WydrukZamowienia::KodKreskowyZamowienia() {
  if (opcje_.DRUKUJKODKRESKOWY != 1 || ZAMV.KOD_KRESKOWY.clip().empty()) return;
  // Plain text cannot show bars, so the digits themselves are printed; the graphic form gets the
  // encoded EAN-13 text.
  if (TrybTekstowyRaportu()) {
    KODKRESKOWY = ZAMV.KOD_KRESKOWY.clip();
    return;
  }
  KODKRESKOWY = utf8::Clip(KodKreskowyEAN13(ZAMV.KOD_KRESKOWY.str()));
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
    // An empty text makes UkladNaglowka hide the control, so a code that could not be encoded
    // leaves nothing on the page.
    KODKRESKOWY = "";
  }
}

std::string WydrukZamowienia::TerminPlatnosci() const {
  // Dates are day numbers, so 14 payment days added to the order's date give the day two weeks
  // later.
  return PodajTerminPlatnosci(ZAMV.DATA, ZAMV.DATA, ZAMV.DATA + ZAMV.DNI_PLATNOSCI, "");
}

std::string WydrukZamowienia::AdresDostawy() {
  std::string adres = sulrun::FUNCSQL("select  dbo.VN_Func_PodajAdresDostawy(" + Id(idZamowienia_) + ",2)");
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
    adres.clear();
  }
  // An address of blanks counts as none, and MiejsceDostawy then prints no band for it.
  return utf8::Clip(adres).empty() ? std::string() : adres;
}

void WydrukZamowienia::Marginesy() {
  // A value above 0 moves the report and its page footer.
  const std::int32_t gora = sulrun::LiczbaParametru("OdGory"), lewo = sulrun::LiczbaParametru("OdLewej");
  if (gora > 0) Raport.setTop(gora);
  if (lewo > 0) {
    Raport.setLeft(lewo);
    Raport.band("STOPKA").setX(lewo);
  }
  // The left margin is set outright, but the top one is added to the footer's own position. With
  // OdGory 200 a footer at 10000 moves to 10200, and a second call would move it to 10400.
  if (gora > 0) Raport.band("STOPKA").setY(Raport.band("STOPKA").y() + gora);
}

void WydrukZamowienia::DaneKontrahenta() {
  // Reads the KON buffer, so the contractor must be loaded first. The comma belongs to the street
  // part and disappears with it.
  SADRES = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip() +
           (KON.ULICA_LOKAL.clip().empty() ? std::string() : ", " + KON.ULICA_LOKAL.clip());
  NAZWA_KONTRAHENTA = KON.NAZWA_PELNA.clip() +
                      (opcje_.IDKLIENTA == 1 ? " (nr klienta " + Id(ZAMV.ID_KONTRAHENTA) + ")" : std::string());
  // For a contractor who is not a VAT payer the same control shows the PESEL; UkladDokumentu
  // changes the caption under the same condition, and the two tests must stay alike.
  NIP = KON.PLATNIK_VAT == 0 ? KON.PESEL.clip() : KON.NIP.clip();
}

void WydrukZamowienia::PolaDodatkowePrzedPozycjami() {
  // Loaded whichever place is chosen, because with PRZEDPOPOZYCJACH at 1 StopkaZamowienia prints
  // the fields after the positions.
  WczytajPolaDodatkowe("Zamowienie", "id_zamowienia", idZamowienia_);
  if (opcje_.PRZEDPOPOZYCJACH == 0) DrukujPolaDodatkowe(opcje_.POLADODATKOWE.str());
}

void WydrukZamowienia::Pogrub(std::string_view kontrolka) {
  auto c = Raport.control(kontrolka);
  // The whole font is read and just its weight changed, so family and size stay as the layout has
  // them.
  report::FontSpec f = c.font();
  f.weight = report::kFontBold;
  c.setFont(f);
}

void WydrukZamowienia::NaglowekDokumentu() {
  // The order of these calls matters. The contractor is read before DaneKontrahenta copies from
  // it, the bar code is prepared before UkladNaglowka decides whether to hide its control, and the
  // texts are ready before FIRMA and NAGLOWEK_DOKUMENTU print.
  UstawTytul();
  CzytajKontrahenta();
  DaneKontrahenta();
  STELFAX = Kontakt();
  KodKreskowyZamowienia();
  UkladNaglowka();

  UstawWarunkiPlatnosci();
  // The position step refills both collections, KOL for the copy codes and WQ for the weights, so
  // they start empty here.
  KOL.clear();
  WQ.Wyczysc();
  DrukujPasmo("FIRMA");
  DrukujPasmo("NAGLOWEK_DOKUMENTU");
  PoNaglowkuDokumentu();
  MiejsceDostawy(true);
  PolaDodatkowePrzedPozycjami();
  // The line with each position is the graphic form; plain text separates the positions itself.
  if (opcje_.POZYCJEROZDZIELAJLINIA == 0 || TrybTekstowyRaportu()) Raport.control("LINEPOZYCJI").hide();
}

void WydrukZamowienia::UstawWarunkiPlatnosci() {
  // Without a payment form the due date is left out too, even when its own option is on.
  if (ZAMV.FORMA_PLATNOSCI.clip().empty()) return;
  const std::string termin = opcje_.DRUKUJTERMINPLATNOSCI == 1 ? TerminPlatnosci() : std::string();
  WARUNKIPLATNOSCI = WarunkiPlatnosci(opcje_.DRUKUJSPOSOBZAPLATY == 1, ZAMV.FORMA_PLATNOSCI.str(),
                                      opcje_.DRUKUJTERMINPLATNOSCI == 1, termin);
}

void WydrukZamowienia::MiejsceDostawy(bool wyroznione) {
  if (opcje_.DRUKUJMIEJSCEDOSTAWY != 1) return;
  std::string adres = AdresDostawy();
  if (adres.empty()) return;
  if (wyroznione) DrukujWyroznionyTekst(std::move(adres), !TrybTekstowyRaportu());
  else DrukujDuzyTekst(std::move(adres));
}

void WydrukZamowienia::UkladDokumentu(bool marginesy, bool bezNaglowkaStrony, bool logoZPliku) {
  // A copy count of 0 or below prints one copy.
  Raport.setCopies(static_cast<int>(GLO.ILOSCKOPII > 0 ? GLO.ILOSCKOPII : 1));
  if (marginesy) Marginesy();
  // Bin 8 is the Windows number for a tractor feed. There either the entire page header is hidden
  // or just the four controls named below.
  if (report::CurrentPrinter().paperBin == 8) {
    if (bezNaglowkaStrony) {
      for (auto c : Raport.band("PAGE_HEADER").controls()) c.hide();
    } else {
      for (auto k : {"PAGEPROMPT", "REPORTPAGENO", "STRING3", "PP?"}) Raport.control(k).hide();
    }
  }
  // The same condition under which PrzygotujDane fills SPORZADZIL, so the control shows exactly
  // when that step has prepared its text.
  Raport.control("SPORZADZIL").setHidden(!(opcje_.DRUKUJPRACOWNIKA == 1 && ZAMV.ID_PRACOWNIKA > 0));
  if (KON.PLATNIK_VAT == 0) Raport.control("NIP_STR").setText("PESEL:");
  UstawLogoFirmy(logoZPliku);
}

void WydrukZamowienia::PoNaglowkuDokumentu() {
  if (ZAMV.NUMER_PRZESYLKI.clip().empty()) return;
  const std::string przesylka = ZAMV.PRZEWOZNIK.clip() + " " + ZAMV.NUMER_PRZESYLKI.clip();
  if (!utf8::Clip(przesylka).empty()) DrukujWyroznionyTekst("Numer przesyłki " + przesylka, true);
}

void WydrukZamowienia::DrukujWyroznionyTekst(std::string tekst, bool pogrubiony) {
  auto pole = Raport.control("DUZYTEKST");
  // DUZYTEKST also serves the other long texts, so its position and font are saved here and put
  // back after printing; otherwise the inset and the bold type would carry over to them.
  const report::Position miejsce = pole.position();
  const report::FontSpec czcionka = pole.font();
  // A field at 0 with width 5000 becomes one at 65 with width 4900, inset by 65 on the left and 35
  // on the right. The lower limit of 0 prevents a negative width in a narrow field.
  pole.setWidth(std::max(0, miejsce.width - 100));
  pole.setX(miejsce.x + 65);
  if (pogrubiony && !TrybTekstowyRaportu()) {
    report::FontSpec f = czcionka;
    f.family = "Arial";
    f.weight = report::kFontBold;
    pole.setFont(f);
  }
  DrukujDuzyTekst(std::move(tekst));
  pole.setPosition(miejsce);
  pole.setFont(czcionka);
}

void WydrukZamowienia::UkladNaglowka() {
  UkladDokumentu(true, false, false);
  if (opcje_.BOLD_NAZWA == 1) Pogrub("LP");
  if (opcje_.BOLD_NAZWA == 2) Pogrub("POZZV_NAZWA");
  Kolumny();
  SINDEKS = opcje_.INDEKS == 1 ? "Numer katalogowy" : opcje_.INDEKS == 2 ? "Numer handlowy" : "";
  NAPIS_NETTO_BRUTTO = opcje_.BRUTTO == 1 ? "netto / brutto" : "netto";
  if (opcje_.BRUTTO == 0) BezBrutto();
  if (ZAMV.NR_ZAMOWIENIA_KLIENTA.clip().empty()) {
    Raport.control("NRZAMKLIENTA_STR").hide();
    Raport.control("ZAMV:NR_ZAMOWIENIA_KLIENTA").hide();
  }
  if (opcje_.UWAGI == 0) Raport.control("ZAMV:UWAGI").hide();
  Raport.control("CENYPODANO_STR").setText("Ceny podano w " + waluta_);
  if (opcje_.CENY == 0) Raport.control("CENYPODANO_STR").hide();
  // KodKreskowyZamowienia leaves the text empty when the option is off, the order has no code or
  // the encoding failed, so this one test covers the three cases.
  Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
}

void WydrukZamowienia::BezBrutto() {
  for (auto k : {"POZZV:CENA_BRUTTO", "CENA_JEDN_BRUTTO", "POZZV:WARTOSC_BRUTTO", "BRUTTO_STR", "SUMA_BRUTTO", "BOX4"})
    Raport.control(k).hide();
  // "RAZEM" moves up to the first row; the frame is one row high.
  auto razem = Raport.control("RAZEM_STR");
  razem.setY(Raport.control("NETTO_STR").y());
  Raport.control("BOX2").setHeight(208);
  Raport.band("PODSUMOWANIE_RAPORTU").setHeight(260);
}

// Without prices the strip from 4560 to 7480 is free, and these four controls take over its 2920
// units.
void WydrukZamowienia::Kolumny() { UsunKolumnyCen(7480 - 4560, {"NAZWA_STR", "SINDEKS", "POZZV_NAZWA", "CSINDEKS"}); }

// A control belongs to a column by its left edge, with the upper limit excluded: one at exactly
// 5960 is outside the range 4560 to 5960 and stays with the next column.
void WydrukZamowienia::WKolumnach(int od, int do_, const std::function<void(report::ControlRef)>& f) {
  for (auto p : kPasmaTabeli)
    for (auto c : Raport.band(p).controls())
      if (c.x() >= od && c.x() < do_) f(c);
}

int WydrukZamowienia::UsunKolumnyCen(int bezCen, std::initializer_list<std::string_view> nazwy) {
  // Columns by their left edges: Lp. 0, name 300, quantity 3400, unit 4100, price before discount
  // 4560, discount 5360, unit price 5960, value 6700 (right edge 7480).
  auto wPasmach = [this](int od, int do_, const std::function<void(report::ControlRef)>& f) { WKolumnach(od, do_, f); };
  int szersza = 0;
  // Missing prices are tested first because their range already contains the discount columns; the
  // second branch frees 5960 - 4560 = 1400 units.
  if (opcje_.CENY == 0) {
    wPasmach(4560, 7480, [](report::ControlRef c) { c.hide(); });
    szersza = bezCen;
  } else if (opcje_.UKRYJKOLUMNERABATU == 1) {
    wPasmach(4560, 5960, [](report::ControlRef c) { c.hide(); });
    szersza = 5960 - 4560;
  }
  if (szersza == 0) return 0;
  // Moving has to follow hiding. A quantity shifted by 1400 goes from 3400 to 4800, inside the
  // strip 4560 to 5960, and would be hidden along with the discount columns if the order were
  // reversed.
  wPasmach(3400, 4560, [szersza](report::ControlRef c) { c.setX(c.x() + szersza); });
  for (auto k : nazwy) {
    auto c = Raport.control(k);
    c.setWidth(c.width() + szersza);
  }
  // The result is the width gained by the name controls; 0 means that nothing was moved.
  return szersza;
}

// --- The position step.

void WydrukZamowienia::CenyPozycji() {
  // One flag selects the source of the five amounts, so a row does not mix two currencies. The
  // percentage and the quantity have no currency variant.
  const bool obca = WalutaObca();
  CENA_NETTO = obca ? POZZV.CENA_NETTO_WAL.value() : POZZV.CENA_NETTO.value();
  CENA_BRUTTO = obca ? POZZV.CENA_BRUTTO_WAL.value() : POZZV.CENA_BRUTTO.value();
  CENA_Z_RABATEM = obca ? POZZV.CENA_Z_RABATEM_WAL.value() : POZZV.CENA_Z_RABATEM.value();
  WARTOSC_NETTO = obca ? POZZV.WARTOSC_NETTO_WAL.value() : POZZV.WARTOSC_NETTO.value();
  WARTOSC_BRUTTO = obca ? POZZV.WARTOSC_BRUTTO_WAL.value() : POZZV.WARTOSC_BRUTTO.value();
  NARZUT = POZZV.NARZUT.value();
  ILOSC_ZAM = TekstIlosci(POZZV.ZAMOWIONO.value());
  // NARZUT is a signed percentage: a gross price of 123.00 with -10 gives 123.00 * 0.90 = 110.70.
  CENA_JEDN_BRUTTO = (CENA_BRUTTO.value() * (Decimal(1) + NARZUT.value() / Decimal(100))).rounded(2);
}

std::string WydrukZamowienia::NazwaCd(std::string_view nazwa, bool tylkoZIndywidualna) const {
  const bool inna = utf8::Clip(nazwa) != ART.NAZWA.clip();
  // The continuation belongs to the article's own name. With the flag set it is dropped when
  // individual names are in use and the name differs; without the flag any difference drops it.
  if (tylkoZIndywidualna ? (indywidualne_ && inna) : inna) return {};
  return ART.NAZWA2.clip();
}

std::string WydrukZamowienia::TekstNazwy(std::string_view nazwa, std::string_view nazwa2, bool bezCd,
                                         std::string_view katalogowy, std::string_view handlowy) const {
  std::string tekst = bezCd ? std::string(nazwa) : std::string(nazwa) + " " + std::string(nazwa2);
  // Joining the index to the name, as in "name/ABC", replaces the separate index rows, which
  // WierszeIndeksu leaves out under the same option.
  if (opcje_.SKLEJAJNAZIND == 1) {
    if (opcje_.INDEKS == 1) tekst = std::string(utf8::Clip(tekst)) + "/" + std::string(katalogowy);
    if (opcje_.INDEKS == 2) tekst = std::string(utf8::Clip(tekst)) + "/" + std::string(handlowy);
  }
  // The cut comes last, so the 120 characters include the continuation and a joined index.
  return std::string(utf8::Left(tekst, 120));
}

std::vector<WydrukZamowienia::WierszIndeksu> WydrukZamowienia::WierszeIndeksu(const std::vector<std::string>& linieNazwy,
                                                                              std::string_view indeks,
                                                                              std::int32_t szerokosc,
                                                                              bool pustyIndeks) const {
  std::vector<WierszIndeksu> wiersze;
  // Starts at 1 because the first line prints in the position's own row. A name of three lines
  // with an index of one line therefore gives three rows, two of the name and one of the index.
  for (std::size_t i = 1; i < linieNazwy.size(); ++i) wiersze.push_back({linieNazwy[i], opcje_.BOLD_NAZWA == 2, false});
  if (opcje_.INDEKS != 0 && opcje_.SKLEJAJNAZIND != 1) {
    auto linie = LinieTekstu(indeks, szerokosc);
    // For callers that ask for it, an empty index still takes a blank row.
    if (linie.empty() && pustyIndeks) linie.emplace_back();
    for (auto& l : linie) wiersze.push_back({std::move(l), opcje_.BOLD_INDEKS == 1, true});
  }
  // The gross values print in the POZYCJE_INDEKS band, so without a further row they would have no
  // place.
  if (opcje_.BRUTTO == 1 && wiersze.empty()) wiersze.push_back({});
  return wiersze;
}

void WydrukZamowienia::DrukujWierszeIndeksu(const std::vector<WierszIndeksu>& wiersze,
                                            const std::function<void(bool)>& polaBrutto,
                                            const std::function<void(std::string_view)>& drukuj) {
  auto c = Raport.control("CSINDEKS");
  const report::FontSpec zwykla = c.font();
  bool pierwszy = true;
  for (const auto& w : wiersze) {
    CSINDEKS = w.tekst;
    // Each row starts from the saved font, so a bold name line does not make the following index
    // line bold; the last call restores the layout's font for the next position.
    report::FontSpec f = zwykla;
    if (w.pogrubiony) f.weight = report::kFontBold;
    c.setFont(f);
    // Shows or hides the gross controls, so it has to run before the band prints.
    polaBrutto(pierwszy);
    drukuj("POZYCJE_INDEKS");
    pierwszy = false;
  }
  c.setFont(zwykla);
}

void WydrukZamowienia::PolaBrutto(bool pierwszy) {
  // The price option is tested here because setHidden(false) would bring back controls that
  // UsunKolumnyCen hid. For the same reason the gross price before discount also depends on the
  // discount column, in whose strip it lies.
  const bool brutto = opcje_.BRUTTO == 1 && pierwszy && opcje_.CENY != 0;
  Raport.control("POZZV:CENA_BRUTTO").setHidden(!(brutto && opcje_.UKRYJKOLUMNERABATU != 1));
  Raport.control("CENA_JEDN_BRUTTO").setHidden(!brutto);
  Raport.control("POZZV:WARTOSC_BRUTTO").setHidden(!brutto);
}

void WydrukZamowienia::PozycjaRazem(int wierszy, int kodow) {
  // A position is never torn from its rows: one that does not fit on what is left of the page
  // starts the next (the column header is not repeated); one taller than a page breaks where it must.
  if (TrybTekstowyRaportu()) return;
  // A position band of 200, two further rows of 150 and one code row of 150 need 650; with 600
  // left, a later position starts on a new page.
  const int wysokosc = Raport.band("POZYCJE_ZAMOWIENIA").height() + wierszy * Raport.band("POZYCJE_INDEKS").height() +
                       kodow * Raport.band("KOD_KRESKOWY").height() +
                       (lp_ == 1 ? Raport.band("POZYCJE_ZAMOWIENIA_HEADER").height() : 0);
  if (lp_ > 1 && wysokosc > Raport.spaceLeft() && wysokosc <= Raport.height()) Raport.endPage();
}

void WydrukZamowienia::Pozycja() {
  // The separator goes before a position and not after it, so there is none above the first or
  // below the last.
  if (TrybTekstowyRaportu() && opcje_.POZYCJEROZDZIELAJLINIA == 1 && lp_ > 1) tarvix::LINIARAPORTUTXT();
  CenyPozycji();

  const std::string nazwa = indywidualne_ ? POZZV.NAZWA_INDYWIDUALNA.clip() : POZZV.NAZWA.clip();
  const std::string katalogowy = indywidualne_ ? POZZV.INDEKS_INDYWIDUALNY.clip() : POZZV.INDEKS_KATALOGOWY.clip();
  const std::string handlowy = POZZV.INDEKS_HANDLOWY.clip();
  const std::string tekst =
      TekstNazwy(nazwa, NazwaCd(nazwa, false), opcje_.NIEDRUKUJNAZWYCD == 1, katalogowy, handlowy);
  const auto linieNazwy = LinieTekstu(tekst, szerokosc_);
  POZZV_NAZWA = linieNazwy.empty() ? std::string() : linieNazwy.front();

  // The weight is that of the ordered quantity, to three decimals: 0.125 times 3 gives 0.375. It
  // is stored with lp_ before the counter moves on.
  WQ.Dodaj(lp_, katalogowy, nazwa, (ART.WAGA.value() * POZZV.ZAMOWIONO.value()).rounded(3), ART.JED_WAGI.str());

  // The further rows: the name's further lines, then the index's; with gross prices at least one,
  // the gross values on the first of them only.
  const bool brutto = opcje_.BRUTTO == 1;
  const auto wiersze = WierszeIndeksu(linieNazwy, opcje_.INDEKS == 1 ? katalogowy : handlowy, szerokosc_, brutto);
  std::string ostatniIndeks;
  // Later rows overwrite earlier ones, so an index wrapped into two lines leaves its second line
  // here, and a position without index rows leaves an empty text.
  for (const auto& w : wiersze)
    if (w.indeks) ostatniIndeks = w.tekst;
  std::vector<std::string> lokalizacja;
  if (opcje_.LOKALIZACJA == 1 && !ART.LOKALIZACJA.clip().empty()) lokalizacja.push_back("Lokalizacja: " + ART.LOKALIZACJA.clip());
  const std::vector<std::string> kody = LinieKodu("Kod kreskowy: ", std::move(lokalizacja));

  // The rows are built before anything prints because the page decision needs their number; once
  // the first band is out, the position could no longer move to the next page as a whole.
  PozycjaRazem(static_cast<int>(wiersze.size()), static_cast<int>(kody.size()));
  LP = lp_;
  DrukujPasmo("POZYCJE_ZAMOWIENIA");
  // Advanced after the number has been used for the weight, the page decision and LP, so the next
  // position sees its own number.
  ++lp_;

  DrukujWierszeIndeksu(
      wiersze, [this](bool pierwszy) { PolaBrutto(pierwszy); }, [this](std::string_view p) { DrukujPasmo(p); });
  DodajEgzemplarz(POZZV.ID_POZYCJI_ZAMOWIENIA, nazwa, ostatniIndeks);
  for (const auto& k : kody) {
    KOD_KRESKOWY_NAPIS = k;
    DrukujPasmo("KOD_KRESKOWY");
  }
}

// The rows come in a fixed order: the bar code, the caller's lines, then the description. Parts
// switched off or empty add nothing, so the list may be empty.
std::vector<std::string> WydrukZamowienia::LinieKodu(std::string_view napis, std::vector<std::string> srodek) const {
  std::vector<std::string> linie;
  if (opcje_.KODKRESKOWY == 1 && !POZZV.KOD_KRESKOWY.clip().empty())
    linie.push_back(std::string(napis) + POZZV.KOD_KRESKOWY.clip());
  for (auto& l : srodek) linie.push_back(std::move(l));
  if (opcje_.OPIS_POZYCJI == 1)
    for (auto& l : LinieTekstu(POZZV.OPIS.clip(), szerokosc_)) linie.push_back(std::move(l));
  return linie;
}

// --- The order footer.

void WydrukZamowienia::Sumy() {
  // The id is put back before fetching because the buffer may have changed since the order was
  // first read. If the fetch fails, the sums keep their earlier values.
  ZAMV.ID_ZAMOWIENIA = idZamowienia_;
  if (Access<ZAMOWIENIE_V>().Fetch(PK_ZAMOWIENIE) != 0) return;
  SumyZamowienia();
}

// The totals come from the order's record and are not added up from the printed rows. Printouts
// that set sumyWPozycji_ call this directly and so skip the extra fetch.
void WydrukZamowienia::SumyZamowienia() {
  const bool obca = WalutaObca();
  SUMA_NETTO = (obca ? ZAMV.WARTOSC_NETTO_WAL.value() : ZAMV.WARTOSC_NETTO.value()).rounded(2);
  SUMA_BRUTTO = (obca ? ZAMV.WARTOSC_BRUTTO_WAL.value() : ZAMV.WARTOSC_BRUTTO.value()).rounded(2);
}

void WydrukZamowienia::StopkaZamowienia() {
  if (opcje_.SUMA == 1) {
    if (!sumyWPozycji_) Sumy();
    DrukujPasmo("PODSUMOWANIE_RAPORTU");
  } else {
    // Without the summary this line closes the table in its place.
    DrukujPasmo("LINIA_KONCOWA");
  }
  if (opcje_.DRUKUJKODYEGZ == 1) KodyEgzemplarzowe();
  if (opcje_.PRZEDPOPOZYCJACH == 1) DrukujPolaDodatkowe(opcje_.POLADODATKOWE.str());
  // Grouped by unit because quantities in different units cannot be added: 2 pieces and 3
  // kilograms give two rows.
  if (opcje_.DRUKUJSPECILOSCI == 1)
    DrukujSpecyfikacjeIlosciowa("select p.jednostka,sum(round(p.zamowiono,4)) from pozycja_zamowienia_v p                  "
                                "where p.id_zamowienia=" +
                                    Id(idZamowienia_) + " " + "group by p.jednostka ",
                                2);
  DrukujSpecyfikacjeWagowa(opcje_.DRUKUJWAGE, "Waga razem: ");
  DrukujPasmo("PODPISY");
}

void WydrukZamowienia::UkladKodowEgzemplarzy() {
  if (opcje_.INDEKS != 0) return;
  auto indeks = Raport.control("KOL:INDEKS");
  auto nazwa = Raport.control("KOL:NAZWART");
  indeks.hide();
  // The name takes over the index column while its right edge stays. With the index at 300 and the
  // name at 1500 with width 3000, the new width is 4200. It is computed before setX because it
  // needs the old left edge.
  nazwa.setWidth(nazwa.x() + nazwa.width() - indeks.x());
  nazwa.setX(indeks.x());
}

void WydrukZamowienia::KodyEgzemplarzowe() {
  // The columns are adjusted before the first code band prints, or that band would still show the
  // index column.
  UkladKodowEgzemplarzy();
  DrukujKodyEgzemplarzowe("id_POZYCJI_zamowienia", [this] { DrukujPasmo("ZAMOWIENIA"); });
}

// --- End of the run.

void WydrukZamowienia::KoniecDanych() {
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(ZAMV.ID_KONTRAHENTA);
  // The subject is the title set in the header step, so it stays empty when no header was printed.
  GLO.SUBJECT = NAGZAMOWIENIA.clip();
  GLO.NUMERSTOPKI = numer_;
}

}  // namespace kv::zamowienia
