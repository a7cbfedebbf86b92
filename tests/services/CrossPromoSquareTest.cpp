/*
 * Drives an EmbeddedSquare, obtained from CrossPromoService, through showing, hiding, clicking and
 * disposal inside a stepped engine World. The fixture publishes a creative through the static
 * engine::CrossPromotion, starts Core, and the tests then ask the service for a square. The
 * creative and the Core config are shared state outside the square, so the click test sets both
 * again for its cases. Player removal, click handling and a Show call from another thread are
 * checked after the world has been stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/CrossPromotion.h"
#include "engine/ui/RawImage.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/CrossPromoService.h"

namespace {

using Palvane::EmbeddedSquare;

// A success screen's share of the square: the raw image hosting it and its render texture.
class CrossPromoSquare : public ::testing::Test {
protected:
    // The creative is published before Core starts, so the service has something to offer as soon
    // as a test asks for a square.
    void SetUp() override {
        host = engine::Object::Create("crossPromotionObj");
        image = host->AddComponent<engine::RawImage>();
        texture = engine::RenderTexture::GetTemporary(404, 404, 0, engine::RenderTextureFormat::ARGB32, true);
        engine::CrossPromotion::SetSquare(engine::PromoCreative{"first", "promo/first.mp4", true, "store://first"});
        Core::Initialize();
        // Initialization needs frames to progress, so the world is stepped until Core reports
        // ready. The bound of 120 steps keeps a stuck start from hanging the run; the assertion
        // below turns it into a failure.
        for (int i = 0; i < 120 && !Core::IsInitialized(); ++i) world.Step();
        ASSERT_TRUE(Core::IsInitialized());
    }
    // Null means either that Core has no such service or that the service has no square to give,
    // so a caller that needs one asserts on the result first.
    std::shared_ptr<EmbeddedSquare> Square() {
        auto service = Core::GetService<Palvane::CrossPromoService>();
        return service ? service->GetAd<EmbeddedSquare>() : nullptr;
    }
    // Builds a new handler per call, bound to the host. The callback just counts and never hides
    // the square itself, and it captures the fixture, so it must not run after the test ends.
    EmbeddedSquare::HideHandler Handler() {
        return EmbeddedSquare::HideHandler(host, [this](EmbeddedSquare&) { ++hideRequests; });
    }

    // Declared first so that it is destroyed last: the texture reference below is released while
    // the world still exists.
    engine::World world;
    engine::Object* host = nullptr;
    engine::RawImage* image = nullptr;
    engine::Ref<engine::RenderTexture> texture;
    int hideRequests = 0;
};

TEST_F(CrossPromoSquare, ServiceGivesASquareOnlyWhenTheSourceHasOne) {
    auto square = Square();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->assetUrl, "promo/first.mp4");
    EXPECT_TRUE(square->isVideo);
    EXPECT_EQ(square->placement(), "square");
    engine::CrossPromotion::SetSquare(std::nullopt);
    EXPECT_FALSE(Square());
}

TEST_F(CrossPromoSquare, ShowNamesTheMissingArgumentAndADisposedSquareRefusesEverything) {
    auto square = Square();
    ASSERT_TRUE(square);
    struct Case {
        const char* parameter;
        bool withHost, withHandler, withTexture;
    };
    // Each row leaves out exactly one argument, so the reported parameter name can have a single
    // cause. The first row, for example, passes a null host with a valid handler and texture and
    // expects "host".
    const Case cases[] = {{"host", false, true, true}, {"hideElementDisplayingAdHandler", true, false, true}, {"targetTexture", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        try {
            square->Show(c.withTexture ? texture : engine::Ref<engine::RenderTexture>{}, c.withHost ? host : nullptr,
                         c.withHandler ? Handler() : EmbeddedSquare::HideHandler());
            ADD_FAILURE() << "no error";
        } catch (const Palvane::ArgumentError& e) {
            EXPECT_EQ(e.parameter, c.parameter);
        }
        // A refused Show must leave the square hidden, which also lets the next row reuse the same
        // square.
        EXPECT_FALSE(square->IsShown());
    }

    square->Dispose();
    const std::string disposed = "This ad is disposed and should no longer be used. Request new ad through the service.";
    // Accepts any callable and requires the exact message. Since disposed is a std::string, the
    // comparison is on text and not on pointers.
    auto expectDisposed = [&](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), disposed);
        }
    };
    // All three arguments are valid here, so disposal is the sole reason left for an error.
    expectDisposed([&] { square->Show(texture, host, Handler()); });
    expectDisposed([&] { square->Click(); });
    expectDisposed([&] { square->Hide(); });
}

TEST_F(CrossPromoSquare, VideoPlaysIntoTheTextureTheHostShowsAndHideRemovesThePlayer) {
    auto square = Square();
    int shown = 0, hidden = 0;
    square->Shown.Add([&] { ++shown; });
    square->Hidden.Add([&] { ++hidden; });
    square->Show(texture, host, Handler());
    ASSERT_TRUE(square->VideoPlayer());
    EXPECT_TRUE(square->VideoPlayer()->isPlaying());
    EXPECT_EQ(square->VideoPlayer()->url, "promo/first.mp4");
    EXPECT_EQ(square->VideoPlayer()->targetTexture.Get(), texture.Get());
    EXPECT_EQ(image->texture, texture->name());
    EXPECT_EQ(shown, 1);

    square->Hide();
    // The player component is looked up after a frame has passed, because removal from the host
    // need not be visible right after Hide.
    world.Step();
    EXPECT_FALSE(host->GetComponent<engine::VideoPlayer>());
    EXPECT_FALSE(square->IsShown());
    EXPECT_EQ(hidden, 1);
    // And it can be shown again.
    square->Show(texture, host, Handler());
    EXPECT_TRUE(square->IsShown());
}

// What the square does once the click has been handled, by the "CrossPromo" node's setting.
TEST_F(CrossPromoSquare, AfterClickActionFollowsTheSettingsNode) {
    struct Case {
        const char* name;
        engine::Json action;  // null: unset
        bool showsNext, staysShown;
        int hideRequests;
    };
    // A null setting behaves like 1 and moves on to the next creative. With 2 the callback runs
    // once and the square is hidden; as the test's callback only counts, the hiding comes from the
    // square.
    const Case cases[] = {{"unset", nullptr, true, true, 0},
                          {"stay", 0, false, true, 0},
                          {"next", 1, true, true, 0},
                          {"hide", 2, false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hideRequests = 0;
        // The previous case left "second" as the current creative, so the starting point is
        // restored before a new square is requested.
        engine::CrossPromotion::SetSquare(engine::PromoCreative{"first", "promo/first.mp4", true, "store://first"});
        Core::Config().Tree()["CrossPromo"]["afterClickAction"] = c.action;
        auto square = Square();
        ASSERT_TRUE(square);
        square->Show(texture, host, Handler());
        // Replaced after Show, so the square still displays "first" while the source already
        // offers something different for the cases that move on.
        engine::CrossPromotion::SetSquare(engine::PromoCreative{"second", "promo/second.png", false, "store://second"});

        // The click list keeps growing across cases, so the check is relative: two Click calls
        // must add one entry.
        const size_t clicksBefore = engine::CrossPromotion::Clicks().size();
        square->Click();
        square->Click();  // ignored: the first is still being handled
        EXPECT_TRUE(square->IsClickInProgress());
        EXPECT_EQ(square->assetUrl, "promo/first.mp4") << "nothing changes before the click is handled";
        world.StepFrames(3);
        EXPECT_FALSE(square->IsClickInProgress());
        ASSERT_EQ(engine::CrossPromotion::Clicks().size(), clicksBefore + 1);
        EXPECT_EQ(engine::CrossPromotion::Clicks().back(), "first");

        EXPECT_EQ(square->assetUrl, c.showsNext ? "promo/second.png" : "promo/first.mp4");
        EXPECT_EQ(square->IsShown(), c.staysShown);
        EXPECT_EQ(hideRequests, c.hideRequests);
        if (c.showsNext) {
            // The second creative is not a video, so the image shows the asset itself instead of
            // the render texture's name.
            EXPECT_EQ(image->texture, "promo/second.png");
        }
        // Host and texture are shared by all cases, so the old square is disposed and a frame run
        // before the next one is shown on them.
        square->Dispose();
        world.Step();
    }
}

TEST_F(CrossPromoSquare, ShowFromAnotherThreadWaitsForTheMainThread) {
    auto square = Square();
    std::thread other([&] { square->Show(texture, host, Handler()); });
    // After the join, Show has returned and the captured references are no longer in use. The
    // player is still absent at that point, and one step on the main thread creates it.
    other.join();
    EXPECT_FALSE(square->VideoPlayer());
    world.Step();
    EXPECT_TRUE(square->VideoPlayer());
}

}  // namespace
