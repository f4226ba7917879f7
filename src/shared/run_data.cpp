/*
 * Holds the run data in two scopes: the globals are shared by the whole library, while the three
 * accessor functions return references to objects of the calling thread.
 */
#include "shared/run_data.h"

namespace kv {

GrupaPDFG PDFG;
kelda::Shared<std::uint8_t> TRYBCRM;
kelda::Shared<std::uint8_t> TRYBGRUPOWY;
kelda::Shared<std::int32_t> TABELAODSETEKGRUPY;
kelda::Shared<std::int32_t> ZMIENIONODRUKARKE;
kelda::SharedText<199> NAZWARAPORTUPDF;
kelda::SharedText<50> NAZWAPDFZESLOTU;
kelda::SharedText<1000> TRESCMAILA;
kelda::SharedText<254> ADRESYDW;
kelda::Shared<std::uint8_t> BLADMAILA;
kelda::Shared<std::uint8_t> SZYBKIZGRAFIKA;
kelda::Shared<std::uint8_t> TRYBRACHUNKU;
kelda::SharedText<254> STOPKADOMYSLNA;
kelda::SharedText<260> NAZWAPLIKUEKSPORTU;

// Five separate stores, so another thread reading meanwhile can see some modes cleared and others
// still set.
void GrupaPDFG::Wyczysc() {
  REPORT_PDF = 0;
  GENERATE = 0;
  SAVEAS = 0;
  SENDMAIL = 0;
  OBRAZEDOK = 0;
}

// Created on the thread's first call and destroyed when it ends, so the reference must not outlive
// the thread.
PrzebiegRaportu& BiezacyPrzebiegRaportu() {
  thread_local PrzebiegRaportu przebieg;
  return przebieg;
}

LicznikPrzebiegow& PrzebiegiWatku() {
  thread_local LicznikPrzebiegow licznik;
  return licznik;
}

bool& WatekWydrukuGrupowego() {
  thread_local bool grupowy = false;
  return grupowy;
}

}  // namespace kv
