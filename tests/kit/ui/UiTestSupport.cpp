/*
 * Supplies the parts UI tests share: starting the audio and haptics services, tapping an element,
 * and finding or spawning widgets. Each service is handed to the global access point while the
 * fixture keeps a plain pointer to it for inspection.
 */
#include "UiTestSupport.h"

#include "engine/core/GameObject.h"

namespace uitest {

void ServicesWorld::StartAudio() {
    if (!audioSettings) audioSettings = engine::GameObject::Create("Audio")->AddComponent<VTAudio::AudioInterface>();
    auto m = std::make_unique<VTAudio::AudioManager>();
    // Taken before the move below gives the manager away. A second call reuses the settings
    // component but replaces the manager, so pointers to the old one must not be kept.
    audio = m.get();
    audio->Initialise(audioSettings);
    VTCore::Virovevi::Instance()->SetAudio(std::make_unique<VTCore::AudioAccess>(std::move(m)));
}

void ServicesWorld::StartHaptics(bool supported) {
    if (!haptics) haptics = engine::GameObject::Create("Haptics")->AddComponent<VTHaptics::Haptics::HapticsManager>();
    auto rec = std::make_unique<VTHaptics::Haptics::HapticsRecorder>(supported);
    recorder = rec.get();
    haptics->Initialise(std::move(rec));
    VTCore::Virovevi::Instance()->SetHaptics(std::make_unique<VTCore::HapticsAccess>(haptics));
}

void Tap(engine::World& world, engine::GameObject* element) {
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_NE(element, nullptr);
    engine::Vector3 p = element->transform()->position();
    engine::Input::QueueMousePosition({p.x, p.y});
    engine::Input::QueueMouseButton(0, true);
    world.Step(1.0f / 60.0f);
    engine::Input::QueueMouseButton(0, false);
    world.Step(1.0f / 60.0f);
}

engine::GameObject* Child(engine::Component* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

engine::GameObject* SpawnWidget(const std::string& name, engine::Transform* parent) {
    engine::GameObject* templ = engine::Resources::Load("Prefabs/Widgets/" + name);
    EXPECT_NE(templ, nullptr) << name;
    if (!templ) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ);
    if (parent) copy->transform()->SetParent(parent, false);
    return copy;
}

std::string TextAt(engine::Component* root, const std::string& path) {
    engine::GameObject* go = Child(root, path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // The marker makes a failed comparison name the path instead of dereferencing null.
    return text ? text->text() : "<no text at " + path + ">";
}

}  // namespace uitest
