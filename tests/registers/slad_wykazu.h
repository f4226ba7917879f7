#pragma once
// The trace of the reverse-charge statement read back as a reader sees the printout: its sections
// with their headings, numbered rows (a long name with its continuation lines) and subtotals, the
// texts of the header bands and the footer, and the fills of the boxes.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "support/slad.h"

namespace kvtest {

struct WierszWykazu {
  std::string lp, nazwa, nip, kwota;  // as printed; the name's pieces joined by a blank
  std::vector<std::string> czesci;    // the pieces of the name: the row's, then its continuation lines
};
struct SekcjaWykazu {
  std::string naglowek;
  std::vector<WierszWykazu> wiersze;
  std::string suma;  // "" while not closed
};
struct Wykaz {
  std::vector<std::string> pasma;                  // the detail bands in order
  std::vector<SekcjaWykazu> sekcje;
  std::map<std::string, std::string> pola;         // texts of the other bands and the footer by label
  std::map<std::string, std::string> wypelnienia;  // box label -> its fill ("" none)
};

Wykaz CzytajWykaz(const std::string& slad);

// An amount as printed ("  -1 234,50"); a text that is no amount gives -999999.
kv::Decimal Kwota(const std::string& tekst);

}  // namespace kvtest
