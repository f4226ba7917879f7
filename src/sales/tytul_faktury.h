#pragma once
// The title lines of the VAT invoice printout: the document's heading ("Faktura nr FV 12/06/2024",
// "Faktura VAT WE nr ...", "Rachunek nr ...") and the caption of its kind in parentheses, composed
// from the document's signature, currency, dates and flags.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/datetime.h"

namespace kv {

struct DaneTytuluFaktury {
  std::string sygnatura;          // of the document's type: "FV", "FW", "FUE", "FN", "PR" ...
  std::string numer;
  std::string numerPowiazany;     // of the document issued for this receipt
  DayNumber dataWystawienia = 0;
  bool walutowy = false;          // printed in its foreign currency (after the currency question)
  bool krajowyWWalucie = false;
  bool wewnetrzny = false;
  bool metodaKasowa = false;        // the cash method (MP): "-MP" after the kind
  bool uproszczonaWE = false;
  bool trybRachunku = false;
  std::int32_t drukujFaktureDlaRachunku = 0;  // variant key DrukujFakturaDlaRachunku
  std::int32_t dopisekWDT = 0;                // variant key DopisekWDT
  std::int32_t zaliczkaZadatek = 0;           // variant key ZaliczkaZadatek
  double idLancuchaZaliczek = 0;
  std::uint8_t trybRejestracji = 0;
};

struct TytulFaktury {
  std::string naglowek;  // NAGLOWEKDOKUMENTU
  std::string opisTypu;  // OPISTYPU, in parentheses when not empty
  std::string notaWE;    // the note line of a simplified intra-Community invoice
};

// The title lines of the corrective invoice, from the type of the document it corrects.
struct DaneTytuluKorekty {
  std::string sygnaturaKorygowanego;  // of the corrected document's type: "FV", "FW", "FUE", "RZ" ...
  std::string numer;
  DayNumber dataWystawienia = 0;
  bool zwrotParagonu = false;     // the correction's own type is "PRk"
  bool protokol = false;          // variant key DrukujProtokol
  bool wewnetrzny = false;
  bool zbiorcza = false;          // a collective correction with DrukujInfoKorZbiorcza
  bool walutowy = false;          // printed in its foreign currency (after the currency question)
  bool krajowyWWalucie = false;
  bool uproszczonaWE = false;
  bool oznaczenieMP = false;      // "-MP" is taken out of the title
  std::int32_t drukujFaktureDlaRachunku = 0;  // variant key DrukujFakturaDlaRachunku
};

// `opisFaktury(nazwaFunkcji)` as for the invoice (asked only where the title needs it).
TytulFaktury UstalTytulKorekty(const DaneTytuluKorekty& d, const std::function<std::string(const char*)>& opisFaktury);

// `opisFaktury(nazwaFunkcji)` gives the kind caption of the database function (the invoice printout
// asks "select dbo.<nazwaFunkcji>(id,'s')"); it is asked only where the title needs it.
TytulFaktury UstalTytulFaktury(const DaneTytuluFaktury& d, const std::function<std::string(const char*)>& opisFaktury);

}  // namespace kv
