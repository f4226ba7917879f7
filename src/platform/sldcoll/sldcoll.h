#pragma once
// The data-collector library: the printer of the user's terminal session.
//
// A user who works over a remote session (a terminal server, SSH with a forwarded display) prints
// on a printer near the terminal, not on the one configured for the report. The mapping lives in
// the settings file:
//   [drukarki_sesji]
//   HP LaserJet = Biuro-HP                  for this user, whatever the terminal
//   192.168.1.20/HP LaserJet = Magazyn-HP   when the user works from the terminal 192.168.1.20
// The terminal is $KOLVANTERA_KLIENT when set, else the client address of $SSH_CONNECTION.
#include <string>
#include <string_view>

#include "platform/shell/component.h"

namespace kv::sldcoll {

void SLDCOLL_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void SLDCOLL_KILL();
bool Running();

// The terminal the user works from ('' in a local session).
std::string SessionClient();

// The printer to use in this session for the configured one: the mapping of the terminal, then the
// user's mapping, else the configured printer itself (also for "<Drukarka domyślna>").
std::string GETPRINTNAMEINSESSION(std::string_view configuredPrinter);

}  // namespace kv::sldcoll
