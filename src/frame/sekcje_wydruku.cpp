/*
 * Prints the closing sections that document printouts share and formats their quantities and
 * texts. Values are bound to the report once, in the constructor; each section then assigns the
 * bound members and prints a band through DrukujPasmoSekcji, so assignment has to come before
 * printing. The queues KOL and WQ are filled while positions are handled and read when the
 * sections print. Section statements share the one result set VAX2, so a section has to finish
 * with it before another statement opens.
 */
#include "frame/sekcje_wydruku.h"

#include <algorithm>

#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv::wydruk {

using namespace kelda;

// A quantity of 12.500 becomes "12,5": normalising drops the zeros, then the point is replaced.
std::string TekstIlosci(const Decimal& ilosc) {
  std::string t = ilosc.normalized().toString();
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

Decimal Liczba(std::string_view tekst) { return Decimal::Parse(utf8::Clip(tekst)).value_or(Decimal()); }

std::vector<std::string> LinieTekstu(std::string_view tekst, std::int32_t szerokosc) {
  std::vector<std::string> linie;
  if (utf8::Clip(tekst).empty()) return linie;
  // PODZIELLINIE receives the position by reference, and the text is cut from there. The loop
  // itself just raises the position, so it ends when the call brings it to 0 or below.
  std::int32_t pozycja = 1;
  linie.push_back(sulrun::PODZIELLINIE(tekst, pozycja, szerokosc));
  while (pozycja > 0) {
    ++pozycja;
    linie.push_back(sulrun::PODZIELLINIE(tekst, pozycja, szerokosc));
  }
  return linie;
}

// --- Weights.

void SpecyfikacjaWagowa::Wyczysc() {
  wpisy_.clear();
  g = dkg = kg = t = Decimal();
}

void SpecyfikacjaWagowa::Dodaj(std::int32_t lp, std::string_view numer, std::string_view nazwa, const Decimal& waga,
                               std::string_view jednostkaWagi, const Decimal& cena, bool scalaj) {
  WagaPozycji w;
  w.LP_W = lp;
  w.NUMER_W = numer;
  w.NAZWA_W = nazwa;
  w.WAGA = waga;
  w.JED_W = jednostkaWagi;
  w.CENA_W = cena;
  const std::string_view jednostka = utf8::Clip(w.JED_W.str());
  // The totals are raised before any merging, so a weight counts once whether it joins an entry or
  // starts a new one. They add the weight as stored in WAGA, with three decimals, and so agree
  // with the listed rows.
  if (jednostka == "g") g += w.WAGA.value();
  else if (jednostka == "dkg") dkg += w.WAGA.value();
  else if (jednostka == "kg") kg += w.WAGA.value();
  else if (jednostka == "t") t += w.WAGA.value();
  if (scalaj) {
    for (auto& e : wpisy_) {
      // Compares the stored fields on both sides, so a name longer than its field is compared in
      // its shortened form. A merged row keeps the ordinal of the first one.
      if (e.NUMER_W.str() == w.NUMER_W.str() && e.NAZWA_W.str() == w.NAZWA_W.str() && e.JED_W.str() == w.JED_W.str() &&
          e.CENA_W.value() == w.CENA_W.value()) {
        e.WAGA = e.WAGA.value() + w.WAGA.value();
        return;
      }
    }
  }
  wpisy_.push_back(w);
}

std::string SpecyfikacjaWagowa::Opis(std::string_view poczatek) const {
  // An empty part leaves its separator behind: with t 3.7, kg 19.7, dkg 0 and g 4910 two blanks
  // stand between "19,7 kg" and "4910 g".
  auto czesc = [](const Decimal& suma, const char* jednostka) {
    return suma > Decimal(0) ? TekstIlosci(suma) + " " + jednostka : std::string();
  };
  return std::string(poczatek) + czesc(t, "t") + " " + czesc(kg, "kg") + " " + czesc(dkg, "dkg") + " " + czesc(g, "g");
}

// --- The sections.

SekcjeDokumentu::SekcjeDokumentu(report::Report& raport) : raport_(raport) {
  // The report reads these members at print time. The current copy item and weight are therefore
  // separate members into which queue entries are copied; vector elements could move as the queue
  // grows.
  auto& r = raport;
  r.bind("LP", LP);
  r.bind("DUZYTEKST", DUZYTEKST);
  r.bind("KOL:INDEKS", biezacyEgzemplarz_.INDEKS);
  r.bind("KOL:NAZWART", biezacyEgzemplarz_.NAZWART);
  r.bind("WQ:LP_W", biezacaWaga_.LP_W);
  r.bind("WQ:NUMER_W", biezacaWaga_.NUMER_W);
  r.bind("WQ:NAZWA_W", biezacaWaga_.NAZWA_W);
  r.bind("WQ:JED_W", biezacaWaga_.JED_W);
  r.bind("WQ:WAGA", biezacaWaga_.WAGA);
  r.bind("OPISWAGI", OPISWAGI);
  r.bind("JEDN", JEDN);
  r.bind("ILOSC2", ILOSC2);
  r.bind("SPEC_SUMA_ILOSCI", SPEC_SUMA_ILOSCI);
}

bool SekcjeDokumentu::ZapytanieSekcji(std::string_view sql) {
  // On success VAX2 stays open and the caller has to close it with CLOSESQL2. On failure it is
  // closed here, after the error text has been taken.
  sulrun::ESQL2(sql);
  if (ERRORCODE() == 0) return true;
  sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
  sulrun::CLOSESQL2();
  return false;
}

namespace {
// Columns count from 1; one that the result does not have reads as empty text.
std::string Kolumna(int n) {
  const auto* pole = ResultFileOf(ResultFileId::VAX2).Field(n);
  return pole ? pole->clip() : std::string();
}
}  // namespace

void SekcjeDokumentu::DrukujSpecyfikacjeIlosciowa(std::string_view sql, std::optional<int> miejsca,
                                                  const std::function<void()>& przedNaglowkiem) {
  if (!ZapytanieSekcji(sql)) return;
  bool naglowek = false;
  Decimal suma;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    const std::string jednostka = Kolumna(1);
    if (jednostka.empty()) continue;
    if (!naglowek) {
      naglowek = true;
      // Runs while VAX2 is still being read, so the callback must not start a section statement of
      // its own.
      if (przedNaglowkiem) przedNaglowkiem();
      DrukujPasmoSekcji("SPECILOSCNAGLOWEK", PasmoSekcji::Zwykle);
    }
    Decimal ilosc = Liczba(Kolumna(2));
    if (miejsca) ilosc = ilosc.rounded(*miejsca);
    JEDN = jednostka;
    ILOSC2 = TekstIlosci(ilosc);
    DrukujPasmoSekcji("SPECILOSCPOZYCJE", PasmoSekcji::Zwykle);
    // Adds the rounded quantity, so the total matches the printed rows: with two places, 1.004 and
    // 1.004 print as 1 and 1 and sum to 2, not 2.008.
    suma += ilosc;
  }
  sulrun::CLOSESQL2();
  if (naglowek) {
    SPEC_SUMA_ILOSCI = TekstIlosci(suma);
    DrukujPasmoSekcji("SPECILOSCPODSUMOWANIE", PasmoSekcji::Zwykle);
  }
}

void SekcjeDokumentu::DrukujSpecyfikacjeWagowa(std::uint8_t drukujWage, std::string_view poczatekOpisu) {
  if (drukujWage == 0) return;
  if (drukujWage == 1) {
    // Title and first entry are announced together so that a printout can keep them on one page.
    // With an empty queue there is no first entry, yet the heading band still prints.
    if (!WQ.Wpisy().empty()) TytulSekcji({"SPECWAGANAGLOWEK", "SPECWAGAPOZYCJE"});
    DrukujPasmoSekcji("SPECWAGANAGLOWEK", PasmoSekcji::Zwykle);
    for (const auto& w : WQ.Wpisy()) {
      biezacaWaga_ = w;
      DrukujPasmoSekcji("SPECWAGAPOZYCJE", PasmoSekcji::Zwykle);
    }
  }
  // The text is built after the list, from the totals of WQ and not from the printed rows.
  OPISWAGI = WQ.Opis(poczatekOpisu);
  DrukujPasmoSekcji("SPECWAGAPODSUMOWANIE", drukujWage == 1 ? PasmoSekcji::Zwykle : PasmoSekcji::SamaSumaWagi);
}

void SekcjeDokumentu::DrukujKodyEgzemplarzowe(std::string_view kolumnaPozycji, const std::function<void()>& tytul) {
  bool naglowek = false;
  std::int32_t lp = 0;
  for (const auto& e : KOL) {
    // Counts entries without codes too, so the number remains the entry's place in KOL: if the
    // second of three has none, 1 and 3 print.
    ++lp;
    const auto wynik = KodyEgzemplarzy("select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k." +
                                       std::string(kolumnaPozycji) + "=" + RealToText(e.idPozycji) + " " +
                                       "order by k.kod_egzemplarza");
    if (!wynik || wynik->empty()) continue;
    const std::string& kody = *wynik;
    if (!naglowek) {
      naglowek = true;
      if (tytul) tytul();
    }
    // LP is also the row counter of the positions, so this section overwrites it and belongs after
    // them.
    LP = lp;
    biezacyEgzemplarz_ = e;
    DrukujPasmoSekcji("KODY_EGZEMPLARZOWE", PasmoSekcji::Zwykle);
    DrukujDuzyTekst(kody);
  }
}

std::optional<std::string> SekcjeDokumentu::KodyEgzemplarzy(std::string_view sql) {
  if (!ZapytanieSekcji(sql)) return std::nullopt;
  std::string kody;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    const std::string kod = Kolumna(1);
    // Codes A1 and A2 give "A1,  A2".
    kody += (kody.empty() ? "" : ",  ") + kod;
  }
  sulrun::CLOSESQL2();
  return kody;
}

void SekcjeDokumentu::WczytajPolaDodatkowe(std::string_view tabela, std::string_view kolumna, double id) {
  // Old values are dropped first, so fields of a previous document cannot remain. The table name
  // kept here tells DrukujPolaDodatkowe that a load took place; without it that method prints
  // nothing.
  polaDodatkowe_ = {};
  tabelaPolDodatkowych_ = std::string(tabela);
  sulrun::KLASYFIKATORY_INITUSE(tabela, kolumna, id, polaDodatkowe_, 4);
}

void SekcjeDokumentu::DrukujPolaDodatkowe(std::string_view wybor) {
  if (tabelaPolDodatkowych_.empty()) return;
  // A result of 0 means the band has something to show; any other leaves it unprinted.
  if (sulrun::KLASYFIKATORY_RAPORT(tabelaPolDodatkowych_, polaDodatkowe_, raport_.band("POLADODATKOWE"), wybor) == 0)
    DrukujPasmoSekcji("POLADODATKOWE", PasmoSekcji::Zwykle);
}

void SekcjeDokumentu::DrukujDuzyTekst(std::string tekst) {
  DUZYTEKST = std::move(tekst);
  DrukujPasmoSekcji("BARDZODUZYTEKST", PasmoSekcji::Zwykle);
  // Emptied after printing, since the member stays bound and would otherwise hold the text for a
  // later band.
  DUZYTEKST.clear();
}

void SekcjeDokumentu::DodajEgzemplarz(double idPozycji, std::string_view nazwa, std::string_view indeks) {
  Egzemplarz e;
  e.idPozycji = idPozycji;
  e.NAZWART = nazwa;
  e.INDEKS = indeks;
  KOL.push_back(e);
}

}  // namespace kv::wydruk
