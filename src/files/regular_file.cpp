#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace volcane {

namespace {

// Reads up to limit + 1 bytes; whole: more than limit is FILE_TOO_LARGE.
int readBounded(const std::filesystem::path& file, std::size_t limit, std::string& out, bool whole,
                bool* more) {
  out.clear();
  if (more) *more = false;
  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting; the
  // file's kind is then checked on what was opened, so nothing can be swapped in between.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  auto fail = [&](int e) {
    ::close(fd);
    out.clear();
    return e;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) return fail(NOT_A_REGULAR_FILE);
  const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  if (whole && size > limit) return fail(FILE_TOO_LARGE);
  out.resize(std::min(size, limit) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got > limit) break;
      out.resize(std::min(got * 2 + 4096, limit + 1));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  if (got > limit) {
    if (whole) {
      out.clear();
      return FILE_TOO_LARGE;
    }
    out.resize(limit);
    if (more) *more = true;
  }
  return 0;
}

}  // namespace

int readRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out) {
  return readBounded(file, limit, out, true, nullptr);
}

int readRegularFilePrefix(const std::filesystem::path& file, std::size_t limit, std::string& out,
                          bool* more) {
  return readBounded(file, limit, out, false, more);
}

}  // namespace volcane
