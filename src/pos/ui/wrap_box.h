#pragma once

#include <QList>
#include <QWidget>

namespace orvella::pos {

// Child widgets in wrapping rows, gap apart (the tax chips and the batch choices of the sheets).
class WrapBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapBox)
public:
    explicit WrapBox(int gap, QWidget* parent = nullptr);

    void addWidget(QWidget* widget);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_gap;
    QList<QWidget*> m_items;
};

} // namespace orvella::pos
