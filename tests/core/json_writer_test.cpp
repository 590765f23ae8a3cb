// The JSON writer: texts from the game's files (Windows-1252 bytes, any of them) always
// give valid JSON strings, and containers get their commas and line breaks right.

#include "core/json_writer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace velmora::test {
namespace {

TEST(JsonString, EscapesWhatJsonForbidsAndDecodesTheCodePage) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\ctp", R"("C:\\ctp")"},
        {"Warning:\nNumber", R"("Warning:\nNumber")"},
        {"a\tb\rc", R"("a\tb\rc")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0", 4), R"("nul\u0000")"},
        {"caf\xe9", "\"caf\xc3\xa9\""},       // Latin-1 half
        {"\x80 5", "\"\xe2\x82\xac 5\""},     // the euro sign of 0x80
        {"\x81\x9d", "\"\xc2\x81\xc2\x9d\""}, // unassigned: the control of that number
        {"\x9f\xff", "\"\xc5\xb8\xc3\xbf\""}, // Y with diaeresis twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonString(c.bytes), c.json) << c.bytes;
}

TEST(JsonWriter, PutsCommasBetweenElementsAtEveryDepth) {
    std::ostringstream out;
    JsonWriter json(out);
    json.beginObject();
    json.field("name", "x");
    json.field("count", 3);
    json.field("negative", -7);
    json.field("on", true);
    json.key("none");
    json.null();
    json.key("list");
    json.beginArray();
    json.value(1);
    json.beginArray();
    json.endArray();
    json.beginObject();
    json.endObject();
    json.value("two");
    json.endArray();
    json.endObject();
    EXPECT_EQ(out.str(),
              R"({"name":"x","count":3,"negative":-7,"on":true,"none":null,"list":[1,[],{},"two"]})"
              "\n");
}

TEST(JsonWriter, BreaksLinesOnlyAboveTheLineDepth) {
    std::ostringstream out;
    JsonWriter json(out, 1);
    json.beginArray();
    for (int i = 0; i < 2; ++i) {
        json.beginObject();
        json.field("n", i);
        json.key("list");
        json.beginArray();
        json.value(i);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    EXPECT_EQ(out.str(), "[\n  {\"n\":0,\"list\":[0]},\n  {\"n\":1,\"list\":[1]}\n]\n");

    std::ostringstream empty;
    JsonWriter none(empty, 1);
    none.beginArray();
    none.endArray();
    EXPECT_EQ(empty.str(), "[]\n");
}

} // namespace
} // namespace velmora::test
