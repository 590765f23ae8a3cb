#include "cli/diff_json.h"

#include <cstdio>

namespace velmora::cli {

namespace {

// The characters Windows-1252 puts at 0x80..0x9F; the five bytes it leaves unassigned
// stand for the control characters of the same number, as the editor shows them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t codePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte};
}

} // namespace

std::string jsonString(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned{codePoint(byte)});
            text += escaped;
        }
    }
    return text + "\"";
}

void writeDifferencesJson(std::ostream& out, const std::vector<RuleSetDifference>& differences) {
    out << "{\"differences\": [";
    const char* separator = "\n";
    for (const RuleSetDifference& d : differences) {
        out << separator << "  {\"subject\": " << jsonString(subjectName(d.subject))
            << ", \"identifier\": " << jsonString(d.identifier)
            << ", \"change\": " << jsonString(changeName(d.change))
            << ", \"field\": " << jsonString(d.field) << ", \"old\": " << jsonString(d.oldValue)
            << ", \"new\": " << jsonString(d.newValue) << "}";
        separator = ",\n";
    }
    out << (differences.empty() ? "]}\n" : "\n]}\n");
}

} // namespace velmora::cli
