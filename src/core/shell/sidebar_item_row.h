#pragma once

#include "core/shell/sidebar_table.h"

#include <QIcon>
#include <QWidget>

namespace orvella {

// The icon and label of an expanded sidebar item, inset 14 across and 12 down: a 22 gold
// icon, a gap of 14, and the label on one line with an ellipsis (bold and dark when selected,
// medium and soft white otherwise).
class SidebarItemRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarItemRow)
public:
    SidebarItemRow(const SidebarItem& item, bool selected, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString shownLabel() const;
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override { return QSize(200, 46); }
    QSize minimumSizeHint() const override { return QSize(50, 46); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF labelBox() const;

    QString m_label;
    bool m_selected;
    QIcon m_icon;
    QFont m_font;
};

} // namespace orvella
