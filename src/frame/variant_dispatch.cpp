/*
 * Turns a report number into a run of the editor window for that report's variants. Editors sit by
 * name in one mutex-guarded registry, while constant tables map report numbers to those names and
 * say how the variant id is passed. EDYCJAWARIANTU first looks up the stored name of the variant,
 * then picks a dispatcher by the number's range; the dispatcher finds the row and RunVariantEditor
 * calls the editor. The outcome travels beside the returned name in GLOBALRESPONSE, where 1 means
 * saved, so that global must still be intact when EDYCJAWARIANTU reads it.
 */
#include "frame/variant_dispatch.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "frame/window_procedures.h"
#include "shared/report_numbers.h"

namespace kv {

namespace {

using P = VariantIdPassing;

// The transparent comparator std::less<> lets the map be searched with a string_view without
// building a std::string. Editors are held by shared_ptr, so an entry can be swapped while the old
// editor object stays alive elsewhere.
struct EditorRegistry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const VariantEditor>, std::less<>> editors;
};

// A function-local static, because editors register from static initialisers in other translation
// units whose order is not fixed: the registry is built by whichever call comes first.
EditorRegistry& Editors() {
  static EditorRegistry registry;
  return registry;
}

}  // namespace

// A name registered again replaces its earlier editor. The result is constantly true and exists so
// that KV_VARIANT_EDITOR can initialise a static variable with the call.
bool RegisterVariantEditor(std::string name, VariantEditor editor) {
  auto& r = Editors();
  std::lock_guard lock(r.mutex);
  r.editors[std::move(name)] = std::make_shared<const VariantEditor>(std::move(editor));
  return true;
}

const VariantEditor* FindVariantEditor(std::string_view name) {
  auto& r = Editors();
  std::lock_guard lock(r.mutex);
  auto it = r.editors.find(name);
  // Editors register while the library loads and are never removed: the pointer stays valid.
  return it == r.editors.end() ? nullptr : it->second.get();
}

VariantEditorStandIn::VariantEditorStandIn(std::string name, VariantEditor editor) : name_(std::move(name)) {
  auto& r = Editors();
  std::lock_guard lock(r.mutex);
  auto& place = r.editors[name_];
  previous_ = place;
  place = std::make_shared<const VariantEditor>(std::move(editor));
}

VariantEditorStandIn::~VariantEditorStandIn() {
  auto& r = Editors();
  std::lock_guard lock(r.mutex);
  // The stand-in stays allocated: a caller may still hold the pointer FindVariantEditor gave.
  static std::vector<std::shared_ptr<const VariantEditor>> retired;
  retired.push_back(r.editors[name_]);
  if (previous_)
    r.editors[name_] = previous_;
  else
    r.editors.erase(name_);
}

// The table is built once and never changes, so pointers to its rows stay valid for the whole run.
// Reports 7, 12 and 19 pass the id by value: an id their editor saves under does not reach the
// caller. One editor may serve several rows, as WZ_War does for 3, 56 and 15.
const std::vector<VariantEditorRow>& KtVariantEditors() {
  static const std::vector<VariantEditorRow> table = {
      {{1}, "FakturaVAT_War", P::ByAddress},
      {{2}, "WZk_War", P::ByAddress},
      {{3, 56}, "WZ_War", P::ByAddress},
      {{54}, "RO_War", P::ByAddress},
      {{4, 53, 57, 58}, "PZ_War", P::ByAddress},
      {{5}, "Paragon_War", P::ByAddress},
      {{6, 18, 59}, "PrzychSum_War", P::ByAddress},
      {{7}, "RozchSum_War", P::ByValue},
      {{19}, "RozchSum_War", P::ByValue},
      {{8, 20}, "ZestIloscWart_War", P::ByAddress},
      {{9}, "RejestrZakupu_War", P::ByAddress},
      {{10}, "RejestrSprzedazy_War", P::ByAddress},  // the saved id goes back: saving again updates it
      {{11}, "NajlepsiOdbiorcy_War", P::ByAddress},
      {{12}, "WykazDokMag_War", P::ByValue},
      {{14}, "FakturaVATKor_War", P::ByAddress},
      {{15}, "WZ_War", P::ByAddress},
      {{16}, "PZ_War", P::ByAddress},
      {{17}, "Wyniki_War", P::ByAddress},
      {{21}, "StanMagazynu_War", P::ByAddress},
      {{22}, "Zwroty_Rap", P::ByAddress},
      {{23}, "FakturaVAT_War", P::ByAddress},
      {{24}, "ZestawDokMag_War", P::ByAddress},
      {{25}, "RejestrDoWimera_War", P::ByAddress},
      {{26}, "ZlecenieProdukcyjne_War", P::ByAddress},
      {{34}, "RejestrDoRAKSA_War", P::ByAddress},  // the saved id goes back, as for report 25
      {{45}, "FakturaVAT_RR_War", P::ByAddress},
      {{46}, "FakturaVAT_RR_Kor_War", P::ByAddress},
      {{47}, "WZ_ZbiorczeWar", P::ByAddress},
      {{48, 65}, "FakturaVAT_War", P::ByAddress},
      {{49, 66}, "FakturaVATKor_War", P::ByAddress},
      {{50}, "AnalizaPlynnosci_War", P::ByAddress},
      {{52}, "NajlepsiOdbiorcy_War", P::ByAddress},
      {{60}, "WykazFak_RR_War", P::ByAddress},
      {{61}, "FakturaVATmarza_War", P::ByAddress},
      {{62}, "FakturaVATmarzaKor_War", P::ByAddress},
  };
  return table;
}

const std::vector<VariantEditorRow>& VnVariantEditors() {
  static const std::vector<VariantEditorRow> table = {
      {{101}, "Nota_War", P::ByAddress},
      {{102}, "Wezwanie_War", P::ByAddress},
      {{104, 107}, "SaldaRozliczWariantOkno", P::ByAddress},
      {{110, 111}, "KPKW_War", P::ByAddress},
      {{112, 117}, "Przelew_War", P::ByAddress},
      {{115, 116}, "RapKasBank_War", P::ByAddress},
      {{121, 122, 123}, "Remanent_War", P::ByAddress},
      {{152}, "Ranking_War", P::ByAddress},
      {{153}, "Obrot_Pracownika_War", P::ByAddress},
      {{154}, "ListaKontrahentow_War", P::ByAddress},
      {{190}, "Przecena_War", P::ByAddress},
      {{490, 491}, "SerwisZlecenie_War", P::ByAddress},
  };
  return table;
}

const std::vector<VariantEditorRow>& ZdVariantEditors() {
  static const std::vector<VariantEditorRow> table = {
      {{203, 205}, "ProFormaWariantOkno", P::ByAddress},
      {{210}, "RaportKontroliSystemu_War", P::ByAddress},
  };
  return table;
}

// The double is compared with whole numbers exactly, so 15 finds its row while 15.5 finds none.
const VariantEditorRow* FindVariantEditorRow(const std::vector<VariantEditorRow>& table, double reportNumber) {
  for (const auto& row : table)
    for (int n : row.numbers)
      if (reportNumber == n) return &row;
  return nullptr;
}

std::string RunVariantEditor(const char* editorName, VariantIdPassing passing, double reportNumber, double& variantId,
                             std::string_view name) {
  // The registry lock is released before the editor runs, so an editor may itself look up or run
  // another one without deadlocking on the mutex.
  const VariantEditor* editor = FindVariantEditor(editorName);
  if (!editor) {
    // The cast drops the decimals that to_string would print for a double: "12" instead of
    // "12.000000".
    sulrun::MSG_OSTRZEZENIE("Edycja wariantu raportu nr " + std::to_string(static_cast<long long>(reportNumber)) +
                            " (" + editorName + ") nie jest dostępna w tej wersji programu.");
    kelda::GLOBALRESPONSE = 2;
    return {};
  }
  // The editor still needs something to write to, so it gets a local copy; whatever id it stores
  // there is dropped on return.
  if (passing == VariantIdPassing::ByValue) {
    double copy = variantId;
    return (*editor)(reportNumber, copy, name);
  }
  return (*editor)(reportNumber, variantId, name);
}

namespace {

// A number in no row opens nothing, gives the String<50> as constructed and leaves GLOBALRESPONSE
// as it was.
String<50> RunFromTable(const std::vector<VariantEditorRow>& table, double reportNumber, double& variantId,
                        std::string_view name) {
  String<50> result;
  if (const VariantEditorRow* row = FindVariantEditorRow(table, reportNumber))
    result = RunVariantEditor(row->editor, row->passing, reportNumber, variantId, name);
  return result;
}

}  // namespace

String<50> KT_WARIANTY(double reportNumber, double& variantId, std::string_view name) {
  return RunFromTable(KtVariantEditors(), reportNumber, variantId, name);
}

String<50> VN_WARIANTY(double reportNumber, double& variantId, std::string_view name) {
  return RunFromTable(VnVariantEditors(), reportNumber, variantId, name);
}

// Unlike the KT and VN dispatchers, this one has a general editor to fall back on: 203 opens
// ProFormaWariantOkno, but 204, in no row, opens ZD_WariantyOkno.
std::string ZD_WARIANTY(double reportNumber, double& variantId, std::string_view name) {
  if (const VariantEditorRow* row = FindVariantEditorRow(ZdVariantEditors(), reportNumber))
    return RunVariantEditor(row->editor, row->passing, reportNumber, variantId, name);
  return RunVariantEditor("ZD_WariantyOkno", VariantIdPassing::ByAddress, reportNumber, variantId, name);
}

std::string SL_WARIANTY(double reportNumber, double& variantId, std::string_view name) {
  if (reportNumber == 310)
    return RunVariantEditor("RankingTowarow_War", VariantIdPassing::ByValue, reportNumber, variantId, name);
  return std::string(50, ' ');  // the blanks of an empty STRING(50)
}

// Works through the shared WARIANT record, which it leaves filled with the variant found, or
// cleared. The caller's id is zeroed when the fetch fails, so the editor that follows starts a new
// variant instead of referring to a missing one. The name is copied out before the file is closed.
std::string WariantDoEdycji(double& variantId) {
  using namespace kelda;
  FileManager& variants = Access<WARIANT>();
  variants.Open();
  if (variantId > 0) {
    WAR.ID_WARIANTU = variantId;
    if (variants.TryFetch(PK_WARIANT) != 0) {
      variants.Clear();
      variantId = 0;
    }
  } else {
    variants.Clear();
  }
  std::string name = WAR.NAZWA.str();
  variants.Close();
  return name;
}

// The edited name is carried in WAR.NAZWA and returned only when the editor left GLOBALRESPONSE at
// 1; a cancelled or missing editor gives an empty string. For report 203 with id 7, the name of
// variant 7 is read first and handed to ProFormaWariantOkno together with the id.
std::string EDYCJAWARIANTU(double reportNumber, double& variantId) {
  using namespace kelda;
  FileManager& variants = Access<WARIANT>();
  variants.Open();
  const std::string name = WariantDoEdycji(variantId);
  switch (RodzinaNumeru(reportNumber)) {
    case RodzinaRaportu::KT: WAR.NAZWA = KT_WARIANTY(reportNumber, variantId, name).str(); break;
    case RodzinaRaportu::VN: WAR.NAZWA = VN_WARIANTY(reportNumber, variantId, name).str(); break;
    case RodzinaRaportu::ZD: WAR.NAZWA = ZD_WARIANTY(reportNumber, variantId, name); break;
    case RodzinaRaportu::SL: WAR.NAZWA = SL_WARIANTY(reportNumber, variantId, name); break;
    case RodzinaRaportu::Brak: break;
  }
  variants.Close();
  return GLOBALRESPONSE == 1 ? WAR.NAZWA.str() : std::string();
}

// Falls back to the default printer's name when the current printer has no device set.
std::string DRUKARKADOMYSLNA() {
  const std::string device = report::CurrentPrinter().device;
  return device.empty() ? report::DefaultPrinterName() : device;
}

KV_PROCEDURA_OKNA(EDYCJAWARIANTU);
KV_PROCEDURA_OKNA(KT_WARIANTY);
KV_PROCEDURA_OKNA(VN_WARIANTY);
KV_PROCEDURA_OKNA(ZD_WARIANTY);
KV_PROCEDURA_OKNA(SL_WARIANTY);

}  // namespace kv
