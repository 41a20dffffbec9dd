// The grouping of overlapping elements: table cases, the pass limit, and random layouts full of
// chains, touching edges, equal areas, identical and degenerate rectangles, none of which may
// run into the pass limit.
#include "plugin/tools/s2a/GroupOverlapping.h"

#include "plugin/core/Exception.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using S2A::Element;

// The cases give the vertical values lower first: `low` <= `high`.
Element rect(double left, double low, double right, double high, const char *name = "")
{
    // The vertical arguments swap places on the way in: rect(0, 2, 10, 8) has top 8 and bottom 2.
    return {{.left = left, .top = high, .right = right, .bottom = low}, ai::UnicodeString(name)};
}

// Keeps the grouping's log lines for the test to read.
class LineSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg &message) override
    {
        // Copies the text, because the payload is only a view that ends with the call. It is the
        // bare message, without time or level, so tests can compare whole lines.
        lines.emplace_back(message.payload.begin(), message.payload.end());
    }
    void flush_() override {}
};

class GroupOverlappingTest : public testing::Test
{
protected:
    // Puts a logger that writes only to the sink in place of the process's default one, at info
    // level so that the grouping's lines get through.
    void SetUp() override
    {
        saved = spdlog::default_logger();
        sink = std::make_shared<LineSink>();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("grouping", sink));
        spdlog::default_logger()->set_level(spdlog::level::info);
    }
    // Runs after a failed assertion too, so later tests don't log into this test's sink.
    void TearDown() override { spdlog::set_default_logger(saved); }

    // The grouping writes this line once per pass, so the count covers the passes since the lines
    // were last cleared.
    int passes() const
    {
        return static_cast<int>(
            std::count(sink->lines.begin(), sink->lines.end(), "==== new iteration ==="));
    }

    std::shared_ptr<spdlog::logger> saved;
    std::shared_ptr<LineSink> sink;
};

// Compares exactly and ignores names: a union only picks sides from its members, so no rounding
// needs a tolerance.
bool sameBounds(const Element &a, const Element &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Case
{
    const char *title;
    std::vector<Element> input;
    std::vector<Element> groups; // bounds, largest first
    // Left empty where the surviving name isn't checked, for instance when equal areas leave open
    // which element sorts first; otherwise it needs one name per group.
    std::vector<std::string> names;
};

class GroupingCases : public GroupOverlappingTest, public testing::WithParamInterface<Case>
{};

TEST_P(GroupingCases, GroupsAsExpected)
{
    const Case &c = GetParam();
    const std::vector<Element> groups = S2A::groupOverlapping(c.input);
    // Stops the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(groups.size(), c.groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_TRUE(sameBounds(groups[i], c.groups[i]))
            << i << ": " << groups[i].left << " " << groups[i].top << " " << groups[i].right << " "
            << groups[i].bottom;
        if (!c.names.empty()) {
            EXPECT_EQ(groups[i].name.toUtf8(), c.names[i]) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroupingCases,
    testing::Values(
        Case{"one element", {rect(0, 0, 10, 5, "a")}, {rect(0, 0, 10, 5)}, {"a"}},
        Case{"apart",
             {rect(0, 0, 1, 1, "small"), rect(5, 5, 9, 9, "large")},
             {rect(5, 5, 9, 9), rect(0, 0, 1, 1)},
             {"large", "small"}},
        Case{"sharing an edge",
             {rect(0, 0, 10, 10, "a"), rect(10, 2, 14, 8, "b")},
             {rect(0, 0, 14, 10)},
             {"a"}},
        Case{"touching at a corner",
             {rect(0, 0, 10, 10, "a"), rect(10, 10, 12, 12, "b")},
             {rect(0, 0, 12, 12)},
             {"a"}},
        Case{"a hair apart",
             {rect(0, 0, 10, 10, "a"), rect(10.001, 0, 12, 10, "b")},
             {rect(0, 0, 10, 10), rect(10.001, 0, 12, 10)},
             {"a", "b"}},
        Case{"contained",
             {rect(2, 2, 3, 3, "in"), rect(0, 0, 10, 10, "out")},
             {rect(0, 0, 10, 10)},
             {"out"}},
        Case{"chain of three",
             {rect(0, 0, 10, 10, "A"), rect(8, 0, 20, 10, "B"), rect(18, 0, 30, 10, "C")},
             {rect(0, 0, 30, 10)},
             {}},
        Case{"long chain of equal areas",
             {rect(0, 0, 10, 10), rect(9, 0, 19, 10), rect(18, 0, 28, 10), rect(27, 0, 37, 10),
              rect(36, 0, 46, 10), rect(45, 0, 55, 10), rect(54, 0, 64, 10)},
             {rect(0, 0, 64, 10)},
             {}},
        Case{"union reaches an element no member touches",
             {rect(0, 0, 10, 2, "wide"), rect(0, 0, 2, 10, "tall"), rect(8, 8, 12, 12, "corner")},
             {rect(0, 0, 12, 12)},
             {}},
        Case{"equal areas overlapping",
             {rect(0, 0, 10, 10, "a"), rect(5, 5, 15, 15, "b")},
             {rect(0, 0, 15, 15)},
             {}},
        Case{"two overlapping lines on one coordinate",
             {rect(0, 5, 10, 5, "a"), rect(5, 5, 20, 5, "b")},
             {rect(0, 5, 20, 5)},
             {}},
        Case{"points on a line",
             {rect(3, 0, 3, 0), rect(0, 0, 10, 0), rect(10, 0, 10, 0), rect(10, 0, 15, 0)},
             {rect(0, 0, 15, 0)},
             {}},
        Case{"nothing", {}, {}, {}}),
    [](const testing::TestParamInfo<Case> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so a title may hold nothing beyond letters, digits and spaces.
        std::string name = info.param.title;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(GroupOverlappingTest, IdenticalRectanglesKeepOneOfTheirNames)
{
    const auto groups = S2A::groupOverlapping({rect(1, 2, 3, 4, "x"), rect(1, 2, 3, 4, "y")});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(sameBounds(groups[0], rect(1, 2, 3, 4)));
    // With equal areas either one may sort first, so both names are right.
    EXPECT_TRUE(groups[0].name.toUtf8() == "x" || groups[0].name.toUtf8() == "y");
}

TEST_F(GroupOverlappingTest, OneElementSettlesInOnePass)
{
    S2A::groupOverlapping({rect(0, 0, 1, 1, "only")});
    // A pass that changes nothing is the last one, and a single element has nothing to merge with.
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(sink->lines.front(), "S2A: about to group 1 elements");
}

TEST_F(GroupOverlappingTest, LogsEachPassAndComparison)
{
    S2A::groupOverlapping({rect(0, 0, 10, 10, "big"), rect(20, 0, 21, 1, "far")});
    // The whole log is compared, so a change to the wording or order of any line fails here. Areas
    // are 100 and 1, which puts "big" first. Coordinates read left, bottom, right, top, and an
    // element is checked only against those sorted before it, which is why element 0 has no check
    // line.
    const std::vector<std::string> expected = {
        "S2A: about to group 2 elements",
        "==== new iteration ===",
        "areas after sorting:",
        " - 0 big: 100",
        " - 1 far: 1",
        "running through the list:",
        "element 0 big: 0 0 10 10",
        "element big is ok, adding as is",
        "element 1 far: 20 0 21 1",
        " - is checked against 0 big: 0 0 10 10",
        "element far is ok, adding as is",
        "iteration done, done = true, old els = 2, new els = 2",
    };
    EXPECT_EQ(sink->lines, expected);
}

TEST_F(GroupOverlappingTest, LogsMergesAndContainment)
{
    // Pass one keeps "a" (area 100) and turns "b" (70) into the union 0 0 12 10 (120). Pass two
    // sorts the union first and drops "a" as contained in it. Pass three finds one element,
    // changes nothing and ends the run, hence three passes.
    S2A::groupOverlapping({rect(0, 0, 10, 10, "a"), rect(5, 0, 12, 10, "b")});
    const auto &lines = sink->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "element 1 overlaps 0, merging their bounds and adding as a new one"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "element 1 is contained inside 0, skipping it"),
              lines.end());
    EXPECT_EQ(lines.back(), "iteration done, done = true, old els = 1, new els = 1");
    EXPECT_EQ(passes(), 3);
}

// Random layouts on a coarse grid, so that shared edges, shared corners, identical rectangles,
// equal areas, lines and points come up all the time. None may reach the pass limit, and the
// result must be groups that neither overlap nor touch, each the bounds of the elements in it.
TEST_F(GroupOverlappingTest, RandomLayoutsSettleIntoSeparateGroups)
{
    // The fixed seed brings a failing round back on the next run, though another standard
    // library's distributions may draw different layouts.
    std::mt19937 random(20261217);
    int mostPassesPerElement = 0;
    for (int round = 0; round < 3000; ++round) {
        // passes() counts every line kept, so lines from earlier rounds would inflate this round's
        // figure.
        sink->lines.clear();
        const int count = 1 + static_cast<int>(random() % 40);
        // The grid ends between 2 and 31, so up to 40 elements range from tightly crowded to
        // mostly apart.
        const int grid = 2 + static_cast<int>(random() % 30);
        std::uniform_int_distribution<int> coordinate(0, grid);
        std::uniform_int_distribution<int> extent(0, 4);
        std::vector<Element> input;
        for (int i = 0; i < count; ++i) {
            const double left = coordinate(random);
            const double low = coordinate(random);
            // An extent of 0 in one direction makes a line, in both a point.
            input.push_back(rect(left, low, left + extent(random), low + extent(random)));
        }

        std::vector<Element> groups;
        // An exception is how a grouping that doesn't settle would show; the assertion ends the
        // test there instead of checking an empty result.
        ASSERT_NO_THROW(groups = S2A::groupOverlapping(input)) << "round " << round;
        // Rounds up, so 7 passes over 3 elements count as 3 per element. The count is at least 1,
        // which keeps the division valid.
        mostPassesPerElement = std::max(mostPassesPerElement, (passes() + count - 1) / count);

        for (std::size_t i = 0; i < groups.size(); ++i) {
            for (std::size_t j = i + 1; j < groups.size(); ++j) {
                const Element &a = groups[i];
                const Element &b = groups[j];
                // The comparisons include equality, so two groups that merely share an edge or a
                // corner fail as well.
                EXPECT_FALSE(a.right >= b.left && b.right >= a.left && a.top >= b.bottom &&
                             b.top >= a.bottom)
                    << "round " << round;
            }
            if (i > 0) {
                // Largest first, with ties allowed.
                EXPECT_GE(groups[i - 1].area(), groups[i].area());
            }
        }
        for (const Element &group : groups) {
            // Starts inside out, so the first element found sets all four sides. A group that
            // holds no input element keeps these values and fails the comparison below.
            Element bounds{{.left = 1e9, .top = -1e9, .right = -1e9, .bottom = 1e9}, {}};
            for (const Element &e : input) {
                // Collects the input lying wholly inside the group. If its joint bounds fell short
                // of the group's, the group would cover space that no member accounts for.
                if (e.left >= group.left && e.right <= group.right && e.bottom >= group.bottom &&
                    e.top <= group.top) {
                    bounds.left = std::min(bounds.left, e.left);
                    bounds.top = std::max(bounds.top, e.top);
                    bounds.right = std::max(bounds.right, e.right);
                    bounds.bottom = std::min(bounds.bottom, e.bottom);
                }
            }
            EXPECT_TRUE(sameBounds(bounds, group)) << "round " << round;
        }
        for (const Element &e : input) {
            // No match would mean the grouping lost the element, and two would mean that it lies
            // in groups which should have been merged.
            EXPECT_EQ(std::count_if(groups.begin(), groups.end(),
                                    [&e](const Element &g) {
                                        return e.left >= g.left && e.right <= g.right &&
                                               e.bottom >= g.bottom && e.top <= g.top;
                                    }),
                      1)
                << "round " << round;
        }
    }
    // Far below the limit of 10 passes per element.
    EXPECT_LE(mostPassesPerElement, 3);
}

} // namespace
