/*
 * Turns query rows into fixed-width tax-book lines and writes them as an exchange file.
 * ZapiszPlikWymiany() reads the rows, ZbieraczDokumentow gathers consecutive rows of one id into a
 * document, and each finished document goes to the caller's line writer. The two Zapisz functions
 * for lines serve that purpose: they build a record and append it to the TaxBookExchangeFile. Both
 * record forms share their first 488 positions through Poczatek() and then add fields of their
 * own. The field functions return an empty string for a value that does not fit, and this travels
 * up as a false result with the reason in `blad`.
 */
#include "registers/exports/plik_wymiany.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/tarvix/codepage.h"

namespace kv {

namespace {

// The counter width goes with the limit of 99,999,999 in PoleLicznika(); the amount width includes
// the minus and the decimal point.
constexpr std::size_t kLicznik = 8, kKwota = 12;

}  // namespace

std::string BezKoncowychSpacji(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(0, e));
}

// Text for a field: a CR LF pair as one blank, every other control character as a blank.
std::string BezZnakowSterujacych(std::string_view s) {
  // A line break inside a name or address would split the record in two, since CR LF ends each
  // record. The pair becomes a single blank, so a CR LF between two words leaves one blank between
  // them.
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      r += ' ';
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      r += ' ';
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

namespace {

// A value outside 0 to 9 is written as "0", which keeps the field one byte wide.
std::string Cyfra(int n) { return std::string(1, static_cast<char>('0' + (n >= 0 && n <= 9 ? n : 0))); }

// The line being built: a buffer of blanks and a write position that advances by each field.
class Linia {
 public:
  explicit Linia(std::size_t rekord) : bufor_(rekord, ' ') {}
  void Pole(const std::string& bajty) {
    // Each field lands right after the one before, so the order of the calls is the layout of the
    // record. Leaving a field out moves all later ones; an empty value still has to be written as
    // blanks.
    bufor_.replace(pozycja_, bajty.size(), bajty);
    pozycja_ += bajty.size();
  }
  void Tekst(std::string_view utf8, std::size_t szerokosc) { Pole(PoleTekstu(utf8, szerokosc)); }
  void Data(DayNumber d) { Pole(PoleDaty(d)); }
  bool Kwota(const Decimal& k) {
    // An amount that does not fit leaves the position where it was, so the line must be given up,
    // not continued.
    std::string p = PoleKwoty(k);
    if (p.empty()) return false;
    Pole(p);
    return true;
  }
  std::size_t Pozycja() const { return pozycja_; }
  std::string& Bufor() { return bufor_; }

 private:
  std::string bufor_;
  std::size_t pozycja_ = 0;
};

// What fills an amount slot: the net or the VAT of one code, or nothing (always 0.00).
struct Slot {
  const char* kod;  // nullptr: always 0.00
  bool vat;
};

// The order of the slots is their order in the record. Net "ZW" stands in two of them, the seventh
// and the fifteenth, so its amount is written twice.
const std::array<Slot, 18> kSlotyRejestru = {{{"22", false}, {"12", false}, {"7", false}, {"0", false},
                                              {"3", false}, {nullptr, false}, {"ZW", false}, {"22", true},
                                              {"12", true}, {"7", true}, {nullptr, false}, {"3", true},
                                              {nullptr, false}, {nullptr, false}, {"ZW", false}, {nullptr, false},
                                              {nullptr, false}, {"NP", false}}};
// Differs from the register table in the second place, which holds "6" here, while "12" moves to
// the sixth for the net and the eleventh for the VAT.
const std::array<Slot, 18> kSlotyEksportu = {{{"22", false}, {"6", false}, {"7", false}, {"0", false},
                                              {"3", false}, {"12", false}, {"ZW", false}, {"22", true},
                                              {"6", true}, {"7", true}, {"12", true}, {"3", true},
                                              {nullptr, false}, {nullptr, false}, {"ZW", false}, {nullptr, false},
                                              {nullptr, false}, {"NP", false}}};
// The rates of mode 1 and later, net and VAT each.
const std::array<const char*, 4> kStawkiTrybu1 = {"5", "8", "23", "4"};

Decimal Wartosc(const DokumentWymiany& d, const char* kod, bool vat) {
  // An empty slot and a code the document does not have both give zero, so the slot is still
  // filled with 0.00. The code must be written as KodVat() leaves it, because the map is keyed
  // that way.
  if (!kod) return Decimal();
  auto it = d.kody.find(kod);
  if (it == d.kody.end()) return Decimal();
  return vat ? it->second.vat : it->second.netto;
}

std::string OpisDokumentu(const DokumentWymiany& d) {
  return "dokumentu " + d.numer + " (id " + std::to_string(static_cast<long long>(d.id)) + ")";
}

// Positions 1 to 488, shared by both forms; false when an amount does not fit.
bool Poczatek(Linia& l, const DokumentWymiany& d, bool rozszerzona, const OpisyZdarzen* opisy, std::string& blad) {
  // The first failure stops the building and leaves its reason in `blad`. `opisy` may be null only
  // when `rozszerzona` is false, since the extended form reads the descriptions through it.
  const std::string licznik = PoleLicznika(d.lp);
  if (licznik.empty()) {
    blad = "Numer wiersza " + std::to_string(d.lp) + " " + OpisDokumentu(d) + " nie mieści się w 8 znakach.";
    return false;
  }
  const bool sprzedaz = d.Sprzedaz();
  l.Pole(licznik);
  l.Pole("0");
  l.Data(d.dataSprzedazy);
  l.Data(d.dataSprzedazy);
  l.Data(d.dataWystawienia);
  l.Tekst(d.numer, 20);
  l.Tekst(d.nazwa, 70);
  const std::string ulica = BezKoncowychSpacji(d.ulica), kod = BezKoncowychSpacji(d.kodPocztowy);
  std::string adres = kod + " " + d.miejscowosc;
  if (!ulica.empty()) {
    // The street as stored may carry its own "ul." already: it is not written twice.
    const bool zPrzedrostkiem = ulica.size() >= 3 && (ulica.compare(0, 3, "ul.") == 0 || ulica.compare(0, 3, "Ul.") == 0 ||
                                                      ulica.compare(0, 3, "UL.") == 0);
    // The register form puts "ul." before a street that lacks it; the extended form writes the
    // street as stored. Street X, code K and town M give "ul.X, K M", and without a street only "K
    // M".
    adres = (rozszerzona || zPrzedrostkiem ? "" : "ul.") + ulica + ", " + adres;
  }
  l.Tekst(adres, 50);
  if (rozszerzona) {
    l.Tekst(OpisPoSygnaturze(d.sygnatura, d.potwierdzonyUe != 0, *opisy).opis, 40);
  } else {
    l.Tekst(d.korekta ? (sprzedaz ? "Zwrot od odbiorcy" : "Zwrot do dostawcy")
                      : (sprzedaz ? "Sprzedaż towarów" : "Zakup towarów"),
            40);
  }
  // Both values are two bytes wide; the blank before the 7 keeps the later fields in place.
  l.Pole(sprzedaz ? " 7" : "10");
  l.Pole(std::string(9, ' '));
  auto kwota = [&](const Decimal& k, const char* co) {
    if (l.Kwota(k)) return true;
    blad = "Kwota " + k.toString(2) + " (" + co + ") " + OpisDokumentu(d) + " nie mieści się w 12 znakach.";
    return false;
  };
  if (!kwota(d.wartoscNetto, "wartość netto")) return false;
  l.Pole(std::string(20, ' '));
  l.Pole(d.korekta ? "2" : "1");
  l.Tekst(d.nip, 13);
  l.Pole(sprzedaz ? "0" : "1");
  l.Pole(" ");
  // The fields so far take 272 bytes and the 18 slots of 12 take 216, which makes 488.
  for (const Slot& s : rozszerzona ? kSlotyEksportu : kSlotyRejestru) {
    const std::string co = s.kod ? std::string(s.vat ? "VAT " : "netto ") + s.kod : std::string("pusta");
    if (!kwota(Wartosc(d, s.kod, s.vat), co.c_str())) return false;
  }
  return true;
}

}  // namespace

std::size_t DlugoscLiniiEksportu(int tryb) {
  // These are the sums of the fields TaxBookLineExt() writes: 488 and 22 make 510, then mode 1
  // adds 167, mode 2 adds 13 and mode 3 adds 21. A field added there changes the length here as
  // well.
  switch (tryb) {
    case 1: return 677;
    case 2: return 690;
    case 3: return 711;
    default: return 510;
  }
}

std::string KodVat(std::string_view kod) {
  std::string r = BezKoncowychSpacji(kod);
  // Only the letters a to z are raised, so "zw " becomes "ZW" and "--" stays as it is.
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

void DokumentWymiany::DodajKod(std::string_view kod, const Decimal& netto, const Decimal& vat) {
  // Rows with the same code add up in one entry, whatever their case or trailing blanks: 100.00
  // under "zw" and 50.00 under "ZW" give 150.00.
  KwotyKodu& k = kody[KodVat(kod)];
  k.netto += netto;
  k.vat += vat;
}

bool DokumentWymiany::Sprzedaz() const {
  const std::string t = BezKoncowychSpacji(typDokumentu);
  // The list is exact: any other type, even a mixed "Ks", makes the document a purchase.
  return t == "s" || t == "S" || t == "ks" || t == "KS";
}

OpisRodzaju OpisPoSygnaturze(std::string_view sygnatura, bool potwierdzonyUe, const OpisyZdarzen& o) {
  // Signatures match exactly, case included, so "FV" and "FVk" are different kinds. The EU
  // confirmation matters for "FUE" alone, where it turns 3 into 4.
  const std::string s = BezKoncowychSpacji(sygnatura);
  if (s == "PR" || s == "PRk") return {o.paragon, 3};
  if (s == "RZ") return {o.rachunek, 3};
  if (s == "FV") return {o.fvats, 3};
  if (s == "FZ") return {o.fvatz, 1};
  if (s == "FVk") return {o.kors, 3};
  if (s == "FZk") return {o.korz, 1};
  if (s == "FUE") return {o.fvats, potwierdzonyUe ? 4 : 3};
  if (s == "FZUE") return {o.fvatz, 2};
  if (s == "FW") return {o.fvats, 5};
  if (s == "FR") return {o.fvatz, 1};
  return {};
}

bool KodMaMiejsce(std::string_view kod, int tryb) {
  // A negative mode asks about the register form, others about the extended one. "23" has no slot
  // in mode 0 but has one from mode 1, and "--" gets its place from mode 2. The line builders pass
  // over amounts under a code without a place, so this is how to find them beforehand.
  const std::string k = KodVat(kod);
  for (const Slot& s : tryb < 0 ? kSlotyRejestru : kSlotyEksportu)
    if (s.kod && k == s.kod) return true;
  if (tryb >= 1)
    for (const char* s : kStawkiTrybu1)
      if (k == s) return true;
  return tryb >= 2 && k == "--";
}

std::string PoleLicznika(std::int64_t n) {
  // The limit keeps the text within 8 digits, so the subtraction below cannot go under zero. 42
  // comes out as six blanks and "42".
  if (n < 0 || n > 99'999'999) return {};
  std::string t = std::to_string(n);
  return std::string(kLicznik - t.size(), ' ') + t;
}

std::string PoleDaty(DayNumber d) {
  // A missing date, zero or less, becomes eight blanks, so the fields after it do not move.
  if (d <= 0) return std::string(8, ' ');
  const CivilDate c = DayToDate(d);
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", c.year, c.month, c.day);
  return std::string(b, 8);
}

std::string PoleKwoty(const Decimal& k) {
  // Rounded to two places and set to the right with a decimal point: 1234.5 gives five blanks and
  // "1234.50". The largest amounts that fit are 999999999.99 and -99999999.99.
  std::string t = k.rounded(2).toString(2);
  if (t.size() > kKwota) return {};
  return std::string(kKwota - t.size(), ' ') + t;
}

std::string PoleTekstu(std::string_view utf8, std::size_t szerokosc) {
  // One byte per character in the code page, so the width is cut after the conversion; plain ASCII
  // (numbers, dates, most codes) is the same in both.
  std::string bajty = BezZnakowSterujacych(utf8);
  if (std::any_of(bajty.begin(), bajty.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    bajty = tarvix::EncodeTextKeeping(bajty, tarvix::CodePage::Windows1250);
  // Cuts text that is too long and fills short text with blanks, so the result always has exactly
  // the asked width.
  bajty.resize(szerokosc, ' ');
  return bajty;
}

std::string TaxBookLine(const DokumentWymiany& d, std::string& blad) {
  Linia l(kRekordRejestru);
  if (!Poczatek(l, d, false, nullptr, blad)) return {};
  l.Data(d.dataSprzedazy);
  // Any value other than zero counts as "1" here, while the extended form writes the digit itself.
  l.Pole(d.mp ? "1" : "0");
  l.Tekst(BezKoncowychSpacji(d.symbolKraju), 3);
  return std::move(l.Bufor());
}

std::string TaxBookLineExt(const DokumentWymiany& d, int tryb, const OpisyZdarzen& opisy, std::string& blad) {
  Linia l(kRekordEksportu);
  if (!Poczatek(l, d, true, &opisy, blad)) return {};
  l.Data(d.dataSprzedazy);
  l.Data(d.terminPlatnosci);
  l.Pole(Cyfra(d.mp));
  l.Pole(Cyfra(OpisPoSygnaturze(d.sygnatura, d.potwierdzonyUe != 0, opisy).rodzaj));
  l.Pole(Cyfra(d.trojstronny));
  // Converted before it is measured, so the three places count code-page bytes. It is set to the
  // right, unlike the other texts: "PL", also used for an empty symbol, gives one blank and "PL".
  std::string kraj = tarvix::EncodeTextKeeping(BezKoncowychSpacji(d.symbolKraju), tarvix::CodePage::Windows1250);
  if (kraj.empty()) kraj = "PL";
  if (kraj.size() > 3) kraj.resize(3);
  l.Pole(std::string(3 - kraj.size(), ' ') + kraj);
  auto kwota = [&](const Decimal& k, const std::string& co) {
    if (l.Kwota(k)) return true;
    blad = "Kwota " + k.toString(2) + " (" + co + ") " + OpisDokumentu(d) + " nie mieści się w 12 znakach.";
    return false;
  };
  // The modes build on each other: mode 3 writes the blocks of 1 and 2 before its own, so the
  // blocks must stay in this order.
  if (tryb >= 1) {
    for (const char* s : kStawkiTrybu1) {
      if (!kwota(Wartosc(d, s, false), std::string("netto ") + s)) return {};
      if (!kwota(Wartosc(d, s, true), std::string("VAT ") + s)) return {};
    }
    l.Pole(Cyfra(d.marzowy));
    if (!kwota(d.marza1, "marża") || !kwota(d.marza2, "marża")) return {};
    l.Tekst(d.numerKorygowanego, 20);
    l.Pole(Cyfra(d.rodzajZaliczki));
    l.Tekst(d.numerPoprzedniejZaliczki, 20);
    l.Tekst(d.sygnaturaPoczatku, 5);
  }
  if (tryb >= 2) {
    if (!kwota(Wartosc(d, "--", false), "netto --")) return {};
    l.Pole(Cyfra(d.wewnetrzny));
  }
  if (tryb >= 3) {
    l.Tekst(d.pesel, 20);
    l.Pole(Cyfra(d.platnikVat));
  }
  return std::move(l.Bufor());
}

bool TaxBookExchangeFile::Utworz(const std::string& plik) {
  // The file opens with an empty line, which is not counted among the records.
  linie_ = 0;
  if (plik_.Create(plik) != runtime::ReplacementFile::Problem::None) return false;
  return plik_.Write("\r\n");
}

bool TaxBookExchangeFile::DopiszRekord(std::string_view rekord) {
  bufor_.assign(rekord);
  bufor_ += "\r\n";
  // The line is counted only once it is written; the buffer is a member, so its storage can be
  // used again for the next record.
  if (!plik_.Write(bufor_)) return false;
  ++linie_;
  return true;
}

bool TaxBookExchangeFile::Zakoncz() {
  // One closing byte follows the last record, and only then is the file committed. If that byte
  // cannot be written, the file is given up.
  if (!plik_.Write(std::string_view("\xFF", 1))) {
    plik_.Abandon();
    return false;
  }
  return plik_.Commit();
}

bool ZapiszLinieRejestru(TaxBookExchangeFile& plik, const DokumentWymiany& d, std::string& blad) {
  const std::string rekord = TaxBookLine(d, blad);
  // On this path the line builder has already set `blad`; a failed write takes its text from the
  // file instead.
  if (rekord.empty()) return false;
  if (!plik.DopiszRekord(rekord)) {
    blad = plik.Blad();
    return false;
  }
  return true;
}

bool ZapiszLinieEksportu(TaxBookExchangeFile& plik, const DokumentWymiany& d, int tryb, const OpisyZdarzen& opisy,
                         std::string& blad) {
  const std::string rekord = TaxBookLineExt(d, tryb, opisy, blad);
  if (rekord.empty()) return false;
  if (!plik.DopiszRekord(rekord)) {
    blad = plik.Blad();
    return false;
  }
  return true;
}

bool ZbieraczDokumentow::Wiersz(double id, const std::function<void(DokumentWymiany&)>& pola) {
  // A change of id ends a document, so the query must return the rows of one id together. Ids 5,
  // 5, 7, 5 would make three documents numbered 1, 2 and 3, the last one a second document of id
  // 5. The document's own fields are read from its first row only.
  if (!jest_ || id != biezacy_.id) {
    if (jest_ && !zapisz_(biezacy_)) return false;
    biezacy_ = DokumentWymiany{};
    biezacy_.id = id;
    biezacy_.lp = ++lp_;
    jest_ = true;
    pola(biezacy_);
  }
  return true;
}

bool ZbieraczDokumentow::Koniec() {
  if (!jest_) return true;
  // Cleared before the write, so a second call writes nothing more. This call is needed because
  // the last document has no following id to push it out.
  jest_ = false;
  return zapisz_(biezacy_);
}

ZapisPlikuWymiany ZapiszPlikWymiany(const std::string& plik, const std::string& sql, const PolaWiersza& dokument,
                                    const PolaWiersza& wiersz, const ZapisLinii& zapisz, bool pustyPlik) {
  ZapisPlikuWymiany wynik;
  auto polaczenie = db::DefaultConnection();
  if (!polaczenie) {
    wynik.blad = "Brak połączenia z bazą danych.";
    return wynik;
  }
  TaxBookExchangeFile f;
  if (!f.Utworz(plik)) {
    wynik.blad = f.Blad();
    return wynik;
  }
  wynik.utworzono = true;
  // The writer puts its error straight into the result, where the test after the loop finds it.
  ZbieraczDokumentow zbieracz([&](DokumentWymiany& d) { return zapisz(f, d, wynik.blad); });
  try {
    auto rs = polaczenie->query(sql);
    while (rs->next()) {
      if (!zbieracz.Wiersz(Value(rs->text(0)).toDouble(), [&](DokumentWymiany& d) { dokument(*rs, d); })) break;
      // Called for every row, the first of a document included, after Wiersz() has made the row's
      // document the current one.
      wiersz(*rs, zbieracz.Biezacy());
    }
  } catch (const db::DbError& e) {
    f.Porzuc();
    wynik.blad = std::string("Błąd odczytu dokumentów: ") + e.what();
    return wynik;
  }
  // The order of the tests matters. After a failed write the same document is still held, and
  // Koniec() would try to write it again, so an error ends the test first. A run without documents
  // drops the file with no error text unless an empty file is wanted.
  if (!wynik.blad.empty() || !zbieracz.Koniec() || (zbieracz.Dokumenty() == 0 && !pustyPlik)) {
    f.Porzuc();
    return wynik;
  }
  if (!f.Zakoncz()) {
    wynik.blad = f.Blad();
    return wynik;
  }
  wynik.zapisano = true;
  wynik.dokumenty = zbieracz.Dokumenty();
  return wynik;
}

OknoGenerowaniaPliku::OknoGenerowaniaPliku(std::string_view modul, std::string_view okno) {
  if (kelda::GLO.EXECRAPTRYBCICHY.get() == 1) return;
  try {
    okno_ = runtime::Window::FromLayout(std::string(modul), std::string(okno));
    okno_->Open();
    okno_->Display();
  } catch (const std::exception&) {
    // The window is only a display: if it cannot be built or opened, the pointer is emptied and
    // the caller goes on without it. The destructor therefore tests the pointer first.
    okno_.reset();
  }
}

OknoGenerowaniaPliku::~OknoGenerowaniaPliku() {
  if (okno_ && okno_->IsOpen()) okno_->Close();
}

}  // namespace kv
