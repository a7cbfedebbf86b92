#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

const glm::vec3 Physics::defaultGravity{0.0f, -9.81f, 0.0f};
glm::vec3 Physics::gravity{0.0f, -9.81f, 0.0f};

namespace {

[[maybe_unused]] const bool kGravityReset = ProcessStatics::Register([] { Physics::gravity = Physics::defaultGravity; });

// Contact points further apart than this do not count as touching.
constexpr float kTouchDistance = 0.01f;
// A body slower than this (m/s and rad/s) for two seconds sleeps until something disturbs it.
constexpr float kSleepSpeed = 0.1f;
constexpr float kMinExtent = 1e-4f;
constexpr float kSameTolerance = 1e-4f;

// Which pairs meet: a contact needs a moving body on one side; a trigger needs a body on one side.
enum Group : int {
    kDynamic = 1 << 0,
    kKinematic = 1 << 1,
    kStatic = 1 << 2,
    kTriggerOnBody = 1 << 3,
    kTriggerStatic = 1 << 4,
};
int MaskOf(int group) {
    switch (group) {
        case kDynamic: return kDynamic | kKinematic | kStatic | kTriggerOnBody | kTriggerStatic;
        case kKinematic: return kDynamic | kTriggerOnBody | kTriggerStatic;
        case kStatic: return kDynamic | kTriggerOnBody;
        case kTriggerOnBody: return kDynamic | kKinematic | kStatic | kTriggerOnBody | kTriggerStatic;
        case kTriggerStatic: return kDynamic | kKinematic | kTriggerOnBody;
        default: return 0;
    }
}

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const glm::vec3& p, const glm::quat& r) { return btTransform(ToBt(r), ToBt(p)); }

// A handle's identity, usable as a map key (a reused slot has a new generation).
struct Key {
    uint32_t index = 0;
    uint32_t gen = 0;
    auto operator<=>(const Key&) const = default;
};
Key KeyOf(const Entity& e) { return {e.slotIndex(), e.slotGeneration()}; }

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kSameTolerance))); }
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= kSameTolerance * kSameTolerance; }

enum class ShapeKind { Box, Sphere, Capsule };

// One collider as it is simulated: its shape in world units and its pose relative to the
// object the simulated proxy follows.
struct ShapeSpec {
    Ref<Collider> collider;
    Key colliderKey;
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 dims{0.0f};  // box half extents; sphere (r); capsule (r, cylinder length, axis)
    glm::vec3 relPos{0.0f};
    glm::quat relRot{1, 0, 0, 0};

    bool Same(const ShapeSpec& o) const {
        return colliderKey == o.colliderKey && kind == o.kind && Near(dims, o.dims) && Near(relPos, o.relPos) && Near(relRot, o.relRot);
    }
};

// What one simulated proxy should be: a body with its solid colliders, a trigger, or a
// static collider.
struct Desired {
    Ref<Component> key;
    Ref<Object> object;      // whose Transform gives the pose
    Ref<Rigidbody> body;     // set for a body proxy
    Ref<Rigidbody> owner;    // the body a collider belongs to (a body proxy's own body)
    Key ownerKey;
    bool isBody = false;
    bool isTrigger = false;
    bool kinematic = false;
    bool freezeRotation = false;
    float mass = 1;
    std::vector<ShapeSpec> shapes;

    bool Same(const Desired& o) const {
        if (isBody != o.isBody || isTrigger != o.isTrigger || kinematic != o.kinematic || freezeRotation != o.freezeRotation ||
            std::abs(mass - o.mass) > kSameTolerance || !(ownerKey == o.ownerKey) || shapes.size() != o.shapes.size())
            return false;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (!shapes[i].Same(o.shapes[i])) return false;
        return true;
    }
};

struct Proxy {
    int id = 0;
    Desired spec;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body proxy
    glm::vec3 syncedPos{0.0f};                  // the Transform's pose as the simulation last saw it
    glm::quat syncedRot{1, 0, 0, 0};

    btRigidBody* rigid() const { return spec.isBody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    Collider* ColliderAt(int index) const {
        if (spec.shapes.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(spec.shapes.size())) index = 0;
        return spec.shapes[static_cast<size_t>(index)].collider.Get();
    }
};

struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    glm::vec3 velA{0.0f}, velB{0.0f};
    std::vector<ContactPoint> points;  // normals point towards a
};

struct Event {
    bool enter = false;
    Pair pair;
};

glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

ShapeSpec SpecOf(Collider& c, const Transform& relativeTo) {
    ShapeSpec s;
    s.collider = &c;
    s.colliderKey = KeyOf(c);
    const Transform& t = c.transform();
    glm::vec3 scale = AbsScale(t);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        s.kind = ShapeKind::Box;
        s.dims = glm::max(0.5f * glm::abs(box->size) * scale, glm::vec3(kMinExtent));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        s.kind = ShapeKind::Sphere;
        float r = std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
        s.dims = glm::vec3(std::max(r, kMinExtent), 0, 0);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        s.kind = ShapeKind::Capsule;
        int axis = std::clamp(capsule->direction, 0, 2);
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, scale[i]);
        float r = std::max(std::abs(capsule->radius) * across, kMinExtent);
        float h = std::abs(capsule->height) * scale[axis];
        s.dims = glm::vec3(r, std::max(0.0f, h - 2 * r), static_cast<float>(axis));
    } else {
        s.kind = ShapeKind::Sphere;
        s.dims = glm::vec3(kMinExtent, 0, 0);
    }
    glm::quat inv = glm::inverse(relativeTo.rotation());
    s.relPos = inv * (t.TransformPoint(c.center) - relativeTo.position());
    s.relRot = glm::normalize(inv * t.rotation());
    // A broken value in the scene makes a tiny shape in place, never a broken simulation.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(s.dims[i])) s.dims[i] = i == 2 && s.kind == ShapeKind::Capsule ? 1.0f : kMinExtent;
        if (!std::isfinite(s.relPos[i])) s.relPos[i] = 0;
    }
    if (!std::isfinite(s.relRot.w) || !std::isfinite(s.relRot.x) || !std::isfinite(s.relRot.y) || !std::isfinite(s.relRot.z))
        s.relRot = glm::quat(1, 0, 0, 0);
    return s;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSpec& s) {
    switch (s.kind) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(ToBt(s.dims));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(s.dims.x);
        case ShapeKind::Capsule:
            switch (static_cast<int>(s.dims.z)) {
                case 0: return std::make_unique<btCapsuleShapeX>(s.dims.x, s.dims.y);
                case 2: return std::make_unique<btCapsuleShapeZ>(s.dims.x, s.dims.y);
                default: return std::make_unique<btCapsuleShape>(s.dims.x, s.dims.y);
            }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

// The body's inertia about its origin: each collider's own, in the body's axes, with its share
// of the mass (by volume) and its offset from the origin.
btVector3 InertiaOf(const std::vector<ShapeSpec>& specs, const std::vector<std::unique_ptr<btCollisionShape>>& shapes, btScalar mass) {
    std::vector<btScalar> volumes;
    btScalar total = 0;
    for (const ShapeSpec& s : specs) {
        btScalar v = s.kind == ShapeKind::Box ? 8 * s.dims.x * s.dims.y * s.dims.z : 4.18879f * s.dims.x * s.dims.x * s.dims.x;
        if (s.kind == ShapeKind::Capsule) v += 3.14159265f * s.dims.x * s.dims.x * s.dims.y;
        volumes.push_back(v);
        total += v;
    }
    btVector3 sum(0, 0, 0);
    for (size_t i = 0; i < specs.size(); ++i) {
        btScalar share = total > 0 ? mass * volumes[i] / total : mass / static_cast<btScalar>(specs.size());
        btVector3 own;
        shapes[i]->calculateLocalInertia(share, own);
        glm::mat3 r = glm::mat3_cast(specs[i].relRot);
        const glm::vec3& d = specs[i].relPos;
        for (int a = 0; a < 3; ++a) {
            btScalar turned = 0;
            for (int k = 0; k < 3; ++k) turned += r[k][a] * r[k][a] * own[k];
            btScalar offset = glm::dot(d, d) - d[a] * d[a];
            sum[a] += turned + share * offset;
        }
    }
    return sum;
}

// Every component of the objects a collider's callbacks go to: its own object and its body's.
std::vector<Ref<Component>> ReceiversOf(Collider& c) {
    std::vector<Ref<Component>> out;
    auto addObject = [&out](Object& o) {
        if (o.isDestroying() || !o.activeInHierarchy()) return;
        for (auto& comp : o.components())
            if (comp->hasAwoken() && !comp->isDestroying()) out.emplace_back(comp.get());
    };
    addObject(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) addObject(rb->gameObject());
    return out;
}

// Bit for bit, so a changed zero sign or NaN counts as a change too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// One Transform on a collider's way up to the root, as its shape was last worked out from.
struct Link {
    Key transform;
    uint32_t components = 0;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};

    static Link Of(const Transform& t) {
        return {KeyOf(t), t.gameObject().componentsVersion(), t.localPosition, t.localRotation, t.localScale};
    }
    bool SameObject(const Transform& t) const { return transform == KeyOf(t) && components == t.gameObject().componentsVersion(); }
    bool SamePose(const Transform& t) const {
        return SameBits(localPosition, t.localPosition) && SameBits(localRotation, t.localRotation) && SameBits(localScale, t.localScale);
    }
};

// A body the search for a collider's body looked at, and whether it could be taken then.
struct BodySeen {
    Ref<Rigidbody> body;
    bool destroying = false;
    bool live = false;

    bool Holds() const {
        Rigidbody* rb = body.Get();
        return rb && rb->isDestroying() == destroying && rb->isActiveAndEnabled() == live;
    }
};

// The fields of a collider its shape is made from, read through the kinds it was found to be.
struct ColliderFields {
    const BoxCollider* box = nullptr;
    const SphereCollider* sphere = nullptr;
    const CapsuleCollider* capsule = nullptr;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float radius = 0, height = 0;
    int direction = 0;

    explicit ColliderFields(const Collider& c)
        : box(dynamic_cast<const BoxCollider*>(&c)),
          sphere(dynamic_cast<const SphereCollider*>(&c)),
          capsule(dynamic_cast<const CapsuleCollider*>(&c)) {
        Read(c);
    }
    void Read(const Collider& c) {
        isTrigger = c.isTrigger;
        center = c.center;
        if (box) size = box->size;
        if (sphere) radius = sphere->radius;
        if (capsule) {
            radius = capsule->radius;
            height = capsule->height;
            direction = capsule->direction;
        }
    }
    // Whether the collider's fields still read as they did.
    bool Holds(const Collider& c) const {
        ColliderFields now = *this;
        now.Read(c);
        return isTrigger == now.isTrigger && SameBits(center, now.center) && SameBits(size, now.size) && SameBits(radius, now.radius) &&
               SameBits(height, now.height) && direction == now.direction;
    }
};

// What one collider's part of the wanted proxies was worked out from: while its objects, their
// components and the bodies looked at stay as they were, it belongs where it did; while its
// fields and the poses up to the root stay too, its shape is the same.
struct ColliderWatch {
    explicit ColliderWatch(const Collider& c) : fields(c) {}

    Ref<Collider> collider;
    const Collider* raw = nullptr;
    Key wantedKey;      // the wanted proxy holding its shape
    size_t shape = 0;   // its index there
    const Transform* relativeTo = nullptr;
    ColliderFields fields;
    std::vector<Link> chain;  // its Transform first
    std::vector<BodySeen> seen;
};

// A body's fields as its wanted proxy was worked out from them.
struct BodyWatch {
    Ref<Rigidbody> body;
    Key key;
    float mass = 1;
    bool kinematic = false;
    bool freezeRotation = false;
};

float MassOf(const Rigidbody& rb) { return rb.mass > 1e-6f && std::isfinite(rb.mass) ? rb.mass : 1e-6f; }

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Collider>> colliders;
    std::map<Key, Proxy> proxies;  // by the key component (a body, a trigger, a static collider)
    std::map<int, Key> proxyById;
    int nextId = 1;
    std::map<std::pair<Key, Key>, Pair> contacts;  // touching now, by collider pair
    // The wanted proxies as last worked out, and what they were worked out from.
    std::map<Key, Desired> lastWanted;
    std::vector<BodyWatch> bodyWatches;
    std::vector<ColliderWatch> colliderWatches;
    bool listsChanged = true;  // a body or collider came or went
    std::map<Key, Ref<Rigidbody>> bodyOf;  // each collider's attachedRigidbody, as last gathered
    std::vector<std::pair<Key, glm::vec3>> before;  // each body's velocity before the step, by key
    bool disturbed = false;  // a proxy came, went or was rebuilt, or a collider was moved, since the last step

    // Sleeping bodies wake when the colliders around them may have changed.
    void WakeIfDisturbed() {
        if (!disturbed) return;
        disturbed = false;
        for (auto& [key, p] : proxies)
            if (btRigidBody* body = p.rigid()) body->activate();
    }

    ~Impl() {
        for (auto& [pair, test] : pairTests) FreeAlgorithm(test.algorithm);
        pairTests.clear();
        for (auto& [key, p] : proxies) Teardown(p);
        proxies.clear();
    }

    Proxy* ById(int id) {
        auto it = proxyById.find(id);
        if (it == proxyById.end()) return nullptr;
        auto p = proxies.find(it->second);
        return p == proxies.end() ? nullptr : &p->second;
    }

    std::map<Key, Desired> Gather() {
        std::map<Key, Desired> out;
        bodyWatches.clear();
        colliderWatches.clear();
        bodyOf.clear();
        std::erase_if(bodies, [](const Ref<Rigidbody>& r) { return !r; });
        std::erase_if(colliders, [](const Ref<Collider>& r) { return !r; });
        for (auto& ref : bodies) {
            Rigidbody& rb = *ref;
            Desired d;
            d.key = &rb;
            d.object = &rb.gameObject();
            d.body = &rb;
            d.owner = &rb;
            d.ownerKey = KeyOf(rb);
            d.isBody = true;
            d.kinematic = rb.isKinematic;
            d.freezeRotation = rb.freezeRotation;
            d.mass = MassOf(rb);
            out.emplace(KeyOf(rb), std::move(d));
            bodyWatches.push_back({&rb, KeyOf(rb), rb.mass, rb.isKinematic, rb.freezeRotation});
        }
        for (auto& ref : colliders) {
            Collider& c = *ref;
            Rigidbody* rb = c.attachedRigidbody();
            bodyOf[KeyOf(c)] = rb;
            auto bodyIt = rb ? out.find(KeyOf(*rb)) : out.end();
            if (!c.isTrigger && bodyIt != out.end()) {
                Watch(c, bodyIt->first, bodyIt->second.shapes.size(), rb->transform());
                bodyIt->second.shapes.push_back(SpecOf(c, rb->transform()));
                continue;
            }
            Watch(c, KeyOf(c), 0, c.transform());
            Desired d;
            d.key = &c;
            d.object = &c.gameObject();
            d.isTrigger = c.isTrigger;
            if (bodyIt != out.end()) {
                d.owner = rb;
                d.ownerKey = KeyOf(*rb);
            }
            d.shapes.push_back(SpecOf(c, c.transform()));
            out.emplace(KeyOf(c), std::move(d));
        }
        return out;
    }

    void Build(Proxy& p) {
        disturbed = true;
        Desired& d = p.spec;
        Object& o = *d.object;
        glm::vec3 pos = o.transform().position();
        glm::quat rot = o.transform().rotation();
        p.syncedPos = pos;
        p.syncedRot = rot;
        p.compound = std::make_unique<btCompoundShape>();
        for (const ShapeSpec& s : d.shapes) {
            p.shapes.push_back(MakeShape(s));
            p.compound->addChildShape(Pose(s.relPos, s.relRot), p.shapes.back().get());
        }
        int group = 0;
        if (d.isBody) {
            Rigidbody& rb = *d.body;
            btCollisionShape* shape = p.compound.get();
            btScalar mass = d.kinematic ? 0 : d.mass;
            btVector3 inertia(0, 0, 0);
            if (d.shapes.empty()) {
                // A body without colliders still falls; it meets nothing.
                p.shapes.push_back(std::make_unique<btSphereShape>(0.5f));
                shape = p.shapes.back().get();
            }
            if (!d.kinematic) {
                if (d.shapes.empty())
                    shape->calculateLocalInertia(mass, inertia);
                else
                    inertia = InertiaOf(d.shapes, p.shapes, mass);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = Pose(pos, rot);
            auto body = std::make_unique<btRigidBody>(info);
            if (d.kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body is moved by code, never by the solver, so it is never put to sleep.
            if (d.kinematic) body->setActivationState(DISABLE_DEACTIVATION);
            else body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (d.freezeRotation) body->setAngularFactor(0);
            if (!d.kinematic) {
                body->setLinearVelocity(ToBt(rb.velocity_));
                body->setAngularVelocity(ToBt(d.freezeRotation ? glm::vec3(0.0f) : rb.angularVelocity_));
            }
            group = d.kinematic ? kKinematic : kDynamic;
            rb.native_ = body.get();
            p.object = std::move(body);
            p.object->setUserIndex(p.id);
            world.addRigidBody(static_cast<btRigidBody*>(p.object.get()), group, d.shapes.empty() ? 0 : MaskOf(group));
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(p.compound.get());
            object->setWorldTransform(Pose(pos, rot));
            // A static collider never moves by itself: the solver and the narrow phase leave its
            // pairs with sleeping bodies alone. Awake bodies still meet it.
            object->setActivationState(ISLAND_SLEEPING);
            if (d.isTrigger)
                object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            group = d.isTrigger ? (d.owner.IsSet() ? kTriggerOnBody : kTriggerStatic) : kStatic;
            p.object = std::move(object);
            p.object->setUserIndex(p.id);
            world.addCollisionObject(p.object.get(), group, MaskOf(group));
        }
    }

    void Teardown(Proxy& p) {
        if (!p.object) return;
        disturbed = true;
        if (btRigidBody* body = p.rigid()) {
            if (Rigidbody* rb = p.spec.body.Get(); rb && rb->native_ == body) {
                rb->velocity_ = p.spec.kinematic ? glm::vec3(0.0f) : ToGlm(body->getLinearVelocity());
                rb->angularVelocity_ = p.spec.kinematic ? glm::vec3(0.0f) : ToGlm(body->getAngularVelocity());
                rb->native_ = nullptr;
            }
            world.removeRigidBody(body);
        } else {
            world.removeCollisionObject(p.object.get());
        }
        p.object.reset();
        p.compound.reset();
        p.shapes.clear();
    }

    // Records what a collider's place among the wanted proxies depends on.
    void Watch(const Collider& c, Key wantedKey, size_t shape, const Transform& relativeTo) {
        ColliderWatch w(c);
        w.collider = const_cast<Collider*>(&c);
        w.raw = &c;
        w.wantedKey = wantedKey;
        w.shape = shape;
        w.relativeTo = &relativeTo;
        // The same walk as attachedRigidbody, keeping every body it looks at.
        bool found = false;
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            w.chain.push_back(Link::Of(*t));
            if (found) continue;
            for (auto& comp : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                    w.seen.push_back({rb, rb->isDestroying(), rb->isActiveAndEnabled()});
                    if (!rb->isDestroying() && rb->isActiveAndEnabled()) {
                        found = true;
                        break;
                    }
                }
        }
        colliderWatches.push_back(std::move(w));
    }

    // Works out the wanted proxies again only where something they were made from has changed.
    // False when something moved a collider between proxies (or the lists changed): then
    // everything is gathered afresh.
    bool Refresh(std::vector<Key>& changed) {
        if (listsChanged) return false;
        for (auto& ref : bodies)
            if (!ref) return false;
        for (auto& ref : colliders)
            if (!ref) return false;
        for (BodyWatch& w : bodyWatches) {
            Rigidbody* rb = w.body.Get();
            if (!rb) return false;
            if (SameBits(w.mass, rb->mass) && w.kinematic == rb->isKinematic && w.freezeRotation == rb->freezeRotation) continue;
            Desired& d = lastWanted.at(w.key);
            d.kinematic = rb->isKinematic;
            d.freezeRotation = rb->freezeRotation;
            d.mass = MassOf(*rb);
            w.mass = rb->mass;
            w.kinematic = rb->isKinematic;
            w.freezeRotation = rb->freezeRotation;
            changed.push_back(w.key);
        }
        for (ColliderWatch& w : colliderWatches) {
            Collider* c = w.collider.Get();
            if (!c || c != w.raw) return false;
            if (c->isTrigger != w.fields.isTrigger) return false;
            bool samePose = true;
            size_t i = 0;
            for (const Transform* t = &c->transform(); t; t = t->parent(), ++i) {
                if (i >= w.chain.size() || !w.chain[i].SameObject(*t)) return false;
                if (!w.chain[i].SamePose(*t)) samePose = false;
            }
            if (i != w.chain.size()) return false;
            for (const BodySeen& b : w.seen)
                if (!b.Holds()) return false;
            if (samePose && w.fields.Holds(*c)) continue;
            lastWanted.at(w.wantedKey).shapes.at(w.shape) = SpecOf(*c, *w.relativeTo);
            w.fields.Read(*c);
            w.chain.clear();
            for (const Transform* t = &c->transform(); t; t = t->parent()) w.chain.push_back(Link::Of(*t));
            changed.push_back(w.wantedKey);
        }
        return true;
    }

    // Brings the simulated proxies in line with the registered bodies and colliders.
    void Reconcile() {
        std::vector<Key> changed;
        if (Refresh(changed)) {
            // The wanted set has the same proxies as before; only those that changed are compared.
            std::sort(changed.begin(), changed.end());
            changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
            for (const Key& key : changed)
                if (!proxies.count(key)) return ReconcileAll();
            std::vector<Key> rebuild;
            for (const Key& key : changed) {
                auto it = proxies.find(key);
                if (lastWanted.at(key).Same(it->second.spec)) continue;
                Teardown(it->second);
                proxyById.erase(it->second.id);
                proxies.erase(it);
                rebuild.push_back(key);
            }
            for (const Key& key : rebuild) {
                Proxy& p = proxies[key];
                p.id = nextId++;
                p.spec = lastWanted.at(key);
                proxyById[p.id] = key;
                Build(p);
            }
            return;
        }
        ReconcileAll();
    }

    void ReconcileAll() {
        std::map<Key, Desired> wanted = Gather();
        lastWanted = wanted;
        listsChanged = false;
        for (auto it = proxies.begin(); it != proxies.end();) {
            auto w = wanted.find(it->first);
            if (w != wanted.end() && w->second.Same(it->second.spec)) {
                it->second.spec.object = w->second.object;
                wanted.erase(w);
                ++it;
                continue;
            }
            Teardown(it->second);
            proxyById.erase(it->second.id);
            it = proxies.erase(it);
        }
        for (auto& [key, d] : wanted) {
            Proxy& p = proxies[key];
            p.id = nextId++;
            p.spec = std::move(d);
            proxyById[p.id] = key;
            Build(p);
        }
    }

    void BeforeStep() {
        for (auto& [key, p] : proxies) {
            Object* o = p.spec.object.Get();
            if (!o || !p.object) continue;
            glm::vec3 pos = o->transform().position();
            glm::quat rot = o->transform().rotation();
            bool moved = pos != p.syncedPos || rot != p.syncedRot;
            btRigidBody* body = p.rigid();
            if (!body) {
                // A collider moved under a sleeping body would leave it hanging or buried.
                if (moved && !p.spec.isTrigger) disturbed = true;
                if (moved) p.object->setWorldTransform(Pose(pos, rot));
                p.syncedPos = pos;
                p.syncedRot = rot;
                continue;
            }
            Rigidbody* rb = p.spec.body.Get();
            if (!rb) continue;
            if (moved) {
                // Moved by other code: the body jumps there.
                body->setWorldTransform(Pose(pos, rot));
                body->setInterpolationWorldTransform(body->getWorldTransform());
            }
            const bool moveAsked = rb->movePosition_ || rb->moveRotation_;
            if (moveAsked) {
                btTransform target = body->getWorldTransform();
                if (rb->movePosition_) target.setOrigin(ToBt(*rb->movePosition_));
                if (rb->moveRotation_) target.setRotation(ToBt(glm::normalize(*rb->moveRotation_)));
                body->setWorldTransform(target);
                // A kinematic body gets the velocity of the move; a dynamic one is placed.
                if (!p.spec.kinematic) body->setInterpolationWorldTransform(target);
                rb->movePosition_.reset();
                rb->moveRotation_.reset();
            }
            if (!p.spec.kinematic) {
                const btVector3 gravity = ToBt(rb->useGravity ? Physics::gravity : glm::vec3(0.0f));
                const glm::vec3 zero(0.0f);
                if (moved || moveAsked || rb->pendingDeltaV_ != zero || rb->pendingForce_ != zero ||
                    (!p.spec.freezeRotation && (rb->pendingAngularDeltaV_ != zero || rb->pendingTorqueImpulse_ != zero ||
                                                rb->pendingTorque_ != zero)) ||
                    body->getGravity() != gravity)
                    body->activate();
                body->setLinearVelocity(body->getLinearVelocity() + ToBt(rb->pendingDeltaV_));
                body->applyCentralForce(ToBt(rb->pendingForce_));
                if (!p.spec.freezeRotation) {
                    body->setAngularVelocity(body->getAngularVelocity() + ToBt(rb->pendingAngularDeltaV_));
                    body->applyTorqueImpulse(ToBt(rb->pendingTorqueImpulse_));
                    body->applyTorque(ToBt(rb->pendingTorque_));
                }
                body->setGravity(gravity);
            }
            rb->pendingDeltaV_ = rb->pendingForce_ = rb->pendingAngularDeltaV_ = rb->pendingTorqueImpulse_ = rb->pendingTorque_ =
                glm::vec3(0.0f);
        }
    }

    void AfterStep() {
        for (auto& [key, p] : proxies) {
            btRigidBody* body = p.rigid();
            Object* o = p.spec.object.Get();
            if (!body || !o) continue;
            const btTransform& t = body->getWorldTransform();
            Transform& tr = o->transform();
            tr.SetPosition(ToGlm(t.getOrigin()));
            tr.SetRotation(glm::normalize(ToGlm(t.getRotation())));
            p.syncedPos = tr.position();
            p.syncedRot = tr.rotation();
        }
    }

    // No code runs between gathering and the contacts, so each collider's body is still the one gathered.
    glm::vec3 VelocityOf(Collider& c) const {
        auto known = bodyOf.find(KeyOf(c));
        Rigidbody* rb = known != bodyOf.end() ? known->second.Get() : c.attachedRigidbody();
        if (!rb) return glm::vec3(0.0f);
        Key key = KeyOf(*rb);
        auto it = std::lower_bound(before.begin(), before.end(), key, [](const auto& e, const Key& k) { return e.first < k; });
        return it != before.end() && it->first == key ? it->second : rb->velocity();
    }

    // One contact point between two proxies, as the pair test reports it.
    struct Hit {
        int proxy0 = 0, index0 = -1, proxy1 = 0, index1 = -1;
        ContactPoint point;  // normal towards proxy0's shape
    };
    // Takes the pair test's points as they come, ordered the way the test's manifold has them.
    struct HitResult : btManifoldResult {
        std::vector<Hit>* hits = nullptr;
        HitResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
        void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
            bool swapped = m_manifoldPtr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
            Hit h;
            h.proxy0 = (swapped ? m_body1Wrap : m_body0Wrap)->getCollisionObject()->getUserIndex();
            h.proxy1 = (swapped ? m_body0Wrap : m_body1Wrap)->getCollisionObject()->getUserIndex();
            h.index0 = swapped ? m_index1 : m_index0;
            h.index1 = swapped ? m_index0 : m_index1;
            h.point = {ToGlm(pointOnB), ToGlm(normalOnB), depth};
            hits->push_back(h);
        }
    };

    // Per broadphase pair of compounds: the test's algorithm, which keeps nothing from one query
    // to the next, so it is kept rather than made and freed at every step; and what it found last
    // at which poses, since the test is a function of the two poses alone: a pair neither of whose
    // sides moved (a body asleep on the floor) finds the same again.
    struct PairTest {
        btCollisionAlgorithm* algorithm = nullptr;
        bool tested = false;
        btTransform poseA, poseB;
        std::vector<Hit> found;
    };
    std::map<std::pair<int, int>, PairTest> pairTests;
    std::vector<Hit> hits;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> candidates;
    size_t keptThisStep = 0;

    void FreeAlgorithm(btCollisionAlgorithm* algorithm) {
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

    // The closest points of two proxies within the touch distance, into `hits`.
    void TestPair(btCollisionObject* a, btCollisionObject* b) {
        btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
        const bool keep = a->getCollisionShape()->isCompound() && b->getCollisionShape()->isCompound();
        PairTest* kept = nullptr;
        btCollisionAlgorithm* algorithm = nullptr;
        if (keep) {
            auto it = pairTests.find({a->getUserIndex(), b->getUserIndex()});
            if (it != pairTests.end()) {
                kept = &it->second;
                algorithm = kept->algorithm;
            }
        }
        if (!algorithm) {
            algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (!algorithm) return;
            if (keep) {
                kept = &pairTests[{a->getUserIndex(), b->getUserIndex()}];
                kept->algorithm = algorithm;
            }
        }
        if (keep) {
            ++keptThisStep;
            if (kept->tested && kept->poseA == a->getWorldTransform() && kept->poseB == b->getWorldTransform()) {
                hits.insert(hits.end(), kept->found.begin(), kept->found.end());
                return;
            }
        }
        const size_t first = hits.size();
        HitResult result(&wa, &wb);
        result.hits = &hits;
        result.m_closestPointDistanceThreshold = kTouchDistance;
        algorithm->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
        if (!keep) {
            FreeAlgorithm(algorithm);
            return;
        }
        kept->tested = true;
        kept->poseA = a->getWorldTransform();
        kept->poseB = b->getWorldTransform();
        kept->found.assign(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
    }

    // Tests every pair the broadphase finds near each other at the poses after the step. A
    // fresh test with a small distance allowance, rather than the solver's cached contacts,
    // keeps a resting or sliding contact from flickering.
    std::vector<Event> Contacts() {
        world.updateAabbs();
        world.computeOverlappingPairs();
        hits.clear();
        candidates.clear();
        keptThisStep = 0;
        btBroadphasePairArray& overlapping = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < overlapping.size(); ++i)
            candidates.emplace_back(static_cast<btCollisionObject*>(overlapping[i].m_pProxy0->m_clientObject),
                                    static_cast<btCollisionObject*>(overlapping[i].m_pProxy1->m_clientObject));
        for (auto& [a, b] : candidates) TestPair(a, b);
        // A pair the broadphase no longer holds lets its algorithm go.
        if (pairTests.size() > keptThisStep) {
            std::vector<std::pair<int, int>> live;
            for (auto& [a, b] : candidates) live.emplace_back(a->getUserIndex(), b->getUserIndex());
            std::sort(live.begin(), live.end());
            for (auto it = pairTests.begin(); it != pairTests.end();) {
                if (std::binary_search(live.begin(), live.end(), it->first)) {
                    ++it;
                    continue;
                }
                FreeAlgorithm(it->second.algorithm);
                it = pairTests.erase(it);
            }
        }

        std::map<std::pair<Key, Key>, Pair> now;
        for (const Hit& h : hits) {
            Proxy* pa = ById(h.proxy0);
            Proxy* pb = ById(h.proxy1);
            if (!pa || !pb || pa == pb) continue;
            // Colliders of one body never meet each other.
            if (pa->spec.owner.IsSet() && pa->spec.ownerKey == pb->spec.ownerKey) continue;
            if (h.point.separation > kTouchDistance) continue;
            Collider* ca = pa->ColliderAt(h.index0);
            Collider* cb = pb->ColliderAt(h.index1);
            if (!ca || !cb || ca == cb) continue;
            ContactPoint cp = h.point;
            Key ka = KeyOf(*ca), kb = KeyOf(*cb);
            if (kb < ka) {
                std::swap(ca, cb);
                std::swap(ka, kb);
                cp.normal = -cp.normal;
            }
            Pair& pair = now[{ka, kb}];
            if (!pair.a.IsSet()) {
                pair.a = ca;
                pair.b = cb;
                pair.trigger = ca->isTrigger || cb->isTrigger;
                pair.velA = VelocityOf(*ca);
                pair.velB = VelocityOf(*cb);
            }
            pair.points.push_back(cp);
        }
        std::vector<Event> events;
        for (auto& [key, pair] : contacts)
            if (!now.count(key)) events.push_back({false, pair});
        for (auto& [key, pair] : now)
            if (!contacts.count(key)) events.push_back({true, pair});
        contacts = std::move(now);
        return events;
    }

    void Dispatch(const Event& e) {
        const Pair& pair = e.pair;
        if (!pair.a || !pair.b) return;
        // A contact that ended while earlier callbacks ran does not begin.
        if (e.enter && !contacts.count({KeyOf(*pair.a), KeyOf(*pair.b)})) return;
        Notify(pair.a, pair.b, pair, e.enter, false);
        Notify(pair.b, pair.a, pair, e.enter, true);
    }

    // Tells the components around `self` about `other`.
    static void Notify(const Ref<Collider>& self, const Ref<Collider>& other, const Pair& pair, bool enter, bool otherIsA) {
        Collider* me = self.Get();
        Collider* them = other.Get();
        if (!me || !them) return;
        std::vector<Ref<Component>> receivers = ReceiversOf(*me);
        if (pair.trigger) {
            const char* moment = enter ? "OnTriggerEnter" : "OnTriggerExit";
            for (auto& ref : receivers) {
                Component* c = ref.Get();
                Collider* o = other.Get();
                if (!c || !o || c->isDestroying()) continue;
                World::Guard(c, moment, [c, o, enter] { enter ? c->OnTriggerEnter(*o) : c->OnTriggerExit(*o); });
            }
            return;
        }
        Collision col;
        col.gameObject = &them->gameObject();
        col.collider = them;
        col.rigidbody = them->attachedRigidbody();
        glm::vec3 mine = otherIsA ? pair.velB : pair.velA;
        glm::vec3 theirs = otherIsA ? pair.velA : pair.velB;
        col.relativeVelocity = theirs - mine;
        if (enter)
            for (ContactPoint cp : pair.points) {
                if (otherIsA) cp.normal = -cp.normal;
                col.contacts.push_back(cp);
            }
        const char* moment = enter ? "OnCollisionEnter" : "OnCollisionExit";
        for (auto& ref : receivers) {
            Component* c = ref.Get();
            if (!c || c->isDestroying()) continue;
            World::Guard(c, moment, [c, &col, enter] { enter ? c->OnCollisionEnter(col) : c->OnCollisionExit(col); });
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    World::Current().AddHook(Phase::FixedStep, [this] { Step(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return World::Current().Module<PhysicsWorld>(); }

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &body) == impl_->bodies.end()) impl_->bodies.emplace_back(&body);
    impl_->listsChanged = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase_if(impl_->bodies, [&](const Ref<Rigidbody>& r) { return r == &body; });
    impl_->listsChanged = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &collider) == impl_->colliders.end())
        impl_->colliders.emplace_back(&collider);
    impl_->listsChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase_if(impl_->colliders, [&](const Ref<Collider>& r) { return r == &collider; });
    impl_->listsChanged = true;
    Key k = KeyOf(collider);
    std::vector<Event> ended;
    for (auto it = impl_->contacts.begin(); it != impl_->contacts.end();) {
        if (it->first.first == k || it->first.second == k) {
            Pair pair = it->second;
            if (Rigidbody* rb = pair.a ? pair.a->attachedRigidbody() : nullptr) pair.velA = rb->velocity();
            if (Rigidbody* rb = pair.b ? pair.b->attachedRigidbody() : nullptr) pair.velB = rb->velocity();
            ended.push_back({false, std::move(pair)});
            it = impl_->contacts.erase(it);
        } else {
            ++it;
        }
    }
    for (const Event& e : ended) impl_->Dispatch(e);
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.Reconcile();
    m.BeforeStep();
    m.WakeIfDisturbed();
    m.before.clear();
    for (auto& [key, p] : m.proxies)  // in key order
        if (btRigidBody* body = p.rigid()) m.before.emplace_back(key, ToGlm(body->getLinearVelocity()));
    m.world.stepSimulation(dt, 0, dt);
    m.AfterStep();
    // Contacts are read at the poses after the step, where the game now sees its objects;
    // otherwise a hit would be told a step late.
    for (const Event& e : m.Contacts()) m.Dispatch(e);
}

}  // namespace engine
