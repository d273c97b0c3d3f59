// volcane-sim: the game without a window, for scenario authors and for measuring.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"ヴォルカネ headless tool"};
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
