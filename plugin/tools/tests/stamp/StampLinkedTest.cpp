// The tool added from a test folder, in the plug-in code linked into this program as the build
// for host major 30: its first block of rows is registered, its second (up to 28) is not, and its
// refresh runs before the dynamic texts.

#include "PluginHostTest.h"

#include "sdk/Plugin.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class StampLinkedTest : public PluginHostTest
{
protected:
    void SetUp() override { startLinked(&PluginMain); }
};

TEST_F(StampLinkedTest, RowsOfItsRangeAndItsRefreshBeforeTheTexts)
{
    EXPECT_NE(host().menus().findItem("Quillset Stamp Layers"), nullptr);
    EXPECT_EQ(host().menus().findItem("Quillset Stamp Again"), nullptr);

    json title = textArt("Title", 0, 700, 300, 30, "old");
    title["dictionary"] = {{"com.tessel.quillset.dynamic-text-format",
                            {{"type", "unicode"}, {"value", "{layers-comma}"}}}};
    open(documentOf({title}));
    run("fire \"Quillset Long Timer\"");
    const json document = dump();
    EXPECT_EQ(document.at("layers").at(0).value("title", ""), "Stamped");
    EXPECT_EQ(
        document.at("layers").at(0).at("art").at(0).at("payload").at("data").at("story").at("text"),
        "Stamped");
}

} // namespace
