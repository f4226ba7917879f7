#pragma once
// The name of a new statement, window "Dane raportu" (NazwaRaportu, heading "Zachowanie
// raportu"): asked before the designer saves it. The name (at most 50 characters) goes into the
// calling thread's RAPORT buffer (RAP:NAZWA) when "Zatwierdź" (F10) confirms it, GLOBALRESPONSE 1;
// an empty name or one of blanks only is refused ("Proszę wprowadzić nazwę raportu!") and the
// window stays on it. "Rezygnuj" (Esc) closes it with GLOBALRESPONSE 2 and the buffer as it was.
// Whether the name is taken is the save's question (ZAPISZRAPORT).
namespace kv {

void NAZWARAPORTU();

}  // namespace kv
