#pragma once
// What the invoice tests share: the ids of the demo invoices and the session a host sets up before
// it prints one (original only, one copy, graphic printout, no e-mail, no PDF request).
#include <string>

#include "platform/kelda/globals.h"
#include "shared/run_data.h"

namespace kv::faktury_testowe {

constexpr double kTrzyStawki = 1000001, kEuro = 1000002, kRachunek = 1000003, kZaliczkowa = 1000004,
                 kKoncowa = 1000005, kOpakowania = 1000006, kSzescdziesiat = 1000007;

inline std::string Przytnij(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline void UstawSesjeWydruku() {
  kelda::GLO.DRUKUJTEKSTOWO = 0;
  kelda::GLO.WAL_BAZOWA = "PLN";
  kelda::GLO.DRUKUJORYGINAL = 1;
  kelda::GLO.DRUKUJKOPIE = 0;
  kelda::GLO.DRUKUJDUPLIKAT = 0;
  kelda::GLO.ILOSCKOPII = 1;
  kelda::GLO.EMAILRAPORT = 0;
  kelda::PRL.KONTEKST = "";
  PDFG.Wyczysc();
}

}  // namespace kv::faktury_testowe
