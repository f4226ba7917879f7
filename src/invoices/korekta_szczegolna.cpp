// The base of the special invoices' corrections (korekta_szczegolna.h).
#include "invoices/korekta_szczegolna.h"

#include <cmath>
#include <utility>

#include "frame/printout_helpers.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "sales/lancuch_korekt.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

// PoczatekKorekty reads the two columns by position, the corrected document first and the original
// second, so their order here is part of the contract.
std::string ZapytaniePowiazanKorekty(std::int32_t idKorekty) {
  return "select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
         std::to_string(idKorekty);
}

// The three columns are read by position into one caption line per document, and the ordering by
// id fixes the sequence of those lines on the printout.
std::string ZapytanieDokumentowKorygowanych(std::int32_t idPierwszego, std::int32_t idKorekty) {
  return "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy b where " +
         faktura::WarunekDokumentowLancucha(idPierwszego, idKorekty, false) + " order by b.id_dokumentu_handlowego";
}

// Both branches select the same four columns in the same order, because RachunekWgKwoty fills
// number, bank, lk and currency from them by position. The inner join means that an account
// without a matching bank row gives no result at all.
std::string ZapytanieRachunkuKorekty(bool rachunekFirmy, double idRachunku, double idKontrahenta) {
  const std::string kolumny = "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from ";
  if (rachunekFirmy)
    return kolumny + "rachunek_firmy r INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku = " +
           Id(idRachunku);
  // A customer account id above zero is used directly; with zero or less the account is taken from
  // the customer's own record, so idKontrahenta matters only in that case.
  return kolumny + "rachunek_kontrahenta r INNER JOIN banki b on (b.id_banku = r.id_banku) where " +
         (idRachunku > 0 ? "r.id_rachunku=" + Id(idRachunku)
                         : "r.id_rachunku in (select id_rachunku from kontrahent where id_kontrahenta=" +
                               Id(idKontrahenta) + ")");
}

std::string ZapytanieTabeliVatKorekty(std::int32_t idKorekty) {
  return "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO = " + std::to_string(idKorekty);
}

WydrukKorektySzczegolnej::WydrukKorektySzczegolnej(const OpisRaportu& opis, std::uint8_t podglad, double id,
                                                 UkladFakturySzczegolnej uklad, OpisKorektySzczegolnej korekta)
    : WydrukFakturySzczegolnej(opis, podglad, id, std::move(uklad)), korekta_(std::move(korekta)) {
  auto& r = Raport;
  r.bind("DOTYCZYTXT", DOTYCZYTXT);
  r.bind("NUMERRACHUNKU", NUMERRACHUNKU);
  r.bind("NAZWABANKU", NAZWABANKU);
  // The totals of the VAT table and of the blocks: the same three values.
  r.bind("SUMA_VATNETTO", SUMA_NETTO_K);
  r.bind("SUMA_VAT_VAT", SUMA_VAT_K);
  r.bind("SUMA_VATBRUTTO", SUMA_BRUTTO_K);
  r.bind("OPIS_KURSU", OPIS_KURSU);
  r.bind("NAPISBLOKU", NAPISBLOKU);
  r.bind("RAZEMTXT", RAZEMTXT);
  r.bind("NR_PACZKI", NR_PACZKI);
  r.bind("VAT_PLN", VAT_PLN);
  r.bind("BRUTTO_PLN", BRUTTO_PLN);
  r.bind("WALUTA_WARTOSCI", WALUTA_WARTOSCI);
}

// The filter set in UstawWidok refers to the variable by this bound name, so the two spellings
// must agree.
void WydrukKorektySzczegolnej::PowiazZmienne() { BIND("id_korekty", &id_korekty); }

bool WydrukKorektySzczegolnej::UstawWidok() {
  widok_.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_korekty");
  return true;
}

// The number is cut to 30 characters before its trailing blanks are dropped. Nothing is inserted
// around napisDaty, so that text must bring its own comma and spaces.
std::string WydrukKorektySzczegolnej::LiniaDokumentuKorygowanego(std::string_view numer, std::int32_t wystawiono,
                                                                std::int32_t data, std::string_view napisDaty) {
  return std::string(utf8::Clip(utf8::Left(numer, 30))) + ", data wystawienia: " + faktura::Data(wystawiono) +
         std::string(napisDaty) + faktura::Data(data);
}

// Sets the ids that the later queries and the view filter depend on, then refuses a document that
// is not a correction, and only then builds the list of corrected documents. The result file is
// shared between the statements, so each result is read and released before the next one is
// opened.
void WydrukKorektySzczegolnej::PoczatekKorekty(std::int32_t napisKopiaOrg) {
  // The whole part of the id, toward zero.
  const double id = std::trunc(IdDokumentu());
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. An id of 1234.9 gives 1234, while 3000000000 or a NaN gives 0.
  id_korekty = std::fabs(id) < 2147483647.0 ? static_cast<std::int32_t>(id) : 0;
  id_dok_handl = id_korekty;

  sulrun::EXECSQL(ZapytaniePowiazanKorekty(id_korekty));
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  const bool jest = vax.Next() == 0;
  if (jest) {
    idKorygowanego_ = faktura::Kol(vax, 1).toDouble();
    idOryginalnego_ = static_cast<std::int32_t>(faktura::Kol(vax, 2).toDouble());
  }
  vax.Release();
  // No such document: the view finds nothing ("Brak danych do wydruku.").
  if (!jest) return;
  // A document that corrects nothing would print as a correction of nothing, and be locked.
  if (!faktura::JestKorekta(idKorygowanego_, id_korekty)) {
    const std::string numer =
        sulrun::FUNCSQL("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(id_korekty));
    PrzerwijBledem(faktura::TekstNieKorekty(numer));
  }

  // The invoice and every earlier correction of the chain, a line each.
  sulrun::EXECSQL(ZapytanieDokumentowKorygowanych(idOryginalnego_, id_korekty));
  SprawdzBlad();
  DOTYCZYTXT.clear();
  while (vax.Next() == 0) {
    // The break goes before every line except the first, so the text ends without an empty line.
    if (!DOTYCZYTXT.empty()) DOTYCZYTXT += "\r\n";
    DOTYCZYTXT += LiniaDokumentuKorygowanego(Kolumna(vax, 1), faktura::Dzien(vax, 2), faktura::Dzien(vax, 3),
                                             korekta_.napisDatyKorygowanego);
  }
  vax.Release();
  DOTYCZYTXT = std::string(utf8::Left(DOTYCZYTXT, 200000));

  // The copy captions of the sales form: with the fixed caption the printer makes the copies.
  PrzygotujNapisy(napisKopiaOrg, 0, 70, /*staleZKopiami*/ false);
}

// The sign of the amount due picks the account: below zero the company's, zero or above the
// customer's. With -120.00 and idRachunkuFirmy 0, the account is GLO.ID_KONTA_BANKOWEGO; a missing
// customer id is resolved inside the query instead.
void WydrukKorektySzczegolnej::RachunekWgKwoty(double idRachunkuFirmy, double idRachunkuKontrahenta) {
  const bool firmy = DOKHRAP.DO_ZAPLATY.value() < Decimal(0);
  const double konto = firmy ? (idRachunkuFirmy > 0 ? idRachunkuFirmy : GLO.ID_KONTA_BANKOWEGO) : idRachunkuKontrahenta;
  const std::string& suffix = firmy ? korekta_.rachunekFirmy : korekta_.rachunekKontrahenta;
  sulrun::EXECSQL(ZapytanieRachunkuKorekty(firmy, konto, DOKHRAP.ID_KONTRAHENTA));
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  // Emptied first, so that a query without rows leaves no earlier account behind; the empty number
  // then ends the method with both printed fields blank.
  rachunek_ = {};
  if (vax.Next() == 0) rachunek_ = {Kolumna(vax, 1), Kolumna(vax, 2), Kolumna(vax, 3), Kolumna(vax, 4)};
  vax.Release();
  NUMERRACHUNKU.clear();
  NAZWABANKU.clear();
  if (rachunek_.numer.empty()) return;
  NAZWABANKU = rachunek_.bank + suffix;
  // The currency symbol precedes the number only on a currency document whose account has one, for
  // example "EUR " before the digits.
  const std::string waluta = DOKHRAP.DOK_WAL == 1 && !rachunek_.waluta.empty() ? rachunek_.waluta + " " : "";
  NUMERRACHUNKU = waluta + PodajRachunekBankowy(rachunek_.numer, rachunek_.lk, 0, 1);
}

// The rates are collected before anything is printed, because the space for the whole table is
// requested by row count and the shared result file has to be released first.
void WydrukKorektySzczegolnej::TabelaVatKorekty() {
  sulrun::EXECSQL(ZapytanieTabeliVatKorekty(id_korekty));
  SprawdzBlad();
  struct Stawka {
    std::string kod;
    Decimal netto, vat;
  };
  std::vector<Stawka> stawki;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0)
    stawki.push_back({std::string(utf8::Left(Kolumna(vax, 1), 2)), faktura::Kol(vax, 2), faktura::Kol(vax, 3)});
  vax.Release();

  const int w = korekta_.szerokoscTabeliVat;
  // Three rates ask for one heading, three rows and one summary together. Without rates the
  // heading and a summary of zeros are still printed.
  RazemNaStronie({{"NAGLOWEKVAT", 1}, {"SEKCJAVAT", static_cast<int>(stawki.size())}, {"PODSUMOWANIEVAT", 1}});
  Drukuj("NAGLOWEKVAT", w, 1, 1);
  // Zeroed here so that a repeated call does not add to the previous totals.
  sumaNetto_ = sumaVat_ = sumaBrutto_ = Decimal(0);
  for (const auto& s : stawki) {
    VAT_STAWKA = s.kod;
    VAT_NETTO = s.netto;
    VAT_VAT = s.vat;
    // Gross is not read from the table but added up per row, so the totals agree: 100.00 + 23.00
    // and 50.00 + 4.00 give 150.00 net, 27.00 VAT and 177.00 gross.
    VAT_BRUTTO = s.netto + s.vat;
    Drukuj("SEKCJAVAT", w, 0, 1);
    sumaNetto_ += s.netto;
    sumaVat_ += s.vat;
    sumaBrutto_ += s.netto + s.vat;
  }
  // The summary band prints these bound fields, so they must be filled before it is drawn.
  SUMA_NETTO_K = sumaNetto_;
  SUMA_VAT_K = sumaVat_;
  SUMA_BRUTTO_K = sumaBrutto_;
  Drukuj("PODSUMOWANIEVAT", w, 0, 1);
}

// Both texts are set before the band is drawn, since it prints their current values.
void WydrukKorektySzczegolnej::DoZaplatyKorekty(const Decimal& kwota, const std::string& waluta) {
  DOZAPLATYSLOWNIE = Slownie(kwota, "PLN");
  DOZAPLATYSTR = "DO ZAPŁATY: " + faktura::Kwota(kwota) + " " + waluta;
  RazemNaStronie({{"DOZAPLATY", 1}});
  Drukuj("DOZAPLATY", 100, 2);
}

}  // namespace kv
