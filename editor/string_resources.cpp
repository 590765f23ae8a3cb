/*
 * Looks up a text by number in a table parsed from the embedded strings file on the first call and
 * kept from then on.
 */
#include "editor/string_resources.h"

#include <QFile>
#include <QRegularExpression>
#include <map>

namespace velmora {

QString stringResource(int id) {
    static const std::map<int, QString> strings = [] {
        std::map<int, QString> table;
        QFile file(QStringLiteral(":/strings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return table;
        // The greedy group runs to the last quote, so quotes inside a text are kept.
        static const QRegularExpression line(QString::fromLatin1(R"re(^\s*(\d+)\s+"(.*)"\s*$)re"));
        for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            QRegularExpressionMatch match = line.match(text.trimmed());
            // Other lines are skipped; a repeated number keeps its last text.
            if (match.hasMatch())
                table[match.captured(1).toInt()] = match.captured(2);
        }
        return table;
    }();
    auto it = strings.find(id);
    return it == strings.end() ? QString() : it->second;
}

} // namespace velmora
