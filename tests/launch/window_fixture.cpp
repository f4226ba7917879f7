/*
 * Gives tests a private layouts folder and INI file by restarting the library module around them,
 * and puts both back when the object ends. The environment variable and PATH_INI are global, so
 * two such objects shouldn't overlap.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "frame/lifecycle.h"
#include "platform/kelda/globals.h"

namespace kvlaunch {

TestWindows::TestWindows() {
  std::filesystem::create_directories(dir_.file("layouts"));
  ::setenv("KOLVANTERA_LAYOUTS", dir_.file("layouts").c_str(), 1);
  // The module starts again on the test's INI file.
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = IniFile();
  kv::InicjujModul();
}

TestWindows::~TestWindows() {
  // The module ends while PATH_INI still names the test's file; the folder itself goes last, with
  // the member dir_.
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = "";
  ::unsetenv("KOLVANTERA_LAYOUTS");
}

void TestWindows::Layout(const std::string& module, const std::string& text) {
  kvtest::WriteFile(dir_.file("layouts/" + module + ".kvl"), text);
}

std::string TestWindows::IniFile() const { return dir_.file("okna.ini").string(); }

AnotherWindow::AnotherWindow(const std::string& title) : widget_(std::make_unique<QWidget>()) {
  widget_->setWindowTitle(QString::fromStdString(title));
  widget_->show();
  widget_->activateWindow();
}

AnotherWindow::~AnotherWindow() = default;

std::string ActiveWindowTitle() {
  // Activation arrives as an event, so pending ones are handled before asking.
  QApplication::processEvents();
  QWidget* active = QApplication::activeWindow();
  return active ? active->windowTitle().toStdString() : std::string();
}

}  // namespace kvlaunch
