#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/core/SceneEvent.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// The animator driver of one body the heroine can wear on the dress-code runway: it answers the
// runway's bus events and plays the short performances the locations ask for.
class HumanDressCode : public ScriptBase {
public:
    int humanIndex = 0;
    engine::Ref<engine::Animator> animator;
    bool overrideHand = false;
    bool walkGoodCall = false;
    engine::SceneEvent<> onThrow;
    bool beginIdle = false;
    bool muteFootStep = false;
    float footStepSafetyTime = -1000;

    void OnEnable() override;

    void Walk(const engine::Boxed& payload = engine::Boxed());
    void WaitIdle(const engine::Boxed& payload = engine::Boxed());
    void WalkBad(const engine::Boxed& payload = engine::Boxed());
    void WalkGood();
    void BlowAKiss();
    void CastSpell(bool TwoHanded = false);
    void Cry();
    void StopCry();
    void DontSing();
    void Sing();
    void PunkGuitar(bool play);
    void GuitarFreak();
    void JumpRegular();
    void SimpleIdle(bool set);
    void Dive(const engine::Boxed& payload = engine::Boxed());
    void Undive(const engine::Boxed& payload = engine::Boxed());
    void Fall(const engine::Boxed& payload = engine::Boxed());
    void Unfall(const engine::Boxed& payload = engine::Boxed());
    void SetLastSelected(const engine::Boxed& payload = engine::Boxed());
    void Throw();
    void FootStep();

private:
    using Apply = std::function<void(float p)>;
    // Applies the weight for p, then advances p by rate × frame time, once per frame end, until p reaches 1.
    static engine::Routine Fade(Apply apply, float rate);
    engine::Routine Announce();
    engine::Routine KissFade();
    engine::Routine SpellFade();
    engine::Routine FallSteering();
    void SetLayer(int layer, float weight);
    void FadeLayers(float rate, Apply apply);
};

}  // namespace QZGameBase
