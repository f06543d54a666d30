#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace orvella {

class BrandLogo;

// The sidebar's collapsed content: the small logo and one icon tile per item, without captions
// or social links; a tile's label shows in a bubble beside it while the mouse is over it.
class CollapsedSidebar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollapsedSidebar)
public:
    explicit CollapsedSidebar(int selectedIndex, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    // The tile of an item (object name "collapsedItem-<index>"), or null.
    QWidget* itemWidget(int index) const;
    BrandLogo* logo() const { return m_logo; }

Q_SIGNALS:
    void itemTapped(int index, const QString& label);
    void logoPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeItem(int index, bool selected);

    BrandLogo* m_logo;
    QVBoxLayout* m_list;
    QHash<int, QPointer<QWidget>> m_items;
    int m_selected;
};

} // namespace orvella
