/*
 * Builds the button row that picker dialogs put under their content and hands both buttons back
 * through pointer arguments, so the caller wires up the clicks itself. The buttons become children
 * of parent at once, while the row stays without a parent until the caller adds it to a layout.
 */
#include "core/widgets/picker_buttons.h"

#include "core/widgets/widget_colors.h"

namespace orvella::picker_buttons {

// cancel and ok must both point to a variable, since both are written.
QHBoxLayout* create(QWidget* parent, const QString& prefix, QPushButton** cancel, QPushButton** ok)
{
    namespace wc = widget_colors;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    *cancel = new QPushButton(QStringLiteral("Cancel"), parent);
    (*cancel)->setObjectName(prefix + QStringLiteral("Cancel"));
    (*cancel)->setFont(wc::font(14, 600));
    (*cancel)->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent;"
                                            " border: none; padding: 8px 12px; }")
                                 .arg(wc::kSlate.name()));
    *ok = new QPushButton(QStringLiteral("OK"), parent);
    (*ok)->setObjectName(prefix + QStringLiteral("Ok"));
    (*ok)->setFont(wc::font(14, 700));
    (*ok)->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent;"
                                        " border: none; padding: 8px 12px; }")
                             .arg(wc::kSidebar.name()));
    (*cancel)->setCursor(Qt::PointingHandCursor);
    (*ok)->setCursor(Qt::PointingHandCursor);
    row->addWidget(*cancel);
    row->addWidget(*ok);
    return row;
}

} // namespace orvella::picker_buttons
