#pragma once
// Paths as the product writes them ("folder" + "\" + "name", names in any letter case) turned
// into paths of this system: every "\" becomes "/", and when a file or folder of the path does
// not exist under the name written, one whose name differs only in letter case is taken (a folder
// of the product's installation may hold "cpcsrpts.ini" where the product asks for
// "CPCSRPTS.INI").
#include <string>
#include <string_view>

namespace kv {

std::string SciezkaLokalna(std::string_view sciezka);

// folder + "/" + name, without doubling a separator the folder already ends with ("\" or "/");
// just the name when the folder is empty.
std::string PolaczSciezke(std::string_view folder, std::string_view nazwa);

}  // namespace kv
