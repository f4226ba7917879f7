#pragma once
// The statement menus "Zestawienia i analizy": every report attached to one of the seven statement
// groups of the catalogue (STAN_MAG, STAN_ZAM, ANAL_SPRZ, ANAL_ZAKUPU, ZEST_FIN, REJ_DOK,
// VN_AktywnoscRR), filtered by group, and the user's own favourites ("Moje zestawienia", table
// raport_uzytkownika). "Drukuj" runs the highlighted report (built-in and designer reports through
// the launch window, outside-engine reports through their launchers), "Konfiguracja" opens its
// print configuration, the favourites button (Ctrl+M, also the lists' right-button menu) adds the
// report to or removes it from the favourites.
//
//   ZESTAWIENIA2()       the current window: a task panel of report kinds and a description pane
//                        (layout kolva187)
//   ZESTAWIENIA2_OLD()   the older one: an explorer panel, no description (layout kolva188); it also
//                        asks the right to analytics reports and launches them as Crystal reports
//
// GLOBALRESPONSE is the window's response: "Zamknij" cancels (2) when the window was opened with
// GLOBALREQUEST 4, else it closes completed (1).
namespace kv {

void ZESTAWIENIA2();
void ZESTAWIENIA2_OLD();

}  // namespace kv
