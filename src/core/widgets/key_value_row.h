#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;

namespace orvella {

// A label-value row aligned to the top: the label (it may wrap) with ":" at its right end in
// `labelFlex` parts of the width, a gap of 8, the value in `valueFlex` parts, 8 below.
class KeyValueRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyValueRow)
public:
    KeyValueRow(const QString& label, const QString& value, int labelFlex = 2, int valueFlex = 3,
                QWidget* parent = nullptr);

    QLabel* labelLabel() const { return _label; }
    QLabel* valueLabel() const { return _value; }
    void setLabelStyle(const QFont& font, const QColor& color);
    void setValueStyle(const QFont& font, const QColor& color);

private:
    QLabel* _label;
    QLabel* _value;
};

} // namespace orvella
