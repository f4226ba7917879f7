// RejestrZakupuMP_Rap: the purchase VAT register ("Rejestr zakupu VAT") of a company on the cash
// method: every purchase document of the company (TRYBREJESTRACJI 0), one line per document with its
// whole net and gross, and per rate the part of its net and VAT that its payments put into the
// period; the VAT column is the sum of those parts. From 1 January 2013 a document enters when it was
// issued in the period or issued before it and settled last on or after its first day; before that
// day when it was settled in full within the period, with its whole amounts. Every line prints,
// whatever its amounts. Launched from a host's document list it takes the list's filter and order
// (within the current company) and no period condition: the period decides the amounts.
//
// Refused: a user without the right ArtykCenOZ in the current warehouse, an empty rate list typed
// for "wybrane" rates, a list filter that cannot be translated, a statement that fails, an amount
// that is no number: each with its message, the run not completed. A browse left without a choice
// ends the run as not completed.
//
// Layout KOLVA111$REPORT of module kolva111 (no continuation or payment-form lines, no margin);
// reached through the register choice of report 9 (REJESTRZAKUPU_RAP) with GLO:MP 1.
#include "registers/rejestrzakupump_rap.h"

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/value.h"
#include "registers/rejestrzakupunonmp_rap.h"

namespace kv {

namespace rejestry {

std::string WarunekOkresuZakupuMP(DayNumber od, DayNumber do_) {
  const std::string o = std::to_string(od), d = std::to_string(do_);
  if (od < kPoczatek2013) return " and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between " + o + " and " + d;
  return " and ((a.DATA_WYSTAWIENIA between " + o + " and " + d + ") or (a.DATA_WYSTAWIENIA<" + o +
         " and a.DATA_OST_ROZLICZENIA>=" + o + "))";
}

namespace {

constexpr std::string_view kZrodlo =
    " from DOKUMENT_HANDLOWY_V a with (nolock) INNER JOIN      KONTRAHENT kon with (nolock) ON (a.ID_PLATNIKA = "
    "kon.ID_KONTRAHENTA) INNER JOIN      INTER_DOKH_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
    "iv.ID_DOKUMENTU_HANDLOWEGO )";

}  // namespace

std::string ZapytanieRejestruZakupuMP(const WarunkiRejestru& w, DayNumber od, DayNumber do_) {
  std::string sql =
      "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_OTRZYMANIA, a.DATA_OST_ROZLICZENIA, kon.NAZWA, kon.NIP, "
      "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, ";
  if (od < kPoczatek2013) {
    sql += "iv.NETTO, iv.VAT,";
  } else {
    const std::string okres = std::to_string(od) + ", " + std::to_string(do_);
    const std::string reszta = ", a.WARTOSC_BRUTTO, a.DATA_OST_ROZLICZENIA, a.ROZLICZONY, a.DATA_SPRZEDAZY,kon.vat_czynny),";
    sql += "dbo.KT_Func_WartoscProporcjiRejestruVAT_2013(a.ID_DOKUMENTU_HANDLOWEGO," + okres + ", iv.NETTO" + reszta +
           "dbo.KT_Func_WartoscProporcjiRejestruVAT_2013(a.ID_DOKUMENTU_HANDLOWEGO," + okres + ", iv.VAT" + reszta;
  }
  return sql + " a.forma_platnosci, a.id_platnika" + std::string(kZrodlo) + " where " + w.Lista() + " order by " +
         w.porzadek;
}

namespace {

constexpr OpisRaportu kRaport{"RejestrZakupuMP_Rap", "kolva111", "KOLVA111$REPORT", "KOLVA111$PROGRESSWINDOW",
                              "FIRMA", 25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The purchase register's description with this register's layout and keys, and no continuation
// or payment-form lines.
const OpisRejestru& OpisZakupuMP() {
  static const OpisRejestru opis = [] {
    OpisRejestru o = OpisRejestruZakupu();
    o.raport = kRaport;
    o.klucze = &kKluczeZakupuMP;
    o.pasmaForm = false;
    return o;
  }();
  return opis;
}

class RejestrZakupuMP : public RejestrMetodyKasowej {
 public:
  explicit RejestrZakupuMP(std::uint8_t podglad) : RejestrMetodyKasowej(OpisZakupuMP(), podglad) {}

 protected:
  void UstawWarunki() override {
    UstawWarunkiZakupu(WarunekOkresuZakupuMP(okres.poczatek, koniecOkresu));
  }

  std::string ZapytanieSumStawek() const override {
    return "select rtrim(iv.KOD_VAT), count(1), len(cast(cast(sum(round(iv.NETTO,2)) as decimal(16,2)) as "
           "varchar(20))), count(s.KOD_VAT)" + std::string(kZrodlo) +
           " LEFT OUTER JOIN stawka_vat s with (nolock) ON (iv.KOD_VAT = s.KOD_VAT) where " + warunki.Lista() +
           " group by rtrim(iv.KOD_VAT) order by max(s.STAWKA) desc, rtrim(iv.KOD_VAT)";
  }

  void UkladRaportu() override {
    StopkaJednowierszowa();
    if (Tekstowy()) {
      Napis("NAPISNAZWY", "                     Nazwa kontrahenta, Numer NIP");
      Napis("NAPISNETTO", " Suma netto");
      Napis("NAPISBRUTTO", "Suma brutto");
    }
    UkryjFormePlatnosci("NAPISFORMY");
    UtworzKolumnyStawek();
    if (PAR.ORIENTACJA == 1) UkladPionowy();
    if (Raport.title().empty()) Raport.setTitle(std::string(OpisZakupuMP().raport.procedura));
  }

  void PrzetworzRekord() override {
    DrukujRejestr(ZapytanieRejestruZakupuMP(warunki, okres.poczatek, koniecOkresu),
                  [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

 private:
  // One row of the result: a VAT code of a document, its parts in the period into its rate column.
  // The contractor's data are those valid on the receipt date.
  void Wiersz(const kelda::ResultRecord& r) {
    const auto dzien = [](const auto& pole) { return static_cast<DayNumber>(Value(pole.clip()).toInt()); };
    const std::string numer = r.P2.clip();
    PokazPostep();
    const bool nowy = NowyDokument(Value(r.P1.clip()).toDouble());
    DodajDoStawki(r.P12.clip(), Kwota(r.P13.str(), numer), Kwota(r.P14.str(), numer));
    Decimal vat;
    for (const auto& v : RAP.VATA) vat += v.value();
    RAP.WARTOSCVAT = vat;
    if (!nowy) return;

    const KontrahentRejestru& k = DaneKontrahenta(Value(r.P16.clip()).toDouble(), dzien(r.P3), r, true);
    RAP.NUMERDOWODU = numer;
    RAP.DATADOWODU = dzien(r.P3);
    RAP.DATAWPLYWU = dzien(r.P4);
    RAP.DATASTR = DataKrotka(RAP.DATADOWODU) + " " + DataKrotka(RAP.DATAWPLYWU);
    RAP.NIP = k.nip;
    RAP.NAZWAKON = k.NazwaZNumerem(k.platnikVat);
    RAP.ADRESKONTRAHENTA = k.Adres();
    RAP.WARTOSCBRUTTO = Kwota(r.P10.str(), numer);
    RAP.WARTOSCNETTO = Kwota(r.P11.str(), numer);
    RAP.FORMA_PLATNOSCI = r.P15.clip();
  }
};

}  // namespace
}  // namespace rejestry

void RejestrZakupuMP_Rap(std::uint8_t podglad) { rejestry::RejestrZakupuMP(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrZakupuMP_Rap);

}  // namespace kv
