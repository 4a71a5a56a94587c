#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/contact_handlers.h"
#include "engine/ref.h"

namespace engine {

/// A collider's answer kept in `value`, looked up again (by `lookUp()`) only when `version` (the engine's
/// `HierarchyVersion`) differs from `at`, the version it was taken at.
template <class T, class F>
T CachedAsOf(T& value, unsigned long& at, unsigned long version, F&& lookUp) {
  if (at != version) {
    value = lookUp();
    at = version;
  }
  return value;
}

/// Whether any component hears a collider's contacts: a handler of type `T` for triggers or `K` for
/// collisions (see `ContactHandlersOf`).
template <class T, class K, class C>
bool HearsContacts(C* collider) {
  return !ContactHandlersOf<T>(collider).empty() || !ContactHandlersOf<K>(collider).empty();
}

enum class ContactPhase { Enter, Stay, Exit };

/// The pairs of colliders (of type `C`) touching after each physics step, and the phase of each contact
/// against the step before: a pair touching now and before stays, one touching only now enters, one
/// touching only before exits. Pairs are keyed by the colliders' registration numbers, so a collider
/// whose shapes are rebuilt keeps its pairs.
///
/// Each step the world `Add`s every contact it finds (`Detail` being what it needs to describe the
/// contact later), then calls `Update`. A pair's `contacts` (of type `Point`) and `relativeVelocity` are
/// the world's to fill; the pair objects carried over from the step before keep their references.
template <class C, class Point, class Velocity, class Detail>
class ContactPairs {
 public:
  using Key = std::pair<unsigned long, unsigned long>;  // the two colliders' registration numbers, lower first
  struct Touching {
    Key key;
    Ref<C> a, b;
    bool trigger = false;
    Velocity relativeVelocity;
    std::vector<Point> contacts;
  };
  struct Found {
    Key key;
    size_t order;  // place among the contacts found: the first contact of a pair describes it
    C* a;
    C* b;
    Detail detail;
  };

  void Clear() { touching_.clear(); }

  /// Starts gathering the contacts of a step.
  void Begin() { found_.clear(); }

  /// One contact between two colliders (with their registration numbers), taken in either order.
  void Add(C* a, unsigned long seqA, C* b, unsigned long seqB, const Detail& detail) {
    if (seqA > seqB) {
      std::swap(a, b);
      std::swap(seqA, seqB);
    }
    found_.push_back({{seqA, seqB}, found_.size(), a, b, detail});
  }

  /// Settles the pairs of this step. `describe(Touching&, std::span<const Found>)` is given each pair
  /// touching now (its `contacts` emptied and `relativeVelocity` cleared) with its contacts found, in the
  /// order they were added; it fills in the rest. Then `dispatch(ContactPhase, const Touching&)` is called
  /// for each pair touching now, in key order, and after them for each pair that stopped touching.
  template <class Describe, class Dispatch>
  void Update(Describe&& describe, Dispatch&& dispatch) {
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
      return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    std::vector<Touching> before = std::move(touching_);
    std::vector<bool> carried(before.size(), false);
    std::vector<Touching> now;
    std::vector<ContactPhase> phases;
    size_t count = 0;  // pairs found
    for (size_t i = 0; i < found_.size(); ++i) count += i == 0 || found_[i - 1].key != found_[i].key;
    now.reserve(count);
    size_t j = 0;
    for (size_t i = 0, end; i < found_.size(); i = end) {
      const Found& f = found_[i];
      end = i + 1;
      while (end < found_.size() && found_[end].key == f.key) ++end;
      while (j < before.size() && before[j].key < f.key) ++j;
      Touching t;
      if (j < before.size() && before[j].key == f.key) {
        t = std::move(before[j]);
        carried[j] = true;
        phases.push_back(ContactPhase::Stay);
      } else {
        t.key = f.key;
        t.a = f.a;
        t.b = f.b;
        phases.push_back(ContactPhase::Enter);
      }
      t.contacts.clear();
      t.relativeVelocity = {};
      describe(t, std::span<const Found>(found_.data() + i, end - i));
      now.push_back(std::move(t));
    }
    touching_ = std::move(now);
    std::vector<std::pair<ContactPhase, const Touching*>> events;
    for (size_t i = 0; i < touching_.size(); ++i) events.emplace_back(phases[i], &touching_[i]);
    for (size_t i = 0; i < before.size(); ++i)
      if (!carried[i]) events.emplace_back(ContactPhase::Exit, &before[i]);
    for (auto& [phase, t] : events) dispatch(phase, *t);
  }

 private:
  std::vector<Touching> touching_;  // after the last step, by key
  std::vector<Found> found_;        // scratch of `Update`
};

}  // namespace engine
