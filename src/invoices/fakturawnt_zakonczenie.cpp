// The end of the WNT invoice: the rate caption and the tax-point specification, the amount due in
// figures and words with the rate line and the paid box, and the closing sections in their order.
#include <string>

#include "invoices/fakturawnt.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"

namespace kv {

using namespace kelda;
using faktura::Id;

namespace {

std::string WalutaBazowa() {
  const std::string w = GLO.WAL_BAZOWA.clip();
  return w.empty() ? std::string("PLN") : w;
}

}  // namespace

// The tax points (DrukujMomenty 1, or 2 with more than one), with the rate caption of a foreign
// currency over the amount due; a statement that fails shows its error and leaves them out.
void FakturaWNT::DrukujKursyIMomenty() {
  momentyWydrukowane_ = false;
  if (opcje_.NieDrukujDatyDostawy == 1 || opcje_.DrukujMomenty == 0) return;
  if (opcje_.DrukujMomenty == 2 && momentow_ < 2) {
    opcje_.DrukujMomenty = 0;
    return;
  }
  const std::string symbol = DOKHRAP.SYM_WAL.clip();
  const bool obca = !symbol.empty() && symbol != WalutaBazowa();
  OPISKURSU = obca ? OpisKursuBanku(symbol, DOKHRAP.ZRODLO_KURSU) : std::string();
  DrukujPasmo("SPECMOMENTNAGLOWEK", 1, 0, 1, 0);
  if (!ZapytanieSekcji("select * from dbo.VN_Func_PodajMomentyFaktury(" + Id(id_dok_handl) + ")")) {
    OPISKURSU.clear();
    return;
  }
  const std::string naglowek = WALUTA_NAW.clip();
  WierszeMomentow(ResultFileOf(ResultFileId::VAX), naglowek == "(zł)" || naglowek == "(PLN)", /*vatWZlotych*/ true,
                  /*bruttoZNetto*/ false);
  momentyWydrukowane_ = true;
}

// "DO ZAPŁATY:" with the VAT table's gross in PLN and its words; a currency invoice shows its rate
// whenever the tax points do not; the paid box is hidden while something remains to pay.
void FakturaWNT::DoZaplaty() {
  const Decimal kwota = sumaVatBrutto_;
  DOZAPLATYSLOWNIE = Slownie(kwota, "");
  DOZAPLATYSTR = "DO ZAPŁATY: " + faktura::Kwota(kwota) + " PLN";
  const std::string symbol = DOKHRAP.SYM_WAL.clip();
  const bool walutowy = DOKHRAP.DOK_WAL == 1;
  if (walutowy && !symbol.empty() && symbol != WalutaBazowa() && !momentyWydrukowane_)
    OPISKURSU = LiniaKursu(symbol, DOKHRAP.ZRODLO_KURSU, DOKHRAP.PRZELICZNIK_WAL.value(), DOKHRAP.DATA_KURSU);
  // What remains, in the currency the payment is counted in.
  Decimal pozostalo;
  if (DOKHRAP.ZAPLACONO.value() > Decimal(0) || DOKHRAP.ZAPLACONO_WAL.value() > Decimal(0)) {
    const Decimal zaplacono = walutowy ? DOKHRAP.ZAPLACONO_WAL.value() : DOKHRAP.ZAPLACONO.value();
    const Decimal zaliczki = DOKHRAP.ZALICZKI_POBRANE.value();
    pozostalo = (walutowy ? sumaBruttoWal_ : kwota) - (zaplacono - zaliczki).rounded(2) - zaliczki.rounded(2);
  }
  if (pozostalo > Decimal(0)) Ukryj({"STRING136", "BOX10"});
  if (GLO.DRUKUJTEKSTOWO == 1) Ukryj({"BOX10"});
  RazemNaStronie({{"DOZAPLATY", 1}});
  DrukujPasmo("DOZAPLATY", 2, 1, 0, 0);
}

// After the amount due, in this order: the additional fields, the remarks, the weight
// specification, the instance codes, the pricing line, the signatures, the order numbers and the
// quantity specification.
void FakturaWNT::Zakonczenie() {
  PolaDodatkowePoPozycjach(opcje_);
  if (opcje_.DrukujUwagi == 1 && !DOKHRAP.UWAGI.empty()) Drukuj("UWAGI", 100, 1);
  if (opcje_.DrukujWage != 0) SpecyfikacjaWagowa(opcje_.DrukujWage);
  KodyEgzemplarzoweFaktury(opcje_);
  if (opcje_.DrukujOpisWyceny == 1) {
    DUZYTEKST = "Dokument wyceniono w cenach: " + DOKHRAP.OBLICZANIE_WG_CEN.clip();
    Drukuj("BARDZODUZYTEKST", 100, 1);
  }
  Drukuj("PODPISY", 140, 3);
  if (opcje_.DrukujSpecZamKli != 0) NumeryZamowien(opcje_.DrukujSpecZamKli, false, id_dok_handl);
  if (opcje_.DrukujSpecIlosci == 1) SpecyfikacjaIlosciFaktury(id_dok_handl);
}

}  // namespace kv
