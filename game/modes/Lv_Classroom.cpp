/*
 * Runs the classroom's tutorial and its two encounters. The first is stars and admiration at once;
 * the second sets up a classmate's hands, sends a girl over and brings out the notebook.
 */
#include "game/modes/Lv_Classroom.h"

#include "engine/core/Reflection.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/MoveToCatchWithAnim.h"
#include "game/characters/OtherHuman.h"
#include "game/ui/ChatBubble.h"

REFLECT(Lv_Classroom, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, miniGame2Girl, noteBook, chatBubble),
        OPTIONAL(miniGame1Human, miniGame2Human, miniGame2Girl, noteBook, chatBubble), METHODS(MiniGame1, MiniGame2))

namespace {
void Stars(const engine::Ref<engine::Object>& person) {
    if (engine::Object* p = person.Get())
        if (auto* other = p->GetComponent<QZGameBase::OtherHuman>()) other->StarPFXPlay();
}
}  // namespace

void Lv_Classroom::Begin() { TutorialBegin(false, chatBubble); }

void Lv_Classroom::MiniGame1() {
    Stars(miniGame1Human);
    Admire(miniGame1Human, 0);
}

// Each person and prop is checked on its own, so an unassigned one drops only its own part. The
// notebook still appears when there is no girl to come over.
void Lv_Classroom::MiniGame2() {
    Stars(miniGame2Human);
    if (engine::Object* p = miniGame2Human.Get())
        if (auto* hands = p->GetComponent<HandIKTarget>()) hands->SetWeight(1);
    if (auto* girl = miniGame2Girl.Get()) {
        girl->CatchAuto();
        if (auto* other = girl->GetComponent<QZGameBase::OtherHuman>()) other->HeartPFXPlay(0);
    }
    if (engine::Object* book = noteBook.Get()) book->SetActive(true);
}
