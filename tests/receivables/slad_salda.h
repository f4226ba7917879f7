#pragma once
// The trace of a balance of settlements read back as a reader sees it: its pages with the bands in
// order, the payers' rows (the name's slices joined, the amounts by their fields) under their
// section (the payer kind's caption, or the currency), the parameter lines, the totals.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "support/slad.h"

namespace kvtest {

struct PasmoSalda {
  std::string nazwa;                          // label, or "#-3" for an unlabelled band
  std::map<std::string, std::string> teksty;  // label -> text
};

struct WierszSalda {
  std::string nazwa;                         // the slices joined by a blank
  std::vector<std::string> wycinki;
  std::map<std::string, std::string> kwoty;  // "VAX:P4" ... "NSALDO", as printed
  std::string sekcja;                        // "Kontrahent:", "Pracownik:", "Urząd:"
  std::string waluta;                        // the currency section's symbol ("" none)
  int strona = 0;                            // the page of its first line, from 1
};

struct SumySalda {
  std::map<std::string, std::string> kwoty;  // "L1" ... "NSUMSALDO", as printed
  std::string waluta;
};

struct Saldo {
  std::vector<std::vector<PasmoSalda>> strony;
  std::vector<WierszSalda> wiersze;
  std::vector<std::pair<std::string, std::string>> parametry;  // band -3: caption, value
  std::vector<SumySalda> sumy;
  std::vector<std::string> waluty;  // band -2 in order
  std::map<std::string, std::string> pola;  // the last text of every other label
  // The counted lines of a page (rows, continuations and section captions).
  int LiczoneWiersze(std::size_t strona) const;
  // The rows of a payer whose name begins with `poczatek`.
  std::vector<const WierszSalda*> Wiersze(const std::string& poczatek) const;
};

Saldo CzytajSaldo(const std::string& slad);

// An amount as printed ("  -1 234,50"; blank: 0); a text that is no amount gives -999999.
kv::Decimal Kwota(const std::string& tekst);

}  // namespace kvtest
