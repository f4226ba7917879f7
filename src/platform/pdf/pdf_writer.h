#pragma once
// The PDF kit: page queues into PDF files, through the library's own writer (pdf_document.h):
// compact drawing operators, fonts embedded as subsets with their ToUnicode maps, images and bar
// codes, the queue's title as the document's.
//
// `WritePdf` does the whole job; `WPDFCONTROL` offers the same in steps (begin a document, a page of
// a size in points, draw a stored page on it, end the page, end the document) for callers that set
// the pages up themselves. Points are 1/72 inch: a page of w thousandths of an inch is w * 72 / 1000
// points, the fraction dropped.
#include <memory>
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace kv::pdf {

// Points of a length in thousandths of an inch, the fraction dropped.
int PointsOf(int thousandths);

// Writes every page of the queue into `file`, in order, each page at the size of the first page. False
// for an empty queue (no file is made) and when the file cannot be written (LastPdfError says why).
// The file takes the new document only when it is complete: a failed one leaves it as it was.
// Pages are read one at a time (a queue kept on disk stays there).
bool WritePdf(const report::PageQueue& pages, const std::string& file);
// Why the calling thread's last PDF could not be written, in Polish.
const std::string& LastPdfError();
// The same text, for the writers of this kit to set.
std::string& PdfErrorText();

class WPDFCONTROL {
 public:
  WPDFCONTROL();
  ~WPDFCONTROL();
  WPDFCONTROL(const WPDFCONTROL&) = delete;
  WPDFCONTROL& operator=(const WPDFCONTROL&) = delete;

  void SetTitle(const std::string& title);
  // Starts a document in `file`; false when the file cannot be made.
  bool BeginDoc(const std::string& file);
  // Starts a page of the given size in points.
  bool StartPage(int widthPoints, int heightPoints);
  // Draws stored page `index` at the top-left corner of the current page.
  void DrawPage(const report::PageQueue& pages, std::size_t index);
  void EndPage();
  // Finishes the file; false when writing failed. Until then the file stays as it was, and a
  // document not finished (or failed) never reaches it.
  bool EndDoc();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace kv::pdf
