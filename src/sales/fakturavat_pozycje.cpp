// The positions of the VAT invoice: the additional fields before them, the issue documents or
// receipts, the advance heading, the column header, one band per position with the lines under it,
// the "RAZEM" line and the check that every position was printed.
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "sales/fakturavat.h"
#include "frame/printout_helpers.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;
using faktura::NazwyKontrahenta;
using faktura::kNazwaKontrahenta;
using faktura::kIndeksKontrahenta;

// The positions query, as it is sent.
std::string FakturaVAT::ZapytaniePozycji() const {
  // With NazwyKontrahenta the article's name and catalogue index come from the customer's
  // price-list expressions, and the FROM clause below gains the join they need.
  const bool ck = NazwyKontrahenta();
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  const bool walutowy = walutowy_ == 1;
  // With a single VAT moment, or delivery dates switched off, the date and the kind become
  // constants, so under grouping they cannot split otherwise equal rows.
  const bool jedenMoment = iloscMomentow_ <= 1 || opcje_.NieDrukujDatyDostawy == 1;
  // Amounts are summed only under grouping. Prices, discount and VAT code stay plain and therefore
  // have to appear in the GROUP BY list.
  auto suma = [&](const std::string& kolumna) { return grupowanie ? "sum(" + kolumna + ")" : kolumna; };
  const std::string nazwa = ck ? kNazwaKontrahenta : "a.NAZWA";
  std::string indeks = "''";
  switch (opcje_.DrukujIKat) {
    case 1: indeks = ck ? kIndeksKontrahenta : "a.INDEKS_KATALOGOWY"; break;
    case 2: indeks = "a.INDEKS_HANDLOWY"; break;
    case 3: indeks = "dbo.VN_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA)"; break;
    default: break;
  }
  // Values other than 0 and 1 select kod_cn, so the query has a symbol expression for every
  // setting.
  const std::string symbol = opcje_.DrukujPKW_SWW == 0 ? "a.PKWIU" : opcje_.DrukujPKW_SWW == 1 ? "a.SWWKU" : "a.kod_cn";
  const std::string cenaNetto = walutowy ? "pf.cena_netto_wal" : "pf.cena_netto";
  const std::string cenaBrutto = walutowy ? "pf.cena_brutto_wal" : "pf.cena_brutto";
  // The order here is a contract with Pozycje, which reads the row by column numbers counted from
  // 1 (quantity 3, position id 13, VAT rate factor 26). A switched-off column is replaced by a
  // constant instead of being dropped, because dropping it would shift all the columns after it.
  const std::vector<std::string> kolumny = {
      nazwa,
      opcje_.DrukujOpisPozycji == 1 ? " p.opis" : "''",
      grupowanie ? "sum(pf.ilosc)" : (ck ? "pf.ILOSC" : "pf.ilosc"),
      "p.JEDNOSTKA",
      cenaNetto,
      cenaBrutto,
      "pf.RABAT",
      "p.KOD_VAT",
      indeks,
      opcje_.NieDrukujNazwyCD == 1 ? "''" : "a.NAZWA2",
      symbol,
      "0",
      grupowanie ? "0" : "p.ID_POZ_DOK_MAG",
      opcje_.NrSeriiDataWaznosci == 1 ? "p.data_waznosci" : "0",
      opcje_.NrSeriiDataWaznosci == 1 ? "p.nr_serii" : "''",
      suma(walutowy ? "pf.wartosc_netto_wal" : "pf.wartosc_netto"),
      suma(walutowy ? "pf.wartosc_brutto_wal" : "pf.wartosc_brutto"),
      suma("pf.wartosc_netto"),
      suma("pf.wartosc_brutto"),
      "a.nazwa_certyfikatu",
      "a.jed_wagi",
      "a.waga",
      "pf.przelicznik",
      jedenMoment ? "0" : "pf.data_vat",
      jedenMoment ? "''" : "pf.rodzaj_artykulu",
      "pf.przelicznik_wal_vat",
  };
  std::string sql = "select ";
  for (std::size_t i = 0; i < kolumny.size(); ++i) sql += (i ? "," : "") + kolumny[i];
  // Both variants leave out positions of kind 'O'; the count check at the end of Pozycje uses the
  // same condition and has to change together with it.
  if (ck)
    sql += " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , pozycja_faktury_v pf, ARTYKUL a " +
           faktura::ZlaczenieCennikow(KON.ID_GRUPY, DOKHRAP.ID_KONTRAHENTA, false) +
           "  where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
           "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
           Id(id_dok_handl);
  else
    sql += " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and  "
           "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" +
           Id(id_dok_handl);
  const std::string sort = opcje_.Sortowanie.clip();
  if (grupowanie) {
    // SQL Server demands that every selected column outside sum() is grouped. The conditions below
    // follow those of the select list: a column selected as a constant is left out here, since a
    // constant is not accepted in GROUP BY.
    std::vector<std::string> grupa = {nazwa, symbol, "p.JEDNOSTKA", cenaNetto, cenaBrutto, "pf.RABAT", "p.KOD_VAT"};
    if (opcje_.DrukujIKat != 0) grupa.push_back(indeks);
    if (opcje_.NieDrukujNazwyCD != 1) grupa.push_back("a.NAZWA2");
    if (opcje_.DrukujOpisPozycji == 1) grupa.push_back("p.opis");
    if (opcje_.NrSeriiDataWaznosci == 1) {
      grupa.push_back("p.data_waznosci");
      grupa.push_back("p.nr_serii");
    }
    grupa.push_back("a.nazwa_certyfikatu");
    // A grouped query can sort only by what it groups or sums, so sorting by location adds it
    // here. Equal positions of articles with different locations then stay separate rows.
    if (sort == "wg lokalizacji") grupa.push_back("a.lokalizacja");
    for (const char* k : {"a.jed_wagi", "a.waga", "pf.przelicznik"}) grupa.push_back(k);
    if (!jedenMoment) {
      grupa.push_back("pf.data_vat");
      grupa.push_back("pf.rodzaj_artykulu");
    }
    // Grouping by the factor gives each merged row a single value, which JednaPozycja needs to
    // convert the row's VAT.
    grupa.push_back("pf.przelicznik_wal_vat");
    sql += " group by ";
    for (std::size_t i = 0; i < grupa.size(); ++i) sql += (i ? "," : "") + grupa[i];
  }
  // The order of the positions; "with id" keeps positions of equal keys in the order of adding.
  sql += faktura::KolejnoscPozycji(sort, ck, grupowanie, opcje_.NieDrukujNazwyCD != 1);
  return sql;
}

// Prints everything from the additional fields down to the "RAZEM" line. The totals, the row count
// and the set of VAT codes are filled by JednaPozycja during the loop, so the check and the
// summary must come after it.
void FakturaVAT::Pozycje() {
  // The initialisation stands outside the condition, so polaDodatkowe_, a member kept for the
  // whole run, goes through it even when the fields are not printed before the positions.
  sulrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_dok_handl, polaDodatkowe_);
  if (opcje_.PrzedPoPozycjach == 0 &&
      sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_, Raport.band("POLADODATKOWE"),
                                   opcje_.PolaDodatkowe.str()) == 0)
    DrukujPasmo("POLADODATKOWE", 1, 1, 0, 0);

  DanePracownika(opcje_.DrukujPracownika);

  // The issue documents (or, for a non-turnover invoice, the receipts) the invoice was issued for.
  const std::uint8_t tryb = DOKHRAP.TRYBREJESTRACJI;
  // Mode 0 lists the warehouse documents of this invoice. Mode 2 lists the trade documents of the
  // same firm whose numer_paragonu equals this invoice's number; that number goes into the query
  // as text, hence the doubled apostrophes.
  if (opcje_.DrukujDM == 1 && (tryb == 0 || tryb == 2)) {
    DrukujPasmo("NAGLOWEKDOKMAG", 1, 1, 0, 0);
    WYDANOG.clear();
    if (tryb == 0)
      sulrun::EXECSQL("select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d with (nolock) where "
                      "d.ID_DOKUMENTU_HANDLOWEGO=" +
                      Id(id_dok_handl));
    else
      sulrun::EXECSQL("select d.NUMER, d.DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY d with (nolock) where d.numer_paragonu='" +
                      PodwojApostrofy(DOKHRAP.NUMER.clip()) + "' and d.ID_FIRMY=" + Id(DOKHRAP.ID_FIRMY));
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0) {
      // The date arrives as a day number in text form. An entry reads "number z dnia date,
      // warehouse;" in mode 0 and "number z dnia date;" in mode 2, where the query has no third
      // column.
      WYDANOG += Kolumna(vax, 1) + " z dnia " + faktura::Data(static_cast<std::int32_t>(faktura::Liczba(Kolumna(vax, 2)).toInt()));
      WYDANOG += tryb == 0 ? ", " + Kolumna(vax, 3) + ";" : std::string(";");
    }
    // The positions query further down reads its rows through the same VAX, so this result is
    // released first.
    vax.Release();
    auto lista = Raport.control("WYDANOG");
    const int szerokosc = lista.width();
    // In text mode the list gets 80% of its width for this one band, 1000 becoming 800;
    // multiplying before dividing keeps the integer result exact. The full width is put back right
    // after printing.
    if (TrybTekstowyRaportu()) lista.setWidth(szerokosc * 8 / 10);
    DrukujPasmo("DOKMAG", 0, 1, 0, 0);
    lista.setWidth(szerokosc);
  }
  // An advance invoice reuses the two bands of the issue documents: an empty DOKMAG first, then
  // the heading band with its caption replaced. Modes 0 and 2 never get here, so the changed
  // caption cannot appear above their list.
  if (tryb == 3) {
    WYDANOG.clear();
    DrukujPasmo("DOKMAG", 0, 1, 0, 0);
    Ukryj({"LINEDOKMAG"});
    std::string naglowek = std::string("Specyfikacja faktury do ") + (opcje_.ZaliczkaZadatek == 1 ? "zadatku" : "zaliczki") +
                           " wg zamówienia nabywcy";
    if (!opisKursuZaliczki_.empty()) naglowek += " (" + opisKursuZaliczki_.clip() + ")";
    Napis("STRINGDOKMAG", naglowek);
    DrukujPasmo("NAGLOWEKDOKMAG", 1, 1, 0, 0);
  }

  // The column header.
  NaglowkiKolumn(opcje_.DrukujPKW_SWW, opcje_.DrukujIKat);
  DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  // JednaPozycja prints LP and raises it afterwards, so numbering starts at 1 while the count of
  // printed rows starts at 0.
  LP = 1;
  SUMA_NETTO = Decimal(0);
  SUMA_BRUTTO = Decimal(0);
  wydrukowanychPozycji_ = 0;

  sulrun::EXECSQL(ZapytaniePozycji());
  SprawdzBlad();
  // VAX stays open for the whole loop, with JednaPozycja sending its own queries in between. A
  // further row query made from there must not go through VAX, or the remaining positions would be
  // lost; the serial numbers use VAX2.
  auto& vax = ResultFileOf(ResultFileId::VAX);
  wierszeTabeli_ = true;
  while (vax.Next() == 0) {
    poz_.nazwa = Kolumna(vax, 1);
    // The cut to 500 characters matches the one JednaPozycja applies when it reads the description
    // again from the table.
    poz_.opis = utf8::Left(Kolumna(vax, 2), 500);
    poz_.ilosc = faktura::Liczba(Kolumna(vax, 3));
    poz_.jednostka = Kolumna(vax, 4);
    poz_.cenaNettoBr = faktura::Liczba(Kolumna(vax, 5));
    poz_.cenaBruttoBr = faktura::Liczba(Kolumna(vax, 6));
    poz_.rabat = faktura::Liczba(Kolumna(vax, 7));
    poz_.kodVat = Kolumna(vax, 8);
    poz_.indeks = Kolumna(vax, 9);
    poz_.nazwa2 = Kolumna(vax, 10);
    poz_.symbol = Kolumna(vax, 11);
    // Zero under grouping, since a merged row stands for several positions and has no id of its
    // own.
    poz_.idPozycji = faktura::Liczba(Kolumna(vax, 13)).toDouble();
    poz_.dataWaznosci = Kolumna(vax, 14);
    poz_.nrSerii = Kolumna(vax, 15);
    poz_.wartoscNetto = faktura::Liczba(Kolumna(vax, 16));
    poz_.wartoscBrutto = faktura::Liczba(Kolumna(vax, 17));
    poz_.certyfikat = Kolumna(vax, 20);
    poz_.jednostkaWagi = Kolumna(vax, 21);
    poz_.wagaJednostki = faktura::Liczba(Kolumna(vax, 22));
    poz_.przelicznik = faktura::Liczba(Kolumna(vax, 23));
    poz_.dataVat = Kolumna(vax, 24);
    poz_.rodzaj = Kolumna(vax, 25);
    poz_.przelicznikVat = faktura::Liczba(Kolumna(vax, 26));
    JednaPozycja();
    ++wydrukowanychPozycji_;
  }
  wierszeTabeli_ = false;
  vax.Release();

  // Every position of the document must be on the printout.
  if (DOKHRAP.GRUPOWANIE != 1) {
    // The joins of the positions query drop a position that has no matching row in
    // pozycja_faktury_v or ARTYKUL; counting the table alone reveals it. Grouped printouts skip
    // the check because three equal positions rightly print as one row. A mismatch only warns, and
    // printing goes on.
    const auto pozycji = faktura::Liczba(sulrun::FUNCSQL(
        "select count(*) from pozycja_dokumentu_magazynowego with (nolock) where id_dok_handlowego=" + Id(id_dok_handl) +
        " and RODZAJ_ARTYKULU<>'O'"));
    SprawdzBlad();
    if (pozycji != Decimal(wydrukowanychPozycji_))
      Ostrzezenie("Wydrukowano inną ilość pozycji niż posiada dokument handlowy.|Proszę ponowić wydruk lub skontaktować się "
                  "z administratorem.");
  }

  // The "RAZEM" line: the net sum for net prices, the gross sum for gross prices and for a bill.
  const bool netto = DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto";
  // The bill is tested first, so it shows the gross sum even when the document is calculated by
  // net prices.
  if (trybRachunku_) {
    Ukryj({"SUMA_NETTO"});
    Pokaz({"SUMA_BRUTTO"});
  } else if (netto) {
    Pokaz({"SUMA_NETTO"});
    Ukryj({"SUMA_BRUTTO"});
  } else {
    Pokaz({"SUMA_BRUTTO"});
    Ukryj({"SUMA_NETTO"});
    // The frame of the sum moves under the gross column, between LINEK3:11 on the left and LINEK3
    // on the right. With these at 900 and 1200, the bottom line starts at 900 and is 300 wide.
    const int prawa = Raport.control("LINEK3").x();
    const int lewa = Raport.control("LINEK3:11").x();
    Raport.control("LINE26").setX(prawa);
    Raport.control("LINE26:2").setX(lewa);
    auto dol = Raport.control("LINE29");
    dol.setX(lewa);
    dol.setWidth(prawa - lewa);
  }
  // The "RAZEM" line, the VAT table's lines (one per rate of the positions) and its total on one page.
  if (!trybRachunku_)
    RazemNaStronie({{"PODSUMOWANIE", 1}, {"SEKCJAVAT", static_cast<int>(kodyVat_.size())}, {"PODSUMOWANIEVAT", 1}});
  DrukujPasmo("PODSUMOWANIE", 0, 0, 1, 0);
}

// Prints the position held in poz_ in four steps: compute the column values, gather the lines that
// go under it, reserve room for all of them, then print and add to the totals. It relies on
// Pozycje having filled every field of poz_ from the current row.
void FakturaVAT::JednaPozycja() {
  const bool tekstowy = TrybTekstowyRaportu();
  // The separator goes before a position, not after it, so none is printed above the first or
  // below the last.
  if (tekstowy && opcje_.PozycjeRozdzielajLinia == 1 && LP > 1) tarvix::LINIARAPORTUTXT();
  notaCeny_ = false;
  SYMBOLPKWIU = poz_.symbol == "00.00.00-00.00" ? std::string() : poz_.symbol;

  // The quantity as text; a long one in a smaller font, a little lower.
  IloscPozycji(poz_.ilosc, /*rozmiarSredni*/ true);

  if (opcje_.DrukujWage != 0)
    DodajWage(LP, poz_.indeks, poz_.nazwa, poz_.jednostkaWagi, poz_.ilosc, poz_.wagaJednostki, poz_.przelicznik);

  JEDN = poz_.jednostka;
  NARZUT = poz_.rabat;
  VATSTAWKA = poz_.kodVat;
  // A set, so codes 23, 8 and 23 count as two; its size tells Pozycje how many VAT table lines to
  // reserve room for.
  kodyVat_.insert(poz_.kodVat);
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  Decimal brutto = poz_.wartoscBrutto;
  // The side the document is calculated by is kept and, for a merged row, the other is computed
  // from the sum. Three rows of 0.10 net at 23% hold 0.12 gross each, 0.36 together, while 0.30
  // net gives 0.37.
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto") {
    CENANETTOBR = poz_.cenaNettoBr;
    NETTO = poz_.wartoscNetto;
    if (grupowanie) brutto = sulrun::OBLICZBRUTTO(NETTO.value(), poz_.kodVat).rounded(2);
  } else {
    CENANETTOBR = poz_.cenaBruttoBr;
    NETTO = poz_.wartoscNetto;
    if (grupowanie) NETTO = sulrun::OBLICZNETTO(brutto, poz_.kodVat).rounded(2);
  }
  // Taken from the row and not from CENANETTOBR, which holds the net price when the document is
  // calculated by net prices. The price note and the bill both need the gross one.
  const Decimal brutoPrzedRabatem = poz_.cenaBruttoBr;
  // The discount is a signed percentage: -10 gives a factor of 0.9, so 50.00 becomes 45.00, and a
  // positive value raises the price.
  const Decimal mnoznik = Decimal(1) + NARZUT.value() / Decimal(100);
  CENANETTO = (mnoznik * CENANETTOBR.value()).rounded(2);
  const Decimal bruttoPoRabacie = (mnoznik * brutoPrzedRabatem).rounded(2);

  // VAT is the difference of the two amounts, so the row always adds up. It has to be taken before
  // the bill puts the gross value into NETTO, which would make it zero.
  Decimal vat = brutto - NETTO.value();
  // Only the VAT is converted; net and gross stay in the document's currency. A VAT of 23.00 with
  // a factor of 4.25 prints as 97.75.
  if (vatWPln_ && walutowy_ == 1) vat = (vat * poz_.przelicznikVat).rounded(2);
  VATKWOTA = poz_.kodVat == "--" ? std::string("----") : faktura::Kwota(vat);
  BRUTTO = faktura::Kwota(brutto);

  std::string indeks = poz_.indeks;
  const std::vector<std::string> linieNazwy =
      NazwaPozycji(poz_.nazwa, indeks, poz_.nazwa2, poz_.idPozycji, opcje_.SklejajNazInd, opcje_.NieDrukujNazwyCD);

  // The price note: the gross price under net prices, the net price under gross ones.
  auto cenaNB = Raport.control("CENANB");
  // Documents with ID_FZAL_ORG show net prices in the columns, set further down, so their note
  // carries the gross price even when they are calculated by gross prices.
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto" || DOKHRAP.ID_FZAL_ORG > 0) {
    CENANB = bruttoPoRabacie;
    OPISCENANB = "brutto";
  } else {
    CENANB = sulrun::OBLICZNETTO(bruttoPoRabacie, poz_.kodVat).rounded(2);
    OPISCENANB = "netto";
  }
  // Shown again for each position, because LiniaPodPozycja hides the control after the first line
  // under the previous one.
  if (opcje_.DrukujInfCeneNB == 1) cenaNB.unhide();
  else OPISCENANB.clear();

  // The bill prints gross figures in the net columns. The real values are kept here and put back
  // after the band prints, since SUMA_NETTO is added up from NETTO at the end.
  const Decimal zapisaneCenaBr = CENANETTOBR.value(), zapisanaCena = CENANETTO.value(), zapisaneNetto = NETTO.value();
  if (trybRachunku_) {
    CENANETTOBR = brutoPrzedRabatem;
    CENANETTO = bruttoPoRabacie;
    NETTO = brutto;
  }
  // Comes after the bill's changes and so overrides its two prices. The discounted net price is
  // derived from the rounded discounted gross price.
  if (DOKHRAP.ID_FZAL_ORG > 0) {
    CENANETTOBR = poz_.cenaNettoBr;
    CENANETTO = sulrun::OBLICZNETTO(bruttoPoRabacie, poz_.kodVat).rounded(2);
  }

  auto lp = Raport.control("LP");
  auto towar = Raport.control("TOWAR");
  auto opis = Raport.control("LINIAOPISU");
  auto pogrubienie = [](report::ControlRef c, int waga) {
    auto f = c.font();
    f.weight = waga;
    c.setFont(f);
  };
  if (opcje_.KolumnaBold == 1) pogrubienie(lp, report::kFontBold);
  if (opcje_.KolumnaBold == 2) {
    pogrubienie(towar, report::kFontBold);
    pogrubienie(opis, report::kFontBold);
  }
  // Four digits need the smaller font. It is not reset, which holds because LP only grows during
  // the loop.
  if (LP > 999) {
    auto f = lp.font();
    f.size = 6;
    lp.setFont(f);
  }
  // The lines under the position, gathered before anything of it prints, so that the position and
  // its lines stand on one page: the name's continuation and the second name, the index, the
  // description, the delivery date, the line carrying the price note, the waste-management cost, the
  // certificate, the serial numbers.
  struct Linia {
    std::string tekst;
    int waga = report::kFontNormal;
    bool kgo = false;  // the waste-management cost with its price
    Decimal cena;
  };
  // Each entry prints as exactly one SEKCJAIKAT band. The height reserved below is computed from
  // the number of entries, so longer texts are cut into pieces here and not at printing.
  std::vector<Linia> linie;
  auto kawalki = [&](const std::string& tekst, int waga) {
    for (auto& t : LinieNazwy(tekst)) linie.push_back({std::move(t), waga});
  };
  // Carries over the bold set above for KolumnaBold 2, so the continuation of the name looks like
  // its beginning. The loop starts at 1 because the first piece belongs to the position's own
  // band.
  int waga = opis.font().weight;
  for (std::size_t i = 1; i < linieNazwy.size(); ++i) linie.push_back({linieNazwy[i], waga});
  if (!utf8::Clip(poz_.nazwa2).empty() && opcje_.NieDrukujNazwyCD != 1 && opcje_.SklejajNazInd != 1)
    kawalki(poz_.nazwa2, waga);
  if (opcje_.KolumnaBold != 0) {
    waga = report::kFontNormal;
    // Setting 3 makes the index bold for index kinds 1 and 2, setting 4 for kind 3; with the other
    // settings the index is in normal weight.
    if ((opcje_.KolumnaBold == 3 && (opcje_.DrukujIKat == 1 || opcje_.DrukujIKat == 2)) ||
        (opcje_.KolumnaBold == 4 && opcje_.DrukujIKat == 3))
      waga = report::kFontBold;
  }
  if (opcje_.DrukujIKat != 0 && !utf8::Clip(indeks).empty()) linie.push_back({"  " + indeks, waga});
  std::string opisPozycji = poz_.opis;
  if (!utf8::Clip(opisPozycji).empty() && !grupowanie) {
    // The description is read again by the position's id, which a merged row lacks. If the record
    // cannot be fetched, the text from the query stays.
    POZDM.ID_POZ_DOK_MAG = poz_.idPozycji;
    if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) == 0)
      opisPozycji = utf8::Left(POZDM.OPIS.str(), 500);
  }
  if (opcje_.DrukujOpisPozycji == 1 && !utf8::Clip(opisPozycji).empty()) kawalki(opisPozycji, report::kFontNormal);
  const std::int32_t dataVat = static_cast<std::int32_t>(faktura::Liczba(poz_.dataVat).toInt());
  if (iloscMomentow_ > 1 && dataVat > 0 && opcje_.NieDrukujDatyDostawy == 0)
    linie.push_back({(poz_.rodzaj == "U" ? "Data wykon. usługi:" : "Data dostawy:") + faktura::Data(dataVat)});
  // Must stay ahead of the waste-management line, which uses the CENANB control for its own price
  // and hides it afterwards. If that line came first, the price note would not be printed.
  if (opcje_.DrukujInfCeneNB == 1 && linie.empty()) linie.push_back({});  // the line that carries the price note

  // The waste-management cost of the position.
  if (opcje_.DrukujKGO != 0) {
    const std::string koszt = sulrun::FUNCSQL("select dbo.VN_Func_PodajCeneKGO(" + Id(poz_.idPozycji) + ",'" +
                                              PodwojApostrofy(cenyKGO_.clip()) + "'," + (walutowy_ == 1 ? "1" : "0") + ")");
    SprawdzBlad();
    const Decimal cena = faktura::Liczba(koszt);
    if (cena > Decimal(0)) {
      // Rounded per position: 0.35 for each of 12 pieces adds 4.20. The total grows for every
      // non-zero setting, while the line itself appears only for 1 and 2.
      kosztKGO_ += (cena * poz_.ilosc).rounded(2);
      if (opcje_.DrukujKGO == 1 || opcje_.DrukujKGO == 2)
        linie.push_back({"W tym: koszt gosp. odpadami", report::kFontNormal, true, cena});
    }
  }
  // The certificate's name, in pieces of the name's width like every line under the position.
  if (opcje_.Certyfikat == 1 && !utf8::Clip(poz_.certyfikat).empty())
    kawalki("C:" + poz_.certyfikat, report::kFontNormal);
  if (opcje_.NrSeriiDataWaznosci == 1)
    for (const auto& t : NrSeriiDateWaznosci(poz_.idPozycji, poz_.dataWaznosci, poz_.nrSerii, poz_.ilosc))
      kawalki(t, report::kFontNormal);

  // The room needed is the position's band plus one line band per entry: with heights of 400 and
  // 150, three lines need 850. Entries added to the list after this call would not be counted.
  TabelaNaStronie(Raport.layOut(Raport.band("POZYCJE")).height +
                  static_cast<int>(linie.size()) * Raport.layOut(Raport.band("SEKCJAIKAT")).height);
  DrukujPasmo("POZYCJE", 0, 0, 1, 0);
  if (trybRachunku_) {
    CENANETTOBR = zapisaneCenaBr;
    CENANETTO = zapisanaCena;
    NETTO = zapisaneNetto;
  }
  for (const auto& l : linie) {
    LINIAOPISU = l.tekst;
    pogrubienie(opis, l.waga);
    if (l.kgo) {
      // The line shows only its text and the unit cost, so the delivery fields and the note's
      // caption are cleared before it prints.
      DOSTAWA_DATA.clear();
      DOSTAWA_ILOSC.clear();
      OPISCENANB.clear();
      CENANB = l.cena;
      cenaNB.unhide();
      DrukujPasmo("SEKCJAIKAT", 0, 0, 1, 0);
      cenaNB.hide();
    } else {
      LiniaPodPozycja();
    }
  }
  // The next position reads its starting weight from this control, so bold left over from an index
  // line would spread to its name.
  pogrubienie(opis, report::kFontNormal);

  // Relies on the values restored above; without that a bill would add its gross amounts to the
  // net sum.
  SUMA_NETTO += NETTO.value();
  SUMA_BRUTTO += brutto;
  ++LP;
}

// One line under the position; the price note stands on the first of them only.
void FakturaVAT::LiniaPodPozycja() {
  // The band prints before the note is hidden, which is what leaves the note on the first line.
  // JednaPozycja clears notaCeny_ for every position.
  DrukujPasmo("SEKCJAIKAT", 0, 0, 1, 0);
  if (opcje_.DrukujInfCeneNB == 1 && !notaCeny_) {
    Raport.control("CENANB").hide();
    OPISCENANB.clear();
    notaCeny_ = true;
  }
}

// Gives one text per serial number of the position, such as "S:A1(5) D:" followed by the expiry
// date. The caller cuts the texts to the line's width.
std::vector<std::string> FakturaVAT::NrSeriiDateWaznosci(double idPozycji, const std::string& dataWaznosci,
                                                        const std::string& nrSerii, const Decimal& ilosc) {
  auto tekst = [](const std::string& serie, const Decimal& sztuk, std::int32_t data) {
    // The quantity is rounded to four places, gets a decimal comma and is cut to six characters,
    // so 1234.5678 prints as 1234,5. A date of 0 means none, and the "D:" part is left out.
    std::string liczba = faktura::TekstLiczby(sztuk.rounded(4));
    if (const auto kropka = liczba.find('.'); kropka != std::string::npos) liczba[kropka] = ',';
    std::string t = "S:" + std::string(utf8::Clip(serie)) + "(" + std::string(utf8::Left(liczba, 6)) + ")";
    if (data > 0) t += " D:" + faktura::Data(data);
    return t;
  };
  std::vector<std::string> teksty;
  // Sent through ESQL2 and read from VAX2, because Pozycje is still stepping through its rows in
  // VAX.
  sulrun::ESQL2("select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (" + Id(idPozycji) + ",0)");
  SprawdzBlad();
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0)
    teksty.push_back(tekst(Kolumna(vax2, 1), faktura::Liczba(Kolumna(vax2, 3)),
                           static_cast<std::int32_t>(faktura::Liczba(Kolumna(vax2, 2)).toInt())));
  vax2.Release();
  // Without rows from the function, the position's own serial number and date are used with its
  // whole quantity. If it has neither, the result is empty and no line is printed.
  if (teksty.empty()) {
    const auto data = static_cast<std::int32_t>(faktura::Liczba(dataWaznosci).toInt());
    if (data > 0 || !utf8::Clip(nrSerii).empty()) teksty.push_back(tekst(nrSerii, ilosc, data));
  }
  return teksty;
}

}  // namespace kv
