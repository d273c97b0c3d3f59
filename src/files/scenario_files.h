// The files of a scenario data set: their names, their sizes, and the code page 932 text
// files shared by the reader, the writer and the scenario list.
//
// A data set is numbered. The data files carry a one-character suffix (the digit for 0..9,
// the capital letter with code number + 55 for 10..35); the title and description files
// carry the number in decimal: "map" & n & ".ttl" and "map_" & n & ".txt".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace volcane {

// Sizes in bytes of the binary files (16-bit little-endian words, no header).
constexpr std::size_t HEXMAP_FILE_BYTES = 5616;    // 54 rows of 52 words
constexpr std::size_t UMAP_FILE_BYTES = 5616;
constexpr std::size_t FLEET_FILE_BYTES = 6120;     // 30 parameters of 102 slots
constexpr std::size_t DEFMAP_FILE_BYTES = 5616;
constexpr std::size_t PORT_FILE_BYTES = 80;        // 20 ports of 2 sides
constexpr std::size_t CAPITAL_FILE_BYTES = 4;      // 2 sides
constexpr std::size_t UNIT_FILE_BYTES = 10200;     // 50 parameters of 102 slots
constexpr std::size_t MAPINIT_FILE_BYTES = 20;     // 2 sides of 5 words

// The most bytes of a text file that are read: far more than the longest data set text
// (a description of MAX_DESCRIPTION_LINES lines) needs.
constexpr std::size_t TEXT_FILE_LIMIT = std::size_t{4} << 20;

// Lines of cntrynam: three name lines per side.
constexpr int COUNTRY_NAME_LINES = 6;

// Lowest and highest scenario numbers of the installed list.
constexpr int FIRST_LISTED_SCENARIO = 2;
constexpr int LAST_LISTED_SCENARIO = 33;

// The suffix character of scenario n: '0'..'9' for 0..9, 'A'..'Z' for 10..35; nullopt for
// any other number.
std::optional<char> scenarioSuffix(int scenarioNo);

// The file names of one data set (names only, relative to the data set's directory).
struct ScenarioFileNames {
  std::string hexmap, umap, fleet, defmap, portx, porty, capx, capy, unit, mapinit;
  std::string uname, cntrynam, victory;
  std::string title;        // "map" & n & ".ttl"
  std::string description;  // "map_" & n & ".txt"
};

// Names of data set n; nullopt when n has no suffix.
std::optional<ScenarioFileNames> scenarioFileNames(int scenarioNo);

// "map" & n & ".ttl" and "map_" & n & ".txt" (any n).
std::string titleFileName(int scenarioNo);
std::string descriptionFileName(int scenarioNo);

// Reads a code page 932 text file into UTF-8 lines. A line ends at CR LF or at a lone LF
// (a lone CR stays in the line); a last line without a line end counts; an empty file has
// no lines. Bytes that are not code page 932 read as U+FFFD, so decoding never fails.
// At most maxLines lines are decoded and returned; the rest of the file is ignored.
// nullopt when the file does not exist, is not a regular file (a FIFO or a device is
// neither waited on nor read), cannot be read, or goes on past TEXT_FILE_LIMIT bytes before
// the lines asked for are in (error then says why).
std::optional<std::vector<std::string>> readCp932Lines(const std::filesystem::path& file,
                                                       std::size_t maxLines = SIZE_MAX,
                                                       std::string* error = nullptr);

// The bytes of a text file: UTF-8 lines as code page 932, each followed by CR LF; nullopt
// when a line holds a character with no code page 932 form or a line break (error then names
// fileName and the line, counted from 1).
std::optional<std::string> encodeCp932Lines(const std::string& fileName,
                                            const std::vector<std::string>& lines,
                                            std::string* error = nullptr);

// Reads the first `bytes` bytes of a binary file; a shorter file is padded with zero bytes,
// the rest of a longer one is not read. nullopt when the file does not exist, is not a
// regular file or cannot be read.
std::optional<std::string> readFixedBytes(const std::filesystem::path& file, std::size_t bytes);

// Writes bytes to a file, replacing it; false (error says why) when it cannot be written.
bool writeBytes(const std::filesystem::path& file, const std::string& bytes,
                std::string* error = nullptr);

// Writes UTF-8 lines as code page 932, each followed by CR LF. Fails without writing the
// file when a line holds a character with no code page 932 form or a line break; error
// then names the file and the line (counted from 1).
bool writeCp932Lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     std::string* error = nullptr);

}  // namespace volcane
