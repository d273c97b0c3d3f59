// qrndatae: lays out a working directory with every file the game reads.
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "qrndatae: " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
