#pragma once
// Code pages of the shared run-time library: the runtime's converters (platform/runtime/codepage.h)
// under the names the library's callers use, and the Mazovia conversion it exports.
#include <string>
#include <string_view>

#include "platform/runtime/codepage.h"

namespace kv::sulrun {

using CodePage = runtime::CodePage;
using runtime::FromCodePage;
using runtime::ToCodePage;

// The library's text (UTF-8) as bytes of the Mazovia code page, for the files of accounting
// programs that read it. Letters without a Mazovia code become "?".
std::string WINDOWSTOMAZOVIA(std::string_view text);

}  // namespace kv::sulrun
