// The tokenizer under every reader: whole-file splitting with and without line-end tokens,
// logical lines, and the cursor operations run over whatever tokens came out. The first
// byte picks whether the text comes through a file (text mode applies) or from memory; a
// file is also read in windows over small pieces, which must give the same tokens.

#include "core/token_reader.h"
#include "fuzz/fuzz_support.h"

#include <string>
#include <vector>

using namespace velmora;

namespace {

void walkCursor(const TokenReader& reader) {
    // Each operation moves the cursor by one; a mix of them must never read past the end.
    std::string text;
    int number = 0;
    float value = 0;
    for (int start = -1; start < reader.tokens.count; ++start) {
        int cursor = start;
        switch ((start + 1) % 7) {
        case 0:
            reader.next(cursor, text);
            break;
        case 1:
            reader.nextInt(cursor, number);
            break;
        case 2:
            reader.nextFloat(cursor, value);
            break;
        case 3:
            reader.nextSkipLines(cursor, text);
            break;
        case 4:
            reader.nextIntSkipLines(cursor, number);
            break;
        case 5:
            reader.nextOrNull(cursor, text);
            break;
        default:
            reader.expect(cursor, "}");
            break;
        }
        if (cursor < start)
            fuzz::finding("a cursor operation moved backwards");
    }
    int cursor = reader.tokens.count + 3;
    if (reader.next(cursor, text) || reader.nextSkipLines(cursor, text))
        fuzz::finding("a token was read past the end");
}

// The tokens of a file read in windows over pieces of a few bytes, each window keeping the
// last token of the one before, as a record cut by a window is read again.
std::vector<std::string> tokensInWindows(const char* path, bool withLineEnds, unsigned shape) {
    TokenReader reader;
    if (!reader.openInPieces(path, 1 + shape % 7))
        fuzz::finding("a regular file did not open in pieces");
    std::vector<std::string> tokens;
    const std::size_t windowBytes = 1 + (shape >> 3) % 32;
    reader.readWindow(withLineEnds, 0, windowBytes);
    int kept = 0;
    for (;;) {
        for (int i = kept; i < reader.tokens.count; ++i)
            tokens.emplace_back(reader.tokens[i]);
        if (!reader.moreToRead())
            return tokens;
        kept = reader.tokens.count > 0 ? 1 : 0;
        reader.readWindow(withLineEnds, reader.tokens.count - kept, windowBytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned mode = data[0];
    const std::string text(fuzz::asText(data + 1, size - 1));

    TokenReader reader;
    if (mode & 1) {
        fuzz::putFile("token_input.txt", text);
        if (!reader.open("token_input.txt"))
            fuzz::finding("a regular file did not open");
    } else {
        reader.openText(text);
    }

    if (mode & 2) {
        TokenList line;
        std::size_t lines = 0;
        while (reader.readLogicalLine(line)) {
            if (line.count < 0 || static_cast<std::size_t>(line.count) > line.tokens.size())
                fuzz::finding("the token count disagrees with the tokens held");
            if (++lines > text.size() + 1)
                fuzz::finding("more logical lines than the text has bytes");
        }
        return 0;
    }

    reader.readTokens((mode & 4) != 0);
    if (reader.tokens.count < 0 ||
        static_cast<std::size_t>(reader.tokens.count) > reader.tokens.tokens.size())
        fuzz::finding("the token count disagrees with the tokens held");
    if (!(mode & 4)) {
        for (int i = 0; i < reader.tokens.count; ++i) {
            if (TokenReader::isLineEnd(reader.tokens[i]))
                fuzz::finding("a line-end token without line ends asked for");
        }
    }
    walkCursor(reader);

    if (mode & 1) {
        const std::vector<std::string> whole(reader.tokens.tokens.begin(),
                                             reader.tokens.tokens.begin() + reader.tokens.count);
        if (tokensInWindows("token_input.txt", (mode & 4) != 0, static_cast<unsigned>(size)) !=
            whole)
            fuzz::finding("reading in windows gave other tokens than reading whole");
    }

    // A copy carries the tokens, not the file.
    TokenReader copy(reader);
    if (copy.tokens.count != reader.tokens.count)
        fuzz::finding("a copied reader lost tokens");
    return 0;
}
