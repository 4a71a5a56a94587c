/*
 * Copies the loaded order to the renderer once at start, so changing `orderInLayer` later has no
 * effect by itself.
 */
#include "shell/depth/mesh_rendered_layer.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/renderer.h"

void MeshRenderedLayer::Start() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    renderer->sortingOrder = orderInLayer;
  } else {
    engine::Log::Warning("MeshRenderedLayer: " + name() + " has no mesh renderer");
  }
}

void MeshRenderedLayer::Load(const engine::Values& v) { v.Get("orderInLayer", orderInLayer); }
