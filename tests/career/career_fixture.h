// A scratch configuration folder for the registry file, so that no test reads or writes
// the real player's settings, and a host that remembers how each message box was shown.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/registry.h"
#include "host/headless_host.h"
#include "state/game_state.h"

namespace volcane::careertest {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class RecordingHost : public HeadlessHost {
 public:
  struct Box {
    MessageIcon icon;
    MessageButtons buttons;
  };
  std::vector<Box> boxes;  // alongside HeadlessHost::messages, same order

  MessageResult messageBox(const std::string& text, const std::string& caption,
                           MessageIcon icon, MessageButtons buttons) override {
    boxes.push_back({icon, buttons});
    return HeadlessHost::messageBox(text, caption, icon, buttons);
  }
};

class ConfigDirTest : public ::testing::Test {
 protected:
  ConfigDirTest()
      : root(makeRoot()),
        configDir(root / "config" / "volcane"),
        env(CONFIG_DIR_VARIABLE, configDir.c_str()),
        file(configDir / REGISTRY_FILE_NAME) {}
  ~ConfigDirTest() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  static std::filesystem::path makeRoot() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("volcane-career-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  // The names in the configuration folder (temporary files included).
  std::vector<std::string> configFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(configDir, ec))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::filesystem::path root;
  std::filesystem::path configDir;  // does not exist until the first write
  ScopedEnv env;
  std::filesystem::path file;
};

}  // namespace volcane::careertest
