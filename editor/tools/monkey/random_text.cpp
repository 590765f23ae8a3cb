/*
 * Makes up the text for one typing action from a random generator and the text already in the box.
 * A draw out of ten chooses the kind: a long run of characters, a number close to the old one, an
 * empty text, or otherwise one to three fragments joined without a separator. No other source of
 * chance is used, so the same generator state and old text give the same result.
 */
#include "editor/tools/monkey/random_text.h"

#include <QStringList>

namespace velmora::monkey {
namespace {

// The count is the divisor, so it must be above zero; the result lies in 0 to count - 1.
int below(std::mt19937_64& random, int count) {
    return static_cast<int>(random() % static_cast<unsigned>(count));
}

const QStringList& fragments() {
    static const QStringList list = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("5"),
        QStringLiteral("100"), QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
        QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
        QStringLiteral("99999999999999999999"), QStringLiteral("0.5"), QStringLiteral("-0.0"),
        QStringLiteral("3.4e38"), QStringLiteral("1e39"), QStringLiteral("1e-50"),
        QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("0x10"), QStringLiteral(" 7 "),
        QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\""), QStringLiteral("a\"b"),
        QStringLiteral("#"), QStringLiteral("# comment"), QStringLiteral("{"), QStringLiteral("}"),
        QStringLiteral("{ }"), QStringLiteral("\\"), QStringLiteral("C:\\x"), QStringLiteral(".."),
        QStringLiteral("NULL"), QStringLiteral("ADVANCE_"), QStringLiteral("UNIT_"),
        QStringLiteral("Bronze Working"), QStringLiteral("new"), QStringLiteral("x"),
        QStringLiteral("A B"),
        // Windows-1252 letters and signs, and characters it cannot hold.
        QString::fromUtf8("\xC3\xA9\xC3\xBC\xC3\x9F"), QString::fromUtf8("\xE2\x82\xAC"),
        QString::fromUtf8("\xC5\xA0\xC5\xBD\xE2\x80\xB0"), QString::fromUtf8("\xC2\x81"),
        QString::fromUtf8("\xCE\xA9"), QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"),
        QString::fromUtf8("\xD0\x96")};
    return list;
}

QString longText(std::mt19937_64& random) {
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,");
    // Gives 150 to 599 characters.
    const int length = 150 + below(random, 450);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += letters[below(random, static_cast<int>(letters.size()))];
    return text;
}

} // namespace

QString randomText(std::mt19937_64& random, const QString& old) {
    switch (below(random, 10)) {
    case 0:
        return longText(random);
    case 1: {
        // A neighbour of the number already there, if it is one.
        bool number = false;
        // Blanks around the number are ignored, so " 7 " counts as 7. An empty text, "0.5" or a
        // number too large for long long leaves the flag false, and fragments are used instead.
        const long long value = old.trimmed().toLongLong(&number);
        if (number)
            return QString::number(value + below(random, 21) - 10);
        break;
    }
    case 2:
        return {};
    default:
        break;
    }
    QString text;
    // The same fragment can come twice, and joining makes new values: "-1" and "5" give "-15".
    const int parts = 1 + below(random, 3);
    for (int i = 0; i < parts; ++i)
        text += fragments()[below(random, static_cast<int>(fragments().size()))];
    return text;
}

} // namespace velmora::monkey
