// Code page 932 (Shift-JIS) for the game's text files, and the cuts of a ship's name line
// by byte position.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volcane {

// UTF-8 to code page 932 bytes; nullopt when a character has no code page 932 form.
std::optional<std::string> toCp932(std::string_view utf8);

// Code page 932 bytes to UTF-8. Never fails: a byte sequence that is not valid code page
// 932 becomes U+FFFD, so any file, however damaged, reads as text.
std::string fromCp932(std::string_view cp932);

// True when the byte starts a two-byte character of code page 932.
constexpr bool isCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Bytes first..first+count-1 (first counted from 1) of a code page 932 string. A character
// cut in two by either end is dropped rather than left as a dangling byte.
std::string cutCp932Bytes(std::string_view cp932, std::size_t first, std::size_t count);

// Byte length of a UTF-8 text once converted to code page 932 (nullopt when it cannot be).
std::optional<std::size_t> cp932Length(std::string_view utf8);

// The parts of a ship's name line (UTF-8 in, UTF-8 out): bytes 1..15 the name, bytes
// 16..19 a field not shown, bytes 20 onward the class.
std::string shipNameField(std::string_view nameLine);
std::string shipHiddenField(std::string_view nameLine);
std::string shipClassField(std::string_view nameLine);

// The ship's short name used in messages: the name line up to and including its first
// half-width blank; empty when there is none.
std::string shortName(std::string_view nameLine);

constexpr std::size_t NAME_FIELD_BYTES = 15;
constexpr std::size_t HIDDEN_FIELD_BYTES = 4;
constexpr std::size_t CLASS_FIELD_FIRST = 20;

}  // namespace volcane
