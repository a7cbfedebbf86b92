/*
 * Swaps two outfit objects by their active state; either may be unset, and repeated calls give the
 * same result.
 */
#include "game/modes/SquidChangeOutfitColor.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

void SquidChangeOutfitColor::SetOutfit() {
    if (defaultOutfit) defaultOutfit->SetActive(false);
    if (newOutfit) newOutfit->SetActive(true);
}

REFLECT(SquidChangeOutfitColor, FIELDS(defaultOutfit, newOutfit), OPTIONAL(defaultOutfit, newOutfit),
        METHODS(SetOutfit))
