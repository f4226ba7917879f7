// Paragon_Rap: the retail receipt of one trade document ("Paragon nr ..."): the company header, the
// seller and the buyer, the receipt's number and day, one line per position with its gross price,
// VAT and gross value, the VAT rows by rate and the totals, the payment form and the remarks. It
// refuses a document that is not registered, not a turnover document, an advance invoice or not
// approved, and asks before it prints a net-priced document in gross. A registered document that is
// not itself a receipt gets its receipt number from the database first (shown on this very
// printout). Layout P1$REPORT of module kolva040; report 5.
#include "sales/paragon_rap.h"

#include <array>
#include <string>

#include "frame/execrap.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "sales/wspolne_sprzedazy.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;

constexpr OpisRaportu kOpis{"Paragon_Rap", "kolva040", "P1$REPORT", "P1$PROGRESSWINDOW", "DOKUMENT_HANDLOWY",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The width of a name line of the receipt, in characters.
constexpr std::size_t kSzerokoscNazwy = 60;

std::uint8_t Klucz(std::string_view klucz) {
  return static_cast<std::uint8_t>(faktura::Liczba(sulrun::WARTOSCPARAMETRU(klucz)).toInt());
}

std::string Przyciete(std::string_view t) { return std::string(utf8::Clip(sulrun::Trimmed(t))); }

class Paragon : public RamaRaportu {
 public:
  Paragon(std::uint8_t podglad, double id) : RamaRaportu(kOpis, podglad, id), id_dokumentu(id) {
    auto& r = Raport;
    r.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    r.bind("FIR:NAZWA_PELNA", FIR.NAZWA_PELNA);
    r.bind("FIR:NIP", FIR.NIP);
    r.bind("ADRESSPRZEDAWCY", ADRESSPRZEDAWCY);
    r.bind("ADRFIR:KOD_POCZTOWY", ADRFIR.KOD_POCZTOWY);
    r.bind("ADRFIR:MIEJSCOWOSC", ADRFIR.MIEJSCOWOSC);
    r.bind("KON:NAZWA_PELNA", KON.NAZWA_PELNA);
    r.bind("ADRESNABYWCY", ADRESNABYWCY);
    r.bind("KON:MIEJSCOWOSC", KON.MIEJSCOWOSC);
    r.bind("KON:NIP", KON.NIP);
    r.bind("NUMERPARAGONU", NUMERPARAGONU);
    r.bind("DOKH:DATA_WYSTAWIENIA", DOKH.DATA_WYSTAWIENIA);
    r.bind("NAZWAART", NAZWAART);
    r.bind("NAZWAARTEXT", NAZWAARTEXT);
    r.bind("ILOSC_STR", ILOSC_STR);
    r.bind("JED", JED);
    r.bind("VAT", VAT);
    r.bind("CENA_BRUTTO", CENA_BRUTTO);
    r.bind("WART_VAT", WART_VAT);
    r.bind("WARTOSC", WARTOSC);
    r.bind("VAT_STAWKA", VAT_STAWKA);
    r.bind("PUSTY_C", PUSTY_C);
    r.bind("VAT_VAT", VAT_VAT);
    r.bind("VAT_BRUTTO", VAT_BRUTTO);
    r.bind("SUMA_VAT_VAT", SUMA_VAT_VAT);
    r.bind("SUMA_VAT_BRUTTO", SUMA_VAT_BRUTTO);
    r.bind("DOKH:FORMA_PLATNOSCI", DOKH.FORMA_PLATNOSCI);
    r.bind("DOKH:UWAGI", DOKH.UWAGI);
  }

 protected:
  void PoczatekRaportu() override {
    DrukujVAT = Klucz("DrukujVAT");
    DrukujIndeks = Klucz("DrukujIndeks");
    DrukujNabywce = Klucz("DrukujNabywce");
  }

  void OtworzPliki() override {
    for (auto* f : Pliki()) f->Open();
  }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : Pliki()) f->Close();
  }
  void PowiazZmienne() override { BIND("id_dokumentu", &id_dokumentu); }

  // The document, the checks, the receipt's number, the title, the seller and the buyer.
  void PrzygotujDane() override {
    WczytajFirmeSesji();
    if (!CzytajDokument()) return;  // the view finds nothing: "Brak danych do wydruku."

    switch (DOKH.TRYBREJESTRACJI) {
      case 1: PrzerwijBledem("Nie można drukować paragonu do dokumentu nierejestrowanego!");
      case 2: PrzerwijBledem("Nie można drukować paragonu do dokumentu nieobrotowego!");
      case 3: PrzerwijBledem("Nie można drukować paragonu do faktury zaliczkowej!");
      default: break;
    }
    if (DOKH.ZATWIERDZENIE != 0 && DOKH.WARTOSC_ZATWIERDZENIA > 0)
      PrzerwijBledem("Nie można drukować paragonu, który nie został zatwierdzony!");
    if (DOKH.OBLICZANIE_WG_CEN.clip() == "Netto" &&
        MESSAGE("Dokument wystawiony jest w trybie netto,|natomiast Paragon zostanie obliczony i wydrukowany w trybie "
                "brutto.|Czy na pewno chcesz wydrukować paragon?",
                sulrun::kQuestionTitle, MessageIcon::Question, "&Tak|&Nie", 2) != 1) {
      OdpowiedzRaportu = 2;
      ZakonczRaport();
    }

    // A registered document that is not a receipt has the database give it its receipt number,
    // and is read again: the number prints on this very receipt.
    const double typParagonu = faktura::Liczba(sulrun::FUNCSQL("select id_typu from typ_dokumentu_handlowego where "
                                                               "id_firmy=" +
                                                               Id(GLO.ID_FIRMY) + " and sygnatura='PR'"))
                                   .toDouble();
    SprawdzBlad();
    if (DOKH.ID_TYPU != typParagonu && DOKH.TRYBREJESTRACJI == 0) {
      sulrun::EXECSQL("call ZD_NadajNumerParagonu(" + Id(id_dokumentu) + ")");
      SprawdzBlad();
      sulrun::CLOSESQL();
      CzytajDokument();
    }

    tytul_ = "Paragon nr " + (DOKH.NUMER_PARAGONU.empty() ? DOKH.NUMER.clip() : DOKH.NUMER_PARAGONU.clip());
    NUMERPARAGONU = tytul_;
    PODAJNAGLOWEKMAGAZYNU(DOKH.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
    GLO.NUMERSTOPKI = DOKH.NUMER.clip();

    ADRFIR.ID_ADRESU = FIR.ID_ADRESU_DOM;
    if (Access<ADRESY_FIRMY>().TryFetch(PK_ADRESY_FIRMY) != 0) {
      sulrun::MSG_OSTRZEZENIE("Proszę określić domyślny adres dla firmy!");
      Access<ADRESY_FIRMY>().Clear();
    }
    ADRESSPRZEDAWCY = sulrun::PODAJADRES(ADRFIR.ULICA.clip(), ADRFIR.NR_DOMU.clip(), ADRFIR.NR_LOKALU.clip());
    if (!ADRFIR.POCZTA.empty()) ADRFIR.MIEJSCOWOSC = ADRFIR.POCZTA.clip();

    KON.ID_KONTRAHENTA = DOKH.ID_KONTRAHENTA;
    if (Access<KONTRAHENT>().TryFetch(PK_KONTRAHENT) != 0) Access<KONTRAHENT>().Clear();
    if (PobierzDaneKontrahenta(DOKH.DATA_WYSTAWIENIA, DOKH.ID_KONTRAHENTA) == 1) {
      OdpowiedzRaportu = 2;
      ZakonczRaport();
    }
    if (!KON.ULICA_LOKAL.empty()) ADRESNABYWCY = KON.ULICA_LOKAL.clip();
    KON.MIEJSCOWOSC = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
    NAZWARAPORTUPDF = sulrun::REPLACEPROC2(tytul_, "/", "_");
    Raport.setTitle(NAZWARAPORTUPDF.clip());
  }

  std::int32_t LiczbaRekordow() override { return static_cast<std::int32_t>(std::max<long long>(0, widok_.Records())); }
  bool UstawWidok() override {
    widok_.SetFilter("DOKH:ID_DOKUMENTU_HANDLOWEGO = id_dokumentu");
    return true;
  }
  bool OtworzWidok() override {
    if (widok_.Open() != 0) return false;
    widok_.Send("QUICKSCAN=on");
    return widok_.Set() == 0;
  }
  int CzytajWidok() override { return widok_.Next(); }
  void ZamknijWidok() override {
    if (!widok_.IsOpen()) return;
    widok_.Send("QUICKSCAN=off");
    widok_.Close();
  }

  void UkladRaportu() override { UstawUkladParagonu(); }

  void PrzetworzRekord() override {
    Drukuj("DANENAGLOWKOWE", 100, 0, 0);
    Drukuj("NAGLOWEKPOZYCJI", 100, 0, 0);
    Drukuj("TABPOZYCJI", 100, 1, 1);
    Pozycje();
    Raport.print(Raport.band("LINIA"));  // a drawn line: nothing for the plain-text library
    if (DrukujVAT == 0) WierszeVat();
    SUMA_VAT_VAT = DOKH.WARTOSC_BRUTTO.value() - DOKH.WARTOSC_NETTO.value();
    SUMA_VAT_BRUTTO = DOKH.WARTOSC_BRUTTO.value();
    Drukuj("PODSUMOWANIEVAT", 100, 0, 1);
    Drukuj("UWAGI", 100, 1, 0);
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKH.ID_KONTRAHENTA, DOKH.ID_PLATNIKA);
    GLO.SUBJECT = tytul_;
  }

 private:
  static std::array<FileManager*, 5> Pliki() {
    return {&Access<DOKUMENT_HANDLOWY>(), &Access<FIRMA>(), &Access<ADRESY_FIRMY>(), &Access<KONTRAHENT>(),
            &Access<POZYCJA_KOREKTY>()};
  }

  // Reads the document by its id; false when there is none.
  bool CzytajDokument() {
    DOKH.ID_DOKUMENTU_HANDLOWEGO = id_dokumentu;
    if (Access<DOKUMENT_HANDLOWY>().TryFetch(PK_DOKUMENT_HANDLOWY) == 0) return true;
    Access<DOKUMENT_HANDLOWY>().Clear();
    return false;
  }

  // The layout when the report opens: the footer's program line, the name column's caption, the
  // buyer's part, and in plain text the company header.
  void UstawUkladParagonu() {
    Raport.control("WYDRUKOWANO").setText(FooterText(GLO.WERSJABAZY.get()));
    auto nazwa = Raport.control("STRING9");
    if (DrukujIndeks == 1) nazwa.setText(Przyciete(nazwa.text()) + "/indeks katalogowy");
    if (DrukujIndeks == 2) nazwa.setText(Przyciete(nazwa.text()) + "/indeks handlowy");
    if (DrukujNabywce == 0) {
      for (auto k : {"KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:NIP", "KON:MIEJSCOWOSC", "STRINGN", "STRINGNIP"})
        Raport.control(k).hide();
    } else if (KON.PLATNIK_VAT != 1) {
      Raport.control("STRINGNIP").setText("PESEL");
      KON.NIP = KON.PESEL.clip();
    }
    if (KON.NAZWA.clip() == "Sprzedaż detaliczna")
      for (auto k : {"KON:NIP", "STRINGN", "STRINGNIP"}) Raport.control(k).hide();
    Drukuj("NAGLOWEK", 100, 0, 0);
    Raport.setTitle(NAZWARAPORTUPDF.empty() ? std::string("Paragon_Rap") : NAZWARAPORTUPDF.clip());
  }

  void Pozycje() {
    auto& pozycje = Access<POZYCJA_KOREKTY>();
    pozycje.Clear();
    POZKOR.ID_DOK_HANDLOWEGO = id_dokumentu;
    pozycje.SetAt(POZDOKMAG_IDDOKH_IHANDL);
    const bool nazwyKontrahenta = faktura::NazwyKontrahenta();
    const std::string rodzaj = DOKH.TYP_DOKUMENTU.clip();
    while (pozycje.Next() == 0 && POZKOR.ID_DOK_HANDLOWEGO == id_dokumentu) {
      // Quantity in the position's unit, negative for what comes back on a sale (and goes on a
      // purchase).
      Decimal q = POZKOR.ILOSC.value();
      if (!POZKOR.PRZELICZNIK.value().isZero()) q = (q / POZKOR.PRZELICZNIK.value()).rounded(4);
      const std::string kind = POZKOR.RODZAJ_POZYCJI.clip();
      if ((rodzaj == "s" && kind == "P") || (rodzaj == "z" && kind == "R")) q = -q;
      const Decimal a = POZKOR.RABAT.value(), b = POZKOR.RABAT2.value();
      const Decimal p = (a + b + a * b / Decimal(100)).rounded(2);
      CENA_BRUTTO = (POZKOR.CENA_BRUTTO.value() * (Decimal(1) + p / Decimal(100))).rounded(2);
      WARTOSC = (CENA_BRUTTO.value() * q).rounded(2);
      WART_VAT = WARTOSC.value() - sulrun::OBLICZNETTO(WARTOSC.value(), POZKOR.KOD_VAT.clip()).rounded(2);
      ILOSC_STR = faktura::TekstLiczbyZPrzecinkiem(q);
      VAT = POZKOR.KOD_VAT.clip();
      JED = POZKOR.JEDNOSTKA.clip();
      NazwyPozycji(nazwyKontrahenta);
      Drukuj("POZYCJA", 100, 0, 1);
      if (!NAZWAARTEXT.empty()) Drukuj("POZYCJAEXT", 100, 0, 1);
      if (!trzeciaLinia_.empty()) {
        NAZWAARTEXT = trzeciaLinia_;
        Drukuj("POZYCJAEXT", 100, 0, 1);
      }
    }
  }

  // The name, its continuation and the index, on one line when they fit in 60 characters, else on
  // two, and the index on a third when it does not fit on the second.
  void NazwyPozycji(bool nazwyKontrahenta) {
    NAZWAARTEXT.clear();
    trzeciaLinia_.clear();
    std::string nazwa = POZKOR.NAZWA.clip();
    std::string indeks = DrukujIndeks == 2 ? POZKOR.INDEKS_HANDLOWY.clip() : POZKOR.INDEKS_KATALOGOWY.clip();
    if (nazwyKontrahenta) {
      const std::string zCennikow = " from  ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = "
                                    "a.id_artykulu and ci.ID_GRUPY = " +
                                    Id(KON.ID_GRUPY) +
                                    ") LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and "
                                    "ck.ID_KONTRAHENTA = " +
                                    Id(KON.ID_KONTRAHENTA) + ")  where a.ID_ARTYKULU=" + Id(POZKOR.ID_ARTYKULU);
      nazwa = utf8::Left(sulrun::FUNCSQL(std::string("select ") + faktura::kNazwaKontrahenta + zCennikow), 40);
      SprawdzBlad();
      if (DrukujIndeks == 1) {
        indeks = utf8::Left(sulrun::FUNCSQL(std::string("select ") + faktura::kIndeksKontrahenta + zCennikow), 20);
        SprawdzBlad();
      }
    }
    const std::string dalej = POZKOR.NAZWA2.clip();
    const bool zIndeksem = DrukujIndeks == 1 || DrukujIndeks == 2;
    std::string jedna = Przyciete(nazwa + " " + dalej);
    if (zIndeksem) jedna += "/" + indeks;
    if (utf8::Length(jedna) <= kSzerokoscNazwy) {
      NAZWAART = jedna;
      return;
    }
    NAZWAART = nazwa;
    std::string druga = Przyciete(dalej);
    if (zIndeksem) {
      if (utf8::Length(druga + "/" + indeks) <= kSzerokoscNazwy) druga += "/" + indeks;
      else trzeciaLinia_ = Przyciete(indeks);
    }
    NAZWAARTEXT = druga;
  }

  // The VAT rows by rate; with returnable packaging they come from the positions that are not
  // packaging (so they differ from the totals by the packaging).
  void WierszeVat() {
    const std::string id = Id(id_dokumentu);
    const bool opakowania = faktura::Liczba(sulrun::FUNCSQL("select count(1) from pozycja_dokumentu_magazynowego where "
                                                            "id_dok_handlowego=" +
                                                            id + " and rodzaj_artykulu='O'")) > Decimal(0);
    SprawdzBlad();
    std::string sql;
    const std::string bezOpakowan = " from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO = " + id +
                                    " and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where "
                                    "p.KOD_VAT = v.KOD_VAT order by v.stawka desc";
    if (opakowania && DOKH.OBLICZANIE_WG_CEN.clip() == "Netto")
      sql = " select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select pf.KOD_VAT, sum "
            "(pf.wartosc_netto) s_netto " +
            bezOpakowan;
    else if (opakowania)
      sql = " select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * "
            "v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum (pf.wartosc_brutto) s_brutto " +
            bezOpakowan;
    else
      sql = " select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s on "
            "(p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " +
            id + " order by s.stawka desc,s.kod_vat asc";
    sulrun::EXECSQL(sql);
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0) {
      VAT_STAWKA = utf8::Left(Kolumna(vax, 1), 2);
      VAT_VAT = faktura::Kol(vax, 3);
      VAT_BRUTTO = faktura::Kol(vax, 3) + faktura::Kol(vax, 2);
      Drukuj("SEKCJAVAT", 100, 0, 1);
    }
    sulrun::CLOSESQL();
  }

  double id_dokumentu = 0;
  View widok_{"DOKUMENT_HANDLOWY"};
  std::uint8_t DrukujVAT = 0, DrukujIndeks = 0, DrukujNabywce = 0;
  std::string tytul_;
  std::string trzeciaLinia_;

  std::string NAGLOWEKFIRMOWY;
  String<50> ADRESSPRZEDAWCY;
  String<99> ADRESNABYWCY;
  String<40> NUMERPARAGONU;
  String<99> NAZWAART, NAZWAARTEXT;
  String<15> ILOSC_STR;
  String<9> JED;
  String<7> VAT;
  Dec<15, 2> CENA_BRUTTO, WART_VAT, WARTOSC;
  String<2> VAT_STAWKA;
  String<10> PUSTY_C;
  Dec<15, 2> VAT_VAT, VAT_BRUTTO, SUMA_VAT_VAT, SUMA_VAT_BRUTTO;
};

}  // namespace

void Paragon_Rap(std::uint8_t podglad, double id) { Paragon(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(Paragon_Rap);

}  // namespace kv
