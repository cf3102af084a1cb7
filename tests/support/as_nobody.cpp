#include "support/as_nobody.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace test_support {

namespace {

const std::vector<std::string> kDrop = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};

// Runs `command` in `folder` with `environment` added; its exit code (-1 when
// it did not end normally) and its merged output.
std::pair<int, std::string> Run(const std::vector<std::string>& command, const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& environment) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {-1, "pipe failed"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string output;
  std::array<char, 4096> buffer{};
  ssize_t got = 0;
  while ((got = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0) output.append(buffer.data(), got);
  ::close(pipeFds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, output};
  return {WEXITSTATUS(status), output};
}

}  // namespace

NobodyRun RunThisProgramAsNobody(const std::vector<std::string>& arguments,
                                 const std::vector<std::pair<std::string, std::string>>& environment) {
  NobodyRun run;
  std::vector<std::string> probe = kDrop;
  probe.push_back("true");
  if (Run(probe, {}, {}).first != 0) return run;
  run.switched = true;

  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::vector<std::string> command = kDrop;
  command.push_back("./" + self.filename().string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  const auto [code, output] = Run(command, self.parent_path().string(), environment);
  run.passed = code == 0;
  run.output = output;
  return run;
}

}  // namespace test_support
