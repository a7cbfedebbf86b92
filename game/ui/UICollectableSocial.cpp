/*
 * Plays a burst of reward icons: Run launches a number of them from random start points, each pops
 * outward, then flies to the target that belongs to its template and adds one coin on landing. The
 * steps are chained by tween completion callbacks, which hold handles instead of raw pointers
 * because an icon may be destroyed in between. imgList keeps the icons of the latest burst so the
 * next Run can remove them.
 */
#include "game/ui/UICollectableSocial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/shell/GameLoop.h"

namespace {
constexpr float kPopSeconds = 0.2f;

// Uniform over the disc: the square root keeps the centre from getting more points than the rim.
glm::vec2 InsideUnitCircle() {
    // A full turn in radians.
    float angle = engine::Random::Range(0.0f, 6.2831853f);
    float radius = std::sqrt(engine::Random::value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
}  // namespace

void UICollectableSocial::Start() { imgList.clear(); }

// Icons that landed were only switched off, so this is also where they are finally destroyed.
void UICollectableSocial::ClearBurst() {
    for (auto& icon : imgList) {
        if (!icon) continue;
        engine::Tweens::KillTarget(icon.Get());
        engine::Object::Destroy(icon.Get());
    }
    imgList.clear();
}

// Launches ten icons per unit of val, rounded down: 0.35 gives 3 and anything under 0.1 gives
// none. The previous burst is cleared even when the new count is zero, but not when the object is
// inactive.
void UICollectableSocial::Run(float val) {
    if (!gameObject().activeInHierarchy()) return;
    ClearBurst();
    int count = static_cast<int>(std::floor(val * 10.0f));
    if (count <= 0) return;
    if (img.empty() || beginPoints.empty()) {
        engine::Log::Warning("UICollectableSocial: " + gameObject().DebugPath() + " has no icon templates or start points");
        return;
    }
    for (int i = 0; i < count; ++i) Launch(i);
}

void UICollectableSocial::Launch(int i) {
    // The same k picks the template and its target, so img and targetPoints must be kept in
    // matching order; the start point is drawn independently.
    int k = engine::Random::Range(0, static_cast<int>(img.size()));
    engine::Object* tpl = img[k].Get();
    engine::Transform* begin = beginPoints[engine::Random::Range(0, static_cast<int>(beginPoints.size()))].Get();
    if (!tpl || !begin || k >= static_cast<int>(targetPoints.size()) || !targetPoints[k]) {
        engine::Log::Warning("UICollectableSocial: icon " + std::to_string(k) + " lacks its template, start or target point");
        return;
    }
    engine::Object* icon = engine::Instantiate(tpl, parent ? parent.Get() : &transform());
    if (!icon) return;
    engine::Transform& t = icon->transform();
    t.SetSiblingIndex(0);  // behind the counters it flies to
    t.SetPosition(begin->position());
    // Set to zero before activation so the icon never shows at full size before the pop.
    t.localScale = glm::vec3(0.0f);
    icon->SetActive(true);

    engine::Tweens::Scale(t, beginScale, kPopSeconds).SetEase(engine::Ease::OutBack);
    glm::vec2 u = InsideUnitCircle();
    float r = engine::Random::Range(100.0f, 150.0f);
    // An offset from the start point, always upward: x stays within 187.5 either way and y within
    // 50 to 300. For u = (0.6, 0.8) and r = 150, x is 112.5 and y is 320, cut to 300.
    glm::vec3 burst(u.x * r * 1.25f, std::clamp(u.y * r + 200.0f, 0.0f, 300.0f), 0.0f);
    engine::Ref<engine::Object> handle(icon);
    engine::Tweens::Move(t, burst, kPopSeconds)
        .SetRelative()
        .SetEase(engine::Ease::OutBack)
        .SetDelay(engine::Random::Range(0.0f, 0.1f))
        .OnComplete({this, [this, handle, i, k] {
                         if (handle) FlyToTarget(*handle, i, k);
                     }});
    imgList.push_back(handle);
}

// Icons leave 0.02 seconds apart by launch index, so number 10 waits 0.2 seconds. Separate easings
// for x and y bend the path into a curve. All three tweens share one duration and delay, so the
// end of the y move stands for the landing.
void UICollectableSocial::FlyToTarget(engine::Object& icon, int i, int k) {
    if (k >= static_cast<int>(targetPoints.size()) || !targetPoints[k]) return;
    glm::vec3 to = targetPoints[k]->position();
    float d = engine::Random::Range(0.65f, 0.8f);
    float delay = static_cast<float>(i) * 0.02f;
    engine::Transform& t = icon.transform();
    engine::Tweens::Scale(t, targetScale, d).SetEase(engine::Ease::InSine).SetDelay(delay);
    engine::Tweens::MoveX(t, to.x, d).SetEase(engine::Ease::OutQuad).SetDelay(delay);
    engine::Ref<engine::Object> handle(&icon);
    engine::Tweens::MoveY(t, to.y, d)
        .SetEase(engine::Ease::InSine)
        .SetDelay(delay)
        .OnComplete({this, [this, handle] {
                         // Paid before the handle is checked, so the coin does not depend on the
                         // icon still existing.
                         AddCoin(1);
                         if (handle) handle->SetActive(false);
                     }});
}

void UICollectableSocial::AddCoin(int amount) { GameLoop::CollectCoin(engine::Boxed(amount)); }

void UICollectableSocial::AddOther(int amount) { GameLoop::CollectOtherCurrency(engine::Boxed(amount)); }

REFLECT(UICollectableSocial, FIELDS(img, targetPoints, beginPoints, parent, beginScale, targetScale),
        METHODS(Run, AddCoin, AddOther), OPTIONAL(parent))
