#include "plugin/tools/merge/ReadingOrder.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <numeric>

namespace MergeTexts {

namespace {

// A total order of doubles (NaN included), so that sorting on them is always well defined.
bool lessTotal(double a, double b)
{
    return std::strong_order(a, b) < 0;
}

bool equalTotal(double a, double b)
{
    return std::strong_order(a, b) == 0;
}

// The vertical limits that a frame must meet to share a row with every frame of a row:
// its centre strictly between every member's bottom and top edge, and its own extent strictly
// around every member's centre. The values are the ones onOneRow computes, so the test is
// exactly "onOneRow with each member".
class RowLimits
{
public:
    explicit RowLimits(const TextElement &first)
        : highestBottom(first.centerY() - first.halfHeight())
        , lowestTop(first.centerY() + first.halfHeight())
        , lowestCenter(first.centerY())
        , highestCenter(first.centerY())
    {}

    bool admits(const TextElement &e) const
    {
        const double cy = e.centerY();
        const double h = e.halfHeight();
        return lowestTop > cy && cy > highestBottom && lowestCenter > cy - h &&
               cy + h > highestCenter;
    }

    void add(const TextElement &e)
    {
        highestBottom = std::max(highestBottom, e.centerY() - e.halfHeight());
        lowestTop = std::min(lowestTop, e.centerY() + e.halfHeight());
        lowestCenter = std::min(lowestCenter, e.centerY());
        highestCenter = std::max(highestCenter, e.centerY());
    }

private:
    double highestBottom;
    double lowestTop;
    double lowestCenter;
    double highestCenter;
};

} // namespace

bool onOneRow(const TextElement &a, const TextElement &b)
{
    const double acy = a.centerY();
    const double ah = a.halfHeight();
    const double bcy = b.centerY();
    const double bh = b.halfHeight();
    return acy + ah > bcy && bcy > acy - ah && acy > bcy - bh && bcy + bh > acy;
}

bool readsBefore(const TextElement &a, const TextElement &b)
{
    if (onOneRow(a, b))
        return a.centerX() < b.centerX();
    return a.centerY() > b.centerY();
}

void putInReadingOrder(std::vector<TextElement> &elements)
{
    const std::size_t count = elements.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});

    // From the highest vertical centre down; ties from left to right, then as collected.
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const double ci = elements[i].centerY();
        const double cj = elements[j].centerY();
        if (!equalTotal(ci, cj))
            return lessTotal(cj, ci);
        const double xi = elements[i].centerX();
        const double xj = elements[j].centerX();
        if (!equalTotal(xi, xj))
            return lessTotal(xi, xj);
        return i < j;
    });

    std::vector<std::size_t> row(count);
    std::size_t current = 0;
    for (std::size_t k = 0; k < count;) {
        const TextElement &first = elements[order[k]];
        RowLimits limits(first);
        row[order[k]] = current;
        for (++k; k < count && limits.admits(elements[order[k]]); ++k) {
            limits.add(elements[order[k]]);
            row[order[k]] = current;
        }
        ++current;
    }

    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        if (row[i] != row[j])
            return row[i] < row[j];
        const double xi = elements[i].centerX();
        const double xj = elements[j].centerX();
        if (!equalTotal(xi, xj))
            return lessTotal(xi, xj);
        return i < j;
    });

    std::vector<TextElement> sorted;
    sorted.reserve(count);
    for (std::size_t index : order)
        sorted.push_back(elements[index]);
    elements = std::move(sorted);
    markNewRows(elements);
}

void markNewRows(std::vector<TextElement> &elements)
{
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i].newRow = i > 0 && !onOneRow(elements[i - 1], elements[i]);
}

} // namespace MergeTexts
