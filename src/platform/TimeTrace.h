#pragma once

// Time stamps of the program's start and of its keys, for finding where the
// time goes: with TAVRION_TIME_TRACE set (to anything but empty) the program
// writes, on standard error, lines "tavrion-time MS WHAT", MS counted from
// the start of main(). Off, each call costs a test of one flag.
class QApplication;

namespace platform {

constexpr const char *TimeTraceVariable = "TAVRION_TIME_TRACE";

// Reads the environment; called first thing in main().
void StartTimeTrace();
bool TimeTraceOn();
// Writes one line (when on).
void TraceTime(const char *What);

// Watches the application's windows (when on): each window's exposures, the
// time each of its repaints (painting and putting on the screen) and each
// key takes, and the first paint of each kind of widget.
void WatchWindowTimes(QApplication &App);

} // namespace platform
