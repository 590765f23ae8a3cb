#pragma once
// A small JSON writer for the reports velmora-cli prints: strings, integers, booleans and
// null inside arrays and objects, with the commas and the quoting done here. Texts from
// the game's files are bytes in Windows-1252; they are written as UTF-8, so any byte
// sequence gives valid JSON.
//
//     JsonWriter json(out, 1);          // elements of the outermost array one per line
//     json.beginArray();
//     json.beginObject();
//     json.field("code", "unresolved-prerequisite");
//     json.endObject();
//     json.endArray();                  // [\n  {"code":"unresolved-prerequisite"}\n]\n

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

class JsonWriter {
public:
    // Containers opened at a depth below lineDepth put each element on a line of its own,
    // indented by two blanks a level; deeper ones stay on one line. 0: all on one line.
    explicit JsonWriter(std::ostream& out, int lineDepth = 0);

    void beginArray();
    void endArray();
    void beginObject();
    void endObject();
    // The name of the next value inside an object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(long long number);
    void value(int number) { value(static_cast<long long>(number)); }
    void value(bool truth);
    void null();

    // key and value in one.
    template <class T> void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

private:
    struct Level {
        char close;
        bool empty = true;
    };
    void beforeValue();
    void open(char bracket, char close);
    void close();
    void breakLine(std::size_t depth);

    std::ostream& out_;
    int lineDepth_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace velmora
