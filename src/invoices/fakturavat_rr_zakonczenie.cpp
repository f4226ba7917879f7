// The end of the RR invoice: the deductions for the agri-food promotion funds with the buyer's
// declaration that lists them, the returnable packaging, the amount due and the payments, and the
// closing sections.
#include <string>

#include "frame/printout_helpers.h"
#include "invoices/fakturavat_rr.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/words.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

// The company buys, the farmer sells: the declaration names both, opened before anything prints.
void FakturaVAT_RR::OtworzOswiadczenie() {
  oswiadczenie_ = OswiadczenieNabywcy({FIR.NAZWA_PELNA.str(), ADRESSPRZEDAWCY.str(), ADRFIR.MIEJSCOWOSC.str()},
                                      {KON.NAZWA_PELNA.str(), ADRESNABYWCY.str(), KON.MIEJSCOWOSC.str()}, KON.PESEL.str(),
                                      KON.NIP.str());
}

// One line per fund the document deducted for (from 1 July 2009), then what remains due.
void FakturaVAT_RR::Potracenia() {
  sumaPotracen_ = Decimal(0);
  if (DOKHRAP.DATA_WYSTAWIENIA < kPoczatekPotracen) return;
  sulrun::EXECSQL(ZapytaniePotracenRR(id_dok_handl));
  // The deductions make the amount due: a failing statement ends the run, nothing printed.
  SprawdzBlad();
  int funduszy = 0;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    const std::string fundusz = Kolumna(vax, 1);
    const Decimal potracenie = faktura::Liczba(Kolumna(vax, 2));
    NAZWAFUNDUSZURR = NapisPotracenia(fundusz);
    WARTOSC_POTRACENIARR = potracenie;
    oswiadczenie_.Fundusz(potracenie, fundusz, faktura::Liczba(Kolumna(vax, 3)));
    Drukuj("POTRACENIANAFUNDUSZE", 100, 0, 0);
    sumaPotracen_ += potracenie;
    ++funduszy;
  }
  vax.Release();
  if (sumaPotracen_ <= Decimal(0)) return;
  sumaBrutto_ -= sumaPotracen_;
  NAZWAFUNDUSZURR = NapisPozostalejKwoty(funduszy);
  WARTOSC_POTRACENIARR = sumaBrutto_;
  oswiadczenie_.Podstawa(NAGLOWEKDOKUMENTU.clip(), DOKHRAP.DATA_WYSTAWIENIA);
  Drukuj("POTRACENIANAFUNDUSZE", 100, 0, 0);
}

// The returnable packaging: "SUMA:" with the goods' total and its words over the table, a row per
// packaging, "RAZEM".
void FakturaVAT_RR::Opakowania() {
  OP_LP = 0;
  OPR_PRZYJETO = Decimal(0);
  OPR_WYDANO = Decimal(0);
  OPR_WARTOSC = Decimal(0);
  wartoscOpakowan_ = Decimal(0);
  WALUTA = "zł";
  sulrun::EXECSQL(ZapytanieOpakowanRR(id_dok_handl, KON.ID_GRUPY, faktura::NazwyKontrahenta(), kolumnaCenyNetto_));
  // The packaging makes the amount due: a failing statement ends the run, nothing printed.
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    OP_NAZWA = Kolumna(vax, 1);
    const Decimal przyjeto = faktura::Liczba(Kolumna(vax, 3)).rounded(4), wydano = faktura::Liczba(Kolumna(vax, 4)).rounded(4);
    OP_PRZYJETO = przyjeto;
    OP_WYDANO = wydano;
    OP_CENA = faktura::Liczba(Kolumna(vax, 5));
    OP_WARTOSC = WartoscOpakowania(przyjeto, wydano, OP_CENA.value());
    if (OP_LP == 0) {
      RazemNaStronie({{"NAGLOWEKOPAKOWANPRE", 1}, {"NAGLOWEKOPAKOWAN", 1}, {"POZYCJAOPAKOWANIA", 1}});
      Drukuj("NAGLOWEKOPAKOWANPRE", 100, 1);
      Drukuj("NAGLOWEKOPAKOWAN", 100, 1, 1);
    }
    ++OP_LP;
    Drukuj("POZYCJAOPAKOWANIA", 100, 0, 1);
    OPR_WYDANO += wydano;
    OPR_PRZYJETO += przyjeto;
    wartoscOpakowan_ += OP_WARTOSC.value();
  }
  vax.Release();
  OPR_WARTOSC = wartoscOpakowan_;
  if (OP_LP > 0) Drukuj("PODSUMOWANIEOPAKOWAN", 100, 0, 1);
}

// The amount due: the gross total after the deductions and the packaging's value, in złoty (the
// RR invoice's amounts are the PLN columns, also on a document flagged as currency); the payments.
void FakturaVAT_RR::DoZaplaty() {
  const Platnosc p = ObliczPlatnosc(sumaBrutto_ + wartoscOpakowan_, DOKHRAP.ZAPLACONO.value(),
                                    DOKHRAP.ZALICZKI_POBRANE.value());
  DOZAPLATYSLOWNIE = Slownie(p.doZaplaty, "PLN");
  DOZAPLATYSTR = "DO ZAPŁATY: " + faktura::Kwota(p.doZaplaty) + " zł";
  WPLATA_BIEZACA = p.wplata;
  ZALICZKI_2 = p.zaliczki;
  POZOSTALO = p.pozostalo;
  if (p.pozostalo > Decimal(0)) {
    Raport.control(kNapisZaplacono).hide();
    Raport.control(kRamkaZaplacono).hide();
  }
  if (GLO.DRUKUJTEKSTOWO == 1) Raport.control(kRamkaZaplacono).hide();
  RazemNaStronie({{"DOZAPLATY", 1}, {"ZALICZKI", 1}});
  Drukuj("DOZAPLATY", 100, 2);
  if (p.zaplacono && (p.pozostalo > Decimal(0) || p.zaliczki > Decimal(0))) {
    // The band's caption "SŁOWNIE:" stands before the words.
    POZOSTALO_SLOWNIE = p.pozostalo == Decimal(0) ? std::string("zero zł")
                                                  : std::string(utf8::Clip(sulrun::SLOWNIE(p.pozostalo, "PLN")));
    Drukuj("ZALICZKI", 100, 2);
  }
}

// After the amount due, in this order: the additional fields, the buyer's declaration, the
// remarks, the instance codes, the signatures, the order numbers, the farmer's other open
// receivables and the quantities. The sections that only inform show a failing statement and are
// left out.
void FakturaVAT_RR::Zakonczenie() {
  Opakowania();
  DoZaplaty();
  PolaDodatkowePoPozycjach(opcje_);
  DrukujOswiadczenie();
  if (!DOKHRAP.UWAGI.empty()) Drukuj("UWAGI", 100, 1);
  KodyEgzemplarzoweFaktury(opcje_);
  Drukuj("PODPISY", 140, 3);
  if (opcje_.DrukujSpecZamKli != 0) NumeryZamowien(opcje_.DrukujSpecZamKli, false, id_dok_handl);
  // A currency document lists none: the remainders are amounts in złoty.
  if (opcje_.DrukujNaleznosci == 1 && DOKHRAP.DOK_WAL != 1 &&
      ZapytanieSekcji(ZapytanieNaleznosciKontrahenta(DOKHRAP.ID_KONTRAHENTA, id_dok_handl)))
    ListaNaleznosci(false);
  if (opcje_.DrukujSpecIlosci == 1) SpecyfikacjaIlosciFaktury(id_dok_handl);
}

// The buyer's declaration, bold, once a deduction was made.
void FakturaVAT_RR::DrukujOswiadczenie() {
  if (sumaPotracen_ <= Decimal(0)) return;
  OSWIADCZENIENABYWCY = oswiadczenie_.Tekst();
  if (!TrybTekstowyRaportu()) OSWIADCZENIENABYWCY += "\r\n";
  auto tekst = Raport.control("OSWIADCZENIENABYWCY");
  auto font = tekst.font();
  const int waga = font.weight;
  font.weight = report::kFontBold;
  tekst.setFont(font);
  Drukuj("OSWIADNABYWCY", 100, 1);
  font.weight = waga;
  tekst.setFont(font);
}

}  // namespace kv
