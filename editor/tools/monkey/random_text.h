#pragma once
// What the monkey types into a box: numbers at and beyond the limits of their types,
// blanks, quotes, "#", braces, long texts, Windows-1252 letters and characters outside it.

#include <QString>
#include <random>

namespace velmora::monkey {

QString randomText(std::mt19937_64& random, const QString& old);

} // namespace velmora::monkey
