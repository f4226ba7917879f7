/*
 * Gives tests a self-removing folder, whole-file reads and writes, and programs run with their
 * output captured. PdfText and LaunchToPdf both build on RunProgram, whose exit code -1 stands for
 * a program that did not start or that crashed.
 */
#include "support/temp_dir.h"

#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace kvtest {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("kvtest-" + std::to_string(rd()));
    // False means the name was already taken, so another number is drawn and no two objects share
    // a folder; a real failure throws instead of looping.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void WriteProgram(const std::filesystem::path& file, const std::string& script) {
  // An output stream does not create missing folders, so the parent has to exist before the write.
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, "#!/bin/sh\n" + script);
  std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
  QProcess p;
  QStringList qargs;
  for (const auto& a : args) qargs << QString::fromStdString(a);
  p.start(QString::fromStdString(program), qargs);
  ProgramResult r;
  if (!p.waitForStarted(10000)) return r;
  if (!input.empty()) p.write(input.data(), static_cast<qint64>(input.size()));
  // Signals end of input; without it a program that reads its input to the end would wait until
  // the time limit.
  p.closeWriteChannel();
  p.waitForFinished(240000);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

std::string PythonProgram() {
  for (const char* p : {"/usr/bin/python3", "/bin/python3"})
    if (std::filesystem::exists(p)) return p;
  return "python3";
}

std::string HostProgram() {
  const char* p = std::getenv("KV_HOST_PROGRAM");
  return p ? p : std::string(KV_BINARY_DIR) + "/host/kolvantera";
}

std::string PdfText(const std::filesystem::path& pdf) {
  const auto r = RunProgram("pdftotext", {"-layout", pdf.string(), "-"});
  // The error comes back as the text, so a failed comparison in a test shows why the conversion
  // failed.
  return r.exitCode == 0 ? r.out : "pdftotext: " + r.err;
}

ProgramResult LaunchToPdf(std::vector<std::string> command, const std::string& database,
                          const std::filesystem::path& folder, std::filesystem::path& pdf) {
  std::filesystem::create_directories(folder);
  // Overwrites the first word, so `command` must hold at least one; it is a copy, and the caller's
  // list stays as it was.
  command[0] = "launch";
  command.insert(command.end(), {"--press", "?BUTTON7:2", "--set", "GLO:LASTUSERPATH=" + folder.string(), "--db", database});
  const ProgramResult result = RunProgram(HostProgram(), command);
  std::vector<std::filesystem::path> files;
  // Every entry in the folder counts, so it should be empty beforehand: with one older file there,
  // a new PDF makes two and `pdf` comes back empty.
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
  pdf = files.size() == 1 ? files[0] : std::filesystem::path();
  return result;
}

}  // namespace kvtest
