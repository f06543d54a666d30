#pragma once

#include "products/ui/widgets/product_style.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace orvella::products {

// A small popup menu of rows (icon, 10 of space, label), each 36 high, that closes when a row
// is chosen or the user clicks elsewhere. Rows are buttons with the object names given, so a
// test finds them: menu->findChild<QPushButton*>("productCardEdit").
class ProductPopupMenu final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductPopupMenu)
public:
    explicit ProductPopupMenu(const QString& objectName, QWidget* parent = nullptr);

    // A row; danger draws it in red. The action runs after the menu has closed.
    QPushButton* addEntry(const QString& objectName, style::Icon icon, const QString& text,
        std::function<void()> action, bool danger = false);
    int entryCount() const { return int(m_entries.size()); }

    // Shows the menu with its top-left corner at global (kept on the screen), deleted once closed.
    void popupAt(QPoint global);

    // The open product menu, if any (tests use it).
    static ProductPopupMenu* open();

private:
    QVBoxLayout* m_rows;
    QList<QPushButton*> m_entries;
};

} // namespace orvella::products
