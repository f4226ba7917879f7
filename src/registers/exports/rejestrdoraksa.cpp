// REJESTRDORAKSA: the documents of a period as accounting entries in a dBase table. The run, in
// order: the variant's 32 keys; the file-name window (RejestrDoRAKSA_Pre, proposing the variant's
// PlikEksportowy); the period (PYTAJOZAKRESDAT); the browses the variant asks for (group,
// contractor, warehouse: a cancel ends the run with nothing written), then the cash desk
// (KASA_BRW) and the company account (RACHUNKI_FIRMY_BRW) when the variant exports those parts (a
// cancel leaves that part out, which the closing message says); the progress window while the
// table is written; the documents booked once the table is in place; "Zakończono generację pliku
// wymiany." with what was left out.
#include "registers/exports/rejestrdoraksa.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/db/connection.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/date_range.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/codepage.h"
#include "registers/exports/eksportdowimera.h"
#include "registers/exports/plik_wymiany.h"
#include "registers/rejestr_vat.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using kelda::GLO;
using runtime::DbfField;
using runtime::DbfTable;

// Day number that stands in for the end of the period when doDnia is 0 or less, so both queries
// can keep one "between" form.
constexpr DayNumber kBezKonca = 99999;

// The fields of RaksEntryTable, in the table's order.
enum Pole {
  // The enumerators are the field indexes handed to DbfTable, so they must follow PolaTabeliRAKS
  // position by position: KOD_DEKRET is 0, KWOTA is 8. A field added to one list only would shift
  // the values after it into wrong columns.
  KOD_DEKRET, NR_DOWODU, NR_DOKUM, KONTO_WN, KONTO_MA, DATA_WPROW, DATA_TRANS, OPIS_TRANS, KWOTA, DATA_DOW,
  KWOTA_WAL, KOD_WAL, DZIENNIK, DATA_PLATN, ROZL_WN, ROZL_MA, NR_PIERW, DATA_PODAT, NR_NIP, TYP_TRANS, RODZ_TRANS,
  OBROT_22, PODATEK_22, OBROT_7, PODATEK_7, OBROT0_EKS, OBROT0_KR, OBROT_ZW, OBROT_D1, STAWKA_D1, PODATEK_D1,
  OBROT_D2, STAWKA_D2, PODATEK_D2, NAZWA_SKR, NAZWA_FULL, KOD_MIASTO, ULICA_DOM, REGON, BANK, NR_RACH, TEL_FAX,
  REPREZENT, UWAGI
};

std::string Tekst(std::string_view klucz) { return sulrun::WARTOSCPARAMETRU(klucz); }
std::uint8_t Bajt(std::string_view klucz) { return static_cast<std::uint8_t>(sulrun::LiczbaParametru(klucz)); }
// Text that does not parse counts as zero, and the callers take a zero VAT, purchase value or
// payment as "no entry".
Decimal Kwota(const std::string& t) { return Decimal::Parse(t).value_or(Decimal()); }
DayNumber Dzien(const std::string& t) { return static_cast<DayNumber>(Value(t).toDouble()); }

// The contractor of a row as the entries carry it.
struct Kontrahent {
  // The names and the address are already in Mazovia bytes; nip and regon stay as the database
  // gave them.
  std::string skrot, pelna, miasto, ulica, nip, regon;
};

// The column numbers are parameters because the two queries hold the contractor at different
// places: 4 to 8, 16 and 17 in the trade query, 3 to 9 in the financial one. A column inserted in
// either select means new numbers in its caller.
Kontrahent KontrahentWiersza(const db::ResultSet& r, int nazwa, int nip, int kod, int ulica, int miasto, int pelna,
                             int regon) {
  Kontrahent k;
  k.skrot = TekstMazovia(r.text(nazwa));
  k.pelna = TekstMazovia(r.text(pelna));
  const std::string kodPocztowy = BezKoncowychSpacji(r.text(kod));
  const std::string m = r.text(miasto);
  // Code and town share one field with a blank between them, "00-001" and "Warszawa" giving
  // "00-001 Warszawa". The test keeps the field empty, not a lone blank, when both are missing.
  k.miasto = TekstMazovia(kodPocztowy.empty() && m.empty() ? std::string() : kodPocztowy + " " + m);
  k.ulica = TekstMazovia(r.text(ulica));
  k.nip = r.text(nip);
  k.regon = r.text(regon);
  return k;
}

void PolaKontrahenta(DbfTable& t, const Kontrahent& k) {
  t.Text(NAZWA_SKR, k.skrot);
  t.Text(NAZWA_FULL, k.pelna);
  t.Text(KOD_MIASTO, k.miasto);
  t.Text(ULICA_DOM, k.ulica);
  t.Text(NR_NIP, k.nip);
  t.Text(REGON, k.regon);
}

// Covers the same six fields as PolaKontrahenta; a contractor field added there belongs here too.
void BezKontrahenta(DbfTable& t) {
  for (int p : {NAZWA_SKR, NAZWA_FULL, KOD_MIASTO, ULICA_DOM, NR_NIP, REGON}) t.Unset(p);
}

// The rate fields of a VAT code; none for a code the peer's table has no place for.
struct PolaStawki {
  // An index of -1 means the code has no such field, and the writer skips it. wartoscStawki is set
  // only together with stawka.
  int obrot = -1, podatek = -1, stawka = -1;
  const char* wartoscStawki = nullptr;
};

// Expects a code as KodVat gives it, trimmed and in capitals. 22 and 7 have fields of their own,
// while 12 and 3 take the D1 and D2 groups, which also store the rate. A code such as "23" falls
// through to all -1, and its amount then goes into KWOTA alone.
PolaStawki StawkaKodu(const std::string& kod) {
  if (kod == "22") return {OBROT_22, PODATEK_22};
  if (kod == "7") return {OBROT_7, PODATEK_7};
  if (kod == "12") return {OBROT_D1, PODATEK_D1, STAWKA_D1, "12"};
  if (kod == "3") return {OBROT_D2, PODATEK_D2, STAWKA_D2, "3"};
  // Both codes share one turnover field and have no tax field, so only the net amount is written
  // for them.
  if (kod == "0" || kod == "NP") return {OBROT0_KR};
  if (kod == "ZW") return {OBROT_ZW};
  return {};
}

// The writing of one run: the table, its entries and what they came to.
class ZapisRAKS {
 public:
  // The options, the result and the error text are held by reference and must outlive this object.
  // The table is opened for Mazovia, so text with national characters has to pass through
  // TekstMazovia first.
  ZapisRAKS(const OpcjeRejestruDoRAKSA& o, WynikRejestruDoRAKSA& wynik, std::string& blad)
      : o_(o), t_(PolaTabeliRAKS(), runtime::kDbfMazovia), wynik_(wynik), blad_(blad) {}

  DbfTable& Tabela() { return t_; }

  // An amount into an N field; false (the run stops) when it does not fit, naming the document.
  bool Liczba(int pole, const Decimal& k, const std::string& numer) {
    // The width counts the decimal point and the sign: a field of 12 with 2 decimals takes at most
    // 999999999.99. The field's name and width in the message come from the table definition,
    // found by the same index.
    if (t_.Number(pole, k)) return true;
    blad_ = "Kwota " + k.toString(2) + " dokumentu „" + numer + "” nie mieści się w polu " + t_.Fields()[pole].name +
            " (" + std::to_string(t_.Fields()[pole].width) + " znaków).";
    return false;
  }

  bool Dodaj() {
    if (t_.Append()) {
      ++wynik_.zapisy;
      return true;
    }
    // The failed step is kept beside the text so that BladTabeliRAKS can append its number. An
    // amount that does not fit sets no step.
    blad_ = t_.Error();
    wynik_.krok = t_.FailedStep();
    return false;
  }

  // One row of the trade query (a document and one VAT code).
  bool WierszHandlowy(const db::ResultSet& r) {
    // Entries made for a row: VAT if not zero, then on the document's first row the purchase value
    // (sales) and the gross settlement, and last the net amount. A sale of 100 + 22 VAT at 22 and
    // 50 at ZW, with a purchase value of 80, gives five: 22, 80, 172 and 100 from the first row,
    // 50 from the second.
    const double id = Value(r.text(0)).toDouble();
    // The last id in the list tells whether a new document starts, which works only because the
    // query keeps a document's rows together. With rows of two documents interleaved, the gross
    // and purchase entries would be written again. The same list later says which documents to
    // book.
    const bool pierwszy = wynik_.handlowe.empty() || wynik_.handlowe.back() != id;
    if (pierwszy) wynik_.handlowe.push_back(id);
    const std::string numerUtf8 = r.text(1), typ = BezKoncowychSpacji(r.text(14));
    const bool sprzedaz = typ == "s" || typ == "ks";
    const bool korekta = Value(r.text(15)).toDouble() == 1;
    const DayNumber wystawiono = Dzien(r.text(2)), sprzedano = Dzien(r.text(3));
    const std::string kod = KodVat(r.text(11));
    const Decimal netto = Kwota(r.text(12)), vat = Kwota(r.text(13));
    // One of four texts by side and correction; it describes all entries of the document except
    // the purchase value, which has its own.
    const std::string tresc = TekstMazovia(sprzedaz ? (korekta ? o_.TRESCKOREKTYSPRZEDAZY : o_.TRESCSPRZEDAZY)
                                                    : (korekta ? o_.TRESCKOREKTYZAKUPU : o_.TRESCZAKUPU));
    const Kontrahent k = KontrahentWiersza(r, 4, 5, 6, 7, 8, 16, 17);
    const std::string kodRaks = r.text(19);

    // Starts an entry: it clears the record, so it must run before the entry's own fields are set,
    // and without it accounts or dates of the previous entry could remain. Both settlement flags
    // start as true, and RODZ_TRANS "7" is a default that the net entry replaces.
    auto wspolne = [&] {
      t_.Clear();
      t_.Text(KOD_DEKRET, "ORV");
      t_.Text(NR_DOWODU, TekstMazovia(numerUtf8));
      t_.Date(DATA_WPROW, wystawiono);
      t_.Date(DATA_TRANS, sprzedano);
      t_.Date(DATA_DOW, wystawiono);
      t_.Text(RODZ_TRANS, "7");
      t_.Logical(ROZL_WN, true);
      t_.Logical(ROZL_MA, true);
      t_.Text(OPIS_TRANS, tresc);
    };
    // Codes without tax, such as ZW, get no VAT entry. A correction's negative VAT is not zero and
    // is written with its sign.
    if (!vat.isZero()) {
      wspolne();
      // Tax on a sale goes to the KONTO_MA side, tax on a purchase to KONTO_WN.
      t_.Text(sprzedaz ? KONTO_MA : KONTO_WN, sprzedaz ? o_.VATNALEZNY : o_.VATNALICZONY);
      if (!Liczba(KWOTA, vat, numerUtf8) || !Dodaj()) return false;
    }
    if (pierwszy) {
      // The purchase value belongs to the whole document and the join repeats it on each of its
      // rows, so it is taken from the first row only.
      const Decimal zakup = Kwota(r.text(10));
      if (sprzedaz && !zakup.isZero()) {
        wspolne();
        t_.Text(KONTO_WN, o_.WARTOSCZAKUPU);
        t_.Text(KONTO_MA, o_.TOWARY);
        t_.Text(OPIS_TRANS, TekstMazovia("Wartość w cenach zakupu"));
        t_.Date(DATA_PODAT, sprzedano);
        PolaKontrahenta(t_, k);
        if (!Liczba(KWOTA, zakup, numerUtf8) || !Dodaj()) return false;
      }
      // The settlement entry carries the document's gross amount, once per document. The flag
      // turns false on the side that holds the contractor's account and stays true on the other.
      wspolne();
      if (sprzedaz) {
        t_.Text(KONTO_WN, KontoZSzablonu(o_.ROZLICZENIEZODBIORCAMI, kodRaks));
        t_.Logical(ROZL_WN, false);
      } else {
        t_.Text(KONTO_MA, KontoZSzablonu(o_.ROZLICZENIEZDOSTAWCAMI, kodRaks));
        t_.Logical(ROZL_MA, false);
      }
      t_.Date(DATA_PLATN, Dzien(r.text(18)));
      PolaKontrahenta(t_, k);
      if (!Liczba(KWOTA, Kwota(r.text(9)), numerUtf8) || !Dodaj()) return false;
    }
    // The net entry is written for each row, as it alone carries the turnover and tax fields of
    // the row's VAT code.
    wspolne();
    PolaKontrahenta(t_, k);
    t_.Date(DATA_PODAT, sprzedano);
    const PolaStawki s = StawkaKodu(kod);
    // A code without fields does not stop the run: its entries are counted per code, and the
    // closing message lists them.
    if (s.obrot < 0) ++wynik_.bezPola[kod];
    if (s.obrot >= 0 && !Liczba(s.obrot, netto, numerUtf8)) return false;
    if (s.podatek >= 0 && !Liczba(s.podatek, vat, numerUtf8)) return false;
    if (s.stawka >= 0 && !Liczba(s.stawka, Kwota(s.wartoscStawki), numerUtf8)) return false;
    if (sprzedaz) {
      t_.Text(KONTO_MA, o_.PRZYCHODZESPRZEDAZY);
      t_.Text(TYP_TRANS, korekta ? "l" : "s");
      // Chosen by rate for sales; codes outside the four named ones, 12, 3 and NP among them, get
      // "7". Purchases below tell only ZW from the rest.
      t_.Text(RODZ_TRANS, kod == "22" ? "1" : kod == "7" ? "2" : kod == "0" ? "4" : kod == "ZW" ? "5" : "7");
    } else {
      t_.Text(KONTO_WN, o_.TOWARY);
      t_.Text(TYP_TRANS, korekta ? "k" : "z");
      t_.Text(RODZ_TRANS, kod == "ZW" ? "5" : "2");
    }
    return Liczba(KWOTA, netto, numerUtf8) && Dodaj();
  }

  // One settlement row of a cash or bank document.
  bool WierszFinansowy(const db::ResultSet& r, const std::string& kontoWlasne) {
    // One settlement row gives one entry with both accounts filled: the payer's on one side, the
    // cash desk's or bank's on the other. A KP of 50 puts the payer's account in KONTO_MA and
    // kontoWlasne in KONTO_WN; a KW swaps them.
    const double id = Value(r.text(0)).toDouble();
    const std::string numerUtf8 = r.text(1), sygnatura = BezKoncowychSpacji(r.text(16));
    const std::string platnik = BezKoncowychSpacji(r.text(12));
    const Decimal kwota = Kwota(r.text(11));
    // A zero settlement makes no entry. A document with only such rows does not reach the
    // finansowe list either, so it is not booked.
    if (kwota.isZero()) return true;
    const DayNumber dzien = Dzien(r.text(2));
    // The query returns absolute amounts, so the direction comes from the signature alone; the
    // others it selects (KW, BW, PW) are payments out.
    const bool wplata = sygnatura == "KP" || sygnatura == "BP" || sygnatura == "PO";
    // Stays empty for a payer who is neither contractor ("k") nor employee ("p"). For employees a
    // setting of exactly "X" means the number from the employee's record; other text is used as it
    // stands, not as a template.
    std::string konto;
    if (platnik == "k")
      konto = KontoZSzablonu(wplata ? o_.ROZLICZENIEZODBIORCAMI : o_.ROZLICZENIEZDOSTAWCAMI, r.text(10));
    else if (platnik == "p")
      konto = o_.PRACOWNICY == "X" ? r.text(19) : o_.PRACOWNICY;
    t_.Clear();
    t_.Text(KOD_DEKRET, "ORV");
    t_.Text(NR_DOWODU, TekstMazovia(numerUtf8));
    t_.Text(wplata ? KONTO_MA : KONTO_WN, konto);
    t_.Logical(wplata ? ROZL_MA : ROZL_WN, false);
    t_.Text(wplata ? KONTO_WN : KONTO_MA, kontoWlasne);
    t_.Logical(wplata ? ROZL_WN : ROZL_MA, true);
    // A cash or bank document has one date here, and it fills all four date fields.
    for (int p : {DATA_WPROW, DATA_TRANS, DATA_DOW, DATA_PLATN}) t_.Date(p, dzien);
    t_.Text(OPIS_TRANS, TekstMazovia(r.text(15)));
    t_.Text(NR_PIERW, TekstMazovia(r.text(18)));
    // The query joins contractor data only for payers of type "k", so for others the fields are
    // marked unset instead of being filled from empty columns.
    if (platnik == "k") PolaKontrahenta(t_, KontrahentWiersza(r, 3, 4, 5, 6, 7, 8, 9));
    else BezKontrahenta(t_);
    if (!Liczba(KWOTA, kwota, numerUtf8) || !Dodaj()) return false;
    // Noted only after the entry is in the table, and once per document, since its settlements
    // follow one another.
    if (wynik_.finansowe.empty() || wynik_.finansowe.back() != id) wynik_.finansowe.push_back(id);
    return true;
  }

 private:
  const OpcjeRejestruDoRAKSA& o_;
  DbfTable t_;
  WynikRejestruDoRAKSA& wynik_;
  std::string& blad_;
};

// The progress window of the run (module kolva076): the stage, its bar and "n/m".
class OknoPostepuRAKS : public PostepRAKS {
 public:
  OknoPostepuRAKS() : okno_("kolva076", "Postep") {}
  // False when the window did not open; the caller then passes no progress object, and the
  // counting queries are skipped too.
  bool Jest() const { return okno_.Okno() != nullptr; }
  void Etap(const std::string& podpis, std::int64_t wierszy) override {
    wierszy_ = wierszy;
    if (!Jest()) return;
    (*okno_.Okno())["?ETAP"].SetText(podpis);
    (*okno_.Okno())["?POSTEP"].SetRange(0, static_cast<int>(std::min<std::int64_t>(wierszy, INT32_MAX)));
    Pokaz(0);
  }
  void Wiersz(std::int64_t n) override {
    // Redraws every 50 rows and on the last one, so a long run is not slowed by the display: 120
    // rows show 50, 100 and 120.
    if (Jest() && (n % 50 == 0 || n == wierszy_)) Pokaz(n);
  }

 private:
  // Uses the window without checking it; callers must have tested Jest() first.
  void Pokaz(std::int64_t n) {
    runtime::Window& w = *okno_.Okno();
    w["?POSTEP"].SetValue(Value(static_cast<double>(n)));
    w["?LICZNIK"].SetText(std::to_string(n) + "/" + std::to_string(wierszy_));
    w.Display();
  }
  OknoGenerowaniaPliku okno_;
  std::int64_t wierszy_ = 0;
};

// Rows of a query into `wiersz`, the progress shown; false with `blad` when the query or a row fails.
bool Wiersze(db::Connection& c, const std::string& sql, const std::string& licz, const std::string& etap,
             PostepRAKS* postep, const std::function<bool(const db::ResultSet&)>& wiersz, std::string& blad) {
  // The counting query runs only when progress is shown. When `wiersz` returns false it has
  // already set `blad`, so nothing is added here; a database error gets the statement appended to
  // its text.
  try {
    if (postep) {
      auto n = c.query(licz);
      postep->Etap(etap, n->next() ? static_cast<std::int64_t>(Value(n->text(0)).toDouble()) : 0);
    }
    auto rs = c.query(sql);
    std::int64_t i = 0;
    while (rs->next()) {
      if (!wiersz(*rs)) return false;
      // Advanced after the row's entries are written, so the counter shows finished rows.
      if (postep) postep->Wiersz(++i);
    }
  } catch (const db::DbError& e) {
    blad = std::string("Błąd zapytania do bazy danych: ") + e.what() + "|" + sql;
    return false;
  }
  return true;
}

}  // namespace

// Control characters are replaced before encoding, so a line break inside a name becomes one blank
// and cannot reach the table. The result has one byte per character, as the field widths count.
std::string TekstMazovia(std::string_view utf8) {
  return tarvix::EncodeTextKeeping(BezZnakowSterujacych(utf8), tarvix::CodePage::Mazovia);
}

std::vector<DbfField> PolaTabeliRAKS() {
  // The order must match the enum Pole, whose values index this list. Names keep to the 10
  // characters dBase allows, and the N widths include the decimal point.
  std::vector<DbfField> p = {
      {"KOD_DEKRET", 'C', 3}, {"NR_DOWODU", 'C', 16}, {"NR_DOKUM", 'C', 8}, {"KONTO_WN", 'C', 12},
      {"KONTO_MA", 'C', 12}, {"DATA_WPROW", 'D', 8}, {"DATA_TRANS", 'D', 8}, {"OPIS_TRANS", 'C', 30},
      {"KWOTA", 'N', 12, 2}, {"DATA_DOW", 'D', 8}, {"KWOTA_WAL", 'N', 12, 2}, {"KOD_WAL", 'C', 3},
      {"DZIENNIK", 'C', 3}, {"DATA_PLATN", 'D', 8}, {"ROZL_WN", 'L', 1}, {"ROZL_MA", 'L', 1},
      {"NR_PIERW", 'C', 16}, {"DATA_PODAT", 'D', 8}, {"NR_NIP", 'C', 20}, {"TYP_TRANS", 'C', 1},
      {"RODZ_TRANS", 'C', 1}, {"OBROT_22", 'N', 12, 2}, {"PODATEK_22", 'N', 12, 2}, {"OBROT_7", 'N', 12, 2},
      {"PODATEK_7", 'N', 12, 2}, {"OBROT0_EKS", 'N', 12, 2}, {"OBROT0_KR", 'N', 12, 2}, {"OBROT_ZW", 'N', 12, 2},
      {"OBROT_D1", 'N', 12, 2}, {"STAWKA_D1", 'N', 4, 1}, {"PODATEK_D1", 'N', 12, 2}, {"OBROT_D2", 'N', 12, 2},
      {"STAWKA_D2", 'N', 4, 1}, {"PODATEK_D2", 'N', 12, 2}, {"NAZWA_SKR", 'C', 35}, {"NAZWA_FULL", 'C', 70},
      {"KOD_MIASTO", 'C', 25}, {"ULICA_DOM", 'C', 35}, {"REGON", 'C', 40}, {"BANK", 'C', 40},
      {"NR_RACH", 'C', 40}, {"TEL_FAX", 'C', 40}, {"REPREZENT", 'C', 40}, {"UWAGI", 'C', 50}};
  return p;
}

std::vector<DbfField> PolaTabeliRAKSHurt() {
  // A different layout, not to be filled through Pole: index 5 is DATA_TRANS here but DATA_WPROW
  // in PolaTabeliRAKS. It has one PODATEK field with a rate mark instead of fields per rate, and
  // shorter document numbers.
  return {{"KOD_DEKRET", 'C', 3}, {"NR_DOWODU", 'C', 12}, {"NR_DOKUM", 'C', 6}, {"KONTO_WN", 'C', 12},
          {"KONTO_MA", 'C', 12}, {"DATA_TRANS", 'D', 8}, {"OPIS_TRANS", 'C', 30}, {"KWOTA", 'N', 12, 2},
          {"DATA_DOW", 'D', 8}, {"DATA_PLATN", 'D', 8}, {"NR_PIERW", 'C', 12}, {"ROZL_WN", 'L', 1},
          {"ROZL_MA", 'L', 1}, {"KWOTA_WAL", 'N', 12, 2}, {"KOD_WAL", 'C', 3}, {"DATA_PODAT", 'D', 8},
          {"STAWKA_POD", 'C', 1}, {"TYP_TRANS", 'C', 1}, {"RODZ_TRANS", 'C', 1}, {"PODATEK", 'N', 12, 2},
          {"NAZW_SKR", 'C', 35}, {"NAZWA_FULL", 'C', 70}, {"KOD_MIASTO", 'C', 25}, {"ULICA_DOM", 'C', 35},
          {"REGON", 'C', 40}, {"BANK", 'C', 40}, {"NR_RACH", 'C', 40}, {"NR_NIP", 'C', 20},
          {"TEL_FAX", 'C', 40}, {"REPREZENT", 'C', 40}, {"UWAGI", 'C', 50}};
}

OpcjeRejestruDoRAKSA CzytajOpcjeRejestruDoRAKSA() {
  OpcjeRejestruDoRAKSA o;
  o.kontrahenci = CzytajOpcjeRejestruDoWimera();
  // Set to 0 whatever the variant holds: in this export the document classes are chosen by the
  // boxes read below, through WarunkiKlasDokumentow.
  o.kontrahenci.KOREKTY = 0;
  o.kontrahenci.RODZAJDOKUMENTU = 0;
  o.PARAGONY = Bajt("Paragony");
  o.PLIKEKSPORTOWY = Tekst("PlikEksportowy");
  o.ROZLICZENIEZODBIORCAMI = Tekst("RozliczeniezOdbiorcami");
  o.ROZLICZENIEZDOSTAWCAMI = Tekst("RozliczeniezDostawcami");
  o.PRZYCHODZESPRZEDAZY = Tekst("PrzychodzeSprzedazy");
  o.VATNALICZONY = Tekst("VATNaliczony");
  o.VATNALEZNY = Tekst("VATNalezny");
  o.TOWARY = Tekst("Towary");
  o.OPAKOWANIA = Tekst("Opakowania");
  o.DOSTAWYNIEFAKTUROWANE = Tekst("DostawyNiefakturowane");
  o.WARTOSCZAKUPU = Tekst("WartoscZakupu");
  o.KASA = Tekst("Kasa");
  o.BANK = Tekst("Bank");
  o.PRACOWNICY = Tekst("Pracownicy");
  // The boxes count as ticked only when the value is exactly 1.
  o.FAKTURYZAKUPU = Bajt("FakturyZakupu");
  o.KOREKTYZAKUPU = Bajt("KorektyZakupu");
  o.FAKTURYSPRZEDAZY = Bajt("FakturySprzedazy");
  o.KOREKTYSPRZEDAZY = Bajt("KorektySprzedazy");
  o.OPERACJEKASOWE = Bajt("OperacjeKasowe");
  o.OPERACJEBANKOWE = Bajt("OperacjeBankowe");
  o.TRESCZAKUPU = Tekst("TrescZakupu");
  o.TRESCKOREKTYZAKUPU = Tekst("TrescKorektyZakupu");
  o.TRESCSPRZEDAZY = Tekst("TrescSprzedazy");
  o.TRESCKOREKTYSPRZEDAZY = Tekst("TrescKorektySprzedazy");
  return o;
}

// Each X of the template, in either case, is replaced by the code without its trailing blanks;
// other characters become capitals, while the code keeps its case. "201-x" with "0045" gives
// "201-0045", and with an empty code "201-".
std::string KontoZSzablonu(std::string_view szablon, std::string_view kod) {
  const std::string k = BezKoncowychSpacji(kod);
  std::string konto;
  for (char c : szablon) {
    const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (d == 'X') konto += k;
    else konto += d;
  }
  // The account fields are 12 wide: "201-X" with "123456789" would make 13 characters and becomes
  // "201-12345678".
  if (konto.size() > 12) konto.resize(12);
  return konto;
}

std::string WarunkiKlasDokumentow(const OpcjeRejestruDoRAKSA& o, double idParagonu, double firma) {
  using rejestry::Nieustawione;
  using rejestry::StronaSprzedazy;
  using rejestry::StronaZakupu;
  const std::string korekta = "isnull(a.DOK_KOREKTY,0)<>0", zwykly = Nieustawione("a.DOK_KOREKTY");
  const std::string paragon = RealToText(idParagonu);
  // Built from exclusions: a box that is not ticked removes its class, so with all of them ticked
  // only the company condition remains. Each piece starts with " and", so the result must follow
  // an existing condition.
  std::string w;
  if (o.FAKTURYZAKUPU != 1) w += " and not (" + StronaZakupu() + " and " + zwykly + ")";
  if (o.KOREKTYZAKUPU != 1) w += " and not (" + StronaZakupu() + " and " + korekta + ")";
  // Receipts without sales invoices narrow the sales invoices only: purchases and corrections follow
  // their own boxes.
  if (o.FAKTURYSPRZEDAZY != 1 && o.PARAGONY == 1)
    w += " and not (" + StronaSprzedazy() + " and " + zwykly + " and a.id_typu<>" + paragon + ")";
  else if (o.FAKTURYSPRZEDAZY != 1)
    w += " and not (" + StronaSprzedazy() + " and " + zwykly + ")";
  else if (o.PARAGONY != 1)
    w += " and a.id_typu<>" + paragon;
  if (o.KOREKTYSPRZEDAZY != 1) w += " and not (" + StronaSprzedazy() + " and " + korekta + ")";
  w += " and a.id_firmy=" + RealToText(firma);
  return w;
}

// With `liczba` the same joins and conditions return a count, so the progress total agrees with
// the rows read. There is one row per document and VAT code; the inner joins drop a document
// without a payer or VAT rows, so it is neither exported nor booked.
std::string ZapytanieHandloweRAKSA(const OpcjeRejestruDoRAKSA& o, DayNumber od, DayNumber doDnia, double firma,
                                   double biezacyMagazyn, double idParagonu, bool liczba) {
  const std::string zlaczenia =
      " from DOKUMENT_HANDLOWY a inner join      KONTRAHENT kon on (a.ID_PLATNIKA = kon.ID_KONTRAHENTA) inner join "
      "     INTER_DOKH_VAT_V iv on (a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO) left outer join       "
      "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO wz on (a.ID_DOKUMENTU_HANDLOWEGO = wz.ID_DOK_HANDLOWEGO)  where "
      "a.DATA_WYSTAWIENIA between ";
  const std::string warunki = std::to_string(od) + " and " + std::to_string(doDnia > 0 ? doDnia : kBezKonca) +
                              " and   a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0" +
                              WarunkiKontrahentaIMagazynu(o.kontrahenci, biezacyMagazyn) +
                              WarunkiKlasDokumentow(o, idParagonu, firma);
  if (liczba) return "select count(*)" + zlaczenia + warunki;
  // WierszHandlowy reads these columns by position (0 the id, 11 to 13 the VAT code, net and VAT),
  // so a new column belongs at the end. The ordering keeps a document's rows together, which its
  // first-row test needs.
  return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, kon.NAZWA, kon.NIP, "
         "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, wz.WARTOSC_ZAKUPU_NETTO, iv.KOD_VAT, "
         "iv.NETTO, iv.VAT, a.TYP_DOKUMENTU, a.DOK_KOREKTY, kon.NAZWA_PELNA, kon.REGON, a.TERMIN_PLAT, "
         "kon.RAKS_KOD_KONTRAHENTA" +
         zlaczenia + warunki + " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
}

// `id` is a cash desk or a company account depending on `bankowe`: both are compared with the same
// column, and the signature list keeps the two kinds apart. Rows start from the settlements, so a
// document without any does not appear.
std::string ZapytanieFinansoweRAKSA(bool bankowe, DayNumber od, DayNumber doDnia, double id, bool liczba) {
  // The settled document's number comes from the settlements themselves: the settlements' view
  // sums every settlement's payments, which the embedded database would do again for every row.
  const std::string zlaczenia =
      " from  INTER_FIN_ROZRACH r left outer join ROZRACHUNEK dh  on (r.ID_ROZRACHUNKU = dh.ID_ROZRACHUNKU and "
      "dh.TYP_DOK='h') inner join DOKUMENT_FINANSOWY df on (r.ID_DOKUMENTU_FINANSOWEGO = df.ID_DOKUMENTU_FINANSOWEGO) "
      "inner join  TYP_DOKUMENTU_FINANSOWEGO tf ON (tf.ID_TYPU = df.ID_TYPU) left outer join KONTRAHENT kon ON "
      "(kon.ID_KONTRAHENTA = df.ID_PLATNIKA and df.TYP_PLATNIKA='k') LEFT OUTER JOIN PRACOWNIK pra ON "
      "(pra.ID_PRACOWNIKA = df.ID_PLATNIKA and df.TYP_PLATNIKA='p')  where df.trybrejestracji=0 and df.DATA between ";
  const std::string warunki =
      std::to_string(od) + " and " + std::to_string(doDnia > 0 ? doDnia : kBezKonca) +
      (bankowe ? " and tf.SYGNATURA in ('BP','BW','PO','PW')" : " and tf.SYGNATURA in ('KP','KW')") +
      " and df.ID_RACHUNKU_KASY = " + RealToText(id);
  if (liczba) return "select count(*)" + zlaczenia + warunki;
  // WierszFinansowy reads these by position. abs() takes the sign off the amount, and the
  // signature in column 16 then decides the sides of the entry.
  return "select df.ID_DOKUMENTU_FINANSOWEGO,  df.NUMER,  df.DATA,  kon.NAZWA,  kon.NIP,  kon.KOD_POCZTOWY,  "
         "kon.ULICA_LOKAL,  kon.MIEJSCOWOSC,  kon.NAZWA_PELNA,  kon.REGON,  kon.RAKS_KOD_KONTRAHENTA, "
         "abs(isnull(r.KWOTA,0)),  df.TYP_PLATNIKA,  pra.KOD_PRACOWNIKA,  df.TYP_PLATNIKA,  df.TYTULEM,  "
         "tf.SYGNATURA,  df.TYP_PLATNIKA,  dh.NUMER,  pra.NR_EWIDENCYJNY" +
         zlaczenia + warunki + " order by df.DATA, df.ID_DOKUMENTU_FINANSOWEGO, r.ID_POZYCJI";
}

WynikRejestruDoRAKSA ZapiszRejestrDoRAKSA(const std::string& plik, const OpcjeRejestruDoRAKSA& o, DayNumber od,
                                          DayNumber doDnia, const KasaIRachunek& kr, PostepRAKS* postep,
                                          std::string& blad) {
  // The result counts as written only after Commit. The entries go in the order trade, cash, bank,
  // and a failure in one part skips those after it.
  WynikRejestruDoRAKSA wynik;
  auto c = db::DefaultConnection();
  if (!c) {
    blad = "Brak połączenia z bazą danych.";
    return wynik;
  }
  const double firma = GLO.ID_FIRMY;
  // The id of this company's receipt type (signature PR), by which the conditions tell receipts
  // from other sales documents.
  const double paragon = Value(sulrun::FUNCSQL("select id_typu from typ_dokumentu_handlowego where id_firmy=" +
                                               RealToText(firma) + " and sygnatura='PR'"))
                             .toDouble();
  ZapisRAKS z(o, wynik, blad);
  // Created before the queries run, so a file that cannot be made is reported without reading any
  // documents.
  if (!z.Tabela().Create(plik, TODAY())) {
    blad = z.Tabela().Error();
    wynik.krok = z.Tabela().FailedStep();
    return wynik;
  }
  bool ok = Wiersze(*c, ZapytanieHandloweRAKSA(o, od, doDnia, firma, GLO.ID_MAGAZYNU, paragon, false),
                    ZapytanieHandloweRAKSA(o, od, doDnia, firma, GLO.ID_MAGAZYNU, paragon, true),
                    "Dokumenty handlowe ...", postep, [&](const db::ResultSet& r) { return z.WierszHandlowy(r); },
                    blad);
  // Needs both the variant's box and a chosen cash desk; cancelling the choice leaves this part
  // out without failing the run.
  if (ok && o.OPERACJEKASOWE == 1 && kr.kasaWybrana) {
    const std::string konto = KontoZSzablonu(o.KASA, kr.kodKasy);
    ok = Wiersze(*c, ZapytanieFinansoweRAKSA(false, od, doDnia, kr.idKasy, false),
                 ZapytanieFinansoweRAKSA(false, od, doDnia, kr.idKasy, true), "Dokumenty kasowe ...", postep,
                 [&](const db::ResultSet& r) { return z.WierszFinansowy(r, konto); }, blad);
  }
  if (ok && o.OPERACJEBANKOWE == 1 && kr.rachunekWybrany) {
    // The bank account is a fixed text cut to the field's 12 characters, whereas the cash account
    // above is a template filled with the desk's symbol.
    ok = Wiersze(*c, ZapytanieFinansoweRAKSA(true, od, doDnia, kr.idRachunku, false),
                 ZapytanieFinansoweRAKSA(true, od, doDnia, kr.idRachunku, true), "Dokumenty bankowe ...", postep,
                 [&](const db::ResultSet& r) { return z.WierszFinansowy(r, o.BANK.substr(0, 12)); }, blad);
  }
  // The id lists are emptied along with the abandoned table, so that no document can be booked
  // that is not in a file. A failed Commit below does the same.
  if (!ok) {
    z.Tabela().Abandon();
    wynik.handlowe.clear();
    wynik.finansowe.clear();
    return wynik;
  }
  if (!z.Tabela().Commit()) {
    blad = z.Tabela().Error();
    wynik.krok = z.Tabela().FailedStep();
    wynik.handlowe.clear();
    wynik.finansowe.clear();
    return wynik;
  }
  wynik.zapisano = true;
  return wynik;
}

// Call only once the table is in place. An empty text means success; otherwise it says why the
// documents were not marked.
std::string ZaksiegujWyeksportowane(const std::vector<double>& handlowe, const std::vector<double>& finansowe) {
  return OznaczZaksiegowane(handlowe, finansowe);
}

std::string BladTabeliRAKS(const std::string& plik, const std::string& blad, runtime::DbfTable::Step krok) {
  std::string t = "Nie zapisano pliku wymiany „" + plik + "”.|" + blad;
  // The step number is added only when the table reported a failed step; for a query error or an
  // oversized amount the text stands alone.
  if (krok != runtime::DbfTable::Step::None) t += " " + std::to_string(static_cast<int>(krok));
  return t;
}

void REJESTRDORAKSA(std::uint8_t /*podglad*/) {
  // The response is 2 until the last line sets 1, so a caller sees success only after a table was
  // written. It is set again after windows that change it.
  kelda::GLOBALRESPONSE = 2;
  OpcjeRejestruDoRAKSA o = CzytajOpcjeRejestruDoRAKSA();
  for (std::string* t : {&o.TRESCZAKUPU, &o.TRESCKOREKTYZAKUPU, &o.TRESCSPRZEDAZY, &o.TRESCKOREKTYSPRZEDAZY})
    if (t->size() > 100) t->resize(100);
  std::string plik = o.PLIKEKSPORTOWY;
  if (!RejestrDoRAKSA_Pre(plik)) return;
  kelda::GLOBALRESPONSE = 2;
  if (plik.empty()) {
    sulrun::MSG_OSTRZEZENIE("Proszę podać nazwę pliku.");
    return;
  }
  if (!sulrun::PYTAJOZAKRESDAT()) return;
  if (!ZapytajOKontrahentaIMagazyn(o.kontrahenci)) return;
  KasaIRachunek kr;
  if (o.OPERACJEKASOWE == 1) {
    kelda::GLOBALREQUEST = 4;
    dirvak::KASA_BRW(GLO.ID_FIRMY);
    // The browse answers through these globals, so the response and the current record are read at
    // once, before another window can change them.
    kr.kasaWybrana = kelda::GLOBALRESPONSE == 1;
    if (kr.kasaWybrana) {
      kr.idKasy = kelda::KASY.ID_KASY;
      kr.kodKasy = kelda::KASY.SYMBOL.str();
    }
  }
  if (o.OPERACJEBANKOWE == 1) {
    kelda::GLOBALREQUEST = 4;
    dirvak::RACHUNKI_FIRMY_BRW();
    kr.rachunekWybrany = kelda::GLOBALRESPONSE == 1;
    if (kr.rachunekWybrany) kr.idRachunku = kelda::RACHFIR.ID_RACHUNKU;
  }
  // Choosing a desk or an account leaves 1 here; without this reset a failed write would still
  // report success.
  kelda::GLOBALRESPONSE = 2;

  std::string blad;
  WynikRejestruDoRAKSA wynik;
  {
    // The block ends the progress window's life before any message is shown.
    OknoPostepuRAKS postep;
    wynik = ZapiszRejestrDoRAKSA(plik, o, GLO.DATA_OD_LOC.get(), GLO.DATA_DO_LOC.get(), kr,
                                 postep.Jest() ? &postep : nullptr, blad);
  }
  if (!wynik.zapisano) {
    sulrun::MSG_OSTRZEZENIE(BladTabeliRAKS(plik, blad, wynik.krok));
    return;
  }
  NAZWAPLIKUEKSPORTU = plik;
  std::string tekst = "Zakończono generację pliku wymiany.";
  // A booking error does not undo the export: the table stays in place and the reason is added to
  // the closing message.
  if (const std::string e = ZaksiegujWyeksportowane(wynik.handlowe, wynik.finansowe); !e.empty())
    tekst += "|Dokumentów nie oznaczono jako zaksięgowane: " + e;
  if (!wynik.bezPola.empty()) {
    std::string kody;
    // Each code is listed with its number of entries, for example "23 (zapisów: 4)".
    for (const auto& [kod, ile] : wynik.bezPola)
      kody += (kody.empty() ? "" : ", ") + kod + " (zapisów: " + std::to_string(ile) + ")";
    tekst += "|Stawki VAT bez pól w tabeli (kwoty tylko w polu KWOTA): " + kody + ".";
  }
  if (!kr.kasaWybrana) tekst += "|Nie wybrano kasy: operacje kasowe pominięto.";
  if (!kr.rachunekWybrany) tekst += "|Nie wybrano rachunku: operacje bankowe pominięto.";
  sulrun::MSG_INFORMACJA(tekst);
  kelda::GLOBALRESPONSE = 1;
}

KV_PROCEDURA_RAPORTU(REJESTRDORAKSA);

}  // namespace kv
