#pragma once

// Real files for Collect Resources' tests and benchmark: documents of the stand-in host that
// place files and use fonts, random images, font folders, and fingerprints of whole trees.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace collecting {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Placed art linking `file` (as written: a relative link is relative to the document's folder).
json placed(const std::string &name, const std::string &file);
// An area text frame whose text uses the face with this PostScript name.
json text(const std::string &name, const std::string &font);
// Writes a document file holding `art` in one layer (a group of it for a list), creating
// folders; returns the path.
fs::path writeDocument(const fs::path &path, const json &art);
// Writes `size` random bytes (from `seed`), creating folders; returns the path.
fs::path writeRandomFile(const fs::path &path, std::uintmax_t size, std::uint32_t seed);
// Copies a font file of the machine's (the n-th of a few common ones) to `path`; returns its
// PostScript name, empty when the machine has none.
std::string copyFont(const fs::path &path, int n);

// The content of every regular file under `root`, by path relative to it.
std::map<std::string, std::string> contents(const fs::path &root);
// A fingerprint of every regular file under `root` (size and a 64-bit hash of its bytes).
std::map<std::string, std::string> fingerprints(const fs::path &root);

// The placed links of a document file as written, in art order.
std::vector<std::string> linksOf(const fs::path &document);

// `text` in double quotes with quotes and backslashes escaped (host commands, text-format
// messages).
std::string quoted(const std::string &text);

// While it lives, files of this process can grow to `bytes` at most: a write beyond fails (as on
// a full disk; permission bits do not stop root).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long previous;
};

} // namespace collecting
