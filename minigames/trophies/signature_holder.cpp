/*
 * Applies a design to a row of signature slots and shows as many as there are wins. Layout and
 * visibility are separate: SetSignatureData followed by InitSignatureValues places the slots,
 * while ActivateSignatures only switches them on or off. The authoring operations work on
 * trophyData and do nothing without it.
 */
#include "minigames/trophies/signature_holder.h"

#include <algorithm>
#include <string>

#include "engine/content.h"
#include "engine/log.h"

void SignatureHolder::Load(const engine::Values& v) {
  v.Get("signatures", signatures);
  v.Get("shirt", shirt);
  if (v.Has("trophyData")) {
    const nlohmann::json& node = v.Raw()["trophyData"];
    std::string resource = node.is_object() ? node.value("designs", std::string()) : std::string();
    // A missing index reads as -1, which fails the range test below and leaves trophyData unset
    // with a warning.
    int index = node.is_object() ? node.value("design", -1) : -1;
    std::vector<FootballTrophyData> designs = resource.empty() ? std::vector<FootballTrophyData>{}
                                                               : FootballTrophyData::LoadDesigns(resource);
    if (index >= 0 && index < static_cast<int>(designs.size()))
      trophyData = std::make_shared<FootballTrophyData>(designs[static_cast<size_t>(index)]);
    else
      engine::Log::Warning("SignatureHolder.trophyData: no design " + node.dump());
  }
}

void SignatureHolder::SetSignatureData(const FootballTrophyData& design) {
  // Slots and records pair up by index, and the shorter list sets the limit: 12 slots with 10
  // records change slots 0 to 9.
  size_t n = std::min(signatures.size(), design.signatureDatas.size());
  for (size_t i = 0; i < n; ++i) {
    if (!signatures[i]) continue;
    signatures[i]->localPos = design.signatureDatas[i].localPos;
    signatures[i]->signatureColor = design.signatureDatas[i].signatureColor;
  }
}

void SignatureHolder::InitSignatureValues() {
  for (auto& slot : signatures)
    if (slot) slot->Init();
}

void SignatureHolder::ActivateSignatures(int count) {
  // Hiding everything first lets a lower count than last time take signatures away.
  for (auto& slot : signatures)
    if (slot) slot->gameObject()->SetActive(false);
  // With 12 slots, 15 wins show 12, and a negative count shows none.
  int shown = std::clamp(count, 0, static_cast<int>(signatures.size()));
  for (int i = 0; i < shown; ++i)
    if (signatures[static_cast<size_t>(i)]) signatures[static_cast<size_t>(i)]->gameObject()->SetActive(true);
}

void SignatureHolder::PopulateRewards() {
  if (!trophyData) return;
  std::vector<CustomSignatureData> layout;
  for (auto& slot : signatures) {
    if (!slot) continue;
    slot->FillData();
    layout.emplace_back(slot->localPos, slot->signatureColor);
  }
  // Replaces the layout in memory only; nothing is written back to the resource.
  trophyData->signatureDatas = std::move(layout);
}

void SignatureHolder::LoadRewards() {
  if (!trophyData) return;
  if (shirt) shirt->sprite = trophyData->rewardSprite;
  SetSignatureData(*trophyData);
  InitSignatureValues();
}
