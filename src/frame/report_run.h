#pragma once
// The run routines of the launch window "Drukuj" (see execrap.h): preparing a run, running the
// report by its number, the three file runs, the CRM task request and the slot hooks around a
// launch. The routines that work on one window's state are members of ExecRapWindow; these work
// on the library-wide run data alone.
namespace kv {

// Reads when a CRM task is to be requested (TRYBCRM) from the user's keys "crmkonfgenmail" (M)
// and "crmkonfgenwydruk" (W), each read as a number (empty: 0): M 1 and W 1 give 3, M 1 alone 1,
// W 1 alone 2, both 0 give 4; any other value leaves TRYBCRM as it was.
void CzytajTrybCrm();

}  // namespace kv
