// AI Gradient, AI Pattern, AI Swatch List and AI Repeat suites over the document model's
// resource lists and repeat art.
#include "ai/UnicodeString.h"
#include "host/core/SuiteRegistry.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

namespace host {

namespace {

using model::ResourceKind;

DocumentHost &dh()
{
    return DocumentHost::active();
}

// The functions the three name-list suites share, for the current document's list of `kind`
// and the handle type `Handle` of that family.
template<ResourceKind kind, class Handle>
struct ResourceList
{
    static const std::vector<model::ResourcePtr> &list() { return dh().current().resources(kind); }
    static sdk::ErrorCode count(std::int32_t *count)
    {
        out(count) = static_cast<std::int32_t>(list().size());
        return sdk::kNoError;
    }
    static sdk::ErrorCode nth(std::int32_t index, Handle *handle)
    {
        out(handle) = nullptr;
        const auto &resources = list();
        if (index < 0 || static_cast<std::size_t>(index) >= resources.size())
            throw ai::Error(sdk::kBadParameterError);
        *handle = static_cast<Handle>(const_cast<void *>(
            DocumentHost::handle(resources[static_cast<std::size_t>(index)].get())));
        return sdk::kNoError;
    }
    static sdk::ErrorCode name(Handle handle, ai::UnicodeString *name)
    {
        out(name) = ai::UnicodeString::FromUTF8(dh().resource(handle, kind).name());
        return sdk::kNoError;
    }
    static sdk::ErrorCode setName(Handle handle, const ai::UnicodeString &name)
    {
        model::Resource &resource = dh().resource(handle, kind);
        resource.document()->setResourceName(resource, name.toUtf8());
        return sdk::kNoError;
    }
};

using Gradients = ResourceList<ResourceKind::Gradient, sdk::GradientHandle>;
using Patterns = ResourceList<ResourceKind::Pattern, sdk::PatternHandle>;
using Swatches = ResourceList<ResourceKind::Swatch, sdk::SwatchRef>;

sdk::GradientSuite makeGradientSuite()
{
    sdk::GradientSuite s;
    s.countGradients = &Gradients::count;
    s.getNthGradient = &Gradients::nth;
    s.getGradientName = &Gradients::name;
    s.setGradientName = &Gradients::setName;
    return s;
}

sdk::PatternSuite makePatternSuite()
{
    sdk::PatternSuite s;
    s.countPatterns = &Patterns::count;
    s.getNthPattern = &Patterns::nth;
    s.getPatternName = &Patterns::name;
    s.setPatternName = &Patterns::setName;
    return s;
}

// Only the current document's swatch list (the null list) exists here: this host hands out no
// swatch list references, so any other is a bad handle.
void checkCurrentList(sdk::SwatchListRef list)
{
    if (list)
        throw ai::Error(sdk::kBadHandleError);
}

sdk::SwatchListSuite makeSwatchListSuite()
{
    sdk::SwatchListSuite s;
    s.countSwatches = [](sdk::SwatchListRef list, std::int32_t *count) {
        checkCurrentList(list);
        return Swatches::count(count);
    };
    s.getNthSwatch = [](sdk::SwatchListRef list, std::int32_t index, sdk::SwatchRef *swatch) {
        checkCurrentList(list);
        return Swatches::nth(index, swatch);
    };
    s.getSwatchName = &Swatches::name;
    s.setSwatchName = &Swatches::setName;
    return s;
}

sdk::RepeatSuite makeRepeatSuite()
{
    sdk::RepeatSuite s;
    s.getRepeatObject = [](sdk::ArtHandle repeat, sdk::ArtHandle *object) {
        out(object) = nullptr;
        const model::Art &art = dh().art(repeat);
        if (!model::isRepeatType(art.type()))
            throw ai::Error(sdk::kWrongTypeError);
        // Repeat art whose object was taken out has nothing to give.
        if (!art.firstChild())
            throw ai::Error(sdk::kBadParameterError);
        *object = DocumentHost::handle(art.firstChild());
        return sdk::kNoError;
    };
    return s;
}

} // namespace

const sdk::GradientSuite &gradientSuite()
{
    static const sdk::GradientSuite table = makeGradientSuite();
    return table;
}

const sdk::PatternSuite &patternSuite()
{
    static const sdk::PatternSuite table = makePatternSuite();
    return table;
}

const sdk::SwatchListSuite &swatchListSuite()
{
    static const sdk::SwatchListSuite table = makeSwatchListSuite();
    return table;
}

const sdk::RepeatSuite &repeatSuite()
{
    static const sdk::RepeatSuite table = makeRepeatSuite();
    return table;
}

} // namespace host
