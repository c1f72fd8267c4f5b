/*
 * Turns "Name|*.a;*.b|..." filter strings into Qt's "Name (*.a *.b)" entries and handles wildcard
 * names. suffixOf() gives a pattern's last dot-separated part, and refusedSaveName() words the
 * refusal of a save name that is a pattern.
 */
#include "core/common/FileFilter.h"

#include <QFileInfo>

QStringList FileFilter::toQtFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are read as name and pattern pairs; a lone trailing part or an empty name ends the
    // list. Example: "Param|*.esc;*.ESC|" gives the single entry "Param (*.esc *.ESC)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i];
        if (name.isEmpty())
            break;
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';')))
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        result << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

bool FileFilter::isPattern(const QString &fileName)
{
    return fileName.contains(QLatin1Char('*')) || fileName.contains(QLatin1Char('?'));
}

QString FileFilter::suffixOf(const QString &pattern)
{
    // Example: "*.esc" gives "esc", while "*.*" gives an empty string.
    const QString suffix = pattern.section(QLatin1Char('.'), -1);
    return suffix == QLatin1String("*") ? QString() : suffix;
}

QString FileFilter::refusedSaveName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // An acceptable name gives an empty string, so callers test isEmpty().
    if (!isPattern(name))
        return QString();
    return QStringLiteral("\"%1\" is not a file name: * and ? stand for any characters.\n"
                          "Type the name of the file to save.")
        .arg(name);
}
