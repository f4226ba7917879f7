#pragma once
// The host's register of its open windows by name ("Kontr", "RAPWYDRZEST"): the host keeps one
// window of a name open at a time, and a procedure of the library that stands for such a window
// tells the host, as it closes, that the name is free again.
#include <string>
#include <string_view>
#include <vector>

namespace kv::sulrun {

// The host opened a window under `name` (names compare without regard to letter case).
void ZAREJESTRUJOKNO(std::string_view name);
// The window of that name has closed: the host may open it again. An unknown name changes nothing.
void SKASUJOKNO(std::string_view name);
// Whether a window of that name is open, and the names of those open.
bool OKNOOTWARTE(std::string_view name);
std::vector<std::string> OtwarteOkna();

}  // namespace kv::sulrun
