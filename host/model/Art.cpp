/*
 * Keeps account of which model objects exist and answers questions about the art tree and the
 * symbols placed in it. Constructors enter each art, layer, colour, symbol and resource in a list
 * for its type and destructors take it out, which is what the isLive functions consult. Walking
 * siblings relies on a remembered index that is checked before use. The symbol functions follow
 * placements from art into symbol definitions with stacks of their own instead of recursion, so
 * long chains do not use up the call stack.
 */
#include "host/model/Art.h"

#include "host/model/Document.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/model/CustomColor.h"
#include "host/model/Layer.h"
#include "host/model/LiveObjects.h"
#include "host/model/Resource.h"
#include "host/model/Symbol.h"

namespace host::model {

namespace {
// Each type has its own list, so the handle of a layer does not pass for art. The list is built on
// first use and so is there for any object made earlier than main, and it is destroyed after such
// an object.
detail::LiveObjects &liveArt()
{
    static detail::LiveObjects objects;
    return objects;
}
detail::LiveObjects &liveLayers()
{
    static detail::LiveObjects objects;
    return objects;
}
detail::LiveObjects &liveColors()
{
    static detail::LiveObjects objects;
    return objects;
}

detail::LiveObjects &liveSymbols()
{
    static detail::LiveObjects objects;
    return objects;
}

detail::LiveObjects &liveResources()
{
    static detail::LiveObjects objects;
    return objects;
}
} // namespace

Art::Art(ArtType type)
    : type_(type)
{
    liveArt().add(this);
}

Art::~Art()
{
    liveArt().remove(this);
}

// Live means that the object exists, not that it is in a document: disposed art held by an undo
// record still counts.
bool Art::isLive(const void *handle)
{
    return liveArt().contains(handle);
}

// Null after the last child and for art without a parent. The index is passed on from sibling to
// sibling, so going through 1000 children takes one look for each instead of a search from the
// front each time.
Art *Art::nextSibling() const
{
    if (!parent_)
        return nullptr;
    const std::size_t next = indexInParent() + 1;
    if (next >= parent_->children_.size())
        return nullptr;
    Art *sibling = parent_->children_[next].get();
    sibling->indexHint_ = next; // the walk's next step finds it at once
    return sibling;
}

// The hint is only a guess: adding or removing a sibling may shift this art, so it is used only if
// this art is really at that place, and otherwise the siblings are searched. Art without a parent
// gives 0 as well, so 0 alone does not show that it is a first child.
std::size_t Art::indexInParent() const
{
    if (!parent_)
        return 0;
    const auto &siblings = parent_->children_;
    if (indexHint_ < siblings.size() && siblings[indexHint_].get() == this)
        return indexHint_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const ArtPtr &a) { return a.get() == this; });
    indexHint_ = static_cast<std::size_t>(it - siblings.begin());
    return indexHint_;
}

// Art counts as inside itself. A null ancestor gives false, since the walk ends before it would
// compare null.
bool Art::isInside(const Art *ancestor) const
{
    for (const Art *a = this; a; a = a->parent_)
        if (a == ancestor)
            return true;
    return false;
}

// Takes the whole subtree into a document, or out of one when document is null. The list of colour
// uses must follow: art leaves the old document's list before it enters the new one's. Children
// are visited even if this art stays where it is, because theirs may differ.
void Art::attachTo(Document *document)
{
    if (document_ != document) {
        if (document_)
            document_->colorUses_.remove(*this);
        if (document)
            document->colorUses_.add(*this);
    }
    document_ = document;
    for (const ArtPtr &child : children_)
        child->attachTo(document);
}

Layer::Layer()
{
    liveLayers().add(this);
}

Layer::~Layer()
{
    liveLayers().remove(this);
}

bool Layer::isLive(const void *handle)
{
    return liveLayers().contains(handle);
}

CustomColor::CustomColor(std::string name, CustomColorDefinition definition)
    : name_(std::move(name))
    , definition_(definition)
{
    liveColors().add(this);
}

CustomColor::~CustomColor()
{
    liveColors().remove(this);
}

bool CustomColor::isLive(const void *handle)
{
    return liveColors().contains(handle);
}

Symbol::Symbol(std::string name, bool listed, ArtPtr definition)
    : name_(std::move(name))
    , listed_(listed)
    , definition_(std::move(definition))
{
    liveSymbols().add(this);
}

Symbol::~Symbol()
{
    liveSymbols().remove(this);
}

bool Symbol::isLive(const void *handle)
{
    return liveSymbols().contains(handle);
}

// Gives one entry for each placement, repeats included, and does not look into the symbols'
// definitions. A group holding an instance of A, a group with an instance of B, and A again gives
// A, B, A.
std::vector<const Symbol *> symbolsPlacedIn(const Art &art)
{
    std::vector<const Symbol *> placed;
    std::vector<const Art *> pending{&art};
    while (!pending.empty()) {
        const Art *next = pending.back();
        pending.pop_back();
        if (const Symbol *symbol = next->symbolPlacement().symbol.get())
            placed.push_back(symbol);
        // Pushed from last to first, so that the topmost child is taken off the stack first.
        for (auto child = next->children().rbegin(); child != next->children().rend(); ++child)
            pending.push_back(child->get());
    }
    return placed;
}

// Lists each symbol once, after those its own definition shows. If art places A and A's definition
// places B, the result is B, A.
std::vector<const Symbol *> symbolsShownBy(const Art &art)
{
    struct Open
    {
        std::vector<const Symbol *> placed; // what the art or definition places
        std::size_t next = 0;
        const Symbol *symbol = nullptr; // the symbol whose definition it is; null for `art`
    };
    std::vector<const Symbol *> order;
    // A symbol is marked when it is first met, not when it is finished, so symbols that show each
    // other cannot keep the walk going.
    std::set<const Symbol *> seen;
    std::vector<Open> open;
    open.push_back({symbolsPlacedIn(art)});
    while (!open.empty()) {
        Open &top = open.back();
        if (top.next == top.placed.size()) {
            if (top.symbol)
                order.push_back(top.symbol);
            open.pop_back();
            continue;
        }
        // The counter moves on before the push below, which may move the stack's entries and leave
        // top dangling.
        const Symbol *symbol = top.placed[top.next++];
        if (seen.insert(symbol).second)
            open.push_back({symbolsPlacedIn(*symbol->definition()), 0, symbol});
    }
    return order;
}

// A symbol whose definition places no other has length 1, any other one more than the longest it
// places: if A places B and C, and B places C, then C is 1, B is 2 and A is 3. Symbols reached
// only through placements get an entry too. With `into` set, the lengths are those that would hold
// if `extra` were added to its definition; `extra` must then not be null.
std::map<const Symbol *, int> symbolChainLengths(const std::vector<SymbolPtr> &symbols,
                                                 const Symbol *into, const Art *extra,
                                                 const Symbol **showsItself)
{
    const auto placed = [&](const Symbol *symbol) {
        std::vector<const Symbol *> list = symbolsPlacedIn(*symbol->definition());
        if (symbol == into)
            for (const Symbol *more : symbolsPlacedIn(*extra))
                list.push_back(more);
        return list;
    };
    struct Open
    {
        const Symbol *symbol;
        std::vector<const Symbol *> placed;
        std::size_t next = 0;
        int longest = 0;
    };
    std::map<const Symbol *, int> length;
    for (const SymbolPtr &start : symbols) {
        if (length.count(start.get()))
            continue;
        length[start.get()] = 0; // 0 while its chains are being followed
        std::vector<Open> open{{start.get(), placed(start.get())}};
        while (!open.empty()) {
            Open &top = open.back();
            if (top.next == top.placed.size()) {
                // Kept in a local because pop_back destroys the entry that top refers to; the
                // entry below still needs the length.
                const int done = length[top.symbol] = top.longest + 1;
                open.pop_back();
                if (!open.empty())
                    open.back().longest = std::max(open.back().longest, done);
                continue;
            }
            const Symbol *next = top.placed[top.next++];
            if (auto known = length.find(next); known != length.end()) {
                // A length of 0 means the symbol is still open further down the stack, so it shows
                // itself. Only the first one found is reported, so the caller must set
                // *showsItself to null beforehand. The walk goes on without following the circle
                // again.
                if (known->second == 0 && showsItself && !*showsItself)
                    *showsItself = next;
                top.longest = std::max(top.longest, known->second);
                continue;
            }
            length[next] = 0;
            open.push_back({next, placed(next)});
        }
    }
    return length;
}

std::string_view resourceWord(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Gradient:
        return "gradient";
    case ResourceKind::Pattern:
        return "pattern";
    case ResourceKind::Swatch:
        return "swatch";
    }
    return "resource";
}

Resource::Resource(ResourceKind kind, std::string name)
    : kind_(kind)
    , name_(std::move(name))
{
    liveResources().add(this);
}

Resource::~Resource()
{
    liveResources().remove(this);
}

bool Resource::isLive(const void *handle)
{
    return liveResources().contains(handle);
}

} // namespace host::model
