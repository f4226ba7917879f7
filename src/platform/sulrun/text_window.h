#pragma once
// A text shown in a window of its own, to be read and copied (the SQL of a statement, a long
// error): ERRORWIN.
#include <string_view>

namespace kv::sulrun {

// Shows `text` read-only in the window "TekstWOknie" of layouts/sulrun.kvl titled `caption`, until
// the person closes it ("Zamknij", Esc or the close box). Automation finds it by the caption.
void ERRORWIN(std::string_view text, std::string_view caption);

}  // namespace kv::sulrun
