// Przecena_Rap (report 190): the protocol of one price change, driven by its record of PRZECENA;
// its positions come from one statement over przecena_poz_v read through VAX. An article's rows
// (one per price kind) make one article line; with every price kind printed each kind gets a line
// of its own under it, with one kind (chosen, or the default price) the amounts stand on the
// article line. The totals add every row printed: with every kind, the values of every kind.
// Layout P37$REPORT of module kolva083.
#include "stock/przecena.h"

#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "frame/sekcje_wydruku.h"
#include "frame/variant_editor.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "stock/spis_z_natury.h"

namespace kv {

// Starts from the defaults of OpcjePrzeceny and overwrites a text key only when the variant holds
// something other than blanks. The two numeric keys are taken as read.
OpcjePrzeceny CzytajOpcjePrzeceny() {
  OpcjePrzeceny o;
  const auto tekst = [](const char* klucz) { return sulrun::WARTOSCPARAMETRU(klucz); };
  if (const std::string c = tekst("Ceny"); !utf8::Clip(c).empty()) o.Ceny = c;
  if (const std::string s = tekst("Sortowanie"); !utf8::Clip(s).empty()) o.Sortowanie = s;
  o.Domyslna = static_cast<std::uint8_t>(VariantNumber(tekst("Domyslna")));
  o.Id_ceny = Value(tekst("Id_ceny")).toDouble();
  if (const std::string i = tekst("Identyfikator"); !utf8::Clip(i).empty()) o.Identyfikator = i;
  return o;
}

namespace {

// Returns exactly one column in every case, with its leading comma, so the statement has the same
// number of columns whatever the option and the identifier is always P11. "brak" takes the last
// return and selects an empty text.
std::string KolumnaIdentyfikatora(std::string_view identyfikator) {
  const std::string_view i = sulrun::Trimmed(identyfikator);
  if (i == "indeks katalogowy") return ",a.indeks_katalogowy";
  if (i == "indeks handlowy") return ",a.indeks_handlowy";
  if (i == "kod kreskowy") return ",a.kod_kreskowy";
  if (i == "plu") return ",a.plu";
  return ",''";
}

// "brak" has a caption of its own; the others share the wording of NapisIdentyfikatora.
std::string NapisKolumnyIdentyfikatora(std::string_view identyfikator) {
  return sulrun::Trimmed(identyfikator) == "brak" ? std::string("Brak identyfikatora")
                                                   : NapisIdentyfikatora(identyfikator);
}

}  // namespace

std::string ZapytaniePrzeceny(const OpcjePrzeceny& o, double idPrzeceny) {
  std::string warunekCeny;
  // A chosen kind wins over the default price: with Id_ceny 3 and Domyslna 1 the condition is "
  // and p.id_ceny=3". With neither set it stays empty and an article yields a row for each of its
  // price kinds.
  if (o.Id_ceny != 0) warunekCeny = " and p.id_ceny=" + RealToText(o.Id_ceny);
  else if (o.Domyslna == 1) warunekCeny = " and p.id_ceny=a.id_ceny_dom";
  const std::string porzadek =
      sulrun::Trimmed(o.Sortowanie.str()) == "indeks katalogowy" ? "p.indeks_katalogowy" : "p.nazwa";
  // PrzetworzRekord reads the columns by position: P5 and P6 are the old net and gross price, P7
  // and P8 the new ones, P10 the catalogue index used for grouping and P11 the identifier. A
  // column added in the middle shifts all those after it.
  return "select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,p.sym_wal,a.indeks_katalogowy " +
         KolumnaIdentyfikatora(o.Identyfikator.str()) + " from przecena_poz_v p, artykul a, jednostka j" +
         " where p.id_przeceny=" + RealToText(idPrzeceny) +
         " and p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki" + warunekCeny + " order by " + porzadek +
         ", p.indeks_katalogowy, p.id_artykulu, p.id_ceny";
}

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"Przecena_Rap", "kolva083", "P37$REPORT", "P37$PROGRESSWINDOW", "PRZECENA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true};

// A row of the statement, as the protocol prints it.
struct WierszPrzeceny {
  String<50> ART;
  Dec<15, 4> ILOSC;
  String<10> JM;
  String<50> CENA;
  Dec<15, 2> S_CENA, N_CENA, S_WARTOSC, N_WARTOSC, ROZNICA;
  String<3> WAL;
};

// Running totals over the rows, filled in PrzetworzRekord and complete only after its last row.
struct SumyPrzeceny {
  Dec<15, 2> W_N_PRZED, W_N_PO, W_ROZNICY;
  String<3> PUSTE{"   "};
};

class ProtokolPrzeceny : public RamaRaportu {
 public:
  ProtokolPrzeceny(std::uint8_t podglad, double id) : RamaRaportu(kOpis, podglad, id), id_przec(id) {
    Raport.bind("REPORTRUNDATE", REPORTRUNDATE);
    // Bound through a function because the record of PRZECENA is read only after this constructor;
    // the value is fetched when it is needed.
    Raport.bind("PRZ:DATA", [] { return Value(static_cast<std::int32_t>(PRZ.DATA)); });
    Raport.bind("PRZ:GODZINA", [] { return Value(static_cast<std::int32_t>(PRZ.GODZINA)); });
    Raport.bind("PRZ:NAZWA", [] { return Value(PRZ.NAZWA.str()); });
    Raport.bind("PRZ:OPIS", [] { return Value(PRZ.OPIS.str()); });
    Raport.bind("NAGLOWEK", NAGLOWEK);
    Raport.bind("NAZWA_MAGAZYNU", NAZWA_MAGAZYNU);
    Raport.bind("RAP:LP", LP);
    Raport.bind("GR:ART", GR.ART);
    Raport.bind("GR:ILOSC", GR.ILOSC);
    Raport.bind("GR:JM", GR.JM);
    Raport.bind("GR:CENA", GR.CENA);
    Raport.bind("GR:S_CENA", GR.S_CENA);
    Raport.bind("GR:N_CENA", GR.N_CENA);
    Raport.bind("GR:S_WARTOSC", GR.S_WARTOSC);
    Raport.bind("GR:N_WARTOSC", GR.N_WARTOSC);
    Raport.bind("GR:ROZNICA", GR.ROZNICA);
    Raport.bind("GR:WAL", GR.WAL);
    // These are texts, not numbers, so that the article line can leave its amounts blank when each
    // price kind prints on its own line.
    Raport.bind("S_CENA1", S_CENA1);
    Raport.bind("N_CENA1", N_CENA1);
    Raport.bind("S_WARTOSC1", S_WARTOSC1);
    Raport.bind("N_WARTOSC1", N_WARTOSC1);
    Raport.bind("ROZNICA1", ROZNICA1);
    Raport.bind("WAL_1", WAL_1);
    Raport.bind("IDENT", IDENT);
    Raport.bind("GS:W_N_PRZED", GS.W_N_PRZED);
    Raport.bind("GS:W_N_PO", GS.W_N_PO);
    Raport.bind("GS:W_ROZNICY", GS.W_ROZNICY);
    Raport.bind("GS:PUSTE", GS.PUSTE);
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMU", [] { return Value(GLO.WYDRUKOWANOZPROGRAMU.str()); });
    Raport.set("PUSTE_LP", Value(std::string(3, ' ')));
    Raport.set("PUSTE_NAZ", Value(std::string(10, ' ')));
  }

 protected:
  void PoczatekRaportu() override {
    o_ = CzytajOpcjePrzeceny();
  }
  void OtworzPliki() override {
    for (auto* f : Pliki()) f->Open();
  }
  void ZamknijPliki() override {
    // The statement is closed before the files, in addition to the closing after each query.
    sulrun::CLOSESQL();
    for (auto* f : Pliki()) f->Close();
  }
  // Makes the member known under the name that the view's filter in UstawWidok uses; the two
  // spellings must agree.
  void PowiazZmienne() override { BIND("id_przec", &id_przec); }

  void PrzygotujDane() override {
    const std::string id = RealToText(id_przec);
    sulrun::EXECSQL("select m.nazwa,m.symbol from magazyn m,przecena p where p.id_magazynu=m.id_magazynu and "
                    "p.id_przeceny=" + id);
    SprawdzBlad();
    // VAX serves this lookup and later the positions, so the lookup is closed before anything else
    // runs. A price change without a matching warehouse leaves the name at its initial value.
    auto& vax = ResultFileOf(ResultFileId::VAX);
    if (vax.Next() == 0)
      NAZWA_MAGAZYNU = std::string(utf8::Clip(vax.record().P2.str())) + " (" +
                       std::string(utf8::Clip(vax.record().P1.str())) + ")";
    sulrun::CLOSESQL();
    const std::string ile = sulrun::FUNCSQL("select count(*) from przecena_poz_v where id_przeceny=" + id);
    SprawdzBlad();
    rekordow_ = static_cast<std::int32_t>(wydruk::Liczba(ile).toInt());
  }
  std::int32_t LiczbaRekordow() override { return rekordow_; }

  bool UstawWidok() override {
    REPORTRUNDATE = TODAY();
    // Limits the view to the one price change, so PrzetworzRekord runs for that record and prints
    // the whole protocol.
    widok_.SetFilter("PRZ:ID_PRZECENY = id_przec");
    return true;
  }
  bool OtworzWidok() override {
    // Nothing is sent to a view that did not open, and ZamknijWidok makes the same check, so it
    // may be called after a failed opening.
    if (widok_.Open() != 0) return false;
    widok_.Send("QUICKSCAN=on");
    return widok_.Set() == 0;
  }
  int CzytajWidok() override { return widok_.Next(); }
  void ZamknijWidok() override {
    if (!widok_.IsOpen()) return;
    // Undoes the setting made in OtworzWidok, and has to come before the view is closed.
    widok_.Send("QUICKSCAN=off");
    widok_.Close();
  }

  void UsunTla() override { Raport.control(17).setFill(report::kNoColor); }

  void UkladRaportu() override {
    Raport.control(38).setText(NapisKolumnyIdentyfikatora(o_.Identyfikator.str()));
    if (o_.Ceny.clip() == "brutto") {
      Raport.control(28).setText("Ceny brutto");
      Raport.control(29).setText("Ceny brutto");
      Raport.control(30).setText("Wartość brutto");
      Raport.control(31).setText("Wartość brutto");
      Raport.control(45).setText("brutto magazynu");
    }
    // Needs the record already read, since the number comes from it. KoniecDanych reuses this text
    // for the subject and the PDF name, so a change here alters those too.
    NAGLOWEK = "Protokół przeceny nr: " + PRZ.NUMER.clip();
    if (Raport.title().empty()) Raport.setTitle(std::string(kOpis.procedura));
    Drukuj(1, 100, 1);
    Drukuj(16, 100, 1, 1);
  }

  void PrzetworzRekord() override {
    ClearError();
    sulrun::EXECSQL(ZapytaniePrzeceny(o_, PRZ.ID_PRZECENY));
    SprawdzBlad();
    // Decides the shape of the printout. With one price kind the amounts go on the article's line;
    // otherwise section 92 prints a line for each kind. It goes with the price condition chosen in
    // ZapytaniePrzeceny.
    const bool jednaCena = o_.Domyslna == 1 || o_.Id_ceny > 0;
    const bool zIdentyfikatorem = sulrun::Trimmed(o_.Identyfikator.str()) != "brak";
    const bool netto = o_.Netto();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    std::string poprzedni;
    bool pierwszy = true;
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const auto& r = vax.record();
      GR.ART = r.P1.clip();
      GR.ILOSC = wydruk::Liczba(r.P2.str());
      GR.JM = r.P3.clip();
      GR.CENA = r.P4.clip();
      // The net or gross choice is made here once for each price; the values, differences and
      // totals below all follow from it.
      GR.S_CENA = wydruk::Liczba(netto ? r.P5.str() : r.P6.str());
      GR.N_CENA = wydruk::Liczba(netto ? r.P7.str() : r.P8.str());
      GR.WAL = r.P9.clip();
      // Each value is rounded before it is used further, so the printed columns add up. Stock 1.25
      // with prices 3.33 and 2.99 gives 4.1625 and 3.7375, printed as 4.16 and 3.74, and the
      // difference is -0.42, taken from the rounded values.
      GR.S_WARTOSC = (GR.S_CENA.value() * GR.ILOSC.value()).rounded(2);
      GR.N_WARTOSC = (GR.N_CENA.value() * GR.ILOSC.value()).rounded(2);
      GR.ROZNICA = GR.N_WARTOSC.value() - GR.S_WARTOSC.value();
      // Added before the grouping below, so every row counts, not just the first of its article.
      GS.W_N_PRZED = GS.W_N_PRZED.value() + GR.S_WARTOSC.value();
      GS.W_N_PO = GS.W_N_PO.value() + GR.N_WARTOSC.value();
      GS.W_ROZNICY = GS.W_ROZNICY.value() + GR.ROZNICA.value();
      // Built from the name and the catalogue index, and compared with the previous row only. That
      // works because the statement sorts an article's rows next to each other; another order
      // would repeat the article's line and raise LP again.
      const std::string klucz = GR.ART.str() + std::string(utf8::Clip(r.P10.str()));
      // The flag is needed for the first row: its key could be empty and would then equal the
      // initial value of the previous key.
      if (pierwszy || klucz != poprzedni) {
        ++LP;
        if (jednaCena) {
          S_CENA1 = FORMAT(Value(GR.S_CENA.value()), "@n12_`2");
          N_CENA1 = FORMAT(Value(GR.N_CENA.value()), "@n12_`2");
          S_WARTOSC1 = FORMAT(Value(GR.S_WARTOSC.value()), "@n12_`2");
          N_WARTOSC1 = FORMAT(Value(GR.N_WARTOSC.value()), "@n12_`2");
          // The difference has a picture with a minus sign, because it is negative whenever the
          // new price is lower.
          ROZNICA1 = FORMAT(Value(GR.ROZNICA.value()), "@n-12_`2");
          WAL_1 = GR.WAL.str();
        }
        Drukuj(47, 100, 0, 1);
        if (zIdentyfikatorem) {
          // Filled and printed only together with a new article, so the identifier appears once
          // under its article's line however many prices follow.
          IDENT = r.P11.clip();
          Drukuj(70, 100, 0, 1);
        }
      }
      // Runs for the article's first row as well: an article with three price kinds gives one
      // article line and three of these, while LP grows by one.
      if (!jednaCena) Drukuj(92, 100, 0, 1);
      poprzedni = klucz;
      pierwszy = false;
      PokazPostep();
    }
    // Only a code other than the end of the rows is checked as an error.
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    sulrun::CLOSESQL();
    // Has to follow the loop, as the totals in GS are final only now.
    Drukuj(114, 100, 0, 1);
    Drukuj(128, 100, 1);
  }

  // The protocol names its own subject and file and no recipient.
  void KoniecDanych() override {
    GLO.SUBJECT = NAGLOWEK.str();
    // A slash can't stand in a file name, so a number such as 12/M1 becomes 12_M1 here, while the
    // subject keeps the slash.
    UstawNazwePdf(sulrun::REPLACEPROC2(NAGLOWEK.clip(), "/", "_"));
    GLO.EMAILADRESS = "";
    ADRESYDW = "";
  }

 private:
  // The one list behind both OtworzPliki and ZamknijPliki; a file added here is opened and closed
  // with the rest.
  std::vector<FileManager*> Pliki() { return {&Access<PRZECENA>()}; }

  double id_przec = 0;
  // Holds the defaults until PoczatekRaportu loads the variant; the layout and the statement both
  // read it after that.
  OpcjePrzeceny o_;
  std::int32_t rekordow_ = 0;
  kelda::View widok_{"PRZECENA"};

  std::int32_t REPORTRUNDATE = 0, LP = 0;
  String<50> NAGLOWEK, NAZWA_MAGAZYNU;
  WierszPrzeceny GR;
  SumyPrzeceny GS;
  String<20> S_CENA1, N_CENA1, S_WARTOSC1, N_WARTOSC1, ROZNICA1;
  String<3> WAL_1;
  String<30> IDENT;
};

}  // namespace

void Przecena_Rap(std::uint8_t podglad, double idPrzeceny) { ProtokolPrzeceny(podglad, idPrzeceny).Uruchom(); }
KV_PROCEDURA_RAPORTU(Przecena_Rap);

}  // namespace kv
