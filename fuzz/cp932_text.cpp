// Code page 932 text: decoding any bytes, cutting them by byte position, the fields of a
// ship's name line, and reading the bytes as the lines of a text file.
//
// The first two bytes of the input choose where a cut starts and how long it is; the rest
// is the text.
#include <algorithm>

#include "files/scenario_files.h"
#include "fuzz_input.h"
#include "text/cp932.h"

namespace volcane::fuzz {

namespace {

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 0;
    unsigned cp = 0;
    if (b < 0x80) { ++i; continue; }
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1Fu; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0Fu; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07u; }
    else return false;
    if (i + static_cast<std::size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

std::string checkNameLine(std::string_view line) {
  for (const std::string& field : {shipNameField(line), shipHiddenField(line), shipClassField(line), shortName(line)})
    if (!validUtf8(field)) return "a name-line field is not UTF-8";
  const auto nameBytes = cp932Length(shipNameField(line));
  if (nameBytes && *nameBytes > NAME_FIELD_BYTES) return "the name field is longer than its bytes";
  const auto hiddenBytes = cp932Length(shipHiddenField(line));
  if (hiddenBytes && *hiddenBytes > HIDDEN_FIELD_BYTES) return "the hidden field is longer than its bytes";
  const std::string shortened = shortName(line);
  if (line.substr(0, shortened.size()) != shortened) return "the short name is not the start of the line";
  return {};
}

}  // namespace

std::string cp932TextEntry(std::string_view input) {
  static const std::filesystem::path dir = makeScratchDir("cp932-text");
  if (input.size() < 2) return {};
  const std::size_t first = static_cast<unsigned char>(input[0]);
  const std::size_t count = static_cast<unsigned char>(input[1]);
  const std::string_view bytes = input.substr(2);

  const std::string text = fromCp932(bytes);
  if (!validUtf8(text)) return "decoded text is not UTF-8";

  const std::string cut = cutCp932Bytes(bytes, first, count);
  if (cut.size() > count) return "a cut is longer than asked";
  if (!cut.empty() && bytes.find(cut) == std::string_view::npos) return "a cut holds bytes not in the text";

  if (const auto encoded = toCp932(text)) {
    if (fromCp932(*encoded) != text) return "text does not survive encoding and decoding";
    const auto length = cp932Length(text);
    if (!length || *length != encoded->size()) return "cp932Length disagrees with the encoding";
  }
  if (auto broken = checkNameLine(text); !broken.empty()) return broken;

  // The bytes as a text file of the game.
  const auto file = dir / "text.fuzz";
  writeFile(file, bytes);
  const auto lines = readCp932Lines(file, 64);
  if (!lines) return "a text file could not be read back";
  for (const auto& line : *lines) {
    if (!validUtf8(line)) return "a line read is not UTF-8";
    if (auto broken = checkNameLine(line); !broken.empty()) return broken;
  }
  std::string error;
  if (const auto encoded = encodeCp932Lines("text.fuzz", *lines, &error)) {
    writeFile(file, *encoded);
    const auto again = readCp932Lines(file, 64);
    if (!again || *again != *lines) return "lines do not survive writing and reading";
  }
  return {};
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::cp932TextEntry)
