#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Camera;
class CameraRig;
class CameraBrain;

// The cameras, rigs and brains enabled in one World, across every loaded scene. After LateUpdate
// it places each rig from its targets, then lets each brain follow the live rig.
class CameraSystem : public WorldModule {
public:
    CameraSystem();

    static CameraSystem& Get();    // needs a running World
    static CameraSystem* Find();   // null when no World runs

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(CameraRig& rig);  // enabling again makes it the most recent
    void Remove(CameraRig& rig);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    Camera* MainCamera() const;
    CameraRig* LiveRig() const;

private:
    void Step();

    struct RigEntry {
        Ref<CameraRig> rig;
        uint64_t enabledAt = 0;
    };
    std::vector<Ref<Camera>> cameras_;  // in the order they were enabled
    std::vector<RigEntry> rigs_;
    std::vector<Ref<CameraBrain>> brains_;
    uint64_t enableCount_ = 0;
};

}  // namespace engine
