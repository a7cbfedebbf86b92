/*
 * Drives the static event bus through small worlds and compares what the listeners wrote to a
 * journal with the order expected. A test builds a world, subscribes recorders or note-writing
 * functions, raises an event and then reads the journal. Subscriptions end with the world they
 * were made in, while the observer stays on the bus, so a test that sets one clears it again
 * before its captured locals go. The last test checks the event numbers and names against the
 * reflection data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "framework/EventName.h"
#include "framework/Events.h"

namespace {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;
using Listener = QZGameBase::Events::Listener;

// Every line the engine log writes while it lives.
struct LogCapture {
    // Declared before `id`, so the vector already exists when the constructor registers the sink
    // that writes into it.
    std::vector<std::string> lines;
    int id;
    LogCapture() : id(engine::Log::AddSink([this](engine::LogLevel, const std::string& l) { lines.push_back(l); })) {}
    // The sink holds `this`, so it has to be off the log before `lines` is destroyed.
    ~LogCapture() { engine::Log::RemoveSink(id); }
};

// A listener component that writes "<tag>:<method>" to a shared journal.
class Recorder : public engine::Component {
public:
    // Not owned. It must be set before the first event arrives, because both handlers write
    // through it unchecked; MakeRecorder does this.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::vector<Boxed> payloads;
    void OnA(const Boxed& b) {
        payloads.push_back(b);
        journal->push_back(tag + ":A");
    }
    void OnB(const Boxed& b) {
        payloads.push_back(b);
        journal->push_back(tag + ":B");
    }
};

// The component belongs to the new object in the current world, so a world must exist first and
// the caller must not delete the result. The journal is kept by address and has to outlive the
// last raise.
Recorder* MakeRecorder(std::vector<std::string>& journal, const std::string& tag) {
    auto* r = engine::Object::Create(tag)->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = tag;
    return r;
}

// Builds a new Listener on each call. Removing with a second A(r) still works because the bus
// matches on target and method, not on the Listener object.
Listener A(Recorder* r) { return Listener::Bind(r, &Recorder::OnA, "OnA"); }
Listener B(Recorder* r) { return Listener::Bind(r, &Recorder::OnB, "OnB"); }

// A target-less listener that writes `text` to the journal and then runs `then`.
Listener Note(std::vector<std::string>& journal, std::string text, std::function<void()> then = {}) {
    // The journal is captured by reference, while `text` and `then` are copied, so the listener
    // can outlive the call that made it but not the journal.
    return Listener::FromFunction(
        [&journal, text, then](const Boxed&) {
            // Written before `then` runs, so a listener that throws or raises another event has
            // already left its entry.
            journal.push_back(text);
            // Calling an empty std::function throws, so the default `then` has to be tested first.
            if (then) then();
        },
        text);
}

TEST(Bus, AnyFirstOperationInitializesTheBus) {
    struct Case {
        const char* name;
        std::function<void(const Listener&)> first;
    };
    // Each row touches the bus in a different way first, and each gets a new world, since a bus
    // that an earlier row had initialized would prove nothing.
    const Case cases[] = {
        {"RemoveEvent", [](const Listener& l) { Events::RemoveEvent(EventName::TouchEnd, l); }},
        {"InvokeEvent", [](const Listener&) { Events::InvokeEvent(EventName::TouchEnd, 1); }},
        {"GetEvent", [](const Listener&) { Events::GetEvent(EventName::LevelEnd); }},
        {"AddEvent", [](const Listener& l) { Events::AddEvent(EventName::LevelBegin, l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        std::vector<std::string> journal;
        Recorder* r = MakeRecorder(journal, "r");
        ASSERT_FALSE(Events::IsInitialized());
        c.first(A(r));
        EXPECT_TRUE(Events::IsInitialized());
        // The first operation must create a list for each defined event, not just for the one it
        // named.
        for (EventName name : QZGameBase::AllEventNames()) ASSERT_NE(Events::GetEvent(name), nullptr);

        // Initializing again keeps what is subscribed.
        Events::AddEvent(EventName::TouchEnd, B(r));
        // If a second Initialize rebuilt the lists, B(r) would be lost and the journal would stay
        // empty. A(r) cannot show up either: the AddEvent row put it on LevelBegin, and the other
        // rows never subscribed it.
        Events::Initialize();
        Events::InvokeEvent(EventName::TouchEnd, 3);
        EXPECT_EQ(journal, std::vector<std::string>{"r:B"});
    }
}

TEST(Bus, ANewProcessStartsWithoutListenersButKeepsTheObserver) {
    std::vector<std::string> observed;
    // Set before any world exists and still expected to be called in the second world, so the
    // observer must not be stored with the listeners.
    Events::SetObserver([&](EventName n, const Boxed&) { observed.push_back(QZGameBase::EventNameToString(n)); });
    {
        engine::World world;
        Events::AddEvent(EventName::CoinEarned, Listener::FromFunction([](const Boxed&) {}, "f"));
        ASSERT_EQ(Events::GetEvent(EventName::CoinEarned)->Count(), 1u);
    }
    engine::World world;
    // The inner world took its listener along when it ended, so the same event starts again from
    // zero.
    EXPECT_EQ(Events::GetEvent(EventName::CoinEarned)->Count(), 0u);
    Events::InvokeEvent(EventName::CoinEarned, 5);
    EXPECT_EQ(observed, std::vector<std::string>{"CoinEarned"});
    // The observer writes to a local vector and would otherwise be called by later tests after
    // that vector is gone.
    Events::SetObserver(nullptr);
}

TEST(Bus, ListenersRunInTheOrderAddedWithThePayload) {
    engine::World world;
    std::vector<std::string> journal;
    Recorder* r1 = MakeRecorder(journal, "r1");
    Recorder* r2 = MakeRecorder(journal, "r2");
    Events::AddEvent(EventName::LevelEnd, B(r2));
    Events::AddEvent(EventName::LevelEnd, A(r1));
    Events::AddEvent(EventName::LevelEnd, A(r2));

    Events::InvokeEvent(EventName::LevelEnd, nullptr);
    // r1 was created first, yet r2:B leads, because only the order of the AddEvent calls counts.
    // The two entries for r2 are not grouped together either.
    EXPECT_EQ(journal, (std::vector<std::string>{"r2:B", "r1:A", "r2:A"}));
    ASSERT_EQ(r1->payloads.size(), 1u);
    // A nullptr payload reaches the listener as a null Boxed; the listener is still called.
    EXPECT_TRUE(r1->payloads[0].IsNull());

    Events::InvokeEvent(EventName::LevelEnd, r1);
    // r2 is subscribed twice and stores the payload on both calls, so back() is the one from the
    // last listener to run. The boxed component comes back as the same pointer.
    EXPECT_EQ(r2->payloads.back().As<Recorder>(), r1);
    Events::InvokeEvent(EventName::LevelEnd, "placement");
    EXPECT_EQ(r2->payloads.back().AsString(), "placement");
}

TEST(Bus, APairAddedTwiceRunsTwiceAndRemovingItOnceLeavesOne) {
    engine::World world;
    std::vector<std::string> journal;
    Recorder* r = MakeRecorder(journal, "r");
    Recorder* other = MakeRecorder(journal, "o");
    Events::AddEvent(EventName::TouchEnd, A(r));
    Events::AddEvent(EventName::TouchEnd, A(other));
    Events::AddEvent(EventName::TouchEnd, A(r));

    Events::InvokeEvent(EventName::TouchEnd, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:A", "o:A", "r:A"}));

    // The most recent copy goes, as with a multicast; the other target's pair is not "the same".
    journal.clear();
    // The list is r, o, r. Taking the last match leaves r, o; taking the first would leave o, r,
    // which the next journal check would catch.
    Events::RemoveEvent(EventName::TouchEnd, A(r));
    Events::InvokeEvent(EventName::TouchEnd, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:A", "o:A"}));

    // Same target, other method: not the same pair either.
    Events::RemoveEvent(EventName::TouchEnd, B(r));
    // Removing a pair that is not on the list changes nothing, so r and o both remain.
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 2u);
}

// Undefined is number -1 and TouchBegin is 0. If the two shared a list, through clamping for
// instance, raising Undefined would also journal "r:B".
TEST(Bus, UndefinedHasAListOfItsOwn) {
    engine::World world;
    std::vector<std::string> journal;
    Recorder* r = MakeRecorder(journal, "r");
    Events::AddEvent(EventName::Undefined, A(r));
    Events::AddEvent(EventName::TouchBegin, B(r));

    Events::InvokeEvent(EventName::Undefined, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"r:A"});
    EXPECT_STREQ(QZGameBase::EventNameToString(EventName::Undefined), "Undefined");
}

TEST(Bus, NumbersThatNameNoMemberStayOffTheBus) {
    // These values sit mostly at the edges of the gaps: 42 lies between 41 and 43, 45 follows 44,
    // 51 and 53 surround 52, 89 and 110 enclose the last block, and -2 is just below Undefined.
    for (int value : {42, 45, 51, 53, 77, 89, 110, -2}) {
        SCOPED_TRACE(value);
        engine::World world;
        std::vector<std::string> journal;
        std::vector<int> observed;
        Events::SetObserver([&](EventName n, const Boxed&) { observed.push_back(static_cast<int>(n)); });
        Recorder* r = MakeRecorder(journal, "r");
        const auto name = static_cast<EventName>(value);

        // Starts after the world and the recorder are set up, so lines logged during setup do not
        // enter the counts. Adding and removing then account for one line each.
        LogCapture log;
        Events::AddEvent(name, A(r));
        EXPECT_EQ(log.lines.size(), 1u);
        Events::RemoveEvent(name, A(r));
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find(std::to_string(value)), std::string::npos) << log.lines[1];

        // Null here means that code chaining a call onto GetEvent must pass a defined name.
        EXPECT_EQ(Events::GetEvent(name), nullptr);
        Events::InvokeEvent(name, 1);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(observed.empty());
        // The name is null for such numbers. Observers elsewhere in these tests build a
        // std::string from it, which relies on the bus not reporting undefined events to them.
        EXPECT_EQ(QZGameBase::EventNameToString(name), nullptr);
        Events::SetObserver(nullptr);
    }
}

TEST(Bus, ChangesDuringARaiseCountFromTheNextRaise) {
    // Listeners that change the list hold the others by pointer into `keep`, which outlives the raises.
    using Keep = std::vector<std::unique_ptr<Listener>>;
    // `firstRaise` shows who runs while the list is being changed, and `secondRaise` shows the
    // list as it stands afterwards. Together they require a raise to work on the list as it was
    // when the raise began.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&, Keep&)> setUp;  // subscribes to TouchEnd
        std::vector<std::string> firstRaise, secondRaise;
    };
    const Case cases[] = {
        {"a listener removes itself",
         [](std::vector<std::string>& j, Keep& keep) {
             // The Listener is allocated before it is filled, so its own callback can capture the
             // final address. The unique_ptr keeps that address fixed even if `keep` grows.
             Listener* self = keep.emplace_back(std::make_unique<Listener>()).get();
             *self = Note(j, "1", [self] { Events::RemoveEvent(EventName::TouchEnd, *self); });
             Events::AddEvent(EventName::TouchEnd, *self);
             Events::AddEvent(EventName::TouchEnd, Note(j, "2"));
             Events::AddEvent(EventName::TouchEnd, Note(j, "3"));
         },
         {"1", "2", "3"},
         {"2", "3"}},
        {"a listener removes the next one",
         [](std::vector<std::string>& j, Keep& keep) {
             Listener* second = keep.emplace_back(std::make_unique<Listener>(Note(j, "2"))).get();
             // The second listener is off the list before its turn comes, yet it still runs in
             // this raise and is missing only from the next one.
             Events::AddEvent(EventName::TouchEnd, Note(j, "1", [second] { Events::RemoveEvent(EventName::TouchEnd, *second); }));
             Events::AddEvent(EventName::TouchEnd, *second);
             Events::AddEvent(EventName::TouchEnd, Note(j, "3"));
         },
         {"1", "2", "3"},
         {"1", "3"}},
        {"a listener adds one",
         [](std::vector<std::string>& j, Keep&) {
             // The flag is meant to limit the listener to one addition. The second raise expects a
             // single "new" in any case, because whatever is added during that raise would wait
             // for a third.
             Events::AddEvent(EventName::TouchEnd, Note(j, "1", [&j, added = false]() mutable {
                                  if (added) return;
                                  added = true;
                                  Events::AddEvent(EventName::TouchEnd, Note(j, "new"));
                              }));
             Events::AddEvent(EventName::TouchEnd, Note(j, "2"));
         },
         {"1", "2"},
         {"1", "2", "new"}},
        {"a listener empties the list",
         [](std::vector<std::string>& j, Keep& keep) {
             Keep* all = &keep;
             // The callback goes through `keep` itself, so it removes its own entry as well as the
             // other. `keep` does not change during the raise, so the loop's iterators stay valid.
             keep.push_back(std::make_unique<Listener>(Note(j, "1", [all] {
                 for (const auto& l : *all) Events::RemoveEvent(EventName::TouchEnd, *l);
             })));
             keep.push_back(std::make_unique<Listener>(Note(j, "2")));
             for (const auto& l : keep) Events::AddEvent(EventName::TouchEnd, *l);
         },
         {"1", "2"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world so that it is destroyed after it, and the raw pointers in the
        // callbacks stay valid for as long as the bus can call them.
        Keep keep;
        engine::World world;
        std::vector<std::string> journal;
        c.setUp(journal, keep);
        Events::InvokeEvent(EventName::TouchEnd, 0);
        EXPECT_EQ(journal, c.firstRaise);
        journal.clear();
        Events::InvokeEvent(EventName::TouchEnd, 0);
        EXPECT_EQ(journal, c.secondRaise);
    }
}

TEST(Bus, ARaiseFromInsideAListenerRunsToTheEndFirst) {
    engine::World world;
    std::vector<std::string> journal;
    Events::AddEvent(EventName::TouchEnd, Note(journal, "outer 1", [&] {
                         // The inner raise is a plain nested call, not queued: both inner
                         // listeners finish before "outer 1 done" is written, and "outer 2" waits
                         // for all of that.
                         Events::InvokeEvent(EventName::PlayerInputDecided, 2);
                         journal.push_back("outer 1 done");
                     }));
    Events::AddEvent(EventName::TouchEnd, Note(journal, "outer 2"));
    Events::AddEvent(EventName::PlayerInputDecided, Note(journal, "inner 1"));
    Events::AddEvent(EventName::PlayerInputDecided, Note(journal, "inner 2"));

    Events::InvokeEvent(EventName::TouchEnd, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 1 done", "outer 2"}));
}

TEST(Bus, AListenerWhoseTargetIsDestroyedIsSkipped) {
    engine::World world;
    std::vector<std::string> journal;
    Recorder* gone = MakeRecorder(journal, "gone");
    Recorder* stays = MakeRecorder(journal, "stays");
    Events::AddEvent(EventName::CoinSpent, A(gone));
    Events::AddEvent(EventName::CoinSpent, A(stays));
    engine::Object::Destroy(&gone->gameObject());
    // The step lets the destroy take effect before the raise. Recorder never unsubscribes, so its
    // entry still refers to the dead target and the bus itself has to pass over it.
    world.Step();

    Events::InvokeEvent(EventName::CoinSpent, 10);
    EXPECT_EQ(journal, std::vector<std::string>{"stays:A"});
}

TEST(Bus, AFailingListenerEndsTheRaiseAndTheCallerSeesTheFailure) {
    engine::World world;
    std::vector<std::string> journal;
    Events::AddEvent(EventName::ArcadeEnd, Note(journal, "1"));
    Events::AddEvent(EventName::ArcadeEnd, Note(journal, "2", [] { throw std::runtime_error("listener failed"); }));
    Events::AddEvent(EventName::ArcadeEnd, Note(journal, "3"));

    EXPECT_THROW(Events::InvokeEvent(EventName::ArcadeEnd, 1), std::runtime_error);
    // "2" is present because Note writes before it throws. "3" is absent because the exception
    // leaves InvokeEvent at once instead of being held until the remaining listeners have run.
    EXPECT_EQ(journal, (std::vector<std::string>{"1", "2"}));
}

TEST(Bus, TheObserverSeesEveryRaiseBeforeItsListeners) {
    engine::World world;
    std::vector<std::string> journal;
    Events::SetObserver([&](EventName n, const Boxed& payload) {
        // ToJson shows the payload's type as well: the string arrives in quotes and nullptr as a
        // bare null.
        journal.push_back(std::string("observed ") + QZGameBase::EventNameToString(n) + " " + payload.ToJson());
    });
    Events::AddEvent(EventName::AdShown_INTERSTITIAL, Note(journal, "listener"));

    Events::InvokeEvent(EventName::AdShown_INTERSTITIAL, "level_end");
    Events::InvokeEvent(EventName::LATE_UPDATE, nullptr);  // nobody listens
    Events::InvokeEvent(static_cast<EventName>(60), 1);    // no such event
    // LATE_UPDATE is observed although it has no listeners, while number 60 leaves no entry
    // because it names no event.
    EXPECT_EQ(journal, (std::vector<std::string>{"observed AdShown_INTERSTITIAL \"level_end\"", "listener",
                                                 "observed LATE_UPDATE null"}));
    Events::SetObserver(nullptr);
}

TEST(EventName, NumbersAndNamesAreFixed) {
    // Numbers are spelled out instead of taken from the enum, so inserting or reordering a member
    // fails here. Most rows stand at the ends of a run or next to a gap.
    const std::pair<int, const char*> spots[] = {
        {-1, "Undefined"},
        {0, "TouchBegin"},
        {7, "LevelEnd"},
        {20, "PlayerInputDecided"},
        {27, "TapTimingDecisionComplete"},
        {41, "PopularityNotFull"},
        {43, "HideSelectionSet"},
        {44, "Resurrect"},
        {52, "MultiplierSet"},
        {90, "SquidTimeEnd"},
        {94, "CharacterSetDC"},
        {99, "EnergySpent"},
        {100, "AdShown_INTERSTITIAL"},
        {106, "AdFail_REWARDED"},
        {107, "LATE_UPDATE"},
        {109, "AdGameResume"},
    };
    for (auto [value, name] : spots) EXPECT_STREQ(QZGameBase::EventNameToString(static_cast<EventName>(value)), name);

    // -1 to 41, 43 and 44, 52, 90 to 109; nothing else.
    int defined = 0;
    // Scans past both ends to catch strays. The accepted values are 43 from -1 to 41, two at 43
    // and 44, one at 52 and 20 from 90 to 109, which makes 66.
    for (int v = -10; v < 300; ++v) {
        bool expected = (v >= -1 && v <= 41) || v == 43 || v == 44 || v == 52 || (v >= 90 && v <= 109);
        EXPECT_EQ(QZGameBase::IsDefined(static_cast<EventName>(v)), expected) << v;
        defined += expected;
    }
    EXPECT_EQ(QZGameBase::AllEventNames().size(), static_cast<size_t>(defined));

    // Scene files name members the same way the bus prints them.
    const engine::EnumInfo* info = engine::EnumOf<EventName>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->members.size(), QZGameBase::AllEventNames().size());
    for (EventName n : QZGameBase::AllEventNames()) {
        const char* text = QZGameBase::EventNameToString(n);
        ASSERT_NE(text, nullptr);
        // Looking the text up again must give the same number, so two members sharing a name would
        // fail here.
        EXPECT_EQ(info->ValueOf(text), static_cast<int>(n)) << text;
    }
}

}  // namespace
