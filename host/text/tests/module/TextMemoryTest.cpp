// Saving a document whose text frame holds a large story when memory runs out, in a child process
// whose address space is bounded a little above what it takes already (see BoundedChild.h).
// AddressSanitizer does not run under such a bound: the test is left out of the sanitizer build.

#include "host/text/module/TextFramePayload.h"

#include "host/model/Model.h"
#include "host/model/tests/BoundedChild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace host::model;
using namespace host::model::test;
using host::text::CharAttributes;
using host::text::StoryContent;
using host::text::TextPaint;
namespace fs = std::filesystem;

// A point text's payload whose story holds `characters` units, the first `first` and the others
// "x", each with a size other than its neighbours' and a fill and a stroke, so that each is a
// character run of its own. A first unit that is a lone surrogate makes the text UTF-16 units.
std::shared_ptr<const ArtPayload> largeStory(std::size_t characters, char16_t first)
{
    StoryContent story;
    std::u16string text(characters, u'x');
    text[0] = first;
    story.text = text;
    story.attributes = host::text::AttributeRuns();
    for (std::size_t i = 0; i <= characters; ++i) { // each position and the end
        CharAttributes a;
        a.chars.fontSize = i % 2 == 0 ? 10 : 12;
        a.chars.fillColor = TextPaint::rgb(1, 0, 0);
        a.chars.strokeColor = TextPaint::cmyk(0, 1, 0, 0);
        story.attributes.append(1, a);
    }
    return std::make_shared<host::text::TextFramePayload>(host::text::FrameGeometry{},
                                                          std::move(story));
}

} // namespace

// Saving when memory runs out fails as the document's error, leaves the old file as it was and
// the host goes on, however far the story's data was made. A story of 50,000 character runs,
// each with a fill and a stroke, takes some 60 MiB to save: 4 MiB more is too little, and with
// more the memory may run out anywhere in the making of its data, or suffice.
TEST(TextMemory, RunningOutOfMemoryWhileSavingALargeStoryIsTheDocumentsError)
{
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer does not run under a bound on the address space";
    host::text::TextFramePayload::registerKind();
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-text-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "story.ai").string();
    const std::string outOfMemory =
        "Can't write document '" + file + "': not enough memory to write it";
    constexpr rlim_t kMiB = 1 << 20;
    struct Case
    {
        std::string label;
        char16_t first;
        rlim_t headroom;
        bool mayBeSaved;
    };
    std::vector<Case> cases;
    for (const auto &[label, first] : {std::pair{"text", u'a'}, std::pair{"units", u'\xD800'}})
        for (const rlim_t headroom : {4, 16, 32, 48, 56, 64, 72})
            cases.push_back({std::string(label) + ", " + std::to_string(headroom) + " MiB", first,
                             headroom * kMiB, headroom > 4});
    for (const Case &c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << R"({"format": "quillset-document", "version": 1, "artboards": [{}],)"
               R"( "layers": [{"art": [{"type": 2}]}]})";
        const std::string said = savedInChild(
            file,
            [&c](Document &doc) {
                doc.setPayload(*doc.layers()[0]->group()->firstChild(),
                               largeStory(50'000, c.first));
            },
            c.headroom);
        if (c.mayBeSaved && said == "saved")
            continue;
        EXPECT_EQ(said, outOfMemory) << c.label;
    }
    fs::remove_all(folder);
}
