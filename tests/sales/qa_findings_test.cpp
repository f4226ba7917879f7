// Findings of an independent check of the VAT invoice and bill: the demo invoices printed through
// the KT dispatcher and looked at as a reader sees them. Each test holds one fault that was found
// and mended: texts that must not overlap on the page, the separator line between positions, and a
// bill whose amount due must be explained by what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "faktury_testowe.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;

using namespace faktury_testowe;

// A text as it stands on a page: its control, its text and the extent its letters take.
struct TekstNaStronie {
  std::string etykieta, tekst, pasmo;
  int lewa = 0, prawa = 0;  // the control's edges
  int strona = 0;
  double x0 = 0, x1 = 0;
  int y0 = 0, y1 = 0;
};

Decimal Kwota(const std::string& tekst) {
  std::string t;
  for (char c : Przytnij(tekst))
    if (c != ' ') t += c == ',' ? '.' : c;
  return Decimal::Parse(t).value_or(Decimal(-999999));
}

class KontrolaFaktury : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    UstawSesjeWydruku();
    report::SetPrintSpooler([](const report::PageQueue&, const report::PrintJob&, std::string&) { return true; });
    UstawObserwatoraStron([this](const report::PageQueue& p) { strony = p; });
    Wariant({});
  }
  void TearDown() override {
    report::SetPrintSpooler(nullptr);
    UstawObserwatoraStron(nullptr);
    sulrun::ForgetVariant();
    DemoDatabase::TearDown();
  }
  // The keys of the demo's standard variant and `klucze` over them.
  void Wariant(const std::vector<std::pair<std::string, std::string>>& klucze) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"MarginesGorny", "10"}, {"MarginesBoczny", "10"}, {"Sortowanie", "wg porządku dodawania"},
             {"DrukujPracownika", "1"}, {"DrukujUwagi", "1"}, {"KolumnaBold", "2"}, {"DrukujIKat", "1"}})
      sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // A bank name, account and SWIFT code of the company's account as long as they come.
  struct DlugiRachunek {
    DlugiRachunek() {
      Db().execute("update BANKI set NAZWA = 'Powszechna Kasa Oszczędności Bank Polski Spółka Akcyjna Oddział 1 w "
                   "Poznaniu', SWIFT = 'BPKOPLPWXXX' where ID_BANKU = 1");
    }
    ~DlugiRachunek() { Db().execute("update BANKI set NAZWA = 'Bank Pomorski S.A.', SWIFT = 'BPOMPLPG' where ID_BANKU = 1"); }
  };
  int Drukuj(double id, double numer = 1) {
    strony.clear();
    EXECKTRAP(numer, id, 0);
    return kelda::GLOBALRESPONSE;
  }
  // Every non-empty text of the pages with the extent of its letters (by its alignment).
  std::vector<TekstNaStronie> Teksty() const {
    std::vector<TekstNaStronie> out;
    for (std::size_t s = 0; s < strony.size(); ++s) {
      const auto& strona = strony.page(s);
      for (std::size_t n = 0; n < strona.items.size(); ++n) {
        const auto& item = strona.items[n];
        if (item.kind != report::ItemKind::Text) continue;
        const std::string tekst(strona.textOf(item));
        const std::string przyciety = Przytnij(tekst);
        if (przyciety.empty()) continue;
        // Only the letters count: blanks that pad an amount take no ink.
        const auto& font = strony.font(item.font);
        const double pelna = report::TextWidth(font, tekst);
        const double lewe = report::TextWidth(font, tekst.substr(0, tekst.find_first_not_of(' ')));
        const double litery = report::TextWidth(font, przyciety);
        double x0 = item.x;
        switch (item.align()) {
          case report::Align::Left: x0 = item.x + lewe; break;
          case report::Align::Right: x0 = item.x + item.w - (pelna - lewe); break;
          case report::Align::Center: x0 = item.x + (item.w - pelna) / 2.0 + lewe; break;
        }
        std::string pasmo;
        for (const auto& znak : strona.bands)
          if (znak.firstItem <= n) pasmo = strony.label(znak.label);
        // A line of text takes its font's line height (a smaller font in a taller control ends sooner).
        const int wysokosc = std::min(item.h, report::LineSpacing(font));
        out.push_back({strony.label(item.label), przyciety, pasmo, item.x, item.x + item.w, static_cast<int>(s + 1), x0,
                       x0 + litery, item.y, item.y + wysokosc});
      }
    }
    return out;
  }
  // Pairs of texts whose letters cross on the same line of a page.
  std::vector<std::string> Nachodzace() const {
    std::vector<std::string> out;
    const auto t = Teksty();
    for (std::size_t i = 0; i < t.size(); ++i)
      for (std::size_t j = i + 1; j < t.size(); ++j) {
        const auto& a = t[i];
        const auto& b = t[j];
        if (a.strona != b.strona) continue;
        const int wspolneY = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        const double wspolneX = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
        if (wspolneY > 20 && wspolneX > 5)
          out.push_back(a.etykieta + " \"" + a.tekst + "\" / " + b.etykieta + " \"" + b.tekst + "\"");
      }
    // In the table of positions every text keeps to its column, and no text leaves the page.
    for (const auto& a : t) {
      const bool tabela = a.pasmo == "POZYCJE" || a.pasmo == "SEKCJAIKAT";
      if ((tabela && (a.x0 < a.lewa - 5 || a.x1 > a.prawa + 5)) || a.x1 > strony.page(a.strona - 1).width)
        out.push_back(a.etykieta + " \"" + a.tekst + "\" poza swoim polem");
    }
    return out;
  }
  std::vector<std::string> TekstyKontrolki(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& t : Teksty())
      if (t.etykieta == etykieta) out.push_back(t.tekst);
    return out;
  }

  report::PageQueue strony;
};

// The texts of a printout stand apart: no caption runs into its value, no value into its neighbour.
// The SWIFT code of the company's bank ran into its caption at the right edge of the bank line.
TEST_F(KontrolaFaktury, NoTextRunsIntoAnother) {
  struct Przypadek {
    double id, numer;
    std::vector<std::pair<std::string, std::string>> klucze;
  };
  const Przypadek przypadki[] = {
      {kTrzyStawki, 1, {}},
      {kTrzyStawki, 1, {{"KontoSwift", "1"}}},
      {kTrzyStawki, 1, {{"KontoSwift", "1"}, {"UkryjRabat", "1"}, {"DrukujPKW_SWW", "3"}, {"DrukujIdKlienta", "1"}}},
      {kTrzyStawki, 23, {{"KontoSwift", "1"}}},
      {kEuro, 1, {{"KontoSwift", "2"}}},
      {kRachunek, 23, {}},
      // An advance invoice and a final one printed as bills: no VAT lines in their advance sections.
      {kZaliczkowa, 23, {}},
      {kKoncowa, 23, {}},
      {kZaliczkowa, 1, {}},
      {kKoncowa, 1, {}},
      {kOpakowania, 1, {{"KontoSwift", "1"}}},
      {kSzescdziesiat, 1, {{"DrukujInfCeneNB", "1"}, {"DrukujWage", "1"}, {"DrukujSpecIlosci", "1"}}},
      // Every line the variant can put under a position: the certificate's name is longer than the
      // name column.
      {kTrzyStawki,
       1,
       {{"DrukujOpisPozycji", "1"}, {"NrSeriiDataWaznosci", "1"}, {"Certyfikat", "1"}, {"DrukujKGO", "1"},
        {"DrukujInfCeneNB", "1"}}},
  };
  // And every demo document, as an invoice and as a bill, under groups of the variant's options.
  std::vector<Przypadek> wszystkie(std::begin(przypadki), std::end(przypadki));
  const std::vector<std::vector<std::pair<std::string, std::string>>> grupy = {
      {{"ZmianaSprzedawcyOdb", "1"}, {"DrukujGodzine", "1"}, {"DrukujKodKreskowy", "1"}},
      {{"OdstepSprzNab", "20"}, {"DrukujIdKlienta", "1"}, {"CentrujNumer", "1"}, {"DrukujMarzaUrzedowa", "1"}},
      {{"DataSprzedazyCiagla", "1"}, {"ZamienNapisPlatnik", "1"}, {"DrukujIKat", "3"}, {"KolumnaBold", "4"},
       {"DrukujPKW_SWW", "2"}},
      {{"DrukujDM", "1"}, {"DrukujNaleznosci", "1"}, {"DrukujSpecZamKli", "3"}, {"DrukujDokFin", "1"},
       {"DrukujKwoteRabatu", "1"}, {"DrukujOpisWyceny", "1"}, {"PunktyProgLojal", "2"}, {"DrukujAkcyze", "1"},
       {"DrukujKodyEgz", "1"}, {"DrukujMomenty", "1"}, {"OpisKursuCenWal", "1"}},
      {{"UkryjRabat", "1"}, {"DrukujPKW_SWW", "3"}, {"BezPodpisow", "1"}, {"DrukujPracownika", "2"},
       {"Podsumowanie2Fzal", "1"}, {"DrukujDateDokFinFzal", "1"}},
      {{"MarginesBoczny", "0"}, {"MarginesGorny", "0"}, {"SklejajNazInd", "1"}, {"DrukujKGO", "1"},
       {"ZaliczkaZadatek", "1"}}};
  for (double id : {kTrzyStawki, kEuro, kRachunek, kZaliczkowa, kKoncowa, kOpakowania, kSzescdziesiat})
    for (double numer : {1.0, 23.0})
      for (const auto& klucze : grupy) wszystkie.push_back({id, numer, klucze});
  for (const auto& p : wszystkie) {
    std::string opis = std::to_string(static_cast<long long>(p.id)) + " raport " + std::to_string(static_cast<int>(p.numer));
    for (const auto& [k, v] : p.klucze) opis += " " + k + "=" + v;
    SCOPED_TRACE(opis);
    Wariant(p.klucze);
    automation::Script script;
    ASSERT_EQ(Drukuj(p.id, p.numer), 1);
    ASSERT_FALSE(strony.empty());
    EXPECT_EQ(Nachodzace(), std::vector<std::string>{});
  }
  // A long bank name and an eleven-character SWIFT code, with and without another payer.
  const DlugiRachunek rachunek;
  Wariant({{"KontoSwift", "1"}});
  for (double id : {kTrzyStawki, kOpakowania}) {
    SCOPED_TRACE(std::to_string(static_cast<long long>(id)) + " długa nazwa banku");
    automation::Script script;
    ASSERT_EQ(Drukuj(id), 1);
    EXPECT_EQ(Nachodzace(), std::vector<std::string>{});
  }
  // The SWIFT code itself is printed, whole.
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(TekstyKontrolki("SWIFT_STR"), std::vector<std::string>{"SWIFT"});
  ASSERT_EQ(TekstyKontrolki("BAN:SWIFT").size(), 1u);
  EXPECT_EQ(TekstyKontrolki("BAN:SWIFT")[0], "BPKOPLPWXXX");
}

// The separator line of the variant stands between positions: it parts one position (with the
// lines under it: the name's continuation, the index, the price note) from the next, and never a
// position from its own lines.
TEST_F(KontrolaFaktury, SeparatorLineStandsBetweenPositions) {
  Wariant({{"PozycjeRozdzielajLinia", "1"}, {"DrukujInfCeneNB", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const auto& strona = strony.page(0);
  const std::uint32_t pozycje = strony.labelId("POZYCJE"), podPozycja = strony.labelId("SEKCJAIKAT");
  // Where every position band begins and where the last line under it ends.
  std::vector<std::pair<int, int>> pozycja;  // (top of the position, bottom of its last line)
  for (std::size_t b = 0; b < strona.bands.size(); ++b) {
    const auto& znak = strona.bands[b];
    const std::size_t koniecPasma = b + 1 < strona.bands.size() ? strona.bands[b + 1].firstItem : strona.items.size();
    int dol = znak.y;
    for (std::size_t i = znak.firstItem; i < koniecPasma; ++i) dol = std::max(dol, strona.items[i].y + strona.items[i].h);
    if (znak.label == pozycje) pozycja.emplace_back(znak.y, dol);
    else if (znak.label == podPozycja && !pozycja.empty()) pozycja.back().second = std::max(pozycja.back().second, dol);
  }
  ASSERT_EQ(pozycja.size(), 5u);
  std::vector<int> separatory;
  for (const auto& item : strona.items)
    if (item.kind == report::ItemKind::Line && strony.label(item.label) == "LINEPOZYCJI") separatory.push_back(item.y);
  ASSERT_FALSE(separatory.empty());
  for (int y : separatory) {
    SCOPED_TRACE("linia na " + std::to_string(y));
    // No separator cuts through a position and the lines that belong to it.
    for (const auto& [gora, dol] : pozycja) EXPECT_FALSE(y > gora && y < dol) << "pozycja " << gora << "-" << dol;
  }
  // Each position from the second on is parted from the one before it.
  for (std::size_t n = 1; n < pozycja.size(); ++n) {
    const bool jest = std::any_of(separatory.begin(), separatory.end(), [&](int y) {
      return y >= pozycja[n - 1].second && y <= pozycja[n].first;
    });
    EXPECT_TRUE(jest) << "między pozycjami " << n << " i " << n + 1;
  }
}

// A position is not torn from the lines under it (its name's continuation, index, price note): when
// they do not fit on what is left of a page, the position starts the next page under the repeated
// caption of the table. Tried over the top margins that move the page ends through the sixty
// positions.
TEST_F(KontrolaFaktury, PositionKeepsItsLinesOnOnePage) {
  const std::uint32_t brak = 0xffffffff;
  for (int margines = 5; margines <= 40; ++margines) {
    SCOPED_TRACE("margines górny " + std::to_string(margines) + " mm");
    Wariant({{"MarginesGorny", std::to_string(margines)}, {"DrukujInfCeneNB", "1"}});
    automation::Script script;
    ASSERT_EQ(Drukuj(kSzescdziesiat), 1);
    ASSERT_GE(strony.size(), 2u);
    const std::uint32_t naglowek = strony.labelId("NAGLOWEKPOZYCJI"), pozycje = strony.labelId("POZYCJE"),
                        podPozycja = strony.labelId("SEKCJAIKAT");
    for (std::size_t s = 1; s < strony.size(); ++s) {
      // The first band of the table on this page: after the repeated caption, a position.
      std::uint32_t pierwsze = brak;
      for (const auto& znak : strony.page(s).bands)
        if (znak.label != naglowek) {
          pierwsze = znak.label;
          break;
        }
      if (pierwsze == pozycje || pierwsze == brak) continue;
      EXPECT_NE(pierwsze, podPozycja) << "strona " << s + 1 << " zaczyna się od wiersza pod pozycją z poprzedniej strony";
    }
    // Nothing lost on the way: sixty positions, each with its index line.
    int pozycji = 0;
    for (std::size_t s = 0; s < strony.size(); ++s)
      for (const auto& znak : strony.page(s).bands) pozycji += znak.label == pozycje ? 1 : 0;
    EXPECT_EQ(pozycji, 60);
  }
}

// A bill of a document with returnable packaging: the amount due holds the packaging not taken
// back, so the bill lists that packaging too, and what it prints adds up to the amount due.
TEST_F(KontrolaFaktury, BillWithPackagingShowsWhatItCharges) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kOpakowania, 23), 1);
  EXPECT_EQ(TekstyKontrolki("OP_NAZWA"), (std::vector<std::string>{"Bęben drewniany", "Paleta EUR"}));
  const auto suma = TekstyKontrolki("SUMA_BRUTTO");
  const auto opakowania = TekstyKontrolki("OPR_WARTOSC");
  const auto doZaplaty = TekstyKontrolki("DOZAPLATYSTR");
  ASSERT_EQ(suma.size(), 1u);
  ASSERT_EQ(opakowania.size(), 1u);
  ASSERT_EQ(doZaplaty, std::vector<std::string>{"DO ZAPŁATY: 6 271,13 zł"});
  EXPECT_EQ(Kwota(suma[0]) + Kwota(opakowania[0]), Kwota("6271,13"));
  // The bill still has no VAT table.
  EXPECT_TRUE(TekstyKontrolki("VAT_NETTO").empty());
  EXPECT_TRUE(TekstyKontrolki("STRING70").empty());
}

}  // namespace
}  // namespace kv
