/*
 * Takes skeleton names from content and, on start, loads them in list order, dropping the results
 * because only the cache matters.
 */
#include "shell/animation/spine_preloader.h"

#include "engine/content.h"
#include "engine/skeleton/skeleton_data.h"

void SpinePreloader::Load(const engine::Values& values) { values.Get("skeletonsToLoad", skeletonsToLoad); }

void SpinePreloader::Start() {
  for (auto& name : skeletonsToLoad) engine::SkeletonData::Load(name);
}
