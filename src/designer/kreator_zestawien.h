#pragma once
// The statement wizard "Kreator zestawień" (KreatorZestawienOkno, layouts/kolva017.kvl): a person
// names a new statement, picks one of five structures or one of ten named templates and the range
// of articles; "Zatwierdź" fills the calling thread's definition (QU1, Q1) from the template, saves
// it as a new statement of the catalogue with the access rows of every user group of the company,
// and the wizard answers whether the designer is to be opened on it.
//
//   KREATORZESTAWIEN();             // the host's entry: the right, the wizard, the designer, the message
//   KREATORZESTAWIENOKNO();         // the window alone; GLOBALRESPONSE 1 saved, 2 given up
//
// The fifteen templates are data (one table in kreator_zestawien.cpp); WypelnijSzablon fills any
// definition from one of them, over any database, and says which fields it left out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "designer/definicja_zestawienia.h"
#include "platform/db/connection.h"

namespace kv {

// The templates: 0-4 the structures of the radios, 5-14 the named templates of the list.
inline constexpr int kLiczbaSzablonow = 15;
// The template filled for "Inne szablony" when no line of the list was chosen.
inline constexpr int kSzablonDomyslnyListy = 5;
// The ranking by profit: its sort key is a purchase-price field.
inline constexpr int kSzablonRankingZysku = 12;

// The structures (STYL) by their radio captions, and the named templates of the list in its order.
struct SzablonListy {
  std::string_view nazwa;  // SZQ:NAZWA
  int id;                  // SZQ:ID, the template number
};
extern const std::string_view kStrukturyKreatora[6];
extern const SzablonListy kSzablonyListy[10];
// The range radios (ZAKRES 0-2).
extern const std::string_view kZakresyKreatora[3];

// The template's title (QU1:NAGLOWEKRAPORTU); "" for a number of no template.
std::string_view TytulSzablonu(int szablon);

// The template that "Zatwierdź" fills: the structure 0-4, else the list's chosen template, else 5.
int SzablonKreatora(std::uint8_t styl, int wybranySzablon);

// Whether a catalogue field needs the right "ArtykCenOZ" (the purchase prices and what is computed
// from them).
bool PoleCenZakupu(std::string_view grupa, std::string_view kod);

struct WynikSzablonu {
  // The captions of the fields left out for the lack of the right, each once, in the template's order.
  std::vector<std::string> pominiete;
};

// Fills a definition from template `szablon` (0-14) for range `zakres` (0-2): the definition is
// cleared first; the common settings, "mag.Nazwa" and the grouping by warehouse for range 2, then
// the template's options and fields. Each field is looked up in the catalogue by its group and
// code (a missing one is left out); purchase-price fields only when `cenyZakupu`. Throws
// db::DbError when the catalogue cannot be read.
WynikSzablonu WypelnijSzablon(db::Connection& c, int szablon, std::uint8_t zakres, bool cenyZakupu,
                              OpcjeZestawienia& opcje, PolaZestawienia& pola);

// Why the wizard may not save template `szablon` for a user with or without the purchase-price
// right: "" when it may.
std::string OdmowaSzablonu(int szablon, bool cenyZakupu);

// The text of the one information message naming the fields left out; "" when none were.
std::string KomunikatPominietych(const std::vector<std::string>& pominiete);

// Whether a statement of that name is in the catalogue (letter case and trailing blanks not
// counting): the name enters the check as a quoted literal, its apostrophes doubled.
bool NazwaZajeta(std::string_view nazwa);

std::uint8_t KREATORZESTAWIENOKNO();
void KREATORZESTAWIEN();

}  // namespace kv
