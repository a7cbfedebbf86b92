#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
class Object;
class Text;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;

// Level 7: advertising her party. The poster fails; the flyers pass the stage and, with the
// invitation queue switched on, lead to three swipe decisions (right invites, left turns away)
// before the level succeeds.
class Level7 : public QZGameBase::ScriptBase {
public:
    // ---- set in the scene ----
    int level = 7;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Text> inviteBtnText;  // the flyer option's text
    engine::Ref<engine::CanvasGroup> extraUIGroup;  // the swipe controls of the queue
    engine::Ref<Human> maGirl;
    engine::Ref<Human> human1, human2, human3;
    engine::Ref<engine::Object> cam2, failCam, inviteCam;
    engine::Ref<engine::Transform> target2, target3, target4;
    engine::Ref<engine::Transform> target_fail, target_fail2;
    engine::Ref<engine::Transform> human1target, human2target, human3target;
    engine::Ref<engine::Transform> rightMovePos, leftMovePos;
    engine::Ref<engine::Object> flyers;
    engine::Ref<engine::Object> poster;  // its animator plays once enabled
    std::vector<engine::Ref<engine::Object>> hideObjects;

    int index = 0;  // queue decisions taken

    static constexpr const char* kInviteKey = "lv7_d2_girl_opt_b_alternative";
    static constexpr float kUiFadeSeconds = 0.25f;
    static constexpr float kSendOffDelay = 1.75f;

    void Start() override;

    // ---- bound in the scene ----
    void ShowDialogSelection1(float delay);
    void HangPosterToWallBegin();
    void HandoutFlyersBegin();
    void HandoutFlyersPart3();
    void HandoutFlyersPart5();
    void SwipeRight();
    void SwipeLeft();
    void LevelEnd();
    void SetStageUI();

    void InputDecided(const engine::Boxed& payload);

private:
    bool closing_ = false;  // the closing routine runs once, however it is asked for
    glm::vec3 flyersScale_{1.0f};

    engine::Routine Opening();
    engine::Routine PosterOnWall();
    engine::Routine PutFlyersAway();
    void AlternativePartyInvite();
    void OpenQueue();
    void ListenForSwipe(bool on);
    void FadeSwipeControls(float alpha);
    engine::Routine React(int decision, bool invited);
    void StepUpToFront(Human* person, engine::Transform* place);
    void StepUp(Human* person, engine::Transform* place);
    engine::Routine Closing();
};
