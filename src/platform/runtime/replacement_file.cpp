/*
 * Writes new contents to a temporary file in the target's own folder and renames it over the
 * target when it is complete. Create checks and locks the target, Write appends, and Commit runs
 * Finish (mode, sync, close) and then Place (rename). CommitAll finishes a whole group before it
 * renames the first file, and keeps the old targets under second names so that it can put them
 * back. The descriptors, temporary_ and size_ carry the state between calls, so Write and Commit
 * fail until a Create has returned Problem::None.
 */
#include "platform/runtime/replacement_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kv::runtime {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "„" + path + "”"; }

// The mask comes from /proc because umask() can tell it only by setting another one, which other
// threads would notice. 022 is assumed when the line cannot be read. A mask of 027 gives 0666 &
// ~027 = 0640.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  mode_t mask = 022;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  return 0666 & ~mask;
}

// Whether another program holds the file: a lock taken with flock, or a POSIX write or read lock of
// another process.
bool HeldByAnother(int fd) {
  // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting. A lock gained
  // here stays on the descriptor until it is closed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  // The braces also zero l_pid, which the F_OFD_ commands demand. Start 0 with length 0 means the
  // whole file. Asking for a write lock finds read locks too, and the call only reports: l_type
  // comes back as F_UNLCK when nothing conflicts.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) return true;
  return false;
}

// The lock file an office program keeps beside a document it has open.
std::string OfficeLockFile(const fs::path& target) {
  const fs::path folder = target.parent_path();
  const std::string name = target.filename().string();
  // For "raport.csv" the names tried are ".~lock.raport.csv#" and "~$raport.csv". With the error
  // code overload a failed lookup counts as no lock file and does not throw.
  for (const std::string& lock : {".~lock." + name + "#", "~$" + name}) {
    std::error_code ec;
    if (fs::exists(folder / lock, ec)) return lock;
  }
  return {};
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT: return "nie ma takiego pliku ani folderu";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EROFS: return "system plików jest tylko do odczytu";
    case ENOSPC:
    case EDQUOT: return "brak miejsca na dysku";
    case EFBIG: return "plik przekroczył największy dozwolony rozmiar";
    case EISDIR: return "w tym miejscu jest folder";
    case ENAMETOOLONG: return "nazwa pliku jest za długa";
    case EIO: return "błąd wejścia-wyjścia dysku";
    case EMFILE:
    case ENFILE: return "za dużo otwartych plików";
    case EBUSY:
    case ETXTBSY: return "plik jest używany";
    default: return std::string("błąd systemu ") + std::to_string(error) + " (" + std::strerror(error) + ")";
  }
}

ReplacementFile::~ReplacementFile() { Abandon(); }

// Callers build the text from errno before the call, since the closing and unlinking in Abandon
// may change errno. Abandon leaves error_ alone, so the text survives it.
ReplacementFile::Problem ReplacementFile::Fail(Problem p, std::string text) {
  error_ = std::move(text);
  Abandon();
  return p;
}

void ReplacementFile::Release() {
  if (fd_ >= 0) ::close(fd_);
  if (lock_ >= 0) ::close(lock_);  // closing the descriptor releases its lock
  // With -1 in both, a repeated Release cannot close a number that the process has since given to
  // another file.
  fd_ = lock_ = -1;
}

void ReplacementFile::Abandon() {
  // Read before Release resets fd_. Once Finish has closed the file this is false, so the failure
  // paths of Finish, Place and CommitAll unlink the temporary file themselves.
  const bool open = fd_ >= 0;
  Release();
  if (open && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  size_ = 0;
}

ReplacementFile::Problem ReplacementFile::Create(const std::string& target) {
  Abandon();
  error_.clear();
  target_ = target;
  if (target.empty()) return Fail(Problem::Create, "Nie podano nazwy pliku.");
  std::error_code ec;
  // Made absolute now, so that a later change of the working folder cannot move the target. A path
  // ending in a slash has an empty file name and is refused.
  const fs::path path = fs::absolute(fs::path(target), ec);
  if (ec || path.filename().empty()) return Fail(Problem::Create, Quoted(target) + " nie jest nazwą pliku.");
  const fs::path folder = path.parent_path();
  const std::string folderText = folder.string();

  struct stat st {};
  if (::stat(folderText.c_str(), &st) != 0) {
    if (errno == ENOENT) return Fail(Problem::Create, "Folder " + Quoted(folderText) + " nie istnieje.");
    return Fail(Problem::Create, "Folderu " + Quoted(folderText) + " nie można odczytać: " + FileErrorText(errno) + ".");
  }
  if (!S_ISDIR(st.st_mode)) return Fail(Problem::Create, Quoted(folderText) + " nie jest folderem.");

  mode_ = NewFileMode();
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return Fail(Problem::Create, Quoted(target) + " jest folderem, nie plikiem.");
    if (!S_ISREG(st.st_mode)) return Fail(Problem::Open, Quoted(target) + " nie jest zwykłym plikiem.");
    mode_ = st.st_mode & 07777;
    // Open for writing with others denied writing: a file nobody may write, or one another program
    // holds, is not replaced.
    lock_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (lock_ < 0) {
      const int e = errno;
      if (e == EACCES || e == EPERM)
        return Fail(Problem::Open, "Brak uprawnień do zapisu pliku " + Quoted(target) + ".");
      return Fail(Problem::Open, "Pliku " + Quoted(target) + " nie można otworzyć: " + FileErrorText(e) + ".");
    }
    if (HeldByAnother(lock_)) return Fail(Problem::Open, "Plik " + Quoted(target) + " jest używany przez inny program.");
  }
  // Asked even when the target does not exist, since the lock file is found by name alone.
  if (const std::string lock = OfficeLockFile(path); !lock.empty())
    return Fail(Problem::Open, "Plik " + Quoted(target) + " jest otwarty w innym programie (plik blokady " + Quoted(lock) +
                                   "). Zamknij go tam albo usuń plik blokady.");

  const std::string name = path.filename().string();
  // The same folder means the same file system, which rename needs. A 200-byte name grows by 8
  // bytes here and by 10 more for ".poprzedni" in CommitAll, 218 in all, under the usual limit of
  // 255; longer names are swapped for a short one.
  std::string pattern = (folder / ("." + (name.size() > 200 ? std::string("eksport") : name) + ".XXXXXX")).string();
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600 until complete
  if (fd_ < 0) {
    const int e = errno;
    if (e == EACCES || e == EPERM)
      return Fail(Problem::Create, "Brak uprawnień do zapisu w folderze " + Quoted(folderText) + ".");
    if (e == EROFS) return Fail(Problem::Create, "Folder " + Quoted(folderText) + " jest tylko do odczytu.");
    return Fail(Problem::Create, "W folderze " + Quoted(folderText) + " nie można utworzyć pliku: " + FileErrorText(e) + ".");
  }
  temporary_ = pattern;
  target_ = path.string();
  size_ = 0;
  return Problem::None;
}

bool ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    error_ = "Plik nie jest otwarty.";
    return false;
  }
  // write may take less than it is given: of 10 bytes perhaps 6 and then 4, so the loop goes on
  // from done.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is reported as a full disk.
      const int e = n < 0 ? errno : ENOSPC;
      // Nothing of the piece stays: the file ends where it ended before.
      if (done > 0) {
        // size_ counts whole pieces only. If 20 of 50 bytes went in after the first 100, the file
        // is cut from 120 back to 100. ftruncate does not move the offset; without the lseek the
        // next piece would start at 120, after a gap of zeros.
        if (::ftruncate(fd_, size_) != 0) {}
        ::lseek(fd_, size_, SEEK_SET);
      }
      error_ = "Nie można zapisać pliku " + Quoted(target_) + ": " + FileErrorText(e) + ".";
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  size_ += static_cast<std::int64_t>(bytes.size());
  return true;
}

bool ReplacementFile::Commit() { return Finish() && Place(); }

bool ReplacementFile::Finish() {
  if (fd_ < 0) {
    error_ = "Plik nie jest otwarty.";
    return false;
  }
  // fchmod ignores the umask, which is why NewFileMode takes it off. The sync comes before the
  // rename so that the target's name does not reach a file whose data is not yet on disk.
  if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) {
    error_ = "Nie można zapisać pliku " + Quoted(target_) + ": " + FileErrorText(errno) + ".";
    Abandon();
    return false;
  }
  // close can report a late write error, so its result counts. The descriptor is given up either
  // way and must not be closed again.
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0) {
    error_ = "Nie można zapisać pliku " + Quoted(target_) + ": " + FileErrorText(closeError) + ".";
    ::unlink(temporary_.c_str());
    Release();
    temporary_.clear();
    return false;
  }
  return true;
}

bool ReplacementFile::Place() {
  // fd_ is already -1 after Finish, so temporary_ tells whether there is a file to place.
  if (temporary_.empty()) {
    error_ = "Plik nie jest otwarty.";
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = "Nie można zastąpić pliku " + Quoted(target_) + ": " + FileErrorText(errno) + ".";
    ::unlink(temporary_.c_str());
    Release();
    temporary_.clear();
    return false;
  }
  // The lock goes only after the rename, so a program that respects it cannot take the old file in
  // between.
  Release();
  temporary_.clear();
  return true;
}

bool ReplacementFile::CommitAll(const std::vector<ReplacementFile*>& files, std::string& error) {
  // Every new file removed, finished or not.
  const auto giveUp = [&](std::size_t failed) {
    error = files[failed]->error_;
    // Abandon would not do here: it leaves the temporary file of an already finished one in place.
    for (ReplacementFile* f : files) {
      if (!f->temporary_.empty()) ::unlink(f->temporary_.c_str());
      f->Release();
      f->temporary_.clear();
    }
    return false;
  };
  // Errors such as a full disk show up here, while no target has been touched.
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!files[i]->Finish()) return giveUp(i);
  // The previous files kept under a second name until every new one is in place.
  std::vector<std::string> previous(files.size());
  const auto dropPrevious = [&] {
    for (const std::string& p : previous)
      if (!p.empty()) ::unlink(p.c_str());
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    ReplacementFile& f = *files[i];
    // Create opens lock_ only for an existing target. previous[i] then stays empty, which tells
    // the rollback to remove the new file instead of restoring one.
    if (f.lock_ < 0) continue;  // no file there before
    const std::string keep = f.temporary_ + ".poprzedni";
    std::error_code copied;  // a file system without hard links gets a copy
    // A hard link keeps the old contents reachable without copying them, as the later rename
    // replaces only the target's name.
    if (::link(f.target_.c_str(), keep.c_str()) != 0 &&
        !fs::copy_file(f.target_, keep, fs::copy_options::overwrite_existing, copied)) {
      f.error_ = "Nie można zastąpić pliku " + Quoted(f.target_) + ": " +
                 FileErrorText(copied ? copied.value() : errno) + ".";
      ::unlink(keep.c_str());
      dropPrevious();
      return giveUp(i);
    }
    previous[i] = keep;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i]->Place()) continue;
    error = files[i]->error_;
    // If the third of three files fails, the first two are undone here; the third has removed its
    // own temporary file in Place.
    for (std::size_t j = 0; j < i; ++j) {
      if (!previous[j].empty()) {
        if (::rename(previous[j].c_str(), files[j]->target_.c_str()) != 0)
          error += " Poprzednia zawartość pliku " + Quoted(files[j]->target_) + " została zachowana w pliku " +
                   Quoted(previous[j]) + ".";
        // Cleared so that dropPrevious below cannot delete the only copy left after a failed
        // rename.
        previous[j].clear();  // back in its place, or kept where the message says
      } else {
        ::unlink(files[j]->target_.c_str());
      }
    }
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      ::unlink(files[j]->temporary_.c_str());
      files[j]->Release();
      files[j]->temporary_.clear();
    }
    dropPrevious();
    return false;
  }
  dropPrevious();
  return true;
}

}  // namespace kv::runtime
