// K_Rap: the compensation note of one financial document of the type "K": the letter in which the
// own company tells a payer that its receivables and liabilities towards that payer are offset
// against each other. Logo and header, the issuer (the company) beside the recipient (the payer),
// the offset amount in the document's currency on its day, the settlements the document offsets:
// the receivables under "Należności" and the liabilities under "Zobowiązania", each list with the
// remaining amounts and their total, the amount that remains to be settled with its side, the
// request to book alike, the signature and the remarks.
//
// A settlement is a receivable when its value is above zero and a liability when below, a payable
// (RODZAJ 'Z') taken as below zero whatever sign the database keeps it with (ROZRACHUNEK_V keeps it
// positive, other databases negative): the lists are the same on either. A correction of a sale
// (a receivable below zero) is listed with the liabilities, and so is a correction of a purchase.
//
// Refused, nothing printed and nothing locked: a financial document of another type, a contractor
// payer that no longer exists or whose address cannot be read, a failing statement. An id of no
// document prints nothing ("Brak danych do wydruku.").
//
// Layout P25$REPORT of module kolva082 ("Dokument kompensaty"); report 113.
#include "cashbank/k_rap.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "cashbank/wydruk_finansowy.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"K_Rap", "kolva082", "P25$REPORT", "P25$PROGRESSWINDOW", "DOKUMENT_FINANSOWY",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The box of the column heads, shaded when the user prints backgrounds.
constexpr int kTloNaglowkaKolumn = 21;

// The two lists of the note.
enum class Strona { Naleznosci, Zobowiazania };

// The settlements of document `id` on one side, one row each: number, issue day, gross value
// (negative for a liability), the remaining amount after the offset, due day, 1, and the amount
// the document offsets of it. The side is told by the sign of the value taken negative for a
// payable, so that a database keeping payables positive gives the same lists as one keeping them
// negative. Ordered by the issue day, then the number.
std::string ZapytanieListy(double id, bool walutowy, Strona strona) {
  const std::string wartosc = walutowy ? "h.wartosc_brutto_wal" : "h.wartosc_brutto";
  const std::string kwota = walutowy ? "i.kwota_wal" : "i.kwota";
  const std::string zeZnakiem = "case when h.RODZAJ='Z' then -abs(" + wartosc + ") else " + wartosc + " end";
  return "select h.numer,h.data_wystawienia," + zeZnakiem + ",i.k_pozostalo,h.termin_platnosci, 1,sum(" + kwota +
         ") as kw from inter_fin_rozrach i,rozrachunek_v h where i.id_dokumentu_finansowego=" + sulrun::IdText(id) +
         " and i.ID_rozrachunku=h.ID_rozrachunku and " + zeZnakiem + (strona == Strona::Naleznosci ? ">0" : "<0") +
         " group by h.numer,h.data_wystawienia," + wartosc + ",h.RODZAJ,i.k_pozostalo, h.termin_platnosci" +
         " order by h.data_wystawienia,h.numer";
}

Decimal Kwota(std::string_view tekst) { return Value(std::string(utf8::Clip(tekst))).toDecimal(); }

class NotaKompensacyjna : public finanse::WydrukDokumentu {
 public:
  NotaKompensacyjna(std::uint8_t podglad, double id) : WydrukDokumentu(kOpis, podglad, id) {
    auto& r = Raport;
    r.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    r.bind("NAGLOWEK", NAGLOWEK);
    r.bind("DOKF:DATA", [this] { return Value(static_cast<long long>(data_)); });
    r.bind("DOKF:SYM_WAL", waluta_);
    r.bind("DOKF:NUMER", numer_);
    r.bind("DOKF:UWAGI", uwagi_);
    r.bind("NAZWA_FIRMY", NAZWA_FIRMY);
    r.bind("NAZWA_PLATNIK", NAZWA_PLATNIK);
    r.bind("KWOTA", KWOTA);
    r.bind("NAGLOWEK_BREAK", NAGLOWEK_BREAK);
    r.bind("VAX:P1", P1);
    r.bind("VAX:P2", [this] { return Value(P2); });
    r.bind("VAX:P3", P3);
    r.bind("VAX:P4", P4);
    r.bind("VAX:P5", [this] { return Value(P5); });
    r.bind("VAX:P7", P7);
    r.bind("TEMP_POZ", TEMP_POZ);
    r.bind("NAPISPOZOSTALO", NAPISPOZOSTALO);
    r.bind("ROZNICA", ROZNICA);
    r.bind("PUSTY", PUSTY);
    r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
  }

 protected:
  void OtworzPliki() override {
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<TYP_DOKUMENTU_FINANSOWEGO>(), &Access<FIRMA>()}) f->Open();
  }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<TYP_DOKUMENTU_FINANSOWEGO>(), &Access<FIRMA>()}) f->Close();
  }

  // Before the progress window: the company, the document, the offset amount, the heading and the
  // two blocks of the letter.
  void PrzygotujDane() override {
    FIR.ID_FIRMY = GLO.ID_FIRMY;
    if (Access<FIRMA>().TryFetch(PK_FIRMA) != 0) PrzerwijBledem("");
    STOPKA = finanse::StopkaWydruku();

    DOKF.ID_DOKUMENTU_FINANSOWEGO = IDFIN;
    // A document that is not there: the view finds no row and nothing prints.
    if (Access<DOKUMENT_FINANSOWY>().TryFetch(PK_DOKUMENT_FINANSOWY) != 0) return;
    numer_ = DOKF.NUMER.clip();
    data_ = DOKF.DATA;
    waluta_ = DOKF.SYM_WAL.clip();
    uwagi_ = DOKF.UWAGI.clip();
    typPlatnika_ = DOKF.TYP_PLATNIKA.clip();
    platnik_ = DOKF.ID_PLATNIKA;
    walutowy_ = !waluta_.empty();

    // Only a compensation has a compensation note: any other document would print a note with
    // whatever it pays as the offset, and would count as printed.
    TYPDF.ID_TYPU = DOKF.ID_TYPU;
    const bool typ = Access<TYP_DOKUMENTU_FINANSOWEGO>().TryFetch(PK_TYP_DOKUMENTU_FINANSOWEGO) == 0;
    if (!typ || TYPDF.SYGNATURA.clip() != "K")
      PrzerwijBledem("Dokument " + numer_ +
                     " nie jest dokumentem kompensaty (K).|Nie można go wydrukować jako noty kompensacyjnej.");

    // Every offset pair counts once on each side: half of the amounts is the offset.
    KWOTA = Kwota(sulrun::FUNCSQL(std::string("select round(sum(abs(") + (walutowy_ ? "kwota_wal" : "kwota") +
                                  "))/2,2) from inter_fin_rozrach where id_dokumentu_finansowego=" +
                                  sulrun::IdText(IDFIN)));
    SprawdzBlad();

    NAGLOWEK = "Kompensata rozrachunków nr: " + numer_;
    auto platnik = finanse::CzytajPlatnika(typPlatnika_, platnik_, data_, finanse::NazwaKontrahenta::Zapisana);
    // The routine has shown why the contractor's address is missing.
    if (!platnik) PrzerwijBledem("");
    // A note to a contractor that is gone would be a letter to nobody.
    if (typPlatnika_ == "k" && platnik_ != 0 && !platnik->znaleziony) PrzerwijBledem("Nie znaleziono kontrahenta!");
    NAZWA_PLATNIK = finanse::BlokOdbiorcy(*platnik);
    NAZWA_FIRMY = finanse::BlokWystawcy(data_);
  }

  void UsunTla() override { Raport.control(kTloNaglowkaKolumn).setFill(report::kNoColor); }

  // The report opens with the document read: logo, header, heading and the two blocks.
  void UkladRaportu() override {
    UstawLogoFirmy();
    PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5001);
    Drukuj("NAGLOWEKFIRMY", 100, 0, 0);
    Drukuj("NAPIS", 100, 0, 0);
  }

  void PrzetworzRekord() override {
    UstawNazwePdf(sulrun::REPLACEPROC2("Kompensata nr " + numer_, "/", "_"));
    Raport.setTitle(NAZWARAPORTUPDF.clip());

    NAGLOWEK_BREAK = "Należności";
    SUMA_NALEZNOSCI = DrukujListe(Strona::Naleznosci);
    NAGLOWEK_BREAK = "Zobowiązania";
    SUMA_ZOBOWIAZAN = DrukujListe(Strona::Zobowiazania);

    ROZNICA = SUMA_NALEZNOSCI.value() - SUMA_ZOBOWIAZAN.value();
    NAPISPOZOSTALO = ROZNICA.value().isNegative() ? "Pozostała do rozliczenia kwota (zobowiązanie) :"
                                                  : "Pozostała do rozliczenia kwota (należność) :";
    Drukuj("DETEND", 100, 1, 0);
    if (!uwagi_.empty()) Drukuj("DETUWAGI", 100, 1, 0);
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = AdresaciPlatnika(typPlatnika_, platnik_);
    GLO.SUBJECT = NAGLOWEK;
    GLO.NUMERSTOPKI = numer_;
  }

 private:
  // One list: the caption and the column heads before its first row, a row each, and "Razem:"
  // with the total of the remaining amounts after it, also when it is empty. A statement that fails
  // ends the run: a note without one of its lists is no note.
  Decimal DrukujListe(Strona strona) {
    auto& vax = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL(ZapytanieListy(IDFIN, walutowy_, strona));
    SprawdzBlad();
    TEMP_POZ = Decimal();
    bool pierwszy = true;
    while (vax.Next() == 0) {
      const auto& r = vax.record();
      NowaStronaListy(pierwszy);
      if (pierwszy) {
        Drukuj("DETNAG", 100, 1, 0);
        Drukuj("DETTAB", 100, 1, 1);
        pierwszy = false;
      }
      P1 = r.P1.clip();
      P2 = Value(r.P2.clip()).toInt();
      P3 = Kwota(r.P3.str());
      P4 = Kwota(r.P4.str());
      P5 = Value(r.P5.clip()).toInt();
      P7 = Kwota(r.P7.str());
      TEMP_POZ += Abs(P4.value());
      Drukuj("DETNAL", 100, 0, 1);
    }
    sulrun::CLOSESQL();
    Drukuj("DETSUM", 100, 0, 1);
    return TEMP_POZ.value();
  }

  // A list's caption and column heads start a page rather than end one without a row under them;
  // a list that goes on to the next page repeats its column heads there.
  void NowaStronaListy(bool pierwszy) {
    if (TrybTekstowyRaportu()) return;
    const int wiersz = Raport.band("DETNAL").height(), naglowki = Raport.band("DETTAB").height();
    if (pierwszy) {
      if (Raport.band("DETNAG").height() + naglowki + wiersz > Raport.spaceLeft()) Raport.endPage();
    } else if (wiersz > Raport.spaceLeft()) {
      Raport.endPage();
      Drukuj("DETTAB", 100, 1, 1);
    }
  }

  std::string numer_, waluta_, uwagi_, typPlatnika_;
  DayNumber data_ = 0;
  double platnik_ = 0;
  bool walutowy_ = false;

  // Report values.
  std::string NAGLOWEKFIRMOWY;
  std::string NAGLOWEK;  // whole: a long number is not cut
  String<500> NAZWA_FIRMY;
  String<500> NAZWA_PLATNIK;
  Dec<15, 2> KWOTA;
  String<20> NAGLOWEK_BREAK;
  String<100> P1;
  long long P2 = 0, P5 = 0;
  Dec<15, 2> P3, P4, P7;
  Dec<15, 2> TEMP_POZ;
  Dec<15, 2> SUMA_NALEZNOSCI, SUMA_ZOBOWIAZAN;
  Dec<15, 2> ROZNICA;
  String<100> NAPISPOZOSTALO;
  String<20> PUSTY;
  std::string STOPKA;
};

}  // namespace

void K_Rap(std::uint8_t podglad, double id) { NotaKompensacyjna(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(K_Rap);

}  // namespace kv
