/*
 * Turns actions into log lines and back, and keeps the log of a run. formatAction puts an action
 * on one line of five fields parted by spaces, its argument passed through encodeArgument;
 * readActionLog hands the lines of a file to parseAction, which undoes this with decodeArgument.
 * ActionLog sends a line to its file, if one is open, and to a short tail in memory, both under
 * one mutex.
 */
#include "editor/tools/monkey/action_log.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace velmora::monkey {
namespace {

constexpr std::size_t kTailLines = 40;

// A space would split the fields of the line and a bare % would look like an escape, so both are
// escaped, as are control bytes and those from 0x7F up.
bool plainByte(unsigned char byte) {
    return byte > 0x20 && byte < 0x7F && byte != '%';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QString encodeArgument(const QString& text) {
    // The "=" keeps an empty argument as a field of its own, which parseAction needs to count
    // five.
    QString encoded = QStringLiteral("=");
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (plainByte(byte))
            encoded += QLatin1Char(c);
        else
            encoded += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString decodeArgument(const QString& encoded) {
    const QByteArray in = encoded.mid(encoded.startsWith(QLatin1Char('=')) ? 1 : 0).toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // The bound lets an escape end the string: for "%41", i is 0 and 2 < 3, giving 4 * 16 + 1
        // = 65, an "A". A % without two hex digits after it stays as text.
        if (in[i] == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 &&
            hexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return QString::fromUtf8(out);
}

QString formatAction(long long number, const Action& action) {
    // The four strings go in with one arg call, so a "%20" in the encoded argument is not taken
    // for a place marker.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(number)
        .arg(action.window, action.verb, action.target, encodeArgument(action.argument));
}

std::optional<Action> parseAction(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // The number is counted as a field but not used, so deleting lines needs no renumbering.
    const QStringList fields = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 5 || !fields[4].startsWith(QLatin1Char('=')))
        return std::nullopt;
    return Action{fields[1], fields[2], fields[3], decodeArgument(fields[4])};
}

ActionLog::~ActionLog() {
    if (file_)
        std::fclose(file_);
}

bool ActionLog::open(const QString& path) {
    file_ = std::fopen(QFile::encodeName(path).constData(), "w");
    return file_ != nullptr;
}

void ActionLog::write(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fprintf(file_, "%s\n", bytes.constData());
        std::fflush(file_);
    }
    tail_.emplace_back(bytes.constData());
    if (tail_.size() > kTailLines)
        tail_.pop_front();
}

std::vector<std::string> ActionLog::tail() const {
    // The copy is made under the lock, so a write on another thread cannot change the deque
    // meanwhile.
    std::lock_guard lock(mutex_);
    return {tail_.begin(), tail_.end()};
}

std::vector<Action> readActionLog(const QString& path, bool& ok) {
    std::vector<Action> actions;
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!ok)
        return actions;
    QTextStream in(&file);
    while (!in.atEnd())
        if (std::optional<Action> action = parseAction(in.readLine()))
            actions.push_back(*action);
    return actions;
}

} // namespace velmora::monkey
