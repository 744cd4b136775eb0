#pragma once
// The save facade as the game runs it (Configs/SaveConfig: the key-value backend over the
// platform store), with an engine whose store lies in a fresh folder; Restart() starts a new
// engine over that store as a new process would.
#include <gtest/gtest.h>

#include "helpers/TestEngine.h"
#include "platform/store/PlayerStore.h"

class PlayerStoreFixture : public ::testing::Test {
protected:
    void TearDown() override { test.Stop(); }
    virtual void Restart() { test.Restart(); }
    platform::KeyValueStore& Store() { return platform::PlayerStore::Instance(); }
    platform::Engine& Engine() { return test.Get(); }

    squad_test::TestEngine test;
};
