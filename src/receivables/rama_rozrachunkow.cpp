/*
 * Builds the SQL for the settlement listings and steers one run of them. PoczatekRaportu settles
 * the condition first, then the currency read out of it, then the amount columns that follow from
 * the currency; the count, the header and the rows build on these. A derived member supplies the
 * count, the column headers and the rows, and uses the helpers here for statements, amounts and
 * texts. Statement rows arrive in VAX, while Telefon reads through VAX1, so it can be called in
 * the middle of a VAX loop.
 */
#include "receivables/rama_rozrachunkow.h"

#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "receivables/rama_salda.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::rozrachunki {

namespace {

using namespace kelda;

bool Pusty(std::string_view s) { return utf8::Clip(s).find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// The terms are joined by "and" alone, so a statement can append the text after its own "and"
// without brackets.
std::string WarunekZestawien(double firma) { return "A.ID_FIRMY=" + RealToText(firma) + " and A.RODZAJ<>'P'"; }

// With the base "PLN", conditions naming "EUR" twice give EUR and obca true; "EUR" and "USD" give
// PLN and obca false.
WalutaListy WalutaZWarunku(std::string_view warunek, std::string_view walutaBazowa) {
  WalutaListy w;
  const std::vector<std::string> symbole = salda::SymboleWalutFiltru(warunek);
  if (symbole.empty()) return w;
  w.pasmo = true;
  // The base currency is filled in first, so both early returns below leave a complete answer.
  w.symbol = std::string(walutaBazowa);
  for (const std::string& s : symbole)
    if (s != symbole.front()) return w;  // two currencies: the base one
  if (symbole.front().empty() || symbole.front() == walutaBazowa) return w;
  w.obca = true;
  w.symbol = symbole.front();
  return w;
}

KolumnyKwot KolumnyKwotListy(bool obca) {
  if (!obca) return {"A.wartosc_brutto", "A.razem_zaplacono", "A.pozostalo", "A.suma_odsetek"};
  // nullif turns a zero rate into NULL, which keeps the division from failing, and isnull makes
  // the result 0: interest 100 at rate 4 gives 25.00, at rate 0 it gives 0.00.
  return {"A.wartosc_brutto_wal", "A.razem_zaplacono_wal", "A.pozostalo_wal",
          "round(isnull(A.suma_odsetek/nullif(A.przelicznik_wal,0),0),2)"};
}

std::string ZapytanieRozrachunkowPlatnika(salda::Platnik platnik, const KolumnyKwot& kwoty, std::string_view warunek) {
  salda::OpcjeZapytaniaSalda o;
  o.platnik = platnik;
  const salda::KolumnyPlatnika k = salda::KolumnyPlatnikaSalda(o);
  std::string rachunki, porzadek;
  // The aliases k, p and u must match the table text that KolumnyPlatnikaSalda gives for the same
  // payer kind. A new kind needs its own case, since both texts start empty and the statement ends
  // with porzadek.
  switch (platnik) {
    case salda::Platnik::Kontrahent:
      rachunki = "rachunek_kontrahenta r on (k.id_rachunku=r.id_rachunku)";
      porzadek = "k.nazwa, k.id_kontrahenta, a.data_wystawienia";
      break;
    case salda::Platnik::Pracownik:
      rachunki = "rachunek_pracownika r on (p.id_rachunku=r.id_rachunku)";
      porzadek = "p.nazwisko,p.imie_1,p.id_pracownika,a.data_wystawienia";
      break;
    case salda::Platnik::Urzad:
      rachunki = "rachunek_urzedu r on (u.id_rachunku=r.id_rachunku)";
      porzadek = "u.nazwa,u.id_urzedu,a.data_wystawienia";
      break;
  }
  // The outer join keeps settlements of payers without a bank account; isnull is needed on both
  // parts because one NULL would make the whole joined text NULL.
  return "select " + k.nazwa + "," + k.adres + " as adres,A.numer,A.data_wystawienia, A.termin_platnosci," +
         kwoty.brutto + ", " + kwoty.zaplacono + " ," + kwoty.pozostalo + ",A.id_rozrachunku, " + kwoty.odsetki + "," +
         k.id + ",isnull(r.LK,'')+' '+isnull(r.NUMER_RACHUNKU,'')  from rozrachunek_v A, " + k.tabela +
         " left outer join " + rachunki + " where " + k.zlaczenie + " and " + std::string(warunek) + " order by " +
         porzadek;
}

// abs drops the entry's own sign and kierunek_zaplaty supplies the one shown: with a direction of
// -1, entries of 50 and -50 both give -50. The outer join keeps payments that have no row in
// inter_fin_rozrach.
std::string ZapytanieZaplatRozrachunku(std::string_view idRozrachunku, bool obca) {
  const std::string kwota = obca ? "abs(i.kwota_wal)" : "abs(z.kwota)";
  return "select r.data_dok,r.nr_dok," + kwota +
         "*r.kierunek_zaplaty,i.id_noty from rozrachunek_mag_v r , rozliczenie_mag_v z left outer join "
         "inter_fin_rozrach i  on (z.id_poz_dok_m=i.id_pozycji) where z.id_rozrachunku_zwiazek=" +
         std::string(idRozrachunku) + " and z.id_rozrachunku=r.id_rozrachunku";
}

RamaRozrachunkow::RamaRozrachunkow(const OpisListy& opis, std::uint8_t podglad)
    : RamaRaportu(opis.raport, podglad, 0), opis_(opis), widok_(opis.kontrahenci ? "KONTRAHENT" : "FIRMA") {
  Raport.bind("DATAWYDRUKU", DATAWYDRUKU);
  Raport.bind("WALUTA", WALUTA);
  Raport.bind("UWAGI", UWAGI);
  // The layout's field reads this object's text, not the global one, so the statements menu can
  // print its own period while GLO.ZAKRESOPIS stays as it was.
  Raport.bind("GLO:ZAKRESOPIS", CZAKRESOPIS);
}

bool RamaRozrachunkow::ZZestawien() const { return utf8::Clip(PRL.KONTEKST.str()) == salda::kKontekstZestawien; }

void RamaRozrachunkow::PoczatekRaportu() {
  dzis = TODAY();
  DATAWYDRUKU = dzis;
  if (ZZestawien()) {
    warunek = WarunekZestawien(GLO.ID_FIRMY);
    porzadek = std::string(kPorzadekDomyslny);
    // The statements menu selects by no date: the header says so instead of the session's period.
    CZAKRESOPIS = std::string(kPelnyZakres);
  } else {
    std::string blad;
    warunek = salda::FiltrListy(PRL.FILTR.str(), PRL.FILTRSQL.str(), GLO.ID_FIRMY, GLO.ID_UZYTKOWNIKA,
                                opis_.odstepZaznaczonych, blad);
    if (!blad.empty()) PrzerwijBledem("Błąd odczytu danych wydruku:|" + blad);
    // Clears any earlier error, so that ERRORCODE below speaks only of PRZYGOTUJFILTR.
    ClearError();
    porzadek = sulrun::PRZYGOTUJFILTR(PRL.ORDER.str(), "ROZ:", "", "A.", "");
    if (ERRORCODE() != 0) PrzerwijBledem("Błąd odczytu danych wydruku:|" + TekstOstatniegoBledu());
    if (Pusty(porzadek)) porzadek = std::string(kPorzadekDomyslny);
    CZAKRESOPIS = GLO.ZAKRESOPIS.clip();
  }
  waluta = WalutaZWarunku(warunek, salda::WalutaBazowa());
  WALUTA = waluta.symbol;
  kwoty_ = KolumnyKwotListy(waluta.obca);
  UWAGI = Pusty(FILTRYDOSTEPU.ROZRACHUNKI.str())
              ? std::string()
              : "UWAGA: Raport bazuje jedynie na rozrachunkach, dostępnych dla obecnie zalogowanego użytkownika.";
}

void RamaRozrachunkow::OtworzPliki() {
  Access<FIRMA>().Open();
  Access<KONTRAHENT>().Open();
  Access<ROZRACHUNEK>().Open();
}

void RamaRozrachunkow::ZamknijPliki() {
  sulrun::CLOSESQL();
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX1).Close();
  Access<ROZRACHUNEK>().Close();
  Access<KONTRAHENT>().Close();
  Access<FIRMA>().Close();
}

void RamaRozrachunkow::PrzygotujDane() { liczba_ = LiczbaPozycji(); }

bool RamaRozrachunkow::UstawWidok() {
  if (opis_.kontrahenci) {
    widok_.SetOrder(KONTRAHENT_IDFIRMY_NAZWA);
    widok_.SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  } else {
    widok_.SetFilter("FIR:ID_FIRMY = GLO:ID_FIRMY");
  }
  return true;
}

bool RamaRozrachunkow::OtworzWidok() { return widok_.Open() == 0 && widok_.Set() == 0; }

// The driver view is read once: its record opens the report, the rows come from the statements.
int RamaRozrachunkow::CzytajWidok() {
  // The end code on the second call makes PrzetworzRekord print the listing only once. The flag is
  // set before Next, so a failed read is not repeated, and it is never reset: one object serves
  // one run.
  if (przeczytany_) return kErrRecordNotAvailable;
  przeczytany_ = true;
  return widok_.Next();
}

void RamaRozrachunkow::ZamknijWidok() {
  if (widok_.IsOpen()) widok_.Close();
}

void RamaRozrachunkow::UsunTla() {
  for (std::string_view etykieta : opis_.tla) Raport.control(etykieta).setFill(report::kNoColor);
}

void RamaRozrachunkow::UkladRaportu() {
  Drukuj(salda::kPasmoNaglowka);
  Drukuj(salda::kPasmoFirmy);
  // The band follows pasmo, not obca: a condition that names the base currency still prints its
  // symbol.
  if (waluta.pasmo) Drukuj(salda::kPasmoWaluty);
  DrukujNaglowekKolumn();
}

void RamaRozrachunkow::PrzetworzRekord() {
  DrukujListe();
  sulrun::CLOSESQL();
}

void RamaRozrachunkow::KoniecDanych() {
  // Cleared before the test, so an address left in the global by an earlier run cannot stay when
  // no recipient is chosen.
  GLO.EMAILADRESS = "";
  // The contractor of the marked settlements is the recipient only of a listing made from the
  // settlements list: the statements menu's covers every payer, whatever is marked.
  if (opis_.adresat && !ZZestawien()) GLO.EMAILADRESS = salda::AdresatZaznaczonych();
  GLO.SUBJECT = std::string(opis_.temat);
}

void RamaRozrachunkow::WykonajZapytanie(const std::string& sql) {
  sulrun::EXECSQL(sql);
  SprawdzBlad();
}

std::int32_t RamaRozrachunkow::Liczba(const std::string& sql) {
  const std::string tekst = sulrun::FUNCSQL(sql);
  // Checked before the conversion, because Dzien turns an empty or unreadable text into 0 and a
  // failed count would pass for a real one.
  SprawdzBlad();
  return Dzien(tekst);
}

std::int32_t RamaRozrachunkow::Dzien(std::string_view tekst) {
  const auto d = Decimal::Parse(utf8::Clip(tekst));
  return d ? static_cast<std::int32_t>(d->toInt()) : 0;
}

Decimal RamaRozrachunkow::Kwota(std::string_view tekst, std::string_view czego) {
  std::string blad;
  const Decimal kwota = salda::KwotaWyniku(tekst, "rozrachunku „" + std::string(czego) + "”", blad);
  if (!blad.empty()) PrzerwijBledem(blad);
  return kwota;
}

std::string RamaRozrachunkow::Telefon(const std::string& idKontrahenta) {
  auto& vax1 = ResultFileOf(ResultFileId::VAX1);
  if (vax1.SetSql("select top 1 isnull(tel,'')+' '+isnull(tel_kom,'') from kontakt where id_kontrahenta=" +
                  idKontrahenta) != 0)
    SprawdzBlad();
  std::string telefon;
  // When both numbers are missing the statement gives a single blank, which trimming makes an
  // empty text, so no "tel." label appears.
  if (vax1.Next() == 0) telefon = std::string(sulrun::Trimmed(vax1.record().P1.str()));
  return telefon.empty() ? std::string() : " tel. " + telefon;
}

void RamaRozrachunkow::DwieLinie(const std::string& tekst, std::int32_t szerokosc, std::string& pierwsza,
                                 std::string& druga) {
  std::string wycinek;
  const std::int32_t dalej = salda::ZawinTekst(tekst, szerokosc, 0, wycinek);
  pierwsza = std::string(sulrun::Trimmed(wycinek));
  // ZawinTekst returns the position where the first slice ended, or 0 when nothing is left. The
  // rest starts one character further: after a cut at 10, Sub takes over from character 11.
  druga = dalej == 0 ? std::string() : std::string(sulrun::Trimmed(utf8::Sub(tekst, dalej + 1)));
}

}  // namespace kv::rozrachunki
