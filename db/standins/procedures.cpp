// Stand-ins of the product database's stored procedures that the report frame, the contractor
// browse and the invoice and receipt printouts call (db/README.md lists what each does).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "db/standins/values.h"
#include "platform/runtime/decimal.h"
#include "platform/db/standins.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {
namespace {

using db::DbError;
using db::Procedure;
using db::SqlValue;
using db::StandInContext;
using db::Table;


// The next number of a document kind in a month: "FV 13/06/2024" after the highest number so far
// in `table` (its column NUMER).
std::string NextNumber(StandInContext& db, const std::string& symbol, DayNumber day,
                       const std::string& table = "DOKUMENT_HANDLOWY") {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "/%02d/%04d", MonthOf(day), YearOf(day));
  std::string prefix = symbol + " ";
  SqlValue max = db.value(
      "select max(cast(substr(NUMER, length(?) + 1, length(NUMER) - length(?) - length(?)) as integer)) "
      "from " + table + " where NUMER like ? || '%' || ? and NUMER not like ? || '%' || ? || '_%'",
      {prefix, prefix, std::string(suffix), prefix, std::string(suffix), prefix, std::string(suffix)});
  return prefix + std::to_string(Whole(max) + 1) + suffix;
}

// The invoice (or bill) of a receipt: the receipt gets the number of the invoice issued for it,
// once; a second call gives the same row. Row: invoice number, place of issue, receipt number. A
// document that is no receipt keeps its number: the row's first column is empty.
std::vector<Table> InvoiceForReceipt(StandInContext& db, const std::vector<SqlValue>& a, const char* symbol) {
  Table receipt = db.select("select d.NUMER, d.MIEJSCE, d.NUMER_DOK_POWIAZANEGO, t.SYGNATURA from DOKUMENT_HANDLOWY d "
                            "left join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
                            "where d.ID_DOKUMENTU_HANDLOWEGO = ?",
                            {a[0]});
  if (receipt.rows.empty()) throw DbError("50000", "Nie ma dokumentu o identyfikatorze " + Text(a[0]) + ".");
  const auto& row = receipt.rows[0];
  if (Text(row[3]) != "PR") {
    Table out;
    out.columns = {"NUMER", "MIEJSCE", "NUMER_DOK_POWIAZANEGO"};
    out.rows.push_back({std::string(), row[1], row[0]});
    return {out};
  }
  std::string invoice = Text(row[2]);
  if (invoice.empty()) {
    auto day = static_cast<DayNumber>(Whole(a[3]));
    invoice = NextNumber(db, symbol, day);
    db.run("update DOKUMENT_HANDLOWY set NUMER_DOK_POWIAZANEGO = ?, DATA_WYSTAWIENIA = ?, ID_UZYTKOWNIKA = ? "
           "where ID_DOKUMENTU_HANDLOWEGO = ?",
           {invoice, a[3], a[4], a[0]});
  }
  Table out;
  out.columns = {"NUMER", "MIEJSCE", "NUMER_DOK_POWIAZANEGO"};
  out.rows.push_back({invoice, row[1], row[0]});
  return {out};
}

KV_DB_STAND_IN(Procedure{
    .name = "KT_Faktura_Pre",
    .parameters = {"id", "id_firmy", "id_magazynu", "data", "id_uzytkownika"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) { return InvoiceForReceipt(db, a, "FV"); }});
KV_DB_STAND_IN(Procedure{
    .name = "SL_Rachunek_Pre",
    .parameters = {"id", "id_firmy", "id_magazynu", "data", "id_uzytkownika"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) { return InvoiceForReceipt(db, a, "RZ"); }});

// Gives a document its receipt number ("PA n/MM/YYYY") when it has none yet.
KV_DB_STAND_IN(Procedure{
    .name = "ZD_NadajNumerParagonu",
    .parameters = {"id"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      Table d = db.select("select NUMER_PARAGONU, DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY "
                          "where ID_DOKUMENTU_HANDLOWEGO = ?",
                          {a[0]});
      if (d.rows.empty() || !Text(d.rows[0][0]).empty()) return std::vector<Table>{};
      auto day = static_cast<DayNumber>(Whole(d.rows[0][1]));
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "/%02d/%04d", MonthOf(day), YearOf(day));
      SqlValue count = db.value("select count(*) from DOKUMENT_HANDLOWY where NUMER_PARAGONU like 'PA %' || ?",
                                {std::string(suffix)});
      db.run("update DOKUMENT_HANDLOWY set NUMER_PARAGONU = ? where ID_DOKUMENTU_HANDLOWEGO = ?",
             {"PA " + std::to_string(Whole(count) + 1) + suffix, a[0]});
      return std::vector<Table>{};
    }});

// Totals of the documents of a collective correction with it: the positions it corrects and its own
// rows (the reversal of the state before and the state after), so the state after it: net, gross,
// and the same in the currency.
KV_DB_STAND_IN(Procedure{
    .name = "ZD_SumaKorektyZbiorczejPrzed",
    .parameters = {"id"},
    .sql = {"select round(ifnull(sum(p.WARTOSC_NETTO), 0), 2), round(ifnull(sum(p.WARTOSC_BRUTTO), 0), 2), "
            "round(ifnull(sum(p.WARTOSC_NETTO_WAL), 0), 2), round(ifnull(sum(p.WARTOSC_BRUTTO_WAL), 0), 2) "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_KORYGUJACEGO_ZBIORCZO = :id "
            "or p.ID_DOK_HANDLOWEGO = :id"}});

// The excise list of a document: its positions of the state it leaves (kind R: a correction's
// reversal rows of the state before do not count) of articles with excise, per article. With 1 the
// names come from the contractor's price lists.
KV_DB_STAND_IN(Procedure{
    .name = "ZD_AkcyzaSpecyfikacjaDH",
    .parameters = {"id", "nazwy_kontrahenta"},
    .sql = {"select d.NUMER, a.KOD_CN, case when :nazwy_kontrahenta = 1 and ifnull(ck.NAZWA_ARTYKULU, '') <> '' "
            "then ck.NAZWA_ARTYKULU else a.NAZWA end as NAZWA, p.JEDNOSTKA, sum(p.ILOSC) as ILOSC, "
            "round(sum(p.ILOSC * a.STAWKA_AKCYZY), 2) as AKCYZA "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
            "join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO "
            "join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
            "left join CENNIK_KONTRAHENTA ck on ck.ID_ARTYKULU = a.ID_ARTYKULU and ck.ID_KONTRAHENTA = d.ID_KONTRAHENTA "
            "and ck.SPRZEDAZ_ZAKUP = 0 "
            "where p.ID_DOK_HANDLOWEGO = :id and p.RODZAJ_POZYCJI = 'R' and a.STAWKA_AKCYZY > 0 "
            "group by d.NUMER, a.KOD_CN, 3, p.JEDNOSTKA order by 3"}});

// The total discount of a document (negative) or its mark-up (positive): the value of its
// positions after the discounts less their value at the prices before; gross ("Brutto") or net,
// in the document's currency when the flag is 1.
KV_DB_STAND_IN(Procedure{
    .name = "VN_PodajKwoteRabatuDokHandlowego",
    .parameters = {"id", "waluta", "rodzaj"},
    .sql = {"select round(ifnull(sum(case when upper(:rodzaj) = 'BRUTTO' then "
            "case when :waluta = 1 then p.WARTOSC_BRUTTO_WAL - p.ILOSC * p.CENA_BRUTTO_WAL "
            "else p.WARTOSC_BRUTTO - p.ILOSC * p.CENA_BRUTTO end "
            "else case when :waluta = 1 then p.WARTOSC_NETTO_WAL - p.ILOSC * p.CENA_NETTO_WAL "
            "else p.WARTOSC_NETTO - p.ILOSC * p.CENA_NETTO end end), 0), 2) "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = :id and p.RABAT <> 0"}});

// Record locks of the card files: a record is held by the user whose id its SEMAFOR holds.
void CheckTable(const SqlValue& table) {
  std::string t = Text(table);
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t != "kontrahent") throw DbError("50000", "Nieznana kartoteka „" + Text(table) + "”.");
}

void CheckLock(StandInContext& db, const SqlValue& id, const SqlValue& user) {
  SqlValue holder = db.value("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA = ?", {id});
  if (std::holds_alternative<std::nullptr_t>(holder))
    throw DbError("50000", "Nie ma kontrahenta o identyfikatorze " + Text(id) + ".");
  long long h = Whole(holder);
  if (h > 0 && h != Whole(user))
    throw DbError("50000", "Lock: kontrahent jest edytowany przez innego użytkownika (" + std::to_string(h) + ").");
}

// Deletes a contractor with its contacts, accounts and delivery places; refused while another user
// holds it (the text holds "Lock") or while documents name it.
KV_DB_STAND_IN(Procedure{
    .name = "VNW_KartotekaZapisSkasuj",
    .parameters = {"kartoteka", "id", "id_uzytkownika"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      CheckTable(a[0]);
      CheckLock(db, a[1], a[2]);
      SqlValue used = db.value(
          "select (select count(*) from DOKUMENT_HANDLOWY where ID_KONTRAHENTA = ? or ID_PLATNIKA = ?) + "
          "(select count(*) from DOKUMENT_MAGAZYNOWY where ID_KONTRAHENTA = ?) + "
          "(select count(*) from DOKUMENT_FINANSOWY where TYP_PLATNIKA = 'k' and ID_PLATNIKA = ?) + "
          "(select count(*) from ZAMOWIENIE where ID_KONTRAHENTA = ?)",
          {a[1], a[1], a[1], a[1], a[1]});
      if (Whole(used) > 0)
        throw DbError("50000", "Nie można usunąć kontrahenta, dla którego wystawiono dokumenty.");
      for (const char* sql : {"delete from KONTAKT where ID_KONTRAHENTA = ?", "delete from RACHUNEK_KONTRAHENTA where ID_KONTRAHENTA = ?",
                              "delete from MIEJSCE_DOSTAWY where ID_KONTRAHENTA = ?",
                              "delete from ZAZNACZONE where UZYCIE = 120 and ID = ?",
                              "delete from KONTRAHENT where ID_KONTRAHENTA = ?"})
        db.run(sql, {a[1]});
      return std::vector<Table>{};
    }});

// Takes a contractor for editing by the user; refused while another user holds it.
KV_DB_STAND_IN(Procedure{
    .name = "VNW_KartotekaSemaforPoloz",
    .parameters = {"kartoteka", "id", "id_uzytkownika"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      CheckTable(a[0]);
      CheckLock(db, a[1], a[2]);
      db.run("update KONTRAHENT set SEMAFOR = ? where ID_KONTRAHENTA = ?", {a[2], a[1]});
      return std::vector<Table>{};
    }});

// Writes one entry of the operation log (AKTYWNOSC_UZYTKOWNIKA) with the current time.
KV_DB_STAND_IN(Procedure{
    .name = "VN_ZapiszDoLogu",
    .parameters = {"id_firmy", "id_magazynu", "id_uzytkownika", "id_zapisu", "dokument", "operacja", "opis", "rodzaj"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      std::time_t now = std::chrono::system_clock::to_time_t(Now());
      std::tm tm{};
      localtime_r(&now, &tm);
      char stamp[24];
      std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
      db.run("insert into AKTYWNOSC_UZYTKOWNIKA (ID_FIRMY, ID_MAGAZYNU, ID_UZYTKOWNIKA, ID_ZAPISU, DOKUMENT, OPERACJA, "
             "IDENTYFIKATOR_OPISOWY, RODZAJ, DATAICZAS) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], std::string(stamp)});
      return std::vector<Table>{};
    }});

// Moves a contractor, or with usage code 120 every contractor the user ticked, into a price group
// or a classification of the company.
std::vector<Table> MoveContractors(StandInContext& db, const std::vector<SqlValue>& a, const char* column,
                                   const char* table, const char* key) {
  if (Whole(a[2]) != 0) {
    SqlValue exists = db.value(std::string("select count(*) from ") + table + " where " + key + " = ? and ID_FIRMY = ?",
                               {a[2], a[0]});
    if (Whole(exists) == 0) throw DbError("50000", std::string("Nie ma takiej grupy w firmie (") + table + ").");
  }
  if (Whole(a[4]) == 120)
    db.run(std::string("update KONTRAHENT set ") + column + " = ? where ID_FIRMY = ? and ID_KONTRAHENTA in "
           "(select ID from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = ?)",
           {a[2], a[0], a[3]});
  else
    db.run(std::string("update KONTRAHENT set ") + column + " = ? where ID_FIRMY = ? and ID_KONTRAHENTA = ?",
           {a[2], a[0], a[1]});
  return {};
}
KV_DB_STAND_IN(Procedure{
    .name = "VN_ZmienGrupeCenowa",
    .parameters = {"id_firmy", "id_kontrahenta", "id_grupy", "id_uzytkownika", "uzycie"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      return MoveContractors(db, a, "ID_GRUPY", "GRUPA_KONTRAHENTA", "ID_GRUPY");
    }});
KV_DB_STAND_IN(Procedure{
    .name = "VN_ZmienKlasyfikacje",
    .parameters = {"id_firmy", "id_kontrahenta", "id_klasyfikacji", "id_uzytkownika", "uzycie"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      return MoveContractors(db, a, "ID_KLASYFIKACJI", "KLASYFIKACJA_KONTRAHENTA", "ID_KLASYFIKACJI");
    }});

// Stores the filter a report hands to the analytics program (one per report and kind).
KV_DB_STAND_IN(Procedure{
    .name = "pr_bi_zapisz_filtr_aplikacji_prg",
    .parameters = {"id_raportu", "rodzaj", "filtr"},
    .sql = {"insert or replace into FILTR_APLIKACJI (ID_RAPORTU, RODZAJ, FILTR) values (:id_raportu, :rodzaj, :filtr)"}});

// The settlements a user marked for transfer orders (ZAZNACZONE, use 5), in the order they were
// ticked: the five columns the transfer order window reads of one settlement (kind, remaining
// amount and remaining amount in currency signed by the payment direction, currency, document
// number) and the settlement's id as column 6. The selection number is taken and not used: the
// marks of use 5 are the one selection a user has.
KV_DB_STAND_IN(Procedure{
    .name = "VN_PodajRozrachunkiDoPrzelewu",
    .parameters = {"id_uzytkownika", "numer_wyboru"},
    .sql = {"select v.RODZAJ, v.POZOSTALO * v.KIERUNEK_ZAPLATY, v.SYM_WALUTY, v.POZOSTALO_W * v.KIERUNEK_ZAPLATY, "
            "v.NR_DOK, v.ID_ROZRACHUNKU from ZAZNACZONE z "
            "join ROZRACHUNEK_MAG_V v on v.ID_ROZRACHUNKU = z.ID "
            "join ROZRACHUNEK_V r on r.ID_ROZRACHUNKU = v.ID_ROZRACHUNKU "
            "where z.UZYCIE = 5 and z.ID_SESJI = :id_uzytkownika order by z.ID_AUTO"}});

// An argument as a decimal number, whatever type the call gave it.
Decimal Number(const SqlValue& v) {
  if (auto* d = std::get_if<double>(&v)) return Decimal::FromDouble(*d, 8);
  if (auto* i = std::get_if<long long>(&v)) return Decimal(*i);
  if (auto* s = std::get_if<std::string>(&v)) return Decimal::Parse(*s).value_or(Decimal());
  return Decimal();
}

// The account number a payer's transfer goes to: a contractor's default account (its first one
// when it names none), an employee's, an office's; '' when it has none.
std::string PayerAccount(StandInContext& db, const std::string& kind, const SqlValue& payer) {
  const char* sql = kind == "k" ? "select a.NUMER_RACHUNKU from RACHUNEK_KONTRAHENTA a left join KONTRAHENT k "
                                  "on k.ID_KONTRAHENTA = a.ID_KONTRAHENTA and k.ID_RACHUNKU = a.ID_RACHUNKU "
                                  "where a.ID_KONTRAHENTA = ? order by k.ID_KONTRAHENTA is null, a.ID_RACHUNKU"
                    : kind == "p" ? "select NUMER_RACHUNKU from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA = ? "
                                    "order by ID_RACHUNKU"
                    : kind == "u" ? "select NUMER_RACHUNKU from RACHUNEK_URZEDU where ID_URZEDU = ? order by ID_RACHUNKU"
                                  : nullptr;
  if (!sql) return {};
  return Text(db.value(sql, {payer}));
}

// Creates the bank document of a transfer order for a settlement: one DOKUMENT_FINANSOWY of the
// type, numbered in the month of its day, with the absolute amounts, the company account, the
// settlement's payer and its account, the bank statement of that account covering the day; one
// INTER_FIN_ROZRACH row paying the settlement, signed by its payment direction so that its
// remaining amount falls by what was paid. Gives one row: the new document's id. Refuses a
// settlement, type or account that does not exist and an amount of 0.
KV_DB_STAND_IN(Procedure{
    .name = "VN_DodajDokumentFinansowyPP",
    .parameters = {"id_firmy", "id_rachunku", "id_typu", "id_rozrachunku", "id_uzytkownika", "kwota", "kwota_wal",
                   "kurs", "sym_wal", "tytul", "data"},
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
      Table typ = db.select("select SYGNATURA, KIERUNEK from TYP_DOKUMENTU_FINANSOWEGO where ID_TYPU = ? and ID_FIRMY = ?",
                            {a[2], a[0]});
      if (typ.rows.empty())
        throw DbError("50000", "Nie ma typu dokumentu finansowego o identyfikatorze " + Text(a[2]) + " w firmie.");
      if (Whole(db.value("select count(*) from RACHUNEK_FIRMY where ID_RACHUNKU = ? and ID_FIRMY = ?", {a[1], a[0]})) == 0)
        throw DbError("50000", "Nie ma rachunku bankowego firmy o identyfikatorze " + Text(a[1]) + ".");
      Table roz = db.select("select r.TYP_PLATNIKA, r.ID_PLATNIKA, v.KIERUNEK_ZAPLATY, r.NUMER, v.POZOSTALO from ROZRACHUNEK r "
                            "join ROZRACHUNEK_MAG_V v on v.ID_ROZRACHUNKU = r.ID_ROZRACHUNKU where r.ID_ROZRACHUNKU = ?",
                            {a[3]});
      if (roz.rows.empty()) throw DbError("50000", "Nie ma rozrachunku o identyfikatorze " + Text(a[3]) + ".");
      const Decimal kwota = Number(a[5]).rounded(2), kwotaWal = Number(a[6]).rounded(2);
      if (kwota.isZero()) throw DbError("50000", "Kwota dokumentu finansowego nie może być równa zero.");
      const auto& r = roz.rows[0];
      const std::string sygnatura = Text(typ.rows[0][0]), platnik = Text(r[0]);
      const auto dzien = static_cast<DayNumber>(Whole(a[10]));
      const long long kierunek = Whole(r[2]) < 0 ? -1 : 1;
      auto modul = [](const Decimal& d) { return d.isNegative() ? -d : d; };
      const std::string waluta = Text(a[8]);
      // Both rows or neither.
      db.run("savepoint VN_DodajDokumentFinansowyPP");
      try {
      SqlValue raport = db.value("select ID_RAP from RAPORT_KAS_BANK where RODZAJ = 'B' and ID_RACHUNKU = ? "
                                 "and DATA_OD <= ? and (ifnull(DATA_DO, 0) = 0 or DATA_DO >= ?) "
                                 "order by DATA_OD desc, ID_RAP desc",
                                 {a[1], a[10], a[10]});
      db.run("insert into DOKUMENT_FINANSOWY (ID_FIRMY, ID_TYPU, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, "
             "KWOTA_WAL, SYM_WAL, KURS_WAL, ID_KASY, ID_RACHUNKU_FIRMY, ID_RACHUNKU_KASY, NUMER_RACHUNKU, ID_RAP, "
             "TYTULEM, UWAGI, KIERUNEK, TRYBREJESTRACJI, DOK_ZABLOKOWANY, DOK_ZAKSIEGOWANY) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, '', ?, 0, 0, 0)",
             {a[0], a[2], NextNumber(db, sygnatura, dzien, "DOKUMENT_FINANSOWY"), a[10], platnik, r[1],
              modul(kwota).toString(2), modul(kwotaWal).toString(2), waluta, Number(a[7]).toString(8), a[1], a[1],
              PayerAccount(db, platnik, r[1]), Whole(raport), Text(a[9]), typ.rows[0][1]});
      const long long id = db.lastInsertId();
      const Decimal zaplata = kierunek < 0 ? -kwota : kwota;
      const Decimal zaplataWal = kierunek < 0 ? -kwotaWal : kwotaWal;
      db.run("insert into INTER_FIN_ROZRACH (ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, ID_NOTY, OPISPOZYCJI, KWOTA, "
             "KWOTA_WAL, SUMA_ODSETEK, K_POZOSTALO, CZY_POWSTAJE_ROZRACHUNEK) values (?, ?, 0, ?, ?, ?, '0.00', ?, 0)",
             {id, a[3], r[3], zaplata.toString(2), zaplataWal.toString(2),
              (Number(r[4]) - zaplata).rounded(2).toString(2)});
      db.run("release VN_DodajDokumentFinansowyPP");
      Table out;
      out.columns = {"ID_DOKUMENTU_FINANSOWEGO"};
      out.rows.push_back({id});
      return std::vector<Table>{out};
      } catch (...) {
        db.run("rollback to VN_DodajDokumentFinansowyPP");
        db.run("release VN_DodajDokumentFinansowyPP");
        throw;
      }
    }});

}  // namespace
}  // namespace kv::productdb
