// REJESTRDOWIMERA (report 25) in the library: the conditions of the variant's options as sent to
// the database, the documents the file then holds (against an independent query), every cancel
// writing nothing and saying nothing, and the period window's answers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/date_range.h"
#include "platform/sulrun/variants.h"
#include "registers/exports/eksportdowimera.h"
#include "registers/exports/plik_wymiany.h"
#include "registers/exports/rejestrdowimera.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace {

using kv::OpcjeRejestruDoWimera;
namespace automation = kv::automation;

// Calls the condition builder directly and compares whole strings, so the order of the conditions
// and their spaces count as well.
TEST(RejestrDoWimera, ConditionsOfTheOptions) {
  struct Przypadek {
    OpcjeRejestruDoWimera o;
    std::string warunki;
  };
  // Arguments follow the order of the assignments below. For example o(2, 0, 7, 2, 4, 1, 1) means
  // classification 7, warehouse 4, corrections left out and document types 'z' and 'kz'.
  auto o = [](std::uint8_t dostawca, double kontrahent, double grupa, std::uint8_t magazyny, double magazyn,
              std::uint8_t korekty, std::uint8_t rodzaj) {
    OpcjeRejestruDoWimera x;
    x.DOSTAWCA = dostawca;
    x.IDKONTRAHENTA = kontrahent;
    x.IDGRUPY = grupa;
    x.MAGAZYNY = magazyny;
    x.IDMAGAZYNU = magazyn;
    x.KOREKTY = korekty;
    x.RODZAJDOKUMENTU = rodzaj;
    return x;
  };
  // MAGAZYNY 0 takes the warehouse from the last argument of the call (3), 1 sets no warehouse
  // condition, and 2 uses IDMAGAZYNU. DOSTAWCA 1, 2 and 3 select by contractor, classification and
  // group. RODZAJDOKUMENTU 0 still adds a neutral "1=1".
  for (const Przypadek& p : std::vector<Przypadek>{
           {o(0, 0, 0, 0, 0, 0, 0), " and a.ID_MAGAZYNU=3 and 1=1 and a.id_firmy=1"},
           {o(1, 2500001, 0, 1, 0, 0, 2), " and a.ID_KONTRAHENTA=2500001 and a.TYP_DOKUMENTU in ('s','ks') and a.id_firmy=1"},
           {o(2, 0, 7, 2, 4, 1, 1),
            " and kon.ID_KLASYFIKACJI=7 and a.ID_MAGAZYNU=4 and a.TYP_DOKUMENTU in ('z','kz') and "
            "isnull(a.DOK_KOREKTY,0)=0 and a.id_firmy=1"},
           {o(3, 0, 12, 1, 0, 1, 0), " and kon.ID_GRUPY=12 and 1=1 and isnull(a.DOK_KOREKTY,0)=0 and a.id_firmy=1"},
       })
    EXPECT_EQ(kv::WarunkiRejestruDoWimera(p.o, 1, 3), p.warunki);
  // An end date of 0 means an open period and becomes 99999 in the query. Searching for a fragment
  // leaves the column list free to change, while the conditions and the sort order stay fixed.
  const std::string q = kv::ZapytanieRejestruDoWimera(o(0, 0, 0, 1, 0, 0, 0), 45292, 0, 1, 1);
  EXPECT_NE(q.find("a.DATA_WYSTAWIENIA between 45292 and 99999 and   a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0 and 1=1 "
                   "and a.id_firmy=1 order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO"),
            std::string::npos)
      << q;
}

class RejestrDoWimeraRun : public kvtest::DemoDatabase {
 protected:
  // The two dates are what the period window proposes, so pressing ?OK alone accepts the first
  // quarter of 2024. Parameters start from variant 0, and each test stages just the keys it needs.
  void SetUp() override {
    DemoDatabase::SetUp();
    kv::kelda::GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
    kv::kelda::GLO.DATA_DO = kv::DateToDay(2024, 3, 31);
    kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
    kv::sulrun::INICJUJWARIANT(25, 0);
  }
  std::string plik() const { return dir_.file("r.wpm").string(); }
  // The numbers of the documents in the file, from its lines.
  std::set<std::string> Numery() const {
    // Reads the file by fixed positions, so a change of the line layout must be followed here.
    const std::string b = kvtest::ReadFile(plik());
    std::set<std::string> n;
    // Lines start at offset 2 and repeat every 519 bytes, with the number in 20 characters from
    // position 33. The first number thus takes bytes 35 to 54 and the second 554 to 573.
    for (std::size_t p = 2; p + 517 <= b.size() - 1; p += 519) {
      std::string numer = b.substr(p + 33, 20);
      // Cuts the padding. For a field of spaces alone the search gives npos, npos + 1 wraps to 0,
      // and the whole string is erased.
      numer.erase(numer.find_last_not_of(' ') + 1);
      // A document that takes several lines is counted once.
      n.insert(numer);
    }
    return n;
  }
  // Collects the first column as text into a set, so that it compares with Numery() whatever the
  // order of rows.
  std::set<std::string> Zapytanie(const std::string& sql) const {
    std::set<std::string> n;
    for (auto rs = Db().query(sql); rs->next();) n.insert(rs->text(0));
    return n;
  }
  // A new directory for each test, as gtest builds a new fixture object every time; no file is
  // left from another test.
  kvtest::TempDir dir_;
};

// The options of a variant, as sent, pick exactly the documents an independent query finds.
TEST_F(RejestrDoWimeraRun, OptionsAsSentPickTheirDocuments) {
  // Each pair should surface as a condition in the query checked below: contractor 2500001,
  // warehouse 1, no corrections, and types 's' and 'ks'.
  for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
           {"Dostawca", "1"}, {"IdKontrahenta", "2500001"}, {"Magazyny", "2"}, {"IdMagazynu", "1"}, {"KOREKTY", "1"},
           {"RodzajDokumentu", "2"}})
    kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  automation::Script script;
  script.AnswerSaveDialog(plik());
  script.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
  script.AnswerMessage("Zakończono generację", "OK");
  kv::REJESTRDOWIMERA(0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  const auto sent = Sent("select a.ID_DOKUMENTU_HANDLOWEGO");
  // Stops the test here if the count differs, because sent[0] is read next.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(" and a.ID_KONTRAHENTA=2500001 and a.ID_MAGAZYNU=1 and a.TYP_DOKUMENTU in ('s','ks') and "
                         "isnull(a.DOK_KOREKTY,0)=0 and a.id_firmy=1"),
            std::string::npos)
      << sent[0];
  // Written separately from the export's own SQL, so an error there is not repeated here. The
  // `exists` part leaves out documents without VAT rows, and both ends of the period are included.
  const auto oczekiwane = Zapytanie(
      "select distinct d.NUMER from DOKUMENT_HANDLOWY d where d.ID_KONTRAHENTA = 2500001 and d.ID_MAGAZYNU = 1 and "
      "d.TYP_DOKUMENTU in ('s','ks') and isnull(d.DOK_KOREKTY,0) = 0 and d.TRYBREJESTRACJI = 0 and d.DOK_HANDLOWY = 1 "
      "and d.DATA_WYSTAWIENIA between " + std::to_string(kv::DateToDay(2024, 1, 1)) + " and " +
      std::to_string(kv::DateToDay(2024, 3, 31)) + " and exists (select 1 from INTER_DOKH_VAT v where "
      "v.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)");
  EXPECT_EQ(Numery(), oczekiwane);
  // Two empty sets would also be equal, so one document known to match and one known not to match
  // pin the result down.
  EXPECT_TRUE(oczekiwane.count(Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=2500001")));
  EXPECT_FALSE(oczekiwane.count(Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=2500015")));
  EXPECT_EQ(kv::NAZWAPLIKUEKSPORTU.str(), plik());
  // The closing information names the codes the line has no place for, with their documents.
  std::string zakonczenie;
  // If no such message was shown, the text stays empty and the first two searches below fail.
  for (const auto& s : script.Log())
    if (s.text.find("Zakończono generację") != std::string::npos) zakonczenie = s.text;
  EXPECT_NE(zakonczenie.find("23 (dokumentów: "), std::string::npos) << zakonczenie;
  EXPECT_NE(zakonczenie.find("5 (dokumentów: 1)"), std::string::npos) << zakonczenie;
  // "ZW" must not be listed among the codes without a place.
  EXPECT_EQ(zakonczenie.find("ZW ("), std::string::npos) << zakonczenie;
}

TEST(EksportDoWimera, ConditionsAndFileNames) {
  // The last argument adds the condition on dok_zaksiegowany; the call after this one passes false
  // and gets none.
  EXPECT_EQ(kv::FiltrEksportuDoWimera("", "", "", 1, 45292, 45382, true),
            " and a.id_firmy=1 and a.DATA_WYSTAWIENIA between 45292 and 45382 and isnull(a.dok_zaksiegowany,0)=0 ");
  EXPECT_EQ(kv::FiltrEksportuDoWimera("", "", "", 2, 45292, 0, false),
            " and a.id_firmy=2 and a.DATA_WYSTAWIENIA between 45292 and 99999");
  // From the host's list: its filter over alias a., its extra condition without the first character.
  const std::string z_listy = kv::FiltrEksportuDoWimera("ListaDH", "DOKH:ID_MAGAZYNU = 2", " a.MP=1", 1, 0, 0, false);
  EXPECT_NE(z_listy.find("a.ID_MAGAZYNU"), std::string::npos) << z_listy;
  EXPECT_NE(z_listy.find(" and a.MP=1"), std::string::npos) << z_listy;
  // With a list name given, the company passed as 1 is not added; the list's filter and the extra
  // condition stand alone.
  EXPECT_EQ(z_listy.find("id_firmy"), std::string::npos) << z_listy;
  // An extra condition of one space is empty once its first character is dropped, so no dangling
  // "and" may remain.
  EXPECT_EQ(kv::FiltrEksportuDoWimera("ListaDH", "", " ", 1, 0, 0, false), "");
  struct Nazwa {
    const char* wpisana;
    const char* pelna;
  };
  // A bare name is joined to the folder. A name containing "/" or "\" is kept as typed, even when
  // relative, and trailing spaces are removed.
  for (const Nazwa& n : std::vector<Nazwa>{{"eksp2wim.wpm", "/home/ala/Dokumenty/eksp2wim.wpm"},
                                           {"wymiana/r.wpm", "wymiana/r.wpm"},
                                           {"C:\\wimer\\r.wpm", "C:\\wimer\\r.wpm"},
                                           {"/tmp/r.wpm  ", "/tmp/r.wpm"}})
    EXPECT_EQ(kv::PelnaNazwaPlikuWymiany(n.wpisana, "/home/ala/Dokumenty"), n.pelna) << n.wpisana;
}

// The save dialog, the period and each browse, cancelled: nothing written, nothing said, no query.
TEST_F(RejestrDoWimeraRun, EveryCancelWritesNothing) {
  // One place to cancel: a label for failure messages, the parameters that make the export ask
  // that question, and the answers leading up to it.
  struct Przypadek {
    const char* co;
    std::vector<std::pair<const char*, const char*>> klucze;
    std::function<void(automation::Script&)> odpowiedzi;
  };
  // Must outlive the table below, whose lambdas hold it by reference.
  const std::string f = plik();
  // The cases follow the order of the questions: save dialog, period, then a browse. The
  // classification browse also needs Dostawca "2".
  for (const Przypadek& p : std::vector<Przypadek>{
           {"okno zapisu", {}, [](automation::Script& s) { s.CancelFileDialog(); }},
           {"zakres dat", {},
            [&](automation::Script& s) {
              s.AnswerSaveDialog(f);
              s.OnWindow("PYTAJOZAKRESDAT").Press("?CANCEL");
            }},
           {"kontrahent", {{"ZapytajOKontrahenta", "1"}},
            [&](automation::Script& s) {
              s.AnswerSaveDialog(f);
              s.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
              // Closing a browse without choosing counts as a cancel of the whole export.
              s.OnWindow("Kontrahent2_Brw").Close();
            }},
           {"klasyfikacja", {{"ZapytajOGrupe", "1"}, {"Dostawca", "2"}},
            [&](automation::Script& s) {
              s.AnswerSaveDialog(f);
              s.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
              s.OnWindow("TYP_KONTRAHENTA_BRW").Close();
            }},
           {"magazyn", {{"ZapytajOMagazyn", "1"}},
            [&](automation::Script& s) {
              s.AnswerSaveDialog(f);
              s.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
              s.OnWindow("MAGAZYN_BRW").Close();
            }},
       }) {
    // Without this reset the keys of one case would stay for the next: ZapytajOKontrahenta would
    // open the contractor browse in the classification case too.
    kv::sulrun::INICJUJWARIANT(25, 0);
    for (const auto& [k, v] : p.klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    automation::Script script;
    p.odpowiedzi(script);
    kv::REJESTRDOWIMERA(0);
    EXPECT_TRUE(script.Failures().empty()) << p.co << ": " << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2) << p.co;
    // In all cases but the first a path has already been chosen, so this shows that the file is
    // not created before the last question is answered.
    EXPECT_FALSE(std::filesystem::exists(f)) << p.co;
    // The log also holds entries of other kinds, so just messages are rejected.
    for (const auto& s : script.Log()) EXPECT_NE(s.kind, automation::Shown::Kind::Message) << p.co << ": " << s.text;
    EXPECT_TRUE(Sent("select a.ID_DOKUMENTU_HANDLOWEGO").empty()) << p.co;
  }
}

// The period window: the proposed period, an open end, an end before the start refused.
TEST_F(RejestrDoWimeraRun, DateRangeWindow) {
  {
    automation::Script script;
    script.OnWindow("PYTAJOZAKRESDAT").Press("?OK");
    // This window reports through its return value, 1 for accepted and 0 for cancelled, unlike the
    // export, which sets GLOBALRESPONSE to 1 or 2.
    EXPECT_EQ(kv::sulrun::PYTAJOZAKRESDAT(), 1);
    EXPECT_EQ(kv::kelda::GLO.DATA_OD_LOC.get(), kv::DateToDay(2024, 1, 1));
    EXPECT_EQ(kv::kelda::GLO.DATA_DO_LOC.get(), kv::DateToDay(2024, 3, 31));
    EXPECT_EQ(kv::kelda::GLO.ZAKRESOPIS_LOC.str(), "01.01.2024 - 31.03.2024");
  }
  {
    automation::Script script;
    // An emptied end date is accepted and stored as 0, and the description changes from a range to
    // "od" with the start alone.
    script.OnWindow("PYTAJOZAKRESDAT").Type("?DATADO", "").Press("?OK");
    EXPECT_EQ(kv::sulrun::PYTAJOZAKRESDAT(), 1);
    EXPECT_EQ(kv::kelda::GLO.DATA_DO_LOC.get(), 0);
    EXPECT_EQ(kv::kelda::GLO.ZAKRESOPIS_LOC.str(), "od 01.01.2024");
  }
  {
    automation::Script script;
    // 31.12.2023 lies before the start of 01.01.2024, so ?OK brings up the message and the window
    // stays open; ?CANCEL is needed to leave it.
    script.OnWindow("PYTAJOZAKRESDAT").Type("?DATADO", "31.12.2023").Press("?OK").Press("?CANCEL");
    script.AnswerMessage("wcześniejsza", "OK");
    EXPECT_EQ(kv::sulrun::PYTAJOZAKRESDAT(), 0);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(kv::kelda::GLO.DATA_DO_LOC.get(), 0);  // as the window before left it
  }
}

}  // namespace
