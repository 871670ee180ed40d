#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A folder of this fuzz process under the temporary folder, made when constructed and removed with all it
// holds when destroyed; held in a function's static, it goes when the process ends (libFuzzer's runs end
// through exit, which runs static destructors).
class FuzzScratch
{
public:
    explicit FuzzScratch(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~FuzzScratch()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    const std::filesystem::path path;
};
