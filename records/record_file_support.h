#pragma once
// What the record lists' rule-file readers and writers do alike: the frame of a read (open,
// count line, record loop, count check) and of a write, the advance and flag lines, and
// the enabling/obsolete advance links of the kinds that have them.

#include "core/token_reader.h"
#include "records/advance.h"
#include "records/field_table.h"
#include "records/flag_entry.h"
#include "records/parsed_file.h"
#include "records/record_list.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// After a read: a count line that does not match the records read is corrected, with a
// warning naming fileName.
void checkRecordCount(RecordList& list, int read, std::string_view fileName);

// A record read whole drops the room its lists grew into while it was read: a loaded rule
// set is held for as long as the editor runs. (Its advance identifier lists are built at
// their exact length.)
void fitToContents(std::vector<FlagEntry>& flags);
template <class R> void fitToContents(R& record) {
    fitToContents(record.flags);
}

// How much of a record file a read holds at once: its text is read pieceBytes bytes at a
// time and split into a window of about tokenBytes bytes of tokens. The defaults keep a
// load's memory near what the rule set itself needs; tests make them tiny.
struct RecordFileWindow {
    std::size_t pieceBytes = TextPieceReader::kPieceBytes;
    std::size_t tokenBytes = TokenReader::kWindowBytes;
};
RecordFileWindow recordFileWindow();
void setRecordFileWindow(RecordFileWindow window);

// Reads a record file a window of tokens at a time. A parse step sees only the window's
// tokens; one that met their end while the file has more is taken back: the window is
// refilled from the step's first token on and the step runs again. So every step ends as
// it would on the whole file's tokens.
class RecordWindowReader {
public:
    RecordWindowReader(TokenReader& reader, bool withLineEnds, std::size_t windowBytes)
        : reader_(reader), withLineEnds_(withLineEnds), windowBytes_(windowBytes) {}

    // Runs step() (which reads from cursor on) until it ends without meeting the end of a
    // window that more of the file follows; returns its last result.
    template <class Step> auto read(int& cursor, Step step) {
        for (;;) {
            const int first = cursor + 1;
            reader_.forgetTouchedEnd();
            auto result = step();
            if (!reader_.touchedEnd() || !reader_.moreToRead())
                return result;
            reader_.readWindow(withLineEnds_, first, windowBytes_);
            cursor = -1;
        }
    }

private:
    TokenReader& reader_;
    bool withLineEnds_;
    std::size_t windowBytes_;
};

// Reads a record file into records of its own: after the count line, records until the
// identifiers run out, each named and then readBody(reader, cursor, record) reading the
// rest of it; 0 from it means the text breaks the grammar, and the read ends there with the
// records so far kept, the unfinished one included. The file is read a window at a time
// (recordFileWindow), with the results of a reading of its whole text. Nothing shared is
// touched, so it may run on any thread.
template <class R, class ReadBody>
ParsedRecords parseRecordFile(std::string_view path, bool withLineEnds, ReadBody readBody) {
    const RecordFileWindow window = recordFileWindow();
    ParsedRecords parsed;
    TokenReader reader;
    if (!reader.openInPieces(path, window.pieceBytes))
        return parsed;
    parsed.opened = true;
    RecordWindowReader windows(reader, withLineEnds, window.tokenBytes);
    int cursor = -1;
    int count = 0;
    if (!windows.read(cursor, [&] {
            return withLineEnds ? reader.nextIntSkipLines(cursor, count)
                                : reader.nextInt(cursor, count);
        })) {
        parsed.broken = true;
        return reader.readFailed() ? ParsedRecords{} : std::move(parsed);
    }
    parsed.recordCount = count;

    enum class Read { none, whole, broken };
    std::string identifier;
    std::unique_ptr<R> record;
    for (;;) {
        const Read read = windows.read(cursor, [&] {
            if (!(withLineEnds ? reader.nextSkipLines(cursor, identifier)
                               : reader.next(cursor, identifier)))
                return Read::none;
            // A record read again starts anew: nothing of the attempt before stays.
            record = std::make_unique<R>();
            record->id = identifier;
            return readBody(reader, cursor, *record) ? Read::whole : Read::broken;
        });
        if (read == Read::none)
            break;
        R& kept = static_cast<R&>(*parsed.records.emplace_back(std::move(record)));
        if (read == Read::broken) {
            parsed.broken = true;
            break;
        }
        fitToContents(kept);
        kept.loadedFromFile = 1;
        ++parsed.complete;
    }
    // A file that could not be read to its end counts as one that did not open, as it
    // would read whole.
    return reader.readFailed() ? ParsedRecords{} : std::move(parsed);
}

// Takes a parsed record file into list, as reading it in place would have left it: a file
// that did not open leaves the list as it was; otherwise the list holds the parsed records,
// finish(record) runs on each record read whole, in order (what needs the tables and the
// lists loaded before, and may show messages), and then the count line is checked, with a
// warning naming fileName. 1, or 0 when the text broke the grammar.
template <class R, class Finish>
int takeRecordFile(TypedRecordList<R>& list, ParsedRecords parsed, std::string_view fileName,
                   Finish finish) {
    if (!parsed.opened)
        return 1;
    list.records = std::move(parsed.records);
    if (parsed.recordCount)
        list.recordCount = *parsed.recordCount;
    for (int i = 0; i < parsed.complete; ++i)
        finish(list.at(i));
    if (parsed.broken)
        return 0;
    checkRecordCount(list, parsed.complete, fileName);
    return 1;
}

// Writes a whole record file: the count line (the number of records written), each record as
// appendRecord(out, index) puts it, then closingLine and the maintainer's note. 0 when the file
// cannot be written.
int writeRecordFile(std::string_view path, const RecordList& list, std::string_view closingLine,
                    const std::function<void(std::string&, int)>& appendRecord);

// One "KEY \t identifier" line per advance, or "KEY \t NULL" when there are none.
void writeAdvanceLines(std::string& out, std::string_view key,
                       const std::vector<AdvanceRecord*>& advances);

// A flag line: its word and each parameter, every one followed by " \t ".
void writeFlagLine(std::string& out, const FlagEntry& flag);
void writeFlagLines(std::string& out, const std::vector<FlagEntry>& flags);

// In a body read with a brace depth (Improve.txt, terrain.txt), a key that names no field:
// "{" and "}" move depth, and the record's own closing "}" (depth reaching 0) ends the
// body without a flag entry; any other key starts a flag line, read with
// readBracedFlagLine and kept in flags. 0 when the tokens run out.
int readBracedFlag(const TokenReader& reader, int& cursor, int& depth, std::string key,
                   std::vector<FlagEntry>& flags);

// The text of an ENABLING_ADVANCE or OBSOLETE_ADVANCE field as the writer puts it: the
// advances the references name, NULL for none; an identifier that names no advance is
// not written.
void appendAdvanceList(std::string& out, const std::vector<AdvanceRecord*>& advances,
                       ValueForm form);

// How New copies an advance list: the references, with the identifiers rebuilt from them
// (an identifier that names no advance is not carried over), or both as they stand.
enum class AdvanceCopy { ByReference, AsHeld };

// The ENABLING_ADVANCE or OBSOLETE_ADVANCE field of a kind: a line per advance, read one
// identifier a line. Setting it takes the identifiers and lets go of the references, which
// the next resolution makes again.
template <class R, std::vector<AdvanceRecord*> R::*References, PackedStringList R::*Ids,
          AdvanceCopy Copy>
constexpr FieldRow<R> advanceListField(std::string_view key, RefField refers,
                                       bool blankLineAfter = false) {
    FieldRow<R> row;
    row.key = key;
    row.type = FieldType::IdentifierList;
    row.appendValue = [](std::string& out, const R& record, ValueForm form) {
        appendAdvanceList(out, record.*References, form);
    };
    row.readValue = [](const TokenReader& reader, int& cursor, R& record) {
        std::string identifier;
        if (!reader.nextSkipLines(cursor, identifier))
            return 0;
        (record.*Ids).push_back(identifier);
        return 1;
    };
    row.setValue = [](R& record, const TokenList& words) {
        (record.*Ids).clear();
        for (int i = 0; i < words.count; ++i)
            (record.*Ids).push_back(words[i]);
        (record.*References).clear();
        return true;
    };
    row.copyValue = [](R& to, const R& from) {
        to.*References = from.*References;
        if constexpr (Copy == AdvanceCopy::AsHeld) {
            to.*Ids = from.*Ids;
        } else {
            (to.*Ids).clear();
            for (const AdvanceRecord* advance : to.*References)
                (to.*Ids).push_back(advance->identifier());
        }
    };
    row.writeLines = [](std::string& out, const FieldRow<R>& self, const R& record) {
        writeAdvanceLines(out, self.key, record.*References);
    };
    row.blankLineAfter = blankLineAfter;
    row.refers = refers;
    return row;
}
template <class R, AdvanceCopy Copy>
constexpr FieldRow<R> enablingAdvanceField(bool blankLineAfter = false) {
    return advanceListField<R, &R::enablingAdvances, &R::enablingAdvanceIds, Copy>(
        "ENABLING_ADVANCE", RefField::Enabling, blankLineAfter);
}
template <class R, AdvanceCopy Copy>
constexpr FieldRow<R> obsoleteAdvanceField(bool blankLineAfter = false) {
    return advanceListField<R, &R::obsoleteAdvances, &R::obsoleteAdvanceIds, Copy>(
        "OBSOLETE_ADVANCE", RefField::Obsolete, blankLineAfter);
}

// A flag word the record holds as a 0/1 field: written alone on its line when set.
template <class R, int R::*Member> constexpr FieldRow<R> flagWordField(std::string_view key) {
    FieldRow<R> row;
    row.key = key;
    row.type = FieldType::FlagWords;
    row.intMember = Member;
    row.appendValue = [](std::string& out, const R& record, ValueForm) {
        out += record.*Member != 0 ? '1' : '0';
    };
    row.setValue = [](R& record, const TokenList& words) {
        int value = 0;
        if (words.count != 1 || !scanInt(words[0], value))
            return false;
        record.*Member = value != 0 ? 1 : 0;
        return true;
    };
    row.readValue = [](const TokenReader&, int&, R& record) {
        record.*Member = 1;
        return 1;
    };
    row.writtenWhen = [](const R& record) { return record.*Member != 0; };
    row.writeLines = [](std::string& out, const FieldRow<R>& self, const R&) {
        out += self.key;
        out += kLineEnd;
    };
    return row;
}

// The record's enabling and obsolete identifiers to advances. Only an enabling advance
// counts the record among its dependents.
template <class Record> void resolveEnablingAndObsolete(const AdvanceIndex& index, Record& record) {
    resolveAdvanceIds(index, record.enablingAdvanceIds, record.enablingAdvances, &record);
    resolveAdvanceIds(index, record.obsoleteAdvanceIds, record.obsoleteAdvances, nullptr);
}

template <class Record> void unlinkEnablingAndObsolete(Record& record) {
    record.enablingAdvances.clear();
    record.obsoleteAdvances.clear();
}

} // namespace velmora
