// The balance family's variant keys and the period of a run: the 23 named periods and their dates,
// the period from the variant or the session, and its text CZAKRESOPIS.
#include <algorithm>
#include <array>

#include "frame/variant_editor.h"
#include "platform/db/collation.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/variants.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {

namespace {

// Positions in NazwyZakresow().
constexpr std::size_t kBiezacyDzien = 2, kOstatniTydzien = 3, kBiezacyMiesiac = 4, kBiezacyRok = 5,
                      kStyczen = 6, kGrudzien = 17, kPierwszyKwartal = 18, kCzwartyKwartal = 21;

// Removes leading spaces itself and leaves the other end to Clip. The result is a view into the
// caller's text, so copy it before that text goes away.
std::string_view Obetnij(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return utf8::Clip(s);
}

// The position of a name among the 23, or nullopt.
std::optional<std::size_t> PozycjaZakresu(std::string_view nazwa) {
  const auto& nazwy = NazwyZakresow();
  for (std::size_t i = 0; i < nazwy.size(); ++i)
    if (TenSamZakres(nazwa, nazwy[i])) return i;
  return std::nullopt;
}

// Both ends are inclusive whole months, and the last day is taken for the given year: months 1 to
// 3 of 2024 give 01.01.2024 to 31.03.2024, and February ends on the 29th in a leap year.
Zakres Miesiace(int rok, int pierwszy, int ostatni) {
  return {DateToDay(rok, pierwszy, 1), DateToDay(rok, ostatni, DaysInMonth(rok, ostatni))};
}

std::string Data(DayNumber dzien) { return FORMAT(Value(static_cast<long long>(dzien)), "@d17"); }

}  // namespace

std::int64_t LiczbaParametru(std::string_view klucz) { return VariantNumber(sulrun::WARTOSCPARAMETRU(klucz)); }

// The flags are narrowed to eight bits, so a stored 256 would read as 0.
ParametrySaldaRozliczen CzytajParametrySalda() {
  ParametrySaldaRozliczen p;
  p.CZY_ZAKRES_DAT = static_cast<std::uint8_t>(LiczbaParametru(kKluczCzyZakresDat));
  p.ZAKRES_DAT = sulrun::WARTOSCPARAMETRU(kKluczZakresDat);
  p.ZAKRES_DAT_OD = static_cast<std::int32_t>(LiczbaParametru(kKluczZakresDatOd));
  p.ZAKRES_DAT_DO = static_cast<std::int32_t>(LiczbaParametru(kKluczZakresDatDo));
  p.CZY_POZYCJE = static_cast<std::uint8_t>(LiczbaParametru(kKluczPominPozycjeZerowe));
  p.ODBIORCADOSTAWCA = static_cast<std::uint8_t>(LiczbaParametru(kKluczOdbiorcaDostawca));
  p.DRUKUJWSZ = static_cast<std::uint8_t>(LiczbaParametru(kKluczZamienZeraNaSpacje));
  p.SALDOWALUTOWE = static_cast<std::uint8_t>(LiczbaParametru(kKluczSaldoWalutowe));
  return p;
}

// The order is a contract: the position constants above index this list, so a name inserted or
// moved shifts the month and quarter arithmetic in DatyZakresu.
const std::vector<std::string>& NazwyZakresow() {
  static const std::vector<std::string> nazwy = {
      "pełny zakres", "dowolny zakres", "bieżący dzień", "ostatni tydzień", "bieżący miesiąc", "bieżący rok",
      "styczeń",      "luty",           "marzec",        "kwiecień",        "maj",             "czerwiec",
      "lipiec",       "sierpień",       "wrzesień",      "październik",     "listopad",        "grudzień",
      "1 kwartał",    "2 kwartał",      "3 kwartał",     "4 kwartał",       "starsze niż"};
  return nazwy;
}

bool TenSamZakres(std::string_view a, std::string_view b) {
  return db::FoldCase(Obetnij(a)) == db::FoldCase(Obetnij(b));
}

// Months and quarters sit next to each other in the list, positions 6 to 21, so one range test
// covers both.
bool ZakresMiesiacaLubKwartalu(std::string_view nazwa) {
  const auto i = PozycjaZakresu(nazwa);
  return i && *i >= kStyczen && *i <= kCzwartyKwartal;
}

// Gives nullopt for an unknown name and for the full, free and "starsze niż" periods, which have
// no dates of their own; the caller then keeps the dates it already has.
std::optional<Zakres> DatyZakresu(std::string_view nazwa, int rok, DayNumber dzis) {
  const auto i = PozycjaZakresu(nazwa);
  if (!i) return std::nullopt;
  const int biezacyRok = YearOf(dzis), biezacyMiesiac = MonthOf(dzis);
  // Only the named months and quarters use this year; the current month and current year come from
  // today.
  if (rok < 1 || rok > 9999) rok = biezacyRok;
  switch (*i) {
    case kBiezacyDzien: return Zakres{dzis, dzis};
    // Seven days counting today.
    case kOstatniTydzien: return Zakres{dzis - 6, dzis};
    case kBiezacyMiesiac: return Miesiace(biezacyRok, biezacyMiesiac, biezacyMiesiac);
    case kBiezacyRok: return Miesiace(biezacyRok, 1, 12);
    default: break;
  }
  if (*i >= kStyczen && *i <= kGrudzien) {
    // "kwiecień" is at position 9, so 9 - 6 + 1 gives month 4.
    const int m = static_cast<int>(*i - kStyczen) + 1;
    return Miesiace(rok, m, m);
  }
  if (*i >= kPierwszyKwartal && *i <= kCzwartyKwartal) {
    // "3 kwartał" is at position 20, so q is 2 and the months are 7 to 9.
    const int q = static_cast<int>(*i - kPierwszyKwartal);
    return Miesiace(rok, 3 * q + 1, 3 * q + 3);
  }
  return std::nullopt;
}

// Moves a day to the same month and day of another year, shortened to the month's length:
// 29.02.2024 in 2023 becomes 28.02.2023. A day of 0 or less, or a year outside 1 to 9999, leaves
// the day unchanged.
DayNumber DzienWRoku(DayNumber dzien, int rok) {
  if (dzien <= 0 || rok < 1 || rok > 9999) return dzien;
  const CivilDate d = DayToDate(dzien);
  return DateToDay(rok, d.month, std::min(d.day, DaysInMonth(rok, d.month)));
}

OkresSesji OkresSesjiZGlobali() {
  return {kelda::GLO.ZAKRESOPIS.clip(), kelda::GLO.DATA_OD.get(), kelda::GLO.DATA_DO.get()};
}

OkresSalda UstalOkresSalda(const ParametrySaldaRozliczen& par, const OkresSesji& sesja, DayNumber dzis) {
  OkresSalda o;
  if (par.CZY_ZAKRES_DAT == 1) {
    o.nazwa = std::string(Obetnij(par.ZAKRES_DAT.str()));
    o.od = par.ZAKRES_DAT_OD;
    o.doDnia = par.ZAKRES_DAT_DO;
    // The year must be read from the stored start before the named dates replace it, because it
    // decides which year's "styczeń" or quarter is meant.
    o.rok = o.od >= 1 ? YearOf(o.od) : YearOf(dzis);
    if (const auto z = DatyZakresu(o.nazwa, o.rok, dzis)) {
      o.od = z->od;
      o.doDnia = z->doDnia;
    }
  } else {
    o.nazwa = std::string(Obetnij(sesja.opis));
    o.od = sesja.od;
    // The session's end of 0 is a period without an end: it runs to today.
    o.doDnia = sesja.doDnia == 0 ? dzis : sesja.doDnia;
    o.rok = o.od >= 1 ? YearOf(o.od) : YearOf(dzis);
    // A session description may carry more text around these words; reducing it to the bare name
    // lets OpisOkresu match it exactly and add the number of days.
    if (db::FoldCase(o.nazwa).find(db::FoldCase(kStarszeNiz)) != std::string::npos) o.nazwa = std::string(kStarszeNiz);
  }
  // Counted before the end is capped at today, so an end five days ahead gives -5 and not 0.
  o.dni = dzis - o.doDnia;
  o.od = std::min(o.od, dzis);
  o.doDnia = std::min(o.doDnia, dzis);
  return o;
}

std::string OpisOkresu(const OkresSalda& okres) {
  const std::string nazwa(utf8::Clip(okres.nazwa));
  const std::string zlozona = db::FoldCase(nazwa);
  // The search runs on the folded text, whose byte offsets may differ from those in the name, so
  // the position is converted to characters before cutting.
  const std::size_t bajt = zlozona.find(db::FoldCase(kDowolnyZakres));
  if (bajt != std::string::npos) {
    // What follows the words and the two characters after them, without the name's last one:
    // "dowolny zakres (01.03.2024 - 31.03.2024)" gives "01.03.2024 - 31.03.2024".
    const std::size_t p = utf8::Length(std::string_view(zlozona).substr(0, bajt));
    const std::size_t dlugosc = utf8::Length(nazwa);
    std::string tekst;
    // 16 is the 14 characters of "dowolny zakres" plus two; 17 also counts the closing one. The
    // 40-character example above leaves 23.
    if (dlugosc > 17) tekst = std::string(utf8::Sub(nazwa, p + 16, dlugosc - 17));
    if (Obetnij(tekst).empty()) return Data(okres.od) + " - " + Data(okres.doDnia);
    return tekst;
  }
  // Gives for example "styczeń 2024 roku", while "starsze niż" with 30 days gives "starsze niż 30
  // dni".
  if (ZakresMiesiacaLubKwartalu(nazwa)) return nazwa + " " + std::to_string(okres.rok) + " roku";
  if (TenSamZakres(nazwa, kStarszeNiz)) return nazwa + " " + std::to_string(okres.dni) + " dni";
  return nazwa;
}

// An empty result means the period is accepted. The dates compared are those UstalOkresSalda has
// already capped at today.
std::string SprawdzOkresSalda(const OkresSalda& okres) {
  if (!okres.pelnyZakres() && okres.od > okres.doDnia) return std::string(kDataOdPoDacieDo);
  return {};
}

}  // namespace kv::salda
