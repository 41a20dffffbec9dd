// How a suite table is declared.
//
// A suite table is a struct of C function pointers, each returning an sdk::ErrorCode. It is
// declared from a list of its functions, so that the host can walk the members of any table
// (to put its own guard in front of every function: failure injection, exception barrier,
// "not implemented" for functions no host module serves):
//
//   #define QUILLSET_EXAMPLE_SUITE(F)
//       F(countThings, sdk::ErrorCode(std::int32_t *count))
//       F(thingName, sdk::ErrorCode(std::int32_t index, ai::UnicodeString *name))
//   QUILLSET_DECLARE_SUITE(ExampleSuite, QUILLSET_EXAMPLE_SUITE)
//
// Every member starts out null. ExampleSuite::visitFunctions(v) calls
// v.template function<&ExampleSuite::countThings>("countThings") for each member in order.
#pragma once

#include "sdk/Errors.h"

namespace sdk {

template<class Signature>
using SuiteFunction = Signature *;

} // namespace sdk

#define QUILLSET_SUITE_MEMBER(name, signature) ::sdk::SuiteFunction<signature> name = nullptr;
#define QUILLSET_SUITE_VISIT(name, signature) visitor.template function<&Self::name>(#name);

#define QUILLSET_DECLARE_SUITE(Type, FUNCTIONS)                                                    \
    struct Type                                                                                    \
    {                                                                                              \
        using Self = Type;                                                                         \
        FUNCTIONS(QUILLSET_SUITE_MEMBER)                                                           \
        template<class Visitor>                                                                    \
        static void visitFunctions([[maybe_unused]] Visitor &visitor)                              \
        {                                                                                          \
            FUNCTIONS(QUILLSET_SUITE_VISIT)                                                        \
        }                                                                                          \
    };

// A suite that the plug-in acquires but never calls.
#define QUILLSET_NO_FUNCTIONS(F)
