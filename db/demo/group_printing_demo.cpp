// Demo rows of group printing, the report choice and the statement menus: the documents the demo's
// other steps have no example of (a foreign-currency invoice FW, an RR invoice FR, an intra-EU
// purchase FZUE, an invoice to receipts FN, warehouse documents of every kind, a transfer order and a
// compensation note, an interest note's settlement, a production order), the fiscal cases (an invoice
// fiscalised already, one held by another user, a receipt not approved), an invoice whose buyer's
// mailbox refuses mail, marked rows of the administrator under every object-type code, two reports
// of outside programs and the places of call and statement groups that show what the choice does.
//
// The new rows are copies of generated ones with fixed ids (1800001 ...) and the fields that make
// them what they are; nothing generated before is changed.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/demo/group_printing_demo.h"

#include "db/demo/demo.h"

namespace kv::productdb {

const std::vector<DemoCall>& GroupDemoCalls() {
  static const std::vector<DemoCall> calls = {
      {"window WYDRUKGRUPOWY 4 --answer \"Czy chcesz wykonać=Zapisz PDF\"",
       "zaznaczone dokumenty handlowe do PDF, każdy raportem swojej sygnatury"},
      {"window WYDRUKGRUPOWY 4 --answer \"Czy chcesz wykonać=Wyślij e-mailem\" --type \"?TEKST=Faktura w załączniku.\" "
       "--press Zatwierdź",
       "e-mailem; przerywa się na FV 903/06/2024, której odbiorca odrzuca pocztę"},
      {"window WYDRUKGRUPOWY 1 --answer \"Czy chcesz wykonać=Drukuj\"", "dokumenty magazynowe każdego rodzaju"},
      {"window WYDRUKGRUPOWY 3 --answer \"Czy chcesz wykonać=Drukuj\"", "dokumenty finansowe każdej sygnatury"},
      {"window WYBIERZ_RAPORT KT_FV_S \"\" 1000001 --type \"?LIST1=Rachunek\" --press Wybierz --press Drukuj",
       "raporty miejsca wywołania do wyboru"},
      {"window WYBIERZ_RAPORT KT_FV_S \"\" 1800004 --screenshot wybor.png",
       "faktura do paragonów (FN): bez wydania i paragonu"},
      {"window WYBIERZ_RAPORT KT_FV_S KT_ZEST_DH 1800010 --type \"?LIST1=Faktura VAT\" --press Wybierz",
       "faktura na drukarkę fiskalną ([fiskalna] urzadzenie, faktury = Tak)"},
      {"window WYBIERZ_RAPORT KT_FV_S KT_ZEST_DH 1800006 --type \"?LIST1=Faktura VAT\" --press Wybierz",
       "faktura zablokowana przez innego użytkownika: bez fiskalizacji"},
      {"window WYBIERZ_RAPORT KT_Paragon_S KT_ZEST_DH 1800007 --type \"?LIST1=Paragon\" --press Wybierz",
       "paragon niezatwierdzony: bez fiskalizacji"},
      {"window WYKONAJRAPORTRS 0 KT_ZEST_DH --set RAP:ID_RAPORTU=1003 --set GLO:LOCALPATH=KATALOG",
       "raport serwera raportów (KATALOG/Tesmorin.exe, plik TavroRS.ini)"},
      {"window ZESTAWIENIA2 --type \"?PANEL=Analiza sprzedaży i zysku\" --screenshot zestawienia.png",
       "zestawienia i analizy, ulubione użytkownika"},
  };
  return calls;
}

namespace {

constexpr long long kFirst = 1800001;
using D = GroupDemoDocuments;

using Overrides = std::map<std::string, db::Param>;

// Copies the row of `table` whose `key` is `from`, with `overrides` (column: value; the key among
// them). Gives false when there is no such row.
bool CopyRow(db::Connection& c, const std::string& table, const std::string& key, const db::Param& from,
             const Overrides& overrides) {
  auto rs = c.query("select * from " + table + " where " + key + " = ?", {from});
  if (!rs->next()) return false;
  std::vector<std::string> columns;
  std::vector<db::Param> values;
  for (int i = 0; i < rs->columnCount(); ++i) {
    const std::string name = rs->columnName(i);
    columns.push_back(name);
    auto o = overrides.find(name);
    if (o != overrides.end()) values.push_back(o->second);
    else if (rs->isNull(i)) values.emplace_back(nullptr);
    else values.emplace_back(std::in_place_type<std::string>, rs->text(i));
  }
  rs.reset();
  Rows(c, table, columns).add(values);
  return true;
}

std::optional<long long> First(db::Connection& c, const std::string& sql, const std::vector<db::Param>& params = {}) {
  auto rs = c.query(sql, params);
  if (!rs->next() || rs->isNull(0)) return std::nullopt;
  return std::stoll(rs->text(0));
}

long long TypeId(db::Connection& c, const std::string& table, const std::string& signature) {
  return First(c, "select ID_TYPU from " + table + " where SYGNATURA = ?", {signature}).value_or(0);
}

// A trade document copied with its warehouse document and positions under the id `to`.
bool CopyTradeDocument(db::Connection& c, long long from, long long to, long long warehouseId, Overrides header) {
  header["ID_DOKUMENTU_HANDLOWEGO"] = to;
  if (!CopyRow(c, "DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", from, header)) return false;
  const std::optional<long long> wh =
      First(c, "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO = ?", {from});
  if (wh)
    CopyRow(c, "DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO", *wh,
            {{"ID_DOK_MAGAZYNOWEGO", warehouseId}, {"ID_DOKUMENTU_HANDLOWEGO", to}});
  std::vector<long long> positions;
  auto rs = c.query("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = ? order by "
                    "ID_POZ_DOK_MAG",
                    {from});
  while (rs->next()) positions.push_back(std::stoll(rs->text(0)));
  rs.reset();
  for (long long p : positions)
    CopyRow(c, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ID_POZ_DOK_MAG", p,
            {{"ID_POZ_DOK_MAG", nullptr}, {"ID_DOK_HANDLOWEGO", to}, {"ID_DOK_MAGAZYNOWEGO", wh ? warehouseId : 0}});
  return true;
}

void GroupPrintingDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  auto firstOf = [&](const std::string& signature) {
    return First(c,
                 "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on "
                 "t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = ? and d.ID_DOKUMENTU_HANDLOWEGO < ?",
                 {signature, 1000000LL});
  };
  const std::optional<long long> fv = firstOf("FV"), fz = firstOf("FZ"), pr = firstOf("PR"), fvk = firstOf("FVk");
  if (!fv || !fz || !pr) return;  // a database without the generated documents

  // A buyer whose mailbox refuses mail (a local test server refuses addresses starting "odrzuc").
  const long long buyer = kFirst;
  const std::optional<long long> someBuyer = First(c, "select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = ?", {*fv});
  if (someBuyer)
    CopyRow(c, "KONTRAHENT", "ID_KONTRAHENTA", *someBuyer,
            {{"ID_KONTRAHENTA", buyer},
             {"NAZWA", std::string("Elektro-Serwis Nowak")},
             {"NAZWA_PELNA", std::string("Elektro-Serwis Nowak Sp. z o.o.")},
             {"ADRES_EMAIL", std::string("odrzuc.faktury@example.pl")},
             {"KTORY_MAIL_DO_RAPORTOW", 0LL}});

  // Trade documents: the signatures the generator has no example of, and the fiscal cases.
  struct Copy {
    long long id;
    long long from;
    const char* signature;
    const char* number;
    Overrides extra;
  };
  const std::vector<Copy> copies = {
      {static_cast<long long>(D::kFW), *fv, "FW", "FW 1/06/2024", {}},
      {static_cast<long long>(D::kFR), *fz, "FR", "FR 901/06/2024", {}},
      {static_cast<long long>(D::kFZUE), *fz, "FZUE", "FZUE 1/06/2024", {}},
      {static_cast<long long>(D::kFN), *fv, "FN", "FN 1/06/2024", {}},
      {static_cast<long long>(D::kFiscalised), *fv, "FV", "FV 901/06/2024", {{"FISKALNY_OK", 1LL}}},
      {static_cast<long long>(D::kHeld), *fv, "FV", "FV 902/06/2024", {{"SEMAFOR", 2LL}}},
      {static_cast<long long>(D::kReceiptNotApproved), *pr, "PR", "PA 901/06/2024",
       {{"ZATWIERDZENIE", 1LL}, {"WARTOSC_ZATWIERDZENIA", 1LL}}},
      {static_cast<long long>(D::kRefusingBuyer), *fv, "FV", "FV 903/06/2024",
       {{"ID_KONTRAHENTA", buyer}, {"ID_PLATNIKA", buyer}}},
      {static_cast<long long>(D::kReceipt), *pr, "PR", "PA 902/06/2024", {}},
      {static_cast<long long>(D::kFiscalInvoice), *fv, "FV", "FV 904/06/2024", {}},
  };
  long long warehouse = kFirst;
  for (const Copy& k : copies) {
    Overrides header = k.extra;
    header.emplace("FISKALNY_OK", 0LL);  // fiscalised and held only where the case says so
    header.emplace("SEMAFOR", 0LL);
    header.emplace("DOK_ZABLOKOWANY", 0LL);
    header["ID_TYPU"] = TypeId(c, "TYP_DOKUMENTU_HANDLOWEGO", k.signature);
    header["NUMER"] = std::string(k.number);
    if (std::string(k.signature) == "PR") header["NUMER_PARAGONU"] = std::string(k.number);
    CopyTradeDocument(c, k.from, k.id, warehouse++, header);
  }

  // Warehouse documents of the kinds the generator does not make.
  const std::optional<long long> wz =
      First(c, "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where ID_TYPU = ?",
            {TypeId(c, "TYP_DOKUMENTU_MAGAZYNOWEGO", "WZ")});
  std::vector<long long> warehouseMarks;
  if (wz) {
    for (auto [signature, number] : std::vector<std::pair<const char*, const char*>>{
             {"WZU", "WZU 1/06/2024"}, {"PZk", "PZk 1/06/2024"}, {"MW", "MW 1/06/2024"}, {"MP", "MP 1/06/2024"},
             {"RO", "RO 1/06/2024"}}) {
      CopyRow(c, "DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO", *wz,
              {{"ID_DOK_MAGAZYNOWEGO", warehouse},
               {"ID_TYPU", TypeId(c, "TYP_DOKUMENTU_MAGAZYNOWEGO", signature)},
               {"ID_DOKUMENTU_HANDLOWEGO", 0LL},
               {"NUMER", std::string(number)}});
      warehouseMarks.push_back(warehouse++);
    }
  }

  // Financial documents: a transfer order and a compensation note.
  std::vector<long long> financialMarks;
  const std::optional<long long> bw = First(c, "select min(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY where ID_TYPU = ?",
                                            {TypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", "BW")});
  if (bw) {
    long long id = kFirst;
    for (auto [signature, number] : std::vector<std::pair<const char*, const char*>>{{"PW", "PW 1/06/2024"},
                                                                                      {"K", "K 1/06/2024"}}) {
      CopyRow(c, "DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO", *bw,
              {{"ID_DOKUMENTU_FINANSOWEGO", id},
               {"ID_TYPU", TypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", signature)},
               {"NUMER", std::string(number)}});
      financialMarks.push_back(id++);
    }
  }

  // The settlement of an interest note (type "n").
  const std::optional<long long> settlement = First(c, "select min(ID_ROZRACHUNKU) from ROZRACHUNEK");
  if (settlement)
    CopyRow(c, "ROZRACHUNEK", "ID_ROZRACHUNKU", *settlement,
            {{"ID_ROZRACHUNKU", kFirst}, {"TYP_DOK", std::string("n")}, {"NUMER", std::string("NO 1/06/2024")}});

  // A production order.
  Rows(c, "ZLECENIE_PRODUKCYJNE", {"ID_ZLECENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "NUMER", "DATA",
                                   "RODZAJ_ZLECENIA", "STATUS"})
      .add({kFirst, static_cast<long long>(d.companyId), static_cast<long long>(d.warehouseId), 0LL,
            std::string("ZP 1/06/2024"), static_cast<long long>(d.today), std::string("Montaż"), std::string("")});

  // Marked rows of the administrator under every code of the group run, in the order marked.
  const double admin = d.userIds.empty() ? 1 : d.userIds.front();
  long long order = First(c, "select max(ID_AUTO) from ZAZNACZONE").value_or(0);
  Rows marks(c, "ZAZNACZONE", {"ID_AUTO", "ID", "UZYCIE", "ID_SESJI"});
  auto mark = [&](long long code, long long id) {
    if (First(c, "select 1 from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ? and ID = ?", {code, admin, id})) return;
    marks.add({++order, id, code, admin});
  };
  // Trade documents: the demo invoices and bill, the buyer who refuses mail in between, then one of
  // each other signature (receipts, corrections, purchases, the foreign, RR, intra-EU and FN ones).
  for (long long id : {1000001LL, 1000002LL, 1000003LL, 1000004LL, 1000005LL}) mark(4, id);
  mark(4, static_cast<long long>(D::kRefusingBuyer));
  for (long long id : {1000006LL, 1000007LL}) mark(4, id);
  if (fvk) mark(4, *fvk);
  mark(4, static_cast<long long>(D::kReceipt));
  for (double id : {D::kFW, D::kFR, D::kFZUE, D::kFN}) mark(4, static_cast<long long>(id));
  // Warehouse documents of every kind: the generated issue, correction and receipt documents first.
  for (const char* signature : {"WZ", "WZk", "PZ"})
    if (auto id = First(c, "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where ID_TYPU = ?",
                        {TypeId(c, "TYP_DOKUMENTU_MAGAZYNOWEGO", signature)}))
      mark(1, *id);
  for (long long id : warehouseMarks) mark(1, id);
  // Financial documents of every signature.
  for (const char* signature : {"KP", "KW", "BP", "BW", "IW"})
    if (auto id = First(c, "select min(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY where ID_TYPU = ?",
                        {TypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", signature)}))
      mark(3, *id);
  for (long long id : financialMarks) mark(3, id);
  // Settlements: an interest note, one still owed, one paid.
  mark(5, kFirst);
  if (auto owed = First(c, "select min(ID_ROZRACHUNKU) from ROZRACHUNEK_V where POZOSTALO > 0 and TYP_DOK = 'h'")) mark(5, *owed);
  if (auto paid = First(c, "select min(ID_ROZRACHUNKU) from ROZRACHUNEK_V where POZOSTALO = 0 and TYP_DOK = 'h'")) mark(5, *paid);
  // Orders of both directions, the production order, service orders, and codes the run skips.
  for (long long type : {1LL, 2LL})
    if (auto id = First(c, "select min(ID_ZAMOWIENIA) from ZAMOWIENIE where TYP = ?", {type})) mark(202, *id);
  mark(49, kFirst);
  for (long long id = 1; id <= 2; ++id)
    if (First(c, "select 1 from SERWIS_ZLECENIE where ID_SERWIS_ZLECENIE = ?", {id})) mark(551, id);
  for (long long id : {1LL, 2LL}) mark(500, id);

  // Reports of outside programs, with the fields their launchers read.
  Rows reports(c, "RAPORT", {"ID_RAPORTU", "NAZWA", "OPIS", "CRYSTAL", "WARIANTY", "TEKSTOWY", "PLIK", "ZAPISANY_DO_BAZY",
                             "CZY_FILTR", "CZY_PORZADEK", "ALIAS_PORZADKU", "KOLUMNA_FILTRA", "TEKST_DODATKOWY",
                             "PAR_ID_FIRMY", "PAR_ID_MAGAZYNU", "PAR_ID_OBIEKTU", "PAR_ZAKRES_OD", "PAR_ZAKRES_DO",
                             "PAR_OPIS_ZAKRESU"});
  reports.add({1003LL, std::string("Obroty handlowców (serwer raportów)"),
               std::string("Raport serwera raportów: obroty handlowców w okresie, dla dokumentów z listy."), 4LL, 0LL, 0LL,
               std::string("/Sprzedaz/ObrotyHandlowcow"), 0LL, 1LL, 0LL, std::string(""),
               std::string("a.id_dokumentu_handlowego"), std::string("http://raporty.firma.local/ReportServer"), 1LL,
               1LL, 1LL, 1LL, 1LL, 1LL});
  reports.add({1004LL, std::string("Rentowność klientów (analityka)"),
               std::string("Analiza rentowności klientów w programie analitycznym Nelvix."), 5LL, 0LL, 0LL, std::string(""),
               0LL, 1LL, 0LL, std::string(""), std::string("a.id_kontrahenta"), std::string(""), 0LL, 0LL, 0LL, 0LL,
               0LL, 0LL});

  // Places of call and statement groups.
  Rows menu(c, "INTER_RAPORTMENU", {"ID_MENU", "ID_RAPORTU", "KOLEJNOSC", "FLAGI"});
  for (auto [place, report, position] : std::vector<std::tuple<const char*, long long, long long>>{
           {"KT_FV_S", 3, 4},      {"KT_FV_S", 5, 5},        {"KT_Paragon_S", 5, 1},   {"KT_ZEST_DH", 3, 4},
           {"KT_ZEST_DH", 4, 5},   {"KT_ZEST_DH", 1002, 6},  {"KT_ZEST_DH", 1003, 7},  {"KT_ZEST_DH", 1004, 8},
           {"ANAL_SPRZ", 1003, 6}, {"ANAL_SPRZ", 1004, 7},   {"REJ_DOK", 34, 6},       {"ZEST_FIN", 21, 7}})
    menu.add({std::string(place), report, position, 0LL});
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("wydruki: grupowe, wybór raportu, zestawienia", [](kv::productdb::DemoContext& d) {
  kv::productdb::GroupPrintingDemo(d);
});
