#include <gtest/gtest.h>

#include <string>

#include "host/model/JsonTree.h"

using namespace host::model;
using nlohmann::json;

namespace {

// Lists nested `depth` deep, each holding `width` members beside the next list: numbers, texts,
// empty lists and objects of their own.
json nested(int depth, int width)
{
    json root = json::array();
    json *inner = &root;
    for (int level = 0; level < depth; ++level) {
        for (int i = 0; i < width; ++i) {
            inner->push_back(i);
            inner->push_back(std::string(40, 'x'));
            inner->push_back(json::array());
            inner->push_back(json{{"key", json::array({1, 2})}, {"other", json::object()}});
        }
        inner->push_back(level % 2 ? json::array() : json::object());
        json &next = inner->back();
        inner = next.is_array() ? &next : &(next["inner"] = json::array());
    }
    return root;
}

} // namespace

// Dismantling empties lists and objects however deep they nest: deeper than the way down it
// remembers too.
TEST(JsonTreeTest, DismantlingLeavesAnEmptyValue)
{
    struct Case
    {
        int depth;
        int width;
    };
    for (const Case &c : {Case{0, 0}, Case{1, 3}, Case{300, 2}, Case{700, 1}}) {
        json value = nested(c.depth, c.width);
        dismantle(value);
        EXPECT_EQ(value, json::array()) << c.depth << " deep";
    }
    for (json scalar : {json(1), json("text"), json(nullptr), json::object()}) {
        const json before = scalar;
        dismantle(scalar);
        EXPECT_EQ(scalar, before);
    }
}
