/*
 * Keeps the process's one table of window procedures, filled by registration and read by name.
 * Keys are upper-cased names, while each entry keeps its name as registered. A writer locks the
 * table exclusively and readers share the lock; a found entry is handed out as a shared pointer,
 * so it is called after the lock is released.
 */
#include "frame/window_procedures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "platform/runtime/decimal.h"

namespace kv {

namespace {

std::string Klucz(std::string_view nazwa) {
  std::string k(nazwa);
  // Folds ASCII letters alone: "ExecRap" and "EXECRAP" meet, but "ó" and "Ó" stay different.
  for (auto& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return k;
}

struct Rejestr {
  std::shared_mutex mutex;
  std::map<std::string, std::shared_ptr<const ProceduraOkna>> procedury;
};

Rejestr& Procedury() {
  static Rejestr rejestr;  // built on first use, so registration from static objects is safe
  return rejestr;
}

}  // namespace

namespace okna_detail {

bool LiczbaArgumentu(std::string_view tekst, double& liczba) {
  std::string t(tekst);
  // "1,5" is parsed as 1.5; "1,234.5" becomes "1.234.5", with two marks.
  std::replace(t.begin(), t.end(), ',', '.');
  const auto d = Decimal::Parse(t);
  if (!d) return false;
  liczba = d->toDouble();
  return std::isfinite(liczba);
}

}  // namespace okna_detail

bool RejestrujProcedureOkna(ProceduraOkna procedura) {
  auto& r = Procedury();
  std::unique_lock lock(r.mutex);
  auto klucz = Klucz(procedura.nazwa);
  if (r.procedury.count(klucz)) return false;
  r.procedury[klucz] = std::make_shared<const ProceduraOkna>(std::move(procedura));
  return true;
}

std::shared_ptr<const ProceduraOkna> ZnajdzProcedureOkna(std::string_view nazwa) {
  auto& r = Procedury();
  std::shared_lock lock(r.mutex);
  auto it = r.procedury.find(Klucz(nazwa));
  return it == r.procedury.end() ? nullptr : it->second;
}

std::vector<std::string> ZarejestrowaneProceduryOkien() {
  auto& r = Procedury();
  std::shared_lock lock(r.mutex);
  std::vector<std::string> nazwy;
  for (const auto& [klucz, p] : r.procedury) nazwy.push_back(p->nazwa);
  // The map is ordered by upper-cased key, the result by the names themselves: "Zeta" comes before
  // "alfa" here.
  std::sort(nazwy.begin(), nazwy.end());
  return nazwy;
}

}  // namespace kv
