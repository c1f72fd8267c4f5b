#include "core/app/LanguageSetting.h"

#include <QSettings>
#include <QStringList>
#include <QtEndian>

const QString LanguageSetting::kKeyPath =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor");
const QString LanguageSetting::kValueName = QStringLiteral("Language");
const QString LanguageSetting::kOrganization = QStringLiteral("Merendor");
const QString LanguageSetting::kApplication = QStringLiteral("Lumetra");

namespace {
QByteArray utf16WithTerminator(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

template <typename T>
QByteArray littleEndianBytes(T number)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}
}

// The bytes the registry hands out for the value: text as UTF-16 with its
// terminator, a list of texts each terminated plus a closing terminator,
// numbers little-endian, binary data as it is.
QByteArray LanguageSetting::storedBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::Int:
    case QMetaType::UInt:
        return littleEndianBytes(value.toUInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return littleEndianBytes(value.toULongLong());
    case QMetaType::QStringList: {
        QByteArray bytes;
        for (const QString &text : value.toStringList())
            bytes += utf16WithTerminator(text);
        return bytes + QByteArray(2, '\0');
    }
    default:
        return utf16WithTerminator(value.toString());
    }
}

int LanguageSetting::languageFromValue(const QVariant &value)
{
    if (!value.isValid())
        return kJapanese;
    const QByteArray data = storedBytes(value);
    if (data.isEmpty() || data.size() > kQueryBufferSize)
        return kJapanese;
    const char first = data.at(0);
    return (first >= '1' && first <= '9') ? first - '0' : kJapanese;
}

#ifdef Q_OS_WIN
// A 32-bit installer writes through the registry's 32-bit view, which a
// 64-bit build does not see by default, so that view is asked second.
QVariant LanguageSetting::storedValue()
{
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\") + kKeyPath;
    for (const auto format : {QSettings::NativeFormat, QSettings::Registry32Format}) {
        const QSettings registry(key, format);
        if (registry.contains(kValueName))
            return registry.value(kValueName);
    }
    return {};
}
#else
// QSettings looks in the user's file first and falls back to the system's.
QVariant LanguageSetting::storedValue()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganization, kApplication);
    QString key = kKeyPath + QLatin1Char('/') + kValueName;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return settings.value(key);
}
#endif

int LanguageSetting::read()
{
    return languageFromValue(storedValue());
}
