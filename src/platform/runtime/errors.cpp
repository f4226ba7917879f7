/*
 * Keeps one error status and one stack of procedure names per thread, and turns system error
 * numbers into Polish texts. SetError and SetDriverError replace the whole status, and the
 * upper-case readers hand out copies of its fields. The file helpers leave that status alone and
 * return a text instead: WriteWholeFile may consult WhyWriteFailed, which itself begins with
 * WhyNotWritable.
 */
#include "platform/runtime/errors.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace kv {
namespace {
thread_local ErrorStatus t_status;
thread_local std::vector<std::string> t_procedures;
}

void PushProcedureName(std::string name) { t_procedures.push_back(std::move(name)); }
void PopProcedureName() {
  // pop_back on an empty vector is undefined, so a pop without a push is ignored.
  if (!t_procedures.empty()) t_procedures.pop_back();
}
std::string CurrentProcedureName() { return t_procedures.empty() ? std::string() : t_procedures.back(); }

std::string StandardErrorText(int code) {
  switch (code) {
    case kNoError: return {};
    case kErrNoFile: return "File Not Found";
    case kErrAccessDenied: return "Access Denied";
    case kErrEntryNotFound: return "Entry Not Found";
    case kErrRecordNotAvailable: return "Record Not Available";
    case kErrRecordNotFound: return "Record Not Found";
    case kErrFileNotOpen: return "File Not Open";
    case kErrDuplicateKey: return "Creates Duplicate Key";
    case kErrBadRecordDeclaration: return "Invalid Record Declaration";
    case kErrDriver: return "File System Error";
    case kErrInvalidFilter: return "Invalid Filter Expression";
    default: return "Error " + std::to_string(code);
  }
}

// The strings come by value, so a caller may pass on texts taken from CurrentError(): the reset
// cannot destroy them. The reset comes first so that fileCode and fileMessage of an earlier driver
// error do not survive; with code 0 the message and file are dropped too.
void SetError(int code, std::string message, std::string file) {
  t_status = ErrorStatus{};
  if (code == 0) return;
  t_status.code = code;
  t_status.message = message.empty() ? StandardErrorText(code) : std::move(message);
  t_status.file = std::move(file);
}

void SetDriverError(std::string driverCode, std::string driverMessage, std::string file) {
  t_status = ErrorStatus{};
  t_status.code = kErrDriver;
  t_status.message = StandardErrorText(kErrDriver);
  t_status.fileCode = std::move(driverCode);
  t_status.fileMessage = std::move(driverMessage);
  t_status.file = std::move(file);
}

void ClearError() { t_status = ErrorStatus{}; }
// The reference is to the thread's live status and shows later changes; copy it to keep an earlier
// error.
const ErrorStatus& CurrentError() { return t_status; }
int ERRORCODE() { return t_status.code; }
std::string ERROR() { return t_status.message; }
std::string FILEERRORCODE() { return t_status.fileCode; }
std::string FILEERROR() { return t_status.fileMessage; }
std::string ERRORFILE() { return t_status.file; }

std::string SystemErrorText(int errnum) {
  switch (errnum) {
    case ENOENT: return "nie ma takiego pliku ani folderu";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EROFS: return "system plików jest tylko do odczytu";
    case ENOSPC: return "brak miejsca na dysku";
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
    case EFBIG: return "plik przekroczyłby dopuszczalny rozmiar";
    case EISDIR: return "to jest folder";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case ENAMETOOLONG: return "za długa nazwa pliku";
    case EIO: return "błąd wejścia-wyjścia urządzenia";
    case EEXIST: return "plik już istnieje";
    case EBUSY:
    case ETXTBSY: return "plik jest zajęty";
    case EMFILE:
    case ENFILE: return "za dużo otwartych plików";
    case ELOOP: return "za dużo dowiązań symbolicznych w ścieżce";
    case ENXIO:
    case ENODEV: return "nie ma takiego urządzenia";
    case EPIPE: return "nikt nie odbiera zapisywanych danych";
    default: return "błąd systemu nr " + std::to_string(errnum);
  }
}

std::string WhyNotWritable(const std::string& path) {
  if (path.empty()) return "nie podano nazwy pliku";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "to jest folder";
    // Opening lets the system itself judge permissions or a read-only file system. Other kinds are
    // not opened: a named pipe, for one, could block here until somebody reads from it.
    if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)) {
      int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);  // neither created nor emptied
      if (fd < 0) return SystemErrorText(errno);
      ::close(fd);
    }
    return {};
  }
  if (errno != ENOENT) return SystemErrorText(errno);
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as "out.txt" has an empty parent path and lies in the current folder.
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT) return "nie ma folderu „" + folder + "”";
    return SystemErrorText(errno);
  }
  if (!S_ISDIR(st.st_mode)) return "„" + folder + "” nie jest folderem";
  // Creating an entry needs both write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    if (errno == EACCES || errno == EPERM) return "brak uprawnień do zapisu w folderze „" + folder + "”";
    return SystemErrorText(errno);
  }
  return {};
}

std::string WhyWriteFailed(const std::string& path) {
  if (std::string why = WhyNotWritable(path); !why.empty()) return why;
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  struct statvfs fs {};
  // f_bavail counts the blocks open to ordinary users, so space reserved for the superuser does
  // not hide a full disk.
  if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0) return SystemErrorText(ENOSPC);
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return SystemErrorText(EFBIG) + " (limit rozmiaru plików: " + std::to_string(limit.rlim_cur) + " B)";
  return {};
}

std::string WriteWholeFile(const std::string& path, std::string_view data) {
  // O_TRUNC drops the old content before the first write, so a failure further on leaves a
  // shortened file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return SystemErrorText(errno);
  std::size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data: if 4 of 10 bytes go through, the next round starts at
    // offset 4 with 6 left.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close, which may overwrite it; a write of 0 bytes sets no errno and
      // counts as EIO.
      const int e = n < 0 ? errno : EIO;
      ::close(fd);
      if (e == EFBIG) return WhyWriteFailed(path);
      return SystemErrorText(e);
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only on close.
  if (::close(fd) != 0) return SystemErrorText(errno);
  return {};
}

}  // namespace kv
