/*
 * Starts the analytics client and the framework's Firebase service in one world, logs events
 * through both, and reads the resulting file back from a temporary folder. The data path is set
 * before the client is first requested, and the file is read after the block holding the world,
 * client and service has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/store/Prefs.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/FirebaseWrapper.h"
#include "services/CrossPromo/IFirebaseService.h"

namespace {

namespace fs = std::filesystem;

TEST(AnalyticsAccess, OneClientPerProcessAndNamedEventsReachTheAnalyticsFile) {
    const fs::path folder = fs::temp_directory_path() / ("mia-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::SetPersistentDataPath(folder);
    std::string log;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { log += text + "\n"; });
    {
        engine::World world;
        auto client = Palvane::FirebaseWrapper::Firebase();
        ASSERT_TRUE(client);
        EXPECT_EQ(Palvane::FirebaseWrapper::Firebase(), client);
        EXPECT_NE(log.find("Created: EngineAnalyticsClient"), std::string::npos);

        client->Initialize();
        Core::Initialize();
        // Stops stepping once the framework is up, or after 120 frames, so a stuck start-up cannot
        // hang the test.
        for (int i = 0; i < 120 && !Core::IsInitialized(); ++i) world.Step();
        auto service = Core::GetService<Palvane::IFirebaseService>();
        ASSERT_TRUE(service);
        service->LogEvent("level_00001_start");
        service->LogEvent("level_00001_completed", {{"placement", "level_success"}});
        client->LogEventOnce("first_open");
        client->LogEventOnce("first_open");
    }
    std::ifstream in(folder / engine::AnalyticsClient::kFileName);
    std::string line;
    std::vector<engine::Json> lines;
    while (std::getline(in, line)) lines.push_back(engine::Json::parse(line));
    // Two events went through the service and first_open was logged twice through LogEventOnce: 2
    // + 1 = 3 lines, because the repeat writes nothing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "level_00001_start");
    EXPECT_EQ(lines[1]["params"]["placement"], "level_success");
    EXPECT_EQ(lines[2]["name"], "first_open");

    engine::Log::RemoveSink(sink);
    engine::SetPersistentDataPath({});
    fs::remove_all(folder);
}

}  // namespace
