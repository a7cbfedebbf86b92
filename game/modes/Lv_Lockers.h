#pragma once
#include "game/modes/LevelBaseDC.h"

class ChatBubble;

// The school lockers: the selection tutorial (hint on the left) and two blown kisses that win
// over a boy each while his girlfriend watches in disbelief.
class Lv_Lockers : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<QZGameBase::OtherHuman> disbeliefGirl1, disbeliefGirl2;
    engine::Ref<ChatBubble> chatBubble;

    void Begin() override;
    void MiniGame1();
    void MiniGame2();

private:
    void Kiss(const engine::Ref<QZGameBase::OtherHuman>& girl, const engine::Ref<engine::Object>& boy);
};
