/*
 * Turns the light events into two lamp objects of which exactly one is lit, if both are set. Show
 * does the switching for all three listeners.
 */
#include "game/modes/SquidColorControl.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

using QZGameBase::EventName;

void SquidColorControl::OnEnable() {
    ScriptBase::OnEnable();
    // Enabling again after the end must not subscribe again, or a later green would relight the
    // lamp.
    if (ended) return;
    AddEvent(EventName::SquidGreenLight, BUS_LISTENER(Green));
    AddEvent(EventName::SquidRedLight, BUS_LISTENER(Red));
    AddEvent(EventName::SquidTimeEnd, BUS_LISTENER(TimeEnd));
}

void SquidColorControl::Green(const engine::Boxed&) { Show(true); }
void SquidColorControl::Red(const engine::Boxed&) { Show(false); }

void SquidColorControl::TimeEnd(const engine::Boxed&) {
    // Set for good; nothing here clears it.
    ended = true;
    RemoveAllEvents();
    Show(false);
}

void SquidColorControl::Show(bool green) {
    if (greenLight) greenLight->SetActive(green);
    if (redLight) redLight->SetActive(!green);
}

REFLECT(SquidColorControl, BASE(QZGameBase::ScriptBase), FIELDS(redLight, greenLight), OPTIONAL(redLight, greenLight),
        METHODS(Green, Red, TimeEnd))
