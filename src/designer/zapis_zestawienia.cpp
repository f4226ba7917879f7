/*
 * Moves a statement's definition between memory and its database rows, with the SQL built from the
 * table descriptors. One list of option pairs and one of field pairs serve both directions, and
 * the lambda passed in decides which side is written. A save checks the name or id first, then
 * replaces the old rows inside one transaction; a load clears the definition before reading,
 * options first and then fields by position. The routines at the end apply this to the shared RAP,
 * QU1 and Q1 over the default connection and turn database errors into a message, a returned text
 * or the error status.
 */
#include "designer/zapis_zestawienia.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"

namespace kv {
namespace {

using kelda::TableDef;
using kelda::TableFor;

// An integer 0, a floating 0 and a null count as unset; a value of any other type, such as text,
// does not.
bool Zero(const db::Param& p) {
  if (auto* i = std::get_if<long long>(&p)) return *i == 0;
  if (auto* d = std::get_if<double>(&p)) return *d == 0;
  return std::holds_alternative<std::nullptr_t>(p);
}

// Goes through a whole number because std::to_string on the double itself would give "1005.000000"
// where the SQL needs "1005".
std::string Calkowita(double v) { return std::to_string(static_cast<long long>(v)); }

// Inserts a record of `t` field by field (a field the database numbers is left to it while it
// holds 0); gives the id of the row inserted.
long long Wstaw(db::Connection& c, const TableDef& t, const void* rekord) {
  std::string kolumny, miejsca;
  std::vector<db::Param> wartosci;
  for (int i = 0; i < t.fieldCount; ++i) {
    const kelda::FieldDef& f = t.fields[i];
    db::Param p = f.param(rekord);
    if (f.autoNumber && Zero(p)) continue;
    // Columns, placeholders and values grow together, so a skipped field leaves no gap: A, an
    // unset numbered B and C give "A, C", "?, ?" and two values. The separator depends on the text
    // being empty, not on i, since the first field may be the skipped one.
    kolumny += (kolumny.empty() ? "" : ", ") + std::string(f.name);
    miejsca += miejsca.empty() ? "?" : ", ?";
    wartosci.push_back(std::move(p));
  }
  c.execute("insert into " + std::string(t.sqlName) + " (" + kolumny + ") values (" + miejsca + ")", wartosci);
  // Has to follow the insert directly, before another statement on this connection. The id is used
  // only for the RAPORT row; the other callers ignore it.
  return c.lastInsertId();
}

// The rows of `t` that the condition gives, in `order`, read field by field into records.
template <class Rekord, class F>
void Czytaj(db::Connection& c, const std::string& warunek, const std::vector<db::Param>& parametry,
            const std::string& porzadek, F&& kazdy) {
  const TableDef& t = TableFor<Rekord>();
  std::string kolumny;
  // Columns are selected in descriptor order, so index i below names both the field and its result
  // column.
  for (int i = 0; i < t.fieldCount; ++i) kolumny += (i ? ", " : "") + std::string(t.fields[i].name);
  auto rs = c.query("select " + kolumny + " from " + t.sqlName + " where " + warunek +
                        (porzadek.empty() ? "" : " order by " + porzadek),
                    parametry);
  while (rs->next()) {
    // A fresh record for each row keeps values of the previous row from carrying over. It ends
    // with the turn of the loop, so the callback must copy what it wants to keep.
    Rekord r{};
    for (int i = 0; i < t.fieldCount; ++i) t.fields[i].read(&r, rs->text(i), rs->isNull(i));
    kazdy(r);
  }
}

// One value from its place in memory to its column, or back: texts as texts, numbers as the
// other side holds them (a stored LONG keeps its low byte in a BYTE option), ids as whole numbers.
template <class Do, class Z>
void Przepisz(Do& cel, const Z& zrodlo) {
  if constexpr (requires { zrodlo.str(); }) {
    cel = zrodlo.str();
  } else if constexpr (std::is_same_v<Z, double>) {
    cel = Decimal(static_cast<long long>(zrodlo));
  } else if constexpr (std::is_same_v<Do, double>) {
    cel = zrodlo.toDouble();
  } else {
    cel = static_cast<Do>(zrodlo);
  }
}

// The options and their columns, pair by pair, in the record's order: one list for saving and
// loading, so that the two never disagree. `f(option, column)`.
template <class O, class P, class F>
void PolaOpcji(O& o, P& p, F&& f) {
  // An option missing from this list is neither stored nor restored. KONTRWYBRANY1, which a run
  // sets, is not in it.
  f(o.ZRODLO, p.ZRODLO);
  f(o.USUWAJPUSTENAGLOWKI, p.USUWAJPUSTENAGLOWKI);
  f(o.WYBORKONTR1, p.WYBORKONTR1);
  f(o.WYBORKONTR2, p.WYBORKONTR2);
  f(o.WYBORKONTR3, p.WYBORKONTR3);
  f(o.FILTR0, p.FILTR0);
  f(o.FILTR1, p.FILTR1);
  f(o.FILTR3, p.FILTR3);
  f(o.FILTR4, p.FILTR4);
  f(o.FILTR5, p.FILTR5);
  f(o.FILTR6, p.FILTR6);
  f(o.FILTR7, p.FILTR7);
  f(o.FILTR8, p.FILTR8);
  f(o.FILTR9, p.FILTR9);
  f(o.GRUPUJ1, p.GRUPUJ1);
  f(o.GRUPUJ2, p.GRUPUJ2);
  f(o.GRUPUJ3, p.GRUPUJ3);
  f(o.POMINPOZYCJE3, p.POMINPOZYCJE3);
  f(o.LP1, p.LP1);
  f(o.LP2, p.LP2);
  f(o.LP3, p.LP3);
  f(o.LP4, p.LP4);
  f(o.ZERUJLP2, p.ZERUJLP2);
  f(o.ZERUJLP3, p.ZERUJLP3);
  f(o.ZERUJLP4, p.ZERUJLP4);
  f(o.SZEROKOSCLP, p.SZEROKOSCLP);
  // The one pair whose names differ: the option TOP lives in the column NAJWIECEJ_WIERSZY.
  f(o.TOP, p.NAJWIECEJ_WIERSZY);
  f(o.RODZAJRAPORTU, p.RODZAJRAPORTU);
  f(o.ROZMIARNAGLOWKA, p.ROZMIARNAGLOWKA);
  f(o.NAGLOWEKRAPORTU, p.NAGLOWEKRAPORTU);
  f(o.OPISNAGLOWKARAPORTU, p.OPISNAGLOWKARAPORTU);
  f(o.OPISZAKONCZENIARAPORT, p.OPISZAKONCZENIARAPORT);
  f(o.NAZWAPLIKU, p.NAZWAPLIKU);
  f(o.EKSPORTUJNAGLOWKI, p.EKSPORTUJNAGLOWKI);
  f(o.STYLRAPORTU, p.STYLRAPORTU);
  f(o.PAGEGR1, p.PAGEGR1);
  f(o.PAGEGR2, p.PAGEGR2);
  f(o.PAGEGR3, p.PAGEGR3);
  f(o.FLAGA1, p.FLAGA1);
  f(o.ID1, p.ID1);
  f(o.ID2, p.ID2);
  f(o.ID3, p.ID3);
  f(o.ZAPYTAJID1, p.ZAPYTAJID1);
  f(o.ZAPYTAJID2, p.ZAPYTAJID2);
  f(o.ZAPYTAJID3, p.ZAPYTAJID3);
  f(o.DRUKUJNAGLOWEK, p.DRUKUJNAGLOWEK);
  f(o.OTWORZPROGRAM, p.OTWORZPROGRAM);
  f(o.FILTR_RECZNY, p.FILTR_RECZNY);
}

// The same for a field and its row (IKONA and KOLEJNOSC are not stored).
template <class Q, class D, class F>
void PolaPola(Q& q, D& d, F&& f) {
  f(q.NAZWAPOLA, d.NAZWAPOLA);
  f(q.TABELA, d.TABELA);
  f(q.NAZWAPOLA_VIEW, d.NAZWAPOLA_VIEW);
  f(q.KOD, d.KOD);
  f(q.TYPDANYCH, d.TYPDANYCH);
  f(q.MASKA, d.MASKA);
  f(q.SZEROKOSCKOLUMNY, d.SZEROKOSCKOLUMNY);
  f(q.TOTAL, d.TOTAL);
  f(q.SORTOWANIE, d.SORTOWANIE);
  f(q.FILTR, d.FILTR);
  f(q.OR1, d.OR1);
  f(q.OR2, d.OR2);
  f(q.PODLEGA_WARUNKOM, d.PODLEGA_WARUNKOM);
  f(q.WYROWNANIE, d.WYROWNANIE);
  f(q.FONT_ROZMIAR, d.FONT_ROZMIAR);
  f(q.FONT_NAZWA, d.FONT_NAZWA);
}

// Both lambdas take memory first and column second, as the lists pass them; the source side is
// const, so a mixed-up direction does not compile.
constexpr auto kDoKolumny = [](const auto& pamiec, auto& kolumna) { Przepisz(kolumna, pamiec); };
constexpr auto kDoPamieci = [](auto& pamiec, const auto& kolumna) { Przepisz(pamiec, kolumna); };

kelda::PARAMETRY_RAPORTU ZapisOpcji(double id, const OpcjeZestawienia& o) {
  kelda::PARAMETRY_RAPORTU p{};
  p.ID_RAPORTU = Decimal(static_cast<long long>(id));
  PolaOpcji(o, p, kDoKolumny);
  return p;
}

void OdczytOpcji(const kelda::PARAMETRY_RAPORTU& p, OpcjeZestawienia& o) { PolaOpcji(o, p, kDoPamieci); }

kelda::DEFINICJA_POLA_KREATORA ZapisPola(double id, std::int32_t pozycja, const PoleZestawienia& q) {
  kelda::DEFINICJA_POLA_KREATORA d{};
  d.ID_RAPORTU = Decimal(static_cast<long long>(id));
  d.POZYCJA = pozycja;
  PolaPola(q, d, kDoKolumny);
  return d;
}

PoleZestawienia OdczytPola(const kelda::DEFINICJA_POLA_KREATORA& d) {
  PoleZestawienia q;
  PolaPola(q, d, kDoPamieci);
  // The order is not stored under its own name, so it is taken back from the row's position.
  q.KOLEJNOSC = d.POZYCJA;
  return q;
}

std::string PierwszaWartosc(db::Connection& c, const std::string& sql, const std::vector<db::Param>& parametry = {}) {
  auto rs = c.query(sql, parametry);
  return rs->next() ? rs->text(0) : std::string();
}

// Empty, non-numeric or too large text gives 0 instead of an exception, so callers can compare the
// result directly.
long long Liczba(const std::string& tekst) {
  try {
    return tekst.empty() ? 0 : std::stoll(tekst);
  } catch (...) {
    return 0;
  }
}

}  // namespace

WynikZapisu ZapiszZestawienie(db::Connection& c, kelda::RAPORT& raport, OpcjeZestawienia& opcje,
                              const PolaZestawienia& pola, bool nowy, double uzytkownik,
                              std::optional<double> dostepFirmy) {
  // Copies for the catch block below, since both objects are changed before the commit is certain.
  const kelda::RAPORT przed = raport;
  const std::string filtrPrzed = opcje.FILTR_RECZNY.str();
  try {
    if (nowy) {
      const std::string nazwa = raport.NAZWA.clip();
      if (nazwa.empty()) return {false, "Proszę wprowadzić nazwę raportu!"};
      // Compared as the database compares names (letter case and trailing blanks not counting).
      if (Liczba(PierwszaWartosc(c, "select count(*) from raport where nazwa = " + db::Quote(nazwa))) > 0)
        return {false, "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"};
    } else {
      if (raport.ID_RAPORTU <= 0) return {false, "Nie wskazano zestawienia do zapisania."};
      // Without this test the replaced definition could be written under an id that has no
      // catalogue row.
      if (Liczba(PierwszaWartosc(c, "select count(*) from raport where id_raportu = " + Calkowita(raport.ID_RAPORTU))) == 0)
        return {false, "Nie ma zestawienia o identyfikatorze " + Calkowita(raport.ID_RAPORTU) + "."};
    }

    db::Transaction tx(c);
    if (nowy) {
      // With 0 in the id, Wstaw can leave the column out and let the database number the row.
      raport.ID_RAPORTU = 0;
      raport.WARIANTY = 0;
      raport.ID_UZYTKOWNIKA = uzytkownik;
      raport.SYMBOL = raport.NAZWA.str();
      raport.CRYSTAL = kRodzajZestawienieKreatora;
      const long long id = Wstaw(c, TableFor<kelda::RAPORT>(), &raport);
      raport.ID_RAPORTU = static_cast<double>(id);
      // The symbol contains the id, which exists only after the insert. The row is therefore
      // inserted with the name as its symbol and then updated: id 1005 gives "Generator_1005".
      raport.SYMBOL = "Generator_" + std::to_string(id);
      c.execute("update RAPORT set SYMBOL = ? where ID_RAPORTU = ?", {raport.SYMBOL.str(), id});

      kelda::INTER_RAPORTMENU menu{};
      menu.ID_MENU = kMiejsceZestawien;
      menu.ID_RAPORTU = static_cast<double>(id);
      menu.FLAGI = 1;
      // Places the new entry last in its menu: a highest order of 7 gives 8. A result without a
      // number becomes 0.
      menu.KOLEJNOSC = static_cast<std::int32_t>(Liczba(PierwszaWartosc(
          c, "select max(kolejnosc)+1 from inter_raportmenu where id_menu='" + menu.ID_MENU.clip() + "'")));
      Wstaw(c, TableFor<kelda::INTER_RAPORTMENU>(), &menu);
    }
    const std::string id = Calkowita(raport.ID_RAPORTU);
    // Old rows go before the new ones are inserted, so a definition shortened from five fields to
    // three keeps no leftovers. For a new statement there is normally nothing to delete.
    c.execute("delete from parametry_raportu where id_raportu=" + id);
    c.execute("delete from definicja_pola_kreatora where id_raportu=" + id);

    opcje.FILTR_RECZNY = BackquotyNaApostrofy(opcje.FILTR_RECZNY.str());
    const kelda::PARAMETRY_RAPORTU parametry = ZapisOpcji(raport.ID_RAPORTU, opcje);
    Wstaw(c, TableFor<kelda::PARAMETRY_RAPORTU>(), &parametry);
    // Positions are counted 1, 2, 3 in the order of the queue; the KOLEJNOSC held in a field is
    // not consulted.
    std::int32_t pozycja = 0;
    for (const auto& pole : pola) {
      const kelda::DEFINICJA_POLA_KREATORA d = ZapisPola(raport.ID_RAPORTU, ++pozycja, pole);
      Wstaw(c, TableFor<kelda::DEFINICJA_POLA_KREATORA>(), &d);
    }
    if (dostepFirmy) NadajDostepGrupom(c, raport.ID_RAPORTU, *dostepFirmy);
    tx.commit();
    return {true, {}};
  } catch (const db::DbError& e) {
    // The uncommitted transaction covers the database only; the caller's objects have to be put
    // back by hand, including the id and symbol given above.
    raport = przed;
    opcje.FILTR_RECZNY = filtrPrzed;
    return {false, "Nie udało się zapisać zestawienia.|" + std::string(e.what())};
  }
}

bool WczytajZestawienie(db::Connection& c, double id, OpcjeZestawienia& opcje, PolaZestawienia& pola) {
  // Clearing comes first, so an id without rows leaves an empty definition and not the previous
  // one.
  WyczyscDefinicje(opcje, pola);
  const std::vector<db::Param> klucz = {static_cast<long long>(id)};
  bool jest = false;
  Czytaj<kelda::PARAMETRY_RAPORTU>(c, "ID_RAPORTU = ?", klucz, {}, [&](const kelda::PARAMETRY_RAPORTU& p) {
    OdczytOpcji(p, opcje);
    jest = true;
  });
  opcje.FILTR_RECZNY = ApostrofyNaBackquoty(opcje.FILTR_RECZNY.str());
  // A cleared id makes KONTROLAPRZEDGENERACJA find ID1 or ID3 at 0 and ask again, if the
  // definition has fields that need it.
  if (opcje.ZAPYTAJID1 == 1) opcje.ID1 = 0;
  if (opcje.ZAPYTAJID2 == 1) opcje.ID2 = 0;
  if (opcje.ZAPYTAJID3 == 1) opcje.ID3 = 0;
  // Add appends in reading order, so sorting by POZYCJA is what restores the saved sequence.
  Czytaj<kelda::DEFINICJA_POLA_KREATORA>(c, "ID_RAPORTU = ?", klucz, "POZYCJA",
                                         [&](const kelda::DEFINICJA_POLA_KREATORA& d) {
                                           pola.Buffer() = OdczytPola(d);
                                           pola.Add();
                                         });
  return jest;
}

void NadajDostepGrupom(db::Connection& c, double idRaportu, double idFirmy) {
  const std::string id = Calkowita(idRaportu);
  // Removes the statement's rows for all groups, those of other companies included. There is no
  // transaction of its own, so a caller that needs both statements to succeed together must hold
  // one, as ZapiszZestawienie does. A company without groups leaves the statement with no access
  // rows.
  c.execute("delete from DOSTEPDORAPORTOW where id_raportu=" + id);
  c.execute("insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select " + id +
            ", id_grupy, 1 from GRUPAUZYTKOWNIKOW where id_firmy=" + Calkowita(idFirmy));
}

std::uint8_t ZAPISZRAPORT(std::uint8_t nowy) { return ZapiszRaport(nowy, false); }

std::uint8_t ZapiszRaport(std::uint8_t nowy, bool dostepGrup) {
  auto c = db::DefaultConnection();
  if (!c) {
    sulrun::MSG_OSTRZEZENIE("Nie udało się zapisać zestawienia.|Brak połączenia z bazą danych.");
    return 0;
  }
  // Only nowy equal to 1 creates a statement; any other value replaces the definition of the one
  // in RAP.
  WynikZapisu w = ZapiszZestawienie(*c, kelda::RAP, QU1, Q1, nowy == 1, kelda::GLO.ID_UZYTKOWNIKA,
                                    dostepGrup ? std::optional<double>(kelda::GLO.ID_FIRMY) : std::nullopt);
  if (!w.zapisano) {
    sulrun::MSG_OSTRZEZENIE(w.komunikat);
    return 0;
  }
  ClearError();
  return 1;
}

std::string OtworzZestawienie(double id) {
  auto c = db::DefaultConnection();
  if (!c) return "brak połączenia z bazą danych.";
  const std::string nieMa = "nie ma zestawienia kreatora o identyfikatorze " + RealToText(id) + ".";
  // Refuses fractions before the cast could turn them into another id: 5.5 would otherwise open
  // statement 5.
  if (id <= 0 || id != static_cast<double>(static_cast<long long>(id))) return nieMa;
  std::optional<kelda::RAPORT> raport;
  try {
    Czytaj<kelda::RAPORT>(*c, "ID_RAPORTU = ?", {static_cast<long long>(id)}, {},
                          [&](const kelda::RAPORT& r) { raport = r; });
    if (!raport || raport->CRYSTAL != kRodzajZestawienieKreatora) return nieMa;
    // Read into locals first, so an exception part way leaves RAP, QU1 and Q1 untouched; they are
    // assigned together once everything has been read.
    OpcjeZestawienia opcje;
    PolaZestawienia pola;
    // The result is ignored: a catalogue row without a saved definition still opens, with cleared
    // options and no fields.
    WczytajZestawienie(*c, id, opcje, pola);
    kelda::RAP = *raport;
    QU1 = opcje;
    Q1 = std::move(pola);
  } catch (const db::DbError& e) {
    return "nie można wczytać zestawienia o identyfikatorze " + RealToText(id) + ": " + e.what();
  }
  ClearError();
  return {};
}

void ODCZYTRAPORTU(std::int32_t id) {
  auto c = db::DefaultConnection();
  if (!c) {
    WyczyscDefinicje(QU1, Q1);
    SetDriverError("BRAK", "Brak połączenia z bazą danych.", "PARAMETRY_RAPORTU");
    return;
  }
  try {
    WczytajZestawienie(*c, id, QU1, Q1);
    ClearError();
  } catch (const db::DbError& e) {
    // The load writes straight into QU1 and Q1, so a failure between options and fields would
    // leave half a definition; clearing prevents that. An id with nothing saved does not come
    // here, as it raises no error.
    WyczyscDefinicje(QU1, Q1);
    SetDriverError(e.driverCode(), e.what(), "PARAMETRY_RAPORTU");
  }
}

}  // namespace kv
