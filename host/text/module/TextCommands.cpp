/*
 * Adds two console commands, one listing installed fonts and one printing the text frames of the
 * current document. Both write to the command's output and report misuse or an empty result of
 * "text" as CommandError. The frame description itself comes from describeTextArt, which can also
 * be called without the commands.
 */
#include "host/text/module/TextCommands.h"

#include "host/text/Describe.h"
#include "host/text/FontCatalog.h"
#include "host/text/module/TextFramePayload.h"

#include "ai/Error.h"
#include "host/core/Commands.h"
#include "host/core/Printed.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"

#include <ostream>
#include <stdexcept>

namespace host::text {

namespace {

const char *technologyName(const Font &font)
{
    // Bitmap wins over the technology. The openType flag matters only for PostScript faces, so a
    // TrueType face with that flag set still prints "TrueType".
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

void listFonts(::host::CommandContext &c, const std::vector<std::string> &arguments)
{
    if (arguments.size() > 1) {
        throw ::host::CommandError("usage: fonts [<name part>]");
    }
    // An empty part is found in every name, so the command without an argument lists all installed
    // fonts. Matching is case-sensitive and accepts either name.
    const std::string part = arguments.empty() ? "" : arguments[0];
    int shown = 0;
    for (FontKey font : FontCatalog::system().installed()) {
        if (font->postscriptName.find(part) == std::string::npos &&
            font->fullName.find(part) == std::string::npos) {
            continue;
        }
        c.out << ::host::printedValue(font->postscriptName) << " "
              << ::host::quotedValue(font->fullName) << " " << technologyName(*font);
        for (const auto &file : font->files) {
            c.out << " " << ::host::printedValue(file);
        }
        c.out << "\n";
        ++shown;
    }
    // Printed even when nothing matched, as "0 fonts"; unlike "text", this command does not treat
    // that as an error.
    c.out << shown << " fonts\n";
}

void showText(::host::CommandContext &c, const std::vector<std::string> &arguments)
{
    model::Document *doc = nullptr;
    try {
        doc = &::host::DocumentHost::active().current();
    } catch (const ai::Error &) {
        throw ::host::CommandError("no document is open");
    }
    // A name with spaces may arrive as several arguments, which are joined again before comparing.
    // The whole name must match, not a part of it.
    const std::string which = ::host::joined(arguments);
    int shown = 0;
    doc->forEachArt([&](const model::Art &art) {
        if (art.type() != model::ArtType::TextFrame) {
            return;
        }
        const std::string name = doc->name(art);
        if (!which.empty() && name != which) {
            return;
        }
        // Written before the description, so the message in the handler below completes the same
        // output line.
        c.out << ::host::quotedValue(name) << ": ";
        try {
            c.out << describeTextArt(art);
        } catch (const std::invalid_argument &) {
            c.out << "no text-engine data\n";
        }
        // A frame without text-engine data counts as shown too, so it does not lead to the "no
        // text frames" error.
        ++shown;
    });
    if (shown == 0) {
        throw ::host::CommandError(which.empty() ? "no text frames"
                                                 : "no text frame named \"" + which + "\"");
    }
}

} // namespace

void addTextCommands(::host::Commands &commands)
{
    commands.add("fonts", "fonts [<name part>]",
                 "list the host's fonts (PostScript name, full name, technology, files)",
                 listFonts);
    commands.add("text", "text [<name>]",
                 "show the current document's text frames (or those of that name) with their "
                 "lines and glyph runs",
                 showText);
}

std::string describeTextArt(const model::Art &art)
{
    // The cast gives null both for a missing payload and for one of another kind.
    const auto *payload = dynamic_cast<const TextFramePayload *>(art.payload().get());
    if (art.type() != model::ArtType::TextFrame || !payload) {
        throw std::invalid_argument("not a text frame");
    }
    return describeFrame(payload->geometry(), payload->story());
}

} // namespace host::text
