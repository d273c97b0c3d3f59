#include "files/scenario_files.h"

#include <fstream>
#include <system_error>

#include "text/cp932.h"

namespace volcane {

std::optional<char> scenarioSuffix(int scenarioNo) {
  if (scenarioNo >= 0 && scenarioNo <= 9) return static_cast<char>('0' + scenarioNo);
  if (scenarioNo >= 10 && scenarioNo <= 35) return static_cast<char>(scenarioNo + 55);
  return std::nullopt;
}

std::optional<ScenarioFileNames> scenarioFileNames(int scenarioNo) {
  const auto suffix = scenarioSuffix(scenarioNo);
  if (!suffix) return std::nullopt;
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("file not found");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be opened");

  std::vector<std::string> lines;
  std::string raw;
  // Lines are taken one by one so that a huge file is never held whole, and decoding stops
  // once enough lines are in.
  while (lines.size() < maxLines && std::getline(in, raw, '\n')) {
    const bool ended = !in.eof();  // getline stopped at a LF, not at the end of the file
    if (ended && !raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!ended && raw.empty()) break;  // nothing after the last line end
    lines.push_back(fromCp932(raw));
  }
  if (in.bad()) return fail("read error");
  return lines;
}

std::optional<std::string> encodeCp932Lines(const std::string& fileName,
                                            const std::vector<std::string>& lines,
                                            std::string* error) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = fileName + " line " + std::to_string(i + 1);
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
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> readFixedBytes(const std::filesystem::path& file, std::size_t bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data(bytes, '\0');
  in.read(data.data(), static_cast<std::streamsize>(bytes));
  if (in.bad()) return std::nullopt;
  return data;  // bytes past the end of a short file stay zero
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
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
  const auto bytes = encodeCp932Lines(file.filename().string(), lines, error);
  return bytes && writeBytes(file, *bytes, error);
}

}  // namespace volcane
