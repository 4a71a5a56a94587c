/*
 * Turns a content row into three tinted pet pictures in two steps: `Load` fills references and
 * kinds, then `Init` draws from them and so must run after it. The tint is read from the house at
 * each `Init`, so it changes only when `Init` runs again.
 */
#include "minigames/merging/display_matching_scheme_list_item.h"

#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "house/catalogue/animal_data.h"
#include "house/world.h"

namespace {

// Leaves `out` as it was when the key is absent or the value is refused. Integers must lie
// strictly between 0 and `ANIMAL_TYPES_COUNT`, so both ends are refused with a warning.
void ReadKind(const engine::Values& v, const char* key, AnimalTypes& out) {
  if (!v.Has(key)) return;
  const nlohmann::json& node = v.Raw()[key];
  if (node.is_number_integer()) {
    int value = node.get<int>();
    if (value > 0 && value < ANIMAL_TYPES_COUNT) out = static_cast<AnimalTypes>(value);
    else engine::Log::Warning(std::string("DisplayMatchingSchemeListItem.") + key + ": no pet kind " + node.dump());
  } else if (node.is_string()) {
    int value = AnimalData::GetAnimalKindIndexByString(node.get<std::string>());
    if (value > 0) out = static_cast<AnimalTypes>(value);
    else engine::Log::Warning(std::string("DisplayMatchingSchemeListItem.") + key + ": no pet kind " + node.dump());
  }
}

void Dress(engine::SkeletonGraphic* graphic, AnimalTypes kind) {
  if (!graphic) return;
  graphic->Initialize();
  if (engine::Skeleton* skeleton = graphic->skeleton()) {
    skeleton->SetSkin(AnimalKindName(kind));
    // The pose is reset after the skin change so that the slots take the new skin's attachments.
    skeleton->SetToSetupPose();
    skeleton->UpdateWorldTransform();
  }
  World* world = World::Instance();
  // Without a house the kind counts as missing.
  bool grown = world && world->IsSkinActive(AnimalKindName(kind));
  graphic->color = grown ? DisplayMatchingSchemeListItem::OWNED : DisplayMatchingSchemeListItem::MISSING;
}

}  // namespace

void DisplayMatchingSchemeListItem::Load(const engine::Values& v) {
  v.Get("spineObject1", spineObject1);
  v.Get("spineObject2", spineObject2);
  v.Get("spineResult", spineResult);
  ReadKind(v, "type1", type1);
  ReadKind(v, "type2", type2);
  ReadKind(v, "result", result);
}

void DisplayMatchingSchemeListItem::Init() {
  Dress(spineObject1.get(), type1);
  Dress(spineObject2.get(), type2);
  Dress(spineResult.get(), result);
}
