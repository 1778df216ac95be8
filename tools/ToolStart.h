#pragma once

// The start of the picture-making tools: they draw without a display and
// take their output from the command line.

#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

// Draws on the offscreen platform unless another one is named. Called
// before the application is made.
inline void DrawWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// True when Arguments (the program's name first) hold at least Count
// entries; else writes the usage line Usage and gives false.
inline bool HasArguments(const QStringList &Arguments, int Count, const char *Usage)
{
    if (Arguments.size() >= Count)
        return true;
    QTextStream(stderr) << "usage: " << Usage << "\n";
    return false;
}
