/*
 * Edits and reads a text held as a shared tree of leaves followed by a tail buffer. Positions
 * before the end of the tree are changed through insertInTree and eraseInTree, which keep all
 * leaves at one depth; later ones change the tail, which settleTail moves into the tree once it
 * outgrows a leaf. On the way down an edit, own replaces each node that another holder shares, so
 * copies of the text never see the change. Every tree edit first drops the remembered read leaf, a
 * bare pointer that the edit could leave dangling.
 */
#include "host/text/StoryText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace host::text {

namespace {

// A leaf's units fit a few pages: copying one for an edit is cheap, and a million-unit story
// has under a thousand of them.
constexpr std::size_t kLeafUnits = 2048;
// Bounds the width of an inner node, and with it the fixed array in findBefore. A million units
// fill 489 leaves, which group into 16 parents and then one root, so a walk down is short.
constexpr std::size_t kMaxChildren = 32;
// A leaf left this small by an erase joins its neighbour when both fit one leaf.
constexpr std::size_t kSmallLeaf = kLeafUnits / 4;

} // namespace

StoryText::StoryText(std::u16string_view text)
{
    setRoot(leavesOf(text));
}

// Cuts the text into the fewest leaves that hold it, with lengths that differ by at most one. 5000
// units need 3 leaves: base is 1666 and rest 2, giving 1667, 1667 and 1666. Even lengths leave
// room in each leaf for later typing, where full leaves and a short last one would split again at
// once.
StoryText::Nodes StoryText::leavesOf(std::u16string_view text)
{
    Nodes leaves;
    if (text.empty()) {
        return leaves;
    }
    const std::size_t count = (text.size() + kLeafUnits - 1) / kLeafUnits;
    const std::size_t base = text.size() / count;
    std::size_t rest = text.size() % count;
    leaves.reserve(count);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = base + (rest > 0 ? 1 : 0);
        rest -= rest > 0 ? 1 : 0;
        auto leaf = std::make_shared<Node>();
        leaf->units = text.substr(pos, length);
        leaf->size = length;
        leaves.push_back(std::move(leaf));
        pos += length;
    }
    return leaves;
}

// Puts the nodes, in order, under the fewest parents, spread as evenly as in leavesOf: 33 nodes
// become parents of 17 and 16. The list must not be empty, since count divides. All nodes must be
// of the same height, or the leaves would end up at different depths.
StoryText::Nodes StoryText::group(Nodes nodes)
{
    const std::size_t count = (nodes.size() + kMaxChildren - 1) / kMaxChildren;
    const std::size_t base = nodes.size() / count;
    std::size_t rest = nodes.size() % count;
    Nodes parents;
    parents.reserve(count);
    for (auto next = nodes.begin(); next != nodes.end();) {
        const std::size_t length = base + (rest > 0 ? 1 : 0);
        rest -= rest > 0 ? 1 : 0;
        auto parent = std::make_shared<Node>();
        parent->children.assign(
            std::make_move_iterator(next),
            std::make_move_iterator(next + static_cast<std::ptrdiff_t>(length)));
        for (const NodePtr &child : parent->children) {
            parent->size += child->size;
        }
        parents.push_back(std::move(parent));
        next += static_cast<std::ptrdiff_t>(length);
    }
    return parents;
}

void StoryText::setRoot(Nodes nodes)
{
    while (nodes.size() > 1) {
        nodes = group(std::move(nodes));
    }
    // An empty list gives a null root, which is how an empty tree is held; there is no empty leaf.
    root_ = nodes.empty() ? nullptr : std::move(nodes.front());
}

// Makes the node safe to change in place by copying it when something else also holds it. The copy
// is shallow: its children are now shared by both nodes, so an edit has to call this again at each
// level, from the root down.
void StoryText::own(NodePtr &node)
{
    if (node.use_count() > 1) {
        node = std::make_shared<Node>(*node);
    }
}

char16_t StoryText::operator[](std::size_t pos) const
{
    if (pos >= treeSize()) {
        return (*tail_)[pos - treeSize()];
    }
    // The subtraction comes after the check that pos is not before readStart_, so it cannot wrap.
    // Sequential reads stay in this branch's leaf and walk the tree only when they leave it.
    if (!readLeaf_ || pos < readStart_ || pos - readStart_ >= readLeaf_->size) {
        const Node *node = root_.get();
        std::size_t start = 0;
        while (!node->leaf()) {
            for (const NodePtr &child : node->children) {
                // The start of the node is taken off first, as child sizes count from there. With
                // children of 100 and 50 units, position 120 skips the first, start becomes 100,
                // and 20 < 50 picks the second.
                if (pos - start < child->size) {
                    node = child.get();
                    break;
                }
                start += child->size;
            }
        }
        readLeaf_ = node;
        readStart_ = start;
    }
    return readLeaf_->units[pos - readStart_];
}

std::u16string StoryText::substr(std::size_t pos, std::size_t count) const
{
    // The count is cut to what is left before it is added, so the default npos cannot overflow: in
    // a text of 10 units, pos 4 with npos gives 6 and an end of 10.
    const std::size_t end = pos + std::min(count, size() - std::min(pos, size()));
    std::u16string out;
    out.reserve(end > pos ? end - pos : 0);
    forEachPiece(pos, end, [&](std::u16string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

std::size_t StoryText::find(char16_t unit, std::size_t from) const
{
    std::size_t found = npos;
    // Story position of the piece at hand. Pieces come in order and without gaps, so adding each
    // one's length keeps it right.
    std::size_t offset = from;
    forEachPiece(from, size(), [&](std::u16string_view piece) {
        const std::size_t at = piece.find(unit);
        if (at != std::u16string_view::npos) {
            found = offset + at;
            return false;
        }
        offset += piece.size();
        return true;
    });
    return found;
}

std::size_t StoryText::findBefore(char16_t unit, std::size_t before) const
{
    const std::size_t tree = treeSize();
    if (before > tree) {
        // The tail holds the last units, so a match here wins and the tree is not read. Without
        // one, the search goes on with the whole tree.
        const std::size_t found = tailView().substr(0, before - tree).rfind(unit);
        if (found != std::u16string_view::npos) {
            return tree + found;
        }
    }
    // Walks down the tree from the right, skipping whole subtrees after `before`.
    struct Last
    {
        char16_t unit;
        std::size_t operator()(const Node &node, std::size_t to) const
        {
            if (node.leaf()) {
                return std::u16string_view(node.units).substr(0, to).rfind(unit);
            }
            std::size_t starts[kMaxChildren + 1];
            std::size_t count = 0;
            // Notes where each child starts, but only for those that begin before `to`; the loop
            // below then tries them from the last to the first, so the first match found is the
            // rightmost.
            for (std::size_t start = 0; count < node.children.size() && start < to; ++count) {
                starts[count] = start;
                start += node.children[count]->size;
            }
            while (count-- > 0) {
                const Node &child = *node.children[count];
                // Only the last of these children can be cut by `to`; the others are searched in
                // full. With children of 100 units and a `to` of 150, the second is searched up to
                // 50, then the first up to 100.
                const std::size_t found = (*this)(child, std::min(to - starts[count], child.size));
                if (found != npos) {
                    return starts[count] + found;
                }
            }
            return npos;
        }
    };
    return root_ ? Last{unit}(*root_, std::min(before, tree)) : npos;
}

// Inserts below `node` and returns the nodes that no longer fit in it, to be placed right after it
// by the caller. They have the height of `node`, which keeps the tree balanced.
StoryText::Nodes StoryText::insertInto(NodePtr &node, std::size_t pos, std::u16string_view text)
{
    own(node);
    if (node->leaf()) {
        if (node->units.size() + text.size() <= kLeafUnits) {
            node->units.insert(pos, text);
            node->size = node->units.size();
            return {};
        }
        std::u16string joined;
        joined.reserve(node->units.size() + text.size());
        // Too long for one leaf, so the joined text is cut anew: 100 units put into a leaf of 2000
        // give two leaves of 1050. The first takes this leaf's place and the rest go up to the
        // parent.
        joined.append(node->units, 0, pos).append(text).append(node->units, pos);
        Nodes leaves = leavesOf(joined);
        node = std::move(leaves.front());
        leaves.erase(leaves.begin());
        return leaves;
    }
    // A position between two children goes to the end of the first: text typed at the end of
    // a leaf stays with the text before it.
    Nodes &children = node->children;
    std::size_t i = 0;
    std::size_t start = 0;
    // Stops at the last child whatever its size, so a position at the very end of the tree still
    // finds a leaf.
    while (i + 1 < children.size() && pos > start + children[i]->size) {
        start += children[i]->size;
        ++i;
    }
    Nodes added = insertInto(children[i], pos - start, text);
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    node->size += text.size();
    if (children.size() <= kMaxChildren) {
        return {};
    }
    // One child too many splits the node in the same way as a leaf. `children` belongs to the node
    // that the next line lets go of, so it must not be used after that.
    Nodes parts = group(std::move(children));
    node = std::move(parts.front());
    parts.erase(parts.begin());
    return parts;
}

std::u16string &StoryText::ownTail()
{
    if (!tail_ || tail_.use_count() > 1) {
        tail_ = std::make_shared<std::u16string>(tailView());
    } else {
        // Nobody else holds the buffer now, but a copy that is gone may have added units past this
        // text's end. They are cut off so that the buffer's end is this text's end.
        tail_->resize(tailSize_);
    }
    return *tail_;
}

void StoryText::settleTail()
{
    if (tailSize_ > kLeafUnits) {
        // The view points into the tail, so the tail is released only after its units are in the
        // tree. tailSize_ is part of size() and has to be reset along with it.
        insertInTree(treeSize(), tailView());
        tail_ = nullptr;
        tailSize_ = 0;
    }
}

void StoryText::append(std::u16string_view text)
{
    if (text.empty()) {
        return;
    }
    // Copies sharing the tail see only their own first units, so the units past this text's
    // end are free for it as long as no copy has put any there.
    if (tail_ && tail_->size() == tailSize_) {
        tail_->append(text);
    } else {
        // Another copy has added past this end. If this text has 5 units and a copy made the
        // buffer 7, ownTail gives this one a buffer with its own 5 first.
        ownTail().append(text);
    }
    tailSize_ += text.size();
    settleTail();
}

void StoryText::insert(std::size_t pos, std::u16string_view text)
{
    if (text.empty()) {
        return;
    }
    const std::size_t tree = treeSize();
    if (pos == size()) {
        append(text);
    } else if (pos >= tree) {
        // ownTail cuts or copies by tailSize_, so the size may grow only after the call. A
        // position right between tree and tail lands here, at the start of the tail.
        ownTail().insert(pos - tree, text);
        tailSize_ += text.size();
        settleTail();
    } else {
        insertInTree(pos, text);
    }
}

void StoryText::insertInTree(std::size_t pos, std::u16string_view text)
{
    readLeaf_ = nullptr;
    if (!root_) {
        setRoot(leavesOf(text));
        return;
    }
    Nodes added = insertInto(root_, pos, text);
    if (!added.empty()) {
        // The root was split and now holds only the first part. It goes back in front of the
        // others, and setRoot adds a level above them.
        added.insert(added.begin(), std::move(root_));
        setRoot(std::move(added));
    }
}

void StoryText::eraseFrom(NodePtr &node, std::size_t from, std::size_t to)
{
    own(node);
    node->size -= to - from;
    if (node->leaf()) {
        node->units.erase(from, to - from);
        return;
    }
    // Children wholly inside the range go without being copied; the ones it cuts are edited.
    Nodes &children = node->children;
    std::size_t start = 0;
    std::size_t edited = children.size();
    for (std::size_t i = 0; i < children.size() && start < to;) {
        // Taken before the child is edited or removed, since its size changes. `start` thus keeps
        // counting in positions from before the erase, the ones `from` and `to` are given in.
        const std::size_t end = start + children[i]->size;
        if (end <= from) {
            ++i;
        } else if (from <= start && end <= to) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            edited = std::min(edited, i);
        } else {
            eraseFrom(children[i], std::max(from, start) - start, std::min(to, end) - start);
            edited = std::min(edited, i);
            ++i;
        }
        start = end;
    }
    // Small leaves left at the cut join a neighbour, so erasing never leaves a trail of
    // fragments.
    const auto join = [&](std::size_t left) {
        if (left + 1 >= children.size() || !children[left]->leaf() || !children[left + 1]->leaf())
            return;
        const std::size_t a = children[left]->size;
        const std::size_t b = children[left + 1]->size;
        if ((a < kSmallLeaf || b < kSmallLeaf) && a + b <= kLeafUnits) {
            // The left leaf may be untouched by the erase and still shared, so it is owned before
            // it grows; the right one is only read. Leaves of 300 and 1700 units join, those of
            // 300 and 1900 do not.
            own(children[left]);
            children[left]->units += children[left + 1]->units;
            children[left]->size = a + b;
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(left + 1));
        }
    };
    if (edited < children.size()) {
        join(edited);
    }
    if (edited > 0 && edited <= children.size()) {
        // After the join at the cut, what is left there may still be small, so it is also tried
        // with the leaf before it.
        join(edited - 1);
    }
}

void StoryText::erase(std::size_t pos, std::size_t count)
{
    count = std::min(count, size() - std::min(pos, size()));
    if (count == 0) {
        return;
    }
    const std::size_t tree = treeSize();
    const std::size_t end = pos + count;
    if (end > tree) {
        const std::size_t from = std::max(pos, tree) - tree;
        // A tail that goes entirely is just let go, which spares copying a shared one.
        if (from == 0 && end - tree == tailSize_) {
            tail_ = nullptr;
        } else {
            ownTail().erase(from, end - tree - from);
        }
        // Reduced only after ownTail has used the old size. With 3000 units in the tree and 100 in
        // the tail, erasing [2990, 3010) takes 10 from the tail here and [2990, 3000) from the
        // tree below.
        tailSize_ -= end - tree - from;
    }
    if (pos < tree) {
        eraseInTree(pos, std::min(end, tree));
    }
}

void StoryText::eraseInTree(std::size_t from, std::size_t to)
{
    readLeaf_ = nullptr;
    // eraseFrom must leave at least one unit, or it would leave a node with no children, which
    // reads as a leaf. Erasing everything is therefore done here.
    if (from == 0 && to == treeSize()) {
        root_ = nullptr;
        return;
    }
    eraseFrom(root_, from, to);
    while (!root_->leaf() && root_->children.size() == 1) {
        // Copied, not moved, out of the list: a node further down may be shared with another text,
        // whose tree must keep its child.
        NodePtr only = root_->children.front();
        root_ = std::move(only);
    }
}

bool operator==(const StoryText &a, const StoryText &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Equal sizes and the same tree mean equal tail sizes too, and units that a copy can see in a
    // shared tail are not changed in place, so no unit needs reading.
    if (a.root_ == b.root_ && a.tail_ == b.tail_) {
        return true;
    }
    bool same = true;
    std::size_t offset = 0;
    a.forEachPiece(0, a.size(), [&](std::u16string_view piece) {
        std::size_t k = 0;
        // The two trees may be cut into leaves at different places, so each piece of `a` is
        // compared with however many pieces of `b` cover the same range. A difference stops both
        // walks.
        b.forEachPiece(offset, offset + piece.size(), [&](std::u16string_view other) {
            same = piece.substr(k, other.size()) == other;
            k += other.size();
            return same;
        });
        offset += piece.size();
        return same;
    });
    return same;
}

} // namespace host::text
