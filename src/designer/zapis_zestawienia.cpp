#include "designer/zapis_zestawienia.h"

#include <variant>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/messages.h"

namespace kv {
namespace {

using kelda::TableDef;
using kelda::TableFor;

bool Zero(const db::Param& p) {
  if (auto* i = std::get_if<long long>(&p)) return *i == 0;
  if (auto* d = std::get_if<double>(&p)) return *d == 0;
  return std::holds_alternative<std::nullptr_t>(p);
}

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
    kolumny += (kolumny.empty() ? "" : ", ") + std::string(f.name);
    miejsca += miejsca.empty() ? "?" : ", ?";
    wartosci.push_back(std::move(p));
  }
  c.execute("insert into " + std::string(t.sqlName) + " (" + kolumny + ") values (" + miejsca + ")", wartosci);
  return c.lastInsertId();
}

// The rows of `t` that the condition gives, in `order`, read field by field into records.
template <class Rekord, class F>
void Czytaj(db::Connection& c, const std::string& warunek, const std::vector<db::Param>& parametry,
            const std::string& porzadek, F&& kazdy) {
  const TableDef& t = TableFor<Rekord>();
  std::string kolumny;
  for (int i = 0; i < t.fieldCount; ++i) kolumny += (i ? ", " : "") + std::string(t.fields[i].name);
  auto rs = c.query("select " + kolumny + " from " + t.sqlName + " where " + warunek +
                        (porzadek.empty() ? "" : " order by " + porzadek),
                    parametry);
  while (rs->next()) {
    Rekord r{};
    for (int i = 0; i < t.fieldCount; ++i) t.fields[i].read(&r, rs->text(i), rs->isNull(i));
    kazdy(r);
  }
}

kelda::PARAMETRY_RAPORTU ZapisOpcji(double id, const OpcjeZestawienia& o) {
  kelda::PARAMETRY_RAPORTU p{};
  p.ID_RAPORTU = Decimal(static_cast<long long>(id));
  p.ZRODLO = o.ZRODLO.str();
  p.USUWAJPUSTENAGLOWKI = o.USUWAJPUSTENAGLOWKI;
  p.WYBORKONTR1 = o.WYBORKONTR1;
  p.WYBORKONTR2 = o.WYBORKONTR2;
  p.WYBORKONTR3 = o.WYBORKONTR3;
  p.FILTR0 = o.FILTR0;
  p.FILTR1 = o.FILTR1;
  p.FILTR3 = o.FILTR3;
  p.FILTR4 = o.FILTR4;
  p.FILTR5 = o.FILTR5;
  p.FILTR6 = o.FILTR6;
  p.FILTR7 = o.FILTR7;
  p.FILTR8 = o.FILTR8;
  p.FILTR9 = o.FILTR9;
  p.GRUPUJ1 = o.GRUPUJ1;
  p.GRUPUJ2 = o.GRUPUJ2;
  p.GRUPUJ3 = o.GRUPUJ3;
  p.POMINPOZYCJE3 = o.POMINPOZYCJE3;
  p.LP1 = o.LP1;
  p.LP2 = o.LP2;
  p.LP3 = o.LP3;
  p.LP4 = o.LP4;
  p.ZERUJLP2 = o.ZERUJLP2;
  p.ZERUJLP3 = o.ZERUJLP3;
  p.ZERUJLP4 = o.ZERUJLP4;
  p.SZEROKOSCLP = o.SZEROKOSCLP;
  p.NAJWIECEJ_WIERSZY = o.TOP;
  p.RODZAJRAPORTU = o.RODZAJRAPORTU;
  p.ROZMIARNAGLOWKA = o.ROZMIARNAGLOWKA;
  p.NAGLOWEKRAPORTU = o.NAGLOWEKRAPORTU.str();
  p.OPISNAGLOWKARAPORTU = o.OPISNAGLOWKARAPORTU.str();
  p.OPISZAKONCZENIARAPORT = o.OPISZAKONCZENIARAPORT.str();
  p.NAZWAPLIKU = o.NAZWAPLIKU.str();
  p.EKSPORTUJNAGLOWKI = o.EKSPORTUJNAGLOWKI;
  p.STYLRAPORTU = o.STYLRAPORTU;
  p.PAGEGR1 = o.PAGEGR1;
  p.PAGEGR2 = o.PAGEGR2;
  p.PAGEGR3 = o.PAGEGR3;
  p.FLAGA1 = o.FLAGA1;
  p.ID1 = Decimal(static_cast<long long>(o.ID1));
  p.ID2 = Decimal(static_cast<long long>(o.ID2));
  p.ID3 = Decimal(static_cast<long long>(o.ID3));
  p.ZAPYTAJID1 = o.ZAPYTAJID1;
  p.ZAPYTAJID2 = o.ZAPYTAJID2;
  p.ZAPYTAJID3 = o.ZAPYTAJID3;
  p.DRUKUJNAGLOWEK = o.DRUKUJNAGLOWEK;
  p.OTWORZPROGRAM = o.OTWORZPROGRAM;
  p.FILTR_RECZNY = o.FILTR_RECZNY.str();
  return p;
}

// A stored option back into its BYTE: the low byte of the stored number.
std::uint8_t Bajt(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xff); }

void OdczytOpcji(const kelda::PARAMETRY_RAPORTU& p, OpcjeZestawienia& o) {
  o.ZRODLO = p.ZRODLO.str();
  o.USUWAJPUSTENAGLOWKI = Bajt(p.USUWAJPUSTENAGLOWKI);
  o.WYBORKONTR1 = Bajt(p.WYBORKONTR1);
  o.WYBORKONTR2 = Bajt(p.WYBORKONTR2);
  o.WYBORKONTR3 = Bajt(p.WYBORKONTR3);
  o.FILTR0 = Bajt(p.FILTR0);
  o.FILTR1 = Bajt(p.FILTR1);
  o.FILTR3 = Bajt(p.FILTR3);
  o.FILTR4 = Bajt(p.FILTR4);
  o.FILTR5 = Bajt(p.FILTR5);
  o.FILTR6 = Bajt(p.FILTR6);
  o.FILTR7 = Bajt(p.FILTR7);
  o.FILTR8 = Bajt(p.FILTR8);
  o.FILTR9 = Bajt(p.FILTR9);
  o.GRUPUJ1 = Bajt(p.GRUPUJ1);
  o.GRUPUJ2 = Bajt(p.GRUPUJ2);
  o.GRUPUJ3 = Bajt(p.GRUPUJ3);
  o.POMINPOZYCJE3 = p.POMINPOZYCJE3;
  o.LP1 = Bajt(p.LP1);
  o.LP2 = Bajt(p.LP2);
  o.LP3 = Bajt(p.LP3);
  o.LP4 = Bajt(p.LP4);
  o.ZERUJLP2 = Bajt(p.ZERUJLP2);
  o.ZERUJLP3 = Bajt(p.ZERUJLP3);
  o.ZERUJLP4 = Bajt(p.ZERUJLP4);
  o.SZEROKOSCLP = p.SZEROKOSCLP;
  o.TOP = p.NAJWIECEJ_WIERSZY;
  o.RODZAJRAPORTU = Bajt(p.RODZAJRAPORTU);
  o.ROZMIARNAGLOWKA = Bajt(p.ROZMIARNAGLOWKA);
  o.NAGLOWEKRAPORTU = p.NAGLOWEKRAPORTU.str();
  o.OPISNAGLOWKARAPORTU = p.OPISNAGLOWKARAPORTU.str();
  o.OPISZAKONCZENIARAPORT = p.OPISZAKONCZENIARAPORT.str();
  o.NAZWAPLIKU = p.NAZWAPLIKU.str();
  o.EKSPORTUJNAGLOWKI = Bajt(p.EKSPORTUJNAGLOWKI);
  o.STYLRAPORTU = Bajt(p.STYLRAPORTU);
  o.PAGEGR1 = Bajt(p.PAGEGR1);
  o.PAGEGR2 = Bajt(p.PAGEGR2);
  o.PAGEGR3 = Bajt(p.PAGEGR3);
  o.FLAGA1 = Bajt(p.FLAGA1);
  o.ID1 = p.ID1.toDouble();
  o.ID2 = p.ID2.toDouble();
  o.ID3 = p.ID3.toDouble();
  o.ZAPYTAJID1 = p.ZAPYTAJID1;
  o.ZAPYTAJID2 = p.ZAPYTAJID2;
  o.ZAPYTAJID3 = p.ZAPYTAJID3;
  o.DRUKUJNAGLOWEK = p.DRUKUJNAGLOWEK;
  o.OTWORZPROGRAM = p.OTWORZPROGRAM;
  o.FILTR_RECZNY = p.FILTR_RECZNY.str();
}

kelda::DEFINICJA_POLA_KREATORA ZapisPola(double id, std::int32_t pozycja, const PoleZestawienia& q) {
  kelda::DEFINICJA_POLA_KREATORA d{};
  d.ID_RAPORTU = Decimal(static_cast<long long>(id));
  d.POZYCJA = pozycja;
  d.NAZWAPOLA = q.NAZWAPOLA.str();
  d.TABELA = q.TABELA.str();
  d.NAZWAPOLA_VIEW = q.NAZWAPOLA_VIEW.str();
  d.KOD = q.KOD.str();
  d.TYPDANYCH = q.TYPDANYCH.str();
  d.MASKA = q.MASKA.str();
  d.SZEROKOSCKOLUMNY = q.SZEROKOSCKOLUMNY;
  d.TOTAL = q.TOTAL;
  d.SORTOWANIE = q.SORTOWANIE;
  d.FILTR = q.FILTR.str();
  d.OR1 = q.OR1.str();
  d.OR2 = q.OR2.str();
  d.PODLEGA_WARUNKOM = q.PODLEGA_WARUNKOM;
  d.WYROWNANIE = q.WYROWNANIE;
  d.FONT_ROZMIAR = q.FONT_ROZMIAR;
  d.FONT_NAZWA = q.FONT_NAZWA.str();
  return d;
}

PoleZestawienia OdczytPola(const kelda::DEFINICJA_POLA_KREATORA& d) {
  PoleZestawienia q;
  q.NAZWAPOLA = d.NAZWAPOLA.str();
  q.TABELA = d.TABELA.str();
  q.NAZWAPOLA_VIEW = d.NAZWAPOLA_VIEW.str();
  q.KOD = d.KOD.str();
  q.TYPDANYCH = d.TYPDANYCH.str();
  q.MASKA = d.MASKA.str();
  q.SZEROKOSCKOLUMNY = d.SZEROKOSCKOLUMNY;
  q.TOTAL = Bajt(d.TOTAL);
  q.SORTOWANIE = Bajt(d.SORTOWANIE);
  q.FILTR = d.FILTR.str();
  q.OR1 = d.OR1.str();
  q.OR2 = d.OR2.str();
  q.PODLEGA_WARUNKOM = d.PODLEGA_WARUNKOM;
  q.WYROWNANIE = d.WYROWNANIE;
  q.FONT_ROZMIAR = d.FONT_ROZMIAR;
  q.FONT_NAZWA = d.FONT_NAZWA.str();
  q.KOLEJNOSC = d.POZYCJA;
  return q;
}

std::string PierwszaWartosc(db::Connection& c, const std::string& sql, const std::vector<db::Param>& parametry = {}) {
  auto rs = c.query(sql, parametry);
  return rs->next() ? rs->text(0) : std::string();
}

long long Liczba(const std::string& tekst) {
  try {
    return tekst.empty() ? 0 : std::stoll(tekst);
  } catch (...) {
    return 0;
  }
}

}  // namespace

WynikZapisu ZapiszZestawienie(db::Connection& c, kelda::RAPORT& raport, OpcjeZestawienia& opcje,
                              const PolaZestawienia& pola, bool nowy, double uzytkownik) {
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
      if (Liczba(PierwszaWartosc(c, "select count(*) from raport where id_raportu = " + Calkowita(raport.ID_RAPORTU))) == 0)
        return {false, "Nie ma zestawienia o identyfikatorze " + Calkowita(raport.ID_RAPORTU) + "."};
    }

    db::Transaction tx(c);
    if (nowy) {
      raport.ID_RAPORTU = 0;
      raport.WARIANTY = 0;
      raport.ID_UZYTKOWNIKA = uzytkownik;
      raport.SYMBOL = raport.NAZWA.str();
      raport.CRYSTAL = kRodzajZestawienieKreatora;
      const long long id = Wstaw(c, TableFor<kelda::RAPORT>(), &raport);
      raport.ID_RAPORTU = static_cast<double>(id);
      raport.SYMBOL = "Generator_" + std::to_string(id);
      c.execute("update RAPORT set SYMBOL = ? where ID_RAPORTU = ?", {raport.SYMBOL.str(), id});

      kelda::INTER_RAPORTMENU menu{};
      menu.ID_MENU = kMiejsceZestawien;
      menu.ID_RAPORTU = static_cast<double>(id);
      menu.FLAGI = 1;
      menu.KOLEJNOSC = static_cast<std::int32_t>(Liczba(PierwszaWartosc(
          c, "select max(kolejnosc)+1 from inter_raportmenu where id_menu='" + menu.ID_MENU.clip() + "'")));
      Wstaw(c, TableFor<kelda::INTER_RAPORTMENU>(), &menu);
    }
    const std::string id = Calkowita(raport.ID_RAPORTU);
    c.execute("delete from parametry_raportu where id_raportu=" + id);
    c.execute("delete from definicja_pola_kreatora where id_raportu=" + id);

    opcje.FILTR_RECZNY = BackquotyNaApostrofy(opcje.FILTR_RECZNY.str());
    const kelda::PARAMETRY_RAPORTU parametry = ZapisOpcji(raport.ID_RAPORTU, opcje);
    Wstaw(c, TableFor<kelda::PARAMETRY_RAPORTU>(), &parametry);
    std::int32_t pozycja = 0;
    for (const auto& pole : pola) {
      const kelda::DEFINICJA_POLA_KREATORA d = ZapisPola(raport.ID_RAPORTU, ++pozycja, pole);
      Wstaw(c, TableFor<kelda::DEFINICJA_POLA_KREATORA>(), &d);
    }
    tx.commit();
    return {true, {}};
  } catch (const db::DbError& e) {
    raport = przed;
    opcje.FILTR_RECZNY = filtrPrzed;
    return {false, "Nie udało się zapisać zestawienia.|" + std::string(e.what())};
  }
}

bool WczytajZestawienie(db::Connection& c, double id, OpcjeZestawienia& opcje, PolaZestawienia& pola) {
  WyczyscDefinicje(opcje, pola);
  const std::vector<db::Param> klucz = {static_cast<long long>(id)};
  bool jest = false;
  Czytaj<kelda::PARAMETRY_RAPORTU>(c, "ID_RAPORTU = ?", klucz, {}, [&](const kelda::PARAMETRY_RAPORTU& p) {
    OdczytOpcji(p, opcje);
    jest = true;
  });
  opcje.FILTR_RECZNY = ApostrofyNaBackquoty(opcje.FILTR_RECZNY.str());
  if (opcje.ZAPYTAJID1 == 1) opcje.ID1 = 0;
  if (opcje.ZAPYTAJID2 == 1) opcje.ID2 = 0;
  if (opcje.ZAPYTAJID3 == 1) opcje.ID3 = 0;
  Czytaj<kelda::DEFINICJA_POLA_KREATORA>(c, "ID_RAPORTU = ?", klucz, "POZYCJA",
                                         [&](const kelda::DEFINICJA_POLA_KREATORA& d) {
                                           pola.Buffer() = OdczytPola(d);
                                           pola.Add();
                                         });
  return jest;
}

void NadajDostepGrupom(db::Connection& c, double idRaportu, double idFirmy) {
  const std::string id = Calkowita(idRaportu);
  c.execute("delete from DOSTEPDORAPORTOW where id_raportu=" + id);
  c.execute("insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select " + id +
            ", id_grupy, 1 from GRUPAUZYTKOWNIKOW where id_firmy=" + Calkowita(idFirmy));
}

std::uint8_t ZAPISZRAPORT(std::uint8_t nowy) {
  auto c = db::DefaultConnection();
  if (!c) {
    sulrun::MSG_OSTRZEZENIE("Nie udało się zapisać zestawienia.|Brak połączenia z bazą danych.");
    return 0;
  }
  WynikZapisu w = ZapiszZestawienie(*c, kelda::RAP, QU1, Q1, nowy == 1, kelda::GLO.ID_UZYTKOWNIKA);
  if (!w.zapisano) {
    sulrun::MSG_OSTRZEZENIE(w.komunikat);
    return 0;
  }
  ClearError();
  return 1;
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
    WyczyscDefinicje(QU1, Q1);
    SetDriverError(e.driverCode(), e.what(), "PARAMETRY_RAPORTU");
  }
}

}  // namespace kv
