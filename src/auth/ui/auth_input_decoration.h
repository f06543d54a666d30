#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

namespace orvella {

// One outline state of an auth field: colour and width, radius 12.
struct AuthBorder
{
    QColor color;
    qreal width = 1;
    qreal radius = 12;
};

// The decoration of the sign-in screens' text fields.
struct AuthInputDecoration
{
    QString icon;             // resource of the leading icon
    QString label;
    QColor labelColor;        // white at 70 %
    qreal labelSize = 14;     // design size; scaled with the screen
    int labelWeight = 500;
    QColor hintColor;         // white at 60 %
    qreal hintSize = 14;
    int hintWeight = 500;
    int iconSize = 20;
    QColor iconColor;         // #7FA7B8
    bool filled = true;
    QColor fillColor;         // black at 20 %
    QMargins contentPadding{20, 18, 20, 18};
    AuthBorder enabledBorder;
    AuthBorder focusedBorder;
    AuthBorder errorBorder;
    AuthBorder focusedErrorBorder;

    // The outline for a state of the field.
    const AuthBorder& border(bool focused, bool hasError) const;
};

// The decoration of a field with the given leading icon (an icon name of the sign-in
// screens, "mail" or "lock", or a resource path) and label.
AuthInputDecoration authInputDecoration(const QString& icon, const QString& label);

} // namespace orvella
