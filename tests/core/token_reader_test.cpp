#include "core/token_reader.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Tokens = std::vector<std::string>;
const std::string kEnd = "\n";

Tokens tokensOf(const TokenReader& reader) {
    return Tokens(reader.tokens.tokens.begin(), reader.tokens.tokens.begin() + reader.tokens.count);
}

Tokens tokenize(std::string text, bool withLineEnds) {
    TokenReader reader;
    reader.openText(std::move(text));
    reader.readTokens(withLineEnds);
    return tokensOf(reader);
}

// The game's algorithm transcribed step by step, rescans and all: the reference the
// single-pass reader must agree with on any input.
Tokens referenceTokens(const std::string& source, bool withLineEnds) {
    auto white = [](char c) {
        return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
    };
    auto quotesIn = [](const std::string& s, std::size_t n) {
        return std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), '"');
    };
    std::vector<std::string> physical;
    for (std::size_t pos = 0; pos < source.size();) {
        std::size_t nl = source.find('\n', pos);
        if (nl == std::string::npos)
            nl = source.size();
        physical.push_back(source.substr(pos, nl - pos));
        pos = nl + 1;
    }
    Tokens out;
    for (std::size_t next = 0; next < physical.size();) {
        std::string line = physical[next++];
        while (!line.empty() && white(line.front()))
            line.erase(0, 1);
        for (std::size_t p = 0; p < line.size(); ++p) {
            if (line[p] == '#' && quotesIn(line, p) % 2 == 0) {
                line.resize(p);
                break;
            }
        }
        while (quotesIn(line, line.size()) % 2 == 1) {
            if (next >= physical.size())
                return out;
            line += physical[next++];
        }
        while (!line.empty() && white(line.back()))
            line.pop_back();
        line += ' ';
        while (!line.empty() && white(line.front()))
            line.erase(0, 1);
        std::size_t start = 0;
        for (std::size_t p = 0; p < line.size(); ++p) {
            if ((line[p] == ' ' || line[p] == '\t') && quotesIn(line, p) % 2 == 0) {
                std::string piece = line.substr(start, p - start);
                bool hadQuote = piece.find('"') != std::string::npos;
                std::replace(piece.begin(), piece.end(), '"', ' ');
                while (!piece.empty() && white(piece.front()))
                    piece.erase(0, 1);
                while (!piece.empty() && white(piece.back()))
                    piece.pop_back();
                if (!piece.empty() || hadQuote)
                    out.push_back(piece);
                start = p + 1;
            }
        }
        if (withLineEnds)
            out.push_back(kEnd);
    }
    return out;
}

struct SplitCase {
    const char* what;
    std::string text;
    Tokens withLineEnds;
};

TEST(TokenReaderTest, SplitsLinesAsTheGameDoes) {
    const std::vector<SplitCase> cases = {
        {"key and value", "ADVANCE_COST\t100\n", {"ADVANCE_COST", "100", kEnd}},
        {"quoted title", "TITLE \"The Great Library\"\n", {"TITLE", "The Great Library", kEnd}},
        {"empty quotes", "A \"\" B\n", {"A", "", "B", kEnd}},
        {"same line without the quotes", "A  B\n", {"A", "B", kEnd}},
        {"quote opened and closed inside words", "a\"b c\"d\n", {"a b c d", kEnd}},
        {"# inside quotes", "KEY \"a # b\" C\n", {"KEY", "a # b", "C", kEnd}},
        {"# after the closing quote", "KEY \"a\"# rest\n", {"KEY", "a", kEnd}},
        {"comment-only line", "   # just a comment\n", {kEnd}},
        {"blank line", " \t \n", {kEnd}},
        {"runs of blanks and tabs", "a \t\t  b\t\n", {"a", "b", kEnd}},
        {"quoted text over two lines joined directly",
         "K \"first\nsecond\" L\n",
         {"K", "firstsecond", "L", kEnd}},
        {"comments stay in appended lines",
         "K \"a\nb # c\" d # e\n",
         {"K", "ab # c", "d", "#", "e", kEnd}},
        {"blanks inside quotes at the edges are trimmed",
         "\" spaced out \"\n",
         {"spaced out", kEnd}},
        {"tab inside quotes", "\"a\tb\"\n", {"a\tb", kEnd}},
        {"inner quotes become blanks", "\"Say \"hi\" now\"\n", {"Say  hi  now", kEnd}},
        {"lone carriage return is trimmed at the end only", "A\rB C\r\n", {"A\rB", "C", kEnd}},
        {"last line without a line end", "A\nB", {"A", kEnd, "B", kEnd}},
        {"empty text", "", {}},
        {"NUL bytes are ordinary bytes",
         std::string("A\0B C", 5),
         {std::string("A\0B", 3), "C", kEnd}},
        {"unterminated quote drops its line", "A B\nC \"open\nmore # x\n", {"A", "B", kEnd}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokenize(c.text, true), c.withLineEnds);
        Tokens without = c.withLineEnds;
        std::erase(without, kEnd);
        EXPECT_EQ(tokenize(c.text, false), without);
        EXPECT_EQ(referenceTokens(c.text, true), c.withLineEnds); // the cases fit the game's rules
    }
}

TEST(TokenReaderTest, LogicalLinesReportTheirEnd) {
    TokenReader reader;
    reader.openText("# comment\nA \"b\nc\"\n\nD \"open");
    TokenList line;
    ASSERT_EQ(reader.readLogicalLine(line), 1);
    EXPECT_EQ(line.count, 0);
    ASSERT_EQ(reader.readLogicalLine(line), 1);
    ASSERT_EQ(line.count, 2);
    EXPECT_EQ(line[1], "bc");
    ASSERT_EQ(reader.readLogicalLine(line), 1);
    EXPECT_EQ(line.count, 0);
    EXPECT_EQ(reader.readLogicalLine(line), 0); // the file ends inside a quote
    EXPECT_EQ(reader.readLogicalLine(line), 0);

    // splitLine refills the list; entries beyond count are only kept for reuse.
    TokenReader::splitLine("one two three", line);
    TokenReader::splitLine("four", line);
    ASSERT_EQ(line.count, 1);
    EXPECT_EQ(line[0], "four");
    // An odd quote in a line given directly leaves its tail without a closing separator.
    TokenReader::splitLine("a \"b c", line);
    ASSERT_EQ(line.count, 1);
    EXPECT_EQ(line[0], "a");
}

TEST(TokenReaderTest, NextIntAndNextFloatConsumeTheTokenEitherWay) {
    TokenReader reader;
    reader.openText("-5 x5 12abc 1.5 inf 7");
    reader.readTokens(false);
    int cursor = -1;
    int value = 0;
    ASSERT_EQ(reader.nextInt(cursor, value), 1);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(reader.nextInt(cursor, value), 0); // x5
    EXPECT_EQ(cursor, 1);
    ASSERT_EQ(reader.nextInt(cursor, value), 1);
    EXPECT_EQ(value, 12);
    float number = 0;
    ASSERT_EQ(reader.nextFloat(cursor, number), 1);
    EXPECT_FLOAT_EQ(number, 1.5f);
    EXPECT_EQ(reader.nextFloat(cursor, number), 0); // inf is no number
    ASSERT_EQ(reader.nextInt(cursor, value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(reader.nextInt(cursor, value), 0);
    EXPECT_EQ(reader.nextFloat(cursor, number), 0);
}

TEST(TokenReaderTest, CursorOperationsAtLineEndsAndAtTheEnd) {
    TokenReader reader;
    reader.openText("A B\n\n\n\nWORD\n42\n");
    reader.readTokens(true); // A B \n \n \n \n WORD \n 42 \n
    int cursor = -1;
    std::string text;
    EXPECT_EQ(reader.expect(cursor, "a"), 0); // case counts
    EXPECT_EQ(reader.expect(cursor, "B"), 1);
    ASSERT_EQ(reader.nextOrNull(cursor, text), 1);
    EXPECT_EQ(text, "Null");
    ASSERT_EQ(reader.nextOrNull(cursor, text), 1);
    EXPECT_EQ(text, "Null");
    EXPECT_EQ(cursor, 1); // the line end stays unread
    ASSERT_EQ(reader.nextSkipLines(cursor, text), 1);
    EXPECT_EQ(text, "WORD");
    EXPECT_EQ(cursor, 6);
    int value = 0;
    ASSERT_EQ(reader.nextIntSkipLines(cursor, value), 1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(cursor, 8);
    EXPECT_EQ(reader.nextSkipLines(cursor, text), 0); // only line ends are left
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.next(cursor, text), 0);
        EXPECT_EQ(reader.nextOrNull(cursor, text), 0);
        EXPECT_EQ(reader.expect(cursor, "A"), 0);
        EXPECT_EQ(reader.nextIntSkipLines(cursor, value), 0);
    }

    // next does not skip line ends: it returns them as tokens.
    cursor = 1;
    ASSERT_EQ(reader.next(cursor, text), 1);
    EXPECT_TRUE(TokenReader::isLineEnd(text));

    // A cursor that cannot name a token never reads outside the list.
    cursor = -7;
    EXPECT_EQ(reader.next(cursor, text), 0);
    cursor = 2147483647;
    EXPECT_EQ(reader.next(cursor, text), 0);
}

TEST(TokenReaderTest, ReadsFilesInTextMode) {
    test::TempDir dir;
    test::writeBytes(dir / "Units.txt", "A \"b\r\nc\"\r\nD\x1a E\r\n");
    TokenReader reader;
    ASSERT_TRUE(reader.open((dir / "Units.txt").string()));
    reader.readTokens(true);
    EXPECT_EQ(tokensOf(reader), (Tokens{"A", "bc", kEnd, "D", kEnd}));

    // A copy keeps the tokens but not the open file.
    TokenReader copy(reader);
    EXPECT_EQ(tokensOf(copy), tokensOf(reader));
    copy.readTokens(false);
    EXPECT_EQ(copy.tokens.count, 0);

    TokenReader missing;
    EXPECT_FALSE(missing.open((dir / "nothing.txt").string()));
    missing.readTokens(true);
    EXPECT_EQ(missing.tokens.count, 0);
}

TEST(TokenReaderTest, HugeLinesStayLinear) {
    // Each of these would take hours if quote parity were recounted per "#", per separator
    // or per appended line.
    std::string quotedHashes;
    for (int i = 0; i < 1'250'000; ++i)
        quotedHashes += "\"x # y\" ";
    EXPECT_EQ(tokenize(quotedHashes, true).size(), 1'250'001u);

    std::string openQuote = "KEY \"";
    for (int i = 0; i < 1'000'000; ++i)
        openQuote += "a b # c\n";
    EXPECT_TRUE(tokenize(openQuote, true).empty());

    std::string oneWord(10'000'000, 'w');
    Tokens word = tokenize(oneWord, false);
    ASSERT_EQ(word.size(), 1u);
    EXPECT_EQ(word[0].size(), oneWord.size());

    std::string manyContinuations = "K \"";
    for (int i = 0; i < 1'000'000; ++i)
        manyContinuations += "line\n";
    manyContinuations += "\" END\n";
    Tokens joined = tokenize(manyContinuations, true);
    ASSERT_EQ(joined.size(), 4u);
    EXPECT_EQ(joined[1].size(), 4'000'000u);
}

TEST(TokenReaderTest, RandomBytesAgreeWithTheGamesRules) {
    std::mt19937 random(20240611);
    // Quotes, "#", separators and line ends often; a Ctrl-Z, a NUL and any byte now and then.
    const std::string alphabet = std::string("\"\"##  \t\n\n\r\v\x1a") + '\0' + "abcAB12-.";
    // Long lines too, so that the sixteen-byte scans meet quotes and separators anywhere.
    const std::string longLines = "abcdefghijklmnopqrstuvwxyz0123456789_  \t\"#";
    for (int round = 0; round < 3000; ++round) {
        const std::string& letters = round % 3 == 0 ? longLines : alphabet;
        std::string text(random() % 400, ' ');
        for (char& c : text) {
            c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                                  : letters[random() % letters.size()];
        }
        bool withLineEnds = round % 2 == 0;
        Tokens tokens = tokenize(text, withLineEnds);
        ASSERT_EQ(tokens, referenceTokens(text, withLineEnds))
            << "input: " << testing::PrintToString(text);
        for (const std::string& token : tokens) {
            if (token == kEnd)
                continue;
            EXPECT_EQ(token.find('"'), std::string::npos);
            EXPECT_EQ(token.find('\n'), std::string::npos);
        }
    }
}

// A file read in windows as a record reader reads it: after each window the last `keep`
// tokens (or all, when fewer) are kept and the next lines appended.
struct Windowed {
    Tokens tokens;           // the tokens of all windows, each once
    bool keptIntact = true;  // every window began with the tokens kept from the one before
    std::size_t largest = 0; // the most bytes of tokens a window held
};

Windowed readInWindows(const std::string& path, bool withLineEnds, std::size_t pieceBytes,
                       std::size_t windowBytes, int keep) {
    Windowed out;
    TokenReader reader;
    if (!reader.openInPieces(path, pieceBytes))
        return out;
    reader.readWindow(withLineEnds, 0, windowBytes);
    int kept = 0;
    for (;;) {
        const int count = reader.tokens.count;
        for (int i = 0; i < count; ++i) {
            const std::string token(reader.tokens[i]);
            if (i >= kept)
                out.tokens.push_back(token);
            else if (token != out.tokens[out.tokens.size() - static_cast<std::size_t>(kept - i)])
                out.keptIntact = false;
        }
        out.largest = std::max(out.largest, reader.tokens.tokens.byteSize());
        if (!reader.moreToRead())
            return out;
        kept = std::min(count, keep);
        reader.readWindow(withLineEnds, count - kept, windowBytes);
    }
}

Tokens readWhole(const std::string& path, bool withLineEnds) {
    TokenReader reader;
    EXPECT_TRUE(reader.open(path));
    reader.readTokens(withLineEnds);
    return tokensOf(reader);
}

// Windows of any size over pieces of any size give the file's tokens exactly as one reading
// of the whole text: logical lines cut between pieces or windows, quotes continued onto
// later lines, a file ending inside a quote, "\r\n" cut in two, Ctrl-Z anywhere.
TEST(TokenReaderTest, WindowsGiveTheTokensOfTheWholeText) {
    struct Window {
        std::size_t pieceBytes;
        std::size_t windowBytes;
        int keep;
    };
    const Window windows[] = {
        {1, 1, 0}, {2, 5, 1}, {3, 7, 2}, {16, 40, 1000}, {1 << 16, 1 << 16, 3}};
    std::vector<std::string> texts = {
        "",
        "\r\n",
        "3\r\n\r\nA { B 1 }\r\n",
        "last line without its end",
        "K \"open\r\nstill open # not cut\r\nclosed\" after # cut\r\nNEXT\r\n",
        "K \"never closed\r\nA B\r\nC D\r\n",
        "# only a comment\r\n\r\n   \t\r\n\"\"\r\n",
        "A\rB\r\r\nC\x1a D\r\n",
        "\"a#b\" c # d \"e\r\nf\" g\r\n",
    };
    std::mt19937 random(20251222);
    const std::string letters = std::string("\"\"## \t\n\n\r\r\x1a") + "abAB12{}";
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 300, ' ');
        for (char& c : text)
            c = letters[random() % letters.size()];
        texts.push_back(text);
    }
    test::TempDir dir;
    const std::string path = (dir / "file.txt").string();
    for (const std::string& text : texts) {
        test::writeBytes(path, text);
        for (bool withLineEnds : {true, false}) {
            const Tokens whole = readWhole(path, withLineEnds);
            for (const Window& window : windows) {
                const Windowed windowed = readInWindows(path, withLineEnds, window.pieceBytes,
                                                        window.windowBytes, window.keep);
                ASSERT_EQ(windowed.tokens, whole)
                    << "input: " << testing::PrintToString(text) << " piece " << window.pieceBytes
                    << " window " << window.windowBytes;
                ASSERT_TRUE(windowed.keptIntact) << "input: " << testing::PrintToString(text);
            }
        }
    }
}

// A line that spans many pieces (a file of zeros left by a crash, one word without a line
// end) is searched for its end once, not again from its start for every piece added: the
// search passes over each byte of the text about once, whatever the piece size.
TEST(TokenReaderTest, ALineOfManyPiecesIsSearchedOnce) {
    const std::string zeros(256u << 10, '\0');
    struct Case {
        const char* name;
        std::string text;
        std::size_t tokens; // with line ends
    };
    const Case cases[] = {
        {"zeros", zeros, 2},
        {"comment after the zeros", zeros + "# a comment", 2},
        {"quote left open", "K \"" + zeros, 0},
        {"long line then a short one", zeros + "\r\nEND\r\n", 4},
    };
    test::TempDir dir;
    const std::string path = (dir / "Units.txt").string();
    for (const Case& c : cases) {
        test::writeBytes(path, c.text);
        for (std::size_t pieceBytes : {std::size_t{256}, std::size_t{4096}}) {
            TokenReader reader;
            ASSERT_TRUE(reader.openInPieces(path, pieceBytes));
            std::size_t tokens = 0;
            for (reader.readWindow(true, 0);; reader.readWindow(true, reader.tokens.count)) {
                tokens += static_cast<std::size_t>(reader.tokens.count);
                if (!reader.moreToRead())
                    break;
            }
            EXPECT_EQ(tokens, c.tokens) << c.name;
            EXPECT_LE(reader.bytesSearched(), 2 * c.text.size())
                << c.name << ", pieces of " << pieceBytes;
        }
    }
}

// A window holds about what it was asked for, not the file: what it keeps, the bytes asked
// for and one line more at most.
TEST(TokenReaderTest, AWindowHoldsAboutItsSizeWhateverTheFile) {
    std::string text = "1000\r\n";
    for (int i = 0; i < 20'000; ++i)
        text += "UNIT_" + std::to_string(i) + "\r\n{\r\nATTACK \t " + std::to_string(i % 97) +
                "\r\nNAME \t \"a name\r\nacross lines\"\r\n}\r\n";
    test::TempDir dir;
    const std::string path = (dir / "Units.txt").string();
    test::writeBytes(path, text);
    const Windowed windowed = readInWindows(path, true, 4096, 4096, 8);
    EXPECT_EQ(windowed.tokens, readWhole(path, true));
    EXPECT_GT(windowed.largest, 4096u);
    EXPECT_LT(windowed.largest, 4096u + 64u);
}

} // namespace
} // namespace velmora
