#pragma once
// The result list of a statement (LIS): the rows of the statement of the calling thread's
// definition with the subtotal rows of its groups and the grand total, as the designer's window
// lists them, exports them (eksport_zestawienia.h) and the printed statement prints them.
//
//   ZALADUJLISTE();                       // the statement run on the read-only path into LIS
//   for (std::size_t i = 1; i <= LIS.Records(); ++i) ... LIS.Lp(i), LIS.Tekst(i, n)
//   LIS.Get(i); LIS.LP; LIS.Kolumna(n)    // or an entry into the buffer, as the runtime's queues
//
// An entry holds LP (the running number of a data row, 0 in subtotal and total rows) and the
// texts P1 ... P50, the n-th the column of the n-th field of Q1, at most 499 characters each (longer
// values are cut). The entries keep their texts at their real length, one after another in large
// blocks: a row costs its texts and a few bytes more, never 50 fixed fields.
//
// A load that fails (a statement the checker refused, one the database refused, a read that broke
// off) leaves the list empty with Blad() set: the exports then write no file.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/definicja_zestawienia.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

inline constexpr int kKolumnyListy = 50;

// The record buffer of LIS.
struct WierszListy {
  std::int32_t LP = 0;
  std::array<CString<500>, kKolumnyListy> P;  // P[0] is P1

  // Column n (from 1); column 1 for n outside 1 ... 50.
  CString<500>& Kolumna(int n) { return P[static_cast<std::size_t>(n >= 1 && n <= kKolumnyListy ? n - 1 : 0)]; }
};

class ListaZestawienia : public WierszListy {
 public:
  // Appends the buffer.
  void Add();
  // Appends a row: its number and its column texts (each cut to 499 characters; past 50 dropped).
  void Dopisz(std::int32_t lp, const std::vector<std::string>& kolumny);
  // Entry `pozycja` (from 1) into the buffer; false (error 30) when there is none.
  bool Get(std::size_t pozycja);
  // Empties the list and its error; the buffer keeps its contents.
  void Free();
  std::size_t Records() const { return wpisy_.size(); }

  // Without the buffer: the number and the text of column `kolumna` (from 1) of entry `pozycja`.
  std::int32_t Lp(std::size_t pozycja) const { return wpisy_.at(pozycja - 1).lp; }
  std::string_view Tekst(std::size_t pozycja, int kolumna) const;

  // Why the last load failed ("" when it did not).
  const std::string& Blad() const { return blad_; }
  void UstawBlad(std::string powod);

  // Memory the entries hold, and the bytes of their texts alone.
  std::size_t BajtyPamieci() const;
  std::size_t BajtyTekstow() const { return tekstow_; }

 private:
  struct Wpis {
    std::int32_t lp;
    std::uint32_t rozmiar;
    const char* dane;  // the number of columns, then each column's length and bytes
  };
  std::deque<Wpis> wpisy_;
  std::vector<std::unique_ptr<char[]>> bloki_;
  std::size_t ostatni_ = 0;    // bytes of the last block
  std::size_t wolne_ = 0;      // bytes left in it
  std::size_t zajete_ = 0;     // bytes of all blocks
  std::size_t tekstow_ = 0;
  std::string blad_;
  std::string kodowany_;       // the row being added

  char* Miejsce(std::size_t rozmiar);
};

// The calling thread's result list.
extern thread_local ListaZestawienia LIS;

// Fills `lista` from rows given one by one by `nastepny` (false after the last), with the subtotal
// and grand-total rows of the definition (podsumowania_zestawienia.h). The list is emptied first.
void WypelnijListe(ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                   const std::function<bool(std::vector<std::string>&)>& nastepny);

// Runs the statement of the calling thread's definition (GENERATEQUERY) on the read-only path
// (ESQL2ODCZYT) into LIS. A statement that gives none, or that fails, shows "Błąd wykonania
// zestawienia.|" with the reason, leaves LIS empty with Blad() set and the error status of the
// failure (ERRORCODE() 90).
void ZALADUJLISTE();

}  // namespace kv
