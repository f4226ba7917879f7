// The demo liquidity analyses (db/demo/plynnosc_demo.h), made by statements over the deliveries so
// that the figures of every article are those of its receipts, and the variants of report 50.
//
// A delivery's figures: its quantity received (SUMA_PRZYCHODOW), what is left of it (received less
// issued, never below 0) and that quantity at the delivery's net price; the days to the first sale
// (a delivery of which something was issued: 1 to 13 days, from its position's id) and the days of
// selling (from then to the analysis's day; 0 when nothing was issued). An article's figures: its
// deliveries' sums, the shortest time to a first sale and the longest selling.
#include "db/demo/plynnosc_demo.h"

#include <string>
#include <utility>
#include <vector>

#include "db/demo/demo.h"
#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoLiquidityAnalysis>& DemoLiquidityAnalyses() {
  static const std::vector<DemoLiquidityAnalysis> analizy = {
      {kAnalizaPlynnosci, "analiza na 30.06.2024: wszystkie towary magazynu MG, także bez dostaw"},
      {kAnalizaPlynnosciMarzec, "analiza na 31.03.2024: dostawy do końca marca"},
  };
  return analizy;
}

const std::vector<DemoPriceChange>& DemoPriceChanges() {
  static const std::vector<DemoPriceChange> przeceny = {
      {kPrzecena, "40 artykułów w trzech rodzajach cen (także w EUR), artykuł bez stanu, dwa artykuły o tej samej nazwie"},
      {kPrzecenaJednejCeny, "jeden rodzaj ceny (hurtowa), podwyżka o 5 %"},
      {kPrzecenaMagazynu, "wszystkie towary magazynu MG w trzech rodzajach cen"},
  };
  return przeceny;
}

namespace {

// The goods of warehouse 1: no services, no returnable packaging.
const std::string kTowary = "a.ID_MAGAZYNU = 1 and a.RODZAJ not in ('U', 'Usługa', 'O', 'Opakowanie')";

class PlynnoscDemo {
 public:
  explicit PlynnoscDemo(DemoContext& d) : d_(d), c_(d.connection) {}

  void run() {
    Analiza(kAnalizaPlynnosci, d_.today);
    Analiza(kAnalizaPlynnosciMarzec, DateToDay(2024, 3, 31));
    Warianty();
    Przeceny();
  }

 private:
  DemoContext& d_;
  db::Connection& c_;

  void Analiza(double id, DayNumber dzien) {
    const std::string analiza = std::to_string(static_cast<long long>(id));
    const std::string naDzien = std::to_string(dzien);
    // The deliveries of warehouse 1 up to the day, with their supplier.
    c_.executeNative(
        "insert into ANALIZA_PLYNNOSCI_POZ_DOST (ID_ANALIZY, ID_ARTYKULU, ID_POZ_PRZYCH, DATA_DOSTAWY, ID_KONTRAHENTA, "
        "SUMA_PRZYCHODOW, CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW, WARTOSC_DOSTAW) "
        "select " + analiza + ", x.ID_ARTYKULU, x.ID_POZ_PRZYCH, x.DATA, x.ID_KONTRAHENTA, x.ILOSC, x.PIERWSZA, "
        "case when x.WYDANO > 0 and " + naDzien + " - x.DATA - x.PIERWSZA > 0 then " + naDzien +
        " - x.DATA - x.PIERWSZA else 0 end, x.POZOSTALO, round(x.POZOSTALO * x.CENA_NETTO, 2) "
        "from (select d.ID_ARTYKULU, d.ID_POZ_PRZYCH, d.DATA, ifnull(m.ID_KONTRAHENTA, 0) ID_KONTRAHENTA, "
        "             round(d.ILOSC, 4) ILOSC, d.WYDANO, d.CENA_NETTO, "
        "             case when d.WYDANO > 0 then d.ID_POZ_PRZYCH % 13 + 1 else 0 end PIERWSZA, "
        "             case when d.ILOSC - d.WYDANO > 0 then round(d.ILOSC - d.WYDANO, 4) else 0 end POZOSTALO "
        "      from DOSTAWA_V d join ARTYKUL a on a.ID_ARTYKULU = d.ID_ARTYKULU "
        "      left join DOKUMENT_MAGAZYNOWY m on m.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO "
        "      where d.ID_MAGAZYNU = 1 and " + kTowary + " and d.DATA <= " + naDzien + ") x");
    // Every goods article of warehouse 1, also one without deliveries.
    c_.executeNative(
        "insert into ANALIZA_PLYNNOSCI_POZ (ID_ANALIZY, ID_ARTYKULU, ID_UZYTKOWNIKA, SUMA_PRZYCHODOW, "
        "CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW, WARTOSC_DOSTAW) "
        "select " + analiza + ", a.ID_ARTYKULU, 1, ifnull(sum(p.SUMA_PRZYCHODOW), 0), "
        "ifnull(min(case when p.CZAS_DO_PIERW_SPRZED > 0 then p.CZAS_DO_PIERW_SPRZED end), 0), "
        "ifnull(max(p.CZAS_SPRZED), 0), ifnull(sum(p.STAN_DOSTAW), 0), ifnull(sum(p.WARTOSC_DOSTAW), 0) "
        "from ARTYKUL a left join ANALIZA_PLYNNOSCI_POZ_DOST p on p.ID_ANALIZY = " + analiza +
        " and p.ID_ARTYKULU = a.ID_ARTYKULU "
        "where " + kTowary + " group by a.ID_ARTYKULU");
  }

  void Warianty() {
    Rows w(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows v(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    w.add({static_cast<long long>(kWariantAnalizyZDostawami), 50, "Z dostawami", 0});
    v.add({static_cast<long long>(kWariantAnalizyZDostawami), "PozycjeDostaw", "1"});
    w.add({static_cast<long long>(kWariantAnalizyBezDostaw), 50, "Bez dostaw", 0});
    v.add({static_cast<long long>(kWariantAnalizyBezDostaw), "PozycjeDostaw", "0"});
    const auto przecena = [&](double id, const char* nazwa, std::vector<std::pair<const char*, const char*>> klucze) {
      w.add({static_cast<long long>(id), 190, nazwa, 0});
      for (const auto& [k, wartosc] : klucze) v.add({static_cast<long long>(id), k, wartosc});
    };
    przecena(kWariantPrzecenyNetto, "Netto, wszystkie ceny",
             {{"Ceny", "netto"}, {"Sortowanie", "nazwa"}, {"Domyslna", "0"}, {"Id_ceny", "0"}, {"Identyfikator", "brak"}});
    przecena(kWariantPrzecenyBrutto, "Brutto, cena hurtowa",
             {{"Ceny", "brutto"}, {"Sortowanie", "nazwa"}, {"Domyslna", "0"}, {"Id_ceny", "2"}, {"Identyfikator", "brak"}});
    przecena(kWariantPrzecenyDomyslna, "Tylko cena domyślna",
             {{"Ceny", "netto"}, {"Sortowanie", "nazwa"}, {"Domyslna", "1"}, {"Id_ceny", "0"}, {"Identyfikator", "brak"}});
    przecena(kWariantPrzecenyIndeks, "Wg indeksu, kody kreskowe",
             {{"Ceny", "netto"}, {"Sortowanie", "indeks katalogowy"}, {"Domyslna", "0"}, {"Id_ceny", "0"},
              {"Identyfikator", "kod kreskowy"}});
  }

  // The price changes and their positions: each article's stock, and per price kind its price
  // (the article's price of the kind, else its purchase price with a margin of 30 %) before and
  // after, the gross at 23 %.
  void Przeceny() {
    Rows p(c_, "PRZECENA", {"ID_PRZECENY", "ID_FIRMY", "ID_MAGAZYNU", "NUMER", "DATA", "GODZINA", "NAZWA", "OPIS"});
    const long long godzina = MakeTime(10, 30, 0);
    p.add({static_cast<long long>(kPrzecena), 1, 1, "PRZ 1/06/2024", static_cast<long long>(DateToDay(2024, 6, 10)),
           godzina, "Obniżka sezonowa", "Obniżka cen o 10 % przed inwentaryzacją półroczną."});
    p.add({static_cast<long long>(kPrzecenaJednejCeny), 1, 1, "PRZ 2/06/2024", static_cast<long long>(DateToDay(2024, 6, 20)),
           godzina, "Zmiana cennika hurtowego", "Podwyżka cen hurtowych o 5 %."});
    p.add({static_cast<long long>(kPrzecenaMagazynu), 1, 1, "PRZ 3/06/2024", static_cast<long long>(DateToDay(2024, 6, 28)),
           godzina, "Przecena całego magazynu", ""});
    const std::string towary = kTowary;
    // 40 articles: 37 with stock, one without, the two of one name.
    Pozycje(kPrzecena, "0.9", "(select ID_ARTYKULU from (select a.ID_ARTYKULU from ARTYKUL a where " + towary +
                                 " and a.STAN > 0 and a.ID_ARTYKULU not in (4545105, 4545106) order by a.ID_ARTYKULU"
                                 " limit 37) union select 4545102 union select 4545105 union select 4545106)",
            "1, 2, 31000001");
    Pozycje(kPrzecenaJednejCeny, "1.05",
            "(select a.ID_ARTYKULU from ARTYKUL a where " + towary + " and a.STAN > 0 order by a.ID_ARTYKULU limit 10)",
            "2");
    Pozycje(kPrzecenaMagazynu, "0.9", "(select a.ID_ARTYKULU from ARTYKUL a where " + towary + ")", "1, 2, 31000001");
  }

  void Pozycje(double id, const char* mnoznik, const std::string& artykuly, const char* rodzaje) {
    const std::string cena = "round(ifnull(ca.CENA_NETTO, round(a.CENA_ZAKUPU_NETTO * 1.3, 2) + 10), 2)";
    c_.executeNative(
        "insert into PRZECENA_POZ (ID_PRZECENY, ID_ARTYKULU, ID_CENY, STAN, S_CN, S_CB, N_CN, N_CB) "
        "select " + std::to_string(static_cast<long long>(id)) + ", x.ID_ARTYKULU, x.ID_CENY, x.STAN, x.S_CN, "
        "round(x.S_CN * 1.23, 2), x.N_CN, round(x.N_CN * 1.23, 2) "
        "from (select a.ID_ARTYKULU, c.ID_CENY, a.STAN, " + cena + " S_CN, round(" + cena + " * " + mnoznik + ", 2) N_CN "
        "      from ARTYKUL a join CENA c on c.ID_CENY in (" + rodzaje + ") "
        "      left join CENA_ARTYKULU ca on ca.ID_ARTYKULU = a.ID_ARTYKULU and ca.ID_CENY = c.ID_CENY "
        "      where a.ID_ARTYKULU in " + artykuly + ") x");
  }
};

}  // namespace

}  // namespace kv::productdb

KV_DEMO_STEP("zgodność stanów magazynowych: zmiany cen i analizy płynności", [](kv::productdb::DemoContext& d) { kv::productdb::PlynnoscDemo(d).run(); });
