// LOCAL ONLY (not committed): stands in for the output step until it is on main.
#include <filesystem>
#include "frame/output_step.h"
#include "platform/cpcs/cpcs.h"
#include "platform/kelda/globals.h"
#include "platform/pdf/pdf_writer.h"
#include "shared/run_data.h"
namespace kv {
// Turns a report's finished pages into a PDF file and returns its path, with two contractor
// lookups beside it, one by SQL text and one by primary key. An empty path means no file: GENERATE
// is not 1, there are no pages, or the write failed.
std::string ObsluzWynikRaportu(std::uint8_t, report::PageQueue& pages, double) {
  if (PDFG.GENERATE != 1) return {};
  cpcs::ASSGNPGOFPG(pages, "", "", 1, 0, 1, 1, 0, 1);
  std::string f = kelda::GLO.CUTEMP.clip() + "/" + NAZWARAPORTUPDF.clip() + ".pdf";
  if (pages.empty() || !pdf::WritePdf(pages, f)) return {};
  return f;
}
}  // namespace kv
#include "frame/printout_helpers.h"
#include "platform/kelda/kelda.h"
#include "platform/sulrun/sql.h"
namespace kv {
std::string POBIERZEMAILKONTRAHENTA(double id, double) {
  return sulrun::FUNCSQL("select adres_email from kontrahent where id_kontrahenta=" + RealToText(id));
}
// The key goes into the KON buffer first, because Fetch looks the row up by it.
std::uint8_t PobierzDaneKontrahenta(std::int32_t, double id) {
  kelda::KON.ID_KONTRAHENTA = id;
  return kelda::Access<kelda::KONTRAHENT>().Fetch(kelda::PK_KONTRAHENT) == 0 ? 0 : 1;
}
}  // namespace kv
