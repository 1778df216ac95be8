// The plain editor bench/startup.sh starts beside the program: QScintilla
// with its HTML lexer, the page named on the command line read (UTF-8) and
// shown, words wrapped as the editor wraps them with its margins on, the
// window maximised. It colours what it shows, as its users see it.
//
//   startup_peer PAGE

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setLexer(new QsciLexerHTML(&editor));
    editor.setWrapMode(QsciScintilla::WrapWord);
    editor.setText(QString::fromUtf8(f.readAll()));
    editor.setWindowTitle(QFile::decodeName(argv[1]));
    editor.showMaximized();
    return app.exec();
}
