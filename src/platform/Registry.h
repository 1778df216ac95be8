#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The user's settings store, addressed as the program's registry key was:
// a key path such as "\Software\Kestrova Media\Tavrion" whose sections are
// sub-keys holding strings, integers and Booleans (integers 0 and 1).
// Each key is one settings file of the user's configuration folder
// ("<config>/Kestrova Media/Tavrion.conf" for the key above).
class TRegIniFile
{
public:
    explicit TRegIniFile(const QString &KeyPath);
    ~TRegIniFile(); // writes what was changed

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    QStringList ReadSection(const QString &Section) const;
    // A binary value (stored as a byte array); empty when it is missing.
    QByteArray ReadBinaryData(const QString &Section, const QString &Ident) const;
    // A file path, read back with the bytes of its name as they were
    // written (see WriteFileName).
    QString ReadFileName(const QString &Section, const QString &Ident, const QString &Default) const;

    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);
    void WriteBool(const QString &Section, const QString &Ident, bool Value);
    // A file path: a name in UTF-8 is stored as text, as WriteString stores
    // it; one holding other bytes (see platform::shell::DecodeFileName) is
    // stored as those bytes, which text would turn into replacement
    // characters.
    void WriteFileName(const QString &Section, const QString &Ident, const QString &Path);
    void DeleteKey(const QString &Section, const QString &Ident);
    void EraseSection(const QString &Section);

    // Flushes to disk; false when the store could not be written.
    bool Flush();

    // The file that holds KeyPath.
    static QString StorageFile(const QString &KeyPath);

    // Puts every key under Folder instead of the user's configuration folder
    // (tests use a scratch folder); an empty folder restores the default.
    static void SetStorageRoot(const QString &Folder);

private:
    std::unique_ptr<QSettings> m_settings;
};
