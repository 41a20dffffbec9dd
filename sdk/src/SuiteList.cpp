/*
 * Expands the suite lists into constant tables and owns the one SuitePointers object that the
 * plug-in fills and the wrappers read.
 */
#include "sdk/SuiteList.h"

#include <cstring>

namespace sdk {
namespace {

#define QUILLSET_SUITE_INFO(field, name, Type, versions)                                           \
    {name, {QUILLSET_EXPAND_VERSIONS versions}},

constexpr SuiteInfo kBasic[] = {QUILLSET_BASIC_SUITES(QUILLSET_SUITE_INFO)};
constexpr SuiteInfo kTable[] = {QUILLSET_TABLE_SUITES(QUILLSET_SUITE_INFO)};

} // namespace

std::span<const SuiteInfo> basicSuites()
{
    return kBasic;
}

std::span<const SuiteInfo> tableSuites()
{
    return kTable;
}

// Counts the table rows that have a version for this major; version 0 marks a row as absent.
int tableSuiteCount(int major)
{
    int count = 0;
    for (const SuiteInfo &info : kTable)
        count += info.version(major) != 0;
    return count;
}

// Searches the basic suites first. Null or an unknown name gives null; a found row is static data
// and stays valid.
const SuiteInfo *findSuite(const char *name)
{
    if (!name)
        return nullptr;
    for (const SuiteInfo &info : kBasic)
        if (std::strcmp(info.name, name) == 0)
            return &info;
    for (const SuiteInfo &info : kTable)
        if (std::strcmp(info.name, name) == 0)
            return &info;
    return nullptr;
}

// Created on first use and shared by all callers.
SuitePointers &suites()
{
    static SuitePointers pointers;
    return pointers;
}

} // namespace sdk
