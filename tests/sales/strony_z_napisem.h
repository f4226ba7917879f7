#pragma once
// Pages for the tests of the copy captions: two pages carrying a caption in D0, as a printout's
// header prints it, and the caption each page carries.
#include <string>
#include <vector>

#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/report/report_layout.h"

namespace kv::faktury_testowe {

// Two pages with the caption in a text box of the given width (thousandths of an inch).
inline report::PageQueue StronyZNapisem(const std::string& napis, int szerokosc = 3000) {
  report::Report r(report::ReportLayout::Parse("report T$REPORT at=(500,500,7000,10000)\n"
                                               "  detail NAGLOWEK height=6000\n"
                                               "    string D0 at=(0,0," + std::to_string(szerokosc) + ",200)\n",
                                               "test.kvl"));
  r.set("D0", napis);
  report::PageQueue strony;
  r.open();
  r.setPreview(strony);
  r.print("NAGLOWEK");
  r.print("NAGLOWEK");
  r.close();
  return strony;
}

// The caption of a page: its one text ("" for none).
inline std::string NapisStrony(const report::Page& strona) {
  for (const auto& item : strona.items)
    if (item.kind == report::ItemKind::Text) return std::string(strona.textOf(item));
  return {};
}

// The caption of each page, in their order.
inline std::vector<std::string> NapisyStron(const report::PageQueue& strony) {
  std::vector<std::string> out;
  for (const auto& strona : strony.pages()) out.push_back(NapisStrony(strona));
  return out;
}

}  // namespace kv::faktury_testowe
