#pragma once

#include "base/WidePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// A new folder of the test's own below the system's temporary folder (mkdtemp, on every system),
// removed with its content at the end. `prefix` is UTF-8 and may hold any character.
class TestFolder
{
  public:
    explicit TestFolder(std::string_view prefix = "zeltplan-test")
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() /
                PathFromUtf8(std::string(prefix) + "-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error))
                path_ = candidate;
        }
        EXPECT_FALSE(path_.empty()) << "no folder could be made below "
                                    << std::filesystem::temp_directory_path();
    }
    ~TestFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The UTF-8 path of `name` (UTF-8, may hold separators) in the folder, as the plain layers take it.
    std::string File(std::string_view name) const { return Utf8FromPath(path_ / PathFromUtf8(name)); }

  private:
    std::filesystem::path path_;
};
