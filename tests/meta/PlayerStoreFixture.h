#pragma once
// The save facade as the game runs it (Configs/SaveConfig: the key-value backend over the
// platform store), over a store in a fresh folder; Restart() closes and reopens that store as a
// new process would.
#include <gtest/gtest.h>

#include "helpers/TempFolder.h"
#include "persistence/RawStore.h"
#include "platform/store/PlayerStore.h"

class PlayerStoreFixture : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        platform::PlayerStore::Reset();
        platform::StoreLocation::SetDataDir({});
        persistence::SetProcessStore(nullptr);
    }
    virtual void Restart() {
        platform::PlayerStore::Reset();
        platform::StoreLocation::SetDataDir(folder.Path());
        persistence::SetProcessStore(nullptr);  // forget what was cached about the store before
    }
    platform::KeyValueStore& Store() { return platform::PlayerStore::Instance(); }

    squad_test::TempFolder folder;
};
