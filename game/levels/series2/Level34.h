#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 34: captured by the tribe. Offering them a journey and a convincing answer get the
// couple released; on the walk away the truth gets the heroine shot with a dart and the level
// failed, a lie lets them go. The rewind starts at the walk (the third part).
class Level34 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myBoy, indianHuman, indian1, indian2;
    engine::Ref<SimpleCanvasGroupFade> miaBubble, indianBubble;
    engine::Ref<ChatBox> chat1;  // treat them, or offer a journey
    engine::Ref<ChatBox> chat2;  // the two convincing answers
    engine::Ref<ChatBox> chat3;  // tell the truth, or a lie
    engine::Ref<engine::Object> cam2, indianCam, indianZoomCam, girlCam, p3cam, p3cam2, shootCam;
    engine::Ref<engine::Transform> indianTarget, miaBegin, boyBegin, indianBegin1, indianBegin2, indianBegin3, miaEnd,
        boyEnd, indianEnd1, indianEnd2, indianEnd3, girlEscapePoint, boyEscapePoint;
    engine::Ref<engine::Object> blowGun;
    std::string noTribeText, whatBetterText, reallyText, letGoText, notCharmingText, whyDoWaitText, whatItBelongsText,
        noSuspText, naiveText;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void TreatThem();
    void OfferTravel();
    void ConvinceIndians1();
    void ConvinceIndians2();
    void TellTruth();
    void TellALie();
    void Part3();
    void SetNoTribeText(const std::string& t) { noTribeText = t; }
    void SetWhatBetterText(const std::string& t) { whatBetterText = t; }
    void SetReallyText(const std::string& t) { reallyText = t; }
    void SetLetGoText(const std::string& t) { letGoText = t; }
    void SetNotCharmingText(const std::string& t) { notCharmingText = t; }
    void SetWhyDoWaitText(const std::string& t) { whyDoWaitText = t; }
    void SetWhatItBelongsText(const std::string& t) { whatItBelongsText = t; }
    void SetNoSuspText(const std::string& t) { noSuspText = t; }
    void SetNaiveText(const std::string& t) { naiveText = t; }

private:
    engine::Routine Opening();
    engine::Routine Treat();
    engine::Routine Offer();
    engine::Routine Convince(std::string reply);
    engine::Routine LateCamera();
    engine::Routine Truth();
    engine::Routine GirlShot();
    engine::Routine BoyFallsAsleep();
    engine::Routine Lie();
    engine::Routine SkipTwoStages();

    void TribesmanSays(const std::string& text);
    void TribesmanAsks();
    bool rewound_ = false;
};
