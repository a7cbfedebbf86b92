/*
 * Plays the lockers' tutorial and two kiss scenes that differ only in the girl and boy they pass
 * to Kiss.
 */
#include "game/modes/Lv_Lockers.h"

#include "engine/core/Reflection.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/OtherHuman.h"
#include "game/ui/ChatBubble.h"

REFLECT(Lv_Lockers, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2, chatBubble),
        OPTIONAL(miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2, chatBubble), METHODS(MiniGame1, MiniGame2))

void Lv_Lockers::Begin() { TutorialBegin(true, chatBubble); }

// The kiss needs a body to blow it; without one that step is skipped and the boy is still won
// over.
void Lv_Lockers::Kiss(const engine::Ref<QZGameBase::OtherHuman>& girl, const engine::Ref<engine::Object>& boy) {
    Disbelief(girl);
    Hearts(girl, 0);
    if (auto* body = CharacterBody()) body->BlowAKiss();
    Admire(boy, 0);
}

void Lv_Lockers::MiniGame1() { Kiss(disbeliefGirl1, miniGame1Human); }

void Lv_Lockers::MiniGame2() { Kiss(disbeliefGirl2, miniGame2Human); }
