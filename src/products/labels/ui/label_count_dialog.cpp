/*
 * Words the question with both counts and asks it in a ConfirmDialog. confirm() is a coroutine, so
 * its caller waits for the answer without blocking the event loop.
 */
#include "products/labels/ui/label_count_dialog.h"

#include "core/widgets/confirm_dialog.h"
#include "core/l10n/s.h"
#include "products/labels/ui/label_style.h"

#include <QLocale>

namespace orvella::products::labels {

QString LabelCountDialog::question(qint64 labels, qint64 pages)
{
    // The default locale groups the digits, so 2000 reads "2,000" in English.
    const QLocale locale;
    return QStringLiteral("This makes %1 labels on %2 pages. Make them all?")
        .arg(locale.toString(labels), locale.toString(pages));
}

QCoro::Task<bool> LabelCountDialog::confirm(QWidget* context, qint64 labels, qint64 pages)
{
    const S& s = S::of(context);
    ConfirmQuestion asked { QStringLiteral("labelCount"), s.areYouSure(), question(labels, pages), s.cancel(), s.yes(),
                            ui::role::kAccent, 400 };
    auto asking = ConfirmDialog::ask(context, std::move(asked));
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace orvella::products::labels
