#include "core/app/Translations.h"

#include "core/app/LanguageSetting.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <memory>

const QString Translations::kEnglish = QStringLiteral("en");
const QString Translations::kJapanese = QStringLiteral("ja");

namespace {
// Owned by the application, so that none outlives it.
struct Installed {
    QPointer<QTranslator> program;
    QPointer<QTranslator> qt;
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
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

QTranslator *loaded(const QString &file, const QStringList &folders)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString &folder : folders) {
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

bool Translations::use(const QString &code)
{
    Installed &state = installed();
    if (code == state.code)
        return code == kEnglish || state.program;
    remove(state.program);
    remove(state.qt);
    state.code = code;
    if (code != kEnglish) {
        state.qt = installedFrom(QStringLiteral("qtbase_") + code, qtCatalogueFolders());
        state.program = installedFrom(QStringLiteral("lumetra_") + code, {QStringLiteral(":/i18n")});
    }
    // Counted once every catalogue is in: a window that hears of the change
    // meanwhile takes the texts only once they are complete.
    ++state.generation;
    return code == kEnglish || state.program;
}

int Translations::generation()
{
    return installed().generation;
}
