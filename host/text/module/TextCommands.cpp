#include "text/module/TextCommands.h"

#include "text/Describe.h"
#include "text/FontCatalog.h"
#include "text/module/TextFramePayload.h"

#include "core/Commands.h"

#include <ostream>
#include <stdexcept>

namespace quillset::host::text {

namespace {

const char *technologyName(const Font &font)
{
    if (font.bitmap) {
        return "bitmap";
    }
    switch (font.technology) {
    case FontTechnology::TrueType:
        return "TrueType";
    case FontTechnology::PostScript:
        return font.openType ? "OpenType" : "PostScript";
    case FontTechnology::Unknown:
        break;
    }
    return "unknown";
}

} // namespace

void addTextCommands(::host::Commands &commands)
{
    commands.add("fonts", "fonts [<name part>]",
                 "list the host's fonts (PostScript name, full name, technology, files)",
                 [](::host::CommandContext &c, const std::vector<std::string> &arguments) {
                     if (arguments.size() > 1) {
                         throw ::host::CommandError("usage: fonts [<name part>]");
                     }
                     const std::string part = arguments.empty() ? "" : arguments[0];
                     int shown = 0;
                     for (FontKey font : FontCatalog::system().installed()) {
                         if (font->postscriptName.find(part) == std::string::npos &&
                             font->fullName.find(part) == std::string::npos) {
                             continue;
                         }
                         c.out << font->postscriptName << " \"" << font->fullName << "\" "
                               << technologyName(*font);
                         for (const auto &file : font->files) {
                             c.out << " " << file;
                         }
                         c.out << "\n";
                         ++shown;
                     }
                     c.out << shown << " fonts\n";
                 });
}

std::string describeTextArt(const model::Art &art)
{
    const auto *payload = dynamic_cast<const TextFramePayload *>(art.payload().get());
    if (art.type() != model::ArtType::TextFrame || !payload) {
        throw std::invalid_argument("not a text frame");
    }
    return describeFrame(payload->geometry(), payload->story());
}

} // namespace quillset::host::text
