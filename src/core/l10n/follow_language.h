#pragma once

#include "core/l10n/s.h"

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Screens set their texts where they build them, through these: the text is set now and again
// whenever the language of the texts changes, for as long as the widget lives.
//
//   l10n::bindText(title, &S::signIn);
//   l10n::followLanguage(rate, [rate] { rate->setText(S().taxRates() + " %"); });
namespace orvella::l10n {

using Getter = QString (S::*)() const;

// Runs apply now and after every change of the language, while context exists.
void followLanguage(QObject* context, std::function<void()> apply);

// setText() of a label or a button from one message.
template <class Widget> void bindText(Widget* widget, Getter getter)
{
    followLanguage(widget, [widget, getter] { widget->setText((S().*getter)()); });
}

// The placeholder of a line edit from one message.
void bindPlaceholder(QLineEdit* edit, Getter getter);
// The tool tip of a widget from one message.
void bindToolTip(QWidget* widget, Getter getter);

} // namespace orvella::l10n
