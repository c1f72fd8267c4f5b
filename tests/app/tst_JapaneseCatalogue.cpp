// Every text the code passes through translate has a Japanese translation:
// the build runs lupdate over the sources into a copy of the catalogue, where
// a text the catalogue lacks, or one whose source changed since it was
// translated, comes out unfinished.
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// One <message> of the catalogue, with the context it sits in; type holds the translation's type
// attribute and is empty when the element has none.
struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;
};

// Reads the catalogue in one pass; an XML error ends the loop at atEnd and is reported through
// error, while the messages read so far are still returned.
QList<Message> readCatalogue(QIODevice &file, QString &error)
{
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        // A message is kept at its end tag, after its source, comment and translation have been
        // read into it.
        if (xml.isEndElement() && name == QLatin1String("message"))
            messages << message;
        if (!xml.isStartElement())
            continue;
        // A context's <name> sets the context of each message that follows, until the next
        // context's name.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Each message starts empty except for its context, so no field carries over from the
            // previous one.
            message = Message{context, {}, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // IncludeChildElements also takes the text of any child elements, where the default
            // reading mode would report an error for them.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}
}

class tst_JapaneseCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasATranslation();
};

void tst_JapaneseCatalogue::everyTextHasATranslation()
{
    // The path comes from a build-time macro that expands to a string literal.
    QFile file(QStringLiteral(LUMETRA_CATALOGUE_CHECK));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + QStringLiteral(": ") + file.errorString()));
    QString error;
    const QList<Message> messages = readCatalogue(file, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList untranslated;
    bool hintFound = false;
    for (const Message &m : messages) {
        // Vanished and obsolete texts are no longer in the sources, so they need no translation.
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            continue;
        // The hint must carry this Japanese text; if the source appears more than once, the last
        // entry decides.
        if (m.source == QLatin1String("You can update the software."))
            hintFound = m.translation == QStringLiteral("アップデートができます。");
        // An unfinished translation, or a blank one after trimming, counts as untranslated.
        if (m.type == QLatin1String("unfinished") || m.translation.trimmed().isEmpty())
            untranslated << QStringLiteral("%1: \"%2\" (%3)").arg(m.context, m.source, m.comment);
    }
    // The sources were read: the ready hint is the window's own text.
    QVERIFY2(hintFound, "the catalogue made from the sources lacks the hint \"You can update the software.\"");
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("Texts without a Japanese translation in translations/lumetra_ja.ts "
                                       "(run the update_translations target and translate them):\n")
                        + untranslated.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_JapaneseCatalogue)
#include "tst_JapaneseCatalogue.moc"
