/*
 * Loads a statement's result and keeps its rows, totals included, as packed byte records in shared
 * blocks. ZALADUJLISTE generates the SQL, runs it into VAX2 and passes the fetched rows to
 * WypelnijListe; there PodsumowaniaZestawienia hands data and total rows alike to Dopisz. Dopisz
 * encodes a row in a scratch string and copies it into space from Miejsce, and Tekst and Get
 * decode it by walking the lengths from the front. Entries point straight into the blocks, so both
 * are released together, in Free.
 */
#include "designer/lista_zestawienia.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "designer/podsumowania_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"

namespace kv {

thread_local ListaZestawienia LIS;

namespace {

constexpr std::size_t kBlok = 64 * 1024;
constexpr std::size_t kZnakiKolumny = 499;

// Seven bits a byte, lowest first, the top bit set on all but the last byte: 300 is stored as 0xAC
// 0x02, and a length below 128 takes one byte.
void DopiszLiczbe(std::string& s, std::size_t v) {
  while (v >= 0x80) {
    s += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  s += static_cast<char>(v);
}

// Leaves p just past the number. Nothing bounds the read, so p must stand where DopiszLiczbe began
// a number.
std::size_t CzytajLiczbe(const char*& p) {
  std::size_t v = 0;
  for (int przesuniecie = 0;; przesuniecie += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    v |= static_cast<std::size_t>(b & 0x7F) << przesuniecie;
    if (!(b & 0x80)) return v;
  }
}

}  // namespace

// A row is never split: when it does not fit, the rest of the last block stays unused and a new
// block of kBlok bytes, or of the row's size if larger, is started. Growing bloki_ moves only the
// owning pointers, so the addresses held by earlier entries stay good.
char* ListaZestawienia::Miejsce(std::size_t rozmiar) {
  if (rozmiar > wolne_) {
    ostatni_ = std::max(rozmiar, kBlok);
    bloki_.push_back(std::make_unique<char[]>(ostatni_));
    zajete_ += ostatni_;
    wolne_ = ostatni_;
  }
  char* miejsce = bloki_.back().get() + (ostatni_ - wolne_);
  wolne_ -= rozmiar;
  return miejsce;
}

void ListaZestawienia::Dopisz(std::int32_t lp, const std::vector<std::string>& kolumny) {
  // Trailing empty columns are not kept.
  std::size_t ile = std::min<std::size_t>(kolumny.size(), kKolumnyListy);
  while (ile > 0 && kolumny[ile - 1].empty()) --ile;
  kodowany_.clear();
  DopiszLiczbe(kodowany_, ile);
  for (std::size_t n = 0; n < ile; ++n) {
    // The cut counts characters, while the length stored next is in bytes and may exceed 499.
    const std::string_view t = utf8::Left(kolumny[n], kZnakiKolumny);
    DopiszLiczbe(kodowany_, t.size());
    kodowany_.append(t);
    tekstow_ += t.size();
  }
  char* miejsce = Miejsce(kodowany_.size());
  std::memcpy(miejsce, kodowany_.data(), kodowany_.size());
  wpisy_.push_back({lp, static_cast<std::uint32_t>(kodowany_.size()), miejsce});
  ClearError();
}

void ListaZestawienia::Add() {
  std::vector<std::string> kolumny(kKolumnyListy);
  for (int n = 0; n < kKolumnyListy; ++n) kolumny[static_cast<std::size_t>(n)] = P[static_cast<std::size_t>(n)].str();
  Dopisz(LP, kolumny);
}

// The view points into a block and is good until Free. A column dropped as trailing and empty
// reads the same as one out of range: empty.
std::string_view ListaZestawienia::Tekst(std::size_t pozycja, int kolumna) const {
  if (pozycja < 1 || pozycja > wpisy_.size() || kolumna < 1) return {};
  const char* p = wpisy_[pozycja - 1].dane;
  const std::size_t ile = CzytajLiczbe(p);
  if (static_cast<std::size_t>(kolumna) > ile) return {};
  for (int n = 1;; ++n) {
    const std::size_t dlugosc = CzytajLiczbe(p);
    if (n == kolumna) return {p, dlugosc};
    p += dlugosc;
  }
}

bool ListaZestawienia::Get(std::size_t pozycja) {
  if (pozycja < 1 || pozycja > wpisy_.size()) {
    SetError(kErrEntryNotFound);
    return false;
  }
  const Wpis& w = wpisy_[pozycja - 1];
  LP = w.lp;
  const char* p = w.dane;
  const std::size_t ile = CzytajLiczbe(p);
  for (std::size_t n = 0; n < kKolumnyListy; ++n) {
    if (n < ile) {
      const std::size_t dlugosc = CzytajLiczbe(p);
      P[n] = std::string_view(p, dlugosc);
      p += dlugosc;
    } else {
      // Columns not stored are cleared, or the buffer would still show those of the entry read
      // before.
      P[n].clear();
    }
  }
  ClearError();
  return true;
}

void ListaZestawienia::Free() {
  // Swapping with a temporary gives the memory back, which clear() need not do.
  std::deque<Wpis>().swap(wpisy_);
  std::vector<std::unique_ptr<char[]>>().swap(bloki_);
  ostatni_ = wolne_ = zajete_ = tekstow_ = 0;
  blad_.clear();
}

void ListaZestawienia::UstawBlad(std::string powod) { blad_ = std::move(powod); }

std::size_t ListaZestawienia::BajtyPamieci() const {
  // The blocks, the entries (a deque keeps them in blocks of its own) and the list of blocks.
  return zajete_ + wpisy_.size() * sizeof(Wpis) + bloki_.capacity() * sizeof(bloki_[0]);
}

void WypelnijListe(ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                   const std::function<bool(std::vector<std::string>&)>& nastepny) {
  lista.Free();
  PodsumowaniaZestawienia podsumowania(
      opcje, pola,
      [&](RodzajWiersza, PoziomGrupy, std::int32_t lp, const std::vector<std::string>& kolumny) {
        lista.Dopisz(lp, kolumny);
      },
      kKolumnyListy);
  // One row vector serves all calls, and Wiersz may blank cells in it, so `nastepny` has to set
  // each column every time.
  std::vector<std::string> wiersz;
  while (nastepny(wiersz)) podsumowania.Wiersz(wiersz);
  // Without this the last open groups and the grand total would have no rows.
  podsumowania.Koniec();
}

void ZALADUJLISTE() {
  ListaZestawienia& lista = LIS;
  lista.Free();
  auto& vax2 = kelda::ResultFileOf(kelda::ResultFileId::VAX2);
  vax2.Clear();
  // A failure: the list empty, the reason shown, the error status that of the failure.
  auto blad = [&](std::string powod, ErrorStatus stan) {
    sulrun::CLOSESQL2();
    lista.Free();
    // Has to follow Free, which clears the reason.
    lista.UstawBlad(powod);
    sulrun::MSG_OSTRZEZENIE("Błąd wykonania zestawienia.|" + powod);
    // Code 0 means no runtime error lies behind the reason, so one is made up as a driver error.
    // The status is set last, after the closing and the message, so that neither can replace it.
    if (stan.code == 0) stan = {kErrDriver, powod, "ZESTAWIENIE", powod, {}};
    if (stan.code == kErrDriver) SetDriverError(stan.fileCode, stan.fileMessage, stan.file);
    else SetError(stan.code, stan.message, stan.file);
  };

  const std::string sql = GENERATEQUERY();
  if (!PowodBrakuZapytania().empty()) return blad(PowodBrakuZapytania(), {});
  if (sql.empty())
    return blad(Q1.Records() ? "Zestawienie nie daje zapytania: nie ma pól z kartoteki artykułów."
                             : "Zestawienie nie daje zapytania: nie ma wybranych pól.",
                {});
  sulrun::ESQL2ODCZYT(sql);
  if (ERRORCODE() != 0) {
    const ErrorStatus stan = CurrentError();
    return blad(stan.fileMessage.empty() ? stan.message : stan.fileMessage, stan);
  }
  const int kolumny = std::min(vax2.Columns(), kKolumnyListy);
  int koniec = 0;
  try {
    WypelnijListe(lista, QU1, Q1, [&](std::vector<std::string>& wiersz) {
      // Next gives a nonzero code both at the end and on a broken read. Either stops the loop, and
      // the code is kept outside it to be told apart afterwards.
      koniec = vax2.Next();
      if (koniec != 0) return false;
      wiersz.resize(static_cast<std::size_t>(kolumny));
      for (int n = 1; n <= kolumny; ++n) wiersz[static_cast<std::size_t>(n - 1)].assign(vax2.Field(n)->str());
      return true;
    });
  } catch (const std::exception& e) {
    return blad(e.what(), {});
  }
  // The rows read before a break are thrown away, so a partial result is not taken for a whole
  // one.
  if (koniec != kErrRecordNotAvailable) {
    const ErrorStatus stan = CurrentError();
    return blad(stan.fileMessage.empty() ? stan.message : stan.fileMessage, stan);
  }
  sulrun::CLOSESQL2();
  ClearError();
}

}  // namespace kv
