/*
 * Checks the analytics log by writing events to a temporary folder and parsing the file back, and
 * also covers cross promotion and consent. The file and the observer are compared separately,
 * since both should receive the same name and parameters. The data path and the observer are
 * global, so the fixture sets or clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Consent.h"
#include "engine/services/CrossPromotion.h"
#include "engine/store/Prefs.h"
#include "tests/engine/CoreFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsClient;
using engine::Json;

class ServiceAnalyticsTest : public coretest::CoreTest {
protected:
    // mkdtemp writes the name it picked over the X's, hence the mutable string. Each test gets a
    // folder of its own.
    ServiceAnalyticsTest() {
        std::string pattern = (fs::temp_directory_path() / "analytics-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        engine::SetPersistentDataPath(folder_ / "data");
    }
    ~ServiceAnalyticsTest() override {
        // The observer may hold references to a test body's locals, which are gone by now.
        AnalyticsClient::SetObserver(nullptr);
        engine::SetPersistentDataPath({});
        // With an error code, remove_all reports a failed delete instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // Reads the file afresh on each call. A missing file gives an empty list, because the stream
    // fails before the first line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        std::ifstream in(AnalyticsClient::FilePath());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path folder_;
};

TEST_F(ServiceAnalyticsTest, EveryEventIsOneValidJsonLineInTheDataFolder) {
    std::vector<std::string> observed;
    AnalyticsClient::SetObserver([&](const std::string& name, const Json& params) { observed.push_back(name + " " + params.dump()); });
    AnalyticsClient::Initialize();
    EXPECT_TRUE(AnalyticsClient::IsInitialized());
    EXPECT_EQ(AnalyticsClient::FilePath(), folder_ / "data" / "analytics.jsonl");

    // One step puts the clock at 1/60 s, the value expected in "rt" below.
    world().Step();
    AnalyticsClient::LogEvent("level_00001_start");
    // The quotes and the line break must be escaped in the file; a raw line break would split this
    // event over two lines.
    AnalyticsClient::LogEvent("ad", Json{{"action", "show"}, {"placement", "say \"hi\"\nthere"}, {"code", 509}});
    AnalyticsClient::LogEvent("");
    AnalyticsClient::LogEvent("odd", Json::array({1, 2}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"analytics", "without a name"}), 1);

    auto lines = Lines();
    // Four events were logged, but the one without a name is dropped. This must hold before
    // parsed[2] is read.
    ASSERT_EQ(lines.size(), 3u);
    std::vector<Json> parsed;
    for (const std::string& l : lines) {
        // The last argument turns exceptions off, so a bad line comes back as discarded and can be
        // printed.
        Json j = Json::parse(l, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << l;
        parsed.push_back(j);
    }
    EXPECT_EQ(parsed[0]["name"], "level_00001_start");
    EXPECT_EQ(parsed[0]["params"], Json::object());
    EXPECT_DOUBLE_EQ(parsed[0]["rt"].get<double>(), 1.0 / 60.0);
    EXPECT_EQ(parsed[1]["params"]["placement"], "say \"hi\"\nthere");
    EXPECT_EQ(parsed[1]["params"]["code"], 509);
    EXPECT_EQ(parsed[2]["params"], (Json{{"value", Json::array({1, 2})}})) << "params are always an object";
    // The observer gets the parameters after they were made into an object, and their keys keep
    // the order they were given in.
    EXPECT_EQ(observed, (std::vector<std::string>{"level_00001_start {}",
                                                  R"(ad {"action":"show","placement":"say \"hi\"\nthere","code":509})",
                                                  R"(odd {"value":[1,2]})"}));
}

TEST_F(ServiceAnalyticsTest, AnUnwritableFolderLosesTheEventsWithOneError) {
    // A plain file stands where the data folder should be, so nothing can be created beneath it.
    // Two events are lost, yet the error is logged once.
    std::ofstream(folder_ / "file") << "not a folder";
    engine::SetPersistentDataPath(folder_ / "file");
    AnalyticsClient::LogEvent("a");
    AnalyticsClient::LogEvent("b");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"analytics", "cannot write"}), 1);
}

TEST_F(ServiceAnalyticsTest, TheCrossPromotionSquareAndItsClick) {
    auto square = engine::CrossPromotion::GetSquare();
    ASSERT_TRUE(square);
    auto click = engine::CrossPromotion::Click(*square);
    // The click finishes on the next step, not inside the call.
    EXPECT_FALSE(click.IsCompleted());
    world().Step();
    EXPECT_TRUE(click.IsCompleted());
    EXPECT_EQ(engine::CrossPromotion::Clicks(), std::vector<std::string>{square->id});
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{square->storeUrl});

    engine::CrossPromotion::SetSquare(std::nullopt);
    EXPECT_FALSE(engine::CrossPromotion::GetSquare());

    EXPECT_TRUE(engine::Consent::IsDefined());
    engine::Consent::SetStatus(engine::ConsentStatus::Undefined);
    EXPECT_FALSE(engine::Consent::IsDefined());
}

}  // namespace
