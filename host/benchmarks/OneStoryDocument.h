// The host benchmarks' large document: one text frame, named "story", whose text runs to a given
// size in paragraphs of about 60 words.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

// Streams the document out as JSON in three steps, the opening up to the story's quote, the words
// one by one, then the closing brackets, so the text is never held whole in memory.
inline void writeOneStoryDocument(const std::filesystem::path &path, std::size_t bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << R"({"format": "quillset-document", "version": 1, "artboards": [{"name": "Page",)"
         << R"( "position": [0, 792, 612, 0]}], "layers": [{"title": "Layer 1", "art": [)"
         << R"({"type": 12, "name": "story", "closed": true, "payload": {"kind": "text-frame",)"
         << R"( "data": {"kind": "area", "area": [36, 756, 576, 36], "story": {"text": ")";
    static const char *const words[] = {"quick ", "brown ", "fox ", "jumps ", "over ",  "the ",
                                        "lazy ",  "dog ",   "and ", "keeps ", "going ", "onwards "};
    std::size_t written = 0;
    // Only story text counts towards the size, and words stay whole, so it can run up to 7 bytes
    // over.
    for (std::size_t i = 0; written < bytes; ++i) {
        // At i = 59 the paragraph end replaces "onwards " (59 % 12 = 11). The file gets a
        // backslash and an r, since JSON strings can't hold a raw carriage return.
        const std::string word = i % 60 == 59 ? "end.\\r" : words[i % 12];
        file << word;
        written += word.size();
    }
    file << R"("}}}, "segments": [{"p": [36, 756]}, {"p": [576, 756]}, {"p": [576, 36]},)"
         << R"( {"p": [36, 36]}]}]}]})"
         << "\n";
}
