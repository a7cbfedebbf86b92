/*
 * Turns calls made by scripts and timelines into text entries or visible engine effects that tests
 * can compare. The REFLECT table makes the members reachable by name, and the entries gather in
 * one static list that tests clear themselves.
 */
#include "tests/sim/SimProbe.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "framework/Events.h"

// Take is overloaded, so each version needs its exact pointer type; the bare name would be
// ambiguous.
REFLECT(SimProbe, FIELDS(label, count),
        METHODS(Mark, Ping, Flag, Point, Finish, Save, Freeze, Global), METHOD_AS(Take, void (Self::*)(int)),
        METHOD_AS(Take, void (Self::*)(float)))

namespace {
std::string At() { return " @" + std::to_string(engine::Time::frameCount); }
}  // namespace

void SimProbe::Mark(const std::string& what) { calls.push_back("Mark " + what + At()); }
void SimProbe::Ping() { calls.push_back("Ping " + label + At()); }
void SimProbe::Take(int value) { calls.push_back("Take int " + std::to_string(value)); }
// std::to_string prints six decimals, so 2.5 is recorded as "2.500000".
void SimProbe::Take(float value) { calls.push_back("Take float " + std::to_string(value)); }
void SimProbe::Flag(bool value) { calls.push_back(std::string("Flag ") + (value ? "true" : "false")); }
void SimProbe::Point(engine::Object* object) { calls.push_back("Point " + (object ? object->DebugPath() : std::string("null"))); }
void SimProbe::Finish() { QZGameBase::Events::InvokeEvent(QZGameBase::EventName::LevelEnd, engine::Boxed(count)); }
void SimProbe::Save() { engine::Prefs::SetInt("Score", count); }
// Frames keep counting at scale 0, but game time stands still.
void SimProbe::Freeze() { engine::Time::timeScale = 0; }
void SimProbe::Global() { calls.push_back("Global"); }
