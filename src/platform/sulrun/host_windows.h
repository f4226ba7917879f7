#pragma once
// The host's windows as the library's windows meet them: whether the user wants windows opened
// maximised, and how a library window tells the host that a window of the host's is gone.
//
//   if (sulrun::MAKSYMALIZUJ() == 1) ...          // the user's setting "MaksymalizujOkna"
//   sulrun::SKASUJOKNO("RAPWYDRZEST");             // the host forgets its window of that name
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv::sulrun {

// 1 when the current user's windows open maximised: the user's configuration value
// "MaksymalizujOkna" (scope "u") is "Tak"; else 0.
std::uint8_t MAKSYMALIZUJ();

// Tells the host that its open window of that name is gone (the host keeps a list of the windows it
// opened, by name). A host that registered no callback is told nothing. The callback may be called
// from any thread; what it throws does not pass.
void SKASUJOKNO(std::string_view window);

// The host's callback for SKASUJOKNO (an empty one: none). Replaces the one registered before.
using SkasujOknoCallback = std::function<void(const std::string& window)>;
void UstawSkasujOkno(SkasujOknoCallback callback);

}  // namespace kv::sulrun
