// Custom colours in text: paints made from host colours, the text following the document's
// colours when they are renamed or disposed, and what the spot collector reads from text.
#include "ate/ATE.h"
#include "host/core/Host.h"
#include "host/model/Model.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Suites.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
void installTextModule(Host &host);
}

namespace {

namespace model = ::host::model;

// Visited once for each suite. A suite that the registry does not give out leaves its pointer as
// it was.
struct Acquirer
{
    ::host::SuiteRegistry &registry;
    template<class Table>
    void suite(const sdk::SuiteInfo &info, const Table *sdk::SuitePointers::*field)
    {
        const void *table = nullptr;
        if (registry.acquire(info.name, info.version(registry.major()), &table) == 0)
            sdk::suites().*field = static_cast<const Table *>(table);
    }
};

class TextPaints : public ::testing::Test
{
protected:
    // The order matters: doc is a reference, so the modules must be installed within the
    // initialiser list before a document can be created. The suite pointers must be filled before
    // makeFrame, which calls through them.
    TextPaints()
        : host(::host::HostOptions{30, std::nullopt, &output})
        , doc(installed(host).create())
    {
        Acquirer acquirer{host.suites()};
        sdk::visitAllSuites(acquirer);
        // The edits made by the set-up and by the tests run inside an open journal, which is what
        // lets a test roll them back.
        documents().journal().open();
        gold = doc.newCustomColor(
            "Gold", {model::CustomColorDefinition::Kind::Cmyk, {0, 0.2, 0.8, 0.1}, true, false});
        frame = &makeFrame();
    }
    ~TextPaints() override
    {
        // A test may have closed the journal already, so it is closed only if still open.
        if (documents().journal().isOpen())
            documents().journal().close();
        // The pointers are global and lead to tables obtained from this host, so they are cleared
        // before it goes.
        sdk::suites() = {};
    }

    // Returns the list so that installing and creating the document fit into one initialiser
    // expression.
    static model::DocumentList &installed(::host::Host &host)
    {
        ::host::installTextModule(host);
        ::host::installSuitesModule(host);
        return documents();
    }

    static model::DocumentList &documents()
    {
        // The documents belong to the installed module, so this works only after installed() has
        // run.
        return ::host::DocumentModule::installed()->documents().documents();
    }

    model::Art &makeFrame()
    {
        model::Art &path = doc.newRectangle({0, 100, 100, 0}, model::Placement::AboveAll, nullptr);
        sdk::ArtHandle made = nullptr;
        // The rectangle serves twice, as the art that the new frame is placed relative to and as
        // the outline of its text area.
        EXPECT_EQ(sdk::suites().textFrame->newAreaText(1, handle(path), sdk::kHorizontalText,
                                                       handle(path), nullptr, false, &made),
                  0);
        ATE::ITextRange range = text(made).GetTextRange(true);
        range.InsertAfter(u"Gold ink");
        return *reinterpret_cast<model::Art *>(made);
    }

    static sdk::ArtHandle handle(model::Art &art) { return ::host::DocumentHost::handle(&art); }

    static ATE::ITextFrame text(sdk::ArtHandle art)
    {
        sdk::ate::TextFrameRef ref = nullptr;
        EXPECT_EQ(sdk::suites().textFrame->getTextFrameRef(art, &ref), 0);
        return ATE::ITextFrame(ref);
    }

    // Reads the shared features, replaces the fill and writes them back, so features that differ
    // within the text stay as they are. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void fillWith(const sdk::Color &color)
    {
        sdk::ate::ApplicationPaintRef paint = nullptr;
        ASSERT_EQ(sdk::suites().atePaint->paintFromColor(color, &paint), 0);
        ATE::ITextRange range = text(handle(*frame)).GetTextRange(true);
        ATE::ICharFeatures features = range.GetCommonCharFeatures();
        features.SetFillColor(ATE::IApplicationPaint(paint));
        range.SetLocalCharFeatures(features);
    }

    sdk::Color fill()
    {
        // Starts as false, so the check below passes only if the call reports one fill for the
        // whole text.
        bool isSet = false;
        ATE::IApplicationPaint paint =
            text(handle(*frame)).GetTextRange(true).GetCommonCharFeatures().GetFillColor(&isSet);
        EXPECT_TRUE(isSet);
        sdk::Color color;
        EXPECT_EQ(sdk::suites().atePaint->colorFromPaint(paint.GetRef(), &color), 0);
        return color;
    }

    // Takes the colour by its host handle, the form in which a plug-in passes it.
    static sdk::Color goldAt(const model::CustomColorPtr &color, double tint)
    {
        sdk::Color c;
        c.kind = sdk::kCustomColor;
        c.custom = ::host::DocumentHost::handle(color.get());
        c.tint = tint;
        return c;
    }

    std::ostringstream output;
    ::host::Host host;
    model::Document &doc;
    model::CustomColorPtr gold;
    model::Art *frame = nullptr;
};

TEST_F(TextPaints, CustomColourGoesIntoTheTextAndBack)
{
    fillWith(goldAt(gold, 0.3));
    const sdk::Color back = fill();
    EXPECT_EQ(back.kind, sdk::kCustomColor);
    EXPECT_EQ(back.custom, ::host::DocumentHost::handle(gold.get()));
    EXPECT_EQ(back.tint, 0.3);
    // The text is the frame's only use of the colour, so the collector must look into the text to
    // find it.
    EXPECT_EQ(model::spotColorsUsedBy({frame}), std::vector<std::string>{"Gold"});

    sdk::ate::ApplicationPaintRef paint = nullptr;
    sdk::Color stranger = goldAt(gold, 0);
    // The handle points to real art that is no custom colour, so a check for null alone would let
    // it through.
    stranger.custom = reinterpret_cast<sdk::CustomColorHandle>(frame);
    EXPECT_EQ(sdk::suites().atePaint->paintFromColor(stranger, &paint), sdk::kBadHandleError);
    // The handle is good here and the tint of 1.5 is the fault, hence the other code.
    EXPECT_EQ(sdk::suites().atePaint->paintFromColor(goldAt(gold, 1.5), &paint),
              sdk::kBadParameterError);
}

TEST_F(TextPaints, DisposingTheColourTurnsTextIntoProcessColourUntilUndone)
{
    fillWith(goldAt(gold, 0.5));
    // Closing and opening again separates the fill from the disposal, so the rollback below takes
    // back the disposal alone.
    documents().journal().close();
    const std::string before = model::DocumentFile::toText(doc);
    documents().journal().open();

    ASSERT_EQ(
        sdk::suites().customColor->disposeCustomColor(::host::DocumentHost::handle(gold.get())), 0);
    const sdk::Color after = fill();
    EXPECT_EQ(after.kind, sdk::kFourColor);
    // The colour's inks are 0, 0.2, 0.8 and 0.1. At a tint of 0.5 they come out as 0.1 magenta,
    // 0.4 yellow and 0.05 black.
    EXPECT_DOUBLE_EQ(after.magenta, 0.1);
    EXPECT_DOUBLE_EQ(after.yellow, 0.4);
    EXPECT_DOUBLE_EQ(after.black, 0.05);
    EXPECT_TRUE(model::spotColorsUsedBy({frame}).empty());

    documents().journal().rollback();
    // Comparing the whole saved text shows that the colour itself and the text's use of it are
    // both restored, not just the fill.
    EXPECT_EQ(model::DocumentFile::toText(doc), before);
    EXPECT_EQ(fill().kind, sdk::kCustomColor);
}

TEST_F(TextPaints, RenamedColourStaysTheTextsColour)
{
    fillWith(goldAt(gold, 0));
    doc.setCustomColorName(*gold, "Old Gold");
    const sdk::Color back = fill();
    EXPECT_EQ(back.kind, sdk::kCustomColor);
    // The fill must still lead to the same colour object, though its name went from "Gold" to "Old
    // Gold".
    EXPECT_EQ(back.custom, ::host::DocumentHost::handle(gold.get()));
}

TEST_F(TextPaints, MovedFrameTakesItsTextAlong)
{
    // Copied before the move, because the checks are on the difference and not on fixed numbers.
    const model::Rect before = doc.bounds(*frame);
    sdk::Matrix move;
    move.tx = 10;
    move.ty = 20;
    ASSERT_EQ(sdk::suites().transformArt->transformArt(handle(*frame), move, 1, 0x41), 0);
    const model::Rect after = doc.bounds(*frame);
    EXPECT_DOUBLE_EQ(after.left, before.left + 10);
    EXPECT_DOUBLE_EQ(after.top, before.top + 20);
}

} // namespace
