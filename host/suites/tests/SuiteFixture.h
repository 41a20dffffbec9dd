#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/core/SuiteRegistry.h"
#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"
#include "host/suites/DocumentSuites.h"

namespace host::test {

// A host with the document module and one new document, inside an open undo context as if a
// host message were running.
class SuiteFixture : public ::testing::Test
{
protected:
    SuiteFixture()
        : hostObject(makeHost(printed))
        , host(DocumentModule::installed()->documents())
        , doc(host.documents().create())
    {
        host.documents().journal().open();
    }
    ~SuiteFixture() override
    {
        if (host.documents().journal().isOpen())
            host.documents().journal().close();
    }

    static std::unique_ptr<Host> makeHost(std::ostringstream &out)
    {
        HostOptions options;
        options.facts = RuntimeFacts::fixed(options.major);
        options.out = &out;
        auto made = std::make_unique<Host>(options);
        installSuitesModule(*made);
        return made;
    }

    // Runs a host command; returns what it printed.
    std::string command(const std::string &line)
    {
        std::ostringstream out;
        hostObject->commands().run(*hostObject, line, out);
        return out.str();
    }

    static sdk::ArtHandle h(const model::Art &art) { return DocumentHost::handle(&art); }
    static model::Art &art(sdk::ArtHandle handle)
    {
        return *reinterpret_cast<model::Art *>(handle);
    }

    std::ostringstream printed;
    std::unique_ptr<Host> hostObject;
    DocumentHost &host;
    model::Document &doc;
    const sdk::ArtSuite &arts = SuiteRegistry::guarded<sdk::ArtSuite>();
};

} // namespace host::test
