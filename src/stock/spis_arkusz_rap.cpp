// SpisArkusz_Rap (report 123 with "Ceny" "bezcen"): the stock-taking sheet without prices. The run
// is driven by the document's one record; its positions come from one grouped statement read
// through VAX. What it shares with the other stock-taking printouts is called from spis_wspolne.cpp.
#include "stock/spis_arkusz.h"

#include <cstdint>
#include <string>

#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"

namespace kv {

// Turns the variant's options into one grouped SQL statement and prints its rows under the header
// of a single stock-taking document. PoczatekRaportu reads the options, PrzygotujDane builds the
// statement from them and from the document's kind, and PrzetworzRekord executes it and prints the
// rows, so they must run in that order. The view yields only the document, by the bound name idr.
// Whether there is an identifier column is decided here alone, as an SQL piece with its leading
// comma or as an empty string; the statement, the layout and the row reading all ask for it.
std::string KolumnaIdentyfikatoraArkusza(std::string_view identyfikator) {
  const std::string_view r = sulrun::Trimmed(identyfikator);
  if (r == "indeks katalogowy") return ",a.indeks_katalogowy";
  if (r == "indeks handlowy") return ",a.indeks_handlowy";
  if (r == "kod kreskowy") return ",r.kod_kreskowy";
  if (r == "plu") return ",r.plu";
  return "";
}

std::string WarunekArkuszaSpisu(const OpcjeSpisu& o, double idDokumentu) {
  // The stock conditions test the stored stocks of each position before grouping, not the printed
  // sums. With StanyPo0 2 and StanyPoRozne 1 the text after the document's id is " and
  // (A.STAN_PO<>0) and  A.STAN_PO<>A.STAN".
  return "a.ID_DOK_MAGAZYNOWEGO = " + RealToText(idDokumentu) + WarunekStanowSpisu(o, "A.STAN", "A.STAN_PO");
}

std::string ZapytanieArkuszaSpisu(const OpcjeSpisu& o, double idDokumentu, bool prawoStanuPrzed) {
  // Each position's stock in its own unit, as the other stock-taking printouts print it.
  const auto wJednostce = [](const char* pole) {
    // A converter of 0 divides by 1, since the database would otherwise fail on a division by
    // zero.
    return std::string(pole) + "/(case when a.przelicznik=0 then 1 else a.przelicznik end)";
  };
  // The literal 0 stays when the stock is to be zeroed or the right to the stock before is
  // missing; sum(0) still fills the fourth column, so the columns after it keep their places.
  std::string stan = "0";
  if (o.ZerujStanPrzed != 1) {
    // The right is asked for the stock before only; the stock after is printed without it.
    if (o.StanPrzedPo != 0) stan = wJednostce("a.stan_po");
    else if (prawoStanuPrzed) stan = wJednostce("a.stan");
  }
  const std::string kolumna = KolumnaIdentyfikatoraArkusza(o.Identyfikator.clip());
  // Positions alike in names, unit and identifier become one row: two with stocks 3 and 4 print as
  // 7. The same list serves as the order.
  const std::string grupy = "a.nazwa,a.nazwa2,a.jednostka" + kolumna;
  // The identifier comes last so that P1 to P4 mean the same with and without it.
  return "select a.nazwa,a.nazwa2,a.jednostka,sum(" + stan + ")" + kolumna +
         " from REM_ARTYKUL_V a inner join artykul r on (a.id_artykulu=r.id_artykulu)" + " where " +
         WarunekArkuszaSpisu(o, idDokumentu) + " group by " + grupy + " order by " + grupy;
}

namespace {

using namespace kelda;

const OpisRaportu& OpisArkusza() {
  static const OpisRaportu o{"SpisArkusz_Rap", "kolva148", "P1$REPORT", "P1$PROGRESSWINDOW", "DOKUMENT_MAGAZYNOWY",
                             25, true, true};
  return o;
}

class ArkuszSpisowy : public RamaRaportu {
 public:
  ArkuszSpisowy(std::uint8_t podglad, double id) : RamaRaportu(OpisArkusza(), podglad, id), idr(id) {
    // The layout's names are tied to the members once, here; the later steps only assign the
    // members before a band is printed.
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("REPORTRUNDATE", REPORTRUNDATE);
    Raport.bind("REM_DATA", REM_DATA);
    Raport.bind("REM_NUMER", REM_NUMER);
    Raport.bind("NAZWA_MAGAZYNU", NAZWA_MAGAZYNU);
    Raport.bind("OPIS", OPIS);
    Raport.bind("STOPKATEKST", STOPKATEKST);
    Raport.bind("RAP:LP", LP);
    Raport.bind("ART_NAZWA", ART_NAZWA);
    Raport.bind("ART_NAZWA2", ART_NAZWA2);
    Raport.bind("ART_WARTOSC", ART_WARTOSC);
    Raport.bind("ART_STAN_PRZED", ART_STAN_PRZED);
    Raport.bind("ART_JEDNOSTKA", ART_JEDNOSTKA);
    Raport.bind("SLOWNIE_TEXT", SLOWNIE_TEXT);
    Raport.set("PUSTE_LP", Value(std::string(3, ' ')));
    Raport.set("STAN_PUS", Value(std::string(8, ' ')));
  }

 protected:
  void PoczatekRaportu() override {
    o_ = CzytajOpcjeSpisu(true);
    OPIS = OpisSpisu(o_.StanyPoRozne);
    // The wide wrap belongs to the name controls that UkladRaportu widens for "brak". An unlisted
    // identifier hides the column too but keeps 32, because the name is not widened then.
    zawijanie_ = o_.BezIdentyfikatora() ? 54 : 32;
  }
  void OtworzPliki() override {
    for (auto* f : Pliki()) f->Open();
  }
  void ZamknijPliki() override {
    // PrzetworzRekord closes the statement itself when it runs to its end; this call covers a run
    // that left it earlier.
    sulrun::CLOSESQL();
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : Pliki()) f->Close();
  }
  // The filter in UstawWidok refers to this name. The address is that of a member, so the binding
  // is good only while the object lives.
  void PowiazZmienne() override { BIND("idr", &idr); }

  void PrzygotujDane() override {
    FIR.ID_FIRMY = GLO.ID_FIRMY;
    // A company that is not found leaves the header text empty and the run goes on.
    if (Access<FIRMA>().TryFetch(PK_FIRMA) == 0) {
      std::string naglowek;
      PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, naglowek, 4999);
      NAGLOWEKFIRMOWY = naglowek;
    }
    const NaglowekSpisu n = CzytajNaglowekSpisu(idr, false);
    // A missing document passes this check, because CzytajNaglowekSpisu clears that error and
    // returns empty fields.
    SprawdzBlad();
    NAZWA_MAGAZYNU = n.nazwaMagazynu;
    REM_DATA = n.data;
    REM_NUMER = "Arkusz spisowy nr " + n.numer;
    GLO.SUBJECT = REM_NUMER.str();
    // The statement can be built only now: the right to the stock before depends on the document's
    // kind, which the header query has just brought.
    zapytanie_ = ZapytanieArkuszaSpisu(o_, idr, PrawoStanuPrzed(n.rodzaj, GLO.ID_MAGAZYNU));
    // Counts every position of the document, without the stock conditions and before grouping, so
    // it can exceed the number of rows printed. A text that is no number counts as 0.
    const std::string ile =
        sulrun::FUNCSQL("select count(*) from REM_ARTYKUL_V where id_dok_magazynowego=" + RealToText(idr));
    SprawdzBlad();
    rekordow_ = static_cast<std::int32_t>(Decimal::Parse(sulrun::Trimmed(ile)).value_or(Decimal()).toInt());
  }
  std::int32_t LiczbaRekordow() override { return rekordow_; }

  bool UstawWidok() override {
    REPORTRUNDATE = TODAY();
    widok_.SetFilter("DOKMAG:ID_DOK_MAGAZYNOWEGO = idr");
    return true;
  }
  bool OtworzWidok() override {
    if (widok_.Open() != 0) return false;
    return widok_.Set() == 0;
  }
  int CzytajWidok() override { return widok_.Next(); }
  void ZamknijWidok() override {
    // Opening may have failed, and then there is nothing to close.
    if (widok_.IsOpen()) widok_.Close();
  }

  void UsunTla() override {
    for (auto etykieta : {"BOXNAGLOWKA", "BOXPODSUMOWANIA"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    if (TrybTekstowyRaportu()) Raport.control("NAPISNAZWA").setText(std::string(20, ' ') + "Nazwa artykułu");
    if (o_.StanPrzedPo == 1) Raport.control("NAPISSTAN").setText("Stan po");
    // The caption is asked for only when the statement has the column, so heading and rows agree.
    const std::string napis = KolumnaIdentyfikatoraArkusza(o_.Identyfikator.clip()).empty()
                                  ? std::string()
                                  : NapisIdentyfikatora(o_.Identyfikator.clip());
    if (!napis.empty()) {
      Raport.control("NAPISIDENTYFIKATOR").setText(napis);
    } else {
      auto kolumna = Raport.control("NAPISIDENTYFIKATOR");
      kolumna.setText("Brak identyfikatora");
      // The width is taken before the column is hidden and is then added to each name control: a
      // name 200 wide beside a column of 80 becomes 280.
      const int szerokosc = kolumna.width();
      for (auto etykieta : {"NAPISIDENTYFIKATOR", "ART_WARTOSC", "PUSTE_LP:2", "LINIAIDENTYFIKATORANAGLOWKA",
                            "LINIAIDENTYFIKATORAPOZ", "LINIAIDENTYFIKATORAPOZ2"})
        Raport.control(etykieta).hide();
      // "brak" gives the name the identifier's column; another value leaves it empty.
      if (o_.BezIdentyfikatora())
        for (auto etykieta : {"NAPISNAZWA", "ART_NAZWA", "ART_NAZWA2"}) {
          auto c = Raport.control(etykieta);
          c.setWidth(c.width() + szerokosc);
        }
    }
    STOPKATEKST = FooterText(GLO.WERSJABAZY.get());
    // The header bands come last, once every caption, width and hidden control is settled.
    Drukuj("NAGLOWEKFIRMY", 100, 0);
    Drukuj("NAGLOWEKDOKUMENTU", 100, 1);
    Drukuj("NAGLOWEKPOZYCJI", 100, 1, 1);
  }

  void PrzetworzRekord() override {
    // A statement that fails ends the run with its error: a sheet of headers is no count.
    ClearError();
    // One call prints the whole list, as the view has a single record and the positions come from
    // this statement.
    sulrun::EXECSQL(zapytanie_);
    SprawdzBlad();
    const bool zIdentyfikatorem = !KolumnaIdentyfikatoraArkusza(o_.Identyfikator.clip()).empty();
    auto& wynik = ResultFileOf(ResultFileId::VAX);
    while (wynik.Next() == 0) {
      ART_JEDNOSTKA = VAX.P3.clip();
      ART_STAN_PRZED = Decimal::Parse(sulrun::Trimmed(VAX.P4.clip())).value_or(Decimal()).rounded(4);
      // P5 belongs to the result only when the statement selected an identifier; otherwise it is
      // not read.
      ART_WARTOSC = zIdentyfikatorem ? VAX.P5.clip() : std::string();
      ++LP;
      const std::string nazwa = NazwaDoSpisu(VAX.P1.clip(), VAX.P2.clip(), o_.DrukujNazweCd == 1);
      std::int32_t pozycja = 1;
      ART_NAZWA = sulrun::PODZIELLINIE(nazwa, pozycja, zawijanie_);
      Drukuj("POZYCJE", 100, 0, 1);
      // PODZIELLINIE changes pozycja, and a value of 0 or less ends the loop. If the last piece
      // still has text, it is printed before the loop ends; if it is blank, the break avoids an
      // empty row.
      while (pozycja > 0) {
        ++pozycja;
        ART_NAZWA2 = sulrun::PODZIELLINIE(nazwa, pozycja, zawijanie_);
        if (pozycja <= 0 && sulrun::Trimmed(ART_NAZWA2.str()).empty()) break;
        Drukuj("POZYCJE2", 100, 0, 1);
      }
    }
    ClearError();  // the end of the rows
    sulrun::CLOSESQL();
    SLOWNIE_TEXT = "Arkusz spisowy z pozycjami zgrupowanymi.";
    Drukuj("PODSUMOWANIE", 100, 1, 0);
  }

  void KoniecDanych() override {
    // The printout names no recipient.
    GLO.EMAILADRESS = "";
    ADRESYDW = "";
  }

 private:
  std::vector<FileManager*> Pliki() { return {&Access<DOKUMENT_MAGAZYNOWY>(), &Access<FIRMA>()}; }

  double idr = 0;
  OpcjeSpisu o_;
  int zawijanie_ = 32;
  std::int32_t rekordow_ = 0;
  // Filled in PrzygotujDane and executed in PrzetworzRekord.
  std::string zapytanie_;
  kelda::View widok_{"DOKUMENT_MAGAZYNOWY"};

  std::string NAGLOWEKFIRMOWY;
  std::int32_t REPORTRUNDATE = 0, REM_DATA = 0, LP = 0;
  String<80> REM_NUMER;
  String<50> NAZWA_MAGAZYNU;
  String<200> OPIS;
  String<255> STOPKATEKST;
  String<499> SLOWNIE_TEXT;
  String<60> ART_NAZWA, ART_NAZWA2;
  String<30> ART_WARTOSC;
  String<10> ART_JEDNOSTKA;
  Dec<15, 4> ART_STAN_PRZED;
};

}  // namespace

void SpisArkusz_Rap(std::uint8_t podglad, double id) { ArkuszSpisowy(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(SpisArkusz_Rap);

}  // namespace kv
