// Runs the real ponderon-cli for the tests: in the share folder, with a
// given standard input, its exit status, standard output and standard error
// caught.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ponderon {

struct Result {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with `arguments` (a shell word list) in the share folder,
// after `wrapper` (a command that runs the program, such as prlimit).
inline Result RunCli(const std::string& arguments, const std::string& input = "",
                     const std::string& wrapper = "") {
  const std::string base =
      (std::filesystem::temp_directory_path() / ("ponderon-cli-" + std::to_string(::getpid()))).string();
  std::ofstream(base + ".in", std::ios::binary) << input;
  const std::string command = std::string("cd '") + PONDERON_SHARE_DIR + "' && " + wrapper + "'" +
                              PONDERON_CLI + "' " + arguments + " <'" + base + ".in' >'" + base +
                              ".out' 2>'" + base + ".err'";
  Result result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Slurp(base + ".out");
  result.err = Slurp(base + ".err");
  for (const char* ext : {".in", ".out", ".err"}) std::filesystem::remove(base + ext);
  return result;
}

}  // namespace ponderon
