/*
 * Carries one balance-of-settlements report from its parameters to its printed pages.
 * PoczatekRaportu works out the period, the filter from the period and the conditions from the
 * filter, and the payer count and the header rest on that state. The members print their rows
 * through the helpers here, which share licznikWierszy: only lines that pass LiczWierszeSalda
 * count towards the page length. Bands print the bound fields as they stand, so a field must be
 * set before its band.
 */
#include "receivables/rama_salda.h"

#include "frame/execrap.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/kwoty.h"

namespace kv::salda {

namespace {

using namespace kelda;

std::string Data(DayNumber dzien) { return FORMAT(Value(static_cast<long long>(dzien)), "@d17"); }

std::int32_t LiczbaWyniku(const std::string& tekst) {
  const auto d = Decimal::Parse(utf8::Clip(tekst));
  return d ? static_cast<std::int32_t>(d->toInt()) : 0;
}

bool Pusty(std::string_view s) { return utf8::Clip(s).find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string WariantWWalucieBazowej(std::string_view walutaBazowa) {
  return "wydruk w walucie bazowej - " + std::string(walutaBazowa);
}

RamaSalda::RamaSalda(const OpisCzlonkaSalda& opis, std::uint8_t podglad)
    : RamaRaportu(opis.raport, podglad, 0), czlonek_(opis) {
  Raport.bind("DATAWYDRUKU", DATAWYDRUKU);
  Raport.bind("NFIRMY", NFIRMY);
  Raport.bind("CZAKRESOPIS", CZAKRESOPIS);
  Raport.bind("WALUTA", WALUTA);
  Raport.bind("STRINGPARAMETRVALUE", STRINGPARAMETRVALUE);
  Raport.bind("UWAGI", UWAGI);
  Raport.bind("STOPKA", STOPKA);
  Raport.bind("CNAZWAKONTRAHENTA1", CNAZWAKONTRAHENTA1);
  Raport.bind("CNAZWAKONTRAHENTA2", CNAZWAKONTRAHENTA2);
}

bool RamaSalda::ZZestawien() const { return utf8::Clip(PRL.KONTEKST.str()) == kKontekstZestawien; }

void RamaSalda::PoczatekRaportu() {
  PAR = CzytajParametrySalda();
  dzis = TODAY();
  DATAWYDRUKU = dzis;
  okres = UstalOkresSalda(PAR, OkresSesjiZGlobali(), dzis);
  if (const std::string blad = SprawdzOkresSalda(okres); !blad.empty()) PrzerwijBledem(blad);
  CZAKRESOPIS = OpisOkresu(okres);
  walutaBazowa = WalutaBazowa();
  std::string blad;
  filtr = ZbudujFiltrSalda(PRL.KONTEKST.str(), PRL.FILTR.str(), PRL.FILTRSQL.str(), okres, GLO.ID_FIRMY,
                           GLO.ID_UZYTKOWNIKA, blad);
  if (!blad.empty()) PrzerwijBledem("Błąd odczytu danych wydruku:|" + blad);
  // The conditions are read back from the finished filter text, so this has to follow
  // ZbudujFiltrSalda.
  warunki = WarunkiZFiltru(filtr.F, okres.pelnyZakres(), dzis);
}

void RamaSalda::OtworzPliki() { Access<KONTRAHENT>().Open(); }

void RamaSalda::ZamknijPliki() {
  sulrun::CLOSESQL();
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX1).Close();
  Access<KONTRAHENT>().Close();
}

void RamaSalda::PrzygotujDane() { liczbaPlatnikow = LiczbaPlatnikow(); }

std::int32_t RamaSalda::LiczbaPlatnikow() {
  std::int32_t n = 0;
  for (Platnik p : {Platnik::Kontrahent, Platnik::Pracownik, Platnik::Urzad}) {
    n += LiczbaWyniku(sulrun::FUNCSQL(ZapytanieLiczbyPlatnikow(p, filtr.F)));
    // Checked after each statement, because LiczbaWyniku turns an unreadable result into 0 and a
    // failed count would only make the total too small.
    SprawdzBlad();
  }
  return n;
}

bool RamaSalda::UstawWidok() {
  widok_.SetOrder(KONTRAHENT_IDFIRMY_NAZWA);
  widok_.SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  return true;
}

bool RamaSalda::OtworzWidok() {
  if (widok_.Open() != 0 || widok_.Set() != 0) return false;
  // Sent only once the view is open and set; ZamknijWidok switches it off again before closing.
  widok_.Send("QUICKSCAN=on");
  return true;
}

// The driver view is read once: its first record opens the report, the rows come from the
// statements.
int RamaSalda::CzytajWidok() {
  // The end code on the second call keeps DrukujSalda to a single run. The flag is set before
  // Next, so a failed read is not repeated.
  if (przeczytany_) return kErrRecordNotAvailable;
  przeczytany_ = true;
  return widok_.Next();
}

void RamaSalda::ZamknijWidok() {
  if (!widok_.IsOpen()) return;
  widok_.Send("QUICKSCAN=off");
  widok_.Close();
}

void RamaSalda::UsunTla() {
  for (auto etykieta : {"RAMKANAGLOWKA", "RAMKASUMY", "RAMKASEKCJI"}) Raport.control(etykieta).setFill(report::kNoColor);
}

void RamaSalda::PrzygotujWarunkiSalda() {
  UstawStrone();
  if (PAR.DRUKUJWSZ == 1)
    for (const std::string& k : KwotyBezZer()) Raport.control(k).setPicture(kObrazekKwotyBezZera);
  STOPKA = FooterTextOn(GLO.WERSJABAZY.get(), dzis);
  std::string firma = sulrun::FUNCSQL(
      "select case when isnull(nazwa_pelna,'')='' then nazwa else nazwa_pelna end from firma where id_firmy=" +
      RealToText(GLO.ID_FIRMY));
  // Keeps the name on one line: each line-break character becomes a blank, so "A\r\nB" ends up
  // with two blanks between the letters.
  firma = sulrun::REPLACEPROC2(sulrun::REPLACEPROC2(firma, "\n", " "), "\r", " ");
  NFIRMY = std::string(utf8::Clip(firma));
  UWAGI = Pusty(FILTRYDOSTEPU.ROZRACHUNKI.str())
              ? std::string()
              : "UWAGA: Raport bazuje jedynie na rozrachunkach, dostępnych dla obecnie zalogowanego użytkownika.";
  Drukuj(kPasmoNaglowka);

  UstawNaglowkiDat();
  // The period's texts from F's date conditions.
  std::string zakresDat;
  // With a full range the first date condition replaces the header's period. With a bounded period
  // the second date condition is used instead, held for a parameter line; a single one leaves both
  // texts as they were.
  if (okres.pelnyZakres() && warunki.maDate())
    CZAKRESOPIS = Data(warunki.daty[0].od) + " - " + Data(warunki.daty[0].doDnia);
  else if (!okres.pelnyZakres() && warunki.daty.size() >= 2)
    zakresDat = Data(warunki.daty[1].od) + " - " + Data(warunki.daty[1].doDnia);

  Drukuj(kPasmoFirmy);
  if (!zakresDat.empty() && filtr.licznikOstrzezen == 0) {
    DrukujParametr("Zakres dat:", zakresDat);
    // Raising the counter from 0 to 1 also makes the "Filtry:" warning below appear, except in a
    // run from the statements menu.
    filtr.licznikOstrzezen = 1;
  }
  if (const auto magazyn = MagazynZFiltru(filtr.F)) {
    const std::string nazwa = sulrun::FUNCSQL("select a.nazwa from magazyn a where a.ID_MAGAZYNU=" + *magazyn);
    DrukujParametr("Magazyn:", utf8::Clip(nazwa));
  }
  if (!ZZestawien() && filtr.licznikOstrzezen > 0)
    DrukujParametr("Filtry:", "Uwaga! Ustawiono filtry danych w programie.");
  if (PAR.CZY_POZYCJE == 1) DrukujParametr("Filtry:", "Pominięto kontrahentów z saldem rozliczeń równym zero");
  DrukujWariant();
  if (KolumnyWNaglowku()) Drukuj(kPasmoKolumn);
}

void RamaSalda::DrukujWariant() { DrukujParametr("Wariant:", WariantWWalucieBazowej(walutaBazowa)); }

// One caption control and one bound field serve all the parameter lines, so both are set again
// before each band is printed.
void RamaSalda::DrukujParametr(std::string_view napis, std::string_view wartosc) {
  Raport.control("NAPISPARAMETRU").setText(napis);
  STRINGPARAMETRVALUE = std::string(wartosc);
  Drukuj(kPasmoParametru);
}

void RamaSalda::UstawNapisPlatnika(std::string_view napis) {
  Raport.control("NAPISPLATNIKA").setText(napis);
  Raport.control("NAPISSEKCJI").setText(napis);
}

void RamaSalda::NowaStrona() { Drukuj(kPasmoKolumn); }

void RamaSalda::LiczWierszeSalda() {
  // The counter wraps to 0 at the page's last line: with 36 lines, 35 becomes 0, and a counter
  // that starts at 6 gets there after 30 lines. wierszyNaStrone must not be 0.
  licznikWierszy = (licznikWierszy + 1) % czlonek_.wierszyNaStrone;
  if (licznikWierszy != 0 || !czlonek_.konczyStrony) return;
  // The closing rule belongs to the page being ended, so it is printed before endPage; NowaStrona
  // then opens the next one.
  Drukuj(czlonek_.pasmoZamkniecia);
  Raport.endPage();
  NowaStrona();
}

// Each slice passes LiczWierszeSalda, so a long name can run over a page end, with the column
// headers printed between its slices.
void RamaSalda::DrukujNazwe(std::string_view nazwa, std::int32_t pasmoPierwsze, std::int32_t pasmoDalsze) {
  const std::int32_t w = czlonek_.szerokoscNazwy;
  std::string wycinek;
  std::int32_t start = ZawinTekst(nazwa, w, 0, wycinek);
  CNAZWAKONTRAHENTA1 = std::string(sulrun::Trimmed(wycinek));
  Drukuj(pasmoPierwsze);
  LiczWierszeSalda();
  if (utf8::Length(nazwa) <= static_cast<std::size_t>(w)) return;
  // start is both the place where the last slice ended and the end mark: ZawinTekst gives 0 once
  // the name is used up.
  while (start != 0) {
    start = ZawinTekst(nazwa, w, start, wycinek);
    CNAZWAKONTRAHENTA2 = std::string(sulrun::Trimmed(wycinek));
    Drukuj(pasmoDalsze);
    LiczWierszeSalda();
  }
}

void RamaSalda::WykonajZapytanie(const std::string& sql) {
  sulrun::EXECSQL(sql);
  SprawdzBlad();
}

Decimal RamaSalda::Kwota(std::string_view tekst, std::string_view platnik) {
  const auto kwota = KwotaZTekstu(tekst, 17, 2);
  // kwota is empty here, so the dereference below relies on PrzerwijBledem not returning.
  if (!kwota)
    PrzerwijBledem("Błąd odczytu danych wydruku:|Kwota „" + std::string(utf8::Clip(tekst)) + "” płatnika „" +
                   std::string(platnik) + "” nie jest kwotą.");
  return *kwota;
}

RamaSalda::KwotyWiersza RamaSalda::KwotyZWiersza(const ResultRecord& r, std::string_view platnik) {
  // A braced list is evaluated from left to right, so the first unreadable column from P4 on is
  // the one that ends the run. The closing balances start empty because they need all six amounts.
  KwotyWiersza k{Kwota(r.P4.str(), platnik), Kwota(r.P5.str(), platnik), Kwota(r.P6.str(), platnik),
                 Kwota(r.P7.str(), platnik), Kwota(r.P8.str(), platnik), Kwota(r.P9.str(), platnik), {}};
  k.koncowe = LiczSaldaKoncowe(k.P4, k.P5, k.P6, k.P7, k.P8, k.P9);
  return k;
}

void RamaSalda::PrzetworzRekord() {
  DrukujSalda();
  // Closed only after DrukujSalda has read its rows, as the one call prints the whole report.
  sulrun::CLOSESQL();
}

void RamaSalda::KoniecDanych() { AdresatIWiadomosc(); }

}  // namespace kv::salda
