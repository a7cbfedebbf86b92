#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figure.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Human.h"
#include "tests/support/Sim.h"

namespace {

constexpr int kPeople = 200;
constexpr int kTexts = 50;
constexpr int kChangingTexts = 5;  // texts given a new line every frame, like a counter or a timer
constexpr float kWalkLength = 40;  // metres between a person's two posts

// Walks its person between two posts for as long as the run lasts: on each arrival it turns
// and heads for the other post, as a level's passer-by does.
class Pacer : public engine::Component {
public:
    engine::Ref<engine::Transform> a, b;
    bool towardsB = true;

    void Start() override { Next(); }

private:
    void Next() {
        auto* human = GetComponent<Human>();
        engine::Transform* post = towardsB ? b.Get() : a.Get();
        if (!human || !post) return;
        towardsB = !towardsB;
        human->MoveTo(post, 0.5f, false, 0, {this, [this] { Next(); }});
    }
};
// Reflected as a game component is, so the frame passes know it has no per-frame moment.
REFLECT(Pacer)

// Gives a few of the canvas's texts a new line every frame (each its own frame count).
class Ticker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> texts;
    int frame = 0;

    void Update() override {
        ++frame;
        for (int i = 0; i < kChangingTexts && !texts.empty(); ++i) {
            const size_t at = static_cast<size_t>(frame * kChangingTexts + i) % texts.size();
            if (engine::Text* t = texts[at].Get()) t->SetText(std::to_string(frame + i));
        }
    }
};
REFLECT(Ticker)

// The crowd: people from the levels' own prefabs (every tenth the heroine, the rest side
// characters) walking to and fro, with their animators, heads and bodies.
void AddPeople() {
    for (int i = 0; i < kPeople; ++i) {
        const float x = static_cast<float>(i % 20) * 1.5f;
        const float z = static_cast<float>(i / 20) * 1.5f;
        auto* postA = engine::Object::Create("postA" + std::to_string(i));
        auto* postB = engine::Object::Create("postB" + std::to_string(i));
        postA->transform().SetPosition({x, 0, z});
        postB->transform().SetPosition({x, 0, z + kWalkLength});
        engine::Object* person = engine::InstantiatePrefab(i % 10 == 0 ? "Heroine" : "Person");
        if (!person) continue;
        person->name = "person" + std::to_string(i);
        // Spread along the way, so arrivals and turns fall on different frames.
        person->transform().SetPosition({x, 0, z + kWalkLength * static_cast<float>(i % 7) / 7.0f});
        auto* pacer = person->AddComponent<Pacer>();
        pacer->a = &postA->transform();
        pacer->b = &postB->transform();
    }
}

// A canvas of texts laid out as the levels' bubbles lay theirs: a rect, a size, an alignment.
void AddTexts() {
    auto* canvasObject = engine::Object::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 2340};
    auto* ticker = canvasObject->AddComponent<Ticker>();
    for (int i = 0; i < kTexts; ++i) {
        auto* o = engine::Object::Create("text" + std::to_string(i), &canvasObject->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {420, 40};
        o->transform().localPosition = {0, 1100.0f - 44.0f * static_cast<float>(i), 0};
        auto* text = o->AddComponent<engine::Text>();
        text->fontSize = 40;
        text->alignment = engine::TextAlignment::MiddleCenter;
        text->color = engine::Color{0.125f, 0.125f, 0.125f, 1};
        text->SetText("line " + std::to_string(i));
        ticker->texts.emplace_back(text);
    }
}

// One headless frame (1/60 s, as mia-sim steps) of 200 walking people and 50 texts, 5 of which
// change every frame. Target: at most 0.1 ms.
void BM_Frame200People50Texts(benchmark::State& state) {
    const bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);
    sim::SimOptions options;
    options.traceFrames = false;
    auto game = std::make_unique<sim::Sim>(options);
    AddPeople();
    AddTexts();
    game->Step(60);  // past the first turns: everyone is on the way
    engine::World& world = game->world();
    int walking = 0;
    for (Human* h : engine::Object::FindObjectsOfType<Human>()) walking += h->walkRoutine.IsRunning() ? 1 : 0;
    if (walking < kPeople) state.SkipWithError("not everyone is walking");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step(sim::Sim::kFrame);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    game.reset();
    engine::Log::SetEcho(echo);
    const double perFrame = state.iterations() ? wall / static_cast<double>(state.iterations()) : 0;
    bench::Report(state, {"ms_per_frame", "ms per frame", perFrame, 0.1});
}
BENCHMARK(BM_Frame200People50Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
