#pragma once
// The texts the printed statement shows above its column captions and below its totals, window
// "Nagłówek i zakończenie raportu" (NaglowekStopkaRaportu): both multi-line texts are edited in
// place, QU1:OPISNAGLOWKARAPORTU and QU1:OPISZAKONCZENIARAPORT of the calling thread's definition,
// as they are typed. "Zatwierdź" (F10) closes the window with GLOBALRESPONSE 1; the window has no
// cancel (Esc does nothing): its close box leaves the texts as typed, with GLOBALRESPONSE 2. An
// empty text prints nothing.
namespace kv {

void NAGLOWEKSTOPKARAPORTU();

}  // namespace kv
