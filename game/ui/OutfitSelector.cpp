/*
 * Shows the outfit whose index is kept in Prefs and saves a new choice there. Start feeds the
 * stored index back through SetOutfit, which resolves the default, saves, hides what was worn,
 * shows the new pieces and announces a real change. CustomOutfitUI has no link to the selector: it
 * reads the same key once in its own Start, so a later change does not reach its picture.
 */
#include "game/ui/OutfitSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/characters/Human.h"
#include "game/shell/CommonAudio.h"

namespace {
constexpr const char* kOutfitKey = "outfit";
}

const OutfitSelector::ObjectList* OutfitSelector::SetFor(int index) const {
    const ObjectList* sets[SetCount] = {&set1, &set2, &set3, &set4, &set5, &set6, &set7, &set8,
                                        &set9, &set10Halloween, &set11Halloween, &set12Xmas, &set13Xmas,
                                        &set14Winter, &set15Winter};
    return index >= 0 && index < SetCount ? sets[index] : nullptr;
}

void OutfitSelector::Start() {
    SetOutfit(engine::Prefs::GetInt(kOutfitKey, 0));
    if (useCurrentAsDefault) defaultIndex = engine::Prefs::GetInt(kOutfitKey, 0);
}

void OutfitSelector::SetOutfit(int index) {
    // -1 asks for the default. It is resolved before the save, so the stored value is the index
    // actually shown.
    if (index == -1) index = defaultIndex;
    // Read before SetInt overwrites the key; read later, it would equal index and no change would
    // be noticed.
    int previous = engine::Prefs::GetInt(kOutfitKey, 0);
    const ObjectList* set = SetFor(index);
    // An index outside the sets is stored like any other and shows no set.
    engine::Prefs::SetInt(kOutfitKey, index);
    if (!set) engine::Log::Warning("OutfitSelector: no outfit set " + std::to_string(index) + "; showing none");

    // All children go off first, so pieces of the former set do not stay on under the new one.
    if (outfitParent)
        for (engine::Transform* child : outfitParent->children()) child->gameObject().SetActive(false);
    if (set)
        for (const auto& piece : *set)
            if (piece) piece->SetActive(true);

    if (index != previous) {
        if (outfitChangeParticle) outfitChangeParticle->Play();
        CommonAudio::PlayPositiveSound();
        InvokeEvent(QZGameBase::EventName::CharacterSet, index);
        if (Human* human = GetComponent<Human>()) human->LookAround();
    }
    StartRoutine(StopParticleLater());
}

engine::Routine OutfitSelector::StopParticleLater() {
    co_await engine::WaitSeconds(1.5f);
    if (outfitChangeParticle) outfitChangeParticle->Stop(true);
}

REFLECT(OutfitSelector, BASE(QZGameBase::ScriptBase),
        FIELDS(outfitParent, set1, set2, set3, set4, set5, set6, set7, set8, set9, set10Halloween, set11Halloween,
               set12Xmas, set13Xmas, set14Winter, set15Winter, outfitChangeParticle, useCurrentAsDefault, defaultIndex),
        METHODS(SetOutfit), OPTIONAL(outfitParent, outfitChangeParticle))

void CustomOutfitUI::Start() {
    int i = engine::Prefs::GetInt(kOutfitKey, 0);
    // An index with no picture falls back to 0; the next check still guards an empty list.
    if (i < 0 || i >= static_cast<int>(outfits.size())) i = 0;
    if (i < static_cast<int>(outfits.size()) && !outfits[i].empty())
        if (auto* image = GetComponent<engine::Image>()) image->sprite = outfits[i];
}

REFLECT(CustomOutfitUI, FIELDS(outfits))
