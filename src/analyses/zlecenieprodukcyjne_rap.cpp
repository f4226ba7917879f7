// ZlecenieProdukcyjne_Rap: one production order for the shop floor, "Zlecenie produkcyjne montażu
// nr ..." (an assembly) or "Zlecenie produkcyjne demontażu nr ..." (any other kind, with the
// quantity captions "Do demont." and "Zdemontow."): the header text of the products' warehouse, the
// order's date, number, warehouse, notes and bar code, the customer and the customer order it is
// for, one line per position (catalogue number, name, unit, the quantity to produce and produced in
// the position's unit, the description's first 33 characters in a fixed-pitch font) with the
// description's rest, the second name and the variant on continuation lines, the order's
// additional fields and the place for the stamp and signatures.
//
// The variant's keys: "PolaDodatkowe" (ten characters, "1" at each additional field to print),
// "Wariant" (1: a line "W:" with the product variant's name under each position) and
// "PozycjeRozdzielajLinia" (1: a separator line under each position). On tractor-fed paper (paper
// source 8) the page footer prints on the last page only and without page numbers. Plain text
// (GLO:DRUKUJTEKSTOWO 2) prints the bar code's digits.
#include "analyses/zlecenieprodukcyjne_rap.h"

#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "frame/sekcje_wydruku.h"
#include "frame/warnings.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/view.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"ZlecenieProdukcyjne_Rap", "kolva068", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "ZLECENIE_PRODUKCYJNE_RAP", 1, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ true};

// The additional fields' distance from the rule above them.
constexpr int kOdstepPolDodatkowych = 60;
// The description's characters a line.
constexpr std::int32_t kSzerokoscOpisu = 33;
// The page footer's controls that tractor-fed paper prints on the last page only (the rule and the
// program line) and never (the page numbering).
constexpr std::string_view kStopka[] = {"LINE16", "GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY"};
constexpr std::string_view kNumeracja[] = {"PAGEPROMPT", "REPORTPAGENO", "STRING3", "PP?", "CPCSPGOFPGSTR"};

// The plain-text options of a band: the empty lines before it and whether it is a table row.
struct PasmoTekstowe {
  std::string_view pasmo;
  std::int32_t pustychLinii;
  std::int32_t wiersz;
};
constexpr PasmoTekstowe kPasmaTekstowe[] = {
    {"NAGLOWEKFIRMY", 1, 0}, {"NAGLOWEK", 1, 0},   {"KONTRZAM", 1, 0}, {"POLADODATKOWE", 1, 0},
    {"NAGLOWEKSTRONY", 1, 1}, {"POZYCJE", 0, 1},   {"POZYCJA2", 0, 1}, {"PODSUMOWANIE", 2, 0},
};

std::string Id(double id) { return RealToText(id); }

class ZlecenieProdukcyjne : public RamaRaportu {
 public:
  ZlecenieProdukcyjne(std::uint8_t podglad, double id) : RamaRaportu(kOpis, podglad, id), id_dokumentu(id) {
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("KODKRESKOWY", KODKRESKOWY);
    Raport.bind("KONTRAHENT_NAZWA", KONTRAHENT_NAZWA);
    Raport.bind("ZAMOWIENIE_NR", ZAMOWIENIE_NR);
    Raport.bind("LP", LP);
    Raport.bind("ART_INDEKS", ART_INDEKS);
    Raport.bind("ART_NAZWA", ART_NAZWA);
    Raport.bind("JEDNOSTKA", JEDNOSTKA);
    Raport.bind("ILOSC", ILOSC);
    Raport.bind("WYPRODUKOWANO", WYPRODUKOWANO);
    Raport.bind("LINIAOPISU", LINIAOPISU);
    Raport.bind("NAZWA1", NAZWA1);
    Raport.bind("LINIAOPISU1", LINIAOPISU1);
    Raport.bind("LP_PUSTY", LP_PUSTY);
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY", STOPKA);
    Raport.bind("ZLERAP:DATA", [] { return Value(static_cast<long long>(ZLERAP.DATA)); });
    Raport.bind("ZLERAP:NUMER", [] { return Value(ZLERAP.NUMER.clip()); });
    Raport.bind("ZLERAP:UWAGI", [] { return Value(ZLERAP.UWAGI.clip()); });
    Raport.bind("MAG1:ID_MAGAZYNU", [] { return Value(MAG1.ID_MAGAZYNU); });
    Raport.bind("MAG1:NAZWA", [] { return Value(MAG1.NAZWA.clip()); });
  }

 protected:
  // The variant's keys come first; a key that is no number reads 0.
  void PoczatekRaportu() override {
    polaDodatkowe_ = utf8::Clip(sulrun::WARTOSCPARAMETRU("PolaDodatkowe"));
    wariant_ = sulrun::LiczbaParametru("Wariant");
    linia_ = sulrun::LiczbaParametru("PozycjeRozdzielajLinia");
    STOPKA = TekstStopkiDomyslnej();
  }

  void PowiazZmienne() override { BIND("id_dokumentu", &id_dokumentu); }
  // The company, whose header texts stand in for a warehouse without its own.
  void PrzygotujDane() override { WczytajFirmeSesji(); }

  bool UstawWidok() override {
    widok_.OuterJoin("MAGAZYN1", "MAG1:ID_MAGAZYNU = ZLERAP:ID_MAGAZYNU");
    widok_.SetFilter("ZLERAP:ID_ZLECENIA = id_dokumentu");
    return true;
  }
  bool OtworzWidok() override { return widok_.Open() == 0 && widok_.Set() == 0; }
  std::int32_t LiczbaRekordow() override { return static_cast<std::int32_t>(std::max<long long>(0, widok_.Records())); }
  int CzytajWidok() override { return widok_.Next(); }
  void ZamknijWidok() override {
    if (widok_.IsOpen()) widok_.Close();
  }

  void UsunTla() override { Raport.control("BOXNAGLOWKA").setFill(report::kNoColor); }

  // At the order's record: the printer, the footer on tractor feed, the title, the bar code.
  void UkladRaportu() override {
    report::CurrentPrinter().fontOption = 3;  // device fonts substituted
    traktor_ = report::CurrentPrinter().paperBin == 8;
    if (traktor_) {
      for (auto k : kStopka) Raport.control(k).hide();
      for (auto k : kNumeracja) Raport.control(k).hide();
    }
    std::string tytul = "Zlecenie produkcyjne demontażu nr";
    if (utf8::Clip(ZLERAP.RODZAJ_ZLECENIA.str()) == "Montaż") {
      tytul = "Zlecenie produkcyjne montażu nr";
      Raport.control("ZLECENIE").setText(tytul);
    } else {
      Raport.control("DOPRODUKCJI").setText("Do demont.");
      Raport.control("WYPRODUKOWANO_STR").setText("Zdemontow.");
    }
    tytul_ = std::string(utf8::Left(tytul + " " + ZLERAP.NUMER.clip(), 100));
    Raport.setTitle(utf8::Clip(tytul_).empty() ? std::string(kOpis.procedura) : std::string(utf8::Clip(tytul_)));
    UstawNazwePdf(sulrun::REPLACEPROC2(tytul_, "/", "_"));
    GLO.SUBJECT = tytul_;
    KodKreskowy();
    if (linia_ == 1) Raport.control("LINEROZDZIELAJ").unhide();
  }

  // The one record: the whole order.
  void PrzetworzRekord() override {
    PODAJNAGLOWEKMAGAZYNU(ZLERAP.ID_MAGAZYNU, NAGLOWEKFIRMOWY);
    DrukujPasmo("NAGLOWEKFIRMY");
    DrukujPasmo("NAGLOWEK");
    Klient();
    DrukujPasmo("NAGLOWEKSTRONY");
    Pozycje();
    PolaDodatkowe();
    if (traktor_) {
      // The closing band's page is the last one: the footer comes back for it alone.
      if (Raport.band("PODSUMOWANIE").height() > Raport.spaceLeft()) Raport.endPage();
      for (auto k : kStopka) Raport.control(k).unhide();
    }
    DrukujPasmo("PODSUMOWANIE");
  }

  // The recipient stays empty: the production order goes to nobody the last printout was mailed to.
  void KoniecDanych() override {
    GLO.SUBJECT = tytul_;
    GLO.EMAILADRESS = "";
  }

 private:
  void DrukujPasmo(std::string_view pasmo) {
    for (const auto& p : kPasmaTekstowe)
      if (p.pasmo == pasmo) return Drukuj(pasmo, 100, p.pustychLinii, p.wiersz);
    Drukuj(pasmo);
  }

  // The digits themselves in plain text; else the text of the bar code font. Digits that make no
  // EAN-13 print no bar code.
  void KodKreskowy() {
    const std::string cyfry(utf8::Clip(ZLERAP.KOD_KRESKOWY.str()));
    if (cyfry.empty()) return;
    if (TrybTekstowyRaportu()) {
      KODKRESKOWY = cyfry;
      return;
    }
    KODKRESKOWY = KodKreskowyEAN13(cyfry);
    if (ERRORCODE() != 0) {
      sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
      KODKRESKOWY = "";
    }
  }

  // The customer and the customer order, for an order made for one.
  void Klient() {
    if (ZLERAP.ID_ZAMOWIENIA <= 0) return;
    sulrun::EXECSQL("select kontrahent,numer_zamowienia from zlecenie_produkcyjne_v with (nolock) where id_zlecenia=" +
                    Id(ZLERAP.ID_ZLECENIA));
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    if (vax.Next() == 0) {
      KONTRAHENT_NAZWA = vax.record().P1.clip();
      ZAMOWIENIE_NR = vax.record().P2.clip();
    }
    sulrun::CLOSESQL();
    if (!utf8::Clip(KONTRAHENT_NAZWA.str()).empty() || !utf8::Clip(ZAMOWIENIE_NR.str()).empty()) DrukujPasmo("KONTRZAM");
  }

  // The positions: the product, its quantities in the position's unit, the description 33
  // characters a line. A position without a product variant prints too.
  void Pozycje() {
    LP = 0;
    sulrun::EXECSQL(
        "select       a.nazwa, p.jednostka, p.do_produkcji, p.przelicznik, a.indeks_katalogowy, a.nazwa2,p.opis,"
        "p.wyprodukowano,w.nazwa from artykul a with (nolock) inner join pozycje_zlecenia p with (nolock) on "
        "(a.id_artykulu = p.id_artykulu) left join produkt_wariant w with (nolock) on (p.id_wariantu=w.id_wariantu) "
        "where p.id_zlecenia = " +
        Id(id_dokumentu) + " order by p.id_pozycji");
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const auto& r = vax.record();
      NAZWA1 = "";
      const Decimal przelicznik = wydruk::Liczba(r.P4.str());
      Decimal ilosc = wydruk::Liczba(r.P3.str()), wyprodukowano = wydruk::Liczba(r.P8.str());
      if (!przelicznik.isZero()) {
        ilosc = ilosc / przelicznik;
        wyprodukowano = wyprodukowano / przelicznik;
      }
      ILOSC = ilosc;
      WYPRODUKOWANO = wyprodukowano;
      ++LP;
      ART_NAZWA = r.P1.clip();
      JEDNOSTKA = r.P2.clip();
      ART_INDEKS = r.P5.clip();
      const std::string opis = r.P7.clip();
      LINIAOPISU = utf8::Left(opis, kSzerokoscOpisu);
      const std::string reszta(utf8::Clip(utf8::Sub(opis, kSzerokoscOpisu)));
      const std::string drugaNazwa(utf8::Clip(r.P6.str())), nazwaWariantu(utf8::Clip(r.P9.str()));
      DrukujPasmo("POZYCJE");

      // The description's rest 33 characters a line; the second name on the first of them only.
      std::vector<std::string> linie = wydruk::LinieTekstu(reszta, kSzerokoscOpisu);
      if (linie.empty() && !drugaNazwa.empty()) linie.emplace_back();
      NAZWA1 = drugaNazwa;
      for (const std::string& linia : linie) {
        LINIAOPISU1 = linia;
        DrukujPasmo("POZYCJA2");
        NAZWA1 = "";
      }
      if (wariant_ == 1 && !nazwaWariantu.empty()) {
        NAZWA1 = "W:" + nazwaWariantu;
        LINIAOPISU1 = "";
        DrukujPasmo("POZYCJA2");
      }
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    sulrun::CLOSESQL();
  }

  // The order's additional fields chosen by the variant: those at a "1" of its key.
  void PolaDodatkowe() {
    sulrun::AdditionalValues wartosci;
    sulrun::KLASYFIKATORY_INITUSE("Zlecenie_produkcyjne", "id_zlecenia", ZLERAP.ID_ZLECENIA, wartosci);
    auto pasmo = Raport.band("POLADODATKOWE");
    if (sulrun::KLASYFIKATORY_RAPORT("Zlecenie_produkcyjne", wartosci, pasmo, polaDodatkowe_) != 0) return;
    // The fields stand under the rule that closes the table of positions.
    for (const auto& c : pasmo.controls())
      if (c.label() != "LINIAPOLDODATKOWYCH") c.setY(c.y() + kOdstepPolDodatkowych);
    pasmo.setHeight(pasmo.height() + kOdstepPolDodatkowych);
    DrukujPasmo("POLADODATKOWE");
  }

  double id_dokumentu = 0;
  View widok_{"ZLECENIE_PRODUKCYJNE_RAP"};
  std::string polaDodatkowe_;
  std::int32_t wariant_ = 0, linia_ = 0;
  bool traktor_ = false;
  std::string tytul_;

  // Report values.
  std::string NAGLOWEKFIRMOWY;
  String<29> KODKRESKOWY;
  String<49> KONTRAHENT_NAZWA;
  String<29> ZAMOWIENIE_NR;
  std::int32_t LP = 0;
  String<20> ART_INDEKS;
  String<40> ART_NAZWA;
  String<10> JEDNOSTKA;
  Dec<15, 4> ILOSC;
  Dec<15, 4> WYPRODUKOWANO;
  String<50> LINIAOPISU;
  String<50> NAZWA1;
  String<50> LINIAOPISU1;
  String<3> LP_PUSTY;
  String<255> STOPKA;
};

}  // namespace

void ZlecenieProdukcyjne_Rap(std::uint8_t podglad, double id) { ZlecenieProdukcyjne(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(ZlecenieProdukcyjne_Rap);

}  // namespace kv
