#pragma once
// A record kind's fields as data. Each kind declares its fields once, as rows in the order
// its writer puts them out: the file key, the value type and written form, and how the
// value is read, written, copied, got and set. The kind's reader (where its file is keyed),
// its writer, New's copy, the comparison of rule sets and the flags-text check all take
// their fields from the same rows, so a field is one row in one place.
//
// A row's value is got and set in its written form: numbers as the writer formats them,
// identifiers as the file holds them (the entry's identifier where the record has one,
// else the text kept for it), bare or quoted as they would read back. Setting a value does
// what reading it from the file does; an identifier set this way is bound to its entry
// again by the next linking, as after a read.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/record_field.h"
#include "records/rule_record.h"
#include "tables/table_entry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velmora {

enum class FieldType : std::uint8_t {
    Integer,
    Float,
    Identifier,     // one identifier of an entry or a record
    IdentifierList, // identifiers of records (a line each, or one line of them)
    Text,           // a word kept as read (a string-table identifier, a type word)
    FlagWords,      // a word written alone, or several numbers on one line
};

// How a number is written: "%d", "%g", "%.6f".
enum class NumberForm : std::uint8_t { Int, G, Fixed6 };

template <class R> struct FieldRow {
    std::string_view key; // a name in the file's order where the syntax is positional
    FieldType type = FieldType::Integer;
    NumberForm form = NumberForm::Int;

    // A plain field is one member the reader fills from the token after the key.
    int R::*intMember = nullptr;
    float R::*floatMember = nullptr;
    std::string R::*textMember = nullptr; // the identifier or text as read
    // An identifier with an entry: the identifier written (the entry's, else the kept one).
    std::string_view (*identifier)(const R&) = nullptr;
    // Setting it names another entry; the record lets go of the one it had.
    void (*unbind)(R&) = nullptr;

    // A field of its own shape.
    void (*appendValue)(std::string& out, const R&, ValueForm) = nullptr;
    int (*readValue)(const TokenReader&, int& cursor, R&) = nullptr;
    bool (*setValue)(R&, const TokenList& words) = nullptr;
    void (*copyValue)(R& to, const R& from) = nullptr;
    // The lines when not "KEY \t value".
    void (*writeLines)(std::string& out, const FieldRow& row, const R&) = nullptr;

    bool (*writtenWhen)(const R&) = nullptr; // written only when this holds
    bool keyed = true;           // read by its key (not by its place, nor among the flags)
    bool copiedWithBase = false; // New copies it with the record's common part
    bool blankLineAfter = false;
    std::string_view heading;         // comment lines written before the group this row opens
    RefField refers = RefField::None; // what it names, as references and problems call it
};

template <class R> using FieldTable = std::span<const FieldRow<R>>;

// Row builders for the common shapes: a key and the one member its value goes into.
template <class R>
constexpr FieldRow<R> keyedRow(std::string_view key, FieldType type, bool blankLineAfter) {
    FieldRow<R> row;
    row.key = key;
    row.type = type;
    row.blankLineAfter = blankLineAfter;
    return row;
}
template <class R>
constexpr FieldRow<R> intField(std::string_view key, int R::*member, bool blankLineAfter = false) {
    FieldRow<R> row = keyedRow<R>(key, FieldType::Integer, blankLineAfter);
    row.intMember = member;
    return row;
}
template <class R>
constexpr FieldRow<R> floatField(std::string_view key, float R::*member,
                                 bool blankLineAfter = false, NumberForm form = NumberForm::G) {
    FieldRow<R> row = keyedRow<R>(key, FieldType::Float, blankLineAfter);
    row.form = form;
    row.floatMember = member;
    return row;
}
template <class R>
constexpr FieldRow<R> textField(std::string_view key, std::string R::*member,
                                bool blankLineAfter = false) {
    FieldRow<R> row = keyedRow<R>(key, FieldType::Text, blankLineAfter);
    row.textMember = member;
    return row;
}

// A string-table identifier of the record's text.
template <class R> constexpr FieldRow<R> describedBy(FieldRow<R> row) {
    row.refers = RefField::Description;
    return row;
}

template <class R> std::string_view writtenIconId(const R& record) {
    return record.iconEntry ? record.iconEntry->id() : std::string_view(record.iconId);
}
template <class R> void unbindIcon(R& record) {
    record.iconEntry = nullptr;
}
// The icon identifier, which New copies with the record's common part.
template <class R> constexpr FieldRow<R> iconField(std::string_view key) {
    FieldRow<R> row;
    row.key = key;
    row.type = FieldType::Identifier;
    row.textMember = &R::iconId;
    row.identifier = writtenIconId<R>;
    row.unbind = unbindIcon<R>;
    row.copiedWithBase = true;
    row.refers = RefField::Icon;
    return row;
}

// The row of a key, or null.
template <class R> const FieldRow<R>* findField(FieldTable<R> rows, std::string_view key) {
    for (const FieldRow<R>& row : rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

// The row the reader takes a key of the file for, or null (a flag word, or a key the
// file holds only at its place).
template <class R> const FieldRow<R>* findKeyedField(FieldTable<R> rows, std::string_view key) {
    const FieldRow<R>* row = findField(rows, key);
    return row && row->keyed ? row : nullptr;
}

// The name of the field a member holds, as references and problems call it ("" for a
// field that names nothing): what a page's control over that member shows.
template <class R, class M, class T> const char* shownField(FieldTable<R> rows, T M::*member) {
    const T R::*own = member;
    for (const FieldRow<R>& row : rows) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (row.textMember == own)
                return fieldName(row.refers);
        } else if constexpr (std::is_same_v<T, int>) {
            if (row.intMember == own)
                return fieldName(row.refers);
        }
    }
    return fieldName(RefField::None);
}

// The keys the reader takes for fields, in row order.
template <class R> std::vector<std::string_view> keyedFieldKeys(FieldTable<R> rows) {
    std::vector<std::string_view> keys;
    for (const FieldRow<R>& row : rows)
        if (row.keyed)
            keys.push_back(row.key);
    return keys;
}

template <class R>
void appendFieldValue(std::string& out, const FieldRow<R>& row, const R& record, ValueForm form) {
    if (row.appendValue) {
        row.appendValue(out, record, form);
    } else if (row.intMember) {
        appendInt(out, record.*row.intMember);
    } else if (row.floatMember) {
        const float value = record.*row.floatMember;
        out += row.form == NumberForm::Fixed6 ? formatFixed6(value) : formatG(value);
    } else if (row.identifier) {
        appendBare(out, row.identifier(record), form);
    } else if (row.textMember) {
        appendBare(out, record.*row.textMember, form);
    }
}

// The value in its written form, as a text of its own ("" for a field not written).
template <class R> std::string fieldValue(const FieldRow<R>& row, const R& record) {
    std::string text;
    appendFieldValue(text, row, record, ValueForm::Text);
    return text;
}

// Takes a value in its written form, as reading it from the file would. False when it is
// no value of the field (a number that does not read), with the record unchanged.
template <class R> bool setFieldValue(const FieldRow<R>& row, R& record, std::string_view value) {
    TokenList words;
    TokenReader::splitLine(value, words);
    if (row.setValue)
        return row.setValue(record, words);
    if (words.count != 1)
        return false;
    if (row.intMember) {
        int number = 0;
        if (!scanInt(words[0], number))
            return false;
        record.*row.intMember = number;
    } else if (row.floatMember) {
        float number = 0;
        if (!scanFloat(words[0], number))
            return false;
        record.*row.floatMember = number;
    } else if (row.textMember) {
        record.*row.textMember = std::string(words[0]);
        if (row.unbind)
            row.unbind(record);
    } else {
        return false;
    }
    return true;
}

// The value after the key (the cursor stands on the key). 0 when the tokens run out or a
// number does not read. Files read with line-end tokens pass skipLines.
template <class R>
int readFieldValue(const FieldRow<R>& row, const TokenReader& reader, int& cursor, R& record,
                   bool skipLines) {
    if (row.readValue)
        return row.readValue(reader, cursor, record);
    if (row.intMember)
        return skipLines ? reader.nextIntSkipLines(cursor, record.*row.intMember)
                         : reader.nextInt(cursor, record.*row.intMember);
    if (row.floatMember)
        return reader.nextFloat(cursor, record.*row.floatMember);
    if (row.textMember)
        return skipLines ? reader.nextSkipLines(cursor, record.*row.textMember)
                         : reader.next(cursor, record.*row.textMember);
    return 0;
}

// The row's lines as the writer lays them out.
template <class R>
void appendFieldLines(std::string& out, const FieldRow<R>& row, const R& record) {
    if (!row.heading.empty())
        appendDiskText(out, row.heading);
    if (row.writtenWhen && !row.writtenWhen(record))
        return;
    if (row.writeLines) {
        row.writeLines(out, row, record);
    } else {
        out += row.key;
        out += " \t ";
        appendFieldValue(out, row, record, ValueForm::Disk);
        out += kLineEnd;
    }
    if (row.blankLineAfter)
        out += kLineEnd;
}
template <class R> void appendFieldLines(std::string& out, FieldTable<R> rows, const R& record) {
    for (const FieldRow<R>& row : rows)
        appendFieldLines(out, row, record);
}

// New's copy of every row not copied with the record's common part.
template <class R> void copyFields(FieldTable<R> rows, R& to, const R& from) {
    for (const FieldRow<R>& row : rows) {
        if (row.copiedWithBase)
            continue;
        if (row.copyValue)
            row.copyValue(to, from);
        else if (row.intMember)
            to.*row.intMember = from.*row.intMember;
        else if (row.floatMember)
            to.*row.floatMember = from.*row.floatMember;
        else if (row.textMember)
            to.*row.textMember = from.*row.textMember;
    }
}

} // namespace velmora
