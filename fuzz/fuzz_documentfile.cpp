// Random file bytes through the reading and writing of documents: the text
// handed to the editor has CR LF breaks only; written back in the format it was read with, it gives
// the very bytes that were read. Read from a file, a slice at a time, the
// bytes give what they give decoded whole, wherever a slice ends in them
// (slices of a few bytes, so that they end in many places of one input).
// Edited (a line taken out, a line put in, a line changed, chosen by the
// input), the text is written without loss and reads back as the edited
// text.

#include "platform/DocumentFile.h"

#include <QStringList>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

void CheckEditorText(const QString &Text)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text.at(i) == u'\r')
            Check(i + 1 < Text.size() && Text.at(i + 1) == u'\n');
        if (Text.at(i) == u'\n')
            Check(i > 0 && Text.at(i - 1) == u'\r');
    }
}

// A text that is not held whole.
class PartSource : public platform::TextSource
{
public:
    explicit PartSource(const QString &Text) : m_text(Text) {}
    qsizetype Length() const override { return m_text.size(); }
    void Read(qsizetype From, qsizetype To, QChar *Out) const override
    {
        std::copy(m_text.constData() + From, m_text.constData() + To, Out);
    }

private:
    const QString &m_text;
};

// Written in Format and read back, Text is itself again.
void CheckWritten(const QString &Text, const platform::TextFormat &Format)
{
    bool lossless = false;
    platform::TextFormat written;
    const QByteArray bytes = platform::EncodeDocument(Text, Format, &lossless, &written);
    if (!lossless)
        return; // a character beyond Windows-1252: the caller writes UTF-8
    platform::TextFormat again;
    const QString back = platform::DecodeDocument(bytes, again);
    // (Unless the bytes now read otherwise: Windows-1252 bytes that became
    // valid UTF-8, a text that now starts with what reads as a mark.)
    if (again.encoding == Format.encoding && !(Format.encoding == platform::TextFormat::Utf8 && Text.startsWith(QChar(0xFEFF))))
        Check(back == Text);
    // The next save of the same text gives the same bytes.
    Check(platform::EncodeDocument(Text, written) == bytes);
}

// Read from a file, Bytes give the text and the format they give decoded
// whole. The file is one of memory, made once and written over for each
// run: the reader sees a regular file by its name, and no disk is touched.
void CheckReadFromFile(const QByteArray &Bytes)
{
    static const int fd = ::memfd_create("fuzz_documentfile", MFD_CLOEXEC);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const bool written = fd >= 0 && ::ftruncate(fd, 0) == 0
                         && ::pwrite(fd, Bytes.constData(), size_t(Bytes.size()), 0) == Bytes.size();
    if (!written)
        return;
    QString text;
    platform::TextFormat format;
    Check(platform::ReadDocument(path, text, format) == platform::ReadStatus::Read);
    platform::TextFormat whole;
    Check(text == platform::DecodeDocument(Bytes, whole));
    Check(format.encoding == whole.encoding && format.lineEnd == whole.lineEnd && bool(format.lines) == bool(whole.lines));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 16 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    if (platform::HoldsNul(bytes))
        return 0; // refused whole by the reader

    platform::TextFormat format;
    const QString text = platform::DecodeDocument(bytes, format);
    CheckEditorText(text);

    bool lossless = false;
    const QByteArray written = platform::EncodeDocument(text, format, &lossless);
    Check(lossless);
    Check(written == bytes);
    // Counted without being kept, the bytes are as many; made from the text
    // read a part at a time, they are the same.
    platform::DocumentBytes counted(text, format);
    Check(counted.Size() == bytes.size() && counted.MaxSize() >= bytes.size());
    const PartSource parts(text);
    platform::DocumentBytes read(parts, format);
    QByteArray made;
    for (QByteArrayView slice = read.Next(); !slice.isEmpty(); slice = read.Next())
        made += slice;
    Check(made == bytes && read.Lossless());

    // From a file: as it is, and behind enough bytes that the end of the
    // first slice falls in its first four. The reader takes slices of 4 to
    // 67 bytes here (the middle byte chooses): what it does at a slice's end
    // is the same for any size, and in a short file slices then end all
    // over the input.
    platform::ReadSliceBytes = 4 + (Size > 0 ? Data[Size / 2] % 64 : 0);
    CheckReadFromFile(bytes);
    if (Size > 0)
        CheckReadFromFile(QByteArray(std::max<qsizetype>(0, platform::ReadSliceBytes - 1 - Data[0] % 4), 'a') + bytes);
    platform::ReadSliceBytes = platform::kReadSlice;

    // An edit, chosen by the first and last bytes.
    if (Size < 2)
        return 0;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    const qsizetype at = qsizetype(Data[0]) % lines.size();
    switch (Data[Size - 1] % 3) {
    case 0:
        if (lines.size() > 1)
            lines.removeAt(at);
        break;
    case 1:
        lines.insert(at, QStringLiteral("<HR>"));
        break;
    default:
        lines[at] += u'!';
        break;
    }
    CheckWritten(lines.join(QStringLiteral("\r\n")), format);
    return 0;
}
