#include "platform/runtime/automation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/runtime/application.h"

namespace kv::automation {
namespace {

constexpr std::size_t kLogLimit = 10000;  // a long headless run keeps the latest entries

struct MessageAnswer {
  std::string textPart;
  std::optional<std::string> button;
  int value = 0;
  bool always = false;
  bool used = false;
};

struct State {
  std::mutex mutex;
  bool active = false;
  std::deque<MessageAnswer> messages;
  MessageAnswer* last = nullptr;
  std::deque<Shown> log;
  std::vector<std::string> failures;
};

State& S() {
  static State* s = new State;  // outlives every thread that may still ask at exit
  return *s;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Breaks(std::string s) {
  std::replace(s.begin(), s.end(), '|', '\n');
  return s;
}

Shown Record(const runtime::MessageRequest& r) {
  Shown s;
  s.kind = Shown::Kind::Message;
  s.title = r.title;
  s.text = r.text;
  for (const auto& b : r.buttons) s.buttons.push_back(runtime::PlainCaption(b.caption));
  return s;
}

void Push(State& st, Shown s) {
  st.log.push_back(std::move(s));
  while (st.log.size() > kLogLimit) st.log.pop_front();
}

void FailLocked(State& st, const std::string& text) {
  st.failures.push_back(text);
  if (!st.active) std::fprintf(stderr, "kolvantera: %s\n", text.c_str());
}

std::string Question(const runtime::MessageRequest& r) {
  std::string t = r.text;
  std::replace(t.begin(), t.end(), '\n', ' ');
  return r.title.empty() ? "„" + t + "”" : "„" + r.title + "”: „" + t + "”";
}

}  // namespace

Script::Script() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.active = true;
  st.messages.clear();
  st.last = nullptr;
  st.log.clear();
  st.failures.clear();
}

Script::~Script() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.active = false;
  st.messages.clear();
  st.last = nullptr;
}

Script& Script::AnswerMessage(std::string textPart, std::string button) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.messages.push_back(MessageAnswer{Breaks(std::move(textPart)), std::move(button), 0, false, false});
  st.last = &st.messages.back();
  return *this;
}

Script& Script::AnswerMessage(std::string textPart, int value) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.messages.push_back(MessageAnswer{Breaks(std::move(textPart)), std::nullopt, value, false, false});
  st.last = &st.messages.back();
  return *this;
}

Script& Script::Always() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  if (st.last) st.last->always = true;
  return *this;
}

std::vector<Shown> Script::Log() const { return automation::Log(); }
std::vector<std::string> Script::Failures() const { return automation::Failures(); }
bool Script::Failed() const { return !automation::Failures().empty(); }

std::vector<std::string> Script::Unused() const {
  State& st = S();
  std::lock_guard lock(st.mutex);
  std::vector<std::string> out;
  for (const auto& m : st.messages)
    if (!m.used) out.push_back("odpowiedź na komunikat „" + m.textPart + "”");
  return out;
}

bool IsScripted() {
  {
    State& st = S();
    std::lock_guard lock(st.mutex);
    if (st.active) return true;
  }
  return !runtime::HasDisplay();
}

std::vector<Shown> Log() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  return {st.log.begin(), st.log.end()};
}

std::vector<std::string> Failures() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  return st.failures;
}

namespace seam {

bool AnswerMessage(const runtime::MessageRequest& request, int& answer) {
  const bool scripted = IsScripted();
  State& st = S();
  std::lock_guard lock(st.mutex);
  Shown shown = Record(request);
  for (auto& m : st.messages) {
    if ((m.used && !m.always) || request.text.find(m.textPart) == std::string::npos) continue;
    const runtime::MessageButton* chosen = nullptr;
    for (std::size_t i = 0; i < request.buttons.size() && !chosen; ++i) {
      const auto& b = request.buttons[i];
      if (m.button ? Lower(runtime::PlainCaption(b.caption)) == Lower(runtime::PlainCaption(*m.button))
                   : b.value == m.value)
        chosen = &b;
    }
    m.used = true;
    if (!chosen) {
      std::string wanted = m.button ? "„" + *m.button + "”" : std::to_string(m.value);
      FailLocked(st, "Skrypt odpowiada " + wanted + " na pytanie " + Question(request) +
                         ", które nie ma takiego przycisku");
      answer = 0;
      Push(st, std::move(shown));
      return true;
    }
    answer = chosen->value;
    shown.answer = runtime::PlainCaption(chosen->caption);
    shown.answerValue = answer;
    shown.answered = true;
    shown.byScript = true;
    Push(st, std::move(shown));
    return true;
  }
  if (!scripted) return false;
  if (request.buttons.size() == 1) {  // asks nothing: acknowledged
    answer = request.buttons[0].value;
    shown.answer = runtime::PlainCaption(request.buttons[0].caption);
    shown.answerValue = answer;
    shown.answered = true;
    shown.byScript = true;
  } else {
    answer = 0;
    FailLocked(st, "Pytanie bez odpowiedzi w skrypcie: " + Question(request));
  }
  Push(st, std::move(shown));
  return true;
}

void RecordMessage(const runtime::MessageRequest& request, int answer) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  Shown shown = Record(request);
  shown.answerValue = answer;
  for (const auto& b : request.buttons)
    if (b.value == answer) {
      shown.answer = runtime::PlainCaption(b.caption);
      shown.answered = true;
    }
  Push(st, std::move(shown));
}

void Fail(const std::string& text) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  FailLocked(st, text);
}

}  // namespace seam
}  // namespace kv::automation
