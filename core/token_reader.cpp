#include "core/token_reader.h"

#include "platform/number_format.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t kInitialTokenCapacity = 1000;

// White space as trimming sees it; only blank and tab separate tokens.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

bool hasOddQuotes(std::string_view text) {
    return (std::count(text.begin(), text.end(), '"') & 1) != 0;
}

// Every operation first steps the cursor on; a cursor that cannot move further stays put
// so that repeated calls at the end never overflow it.
bool stepTo(int& cursor, int count) {
    if (cursor < INT_MAX)
        ++cursor;
    return cursor >= 0 && cursor < count;
}

} // namespace

void TokenList::append(std::string_view token) {
    if (static_cast<std::size_t>(count) < tokens.size())
        tokens[static_cast<std::size_t>(count)].assign(token);
    else
        tokens.emplace_back(token);
    ++count;
}

TokenReader::TokenReader(const TokenReader& other)
    : fileName(other.fileName), text(other.text), untouched(other.untouched),
      tokens(other.tokens) {}

TokenReader& TokenReader::operator=(const TokenReader& other) {
    if (this != &other) {
        fileName = other.fileName;
        text = other.text;
        untouched = other.untouched;
        tokens = other.tokens;
    }
    return *this;
}

bool TokenReader::open(std::string_view gamePath) {
    close();
    if (!readTextFile(gamePath, source_)) {
        source_.clear();
        return false;
    }
    open_ = true;
    return true;
}

void TokenReader::openText(std::string contents) {
    close();
    source_ = std::move(contents);
    open_ = true;
}

void TokenReader::close() {
    std::string().swap(source_);
    std::string().swap(lineBuffer_);
    pos_ = 0;
    open_ = false;
}

bool TokenReader::readPhysicalLine(std::string_view& line) {
    if (!open_ || pos_ >= source_.size())
        return false;
    const char* begin = source_.data() + pos_;
    std::size_t rest = source_.size() - pos_;
    const void* end = std::memchr(begin, '\n', rest);
    std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - begin)
                             : rest;
    line = std::string_view(begin, length);
    pos_ += end ? length + 1 : length;
    return true;
}

bool TokenReader::readLogicalText(std::string_view& line) {
    std::string_view first;
    if (!readPhysicalLine(first))
        return false;
    std::size_t start = 0;
    while (start < first.size() && isWhite(first[start]))
        ++start;
    first.remove_prefix(start);

    // One pass finds the comment start and the quote parity of what is kept: a "#" opens a
    // comment only outside quotes.
    bool quoteOpen = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        char c = first[i];
        if (c == '"') {
            quoteOpen = !quoteOpen;
        } else if (c == '#' && !quoteOpen) {
            first = first.substr(0, i);
            break;
        }
    }
    if (!quoteOpen) {
        line = first;
        return true;
    }

    // A quote left open continues on the next physical line, joined directly and without
    // cutting comments. Only the appended part is counted, so a long run stays linear.
    lineBuffer_.assign(first);
    while (quoteOpen) {
        std::string_view more;
        if (!readPhysicalLine(more))
            return false; // the file ended inside the quote: the line is dropped
        lineBuffer_.append(more);
        if (hasOddQuotes(more))
            quoteOpen = false;
    }
    line = lineBuffer_;
    return true;
}

namespace {

// One piece of a line between counting separators: quotes become blanks, white space is
// trimmed, and the piece is a token unless it ends up empty without having held a quote.
void appendPiece(std::string_view piece, bool hadQuote, TokenList& out) {
    auto blankAfterQuotes = [](char c) { return c == '"' || isWhite(c); };
    std::size_t begin = 0;
    std::size_t end = piece.size();
    if (!hadQuote) {
        while (begin < end && isWhite(piece[begin]))
            ++begin;
        while (end > begin && isWhite(piece[end - 1]))
            --end;
        if (begin < end)
            out.append(piece.substr(begin, end - begin));
        return;
    }
    while (begin < end && blankAfterQuotes(piece[begin]))
        ++begin;
    while (end > begin && blankAfterQuotes(piece[end - 1]))
        --end;
    out.append(piece.substr(begin, end - begin));
    std::string& token = out.tokens[static_cast<std::size_t>(out.count - 1)];
    std::replace(token.begin(), token.end(), '"', ' ');
}

} // namespace

void TokenReader::appendLineTokens(std::string_view line, TokenList& out) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (end > begin && isWhite(line[end - 1]))
        --end;
    while (begin < end && isWhite(line[begin]))
        ++begin;
    if (begin == end)
        return;
    std::string_view text = line.substr(begin, end - begin);

    // The blank the game appends after the line closes the last word: it is the separator
    // at position text.size().
    bool quoteOpen = false;
    bool pieceHasQuote = false;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            quoteOpen = !quoteOpen;
            pieceHasQuote = true;
        } else if (!quoteOpen && isSeparator(c)) {
            appendPiece(text.substr(pieceStart, i - pieceStart), pieceHasQuote, out);
            pieceStart = i + 1;
            pieceHasQuote = false;
        }
    }
    // Inside a quote still open the appended blank does not count either, so the rest of
    // such a line gives no token.
    if (!quoteOpen)
        appendPiece(text.substr(pieceStart), pieceHasQuote, out);
}

void TokenReader::splitLine(std::string_view line, TokenList& out) {
    out.clear();
    appendLineTokens(line, out);
}

int TokenReader::readLogicalLine(TokenList& out) {
    std::string_view line;
    if (!readLogicalText(line))
        return 0;
    splitLine(line, out);
    return 1;
}

void TokenReader::readTokens(bool withLineEnds) {
    tokens.clear();
    if (tokens.tokens.capacity() < kInitialTokenCapacity)
        tokens.tokens.reserve(kInitialTokenCapacity);
    std::string_view line;
    while (readLogicalText(line)) {
        appendLineTokens(line, tokens);
        if (withLineEnds)
            tokens.append(kLineEndToken);
    }
}

int TokenReader::expect(int& cursor, std::string_view word) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    return tokens[cursor] == word ? 1 : 0;
}

int TokenReader::next(int& cursor, std::string& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    out = tokens[cursor];
    return 1;
}

int TokenReader::nextInt(int& cursor, int& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    return scanInt(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextFloat(int& cursor, float& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    return scanFloat(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextSkipLines(int& cursor, std::string& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    while (cursor < tokens.count && isLineEnd(tokens[cursor]))
        ++cursor;
    if (cursor >= tokens.count)
        return 0;
    out = tokens[cursor];
    return 1;
}

int TokenReader::nextIntSkipLines(int& cursor, int& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    while (cursor < tokens.count && isLineEnd(tokens[cursor]))
        ++cursor;
    if (cursor >= tokens.count)
        return 0;
    return scanInt(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextOrNull(int& cursor, std::string& out) const {
    if (!stepTo(cursor, tokens.count))
        return 0;
    if (isLineEnd(tokens[cursor])) {
        out = "Null";
        --cursor; // the line end stays unread
        return 1;
    }
    out = tokens[cursor];
    return 1;
}

} // namespace velmora
