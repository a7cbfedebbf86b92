#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class SimpleCanvasGroupFade;

// A speech bubble over a character's head: follows its target, faces the camera, and fades in
// and out with its own fade (and the bubble sound). Every enabled bubble fades out when the
// level fails.
class ChatBubble : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Transform> target;  // empty: the bubble stays where it is
    glm::vec3 offset{0.0f};
    engine::Ref<engine::Transform> self;     // taken at start
    engine::Ref<engine::Transform> mainCam;  // empty in the scene: the main camera's, at start
    engine::Ref<engine::Object> mainText;
    engine::Ref<engine::Object> alternativeText;
    engine::Ref<engine::Object> secondAlternativeText;
    engine::Ref<SimpleCanvasGroupFade> simpleCanvasGroupFade;  // taken at wake

    static constexpr float kFadeSeconds = 0.25f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    // Fades on real time after `delay` real seconds; the sound follows on game time.
    void Show(float delay);
    void Hide(float delay);
    // The level-failure listener: fades to 0 on game time, the object stays active.
    void Hide(const engine::Boxed&);

    void SetText(const std::string& text);
    void SetSecondText(const std::string& text);
    void SetDefaultText();
    void SetAlternativeText();
    void SetSecondAlternativeText();
    void SetOffset(glm::vec3 newOffset) { offset = newOffset; }

private:
    void ShowOnly(const engine::Ref<engine::Object>& shown);
};
