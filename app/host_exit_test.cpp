#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace app {
namespace {

struct ChildRun {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // the exit status, or the signal's number
  std::string output;   // standard output and standard error
};

ChildRun RunHost(const std::string& arguments) {
  std::string command = std::string("'") + PAWLINGS_HOST_BINARY + "' " + arguments + " 2>&1";
  ChildRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return run;
}

// The built host, run as the README gives it on a fresh data folder, ends with status 0: its services are
// torn down after the run, nothing is left for static destruction to trip over, and (in the sanitizer build)
// no sanitizer has anything to report at exit, leaks included.
TEST(HostExitTest, TheHostRunAsTheReadmeGivesItEndsWithStatusZero) {
  struct Case {
    const char* what;
    std::string arguments;
    const char* quitLine;
  };
  std::string scripts = std::string(PAWLINGS_SOURCE_DIR) + "/tests/scripts";
  for (const auto& [what, arguments, quitLine] : std::initializer_list<Case>{
           {"60 s from the intro", "--seconds 60", "Host: quit after 3600 frames"},
           {"a tap on Play into the house", "--seconds 20 --input '" + scripts + "/tap_play.txt'",
            "Host: quit after 1200 frames"},
       }) {
    std::mt19937_64 names(std::random_device{}());
    auto folder = std::filesystem::temp_directory_path() / ("pawlings-exit-" + std::to_string(names()));
    ChildRun run = RunHost("--content '" + std::string(PAWLINGS_SOURCE_DIR) + "/content' --data '" + folder.string() +
                           "' " + arguments);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(run.exited) << what << ": ended by signal " << run.status << "\n" << run.output;
    EXPECT_EQ(run.status, 0) << what << "\n" << run.output;
    EXPECT_NE(run.output.find(quitLine), std::string::npos) << what << "\n" << run.output;
    for (const char* report : {"Sanitizer", "runtime error:"})
      EXPECT_EQ(run.output.find(report), std::string::npos) << what << ": " << report << "\n" << run.output;
  }
}

}  // namespace
}  // namespace app
