#pragma once
// The launchers of outside report programs: reports of the catalogue that this library does not
// print itself, and the texts it hands them.
//
//   kind 1  Crystal Reports file    WYKONAJRAPORTCRYSTALA   the runner "Vitrel.exe" ([programy])
//   kind 4  report server           WYKONAJRAPORTRS         GLO:LOCALPATH\Tesmorin.exe
//   kind 5  analytics product       WYKONAJRAPORTNELVIX     GLO:PROGCOMMONTAVRO\Nelvix\nelvix.exe
//
// Each takes the report in the RAPORT buffer (RAP), the document id and the place of call; it
// checks the user's right to the report, hands the runner the context of the call (company,
// warehouse, document, period, the host's list filter and sort order as SQL) through a profile
// file, its command line or a database procedure, runs the slot "XGWW1" before the start (its
// script may cancel it) and "XGWW2" after it, and starts the program without waiting for it.
// GLOBALRESPONSE is 1 when the program was started, else 2.
//
// Profile files are written readable by their owner alone and replaced whole. The password part of
// GLO:OWNERNAME (its fourth comma-separated part) never goes on a command line, which every user of
// the machine can read: the runner finds it in its environment as KOLVANTERA_HASLO_BAZY. Values on
// the report server's command line are percent-encoded.
//
//   FILTRBROWSERA(place)          the host's list filter of a place as one condition on the
//                                 report's filter column ('' without any condition)
//   ORDERBROWSERA(alias, place)   the host's list sort order of a place as SQL over the alias
//   FILTRRAPORTU(unused, sql)     the SQL with the stored Crystal filter and the report's extra
//                                 condition added
//   WYKONAJRAPORTCRYSTALACN       the window "Parametry raportu" of the report in RAP
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

void WYKONAJRAPORTCRYSTALA(double documentId, std::string_view place);
void WYKONAJRAPORTRS(double documentId, std::string_view place);
void WYKONAJRAPORTNELVIX(double documentId, std::string_view place);

std::string FILTRBROWSERA(std::string_view place);
std::string ORDERBROWSERA(std::string_view alias, std::string_view place);
std::string FILTRRAPORTU(std::string_view unused, std::string_view sql = {});

// The window "Parametry raportu": neither argument is read. "Podgląd" and "Drukuj" keep the
// window's fields (the copies in GLO:ILOSCKOPII) and the output mode chosen ('C' preview, 'P'
// print) and leave the window open; "Rezygnuj" closes it. GLOBALRESPONSE 1 when an output mode was
// chosen, else 2.
void WYKONAJRAPORTCRYSTALACN(double unused1 = 0, std::string_view unused2 = {});
// What the window left: the output mode ('C', 'P', or 0 when none was chosen) and the
// "Pokaż zapytanie SQL" box. Per thread.
struct ParametryRaportuCrystala {
  char tryb = 0;
  bool pokazZapytanie = false;
};
const ParametryRaportuCrystala& OstatnieParametryRaportuCrystala();

// The file of a Crystal report is on disk: the name itself when its second character is ":", else
// in GLO:LOCALPATH. An empty name has nothing to be missing.
bool CrystalFileExists(std::string_view file);

// The files the launchers write: section "Crystal" of GLO:PATH\orvane.ini, and
// GLO:CUTEMP\TavroRS.ini (paths of this system).
std::string PlikProfiluCrystala();
std::string PlikProfiluSerweraRaportow();

// The name of the environment variable that carries the database password to the runners.
inline constexpr const char* kZmiennaHaslaBazy = "KOLVANTERA_HASLO_BAZY";

}  // namespace kv
