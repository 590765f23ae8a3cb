#pragma once
// The monkey's actions as lines of text: every action it performs is written as one line,
// so a run can be replayed exactly from its log, and a failing log cut down by deleting
// lines. A line is
//
//   <number> <window> <verb> <target> <argument>
//
// window: "sheet", "box" (a message box), "d<template id>" (a dialog), "m<template id>"
// (a modeless sheet by its first page), with "#<k>" for the k-th of several alike;
// target: "c<control id>" (with "@<k>" for the k-th alike), "tabs", "about", a message
// box button's text, or "-"; argument: percent-encoded UTF-8 after "=". Lines starting
// with "#" are comments.

#include <QString>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora::monkey {

struct Action {
    QString window;
    QString verb;
    QString target = QStringLiteral("-");
    QString argument; // decoded
};

QString encodeArgument(const QString& text);
QString decodeArgument(const QString& encoded);
QString formatAction(long long number, const Action& action);
// Nothing for a comment, a blank or a broken line.
std::optional<Action> parseAction(const QString& line);

// Where performed actions go: the log file (flushed after every line, so it is whole when
// the process dies) and a tail of recent lines for the watchdog's report.
class ActionLog {
public:
    ~ActionLog();
    bool open(const QString& path);
    void write(const QString& line);
    void comment(const QString& text) { write(QStringLiteral("# ") + text); }
    std::vector<std::string> tail() const;

private:
    std::FILE* file_ = nullptr;
    mutable std::mutex mutex_;
    std::deque<std::string> tail_;
};

// The actions of a kept log, in order.
std::vector<Action> readActionLog(const QString& path, bool& ok);

} // namespace velmora::monkey
