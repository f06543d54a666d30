#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace orvella::l10n {

// The messages of one locale: key -> text. A message that takes arguments names them in braces
// ("Resend OTP in {seconds} seconds").
class Catalogue final {
public:
    Catalogue(QString localeName, QHash<QString, QString> messages);

    // Reads a catalogue file: {"locale": "<code>", "messages": {"<key>": "<text>", ...}}. A file
    // that is not of this form, or names another locale, gives an empty catalogue and an error.
    static Catalogue fromJson(
        const QByteArray& json, const QString& expectedLocale, QString* error = nullptr);

    const QString& localeName() const { return m_localeName; }
    // The text of a key, or null when the catalogue lacks it.
    const QString* message(QStringView key) const;
    qsizetype size() const { return m_messages.size(); }

private:
    QString m_localeName;
    QHash<QString, QString> m_messages;
};

} // namespace orvella::l10n
