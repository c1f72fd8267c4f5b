/*
 * Keeps one process-wide record of the installed program and Qt catalogues and switches them as a
 * pair. use() removes and deletes the translators installed before. For a language the program
 * carries, it then loads qtbase_<code> from Qt's folder or the program's translations folder and
 * lumetra_<code> from the resources, and installs each one found. It raises a generation counter
 * last. available() derives the codes from the resource catalogue names.
 */
#include "core/app/Translations.h"

#include "core/app/LanguageSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <memory>

const QString Translations::kEnglish = QStringLiteral("en");
const QString Translations::kJapanese = QStringLiteral("ja");

namespace {
// Owned by the application, so that none outlives it.
struct Installed {
    // QPointer turns null if the application deletes the translator, its parent, so remove() never
    // touches a freed one.
    QPointer<QTranslator> program;
    QPointer<QTranslator> qt;
    // Starts as English, so use(kEnglish) before anything is installed changes nothing and returns
    // true.
    QString code = Translations::kEnglish;
    int generation = 0;
};

Installed &installed()
{
    static Installed state;
    return state;
}

void remove(QPointer<QTranslator> &translator)
{
    // Null when nothing was loaded for the language or the translator is already gone.
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    // Deleting it also clears the QPointer, so the record is empty before the next install.
    delete translator;
}

QTranslator *loaded(const QString &file, const QStringList &folders)
{
    // Parented to the application so that an installed translator is freed with it; the unique_ptr
    // deletes it at once when no folder holds the file.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString &folder : folders) {
        // The first folder that holds the file wins; QTranslator::load also tries the name with
        // the .qm suffix.
        if (translator->load(file, folder))
            return translator.release();
    }
    return nullptr;
}

QStringList qtCatalogueFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

const QString kCataloguePrefix = QStringLiteral("lumetra_");
const QString kCatalogueSuffix = QStringLiteral(".qm");
const QString kCatalogueFolder = QStringLiteral(":/i18n");

QTranslator *installedFrom(const QString &file, const QStringList &folders)
{
    QTranslator *translator = loaded(file, folders);
    if (translator)
        QCoreApplication::installTranslator(translator);
    return translator;
}
}

QString Translations::codeFor(int languageNumber)
{
    return LanguageSetting::isJapanese(languageNumber) ? kJapanese : kEnglish;
}

QStringList Translations::available()
{
    QStringList codes{kEnglish};
    const QStringList catalogues = QDir(kCatalogueFolder).entryList({kCataloguePrefix + QLatin1Char('*') + kCatalogueSuffix},
                                                                    QDir::Files);
    for (const QString &catalogue : catalogues)
        codes << catalogue.mid(kCataloguePrefix.size(), catalogue.size() - kCataloguePrefix.size() - kCatalogueSuffix.size());
    // Example: catalogues for de and ja give en, de, ja first as a sorted list, then ja, de, en
    // once Japanese is moved to the front.
    codes.sort();
    if (codes.removeOne(kJapanese))
        codes.prepend(kJapanese);
    return codes;
}

bool Translations::isAvailable(const QString &code)
{
    return available().contains(code);
}

// Qt's locale data names a language as it is written inside a sentence
// ("français"); a menu entry starts with a capital.
QString Translations::nativeName(const QString &code)
{
    if (code == kEnglish)
        return QStringLiteral("English");
    // An unknown code gives the C locale, for which the code itself is returned.
    const QLocale locale(code);
    const QString name = locale.nativeLanguageName();
    if (locale.language() == QLocale::C || name.isEmpty())
        return code;
    // Only the first character is raised: "français" becomes "Français".
    return name.left(1).toUpper() + name.mid(1);
}

bool Translations::use(const QString &code)
{
    Installed &state = installed();
    // The same code is not reloaded; it counts as success only for English or when the program
    // catalogue is in place.
    if (code == state.code)
        return code == kEnglish || state.program;
    // Both are taken out first, so English or a code without a catalogue leaves none installed.
    remove(state.program);
    remove(state.qt);
    // The code is recorded even when its catalogue is missing, so asking for it again returns
    // false without another search.
    state.code = code;
    // Only a catalogue the program carries names the files looked for.
    if (code != kEnglish && isAvailable(code)) {
        // Qt's catalogue goes in first; translators installed later are searched first, so the
        // program's own texts take precedence.
        state.qt = installedFrom(QStringLiteral("qtbase_") + code, qtCatalogueFolders());
        state.program = installedFrom(kCataloguePrefix + code, {kCatalogueFolder});
    }
    // Counted once every catalogue is in: a window that hears of the change
    // meanwhile takes the texts only once they are complete.
    ++state.generation;
    // A missing Qt catalogue alone does not make the result false.
    return code == kEnglish || state.program;
}

int Translations::generation()
{
    return installed().generation;
}
