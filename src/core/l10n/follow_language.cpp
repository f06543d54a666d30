/*
 * Runs a text setter at once and again on each language change, building a new S for every message
 * it reads.
 */
#include "core/l10n/follow_language.h"

#include "core/l10n/locale_change_notifier.h"

#include <QLineEdit>

namespace orvella::l10n {

void followLanguage(QObject* context, std::function<void()> apply)
{
    apply();
    // As the receiver, context ends the connection when destroyed, so apply may capture the
    // widget's raw pointer.
    QObject::connect(&S::changes(), &LocaleChangeNotifier::changed, context, [apply] { apply(); });
}

void bindPlaceholder(QLineEdit* edit, Getter getter)
{
    followLanguage(edit, [edit, getter] { edit->setPlaceholderText((S().*getter)()); });
}

void bindToolTip(QWidget* widget, Getter getter)
{
    followLanguage(widget, [widget, getter] { widget->setToolTip((S().*getter)()); });
}

} // namespace orvella::l10n
