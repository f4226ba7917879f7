/*
 * Encodes text as Mazovia through the runtime's general code page converter.
 */
#include "platform/sulrun/codepage.h"

namespace kv::sulrun {

std::string WINDOWSTOMAZOVIA(std::string_view text) { return ToCodePage(text, CodePage::Mazovia); }

}  // namespace kv::sulrun
