// FakturaWNT_Rap: the internal invoice of an intra-Community acquisition of goods (reports 48 and
// 65). This file holds the run: the document of the launch context and its settlement, the options
// and the order of the positions, the checks that refuse a document, the taxpayer and the supplier
// with their tax ids, the sale date and the tax points, the bank account and the payment term, the
// pre-print procedure, the paid box, the title, and the header bands up to the positions' column
// captions.
#include "invoices/fakturawnt_rap.h"

#include <algorithm>
#include <string>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "invoices/fakturawnt.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;

namespace {

constexpr OpisRaportu kOpis{"FakturaWNT_Rap", "kolva128", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "DOKUMENT_HANDLOWY_RAP", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ true};

const DayNumber k2013 = DateToDay(2013, 1, 1);
const DayNumber k2014 = DateToDay(2014, 1, 1);

// The layout's controls that the report opening and fast mode work on (layouts/kolva128.kvl).
UkladFakturySzczegolnej UkladWNT() {
  UkladFakturySzczegolnej u;
  u.polaZTlem = {"BOX1",   "BOX1:2", "BOX1:4", "BOX5",      "BOX6:5",
                 "BOX6:2", "BOX6:3", "BOX6:6", "BOX11:6:1", "BOXAKCYZA1:2"};
  u.stopka = "STOPKA";
  u.stopkaUkrywana = {"LINE1", "GLO:WYDRUKOWANOZPROGRAMU", "REPORTPAGENUMBER", "STRING82", "CPCSPGOFPGSTR", "STRING81"};
  u.numerWStopce = "DOKHRAP:NUMER";
  // The VAT invoice's pass: the payment box and the paid box stay boxes; the symbol cell moves.
  u.trybSzybki.bezLinii = {"BOX1:3", "BOX10"};
  u.trybSzybki.zLiniaDolna = {"BOX1:4"};
  u.trybSzybki.pierwszyNumerLinii = 90000;
  u.trybSzybki.zachowajCzcionke6 = true;
  u.trybSzybki.ukryte = {"LINE28", "LINE3:7", "LINE1"};
  u.trybSzybki.doZaplaty = "DOZAPLATYSTR";
  u.trybSzybki.symbol = "SYMBOLPKWIU";
  u.trybSzybki.poszerzenieSymbolu = 120;
  u.napisSymbolu = "STRING28";
  u.zNolock = true;
  return u;
}

// The symbol column of the positions (DrukujPKW_SWW 3 hides it).
const KolumnaSymbolu kKolumnaSymbolu{
    .ukryte = {"STRING27", "STRING28", "PUSTE_PKWIU", "SYMBOLPKWIU", "LINE3:19", "LINE2:3", "LINEK2:3"},
    .napis = "STRING27",
    .poszerzane = {"STRING26", "OPISLINII", "PUSTE_LOPIS", "TOWAR", "LINIAOPISU"}};

std::string Przytniety(std::string_view tekst) {
  tekst = utf8::Clip(tekst);
  while (!tekst.empty() && tekst.front() == ' ') tekst.remove_prefix(1);
  return std::string(tekst);
}

std::string BezWszystkich(std::string tekst, std::string_view co) {
  for (std::size_t p; (p = tekst.find(co)) != std::string::npos;) tekst.erase(p, co.size());
  return tekst;
}

}  // namespace

TytulWNT UstalTytulWNT(const DaneTytuluWNT& d, const std::function<std::string(const char*)>& opisFaktury) {
  const bool od2014 = d.dataWystawienia >= k2014;
  const std::string wewnetrzna = od2014 ? "Dokument Wewnętrzny" : "Faktura VAT Wewnętrzna";
  std::string baza;
  if (d.walutowy) {
    if (d.sygnatura == "FZ") baza = d.wewnetrzny ? wewnetrzna : "Faktura VAT";
    else if (d.sygnatura == "FW") baza = "Faktura VAT eksportowa";
    else if (d.sygnatura == "FUE") baza = "Faktura VAT WE";
    else if (d.sygnatura == "FZUE") baza = od2014 ? "Dokument Wewnętrzny WNT" : "Faktura VAT Wewnętrzna WNT";
  } else {
    baza = d.sygnatura == "FUE" ? "Faktura VAT WE" : d.wewnetrzny ? wewnetrzna : "Faktura VAT";
  }
  TytulWNT t;
  t.naglowek = baza + (d.podzielonaPlatnosc ? "-MP" : "") + " nr " + std::string(utf8::Clip(d.numer));
  if (d.dataWystawienia < k2013) {
    t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury");
  } else {
    t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury2013");
    t.naglowek = BezWszystkich(t.naglowek, " VAT");
    if (d.podzielonaPlatnosc) t.naglowek = BezWszystkich(t.naglowek, "-MP");
  }
  if (!Przytniety(d.numerPodstawy).empty())
    t.opisTypu = Przytniety(t.opisTypu) + "   Nr podstawy: " + Przytniety(d.numerPodstawy);
  t.naglowek = Przytniety(t.naglowek);
  return t;
}

NumerPodatkowy NumerPodatkowyStrony(std::string_view nip, std::string_view kraj, bool ue, std::string_view regon,
                                    std::string_view napis) {
  NumerPodatkowy n{sulrun::NIPUE(nip, kraj, ue ? 1 : 0), ue ? "VAT UE:" : std::string(napis)};
  if (n.numer.empty() && !utf8::Clip(regon).empty()) {
    n.numer = std::string(utf8::Clip(regon));
    n.napis = "Regon:";
  }
  return n;
}

bool DrukujDateSprzedazy(DayNumber wystawiono, std::int32_t momentow, std::int32_t nieDrukujDatyDostawy) {
  return !((wystawiono >= k2014 && momentow > 1) || nieDrukujDatyDostawy == 1);
}

std::string NapisZaplaconoWNT(std::string_view formaPlatnosci, std::int32_t termin, std::int32_t wystawiono,
                              bool zaplaconoGotowka) {
  const std::string_view forma = utf8::Clip(formaPlatnosci);
  if (forma == "przedpłata") return "        Zapłacono";
  return forma == "gotówka" && termin == wystawiono && zaplaconoGotowka ? "Zapłacono gotówką" : "";
}

FakturaWNT::FakturaWNT(std::uint8_t podglad, double id)
    : WydrukFakturySzczegolnej(kOpis, podglad, id, UkladWNT()) {
  Raport.bind("LOC:DATASPRZEDAZY", DATASPRZEDAZY);
  Raport.bind("CENANETTO", CENANETTO4);
  Raport.bind("VAT_PLN", VAT_PLN);
  Raport.bind("BRUTTO_PLN", BRUTTO_PLN);
  Raport.bind("SUMA_NETTO", SUMA_NETTO);
  Raport.bind("SUMA_BRUTTO", SUMA_BRUTTO);
  Raport.bind("CENANB", CENANB);
  Raport.bind("OPISCENANB", OPISCENANB);
  Raport.bind("OPISKURSU", OPISKURSU);
}

// --- Start of the run.

void FakturaWNT::PoczatekRaportu() {
  opcje_ = WczytajOpcjeFakturyWNT();
  id_dok_handl = UstalIdDokumentuHandlowego(id_dok_handl);
  // The settlement of the trade document printed (in "KT_WZ" not of the warehouse document's id).
  idRozrachunku_ = Value(std::string(utf8::Clip(sulrun::FUNCSQL(
                             "select id_rozrachunku from rozrachunek_mag_v where id_firmy=" + Id(GLO.ID_FIRMY) +
                             " and id_nag_dok_m=" + Id(id_dok_handl) + " and typ_dok='h'"))))
                       .toDouble();
  SprawdzBlad();
  // No copy captions: the copies of the run are the printer's.
  PrzygotujNapisy(0, 0);
}

// The printout's own part of the report opening: the symbol column, the company's tax id, the
// date caption from 2013.
void FakturaWNT::UkladWlasny() {
  CzytajDokument();
  if (opcje_.DrukujPKW_SWW == 3) UkryjKolumneSymbolu(kKolumnaSymbolu);
  const bool wnt = sygnatura_ == "FZUE";
  const NumerPodatkowy n =
      NumerPodatkowyStrony(FIR.NIP.str(), "PL", wnt, FIR.REGON.str(), Raport.control("STRING125").text());
  FIR.NIP = n.numer;
  Napis("STRING125", n.napis);
  if (DOKHRAP.DATA_WYSTAWIENIA >= k2013) Napis("STRING123", "Data dostawy/wykonania usługi");
}

// --- One record: the document.

void FakturaWNT::PrzetworzRekord() {
  CzytajDokument();
  if (DOKHRAP.GRUPOWANIE == 1) SprawdzGrupowaniePozycji();
  ADRESSPRZEDAWCY = PODAJADRESFIRMY(DOKHRAP.DATA_SPRZEDAZY);
  if (PobierzDaneKontrahenta(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  Kontrahent();
  if (DOKHRAP.ID_KOREKTY != static_cast<std::int32_t>(id_dok_handl) && sygnatura_ == "PR")
    Ostrzezenie("Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!");
  if (!KON.ULICA_LOKAL.empty()) ADRESNABYWCY = KON.ULICA_LOKAL.clip();
  DataSprzedazy();
  RachunekBankowy(true);
  TERMINPLATNOSCI = PodajTerminPlatnosci(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.DATA_SPRZEDAZY, DOKHRAP.TERMIN_PLAT);
  PrzedWydrukiem(id_dok_handl, DOKHRAP.NUMER);
  if (utf8::Clip(DOKHRAP.OBLICZANIE_WG_CEN.str()) == "Brutto") {
    Napis("STRING31", "Cena brutto");
    Napis("STRING36", "brutto");
  }
  Zaplacono();
  if (opcje_.DrukujIdKlienta == 1) {
    auto napis = Raport.control("STRING7:2");
    napis.setText(napis.text() + " (nr klienta " + Id(DOKHRAP.ID_KONTRAHENTA) + " nr FK " +
                  std::to_string(KON.KOD_KONTRAHENTA) + ")");
  }
  Tytul();
  GLO.NUMERSTOPKI = DOKHRAP.NUMER.clip();
  WALUTA_NAW = "(" + waluta_ + ")";
  PODAJNAGLOWEKMAGAZYNU(DOKHRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  MiejsceWystawienia();
  KON.MIEJSCOWOSC = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
  ADRFIR.MIEJSCOWOSC = PODAJADRESFIRMY2();
  TytulWydruku(NAGLOWEKDOKUMENTU.clip());
  UkladSzybki(opcje_.DrukujPKW_SWW != 1);
  NapisyTekstowe();
  RamkiNazw();

  Drukuj("NAGLOWEKFIRMY", 140, 0);
  Drukuj("DANENAGLOWKOWE", 140, 0);
  PasmaNaglowka(opcje_, id_dok_handl);
  Pozycje();
  Koszty();
  Podsumowanie();
  TabelaVat();
  DrukujKursyIMomenty();
  DoZaplaty();
  Zakonczenie();
}

// The checks of grouped positions: what they cannot print refuses the document.
void FakturaWNT::SprawdzGrupowaniePozycji() {
  const std::string sort = opcje_.Sortowanie.clip();
  if (opcje_.NrSeriiDataWaznosci == 1)
    Ostrzezenie("Przy opcji grupowania pozycji jednocześnie nie można drukować numerów serii!");
  if (sort == "wg porządku dodawania")
    sulrun::MSG_INFORMACJA("Przy opcji grupowania pozycji nie można drukować wg porządku dodawania. Pozycje na wydruku "
                           "zostaną posortowane wg nazwy.");
  if (opcje_.DrukujWage == 1)
    Ostrzezenie("Przy opcji grupowania pozycji nie można drukować specyfikacji wagowej towaru!");
  if (opcje_.DrukujKodyEgz == 1)
    Ostrzezenie("Przy opcji grupowania pozycji nie można drukować specyfikacji egzemplarzowej!");
  if (opcje_.DrukujIKat != 1 && sort == "wg indeksu katalogowego")
    Ostrzezenie("Przy opcji grupowania i braku wyboru indeksu katalogowego nie można drukować pozycji posortowanych po "
                "indeksie katalogowym!");
  if (opcje_.DrukujIKat != 2 && sort == "wg indeksu handlowego")
    Ostrzezenie("Przy opcji grupowania i braku wyboru indeksu handlowego nie można drukować pozycji posortowanych po "
                "indeksie handlowym!");
}

// The supplier's tax id (EU form for an intra-Community acquisition), and the costs' caption.
void FakturaWNT::Kontrahent() {
  const NumerPodatkowy n = NumerPodatkowyStrony(KON.NIP.str(), KON.SYM_KRAJU.str(), sygnatura_ == "FZUE",
                                                KON.REGON.str(), Raport.control("STRING126").text());
  KON.NIP = n.numer;
  Napis("STRING126", n.napis);
  if (DOKHRAP.KOSZTY_W_PLN == 1) {
    auto koszty = Raport.control("STRINGKOSZTOWY");
    koszty.setText(koszty.text() + " (wartości w PLN)");
  }
}

// The sale date (the delivery date of an intra-Community acquisition), hidden from 2014 with more
// than one tax point or by the variant.
void FakturaWNT::DataSprzedazy() {
  momentow_ = static_cast<std::int32_t>(
      Value(std::string(utf8::Clip(sulrun::FUNCSQL("select dbo.ZD_Func_IleMomentowVAT(" + Id(id_dok_handl) + ")"))))
          .toDouble());
  SprawdzBlad();
  DATASPRZEDAZY = sygnatura_ == "FZUE" ? DOKHRAP.DATA_DOSTAWY : DOKHRAP.DATA_SPRZEDAZY;
  const bool ukryj = !DrukujDateSprzedazy(DOKHRAP.DATA_WYSTAWIENIA, momentow_, opcje_.NieDrukujDatyDostawy);
  Raport.control("STRING123").setHidden(ukryj);
  Raport.control("LOC:DATASPRZEDAZY").setHidden(ukryj);
}

// The paid box under the amount due: cash paid on the day of issue (a payment of the settlement
// that made no settlement of its own), or a prepayment.
void FakturaWNT::Zaplacono() {
  bool gotowka = false;
  if (utf8::Clip(DOKHRAP.FORMA_PLATNOSCI.str()) == "gotówka" && DOKHRAP.TERMIN_PLAT == DOKHRAP.DATA_WYSTAWIENIA) {
    const std::string ile = sulrun::FUNCSQL("select count(*) from inter_fin_rozrach where id_rozrachunku=" +
                                            Id(idRozrachunku_) + " and czy_powstaje_rozrachunek=2");
    SprawdzBlad();
    gotowka = Value(std::string(utf8::Clip(ile))).toDouble() > 0;
  }
  const std::string napis =
      NapisZaplaconoWNT(DOKHRAP.FORMA_PLATNOSCI.str(), DOKHRAP.TERMIN_PLAT, DOKHRAP.DATA_WYSTAWIENIA, gotowka);
  Raport.control("STRING136").setHidden(napis.empty());
  Raport.control("BOX10").setHidden(napis.empty());
  if (!napis.empty()) Napis("STRING136", napis);
}

// The columns of the positions' statements, the title and the description.
void FakturaWNT::Tytul() {
  const bool walutowy = DOKHRAP.DOK_WAL == 1;
  kolumnaCenyNetto_ = walutowy ? "pf.cena_netto_wal" : "pf.cena_netto";
  kolumnaCenyBrutto_ = walutowy ? "pf.cena_brutto_wal" : "pf.cena_brutto";
  waluta_ = walutowy ? DOKHRAP.SYM_WAL.clip() : std::string("PLN");
  bool blad = false;
  const TytulWNT t = UstalTytulWNT({.sygnatura = sygnatura_,
                                    .numer = DOKHRAP.NUMER.clip(),
                                    .dataWystawienia = DOKHRAP.DATA_WYSTAWIENIA,
                                    .walutowy = walutowy,
                                    .wewnetrzny = DOKHRAP.WEWNETRZNY == 1,
                                    .podzielonaPlatnosc = DOKHRAP.MP == 1,
                                    .numerPodstawy = DOKHRAP.NUMER_PODSTAWY.clip()},
                                   [&](const char* funkcja) {
                                     const std::string opis = sulrun::FUNCSQL(std::string("select dbo.") + funkcja +
                                                                              "(" + Id(id_dok_handl) + ",'z')");
                                     blad = ERRORCODE() != 0;
                                     return opis;
                                   });
  if (blad) SprawdzBlad();
  NAGLOWEKDOKUMENTU = t.naglowek;
  OPISTYPU = t.opisTypu;
}

// The place of issue: with MiejscWystMag "Tak" the document's warehouse's, else the system's.
void FakturaWNT::MiejsceWystawienia() {
  if (sulrun::POBIERZPARAMKONF("s", "MiejscWystMag") == "Tak") {
    DOKHRAP.MIEJSCE = sulrun::FUNCSQL("select miejsce_wystawienia from magazyn with (nolock) where id_magazynu=" +
                                      Id(DOKHRAP.ID_MAGAZYNU));
    SprawdzBlad();
  } else {
    DOKHRAP.MIEJSCE = sulrun::POBIERZPARAMKONF("s", "MiejWystFak/Rach");
  }
}

// In plain text the column captions are laid out for the text's grid.
void FakturaWNT::NapisyTekstowe() {
  if (!TrybTekstowyRaportu()) return;
  Napis("STRING27", "        Symbol");
  Napis("STRING29", "    Ilość");
  Napis("STRING37", "    Wartość");
  Napis("STRING42", "    Wartość");
  Napis("STRING39", "     Kwota");
  Napis("STRING33", "Narzut");
  Napis("STRING31", " Cena netto");
  Napis("STRING35", " Cena jedn.");
}

void FakturaWNT_Rap(std::uint8_t podglad, double id) { FakturaWNT(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(FakturaWNT_Rap);

}  // namespace kv
