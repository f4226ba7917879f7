// FakturaKorygujacaVAT_Rap: the corrective VAT invoice of one trade document (report 14): the
// correction of an invoice, an internal invoice, a currency or intra-Community invoice, a bill, a
// collective correction of several invoices, the corrections of an advance invoice and of a final
// invoice, and the return to a retail receipt. This file holds the run: the document from the
// launch context (a warehouse correction prints its trade document), the chain of corrections, the
// documents corrected, the currency, the parties and bank account, the title, the header bands, the
// value of the correction by rate, the amount due, the rate lines and the closing sections. A
// document that corrects nothing is refused, and so is a warehouse correction without a trade
// document.
#include "sales/fakturakorygujacavat_rap.h"

#include <string>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "sales/fakturakorygujacavat.h"
#include "sales/kontekst_faktury.h"
#include "sales/lancuch_korekt.h"
#include "sales/tytul_faktury.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kol;
using faktura::Kolumna;

namespace {

constexpr OpisRaportu kOpis{"FakturaKorygujacaVAT_Rap", "kolva035", "KOLVA035$REPORT", "KOLVA035$PROGRESSWINDOW",
                            "DOKUMENT_HANDLOWY_RAP", 25, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ false};

std::string WalutaBazowa() {
  const std::string w = GLO.WAL_BAZOWA.clip();
  return w.empty() ? std::string("PLN") : w;
}

// A rate with four places and a decimal comma, a blank between thousands.
std::string Kurs(const Decimal& kurs) {
  return std::string(utf8::Clip(sulrun::Trimmed(FormatPicture(Value(kurs.rounded(4)), "@n-7_`4"))));
}

}  // namespace

FakturaKorygujacaVAT::FakturaKorygujacaVAT(std::uint8_t podglad, double id)
    : WydrukFaktury(kOpis, podglad, id), id_korekty(id) {
  auto& r = Raport;
  r.bind("NUMERRACHUNKU", NUMERRACHUNKU);
  r.bind("NAZWABANKU", NAZWABANKU);
  r.bind("NUMERSWIFT", NUMERSWIFT);
  r.bind("DOTYCZYTXT", DOTYCZYTXT);
  r.bind("KOREKTA_STR", KOREKTA_STR);
  r.bind("RAZEMTXT", RAZEMTXT);
  r.bind("OGOLEM_NETTO", OGOLEM_NETTO);
  r.bind("OGOLEM_VAT", OGOLEM_VAT);
  r.bind("OGOLEM_BRUTTO", OGOLEM_BRUTTO);
}

void FakturaKorygujacaVAT::Zapytanie(const std::string& sql) {
  sulrun::EXECSQL(sql);
  SprawdzBlad();
}

std::vector<std::string> FakturaKorygujacaVAT::Wiersz(const std::string& sql, int kolumn) {
  Zapytanie(sql);
  auto& vax = ResultFileOf(ResultFileId::VAX);
  std::vector<std::string> w(static_cast<std::size_t>(kolumn));
  if (vax.Next() == 0)
    for (int i = 0; i < kolumn; ++i) w[static_cast<std::size_t>(i)] = Kolumna(vax, i + 1);
  vax.Release();
  return w;
}

// --- Start of the run.

void FakturaKorygujacaVAT::PoczatekRaportu() {
  opcje_ = WczytajOpcjeKorekty();
  PrzygotujNapisy(opcje_.NapisKopiaOrg, opcje_.DrukujGodzine);
  const std::string sort = opcje_.Sortowanie.clip();
  prefiksSortowania_ = sort == "wg nazwy"                  ? "a.nazwa,"
                       : sort == "wg indeksu katalogowego" ? "a.indeks_katalogowy,"
                       : sort == "wg indeksu handlowego"   ? "a.indeks_handlowy,"
                                                           : "";
  // A warehouse correction prints the trade document it was issued for.
  const DokumentFaktury dokument = DokumentKorektyZKontekstu(PRL.KONTEKST.str(), id_korekty);
  SprawdzBlad();
  if (dokument.zrodlo == DokumentFaktury::Zrodlo::BrakDlaWydania)
    Ostrzezenie("Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!");
  if (dokument.zrodlo == DokumentFaktury::Zrodlo::ZKorektyWydania) {
    id_korekty = dokument.id;
    UstawIdDokumentu(dokument.id);
  }
  DaneLancucha();
}

void FakturaKorygujacaVAT::DaneLancucha() {
  Zapytanie("select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, ID_KOREKTY_ZBIORCZEJ from DOKUMENT_HANDLOWY with "
            "(nolock) where ID_DOKUMENTU_HANDLOWEGO = " +
            Id(id_korekty));
  auto& vax = ResultFileOf(ResultFileId::VAX);
  const bool jest = vax.Next() == 0;
  if (jest) {
    idKorygowanego_ = Kol(vax, 1).toDouble();
    idOryginalnego_ = Kol(vax, 2).toDouble();
    idKorektyZbiorczej_ = Kol(vax, 3).toDouble();
  }
  vax.Release();
  if (!jest) return;  // no such document: the view finds nothing ("Brak danych do wydruku.")
  // A document that corrects nothing would print as a correction of nothing, and be locked.
  if (!faktura::JestKorekta(idKorygowanego_, id_korekty) && idKorektyZbiorczej_ <= 0) {
    const std::string numer = sulrun::FUNCSQL("select NUMER from DOKUMENT_HANDLOWY with (nolock) where "
                                              "ID_DOKUMENTU_HANDLOWEGO = " +
                                              Id(id_korekty));
    PrzerwijBledem(faktura::TekstNieKorekty(numer));
  }
  idFzalOrg_ = faktura::Liczba(sulrun::FUNCSQL("select id_fzal_org from dokument_handlowy with (nolock) where "
                                               "id_dokumentu_handlowego = " +
                                               Id(idOryginalnego_)))
                   .toDouble();
  SprawdzBlad();
  idRozrachunku_ = faktura::Liczba(sulrun::FUNCSQL("select id_rozrachunku from rozrachunek_mag_v with (nolock) where "
                                                   "id_firmy=" +
                                                   Id(GLO.ID_FIRMY) + " and id_nag_dok_m=" + Id(id_korekty) +
                                                   " and typ_dok='h'"))
                       .toDouble();
  SprawdzBlad();
  pierwszyZKorygowanym_ = idKorygowanego_ == idOryginalnego_;
}

// The documents the correction corrects: "FV 1/06/2024, data wystawienia: ..., data ...".
void FakturaKorygujacaVAT::DokumentyKorygowane() {
  const std::string kolumny =
      "b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY, b.trybrejestracji, b.id_fzal_org, b.dok_korekty, "
      "b.przelicznik_wal";
  const std::string pierwszy = Id(idOryginalnego_);
  std::string sql;
  if (idKorektyZbiorczej_ <= 0) {
    // The chain's documents before this one: its first document and the corrections of the chain.
    const std::string lancuch = faktura::WarunekDokumentowLancucha(idOryginalnego_, id_korekty, true);
    switch (opcje_.UkryjNrKorygowane) {
      case 1:
        sql = "select top 2 " + kolumny + " from dokument_handlowy b with (nolock) where " + lancuch +
              " and (b.id_dokumentu_handlowego=b.id_dok_oryginalnego or b.id_dokumentu_handlowego=" +
              Id(idKorygowanego_) + ")";
        break;
      case 3:
        sql = "select top 1 " + kolumny + " from dokument_handlowy b with (nolock) where b.id_dokumentu_handlowego=" +
              pierwszy;
        break;
      default: sql = "select " + kolumny + " from dokument_handlowy b with (nolock) where " + lancuch; break;
    }
    sql += " order by b.id_dokumentu_handlowego";
  } else {
    // The trade documents of the warehouse documents the collective correction's warehouse
    // documents correct, in their chains.
    std::string warunek = " where dm3.ID_DOKUMENTU_HANDLOWEGO = " + Id(idKorektyZbiorczej_) +
                          " and dm2.ID_DOK_MAGAZYNOWEGO < dm3.ID_DOK_MAGAZYNOWEGO";
    if (opcje_.UkryjNrKorygowane == 1)
      warunek += " and (dm2.ID_DOK_MAGAZYNOWEGO = dm3.ID_DOK_ORYGINALNEGO or dm2.ID_DOK_MAGAZYNOWEGO = "
                 "dm3.ID_DOK_KORYGOWANEGO)";
    if (opcje_.UkryjNrKorygowane == 3) warunek += " and dm2.ID_DOK_MAGAZYNOWEGO = dm3.ID_DOK_ORYGINALNEGO";
    sql = "select distinct " + kolumny +
          ", b.id_dokumentu_handlowego from dokument_handlowy b with (nolock) inner join dokument_magazynowy dm2 with "
          "(nolock) on (dm2.ID_DOKUMENTU_HANDLOWEGO = b.id_dokumentu_handlowego) inner join dokument_magazynowy dm3 "
          "with (nolock) on (dm3.ID_DOK_ORYGINALNEGO = dm2.ID_DOK_ORYGINALNEGO)" +
          warunek + " and b.ID_DOKUMENTU_HANDLOWEGO > 0 order by b.id_dokumentu_handlowego";
  }
  Zapytanie(sql);
  const bool przed2013 = DOKHRAP.DATA_WYSTAWIENIA < DateToDay(2013, 1, 1);
  const bool ciagla = opcje_.DataSprzedazyCiagla == 1 && idFzalOrg_ <= 0;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  DOTYCZYTXT.clear();
  while (vax.Next() == 0) {
    if (!DOTYCZYTXT.empty()) DOTYCZYTXT += "; ";
    DOTYCZYTXT += std::string(utf8::Clip(sulrun::Trimmed(Kolumna(vax, 1)))) + ", data wystawienia: " +
                  faktura::Data(faktura::Dzien(vax, 2)) + ", ";
    const bool zaliczkowaKorekta = Kolumna(vax, 6) == "1" && Kol(vax, 5) > Decimal(0);
    if (Kolumna(vax, 4) != "3" && !zaliczkowaKorekta)
      DOTYCZYTXT += przed2013 ? "data sprzedaży: " : "data dostawy/wykonania usługi: ";
    else
      DOTYCZYTXT += std::string("data ") + (zaliczkowaKorekta ? "zwrotu" : "otrzymania") + " należności: ";
    const std::int32_t sprzedaz = faktura::Dzien(vax, 3);
    DOTYCZYTXT += ciagla ? FormatPicture(Value(static_cast<long long>(sprzedaz)), "@d14-") : faktura::Data(sprzedaz);
  }
  vax.Release();
  DOTYCZYTXT = std::string(utf8::Left(DOTYCZYTXT, 200000));
}

void FakturaKorygujacaVAT::OtworzPliki() {
  for (auto* f : {&Access<FIRMA>(), &Access<ADRESY_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(),
                  &Access<TYP_DOKUMENTU_HANDLOWEGO>(), &Access<DOKUMENT_HANDLOWY>(),
                  &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>()})
    f->Open();
}

void FakturaKorygujacaVAT::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  for (auto* f : {&Access<FIRMA>(), &Access<ADRESY_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(),
                  &Access<TYP_DOKUMENTU_HANDLOWEGO>(), &Access<DOKUMENT_HANDLOWY>(),
                  &Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>()})
    f->Close();
}

void FakturaKorygujacaVAT::PowiazZmienne() { BIND("id_korekty", &id_korekty); }

bool FakturaKorygujacaVAT::UstawWidok() {
  widok_.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_korekty");
  return true;
}

// --- One record: the correction.

void FakturaKorygujacaVAT::PrzetworzRekord() {
  DOKH.ID_DOKUMENTU_HANDLOWEGO = DOKHRAP.ID_DOKUMENTU_HANDLOWEGO;
  if (Access<DOKUMENT_HANDLOWY>().Fetch(PK_DOKUMENT_HANDLOWY) != 0) Access<DOKUMENT_HANDLOWY>().Clear();
  Waluta();
  if (PobierzDaneKontrahenta(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.ID_KONTRAHENTA) == 1) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  Strony(sygnaturaKorygowanego_);
  Rachunek();
  if (opcje_.UkryjFormePlatnosci == 1)
    Ukryj({"TERMINPLATNOSCI"});
  else
    TERMINPLATNOSCI = PodajTerminPlatnosci(DOKHRAP.DATA_WYSTAWIENIA, DOKHRAP.DATA_SPRZEDAZY, DOKHRAP.TERMIN_PLAT,
                                           DOKHRAP.FORMA_PLATNOSCI.clip());
  const bool bezPlatnika = DOKHRAP.ID_PLATNIKA == DOKHRAP.ID_KONTRAHENTA || opcje_.UkryjPlatnika == 1;
  Platnik(bezPlatnika, opcje_.ZamienNapisPlatnik, opcje_.DrukujIdKlienta, sygnaturaKorygowanego_, "nr klienta");
  WierszSwift("NUMERSWIFT", bezPlatnika);
  Tytul();
  NaglowekKorekty();
  Pozycje();
  WartoscKorekty();
  DoZaplaty();
  LinieKursow();
  Zakonczenie();
}

// The currency of the print: a document in a foreign currency prints in it, or in the base currency
// when the person says so (a document in the base currency prints as a domestic one at once).
void FakturaKorygujacaVAT::Waluta() {
  walutowy_ = DOKHRAP.DOK_WAL;
  kurs_ = DOKHRAP.PRZELICZNIK_WAL.value();
  dataKursu_ = DOKHRAP.DATA_KURSU;
  bool pozycjeZVat = false;
  if (walutowy_ == 1) {
    pozycjeZVat = faktura::Liczba(sulrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego  with (nolock) "
                                                  "where id_dok_handlowego=" +
                                                  Id(id_korekty) + " and kod_vat<>'0'")) > Decimal(0);
    SprawdzBlad();
  }
  vatWPln_ = walutowy_ == 1 && (pozycjeZVat || DOKHRAP.KRAJOWA_W_WALUCIE == 1);
  const std::string symbol = DOKHRAP.SYM_WAL.clip();
  if (walutowy_ == 1 && DOKHRAP.KRAJOWA_W_WALUCIE != 1) {
    if (symbol == WalutaBazowa() || WBazowejWalucie(symbol)) {
      walutowy_ = 0;
      vatWPln_ = false;
    }
  }
  sufiks_ = walutowy_ == 1 ? "_WAL" : "";
  waluta_ = walutowy_ == 1 ? symbol : std::string("zł");
  WALUTA_NAW = "(" + waluta_ + ")";
  WALUTA_VAT = walutowy_ == 1 && !vatWPln_ ? "(" + symbol + ")" : std::string("(zł)");
  if (walutowy_ == 1 && vatWPln_) Napis("KWOTAVAT_STR", "Kwota VAT (zł)");
}

// The bank account: the buyer's when the amount due is 0 or less (the buyer gets money back), else
// the company's own.
void FakturaKorygujacaVAT::Rachunek() {
  std::string walutaKonta;
  const bool walutowyZagraniczny = walutowy_ == 1 && DOKHRAP.KRAJOWA_W_WALUCIE == 0;
  if (DOKHRAP.DO_ZAPLATY.value() <= Decimal(0)) {
    // The buyer's account: only one of the payer's own (an own account's id names no account of
    // the buyer's).
    const std::string platnik = Id(DOKHRAP.ID_PLATNIKA);
    const std::string sql =
        DOKHRAP.ID_RACHUNKU_FIRMY > 0
            ? "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty, b.swift from rachunek_kontrahenta r  with (nolock) "
              "INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku=" +
                  Id(DOKHRAP.ID_RACHUNKU_FIRMY) + " and r.id_kontrahenta=" + platnik
            : std::string();
    std::vector<std::string> w;
    if (!sql.empty()) w = Wiersz(sql, 5);
    if (sql.empty() || w[0].empty())
      w = Wiersz("select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty, b.swift from rachunek_kontrahenta r  with "
                 "(nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku in "
                 "(select id_rachunku from kontrahent where id_kontrahenta=" +
                     platnik + ")",
                 5);
    if (!w[0].empty()) {
      NUMERRACHUNKU = PodajRachunekBankowy(w[0], w[2], 0, 1);
      if (walutowyZagraniczny) NUMERRACHUNKU = KON.SYM_KRAJU.clip() + NUMERRACHUNKU.clip();
      NAZWABANKU = w[1] + " (Bank i rachunek nabywcy)";
      NUMERSWIFT = w[4];
      walutaKonta = w[3];
    }
  } else {
    double konto = DOKHRAP.ID_RACHUNKU_FIRMY;
    if (konto == 0) {
      konto = GLO.ID_KONTA_BANKOWEGO;
      if (GLO.ID_KONTA_MAGAZYNU > 0) konto = GLO.ID_KONTA_MAGAZYNU;
    }
    const auto w = Wiersz("select r.numer_rachunku, b.nazwa , r.lk, r.sym_waluty,r.sym_kraju,b.swift from "
                          "rachunek_firmy r  with (nolock)  INNER JOIN banki b  with (nolock) on (b.id_banku = "
                          "r.id_banku) where r.id_rachunku = " +
                              Id(konto),
                          6);
    NUMERRACHUNKU = PodajRachunekBankowy(w[0], w[2], 0, 1, static_cast<std::int32_t>(DOKHRAP.ID_PLATNIKA),
                                         static_cast<std::int32_t>(konto));
    if (!w[4].empty()) NUMERRACHUNKU = w[4] + " " + NUMERRACHUNKU.clip();
    NAZWABANKU = w[1];
    NUMERSWIFT = w[5];
    walutaKonta = w[3];
  }
  switch (opcje_.KontoSwift) {
    case 1: Pokaz({"SWIFT_STR", "NUMERSWIFT"}); break;
    case 2:
      if (walutaKonta != WalutaBazowa()) Pokaz({"SWIFT_STR", "NUMERSWIFT"});
      break;
    case 3: Ukryj({"BANK_STR", "KONTO_STR", "SWIFT_STR", "NAZWABANKU", "NUMERRACHUNKU", "NUMERSWIFT"}); break;
    default: break;
  }
}

void FakturaKorygujacaVAT::Tytul() {
  DaneTytuluKorekty d;
  d.sygnaturaKorygowanego = sygnaturaKorygowanego_;
  d.numer = DOKHRAP.NUMER.clip();
  d.dataWystawienia = DOKHRAP.DATA_WYSTAWIENIA;
  d.zwrotParagonu = rodzaj_.zwrotParagonu;
  d.protokol = opcje_.DrukujProtokol == 1;
  d.wewnetrzny = DOKHRAP.WEWNETRZNY == 1;
  d.zbiorcza = rodzaj_.zbiorcza && opcje_.DrukujInfoKorZbiorcza == 1;
  d.walutowy = walutowy_ == 1;
  d.krajowyWWalucie = DOKHRAP.KRAJOWA_W_WALUCIE == 1;
  d.uproszczonaWE = DOKHRAP.UPROSZCZONA_WE == 1;
  d.oznaczenieMP = DOKHRAP.MP == 1;
  d.drukujFaktureDlaRachunku = opcje_.DrukujFakturaDlaRachunku;
  const TytulFaktury t = UstalTytulKorekty(d, [&](const char* funkcja) {
    std::string opis = sulrun::FUNCSQL(std::string("select dbo.") + funkcja + "(" + Id(id_korekty) + ",'s')");
    SprawdzBlad();
    return opis;
  });
  // The title is kept whole: a collective internal correction's is longer than fifty characters.
  tytul_ = t.naglowek;
  NAGLOWEKDOKUMENTU = tytul_;
  OPISTYPU = t.opisTypu;
  NOTAWE = t.notaWE;
  GLO.NUMERSTOPKI = DOKHRAP.NUMER.clip();
  Raport.setTitle(tytul_);
  const std::string nazwaPdf = NAZWAPDFZESLOTU.clip().empty() ? tytul_ : NAZWAPDFZESLOTU.clip();
  NAZWARAPORTUPDF = sulrun::REPLACEPROC2(nazwaPdf, "/", "_");
  if (opcje_.DrukujKodKreskowy == 1) {
    if (TrybTekstowyRaportu()) {
      KODKRESKOWY = DOKHRAP.KOD_KRESKOWY.clip();
    } else {
      KODKRESKOWY = KodKreskowyEAN13(DOKHRAP.KOD_KRESKOWY.str());
      SprawdzBlad();
    }
  }
  Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
}

// The header bands: the company, the document's data, the additional fields, the documents
// corrected and the reason.
void FakturaKorygujacaVAT::NaglowekKorekty() {
  UkladPrzedNaglowkiem();
  PODAJNAGLOWEKMAGAZYNU(DOKHRAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  RamkiNazw();
  DrukujPasmo("NAGLOWEKFIRMY", 0, 1, 0, 0, 140);
  DrukujPasmo("DANENAGLOWKOWE", 0, 1, 0, 0, 140);
  LiniaWolna("");
  sulrun::KLASYFIKATORY_INITUSE("Dokument_handlowy", "id_dokumentu_handlowego", id_korekty, polaDodatkowe_);
  if (opcje_.PrzedPoPozycjach == 0 &&
      sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_, Raport.band("POLADODATKOWE"),
                                   opcje_.PolaDodatkowe.str()) == 0)
    DrukujPasmo("POLADODATKOWE", 1, 1, 0, 0);
  if (opcje_.UkryjNrKorygowane != 2) DokumentyKorygowane();
  // The reason of the correction prints with "Drukuj podstawę korekty" (DrukujUwagi 1).
  if (opcje_.DrukujUwagi != 1) {
    Ukryj({"PODSTAWA_STR", "DOKHRAP:UWAGI"});
    DOKHRAP.UWAGI.clear();
  }
  DrukujPasmo("TYTULKOREKTY", 1, 1, 0, 0);
  DanePracownika(opcje_.DrukujPracownika);
  NaglowkiKolumn(opcje_.DrukujPKW_SWW, opcje_.DrukujIKat);
}

// The value of the correction: one line per rate, from the stored VAT table (or the advance
// invoice's), with the total.
void FakturaKorygujacaVAT::WartoscKorekty() {
  KOREKTA_STR = "Wartość korekty";
  RazemNaStronie({{"NAGLOWEKKOREKTY", 1}, {"NAGLOWEKVAT", 1}, {"SEKCJAVAT", 3}, {"PODSUMOWANIEVAT", 1}});
  DrukujPasmo("NAGLOWEKKOREKTY", 1, 1, 0, 0);
  DrukujPasmo("NAGLOWEKVAT", 1, 0, 1, 0);
  if (rodzaj_.korektaZaliczkowej) {
    TabelaVatZaliczek();
    return;
  }
  Zapytanie("select KOD_VAT, NETTO" + sufiks_ + ", VAT" + sufiks_ + ",vat from INTER_DOKH_VAT  where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            Id(id_korekty));
  WierszeVat(vatWPln_);
  sumaBrutto_ = OGOLEM_BRUTTO.value();
}

// The amount due in figures and in words, and the paid box.
void FakturaKorygujacaVAT::DoZaplaty() {
  const Decimal kwota = OGOLEM_BRUTTO.value();
  DOZAPLATYSLOWNIE = Slownie(kwota, waluta_ == "zł" ? std::string() : waluta_);
  DOZAPLATYSTR = "DO ZAPŁATY: " + faktura::Kwota(kwota) + " " + waluta_;
  bool zaplacono = false;
  if (DOKHRAP.FORMA_PLATNOSCI.clip() == "gotówka" && DOKHRAP.TERMIN_PLAT == DOKHRAP.DATA_WYSTAWIENIA) {
    zaplacono = faktura::Liczba(sulrun::FUNCSQL("select count(*) from inter_fin_rozrach where id_rozrachunku=" +
                                                Id(idRozrachunku_) + " and czy_powstaje_rozrachunek=2")) > Decimal(0);
    SprawdzBlad();
  }
  Raport.control("BOX10").setHidden(!zaplacono || GLO.DRUKUJTEKSTOWO == 1);
  Raport.control("ZAPLACONO_STR").setHidden(!zaplacono);
  DrukujPasmo("DOZAPLATY", 2, 1, 0, 0);
}

// The tax amount at the rates of the document's currency: one line before 2014, one per tax point
// from 1 January 2014.
void FakturaKorygujacaVAT::LinieKursow() {
  if (walutowy_ != 1 || OGOLEM_VAT.value().isZero() || opcje_.UkryjKursDlaWalutowych == 1) return;
  const std::string symbol = DOKHRAP.SYM_WAL.clip();
  if (DOKHRAP.DATA_WYSTAWIENIA < DateToDay(2014, 1, 1)) {
    LiniaWolna("Kwota podatku wg kursu " + symbol + " " + Kurs(kurs_) + " z dnia " + faktura::Data(dataKursu_));
    return;
  }
  if (!ZapytanieSekcji("select * from dbo.VN_Func_PodajMomentyFaktury(" + Id(id_korekty) + ")")) return;
  struct Linia {
    Decimal vat, kurs;
    std::string waluta;
    std::int32_t data = 0;
  };
  std::vector<Linia> linie;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0)
    if (!Kol(vax, 7).isZero()) linie.push_back({Kol(vax, 7), Kol(vax, 3), Kolumna(vax, 4), faktura::Dzien(vax, 2)});
  vax.Release();
  for (const auto& l : linie) {
    kurs_ = l.kurs;
    dataKursu_ = l.data;
    LiniaWolna("Kwota " + faktura::Kwota(l.vat) + " zł podatku wg kursu " + l.waluta + " " + Kurs(l.kurs) + " z dnia " +
               faktura::Data(l.data));
  }
}

void FakturaKorygujacaVAT::Zakonczenie() {
  if (opcje_.PrzedPoPozycjach == 1 &&
      sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_, Raport.band("POLADODATKOWE"),
                                   opcje_.PolaDodatkowe.str()) == 0)
    DrukujPasmo("POLADODATKOWE", 1, 1, 0, 0);
  if (opcje_.DrukujAkcyze == 1 && DOKHRAP.AKCYZA != 2)
    Akcyza(id_korekty, rodzaj_.schematZaliczek
                           ? "Pozycje asortymentowe faktury po korekcie, które zawierają w cenie podatek akcyzowy"
                           : "");
  Podpisy(opcje_.BezPodpisow, opcje_.DrukujPracownika);
  if (opcje_.DrukujSpecZamKli != 0) NumeryZamowien(opcje_.DrukujSpecZamKli, DOKHRAP.ID_FZAL > 0, idKorygowanego_);
}

// --- End of the run.

void FakturaKorygujacaVAT::KoniecDanych() {
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKHRAP.ID_KONTRAHENTA, DOKHRAP.ID_PLATNIKA);
  GLO.SUBJECT = tytul_;
}

void FakturaKorygujacaVAT_Rap(std::uint8_t podglad, double id) { FakturaKorygujacaVAT(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(FakturaKorygujacaVAT_Rap);

}  // namespace kv
