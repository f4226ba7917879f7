// RejestrZakupuNONMP2013_Rap: the purchase VAT register ("Rejestr zakupu VAT") of the current company
// for a period ending before 1 January 2014, for a company not on the cash method: the purchase
// documents (registration mode 0) received in the period, and the documents marked for the cash
// method (MP 1) by their last settlement or, unsettled, in the period that holds the 91st day after
// their receipt (WarunekOkresuZakupu2013), one line per document: number, the cash-method mark, the
// issue, receipt and settlement dates, the payer's NIP (or PESEL), name and address valid on the
// issue date, the document's net, VAT and gross, a net and a VAT column per code of its VAT table,
// the payment form; then the sums per payment form and the totals. Launched from a host's document
// list it takes the list's filter and order (within the current company).
//
// Refused: a user without the right ArtykCenOZ in the current warehouse, an empty rate list typed
// for "wybrane" rates, a list filter that cannot be translated, a statement that fails, an amount
// that is no number: each with its message, the run not completed. A browse left without a choice
// ends the run as not completed.
//
// Layout KOLVA177$REPORT of module kolva177; reached through the register choice of report 9
// (REJESTRZAKUPU_RAP). It is the purchase register's description (the keys, the marks' slot, the
// right, the columns, the texts) with its own layout, and the family's core.
#include "registers/rejestrzakupunonmp2013_rap.h"

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/value.h"
#include "registers/rejestrzakupunonmp_rap.h"

namespace kv {

namespace rejestry {

std::string WarunekOkresuZakupu2013(DayNumber od, DayNumber do_) {
  const std::string o = std::to_string(od), d = std::to_string(do_);
  const std::string zakres = " between " + o + " and " + d;
  return " and a.DATA_WPLYWU between " + std::to_string(od - (kDniMetodyKasowej + 1)) + " and " + d + " and ((" +
         Nieustawione("a.MP") + " and a.DATA_WPLYWU" + zakres + ")   or (a.MP=1 and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA" +
         zakres + ")   or (a.MP=1 and " + Nieustawione("a.ROZLICZONY") + " and " + d + " - a.DATA_WPLYWU > " +
         std::to_string(kDniMetodyKasowej) + "))";
}

namespace {

constexpr std::string_view kZrodlo =
    " from DOKUMENT_HANDLOWY_V a with (nolock) LEFT OUTER JOIN      KONTRAHENT kon with (nolock) ON (a.ID_PLATNIKA = "
    "kon.ID_KONTRAHENTA) INNER JOIN      INTER_DOKH_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
    "iv.ID_DOKUMENTU_HANDLOWEGO)";

}  // namespace

std::string ZapytanieRejestruZakupu2013(const WarunkiRejestru& w) {
  return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_WPLYWU, kon.NAZWA, kon.NIP, "
         "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, "
         "iv.VAT, a.DATA_OST_ROZLICZENIA, a.MP, a.forma_platnosci,  a.id_platnika, kon.platnik_vat " +
         std::string(kZrodlo) + " where " + w.Lista() + " order by " + w.porzadek;
}

namespace {

constexpr OpisRaportu kRaport{"RejestrZakupuNONMP2013_Rap", "kolva177", "KOLVA177$REPORT", "KOLVA177$PROGRESSWINDOW",
                              "FIRMA", 25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The purchase register's description with this register's layout: a code's row stored in its
// cell (one row per code), the name look-ups without the lock hint.
const OpisRejestru& OpisZakupu2013() {
  static const OpisRejestru opis = [] {
    OpisRejestru o = OpisRejestruZakupu();
    o.raport = kRaport;
    o.sumujWStawce = false;
    o.odczytyZNolock = false;
    return o;
  }();
  return opis;
}

class RejestrZakupu2013 : public RejestrVAT {
 public:
  explicit RejestrZakupu2013(std::uint8_t podglad) : RejestrVAT(OpisZakupu2013(), podglad) {}

 protected:
  void UstawWarunki() override { UstawWarunkiZakupu(WarunekOkresuZakupu2013(okres.poczatek, koniecOkresu)); }

  std::string ZapytanieSumStawek() const override {
    return "select rtrim(iv.KOD_VAT), count(1), len(cast(cast(sum(round(iv.NETTO,2)) as decimal(16,2)) as "
           "varchar(20))), count(s.KOD_VAT)" +
           std::string(kZrodlo) + " LEFT OUTER JOIN stawka_vat s with (nolock) ON (iv.KOD_VAT = s.KOD_VAT) where " +
           warunki.Lista() + " group by rtrim(iv.KOD_VAT) order by max(s.STAWKA) desc, rtrim(iv.KOD_VAT)";
  }

  void OpiszOkres() override { OpiszZakresDat(); }

  // No summary layout, fast-print margin or font conversion, no footer hiding: the column captions
  // stay whatever FormyPlatnosci says.
  void UkladRaportu() override {
    UkladZakupu();
    if (Raport.title().empty()) Raport.setTitle(std::string(kRaport.procedura));
  }

  void PrzetworzRekord() override {
    TytulRejestru();
    DrukujRejestr(ZapytanieRejestruZakupu2013(warunki), [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

 private:
  // One row of the result: a code of a document's VAT table (WierszZakupu), the payer's NIP or
  // PESEL by the VAT-payer flag the main statement read; the dates in the order issue, receipt,
  // settlement.
  void Wiersz(const kelda::ResultRecord& r) {
    WierszZakupu(r, false);
    RAP.DATASTR = DataKrotka(RAP.DATADOWODU) + " " + DataKrotka(RAP.DATAWPLYWU) + " " + DataKrotka(RAP.DATAROZLICZENIA);
  }
};

}  // namespace
}  // namespace rejestry

void RejestrZakupuNONMP2013_Rap(std::uint8_t podglad) { rejestry::RejestrZakupu2013(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrZakupuNONMP2013_Rap);

}  // namespace kv
