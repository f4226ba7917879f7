// The balance family's payer filter F and the conditions made from it: F by the launch context
// (the statements menu or a settlements list with its filter, extra condition and marks), the
// widening of a list's balance to whole contractors, the opening-balance condition with the
// header dates, and the warehouse a list's filter names.
//
// F is read as SQL text, as PRZYGOTUJFILTR writes it ("A.TYP_PLATNIKA = 'k'"): names and keywords
// in any letter case, any blanks around the operators, nothing inside quoted texts.
#include <cctype>

#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/sql.h"
#include "frame/warnings.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {

namespace {

bool ZnakNazwy(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#'; }

char Wielka(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool RowneBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Wielka(a[i]) != Wielka(b[i])) return false;
  return true;
}

// A field of F under the alias A: where it starts ("A."), its name and where the name ends.
struct Pole {
  std::size_t poczatek = 0;
  std::string nazwa;  // upper case
  std::size_t koniec = 0;
};

// The fields "A.NAME" of F outside quoted texts, in order.
std::vector<Pole> PolaAliasuA(std::string_view F) {
  std::vector<Pole> pola;
  bool wCudzyslowie = false;
  for (std::size_t i = 0; i < F.size(); ++i) {
    const char c = F[i];
    if (c == '\'') {
      wCudzyslowie = !wCudzyslowie;  // '' inside a text closes and opens it again
      continue;
    }
    if (wCudzyslowie) continue;
    if ((c == 'A' || c == 'a') && i + 1 < F.size() && F[i + 1] == '.' && (i == 0 || !ZnakNazwy(F[i - 1]))) {
      Pole p;
      p.poczatek = i;
      std::size_t j = i + 2;
      while (j < F.size() && ZnakNazwy(F[j])) p.nazwa += Wielka(F[j++]);
      p.koniec = j;
      pola.push_back(p);
      i = j - 1;
    }
  }
  return pola;
}

std::size_t PominOdstepy(std::string_view F, std::size_t i) {
  while (i < F.size() && (F[i] == ' ' || F[i] == '\t' || F[i] == '\r' || F[i] == '\n')) ++i;
  return i;
}

// The keyword `slowo` at i (letter case not counting) and not a part of a longer name.
bool SlowoKluczowe(std::string_view F, std::size_t i, std::string_view slowo) {
  return i + slowo.size() <= F.size() && RowneBezWielkosci(F.substr(i, slowo.size()), slowo) &&
         (i + slowo.size() == F.size() || !ZnakNazwy(F[i + slowo.size()]));
}

// A whole number at i (an optional minus and digits): its value and where it ends.
std::optional<std::pair<long long, std::size_t>> Liczba(std::string_view F, std::size_t i) {
  std::size_t j = i;
  if (j < F.size() && F[j] == '-') ++j;
  const std::size_t cyfry = j;
  while (j < F.size() && std::isdigit(static_cast<unsigned char>(F[j]))) ++j;
  if (j == cyfry || j - cyfry > 12 || (j < F.size() && ZnakNazwy(F[j]))) return std::nullopt;
  return std::make_pair(std::stoll(std::string(F.substr(i, j - i))), j);
}

// A date condition of F: where its start day begins and its end day ends, and the two days.
struct WarunekDaty {
  std::size_t od = 0, doKonca = 0;
  long long x = 0, y = 0;
};

std::vector<WarunekDaty> WarunkiDat(std::string_view F) {
  std::vector<WarunekDaty> out;
  for (const Pole& p : PolaAliasuA(F)) {
    if (p.nazwa != "DATA_WYSTAWIENIA") continue;
    std::size_t i = PominOdstepy(F, p.koniec);
    if (!SlowoKluczowe(F, i, "between")) continue;
    i = PominOdstepy(F, i + 7);
    const auto x = Liczba(F, i);
    if (!x) continue;
    std::size_t j = PominOdstepy(F, x->second);
    if (!SlowoKluczowe(F, j, "and")) continue;
    j = PominOdstepy(F, j + 3);
    const auto y = Liczba(F, j);
    if (!y) continue;
    out.push_back({i, y->second, x->first, y->first});
  }
  return out;
}

std::string Numer(double id) { return RealToText(id); }

long long LiczbaZTekstu(const std::string& tekst) {
  const auto d = Decimal::Parse(utf8::Clip(tekst));
  return d ? d->toInt() : 0;
}

}  // namespace

std::string WarunekOkresu(const OkresSalda& okres) {
  if (okres.pelnyZakres()) return {};
  return " AND A.DATA_WYSTAWIENIA between " + std::to_string(okres.od) + " AND " + std::to_string(okres.doDnia);
}

std::string FiltrZestawien(double firma, const OkresSalda& okres) {
  return "A.ID_FIRMY=" + Numer(firma) + " AND A.typ_platnika= 'k'" + WarunekOkresu(okres);
}

bool FiltrWymagaPoszerzenia(std::string_view F) {
  for (const Pole& p : PolaAliasuA(F)) {
    if (p.nazwa == "ID_FIRMY" || p.nazwa == "ID_PLATNIKA" || p.nazwa == "DATA_WYSTAWIENIA") continue;
    if (p.nazwa == "TYP_PLATNIKA") {
      std::size_t i = PominOdstepy(F, p.koniec);
      if (i < F.size() && F[i] == '=') {
        i = PominOdstepy(F, i + 1);
        if (i + 3 <= F.size() && F[i] == '\'' && Wielka(F[i + 1]) == 'K' && F[i + 2] == '\'') continue;
      }
    }
    return true;
  }
  return false;
}

std::string PoszerzonyFiltr(double firma, const OkresSalda& okres, std::string_view F) {
  return FiltrZestawien(firma, okres) + " AND A.ID_PLATNIKA IN (select distinct id_platnika from rozrachunek_v A where (" +
         std::string(F) + ") and A.typ_platnika='k')";
}

std::string ZapytanieLiczbyPoszerzenia(std::string_view F) {
  return "select count(*) from (select distinct id_platnika from rozrachunek_v A where (" + std::string(F) +
         ") and A.typ_platnika='k') x";
}

std::string WarunekZaznaczonych(double uzytkownik) {
  return " and A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=" + Numer(uzytkownik) + ")";
}

FiltrSalda ZbudujFiltrSalda(std::string_view kontekst, std::string_view filtrListy, std::string_view filtrSql,
                            const OkresSalda& okres, double firma, double uzytkownik, std::string& blad) {
  blad.clear();
  FiltrSalda f;
  if (utf8::Clip(kontekst) == kKontekstZestawien) {
    f.F = FiltrZestawien(firma, okres);
    return f;
  }
  f.F = sulrun::PRZYGOTUJFILTR(filtrListy, "ROZ:", "", "A.", "");
  if (utf8::Clip(f.F).find_first_not_of(' ') == std::string_view::npos) f.F = "A.ID_FIRMY=" + Numer(firma);
  // The extra condition without its leading character, in parentheses: an OR in it never reaches
  // past the conditions before it.
  const std::string dodatkowy(utf8::Sub(filtrSql, 1));
  if (utf8::Clip(dodatkowy).find_first_not_of(' ') != std::string_view::npos) f.F += " and (" + dodatkowy + ")";
  const std::string zaznaczone =
      sulrun::FUNCSQL("select count(*) from zaznaczone where uzycie=5 and id_sesji=" + Numer(uzytkownik));
  if (ERRORCODE() != 0) {
    blad = TekstOstatniegoBledu();
    return {};
  }
  if (LiczbaZTekstu(zaznaczone) > 0) f.F += WarunekZaznaczonych(uzytkownik);
  if (FiltrWymagaPoszerzenia(f.F)) {
    const std::string licznik = sulrun::FUNCSQL(ZapytanieLiczbyPoszerzenia(f.F));
    if (ERRORCODE() != 0) {
      blad = TekstOstatniegoBledu();
      return {};
    }
    f.licznikOstrzezen = static_cast<std::int32_t>(LiczbaZTekstu(licznik));
    f.F = PoszerzonyFiltr(firma, okres, f.F);
    f.poszerzony = true;
  }
  return f;
}

WarunkiSalda WarunkiZFiltru(std::string_view F, bool pelnyZakres, DayNumber dzis) {
  WarunkiSalda w;
  w.obroty = std::string(F);
  const std::vector<WarunekDaty> daty = WarunkiDat(F);
  if (daty.empty()) {
    w.bilansOtwarcia = std::string(F) + " AND A.DATA_WYSTAWIENIA between 0 AND 0";
    w.dataZamkniecia = dzis;
    return w;
  }
  // The first and the second date condition end the day before their start (only the first with
  // "pełny zakres"); the text around them stays as it is.
  const std::size_t przepisanych = pelnyZakres ? 1 : 2;
  std::string otwarcie;
  std::size_t od = 0;
  for (std::size_t k = 0; k < daty.size() && k < przepisanych; ++k) {
    const WarunekDaty& d = daty[k];
    otwarcie += std::string(F.substr(od, d.od - od)) + "0 AND " + std::to_string(d.x > 0 ? d.x - 1 : d.x);
    od = d.doKonca;
  }
  otwarcie += std::string(F.substr(od));
  w.bilansOtwarcia = std::move(otwarcie);

  long long poczatek = daty[0].x, koniec = daty[0].y;
  for (std::size_t k = 0; k < daty.size() && k < 2; ++k) {
    w.daty.push_back({static_cast<DayNumber>(daty[k].x), static_cast<DayNumber>(daty[k].y)});
    poczatek = std::max(poczatek, daty[k].x);
    koniec = std::min(koniec, daty[k].y);
  }
  w.dataOtwarcia = static_cast<DayNumber>(poczatek > 0 ? poczatek - 1 : poczatek);
  w.dataZamkniecia = static_cast<DayNumber>(std::min<long long>(koniec, dzis));
  return w;
}

std::optional<std::string> MagazynZFiltru(std::string_view F) {
  for (const Pole& p : PolaAliasuA(F)) {
    if (p.nazwa != "ID_MAGAZYNU") continue;
    std::size_t i = PominOdstepy(F, p.koniec);
    if (i >= F.size() || F[i] != '=') continue;
    i = PominOdstepy(F, i + 1);
    if (const auto n = Liczba(F, i); n && n->first > 0) return std::to_string(n->first);
  }
  return std::nullopt;
}

}  // namespace kv::salda
