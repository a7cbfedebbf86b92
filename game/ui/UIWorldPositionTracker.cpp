/*
 * Keeps a UI rectangle over a world point by projecting that point through a camera in every
 * Update and moving the anchors there. Start picks the camera and, when no point was assigned,
 * makes one.
 */
#include "game/ui/UIWorldPositionTracker.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterSetter.h"
#include "game/shell/GameLoop.h"

void UIWorldPositionTracker::Start() {
    // The game loop's camera takes precedence over an assigned one.
    if (auto camera = GameLoop::MainCamera()) mainCamera = camera;
    else if (!mainCamera) mainCamera = engine::Camera::main();  // no game loop in this scene
    if (track) return;
    // Without a point to follow it stays over where the first character stood when it started.
    CharacterSetter* setter = CharacterSetter::Instance.get().Get();
    engine::Object* character = setter ? setter->GetCharacter(0) : nullptr;
    if (!character) {
        engine::Log::Warning("UIWorldPositionTracker: " + gameObject().DebugPath() + " has nothing to track and no character to stand on");
        return;
    }
    // A separate object holds the position, so the rectangle doesn't follow the character when it
    // moves on.
    engine::Object* anchor = engine::Object::Create("CustomUITrack");
    anchor->transform().SetPosition(character->transform().position());
    track = &anchor->transform();
}

void UIWorldPositionTracker::Update() {
    if (!track || !mainCamera) return;
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    glm::vec3 v = mainCamera->WorldToViewportPoint(track->position() + offset);
    // A zero offset puts the rectangle exactly on its anchors; a viewport point of (0.5, 0.25)
    // sets both anchors to those fractions.
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    rect->anchorMin = rect->anchorMax = glm::vec2(v.x, v.y);
}

REFLECT(UIWorldPositionTracker, FIELDS(track, mainCamera, offset), OPTIONAL(track, mainCamera))
