// The VAT invoice and bill printed from the demo database through the KT dispatcher: what the text
// traces of the demo invoices show, the copies with their captions, the variant options that hide
// or move columns, fast and plain-text modes, refused documents, errors, the lock of the printed
// document and the PDF read back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "db/demo/invoice_demo.h"
#include "frame/dispatchers.h"
#include "frame/execrap.h"
#include "frame/output_step.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/mevadon/mevadon.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "faktury_testowe.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;

using namespace faktury_testowe;

class Faktura : public WydrukSprzedazy {
 protected:
  void SetUp() override {
    WydrukSprzedazy::SetUp();
    Wariant({});
  }
  // The variant's keys for the next run, as the launch window loads them: those of the demo's
  // "Standardowy" variant, and `klucze` over them.
  void Wariant(std::vector<std::pair<std::string, std::string>> klucze) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"MarginesGorny", "10"}, {"MarginesBoczny", "10"}, {"Sortowanie", "wg porządku dodawania"},
             {"PolaDodatkowe", "1100000000"}, {"DrukujPracownika", "1"}, {"DrukujUwagi", "1"},
             {"KolumnaBold", "2"}, {"DrukujIKat", "1"}})
      sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // The company's logo: the stored picture's bytes and the file named.
  void Logo(const std::string& obraz, const std::string& plik) {
    static const char* cyfry = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : obraz) {
      hex += cyfry[c >> 4];
      hex += cyfry[c & 15];
    }
    Db().executeNative("update FIRMA set LOGO_OBRAZ = x'" + hex + "', LOGO_PLIK = '" + plik + "' where ID_FIRMY = 1");
  }
};

TEST_F(Faktura, ThreeVatRatesInPln) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(script.Failures().empty());
  const std::string numer = Numer(kTrzyStawki);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura nr " + numer);
  EXPECT_EQ(Jeden("D0"), "ORYGINAŁ");
  EXPECT_EQ(Jeden("DOKHRAP:MIEJSCE"), "Września");
  EXPECT_EQ(Jeden("DOKHRAP:DATA_WYSTAWIENIA"), "28.06.2024");
  EXPECT_EQ(Jeden("DATASPRZ_STR"), "Data dostawy/wykonania usługi");
  // The parties.
  EXPECT_EQ(Teksty("FIR:NAZWA_PELNA"),
            (std::vector<std::string>{"Hurtownia Elektryczna Wolt-Pol Spółka z ograniczoną", "odpowiedzialnością"}));
  EXPECT_EQ(Jeden("ADRESSPRZEDAWCY"), "ul. Przemysłowa 12/3");
  EXPECT_EQ(Jeden("ADRFIR:MIEJSCOWOSC"), "62-300 Września");
  EXPECT_EQ(Jeden("STRINGNABYWCA"), "Nabywca/płatnik");
  EXPECT_EQ(Teksty("KON:NAZWA_PELNA"),
            (std::vector<std::string>{"Przedsiębiorstwo Handlowo-Usługowe „Orzeł” Barbara", "Bąk s.c."}));
  EXPECT_EQ(Jeden("ADRESNABYWCY"), "ul. Zielona 10");
  EXPECT_EQ(Jeden("KON:MIEJSCOWOSC"), "62-549 Ślesin");
  EXPECT_EQ(Jeden("KON:NIP"), "6574690295");
  EXPECT_EQ(Jeden("TERMINPLATNOSCI"), "Termin: 14 dni upływa 12.07.2024");
  EXPECT_EQ(Jeden("RACHFIR:NUMER_RACHUNKU"), "05 2852 6557 1742 9051 0381 5728");
  EXPECT_TRUE(Teksty("PLATNIK_NAZWA").empty());  // the payer is the buyer
  // The positions.
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Teksty("TOWAR")[0], "Przewód YDY");
  EXPECT_EQ(Teksty("ILOSC")[0], "150");
  EXPECT_EQ(Teksty("NARZUT")[0], "-5,00");
  EXPECT_EQ(Teksty("CENANETTOBR")[0], "4,07");
  EXPECT_EQ(Teksty("CENANETTO")[0], "3,87");
  EXPECT_EQ(Teksty("NETTO")[0], "580,50");
  EXPECT_EQ(Teksty("VATSTAWKA"), (std::vector<std::string>{"23", "23", "23", "8", "5"}));
  EXPECT_EQ(Jeden("SUMA_NETTO"), "3 064,96");
  // The VAT table: the rates from the highest, their sums and the totals that add up.
  EXPECT_EQ(Teksty("VAT_STAWKA"), (std::vector<std::string>{"23", "8", "5"}));
  EXPECT_EQ(Jeden("STRING70"), "OGÓŁEM");
  EXPECT_EQ(Suma(Teksty("VAT_NETTO")), Kwota(Jeden("SUMA_VATNETTO")));
  EXPECT_EQ(Suma(Teksty("VAT_VAT")), Kwota(Jeden("SUMA_VAT_VAT")));
  EXPECT_EQ(Suma(Teksty("VAT_BRUTTO")), Kwota(Jeden("SUMA_VATBRUTTO")));
  EXPECT_EQ(Kwota(Jeden("SUMA_VATNETTO")), Kwota(Jeden("SUMA_NETTO")));
  // Each rate's VAT from the rate's net (1 226,28 × 23 % = 282,04), not the positions' VAT summed
  // (133,52 + 36,75 + 111,78 = 282,05): the positions keep their own, a grosz apart.
  EXPECT_EQ(Teksty("VAT_VAT"), (std::vector<std::string>{"282,04", "136,49", "6,63"}));
  EXPECT_EQ(Suma(Teksty("BRUTTO")) - Kwota(Jeden("SUMA_VATBRUTTO")), Decimal::Parse("0.01").value());
  EXPECT_EQ(Jeden("SUMA_VATBRUTTO"), "3 490,12");
  // The amount due in figures and in words.
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 3 490,12 zł");
  EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE"), "Słownie: trzy tysiące czterysta dziewięćdziesiąt złotych 12/100");
  EXPECT_EQ(Jeden("DOKHRAP:UWAGI"), "Towar wydano z magazynu głównego we Wrześni.");
  EXPECT_EQ(Jeden("DOKHRAP:ODEBRAL"), "Jan Kowalczyk");
  EXPECT_EQ(Jeden("DOKHRAP:NUMER"), numer);
  EXPECT_EQ(Jeden("REPORTPAGENUMBER") + " " + Jeden("STRONA_Z") + " " + Jeden("CPCSPGOFPGSTR"), "1 z 1");
  // The run's names and recipients.
  // The PDF is named after the title, "/" and blanks as "_".
  std::string pdf = "Faktura nr " + numer;
  std::replace(pdf.begin(), pdf.end(), '/', '_');
  std::replace(pdf.begin(), pdf.end(), ' ', '_');
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), pdf);
  EXPECT_EQ(GLO.SUBJECT.clip(), "Faktura nr " + numer);
  EXPECT_EQ(GLO.NUMERSTOPKI.clip(), numer);
  ASSERT_EQ(wydruki.size(), 1u);
}

// Every demo invoice prints; its VAT lines add up to its totals and every page has its footer.
TEST_F(Faktura, EveryDemoInvoicePrints) {
  struct Oczekiwane {
    std::string rodzaj, doZaplaty;
    std::size_t stron;
  };
  const std::map<double, Oczekiwane> oczekiwane = {
      {kTrzyStawki, {"Faktura nr ", "DO ZAPŁATY: 3 490,12 zł", 1}},
      {kEuro, {"Faktura nr ", "DO ZAPŁATY: 681,79 EUR", 1}},
      {kRachunek, {"Rachunek nr ", "DO ZAPŁATY: 128,20 zł", 1}},
      {kZaliczkowa, {"Faktura nr ", "ZAPŁACONO: 2 274,30 zł", 2}},
      {kKoncowa, {"Faktura nr ", "DO ZAPŁATY: 7 581,00 zł", 2}},
      {kOpakowania, {"Faktura nr ", "DO ZAPŁATY: 6 271,13 zł", 1}},
      {kSzescdziesiat, {"Faktura nr ", "DO ZAPŁATY: 31 233,26 zł", 4}},
  };
  for (const auto& f : productdb::DemoInvoices()) {
    SCOPED_TRACE(f.what);
    automation::Script script;
    ASSERT_EQ(Drukuj(f.id, f.report), 1);
    EXPECT_TRUE(script.Failures().empty());
    const auto& o = oczekiwane.at(f.id);
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), o.rodzaj + Numer(f.id));
    EXPECT_EQ(Jeden("DOZAPLATYSTR"), o.doZaplaty);
    EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE").rfind("Słownie: ", 0), 0u);
    ASSERT_EQ(strony.size(), o.stron);
    const auto numery = Teksty("REPORTPAGENUMBER");
    const auto ze = Teksty("CPCSPGOFPGSTR");
    ASSERT_EQ(numery.size(), o.stron);
    for (std::size_t k = 0; k < o.stron; ++k) {
      EXPECT_EQ(numery[k], std::to_string(k + 1));
      EXPECT_EQ(ze[k], std::to_string(o.stron));
    }
    // Each VAT line: net and VAT make its gross (the euro invoice shows its VAT in zł).
    const auto netto = Teksty("VAT_NETTO"), vat = Teksty("VAT_VAT"), brutto = Teksty("VAT_BRUTTO");
    ASSERT_EQ(netto.size(), vat.size());
    ASSERT_EQ(netto.size(), brutto.size());
    if (f.id != kEuro) {
      for (std::size_t i = 0; i < netto.size(); ++i) EXPECT_EQ(Kwota(netto[i]) + Kwota(vat[i]), Kwota(brutto[i]));
    }
    if (f.report == 1 && f.id != kZaliczkowa && f.id != kKoncowa) {
      EXPECT_EQ(Suma(netto), Kwota(Jeden("SUMA_VATNETTO")));
      EXPECT_EQ(Suma(brutto), Kwota(Jeden("SUMA_VATBRUTTO")));
      // Every rate line's VAT is the rate applied to the line's net, rounded once.
      const auto stawki = Teksty("VAT_STAWKA");
      ASSERT_EQ(stawki.size(), netto.size());
      for (std::size_t i = 0; i < netto.size() && f.id != kEuro; ++i) {
        const Decimal stawka = Decimal::Parse(stawki[i]).value_or(Decimal(0));
        EXPECT_EQ(Kwota(vat[i]), (Kwota(netto[i]) * stawka / Decimal(100)).rounded(2)) << stawki[i];
      }
      // "OGÓŁEM", "DO ZAPŁATY" and the amount in words agree (returnable packaging comes on top).
      const std::string kwota = o.doZaplaty.substr(o.doZaplaty.find(": ") + 2);
      const Decimal doZaplaty = Kwota(kwota.substr(0, kwota.rfind(' ')));
      const Decimal opakowania = f.id == kOpakowania ? Kwota(Jeden("OPR_WARTOSC")) : Decimal(0);
      EXPECT_EQ(Kwota(Jeden("SUMA_VATBRUTTO")) + opakowania, doZaplaty);
      EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE"), "Słownie:" + sulrun::SLOWNIE(doZaplaty, f.id == kEuro ? "EUR" : ""));
    }
  }
}

TEST_F(Faktura, DomesticInvoiceInEuroKeepsVatInZloty) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kEuro), 1);
  EXPECT_TRUE(Komunikaty(script).empty());  // a domestic invoice in a currency asks nothing
  EXPECT_EQ(Teksty("WALUTA_NAW"), std::vector<std::string>{"(EUR)"});
  EXPECT_EQ(Teksty("WALUTA_VAT"), std::vector<std::string>{"(zł)"});
  EXPECT_EQ(Teksty("CENANETTOBR")[0], "86,50");  // prices in euro
  EXPECT_EQ(Teksty("VATKWOTA")[0], "171,14");    // 23 % of 173,00 EUR at 4,3012, in zł
  EXPECT_EQ(Jeden("SUMA_VAT_VAT"), "548,36");  // 554,30 EUR at 4,3012 is 2 384,16 zł, 23 % of it 548,36
  EXPECT_EQ(Jeden("MOMENT_VAT"), "548,36");    // the tax point says the same
  EXPECT_EQ(Jeden("STRINGWGKURSU"), "Wg kursu EUR z banku NBP");
  EXPECT_EQ(Jeden("MOMENT_OPIS"), "28.06.2024 wg kursu 4,3012 z dnia 27.06.2024");
  EXPECT_EQ(Jeden("DOZAPLATYSLOWNIE"), "Słownie: sześćset osiemdziesiąt jeden euro 79/100");
  EXPECT_EQ(Jeden("RACHFIR:NUMER_RACHUNKU").substr(0, 2), "29");  // the euro account
}

TEST_F(Faktura, BillHasNoVatColumnsAndIsPaidInCash) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kRachunek, 23), 1);
  EXPECT_EQ(TRYBRACHUNKU, 0);  // bill mode only while report 23 runs
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Rachunek nr " + Numer(kRachunek));
  for (const char* etykieta : {"VATKWOTA", "BRUTTO", "VATSTAWKA", "KWOTA_STR", "WARTOSCB_STR", "VAT_NETTO", "STRING70"})
    EXPECT_TRUE(Teksty(etykieta).empty()) << etykieta;
  EXPECT_EQ(Jeden("CENANETTOBR_STR"), "Cena jedn.");
  EXPECT_EQ(Jeden("WARTOSCN2_STR"), "brutto");
  EXPECT_EQ(Teksty("NETTO"), (std::vector<std::string>{"59,40", "59,20", "9,60"}));  // gross values
  EXPECT_EQ(Jeden("SUMA_BRUTTO"), "128,20");
  EXPECT_EQ(X("SUMA_BRUTTO"), X("NETTO"));  // the sum stands under the value column
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 128,20 zł");
  EXPECT_EQ(Jeden("ZAPLACONO_STR"), "Zapłacono gotówką");
  EXPECT_EQ(Jeden("PODPISODB_STR"), "podpis osoby wpłacającej");
  EXPECT_TRUE(Teksty("DATAODB_STR").empty());
  EXPECT_EQ(Jeden("NIPK_STR"), "PESEL:");
}

TEST_F(Faktura, AdvanceAndFinalInvoices) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kZaliczkowa), 1);
  EXPECT_EQ(Jeden("OPISTYPU"), "(zaliczkowa)");
  EXPECT_EQ(Jeden("DATASPRZ_STR"), "Data otrzymania należności");
  EXPECT_TRUE(Ma("\"Specyfikacja faktury do zaliczki wg zamówienia nabywcy\""));
  EXPECT_EQ(Jeden("SUMA_NETTO"), "6 700,00");  // the order's list of positions
  EXPECT_EQ(Teksty("SUMA_VATBRUTTO").front(), "2 274,30");  // taxed on the advance received
  EXPECT_TRUE(Ma("\"Pobrana część należności\""));
  EXPECT_EQ(Teksty("TRESC_FZAL"), std::vector<std::string>{"zaliczki do zamówienia wg w/w specyfikacji"});
  EXPECT_EQ(Jeden("RAZEM_FZAL"), "2 274,30");
  EXPECT_TRUE(Ma("\"Wartość pobranej części należności\""));
  {
    // The closing summary stays on one page with its heading: its "OGÓŁEM" is the next after it.
    const auto naglowek = slad.find("\"Wartość pobranej części należności\"");
    const auto ogolem = slad.find("tekst STRING70 ", naglowek);
    ASSERT_NE(ogolem, std::string::npos);
    const auto strona = slad.find("\nstrona ", naglowek);
    EXPECT_TRUE(strona == std::string::npos || strona > ogolem);
  }
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "ZAPŁACONO: 2 274,30 zł");
  EXPECT_EQ(Jeden("ZAPLACONO_STR"), "Zapłacono");

  ASSERT_EQ(Drukuj(kKoncowa), 1);
  EXPECT_EQ(Jeden("OPISTYPU"), "(zaliczkowa końcowa)");
  EXPECT_TRUE(Ma("\"Zestawienie otrzymanych wcześniej części należności\""));
  ASSERT_EQ(Teksty("TRESC_FZAL").size(), 1u);
  EXPECT_EQ(Teksty("TRESC_FZAL")[0], "14.06.2024  " + Numer(kZaliczkowa));
  EXPECT_EQ(Teksty("NRDOKFIN_FZAL")[0].substr(0, 3), "BP ");
  EXPECT_TRUE(Ma("\"Wartość po uwzględnieniu wcześniejszych części należności\""));
  // The remaining value per rate after the advance, and what is left to pay.
  EXPECT_EQ(Teksty("SUMA_VATBRUTTO"), (std::vector<std::string>{"7 581,00", "5 306,70"}));
  EXPECT_EQ(Jeden("WPLATA_BIEZACA"), "0,00");
  EXPECT_EQ(Jeden("ZALICZKI:2"), "2 274,30");
  EXPECT_EQ(Jeden("POZOSTALO"), "5 306,70");
  EXPECT_EQ(Jeden("POZOSTALO_SLOWNIE"), "Słownie: pięć tysięcy trzysta sześć złotych 70/100");
  EXPECT_TRUE(Teksty("ZAPLACONO_STR").empty());  // something is left to pay
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(Faktura, ReturnablePackagingAndAnotherPayer) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kOpakowania), 1);
  EXPECT_EQ(Jeden("STRINGNABYWCA"), "Odbiorca");
  EXPECT_EQ(Jeden("STRINGODBIORCA"), "Nabywca/płatnik");
  EXPECT_EQ(Teksty("PLATNIK_NAZWA").front(), "Firma Handlowa „Świetlik” Sp. z o.o.");
  EXPECT_EQ(Teksty("LP"), (std::vector<std::string>{"1", "2"}));  // the packaging is no position
  EXPECT_EQ(Teksty("VAT_STAWKA"), std::vector<std::string>{"23"});
  EXPECT_EQ(Jeden("SUMATOWAROW"), "5 998,71");
  EXPECT_EQ(Teksty("OP_NAZWA"), (std::vector<std::string>{"Bęben drewniany", "Paleta EUR"}));
  EXPECT_EQ(Teksty("OP_WARTOSC"), (std::vector<std::string>{"156,44", "115,98"}));
  EXPECT_EQ(Jeden("OPR_WARTOSC"), "272,42");
  // Due: the goods' gross and the packaging not taken back.
  EXPECT_EQ(Kwota(Jeden("SUMATOWAROW")) + Kwota(Jeden("OPR_WARTOSC")), Decimal::Parse("6271.13").value());
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 6 271,13 zł");
}

TEST_F(Faktura, SixtyPositionsOverFourPages) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kSzescdziesiat), 1);
  std::vector<std::string> lp;
  for (int i = 1; i <= 60; ++i) lp.push_back(std::to_string(i));
  EXPECT_EQ(Teksty("LP"), lp);
  ASSERT_EQ(strony.size(), 4u);
  // The table's caption stands on every page that continues it.
  std::size_t naglowkow = 0;
  for (const auto& strona : strony.pages())
    for (const auto& pasmo : strona.bands)
      if (strony.label(pasmo.label) == "NAGLOWEKPOZYCJI") {
        ++naglowkow;
        break;
      }
  EXPECT_EQ(naglowkow, 3u);
  // The 23 % line from the rate's net: 24 686,36 × 23 % = 5 677,86 (the positions' VAT sums to
  // 5 677,89); the positions' gross stays within a grosz a position of the table's.
  const auto stawki = Teksty("VAT_STAWKA");
  ASSERT_FALSE(stawki.empty());
  EXPECT_EQ(stawki[0], "23");
  EXPECT_EQ(Teksty("VAT_NETTO")[0], "24 686,36");
  EXPECT_EQ(Teksty("VAT_VAT")[0], "5 677,86");
  const Decimal roznica = Suma(Teksty("BRUTTO")) - Kwota(Jeden("SUMA_VATBRUTTO"));
  EXPECT_LE(roznica.isNegative() ? -roznica : roznica, Decimal::Parse("0.60").value());
}

// A retail receipt printed as an invoice: the invoice is issued for it, with the receipt's date kept
// or moved to today as the person answers; a receipt with its invoice issued is refused.
TEST_F(Faktura, ReceiptPrintedAsAnInvoice) {
  const std::string id = Value(
      "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = "
      "d.ID_TYPU where t.SYGNATURA = 'PR' and isnull(d.NUMER_DOK_POWIAZANEGO, '') = ''");
  ASSERT_FALSE(id.empty());
  const std::string gdzie = " where ID_DOKUMENTU_HANDLOWEGO = " + id;
  const std::string kontrahent = Value("select ID_KONTRAHENTA from DOKUMENT_HANDLOWY" + gdzie);
  const std::string uzytkownik = Value("select ID_UZYTKOWNIKA from DOKUMENT_HANDLOWY" + gdzie);
  const std::string platnik = Value("select ID_PLATNIKA from DOKUMENT_HANDLOWY" + gdzie);
  const std::string data = Value("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY" + gdzie);
  const auto przywroc = [&] {
    Db().execute("update DOKUMENT_HANDLOWY set NUMER_DOK_POWIAZANEGO = '', ID_KONTRAHENTA = 2, ID_PLATNIKA = 2, DATA_WYSTAWIENIA = " + data +
                 gdzie);
  };
  przywroc();  // sold to a contractor, not to "Sprzedaż detaliczna"
  {
    // The configuration asks for the invoice's image in the e-document archive.
    sulrun::USTAWPARAMKONF("s", "ZapiszObrazEDok", "Po zatwierdzeniu");
    kelda::RAP.RODZAJ_EDOK = 4;  // trade documents, as the report's catalogue entry says
    automation::Script script;
    script.AnswerMessage("Data wystawienia jest inna", "Nie");
    const int wynik = Drukuj(std::stod(id));
    sulrun::USTAWPARAMKONF("s", "ZapiszObrazEDok", "");
    kelda::RAP.RODZAJ_EDOK = 0;
    ASSERT_EQ(wynik, 1);
    const auto obrazy = mevadon::Entries(4, std::stod(id));
    ASSERT_EQ(obrazy.size(), 1u);
    EXPECT_TRUE(obrazy[0].image);
    EXPECT_EQ(obrazy[0].fileName.rfind("Faktura_nr_FV_", 0), 0u) << obrazy[0].fileName;
    EXPECT_TRUE(script.Failures().empty());
    const std::string faktura = Value("select NUMER_DOK_POWIAZANEGO from DOKUMENT_HANDLOWY" + gdzie);
    EXPECT_EQ(faktura.rfind("FV ", 0), 0u) << faktura;
    EXPECT_NE(Jeden("NAGLOWEKDOKUMENTU").find(faktura), std::string::npos) << Jeden("NAGLOWEKDOKUMENTU");
    EXPECT_TRUE(Teksty("PLATNIK_NAZWA").empty());  // the buyer pays
    EXPECT_EQ(Value("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY" + gdzie), data);
    ASSERT_EQ(wydruki.size(), 1u);
    // An invoice of its own got its image when it was approved: printing it next stores none.
    sulrun::USTAWPARAMKONF("s", "ZapiszObrazEDok", "Po zatwierdzeniu");
    kelda::RAP.RODZAJ_EDOK = 4;
    EXPECT_EQ(Drukuj(kTrzyStawki), 1);
    sulrun::USTAWPARAMKONF("s", "ZapiszObrazEDok", "");
    kelda::RAP.RODZAJ_EDOK = 0;
    EXPECT_TRUE(mevadon::Entries(4, kTrzyStawki).empty());
  }
  {
    // Its invoice issued, the receipt is printed as an invoice no more.
    automation::Script script;
    EXPECT_EQ(Drukuj(std::stod(id)), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    EXPECT_NE(k.back().find("Nie można drukować faktury do paragonu"), std::string::npos) << k.back();
  }
  {
    przywroc();
    SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1719741600)); });  // 30.06.2024
    automation::Script script;
    script.AnswerMessage("Data wystawienia jest inna", "Tak");
    const int wynik = Drukuj(std::stod(id));
    SetClock({});
    ASSERT_EQ(wynik, 1);
    EXPECT_EQ(Value("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY" + gdzie), std::to_string(DateToDay(2024, 6, 30)));
    EXPECT_EQ(Jeden("DOKHRAP:DATA_WYSTAWIENIA"), "30.06.2024");
  }
  Db().execute("update DOKUMENT_HANDLOWY set NUMER_DOK_POWIAZANEGO = '', ID_KONTRAHENTA = " + kontrahent +
               ", ID_PLATNIKA = " + platnik + ", DATA_WYSTAWIENIA = " + data + ", ID_UZYTKOWNIKA = " + uzytkownik + gdzie);
}

// The VAT table is not torn from the "RAZEM" line above it nor from its total, wherever the
// positions end on the page (the top margin moves them).
TEST_F(Faktura, VatTableStaysTogether) {
  automation::Script script;
  for (const char* margines : {"5", "10", "15", "20", "25", "30", "35", "40"}) {
    SCOPED_TRACE(margines);
    Wariant({{"MarginesGorny", margines}});
    ASSERT_EQ(Drukuj(kSzescdziesiat), 1);
    const auto razem = slad.find("tekst RAZEM_STR ");
    ASSERT_NE(razem, std::string::npos);
    const auto ogolem = slad.find("\"OGÓŁEM\"", razem);
    ASSERT_NE(ogolem, std::string::npos);
    const auto strona = slad.find("\nstrona ", razem);
    EXPECT_TRUE(strona == std::string::npos || strona > ogolem);
  }
  EXPECT_TRUE(script.Failures().empty());
}

// The copies print from the first copy's pages, each with its own caption.
TEST_F(Faktura, CaptionsOfTheCopies) {
  struct Przypadek {
    std::uint8_t oryginal, kopia, duplikat;
    std::int32_t ilosc;
    std::vector<std::string> napisy;  // of each print job, in order
    std::vector<int> kopie;           // the copies each job asks of the printer
  };
  const Przypadek przypadki[] = {
      {1, 1, 0, 2, {"ORYGINAŁ", "KOPIA", "KOPIA"}, {1, 1, 1}},
      {1, 1, 0, 1, {"ORYGINAŁ", "KOPIA"}, {1, 1}},
      {0, 0, 0, 2, {""}, {2}},
      {1, 0, 0, 3, {"ORYGINAŁ"}, {1}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.oryginal) + std::to_string(p.kopia) + std::to_string(p.ilosc));
    GLO.DRUKUJORYGINAL = p.oryginal;
    GLO.DRUKUJKOPIE = p.kopia;
    GLO.DRUKUJDUPLIKAT = p.duplikat;
    GLO.ILOSCKOPII = p.ilosc;
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    std::vector<std::string> napisy;
    for (const auto& w : wydruki) {
      const auto l = Linie("D0", w);
      napisy.push_back(l.empty() ? std::string() : l[0].tekst);
    }
    EXPECT_EQ(napisy, p.napisy);
    EXPECT_EQ(kopieWydrukow, p.kopie);
  }
  // Duplicates carry the date of their print.
  GLO.DRUKUJORYGINAL = 1;
  GLO.DRUKUJKOPIE = 1;
  GLO.DRUKUJDUPLIKAT = 1;
  GLO.ILOSCKOPII = 1;
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  ASSERT_EQ(wydruki.size(), 2u);
  EXPECT_EQ(Linie("D0", wydruki[0])[0].tekst.rfind("DUPLIKAT ORYGINAŁU - wystawiono dnia ", 0), 0u);
  EXPECT_EQ(Linie("D0", wydruki[1])[0].tekst.rfind("   DUPLIKAT KOPII - wystawiono dnia ", 0), 0u);
  // The fixed caption of the variant on every copy, made by the printer.
  Wariant({{"NapisKopiaOrg", "1"}});
  GLO.DRUKUJDUPLIKAT = 0;
  GLO.ILOSCKOPII = 2;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Linie("D0", wydruki[0])[0].tekst, "oryginał | kopia | duplikat");
  EXPECT_EQ(kopieWydrukow, std::vector<int>{2});
}

// Options of the variant that hide and move the columns of the positions.
TEST_F(Faktura, ColumnsHiddenAndMoved) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const int iloscX = X("ILOSC"), jednX = X("JEDN"), towarW = Linie("TOWAR", slad)[0].w, cenaX = X("CENANETTO");
  const int symbolX = X("SYMBOLPKWIU");

  Wariant({{"UkryjRabat", "1"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(Teksty("NARZUT").empty());
  EXPECT_TRUE(Teksty("CENANETTOBR").empty());
  EXPECT_TRUE(Teksty("RABAT_STR").empty());
  EXPECT_EQ(X("ILOSC"), iloscX + 1050);  // moved right by the widths of the hidden columns
  EXPECT_EQ(X("JEDN"), jednX + 1050);
  EXPECT_EQ(Linie("TOWAR", slad)[0].w, towarW + 1050);
  EXPECT_EQ(X("CENANETTO"), cenaX);  // the columns right of them stay
  EXPECT_EQ(Teksty("TOWAR")[3], "Montaż instalacji w budynku mieszkalnym");  // the name is 40 characters wide

  Wariant({{"DrukujPKW_SWW", "3"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(Teksty("SYMBOLPKWIU").empty());
  EXPECT_TRUE(Teksty("PKWIU_STR").empty());
  EXPECT_EQ(Linie("TOWAR", slad)[0].w, towarW + 560);
  EXPECT_EQ(X("ILOSC"), iloscX);

  Wariant({{"DrukujPKW_SWW", "1"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(Jeden("PKWIU_STR"), "SWW/KU");
  EXPECT_EQ(X("SYMBOLPKWIU"), symbolX);

  // A bill without the discount and symbol columns: the name takes every hidden width.
  Wariant({{"UkryjRabat", "1"}, {"DrukujPKW_SWW", "3"}});
  ASSERT_EQ(Drukuj(kRachunek, 23), 1);
  EXPECT_EQ(Linie("TOWAR", slad)[0].w, towarW + 1580 + 1050 + 560);
  EXPECT_TRUE(Teksty("VATKWOTA").empty());
  EXPECT_TRUE(Teksty("NARZUT").empty());
  EXPECT_TRUE(Teksty("SYMBOLPKWIU").empty());
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(Faktura, PartiesMarginsAndCaptionsOfTheVariant) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const int sprzedawcaX = X("FIR:NAZWA_PELNA"), nabywcaX = X("KON:NAZWA_PELNA");
  EXPECT_EQ(X("LP") - X("LP") % 10, 390);  // 10 mm

  Wariant({{"ZmianaSprzedawcyOdb", "1"}, {"OdstepSprzNab", "5"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(X("FIR:NAZWA_PELNA"), nabywcaX);
  EXPECT_EQ(X("KON:NAZWA_PELNA"), sprzedawcaX);
  EXPECT_EQ(X("STRINGNABYWCA"), sprzedawcaX - 80);  // the gap has no effect with the swap

  Wariant({{"OdstepSprzNab", "5"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_NEAR(X("KON:NAZWA_PELNA"), nabywcaX + 197, 20);  // 5 mm further right (places in whole mm)

  Wariant({{"MarginesBoczny", "20"}, {"MarginesGorny", "5"}, {"CentrujNumer", "1"}, {"KontoSwift", "1"},
           {"UkryjFormePlatnosci", "1"}, {"DrukujGodzine", "1"}, {"DrukujIdKlienta", "1"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_NEAR(X("FIR:NAZWA_PELNA"), sprzedawcaX + 394, 10);  // 10 mm more on the left
  EXPECT_NEAR(Linie("NAGLOWEKFIRMOWY", slad)[0].y, 197, 10);  // 5 mm from the top
  EXPECT_EQ(Jeden("BAN:SWIFT"), "BPOMPLPG");
  EXPECT_TRUE(Teksty("TERMINPLATNOSCI").empty());
  EXPECT_EQ(Jeden("GODZINA_STR"), "Data i godzina wydruku");
  EXPECT_EQ(Jeden("STRINGNABYWCA").rfind("Nabywca/płatnik (nr kli. ", 0), 0u);
  // A centred title stands in the middle of its line.
  const auto tytul = Linie("NAGLOWEKDOKUMENTU", slad)[0];
  EXPECT_EQ(tytul.w, 7480);

  Wariant({{"KontoSwift", "3"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_TRUE(Teksty("RACHFIR:NUMER_RACHUNKU").empty());
  EXPECT_TRUE(Teksty("BANK_STR").empty());
  EXPECT_TRUE(script.Failures().empty());
}

// Seller and buyer names of more than three lines grow both name boxes by 156 units a line beyond
// the third (of the longer name); the box still holds the NIP under the name.
TEST_F(Faktura, LongNamesGrowTheNameBoxes) {
  const std::string firma = Value("select NAZWA_PELNA from FIRMA where ID_FIRMY = 1");
  const std::string nabywca = Value("select k.NAZWA_PELNA from KONTRAHENT k join DOKUMENT_HANDLOWY d on "
                                    "d.ID_KONTRAHENTA = k.ID_KONTRAHENTA where d.ID_DOKUMENTU_HANDLOWEGO = 1000001");
  const std::string idNabywcy = Value("select ID_KONTRAHENTA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 1000001");
  const std::string dlugi = "Przedsiębiorstwo Produkcyjno-Handlowo-Usługowe Instalacji Elektrycznych, Oświetlenia "
                            "i Automatyki Budynków „Elektro-Serwis” Spółka Komandytowo-Akcyjna Oddział w Gnieźnie";
  struct Przypadek {
    std::string sprzedawca, kupujacy;
  };
  for (const auto& p : std::vector<Przypadek>{{firma, nabywca}, {dlugi.substr(0, 130), nabywca}, {firma, dlugi},
                                              {dlugi, dlugi.substr(0, 130)}}) {
    SCOPED_TRACE(p.sprzedawca.size() + p.kupujacy.size());
    Db().execute("update FIRMA set NAZWA_PELNA = ? where ID_FIRMY = 1", {p.sprzedawca});
    Db().execute("update KONTRAHENT set NAZWA_PELNA = ? where ID_KONTRAHENTA = " + idNabywcy, {p.kupujacy});
    automation::Script script;
    ASSERT_EQ(Drukuj(kTrzyStawki), 1);
    const int linie = static_cast<int>(std::max(Teksty("FIR:NAZWA_PELNA").size(), Teksty("KON:NAZWA_PELNA").size()));
    const int przyrost = linie > 3 ? (linie - 3) * 156 : 0;
    for (const char* ramka : {"BOX1 ", "BOX1:2 "}) {
      const auto at = slad.find(std::string("ramka ") + ramka);
      ASSERT_NE(at, std::string::npos) << ramka;
      int x = 0, y = 0, w = 0, h = 0;
      std::sscanf(slad.c_str() + at + 6 + std::string(ramka).size(), "%d,%d %dx%d", &x, &y, &w, &h);
      EXPECT_EQ(h, 1040 + przyrost) << ramka << " " << linie;
      const auto nip = Linie(std::string(ramka) == "BOX1 " ? "FIR:NIP" : "KON:NIP", slad);
      ASSERT_EQ(nip.size(), 1u);
      EXPECT_LE(nip[0].y + 165, y + h) << ramka << " " << linie;
    }
  }
  Db().execute("update FIRMA set NAZWA_PELNA = ? where ID_FIRMY = 1", {firma});
  Db().execute("update KONTRAHENT set NAZWA_PELNA = ? where ID_KONTRAHENTA = " + idNabywcy, {nabywca});
}

// The company's logo stands left of the header text: the picture stored with the company when it
// has data, else the logo file. A picture that cannot be decoded (or a file that cannot be read)
// prints no logo and is reported once; the printout goes on.
TEST_F(Faktura, CompanyLogo) {
  kvtest::TempDir dir;
  const std::string plik = dir.file("logo.png").string();
  QImage obraz(300, 120, QImage::Format_RGB32);
  obraz.fill(Qt::darkBlue);
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik)));
  QImage maly(150, 60, QImage::Format_RGB32);
  maly.fill(Qt::darkRed);
  QByteArray png;
  QBuffer bufor(&png);
  bufor.open(QIODevice::WriteOnly);
  ASSERT_TRUE(maly.save(&bufor, "PNG"));
  const std::string zapisany(png.constData(), static_cast<std::size_t>(png.size()));
  const std::string zepsuty = "\x89PNG to nie jest obraz logo faktury";
  const std::string brak = dir.file("brak.png").string();
  auto stary = Db().queryNative("select hex(LOGO_OBRAZ) from FIRMA where ID_FIRMY = 1");
  ASSERT_TRUE(stary->next());
  const std::string przedtem = stary->text(0);
  stary.reset();
  struct Przypadek {
    std::string obraz, plik;
    int szerokosc;            // of IMAGE1 in the trace in widths of the stored picture, 0: no logo
    const char* ostrzezenie;  // the warning of the first of two prints, nullptr none
  };
  const int zBazy = 1, zPliku = 2;  // the file's picture is twice as wide as the stored one
  int jednostka = 0;                // the stored picture's width as printed (5208/6667 of its own)
  for (const auto& p : std::vector<Przypadek>{{zapisany, plik, zBazy, nullptr},
                                              {"", plik, zPliku, nullptr},
                                              {zapisany, "", zBazy, nullptr},
                                              {zepsuty, plik, 0, "Nie można odczytać logo firmy zapisanego w bazie"},
                                              {"", brak, 0, "Nie można odczytać pliku logo firmy"},
                                              {"", "", 0, nullptr}}) {
    SCOPED_TRACE(p.plik + " " + std::to_string(p.obraz.size()));
    Logo(p.obraz, p.plik);
    automation::Script script;
    for (int wydruk = 0; wydruk < 2; ++wydruk) {
      ASSERT_EQ(Drukuj(kTrzyStawki), 1);
      const auto at = slad.find("obraz IMAGE1 ");
      int x = 0, y = 0, w = 0, h = 0;
      if (at != std::string::npos) std::sscanf(slad.c_str() + at + 13, "%d,%d %dx%d", &x, &y, &w, &h);
      if (jednostka == 0) jednostka = w;
      EXPECT_GT(jednostka, 500);
      EXPECT_NEAR(w, p.szerokosc * jednostka, 3);
      EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 3 490,12 zł");
    }
    const auto k = Komunikaty(script);
    std::size_t ostrzezen = 0;
    for (const auto& t : k) ostrzezen += t.find("logo firmy") != std::string::npos ? 1 : 0;
    EXPECT_EQ(ostrzezen, p.ostrzezenie ? 1u : 0u);  // once, not for each print
    if (p.ostrzezenie) EXPECT_NE(k.front().find(p.ostrzezenie), std::string::npos) << k.front();
  }
  Db().executeNative("update FIRMA set LOGO_PLIK = '', LOGO_OBRAZ = x'" + przedtem + "' where ID_FIRMY = 1");
}

TEST_F(Faktura, PositionLinesOfTheVariant) {
  automation::Script script;
  Wariant({{"DrukujIKat", "1"}, {"DrukujOpisPozycji", "1"}, {"NrSeriiDataWaznosci", "1"}, {"DrukujInfCeneNB", "1"},
           {"PozycjeRozdzielajLinia", "1"}, {"KolumnaBold", "1"}, {"DrukujWage", "1"}, {"DrukujSpecIlosci", "1"},
           {"DrukujOpisWyceny", "1"}});
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  const auto linie = Teksty("LINIAOPISU");
  EXPECT_NE(std::find(linie.begin(), linie.end(), "EL-00001"), linie.end());
  EXPECT_NE(std::find(linie.begin(), linie.end(), "Dostawa na budowę przy ul."), linie.end());
  // The serial number, in pieces of the name's width.
  const auto seria = std::find(linie.begin(), linie.end(), "S:S2024/0417(4)");
  ASSERT_NE(seria, linie.end());
  EXPECT_EQ(*(seria + 1), "D:30.06.2026");
  // The price note stands once under each position.
  EXPECT_EQ(Teksty("OPISCENANB"), (std::vector<std::string>{"brutto", "brutto", "brutto", "brutto", "brutto"}));
  EXPECT_EQ(Teksty("CENANB")[0], "4,76");  // 3,87 net with 23 %
  EXPECT_TRUE(Ma("linia LINEPOZYCJI"));
  EXPECT_EQ(Teksty("WQ:LP_W").size(), 5u);
  EXPECT_EQ(Jeden("OPISWAGI:2").rfind("Waga razem: ", 0), 0u);
  EXPECT_EQ(Jeden("SPEC_ILOSC_SUMA"), "175");  // 150 m and 25 pieces
  EXPECT_EQ(Jeden("DUZYTEKST"), "Dokument wyceniono w cenach: Netto");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(Faktura, FastModeDrawsLinesInsteadOfBoxes) {
  GLO.DRUKUJTEKSTOWO = 1;
  SZYBKIZGRAFIKA = 0;
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  EXPECT_EQ(slad.find("ramka BOX1 "), std::string::npos);
  EXPECT_EQ(slad.find("linia LINEK3:1 "), std::string::npos);  // no vertical lines
  EXPECT_TRUE(Teksty("REPORTPAGENUMBER").empty());              // no footer without graphics
  EXPECT_EQ(Jeden("DOZAPLATYSTR"), "DO ZAPŁATY: 3 490,12 zł");
  GLO.DRUKUJTEKSTOWO = 0;
}

TEST_F(Faktura, PlainTextGoesToTheLinePrinter) {
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  Wariant({{"DrukujPKW_SWW", "3"}});
  automation::Script script;
  EXPECT_EQ(Drukuj(kTrzyStawki), 1);
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  const std::string plain = tarvix::CollectedPlainText();
  EXPECT_NE(tekst.find("DO ZAP"), std::string::npos);  // the raw text in the printer's code page
  EXPECT_NE(plain.find("Faktura nr " + Numer(kTrzyStawki)), std::string::npos);
  EXPECT_NE(plain.find("DO ZAPŁATY: 3 490,12 zł"), std::string::npos);
  // A name longer than its column wraps inside it at a blank; nothing of it is lost.
  const auto nazwa = plain.find("Montaż instalacji w budynku");
  ASSERT_NE(nazwa, std::string::npos);
  EXPECT_NE(plain.find("mieszkalnym", nazwa), std::string::npos);
  // The name caption starts with as many blanks as the name is wider than 23 (26 + 16 = 42).
  const auto naglowek = Linie("NAZWA_STR", slad);
  ASSERT_EQ(naglowek.size(), 1u);
  EXPECT_EQ(naglowek[0].tekst, std::string(19, ' ') + "Nazwa towaru lub usługi");
  EXPECT_TRUE(script.Failures().empty());
}

// Documents the printout refuses: a warning, nothing printed, nothing locked.
TEST_F(Faktura, RefusedDocuments) {
  struct Przypadek {
    const char* nazwa;
    std::string przed, po;  // statements that make the case and undo it
    std::vector<std::pair<std::string, std::string>> wariant;
    std::string kontekst;
    double id;
    std::string komunikat;
  };
  const std::string id = "1000001";
  const Przypadek przypadki[] = {
      {"bez miejsca wystawienia", "update DOKUMENT_HANDLOWY set MIEJSCE = '' where ID_DOKUMENTU_HANDLOWEGO = " + id,
       "update DOKUMENT_HANDLOWY set MIEJSCE = 'Września' where ID_DOKUMENTU_HANDLOWEGO = " + id, {}, "", kTrzyStawki,
       "Brak miejsca wystawienia faktury!"},
      {"grupowanie z numerami serii", "update DOKUMENT_HANDLOWY set GRUPOWANIE = 1 where ID_DOKUMENTU_HANDLOWEGO = " + id,
       "update DOKUMENT_HANDLOWY set GRUPOWANIE = 0 where ID_DOKUMENTU_HANDLOWEGO = " + id,
       {{"NrSeriiDataWaznosci", "1"}}, "", kTrzyStawki, "Nie jest możliwe drukowanie numerów serii!"},
      {"grupowanie po indeksie handlowym", "update DOKUMENT_HANDLOWY set GRUPOWANIE = 1 where ID_DOKUMENTU_HANDLOWEGO = " + id,
       "update DOKUMENT_HANDLOWY set GRUPOWANIE = 0 where ID_DOKUMENTU_HANDLOWEGO = " + id,
       {{"Sortowanie", "wg indeksu handlowego"}}, "", kTrzyStawki, "posortowanych po indeksie handlowym!"},
      {"wydanie bez faktury", "", "", {}, "KT_WZ", 999999, "Wybrany dokument magazynowy nie jest powiązany"},
      {"zlecenie bez faktury", "", "", {}, "VN_SerwisZlecenie", 999999,
       "Wybrany dokument zlecenia serwisowego nie jest powiązany"},
      {"nieznany kontrahent", "update DOKUMENT_HANDLOWY set ID_KONTRAHENTA = 99999 where ID_DOKUMENTU_HANDLOWEGO = " + id,
       "update DOKUMENT_HANDLOWY set ID_KONTRAHENTA = 2 where ID_DOKUMENTU_HANDLOWEGO = " + id, {}, "", kTrzyStawki, ""},
  };
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    if (!p.przed.empty()) Db().execute(p.przed);
    Wariant(p.wariant);
    PRL.KONTEKST = p.kontekst;
    automation::Script script;
    EXPECT_EQ(Drukuj(p.id), 2);
    if (!p.po.empty()) Db().execute(p.po);
    const auto k = Komunikaty(script);
    ASSERT_FALSE(k.empty());
    if (!p.komunikat.empty()) {
      EXPECT_NE(k.back().find(p.komunikat), std::string::npos) << k.back();
    }
    EXPECT_TRUE(wydruki.empty());
    EXPECT_EQ(Zablokowany(kTrzyStawki), "0");
  }
  PRL.KONTEKST = "";
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// A statement the printout needs that fails ends the run with the error shown; the host goes on.
TEST_F(Faktura, FailedQueryEndsTheRunWithItsError) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  Db().executeNative("alter table STAWKA_VAT rename to STAWKA_VAT_ODLOZONA");
  automation::Script script;
  const int wynik = Drukuj(kTrzyStawki);
  Db().executeNative("alter table STAWKA_VAT_ODLOZONA rename to STAWKA_VAT");
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
  EXPECT_EQ(Zablokowany(kTrzyStawki), "0");
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  // The next run is as before.
  EXPECT_EQ(Drukuj(kTrzyStawki), 1);
}

TEST_F(Faktura, LockAfterACompletedPrintNoneAfterACancel) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  Odblokuj();
  // A cancelled run locks nothing, also while the host e-mails the printouts.
  for (const std::uint8_t email : {0, 1}) {
    GLO.EMAILRAPORT = email;
    automation::Script script;
    script.OnWindow("FakturaVAT_Rap").Press("PROGRESS:CANCEL");
    script.AnswerMessage("anulować", "Tak");
    EXPECT_EQ(Drukuj(kTrzyStawki), 2);
    EXPECT_EQ(Zablokowany(kTrzyStawki), "0") << int(email);
  }
  GLO.EMAILRAPORT = 0;
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(kTrzyStawki), 1);
    EXPECT_EQ(Zablokowany(kTrzyStawki), "1");
  }
  // Printed from its warehouse document: the invoice is locked, not a document of the warehouse
  // document's id.
  Odblokuj();
  const std::string wz = Value("select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO = 1000006");
  const double idWz = std::stod(wz);
  const std::string inny = Zablokowany(idWz);
  Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_HANDLOWEGO = " + wz);
  PRL.KONTEKST = "KT_WZ";
  {
    automation::Script script;
    EXPECT_EQ(Drukuj(idWz), 1);
    EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Faktura nr " + Numer(kOpakowania));
  }
  PRL.KONTEKST = "";
  EXPECT_EQ(Zablokowany(kOpakowania), "1");
  EXPECT_NE(Zablokowany(idWz), "1");
  if (!inny.empty()) Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = " + inny + " where ID_DOKUMENTU_HANDLOWEGO = " + wz);
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// From the preview: printed, the copies follow with their captions and the invoice is locked;
// closed, nothing prints and nothing is locked.
TEST_F(Faktura, PrintedOrClosedFromThePreview) {
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "");
  GLO.DRUKUJKOPIE = 1;
  for (const auto& [przycisk, wynik] : std::vector<std::pair<std::string, int>>{{"?ZAMKNIJ", 2}, {"?DRUKUJ", 1}}) {
    SCOPED_TRACE(przycisk);
    Odblokuj();
    GLO.EMAILRAPORT = 1;  // the host's e-mail flag does not lock a preview closed without a print
    automation::Script script;
    script.OnWindow("PodgladWydruku").Press(przycisk);
    EXPECT_EQ(Drukuj(kTrzyStawki, 1, 1), wynik);
    EXPECT_TRUE(script.Failures().empty());
    std::vector<std::string> napisy;
    for (const auto& w : wydruki) napisy.push_back(Linie("D0", w).empty() ? std::string() : Linie("D0", w)[0].tekst);
    const std::vector<std::string> oczekiwane = wynik == 1 ? std::vector<std::string>{"ORYGINAŁ", "KOPIA"}
                                                           : std::vector<std::string>{};
    EXPECT_EQ(napisy, oczekiwane);
    EXPECT_EQ(Zablokowany(kTrzyStawki), wynik == 1 ? "1" : "0");
  }
  GLO.EMAILRAPORT = 0;
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

// The launch window's copy boxes follow the lock of the invoice that will print: launched from its
// warehouse document, that of the invoice, not of a trade document of the warehouse document's id.
TEST_F(Faktura, CopyBoxesOfTheLaunchWindowFollowThePrintedInvoice) {
  const std::string wz =
      Value("select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO = 1000006");
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
  for (const int zablokowana : {1, 0}) {
    SCOPED_TRACE(zablokowana);
    Odblokuj();
    Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = " + std::to_string(zablokowana) +
                 " where ID_DOKUMENTU_HANDLOWEGO = 1000006");
    PRL.KONTEKST = "KT_WZ";
    automation::Script script;
    bool duplikat = false, kopia = true;
    script.OnWindow("ExecRap")
        .Inspect([&](runtime::Window& w) {
          duplikat = w["?GLO:DRUKUJDUPLIKAT"].Checked();
          kopia = w["?GLO:DRUKUJKOPIE"].Checked();
        })
        .Press("?CLOSE");
    EXECRAP(1, std::stod(wz), 0, 1);
    PRL.KONTEKST = "";
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(duplikat, zablokowana == 1);  // a locked invoice prints as a duplicate
    EXPECT_FALSE(kopia);
  }
  Odblokuj();
  sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
}

TEST_F(Faktura, PdfReadBack) {
  automation::Script script;
  ASSERT_EQ(Drukuj(kTrzyStawki), 1);
  kvtest::TempDir dir;
  const auto plik = dir.file("faktura.pdf");
  ASSERT_EQ(ZapiszStronyDoPdf(strony, plik.string()), 1);
  const auto tekst = kvtest::RunProgram("pdftotext", {"-layout", plik.string(), "-"});
  ASSERT_EQ(tekst.exitCode, 0) << tekst.err;
  for (const std::string& s : std::vector<std::string>{"Faktura nr " + Numer(kTrzyStawki), "ORYGINAŁ", "Sprzedawca/podatnik", "Nabywca/płatnik",
                        "Przedsiębiorstwo Handlowo-Usługowe „Orzeł” Barbara", "NIP:", "6574690295", "Przewód YDY",
                        "Rozdzielnica natynkowa", "OGÓŁEM", "3 064,96", "3 490,12", "DO ZAPŁATY: 3 490,12 zł",
                        "Słownie: trzy tysiące czterysta dziewięćdziesiąt złotych 12/100", "Strona"})
    EXPECT_NE(tekst.out.find(s), std::string::npos) << s << "\n" << tekst.out;
}

}  // namespace
}  // namespace kv
