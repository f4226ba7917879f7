#pragma once
// The library's life inside its host: four moments, in this order.
//
//   module start-up    the library's own error manager and INI manager (on the file named by
//                      GLO:PATH_INI) become the ones in use; the shared tooltip object is made.
//                      Runs once the library is loaded, at the first call into it (or when the host
//                      calls InicjujModul itself), so that the host's globals are set by then.
//   KOLVANTERA_INIT    the host's managers (each one that is not null) replace the library's own;
//                      the error manager in use is attached to the file manager of every imported
//                      table (82, in a fixed order); the sibling libraries are started in a fixed
//                      order with the two managers exactly as the host passed them. Once only.
//   KOLVANTERA_KILL    the sibling libraries are shut down, in the same order as INIT (not
//                      reversed). Once only; also before INIT.
//   module shut-down   the tooltip object and the own INI manager are released; nothing is in use.
//
// ActiveErrorClass and ActiveIniClass are what every window and report of the library use; they
// may be read from any thread.
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

namespace classes {
class ErrorClass;
class INIClass;
class XTOOLTIPCLASS;
}  // namespace classes

classes::ErrorClass* ActiveErrorClass();
classes::INIClass* ActiveIniClass();
// The shared tooltip object ($XTOOLTIP) that every window of the library attaches itself to: made at
// the module's start-up with the tooltip type GLO:TOOLTIPTYPE and the title "Informacja", released
// at its shut-down.
classes::XTOOLTIPCLASS& XTOOLTIP();

void InicjujModul();
void ZakonczModul();

void KOLVANTERA_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void KOLVANTERA_KILL();

// A sibling library's start-up and shut-down entries.
struct BibliotekaSiostrzana {
  std::string_view nazwa;  // "KELDA"
  std::function<void(classes::ErrorClass*, classes::INIClass*)> init;
  std::function<void()> kill;
};
// In the order INIT starts them and KILL stops them.
std::vector<BibliotekaSiostrzana> BibliotekiSiostrzane();
// The imported tables and views whose file managers report through the error manager in use, in
// the order INIT attaches it.
const std::vector<std::string_view>& TabeleImportowane();

// For tests: while the object lives the module runs with these sibling entries and this way of
// attaching the error manager to a table, and it starts as if just loaded (both guards clear, the
// own managers in use); afterwards it is reloaded as it was.
struct UslugiModulu {
  std::vector<BibliotekaSiostrzana> biblioteki;
  std::function<void(std::string_view tabela, classes::ErrorClass*)> dolaczBledy;
};
class PodmianaUslugModulu {
 public:
  explicit PodmianaUslugModulu(UslugiModulu uslugi);
  ~PodmianaUslugModulu();
  PodmianaUslugModulu(const PodmianaUslugModulu&) = delete;
  PodmianaUslugModulu& operator=(const PodmianaUslugModulu&) = delete;
};

}  // namespace kv
