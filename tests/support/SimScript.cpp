/*
 * Turns script text into steps and plays them against a running Sim. ParseScript cuts the text at
 * semicolons and ParseStep checks each piece, so mistakes of form are found before anything runs.
 * RunStep then acts through reflection, touches, ads or waiting and passes errors back as text,
 * where an empty string means success. Waiting steps drive the clock themselves through RunUntil,
 * so pointers into the scene found before a wait may be gone after it. RunSim puts it together:
 * check the request, build the Sim, seed the saves, load a scene, run.
 */
#include "tests/support/SimScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"
#include "framework/EventName.h"
#include "tests/support/Sim.h"

namespace sim {

namespace {

constexpr double kEpsilon = 1e-6;

// quoted keeps apart what the text alone cannot: "5" in quotes is a string, bare 5 a number. start
// lets the type step take the rest of its text as written.
struct Token {
    std::string text;
    bool quoted = false;
    size_t start = 0;  // where it begins in the step's text
};

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Quote(const std::string& step) { return "step '" + step + "'"; }

// Splits on whitespace; "double quotes" make one token, with \" and \\ inside.
bool Tokenize(const std::string& text, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isspace is undefined for negative values, which a plain char holds for
        // bytes above 127 on many platforms.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        Token t;
        t.start = i;
        // Quotes count only at the start of a token; in a"b the quote is an ordinary character.
        if (text[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                // A backslash takes whatever follows literally, so \n yields the letter n, not a
                // line break.
                if (c == '\\' && i < text.size()) {
                    t.text += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) {
                error = "a quoted string is not closed";
                return false;
            }
            if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
                error = "expected a space after the quoted string";
                return false;
            }
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) t.text += text[i++];
        }
        // Reached for an empty pair of quotes as well, so "" is a real argument with empty text.
        out.push_back(std::move(t));
    }
    return true;
}

bool IsIdentifier(const std::string& s) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (s.empty() || !letter(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// "Type.Member" into its halves.
bool SplitMember(const std::string& s, std::string& type, std::string& member) {
    // Splits at the first dot; in A.B.C the second half is B.C, which is no identifier, so it is
    // refused. type and member are written even then.
    auto dot = s.find('.');
    if (dot == std::string::npos) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return IsIdentifier(type) && IsIdentifier(member);
}

std::optional<double> Number(const Token& t) {
    // A quoted number is text by intent and is not read as a number here.
    if (t.quoted) return std::nullopt;
    auto n = ParseNumber(t.text);
    if (!n) return std::nullopt;
    // Fractions pass through float on the way: 0.3 arrives as about 0.30000001.
    return n->IsInt() ? static_cast<double>(n->AsInt()) : static_cast<double>(n->AsFloat());
}

// The object at "a/b/c" by names from the scene roots, inactive ones included.
engine::Object* FindChildByPath(engine::Object& from, const std::vector<std::string>& parts, size_t index) {
    // All names are used up, so from is the object asked for. A path of one name ends here at
    // once, with the root itself.
    if (index == parts.size()) return &from;
    for (engine::Transform* child : from.transform().children()) {
        engine::Object& o = child->gameObject();
        if (o.isDestroying() || o.name != parts[index]) continue;
        // A dead end does not stop the search: with two siblings named panel and ok only under the
        // second, panel/ok is still found.
        if (engine::Object* found = FindChildByPath(o, parts, index + 1)) return found;
    }
    return nullptr;
}

engine::Object* FindByPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        // a//b gives an empty middle name, which matches only an object whose name is empty. An
        // empty path gives one empty name, so parts[0] exists.
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (engine::Scene* scene : engine::World::Current().scenes())
        for (engine::Object* root : scene->roots) {
            // Objects being destroyed are passed over, so a new one of the same name can be found
            // while the old one is still listed.
            if (root->isDestroying() || root->name != parts[0]) continue;
            if (engine::Object* found = FindChildByPath(*root, parts, 1)) return found;
        }
    return nullptr;
}

std::string DescribeArg(const ScriptStep& s, const engine::Boxed& arg) {
    if (!s.hasArg) return "no argument";
    switch (arg.kind()) {
        case engine::Boxed::Kind::Int: return "an int (" + arg.ToJson() + ")";
        case engine::Boxed::Kind::Float: return "a float (" + arg.ToJson() + ")";
        case engine::Boxed::Kind::Bool: return "a bool (" + arg.ToJson() + ")";
        case engine::Boxed::Kind::String: return "a string (" + arg.ToJson() + ")";
        default: return "an object (" + s.argPath + ")";
    }
}

// Tries a method first, then a settable field, then explains the mismatch. Static methods run
// without an instance; everything else goes to the first component of the type in world order that
// is not being destroyed, on an active object or not.
std::string RunCall(const ScriptStep& s) {
    const engine::TypeInfo* type = engine::reflect::Find(s.name);
    if (!type || !type->isComponent) return "there is no component type " + s.name;

    engine::Boxed arg = s.arg;
    // Looked up when the step runs and not when it is parsed, so the object may come from a scene
    // loaded by an earlier step.
    if (!s.argPath.empty()) {
        engine::Object* o = FindByPath(s.argPath);
        if (!o) return "there is no object at " + s.argPath + " in the loaded scenes";
        arg = engine::Boxed(static_cast<engine::Entity*>(o));
    }

    // The argument's kind picks the overload, so 5 and "5" may reach different methods.
    const engine::MethodInfo* method = type->ResolveMethod(s.member, arg.kind(), s.hasArg);
    // Without an argument, a method that takes an object gets none (null), as a binding gives it.
    if (!method && !s.hasArg) method = type->ResolveMethod(s.member, engine::Boxed::Kind::Null, true);
    if (method && method->isStatic) {
        engine::World::Guard(nullptr, s.member.c_str(), [&] { method->call(nullptr, arg); });
        return "";
    }

    // Looked for before it is known to be needed. A missing target is an error only once a method
    // or field has matched, so a misspelled member is reported as such even when no component is
    // there.
    engine::Component* target = nullptr;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true)) {
        for (auto& c : o->components())
            if (!c->isDestroying() && type->isInstance && type->isInstance(*c)) {
                target = c.get();
                break;
            }
        if (target) break;
    }

    if (method) {
        if (!target) return "there is no " + s.name + " in the loaded scenes";
        engine::World::Guard(target, s.member.c_str(), [&] { method->call(target, arg); });
        return "";
    }
    // A field is assigned only when an argument was given; call T.F without one ends in the
    // messages below.
    if (const engine::FieldInfo* field = type->FindField(s.member); field && field->set && s.hasArg) {
        if (!target) return "there is no " + s.name + " in the loaded scenes";
        if (!field->set(target, arg)) return s.name + "." + s.member + " cannot take " + DescribeArg(s, arg);
        return "";
    }
    auto overloads = type->FindMethods(s.member);
    if (overloads.empty()) return s.name + " has no method " + s.member;
    std::string takes;
    for (const engine::MethodInfo* m : overloads) takes += (takes.empty() ? "" : " or ") + std::string(engine::ArgKindName(m->arg));
    return s.name + "." + s.member + " takes " + takes + ", not " + DescribeArg(s, arg);
}

// ---- touches the script makes: one finger, down and up again within the step ----
constexpr int kScriptFinger = 0;
// With the frame that puts the finger down and the one that lifts it, a swipe takes 1 + 6 + 1 = 8
// frames.
constexpr int kSwipeFrames = 6;
constexpr double kSwipeLength = 0.3;  // of the screen's width or height

// Scales fractions to pixels: on a 1080 by 2340 screen, 0.5 and 0.25 give (540, 585).
glm::vec2 ScreenPoint(double x, double y) {
    return {static_cast<float>(x * engine::Screen::width()), static_cast<float>(y * engine::Screen::height())};
}

std::string Describe(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// Down at `from`, through `path` one point a frame, held `holdSeconds` of game time, then up.
std::string TouchScreen(Sim& sim, glm::vec2 from, const std::vector<glm::vec2>& path = {}, double holdSeconds = 0) {
    auto& input = engine::InputModule::Get();
    if (!input.BeginTouch(kScriptFinger, from)) return "the script's finger is already down";
    // Down for the hold's length: from the frame it comes down to the frame it comes up.
    const double holdEnd = engine::Time::timeExact + holdSeconds;
    sim.Step(1);
    for (glm::vec2 p : path) {
        input.MoveTouch(kScriptFinger, p);
        sim.Step(1);
    }
    std::string why;
    if (holdSeconds > 0) {
        auto r = sim.RunUntil([holdEnd] { return engine::Time::timeExact >= holdEnd - kEpsilon; });
        if (!r.done()) why = r.why;
    }
    // Lifted even when the hold gave up; a finger left down would make the next touch fail at
    // BeginTouch.
    input.EndTouch(kScriptFinger);
    sim.Step(1);
    return why;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Waits (within `timeout` of game time) until `find` finds something: a scene asked for in a
// step loads on the next frame. Empty when found, else why not.
template <class Find, class Missing>
std::string WaitToFind(Sim& sim, double timeout, Find find, Missing missing) {
    // find runs before the first frame, so something already there costs no time.
    auto r = sim.RunUntil(find, timeout);
    if (r.done()) return "";
    // A step limit that was hit has its own explanation; only a plain timeout asks missing, which
    // then describes the state at the end.
    if (r.kind != Sim::RunOutcome::Kind::TimedOut) return r.why;
    return missing() + " (waited " + Seconds(timeout) + " s)";
}

// Waits for the object, then taps the centre of its quad through the normal touch path. A tap that
// lands elsewhere is only a warning and is still sent. traced stays false on the early returns, so
// RunStep writes the step line for them.
std::string RunPress(Sim& sim, const ScriptStep& s, bool& traced) {
    engine::Object* o = nullptr;
    if (std::string why = WaitToFind(
            sim, s.seconds.value_or(kUntilTimeout), [&] { return (o = FindByPath(s.path)) != nullptr; },
            [&] { return "there is no object at " + s.path + " in the loaded scenes"; });
        !why.empty())
        return why;
    auto quad = engine::UiLayout::ScreenQuadOf(*o);
    if (!quad) return s.path + " is on no canvas the screen shows";
    // The tap goes to whatever is on top there, as a finger's would; say so when that is not it.
    if (!engine::EventSystem::current()) {
        engine::Log::Warning("press " + s.path + ": no event system is current, so nothing takes the tap");
    } else {
        // A hit on a child counts too, as when a button's label is the topmost graphic.
        engine::Graphic* hit = engine::EventSystem::RaycastTop(quad->center);
        if (!hit || !hit->transform().IsChildOf(o->transform()))
            engine::Log::Warning("press " + s.path + ": the tap at " + Describe(quad->center) + " reached " +
                                 (hit ? hit->gameObject().DebugPath() : std::string("nothing")));
    }
    sim.TraceStep(s.text);  // when it clicks, so the trace tells the press's time
    traced = true;
    return TouchScreen(sim, quad->center);
}

// Does not wait and sends no touches: the field must exist and take input now. EndEdit follows
// SetText so the edit is also finished.
std::string RunType(const ScriptStep& s) {
    engine::Object* o = FindByPath(s.path);
    if (!o) return "there is no object at " + s.path + " in the loaded scenes";
    auto* field = o->GetComponent<engine::InputField>();
    if (!field) return "there is no input field at " + s.path;
    if (!field->IsInteractable()) return "the input field at " + s.path + " is hidden or takes no input";
    field->SetText(s.value);
    field->EndEdit();
    return "";
}

std::string RunSwipe(Sim& sim, const std::string& direction) {
    glm::vec2 dir(0.0f);
    if (direction == "up") dir = {0, 1};
    else if (direction == "down") dir = {0, -1};
    else if (direction == "left") dir = {-1, 0};
    else dir = {1, 0};
    const glm::vec2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    const glm::vec2 length = dir * size * static_cast<float>(kSwipeLength);
    // Starting half the length back keeps the swipe centred. Up on 1080 by 2340 is 702 long, from
    // (540, 819) to (540, 1521).
    const glm::vec2 from = size * 0.5f - length * 0.5f;
    std::vector<glm::vec2> path;
    // Starts at 1 since the finger is already at from; i = 6 lands on the full length, in steps of
    // 117 for the example above.
    for (int i = 1; i <= kSwipeFrames; ++i) path.push_back(from + length * (static_cast<float>(i) / kSwipeFrames));
    return TouchScreen(sim, from, path);
}

// ---- choice boxes, found through reflection: the runner knows no game type ----
constexpr const char* kChatBoxType = "ChatBox";
constexpr int kMaxOptions = 3;

std::string BoxName(const ScriptStep& s) { return s.path.empty() ? s.name + "." + s.member : "@" + s.path; }

engine::Component* FindComponentOfType(const engine::TypeInfo& type, engine::Object* on) {
    auto match = [&](engine::Object& o) -> engine::Component* {
        for (auto& c : o.components())
            if (!c->isDestroying() && type.isInstance && type.isInstance(*c)) return c.get();
        return nullptr;
    };
    // With on given, only that object is searched, not its children.
    if (on) return match(*on);
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (engine::Component* c = match(*o)) return c;
    return nullptr;
}

// The ChatBox the step names, or why there is none (now). `notYet` tells a box that may still
// come with a scene that is loading from one the step can never reach.
engine::Component* FindChatBox(const ScriptStep& s, std::string& why, bool* notYet = nullptr) {
    if (notYet) *notYet = false;
    const engine::TypeInfo* boxType = engine::reflect::Find(kChatBoxType);
    if (!boxType || !boxType->isComponent) {
        why = "this runner has no ChatBox type (the game is not linked in)";
        return nullptr;
    }
    if (!s.path.empty()) {
        engine::Object* o = FindByPath(s.path);
        if (!o) {
            why = "there is no object at " + s.path + " in the loaded scenes";
            // A loading scene may still bring the object, so the wait in RunChoice goes on. Where
            // this stays false, as for an object without a ChatBox, the wait ends at once.
            if (notYet) *notYet = true;
            return nullptr;
        }
        engine::Component* box = FindComponentOfType(*boxType, o);
        if (!box) why = s.path + " has no ChatBox";
        return box;
    }
    const engine::TypeInfo* type = engine::reflect::Find(s.name);
    if (!type || !type->isComponent) {
        why = "there is no component type " + s.name;
        return nullptr;
    }
    engine::Component* holder = FindComponentOfType(*type, nullptr);
    if (!holder) {
        why = "there is no " + s.name + " in the loaded scenes";
        if (notYet) *notYet = true;
        return nullptr;
    }
    const engine::FieldInfo* field = type->FindField(s.member);
    if (!field || !field->referenced) {
        why = s.name + " has no reference field " + s.member;
        return nullptr;
    }
    // dynamic_cast gives null both for an empty field and for a reference to something that is no
    // component.
    auto* box = dynamic_cast<engine::Component*>(field->referenced(holder));
    if (!box || !boxType->isInstance(*box)) why = s.name + "." + s.member + " holds no ChatBox";
    return box ? (boxType->isInstance(*box) ? box : nullptr) : nullptr;
}

// The button object of option n (from 1) of a box; null when the box has no such option.
engine::Object* OptionObject(engine::Component& box, int n) {
    const engine::FieldInfo* field = box.Type().FindField("option" + std::to_string(n));
    if (!field || !field->referenced) return nullptr;
    auto* group = dynamic_cast<engine::Component*>(field->referenced(&box));
    return group ? &group->gameObject() : nullptr;
}

engine::Button* OptionButton(engine::Object& option) {
    // A button on the option itself wins over one below it.
    if (auto* b = option.GetComponent<engine::Button>()) return b;
    return option.GetComponentInChildren<engine::Button>(true);
}

// The player could press it now: the button is active and interactable and every canvas group
// above it lets it take input.
bool CanTakeInput(engine::Object* option) {
    // A null option is simply not ready, which lets callers pass OptionObject's result straight
    // in.
    engine::Button* button = option ? OptionButton(*option) : nullptr;
    return button && button->IsInteractable() && engine::CanvasGroup::Resolve(button->gameObject()).blocksRaycasts;
}

// Serves both choose and ready. It waits in two stages, each with the full timeout: first for the
// box, then until the options take input, so ready T.F 5 may last up to 10 s of game time. ready
// ends there; choose goes on to tap.
std::string RunChoice(Sim& sim, const ScriptStep& s, bool& traced) {
    std::string why;
    engine::Component* box = nullptr;
    bool notYet = false;
    if (std::string missing = WaitToFind(
            sim, s.seconds.value_or(kUntilTimeout),
            [&] { return (box = FindChatBox(s, why, &notYet)) != nullptr || !notYet; }, [&] { return why; });
        !missing.empty())
        return missing;
    // The wait also ends when the box can never be reached, so its success does not mean a box was
    // found.
    if (!box) return why;
    std::vector<int> wanted;
    if (s.kind == ScriptStep::Kind::Choose) {
        if (!OptionObject(*box, s.option)) return BoxName(s) + " has no option " + std::to_string(s.option);
        wanted.push_back(s.option);
    } else {
        // Options may have gaps: with option1 and option3 present, wanted holds 1 and 3.
        for (int n = 1; n <= kMaxOptions; ++n)
            if (OptionObject(*box, n)) wanted.push_back(n);
        if (wanted.empty()) return BoxName(s) + " has no options";
    }
    // Looked up again every frame: the box may go with its scene meanwhile.
    auto ready = [&] {
        std::string ignored;
        engine::Component* now = FindChatBox(s, ignored);
        if (!now) return false;
        // Every wanted option has to be ready in the same frame.
        for (int n : wanted)
            if (!CanTakeInput(OptionObject(*now, n))) return false;
        return true;
    };
    const double timeout = s.seconds.value_or(kUntilTimeout);
    auto r = sim.RunUntil(ready, timeout);
    if (!r.done()) {
        if (r.kind != Sim::RunOutcome::Kind::TimedOut) return r.why;
        const std::string secs = Seconds(timeout);
        const std::string what = s.kind == ScriptStep::Kind::Choose ? "option " + std::to_string(s.option) + " of " + BoxName(s)
                                                                    : "the options of " + BoxName(s);
        return what + " could not take input within " + secs + " s";
    }
    if (s.kind != ScriptStep::Kind::Choose) return "";

    // Fetched afresh, because box dates from before the second wait. No frame runs between the
    // last check in ready and here.
    engine::Component* now = FindChatBox(s, why);
    engine::Object* option = now ? OptionObject(*now, s.option) : nullptr;
    engine::Button* button = option ? OptionButton(*option) : nullptr;
    if (!button) return why.empty() ? BoxName(s) + " lost option " + std::to_string(s.option) : why;
    auto quad = engine::UiLayout::ScreenQuadOf(button->gameObject());
    if (!quad) return "option " + std::to_string(s.option) + " of " + BoxName(s) + " is on no canvas the screen shows";
    // A tap at its centre through the event system, as a finger's would be.
    engine::Graphic* hit = engine::EventSystem::RaycastTop(quad->center);
    if (!engine::EventSystem::current())
        engine::Log::Warning("choose " + BoxName(s) + ": no event system is current, so nothing takes the tap");
    else if (!hit || !hit->transform().IsChildOf(button->transform()))
        engine::Log::Warning("choose " + BoxName(s) + ": the tap at " + Describe(quad->center) + " reached " +
                             (hit ? hit->gameObject().DebugPath() : std::string("nothing")));
    sim.TraceStep(s.text);  // when it clicks
    traced = true;
    return TouchScreen(sim, quad->center);
}

}  // namespace

// Checks form only: names of types, members and objects are left to the run, while bus event names
// are checked when the enum is known. Returns nothing on the first mistake, with the trimmed step
// quoted in the error.
std::optional<ScriptStep> ParseStep(const std::string& raw, std::string* error) {
    ScriptStep s;
    s.text = Trim(raw);
    std::string why;
    auto fail = [&](const std::string& message) -> std::optional<ScriptStep> {
        if (error) *error = Quote(s.text) + ": " + message;
        return std::nullopt;
    };

    std::vector<Token> tokens;
    if (!Tokenize(s.text, tokens, why)) return fail(why);
    if (tokens.empty()) return fail("empty step");
    const std::string& verb = tokens[0].text;
    // The verb is not counted, so tokens[1] exists whenever args is at least 1.
    const size_t args = tokens.size() - 1;
    auto arity = [&](size_t least, size_t most, const char* usage) -> bool {
        if (args >= least && args <= most) return true;
        why = std::string("expected '") + usage + "'";
        return false;
    };
    // Negative numbers are refused; zero passes only for wait, where it means no frame.
    auto seconds = [&](const Token& t, bool allowZero) -> std::optional<double> {
        auto n = Number(t);
        if (!n || *n < 0 || (!allowZero && *n <= 0)) {
            why = std::string("expected ") + (allowZero ? "a number of seconds" : "a positive number of seconds") +
                  ", found '" + t.text + "'";
            return std::nullopt;
        }
        return n;
    };
    auto fraction = [&](const Token& t, double& out) -> bool {
        auto n = Number(t);
        if (!n || *n < 0 || *n > 1) {
            why = "expected a screen fraction from 0 to 1, found '" + t.text + "'";
            return false;
        }
        out = *n;
        return true;
    };
    auto typeField = [&](const Token& t) -> bool {
        if (t.quoted || !SplitMember(t.text, s.name, s.member)) {
            why = "expected TYPE.FIELD, found '" + t.text + "'";
            return false;
        }
        return true;
    };

    using K = ScriptStep::Kind;
    if (verb == "wait") {
        s.kind = K::Wait;
        if (!arity(1, 1, "wait SECONDS")) return fail(why);
        if (!(s.seconds = seconds(tokens[1], true))) return fail(why);
    } else if (verb == "until") {
        s.kind = K::Until;
        if (!arity(1, 2, "until EVENT [SECONDS]")) return fail(why);
        if (tokens[1].quoted || !IsIdentifier(tokens[1].text)) return fail("expected an event name, found '" + tokens[1].text + "'");
        s.name = tokens[1].text;
        if (const engine::EnumInfo* events = engine::EnumOf<QZGameBase::EventName>(); events && !events->ValueOf(s.name))
            return fail("there is no bus event named " + s.name);
        if (args == 2 && !(s.seconds = seconds(tokens[2], false))) return fail(why);
    } else if (verb == "choose") {
        s.kind = K::Choose;
        if (!arity(2, 2, "choose TYPE.FIELD N' or 'choose @PATH N")) return fail(why);
        const Token& box = tokens[1];
        // A lone @ has no path and falls through to the TYPE.FIELD check, which refuses it.
        if (!box.quoted && box.text.size() > 1 && box.text[0] == '@') s.path = box.text.substr(1);
        else if (!typeField(box)) return fail("expected TYPE.FIELD or @PATH, found '" + box.text + "'");
        // Quoted text is passed on as empty, which parses as no number; 2.0 is a float and is
        // refused too.
        auto n = ParseNumber(tokens[2].quoted ? std::string() : tokens[2].text);
        if (!n || !n->IsInt() || n->AsInt() < 1) return fail("expected an option number from 1, found '" + tokens[2].text + "'");
        s.option = n->AsInt();
    } else if (verb == "ready") {
        s.kind = K::Ready;
        if (!arity(1, 2, "ready TYPE.FIELD [SECONDS]")) return fail(why);
        if (!typeField(tokens[1])) return fail(why);
        if (args == 2 && !(s.seconds = seconds(tokens[2], false))) return fail(why);
    } else if (verb == "press") {
        s.kind = K::Press;
        if (!arity(1, 1, "press PATH")) return fail(why);
        // A path with spaces has to be quoted, or it counts as several arguments.
        s.path = tokens[1].text;
    } else if (verb == "type") {
        s.kind = K::Type;
        if (args < 2) return fail("expected 'type PATH TEXT'");
        // For example, type ui/name Ann Lee stores Ann Lee with its inner spacing; if more follows
        // a quoted string, the quotes are kept as part of the text.
        s.path = tokens[1].text;
        // The text is the rest of the step, or one quoted string.
        if (args == 2 && tokens[2].quoted) s.value = tokens[2].text;
        else s.value = Trim(s.text.substr(tokens[2].start));
    } else if (verb == "call") {
        s.kind = K::Call;
        if (!arity(1, 2, "call TYPE.METHOD [ARG]")) return fail(why);
        if (tokens[1].quoted || !SplitMember(tokens[1].text, s.name, s.member))
            return fail("expected TYPE.METHOD, found '" + tokens[1].text + "'");
        if (args == 2) {
            const Token& a = tokens[2];
            // The order below matters: quoted is a string, then come true and false, then numbers;
            // whatever is left, such as ui/box, is taken as an object path. Set for a path as
            // well, so RunCall can tell it from no argument.
            s.hasArg = true;
            if (a.quoted) s.arg = engine::Boxed(a.text);
            else if (a.text == "true" || a.text == "false") s.arg = engine::Boxed(a.text == "true");
            else if (auto n = ParseNumber(a.text)) s.arg = *n;
            else s.argPath = a.text;
        }
    } else if (verb == "tap") {
        s.kind = K::Tap;
        if (!arity(2, 2, "tap X Y")) return fail(why);
        if (!fraction(tokens[1], s.x) || !fraction(tokens[2], s.y)) return fail(why);
    } else if (verb == "hold") {
        s.kind = K::Hold;
        if (!arity(3, 3, "hold X Y SECONDS")) return fail(why);
        if (!fraction(tokens[1], s.x) || !fraction(tokens[2], s.y)) return fail(why);
        if (!(s.seconds = seconds(tokens[3], false))) return fail(why);
    } else if (verb == "swipe") {
        s.kind = K::Swipe;
        if (!arity(1, 1, "swipe up|down|left|right")) return fail(why);
        s.value = tokens[1].text;
        if (s.value != "up" && s.value != "down" && s.value != "left" && s.value != "right")
            return fail("expected up, down, left or right, found '" + s.value + "'");
    } else if (verb == "ad") {
        s.kind = K::Ad;
        if (!arity(1, 1, "ad complete|fail|click")) return fail(why);
        s.value = tokens[1].text;
        if (s.value != "complete" && s.value != "fail" && s.value != "click")
            return fail("expected complete, fail or click, found '" + s.value + "'");
    } else {
        return fail("unknown step '" + verb + "'");
    }
    return s;
}

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& script, std::string* error) {
    std::vector<ScriptStep> steps;
    std::string current;
    bool inQuotes = false;
    // Blank pieces are skipped, so "wait 1;;" gives one step and an empty script gives an empty
    // list, not a failure. current is cleared on each path, ready for the next piece.
    auto flush = [&]() -> bool {
        if (Trim(current).empty()) {
            current.clear();
            return true;
        }
        auto step = ParseStep(current, error);
        current.clear();
        if (!step) return false;
        steps.push_back(std::move(*step));
        return true;
    };
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        // The pair is copied unchanged, since Tokenize undoes the escape later. Taking both
        // characters here keeps an escaped quote from ending the string.
        if (inQuotes && c == '\\' && i + 1 < script.size()) {
            current += c;
            current += script[++i];
            continue;
        }
        if (c == '"') inQuotes = !inQuotes;
        // A semicolon inside quotes is text: call T.M "a;b"; wait 1 is two steps.
        if (c == ';' && !inQuotes) {
            if (!flush()) return std::nullopt;
            continue;
        }
        current += c;
    }
    if (!flush()) return std::nullopt;
    return steps;
}

std::string RunStep(Sim& sim, const ScriptStep& s) {
    using K = ScriptStep::Kind;
    // Events raised earlier in the frame this step begins in (or by the step before it) count.
    const size_t from = sim.frameTraceStart();
    // A choice or a press is traced when it clicks; every other step as it begins.
    bool traced = s.kind == K::Choose || s.kind == K::Press ? false : (sim.TraceStep(s.text), true);
    // Puts the step in the trace if it failed before it could click, so a failure still has its
    // line.
    auto failed = [&](const std::string& why) {
        if (!traced) sim.TraceStep(s.text);
        return Quote(s.text) + ": " + why;
    };

    switch (s.kind) {
        case K::Wait: {
            const double end = engine::Time::timeExact + s.seconds.value_or(0);
            // wait 0 is already over and runs no frame; wait 1 at time scale 0.5 runs 120.
            auto r = sim.RunUntil([end] { return engine::Time::timeExact >= end - kEpsilon; });
            return r.done() ? "" : failed(r.why);
        }
        case K::Until: {
            // Kept across calls of seen, so each trace line is read once however long the wait is.
            size_t scanned = from;
            auto seen = [&] {
                const auto& trace = sim.Trace();
                for (; scanned < trace.size(); ++scanned) {
                    const auto& line = trace[scanned];
                    if (line["kind"] == "event" && line["name"] == s.name) return true;
                }
                return false;
            };
            const double timeout = s.seconds.value_or(kUntilTimeout);
            auto r = sim.RunUntil(seen, timeout);
            if (r.done()) return "";
            if (r.kind == Sim::RunOutcome::Kind::TimedOut) {
                char secs[32];
                std::snprintf(secs, sizeof secs, "%g", timeout);
                return failed(s.name + " was not raised within " + secs + " s");
            }
            return failed(r.why);
        }
        case K::Call: {
            std::string why = RunCall(s);
            return why.empty() ? "" : failed(why);
        }
        case K::Choose:
        case K::Ready: {
            std::string why = RunChoice(sim, s, traced);
            return why.empty() ? "" : failed(why);
        }
        case K::Press:
        case K::Type:
        case K::Tap:
        case K::Hold:
        case K::Swipe: {
            std::string why = s.kind == K::Press  ? RunPress(sim, s, traced)
                              : s.kind == K::Type ? RunType(s)
                              : s.kind == K::Tap  ? TouchScreen(sim, ScreenPoint(s.x, s.y))
                              : s.kind == K::Hold ? TouchScreen(sim, ScreenPoint(s.x, s.y), {}, s.seconds.value_or(0))
                                                  : RunSwipe(sim, s.value);
            return why.empty() ? "" : failed(why);
        }
        case K::Ad:
            // A click needs an ad or banner that is up and is followed by one frame; complete and
            // fail only set the outcome and run none.
            if (s.value == "click") {
                if (!engine::AdMediation::Click()) return failed("no ad and no banner is up to click");
                sim.Step(1);
                return "";
            }
            // From now on, and for an ad that is up, which then ends with it.
            engine::AdMediation::SetOutcome(s.value == "fail" ? engine::AdOutcome::Fail : engine::AdOutcome::Complete);
            return "";
    }
    return failed("unknown step");
}

std::string RunScript(Sim& sim, const std::vector<ScriptStep>& steps) {
    // Stops at the first failure; later steps are neither run nor traced.
    for (const ScriptStep& step : steps)
        if (std::string failure = RunStep(sim, step); !failure.empty()) return failure;
    return "";
}

// Returns 0 or 1 and explains a 1 in failure. failure must come in empty: a successful plain run
// leaves it untouched, and the result is read from it.
int RunSim(const SimRequest& request, std::string& failure) {
    // Everything is checked before the game starts, so a typo costs no run.
    for (const std::string& p : request.prefs) {
        // The same test as in SetPref, whose result can then be ignored below.
        auto eq = p.find('=');
        if (eq == std::string::npos || eq == 0) {
            failure = "--pref: expected KEY=VALUE, found \"" + p + "\"";
            return 1;
        }
    }
    if (request.level && *request.level < 0) {
        failure = "--level: expected a level number, found " + std::to_string(*request.level);
        return 1;
    }
    // Only blank text counts as no script; ";" is a script without steps, which succeeds without
    // running a frame.
    const bool plainRun = Trim(request.script).empty();
    std::vector<ScriptStep> steps;
    if (!plainRun) {
        auto parsed = ParseScript(request.script, &failure);
        if (!parsed) return 1;
        steps = std::move(*parsed);
    }

    SimOptions options;
    options.dataFolder = request.dataFolder;
    options.contentRoot = request.contentRoot;
    options.seed = request.seed;
    options.traceOut = request.traceOut;
    // traceFrames stays unset, so the process default decides.
    Sim game(options);
    // Has to come before the scene load, since the engine asks for these settings when they are
    // first used.
    game.settings = request.settings;
    engine::Screen::SetSize(request.settings.screenWidth, request.settings.screenHeight);
    for (const std::string& p : request.prefs) game.SetPref(p);
    // Written after the prefs, so a level wins over a CurrentLevel given there; plain digits are
    // saved as an int.
    if (request.level) game.SetPref("CurrentLevel", std::to_string(*request.level));

    std::string start = request.scene;
    if (start.empty()) {
        const auto& build = engine::SceneManager::BuildList();
        if (build.empty()) {
            failure = "the build lists no scenes (" + (engine::SceneManager::ScenesFolder() / "build.json").string() + ")";
            return 1;
        }
        start = build.front();
    }
    if (!game.LoadSceneNow(start, &failure)) return 1;

    if (plainRun) {
        // Not a script of the user's: no step line in the trace.
        const double end = engine::Time::timeExact + 10;
        // No game timeout is given, so the run ends either done or given up, and only the latter
        // has a reason to report. At normal speed it is 600 frames.
        auto outcome = game.RunUntil([end] { return engine::Time::timeExact >= end - kEpsilon; });
        if (!outcome.done()) failure = "the 10 s run " + outcome.why;
    } else {
        failure = RunScript(game, steps);
    }
    return failure.empty() ? 0 : 1;
}

}  // namespace sim
