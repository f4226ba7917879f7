// What the VAT register family shares (registers/rejestr_vat.h) and the register choice
// (registers/wybor_rejestru.h): the SQL fragments as they are sent, the rate list, the name and
// address split, the payment-form queue, the texts of the header and footer, and the procedure the
// choice calls for each period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_session.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "registers/rejestr_vat.h"
#include "registers/rejestrsprzedazynonmp_rap.h"
#include "registers/wybor_rejestru.h"

namespace kv::rejestry {
namespace {

Decimal D(const char* t) { return *Decimal::Parse(t); }

TEST(RejestrVAT, SidesAndUnsetFlagsAreTheSameInEveryFragment) {
  EXPECT_EQ(StronaSprzedazy(), "a.TYP_DOKUMENTU in ('s','ks')");
  EXPECT_EQ(StronaZakupu("b"), "b.TYP_DOKUMENTU in ('z','kz')");
  EXPECT_EQ(Nieustawione("a.DOK_KOREKTY"), "isnull(a.DOK_KOREKTY,0)=0");
  struct Przypadek {
    std::uint8_t tryb;
    std::string warunek;
  };
  for (const auto& p : std::vector<Przypadek>{
           {0, " and (a.TYP_DOKUMENTU in ('s','ks') or a.TYP_DOKUMENTU in ('z','kz') and a.odwrotny=1)"},
           {1, " and (a.TYP_DOKUMENTU in ('s','ks'))"},
           {2, " and (a.TYP_DOKUMENTU in ('z','kz') and a.odwrotny=1)"},
           {3, " and (a.TYP_DOKUMENTU in ('s','ks') and a.odwrotny=1)"},
           {7, ""}})
    EXPECT_EQ(WarunekRodzaju(p.tryb), p.warunek) << int(p.tryb);
}

TEST(RejestrVAT, ContractorWarehouseAndDocumentFragments) {
  OpcjeRejestru par;
  EXPECT_EQ(WarunekKontrahenta(par, 3), "");
  par.DOSTAWCA = 1;
  par.IDKONTRAHENTA = 17;
  EXPECT_EQ(WarunekKontrahenta(par, 3), " and a.ID_KONTRAHENTA=17");
  par.IDKONTRAHENTA = -1;
  EXPECT_EQ(WarunekKontrahenta(par, 3),
            " and a.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and id_sesji=3)");
  par.DOSTAWCA = 2;
  par.IDGRUPY = 4;
  EXPECT_EQ(WarunekKontrahenta(par, 3), " and kon.ID_KLASYFIKACJI=4");
  par.DOSTAWCA = 3;
  EXPECT_EQ(WarunekKontrahenta(par, 3), " and kon.ID_GRUPY=4");

  par.MAGAZYNY = 0;
  EXPECT_EQ(WarunekMagazynu(par, 2), " and a.ID_MAGAZYNU=2");
  EXPECT_EQ(par.IDMAGAZYNU, 2);  // the current warehouse names the header's warehouse
  par.MAGAZYNY = 1;
  EXPECT_EQ(WarunekMagazynu(par, 2), "");
  par.MAGAZYNY = 2;
  par.IDMAGAZYNU = 5;
  EXPECT_EQ(WarunekMagazynu(par, 2), " and a.ID_MAGAZYNU=5");

  EXPECT_EQ(WarunekDokumentu(par), "");
  par.KOREKTY = 1;
  par.DOKUMENTYFISKALIZOWANE = 1;
  EXPECT_EQ(WarunekDokumentu(par), " and isnull(a.DOK_KOREKTY,0)=0 and isnull(a.FISKALNY_OK,0) = 0");

  WarunkiRejestru w{" a.TRYBREJESTRACJI<>1", " and k", " and m", " and d", " and s", " and r", "x"};
  EXPECT_EQ(w.Lista(), " a.TRYBREJESTRACJI<>1 and k and m and d and s and r");
}

// Every order keeps a document's entries together (the document id after the order's own keys) and
// ends with the warehouse document; a list's order with Sortowanie 0 leads, and without one the
// register's own order stands (never a list that begins with a comma).
TEST(RejestrVAT, OrdersOfTheMenuAndOfAHostList) {
  struct Przypadek {
    std::uint8_t sortowanie, poTypie;
    bool zRejestru;
    std::string lista, porzadek;
  };
  const std::string id = "iv.ID_DOKUMENTU_HANDLOWEGO";
  for (const auto& p : std::vector<Przypadek>{
           {0, 0, true, "", "iv.DATA_VAT," + id + ",iv.id_dok_magazynowego"},
           {1, 0, true, "", "A.NUMER," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego"},
           {2, 0, true, "", "A.DATA_WYSTAWIENIA," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego"},
           {3, 0, true, "", "iv.DATA_VAT,A.NUMER," + id + ",iv.id_dok_magazynowego"},
           {4, 1, true, "", "A.ID_TYPU,iv.DATA_VAT,A.DATA_WYSTAWIENIA," + id + ",iv.id_dok_magazynowego"},
           {0, 0, false, "A.NUMER DESC", "A.NUMER DESC," + id + ",iv.DATA_VAT,iv.id_dok_magazynowego"},
           {0, 0, false, "", "iv.DATA_VAT," + id + ",iv.id_dok_magazynowego"},
           {0, 0, true, "A.NUMER DESC", "iv.DATA_VAT," + id + ",iv.id_dok_magazynowego"},
       }) {
    OpcjeRejestru par;
    par.SORTOWANIE = p.sortowanie;
    par.GRUPOWANIEPOTYPIE = p.poTypie;
    EXPECT_EQ(PorzadekSprzedazy(par, p.zRejestru, p.lista), p.porzadek) << int(p.sortowanie) << " " << p.lista;
  }
}

TEST(RejestrVAT, MainQueryInBothFormsOfTheCompatibilityLevel) {
  WarunkiRejestru w{" a.x=1", "", "", "", " and a.id_firmy=1", "", "iv.DATA_VAT"};
  OpcjeRejestru par;
  const std::string nowa = ZapytanieRejestruSprzedazy(w, par, 100);
  EXPECT_NE(nowa.find("outer apply dbo.VN_Func_PodajWartoscZakupuDokMag_T(iv.ID_DOK_MAGAZYNOWEGO,"), std::string::npos);
  EXPECT_NE(nowa.find("outer apply dbo.VN_Func_PodajWartoscZakupuDokMagZal_T(a.ID_FZAL_ORG,"), std::string::npos);
  EXPECT_NE(nowa.find(" a.id_platnika,"), std::string::npos);
  EXPECT_NE(nowa.find("ON (a.ID_PLATNIKA = kon.ID_KONTRAHENTA)"), std::string::npos);
  EXPECT_NE(nowa.find(" where   a.x=1 and a.id_firmy=1 order by iv.DATA_VAT"), std::string::npos);
  par.PLATNIKKONTRAHENT = 1;
  const std::string stara = ZapytanieRejestruSprzedazy(w, par, 80);
  EXPECT_EQ(stara.find("outer apply"), std::string::npos);
  EXPECT_NE(stara.find("dbo.VN_Func_PodajWartoscZakupuDokMag_T(iv.ID_DOK_MAGAZYNOWEGO,case when a.marzowy=1 then "
                       "'Brutto' else 'Netto' end,case when a.ID_DOKUMENTU_HANDLOWEGO=a.ID_FZAL_OST then a.ID_FZAL_ORG "
                       "else 0 end) WARTOSC_ZAKUPU_NB"),
            std::string::npos);
  EXPECT_NE(stara.find(" a.id_kontrahenta,"), std::string::npos);
  EXPECT_NE(stara.find("ON (a.ID_KONTRAHENTA = kon.ID_KONTRAHENTA)"), std::string::npos);
}

TEST(RejestrVAT, RateListFromTheTypedCodes) {
  EXPECT_EQ(ListaStawek::KodyZTekstu("23, 8,5"), (std::vector<std::string>{"23", "8", "5"}));
  bool pominiete = true;
  EXPECT_EQ(ListaStawek::KodyZTekstu("23, 8,5", &pominiete), (std::vector<std::string>{"23", "8", "5"}));
  EXPECT_FALSE(pominiete);
  // An empty piece is dropped, and told about.
  EXPECT_EQ(ListaStawek::KodyZTekstu("23,,5 ", &pominiete), (std::vector<std::string>{"23", "5"}));
  EXPECT_TRUE(pominiete);
  EXPECT_EQ(ListaStawek::KodyZTekstu(",23,", &pominiete), (std::vector<std::string>{"23"}));
  EXPECT_TRUE(pominiete);
  EXPECT_TRUE(ListaStawek::KodyZTekstu("  ").empty());

  ListaStawek l;
  for (int i = 1; i <= 20; ++i) EXPECT_TRUE(l.Dodaj(std::to_string(i)));
  EXPECT_FALSE(l.Niepelna());
  EXPECT_FALSE(l.Dodaj("21"));
  EXPECT_TRUE(l.Niepelna());  // the 21st code is left out: the rate warning
  EXPECT_EQ(l.Liczba(), 20);
  EXPECT_EQ(l.Kolumna("11"), 10);  // every code has its column, the eleventh too
  EXPECT_EQ(l.Kolumna("20 "), 19);
  EXPECT_EQ(l.Kolumna("99"), -1);

  ListaStawek k;
  k.Dodaj("zwolniona");
  k.Dodaj("a'b");
  EXPECT_EQ(k.Kod(0), "zwol");
  EXPECT_TRUE(k.Niepelna());  // cut to 4 characters: the rate warning
  EXPECT_EQ(k.Kolumna("ZWOL"), 0);
  EXPECT_EQ(k.Cytowane(), "'zwol','a''b'");
}

// A column is as wide as its summed net as text, 10 at least; its cells take a position more and
// the blanks between thousands, so the column's sum fits.
TEST(RejestrVAT, RateColumnWidthsAndPictures) {
  ListaStawek l;
  l.Dodaj("23");
  l.UstawSzerokosc(0, "10");  // 9999999.99
  EXPECT_EQ(l.Szerokosc(0), 10);
  l.UstawSzerokosc(0, "4");
  EXPECT_EQ(l.Szerokosc(0), 10);
  l.UstawSzerokosc(0, "11");  // 10000000.00
  EXPECT_EQ(l.Szerokosc(0), 11);
  EXPECT_EQ(ObrazekKolumny(10), "@n-13_`2");
  EXPECT_EQ(ObrazekKolumny(11), "@n-14_`2");
  EXPECT_EQ(ObrazekKwoty(13, D("1234.56")), "@n-13_`2");
  EXPECT_EQ(ObrazekKwoty(13, D("-123456789012.00")), "@n-19_`2");
}

TEST(RejestrVAT, NameAndAddressSplitIntoLinesOf43) {
  struct Przypadek {
    std::string nazwa, adres;
    std::vector<std::string> linie;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"ELTECH Sp. z o.o.", "61-896 Poznań", {"ELTECH Sp. z o.o. 61-896 Poznań"}},
           // 44 characters, the 44th ends a word: cut back at the last blank.
           {"Zakład Ślusarski Jana Nowaka", "62-300 Września", {"Zakład Ślusarski Jana Nowaka 62-300", "Września"}},
           // A hyphen after a letter as the 43rd character: the line ends after it.
           {"7792233445 Pracownia Projektowa Wiśniewska-Nowakowska",
            "os. Bolesława Chrobrego 7, 60-687 Poznań",
            {"7792233445 Pracownia Projektowa Wiśniewska-", "Nowakowska os. Bolesława Chrobrego 7,", "60-687 Poznań"}},
           // A hyphen after a digit as the 43rd character never ends a line: back to the blank.
           {"Spółdzielnia Rolnicza Handlowa nr 12345678-90", "Września",
            {"Spółdzielnia Rolnicza Handlowa nr", "12345678-90 Września"}},
           {"Spółdzielnia Rolnicza Handlowa nr ABCDEFGH-IJ", "Września",
            {"Spółdzielnia Rolnicza Handlowa nr ABCDEFGH-", "IJ Września"}},
           // A blank right after the 43rd character: no cut back.
           {"Hurtownia Elektryczna Wolt-Pol Sp. z o.o.", "Września",
            {"Hurtownia Elektryczna Wolt-Pol Sp. z o.o.", "Września"}},
           // No break point: all 43 characters.
           {std::string(50, 'X'), "Września", {std::string(43, 'X'), "XXXXXXX Września"}},
       })
    EXPECT_EQ(PodzielNazweIAdres(p.nazwa, p.adres), p.linie) << p.nazwa;
}

TEST(RejestrVAT, PaymentFormsInTheOrderTheyFirstAppear) {
  KolejkaFormPlatnosci q;
  LiniaRejestru a;
  a.FORMA_PLATNOSCI = "przelew 30 dni";
  a.WARTOSCNETTO = D("100.00");
  a.WARTOSCVAT = D("23.00");
  a.WARTOSCBRUTTO = D("123.00");
  a.NETTOA[0] = D("100.00");
  a.VATA[0] = D("23.00");
  a.KOSZTNETTO = D("60.00");
  LiniaRejestru b = a;
  b.FORMA_PLATNOSCI = "gotówka";
  q.Sumuj(a, D("100.00"), D("123.00"), false);
  q.Sumuj(b, D("100.00"), D("123.00"), false);
  q.Sumuj(a, D("100.00"), D("123.00"), false);
  ASSERT_EQ(q.Wpisy().size(), 2u);
  const auto& f = q.Wpisy()[0];
  EXPECT_EQ(f.QS_FORMA.str(), "przelew 30 dni");
  EXPECT_EQ(f.QS_NETTO.value(), D("200.00"));
  EXPECT_EQ(f.QS_NA[0].value(), D("200.00"));
  EXPECT_EQ(f.QS_K.value(), D("120.00"));
  EXPECT_EQ(f.QS_M.value(), D("40.00"));  // (200 - 120) / 200
  EXPECT_EQ(q.Wpisy()[1].QS_FORMA.str(), "gotówka");
  KolejkaFormPlatnosci m;
  m.Sumuj(a, D("100.00"), D("123.00"), true);  // the cost cell holds the margin amount
  EXPECT_EQ(m.Wpisy()[0].QS_M.value(), D("60.00"));
  KolejkaFormPlatnosci z;
  z.Sumuj(a, Decimal(), Decimal(), false);  // no sales base: no margin
  EXPECT_TRUE(z.Wpisy()[0].QS_M.value().isZero());
}

TEST(RejestrVAT, HeaderTextsAndTheFooter) {
  std::string opis;
  DopiszOpisPrompt(opis, "Firma:");
  DopiszOpisPrompt(opis, "Magazyn:");
  EXPECT_EQ(opis, "Firma:\r\nMagazyn:");

  const auto z = ZakresDatVatZFiltra(
      " and a.ID in (select ID_DOKUMENTU_HANDLOWEGO from INTER_DOK_VAT_V with (nolock) where DATA_VAT between 81450 and 81480)");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->od, 81450);
  EXPECT_EQ(z->do_, 81480);
  const auto spacje =
      ZakresDatVatZFiltra("IN ( SELECT id_dokumentu_handlowego FROM inter_dok_vat_v  WHERE data_vat BETWEEN  7  AND 81480)");
  ASSERT_TRUE(spacje);
  EXPECT_EQ(spacje->od, 7);
  EXPECT_FALSE(ZakresDatVatZFiltra(" and a.DATA_WYSTAWIENIA between 81450 and 81480"));
  EXPECT_FALSE(ZakresDatVatZFiltra("in (select ID_DOKUMENTU_HANDLOWEGO from INTER_DOK_VAT_V where DATA_VAT between x"));

  EXPECT_EQ(TekstStopkiRejestru("Wydrukowano z programu Orvane ", "5038447392"),
            "Wydrukowano z programu Orvane NIP firmy 5038447392");
  EXPECT_EQ(TekstStopkiRejestru("Orvane NIP firmy 5038447392", "5038447392"), "Orvane NIP firmy 5038447392");
  EXPECT_EQ(DataKrotka(DateToDay(2024, 1, 15)), "15.01.24");
}

// The choice by the session's period and the cash method, as a table of the days.
TEST(WyborRejestru, TheRegisterOfEachPeriod) {
  const std::int32_t d2013_12_01 = DateToDay(2013, 12, 1), d2014_01_31 = DateToDay(2014, 1, 31),
                     d2014_03_01 = DateToDay(2014, 3, 1), d2013_02_01 = DateToDay(2013, 2, 1);
  ASSERT_EQ(DateToDay(2014, 1, 1), kPoczatek2014);
  struct Przypadek {
    std::int32_t od, do_;
    std::uint8_t mp;
    std::string sprzedaz, zakup, ostrzezenie;
  };
  const std::string przelom = "nie można drukować w okresie na przełomie roku 2013 i 2014.";
  for (const auto& p : std::vector<Przypadek>{
           {0, 0, 0, "", "", "proszę wybrać zakres dat."},
           {d2013_12_01, d2014_01_31, 0, "", "", przelom},
           {0, d2014_01_31, 0, "", "", przelom},
           {0, 77800, 0, "RejestrSprzedazyNONMP2013_Rap", "RejestrZakupuNONMP2013_Rap", ""},
           {d2013_12_01, 0, 0, "RejestrSprzedazyNONMP_Rap", "RejestrZakupuNONMP_Rap", ""},
           {77801, d2014_01_31, 0, "RejestrSprzedazyNONMP_Rap", "RejestrZakupuNONMP_Rap", ""},
           {d2013_12_01, 77800, 1, "RejestrSprzedazyMP_Rap", "RejestrZakupuMP_Rap", ""},
           {77801, 0, 1, "RejestrSprzedazyMP_Rap", "RejestrZakupuMP_Rap", ""},
           {d2013_12_01, d2014_01_31, 1, "", "", przelom},
           {d2014_03_01, d2013_02_01, 0, "", "", "Początek okresu jest późniejszy niż jego koniec."},
       }) {
    std::string_view ostrzezenie;
    EXPECT_EQ(RejestrOkresu(StronaRejestru::Sprzedaz, p.od, p.do_, p.mp, ostrzezenie), p.sprzedaz) << p.od << "-" << p.do_;
    EXPECT_EQ(ostrzezenie.empty(), p.ostrzezenie.empty()) << ostrzezenie;
    EXPECT_NE(std::string(ostrzezenie).find(p.ostrzezenie), std::string::npos) << ostrzezenie;
    const bool okresOdwrotny = p.ostrzezenie.starts_with("Początek");
    if (!p.ostrzezenie.empty() && !okresOdwrotny) {
      EXPECT_NE(std::string(ostrzezenie).find("Rejestru sprzedaży"), std::string::npos) << ostrzezenie;
    }
    EXPECT_EQ(RejestrOkresu(StronaRejestru::Zakup, p.od, p.do_, p.mp, ostrzezenie), p.zakup);
    if (!p.ostrzezenie.empty() && !okresOdwrotny) {
      EXPECT_NE(std::string(ostrzezenie).find("Rejestru zakupu"), std::string::npos) << ostrzezenie;
    }
  }
}

// `kolvantera run --from/--to` describe the period as the host's period window does, for the
// registers' header; a --set of the description after them wins.
TEST(WyborRejestru, TheSessionsPeriodIsDescribed) {
  struct Przypadek {
    std::string od, do_, ustaw, opis;
  };
  for (const auto& p : std::vector<Przypadek>{{"2024-01-01", "2024-03-31", "", "01.01.2024 - 31.03.2024"},
                                               {"2024-01-01", "", "", "od 01.01.2024"},
                                               {"", "2024-03-31", "", "do 31.03.2024"},
                                               {"2024-01-01", "2024-03-31", "I kwartał 2024", "I kwartał 2024"}}) {
    SesjaHosta s;
    s.from = p.od;
    s.to = p.do_;
    if (!p.ustaw.empty()) s.sets.push_back("GLO:ZAKRESOPIS=" + p.ustaw);
    ASSERT_EQ(UstawSesjeHosta(s), "");
    EXPECT_EQ(kelda::GLO.ZAKRESOPIS.clip(), p.opis);
  }
}

}  // namespace
}  // namespace kv::rejestry
