// Replace all, the entity conversions, compression and tag stripping on
// large generated pages of 5 MB and 10 MB, through the editor's own
// commands (the rewrite, the undo step and the coloured reload of the
// document), each beside sed doing the equivalent rewrite of the same page
// into a file: the same replacement, the same entity tables as sed
// scripts, the runs of blanks and line breaks squeezed, the tags taken
// out. Each is timed in three rounds and the best kept, on both sides.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_findreplace
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_findreplace [megabytes ...]

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/Entities.h"
#include "app/FindReplace.h"
#include "app/TagCompression.h"
#include "app/main.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using bench::Ms;

namespace {

struct Times
{
    double replaceAll = 0;   // the command: rewrite, undo step, coloured reload
    double replaceText = 0;  // the rewrite alone
    double sed = 0;
    double toEntities = 0;
    double sedEntities = 0;
    double toCharacters = 0;
    double sedCharacters = 0;
    double compression = 0;
    double sedCompression = 0;
    double stripping = 0;
    double sedStripping = 0;
};

// Text for a sed pattern (Pattern) or replacement, its special characters
// escaped.
QByteArray SedEscaped(const QString &S, bool Pattern)
{
    const QByteArray special = Pattern ? QByteArray("/\\.*[]^$") : QByteArray("/\\&");
    QByteArray r;
    for (const char c : S.toUtf8()) {
        if (special.contains(c))
            r += '\\';
        r += c;
    }
    return r;
}

// The sed scripts of the two entity conversions, from the editor's own
// table: each character with an entity to it, and back (with the ";" that
// may follow).
QByteArray SedScript(bool ToEntities)
{
    QByteArray script;
    QList<QChar> characters{QChar(char16_t(0x2122))};
    for (char16_t u = 0xA0; u <= 0xFF; ++u)
        characters << QChar(u);
    for (const QChar c : characters) {
        const QString entity = app::EntityOf(c);
        if (entity.isEmpty())
            continue;
        QString name = entity;
        name.chop(1); // the ";"
        if (ToEntities)
            script += "s/" + SedEscaped(QString(c), true) + "/" + SedEscaped(entity, false) + "/g\n";
        else
            script += "s/" + SedEscaped(name, true) + ";\\?/" + SedEscaped(QString(c), false) + "/g\n";
    }
    if (!ToEntities)
        script += "s/&#14[56];\\?/'/g\ns/&#14[78];\\?/\"/g\n";
    return script;
}

// sed over the page file In, into Out; the milliseconds it took.
double Sed(const QStringList &Arguments, const QString &In, const QString &Out)
{
    QProcess sed;
    sed.setStandardOutputFile(Out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sed.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    sed.start(QStringLiteral("sed"), QStringList(Arguments) << In);
    sed.waitForFinished(-1);
    const double ms = Ms(t);
    if (sed.exitCode() != 0) {
        std::fprintf(stderr, "sed failed: %s\n", sed.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

constexpr int kRounds = 3;

// Runs a command of the form, answering its questions; the time it took.
template <typename Command>
double Timed(const std::vector<int> &Answers, Command &&Run)
{
    platform::DialogScript script;
    for (int a : Answers)
        script.answer(a);
    QElapsedTimer t;
    t.start();
    Run();
    const double ms = Ms(t);
    if (script.unexpected() != 0 || script.pending() != 0) {
        std::fprintf(stderr, "the command asked something unexpected\n");
        std::exit(1);
    }
    return ms;
}

Times Measure(TMainForm &Form, double Megabytes, const QString &Folder)
{
    using namespace platform;
    Times r;
    // French, so that it has accents to convert.
    const QString page = bench::GeneratePage(qsizetype(Megabytes * 1024 * 1024), bench::PageText::French);
    const QByteArray bytes = page.toUtf8();
    std::printf("\npage: %.2f MB of UTF-8, %lld characters, %lld lines, %lld times \"texte\"\n",
                bytes.size() / 1048576.0, static_cast<long long>(page.size()),
                static_cast<long long>(page.count(QLatin1String("\r\n"))),
                static_cast<long long>(page.count(QLatin1String("texte"))));

    // sed on the same page: the same replacement, written to a file.
    const QString in = Folder + QStringLiteral("/page.html");
    const QString out = Folder + QStringLiteral("/sed.html");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(1);
    file.close();
    const QString scratch = Folder + QStringLiteral("/sed-other.html");
    const QString forward = Folder + QStringLiteral("/to-entities.sed");
    const QString backward = Folder + QStringLiteral("/to-characters.sed");
    for (const auto &[name, to] : {std::pair{forward, true}, std::pair{backward, false}}) {
        QFile script(name);
        if (!script.open(QIODevice::WriteOnly) || script.write(SedScript(to)) < 0)
            std::exit(1);
    }
    QElapsedTimer t;
    t.start();
    const app::TTextRewrite rewritten =
        app::ReplaceAllInText(page, QStringLiteral("texte"), QStringLiteral("paroles"), false, true);
    r.replaceText = Ms(t);

    // Each side is timed in kRounds rounds (the commands on a fresh window
    // each time) and the best of each is kept, so that a busy machine does
    // not decide the ratios.
    const auto best = [](double &Field, double Ms) { Field = Field > 0 ? std::min(Field, Ms) : Ms; };
    for (int round = 0; round < kRounds; ++round) {
        best(r.sed, Sed({QStringLiteral("s/texte/paroles/g")}, in, out));
        best(r.sedEntities, Sed({QStringLiteral("-f"), forward}, in, scratch));
        best(r.sedCharacters, Sed({QStringLiteral("-f"), backward}, in, scratch));
        best(r.sedCompression, Sed({QStringLiteral("-z"), QStringLiteral("-E"), QStringLiteral("s/[ \\r\\n]+/ /g")}, in, scratch));
        best(r.sedStripping, Sed({QStringLiteral("-z"), QStringLiteral("s/<[^>]*>//g")}, in, scratch));

        TMDIChild *child = Form.CreateDocumentWindow(QStringLiteral("big.html"), page);
        QApplication::processEvents();
        best(r.replaceAll, Timed({IDOK}, [&] {
            Form.ReplaceAll(QStringLiteral("texte"), QStringLiteral("paroles"), 0, false, true, true);
        }));
        if (round == 0) {
            QFile sedOut(out);
            sedOut.open(QIODevice::ReadOnly);
            const bool same =
                child->Memo1->Text().toUtf8() == sedOut.readAll() && rewritten.Text == child->Memo1->Text();
            std::printf("replace all: %d replacements, %s sed's result\n", rewritten.Count,
                        same ? "the same as" : "NOT");
        }
        best(r.toEntities, Timed({IDYES, IDOK}, [&] { Form.Conversioncaractres1Click(nullptr); }));
        best(r.toCharacters, Timed({IDYES, IDOK}, [&] { Form.Retourverscaractres1Click(nullptr); }));
        best(r.compression, Timed({IDYES, IDOK}, [&] { Form.Compact1Click(nullptr); }));
        // Stripping the whole document (nothing selected: the question).
        child->Memo1->SetSelStart(0);
        best(r.stripping, Timed({IDYES}, [&] { Form.MnuSupprimerBaliseClick(nullptr); }));
        child->AllowClose();
        delete child->parentWidget();
    }
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(0.1, atof(argv[i])));
    if (sizes.empty())
        sizes = {5.0, 10.0};

    TMainForm form;
    form.resize(1000, 750);
    form.show();
    QApplication::processEvents();

    std::vector<Times> all;
    for (double mb : sizes)
        all.push_back(Measure(form, mb, program.Folder()));

    std::printf("\n%-44s", "milliseconds, best of 3 rounds");
    for (double mb : sizes)
        std::printf("%10.1f MB", mb);
    if (sizes.size() >= 2)
        std::printf("   last/first");
    std::printf("\n");
    const std::pair<const char *, double Times::*> rows[] = {
        {"replace all (command, with the recolouring)", &Times::replaceAll},
        {"replace all (the rewrite alone)", &Times::replaceText},
        {"sed, the same replacement", &Times::sed},
        {"characters to entities (command)", &Times::toEntities},
        {"sed, the same table", &Times::sedEntities},
        {"entities to characters (command)", &Times::toCharacters},
        {"sed, the same table", &Times::sedCharacters},
        {"tag compression (command)", &Times::compression},
        {"sed, blanks and line breaks squeezed", &Times::sedCompression},
        {"tag stripping, whole document (command)", &Times::stripping},
        {"sed, tags taken out", &Times::sedStripping},
    };
    for (const auto &[name, field] : rows) {
        std::printf("%-44s", name);
        for (const Times &t : all)
            std::printf("%13.1f", t.*field);
        if (all.size() >= 2)
            std::printf("%13.2f", all.back().*field / std::max(1e-6, all.front().*field));
        std::printf("\n");
    }
    const std::pair<const char *, std::pair<double Times::*, double Times::*>> ratios[] = {
        {"ratio replace all / sed", {&Times::replaceAll, &Times::sed}},
        {"ratio characters to entities / sed", {&Times::toEntities, &Times::sedEntities}},
        {"ratio entities to characters / sed", {&Times::toCharacters, &Times::sedCharacters}},
        {"ratio tag compression / sed", {&Times::compression, &Times::sedCompression}},
        {"ratio tag stripping / sed", {&Times::stripping, &Times::sedStripping}},
    };
    for (const auto &[name, fields] : ratios) {
        std::printf("%-44s", name);
        for (const Times &t : all)
            std::printf("%13.2f", t.*fields.first / std::max(1e-6, t.*fields.second));
        std::printf("\n");
    }
    return 0;
}
