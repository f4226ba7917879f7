#pragma once
// The settings of the library's outside components (mail server, help folder, code page of
// plain-text printouts, fiscal printer, programs ...), kept in the installation's default profile
// file (the runtime's profile files, platform/runtime/profile.h: $KOLVANTERA_INI, else
// ~/.config/kolvantera/kolvantera.ini):
//
//   # comment
//   [poczta]
//   serwer = smtp.firma.pl
//   port = 587
//
// Sections and keys are found regardless of letter case; values are trimmed, and a value in double
// quotes keeps its blanks.
//
// The environment wins over the file: KOLVANTERA_<SECTION>_<KEY> in capitals (KOLVANTERA_POCZTA_HASLO
// for [poczta] haslo), so that a service can be configured without a file.
//
// Secrets (the mail password) are read from the environment, or from the file only when nobody but
// its owner can read it; a file this component creates has mode 0600 (in a new folder of mode 0700),
// and rewrites keep the mode.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::shell {

// The settings file in use (it may not exist).
std::filesystem::path SettingsPath();

// The value of [section] key: the environment, then the file, then `fallback`.
std::string Setting(std::string_view section, std::string_view key, std::string_view fallback = {});

// Every key of [section] in the file, in file order, keys and values as written. The
// environment is not consulted (it cannot list keys).
std::vector<std::pair<std::string, std::string>> SettingsSection(std::string_view section);

// A secret value: from the environment, or from the file when the file is private to its owner.
// Without a value it gives nullopt; when the file holds the value but others may read the file, it
// gives nullopt and says why in `problem` (Polish, without the value).
std::optional<std::string> SecretSetting(std::string_view section, std::string_view key,
                                         std::string* problem = nullptr);

// Whether nobody but its owner, the user running the program, can read or write the file.
bool PrivateToOwner(const std::filesystem::path& file);

// Writes [section] key = value into the settings file, keeping every other line; creates the file
// (mode 0600) and its folder (mode 0700) when needed. An empty value removes the key. On failure
// gives false and a Polish reason in `error`.
bool SetSetting(std::string_view section, std::string_view key, std::string_view value,
                std::string* error = nullptr);

// The environment variable that overrides [section] key ("KOLVANTERA_POCZTA_HASLO").
std::string SettingEnvironmentName(std::string_view section, std::string_view key);

// "Tak"/"tak"/"1"/"true"/"yes" are true; anything else is false.
bool IsYes(std::string_view value);

}  // namespace kv::shell
