#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The scene's one player of the interface and character sounds many components share. It plays
// through one audio source that travels with the camera; footsteps sound where the person is.
// Calls when no board is alive in the scene do nothing.
class CommonAudio : public engine::Component {
public:
    // Set in the scene (clip names; an empty one is no clip).
    std::string chatBubbleSound, chatBoxSound, chatOptionClickSound, successSound, positiveSound;
    std::vector<std::string> failSound;
    std::vector<std::string> crySound;  // [girl, boy]
    std::vector<std::string> footSteps;
    engine::Ref<engine::AudioSource> audioSource;  // its own, taken at wake

    static inline engine::ProcessStatic<engine::Ref<CommonAudio>> _Instance{};

    static void PlayChatBubble();
    static void PlayChatBox();
    static void PlayChatClick();
    static void PlaySuccess();
    static void PlayFail();
    static void PlayPositiveSound();
    // The girl's cry for a girl (and when no person is given), the boy's otherwise.
    static void PlayCry(bool isGirl = true);
    // A random footstep at a person's spine bone (the callers pass its world position).
    static void PlayFootStep(const glm::vec3& spinePosition);
    static void PlaySound(const std::string& clip, float volume);
    static void PlaySound(const std::string& clip, const glm::vec3& position);
    // Makes `clip` the source's clip and starts it; null when no board is alive.
    static engine::AudioSource* PlayOnAudioSource(const std::string& clip);
    static bool IsActive();

    void Awake() override;
    void Start() override;

private:
    static CommonAudio* Live();
    static std::string RandomEntry(const std::vector<std::string>& clips);
};
