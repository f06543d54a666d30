#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>
#include <QWidget>

#include <functional>

namespace orvella {

// What a caller gives the shared text fields. The caller keeps the rules: `validator` answers
// an error message for a text (empty when the text is fine), `inputFormatter` limits what can
// be typed at all.
struct TextFieldOptions
{
    QString hint;
    QString label;
    bool readOnly = false;
    bool obscureText = false;
    QWidget* suffix = nullptr;                       // owned by the field once given
    std::function<QString(const QString&)> validator;
    QValidator* inputFormatter = nullptr;            // owned by the caller
};

} // namespace orvella
