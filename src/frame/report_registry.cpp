/*
 * Keeps one process-wide table of report procedures that are looked up by name without regard to
 * ASCII case. Each registration overload wraps a plain function pointer in a callable taking the
 * common argument struct, so a caller can run procedures of different signatures the same way.
 * Registration and temporary replacement take the table's lock exclusively, while lookup and
 * listing share it.
 */
#include "frame/report_registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace kv {

namespace {

// Only a to z are folded, so "KPKW_Rap" becomes "KPKW_RAP"; bytes of accented UTF-8 letters stay
// as they are and still distinguish names.
std::string Klucz(std::string_view nazwa) {
  std::string k(nazwa);
  for (auto& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return k;
}

struct Rejestr {
  std::shared_mutex mutex;
  std::map<std::string, std::shared_ptr<const ProceduraRaportu>> procedury;
};

Rejestr& Procedury() {
  static Rejestr rejestr;  // built on first use, so registration from static objects is safe
  return rejestr;
}

bool Dodaj(std::string nazwa, KsztaltProcedury ksztalt, std::function<void(const ArgumentyRaportu&)> f) {
  auto& r = Procedury();
  std::unique_lock lock(r.mutex);
  auto klucz = Klucz(nazwa);
  // The first registration wins: a name differing only in ASCII case is refused with false and the
  // stored entry stays.
  if (r.procedury.count(klucz)) return false;
  r.procedury[klucz] = std::make_shared<const ProceduraRaportu>(ProceduraRaportu{std::move(nazwa), ksztalt, std::move(f)});
  return true;
}

}  // namespace

std::string_view NazwaKsztaltu(KsztaltProcedury ksztalt) {
  switch (ksztalt) {
    case KsztaltProcedury::Podglad: return "(podgląd)";
    case KsztaltProcedury::PodgladId: return "(podgląd, id)";
    case KsztaltProcedury::PodgladBajt: return "(podgląd, bajt)";
    case KsztaltProcedury::PodgladBajtyId: return "(podgląd, bajt, bajt, id)";
    case KsztaltProcedury::PodgladNumerId: return "(podgląd, numer, id)";
  }
  return {};
}

bool RejestrujProcedure(std::string nazwa, void (*p)(std::uint8_t)) {
  return Dodaj(std::move(nazwa), KsztaltProcedury::Podglad, [p](const ArgumentyRaportu& a) { p(a.podglad); });
}
bool RejestrujProcedure(std::string nazwa, void (*p)(std::uint8_t, double)) {
  return Dodaj(std::move(nazwa), KsztaltProcedury::PodgladId, [p](const ArgumentyRaportu& a) { p(a.podglad, a.id); });
}
bool RejestrujProcedure(std::string nazwa, void (*p)(std::uint8_t, std::uint8_t)) {
  return Dodaj(std::move(nazwa), KsztaltProcedury::PodgladBajt,
               [p](const ArgumentyRaportu& a) { p(a.podglad, a.bajt1); });
}
bool RejestrujProcedure(std::string nazwa, void (*p)(std::uint8_t, std::uint8_t, std::uint8_t, double)) {
  return Dodaj(std::move(nazwa), KsztaltProcedury::PodgladBajtyId,
               [p](const ArgumentyRaportu& a) { p(a.podglad, a.bajt1, a.bajt2, a.id); });
}
// The two doubles are passed as number, then document id; swapping them would still compile.
bool RejestrujProcedure(std::string nazwa, void (*p)(std::uint8_t, double, double)) {
  return Dodaj(std::move(nazwa), KsztaltProcedury::PodgladNumerId,
               [p](const ArgumentyRaportu& a) { p(a.podglad, a.numer, a.id); });
}

std::shared_ptr<const ProceduraRaportu> ZnajdzProcedure(std::string_view nazwa) {
  auto& r = Procedury();
  std::shared_lock lock(r.mutex);
  auto it = r.procedury.find(Klucz(nazwa));
  // The returned pointer shares ownership, so the procedure stays usable after the lock is
  // released, even if its entry is replaced meanwhile.
  return it == r.procedury.end() ? nullptr : it->second;
}

std::vector<std::string> ZarejestrowaneProcedury() {
  auto& r = Procedury();
  std::shared_lock lock(r.mutex);
  std::vector<std::string> nazwy;
  for (const auto& [klucz, p] : r.procedury) nazwy.push_back(p->nazwa);
  // The map is ordered by folded key, the result by the spelling as registered: "AC" comes before
  // "Ab" here, though AB precedes AC in the map.
  std::sort(nazwy.begin(), nazwy.end());
  return nazwy;
}

ZastepstwoProcedury::ZastepstwoProcedury(std::string nazwa, KsztaltProcedury ksztalt,
                                         std::function<void(const ArgumentyRaportu&)> wywolaj)
    : nazwa_(std::move(nazwa)) {
  auto& r = Procedury();
  std::unique_lock lock(r.mutex);
  // For an unknown name this creates an empty slot, leaving poprzednia_ null, which tells the
  // destructor to erase the entry.
  auto& miejsce = r.procedury[Klucz(nazwa_)];
  poprzednia_ = miejsce;
  miejsce = std::make_shared<const ProceduraRaportu>(ProceduraRaportu{nazwa_, ksztalt, std::move(wywolaj)});
}

// Replacements of the same name must end in reverse order of creation, since each puts back what
// it found.
ZastepstwoProcedury::~ZastepstwoProcedury() {
  auto& r = Procedury();
  std::unique_lock lock(r.mutex);
  if (poprzednia_)
    r.procedury[Klucz(nazwa_)] = poprzednia_;
  else
    r.procedury.erase(Klucz(nazwa_));
}

}  // namespace kv
