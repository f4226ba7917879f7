// The positions of the WNT invoice: the positions' statement, one band per position with the lines
// under it and its weight row, the additional costs that add to the tax base, the totals row and
// the VAT table. The positions, the costs and the VAT table make the amount due: a statement of
// them that fails ends the run with its error, nothing printed and nothing locked.
#include <string>
#include <vector>

#include "invoices/fakturawnt.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/sql.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kol;
using faktura::Kolumna;

namespace {

bool ZnanaKolejnosc(std::string_view s) {
  return s == "wg porządku dodawania" || s == "wg nazwy" || s == "wg indeksu katalogowego" ||
         s == "wg indeksu handlowego" || s == "wg lokalizacji";
}

}  // namespace

std::string ZapytaniePozycjiWNT(const ParametryPozycjiWNT& p) {
  const bool ck = p.nazwyKontrahenta, g = p.grupowanie;
  const std::string symbol = p.drukujPKW_SWW > 1 ? " a.kod_cn" : p.drukujPKW_SWW == 1 ? " a.SWWKU" : " a.PKWIU";
  const std::string ilosc = g ? "sum(round(pf.ILOSC,4))" : "round(pf.ILOSC,4)";
  const std::string cenaNetto = p.walutowy ? "pf.cena_netto_wal" : "pf.cena_netto";
  const std::string cenaBrutto = p.walutowy ? "pf.cena_brutto_wal" : "pf.cena_brutto";
  auto suma = [g](const char* kolumna) { return g ? "sum(" + std::string(kolumna) + ")" : std::string(kolumna); };
  const std::string wartosci = suma("pf.wartosc_netto_wal") + "," + suma("pf.wartosc_brutto_wal") + "," +
                               suma("pf.wartosc_netto") + "," + suma("pf.wartosc_brutto");
  const std::string nazwa = ck ? faktura::kNazwaKontrahenta : "a.NAZWA";
  std::string indeks;
  if (p.drukujIKat == 1 && ck) indeks = std::string(faktura::kIndeksKontrahenta) + ",";
  else if (p.drukujIKat <= 1) indeks = "a.INDEKS_KATALOGOWY,";
  else if (p.drukujIKat == 2) indeks = "a.INDEKS_HANDLOWY,";
  else indeks = "a.KOD_KRESKOWY,";
  const std::string ceny = ", p.JEDNOSTKA," + cenaNetto + "," + cenaBrutto + ", pf.RABAT, p.KOD_VAT, ";
  const std::string koniec = ",pf.data_vat,pf.rodzaj_artykulu,pf.przelicznik_wal_vat,a.jed_wagi,a.waga,pf.przelicznik from ";
  std::string sql = "select " + nazwa + "," + symbol + ", " + ilosc + ceny + indeks + " a.NAZWA2, p.OPIS, 0" +
                    (g ? ",0" : ",p.ID_POZ_DOK_MAG") + ", p.data_waznosci, p.nr_serii, p.rodzaj_pozycji, " + wartosci +
                    koniec;
  if (ck)
    sql += " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a " +
           faktura::ZlaczenieCennikow(p.idGrupy, p.idKontrahenta, /*zakup*/ true) + " ";
  else
    sql += " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, pozycja_faktury_v pf, ARTYKUL a";
  sql += " where  p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and p.ID_DOK_HANDLOWEGO=" +
         Id(p.idDokumentu);
  const std::string sort(utf8::Clip(p.sortowanie));
  if (g) {
    sql += " group by " + nazwa + "," + symbol + ceny + indeks +
           " a.NAZWA2, p.OPIS, p.data_waznosci, p.nr_serii, p.rodzaj_pozycji," +
           (ck ? std::string(faktura::kIndeksKontrahenta) + "," : std::string("a.indeks_katalogowy,")) +
           "a.indeks_handlowy,pf.data_vat,pf.rodzaj_artykulu,pf.przelicznik_wal_vat,a.jed_wagi,a.waga,pf.przelicznik" +
           (sort == "wg lokalizacji" ? ",a.lokalizacja" : "");
  }
  // An order the printout does not name is the order of adding (by name when grouped).
  return sql + faktura::KolejnoscPozycji(ZnanaKolejnosc(sort) ? sort : "wg porządku dodawania", ck, g,
                                         p.nieDrukujNazwyCD != 1);
}

WierszWNT ObliczWierszWNT(const DaneWierszaWNT& d, bool wgNetto, bool walutowy) {
  WierszWNT w;
  w.ilosc = d.zwrot ? Decimal(0) - d.ilosc.rounded(4) : d.ilosc.rounded(4);
  w.cenaPrzedNarzutem = wgNetto ? d.cenaNetto : d.cenaBrutto;
  const Decimal mnoznik = Decimal(1) + d.narzut / Decimal(100);
  w.cenaNetto = (mnoznik * w.cenaPrzedNarzutem).rounded(4);
  w.cenaBruttoPoNarzucie = (mnoznik * d.cenaBrutto).rounded(4);
  // A PLN document's currency columns are empty: its nets are in PLN, also for "FZUE".
  w.netto = walutowy ? d.nettoWal : d.nettoPln;
  w.bruttoPln = d.bruttoPln;
  w.vatPln = d.bruttoPln - d.nettoPln;
  if (wgNetto) {
    w.cenaNB = w.cenaBruttoPoNarzucie;
    w.opisCenyNB = "brutto";
  } else {
    w.cenaNB = sulrun::OBLICZNETTO(w.cenaBruttoPoNarzucie, d.kodVat).rounded(2);
    w.opisCenyNB = "netto";
  }
  return w;
}

KosztWNT ObliczKosztWNT(const Decimal& netto, const Decimal& brutto, std::string_view kodVat, const Decimal& kurs,
                        bool wgNetto, bool kosztyWPln) {
  KosztWNT k;
  if (kosztyWPln) {
    k.nettoPln = netto;
    k.bruttoPln = brutto;
    k.vatPln = brutto - netto;
    return k;
  }
  if (wgNetto) {
    k.nettoPln = (netto * kurs).rounded(2);
    k.bruttoPln = sulrun::OBLICZBRUTTO(k.nettoPln, kodVat).rounded(2);
  } else {
    k.bruttoPln = (brutto * kurs).rounded(2);
    k.nettoPln = sulrun::OBLICZNETTO(k.bruttoPln, kodVat).rounded(2);
  }
  k.vatPln = k.bruttoPln - k.nettoPln;
  return k;
}

// --- The positions.

void FakturaWNT::Pozycje() {
  LP = 1;
  SUMA_NETTO = Decimal(0);
  SUMA_BRUTTO = Decimal(0);
  ParametryPozycjiWNT p;
  p.idDokumentu = id_dok_handl;
  p.idKontrahenta = DOKHRAP.ID_KONTRAHENTA;
  p.idGrupy = KON.ID_GRUPY;
  p.nazwyKontrahenta = faktura::NazwyKontrahenta();
  p.grupowanie = DOKHRAP.GRUPOWANIE == 1;
  p.walutowy = DOKHRAP.DOK_WAL == 1;
  p.drukujIKat = opcje_.DrukujIKat;
  p.drukujPKW_SWW = opcje_.DrukujPKW_SWW;
  p.nieDrukujNazwyCD = opcje_.NieDrukujNazwyCD;
  p.sortowanie = opcje_.Sortowanie.clip();
  sulrun::EXECSQL(ZapytaniePozycjiWNT(p));
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  wierszeTabeli_ = true;
  while (vax.Next() == 0) JednaPozycja(vax);
  wierszeTabeli_ = false;
  vax.Release();
}

void FakturaWNT::JednaPozycja(kelda::ResultFile& vax) {
  const bool wgNetto = utf8::Clip(DOKHRAP.OBLICZANIE_WG_CEN.str()) == "Netto";
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  const std::string symbol(utf8::Left(Kolumna(vax, 2), 20));
  SYMBOLPKWIU = symbol == "00.00.00-00.00" ? std::string() : symbol;
  const std::string kodVat = Kolumna(vax, 8);
  const WierszWNT w = ObliczWierszWNT({.ilosc = Kol(vax, 3),
                                       .cenaNetto = Kol(vax, 5),
                                       .cenaBrutto = Kol(vax, 6),
                                       .narzut = Kol(vax, 7),
                                       .nettoWal = Kol(vax, 17),
                                       .nettoPln = Kol(vax, 19),
                                       .bruttoPln = Kol(vax, 20),
                                       .kodVat = kodVat,
                                       .zwrot = Kolumna(vax, 16) == "R"},
                                      wgNetto, DOKHRAP.DOK_WAL == 1);
  IloscPozycji(w.ilosc);
  std::string indeks(utf8::Left(Kolumna(vax, 9), 40));
  const std::string nazwa = Kolumna(vax, 1);
  // The weight from the quantity as a number, its fraction kept.
  if (opcje_.DrukujWage != 0)
    DodajWage(LP, indeks, nazwa, std::string(utf8::Left(Kolumna(vax, 24), 5)), w.ilosc, Kol(vax, 25), Kol(vax, 26));
  JEDN = Kolumna(vax, 4);
  NARZUT = Kol(vax, 7);
  VATSTAWKA = kodVat;
  CENANETTOBR = w.cenaPrzedNarzutem;
  CENANETTO4 = w.cenaNetto;
  NETTO = w.netto;
  BRUTTO_PLN = w.bruttoPln;
  VAT_PLN = w.vatPln;
  const double idPozycji = Kol(vax, 13).toDouble();
  const std::string nazwa2 = Kolumna(vax, 10);
  const std::vector<std::string> linieNazwy = NazwaPozycji(nazwa, indeks, nazwa2, idPozycji, 0, opcje_.NieDrukujNazwyCD);

  // The price in the other pricing, on the first line under the position.
  auto cenaNB = Raport.control("CENANB");
  CENANB = w.cenaNB;
  OPISCENANB = w.opisCenyNB;
  cenaNB.setHidden(opcje_.DrukujInfCeneNB != 1);
  if (opcje_.DrukujInfCeneNB != 1) OPISCENANB.clear();

  PogrubienieKolumn(opcje_.KolumnaBold);
  // The lines under the position: the name continued, the second name, the index, the description,
  // the tax point, the line carrying the other-pricing price, the expiry date and serial number.
  std::vector<LiniaPodPozycja> linie = LiniePodNazwa(linieNazwy, nazwa2, opcje_.NieDrukujNazwyCD != 1, indeks,
                                                     opcje_.KolumnaBold, opcje_.DrukujIKat);
  const std::string opisPozycji(utf8::Left(Kolumna(vax, 11), 500));
  if (opcje_.DrukujOpisPozycji == 1 && !utf8::Clip(opisPozycji).empty())
    for (auto& t : LinieOpisuPozycji(grupowanie ? 0 : idPozycji, opisPozycji))
      linie.push_back({std::move(t), report::kFontNormal});
  const std::int32_t dataVat = faktura::Dzien(vax, 21);
  if (momentow_ > 1 && dataVat > 0 && opcje_.NieDrukujDatyDostawy != 1)
    linie.push_back({(Kolumna(vax, 22) == "U" ? "Data wykon. usługi:" : "Data dostawy:") + faktura::Data(dataVat),
                     report::kFontNormal});
  if (opcje_.DrukujInfCeneNB == 1 && linie.empty()) linie.push_back({"", report::kFontNormal});
  const std::int32_t waznosc = faktura::Dzien(vax, 14);
  const std::string seria = Kolumna(vax, 15);
  if (opcje_.NrSeriiDataWaznosci == 1 && (waznosc > 0 || !seria.empty()))
    linie.push_back({faktura::Data(waznosc) + " " + seria, report::kFontNormal});

  // The other-pricing price stands on the first line only.
  DrukujPozycjeZLiniami(linie, opcje_.KolumnaBold, [&] {
    cenaNB.hide();
    OPISCENANB.clear();
  });
  SUMA_NETTO += NETTO.value();
  SUMA_BRUTTO += BRUTTO_PLN.value();
  ++LP;
}

// --- The additional costs that add to the tax base, numbered after the positions.

void FakturaWNT::Koszty() {
  const std::string warunek =
      " from koszt_dok_handl where id_dokumentu_handlowego=" + Id(id_dok_handl) + " and bez_wplywu_na_vat=0";
  const Decimal ile = faktura::Liczba(sulrun::FUNCSQL("select count(*) " + warunek));
  SprawdzBlad();
  if (ile <= Decimal(0)) return;
  DrukujPasmo("NAGLOWEKKOSZTU", 1, 0, 0, 0);
  sulrun::EXECSQL("select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto " + warunek +
                  " order by id_kosztu");
  SprawdzBlad();
  const bool wgNetto = utf8::Clip(DOKHRAP.OBLICZANIE_WG_CEN.str()) == "Netto";
  const Decimal kurs = DOKHRAP.PRZELICZNIK_WAL.value() > Decimal(0) ? DOKHRAP.PRZELICZNIK_WAL.value() : Decimal(1);
  auto& vax = ResultFileOf(ResultFileId::VAX);
  wierszeTabeli_ = true;
  Raport.control("CENANB").hide();
  OPISCENANB.clear();
  while (vax.Next() == 0) {
    TOWAR = std::string(utf8::Left(Kolumna(vax, 1), 40));
    JEDN.clear();
    SYMBOLPKWIU.clear();
    IloscPozycji(Kol(vax, 2));
    CENANETTOBR = Kol(vax, 3);
    CENANETTO4 = Kol(vax, 3);
    NARZUT = Decimal(0);
    NETTO = Kol(vax, 6);
    VATSTAWKA = Kolumna(vax, 5);
    const KosztWNT k = ObliczKosztWNT(NETTO.value(), Kol(vax, 7), Kolumna(vax, 5), kurs, wgNetto, DOKHRAP.KOSZTY_W_PLN == 1);
    BRUTTO_PLN = k.bruttoPln;
    VAT_PLN = k.vatPln;
    DrukujPasmo("POZYCJE", 0, 0, 1, 0);
    SUMA_NETTO += NETTO.value();
    SUMA_BRUTTO += BRUTTO_PLN.value();
    ++LP;
  }
  wierszeTabeli_ = false;
  vax.Release();
}

// --- The totals row: the net total of net pricing, else the gross total in PLN; neither (nor
// "RAZEM") with costs stated in PLN, whose values are in another currency than the positions'.

void FakturaWNT::Podsumowanie() {
  const bool wgNetto = utf8::Clip(DOKHRAP.OBLICZANIE_WG_CEN.str()) == "Netto";
  Raport.control("SUMA_NETTO").setHidden(!wgNetto);
  Raport.control("SUMA_BRUTTO").setHidden(wgNetto);
  if (DOKHRAP.KOSZTY_W_PLN == 1) Ukryj({"SUMA_NETTO", "SUMA_BRUTTO", "STRING61"});
  RazemNaStronie({{"PODSUMOWANIE", 1}, {"SEKCJAVAT", 1}, {"PODSUMOWANIEVAT", 1}});
  DrukujPasmo("PODSUMOWANIE", 0, 0, 1, 0);
}

// --- The VAT table: a row per rate, the net in the currency for a currency document, the VAT and
// the gross in PLN, the totals in PLN.

void FakturaWNT::TabelaVat() {
  sulrun::EXECSQL(" select p.KOD_VAT, p.netto, p.vat, p.netto_wal, p.vat_wal  from inter_dokh_vat_v p inner join "
                  "stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
                  Id(id_dok_handl) + " order by s.stawka desc,s.kod_vat asc");
  SprawdzBlad();
  const bool walutowy = DOKHRAP.DOK_WAL == 1;
  Decimal netto, vat;
  sumaVatBrutto_ = Decimal(0);
  sumaBruttoWal_ = Decimal(0);
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    VAT_STAWKA = Kolumna(vax, 1);
    VAT_NETTO = Kol(vax, 2);
    VAT_VAT = Kol(vax, 3);
    VAT_BRUTTO = Kol(vax, 2) + Kol(vax, 3);
    netto += VAT_NETTO.value();
    vat += VAT_VAT.value();
    sumaVatBrutto_ += VAT_BRUTTO.value();
    sumaBruttoWal_ += Kol(vax, 4) + Kol(vax, 5);
    if (walutowy) VAT_NETTO = Kol(vax, 4);
    DrukujPasmo("SEKCJAVAT", 0, 0, 1, 0);
  }
  vax.Release();
  SUMA_VATNETTO = netto;
  SUMA_VAT_VAT = faktura::Kwota(vat);
  SUMA_VATBRUTTO = faktura::Kwota(sumaVatBrutto_);
  DrukujPasmo("PODSUMOWANIEVAT", 0, 0, 1, 0);
}

}  // namespace kv
