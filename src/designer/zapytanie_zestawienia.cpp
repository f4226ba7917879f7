/*
 * Builds one SQL SELECT from a report definition (options and a field list) and a context of
 * session values. GenerujZapytanie first checks the typed conditions, then assembles the select
 * list, joins, order, conditions and grouping as separate strings, and puts them together last.
 * Which views are joined is decided mostly by looking for aliases such as "poz." in the finished
 * select list, so that list has to come before FROM. Symbolic fields are replaced only after those
 * tests. GENERATEQUERY feeds it the calling thread's definition with the context from
 * KontekstSesji and keeps the refusal reason for PowodBrakuZapytania.
 */
#include "designer/zapytanie_zestawienia.h"

#include <array>
#include <utility>

#include "designer/warunek_wpisany.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/runtime/utf8.h"

namespace kv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// The separator of the select list, and the start of every further line of a join fragment.
constexpr std::string_view kSeparatorSelect = ",\r\n       ";
constexpr std::string_view kNowyWierszFrom = "\r\n     ";

// A plain, case-sensitive substring test: "kat." is not found in "kattree.", but "poz." is found
// in "pd_poz.", so a field over pd_poz also counts as a position field.
bool Zawiera(std::string_view tekst, std::string_view co) { return tekst.find(co) != std::string_view::npos; }

template <std::size_t N>
bool ZawieraKtores(std::string_view tekst, const std::array<std::string_view, N>& co) {
  for (auto c : co)
    if (Zawiera(tekst, c)) return true;
  return false;
}

// Aliases of the positions and their documents: fields over them are summed per article.
constexpr std::array<std::string_view, 5> kAliasyPozycji = {"poz.", "pd.", "dm.", "dh.", "kon."};

std::string Clip(std::string_view s) { return std::string(utf8::Clip(s)); }

// An id, a day number or a count as the statement holds it: a whole number.
std::string Calkowita(double v) { return std::to_string(static_cast<long long>(v)); }

std::string Zamien(std::string tekst, std::string_view co, std::string_view na) {
  return sulrun::REPLACEPROC2(tekst, co, na);
}

// The symbolic fields and what the statement holds in their place.
std::vector<std::pair<std::string, std::string>> NazwySymboliczne(const OpcjeZestawienia& o) {
  // The ids are read here, so the list has to be made after GenerujZapytanie has set ID2 from ID1.
  // With ID1 12 and ID2 3, ind.NazwaIndywidualna becomes
  // dbo.KT_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 12,3,0).
  const std::string id1 = Calkowita(o.ID1), id2 = Calkowita(o.ID2), id3 = Calkowita(o.ID3);
  return {
      {"ind.NazwaIndywidualna",
       "dbo.KT_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, " + id1 + "," + id2 + ",0)"},
      {"ind.NrKatalogowyIndywidualny",
       "dbo.KT_Func_PobierzIndeksArtykuluIndywidualny(art.IdArtykulu, " + id1 + "," + id2 + ",0)"},
      {"ind.CenaNettoSprzedazyIndywidualna",
       "dbo.KT_Func_PobierzCenaKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," + "art.IdKategorii,'Netto')"},
      {"ind.CenaBruttoSprzedazyIndywidualna",
       "dbo.KT_Func_PobierzCenaKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," + "art.IdKategorii,'Brutto')"},
      {"art.WalutaIndywidualnejCenySprzedazy",
       "dbo.KT_Func_PobierzWaluteCenyKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," + "art.IdKategorii,0)"},
      {"art.CenaNettoSprzedazyWybrana", "dbo.KT_Func_PobierzCeneSprzedazy(art.IdArtykulu, " + id3 + ",'Netto')"},
      {"art.CenaBruttoSprzedazyWybrana", "dbo.KT_Func_PobierzCeneSprzedazy(art.IdArtykulu, " + id3 + ",'Brutto')"},
      {"art.WalutaWybranejCenySprzedazy", "dbo.KT_Func_PobierzWaluteCenySprzedazy(art.IdArtykulu, " + id3 + ")"},
      {"art.JednostkaPodstawowa", "dbo.VN_Func_PodajSkrotJednostki(art.IdJednostkiPodstawowej)"},
  };
}

std::string ZamienSymboliczne(std::string tekst, const std::vector<std::pair<std::string, std::string>>& nazwy) {
  // The names are replaced one after another in the same text, so an expression put in must not
  // contain a name that comes later in the list.
  for (const auto& [nazwa, wyrazenie] : nazwy) tekst = Zamien(std::move(tekst), nazwa, wyrazenie);
  return Clip(tekst);
}

// The select list of fields taken from deliveries: quantities and values of the delivery.
std::string ZamienNaDostawy(std::string tekst) {
  // Quantity goes first: the expressions put in below divide by poz.Ilosc, and a later pass over
  // that name would turn the divisor into pd.Ilosc and lose the proportion.
  tekst = Zamien(std::move(tekst), "poz.Ilosc", "pd.Ilosc");
  // The position's value is split by the delivery's share: 200 for a quantity of 10 gives 200 * 4
  // / 10 = 80 for a delivery of 4. With quantity 0 there is no division; the value stays whole for
  // RodzajKorekty 2 and is 0 otherwise.
  tekst = Zamien(std::move(tekst), "poz.WartoscNetto",
                 "case when poz.Ilosc <> 0 then poz.WartoscNetto * pd.Ilosc/ poz.Ilosc when poz.RodzajKorekty = 2 "
                 "then poz.WartoscNetto else 0 end");
  tekst = Zamien(std::move(tekst), "poz.WartoscZakupuNetto", "pd.WartoscNetto");
  tekst = Zamien(std::move(tekst), "poz.ZyskNetto",
                 "case when poz.Ilosc <> 0 then poz.ZyskNetto * pd.Ilosc/ poz.Ilosc when poz.RodzajKorekty = 2 "
                 "then poz.ZyskNetto else 0 end");
  return Clip(tekst);
}

// Why the typed text of the definition makes no condition; '' when every one is a condition.
std::string SprawdzWpisane(const PolaZestawienia& pola, const KontekstZapytania& k, const std::string& filtrReczny) {
  // The first reason found ends the check, the fields coming before the manual filter, so one
  // refused condition is reported at a time.
  SprawdzenieWpisanych sprawdzenie(k.cenyZakupu);
  for (const auto& pole : pola) {
    if (pole.FILTR.empty()) continue;  // the alternatives count only with a condition
    for (const auto* fragment : {&pole.FILTR, &pole.OR1, &pole.OR2})
      if (std::string powod = sprawdzenie.WarunekPola(pole.NAZWAPOLA.clip(), fragment->str()); !powod.empty())
        return powod;
  }
  return sprawdzenie.FiltrReczny(filtrReczny);
}

// The host's browse filter as a condition on table Artykul (alias a); '' when there is none.
std::string FiltrPrzegladarki(const KontekstZapytania& k) {
  std::string warunek;
  if (!Clip(k.filtr).empty()) warunek = Clip(sulrun::PRZYGOTUJFILTR(k.filtr, "ART:", "", "a.", ""));
  std::string sql = Clip(k.filtrSql);
  // A "+" alone leaves nothing, hence the second test for empty text below; without it the
  // condition could end in an " and " with nothing after it.
  if (!sql.empty() && sql[0] == '+') sql.erase(0, 1);
  if (!Clip(sql).empty()) warunek = warunek.empty() ? sql : warunek + " and " + sql;
  return warunek;
}

}  // namespace

// An empty condition is not skipped: on a list that has text it would leave a trailing " and ", so
// the caller has to pass a condition with text.
void ANDPLUS(std::string& list, std::string_view condition) {
  const std::string c = Clip(condition);
  if (list.empty()) list = c;
  else list += std::string(kCrLf) + " and " + c;
}

// Without summaries, or for a type other than dec and int, the expression comes back as it is.
// Ratios are told by KOD and built from sums, because percentages or prices of single positions
// cannot be added up. Other numeric fields are summed only when they mention a position alias;
// article figures stay plain and go to GROUP BY instead.
std::string WyrazenieSelect(const PoleZestawienia& pole, bool podsumowania) {
  std::string w = pole.NAZWAPOLA_VIEW;
  const std::string typ = pole.TYPDANYCH.clip();
  if (!podsumowania || (typ != "dec" && typ != "int")) return w;
  const std::string kod = pole.KOD.clip();
  // Net sales of 200 and purchases of 150 give a margin of (200 - 150) / 200 * 100 = 25. A net sum
  // of 0 gives 0 instead of a division error.
  if (kod == "poz.MarzaNaPozycji")
    return "case when sum(isnull(poz.WartoscNetto,0))=0 then 0 else (sum(isnull(poz.WartoscNetto,0))-"
           "sum(isnull(poz.WartoscZakupuNetto,0)))/sum(isnull(poz.WartoscNetto,0))*100 end";
  // The same profit over the purchase value: 200 and 150 give 50 / 150 * 100, about 33.3.
  if (kod == "poz.NarzutNaPozycji")
    return "case when sum(isnull(poz.WartoscZakupuNetto,0))=0 then 0 else (sum(isnull(poz.WartoscNetto,0))-"
           "sum(isnull(poz.WartoscZakupuNetto,0)))/sum(isnull(poz.WartoscZakupuNetto,0))*100 end";
  // The average is weighted by quantity: 10 pieces for 100 and 30 for 240 give 340 / 40 = 8.5,
  // while the plain mean of the prices 10 and 8 would be 9.
  if (kod == "poz.CenaNetto")
    return "case when sum(isnull(poz.Ilosc,0))=0 then 0 else sum(isnull(poz.WartoscNetto,0))/sum(isnull(poz.Ilosc,0)) end";
  if (kod == "poz.CenaBrutto")
    return "case when sum(isnull(poz.Ilosc,0))=0 then 0 else sum(isnull(poz.WartoscBrutto,0))/sum(isnull(poz.Ilosc,0)) end";
  if (ZawieraKtores(w, kAliasyPozycji)) return "sum(isnull(" + w + ",0))";
  return w;
}

// Rows of kind 'P' add to stock and the others subtract, by quantity and by value, with one result
// row per article. The text ends with its own ON clause, so the caller puts only the join keyword
// before it. The alias is matched exactly: "hz1" gives ''.
std::string PodzapytanieStanu(std::string_view alias, DayNumber od, DayNumber do_) {
  std::string nazwa;
  if (alias == "Hz1") nazwa = "hz1";
  else if (alias == "Hz2") nazwa = "hz2";
  else if (alias == "Hz3") nazwa = "hz3";
  else return {};
  const std::string naglowek =
      "(select isnull(sum(case RODZAJ when 'P' \r\n" + std::string(36, ' ') + "then ILOSC2 \r\n" + std::string(34, ' ') +
      "else -ILOSC2 \r\n" + std::string(34, ' ') + "end),0) StanArtykulu, \r\n isnull(sum(case RODZAJ when 'P' \r\n" +
      std::string(28, ' ') + "then WARTOSC \r\n" + std::string(26, ' ') + "else -WARTOSC_ZAKUPU \r\n" +
      std::string(25, ' ') + "end),0) WartoscArtykulu, \r\n ID_ARTYKULU IdArtykulu \r\n from B1_POZYCJA \r\n where DATA ";
  // No end of the period: up to the last day the runtime knows (the session's period stays as it is).
  const DayNumber koniec = do_ == 0 ? 99999 : do_;
  // For days 100 to 130 the three conditions are "< 100", "<= 130" and "between 100 and 130", so
  // the stock of hz1 plus the movement of hz3 equals the stock of hz2.
  std::string warunek;
  if (nazwa == "hz1") warunek = "< " + std::to_string(od);
  else if (nazwa == "hz2") warunek = "<= " + std::to_string(koniec);
  else warunek = "between " + std::to_string(od) + " and " + std::to_string(koniec);
  return naglowek + warunek + "\r\n group by ID_ARTYKULU) " + nazwa + " ON (art.IdArtykulu = " + nazwa + ".IdArtykulu)";
}

ZapytanieZestawienia GenerujZapytanie(OpcjeZestawienia& o, PolaZestawienia& pola, const KontekstZapytania& k) {
  // Typed conditions first: a definition with one that is no condition gives nothing at all.
  const std::string filtrReczny = Clip(BackquotyNaApostrofy(o.FILTR_RECZNY.str()));
  // This has to stay ahead of the writes to ID2 and KOLEJNOSC below: a refusal returns before the
  // definition is touched.
  if (std::string powod = SprawdzWpisane(pola, k, filtrReczny); !powod.empty()) return {{}, powod};

  // 1. The contractor's group.
  if (o.ID1 != 0) o.ID2 = k.grupaKontrahenta ? k.grupaKontrahenta(o.ID1) : 0;

  // 2. The select list.
  const bool podsumowania = o.POMINPOZYCJE3 == 1;
  std::string select;
  for (std::size_t i = 1; i <= pola.Records(); ++i) {
    // Get loads record i into the buffer, which WyrazenieSelect reads and KOLEJNOSC writes; Put
    // stores it back. The loop therefore moves the buffer that WYRAZENIESELECT reads.
    pola.Get(i);
    if (i > 1) select += kSeparatorSelect;
    select += WyrazenieSelect(pola.Buffer(), podsumowania);
    pola.KOLEJNOSC = static_cast<std::int32_t>(i);
    pola.Put();
  }

  // The article scope (WHERE, first condition): it decides the warehouse join too.
  const std::string filtrHosta = FiltrPrzegladarki(k);
  std::string zakres;
  // Values 0 and 3 use the host's filter and fall back to the current warehouse or company when
  // there is none. With a filter, 0 takes exactly the filtered articles, while 3 goes by catalogue
  // number and so also takes articles of other warehouses with the same number. Other values set
  // no scope.
  switch (o.FILTR0) {
    case 1: zakres = "art.IdMagazynu = " + Calkowita(k.idMagazynu); break;
    case 2: zakres = "mag.IdFirmy = " + Calkowita(k.idFirmy); break;
    case 0:
      zakres = filtrHosta.empty() ? "art.IdMagazynu = " + Calkowita(k.idMagazynu)
                                  : "art.IdArtykulu in (select a.id_artykulu from Artykul a where " + filtrHosta + ")";
      break;
    case 3:
      zakres = filtrHosta.empty() ? "mag.IdFirmy = " + Calkowita(k.idFirmy)
                                  : "art.NrKatalogowy in (select a.indeks_katalogowy from Artykul a where " + filtrHosta + ")";
      break;
    default: break;
  }
  // The select list may not mention "mag." at all, yet the scope then names mag.IdFirmy; this flag
  // brings in the join the condition needs.
  const bool warunekFirmy = o.FILTR0 == 2 || (o.FILTR0 == 3 && filtrHosta.empty());

  // 3. FROM.
  std::string from;
  // For another source the FROM text stays empty, and the last step then gives an empty statement
  // without a reason.
  if (o.ZRODLO.clip() == kZrodloArtykul) {
    const auto& s = select;
    from = "WIDOK_ARTYKUL art";
    auto dolacz = [&](std::string_view rodzaj, std::string_view reszta) {
      from += " " + std::string(rodzaj) + " " + std::string(kNowyWierszFrom) + std::string(reszta);
    };
    if (Zawiera(s, "mag.") || warunekFirmy)
      dolacz("inner join", "WIDOK_MAGAZYN mag on (art.IdMagazynu = mag.IdMagazynu)");
    if (Zawiera(s, "kat.")) dolacz("inner join", "WIDOK_KATEGORIAARTYKULU kat on (art.IdKategorii = kat.IdKategorii)");
    if (Zawiera(s, "kattree.") || Zawiera(s, "VN_Func_PodajNazweDrzewiastaKatTree"))
      dolacz("inner join",
             "WIDOK_KATEGORIAWIELOPOZIOMOWA kattree on (art.IdKategoriiTree = kattree.IdKategoriiTree)");
    // The select list uses the lower-case alias, PodzapytanieStanu expects the capital one. The
    // join is outer because the subquery has no row for an article without stock movements, which
    // would otherwise vanish.
    for (auto [alias, nazwa] : {std::pair{"hz1.", "Hz1"}, std::pair{"hz2.", "Hz2"}, std::pair{"hz3.", "Hz3"}})
      if (Zawiera(s, alias)) dolacz("left outer join", PodzapytanieStanu(nazwa, k.dataOd, k.dataDo));
    const bool pozycje = ZawieraKtores(s, std::array<std::string_view, 5>{"poz.", "dh.", "kon.", "dm.", "pd."});
    if (pozycje) {
      // The inner join drops articles without positions and closes its ON at once. The outer join
      // leaves its ON open until the documents are joined, giving "poz inner join dm on (...) on
      // (art.IdArtykulu = poz.IdArtykulu)"; closed at once, the inner join of dm would drop those
      // articles after all.
      if (o.USUWAJPUSTENAGLOWKI == 1) dolacz("inner join", "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)");
      else dolacz("left outer join", "WIDOK_POZYCJASTANU poz");
    }
    // Both dh and kon are linked through columns of dm, so either of them needs dm, joined first.
    // The contractor selection needs it too, as its condition names dm.IdKontrahenta.
    if (Zawiera(s, "dm.") || Zawiera(s, "kon.") || Zawiera(s, "dh.") || o.WYBORKONTR1 == 1)
      dolacz("inner join", "WIDOK_DOKUMENTMAGAZYNOWY dm on (poz.IdDokumentuMagazynowego = dm.IdDokumentu)");
    if (Zawiera(s, "pd."))
      dolacz("left outer join", "WIDOK_POZYCJADOSTAWY pd on (poz.IdPozycji = pd.IdPozycjiRozchodowej)");
    if (Zawiera(s, "dh."))
      dolacz("left outer join", "WIDOK_DOKUMENTHANDLOWY dh on (dm.IdDokumentuHandlowego = dh.IdDokumentu)");
    if (Zawiera(s, "kon.")) dolacz("left outer join", "WIDOK_KONTRAHENT kon on (dm.IdKontrahenta = kon.IdKontrahenta)");
    // The positions joined to their documents, deliveries and contractors, as a whole to the article.
    if (pozycje && o.USUWAJPUSTENAGLOWKI != 1) from += std::string(kNowyWierszFrom) + "on (art.IdArtykulu = poz.IdArtykulu)";
    if (Zawiera(s, "pd_poz."))
      dolacz("inner join", "PD_Pozycja_dokumentu_magazynowego pd_poz on (poz.IdPozycji = pd_poz.Id)");
  }

  // 4. ORDER BY.
  constexpr std::string_view kNazwaDrzewiasta = "dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree,200)";
  std::string order;
  auto dodajOrder = [&](std::string_view pozycja) {
    if (!order.empty()) order += ", ";
    order += pozycja;
  };
  // The grouping keys lead the order, so that rows of one group come out next to each other
  // whatever the fields sort by.
  if (o.GRUPUJ1 == 1) dodajOrder("mag.Nazwa");
  if (o.GRUPUJ2 == 1) dodajOrder("kat.Nazwa");
  else if (o.GRUPUJ2 == 2) dodajOrder(kNazwaDrzewiasta);
  if (o.GRUPUJ3 == 1) dodajOrder("art.Nazwa1");
  else if (o.GRUPUJ3 == 2) dodajOrder("art.NrKatalogowy");
  for (const auto& pole : pola) {
    if (pole.SORTOWANIE == 0) continue;
    const std::string w = pole.NAZWAPOLA_VIEW.clip();
    // A field already used as a grouping key is left out, since SQL Server refuses an ORDER BY
    // that names a column twice. Its own sort direction is then ignored.
    const bool kluczGrupy = (o.GRUPUJ1 == 1 && w == "mag.Nazwa") || (o.GRUPUJ2 == 1 && w == "kat.Nazwa") ||
                            (o.GRUPUJ2 == 2 && (w == "kattree.Nazwa" || w == kNazwaDrzewiasta)) ||
                            (o.GRUPUJ3 == 1 && w == "art.Nazwa1") || (o.GRUPUJ3 == 2 && w == "art.NrKatalogowy");
    if (kluczGrupy) continue;
    // With summaries the order uses the same sum or ratio as the select list. SORTOWANIE 2 sorts
    // downwards, other non-zero values upwards.
    dodajOrder(WyrazenieSelect(pole, podsumowania) + (pole.SORTOWANIE == 2 ? " DESC" : ""));
  }

  // 5. WHERE.
  std::string where = zakres;
  for (const auto& pole : pola) {
    if (pole.FILTR.empty()) continue;
    const std::string w = pole.NAZWAPOLA_VIEW;
    // The typed text follows the expression directly, so it has to begin with its operator: ='A'
    // and ='B' over art.Nazwa1 give (art.Nazwa1='A' or art.Nazwa1='B'). The brackets keep the "or"
    // from reaching the conditions joined by "and".
    std::string grupa = "(" + w + pole.FILTR.str();
    if (!pole.OR1.empty()) grupa += " or " + w + pole.OR1.str();
    if (!pole.OR2.empty()) grupa += " or " + w + pole.OR2.str();
    grupa += ")";
    where += (where.empty() ? "" : "\r\nand ") + grupa;
  }
  const std::string uzytkownik = Calkowita(k.idUzytkownika);
  // A selection counts only with both flags set. The rows of zaznaczone are told apart by uzycie
  // and by id_sesji, which is compared with the user's id.
  if (o.WYBORKONTR1 == 1 && o.KONTRWYBRANY1 == 1)
    ANDPLUS(where, "dm.IdKontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=" + uzytkownik + ")");
  if (o.WYBORKONTR2 == 1 && o.KONTRWYBRANY2 == 1)
    ANDPLUS(where, "poz.IdDokumentuHandlowego in (select id from zaznaczone where uzycie=4 and id_sesji=" + uzytkownik + ")");
  if (o.WYBORKONTR3 == 1 && o.KONTRWYBRANY3 == 1)
    ANDPLUS(where, "poz.IdDokumentuMagazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=" + uzytkownik + ")");
  if (o.FILTR1 == 1 || o.FILTR1 == 2)
    where += std::string(where.empty() ? "" : "\r\nand ") + (o.FILTR1 == 1 ? "poz.RodzajPozycji ='P'" : "poz.RodzajPozycji ='R'");
  // Each of these options at 0 excludes one kind of article; at another value it adds no
  // condition.
  if (o.FILTR5 == 0) ANDPLUS(where, "art.Rodzaj <> 'Towar'");
  if (o.FILTR6 == 0) ANDPLUS(where, "art.Rodzaj <> 'Usługa'");
  if (o.FILTR7 == 0) ANDPLUS(where, "art.Rodzaj <> 'Opakowanie'");
  if (o.FILTR8 == 0) ANDPLUS(where, "art.Rodzaj <> 'Produkt'");
  if (o.FILTR9 == 0) ANDPLUS(where, "art.Rodzaj <> 'Materiał'");
  if (o.FILTR3 == 1) ANDPLUS(where, "poz.PozycjaKorekty is null");
  else if (o.FILTR3 == 2) ANDPLUS(where, "poz.PozycjaKorekty is not null");
  if (o.FILTR4 == 1) ANDPLUS(where, "poz.IdDokumentuHandlowego is not null");
  else if (o.FILTR4 == 2) ANDPLUS(where, "poz.IdDokumentuHandlowego is null");
  // The date condition needs the positions in FROM and both ends of the period; with either end at
  // 0 it is left out.
  if (Zawiera(from, "WIDOK_POZYCJASTANU poz") && k.dataOd > 0 && k.dataDo > 0)
    ANDPLUS(where, "poz.DataSys between " + std::to_string(k.dataOd) + " and " + std::to_string(k.dataDo));

  // 6. GROUP BY.
  std::string group;
  if (podsumowania) {
    group = "art.IdArtykulu";
    // SQL requires every selected expression outside an aggregate to be grouped, so the fields
    // that mention no position alias are listed here.
    for (const auto& pole : pola)
      if (!ZawieraKtores(pole.NAZWAPOLA_VIEW.str(), kAliasyPozycji)) group += ", " + pole.NAZWAPOLA_VIEW.str();
    if (Zawiera(order, "kattree.KodTree")) group += ", kattree.KodTree";
  }

  // 7. Symbolic fields, in every clause.
  const auto nazwy = NazwySymboliczne(o);
  const bool dostawy = Zawiera(select, "pd.");
  select = ZamienSymboliczne(std::move(select), nazwy);
  order = ZamienSymboliczne(std::move(order), nazwy);
  group = ZamienSymboliczne(std::move(group), nazwy);
  where = ZamienSymboliczne(std::move(where), nazwy);

  // 8. Fields of deliveries.
  if (dostawy) select = ZamienNaDostawy(std::move(select));

  // 9. The statement.
  if (select.empty() || from.empty()) return {};
  std::string sql = o.TOP > 0 ? "select top " + std::to_string(o.TOP) + " " + select : "select " + select;
  sql += "\r\nfrom " + from;
  if (filtrReczny.empty()) {
    if (!where.empty()) sql += "\r\nwhere " + where;
  } else {
    // The manual filter stays inside the conditions it follows: whatever it says, the article scope
    // holds for every row.
    const std::string filtr = ZamienSymboliczne(filtrReczny, nazwy);
    // After other conditions the manual filter follows on a new line and has to bring its own
    // "and" or "or". With conditions W, filter "or x=1" and scope Z the result is "(W or x=1) and
    // Z": the scope is repeated outside because the "or" could bypass the one inside.
    if (where.empty()) sql += "\r\nwhere (" + filtr + ")";
    else sql += "\r\nwhere (" + where + "\r\n" + filtr + ")" + (zakres.empty() ? "" : "\r\nand " + zakres);
  }
  if (!group.empty()) sql += "\r\ngroup by  " + group;
  if (!order.empty()) sql += "\r\norder by " + order;
  return {sql, {}};
}

// -- over the calling thread's definition -------------------------------------------------------

namespace {
// One text per thread, replaced by each GENERATEQUERY call, also with ''. PowodBrakuZapytania
// hands out a reference to it, so a caller who needs the reason longer has to copy it.
std::string& PowodWatku() {
  thread_local std::string powod;
  return powod;
}
}  // namespace

KontekstZapytania KontekstSesji() {
  using kelda::GLO;
  using kelda::PRL;
  KontekstZapytania k;
  k.idMagazynu = GLO.ID_MAGAZYNU;
  k.idFirmy = GLO.ID_FIRMY;
  k.idUzytkownika = GLO.ID_UZYTKOWNIKA;
  k.dataOd = GLO.DATA_OD;
  k.dataDo = GLO.DATA_DO;
  k.filtr = PRL.FILTR;
  k.filtrSql = PRL.FILTRSQL;
  // The warehouse is captured when the context is built, so a later change of the global does not
  // alter which warehouse the right is asked for.
  k.cenyZakupu = [magazyn = GLO.ID_MAGAZYNU.get()] {
    return sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(magazyn)) == 1;
  };
  k.grupaKontrahenta = [](double kontrahent) {
    const std::string grupa =
        sulrun::FUNCSQL("select id_grupy from kontrahent with (nolock) where id_kontrahenta=" + Calkowita(kontrahent));
    // An empty answer gives 0, and so does text that std::stod rejects as no number or out of
    // range.
    try {
      return grupa.empty() ? 0.0 : std::stod(grupa);
    } catch (...) {
      return 0.0;
    }
  };
  return k;
}

std::string GENERATEQUERY() {
  ZapytanieZestawienia z = GenerujZapytanie(QU1, Q1, KontekstSesji());
  PowodWatku() = z.powod;
  return z.sql;
}

const std::string& PowodBrakuZapytania() { return PowodWatku(); }

// Works on whatever record the buffer holds, so the caller has to load the field first.
std::string WYRAZENIESELECT() { return WyrazenieSelect(Q1.Buffer(), QU1.POMINPOZYCJE3 == 1); }

std::string PodajPodzapytanieStanu(std::string_view alias) {
  return PodzapytanieStanu(alias, kelda::GLO.DATA_OD, kelda::GLO.DATA_DO);
}

}  // namespace kv
