#pragma once

#include "host/core/Host.h"
#include "host/core/tests/TestPlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

// A host of a given major with fixed runtime facts, printing into a string.
class HostFixture : public testing::Test
{
protected:
    void SetUp() override { testplugin::reset(); }
    void TearDown() override { host.reset(); }

    host::Host &makeHost(int major = 30)
    {
        host::HostOptions options;
        options.major = major;
        options.facts = host::RuntimeFacts::fixed(major);
        options.out = &printed;
        host = std::make_unique<host::Host>(options);
        return *host;
    }

    // A host with the test plug-in started in it.
    host::Host &startedHost(int major = 30)
    {
        makeHost(major);
        testplugin::settings().sdkMajor = major;
        EXPECT_EQ(host->addPlugin("test", &PluginMain), sdk::kNoError) << printed.str();
        return *host;
    }

    sdk::MenuItemObject &item(const std::string &name)
    {
        sdk::MenuItemObject *found = host->menus().findItem(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    std::ostringstream printed;
    std::unique_ptr<host::Host> host;
};
