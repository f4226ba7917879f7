// The demo warehouse of the stock reports: stocks that add up. Runs after every step that writes
// warehouse documents (its name sorts after theirs), and then, for every goods article of every
// warehouse:
//   - an opening balance: one BO document per warehouse on 1 January 2024 (fixed ids from 4400101)
//     with what gives the article the stock its own step wrote, unless that would take it below 0 on
//     a day: then what keeps it from going below 0, plus a little for most articles; at the
//     article's purchase price;
//   - every issue position that took its goods from no delivery is taken from the article's open
//     deliveries, oldest first (HIST_MAG_POM_POZ), as received up to its day, and a correction that
//     gives goods back returns them to them (returnable packaging, and positions with a batch or an
//     expiry date of their own, keep theirs);
//   - ARTYKUL.STAN becomes the opening balance plus receipts minus issues (HISTORIA_MAGAZYNU_NA_DZIEN
//     summed over all days); services keep a stock of 0.
// It also gives some articles of warehouse 1 what the stock level report shows: a promotion running
// on 30 June 2024, a weight in grams, a sale unit and a purchase unit (one with a factor of 0), a
// price of the price kind in euro, and writes the variants of reports 21 and 131
// (DemoStockVariants()).
#include "db/demo/stock_demo.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoStockVariant>& DemoStockVariants() {
  static const std::vector<DemoStockVariant> variants = {
      {21, kWariantStanBiezacy, "Stan bieżący", "stan magazynu 1 na dziś, ceny zakupu"},
      {21, kWariantOfertaHandlowa, "Oferta handlowa",
       "oferta: cena sprzedaży z promocją i walutą, ceny dla kontrahenta, „Obowiązuje do dnia:”"},
      {21, kWariantNaDzienZDostawami, "Na dzień z dostawami",
       "stan na 31.03.2024 z dostawami, cenami kartoteki i obiema wartościami zakupu"},
      {21, kWariantWszystkieKolumny, "Wszystkie kolumny", "każda kolumna z cenami kontrahenta: wydruk poziomy"},
      {21, kWariantKategorieWielopoziomowe, "Kategorie wielopoziomowe", "grupowanie wg drzewa kategorii z sumami"},
      {21, kWariantCenyIDostawy, "Z cenami i dostawami",
       "stan bieżący z ceną hurtową, ceną zakupu, wartością rzeczywistą i dostawami (do edycji w oknie wariantu)"},
      {131, kWariantStanMagazynu131, "Stan magazynu", "stan z kategoriami asortymentowymi i wartością sprzedaży"},
  };
  return variants;
}

namespace {

using db::Param;

Decimal D(const std::string& text) { return Decimal::Parse(text).value_or(Decimal()); }
std::string Ilosc(const Decimal& d) { return d.toString(6); }
std::string Kwota(const Decimal& d) { return d.toString(2); }

constexpr long long kPierwszyBilans = 4400101;  // BO of warehouse 1; 4400102 of warehouse 2 ...
constexpr long long kPierwszaPozycjaBilansu = 440010100;
constexpr long long kPierwszeDostawy = 44000000;

struct Ruch {
  long long pozycja = 0;
  DayNumber data = 0;
  bool przychod = false;
  Decimal ilosc;   // the goods moved, base unit, signed: + in, - out
  bool doPowiazania = false;  // goods out without deliveries
  bool zwrot = false;         // a correction giving goods back, without deliveries
};

struct Dostawa {
  long long pozycja = 0;
  DayNumber data = 0;
  Decimal otwarte;
  Decimal cena;
  Decimal cenaBrutto;
};

class StanyMagazynowe {
 public:
  explicit StanyMagazynowe(DemoContext& d) : d_(d), c_(d.connection) {}

  void Uruchom() {
    Artykuly();
    Bilanse();
    Powiazania();
    Stany();
    Warianty();
  }

 private:
  // What the report shows of some articles of warehouse 1.
  void Artykuly() {
    // A promotion running on the demo's "today", in both price variants.
    c_.execute("update ARTYKUL set PROMOCJA_OD = ?, PROMOCJA_DO = ?, CENA_PROMOCJI_N = round(CENA_ZAKUPU_NETTO * 1.1, 2), "
               "CENA_PROMOCJI_B = round(CENA_ZAKUPU_BRUTTO * 1.1, 2) where ID_ARTYKULU in (2, 5, 9)",
               {static_cast<long long>(d_.today - 10), static_cast<long long>(d_.today + 10)});
    // A promotion that ended in May.
    c_.execute("update ARTYKUL set PROMOCJA_OD = ?, PROMOCJA_DO = ?, CENA_PROMOCJI_N = round(CENA_ZAKUPU_NETTO, 2), "
               "CENA_PROMOCJI_B = round(CENA_ZAKUPU_BRUTTO, 2) where ID_ARTYKULU = 3",
               {static_cast<long long>(d_.today - 60), static_cast<long long>(d_.today - 31)});
    // Weights in grams.
    c_.execute("update ARTYKUL set JED_WAGI = 'g', WAGA = 250 where ID_ARTYKULU in (4, 6)");
    // A sale unit of 10 and a purchase unit of 50 of one article; a purchase unit with a factor of
    // 0 (counted as 1) of another.
    Rows j(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    j.add({4400001LL, 7LL, "opak.", "10.000000"});
    j.add({4400002LL, 7LL, "karton", "50.000000"});
    j.add({4400003LL, 8LL, "paleta", "0.000000"});
    c_.execute("update ARTYKUL set ID_JEDNOSTKI_SPRZ = 4400001, ID_JEDNOSTKI_ZAK = 4400002 where ID_ARTYKULU = 7");
    c_.execute("update ARTYKUL set ID_JEDNOSTKI_ZAK = 4400003 where ID_ARTYKULU = 8");
    // The price kind in euro for the goods of warehouse 1 (the designer's step names it).
    const long long euro = Liczba("select ifnull(min(ID_CENY), 0) from CENA where NAZWA like '%EUR%'");
    if (euro != 0)
      c_.execute("insert into CENA_ARTYKULU (ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO, SYM_WAL, PRZELICZNIK) "
                 "select a.ID_ARTYKULU, ?, round(a.CENA_ZAKUPU_NETTO / 3.2, 2), round(a.CENA_ZAKUPU_BRUTTO / 3.2, 2), 'EUR', "
                 "'4.30000000' from ARTYKUL a where a.ID_MAGAZYNU = 1 and a.RODZAJ <> 'Usługa'"
                 "and not exists (select 1 from CENA_ARTYKULU c where c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = ?)",
                 {euro, euro});
  }

  long long Liczba(const std::string& sql, const std::vector<Param>& p = {}) {
    auto rs = c_.queryNative(sql, p);
    return rs->next() && !rs->isNull(0) ? std::stoll(rs->text(0)) : 0;
  }

  // The goods movements of every article: receipts of a day before its issues.
  void CzytajRuchy() {
    ruchy_.clear();
    auto rs = c_.queryNative(
        "select p.IdArtykulu, p.IdPozycji, p.DataSys, p.RodzajPozycji, p.Ilosc * p.Przelicznik, ifnull(q.POZ_KOREKTY, 0), "
        "(select count(*) from HIST_MAG_POM_POZ h where h.ID_POZ_ROZCH = p.IdPozycji), ifnull(q.ID_POZ_KORYGOWANEJ, 0), "
        "case when ifnull(q.NR_SERII, '') <> '' or ifnull(q.DATA_WAZNOSCI, 0) <> 0 or q.RODZAJ_ARTYKULU = 'O' then 1 "
        "else 0 end "
        "from WIDOK_POZYCJASTANU p join POZYCJA_DOKUMENTU_MAGAZYNOWEGO q on q.ID_POZ_DOK_MAG = p.IdPozycji "
        "join ARTYKUL a on a.ID_ARTYKULU = p.IdArtykulu "
        "where ifnull(q.RODZAJ_ARTYKULU, '') <> 'U' and a.RODZAJ <> 'Usługa' "
        "order by p.IdArtykulu, p.DataSys, case when p.RodzajPozycji = 'P' then 0 else 1 end, p.IdPozycji");
    while (rs->next()) {
      Ruch r;
      r.pozycja = std::stoll(rs->text(1));
      r.data = static_cast<DayNumber>(std::stol(rs->text(2)));
      r.przychod = rs->text(3) == "P";
      const Decimal ilosc = D(rs->text(4));
      r.ilosc = r.przychod ? ilosc : Decimal() - ilosc;
      // Returnable packaging and positions with a batch or expiry date of their own keep theirs.
      const bool bezDostaw = rs->text(6) == "0" && rs->text(8) == "0";
      r.doPowiazania = !r.przychod && ilosc > Decimal() && bezDostaw;
      r.zwrot = !r.przychod && rs->text(5) == "1" && ilosc < Decimal() && bezDostaw;
      if (rs->text(5) == "1") korygowana_[r.pozycja] = std::stoll(rs->text(7));
      ruchy_[std::stoll(rs->text(0))].push_back(r);
    }
  }

  // One BO per warehouse with the opening balance of each of its goods articles.
  void Bilanse() {
    CzytajRuchy();
    long long typ = DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", "BO");
    if (typ == 0) {
      typ = Liczba("select ifnull(max(ID_TYPU), 0) + 1 from TYP_DOKUMENTU_MAGAZYNOWEGO");
      Rows t(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "RODZAJ", "PRZYCHOD", "ROZCHOD"});
      t.add({typ, 1LL, "BO", "Bilans otwarcia", "Przychód", 1LL, 0LL});
    }
    Random r = d_.random.fork("bilans otwarcia");
    Rows dok(c_, "DOKUMENT_MAGAZYNOWY", {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_PRACOWNIKA",
                                         "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
                                         "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "UWAGI"});
    Rows poz(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI", "RODZAJ_ARTYKULU", "JEDNOSTKA",
              "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT",
              "ID_POZ_ORYGINALNEJ"});
    auto rs = c_.queryNative(
        "select a.ID_ARTYKULU, a.ID_MAGAZYNU, ifnull(j.SKROT, ''), a.VAT_SPRZEDAZY, a.CENA_ZAKUPU_NETTO, a.CENA_ZAKUPU_BRUTTO, "
        "a.STAN "
        "from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where a.RODZAJ <> 'Usługa' "
        "order by a.ID_MAGAZYNU, a.ID_ARTYKULU");
    std::map<long long, std::pair<Decimal, Decimal>> sumy;  // warehouse: net, gross
    std::map<long long, long long> lp;
    long long nastepna = kPierwszaPozycjaBilansu;
    while (rs->next()) {
      const long long artykul = std::stoll(rs->text(0)), magazyn = std::stoll(rs->text(1));
      Decimal stan, najmniej;
      for (const Ruch& m : ruchy_[artykul]) {
        stan += m.ilosc;
        if (stan < najmniej) najmniej = stan;
      }
      // The article keeps the stock its step gave it when the movements allow it; otherwise the
      // balance is what keeps it from going below 0, and most articles a little more.
      Decimal bilans = Decimal() - najmniej;
      const Decimal dany = D(rs->text(6)) - stan;
      if (dany >= bilans) bilans = dany;
      else if (r.chance(85)) bilans += Decimal(r.between(1, 40));
      if (bilans.isZero()) continue;
      const long long dokument = kPierwszyBilans + magazyn - 1;
      const Decimal cena = D(rs->text(4)), cenaBrutto = D(rs->text(5));
      const Decimal netto = (bilans * cena).rounded(2), brutto = (bilans * cenaBrutto).rounded(2);
      const long long id = nastepna++;
      poz.add({id, dokument, artykul, ++lp[magazyn], "P", "T", rs->text(2), "1.000000", Ilosc(bilans), rs->text(3),
               cena.toString(4), cenaBrutto.toString(4), Kwota(netto), Kwota(brutto), static_cast<long long>(d_.periodStart),
               id});
      sumy[magazyn].first += netto;
      sumy[magazyn].second += brutto;
      ruchy_[artykul].insert(ruchy_[artykul].begin(), Ruch{id, d_.periodStart, true, bilans, false});
    }
    for (const auto& [magazyn, s] : sumy) {
      const long long id = kPierwszyBilans + magazyn - 1;
      dok.add({id, 1LL, magazyn, typ, 2LL, id, NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", "BO", d_.periodStart),
               static_cast<long long>(d_.periodStart), static_cast<long long>(d_.periodStart), 1LL, 0LL, "Netto",
               Kwota(s.first), Kwota(s.second), "Bilans otwarcia magazynu na 1 stycznia 2024."});
    }
  }

  // Every issue without deliveries takes its goods from the open deliveries, oldest first; a
  // correction that gives goods back returns them to the deliveries its issue took them from, the
  // latest first.
  void Powiazania() {
    std::map<long long, std::deque<Dostawa>> dostawy;  // article: its deliveries in the order of days
    auto rs = c_.queryNative(
        "select d.ID_ARTYKULU, d.ID_POZ_PRZYCH, d.DATA, d.ILOSC - d.WYDANO, d.CENA_NETTO, d.CENA_BRUTTO from DOSTAWA_V d "
        "order by d.ID_ARTYKULU, d.DATA, d.ID_POZ_PRZYCH");
    while (rs->next())
      dostawy[std::stoll(rs->text(0))].push_back({std::stoll(rs->text(1)), static_cast<DayNumber>(std::stol(rs->text(2))),
                                                  D(rs->text(3)), D(rs->text(4)), D(rs->text(5))});
    // What each issue took from each delivery (its links so far).
    std::map<long long, std::vector<std::pair<long long, Decimal>>> pobrane;
    auto h = c_.queryNative("select ID_POZ_ROZCH, ID_POZ_PRZYCH, sum(ILOSC) from HIST_MAG_POM_POZ group by ID_POZ_ROZCH, "
                            "ID_POZ_PRZYCH order by ID_POZ_ROZCH, min(ID_HIST_POZ)");
    while (h->next()) pobrane[std::stoll(h->text(0))].push_back({std::stoll(h->text(1)), D(h->text(2))});
    long long id = std::max(kPierwszeDostawy, Liczba("select ifnull(max(ID_HIST_POZ), 0) + 1 from HIST_MAG_POM_POZ"));
    Rows hist(c_, "HIST_MAG_POM_POZ", {"ID_HIST_POZ", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU",
                                       "CENA_ZAKUPU_BRUTTO", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO", "PRZELICZNIK",
                                       "BRUTTO_NETTO"});
    auto zapisz = [&](long long pozycja, const Dostawa& d, const Decimal& ile) {
      hist.add({id++, pozycja, d.pozycja, Ilosc(ile), d.cena.toString(4), d.cenaBrutto.toString(4),
                Kwota((ile * d.cena).rounded(2)), Kwota((ile * d.cenaBrutto).rounded(2)), "1.000000", "Netto"});
    };
    for (auto& [artykul, ruchy] : ruchy_) {
      auto& kolejka = dostawy[artykul];
      auto dostawa = [&](long long pozycja) -> Dostawa* {
        for (Dostawa& d : kolejka)
          if (d.pozycja == pozycja) return &d;
        return nullptr;
      };
      for (const Ruch& m : ruchy) {
        if (m.zwrot) {
          long long wydanie = m.pozycja;
          for (int i = 0; i < 16 && korygowana_.count(wydanie); ++i) wydanie = korygowana_[wydanie];
          Decimal reszta = Decimal() - m.ilosc;  // negative: the goods given back
          auto& z = pobrane[wydanie];
          for (auto it = z.rbegin(); it != z.rend() && reszta < Decimal(); ++it) {
            Dostawa* d = dostawa(it->first);
            if (!d || !(it->second > Decimal())) continue;
            const Decimal ile = std::min(Decimal() - reszta, it->second);
            it->second -= ile;
            d->otwarte += ile;
            reszta += ile;
            zapisz(m.pozycja, *d, Decimal() - ile);
          }
          continue;
        }
        if (!m.doPowiazania) continue;
        Decimal reszta = Decimal() - m.ilosc;
        Dostawa* ostatnia = nullptr;
        for (Dostawa& d : kolejka) {
          if (d.data > m.data) break;
          ostatnia = &d;
          if (reszta.isZero()) break;
          if (!(d.otwarte > Decimal())) continue;
          const Decimal ile = std::min(reszta, d.otwarte);
          d.otwarte -= ile;
          reszta -= ile;
          zapisz(m.pozycja, d, ile);
          pobrane[m.pozycja].push_back({d.pozycja, ile});
        }
        // What no delivery covers (a delivery over-issued by another step's links) is taken from the
        // last delivery received by then.
        if (!reszta.isZero() && ostatnia) {
          ostatnia->otwarte -= reszta;
          zapisz(m.pozycja, *ostatnia, reszta);
          pobrane[m.pozycja].push_back({ostatnia->pozycja, reszta});
        }
      }
    }
  }

  void Stany() {
    c_.execute("update ARTYKUL set STAN = 0 where RODZAJ = 'Usługa'");
    c_.execute(
        "update ARTYKUL set STAN = round(isnull((select sum(h.STAN_NA_DZIEN) from HISTORIA_MAGAZYNU_NA_DZIEN h "
        "where h.ID_ARTYKULU = ARTYKUL.ID_ARTYKULU), 0), 4) where RODZAJ <> 'Usługa'");
  }

  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Klucze = std::vector<std::pair<const char*, std::string>>;
    const std::string dzien = std::to_string(d_.today);
    const long long kontrahent =
        Liczba("select ifnull(min(ID_KONTRAHENTA), 0) from CENNIK_KONTRAHENTA where SPRZEDAZ_ZAKUP = 0");
    const long long euro = Liczba("select ifnull(min(ID_CENY), 0) from CENA where NAZWA like '%EUR%'");
    const std::map<double, Klucze> klucze = {
        {kWariantStanBiezacy, {}},
        {kWariantOfertaHandlowa,
         {{"Co_drukowac", "Oferta handlowa"}, {"Stan_na_dzien", "Aktualny"}, {"Data_stanu", dzien},
          {"DrukujDateObowiazywania", "1"},
          {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "1"}, {"Drukuj_cene_promocyjna", "1"},
          {"Drukuj_symbol_waluty", "1"}, {"Drujuj_ceny_kontrahenta", "1"}, {"Id_Kontrahenta", std::to_string(kontrahent)},
          {"Drukuj_ceny_zakupu", "0"}}},
        {kWariantNaDzienZDostawami,
         {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na dzień"},
          {"Data_stanu", std::to_string(DateToDay(2024, 3, 31))}, {"Rozbijaj_na_dostawy", "1"}, {"Drukuj_ceny_zakupu", "1"},
          {"Drukuj_wartosc_zakupu_R", "1"}, {"Drukuj_wartosc_zakupu_E", "1"}, {"Pomijaj_stany_zerowe", "1"}}},
        {kWariantWszystkieKolumny,
         {{"Co_drukowac", "Stan magazynu"}, {"Drukuj_nr_kat", "1"}, {"Drukuj_nr_handl", "1"}, {"Drukuj_pkwiu", "1"},
          {"Drukuj_swwku", "1"}, {"Drukuj_plu", "1"}, {"Drukuj_kod_kreskowy", "1"}, {"Waga", "1"},
          {"Drukuj_stawki_vat", "1"}, {"Drukuj_wartosc_zakupu_R", "1"}, {"Drukuj_wartosc_zakupu_E", "1"},
          {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", std::to_string(euro != 0 ? euro : 1)}, {"Drukuj_symbol_waluty", "1"},
          {"Drukuj_wartosc_sprzedazy", "1"}, {"Drukuj_marze", "1"}, {"Drujuj_ceny_kontrahenta", "1"},
          {"Id_Kontrahenta", std::to_string(kontrahent)}, {"DrukujNazweCD", "1"}, {"Pomijaj_art_zablokowane", "1"}}},
        {kWariantKategorieWielopoziomowe,
         {{"Co_drukowac", "Stan magazynu"}, {"Grupuj_kategorie", "2"}, {"Drukuj_wartosc_zakupu_E", "1"},
          {"Jednostki", "1"}}},
        {kWariantCenyIDostawy,
         {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Aktualny"}, {"Drukuj_stan_magazynu", "1"},
          {"Wariant_cen", "Netto"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "2"}, {"Drukuj_ceny_zakupu", "1"},
          {"Drukuj_wartosc_zakupu_R", "1"}, {"Rozbijaj_na_dostawy", "1"}}},
        {kWariantStanMagazynu131,
         {{"Co_drukowac", "Stan magazynu"}, {"Grupuj_kategorie", "1"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "1"},
          {"Drukuj_wartosc_sprzedazy", "1"}, {"Drukuj_ceny_zakupu", "0"}}},
    };
    for (const DemoStockVariant& s : DemoStockVariants()) {
      w.add({s.wariant, s.raport, s.nazwa, 1LL});
      for (const auto& [k, wartosc] : klucze.at(s.wariant)) v.add({s.wariant, k, wartosc});
    }
  }

  DemoContext& d_;
  db::Connection& c_;
  std::map<long long, std::vector<Ruch>> ruchy_;
  std::map<long long, long long> korygowana_;  // correction position: the position it corrects
};

}  // namespace

// After the warehouse documents of every other step (the name sorts after theirs).
KV_DEMO_STEP("zgodność stanów magazynowych", [](DemoContext& d) { StanyMagazynowe(d).Uruchom(); });

}  // namespace kv::productdb
