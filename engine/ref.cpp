/*
 * Numbers engine objects from 1 upward through an atomic counter.
 */
#include "engine/ref.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<unsigned long> next_instance_id{1};
}
Object::Object() : instance_id_(next_instance_id++) {}
}  // namespace engine
