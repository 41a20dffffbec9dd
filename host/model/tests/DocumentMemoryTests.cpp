// Documents that take much memory to read: more values than a document may hold, and reading
// when memory runs out, in a child process whose address space is bounded a little above what
// it takes already. AddressSanitizer reserves far more address space than any such bound, and
// builds millions of values slowly: these tests are left out of the sanitizer build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "host/model/Model.h"
#include "host/model/tests/BoundedChild.h"

using namespace host::model;
using namespace host::model::test;
namespace fs = std::filesystem;

namespace {

// The values of a JSON value as the reader counts them: each list, object, text, number, true,
// false and null once.
std::size_t valuesOf(const nlohmann::json &value)
{
    std::size_t count = 1;
    if (value.is_structured())
        for (const nlohmann::json &member : value)
            count += valuesOf(member);
    return count;
}

std::string document(const std::string &art, const std::string &payloadData)
{
    return R"({"format": "quillset-document", "version": 1, "artboards": [{}], "layers": [{"art": [)" +
           art + R"({"type": 2, "payload": {"kind": "x-unknown", "data": )" + payloadData +
           "}}]}]}";
}

// `count` copies of `item`, separated by commas.
std::string repeated(const std::string &item, std::size_t count)
{
    std::string text;
    text.reserve((item.size() + 1) * count);
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? item : "," + item;
    return text;
}

// A JSON list of `items`; joined to a named value, as "[" + a temporary draws a false -Wrestrict
// from GCC 12 at -O3.
std::string listOf(const std::string &items)
{
    return "[" + items + "]";
}

} // namespace

// The file's values are counted as they are read: the first value past the bound ends the
// reading, before the rest are built.
TEST(DocumentMemoryTest, AFileOfMoreValuesThanTheBoundIsRefused)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-values-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "lists.ai").string();
    struct Case
    {
        std::size_t lists;
        std::string said;
    };
    // The document around the lists holds 13 values.
    const std::size_t fit = DocumentFile::kMaxValues - 13;
    for (const Case &c :
         {Case{fit, "opened"},
          Case{fit + 1, "Can't open document '" + file + "': it holds more than 4000000 values"}}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << document("", listOf(repeated("[]", c.lists)));
        EXPECT_EQ(openInChild(file), c.said) << c.lists << " lists";
    }
    fs::remove_all(folder);
}

TEST(DocumentMemoryTest, RunningOutOfMemoryWhileReadingIsTheDocumentsError)
{
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer does not run under a bound on the address space";
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case
    {
        std::string label;
        std::string text;
        rlim_t headroom;
    };
    constexpr rlim_t kMiB = 1 << 20;
    // 2,000,000 empty lists in a payload take about 64 MiB once read; 400,000 paths take more, and
    // so do 1,000,000 numbers kept as written ("1.50", "-0").
    const std::string lists = document("", listOf(repeated("[]", 2'000'000)));
    const std::string paths = document(repeated(R"({"type": 2})", 400'000) + ",", "[]");
    const std::string numbers = document("", listOf(repeated("1.50,-0", 500'000)));
    std::vector<Case> cases = {
        {"lists, 8 MiB", lists, 8 * kMiB},   {"lists, 20 MiB", lists, 20 * kMiB},
        {"lists, 32 MiB", lists, 32 * kMiB}, {"lists, 48 MiB", lists, 48 * kMiB},
        {"paths, 16 MiB", paths, 16 * kMiB}, {"paths, 40 MiB", paths, 40 * kMiB},
        {"paths, 64 MiB", paths, 64 * kMiB},
    };
    // Where memory runs out among the numbers differs from one bound to the next.
    for (rlim_t mib = 9; mib <= 64; mib += 5)
        cases.push_back({"numbers, " + std::to_string(mib) + " MiB", numbers, mib * kMiB});
    const std::string file = (folder / "large.ai").string();
    for (const Case &c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(openInChild(file, c.headroom),
                  "Can't open document '" + file + "': not enough memory to read it")
            << c.label;
    }
    fs::remove_all(folder);
}

// A document is saved only when the reader takes its file: as many values as a file may hold are
// saved and open again, one more is refused before the old file is touched, and so is a file
// larger than a file may be. In a child, as the other cases, so that the memory it took leaves
// no room in this process for a later case's bound.
TEST(DocumentMemoryTest, ADocumentPastTheBoundsOfAFileIsNotSaved)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-save-bounds-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "doc.ai").string();
    const auto withLists = [](std::size_t lists) {
        nlohmann::json data = nlohmann::json::array();
        data.get_ref<nlohmann::json::array_t &>().resize(lists, nlohmann::json::array());
        return std::make_shared<OpaquePayload>("x-unknown", std::move(data));
    };
    // What saving says for a document just at the bounds and for each past them, with what became
    // of the old file.
    const std::string said = inChild({}, [&] {
        DocumentList docs;
        Document &doc = docs.create();
        Art &art = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
        doc.setDocumentPayload("lists", withLists(0));
        const std::size_t fit = DocumentFile::kMaxValues - valuesOf(DocumentFile::toJson(doc));
        doc.setDocumentPayload("lists", withLists(fit));
        docs.save(doc, file);
        const std::string saved = contentOf(file);
        std::string outcomes = "saved\n";
        for (const std::function<void()> &pastABound : std::vector<std::function<void()>>{
                 [&] { doc.setDocumentPayload("lists", withLists(fit + 1)); },
                 [&] {
                     doc.setDocumentPayload("lists", nullptr);
                     doc.setName(
                         art,
                         std::string(static_cast<std::size_t>(DocumentFile::kMaxFileBytes), 'x'));
                 }}) {
            pastABound();
            try {
                docs.save(doc, file);
                outcomes += "saved";
            } catch (const ModelError &e) {
                outcomes += e.what();
            }
            if (contentOf(file) != saved)
                outcomes += " (the old file changed)";
            if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 1)
                outcomes += " (a temporary file is left)";
            outcomes += "\n";
        }
        return outcomes;
    });
    const std::string refused = "Can't write document '" + file + "': ";
    EXPECT_EQ(said, "saved\n" + refused + "its file would hold more than 4000000 values\n" +
                        refused + "its file would be larger than 256 MiB\n");
    EXPECT_EQ(openInChild(file), "opened");
    fs::remove_all(folder);
}

// Saving when memory runs out fails as the document's error and leaves the old file as it was;
// the host goes on. Saving needs little memory beside the document: a file of 2,000,000 empty
// lists may be saved within any of the bounds, but a name of 64 MiB goes whole through the
// writer's buffer, for which 16 MiB more is too little.
TEST(DocumentMemoryTest, RunningOutOfMemoryWhileSavingIsTheDocumentsError)
{
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer does not run under a bound on the address space";
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-save-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "large.ai").string();
    const std::string outOfMemory =
        "Can't write document '" + file + "': not enough memory to write it";
    constexpr rlim_t kMiB = 1 << 20;
    std::string nested = "[";
    nested += repeated("[]", 2'000'000);
    nested += "]";
    const std::string lists = document("", nested);
    const std::string small = document("", "[]");
    struct Case
    {
        std::string label;
        const std::string &text;
        std::size_t name; // the length of the name the document's first art gets
        rlim_t headroom;
        bool mayBeSaved;
    };
    const std::vector<Case> cases = {
        {"lists, 1 MiB", lists, 0, 1 * kMiB, true},
        {"lists, 4 MiB", lists, 0, 4 * kMiB, true},
        {"lists, 16 MiB", lists, 0, 16 * kMiB, true},
        {"lists, 64 MiB", lists, 0, 64 * kMiB, true},
        {"a long name, 16 MiB", small, 64 * kMiB, 16 * kMiB, false},
    };
    for (const Case &c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const std::string said = savedInChild(
            file,
            [&c](Document &doc) {
                if (c.name > 0)
                    doc.setName(*doc.layers()[0]->group()->firstChild(), std::string(c.name, 'x'));
                else
                    doc.setModified(true);
            },
            c.headroom);
        if (c.mayBeSaved && said == "saved")
            continue;
        EXPECT_EQ(said, outOfMemory) << c.label;
    }
    fs::remove_all(folder);
}
