// PZ_Rap: the receipt document of the warehouse: an external receipt (PZ), an internal receipt from
// another warehouse (MP), a receipt correction printed as a return to the supplier or as the receipt
// after its corrections (report 57), the goods a customer gave back on an issue correction, and every
// receipt of one purchase invoice (or the issue corrections of one sales invoice correction). Each
// document prints whole: company header, supplier, warehouse, invoice and its basis, remarks and bar
// code, the table of positions priced by the variant (the document's purchase prices, the catalogue
// price, the sale prices kept on the receipt, no prices), the summary, and the optional VAT
// summary, order numbers, quantity summary, copy codes received, extra fields and
// signatures.
//
// Refused, with a warning, nothing printed and nothing locked: a correction printed as a return when
// none of its positions takes goods out (a correction of prices only), a contractor that cannot be
// loaded, and a document whose positions differ from those printed (a document that changed while it
// printed).
//
// Layout P1$REPORT of module kolva039 ("Dokument PZ"); reports 2, 4, 16, 53 and 57.
#include "warehouse/pz_rap.h"

#include <string>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"
#include "warehouse/dokument_pz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;
using magazyn::Linia;

namespace {

constexpr OpisRaportu kOpis{"PZ_Rap", "kolva039", "P1$REPORT", "P1$PROGRESSWINDOW", "DOKUMENT_MAGAZYNOWY_RAP", 1,
                            /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ true};

}  // namespace

DokumentPZ::DokumentPZ(std::uint8_t podglad, std::uint8_t znacznikPrzyjecia, double id)
    : DokumentPZ(kOpis, podglad, id, /*zbiorczy*/ false) {
  poKorektach_ = znacznikPrzyjecia == 1;
}

DokumentPZ::DokumentPZ(const OpisRaportu& opis, std::uint8_t podglad, double id, bool zbiorczy)
    : WydrukDokumentow(opis, podglad, id), zbiorczy_(zbiorczy) {
  auto& r = Raport;
  r.bind("DATADOKUMENTU", DATADOKUMENTU);
  r.bind("DATAVAT", DATAVAT);
  r.bind("KON:KOD_POCZTOWY", [] { return Value(KON.KOD_POCZTOWY.clip()); });
  r.bind("KON:MIEJSCOWOSC", [] { return Value(KON.MIEJSCOWOSC.clip()); });
  r.bind("KODKRESKOWY", KODKRESKOWY);
  r.bind("DOKHRAP:NUMER", [] { return Value(DOKHRAP.NUMER.clip()); });
  r.bind("DOKHRAP:NUMER_PARAGONU", [] { return Value(DOKHRAP.NUMER_PARAGONU.clip()); });
  r.bind("DOKMRAP:UWAGI", UWAGI);
  r.bind("TOWAR", TOWAR);
  r.bind("VAX:P8", P8);
  r.bind("VAX:P19", P19);
  r.bind("VAX:P2", P2);
  r.bind("VAX:P3", P3);
  r.bind("CENA_NETTO", CENA_NETTO);
  r.bind("CENA_BRUTTO", CENA_BRUTTO);
  r.bind("WAR_NETTO", WAR_NETTO);
  r.bind("WAR_BRUTTO", WAR_BRUTTO);
  r.bind("DOKMRAP:WARTOSC_NETTO", WARTOSC_NETTO);
  r.bind("DOKMRAP:WARTOSC_BRUTTO", WARTOSC_BRUTTO);
  r.bind("CSUMA_ILOSCI", CSUMA_ILOSCI);
  r.bind("OPIS_NRSER_DATWAZ", OPIS_NRSER_DATWAZ);
  r.bind("STAN2", STAN2);
}

[[noreturn]] void DokumentPZ::Odmowa(std::string_view tekst) {
  sulrun::MSG_OSTRZEZENIE(tekst);
  OdpowiedzRaportu = 2;
  ZakonczRaport();
}

// --- Start of the run: the keys, the documents of the context, the return test, the price basis.

void DokumentPZ::PoczatekRaportu() {
  GODZINA = "Data i godzina wydruku: " + magazyn::TekstDaty(TODAY()) + " " +
            FormatPicture(Value(static_cast<long long>(CLOCK())), "@t1");
  opcje_ = WczytajOpcjePZ();
  kontekst_ = KontekstWydrukuPZ(PRL.KONTEKST.str());
  wybor_ = DokumentyKontekstu(kontekst_, poKorektach_, id_dokumentu);
  filtrWidoku_ = wybor_.filtrWidoku;
  filtrLiczby_ = wybor_.warunekLiczby;
  TestZwrotu();

  CzesciZapytania(sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak");
}

void DokumentPZ::CzesciZapytania(bool indywidualne) {
  indywidualne_ = indywidualne;
  zapytanie_ = ZapytaniePozycji(opcje_, kontekst_, poKorektach_, id_dokumentu, indywidualne_);
  OPISWYCENY = opcje_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + zapytanie_.wycena.opis : std::string();
  // The characters of a name line: the variant's in plain text (0: 28); the layout set-up widens it.
  szerokoscNazwy_ = TrybTekstowyRaportu() ? static_cast<std::uint8_t>(opcje_.DlugoscNazwyTxt) : 0;
  if (szerokoscNazwy_ == 0) szerokoscNazwy_ = 28;
  STOPKA = TekstStopki();
}

// A correction printed as a return needs a position that takes goods out of the warehouse; one that
// only changes prices or discounts is refused before anything opens.
void DokumentPZ::TestZwrotu() {
  if (wybor_.testZwrotu.empty()) return;
  const Decimal zwrot = magazyn::Liczba(sulrun::FUNCSQL(wybor_.testZwrotu));
  SprawdzBlad();
  if (zwrot.isZero())
    Odmowa("Nie można wydrukować dokumentu zwrotu ponieważ żadna pozycja dokumentu nie wpływa na zmniejszenie stanu "
           "magazynu! (np. wystąpiła tylko korekta ceny/rabatu)");
}

// --- One record: one whole document.

void DokumentPZ::PrzetworzRekord() {
  NowyDokument();
  NaglowekDokumentu();
  Pozycje(zapytanie_.Sql(DOKMRAP.ID_DOK_MAGAZYNOWEGO, DOKMRAP.DOK_KOREKTY == 1, DOKMRAP.ID_KONTRAHENTA, KON.ID_GRUPY));
  SprawdzLiczbePozycji();
  Podsumowanie();
  Zakonczenie();
}

// The title: the standard type's "DOKUMENT PRZYJĘCIA" (or "ZWROTU" of a return) with the number of
// the corrected receipt and the correction's own in parentheses, else the type's name and number.
std::string DokumentPZ::Tytul() const {
  const std::string numer = DOKMRAP.NUMER.clip();
  if (TYPDM.NUMER_TYPU != 1) return TYPDM.NAZWA.clip() + " nr " + numer;
  const bool zwrot = !poKorektach_ && (kontekst_ == KontekstPZ::KorektaWydania || kontekst_ == KontekstPZ::KorektaPrzyjecia);
  std::string t = std::string("DOKUMENT ") + (zwrot ? "ZWROTU" : "PRZYJĘCIA") + " nr ";
  if (!numerKorygowanego_.empty()) return t + numerKorygowanego_ + " (" + numer + ")";
  return t + numer;
}

void DokumentPZ::NaglowekDokumentu() {
  // The contractor valid on the document's date; a document without one shows none.
  KontrahentDokumentu();
  kontrahent_ = DOKMRAP.ID_KONTRAHENTA;
  UkladDokumentu();
  ADRESODBIORCY = KON.ULICA_LOKAL.clip();
  IDKLIENTASTRING = opcje_.DrukujIdKlienta == 1 ? "Nr kontrahenta: " + Id(DOKMRAP.ID_KONTRAHENTA) : std::string();
  MAG_OPIS = OpisMagazynu() + (DOKMRAP.TRYBREJESTRACJI == 10 ? " - odłożone w czasie" : "");

  // The receipt a correction corrects (the first of its chain), unless a return is printed.
  numerKorygowanego_.clear();
  const bool zwrot = kontekst_ == KontekstPZ::KorektaWydania || kontekst_ == KontekstPZ::KorektaPrzyjecia;
  if (DOKMRAP.ID_DOK_ORYGINALNEGO != static_cast<std::int32_t>(DOKMRAP.ID_DOK_MAGAZYNOWEGO) && (!zwrot || poKorektach_)) {
    numerKorygowanego_ = utf8::Left(utf8::Clip(sulrun::FUNCSQL("select numer from dokument_magazynowy where "
                                                                "id_dok_magazynowego=" +
                                                                Id(DOKMRAP.ID_DOK_ORYGINALNEGO))),
                                    30);
    SprawdzBlad();
  }
  tytul_ = std::string(utf8::Left(Tytul(), 100));
  NAGLOWEKDOKUMENTU = tytul_;
  PODAJNAGLOWEKMAGAZYNU(DOKMRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  GLO.NUMERSTOPKI = DOKMRAP.NUMER.clip();

  KODKRESKOWY = opcje_.DrukujKodKreskowy == 1 ? KodKreskowyDokumentu(DOKMRAP.KOD_KRESKOWY.str()) : std::string();
  Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
  UWAGI = opcje_.DrukujUwagi == 0 ? std::string() : DOKMRAP.UWAGI.clip();
  if (opcje_.DrukujUwagi == 0) Raport.control("STRINGUWAGI").setText("");
  Raport.control("NRFAKTURY_STR").setText(DOKMRAP.ID_DOK_CELNEGO > 0 ? "Nr sadu:" : "Nr faktury:");
  UkladNaglowka();

  DrukujPasmo("NAGLOWEKFIRMY");
  DrukujPasmo("NAGLOWEK");
  PolaDodatkoweNaglowka(opcje_.PrzedPoPozycjach != 0, opcje_.PolaDodatkowe);
  if (!numerKorygowanego_.empty())
    DrukujListeKorekt("przyjęcia", numerKorygowanego_, DOKMRAP.ID_DOK_ORYGINALNEGO, DOKMRAP.ID_DOK_MAGAZYNOWEGO);
  PoczatekTabeli();
}

void DokumentPZ::UkladNaglowka() {
  TytulDokumentu(tytul_);
  TrybSzybkiRaz(/*czcionkiArial*/ false);
  if (TrybTekstowyRaportu()) NapisyTekstowe();
  // Plain text parts the positions with the library's own separator.
  if (opcje_.PozycjeRozdzielajLinia == 0 || TrybTekstowyRaportu()) Raport.control("LINEPOZYCJI").hide();
}

void DokumentPZ::PoczatekTabeli() {
  if (opcje_.DrukujIndeks == 2) magazyn::RozmiarCzcionki(Raport.control("VAX:P8"), 7);
  DrukujPasmo("NAGLOWEKSTRONY");
  LP = 0;
  sumaIlosci_ = sumaNetto_ = sumaBrutto_ = Decimal();
  KOL.clear();
}

// --- End of the run.

void DokumentPZ::KoniecDanych() {
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(kontrahent_);
  GLO.SUBJECT = tytul_;
}

// The plain-text options of the receipt's bands: the headers in 140 characters, the table's bands
// as table rows, the order numbers and the first blank lines of a section as headings.
magazyn::OpcjeTekstowe DokumentPZ::OpcjePasma(std::string_view pasmo, Linia uzycie) const {
  if (pasmo == "NAGLOWEKFIRMY" || pasmo == "NAGLOWEK") return {140, 1, -1};
  if (pasmo == "PODPISY") return {100, 3, -1};
  if (pasmo == "NAGLOWEKSTRONY" || pasmo == "NAGLOWEKVAT" || pasmo == "SPECILOSCNAGLOWEK") return {100, 1, 1};
  if (pasmo == "POZYCJE" || pasmo == "POZYCJA2" || pasmo == "PODSUMOWANIE" || pasmo == "SEKCJAVAT" ||
      pasmo == "PODSUMOWANIEVAT" || pasmo == "SPECILOSCPOZYCJE" || pasmo == "SPECILOSCPODSUMOWANIE")
    return {100, 0, 1};
  if (pasmo == "POLADODATKOWE" || pasmo == "KODY_EGZEMPLARZOWE" || pasmo == "BARDZODUZYTEKST") return {100, 1, -1};
  if (pasmo == "ZAMOWIENIA") {
    switch (uzycie) {
      case Linia::Zamowienia:
      case Linia::PrzedIlosciowa:
      case Linia::KodyPierwsza: return {100, 1, -1};
      default: return {100, 0, -1};
    }
  }
  return {100, 0, -1};
}

void PZ_Rap(std::uint8_t podglad, std::uint8_t znacznikPrzyjecia, std::uint8_t, double id) {
  DokumentPZ(podglad, znacznikPrzyjecia, id).Uruchom();
}
KV_PROCEDURA_RAPORTU(PZ_Rap);

}  // namespace kv
