// The report class of the VAT register family (RejestrVAT, rejestr_vat.h): the start of a run, the
// driving record, the company and the header, the rate list and its widths, the document lines and
// the end of data. The layout's changes are in rejestr_vat_uklad.cpp.
#include <algorithm>

#include "frame/execrap.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "registers/rejestr_vat.h"
#include "frame/kontrahent2_brw.h"
#include "shared/kwoty.h"
#include "shared/run_data.h"

namespace kv::rejestry {

using namespace kelda;

namespace {

// The database's text of the error the last statement met.
std::string TekstBleduBazy() {
  // The error state is read at the moment of the call, so take this text before running another
  // statement. A driver error has its wording in FILEERROR, other codes have it in ERROR.
  return std::string(utf8::Clip(ERRORCODE() == kErrDriver ? FILEERROR() : ERROR()));
}

// The name a lookup gave, clipped.
std::string Nazwa(std::string_view t) { return std::string(utf8::Clip(t)); }

}  // namespace

// Binds the names used by the layout to the fields of this object, once for the whole run. Later
// code changes the report by assigning to these same fields, so a field that is renamed or moved
// to another object needs its binding changed here.
RejestrVAT::RejestrVAT(const OpisRejestru& opis, std::uint8_t podglad)
    : RaportFirmy(opis.raport, podglad, 0), opisRej_(opis) {
  auto& r = Raport;
  r.bind("DATAWYDRUKU", DATAWYDRUKU);
  r.bind("OPISPROMPT", OPISPROMPT);
  r.bind("OPISWARTOSC", OPISWARTOSC);
  r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
  r.bind("LP", LP);
  r.bind("NR_DOWODUCD", NR_DOWODUCD);
  r.bind("RAP:NUMERDOWODU", RAP.NUMERDOWODU);
  r.bind("RAP:DATADOWODU", RAP.DATADOWODU);
  r.bind("RAP:DATAWPLYWU", RAP.DATAWPLYWU);
  r.bind("RAP:DATAROZLICZENIA", RAP.DATAROZLICZENIA);
  r.bind("RAP:DATASTR", RAP.DATASTR);
  r.bind("RAP:NUMERDOKPRZYJECIA", RAP.NUMERDOKPRZYJECIA);
  r.bind("RAP:NAZWAKON", RAP.NAZWAKON);
  r.bind("RAP:NAZWAKONCD", RAP.NAZWAKONCD);
  r.bind("RAP:ADRESKONTRAHENTA", RAP.ADRESKONTRAHENTA);
  r.bind("RAP:ADRESKONTRAHENTACD", RAP.ADRESKONTRAHENTACD);
  r.bind("RAP:NIP", RAP.NIP);
  r.bind("RAP:WARTOSCBRUTTO", RAP.WARTOSCBRUTTO);
  r.bind("RAP:WARTOSCVAT", RAP.WARTOSCVAT);
  r.bind("RAP:WARTOSCNETTO", RAP.WARTOSCNETTO);
  r.bind("RAP:KOSZTNETTO", RAP.KOSZTNETTO);
  r.bind("RAP:MARZA", RAP.MARZA);
  r.bind("RAP:MP", RAP.MP);
  r.bind("RAP:FORMA_PLATNOSCI", RAP.FORMA_PLATNOSCI);
  // The QS_ names are bound to the parts of biezacaForma, not to the entries of QS.
  // DrukujPodsumowania copies one entry at a time into it before printing the band.
  r.bind("QS_FORMA", biezacaForma.QS_FORMA);
  r.bind("QS_NETTO", biezacaForma.QS_NETTO);
  r.bind("QS_VAT", biezacaForma.QS_VAT);
  r.bind("QS_BRUTTO", biezacaForma.QS_BRUTTO);
  r.bind("QS_K", biezacaForma.QS_K);
  r.bind("QS_M", biezacaForma.QS_M);
  r.bind("S_NETTO", S_NETTO);
  r.bind("S_BRUTTO", S_BRUTTO);
  r.bind("S_VAT", S_VAT);
  r.bind("S_KOSZTNETTO", S_KOSZTNETTO);
  r.bind("S_MARZA", S_MARZA);
  // Layout names count from 1 and the arrays from 0: "RAP:NETTOA[1]" is RAP.NETTOA[0], and the
  // last name, [kStawek], is element kStawek - 1.
  for (int k = 1; k <= kStawek; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string n = "[" + std::to_string(k) + "]";
    r.bind("RAP:NETTOA" + n, RAP.NETTOA[i]);
    r.bind("RAP:VATA" + n, RAP.VATA[i]);
    r.bind("QS_NA" + n, biezacaForma.QS_NA[i]);
    r.bind("QS_VA" + n, biezacaForma.QS_VA[i]);
    r.bind("S_NETTOA" + n, S_NETTOA[i]);
    r.bind("S_VATA" + n, S_VATA[i]);
  }
}

// --- Start.

void RejestrVAT::PoczatekRaportu() {
  // The order of the steps matters. The options are read before the questions that may overwrite
  // them, and the conditions are built after the answers. Firma fills NIPFIRMY, LINIAFIRMY and
  // MAGAZYNTEKST, which the header and the footer then use.
  if (opisRej_.wymagaCenZakupu) PrawoCenZakupu();
  CzytajOpcje(PAR, *opisRej_.klucze);
  KopiujOkresRaportu();
  okres = OkresLokalny();
  // A period without an end gets the kOtwartyKoniec day, so code that uses koniecOkresu has a date
  // in both cases.
  koniecOkresu = okres.bezKonca() ? kOtwartyKoniec : okres.koniec;
  DATAWYDRUKU = TODAY();
  WyboryWTrakcie();
  UstawWarunki();
  Firma();
  OPISPROMPT.clear();
  OPISWARTOSC.clear();
  OpiszNaglowek();
  Stopka();
  ListaIKolumny();
}

// Lets the run go on when the right for the current warehouse is nonzero. Otherwise the user is
// warned and the run ends with answer 2, the same one as for a question left without a choice.
void RejestrVAT::PrawoCenZakupu() {
  if (sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(GLO.ID_MAGAZYNU)) != 0) return;
  sulrun::MSG_OSTRZEZENIE("Brak uprawnień na oglądanie cen zakupu!");
  OdpowiedzRaportu = 2;
  ZakonczRaport();
}

// The browses of the variant's questions. One left without a choice ends the run through the
// frame's exit, not completed.
void RejestrVAT::WyboryWTrakcie() {
  auto bezWyboru = [this] {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  };
  // The group question applies to two kinds of contractor choice: DOSTAWCA 2 picks a
  // classification and 3 a price group. Both answers land in PAR.IDGRUPY, so its meaning depends
  // on DOSTAWCA, and OpiszNaglowek looks it up in a different table for each.
  if (PAR.ZAPYTAJOGRUPE == 1 && (PAR.DOSTAWCA == 2 || PAR.DOSTAWCA == 3)) {
    GLOBALREQUEST = 4;
    if (PAR.DOSTAWCA == 2) {
      dirvak::TYP_KONTRAHENTA_BRW(RealToText(GLO.ID_FIRMY));
      if (GLOBALRESPONSE != 1) bezWyboru();
      PAR.IDGRUPY = KLASKON.ID_KLASYFIKACJI;
    } else {
      bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY);
      if (GLOBALRESPONSE != 1) bezWyboru();
      PAR.IDGRUPY = GRUPKON.ID_GRUPY;
    }
  }
  if (PAR.ZAPYTAJOKONTRAHENTA == 1) {
    GLOBALREQUEST = 4;
    Kontrahent2_Brw();
    if (GLOBALRESPONSE != 1) bezWyboru();
    // Marked contractors take precedence over the highlighted one: with one or more marked, the id
    // becomes -1, which stands for the marked set. With 3 marked, the header says "Zaznaczeni
    // kontrahenci (3)"; with none, the id of the current record is taken.
    PAR.IDKONTRAHENTA = sulrun::ILEZAZNACZONYCH(kZaznaczeniKontrahenci) >= 1 ? -1 : KON.ID_KONTRAHENTA;
  } else if (PAR.IDKONTRAHENTA == -1) {
    // The options already hold -1 and no question was asked, so the marks are brought back from
    // the variant's slot. Without this the count in the header would rest on whatever marks were
    // left in the session.
    sulrun::PRZYWROC_TAVRO_ZAZNACZONE(kZaznaczeniKontrahenci, opisRej_.slotZaznaczonych);
  }
  if (PAR.ZAPYTAJOMAGAZYN == 1) {
    GLOBALREQUEST = 4;
    dirvak::MAGAZYN_BRW(GLO.ID_FIRMY);
    if (GLOBALRESPONSE != 1) bezWyboru();
    PAR.IDMAGAZYNU = MAG.ID_MAGAZYNU;
  }
}

void RejestrVAT::Firma() {
  const std::string firma = RealToText(GLO.ID_FIRMY);
  // The tax number is read first because it goes into the company line here and into the footer
  // text in Stopka.
  NIPFIRMY = Nazwa(Wartosc(Odczyt("select NIP from firma with (nolock)  where id_firmy=" + firma)));
  LINIAFIRMY = Nazwa(Wartosc(Odczyt("select nazwa_pelna from firma with (nolock)  where id_firmy=" + firma))) + " (NIP " +
               NIPFIRMY + ")";
  // MAGAZYNY 0 and 2 name a single warehouse, taken from PAR.IDMAGAZYNU; other values mean all of
  // them and need no query. For a warehouse called X, 0 gives "Aktualny (X)" and 2 gives "X". If
  // no row comes back the name is empty.
  if (PAR.MAGAZYNY != 0 && PAR.MAGAZYNY != 2) {
    MAGAZYNTEKST = "Wszystkie magazyny";
    return;
  }
  Wykonaj(Odczyt("select nazwa from magazyn  with (nolock) where id_magazynu=" + RealToText(PAR.IDMAGAZYNU)));
  auto& vax = ResultFileOf(ResultFileId::VAX);
  const std::string nazwa = vax.Next() == 0 ? vax.record().P1.clip() : std::string();
  sulrun::CLOSESQL();
  MAGAZYNTEKST = PAR.MAGAZYNY == 0 ? "Aktualny (" + nazwa + ")" : nazwa;
}

void RejestrVAT::OpiszOkres() {
  if (ZRejestruDokumentow()) {
    DopiszOpisPrompt(OPISPROMPT, "Zakres dat VAT:");
    DopiszOpisWartosc(OPISWARTOSC, GLO.ZAKRESOPIS_LOC.clip());
    return;
  }
  DopiszOpisPrompt(OPISPROMPT, "Zakres dat wyst.:");
  DopiszOpisWartosc(OPISWARTOSC, GLO.ZAKRESOPIS_LOC.clip());
  // A list filter may carry a VAT date range of its own, which is found by reading
  // warunki.selekcji. The conditions must therefore be set before the header is described.
  if (const auto zakres = ZakresDatVatZFiltra(warunki.selekcji)) {
    DopiszOpisPrompt(OPISPROMPT, "Zakres dat VAT:");
    DopiszOpisWartosc(OPISWARTOSC, "(" + FormatPicture(Value(zakres->od), "@d17") + " - " +
                                       FormatPicture(Value(zakres->do_), "@d17") + ")");
  }
}

void RejestrVAT::OpiszZakresDat() {
  DopiszOpisPrompt(OPISPROMPT, "Zakres dat:");
  DopiszOpisWartosc(OPISWARTOSC, GLO.ZAKRESOPIS_LOC.clip());
}

// OPISPROMPT and OPISWARTOSC grow in pairs, a prompt and then its value. Keep to this when adding
// an entry, or the labels and the values stop matching.
void RejestrVAT::OpiszNaglowek() {
  DopiszOpisPrompt(OPISPROMPT, "Firma:");
  DopiszOpisWartosc(OPISWARTOSC, LINIAFIRMY);
  DopiszOpisPrompt(OPISPROMPT, "Magazyn:");
  DopiszOpisWartosc(OPISWARTOSC, MAGAZYNTEKST);
  OpiszOkres();
  std::string kontrahent;
  switch (PAR.DOSTAWCA) {
    case 0: kontrahent = "Wszyscy kontrahenci"; break;
    case 1:
      if (PAR.IDKONTRAHENTA == -1)
        kontrahent = "Zaznaczeni kontrahenci (" + std::to_string(sulrun::ILEZAZNACZONYCH(kZaznaczeniKontrahenci)) + ")";
      else
        kontrahent = Nazwa(Wartosc(Odczyt("select nazwa from kontrahent  with (nolock) where id_kontrahenta=" +
                                          RealToText(PAR.IDKONTRAHENTA))));
      break;
    case 2: {
      const std::string n = Nazwa(Wartosc(Odczyt(
          "select nazwa from klasyfikacja_kontrahenta with (nolock) where id_klasyfikacji=" + RealToText(PAR.IDGRUPY))));
      // When the lookup gives no name the text stays empty, and the "Kontrahent:" prompt below
      // still gets its (empty) value, so the pairs stay in step.
      if (!n.empty()) kontrahent = "Klasyfikacja kontrahenta (" + n + ")";
      break;
    }
    case 3: {
      const std::string n =
          Nazwa(Wartosc(Odczyt("select nazwa from grupa_kontrahenta with (nolock)  where id_grupy=" + RealToText(PAR.IDGRUPY))));
      if (!n.empty()) kontrahent = "Grupa cenowa kontrahenta (" + n + ")";
      break;
    }
    default: break;
  }
  DopiszOpisPrompt(OPISPROMPT, "Kontrahent:");
  DopiszOpisWartosc(OPISWARTOSC, kontrahent);
  if (PAR.KOREKTY == 1) {
    DopiszOpisPrompt(OPISPROMPT, "Uwagi:");
    DopiszOpisWartosc(OPISWARTOSC, "Bez dokumentów korekt");
  }
  // The reader is told that the figures are partial whenever an access filter is in force.
  if (!FiltrDostepu().empty()) {
    DopiszOpisPrompt(OPISPROMPT, "UWAGA:");
    DopiszOpisWartosc(OPISWARTOSC, "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");
  }
}

void RejestrVAT::Stopka() {
  STOPKA = TekstStopkiRejestru(TekstStopkiDomyslnej(), NIPFIRMY);
}

// The rate list by StawkiVat, then the sums of the entries per code: the widths of the columns, the
// count of entries and the codes the list lacks.
void RejestrVAT::ListaIKolumny() {
  // With 2 the columns come from the codes typed by the user, with 1 from the active rates,
  // highest first. With 0 the list waits until the entries have been summed, further down.
  if (PAR.STAWKIVAT == 2) {
    bool pominiete = false;
    const std::vector<std::string> kody = ListaStawek::KodyZTekstu(PAR.STAWKI.str(), &pominiete);
    // Dropped pieces of the text are remembered on the list itself; PrzygotujDane warns about them
    // later.
    if (pominiete) stawki.UstawNiepelna();
    if (kody.empty()) {
      sulrun::MSG_OSTRZEZENIE(opisRej_.brakStawek);
      OdpowiedzRaportu = 2;
      ZakonczRaport();
    }
    for (const auto& k : kody) stawki.Dodaj(k);
  } else if (PAR.STAWKIVAT == 1) {
    Wykonaj("select kod_vat from stawka_vat  with (nolock) where aktywny=1 order by stawka desc,kod_vat");
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0) stawki.Dodaj(vax.record().P1.str());
    sulrun::CLOSESQL();
  }
  // The query has to return four columns in this order: the code, its number of entries, the
  // length used for the column width, and a mark above zero when the code is known.
  Wykonaj(ZapytanieSumStawek());
  auto& vax = ResultFileOf(ResultFileId::VAX);
  int odczyt;
  while ((odczyt = vax.Next()) == 0) {
    const auto& w = vax.record();
    SumaStawki s;
    s.kod = w.P1.clip();
    s.zapisow = static_cast<std::int32_t>(Value(w.P2.clip()).toInt());
    s.dlugosc = w.P3.clip();
    s.znana = Value(w.P4.clip()).toInt() > 0;
    sumyStawek.push_back(std::move(s));
  }
  // The loop ends both at the end of the rows and on a failed read. Any code other than
  // kErrRecordNotAvailable is a failure, and going on would print a register with rates missing.
  if (odczyt != kErrRecordNotAvailable) PrzerwijBledem("Błąd odczytu danych wydruku:|" + TekstBleduBazy());
  sulrun::CLOSESQL();
  // With 0 the columns are the known codes found in the data, in the order of the query. Codes
  // without the mark get no column, and PrzygotujDane reports them if they have entries.
  if (PAR.STAWKIVAT == 0)
    for (const auto& s : sumyStawek)
      if (s.znana) stawki.Dodaj(s.kod);
  // Widths are set after the list is complete, since a column's index is not known earlier. A
  // column whose code has no row in the sums keeps the width it had.
  for (int i = 0; i < stawki.Liczba(); ++i)
    for (const auto& s : sumyStawek)
      if (stawki.Kolumna(s.kod) == i) stawki.UstawSzerokosc(i, s.dlugosc);
  liczbaZapisow_ = 0;
  for (const auto& s : sumyStawek) liczbaZapisow_ += s.zapisow;
}

// The count is known; entries of a code the list has no column for (every entry when the list is
// empty) and a list cut from what was asked for (past 20 codes, a code over 4 characters, an empty
// piece of `Stawki`) are told about, and the run goes on (the amounts of a code without a column
// stand in the document's net, VAT and gross only).
void RejestrVAT::PrzygotujDane() {
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  // One warning is enough: an incomplete list is reported at once, and the search through the
  // codes below stops at the first one without a column.
  if (stawki.Niepelna()) {
    sulrun::MSG_OSTRZEZENIE(opisRej_.inneStawki);
    return;
  }
  if (liczbaZapisow_ <= 0) return;
  for (const auto& s : sumyStawek)
    if (s.zapisow > 0 && stawki.Kolumna(s.kod) < 0) {
      sulrun::MSG_OSTRZEZENIE(opisRej_.inneStawki);
      return;
    }
}

// --- The driving record is the session's company (RaportFirmy); the result files close with it.

void RejestrVAT::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  RaportFirmy::ZamknijPliki();
}

void RejestrVAT::UsunTla() {
  for (auto etykieta : {"RAMKANAGLOWKA", "RAMKARAZEM"}) Raport.control(etykieta).setFill(report::kNoColor);
}

void RejestrVAT::KoniecDanych() {
  GLO.EMAILADRESS = "";
  // The variant's title serves as the mail subject when it has no subject of its own.
  GLO.SUBJECT = std::string(opisRej_.temat.empty() ? opisRej_.tytul : opisRej_.temat);
}

// --- Statements.

void RejestrVAT::Wykonaj(const std::string& sql, bool drugi) {
  if (drugi) sulrun::ESQL2(sql);
  else sulrun::EXECSQL(sql);
  if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduBazy());
}

std::string RejestrVAT::Wartosc(const std::string& sql) {
  std::string w = sulrun::FUNCSQL(sql);
  if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduBazy());
  return w;
}

// Turns the text of an amount into a number or ends the run with a message naming the text and the
// document. The last line reads the optional unchecked, so it relies on PrzerwijBledem not
// returning.
Decimal RejestrVAT::Kwota(std::string_view tekst, std::string_view dokument) {
  const auto kwota = KwotaZTekstu(tekst, 17, 2);
  if (!kwota)
    PrzerwijBledem("Błąd odczytu danych wydruku:|Kwota „" + std::string(utf8::Clip(tekst)) + "” dokumentu " +
                   std::string(utf8::Clip(dokument)) + " nie jest kwotą.");
  return *kwota;
}

void RejestrVAT::DrukujPasmo(std::string_view pasmo) {
  // Headers are told apart from the rest by name, and a band not named here is printed like a
  // document line. A new header band has to be added to these conditions.
  if (pasmo == "NAGLOWEKRAPORTUA" || pasmo == "INFORMACJANAGLOWKOWAA") Drukuj(pasmo, 100, 1);
  else if (pasmo == "NAGLOWEKA") Drukuj(pasmo, 100, 1, 1);
  else Drukuj(pasmo, 100, 0, 1);
}

// --- Lines.

void RejestrVAT::UstawSelekcje(const std::string& warunekOkresu) {
  const std::string firma = " and a.id_firmy=" + RealToText(GLO.ID_FIRMY);
  if (ZRejestruDokumentow()) {
    warunki.selekcji = firma + warunekOkresu;
    if (const std::string dostep = FiltrDostepu(); !dostep.empty()) warunki.selekcji += " and " + dostep;
    return;
  }
  const FiltrListy filtr = FiltrListyHosta();
  if (!filtr.blad.empty()) PrzerwijBledem("");  // the person has been told why
  // The list's filter within the current company: an empty one never reaches other companies.
  warunki.selekcji = firma + filtr.warunek;
}

void RejestrVAT::TytulRejestru() {
  UstawNazwePdf(opisRej_.tytul);
  Raport.setTitle(std::string(opisRej_.tytul));
}

void RejestrVAT::DrukujRejestr(const std::string& sql, const std::function<void(const ResultRecord&)>& wiersz) {
  // The query runs before the headers, so a failing statement ends the run before any band of this
  // register is printed.
  Wykonaj(sql);
  DrukujNaglowki();
  poprzedniDokument_ = 0;
  bool wiersze = false;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  int odczyt;
  while ((odczyt = vax.Next()) == 0) {
    wiersz(vax.record());
    wiersze = true;
  }
  if (odczyt != kErrRecordNotAvailable) PrzerwijBledem("Błąd odczytu danych wydruku:|" + TekstBleduBazy());
  // A document is closed when the next one begins, so the last one has nothing to close it but
  // this call. With no rows it is skipped, and the totals are still printed.
  if (wiersze) ZakonczDokument(false);
  DrukujPodsumowania();
  sulrun::CLOSESQL();
}

// Returns true on the first row of a document, after closing the previous one. Rows must come
// grouped: ids 7, 7, 9 give two documents, but 7, 9, 7 would give three. Zero means that no
// document is open, so it cannot serve as an id.
bool RejestrVAT::NowyDokument(double dokument) {
  if (dokument == poprzedniDokument_) return false;
  if (poprzedniDokument_ != 0) ZakonczDokument(true);
  poprzedniDokument_ = dokument;
  RAP.NETTOA.fill({});
  RAP.VATA.fill({});
  return true;
}

void RejestrVAT::DodajDoStawki(std::string_view kod, const Decimal& netto, const Decimal& vat) {
  const int j = stawki.Kolumna(kod);
  if (j < 0) return;
  auto& n = RAP.NETTOA[static_cast<std::size_t>(j)];
  auto& v = RAP.VATA[static_cast<std::size_t>(j)];
  // With summing, two rows of one code with 100 and 50 net give 150 in the column; without it the
  // later row replaces the earlier and 50 stands.
  if (opisRej_.sumujWStawce) {
    n += netto;
    v += vat;
  } else {
    n = netto;
    v = vat;
  }
}

// Finds the contractor's data as of the given day, from the memory of earlier lookups if possible.
// The returned reference points into that memory or to kontrahent_, and a later call may overwrite
// or discard it, so use it before calling again.
const KontrahentRejestru& RejestrVAT::DaneKontrahenta(double id, DayNumber dzien, const ResultRecord& r,
                                                     bool platnikVat) {
  if (id <= 0) {
    // No payer on the row: its own columns (nothing to look up, nothing kept for the next row).
    kontrahent_ = {r.P5.clip(), r.P6.clip(), r.P7.clip(), r.P8.clip(), r.P9.clip(), std::string(), platnikVat, false};
    kontrahent_.nazwa = sulrun::REPLACEPROC2(kontrahent_.nazwa, "\r\n", " ");
    return kontrahent_;
  }
  // The day is part of the key because the address function is asked for a given day: the same
  // contractor on two days makes two entries.
  if (const auto it = kontrahenci_.find({id, dzien}); it != kontrahenci_.end()) return it->second;
  Wykonaj("select a.nazwa_pelna,a.nip,a.KOD_POCZTOWY,a.ULICA_LOKAL,a.MIEJSCOWOSC,a.platnik_vat,a.pesel from "
          "dbo.VN_Func_AdresKontrahenta(" + RealToText(id) + "," + std::to_string(dzien) + ") a ",
          true);
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  KontrahentRejestru k;
  if (vax2.Next() == 0) {
    const auto& d = vax2.record();
    // The values follow the order of the structure's fields, not of the query: the seventh column
    // goes in before the VAT payer mark. That mark is set on the next line, where an empty column
    // counts as a payer and "0" does not.
    k = {d.P1.clip(), d.P2.clip(), d.P3.clip(), d.P4.clip(), d.P5.clip(), d.P7.clip(), true, true};
    k.platnikVat = d.P6.clip().empty() || Value(d.P6.clip()).toInt() != 0;
  } else {
    // A contractor the function does not return takes the columns of the current row. This result
    // is kept as well, so later rows with the same id and day get it without another query.
    k = {r.P5.clip(), r.P6.clip(), r.P7.clip(), r.P8.clip(), r.P9.clip(), std::string(), platnikVat, false};
  }
  sulrun::CLOSESQL2();
  k.nazwa = sulrun::REPLACEPROC2(k.nazwa, "\r\n", " ");
  // The memory is emptied in one go when full, which keeps its size bounded at the price of
  // repeating some lookups.
  if (kontrahenci_.size() >= kKontrahentowWPamieci) kontrahenci_.clear();
  return kontrahenci_.emplace(std::pair{id, dzien}, std::move(k)).first->second;
}

void RejestrVAT::DrukujNaglowki() {
  DrukujPasmo("NAGLOWEKRAPORTUA");
  DrukujPasmo("INFORMACJANAGLOWKOWAA");
  DrukujPasmo("NAGLOWEKA");
  RAP.Wyczysc();
  LP = 1;
}

void RejestrVAT::PodzielLinie(std::string_view nazwa, std::string_view adres) {
  linieNazwy = PodzielNazweIAdres(nazwa, adres, opisRej_.szerokoscNazwy);
  // Short texts give fewer pieces than there are fields; the lambda returns an empty text for the
  // missing ones, which also wipes what the previous document left there.
  auto linia = [this](std::size_t i) { return i < linieNazwy.size() ? linieNazwy[i] : std::string(); };
  RAP.NAZWAKON = linia(0);
  RAP.ADRESKONTRAHENTA = linia(1);
  RAP.ADRESKONTRAHENTACD = linia(2);
}

// Shrinks the number's font once it reaches four digits and again at five. Exact comparison is
// enough because LP starts at 1 and rises by one per document; the size set at 1000 holds until
// 10000.
void RejestrVAT::RozmiarLp() {
  if (LP != 1000 && LP != 10000) return;
  auto c = Raport.control("LP");
  auto f = c.font();
  f.size = LP == 1000 ? 7 : 6;
  c.setFont(f);
}

// Adds the finished document to the totals and prints its lines. The sums come first, as the
// clearing at the end wipes RAP and the bases they are taken from. `zmiana` is false for the last
// document, which leaves its values and LP in place.
void RejestrVAT::ZakonczDokument(bool zmiana) {
  if (PAR.FORMYPLATNOSCI != 0)
    QS.Sumuj(RAP, bazaNetto, bazaBrutto, PAR.MARZAZAMIASTKOSZTU == 1, opisRej_.marzaBezKosztuZero);
  S_NETTO += RAP.WARTOSCNETTO.value();
  S_BRUTTO += RAP.WARTOSCBRUTTO.value();
  S_VAT += RAP.WARTOSCVAT.value();
  for (std::size_t j = 0; j < static_cast<std::size_t>(kStawek); ++j) {
    S_NETTOA[j] += RAP.NETTOA[j].value();
    S_VATA[j] += RAP.VATA[j].value();
  }
  SumujDodatkowe();
  // With FORMYPLATNOSCI at 2 or more the documents are summed but their lines are not printed.
  if (PAR.FORMYPLATNOSCI < 2) {
    RozmiarLp();
    DrukujPasmo("POZYCJAA");
    bool kontynuacja = false;
    // Pieces 0 and 1 already stand in RAP.NAZWAKON and RAP.ADRESKONTRAHENTA, so continuation bands
    // start at piece 2. Five non-empty pieces give one main band and three continuation bands.
    for (std::size_t i = 2; i < linieNazwy.size(); ++i) {
      if (sulrun::Trimmed(linieNazwy[i]).empty()) continue;
      RAP.ADRESKONTRAHENTACD = linieNazwy[i];
      DrukujPasmo("POZYCJAACD");
      // The receipt number stands beside the first continuation line only.
      if (!kontynuacja) NR_DOWODUCD.clear();
      kontynuacja = true;
    }
    // A receipt number still needs a band when there is no further address line, so one is printed
    // with the address left empty.
    if (!kontynuacja && !sulrun::Trimmed(NR_DOWODUCD).empty()) {
      RAP.ADRESKONTRAHENTACD = "";
      DrukujPasmo("POZYCJAACD");
      NR_DOWODUCD.clear();
    }
  }
  if (zmiana) {
    RAP.Wyczysc();
    linieNazwy.clear();
    bazaNetto = bazaBrutto = sumaZakupu = Decimal();
    ++LP;
  }
}

// The margin percentage is worked out anew from the running sums, not by adding up the documents'
// percentages. It uses the current document's bases, so it must run before ZakonczDokument clears
// them.
void RejestrVAT::SumujMarze() {
  sumaBazyNetto += bazaNetto;
  sumaBazyBrutto += bazaBrutto;
  S_KOSZTNETTO += RAP.KOSZTNETTO.value();
  const Decimal koszt = S_KOSZTNETTO.value();
  // When MARZAZAMIASTKOSZTU is 1 the cost field already carries the margin and is used as it is.
  // Otherwise, sums of 100 net and 80 cost give a margin of 20 on a base of 100. A zero base gives
  // zero and avoids a division by it.
  S_MARZA = sumaBazyNetto.isZero() || (opisRej_.marzaBezKosztuZero && koszt.isZero())
                ? Decimal()
                : ProcentMarzy(PAR.MARZAZAMIASTKOSZTU == 1 ? koszt : sumaBazyNetto - koszt, sumaBazyNetto);
}

// Adapts a lookup to variants that read without the hint. "from magazyn  with (nolock) where"
// loses the 14 characters of the hint, and the spaces left over are squeezed to give "from magazyn
// where". Squeezing covers the whole text, so do not pass a statement whose quoted values hold
// double spaces.
std::string RejestrVAT::Odczyt(std::string_view sql) const {
  std::string s(sql);
  if (opisRej_.odczytyZNolock) return s;
  for (std::size_t p; (p = s.find(" with (nolock)")) != std::string::npos;) s.erase(p, 14);
  std::string out;
  for (char c : s)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

void RejestrVAT::DrukujPodsumowania() {
  // Payment form totals are printed for 1, after the document lines, and for 2, in place of them.
  if (PAR.FORMYPLATNOSCI == 1 || PAR.FORMYPLATNOSCI == 2) {
    for (const auto& f : QS.Wpisy()) {
      biezacaForma = f;
      // The picture belongs to the control, not to the value, so it is chosen again for every
      // entry before its band is printed.
      for (auto [etykieta, kwota] : {std::pair{"QS_NETTO", f.QS_NETTO.value()}, std::pair{"QS_VAT", f.QS_VAT.value()},
                                     std::pair{"QS_BRUTTO", f.QS_BRUTTO.value()}})
        Raport.control(etykieta).setPicture(ObrazekKwoty(13, kwota));
      // The cost control is touched only when kosztUtworzony_ is set; the same condition guards
      // the cost in the final totals.
      if (kosztUtworzony_) Raport.control("QS_K").setPicture(ObrazekKwoty(12, f.QS_K.value()));
      DrukujPasmo("PODSUMOWANIEB");
    }
  }
  PrzedPodsumowaniem();
  for (auto [etykieta, kwota] : {std::pair{"S_NETTO", S_NETTO.value()}, std::pair{"S_VAT", S_VAT.value()},
                                 std::pair{"S_BRUTTO", S_BRUTTO.value()}})
    Raport.control(etykieta).setPicture(ObrazekKwoty(13, kwota));
  if (kosztUtworzony_) Raport.control("S_KOSZTNETTO").setPicture(ObrazekKwoty(12, S_KOSZTNETTO.value()));
  DrukujPasmo("PODSUMOWANIEA");
}

}  // namespace kv::rejestry
