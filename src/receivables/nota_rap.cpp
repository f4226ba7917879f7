// Nota_Rap: the interest note ("Nota odsetkowa") of a settlement of the kind interest note (TYP_DOK
// 'n'): its number and payer, the interest sum with the legal basis, the company account and the
// term, then every late payment the note covers (INTER_FIN_ROZRACH rows of ID_NOTY made after their
// settlement's due date) with the invoice, the payment, the period of delay and its interest, the sum
// in words, the own remarks and a place for the stamp. The note computes nothing: the amounts are
// stored. An id that names no settlement, or one that is no note, is refused. Layout P38$REPORT of
// module kolva084; report 101.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
#include "receivables/wezwania.h"
#include "receivables/wezwania_rap.h"

namespace kv {

namespace {

using namespace kelda;
using wezwania::Dzien;
using wezwania::Id;
using wezwania::Kwota;
using wezwania::Liczba;

constexpr OpisRaportu kOpis{"Nota_Rap", "kolva084", "P38$REPORT", "P38$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};


class Nota : public wezwania::WydrukRozrachunku {
 public:
  Nota(std::uint8_t podglad, double id) : WydrukRozrachunku(kOpis, podglad, id) {
    Raport.bind("ROZ:DATA_WYSTAWIENIA", [this] { return Value(static_cast<long long>(dataNoty_)); });
    Raport.bind("ROZ:NUMER", numer_);
    Raport.bind("ROZ:TERMIN_PLATNOSCI", [this] { return Value(static_cast<long long>(terminNoty_)); });
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("NAZWA_PLATNIK", NAZWA_PLATNIK);
    Raport.bind("SUMA_NOTY", SUMA_NOTY);
    Raport.bind("SUMA_NOTY:2", SUMA_NOTY);
    Raport.bind("NAZWA_BANKU", NAZWA_BANKU);
    Raport.bind("KONTO_BANKU", KONTO_BANKU);
    Raport.bind("VAX:P1", w_.faktura);
    Raport.bind("VAX:P2", [this] { return Value(static_cast<long long>(w_.dataFaktury)); });
    Raport.bind("VAX:P3", w_.wartosc);
    Raport.bind("VAX:P4", [this] { return Value(static_cast<long long>(w_.termin)); });
    Raport.bind("VAX:P5", w_.zaplata);
    Raport.bind("VAX:P6", [this] { return Value(static_cast<long long>(w_.dataZaplaty)); });
    Raport.bind("VAX:P6:2", [this] { return Value(static_cast<long long>(w_.dataZaplaty)); });
    Raport.bind("VAX:P7", w_.kwota);
    Raport.bind("VAX:P8", w_.odsetki);
    Raport.bind("DATA_OD", [this] { return Value(static_cast<long long>(w_.termin + 1)); });
    Raport.bind("SLOWNIE_TEKST", SLOWNIE_TEKST);
    Raport.bind("PAR:OPIS", OPIS);
  }

 protected:
  void PoczatekRaportu() override {
    DRUKUJWLASNYOPIS = Liczba("DrukujWlasnyOpis") == 1;
    OPIS = sulrun::WARTOSCPARAMETRU("Opis");
    ID_RACHUNKU = static_cast<double>(Liczba("IdRachunku"));
    POLOZENIEPLATNIKA = static_cast<std::int32_t>(Liczba("PolozeniePlatnika"));
  }

  void PrzygotujDane() override {
    CzytajRozrachunek();
    numer_ = ROZ.NUMER.clip();
    if (ROZ.TYP_DOK.clip() != "n") PrzerwijBledem("Rozrachunek nr " + numer_ + " nie jest notą odsetkową.");
    dataNoty_ = ROZ.DATA_WYSTAWIENIA;
    terminNoty_ = ROZ.TERMIN_PLATNOSCI;
    typPlatnika_ = ROZ.TYP_PLATNIKA.clip();
    idPlatnika_ = ROZ.ID_PLATNIKA;
    waluta_ = std::string(sulrun::Trimmed(ROZ.SYM_WAL_NOTY.clip()));
    SUMA_NOTY = waluta_.empty() ? ROZ.KWOTA_NOTY.value() : ROZ.KWOTA_NOTY_WAL.value();
    const bool prefiks = ROZ.PREFIKS_RACHUNKU == 1;
    const double firma = ROZ.ID_FIRMY;

    const auto platnik = wezwania::CzytajPlatnikaRozrachunku(typPlatnika_, idPlatnika_, dataNoty_,
                                                              wezwania::AdresKontrahenta::Glowny);
    if (platnik.bladZapytania) SprawdzBlad();
    if (platnik.znaleziony) {
      NAZWA_PLATNIK = platnik.nazwa;
      if (platnik.brakAdresuPracownika) sulrun::MSG_OSTRZEZENIE(wezwania::kBrakAdresuPracownika);
      else NAZWA_PLATNIK += "\r\n" + platnik.miejscowosc + "\r\n" + platnik.ulica;
    }

    if (const auto rachunek = wezwania::RachunekFirmy(firma, ID_RACHUNKU); rachunek.znaleziony) {
      KONTO_BANKU = PodajRachunekBankowy(RACHFIR.NUMER_RACHUNKU.clip(), RACHFIR.LK.clip(), 0, 1);
      if (prefiks) KONTO_BANKU = RACHFIR.SYM_KRAJU.clip() + KONTO_BANKU;
      NAZWA_BANKU = rachunek.nazwaBanku;
    }

    // The late payments the note covers, by the settlement's due date, the invoice and the payment;
    // a note in a currency shows the invoices and payments in it, as its sum.
    const std::string wal = waluta_.empty() ? "" : "_WAL";
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL(
        "select h.numer,h.DATA_WYSTAWIENIA,h.WARTOSC_BRUTTO" + wal + ",h.TERMIN_PLATNOSCI,f.numer,f.data,i.KWOTA" + wal +
        ",i.SUMA_ODSETEK "
        "from INTER_FIN_ROZRACH i, DOKUMENT_FINANSOWY f, ROZRACHUNEK_V h where "
        "i.ID_DOKUMENTU_FINANSOWEGO=f.ID_DOKUMENTU_FINANSOWEGO and i.ID_NOTY=" + Id(IdDokumentu()) +
        " and h.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU and f.data>h.TERMIN_PLATNOSCI"
        " order by h.TERMIN_PLATNOSCI,h.numer,f.data,i.ID_POZYCJI");
    SprawdzBlad();
    while (vax.Next() == 0) {
      const auto& r = vax.record();
      wiersze_.push_back({r.P1.clip(), Dzien(r.P2.clip()), Kwota(r.P3.clip()), Dzien(r.P4.clip()), r.P5.clip(),
                          Dzien(r.P6.clip()), Kwota(r.P7.clip()), Kwota(r.P8.clip())});
    }
    sulrun::CLOSESQL();
  }

  void UsunTla() override {
    for (auto ramka : {"BOX1", "BOX2"}) Raport.control(ramka).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    if (FIR.ID_FIRMY != GLO.ID_FIRMY) return;  // the session's company was not read
    PODAJNAGLOWEKMAGAZYNU(0, NAGLOWEKFIRMOWY, 5000);
    UstawLogoFirmy();
    PrzesunPlatnika(POLOZENIEPLATNIKA);
    Drukuj("NAGLOWEKFIRMY");
  }

  void PrzetworzRekord() override {
    // The note's number in the file's name: the notes of one group run to PDF files do not
    // overwrite one another.
    UstawNazwePdf(sulrun::REPLACEPROC2("Nota odsetkowa " + numer_, "/", "_"));
    bool pierwszy = true;
    for (const Wiersz& w : wiersze_) {
      w_ = w;
      if (pierwszy) Drukuj("D1");
      pierwszy = false;
      Drukuj("D2");
      Drukuj("D3");
    }
    // In words the amount the note shows, in its currency.
    SLOWNIE_TEKST = sulrun::SLOWNIE(SUMA_NOTY, waluta_);
    Drukuj("D4");
    if (DRUKUJWLASNYOPIS && !utf8::Clip(OPIS).empty()) Drukuj("D5");
    Drukuj("D6");
  }

  void KoniecDanych() override {
    GLO.SUBJECT = "Nota odsetkowa nr " + numer_;
    GLO.EMAILADRESS = AdresaciPlatnika(typPlatnika_, idPlatnika_);
  }

 private:
  struct Wiersz {
    std::string faktura;
    std::int32_t dataFaktury = 0;
    Dec<17, 2> wartosc;
    std::int32_t termin = 0;
    std::string zaplata;
    std::int32_t dataZaplaty = 0;
    Dec<17, 2> kwota, odsetki;
  };

  std::string numer_, typPlatnika_, waluta_;
  double idPlatnika_ = 0;
  std::int32_t dataNoty_ = 0, terminNoty_ = 0;
  std::vector<Wiersz> wiersze_;
  Wiersz w_;

  // Variant keys (ParametryNoty).
  bool DRUKUJWLASNYOPIS = false;
  std::string OPIS;
  double ID_RACHUNKU = 0;
  std::int32_t POLOZENIEPLATNIKA = 0;

  // Report values.
  std::string NAGLOWEKFIRMOWY, NAZWA_PLATNIK, NAZWA_BANKU, KONTO_BANKU, SLOWNIE_TEKST;
  Dec<17, 2> SUMA_NOTY;
};

}  // namespace

void Nota_Rap(std::uint8_t podglad, double id) { Nota(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(Nota_Rap);

}  // namespace kv
