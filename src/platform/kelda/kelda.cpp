#include "platform/kelda/kelda.h"

namespace kv::kelda {

void KELDA_INIT(ErrorManager* errors, void* iniManager) {
  (void)iniManager;  // window positions are the window class library's
  if (errors) SetErrorsOfAllTables(errors);
}

void KELDA_KILL() {
  CloseAllFiles();
  CloseAllResultFiles();
  SetErrorsOfAllTables(nullptr);
}

}  // namespace kv::kelda
