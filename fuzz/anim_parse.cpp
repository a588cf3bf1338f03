// Clips and animator controllers also arrive in downloaded packages: any text must give
// a clip (or a controller) or none, and any clip must play both ways and go away cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"

namespace {

bool Setup() {
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Engine::Start(std::make_unique<engine::FakeClock>());
    return true;
}

void Frame(double seconds) {
    static_cast<engine::FakeClock&>(engine::Engine::GetClock()).Advance(seconds);
    engine::Engine::Frame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::shared_ptr<engine::AnimationClip> clip = engine::AnimationClip::Parse(text, "Fuzz")) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject::Create("B", engine::GameObject::Create("A", root));
        auto* player = root->AddComponent<engine::Animation>();
        player->AddClip(clip, "Clip");
        player->Play("Clip");
        Frame(0.1);
        Frame(0.3);
        if (auto* state = player->State("Clip")) state->speed = -4;
        player->Play("Clip");
        Frame(0.2);
        engine::Destroy(root);
        Frame(0.1);
    }
    engine::AnimatorController::Parse(text, "Fuzz");
    return 0;
}
