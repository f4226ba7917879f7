// kolvantera demo: the main job of a first run: the demo database in the default place (created
// when missing) and what it holds.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cmd_run.h"
#include "commands.h"
#include "db/demo/cash_method_demo.h"
#include "db/demo/cash_report_demo.h"
#include "db/demo/cash_voucher_demo.h"
#include "db/demo/collective_issue_demo.h"
#include "db/demo/compensation_demo.h"
#include "db/demo/group_printing_demo.h"
#include "db/demo/invoice_demo.h"
#include "db/demo/kontrahenci_demo.h"
#include "db/demo/kreator_demo.h"
#include "db/demo/packaging_demo.h"
#include "db/demo/produkcja_demo.h"
#include "db/demo/receivables_demo.h"
#include "db/demo/wezwania_demo.h"
#include "db/demo/reverse_charge_demo.h"
#include "db/demo/historie_demo.h"
#include "db/demo/stock_demo.h"
#include "db/demo/stocktaking_demo.h"
#include "db/demo/plynnosc_demo.h"
#include "db/demo/rr_invoice_demo.h"
#include "db/demo/rr_correction_demo.h"
#include "db/demo/factoring_demo.h"
#include "db/demo/raks_demo.h"
#include "db/demo/tax_book_demo.h"
#include "db/demo/transfer_demo.h"
#include "db/demo/transfer_order_demo.h"
#include "db/demo/variant_editors_demo.h"
#include "db/demo/vat_register_demo.h"
#include "db/demo/wnt_invoice_demo.h"
#include "db/demo/warehouse_demo.h"
#include "db/demo/warehouse_receipt_demo.h"
#include "db/demo/zamowienia_demo.h"
#include "db/productdb.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/utf8.h"

namespace kvhost {
namespace {

// Prepares the demo database when its file is missing, then prints what it holds together with
// command lines a user can copy. RunDemo drives everything: it opens one connection and lends it
// to the list functions that must look up variant ids, order numbers or statement ids, while the
// other lists work from the demo data's own tables in the program. Two steps also print real PDFs
// from the file name, and either one stops the command when it fails. Most lists build pairs of
// command and description and leave the alignment to ListCommands.
const Command& Demo();

// The command that prints a demo document, with the id of the variant it names.
std::string DemoCommand(kv::db::Connection& c, const kv::productdb::DemoDocumentInfo& f) {
  // A document with no options and no variant gives the shortest form: report 1 and id 15 become
  // "kolvantera run 1 --document 15 --pdf PLIK". The id is cast to a whole number first, so no
  // decimals can get into the command.
  std::string command = "kolvantera run " + std::to_string(f.report) + " --document " +
                        std::to_string(static_cast<long long>(f.id));
  // The options are added as they stand, so the demo table must already hold any quotes the shell
  // needs.
  if (!f.options.empty()) command += " " + std::string(f.options);
  if (!f.variant.empty()) {
    // The demo table knows a variant only by its name, so the id is read from the open database,
    // within the same report. When the name is not found the command is still listed, only without
    // --variant.
    auto rs = c.queryNative("select ID_WARIANTU from WARIANT where ID_RAPORTU = ? and NAZWA = ?",
                            {static_cast<long long>(f.report), std::string(f.variant)});
    if (rs->next()) command += " --variant " + rs->text(0);
  }
  return command + " --pdf PLIK";
}

// Prints a title and its commands, the descriptions in a column two characters after the longest
// command.
void ListCommands(const std::string& title, const std::vector<std::pair<std::string, std::string>>& lines) {
  std::cout << "\n" << title << ":\n";
  // A first pass finds the longest command, since the padding of the first line already depends on
  // it. Lengths are in characters, because a Polish letter takes two bytes and size() would shift
  // the descriptions. No command exceeds width, so width + 2 - length cannot wrap below zero: with
  // commands of 30 and 24 characters the gaps are 2 and 8 spaces. An empty list prints its title
  // alone.
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, kv::utf8::Length(line.first));
  for (const auto& [command, what] : lines)
    std::cout << "  " << command << std::string(width + 2 - kv::utf8::Length(command), ' ') << what << "\n";
}

void ListDemoDocuments(kv::db::Connection& c, const char* title,
                       const std::vector<kv::productdb::DemoDocumentInfo>& documents) {
  // The rows are gathered before anything is printed, as ListCommands needs them together to set
  // the column. A document that names a variant costs one query here.
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& f : documents) lines.emplace_back(DemoCommand(c, f), std::string(f.what));
  ListCommands(title, lines);
}

// Lists the demo cash vouchers and bank transfer forms with the command that prints each, and how a
// form is printed from the launch window and a group of them at once.
void ListCashAndTransferDemo(kv::db::Connection& c) {
  ListDemoDocuments(c, "Dowody kasowe pokazowe (raport 111; raport 110 tak samo)", kv::productdb::DemoCashVouchers());
  ListDemoDocuments(c, "Przelewy pokazowe (raporty 112 i 117)", kv::productdb::DemoTransfers());
  // The ids in these fixed examples (1120006, 1120005, the marked 3:1120001 and so on) are typed
  // by hand, not read from the demo tables. Renumbering the demo transfers or vouchers therefore
  // means changing them here too.
  std::cout << "  kolvantera launch 117 --document 1120006 --set PRL:ID_STRING=BP --press ?BUTTON7:2\n"
            << "      okno „Drukuj”: PDF przelewu do katalogu PDF użytkownika\n"
            << "  kolvantera window Przelew_War 117 --variant 1120005 --screenshot przelew_war.png\n"
            << "      edytor wariantu przelewu\n"
            << "  kolvantera window WYDRUKGRUPOWY 3 --mark 3:1120001,1120003,1120006,1110003,1110004 "
               "--answer \"grupową operację=Zapisz PDF\"\n"
            << "      zaznaczone przelewy i dowody kasowe, każdy do swojego pliku PDF\n";
  std::cout << "\nPolecenia przelewu pokazowe (okno „Polecenie przelewu”; każde polecenie zapisuje dokument):\n";
  // The settlement is the window's first argument, and the steps follow as one ready piece of
  // command line, printed without added quotes. The bank account and the day are fixed for each
  // example, so the steps start from the same settings.
  for (const auto& p : kv::productdb::DemoTransferOrders())
    std::cout << "  kolvantera window POLECENIEPRZELEWU " << static_cast<long long>(p.settlement)
              << " --set GLO:ID_KONTA_BANKOWEGO=1 --today 2024-06-30 " << p.steps << "\n      " << p.what << "\n";
  std::cout << "  kolvantera window POLECENIEPRZELEWU 0 1 --mark 5:1520002,1520001 --set GLO:ID_KONTA_BANKOWEGO=1 "
               "--today 2024-06-30 --screenshot polecenie.png\n"
            << "      pierwszy zaznaczony rozrachunek (zaznaczenia 5): okno do obejrzenia, nic nie zapisuje\n";
  ListDemoDocuments(c, "Raporty kasowe i wyciągi bankowe pokazowe (raporty 115 i 116)", kv::productdb::DemoCashReports());
  std::cout << "  kolvantera launch 115 --document 6 --press ?BUTTON7:2\n"
            << "      okno „Drukuj”: PDF raportu kasowego do katalogu PDF użytkownika\n"
            << "  kolvantera window RapKasBank_War 115 --variant 15 --press ?PAR:NAZWAPELNA --press ?BUTTON2\n"
            << "      edytor wariantu raportu kasowego: zapisuje NazwaPelna 1\n";
  // The quotes around PRL:FILTR are part of the printed command: a filter such as RAPKB:ID_KASY =
  // 1 contains spaces, and the shell has to pass it on as a single word. Settings without spaces,
  // such as PRL:KONTEKST, go without quotes.
  std::cout << "\nZestawienie raportów kasowych i bankowych (raport 118) i rejestr operacji finansowych (raport 114):\n"
            << "  kolvantera run 118 --set PRL:ID_STRING=k --set PRL:ID_LONG=1 --set \"PRL:FILTR=RAPKB:ID_KASY = 1\" "
               "--pdf PLIK\n"
            << "      rejestr operacji kasowych kasy głównej: raport bez waluty i raporty w PLN w jednej sekcji PLN\n"
            << "  kolvantera run 118 --set PRL:ID_STRING=k --set PRL:ID_LONG=1 --set \"PRL:FILTR=RAPKB:RODZAJ = 'K'\" "
               "--pdf PLIK\n"
            << "      raporty obu kas: sekcja EUR, potem PLN, każda z własną numeracją i saldami\n"
            << "  kolvantera run 118 --set PRL:ID_STRING=b --set PRL:ID_LONG=1 --set \"PRL:FILTR=RAPKB:ID_RACHUNKU = 1\" "
               "--pdf PLIK\n"
            << "      wyciąg operacji bankowych rachunku 1: jedna sekcja PLN, także z wpłatami w EUR\n"
            << "  kolvantera run 114 --set PRL:KONTEKST=REJ_DOK --set GLO:ZAKRESPOS=2 --from 2024-03-01 --to 2024-03-31 "
               "--pdf PLIK\n"
            << "      rejestr operacji finansowych z marca, bez dokumentów o TRYBREJESTRACJI 1\n"
            << "  kolvantera run 114 --set PRL:KONTEKST=VN_DokFin --set \"PRL:FILTR=DOKF:ID_FIRMY = 1\" "
               "--set PRL:ORDER=DOKF:DATA --mark 3:1150031,1150034 --pdf PLIK\n"
            << "      rejestr z listy dokumentów finansowych: tylko dwa zaznaczone dokumenty\n";
}

// The command that prints a demo warehouse document to a PDF: its report, id, launch context,
// variant and the answer to the printout's question.
std::string DemoRunCommand(double report, double id, std::string_view context, double variant, std::string_view answer) {
  // Numbers arrive as double and are cast before to_string, which would otherwise turn 15 into
  // "15.000000". An empty context, a variant of 0 and an empty answer each leave out their option,
  // so report 3 with id 15 and nothing else gives "kolvantera run 3 --document 15 --pdf PLIK". The
  // answer is quoted and may hold spaces; the context is not, so it has to be one word.
  std::string command = "kolvantera run " + std::to_string(static_cast<long long>(report)) + " --document " +
                        std::to_string(static_cast<long long>(id));
  if (!context.empty()) command += " --set PRL:KONTEKST=" + std::string(context);
  if (variant > 0) command += " --variant " + std::to_string(static_cast<long long>(variant));
  if (!answer.empty()) command += " --answer \"" + std::string(answer) + "\"";
  return command + " --pdf PLIK";
}

// Lists the demo warehouse documents with the command that prints each: the issue documents of
// report 3 (15 and 56 alike) and the packaging settlements of report 54, then the demo receipt
// documents (their report, context and variant).
void ListDemoWarehouseDocuments() {
  std::vector<std::pair<std::string, std::string>> lines;
  // The pairs carry the addresses of the two lists, so the documents are not copied for the loop.
  // Both functions must return lists of the same type, or the braces would have no common pair
  // type to iterate over.
  for (const auto& [report, documents] : {std::pair{3, &kv::productdb::DemoWarehouseDocuments()},
                                          std::pair{54, &kv::productdb::DemoPackagingDocuments()}})
    for (const auto& d : *documents)
      lines.emplace_back(DemoRunCommand(report, d.id, d.context, d.variant, d.answer), std::string(d.what));
  ListCommands("Dokumenty magazynowe pokazowe (raport 3, raporty 15 i 56 tak samo; rozliczenia opakowań raport 54)",
               lines);
  // One vector serves the sections of this function in turn. It has to be emptied between them, or
  // the commands already printed would appear again under the next title and widen its column.
  lines.clear();
  for (const auto& d : kv::productdb::DemoWarehouseReceipts())
    lines.emplace_back(DemoRunCommand(d.report, d.id, d.context, d.variant, {}), std::string(d.what));
  ListCommands("Dokumenty przyjęcia pokazowe (raporty 4, 16, 53, 57 i 2)", lines);
  lines.clear();
  // Refills lines for a report that works on marked documents, passed with --mark, instead of on
  // one --document. It prints nothing itself: the caller must call ListCommands before the next
  // call, which empties the vector again.
  auto zaznaczone = [&lines](int report, const std::vector<kv::productdb::DemoMarkedSet>& sets) {
    lines.clear();
    for (const auto& z : sets) {
      std::string command = "kolvantera run " + std::to_string(report) + " --mark " + std::string(z.mark) +
                            " --set PRL:KONTEKST=" + std::string(z.context);
      if (z.variant > 0) command += " --variant " + std::to_string(static_cast<long long>(z.variant));
      lines.emplace_back(command + " --pdf PLIK", std::string(z.what));
    }
  };
  zaznaczone(47, kv::productdb::DemoCollectiveIssues());
  ListCommands("Specyfikacje rozchodu zbiorczego pokazowe (raport 47, zaznaczone dokumenty)", lines);
  zaznaczone(58, kv::productdb::DemoCollectiveReceipts());
  ListCommands("Przychody zbiorcze pokazowe (raport 58, zaznaczone faktury zakupu)", lines);
  lines.clear();
  // The day is given with --today instead of being left to the clock, so these commands ask for
  // the state on the same day whenever they are run.
  for (const auto& w : kv::productdb::DemoStockVariants())
    lines.emplace_back("kolvantera run " + std::to_string(static_cast<long long>(w.raport)) + " --variant " +
                           std::to_string(static_cast<long long>(w.wariant)) + " --today 2024-06-30 --pdf PLIK",
                       "„" + std::string(w.nazwa) + "”: " + std::string(w.opis));
  // This line is added by hand because it shows the effect of a user's rights, not a variant: user
  // 3 and warehouse 2 are fixed here and must fit the demo data.
  lines.emplace_back("kolvantera run 21 --user 3 --warehouse 2 --today 2024-06-30 --pdf PLIK",
                     "magazyn 2 dla użytkownika bez prawa do cen zakupu: bez kolumn zakupu i marży");
  ListCommands("Stan magazynu i oferta handlowa (raporty 21 i 131)", lines);
  lines.clear();
  for (const auto& w : kv::productdb::DemoHistoryVariants()) {
    std::string command = "kolvantera run " + std::to_string(static_cast<long long>(w.raport)) + " --variant " +
                          std::to_string(static_cast<long long>(w.wariant)) +
                          " --from 2024-01-01 --to 2024-06-30";
    // The one variant that asks a question is recognised by its name, so renaming it in the demo
    // data would drop the answer from its command without any error. The answer is quoted because
    // "Rabat 5%" contains a space.
    if (std::string_view(w.nazwa) == "Grupa cenowa z pytaniem") command += " --answer \"GRUPA_KONTRAHENTA_BRW=Rabat 5%\"";
    lines.emplace_back(command + " --pdf PLIK", "„" + std::string(w.nazwa) + "”: " + std::string(w.opis));
  }
  lines.emplace_back("kolvantera run 6 --variant 4700601 --from 2024-01-01 --to 2024-06-30 --set PRL:KONTEKST=KT_ZEST_DM "
                     "--mark 1:4700101,4700104 --pdf PLIK",
                     "tylko zaznaczone dokumenty magazynowe");
  ListCommands("Historie przychodów i rozchodów towarów (raporty 6, 18, 7 i 19)", lines);
  lines.clear();
  for (const auto& d : kv::productdb::DemoStocktakingDocuments()) {
    // The fragment starts with its own space, so it can be joined in the middle of the command and
    // be empty for the other documents. Only the document with the id kSpisMagazynu2 needs its
    // warehouse named.
    const std::string magazyn = d.id == kv::productdb::kSpisMagazynu2 ? " --warehouse 2" : "";
    // Each stocktaking document is listed once for each of the three reports, with the same
    // description, so two documents give six lines.
    for (int raport : {121, 122, 123})
      lines.emplace_back("kolvantera run " + std::to_string(raport) + " --document " +
                             std::to_string(static_cast<long long>(d.id)) + magazyn + " --pdf PLIK",
                         std::string(d.what));
  }
  // The variants differ in layout, not in data, so each is shown on the same document,
  // kSpisRemanent.
  for (const auto& w : kv::productdb::DemoStocktakingVariants())
    lines.emplace_back("kolvantera run " + std::to_string(static_cast<long long>(w.raport)) + " --document " +
                           std::to_string(static_cast<long long>(kv::productdb::kSpisRemanent)) + " --variant " +
                           std::to_string(static_cast<long long>(w.wariant)) + " --pdf PLIK",
                       "„" + std::string(w.nazwa) + "”: " + std::string(w.opis));
  lines.emplace_back("kolvantera run 122 --document " +
                         std::to_string(static_cast<long long>(kv::productdb::kSpisRemanent)) + " --user 3 --pdf PLIK",
                     "użytkownik bez prawa do stanu przed: bez stanu przed, różnic, niedoborów i nadwyżek");
  ListCommands("Spisy z natury (raporty 121, 122 i 123: wydruk i raport inwentaryzacyjny, spis z natury)", lines);
}

// Prints the first demo invoice (its original) to a PDF beside the database, says where, and lists
// the demo invoices, receipts and corrections with the command that prints each.
int ShowDemoInvoice(const std::string& database) {
  // The first entry is the one printed below, so the list must not be empty, and reordering it
  // changes which invoice the demo shows.
  const auto& invoices = kv::productdb::DemoInvoices();
  RunRequest request;
  request.database = database;
  request.report = invoices.front().report;
  request.document = invoices.front().id;
  request.session.sets = {"GLO:DRUKUJORYGINAL=1"};
  request.session.report = request.report;  // with the user's variant, as the launch window prints it
  // The PDF goes to the folder of the database file. For a bare name such as demo.db the parent
  // path is empty, and the result is "faktura_vat.pdf" in the current directory.
  request.pdf = (std::filesystem::path(database).parent_path() / "faktura_vat.pdf").string();
  std::string error;
  // The printout comes before the lists: when it fails, its code and message go to Fail and none
  // of the lists below is printed.
  if (int code = RunReport(request, error); code != kExitOk) return Fail("wydruk faktury VAT: " + error, code);
  std::cout << "\nWydruk faktury VAT (raport nr 1, " << invoices.front().what << "): " << request.pdf << "\n";
  // The printout was given only the file name, so a connection is opened here for the lists that
  // look up variant ids. The warehouse list in the middle needs none.
  auto c = kv::productdb::OpenDatabase(database, error);
  if (!c) return Fail(error);
  ListDemoDocuments(*c, "Faktury pokazowe", invoices);
  ListDemoDocuments(*c, "Paragony pokazowe", kv::productdb::DemoReceipts());
  ListDemoDocuments(*c, "Korekty pokazowe", kv::productdb::DemoCorrections());
  ListDemoWarehouseDocuments();
  ListDemoDocuments(*c, "Faktury VAT RR pokazowe", kv::productdb::DemoRRInvoices());
  ListDemoDocuments(*c, "Faktury VAT RR korygujące pokazowe", kv::productdb::DemoRRCorrections());
  ListDemoDocuments(*c, "Faktury WNT pokazowe", kv::productdb::DemoWNTInvoices());
  return kExitOk;
}

// Lists the demo documents of the reverse-charge statement with the command that prints it.
void ListReverseChargeDemo() {
  // The statement covers a period, not one document, so there is a single command, and the
  // documents below it are only named by id and description.
  std::cout << "\nWykaz obrotu odwrotnego obciążenia (raport nr 217), pierwsze półrocze 2024:\n"
            << "  kolvantera run 217 --from 2024-01-01 --to 2024-06-30 --pdf PLIK\n"
            << "Dokumenty pokazowe z odwrotnym obciążeniem:\n";
  for (const auto& d : kv::productdb::DemoReverseChargeDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
}

// Lists the demo documents of the VAT registers and the variants of reports 10 and 9, with the
// commands that print the sales and the purchase register.
void ListVatRegisterDemo() {
  std::cout << "\nRejestr sprzedaży VAT (raport nr 10), pierwszy kwartał 2024:\n"
            << "  kolvantera run 10 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-03-31 --pdf PLIK\n"
            << "Warianty raportu 10 (--variant ID):\n";
  for (const auto& v : kv::productdb::DemoVatRegisterVariants())
    std::cout << "  " << static_cast<long long>(v.id) << "  " << v.name << "\n";
  // The hint about marked contractors is tied to the last entry of the variant list. A variant
  // added after that one would take over the hint, so new ones belong before it.
  std::cout << "  (" << static_cast<long long>(kv::productdb::DemoVatRegisterVariants().back().id)
            << " z zaznaczonymi kontrahentami: --mark 120:" << kv::productdb::kDemoVatMarkedContractors << ")\n";
  std::cout << "Dokumenty pokazowe rejestrów VAT:\n";
  for (const auto& d : kv::productdb::DemoVatRegisterDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
  // The purchase register repeats the scheme of the sales register with its own variants and
  // documents; the period in the heading and the dates in the command are separate texts and have
  // to be changed together.
  std::cout << "\nRejestr zakupu VAT (raport nr 9), pierwszy kwartał 2024:\n"
            << "  kolvantera run 9 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-03-31 --pdf PLIK\n"
            << "Warianty raportu 9 (--variant ID):\n";
  for (const auto& v : kv::productdb::DemoVatPurchaseVariants())
    std::cout << "  " << static_cast<long long>(v.id) << "  " << v.name << "\n";
  std::cout << "Dokumenty zakupu rejestru zakupu VAT:\n";
  for (const auto& d : kv::productdb::DemoVatPurchaseDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
}

// Lists the documents of company 2 on the cash method with the commands that print its sales and
// purchase registers (reports 10 and 9 with GLO:MP 1).
void ListCashMethodDemo() {
  // The part that both registers share: the company, its warehouse, the cash-method switch GLO:MP
  // and the context. It begins with a space because it is put straight after the report number,
  // giving "run 10 --company ..." and "run 9 --company ...".
  const std::string firma = " --company " + std::to_string(static_cast<long long>(kv::productdb::kDemoCashCompany)) +
                            " --warehouse " + std::to_string(static_cast<long long>(kv::productdb::kDemoCashWarehouse)) +
                            " --set GLO:MP=1 --set PRL:KONTEKST=REJ_DOK";
  std::cout << "\nRejestry VAT metody kasowej (raporty nr 10 i 9 z GLO:MP=1), firma 2 „Iskra”, marzec 2024:\n"
            << "  kolvantera run 10" << firma << " --from 2024-03-01 --to 2024-03-31 --variant 10 --pdf PLIK\n"
            << "  kolvantera run 9" << firma << " --from 2024-03-01 --to 2024-03-31 --variant 9 --pdf PLIK\n"
            << "  (grudzień 2012, reguły sprzed 2013: --from 2012-12-01 --to 2012-12-31)\n"
            << "Warianty raportu 10 dla metody kasowej (--variant ID):\n";
  for (const auto& v : kv::productdb::DemoCashVariants())
    std::cout << "  " << static_cast<long long>(v.id) << "  " << v.what << "\n";
  std::cout << "Sprzedaż metodą kasową:\n";
  for (const auto& d : kv::productdb::DemoCashSales())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
  std::cout << "Zakupy firmy metody kasowej:\n";
  for (const auto& d : kv::productdb::DemoCashPurchases())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
  // The rule for the number of further documents is only quoted as text here, not computed, so it
  // has to follow any change in the generator. By that rule a scale of 300 gives max(40, 30) = 40
  // sales and a scale of 1000 gives 100, with as many purchases.
  std::cout << "  (dalsze dokumenty od " << static_cast<long long>(kv::productdb::kDemoCashFirstGeneratedSale)
            << " i " << static_cast<long long>(kv::productdb::kDemoCashFirstGeneratedPurchase)
            << ": razem max(40, skala/10) sprzedaży i tyle samo zakupów)\n";
}

// Lists the demo documents of the accounting-entry exports with the commands that write them.
// Lists the demo variants of the warehouse printouts' and the VAT registers' editors with the command
// that opens each editor on its variant.
void ListEditorVariantsDemo() {
  std::vector<std::pair<std::string, std::string>> lines;
  // The entry names its editor window, and the report number is passed as the window's argument,
  // since the command must say which report's variant is being edited.
  for (const auto& v : kv::productdb::DemoEditorVariants())
    lines.emplace_back("kolvantera window " + std::string(v.editor) + " " + std::to_string(static_cast<int>(v.report)) +
                           " --variant " + std::to_string(static_cast<long long>(v.id)),
                       "„" + std::string(v.name) + "”: " + std::string(v.what));
  // A fixed example on top of the table: this variant is about a saved set of marked contractors,
  // and the matching variant of report 9 is mentioned only in the description.
  lines.emplace_back("kolvantera window RejestrSprzedazy_War 10 --variant 2400104",
                     "zaznaczeni kontrahenci: zestaw zapisany pod 10120 wraca przy otwarciu (raport 9: 2400111, 9120)");
  ListCommands("Warianty edytorów wydruków magazynowych i rejestrów VAT (--press ... --press ?BUTTON2 zapisuje)",
               lines);
}

void ListRaksDemo() {
  // Both runs of report 34 and the editor command use the same variant, so the last command opens
  // the settings that the two exports were written with. Report 36 gets no variant; it is given a
  // condition on document ids, 3400001 to 3400099, quoted because of its spaces.
  std::cout << "\nEksport zapisów księgowych do tabel DBF (raporty nr 34 i 36):\n"
            << "  kolvantera run 34 --variant " << static_cast<long long>(kv::productdb::kDemoRaksVariant)
            << " --save-as r.dbf --from 2024-03-01 --to 2024-03-31 --answer KASA_BRW=KG "
               "--answer RACHUNKI_FIRMY_BRW=PKO\n"
            << "  kolvantera run 34 --variant " << static_cast<long long>(kv::productdb::kDemoRaksVariant)
            << " --save-as r2010.dbf --from 2010-12-01 --to 2010-12-31 --answer KASA_BRW=KG "
               "--answer RACHUNKI_FIRMY_BRW=PKO\n"
            << "  kolvantera run 36 --save-as h.dbf --set \"PRL:FILTRSQL= a.ID_DOKUMENTU_HANDLOWEGO between 3400001 "
               "and 3400099\"\n"
            << "  kolvantera window RejestrDoRAKSA_War 34 --variant "
            << static_cast<long long>(kv::productdb::kDemoRaksVariant) << " --press ?BUTTON2\n"
            << "Dokumenty pokazowe eksportu zapisów księgowych:\n";
  for (const auto& d : kv::productdb::DemoRaksDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
}

// Lists the demo documents of the tax-book exchange file with the commands that write it.
void ListTaxBookDemo() {
  // One command writes the file for the whole quarter, so the documents below carry no commands of
  // their own.
  std::cout << "\nPlik wymiany z księgą podatkową (raport nr 25), pierwszy kwartał 2024:\n"
            << "  kolvantera run 25 --from 2024-01-01 --to 2024-03-31 --save-as r.wpm\n"
            << "  kolvantera window RejestrDoWimera_War 25 --press ?BUTTON2\n"
            << "Dokumenty pokazowe pliku wymiany:\n";
  for (const auto& d : kv::productdb::DemoTaxBookDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
}

// Lists the demo documents of the factoring export with the command that writes their files.
void ListFactoringDemo() {
  // All the documents go out in one command. Their ids come ready for --mark from
  // DemoFactoringMarks, while the loop below reads DemoFactoringDocuments, so the two must
  // describe the same documents.
  std::cout << "\nEksport do Handlowego-Hellera (pliki faktoringu), zaznaczone dokumenty z października 2025:\n"
            << "  kolvantera window EKSPORTDOHELLERA --mark 4:" << kv::productdb::DemoFactoringMarks()
            << " --type ?KATALOG=KATALOG --press ?GENERUJ\n"
            << "Dokumenty pokazowe plików faktoringu:\n";
  for (const auto& d : kv::productdb::DemoFactoringDocuments())
    std::cout << "  " << static_cast<long long>(d.id) << "  " << d.what << "\n";
}

// Lists the demo compensation notes with the command that prints each, and a bank document that
// the note refuses.
void ListCompensationDemo(kv::db::Connection& c) {
  std::cout << "\nNoty kompensacyjne pokazowe (raport nr 113):\n";
  for (const auto& n : kv::productdb::DemoCompensationNotes()) {
    const std::string command =
        "kolvantera run 113 --document " + std::to_string(static_cast<long long>(n.id)) + " --pdf PLIK";
    // setw pads by bytes, which is enough here because the command is plain ASCII. With a
    // seven-digit id the command has 48 characters and gets two spaces; a longer one is not cut,
    // it only moves its description. The width applies to one output, but std::left stays set, so
    // std::right puts the stream back for later output.
    std::cout << "  " << std::left << std::setw(50) << command << std::right << n.number << ": " << n.what << "\n";
  }
  // Shows a document that the note turns down. min() without grouping gives one row even when
  // there is no document of type BP, so the row alone proves nothing; the test for empty text
  // keeps a command without an id from being printed.
  auto rs = c.query("select min(d.ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t "
                    "on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'BP'");
  if (rs->next() && !rs->text(0).empty()) {
    const std::string command = "kolvantera run 113 --document " + rs->text(0) + " --pdf PLIK";
    std::cout << "  " << std::left << std::setw(50) << command << std::right
              << "dokument bankowy: odmowa, nic nie zostaje zablokowane\n";
  }
}

// Lists the demo contractors of the contractor browse with the commands that open it.
void ListContractorDemo() {
  // The commands are fixed examples, and the marked ids 1200001 and 1200011 must belong to
  // contractors of the list printed below them. The options after a window name are steps in the
  // order they should happen, such as typing a text and then pressing a button.
  std::cout << "\nPrzeglądarka kontrahentów, filtr i korespondencja seryjna:\n"
            << "  kolvantera window Kontrahent2_Brw --set GLOBALREQUEST=4 --type ?LOKATOR=Hurt --press Wybierz "
               "--show KON:ID_KONTRAHENTA\n"
            << "  kolvantera window FiltrKontrahenta --type ?FK1:MIASTO=Kraków --press Zatwierdź\n"
            << "  kolvantera window EMAIL 120 --mark 120:1200001,1200011 --type ?MSGSUBJECT=Cennik --press Wyślij\n"
            << "Kontrahenci pokazowi:\n";
  for (const auto& k : kv::productdb::DemoContractors())
    std::cout << "  " << static_cast<long long>(k.id) << "  " << k.what << "\n";
}

// Lists the demo statements of the statement designer with the command that gives their rows.
void ListDesignerDemo(kv::db::Connection& c) {
  std::cout << "\nZestawienia kreatora (wiersze: kolvantera sql --designer ID; lista wyników do pliku:\n"
            << "dopisz --save-as PLIK.xls, PLIK.csv albo PLIK.txt):\n";
  // The demo table has names, not ids, so each id is read by name from the database that is open.
  // A statement that is not in it is skipped, which lets the command work on a database where some
  // were deleted.
  for (const auto& z : kv::productdb::DemoStatements()) {
    auto rs = c.query("select ID_RAPORTU from RAPORT where NAZWA = ?", {std::string(z.name)});
    if (!rs->next()) continue;
    const std::string command =
        "kolvantera sql --designer " + rs->text(0) + (z.period ? " --from 2024-01-01 --to 2024-06-30" : "");
    // With a period the command has 60 characters plus the id, so ids of up to five digits still
    // leave a space before the name in a column of 66.
    std::cout << "  " << std::left << std::setw(66) << command << std::right << z.name << "\n";
  }
  // Run as the launch window runs them: printed, or written to the file of their save dialog.
  std::cout << "Zestawienia kreatora wykonywane jak z okna „Drukuj” (kolvantera run ID; pliki przez --save-as;\n"
            << "okno: kolvantera launch ID --press ?BUTTON7:2):\n";
  for (const auto& z : kv::productdb::DemoStatements()) {
    // The join also brings the kind of output the statement is saved with. It is an inner join, so
    // a statement without a row in PARAMETRY_RAPORTU is left out of this list, though it was shown
    // in the one above.
    auto rs = c.query("select r.ID_RAPORTU, p.RODZAJRAPORTU from RAPORT r inner join PARAMETRY_RAPORTU p on "
                      "(p.ID_RAPORTU = r.ID_RAPORTU) where r.NAZWA = ?",
                      {std::string(z.name)});
    if (!rs->next()) continue;
    const std::string id = rs->text(0);
    const long long kind = std::atoll(rs->text(1).c_str());
    // Kind 0 is printed to a PDF and does not use this ending; 1 gives .xls, 2 gives .csv and any
    // other value .txt. A statement with id 500 and kind 2 becomes "kolvantera run 500 --save-as
    // zestawienie500.csv". Empty text was read as 0 above, so it counts as a printout.
    const char* ext = kind == 1 ? ".xls" : kind == 2 ? ".csv" : ".txt";
    const std::string command = "kolvantera run " + id +
                                (kind == 0 ? " --pdf zestawienie" + id + ".pdf" : " --save-as zestawienie" + id + ext) +
                                (z.period ? " --from 2024-01-01 --to 2024-06-30" : "");
    // The length is capped at 85 before the subtraction, so at least one space is left and the
    // unsigned difference cannot wrap: a command of 80 characters gets 6 spaces, one of 90 gets 1.
    std::cout << "  " << command << std::string(86 - std::min<std::size_t>(85, kv::utf8::Length(command)), ' ')
              << z.name << "\n";
  }
  // The statements of the wizard's templates, as the wizard saves them.
  std::cout << "Szablony kreatora zestawień (kreator: kolvantera window KREATORZESTAWIEN; szablon 2 pyta o kontrahenta):\n";
  for (const auto& z : kv::productdb::WizardDemoStatements()) {
    // The wizard's statements are found by name in the same way, but their commands print to a PDF
    // without asking for the output kind. The id is used twice, for the run and in the file name,
    // so the files of different statements do not overwrite each other.
    auto rs = c.query("select ID_RAPORTU from RAPORT where NAZWA = ?", {std::string(z.name)});
    if (!rs->next()) continue;
    const std::string command = "kolvantera run " + rs->text(0) + " --pdf szablon" + rs->text(0) + ".pdf" +
                                (z.period ? " --from 2024-01-01 --to 2024-06-30" : "");
    std::cout << "  " << command << std::string(86 - std::min<std::size_t>(85, kv::utf8::Length(command)), ' ')
              << z.name << "\n";
  }
  // The designer's windows over the first of them.
  auto rs = c.query("select ID_RAPORTU from RAPORT where NAZWA = ?", {std::string(kv::productdb::DemoStatements()[0].name)});
  // The window examples need a saved statement to open. When the first demo statement is missing
  // the function ends here, so anything that does not depend on it has to be printed earlier.
  if (!rs->next()) return;
  const std::string id = rs->text(0);
  std::cout << "Okna kreatora nad zapisanym zestawieniem " << id << " (obraz okna: --screenshot PLIK.png):\n";
  // The commands are std::string because some are joined with the id found above. The windows
  // without --document start with nothing loaded, next to those opened on the saved statement.
  const std::pair<std::string, const char*> okna[] = {
      {"kolvantera window WYBIERZPOLA 1 Artykuł --document " + id, "edycja pól"},
      {"kolvantera window EdycjaPola 1 --document " + id, "edycja pierwszego pola"},
      {"kolvantera window NAGLOWEKSTOPKARAPORTU --document " + id, "nagłówek i zakończenie raportu"},
      {"kolvantera window NAZWARAPORTU", "nazwa nowego zestawienia"},
      {"kolvantera window ANALIZATOR 0 --document " + id, "generator zestawień nad zestawieniem"},
      {"kolvantera window ANALIZATOR 1", "generator zestawień: nowe zestawienie"},
      {"kolvantera window KREATORZESTAWIENOKNO", "kreator zestawień"},
      {"kolvantera window KREATORZESTAWIEN", "kreator, potem generator zestawień"}};
  // The cap at 66 keeps the unsigned subtraction from wrapping for a long command. Counting
  // characters matters in the first row: "Artykuł" has 7 characters but 8 bytes, so padding by
  // bytes would put its description one place off.
  for (const auto& [command, what] : okna)  // the column counted in characters, not bytes
    std::cout << "  " << command << std::string(66 - std::min<std::size_t>(66, kv::utf8::Length(command)), ' ') << what
              << "\n";
}

// Lists what the demo's group printing, report choice, outside launchers and statement menus show,
// with their commands.
void ListGroupDemo() {
  std::cout << "\nWydruk grupowy, wybór raportu, raporty zewnętrzne, zestawienia:\n";
  // The entry holds all that follows the program's name, the subcommand included, as this group
  // mixes different commands. The description goes on its own line, so no column has to be worked
  // out.
  for (const auto& c : kv::productdb::GroupDemoCalls())
    std::cout << "  kolvantera " << c.command << "\n      " << c.what << "\n";
}

// Lists the variants of the balances of settlements with the command that prints each.
void ListBalancesDemo() {
  std::cout << "\nSalda rozliczeń (raport nr 104), z menu zestawień, na dzień 30.06.2024:\n";
  // The day 30.06.2024 stands both in the heading and, as --today 2024-06-30, in each command. The
  // two texts are separate, so change them together, here and for report 107 below.
  for (const auto& v : kv::productdb::DemoBalanceVariants()) {
    const std::string command = "kolvantera run 104 --variant " + std::to_string(static_cast<long long>(v.id)) +
                                " --set PRL:KONTEKST=ZEST_FIN --today 2024-06-30 --pdf PLIK";
    std::cout << "  " << command << "\n      " << v.name << ": " << v.what << "\n";
  }
  std::cout << "\nSalda rozliczeń z transakcjami (raport nr 107), z menu zestawień, na dzień 30.06.2024:\n";
  for (const auto& v : kv::productdb::DemoTransactionVariants()) {
    const std::string command = "kolvantera run 107 --variant " + std::to_string(static_cast<long long>(v.id)) +
                                " --set PRL:KONTEKST=ZEST_FIN --today 2024-06-30 --pdf PLIK";
    std::cout << "  " << command << "\n      " << v.name << ": " << v.what << "\n";
  }
  // Reports 103, 105 and 106 are shown by context and filter, not by variant, so their commands
  // are fixed text. The filter for 105 picks payers 1050001 to 1050003, and the description under
  // it holds only while the demo data keeps those ids.
  std::cout << "\nListy transakcji rozrachunkowych (raporty nr 103, 105 i 106), na dzień 30.06.2024:\n"
               "  kolvantera run 103 --set PRL:KONTEKST=ZEST_FIN --today 2024-06-30 --pdf PLIK\n"
               "      raport skrócony: każdy rozrachunek firmy poza rodzajem 'P', z podsumowaniem końcowym\n"
               "  kolvantera run 103 --set PRL:KONTEKST=VN_Rozrachunki --set \"PRL:FILTR=ROZ:SYM_WAL = 'EUR'\" "
               "--today 2024-06-30 --pdf PLIK\n"
               "      z listy rozrachunków: rozrachunki w euro (zaznaczone, jeśli są zaznaczone)\n"
               "  kolvantera run 105 --set PRL:KONTEKST=ZEST_FIN --today 2024-06-30 --pdf PLIK\n"
               "      raport szczegółowy: rozrachunki z zapłatami według kontrahentów, pracowników i urzędów\n"
               "  kolvantera run 105 --set PRL:KONTEKST=VN_Rozrachunki --set \"PRL:FILTR=ROZ:ID_PLATNIKA >= 1050001 "
               "AND ROZ:ID_PLATNIKA <= 1050003\" --today 2024-06-30 --pdf PLIK\n"
               "      zapłaty po terminie z notą odsetkową i bez, w terminie, częściowe; dwaj kontrahenci ELMAX\n"
               "  kolvantera run 106 --set PRL:KONTEKST=ZEST_FIN --today 2024-06-30 --pdf PLIK\n"
               "      bilansówka: sumy kontrahentów, pracowników i urzędów, razem\n";
}

// Lists the payment demands and interest notes of the demo with the commands that print them, then
// their variants and editors.
void ListDemandsDemo() {
  std::cout << "\nWezwania do zapłaty (raport nr 102) i noty odsetkowe (raport nr 101), na dzień 30.06.2024:\n";
  for (const auto& d : kv::productdb::DemoDemandDocuments()) {
    const long long r = static_cast<long long>(d.report), id = static_cast<long long>(d.id);
    std::string command = "kolvantera run " + std::to_string(r) + " --document " + std::to_string(id);
    // Only the payment demands (102) get a variant and a prepared answer to continue; the interest
    // notes (101) are listed with the report and document alone.
    if (r == 102) command += " --variant 1020001 --answer kontynuować=Tak";
    std::cout << "  " << command << " --today 2024-06-30 --pdf PLIK\n      " << d.what << "\n";
  }
  std::cout << "\nWarianty wezwań i not (kolvantera window Wezwanie_War 102 --variant ID, Nota_War 101):\n";
  for (const auto& v : kv::productdb::DemoDemandVariants())
    std::cout << "  " << static_cast<long long>(v.id) << " (raport " << static_cast<long long>(v.report) << "): " << v.name
              << "\n";
}

// Lists the demo customer orders with the command that prints each (by its number, in its
// warehouse; the pro forma's orders as 203, two as the confirmation 205), then the variants of 201,
// 203 and 205.
void ListOrdersDemo(kv::db::Connection& c) {
  std::vector<std::pair<std::string, std::string>> lines;
  // An order is printed by its number, not by its id, so the number is first looked up in the
  // database. When there is none the result is an empty string, which tells the callers to skip
  // the line. The number is quoted, but the answer is added as it is and has to be one word. The
  // output option is left to the callers, so that the variants can add --variant before it.
  auto polecenie = [&](std::string_view raport, double id, std::string_view answer, double warehouse = 1) {
    const std::string numer = kv::productdb::DemoOrderNumber(c, id);
    if (numer.empty()) return std::string();
    std::string command = "kolvantera run " + std::string(raport) + " --set \"PRL:ID_STRING=" + numer + "\"";
    if (warehouse != 1) command += " --warehouse " + std::to_string(static_cast<long long>(warehouse));
    if (!answer.empty()) command += " --answer " + std::string(answer);
    return command;
  };
  // The choice of report leans on how the demo orders are numbered: an order with no report of its
  // own counts as a pro forma one when its id is kZamowienieBrutto or higher. A new order
  // therefore needs an id on the right side of that bound, or its report filled in.
  for (const auto& z : kv::productdb::DemoOrders()) {
    // The orders of the pro forma print as 203; the others as their report says, else as 201.
    const std::string_view raport = !z.report.empty()                          ? z.report
                                    : z.id >= kv::productdb::kZamowienieBrutto ? std::string_view("203")
                                                                               : std::string_view("201");
    if (auto command = polecenie(raport, z.id, z.answer, z.warehouse); !command.empty())
      lines.emplace_back(command + " --pdf PLIK", std::string(z.what));
  }
  // These are further prints of orders under a named report. No warehouse is passed, so the
  // default of 1 applies and the command gets no --warehouse.
  for (const auto& p : kv::productdb::DemoOrderPrints())
    if (auto command = polecenie(p.report, p.order, p.answer); !command.empty())
      lines.emplace_back(command + " --pdf PLIK", std::string(p.what));
  for (const auto& v : kv::productdb::DemoOrderVariants()) {
    // A variant needs some order to be shown on. Its own order comes first; with 0 there, report
    // 201 takes kZamowienieTrzyPozycje and the other reports take kZamowienieBrutto.
    const double zamowienie = v.order != 0 ? v.order
                              : v.report == 201 ? kv::productdb::kZamowienieTrzyPozycje
                                                : kv::productdb::kZamowienieBrutto;
    if (auto command = polecenie(std::to_string(static_cast<long long>(v.report)), zamowienie, {}); !command.empty())
      lines.emplace_back(command + " --variant " + std::to_string(static_cast<long long>(v.id)) + " --pdf PLIK",
                         "wariant „" + std::string(v.name) + "”: " + std::string(v.what));
  }
  // The editor opens on a variant alone, so these lines need no order number and none is skipped.
  for (const auto& v : kv::productdb::DemoOrderEditorVariants())
    lines.emplace_back("kolvantera window ZD_WariantyOkno " + std::to_string(static_cast<long long>(v.report)) +
                           " --variant " + std::to_string(static_cast<long long>(v.id)),
                       "edycja wariantu „" + std::string(v.name) + "”: " + std::string(v.what));
  ListCommands("Zamówienia pokazowe (raporty 201–205 i 207; w tekście: --set GLO:DRUKUJTEKSTOWO=2 --save-as PLIK.txt)",
               lines);
}

// Lists the demo production orders with the commands that print each (report 26) and the analyses
// of report 27: all open assembly orders, one order, the marked ones.
void ListProductionDemo() {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& z : kv::productdb::DemoProductionOrders()) {
    std::string command = "kolvantera run 26 --document " + std::to_string(static_cast<long long>(z.id));
    // Warehouse 1 is left out of the command and any other is named, so an order of warehouse 2 is
    // listed with --warehouse 2.
    if (z.warehouse != 1) command += " --warehouse " + std::to_string(static_cast<long long>(z.warehouse));
    lines.emplace_back(command + " --pdf PLIK", std::string(z.what));
  }
  const std::string montaz = std::to_string(static_cast<long long>(kv::productdb::kZlecenieMontazu));
  lines.emplace_back("kolvantera run 26 --document " + montaz + " --variant " +
                         std::to_string(static_cast<long long>(kv::productdb::kWariantZleceniaPelny)) + " --pdf PLIK",
                     "wariant „Pełny”: pola dodatkowe, linie „W:” z wariantem, linie rozdzielające pozycje");
  // With neither a document nor marks in the command, the analysis takes all open orders only for
  // a user who has none marked, which is why user 2 is named here.
  lines.emplace_back("kolvantera run 27 --user 2 --pdf PLIK",
                     "analiza wszystkich otwartych zleceń montażu magazynu MG (użytkownik bez zaznaczonych zleceń)");
  lines.emplace_back("kolvantera run 27 --document " + montaz + " --pdf PLIK", "analiza jednego zlecenia");
  // Unlike the two commands above, this one changes data: the orders given with --mark replace
  // those the user had marked before.
  lines.emplace_back("kolvantera run 27 --mark 49:" + std::to_string(static_cast<long long>(kv::productdb::kZlecenieKlienta)) +
                         " --pdf PLIK",
                     "analiza zaznaczonych zleceń (zaznaczone zlecenia użytkownika zostają zastąpione)");
  ListCommands("Zlecenia produkcyjne (raport nr 26; w tekście: --set GLO:DRUKUJTEKSTOWO=2 --save-as PLIK.txt) i ich analiza (raport nr 27)",
               lines);
}

// Lists the demo price changes (report 190) and liquidity analyses (report 50) with their variants.
void ListPriceChangeDemo() {
  namespace p = kv::productdb;
  // Ids are held as double; without the cast to_string would write "190.000000" for 190, which is
  // not the form of an id in these commands.
  const auto id = [](double v) { return std::to_string(static_cast<long long>(v)); };
  std::vector<std::pair<std::string, std::string>> lines;
  // Each price change is shown with the same net-price variant, so that the lines differ only in
  // the document; the loop after it does the reverse and shows the other variants on the one
  // document kPrzecena.
  for (const auto& z : p::DemoPriceChanges())
    lines.emplace_back("kolvantera run 190 --document " + id(z.id) + " --variant " + id(p::kWariantPrzecenyNetto) +
                           " --pdf PLIK",
                       std::string(z.what));
  for (const auto& [wariant, opis] : std::vector<std::pair<double, const char*>>{
           {p::kWariantPrzecenyBrutto, "wariant „Brutto, cena hurtowa”: ceny brutto jednego rodzaju ceny"},
           {p::kWariantPrzecenyDomyslna, "wariant „Tylko cena domyślna”"},
           {p::kWariantPrzecenyIndeks, "wariant „Wg indeksu, kody kreskowe”"}})
    lines.emplace_back("kolvantera run 190 --document " + id(p::kPrzecena) + " --variant " + id(wariant) + " --pdf PLIK", opis);
  for (const auto& a : p::DemoLiquidityAnalyses())
    lines.emplace_back("kolvantera run 50 --document " + id(a.id) + " --variant " + id(p::kWariantAnalizyZDostawami) +
                           " --pdf PLIK",
                       std::string(a.what) + ", z dostawami");
  // The leading minus in PRL:ORDER asks for descending order, hence "from the highest income" in
  // the description.
  lines.emplace_back("kolvantera run 50 --document " + id(p::kAnalizaPlynnosci) + " --variant " +
                         id(p::kWariantAnalizyBezDostaw) + " --set \"PRL:ORDER=-ANAP:SUMA_PRZYCHODOW\" --pdf PLIK",
                     "bez dostaw, od największego przychodu");
  ListCommands("Protokoły przeceny (raport nr 190) i analizy płynności (raport nr 50)", lines);
}

// Prints the rows of a statement, one a line; the columns in `dates` are day numbers shown as dates.
void PrintRows(kv::db::Connection& c, const std::string& title, const std::string& sql, std::set<int> dates = {},
               int maxRows = 5) {
  std::cout << "\n" << title << ":\n";
  auto rs = c.query(sql);
  // The limit is tested before next(), so no row beyond it is fetched. The default of 5 is what
  // the titles with "pierwszych pięć" promise, so a call with another limit needs another title. A
  // statement without rows leaves just its title.
  for (int n = 0; n < maxRows && rs->next(); ++n) {
    std::cout << " ";
    for (int i = 0; i < rs->columnCount(); ++i) {
      std::string text = rs->text(i);
      // Columns are counted from 0, in the order of the select list. The day number comes as text
      // and is converted back first; empty text becomes 0 and is shown as the date of day 0.
      if (dates.count(i)) text = kv::DayToIso(static_cast<kv::DayNumber>(std::atol(text.c_str())));
      std::cout << (i ? " | " : " ") << text;
    }
    std::cout << "\n";
  }
}

int RunDemo(std::vector<std::string>& words) {
  Args args(words);
  // The path is taken from the arguments before they are checked, so that --db and its value are
  // not reported as an unknown option or a stray word.
  std::string file = DatabasePath(args);
  if (auto m = args.misuse(); !m.empty()) return UsageError(Demo(), m);
  if (auto unknown = args.unknownOption(); !unknown.empty()) return UsageError(Demo(), "nieznana opcja „" + unknown + "”");
  if (!args.rest().empty()) return UsageError(Demo(), "nieoczekiwany argument „" + args.rest()[0] + "”");
  std::error_code ec;
  // With an error code exists() does not throw; a path that cannot be examined counts as missing,
  // and the attempt to create the file then reports what is wrong. A file that is already there is
  // used as it is and is not filled with demo data.
  if (!std::filesystem::exists(file, ec)) {
    kv::productdb::CreateOptions options;
    options.demo = true;
    auto outcome = kv::productdb::CreateDatabase(file, options);
    if (!outcome.ok) return Fail(outcome.error);
    std::cout << "Utworzono bazę demonstracyjną " << file << ".\n";
  }
  std::string error;
  auto c = kv::productdb::OpenDatabase(file, error);
  if (!c) return Fail(error);
  std::cout << "Baza danych: " << file << "\n\nLiczba wierszy w tabelach:\n";
  // Empty tables are left out to keep the list short. The name is aligned left and the count
  // right, and the table names are plain ASCII, so setw is enough for the columns.
  for (const auto& t : kv::productdb::CountRows(*c))
    if (t.rows > 0) std::cout << "  " << std::left << std::setw(34) << t.table << std::right << std::setw(9) << t.rows << "\n";
  PrintRows(*c, "Firma", "select NAZWA_PELNA, NIP, REGON from FIRMA");
  // The 1 marks DATA_OD, the second column, as a date, and the limit is raised to 20 because an
  // address has a row for each day from which it is valid.
  PrintRows(*c, "Adresy firmy (ważne od dnia)",
            "select RODZAJ, DATA_OD, KOD_POCZTOWY, MIEJSCOWOSC, ULICA, NR_DOMU from ADRESY_FIRMY "
            "order by ID_FIRMY, RODZAJ, DATA_OD",
            {1}, 20);
  PrintRows(*c, "Kontrahenci (pierwszych pięciu)",
            "select ID_KONTRAHENTA, NAZWA, NIP, KOD_POCZTOWY, MIEJSCOWOSC from KONTRAHENT order by ID_KONTRAHENTA");
  // DATA_WYSTAWIENIA is the third column, so its index is 2. Adding a column before it means
  // moving the index, or the day number is printed raw and another column is turned into a date.
  PrintRows(*c, "Dokumenty handlowe (pierwszych pięć)",
            "select d.NUMER, t.SYGNATURA, d.DATA_WYSTAWIENIA, d.KONTRAHENT, d.WARTOSC_NETTO, d.WARTOSC_BRUTTO "
            "from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
            "order by d.ID_DOKUMENTU_HANDLOWEGO",
            {2});
  PrintRows(*c, "Dokumenty kasowe (pierwszych pięć)",
            "select d.NUMER, t.SYGNATURA, d.KWOTA, d.TYTULEM from DOKUMENT_FINANSOWY d "
            "join TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA in ('KP', 'KW') "
            "order by d.ID_DOKUMENTU_FINANSOWEGO");
  PrintRows(*c, "Raporty w katalogu (pierwszych pięć)",
            "select ID_RAPORTU, NAZWA from RAPORT order by ID_RAPORTU");
  // A failed printout ends the command with its code, and the lists after it are not shown. The
  // connection opened above stays open meanwhile, as the lists that follow still need it.
  if (int code = ShowDemoReport(file); code != kExitOk) return code;
  ListCashAndTransferDemo(*c);
  if (int code = ShowDemoInvoice(file); code != kExitOk) return code;
  ListReverseChargeDemo();
  ListVatRegisterDemo();
  ListCashMethodDemo();
  ListEditorVariantsDemo();
  ListTaxBookDemo();
  ListFactoringDemo();
  ListRaksDemo();
  ListContractorDemo();
  ListCompensationDemo(*c);
  ListDesignerDemo(*c);
  ListGroupDemo();
  ListBalancesDemo();
  ListDemandsDemo();
  ListOrdersDemo(*c);
  ListProductionDemo();
  ListPriceChangeDemo();
  return kExitOk;
}

// The help names the default database path, which is known only at run time, so the text is put
// together on the first call. The static keeps that one object, so the returned reference stays
// valid for the host and for UsageError.
const Command& Demo() {
  static const Command command{
      "demo", "baza demonstracyjna i jej zawartość",
      "Użycie: kolvantera demo [--db PLIK]\n\n"
      "Tworzy bazę demonstracyjną, gdy jej jeszcze nie ma (--db, zmienna KOLVANTERA_DB albo " +
          DefaultDatabasePath() + "), i pokazuje, co zawiera.",
      RunDemo};
  return command;
}

KV_HOST_COMMAND(Demo());

}  // namespace
}  // namespace kvhost
