/*
 * Registers two component types under one name and expects the second registration to end the
 * program with a message quoting that name.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/reflect/TypeRegistry.h"

namespace {
struct FirstWidget : platform::Component {};
struct SecondWidget : platform::Component {};
}  // namespace

TEST(TypeRegistryDeathTest, TwoComponentTypesUnderOneNameStopTheProgramWithTheName) {
    // This style starts the test program anew for the child process, which repeats the first
    // registration before the fatal one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::TypeRegistry::RegisterComponent({"DuplicateWidget", typeid(FirstWidget), nullptr});
    EXPECT_DEATH(platform::TypeRegistry::RegisterComponent({"DuplicateWidget", typeid(SecondWidget), nullptr}),
                 "two component types are registered under the name \"DuplicateWidget\"");
}
