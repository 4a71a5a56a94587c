#include <cstdio>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/files.h"
#include "engine/process_state.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::HostOptions options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "pawlings: %s\nusage: pawlings [--data DIR] [--seconds S] [--realtime] [--input FILE] "
                         "[--content DIR] [--quiet] [--audio-log] [--link URL] [--ads LIST] [--clock YYYY-MM-DDTHH:MM[:SS][+hh:mm]] [--seed N]\n", error.c_str());
    return 2;
  }
  std::vector<app::ScriptCommand> script;
  if (!options.inputScript.empty()) {
    std::string text;
    if (!engine::Files::ReadText(options.inputScript, text)) {
      std::fprintf(stderr, "pawlings: cannot read input script %s\n", options.inputScript.c_str());
      return 2;
    }
    if (!app::ParseScript(text, script, error)) {
      std::fprintf(stderr, "pawlings: input script: %s\n", error.c_str());
      return 2;
    }
  }
  int status = app::Run(options, script);
  // Every service torn down in order while all of them still exist, and no task left to run, before the
  // runtime destroys the statics.
  engine::ProcessState::EndProcess();
  return status;
}
