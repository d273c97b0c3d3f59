// Reading a FIFO or a device must never make the game wait. A test of it runs the read
// through endsWithoutWaiting, so that a reader that does wait fails the test instead of
// hanging the test program.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace volcane::filetest {

// Makes a FIFO (named pipe) at path; false when it cannot.
inline bool makeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// Runs work, which may read the given FIFOs, and tells whether it ended by itself within a
// generous while. When it did not, each FIFO is opened for writing and closed again, which
// lets a reader waiting on it see its end and return; a reader that still does not return
// stops the test program with a message.
inline bool endsWithoutWaiting(const std::function<void()>& work,
                               const std::vector<std::filesystem::path>& fifos = {}) {
  using namespace std::chrono_literals;
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(20s) == std::future_status::ready) {
    done.get();
    return true;
  }
  for (int round = 0; round < 100 && done.wait_for(100ms) != std::future_status::ready; ++round)
    for (const auto& fifo : fifos) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  if (done.wait_for(0s) != std::future_status::ready) {
    std::fputs("a read of a FIFO or a device is still waiting; stopping\n", stderr);
    std::_Exit(1);
  }
  done.get();
  return false;
}

}  // namespace volcane::filetest
