/*
 * Keeps one list of named reset callbacks, filled mostly by registrars during static
 * initialisation, and runs it sorted by order to bring the process back to its starting state.
 */
#include "engine/process_state.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/tasks.h"

namespace engine {
namespace {
struct Entry {
  std::string name;
  std::function<void()> reset;
  int order;
};
// Built on first use, so registrars in other files can add entries whatever order static
// initialisation takes.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

ProcessState::Registrar::Registrar(std::string name, std::function<void()> reset, int order) {
  Register(std::move(name), std::move(reset), order);
}

void ProcessState::Register(std::string name, std::function<void()> reset, int order) {
  for (auto& e : Entries())
    if (e.name == name) {
      e.reset = std::move(reset);
      e.order = order;
      return;
    }
  Entries().push_back({std::move(name), std::move(reset), order});
}

void ProcessState::ResetAll() {
  // Works on a copy: a reset that registers something cannot invalidate this loop.
  auto entries = Entries();
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& e : entries) e.reset();
}

void ProcessState::EndProcess() {
  TaskPool::WaitIdle();  // no task runs while the objects it may use go
  ResetAll();
  TaskPool::Stop();
}

}  // namespace engine
