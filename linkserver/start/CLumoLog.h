#pragma once
#include "lumolink_start_export.h"
#include <QString>
#include <QtGlobal>

// The program's log file, where a user looks when something went wrong:
// $XDG_STATE_HOME/LumoServerN/LumoServerN.log (~/.local/state when the
// variable is not set). Once installed, every message of the program's
// logging categories (info and above) becomes one line of the file, with
// its time, process, level and category; the messages also go on to
// wherever they went before (the console, the bus's log).
//
// The file is bounded: when a line would take it past the limit it becomes
// LumoServerN.log.1 (the older ones move up, the oldest is dropped) and a
// new file starts. A log that cannot be written never stops the program.
class LUMOLINK_START_EXPORT CLumoLog {
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static constexpr int kKeep = 3;

    static QString DefaultPath();
    // Sends the program's messages to the file at path (made with its
    // folder as needed) as well. Installing again moves to the new path.
    static void Install(const QString &path = DefaultPath(), qint64 maxBytes = kMaxBytes);
    // Messages go back to where they went before Install.
    static void Uninstall();
    // The file in use; empty while none is installed.
    static QString Path();

    // What would end the program without a word leaves a line in the log:
    // an exception that nothing caught (memory that ran short where nothing
    // waits for it) ends the program with the line and exit code 1 instead
    // of an abort; a crash (a bad address, an abort) writes the line and
    // then ends the program as it would have. The lines go to the file
    // installed and to the standard error.
    static void InstallLastWords();

    // One message as it stands in the file: one line, no line breaks.
    static QString Line(QtMsgType type, const char *category, const QString &message);

    // A text a caller gave (an exchange file's path), as a message repeats
    // it: its start and its end, at most kMaxQuoted characters in all, and
    // how many were left out between. Logged whole, a path of a megabyte
    // named twice a call would rotate every earlier line out of the log.
    static constexpr qsizetype kMaxQuoted = 300;
    static QString Quoted(const QString &text);
};
