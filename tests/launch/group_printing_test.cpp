// Group printing: the question and its buttons, the run on its own thread over the marked rows in
// each operation (pages at the spooler, PDF files, mails at a local SMTP server, archive entries),
// the report of each object type and kind, the stop question, a refused address, the final message
// with the documents counted apart, and the e-mail text window.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "demo_fixture.h"
#include "recorded_reports.h"
#include "frame/group_printing.h"
#include "frame/host_session.h"
#include "frame/report_registry.h"
#include "platform/kelda/globals.h"
#include "platform/mevadon/mevadon.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "platform/shell/shell.h"
#include "shared/run_data.h"
#include "support/local_smtp.h"
#include "support/scoped_env.h"

namespace {

using kvlaunch::K;
using kvlaunch::kDocumentPrintouts;
using kvlaunch::Recorded;
using kvlaunch::RecordedReports;
using kv::automation::Script;
using kv::automation::Shown;
using kv::kelda::GLO;
using kv::kelda::PRL;
namespace fs = std::filesystem;

constexpr const char* kQuestion = "Czy chcesz wykonać grupową operację";
constexpr double kRefusingBuyer = 1800008;  // an invoice whose buyer's mailbox refuses mail

class GroupRun : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    folder_ = std::make_unique<kvtest::TempDir>();
    fs::create_directories(folder_->file("pdf"));
    PdfFolder(folder_->file("pdf").string());
    Config("u", "KierWydruku", "");
    Config("s", "ZapiszObrazEDok", "");
    GLO.CUTEMP = folder_->file("tmp").string();
    fs::create_directories(folder_->file("tmp"));
    GLO.GRUPOWYAUTODRUK = 0;
    GLO.EXECRAPTRYBCICHY = 0;
    kv::TRYBGRUPOWY = 0;
    kv::TRYBCRM = 4;
    kv::TRESCMAILA = "";
    kv::report::SetPrintSpooler([this](const kv::report::PageQueue& pages, const kv::report::PrintJob&, std::string&) {
      std::lock_guard lock(mutex_);
      printed_.push_back(static_cast<int>(pages.size()));
      return true;
    });
    kv::shell::SetStarterForTests([this](const std::string& program, const std::vector<std::string>& args) {
      std::lock_guard lock(mutex_);
      opened_.push_back(args.empty() ? program : args.back());
      return kv::shell::StartResult{true, 1, {}};
    });
  }
  void TearDown() override {
    kv::CzekajNaWydrukGrupowy();
    // The archive entries of the runs go, for the tests after these in the same program.
    Run("delete from EDOKUMENT_DANE");
    Run("delete from EDOKUMENT");
    kv::report::SetPrintSpooler({});
    kv::shell::SetStarterForTests({});
    GLO.CUTEMP = "";
    DemoFixture::TearDown();
  }

  // Demo sales invoices, without the buyer who refuses mail.
  static std::vector<double> Invoices(int count) {
    std::vector<double> ids;
    auto rs = Db().query(
        "select d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
        "where t.SYGNATURA = 'FV' and d.ID_DOKUMENTU_HANDLOWEGO <> 1800008 order by d.ID_DOKUMENTU_HANDLOWEGO");
    while (rs->next() && static_cast<int>(ids.size()) < count) ids.push_back(std::stod(rs->text(0)));
    return ids;
  }
  static void Mark(int code, const std::vector<double>& ids) { ASSERT_EQ(kv::UstawZaznaczone(code, ids), ""); }

  // The final message, its lines joined by "|" as the run writes them.
  static std::string FinalMessage(const Script& script) {
    std::string text;
    for (const Shown& s : script.Log())
      if (s.kind == Shown::Kind::Message && s.title == "ORVANE: Informacja") text = s.text;
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
  }
  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_->file("pdf"))) names.push_back(e.path().filename().string());
    return names;
  }

  static double FirstId(const std::string& sql) {
    const std::string v = Value(sql);
    return v.empty() ? 0 : std::stod(v);
  }
  static double Warehouse(const char* signature) {
    return FirstId(std::string("select min(d.ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t "
                               "on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") + signature + "'");
  }
  static double Financial(const char* signature) {
    return FirstId(std::string("select min(d.ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY d join "
                               "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") + signature + "'");
  }
  static double Trade(const char* signature) {
    return FirstId(std::string("select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO "
                               "t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '") + signature + "'");
  }

  std::unique_ptr<kvtest::TempDir> folder_;
  std::mutex mutex_;
  std::vector<int> printed_;
  std::vector<std::string> opened_;
};

TEST_F(GroupRun, EachOperationOverTwentyInvoicesOnItsOwnThread) {
  const std::vector<double> invoices = Invoices(20);
  ASSERT_EQ(invoices.size(), 20u);
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  kvtest::ScopedEnv env;
  server.UseForMail(env, "faktury@wolt-pol.pl");
  struct Case {
    const char* button;
    std::uint8_t mode;  // TRYBGRUPOWY while the run is under way
    const char* message;
  };
  const Case cases[] = {
      {"Drukuj", 0, "Zakończono grupowe drukowanie dokumentów.|Wydrukowano 20 z 20 dokumentów."},
      {"Zapisz PDF", 1, "Zakończono grupowy zapis dokumentów.|Zapisano 20 z 20 dokumentów."},
      {"Wyślij e-mailem", 2, "Zakończono grupowe wysyłanie dokumentów.|Wysłano 20 z 20 dokumentów."},
      {"Do eDokumentów", 3, "Zakończono grupowy zapis dokumentów.|Zapisano w e-Dokumentach 20 z 20 dokumentów."},
  };
  // Every buyer has an address for the invoice's mail.
  Run("update KONTRAHENT set ADRES_EMAIL = 'biuro' || ID_KONTRAHENTA || '@example.pl', KTORY_MAIL_DO_RAPORTOW = 0 "
      "where ID_KONTRAHENTA in (select ID_KONTRAHENTA from DOKUMENT_HANDLOWY) and ID_KONTRAHENTA <> 1800001");
  Mark(4, invoices);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Script script;
    script.AnswerMessage(kQuestion, c.button);
    script.OnWindow("PobierzMailText").Type("?TEKST", "Dzień dobry,\nw załączniku faktura.").Press("?OK");
    std::uint8_t mode = 99, flag = 99;
    int thread = 0;
    script.OnWindow("WYDRUKGRUPOWY_SRC").Inspect([&](kv::runtime::Window&) {
      mode = kv::TRYBGRUPOWY;
      flag = GLO.GRUPOWYAUTODRUK;
      thread = kv::THREAD();
    });
    ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
    kv::CzekajNaWydrukGrupowy();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(flag, 1);
    EXPECT_NE(thread, kv::THREAD());  // the host's thread returned at once
    EXPECT_EQ(FinalMessage(script), c.message);
    // The group mode is gone again; the marked rows stay as they were.
    EXPECT_EQ(GLO.GRUPOWYAUTODRUK, 0);
    EXPECT_EQ(kv::TRYBGRUPOWY, 0);
    EXPECT_EQ(kv::TRESCMAILA.str(), "");
    EXPECT_EQ(Value("select count(*) from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1"), "20");
    const kv::WynikWydrukuGrupowego r = kv::OstatniWydrukGrupowy();
    EXPECT_EQ(r.wszystkie, 20);
    EXPECT_EQ(r.wykonane, 20);
  }
  // Print: a print job for each; PDF: a file for each and the folder opened; e-mail: a message for
  // each with the text typed; archive: an image of each.
  EXPECT_EQ(printed_.size(), 20u);
  EXPECT_EQ(Pdfs().size(), 20u);
  EXPECT_EQ(opened_, std::vector<std::string>{folder_->file("pdf").string()});
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 20u);
  EXPECT_EQ(messages[0]["text"].toString().toStdString(), "Dzień dobry,\nw załączniku faktura.");
  EXPECT_EQ(messages[0]["attachments"].toArray().size(), 1);
  for (double id : invoices) EXPECT_EQ(kv::mevadon::Entries(4, id).size(), 1u) << id;
}

TEST_F(GroupRun, EachObjectTypeRunsTheReportOfItsKindSignatureDirectionOrBalance) {
  RecordedReports reports(kDocumentPrintouts);
  // Every report has a variant to run with (the launch window refuses one with variants but none).
  Run("insert into WARIANT (ID_RAPORTU, NAZWA, ID_UZYTKOWNIKA) select ID_RAPORTU, 'Próbny', 1 from RAPORT "
      "where WARIANTY = 1 and ID_RAPORTU not in (select ID_RAPORTU from WARIANT)");
  const double orderFromCustomer = FirstId("select min(ID_ZAMOWIENIA) from ZAMOWIENIE where TYP = 1");
  const double orderToSupplier = FirstId("select min(ID_ZAMOWIENIA) from ZAMOWIENIE where TYP = 2");
  const double owed = FirstId("select min(ID_ROZRACHUNKU) from ROZRACHUNEK_V where POZOSTALO > 0 and TYP_DOK = 'h'");
  const double paid = FirstId("select min(ID_ROZRACHUNKU) from ROZRACHUNEK_V where POZOSTALO = 0 and TYP_DOK = 'h'");
  const std::string customerNumber = Value("select NUMER from ZAMOWIENIE where ID_ZAMOWIENIA = " + std::to_string(orderFromCustomer));
  struct Case {
    int code;
    double id;
    double number;  // 0: no printout for it
    std::string context, object;
  };
  // The document ids of the demo: generated ones found by their kind, the group's own fixed ones.
  const Case cases[] = {
      {1, Warehouse("WZ"), 3, "", ""},                 // "Rozchód": the context only for the hook
      {1, Warehouse("WZU"), 3, "", ""},                // "Sprzedaż usług"
      {1, Warehouse("PZ"), 4, "", ""},                 // "Przychód"
      {1, Warehouse("WZk"), 2, "KT_WZk", ""},          // "Korekta rozchodu": the context kept
      {1, Warehouse("PZk"), 53, "KT_PZk", ""},         // "Korekta przychodu"
      {1, Warehouse("MW"), 15, "", ""},
      {1, Warehouse("MP"), 16, "", ""},
      {1, Warehouse("RO"), 54, "", ""},                // "Opakowanie"
      {3, Financial("KP"), 111, "", "KP"},
      {3, Financial("KW"), 111, "", "KW"},
      {3, Financial("BW"), 112, "", "BW"},
      {3, Financial("PW"), 112, "", "PW"},
      {3, Financial("BP"), 117, "", "BP"},
      {3, Financial("K"), 113, "", "K"},
      {3, Financial("IY"), 0, "", ""},                 // no printout for the signature
      {4, 1000001, 1, "KT_FV_S_Dom", ""},
      {4, Trade("FVk"), 14, "KT_FVk_S_Dom", ""},
      {4, 1800002, 0, "", ""},                         // FR: no report for its default printout
      {4, 1800001, 48, "KT_FV_W_Dom", ""},             // FW
      {4, Trade("FUE"), 48, "KT_FV_W_Dom", ""},
      {4, 1800009, 5, "KT_Paragon_S_Dom", ""},         // PR
      {4, 1000003, 23, "", ""},                        // RZ
      {4, Trade("FZ"), 4, "KT_FV_Z_Dom", ""},
      {4, 1800003, 65, "KT_FV_Z_WNT", ""},             // FZUE
      {4, 1800004, 0, "", ""},                         // FN
      {5, 1800001, 101, "", ""},                       // an interest note, whatever it owes
      {5, owed, 102, "", ""},
      {5, paid, 0, "", ""},                            // nothing outstanding
      {202, orderFromCustomer, 201, "ZD_Zamowienia1_Dom", customerNumber},
      {202, orderToSupplier, 202, "ZD_Zamowienia2_Dom", ""},
      {49, 1800001, 26, "", ""},
      {551, 1, 490, "", ""},
      {120, 2, 0, "", ""},                             // contractors: counted and skipped
      {500, 1, 0, "", ""},                             // CRM tasks likewise
  };
  std::map<int, std::vector<const Case*>> byCode;
  for (const Case& c : cases) byCode[c.code].push_back(&c);
  for (const auto& [code, rows] : byCode) {
    SCOPED_TRACE(code);
    std::vector<double> ids;
    std::vector<Recorded> expected;
    long without = 0;
    for (const Case* c : rows) {
      ASSERT_GT(c->id, 0) << "no demo document";
      ids.push_back(c->id);
      if (c->number == 0) ++without;
      // An order printout takes no document id; the others the marked one.
      else expected.push_back({c->number, code == 202 ? 0 : c->id, c->context, c->object});
    }
    Mark(code, ids);
    PRL.ID_STRING = "";
    GLO.GRUPOWYAUTODRUK = 1;
    kv::TRYBGRUPOWY = 0;
    Script script;
    kv::WYDRUKGRUPOWY_SRC(std::to_string(code), "1");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    std::vector<Recorded> calls = reports.Take();
    // The order's number stays as the object text of the next order too: compare the first one's.
    if (code == 202 && calls.size() == 2) calls[1].object.clear();
    EXPECT_EQ(calls, expected);
    const kv::WynikWydrukuGrupowego r = kv::OstatniWydrukGrupowy();
    EXPECT_EQ(r.wszystkie, static_cast<long>(ids.size()));
    EXPECT_EQ(r.wykonane, static_cast<long>(expected.size()));
    EXPECT_EQ(r.bezWydruku, without);
    EXPECT_EQ(GLO.GRUPOWYAUTODRUK, 0);
  }
}

// The financial documents the demo marks for a group run, printed by their own printouts: the
// transfer forms by the signature of each (PW, BW under 112, BP under 117), the office's cash
// vouchers under 111, each into a PDF file of its number.
TEST_F(GroupRun, TheDemosMarkedTransfersAndVouchersEachGetTheirPdf) {
  // As the demo marks them (again, when a test before this one marked others).
  const std::vector<double> demo = {1110003, 1110004, 1120001, 1120003, 1120006};
  if (Value("select count(*) from ZAZNACZONE where UZYCIE = 3") != "5" ||
      Value("select count(*) from ZAZNACZONE where UZYCIE = 3 and ID in (1110003, 1110004, 1120001, 1120003, 1120006)") != "5")
    Mark(3, demo);
  Script script;
  script.AnswerMessage(kQuestion, "Zapisz PDF");
  ASSERT_EQ(kv::WYDRUKGRUPOWY(3), 1);
  kv::CzekajNaWydrukGrupowy();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(FinalMessage(script), "Zakończono grupowy zapis dokumentów.|Zapisano 5 z 5 dokumentów.");
  std::vector<std::string> pdfs = Pdfs(), expected;
  for (double id : demo) {
    std::string name = Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " +
                             std::to_string(static_cast<long long>(id)));
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), ' ', '_');
    const std::string prefix = name.rfind("KP", 0) == 0 ? "DOWÓD_WPŁATY_" : name.rfind("KW", 0) == 0 ? "DOWÓD_WYPŁATY_" : "";
    expected.push_back(prefix + name + ".pdf");
  }
  std::sort(pdfs.begin(), pdfs.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pdfs, expected);
}

TEST_F(GroupRun, DocumentsWithoutAPrintoutAndRunsNotCompletedAreCountedApart) {
  // FVk: its printout takes other arguments than the dispatcher passes, as one not in this version;
  // FR: no report for its kind; FW: its run ends as not completed.
  RecordedReports failing({{"FakturaWNT_Rap", K::PodgladId}, {"FakturaKorygujacaVAT_Rap", K::Podglad}},
                          {"FakturaWNT_Rap"});
  Mark(4, {1000001, Trade("FVk"), 1800002, 1800001});
  Script script;
  script.AnswerMessage(kQuestion, "Zapisz PDF");
  ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
  kv::CzekajNaWydrukGrupowy();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(FinalMessage(script),
            "Zakończono grupowy zapis dokumentów.|Zapisano 1 z 4 dokumentów.|Bez wydruku dla rodzaju dokumentu: 2.|"
            "Nie wykonano (raport się nie zakończył): 1.");
  EXPECT_EQ(Pdfs().size(), 1u);
  // A report not in this version is not warned about for each document: the final message says it.
  for (const Shown& s : script.Log())
    EXPECT_EQ(s.text.find("nie jest dostępny"), std::string::npos) << s.text;
}

TEST_F(GroupRun, AnEmailRunStopsAtAMessageNotSentAndSaysWhichAndWhy) {
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  kvtest::ScopedEnv env;
  server.UseForMail(env, "faktury@wolt-pol.pl");
  Mark(4, {1000001, kRefusingBuyer, 1000002, 1000004, 1000005});
  Script script;
  script.AnswerMessage(kQuestion, "Wyślij e-mailem");
  script.OnWindow("PobierzMailText").Press("?OK");
  ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
  kv::CzekajNaWydrukGrupowy();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  const std::string message = FinalMessage(script);
  EXPECT_EQ(message.rfind("Przerwano grupowe wysyłanie dokumentów.|Nie wysłano: ", 0), 0u) << message;
  EXPECT_NE(message.find("FV 903/06/2024"), std::string::npos) << message;
  EXPECT_NE(message.find("odrzuc.faktury@example.pl"), std::string::npos) << message;
  EXPECT_NE(message.find("|Wysłano 1 z 5 dokumentów."), std::string::npos) << message;
  EXPECT_EQ(server.messages().size(), 1u);  // the three after it were not mailed
  EXPECT_TRUE(kv::OstatniWydrukGrupowy().bladPoczty);
}

TEST_F(GroupRun, TheStopQuestionAnsweredNoGoesOnAndYesEndsTheRun) {
  RecordedReports reports(kDocumentPrintouts);
  Mark(4, Invoices(6));
  Script script;
  script.AnswerMessage(kQuestion, "Drukuj");
  script.AnswerMessage("Czy chcesz przerwać operację grupową?", "Nie");
  script.AnswerMessage("Czy chcesz przerwać operację grupową?", "Tak");
  std::string imageAsked;
  // One document every fifth tick: closed after the first, and again after the third.
  script.OnWindow("WYDRUKGRUPOWY_SRC").Ticks(6).Close().Ticks(10).Close();
  ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
  kv::CzekajNaWydrukGrupowy();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(reports.Take().size(), 3u);
  const kv::WynikWydrukuGrupowego r = kv::OstatniWydrukGrupowy();
  EXPECT_TRUE(r.przerwany);
  EXPECT_EQ(r.wykonane, 3);
  EXPECT_EQ(FinalMessage(script), "Zakończono grupowe drukowanie dokumentów.|Wydrukowano 3 z 6 dokumentów.|"
                                  "Operację przerwano; pozostałe dokumenty (3) nie zostały wykonane.");
  EXPECT_TRUE(script.Unused().empty());
}

TEST_F(GroupRun, TheWindowShowsTheOperationAndTheCountAndNoRowsEndAtOnce) {
  Mark(4, {});
  Script script;
  script.AnswerMessage(kQuestion, "Zapisz PDF");
  std::string title, prompt, count, percent;
  script.OnWindow("WYDRUKGRUPOWY_SRC").Inspect([&](kv::runtime::Window& w) {
    title = w.Title();
    prompt = w["?PROMPT1"].Text();
    count = w["?NAPIS_ILOSC"].Text();
    percent = w["?NAPIS_PROCENT"].Text();
  });
  ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
  kv::CzekajNaWydrukGrupowy();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(title, "ORVANE: Grupowy zapis PDF");
  EXPECT_EQ(prompt, "Proszę czekać. Trwa grupowy zapis dokumentów ...");
  EXPECT_EQ(count, "0/0");
  EXPECT_EQ(percent, "0%");  // never a division by nothing
  EXPECT_EQ(FinalMessage(script), "Zakończono grupowy zapis dokumentów.");
  EXPECT_EQ(opened_, std::vector<std::string>{folder_->file("pdf").string()});  // the folder, as one argument
}

TEST_F(GroupRun, ACancelledQuestionOrMailTextStartsNothingAndLeavesNoGroupMode) {
  Mark(4, Invoices(2));
  for (const char* answer : {"Anuluj", "Wyślij e-mailem"}) {
    SCOPED_TRACE(answer);
    kv::PDFG.SAVEAS = 1;
    Script script;
    script.AnswerMessage(kQuestion, answer);
    script.OnWindow("PobierzMailText").Press("?CANCELBUTTON");
    EXPECT_EQ(kv::WYDRUKGRUPOWY(4), 0);
    kv::CzekajNaWydrukGrupowy();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kv::PDFG.SAVEAS, 0);  // emptied by the question
    EXPECT_EQ(GLO.GRUPOWYAUTODRUK, 0);
    EXPECT_EQ(kv::TRYBGRUPOWY, 0);
    EXPECT_FALSE(kv::TrwaWydrukGrupowy());
    EXPECT_EQ(FinalMessage(script), "");
  }
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(GroupRun, OneGroupRunAtATime) {
  RecordedReports reports(kDocumentPrintouts);
  Mark(4, Invoices(2));
  Script script;
  script.AnswerMessage(kQuestion, "Drukuj");
  std::uint8_t second = 9;
  script.OnWindow("WYDRUKGRUPOWY_SRC").Inspect([&](kv::runtime::Window&) { second = kv::WYDRUKGRUPOWY(4); });
  ASSERT_EQ(kv::WYDRUKGRUPOWY(4), 1);
  kv::CzekajNaWydrukGrupowy();
  EXPECT_EQ(second, 0);
  bool told = false;
  for (const Shown& s : script.Log()) told = told || s.text.find("Trwa już grupowa operacja") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(reports.Take().size(), 2u);
}

TEST_F(GroupRun, TheMailTextTakesAThousandCharactersAndRefusesMore) {
  struct Case {
    std::size_t length;
    bool accepted;
  };
  for (const Case& c : {Case{1000, true}, Case{1001, false}}) {
    SCOPED_TRACE(c.length);
    kv::TRESCMAILA = "";
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text += i % 10 == 9 ? "ą" : "x";  // Polish letters count as one
    Script script;
    auto& steps = script.OnWindow("PobierzMailText").Type("?TEKST", text).Press("?OK");
    if (!c.accepted) steps.Press("?CANCELBUTTON");
    const std::uint8_t confirmed = kv::POBIERZMAILTEXT();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    bool warned = false;
    for (const Shown& s : script.Log())
      warned = warned || s.text == "Treść maila nie może zawierać więcej niż 1000 znaków!";
    EXPECT_EQ(warned, !c.accepted);
    EXPECT_EQ(confirmed, c.accepted ? 1 : 0);
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, c.accepted ? 1 : 2);
    EXPECT_EQ(kv::TRESCMAILA.str(), c.accepted ? text : std::string());
  }
}

}  // namespace
