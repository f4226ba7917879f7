// GeneracjaRaportu: a designer statement on paper. The report KOLVA014$REPORT (layouts/kolva014.kvl)
// holds the fixed bands; the columns, counters, captions, group header fields and sums are made
// from Q1 when the report opens, and the whole statement prints while the one FIRMA record of the
// session's company is processed. Groups, sums and ratios come from PodsumowaniaZestawienia, the
// rules the result list uses, so the paper and the list always agree.
#include "designer/generacja_raportu.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "designer/definicja_zestawienia.h"
#include "designer/podsumowania_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"GeneracjaRaportu", "kolva014", "KOLVA014$REPORT", "KOLVA014$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The bindings, the row and sum buffers and the group calculation all share this limit; fields of
// Q1 beyond it are not printed.
constexpr int kKolumny = 50;
constexpr int kPoziomy = 4;  // warehouse, category, article, the whole
constexpr report::Color kSzary = report::Rgb(0xE3, 0xE3, 0xE3);

// The summary band of a level and its text.
constexpr std::array<const char*, kPoziomy> kPasmaPodsumowan = {"PODSUMOWANIE1", "PODSUMOWANIE2", "PODSUMOWANIE3",
                                                                "PODSUMOWANIE"};
// Indexed by level like the band names above; ZbudujKolumny moves these texts when a sum would
// overlap them.
constexpr std::array<const char*, kPoziomy> kNapisyPodsumowan = {"NAPISPODSUMOWANIA1", "NAPISPODSUMOWANIA2",
                                                                 "NAPISPODSUMOWANIA3", "NAPISPODSUMOWANIA"};
// Only three entries, since the whole statement has no group header; the index is the level.
constexpr std::array<const char*, 3> kNaglowki = {"NAGLOWEK1", "NAGLOWEK2", "NAGLOWEK3"};
// Bands that DrukujWiersz prints ahead of a new group when that level's PAGEGR option is 1.
constexpr std::array<const char*, 3> kStronyGrup = {"PODS1", "PODS2", "PODS3"};
// The lines of the group, summary and closing bands that span the columns.
constexpr std::array<const char*, 12> kLinieKolumn = {"LINE3", "LINE4", "LINE5", "LINE6", "LINE7", "LINE8",
                                                      "LINE9", "LINE10", "LINE12", "LINE13", "LINE14", "LINE15"};

report::Align Wyrownanie(std::uint8_t w) {
  return w == 1 ? report::Align::Center : w == 2 ? report::Align::Right : report::Align::Left;
}

// The mask is stored without its "@"; an empty mask gives "@" alone.
std::string Obraz(const PoleZestawienia& p) { return "@" + p.MASKA.clip(); }

// The printout as a set of steps that RaportFirmy calls. ZbudujKolumny creates controls whose
// names are bound to members of this object, and printing a band reads those members. The row,
// sums and counters must therefore be filled before the Drukuj call that shows them.
class DrukZestawienia : public RaportFirmy {
 public:
  explicit DrukZestawienia(std::uint8_t podglad) : RaportFirmy(kOpis, podglad, 0) {
    // Bound as functions, so the text is fetched from QU1 when the report asks for it, not when
    // this object is constructed.
    Raport.bind("QU1:NAGLOWEKRAPORTU", [] { return Value(QU1.NAGLOWEKRAPORTU.str()); });
    Raport.bind("QU1:OPISNAGLOWKARAPORTU", [] { return Value(QU1.OPISNAGLOWKARAPORTU.str()); });
    Raport.bind("QU1:OPISZAKONCZENIARAPORT", [] { return Value(QU1.OPISZAKONCZENIARAPORT.str()); });
    // The host's footer, else the library's own.
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMU", [] {
      return Value(GLO.WYDRUKOWANOZPROGRAMU.clip().empty() ? STOPKADOMYSLNA.clip() : GLO.WYDRUKOWANOZPROGRAMU.clip());
    });
    // These members are still blank here; PoczatekRaportu and PrzetworzRekord fill them before the
    // bands that show them are printed.
    Raport.bind("REPORTRUNDATE", REPORTRUNDATE);
    Raport.bind("REPORTRUNTIME", REPORTRUNTIME);
    Raport.bind("OPISPROMPT", OPISPROMPT);
    Raport.bind("OPISWARTOSC", OPISWARTOSC);
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    // Every possible name is bound, POLE1 to POLE50 and SUMA1_1 to SUMA4_50, whatever the number
    // of fields. ZbudujKolumny later creates controls only for the fields that exist.
    for (int n = 1; n <= kKolumny; ++n) {
      Raport.bind(NazwaPola(n), [this, n] { return Value(WartoscPola(n)); });
      for (int l = 0; l < kPoziomy; ++l) Raport.bind(NazwaSumy(l, n), [this, l, n] { return Suma(l, n); });
    }
    for (int l = 0; l < kPoziomy; ++l) Raport.bind(NazwaLicznika(l), licznik_[static_cast<std::size_t>(l)]);
  }

 protected:
  // The description lines, before anything opens.
  void PoczatekRaportu() override {
    // Pairs of a label and its text; a pair is added only when the statement uses that contractor,
    // price or period.
    std::vector<std::pair<std::string, std::string>> linie;
    if (QU1.ID1 > 0)
      linie.emplace_back("Dane dla kontrahenta:",
                         Opis("select nazwa from kontrahent with (nolock) where id_kontrahenta=" + RealToText(QU1.ID1)));
    if (QU1.ID3 > 0)
      linie.emplace_back("Cena sprzedaży:",
                         Opis("select nazwa from cena with (nolock)  where id_ceny=" + RealToText(QU1.ID3)));
    bool okres = false;
    for (std::size_t i = 1; i <= Q1.Records(); ++i) {
      const PoleZestawienia& p = Q1.At(i);
      const std::string kod = p.KOD.clip();
      // The period matters when a field comes from the document items or its expression mentions
      // hz1., hz2. or hz3.; one such field is enough.
      okres = okres || p.TABELA.clip() == "Pozycja dokumentu" || kod.find("hz1.") != std::string::npos ||
              kod.find("hz2.") != std::string::npos || kod.find("hz3.") != std::string::npos;
    }
    if (okres) linie.emplace_back("Zakres dat:", OpisOkresu());
    std::string prompt, wartosc;
    for (std::size_t i = 0; i < linie.size(); ++i) {
      // Labels and texts go into two separate controls. Breaking both at the same places keeps
      // each label level with its text, even when that text is empty.
      if (i > 0) {
        prompt += "\r\n";
        wartosc += "\r\n";
      }
      prompt += linie[i].first;
      wartosc += linie[i].second;
    }
    OPISPROMPT = prompt;
    OPISWARTOSC = wartosc;
    // Taken once per run, so every page shows the same date and time.
    REPORTRUNDATE = TODAY();
    REPORTRUNTIME = CLOCK();
  }

  // The one record of the run: the session's company (RaportFirmy).
  void ZamknijPliki() override {
    // PrzetworzRekord closes the query itself only after the last row has been read, so closing it
    // here also covers a run that ended earlier.
    sulrun::CLOSESQL2();
    RaportFirmy::ZamknijPliki();
  }

  // Removes the fill of both caption frames, the one ZbudujKolumny paints grey in style 1.
  void UsunTla() override {
    for (const char* etykieta : {"BOX1", "BOX1:2"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    if (Raport.title().empty()) Raport.setTitle("GeneracjaRaportu");
    ZbudujKolumny();
    UstawNaglowek();
  }

  void PrzetworzRekord() override {
    // Filled before the first band is printed, since NAGLOWEKFIRMOWY is read from this member.
    std::string naglowek;
    PODAJNAGLOWEKMAGAZYNU(0, naglowek, 5000);
    NAGLOWEKFIRMOWY = naglowek;
    // The statement first: one that fails prints nothing.
    const std::string sql = GENERATEQUERY();
    // The specific reason is tested before the empty query, so the general message below appears
    // only when no reason was given.
    if (!PowodBrakuZapytania().empty()) PrzerwijBledem("Błąd wykonania zestawienia.|" + PowodBrakuZapytania());
    if (sql.empty())
      PrzerwijBledem("Błąd wykonania zestawienia.|Zestawienie nie daje zapytania: nie ma pól z kartoteki artykułów.");
    sulrun::ESQL2ODCZYT(sql);
    // Checked before the first band, so a statement the server refuses leaves no half-printed
    // heading.
    if (ERRORCODE() != 0) PrzerwijBledem("Błąd wykonania zestawienia.|" + TekstBledu());

    if (QU1.DRUKUJNAGLOWEK != 0) Raport.print("NAGLOWEKLOGO");  // a picture: plain text leaves it out
    Drukuj("NAGLOWEKRAPORTU", 100, 0, 0);
    if (!QU1.OPISNAGLOWKARAPORTU.clip().empty()) Drukuj("NAGLOWEKRAPORTUUZYTKOWNIKA", 100, 0, 0);
    Drukuj(PasmoPodpisow(), 100, 1, 1);

    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    // The smallest of the three counts: a result of 12 columns for 10 fields reads 10, and one of
    // 8 columns reads 8.
    const int kolumny = std::min({vax2.Columns(), kKolumny, static_cast<int>(Q1.Records())});
    // Always kKolumny long, because WartoscPola indexes this buffer without a check and all 50
    // names are bound.
    wiersz_.assign(static_cast<std::size_t>(kKolumny), std::string());
    for (auto& s : sumy_) s.assign(static_cast<std::size_t>(kKolumny), std::string());
    licznik_.fill(0);
    std::vector<std::string> surowy;
    // The callback receives data rows and group sums in printing order. It reaches the object
    // under construction through grupy_, which therefore has to be set before the first call of
    // Wiersz.
    PodsumowaniaZestawienia grupy(
        QU1, Q1,
        [&](RodzajWiersza rodzaj, PoziomGrupy poziom, std::int32_t, const std::vector<std::string>& k) {
          if (rodzaj == RodzajWiersza::Dane) return DrukujWiersz(*grupy_, surowy);
          const int l = static_cast<int>(poziom);
          std::vector<std::string>& s = sumy_[static_cast<std::size_t>(l)];
          // The sums are copied before the band is printed, since its SUMA controls read them from
          // sumy_. Missing columns become empty, so nothing from the previous group remains.
          for (std::size_t n = 0; n < s.size(); ++n) s[n] = n < k.size() ? k[n] : std::string();
          Drukuj(kPasmaPodsumowan[static_cast<std::size_t>(l)], 100, 0, 1);
        },
        kKolumny);
    grupy_ = &grupy;
    int odczyt = 0;
    std::vector<std::string> kolumnyWiersza;
    // Next gives 0 for each row read; any other value ends the loop, be it the end of the result
    // or an error.
    while ((odczyt = vax2.Next()) == 0) {
      kolumnyWiersza.assign(static_cast<std::size_t>(kolumny), std::string());
      for (int n = 1; n <= kolumny; ++n) kolumnyWiersza[static_cast<std::size_t>(n - 1)].assign(vax2.Field(n)->str());
      surowy = kolumnyWiersza;  // the row as read: the list empties a group's fields, the paper shows them
      grupy.Wiersz(kolumnyWiersza);
    }
    // Only "record not available" is the normal end. Anything else means a broken read, and the
    // printout stops rather than pass off partial sums as complete.
    if (odczyt != kErrRecordNotAvailable) PrzerwijBledem("Błąd wykonania zestawienia.|" + TekstBledu());
    sulrun::CLOSESQL2();
    if (grupy.MaSumy()) {
      // The last groups have no following row to close them, so their summaries and the total are
      // released here.
      grupy.Koniec();
      // An empty result still shows its sums: all of them 0.
      if (grupy.WierszeDanych() == 0) {
        // Only the whole statement's level is filled, and only for fields with a TOTAL above 0;
        // the others stay blank.
        for (std::size_t n = 1; n <= Q1.Records() && n <= kKolumny; ++n)
          sumy_[kPoziomy - 1][n - 1] = Q1.At(n).TOTAL > 0 ? "0" : "";
        Drukuj("PODSUMOWANIE", 100, 0, 1);
      }
    } else {
      // Without any sums a plain closing band ends the table.
      Drukuj("PODSUMOWANIECALOSCI1", 100, 0, 1);
    }
    // The calculation is a local object, so the pointer must not outlive this method.
    grupy_ = nullptr;
    if (!QU1.OPISZAKONCZENIARAPORT.clip().empty()) Drukuj("STOPKARAPORTUUZYTKOWNIKA", 100, 1, 0);
  }

  void KoniecDanych() override {
    // The subject takes the statement's title and the address is emptied, so neither keeps a value
    // from an earlier printout.
    GLO.SUBJECT = QU1.NAGLOWEKRAPORTU.clip();
    GLO.EMAILADRESS = "";
  }

 private:
  // Set only while PrzetworzRekord runs; null before and after it.
  const PodsumowaniaZestawienia* grupy_ = nullptr;

  std::int32_t REPORTRUNDATE = 0;
  std::int32_t REPORTRUNTIME = 0;
  std::string OPISPROMPT;
  std::string OPISWARTOSC;
  std::string NAGLOWEKFIRMOWY;
  // The row being printed as raw text; field n stands at index n - 1.
  std::vector<std::string> wiersz_ = std::vector<std::string>(kKolumny);
  // The sums last reported for each level, indexed by level and then by column.
  std::array<std::vector<std::string>, kPoziomy> sumy_;
  std::array<std::int32_t, kPoziomy> licznik_{};  // warehouse, category, article, position
  // Set once at least one field is a column of its own. When all fields sit in group headers, no
  // position bands are printed.
  bool pozycjeWidoczne_ = false;
  std::array<bool, 3> aktywny_{};  // warehouse, category, article grouping in effect

  static std::string NazwaPola(int n) { return "POLE" + std::to_string(n); }
  // Levels count from 0 but the names from 1: level 3, column 7 is "SUMA4_7".
  static std::string NazwaSumy(int poziom, int n) { return "SUMA" + std::to_string(poziom + 1) + "_" + std::to_string(n); }
  // The last index differs from the sums: there it is the whole statement, here the position.
  static std::string NazwaLicznika(int l) {
    static constexpr std::array<const char*, kPoziomy> kNazwy = {"LPMAGAZYNU", "LPKATEGORII", "LPARTYKULU", "LPPOZYCJI"};
    return kNazwy[static_cast<std::size_t>(l)];
  }

  const std::string& WartoscPola(int n) const { return wiersz_[static_cast<std::size_t>(n - 1)]; }
  Value Suma(int poziom, int n) const {
    const std::vector<std::string>& s = sumy_[static_cast<std::size_t>(poziom)];
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // A column without a sum prints as blank; passed on as a number it would show a zero.
    if (i >= s.size() || s[i].empty()) return Value(std::string());
    // Passed on as a number so that the control's picture can format it; a text that is no number
    // is printed as it stands.
    if (std::optional<Decimal> d = Decimal::Parse(s[i])) return Value(*d);
    return Value(s[i]);
  }

  static std::string Opis(const std::string& sql) {
    std::string t = sulrun::FUNCSQL(sql);
    ClearError();  // a contractor or price column no longer there: an empty line, the run goes on
    return t;
  }

  // The host's description of the period, or the period itself when the host gave none.
  static std::string OpisOkresu() {
    std::string opis = GLO.ZAKRESOPIS.clip();
    if (!opis.empty()) return opis;
    const std::int32_t od = GLO.DATA_OD, doDnia = GLO.DATA_DO;
    // An open period keeps the half it has: a start alone gives "od ...", an end alone "do ..."
    // without a leading blank, both give "od ... do ...".
    if (od > 0) opis = "od " + FORMAT(Value(od), "@d17");
    if (doDnia > 0) opis += std::string(opis.empty() ? "" : " ") + "do " + FORMAT(Value(doDnia), "@d17");
    return opis;
  }

  static std::string TekstBledu() {
    const ErrorStatus stan = CurrentError();
    // The file message is preferred when there is one; the general message is the fallback.
    return stan.fileMessage.empty() ? stan.message : stan.fileMessage;
  }

  const char* PasmoPodpisow() const { return QU1.ROZMIARNAGLOWKA == 1 ? "NAGLOWEKTABELI1" : "NAGLOWEKTABELI"; }
  // Must follow the same option as PasmoPodpisow, since each caption band has its own frame.
  const char* RamkaPodpisow() const { return QU1.ROZMIARNAGLOWKA == 1 ? "BOX1:2" : "BOX1"; }

  report::FontSpec Czcionka(double rozmiar, bool pogrubiona = false, bool kursywa = false) const {
    report::FontSpec f;
    f.family = QU1.STYLRAPORTU == 1 ? "Tahoma" : "Arial";
    f.size = rozmiar;
    f.weight = pogrubiona ? report::kFontBold : report::kFontNormal;
    f.italic = kursywa;
    f.charset = 238;
    return f;
  }

  report::ControlRef Napis(report::BandRef pasmo, std::string_view uzycie, std::string_view obraz,
                           const report::Position& gdzie, const report::FontSpec& czcionka, report::Align w,
                           int wciecie = 0) {
    // `uzycie` is the name the constructor bound, which is how the control finds its value at
    // printing time.
    report::ControlRef c = pasmo.createString(uzycie, obraz, gdzie);
    c.setFont(czcionka);
    c.setColor(report::kBlack);
    c.setAlignment(w, wciecie);
    return c;
  }

  // The controls of the columns, counters, captions, group fields and sums (once, at the opening).
  void ZbudujKolumny() {
    // Which groupings are in effect: the option with its key field among the fields.
    {
      // A throwaway calculation with an empty callback, made only to ask which groupings are
      // active; PrzetworzRekord creates its own for the rows.
      PodsumowaniaZestawienia p(QU1, Q1, [](RodzajWiersza, PoziomGrupy, std::int32_t, const std::vector<std::string>&) {});
      aktywny_ = {p.Aktywny(PoziomGrupy::Magazyn), p.Aktywny(PoziomGrupy::Kategoria), p.Aktywny(PoziomGrupy::Artykul)};
    }
    const bool mag = aktywny_[0], kat = aktywny_[1], art = aktywny_[2];
    const bool dwieLinie = QU1.ROZMIARNAGLOWKA == 1;
    // Two caption lines need twice the height of one: 312 against 156.
    const int wysokoscPodpisu = dwieLinie ? 312 : 156;
    const bool tablicowy = QU1.STYLRAPORTU == 1;
    report::BandRef podpisy = Raport.band(PasmoPodpisow());
    report::BandRef pozycja = Raport.band("POZYCJA");
    std::array<report::BandRef, 3> naglowki = {Raport.band(kNaglowki[0]), Raport.band(kNaglowki[1]),
                                               Raport.band(kNaglowki[2])};
    // Running left edges: xPoz for the table's columns, the others for the fields in each group
    // header. Each moves right as controls are placed.
    int xPoz = 10, xMag = 104, xKat = 104, xArt = 104;
    const int wl = QU1.SZEROKOSCLP * kJednostkaSzerokosci;

    auto podpis = [&](std::string_view tekst, int x, int w) {
      report::ControlRef c = podpisy.createText(tekst, {x, 104, w, wysokoscPodpisu});
      c.setFont(Czcionka(8, true));
      c.setColor(report::kBlack);
      c.setAlignment(report::Align::Center);
      c.setMultiline(dwieLinie);
    };
    // The counters.
    if (QU1.LP4 == 1 || (QU1.LP3 == 1 && !art)) {
      podpis("Lp", xPoz, wl);
      Napis(pozycja, NazwaLicznika(3), "@n9", {xPoz, 0, wl, 156}, Czcionka(8), report::Align::Right, 52);
      xPoz += wl;
    }
    // With article grouping the counter goes into the group header and pushes that header's fields
    // to the right, not the columns.
    if (QU1.LP3 == 1 && art) {
      Napis(naglowki[2], NazwaLicznika(2), "@n9", {xArt, 30, wl, 208}, Czcionka(10, true, true), report::Align::Right, 52);
      xArt += wl;
    }
    if (QU1.LP2 == 1 && kat) {
      Napis(naglowki[1], NazwaLicznika(1), "@n9", {xKat, 52, wl, 208}, Czcionka(12, true, true), report::Align::Right, 52);
      xKat += wl;
    }
    if (QU1.LP1 == 1 && mag) {
      Napis(naglowki[0], NazwaLicznika(0), "@n9", {xMag, 52, wl, 260}, Czcionka(14, true, true), report::Align::Right, 52);
      xMag += wl;
    }

    int pierwszaSuma = -1;  // x of the first sum, for the summary texts
    const std::size_t pola = std::min<std::size_t>(Q1.Records(), kKolumny);
    for (std::size_t i = 1; i <= pola; ++i) {
      const PoleZestawienia& p = Q1.At(i);
      const int n = static_cast<int>(i);
      const int w = p.SZEROKOSCKOLUMNY * kJednostkaSzerokosci;
      const std::string tabela = p.TABELA.clip(), nazwa = p.NAZWAPOLA.clip();
      const report::Align wyr = Wyrownanie(p.WYROWNANIE);
      const int wciecie = wyr == report::Align::Right ? 60 : 0;
      // 1. The sums of every level.
      if (p.TOTAL != 0) {
        // Sums go into the band of each active grouping and always into that of the whole
        // statement.
        const std::array<bool, kPoziomy> gdzie = {mag, kat, art, true};
        for (int l = 0; l < kPoziomy; ++l)
          if (gdzie[static_cast<std::size_t>(l)])
            Napis(Raport.band(kPasmaPodsumowan[static_cast<std::size_t>(l)]), NazwaSumy(l, n), Obraz(p),
                  {xPoz + 30, 30, w, 156}, Czcionka(8), wyr, wciecie);
        // Fields are laid out from left to right, so the first one with a sum is also the
        // leftmost.
        if (pierwszaSuma < 0) pierwszaSuma = xPoz + 30;
      }
      // 2. The column, unless the field belongs to a group header.
      const bool grupowe = (mag && tabela == "Magazyn") ||
                           (kat && QU1.GRUPUJ2 == 1 && tabela == "Kategoria asortymentowa" &&
                            (!art || nazwa == "Nazwa kategorii")) ||
                           (kat && QU1.GRUPUJ2 == 2 && tabela == "Kategoria wielopoziomowa" &&
                            (!art || nazwa == "Kategoria wielopoziomowa")) ||
                           (art && QU1.GRUPUJ3 == 1 && tabela == "Artykuł" && nazwa == "Nazwa artykułu") ||
                           (art && QU1.GRUPUJ3 == 2 && tabela == "Artykuł" && nazwa == "Nr katalogowy");
      if (!grupowe) {
        podpis(nazwa, xPoz, w);
        report::FontSpec f = Czcionka(8);
        // Size 0 and an empty font name keep the defaults from Czcionka.
        if (p.FONT_ROZMIAR > 0) f.size = p.FONT_ROZMIAR;
        if (!p.FONT_NAZWA.clip().empty()) f.family = p.FONT_NAZWA.clip();
        Napis(pozycja, NazwaPola(n), Obraz(p), {xPoz + 30, 0, w, 156}, f, wyr, wciecie);
        // Only real columns move the edge, so after the loop xPoz is the right edge of the table.
        xPoz += w;
        pozycjeWidoczne_ = true;
        // In style 1 each column draws the line at its right edge; a column of width 0 would only
        // double the previous line.
        if (tablicowy && w > 0) {
          pozycja.createLine({xPoz, 0, 0, 157});
          podpisy.createLine({xPoz, 52, 0, dwieLinie ? 380 : 240});
        }
      }
      // 3. The group header fields.
      if (mag && tabela == "Magazyn") {
        Napis(naglowki[0], NazwaPola(n), Obraz(p), {xMag, 52, 1000, 260}, Czcionka(14, true, true), wyr);
        xMag += w;
      } else if (kat && ((QU1.GRUPUJ2 == 1 && tabela == "Kategoria asortymentowa") ||
                         (QU1.GRUPUJ2 == 2 && tabela == "Kategoria wielopoziomowa"))) {
        Napis(naglowki[1], NazwaPola(n), Obraz(p), {xKat, 52, 8000, 208}, Czcionka(12, true, true), wyr);
        xKat += w;
      } else if (art && tabela == "Artykuł" && nazwa == "Nazwa artykułu") {
        Napis(naglowki[2], NazwaPola(n), Obraz(p), {xArt, 30, w * 4, 208}, Czcionka(10, true, true), wyr);
        xArt += w;
      }
    }

    // The summary texts stay clear of the sums: when a sum begins under one, it goes below them.
    for (int l = 0; l < kPoziomy; ++l) {
      report::ControlRef napis = Raport.control(kNapisyPodsumowan[static_cast<std::size_t>(l)]);
      // The two overlap when the first sum begins left of the text's right edge. Without sums
      // pierwszaSuma is -1 and nothing moves.
      if (pierwszaSuma >= 0 && pierwszaSuma < napis.x() + napis.width()) {
        report::BandRef pasmo = Raport.band(kPasmaPodsumowan[static_cast<std::size_t>(l)]);
        const int przesuniecie = 170;
        // The band grows by as much as the text moves down, so the text still fits inside. Lines
        // at or above y = 100 keep their place, and the lower ones move along with the text.
        pasmo.setHeight(pasmo.height() + przesuniecie);
        napis.setY(napis.y() + przesuniecie);
        for (report::ControlRef c : pasmo.controls())
          if (c.kind() == report::ControlKind::Line && c.y() > 100) c.setY(c.y() + przesuniecie);
      }
    }

    // Landscape when a column runs past the portrait body.
    const int szerokosc = std::max({xPoz, xMag, xKat, xArt});
    const bool pozioma = szerokosc > kSzerokoscPionowa;
    if (pozioma) UstawPoziomo(tablicowy);
    if (tablicowy) {
      for (const char* e : {"BOX1", "BOX1:2"}) {
        // Style 1 cuts frames and lines to the table's width, so they end with the last column
        // instead of spanning the page. This follows UstawPoziomo and sets final widths.
        Raport.control(e).setWidth(xPoz);
        Raport.control(e).setFill(kSzary);
      }
      for (const char* e : kLinieKolumn) Raport.control(e).setWidth(xPoz);
      report::ControlRef tytul = Raport.control("QU1:NAGLOWEKRAPORTU");
      tytul.setColor(report::kBlack);
      report::FontSpec f = tytul.font();
      f.weight = report::kFontBold;
      tytul.setFont(f);
      // The left border of the table; the columns have drawn only their right edges.
      pozycja.createLine({0, 0, 0, 156});
    }
  }

  void UstawPoziomo(bool tablicowy) {
    const int d = kPoszerzeniePoziome;
    Raport.setLandscape(true);
    const report::PaperSize kartka = Raport.paper();  // upright
    // The size is that of the upright sheet, so its height becomes the width of the turned page.
    // Half of what the body leaves free centres it.
    const int lewy = (kartka.height - kSzerokoscPozioma) / 2;
    Raport.setLeft(lewy);
    Raport.setTop(300);
    Raport.setWidth(kSzerokoscPozioma);
    Raport.setHeight(kWysokoscPozioma);
    for (report::BandRef b : Raport.bands()) b.setWidth(kSzerokoscPozioma);
    Raport.control("LINE2").setWidth(Raport.control("LINE2").width() + d);
    // In style 1 ZbudujKolumny sets these widths from the columns right afterwards, so widening
    // them here would have no effect.
    if (!tablicowy) {
      for (const char* e : kLinieKolumn) Raport.control(e).setWidth(Raport.control(e).width() + d);
      Raport.control(RamkaPodpisow()).setWidth(Raport.control(RamkaPodpisow()).width() + d);
    }
    // These are moved, not widened, so that they stay at the right-hand side of the broader page.
    for (const char* e : {"REPORTRUNDATE", "REPORTRUNTIME", "NAPISDATY", "NAPISGODZINY"})
      Raport.control(e).setX(Raport.control(e).x() + d);
    // Ours: the texts that span the page, and the footer at the foot of the turned page.
    for (const char* e : {"NAGLOWEKFIRMOWY", "QU1:NAGLOWEKRAPORTU", "OPISWARTOSC", "QU1:OPISNAGLOWKARAPORTU",
                          "QU1:OPISZAKONCZENIARAPORT"})
      Raport.control(e).setWidth(Raport.control(e).width() + d);
    report::BandRef stopka = Raport.band("STOPKA");
    stopka.setX(lewy);
    // The top margin of 300, the height of the body and a gap of 50.
    stopka.setY(300 + kWysokoscPozioma + 50);
    stopka.setWidth(kSzerokoscPozioma);
    Raport.control("LINE11").setWidth(kSzerokoscPozioma);
    for (const char* e : {"STRONA", "REPORTPAGENUMBER", "UKOSNIK", "CPCSPGOFPGSTR"})
      Raport.control(e).setX(Raport.control(e).x() + d);
  }

  // The header mode: 0 none, 1 the header text alone, 2 the logo alone, 3 both.
  void UstawNaglowek() {
    report::ControlRef obraz = Raport.control("IMAGE1");
    report::ControlRef tekst = Raport.control("NAGLOWEKFIRMOWY");
    report::BandRef pasmo = Raport.band("NAGLOWEKLOGO");
    // Mode 0 returns without touching the band, which PrzetworzRekord does not print in that mode.
    switch (QU1.DRUKUJNAGLOWEK) {
      case 1:
        obraz.hide();
        tekst.setAlignment(report::Align::Left);
        pasmo.setHeight(260);
        break;
      case 2:
        tekst.hide();
        UstawLogoFirmy();
        break;
      case 3:
        UstawLogoFirmy();
        tekst.setAlignment(report::Align::Right);
        break;
      default: return;
    }
    // The band as tall as the logo; without one (a company with no logo) the text's lines alone.
    if (!obraz.hidden()) pasmo.setHeight(std::max(pasmo.height(), obraz.height() + 100));
    else pasmo.setHeight(260);
  }

  // A data row: page breaks, group headers with their counters, the position.
  void DrukujWiersz(const PodsumowaniaZestawienia& g, const std::vector<std::string>& surowy) {
    // Copied before any band, since the group headers read their POLE controls from the same
    // buffer. A shorter row is filled up with empty texts.
    for (std::size_t n = 0; n < wiersz_.size(); ++n) wiersz_[n] = n < surowy.size() ? surowy[n] : std::string();
    const bool mag = g.Zmiana(PoziomGrupy::Magazyn), kat = g.Zmiana(PoziomGrupy::Kategoria),
               art = g.Zmiana(PoziomGrupy::Artykul);
    // The groups that open with the first row get no page band, since nothing has been printed for
    // an earlier group yet.
    if (g.WierszeDanych() > 1) {
      if (QU1.PAGEGR3 == 1 && art) Drukuj(kStronyGrup[2], 100, 0, 1);
      if (QU1.PAGEGR2 == 1 && kat) Drukuj(kStronyGrup[1], 100, 0, 1);
      if (QU1.PAGEGR1 == 1 && mag) Drukuj(kStronyGrup[0], 100, 0, 1);
    }
    // From the outermost level inwards, so the headers stand in order on the paper. Each counter
    // is raised before its band is printed, because the band shows it.
    if (mag) {
      ++licznik_[0];
      // With this option a category that opens together with the new warehouse is numbered 1
      // again; without it the count runs on through the whole statement.
      if (QU1.ZERUJLP2 == 1) licznik_[1] = 0;
      if (QU1.ZERUJLP3 == 1) licznik_[2] = 0;
      if (QU1.ZERUJLP4 == 1) licznik_[3] = 0;
      Drukuj(kNaglowki[0], 100, 0, 1);
    }
    if (kat) {
      ++licznik_[1];
      // Lower counters are reset before their own blocks below raise them, so the reset cannot
      // wipe out a number just given.
      if (QU1.ZERUJLP3 == 1) licznik_[2] = 0;
      if (QU1.ZERUJLP4 == 1) licznik_[3] = 0;
      Drukuj(kNaglowki[1], 100, 0, 1);
    }
    if (art) {
      ++licznik_[2];
      if (QU1.ZERUJLP4 == 1) licznik_[3] = 0;
      Drukuj(kNaglowki[2], 100, 0, 1);
    }
    // The position counter moves only with a printed position.
    if (pozycjeWidoczne_) {
      ++licznik_[3];
      Drukuj("POZYCJA", 100, 0, 1);
    }
  }
};

}  // namespace

// The temporary lives until Uruchom returns, which keeps the bindings that captured `this` valid
// for the whole run.
void GeneracjaRaportu(std::uint8_t podglad) { DrukZestawienia(podglad).Uruchom(); }

}  // namespace kv
