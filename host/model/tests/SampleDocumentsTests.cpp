/*
 * Opens the sample documents through a DocumentList, as files on disk, and checks that their
 * layers, text frames, links and dictionary entries arrive in the model. The expected counts and
 * titles are those of the sample files, so changing a sample means changing its test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/model/Model.h"

using namespace host::model;

namespace {

std::string sample(const std::string &name)
{
    // The std::string comes first so that + joins strings and not two character pointers.
    return std::string(QUILLSET_SAMPLES_DIR) + "/" + name;
}

} // namespace

TEST(SampleDocuments, TextsAndShapesHoldTextFramesInRowsAndColumns)
{
    DocumentList docs;
    Document &doc = docs.open(sample("texts-and-shapes.ai"));
    ASSERT_EQ(doc.layers().size(), 2u);
    EXPECT_EQ(doc.layers()[0]->title(), "Texts");
    std::vector<Rect> frames;
    doc.forEachArt([&](const Art &art) {
        if (art.type() == ArtType::TextFrame) {
            frames.push_back(doc.bounds(art));
            // Guards the next line, which reads through the payload. A failed ASSERT here leaves
            // only the lambda, and the walk goes on.
            ASSERT_TRUE(art.payload());
            EXPECT_EQ(art.payload()->kind(), "text-frame");
        }
    });
    ASSERT_EQ(frames.size(), 6u);
    for (const Rect &r : frames)
        EXPECT_FALSE(r.isNone());
    EXPECT_EQ(doc.artboards().size(), 1u);
    // Writing what was read and reading it again changes nothing.
    const std::string text = DocumentFile::toText(doc);
    EXPECT_EQ(DocumentFile::toText(*DocumentFile::fromText(text, "copy", docs.sharedJournal())),
              text);
}

TEST(SampleDocuments, LinksAndLayersKeepTheirLinkLockAndDictionary)
{
    DocumentList docs;
    Document &doc = docs.open(sample("links-and-layers.ai"));
    ASSERT_EQ(doc.layers().size(), 2u);
    // Index 1 is the lower of the two layers.
    EXPECT_TRUE(doc.layers()[1]->locked());
    EXPECT_EQ(doc.colorModel(), ColorModel::Rgb);
    EXPECT_EQ(doc.artboards().size(), 2u);
    const Art &placed = *doc.layers()[0]->group()->firstChild();
    EXPECT_EQ(placed.type(), ArtType::Placed);
    // The file's relative link, resolved against the document's folder.
    EXPECT_EQ(placed.placedFile(),
              (std::filesystem::absolute(QUILLSET_SAMPLES_DIR) / "Linked/logo.png")
                  .lexically_normal()
                  .string());
    const Art &frame = *placed.nextSibling();
    // Both at() and std::get throw if the entry is absent or is not text, which fails the test as
    // well.
    EXPECT_EQ(std::get<UnicodeText>(frame.dictionary().at("com.tessel.quillset.sample")).utf8,
              "kept\n");
}
