/*
 * Moves and turns rigid bodies over time through MovePosition and MoveRotation. Moves hand a
 * getter and setter to To; the rotation has its own driver, whose capture stores the start and the
 * change and whose apply adds the eased part to the start.
 */
#include "engine/tween/PhysicsTweens.h"

#include <memory>

namespace engine::Tweens {

Tween Move(Rigidbody& body, glm::vec3 to, float duration) {
    Rigidbody* b = &body;
    return To<glm::vec3>(b, [b] { return b->position(); }, [b](glm::vec3 p) { b->MovePosition(p); }, to, duration);
}

Tween MoveY(Rigidbody& body, float to, float duration) {
    Rigidbody* b = &body;
    // Filled by the getter and read by the setter, so x and z are held at their values from the
    // last read while y changes.
    auto base = std::make_shared<glm::vec3>(0.0f);
    return To<float>(
        b,
        [b, base] {
            *base = b->position();
            return base->y;
        },
        [b, base](float y) { b->MovePosition({base->x, y, base->z}); }, to, duration);
}

Tween Rotate(Rigidbody& body, glm::vec3 euler, float duration, RotateMode mode) {
    struct State {
        glm::vec3 start{0.0f}, delta{0.0f};
        glm::quat startQuat{1, 0, 0, 0};
    };
    auto st = std::make_shared<State>();
    Rigidbody* b = &body;
    detail::TweenDriver driver;
    driver.capture = [st, b, euler, mode](bool relative, bool from) {
        st->startQuat = b->rotation();
        st->start = QuatToEuler(st->startQuat);
        // From 350 to 10, Shortest turns by 20 degrees and Beyond360 by -340.
        if (mode == RotateMode::Shortest && !relative)
            st->delta = {ShortestAngle(st->start.x, euler.x), ShortestAngle(st->start.y, euler.y),
                         ShortestAngle(st->start.z, euler.z)};
        else if (mode == RotateMode::Beyond360 && !relative)
            st->delta = euler - st->start;
        else
            st->delta = euler;
        // The ends change places: start 10 with delta 40 becomes start 50 with delta -40.
        if (from) {
            st->start += st->delta;
            st->startQuat = EulerToQuat(st->start);
            st->delta = -st->delta;
        }
    };
    driver.apply = [st, b, mode](float eased, int increments) {
        // Loops shift the angle by whole deltas: 90 degrees with increments 2 and eased 0.5 gives
        // 225.
        glm::vec3 angle = st->delta * (eased + static_cast<float>(increments));
        glm::quat q;
        if (mode == RotateMode::AddWorld) q = EulerToQuat(angle) * st->startQuat;
        else if (mode == RotateMode::AddLocal) q = st->startQuat * EulerToQuat(angle);
        else q = EulerToQuat(st->start + angle);
        b->MoveRotation(q);
    };
    return detail::MakeTween(b, duration, std::move(driver));
}

}  // namespace engine::Tweens
