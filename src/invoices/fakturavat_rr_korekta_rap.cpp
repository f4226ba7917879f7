// FakturaVAT_RR_korekta_Rap: the correction of a VAT RR invoice (report 46). This file holds the
// run: the options, the correction's chain and copy captions (korekta_szczegolna.cpp), the farmer
// and the company, the bank account by the sign of the amount to pay, the title, the header bands
// and the correction's title block, the place of the two blocks of positions, the VAT table of the
// correction, the balance of the deductions for the agri-food promotion funds, the amount due, the
// buyer's declaration, the signatures and the order numbers.
//
// The amounts of an RR correction are those of the PLN columns (values, the VAT table, the balance,
// the amount due): they are labelled "zł" and worded in złoty also on a document flagged as
// currency; only the unit prices of the positions carry the currency and its heading.
#include "invoices/fakturavat_rr_korekta_rap.h"

#include <string>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "invoices/fakturavat_rr.h"
#include "invoices/fakturavat_rr_korekta.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;

namespace {

constexpr OpisRaportu kOpis{"FakturaVAT_RR_korekta_Rap", "kolva116", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "DOKUMENT_HANDLOWY_RAP", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ true};

// The layout's controls that the report opening and fast mode work on (layouts/kolva116.kvl): the
// RR invoice's footer and rules, its own shaded boxes and footer band; in fast mode the box around
// the payment lines draws no rule and 6-point texts stay 6.
UkladFakturySzczegolnej UkladKorektyRR() {
  UkladFakturySzczegolnej u = UkladRR();
  u.polaZTlem = {"BOX1", "BOX1:2", "BOX1:4", "BOX1:6", "BOX1:7", "BOX5", "BOX11:6:1"};
  u.stopka = "STOPKASTRONY";
  u.trybSzybki.bezLinii = {"BOX1:3"};
  u.trybSzybki.zachowajCzcionke6 = true;
  return u;
}

OpisKorektySzczegolnej OpisKorektyRR() {
  OpisKorektySzczegolnej k;
  k.napisDatyKorygowanego = ", data zakupu: ";
  k.rachunekFirmy = " (Bank i rachunek nabywcy)";
  k.rachunekKontrahenta = " (Bank i rachunek sprzedawcy)";
  return k;
}

}  // namespace

std::string TytulKorektyRR(std::string_view numer, bool mp, std::int32_t wystawiono, bool tekstowy) {
  const std::string slowo = tekstowy ? "korygujĄca" : "korygująca";
  // From 2013 the kind of an RR-MP invoice is in its description; the title is an RR invoice's.
  const bool zMP = mp && wystawiono < DateToDay(2013, 1, 1);
  return std::string(zMP ? "Faktura VAT RR-MP " : "Faktura VAT RR ") + slowo + " nr " + std::string(utf8::Clip(numer));
}

std::string DowodTozsamosciKorektyRR(std::string_view rodzaj, std::string_view numer, std::string_view organ) {
  std::string d(utf8::Clip(rodzaj));
  if (!utf8::Clip(numer).empty()) d += " nr " + std::string(utf8::Clip(numer));
  if (!utf8::Clip(organ).empty()) d += " wydany przez";
  return d;
}

std::string LiniaSaldaPotracen(std::string_view fundusz, const Decimal& saldo) {
  std::string_view f = utf8::Clip(fundusz);
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  return "Saldo potrąceń na " + std::string(f) + ": " + faktura::Kwota(saldo) + " zł";
}

std::string LiniaLacznejKorektyPotracen(const Decimal& saldo) {
  return "Łączna korekta kwot potrąceń: " + faktura::Kwota(saldo) + " zł";
}

FakturaVAT_RR_korekta::FakturaVAT_RR_korekta(std::uint8_t podglad, double id)
    : WydrukKorektySzczegolnej(kOpis, podglad, id, UkladKorektyRR(), OpisKorektyRR()) {
  auto& r = Raport;
  r.bind("FIR:REGON", FIR.REGON);
  r.bind("DOWOD_TOZSAMOSCI", DOWOD_TOZSAMOSCI);
  r.bind("WYDANY_PRZEZ", WYDANY_PRZEZ);
  r.bind("NIP_PESEL", NIP_PESEL);
  r.bind("NAZWAFUNDUSZURR", NAZWAFUNDUSZURR);
  r.bind("WARTOSC_POTRACENIARR", WARTOSC_POTRACENIARR);
  r.bind("OSWIADCZENIENABYWCY", OSWIADCZENIENABYWCY);
  r.bind("OPIS_LINII", OPIS_LINII);
  r.bind("WALUTA_NAW", WALUTA_NAW_CEN);
}

// --- Start of the run.

void FakturaVAT_RR_korekta::PoczatekRaportu() {
  opcje_ = WczytajOpcjeKorektyRR();
  PoczatekKorekty(opcje_.NapisKopiaOrg);
}

// The report opening's own part: the title of the document, as far as it is known.
void FakturaVAT_RR_korekta::UkladWlasny() {
  NAGLOWEKDOKUMENTU = TytulKorektyRR(DOKHRAP.NUMER.str(), false, DOKHRAP.DATA_WYSTAWIENIA, TrybTekstowyRaportu());
}

// --- One record: the correction.

void FakturaVAT_RR_korekta::PrzetworzRekord() {
  Naglowek();

  Drukuj("NAGLOWEKFIRMY", 140, 0);
  Drukuj("DANENAGLOWKOWE", 140, 0);
  LINIAOPISU.clear();
  Drukuj("ZAMOWIENIA", 100, 1);
  sulrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_korekty, polaDodatkowe_);
  if (opcje_.PrzedPoPozycjach == 0 && sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_,
                                                                   Raport.band("POLADODATKOWE"),
                                                                   opcje_.PolaDodatkowe.str()) == 0)
    Drukuj("POLADODATKOWE", 100, 1);
  // "Dotyczy faktury:" and "Podstawa korekty:" with the remarks: always.
  Drukuj("TYTULKOREKTY", 100, 1);
  DanePracownika(opcje_.DrukujPracownika);
  NaglowkiKolumn(opcje_.DrukujPKW_SWW, opcje_.DrukujIKat, "");
  OPIS_LINII = OPISLINII.str();

  BlokiPozycji();
  TabelaVatKorekty();
  SaldoPotracen();
  DoZaplatyKorekty(sumaBrutto_, waluta_);
  DrukujOswiadczenie();
  Zakonczenie();
}

// The document header: the company's header text and address, the farmer, the bank account, the
// payment term, the title and the layout of the run.
void FakturaVAT_RR_korekta::Naglowek() {
  CzytajDokument();
  PODAJNAGLOWEKMAGAZYNU(DOKHRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  // The company's address valid on the date of the return or correction.
  ADRESSPRZEDAWCY = PODAJADRESFIRMY(DOKHRAP.DATA_SPRZEDAZY);
  ADRFIR.MIEJSCOWOSC = PODAJADRESFIRMY2();
  if (PobierzDaneKontrahenta(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  if (!KON.ULICA_LOKAL.empty()) ADRESNABYWCY = KON.ULICA_LOKAL.clip();
  Strony();
  RachunekWgKwoty(DOKHRAP.ID_RACHUNKU_FIRMY, DOKHRAP.ID_RACHUNKU_KONTRAHENTA);
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Brutto") Raport.control("STRING36").setText("brutto");
  TERMINPLATNOSCI = TerminPlatnosciOdDaty(DOKHRAP.TERMIN_PLAT, DOKHRAP.DATA_WYSTAWIENIA);
  Waluta();
  Tytul();
  MiejsceWystawieniaZKonfiguracji();
  GLO.NUMERSTOPKI = DOKHRAP.NUMER.clip();
  oswiadczenie_ = OswiadczenieNabywcy({FIR.NAZWA_PELNA.str(), ADRESSPRZEDAWCY.str(), ADRFIR.MIEJSCOWOSC.str()},
                                      {KON.NAZWA_PELNA.str(), ADRESNABYWCY.str(), KON.MIEJSCOWOSC.str()}, KON.PESEL.str(),
                                      KON.NIP.str());
  TytulWydruku(NAGLOWEKDOKUMENTU.clip());
  UkladSzybki();
  NapisyTekstowe();
  RamkiNazw();
}

// The farmer (seller, left) and the company (buyer, right) with their tax ids.
void FakturaVAT_RR_korekta::Strony() {
  const bool ue = sygnatura_ == "FZUE";
  FIR.NIP = sulrun::NIPUE(FIR.NIP.clip(), "PL", ue ? 1 : 0);
  auto napisNipFirmy = Raport.control("STRING125");
  if (ue) napisNipFirmy.setText("VAT UE:");
  if (FIR.NIP.empty() && !FIR.REGON.empty()) {
    FIR.NIP = FIR.REGON.clip();
    napisNipFirmy.setText("Regon:");
  }
  auto napisNipRolnika = Raport.control("STRING126");
  KON.NIP = sulrun::NIPUE(KON.NIP.clip(), KON.SYM_KRAJU.clip(), ue ? 1 : 0);
  bool regon = false;
  if (KON.NIP.empty() && !KON.REGON.empty()) {
    KON.NIP = KON.REGON.clip();
    regon = true;
  }
  Raport.control("STRING186").setHidden(FIR.REGON.empty());
  KON.MIEJSCOWOSC = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();

  // The farmer's NIP and his PESEL when it is a number above 0; the caption says which it holds.
  const bool zPeselem = faktura::Liczba(KON.PESEL.clip()) > Decimal(0);
  const NipPeselRolnika n = NipPesel(KON.NIP.str(), zPeselem ? KON.PESEL.str() : std::string_view());
  NIP_PESEL = n.numer;
  napisNipRolnika.setText(ue ? "VAT UE:" : regon ? "Regon:" : n.napis.empty() ? "NIP/PESEL:" : n.napis);

  DOWOD_TOZSAMOSCI = DowodTozsamosciKorektyRR(KON.RODZAJ_DOKUMENTU_TOZSAMOSCI.str(), KON.NR_DOKUMENTU_TOZSAMOSCI.str(),
                                              KON.ORGAN_WYDAJACY.str());
  WYDANY_PRZEZ = KON.ORGAN_WYDAJACY.clip();
  // The client and FK numbers belong to the farmer, whose caption they follow (as on the invoice).
  if (opcje_.DrukujIdKlienta == 1) {
    auto napis = Raport.control("STRING7");
    napis.setText(napis.text() + " (nr klienta " + Id(DOKHRAP.ID_KONTRAHENTA) + " nr FK " +
                  std::to_string(KON.KOD_KONTRAHENTA) + ")");
  }
}

// A currency document's unit prices are in its currency; its amounts stay in złoty.
void FakturaVAT_RR_korekta::Waluta() {
  const bool walutowy = DOKHRAP.DOK_WAL == 1 && !DOKHRAP.SYM_WAL.clip().empty();
  sufiksCeny_ = walutowy ? "_WAL" : "";
  WALUTA_NAW_CEN = "(" + (walutowy ? DOKHRAP.SYM_WAL.clip() : std::string("zł")) + ")";
  waluta_ = "zł";
}

void FakturaVAT_RR_korekta::Tytul() {
  slowoKorekty_ = TrybTekstowyRaportu() ? "korygujĄca" : "korygująca";
  NAGLOWEKDOKUMENTU =
      TytulKorektyRR(DOKHRAP.NUMER.str(), DOKHRAP.MP == 1, DOKHRAP.DATA_WYSTAWIENIA, TrybTekstowyRaportu());
  OPISTYPU.clear();
  if (DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2013, 1, 1))
    // Not tested: a description that cannot be read is left empty.
    OPISTYPU = sulrun::FUNCSQL("select dbo.VN_Func_UstalOpisFaktury2013(" + Id(id_korekty) + ",'z')");
}

// In plain text the column captions are laid out for the text's grid.
void FakturaVAT_RR_korekta::NapisyTekstowe() {
  if (!TrybTekstowyRaportu()) return;
  Raport.control("STRING27").setText("       Opis");
  Raport.control("STRING29").setText("    Ilość");
  Raport.control("STRING37").setText("    Wartość");
  Raport.control("STRING39").setText("   Kwota");
  Raport.control("STRING42").setText("    Wartość");
  Raport.control("STRING35").setText(" Cena jedn.");
}

// The balance of the deductions the correction makes, fund by fund (from 1 July 2009), and their
// total, which the amount due leaves out. The balance makes the amount due: a failing statement
// ends the run.
void FakturaVAT_RR_korekta::SaldoPotracen() {
  saldo_ = Decimal(0);
  if (DOKHRAP.DATA_WYSTAWIENIA < kPoczatekPotracen) return;
  LINIAOPISU.clear();
  Drukuj("ZAMOWIENIA", 100, 1);
  sulrun::EXECSQL(ZapytaniePotracenRR(id_korekty));
  SprawdzBlad();
  struct Fundusz {
    std::string nazwa;
    Decimal saldo;
  };
  std::vector<Fundusz> fundusze;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) fundusze.push_back({faktura::Kolumna(vax, 1), faktura::Kol(vax, 2)});
  vax.Release();
  for (const auto& f : fundusze) {
    NAZWAFUNDUSZURR = "Saldo potrąceń na " + f.nazwa + ": ";
    WARTOSC_POTRACENIARR = f.saldo;
    LINIAOPISU = LiniaSaldaPotracen(f.nazwa, f.saldo);
    Drukuj("ZAMOWIENIA", 100, 1);
    saldo_ += f.saldo;
  }
  if (saldo_ != Decimal(0)) potracenia_ = true;
  if (!potracenia_ || saldo_ == Decimal(0)) return;
  sumaBrutto_ -= saldo_;
  NAZWAFUNDUSZURR = "Łączna korekta kwot potrąceń: ";
  WARTOSC_POTRACENIARR = saldo_;
  LINIAOPISU = LiniaLacznejKorektyPotracen(saldo_);
  Drukuj("ZAMOWIENIA", 100, 1);
}

// The buyer's declaration, bold, once a deduction of the run was made and it lists an amount.
void FakturaVAT_RR_korekta::DrukujOswiadczenie() {
  if (!potracenia_ || oswiadczenie_.Tekst().find("kwoty") == std::string::npos) return;
  OSWIADCZENIENABYWCY = oswiadczenie_.Tekst();
  if (!TrybTekstowyRaportu()) OSWIADCZENIENABYWCY = std::string(utf8::Clip(OSWIADCZENIENABYWCY)) + "\r\n";
  auto tekst = Raport.control("OSWIADCZENIENABYWCY");
  auto font = tekst.font();
  font.weight = report::kFontBold;
  tekst.setFont(font);
  Drukuj("OSWIADNABYWCY", 100, 1);
  font.weight = report::kFontNormal;
  tekst.setFont(font);
}

// The additional fields after the positions, the signatures and the order numbers of the chain.
void FakturaVAT_RR_korekta::Zakonczenie() {
  PolaDodatkowePoPozycjach(opcje_);
  Drukuj("PODPISY", 140, 2);
  if (opcje_.DrukujSpecZamKli > 0) NumeryZamowien(opcje_.DrukujSpecZamKli, false, id_korekty);
}

void FakturaVAT_RR_korekta_Rap(std::uint8_t podglad, double id) { FakturaVAT_RR_korekta(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(FakturaVAT_RR_korekta_Rap);

}  // namespace kv
