/*
 * Reads the packed string from its tail: the last byte leads to the count, the count to where the
 * offsets begin, and the offsets to each text. Lookups return views into the string, so a view
 * must not be used after push_back or clear. Appending copies everything into a new string, which
 * makes its cost grow with the list.
 */
#include "core/packed_string_list.h"

#include <cstring>

namespace velmora {

namespace {

void putWord(char* out, std::uint32_t value) {
    std::memcpy(out, &value, sizeof value);
}

std::uint32_t wordAt(const char* in) {
    std::uint32_t value = 0;
    // Offsets follow texts of any length and so may be unaligned, which memcpy allows.
    std::memcpy(&value, in, sizeof value);
    return value;
}

} // namespace

PackedStringList::PackedStringList(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts)
        push_back(text);
}

std::size_t PackedStringList::size() const {
    if (joined_.empty())
        return 0;
    const auto last = static_cast<unsigned char>(joined_.back());
    if (last < kLongCount)
        return last;
    return wordAt(joined_.data() + joined_.size() - 1 - kEndBytes);
}

std::size_t PackedStringList::endAt(std::size_t offset) const {
    return wordAt(joined_.data() + offset);
}

std::string_view PackedStringList::operator[](std::size_t i) const {
    // Needs i < size(). For "a", "bc" the string has 3 bytes of text, 4 of offset and 1 of count;
    // text 1 runs from the stored 1 to 3.
    const std::size_t count = size();
    const std::size_t texts = textBytes(count);
    const std::size_t start = i == 0 ? 0 : endAt(texts + (i - 1) * kEndBytes);
    const std::size_t end = i + 1 < count ? endAt(texts + i * kEndBytes) : texts;
    return std::string_view(joined_).substr(start, end - start);
}

void PackedStringList::push_back(std::string_view text) {
    const std::size_t count = size();
    const std::size_t texts = count == 0 ? 0 : textBytes(count);
    const std::size_t ends = count == 0 ? 0 : (count - 1) * kEndBytes;
    const std::size_t newCount = count + 1;
    // Built at its final length in a new string: text may view the old one, and a string
    // made at a length holds no more room than that.
    std::string joined(texts + text.size() + count * kEndBytes + countBytes(newCount), '\0');
    char* out = joined.data();
    std::memcpy(out, joined_.data(), texts);
    out += texts;
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    out += text.size();
    std::memcpy(out, joined_.data() + texts, ends);
    out += ends;
    if (count > 0) {
        // The text that was last now needs its end stored, which is where the new one starts.
        putWord(out, static_cast<std::uint32_t>(texts));
        out += kEndBytes;
    }
    if (newCount < kLongCount) {
        *out = static_cast<char>(newCount);
    } else {
        putWord(out, static_cast<std::uint32_t>(newCount));
        out[kEndBytes] = static_cast<char>(kLongCount);
    }
    joined_ = std::move(joined);
}

bool PackedStringList::hasSpareRoom() const {
    // The second test leaves out the string's inline buffer, which is no heap room.
    return joined_.capacity() > joined_.size() && joined_.capacity() > std::string().capacity();
}

} // namespace velmora
