// The demo corrections: corrective trade documents with fixed ids (1000301 ...) that show what the
// corrective invoice prints: a quantity correction of an invoice and the corrections after it (a
// price and discount correction, and its own correction), a currency invoice's with VAT in PLN, an
// intra-Community invoice's (the currency question), a bill's, a collective correction of two
// invoices of one buyer, the corrections of an advance invoice and of the final invoice of its
// chain, a return to a receipt, one with item instances and excise, and one printed from its
// warehouse correction.
//
// A correction holds, for every position of the document it corrects, a reversal row of the state
// before (kind P, the earlier values negated, ID_POZ_KORYGOWANEJ the corrected position,
// ID_POZ_ORYGINALNEJ the first document's) and a row of the state after (kind R); its totals, and
// the VAT table the database keeps of it, are the difference. Each correction has its warehouse
// correction (WZk, of the fixed id 2000000 above the correction's; a collective correction one for
// each invoice, 3000407 and 3000408) correcting the warehouse document of the document it corrects;
// a warehouse correction's id is above those of the documents it corrects, as in the database.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/sales_demo.h"
#include "db/demo/vat_table.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoCorrections() {
  static const std::vector<DemoDocumentInfo> corrections = {
      {1000301, 14, "korekta ilości jednej pozycji faktury 1000001"},
      {1000302, 14, "korekta ceny i rabatu (druga korekta tej faktury)"},
      {1000303, 14, "korekta poprzedniej korekty, tylko pozycje skorygowane", {}, "Tylko pozycje skorygowane"},
      {1000304, 14, "korekta faktury krajowej w euro (VAT w złotych)"},
      {1000305, 14, "korekta faktury WDT w euro (pytanie o walutę)", "--answer walucie=EUR"},
      {1000306, 14, "korekta rachunku (wartości brutto)"},
      {1000307, 14, "korekta zbiorcza dwóch faktur jednego nabywcy"},
      {1000308, 14, "korekta faktury zaliczkowej: zwrot części zaliczki"},
      {1000309, 14, "korekta faktury końcowej rozliczającej zaliczkę"},
      {1000310, 14, "zwrot do paragonu"},
      {1000311, 14, "korekta ze specyfikacją egzemplarzową, akcyzą i podstawą korekty", {},
       "Z akcyzą i specyfikacją egzemplarzową"},
      {3000301, 14, "korekta 1000301 drukowana z jej korekty wydania WZk 3000301", "--set PRL:KONTEKST=KT_WZk"},
  };
  return corrections;
}

namespace {

using db::Param;

// The warehouse corrections' ids lie this far above their trade documents'.
constexpr long long kWarehouseIds = 2000000;

Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
Decimal Num(const std::string& text) { return Decimal::Parse(text).value_or(Decimal()); }

// A position of a document as stored.
struct Stored {
  long long id = 0, article = 0, original = 0;
  std::string articleKind, unit, vat, description;
  Decimal factor, quantity, netUnit, grossUnit, netUnitCur, grossUnitCur, discount, discount2, net, gross, netCur,
      grossCur;
};

// What the correction changes in a position (by its index among the corrected document's).
struct Change {
  std::size_t index = 0;
  std::optional<Decimal> quantity, price, discount;
};

struct Correction {
  double id = 0;
  double corrected = 0;           // the document corrected (the last of its chain)
  std::string signature = "FVk";  // PRk for a return to a receipt
  DayNumber issued = 0;
  std::string reason;
  std::vector<Change> changes;
  int mode = 0;                   // TRYBREJESTRACJI
  double advanceLink = 0;         // ID_FZAL: the advance invoice corrected
  double chain = 0;               // ID_FZAL_ORG
  Decimal paid;                   // RAZEM_ZAPLACONO
  int excise = 0;                 // AKCYZA
};

class CorrectionDemo {
 public:
  explicit CorrectionDemo(DemoContext& d) : sales_(d), c_(d.connection) {}

  void run() {
    if (!sales_.Load()) return;
    const DayNumber today = sales_.context().today;
    // The documents some corrections need: an intra-Community invoice in euro, two invoices of one
    // buyer, and an invoice of coal with excise and instance codes.
    // An intra-Community supply is taxed at 0%.
    intraCommunity_ = *sales_.goods23()[20];
    intraCommunity_.vat = "0";
    WriteBase(Invoice(1000250, today - 9, ForeignBuyer(), "FUE", {Line(&intraCommunity_, "40", "2.15")}, "EUR",
                      "4.2966"));
    WriteBase(Invoice(1000251, today - 12, sales_.companies()[5], "FV",
                      {Line(sales_.goods23()[1], "100"), Line(sales_.goods23()[4], "20")}));
    WriteBase(Invoice(1000252, today - 8, sales_.companies()[5], "FV", {Line(sales_.goods23()[8], "12")}));
    const DemoArticle* wegiel =
        sales_.AddArticle("Węgiel kamienny orzech", "", "t", "23", Money("1150.00"), "2701 12 90", Money("38.64"),
                          "Drobne");
    const DemoArticle* piec = sales_.AddArticle("Kocioł węglowy 18 kW", "z podajnikiem ślimakowym", "szt.", "23",
                                                Money("6890.00"), "8403 10 90", Decimal(), "Aparatura");
    WriteBase(Invoice(1000253, today - 7, sales_.companies()[3], "FV", {Line(wegiel, "5"), Line(piec, "2")}));
    InstanceCodes(1000253, 1, {"KW-18/2024/0031", "KW-18/2024/0032"});

    Correct({1000301, 1000001, "FVk", today - 1, "Zwrot jednej sztuki uszkodzonej oprawy.", {{2, Money("3"), {}, {}}}});
    Correct({1000302, 1000301, "FVk", today - 1, "Obniżka ceny przewodu i rabat na usługę montażu.",
             {{0, {}, Money("3.95"), Money("-8")}, {3, {}, {}, Money("-10")}}});
    Correct({1000303, 1000302, "FVk", today, "Korekta ilości przewodu po ponownym przeliczeniu.",
             {{0, Money("140"), {}, {}}}});
    Correct({1000304, 1000002, "FVk", today - 1, "Zwrot dwóch sztuk.", {{1, Money("1"), {}, {}}}});
    Correct({1000305, 1000250, "FVk", today - 2, "Zwrot części towaru.", {{0, Money("30"), {}, {}}}});
    Correct({1000306, 1000003, "FVk", today, "Zwrot jednego opakowania.", {{1, Money("3"), {}, {}}}});
    Collective(1000307, {1000251, 1000252}, today - 1, "Rabat posprzedażowy za czerwiec.",
               {{{0, {}, {}, Money("-5")}}, {{0, Money("10"), {}, {}}}});
    Correction advance{1000308, 1000004, "FVk", today - 10, "Zmniejszenie zamówienia i zwrot części zaliczki.",
                       {{2, Money("30"), {}, {}}}};
    advance.mode = 3;
    advance.advanceLink = 1000004;
    advance.chain = 1000004;
    advance.paid = Money("-500.00");
    Correct(advance);
    Correct({1000309, 1000005, "FVk", today, "Obniżka ceny montażu.", {{2, {}, Money("100.00"), {}}}});
    Correct({1000310, 1000203, "PRk", today - 1, "Zwrot towaru przez klienta.", {{0, Money("3"), {}, {}}}});
    Correction excise{1000311, 1000253, "FVk", today, "Zwrot części węgla.", {{0, Money("3"), {}, {}}}};
    excise.excise = 1;
    Correct(excise);
    InstanceCodes(1000311, 1, {"KW-18/2024/0031", "KW-18/2024/0032"});
  }

 private:
  SalesDemo sales_;
  db::Connection& c_;
  DemoArticle intraCommunity_;

  DemoLine Line(const DemoArticle* a, const char* quantity, const char* price = nullptr) {
    DemoLine l;
    l.article = a;
    l.quantity = Money(quantity);
    l.price = price ? Money(price) : a->price;
    return l;
  }

  long long ForeignBuyer() {
    auto rs = c_.query("select top 1 ID_KONTRAHENTA from KONTRAHENT where SYM_KRAJU <> 'PL' and ID_KONTRAHENTA > 1 "
                       "order by ID_KONTRAHENTA");
    return rs->next() ? std::stoll(rs->text(0)) : sales_.companies()[0];
  }

  DemoDocument Invoice(double id, DayNumber day, long long buyer, const std::string& signature,
                       std::vector<DemoLine> lines, const std::string& currency = {}, const char* rate = "1") {
    DemoDocument d;
    d.id = id;
    d.signature = signature;
    d.issued = d.sold = day;
    d.contractor = buyer;
    d.currency = currency;
    d.rate = Money(rate);
    d.lines = std::move(lines);
    return d;
  }

  void WriteBase(const DemoDocument& d) { sales_.Write(d, sales_.NumberOf(d)); }

  std::vector<Stored> Positions(double document) {
    std::vector<Stored> out;
    auto rs = c_.queryNative(
        "select ID_POZ_DOK_MAG, ID_ARTYKULU, ID_POZ_ORYGINALNEJ, RODZAJ_ARTYKULU, JEDNOSTKA, KOD_VAT, ifnull(OPIS, ''), "
        "PRZELICZNIK, ILOSC, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, "
        "WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
        "where ID_DOK_HANDLOWEGO = ? and RODZAJ_POZYCJI = 'R' order by ID_POZ_DOK_MAG",
        {static_cast<long long>(document)});
    while (rs->next()) {
      Stored s;
      s.id = std::stoll(rs->text(0));
      s.article = std::stoll(rs->text(1));
      s.original = rs->text(2).empty() ? s.id : std::stoll(rs->text(2));
      s.articleKind = rs->text(3);
      s.unit = rs->text(4);
      s.vat = rs->text(5);
      s.description = rs->text(6);
      s.factor = Num(rs->text(7));
      s.quantity = Num(rs->text(8));
      s.netUnit = Num(rs->text(9));
      s.grossUnit = Num(rs->text(10));
      s.netUnitCur = Num(rs->text(11));
      s.grossUnitCur = Num(rs->text(12));
      s.discount = Num(rs->text(13));
      s.discount2 = Num(rs->text(14));
      s.net = Num(rs->text(15));
      s.gross = Num(rs->text(16));
      s.netCur = Num(rs->text(17));
      s.grossCur = Num(rs->text(18));
      out.push_back(s);
    }
    return out;
  }

  // The corrected document's header values a correction takes over.
  struct Header {
    long long contractor = 0, payer = 0, original = 0, warehouseDoc = 0, firstWarehouseDoc = 0;
    std::string payment, pricing, currency, rate, number;
    int currencyFlag = 0, domestic = 0, termDays = 0;
    DayNumber issued = 0;
  };
  Header HeaderOf(double document) {
    Header h;
    auto rs = c_.queryNative(
        "select d.ID_KONTRAHENTA, d.ID_PLATNIKA, d.ID_DOK_ORYGINALNEGO, d.FORMA_PLATNOSCI, d.OBLICZANIE_WG_CEN, "
        "d.SYM_WAL, d.PRZELICZNIK_WAL, d.DOK_WAL, d.KRAJOWA_W_WALUCIE, d.TERMIN_PLAT - d.DATA_WYSTAWIENIA, d.NUMER, "
        "d.DATA_WYSTAWIENIA, ifnull((select max(m.ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY m where "
        "m.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO), 0), ifnull((select max(m.ID_DOK_ORYGINALNEGO) from "
        "DOKUMENT_MAGAZYNOWY m where m.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO), 0) "
        "from DOKUMENT_HANDLOWY d where d.ID_DOKUMENTU_HANDLOWEGO = ?",
        {static_cast<long long>(document)});
    if (!rs->next()) return h;
    h.contractor = std::stoll(rs->text(0));
    h.payer = std::stoll(rs->text(1));
    h.original = std::stoll(rs->text(2));
    h.payment = rs->text(3);
    h.pricing = rs->text(4);
    h.currency = rs->text(5);
    h.rate = rs->text(6);
    h.currencyFlag = std::stoi(rs->text(7));
    h.domestic = std::stoi(rs->text(8));
    h.termDays = std::stoi(rs->text(9));
    h.number = rs->text(10);
    h.issued = static_cast<DayNumber>(std::stol(rs->text(11)));
    h.warehouseDoc = std::stoll(rs->text(12));
    h.firstWarehouseDoc = std::stoll(rs->text(13));
    if (h.firstWarehouseDoc == 0) h.firstWarehouseDoc = h.warehouseDoc;
    return h;
  }

  // The values of a position after a change, through the demo's VAT routine.
  Stored After(const Stored& before, const Change* change, const Header& h) {
    if (!change) return before;
    DemoDocument doc;
    doc.gross = h.pricing == "Brutto";
    doc.currency = h.currencyFlag == 1 ? h.currency : std::string();
    doc.rate = Num(h.rate);
    DemoArticle article{before.article, "", before.unit, before.vat, before.articleKind, Decimal()};
    DemoLine l;
    l.article = &article;
    l.quantity = change->quantity.value_or(before.quantity / (before.factor.isZero() ? Decimal(1) : before.factor));
    const Decimal unit = doc.currency.empty() ? (doc.gross ? before.grossUnit : before.netUnit)
                                              : (doc.gross ? before.grossUnitCur : before.netUnitCur);
    l.price = change->price.value_or(unit);
    l.discount = change->discount.value_or(before.discount);
    l.discount2 = before.discount2;
    l.factor = before.factor.isZero() ? Decimal(1) : before.factor;
    const DemoValues v = sales_.ValuesOf(doc, l);
    Stored a = before;
    a.quantity = l.quantity * l.factor;
    a.netUnit = v.unitNet;
    a.grossUnit = v.unitGross;
    a.netUnitCur = v.unitNetCur;
    a.grossUnitCur = v.unitGrossCur;
    a.discount = l.discount;
    a.net = v.net;
    a.gross = v.gross;
    a.netCur = v.netCur;
    a.grossCur = v.grossCur;
    return a;
  }

  struct Totals {
    Decimal net, gross, netCur, grossCur;
  };
  // The totals of rows, as their document's VAT table gives them.
  static Totals TotalsOf(const std::vector<VatPosition>& rows, const Header& h) {
    const VatTable t = VatTableOf(rows, h.pricing == "Brutto", h.currencyFlag == 1 ? Num(h.rate) : Decimal(0));
    return {t.net, t.gross, t.netCur, t.grossCur};
  }

  // The reversal and after rows of the corrected positions in the warehouse correction `warehouse`.
  std::vector<VatPosition> WriteRows(double id, long long warehouse, const std::vector<Stored>& before,
                                     const std::vector<Change>& changes, const Header& h, double collective) {
    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY",
              "TRYBREJESTRACJI"});
    std::vector<VatPosition> rows;
    long long next = sales_.NextId("POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ID_POZ_DOK_MAG");
    long long lp = 0;
    auto add = [&](const Stored& s, const char* kind, int sign, long long corrected) {
      const Decimal k(sign);
      pos.add({next++, warehouse, static_cast<long long>(id), s.article, ++lp, kind, s.articleKind, s.description,
               s.unit, s.factor.toString(6), s.quantity.toString(6), s.vat, Amount(s.netUnit), Amount(s.grossUnit),
               Amount(s.netUnitCur), Amount(s.grossUnitCur), s.discount.toString(2), s.discount2.toString(2),
               Amount(k * s.net), Amount(k * s.gross), Amount(k * s.netCur), Amount(k * s.grossCur), s.original,
               corrected, 1, 0});
      rows.push_back({s.vat, k * s.net, k * s.gross, k * s.netCur, k * s.grossCur});
    };
    for (std::size_t i = 0; i < before.size(); ++i) {
      const Change* change = nullptr;
      for (const auto& c : changes)
        if (c.index == i) change = &c;
      add(before[i], "P", -1, before[i].id);
      add(After(before[i], change, h), "R", 1, before[i].id);
      if (collective > 0)
        c_.executeNative("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_DOK_KORYGUJACEGO_ZBIORCZO = " +
                         std::to_string(static_cast<long long>(collective)) +
                         " where ID_POZ_DOK_MAG = " + std::to_string(before[i].id));
    }
    return rows;
  }

  void WriteWarehouse(long long id, double document, const Header& h, DayNumber day, const Totals& t) {
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT",
             "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT",
             "DOK_KOREKTY"});
    dm.add({id, 1, 1, sales_.TypeId("TYP_DOKUMENTU_MAGAZYNOWEGO", "WZk"), h.contractor, 2, static_cast<long long>(document),
            h.warehouseDoc, h.firstWarehouseDoc, sales_.NextNumber("DOKUMENT_MAGAZYNOWY", "WZk", day), day, day, 1, 0,
            h.pricing, Amount(t.net), Amount(t.gross), h.rate, 1});
  }

  void WriteHeader(const Correction& k, const Header& h, const Totals& t, double collective) {
    const std::string number = sales_.NextNumber("DOKUMENT_HANDLOWY", k.signature, k.issued);
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI",
             "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_KOREKTY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
             "RAZEM_ZAPLACONO", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO",
             "ID_KOREKTY_ZBIORCZEJ", "ID_FZAL_ORG", "ID_FZAL", "ID_RACHUNKU_FIRMY", "KRAJOWA_W_WALUCIE", "KOD_KRESKOWY",
             "AKCYZA"});
    char digits[16];
    std::snprintf(digits, sizeof digits, "59%010lld", static_cast<long long>(k.id));
    const bool cash = h.payment == "gotówka";
    dh.add({static_cast<long long>(k.id), 1, 1, sales_.TypeId("TYP_DOKUMENTU_HANDLOWEGO", k.signature), h.contractor,
            h.payer, "k", 2, 1, number, sales_.ContractorName(h.contractor), "ks", k.issued, k.issued,
            k.issued + (cash ? 0 : std::max(h.termDays, 0)), "Września", h.payment, PaymentSign("ks"), k.reason, k.mode,
            1, 1, h.currencyFlag, h.currency, h.rate, h.currencyFlag ? k.issued - 1 : 0, h.pricing, Amount(t.net),
            Amount(t.gross), Amount(t.netCur), Amount(t.grossCur), Amount(k.paid), Amount(t.gross), Amount(t.grossCur),
            static_cast<long long>(k.corrected), h.original, static_cast<long long>(collective),
            static_cast<long long>(k.chain), static_cast<long long>(k.advanceLink), 1LL, h.domestic, std::string(digits),
            k.excise == 1 ? 0 : 2});
    // The settlement of the difference, and a return in cash paid out at once.
    const long long settlement = sales_.NextId("ROZRACHUNEK", "ID_ROZRACHUNKU");
    Rows roz(c_, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    const Decimal receivable = k.mode == 3 ? k.paid : t.gross;
    roz.add({settlement, 1, "h", static_cast<long long>(k.id), "N", number, k.issued, k.issued, "k", h.payer,
             Amount(receivable), Amount(t.grossCur), h.currency, h.rate, cash ? "gotówka" : "przelew", 1, 2,
             cash || k.mode == 3 ? 1 : 0});
    if (!cash && k.mode != 3) return;
    const bool bank = !cash;
    const long long financial = sales_.NextId("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
    const std::string sig = bank ? "BW" : "KW";
    Rows df(c_, "DOKUMENT_FINANSOWY",
            {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
             "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "ID_PRACOWNIKA", "TYTULEM", "KIERUNEK"});
    df.add({financial, 1, sales_.TypeId("TYP_DOKUMENTU_FINANSOWEGO", sig),
            sales_.NextNumber("DOKUMENT_FINANSOWY", sig, k.issued), k.issued, "k", h.payer, Amount(Abs(receivable)),
            "0.00", "", "1.00000000", bank ? 0 : 1, bank ? 1 : 0, 2, "Zwrot do " + number, "y"});
    Rows ifr(c_, "INTER_FIN_ROZRACH",
             {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
              "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    ifr.add({sales_.NextId("INTER_FIN_ROZRACH", "ID_POZYCJI"), financial, settlement,
             number + " z dnia " + DayToIso(k.issued), Amount(receivable), "0.00", "0.00", cash ? 2 : 1});
  }

  void Correct(const Correction& k) {
    const Header h = HeaderOf(k.corrected);
    const auto before = Positions(k.corrected);
    // An advance invoice issued nothing from the warehouse, and nor does its correction.
    const long long warehouse = k.mode == 3 ? 0 : kWarehouseIds + static_cast<long long>(k.id);
    const Totals t = TotalsOf(WriteRows(k.id, warehouse, before, k.changes, h, 0), h);
    if (warehouse != 0) WriteWarehouse(warehouse, k.id, h, k.issued, t);
    WriteHeader(k, h, t, 0);
  }

  // A collective correction: one document, a warehouse correction for each invoice it corrects; the
  // invoices' positions know the correction that corrects them.
  void Collective(double id, const std::vector<double>& invoices, DayNumber day, const std::string& reason,
                  const std::vector<std::vector<Change>>& changes) {
    std::vector<VatPosition> all;
    Header first;
    for (std::size_t i = 0; i < invoices.size(); ++i) {
      const Header h = HeaderOf(invoices[i]);
      if (i == 0) first = h;
      const long long warehouse = kWarehouseIds + static_cast<long long>(id) + 100 + static_cast<long long>(i);
      const auto rows = WriteRows(id, warehouse, Positions(invoices[i]), changes[i], h, id);
      WriteWarehouse(warehouse, id, h, day, TotalsOf(rows, h));
      all.insert(all.end(), rows.begin(), rows.end());
    }
    Correction k{id, invoices.front(), "FVk", day, reason};
    WriteHeader(k, first, TotalsOf(all, first), id);
  }

  void InstanceCodes(double document, std::size_t index, const std::vector<std::string>& codes) {
    auto rs = c_.queryNative("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = ? and "
                             "RODZAJ_POZYCJI = 'R' order by ID_POZ_DOK_MAG",
                             {static_cast<long long>(document)});
    std::vector<long long> ids;
    while (rs->next()) ids.push_back(std::stoll(rs->text(0)));
    rs.reset();
    if (index >= ids.size()) return;
    Rows kody(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "ID_POZYCJI_ZAMOWIENIA", "KOD_EGZEMPLARZA"});
    long long next = sales_.NextId("KOD_EGZEMPLARZA", "ID_KODU");
    for (const auto& code : codes) kody.add({next++, ids[index], 0, code});
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("sprzedaż: zwroty i korekty pokazowe",
             [](kv::productdb::DemoContext& d) { kv::productdb::CorrectionDemo(d).run(); });
