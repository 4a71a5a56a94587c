/*
 * Fills the two label references from the content values of the same names.
 */
#include "ads/test_ads/test_ads_references.h"

#include "engine/content.h"

namespace Pipwick {

void TestAdsReferences::Load(const engine::Values& values) {
  values.Get("textAdLocationName", textAdLocationName);
  values.Get("textAdTypeName", textAdTypeName);
}

}  // namespace Pipwick
