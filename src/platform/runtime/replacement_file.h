#pragma once
// A file written beside its target and put in the target's place only when it is complete: a reader
// sees the previous file or the new one, never half of either, and a failure leaves the previous
// file as it was (or no file where there was none).
//
//   ReplacementFile out;
//   if (out.Create("/home/ala/eksport.csv") != ReplacementFile::Problem::None) ... out.Error()
//   if (!out.Write(bytes)) ... out.Error()           // nothing of a failed write stays in the file
//   if (!out.Commit()) ... out.Error()               // else the target is the new file
//
// Create checks the target first, as opening it for writing with others denied would: a folder that
// does not exist or cannot be written, a target that is a folder, a file that may not be written, a
// file another program holds (a lock on the file, or the lock file ".~lock.NAME#" an office program
// keeps beside a document it has open). Texts of the errors are Polish and name the path.
//
// The new file keeps the mode of the file it replaces; a new file gets the mode of newly created
// files (0666 less the umask). An object destroyed before Commit removes what it wrote.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::runtime {

class ReplacementFile {
 public:
  enum class Problem {
    None,
    Create,  // the new file cannot be created: no such folder, no rights, a folder in its place ...
    Open,    // the existing target cannot be replaced: no rights to it, another program holds it
  };

  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Checks `target` and creates the new file beside it (abandoning one this object had open).
  Problem Create(const std::string& target);
  // Appends `bytes`; false when they could not all be written, the file then being as it was before
  // the call (a partly written piece is cut off again).
  bool Write(std::string_view bytes);
  // Puts the new file in the target's place; false (and the new file removed) when that fails.
  bool Commit();
  // Removes the new file; the target stays as it was.
  void Abandon();
  // Puts every file of `files` in its target's place, or none: when one cannot be put in place the
  // targets already replaced get their previous files back (those that had none are removed), every
  // new file is removed and `error` says why. The files of one export that belong together.
  static bool CommitAll(const std::vector<ReplacementFile*>& files, std::string& error);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Target() const { return target_; }
  // Bytes written so far.
  std::int64_t Size() const { return size_; }
  // Why the last operation failed (Polish).
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  int lock_ = -1;  // the existing target, held while the new file is written
  std::string target_, temporary_;
  std::int64_t size_ = 0;
  unsigned mode_ = 0;
  std::string error_;

  // Commit in two steps: the new file made complete and closed, then renamed over the target.
  bool Finish();
  bool Place();

  Problem Fail(Problem p, std::string text);
  void Release();
};

// The Polish text of a system error number as the file operations report it ("brak miejsca na
// dysku", "brak uprawnień" ...).
std::string FileErrorText(int error);

}  // namespace kv::runtime
