#include "plugin/core/Utils.h"
#include "plugin/core/Exception.h"

#include "FakeDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

ai::UnicodeString u(const char *text)
{
    return ai::UnicodeString::FromUTF8(text);
}

std::vector<std::string> texts(const std::vector<ai::UnicodeString> &pieces)
{
    std::vector<std::string> result;
    for (const auto &piece : pieces)
        result.push_back(piece.toUtf8());
    return result;
}

std::vector<std::string> inkNames(const std::vector<utils::Ink> &inks)
{
    std::vector<std::string> result;
    for (const auto &ink : inks)
        result.push_back(ink.name.toUtf8() + (ink.spot ? " (spot)" : ""));
    return result;
}

// --- inks -----------------------------------------------------------------------------------

TEST(InksTest, ProcessOnlyInComponentOrder)
{
    EXPECT_THAT(inkNames(utils::getInks(ai::ColorSpace(ai::kCmykColorFamily, false))),
                ElementsAre("Cyan", "Magenta", "Yellow", "Black"));
    EXPECT_THAT(inkNames(utils::getInks(ai::ColorSpace(ai::kRgbColorFamily, false))),
                ElementsAre("Red", "Green", "Blue"));
    EXPECT_TRUE(utils::getInks(ai::ColorSpace()).empty());
}

TEST(InksTest, SpotsFollowSortedByHostComparison)
{
    ai::ColorSpace space(ai::kGrayColorFamily, false);
    space.AddSpotColorant(u("Pantone 300"));
    space.AddSpotColorant(u("Gold"));
    space.AddSpotColorant(u("gold")); // lower case sorts after upper case
    space.AddSpotColorant(u("Black Varnish"));
    EXPECT_THAT(inkNames(utils::getInks(space)),
                ElementsAre("Gray", "Black Varnish (spot)", "Gold (spot)", "Pantone 300 (spot)",
                            "gold (spot)"));
}

TEST(InksTest, FilterKeepsOrder)
{
    ai::ColorSpace space(ai::kCmykColorFamily, false);
    space.AddSpotColorant(u("Silver"));
    space.AddSpotColorant(u("Orange"));
    const auto inks = utils::getInks(space);
    EXPECT_THAT(inkNames(utils::filterInks(inks, true)),
                ElementsAre("Orange (spot)", "Silver (spot)"));
    EXPECT_THAT(inkNames(utils::filterInks(inks, false)),
                ElementsAre("Cyan", "Magenta", "Yellow", "Black"));
    EXPECT_TRUE(utils::filterInks({}, true).empty());
}

// --- split and trim -------------------------------------------------------------------------

struct SplitCase
{
    const char *text;
    const char *delimiter;
    std::vector<std::string> pieces;
};

class SplitTest : public testing::TestWithParam<SplitCase>
{};

TEST_P(SplitTest, Pieces)
{
    EXPECT_EQ(texts(utils::split(u(GetParam().text), u(GetParam().delimiter))), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTest,
    testing::Values(SplitCase{"", ",", {}}, SplitCase{"abc", ",", {"abc"}},
                    SplitCase{"a,b", ",", {"a", "b"}}, SplitCase{"a,,b", ",", {"a", "", "b"}},
                    SplitCase{"a,b,", ",", {"a", "b"}}, SplitCase{",a", ",", {"", "a"}},
                    SplitCase{",", ",", {""}}, SplitCase{"a::b::c", "::", {"a", "b", "c"}},
                    SplitCase{"Grün;Blau", ";", {"Grün", "Blau"}},
                    // No delimiter to look for: the text stays whole instead of looping.
                    SplitCase{"a,b", "", {"a,b"}}));

struct TrimCase
{
    const char *text;
    const char *characters;
    const char *trimmed;
};

class TrimTest : public testing::TestWithParam<TrimCase>
{};

TEST_P(TrimTest, Ends)
{
    EXPECT_EQ(utils::trim(u(GetParam().text), u(GetParam().characters)).toUtf8(),
              GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimTest,
                         testing::Values(TrimCase{"  a b  ", " ", "a b"},
                                         TrimCase{"\t a\n", " \t\n", "a"}, TrimCase{"   ", " ", ""},
                                         TrimCase{"", " ", ""}, TrimCase{"abc", "", "abc"},
                                         TrimCase{"xxaxbxx", "x", "axb"},
                                         TrimCase{"«Wort»", "«»", "Wort"}));

// --- setSelectedDeep ------------------------------------------------------------------------

TEST(SetSelectedDeepTest, ReachesEveryDescendantThroughGroupsAndCompoundPaths)
{
    FakeDocument doc;
    FakeArt *inner = doc.art("inner");
    FakeArt *compound =
        doc.art("compound", sdk::kCompoundPathArt, {doc.art("part 1"), doc.art("part 2")});
    FakeArt *nested = doc.art("nested", sdk::kGroupArt, {inner});
    FakeArt *group = doc.art("group", sdk::kGroupArt, {compound, nested, doc.art("last")});

    utils::setSelectedDeep(FakeDocument::handle(group), true);
    for (const FakeArt &art : doc.arts)
        EXPECT_EQ(art.attributes & sdk::kArtFullySelected, sdk::kArtFullySelected) << art.name;

    utils::setSelectedDeep(FakeDocument::handle(group), false);
    for (const FakeArt &art : doc.arts)
        EXPECT_EQ(art.attributes & sdk::kArtFullySelected, 0) << art.name;
}

TEST(SetSelectedDeepTest, KeepsOtherAttributesAndLeavesOtherArtAlone)
{
    FakeDocument doc;
    FakeArt *text = doc.art("text", sdk::kTextFrameArt);
    text->attributes = sdk::kArtLocked;
    FakeArt *other = doc.art("other");
    utils::setSelectedDeep(FakeDocument::handle(text), true);
    EXPECT_EQ(text->attributes, sdk::kArtLocked | sdk::kArtFullySelected);
    EXPECT_EQ(other->attributes, 0);
}

// --- scopes ---------------------------------------------------------------------------------

TEST(ScopesTest, ContextFlagIsSetAndRestored)
{
    FakeDocument doc;
    doc.contextFlag = false;
    {
        utils::ContextFlagScope scope;
        EXPECT_TRUE(doc.contextFlag);
    }
    EXPECT_FALSE(doc.contextFlag);
    EXPECT_THAT(doc.calls, ElementsAre("setContextFlag true", "setContextFlag false"));

    doc.contextFlag = true;
    {
        utils::ContextFlagScope scope;
    }
    EXPECT_TRUE(doc.contextFlag);
}

TEST(ScopesTest, ModifiedFlagIsWrittenBack)
{
    FakeDocument doc;
    doc.modified = false;
    {
        utils::ModifiedFlagKeeper keeper;
        doc.modified = true; // a change inside the scope
    }
    EXPECT_FALSE(doc.modified);

    doc.modified = true;
    {
        utils::ModifiedFlagKeeper keeper;
    }
    EXPECT_TRUE(doc.modified);
}

TEST(ScopesTest, ModifiedFlagThatCannotBeReadCountsAsClean)
{
    FakeDocument doc;
    doc.modified = true;
    doc.modifiedError = sdk::kNoDocumentError;
    {
        utils::ModifiedFlagKeeper keeper;
    }
    EXPECT_THAT(doc.calls, ElementsAre("setDocumentModified false"));
}

// --- documentColorSpace ---------------------------------------------------------------------

class DocumentColorSpaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FakeArt *hidden = doc.art("hidden", sdk::kPathArt, {});
        hidden->attributes = sdk::kArtHidden;
        excludedGroup = doc.art("excluded group", sdk::kGroupArt, {doc.art("inside excluded")});
        FakeArt *hiddenGroup = doc.art("hidden group", sdk::kGroupArt, {doc.art("in hidden")});
        hiddenGroup->attributes = sdk::kArtHidden;
        FakeArt *compound = doc.art("compound", sdk::kCompoundPathArt, {doc.art("compound part")});
        FakeArt *group = doc.art("group", sdk::kGroupArt,
                                 {doc.art("grouped"), excludedGroup, hiddenGroup, compound});
        doc.layer("Layer 1", {doc.art("path"), hidden, group});
        doc.layer("Layer 2", {doc.art("text", sdk::kTextFrameArt)});
        ai::ColorSpace space(ai::kCmykColorFamily, false);
        space.AddSpotColorant(u("Gold"));
        doc.rasterColorSpace = space;
    }

    ai::ColorSpace run()
    {
        return utils::documentColorSpace({FakeDocument::handle(excludedGroup)});
    }

    FakeDocument doc;
    FakeArt *excludedGroup = nullptr;
};

TEST_F(DocumentColorSpaceTest, RasterizesTheVisibleArtAndGivesItsColorSpace)
{
    EXPECT_EQ(run(), doc.rasterColorSpace);
    EXPECT_THAT(doc.artSetContents, ElementsAre("path", "grouped", "compound", "text"));
    EXPECT_EQ(doc.lastSettings.type, sdk::kRasterizeCmyk);
    EXPECT_EQ(doc.lastSettings.resolution, 1.0);
    EXPECT_EQ(doc.lastSettings.antialiasing, 0);
    EXPECT_EQ(doc.lastSettings.options, 0x300);
    EXPECT_EQ(doc.lastSettings.colorConversion, 0);
    EXPECT_TRUE(doc.lastSettings.preserveSpotColors);
    EXPECT_EQ(doc.lastPlacement, sdk::kPlaceAboveAll);
    EXPECT_TRUE(doc.lastReferenceWasNull);
    EXPECT_THAT(doc.calls, ElementsAre("newArtSet", "computeArtBounds", "rasterize",
                                       "disposeArtSet", "disposeArt raster"));
}

TEST_F(DocumentColorSpaceTest, RasterizeTypeFollowsTheColorModel)
{
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {sdk::kDocumentCmykModel, sdk::kRasterizeCmyk},
        {sdk::kDocumentRgbModel, sdk::kRasterizeRgb},
        {sdk::kDocumentGrayModel, sdk::kRasterizeGrayscale},
        {7, sdk::kRasterizeGrayscale}};
    for (const auto &[model, type] : cases) {
        doc.colorModel = model;
        run();
        EXPECT_EQ(doc.lastSettings.type, type) << model;
    }
}

TEST_F(DocumentColorSpaceTest, NoLayerForTheRasterMakesATemporaryOne)
{
    doc.rasterizeResults = {sdk::kNoEditableLayerError};
    EXPECT_EQ(run(), doc.rasterColorSpace);
    EXPECT_THAT(doc.calls,
                ElementsAre("newArtSet", "computeArtBounds", "rasterize", "getCurrentLayer",
                            "insertLayer null 5", "rasterize", "disposeArtSet", "disposeArt raster",
                            "deleteLayer temporary", "setCurrentLayer Layer 1"));
}

TEST_F(DocumentColorSpaceTest, NothingToRasterizeFallsBackToTheColorModel)
{
    const std::pair<std::int16_t, ai::ColorSpace> cases[] = {
        {sdk::kDocumentCmykModel, ai::ColorSpace(ai::kCmykColorFamily, false)},
        {sdk::kDocumentRgbModel, ai::ColorSpace(ai::kRgbColorFamily, false)},
        {sdk::kDocumentGrayModel, ai::ColorSpace(ai::kGrayColorFamily, false)},
        {9, ai::ColorSpace()}};
    for (const auto &[model, space] : cases) {
        doc.colorModel = model;
        doc.calls.clear();
        doc.rasterizeResults = {sdk::kNothingToRasterizeError};
        EXPECT_EQ(run(), space) << model;
        EXPECT_THAT(doc.calls,
                    ElementsAre("newArtSet", "computeArtBounds", "rasterize", "disposeArtSet"));
    }
}

TEST(DocumentColorSpaceEmptyTest, OnlyHiddenOrExcludedArtRasterizesAnEmptySet)
{
    FakeDocument empty;
    FakeArt *hidden = empty.art("hidden");
    hidden->attributes = sdk::kArtHidden;
    FakeArt *excluded = empty.art("excluded");
    empty.layer("Layer", {hidden, excluded});
    empty.colorModel = sdk::kDocumentRgbModel;
    empty.rasterizeResults = {sdk::kNothingToRasterizeError};
    EXPECT_EQ(utils::documentColorSpace({FakeDocument::handle(excluded)}),
              ai::ColorSpace(ai::kRgbColorFamily, false));
    EXPECT_TRUE(empty.artSetContents.empty());
}

struct FailureCase
{
    const char *name;
    void (*arrange)(FakeDocument &);
    const char *message;
    std::vector<std::string> cleanup; // the calls after the failing one
};

class DocumentColorSpaceFailureTest : public DocumentColorSpaceTest,
                                      public testing::WithParamInterface<FailureCase>
{};

TEST_P(DocumentColorSpaceFailureTest, ThrowsAndCleansUp)
{
    GetParam().arrange(doc);
    try {
        run();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    ASSERT_GE(doc.calls.size(), GetParam().cleanup.size());
    const std::vector<std::string> tail(doc.calls.end() - GetParam().cleanup.size(),
                                        doc.calls.end());
    EXPECT_EQ(tail, GetParam().cleanup);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DocumentColorSpaceFailureTest,
    testing::Values(
        FailureCase{"ColorModel",
                    [](FakeDocument &d) { d.colorModelError = sdk::kNoDocumentError; },
                    "Can't get document color model 'DOC?' (0x444f433f)",
                    {"newArtSet", "disposeArtSet"}},
        FailureCase{"Bounds",
                    [](FakeDocument &d) { d.boundsError = sdk::kBadHandleError; },
                    "Can't compute art bounds '!HND' (0x21484e44)",
                    {"computeArtBounds", "disposeArtSet"}},
        FailureCase{"Rasterize",
                    [](FakeDocument &d) { d.rasterizeResults = {sdk::kCantHappenError}; },
                    "Can't rasterize the document 'CANT' (0x43414e54)",
                    {"rasterize", "disposeArtSet"}},
        FailureCase{
            "SecondRasterize",
            [](FakeDocument &d) {
                d.rasterizeResults = {sdk::kNoEditableLayerError, sdk::kNoEditableLayerError};
            },
            "Can't rasterize the document 'NESS' (0x4e455353)",
            {"rasterize", "disposeArtSet", "deleteLayer temporary", "setCurrentLayer Layer 1"}},
        FailureCase{"CurrentLayer",
                    [](FakeDocument &d) {
                        d.rasterizeResults = {sdk::kNoEditableLayerError};
                        d.currentLayerError = sdk::kNoDocumentError;
                    },
                    "Can't get current layer 'DOC?' (0x444f433f)",
                    {"getCurrentLayer", "disposeArtSet"}},
        FailureCase{"TemporaryLayer",
                    [](FakeDocument &d) {
                        d.rasterizeResults = {sdk::kNoEditableLayerError};
                        d.insertLayerError = sdk::kCantHappenError;
                    },
                    "Can't create a temporary layer 'CANT' (0x43414e54)",
                    {"insertLayer null 5", "disposeArtSet", "setCurrentLayer Layer 1"}},
        FailureCase{"RasterColorSpace",
                    [](FakeDocument &d) {
                        d.rasterizeResults = {sdk::kNoEditableLayerError};
                        d.rasterColorSpaceError = 1;
                    },
                    "Can't get raster color space info 0x000001",
                    {"disposeArtSet", "disposeArt raster", "deleteLayer temporary",
                     "setCurrentLayer Layer 1"}}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
