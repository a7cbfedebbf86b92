/*
 * Moves, turns and scales transforms over time by building tweens that write to them. Plain
 * vectors go through To with a getter and setter; rotations, look-at turns and paths use a
 * TweenDriver, whose capture fixes the ends when the tween starts and whose apply turns an eased
 * fraction into a pose. The two closures share their state through shared pointers, so apply
 * depends on capture having run. Axis, rotation and path tweens for world and local space share
 * builders that take a flag.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/render/VertexPath.h"

namespace engine {

REFLECT_ENUM(RotateMode, Shortest, Beyond360, AddWorld, AddLocal)
REFLECT_ENUM(AxisConstraint, None, X, Y, Z)
REFLECT_ENUM(PathType, Linear, CatmullRom)
REFLECT_ENUM(PathMode, Full3D, TopDown)

float ShortestAngle(float from, float to) {
    // The remainder keeps the sign of the difference and lies between -360 and 360, so one
    // correction is enough: from 350 to 10 is -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // Exactly -180 becomes 180, so a half turn always goes the positive way.
    if (d <= -180.0f) d += 360.0f;
    return d;
}

namespace {

// One axis of a vector through a getter and setter on the transform.
Tween AxisTween(Transform& t, int axis, float to, float duration, bool world) {
    Transform* tr = &t;
    return Tweens::To<float>(
        &t, [tr, axis, world] { return world ? tr->position()[axis] : tr->localPosition[axis]; },
        [tr, axis, world](float v) {
            if (world) {
                // The whole position is read again before one axis is replaced, so tweens on the
                // other axes can run at the same time.
                glm::vec3 p = tr->position();
                p[axis] = v;
                tr->SetPosition(p);
            } else {
                tr->localPosition[axis] = v;
            }
        },
        to, duration);
}

Tween EulerTween(Transform& t, glm::vec3 euler, float duration, RotateMode mode, bool world) {
    struct State {
        glm::vec3 start{0.0f}, delta{0.0f};
        glm::quat startQuat{1, 0, 0, 0};
    };
    // On the heap because capture fills it and apply reads it long after this function has
    // returned.
    auto st = std::make_shared<State>();
    Transform* tr = &t;
    detail::TweenDriver driver;
    driver.capture = [st, tr, euler, mode, world](bool relative, bool from) {
        st->startQuat = world ? tr->rotation() : tr->localRotation;
        st->start = world ? tr->eulerAngles() : tr->localEulerAngles();
        switch (mode) {
            case RotateMode::Shortest:
                // From 350 to 10 this gives 20, where Beyond360 gives -340. A relative tween takes
                // the angles as the change itself.
                st->delta = relative ? euler
                                     : glm::vec3(ShortestAngle(st->start.x, euler.x), ShortestAngle(st->start.y, euler.y),
                                                 ShortestAngle(st->start.z, euler.z));
                break;
            case RotateMode::Beyond360: st->delta = relative ? euler : euler - st->start; break;
            case RotateMode::AddWorld:
            case RotateMode::AddLocal: st->delta = euler; break;
        }
        // Swaps the ends: start 10 with delta 40 becomes start 50 with delta -40, which is back at
        // 10 when eased reaches 1. The Add modes must turn startQuat as well, since apply builds
        // on it and not on start.
        if (from) {
            st->start += st->delta;
            if (mode == RotateMode::AddWorld) st->startQuat = EulerToQuat(st->delta) * st->startQuat;
            if (mode == RotateMode::AddLocal) st->startQuat = st->startQuat * EulerToQuat(st->delta);
            st->delta = -st->delta;
        }
    };
    driver.apply = [st, tr, mode, world](float eased, int increments) {
        // An incremental loop carries on from the one before: 90 degrees with increments 2 and
        // eased 0.5 gives 225.
        glm::vec3 angle = st->delta * (eased + static_cast<float>(increments));
        glm::quat q;
        // Multiplying on the left turns about the axes of the space being written, on the right
        // about the object's own.
        if (mode == RotateMode::AddWorld) q = EulerToQuat(angle) * st->startQuat;
        else if (mode == RotateMode::AddLocal) q = st->startQuat * EulerToQuat(angle);
        else q = EulerToQuat(st->start + angle);
        if (world) tr->SetRotation(q);
        else tr->localRotation = q;
    };
    return detail::MakeTween(&t, duration, std::move(driver));
}

Tween QuatTween(Transform& t, glm::quat to, float duration, bool world) {
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    auto end = std::make_shared<glm::quat>(to);
    Transform* tr = &t;
    detail::TweenDriver driver;
    driver.capture = [start, end, tr, to, world](bool relative, bool from) {
        glm::quat current = world ? tr->rotation() : tr->localRotation;
        // The turn is multiplied on the right, so a relative one is about the transform's own
        // axes.
        glm::quat target = relative ? current * to : to;
        *start = from ? target : current;
        *end = from ? current : target;
    };
    driver.apply = [start, end, tr, world](float eased, int) {
        // slerp takes the shorter arc between the ends; normalising keeps rounding error out of
        // the stored rotation.
        glm::quat q = glm::normalize(glm::slerp(*start, *end, eased));
        if (world) tr->SetRotation(q);
        else tr->localRotation = q;
    };
    return detail::MakeTween(&t, duration, std::move(driver));
}

// Gives p1 at t 0 and p2 at t 1. p0 and p3 only shape the tangents: the slope at p1 is half of p2
// - p0, so neighbouring segments join smoothly.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Tween PathTween(Transform& t, std::vector<glm::vec3> points, float duration, PathOptions options, bool world) {
    auto path = std::make_shared<VertexPath>();
    Transform* tr = &t;
    detail::TweenDriver driver;
    driver.capture = [path, tr, points, options, world](bool relative, bool) {
        glm::vec3 current = world ? tr->position() : tr->localPosition;
        // The path begins where the transform stands when the tween starts. Relative points are
        // offsets from that spot, not from one another: at x 1, offsets 2 and 4 give 3 and 5.
        std::vector<glm::vec3> all{current};
        for (const glm::vec3& p : points) all.push_back(relative ? current + p : p);
        *path = VertexPath(SamplePathPoints(all, options), options.up);
    };
    driver.apply = [path, tr, options, world](float eased, int) {
        float length = path->length();
        // The ease drives distance along the path, not the point index, so unevenly spaced points
        // do not change the speed.
        float d = eased * length;
        glm::vec3 p = path->GetPointAtDistance(d);
        if (world) tr->SetPosition(p);
        else tr->localPosition = p;
        if (options.lookAhead < 0) return;
        // Near the end the clamp brings the look-ahead point onto the current one, which leaves no
        // direction between them; the path's own direction then takes over.
        glm::vec3 dir = path->GetPointAtDistance(std::min(eased + options.lookAhead, 1.0f) * length) - p;
        if (glm::length(dir) < 1e-5f) dir = path->GetDirectionAtDistance(d);
        // On a vertical stretch this leaves nothing to face, and the length check that follows
        // then keeps the rotation as it is.
        if (options.mode == PathMode::TopDown) dir.y = 0;
        if (glm::length(dir) < 1e-6f) return;
        glm::quat q = LookRotation(dir, options.up);
        if (world) tr->SetRotation(q);
        else tr->localRotation = q;
    };
    return detail::MakeTween(&t, duration, std::move(driver));
}

}  // namespace

std::vector<glm::vec3> SamplePathPoints(const std::vector<glm::vec3>& input, const PathOptions& options) {
    std::vector<glm::vec3> pts = input;
    // The repeated first point creates the closing segment.
    if (options.closed && pts.size() > 1) pts.push_back(pts.front());
    if (options.type == PathType::Linear || pts.size() < 2) return pts;
    int n = static_cast<int>(pts.size());
    // Without the floor of 1, a resolution of 0 would leave only the last point.
    int resolution = std::max(1, options.resolution);
    auto at = [&](int i) {
        // Wraps over the n - 1 distinct points, leaving out the repeated one. Adding n - 1 before
        // the second modulo handles negative indices: with three distinct points, index -1 gives
        // 2.
        if (options.closed) return pts[((i % (n - 1)) + (n - 1)) % (n - 1)];
        // An open curve has no neighbours beyond its ends, so the end points stand in for them.
        return pts[std::clamp(i, 0, n - 1)];
    };
    std::vector<glm::vec3> out;
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 0; k < resolution; ++k)
            out.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / resolution));
    // The segments emit their start but not their end, so the final point is added once: three
    // open points at resolution 10 give 21 samples.
    out.push_back(pts.back());
    return out;
}

namespace Tweens {

Tween Move(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return To<glm::vec3>(&t, [tr] { return tr->position(); }, [tr](glm::vec3 v) { tr->SetPosition(v); }, to, duration);
}
Tween MoveX(Transform& t, float to, float duration) { return AxisTween(t, 0, to, duration, true); }
Tween MoveY(Transform& t, float to, float duration) { return AxisTween(t, 1, to, duration, true); }
Tween MoveZ(Transform& t, float to, float duration) { return AxisTween(t, 2, to, duration, true); }
Tween LocalMove(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return To<glm::vec3>(&t, [tr] { return tr->localPosition; }, [tr](glm::vec3 v) { tr->localPosition = v; }, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) { return AxisTween(t, 0, to, duration, false); }
Tween LocalMoveY(Transform& t, float to, float duration) { return AxisTween(t, 1, to, duration, false); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return AxisTween(t, 2, to, duration, false); }

Tween Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) { return EulerTween(t, euler, duration, mode, true); }
Tween LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    return EulerTween(t, euler, duration, mode, false);
}
Tween RotateQuaternion(Transform& t, glm::quat to, float duration) { return QuatTween(t, to, duration, true); }
Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration) { return QuatTween(t, to, duration, false); }

Tween LookAt(Transform& t, glm::vec3 point, float duration, AxisConstraint constraint, glm::vec3 up) {
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    auto end = std::make_shared<glm::quat>(1, 0, 0, 0);
    Transform* tr = &t;
    detail::TweenDriver driver;
    // The direction is worked out once, at the start, so the turn does not follow a transform that
    // moves meanwhile.
    driver.capture = [start, end, tr, point, constraint, up](bool, bool from) {
        glm::quat current = tr->rotation();
        glm::vec3 dir = point - tr->position();
        // A point at the transform's own position names no direction; without a constraint the
        // turn then ends where it began.
        glm::quat target = glm::length(dir) < 1e-6f ? current : LookRotation(dir, up);
        if (constraint != AxisConstraint::None) {
            glm::vec3 keep = QuatToEuler(current), look = QuatToEuler(target);
            int axis = constraint == AxisConstraint::X ? 0 : constraint == AxisConstraint::Y ? 1 : 2;
            // Only the chosen angle comes from the look rotation; the other two keep their current
            // values.
            keep[axis] = look[axis];
            // The heading comes straight from the horizontal part of the direction, so the height
            // of the point has no effect: x 1 and z 1 give 45 degrees.
            if (constraint == AxisConstraint::Y) keep.y = glm::degrees(std::atan2(dir.x, dir.z));
            target = EulerToQuat(keep);
        }
        *start = from ? target : current;
        *end = from ? current : target;
    };
    driver.apply = [start, end, tr](float eased, int) { tr->SetRotation(glm::normalize(glm::slerp(*start, *end, eased))); };
    return detail::MakeTween(&t, duration, std::move(driver));
}

Tween Scale(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return To<glm::vec3>(&t, [tr] { return tr->localScale; }, [tr](glm::vec3 v) { tr->localScale = v; }, to, duration);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

Tween Path(Transform& t, std::vector<glm::vec3> points, float duration, PathOptions options) {
    return PathTween(t, std::move(points), duration, options, true);
}
Tween LocalPath(Transform& t, std::vector<glm::vec3> points, float duration, PathOptions options) {
    return PathTween(t, std::move(points), duration, options, false);
}

}  // namespace Tweens

}  // namespace engine
