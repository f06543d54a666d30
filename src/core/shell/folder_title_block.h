#pragma once

#include <QWidget>

namespace orvella {

// The header's title: one line cut with an ellipsis, 16 px extra-bold, and 2 below it a short
// accent bar 42 x 2.5 fading to the right.
class FolderTitleBlock final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderTitleBlock)
public:
    explicit FolderTitleBlock(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // What is drawn: the title, elided to the width available.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QFont m_font;
};

} // namespace orvella
