#pragma once
// The factoring files (FactoringFile): the sales documents the user marked go to the factoring
// company Handlowy-Heller as text files of fixed 274-byte records, one file per currency and sign
// (positive documents "f", negative ones "k"), each named by a delivery number of its own series.
// docs/exports.md tells every position.
//
//   ZlecenieFaktoringu z{.katalog = "/srv/heller", .klient = 49, .dataOperacji = dzis, .nrPlus = 7,
//                        .nrMinus = 3, .uzytkownik = GLO.ID_UZYTKOWNIKA, .firma = GLO.ID_FIRMY};
//   WynikFaktoringu w = GenerujPlikiFaktoringu(z);   // files in place, series stored, or nothing
//
// A record: "REC" (positive) or "GUT" (negative) data records, one per document in the order of
// the documents' ids, then the trailer "END" with the file's total and record count; CR LF at
// offsets 272-273, every byte not filled a blank. Text is Windows-1250 with the 18 Polish letters
// of names and addresses replaced by plain ones (ELIMINACJAPOLSKICHLITER).
//
// Every file of a run is written beside its target and all of them take their places only once the
// last one is complete; the series are stored after that. An error, or "Nie" to the question about
// an existing file, leaves no file of the run and the series as they were.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/replacement_file.h"

namespace kv {

inline constexpr std::size_t kRekordFaktoringu = 274;
inline constexpr int kDomyslnyKlientFaktoringu = 49;
// The kinds of the delivery-number series in NUMERACJA.
inline constexpr int kSeriaDodatnich = 101;
inline constexpr int kSeriaUjemnych = 102;

// The text with the 18 Polish letters (ą ć ę ł ń ó ś ź ż and their capitals) replaced by plain
// letters; every other character stays, so the text keeps its length in characters.
std::string ELIMINACJAPOLSKICHLITER(std::string_view tekst);

// A currency symbol as the files count it: without trailing blanks, an empty one "PLN".
std::string SymbolWalutyFaktoringu(std::string_view symbol);
// The factoring company's code of a currency (PLN 0, USD 1, SEK 2, CZK 5, GBP 9, HUF 11, DKK 17,
// NOK 20, EUR 36); nothing for another currency.
std::optional<int> KodWalutyFaktoringu(std::string_view symbol);

// An amount in 15 characters, decimal comma, two decimals, zero-filled ("000000001234,50"); in a
// negative file the minus first ("-00000001234,50"). "" when it does not fit.
std::string PoleKwotyFaktoringu(const Decimal& kwota, bool ujemny);

// folder + "/" + client in 3 digits + "f" or "k" + the delivery number in 3 digits + ".txt".
std::string NazwaPlikuFaktoringu(std::string_view katalog, int klient, bool ujemny, int numer);

// A document as read for a record.
struct DokumentFaktoringu {
  double id = 0;
  double platnik = 0;
  std::string numer;
  DayNumber dataWystawienia = 0;
  Decimal kwota;
  std::int64_t dniTerminu = 0;  // due date minus issue date
  std::string nazwa, ulica, kodPocztowy, miejscowosc;
};

// The data record of a document (274 bytes); "" when a field does not fit (the payer id above
// 999,999,999, an amount of more than 15 characters, due days outside 0-999 in a positive file),
// `blad` saying what.
std::string RekordFaktoringu(const DokumentFaktoringu& d, int klient, bool ujemny, int kodWaluty, std::string& blad);
// The trailer of a file; "" when its total does not fit.
std::string StopkaFaktoringu(int klient, bool ujemny, const Decimal& suma, std::int64_t rekordy);

// One file being written: the data records, then the trailer; beside its target until Zatwierdz.
class FactoringFile {
 public:
  bool Utworz(const std::string& plik, bool ujemny, int klient);
  // A data record; false when it could not be written (Blad).
  bool Dopisz(std::string_view rekord, const Decimal& kwota);
  // The trailer; false when its total does not fit or it could not be written.
  bool Zakoncz();
  // The file beside its target, put in place with the run's other files (ReplacementFile::CommitAll).
  runtime::ReplacementFile& Wymiana() { return plik_; }
  void Porzuc() { plik_.Abandon(); }
  const std::string& Plik() const { return plik_.Target(); }
  const std::string& Blad() const { return blad_.empty() ? plik_.Error() : blad_; }
  std::int64_t Rekordy() const { return rekordy_; }
  const Decimal& Suma() const { return suma_; }

 private:
  runtime::ReplacementFile plik_;
  bool ujemny_ = false;
  int klient_ = 0;
  std::int64_t rekordy_ = 0;
  Decimal suma_;
  std::string blad_;
};

// The next delivery numbers of the company's series for a year: the stored number + 1, else 1.
struct NumeryDoreczen {
  int plus = 1, minus = 1;
};
NumeryDoreczen NastepneNumeryDoreczen(double firma, int rok);
// Stores the last delivery numbers used in a year, each only when it is above what its series
// holds (a series never goes back); "" when done, else why not.
std::string ZapiszSerieDoreczen(double firma, int rok, int ostatniPlus, int ostatniMinus);

struct ZlecenieFaktoringu {
  std::string katalog;
  int klient = kDomyslnyKlientFaktoringu;
  DayNumber dataOperacji = 0;
  int nrPlus = 1, nrMinus = 1;  // the delivery numbers of the next files
  double uzytkownik = 0;        // whose marks (zaznaczone, use 4)
  double firma = 0;             // whose series
  // Whether an existing file of the name may be replaced (the question "Plik … już istnieje.
  // Czy zastąpić?" when not given).
  std::function<bool(const std::string& plik)> zastapic;
  // Called before each record is written; a text stops the run as a write failure would (tests).
  std::function<std::string(const std::string& plik)> przedZapisem;
};

struct WynikFaktoringu {
  bool zakonczono = false;   // every file in place and the series stored
  std::string komunikat;     // the closing message, or why the run stopped ("" when answered "Nie")
  std::vector<std::string> pliki;
  int nrPlus = 1, nrMinus = 1;  // the window's numbers after the run
};

// The run of "Generuj pliki" on the library's connection (the folder given, not empty).
WynikFaktoringu GenerujPlikiFaktoringu(const ZlecenieFaktoringu& z);

// The window "Eksport do Handlowego-Hellera SA"; GLOBALRESPONSE 1 after a completed run.
void EKSPORTDOHELLERA();

}  // namespace kv
