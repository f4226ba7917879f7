#pragma once
// Profile files (INI files): sections in brackets, key=value lines, ';' or '#' comment lines.
//
//   GETINI("Crystal", "Sciezka", "", "/srv/orvane/vitrel.ini")
//   PUTINI("ExecRap", "XPos", "120", iniFile)
//
// Sections and keys are found regardless of letter case; values lose the blanks around them and
// one pair of surrounding double quotes. A write keeps every other line of the file as it was and
// replaces the file in one step (a crash mid-write leaves the old file). Files are read as UTF-8,
// or as Windows-1250 when they are not valid UTF-8, and written back in the encoding they had.
// Without a file name the installation's default profile file is used: $KOLVANTERA_INI, else
// $XDG_CONFIG_HOME/kolvantera/kolvantera.ini (~/.config/kolvantera/kolvantera.ini).
// Safe to use from several threads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

std::string GETINI(std::string_view section, std::string_view key, std::string_view defaultValue = {},
                   std::string_view file = {});
// False when the file cannot be written (the error status then says why).
bool PUTINI(std::string_view section, std::string_view key, std::string_view value, std::string_view file = {});

namespace runtime {

std::string DefaultProfileFile();
// The value of a key, nullopt when the file, the section or the key is missing.
std::optional<std::string> ReadProfileKey(std::string_view file, std::string_view section, std::string_view key);
// All keys of a section in file order (empty when missing).
std::vector<std::pair<std::string, std::string>> ReadProfileSection(std::string_view file, std::string_view section);
// Writes one key; a value of nullopt removes the key.
bool WriteProfileKey(std::string_view file, std::string_view section, std::string_view key,
                     const std::optional<std::string_view>& value);
// Who may read the file a write makes: `Kept` gives it the permissions of the file it replaces
// (a new file: those the creation mask allows); `Private` makes it readable by its owner alone,
// whatever the old file allowed (a file that hands texts to another program).
enum class ProfileAccess { Kept, Private };
// Writes several keys of a section in one replacement of the file.
bool WriteProfileKeys(std::string_view file, std::string_view section,
                      const std::vector<std::pair<std::string, std::optional<std::string>>>& keys,
                      ProfileAccess access = ProfileAccess::Kept);

}  // namespace runtime
}  // namespace kv
