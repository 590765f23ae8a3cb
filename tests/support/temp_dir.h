#pragma once
// Scratch folders and files for tests: each test works in a fresh folder of its own.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// A new empty folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(std::string_view rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

// Changes the working directory for the lifetime of the object.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& dir);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// Every regular file below a folder, by its path relative to it ("/" between names), with
// its bytes: two written trees compare as two of these.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder);

// The names of the entries of one folder (files and folders alike), sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// Writes bytes exactly (parent folders created); reads a whole file as bytes.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);

// Copies a fixture tree from tests/data/<name> into dir.
void copyFixture(std::string_view name, const std::filesystem::path& dir);

} // namespace velmora::test
