#pragma once
// Answers shared by the window-manager classes.
namespace kv::classes {

// What an operation of a class answers: Benign goes on, Notify means "handled, take the next event"
// (a window's loop cycles), Fatal ends what is running (never the program).
enum Level : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };

// A window's response (what `Run` answers and a procedure leaves in GLOBALRESPONSE).
inline constexpr int RequestCompleted = 1;
inline constexpr int RequestCancelled = 2;

// Requests a caller puts in GLOBALREQUEST before opening a window.
inline constexpr int InsertRecord = 1;
inline constexpr int ChangeRecord = 2;
inline constexpr int DeleteRecord = 3;
inline constexpr int SelectRecord = 4;  // a browse lets the user pick a row

}  // namespace kv::classes
