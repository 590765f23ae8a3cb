#pragma once
// The common lexical form of the game's text files: blank- or tab-separated words,
// double quotes around texts with blanks, "#" comments, lines continued while a quote is
// open. A TokenReader splits a whole file into tokens (optionally with a line-end token
// after every line), or a large file a window of lines at a time, and offers the cursor
// operations every reader is built on.

#include "platform/text_file.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The line-end token: a single "\n", which splitting a line can never produce.
inline constexpr std::string_view kLineEndToken = "\n";

// The bytes of many tokens, one after another in a single buffer, with where each starts:
// a file of millions of tokens costs two growing allocations instead of one string per
// token. Tokens are read as views, valid until the store is next changed. Where a token
// starts is held in 32 bits, half the room of a full offset: a store holds at most
// kMaxBytes bytes of tokens, and a token that would pass that is not kept.
class TokenStore {
public:
    using Offset = std::uint32_t;
    static constexpr std::size_t kMaxBytes = UINT32_MAX;

    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        iterator() = default;
        iterator(const TokenStore* store, std::size_t index) : store_(store), index_(index) {}
        std::string_view operator*() const { return (*store_)[index_]; }
        std::string_view operator[](difference_type n) const {
            return (*store_)[index_ + static_cast<std::size_t>(n)];
        }
        iterator& operator++() { return *this += 1; }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        iterator& operator--() { return *this -= 1; }
        iterator operator--(int) {
            iterator before = *this;
            --*this;
            return before;
        }
        iterator& operator+=(difference_type n) {
            index_ += static_cast<std::size_t>(n);
            return *this;
        }
        iterator& operator-=(difference_type n) {
            index_ -= static_cast<std::size_t>(n);
            return *this;
        }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const iterator& a, const iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const TokenStore* store_ = nullptr;
        std::size_t index_ = 0;
    };

    TokenStore() = default;
    TokenStore(const TokenStore& other);
    TokenStore& operator=(const TokenStore& other);
    TokenStore(TokenStore&& other) noexcept = default;
    TokenStore& operator=(TokenStore&& other) noexcept = default;

    std::size_t size() const { return buffers_ ? buffers_->starts.size() - 1 : 0; }
    std::string_view operator[](std::size_t i) const {
        const Offset* starts = buffers_->starts.data();
        return std::string_view(buffers_->bytes.data() + starts[i], starts[i + 1] - starts[i]);
    }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

    // Appends a copy of token, with its quotes turned into blanks when asked.
    void append(std::string_view token, bool quotesAsBlanks = false);
    // Empties the store; the space stays for reuse.
    void clear();
    // Makes room for about this many tokens holding this many bytes in all.
    void reserve(std::size_t tokens, std::size_t bytes);
    // Drops the first count tokens; the others keep their order.
    void dropFront(std::size_t count);
    // The bytes of all tokens together.
    std::size_t byteSize() const { return buffers_ ? buffers_->bytes.size() : 0; }

private:
    friend class TokenReader; // fills a store in place of the text it reads

    struct Buffers {
        std::string bytes;
        std::vector<Offset> starts{0}; // token i is bytes[starts[i], starts[i + 1])
    };
    // Held apart, so that an empty list stays the size of a pointer.
    std::unique_ptr<Buffers> buffers_;
};

struct TokenList {
    int count = 0; // always tokens.size()
    TokenStore tokens;

    void clear() {
        count = 0;
        tokens.clear();
    }
    void append(std::string_view token) {
        tokens.append(token);
        ++count;
    }
    std::string_view operator[](int i) const { return tokens[static_cast<std::size_t>(i)]; }
};

class TokenReader {
public:
    TokenReader() = default;
    TokenReader(const TokenReader& other);            // copies the tokens, not the open file
    TokenReader& operator=(const TokenReader& other); // likewise

    TokenList tokens;

    // How many bytes of tokens a window holds, about.
    static constexpr std::size_t kWindowBytes = std::size_t{64} << 10;

    // Opens a file for reading in text mode; false when it cannot be opened.
    bool open(std::string_view gamePath);
    // Opens a file to be read a window at a time (readWindow), its text taken in pieces of
    // pieceBytes bytes; false when it cannot be opened.
    bool openInPieces(std::string_view gamePath,
                      std::size_t pieceBytes = TextPieceReader::kPieceBytes);
    // Reads from text held in memory instead of a file (tests, fuzzing). The text is taken
    // as a text-mode read gives it: no line-end translation, no Ctrl-Z handling.
    void openText(std::string text);
    void close();
    // How far the text given to openText has been read, as an offset into it: after
    // readLogicalLine, the start of the physical line after the logical one (or the end).
    std::size_t textOffset() const { return source_ ? source_->pos : 0; }

    // One logical line (comments cut, continuation lines joined), split into out.
    // 0 at the end of the file, and when the file ends inside an open quote.
    int readLogicalLine(TokenList& out);
    // Splits one logical line into tokens (out is refilled).
    static void splitLine(std::string_view line, TokenList& out);
    // Fills tokens from the rest of the open file, then lets go of the file's text: the
    // reader has nothing more to read.
    void readTokens(bool withLineEnds);
    // The next window of a file opened in pieces: the tokens before keepFrom are dropped
    // (the others move down by keepFrom), then the tokens of the following logical lines
    // are appended, as readTokens would give them, until the tokens hold windowBytes bytes,
    // or twice what was kept, whichever is more (at least one line is read). Reading in
    // windows, a caller sees the file's tokens exactly as readTokens gives them.
    void readWindow(bool withLineEnds, int keepFrom, std::size_t windowBytes = kWindowBytes);
    // Whether more lines may follow the tokens read so far.
    bool moreToRead() const { return source_ != nullptr && !source_->linesEnded; }
    // How many bytes of text the search for line ends has passed over since the file was
    // opened: each byte once, however the text came in pieces (what a read of it costs).
    std::size_t bytesSearched() const { return source_ ? source_->searchedBytes : 0; }
    // Whether reading the file's text failed after it was opened: its tokens are not whole.
    bool readFailed() const { return source_ != nullptr && source_->pieces.failed(); }

    // Whether tokens holds a token at index. An index at or past the end is noted, so that
    // a reader of windows can tell that a parse met the end of what was read.
    bool hasToken(int index) const {
        if (index < tokens.count)
            return index >= 0;
        touchedEnd_ = true;
        return false;
    }
    // Whether hasToken, or a cursor operation, met the end since forgetTouchedEnd.
    bool touchedEnd() const { return touchedEnd_; }
    void forgetTouchedEnd() { touchedEnd_ = false; }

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
    // The open file: its text-mode contents (all of them, or those of the pieces read and
    // not yet split) and how far they are read.
    struct Source {
        std::string text;
        std::string lineBuffer; // a logical line joined from several physical lines
        std::size_t pos = 0;
        TextPieceReader pieces; // ended unless the file is read in pieces
        bool linesEnded = false;
        std::size_t searchedBytes = 0;
    };

    // Every cursor operation's first step; false at the end.
    bool step(int& cursor) const;
    bool stepPastLineEnds(int& cursor) const;
    // Lets go of the text already read and appends the next piece; false when the text
    // has ended.
    bool readMoreText();
    bool readPhysicalLine(std::string_view& line);
    // The next logical line, viewing either the file's text or the line buffer.
    bool readLogicalText(std::string_view& line);
    // Appends the tokens of one logical line to out.
    static void appendLineTokens(std::string_view line, TokenList& out);

    std::unique_ptr<Source> source_; // null while no file is open
    mutable bool touchedEnd_ = false;
};

} // namespace velmora
