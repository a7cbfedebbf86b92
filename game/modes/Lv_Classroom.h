#pragma once
#include "game/modes/LevelBaseDC.h"

class ChatBubble;
namespace QZGameBase {
class MoveToCatchWithAnim;
}

// The classroom: the first selection tutorial (hint on the right), a star-struck classmate and
// a girl who comes over with her notebook.
class Lv_Classroom : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<QZGameBase::MoveToCatchWithAnim> miniGame2Girl;
    engine::Ref<engine::Object> noteBook;
    engine::Ref<ChatBubble> chatBubble;

    void Begin() override;
    void MiniGame1();
    void MiniGame2();
};
