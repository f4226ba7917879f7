// FakturaVAT_RR_Rap: the VAT RR invoice of one purchase from a flat-rate farmer (report 45). This
// file holds the run: the document of the launch context, the options and the order of the
// positions, the checks that refuse a document, the farmer and the company, the bank account and
// the payment term, the pre-print procedure, the title, and the header bands up to the positions'
// column captions.
#include "invoices/fakturavat_rr_rap.h"

#include <string>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "invoices/fakturavat_rr.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

namespace {

constexpr OpisRaportu kOpis{"FakturaVAT_RR_Rap", "kolva115", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "DOKUMENT_HANDLOWY_RAP", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ true};

}  // namespace

// The layout's controls that the report opening and fast mode work on (layouts/kolva115.kvl).
UkladFakturySzczegolnej UkladRR() {
  UkladFakturySzczegolnej u;
  u.polaZTlem = {"BOX1",   "BOX1:2", "BOX1:4", "BOXOPAK1", "BOXOPAK2",
                 "BOXNAL1", "BOXNAL2", "BOXSPEC1", "BOXSPEC2", "BOXKODY"};
  u.stopka = "STOPKA";
  u.stopkaUkrywana = {"LINE1", "GLO:WYDRUKOWANOZPROGRAMU", "REPORTPAGENUMBER", "STRONA_Z", "CPCSPGOFPGSTR",
                      "STRONA_STR"};
  u.numerWStopce = "DOKHRAP:NUMER";
  u.trybSzybki.bezLinii = {"BOXUKRYTY", "BOX10"};
  u.trybSzybki.ukryjBezLinii = true;
  u.trybSzybki.zLiniaDolna = {"BOX1:4"};
  u.trybSzybki.pierwszyNumerLinii = 90000;
  u.trybSzybki.ukryte = {"LINE1"};
  u.trybSzybki.doZaplaty = "DOZAPLATYSTR";
  u.napisSymbolu = "";  // no symbol column
  return u;
}

LinieDowodu LinieDowoduTozsamosci(std::string_view rodzaj, std::string_view numer, std::string_view organ,
                                  std::int32_t dataWydania) {
  const std::string k(utf8::Clip(rodzaj)), n(utf8::Clip(numer)), a(utf8::Clip(organ));
  const std::string kn = k.empty() ? n : n.empty() ? k : k + " " + n;
  LinieDowodu l;
  if (!kn.empty()) {
    const std::string zNapisem = "Dokument tożsamości: " + kn;
    l.dowod = utf8::Length(zNapisem) > 50 ? (k.empty() ? n : n.empty() ? k + ":" : k + ": " + n) : zNapisem;
  }
  if (!a.empty()) l.wydanyPrzez = "Organ wydający: " + a;
  if (dataWydania > 0) l.dataWydania = "Data wydania:     " + faktura::Data(dataWydania);
  if (l.dataWydania.empty()) std::swap(l.dataWydania, l.wydanyPrzez);
  return l;
}

NipPeselRolnika NipPesel(std::string_view nip, std::string_view pesel) {
  const std::string n(utf8::Clip(nip)), p(utf8::Clip(pesel));
  if (!n.empty() && !p.empty()) return {n + " / " + p, "NIP/PESEL:"};
  if (!n.empty()) return {n, "NIP:"};
  if (!p.empty()) return {p, "PESEL:"};
  return {};
}

std::string NapisZaplacono(std::string_view formaPlatnosci, std::int32_t termin, std::int32_t wystawiono,
                           bool zaplacono) {
  const std::string_view forma = utf8::Clip(formaPlatnosci);
  const bool gotowkaWDniu = forma == "gotówka" && termin == wystawiono;
  if (forma == "przedpłata" || (!gotowkaWDniu && zaplacono)) return "        Zapłacono";
  return gotowkaWDniu ? "Zapłacono gotówką" : "";
}

FakturaVAT_RR::FakturaVAT_RR(std::uint8_t podglad, double id)
    : WydrukFakturySzczegolnej(kOpis, podglad, id, UkladRR()) {
  auto& r = Raport;
  r.bind("FIR:REGON", FIR.REGON);
  r.bind("DOWOD_TOZSAMOSCI", DOWOD_TOZSAMOSCI);
  r.bind("DATA_WYDANIA_DOKUMENTU", DATA_WYDANIA_DOKUMENTU);
  r.bind("WYDANY_PRZEZ", WYDANY_PRZEZ);
  r.bind("NIP_PESEL", NIP_PESEL);
  r.bind("OPISKLASY", OPISKLASY);
  r.bind("SUMA_NETTO", SUMA_NETTO);
  r.bind("SUMATOWAROW", SUMATOWAROW);
  r.bind("SUMATOWAROWSLOWNIE", SUMATOWAROWSLOWNIE);
  r.bind("NAZWAFUNDUSZURR", NAZWAFUNDUSZURR);
  r.bind("WARTOSC_POTRACENIARR", WARTOSC_POTRACENIARR);
  r.bind("OSWIADCZENIENABYWCY", OSWIADCZENIENABYWCY);
  r.bind("WALUTA", WALUTA);
  r.bind("OP_LP", OP_LP);
  r.bind("OP_NAZWA", OP_NAZWA);
  r.bind("OP_PRZYJETO", OP_PRZYJETO);
  r.bind("OP_WYDANO", OP_WYDANO);
  r.bind("OP_CENA", OP_CENA);
  r.bind("OP_WARTOSC", OP_WARTOSC);
  r.bind("OPR_PRZYJETO", OPR_PRZYJETO);
  r.bind("OPR_WYDANO", OPR_WYDANO);
  r.bind("OPR_WARTOSC", OPR_WARTOSC);
  r.bind("WPLATA_BIEZACA", WPLATA_BIEZACA);
  r.bind("ZALICZKI", ZALICZKI_2);  // the control ZALICZKI:2
  r.bind("POZOSTALO", POZOSTALO);
  r.bind("POZOSTALO_SLOWNIE", POZOSTALO_SLOWNIE);
  szerokoscNazwy_ = 40;
}

// --- Start of the run.

void FakturaVAT_RR::PoczatekRaportu() {
  opcje_ = WczytajOpcjeFakturySzczegolnej();
  const bool nazwyKontrahenta = faktura::NazwyKontrahenta();
  // Whether the document groups its positions is known once it is read; the clause is made again
  // then (Sprawdzenia).
  sortowanie_ = KlauzulaSortowania(opcje_.Sortowanie.str(), nazwyKontrahenta, false);
  id_dok_handl = UstalIdDokumentuHandlowego(id_dok_handl);
  PrzygotujNapisy(opcje_.NapisKopiaOrg, 0, 70, /*staleZKopiami*/ true);
}

// --- One record: the document.

void FakturaVAT_RR::PrzetworzRekord() {
  CzytajDokument();
  Sprawdzenia();
  if (PobierzDaneKontrahenta(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  if (!KON.ULICA_LOKAL.empty()) ADRESNABYWCY = KON.ULICA_LOKAL.clip();
  // The farmer's account of the document, else his default one; one that cannot be read leaves
  // the fields empty.
  RachunekBankowy(false);
  // The term counts from the purchase date.
  TERMINPLATNOSCI = TerminPlatnosciOdDaty(DOKHRAP.TERMIN_PLAT, DOKHRAP.DATA_SPRZEDAZY);
  PrzedWydrukiem(id_dok_handl, DOKHRAP.NUMER);
  Zaplacono();
  Strony();
  OtworzOswiadczenie();
  Tytul();
  PODAJNAGLOWEKMAGAZYNU(DOKHRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  TytulWydruku(NAGLOWEKDOKUMENTU.clip());
  UkladSzybki();
  NapisyTekstowe();
  RamkiNazw();

  Drukuj("NAGLOWEKFIRMY", 140, 0);
  Drukuj("DANENAGLOWKOWE", 140, 0);
  PasmaNaglowka(opcje_, id_dok_handl);
  Pozycje();
  Potracenia();
  Zakonczenie();
}

// The checks that refuse a document; each ends the run with its warning, nothing printed.
void FakturaVAT_RR::Sprawdzenia() {
  if (DOKHRAP.MIEJSCE.empty()) Ostrzezenie("Brak miejsca wystawienia faktury!");
  if (KON.NAZWA.clip() == "Sprzedaż detaliczna") Ostrzezenie("Prosze wypełnić dane kontrahenta!");
  if (DOKHRAP.ID_KOREKTY != static_cast<std::int32_t>(id_dok_handl) && sygnatura_ == "PR")
    Ostrzezenie("Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
  if (DOKHRAP.GRUPOWANIE == 1) SprawdzGrupowaniePozycji();
}

void FakturaVAT_RR::SprawdzGrupowaniePozycji() {
  const std::string sort = opcje_.Sortowanie.clip();
  if (sort == "wg porządku dodawania")
    sulrun::MSG_INFORMACJA("Aby wydrukować dokument wg porządku dodawania, wyłącz opcję|\"Grupuj identyczne pozycje\" "
                           "w oknie edycji dokumentu.|Przy obecnych ustawieniach pozycje na wydruku zostaną posortowane "
                           "wg nazwy.");
  if (opcje_.DrukujKodyEgz == 1)
    Ostrzezenie("Włączono opcję grupowania pozycji.|Nie jest możliwe drukowanie specyfikacji egzemplarzowej!");
  if (opcje_.DrukujIKat != 1 && sort == "wg indeksu katalogowego")
    Ostrzezenie("Włączono opcję grupowania i braku indeksu katalogowego. Nie można drukować pozycji posortowanych po "
                "indeksie katalogowym!");
  if (opcje_.DrukujIKat != 2 && sort == "wg indeksu handlowego")
    Ostrzezenie("Włączono opcję grupowania i braku indeksu handlowego. Nie można drukować pozycji posortowanych po "
                "indeksie handlowym!");
  // Grouped positions keep the promise of the information: they are sorted by name.
  sortowanie_ = KlauzulaSortowania(sort, faktura::NazwyKontrahenta(), true);
}

// The paid box under the amount due.
void FakturaVAT_RR::Zaplacono() {
  const std::string napis =
      NapisZaplacono(DOKHRAP.FORMA_PLATNOSCI.str(), DOKHRAP.TERMIN_PLAT, DOKHRAP.DATA_WYSTAWIENIA,
                     DOKHRAP.ZAPLACONO.value() > Decimal(0) || DOKHRAP.ZAPLACONO_WAL.value() > Decimal(0));
  auto tekst = Raport.control(kNapisZaplacono);
  auto ramka = Raport.control(kRamkaZaplacono);
  tekst.setHidden(napis.empty());
  ramka.setHidden(napis.empty());
  if (!napis.empty()) tekst.setText(napis);
}

// The farmer (seller, left) and the company (buyer, right).
void FakturaVAT_RR::Strony() {
  KON.MIEJSCOWOSC = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
  ADRESSPRZEDAWCY = PODAJADRESFIRMY(DOKHRAP.DATA_SPRZEDAZY);
  ADRFIR.MIEJSCOWOSC = PODAJADRESFIRMY2();
  if (opcje_.DrukujIdKlienta == 1) {
    auto napis = Raport.control(kNapisSprzedawcy);
    napis.setText(napis.text() + " (nr klienta " + Id(DOKHRAP.ID_KONTRAHENTA) + " nr FK " +
                  std::to_string(KON.KOD_KONTRAHENTA) + ")");
  }
  const NipPeselRolnika n = NipPesel(KON.NIP.str(), KON.PESEL.str());
  NIP_PESEL = n.numer;
  Raport.control(kNapisNipPesel).setText(n.napis);
  Raport.control(kNapisRegon).setHidden(FIR.REGON.empty());
  const LinieDowodu d = LinieDowoduTozsamosci(KON.RODZAJ_DOKUMENTU_TOZSAMOSCI.str(), KON.NR_DOKUMENTU_TOZSAMOSCI.str(),
                                              KON.ORGAN_WYDAJACY.str(), KON.DATA_WYDANIA_DOKUMENTU);
  DOWOD_TOZSAMOSCI = d.dowod;
  DATA_WYDANIA_DOKUMENTU = d.dataWydania;
  WYDANY_PRZEZ = d.wydanyPrzez;
}

void FakturaVAT_RR::Tytul() {
  NAGLOWEKDOKUMENTU = "Faktura VAT RR nr " + DOKHRAP.NUMER.clip();
  OPISTYPU.clear();
  if (DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2013, 1, 1)) {
    OPISTYPU = sulrun::FUNCSQL("select dbo.VN_Func_UstalOpisFaktury2013(" + Id(id_dok_handl) + ",'z')");
    SprawdzBlad();
  }
}

// In plain text the column captions are laid out for the text's grid.
void FakturaVAT_RR::NapisyTekstowe() {
  if (!TrybTekstowyRaportu()) return;
  Raport.control(kNapisSymbol).setText("     Symbol");
  Raport.control(kNapisIlosc).setText("    Ilość");
  Raport.control(kNapisWartosc).setText("    Wartość");
}

void FakturaVAT_RR_Rap(std::uint8_t podglad, double id) { FakturaVAT_RR(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(FakturaVAT_RR_Rap);

}  // namespace kv
