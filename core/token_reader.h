#pragma once
// The common lexical form of the game's text files: blank- or tab-separated words,
// double quotes around texts with blanks, "#" comments, lines continued while a quote is
// open. A TokenReader splits a whole file into tokens (optionally with a line-end token
// after every line) and offers the cursor operations every reader is built on.

#include "platform/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The line-end token: a single "\n", which splitting a line can never produce.
inline constexpr std::string_view kLineEndToken = "\n";

struct TokenList {
    // Only the first count entries are tokens; the vector may hold more, reused.
    int count = 0;
    std::vector<std::string> tokens;

    void clear() { count = 0; }
    void append(std::string_view token);
    const std::string& operator[](int i) const { return tokens[static_cast<std::size_t>(i)]; }
};

class TokenReader {
public:
    TokenReader() = default;
    TokenReader(const TokenReader& other);            // copies all but the open file
    TokenReader& operator=(const TokenReader& other); // likewise

    // As a Great Library file slot (icon entries) a reader also carries these.
    std::string fileName;
    std::string text;
    int untouched = 1;

    TokenList tokens;

    // Opens a file for reading in text mode; false when it cannot be opened.
    bool open(std::string_view gamePath);
    // Reads from text held in memory instead of a file (tests, fuzzing). The text is taken
    // as a text-mode read gives it: no line-end translation, no Ctrl-Z handling.
    void openText(std::string text);
    void close();

    // One logical line (comments cut, continuation lines joined), split into out.
    // 0 at the end of the file, and when the file ends inside an open quote.
    int readLogicalLine(TokenList& out);
    // Splits one logical line into tokens (out is refilled).
    static void splitLine(std::string_view line, TokenList& out);
    // Fills tokens from the whole open file.
    void readTokens(bool withLineEnds);

    // Cursor operations: each first advances the cursor by one; "the end" is
    // cursor >= tokens.count. All return 1 on success, 0 on failure.
    int expect(int& cursor, std::string_view word) const;
    int next(int& cursor, std::string& out) const;
    int nextInt(int& cursor, int& out) const;
    int nextFloat(int& cursor, float& out) const;
    int nextSkipLines(int& cursor, std::string& out) const;
    int nextIntSkipLines(int& cursor, int& out) const;
    int nextOrNull(int& cursor, std::string& out) const;

    static bool isLineEnd(std::string_view token) { return token == kLineEndToken; }

private:
    bool readPhysicalLine(std::string_view& line);
    // The next logical line, viewing either the file's text or lineBuffer_.
    bool readLogicalText(std::string_view& line);
    // Appends the tokens of one logical line to out.
    static void appendLineTokens(std::string_view line, TokenList& out);

    std::string source_;     // text-mode contents of the open file
    std::string lineBuffer_; // a logical line joined from several physical lines
    std::size_t pos_ = 0;
    bool open_ = false;
};

} // namespace velmora
