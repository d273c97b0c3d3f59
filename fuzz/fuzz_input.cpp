/*
 * Splits an input into a preamble and files at FILE_MARK, and joins them back. Also makes scratch
 * folders for the process and removes them at exit. Writes and reads raw files, with optional zero
 * padding, and aborts with a message when an invariant breaks.
 */
#include "fuzz_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace volcane::fuzz {

SplitInput splitFiles(std::string_view input) {
  SplitInput out;
  // Without any mark, pos is npos, the whole input is the preamble, and no files are listed.
  std::size_t pos = input.find(FILE_MARK);
  out.preamble = std::string(input.substr(0, pos));
  while (pos != std::string_view::npos) {
    const std::size_t start = pos + FILE_MARK.size();
    pos = input.find(FILE_MARK, start);
    // For example, "p", mark, "a", mark gives preamble "p" and files "a" and "": a trailing mark
    // makes an empty last file.
    out.files.emplace_back(input.substr(start, pos == std::string_view::npos ? pos : pos - start));
  }
  return out;
}

std::string joinFiles(const std::vector<std::string>& files, std::string_view preamble) {
  std::string out(preamble);
  for (const auto& f : files) {
    out += FILE_MARK;
    out += f;
  }
  return out;
}

// For example, "ab\0\0" becomes "ab", which undoes padding added by writeFile's padTo.
std::string trimTrailingZeros(std::string bytes) {
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  return bytes;
}

namespace {

// The folders made by this process, removed when it ends.
std::vector<std::filesystem::path>& madeDirs() {
  static std::vector<std::filesystem::path> dirs;
  return dirs;
}

void removeMadeDirs() {
  std::error_code ec;
  for (const auto& d : madeDirs()) std::filesystem::remove_all(d, ec);
}

}  // namespace

std::filesystem::path makeScratchDir(const std::string& what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // /dev/shm is used when present, else the system temp folder.
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The pid keeps parallel fuzz processes apart. remove_all clears anything left by an earlier
  // process with the same pid.
  fs::path dir = base / ("volcane-fuzz-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  // The exit handler is registered once, with the first folder.
  if (madeDirs().empty()) std::atexit(removeMadeDirs);
  madeDirs().push_back(dir);
  return dir;
}

void emptyDir(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes, std::size_t padTo) {
  // Straight system calls: a stream costs a buffer for every file, and the slot and
  // data-set targets write a dozen files or more for every input.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write is retried. A zero-byte write stops the loop instead of spinning.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  struct stat st {};
  // O_TRUNC already emptied the file, so ftruncate only lengthens it, filling with zeros up to
  // padTo.
  if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) < padTo)
    (void)::ftruncate(fd, static_cast<off_t>(padTo));
  ::close(fd);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing file reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void reportBroken(const std::string& what) {
  if (what.empty()) return;
  std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
  // Aborting makes the fuzzer record the input as a crash.
  std::abort();
}

}  // namespace volcane::fuzz
