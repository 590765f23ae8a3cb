#include "core/token_reader.h"

#include "platform/number_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

constexpr std::size_t kInitialTokenCapacity = 1000;
// Rule files hold a token every eight bytes or more; reserving that many up front spares
// a large file the copies of repeated growth. Capped, so a huge file grows as usual.
constexpr std::size_t kBytesPerTokenEstimate = 8;
constexpr std::size_t kMaxReservedTokens = std::size_t{8} << 20;

// White space as trimming sees it; only blank and tab separate tokens.
bool isWhite(char c) {
    // One test of a bit set instead of six comparisons: this runs on every token's ends.
    constexpr std::uint64_t kWhite = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                     (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                     (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((kWhite >> byte) & 1) != 0;
}

// Whether text holds an odd number of quotes; sixteen bytes at a time where the machine
// can, as the lines of icon files hold many.
bool hasOddQuotes(std::string_view text) {
    unsigned quotes = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantQuote = _mm_set1_epi8('"');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        quotes += static_cast<unsigned>(__builtin_popcount(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wantQuote)))));
    }
#endif
    for (; i < text.size(); ++i)
        quotes += text[i] == '"' ? 1u : 0u;
    return (quotes & 1) != 0;
}

// The first position from `from` on holding a, b or c; size when there is none. Sixteen
// bytes at a time where the machine can, never reading at or past size.
std::size_t findFirstOf(const char* text, std::size_t from, std::size_t size, char a, char b,
                        char c) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i wantC = _mm_set1_epi8(c);
    for (; i + 16 <= size; i += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)),
                         _mm_cmpeq_epi8(chunk, wantC));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < size; ++i) {
        char x = text[i];
        if (x == a || x == b || x == c)
            return i;
    }
    return size;
}

// A token read into a string that often lives on in a record: a string that must grow gets
// exactly the token's size, not the doubled capacity that assigning would give it.
void assignToken(std::string& out, std::string_view token) {
    if (token.size() <= out.capacity())
        out.assign(token);
    else
        out = std::string(token);
}

} // namespace

TokenStore::TokenStore(const TokenStore& other)
    : buffers_(other.buffers_ ? std::make_unique<Buffers>(*other.buffers_) : nullptr) {}

TokenStore& TokenStore::operator=(const TokenStore& other) {
    if (this != &other)
        buffers_ = other.buffers_ ? std::make_unique<Buffers>(*other.buffers_) : nullptr;
    return *this;
}

void TokenStore::append(std::string_view token, bool quotesAsBlanks) {
    if (!buffers_)
        buffers_ = std::make_unique<Buffers>();
    std::string& bytes = buffers_->bytes;
    const std::size_t start = bytes.size();
    if (token.size() > kMaxBytes - start)
        return;
    bytes.append(token);
    if (quotesAsBlanks)
        std::replace(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), '"', ' ');
    buffers_->starts.push_back(static_cast<Offset>(bytes.size()));
}

void TokenStore::clear() {
    if (buffers_) {
        buffers_->bytes.clear();
        buffers_->starts.resize(1);
    }
}

void TokenStore::dropFront(std::size_t count) {
    if (!buffers_ || count == 0)
        return;
    std::vector<Offset>& starts = buffers_->starts;
    const Offset cut = starts[count];
    buffers_->bytes.erase(0, cut);
    starts.erase(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(count));
    for (Offset& start : starts)
        start -= cut;
}

void TokenStore::reserve(std::size_t tokens, std::size_t bytes) {
    if (!buffers_)
        buffers_ = std::make_unique<Buffers>();
    if (buffers_->starts.capacity() < tokens + 1)
        buffers_->starts.reserve(tokens + 1);
    if (buffers_->bytes.capacity() < bytes)
        buffers_->bytes.reserve(bytes);
}

TokenReader::TokenReader(const TokenReader& other) : tokens(other.tokens) {}

TokenReader& TokenReader::operator=(const TokenReader& other) {
    if (this != &other)
        tokens = other.tokens;
    return *this;
}

bool TokenReader::open(std::string_view gamePath) {
    close();
    auto source = std::make_unique<Source>();
    if (!readTextFile(gamePath, source->text))
        return false;
    source_ = std::move(source);
    return true;
}

bool TokenReader::openInPieces(std::string_view gamePath, std::size_t pieceBytes) {
    close();
    auto source = std::make_unique<Source>();
    if (!source->pieces.open(gamePath, pieceBytes))
        return false;
    source_ = std::move(source);
    tokens.clear();
    return true;
}

void TokenReader::openText(std::string contents) {
    close();
    source_ = std::make_unique<Source>();
    source_->text = std::move(contents);
}

void TokenReader::close() {
    source_.reset();
}

bool TokenReader::readMoreText() {
    Source& source = *source_;
    if (source.pieces.ended())
        return false;
    source.text.erase(0, source.pos);
    source.pos = 0;
    return source.pieces.appendPiece(source.text);
}

bool TokenReader::readPhysicalLine(std::string_view& line) {
    if (!source_)
        return false;
    const std::string& text = source_->text;
    std::size_t& pos = source_->pos;
    // A line is only known to have ended at its line end or at the end of the text. Each
    // piece is searched once: a line longer than many pieces would otherwise be searched
    // again from its start for every piece added.
    const void* end = nullptr;
    std::size_t searched = 0; // bytes of the line from pos on already searched
    for (;;) {
        const std::size_t from = pos + searched;
        end = from < text.size() ? std::memchr(text.data() + from, '\n', text.size() - from)
                                 : nullptr;
        source_->searchedBytes += text.size() - std::min(from, text.size());
        searched = text.size() - pos;
        if (end != nullptr || !readMoreText())
            break;
    }
    if (pos >= text.size())
        return false;
    const char* begin = text.data() + pos;
    std::size_t rest = text.size() - pos;
    std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - begin) : rest;
    line = std::string_view(begin, length);
    pos += end ? length + 1 : length;
    return true;
}

bool TokenReader::readLogicalText(std::string_view& line) {
    auto trimFront = [](std::string_view& text) {
        std::size_t start = 0;
        while (start < text.size() && isWhite(text[start]))
            ++start;
        text.remove_prefix(start);
    };
    if (!source_)
        return false;
    const std::string& text = source_->text;
    std::size_t& pos = source_->pos;
    std::size_t searched = 0; // as in readPhysicalLine
    for (;;) {
        if (pos < text.size()) {
            // Most lines hold neither a quote nor a comment: one scan finds their end.
            const std::size_t from = pos + searched;
            std::size_t stop = findFirstOf(text.data(), from, text.size(), '\n', '#', '"');
            source_->searchedBytes += stop - from;
            searched = stop - pos;
            if (stop < text.size() && text[stop] != '\n')
                break;
            if (stop < text.size() || source_->pieces.ended()) {
                line = std::string_view(text.data() + pos, stop - pos);
                pos = stop == text.size() ? stop : stop + 1;
                trimFront(line);
                return true;
            }
        } else if (source_->pieces.ended()) {
            break;
        }
        readMoreText(); // the line goes on in the next piece
    }

    std::string_view first;
    if (!readPhysicalLine(first))
        return false;
    trimFront(first);

    // A "#" opens a comment only after an even number of quotes. The quotes of each stretch
    // between two "#" are counted once, so the line is scanned once however many it holds.
    bool quoteOpen = false;
    std::size_t from = 0;
    while (true) {
        std::size_t hash = first.find('#', from);
        std::size_t stop = hash == std::string_view::npos ? first.size() : hash;
        if (hasOddQuotes(first.substr(from, stop - from)))
            quoteOpen = !quoteOpen;
        if (hash == std::string_view::npos)
            break;
        if (!quoteOpen) {
            first = first.substr(0, hash);
            break;
        }
        from = hash + 1;
    }
    if (!quoteOpen) {
        line = first;
        return true;
    }

    // A quote left open continues on the next physical line, joined directly and without
    // cutting comments. Only the appended part is counted, so a long run stays linear.
    std::string& lineBuffer = source_->lineBuffer;
    lineBuffer.assign(first);
    while (quoteOpen) {
        std::string_view more;
        if (!readPhysicalLine(more))
            return false; // the file ended inside the quote: the line is dropped
        lineBuffer.append(more);
        if (hasOddQuotes(more))
            quoteOpen = false;
    }
    line = lineBuffer;
    return true;
}

namespace {

// Where the tokens of a line go: appended to a token list.
struct ListSink {
    TokenList& out;
    void add(std::string_view token, bool quotesAsBlanks) {
        out.tokens.append(token, quotesAsBlanks);
        ++out.count;
    }
};

// Where readTokens puts them: moved down into the text being read, each right after the
// one before. A logical line's tokens and its line-end token never take more bytes than
// the line itself, so they only ever land on bytes already read.
struct CompactingSink {
    char* text;
    std::size_t written;
    std::vector<TokenStore::Offset>& starts;
    void add(std::string_view token, bool quotesAsBlanks) {
        char* to = text + written;
        std::memmove(to, token.data(), token.size());
        if (quotesAsBlanks)
            std::replace(to, to + token.size(), '"', ' ');
        written += token.size();
        starts.push_back(static_cast<TokenStore::Offset>(written));
    }
};

// One piece of a line between counting separators: quotes become blanks, white space is
// trimmed, and the piece is a token unless it ends up empty without having held a quote.
template <class Sink> void addPiece(std::string_view piece, bool hadQuote, Sink& sink) {
    auto blankAfterQuotes = [](char c) { return c == '"' || isWhite(c); };
    std::size_t begin = 0;
    std::size_t end = piece.size();
    if (!hadQuote) {
        while (begin < end && isWhite(piece[begin]))
            ++begin;
        while (end > begin && isWhite(piece[end - 1]))
            --end;
        if (begin < end)
            sink.add(piece.substr(begin, end - begin), false);
        return;
    }
    while (begin < end && blankAfterQuotes(piece[begin]))
        ++begin;
    while (end > begin && blankAfterQuotes(piece[end - 1]))
        --end;
    sink.add(piece.substr(begin, end - begin), true);
}

// Splits one logical line into tokens, in order, handing each to sink.
template <class Sink> void splitInto(std::string_view line, Sink& sink) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (end > begin && isWhite(line[end - 1]))
        --end;
    while (begin < end && isWhite(line[begin]))
        ++begin;
    if (begin == end)
        return;
    const char* text = line.data() + begin;
    const std::size_t size = end - begin;

    // The blank the game appends after the line closes the last word: it is the separator
    // at position size. Outside quotes only blanks, tabs and quotes matter; inside, only
    // the closing quote, which memchr finds.
    bool quoteOpen = false;
    bool pieceHasQuote = false;
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (true) {
        if (quoteOpen) {
            const void* close = std::memchr(text + i, '"', size - i);
            if (close == nullptr)
                return; // inside a quote still open the appended blank does not count
            i = static_cast<std::size_t>(static_cast<const char*>(close) - text);
            quoteOpen = false;
            ++i;
            continue;
        }
        i = findFirstOf(text, i, size, ' ', '\t', '"');
        if (i < size && text[i] == '"') {
            quoteOpen = true;
            pieceHasQuote = true;
            ++i;
            continue;
        }
        addPiece(std::string_view(text + pieceStart, i - pieceStart), pieceHasQuote, sink);
        if (i >= size)
            return;
        // Separators in a row only bound empty pieces, which are no tokens.
        do
            ++i;
        while (i < size && (text[i] == ' ' || text[i] == '\t'));
        pieceStart = i;
        pieceHasQuote = false;
    }
}

} // namespace

void TokenReader::appendLineTokens(std::string_view line, TokenList& out) {
    ListSink sink{out};
    splitInto(line, sink);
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
    if (!source_)
        return;
    std::string& text = source_->text;
    const std::size_t rest = text.size() - std::min(source_->pos, text.size());
    const std::size_t expected =
        std::clamp(rest / kBytesPerTokenEstimate, kInitialTokenCapacity, kMaxReservedTokens);
    tokens.tokens.reserve(expected, 0);
    std::vector<TokenStore::Offset>& starts = tokens.tokens.buffers_->starts;

    // The tokens' bytes take the place of the text as it is read: no second copy of it.
    CompactingSink sink{text.data(), 0, starts};
    bool lastLineEnd = false; // the line-end token of a last line without a line end
    std::string_view line;
    while (readLogicalText(line)) {
        // A line's tokens and its line end take at most its bytes and one more.
        if (line.size() >= TokenStore::kMaxBytes - sink.written)
            break;
        splitInto(line, sink);
        if (!withLineEnds)
            continue;
        if (sink.written < text.size())
            sink.add(kLineEndToken, false);
        else
            lastLineEnd = true; // only the last line can fill the text to its end
    }
    text.resize(sink.written);
    if (lastLineEnd) {
        text += kLineEndToken;
        starts.push_back(static_cast<TokenStore::Offset>(text.size()));
    }
    tokens.count = static_cast<int>(starts.size() - 1);
    tokens.tokens.buffers_->bytes = std::move(text);
    close();
}

void TokenReader::readWindow(bool withLineEnds, int keepFrom, std::size_t windowBytes) {
    keepFrom = std::clamp(keepFrom, 0, tokens.count);
    tokens.tokens.dropFront(static_cast<std::size_t>(keepFrom));
    tokens.count -= keepFrom;
    if (!moreToRead())
        return;
    // Growing the window with what it keeps: a record longer than a window is read again
    // only as often as it doubles, not once for every line.
    const std::size_t target = std::max(windowBytes, 2 * tokens.tokens.byteSize());
    ListSink sink{tokens};
    std::string_view line;
    do {
        if (!readLogicalText(line) ||
            line.size() >= TokenStore::kMaxBytes - tokens.tokens.byteSize()) {
            source_->linesEnded = true;
            return;
        }
        splitInto(line, sink);
        if (withLineEnds)
            sink.add(kLineEndToken, false);
    } while (tokens.tokens.byteSize() < target);
}

bool TokenReader::step(int& cursor) const {
    // A cursor that cannot move further stays put, so that repeated calls at the end never
    // overflow it.
    if (cursor < INT_MAX)
        ++cursor;
    return hasToken(cursor);
}

bool TokenReader::stepPastLineEnds(int& cursor) const {
    if (!step(cursor))
        return false;
    while (hasToken(cursor) && isLineEnd(tokens[cursor]))
        ++cursor;
    return hasToken(cursor);
}

int TokenReader::expect(int& cursor, std::string_view word) const {
    if (!step(cursor))
        return 0;
    return tokens[cursor] == word ? 1 : 0;
}

int TokenReader::next(int& cursor, std::string& out) const {
    if (!step(cursor))
        return 0;
    assignToken(out, tokens[cursor]);
    return 1;
}

int TokenReader::nextInt(int& cursor, int& out) const {
    if (!step(cursor))
        return 0;
    return scanInt(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextFloat(int& cursor, float& out) const {
    if (!step(cursor))
        return 0;
    return scanFloat(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextSkipLines(int& cursor, std::string& out) const {
    if (!stepPastLineEnds(cursor))
        return 0;
    assignToken(out, tokens[cursor]);
    return 1;
}

int TokenReader::nextIntSkipLines(int& cursor, int& out) const {
    if (!stepPastLineEnds(cursor))
        return 0;
    return scanInt(tokens[cursor], out) ? 1 : 0;
}

int TokenReader::nextOrNull(int& cursor, std::string& out) const {
    if (!step(cursor))
        return 0;
    if (isLineEnd(tokens[cursor])) {
        out = "Null";
        --cursor; // the line end stays unread
        return 1;
    }
    assignToken(out, tokens[cursor]);
    return 1;
}

} // namespace velmora
