/*
 * Checks which thread runs a piece of work: pool tasks leave the calling thread, and work they
 * post to the engine waits there for the next step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/TaskPool.h"

using namespace platform;

TEST(MainThreadQueue, WorkPostedFromWorkersRunsOnTheMainThreadAtTheNextFrame) {
    Engine engine;
    TaskPool pool(2);
    std::thread::id mainId = std::this_thread::get_id(), ranOn;
    std::atomic<bool> ran = false;
    // Waiting for the task ensures the post has happened before the flag is read.
    pool.Submit([&] { engine.MainThread().Post([&] { ranOn = std::this_thread::get_id(); ran = true; }); }).wait();
    EXPECT_FALSE(ran);
    engine.Step(0.01f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, mainId);
}

TEST(TaskPool, RunsWorkOffTheMainThread) {
    TaskPool pool(2);
    std::thread::id worker;
    pool.Submit([&] { worker = std::this_thread::get_id(); }).wait();
    EXPECT_NE(worker, std::this_thread::get_id());
}
