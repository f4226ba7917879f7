#pragma once
// A temporary folder that lives as long as the object; removed with its contents afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Whole contents of a file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// A shell script that can be run (mode 0755), for a program the code under test starts.
void WriteProgram(const std::filesystem::path& file, const std::string& script);

// Runs a program with arguments (no shell) and gives its exit code and standard output.
struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {});

// The path of the `kolvantera` program built with the tests.
std::string HostProgram();

// The Debian Python interpreter first: the one that has the packages of tools/packages.txt
// (python3-aiosmtpd, python3-xlrd), whatever other python3 comes first on the PATH.
std::string PythonProgram();

// The text of a PDF file as `pdftotext -layout` reads it, or "pdftotext: " and its error.
std::string PdfText(const std::filesystem::path& pdf);

// The launch window of a printout's run command (`run` words without "kolvantera", the first one
// replaced by "launch"), "Do PDF" pressed (?BUTTON7:2) with `folder` the folder it saves in: the
// program's result, and `pdf` the one file it wrote (empty when it wrote none or more than one).
ProgramResult LaunchToPdf(std::vector<std::string> command, const std::string& database,
                          const std::filesystem::path& folder, std::filesystem::path& pdf);

}  // namespace kvtest
