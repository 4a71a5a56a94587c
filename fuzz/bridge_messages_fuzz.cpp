// Text messages from the native bridges: any text as a native event of the tools library (its reply
// records included), and any message (object, method, argument: the input's lines) sent through the
// engine's message delivery to a scene with the tools component.
#include <string>

#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/scene.h"
#include "foundation/pip_tools.h"
#include "foundation/pip_tools_utils.h"
#include "fuzz/fuzz_process.h"

namespace {

constexpr const char* SCENE = R"({"objects": [{"name": "PipTools", "components": [{"type": "PipTools"}]}]})";

void Scene() {
  static int uses = 0;
  // A fresh process now and then: replies nobody asked for are kept until claimed.
  if (uses++ % 4096 != 0 && Pipwick::PipTools::instance()) return;
  pawlings_fuzz::FreshProcess(false);
  engine::SceneManager::LoadSceneFromText("Fuzz", SCENE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Pipwick::Tools::Utils;
  std::string text = pawlings_fuzz::Text(data, size);
  if (auto event = Utils::ParseEventJson(text))
    if (event->value) Utils::ParseAsyncJson(*event->value);
  Utils::ParseAsyncJson(text);

  Scene();
  engine::Messages::Send("PipTools", "OnReceiveNativeEvent", text);
  size_t first = text.find('\n');
  size_t second = first == std::string::npos ? std::string::npos : text.find('\n', first + 1);
  if (second != std::string::npos) {
    engine::Messages::Post(text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1));
    engine::Engine::Frame(1.0 / 64);
  }
  return 0;
}
