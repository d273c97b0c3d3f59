// Reading files that come from outside (scenario sources, saved slots, data sets): only a
// regular file is read, and never past a limit, so that a FIFO, a device or a huge file can
// neither block the program nor fill its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace volcane {

// Results beside the errno values of open, stat and read.
constexpr int NOT_A_REGULAR_FILE = -1;  // a FIFO, a device, a directory, a socket
constexpr int FILE_TOO_LARGE = -2;      // more bytes than the limit

// Reads a whole file of at most `limit` bytes into out: 0, an errno value,
// NOT_A_REGULAR_FILE or FILE_TOO_LARGE (out is then empty). The kind of file is checked on
// the open file, and opening never waits for a writer; no more than limit + 1 bytes are
// read, even from a file that grows while it is read.
int readRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out);

// Reads at most the first `limit` bytes of a regular file into out; *more says whether the
// file goes on past them. 0, an errno value or NOT_A_REGULAR_FILE.
int readRegularFilePrefix(const std::filesystem::path& file, std::size_t limit, std::string& out,
                          bool* more);

}  // namespace volcane
