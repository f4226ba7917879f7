// The supplier order (202), the named offer (204) and the realisation specification (207) printed
// from the demo database through the ZD dispatcher: their traces along the edge cases of each, the
// column header on every page of a long offer, the two passes of the copy codes with the statements
// they send, plain text, what they refuse and the lock after a supplier order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "frame/dispatchers.h"
#include "kelda/tables.h"
#include "orders/specyfikacja_realizacji.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "orders/zamowienia_fixture.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Przytnij;
using Klucze = std::vector<std::pair<std::string, std::string>>;
using namespace productdb;

class RodzinaZamowien : public kvtest::WydrukZamowieniaTest {
 protected:
  // The variant: `klucze` alone ({}: never saved) or over the usual keys.
  static void Wariant(const Klucze& klucze, bool zwykle = true) {
    sulrun::ForgetVariant();
    if (zwykle)
      for (const auto& [k, v] : Klucze{{"Ceny", "1"},
                                       {"Indeks", "0"},
                                       {"Podsumowanie", "1"},
                                       {"KolumnaBold", "0"},
                                       {"IndeksBold", "0"},
                                       {"RodzajeCen", "1"},
                                       {"Sortowanie", "1"},
                                       {"Uwagi", "1"}})
        sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  int Drukuj(long raport, double id) { return DrukujNumer(raport, Numer(id)); }
  // Whether each printed item of a control is bold.
  std::vector<bool> Pogrubione(const std::string& etykieta) const {
    std::vector<bool> out;
    for (std::size_t s = 0; s < strony.size(); ++s)
      for (const auto& it : strony.page(s).items)
        if (it.label != 0 && strony.label(it.label) == etykieta && it.kind == report::ItemKind::Text)
          out.push_back(strony.font(it.font).weight >= report::kFontBold);
    return out;
  }
  static std::string Kolumna(const std::string& sql) { return Przytnij(Value(sql)); }
};

// --- The supplier order (202).

TEST_F(RodzinaZamowien, SupplierOrderWithTheDefaultsOfANeverSavedVariant) {
  automation::Script script;
  ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcy), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Jeden("NAGZAMOWIENIA"), "Zamówienie nr " + Numer(kZamowienieDoDostawcy));
  EXPECT_EQ(Jeden("DOSTAWCA_STR"), "Dostawca:");
  EXPECT_EQ(Jeden("DNIA_STR"), "Dnia:");
  // The order names a contact person; the supplier's default contact's phones print, alone.
  EXPECT_EQ(Jeden("STELFAX"), "Tel.: 58 320 41 10 / Fax: 58 320 41 11");
  EXPECT_FALSE(Ma("Kurek"));
  EXPECT_FALSE(Ma("Zamówił"));
  // Never saved: net only, so no gross price under "Cena", but the gross values and total stay.
  EXPECT_EQ(Jeden("NAPIS_NETTO_BRUTTO"), "netto");
  EXPECT_TRUE(Teksty("POZZV:CENA_Z_RABATEM_BRUTTO").empty());
  EXPECT_EQ(Teksty("POZZV:WARTOSC_BRUTTO").size(), 4u);
  EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_BRUTTO")), Kwota(Jeden("SUMA_BRUTTO")));
  EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_NETTO")), Kwota(Jeden("SUMA_NETTO")));
  // The delivery terms always, the ordering party only on request; no shipment, no weights.
  EXPECT_EQ(Jeden("TERMIN_STR"), "Termin realizacji (dostawy):");
  EXPECT_TRUE(Teksty("SNAZWAFIRMY").empty());
  EXPECT_EQ(Jeden("ZAMV:UWAGI").substr(0, 16), "Prosimy o potwie");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Zamówienie nr " + Numer(kZamowienieDoDostawcy));
  EXPECT_EQ(GLO.NUMERSTOPKI.clip(), Numer(kZamowienieDoDostawcy));
}

TEST_F(RodzinaZamowien, SupplierOrderPricesGrossAndTheOrderingParty) {
  // Gross prices: the gross price after discount on the first further row of each position.
  Wariant({{"DrukujZamaw", "1"}, {"UkryjTermin", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcy), 1);
  EXPECT_EQ(Jeden("NAPIS_NETTO_BRUTTO"), "netto / brutto");
  const auto cena = Elementy("POZZV:CENA_Z_RABATEM"), brutto = Elementy("POZZV:CENA_Z_RABATEM_BRUTTO");
  ASSERT_EQ(brutto.size(), 4u);
  EXPECT_EQ(brutto[0].x + brutto[0].w, cena[0].x + cena[0].w);
  EXPECT_GT(brutto[0].y, cena[0].y);
  EXPECT_EQ(Teksty("POZZV:CENA_Z_RABATEM")[0], "391,40");  // 412,00 less 5 %
  EXPECT_EQ(Teksty("POZZV:CENA_Z_RABATEM_BRUTTO")[0], "481,42");
  // The company as the ordering party; the delivery date hidden.
  EXPECT_EQ(Jeden("SNAZWAFIRMY"), Kolumna("select NAZWA_PELNA from FIRMA where ID_FIRMY = 1"));
  EXPECT_FALSE(Jeden("SADRESFIRMY").empty());
  EXPECT_EQ(Jeden("SNIPFIRMY"), Kolumna("select NIP from FIRMA where ID_FIRMY = 1"));
  EXPECT_TRUE(Teksty("TERMIN_STR").empty());
  EXPECT_TRUE(Teksty("ZAMV:DATA_REALIZACJI").empty());
}

TEST_F(RodzinaZamowien, SupplierOrderWithoutPricesKeepsNameQuantityAndUnit) {
  Wariant({});
  automation::Script script;
  ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcy), 1);
  std::map<std::string, std::pair<int, int>> miejsca;
  for (auto k : {"POZZV:NAZWA", "ILOSC_ZAM", "POZZV:JEDNOSTKA", "NAZWA_STR"})
    miejsca[k] = {Elementy(k)[0].x, Elementy(k)[0].w};
  const int ramka = Elementy("BOX1")[0].w;
  Wariant({{"Ceny", "0"}});
  ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcy), 1);
  for (const auto& [k, m] : miejsca) {
    SCOPED_TRACE(k);
    ASSERT_FALSE(Elementy(k).empty());
    EXPECT_EQ(Elementy(k)[0].x, m.first);
    EXPECT_EQ(Elementy(k)[0].w, m.second);
  }
  for (auto k : {"POZZV:CENA_Z_RABATEM", "POZZV:WARTOSC_NETTO", "POZZV:WARTOSC_BRUTTO", "CENA_STR", "CENYPODANO_STR"})
    EXPECT_TRUE(Teksty(k).empty()) << k;
  // The frame ends after the unit column.
  EXPECT_LT(Elementy("BOX1")[0].w, ramka * 6 / 10);
  EXPECT_GE(Elementy("BOX1")[0].x + Elementy("BOX1")[0].w,
            Elementy("POZZV:JEDNOSTKA")[0].x + Elementy("POZZV:JEDNOSTKA")[0].w);
}

TEST_F(RodzinaZamowien, SupplierOrderInEuroShowsFourDecimalPricesOfItsCurrency) {
  Wariant({});
  automation::Script script;
  script.AnswerMessage("W jakiej walucie", "EUR");
  ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcyEUR), 1);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(Jeden("CENYPODANO_STR"), "Ceny podano w EUR");
  // 412,00 zł / 4,3215 = 95,3373 EUR; its gross 506,76 / 4,3215 = 117,2648.
  const auto ceny = Teksty("POZZV:CENA_Z_RABATEM"), brutto = Teksty("POZZV:CENA_Z_RABATEM_BRUTTO");
  ASSERT_EQ(ceny.size(), 3u);
  EXPECT_EQ(ceny[0], "95,3373");
  ASSERT_EQ(brutto.size(), 3u);
  EXPECT_EQ(brutto[0], "117,2648");
  EXPECT_EQ(Teksty("POZZV:WARTOSC_NETTO")[0], "286,01");
  EXPECT_EQ(Kwota(Jeden("SUMA_NETTO")), Kwota(Kolumna("select WARTOSC_NETTO_WAL from ZAMOWIENIE where ID_ZAMOWIENIA = " +
                                                     Id(kZamowienieDoDostawcyEUR))));
}

TEST_F(RodzinaZamowien, SupplierOrderOriginalNamesCodesAndDescriptions) {
  Wariant({{"DrukujNazwyOryg", "1"}, {"KodKreskowy", "1"}, {"Opis_pozycji", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(202, kZamowienieNazwyOryginalne), 1);
  const auto wiersze = Teksty("KOD_KRESKOWY_NAPIS");
  ASSERT_GE(wiersze.size(), 8u);
  EXPECT_EQ(wiersze[0].substr(0, 11), "Kod kres.: ");
  EXPECT_EQ(wiersze[1].substr(0, 12), "Naz. oryg.: ");
  // The original name of 200 characters whole, in rows of at most 32, then the description.
  std::string oryginalna;
  std::size_t i = 1;
  for (; i < wiersze.size() && wiersze[i].rfind("Kod kres.", 0) != 0 && wiersze[i] != "Wersja z bezpiecznikiem"; ++i) {
    EXPECT_LE(wiersze[i].size(), 32u + 2u) << wiersze[i];
    oryginalna += (oryginalna.empty() ? "" : " ") + wiersze[i];
  }
  const std::string zBazy = Kolumna("select NAZWA_ORYG from ARTYKUL where ID_ARTYKULU = 5700007");
  ASSERT_EQ(zBazy.size(), 200u);
  std::string oczekiwane = "Naz. oryg.: " + zBazy;
  for (auto* t : {&oryginalna, &oczekiwane}) t->erase(std::remove(t->begin(), t->end(), ' '), t->end());
  EXPECT_EQ(oryginalna, oczekiwane);
  EXPECT_TRUE(Ma("Wersja z bezpiecznikiem"));
}

TEST_F(RodzinaZamowien, SupplierOrderLockAndPlainText) {
  sulrun::USTAWPARAMKONF("s", "BlokDokZamPoDruk", "Tak");
  Db().execute("update ZAMOWIENIE set DOK_ZABLOKOWANY = 0 where ID_ZAMOWIENIA > 5700000");
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(202, kZamowienieDoDostawcy), 1);
  }
  EXPECT_EQ(Kolumna("select DOK_ZABLOKOWANY from ZAMOWIENIE where ID_ZAMOWIENIA = " + Id(kZamowienieDoDostawcy)), "1");
  EXPECT_EQ(Kolumna("select count(*) from ZAMOWIENIE where DOK_ZABLOKOWANY = 1 and ID_ZAMOWIENIA > 5700000"), "1");
  // No lock after the offer or the specification.
  for (long raport : {204L, 207L}) {
    automation::Script script;
    ASSERT_EQ(Drukuj(raport, kZamowienieTrzyPozycje), 1);
  }
  EXPECT_EQ(Kolumna("select DOK_ZABLOKOWANY from ZAMOWIENIE where ID_ZAMOWIENIA = " + Id(kZamowienieTrzyPozycje)), "0");
  sulrun::USTAWPARAMKONF("s", "BlokDokZamPoDruk", "Nie");
  Db().execute("update ZAMOWIENIE set DOK_ZABLOKOWANY = 0 where ID_ZAMOWIENIA > 5700000");

  // Plain text: the family's bands, "netto/brutto" without blanks.
  Wariant({{"DrukujZamaw", "1"}});
  tarvix::SetRawPrinter([](const std::string&, const std::string&, const std::string&, std::string&) { return true; });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  const int wynik = Drukuj(202, kZamowienieDoDostawcy);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  ASSERT_EQ(wynik, 1);
  const std::string tekst = tarvix::CollectedPlainText();
  for (const std::string t : {"Zamówienie nr " + Numer(kZamowienieDoDostawcy), std::string("Dostawca:"),
                              std::string("Zamawiający:"), std::string("netto/brutto"),
                              std::string("Transformator separacyjny"), std::string("RAZEM")})
    EXPECT_NE(tekst.find(t), std::string::npos) << t;
}

// --- The named offer (204).

TEST_F(RodzinaZamowien, OfferTitleWithAndWithoutItsNumber) {
  for (const auto& [klucz, tytul] :
       std::vector<std::pair<std::string, std::string>>{{"0", "Oferta handlowa"},
                                                        {"1", "Oferta handlowa nr " + Numer(kZamowienieTrzyPozycje)}}) {
    SCOPED_TRACE(klucz);
    Wariant({{"DrukujNumerOferty", klucz}, {"DrukujKodKreskowy", "1"}});
    NAZWARAPORTUPDF = "Oferta_imienna_rap";
    automation::Script script;
    ASSERT_EQ(Drukuj(204, kZamowienieTrzyPozycje), 1);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(Jeden("NAGZAMOWIENIA"), tytul);
    EXPECT_EQ(GLO.SUBJECT.clip(), tytul);
    EXPECT_EQ(GLO.NUMERSTOPKI.clip(), Numer(kZamowienieTrzyPozycje));
    // The PDF keeps the name the launch gave; the job is named by the offer's own words.
    EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Oferta_imienna_rap");
    EXPECT_EQ(strony.title(), "Orvane -Oferta imienna");
    EXPECT_FALSE(Jeden("KODKRESKOWY").empty());
  }
  // No contact, payment, client's number or delivery date in the offer.
  for (auto k : {"STELFAX", "WARUNKIPLATNOSCI", "ZAMV:NR_ZAMOWIENIA_KLIENTA", "ZAMV:DATA_REALIZACJI"})
    EXPECT_TRUE(Teksty(k).empty()) << k;
  EXPECT_FALSE(Ma("Numer przesyłki"));
}

TEST_F(RodzinaZamowien, ALongOfferBeginsEveryPageWithTheColumnHeader) {
  Wariant({});
  automation::Script script;
  ASSERT_EQ(Drukuj(204, kZamowienieDwiescie), 1);
  EXPECT_EQ(Teksty("LP").size(), 200u);
  ASSERT_GE(strony.size(), 3u);
  const auto naglowki = Elementy("NAZWA_STR"), lp = Elementy("LP"), linie = Elementy("LINIASTRONY");
  // Every page with positions (the signatures may take a page of their own).
  const std::size_t zPozycjami = static_cast<std::size_t>(lp.back().strona);
  ASSERT_GE(zPozycjami, 3u);
  ASSERT_EQ(naglowki.size(), zPozycjami);
  for (std::size_t s = 1; s <= zPozycjami; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(naglowki[s - 1].strona, static_cast<int>(s));
    EXPECT_EQ(naglowki[s - 1].tekst, "Nazwa towaru lub usługi");
    for (const auto& l : lp)
      if (l.strona == static_cast<int>(s)) EXPECT_GT(l.y, naglowki[s - 1].y);
  }
  // Every page but the last closes its table with the page's line; no position is torn from its
  // gross row.
  EXPECT_EQ(linie.size(), zPozycjami - 1);
  const auto brutto = Elementy("POZZV:WARTOSC_BRUTTO");
  ASSERT_EQ(brutto.size(), lp.size());
  for (std::size_t i = 0; i < lp.size(); ++i) EXPECT_EQ(lp[i].strona, brutto[i].strona) << lp[i].tekst;
  EXPECT_EQ(Suma(Teksty("POZZV:WARTOSC_NETTO")), Kwota(Jeden("SUMA_NETTO")));
}

TEST_F(RodzinaZamowien, OfferNamesIndexesAndBarCodes) {
  // "SklejajNazInd" with the trade index: every position's name ends with "/" and its index, and
  // no index rows.
  Wariant({{"SklejajNazInd", "1"}, {"Indeks", "2"}, {"RodzajeCen", "0"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(204, kZamowienieDwanascie), 1);
  ASSERT_EQ(Teksty("L_NAZWA").size(), 12u);
  // The name text with its index is cut at 34: "/" and the index end the name's last row.
  std::size_t zIndeksem = 0;
  for (const auto& l : {Teksty("L_NAZWA"), Teksty("CSINDEKS")})
    for (const auto& t : l) {
      zIndeksem += t.find("/H57.") != std::string::npos ? 1 : 0;
      EXPECT_NE(t.rfind("H57.", 0), 0u) << t;  // no index row of its own
    }
  EXPECT_EQ(zIndeksem, 12u);

  // Without prices a name of up to 60 characters stays on one row.
  Wariant({{"Ceny", "0"}});
  ASSERT_EQ(Drukuj(204, kZamowienieTrzyPozycje), 1);
  const std::string pelna = "Rozdzielnica natynkowa modułowa 3x12 IP 65 z drzwiczkami";
  EXPECT_EQ(Teksty("L_NAZWA")[1], pelna);
  for (auto k : {"POZZV:CENA_NETTO", "POZZV:WARTOSC_NETTO", "CENYPODANO_STR"}) EXPECT_TRUE(Teksty(k).empty()) << k;
  const auto ramka = Elementy("BOX3"), jm = Elementy("POZZV:JEDNOSTKA");
  EXPECT_GT(ramka[0].x + ramka[0].w, jm[0].x + jm[0].w);

  // The article's bar code row, none for an article without a code.
  Wariant({{"KodKreskowy", "1"}});
  ASSERT_EQ(Drukuj(204, kZamowienieDwanascie), 1);
  const auto kody = Teksty("KOD_KRESKOWY_NAPIS");
  EXPECT_EQ(kody.size(), 10u);  // two of the twelve articles have no bar code
  for (const auto& k : kody) EXPECT_EQ(k.rfind("Kod kreskowy ", 0), 0u) << k;
}

// --- The realisation specification (207).

TEST_F(RodzinaZamowien, SpecificationOfAPartlyRealisedOrder) {
  Wariant({{"DrukujKodyEgz", "1"}, {"KolumnaBold", "4"}, {"Opis_pozycji", "1"}});
  automation::Script script;
  ASSERT_EQ(Drukuj(207, kZamowienieRealizacja), 1);
  EXPECT_TRUE(script.Failures().empty());
  const std::string numer = Numer(kZamowienieRealizacja);
  EXPECT_EQ(Jeden("NAGZAMOWIENIA"), "Specyfikacja realizacji zamówienia nr " + numer);
  EXPECT_EQ(NAZWARAPORTUPDF.clip().find('/'), std::string::npos);
  EXPECT_EQ(NAZWARAPORTUPDF.clip().rfind("Specyfikacja", 0), 0u);
  EXPECT_EQ(strony.title(), "Orvane - Specyfikacja realizacji");
  EXPECT_EQ(Teksty("ILOSC_ZAM"), (std::vector<std::string>{"5", "3", "40", "8"}));
  EXPECT_EQ(Teksty("ILOSC_ZRE"), (std::vector<std::string>{"2", "3", "25,5", "0"}));
  // Column 4 in bold: the realised quantity, not the ordered one.
  for (bool b : Pogrubione("ILOSC_ZRE")) EXPECT_TRUE(b);
  for (bool b : Pogrubione("ILOSC_ZAM")) EXPECT_FALSE(b);
  // The description's line breaks as blanks, cut at 30.
  const auto opis = Teksty("KOD_KRESKOWY_NAPIS");
  ASSERT_EQ(opis.size(), 3u);
  for (const auto& l : opis) EXPECT_LE(l.size(), 31u) << l;
  EXPECT_EQ(opis[0] + " " + opis[1] + " " + opis[2], "Montaż w rozdzielni RG-2. Odbiór po próbach z protokołem.");
  // Each code once: the first position's two delivered and three outstanding, all three of the
  // second delivered; the entry's row once, the captions in their order.
  EXPECT_EQ(Teksty("DUZYTEKST"), (std::vector<std::string>{"TS-240201,  TS-240202", "TS-240203,  TS-240204,  TS-240205",
                                                           "ST-240201,  ST-240202,  ST-240203"}));
  EXPECT_EQ(Teksty("LP:1"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Teksty("ZAMOWIENIA_STR"),
            (std::vector<std::string>{"Specyfikacja egzemplarzowa", "Egzemplarze dostarczone",
                                      "Egzemplarze pozostałe do dostarczenia", "Egzemplarze dostarczone"}));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Zamówienie " + numer);
}

TEST_F(RodzinaZamowien, SpecificationCodePassesSendTheirStatements) {
  EXPECT_EQ(zamowienia::ZapytanieKodowRealizacji(5700050, false),
            "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=5700050 and "
            "k.id_pozycji_dok_mag>0 order by k.kod_egzemplarza");
  EXPECT_EQ(zamowienia::ZapytanieKodowRealizacji(5700050, true),
            "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=5700050 and "
            "isnull(k.id_pozycji_dok_mag,0)=0 order by k.kod_egzemplarza");
  Wariant({{"DrukujKodyEgz", "1"}});
  Db().clearRecorded();
  Db().setRecording(true);
  automation::Script script;
  const int wynik = Drukuj(207, kZamowienieRealizacja);
  Db().setRecording(false);
  ASSERT_EQ(wynik, 1);
  int przebiegi = 0;
  for (const auto& r : Db().recorded())
    if (r.sent.find("from KOD_EGZEMPLARZA K") != std::string::npos) ++przebiegi;
  EXPECT_EQ(przebiegi, 8);  // two passes for each of the four positions
}

TEST_F(RodzinaZamowien, SpecificationSortCurrencyAndColumns) {
  // By location (5) the positions come in the key's order.
  Wariant({{"Sortowanie", "5"}});
  automation::Script s1;
  ASSERT_EQ(Drukuj(207, kZamowienieTrzyPozycje), 1);
  EXPECT_EQ(Teksty("POZZV:NAZWA")[0], "Przewód YDY 3x2,5");
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3"}));
  Wariant({{"Sortowanie", "2"}});
  ASSERT_EQ(Drukuj(207, kZamowienieTrzyPozycje), 1);
  EXPECT_EQ(Teksty("POZZV:NAZWA")[0], "Przewód YDY 3x2,5");
  EXPECT_EQ(Teksty("POZZV:NAZWA")[1], "Rozdzielnica natynkowa");

  // The currency question's buttons, answered with the base.
  Wariant({{"KolumnaBold", "3"}});
  automation::Script s2;
  s2.AnswerMessage("W jakiej walucie", "Bazowej");
  ASSERT_EQ(Drukuj(207, kZamowienieEUR), 1);
  bool zapytano = false;
  for (const auto& l : s2.Log())
    if (l.kind == automation::Shown::Kind::Message && l.text.find("W jakiej walucie") != std::string::npos) {
      zapytano = true;
      EXPECT_EQ(l.buttons, (std::vector<std::string>{"Bazowej", "EUR"}));
    }
  EXPECT_TRUE(zapytano);
  EXPECT_EQ(Jeden("CENYPODANO_STR"), "Ceny podano w PLN");
  for (bool b : Pogrubione("ILOSC_ZAM")) EXPECT_TRUE(b);
  // No client's number: its caption hidden.
  Wariant({{"Ceny", "0"}});
  ASSERT_EQ(Drukuj(207, kZamowienieDwanascie), 1);
  EXPECT_TRUE(Teksty("NRZAMKLIENTA_STR").empty());
  for (auto k : {"POZZV:CENA_NETTO", "CENABR_STR", "POZZV:WARTOSC_NETTO"}) EXPECT_TRUE(Teksty(k).empty()) << k;
  EXPECT_FALSE(Teksty("ILOSC_ZRE").empty());
}

TEST_F(RodzinaZamowien, NothingToPrint) {
  for (long raport : {202L, 204L, 207L}) {
    SCOPED_TRACE(raport);
    automation::Script script;
    EXPECT_EQ(DrukujNumer(raport, "ZO 999/02/2024"), 2);
    EXPECT_TRUE(strony.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.back(), "Brak danych do wydruku.");
  }
}

}  // namespace
}  // namespace kv
