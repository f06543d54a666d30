#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QVBoxLayout;
class QScrollArea;

namespace orvella {

class BrandLogo;

// The sidebar's expanded content: the logo, then a scrolling list of the group captions and
// their items, and the social links. The selected item is cut out of the panel; the others
// light up while hovered. Which item is hovered is kept by the shell.
class ExpandedSidebar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpandedSidebar)
public:
    explicit ExpandedSidebar(int selectedIndex, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    void setHoveredIndex(int index);
    int selectedIndex() const { return m_selected; }

    // The widget of an item (object name "sidebarItem-<index>"), or null.
    QWidget* itemWidget(int index) const;
    BrandLogo* logo() const { return m_logo; }

Q_SIGNALS:
    void itemEntered(int index);
    void itemLeft(int index);
    void itemTapped(int index, const QString& label);
    void logoPressed();
    void socialLinkTapped(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeItem(int index, bool selected);
    // The items' indices from top to bottom.
    static QList<int> order();
    void replaceItem(int index);

    BrandLogo* m_logo;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list = nullptr;
    QHash<int, QPointer<QWidget>> m_items;
    int m_selected;
    int m_hovered = -1;
};

} // namespace orvella
