#pragma once

#include <QPixmap>
#include <QWidget>

namespace orvella {

// The folder-tab shape behind the content area; its tab widens with the title's length.
class FolderTabBackground final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderTabBackground)
public:
    explicit FolderTabBackground(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    qreal tabWidth() const { return m_tabWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_tabWidth;
    // The drawn shape with its soft shadow, kept until the size or the tab width changes: the
    // shadow is costly, and pages fading in over it repaint it on every frame.
    QPixmap m_cache;
    qreal m_cachedTabWidth = -1;
};

} // namespace orvella
