/*
 * Holds the steps of reading and writing a rule file that do not depend on the record's kind. The
 * window sizes are shared by the whole process, and parseRecordFile copies them once at the start
 * of a read. On writing, writeRecordFile frames the text while its callback adds each record to a
 * string, the same kind of string the advance and flag line writers append to.
 */
#include "records/record_file_support.h"

#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/improvement.h"
#include "tables/table_entry.h"

#include <atomic>

namespace velmora {

namespace {

// Each size is atomic but the pair is not: a read starting during setRecordFileWindow can get one
// new size and one old.
std::atomic<std::size_t> windowPieceBytes{TextPieceReader::kPieceBytes};
std::atomic<std::size_t> windowTokenBytes{TokenReader::kWindowBytes};

} // namespace

RecordFileWindow recordFileWindow() {
    return {windowPieceBytes.load(std::memory_order_relaxed),
            windowTokenBytes.load(std::memory_order_relaxed)};
}

void setRecordFileWindow(RecordFileWindow window) {
    windowPieceBytes.store(window.pieceBytes, std::memory_order_relaxed);
    windowTokenBytes.store(window.tokenBytes, std::memory_order_relaxed);
}

void checkRecordCount(RecordList& list, int read, std::string_view fileName) {
    if (read == list.recordCount)
        return;
    std::string message = "Warning:\nNumber at the top of ";
    message += fileName;
    message += " is wrong!";
    list.messages().show(message);
    // newRecordIdentifier starts numbering from this count, so the correction also decides which
    // identifier New tries first.
    list.recordCount = read;
}

int writeRecordFile(std::string_view path, const RecordList& list, std::string_view closingLine,
                    const std::function<void(std::string&, int)>& appendRecord) {
    TextFile file;
    if (!file.create(path))
        return 0;
    std::string out;
    // The records written, whatever the list's count says: after a load that stopped half
    // way it is still the damaged file's.
    appendInt(out, list.size());
    out += diskText<"\n\n">;
    for (int i = 0; i < list.size(); ++i) {
        appendRecord(out, i);
        file.writeGatheredBytes(out);
    }
    out += kLineEnd;
    out += closingLine;
    out += kLineEnd;
    out += kFileTrailer;
    file.writeBytes(out);
    return file.close() ? 1 : 0;
}

void fitToContents(std::vector<FlagEntry>& flags) {
    for (FlagEntry& flag : flags)
        flag.params.shrink_to_fit();
    flags.shrink_to_fit();
}

int readBracedFlag(const TokenReader& reader, int& cursor, int& depth, std::string key,
                   std::vector<FlagEntry>& flags) {
    // The brace moves depth before the test: at depth 1 a "}" gives 0 and ends the body, while at
    // depth 2 it gives 1 and is kept as an entry of its own.
    if (key == "}")
        --depth;
    else if (key == "{")
        ++depth;
    if (depth <= 0)
        return 1;
    FlagEntry entry(std::move(key));
    // When the tokens run out, the half-read entry is dropped and flags stays as it was.
    if (!readBracedFlagLine(reader, cursor, depth, entry.params))
        return 0;
    flags.push_back(std::move(entry));
    return 1;
}

void appendAdvanceList(std::string& out, const std::vector<AdvanceRecord*>& advances,
                       ValueForm form) {
    if (advances.empty()) {
        out += "NULL";
        return;
    }
    for (std::size_t i = 0; i < advances.size(); ++i) {
        if (i > 0)
            out += ' ';
        appendBare(out, advances[i]->identifier(), form);
    }
}

void writeAdvanceLines(std::string& out, std::string_view key,
                       const std::vector<AdvanceRecord*>& advances) {
    if (advances.empty()) {
        out += key;
        out += diskText<" \t NULL\n">;
        return;
    }
    // Two advances give two lines, each repeating the key, because the field's readValue takes one
    // identifier per key.
    for (const AdvanceRecord* advance : advances) {
        out += key;
        out += " \t ";
        appendBare(out, advance->identifier());
        out += kLineEnd;
    }
}

void writeFlagLine(std::string& out, const FlagEntry& flag) {
    appendBare(out, flag.name);
    out += " \t ";
    // Flag X with parameter 3 becomes "X \t 3 \t ", so the line ends in a separator even without
    // parameters.
    for (const std::string& param : flag.params) {
        appendBare(out, param);
        out += " \t ";
    }
    out += kLineEnd;
}

void writeFlagLines(std::string& out, const std::vector<FlagEntry>& flags) {
    for (const FlagEntry& flag : flags)
        writeFlagLine(out, flag);
}

} // namespace velmora
