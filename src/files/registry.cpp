/*
 * Keeps named string values per hive and key path in one text file, always reading and writing
 * that file whole. Loading reads it up to a size limit and parses it into RegistryContents, whose
 * keys and values are indexed by ASCII-case-folded ids while keeping the spelling of their first
 * write. Saving formats all the contents and replaces the file atomically. The public read and
 * write calls convert UTF-8 to code page 932 before a lookup and back after it, so each call loads
 * the file anew and each write rewrites it entirely.
 */
#include "files/registry.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "text/cp932.h"

namespace volcane {

namespace {

// parseRegistry rejects text lacking either of these lines, and formatRegistry always writes both
// around the sections.
constexpr std::string_view FIRST_LINE = "; volcane registry 1";
constexpr std::string_view LAST_LINE = "; end";
constexpr std::string_view USERS_NAME = "HKEY_USERS";
constexpr std::string_view MACHINE_NAME = "HKEY_LOCAL_MACHINE";

std::string_view hiveName(RegistryHive hive) {
  // Any hive other than Users is named, and so written, as the machine hive.
  return hive == RegistryHive::Users ? USERS_NAME : MACHINE_NAME;
}

// ASCII letters to lower case, leaving the second byte of a two-byte character alone (it
// may fall in the ASCII letter range without being a letter).
std::string fold(std::string_view bytes) {
  std::string out(bytes);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    // When a byte is accepted as a lead byte the byte after it is skipped, so "Software" folds to
    // "software" while the trail byte of a two-byte character keeps its value.
    if (isCp932LeadByte(b)) {
      ++i;
      continue;
    }
    if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b - 'A' + 'a');
  }
  return out;
}

// The map id of a key: "HKEY_USERS" with path "Software\X" gives "HKEY_USERS\software\x"; the path
// is not escaped here.
std::string keyId(RegistryHive hive, std::string_view path) {
  std::string id(hiveName(hive));
  id += '\\';
  id += fold(path);
  return id;
}

bool needsEscape(unsigned char b) {
  // Control and non-ASCII bytes, and the characters the format uses for escapes, separators,
  // section brackets and comments.
  return b < 0x20 || b > 0x7E || b == '%' || b == '=' || b == '[' || b == ']' || b == ';';
}

std::string escape(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (needsEscape(b)) {
      // Each escaped byte becomes three characters: a line feed 0x0A becomes "%0A", "=" becomes
      // "%3D".
      out += '%';
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Lower-case digits are also accepted, though escape writes only upper case.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes an escaped field stands for; nullopt when the field is damaged (a bad escape,
// or a byte that is always escaped standing bare).
std::optional<std::string> unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto b = static_cast<unsigned char>(field[i]);
    if (b != '%') {
      if (needsEscape(b)) return std::nullopt;
      out += field[i];
      continue;
    }
    // A "%" needs two more bytes at i + 1 and i + 2; "%4" at the end of a field fails here.
    if (i + 2 >= field.size()) return std::nullopt;
    const int hi = hexDigit(field[i + 1]);
    const int lo = hexDigit(field[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "%3D" gives 3 * 16 + 13 = 61, the byte "=".
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Writes all of data to fd, going on after interrupted or partial writes.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A partial write drops only the bytes written; the loop writes the rest.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces file with content: a temporary file in the same folder is written and flushed
// to disk, then renamed over the file, so a crash leaves either the old or the new file.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // A bare file name has an empty parent path, so the temporary is made in the current folder.
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  // The result is not checked: if the folder cannot be made, mkstemp fails below and false is
  // returned.
  std::filesystem::create_directories(dir, ec);
  // The temporary lies in the target's folder, since rename replaces a file in one step only
  // within one file system; mkstemp replaces the six X's.
  std::string pattern = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  // close runs even after a failed write, and its own failure also fails the save.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(pattern.c_str(), file.c_str()) == 0;
  // Any failure removes the temporary, leaving the old file untouched.
  if (!ok) {
    ::unlink(pattern.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<RegistryHive> hiveFromName(std::string_view name) {
  if (name == USERS_NAME) return RegistryHive::Users;
  if (name == MACHINE_NAME) return RegistryHive::LocalMachine;
  return std::nullopt;
}

}  // namespace

// ---- Where the file lives ---------------------------------------------------------------

std::filesystem::path configDirectory() {
  const char* own = std::getenv(CONFIG_DIR_VARIABLE);
  // A non-empty override wins even when relative; XDG_CONFIG_HOME is used only when it starts with
  // '/'.
  if (own != nullptr && *own != '\0') return own;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "volcane";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config" / "volcane";
  return {};
}

std::filesystem::path registryFile() {
  const std::filesystem::path dir = configDirectory();
  if (dir.empty()) return {};
  return dir / REGISTRY_FILE_NAME;
}

// ---- Contents -----------------------------------------------------------------------------

const RegistryContents::Key* RegistryContents::findKey(RegistryHive hive,
                                                       std::string_view path) const {
  // The path is folded as in keyId, so "SOFTWARE" finds a key written as "Software".
  const auto it = keys.find(keyId(hive, path));
  return it == keys.end() ? nullptr : &it->second;
}

RegistryContents::Key& RegistryContents::openOrCreateKey(RegistryHive hive,
                                                         std::string_view path) {
  // try_emplace leaves an existing key alone, so hive and path keep the spelling of the first
  // write.
  auto [it, created] = keys.try_emplace(keyId(hive, path));
  if (created) {
    it->second.hive = hive;
    it->second.path = std::string(path);
  }
  return it->second;
}

const std::string* RegistryContents::findValue(RegistryHive hive, std::string_view path,
                                               std::string_view name) const {
  const Key* key = findKey(hive, path);
  if (key == nullptr) return nullptr;
  // Names are folded for lookup; the stored pair is (name as first written, data).
  const auto it = key->values.find(fold(name));
  return it == key->values.end() ? nullptr : &it->second.second;
}

void RegistryContents::setValue(RegistryHive hive, std::string_view path,
                                std::string_view name, std::string_view data) {
  Key& key = openOrCreateKey(hive, path);
  // As with keys, later writes under a differently cased name replace only the data.
  auto [it, created] = key.values.try_emplace(fold(name));
  if (created) it->second.first = std::string(name);
  it->second.second = std::string(data);
}

RegistryContents parseRegistry(std::string_view text) {
  RegistryContents contents;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A trailing CR is dropped, so CRLF text reads the same; a last line without LF is still kept.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // A file without its first or last line is not one the program finished writing.
  if (lines.size() < 2 || lines.front() != FIRST_LINE || lines.back() != LAST_LINE) return {};

  RegistryContents::Key* key = nullptr;  // the section being read; null while skipping
  // The first and last lines are the markers and are not parsed.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Clearing key first means lines under a malformed header are skipped rather than added to
      // the previous section.
      key = nullptr;
      if (line.size() < 2 || line.back() != ']') continue;
      const std::string_view inside = line.substr(1, line.size() - 2);
      const std::size_t slash = inside.find('\\');
      const auto hive = hiveFromName(inside.substr(0, slash));
      if (!hive) continue;
      // A header without a backslash names the hive's root key, whose path is empty.
      const auto path = unescape(slash == std::string_view::npos ? std::string_view{}
                                                                  : inside.substr(slash + 1));
      if (!path) continue;
      key = &contents.openOrCreateKey(*hive, *path);
      continue;
    }
    if (key == nullptr) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const auto name = unescape(line.substr(0, eq));
    const auto data = unescape(line.substr(eq + 1));
    if (!name || !data) continue;
    // Going through setValue means a repeated name, or a section repeated with different case,
    // overwrites earlier data.
    contents.setValue(key->hive, key->path, *name, *data);
  }
  return contents;
}

std::string formatRegistry(const RegistryContents& contents) {
  std::string out(FIRST_LINE);
  out += '\n';
  // Output follows map order, sorted by folded id and folded name, not by order of writing.
  for (const auto& [id, key] : contents.keys) {
    out += '[';
    out += hiveName(key.hive);
    // A root key is written as the bare hive name, which parsing reads back as an empty path.
    if (!key.path.empty()) {
      out += '\\';
      out += escape(key.path);
    }
    out += "]\n";
    for (const auto& [folded, value] : key.values) {
      out += escape(value.first);
      out += '=';
      out += escape(value.second);
      out += '\n';
    }
  }
  out += LAST_LINE;
  out += '\n';
  return out;
}

RegistryContents loadRegistryFile(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  // Read in small pieces up to the limit: a buffer of the whole limit costs more to clear
  // than the small file costs to read.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text;
  std::array<char, 8192> piece;
  // The last short read fails but leaves gcount above zero, so its bytes are still appended; the
  // next read yields nothing and ends the loop.
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so at most one piece past the limit is held before the file is
    // treated as empty.
    if (text.size() > REGISTRY_FILE_LIMIT) return {};
  }
  return parseRegistry(text);
}

bool saveRegistryFile(const std::filesystem::path& file, const RegistryContents& contents) {
  if (file.empty()) return false;
  return replaceFileAtomically(file, formatRegistry(contents));
}

// ---- The registry calls ---------------------------------------------------------------------

std::string toCp932Lossy(std::string_view utf8) {
  // Whole-string conversion first; only when it fails is each character converted on its own.
  if (auto whole = toCp932(utf8)) return *whole;
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Width from the first byte: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a continuation
    // byte or 0xF8 and above gives 0. For 0xE3, 0xE3 >> 4 is 0xE, so width 3.
    std::size_t width = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3
                                     : (b >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as broken.
    bool wellFormed = width != 0 && i + width <= utf8.size();
    for (std::size_t k = 1; wellFormed && k < width; ++k)
      wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    out += wellFormed ? toCp932(utf8.substr(i, width)).value_or("?") : "?";
    // A character takes all its bytes; a broken sequence only its first byte, the rest are
    // looked at again.
    i += wellFormed ? width : 1;
  }
  return out;
}

std::string readRegistryString(std::string_view hiveName, std::string_view keyPath,
                               std::string_view valueName) {
  return readRegistryString(registryFile(), hiveName, keyPath, valueName);
}

std::string readRegistryString(const std::filesystem::path& file, std::string_view hiveName,
                               std::string_view keyPath, std::string_view valueName) {
  // An empty key path returns empty without touching the file.
  if (keyPath.empty()) return {};
  const RegistryHive hive =
      hiveName == USERS_NAME ? RegistryHive::Users : RegistryHive::LocalMachine;
  const RegistryContents contents = loadRegistryFile(file);
  const std::string* data =
      contents.findValue(hive, toCp932Lossy(keyPath), toCp932Lossy(valueName));
  // An empty value reads the same as a missing one.
  if (data == nullptr || data->empty()) return {};
  return std::string(trimBlanks(fromCp932(*data)));
}

i16 writeRegistryString(std::string_view keyPath, std::string_view valueName,
                        std::string_view text) {
  return writeRegistryString(registryFile(), keyPath, valueName, text);
}

i16 writeRegistryString(const std::filesystem::path& file, std::string_view keyPath,
                        std::string_view valueName, std::string_view text) {
  // Loading first keeps the other values; a damaged or unreadable file loads empty, so the save
  // then leaves only this value.
  RegistryContents contents = loadRegistryFile(file);
  contents.setValue(RegistryHive::Users, toCp932Lossy(keyPath), toCp932Lossy(valueName),
                    toCp932Lossy(text));
  return saveRegistryFile(file, contents) ? YES : NO;
}

}  // namespace volcane
