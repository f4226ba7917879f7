// The demo RR corrections (db/demo/rr_correction_demo.h lists them): corrections of the demo RR
// invoices of the step "zakup: faktury VAT RR pokazowe" (their farmers, articles, funds and
// positions), each with its warehouse correction PZk, and the variant "Standardowy" of report 46.
// A correction's positions are read from the document it corrects and written as the reversal of
// that state and the state after; its values, its VAT table and its deductions are the
// differences, priced as the RR invoice prices them (the refund a rate's share of the net sum,
// rounded once; a deduction 0,1 % of a fund's goods, rounded per state).
#include "db/demo/rr_correction_demo.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/rr_invoice_demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoRRCorrections() {
  // These ids are the ones run() writes, so an entry here needs its Zapisz call there. The two
  // entries about the firm's account from the session pass it with --set, because Zapisz stores 0
  // for both bank accounts.
  static const std::vector<DemoDocumentInfo> corrections = {
      {kRRKorektaIlosci, 46,
       "korekta ilości faktury z potrąceniami na dwa fundusze: do zapłaty poniżej zera, rachunek firmy z sesji",
       "--set GLO:ID_KONTA_BANKOWEGO=1", "Standardowy"},
      {kRRKorektaKorekty, 46, "korekta poprzedniej korekty (łańcuch): do zapłaty powyżej zera, rachunek rolnika"},
      {kRRKorektaMP2012, 46, "korekta faktury VAT RR-MP z 2012 roku: tytuł \"Faktura VAT RR-MP korygująca\""},
      {kRRKorektaMP2013, 46, "korekta ceny faktury VAT RR-MP z 2013 roku: tytuł bez \"-MP\", opis rodzaju faktury"},
      {kRRKorektaPrzedFunduszami, 46, "wystawiona 30 czerwca 2009: bez salda potrąceń"},
      {kRRKorektaWalutowa, 46, "korekta zakupu w euro: kwoty w złotych, rachunek firmy z sesji",
       "--set GLO:ID_KONTA_BANKOWEGO=1"},
  };
  return corrections;
}

namespace {

std::string Kwota(const Decimal& d) { return d.rounded(2).toString(2); }
// Text that does not parse counts as zero, which also covers the empty string Tekst returns when a
// query finds no row.
Decimal D(const std::string& tekst) { return Decimal::Parse(tekst).value_or(Decimal()); }

// A position's new quantity or net unit price (in the document's currency); unnamed positions stay.
struct Zmiana {
  // Matched against the article of a position, so if a document has two positions of one article,
  // both change.
  long long artykul;
  // The new quantity itself, not the difference: where 200 kg are returned, "1000" is what remains
  // of 1200. Null keeps the stored value, and the same holds for the price.
  const char* ilosc = nullptr;
  const char* cena = nullptr;
};

struct Korekta {
  long long id;
  // Held as a double, so it is cast to long long before it goes into SQL text; std::to_string of a
  // double would append six decimals.
  double korygowany;
  DayNumber wystawiono;
  std::vector<Zmiana> zmiany;
  bool mp = false;
  const char* uwagi = "";
};

// A goods position of a state: as stored, or as the correction leaves it.
struct Stan {
  // oryginalna is the position that started the chain. Each correction passes it on unchanged,
  // while id is the row of the document being corrected.
  long long id = 0, artykul = 0, oryginalna = 0;
  std::string jednostka, kodVat, opis, paczka;
  // The fields ending in Wal are in the document's currency, the others in złoty. For a document
  // in złoty the valuation in PoZmianie sets the Wal fields to zero.
  Decimal ilosc, cena, cenaWal, rabat, rabat2, netto, brutto, nettoWal, bruttoWal;
  DayNumber dataVat = 0;
};

// Writes the corrections one after another on a single connection. Each one reads what it corrects
// back from the database, so a correction can itself be corrected like an invoice.
class RRKorektyDemo {
 public:
  explicit RRKorektyDemo(DemoContext& d) : c_(d.connection) {}

  void run() {
    // The dates of 2009 are offsets from 1 July: lip + 9 is 10 July, lip + 19 is 20 July and lip -
    // 1 is 30 June, the last day before July.
    const DayNumber lip = DateToDay(2009, 7, 1);
    Zapisz({static_cast<long long>(kRRKorektaIlosci), kRRDwaFundusze, lip + 9, {{4500002, "1000"}}, false,
            "Zwrot 200 kg jabłek niespełniających normy jakości."});
    // Has to follow the call above, because it corrects that correction and starts from its after
    // rows. In the reverse order the header would not be found and nothing would be written.
    Zapisz({static_cast<long long>(kRRKorektaKorekty), kRRKorektaIlosci, lip + 19, {{4500001, "4"}}, false,
            "Doliczenie tony pszenicy przyjętej na podstawie kwitu wagowego nr 118/2009."});
    Zapisz({static_cast<long long>(kRRKorektaMP2012), kRR2012, DateToDay(2012, 12, 31), {{4500001, "7"}}, true,
            "Błędnie wpisana ilość."});
    // The null quantity leaves the stored one, so only the price changes.
    Zapisz({static_cast<long long>(kRRKorektaMP2013), kRR2013, DateToDay(2013, 1, 15), {{4500001, nullptr, "800.00"}},
            true, "Obniżenie ceny po ponownym badaniu wilgotności ziarna."});
    Zapisz({static_cast<long long>(kRRKorektaPrzedFunduszami), kRRPrzedFunduszami, lip - 1, {{4500001, "4"}}, false,
            "Błędnie wpisana ilość."});
    Zapisz({static_cast<long long>(kRRKorektaWalutowa), kRRWalutowy, DateToDay(2024, 6, 20), {{4500001, "3"}}, false,
            "Zwrot jednej tony."});
    Wariant();
  }

 private:
  // Returns the first column of the first row, or an empty string if there is none. Callers that
  // pass the result to std::stoll therefore need the row to exist, since std::stoll throws on
  // empty text.
  std::string Tekst(const std::string& sql) {
    auto rs = c_.query(sql);
    return rs->next() ? rs->text(0) : std::string();
  }

  // The goods positions of a document's present state (an invoice's rows, a correction's after rows).
  std::vector<Stan> StanDokumentu(double id) {
    std::vector<Stan> stan;
    // The condition on TRYBREJESTRACJI is what makes chains work. A correction stores its reversal
    // rows with 1 and its after rows with 0, so only the after rows are read here. The order by id
    // keeps the positions in the order in which they were written.
    auto rs = c_.query(
        "select ID_POZ_DOK_MAG, ID_ARTYKULU, isnull(ID_POZ_ORYGINALNEJ, ID_POZ_DOK_MAG), JEDNOSTKA, KOD_VAT, "
        "isnull(OPIS, ''), isnull(NR_PACZKI, ''), ILOSC, CENA_NETTO, CENA_NETTO_WAL, RABAT, RABAT2, WARTOSC_NETTO, "
        "WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, isnull(DATA_VAT, 0) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
        "ID_DOK_HANDLOWEGO = " +
        std::to_string(static_cast<long long>(id)) +
        " and RODZAJ_ARTYKULU <> 'O' and isnull(TRYBREJESTRACJI, 0) = 0 order by ID_POZ_DOK_MAG");
    // The columns are read by their place in the select list, so a column added in the middle
    // moves every index after it.
    while (rs->next()) {
      Stan s;
      s.id = std::stoll(rs->text(0));
      s.artykul = std::stoll(rs->text(1));
      s.oryginalna = std::stoll(rs->text(2));
      s.jednostka = rs->text(3);
      s.kodVat = rs->text(4);
      s.opis = rs->text(5);
      s.paczka = rs->text(6);
      s.ilosc = D(rs->text(7));
      s.cena = D(rs->text(8));
      s.cenaWal = D(rs->text(9));
      s.rabat = D(rs->text(10));
      s.rabat2 = D(rs->text(11));
      s.netto = D(rs->text(12));
      s.brutto = D(rs->text(13));
      s.nettoWal = D(rs->text(14));
      s.bruttoWal = D(rs->text(15));
      s.dataVat = static_cast<DayNumber>(std::stol(rs->text(16)));
      stan.push_back(s);
    }
    return stan;
  }

  // The state after the change, valued as the RR invoice values a position: the quantity to 4
  // decimals times the price with both discounts applied (rounded once); the refund of the row
  // `stawka` % of its net.
  static Stan PoZmianie(const Stan& przed, const Zmiana* z, bool walutowy, const Decimal& kurs, const Decimal& stawka) {
    Stan s = przed;
    // A position without a change is returned as stored and not valued again, so it adds exactly
    // zero to the differences.
    if (!z) return s;
    if (z->ilosc) s.ilosc = D(z->ilosc);
    if (z->cena) {
      // In a currency document the new price is in that currency and the złoty price is derived
      // from it at the document's rate.
      s.cenaWal = walutowy ? D(z->cena) : Decimal(0);
      s.cena = walutowy ? (D(z->cena) * kurs).rounded(2) : D(z->cena);
    }
    // Discounts are signed percentages, a reduction being negative, and they compound: -10 and -5
    // give 0.90 x 0.95 = 0.855.
    const Decimal mnoznik = (Decimal(1) + s.rabat / Decimal(100)) * (Decimal(1) + s.rabat2 / Decimal(100));
    // The discounted price is rounded before it is multiplied. At 10.33 with a discount of -10 the
    // price is 9.297, rounded to 9.30, and 100 units cost 930.00; rounding only at the end would
    // give 929.70.
    auto wartosc = [&](const Decimal& cena) { return ((mnoznik * cena).rounded(2) * s.ilosc.rounded(4)).rounded(2); };
    s.netto = wartosc(s.cena);
    s.brutto = s.netto + (s.netto * stawka / Decimal(100)).rounded(2);
    s.nettoWal = walutowy ? wartosc(s.cenaWal) : Decimal(0);
    s.bruttoWal = walutowy ? s.nettoWal + (s.nettoWal * stawka / Decimal(100)).rounded(2) : Decimal(0);
    return s;
  }

  // The deduction of each fund from a state: 0,1 % of the net value of the fund's goods.
  static std::map<long long, std::pair<Decimal, Decimal>> Potracenia(const std::vector<Stan>& stan) {
    std::map<long long, Decimal> netto;
    // Article 4500001 belongs to fund 1 and every other article to fund 2, so a new article that
    // pays into another fund needs its own case here.
    for (const auto& s : stan) netto[s.artykul == 4500001 ? 1 : 2] += s.netto;
    std::map<long long, std::pair<Decimal, Decimal>> wynik;
    // The pair holds the net value of the goods and the deduction. Rounding each state by itself
    // can differ from rounding the change: 1004.00 and 1996.00 give 1.00 and 2.00, a difference of
    // 1.00, while 992.00 alone would give 0.99.
    for (const auto& [f, n] : netto) wynik[f] = {n, (n / Decimal(1000)).rounded(2)};
    return wynik;
  }

  // Reads the corrected document, works out the state after the change, and then writes the trade
  // correction, the PZk, the position pairs and the fund differences. It returns before writing
  // anything if the corrected document is missing or has no goods positions.
  void Zapisz(const Korekta& k) {
    const std::string korygowany = std::to_string(static_cast<long long>(k.korygowany));
    auto h = c_.query("select ID_KONTRAHENTA, isnull(ID_DOK_ORYGINALNEGO, ID_DOKUMENTU_HANDLOWEGO), DOK_WAL, "
                      "isnull(SYM_WAL, ''), PRZELICZNIK_WAL, DATA_KURSU, MIEJSCE, FORMA_PLATNOSCI, KONTRAHENT from "
                      "DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                      korygowany);
    if (!h->next()) return;
    // pierwszy is the first document of the chain. It goes into the new header, and it decides at
    // the end whether funds are deducted at all.
    const long long rolnik = std::stoll(h->text(0)), pierwszy = std::stoll(h->text(1));
    const bool walutowy = h->text(2) == "1";
    const std::string symbol = h->text(3), kursTekst = h->text(4), dataKursu = h->text(5), miejsce = h->text(6),
                      forma = h->text(7), nazwa = h->text(8);
    // Releases the result set before the next queries use the same connection; the values needed
    // later have been copied by now.
    h.reset();
    const Decimal kurs = walutowy ? D(kursTekst) : Decimal(1);
    // The corrected document must have a warehouse document, or std::stoll throws. If it is itself
    // a correction, this finds its PZk.
    const long long pz = std::stoll(Tekst("select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                                          "ID_DOKUMENTU_HANDLOWEGO = " +
                                          korygowany + " order by ID_DOK_MAGAZYNOWEGO"));

    const std::vector<Stan> przed = StanDokumentu(k.korygowany);
    // Also protects the przed.front() below, which needs at least one position.
    if (przed.empty()) return;
    // The rate of the first position stands for the whole document, so its positions have to share
    // one VAT code.
    const Decimal stawka = D(Tekst("select STAWKA from STAWKA_VAT where KOD_VAT = '" + przed.front().kodVat + "'"));
    std::vector<Stan> po;
    for (const auto& s : przed) {
      const Zmiana* z = nullptr;
      // A change that names an article the document does not have matches nothing and is ignored.
      for (const auto& zm : k.zmiany)
        if (zm.artykul == s.artykul) z = &zm;
      po.push_back(PoZmianie(s, z, walutowy, kurs, stawka));
    }

    // The differences: net per state summed (one refund rate), the refund of the net's change.
    Decimal netto, nettoWal;
    // po gets exactly one entry for each entry of przed, in the same order, so the index pairs the
    // two states of one position.
    for (std::size_t i = 0; i < przed.size(); ++i) {
      netto += po[i].netto - przed[i].netto;
      nettoWal += po[i].nettoWal - przed[i].nettoWal;
    }
    // For a currency document the net in złoty comes from the currency difference, replacing the
    // sum from the loop: -250.00 at a rate of 4.3000 gives -1075.00. It may therefore differ by
    // rounding from the sum of the position rows.
    if (walutowy) netto = (nettoWal * kurs).rounded(2);
    const Decimal brutto = netto + (netto * stawka / Decimal(100)).rounded(2);
    const Decimal bruttoWal = nettoWal + (nettoWal * stawka / Decimal(100)).rounded(2);

    // The PZk takes the id 100 above its correction, so that number must be free in
    // DOKUMENT_MAGAZYNOWY.
    const long long id = k.id, pzk = k.id + 100;
    const std::string numer = NextDocumentNumber(c_, "DOKUMENT_HANDLOWY", "FRk", k.wystawiono);
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI", "RODZAJ_PLAT",
             "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_KOREKTY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
             "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL", "ID_DOK_KORYGOWANEGO",
             "ID_DOK_ORYGINALNEGO", "ID_RACHUNKU_FIRMY", "ID_RACHUNKU_KONTRAHENTA", "GRUPOWANIE", "MP", "ROZLICZONY",
             "UWAGI", "ODEBRAL", "POZOSTALO"});
    // The amounts are differences, so a correction that lowers the purchase has a negative amount
    // due, with nothing paid yet. The corrected document is the direct predecessor, while the
    // original is carried over from it along the chain.
    dh.add({id, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_HANDLOWEGO", "FRk"), rolnik, rolnik, "k", 2, 1, numer, nazwa,
            "kz", static_cast<long long>(k.wystawiono), static_cast<long long>(k.wystawiono),
            static_cast<long long>(k.wystawiono + 14), miejsce, forma, PaymentSign("z"), 0, 1, 1,
            walutowy ? 1 : 0, symbol, kursTekst, dataKursu, "Netto", Kwota(netto), Kwota(brutto), Kwota(nettoWal),
            Kwota(bruttoWal), "0.00", "0.00", Kwota(brutto), Kwota(bruttoWal), static_cast<long long>(k.korygowany),
            pierwszy, 0, 0, 0, k.mp ? 1 : 0, 0, std::string(k.uwagi), "", Kwota(brutto)});

    // The warehouse correction of the receipt (or of the earlier correction).
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT",
             "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DOK_KOREKTY"});
    // The same rule as for the trade document: a receipt without an original is the original
    // itself.
    const long long pzPierwszy = std::stoll(Tekst("select isnull(ID_DOK_ORYGINALNEGO, ID_DOK_MAGAZYNOWEGO) from "
                                                  "DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                                                  std::to_string(pz)));
    dm.add({pzk, 1, 1, DocumentTypeId(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", "PZk"), rolnik, 2, id, pz, pzPierwszy,
            NextDocumentNumber(c_, "DOKUMENT_MAGAZYNOWY", "PZk", k.wystawiono), static_cast<long long>(k.wystawiono),
            static_cast<long long>(k.wystawiono), 1, 0, "Netto", Kwota(netto), Kwota(brutto), 1});

    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ",
              "POZ_KOREKTY", "TRYBREJESTRACJI", "OPIS", "NR_PACZKI", "OPAKOWANIA_PRZYJETO", "OPAKOWANIA_WYDANO"});
    const Decimal zBrutto = Decimal(1) + stawka / Decimal(100);
    long long lp = 1;
    // Writes one position row. The sign applies to the values only; quantity and prices go in as
    // they are, so a reversal is recognised by its negative values and by tryb 1.
    auto dodaj = [&](const Stan& s, const char* rodzaj, int znak, db::Param oryginalna, long long korygowana, int tryb) {
      const Decimal z(znak);
      pos.add({pozycja_++, pzk, id, s.artykul, lp++, rodzaj, "T", s.jednostka, "1.000000", s.ilosc.toString(6), s.kodVat,
               Kwota(s.cena), Kwota((s.cena * zBrutto).rounded(2)), Kwota(s.cenaWal), Kwota((s.cenaWal * zBrutto).rounded(2)),
               s.rabat.toString(2), s.rabat2.toString(2), Kwota(z * s.netto), Kwota(z * s.brutto), Kwota(z * s.nettoWal),
               Kwota(z * s.bruttoWal), static_cast<long long>(k.wystawiono), oryginalna, korygowana, 1, tryb, s.opis,
               s.paczka, "0", "0"});
    };
    // Every position gets a pair, changed or not: first the reversal of the old state, then the
    // new state. The first position takes lp 1 and 2, the second 3 and 4. Both rows point to the
    // position they correct, and only the second carries the original id.
    for (std::size_t i = 0; i < przed.size(); ++i) {
      dodaj(przed[i], "R", -1, nullptr, przed[i].id, 1);
      dodaj(po[i], "P", 1, po[i].oryginalna, przed[i].id, 0);
    }

    // The deductions change with the funds' goods when the invoice deducted for them.
    if (Tekst("select count(*) from INTER_DOKH_FUNDUSZ_RR where ID_DOKUMENTU_HANDLOWEGO = " + std::to_string(pierwszy)) ==
        "0")
      return;
    // Both states hold the same articles, so they give the same funds.
    const auto a = Potracenia(przed), b = Potracenia(po);
    Rows f(c_, "INTER_DOKH_FUNDUSZ_RR", {"ID_DOKUMENTU_HANDLOWEGO", "ID_FPROM", "WARTOSC_ODNIESIENIA", "WARTOSC_POTRACENIA"});
    for (const auto& [fundusz, wartosci] : b) {
      const auto stare = a.count(fundusz) ? a.at(fundusz) : std::pair<Decimal, Decimal>{};
      const Decimal roznica = wartosci.second - stare.second;
      // A fund whose deduction does not change gets no row. The first correction changes only
      // article 4500002, so it writes a row for fund 2 and none for fund 1.
      if (roznica != Decimal(0)) f.add({id, fundusz, Kwota(wartosci.first - stare.first), Kwota(roznica)});
    }
  }

  // "Standardowy" of report 46: the keys of the correction's editor.
  void Wariant() {
    Rows war(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    // The name has to match the variant given for kRRKorektaIlosci in DemoRRCorrections.
    war.add({static_cast<long long>(kRRKorektaWariantStandardowy), 46, "Standardowy", 1});
    Rows klucze(c_, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    // The values are stored as text, switches included. Only DrukujIKat, DrukujPracownika and
    // DrukujUwagi are on.
    for (auto [klucz, wartosc] : std::vector<std::pair<const char*, const char*>>{
             {"DrukujDM", "0"}, {"DrukujNaleznosci", "0"}, {"DrukujIKat", "1"}, {"DrukujOpakowania", "0"},
             {"DrukujPKW_SWW", "0"}, {"DrukujPracownika", "1"}, {"NapisKopiaOrg", "0"}, {"DrukujSpecZamKli", "0"},
             {"DrukujTylkoPozKor", "0"}, {"ZmianaSprzedawcyOdb", "0"}, {"DrukujIdKlienta", "0"}, {"DrukujKodyEgz", "0"},
             {"KolumnaBold", "0"}, {"PolaDodatkowe", "0000000000"}, {"PrzedPoPozycjach", "0"}, {"DrukujUwagi", "1"},
             {"NrSeriiDataWaznosci", "0"}, {"DrukujOpisPozycji", "0"}, {"PozPrzedKorekta", "0"}, {"PozPoKorekcie", "0"},
             {"DrukujSpecIlosci", "0"}, {"MarginesGorny", ""}})
      klucze.add({static_cast<long long>(kRRKorektaWariantStandardowy), klucz, wartosc});
  }

  db::Connection& c_;
  // The next position id. It runs on through all corrections of one run, so their rows never share
  // an id.
  long long pozycja_ = 4600001;
};

}  // namespace
}  // namespace kv::productdb

// Needs the RR invoices to be in the database already. Without them each Zapisz stops at its
// header query and only the variant is written.
KV_DEMO_STEP("zakup: korekty faktur VAT RR", [](kv::productdb::DemoContext& d) { kv::productdb::RRKorektyDemo(d).run(); });
