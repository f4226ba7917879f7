#pragma once
// The tax-book exchange file (TaxBookExchangeFile): the text file in which the trade documents go
// to the tax-book program. Bytes in order: CR LF (an empty first line), one fixed-width record per
// document ended by CR LF, and one byte 255 with no line end after it. docs/exports.md tells every
// position.
//
//   TaxBookExchangeFile plik;
//   if (!plik.Utworz(nazwa)) ... plik.Blad()               // nothing written, an earlier file as it was
//   ZbieraczDokumentow zbieracz([&](DokumentWymiany& d) { return ZapiszLinieRejestru(plik, d, blad); });
//   for (each result row) zbieracz.Wiersz(id, kod, netto, vat, [&](DokumentWymiany& d) { ...fields... });
//   zbieracz.Koniec();
//   if (!plik.Zakoncz()) ... plik.Blad()                  // else the file is in place, whole
//
// Two line forms: TaxBookLine (500 characters in a 517-character record, the period export of
// report 25) and TaxBookLineExt (510, 677, 690 or 711 characters by the compatibility mode, in a
// 714-character record, the document export window). A record is always written whole.
//
// Text is Windows-1250: a character that code page lacks takes its plain form (typographic quotes
// as '"', dashes as '-'), else '?'; each character is one byte, so positions count characters.
// A line break (CR LF as one blank), a CR, LF, TAB or any other control character in a text field is
// a blank. A number that does not fit its field (a line number above 99,999,999, an amount of more
// than 12 characters) writes no line: the caller is told which document and why.
//
// The file is written beside its target and takes the target's place only when complete: an error
// on the way removes what was written and leaves an earlier file of that name as it was.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/replacement_file.h"

namespace kv::db {
class ResultSet;
}
namespace kv::runtime {
class Window;
}

namespace kv {

inline constexpr std::string_view kDomyslnyPlikWymiany = "eksp2wim.wpm";
inline constexpr std::string_view kFiltrPlikowWymiany = "Pliki wymiany|*.wpm";
inline constexpr std::size_t kRekordRejestru = 517;   // the record of a TaxBookLine
inline constexpr std::size_t kRekordEksportu = 714;   // the record of a TaxBookLineExt
inline constexpr std::size_t kDlugoscLiniiRejestru = 500;
// The length of a TaxBookLineExt by compatibility mode 0 ... 3.
std::size_t DlugoscLiniiEksportu(int tryb);

// The net and VAT of one VAT code of a document.
struct KwotyKodu {
  Decimal netto, vat;
};

// A document as collected from the result rows of an export.
struct DokumentWymiany {
  double id = 0;
  std::int64_t lp = 0;  // running number of its line in the file, from 1
  DayNumber dataSprzedazy = 0, dataWystawienia = 0, terminPlatnosci = 0;
  std::string numer, nazwa, nip, kodPocztowy, ulica, miejscowosc, symbolKraju;
  std::string typDokumentu;  // "s", "ks" sales; "z", "kz" purchases
  std::string sygnatura;     // the document type's signature (FV, FVk, PR ...)
  bool korekta = false;
  Decimal wartoscNetto;
  std::map<std::string, KwotyKodu> kody;  // by VAT code as KodVat() gives it, summed
  std::uint8_t mp = 0, trojstronny = 0, potwierdzonyUe = 0, marzowy = 0, wewnetrzny = 0, rodzajZaliczki = 0,
               platnikVat = 0;
  Decimal marza1, marza2;
  std::string numerKorygowanego, numerPoprzedniejZaliczki, sygnaturaPoczatku, pesel;

  // A VAT entry of the document: two entries of one code add up.
  void DodajKod(std::string_view kod, const Decimal& netto, const Decimal& vat);
  bool Sprzedaz() const;
};

// Text without its trailing blanks and tabs.
std::string BezKoncowychSpacji(std::string_view s);
// Text for a field of a file: a CR LF pair as one blank, every other control character a blank.
std::string BezZnakowSterujacych(std::string_view s);

// A VAT code as the line forms compare it: without trailing blanks, in capitals ("zw" is "ZW").
std::string KodVat(std::string_view kod);

// The descriptions of the business events by document kind (the export window's configuration).
struct OpisyZdarzen {
  std::string paragon = "Sprzedaż detaliczna";
  std::string rachunek = "Sprzedaż towarów i usług";
  std::string fvats = "Sprzedaż towarów i usług";
  std::string fvatz = "Zakup towarów i usług";
  std::string kors = "Korekta sprzedaży";
  std::string korz = "Korekta zakupu";
};
// The description and the document kind (position 506) of a TaxBookLineExt by signature.
struct OpisRodzaju {
  std::string opis;
  int rodzaj = 0;
};
OpisRodzaju OpisPoSygnaturze(std::string_view sygnatura, bool potwierdzonyUe, const OpisyZdarzen& opisy);

// Whether a VAT code has a place in the line form (TaxBookLineExt in mode `tryb`; -1: TaxBookLine).
bool KodMaMiejsce(std::string_view kod, int tryb);

// The field forms, as Windows-1250 bytes of exactly their width.
std::string PoleLicznika(std::int64_t n);            // 8, right-aligned; "" when it does not fit
std::string PoleDaty(DayNumber d);                   // YYYYMMDD; a date 0 as 8 blanks
std::string PoleKwoty(const Decimal& k);             // 12, "     -123.45"; "" when it does not fit
std::string PoleTekstu(std::string_view utf8, std::size_t szerokosc);

// The whole record of a document (517 or 714 bytes); "" when a number does not fit, `blad` saying
// which and of what document.
std::string TaxBookLine(const DokumentWymiany& d, std::string& blad);
std::string TaxBookLineExt(const DokumentWymiany& d, int tryb, const OpisyZdarzen& opisy, std::string& blad);

class TaxBookExchangeFile {
 public:
  // Creates the file beside `plik` and writes its head; false (Blad) when it cannot be made.
  bool Utworz(const std::string& plik);
  // One record and its CR LF.
  bool DopiszRekord(std::string_view rekord);
  // The end mark, then the file into its place; false when either fails (nothing left behind).
  bool Zakoncz();
  // Removes what was written.
  void Porzuc() { plik_.Abandon(); }
  std::int64_t Linie() const { return linie_; }
  const std::string& Plik() const { return plik_.Target(); }
  const std::string& Blad() const { return plik_.Error(); }

 private:
  runtime::ReplacementFile plik_;
  std::int64_t linie_ = 0;
  std::string bufor_;
};

// Writes the TaxBookLine / TaxBookLineExt of `d` into the file; false with `blad` set when the line
// cannot be built or written.
bool ZapiszLinieRejestru(TaxBookExchangeFile& plik, const DokumentWymiany& d, std::string& blad);
bool ZapiszLinieEksportu(TaxBookExchangeFile& plik, const DokumentWymiany& d, int tryb, const OpisyZdarzen& opisy,
                         std::string& blad);

// Rows into documents: the rows of a document follow one another (ordered by issue date and id);
// each document is handed to `zapisz` when the next one starts and after the last row. The running
// number counts the documents from 1.
class ZbieraczDokumentow {
 public:
  using Zapis = std::function<bool(DokumentWymiany&)>;
  explicit ZbieraczDokumentow(Zapis zapisz) : zapisz_(std::move(zapisz)) {}

  // A row of document `id`: `pola` fills the document's fields when the row starts a new document.
  // False when writing the previous document failed (the collection then stops).
  bool Wiersz(double id, const std::function<void(DokumentWymiany&)>& pola);
  DokumentWymiany& Biezacy() { return biezacy_; }
  // Writes the last document; false when that failed.
  bool Koniec();
  std::int64_t Dokumenty() const { return lp_; }

 private:
  Zapis zapisz_;
  DokumentWymiany biezacy_;
  std::int64_t lp_ = 0;
  bool jest_ = false;
};

// What writing a file from the rows of a query came to.
struct ZapisPlikuWymiany {
  bool zapisano = false;   // the file is in place
  bool utworzono = false;  // the new file could be made (false: nothing was done)
  std::int64_t dokumenty = 0;
  std::string blad;        // why not, when not written ("" for no document without `pustyPlik`)
};
using PolaWiersza = std::function<void(const db::ResultSet&, DokumentWymiany&)>;
using ZapisLinii = std::function<bool(TaxBookExchangeFile&, const DokumentWymiany&, std::string&)>;
// Writes the file `plik` from the rows of `sql` on the library's connection (one or more rows per
// document, in order, the document id in the first column): `dokument` fills the document a row
// starts, `wiersz` takes every row into its document, `zapisz` writes each document's line. Without
// documents the file holds its head and end mark when `pustyPlik`, else no file is written. A
// failure leaves no file behind.
ZapisPlikuWymiany ZapiszPlikWymiany(const std::string& plik, const std::string& sql, const PolaWiersza& dokument,
                                    const PolaWiersza& wiersz, const ZapisLinii& zapisz, bool pustyPlik);

// The information window "Generuje plik wymiany ....." (title "ORVANE", module kolva065) while the
// object lives; none in silent runs, and a window that cannot open does not stop the export.
class OknoGenerowaniaPliku {
 public:
  // Another export's window of the same kind: its module and window label.
  explicit OknoGenerowaniaPliku(std::string_view modul = "kolva065", std::string_view okno = "Informacja");
  ~OknoGenerowaniaPliku();
  OknoGenerowaniaPliku(const OknoGenerowaniaPliku&) = delete;
  OknoGenerowaniaPliku& operator=(const OknoGenerowaniaPliku&) = delete;
  // The open window (its progress controls), or nullptr.
  runtime::Window* Okno() const { return okno_.get(); }

 private:
  std::unique_ptr<runtime::Window> okno_;
};

}  // namespace kv
