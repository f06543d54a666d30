#pragma once

#include <QAbstractButton>

namespace orvella::pos {

// One category filter of the catalogue: the label and, in a small rounded box, the number of
// products. A selected pill is filled with the accent colour and has white, bolder text; the
// change is animated over 200 ms.
class CategoryPill final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryPill)
    Q_PROPERTY(qreal fill READ fill WRITE setFill)
public:
    CategoryPill(const QString& label, int count, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int count() const { return m_count; }
    QString label() const { return m_label; }

    QSize sizeHint() const override;
    qreal fill() const { return m_fill; }
    void setFill(qreal fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    int m_count = 0;
    bool m_selected = false;
    qreal m_fill = 0;
};

} // namespace orvella::pos
