#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class ParticleSystem;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 32: truth or dare at the campfire. The girlfriend's dare (run naked, rewarded, or
// dance), then the heroine's turn (truth, or a rewarded dare); every answer but the blunt no
// leads to the walk, the kiss, the darts and the tribe's set. The rewind starts at her turn.
class Level32 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> friendGirl, friendBoy, otherBoy;
    engine::Ref<engine::Object> nakedGirl;  // the girlfriend's second body, for the run
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble, friendGirlBubble, friendBoyBubble;
    engine::Ref<ChatBox> chat1;  // run naked, or dance
    engine::Ref<ChatBox> chat2;  // truth or dare
    engine::Ref<ChatBox> chat3;  // in love: yes, or hell no
    engine::Ref<ChatBox> chat4;  // the kiss, or too shy
    engine::Ref<engine::Object> closerCam, closerCam2, bottleCam, p1Cam, p2Cam, friendGirlZoomCam, walkTogetherCam,
        kissCam;
    engine::Ref<engine::Object> bottle1, bottle2;
    engine::Ref<engine::ParticleSystem> hearts;
    engine::Ref<engine::Object> blowGun, blowGun2;
    engine::Ref<engine::Object> indianSet;
    engine::Ref<engine::Transform> walkTargetGirl, walkTargetBoy, girlKissPos, boyKissPos;
    std::string badText, guessText, walkText, loveToText, dontPlayText, kissText, braveText, shyText, whatText;

    static constexpr const char* kRunPlacement = "run_naked";
    static constexpr const char* kDarePlacement = "dare";

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void RunNaked();
    void DanceForMe();
    void Truth();
    void Dare();
    void YesIm();
    void HellNo();
    void KissYou();
    void ImShy();
    void RunNakedReward();
    void DareReward();
    void TruthOrDare2ndPart();
    void KissAndGetArrow();
    void WalkTogether();
    void SetBadText(const std::string& t) { badText = t; }
    void SetGuessText(const std::string& t) { guessText = t; }
    void SetWalkText(const std::string& t) { walkText = t; }
    void SetLoveToText(const std::string& t) { loveToText = t; }
    void SetDontPlayText(const std::string& t) { dontPlayText = t; }
    void SetKissText(const std::string& t) { kissText = t; }
    void SetBraveText(const std::string& t) { braveText = t; }
    void SetShyText(const std::string& t) { shyText = t; }
    void SetWhatText(const std::string& t) { whatText = t; }

private:
    engine::Routine Opening();
    engine::Routine Run();
    engine::Routine Dance();
    engine::Routine SecondTurn();
    engine::Routine TruthQuestion();
    engine::Routine KissDare();
    engine::Routine Answer(engine::Ref<ChatBox> box, std::string text, bool yes);
    engine::Routine Refuse();
    engine::Routine WalkTogetherRoutine();
    engine::Routine Kiss();
    engine::Routine SkipFirstStage();

    void FadeToClear();
    bool rewound_ = false;
};
