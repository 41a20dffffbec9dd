// The text module inside a host: the suites as a plug-in reaches them (through the registry's
// guarded tables and the ATE:: wrappers), on documents of the model.
#include "host/text/FontCatalog.h"
#include "host/text/Utf.h"
#include "host/text/module/AteObjects.h"
#include "host/text/module/TextCommands.h"
#include "host/text/module/TextFramePayload.h"

#include "ate/ATE.h"
#include "host/core/Host.h"
#include "host/model/Model.h"
#include "sdk/Suites.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
void installTextModule(Host &host);
}

namespace host::text {
namespace {

using model::Art;
using model::Document;

// Puts every suite the host offers where the plug-in's wrappers look for them.
struct Acquirer
{
    ::host::SuiteRegistry &registry;
    template<class Table>
    void suite(const sdk::SuiteInfo &info, const Table *sdk::SuitePointers::*field)
    {
        const void *table = nullptr;
        // A suite that cannot be acquired is skipped, and its pointer keeps the value it had.
        if (registry.acquire(info.name, info.version(registry.major()), &table) == 0) {
            sdk::suites().*field = static_cast<const Table *>(table);
        }
    }
};

// A handle is the art's own address. The function below turns it back, so it may be given only
// handles that came from art.
sdk::ArtHandle handle(Art &art)
{
    return reinterpret_cast<sdk::ArtHandle>(&art);
}
Art &art(sdk::ArtHandle handle)
{
    return *reinterpret_cast<Art *>(handle);
}

std::u16string contents(const ATE::ITextRange &range)
{
    // The buffer is sized from the range and then cut to the count that GetContents reports, so a
    // short read shows up as a shorter text and not as trailing zeros.
    std::u16string text(static_cast<std::size_t>(range.GetSize()), u'\0');
    text.resize(static_cast<std::size_t>(range.GetContents(text.data(), range.GetSize())));
    return text;
}

class TextSuites : public ::testing::Test
{
protected:
    // The suite tables come from this host's registry, so the module must be installed before they
    // are acquired.
    TextSuites()
        : host(::host::HostOptions{30, std::nullopt, &output})
    {
        ::host::installTextModule(host);
        Acquirer acquirer{host.suites()};
        sdk::visitAllSuites(acquirer);
    }
    // The table of suites is global, and clearing it keeps pointers from one test's host out of
    // the next test.
    ~TextSuites() override { sdk::suites() = {}; }

    // An area text frame made the way Merge Texts makes its frame.
    Art &newAreaText(model::Rect box, Art *above = nullptr)
    {
        // The rectangle gives the text area. When the caller names no art to place the frame
        // above, it is the reference for the position too.
        Art &path = doc.newRectangle(box, model::Placement::AboveAll, nullptr);
        sdk::ArtHandle frame = nullptr;
        EXPECT_EQ(sdk::suites().textFrame->newAreaText(1, handle(above ? *above : path),
                                                       sdk::kHorizontalText, handle(path), nullptr,
                                                       false, &frame),
                  0);
        doc.dispose(path); // the frame must not depend on it
        return art(frame);
    }

    ATE::ITextFrame textFrame(Art &frame)
    {
        sdk::ate::TextFrameRef ref = nullptr;
        EXPECT_EQ(sdk::suites().textFrame->getTextFrameRef(handle(frame), &ref), 0);
        return ATE::ITextFrame(ref);
    }

    // Replaces the whole text. The length is not passed on, so the text must hold no zero unit.
    void write(Art &frame, const std::u16string &text)
    {
        auto range = textFrame(frame).GetTextRange(true);
        range.Remove();
        range.InsertAfter(text.c_str());
    }

    std::ostringstream output;
    ::host::Host host;
    // Declared after the host, so the documents are destroyed while the host still exists.
    model::DocumentList documents;
    Document &doc = documents.create();
};

TEST_F(TextSuites, MergingFramesAppendsWholeRangesWithTheirFeatures)
{
    Art &left = newAreaText({0, 100, 100, 50});
    Art &right = newAreaText({120, 100, 220, 50});
    write(left, u"Left");
    write(right, u"Right");
    {
        // The inner scopes end the life of the wrappers, which hold references to text objects.
        // The count of live objects at the end of the test relies on this.
        ATE::ICharFeatures big;
        big.SetFontSize(30);
        textFrame(left).GetTextRange(true).SetLocalCharFeatures(big);
        ATE::IParaFeatures centred;
        centred.SetJustification(ATE::kJustifyCenter);
        textFrame(left).GetTextRange(true).SetLocalParaFeatures(centred);
    }

    // The new frame spans both sources, from 0 to 220, and goes above the left one.
    Art &merged = newAreaText({0, 100, 220, 50}, &left);
    EXPECT_EQ(merged.type(), model::ArtType::TextFrame);
    EXPECT_EQ(doc.bounds(merged), (model::Rect{0, 100, 220, 50}));
    {
        ATE::ITextRange range = textFrame(merged).GetTextRange(true);
        range.Remove();
        for (Art *source : {&left, &right}) {
            // The separator is skipped while the target is empty, so there is one between the two
            // texts and none in front.
            if (range.GetSize() > 0) {
                range.InsertAfter(u" ", 1);
            }
            range.InsertAfter(textFrame(*source).GetTextRange(true));
        }
        // "Left", the space and "Right" make 4 + 1 + 5 = 10 units.
        EXPECT_EQ(range.GetSize(), 10); // the same range grew with every insertion
        EXPECT_EQ(contents(range), u"Left Right");

        auto lines = textFrame(merged).GetTextLinesIterator();
        ASSERT_FALSE(lines.AtEnd());
        auto runs = lines.Current().GetGlyphRunsIterator();
        ASSERT_FALSE(runs.AtEnd());
        EXPECT_EQ(runs.Current().GetCharFeatures().GetFontSize(), 30); // "Left " with its space
        runs.Next();
        ASSERT_FALSE(runs.AtEnd());
        // "Right" brought its own size of 12 along, so a second glyph run starts there, and the
        // check after it shows that there is no third.
        EXPECT_EQ(runs.Current().GetCharFeatures().GetFontSize(), 12);
        runs.Next();
        EXPECT_TRUE(runs.AtEnd());
        auto justifications = lines.Current().GetTextRange().GetParaInspector().GetJustification();
        // All the text is in one paragraph, which took the first source's centring, so the
        // inspector lists a single value.
        ASSERT_EQ(justifications.GetSize(), 1);
        EXPECT_EQ(justifications.Item(0), ATE::kJustifyCenter);

        // With the local features gone, the normal style shows through: size 12 and left
        // justification.
        range.ClearLocalCharFeatures();
        range.ClearLocalParaFeatures();
        auto common = range.GetCommonCharFeatures();
        bool assigned = false;
        EXPECT_EQ(common.GetFontSize(&assigned), 12);
        EXPECT_TRUE(assigned);
        EXPECT_EQ(range.GetCommonParaFeatures().GetJustification(), ATE::kJustifyLeft);
    }
    // Each reference handed out must have been released by its wrapper. A count above zero means
    // that a reference leaked.
    EXPECT_EQ(liveAteObjects(), 0u);
}

TEST_F(TextSuites, UndoRestoresTextAndLiveRangesFollow)
{
    Art &frame = newAreaText({0, 100, 100, 0});
    write(frame, u"before");
    // Taken before the edit and kept through the rollback, to see whether it still fits the
    // restored text.
    ATE::ITextRange range = textFrame(frame).GetTextRange(true);

    // Opened only after the first text is written, so the rollback returns to "before" and not to
    // an empty frame.
    documents.journal().open();
    range.InsertAfter(u" and after");
    EXPECT_EQ(contents(range), u"before and after");
    documents.journal().rollback();
    documents.journal().close();

    // The range had grown to 16 units. After the rollback it must be back at 6, or it would reach
    // past the end of the text.
    EXPECT_EQ(range.GetSize(), 6);
    EXPECT_EQ(contents(textFrame(frame).GetTextRange(true)), u"before");
    // A live range must be usable for editing after the rollback, not just for reading.
    range.InsertAfter(u"!");
    EXPECT_EQ(contents(range), u"before!");
}

TEST_F(TextSuites, InsertionsAreCountedInTheDocument)
{
    Art &frame = newAreaText({0, 100, 100, 0});
    write(frame, u"old");
    // Read after write(), which makes an insertion of its own. The checks below count from here.
    const int before = doc.textInsertionCount();
    ATE::ITextRange range = textFrame(frame).GetTextRange(true);
    range.Remove();
    // Removing text is not an insertion, so the count stands still.
    EXPECT_EQ(doc.textInsertionCount(), before);
    range.InsertAfter(u"new");
    EXPECT_EQ(doc.textInsertionCount(), before + 1);
    // Inserting a range counts once, just as plain text does.
    range.InsertAfter(textFrame(frame).GetTextRange(true));
    EXPECT_EQ(doc.textInsertionCount(), before + 2);
    // Three units are announced but no text is given. The call is refused before it can count.
    EXPECT_EQ(sdk::suites().ateTextRange->insertTextAfter(range.GetRef(), nullptr, 3),
              sdk::kBadParameterError);
    EXPECT_EQ(doc.textInsertionCount(), before + 2) << "a refused insertion";
}

TEST_F(TextSuites, TextSurvivesSavingAndOpening)
{
    Art &frame = newAreaText({0, 100, 100, 0});
    write(frame, utf8ToUtf16("Grüße, 文字 \xF0\x9F\x98\x80"));
    ATE::ICharFeatures look;
    look.SetTracking(75);
    textFrame(frame).GetTextRange(true).SetLocalCharFeatures(look);

    const std::string saved = model::DocumentFile::toText(doc);
    // The text is parsed into a second document that uses the same journal as the first.
    auto reopened = model::DocumentFile::fromText(saved, "saved.ai", documents.sharedJournal());
    const Art *copy = nullptr;
    reopened->forEachArt([&](const Art &a) {
        if (a.type() == model::ArtType::TextFrame) {
            // The outline rectangle was disposed of when the frame was made, and only one text
            // frame was created, so at most one art matches.
            copy = &a;
        }
    });
    ASSERT_NE(copy, nullptr);
    // The payload is held through its base type. The cast gives null if the reader built another
    // kind, and the check below stops the test before it is used.
    const auto *payload = dynamic_cast<const TextFramePayload *>(copy->payload().get());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(utf16ToUtf8(payload->story().text.toString()), "Grüße, 文字 \xF0\x9F\x98\x80");
    // Position 3 is the "ß", inside the range that got the tracking of 75.
    EXPECT_EQ(payload->story().charFeaturesAt(3).tracking, 75);
    // The description compares what the text command would show for both frames, beyond the fields
    // checked above.
    EXPECT_EQ(describeTextArt(*copy), describeTextArt(frame));
}

// The font key of the first font a frame's character inspector reports.
sdk::FontKey firstFontKey(const ATE::ITextFrame &frame)
{
    auto fonts = frame.GetTextRange(true).GetCharInspector().GetFont();
    EXPECT_EQ(fonts.GetSize(), 1);
    sdk::FontKey key = nullptr;
    EXPECT_EQ(sdk::suites().font->fontKeyFromFont(fonts.Item(0).GetRef(), &key), 0);
    return key;
}

TEST_F(TextSuites, FontsOfTheTextAndTheirFacts)
{
    Art &frame = newAreaText({0, 100, 300, 0});
    write(frame, u"ab");
    // New text uses the system catalog's default font, so its facts can be compared without naming
    // a font that some machine may lack.
    const FontKey installed = FontCatalog::system().defaultFont();
    const sdk::FontKey key = firstFontKey(textFrame(frame));

    char name[1024] = {};
    ASSERT_EQ(sdk::suites().font->getFontName(key, name, sizeof name), 0);
    EXPECT_EQ(std::string(name), installed->fullName);
    // Starts with the opposite of the expected answer, so a call that writes nothing fails the
    // test.
    bool isMissing = true;
    ASSERT_EQ(sdk::suites().font->isFontMissing(key, &isMissing), 0);
    EXPECT_FALSE(isMissing);
    sdk::FontInfo info;
    ASSERT_EQ(sdk::suites().font->getFontInfo(key, &info), 0);
    EXPECT_EQ(info.technology, sdk::kTrueTypeFont);
    std::int32_t files = 0;
    ASSERT_EQ(sdk::suites().font->countFontFiles(key, &files), 0);
    ASSERT_GE(files, 1);
    ai::FilePath file;
    ASSERT_EQ(sdk::suites().font->getFontFile(key, 0, &file), 0);
    EXPECT_EQ(file.GetFullPath(false).toUtf8(), installed->files[0]);
    // Four bytes hold three characters and the closing zero. A name that is too long is cut to
    // fit, and the call still succeeds.
    char tiny[4] = {};
    ASSERT_EQ(sdk::suites().font->getFontName(key, tiny, sizeof tiny), 0);
    EXPECT_EQ(std::string(tiny), installed->fullName.substr(0, 3));

    // A font the machine lacks: its own key, no files.
    const FontKey missing = FontCatalog::system().findOrMissing("Nowhere-Regular");
    ATE::ICharFeatures gone;
    // A font reference is the address of the catalog's font. The const_cast only satisfies the
    // reference type, and the font stays the catalog's.
    gone.SetFont(ATE::IFont(reinterpret_cast<sdk::ate::FontRef>(const_cast<Font *>(missing))));
    textFrame(frame).GetTextRange(true).SetLocalCharFeatures(gone);
    const sdk::FontKey missingKey = firstFontKey(textFrame(frame));
    EXPECT_NE(missingKey, key);
    ASSERT_EQ(sdk::suites().font->isFontMissing(missingKey, &isMissing), 0);
    EXPECT_TRUE(isMissing);
    // The variable still holds at least 1 from the installed font, so a 0 here was really written
    // by the call.
    ASSERT_EQ(sdk::suites().font->countFontFiles(missingKey, &files), 0);
    EXPECT_EQ(files, 0);
    ai::UnicodeString unicodeName;
    ASSERT_EQ(sdk::suites().font->getFontNameWithFlag(missingKey, 1, &unicodeName), 0);
    // A missing font has no name of its own from a file, so it shows the name it was asked for by.
    EXPECT_EQ(unicodeName.toUtf8(), "Nowhere-Regular");
    // With no files, even index 0 is out of range.
    EXPECT_EQ(sdk::suites().font->getFontFile(missingKey, 0, &file), sdk::kBadParameterError);
}

TEST_F(TextSuites, PaintsGoBetweenHostColoursAndTextFeatures)
{
    Art &frame = newAreaText({0, 100, 100, 0});
    write(frame, u"ink");
    sdk::Color magenta;
    magenta.kind = sdk::kFourColor;
    magenta.magenta = 1;
    sdk::ate::ApplicationPaintRef made = nullptr;
    ASSERT_EQ(sdk::suites().atePaint->paintFromColor(magenta, &made), 0);
    {
        // Starting from the common features and changing one keeps the rest of the look when they
        // are set again.
        ATE::ICharFeatures features = textFrame(frame).GetTextRange(true).GetCommonCharFeatures();
        features.SetFillColor(ATE::IApplicationPaint(made));
        textFrame(frame).GetTextRange(true).SetLocalCharFeatures(features);
    }
    bool isSet = false;
    ATE::IApplicationPaint fill =
        textFrame(frame).GetTextRange(true).GetCommonCharFeatures().GetFillColor(&isSet);
    ASSERT_TRUE(isSet);
    sdk::Color back;
    ASSERT_EQ(sdk::suites().atePaint->colorFromPaint(fill.GetRef(), &back), 0);
    EXPECT_EQ(back.kind, sdk::kFourColor);
    // The ink must come back as exactly 1, with no rounding on the way through the text's own
    // paint.
    EXPECT_EQ(back.magenta, 1);
    EXPECT_EQ(back.cyan, 0);

    ATE::IApplicationPaint stroke =
        textFrame(frame).GetTextRange(true).GetCommonCharFeatures().GetStrokeColor(&isSet);
    ASSERT_TRUE(isSet); // the normal style's: no stroke
    ASSERT_EQ(sdk::suites().atePaint->colorFromPaint(stroke.GetRef(), &back), 0);
    // No stroke is a paint of its own kind and counts as set, unlike a feature that differs within
    // the range.
    EXPECT_EQ(back.kind, sdk::kNoneColor);
}

TEST_F(TextSuites, BadReferencesAndArgumentsGetCodes)
{
    Art &frame = newAreaText({0, 100, 100, 0});
    Art &path = doc.newRectangle({0, 10, 10, 0}, model::Placement::AboveAll, nullptr);
    sdk::ate::TextFrameRef ref = nullptr;
    // The art is real but is no text frame, so the answer is the wrong type. A null handle below
    // gets the bad handle code instead.
    EXPECT_EQ(sdk::suites().textFrame->getTextFrameRef(handle(path), &ref), sdk::kWrongTypeError);
    EXPECT_EQ(sdk::suites().textFrame->getTextFrameRef(nullptr, &ref), sdk::kBadHandleError);
    sdk::ArtHandle made = nullptr;
    // Here the text frame stands where the outline path belongs.
    EXPECT_EQ(sdk::suites().textFrame->newAreaText(1, handle(path), sdk::kHorizontalText,
                                                   handle(frame), nullptr, false, &made),
              sdk::kWrongTypeError);
    // The fifth argument is null in the other calls. Passing art there is answered as not
    // implemented, even though the frame is valid art.
    EXPECT_EQ(sdk::suites().textFrame->newAreaText(1, handle(path), sdk::kHorizontalText,
                                                   handle(path), handle(frame), false, &made),
              sdk::kNotImplementedError);

    auto range = textFrame(frame).GetTextRange(true);
    EXPECT_EQ(sdk::suites().ateTextRange->insertTextAfter(range.GetRef(), nullptr, 3),
              sdk::kBadParameterError);
    EXPECT_EQ(sdk::suites().ateTextRange->insertTextAfter(range.GetRef(), u"x", -2),
              sdk::kBadParameterError);
    std::int32_t size = 0;
    // The address of a plain integer is passed as a range. The call has to recognise that it is no
    // live text object and answer with a code.
    EXPECT_EQ(
        sdk::suites().ateTextRange->getSize(reinterpret_cast<sdk::ate::TextRangeRef>(&size), &size),
        sdk::kBadHandleError);
    ATE::ICharFeatures features;
    // The wrappers turn an error code into an exception, while the raw suite calls around this one
    // return it.
    EXPECT_THROW(features.SetFontSize(-3), ai::Error);
    ATE::IParaFeatures paragraph;
    // Called on the suite directly to see the code. The value 9 lies beyond the last
    // justification, which is 6.
    EXPECT_EQ(sdk::suites().ateParaFeatures->setJustification(paragraph.GetRef(), 9),
              sdk::kBadParameterError);
}

} // namespace
} // namespace host::text
