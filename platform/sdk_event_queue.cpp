/*
 * Holds posted events until their device time and frame delay have passed, then runs them at the
 * start of an engine frame. Post stores the event and hooks the queue into the frame on first use;
 * Deliver picks what is ready and runs it in posting order. The queue has no lock, so it belongs
 * to one thread.
 */
#include "platform/sdk_event_queue.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "platform/full_screen_activity.h"

namespace platform {

struct SdkEventQueue::State {
  struct Item {
    long seq = 0;
    double due = 0;
    int delayFrames = 0;
    long readyFrame = -1;  // set on the first frame at or after `due`
    std::function<void()> event;
  };
  std::string name;
  std::vector<Item> items;
  long nextSeq = 0;
  engine::Subscription hook;  // removed with the queue; a no-op once the engine's frame event is gone

  void Deliver() {
    long frame = engine::Time::frameCount();
    double now = DeviceNow();
    // Events posted while delivering wait for the next frame.
    std::vector<long> ready;
    for (auto& item : items) {
      if (item.due > now) continue;
      // Fixed once: an event first seen due on frame 100 with delayFrames 2 is ready on frame 102.
      if (item.readyFrame < 0) item.readyFrame = frame + item.delayFrames;
      if (frame >= item.readyFrame) ready.push_back(item.seq);
    }
    // Events may post or clear, which changes items, so each one is looked up again by its number.
    for (long seq : ready) {
      std::function<void()> event;
      for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->seq != seq) continue;
        event = std::move(it->event);
        items.erase(it);
        break;
      }
      if (!event) continue;  // cleared by an earlier event
      try {
        event();
      } catch (const std::exception& e) {
        engine::Log::Exception(name + ": event handler exception: " + e.what());
      }
    }
  }
};

SdkEventQueue::SdkEventQueue(std::string name) : state_(std::make_shared<State>()) { state_->name = std::move(name); }

SdkEventQueue::~SdkEventQueue() = default;

void SdkEventQueue::Post(std::function<void()> event, double delaySeconds, int delayFrames) {
  State& s = *state_;
  if (s.hook.id() == 0) {
    // A weak pointer avoids a cycle, since the state owns the hook; locking it keeps the state
    // alive if an event destroys the queue.
    std::weak_ptr<State> weak = state_;
    s.hook = engine::Engine::preFrame().Subscribe([weak] {
      if (auto state = weak.lock()) state->Deliver();
    });
  }
  s.items.push_back({s.nextSeq++, DeviceNow() + delaySeconds, delayFrames, -1, std::move(event)});
}

void SdkEventQueue::Clear() { state_->items.clear(); }
size_t SdkEventQueue::Pending() const { return state_->items.size(); }

double SdkEventQueue::DeviceNow() { return engine::Time::realtimeSinceStartup() + FullScreenActivity::PendingTimeAway(); }

}  // namespace platform
