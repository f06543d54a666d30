#pragma once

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
};

} // namespace orvella
