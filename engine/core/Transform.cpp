/*
 * Implements the transform hierarchy and its rotation helpers. Only local position, rotation and
 * scale are stored; world values are worked out on demand by walking up the parents, and world
 * setters convert back through the parent's current pose. Roots have no parent and are listed in
 * their scene instead, so the code that reparents or reorders handles two kinds of list. SetParent
 * relies on World to detach the object before it is attached elsewhere.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {
constexpr float kDeg = 3.1415927f / 180.0f;
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz gives R(1,2) = -sin(x).
    float r12 = m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN. The result lies in [-90, 90]
    // before wrapping, so a pitch of -30 reads as 330.
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a quarter degree of straight up or down, Y and Z turn about the same axis
        // and cannot be told apart. Z is set to 0 and Y takes the whole turn: (90, 50, 20) comes
        // back as (90, 30, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

// Builds perpendicular axes from forward and up. A forward of almost no length gives the identity,
// as it has no direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // An up that is parallel to forward gives no right axis, so world Z stands in, and X if
    // forward lies along Z as well. Looking along (0, 1, 0) with the default up gives right (-1,
    // 0, 0) and up (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the parent changes, as it is computed through the current
    // parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    Object& self = gameObject();
    World& world = World::Current();
    // Needs the old parent_ and scene_ to find the list to leave, so it comes before either is
    // changed.
    world.Unparent(self);
    parent_ = newParent;
    Object::HierarchyMoved();
    if (newParent) {
        newParent->children_.push_back(this);
        self.scene_ = newParent->gameObject().scene_;
    } else {
        self.scene_->roots.push_back(&self);
    }
    if (worldPositionStays) {
        // The setters convert through parent_, which already is the new parent here.
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale per axis: world scale 6 under a parent of scale 2 becomes
        // local 3. An axis where the parent's scale is 0 cannot be divided and takes the world
        // value.
        localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    world.HierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Each step takes the first child of that name that is not being destroyed and does not go back to
// try a namesake. An empty path gives null, and "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part && !c->gameObject().isDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Roots are counted among the roots of their scene.
int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>();
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    const auto& roots = gameObject().scene()->roots;
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so the limit is the shortened list: moving a in [a, b, c] to
        // 5 gives index 2 and [b, c, a].
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<long>(at), item);
    };
    if (parent_) move(parent_->children_, this);
    else move(gameObject().scene()->roots, &gameObject());
    World::Current().HierarchyChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation, then the
    // parents.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // Its own rotation and scale do not move its origin, so only the parent's matrix is needed.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for the local rotation; normalizing keeps rounding from building
    // up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

// Multiplies the scales per axis and leaves rotation out, so skew from a rotated child under an
// uneven scale is not shown.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Multiplying on the right turns about the object's own axes.
void Transform::Rotate(const glm::vec3& eulerDegrees) { localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees)); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

}  // namespace engine
