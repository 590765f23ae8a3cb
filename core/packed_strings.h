#pragma once
// A fixed number of short texts held one after another in a single string, each ending
// where its end offset says. A record that keeps several identifiers (an icon entry's
// file names, a unit's sounds) then costs one heap block, or none while the texts are
// short together, instead of one string object and block per text; rule sets hold
// thousands of such records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

template <std::size_t N> class PackedStrings {
    static_assert(N >= 1);

public:
    // Every text empty.
    PackedStrings() = default;
    // Every text the same.
    explicit PackedStrings(std::string_view each) {
        joined_.reserve(each.size() * N);
        for (std::size_t i = 0; i < N; ++i) {
            joined_ += each;
            if (i + 1 < N)
                ends_[i] = static_cast<std::uint32_t>(joined_.size());
        }
    }

    static constexpr std::size_t size() { return N; }

    std::string_view operator[](std::size_t i) const {
        const std::size_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(joined_).substr(start, end(i) - start);
    }

    // The other texts keep their values; text may view one of them.
    void set(std::size_t i, std::string_view text) {
        const std::string_view old = (*this)[i];
        const std::size_t start = static_cast<std::size_t>(old.data() - joined_.data());
        std::string joined;
        joined.reserve(joined_.size() - old.size() + text.size());
        joined.append(joined_, 0, start);
        joined += text;
        joined.append(joined_, start + old.size());
        for (std::size_t k = i; k + 1 < N; ++k)
            ends_[k] = static_cast<std::uint32_t>(ends_[k] + text.size() - old.size());
        joined_ = std::move(joined);
    }

    // All texts at once, in order, as a reader has them; views may be of these texts.
    void assign(std::span<const std::string, N> texts) { assignEach(texts); }
    void assign(std::span<const std::string_view, N> texts) { assignEach(texts); }

    bool operator==(const PackedStrings&) const = default;

private:
    template <class Texts> void assignEach(const Texts& texts) {
        std::size_t length = 0;
        for (std::string_view text : texts)
            length += text.size();
        std::string joined;
        joined.reserve(length);
        for (std::size_t i = 0; i < N; ++i) {
            joined += texts[i];
            if (i + 1 < N)
                ends_[i] = static_cast<std::uint32_t>(joined.size());
        }
        joined_ = std::move(joined);
    }

    std::size_t end(std::size_t i) const { return i + 1 < N ? ends_[i] : joined_.size(); }

    // The last text ends where joined_ does, so only the others keep their end.
    std::string joined_;                      // the texts one after another
    std::array<std::uint32_t, N - 1> ends_{}; // where each text but the last ends in joined_
};

} // namespace velmora
