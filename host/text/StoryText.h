#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// A story's UTF-16 text as a value that copies in constant time and edits in time proportional
// to the edit, not the story. A story is copied after every edit (each edit's payload), so
// typing into a long story must cost the keystroke, wherever it lands.
//
// The text is a balanced tree of leaves of at most a few thousand units, followed by a tail
// buffer. Copies share both. An edit inside the tree copies only the leaf it changes and the
// nodes above it when they are shared. Text added at the end goes into the shared tail in place
// when no copy has added beyond this one's end (each copy sees only its own first units of the
// tail), so a story that grows at its end (typing, merging) costs the text added; a tail grown
// past a leaf's size moves into the tree.
//
// Reading a unit walks down the tree, but the leaf last read is remembered, so reading
// position after position costs the same as in a string. That memory makes reads change the
// value's state: not for copies used from several threads at once.
class StoryText
{
public:
    static constexpr std::size_t npos = std::u16string::npos;

    StoryText() = default;
    StoryText(std::u16string_view text); // implicit, like the string it stands for
    StoryText(const std::u16string &text)
        : StoryText(std::u16string_view(text))
    {}
    StoryText(const char16_t *text)
        : StoryText(std::u16string_view(text))
    {}

    std::size_t size() const { return treeSize() + tailSize_; }
    bool empty() const { return size() == 0; }
    // The unit at `pos` (< size()).
    char16_t operator[](std::size_t pos) const;
    // The units [pos, pos + count), cut at the end.
    std::u16string substr(std::size_t pos, std::size_t count = npos) const;
    std::u16string toString() const { return substr(0); }
    operator std::u16string() const { return toString(); }
    // The first position at or after `from` holding `unit`, or npos.
    std::size_t find(char16_t unit, std::size_t from = 0) const;
    // The last position before `before` holding `unit`, or npos.
    std::size_t findBefore(char16_t unit, std::size_t before) const;
    // Calls f(pieceView) for the units [from, to) in order, a leaf's worth at a time; stops
    // early when f returns false.
    template<typename F>
    void forEachPiece(std::size_t from, std::size_t to, F &&f) const
    {
        const std::size_t tree = treeSize();
        if (from < to && from < tree && !visit(*root_, from, to < tree ? to : tree, f)) {
            return;
        }
        if (to > tree) {
            const std::size_t start = from > tree ? from - tree : 0;
            f(tailView().substr(start, to - tree - start));
        }
    }

    void append(std::u16string_view text);
    void push_back(char16_t unit) { append(std::u16string_view(&unit, 1)); }
    void insert(std::size_t pos, std::u16string_view text);
    void erase(std::size_t pos, std::size_t count);

    friend bool operator==(const StoryText &a, const StoryText &b);

private:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    using Nodes = std::vector<NodePtr>;
    struct Node
    {
        std::size_t size = 0; // units under the node
        std::u16string units; // a leaf's units
        Nodes children;       // an inner node's children, never empty
        bool leaf() const { return children.empty(); }
    };

    // Calls f on the pieces of `node` within [from, to) (positions relative to the node).
    template<typename F>
    static bool visit(const Node &node, std::size_t from, std::size_t to, F &f)
    {
        if (node.leaf()) {
            return f(std::u16string_view(node.units).substr(from, to - from));
        }
        std::size_t start = 0;
        for (const NodePtr &child : node.children) {
            const std::size_t end = start + child->size;
            if (end > from && start < to) {
                const std::size_t a = from > start ? from - start : 0;
                const std::size_t b = (to < end ? to : end) - start;
                if (!visit(*child, a, b, f)) {
                    return false;
                }
            }
            if (end >= to) {
                break;
            }
            start = end;
        }
        return true;
    }

    static Nodes leavesOf(std::u16string_view text);
    static Nodes group(Nodes nodes);
    static void own(NodePtr &node);
    static Nodes insertInto(NodePtr &node, std::size_t pos, std::u16string_view text);
    static void eraseFrom(NodePtr &node, std::size_t from, std::size_t to);
    // Makes `nodes` the tree's top, adding levels until one node holds them all.
    void setRoot(Nodes nodes);
    void insertInTree(std::size_t pos, std::u16string_view text);
    void eraseInTree(std::size_t from, std::size_t to);
    std::size_t treeSize() const { return root_ ? root_->size : 0; }
    std::u16string_view tailView() const { return {tail_ ? tail_->data() : u"", tailSize_}; }
    // The tail to change in place: this text's own, made so when it is shared.
    std::u16string &ownTail();
    // Moves the tail into the tree once it holds more than a leaf.
    void settleTail();

    NodePtr root_;
    std::shared_ptr<std::u16string> tail_;
    std::size_t tailSize_ = 0;
    // The leaf last read and where it starts.
    mutable const Node *readLeaf_ = nullptr;
    mutable std::size_t readStart_ = 0;
};

} // namespace host::text
