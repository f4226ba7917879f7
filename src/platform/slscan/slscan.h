#pragma once
// The barcode-scanner library. A scanner that works as a keyboard (a "keyboard wedge") types the
// code and Enter into the scanner's entry window; every code read there goes into the scanner's
// queue and the thread registered with SETTHREADBARCODE gets the runtime's first user event, upon
// which it fetches the code with GETBARCODE.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"
#include "platform/shell/component.h"

namespace kv::slscan {

void SLSCAN_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void SLSCAN_KILL();
bool Running();

// Codes scanned from now on go to the thread with this number (the runtime's thread number); 0
// stops the routing. A new registration replaces the old one.
void SETTHREADBARCODE(std::int32_t thread);
std::int32_t RegisteredThread();

// The oldest scanned code not yet fetched: 1 with the code in `code`, 0 (and `code` unchanged)
// when none waits.
std::int32_t GETBARCODE(CString<30>& code);

// A code read by the entry window (blanks around it dropped; an empty code is ignored). Queued and
// announced to the registered thread; without a registered thread it is dropped (nobody asked).
// Gives true when the code was queued.
bool DeliverBarcode(std::string_view code);

// How a code is announced to a thread: by default the runtime's first user event (EVENT::User)
// posted to it. Tests may put another announcer in place (an empty one restores the default).
using Announcer = std::function<void(std::int32_t thread)>;
void SetAnnouncer(Announcer announcer);

// The scanner's entry window: each code typed or scanned into it and ended with Enter is delivered
// (DeliverBarcode) and the field is cleared for the next one; the window stays until "Zamknij".
// Answers the number of codes delivered. Without a registered thread it says so and takes nothing.
std::int32_t SCANNER_WINDOW();

}  // namespace kv::slscan
