#pragma once
// The engine's earlier paths, kept for benchmarks that compare with them in the same run: every
// text measured by Qt as a whole (lines found by a search that measures each candidate piece),
// report layouts read from their file at every run, PDF files through Qt's writer. Off unless a
// benchmark turns it on; printouts look the same either way.
namespace kv::report {

void UseBaselinePaths(bool on);
bool BaselinePaths();

}  // namespace kv::report
