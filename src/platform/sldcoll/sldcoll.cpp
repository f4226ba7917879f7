/*
 * Picks a printer for the session by looking up the configured name in the settings. The
 * terminal's name, when there is one, is tried as a prefix to the printer before the printer
 * alone. Init and kill only record state, which the lookup doesn't consult.
 */
#include "platform/sldcoll/sldcoll.h"

#include <cstdlib>

#include "platform/shell/settings.h"

namespace kv::sldcoll {
namespace {
shell::ComponentState g_state;
}

void SLDCOLL_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void SLDCOLL_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

std::string SessionClient() {
  if (const char* c = std::getenv("KOLVANTERA_KLIENT"); c && *c) return c;
  if (const char* ssh = std::getenv("SSH_CONNECTION"); ssh && *ssh) {
    std::string s(ssh);
    // SSH_CONNECTION lists the client address first, then ports and the server address, separated
    // by blanks.
    return s.substr(0, s.find(' '));
  }
  return {};
}

std::string GETPRINTNAMEINSESSION(std::string_view configuredPrinter) {
  // Trailing blanks are dropped for the lookup only; without a mapping the name returns exactly as
  // passed.
  std::string printer(configuredPrinter);
  while (!printer.empty() && printer.back() == ' ') printer.pop_back();
  if (printer.empty()) return std::string(configuredPrinter);
  const std::string client = SessionClient();
  if (!client.empty()) {
    std::string mapped = shell::Setting("drukarki_sesji", client + "/" + printer);
    if (!mapped.empty()) return mapped;
  }
  std::string mapped = shell::Setting("drukarki_sesji", printer);
  return mapped.empty() ? std::string(configuredPrinter) : mapped;
}

}  // namespace kv::sldcoll
