// A child process saves in a loop and is killed with SIGKILL at random moments; after every kill a fresh
// start must find a complete store holding the last save the child saw finish, or a later one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

extern char** environ;

namespace Pipwick {
namespace {

constexpr const char* CHILD_DATA = "PAWLINGS_SAVE_LOOP_DATA";
constexpr const char* CHILD_PREFS = "PAWLINGS_SAVE_LOOP_PREFS";
constexpr const char* CHILD_FD = "PAWLINGS_SAVE_LOOP_FD";
constexpr int KEYS = 40;
// How many times the child is killed: PAWLINGS_SAVE_CRASH_KILLS, 200 when unset (as in CI).
constexpr const char* KILLS_VARIABLE = "PAWLINGS_SAVE_CRASH_KILLS";
constexpr int DEFAULT_KILLS = 200;

// Every value holds characters that need care in the file.
std::string Value(int generation, int key) {
  return "gen " + std::to_string(generation) + " key " + std::to_string(key) + " \"q\" \\ \n \xC3\xA9 {x}";
}

// The child: saves generation after generation and tells the parent each one that has reached the disk.
TEST(SavedDataCrashChild, SavesInALoop) {
  const char* data = std::getenv(CHILD_DATA);
  const char* prefs = std::getenv(CHILD_PREFS);
  const char* fd = std::getenv(CHILD_FD);
  if (!data || !prefs || !fd) GTEST_SKIP() << "runs only as the child process of SavedDataCrashTest";
  int out = std::atoi(fd);
  engine::ProcessState::ResetAll();
  engine::MainThread::Adopt();
  engine::Files::SetPersistentDataPath(data);
  engine::Preferences::SetFolder(prefs);
  SavedData::Init();
  engine::TaskPool::WaitIdle();
  int generation = SavedData::GetInt("generation", 0);
  for (;;) {
    // Two saves in a row: kills also land while a write waits in the queue.
    for (int twice = 0; twice < 2; ++twice) {
      ++generation;
      SavedData::SetInt("generation", generation);
      for (int k = 0; k < KEYS; ++k) SavedData::SetString("key" + std::to_string(k), Value(generation, k));
      SavedData::Save();
    }
    engine::TaskPool::WaitIdle();
    std::string line = std::to_string(generation) + "\n";
    if (write(out, line.data(), line.size()) < 0) return;
  }
}

class SavedDataCrashTest : public testing::FoundationFixture {
 protected:
  struct Child {
    pid_t pid = -1;
    int fd = -1;
  };

  Child Spawn() {
    int p[2];
    EXPECT_EQ(pipe(p), 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "PAWLINGS_SAVE_LOOP_", 19) != 0) env.emplace_back(*e);
    env.push_back(std::string(CHILD_DATA) + "=" + DataFolder());
    env.push_back(std::string(CHILD_PREFS) + "=" + PrefsFolder());
    env.push_back(std::string(CHILD_FD) + "=" + std::to_string(p[1]));
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=SavedDataCrashChild.SavesInALoop";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // Only async-signal-safe calls between fork and exec.
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      close(p[0]);
      execve("/proc/self/exe", argv, envp.data());
      _exit(127);
    }
    close(p[1]);
    return {pid, p[0]};
  }

  // Reads the generations the child reported; false when nothing came within `timeoutMs`.
  static bool ReadReports(int fd, int timeoutMs, int& last, bool& closed) {
    bool any = false;
    char buf[4096];
    std::string pending;
    for (;;) {
      pollfd pfd{fd, POLLIN, 0};
      int r = poll(&pfd, 1, any ? 0 : timeoutMs);
      if (r <= 0) return any;
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) {
        closed = true;
        return any;
      }
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        last = std::atoi(pending.substr(0, nl).c_str());
        pending.erase(0, nl + 1);
        any = true;
      }
    }
  }
};

TEST_F(SavedDataCrashTest, KilledWhileSavingNeverLosesTheLastSave) {
  int kills = DEFAULT_KILLS;
  if (const char* text = std::getenv(KILLS_VARIABLE)) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    ASSERT_TRUE(*text && *end == '\0' && value > 0 && value <= 1000000)
        << KILLS_VARIABLE << " must be a whole number of kills, not \"" << text << "\"";
    kills = static_cast<int>(value);
  }
  std::mt19937 random(20260314);
  std::string player;
  int lastSession = 0;
  int reportedBefore = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    Child child = Spawn();
    ASSERT_GT(child.pid, 0);
    int last = 0;
    bool closed = false;
    ASSERT_TRUE(ReadReports(child.fd, 20000, last, closed)) << "the child never finished a save";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(random)));
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
    ReadReports(child.fd, 0, last, closed);
    close(child.fd);
    ASSERT_GE(last, reportedBefore);
    reportedBefore = last;

    // A fresh start on the same folders.
    RestartProcess();
    std::vector<std::string> recoveries;
    SavedData::analyticsEvent().Add([&](auto&, auto&, const std::string& v) { recoveries.push_back(v); });
    SavedData::Init();
    engine::TaskPool::WaitIdle();
    EXPECT_TRUE(recoveries.empty()) << "the store came from a file, not the mirror";
    EXPECT_FALSE(SavedData::first_run);
    if (player.empty()) player = SavedData::player_id;
    EXPECT_EQ(SavedData::player_id, player);
    EXPECT_GT(SavedData::session_num, lastSession);
    lastSession = SavedData::session_num;
    int generation = SavedData::GetInt("generation", -1);
    ASSERT_GE(generation, last) << "a completed save was lost";
    for (int k = 0; k < KEYS; ++k) ASSERT_EQ(SavedData::GetString("key" + std::to_string(k)), Value(generation, k)) << k;
    EXPECT_FALSE(nlohmann::json::parse(Read("saved_data.json"), nullptr, false).is_discarded());
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace Pipwick
