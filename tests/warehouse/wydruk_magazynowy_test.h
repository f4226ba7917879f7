#pragma once
// What the tests of the warehouse document printouts share: a run through the KT dispatcher from a
// clean session (graphic mode, one copy, no context, no file run), the variant of the next run (the
// printout's usual keys with the test's over them), the documents' numbers and locks, the printed
// items of a control row by row, the rows of a statement, and the host's command of a demo document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "db/demo/warehouse_demo.h"
#include "frame/dispatchers.h"
#include "frame/output_step.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/automation.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "support/printout_test.h"
#include "support/temp_dir.h"

namespace kvtest {

using Klucze = std::vector<std::pair<std::string, std::string>>;

// The rows a statement gives in VAX2; -1 (and a failure) when the database refuses it.
inline int WierszeZapytania(const std::string& sql) {
  kv::sulrun::ESQL2(sql);
  if (kv::ERRORCODE() != 0) {
    ADD_FAILURE() << sql << "\n" << kv::ERROR();
    return -1;
  }
  auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
  int wierszy = 0;
  while (vax2.Next() == 0) ++wierszy;
  kv::sulrun::CLOSESQL2();
  return wierszy;
}

// The host program's command of a demo warehouse document of report `raport`: its arguments (the
// answer to the printout's question included) and the command as `kolvantera demo` lists it (up to
// the answer).
struct PolecenieDemo {
  std::vector<std::string> args;
  std::string polecenie;
};
inline PolecenieDemo Polecenie(int raport, const kv::productdb::DemoWarehouseDocument& d) {
  const std::string id = std::to_string(static_cast<long long>(d.id));
  PolecenieDemo p{{"run", std::to_string(raport), "--document", id},
                  "kolvantera run " + std::to_string(raport) + " --document " + id};
  if (!d.context.empty()) {
    p.args.insert(p.args.end(), {"--set", "PRL:KONTEKST=" + std::string(d.context)});
    p.polecenie += " --set PRL:KONTEKST=" + std::string(d.context);
  }
  if (d.variant > 0) {
    const std::string wariant = std::to_string(static_cast<long long>(d.variant));
    p.args.insert(p.args.end(), {"--variant", wariant});
    p.polecenie += " --variant " + wariant;
  }
  if (!d.answer.empty()) p.args.insert(p.args.end(), {"--answer", std::string(d.answer)});
  return p;
}

class WydrukMagazynowyTest : public PrintoutTest {
 protected:
  using Klucze = ::kvtest::Klucze;

  WydrukMagazynowyTest() = default;
  // `domyslne`: the keys every run of the test starts from (Wariant).
  explicit WydrukMagazynowyTest(Klucze domyslne) : domyslne_(std::move(domyslne)) {}

  void SetUp() override {
    PrintoutTest::SetUp();
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    kv::kelda::GLO.ILOSCKOPII = 1;
    kv::kelda::GLO.EMAILRAPORT = 0;
    kv::SZYBKIZGRAFIKA = 0;
    kv::kelda::PRL.KONTEKST = "";
    kv::PDFG.Wyczysc();
    Wariant({});
  }
  void TearDown() override {
    kv::sulrun::ForgetVariant();
    kv::kelda::PRL.KONTEKST = "";
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    PrintoutTest::TearDown();
  }
  // The variant of the next run: `zwykle`, and `klucze` over them.
  static void UstawWariant(const Klucze& zwykle, const Klucze& klucze) {
    kv::sulrun::ForgetVariant();
    for (const auto& [k, v] : zwykle) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // The variant's keys for the next run: the test's defaults, and `klucze` over them.
  void Wariant(const Klucze& klucze) { UstawWariant(domyslne_, klucze); }
  // Report `numer` of the KT dispatcher for `id`; its GLOBALRESPONSE.
  int Uruchom(double numer, double id, std::uint8_t podglad = 0) {
    Wyczysc();
    kv::EXECKTRAP(numer, id, podglad);
    return kv::kelda::GLOBALRESPONSE;
  }
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  // The marks of `uzycie` of the user `uzytkownik` (the collective printouts' documents): exactly `ids`.
  static void Zaznacz(int uzycie, const std::vector<double>& ids, double uzytkownik = 1) {
    Db().execute("delete from ZAZNACZONE where UZYCIE = " + Id(uzycie) + " and ID_SESJI = " + Id(uzytkownik));
    for (double id : ids)
      Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (" + Id(id) + ", " + Id(uzycie) + ", " +
                   Id(uzytkownik) + ")");
  }
  static std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + Id(id));
  }
  static std::string NumerHandlowego(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + Id(id));
  }
  static std::string Zablokowany(double id) {
    return Value("select DOK_ZABLOKOWANY from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + Id(id));
  }
  // The warehouse documents of ids above `od` unlocked.
  static void Odblokuj(double od) {
    Db().execute("update DOKUMENT_MAGAZYNOWY set DOK_ZABLOKOWANY = 0 where ID_DOK_MAGAZYNOWEGO > " + Id(od));
  }
  // `drukuj` in plain-text mode, to the line printer: the collected text (empty when nothing reached
  // the printer or the run did not complete).
  static std::string TekstDrukarkiWierszowej(const std::function<int()>& drukuj) {
    std::string wydruk;
    kv::tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
      wydruk = bytes;
      return true;
    });
    kv::kelda::GLO.DRUKUJTEKSTOWO = 2;
    kv::automation::Script script;
    const int wynik = drukuj();
    kv::kelda::GLO.DRUKUJTEKSTOWO = 0;
    kv::tarvix::SetRawPrinter(nullptr);
    EXPECT_TRUE(script.Failures().empty());
    if (wynik != 1 || wydruk.empty()) return {};
    return kv::tarvix::CollectedPlainText();
  }
  // The item of `etykieta` on each row of the table (LP), in the rows' order; an empty text where a
  // row has none (an empty text prints no item).
  std::vector<Element> WWierszach(const std::string& etykieta) const {
    const auto elementy = Elementy(etykieta);
    std::vector<Element> out;
    for (const auto& wiersz : Elementy("LP")) {
      Element e{.strona = wiersz.strona, .y = wiersz.y};
      for (const auto& x : elementy)
        if (x.strona == wiersz.strona && x.y >= wiersz.y && x.y <= wiersz.y + 30) {
          e = x;
          break;
        }
      out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> Wiersze(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& e : WWierszach(etykieta)) out.push_back(Przytnij(e.tekst));
    return out;
  }
  // The text of the last run's pages written as a PDF and read back.
  std::string TekstPdf() const {
    TempDir dir;
    const auto plik = dir.file("wydruk.pdf");
    if (kv::ZapiszStronyDoPdf(strony, plik.string()) != 1) {
      ADD_FAILURE() << "the pages were not written as a PDF";
      return {};
    }
    const auto tekst = RunProgram("pdftotext", {"-layout", plik.string(), "-"});
    EXPECT_EQ(tekst.exitCode, 0) << tekst.err;
    return tekst.out;
  }
  // A file run of `drukuj` (the PDF saved in the user's PDF folder without a question): completed,
  // and its file named after `tytul`, "/" and blanks as "_".
  void PlikNazwanyTytulem(const std::function<int()>& drukuj, const std::string& tytul) {
    TempDir dir;
    kv::sulrun::USTAWPARAMKONF("u", "PdfKatalog", dir.path().string());
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfplik", "0");
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfprzegl", "0");
    kv::PDFG.REPORT_PDF = 1;
    kv::PDFG.GENERATE = 1;
    kv::PDFG.SAVEAS = 1;
    kv::automation::Script script;
    const int wynik = drukuj();
    kv::PDFG.Wyczysc();
    EXPECT_EQ(wynik, 1);
    std::string nazwa = tytul + ".pdf";
    std::replace(nazwa.begin(), nazwa.end(), '/', '_');
    std::replace(nazwa.begin(), nazwa.end(), ' ', '_');
    EXPECT_TRUE(std::filesystem::exists(dir.file(nazwa))) << nazwa;
  }
  // A run of `drukuj` refused: not completed, nothing printed, the one warning `komunikat`.
  void Odmowa(const std::function<int()>& drukuj, const std::string& komunikat) {
    kv::automation::Script script;
    EXPECT_EQ(drukuj(), 2);
    EXPECT_TRUE(wydruki.empty());
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], komunikat);
  }
  // The row numbers of the last run: from the thousandth on in size 6, before it in 8.
  void MniejszeNumeryOdTysiecznego() const {
    const auto lp = Elementy("LP");
    ASSERT_GT(lp.size(), 1000u);
    EXPECT_EQ(Przytnij(lp[998].tekst), "999");
    EXPECT_EQ(lp[998].rozmiar, 8);
    EXPECT_EQ(Przytnij(lp[999].tekst), "1000");
    EXPECT_EQ(lp[999].rozmiar, 6);
  }
  // The statements a printout needs fail, one at a time (the positions' articles are gone; the VAT
  // rates are gone while the variant `wariant` sets asks for the VAT summary): each run of
  // `drukuj`, printing the document `dokument` with the lock after a print on, ends with the
  // database's error shown, nothing printed or locked; the next run is as before.
  void PrzerwaneBledemZapytania(const std::function<void(const Klucze&)>& wariant, const std::function<int()>& drukuj,
                                double dokument) {
    kv::sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Tak");
    Db().execute("update DOKUMENT_MAGAZYNOWY set DOK_ZABLOKOWANY = 0 where ID_DOK_MAGAZYNOWEGO = " + Id(dokument));
    for (const auto& [tabela, klucze] : std::vector<std::pair<std::string, Klucze>>{
             {"ARTYKUL", {}}, {"STAWKA_VAT", {{"DrukujVat", "1"}}}}) {
      SCOPED_TRACE(tabela);
      wariant(klucze);
      Db().executeNative("alter table " + tabela + " rename to " + tabela + "_ODLOZONA");
      kv::automation::Script script;
      const int wynik = drukuj();
      Db().executeNative("alter table " + tabela + "_ODLOZONA rename to " + tabela);
      EXPECT_EQ(wynik, 2);
      EXPECT_TRUE(wydruki.empty());
      const auto k = Komunikaty(script);
      ASSERT_FALSE(k.empty());
      EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
      EXPECT_EQ(Zablokowany(dokument), "0");
    }
    kv::sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
    wariant({});
    kv::automation::Script script;
    EXPECT_EQ(drukuj(), 1);
  }

 private:
  Klucze domyslne_;
};

}  // namespace kvtest
