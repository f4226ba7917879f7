#pragma once
// What the tests of the warehouse printouts share: a printout run through the KT dispatcher on the
// demo database with the variant's keys of the test, and the printed items of a control read back
// from the pages (their texts, pages, places and fonts), amounts read as decimals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "db/demo/warehouse_demo.h"
#include "frame/dispatchers.h"
#include "frame/output_step.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/decimal.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/printout_test.h"
#include "support/temp_dir.h"

namespace kvtest {

using Klucze = std::vector<std::pair<std::string, std::string>>;

// An amount as printed ("1 365,91", "-3") as a decimal; 0 for an empty text, -999999 for a text
// that is no amount.
inline kv::Decimal Kwota(const std::string& tekst) {
  std::string t = Przytnij(tekst);
  if (t.empty()) return kv::Decimal();
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  std::replace(t.begin(), t.end(), ',', '.');
  return kv::Decimal::Parse(t).value_or(kv::Decimal(-999999));
}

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

// One control's place and font on a page.
struct Element {
  std::string tekst;
  int strona = 0, x = 0, y = 0, w = 0;
  double rozmiar = 0;
};

class WydrukMagazynowyTest : public PrintoutTest {
 protected:
  // `domyslne`: the keys every run of the test starts from.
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
  // The variant's keys for the next run: the test's defaults, and `klucze` over them.
  void Wariant(const Klucze& klucze) {
    kv::sulrun::ForgetVariant();
    for (const auto& [k, v] : domyslne_) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Report `numer` for `id` through the dispatcher; its GLOBALRESPONSE.
  int Uruchom(double numer, double id, std::uint8_t podglad = 0) {
    Wyczysc();
    kv::EXECKTRAP(numer, id, podglad);
    return kv::kelda::GLOBALRESPONSE;
  }
  static std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                 std::to_string(static_cast<long long>(id)));
  }
  static std::string NumerHandlowego(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                 std::to_string(static_cast<long long>(id)));
  }
  // The printed items of one control, in order, with their pages, places and fonts.
  std::vector<Element> Elementy(const std::string& etykieta) const {
    std::vector<Element> out;
    for (std::size_t s = 0; s < strony.size(); ++s) {
      const auto& strona = strony.page(s);
      for (const auto& it : strona.items) {
        if (it.label == 0 || strony.label(it.label) != etykieta) continue;
        Element e;
        e.tekst = std::string(strona.textOf(it));
        e.strona = static_cast<int>(s) + 1;
        e.x = it.x;
        e.y = it.y;
        e.w = it.w;
        if (it.kind == kv::report::ItemKind::Text) e.rozmiar = strony.font(it.font).size;
        out.push_back(e);
      }
    }
    return out;
  }
  std::vector<std::string> Teksty(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& e : Elementy(etykieta)) out.push_back(Przytnij(e.tekst));
    return out;
  }
  std::string Jeden(const std::string& etykieta) const {
    const auto t = Teksty(etykieta);
    return t.size() == 1 ? t[0] : "(" + std::to_string(t.size()) + " razy)";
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
  // The text of the last run's pages written as a PDF and read back by pdftotext.
  std::string TekstPdf() const {
    TempDir dir;
    const auto plik = dir.file("wydruk.pdf");
    EXPECT_EQ(kv::ZapiszStronyDoPdf(strony, plik.string()), 1);
    const auto tekst = RunProgram("pdftotext", {"-layout", plik.string(), "-"});
    EXPECT_EQ(tekst.exitCode, 0) << tekst.err;
    return tekst.out;
  }
  static kv::Decimal Suma(const std::vector<std::string>& kwoty) {
    kv::Decimal s;
    for (const auto& k : kwoty) s += Kwota(k);
    return s;
  }

 private:
  Klucze domyslne_;
};

}  // namespace kvtest
