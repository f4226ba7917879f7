/*
 * Turns values into text for printouts and SQL, reads result columns back into values, and builds
 * the join and order clauses of the position statements. The column readers build on one another:
 * Dzien calls Kol, which parses the text given by Kolumna. The clauses are plain text and depend
 * on the aliases p, a, ck and ci of the statement they are added to.
 */
#include "sales/wspolne_sprzedazy.h"

#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/text.h"

namespace kv::faktura {

std::string Id(double id) { return RealToText(id); }

std::string Kwota(const Decimal& kwota) {
  // The amount is rounded before formatting, and the blanks of the picture's fixed width are
  // trimmed off: 1234.5 gives "1 234,50".
  return std::string(utf8::Clip(sulrun::Trimmed(FormatPicture(Value(kwota.rounded(2)), "@n-25_`2"))));
}

std::string Data(std::int32_t dzien) {
  return dzien == 0 ? std::string() : FormatPicture(Value(static_cast<long long>(dzien)), "@d17");
}

Decimal Liczba(std::string_view tekst) { return Decimal::Parse(utf8::Clip(tekst)).value_or(Decimal()); }

std::string TekstLiczby(const Decimal& liczba) { return liczba.normalized().toString(); }

std::string TekstLiczbyZPrzecinkiem(const Decimal& liczba) {
  std::string t = TekstLiczby(liczba);
  if (const auto kropka = t.find('.'); kropka != std::string::npos) t[kropka] = ',';
  return t;
}

std::string Kurs(const Decimal& kurs, int miejsca) {
  std::string t = kurs.toString(miejsca);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

std::string Kolumna(kelda::ResultFile& plik, int n) {
  const auto* pole = plik.Field(n);
  return pole ? pole->clip() : std::string();
}

Decimal Kol(kelda::ResultFile& plik, int n) { return Liczba(Kolumna(plik, n)); }

// A missing or empty column ends as day 0, which Data writes as an empty text.
std::int32_t Dzien(kelda::ResultFile& plik, int n) { return static_cast<std::int32_t>(Kol(plik, n).toInt()); }

bool NazwyKontrahenta() { return sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak"; }

// Both joins are outer, so an article without a price list entry keeps its row and its own name
// and index apply.
std::string ZlaczenieCennikow(double idGrupy, double idKontrahenta, bool zakup) {
  const std::string z = zakup ? "1" : "0";
  return "LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " + Id(idGrupy) +
         " and ci.sprzedaz_zakup=" + z + ") LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
         "ck.ID_KONTRAHENTA = " + Id(idKontrahenta) + " and ck.sprzedaz_zakup=" + z + ")";
}

// The id comes last as a tie-break, so equal names keep the order of adding; grouped rows have no
// id to name.
std::string KolejnoscPozycji(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie, bool drugaNazwa) {
  const std::string zId = grupowanie ? "" : ",p.id_poz_dok_mag";
  if (sortowanie == "wg porządku dodawania" && !grupowanie) return " order by p.id_poz_dok_mag";
  // Grouped positions sorted by order of adding arrive here and are sorted by name instead.
  if (sortowanie == "wg nazwy" || sortowanie == "wg porządku dodawania")
    return std::string(" order by ") + (nazwyKontrahenta ? kNazwaKontrahenta : "a.nazwa") + (drugaNazwa ? ",a.NAZWA2" : "") +
           zId;
  if (sortowanie == "wg indeksu katalogowego")
    return std::string(" order by ") + (nazwyKontrahenta ? kIndeksKontrahenta : "a.indeks_katalogowy") + zId;
  if (sortowanie == "wg indeksu handlowego") return " order by a.indeks_handlowy" + zId;
  if (sortowanie == "wg lokalizacji") return " order by a.lokalizacja" + zId;
  if (sortowanie == "wg kodu kreskowego") return " order by a.kod_kreskowy" + zId;
  return "";
}

}  // namespace kv::faktura
