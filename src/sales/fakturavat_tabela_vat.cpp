// The VAT table of the invoice (one line per rate and the totals, also split into the positions
// subject to VAT and those outside it) and the decision whether an invoice issued for a receipt is
// stored in the e-document archive.
#include <string>

#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "platform/runtime/utf8.h"
#include "sales/fakturavat.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

// `tryb`: "" the whole table ("OGÓŁEM"), "bez --" the positions subject to VAT ("RAZEM VAT"), "--"
// the positions outside VAT ("RAZEM", no lines).
void FakturaVAT::DrukujTabeleVat(std::string_view tryb) {
  // The VAT sums start afresh at every call, because a split table calls this twice and each half
  // prints its own totals. sumaDokumentu_ is left alone and keeps growing over both calls: 123.00
  // subject to VAT and 50.00 outside it leave 173.00.
  SUMA_VATNETTO = Decimal(0);
  Decimal sumaVat, sumaBrutto;
  const std::string id = Id(id_dok_handl);
  // One packaging position is enough to set this to 1. DoZaplaty reads the flag later, so the
  // table must run before the amount due.
  opakowania_ = faktura::Liczba(sulrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=" +
                                                id + " and rodzaj_artykulu='O'")) > Decimal(0)
                    ? 1
                    : 0;
  SprawdzBlad();
  const bool walutowy = walutowy_ == 1;
  std::string sql;
  if (opakowania_ == 0) {
    const std::string widok = DOKHRAP.ID_FZAL_ORG > 0 ? "inter_dokh_vat p" : "inter_dokh_vat_v p ";
    sql = std::string(" select p.KOD_VAT, ") + (walutowy ? "p.netto_wal, p.vat_wal, p.vat " : "p.netto, p.vat ") +
          " from " + widok + " inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " + id +
          (tryb == "bez --" ? " and p.kod_vat<>'--'" : tryb == "--" ? " and p.kod_vat='--'" : "") +
          " order by s.stawka desc,s.kod_vat asc";
  } else {
    // With returnable packaging the lines come from the positions that are not packaging.
    const std::string rest = " from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO = " + id +
                             " and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = "
                             "v.KOD_VAT order by v.stawka desc";
    // Prices counted from gross take the VAT out of the summed gross: 123.00 at a rate of 23 gives
    // 123 * 23 / 123 = 23.00 VAT and 100.00 net. For Netto the VAT goes on top: 100.00 gives
    // 23.00. Rounding falls on the sum per rate, not on the positions.
    if (DOKHRAP.OBLICZANIE_WG_CEN.clip() != "Netto")
      sql = std::string(" select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), "
                        "ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum (") +
            (walutowy ? "pf.wartosc_brutto_wal" : "pf.wartosc_brutto") + ") s_brutto " + rest;
    else
      sql = std::string(" select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select pf.KOD_VAT, sum (") +
            (walutowy ? "pf.wartosc_netto_wal" : "pf.wartosc_netto") + ") s_netto " + rest;
  }
  sulrun::EXECSQL(sql);
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    const std::string kod = Kolumna(vax, 1);
    // The packaging queries carry no condition for the split, so rows of the other half are
    // dropped here; the plain query filters in its where clause.
    if (opakowania_ == 1 && ((tryb == "bez --" && kod == "--") || (tryb == "--" && kod != "--"))) continue;
    VAT_STAWKA = kod;
    VAT_NETTO = faktura::Liczba(Kolumna(vax, 2));
    VAT_VAT = faktura::Liczba(Kolumna(vax, 3));
    // The gross is taken before VAT_VAT may be replaced from column 4, so it stays net plus VAT in
    // one currency.
    VAT_BRUTTO = VAT_NETTO.value() + VAT_VAT.value();
    if (walutowy && vatWPln_) VAT_VAT = faktura::Liczba(Kolumna(vax, 4));
    if (tryb != "--" && !trybRachunku_) {
      DrukujPasmo("SEKCJAVAT", 0, 0, 1, 0);
      ++liniiVat_;
    }
    SUMA_VATNETTO += VAT_NETTO.value();
    sumaVat += VAT_VAT.value();
    sumaBrutto += VAT_BRUTTO.value();
    sumaDokumentu_ += VAT_BRUTTO.value();
  }
  vax.Release();
  // A bill leaves here with sumaDokumentu_ already summed, which the goods total and the amount
  // due need, but prints no table.
  if (trybRachunku_) return;
  auto stawka = Raport.control("STRING69");
  if (tryb != "--") {
    SUMA_VAT_VAT = faktura::Kwota(sumaVat);
    SUMA_VATBRUTTO = faktura::Kwota(sumaBrutto);
    stawka.setText("");
  } else {
    SUMA_VAT_VAT.clear();
    SUMA_VATBRUTTO = faktura::Kwota(sumaBrutto);
    stawka.setText("--");
    auto linia = Raport.control("LINIAOPISU:2");
    // Right alignment is meant for this one sentence; it is put back to left afterwards so that
    // later free lines do not inherit it.
    linia.setAlignment(report::Align::Right);
    LiniaWolna("Suma pozycji nie podlegających VAT (odwrotne obciążenie)");
    linia.setAlignment(report::Align::Left);
  }
  Napis("STRING70", tryb == "bez --" ? "RAZEM VAT" : tryb == "--" ? "RAZEM" : "OGÓŁEM");
  DrukujPasmo("PODSUMOWANIEVAT", 0, 0, 1, 0);
}

void FakturaVAT::UstalZapisObrazuEDok() {
  const std::string kiedy = sulrun::POBIERZPARAMKONF("s", "ZapiszObrazEDok");
  bool zapisz = kiedy == "Po zatwierdzeniu";
  if (kiedy == "Po zatwierdzeniu gdy dokument z zamówienia internetowego") {
    // The database is asked only under this setting; a result other than 1 means no archive image.
    zapisz = utf8::Clip(sulrun::FUNCSQL("select dbo.ZD_Func_CzyDHzZamInternetowego(" + Id(id_dok_handl) + ")")) == "1";
    SprawdzBlad();
  }
  if (zapisz) {
    PDFG.GENERATE = 1;
    PDFG.OBRAZEDOK = 1;
  }
}

}  // namespace kv
