/*
 * Keeps settings in INI files through QSettings, one file for each key path. The constructor fixes
 * the file through StorageFile, so SetStorageRoot affects only objects built after it. Single
 * values are addressed through KeyName, while ReadSection and EraseSection make the same
 * replacement of "/" themselves. Flush and the destructor write changes out.
 */
#include "platform/Registry.h"

#include "platform/shell/ShellNamespace.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString g_root;

QString KeyName(const QString &Section, const QString &Ident)
{
    // Sections are groups; "/" and "\" would nest further, so they are kept
    // as part of the name.
    QString s = Section, i = Ident;
    // Section "a/b" with Ident "c" becomes "a", U+001F, "b/c": one group and one key.
    s.replace(u'/', u'\x1F');
    i.replace(u'/', u'\x1F');
    return s + u'/' + i;
}
} // namespace

void TRegIniFile::SetStorageRoot(const QString &Folder) { g_root = Folder; }

QString TRegIniFile::StorageFile(const QString &KeyPath)
{
    QString root = g_root;
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList parts = KeyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    // A path that is empty or just "Software" has no part left to name a file, so it goes to
    // Default.conf.
    if (parts.isEmpty())
        parts << QStringLiteral("Default");
    const QString file = parts.takeLast() + QStringLiteral(".conf");
    parts << file;
    return QDir(root).filePath(parts.join(u'/'));
}

TRegIniFile::TRegIniFile(const QString &KeyPath)
    : m_settings(std::make_unique<QSettings>(StorageFile(KeyPath), QSettings::IniFormat))
{
}

TRegIniFile::~TRegIniFile() { m_settings->sync(); }

QString TRegIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const QVariant v = m_settings->value(KeyName(Section, Ident));
    return v.isValid() ? v.toString() : Default;
}

int TRegIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    const QVariant v = m_settings->value(KeyName(Section, Ident));
    if (!v.isValid())
        return Default;
    bool ok = false;
    // Values read from an INI file arrive as text, so the number is parsed here: " 12 " gives 12,
    // while "abc" gives Default.
    const int i = v.toString().trimmed().toInt(&ok);
    return ok ? i : Default;
}

bool TRegIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    // Written as 0 or 1; a settings file edited by hand may say false or true.
    const QString text = m_settings->value(KeyName(Section, Ident)).toString().trimmed();
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // Missing values and other words such as "yes" fail to parse in ReadInteger and so give
    // Default; a number other than 0 counts as true.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

bool TRegIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    return m_settings->contains(KeyName(Section, Ident));
}

QByteArray TRegIniFile::ReadBinaryData(const QString &Section, const QString &Ident) const
{
    return m_settings->value(KeyName(Section, Ident)).toByteArray();
}

QString TRegIniFile::ReadFileName(const QString &Section, const QString &Ident, const QString &Default) const
{
    const QVariant v = m_settings->value(KeyName(Section, Ident));
    if (!v.isValid())
        return Default;
    // The stored type tells which way WriteFileName went: a byte array holds the raw bytes of the
    // name, anything else is plain text.
    if (v.typeId() == QMetaType::QByteArray)
        return platform::shell::DecodeFileName(v.toByteArray());
    return v.toString();
}

QStringList TRegIniFile::ReadSection(const QString &Section) const
{
    QString s = Section;
    s.replace(u'/', u'\x1F');
    // The group is state of m_settings and would prefix the keys of later calls, so endGroup must
    // follow before the method returns.
    m_settings->beginGroup(s);
    QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    for (QString &k : keys)
        k.replace(u'\x1F', u'/');
    return keys;
}

void TRegIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    m_settings->setValue(KeyName(Section, Ident), Value);
}

void TRegIniFile::WriteFileName(const QString &Section, const QString &Ident, const QString &Path)
{
    const QByteArray bytes = platform::shell::EncodeFileName(Path);
    // Bytes that are not valid UTF-8 decode to replacement characters, so the comparison fails and
    // the bytes themselves are stored.
    if (QString::fromUtf8(bytes) == Path)
        m_settings->setValue(KeyName(Section, Ident), Path);
    else
        m_settings->setValue(KeyName(Section, Ident), bytes);
}

void TRegIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    m_settings->setValue(KeyName(Section, Ident), Value);
}

void TRegIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    // Stored as a number, so ReadInteger can read the value as well as ReadBool.
    m_settings->setValue(KeyName(Section, Ident), Value ? 1 : 0);
}

void TRegIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    m_settings->remove(KeyName(Section, Ident));
}

void TRegIniFile::EraseSection(const QString &Section)
{
    QString s = Section;
    s.replace(u'/', u'\x1F');
    // Given the name of a group, remove deletes the group with all its keys.
    m_settings->remove(s);
}

bool TRegIniFile::Flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
