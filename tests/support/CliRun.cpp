/*
 * Runs the program at LUMETRA_CLI as a child process, with its stdout and stderr sent to files in
 * the test's folder. It waits for the child to finish, then returns the exit status and both
 * outputs. Two text helpers check those outputs line by line.
 */
#include "support/CliRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CliRun runCli(const TempDir& dir, std::vector<std::string> args) {
  // The program path becomes argv[0], and the list ends with the null that execv needs.
  args.insert(args.begin(), LUMETRA_CLI);
  std::vector<char*> argv;
  // The pointers point into args, which lives until execv has copied them.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string outPath = (dir / "stdout").string();
  const std::string errPath = (dir / "stderr").string();
  const pid_t child = ::fork();
  // In the child, fds 1 and 2 are replaced by the truncated files. If exec fails, the child leaves
  // through _exit with 127, so none of the parent's exit handling runs in the copy.
  if (child == 0) {
    ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliRun run;
  int status = 0;
  // status stays -1 unless the child exited normally, for example when a signal killed it.
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  return run;
}

// The only newline must be the last character: "a\n" passes, while "a" and "a\nb\n" do not.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline and keeps a last line that has no newline; a trailing newline adds
  // no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
