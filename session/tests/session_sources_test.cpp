// The live sources in a session: kept with their addresses (never a password), followed again
// when the session opens; a file of an older format opens with none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "session_file.h"
#include "session_fixture.h"

namespace vorn {
namespace {

using testing::FolderTest;
using testing::shownWindow;

TEST_F(FolderTest, SourcesAreKeptAndFollowedAgain) {
    const auto window = shownWindow('.');
    window->sources.setSource("edtQ_PH_E", *sources::parseSource("mqtts://ana@broker:8883/ph?json=v&stale=30").setting);
    window->sources.setSource("edtV_E", *sources::parseSource("modbus://10.0.0.2/1/input/4?type=int32").setting);
    window->form.slot(1).sensorBox.click();
    const std::string text = sessionText(*window);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["version"], 3);
    EXPECT_EQ(json["sources"], nlohmann::json({{"edtQ_PH_E", "mqtts://ana@broker:8883/ph?json=v&stale=30"},
                                               {"edtV_E", "modbus://10.0.0.2:502/1/input/4?type=int32&order=big"}}));

    const auto file = folder / "live.vorn";
    write(file, text);
    const auto reopened = openSession(file, '.', "1.2.3");
    EXPECT_EQ(sessionText(*reopened), text);
    EXPECT_TRUE(reopened->sources.following("edtQ_PH_E"));
    EXPECT_TRUE(reopened->form.slot(1).editor.readOnly());
    EXPECT_FALSE(reopened->sources.following("edtV_E"));  // its Sensor box is not ticked
    EXPECT_FALSE(reopened->form.flow(Flow::Ve).editor.readOnly());
}

TEST_F(FolderTest, ASessionWithoutSourcesHasNoFieldAndOlderFilesOpenWithNone) {
    const auto window = shownWindow('.');
    auto json = nlohmann::ordered_json::parse(sessionText(*window));
    EXPECT_FALSE(json.contains("sources"));
    // Optional in the third format; absent before it.
    for (const int version : {2, 3}) {
        json["version"] = version;
        json.erase("sources");
        const auto file = folder / ("v" + std::to_string(version) + ".vorn");
        write(file, json.dump(2));
        const auto reopened = openSession(file, '.', "1.2.3");
        for (const auto& editor : reopened->sources.names()) EXPECT_TRUE(reopened->sources.source(editor).none());
    }
}

}  // namespace
}  // namespace vorn
