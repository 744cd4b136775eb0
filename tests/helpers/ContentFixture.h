#pragma once
// A temporary content root with an engine: tests write their content files into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("squad_content_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previousRoot_ = platform::Resources::ContentRoot();
        platform::Resources::SetContentRoot(root_.string());
    }
    void TearDown() override {
        platform::Resources::SetContentRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        platform::Resources::ClearCache();
    }

    platform::Engine engine;
    std::filesystem::path root_;
    std::string previousRoot_;
};
