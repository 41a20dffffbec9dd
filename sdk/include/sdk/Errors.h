// Result codes of every suite function and of PluginMain.
//
// A suite function returns a signed 32-bit code, 0 on success. Most codes are four-character
// tags read most significant byte first: 'CANT' is 0x43414e54.
#pragma once

#include <cstdint>

namespace sdk {

using ErrorCode = std::int32_t;

// Builds a four-character code from its text, first character in the most significant byte.
constexpr ErrorCode fourCharCode(const char (&tag)[5])
{
    return static_cast<ErrorCode>(
        (std::uint32_t(std::uint8_t(tag[0])) << 24) | (std::uint32_t(std::uint8_t(tag[1])) << 16) |
        (std::uint32_t(std::uint8_t(tag[2])) << 8) | std::uint32_t(std::uint8_t(tag[3])));
}

constexpr ErrorCode kNoError = 0;

// Codes the plug-in returns or tests.
constexpr ErrorCode kBadHostVersionError = fourCharCode("!VER"); // 0x21564552
constexpr ErrorCode kCantHappenError = fourCharCode("CANT");     // 0x43414e54
constexpr ErrorCode kBadParameterError = fourCharCode("PARM");   // 0x5041524d
constexpr ErrorCode kOutOfMemoryError = fourCharCode("!MEM");    // 0x214d454d
// New art was asked for but no layer can take it (locked, hidden or no layer at all).
constexpr ErrorCode kNoEditableLayerError = fourCharCode("NESS"); // 0x4e455353
// Rasterizing found nothing to rasterize; the value spells 'IABD'.
constexpr ErrorCode kNothingToRasterizeError = 0x49414244;

// Host codes of the stand-in host.
constexpr ErrorCode kSuiteNotFoundError = fourCharCode("S!FD");  // no such suite at that version
constexpr ErrorCode kBadHandleError = fourCharCode("!HND");      // a null, dead or foreign handle
constexpr ErrorCode kNotFoundError = fourCharCode("!FND");       // a named thing does not exist
constexpr ErrorCode kNoDocumentError = fourCharCode("DOC?");     // the operation needs a document
constexpr ErrorCode kUserCanceledError = fourCharCode("STOP");   // the user cancelled a dialog
constexpr ErrorCode kNotImplementedError = fourCharCode("!IMP"); // the host does not serve it
constexpr ErrorCode kBadStringError = fourCharCode("!UTF");      // text that cannot be converted
constexpr ErrorCode kFileError = fourCharCode("!FIL");      // a file could not be read or written
constexpr ErrorCode kWrongTypeError = fourCharCode("TYPE"); // an entry or art of another type

} // namespace sdk
