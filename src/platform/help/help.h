#pragma once
// Context help: the product's help topics ("obs_dru.htm", "kar_kon.htm" ...) are HTML pages in a
// help folder, shown in the desktop's browser.
//
// The windows name the product's help file (GLO:LOCALPATH + "\velpom.chm"); the topics are looked
// for in the help folder:
//   1. the setting [pomoc] katalog (or KOLVANTERA_POMOC_KATALOG),
//   2. else the folder named like the help file without its extension, beside it
//      (".../velpom.chm" -> ".../velpom/").
// A topic may carry an anchor ("obs_dru.htm#pdf"). A topic is a file inside the help folder: names
// that would lead out of it ("..", absolute paths) are refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace kv::help {

struct HelpResult {
  bool shown = false;
  std::string error;  // Polish, when not shown
};

// The help folder for a help file named as the windows name it.
std::filesystem::path HelpFolder(std::string_view helpFile);

// The address ("file:///…/obs_dru.htm#pdf") of a topic, or an error when the topic is not there.
HelpResult TopicAddress(std::string_view helpFile, std::string_view topic, std::string* address);

// Shows the topic in the desktop's browser.
HelpResult ShowTopic(std::string_view helpFile, std::string_view topic);

// The help object of a window: created on the product help file, given the window's topic, shown
// on request (F1), released when the window closes.
class tagHTMLHelp {
 public:
  // `helpFile`: the product's help file; `option`: kept for the caller, no effect on the folder.
  void Init(std::string_view helpFile, long option = 0);
  void SetTopic(std::string_view topic);
  const std::string& Topic() const { return topic_; }
  const std::string& HelpFile() const { return file_; }
  bool Active() const { return active_; }
  // Shows the current topic (the help folder's "index.htm" when no topic is set).
  HelpResult Show() const;
  void Kill();

 private:
  std::string file_;
  std::string topic_;
  bool active_ = false;
};

}  // namespace kv::help
