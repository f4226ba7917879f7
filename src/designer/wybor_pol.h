#pragma once
// The field choice of the designer, "Edycja pól" (WybierzPola): the user moves fields between the
// catalogue of available fields, group by group ("Kartoteka"), and the ordered list of the chosen
// fields; "Zatwierdź" rebuilds Q1 from the chosen list, "Anuluj" leaves Q1 as it was.
//
//   WYBIERZPOLA(0, "Artykuł");        // the window over the calling thread's Q1
//
// The available fields of a group come from the catalogue POLEKREATORA, in its key order: the two
// purchase prices of "Artykuł" only with the right "ArtykCenOZ" in the current warehouse; the
// placeholders of the user's additional fields (codes with ".POLE") only when a classifier field
// of the user is active for them (KLASYFIKATOR_POLE, KLASYFIKATOR_GRUPA), under its name, mask and
// type; never a field already chosen (the same expression), in any group. They are listed sorted
// by caption in the Polish order, numbers and dates aligned right.
//
// WyborPol is the window's model: the lists and every action of the window, without the window.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "designer/definicja_zestawienia.h"
#include "platform/db/connection.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/queue.h"

namespace kv {

// An active classifier field of the user (PDQ): its group's name, the code it is looked up by (the
// group's prefix and its column in capitals: "ART.POLE1"), its name, mask and type.
struct PoleKlasyfikatora {
  CString<50> TABELA;
  CString<50> KOD;
  CString<50> NAZWA;
  CString<20> MASKA;
  CString<20> TYP_DANYCH;
};
using PolaKlasyfikatorow = Queue<PoleKlasyfikatora>;

// The prefix of the codes of a classifier group ("Artykuł" "ART.", "Kontrahent" "KON.", "Dokument
// handlowy" "DH.", "Dokument magazynowy" "DM.", "Pozycja dokumentu magazynowego" "PD_POZ."); ""
// for a group the designer does not offer.
std::string_view PrefiksGrupyKlasyfikatorow(std::string_view grupa);

// The active classifier fields of the database, sorted by group and code; empty when they cannot
// be read (the catalogue's placeholders are then left out).
PolaKlasyfikatorow WczytajPolaKlasyfikatorow();

// The most fields a statement holds: the result list, its file and the export have 50 columns.
inline constexpr std::size_t kNajwiecejPol = 50;
inline constexpr std::string_view kZaDuzoPol = "Zestawienie może mieć najwyżej 50 pól.";

class WyborPol {
 public:
  // `cenyZakupu`: whether the user has the right "ArtykCenOZ" in the current warehouse.
  WyborPol(db::Connection& c, bool cenyZakupu, PolaKlasyfikatorow klasyfikatory);

  // The chosen fields from the definition's fields (every field of each entry, its font included).
  void Wczytaj(const PolaZestawienia& pola);
  // Makes `grupa` the selected group and lists its available fields. Throws db::DbError when the
  // catalogue cannot be read (the list is then empty).
  void WybierzGrupe(std::string_view grupa);
  const std::string& Grupa() const { return grupa_; }

  const PolaZestawienia& Wybrane() const { return wybrane_; }   // WYBL
  const PolaZestawienia& Dostepne() const { return dostepne_; } // DOS

  // The actions, over entries numbered from 1. Adding appends the available field to the chosen
  // ones (no sort, no total, no conditions, no font) and takes it off the available list; a
  // statement that has its 50 fields takes no more: kZaDuzoPol comes back (else ""). Removing
  // lists the group's fields again. The moves give the moved entry's new place (the same when it
  // cannot move).
  std::string Dodaj(std::size_t dostepne);
  std::string DodajWszystkie();
  void Usun(std::size_t wybrane);
  void UsunWszystkie();
  std::size_t WGore(std::size_t wybrane);
  std::size_t WDol(std::size_t wybrane);

  // Q1 rebuilt from the chosen fields: one entry each, in their order, KOLEJNOSC 1..n.
  void Zatwierdz(PolaZestawienia& pola) const;

 private:
  bool Pominiety(const PoleZestawienia& pole) const;
  db::Connection& c_;
  bool cenyZakupu_;
  PolaKlasyfikatorow klasyfikatory_;
  std::string grupa_;
  PolaZestawienia wybrane_, dostepne_;
};

// The window over the calling thread's Q1; the BYTE has no effect, `zrodlo` is the definition's
// source: only for "Artykuł" does "Kartoteka" offer the groups. GLOBALRESPONSE 1 when confirmed,
// 2 when not.
void WYBIERZPOLA(std::uint8_t nieuzywany, std::string_view zrodlo);

}  // namespace kv
