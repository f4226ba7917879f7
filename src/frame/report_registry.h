#pragma once
// Report procedures by name. Every report procedure of every subsystem registers itself once, in
// its own source file, so that the family dispatchers can name procedures by the product's names
// without knowing where (or whether) they are built:
//
//   void KPKW_Rap(std::uint8_t podglad, double id);
//   KV_PROCEDURA_RAPORTU(KPKW_Rap);
//
// The procedure's C++ signature tells how it is called; the dispatchers pass what their tables
// name (the preview flag first, then the flags and the document id). A name that nobody
// registered is a report that is not built in this version: the dispatcher answers it with a
// Polish warning instead of running anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// What a dispatcher hands to a report procedure.
struct ArgumentyRaportu {
  std::uint8_t podglad = 0;  // 1: show the preview first
  std::uint8_t bajt1 = 0;    // the further flags, where the table names them
  std::uint8_t bajt2 = 0;
  double id = 0;             // the document id
  double numer = 0;          // the report number (for the procedures that take it)
};

// The argument lists a report procedure may have.
enum class KsztaltProcedury {
  Podglad,         // (BYTE preview)
  PodgladId,       // (BYTE preview, REAL id)
  PodgladBajt,     // (BYTE preview, BYTE flag)
  PodgladBajtyId,  // (BYTE preview, BYTE flag, BYTE flag, REAL id)
  PodgladNumerId,  // (BYTE preview, REAL report number, REAL id)
};
std::string_view NazwaKsztaltu(KsztaltProcedury ksztalt);

struct ProceduraRaportu {
  std::string nazwa;
  KsztaltProcedury ksztalt = KsztaltProcedury::Podglad;
  std::function<void(const ArgumentyRaportu&)> wywolaj;
};

// Registration; a second registration of one name is refused (false) and the first one stays.
bool RejestrujProcedure(std::string nazwa, void (*procedura)(std::uint8_t));
bool RejestrujProcedure(std::string nazwa, void (*procedura)(std::uint8_t, double));
bool RejestrujProcedure(std::string nazwa, void (*procedura)(std::uint8_t, std::uint8_t));
bool RejestrujProcedure(std::string nazwa, void (*procedura)(std::uint8_t, std::uint8_t, std::uint8_t, double));
bool RejestrujProcedure(std::string nazwa, void (*procedura)(std::uint8_t, double, double));

// The registered procedure of that name (names compare without regard to letter case), or nullptr.
std::shared_ptr<const ProceduraRaportu> ZnajdzProcedure(std::string_view nazwa);
// Names of every registered procedure, sorted.
std::vector<std::string> ZarejestrowaneProcedury();

// For tests and scripted hosts: while the object lives, `nazwa` is served by `wywolaj` (whether
// or not a procedure of that name is built); afterwards the registry is as it was.
class ZastepstwoProcedury {
 public:
  ZastepstwoProcedury(std::string nazwa, KsztaltProcedury ksztalt,
                      std::function<void(const ArgumentyRaportu&)> wywolaj);
  ~ZastepstwoProcedury();
  ZastepstwoProcedury(const ZastepstwoProcedury&) = delete;
  ZastepstwoProcedury& operator=(const ZastepstwoProcedury&) = delete;

 private:
  std::string nazwa_;
  std::shared_ptr<const ProceduraRaportu> poprzednia_;
};

}  // namespace kv

#define KV_REJESTR_CONCAT2(a, b) a##b
#define KV_REJESTR_CONCAT(a, b) KV_REJESTR_CONCAT2(a, b)
// Registers a report procedure under its own name (in the procedure's source file, namespace kv).
#define KV_PROCEDURA_RAPORTU(procedura)                                            \
  [[maybe_unused]] static const bool KV_REJESTR_CONCAT(kv_procedura_, __LINE__) = \
      ::kv::RejestrujProcedure(#procedura, &procedura)
