/*
 * Names a scenario's files and reads and writes their bytes. Binary tables are handled as
 * fixed-size byte strings, and text files as code page 932 lines with CRLF breaks, converted to
 * and from UTF-8. Reads go through readRegularFilePrefix, which bounds how much is read and
 * reports anything but a regular file as an error. Writes replace a file's whole contents.
 */
#include "files/scenario_files.h"

#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>

#include "files/regular_file.h"
#include "text/cp932.h"

namespace volcane {

std::optional<char> scenarioSuffix(int scenarioNo) {
  if (scenarioNo >= 0 && scenarioNo <= 9) return static_cast<char>('0' + scenarioNo);
  // 10 + 55 = 65 is 'A', so scenarios 10..35 get the characters 'A'..'Z'.
  if (scenarioNo >= 10 && scenarioNo <= 35) return static_cast<char>(scenarioNo + 55);
  return std::nullopt;
}

std::optional<ScenarioFileNames> scenarioFileNames(int scenarioNo) {
  const auto suffix = scenarioSuffix(scenarioNo);
  if (!suffix) return std::nullopt;
  // Binary files take the suffix character, while the title and description files use the decimal
  // number: scenario 12 gives hexmap.dtC but map12.ttl.
  auto dt = [&](const char* stem) { return std::string(stem) + ".dt" + *suffix; };
  ScenarioFileNames n;
  n.hexmap = dt("hexmap");
  n.umap = dt("umap");
  n.fleet = dt("fleet");
  n.defmap = dt("defmap");
  n.portx = dt("portx");
  n.porty = dt("porty");
  n.capx = dt("capx");
  n.capy = dt("capy");
  n.unit = dt("unit");
  n.mapinit = dt("mapinit");
  n.uname = dt("uname");
  n.cntrynam = dt("cntrynam");
  n.victory = dt("victory");
  n.title = titleFileName(scenarioNo);
  n.description = descriptionFileName(scenarioNo);
  return n;
}

std::string titleFileName(int scenarioNo) { return "map" + std::to_string(scenarioNo) + ".ttl"; }

std::string descriptionFileName(int scenarioNo) {
  return "map_" + std::to_string(scenarioNo) + ".txt";
}

std::optional<std::vector<std::string>> readCp932Lines(const std::filesystem::path& file,
                                                       std::size_t maxLines,
                                                       std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
    if (error) *error = file.filename().string() + ": " + why;
    return std::nullopt;
  };
  std::string bytes;
  bool more = false;
  // more reports that the file goes on past TEXT_FILE_LIMIT bytes. ENOENT and ENOTDIR both mean
  // the file is not there.
  if (const int e = readRegularFilePrefix(file, TEXT_FILE_LIMIT, bytes, &more)) {
    if (e == ENOENT || e == ENOTDIR) return fail("file not found");
    if (e == NOT_A_REGULAR_FILE) return fail("not a regular file");
    return fail("cannot be read");
  }

  std::vector<std::string> lines;
  std::string_view rest(bytes);
  // Decoding stops once enough lines are in.
  while (lines.size() < maxLines && !rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos && more) break;  // a line cut off by the limit
    std::string_view raw = rest.substr(0, end);
    // A CR is dropped only before an LF, so CRLF and LF files give the same lines.
    if (end != std::string_view::npos && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    lines.push_back(fromCp932(raw));
    // A final LF leaves rest empty and so adds no empty last line; an empty file gives no lines at
    // all.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // A file that goes on past the limit before the lines asked for are in is damaged.
  if (more && lines.size() < maxLines) return fail("larger than " + std::to_string(TEXT_FILE_LIMIT) + " bytes");
  return lines;
}

std::optional<std::string> encodeCp932Lines(const std::string& fileName,
                                            const std::vector<std::string>& lines,
                                            std::string* error) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = fileName + " line " + std::to_string(i + 1);
    // A line break inside a line would split it into two lines when the file is read back.
    if (lines[i].find_first_of("\r\n") != std::string::npos) {
      if (error) *error = where + ": a line break inside the line";
      return std::nullopt;
    }
    const auto encoded = toCp932(lines[i]);
    if (!encoded) {
      if (error) *error = where + ": a character without a code page 932 form";
      return std::nullopt;
    }
    bytes += *encoded;
    // Every line, the last included, ends in CRLF.
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> readFixedBytes(const std::filesystem::path& file, std::size_t bytes) {
  std::string data;
  bool more = false;
  if (readRegularFilePrefix(file, bytes, data, &more) != 0) return std::nullopt;
  // A longer file is cut to the size asked for, so only a read error, such as a missing file,
  // gives nullopt.
  data.resize(bytes, '\0');  // bytes past the end of a short file stay zero
  return data;
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
  // trunc replaces any earlier contents. A file that cannot be opened leaves out failed, so the
  // check after close reports that case too.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    if (error) *error = file.filename().string() + ": cannot be written";
    return false;
  }
  return true;
}

bool writeCp932Lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     std::string* error) {
  // Encoding comes first, so a line that cannot be encoded leaves the file on disk untouched.
  const auto bytes = encodeCp932Lines(file.filename().string(), lines, error);
  return bytes && writeBytes(file, *bytes, error);
}

}  // namespace volcane
