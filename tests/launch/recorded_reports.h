#pragma once
// Report procedures in place of the real ones for the tests of what runs a report: each records what
// it was called with (number, document, launch context and object text) and completes, or ends as
// not completed.
#include <algorithm>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/report_registry.h"
#include "platform/kelda/globals.h"

namespace kvlaunch {

// A report procedure in place of the real one: records what it was called with and completes
// (or ends as not completed).
struct Recorded {
  double number = 0, id = 0;
  std::string context, object;
  friend bool operator==(const Recorded&, const Recorded&) = default;
};
inline std::ostream& operator<<(std::ostream& o, const Recorded& r) {
  return o << "(" << r.number << ", " << r.id << ", \"" << r.context << "\", \"" << r.object << "\")";
}

class RecordedReports {
 public:
  explicit RecordedReports(std::vector<std::pair<const char*, kv::KsztaltProcedury>> procedures,
                           std::vector<std::string> failing = {}) {
    for (const auto& [name, shape] : procedures) {
      const bool fails = std::find(failing.begin(), failing.end(), name) != failing.end();
      standIns_.push_back(std::make_unique<kv::ZastepstwoProcedury>(name, shape, [this, fails](const kv::ArgumentyRaportu& a) {
        std::lock_guard lock(mutex_);
        calls_.push_back({a.numer, a.id, kv::kelda::PRL.KONTEKST.clip(), kv::kelda::PRL.ID_STRING.clip()});
        kv::kelda::GLOBALRESPONSE = fails ? 2 : 1;
      }));
    }
  }
  std::vector<Recorded> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Recorded> calls_;
  std::vector<std::unique_ptr<kv::ZastepstwoProcedury>> standIns_;
};

using K = kv::KsztaltProcedury;
// The printouts of documents the group run and the report choice reach.
inline const std::vector<std::pair<const char*, K>> kDocumentPrintouts = {
    {"FakturaVAT_Rap", K::PodgladId},        {"WZ_Rap", K::PodgladBajtyId},      {"PZ_Rap", K::PodgladBajtyId},
    {"RO_Rap", K::PodgladId},                {"Paragon_Rap", K::PodgladId},      {"FakturaKorygujacaVAT_Rap", K::PodgladId},
    {"FakturaWNT_Rap", K::PodgladId},        {"KPKW_Rap", K::PodgladId},         {"Przelew_Pre", K::PodgladId},
    {"K_Rap", K::PodgladId},                 {"Nota_Rap", K::PodgladId},         {"Wezwanie_Rap", K::PodgladId},
    {"ZlecenieProdukcyjne_Rap", K::PodgladId}, {"SerwisZlecenie_Rap", K::PodgladBajtyId},
    {"Zamowienie_od_odbiorcy", K::Podglad},  {"Zamowienie_do_dostawcy", K::Podglad},
};

}  // namespace kvlaunch
