// The program's little registry: named string values kept per hive and key path, as the
// Windows version of the game kept its career count in the user registry.
//
// The values live in one file in the player's configuration folder (see registryFile()).
// The file is written atomically (a temporary file beside it, flushed to disk, renamed over
// the old one), so it always holds either the old or the new values. It is outside input
// and read defensively: a missing, empty, truncated, oversized or damaged file reads as
// holding no values, and a damaged line is skipped.
//
// File format (text, one item a line, LF line ends):
//
//   ; volcane registry 1
//   [HKEY_USERS\.default\Software\Morvenk\hollex]
//   Win= 12
//   ; end
//
// Key paths, value names and values are the code page 932 bytes of the texts, as the
// Windows program stored them. Every byte below 0x20 or above 0x7E and each of % = [ ] ;
// is written as %HH (two upper-case hex digits), so a value may hold any byte, line breaks
// included. A value runs from the first "=" to the end of its line, blanks kept. Key paths
// and value names are matched without regard to the case of ASCII letters, as the Windows
// registry does. The first and the last line mark a complete file: without both the file
// is taken as damaged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace volcane {

enum class RegistryHive { Users, LocalMachine };

// The environment variable that moves the configuration folder (tests point it at a
// scratch folder), and the registry file's name inside that folder.
constexpr const char* CONFIG_DIR_VARIABLE = "VOLCANE_CONFIG_DIR";
constexpr const char* REGISTRY_FILE_NAME = "registry.ini";
// A registry file larger than this was not written by the program and is not read.
constexpr std::size_t REGISTRY_FILE_LIMIT = 1 << 20;

// The player's configuration folder: $VOLCANE_CONFIG_DIR when set, otherwise
// $XDG_CONFIG_HOME/volcane when that is an absolute path, otherwise $HOME/.config/volcane.
// Empty when none of them is known.
std::filesystem::path configDirectory();

// The registry file inside configDirectory() (empty when the folder is unknown).
std::filesystem::path registryFile();

// All values of a registry file, as code page 932 bytes.
struct RegistryContents {
  struct Key {
    RegistryHive hive = RegistryHive::Users;
    std::string path;                                   // spelling of the first write
    std::map<std::string, std::pair<std::string, std::string>> values;  // folded name ->
                                                                        // (name, data)
  };
  std::map<std::string, Key> keys;  // folded "hive\path" -> key

  const Key* findKey(RegistryHive hive, std::string_view path) const;
  Key& openOrCreateKey(RegistryHive hive, std::string_view path);
  const std::string* findValue(RegistryHive hive, std::string_view path,
                               std::string_view name) const;
  void setValue(RegistryHive hive, std::string_view path, std::string_view name,
                std::string_view data);
};

// Parses the text of a registry file; anything damaged reads as no values.
RegistryContents parseRegistry(std::string_view text);
// The text of a registry file holding contents.
std::string formatRegistry(const RegistryContents& contents);

// Reads a registry file; a missing or unreadable file reads as no values.
RegistryContents loadRegistryFile(const std::filesystem::path& file);
// Writes a registry file atomically, creating its folder when needed; false on failure
// (the old file is then left as it was).
bool saveRegistryFile(const std::filesystem::path& file, const RegistryContents& contents);

// The text stored in a value (UTF-8 out), with leading and trailing blanks removed; empty
// when the key path is empty, the key or value does not exist or cannot be read, or the
// value is empty. hiveName "HKEY_USERS" reads the user hive; any other name the machine
// hive.
std::string readRegistryString(std::string_view hiveName, std::string_view keyPath,
                               std::string_view valueName);
std::string readRegistryString(const std::filesystem::path& file, std::string_view hiveName,
                               std::string_view keyPath, std::string_view valueName);

// Stores text (UTF-8 in; characters without a code page 932 form become "?") in a value
// below the user hive, creating the key when needed. YES on success, NO otherwise.
i16 writeRegistryString(std::string_view keyPath, std::string_view valueName,
                        std::string_view text);
i16 writeRegistryString(const std::filesystem::path& file, std::string_view keyPath,
                        std::string_view valueName, std::string_view text);

// UTF-8 to code page 932 the way the Windows "A" functions convert: a character without a
// code page 932 form, or a byte that is not UTF-8, becomes "?".
std::string toCp932Lossy(std::string_view utf8);

}  // namespace volcane
