// RejestrSprzedazyNONMP_Rap: the sales VAT register ("Rejestr sprzedaży VAT") of the current company
// for a period from 1 January 2014, for a company not on the cash method: the sales-side VAT entries
// (INTER_DOK_VAT_V, SPRZEDAZ 1) whose VAT date falls in the period, one line per run of consecutive
// entries of a trade document: number, issue and VAT dates, the payer's (or buyer's) NIP, name and
// address valid on the issue date, net, VAT and gross, a net and a VAT column per rate, the margin
// and the own cost (or margin amount), the payment form; then the sums per payment form and the
// totals. Launched from the menu of document registers it selects the period itself; from a host's
// document list it takes the list's filter and order (within the current company).
//
// Refused: an empty rate list typed for "wybrane" rates, a list filter that cannot be translated, a
// statement that fails, an amount that is no number: each with its message, the run not completed.
// A browse left without a choice ends the run as not completed.
//
// Layout KOLVA113$REPORT of module kolva113; reached through the register choice of report 10
// (RejestrSprzedazy_Rap).
#include "registers/rejestrsprzedazynonmp_rap.h"

#include <set>

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "frame/printout_helpers.h"

namespace kv {

namespace rejestry {

namespace {

// The entry columns every order ends with, so that the rows of one warehouse document and VAT date
// follow each other.
constexpr std::string_view kPoDokumencie = "iv.ID_DOKUMENTU_HANDLOWEGO";

// The payer's or the contractor's column that the contractor `kon` is joined on.
std::string_view KolumnaPlatnika(const OpcjeRejestru& par) {
  return par.PLATNIKKONTRAHENT == 1 ? "a.ID_KONTRAHENTA" : "a.ID_PLATNIKA";
}

}  // namespace

std::string PorzadekSprzedazy(const OpcjeRejestru& par, bool zRejestru, std::string_view porzadekListy) {
  const std::string id(kPoDokumencie);
  std::string p;
  switch (par.SORTOWANIE) {
    case 1: p = "A.NUMER," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego"; break;
    case 2: p = "A.DATA_WYSTAWIENIA," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego"; break;
    case 3: p = "iv.DATA_VAT,A.NUMER," + id + ",iv.id_dok_magazynowego"; break;
    case 4: p = "iv.DATA_VAT,A.DATA_WYSTAWIENIA," + id + ",iv.id_dok_magazynowego"; break;
    default:
      if (!zRejestru && !sulrun::Trimmed(porzadekListy).empty())
        p = std::string(sulrun::Trimmed(porzadekListy)) + "," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego";
      else
        p = "iv.DATA_VAT," + id + ",iv.id_dok_magazynowego";
      break;
  }
  if (par.GRUPOWANIEPOTYPIE == 1) p = "A.ID_TYPU," + p;
  return p;
}

std::string ZapytanieRejestruSprzedazy(const WarunkiRejestru& w, const OpcjeRejestru& par, int poziom) {
  const std::string platnik(KolumnaPlatnika(par));
  const std::string rodzaj = "case when a.marzowy=1 then 'Brutto' else 'Netto' end";
  std::string sql =
      "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, iv.DATA_VAT, kon.NAZWA, kon.NIP, "
      "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, iv.NETTO+iv.VAT, iv.NETTO, iv.KOD_VAT, iv.NETTO, iv.VAT, ";
  if (poziom >= 90)
    sql += "case when a.ID_DOKUMENTU_HANDLOWEGO=a.ID_FZAL_OST and a.TRYBREJESTRACJI=3 then wzal.WARTOSC_ZAKUPU_NB else "
           "w.WARTOSC_ZAKUPU_NB end WARTOSC_ZAKUPU_NB, a.forma_platnosci,";
  else
    sql += "dbo.VN_Func_PodajWartoscZakupuDokMag_T(iv.ID_DOK_MAGAZYNOWEGO," + rodzaj +
           ",case when a.ID_DOKUMENTU_HANDLOWEGO=a.ID_FZAL_OST then a.ID_FZAL_ORG else 0 end) WARTOSC_ZAKUPU_NB, "
           "a.forma_platnosci,";
  sql += par.PLATNIKKONTRAHENT == 1 ? " a.id_kontrahenta," : " a.id_platnika,";
  sql += " a.marzowy, kon.platnik_vat, a.ID_FZAL_OST,";
  sql += poziom >= 90 ? " a.numer_paragonu,iv.id_dok_magazynowego  " : " a.numer_paragonu ,iv.id_dok_magazynowego";
  sql += " from DOKUMENT_HANDLOWY_V a with (NOLOCK) LEFT OUTER JOIN  kontrahent kon with (NOLOCK) ON (" + platnik +
         " = kon.ID_KONTRAHENTA) INNER JOIN  INTER_DOK_VAT_V iv with (NOLOCK) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
         "iv.ID_DOKUMENTU_HANDLOWEGO and iv.SPRZEDAZ=1)";
  if (poziom >= 90)
    sql += " outer apply dbo.VN_Func_PodajWartoscZakupuDokMag_T(iv.ID_DOK_MAGAZYNOWEGO," + rodzaj +
           ") W   outer apply dbo.VN_Func_PodajWartoscZakupuDokMagZal_T(a.ID_FZAL_ORG," + rodzaj + ") WZal ";
  sql += " where  " + w.Lista() + " order by " + w.porzadek;
  return sql;
}

namespace {

constexpr OpisRaportu kRaport{"RejestrSprzedazyNONMP_Rap", "kolva113", "KOLVA113$REPORT", "KOLVA113$PROGRESSWINDOW",
                              "FIRMA", 25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

const OpisRejestru& OpisSprzedazy() {
  static const OpisRejestru opis{.raport = kRaport,
                                 .tytul = "Rejestr sprzedaży VAT",
                                 .klucze = &kKluczeSprzedazy,
                                 .slotZaznaczonych = 10120};
  return opis;
}

class RejestrSprzedazy : public RejestrVAT {
 public:
  explicit RejestrSprzedazy(std::uint8_t podglad) : RejestrVAT(OpisSprzedazy(), podglad) {}

 protected:
  void UstawWarunki() override {
    using kelda::GLO;
    warunki.kontrahenta = WarunekKontrahenta(PAR, GLO.ID_UZYTKOWNIKA);
    warunki.magazynu = WarunekMagazynu(PAR, GLO.ID_MAGAZYNU);
    warunki.dokumentu = WarunekDokumentu(PAR);
    warunki.rodzaju = WarunekRodzaju(PAR.TRYBWEWNETRZNE);
    const bool zRejestru = ZRejestruDokumentow();
    warunki.bazowy = WarunekBazowySprzedazy(zRejestru);
    UstawSelekcje(" and (iv.DATA_VAT between " + std::to_string(okres.poczatek) + " and " +
                  std::to_string(koniecOkresu) + ")");
    warunki.porzadek = PorzadekSprzedazy(PAR, zRejestru, zRejestru ? std::string() : PorzadekListy());
  }

  std::string ZapytanieSumStawek() const override {
    return "select rtrim(iv.KOD_VAT), count(1), len(cast(cast(sum(round(iv.NETTO,2)) as decimal(16,2)) as "
           "varchar(20))), count(s.KOD_VAT) from DOKUMENT_HANDLOWY_V a with (nolock) LEFT OUTER JOIN KONTRAHENT kon "
           "with (nolock) ON (" +
           std::string(KolumnaPlatnika(PAR)) +
           " = kon.ID_KONTRAHENTA) INNER JOIN INTER_DOK_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
           "iv.ID_DOKUMENTU_HANDLOWEGO and iv.SPRZEDAZ=1) LEFT OUTER JOIN stawka_vat s with (nolock) ON (iv.KOD_VAT = "
           "s.KOD_VAT) where " +
           warunki.Lista() + " group by rtrim(iv.KOD_VAT) order by max(s.STAWKA) desc, rtrim(iv.KOD_VAT)";
  }

  void OpiszNaglowek() override {
    RejestrVAT::OpiszNaglowek();
    DopiszOpisPrompt(OPISPROMPT, "UWAGA:");
    DopiszOpisWartosc(OPISWARTOSC, "Wartości dokumentów zgrupowane wg ostatniej daty VAT w podanym okresie.");
  }

  void UkladRaportu() override {
    PrzesunPodsumowania();
    if (PAR.PLATNIKKONTRAHENT == 1) Napis("NAPISNAZWY", "Numer NIP/PESEL, Nazwa nabywcy");
    BezMarginesuGornego();
    if (Tekstowy()) {
      Napis("NAPISNAZWY", PAR.PLATNIKKONTRAHENT == 1 ? "                  Nazwa nabywcy, Numer NIP"
                                                     : "                  Nazwa płatnika, Numer NIP");
      Napis("NAPISNETTO", " Suma  netto");
      Napis("NAPISBRUTTO", "Suma  brutto");
      Napis("NAPISNUMER", "Numer dokumentu handl.");
    }
    StopkaJednowierszowa();
    UkryjFormePlatnosci("NAPISFORMY");
    UkladPodsumowania();
    UtworzKolumnyStawek();
    if (PAR.ORIENTACJA == 1) UkladPionowy();
    if (Raport.title().empty()) Raport.setTitle(std::string(OpisSprzedazy().raport.procedura));
  }

  void PrzetworzRekord() override {
    TytulRejestru();
    TrybSzybkiRejestru();
    const std::string poziom = Wartosc("select compatibility_level from sys.databases where name=db_name()");
    DrukujRejestr(ZapytanieRejestruSprzedazy(warunki, PAR, static_cast<int>(Value(poziom).toInt())),
                  [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

  void SumujDodatkowe() override { SumujMarze(); }

 private:
  // One row of the result: an entry of a document.
  // The contractor's data are those valid on the issue date; the NIP or PESEL follows the VAT-payer
  // flag the main statement read.
  void Wiersz(const kelda::ResultRecord& r) {
    const bool platnikVat = !(r.P19.clip().empty() ? false : Value(r.P19.clip()).toInt() == 0);
    const KontrahentRejestru& k = DaneKontrahenta(Value(r.P17.clip()).toDouble(),
                                                  static_cast<DayNumber>(Value(r.P3.clip()).toInt()), r, platnikVat);
    const std::string nazwa = k.NazwaZNumerem(platnikVat);
    const std::string adres = k.Adres();

    PokazPostep();

    const double dokument = Value(r.P1.clip()).toDouble();
    const double magazynowy = Value(r.P22.clip()).toDouble();
    const std::string numer = r.P2.clip();
    if (NowyDokument(dokument)) {
      poprzedniMagazynowy_ = -1;
      kodyFaktury_.clear();
    }
    const Decimal brutto = Kwota(r.P10.str(), numer), netto = Kwota(r.P11.str(), numer);
    const Decimal nettoStawki = Kwota(r.P13.str(), numer), vatStawki = Kwota(r.P14.str(), numer);
    const Decimal zakup = Kwota(r.P15.str(), numer);
    const std::string kodVat = r.P12.clip();
    DodajDoStawki(kodVat, nettoStawki, vatStawki);
    RAP.NUMERDOWODU = numer;
    RAP.DATADOWODU = static_cast<DayNumber>(Value(r.P3.clip()).toInt());
    RAP.DATAWPLYWU = static_cast<DayNumber>(Value(r.P4.clip()).toInt());
    RAP.DATASTR = DataKrotka(RAP.DATADOWODU) + " / " + DataKrotka(RAP.DATAWPLYWU);
    PodzielLinie(nazwa, adres);
    RAP.FORMA_PLATNOSCI = r.P16.clip();
    NR_DOWODUCD = r.P21.clip();

    RAP.WARTOSCBRUTTO += brutto;
    RAP.WARTOSCNETTO += netto;
    RAP.WARTOSCVAT = RAP.WARTOSCBRUTTO.value() - RAP.WARTOSCNETTO.value();

    // The purchase value of a warehouse document counts once, however many entries it has.
    const bool nowyMagazynowy = magazynowy != poprzedniMagazynowy_;
    if (nowyMagazynowy) {
      RAP.KOSZTNETTO += zakup;
      sumaZakupu += zakup;
    }
    const bool marzowy = Value(r.P18.clip()).toInt() == 1;
    const double ostatnia = Value(r.P20.clip()).toDouble();
    if (ostatnia == dokument) {
      // The final invoice of an advance chain: its base is its own VAT table, not its entries.
      BazaFakturyKoncowej(dokument, kodVat, numer);
    } else if (marzowy) {
      // A margin document's base is its sale: the purchase (once) and the margin of each entry.
      if (nowyMagazynowy) {
        bazaNetto += zakup;
        bazaBrutto += zakup;
      }
      bazaNetto += netto;
      bazaBrutto += brutto;
    } else if (!zakup.isZero()) {
      bazaNetto += netto;
      bazaBrutto += brutto;
    }

    if (!RAP.WARTOSCNETTO.value().isZero()) {
      if (marzowy) {
        RAP.MARZA = sumaZakupu.isZero() ? Decimal() : ProcentMarzy(bazaBrutto - sumaZakupu, bazaBrutto);
      } else if (ostatnia > 0 && ostatnia != dokument) {
        RAP.MARZA = Decimal();
        bazaNetto = bazaBrutto = Decimal();
      } else {
        RAP.MARZA = sumaZakupu.isZero() ? Decimal() : ProcentMarzy(bazaNetto - sumaZakupu, bazaNetto);
      }
    } else {
      RAP.MARZA = Decimal();
    }
    if (PAR.MARZAZAMIASTKOSZTU == 1) RAP.KOSZTNETTO = (marzowy ? bazaBrutto : bazaNetto) - sumaZakupu;
    poprzedniMagazynowy_ = magazynowy;
  }

  // The final invoice of an advance chain: its base is its whole VAT table (INTER_DOKH_VAT), each
  // code's row once, in place of the entries' values.
  void BazaFakturyKoncowej(double dokument, const std::string& kodVat, const std::string& numer) {
    if (!kodyFaktury_.insert(sulrun::AsciiUpper(kodVat)).second) return;
    Wykonaj("select ivh.NETTO,ivh.VAT from INTER_DOKH_VAT ivh with (NOLOCK) where ivh.ID_DOKUMENTU_HANDLOWEGO = " +
                RealToText(dokument) + " and ivh.KOD_VAT='" + PodwojApostrofy(kodVat) + "'",
            true);
    auto& vax2 = kelda::ResultFileOf(kelda::ResultFileId::VAX2);
    if (vax2.Next() == 0) {
      const Decimal n = Kwota(vax2.record().P1.str(), numer), v = Kwota(vax2.record().P2.str(), numer);
      bazaNetto += n;
      bazaBrutto += n + v;
    }
    sulrun::CLOSESQL2();
  }

  std::set<std::string> kodyFaktury_;  // the codes of the final invoice whose row is in its base
  double poprzedniMagazynowy_ = -1;    // the warehouse document of the last row
};

}  // namespace
}  // namespace rejestry

void RejestrSprzedazyNONMP_Rap(std::uint8_t podglad) { rejestry::RejestrSprzedazy(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrSprzedazyNONMP_Rap);

}  // namespace kv
