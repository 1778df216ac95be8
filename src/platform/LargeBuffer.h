#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Room for buffers of megabytes that are filled at once, right after they
// are made: a page's bytes read from its file, its decoded text, the bytes
// of a save. The system is asked to back them with large pages where it can
// (on Linux, transparent huge pages on advice). Each page the system gives a
// process costs a fault; on some machines, virtual ones above all, a fault
// costs several times the filling of its page, and a large page takes the
// place of 512 of them. Nothing is asked of smaller buffers.
namespace platform {

// From this size on a buffer is advised.
constexpr std::size_t kLargeBufferBytes = std::size_t(4) << 20;

// Advises the whole large pages within [Data, Data + Size), to be given
// when they are first touched: pages touched before keep their size. Does
// nothing where the system has no such advice, or for less than
// kLargeBufferBytes.
void AdviseLargeBuffer(const void *Data, std::size_t Size);

// Reserves room for Count bytes or characters, not yet touched, and
// advises it. What the buffer already holds is kept.
void ReserveLarge(QByteArray &Buffer, qsizetype Count);
void ReserveLarge(QString &Buffer, qsizetype Count);

} // namespace platform
