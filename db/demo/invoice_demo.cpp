// The demo invoices: seven trade documents with fixed ids (1000001 ...) that show what the VAT
// invoice and bill printout prints: three VAT rates, a domestic invoice in euro, a bill, an advance
// invoice and the final invoice that settles it, returnable packaging with a payer other than the
// buyer, and sixty positions over several pages. Each has its warehouse document, positions,
// settlement and, where paid, the financial document that paid it. The documents are written here
// value by value (no random numbers), from the articles and contractors of the demo.
#include "db/demo/invoice_demo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoInvoice>& DemoInvoices() {
  static const std::vector<DemoInvoice> invoices = {
      {1000001, 1, "faktura VAT w złotych, trzy stawki VAT"},
      {1000002, 1, "faktura krajowa w euro, VAT w złotych"},
      {1000003, 23, "rachunek zapłacony gotówką"},
      {1000004, 1, "faktura zaliczkowa"},
      {1000005, 1, "faktura końcowa rozliczająca zaliczkę"},
      {1000006, 1, "faktura z opakowaniami zwrotnymi, płatnik inny niż nabywca"},
      {1000007, 1, "faktura z 60 pozycjami na kilku stronach"},
  };
  return invoices;
}

namespace {

using db::Param;

Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }
Decimal Round2(const Decimal& d) { return d.rounded(2); }
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }

struct Article {
  long long id = 0;
  std::string name, unit, vat, kind;
  Decimal price;  // net, PLN
};

struct Line {
  const Article* article;
  Decimal quantity;
  Decimal price;             // unit price before discount: net, or gross for gross pricing; in the currency
  Decimal discount;          // percent, negative
  std::string description;
  std::string serial;
  DayNumber expiry = 0;
  Decimal packagingBack;     // returnable packaging taken back
};

struct Document {
  double id = 0;
  std::string signature;  // FV, RZ
  DayNumber issued = 0, sold = 0;
  long long contractor = 0, payer = 0;
  std::string payment = "przelew 14 dni";
  int termDays = 14;
  bool gross = false;                 // prices entered gross
  std::string currency;               // "" PLN
  Decimal rate = 1;
  bool domesticInCurrency = false;
  int mode = 0;                       // TRYBREJESTRACJI
  double chain = 0;                   // ID_FZAL_ORG
  Decimal paid;                       // RAZEM_ZAPLACONO (PLN)
  Decimal advances;                   // ZALICZKI_POBRANE
  std::string remarks, receiver;
  double account = 0;                 // ID_RACHUNKU_FIRMY
  std::vector<Line> lines;
  std::string payingDocument;         // "KP" / "BP": paid by a financial document of that kind
  DayNumber paidOn = 0;
  int paidAtIssue = 1;                // CZY_POWSTAJE_ROZRACHUNEK of the payment: 2 paid on issue
  Decimal settlement;                 // the receivable (0: the gross value)
};

class InvoiceDemo {
 public:
  explicit InvoiceDemo(DemoContext& d) : d_(d) {}

  void run() {
    LoadArticles();
    LoadContractors();
    if (goods23_.size() < 12 || services8_.empty() || goods5_.empty() || packaging_.size() < 2 || companies_.size() < 6 ||
        persons_.empty())
      return;  // a database without the demo's articles and contractors
    // Numbers follow the issue dates, as the product gives them.
    std::vector<Document> docs = Documents();
    std::vector<std::size_t> order(docs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return docs[x].issued < docs[y].issued; });
    std::vector<std::string> numbers(docs.size());
    std::map<std::string, int> next;
    for (std::size_t i : order) {
      const std::string first = NextNumber("DOKUMENT_HANDLOWY", docs[i].signature, docs[i].issued);
      const std::string key = first.substr(first.find('/'));
      const std::string kind = docs[i].signature + key;
      if (!next.count(kind)) next[kind] = std::stoi(first.substr(docs[i].signature.size() + 1));
      numbers[i] = docs[i].signature + " " + std::to_string(next[kind]++) + key;
    }
    for (std::size_t i = 0; i < docs.size(); ++i) Write(docs[i], numbers[i]);
  }

 private:
  DemoContext& d_;
  std::vector<Article> articles_;
  std::vector<const Article*> goods23_, goods5_, services8_, services23_, packaging_;
  std::vector<long long> companies_, persons_;

  const DemoInvoice& Info(std::size_t i) const { return DemoInvoices()[i]; }

  void LoadArticles() {
    auto rs = d_.connection.query(
        "select a.ID_ARTYKULU, a.NAZWA, isnull(j.SKROT, 'szt.'), a.VAT_SPRZEDAZY, left(a.RODZAJ, 1), "
        "isnull(c.CENA_NETTO, 0) from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
        "left join CENA_ARTYKULU c on c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM "
        "where a.ID_ARTYKULU < 1000000 order by a.ID_ARTYKULU");
    while (rs->next())
      articles_.push_back({std::stoll(rs->text(0)), rs->text(1), rs->text(2), rs->text(3), rs->text(4),
                           Money(rs->text(5).c_str())});
    rs.reset();
    for (const Article& a : articles_) {
      if (a.kind == "O") packaging_.push_back(&a);
      else if (a.kind == "U" && a.vat == "8") services8_.push_back(&a);
      else if (a.kind == "U" && a.vat == "23") services23_.push_back(&a);
      else if (a.kind == "T" && a.vat == "23") goods23_.push_back(&a);
      else if (a.kind == "T" && a.vat == "5") goods5_.push_back(&a);
    }
  }

  void LoadContractors() {
    auto rs = d_.connection.query(
        "select ID_KONTRAHENTA, CZY_FIRMA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
        "SYM_KRAJU = 'PL' and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
    while (rs->next()) (rs->text(1) == "1" ? companies_ : persons_).push_back(std::stoll(rs->text(0)));
  }

  Line L(const Article* a, const char* quantity, const char* price = nullptr, const char* discount = "0") {
    return Line{a, Money(quantity), price ? Money(price) : a->price, Money(discount), {}, {}, 0, {}};
  }

  std::vector<Document> Documents() {
    const DayNumber today = d_.today;  // 30 June 2024
    std::vector<Document> docs;

    // 1. Three VAT rates in PLN, a discount, a description and a serial number.
    Document a;
    a.id = Info(0).id;
    a.signature = "FV";
    a.issued = today - 2;
    a.sold = today - 3;
    a.contractor = companies_[0];
    a.remarks = "Towar wydano z magazynu głównego we Wrześni.";
    a.receiver = "Jan Kowalczyk";
    a.lines = {L(goods23_[0], "150", nullptr, "-5"), L(goods23_[12], "2"), L(goods23_[11], "4"),
               L(services8_[0], "16"), L(goods5_[0], "3")};
    a.lines[0].description = "Dostawa na budowę przy ul. Polnej 12 w Gnieźnie";
    a.lines[2].serial = "S2024/0417";
    a.lines[2].expiry = DateToDay(2026, 6, 30);
    docs.push_back(a);

    // 2. A domestic invoice in euro: values in EUR, VAT also in PLN at the NBP rate of the day before.
    Document e;
    e.id = Info(1).id;
    e.signature = "FV";
    e.issued = today - 2;
    e.sold = today - 2;
    e.contractor = companies_[1];
    e.payment = "przelew 30 dni";
    e.termDays = 30;
    e.currency = "EUR";
    e.rate = Money("4.3012");
    e.domesticInCurrency = true;
    e.account = 2;  // the EUR account
    e.remarks = "Płatność w euro na rachunek walutowy.";
    e.lines = {L(goods23_[27 % goods23_.size()], "2", "86.50"), L(goods23_[26 % goods23_.size()], "3", "57.80"),
               L(goods23_[17], "10", "23.10", "-10")};
    docs.push_back(e);

    // 3. A bill paid in cash on the spot, prices gross.
    Document r;
    r.id = Info(2).id;
    r.signature = "RZ";
    r.issued = today - 1;
    r.sold = today - 1;
    r.contractor = persons_[0];
    r.payment = "gotówka";
    r.termDays = 0;
    r.gross = true;
    r.lines = {L(goods23_[14], "6", "9.90"), L(goods23_[5], "4", "14.80"), L(goods23_[19], "2", "4.80")};
    r.payingDocument = "KP";
    r.paidOn = r.issued;
    r.paidAtIssue = 2;
    docs.push_back(r);

    // 4. An advance invoice: the order's list of positions, 30 % of it received by bank transfer.
    const std::vector<Line> order = {L(goods23_[12], "10", "80.00"), L(goods23_[13], "20", "75.00"),
                                     L(services8_[0], "40", "110.00")};
    Document z;
    z.id = Info(3).id;
    z.signature = "FV";
    z.issued = today - 16;
    z.sold = today - 16;  // the day the advance was received
    z.contractor = companies_[2];
    z.mode = 3;
    z.chain = z.id;
    z.paid = Money("2274.30");  // 30 % of 7 581.00
    z.remarks = "Zaliczka na poczet zamówienia instalacji rozdzielni.";
    z.lines = order;
    z.payingDocument = "BP";
    z.paidOn = z.issued;
    z.settlement = z.paid;
    docs.push_back(z);

    // 5. The final invoice of the order: the whole order, less the advance received.
    Document k;
    k.id = Info(4).id;
    k.signature = "FV";
    k.issued = today - 1;
    k.sold = today - 1;
    k.contractor = z.contractor;
    k.chain = z.id;
    k.paid = z.paid;
    k.advances = z.paid;
    k.remarks = "Rozliczenie zaliczki z faktury zaliczkowej.";
    k.lines = order;
    k.settlement = Money("5306.70");
    docs.push_back(k);

    // 6. Returnable packaging (cable drums and pallets), and a payer other than the buyer.
    Document o;
    o.id = Info(5).id;
    o.signature = "FV";
    o.issued = today - 1;
    o.sold = today - 1;
    o.contractor = companies_[3];
    o.payer = companies_[4];
    o.payment = "przelew 21 dni";
    o.termDays = 21;
    o.receiver = "Marek Nowakowski";
    o.lines = {L(goods23_[3], "500"), L(goods23_[2], "300"), L(packaging_[0], "2"), L(packaging_[1], "4")};
    o.lines[3].packagingBack = 1;
    docs.push_back(o);

    // 7. Sixty positions: the whole range of goods and services, with the group's discount.
    Document m;
    m.id = Info(6).id;
    m.signature = "FV";
    m.issued = today;
    m.sold = today;
    m.contractor = companies_[5];
    m.payment = "przelew 30 dni";
    m.termDays = 30;
    m.remarks = "Dostawa częściowa do zamówienia na wyposażenie hali magazynowej.";
    std::vector<const Article*> range = goods23_;
    range.insert(range.end(), goods5_.begin(), goods5_.end());
    range.insert(range.end(), services23_.begin(), services23_.end());
    range.insert(range.end(), services8_.begin(), services8_.end());
    for (int i = 0; i < 60; ++i) {
      const Article* art = range[static_cast<std::size_t>(i) % range.size()];
      const int quantity = art->unit == "m" ? 25 * (1 + i % 8) : 1 + (i * 7) % 12;
      Line line = L(art, std::to_string(quantity).c_str(), nullptr, i % 4 == 3 ? "0" : "-3");
      if (i % 9 == 4) {
        line.serial = "S2024/" + std::to_string(1200 + i);
        line.expiry = DateToDay(2027, 1 + i % 12, 1);
      }
      m.lines.push_back(line);
    }
    docs.push_back(m);
    return docs;
  }

  std::string NextNumber(const std::string& table, const std::string& kind, DayNumber day) {
    return NextDocumentNumber(d_.connection, table, kind, day);
  }

  long long NextId(const std::string& table, const std::string& key) {
    // After the generated rows: rows of fixed ids (from 1,000,000) of other demo steps do not move it.
    auto rs = d_.connection.queryNative("select ifnull(max(" + key + "), 0) + 1 from " + table + " where " + key +
                                        " < 1000000");
    return rs->next() ? std::stoll(rs->text(0)) : 1;
  }

  long long TypeId(const std::string& table, const std::string& signature) {
    return DocumentTypeId(d_.connection, table, signature);
  }

  std::string ContractorName(long long id) {
    auto rs = d_.connection.queryNative("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {id});
    return rs->next() ? rs->text(0) : std::string();
  }

  void Write(const Document& doc, const std::string& number) {
    struct Values {
      Decimal unitNet, unitGross, unitNetCur, unitGrossCur, net, gross, netCur, grossCur;
    };
    const bool foreign = !doc.currency.empty();
    std::vector<Values> values;
    std::vector<VatPosition> vatPositions;
    for (const Line& l : doc.lines) {
      const Decimal vat = DemoVatRate(l.article->vat);
      const Decimal hundred(100);
      Values v;
      Decimal unitNet, unitGross, lineNet, lineGross;
      if (doc.gross) {
        unitGross = l.price;
        unitNet = Round2(unitGross * hundred / (hundred + vat));
        lineGross = Round2(Round2(unitGross * (hundred + l.discount) / hundred) * l.quantity);
        lineNet = lineGross - Round2(lineGross * vat / (hundred + vat));
      } else {
        unitNet = l.price;
        unitGross = Round2(unitNet * (hundred + vat) / hundred);
        lineNet = Round2(Round2(unitNet * (hundred + l.discount) / hundred) * l.quantity);
        lineGross = lineNet + Round2(lineNet * vat / hundred);
      }
      if (l.article->kind == "O") {  // a returnable deposit: outside VAT, what was not taken back
        lineNet = lineGross = Round2(unitNet * (l.quantity - l.packagingBack));
        unitGross = unitNet;
      }
      if (foreign) {
        v = {Round2(unitNet * doc.rate), Round2(unitGross * doc.rate), unitNet, unitGross,
             Round2(lineNet * doc.rate), Decimal(), lineNet, lineGross};
        v.gross = v.net + Round2((lineGross - lineNet) * doc.rate);
      } else {
        v = {unitNet, unitGross, {}, {}, lineNet, lineGross, {}, {}};
      }
      values.push_back(v);
      vatPositions.push_back({l.article->kind == "O" ? std::string("--") : l.article->vat, v.net, v.gross, v.netCur,
                              v.grossCur});
    }
    // The totals, the amount due and the receivable are those of the document's VAT table.
    const VatTable table = VatTableOf(vatPositions, doc.gross, foreign ? doc.rate : Decimal(0));
    const Decimal net = table.net, gross = table.gross, netCur = table.netCur, grossCur = table.grossCur;
    const Decimal due = gross;

    const long long whId = NextId("DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO");
    const long long employee = 2;
    const long long payer = doc.payer ? doc.payer : doc.contractor;
    const bool cash = doc.payment == "gotówka";
    const DayNumber dueDate = static_cast<DayNumber>(doc.issued + doc.termDays);
    const Decimal paid = doc.payingDocument == "KP" ? gross : doc.paid;
    bool packaging = false;
    for (const Line& l : doc.lines) packaging = packaging || l.article->kind == "O";

    Rows dh(d_.connection, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI",
             "ODEBRAL", "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU",
             "ZRODLO_KURSU", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL",
             "WARTOSC_BRUTTO_WAL", "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "ZALICZKI_POBRANE",
             "ZALICZKA_ZAPLACONA", "KWOTA_ZALICZKI", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL", "ID_DOK_ORYGINALNEGO",
             "ID_FZAL_ORG", "ID_FZAL_OST", "ID_RACHUNKU_FIRMY", "KRAJOWA_W_WALUCIE", "KOD_KRESKOWY", "ROZLICZONY",
             "DATA_OST_ROZLICZENIA"});
    char digits[16];
    std::snprintf(digits, sizeof digits, "59%010lld", static_cast<long long>(doc.id));
    dh.add({static_cast<long long>(doc.id), 1, 1, TypeId("TYP_DOKUMENTU_HANDLOWEGO", doc.signature), doc.contractor, payer,
            "k", employee, 1, number, ContractorName(doc.contractor), "s", doc.issued, doc.sold, dueDate, "Września",
            doc.payment, cash ? "g" : "p", doc.remarks, doc.receiver, doc.mode, 1, foreign ? 1 : 0, doc.currency,
            doc.rate.toString(8), foreign ? doc.issued - 1 : 0, 0, doc.gross ? "Brutto" : "Netto", Amount(net),
            Amount(gross), Amount(netCur), Amount(grossCur), Amount(paid), "0.00", Amount(doc.advances),
            doc.mode == 3 ? 1 : 0, "0.00", Amount(due), Amount(grossCur), static_cast<long long>(doc.id),
            static_cast<long long>(doc.chain), doc.chain > 0 ? static_cast<long long>(doc.id) : 0LL,
            doc.account > 0 ? static_cast<long long>(doc.account) : 1LL, doc.domesticInCurrency ? 1 : 0,
            std::string(digits), paid == gross ? 1 : 0, paid.isZero() ? 0 : doc.paidOn});

    // The warehouse document that issued the goods (an advance invoice issues nothing).
    long long whDoc = 0;
    if (doc.mode != 3) {
      whDoc = whId;
      Rows dm(d_.connection, "DOKUMENT_MAGAZYNOWY",
              {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
               "ID_DOKUMENTU_HANDLOWEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO",
               "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT", "DATA_KURS_WAL_VAT", "ODEBRAL"});
      dm.add({whDoc, 1, 1, TypeId("TYP_DOKUMENTU_MAGAZYNOWEGO", "WZ"), doc.contractor, employee,
              static_cast<long long>(doc.id), NextNumber("DOKUMENT_MAGAZYNOWY", "WZ", doc.sold), doc.sold, doc.sold, 0, 1,
              doc.gross ? "Brutto" : "Netto", Amount(net), Amount(gross), doc.rate.toString(8),
              foreign ? doc.issued - 1 : 0, doc.receiver});
    }

    Rows pos(d_.connection, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL",
              "WARTOSC_BRUTTO_WAL", "DATA_VAT", "DATA_WAZNOSCI", "NR_SERII", "OPAKOWANIA_PRZYJETO",
              "OPAKOWANIA_WYDANO", "OPIS_CENY", "ID_POZ_ORYGINALNEJ", "TRYBREJESTRACJI"});
    long long posId = NextId("POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ID_POZ_DOK_MAG");
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
      const Line& l = doc.lines[i];
      const Values& v = values[i];
      const bool deposit = l.article->kind == "O";
      pos.add({posId, whDoc, static_cast<long long>(doc.id), l.article->id, static_cast<long long>(i + 1), "R",
               l.article->kind, l.description, l.article->unit, "1.000000", l.quantity.toString(6),
               deposit ? std::string("--") : l.article->vat, Amount(v.unitNet), Amount(v.unitGross), Amount(v.unitNetCur),
               Amount(v.unitGrossCur), l.discount.toString(2), Amount(v.net), Amount(v.gross), Amount(v.netCur),
               Amount(v.grossCur), doc.sold, l.expiry, l.serial, deposit ? l.packagingBack.toString(4) : "0.0000",
               deposit ? l.quantity.toString(4) : "0.0000", doc.gross ? "cena detaliczna" : "cena hurtowa", posId,
               doc.mode});
      ++posId;
    }

    // The settlement of the receivable and, when paid, the financial document that paid it.
    const Decimal receivable = doc.settlement.isZero() ? gross : doc.settlement;
    const long long settlement = NextId("ROZRACHUNEK", "ID_ROZRACHUNKU");
    Rows roz(d_.connection, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    roz.add({settlement, 1, "h", static_cast<long long>(doc.id), "N", number, doc.issued, dueDate, "k", payer,
             Amount(receivable), Amount(grossCur), doc.currency, doc.rate.toString(8), cash ? "gotówka" : "przelew", 1,
             employee, doc.payingDocument.empty() ? 0 : 1});
    if (doc.payingDocument.empty()) return;
    const bool bank = doc.payingDocument == "BP";
    const long long financial = NextId("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
    const long long typeId = TypeId("TYP_DOKUMENTU_FINANSOWEGO", doc.payingDocument);
    Rows df(d_.connection, "DOKUMENT_FINANSOWY",
            {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
             "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "ID_PRACOWNIKA", "TYTULEM", "KIERUNEK"});
    df.add({financial, 1, typeId, NextNumber("DOKUMENT_FINANSOWY", doc.payingDocument, doc.paidOn), doc.paidOn, "k",
            payer, Amount(receivable), "0.00", "", "1.00000000", bank ? 0 : 1, bank ? 1 : 0, employee,
            (doc.mode == 3 ? "Zaliczka do zamówienia, " : "Zapłata za ") + number, "w"});
    Rows ifr(d_.connection, "INTER_FIN_ROZRACH",
             {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
              "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    ifr.add({NextId("INTER_FIN_ROZRACH", "ID_POZYCJI"), financial, settlement, number + " z dnia " + DayToIso(doc.issued),
             Amount(receivable), "0.00", "0.00", doc.paidAtIssue});
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("sprzedaż: faktury pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::InvoiceDemo(d).run(); });
