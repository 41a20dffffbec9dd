/*
 * Wraps the host's artboard suite in two owning classes, one for a properties record and one for
 * the artboard list. Constructors obtain a handle and keep any failure in error_; methods return
 * that stored error before they touch the suite, and destructors give the handle back. Calls go
 * through one helper that looks the suite up anew, so the objects hold no suite pointer of their
 * own. An artboard is read or changed by passing a properties record and an index to the list.
 */
#include "ai/ArtboardList.h"

#include "sdk/SuiteList.h"

namespace ai {
namespace {

const sdk::ArtboardSuite *artboards()
{
    return sdk::suites().artboard;
}

// Calls a function of the acquired artboard suite, or fails when it is missing.
template<class Member, class... Args>
sdk::ErrorCode call(Member member, Args &&...args)
{
    const sdk::ArtboardSuite *suite = artboards();
    // Both the table and the single entry are tested, since a suite can be present and still have
    // a null function; either case gives kSuiteNotFoundError.
    if (!suite || !(suite->*member))
        return sdk::kSuiteNotFoundError;
    return (suite->*member)(std::forward<Args>(args)...);
}

} // namespace

ArtboardProperties::ArtboardProperties()
{
    error_ = call(&sdk::ArtboardSuite::newArtboardProperties, &ref_);
}

// Takes ownership: the destructor disposes the adopted handle, so the caller must not dispose it
// too. A null handle puts the object in the kBadHandleError state.
ArtboardProperties::ArtboardProperties(sdk::ArtboardPropertiesRef adopted)
    : ref_(adopted)
{
    if (!ref_)
        error_ = sdk::kBadHandleError;
}

// Duplicates the host record, so each object disposes its own. A source without a record passes on
// its error instead.
ArtboardProperties::ArtboardProperties(const ArtboardProperties &other)
{
    error_ = other.ref_ ? call(&sdk::ArtboardSuite::copyArtboardProperties, other.ref_, &ref_)
                        : other.error_;
}

ArtboardProperties &ArtboardProperties::operator=(const ArtboardProperties &other)
{
    if (this == &other)
        return *this;
    // The copy is made before the old record goes. If copying fails, the old record is still
    // disposed and the object takes on the error.
    sdk::ArtboardPropertiesRef copy = nullptr;
    const sdk::ErrorCode error =
        other.ref_ ? call(&sdk::ArtboardSuite::copyArtboardProperties, other.ref_, &copy)
                   : other.error_;
    if (ref_)
        call(&sdk::ArtboardSuite::disposeArtboardProperties, ref_);
    ref_ = copy;
    error_ = error;
    return *this;
}

ArtboardProperties::~ArtboardProperties()
{
    if (ref_)
        call(&sdk::ArtboardSuite::disposeArtboardProperties, ref_);
}

// error_ reflects construction or assignment only. A failing getter or setter returns its code
// without storing it, so later calls still reach the suite.
sdk::ErrorCode ArtboardProperties::getPositionDouble(AIDoubleRect &position) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::getArtboardPosition, ref_, &position);
}

sdk::ErrorCode ArtboardProperties::setPositionDouble(const AIDoubleRect &position)
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::setArtboardPosition, ref_, position);
}

sdk::ErrorCode ArtboardProperties::getPositionSingle(sdk::SingleRect &position) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::getArtboardPositionSingle, ref_, &position);
}

sdk::ErrorCode ArtboardProperties::setPositionSingle(const sdk::SingleRect &position)
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::setArtboardPositionSingle, ref_, position);
}

sdk::ErrorCode ArtboardProperties::GetName(UnicodeString &name) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::getArtboardName, ref_, &name);
}

sdk::ErrorCode ArtboardProperties::SetName(const UnicodeString &name)
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::setArtboardName, ref_, name);
}

sdk::ErrorCode ArtboardProperties::IsSelected(bool &selected) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::isArtboardSelected, ref_, &selected);
}

ArtboardList::ArtboardList()
{
    error_ = call(&sdk::ArtboardSuite::getArtboardList, &ref_);
}

ArtboardList::~ArtboardList()
{
    if (ref_)
        call(&sdk::ArtboardSuite::releaseArtboardList, ref_);
}

sdk::ErrorCode ArtboardList::GetCount(ArtboardID &count) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::countArtboards, ref_, &count);
}

sdk::ErrorCode ArtboardList::GetArtboardProperties(ArtboardID index,
                                                   ArtboardProperties &properties) const
{
    if (error_)
        return error_;
    // The suite writes into an existing record, so the target must already own one.
    if (!properties.ref())
        return sdk::kBadHandleError;
    return call(&sdk::ArtboardSuite::getArtboardProperties, ref_, index, properties.ref());
}

// index goes in by address, so the suite can read the wanted place and write back the one it used.
sdk::ErrorCode ArtboardList::Insert(const ArtboardProperties &properties, ArtboardID &index)
{
    if (error_)
        return error_;
    if (!properties.ref())
        return sdk::kBadHandleError;
    return call(&sdk::ArtboardSuite::insertArtboard, ref_, properties.ref(), &index);
}

sdk::ErrorCode ArtboardList::Delete(const std::vector<ArtboardID> &indices)
{
    return error_ ? error_
                  : call(&sdk::ArtboardSuite::deleteArtboards, ref_, indices.data(),
                         static_cast<std::int32_t>(indices.size()));
}

sdk::ErrorCode ArtboardList::Update(ArtboardID index, const ArtboardProperties &properties)
{
    if (error_)
        return error_;
    if (!properties.ref())
        return sdk::kBadHandleError;
    return call(&sdk::ArtboardSuite::updateArtboard, ref_, index, properties.ref());
}

sdk::ErrorCode ArtboardList::GetActive(ArtboardID &index) const
{
    return error_ ? error_ : call(&sdk::ArtboardSuite::getActiveArtboard, ref_, &index);
}

} // namespace ai
