#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/net/multipart.h"
#include "core/net/url_query.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace orvella::hrm {

class HrmRecord;

// How a write's body travels.
enum class Encoding { Json, Form, Multipart };

// One write's body as it travels: a JSON text, form fields, or multipart fields with an
// optional file part.
struct WriteBody {
    Encoding encoding = Encoding::Json;
    QString json;
    FormFields fields;
    std::optional<MultipartFile> file;
};

// A form's values that cannot be sent: the text tells the user why.
struct BodyError {
    QString text;
};
using BodyResult = std::variant<WriteBody, BodyError>;

// What an HR form holds when it saves, by field key: the lines' texts, the drop-downs' chosen
// values, the picked days, and the few values that are not a field's text.
struct FormValues {
    QMap<QString, QString> texts;
    QMap<QString, QVariant> choices; // absent when nothing is chosen
    QMap<QString, QDate> days; // absent when no day was picked or read
    const HrmRecord* employee = nullptr; // the chosen employee
    std::optional<JsonNumber> keptStatus; // a stored status the user left as it was
    QString picturePath; // empty: no picture chosen
    Json payments = Json::array(); // the payment rows' maps, in order

    QString text(const char* key) const { return texts.value(QString::fromLatin1(key)); }
    QVariant choice(const char* key) const { return choices.value(QString::fromLatin1(key)); }
    QString choiceText(const char* key) const { return choice(key).toString(); }
    std::optional<qint64> chosenId(const char* key) const;
    QDate day(const char* key) const { return days.value(QString::fromLatin1(key)); }
};

} // namespace orvella::hrm
