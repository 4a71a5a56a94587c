#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/routine.h"
#include "toys/framework/toy_base.h"

/// The looks a snowman's parts are drawn from: sprite names for the base, the body and the head.
/// Content: {"baseSprites": [...], "bodySprites": [...], "headSprites": [...]}.
struct SnowmanParts {
  std::vector<std::string> baseSprites;
  std::vector<std::string> bodySprites;
  std::vector<std::string> headSprites;

  /// The looks of part `part` (0 base, 1 body, 2 head); none for any other.
  const std::vector<std::string>& Sprites(int part) const;
};

/// The snowman, a seat toy: each visiting pet builds its next part (base, body, head, each a look drawn
/// at random): the part fades in over 2 s where it is rolled, then (body and head) is thrown on an arc
/// onto the snowman; a pet that comes to a finished snowman knocks it down. The chosen looks are saved
/// under "ToySnowmanData" after every part and after the knock-down, as the looks joined by "|" (-1 for
/// a part not built: "2|0|-1").
///
/// A visit ended before its part is done (the player swiped the pet off) finishes that part, or the
/// knock-down, at once and saves it; the pet then leaves as the swipe asked, without the visit's own
/// animations or a second jump out.
///
/// Bad saves: an entry that is not a whole number, or a look outside its part's sprites, counts as a part
/// not built; entries beyond the three parts are ignored. Each bad text writes one log line.
///
/// Content fields (besides the base's): "snowballBuildOffset", "renderers" (list of {"targetPosOffset",
/// "renderer"}), "partData", "snowBuildingSFX", "throwSFX", "landingSFX", "destroySFX", "fadeInSpeed",
/// "fadeOutSpeed", "throwSpeed", "throwHeight".
class ToySnowman : public ToyBase {
 public:
  static constexpr const char* SAVEDATA_KEY = "ToySnowmanData";
  /// The pause after a part has faded in, or the snowman has faded out.
  static constexpr float SETTLE_TIME = 0.5f;
  /// The pause before a rolled part is thrown.
  static constexpr float THROW_DELAY = 0.15f;
  /// The knock-down's snow puffs: shape scale along x of the base, the body and the head.
  static constexpr float KNOCK_DOWN_PUFF_SCALE[3] = {3.0f, 1.5f, 0.5f};

  struct SnowballRendererData {
    engine::Vector3 targetPosOffset;
    engine::Ref<engine::SpriteRenderer> renderer;
  };

  engine::Vector3 snowballBuildOffset;
  std::vector<SnowballRendererData> renderers;
  SnowmanParts partData;
  std::vector<int> activePartData;
  engine::AudioClip snowBuildingSFX;
  engine::AudioClip throwSFX;
  engine::AudioClip landingSFX;
  engine::AudioClip destroySFX;
  float fadeInSpeed = 0.5f;
  float fadeOutSpeed = 0.5f;
  float throwSpeed = 1;
  float throwHeight = 2;

  void Awake() override;
  void Start() override;
  void EndEquip() override;
  /// Ends the visit; a part or knock-down still under way is finished at once first.
  void BeginRemove() override;
  void EndRemove() override;

  /// The saved form of `activePartData`.
  std::string SaveText() const;
  /// Reads the saved snowman and shows it.
  void LoadSnowman();

  void Load(const engine::Values& values) override;

 private:
  enum class Work { None, Building, KnockingDown };
  engine::Routine BuildPart(int part);
  engine::Routine KnockDown();
  void FinishBuilding();
  void FinishKnockDown();
  /// Finishes the part or knock-down under way at once (nothing when none is).
  void FinishWork();
  void Save();
  void SetEmission(int part, bool on, engine::Vector3 shapeScale = {1, 1, 1});
  void PlayClip(const engine::AudioClip& clip);
  engine::SpriteRenderer* Renderer(int part) const;
  engine::Vector3 TargetPosition(int part) const;

  Work work_ = Work::None;
  int workPart_ = -1;
  engine::RoutineHandle routine_;
};
