/*
 * Turns bus events and direct calls into animator parameters, states and layer weights. OnEnable
 * subscribes the handlers and caches the animator, so the animation calls do nothing until it has
 * run. Performances play on layers above the base one, and coroutines built on Fade move those
 * layers' weights over time. Fall and Unfall work as a pair through the animator's "Fall" flag:
 * one raises it and starts a steering routine, the other clears it, which also ends that routine.
 */
#include "game/characters/HumanDressCode.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharSelector.h"
#include "game/characters/WaypointFollower.h"
#include "game/shell/CommonAudio.h"

namespace QZGameBase {

namespace {
constexpr int kHandLayer = 1;
constexpr int kSingLayer = 2;
constexpr int kPerformLayer = 3;
}  // namespace

void HumanDressCode::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::WrongSelection, BUS_LISTENER(WalkBad));
    AddEvent(EventName::Dive, BUS_LISTENER(Dive));
    AddEvent(EventName::Undive, BUS_LISTENER(Undive));
    AddEvent(EventName::Fall, BUS_LISTENER(Fall));
    AddEvent(EventName::Unfall, BUS_LISTENER(Unfall));
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(WaitIdle));
    AddEvent(EventName::Resurrect, BUS_LISTENER(Walk));
    AddEvent(EventName::LevelEnd, BUS_LISTENER(SetLastSelected));
    animator = GetComponent<engine::Animator>();
    // An idle start waits for the first touch release, and Walk then drops that subscription so
    // later releases don't fire the trigger again.
    if (beginIdle) {
        if (engine::Animator* a = animator.Get()) a->Play("Bored", 0);
        AddEvent(EventName::TouchEnd, BUS_LISTENER(Walk));
    }
    // Reopens the gate that WalkGood closes, so WrongSelection can switch to the bad walk again
    // after a re-enable.
    walkGoodCall = false;
    StartRoutine(Announce());
    SetLayer(kHandLayer, overrideHand ? 1.0f : 0.0f);
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("BadWalking", false);
        a->SetBool("Fall", false);
    }
}

engine::Routine HumanDressCode::Announce() {
    // Waiting for the frame end lets components enabled in the same frame add their listeners
    // before the event goes out.
    co_await engine::EndOfFrame();
    InvokeEvent(EventName::CharacterSetDC, engine::Boxed(animator.Get()));
}

void HumanDressCode::SetLayer(int layer, float weight) {
    if (engine::Animator* a = animator.Get()) a->SetLayerWeight(layer, std::clamp(weight, 0.0f, 1.0f));
}

void HumanDressCode::Walk(const engine::Boxed&) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Walk");
    RemoveEvent(EventName::TouchEnd, BUS_LISTENER(Walk));
}

void HumanDressCode::WaitIdle(const engine::Boxed&) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Wait");
}

void HumanDressCode::WalkBad(const engine::Boxed&) {
    // Once WalkGood has been called, wrong selections no longer change the walk until the next
    // OnEnable.
    if (walkGoodCall) return;
    if (engine::Animator* a = animator.Get()) a->SetBool("BadWalking", true);
}

void HumanDressCode::WalkGood() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("BadWalking", false);
        a->SetBool("Fall", false);
    }
    walkGoodCall = true;
}

// The value 1 itself is not applied: at rate 4 with 0.1 s frames, apply gets 0, 0.4 and 0.8, then
// p reaches 1.2 and the loop ends. A caller that needs the exact end weight sets it afterwards, as
// KissFade does. The fade lasts about 1 / rate seconds.
engine::Routine HumanDressCode::Fade(Apply apply, float rate) {
    float p = 0;
    while (p < 1.0f) {
        apply(std::clamp(p, 0.0f, 1.0f));
        p += rate * engine::Time::deltaTime;
        co_await engine::EndOfFrame();
    }
}

void HumanDressCode::FadeLayers(float rate, Apply apply) { StartRoutine(Fade(std::move(apply), rate)); }

void HumanDressCode::BlowAKiss() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("BlowKiss");
    StartRoutine(KissFade());
}

engine::Routine HumanDressCode::KissFade() {
    // Rate 7.5 gives a fade of roughly 0.13 s each way, so with the 1.2 s hold the layer is in use
    // for about 1.5 s.
    co_await Fade([this](float p) { SetLayer(kPerformLayer, p); }, 7.5f);
    SetLayer(kPerformLayer, 1);
    co_await engine::WaitSeconds(1.2f);
    co_await Fade([this](float p) { SetLayer(kPerformLayer, 1 - p); }, 7.5f);
    SetLayer(kPerformLayer, 0);
}

void HumanDressCode::CastSpell(bool TwoHanded) {
    // The state is started from its beginning while the layer's weight is still low, so the
    // opening of the spell blends in over about a quarter of a second.
    if (engine::Animator* a = animator.Get()) a->Play(TwoHanded ? "Spell2H" : "Spell1H", kPerformLayer, 0);
    StartRoutine(SpellFade());
}

engine::Routine HumanDressCode::SpellFade() {
    co_await Fade([this](float p) { SetLayer(kPerformLayer, p); }, 4);
    co_await engine::WaitSeconds(1.5f);
    SetLayer(kPerformLayer, 1);
    co_await Fade([this](float p) { SetLayer(kPerformLayer, 1 - p); }, 4);
}

void HumanDressCode::Cry() {
    if (engine::Animator* a = animator.Get()) a->Play("Crying", kPerformLayer, 0);
    FadeLayers(4, [this](float p) { SetLayer(kPerformLayer, p); });
}

// Shares the singing fade-out because crying and singing both hold the perform layer up.
void HumanDressCode::StopCry() { DontSing(); }

void HumanDressCode::DontSing() {
    FadeLayers(4, [this](float p) {
        // Mirrors Sing, whose sing layer peaks at 0.2 while the perform layer goes to full.
        // Halfway through, at p = 0.5, the weights are 0.1 and 0.5.
        SetLayer(kSingLayer, 0.2f - 0.2f * p);
        SetLayer(kPerformLayer, 1 - p);
    });
}

void HumanDressCode::Sing() {
    FadeLayers(4, [this](float p) {
        SetLayer(kSingLayer, 0.2f * p);
        SetLayer(kPerformLayer, p);
    });
}

void HumanDressCode::PunkGuitar(bool play) {
    if (engine::Animator* a = animator.Get()) a->SetBool("PunkGuitar", play);
}

void HumanDressCode::GuitarFreak() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("GuitarFreak");
}

void HumanDressCode::JumpRegular() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("JumpNormal");
}

void HumanDressCode::SimpleIdle(bool set) {
    if (engine::Animator* a = animator.Get()) a->SetBool("SimpleIdle", set);
}

void HumanDressCode::Dive(const engine::Boxed&) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Swim", true);
}

void HumanDressCode::Undive(const engine::Boxed&) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Swim", false);
}

void HumanDressCode::Fall(const engine::Boxed&) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Fall", true);
    StartRoutine(FallSteering());
}

engine::Routine HumanDressCode::FallSteering() {
    auto* follower = GetComponent<WaypointFollower>();
    // The waypoint is picked once, when the fall begins, and stays the goal even if the follower
    // advances meanwhile.
    engine::Ref<engine::Transform> point = follower ? follower->GetWayPoint() : nullptr;
    while (true) {
        co_await engine::EndOfFrame();
        engine::Animator* a = animator.Get();
        engine::Transform* p = point.Get();
        // Checked again after every wait, since the animator or the waypoint may have gone and
        // Unfall may have cleared the flag in between.
        if (!a || !p || !a->GetBool("Fall")) co_return;
        // Stops turning within one unit of the waypoint, where small position changes would swing
        // the facing direction widely.
        if (glm::length(p->position() - transform().position()) <= 1.0f) co_return;
        transform().LookAt(p->position());
    }
}

void HumanDressCode::Unfall(const engine::Boxed&) {
    // Clearing the flag first makes FallSteering quit at its next check, so it doesn't fight the
    // turn started below.
    if (engine::Animator* a = animator.Get()) a->SetBool("Fall", false);
    auto* follower = GetComponent<WaypointFollower>();
    // Past the last waypoint there is nothing to face; the body just gets up where it is.
    engine::Transform* next = follower ? follower->GetNextWayPoint() : nullptr;
    if (!next) return;
    engine::Tweens::LookAt(transform(), next->position(), 0.5f);
    // Only the height is tweened here; the horizontal position is left alone.
    engine::Tweens::MoveY(transform(), next->position().y, 0.5f);
}

void HumanDressCode::SetLastSelected(const engine::Boxed&) {
    CharSelector::SetSelectedCharacter(humanIndex);
}

void HumanDressCode::Throw() { onThrow.Invoke(); }

void HumanDressCode::FootStep() {
    if (muteFootStep || !CommonAudio::IsActive()) return;
    // Drops steps that follow too closely, as when blended clips both raise the event: after a
    // sound at 10.0 s, a call at 10.2 s is ignored and one at 10.35 s plays. The time is stored
    // just for steps that play, so ignored calls don't extend the gap.
    if (engine::Time::time - footStepSafetyTime < 0.3f) return;
    engine::Animator* a = animator.Get();
    // The sound comes from the spine bone, which follows the animated body; without an animator or
    // that bone, the object's own position is used.
    engine::Transform* spine = a ? a->GetBoneTransform(engine::HumanBodyBones::Spine) : nullptr;
    CommonAudio::PlayFootStep(spine ? spine->position() : transform().position());
    footStepSafetyTime = engine::Time::time;
}

REFLECT(HumanDressCode, BASE(ScriptBase), FIELDS(humanIndex, overrideHand, onThrow, beginIdle, muteFootStep),
        METHODS(Walk, WaitIdle, WalkBad, WalkGood, BlowAKiss, CastSpell, Cry, StopCry, DontSing, Sing, PunkGuitar,
                GuitarFreak, JumpRegular, SimpleIdle, Dive, Undive, Fall, Unfall, SetLastSelected, Throw, FootStep))

}  // namespace QZGameBase
