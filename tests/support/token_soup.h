#pragma once
// Random record files made of given pieces (braces, keys, numbers, quotes, comments), for
// readers that must survive every shape of broken input.

#include <random>
#include <string>
#include <vector>

namespace velmora::test {

// Up to 199 pieces in random order, with a count line in front half the time.
inline std::string tokenSoup(std::mt19937& random, const std::vector<std::string>& pieces) {
    std::string text = random() % 2 ? "3\n" : "";
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

} // namespace velmora::test
