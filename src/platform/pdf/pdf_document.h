#pragma once
// The library's PDF writer: stored pages of a page queue as PDF pages, drawn with compact PDF
// operators in the page queue's own measure (thousandths of an inch), texts as glyphs of fonts
// embedded as subsets, images once a document, bar codes as bars and digits. Pages go to the file
// one by one as they are drawn; fonts, the page tree and the document information follow at the end.
//
//   PdfDocument pdf;
//   pdf.setTitle("Faktura VAT");
//   pdf.begin("faktura.pdf");              // false: error() says why
//   pdf.startPage(595, 841);               // points
//   pdf.draw(queue, page);                 // a stored page at the top-left corner
//   pdf.endPage();
//   pdf.end();                             // only now the file takes the document
//
// Page by page it draws what the painter of the preview and of printers draws (page_painter.h):
// the same places, the same fonts and sizes, texts aligned by the same measure.
#include <memory>
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace kv::pdf {

class PdfDocument {
 public:
  PdfDocument();
  ~PdfDocument();  // a document not ended leaves its file as it was
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void setTitle(std::string title);
  bool begin(const std::string& file);
  // A page of whole points (at least 1 by 1).
  bool startPage(int widthPoints, int heightPoints);
  void draw(const report::PageQueue& queue, const report::Page& page);
  bool endPage();
  // Writes what remains and puts the file in place; false when anything failed.
  bool end();

  bool failed() const;
  // Why it failed, in Polish.
  const std::string& error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kv::pdf
