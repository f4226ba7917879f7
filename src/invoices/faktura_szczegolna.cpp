/*
 * Supplies the shared steps of a trade document printout: opening tables, narrowing the view to
 * one document, adapting the page layout, loading related records and printing the bands around
 * the positions. Data travels through shared record buffers: the view fills DOKHRAP,
 * CzytajDokument uses it to load KON, and RachunekBankowy then needs both. The additional fields
 * loaded by PasmaNaglowka are reused after the positions, so that method has to run first.
 * Statements return their rows through the one VAX result file, so a reader finishes with it
 * before the next query starts.
 */
#include "invoices/faktura_szczegolna.h"

#include <algorithm>
#include <utility>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "sales/kontekst_faktury.h"
#include "sales/opcje_faktury.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

// Returns a clause with a leading space, ready to append to a query that uses the alias a. The
// clauses end in id_poz_dok_mag, so two positions with the same name or index keep a fixed order
// between them. Trailing spaces of the variant's text are clipped before the exact comparison.
std::string KlauzulaSortowania(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie) {
  const std::string_view s = utf8::Clip(sortowanie);
  if (s == "wg nazwy" || (grupowanie && s == "wg porządku dodawania"))
    return nazwyKontrahenta ? std::string(" order by ") + faktura::kNazwaKontrahenta + ",id_poz_dok_mag"
                            : std::string(" order by a.nazwa,id_poz_dok_mag");
  if (s == "wg indeksu katalogowego")
    return nazwyKontrahenta ? std::string(" order by ") + faktura::kIndeksKontrahenta + ",id_poz_dok_mag"
                            : std::string(" order by a.indeks_katalogowy,id_poz_dok_mag");
  if (s == "wg indeksu handlowego") return " order by a.indeks_handlowy,id_poz_dok_mag";
  return " order by id_poz_dok_mag";
}

// Both arguments are day numbers, so plain subtraction gives the days. With termin 14 above od the
// text says 14 dni; with termin 3 below od the count is held at 0, while the date printed stays
// the real, past one.
std::string TerminPlatnosciOdDaty(std::int32_t termin, std::int32_t od) {
  const std::int32_t dni = std::max(0, termin - od);
  return "Termin: " + std::to_string(dni) + (dni == 1 ? " dzień upływa " : " dni upływa ") + faktura::Data(termin);
}

WydrukFakturySzczegolnej::WydrukFakturySzczegolnej(const OpisRaportu& opis, std::uint8_t podglad, double id,
                                                 UkladFakturySzczegolnej uklad)
    : WydrukFaktury(opis, podglad, id), id_dok_handl(id), uklad_(std::move(uklad)) {
  Raport.bind("BAN:NAZWA", BAN.NAZWA);
  Raport.bind("RACHKON:NUMER_RACHUNKU", NUMER_RACHUNKU);
  Raport.bind("WYDANOG", WYDANOG);
}

// ZamknijPliki closes this same list, so a table added here has to be added there too.
void WydrukFakturySzczegolnej::OtworzPliki() {
  for (auto* f : {&Access<ADRESY_FIRMY>(), &Access<BANKI>(), &Access<FIRMA>(), &Access<KONTRAHENT>(),
                  &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>(), &Access<PRACOWNIK>(), &Access<RACHUNEK_KONTRAHENTA>(),
                  &Access<TYP_DOKUMENTU_HANDLOWEGO>(), &Access<DOKUMENT_HANDLOWY>()})
    f->Open();
}

void WydrukFakturySzczegolnej::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  for (auto* f : {&Access<ADRESY_FIRMY>(), &Access<BANKI>(), &Access<FIRMA>(), &Access<KONTRAHENT>(),
                  &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>(), &Access<PRACOWNIK>(), &Access<RACHUNEK_KONTRAHENTA>(),
                  &Access<TYP_DOKUMENTU_HANDLOWEGO>(), &Access<DOKUMENT_HANDLOWY>()})
    f->Close();
}

void WydrukFakturySzczegolnej::PowiazZmienne() { BIND("id_dok_handl", &id_dok_handl); }

// The filter refers to the variable by its text name, which must match the name given to BIND in
// PowiazZmienne; renaming one alone breaks the selection of the document.
bool WydrukFakturySzczegolnej::UstawWidok() {
  widok_.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl");
  return true;
}

void WydrukFakturySzczegolnej::UsunTla() {
  for (const auto& k : uklad_.polaZTlem) Raport.control(k).setFill(report::kNoColor);
}

void WydrukFakturySzczegolnej::UstawUkladFaktury() {
  report::CurrentPrinter().fontOption = 3;  // device fonts substituted
  auto stopka = Raport.band(uklad_.stopka);
  const bool szybki = GLO.DRUKUJTEKSTOWO == 1;

  // Fast mode: the detail area and the page footer move up by twice the area's top.
  if (szybki) {
    // The top is read once, before setTop(0) changes it. With top 500, height 10000 and the footer
    // at 10500, the height becomes 9000 and the footer moves to 9500.
    const int gora = Raport.top();
    Raport.setHeight(Raport.height() - 2 * gora);
    stopka.setY(stopka.y() - 2 * gora);
    Raport.setTop(0);
  }

  // The top margin in millimetres: the variant's, else the present top; the area keeps its end.
  Raport.setUnits(report::Units::Millimetres);
  // The value is in millimetres, hence the unit switch just before. Without a margin in the
  // variant the present top is used, which is 0 after the fast-mode step above.
  std::int32_t gora = 0;
  if (!MarginesGornyWariantu(gora)) gora = Raport.top();
  Raport.setTop(gora);
  Raport.setHeight(Raport.height() - gora);
  // Thousandths come back before the footer is resized below, because wysokoscStopki and the
  // control positions are expressed in them.
  Raport.setUnits(report::Units::Thousandths);

  UstawLogoFirmy();

  // The page footer on a tractor feed, or in a fast print without graphics: the document number
  // alone, at the top of a footer one line high.
  if (report::CurrentPrinter().paperBin == 8 || (szybki && SZYBKIZGRAFIKA == 0)) {
    for (const auto& k : uklad_.stopkaUkrywana) Raport.control(k).hide();
    stopka.setHeight(uklad_.wysokoscStopki);
    for (const auto& k : uklad_.stopkaUkrywana) Raport.control(k).setY(0);
    Raport.control(uklad_.numerWStopce).setY(0);
  }

  KOL.clear();
  // The printout's own hook runs last, so it starts from the finished margins and footer and an
  // empty KOL, and may override them.
  UkladWlasny();
}

// The flag makes later calls do nothing, so przesunSymbol counts only on the first call in fast
// mode. The settings are changed on a copy, which keeps the symbol entry in uklad_ intact.
void WydrukFakturySzczegolnej::UkladSzybki(bool przesunSymbol) {
  if (GLO.DRUKUJTEKSTOWO != 1 || szybkiGotowy_) return;
  szybkiGotowy_ = true;
  UstawieniaTrybuSzybkiego u = uklad_.trybSzybki;
  if (!przesunSymbol) u.symbol.clear();
  UkladTrybuSzybkiego(Raport, u);
}

// Both failure cases are handled before the id is passed to the frame. An id that already names
// the trade document (Podany) is returned without touching the frame's own.
double WydrukFakturySzczegolnej::UstalIdDokumentuHandlowego(double id) {
  const DokumentFaktury d = DokumentFakturySzczegolnejZKontekstu(PRL.KONTEKST.str(), id, uklad_.zNolock);
  using Z = DokumentFaktury::Zrodlo;
  if (d.zrodlo == Z::BladZapytania) SprawdzBlad();
  if (d.zrodlo == Z::BrakDlaWydania)
    Ostrzezenie("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
  if (d.zrodlo != Z::Podany) UstawIdDokumentu(d.id);
  return d.id;
}

// The issue date comes from DOKHRAP, so the view's record must be loaded first. When the procedure
// returns no row or an empty first column, numer keeps the value it came in with.
void WydrukFakturySzczegolnej::PrzedWydrukiem(double id, CString<31>& numer) {
  sulrun::EXECSQL("Call KT_Faktura_Pre (" + Id(id) + "," + Id(GLO.ID_FIRMY) + "," + Id(GLO.ID_MAGAZYNU) + "," +
                  std::to_string(DOKHRAP.DATA_WYSTAWIENIA) + "," + Id(GLO.ID_UZYTKOWNIKA) + ")");
  if (ERRORCODE() != 0) PrzerwijBledem(FILEERROR().empty() ? ERROR() : FILEERROR());
  auto& vax = ResultFileOf(ResultFileId::VAX);
  if (vax.Next() == 0 && !Kolumna(vax, 1).empty()) numer = Kolumna(vax, 1);
  vax.Release();
}

// The clipped title is kept in tytul_ because KoniecDanych uses it as the mail subject. A title
// ending in 12/2024 gives a PDF name ending in 12_2024, since a slash would be taken as a path
// separator.
void WydrukFakturySzczegolnej::TytulWydruku(const std::string& tytul) {
  tytul_ = std::string(utf8::Clip(tytul));
  Raport.setTitle(tytul_);
  UstawNazwePdf(sulrun::REPLACEPROC2(tytul_, "/", "_"));
}

void WydrukFakturySzczegolnej::MiejsceWystawieniaZKonfiguracji() {
  if (sulrun::POBIERZPARAMKONF("s", "MiejscWystMag") == "Tak") {
    // The place overwrites the one loaded with the view's record, so this must run after the
    // record is read and before a band showing it prints.
    DOKHRAP.MIEJSCE =
        sulrun::FUNCSQL("select miejsce_wystawienia from magazyn where id_magazynu=" + Id(DOKHRAP.ID_MAGAZYNU));
    SprawdzBlad();
  } else {
    DOKHRAP.MIEJSCE = sulrun::POBIERZPARAMKONF("s", "MiejWystFak/Rach");
  }
}

// Each key is put into its buffer before the fetch. A failed fetch of the document or contractor
// clears the buffer, so values of an earlier record cannot reach the page; a missing type only
// leaves the signature empty.
void WydrukFakturySzczegolnej::CzytajDokument() {
  TYPDH.ID_TYPU = DOKHRAP.ID_TYPU;
  sygnatura_ = Access<TYP_DOKUMENTU_HANDLOWEGO>().Fetch(PK_TYP_DOKUMENTU_HANDLOWEGO) == 0 ? TYPDH.SYGNATURA.clip()
                                                                                         : std::string();
  DOKH.ID_DOKUMENTU_HANDLOWEGO = DOKHRAP.ID_DOKUMENTU_HANDLOWEGO;
  if (Access<DOKUMENT_HANDLOWY>().Fetch(PK_DOKUMENT_HANDLOWY) != 0) Access<DOKUMENT_HANDLOWY>().Clear();
  KON.ID_KONTRAHENTA = DOKHRAP.ID_KONTRAHENTA;
  if (Access<KONTRAHENT>().Fetch(PK_KONTRAHENT) != 0) Access<KONTRAHENT>().Clear();
}

void WydrukFakturySzczegolnej::RachunekBankowy(bool ostrzezenieBanku) {
  // An account id of 0 or less on the document means none was chosen. The fallback reads KON, so
  // CzytajDokument has to come first.
  const double konto = DOKHRAP.ID_RACHUNKU_KONTRAHENTA > 0 ? DOKHRAP.ID_RACHUNKU_KONTRAHENTA : KON.ID_RACHUNKU;
  Access<BANKI>().Clear();
  Access<RACHUNEK_KONTRAHENTA>().Clear();
  RACHKON.ID_RACHUNKU = konto;
  // With no account at all the fetch is skipped and the cleared record stays, so its bank id is
  // empty too and no bank is looked up.
  if (konto > 0 && Access<RACHUNEK_KONTRAHENTA>().Fetch(PK_RACHUNEK_KONTRAHENTA) != 0)
    Access<RACHUNEK_KONTRAHENTA>().Clear();
  BAN.ID_BANKU = RACHKON.ID_BANKU;
  // A bank that fails to load does not stop the method: the account number below is still built,
  // only without bank details.
  if (RACHKON.ID_BANKU > 0 && Access<BANKI>().Fetch(PK_BANKI) != 0) {
    if (ostrzezenieBanku) sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? ERROR() : FILEERROR());
    Access<BANKI>().Clear();
  } else if (RACHKON.ID_BANKU <= 0) {
    Access<BANKI>().Clear();
  }
  NUMER_RACHUNKU.clear();
  if (RACHKON.NUMER_RACHUNKU.empty()) return;
  // A currency document with an account in EUR gets "EUR " before the number; without a symbol on
  // the account, or for another document, the prefix is empty.
  const std::string waluta = DOKHRAP.DOK_WAL == 1 && !RACHKON.SYM_WALUTY.empty() ? RACHKON.SYM_WALUTY.clip() + " " : "";
  NUMER_RACHUNKU = waluta + PodajRachunekBankowy(RACHKON.NUMER_RACHUNKU.clip(), RACHKON.LK.clip(), 0, 1);
}

void WydrukFakturySzczegolnej::PasmaNaglowka(const OpcjeFaktury& o, double id) {
  // Loads the values even when they print after the positions, because PolaDodatkowePoPozycjach
  // takes them from polaDodatkowe_.
  sulrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id, polaDodatkowe_);
  if (o.PrzedPoPozycjach == 0 && sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_,
                                                              Raport.band("POLADODATKOWE"), o.PolaDodatkowe.str()) == 0)
    Drukuj("POLADODATKOWE", 100, 1);

  DanePracownika(o.DrukujPracownika);

  if (o.DrukujDM == 1) {
    Drukuj("NAGLOWEKDOKMAG", 100, 1);
    const std::string nolock = uklad_.zNolock ? " with (nolock)" : "";
    const std::string zapytanie = "select d.NUMER, d.DATA, m.NAZWA from DOKUMENT_MAGAZYNOWY d" + nolock + ", MAGAZYN m" +
                                  nolock + " where d.ID_DOKUMENTU_HANDLOWEGO=" + Id(id) + " and d.ID_MAGAZYNU=m.ID_MAGAZYNU";
    // Becomes false only when the section's query fails in the nolock variant, and then the loop
    // below must not read VAX.
    bool wiersze = true;
    if (uklad_.zNolock) {
      wiersze = ZapytanieSekcji(zapytanie);
    } else {
      sulrun::EXECSQL(zapytanie);
      SprawdzBlad();
    }
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (wiersze && vax.Next() == 0) {
      // The column numbers follow the select list: number, date, warehouse name. The bound WYDANOG
      // has to be refilled before each DOKMAG band prints.
      WYDANOG = Kolumna(vax, 1) + " z dnia " + faktura::Data(faktura::Dzien(vax, 2)) + ", " + Kolumna(vax, 3);
      Drukuj("DOKMAG", 100, 0);
    }
    vax.Release();
  }

  NaglowkiKolumn(o.DrukujPKW_SWW, o.DrukujIKat, uklad_.napisSymbolu);
  Drukuj("NAGLOWEKPOZYCJI", 100, 1, 1);
}

void WydrukFakturySzczegolnej::PolaDodatkowePoPozycjach(const OpcjeFaktury& o) {
  // PasmaNaglowka tests the same option for 0, so the band prints in one of the two places, never
  // both.
  if (o.PrzedPoPozycjach == 1 && sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_,
                                                              Raport.band("POLADODATKOWE"), o.PolaDodatkowe.str()) == 0)
    Drukuj("POLADODATKOWE", 100, 1);
}

void WydrukFakturySzczegolnej::KodyEgzemplarzoweFaktury(const OpcjeFaktury& o) {
  if (o.DrukujKodyEgz == 1)
    KodyEgzemplarzowe(o.DrukujIKat, "Specyfikacja sprzedanych egzemplarzy", 12988, /*dalejPoBledzie*/ true);
}

void WydrukFakturySzczegolnej::SpecyfikacjaIlosciFaktury(double id) {
  // Each position is divided and rounded to 4 places before summing: quantity 10 with factor 3
  // counts as 3.3333, so three such positions give 9.9999 rather than 10.
  SpecyfikacjaIlosciowa("select p.jednostka,sum(round(p.ilosc/case when p.przelicznik=0 then 1 else p.przelicznik "
                        "end,4)) from pozycja_dokumentu_magazynowego p                  where p.id_dok_handlowego= " +
                        Id(id) + " group by p.jednostka ");
}

// As pozostalo must itself be above 0, the product test lets through only rows with a positive
// rodzaj_plat. Callers read the columns by position, so their order matters.
std::string ZapytanieNaleznosciKontrahenta(double idKontrahenta, double id) {
  return "select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_plat from dokument_handlowy where "
         "id_platnika = " +
         Id(idKontrahenta) +
         " and   typ_platnika = 'k' and   pozostalo > 0 and   pozostalo * rodzaj_plat > 0 and   "
         "id_dokumentu_handlowego <> " +
         Id(id) + " order by termin_plat";
}

// Relies on DOKHRAP still holding the printed document and on TytulWydruku having been called;
// otherwise the subject stays empty.
void WydrukFakturySzczegolnej::KoniecDanych() {
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKHRAP.ID_KONTRAHENTA, DOKHRAP.ID_PLATNIKA);
  GLO.SUBJECT = tytul_;
}

}  // namespace kv
