/*
 * Turns a help file name and a topic into the local address of an HTML page and opens it through
 * the shell. ShowTopic relies on TopicAddress for every check and opens nothing when that fails.
 * The window object only remembers the file and topic between Init and Kill, and resolves them
 * again at each Show.
 */
#include "platform/help/help.h"

#include <QUrl>

#include "platform/shell/settings.h"
#include "platform/shell/shell.h"

namespace kv::help {
namespace {

// The product writes Windows paths ("C:\Orvane\velpom.chm"); both separators are accepted.
std::filesystem::path NativePath(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

std::filesystem::path HelpFolder(std::string_view helpFile) {
  std::string configured = shell::Setting("pomoc", "katalog");
  if (!configured.empty()) return NativePath(configured);
  std::filesystem::path file = NativePath(helpFile);
  // An empty path tells TopicAddress that no folder is known, which it reports as a missing
  // setting.
  if (file.empty()) return {};
  return file.parent_path() / file.stem();
}

HelpResult TopicAddress(std::string_view helpFile, std::string_view topic, std::string* address) {
  HelpResult r;
  std::string name(topic);
  std::string anchor;
  // The anchor is cut off before the file lookup, since it is not part of the file name. "#pdf"
  // alone leaves an empty name and so leads to index.htm with the anchor pdf.
  if (auto hash = name.find('#'); hash != std::string::npos) {
    anchor = name.substr(hash + 1);
    name.resize(hash);
  }
  if (name.empty()) name = "index.htm";
  const std::filesystem::path folder = HelpFolder(helpFile);
  if (folder.empty()) {
    r.error = "Nie ustawiono katalogu pomocy (ustawienie [pomoc] katalog).";
    return r;
  }
  // Normalizing first lets the check look at the leading part alone: "a/../b.htm" becomes "b.htm"
  // and passes, while "a/../../b.htm" becomes "../b.htm" and is refused.
  const std::filesystem::path relative = NativePath(name).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    r.error = "Niepoprawna nazwa tematu pomocy „" + std::string(topic) + "”.";
    return r;
  }
  const std::filesystem::path file = folder / relative;
  std::error_code ec;
  // With an error code passed in, a failed file lookup gives false instead of throwing, and is
  // reported as a topic not found.
  if (!std::filesystem::is_regular_file(file, ec)) {
    r.error = "Nie znaleziono tematu pomocy „" + name + "” w katalogu „" + folder.string() + "”.";
    return r;
  }
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(file, ec).string()));
  // Set apart from the path, because a "#" inside the file path would be encoded as part of the
  // name.
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  if (address) *address = url.toString(QUrl::FullyEncoded).toStdString();
  r.shown = true;
  return r;
}

HelpResult ShowTopic(std::string_view helpFile, std::string_view topic) {
  std::string address;
  HelpResult r = TopicAddress(helpFile, topic, &address);
  if (!r.shown) return r;
  shell::StartResult s = shell::Open(address);
  if (!s.started) {
    // TopicAddress has already set this to true for a page that exists; it must be taken back when
    // the page could not be opened.
    r.shown = false;
    r.error = s.error;
  }
  return r;
}

void tagHTMLHelp::Init(std::string_view helpFile, long /*option*/) {
  file_ = std::string(helpFile);
  // A topic set before Init is lost, so SetTopic has to follow it.
  topic_.clear();
  active_ = true;
}

void tagHTMLHelp::SetTopic(std::string_view topic) { topic_ = std::string(topic); }

HelpResult tagHTMLHelp::Show() const {
  if (!active_) return {false, "Pomoc nie jest dostępna w tym oknie."};
  return ShowTopic(file_, topic_);
}

void tagHTMLHelp::Kill() {
  active_ = false;
  file_.clear();
  topic_.clear();
}

}  // namespace kv::help
