#pragma once

// The predefined applets beside the program: the catalogue "ref/appletse.ref"
// (a tree of names, the leaves being applets), one template per applet in
// "EScripts/java/<name>.scr" and the applets' class files under "EJava/".
//
// A template's line 1 is the applet's help topic in "help/applets", line 2
// its class files ("folder/First.class;Second.class", the folder relative to
// "EJava/"), then the APPLET element the dialog reads.

#include "platform/TreeText.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TAppletTemplate
{
    int HelpContext = 0;    // 0 when line 1 is not a number
    QString Folder;         // below "EJava/", ending with "/" unless empty
    QStringList ClassFiles; // file names in that folder
    QString Text;           // the whole template

    // The class files as one text, "First.class;Second.class".
    QString ClassFileText() const { return ClassFiles.join(u';'); }
};

// The template's lines 1 and 2 read; a folder or file that would lead out
// of "EJava/" (an absolute path or "..") gives no class files.
TAppletTemplate ParseAppletTemplate(const QString &Text);

struct TAppletCatalogue
{
    QList<platform::TTreeTextNode> Nodes;
    QList<bool> HasChildren; // one per node
    // Whether node Index is an applet (a node without children).
    bool IsApplet(int Index) const;
};

// The catalogue of ProgramFolder ("/" at its end); empty when the file is
// missing or unreadable.
TAppletCatalogue ReadAppletCatalogue(const QString &ProgramFolder);

// The template file of applet Node; empty when the name cannot be a file
// name of that folder.
QString AppletTemplateFile(const QString &ProgramFolder, const QString &Node);
// Reads it; false when it is missing or unreadable.
bool ReadAppletTemplate(const QString &FileName, TAppletTemplate &Template);
