// Prints how long the text engine takes for typical and large edits and compositions.
#include "host/text/FontCatalog.h"
#include "host/text/TextFrame.h"

#include <chrono>
#include <cstdio>
#include <string>

using namespace host::text;

namespace {

template<typename F>
double millis(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main()
{
    FontCatalog fonts({});
    const NormalStyle style = NormalStyle::defaults(fonts.findOrMissing("Bench-Regular"));

    for (int words : {100, 1000, 10000}) {
        auto frame = TextFrame::areaText({0, 1e7, 300, 0}, style);
        auto all = frame.textRange(true);
        const double insert = millis([&] {
            for (int i = 0; i < words; ++i) {
                all.insertAfter(i % 12 == 11 ? u"word\r" : u"word ");
            }
        });
        CharFeatures big;
        big.fontSize = 20;
        const double features = millis([&] {
            for (int i = 0; i < 100; ++i) {
                frame.story()->setCharFeatures(i * 5, i * 5 + 3, big);
            }
        });
        size_t lines = 0;
        const double compose = millis([&] { lines = frame.composition().lines.size(); });
        auto merged = TextFrame::areaText({0, 1e7, 300, 0}, style);
        const double merge =
            millis([&] { merged.textRange(true).insertAfter(frame.textRange(true)); });
        std::printf("%6d words: %8.2f ms appending, %7.2f ms 100 feature edits, %7.2f ms composing "
                    "%zu lines, %7.2f ms inserting the whole range\n",
                    words, insert, features, compose, lines, merge);
    }
    return 0;
}
