/*
 * Each dialog first describes itself in a DialogRequest and offers it to the automation seam. When
 * AnswerDialog returns true, the scripted answer is used, an empty optional meaning cancelled.
 * Otherwise the Qt dialog runs through OnGuiThread, writes its result into locals of the waiting
 * caller, and RecordDialog reports the outcome. The caller's strings, sizes and printer settings
 * change only after an accepted choice, so a cancelled dialog leaves them as they were.
 */
#include "platform/runtime/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/message.h"
#include "platform/runtime/report/printer.h"

namespace kv {
namespace runtime {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Empty fields are kept: "a||b" gives three parts, and empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  for (std::size_t b = 0;;) {
    std::size_t e = s.find(sep, b);
    out.emplace_back(s.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
    if (e == std::string_view::npos) break;
    b = e + 1;
  }
  return out;
}

// Works byte by byte, so a letter that takes several UTF-8 bytes is not folded as one letter. The
// cast to unsigned char is required, because tolower is undefined for other negative values.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Runs `show` where widgets may be made: on the application's thread, the asking thread waiting.
// False (and the run failed with the dialog's name) when there is no application object to show
// it with.
bool OnGuiThread(const std::string& what, const std::function<void()>& show) {
  if ((!EnsureApplication() && !QCoreApplication::instance()) || !CanShowWidgets()) {
    automation::seam::Fail("Nie można pokazać: " + what + ": brak aplikacji okienkowej");
    return false;
  }
  // On the application's own thread the call must be direct: a blocking queued call to the same
  // thread would deadlock. As the caller waits in both cases, `show` may capture its locals by
  // reference.
  if (IsGuiThread()) show();
  else QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::BlockingQueuedConnection);
  return true;
}

}  // namespace

// "&Nowy|-|{Widok|Lista|Drzewo}" gives Nowy number 1, a separator and the title Widok with 0, then
// Lista 2 and Drzewo 3 at level 1.
std::vector<MenuItem> ParseMenu(std::string_view menu) {
  std::vector<MenuItem> items;
  int level = 0, number = 0;
  for (std::string part : Split(menu, '|')) {
    // A submenu opens with "{" before its title and closes with "}" after its last item.
    int closes = 0;
    // Closing braces are taken off before the item is classified but lowered from the level only
    // after it is added, so the last item still belongs to its submenu. Several may follow one
    // item, as in "{A|{B|x}}", where x closes two levels.
    while (!part.empty() && part.back() == '}') {
      part.pop_back();
      ++closes;
    }
    MenuItem item;
    item.level = level;
    if (!part.empty() && part[0] == '{') {
      item.submenu = true;
      item.text = part.substr(1);
      items.push_back(item);
      ++level;
    } else if (part == "-") {
      item.separator = true;
      items.push_back(item);
    } else if (!part.empty()) {
      // The marks may come in either order and together: "~+Siatka" is both disabled and ticked.
      while (!part.empty() && (part[0] == '~' || part[0] == '+')) {
        (part[0] == '~' ? item.disabled : item.checked) = true;
        part.erase(0, 1);
      }
      item.text = part;
      // Disabled items take a number too, so disabling one does not shift the numbers of those
      // after it.
      item.number = ++number;
      items.push_back(item);
    }
    // Surplus closing braces stop at the top level instead of making it negative.
    level = std::max(0, level - closes);
  }
  return items;
}

std::string QtFilter(std::string_view filter) {
  auto parts = Split(filter, '|');
  std::string out;
  // Takes whole pairs only; a last description without patterns is left out.
  // "PDF|*.pdf|Obrazy|*.png;*.jpg" becomes "PDF (*.pdf);;Obrazy (*.png *.jpg)".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

}  // namespace runtime

bool FILEDIALOG(std::string_view title, std::string& file, std::string_view filter, int flags) {
  automation::seam::DialogRequest r{automation::Shown::Kind::FileDialog, std::string(title), std::string(filter), {}};
  // The directory flag wins over the save flag, in the same order as the branches below, so
  // choosing a folder never leads to the question about replacing.
  r.save = (flags & FILEDIALOG_SAVE) != 0 && (flags & FILEDIALOG_DIRECTORY) == 0;
  const bool save = r.save;
  std::optional<std::string> answer;
  if (automation::seam::AnswerDialog(r, answer)) {
    // A file chosen to save into that exists already: the system's dialog asks the person whether
    // to replace it, and so does a scripted answer.
    std::error_code ec;
    // With the error_code form, a path that cannot be examined counts as no existing file instead
    // of throwing.
    if (save && answer && !answer->empty() && std::filesystem::is_regular_file(*answer, ec) &&
        MESSAGE("Plik „" + *answer + "” już istnieje.|Czy zastąpić go?", title, MessageIcon::Question,
                BUTTON::YES | BUTTON::NO, BUTTON::NO) != BUTTON::YES)
      answer.reset();
  } else {
    std::string chosen;
    bool shown = runtime::OnGuiThread("okno wyboru pliku „" + std::string(title) + "”", [&] {
      const QString caption = runtime::Q(title), start = runtime::Q(file), qfilter = runtime::Q(runtime::QtFilter(filter));
      if (flags & FILEDIALOG_DIRECTORY) {
        chosen = QFileDialog::getExistingDirectory(nullptr, caption, start).toStdString();
      } else if (flags & FILEDIALOG_SAVE) {
        chosen = QFileDialog::getSaveFileName(nullptr, caption, start, qfilter).toStdString();
      } else if (flags & FILEDIALOG_MULTI) {
        QStringList files = QFileDialog::getOpenFileNames(nullptr, caption, start, qfilter);
        if (files.size() == 1) {
          chosen = files[0].toStdString();
        } else if (files.size() > 1) {
          // The folder comes from the first file and the rest are bare names: /a/x.txt and
          // /a/y.txt give "/a|x.txt|y.txt".
          chosen = QFileInfo(files[0]).absolutePath().toStdString();
          for (const auto& f : files) chosen += "|" + QFileInfo(f).fileName().toStdString();
        }
      } else {
        chosen = QFileDialog::getOpenFileName(nullptr, caption, start, qfilter).toStdString();
      }
    });
    // Also when no dialog could be shown, `answer` stays empty and is recorded as a cancelled one.
    if (shown && !chosen.empty()) answer = chosen;
    automation::seam::RecordDialog(r, answer);
  }
  if (!answer || answer->empty()) return false;
  file = *answer;
  return true;
}

bool PRINTERDIALOG(std::string_view title) {
  // Fetched on the calling thread, whose printer this is; the lambda below may run on another
  // thread and therefore fills only locals.
  report::PrinterSettings& printer = report::CurrentPrinter();
  automation::seam::DialogRequest r{automation::Shown::Kind::PrinterDialog, std::string(title), printer.device,
                                    report::PrinterNames()};
  std::optional<std::string> answer;
  if (automation::seam::AnswerDialog(r, answer)) {
    if (!answer) return false;
    std::string name = *answer;
    int copies = 0;
    // A script may add copies after the last bar: "Biuro|3" selects Biuro with 3 copies. Without a
    // positive count the current one stays.
    if (auto bar = name.rfind('|'); bar != std::string::npos) {
      copies = std::atoi(name.c_str() + bar + 1);
      name.erase(bar);
    }
    if (!r.choices.empty() && !name.empty() && std::find(r.choices.begin(), r.choices.end(), name) == r.choices.end()) {
      automation::seam::Fail("Okno wyboru drukarki: skrypt wybiera drukarkę „" + name + "”, której nie ma");
      return false;
    }
    printer.device = name;
    if (copies > 0) printer.copies = copies;
    return true;
  }
  bool accepted = false;
  std::string device;
  int copies = printer.copies;
  runtime::OnGuiThread("okno wyboru drukarki „" + std::string(title) + "”", [&] {
    QPrinter qp;
    if (!printer.device.empty()) qp.setPrinterName(runtime::Q(printer.device));
    qp.setCopyCount(std::max(1, printer.copies));
    QPrintDialog dialog(&qp);
    dialog.setWindowTitle(runtime::Q(title));
    accepted = dialog.exec() == QDialog::Accepted;
    device = qp.printerName().toStdString();
    copies = qp.copyCount();
  });
  std::optional<std::string> chosen;
  if (accepted) chosen = device;
  automation::seam::RecordDialog(r, chosen);
  if (!accepted) return false;
  printer.device = device;
  printer.copies = std::max(1, copies);
  return true;
}

int POPUP(std::string_view menu) {
  auto items = runtime::ParseMenu(menu);
  automation::seam::DialogRequest r{automation::Shown::Kind::Popup, {}, std::string(menu), {}};
  for (const auto& i : items)
    if (i.number) r.choices.push_back(runtime::PlainCaption(i.text));
  std::optional<std::string> answer;
  if (automation::seam::AnswerDialog(r, answer)) {
    if (!answer) return 0;
    for (const auto& i : items) {
      // Both captions go through the same conversion, so they are compared in one form and without
      // regard to ASCII case.
      if (!i.number || runtime::Lower(runtime::PlainCaption(i.text)) != runtime::Lower(runtime::PlainCaption(*answer))) continue;
      // The first item with a matching caption decides: if it is disabled, the search ends and the
      // run fails.
      if (i.disabled) break;
      return i.number;
    }
    automation::seam::Fail("Menu: skrypt wybiera „" + *answer + "”, którego nie ma albo nie można wybrać");
    return 0;
  }
  int chosen = 0;
  std::string chosenText;
  runtime::OnGuiThread("menu", [&] {
    QMenu root;
    std::vector<QMenu*> menus{&root};
    std::vector<std::pair<QAction*, const runtime::MenuItem*>> actions;
    for (const auto& i : items) {
      // `menus` holds the open menu of each level. Shrinking it to this item's level forgets
      // submenus already closed, while the QMenu objects stay owned by their parents.
      menus.resize(static_cast<std::size_t>(i.level) + 1);
      QMenu* into = menus.back() ? menus.back() : &root;
      if (i.separator) {
        into->addSeparator();
      } else if (i.submenu) {
        menus.push_back(into->addMenu(runtime::Q(i.text)));
      } else {
        QAction* a = into->addAction(runtime::Q(i.text));
        a->setEnabled(!i.disabled);
        a->setCheckable(i.checked);
        a->setChecked(i.checked);
        actions.emplace_back(a, &i);
      }
    }
    // Dismissing the menu gives a null action, which matches no entry, so the answer stays 0.
    QAction* picked = root.exec(QCursor::pos());
    for (const auto& [a, i] : actions)
      if (a == picked) {
        chosen = i->number;
        chosenText = runtime::PlainCaption(i->text);
      }
  });
  std::optional<std::string> recorded;
  if (chosen) recorded = chosenText;
  automation::seam::RecordDialog(r, recorded);
  return chosen;
}

bool FONTDIALOG(std::string_view title, std::string& family, std::int32_t& size) {
  automation::seam::DialogRequest r{automation::Shown::Kind::FontDialog, std::string(title),
                                    family + (size > 0 ? ", " + std::to_string(size) : std::string()), {}};
  std::optional<std::string> answer;
  if (automation::seam::AnswerDialog(r, answer)) {
    if (!answer) return false;
    // "family|size": the family without the blanks around it; a size of 0 keeps the one proposed.
    const auto bar = answer->rfind('|');
    // Without a bar the position is npos and substr takes the whole answer. "Arial |12" gives the
    // family Arial and 12 points.
    std::string chosen = answer->substr(0, bar);
    const int points = bar == std::string::npos ? 0 : std::atoi(answer->c_str() + bar + 1);
    const auto first = chosen.find_first_not_of(' '), last = chosen.find_last_not_of(' ');
    chosen = first == std::string::npos ? std::string() : chosen.substr(first, last - first + 1);
    if (chosen.empty()) {
      automation::seam::Fail("Okno wyboru czcionki „" + std::string(title) + "”: skrypt nie podaje nazwy czcionki");
      return false;
    }
    family = chosen;
    if (points > 0) size = points;
    return true;
  }
  bool accepted = false;
  std::string chosenFamily;
  int chosenSize = 0;
  runtime::OnGuiThread("okno wyboru czcionki „" + std::string(title) + "”", [&] {
    QFont proposal;
    if (!family.empty()) proposal.setFamily(runtime::Q(family));
    if (size > 0) proposal.setPointSize(size);
    const QFont font = QFontDialog::getFont(&accepted, proposal, nullptr, runtime::Q(title));
    chosenFamily = font.family().toStdString();
    chosenSize = font.pointSize();
  });
  std::optional<std::string> recorded;
  // Recorded in the same "family|size" form that a scripted answer uses.
  if (accepted) recorded = chosenFamily + "|" + std::to_string(chosenSize);
  automation::seam::RecordDialog(r, recorded);
  if (!accepted) return false;
  family = chosenFamily;
  // Qt reports -1 points for a font sized in pixels; the size proposed is then kept.
  if (chosenSize > 0) size = chosenSize;
  return true;
}

}  // namespace kv
