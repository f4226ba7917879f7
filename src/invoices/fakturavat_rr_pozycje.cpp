// The positions of the RR invoice and its flat-rate refund table: the positions' statement, one band
// per position with the lines under it, the net total, one line per refund rate, the gross total
// and the goods total in words. The net total is the refund table's, so that the net, the refunds
// and the gross total add up to the grosz; a gross-priced row's net may differ from its share of it
// by a grosz.
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "invoices/fakturavat_rr.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

namespace {

// The quantity in the unit of the position; a factor of 0 leaves it undivided.
constexpr const char* kPrzelicznik = "case when p.PRZELICZNIK=0 then 1 else p.PRZELICZNIK end";

}  // namespace

std::string ZapytaniePozycjiRR(const ParametryPozycjiRR& p) {
  const bool ck = p.nazwyKontrahenta;
  std::string indeks;
  switch (p.drukujIKat) {
    case 0: indeks = "a.INDEKS_KATALOGOWY,"; break;
    case 1: indeks = ck ? std::string(faktura::kIndeksKontrahenta) + "," : "a.INDEKS_KATALOGOWY,"; break;
    case 2: indeks = "a.INDEKS_HANDLOWY,"; break;
    default: indeks = "a.KOD_KRESKOWY,"; break;
  }
  const std::string nazwa = ck ? faktura::kNazwaKontrahenta : "a.NAZWA";
  const std::string ilosc = std::string("p.ILOSC/") + kPrzelicznik;
  const std::string ceny = ", p.JEDNOSTKA, p." + p.kolumnaCenyNetto + ", p." + p.kolumnaCenyBrutto + ", p.RABAT, p.KOD_VAT, ";
  std::string sql = "select " + nazwa + ", a.PKWIU" + (p.grupowanie ? ", SUM(" + ilosc + ")" : ", " + ilosc) + ceny + indeks +
                    " a.NAZWA2, p.OPIS, p.RABAT2," +
                    (p.grupowanie ? "MIN(p.ID_POZ_DOK_MAG) ID_POZ_DOK_MAG" : "p.ID_POZ_DOK_MAG") + ", p.nr_paczki from ";
  if (ck)
    sql += " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON "
           "(ci.ID_ARTYKULU=a.id_artykulu and ci.ID_GRUPY=" +
           Id(p.idGrupy) +
           " and ci.SPRZEDAZ_ZAKUP=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU=a.id_artykulu and "
           "ck.ID_KONTRAHENTA=" +
           Id(p.idKontrahenta) + " and ck.SPRZEDAZ_ZAKUP=1) ";
  else
    sql += " POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a";
  sql += " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=" + Id(p.idDokumentu);
  if (p.grupowanie)
    sql += " group by " + nazwa + ", a.PKWIU" + ceny + indeks + " a.NAZWA2, p.OPIS, p.RABAT2, p.nr_paczki ";
  return sql + p.sortowanie;
}

std::string ZapytanieZwrotuRR(double idDokumentu, bool wgNetto, std::string_view kolumnaCeny) {
  const std::string wartosc = " * (1 + RABAT / 100) * (1 + RABAT2 / 100),2),2)) ";
  const std::string reszta = " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO = " + Id(idDokumentu) +
                             " and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT";
  const std::string ilosc = "sum (round(ROUND(ILOSC / case when PRZELICZNIK=0 then 1 else PRZELICZNIK end,4) * ROUND(";
  if (wgNetto)
    return " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select KOD_VAT, " + ilosc +
           std::string(kolumnaCeny) + wartosc + "s_netto " + reszta;
  return " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * v.STAWKA / "
         "(v.STAWKA + 100),2)  from (select KOD_VAT, " +
         ilosc + std::string(kolumnaCeny) + wartosc + "s_brutto " + reszta;
}

WierszRR ObliczWierszRR(const Decimal& ilosc, const Decimal& rabat1, const Decimal& rabat2, const Decimal& cenaNetto,
                        const Decimal& cenaBrutto, std::string_view kodVat, bool wgNetto) {
  WierszRR w;
  const Decimal r1 = rabat1.rounded(2), r2 = rabat2.rounded(2), q = ilosc.rounded(4);
  // Both discounts applied unrounded, as the refund table applies them (-10 and -5 give -14.5).
  w.rabat = r1 + r2 + r1 * r2 / Decimal(100);
  const Decimal mnoznik = (Decimal(1) + r1 / Decimal(100)) * (Decimal(1) + r2 / Decimal(100));
  w.cenaNetto = (mnoznik * cenaNetto).rounded(2);
  if (wgNetto) {
    w.netto = (w.cenaNetto * q).rounded(2);
    w.brutto = sulrun::OBLICZBRUTTO(w.netto, kodVat).rounded(2);
  } else {
    w.brutto = ((mnoznik * cenaBrutto).rounded(2) * q).rounded(2);
    w.netto = sulrun::OBLICZNETTO(w.brutto, kodVat).rounded(2);
  }
  return w;
}

std::string IloscRR(const Decimal& ilosc) {
  std::string tekst = faktura::TekstLiczby(ilosc.rounded(4));
  if (const auto kropka = tekst.find('.'); kropka != std::string::npos) tekst[kropka] = ',';
  return tekst;
}

// --- The positions.

void FakturaVAT_RR::Pozycje() {
  LP = 1;
  SUMA_NETTO = Decimal(0);
  ParametryPozycjiRR p;
  p.idDokumentu = id_dok_handl;
  p.idKontrahenta = DOKHRAP.ID_KONTRAHENTA;
  p.idGrupy = KON.ID_GRUPY;
  p.nazwyKontrahenta = faktura::NazwyKontrahenta();
  p.grupowanie = DOKHRAP.GRUPOWANIE == 1;
  p.drukujIKat = opcje_.DrukujIKat;
  p.kolumnaCenyNetto = kolumnaCenyNetto_;
  p.kolumnaCenyBrutto = kolumnaCenyBrutto_;
  p.sortowanie = sortowanie_;
  sulrun::EXECSQL(ZapytaniePozycjiRR(p));
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  wierszeTabeli_ = true;
  while (vax.Next() == 0) JednaPozycja(vax);
  wierszeTabeli_ = false;
  vax.Release();
  TabelaZwrotu();
}

void FakturaVAT_RR::JednaPozycja(kelda::ResultFile& vax) {
  const std::string pkwiu = Kolumna(vax, 2) == "00.00.00-00.00" ? std::string() : Kolumna(vax, 2);
  const Decimal ilosc = faktura::Liczba(Kolumna(vax, 3));
  const std::string kodVat = Kolumna(vax, 8);
  const WierszRR w = ObliczWierszRR(ilosc, faktura::Liczba(Kolumna(vax, 7)), faktura::Liczba(Kolumna(vax, 12)),
                                    faktura::Liczba(Kolumna(vax, 5)), faktura::Liczba(Kolumna(vax, 6)), kodVat,
                                    DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto");

  // The quantity; a long one in a smaller font, a little lower.
  IloscPozycji(ilosc);
  JEDN = Kolumna(vax, 4);
  CENANETTO = w.cenaNetto;
  NETTO = w.netto;
  std::string indeks(utf8::Left(Kolumna(vax, 9), 40));
  const std::string nazwa2 = Kolumna(vax, 10);
  std::string opisPozycji(utf8::Left(Kolumna(vax, 11), 500));
  const double idPozycji = faktura::Liczba(Kolumna(vax, 13)).toDouble();
  OPISKLASY = Kolumna(vax, 14);
  const std::vector<std::string> linieNazwy = NazwaPozycji(Kolumna(vax, 1), indeks, nazwa2, idPozycji, 0, 0);

  PogrubienieKolumn(opcje_.KolumnaBold);
  // The lines under the position: the name continued, the second name, the index, the
  // description, the PKWiU.
  std::vector<LiniaPodPozycja> linie =
      LiniePodNazwa(linieNazwy, nazwa2, /*drugaNazwa*/ true, indeks, opcje_.KolumnaBold, opcje_.DrukujIKat);
  if (!utf8::Clip(opisPozycji).empty() && opcje_.DrukujOpisPozycji == 1)
    for (auto& t : LinieOpisuPozycji(idPozycji, opisPozycji)) linie.push_back({std::move(t), report::kFontNormal});
  if (opcje_.DrukujPKW_SWW != 0 && !utf8::Clip(pkwiu).empty()) linie.push_back({"PKWiU: " + pkwiu, report::kFontNormal});
  DrukujPozycjeZLiniami(linie, opcje_.KolumnaBold);
  SUMA_NETTO += NETTO.value();
  ++LP;
}

// --- The flat-rate refund table.

void FakturaVAT_RR::TabelaZwrotu() {
  const bool wgNetto = DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Netto";
  sulrun::EXECSQL(ZapytanieZwrotuRR(id_dok_handl, wgNetto, wgNetto ? kolumnaCenyNetto_ : kolumnaCenyBrutto_));
  SprawdzBlad();
  struct Stawka {
    std::string kod;
    Decimal netto, zwrot;
  };
  std::vector<Stawka> stawki;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0)
    stawki.push_back({std::string(utf8::Left(Kolumna(vax, 1), 2)), faktura::Liczba(Kolumna(vax, 2)), faktura::Liczba(Kolumna(vax, 3))});
  vax.Release();

  // The net total is the table's, worked out before it prints: net + refunds = gross.
  Decimal netto, zwrot;
  for (const auto& s : stawki) {
    netto += s.netto;
    zwrot += s.zwrot;
  }
  SUMA_NETTO = netto;
  RazemNaStronie({{"PODSUMOWANIE", 1}, {"SEKCJAVAT", static_cast<int>(stawki.size())}, {"PODSUMOWANIEVAT", 1}});
  Drukuj("PODSUMOWANIE", 100, 0, 0);
  for (const auto& s : stawki) {
    VAT_STAWKA = s.kod;
    VAT_NETTO = s.netto;
    VAT_VAT = s.zwrot;
    VAT_BRUTTO = s.netto + s.zwrot;
    Drukuj("SEKCJAVAT", 100, 0, 0);
  }
  sumaBrutto_ = netto + zwrot;
  SUMA_VATBRUTTO = faktura::Kwota(sumaBrutto_);
  Drukuj("PODSUMOWANIEVAT", 100, 0, 0);
  SUMATOWAROW = sumaBrutto_;
  SUMATOWAROWSLOWNIE = Slownie(sumaBrutto_, "PLN");
}

}  // namespace kv
