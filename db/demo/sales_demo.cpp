/*
 * Turns a demo document described in memory into database rows that agree with each other. Load
 * runs first and fills the lists callers pick from; document lines then point at those articles or
 * at ones made by AddArticle, so the SalesDemo object has to outlive its documents. The caller
 * takes a number from NumberOf and hands it to Write, which values the lines with ValuesOf, totals
 * them through the VAT table and stores the document with its positions, settlement and payment.
 * New ids are read from the tables by NextId, so the order of writes decides them.
 */
#include "db/demo/sales_demo.h"

#include <cstdio>

#include "db/demo/vat_table.h"

namespace kv::productdb {

namespace {

using db::Param;

// Rounds before formatting, so the stored text has two decimals: 12.345 is never cut off by the
// formatting.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }
Decimal Round2(const Decimal& d) { return d.rounded(2); }
// Text that does not parse counts as zero instead of stopping the load.
Decimal Money(const std::string& text) { return Decimal::Parse(text).value_or(Decimal()); }

}  // namespace

// Multiplying the two factors leaves the term a * b / 100: -10 and -5 give -15 + 0.5 = -14.5, not
// -15. The result is not rounded here; ValuesOf rounds the discounted unit price instead.
Decimal CombinedPercent(const Decimal& a, const Decimal& b) { return a + b + a * b / Decimal(100); }

// AddArticle returns pointers into added_, and a vector moves its elements when it outgrows its
// capacity. The pointers therefore hold for up to 16 added articles; a step that needs more has to
// raise this number.
SalesDemo::SalesDemo(DemoContext& d) : d_(d) { added_.reserve(16); }

// Call it once per object: it appends to the lists, and those lists hold pointers into articles_.
// Both queries stop below id 1,000,000, so rows other steps add with higher fixed ids do not
// change which articles and contractors are picked.
bool SalesDemo::Load() {
  auto rs = d_.connection.query(
      "select a.ID_ARTYKULU, a.NAZWA, isnull(j.SKROT, 'szt.'), a.VAT_SPRZEDAZY, left(a.RODZAJ, 1), "
      "isnull(c.CENA_NETTO, 0) from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
      "left join CENA_ARTYKULU c on c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM "
      "where a.ID_ARTYKULU < 1000000 order by a.ID_ARTYKULU");
  while (rs->next())
    articles_.push_back({std::stoll(rs->text(0)), rs->text(1), rs->text(2), rs->text(3), rs->text(4), Money(rs->text(5))});
  rs.reset();
  // The pointers are taken in a second pass, when articles_ has stopped growing; taken during the
  // read they would dangle after a reallocation. An article of another kind or rate stays in
  // articles_ but enters no list.
  for (const DemoArticle& a : articles_) {
    if (a.kind == "O") packaging_.push_back(&a);
    else if (a.kind == "U" && a.vat == "8") services8_.push_back(&a);
    else if (a.kind == "U" && a.vat == "23") services23_.push_back(&a);
    else if (a.kind == "T" && a.vat == "23") goods23_.push_back(&a);
    else if (a.kind == "T" && a.vat == "5") goods5_.push_back(&a);
  }
  // Skips contractor 1, foreign and blocked contractors and those with a separate payer, then
  // splits the rest into companies and persons.
  auto ks = d_.connection.query(
      "select ID_KONTRAHENTA, CZY_FIRMA from KONTRAHENT where ID_KONTRAHENTA > 1 and ID_KONTRAHENTA < 1000000 and "
      "SYM_KRAJU = 'PL' and ID_PLATNIKA = 0 and ZABLOKOWANY = 0 order by ID_KONTRAHENTA");
  while (ks->next()) (ks->text(1) == "1" ? companies_ : persons_).push_back(std::stoll(ks->text(0)));
  // The minimum sizes let steps index the lists directly, up to goods23()[11] or companies()[5].
  // The 23% services are not part of the test, so a caller has to check that list itself.
  return goods23_.size() >= 12 && !services8_.empty() && !goods5_.empty() && packaging_.size() >= 2 &&
         companies_.size() >= 6 && !persons_.empty();
}

// Stores a new article and keeps a copy for document lines to point at. The price lives only in
// that copy: no price is written to the database, and the article does not join the lists filled
// by Load.
const DemoArticle* SalesDemo::AddArticle(const std::string& name, const std::string& continuation,
                                         const std::string& unit, const std::string& vat, const Decimal& price,
                                         const std::string& cn, const Decimal& excise, const std::string& category) {
  const long long id = NextId("ARTYKUL", "ID_ARTYKULU");
  auto categoryId =
      d_.connection.queryNative("select ID_KATEGORII from KATEGORIA_ARTYKULU where NAZWA = ? and ID_MAGAZYNU = 1", {category});
  // An unknown category falls back to 0 and an unknown unit to 1, so a missing dictionary row does
  // not stop the step.
  const long long kategoria = categoryId->next() ? std::stoll(categoryId->text(0)) : 0;
  categoryId.reset();
  auto unitId = d_.connection.queryNative("select ID_JEDNOSTKI from JEDNOSTKA where SKROT = ?", {unit});
  const long long jednostka = unitId->next() ? std::stoll(unitId->text(0)) : 1;
  unitId.reset();
  char index[24];
  // Both index values derive from the id, which keeps them distinct: id 57 gives "EL-00057" and
  // "H100399" (100000 + 57 * 7).
  std::snprintf(index, sizeof index, "EL-%05lld", id);
  Rows art(d_.connection, "ARTYKUL",
           {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "RODZAJ",
            "VAT_SPRZEDAZY", "ID_JEDNOSTKI", "KOD_CN", "STAWKA_AKCYZY"});
  art.add({id, 1, kategoria, name, continuation, std::string(index), "H" + std::to_string(100000 + id * 7), "Towar", vat, jednostka,
           cn, excise.toString(4)});
  // The kind is "T", the first letter of the "Towar" stored above, matching what Load reads with
  // left(RODZAJ, 1).
  added_.push_back({id, name, unit, vat, "T", price});
  return &added_.back();
}

// Works in the document's currency first and converts to PLN at the end. The order of rounding
// matters: the discounted unit price is rounded before it is multiplied by the quantity.
DemoValues SalesDemo::ValuesOf(const DemoDocument& doc, const DemoLine& l) const {
  const bool deposit = l.article->kind == "O";  // a returnable deposit is outside VAT
  const Decimal vat = deposit ? Decimal(0) : DemoVatRate(l.article->vat);
  const Decimal hundred(100);
  const Decimal percent = CombinedPercent(l.discount, l.discount2);
  Decimal unitNet, unitGross, lineNet, lineGross;
  if (doc.gross) {
    // Gross pricing takes the VAT out of the line's gross value. At 23%, a price of 12.30 with a
    // -10% discount and quantity 3 gives 11.07 * 3 = 33.21, VAT 33.21 * 23 / 123 = 6.21 and net
    // 27.00.
    unitGross = l.price;
    unitNet = Round2(unitGross * hundred / (hundred + vat));
    lineGross = Round2(Round2(unitGross * (hundred + percent) / hundred) * l.quantity);
    lineNet = lineGross - Round2(lineGross * vat / (hundred + vat));
  } else {
    // Net pricing adds the VAT to the line's net value. At 23%, a price of 10.00 with -10% and
    // quantity 3 gives 9.00 * 3 = 27.00, VAT 6.21 and gross 33.21. The unit prices kept are those
    // before discount.
    unitNet = l.price;
    unitGross = Round2(unitNet * (hundred + vat) / hundred);
    lineNet = Round2(Round2(unitNet * (hundred + percent) / hundred) * l.quantity);
    lineGross = lineNet + Round2(lineNet * vat / hundred);
  }
  if (deposit) {  // what was not taken back
    // Replaces the values computed above, so discounts do not apply to a deposit: 10 issued and 4
    // taken back at 2.00 give 12.00.
    lineNet = lineGross = Round2(unitNet * (l.quantity - l.packagingBack));
    unitGross = unitNet;
  }
  // For a PLN document the currency fields stay zero and the rate is not applied.
  if (doc.currency.empty()) return {unitNet, unitGross, {}, {}, lineNet, lineGross, {}, {}};
  DemoValues v{Round2(unitNet * doc.rate), Round2(unitGross * doc.rate), unitNet, unitGross,
               Round2(lineNet * doc.rate), Decimal(), lineNet, lineGross};
  // Net and VAT are converted and rounded separately, so the PLN gross is exactly the PLN net plus
  // the PLN VAT; converting the gross directly could differ by 0.01.
  v.gross = v.net + Round2((lineGross - lineNet) * doc.rate);
  return v;
}

std::string SalesDemo::NextNumber(const std::string& table, const std::string& kind, DayNumber day) {
  return NextDocumentNumber(d_.connection, table, kind, day);
}

// Table and key are joined into the SQL text because a placeholder cannot stand for an identifier.
// Nothing is reserved: two calls with no new row between them give the same id. An empty table
// gives 1.
long long SalesDemo::NextId(const std::string& table, const std::string& key) {
  // After the generated rows: rows of fixed ids (from 1,000,000) of other demo steps do not move it.
  auto rs = d_.connection.queryNative("select ifnull(max(" + key + "), 0) + 1 from " + table + " where " + key +
                                      " < 1000000");
  return rs->next() ? std::stoll(rs->text(0)) : 1;
}

long long SalesDemo::TypeId(const std::string& table, const std::string& signature) {
  return DocumentTypeId(d_.connection, table, signature);
}

// An unknown id gives an empty name, not an error.
std::string SalesDemo::ContractorName(long long id) {
  auto rs = d_.connection.queryNative("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = ?", {id});
  return rs->next() ? rs->text(0) : std::string();
}

std::string SalesDemo::NumberOf(const DemoDocument& doc) { return NextNumber("DOKUMENT_HANDLOWY", doc.signature, doc.issued); }

// The id comes from the document and the number from the caller, while the other rows get ids from
// NextId. Lines must have their article set, since it is dereferenced without a check.
long long SalesDemo::Write(const DemoDocument& doc, const std::string& number) {
  const bool foreign = !doc.currency.empty();
  std::vector<DemoValues> values;
  std::vector<VatPosition> vatPositions;
  for (const DemoLine& l : doc.lines) {
    // Kept in the order of doc.lines, because the position loop below pairs them by index.
    values.push_back(ValuesOf(doc, l));
    const DemoValues& v = values.back();
    vatPositions.push_back({l.article->kind == "O" ? std::string("--") : l.article->vat, v.net, v.gross, v.netCur,
                            v.grossCur});
  }
  // The totals, the amount due and the receivable are those of the document's VAT table.
  const VatTable table = VatTableOf(vatPositions, doc.gross, foreign ? doc.rate : Decimal(0));
  const Decimal net = table.net, gross = table.gross, netCur = table.netCur, grossCur = table.grossCur;

  const long long whId = NextId("DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO");
  const long long employee = 2;
  // A payer of 0 means the contractor pays; the settlement and the payment are booked on this
  // payer.
  const long long payer = doc.payer ? doc.payer : doc.contractor;
  const bool cash = doc.payment == "gotówka";
  const DayNumber dueDate = static_cast<DayNumber>(doc.issued + doc.termDays);
  // A "KP" payment counts as paid in full and doc.paid is ignored; with "BP" or no paying document
  // the amount is the one given in doc.paid.
  const Decimal paid = doc.payingDocument == "KP" ? gross : doc.paid;

  Rows dh(d_.connection, "DOKUMENT_HANDLOWY",
          {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
           "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "NUMER_PARAGONU", "KONTRAHENT", "TYP_DOKUMENTU",
           "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "UWAGI",
           "ODEBRAL", "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU",
           "ZRODLO_KURSU", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL",
           "WARTOSC_BRUTTO_WAL", "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "ZALICZKI_POBRANE", "ZALICZKA_ZAPLACONA",
           "KWOTA_ZALICZKI", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL", "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG",
           "ID_FZAL_OST", "ID_RACHUNKU_FIRMY", "KRAJOWA_W_WALUCIE", "KOD_KRESKOWY", "ROZLICZONY",
           "DATA_OST_ROZLICZENIA", "ZATWIERDZENIE", "WARTOSC_ZATWIERDZENIA"});
  char digits[16];
  // Pads the id to ten digits after the prefix: 4500001 becomes "590004500001".
  std::snprintf(digits, sizeof digits, "59%010lld", static_cast<long long>(doc.id));
  // The document is its own original. With a chain given, ID_FZAL_ORG takes the chain and
  // ID_FZAL_OST this document. ROZLICZONY compares the paid amount with the gross exactly, so a
  // part payment leaves it 0.
  dh.add({static_cast<long long>(doc.id), 1, 1, TypeId("TYP_DOKUMENTU_HANDLOWEGO", doc.signature), doc.contractor, payer,
          "k", employee, 1, number, doc.receiptNumber, ContractorName(doc.contractor), "s", doc.issued, doc.sold,
          dueDate, "Września", doc.payment, PaymentSign("s"), doc.remarks, doc.receiver, doc.mode, 1, foreign ? 1 : 0,
          doc.currency, doc.rate.toString(8), foreign ? doc.issued - 1 : 0, 0, doc.gross ? "Brutto" : "Netto",
          Amount(net), Amount(gross), Amount(netCur), Amount(grossCur), Amount(paid), "0.00", Amount(doc.advances),
          doc.mode == 3 ? 1 : 0, "0.00", Amount(gross), Amount(grossCur), static_cast<long long>(doc.id),
          static_cast<long long>(doc.chain), doc.chain > 0 ? static_cast<long long>(doc.id) : 0LL,
          doc.account > 0 ? static_cast<long long>(doc.account) : 1LL, doc.domesticInCurrency ? 1 : 0,
          std::string(digits), paid == gross ? 1 : 0, paid.isZero() ? 0 : doc.paidOn, doc.approval, doc.approvalValue});

  // The warehouse document that issued the goods (an advance invoice issues nothing); it is the first
  // of its own chain of corrections.
  long long whDoc = 0;
  // In mode 3 whDoc stays 0; the positions are still written, with 0 as their warehouse document.
  if (doc.mode != 3) {
    whDoc = whId;
    Rows dm(d_.connection, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
             "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT", "DATA_KURS_WAL_VAT", "ODEBRAL"});
    // Numbered and dated by the day of sale, whereas the trade document's number follows the day
    // of issue, so the two can fall in different months.
    dm.add({whDoc, 1, 1, TypeId("TYP_DOKUMENTU_MAGAZYNOWEGO", "WZ"), doc.contractor, employee,
            static_cast<long long>(doc.id), whDoc, NextNumber("DOKUMENT_MAGAZYNOWY", "WZ", doc.sold), doc.sold, doc.sold,
            0, 1, doc.gross ? "Brutto" : "Netto", Amount(net), Amount(gross), doc.rate.toString(8),
            foreign ? doc.issued - 1 : 0, doc.receiver});
  }

  Rows pos(d_.connection, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
           {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
            "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
            "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
            "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "DATA_WAZNOSCI", "NR_SERII", "OPAKOWANIA_PRZYJETO",
            "OPAKOWANIA_WYDANO", "OPIS_CENY", "ID_POZ_ORYGINALNEJ", "TRYBREJESTRACJI"});
  // Read once and then counted up, so the positions of one document get consecutive ids.
  long long posId = NextId("POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ID_POZ_DOK_MAG");
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    const DemoLine& l = doc.lines[i];
    const DemoValues& v = values[i];
    const bool deposit = l.article->kind == "O";
    // ILOSC is in base units: 3 packs with a factor of 10 are stored as 30, while the values were
    // computed from the 3. For a deposit, the packaging columns hold the quantities issued and
    // taken back.
    pos.add({posId, whDoc, static_cast<long long>(doc.id), l.article->id, static_cast<long long>(i + 1), "R",
             l.article->kind, l.description, l.article->unit, l.factor.toString(6), (l.quantity * l.factor).toString(6),
             deposit ? std::string("--") : l.article->vat, Amount(v.unitNet), Amount(v.unitGross), Amount(v.unitNetCur),
             Amount(v.unitGrossCur), l.discount.toString(2), l.discount2.toString(2), Amount(v.net), Amount(v.gross),
             Amount(v.netCur), Amount(v.grossCur), doc.sold, l.expiry, l.serial,
             deposit ? l.packagingBack.toString(4) : "0.0000", deposit ? l.quantity.toString(4) : "0.0000",
             doc.gross ? "cena detaliczna" : "cena hurtowa", posId, doc.mode});
    ++posId;
  }

  // The settlement of the receivable and, when paid, the financial document that paid it.
  const Decimal receivable = doc.settlement.isZero() ? gross : doc.settlement;
  const long long settlement = NextId("ROZRACHUNEK", "ID_ROZRACHUNKU");
  Rows roz(d_.connection, "ROZRACHUNEK",
           {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
            "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
            "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
  // A settlement of zero means the whole gross value, so a receivable of zero cannot be asked for.
  // The row is marked settled whenever a paying document is named, whatever doc.paid holds.
  roz.add({settlement, 1, "h", static_cast<long long>(doc.id), "N", number, doc.issued, dueDate, "k", payer,
           Amount(receivable), Amount(grossCur), doc.currency, doc.rate.toString(8), cash ? "gotówka" : "przelew", 1,
           employee, doc.payingDocument.empty() ? 0 : 1});
  // A document with doc.paid set but no paying document ends here, with its settlement open.
  if (doc.payingDocument.empty()) return whDoc;
  const bool bank = doc.payingDocument == "BP";
  const long long financial = NextId("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
  const long long typeId = TypeId("TYP_DOKUMENTU_FINANSOWEGO", doc.payingDocument);
  Rows df(d_.connection, "DOKUMENT_FINANSOWY",
          {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
           "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "ID_PRACOWNIKA", "TYTULEM", "KIERUNEK"});
  // Pays the whole receivable in PLN, not doc.paid. "BP" goes to bank account 1, another kind to
  // cash desk 1.
  df.add({financial, 1, typeId, NextNumber("DOKUMENT_FINANSOWY", doc.payingDocument, doc.paidOn), doc.paidOn, "k", payer,
          Amount(receivable), "0.00", "", "1.00000000", bank ? 0 : 1, bank ? 1 : 0, employee,
          (doc.mode == 3 ? "Zaliczka do zamówienia, " : "Zapłata za ") + number, "w"});
  Rows ifr(d_.connection, "INTER_FIN_ROZRACH",
           {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
            "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
  // Ties the payment to the settlement for the full amount, which is why K_POZOSTALO is zero.
  ifr.add({NextId("INTER_FIN_ROZRACH", "ID_POZYCJI"), financial, settlement, number + " z dnia " + DayToIso(doc.issued),
           Amount(receivable), "0.00", "0.00", doc.paidAtIssue});
  return whDoc;
}

}  // namespace kv::productdb
