// RejestrZakupuNONMP_Rap: the purchase VAT register ("Rejestr zakupu VAT") of the current company for
// a period from 1 January 2014, for a company not on the cash method: the purchase-side VAT entries
// (INTER_DOK_VAT_V, ZAKUP 1) of the purchase documents in the period, one line per document: number,
// the VAT, receipt and settlement dates, the cash-method mark, the payer's NIP (or PESEL), name and
// address valid on the receipt date, the document's own net, VAT and gross, a net and a VAT column
// per rate, the payment form; then the sums per payment form and the totals. A document not on the
// cash method enters by the VAT date of its entries; a cash-method document (MP 1) enters one
// register only: by its settlement date when it was settled within 90 days of its inflow, otherwise
// in the period that holds its 91st day (WarunekOkresuZakupu). Launched from a host's document list
// it takes the list's filter and order (within the current company).
//
// Refused: a user without the right ArtykCenOZ in the current warehouse, an empty rate list typed
// for "wybrane" rates, a list filter that cannot be translated, a statement that fails, an amount
// that is no number: each with its message, the run not completed. A browse left without a choice
// ends the run as not completed.
//
// Layout KOLVA112$REPORT of module kolva112; reached through the register choice of report 9
// (REJESTRZAKUPU_RAP). What it shares with the sales register is the family's core (rejestr_vat.h).
#include "registers/rejestrzakupunonmp_rap.h"

#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"

namespace kv {

namespace rejestry {

std::string WarunekOkresuZakupu(DayNumber od, DayNumber do_) {
  const std::string zakres = " between " + std::to_string(od) + " and " + std::to_string(do_);
  const std::string dni = std::to_string(kDniMetodyKasowej);
  const std::string wTerminie = "a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA - a.DATA_WPLYWU <= " + dni;
  return " and ((" + Nieustawione("a.MP") + " and iv.DATA_VAT" + zakres + ")   or (a.MP=1 and " + wTerminie +
         " and a.DATA_OST_ROZLICZENIA" + zakres + ")   or (a.MP=1 and not (" + wTerminie + ") and a.DATA_WPLYWU + " +
         std::to_string(kDniMetodyKasowej + 1) + zakres + "))";
}

std::string ZapytanieRejestruZakupu(const WarunkiRejestru& w) {
  return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_OTRZYMANIA, iv.DATA_VAT, kon.NAZWA, kon.NIP, "
         "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, "
         "iv.VAT, a.DATA_OST_ROZLICZENIA, a.MP, a.forma_platnosci,  a.id_platnika, kon.platnik_vat  from "
         "DOKUMENT_HANDLOWY_V a with (nolock) LEFT OUTER JOIN       KONTRAHENT kon with (nolock) ON (a.ID_PLATNIKA = "
         "kon.ID_KONTRAHENTA) INNER JOIN      INTER_DOK_VAT_V iv with (nolock) ON (a.ID_DOKUMENTU_HANDLOWEGO = "
         "iv.ID_DOKUMENTU_HANDLOWEGO and iv.ZAKUP=1) where " +
         w.Lista() + " order by " + w.porzadek;
}

const OpisRejestru& OpisRejestruZakupu() {
  static const OpisRejestru opis{
      .raport = {"RejestrZakupuNONMP_Rap", "kolva112", "KOLVA112$REPORT", "KOLVA112$PROGRESSWINDOW", "FIRMA", 25,
                 /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false},
      .tytul = "Rejestr zakupu VAT",
      .klucze = &kKluczeZakupu,
      .slotZaznaczonych = 9120,
      .wymagaCenZakupu = true,
      .pierwszaKolumna = 6885,
      .szerokoscKolumny = 700,
      .dolPozycji = 156,
      .wysokoscPozycji = 313,
      .kolumnaMarzy = false,
      .brakStawek = "Proszę wpisać stawki vat w wariancie wydruku!",
      .inneStawki = "Na rejestrze istnieją dokumenty,|których stawki vat na pozycjach są|inne niż wybrane w wariancie "
                    "wydruku!"};
  return opis;
}

void RejestrVAT::UstawWarunkiZakupu(const std::string& warunekOkresu) {
  using kelda::GLO;
  warunki.bazowy = " " + StronaZakupu() + " and   a.TRYBREJESTRACJI = 0";
  warunki.kontrahenta = WarunekKontrahenta(PAR, GLO.ID_UZYTKOWNIKA);
  warunki.magazynu = WarunekMagazynu(PAR, GLO.ID_MAGAZYNU);
  warunki.dokumentu = WarunekDokumentu(PAR);
  UstawSelekcje(warunekOkresu);
  const bool zRejestru = ZRejestruDokumentow();
  warunki.porzadek = PorzadekWgWystawienia(zRejestru, zRejestru ? std::string() : PorzadekListy());
}

void RejestrVAT::WierszZakupu(const kelda::ResultRecord& r, bool platnikZDaty) {
  const std::string numer = r.P2.clip();
  const auto dzien = [](const auto& pole) { return static_cast<DayNumber>(Value(pole.clip()).toInt()); };
  const bool platnikWiersza = r.P19.clip().empty() || Value(r.P19.clip()).toInt() != 0;
  const KontrahentRejestru& k = DaneKontrahenta(Value(r.P18.clip()).toDouble(), dzien(r.P3), r, platnikWiersza);
  const bool platnik = platnikZDaty ? k.platnikVat : platnikWiersza;

  PokazPostep();
  NowyDokument(Value(r.P1.clip()).toDouble());
  DodajDoStawki(r.P12.clip(), Kwota(r.P13.str(), numer), Kwota(r.P14.str(), numer));
  RAP.WARTOSCBRUTTO = Kwota(r.P10.str(), numer);
  RAP.WARTOSCNETTO = Kwota(r.P11.str(), numer);
  RAP.WARTOSCVAT = RAP.WARTOSCBRUTTO.value() - RAP.WARTOSCNETTO.value();
  RAP.NUMERDOWODU = numer;
  RAP.DATADOWODU = dzien(r.P3);
  RAP.DATAWPLYWU = dzien(r.P4);
  RAP.DATAROZLICZENIA = dzien(r.P15);
  RAP.MP = Value(r.P16.clip()).toInt() == 1 ? "MP" : "";
  RAP.NIP = platnik ? k.nip : k.pesel;
  RAP.FORMA_PLATNOSCI = r.P17.clip();
  RAP.NAZWAKONKOPIA = k.NazwaZNumerem(platnik);
  RAP.ADRESKONTRAHENTAKOPIA = k.Adres();
  PodzielLinie(RAP.NAZWAKONKOPIA.str(), RAP.ADRESKONTRAHENTAKOPIA.str());
}

void RejestrVAT::UkladZakupu() {
  if (Tekstowy()) {
    Napis("NAPISNAZWY", "                     Nazwa kontrahenta, Numer NIP");
    Napis("NAPISNETTO", " Suma  netto");
    Napis("NAPISBRUTTO", "Suma  brutto");
    Napis("NAPISNUMER", "    Numer dokumentu zakupu    ");
  }
  UkryjFormePlatnosci("NAPISFORMY");
  UtworzKolumnyStawek();
  if (PAR.ORIENTACJA == 1) UkladPionowy();
}

namespace {

class RejestrZakupu : public RejestrVAT {
 public:
  explicit RejestrZakupu(std::uint8_t podglad) : RejestrVAT(OpisRejestruZakupu(), podglad) {}

 protected:
  void UstawWarunki() override {
    UstawWarunkiZakupu(WarunekOkresuZakupu(okres.poczatek, koniecOkresu));
  }

  // The count, the rate list and the widths over the entries the lines print: the purchase side,
  // the contractor joined on the payer as the main statement joins it.
  std::string ZapytanieSumStawek() const override {
    return "select rtrim(iv.KOD_VAT), count(1), len(cast(cast(sum(round(iv.NETTO,2)) as decimal(16,2)) as "
           "varchar(20))), count(s.KOD_VAT) from DOKUMENT_HANDLOWY_V a with (nolock) LEFT OUTER JOIN KONTRAHENT kon "
           "with (nolock) ON (a.ID_PLATNIKA = kon.ID_KONTRAHENTA) INNER JOIN INTER_DOK_VAT_V iv with (nolock) ON "
           "(a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO and iv.ZAKUP=1) LEFT OUTER JOIN stawka_vat s with "
           "(nolock) ON (iv.KOD_VAT = s.KOD_VAT) where " +
           warunki.Lista() + " group by rtrim(iv.KOD_VAT) order by max(s.STAWKA) desc, rtrim(iv.KOD_VAT)";
  }

  void UkladRaportu() override {
    UkladZakupu();
    StopkaJednowierszowa();
    if (Raport.title().empty()) Raport.setTitle(std::string(OpisRejestruZakupu().raport.procedura));
  }

  void PrzetworzRekord() override {
    TytulRejestru();
    DrukujRejestr(ZapytanieRejestruZakupu(warunki), [this](const kelda::ResultRecord& r) { Wiersz(r); });
  }

 private:
  // One row of the result: a purchase entry of a document (WierszZakupu), the payer's VAT-payer
  // flag valid on the receipt date; the dates in the order receipt, VAT, settlement.
  void Wiersz(const kelda::ResultRecord& r) {
    WierszZakupu(r, true);
    RAP.DATASTR = DataKrotka(RAP.DATAWPLYWU) + "/" + DataKrotka(RAP.DATADOWODU) + "/" + DataKrotka(RAP.DATAROZLICZENIA);
  }
};

}  // namespace
}  // namespace rejestry

void RejestrZakupuNONMP_Rap(std::uint8_t podglad) { rejestry::RejestrZakupu(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejestrZakupuNONMP_Rap);

}  // namespace kv
