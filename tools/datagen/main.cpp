/*
 * Reads two required positional arguments, a source folder and an output folder, and passes them
 * to buildProgramData. Exit code 2 means the arguments were wrong, 1 means the build threw, and 0
 * means success.
 */
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "datagen/ProgramData.h"

int main(int argc, char** argv) {
  CLI::App app{"Builds the default library and generators and the demo project from their sources"};
  std::string data, out;
  app.add_option("DATA", data, "the source folder (the repository's data/)")->required();
  app.add_option("OUT", out, "the program folder to write")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // A help request is not an error, so CLI11 prints the help and picks the exit code.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "lumetra-datagen: " << e.what() << '\n';
    return 2;
  }
  try {
    buildProgramData(data, out);
  } catch (const std::exception& e) {
    std::cerr << "lumetra-datagen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
