// The real boxes, dialogs and windows, as a person meets them: a timer of the test plays the person.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

namespace kv {
namespace {

// Makes the runtime behave as if somebody sat at the screen, so boxes open and wait instead of
// failing at once. In a test the order matters: When is called first, then the function that
// blocks until the box is closed.
class Person : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application comes first, because the timers of When hang on qApp. A failure here skips
    // the body of the test.
    ASSERT_TRUE(runtime::EnsureApplication());
    { automation::Script reset; }
    automation::seam::AssumePerson(true);
  }
  // Runs even after a failed test, so later tests get back the state in which unanswered boxes do
  // not wait.
  void TearDown() override { automation::seam::AssumePerson(false); }

  // Does `act` on the modal widget (or pop-up) once it is there.
  template <class W>
  static void When(std::function<void(W*)> act) {
    // The call under test blocks in an event loop of its own, and this timer goes on firing inside
    // it, looking for the widget at intervals of 5 ms.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      // A menu is found as the active pop-up and a dialog as the modal widget. A plain window is
      // neither, so the visible top-level widgets are searched for it, the last match winning.
      QWidget* w = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
      if (!w) {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (qobject_cast<W*>(top) && top->isVisible()) w = top;
      }
      if (auto* target = qobject_cast<W*>(w)) {
        // Stopped before `act`, which may let events run again: another tick would act on the
        // widget twice. Deletion is put off because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        act(target);
      }
    });
    timer->start(5);
  }
};

TEST_F(Person, MessageBoxAnswersTheButtonClicked) {
  When<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("Czy przerwać?\nDruga linia"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ORVANE: Pytanie"));
    // The last argument of MESSAGE sets the default button. Captions on the real buttons keep the
    // & mark, while the log below has them without it.
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Nie"));
    for (auto* b : box->buttons())
      if (b->text() == QStringLiteral("&Tak")) b->click();
  });
  EXPECT_EQ(MESSAGE("Czy przerwać?|Druga linia", "ORVANE: Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO,
                    BUTTON::NO),
            BUTTON::YES);
  When<QMessageBox>([](QMessageBox* box) { box->escapeButton()->click(); });  // Esc: the last of a list
  EXPECT_EQ(MESSAGE("Podgląd?", "", MessageIcon::Exclamation, "&Tak|&Nie|&Ignoruj", 2), 3);
  auto log = automation::Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].answer, "Tak");
  // This flag tells a person's answer from a scripted one.
  EXPECT_FALSE(log[0].byScript);
  EXPECT_TRUE(automation::Failures().empty());
}

TEST_F(Person, FileDialogAndPopupMenu) {
  When<QFileDialog>([](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Zapisz jako ..."));
    d->selectFile(QStringLiteral("/tmp/kvtest-faktura.pdf"));
    // QFileDialog::accept is protected, so it is called by name as a slot.
    QMetaObject::invokeMethod(d, "accept");
  });
  // `file` goes in as the proposed name and comes out as the chosen one; a rejected dialog leaves
  // it as it was.
  std::string file = "/tmp/propozycja.pdf";
  EXPECT_TRUE(FILEDIALOG("Zapisz jako ...", file, "PDF|*.pdf", FILEDIALOG_SAVE));
  EXPECT_EQ(file, "/tmp/kvtest-faktura.pdf");
  When<QFileDialog>([](QFileDialog* d) { d->reject(); });
  EXPECT_FALSE(FILEDIALOG("Zapisz jako ...", file, "PDF|*.pdf", FILEDIALOG_SAVE));
  EXPECT_EQ(file, "/tmp/kvtest-faktura.pdf");

  When<QMenu>([](QMenu* m) {
    // The entry is made active and then confirmed with Return, as from the keyboard. Entries count
    // from 1, so the second one gives 2.
    for (QAction* a : m->actions())
      if (a->text() == QStringLiteral("&Usuń")) m->setActiveAction(a);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(m, &enter);
  });
  EXPECT_EQ(POPUP("&Nowy|&Usuń|-|Właściwości"), 2);
}

TEST_F(Person, FontDialogTakesTheFontChosen) {
  When<QFontDialog>([](QFontDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Wybierz plik z czcionką"));
    // The size passed in is what the dialog starts with; 14 is then handed back through the same
    // variable, and a rejected dialog does not touch it.
    EXPECT_EQ(d->currentFont().pointSize(), 10);
    QFont font = d->currentFont();
    font.setPointSize(14);
    d->setCurrentFont(font);
    d->accept();
  });
  std::string family = "Liberation Sans";
  std::int32_t size = 10;
  EXPECT_TRUE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(size, 14);
  // Which family comes back depends on the fonts installed, so it is just required not to be
  // empty.
  EXPECT_FALSE(family.empty());
  When<QFontDialog>([](QFontDialog* d) { d->reject(); });
  EXPECT_FALSE(FONTDIALOG("Wybierz plik z czcionką", family, size));
  EXPECT_EQ(size, 14);
  EXPECT_TRUE(automation::Failures().empty());
}

TEST_F(Person, WindowsWaitForThePersonAndTheirTimers) {
  auto w = runtime::Window::FromLayout("sample_window", "SampleWindow");
  // QWidget fits whatever is found, so the button is then looked up by its caption among the
  // children.
  When<QWidget>([](QWidget* top) {
    for (auto* b : top->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Anuluj")) b->click();
  });
  w->Open();
  bool cancelled = false;
  while (w->Accept()) {
    // The click reaches the program as an Accepted event of ?ANULUJ, and the program answers it by
    // posting CloseWindow to end its loop.
    if (w->EventCode() == EVENT::Accepted && w->Field() == w->Number("?ANULUJ")) {
      cancelled = true;
      w->Post(EVENT::CloseWindow);
    }
  }
  EXPECT_TRUE(cancelled);

  auto p = runtime::Window::FromLayout("sample_window", "SampleProgress");
  int ticks = 0;
  p->Open();
  // Nobody is armed to act on this window: its own timer has to wake Accept. The test on the event
  // code comes first, so other events are not counted, and a total of 3 also shows that no tick
  // followed the request to close.
  while (p->Accept())
    if (p->EventCode() == EVENT::Timer && ++ticks == 3) p->Post(EVENT::CloseWindow);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(automation::Failures().empty());
}

}  // namespace
}  // namespace kv
