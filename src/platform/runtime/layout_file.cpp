/*
 * Reads layout texts into a tree of nodes and gives typed access to their arguments and
 * attributes. LoadModule finds the text through ReadModuleText and hands it to Parse, which cuts
 * it into lines, lets a LineReader split each line into kind, arguments and attributes, and hangs
 * the node under its parent by indentation. Values stay text until a getter such as integer or
 * boolean converts them. Faults in a layout are thrown as LayoutError with file and line, so a
 * wrong value may surface only when its key is read.
 */
#include "platform/runtime/layout_file.h"

#include <QFile>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/runtime/nesting.h"

namespace kv::layout {

// The base class builds its text from the parameters before the members move them away; bases are
// initialised first.
LayoutError::LayoutError(std::string file, int line, std::string label, std::string message)
    : std::runtime_error(file + ", wiersz " + std::to_string(line) + (label.empty() ? "" : ", " + label) +
                         ": " + message),
      file_(std::move(file)), line_(line), label_(std::move(label)), message_(std::move(message)) {}

// Rebuilds a list by recursion, for instance "(1,(2,3))", for use in error texts; quotes and
// escapes are not restored.
std::string Value::display() const {
  if (type != Type::List) return text;
  std::string s = "(";
  for (std::size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i].display();
  return s + ")";
}

std::string Node::label() const {
  if (args.empty() || args[0].isList()) return {};
  return args[0].text;
}

bool Node::hasFlag(std::string_view word) const {
  // Argument 0 is what label() reads, so a label spelled like a flag does not count as one.
  for (std::size_t i = 1; i < args.size(); ++i)
    if (args[i].isWord() && args[i].text == word) return true;
  return false;
}

// Gives the first attribute with the key. The pointer leads into attrs and holds only while that
// vector is unchanged.
const Attribute* Node::attr(std::string_view key) const {
  for (const auto& a : attrs)
    if (a.key == key) return &a;
  return nullptr;
}

void Node::fail(const std::string& message) const { throw LayoutError(file, line, label(), message); }
void Node::fail(const Attribute& a, const std::string& message) const {
  throw LayoutError(file, a.line, label(), message);
}

std::optional<long long> ParseInteger(std::string_view s) {
  long long v = 0;
  // from_chars refuses a leading plus, so it is taken off here; a lone "+" then leaves an empty
  // text and no number.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12a" stops before the end and is refused, as is a number too
  // large for long long.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  // strtod needs a terminating zero, which a string_view does not promise.
  std::string t(s);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

std::string Node::text(std::string_view key, std::string fallback) const {
  const Attribute* a = attr(key);
  if (!a) return fallback;
  if (a->value.isList()) fail(*a, "klucz „" + std::string(key) + "” oczekuje tekstu, nie listy");
  return a->value.text;
}

// A missing key gives the fallback, but a key that is present with an unusable value throws
// instead of falling back. Quotes make no difference: only lists are refused before the text is
// parsed.
long long Node::integer(std::string_view key, long long fallback) const {
  const Attribute* a = attr(key);
  if (!a) return fallback;
  auto v = a->value.isList() ? std::nullopt : ParseInteger(a->value.text);
  if (!v) fail(*a, "klucz „" + std::string(key) + "” oczekuje liczby całkowitej, jest „" + a->value.display() + "”");
  return *v;
}

double Node::number(std::string_view key, double fallback) const {
  const Attribute* a = attr(key);
  if (!a) return fallback;
  auto v = a->value.isList() ? std::nullopt : ParseNumber(a->value.text);
  if (!v) fail(*a, "klucz „" + std::string(key) + "” oczekuje liczby, jest „" + a->value.display() + "”");
  return *v;
}

std::vector<long long> Node::integers(std::string_view key, std::size_t count) const {
  const Attribute* a = attr(key);
  if (!a) return {};
  // A single value counts as a list of one, so key=5 and key=(5) read alike.
  std::vector<Value> items = a->value.isList() ? a->value.items : std::vector<Value>{a->value};
  std::vector<long long> out;
  for (const auto& it : items) {
    auto v = it.isList() ? std::nullopt : ParseInteger(it.text);
    if (!v) fail(*a, "klucz „" + std::string(key) + "” oczekuje listy liczb całkowitych, jest „" + a->value.display() + "”");
    out.push_back(*v);
  }
  // A count of 0 accepts any length. A missing key has already returned an empty vector, so a
  // caller that asks for 4 numbers must still expect none.
  if (count && out.size() != count)
    fail(*a, "klucz „" + std::string(key) + "” oczekuje " + std::to_string(count) + " liczb, jest ich " +
                 std::to_string(out.size()));
  return out;
}

bool Node::boolean(std::string_view key, bool fallback) const {
  const Attribute* a = attr(key);
  if (!a) return fallback;
  const std::string& t = a->value.text;
  if (!a->value.isList()) {
    if (t == "yes" || t == "on" || t == "1" || t == "true") return true;
    if (t == "no" || t == "off" || t == "0" || t == "false") return false;
  }
  // Reached by lists as well as by unknown words; fail throws, so no value is returned from here.
  fail(*a, "klucz „" + std::string(key) + "” oczekuje yes/no, jest „" + a->value.display() + "”");
}

void Node::allowOnly(const std::vector<std::string>& allowed) const {
  std::set<std::string> seen;
  for (const auto& a : attrs) {
    bool ok = false;
    for (const auto& k : allowed) ok = ok || a.key == k;
    if (!ok) fail(a, "nieznany klucz „" + a.key + "” w „" + kind + "”");
    // attr() would quietly use the first of two equal keys, so a repeated key is refused here.
    if (!seen.insert(a.key).second) fail(a, "klucz „" + a.key + "” powtórzony");
  }
}

void Node::allowOnly(std::initializer_list<std::string_view> allowed) const {
  std::vector<std::string> v;
  for (auto k : allowed) v.emplace_back(k);
  allowOnly(v);
}

// Arguments before firstFlag are skipped, which leaves room for a label or other leading values.
void Node::allowFlags(std::initializer_list<std::string_view> allowed, std::size_t firstFlag) const {
  for (std::size_t i = firstFlag; i < args.size(); ++i) {
    bool ok = false;
    for (auto k : allowed) ok = ok || (args[i].isWord() && args[i].text == k);
    if (!ok) throw LayoutError(file, args[i].line, label(), "nieznana wartość „" + args[i].display() + "” w „" + kind + "”");
  }
}

// Searches top-level nodes only, in file order. The node stays owned by the document.
const Node* Document::find(std::string_view kind, std::string_view label) const {
  for (const auto& n : nodes)
    if (n->kind == kind && n->label() == label) return n.get();
  return nullptr;
}

namespace {

// The blanks, quote, parentheses, comma and equals sign are left out because they separate tokens.
// '#' is allowed, which fits StripComment: it starts a comment only at the line's start or after a
// blank.
bool IsWordChar(unsigned char c) {
  if (c >= 0x80) return true;  // letters of UTF-8 texts
  if (std::isalnum(c)) return true;
  return std::string_view("?:$._-~+*/%<>@#!&|^'[]{}`").find(static_cast<char>(c)) != std::string_view::npos;
}

// Lists in lists and nodes under nodes nest at most this deep: real layouts stay far below it, and
// the readers of windows and reports walk a layout by recursion.
constexpr int kMaxDepth = 64;

std::string TooDeepText() { return "zbyt głębokie zagnieżdżenie (ponad " + std::to_string(kMaxDepth) + " poziomy)"; }

// Splits one line, already without comment and indentation, into tokens. It keeps a view of the
// text and a reference to the file name, so both must outlive it.
class LineReader {
 public:
  LineReader(std::string_view text, const std::string& file, int line) : s_(text), file_(file), line_(line) {}

  bool atEnd() {
    skipBlanks();
    return pos_ >= s_.size();
  }
  char peek() {
    skipBlanks();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }

  // The first character decides the form: a quote starts a text, a parenthesis a list, anything
  // else a bare word. list() calls back here for its items.
  Value value() {
    skipBlanks();
    if (pos_ >= s_.size()) err("brak wartości");
    char c = s_[pos_];
    if (c == '"') return quoted();
    if (c == '(') return list();
    return word();
  }

  // A bare word (the node kind or an attribute key).
  std::string bareWord() {
    skipBlanks();
    std::size_t b = pos_;
    while (pos_ < s_.size() && IsWordChar(static_cast<unsigned char>(s_[pos_])) && s_[pos_] != '=') ++pos_;
    return std::string(s_.substr(b, pos_ - b));
  }

  // When the next token is `key=`, consumes it and gives the key.
  std::optional<std::string> keyIfAttribute() {
    skipBlanks();
    // Looks ahead with p and moves pos_ only when '=' directly follows the word, so a plain
    // argument can still be read from its start by value().
    std::size_t b = pos_, p = pos_;
    while (p < s_.size() && IsWordChar(static_cast<unsigned char>(s_[p])) && s_[p] != '=') ++p;
    if (p > b && p < s_.size() && s_[p] == '=') {
      pos_ = p + 1;
      return std::string(s_.substr(b, p - b));
    }
    return std::nullopt;
  }

  [[noreturn]] void err(const std::string& m) { throw LayoutError(file_, line_, "", m); }

 private:
  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }

  Value word() {
    Value v;
    v.line = line_;
    std::size_t b = pos_;
    while (pos_ < s_.size() && IsWordChar(static_cast<unsigned char>(s_[pos_])) && s_[pos_] != '=') ++pos_;
    // Without this check a stray ',' or ')' would give an empty word and the caller's loop would
    // never advance.
    if (pos_ == b) err(std::string("nieoczekiwany znak „") + s_[pos_] + "”");
    v.text = std::string(s_.substr(b, pos_ - b));
    return v;
  }

  Value quoted() {
    Value v;
    v.type = Value::Type::Text;
    v.line = line_;
    ++pos_;
    for (;;) {
      // A reader sees one line only, so a text cannot run on to the next; a line break inside it
      // is written \n.
      if (pos_ >= s_.size()) err("tekst bez zamykającego cudzysłowu");
      char c = s_[pos_++];
      if (c == '"') break;
      if (c == '\\') {
        if (pos_ >= s_.size()) err("tekst bez zamykającego cudzysłowu");
        char e = s_[pos_++];
        switch (e) {
          case 'n': v.text += '\n'; break;
          case 't': v.text += '\t'; break;
          case '"': v.text += '"'; break;
          case '\\': v.text += '\\'; break;
          default: err(std::string("nieznana sekwencja „\\") + e + "”");
        }
      } else {
        v.text += c;
      }
    }
    return v;
  }

  Value list() {
    // list() and value() call each other, so the depth is limited to keep a long run of opening
    // parentheses from exhausting the stack.
    NestingGuard level(depth_, kMaxDepth, [this] { err(TooDeepText()); });
    Value v;
    v.type = Value::Type::List;
    v.line = line_;
    ++pos_;
    // "()" is a valid empty list, but value() would reject the ')' as an unexpected character.
    if (peek() == ')') {
      ++pos_;
      return v;
    }
    for (;;) {
      // After a comma another value must follow, so "(1,)" and "(1,,2)" fail in word().
      v.items.push_back(value());
      char c = peek();
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == ')') {
        ++pos_;
        break;
      }
      err("lista bez zamykającego nawiasu");
    }
    return v;
  }

  std::string_view s_;
  const std::string& file_;
  int line_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // of lists
};

// Removes a comment that starts outside quotes.
std::string_view StripComment(std::string_view line) {
  bool inQuote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuote) {
      // Skips the escaped character, so \" does not end the quoted text and a '#' after it stays
      // part of the text.
      if (c == '\\') ++i;
      else if (c == '"') inQuote = false;
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

}  // namespace

Document Parse(std::string_view text, const std::string& file) {
  Document doc;
  doc.file = file;
  struct Open {
    int indent;
    Node* node;
  };
  // The chain of open nodes from the top level down to the last one read, with strictly growing
  // indentation.
  std::vector<Open> stack;
  int lineNo = 0;
  std::size_t pos = 0;
  // Steps over a UTF-8 byte order mark, which would otherwise become part of the first node's
  // kind.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // After the last line pos goes one past the size, which ends the loop; a final line break only
    // yields one more empty line.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = StripComment(raw);
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    // Depth is counted in spaces, and a tab has no fixed width to compare with them.
    if (indent < line.size() && line[indent] == '\t')
      throw LayoutError(file, lineNo, "", "wcięcie tabulatorem: używaj spacji");
    std::string_view body = line.substr(indent);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
    // Blank and comment lines leave the stack alone, so their indentation does not matter.
    if (body.empty()) continue;

    auto node = std::make_unique<Node>();
    node->file = file;
    node->line = lineNo;
    LineReader r(body, file, lineNo);
    node->kind = r.bareWord();
    if (node->kind.empty()) r.err("wiersz nie zaczyna się od rodzaju elementu");
    while (!r.atEnd()) {
      if (auto key = r.keyIfAttribute()) {
        Attribute a;
        a.key = *key;
        a.line = lineNo;
        a.value = r.value();
        node->attrs.push_back(std::move(a));
      } else {
        // Positional arguments must come before the first attribute.
        if (!node->attrs.empty()) r.err("wartość bez klucza po atrybutach");
        node->args.push_back(r.value());
      }
    }

    while (!stack.empty() && stack.back().indent >= static_cast<int>(indent)) stack.pop_back();
    // Nodes indented as deep as this one or deeper are closed by now, so the top of the stack is
    // its parent. After indents 0, 2 and 4, a line at 2 closes the last two and becomes a child of
    // the first.
    if (stack.size() >= kMaxDepth) throw LayoutError(file, lineNo, "", TooDeepText());
    // Taken before the unique_ptr is moved; the node itself stays at its address, so parent links
    // and stack entries remain valid.
    Node* raw_node = node.get();
    if (stack.empty()) {
      // Only the first node of a document may be indented without a parent.
      if (indent != 0 && !doc.nodes.empty())
        throw LayoutError(file, lineNo, "", "wcięcie bez elementu nadrzędnego");
      doc.nodes.push_back(std::move(node));
    } else {
      raw_node->parent = stack.back().node;
      stack.back().node->children.push_back(std::move(node));
    }
    stack.push_back({static_cast<int>(indent), raw_node});
  }
  return doc;
}

namespace {
// A file in the folder named by the environment variable goes before the built-in resource of the
// same name, which is used when that file cannot be opened. name is filled in even on failure,
// because LoadModule puts it in its error.
std::optional<std::string> ReadModuleText(const std::string& module, std::string& name) {
  name = module + ".kvl";
  if (const char* dir = std::getenv("KOLVANTERA_LAYOUTS")) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    std::ifstream in(p, std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }
  }
  QFile f(QString::fromStdString(":/layouts/" + name));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll().toStdString();
}
}  // namespace

Document LoadModule(const std::string& module) {
  std::string name;
  auto text = ReadModuleText(module, name);
  if (!text) throw LayoutError(name, 0, "", "brak pliku układu");
  return Parse(*text, name);
}

// Uses the same search as LoadModule, but does not parse, so an existing module can still fail to
// load.
bool ModuleExists(const std::string& module) {
  std::string name;
  return ReadModuleText(module, name).has_value();
}

// The stamp is meant for comparison within one run, since std::hash need not give the same value
// in another. The prefix tells folder files from resources, so the stamp also changes when a
// folder file appears over a resource; it is empty when neither exists.
std::string ModuleStamp(const std::string& module) {
  const std::string name = module + ".kvl";
  if (const char* dir = std::getenv("KOLVANTERA_LAYOUTS")) {
    // A file of the folder is read (not parsed) and known by its text: a change within the same
    // tick of the clock is seen too.
    const std::filesystem::path p = std::filesystem::path(dir) / name;
    std::ifstream in(p, std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      const std::string t = text.str();
      return "plik:" + p.string() + ":" + std::to_string(t.size()) + ":" +
             std::to_string(std::hash<std::string_view>()(t));
    }
  }
  // The resources compiled into the library do not change while it runs.
  return QFile::exists(QString::fromStdString(":/layouts/" + name)) ? "zasoby:" + name : std::string();
}

}  // namespace kv::layout
