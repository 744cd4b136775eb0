#pragma once
// An engine over a temporary content root (tests write their content files into it) with its
// data folders in a temporary folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "helpers/TestEngine.h"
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
        platform::Resources::SetContentRoot(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        platform::Resources::ClearCache();
    }

    squad_test::TempFolder data_;
    platform::Engine engine{squad_test::TestEngineSettings(data_.Path())};
    std::filesystem::path root_;
};
