/*
 * Turns error reports into a stored record, a message box and a level for the caller. The Throw
 * methods and TakeFileError all end in Report, which takes the level from Fatality and the wording
 * from Text, adds the status details, appends to the history and calls Show unless silent. One
 * mutex guards the levels, the history and the silent flag. It is not recursive, so Report must
 * not hold it while calling Fatality or Silent, which lock it themselves.
 */
#include "platform/classes/error_class.h"

#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"

namespace kv::classes {
namespace {

constexpr std::size_t kHistoryLimit = 1000;

// Used for an id that has no level set through SetFatality.
int DefaultLevel(ErrorId id) {
  switch (id) {
    case ErrorId::OpenFailed:
    case ErrorId::WindowFailed: return Fatal;
    default: return Notify;
  }
}

// Goes on after the inserted text, so replacing a with aa ends instead of finding its own output.
// `what` must not be empty, since an empty text is found at every place.
std::string Replace(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

ErrorClass::ErrorClass() = default;
ErrorClass::~ErrorClass() = default;

void ErrorClass::Init() {}
void ErrorClass::Kill() {}

void ErrorClass::SetProcedureName(std::string_view name, bool /*restore*/) {
  if (name.empty()) PopProcedureName();
  else PushProcedureName(std::string(name));
}

std::string ErrorClass::GetProcedureName() const { return CurrentProcedureName(); }

std::string ErrorClass::Text(ErrorId id, std::string_view file, std::string_view message) {
  const char* t = "%Message%";
  switch (id) {
    case ErrorId::OpenFailed: t = "Nie można otworzyć pliku %File%."; break;
    case ErrorId::ReadFailed: t = "Błąd odczytu z pliku %File%."; break;
    case ErrorId::RecordNotFound: t = "Nie znaleziono rekordu w pliku %File%."; break;
    case ErrorId::AddFailed: t = "Nie można dodać rekordu do pliku %File%."; break;
    case ErrorId::PutFailed: t = "Nie można zapisać zmian rekordu w pliku %File%."; break;
    case ErrorId::DeleteFailed: t = "Nie można usunąć rekordu z pliku %File%."; break;
    case ErrorId::DuplicateKey: t = "Rekord o takim kluczu już jest w pliku %File%."; break;
    case ErrorId::ViewOpenFailed: t = "Nie można otworzyć widoku %File%."; break;
    case ErrorId::FileFailed: t = "Błąd operacji na pliku %File%."; break;
    case ErrorId::WindowFailed: t = "Nie można otworzyć okna: %Message%"; break;
    case ErrorId::General: break;
  }
  // The placeholder includes the space before it, so without a file the sentence ends "pliku."
  // with no gap. The file goes in before the message, so a message that happens to contain %File%
  // is left as it is.
  std::string text = Replace(t, " %File%", file.empty() ? std::string() : " " + std::string(file));
  text = Replace(std::move(text), "%Message%", message);
  // General and WindowFailed already carry the message in their sentence. For the others it
  // follows a bar: ReadFailed with RAPORT and x gives "Błąd odczytu z pliku RAPORT.|x".
  if (!message.empty() && id != ErrorId::General && id != ErrorId::WindowFailed) text += "|" + std::string(message);
  return text;
}

// The file and status come from the thread's last error, so these must be called before another
// operation replaces it.
int ErrorClass::Throw(ErrorId id) { return Report(id, ERRORFILE(), {}, CurrentError()); }
int ErrorClass::ThrowFile(ErrorId id, std::string_view file) { return Report(id, file, {}, CurrentError()); }
int ErrorClass::ThrowMessage(ErrorId id, std::string_view message) {
  return Report(id, ERRORFILE(), message, CurrentError());
}

// Works from the status handed in, not the thread's current one. Codes without a case are reported
// as FileFailed.
void ErrorClass::TakeFileError(const ErrorStatus& error) {
  ErrorId id = ErrorId::FileFailed;
  switch (error.code) {
    case kErrNoFile:
    case kErrFileNotOpen:
    case kErrAccessDenied: id = ErrorId::OpenFailed; break;
    case kErrDuplicateKey: id = ErrorId::DuplicateKey; break;
    case kErrInvalidFilter: id = ErrorId::ViewOpenFailed; break;
    case kErrRecordNotFound: id = ErrorId::RecordNotFound; break;
    default: break;
  }
  Report(id, error.file, {}, error);
}

int ErrorClass::Report(ErrorId id, std::string_view file, std::string_view message, const ErrorStatus& status) {
  ReportedError e;
  e.id = id;
  e.level = Fatality(id);
  e.procedure = GetProcedureName();
  e.file = std::string(file);
  e.code = status.code;
  e.text = Text(id, file, message);
  // Code 0 means the runtime has no error to add, as when a procedure reports a fault of its own.
  // The driver's text is added for driver errors alone.
  if (e.code) {
    e.text += "||Błąd " + std::to_string(e.code) + ": " + status.message;
    if (e.code == kErrDriver && !status.fileMessage.empty())
      e.text += "|" + (status.fileCode.empty() ? std::string() : "(" + status.fileCode + ") ") + status.fileMessage;
  }
  {
    // The lock ends with this block: Silent takes the same mutex, and an open box would otherwise
    // hold up every other thread that reports.
    std::lock_guard lock(mutex_);
    history_.push_back(e);
    if (history_.size() > kHistoryLimit) history_.erase(history_.begin());
  }
  if (!Silent()) Show(e);
  return e.level;
}

void ErrorClass::Show(const ReportedError& e) {
  std::string title = e.procedure.empty() ? "Błąd programu" : "Błąd programu: " + e.procedure;
  MESSAGE(e.text, title, e.level == Fatal ? MessageIcon::Stop : MessageIcon::Exclamation, BUTTON::OK);
}

void ErrorClass::SetFatality(ErrorId id, int level) {
  std::lock_guard lock(mutex_);
  fatality_[id] = level;
}

// Looks up with find, which adds no entry for an id that was never set.
int ErrorClass::Fatality(ErrorId id) const {
  std::lock_guard lock(mutex_);
  auto it = fatality_.find(id);
  return it == fatality_.end() ? DefaultLevel(id) : it->second;
}

void ErrorClass::SetSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

bool ErrorClass::Silent() const {
  std::lock_guard lock(mutex_);
  return silent_;
}

// Gives a copy, so the caller can walk it while other threads go on reporting.
std::vector<ReportedError> ErrorClass::History() const {
  std::lock_guard lock(mutex_);
  return history_;
}

void ErrorClass::ClearHistory() {
  std::lock_guard lock(mutex_);
  history_.clear();
}

}  // namespace kv::classes
