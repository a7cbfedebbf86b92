/*
 * Runs a controller's state machine for one object: each layer plays a current state and, during a
 * transition, a next one as well. Tick moves the times on, collects events, starts transitions on
 * the parameters' values, applies root motion and ends with the IK calls. Whatever the pass has to
 * tell behaviours and components is queued while inPass_ is set and delivered by Flush afterwards;
 * outside a pass it is delivered at once. Parameter values and layers_ run parallel to the
 * controller's lists, so a new controller rebuilds them all.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

REFLECT_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)
REFLECT(Animator, FIELDS(controller, applyRootMotion, speed, updateMode), METHODS(SetTrigger, ResetTrigger))

namespace {
// Slack on normalized-time comparisons, so a time reached by adding frame steps still counts
// as reaching the point it lands on.
constexpr double kEps = 1e-7;
// A pass calls one event at most this many times, however many loops a long frame covers.
constexpr int kMaxEventCalls = 64;

// A bone without a case here gives an empty name, which GetBoneTransform then searches for like
// any other.
const char* BoneName(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Head: return "Head";
        case HumanBodyBones::Neck: return "Neck";
        case HumanBodyBones::Spine: return "Spine";
        case HumanBodyBones::Chest: return "Chest";
        case HumanBodyBones::LeftHand: return "LeftHand";
        case HumanBodyBones::RightHand: return "RightHand";
    }
    return "";
}

// Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
// names the first in that order wins. The starting transform itself is not tested.
Transform* FindDescendant(const Transform& t, std::string_view name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// The integers k with t + k inside the interval a pass moved through, in the order passed.
void CrossedLoops(double from, double to, double t, bool includeStart, bool loop, std::vector<long long>& out) {
    out.clear();
    // A pass that did not move crosses nothing, not even an event at its starting point.
    if (to == from) return;
    long long lo, hi;
    if (to > from) {
        // The start is left out unless asked for, because the pass that ended there has already
        // counted it; the end is included. Moving from 0.9 to 2.3 with t = 0.25 gives lo =
        // floor(0.65) + 1 = 1 and hi = floor(2.05) = 2, so the event is passed at 1.25 and 2.25.
        lo = static_cast<long long>(includeStart ? std::ceil(from - kEps - t) : std::floor(from + kEps - t) + 1);
        hi = static_cast<long long>(std::floor(to + kEps - t));
    } else {
        // The same rule backwards, with the start now at the upper end. From 2.2 down to 0.1 with
        // t = 0.5, lo = ceil(-0.4) = 0 and hi = ceil(1.7) - 1 = 1, which gives loops 1 and 0 once
        // reversed.
        lo = static_cast<long long>(std::ceil(to - kEps - t));
        hi = static_cast<long long>(includeStart ? std::floor(from + kEps - t) : std::ceil(from - kEps - t) - 1);
    }
    // Without looping the event exists once, at k = 0, although the state's time may run on past
    // 1.
    if (!loop) {
        lo = std::max(lo, 0LL);
        hi = std::min(hi, 0LL);
    }
    // The cut keeps the 64 lowest loops, whichever way the time ran.
    if (hi - lo >= kMaxEventCalls) hi = lo + kMaxEventCalls - 1;
    for (long long k = lo; k <= hi; ++k) out.push_back(k);
    if (to < from) std::reverse(out.begin(), out.end());
}
}  // namespace

// Takes a bare state name or one prefixed with its layer: for layer "Base" and state "Idle", both
// "Idle" and "Base.Idle" match.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (!valid) return false;
    if (stateName == name) return true;
    // The length is compared first, which makes the index of the dot and both substr calls valid
    // for a shorter name.
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.substr(0, layerName.size()) == layerName &&
           stateName[layerName.size()] == '.' && stateName.substr(layerName.size() + 1) == name;
}

// ---- lifecycle ----

void Animator::Awake() { LoadNamed(); }

void Animator::OnEnable() {
    World::Current().Module<AnimatorSystem>().Add(this);
    // Re-enabled: the state machine starts again from its default states; parameters stay.
    if (everEnabled_) ResetStates();
    // Set after the test, so the first enable leaves the layers as they are and later ones reset
    // them.
    everEnabled_ = true;
}

// Reports the machine's exit for each state whose enter was reported, including the one being
// faded to. The entered flags are then cleared, so the same states are not reported again.
void Animator::OnDisable() {
    if (controller_) {
        for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
            LayerRun& run = layers_[i];
            if (run.current.entered) Report({Hook::Kind::MachineExit, i, run.current.state});
            if (run.inTransition && run.next.entered) Report({Hook::Kind::MachineExit, i, run.next.state});
            run.current.entered = run.next.entered = false;
        }
    }
    // There may be no current World by now, in which case there is no list to leave.
    if (World* w = World::CurrentOrNull()) w->Module<AnimatorSystem>().Remove(this);
}

// A name that fails to load still replaces the old controller: the animator is left without one,
// its layers and parameters gone, and false is returned.
bool Animator::SetController(const std::string& name) {
    controller = name;
    LoadNamed();
    return controller_ != nullptr;
}

// Every other way of setting a controller ends here. Null is allowed and empties the parameters
// and layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    loadedName_ = controller = controller_ ? controller_->name : std::string();
    const size_t n = controller_ ? controller_->parameters.size() : 0;
    // Each parameter gets a slot in all three arrays, so the one index FindParameter returns fits
    // whichever array its type uses. Triggers share bools_ with the Bool parameters.
    floats_.assign(n, 0);
    ints_.assign(n, 0);
    bools_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        floats_[i] = p.defaultFloat;
        ints_[i] = p.defaultInt;
        bools_[i] = p.defaultBool ? 1 : 0;
    }
    ++paramVersion_;
    ResetStates();
}

void Animator::LoadNamed() {
    // Copied, because SetController overwrites `controller` before the name is put back at the
    // end.
    std::string name = controller;
    std::shared_ptr<const AnimatorController> c;
    if (!name.empty()) c = World::Current().Module<AnimatorSystem>().Controller(name);
    SetController(std::move(c));
    controller = loadedName_ = name;  // keep the name as written, even when it failed to load
}

// Drops the running states without reporting their exits, along with any hooks still queued. Layer
// weights go back to the controller's values too, so an earlier SetLayerWeight is lost.
void Animator::ResetStates() {
    layers_.clear();
    hooks_.clear();
    deltaPosition_ = glm::vec3(0.0f);
    if (!controller_) return;
    for (const AnimatorLayer& l : controller_->layers) {
        LayerRun run;
        run.weight = l.weight;
        run.current.state = l.defaultState;
        layers_.push_back(run);  // its enter is reported at the first pass
    }
}

// ---- parameters ----

void Animator::Warn(const std::string& key, const std::string& text) const { Log::Once(LogLevel::Warning, "animator:" + key, text); }

// Gives the parameter's index, or -1 when the caller must do nothing. A missing controller is
// silent; a missing name or a wrong type is warned about once for its key.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* op) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) {
        Warn(controller_->file + ":" + name, "animator " + controller_->name + ": no parameter \"" + name + "\" (" + op + " ignored)");
        return -1;
    }
    AnimatorParameterType actual = controller_->parameters[i].type;
    // A trigger may be read and written as a Bool, but a Bool may not be used as a trigger.
    bool boolish = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    if (actual != type && !boolish) {
        Warn(controller_->file + ":" + name + ":" + op,
             "animator " + controller_->name + ": parameter \"" + name + "\" has another type (" + op + " ignored)");
        return -1;
    }
    return i;
}

// The trigger stays set until a transition that names it is taken or ResetTrigger clears it, so
// one set during a fade can still act after it.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) {
        bools_[i] = 1;
        // Each write to a parameter must raise the version: EvaluateTransitions skips transitions
        // that lack an exit time while the version stands still.
        ++paramVersion_;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) {
        bools_[i] = 0;
        ++paramVersion_;
    }
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) {
        bools_[i] = value ? 1 : 0;
        ++paramVersion_;
    }
}
bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    // A parameter that is missing or of another type reads as false; the number getters give 0
    // likewise.
    return i >= 0 && bools_[i] != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
        floats_[i] = value;
        ++paramVersion_;
    }
}
float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? floats_[i] : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
        ints_[i] = value;
        ++paramVersion_;
    }
}
int Animator::GetInteger(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? ints_[i] : 0;
}
bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---- playing ----

bool Animator::ResolveLayerState(const std::string& what, int hash, bool byHash, int& layer, int& state, const char* op) const {
    if (!controller_) return false;
    const auto& layers = controller_->layers;
    const std::string label = byHash ? "hash " + std::to_string(hash) : "\"" + what + "\"";
    // -1 means any layer; anything lower, or past the last layer, is refused.
    if (layer >= static_cast<int>(layers.size()) || layer < -1) {
        Warn(controller_->file + ":layer:" + std::to_string(layer), "animator " + controller_->name + ": no layer " +
                                                                        std::to_string(layer) + " (" + op + " " + label + " ignored)");
        return false;
    }
    // With -1 the layers are tried from 0 up and the first that has the state wins. `layer` is
    // then overwritten with its index: a state found only on layer 1 turns -1 into 1.
    for (int i = layer < 0 ? 0 : layer; i < static_cast<int>(layers.size()); ++i) {
        int s = byHash ? layers[i].FindStateByHash(hash) : layers[i].FindState(what);
        if (s >= 0) {
            layer = i;
            state = s;
            return true;
        }
        // A layer given by number is the only one looked at.
        if (layer >= 0) break;
    }
    Warn(controller_->file + ":state:" + label, "animator " + controller_->name + ": no state " + label + " (" + op + " ignored)");
    return false;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    int s = -1;
    if (ResolveLayerState(state, 0, false, layer, s, "Play")) PlayResolved(layer, s, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int s = -1;
    if (ResolveLayerState({}, stateHash, true, layer, s, "Play")) PlayResolved(layer, s, normalizedTime);
}
void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer, float normalizedOffset) {
    int s = -1;
    if (ResolveLayerState(state, 0, false, layer, s, "CrossFade")) CrossFadeResolved(layer, s, normalizedDuration, normalizedOffset);
}
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    int s = -1;
    if (ResolveLayerState({}, stateHash, true, layer, s, "CrossFade")) CrossFadeResolved(layer, s, normalizedDuration, normalizedOffset);
}

void Animator::ExitPlaying(int layer) {
    LayerRun& run = layers_[layer];
    if (run.current.entered) Report({Hook::Kind::Exit, layer, run.current.state});
    if (run.inTransition && run.next.entered) Report({Hook::Kind::Exit, layer, run.next.state});
    run.inTransition = false;
}

void Animator::PlayResolved(int layer, int state, float normalizedTime) {
    LayerRun& run = layers_[layer];
    double time = normalizedTime;
    // kKeepTime asks for the state without asking for a time. If the layer is already playing it,
    // nothing happens, so calling Play every frame does not restart it; an explicit time does
    // restart it, with an exit and an enter.
    if (normalizedTime == kKeepTime) {
        if (run.inTransition && run.next.state == state) {
            // Already on its way there: arrive now.
            if (run.current.entered) Report({Hook::Kind::Exit, layer, run.current.state});
            run.current = run.next;
            run.inTransition = false;
            return;
        }
        if (!run.inTransition && run.current.state == state) return;
        time = 0;
    }
    if (!std::isfinite(time)) time = 0;
    ExitPlaying(layer);
    Playing p;
    p.state = state;
    // Equal times mean that no stretch has been played yet; the next Advance starts its interval
    // here.
    p.time = p.lastTime = time;
    p.entered = true;
    layers_[layer].current = p;
    // Reported once the new state is in place, so a behaviour that asks for the current state sees
    // this one.
    Report({Hook::Kind::Enter, layer, state});
}

// Starts a fade to `state`. Its enter is reported now, while the state being left keeps running
// and has its exit reported when Tick ends the fade.
void Animator::CrossFadeResolved(int layer, int state, float normalizedDuration, float normalizedOffset) {
    LayerRun& run = layers_[layer];
    const AnimatorState& target = controller_->layers[layer].states[state];
    // The duration is a share of the target state's length, not of the one being left: 0.25 into a
    // 2 s state fades for 0.5 s. Negative and non-finite values give 0, which means an immediate
    // switch.
    const double seconds = std::isfinite(normalizedDuration) ? std::max(0.0f, normalizedDuration) * static_cast<double>(target.length) : 0;
    const double offset = std::isfinite(normalizedOffset) ? normalizedOffset : 0;
    if (run.inTransition) {
        // Interrupted: the state it was heading for is the one being left now.
        if (run.current.entered) Report({Hook::Kind::Exit, layer, run.current.state});
        // A layer holds two states at most, so the old target becomes the current state at once,
        // at the time it had reached, and the new fade starts from there.
        run.current = run.next;
        run.inTransition = false;
    }
    Playing p;
    p.state = state;
    p.time = p.lastTime = offset;
    p.entered = true;
    if (seconds <= 0) {
        ExitPlaying(layer);
        run.current = p;
    } else {
        // Only a positive duration gets here, which lets Tick divide by it when blending root
        // motion.
        run.next = p;
        run.inTransition = true;
        run.elapsed = 0;
        run.duration = seconds;
    }
    Report({Hook::Kind::Enter, layer, state});
}

// Takes over what another animator is playing, layer by layer, for as many layers as both have.
// Parameters and layer weights stay this animator's own.
void Animator::CopyStateFrom(const Animator& other) {
    if (!controller_ || !other.controller_ || &other == this) return;
    // Two separately loaded controllers count as the same when they come from one file, since
    // their state indices then agree.
    const bool same = controller_ == other.controller_ || controller_->file == other.controller_->file;
    const int n = static_cast<int>(std::min(layers_.size(), other.layers_.size()));
    for (int i = 0; i < n; ++i) {
        const LayerRun& src = other.layers_[i];
        if (!same) {
            // Indices of different controllers cannot be compared, so the state is matched by
            // name. A layer without that name carries on undisturbed, and a fade in the other
            // animator is not carried over.
            const std::string& name = other.StateOf(i, src.current).name;
            int s = controller_->layers[i].FindState(name);
            if (s >= 0) PlayResolved(i, s, static_cast<float>(src.current.time));
            continue;
        }
        ExitPlaying(i);
        LayerRun& run = layers_[i];
        float weight = run.weight;
        run = src;
        run.weight = weight;
        run.checkedState = -1;  // what the other animator checked says nothing of our parameters
        // Both enters are reported just below, or there is no next state; leaving a copied false
        // here would make Tick report the current state's enter again.
        run.current.entered = run.next.entered = true;
        Report({Hook::Kind::Enter, i, run.current.state});
        if (run.inTransition) Report({Hook::Kind::Enter, i, run.next.state});
    }
}

// ---- layers and queries ----

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }
int Animator::GetLayerIndex(const std::string& layerName) const { return controller_ ? controller_->FindLayer(layerName) : -1; }
std::string Animator::GetLayerName(int layer) const {
    return controller_ && layer >= 0 && layer < layerCount() ? controller_->layers[layer].name : std::string();
}
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        if (controller_) Warn(controller_->file + ":layer:" + std::to_string(layer), "animator " + controller_->name + ": no layer " + std::to_string(layer));
        return 0;
    }
    return layers_[layer].weight;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        if (controller_) Warn(controller_->file + ":layer:" + std::to_string(layer), "animator " + controller_->name + ": no layer " + std::to_string(layer));
        return;
    }
    // The weight also decides whether a layer above the first has its events heard: at 0 they are
    // skipped, not saved up.
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Checks nothing: the controller must be set and the layer and state indices must belong to it.
const AnimatorState& Animator::StateOf(int layer, const Playing& p) const { return controller_->layers[layer].states[p.state]; }

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState& s = StateOf(layer, p);
    info.name = s.name;
    info.layerName = controller_->layers[layer].name;
    info.nameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    // The time counts loops and is not wrapped: 2.25 is a quarter into the third loop.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = s.length;
    // The state's own speed times its parameter; the animator-wide `speed` is not included, unlike
    // in StateRate.
    info.speed = static_cast<float>(s.speed * (s.speedParameter >= 0 ? floats_[s.speedParameter] : 1.0f));
    info.loop = s.loop;
    info.valid = true;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[layer].current);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // Without a transition run.next may still hold an old state, so the flag decides and not its
    // contents.
    if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
    return Info(layer, layers_[layer].next);
}
bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < layerCount() && layers_[layer].inTransition; }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const { return FindDescendant(transform(), BoneName(bone)); }

// ---- IK ----

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) { ik_[static_cast<size_t>(goal) % 4].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { ik_[static_cast<size_t>(goal) % 4].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<size_t>(goal) % 4].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<size_t>(goal) % 4].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal) % 4].position; }
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal) % 4].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal) % 4].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal) % 4].rotationWeight; }
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = std::clamp(weight, 0.0f, 1.0f); }
void Animator::SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }

// ---- behaviours ----

bool Animator::AddBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour, int layer) {
    if (!behaviour) return false;
    bool found = false;
    if (controller_)
        for (int i = 0; i < static_cast<int>(controller_->layers.size()); ++i)
            if ((layer < 0 || layer == i) && controller_->layers[i].FindState(state) >= 0) found = true;
    if (!found) {
        Log::Warning(DebugPath() + ": no state \"" + state + "\" to attach a behaviour to");
        return false;
    }
    // SetController does not touch this list, so a behaviour outlives a change of controller and
    // is matched by state name against the new one.
    behaviours_.push_back({state, layer, std::move(behaviour)});
    return true;
}

// Fills in the state's name and hash now, since by the time a queued hook is delivered the
// controller may have been replaced.
void Animator::Report(Hook hook) {
    if (!controller_ || hook.layer >= static_cast<int>(controller_->layers.size())) return;
    const AnimatorState& s = controller_->layers[hook.layer].states[hook.state];
    hook.stateName = s.name;
    hook.stateHash = s.fullPathHash;
    if (inPass_) hooks_.push_back(std::move(hook));
    else CallHook(hook);
}

void Animator::CallHook(const Hook& hook) {
    // The copy also shares ownership of each behaviour, so none is freed in the middle of its own
    // call.
    auto list = behaviours_;  // a behaviour may attach others
    for (const AttachedBehaviour& b : list) {
        if (b.state != hook.stateName || (b.layer >= 0 && b.layer != hook.layer)) continue;
        StateMachineBehaviour* sb = b.behaviour.get();
        switch (hook.kind) {
            case Hook::Kind::Enter:
                World::Guard(this, "OnStateEnter", [&] { sb->OnStateEnter(this, hook.stateHash, hook.layer); });
                break;
            case Hook::Kind::Exit:
                World::Guard(this, "OnStateExit", [&] { sb->OnStateExit(this, hook.stateHash, hook.layer); });
                break;
            case Hook::Kind::MachineExit:
                World::Guard(this, "OnStateMachineExit", [&] { sb->OnStateMachineExit(this, hook.stateHash, hook.layer); });
                break;
            // Animation events are delivered by FireEvent, not by behaviours.
            case Hook::Kind::Event: break;
        }
    }
}

void Animator::FireEvent(const AnimationEvent& e) {
    Object& self = gameObject();
    Binding b;
    b.target = &self;
    b.method = e.method;
    b.where = e.where;
    if (e.hasArg) {
        b.arg = Binding::Arg::Constant;
        if (e.objectArg) {
            // The path is first tried below this object and then in the whole scene. If both fail,
            // the event is still sent, with a null object as its argument.
            Transform* t = transform().Find(e.objectPath);
            Object* o = t ? &t->gameObject() : Object::Find(e.objectPath);
            if (!o) Log::Once(LogLevel::Warning, "animator:event-object:" + e.where + self.DebugPath(),
                              e.where + ": animation event " + e.method + " on " + self.DebugPath() + ": no object \"" + e.objectPath + "\"");
            b.constant = Boxed(static_cast<Entity*>(o));
        } else {
            b.constant = e.constant;
        }
    }
    if (!e.component.empty()) {
        // A named component type gets a single call, and the search for receivers below is
        // skipped.
        b.component = e.component;
        InvokeBinding(b, nullptr);
        return;
    }
    // No type named: every component of the object that has the method.
    std::vector<std::pair<std::string, int>> receivers;
    std::map<std::string, int> seen;
    for (auto& c : self.components()) {
        if (c->isDestroying()) continue;
        const TypeInfo& type = c->Type();
        // Counts components of one type from 1, so two of type "Door" become ("Door", 1) and
        // ("Door", 2) and each can be addressed.
        int index = ++seen[type.name];
        if (type.ResolveMethod(e.method, b.constant.kind(), e.hasArg)) receivers.emplace_back(type.name, index);
    }
    if (receivers.empty()) {
        Log::Once(LogLevel::Warning, "animator:event:" + e.where + self.DebugPath(),
                  e.where + ": animation event " + e.method + " has no receiver on " + self.DebugPath());
        return;
    }
    // The receivers were gathered before the first call, because a called method may add or remove
    // components and upset a walk over the live list.
    for (auto& [type, index] : receivers) {
        b.component = type;
        b.componentIndex = index;
        InvokeBinding(b, nullptr);
    }
}

// Delivers the queued hooks in the order the pass made them.
void Animator::Flush() {
    Ref<Animator> self(this);
    while (!hooks_.empty()) {
        std::vector<Hook> batch;
        // Taking the queue away first lets the called code queue hooks or clear hooks_ without
        // disturbing this loop. Hooks already in the batch are still delivered after a reset.
        batch.swap(hooks_);
        for (const Hook& h : batch) {
            // Any call may destroy this animator, so it is checked before each hook and no member
            // is touched once it is gone.
            if (!self || isDestroying()) return;
            if (h.kind == Hook::Kind::Event) FireEvent(h.event);
            else CallHook(h);
        }
    }
}

// ---- the pass ----

double Animator::StateRate(int layer, const Playing& p) const {
    const AnimatorState& s = StateOf(layer, p);
    double param = s.speedParameter >= 0 ? floats_[s.speedParameter] : 1.0;
    return static_cast<double>(speed) * s.speed * param;
}

// Scaled by the playing rate as well, so a state at half speed also covers half the ground, and
// one running backwards moves back.
float Animator::RootVelocity(int layer, const Playing& p) const {
    const AnimatorState& s = StateOf(layer, p);
    double scale = s.rootMotionParameter >= 0 ? floats_[s.rootMotionParameter] : 1.0;
    return static_cast<float>(s.rootMotionSpeed * scale * StateRate(layer, p));
}

void Animator::Advance(int layer, Playing& p, double frameTime, bool fireEvents) {
    const AnimatorState& s = StateOf(layer, p);
    p.lastTime = p.time;
    // Time is kept in lengths of the state: 0.5 s at rate 1 in a 2 s state adds 0.25.
    p.time += frameTime * StateRate(layer, p) / s.length;
    if (fireEvents && !s.events.empty()) {
        // Kept between passes, so a walking crowd does not allocate every frame; nothing called
        // from here runs game code.
        static thread_local std::vector<long long> loops;
        // In the order the pass went through them: loop by loop, events by time within one.
        static thread_local std::vector<std::pair<double, size_t>> due;
        due.clear();
        for (size_t e = 0; e < s.events.size(); ++e) {
            CrossedLoops(p.lastTime, p.time, s.events[e].time, p.fresh, s.loop, loops);
            // Adding the loop number puts all events on one time line: passing from 0.7 to 1.3
            // with events at 0.2 and 0.8 gives 1.2 and 0.8, and the sort then puts 0.8 first.
            for (long long k : loops) due.emplace_back(static_cast<double>(k) + s.events[e].time, e);
        }
        const bool forward = p.time >= p.lastTime;
        // A stable sort leaves events at the same time in the state's own order, in either
        // direction.
        std::stable_sort(due.begin(), due.end(), [forward](const auto& a, const auto& b) { return forward ? a.first < b.first : a.first > b.first; });
        for (auto& [at, e] : due) {
            Hook h{Hook::Kind::Event, layer, p.state};
            // The event is copied into the hook, so it can still be fired after an earlier hook
            // has swapped the controller.
            h.event = s.events[e];
            hooks_.push_back(std::move(h));
        }
    }
    // From the next pass on, the starting point belongs to the pass that ended there.
    p.fresh = false;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    // Every condition must hold; a transition without conditions passes, which leaves its exit
    // time, if any, to decide.
    for (const AnimatorCondition& c : t.conditions) {
        const bool isInt = c.type == AnimatorParameterType::Int;
        const float f = floats_[c.parameter];
        const int n = ints_[c.parameter];
        // Int parameters are compared with the threshold cut to a whole number: 2.7 counts as 2,
        // so "greater" needs 3.
        const int threshold = static_cast<int>(c.threshold);
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = bools_[c.parameter] != 0; break;
            case Mode::IfNot: ok = bools_[c.parameter] == 0; break;
            case Mode::Greater: ok = isInt ? n > threshold : f > c.threshold; break;
            case Mode::Less: ok = isInt ? n < threshold : f < c.threshold; break;
            case Mode::Equals: ok = n == threshold; break;
            case Mode::NotEqual: ok = n != threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

namespace {
// Whether the pass from `from` to `to` reached the exit time: once per loop below 1 on a
// looping state, otherwise once the time is there.
bool ExitTimeReached(double from, double to, double exitTime, bool loop) {
    if (to < from) return false;  // running backwards never reaches an exit time
    // Stays true on every later pass, so a condition that comes true after the end can still let
    // the state go.
    if (!loop) return to + kEps >= exitTime;
    // True in the pass that crosses the point in some loop. For 0.75, going from 1.7 to 1.8 gives
    // floor(1.05) = 1 above floor(0.95) = 0; from 1.8 to 1.9 both are 1, so the next chance is at
    // 2.75. The last test rules out crossings before the first exit point.
    if (exitTime < 1) return std::floor(to + kEps - exitTime) > std::floor(from + kEps - exitTime) && to + kEps >= exitTime;
    // From 1 up it is one moment in the whole play: 2.5 is reached going from 2.4 to 2.6 and not
    // again at 3.5.
    return from + kEps < exitTime && to + kEps >= exitTime;
}
}  // namespace

void Animator::EvaluateTransitions(int layer) {
    LayerRun& run = layers_[layer];
    const AnimatorLayer& spec = controller_->layers[layer];
    const AnimatorState& current = spec.states[run.current.state];
    // Conditions read only parameters: when neither they nor the state changed since a pass that
    // found no way out, only transitions waiting for an exit time can have become due.
    const bool unchanged = run.checkedState == run.current.state && run.checkedVersion == paramVersion_;
    const auto& candidates = unchanged ? spec.leavingOnExitTime[run.current.state] : spec.leaving[run.current.state];
    // List order is priority: the first transition that is due is taken and the rest are not
    // looked at.
    for (int index : candidates) {
        const AnimatorTransition& t = spec.transitions[index];
        if (t.hasExitTime && !ExitTimeReached(run.current.lastTime, run.current.time, t.exitTime, current.loop)) continue;
        if (!ConditionsHold(t)) continue;
        // The transition takes the triggers it used, so one trigger makes one transition.
        for (const AnimatorCondition& c : t.conditions)
            if (c.type == AnimatorParameterType::Trigger) {
                // The parameters are shared by the layers, and Tick goes through those in order,
                // so a lower layer takes a trigger before a higher one can see it.
                bools_[c.parameter] = 0;
                ++paramVersion_;
            }
        CrossFadeResolved(layer, t.to, t.duration, t.offset);
        return;
    }
    // Reached only when no transition was taken, which is what the shortcut above relies on.
    run.checkedState = run.current.state;
    run.checkedVersion = paramVersion_;
}

void Animator::Tick() {
    if (!controller_ || layers_.empty()) return;
    std::shared_ptr<const AnimatorController> keep = controller_;  // the pass reads it throughout
    const double frameTime = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // From here to the Flush, reports are queued, so no behaviour runs while layers_ is being
    // walked.
    inPass_ = true;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        LayerRun& run = layers_[i];
        // A default state has been set but not announced; its enter goes out before any event of
        // its first pass.
        if (!run.current.entered) {
            run.current.entered = true;
            Report({Hook::Kind::Enter, i, run.current.state});
        }
        // Events of a layer that does not count are not heard; the first layer always counts.
        const bool fire = i == 0 || run.weight > 0;
        Advance(i, run.current, frameTime, fire);
        if (run.inTransition) {
            Advance(i, run.next, frameTime, fire);
            // Follows the animator's speed but not the states' own. The absolute value lets a fade
            // finish when playing backwards, and a speed of 0 holds it still.
            run.elapsed += std::abs(frameTime * speed);
            if (run.elapsed + 1e-9 >= run.duration) {
                if (run.current.entered) Report({Hook::Kind::Exit, i, run.current.state});
                // The new state keeps the time it reached during the fade, and its own transitions
                // are first examined in the next pass.
                run.current = run.next;
                run.inTransition = false;
            }
        } else {
            // Not done during a fade, so a transition never interrupts another; only calls from
            // outside can.
            EvaluateTransitions(i);
        }
    }
    // Root motion comes from the first layer, blended across its transition.
    const LayerRun& base = layers_[0];
    float velocity = RootVelocity(0, base.current);
    if (base.inTransition) {
        // At 0.1 s into a 0.4 s fade w is 0.25, so velocities 2 and 4 blend to 2 x 0.75 + 4 x 0.25
        // = 2.5.
        const float w = static_cast<float>(std::clamp(base.elapsed / base.duration, 0.0, 1.0));
        velocity = velocity * (1 - w) + RootVelocity(0, base.next) * w;
    }
    // Worked out even when applyRootMotion is off, in which case the object is not moved by it.
    deltaPosition_ = transform().forward() * (velocity * static_cast<float>(frameTime));
    if (applyRootMotion && velocity != 0) transform().SetPosition(transform().position() + deltaPosition_);
    // Cleared before the Flush, so a Play made by a hook reports its exit and enter at once, ahead
    // of the hooks still waiting in the batch.
    inPass_ = false;

    Flush();

    // The IK pass, for every layer that asks for one.
    if (!controller_ || isDestroying() || !isActiveAndEnabled()) return;
    // `keep` holds the controller through the IK calls unless an event swapped it.
    if (controller_ != keep) keep = controller_;
    // A reference into the controller that `keep` owns, so it stays valid if an IK call swaps
    // controller_.
    const std::vector<int>& ikLayers = keep->ikLayers;
    if (ikLayers.empty()) return;
    // The components that have an IK moment, worked out again only when the object's list
    // changes (the others' moment does nothing).
    const Object& self = gameObject();
    // The flag covers the first pass, when there is no stored version to compare with.
    if (!ikReceiversKnown_ || ikReceiversVersion_ != self.componentsVersion()) {
        ikReceivers_.clear();
        for (auto& c : self.components())
            if (c->Type().hasAnimatorIK) ikReceivers_.emplace_back(c.get());
        ikReceiversVersion_ = self.componentsVersion();
        ikReceiversKnown_ = true;
    }
    // As they stand now: one an IK call adds waits for the next pass. A body carries one or two,
    // so they are held on the stack.
    std::array<Ref<Component>, 8> held;
    std::vector<Ref<Component>> many;
    const Ref<Component>* targets = held.data();
    const size_t count = ikReceivers_.size();
    // Up to 8 receivers are copied to the stack and more go to the vector. Either way the loop
    // walks a copy, not the member list.
    if (count <= held.size()) {
        std::copy(ikReceivers_.begin(), ikReceivers_.end(), held.begin());
    } else {
        many = ikReceivers_;
        targets = many.data();
    }
    // All receivers are called for one layer before the next layer starts.
    for (int layer : ikLayers)
        for (size_t i = 0; i < count; ++i) {
            // Looked up again for each call, since an earlier one may have destroyed or disabled
            // this component.
            Component* c = targets[i].Get();
            if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
            World::Guard(c, "OnAnimatorIK", [c, layer] { c->OnAnimatorIK(layer); });
        }
}

}  // namespace engine
