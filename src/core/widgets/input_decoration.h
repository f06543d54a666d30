#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;

namespace orvella {

// The shared outline look of form fields. Screens take copies with their own label and hint
// (and at times content padding): `auto d = kInputDecoration(); d.label = ...;`.
struct InputDecoration
{
    QString label;      // rich text allowed (see labelSpan)
    QString hint;
    QColor hintColor{0xFF828282};
    int hintPixelSize = 14;
    QColor borderColor{0xFFE2E8F0};
    qreal borderWidth = 1;
    QColor focusedBorderColor{0xFF243642};
    qreal focusedBorderWidth = 1.5;
    qreal radius = 14;
    QMargins contentPadding{12, 14, 12, 14};

    InputDecoration withLabel(QString labelText, QString hintText = {}) const;
};

// The one process-wide decoration, built at its first use and kept for the run: hint grey
// 0xFF828282 at 14, the label always floating above the field, a 1-pixel 0xFFE2E8F0 outline of
// radius 14, focused 1.5 pixels of 0xFF243642.
const InputDecoration& kInputDecoration();

// Draws an InputDecoration around one field: the outline (thicker and dark while the field
// has the focus) with the label floating in a gap of its top edge. Takes ownership of `field`;
// a QLineEdit, QComboBox or QTextEdit loses its own frame and gets the hint as placeholder.
class InputDecorator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InputDecorator)
public:
    InputDecorator(const InputDecoration& decoration, QWidget* field, QWidget* parent = nullptr);

    QWidget* field() const { return _field; }
    QLabel* label() const { return _label; }
    bool isFocused() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputDecoration _decoration;
    QWidget* _field;
    QLabel* _label;
};

} // namespace orvella
