// RejestrSprzedazyMP_Rap: the sales VAT register ("Rejestr sprzedaży VAT") of a company on the
// cash method: the documents flagged MP, one line per document with its whole net and gross, and per
// rate the part of its net and VAT that falls in the period; the VAT column is the sum of those
// parts. From 1 January 2013 a document enters by a payment dated in the period
// (ROZLICZENIE_MAG_V through its settlement) or, sold to a buyer who is no active VAT payer, in the
// period holding the 180th day after the sale, with what was not paid before; before that day by
// the rules then in force (issued in the 91 days before the period to its end, the rest after 90
// days). Then the margin and the own cost, the sums per payment form and the totals. Launched from
// the menu of document registers it takes the company's documents; from a host's document list the
// list's filter (within the current company), the period deciding the amounts.
//
// Refused: an empty rate list typed for "wybrane" rates, a list filter that cannot be translated, a
// statement that fails, an amount or share that is no number: each with its message, the run not
// completed. A browse left without a choice ends the run as not completed.
//
// Layout KOLVA110$REPORT of module kolva110; reached through the register choice of report 10
// (RejestrSprzedazy_Rap) with GLO:MP 1. What it shares with the other registers is the family's
// core (rejestr_vat.h) and the cash-method shares (rejestr_mp.h).
#include "registers/rejestrsprzedazymp_rap.h"

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"

namespace kv {

namespace rejestry {

std::string WarunekOkresuSprzedazyMP(DayNumber od, DayNumber do_, std::string_view filtrDostepu) {
  const std::string dostep = filtrDostepu.empty() ? std::string() : " and " + std::string(filtrDostepu);
  const std::string koniec = std::to_string(do_);
  if (od < kPoczatek2013) {
    const std::string wczesniej = std::to_string(od - (kDniPrzedPrzelomem + 1));
    return " and ((a.TRYBREJESTRACJI<>3 and a.DATA_WYSTAWIENIA between " + wczesniej + " and " + koniec +
           ")  or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY between " + wczesniej + " and " + koniec +
           ")) and not (a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between " + wczesniej + " and " +
           std::to_string(od - 1) + ")" + dostep;
  }
  const std::string okres = " between " + std::to_string(od) + " and " + koniec;
  return " and (r.id_rozrachunku in ( select ID_ROZRACHUNKU from ROZLICZENIE_MAG_V roz where roz.DATA_ROZLICZENIA" +
         okres + ")  or (kon.vat_czynny=0 and (a.DATA_SPRZEDAZY+" + std::to_string(kDniNieczynnego) + ")" + okres +
         "))" + dostep;
}

namespace {

// The 21 columns the main statement reads after the document's id (from the cutover also the
// buyer's VAT-payer flag).
constexpr std::string_view kKolumny =
    " a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, a.KONTRAHENT, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, "
    "kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, fun.a1, fun.a2, w.WARTOSC_ZAKUPU_NB "
    "WARTOSC_ZAKUPU_NETTO, a.forma_platnosci, a.id_platnika, iv.NETTO, iv.VAT, a.DATA_OST_ROZLICZENIA, a.ROZLICZONY";

}  // namespace

std::string Rozrachunek(double firma) {
  return " left outer join ROZRACHUNEK_MAG_V r with (nolock) on (a.ID_DOKUMENTU_HANDLOWEGO=r.ID_NAG_DOK_M and "
         "r.TYP_DOK='h' and r.ID_FIRMY=" + RealToText(firma) + ")";
}

namespace {

std::string Udzialy(double firma, DayNumber od, DayNumber do_) {
  // The shares come as a derived table, which the database computes once per select (a table
  // function joined as it stands would be evaluated again for every document).
  return " outer apply dbo.VN_Func_PodajWartoscZakupuDokHan_T(a.ID_DOKUMENTU_HANDLOWEGO,case when a.marzowy=1 then "
         "'Brutto' else 'Netto' end) W  left outer join (select distinct id_dokumentu_handlowego, a1, a2 from "
         "dbo.KT_Func_WartoscProporcjiRejestruVAT_2013a(" +
         RealToText(firma) + "," + std::to_string(od) + ", " + std::to_string(do_) +
         ")) fun on a.id_dokumentu_handlowego=fun.id_dokumentu_handlowego ";
}

}  // namespace

std::string ZapytanieRejestruSprzedazyMP(const std::string& warunki, std::string_view porzadek, double firma,
                                         DayNumber od, DayNumber do_) {
  // From the cutover one select of both rules; a document with several matching settlements gives
  // its rows once (distinct). Before it no fragment reads the settlement.
  const bool odPrzelomu = od >= kPoczatek2013;
  return std::string(odPrzelomu ? "select distinct" : "select") + " a.ID_DOKUMENTU_HANDLOWEGO," +
         std::string(kKolumny) + (odPrzelomu ? ", kon.vat_czynny" : "") +
         " from DOKUMENT_HANDLOWY_V a with (nolock) LEFT OUTER JOIN  KONTRAHENT kon with (nolock) ON (a.ID_PLATNIKA "
         "= kon.ID_KONTRAHENTA) " + (odPrzelomu ? Rozrachunek(firma) : std::string()) +
         " inner join INTER_DOKH_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO)" +
         Udzialy(firma, od, do_) + " where " + warunki + " order by " + std::string(porzadek);
}

namespace {

constexpr OpisRaportu kRaport{"RejestrSprzedazyMP_Rap", "kolva110", "KOLVA110$REPORT", "KOLVA110$PROGRESSWINDOW",
                              "FIRMA", 25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

const OpisRejestru& OpisSprzedazyMP() {
  static const OpisRejestru opis{.raport = kRaport,
                                 .tytul = "Rejestr sprzedaży VAT",
                                 .klucze = &kKluczeSprzedazyMP,
                                 .slotZaznaczonych = 10120,
                                 .pierwszaKolumna = 6100,
                                 .szerokoscKolumny = 700,
                                 .przesunieciePionowe = 3450,
                                 .szerokoscNazwy = 45,
                                 .temat = "Rejestr sprzedaży"};
  return opis;
}

class RejestrSprzedazyMP : public RejestrMetodyKasowej {
 public:
  explicit RejestrSprzedazyMP(std::uint8_t podglad) : RejestrMetodyKasowej(OpisSprzedazyMP(), podglad) {}

 protected:
  void UstawWarunki() override {
    using kelda::GLO;
    const bool zRejestru = ZRejestruDokumentow();
    warunki.bazowy = zRejestru ? " a.trybrejestracji<>1 and a.TRYBREJESTRACJI<>2 and a.TRYBREJESTRACJI<>10 and "
                                 "a.TRYBREJESTRACJI<>4 and a.MP=1"
                               : " a.TRYBREJESTRACJI<>1 and a.TRYBREJESTRACJI<>2 and a.TRYBREJESTRACJI<>10 and a.MP=1";
    warunki.kontrahenta = WarunekKontrahenta(PAR, GLO.ID_UZYTKOWNIKA);
    warunki.magazynu = WarunekMagazynu(PAR, GLO.ID_MAGAZYNU);
    warunki.dokumentu = WarunekDokumentu(PAR);
    warunki.rodzaju = WarunekRodzaju(PAR.TRYBWEWNETRZNE);
    // The company in both contexts; a host list's filter within it (one that cannot be translated
    // ends the run, the person told why).
    warunki.selekcji = " and a.id_firmy=" + RealToText(GLO.ID_FIRMY);
    if (!zRejestru) {
      const FiltrListy filtr = FiltrListyHosta();
      if (!filtr.blad.empty()) PrzerwijBledem("");
      warunki.selekcji += filtr.warunek;
    }
    okresu_ = WarunekOkresuSprzedazyMP(okres.poczatek, koniecOkresu, FiltrDostepu());
    warunki.porzadek = PorzadekWgWystawienia(zRejestru, zRejestru ? std::string() : PorzadekListy());
  }

  // The condition list with the period fragment.
  std::string Warunki() const { return warunki.Lista() + okresu_; }

  // The codes, widths and count over the VAT table rows of the documents the lines take (once each).
  std::string ZapytanieSumStawek() const override {
    const std::string wiersze =
        "select distinct a.ID_DOKUMENTU_HANDLOWEGO, iv.KOD_VAT, iv.NETTO from DOKUMENT_HANDLOWY_V a with (nolock) LEFT "
        "OUTER JOIN KONTRAHENT kon with (nolock) ON (a.ID_PLATNIKA = kon.ID_KONTRAHENTA) " +
        (PrzedPrzelomem() ? std::string() : Rozrachunek(kelda::GLO.ID_FIRMY)) +
        " INNER JOIN INTER_DOKH_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO)  where " +
        Warunki();
    return "select rtrim(x.KOD_VAT), count(1), len(cast(cast(sum(round(x.NETTO,2)) as decimal(16,2)) as varchar(20))), "
           "count(s.KOD_VAT) from (" + wiersze +
           ") x LEFT OUTER JOIN stawka_vat s with (nolock) ON (x.KOD_VAT = s.KOD_VAT) group by rtrim(x.KOD_VAT) order by "
           "max(s.STAWKA) desc, rtrim(x.KOD_VAT)";
  }

  void UkladRaportu() override {
    BezMarginesuGornego();
    StopkaJednowierszowa();
    if (Tekstowy()) {
      Napis("NAPISNAZWY", "                     Nazwa płatnika, Numer NIP");
      Napis("NAPISNETTO", " Suma netto");
      Napis("NAPISBRUTTO", "Suma brutto");
      Napis("NAPISNUMER", "  Numer dokumentu   ");
    }
    UkryjFormePlatnosci("NAPISFORMY");
    UkladPodsumowania();
    UtworzKolumnyStawek();
    if (PAR.ORIENTACJA == 1) UkladPionowy();
    if (Raport.title().empty()) Raport.setTitle(std::string(OpisSprzedazyMP().raport.procedura));
  }

  void PrzetworzRekord() override {
    DrukujRejestr(ZapytanieRejestruSprzedazyMP(Warunki(), warunki.porzadek, kelda::GLO.ID_FIRMY, okres.poczatek,
                                               koniecOkresu),
                  [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

  void SumujDodatkowe() override {
    S_KOSZTNETTO += RAP.KOSZTNETTO.value();
    S_MARZA = ProcentMarzy(S_NETTO.value() - S_KOSZTNETTO.value(), S_NETTO.value());
  }

 private:
  // One row of the result: a VAT code of a document. The period's part of the code goes into its
  // rate column; a row with nothing in the period is left out (a document of such rows only has no
  // line). The buyer's data are those valid on the issue date.
  void Wiersz(const kelda::ResultRecord& r) {
    const auto dzien = [](const auto& pole) { return static_cast<DayNumber>(Value(pole.clip()).toInt()); };
    const std::string numer = r.P2.clip();
    UdzialSprzedazy u;
    u.netto = Kwota(r.P18.str(), numer);
    u.vat = Kwota(r.P19.str(), numer);
    u.a1 = Udzial(r.P13.str(), numer);
    u.a2 = Udzial(r.P14.str(), numer);
    u.sprzedaz = dzien(r.P4);
    u.ostatnieRozliczenie = dzien(r.P20);
    u.rozliczony = Value(r.P21.clip()).toInt() == 1;
    u.czynnyVat = PrzedPrzelomem() || r.P22.clip().empty() || Value(r.P22.clip()).toInt() != 0;
    const KwotyOkresu k = KwotySprzedazyWOkresie(u, okres.poczatek, koniecOkresu);
    if (k.zero()) return;

    PokazPostep();
    const bool nowy = NowyDokument(Value(r.P1.clip()).toDouble());
    DodajDoStawki(r.P12.clip(), k.netto, k.vat);
    Decimal vat;
    for (const auto& v : RAP.VATA) vat += v.value();
    RAP.WARTOSCVAT = vat;
    if (!nowy) return;

    const KontrahentRejestru& kon = DaneKontrahenta(Value(r.P17.clip()).toDouble(), dzien(r.P3), r, true);
    RAP.WARTOSCBRUTTO = Kwota(r.P10.str(), numer);
    RAP.WARTOSCNETTO = Kwota(r.P11.str(), numer);
    RAP.NUMERDOWODU = numer;
    RAP.DATADOWODU = dzien(r.P3);
    RAP.DATAWPLYWU = u.sprzedaz;
    RAP.DATASTR = DataKrotka(RAP.DATADOWODU) + " " + DataKrotka(RAP.DATAWPLYWU);
    PodzielLinie(utf8::Left(kon.NazwaZNumerem(kon.platnikVat), 300), kon.Adres());
    RAP.KOSZTNETTO = Kwota(r.P15.str(), numer);
    RAP.MARZA = ProcentMarzy(RAP.WARTOSCNETTO.value() - RAP.KOSZTNETTO.value(), RAP.WARTOSCNETTO.value());
    RAP.FORMA_PLATNOSCI = r.P16.clip();
    bazaNetto = RAP.WARTOSCNETTO.value();
    bazaBrutto = RAP.WARTOSCBRUTTO.value();
  }

  std::string okresu_;  // the period fragment
};

}  // namespace
}  // namespace rejestry

void RejestrSprzedazyMP_Rap(std::uint8_t podglad) { rejestry::RejestrSprzedazyMP(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrSprzedazyMP_Rap);

}  // namespace kv
