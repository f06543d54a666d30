/*
 * Filters the events of the whole application so that automatic rich text is turned off as labels
 * are polished and tool tips are asked for.
 */
#include "core/ui/plain_text_guard.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace orvella::ui {

void PlainTextGuard::install(QApplication& app)
{
    // The guard is a direct child of app, so finding one there means the filter is already in
    // place.
    if (app.findChild<PlainTextGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new PlainTextGuard(&app));
}

bool PlainTextGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // A label set to RichText before its polish keeps that format.
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        break;
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->property(kRichToolTip).toBool())
            break;
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || !Qt::mightBeRichText(tip))
            break;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The conversion escapes the markup; returning true then stops the widget from showing its
        // own tip.
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), widget, {},
                           widget->toolTipDuration());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella::ui
