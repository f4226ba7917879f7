#pragma once
// The commands `kolvantera demo` lists, as the host tests of the cash and bank printouts run them.
#include <sstream>
#include <string>
#include <vector>

namespace kvtest {

// The words of a listed command line as a shell splits them (double quotes group words), without
// the leading "kolvantera".
inline std::vector<std::string> SlowaPolecenia(const std::string& linia) {
  std::vector<std::string> out;
  std::string w;
  bool cudzyslow = false, jest = false;
  for (char c : linia) {
    if (c == '"') {
      cudzyslow = !cudzyslow;
      jest = true;
    } else if (c == ' ' && !cudzyslow) {
      if (jest) out.push_back(w);
      w.clear();
      jest = false;
    } else {
      w += c;
      jest = true;
    }
  }
  if (jest) out.push_back(w);
  if (!out.empty()) out.erase(out.begin());
  return out;
}

// The "kolvantera run" commands of the section of `wyjscie` (what `kolvantera demo` printed) whose
// heading begins with `naglowek`, each as its words up to the file placeholder "PLIK" (the words
// after it describe the command).
inline std::vector<std::vector<std::string>> PoleceniaSekcji(const std::string& wyjscie, const std::string& naglowek) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(wyjscie);
  std::string linia;
  bool sekcja = false;
  while (std::getline(lines, linia)) {
    if (linia.rfind(naglowek, 0) == 0) sekcja = true;
    else if (!linia.empty() && linia[0] != ' ') sekcja = false;
    if (!sekcja || linia.rfind("  kolvantera run ", 0) != 0) continue;
    std::vector<std::string> args;
    for (const auto& w : SlowaPolecenia(linia)) {
      if (w == "PLIK") break;  // what follows describes the command
      args.push_back(w);
    }
    out.push_back(args);
  }
  return out;
}

}  // namespace kvtest
