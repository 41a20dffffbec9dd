// What every benchmark shares: measuring the project and its baseline in interleaved pairs, so
// both see the same machine at the same moment, and printing one row of the benchmark table:
//
//     @row <TAB> measure <TAB> project <TAB> baseline <TAB> ratio min/median/max <TAB> goal
//
// scripts/bench.sh gathers the rows of every benchmark into one table. Project and baseline are
// medians of the pairs; the ratio is taken per pair (project / baseline).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace benchkit {

// One figure of the project and one of its baseline, taken back to back.
struct Pair
{
    double project = 0;
    double baseline = 0;
};

// Runs baseline and project alternately `count` times, after one unmeasured round of each unless
// `warmUp` is false; every call returns its figure (seconds, kilobytes: the row's unit says).
inline std::vector<Pair> interleave(int count, const std::function<double()> &project,
                                    const std::function<double()> &baseline, bool warmUp = true)
{
    if (warmUp) {
        baseline();
        project();
    }
    std::vector<Pair> pairs;
    for (int i = 0; i < count; ++i) {
        Pair pair;
        // Alternate which goes first, so neither always finds the caches the other left.
        if (i % 2 == 0) {
            pair.baseline = baseline();
            pair.project = project();
        } else {
            pair.project = project();
            pair.baseline = baseline();
        }
        pairs.push_back(pair);
    }
    return pairs;
}

// Seconds that `work` takes.
inline double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum class Unit { Seconds, Kilobytes };

inline std::string format(double value, Unit unit)
{
    char text[64];
    if (unit == Unit::Kilobytes) {
        std::snprintf(text, sizeof text, "%.1f MB", value / 1024);
    } else if (value < 1e-3) {
        std::snprintf(text, sizeof text, "%.1f us", value * 1e6);
    } else if (value < 1) {
        std::snprintf(text, sizeof text, "%.2f ms", value * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", value);
    }
    return text;
}

// A goal and whether the pairs meet it.
struct Goal
{
    std::string text;
    bool met = false;
};

inline std::vector<double> ratios(const std::vector<Pair> &pairs)
{
    std::vector<double> result;
    for (const Pair &pair : pairs)
        result.push_back(pair.baseline > 0 ? pair.project / pair.baseline : 0);
    return result;
}

inline std::vector<double> projects(const std::vector<Pair> &pairs)
{
    std::vector<double> result;
    for (const Pair &pair : pairs)
        result.push_back(pair.project);
    return result;
}

// The median ratio is at most `limit`.
inline Goal ratioAtMost(double limit, const std::vector<Pair> &pairs)
{
    char text[64];
    std::snprintf(text, sizeof text, "ratio <= %.2gx", limit);
    return {text, median(ratios(pairs)) <= limit};
}

// The project's median is at most `limit`, in the row's unit.
inline Goal projectAtMost(double limit, Unit unit, const std::vector<Pair> &pairs)
{
    return {"project <= " + format(limit, unit), median(projects(pairs)) <= limit};
}

// A keystroke in a tool's dialog over `rows` rows: within a 16 ms frame up to 1,000 rows, at
// most 100 ms beyond (the figure for 10,000, so stricter still for larger lists).
inline Goal keystrokeWithin(int rows, const std::vector<Pair> &pairs)
{
    return projectAtMost(rows <= 1000 ? 0.016 : 0.1, Unit::Seconds, pairs);
}

// Figures without a baseline: the goal is the project's own (one figure per "pair").
inline std::vector<Pair> alone(const std::vector<double> &figures)
{
    std::vector<Pair> pairs;
    for (double figure : figures)
        pairs.push_back({figure, 0});
    return pairs;
}

// A row for the figures alone (a size a goal does not name).
inline Goal noGoal()
{
    return {"-", true};
}

// Prints one row; `note` goes beside the project's figure (a log's volume, say).
inline void printRow(const std::string &measure, const std::vector<Pair> &pairs, Unit unit,
                     const Goal &goal, const std::string &note = {})
{
    std::vector<double> baselines;
    for (const Pair &pair : pairs)
        baselines.push_back(pair.baseline);
    std::vector<double> r = ratios(pairs);
    std::sort(r.begin(), r.end());
    char ratio[96] = "-";
    if (!r.empty()) {
        std::snprintf(ratio, sizeof ratio, "%.2f / %.2f / %.2f", r.front(), median(r), r.back());
    }
    std::string project = format(median(projects(pairs)), unit);
    if (!note.empty())
        project += " (" + note + ")";
    const bool baseline =
        std::any_of(pairs.begin(), pairs.end(), [](const Pair &pair) { return pair.baseline > 0; });
    if (!baseline)
        std::snprintf(ratio, sizeof ratio, "-");
    const std::string verdict =
        goal.text == "-" ? std::string("-") : goal.text + (goal.met ? ": met" : ": NOT met");
    std::printf("@row\t%s\t%s\t%s\t%s\t%s\n", measure.c_str(), project.c_str(),
                baseline ? format(median(baselines), unit).c_str() : "-", ratio, verdict.c_str());
    std::fflush(stdout);
}

} // namespace benchkit
