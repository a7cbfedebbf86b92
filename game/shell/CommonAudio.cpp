/*
 * Static calls reach the scene's board through Live, which yields null when there is none or it is
 * being destroyed, so callers need no check of their own. Interface sounds go through the board's
 * own source; positioned ones are played at a point in the world and need only a live board.
 */
#include "game/shell/CommonAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

REFLECT(CommonAudio,
        FIELDS(chatBubbleSound, chatBoxSound, chatOptionClickSound, successSound, positiveSound, failSound, crySound,
               footSteps),
        METHODS(PlayChatBubble, PlayChatBox, PlayChatClick, PlaySuccess, PlayFail, PlayPositiveSound))

void CommonAudio::Awake() {
    // The latest board to wake takes the slot without a check, so a new scene's board replaces the
    // former one.
    _Instance = engine::Ref<CommonAudio>(this);
    audioSource = GetComponent<engine::AudioSource>();
}

void CommonAudio::Start() {
    // The interface sounds follow the camera.
    engine::Transform* parent = transform().parent();
    engine::Camera* camera = engine::Camera::main();
    // The parent is moved, not this object, so everything else under that parent travels with the
    // camera too.
    if (parent && camera) parent->SetParent(&camera->transform());
}

CommonAudio* CommonAudio::Live() {
    CommonAudio* board = _Instance->Get();
    return board && !board->isDestroying() ? board : nullptr;
}

bool CommonAudio::IsActive() { return Live() != nullptr; }

std::string CommonAudio::RandomEntry(const std::vector<std::string>& clips) {
    // An empty list has no index to draw; the empty name returned is one both PlaySound versions
    // skip.
    if (clips.empty()) return {};
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void CommonAudio::PlaySound(const std::string& clip, float volume) {
    CommonAudio* board = Live();
    if (!board || clip.empty() || !board->audioSource) return;
    board->audioSource->PlayOneShot(clip, volume);
}

void CommonAudio::PlaySound(const std::string& clip, const glm::vec3& position) {
    if (!Live() || clip.empty()) return;
    engine::AudioSource::PlayClipAtPoint(clip, position, 1.0f);
}

void CommonAudio::PlayChatBubble() {
    if (CommonAudio* b = Live()) PlaySound(b->chatBubbleSound, 1.0f);
}
void CommonAudio::PlayChatBox() {
    if (CommonAudio* b = Live()) PlaySound(b->chatBoxSound, 1.0f);
}
void CommonAudio::PlayChatClick() {
    if (CommonAudio* b = Live()) PlaySound(b->chatOptionClickSound, 1.0f);
}
void CommonAudio::PlaySuccess() {
    if (CommonAudio* b = Live()) PlaySound(b->successSound, 0.9f);
}
void CommonAudio::PlayFail() {
    if (CommonAudio* b = Live()) PlaySound(RandomEntry(b->failSound), 1.0f);
}
void CommonAudio::PlayPositiveSound() {
    if (CommonAudio* b = Live()) PlaySound(b->positiveSound, 0.4f);
}

void CommonAudio::PlayCry(bool isGirl) {
    CommonAudio* b = Live();
    if (!b) return;
    const size_t entry = isGirl ? 0 : 1;
    // A list holding only the first entry leaves the boy's cry silent instead of reading past the
    // end.
    if (entry < b->crySound.size()) PlaySound(b->crySound[entry], 1.0f);
}

void CommonAudio::PlayFootStep(const glm::vec3& spinePosition) {
    if (CommonAudio* b = Live()) PlaySound(RandomEntry(b->footSteps), spinePosition);
}

engine::AudioSource* CommonAudio::PlayOnAudioSource(const std::string& clip) {
    CommonAudio* b = Live();
    if (!b || !b->audioSource) return nullptr;
    // Replaces the clip on the source that the interface sounds share, so whatever a caller
    // changes on the returned source, such as its volume, affects them as well.
    b->audioSource->clip = clip;
    b->audioSource->Play();
    return b->audioSource.Get();
}
