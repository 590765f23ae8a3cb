#pragma once

#include <string>
#include <vector>

namespace velmora {

// One flag line of a record: the flag word and its parameters, word for word. Lists grow
// as needed: nothing read is dropped.
struct FlagEntry {
    FlagEntry() = default;
    explicit FlagEntry(std::string word) : name(std::move(word)) {}
    FlagEntry(std::string word, std::vector<std::string> parameters)
        : name(std::move(word)), params(std::move(parameters)) {}

    std::string name;
    std::vector<std::string> params;

    int paramCount() const { return static_cast<int>(params.size()); }
    // Parameter i as "%d", "%f" or text; 0 when i is out of range or not such a number.
    int paramInt(int i, int& value) const;
    int paramFloat(int i, float& value) const;
    int paramText(int i, std::string& value) const;

    bool operator==(const FlagEntry&) const = default;
};

} // namespace velmora
