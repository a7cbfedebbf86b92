/*
 * Moves the needle along a Bézier path while the pointer is held and turns its position and
 * holding time into a win or a loss. Update advances the distance, then lets the timer shake or
 * crack the shape, then tests the corners. Subclasses supply the corner table and the shape lists,
 * while the base class does the rest. gameEnd is shared by both endings, so only the first one
 * sends an event.
 */
#include "game/modes/CandyPath.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/BezierPath.h"
#include "framework/Events.h"
#include "game/modes/SquidGame2.h"

using QZGameBase::EventName;
using QZGameBase::Events;

namespace {
void SetAll(std::vector<engine::Ref<engine::Object>>& objects, bool on) {
    for (auto& o : objects)
        if (o) o->SetActive(on);
}
// An index past the end or an empty entry is ignored, so a short list in the scene does no harm.
void SetAt(std::vector<engine::Ref<engine::Object>>& objects, size_t index, bool on) {
    if (index < objects.size() && objects[index]) objects[index]->SetActive(on);
}
}  // namespace

void CandyPath::Start() {
    SetAll(candyBroken, false);
    SetAll(ShapeBroken(), false);
    pathPoints.clear();
    if (!pathCreator) return;
    const int count = pathCreator->NumPoints();
    // Corner vertices index this list. The points are read once, so the path must not move after
    // Start.
    for (int i = 0; i < count; ++i) pathPoints.push_back(pathCreator->GetPoint(i));
}

void CandyPath::Update() {
    const float dt = engine::Time::deltaTime;
    if (*SquidGame2::InputEnabled && engine::Input::PointerHeld() && pathCreator) {
        distanceTravelled += speed * dt;
        const glm::quat along = pathCreator->GetRotationAtDistance(distanceTravelled);
        transform().SetPosition(pathCreator->GetPointAtDistance(distanceTravelled));
        transform().SetRotation(along);
        timer += dt;
        if (timer >= kShakeAfter) {
            // The tilt is about the needle's own z, on top of the way the path turns it.
            const float degrees = static_cast<float>(engine::Random::Range(-20, 20));
            // The tilt starts from the path's own rotation each frame, so shakes do not add up.
            const glm::quat tilted = along * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
            // With dt 0.02, smooth 6 and a curve value of 1 the blend is 0.12, so a 20 degree tilt
            // turns the needle by 2.4.
            const float blend = std::clamp(dt * smooth * animCurve.Evaluate(timer), 0.0f, 1.0f);
            transform().SetRotation(glm::slerp(along, tilted, blend));
            if (!gameEnd) SetSlowDown(true);
        }
        // Runs before the corner test, so a crack in the same frame as the last corner is a loss.
        if (timer >= kCrackAfter) Crack();
        TestCorners();
    }
    // Handled even while input is disabled, so a release always ends the count and the next hold
    // starts from zero.
    if (engine::Input::PointerReleasedThisFrame()) {
        timer = 0;
        SetSlowDown(false);
    }
}

void CandyPath::Crack() {
    SetAt(Shape(), 1, false);
    SetAt(ShapeBroken(), 1, true);
    if (!gameEnd) Events::InvokeEvent(EventName::ArcadeFail);
    gameEnd = true;
    SetSlowDown(false);
}

void CandyPath::TestCorners() {
    const glm::vec3 at = transform().position();
    const std::vector<Corner> corners = Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        if (c.vertex < 0 || static_cast<size_t>(c.vertex) >= pathPoints.size()) continue;
        // The needle must land within the tolerance in some frame. At speed 0.2 and 60 frames a
        // second it moves about 0.0033 a frame; a much faster needle could step over a corner.
        if (glm::distance(at, pathPoints[static_cast<size_t>(c.vertex)]) > kCornerTolerance) continue;
        SetAt(candyBroken, static_cast<size_t>(c.piece), true);
        SetAt(candy, static_cast<size_t>(c.piece), false);
        if (i + 1 == corners.size()) {
            // A payload of 5 earns the full EnergyMaxOnPlay in
            // ArcadeController::GetRewardMultiplier.
            if (!gameEnd) Events::InvokeEvent(EventName::ArcadeEnd, engine::Boxed(5));
            gameEnd = true;
        }
        return;
    }
}

void CandyPath::SetSlowDown(bool on) {
    if (slowDownObj) slowDownObj->SetActive(on);
}

REFLECT(CandyPath, FIELDS(pathCreator, speed, distanceTravelled, candy, candyBroken, timer, smooth, animCurve, gameEnd,
                          slowDownObj),
        OPTIONAL(slowDownObj))
REFLECT(StarPath, BASE(CandyPath), FIELDS(Star, StarBroken))
REFLECT(TrianglePath, BASE(CandyPath), FIELDS(Triangle, TriangleBroken))
