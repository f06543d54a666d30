/*
 * Fills a frameless popup with push buttons, places it inside the screen and lets it delete itself
 * on closing. Entries are added first, then popupAt measures and shows the menu; after it closes,
 * pointers to it or its rows must not be used.
 */
#include "products/ui/widgets/product_popup_menu.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::products {

ProductPopupMenu::ProductPopupMenu(const QString& objectName, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_rows(new QVBoxLayout(this))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 10px; }")
                      .arg(objectName, ui::role::kBorder.name()));
    m_rows->setContentsMargins(6, 6, 6, 6);
    m_rows->setSpacing(0);
}

QPushButton* ProductPopupMenu::addEntry(const QString& objectName, style::Icon icon, const QString& text,
    std::function<void()> action, bool danger)
{
    const QColor color = danger ? ui::role::kDanger : ui::role::kInk;
    auto* row = new QPushButton(style::icon(icon, color), text, this);
    row->setObjectName(objectName);
    row->setFixedHeight(36);
    row->setIconSize(QSize(18, 18));
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; border: none; border-radius: 6px; padding: 0 12px 0 8px;"
        " color: %1; font-size: 14px; background: transparent; }"
        "QPushButton:hover { background: %2; }")
                           .arg(color.name(), ui::css(ui::tint(ui::role::kAccent, 0.07))));
    // close() only schedules the deletion, so the captured action can still be copied into the
    // timer. The context is qApp because a timer tied to the menu would be dropped along with it.
    connect(row, &QPushButton::clicked, this, [this, action = std::move(action)] {
        close();
        // The menu is gone before the action opens a page or a dialog.
        QTimer::singleShot(0, qApp, action);
    });
    m_rows->addWidget(row);
    m_entries.append(row);
    return row;
}

void ProductPopupMenu::popupAt(QPoint global)
{
    adjustSize();
    if (const QScreen* screen = QGuiApplication::screenAt(global)) {
        const QRect free = screen->availableGeometry();
        // With a free area from 0 to 1919 and a menu 200 wide, a click at 1850 is moved to 1719.
        // qMax keeps the bounds in order when the menu is larger than the screen, which then
        // starts at the left or top edge.
        global.setX(qBound(free.left(), global.x(), qMax(free.left(), free.right() - width())));
        global.setY(qBound(free.top(), global.y(), qMax(free.top(), free.bottom() - height())));
    }
    move(global);
    show();
}

// Gives null when no popup is open or the active one is of another class.
ProductPopupMenu* ProductPopupMenu::open()
{
    return qobject_cast<ProductPopupMenu*>(QApplication::activePopupWidget());
}

} // namespace orvella::products
