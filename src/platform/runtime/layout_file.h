#pragma once
// Reader of layout files (layouts/*.kvl): the declarative text format of window and report layouts.
//
//   # a comment runs to the end of the line (outside quotes)
//   window PROGRESS "Postęp" size=(200,60) font=("MS Sans Serif",8)
//     progress PROGRESS:THERMOMETER at=(10,10,180,12) range=(0,100)
//     button PROGRESS:CANCEL at=(75,45,50,14) text="Anuluj" default
//
// A line is a node: its kind, then positional values, then key=value attributes. Indentation (spaces)
// nests a node under the nearest less-indented one above it. Values are words (letters, digits and
// ?:$._-~+*/%<>@#! characters), quoted texts ("..." with \" \\ \n escapes) or lists in parentheses,
// separated by commas. Lists in lists, and nodes under nodes, nest at most 64 deep (deeper is a
// LayoutError). This reader knows no kinds or keys: the window and report loaders check
// those and report errors through `LayoutError`, which names the file, the line and the label.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::layout {

class LayoutError : public std::runtime_error {
 public:
  LayoutError(std::string file, int line, std::string label, std::string message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& label() const { return label_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string label_;
  std::string message_;
};

struct Value {
  enum class Type { Word, Text, List };
  Type type = Type::Word;
  std::string text;         // Word and Text
  std::vector<Value> items;  // List
  int line = 0;

  bool isWord() const { return type == Type::Word; }
  bool isText() const { return type == Type::Text; }
  bool isList() const { return type == Type::List; }
  // Word or text as written; a list joined by commas (for messages).
  std::string display() const;
};

struct Attribute {
  std::string key;
  Value value;
  int line = 0;
};

class Node {
 public:
  std::string kind;
  std::vector<Value> args;        // positional values after the kind
  std::vector<Attribute> attrs;   // key=value, in written order
  std::vector<std::unique_ptr<Node>> children;
  std::string file;
  int line = 0;
  Node* parent = nullptr;

  // The first positional value as a word or text (the label of most nodes), "" when none.
  std::string label() const;
  bool hasFlag(std::string_view word) const;  // a positional word such as `default`
  const Attribute* attr(std::string_view key) const;
  bool has(std::string_view key) const { return attr(key) != nullptr; }

  // Typed reads of an attribute; a missing one gives `fallback`, a malformed one throws LayoutError.
  std::string text(std::string_view key, std::string fallback = {}) const;
  long long integer(std::string_view key, long long fallback = 0) const;
  double number(std::string_view key, double fallback = 0) const;
  // A list of whole numbers of exactly `count` items (count 0: any length).
  std::vector<long long> integers(std::string_view key, std::size_t count = 0) const;
  bool boolean(std::string_view key, bool fallback = false) const;  // yes/no, on/off, 1/0, true/false

  // Throws LayoutError for any attribute not in `allowed`, and for a repeated attribute.
  void allowOnly(std::initializer_list<std::string_view> allowed) const;
  void allowOnly(const std::vector<std::string>& allowed) const;
  // Throws LayoutError for any positional word flag not in `allowed` (positions from `firstFlag` on).
  void allowFlags(std::initializer_list<std::string_view> allowed, std::size_t firstFlag = 1) const;
  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void fail(const Attribute& a, const std::string& message) const;
};

// A whole file: its top-level nodes.
struct Document {
  std::string file;
  std::vector<std::unique_ptr<Node>> nodes;
  // The top-level node of `kind` whose label is `label`, or nullptr.
  const Node* find(std::string_view kind, std::string_view label) const;
};

// Parses text; `file` names it in errors.
Document Parse(std::string_view text, const std::string& file);
// Reads the layout of a source module from the library's resources (":/layouts/<module>.kvl"),
// or from a folder named by the KOLVANTERA_LAYOUTS environment variable when it holds the file.
Document LoadModule(const std::string& module);
// Whether the module's layout file exists.
bool ModuleExists(const std::string& module);
// Where LoadModule reads a module from and what the file holds, cheap to ask (the file is read, not
// parsed): the same text while the file is unchanged. "" when there is no such file.
std::string ModuleStamp(const std::string& module);

// What the loaders make of a module's layouts (a report, a window), kept for the process: made once
// by `make`, made again when the module's file changed, never kept when `make` throws. Values are
// given as copies, for the caller to change.
template <class T>
class LayoutCache {
 public:
  T get(const std::string& module, const std::string& label, const std::function<T()>& make) {
    const std::string stamp = ModuleStamp(module);
    const auto key = std::make_pair(module, label);
    {
      std::lock_guard lock(lock_);
      auto it = kept_.find(key);
      if (it != kept_.end() && it->second.first == stamp && !stamp.empty()) return *it->second.second;
    }
    auto made = std::make_shared<const T>(make());
    std::lock_guard lock(lock_);
    kept_[key] = {stamp, made};
    return *made;
  }

 private:
  std::mutex lock_;
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::shared_ptr<const T>>> kept_;
};

// Parses a whole number or a decimal number as written in a layout (no locale).
std::optional<long long> ParseInteger(std::string_view s);
std::optional<double> ParseNumber(std::string_view s);

}  // namespace kv::layout
