/*
 * Builds files on disk for collecting tests and reads results back for comparison. Single art
 * objects from placed and text go into a one-layer document through writeDocument, and linksOf
 * gets the links out of such a file again. Random files and copied fonts supply what the art
 * refers to, while contents and fingerprints turn a folder tree into a sorted map that can be
 * compared with another. FileSizeLimit changes a process-wide limit and puts it back when
 * destroyed.
 */
#include "CollectionBuilder.h"

#include "TempFolder.h"

#include <csignal>
#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/resource.h>

namespace collecting {

namespace {

json box(double left, double top, double right, double bottom)
{
    return json::array({{{"p", {left, top}}},
                        {{"p", {right, top}}},
                        {{"p", {right, bottom}}},
                        {{"p", {left, bottom}}}});
}

void collectLinks(const json &art, std::vector<std::string> &links)
{
    // A node's own link goes in before those of its children, so the result is in depth-first
    // order; a link used twice appears twice.
    if (art.contains("placedFile"))
        links.push_back(art["placedFile"].get<std::string>());
    if (art.contains("children"))
        for (const json &child : art["children"])
            collectLinks(child, links);
}

} // namespace

json placed(const std::string &name, const std::string &file)
{
    return {{"type", 7},
            {"name", name},
            {"closed", true},
            {"placedFile", file},
            {"segments", box(10, 100, 60, 50)}};
}

json text(const std::string &name, const std::string &font)
{
    return {
        {"type", 12},
        {"name", name},
        {"closed", true},
        {"segments", box(0, 700, 300, 650)},
        {"payload",
         {{"kind", "text-frame"},
          {"data",
           {{"kind", "area"},
            {"area", {0, 700, 300, 650}},
            {"story",
             {{"text", "Sample"}, {"chars", json::array({{{"length", 7}, {"font", font}}})}}}}}}}};
}

fs::path writeDocument(const fs::path &path, const json &art)
{
    // A single art object becomes a list of one; anything else is stored as it is, so a list keeps
    // its order.
    const json list = art.is_object() ? json::array({art}) : art;
    const json document = {
        {"format", "quillset-document"},
        {"version", 1},
        {"colorModel", 2},
        {"rulerUnits", 3},
        {"activeArtboard", 0},
        {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
        {"currentLayer", 0},
        {"layers",
         json::array(
             {{{"title", "Layer 1"}, {"visible", true}, {"locked", false}, {"art", list}}})}};
    fs::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << document.dump(1, '\t');
    return path;
}

fs::path writeRandomFile(const fs::path &path, std::uintmax_t size, std::uint32_t seed)
{
    fs::create_directories(path.parent_path());
    std::mt19937 random(seed);
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(64 * 1024);
    // A size of 100000 is written as 65536 and then 34464 bytes; a size of 0 leaves an empty file.
    for (std::uintmax_t written = 0; written < size;) {
        for (char &c : block)
            c = static_cast<char>(random());
        const std::uintmax_t n = std::min<std::uintmax_t>(block.size(), size - written);
        out.write(block.data(), static_cast<std::streamsize>(n));
        written += n;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

std::string copyFont(const fs::path &path, int n)
{
    struct Face
    {
        const char *file;
        const char *postscriptName;
    };
    static const Face faces[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVuSerif"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "DejaVuSansMono"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVuSerif-Bold"},
    };
    // n wraps around the table of four: 5 % 4 is 1, which picks DejaVuSerif.
    const Face &face = faces[static_cast<std::size_t>(n) % std::size(faces)];
    if (!fs::exists(face.file))
        return {};
    fs::create_directories(path.parent_path());
    fs::copy_file(face.file, path, fs::copy_options::overwrite_existing);
    return face.postscriptName;
}

std::map<std::string, std::string> contents(const fs::path &root)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(root))
        return files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = fileText(entry.path());
    return files;
}

std::map<std::string, std::string> fingerprints(const fs::path &root)
{
    std::map<std::string, std::string> prints;
    for (const auto &[name, bytes] : contents(root)) {
        std::uint64_t hash = 14695981039346656037ull;
        // Taking bytes as unsigned keeps values above 127 from sign-extending into the upper bits
        // of the hash. The product wraps modulo 2^64, and an empty file gives
        // "0:14695981039346656037".
        for (unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ull;
        prints[name] = std::to_string(bytes.size()) + ":" + std::to_string(hash);
    }
    return prints;
}

std::vector<std::string> linksOf(const fs::path &document)
{
    const json root = json::parse(fileText(document));
    std::vector<std::string> links;
    for (const json &layer : root["layers"])
        for (const json &art : layer["art"])
            collectLinks(art, links);
    return links;
}

std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        // The backslash itself needs escaping too, or one in the text would swallow the character
        // after it: a"b\c becomes "a\"b\\c".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    // By default SIGXFSZ ends the process when a write passes the limit; once ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous = limit.rlim_cur;
    // Only the soft limit changes. The hard one stays, so the destructor can raise the soft limit
    // again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // Nested objects must end in reverse order, because each restores the limit it found.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous;
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace collecting
