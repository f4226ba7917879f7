#pragma once
// The other route the PDF writer was chosen against: cairo's PDF surface, fed with the glyphs the
// engine shapes (font_face.h) and the page queue's lines, boxes, images and bar codes. Kept in the
// benchmark that compares the routes on the same pages (docs/decisions.md).
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace kvbench {

// Every page at the first page's size, as WritePdf does; false with `error` when cairo fails.
bool WritePdfWithCairo(const kv::report::PageQueue& pages, const std::string& file, std::string& error);

}  // namespace kvbench
