#pragma once
// The report choice by the place of call. From a list of documents the host knows only where the
// user is (the place of call: a menu, a list, a document kind, "KT_ZEST_DH") and what kind of object
// is selected (the context, "KT_FV_S"); the reports attached to either in INTER_RAPORTMENU are
// offered, and the one chosen runs.
//
//   WYBIERZ_RAPORT(context, place, documentId)   choose (no window for a single report) and run it
//   WYBORRAPORTU(context, place)                  the choice alone: the window "Wybór raportu"
//   MIEJSCEWYWOLANIA(code)                        the menu path of a place, for the host's lists
//   KodKontekstuRaportu(place)                    the object-type code of a place (1, 3, 4 ...)
//
// A run from the choice: a few reports take another launch context or document (the warehouse
// histories, the collective summaries, the packaging settlement, the issue document of an
// invoice); a sales invoice chosen from the trade documents list goes to the fiscal printer when
// invoices go there ([fiskalna] faktury), and a receipt always does; then the report starts by its
// kind: Crystal, report server and analytics reports through their launchers (outside_launchers.h),
// the issue and receipt documents of a trade document once per warehouse document, any other
// through the launch window (EXECRAP).
//
// Place codes and contexts compare as the database compares INTER_RAPORTMENU.ID_MENU: without
// letter case and trailing blanks ("VN_RapKas" and "VN_RAPKAS" are one place).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// How a choice and run came out (the group run counts its documents by it).
enum class WynikWyboruRaportu {
  Uruchomiono,  // a report was run or handed on (the run's own outcome is its own)
  BrakRaportu,  // no report attached to the place and context, or none the user may run
  Anulowano,    // the user chose nothing
  Odmowa,       // refused with a warning: a linked document missing, an advance invoice, a
                // document held by another user, a receipt not approved
};

void WYBIERZ_RAPORT(std::string_view context, std::string_view place = {}, double documentId = 0);
WynikWyboruRaportu WybierzRaport(std::string_view context, std::string_view place, double documentId);

// The choice window: GLOBALRESPONSE 1 with the chosen report in the RAPORT buffer (RAP), 2 when
// nothing was chosen. The caller sets GLOBALREQUEST to 4 first.
void WYBORRAPORTU(std::string_view context, std::string_view place = {});

// The document id the choice tests (an FN invoice is offered no issue document nor receipt):
// WYBIERZ_RAPORT stores its document here before the choice. One per thread.
double& IDDOKUMENTUWYBORU();

// "Operacje handlowe/Dokumenty handlowe" for "KT_ZEST_DH"; "" for an empty code;
// "*** Wywołanie systemowe ***" for a code of no menu.
std::string MIEJSCEWYWOLANIA(std::string_view code);

// The marked-records usage code of the objects listed at a place (4 trade documents for
// "KT_ZEST_DH", 500 CRM tasks for "VN_Crm"); 0 for a place of none.
std::int32_t KodKontekstuRaportu(std::string_view place);

// Whether two place codes (or contexts) are one: letter case and trailing blanks do not count.
bool TenSamKodMiejsca(std::string_view a, std::string_view b);

}  // namespace kv
