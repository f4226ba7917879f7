/*
 * Turns a message call into a modal Qt box and gives back the chosen button's value. Both MESSAGE
 * overloads fill a request with text, buttons, a default and an escape index, then hand it to
 * AskMessage. There the automation may answer first. Failing that, the box runs directly on the
 * GUI thread or is passed to it while the calling thread waits. An answer of 0 means that no
 * button was chosen.
 */
#include "platform/runtime/message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/automation.h"

namespace kv {
namespace runtime {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Stop: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

// Runs on the GUI thread only, since it creates widgets; AskMessage sees to that.
int Exec(const MessageRequest& r) {
  QMessageBox box;
  // Plain text keeps Qt from reading a "<" in the message as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QString::fromStdString(r.title));
  box.setText(QString::fromStdString(r.text));
  box.setIcon(QtIcon(r.icon));
  // Parallel to r.buttons: the same index links the Qt button to the value it answers with.
  std::vector<QPushButton*> buttons;
  for (const auto& b : r.buttons) buttons.push_back(box.addButton(QString::fromStdString(b.caption), QMessageBox::ActionRole));
  if (r.defaultIndex < buttons.size()) box.setDefaultButton(buttons[r.defaultIndex]);
  if (r.escapeIndex < buttons.size()) box.setEscapeButton(buttons[r.escapeIndex]);
  box.exec();
  // The click is matched by pointer, so two buttons with equal captions still give their own
  // values.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return r.buttons[i].value;
  return 0;
}

std::string Breaks(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '|', '\n');
  return s;
}

}  // namespace

// "&&" stands for a literal ampersand, so "A&&B" gives "A&B"; a single "&" is dropped, also at the
// end.
std::string PlainCaption(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out.push_back('&'), ++i;
      continue;
    }
    out.push_back(caption[i]);
  }
  return out;
}

// The result is never empty: with no known bit set it falls back to OK. MESSAGE relies on this
// when it takes size() - 1.
std::vector<MessageButton> StandardButtons(int buttons) {
  static const MessageButton all[] = {{"OK", BUTTON::OK},          {"&Tak", BUTTON::YES},
                                      {"&Nie", BUTTON::NO},        {"&Przerwij", BUTTON::ABORT},
                                      {"&Ponów", BUTTON::RETRY},   {"&Ignoruj", BUTTON::IGNORE},
                                      {"Anuluj", BUTTON::CANCEL},  {"Pomo&c", BUTTON::HELP}};
  std::vector<MessageButton> out;
  for (const auto& b : all)
    if (buttons & b.value) out.push_back(b);
  if (out.empty()) out.push_back(all[0]);
  return out;
}

// The order of the checks matters: automation may answer even while the process is ending or no
// window can be shown.
int AskMessage(const MessageRequest& request) {
  int answer = 0;
  if (automation::seam::AnswerMessage(request, answer)) return answer;
  // The process is ending: a thread that still asks is not shown anything (nobody would answer).
  if (StopRequested()) return 0;
  if ((!EnsureApplication() && !QCoreApplication::instance()) || !CanShowWidgets()) {
    automation::seam::Fail("Nie można pokazać komunikatu „" + request.text + "”: brak aplikacji okienkowej");
    return 0;
  }
  // A blocking queued call from the GUI thread to itself would deadlock, so that thread runs the
  // box directly. For other threads the blocking keeps `request` and `answer` alive while the
  // lambda uses them.
  if (IsGuiThread()) {
    answer = Exec(request);
  } else {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { answer = Exec(request); },
                              Qt::BlockingQueuedConnection);
  }
  automation::seam::RecordMessage(request, answer);
  return answer;
}

}  // namespace runtime

int MESSAGE(std::string_view text, std::string_view title, MessageIcon icon, int buttons, int defaultButton) {
  runtime::MessageRequest r;
  r.text = runtime::Breaks(text);
  r.title = std::string(title);
  r.icon = icon;
  r.buttons = runtime::StandardButtons(buttons);
  // Esc starts at the last button, moves to NO unless CANCEL is already chosen, and ends at CANCEL
  // if present. YES|NO|CANCEL|HELP goes from index 3 (HELP) to 1 (NO) to 2 (CANCEL).
  r.escapeIndex = r.buttons.size() - 1;
  for (std::size_t i = 0; i < r.buttons.size(); ++i) {
    // A defaultButton that matches none, such as 0, leaves the first button as the default.
    if (r.buttons[i].value == defaultButton) r.defaultIndex = i;
    if (r.buttons[i].value == BUTTON::NO && r.buttons[r.escapeIndex].value != BUTTON::CANCEL) r.escapeIndex = i;
    if (r.buttons[i].value == BUTTON::CANCEL) r.escapeIndex = i;
  }
  return runtime::AskMessage(r);
}

int MESSAGE(std::string_view text, std::string_view title, MessageIcon icon, std::string_view buttonList,
            int defaultButton) {
  runtime::MessageRequest r;
  r.text = runtime::Breaks(text);
  r.title = std::string(title);
  r.icon = icon;
  int n = 0;
  std::size_t b = 0;
  for (;;) {
    std::size_t e = buttonList.find('|', b);
    std::string_view caption = buttonList.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
    // Empty captions are skipped and use up no number: "A||B" gives A = 1 and B = 2.
    if (!caption.empty()) r.buttons.push_back({std::string(caption), ++n});
    if (e == std::string_view::npos) break;
    b = e + 1;
  }
  if (r.buttons.empty()) r.buttons = runtime::StandardButtons(BUTTON::OK);
  // defaultButton counts from 1 here; out of range, the first button stays the default.
  if (defaultButton >= 1 && static_cast<std::size_t>(defaultButton) <= r.buttons.size())
    r.defaultIndex = static_cast<std::size_t>(defaultButton - 1);
  r.escapeIndex = r.buttons.size() - 1;
  return runtime::AskMessage(r);
}

}  // namespace kv
