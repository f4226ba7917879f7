// The positions of the corrective invoice: the block before the correction (the positions of the
// document corrected, or those a collective correction corrects) with its total, the instance
// codes, the advance invoices between the blocks, the block after the correction (this document's
// rows of the state after; its reversal rows have negative quantities and are left out) with its
// total, and the refund of an advance invoice's correction.
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "sales/fakturakorygujacavat.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kol;
using faktura::Kolumna;

// Builds the statement for either block from the same 21 columns, so one reader in Pozycje serves
// both; it fetches by column number, and moving a column here means renumbering it there. Waluta
// must have run before, because sufiks_ and walutowy_ choose between base and currency prices and
// values.
std::string FakturaKorygujacaVAT::ZapytaniePozycji(bool poKorekcie) const {
  const bool ck = faktura::NazwyKontrahenta();
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  const bool walutowy = walutowy_ == 1;
  auto suma = [&](const std::string& kolumna) { return grupowanie ? "sum(" + kolumna + ")" : kolumna; };
  const std::string nazwa = ck ? faktura::kNazwaKontrahenta : "a.NAZWA";
  std::string indeks = ck ? faktura::kIndeksKontrahenta : "a.INDEKS_KATALOGOWY";
  if (opcje_.DrukujIKat == 2) indeks = "a.INDEKS_HANDLOWY";
  if (opcje_.DrukujIKat == 3) indeks = "dbo.VN_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA)";
  const std::string symbol = opcje_.DrukujPKW_SWW == 0 ? "a.PKWIU" : opcje_.DrukujPKW_SWW == 1 ? "a.SWWKU" : "a.kod_cn";
  const std::string opis = opcje_.DrukujOpisPozycji == 1 ? " p.opis" : "''";
  // The sign tells the two kinds of rows apart: 'R' rows come out positive and the others
  // negative, which JednaPozycja relies on to drop the latter after the correction. That block
  // also converts the quantity by the row's own factor: an ILOSC of 24 with PRZELICZNIK 12 prints
  // as 2.
  const std::string ilosc =
      poKorekcie ? "case when p.RODZAJ_POZYCJI='R' then p.ILOSC/p.PRZELICZNIK else -p.ILOSC/p.PRZELICZNIK end"
                 : "case when p.RODZAJ_POZYCJI='R' then pf.ILOSC else -pf.ILOSC end";
  const std::string cenaNetto = "pf.CENA_NETTO" + sufiks_, cenaBrutto = "pf.CENA_BRUTTO" + sufiks_;
  // Columns 18 and 19 repeat net and gross in the base currency whatever 16 and 17 hold. Column 12
  // is a constant the reader skips; it keeps the later numbers in place. With grouping, column 13
  // is 0, since a merged row stands for several positions and has no single id.
  const std::vector<std::string> kolumny = {
      nazwa,
      opis,
      suma(ilosc),
      "p.JEDNOSTKA",
      cenaNetto,
      cenaBrutto,
      "pf.RABAT",
      "p.KOD_VAT",
      indeks,
      "a.NAZWA2",
      symbol,
      "0",
      grupowanie ? "0" : "p.ID_POZ_DOK_MAG",
      "p.data_waznosci",
      "p.nr_serii",
      suma(walutowy ? "pf.wartosc_netto_wal" : "pf.wartosc_netto"),
      suma(walutowy ? "pf.wartosc_brutto_wal" : "pf.wartosc_brutto"),
      suma("pf.wartosc_netto"),
      suma("pf.wartosc_brutto"),
      "a.nazwa_certyfikatu",
      "pf.przelicznik_wal_vat",
  };
  std::string sql = "select ";
  for (std::size_t i = 0; i < kolumny.size(); ++i) sql += (i ? "," : "") + kolumny[i];
  const std::string hint = ck ? " with (nolock)" : "";
  sql += " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p" + hint + " inner join pozycja_faktury_v pf" + hint +
         " on (pf.id_poz_dok_mag=p.id_poz_dok_mag) inner join ARTYKUL a on (a.ID_ARTYKULU=p.ID_ARTYKULU)";
  if (ck)
    sql += " " + faktura::ZlaczenieCennikow(KON.ID_GRUPY, DOKHRAP.ID_KONTRAHENTA, false);
  // The positions this correction changed: its rows whose corrected position differs from them.
  const std::string zmienione = " from pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
                                "pk.id_dok_handlowego=" +
                                Id(id_korekty) +
                                " and  pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or "
                                "pp.rabat<>pk.rabat or pp.rabat2<>pk.rabat2 or pp.cena_netto" +
                                sufiks_ + "<>pk.cena_netto" + sufiks_ + " or pp.cena_brutto" + sufiks_ + "<>pk.cena_brutto" +
                                sufiks_ + "))";
  const bool zbiorcza = rodzaj_.zbiorcza;
  if (!poKorekcie) {
    sql += " where p.ID_POZ_ORYGINALNEJ is not null and " +
           (zbiorcza ? "p.ID_DOK_KORYGUJACEGO_ZBIORCZO =" + Id(id_korekty) : "p.ID_DOK_HANDLOWEGO =" + Id(idKorygowanego_)) +
           " and p.rodzaj_pozycji='R'";
    // Value 2 switches the block's rows off with a false condition instead of skipping the
    // statement, so the caller still gets a valid, empty result and its reading, totals and
    // headings follow the same path.
    if (opcje_.PozPrzedKorekta == 2) sql += " and 1=0";
    // The subquery text ends with two closing brackets: one for its own list of differences and
    // one for the "in (" opened here. This block matches the ids of the corrected rows, while the
    // block after the correction matches the ids of the correction's own rows.
    if (opcje_.PozPrzedKorekta == 1) sql += " and p.id_poz_dok_mag in (select pk.id_poz_korygowanej" + zmienione;
  } else {
    // Rows without a link to an original position are left out; isnull makes a null link and a 0
    // link count the same.
    sql += " where p.ID_DOK_HANDLOWEGO=" + Id(id_korekty) +
           " and p.TRYBREJESTRACJI=0 and isnull(p.ID_POZ_ORYGINALNEJ,0)<>0";
    if (opcje_.PozPoKorekcie == 2) sql += " and 1=0";
    if (opcje_.PozPoKorekcie == 1) sql += " and p.id_poz_dok_mag in (select pk.id_poz_dok_mag" + zmienione;
  }
  // Each selected column that is neither summed nor constant has to appear in this list, or the
  // database rejects the statement. A column added to the select above needs its entry here too.
  if (grupowanie) {
    std::vector<std::string> grupa = {nazwa};
    // The description joins the grouping just when it is a real column. Otherwise the select holds
    // the constant '', which SQL Server does not accept as a grouping expression.
    if (opcje_.DrukujOpisPozycji == 1) grupa.push_back("p.opis");
    for (const std::string& k : {std::string("p.JEDNOSTKA"), cenaNetto, cenaBrutto, std::string("pf.RABAT"),
                                 std::string("p.KOD_VAT"), indeks, std::string("a.NAZWA2"), symbol,
                                 std::string("p.data_waznosci"), std::string("p.nr_serii"),
                                 std::string("a.nazwa_certyfikatu"), std::string("pf.przelicznik_wal_vat")})
      grupa.push_back(k);
    sql += " group by ";
    for (std::size_t i = 0; i < grupa.size(); ++i) sql += (i ? "," : "") + grupa[i];
  } else if (!poKorekcie) {
    // The prefix is either empty or ends with its own comma, so it can stand directly before the
    // fixed keys: sorting by name gives "order by a.nazwa,p.ID_POZ_DOK_MAG". The ids after it keep
    // rows with equal names in a stable order.
    sql += " order by " + prefiksSortowania_ +
           (zbiorcza ? std::string("p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ") : std::string("p.ID_POZ_DOK_MAG"));
  } else {
    sql += " order by p.ID_DOK_HANDLOWEGO," + prefiksSortowania_ + "p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ";
  }
  return sql;
}

// Prints both blocks in sequence: heading, rows, totals, instance codes, with the advance list in
// between. The order matters because the blocks share poz_, LP, RAZEMTXT and the sum fields, so
// each block has to be finished and printed before the next one starts filling them.
void FakturaKorygujacaVAT::Pozycje() {
  const std::string slowo = opcje_.ZaliczkaZadatek == 1 ? "zadatku" : "zaliczki";
  nettoWierszy_ = Decimal(0);
  sumaNetto_ = sumaVat_ = sumaBrutto_ = sumaVatWaluty_ = Decimal(0);
  if (rodzaj_.korektaZaliczkowej) {
    // This reads the option before it is overwritten a few lines below. An advance invoice's
    // correction takes its totals from the rows, so both options are then set to 0 to fetch all of
    // them, and the wish to hide a block survives just in ukryjWiersze_.
    ukryjWiersze_ = opcje_.PozPrzedKorekta == 2;
    KOREKTA_STR = "Specyfikacja faktury do " + slowo + (ukryjWiersze_ ? "" : " przed korektą");
    DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
    opcje_.PozPrzedKorekta = 0;
    opcje_.PozPoKorekcie = 0;
    DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  } else if (opcje_.PozPrzedKorekta < 2) {
    KOREKTA_STR = opcje_.PozPrzedKorekta == 0 ? "Przed korektą" : "Przed korektą (tylko pozycje skorygowane)";
    DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
    DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  }

  // Before the correction.
  LP = 1;
  KOL.clear();
  Zapytanie(ZapytaniePozycji(false));
  std::vector<Pozycja> wiersze;
  // Copies the whole result into memory and releases VAX before anything prints. The same result
  // file serves the other statements of the run, so a query made while a position is printed must
  // not meet a half-read set. The vector is cleared first because the second block reuses it.
  auto czytaj = [&] {
    wiersze.clear();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0) {
      Pozycja p;
      p.nazwa = Kolumna(vax, 1);
      p.opis = utf8::Left(Kolumna(vax, 2), 500);
      p.ilosc = Kol(vax, 3);
      p.jednostka = Kolumna(vax, 4);
      p.cenaNetto = Kol(vax, 5);
      p.cenaBrutto = Kol(vax, 6);
      p.rabat = Kol(vax, 7);
      p.kodVat = Kolumna(vax, 8);
      p.indeks = Kolumna(vax, 9);
      p.nazwa2 = Kolumna(vax, 10);
      p.symbol = Kolumna(vax, 11);
      p.idPozycji = Kol(vax, 13).toDouble();
      p.dataWaznosci = Kolumna(vax, 14);
      p.nrSerii = Kolumna(vax, 15);
      p.netto = Kol(vax, 16);
      p.brutto = Kol(vax, 17);
      p.nettoPln = Kol(vax, 18);
      p.bruttoPln = Kol(vax, 19);
      p.certyfikat = Kolumna(vax, 20);
      p.przelicznikVat = Kol(vax, 21);
      wiersze.push_back(std::move(p));
    }
    vax.Release();
  };
  czytaj();
  wierszeTabeli_ = true;
  for (const auto& p : wiersze) {
    poz_ = p;
    JednaPozycja(false, true);
  }
  wierszeTabeli_ = false;
  // This must come before DrukujSumy, as it sets both the amounts and the caption in RAZEMTXT that
  // the next line passes on.
  SumyPrzed();
  if (opcje_.PozPrzedKorekta < 2 || rodzaj_.korektaZaliczkowej) DrukujSumy(RAZEMTXT.clip());
  if (opcje_.DrukujKodyEgz == 1 && opcje_.PozPrzedKorekta < 2) KodyBloku(false);

  // Between the blocks: the advance invoices of the chain.
  if (rodzaj_.schematZaliczek) {
    if (rodzaj_.korektaZaliczkowej || pierwszyZKorygowanym_) ZestawienieFakturZaliczkowych();
    // In the advance scheme JednaPozycja adds to these sums row by row, so they restart here.
    // Without this, a net of 100 before and 80 after would print as 180 after the correction.
    // Outside the scheme SumyPo overwrites net, gross and VAT itself.
    sumaNetto_ = sumaVat_ = sumaBrutto_ = sumaVatWaluty_ = Decimal(0);
  }
  KOL.clear();
  NaglowkiKolumn(opcje_.DrukujPKW_SWW, opcje_.DrukujIKat);
  if (!rodzaj_.korektaZaliczkowej) {
    KOREKTA_STR = opcje_.PozPoKorekcie == 1 ? "Po korekcie (tylko pozycje skorygowane)" : "Po korekcie";
    DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
    DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  } else if (!ukryjWiersze_) {
    KOREKTA_STR = "Specyfikacja faktury do " + slowo + " po korekcie";
    DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
    DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  }

  // After the correction.
  LP = 1;
  Zapytanie(ZapytaniePozycji(true));
  czytaj();
  wierszeTabeli_ = true;
  for (const auto& p : wiersze) {
    poz_ = p;
    // With ukryjWiersze_ the specification prints once, in the block before. The rows after the
    // correction still go through here unprinted, so that they reach the sums.
    JednaPozycja(true, !ukryjWiersze_);
  }
  wierszeTabeli_ = false;
  SumyPo();
  if (!ukryjWiersze_) DrukujSumy(RAZEMTXT.clip());
  if (opcje_.DrukujKodyEgz == 1) KodyBloku(true);
  if (rodzaj_.korektaZaliczkowej) ZwrotCzesciNaleznosci();
}

// Turns poz_, which the caller has to fill first, into the layout's fields, the running sums and,
// when drukuj is set, the printed row with its extra lines. A skipped reversal row returns before
// LP moves on, so the printed numbering has no gaps.
void FakturaKorygujacaVAT::JednaPozycja(bool poKorekcie, bool drukuj) {
  // The reversal rows of the state before come back with negative quantities: not printed, not
  // counted.
  if (poKorekcie && poz_.ilosc < Decimal(0)) return;
  const bool tekstowy = TrybTekstowyRaportu();
  if (drukuj && tekstowy && opcje_.PozycjeRozdzielajLinia == 1 && LP > 1) tarvix::LINIARAPORTUTXT();
  SYMBOLPKWIU = poz_.symbol == "00.00.00-00.00" ? std::string() : poz_.symbol;
  const std::string ilosc = faktura::TekstLiczbyZPrzecinkiem(poz_.ilosc.rounded(4));
  ILOSC = utf8::Left(ilosc, 12);
  {
    auto kontrolka = Raport.control("ILOSC");
    auto font = kontrolka.font();
    const std::size_t dlugosc = utf8::Length(ILOSC.clip());
    const int y = Raport.control("JEDN").y();
    // The font follows the text's length so the number fits its column: before the correction up
    // to 5 characters get size 8 and 6 or 7 get size 7, while longer ones get size 6 and sit 15
    // units lower. Size and position are set again for each row because the control keeps those of
    // the previous one.
    if (dlugosc <= 7 || tekstowy) {
      font.size = poKorekcie || tekstowy ? 7 : dlugosc <= 5 ? 8 : 7;
      kontrolka.setY(y);
    } else {
      font.size = 6;
      kontrolka.setY(y + 15);
    }
    kontrolka.setFont(font);
  }
  JEDN = poz_.jednostka;
  NARZUT = poz_.rabat;
  VATSTAWKA = poz_.kodVat;
  const bool netto = DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto";
  CENANETTOBR = netto ? poz_.cenaNetto : poz_.cenaBrutto;
  // The percentage is signed and is added to 1: a price of 100 with rabat -10 gives 90.00, and
  // with 10 gives 110.00. For a gross-priced document this is still a gross price at this point.
  CENANETTO = (CENANETTOBR.value() * (poz_.rabat / Decimal(100) + Decimal(1))).rounded(2);
  NETTO = poz_.netto;
  Decimal vat = poz_.brutto - poz_.netto;
  const Decimal vatWaluty = vat;
  // The VAT alone goes over to zł, while net and gross stay in the document's currency. With net
  // 100, gross 123 and a factor of 4.3215 the printed VAT is 99.39, and vatWaluty keeps the 23
  // that is needed to derive net from gross.
  if (vatWPln_) vat = (vat * poz_.przelicznikVat).rounded(2);
  // The advance scheme: the rows' totals, in both blocks (the totals after an advance invoice's
  // correction are those of its rows after it, not the ones before); a gross-priced document's
  // prices net.
  if (rodzaj_.schematZaliczek) {
    sumaVat_ += vat;
    sumaVatWaluty_ += vatWaluty;
    // Just the side the document is priced by is summed; SumyZeSchematuZaliczek derives the other
    // from it and the VAT. The net price is worked out from CENANETTO, so this has to follow the
    // discount above.
    if (!netto) {
      sumaBrutto_ += poz_.brutto;
      CENANETTO = sulrun::OBLICZNETTO(CENANETTO.value(), poz_.kodVat).rounded(2);
      CENANETTOBR = poz_.cenaNetto;
    } else {
      sumaNetto_ += poz_.netto;
    }
  }
  VATKWOTA = poz_.kodVat == "--" ? std::string("----") : faktura::Kwota(vat);
  BRUTTO = faktura::Kwota(poz_.brutto);

  // The name, glued to its index when asked, in lines of the name's width; the lines under it.
  std::string indeks = poz_.indeks;
  const std::vector<std::string> linieNazwy =
      NazwaPozycji(poz_.nazwa, indeks, poz_.nazwa2, poz_.idPozycji, opcje_.SklejajNazInd, opcje_.NieDrukujNazwyCD);

  auto lp = Raport.control("LP");
  auto towar = Raport.control("TOWAR");
  auto opis = Raport.control("LINIAOPISU");
  auto waga = [](report::ControlRef c, int w) {
    auto f = c.font();
    f.weight = w;
    c.setFont(f);
  };
  waga(lp, opcje_.KolumnaBold == 1 ? report::kFontBold : report::kFontNormal);
  waga(towar, opcje_.KolumnaBold == 2 ? report::kFontBold : report::kFontNormal);
  struct Linia {
    std::string tekst;
    int waga = report::kFontNormal;
  };
  std::vector<Linia> linie;
  const int wagaNazwy = opcje_.KolumnaBold == 2 ? report::kFontBold : report::kFontNormal;
  // Starts at 1: the first line of the name is not among the lines printed under the position. The
  // continuation lines take the name's weight.
  for (std::size_t i = 1; i < linieNazwy.size(); ++i) linie.push_back({linieNazwy[i], wagaNazwy});
  if (opcje_.NieDrukujNazwyCD != 1 && opcje_.SklejajNazInd != 1 && !utf8::Clip(poz_.nazwa2).empty())
    for (auto& t : LinieNazwy(poz_.nazwa2)) linie.push_back({std::move(t), wagaNazwy});
  if (opcje_.DrukujIKat != 0 && !utf8::Clip(indeks).empty()) {
    // Bold column 3 covers index sources 1 and 2, and bold column 4 covers source 3, the bar code.
    const bool gruba = (opcje_.KolumnaBold == 3 && (opcje_.DrukujIKat == 1 || opcje_.DrukujIKat == 2)) ||
                       (opcje_.KolumnaBold == 4 && opcje_.DrukujIKat == 3);
    linie.push_back({"  " + indeks, gruba ? report::kFontBold : report::kFontNormal});
  }
  if (opcje_.DrukujOpisPozycji == 1 && !utf8::Clip(poz_.opis).empty()) {
    std::string pelny = poz_.opis;
    // An ungrouped row has a position id, so its description is read again from the record itself.
    // If that fetch fails, the text from the query stays. A grouped row has id 0 and keeps the
    // query's text.
    if (DOKHRAP.GRUPOWANIE != 1) {
      POZDM.ID_POZ_DOK_MAG = poz_.idPozycji;
      if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) == 0)
        pelny = utf8::Left(POZDM.OPIS.str(), 500);
    }
    for (auto& t : LinieNazwy(pelny)) linie.push_back({std::move(t)});
  }
  if (opcje_.Certyfikat == 1 && !utf8::Clip(poz_.certyfikat).empty())
    for (auto& t : LinieNazwy("C:" + poz_.certyfikat)) linie.push_back({std::move(t)});
  const auto dataWaznosci = static_cast<std::int32_t>(faktura::Liczba(poz_.dataWaznosci).toInt());
  // Either value is enough for the line: a day number above 0 or a non-blank serial number.
  if (opcje_.NrSeriiDataWaznosci == 1 && (dataWaznosci > 0 || !utf8::Clip(poz_.nrSerii).empty()))
    linie.push_back({faktura::Data(dataWaznosci) + " " + std::string(utf8::Clip(poz_.nrSerii))});

  if (drukuj) {
    // Passes on the height of the position together with its extra lines, so the list must be
    // complete before this call. A row with three extra lines counts as one POZYCJE band plus
    // three SEKCJAIKAT bands.
    TabelaNaStronie(Raport.layOut(Raport.band("POZYCJE")).height +
                    static_cast<int>(linie.size()) * Raport.layOut(Raport.band("SEKCJAIKAT")).height);
    DrukujPasmo("POZYCJE", 0, 0, 1, 0);
    for (const auto& l : linie) {
      LINIAOPISU = l.tekst;
      waga(opis, l.waga);
      DrukujPasmo("SEKCJAIKAT", 0, 0, 1, 0);
    }
    // The weight stays on the control after printing, so it goes back to normal for whatever
    // prints there next.
    waga(opis, report::kFontNormal);
  }
  nettoWierszy_ += NETTO.value();
  ++LP;
}

// The chain's sums of a statement's first row: net, gross and VAT into the totals, or, with
// `roznica`, the absolute differences between the totals so far and them.
void FakturaKorygujacaVAT::SumyZWiersza(const std::string& sql, bool roznica) {
  const auto w = Wiersz(sql, 3);
  const Decimal netto = faktura::Liczba(w[0]), brutto = faktura::Liczba(w[1]), vat = faktura::Liczba(w[2]);
  // Starting from totals of 1000, a row of 200 leaves 800. Starting from zero, as SumyPrzed does
  // for a single correction, the result is simply the row's amount without its sign.
  if (roznica) {
    sumaNetto_ = Abs(sumaNetto_ - netto);
    sumaBrutto_ = Abs(sumaBrutto_ - brutto);
    sumaVat_ = Abs(sumaVat_ - vat);
  } else {
    sumaNetto_ = netto;
    sumaBrutto_ = brutto;
    sumaVat_ = vat;
  }
}

void FakturaKorygujacaVAT::SumyZeSchematuZaliczek() {
  // A gross-priced document has just its gross summed: 1230 less 230 VAT gives a net of 1000. In a
  // foreign currency the VAT in that currency is taken off, because sumaVat_ may already be in zł.
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() != "Netto")
    sumaNetto_ = sumaBrutto_ - (walutowy_ == 1 ? sumaVatWaluty_ : sumaVat_);
  else
    sumaBrutto_ = sumaNetto_ + sumaVat_;
}

// Sets the caption and totals of the state before the correction. The advance scheme uses the sums
// gathered from the rows, which is why the rows must be processed first; the other cases replace
// them with sums from the stored documents.
void FakturaKorygujacaVAT::SumyPrzed() {
  RAZEMTXT = rodzaj_.zwrotParagonu ? "RAZEM WARTOŚĆ PIERWOTNA PARAGONU" : "RAZEM WARTOŚĆ PIERWOTNA FAKTURY";
  if (rodzaj_.schematZaliczek) {
    SumyZeSchematuZaliczek();
    if (rodzaj_.korektaZaliczkowej)
      RAZEMTXT = ukryjWiersze_ ? "RAZEM WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI"
                               : "RAZEM PIERWOTNA WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI";
    return;
  }
  sumaNetto_ = sumaBrutto_ = sumaVat_ = Decimal(0);
  if (!rodzaj_.zbiorcza) {
    // Adds up the chain as far as the corrected document, taking ids as its order: an invoice of
    // 1000 with an earlier correction of -200 gives 800. The VAT comes from the columns without
    // the suffix, so it is in the base currency even when net and gross are not.
    SumyZWiersza(" select sum(WARTOSC_NETTO" + sufiks_ + "), sum(WARTOSC_BRUTTO" + sufiks_ +
                     "),  sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO)  from DOKUMENT_HANDLOWY where ID_DOK_ORYGINALNEGO = " +
                     Id(idOryginalnego_) + " and ID_DOKUMENTU_HANDLOWEGO <= " + Id(idKorygowanego_),
                 true);
    return;
  }
  // A collective correction: the state after it less its own changes.
  RAZEMTXT = "RAZEM WARTOŚĆ PIERWOTNA FAKTUR";
  const auto w = Wiersz("call ZD_SumaKorektyZbiorczejPrzed(" + Id(idKorektyZbiorczej_) + ")", 4);
  // The first two columns are net and gross in the base currency and the next two the same in the
  // document's. A currency print shows the latter, but still takes its VAT from the base pair.
  if (walutowy_ == 1) {
    sumaNetto_ = faktura::Liczba(w[2]);
    sumaBrutto_ = faktura::Liczba(w[3]);
    sumaVat_ = faktura::Liczba(w[1]) - faktura::Liczba(w[0]);
    sumaVatWaluty_ = faktura::Liczba(w[3]) - faktura::Liczba(w[2]);
  } else {
    sumaNetto_ = faktura::Liczba(w[0]);
    sumaBrutto_ = faktura::Liczba(w[1]);
    sumaVat_ = sumaBrutto_ - sumaNetto_;
  }
  SumyZWiersza(" select sum(WARTOSC_NETTO" + sufiks_ + "), sum(WARTOSC_BRUTTO" + sufiks_ +
                   "),  sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO)   from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                   Id(idKorektyZbiorczej_),
               true);
}

void FakturaKorygujacaVAT::SumyPo() {
  RAZEMTXT = "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT";
  if (rodzaj_.schematZaliczek) {
    SumyZeSchematuZaliczek();
    if (rodzaj_.korektaZaliczkowej) RAZEMTXT = "RAZEM WARTOŚĆ ZAMÓWIENIA WG SPECYFIKACJI PO KOREKCIE";
    return;
  }
  if (!rodzaj_.zbiorcza) {
    // The same chain sum as before the correction, but with this document included: 1000, -200 and
    // a present correction of -100 give 700. The amounts go straight into the totals, so a
    // negative sum keeps its sign.
    SumyZWiersza(" select sum(WARTOSC_NETTO" + sufiks_ + "), sum(WARTOSC_BRUTTO" + sufiks_ +
                     "),  sum(WARTOSC_BRUTTO)-sum(WARTOSC_NETTO)  from DOKUMENT_HANDLOWY where ID_DOK_ORYGINALNEGO = " +
                     Id(idOryginalnego_) + " and ID_DOKUMENTU_HANDLOWEGO <= " + Id(id_korekty),
                 false);
    return;
  }
  const auto w = Wiersz("call ZD_SumaKorektyZbiorczejPrzed(" + Id(idKorektyZbiorczej_) + ")", 2);
  sumaNetto_ = faktura::Liczba(w[0]);
  sumaBrutto_ = faktura::Liczba(w[1]);
  sumaVat_ = sumaBrutto_ - sumaNetto_;
}

void FakturaKorygujacaVAT::DrukujSumy(const std::string& napis) {
  RAZEMTXT = napis;
  SUMA_VATNETTO = sumaNetto_;
  SUMA_VAT_VAT = faktura::Kwota(sumaVat_);
  SUMA_VATBRUTTO = faktura::Kwota(sumaBrutto_);
  RazemNaStronie({{"PODSUMOWANIEPOZYCJI", 1}});
  DrukujPasmo("PODSUMOWANIEPOZYCJI", 0, 0, 1, 0);
}

void FakturaKorygujacaVAT::KodyBloku(bool poKorekcie) {
  KodyEgzemplarzowe(opcje_.DrukujIKat,
                    poKorekcie ? "Specyfikacja egzemplarzowa (po korekcie)" : "Specyfikacja egzemplarzowa (przed korektą)",
                    GLO.DRUKUJTEKSTOWO == 1 ? 400 : 12988);
}

// Expects the current row of the payments function, with the document's text in column 7 and its
// day in column 6. One trailing comma is dropped after the date has been put in front.
std::string FakturaKorygujacaVAT::TekstDokumentuFinansowego(ResultFile& vax) const {
  std::string t = Kolumna(vax, 7);
  if (opcje_.DrukujDateDokFinFzal == 1 && faktura::Dzien(vax, 6) > 0) t = faktura::Data(faktura::Dzien(vax, 6)) + " " + t;
  if (!t.empty() && t.back() == ',') t.pop_back();
  return t;
}

// The advance invoices and their payments: those of the chain of a final invoice's correction, or
// the part received before an advance invoice's correction.
void FakturaKorygujacaVAT::ZestawienieFakturZaliczkowych() {
  const bool zadatek = opcje_.ZaliczkaZadatek == 1;
  const bool tekstowy = TrybTekstowyRaportu();
  // Pads on the left, so the text ends at the right edge of its n characters: the 24 characters of
  // the first caption get 20 blanks for a width of 44. Longer text is returned whole. The length
  // is counted in characters, since Polish letters take more than one byte.
  auto doLewej = [](std::string t, std::size_t n) {
    const std::size_t d = utf8::Length(t);
    return d < n ? std::string(n - d, ' ') + t : t;
  };
  const std::string tresc = "Data i numer faktury VAT";
  const std::string nrDokFin =
      opcje_.DrukujDateDokFinFzal == 1 ? "Data otrzymania należności i nr dok. fin." : "Nr dokumentu finansowego";
  const std::string kwota = "Wartość otrzymanej kwoty brutto " + WALUTA_NAW.clip();
  Napis("STRING_FZAL_TRESC", tekstowy ? doLewej(tresc, 44) : tresc);
  Napis("STRING_FZAL_NRDOKFIN", tekstowy ? doLewej(nrDokFin, 44) : nrDokFin);
  Napis("STRING_FZAL_KWOTA0", tekstowy ? doLewej(kwota, 37) : kwota);
  const std::string sql = rodzaj_.korektaZaliczkowej
                              ? "select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(" + Id(id_korekty) + "," +
                                    Id(idKorygowanego_) + ",2)"
                              : "select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(" + Id(idKorygowanego_) + "," +
                                    Id(idFzalOrg_) + ",3)";
  // A failed statement drops this list alone and the printout goes on, unlike Zapytanie, whose
  // failure ends the run.
  if (!ZapytanieSekcji(sql)) return;
  const bool walutowy = walutowy_ == 1;
  std::vector<WierszNaleznosci> wiersze;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    // A row counts as paid when it has an amount in column 4 or a document text in column 7;
    // otherwise the amount comes from column 5, or 10 in a currency. A zł row with 0, no text and
    // 500 in column 5 prints 500 with the note that the payment is missing.
    const bool zPlatnoscia = !Kol(vax, 4).isZero() || !Kolumna(vax, 7).empty();
    const Decimal k = zPlatnoscia ? (walutowy ? Kol(vax, 8) : Kol(vax, 4)) : (walutowy ? Kol(vax, 10) : Kol(vax, 5));
    // The 16 blanks are as wide as "korekta zaliczki", so rows without that note keep the same
    // text width.
    std::string t = faktura::Data(faktura::Dzien(vax, 1)) + "  " + std::string(utf8::Clip(sulrun::Trimmed(Kolumna(vax, 2)))) +
                    " " + (k < Decimal(0) ? (zadatek ? "korekta zadatku" : "korekta zaliczki") : std::string(16, ' '));
    wiersze.push_back({t, Kolumna(vax, 7).empty() ? std::string("            brak płatności!") : TekstDokumentuFinansowego(vax), k});
  }
  vax.Release();
  DrukujNaleznosci(rodzaj_.korektaZaliczkowej ? "Pobrana wcześniej część należności" : "Zestawienie faktur do zaliczek",
                   wiersze);
}

// An empty list prints nothing, not even its heading. LP is raised before each row here, so it
// starts at 0, whereas the position blocks start at 1 and raise it afterwards; Pozycje sets it
// again before its second block.
void FakturaKorygujacaVAT::DrukujNaleznosci(const std::string& naglowek, const std::vector<WierszNaleznosci>& wiersze) {
  if (wiersze.empty()) return;
  KOREKTA_STR = naglowek;
  DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
  DrukujPasmo("FZAL_NAG_NALEZNOSCI", 1, 0, 1, 0);
  LP = 0;
  RAZEM_FZAL = Decimal(0);
  for (const auto& w : wiersze) {
    ++LP;
    TRESC_FZAL = w.tresc;
    NRDOKFIN_FZAL = w.dokFin;
    KWOTA_FZAL = w.kwota;
    RAZEM_FZAL += w.kwota;
    DrukujPasmo("FZAL_POZ_NALEZNOSCI", 0, 0, 1, 0);
  }
  DrukujPasmo("FZAL_RAZEM_NALEZNOSCI", 0, 0, 1, 0);
}

// The part of an advance invoice that its correction returns.
void FakturaKorygujacaVAT::ZwrotCzesciNaleznosci() {
  if (idFzalOrg_ <= 0) return;
  const bool zadatek = opcje_.ZaliczkaZadatek == 1;
  const bool walutowy = walutowy_ == 1;
  Napis("STRING_FZAL_TRESC", "Tytułem");
  Napis("STRING_FZAL_KWOTA0", "Wartość zwracanej kwoty brutto " + WALUTA_NAW.clip());
  // The refund's gross amount from the correction's own rate rows, for rows of the list that carry
  // no payment. It is one sum for the whole document, not a share per row.
  const Decimal zapasowa =
      faktura::Liczba(sulrun::FUNCSQL(std::string("select ") +
                                      (walutowy ? "sum(isnull(netto_wal,0)+isnull(vat_wal,0))" : "sum(netto+vat)") +
                                      " from inter_dokh_vat_fzal where id_dokumentu_handlowego = " + Id(id_korekty)));
  // A database error here shows a warning and leaves the refund section out; the rest of the
  // invoice still prints.
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? ERROR() : FILEERROR());
    return;
  }
  if (!ZapytanieSekcji("select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(" + Id(id_korekty) + "," + Id(idFzalOrg_) + ",1)"))
    return;
  std::vector<WierszNaleznosci> wiersze;
  const std::string tytulem = std::string("Zwrot części ") + (zadatek ? "pobranego zadatku" : "pobranej zaliczki");
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    const bool zPlatnoscia = !Kol(vax, 4).isZero() || !Kolumna(vax, 7).empty();
    wiersze.push_back(
        {tytulem, TekstDokumentuFinansowego(vax), zPlatnoscia ? (walutowy ? Kol(vax, 8) : Kol(vax, 4)) : zapasowa});
  }
  vax.Release();
  DrukujNaleznosci("Zwrot części należności", wiersze);
}

// The VAT table of an advance invoice's correction: the parts of its advance per rate.
void FakturaKorygujacaVAT::TabelaVatZaliczek() {
  const bool walutowy = walutowy_ == 1;
  // The column order is what WierszeVat expects: rate, net, VAT and, for a currency document, the
  // zł VAT as the fourth. The join to the rates serves the sorting, highest rate first.
  Zapytanie(std::string(" select f.kod_vat, ") +
            (walutowy ? "isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0) " : "f.netto, f.vat ") +
            " from inter_dokh_vat_fzal f,stawka_vat v  where f.ID_DOKUMENTU_HANDLOWEGO = " + Id(id_korekty) +
            " and f.KOD_VAT = v.KOD_VAT order by v.stawka desc");
  WierszeVat(walutowy);
}

// Reads the result set the caller has just opened and releases it. The totals left in
// OGOLEM_BRUTTO and OGOLEM_VAT feed the amount due and the rate lines, so this must run before
// DoZaplaty and LinieKursow.
void FakturaKorygujacaVAT::WierszeVat(bool vatZCzwartej) {
  Decimal netto, vat, brutto;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    VAT_STAWKA = Kolumna(vax, 1);
    VAT_NETTO = Kol(vax, 2);
    // Gross is built from columns 2 and 3, which share one currency, even when the printed VAT is
    // the zł amount from column 4. A row of 100, 23 and 99.39 therefore prints a gross of 123
    // beside a VAT of 99.39.
    VAT_BRUTTO = Kol(vax, 2) + Kol(vax, 3);
    VAT_VAT = vatZCzwartej ? Kol(vax, 4) : Kol(vax, 3);
    DrukujPasmo("SEKCJAVAT", 0, 0, 1, 0);
    netto += VAT_NETTO.value();
    vat += VAT_VAT.value();
    brutto += VAT_BRUTTO.value();
  }
  vax.Release();
  OGOLEM_NETTO = netto;
  OGOLEM_VAT = vat;
  OGOLEM_BRUTTO = brutto;
  DrukujPasmo("PODSUMOWANIEVAT", 0, 0, 1, 0);
}

}  // namespace kv
