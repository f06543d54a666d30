/*
 * Asks whether a large number of labels should be made and hands the answer to a waiting
 * coroutine. confirm puts the widget into an OverlayDialog; a button emits answered, which calls
 * done on the dialog, and that result ends the wait. The widget itself does not know the dialog it
 * sits in.
 */
#include "products/labels/screens/label_count_dialog.h"

#include "core/widgets/overlay_dialog.h"
#include "l10n/s.h"
#include "products/labels/screens/label_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::products::labels {

namespace ls = label_style;

QString LabelCountDialog::question(qint64 labels, qint64 pages)
{
    // The default locale formats both numbers, so the digit separators follow the application's
    // locale rather than being fixed.
    const QLocale locale;
    return QStringLiteral("This makes %1 labels on %2 pages. Make them all?")
        .arg(locale.toString(labels), locale.toString(pages));
}

LabelCountDialog::LabelCountDialog(qint64 labels, qint64 pages, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("labelCountDialog"));
    // A plain QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#labelCountDialog { background: white; border-radius: 16px; }"));
    setFixedWidth(400);
    const S& s = S::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(12);
    auto* title = new QLabel(s.areYouSure(), this);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(ls::kInk.name()));
    auto* text = new QLabel(question(labels, pages), this);
    text->setObjectName(QStringLiteral("labelCountText"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ls::kSlate.name()));
    column->addWidget(title);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("labelCountCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                         " border-radius: 10px; padding: 8px 18px; font-weight: 600; }")
                              .arg(ls::kAccent.name(), ls::kBorder.darker(110).name()));
    auto* confirm = ls::actionButton(s.yes(), ls::Icon::Box, this);
    confirm->setObjectName(QStringLiteral("labelCountConfirm"));
    // actionButton takes an icon as a required argument, so the one passed above is removed again
    // here.
    confirm->setIcon(QIcon());
    row->addWidget(cancel);
    row->addWidget(confirm);
    column->addSpacing(6);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
}

QCoro::Task<bool> LabelCountDialog::confirm(QWidget* context, qint64 labels, qint64 pages)
{
    if (!context)
        co_return false;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context));
    auto* content = new LabelCountDialog(labels, pages);
    // The dialog is the connection's context, so the lambda and its raw pointer are dropped once
    // the dialog is destroyed.
    connect(content, &LabelCountDialog::answered, dialog, [target = dialog.data()](bool yes) { target->done(yes); });
    dialog->setContent(content);
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // Anything but a valid true counts as no, so a dialog that ended without an answer does not
    // start the work.
    co_return answer.isValid() && answer.toBool();
}

} // namespace orvella::products::labels
