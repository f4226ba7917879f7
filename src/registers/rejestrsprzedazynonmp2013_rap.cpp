// RejestrSprzedazyNONMP2013_Rap: the sales VAT register ("Rejestr sprzedaży VAT") of the current
// company for a period ending before 1 January 2014, for a company not on the cash method: the
// sales documents issued in the period (an advance invoice by its sale date) and, by the variant,
// the purchases under reverse charge, one line per document: number, issue and sale dates, the
// payer's (or buyer's) NIP or PESEL, name and address valid on the issue date, the document's net,
// VAT and gross (a margin document: the sums of its VAT table), a net and a VAT column per code of
// its VAT table, the margin and the own cost (or margin amount), the payment form; then the sums
// per payment form and the totals. Launched from a host's document list it takes the list's filter
// and order (within the current company).
//
// Refused: an empty rate list typed for "wybrane" rates, a list filter that cannot be translated, a
// statement that fails, an amount that is no number: each with its message, the run not completed.
// A browse left without a choice ends the run as not completed.
//
// Layout KOLVA176$REPORT of module kolva176; reached through the register choice of report 10
// (RejestrSprzedazy_Rap). What it shares with the other registers is the family's core
// (rejestr_vat.h); what differs from the register from 2014 is given to it as its description.
#include "registers/rejestrsprzedazynonmp2013_rap.h"

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/value.h"

namespace kv {

namespace rejestry {

std::string WarunekOkresuSprzedazy2013(DayNumber od, DayNumber do_) {
  const std::string zakres = " between " + std::to_string(od) + " and " + std::to_string(do_);
  return " and ((a.TRYBREJESTRACJI<>3 and a.DATA_WYSTAWIENIA" + zakres + ")  or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY" +
         zakres + "))";
}

std::string WarunekRodzaju2013(std::uint8_t trybWewnetrzne) {
  return trybWewnetrzne <= 2 ? WarunekRodzaju(trybWewnetrzne) : std::string();
}

namespace {

// The payer's or the contractor's column that the contractor `kon` is joined on.
std::string KolumnaPlatnika(const OpcjeRejestru& par) {
  return par.PLATNIKKONTRAHENT == 1 ? "a.ID_KONTRAHENTA" : "a.ID_PLATNIKA";
}

// The documents, their printed contractor and their VAT tables.
std::string Zrodlo(const OpcjeRejestru& par) {
  return " from DOKUMENT_HANDLOWY_V a with (NOLOCK) LEFT OUTER JOIN  kontrahent kon with (NOLOCK) ON (" +
         KolumnaPlatnika(par) +
         " = kon.ID_KONTRAHENTA) INNER JOIN  INTER_DOKH_VAT_V iv with (NOLOCK) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
         "iv.ID_DOKUMENTU_HANDLOWEGO)";
}

constexpr std::string_view kRodzajWartosci = "case when a.marzowy=1 then 'Brutto' else 'Netto' end";

}  // namespace

std::string ZapytanieRejestruSprzedazy2013(const WarunkiRejestru& w, const OpcjeRejestru& par, int poziom) {
  const bool apply = poziom >= 90;
  std::string sql =
      "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, kon.NAZWA, kon.NIP, "
      "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, "
      "iv.VAT, ";
  sql += apply ? "w.WARTOSC_ZAKUPU_NB"
               : "dbo.VN_Func_PodajWartoscZakupuDokHan(a.ID_DOKUMENTU_HANDLOWEGO," + std::string(kRodzajWartosci) +
                     ") WARTOSC_ZAKUPU_NB";
  sql += ", a.forma_platnosci,";
  sql += par.PLATNIKKONTRAHENT == 1 ? " a.id_kontrahenta," : " a.id_platnika,";
  sql += " a.marzowy, kon.platnik_vat, a.ID_FZAL_OST, a.numer_paragonu " + Zrodlo(par);
  if (apply)
    sql += " outer apply dbo.VN_Func_PodajWartoscZakupuDokHan_T(a.ID_DOKUMENTU_HANDLOWEGO," +
           std::string(kRodzajWartosci) + ") W ";
  return sql + " where  " + w.Lista() + " order by " + w.porzadek;
}

namespace {

constexpr OpisRaportu kRaport{"RejestrSprzedazyNONMP2013_Rap", "kolva176", "KOLVA176$REPORT",
                              "KOLVA176$PROGRESSWINDOW", "FIRMA", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                              /*trybRoboczy*/ false};

const OpisRejestru& OpisSprzedazy2013() {
  static const OpisRejestru opis{.raport = kRaport,
                                 .tytul = "Rejestr sprzedaży VAT",
                                 .klucze = &kKluczeSprzedazy2013,
                                 .slotZaznaczonych = 10120,
                                 .sumujWStawce = false,
                                 .marzaBezKosztuZero = false};
  return opis;
}

class RejestrSprzedazy2013 : public RejestrVAT {
 public:
  explicit RejestrSprzedazy2013(std::uint8_t podglad) : RejestrVAT(OpisSprzedazy2013(), podglad) {}

 protected:
  void UstawWarunki() override {
    using kelda::GLO;
    const bool zRejestru = ZRejestruDokumentow();
    warunki.bazowy = WarunekBazowySprzedazy(zRejestru);
    warunki.kontrahenta = WarunekKontrahenta(PAR, GLO.ID_UZYTKOWNIKA);
    warunki.magazynu = WarunekMagazynu(PAR, GLO.ID_MAGAZYNU);
    warunki.dokumentu = WarunekDokumentu(PAR);
    UstawSelekcje(WarunekOkresuSprzedazy2013(okres.poczatek, koniecOkresu));
    warunki.rodzaju = WarunekRodzaju2013(PAR.TRYBWEWNETRZNE);
    warunki.porzadek = PorzadekWgWystawienia(zRejestru, zRejestru ? std::string() : PorzadekListy());
  }

  // The count, the rate list and the widths over the rows the lines take: the documents' VAT
  // tables, the contractor joined as the main statement joins it.
  std::string ZapytanieSumStawek() const override {
    return "select rtrim(iv.KOD_VAT), count(1), len(cast(cast(sum(round(iv.NETTO,2)) as decimal(16,2)) as "
           "varchar(20))), count(s.KOD_VAT)" +
           Zrodlo(PAR) + " LEFT OUTER JOIN stawka_vat s with (nolock) ON (iv.KOD_VAT = s.KOD_VAT) where " +
           warunki.Lista() + " group by rtrim(iv.KOD_VAT) order by max(s.STAWKA) desc, rtrim(iv.KOD_VAT)";
  }

  // Until 2013 the period is the one of issue: "Zakres dat:".
  void OpiszOkres() override { OpiszZakresDat(); }

  void UkladRaportu() override {
    if (PAR.PLATNIKKONTRAHENT == 1) Napis("NAPISNAZWY", "Numer NIP/PESEL, Nazwa nabywcy");
    BezMarginesuGornego();
    if (Tekstowy()) {
      Napis("NAPISNAZWY", PAR.PLATNIKKONTRAHENT != 0 ? "                  Nazwa nabywcy, Numer NIP"
                                                     : "                  Nazwa płatnika, Numer NIP");
      Napis("NAPISNETTO", " Suma  netto");
      Napis("NAPISBRUTTO", "Suma  brutto");
      Napis("NAPISNUMER", "  Numer dokumentu   ");
    }
    StopkaJednowierszowa();
    UkryjFormePlatnosci("NAPISFORMY");
    PrzesunPodsumowania();
    UkladPodsumowania();
    UtworzKolumnyStawek();
    if (PAR.ORIENTACJA == 1) UkladPionowy();
    if (Raport.title().empty()) Raport.setTitle(std::string(kRaport.procedura));
  }

  void PrzetworzRekord() override {
    TytulRejestru();
    TrybSzybkiRejestru();
    const std::string poziom = Wartosc("select compatibility_level from sys.databases where name=db_name()");
    DrukujRejestr(ZapytanieRejestruSprzedazy2013(warunki, PAR, static_cast<int>(Value(poziom).toInt())),
                  [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

  void SumujDodatkowe() override { SumujMarze(); }

 private:
  // One row of the result: a code of a document's VAT table. The contractor's data are those valid
  // on the issue date, the NIP or PESEL by the VAT-payer flag the main statement read; a row
  // without a payer prints the statement's own contractor columns.
  void Wiersz(const kelda::ResultRecord& r) {
    const auto dzien = [](const auto& pole) { return static_cast<DayNumber>(Value(pole.clip()).toInt()); };
    const std::string numer = r.P2.clip();
    const bool platnikVat = r.P19.clip().empty() || Value(r.P19.clip()).toInt() != 0;
    const KontrahentRejestru& k = DaneKontrahenta(Value(r.P17.clip()).toDouble(), dzien(r.P3), r, platnikVat);

    PokazPostep();
    const double dokument = Value(r.P1.clip()).toDouble();
    NowyDokument(dokument);
    const Decimal brutto = Kwota(r.P10.str(), numer), netto = Kwota(r.P11.str(), numer);
    const Decimal nettoStawki = Kwota(r.P13.str(), numer), vatStawki = Kwota(r.P14.str(), numer);
    const Decimal zakup = Kwota(r.P15.str(), numer);
    DodajDoStawki(r.P12.clip(), nettoStawki, vatStawki);

    RAP.NUMERDOWODU = numer;
    RAP.DATADOWODU = dzien(r.P3);
    RAP.DATAWPLYWU = dzien(r.P4);
    RAP.DATASTR = DataKrotka(RAP.DATADOWODU) + " " + DataKrotka(RAP.DATAWPLYWU);
    PodzielLinie(k.NazwaZNumerem(platnikVat), k.Adres());
    NR_DOWODUCD = r.P21.clip();

    // A margin document is its VAT table (its header holds the whole sale); others their header.
    const bool marzowy = Value(r.P18.clip()).toInt() == 1;
    if (marzowy) {
      RAP.WARTOSCNETTO += nettoStawki;
      RAP.WARTOSCBRUTTO += nettoStawki + vatStawki;
    } else {
      RAP.WARTOSCBRUTTO = brutto;
      RAP.WARTOSCNETTO = netto;
    }
    RAP.WARTOSCVAT = RAP.WARTOSCBRUTTO.value() - RAP.WARTOSCNETTO.value();
    RAP.KOSZTNETTO = zakup;
    bazaNetto = netto;
    bazaBrutto = brutto;

    const double ostatnia = Value(r.P20.clip()).toDouble();
    const Decimal nettoLinii = RAP.WARTOSCNETTO.value();
    if (nettoLinii.isZero()) RAP.MARZA = Decimal();
    else if (marzowy) RAP.MARZA = ProcentMarzy(brutto - zakup, brutto);  // 0 for a gross of 0
    else if (ostatnia > 0 && ostatnia != dokument) RAP.MARZA = Decimal();  // settles advance invoices
    else RAP.MARZA = ProcentMarzy(nettoLinii - zakup, nettoLinii);
    if (PAR.MARZAZAMIASTKOSZTU == 1) RAP.KOSZTNETTO = (marzowy ? brutto : nettoLinii) - zakup;
    RAP.FORMA_PLATNOSCI = r.P16.clip();
  }
};

}  // namespace
}  // namespace rejestry

void RejestrSprzedazyNONMP2013_Rap(std::uint8_t podglad) { rejestry::RejestrSprzedazy2013(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrSprzedazyNONMP2013_Rap);

}  // namespace kv
