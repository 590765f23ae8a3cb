#include "records/record_file_support.h"

#include "tables/table_entry.h"

namespace velmora {

RecordFileStart startRecordFile(TokenReader& reader, int& cursor, std::string_view path,
                                bool withLineEnds, RecordList& list) {
    if (!reader.open(path))
        return RecordFileStart::Missing;
    list.records.clear();
    reader.readTokens(withLineEnds);
    if (reader.tokens.count == 0)
        return RecordFileStart::Broken;
    cursor = -1;
    const int read = withLineEnds ? reader.nextIntSkipLines(cursor, list.recordCount)
                                  : reader.nextInt(cursor, list.recordCount);
    return read ? RecordFileStart::Ready : RecordFileStart::Broken;
}

void checkRecordCount(RecordList& list, int read, std::string_view fileName) {
    if (read == list.recordCount)
        return;
    std::string message = "Warning:\nNumber at the top of ";
    message += fileName;
    message += " is wrong!";
    list.messages().show(message);
    list.recordCount = read;
}

void writeAdvanceLines(std::string& out, std::string_view key,
                       const std::vector<AdvanceRecord*>& advances) {
    if (advances.empty()) {
        out += key;
        out += " \t NULL\n";
        return;
    }
    for (const AdvanceRecord* advance : advances) {
        out += key;
        out += " \t ";
        out += bareValue(advance->identifier());
        out += '\n';
    }
}

void writeFlagLine(std::string& out, const FlagEntry& flag) {
    out += bareValue(flag.name);
    out += " \t ";
    for (const std::string& param : flag.params) {
        out += bareValue(param);
        out += " \t ";
    }
    out += '\n';
}

void writeFlagLines(std::string& out, const std::vector<FlagEntry>& flags) {
    for (const FlagEntry& flag : flags)
        writeFlagLine(out, flag);
}

} // namespace velmora
