#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
// The bones game code asks for; each is the descendant object of that name (see GetBoneTransform).
enum class HumanBodyBones { Head, Neck, Spine, Chest, LeftHand, RightHand };

// What a layer is playing: a snapshot, safe to keep.
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    int nameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // whole part: completed loops
    float length = 0;          // seconds at speed 1
    float speed = 1;           // the state's own speed times its speed parameter
    bool loop = false;
    bool valid = false;        // false when the layer does not exist or nothing plays

    bool IsName(std::string_view stateName) const;  // "State" or "Layer.State"
};

// Runs a state machine from a controller file (AnimatorController) in Phase::Animators: states
// advance by the frame time times `speed`, transitions fire on their conditions and exit times,
// animation events call methods on this object's components, root motion moves the transform,
// and layers with an IK pass call Component::OnAnimatorIK on this object's components.
// A missing or broken controller is logged once; the animator then stays still and every
// operation on it is harmless.
class Animator : public Component {
public:
    // Play's "keep the time if the state already plays, else start it from 0".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::string controller;  // the controller's name in data/animators (or a path to a .json file)
    bool applyRootMotion = true;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Loads and starts another controller (states at their defaults, parameters at their defaults).
    bool SetController(const std::string& name);
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controllerAsset() const { return controller_.get(); }
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Parameters. A name the controller lacks, or of another type, is ignored with one log line.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switch at once. layer -1: the first layer with that state.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blend to `state` over normalizedDuration × the target state's length, starting it at normalizedOffset.
    void CrossFade(const std::string& state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    // This animator plays what `other` plays on every layer the two share, at the same times.
    void CopyStateFrom(const Animator& other);

    int layerCount() const;
    int GetLayerIndex(const std::string& layerName) const;  // -1 when absent
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // During a transition the current state is the one being left and the next the target.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // The descendant object named after the bone ("Head", "Neck", "Spine", "Chest", "LeftHand",
    // "RightHand"), searched depth first; null when the body has none.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // IK goals and look-at, recorded as set (the window draws them; nothing poses a skeleton).
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
    glm::quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(const glm::vec3& position);
    float lookAtWeight() const { return lookAtWeight_; }
    glm::vec3 lookAtPosition() const { return lookAtPosition_; }

    // Behaviours of a state, called on enter, exit and state-machine exit. layer -1: every layer
    // with that state. False (and a log line) when no layer has it.
    bool AddBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = -1);

    // The root motion of the last pass, in world space, whether or not it was applied.
    glm::vec3 deltaPosition() const { return deltaPosition_; }

    // One pass of the animator (the engine calls it in Phase::Animators).
    void Tick();

private:
    struct Playing {
        int state = -1;
        double time = 0;      // normalized
        double lastTime = 0;  // at the previous pass
        bool fresh = true;    // its first pass includes its start point
        bool entered = false;  // its enter was reported
    };
    struct LayerRun {
        float weight = 1;
        Playing current;
        Playing next;
        bool inTransition = false;
        double elapsed = 0;  // transition seconds
        double duration = 0;
        // The state and parameters of the last pass that found no transition to take.
        int checkedState = -1;
        uint64_t checkedVersion = 0;
    };
    struct IKGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    // A behaviour call or an animation event, queued during a pass and made after it.
    struct Hook {
        enum class Kind { Enter, Exit, MachineExit, Event };
        Hook(Kind k, int l, int s) : kind(k), layer(l), state(s) {}
        Kind kind;
        int layer = 0;
        int state = 0;
        std::string stateName;
        int stateHash = 0;
        AnimationEvent event;
    };
    struct AttachedBehaviour {
        std::string state;
        int layer;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };

    void LoadNamed();
    void ResetStates();
    int Parameter(const std::string& name, AnimatorParameterType type, const char* op) const;
    bool ResolveLayerState(const std::string& what, int hashOrMinus, bool byHash, int& layer, int& state, const char* op) const;
    void PlayResolved(int layer, int state, float normalizedTime);
    void CrossFadeResolved(int layer, int state, float normalizedDuration, float normalizedOffset);
    void ExitPlaying(int layer);  // the current and any next state of the layer
    double StateRate(int layer, const Playing& p) const;
    float RootVelocity(int layer, const Playing& p) const;
    void Advance(int layer, Playing& p, double frameTime, bool fireEvents);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void EvaluateTransitions(int layer);
    void Report(Hook hook);
    void Flush();
    void CallHook(const Hook& hook);
    void FireEvent(const AnimationEvent& e);
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    const AnimatorState& StateOf(int layer, const Playing& p) const;
    void Warn(const std::string& key, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;
    std::vector<float> floats_;
    std::vector<int> ints_;
    std::vector<char> bools_;  // bools and triggers
    std::vector<LayerRun> layers_;
    std::vector<AttachedBehaviour> behaviours_;
    std::vector<Hook> hooks_;
    std::vector<Ref<Component>> ikReceivers_;
    uint32_t ikReceiversVersion_ = 0;
    bool ikReceiversKnown_ = false;
    uint64_t paramVersion_ = 1;  // moves on with every parameter write
    bool inPass_ = false;
    bool everEnabled_ = false;
    std::array<IKGoal, 4> ik_{};
    float lookAtWeight_ = 0;
    glm::vec3 lookAtPosition_{0.0f};
    glm::vec3 deltaPosition_{0.0f};
};

}  // namespace engine
