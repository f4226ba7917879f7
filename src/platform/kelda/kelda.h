#pragma once
// The shared data library: record buffers, keys and file managers of the imported tables, views,
// result files, globals and groups. docs/data.md describes the model and the naming rule.
//
//   #include "platform/kelda/kelda.h"
//   using namespace kv::kelda;
#include "kelda/tables.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/error_manager.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/filter.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/kelda/view.h"

namespace kv::kelda {

// KELDA:INIT: attaches the error manager (when not null) to the file manager of every table; the
// INI manager is the window class library's and is not used here. May be called again with
// another error manager.
void KELDA_INIT(ErrorManager* errors, void* iniManager);
// KELDA:KILL: closes the calling thread's files, views' tables and result files, and detaches the
// error manager from every table, so that nothing reports to a manager its host has destroyed.
void KELDA_KILL();

}  // namespace kv::kelda
