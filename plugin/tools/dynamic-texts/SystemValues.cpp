/*
 * Supplies the variables about the clock, the user, the platform, the host's version and the
 * document's file. Each getter asks the host anew and keeps nothing, so the caching is left to the
 * variable rows. The date and time getters differ just in what they pass to dateTimeText, and the
 * file getters each take their part of the path from documentPath. An empty path there means that
 * the host could not tell, and these getters turn it into "Unknown".
 */
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/tools/dynamic-texts/ValueTexts.h"

#include "plugin/core/BuildSettings.h"

#include <string>

// The values of the system's and the file's variables.

namespace DynamicTexts {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

} // namespace

// Reads the clock at each call, so the values of two variables, such as the time and the date, can
// come from slightly different moments.
ai::UnicodeString DynamicTextsImpl::dateTimeText(bool time, std::int32_t format) const
{
    sdk::DateTime now = 0;
    ai::UnicodeString result;
    if (host().user->getDateTime(&now) != sdk::kNoError)
        return unknown();
    const sdk::ErrorCode error = time ? host().user->formatTime(now, format, &result)
                                      : host().user->formatDate(now, format, &result);
    // The result of a failed formatting is dropped, whatever the host may have written into it.
    return error == sdk::kNoError ? result : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterTime() const
{
    return dateTimeText(true, sdk::kLongDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterShortTime() const
{
    return dateTimeText(true, sdk::kShortDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterDate() const
{
    return dateTimeText(false, sdk::kLongDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterShortDate() const
{
    return dateTimeText(false, sdk::kShortDateTime);
}

ai::UnicodeString DynamicTextsImpl::getterUserName() const
{
    ai::UnicodeString name;
    return host().runtime->getUserName(&name) == sdk::kNoError ? name : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterUserOrganization() const
{
    ai::UnicodeString organization;
    return host().runtime->getUserOrganization(&organization) == sdk::kNoError ? organization
                                                                               : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterOs() const
{
    // The error code is not looked at; if the host leaves the flag alone, the text is "Windows".
    bool mac = false;
    host().runtime->isMacPlatform(&mac);
    return text(mac ? "macOS" : "Windows");
}

ai::UnicodeString DynamicTextsImpl::getterOsVersion() const
{
    std::int32_t version = 0;
    host().runtime->getSystemVersion(&version);
    // The version is one number with the part after the dot in its last two digits: 1013 gives
    // "10.13". The remainder is not padded, so 1005 gives "10.5".
    ai::UnicodeString result = number(version / 100);
    result += text(".");
    result += number(version % 100);
    return result;
}

ai::UnicodeString DynamicTextsImpl::getterAiVersion() const
{
    // The three numbers start at zero because the call's error code is not looked at. 25, 4 and 1
    // give "25.4.1".
    std::int32_t major = 0, minor = 0, revision = 0;
    host().runtime->getHostVersion(&major, &minor, &revision);
    return text(
        (std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision))
            .c_str());
}

ai::FilePath DynamicTextsImpl::documentPath() const
{
    // Hosts before major 25 know no cloud documents.
    if (buildSettings().majorVersion >= 25) {
        bool cloud = false;
        if (host().document->isCloudDocument(&cloud) == sdk::kNoError && cloud) {
            ai::UnicodeString location;
            // A cloud document whose location cannot be read gives an empty path; it does not fall
            // back to the file below.
            if (host().document->getCloudLocation(&location) != sdk::kNoError)
                return {};
            return ai::FilePath(location, true, false);
        }
    }
    ai::FilePath file;
    if (host().document->getDocumentFileSpecification(&file) != sdk::kNoError)
        return {};
    return file;
}

ai::UnicodeString DynamicTextsImpl::getterPath() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFullPath(false);
}

ai::UnicodeString DynamicTextsImpl::getterDir() const
{
    const ai::FilePath path = documentPath();
    if (path.IsEmpty())
        return unknown();
    // A path that does not start with a delimiter gives an empty text instead of "Unknown": the
    // document's path is known, but no directory is shown for it.
    return path.StartsWithDelimiter() ? path.GetDirectory(false) : ai::UnicodeString();
}

ai::UnicodeString DynamicTextsImpl::getterFileName() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFileName(false);
}

ai::UnicodeString DynamicTextsImpl::getterBaseName() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFileNameNoExt();
}

ai::UnicodeString DynamicTextsImpl::getterExt() const
{
    const ai::FilePath path = documentPath();
    // "Unknown" stands for a missing path; for a known path the text is whatever FilePath gives as
    // the extension.
    return path.IsEmpty() ? unknown() : path.GetFileExtension();
}

} // namespace DynamicTexts
