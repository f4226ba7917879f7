#pragma once
// Start-up and shut-down of the run-time library, called by the library's own start-up with the
// host's error manager and INI manager exactly as the host passed them (either may be null).
namespace kv::classes {
class ErrorClass;
class INIClass;
}  // namespace kv::classes

namespace kv::sulrun {

// Keeps the managers, marks the library started and loads the calling thread's definitions of
// additional fields (GLO:KOL_KLASYFIKATOROW) when a database is open. A second call takes the new
// managers and loads again.
void SULRUN_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
// Marks the library stopped and releases what the calling thread holds: its current variant set
// and its open query results. Calling it again, or before SULRUN_INIT, does no harm.
void SULRUN_KILL();

bool Running();
// The managers SULRUN_INIT was given (null when none).
classes::ErrorClass* ActiveErrors();
classes::INIClass* ActiveIni();

}  // namespace kv::sulrun
