// Writing the document file: the document as one JSON value, its text, and saving that text
// over a file so that the file stays the same file.

#include "host/model/DocumentFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>
#include <variant>
#include <vector>

#include "host/model/DocumentFormat.h"

namespace host::model {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// How many symbolic links saving follows from the path it was given to the file.
constexpr int kMaxLinks = 40;

// The process's file creation mask, read without changing it.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// Writes all of `text` at the start of the open file; the error number of a failure, else 0.
int writeAll(int fd, const std::string &text)
{
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n =
            ::pwrite(fd, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            written += static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes room in the open file for `size` bytes before any of them is written, so that writing
// them over the old content cannot run out of space halfway; 0, or the error number.
// posix_fallocate reserves with fallocate and, where the file system cannot, writes a zero byte
// into each block the file does not have yet (past its end or in a hole, where the content is
// zero already): what overwriting in place then needs is all there. A failed reservation leaves
// the content as it was; `unchanged` says whether the length is too.
int reserve(int fd, std::size_t size, bool &unchanged)
{
    struct stat before
    {};
    unchanged = true;
    if (::fstat(fd, &before) != 0)
        return errno;
    int error = 0;
    do
        error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    while (error == EINTR);
    struct stat after
    {};
    if (error != 0 && (::fstat(fd, &after) != 0 || after.st_size != before.st_size))
        unchanged = ::ftruncate(fd, before.st_size) == 0; // what it added past the end goes again
    return error;
}

// The names of the open file's extended attributes, or nothing on a failure. A file system that
// keeps none has none.
std::optional<std::set<std::string>> attributeNames(int fd)
{
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::set<std::string>{}) : std::nullopt;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t listed = ::flistxattr(fd, list.data(), list.size());
        if (listed >= 0) {
            std::set<std::string> names;
            for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
                const std::string name(list.data() + at);
                at += name.size() + 1;
                names.insert(name);
            }
            return names;
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile
            return std::nullopt;
    }
}

// Gives the new file `to` the extended attributes of the old file `from` and none other (user
// attributes, the access control list, which is the attribute "system.posix_acl_access",
// security labels); false when one of them cannot be read, set or removed.
bool takeAttributes(int from, int to)
{
    const auto had = attributeNames(from);
    const auto has = attributeNames(to);
    if (!had || !has)
        return false;
    std::vector<char> value;
    for (const std::string &name : *had) {
        ssize_t size = 0;
        do {
            size = ::fgetxattr(from, name.c_str(), nullptr, 0);
            if (size < 0)
                return false;
            value.resize(static_cast<std::size_t>(size));
            size = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        } while (size < 0 && errno == ERANGE);
        if (size < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    for (const std::string &name : *has) // e.g. an access control list the folder gave it
        if (!had->contains(name) && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    return true;
}

// Gives the new file the old file `target`'s extended attributes; false when it cannot have
// them all.
bool takeAttributes(const fs::path &target, int to)
{
    const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (from < 0)
        return false;
    const bool taken = takeAttributes(from, to);
    ::close(from);
    return taken;
}

// Renames `from` to `to`, replacing it; 0, or the error number.
int takePlace(const std::string &from, const fs::path &to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Puts `from` in the place of the existing file `to` and removes that file; 0, or the error
// number. The two names are exchanged rather than one renamed over the other: ext4 sends a
// file renamed over another to the disk at once, which a copy does not wait for. File systems
// that cannot exchange names get the rename.
int exchangeNames(const std::string &from, const fs::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0)
        return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? takePlace(from, to)
                                                                         : errno;
    if (::unlink(from.c_str()) != 0) { // what took the file's place meanwhile goes back
        const int error = errno;
        ::renameat2(AT_FDCWD, to.c_str(), AT_FDCWD, from.c_str(), RENAME_EXCHANGE);
        return error;
    }
    return 0;
}

json pointJson(Point p)
{
    return json::array({p.x, p.y});
}

json rectJson(const Rect &r)
{
    return json::array({r.left, r.top, r.right, r.bottom});
}

const char *colorKindName(ColorKind kind)
{
    switch (kind) {
    case ColorKind::Gray:
        return "gray";
    case ColorKind::Cmyk:
        return "cmyk";
    case ColorKind::Custom:
        return "custom";
    case ColorKind::Rgb:
        return "rgb";
    case ColorKind::None:
        return "none";
    }
    return "none";
}

json colorJson(const Color &c)
{
    json j = {{"kind", colorKindName(c.kind)}};
    switch (c.kind) {
    case ColorKind::Gray:
        j["components"] = json::array({c.components[0]});
        break;
    case ColorKind::Rgb:
        j["components"] = json::array({c.components[0], c.components[1], c.components[2]});
        break;
    case ColorKind::Cmyk:
        j["components"] =
            json::array({c.components[0], c.components[1], c.components[2], c.components[3]});
        break;
    case ColorKind::Custom:
        j["custom"] = c.custom ? c.custom->name() : std::string();
        j["tint"] = c.tint;
        break;
    case ColorKind::None:
        break;
    }
    return j;
}

json styleJson(const PathStyle &s)
{
    return {{"fillPaint", s.fillPaint},     {"fill", colorJson(s.fill)},
            {"strokePaint", s.strokePaint}, {"stroke", colorJson(s.stroke)},
            {"strokeWidth", s.strokeWidth}, {"resolution", s.resolution},
            {"evenOdd", s.evenOdd}};
}

json segmentJson(const Segment &s)
{
    json j = {{"p", pointJson(s.anchor)}};
    if (s.in != s.anchor)
        j["in"] = pointJson(s.in);
    if (s.out != s.anchor)
        j["out"] = pointJson(s.out);
    if (!s.corner)
        j["smooth"] = true;
    return j;
}

json dictionaryJson(const Dictionary &dict)
{
    json j = json::object();
    for (const auto &[key, value] : dict) {
        json entry;
        std::visit(
            [&entry](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    entry = {{"type", "bool"}, {"value", v}};
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    entry = {{"type", "integer"}, {"value", v}};
                else if constexpr (std::is_same_v<T, double>)
                    entry = {{"type", "real"}, {"value", v}};
                else if constexpr (std::is_same_v<T, std::string>)
                    entry = {{"type", "string"}, {"value", v}};
                else
                    entry = {{"type", "unicode"}, {"value", v.utf8}};
            },
            value);
        j[key] = std::move(entry);
    }
    return j;
}

json payloadJson(const ArtPayload &payload)
{
    return {{"kind", payload.kind()}, {"data", payload.save()}};
}

json artboardJson(const Artboard &a)
{
    return {{"name", a.name},
            {"position", rectJson(a.position)},
            {"selected", a.selected},
            {"showCenter", a.showCenter},
            {"showCrossHairs", a.showCrossHairs},
            {"showSafeAreas", a.showSafeAreas},
            {"pixelAspectRatio", a.pixelAspectRatio}};
}

} // namespace

json DocumentFile::artToJson(const Document &doc, const Art &art)
{
    json j = {{"type", static_cast<int>(art.type())}};
    if (!art.ownName().empty())
        j["name"] = art.ownName();
    if (art.storedAttributes())
        j["attributes"] = art.storedAttributes();
    if (!art.dictionary().empty())
        j["dictionary"] = dictionaryJson(art.dictionary());
    if (!art.segments().empty()) {
        json segments = json::array();
        for (const Segment &s : art.segments())
            segments.push_back(segmentJson(s));
        j["segments"] = std::move(segments);
    }
    if (art.closed())
        j["closed"] = true;
    if (art.style() != PathStyle{})
        j["style"] = styleJson(art.style());
    if (art.isClippingPath())
        j["clippingPath"] = true;
    if (art.clipsChildren())
        j["clipsChildren"] = true;
    if (!art.placedFile().empty())
        j["placedFile"] = art.placedFile();
    if (art.payload())
        j["payload"] = payloadJson(*art.payload());
    if (const Symbol *symbol = art.symbolPlacement().symbol.get()) {
        j["symbol"] = symbol->name();
        j["symbolOffset"] = pointJson(art.symbolPlacement().offset);
    }
    if (art.hasChildren()) {
        json children = json::array();
        for (const ArtPtr &child : art.children())
            children.push_back(artToJson(doc, *child));
        j["children"] = std::move(children);
    }
    return j;
}

json DocumentFile::toJson(const Document &doc)
{
    json layers = json::array();
    for (const LayerPtr &layer : doc.layers()) {
        const Art &group = *layer->group();
        json l = {{"title", layer->title()},
                  {"visible", layer->visible()},
                  {"locked", layer->locked()},
                  {"selected", layer->selected()}};
        if (group.storedAttributes())
            l["attributes"] = group.storedAttributes();
        if (!group.dictionary().empty())
            l["dictionary"] = dictionaryJson(group.dictionary());
        json art = json::array();
        for (const ArtPtr &child : group.children())
            art.push_back(artToJson(doc, *child));
        l["art"] = std::move(art);
        layers.push_back(std::move(l));
    }
    json artboards = json::array();
    for (const Artboard &a : doc.artboards())
        artboards.push_back(artboardJson(a));
    json payloads = json::object();
    for (const auto &[key, payload] : doc.documentPayloads())
        payloads[key] = payloadJson(*payload);
    json colors = json::array();
    for (const CustomColorPtr &color : doc.customColors()) {
        const CustomColorDefinition &d = color->definition();
        colors.push_back(
            {{"name", color->name()},
             {"kind", d.kind == CustomColorDefinition::Kind::Cmyk ? "cmyk" : "rgb"},
             {"components", {d.components[0], d.components[1], d.components[2], d.components[3]}},
             {"spot", d.spot},
             {"registration", d.registration}});
    }

    json root = {{"format", kFormat},
                 {"version", kVersion},
                 {"colorModel", static_cast<int>(doc.colorModel())},
                 {"rulerUnits", doc.rulerUnits()},
                 {"profiles",
                  {{"rgb", doc.colorProfiles().rgb},
                   {"cmyk", doc.colorProfiles().cmyk},
                   {"gray", doc.colorProfiles().gray}}},
                 {"customColors", std::move(colors)},
                 {"layers", std::move(layers)},
                 {"currentLayer", doc.currentLayer()
                                      ? static_cast<std::int64_t>(doc.indexOf(*doc.currentLayer()))
                                      : std::int64_t(0)},
                 {"artboards", std::move(artboards)},
                 {"activeArtboard", doc.activeArtboard()},
                 {"payloads", std::move(payloads)}};
    if (doc.isCloud())
        root["cloud"] = {{"location", doc.cloudLocation()}};
    if (!doc.symbols().empty()) {
        json symbols = json::array();
        for (const SymbolPtr &symbol : doc.symbols())
            symbols.push_back({{"name", symbol->name()},
                               {"listed", symbol->listed()},
                               {"definition", artToJson(doc, *symbol->definition())}});
        root["symbols"] = std::move(symbols);
    }
    for (int k = 0; k < kResourceKinds; ++k) {
        const auto kind = static_cast<ResourceKind>(k);
        if (doc.resources(kind).empty())
            continue;
        json names = json::array();
        for (const ResourcePtr &resource : doc.resources(kind))
            names.push_back(resource->name());
        root[detail::resourceListKey(kind)] = std::move(names);
    }
    return root;
}

std::string DocumentFile::toText(const Document &doc)
{
    return toJson(doc).dump(1, '\t') + "\n";
}

void DocumentFile::write(const Document &doc, const std::string &path, Written written)
{
    const bool sync = written == Written::OwnFile;
    const std::string text = toText(doc);
    const auto failure = [&path](const std::string &problem) {
        return ModelError(Fault::BadFile, "Can't write document '" + path + "': " + problem);
    };

    // The file a symbolic link leads to (through a chain of links, as the system follows them).
    fs::path target = path;
    for (int links = 0;; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)))
            break;
        if (links == kMaxLinks)
            throw failure(std::strerror(ELOOP));
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            throw failure(error.message());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }

    struct stat existing
    {};
    const bool existed = ::stat(target.c_str(), &existing) == 0;
    if (existed) {
        if (!S_ISREG(existing.st_mode))
            throw failure("it is not a regular file");
        if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            throw failure("the file is read-only");
    } else if (errno != ENOENT) {
        throw failure(std::strerror(errno));
    }
    // A new file gets the mode that creating it would give; the mask is read only then.
    const mode_t mode = existed ? existing.st_mode & 07777 : 0666 & ~currentUmask();

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Built piecewise: "." + a temporary draws a false -Wrestrict from GCC 12 at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (folder / hidden).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw failure(std::strerror(errno));
    int error = writeAll(fd, text);
    // The new file takes the old one's place only when it can be the old one in all but its
    // content: the same owner, group and extended attributes, and no other name still leading to
    // the old content. Otherwise the content goes into the old file itself, which keeps them all.
    const bool replaces = !existed || (existing.st_nlink == 1 &&
                                       ::fchown(fd, existing.st_uid, existing.st_gid) == 0 &&
                                       takeAttributes(target, fd));
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0 && sync && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && replaces)
        error = existed && !sync ? exchangeNames(temporary, target) : takePlace(temporary, target);
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw failure(std::strerror(error));
    }
    if (replaces)
        return;
    // Reserving may need to read the file; a file its user may only write is written all the same.
    int original = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (original < 0 && errno == EACCES)
        original = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (original < 0) {
        error = errno;
        ::unlink(temporary.c_str());
        throw failure(std::strerror(error));
    }
    const auto savedInstead = [&](int problem, const char *file) {
        return failure(std::string(std::strerror(problem)) + "; the file " + file +
                       " and the document is saved in '" + temporary + "' instead");
    };
    bool unchanged = true;
    error = reserve(original, text.size(), unchanged);
    if (error != 0) {
        ::close(original);
        throw savedInstead(error, unchanged ? "is unchanged" : "may be incomplete");
    }
    error = writeAll(original, text);
    if (error == 0 && ::ftruncate(original, static_cast<off_t>(text.size())) != 0)
        error = errno;
    if (error == 0 && sync && ::fsync(original) != 0)
        error = errno;
    if (::close(original) != 0 && error == 0)
        error = errno;
    if (error != 0) // the old content may be gone: the new one stays in the temporary file
        throw savedInstead(error, "may be incomplete");
    ::unlink(temporary.c_str());
}

} // namespace host::model
