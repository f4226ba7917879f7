// Wezwanie_Rap: the payment demand ("Wezwanie do zapłaty") or, as the variant asks, the reminder
// ("Monit do zapłaty") to the payer of a settlement (a contractor, an employee or an office): the
// unpaid settlements with their value, remaining amount, due date and days after it and,
// optionally, the interest up to a day (dbo.VN_Func_PodajKwoteOdsetek with the interest table of the
// run), the totals, the grand total in figures and in words, the company account, the own remarks,
// the issuer and a place for the stamp. One settlement, or the user's marked settlements (use 5) of
// the same payer. Layout P50$REPORT of module kolva084; report 102.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
#include "receivables/wezwania.h"
#include "receivables/wezwania_rap.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;
using wezwania::Dzien;
using wezwania::Id;
using wezwania::Kwota;
using wezwania::Liczba;

constexpr OpisRaportu kOpis{"Wezwanie_Rap", "kolva084", "P50$REPORT", "P50$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The right edge of the column before the interest: the frames end there without interest.
constexpr int kKoniecBezOdsetek = 5583;



class Wezwanie : public wezwania::WydrukRozrachunku {
 public:
  Wezwanie(std::uint8_t podglad, double id) : WydrukRozrachunku(kOpis, podglad, id) {
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("REPORTRUNDATE", [this] { return Value(static_cast<long long>(dzisiaj_)); });
    Raport.bind("NAZWA_PLATNIK", NAZWA_PLATNIK);
    Raport.bind("NAGLOWEK", NAGLOWEK);
    Raport.bind("FIR:NAZWA_PELNA", [this] { return Value(nazwaFirmy_); });
    Raport.bind("PAR:FIRMACD", FIRMACD);
    Raport.bind("PAR:DATAODSETEK", [this] { return Value(static_cast<long long>(DATAODSETEK)); });
    Raport.bind("VAX:P1", P1);
    Raport.bind("VAX:P2", [this] { return Value(static_cast<long long>(P2)); });
    Raport.bind("VAX:P3", P3);
    Raport.bind("VAX:P4", P4);
    Raport.bind("VAX:P5", [this] { return Value(static_cast<long long>(P5)); });
    Raport.bind("DNI_PO_TERM", [this] { return Value(static_cast<long long>(DNI_PO_TERM)); });
    Raport.bind("ODSETKI_ROZRACH", ODSETKI_ROZRACH);
    Raport.bind("RAZ_WAR", RAZ_WAR);
    Raport.bind("RAZ_POZ", RAZ_POZ);
    Raport.bind("SUMA_ODSETEK", SUMA_ODSETEK);
    Raport.bind("RAZEM", RAZEM);
    Raport.bind("SLOWNIE_TEKST", SLOWNIE_TEKST);
    Raport.bind("NAZWA_BANKU", NAZWA_BANKU);
    Raport.bind("KONTO_BANKU", KONTO_BANKU);
    Raport.bind("PAR:OPIS", OPIS);
    Raport.bind("WYSTAWIAJACY", WYSTAWIAJACY);
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMU", [] { return Value(GLO.WYDRUKOWANOZPROGRAMU.str()); });
  }

 protected:
  // 1. The variant's keys.
  void PoczatekRaportu() override {
    DRUKUJODSETKI = Liczba("DrukujOdsetki") == 1;
    ID_TAB_ODS = static_cast<std::int32_t>(Liczba("IdTabeliOdsetek"));
    DATAODSETEK = static_cast<std::int32_t>(Liczba("DataOdsetek"));
    NALICZAJZAZAPLATY = Liczba("NaliczajZaZaplaty") == 1;
    DRUKUJWLASNYOPIS = Liczba("DrukujWlasnyOpis") == 1;
    OPIS = sulrun::WARTOSCPARAMETRU("Opis");
    OPISCD = sulrun::WARTOSCPARAMETRU("OpisCD");
    ID_RACHUNKU = static_cast<double>(Liczba("IdRachunku"));
    POLOZENIEPLATNIKA = static_cast<std::int32_t>(Liczba("PolozeniePlatnika"));
    DRUKUJWYSTAWIAJACEGO = Liczba("DrukujWystawiajacego") == 1;
    DRUKUJADRES = static_cast<std::uint8_t>(Liczba("DrukujAdres"));
    DRUKUJMONIT = Liczba("DrukujMonit") == 1;
    DRUKUJFIRMACD = Liczba("DrukujFirmaCD") == 1;
    FIRMACD = sulrun::WARTOSCPARAMETRU("FirmaCD");
    dzisiaj_ = TODAY();
    if (DATAODSETEK == 0) DATAODSETEK = dzisiaj_;
    NAGLOWEK = DRUKUJMONIT ? "Monit do zapłaty" : "Wezwanie do zapłaty";
    if (!DRUKUJFIRMACD) FIRMACD = "";
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
  }

  // 2.-5. The settlement, its payer, the account, the rows and the interest table.
  void PrzygotujDane() override {
    CzytajRozrachunek();
    typPlatnika_ = ROZ.TYP_PLATNIKA.clip();
    idPlatnika_ = ROZ.ID_PLATNIKA;
    numer_ = ROZ.NUMER.clip();
    const std::int32_t dataRozrachunku = ROZ.DATA_WYSTAWIENIA;
    const double firma = ROZ.ID_FIRMY;

    const auto adres = DRUKUJADRES == 1   ? wezwania::AdresKontrahenta::Korespondencyjny
                       : DRUKUJADRES == 2 ? wezwania::AdresKontrahenta::Dostawy
                                          : wezwania::AdresKontrahenta::Glowny;
    const auto platnik = wezwania::CzytajPlatnikaRozrachunku(typPlatnika_, idPlatnika_, dataRozrachunku, adres);
    if (platnik.bladZapytania) SprawdzBlad();
    if (platnik.znaleziony) {
      std::string blok = platnik.nazwa;
      if (typPlatnika_ == "k") {
        blok += "\r\n" + platnik.identyfikator;
        if (platnik.brakMiejscaDostawy) blok += "\r\n" + std::string(wezwania::kBrakMiejscaDostawy);
        else if (adres == wezwania::AdresKontrahenta::Dostawy) blok += "\r\n" + platnik.miejscowosc + "\r\n" + platnik.ulica;
        else blok += "\r\n" + platnik.ulica + "\r\n" + platnik.miejscowosc;
      } else if (platnik.brakAdresuPracownika) {
        sulrun::MSG_OSTRZEZENIE(wezwania::kBrakAdresuPracownika);
      } else {
        blok += "\r\n" + platnik.ulica + "\r\n" + platnik.miejscowosc;
      }
      NAZWA_PLATNIK = blok;
    }
    const std::int32_t tabelaKontrahenta =
        typPlatnika_ == "k" && platnik.znaleziony ? static_cast<std::int32_t>(KON.ID_TAB_ODS) : 0;

    if (const auto rachunek = wezwania::RachunekFirmy(firma, ID_RACHUNKU); rachunek.znaleziony) {
      KONTO_BANKU = RACHFIR.LK.clip() + " " + RACHFIR.NUMER_RACHUNKU.clip();
      NAZWA_BANKU = rachunek.nazwaBanku;
    }

    WybierzTabeleOdsetek(tabelaKontrahenta);
    WybierzRozrachunki();
  }

  void UkladRaportu() override {
    nazwaFirmy_ = FIR.NAZWA_PELNA.clip();
    UstawLogoFirmy();
    PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
    if (!DRUKUJODSETKI) {
      // The interest column goes; the rule before it closes the frames (and the rule under a row).
      for (auto etykieta : {"STRING26", "PAR:DATAODSETEK", "ODSETKI_ROZRACH", "SUMA_ODSETEK", "LINE4:7", "LINE10:7"})
        Raport.control(etykieta).hide();
      for (auto ramka : {"BOX1", "BOX2", "LINE10:9"}) {
        const auto c = Raport.control(ramka);
        c.setWidth(kKoniecBezOdsetek - c.x());
      }
    }
    PrzesunPlatnika(POLOZENIEPLATNIKA);
    if (DRUKUJWYSTAWIAJACEGO) {
      // Each part on its own: a missing second name never blanks the first.
      WYSTAWIAJACY = sulrun::FUNCSQL(
          "select isnull(imie_1,'')+' '+isnull(nazwisko,'') from pracownik with (nolock) where id_pracownika=" +
          Id(GLO.ID_PRACOWNIKA));
      SprawdzBlad();
      WYSTAWIAJACY = std::string(sulrun::Trimmed(WYSTAWIAJACY));
    }
  }

  void PrzetworzRekord() override {
    const std::string tytul(utf8::Clip(NAGLOWEK));
    Raport.setTitle(tytul);
    // The settlement's number in the file's name: the demands of one group run to PDF files do not
    // overwrite one another.
    UstawNazwePdf(sulrun::REPLACEPROC2(tytul + " " + numer_, "/", "_"));
    Drukuj("NAGLOWEKFIRMY");
    if (DRUKUJMONIT) {
      Raport.control("STRING7").setText(
          "wzywa o uregulowanie należności za faktury (rachunki) wg przedstawionego poniżej zestawienia:");
      Raport.control("STRING72").setText("w ciągu 7 dni od daty otrzymania niniejszego monitu.");
    }

    RAZ_WAR = Decimal();
    RAZ_POZ = Decimal();
    SUMA_ODSETEK = Decimal();
    bool pierwszy = true;
    for (const Wiersz& w : wiersze_) {
      if (pierwszy) {
        Drukuj("D1");
        Drukuj("D2");
        pierwszy = false;
      }
      P1 = w.numer;
      P2 = w.data;
      P3 = w.wartosc;
      P4 = w.pozostalo;
      P5 = w.termin;
      if (DRUKUJODSETKI) PodajOdsetkiRozrachunku(w.id);
      DNI_PO_TERM = w.termin != 0 && w.termin < dzisiaj_ ? dzisiaj_ - w.termin : 0;
      Drukuj("D3");
      RAZ_WAR += w.wartosc;
      RAZ_POZ += w.pozostalo;
    }
    RAZEM = RAZ_POZ.value() + SUMA_ODSETEK.value();
    SLOWNIE_TEKST = sulrun::SLOWNIE(RAZEM, waluta_);
    if (DRUKUJWLASNYOPIS && !utf8::Clip(OPIS).empty()) Raport.control("STRING72").setText("");
    Drukuj("D4");
    if (DRUKUJWLASNYOPIS) {
      if (!utf8::Clip(OPIS).empty()) Drukuj("D5");
      if (!utf8::Clip(OPISCD).empty()) {
        OPIS = OPISCD;
        Drukuj("D5");
      }
    }
    if (!DRUKUJWYSTAWIAJACEGO) WYSTAWIAJACY = "";
    Drukuj("D6");
  }

  void KoniecDanych() override {
    GLO.SUBJECT = std::string(utf8::Clip(NAGLOWEK));
    GLO.EMAILADRESS = AdresaciPlatnika(typPlatnika_, idPlatnika_);
  }

 private:
  struct Wiersz {
    std::string numer;
    std::int32_t data = 0;
    Decimal wartosc, pozostalo;
    std::int32_t termin = 0;
    double id = 0;
  };

  // The interest table of the run: the contractor's own, else the variant's; in a group run the one
  // chosen for the group; a contractor's table other than the variant's only after the question;
  // none with interest printed: the browse.
  void WybierzTabeleOdsetek(std::int32_t tabelaKontrahenta) {
    // The group's table is its run's alone: an interactive demand meanwhile never takes it.
    const bool grupa = WatekWydrukuGrupowego() && GLO.GRUPOWYAUTODRUK == 1;
    const std::int32_t tabelaGrupy = grupa ? TABELAODSETEKGRUPY.get() : 0;
    tabela_ = tabelaKontrahenta > 0 ? tabelaKontrahenta : ID_TAB_ODS;
    if (tabela_ == 0 && tabelaGrupy >= 1) tabela_ = tabelaGrupy;
    if (ID_TAB_ODS > 0 && tabela_ > 0 && tabela_ != ID_TAB_ODS && tabelaGrupy == 0) {
      if (sulrun::MSG_PYTANIE("W parametrach wydruku wybrano inną tabelę odsetek niż jest przypisana dla "
                              "kontrahenta!|Czy kontynuować?") != sulrun::kYes)
        ZakonczRaport();
      tabela_ = ID_TAB_ODS;
    }
    if (tabela_ == 0 && DRUKUJODSETKI) {
      const auto zadanie = GLOBALREQUEST;
      const auto odpowiedz = GLOBALRESPONSE;
      GLOBALREQUEST = 4;
      dirvak::TABELA_ODSETEK_BRW();
      if (GLOBALRESPONSE == 1) {
        tabela_ = static_cast<std::int32_t>(TABODS.ID_TABELI);
        if (grupa) TABELAODSETEKGRUPY = tabela_;
      } else {
        sulrun::MSG_OSTRZEZENIE("Nie wybrano tabeli odsetek!|Brak możliwości naliczenia odsetek.");
        ODSETKI_ROZRACH = Decimal();
      }
      GLOBALREQUEST = zadanie;
      GLOBALRESPONSE = odpowiedz;
    }
  }

  // The currency and the settlements of the demand: the one settlement, or the marked ones of its
  // payer (the marked settlements of other payers are left out and counted).
  void WybierzRozrachunki() {
    const std::string uzytkownik = Id(GLO.ID_UZYTKOWNIKA);
    const std::string zaznaczone = "select id from zaznaczone with (nolock) where uzycie=5 and id_sesji=" + uzytkownik;
    const long long liczba = Value(sulrun::FUNCSQL("select count(*) from zaznaczone where uzycie=5 and id_sesji=" +
                                                   uzytkownik)).toInt();
    SprawdzBlad();
    std::string warunek = " where h.ID_ROZRACHUNKU = " + Id(IdDokumentu());
    if (liczba > 0 && GLO.GRUPOWYAUTODRUK != 1) {
      // Marked mode: the marked settlements of the document's payer only, so that a demand never
      // shows another payer's invoices; without any of them, the document's own settlement.
      const std::string platnika = "h.TYP_PLATNIKA='" + PodwojApostrofy(typPlatnika_) + "' and h.ID_PLATNIKA=" +
                                   Id(idPlatnika_);
      const std::string wsrodZaznaczonych = " where h.ID_ROZRACHUNKU in (" + zaznaczone + ")";
      const long long wlasne = Value(sulrun::FUNCSQL("select count(*) from ROZRACHUNEK_V h with (nolock)" +
                                                     wsrodZaznaczonych + " and " + platnika)).toInt();
      SprawdzBlad();
      const long long inni = Value(sulrun::FUNCSQL("select count(*) from ROZRACHUNEK_V h with (nolock)" +
                                                   wsrodZaznaczonych + " and not (" + platnika + ")")).toInt();
      SprawdzBlad();
      if (inni > 0)
        sulrun::MSG_OSTRZEZENIE("Pominięto zaznaczone rozrachunki innych płatników: " + std::to_string(inni) + ".");
      if (wlasne > 0) warunek = wsrodZaznaczonych + " and " + platnika;
    }

    // The currency: asked when the settlements are in one foreign currency; several currencies
    // print in the base one.
    const std::string bazowa = GLO.WAL_BAZOWA.clip().empty() ? std::string("PLN") : GLO.WAL_BAZOWA.clip();
    std::set<std::string> waluty;
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL("select distinct h.sym_wal from rozrachunek_v h with (nolock)" + warunek);
    SprawdzBlad();
    while (vax.Next() == 0) {
      std::string s(sulrun::Trimmed(vax.record().P1.clip()));
      waluty.insert(s == bazowa ? std::string() : s);
    }
    sulrun::CLOSESQL();
    std::string przyrostek;
    if (waluty.size() == 1 && !waluty.begin()->empty()) {
      const std::string symbol = *waluty.begin();
      if (MESSAGE("W jakiej walucie drukować dokument?", "ORVANE: Pytanie", MessageIcon::Exclamation,
                  "&" + bazowa + "|&" + symbol, 1) == 2) {
        przyrostek = "_wal";
        waluta_ = symbol;
      }
    }
    wWalucie_ = !waluta_.empty();

    sulrun::EXECSQL("select h.numer,h.DATA_WYSTAWIENIA,h.WARTOSC_BRUTTO" + przyrostek + ",h.pozostalo" + przyrostek +
                    ",h.TERMIN_PLATNOSCI,h.id_rozrachunku  from ROZRACHUNEK_V h  with (nolock) " + warunek +
                    " order by h.termin_platnosci,h.data_wystawienia,h.id_rozrachunku");
    SprawdzBlad();
    while (vax.Next() == 0) {
      const auto& r = vax.record();
      wiersze_.push_back({r.P1.clip(), Dzien(r.P2.clip()), Kwota(r.P3.clip()), Kwota(r.P4.clip()), Dzien(r.P5.clip()),
                          Value(r.P6.clip()).toDouble()});
    }
    sulrun::CLOSESQL();
  }

  // The interest of the current row up to the interest day, added to the sum.
  void PodajOdsetkiRozrachunku(double id) {
    if (tabela_ > 0) {
      ResultFile& vax2 = ResultFileOf(ResultFileId::VAX2);
      sulrun::ESQL2("select dbo.VN_Func_PodajKwoteOdsetek(" + Id(id) + "," + std::to_string(tabela_) + "," +
                    std::to_string(DATAODSETEK) + "," + (wWalucie_ ? "1" : "0") + "," +
                    (NALICZAJZAZAPLATY ? "1" : "0") + ")");
      SprawdzBlad();
      ODSETKI_ROZRACH = vax2.Next() == 0 ? Kwota(vax2.record().P1.clip()) : Decimal();
      sulrun::CLOSESQL2();
    }
    SUMA_ODSETEK += ODSETKI_ROZRACH.value();
  }

  std::int32_t dzisiaj_ = 0;
  std::string typPlatnika_, numer_;
  double idPlatnika_ = 0;
  std::int32_t tabela_ = 0;
  std::string waluta_;  // the run's currency symbol; empty: the base currency
  bool wWalucie_ = false;
  std::string nazwaFirmy_;
  std::vector<Wiersz> wiersze_;

  // Variant keys (ParametryWezwania).
  bool DRUKUJODSETKI = false, NALICZAJZAZAPLATY = false, DRUKUJWLASNYOPIS = false, DRUKUJWYSTAWIAJACEGO = false,
       DRUKUJMONIT = false, DRUKUJFIRMACD = false;
  std::int32_t ID_TAB_ODS = 0, DATAODSETEK = 0, POLOZENIEPLATNIKA = 0;
  double ID_RACHUNKU = 0;
  std::uint8_t DRUKUJADRES = 0;
  std::string OPIS, OPISCD, FIRMACD;

  // Report values.
  std::string NAGLOWEKFIRMOWY, NAGLOWEK, NAZWA_PLATNIK, NAZWA_BANKU, KONTO_BANKU, WYSTAWIAJACY, SLOWNIE_TEKST;
  std::string P1;
  std::int32_t P2 = 0, P5 = 0, DNI_PO_TERM = 0;
  Dec<17, 2> P3, P4, ODSETKI_ROZRACH, SUMA_ODSETEK, RAZ_WAR, RAZ_POZ, RAZEM;
};

}  // namespace

void Wezwanie_Rap(std::uint8_t podglad, double id) { Wezwanie(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(Wezwanie_Rap);

}  // namespace kv
