#pragma once
// Any number of short texts held one after another in a single string, as PackedStrings
// holds a fixed number of them. A record's advance identifiers are nearly always one text
// ("NULL" or one advance), and thousands of records keep two such lists: held this way a
// list costs one string object, and one heap block only when its bytes outgrow the
// string's own buffer, instead of a vector, a block for its strings and one per long text.
//
// The string holds the texts, then the end offset of each text but the last (32 bits
// each, in host byte order), then the count: one byte below 255, or four bytes of count
// followed by a byte 255. An empty list is an empty string, so that it needs no byte at
// all, and every list has exactly one such form, so lists compare by their strings.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace velmora {

class PackedStringList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const PackedStringList* list, std::size_t index)
            : list_(list), index_(index) {}

        std::string_view operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const PackedStringList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    PackedStringList() = default;
    PackedStringList(std::initializer_list<std::string_view> texts);

    bool empty() const { return joined_.empty(); }
    std::size_t size() const;
    std::string_view operator[](std::size_t i) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Appends text, which may view one of the list's own texts. The string is rebuilt to
    // its exact length, so a list read or edited keeps no room beyond its bytes.
    void push_back(std::string_view text);
    void clear() { std::string().swap(joined_); }

    // Whether the string holds heap room beyond its bytes (a list copied into one that
    // was longer may); a list built by push_back never does.
    bool hasSpareRoom() const;

    bool operator==(const PackedStringList&) const = default;

private:
    static constexpr std::size_t kEndBytes = sizeof(std::uint32_t);
    static constexpr unsigned char kLongCount = 255;

    static std::size_t countBytes(std::size_t count) { return count < kLongCount ? 1 : 5; }
    // Where the texts end and the end offsets start, for a list of count >= 1 texts.
    std::size_t textBytes(std::size_t count) const {
        return joined_.size() - countBytes(count) - (count - 1) * kEndBytes;
    }
    std::size_t endAt(std::size_t offset) const;

    std::string joined_;
};

} // namespace velmora
