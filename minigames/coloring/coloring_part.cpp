/*
 * Prepares one region for painting: loading finds the line art by sprite name, start builds a
 * colour texture of the same size, and later fills write into that texture. Without line art no
 * colour texture is made, so filling and scaling do nothing.
 */
#include "minigames/coloring/coloring_part.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite_table.h"

void ColoringPart::Load(const engine::Values& v) {
  std::string sprite;
  if (v.Get("texture", sprite) && !sprite.empty()) {
    texture = engine::SpriteTable::Pixels(sprite);
    if (!texture) engine::Log::Warning("ColoringPart: " + gameObject()->name() + " has no line art " + sprite);
  }
  v.Get("rend", rend);
  v.Get("customScale", customScale);
}

void ColoringPart::Start() {
  auto* t = transform();
  engine::Vector3 p = t->localPosition();
  // Only z is replaced; x and y keep their values. The third sibling, index 2, lands at z −0.2.
  t->SetLocalPosition({p.x, p.y, -0.1f * static_cast<float>(t->GetSiblingIndex())});
  if (!rend) rend = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!texture) {
    engine::Log::Warning("ColoringPart::Start: " + gameObject()->name() + " has no line art; it cannot be painted");
    return;
  }
  rt = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), 0,
                                               engine::RenderTextureFormat::ARGB32);
  rt->name = gameObject()->name() + " Render Texture";
  rt->Create();
  if (rend) {
    auto& material = rend->material();
    material.SetTexture("_ColorTex", rt);
    material.mainTexture = texture;
    material.mainTextureName = texture->name;
  }
  rt->Clear(engine::Color::white());
}

void ColoringPart::Update() {
  if (customScale || !texture) return;
  // Set again every frame, so a scale given elsewhere lasts only with `customScale`.
  transform()->SetLocalScale({texture->width() / 100.0f, texture->height() / 100.0f, 1});
}

void ColoringPart::Fill(engine::Color color) {
  if (rt) rt->Clear(color);
}
