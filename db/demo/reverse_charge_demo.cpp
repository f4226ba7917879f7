// The demo documents of the reverse-charge turnover statement (report 217): domestic sales of goods
// and of services under reverse charge (ODWROTNY 1, VAT code "oo") to five buyers of their own, with
// fixed ids (contractors, trade and warehouse documents, positions and settlements 2170001 ...).
// One buyer takes goods and services, one has a full name longer than 150 characters, one has no
// full name (the statement prints its short name), one invoice is corrected in May, and two
// invoices of 2023 lie outside a period of 2024. Written value by value (no random numbers), from
// the demo's articles.
//
// Net values of the first half of 2024 (kolvantera run 217 --from 2024-01-01 --to 2024-06-30):
//   goods     "Przedsiębiorstwo Budowlano-Montażowe STALBUD Sp. z o.o."    10 965,00
//             "Skup Złomu i Metali Kolorowych „Miedzianka” Jan Wróbel"      9 555,00 (after the correction)
//   services  "ELMONT Instalacje Sp. j."                                     1 050,00
//             "Przedsiębiorstwo Budowlano-Montażowe STALBUD Sp. z o.o."    15 200,00
//             "Spółdzielnia Pracy Instalatorów ... w Gnieźnie"             24 480,00
#include "db/demo/reverse_charge_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Describes the documents for readers of the demo; the rows written to the database come from
// kDocuments below. The ids are typed in both lists, so a document added to or removed from one
// has to be changed in the other too.
const std::vector<DemoReverseChargeDocument>& DemoReverseChargeDocuments() {
  static const std::vector<DemoReverseChargeDocument> documents = {
      {2170001, "dostawa kabli i przewodów (towary), 15.01.2024"},
      {2170002, "dostawa przewodów (towary), 20.02.2024"},
      {2170003, "montaż instalacji (usługa) i przewody (towar) dla jednego nabywcy, 12.03.2024"},
      {2170004, "montaż i pomiary (usługi), nabywca o nazwie dłuższej niż 150 znaków, 08.04.2024"},
      {2170005, "pomiary (usługa), nabywca bez pełnej nazwy, 06.05.2024"},
      {2170006, "korekta dostawy z 20.02.2024 (zwrot części przewodów), 27.05.2024"},
      {2170007, "dostawa kabli z 2023 roku, poza okresem 2024"},
      {2170008, "montaż instalacji z 2023 roku, poza okresem 2024"},
  };
  return documents;
}

namespace {

using db::Param;

// Parses quantities as well as prices. Text that is not a number gives Decimal() instead of an
// error, so a mistyped value shows up only as a zero amount in the document.
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
// Passes an amount to the database as text with exactly two decimals, so it never goes through a
// binary floating-point value.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

struct Buyer {
  long long id;
  const char* name;      // NAZWA
  const char* fullName;  // NAZWA_PELNA ("" none)
  const char* nip;
  const char* postalCode;
  const char* town;
  const char* street;
};

// The ids are what Document::buyer refers to, and 2170002 is also the header's
// kDemoReverseChargeLongNameBuyer, so that buyer has to keep the long name. Buyer 2170004 has an
// empty full name to exercise the fallback in BuyerName. Buyer 2170005 appears only on an invoice
// of 2023.
const std::vector<Buyer> kBuyers = {
    {2170001, "STALBUD", "Przedsiębiorstwo Budowlano-Montażowe STALBUD Sp. z o.o.", "7842105631", "60-161", "Poznań",
     "ul. Głogowska 218"},
    {2170002, "Elektromont-Wielkopolska",
     "Spółdzielnia Pracy Instalatorów Elektrycznych i Teletechnicznych „Elektromont-Wielkopolska” im. Michała "
     "Doliwo-Dobrowolskiego, Oddział Montażu Rozdzielnic i Stacji Transformatorowych w Gnieźnie",
     "7792451086", "62-200", "Gniezno", "ul. Pałucka 9"},
    {2170003, "Miedzianka", "Skup Złomu i Metali Kolorowych „Miedzianka” Jan Wróbel", "6312650490", "40-203", "Katowice",
     "ul. Hutnicza 41"},
    {2170004, "ELMONT Instalacje Sp. j.", "", "5252377818", "02-495", "Warszawa", "ul. Ryżowa 17"},
    {2170005, "ZEC Konin", "Zakład Energetyki Cieplnej w Koninie Sp. z o.o.", "9710435522", "62-510", "Konin",
     "ul. Przemysłowa 3"},
};

// Quantity and price are kept as text so that Money reads them as exact decimals. The article is
// found by its full name, so the spelling must match ARTYKUL.NAZWA.
struct Line {
  const char* article;  // the demo article's name
  const char* quantity;
  const char* price;    // net unit price, PLN
};

struct Document {
  // One id serves the trade document, its warehouse document and its settlement, which live in
  // separate tables. The position ids are derived from it too.
  long long id;
  const char* signature;  // FV, FVk
  CivilDate issued;
  long long buyer;
  std::vector<Line> lines;  // a correction: the quantities returned, negative
  long long corrected = 0;  // a correction: the invoice it corrects
};

// The amounts in the file's opening comment follow from these lines. Invoice 2170002 is 2500 x
// 1.35 + 800 x 8.40 = 3375.00 + 6720.00 = 10095.00, and correction 2170006 takes off 400 x 1.35 =
// 540.00, which leaves 9555.00. Changing a quantity or a price here means recalculating those
// totals.
const std::vector<Document> kDocuments = {
    {2170001, "FV", {2024, 1, 15}, 2170001, {{"Kabel YKY", "600", "8.40"}, {"Przewód YDY", "1200", "3.95"}}},
    {2170002, "FV", {2024, 2, 20}, 2170003, {{"Przewód LgY", "2500", "1.35"}, {"Kabel YKY", "800", "8.40"}}},
    {2170003, "FV", {2024, 3, 12}, 2170001,
     {{"Montaż instalacji w budynku mieszkalnym", "160", "95.00"}, {"Przewód YDY", "300", "3.95"}}},
    {2170004, "FV", {2024, 4, 8}, 2170002,
     {{"Montaż instalacji w budynku mieszkalnym", "240", "92.50"}, {"Pomiary elektryczne instalacji", "6", "380.00"}}},
    {2170005, "FV", {2024, 5, 6}, 2170004, {{"Pomiary elektryczne instalacji", "3", "350.00"}}},
    {2170006, "FVk", {2024, 5, 27}, 2170003, {{"Przewód LgY", "-400", "1.35"}}, 2170002},
    {2170007, "FV", {2023, 11, 14}, 2170001, {{"Kabel YKY", "250", "8.10"}}},
    {2170008, "FV", {2023, 12, 5}, 2170005, {{"Montaż instalacji w budynku mieszkalnym", "40", "90.00"}}},
};

struct Article {
  // Zero means that no article of that name was found; run() tests for it.
  long long id = 0;
  std::string unit, kind;  // kind: "T", "U"
};

// Writes the buyers and then each document with its positions and settlement. It keeps nothing but
// the context, so all that passes from one document to the next is in the constant tables above
// and in the database.
class ReverseChargeDemo {
 public:
  explicit ReverseChargeDemo(DemoContext& d) : d_(d) {}

  void run() {
    // Every article is looked up before the first insert. If one is missing the step ends with
    // nothing written, rather than leaving buyers or half of the documents behind.
    for (const Document& doc : kDocuments)
      for (const Line& l : doc.lines)
        if (Find(l.article).id == 0) return;  // a database without the demo's articles
    // The positions below use the VAT code "oo". A row that already exists is left as it is,
    // whatever its name or rate.
    d_.connection.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select 'oo', 0, "
                          "'Odwrotne obciążenie', 1 where not exists (select 1 from STAWKA_VAT where KOD_VAT = 'oo')");
    // The 30 days of the payment terms are repeated as the due date in Write, so the two have to
    // change together.
    Rows k(d_.connection, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
            "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "FORMA_PLATNOSCI",
            "TERMIN_NALEZNOSCI"});
    for (const Buyer& b : kBuyers)
      k.add({b.id, d_.companyId, b.name, b.fullName, b.nip, 1, 1, 1, "PL", b.postalCode, b.town, b.street, 1,
             "przelew 30 dni", 30});
    for (const Document& doc : kDocuments) Write(doc);
  }

 private:
  DemoContext& d_;

  // Names need not be unique, so the lowest id is taken, which gives the same article each time.
  // The left join keeps an article that has no unit, and its unit then reads 'szt.'.
  Article Find(const std::string& name) {
    auto rs = d_.connection.query(
        "select top 1 a.ID_ARTYKULU, isnull(j.SKROT, 'szt.'), left(a.RODZAJ, 1) from ARTYKUL a "
        "left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where a.NAZWA = ? order by a.ID_ARTYKULU",
        {name});
    if (!rs->next()) return {};
    return {std::stoll(rs->text(0)), rs->text(1), rs->text(2)};
  }

  // The table name is joined into the SQL because a parameter can stand only for a value; the
  // callers pass literals. An unknown signature gives type id 0.
  long long Type(const std::string& table, const std::string& signature) {
    auto rs = d_.connection.query("select ID_TYPU from " + table + " where SYGNATURA = ?", {signature});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }

  // The next number of a kind in the month, after the numbers the demo gave so far.
  std::string Number(const std::string& table, const std::string& kind, DayNumber day) {
    // The month is padded to two digits, as in "/05/2024", because the same text is both stored in
    // the number and searched for.
    const std::string suffix = "/" + std::string(MonthOf(day) < 10 ? "0" : "") + std::to_string(MonthOf(day)) + "/" +
                               std::to_string(YearOf(day));
    // The space after the kind keeps the series apart: "FV %/05/2024" does not match "FVk
    // 1/05/2024", so invoices and corrections are counted separately.
    auto rs = d_.connection.query("select count(*) from " + table + " where NUMER like ?",
                                  {kind + " %" + suffix});
    const long long given = rs->next() ? std::stoll(rs->text(0)) : 0;
    // The next number is the count plus one, not the highest number plus one: with three FV
    // numbers in the month the result is "FV 4/01/2024". This relies on the numbers of a month
    // having no gaps.
    return kind + " " + std::to_string(given + 1) + suffix;
  }

  std::string BuyerName(long long id) {
    // An empty full name falls back to the short one, as for buyer 2170004. An id that is not in
    // kBuyers gives an empty string.
    for (const Buyer& b : kBuyers)
      if (b.id == id) return *b.fullName ? b.fullName : b.name;
    return {};
  }

  // Writes one document as a trade header, a warehouse document, its positions and a settlement.
  // The net values are worked out first because the headers need the total before any position is
  // written.
  void Write(const Document& doc) {
    const bool correction = doc.corrected != 0;
    const DayNumber day = DateToDay(doc.issued);
    // Day numbers count whole days, so 15.01.2024 becomes 14.02.2024.
    const DayNumber due = day + 30;
    const std::string number = Number("DOKUMENT_HANDLOWY", doc.signature, day);
    std::vector<Decimal> nets;
    Decimal total;
    for (const Line& l : doc.lines) {
      // Each line is rounded before it is added, so the total in the header equals the sum of the
      // stored positions to the grosz.
      nets.push_back((Money(l.quantity) * Money(l.price)).rounded(2));
      total += nets.back();
    }
    const std::string remark = correction ? "Zwrot części towaru przez nabywcę. Odwrotne obciążenie."
                                          : "Odwrotne obciążenie – podatek VAT rozlicza nabywca.";

    Rows dh(d_.connection, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI",
             "DOK_HANDLOWY", "DOK_KOREKTY", "PRZELICZNIK_WAL", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
             "BRUTTO_NALEZNE", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "ID_RACHUNKU_FIRMY", "ODWROTNY"});
    // The VAT rate is 0, so the same total goes in as net, gross and amount due. An invoice names
    // itself as the original document and 0 as the corrected one; a correction names its invoice
    // in both.
    dh.add({doc.id, d_.companyId, d_.warehouseId, Type("TYP_DOKUMENTU_HANDLOWEGO", doc.signature), doc.buyer, doc.buyer,
            "k", 2, 1, number, BuyerName(doc.buyer), correction ? "ks" : "s", day, day, due, "Września", "przelew 30 dni",
            PaymentSign(correction ? "ks" : "s"), remark, 1, correction ? 1 : 0, "1.00000000", "Netto", Amount(total), Amount(total), Amount(total),
            doc.corrected, correction ? doc.corrected : doc.id, 1, 1});

    Rows dm(d_.connection, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
             "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT", "DOK_KOREKTY"});
    const std::string whKind = correction ? "WZk" : "WZ";
    // A correction brings goods back, so it is flagged as a receipt where an invoice is an issue.
    // The corrected warehouse document can be named by doc.corrected because an invoice and its WZ
    // share one id.
    dm.add({doc.id, d_.companyId, d_.warehouseId, Type("TYP_DOKUMENTU_MAGAZYNOWEGO", whKind), doc.buyer, 2, doc.id,
            doc.corrected, Number("DOKUMENT_MAGAZYNOWY", whKind, day), day, day, correction ? 1 : 0, correction ? 0 : 1,
            "Netto", Amount(total), Amount(total), "1.00000000", correction ? 1 : 0});

    Rows pos(d_.connection, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "OPIS_CENY", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ",
              "POZ_KOREKTY"});
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
      const Line& l = doc.lines[i];
      const Article a = Find(l.article);
      // Position ids are the document id with the line number appended: the second line of 2170001
      // is 21700012. The ids of neighbouring documents stay apart while a document has at most ten
      // lines.
      const long long id = doc.id * 10 + static_cast<long long>(i) + 1;
      // A correction's position corrects the position of the same article in the corrected invoice.
      long long original = id;
      // For 2170006 the article "Przewód LgY" is the first line of 2170002, which gives 21700021.
      // The id is rebuilt with the formula above, so the two must change together. The names are
      // compared as strings, not as pointers, and without a match the position keeps its own id as
      // the original.
      if (correction)
        for (const Document& o : kDocuments)
          if (o.id == doc.corrected)
            for (std::size_t j = 0; j < o.lines.size(); ++j)
              if (std::string(o.lines[j].article) == l.article) original = o.id * 10 + static_cast<long long>(j) + 1;
      // The quantity keeps its sign, so the returned 400 is stored as -400 with a value of -540.00
      // while the unit price stays positive.
      pos.add({id, doc.id, doc.id, a.id, static_cast<long long>(i) + 1, correction ? "P" : "R", a.kind, a.unit,
               "1.000000", Money(l.quantity).toString(6), "oo", Amount(Money(l.price)), Amount(Money(l.price)),
               Amount(nets[i]), Amount(nets[i]), day, "cena hurtowa", original, correction ? original : 0LL,
               correction ? 1 : 0});
    }

    Rows roz(d_.connection, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    // The settlement carries the total with its sign, so the correction enters as -540.00 and
    // lowers what its buyer owes. It starts as not settled.
    roz.add({doc.id, d_.companyId, "h", doc.id, "N", number, day, due, "k", doc.buyer, Amount(total), "0.00", "",
             "1.00000000", "przelew", d_.warehouseId, 2, 0});
  }
};

}  // namespace
}  // namespace kv::productdb

// The step's name is quoted in the header, so a rename has to be made there as well.
KV_DEMO_STEP("rejestry: odwrotne obciążenie", [](kv::productdb::DemoContext& d) { kv::productdb::ReverseChargeDemo(d).run(); });
