// Makes "moravel.grf", the about box's animated picture (an animated GIF):
//
//     cmake -S . -B build -DTAVRION_BUILD_ICON_TOOL=ON && cmake --build build --target make_moravel
//     build/bin/make_moravel resources/moravel.grf
//
// The picture is drawn here and belongs to this program (see
// resources/README.md). The letters come from the DejaVu faces
// (fonts-dejavu-core), whose licence allows pictures made with them to be
// used freely.

#include "GifEncoder.h"
#include "ToolStart.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int W = 320;
constexpr int H = 96;

QFont Face(const QString &File, const QString &Fallback, int Pixels)
{
    const int id = QFontDatabase::addApplicationFont(File);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    QFont f(families.isEmpty() ? Fallback : families.first());
    f.setPixelSize(Pixels);
    f.setBold(true);
    return f;
}

// Frame Step of the animation: a shine sweeps over the name (Shine in 0..1,
// or -1 for none) and the caret after it is on or off.
QImage Frame(double Shine, bool Caret, const QFont &Name, const QFont &Mark, const QFont &Small)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x20, 0x4A, 0x87));
    sky.setColorAt(1, QColor(0x10, 0x26, 0x4A));
    p.fillRect(img.rect(), sky);

    // The tag marks around the name.
    p.setFont(Mark);
    p.setPen(QColor(0xF5, 0x79, 0x00));
    p.drawText(QRect(4, 4, 50, 64), Qt::AlignCenter, QStringLiteral("<"));
    p.drawText(QRect(W - 66, 4, 62, 64), Qt::AlignCenter, QStringLiteral("/>"));

    // The name, white, with the shine passing over it.
    QPainterPath name;
    const QFontMetrics fm(Name);
    const QString text = QStringLiteral("Tavrion");
    const int textWidth = fm.horizontalAdvance(text);
    const int x0 = (W - textWidth) / 2;
    const int base = 54;
    name.addText(x0, base, Name, text);
    QLinearGradient fill(x0, 0, x0 + textWidth, 0);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Qt::white);
    if (Shine >= 0) {
        const double c = std::clamp(Shine, 0.0, 1.0);
        fill.setColorAt(std::max(0.0, c - 0.12), Qt::white);
        fill.setColorAt(c, QColor(0xFC, 0xE9, 0x4F));
        fill.setColorAt(std::min(1.0, c + 0.12), Qt::white);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(name.translated(2, 2));
    p.setBrush(fill);
    p.drawPath(name);

    // The caret after the name.
    if (Caret)
        p.fillRect(QRect(x0 + textWidth + 6, base - fm.ascent() + 8, 3, fm.ascent() - 6), QColor(0xF5, 0x79, 0x00));

    p.setFont(Small);
    p.setPen(QColor(0xBA, 0xCB, 0xE2));
    p.drawText(QRect(0, 66, W, 24), Qt::AlignCenter, QStringLiteral("HTML \u00B7 CSS \u00B7 JavaScript"));
    p.end();
    return img;
}

// One palette for every frame: the most frequent colours (5 bits a channel),
// each pixel then takes the nearest of them.
QList<QRgb> Palette(const std::vector<QImage> &Frames)
{
    QHash<quint32, int> counts;
    for (const QImage &f : Frames)
        for (int y = 0; y < f.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(f.constScanLine(y));
            for (int x = 0; x < f.width(); ++x)
                ++counts[(qRed(row[x]) >> 3) << 10 | (qGreen(row[x]) >> 3) << 5 | (qBlue(row[x]) >> 3)];
        }
    std::vector<std::pair<int, quint32>> order;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        order.emplace_back(-it.value(), it.key());
    std::sort(order.begin(), order.end());
    QList<QRgb> palette;
    for (size_t i = 0; i < order.size() && palette.size() < 256; ++i) {
        const quint32 k = order[i].second;
        palette << qRgb(int((k >> 10) & 31) * 255 / 31, int((k >> 5) & 31) * 255 / 31, int(k & 31) * 255 / 31);
    }
    return palette;
}

std::vector<quint8> Indexes(const QImage &Frame, const QList<QRgb> &Palette)
{
    std::vector<quint8> out;
    out.reserve(size_t(Frame.width()) * size_t(Frame.height()));
    QHash<QRgb, quint8> nearest;
    for (int y = 0; y < Frame.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(Frame.constScanLine(y));
        for (int x = 0; x < Frame.width(); ++x) {
            const QRgb c = row[x] | 0xFF000000u;
            auto it = nearest.constFind(c);
            if (it == nearest.constEnd()) {
                int best = 0;
                long bestDistance = -1;
                for (int i = 0; i < Palette.size(); ++i) {
                    const long dr = qRed(c) - qRed(Palette[i]);
                    const long dg = qGreen(c) - qGreen(Palette[i]);
                    const long db = qBlue(c) - qBlue(Palette[i]);
                    const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                it = nearest.insert(c, quint8(best));
            }
            out.push_back(it.value());
        }
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    DrawWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasArguments(args, 2, "make_moravel OUTFILE"))
        return 2;
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QFont name = Face(dejavu + QStringLiteral("DejaVuSerif-Bold.ttf"), QStringLiteral("Serif"), 40);
    const QFont mark = Face(dejavu + QStringLiteral("DejaVuSansMono-Bold.ttf"), QStringLiteral("Monospace"), 46);
    QFont small = Face(dejavu + QStringLiteral("DejaVuSans.ttf"), QStringLiteral("Sans"), 13);
    small.setBold(false);

    // The shine sweeps in ten steps; then the caret blinks three times.
    std::vector<QImage> frames;
    std::vector<int> delays;
    for (int i = 0; i <= 9; ++i) {
        frames.push_back(Frame(-0.1 + i * 1.2 / 9.0, true, name, mark, small));
        delays.push_back(7);
    }
    for (int i = 0; i < 6; ++i) {
        frames.push_back(Frame(-1, i % 2 == 1, name, mark, small));
        delays.push_back(45);
    }

    const QList<QRgb> palette = Palette(frames);
    gifenc::Builder gif;
    gif.Header(W, H, palette, 0).Netscape(0);
    gif.Comment("Tavrion");
    for (size_t i = 0; i < frames.size(); ++i)
        gif.Control(1, delays[i]).Image(0, 0, W, H, Indexes(frames[i], palette));
    gif.Trailer();

    QFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(gif.Bytes) != gif.Bytes.size()) {
        QTextStream(stderr) << "cannot write " << args.at(1) << "\n";
        return 1;
    }
    QTextStream(stdout) << args.at(1) << ": " << frames.size() << " frames, " << palette.size() << " colours, "
                        << gif.Bytes.size() << " bytes\n";
    return 0;
}
