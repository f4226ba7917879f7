#pragma once
// What every report of the history family does the same way, whatever it prints: the one-record
// driving view (the session's warehouse, or the company), the description block with its look-ups,
// the footer text and the period's days. The summaries (zestawienie_rap.cpp) and the detailed
// histories (historia_szczegolowa_rap.cpp) derive from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/report_frame.h"
#include "histories/historia_towarow.h"
#include "platform/kelda/view.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

// The driving view: the table and its filter ("MAGAZYN", "MAG:ID_MAGAZYNU = GLO:ID_MAGAZYNU").
struct WidokHistorii {
  const char* tabela;
  const char* filtr;
};
inline constexpr WidokHistorii kWidokMagazynu{"MAGAZYN", "MAG:ID_MAGAZYNU = GLO:ID_MAGAZYNU"};
inline constexpr WidokHistorii kWidokFirmy{"FIRMA", "FIR:ID_FIRMY = GLO:ID_FIRMY"};

// How the description block differs between the reports of the family.
struct OpisHistorii {
  double magazyn = 0;            // the warehouse "Magazyn:" names
  bool grupowanieKontrahentow = false;  // "Grupowanie wg:" also for GrupujWKategorie other than 1
};

class RaportHistorii : public RamaRaportu {
 public:
  RaportHistorii(const RodzajHistorii& rodzaj, const OpisRaportu& opis, WidokHistorii widok, std::uint8_t podglad);

 protected:
  void OtworzPliki() override;
  void ZamknijPliki() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  std::int32_t LiczbaRekordow() override { return 1; }
  int CzytajWidok() override;
  void ZamknijWidok() override;

  // The start of every run: the period copied to its _LOC twins, the keys read, the questions
  // asked (one not confirmed ends the run silently), `normalizuj` applied to the keys, an unknown
  // valuation refused, the launch context in the form `postac` (no marked documents: the kind's
  // warning and the end; a filter refused: the end), the right to purchase prices in the report's
  // warehouse (prawoCen_). Gives the context's input.
  WejscieKontekstu PoczatekHistorii(void (*normalizuj)(OpcjeHistorii&), const PostacWarunkow& postac);
  // The description block of the run (OPISPROMPT, OPISWARTOSC) from the keys and the context.
  void OpisHistoriiRaportu(const OpisHistorii& opis);
  // The period's days (an end day of 0 reads as 99999) and the footer text.
  void UstalOkresIStopke();
  // The first column of a look-up, '' without a row; a failing statement ends the run.
  std::string Pierwsza(const std::string& sql);
  // Binds DATAWYDRUKU, OPISPROMPT, OPISWARTOSC and STOPKA.
  void PowiazOpis();

  const RodzajHistorii& rodzaj_;
  OpcjeHistorii o_;
  WarunkiHistorii w_;
  std::int32_t dzienOd_ = 0, dzienDo_ = 0;
  bool prawoCen_ = true;
  std::string opisPrompt_, opisWartosc_;
  String<100> STOPKA;

 private:
  void Dopisz(std::string_view napis, std::string_view wartosc);
  std::string Nazwa(const std::string& sql);
  std::string Kontrahent();

  WidokHistorii tabela_;
  kelda::View widok_;
};

}  // namespace kv
