/*
 * Switches tab buttons and their pages from one integer carried by a bus event. Buttons and pages
 * don't know each other: they agree only through the event name and the index, and each listener
 * sets its own objects.
 */
#include "game/ui/UITab.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"

void UITab::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(eventName, BUS_LISTENER(Toggle));
    // Replays the saved index, so the button has its look before any event comes.
    if (!prefsCheckString.empty()) Toggle(engine::Boxed(engine::Prefs::GetInt(prefsCheckString, 0)));
}

void UITab::Toggle(const engine::Boxed& selected) {
    if (!selected.IsInt()) {
        engine::Log::Warning("UITab: " + gameObject().DebugPath() + " got a selection that is not an index");
        return;
    }
    // With minIndex 1 a selection of 0 counts as 1, so the tab with index 1 lights up.
    int s = std::max(selected.AsInt(), minIndex);
    if (buttonOff) buttonOff->SetActive(s != index);
    if (buttonOn) buttonOn->SetActive(s == index);
}

void UITabPage::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(eventName, BUS_LISTENER(SelectTab));
}

void UITabPage::SelectTab(const engine::Boxed& selected) {
    if (!selected.IsInt()) {
        engine::Log::Warning("UITabPage: " + gameObject().DebugPath() + " got a selection that is not an index");
        return;
    }
    int s = selected.AsInt();
    // All pages go off before the index is checked, so a bad index leaves none showing.
    for (auto& page : tabs)
        if (page) page->SetActive(false);
    if (s < 0 || s >= static_cast<int>(tabs.size()) || !tabs[s]) {
        engine::Log::Warning("UITabPage: " + gameObject().DebugPath() + " has no page " + std::to_string(s));
        return;
    }
    tabs[s]->SetActive(true);
}

REFLECT(UITab, BASE(QZGameBase::ScriptBase), FIELDS(eventName, index, buttonOff, buttonOn, prefsCheckString, minIndex),
        METHODS(Toggle), OPTIONAL(buttonOff, buttonOn))
REFLECT(UITabPage, BASE(QZGameBase::ScriptBase), FIELDS(eventName, tabs), METHODS(SelectTab))
