// The stock level variant editor as the host program opens it: `kolvantera window StanMagazynu_War
// 21 --variant V` saves the demo's stock variant with prices, purchase values and deliveries as an
// offer, which then prints as "Oferta handlowa" with no stock or purchase column and with the
// services; contractor prices without a contractor are refused and change nothing; "Anuluj" keeps
// the variant as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/stock_demo.h"
#include "stock/host_stock.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

class HostStanWar : public kvtest::HostRaportuMagazynowego {
 protected:
  static kvtest::ProgramResult Okno(std::vector<std::string> kroki) {
    std::vector<std::string> args = {"window", "StanMagazynu_War", "21", "--variant", Wariant(), "--db", db_,
                                     "--today", "2024-06-30"};
    args.insert(args.end(), kroki.begin(), kroki.end());
    return RunProgram(HostProgram(), args);
  }
  static std::string Wariant() {
    return std::to_string(static_cast<long long>(kv::productdb::kWariantCenyIDostawy));
  }
  static std::string Klucze() {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db_,
                                              "select KLUCZ + '=' + WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " +
                                                  Wariant() + " order by KLUCZ"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
};

TEST_F(HostStanWar, TheStockVariantSavedAsAnOfferPrintsAsAnOffer) {
  const std::string przed = Klucze();
  // Refused: contractor prices without a contractor or its question.
  auto r = Okno({"--press", "2) Ceny", "--press", "?PAR:DRUJUJ_CENY_KONTRAHENTA", "--press", "?BUTTON2"});
  EXPECT_NE(r.out.find("Proszę wybrać kontrahenta."), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.out.find("GLOBALRESPONSE=2"), std::string::npos);
  EXPECT_EQ(Klucze(), przed);
  // Cancelled: nothing changes.
  r = Okno({"--type", "?PAR:CO_DRUKOWAC=Oferta handlowa", "--press", "?CANCEL"});
  EXPECT_NE(r.out.find("GLOBALRESPONSE=2"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(Klucze(), przed);

  r = Okno({"--type", "?PAR:CO_DRUKOWAC=Oferta handlowa", "--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("GLOBALRESPONSE=1"), std::string::npos) << r.out;
  const std::string po = Klucze();
  for (const char* k : {"Co_drukowac=Oferta handlowa", "Stan_na_dzien=Aktualny", "Drukuj_stan_magazynu=0",
                        "Pomijaj_stany_zerowe=0", "Drukuj_ceny_zakupu=0", "Drukuj_marze=0", "Drukuj_wartosc_zakupu_R=0",
                        "Drukuj_wartosc_zakupu_E=0", "Drukuj_wartosc_sprzedazy=0", "Rozbijaj_na_dostawy=0", "Id_ceny=2",
                        "Drukuj_cene_sprzedazy=1"})
    EXPECT_NE(po.find(std::string(k) + "\n"), std::string::npos) << k << "\n" << po;
  EXPECT_EQ(std::count(po.begin(), po.end(), '\n'), 33);

  std::string bledy;
  const std::string slad = Uruchom({"21", "--variant", Wariant()}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Teksty(slad, "STRING5"), std::vector<std::string>{"Oferta handlowa"});
  for (const char* kolumna : {"\"Stan\"", "\"Kart.c.zak.\"", "\"Rzecz.c.zak.\"", "\"Rzecz.war.zak.\"",
                              "\"Kart.wart.zak.\"", "\"Marża\""})
    EXPECT_EQ(slad.find(kolumna), std::string::npos) << kolumna;
  EXPECT_NE(slad.find("\"Cena sprzed.\""), std::string::npos);
  EXPECT_EQ(Pasma(slad, "POZYCJAD"), 0) << "no deliveries in an offer";
  // The services are in: every article of warehouse 1 with the wholesale price.
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
            Sql("select count(*) from artykul a where a.id_magazynu=1 and exists (select 1 from cena_artykulu c "
                "where c.id_artykulu=a.id_artykulu and c.id_ceny=2)"));
  EXPECT_NE(Sql("select count(*) from artykul where id_magazynu=1 and rodzaj='Usługa'"), "0");
}

}  // namespace
